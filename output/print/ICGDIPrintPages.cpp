#include "output/print/ICGDIPrintPages.h"

#include <cmath>
#include <memory>

#include "document/PrintContext.h"
#include "foundation/core/KCOutput.h"
#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCPicture.h"

namespace {

// A page that cannot be drawn says so in red on the page; the error list gets the text once
// until a page is drawn again (every repaint would repeat it).
int PageFailed(ICGDIPrintView& page, const char16_t* text, const char16_t*& reported)
{
    if (reported != text) {
        reported = text;
        OutputErrorMessage(u"%s", std::u16string(text));
    }
    page.DrawPageMessage(text);
    return -1;
}

template <class Context>
bool ContextValid(const Context& pc)
{
    return pc.m_access_valid && pc.m_stair_access.Valid();
}

}  // namespace

int ICGDI3DPrint::Draw(const PrintContext& context, const KCPicture* picture)
{
    bool valid = false;
    if (const auto* kc = dynamic_cast<const PrintContextKCStair*>(&context))
        valid = ContextValid(*kc);
    else if (const auto* sp = dynamic_cast<const PrintContextKCSpiral*>(&context))
        valid = ContextValid(*sp);
    if (!valid)
        return PageFailed(*this, KC_TEXT_PRINT_CONTEXT_INVALID, m_reported);
    if (!m_graphics || !m_surface)
        return PageFailed(*this, KC_TEXT_PRINT_NO_PAGE, m_reported);
    m_reported = nullptr;
    if (!picture) {
        OutputMessage(u"ICGDI3DPrint::Draw: no bm struct");
        return -1;
    }
    if (!picture->m_bgr) {
        OutputMessage(u"ICGDI3DPrint::Draw: no bm handle");
        return -1;
    }
    if (picture->m_width < 10 || picture->m_height < 10) {
        OutputMessage(u"ICGDI3DPrint::Draw: bm too small");
        return -1;
    }
    const float d = 10.0f * static_cast<float>(m_surface->m_paper_scale);
    const double avail_w = (m_window_right - d) - (m_window_left + d);
    const double avail_h = (m_window_top - d) - (m_window_bottom + d);
    const double s = std::min(std::abs(avail_w / picture->m_width), std::abs(avail_h / picture->m_height));
    const double w = picture->m_width * s, h = picture->m_height * s;
    cairo_surface_t* image = KCPictureToCairo(*picture);
    if (!image) {
        OutputMessage(u"ICGDI3DPrint::Draw: no bm handle");
        return -1;
    }
    // Centred in the available height above the title block's margin (the picture must not
    // touch the title block).
    m_surface->DrawBitmap(m_graphics, image, m_window_left + d, m_window_bottom + d + (avail_h - h) / 2.0, w, h);
    cairo_surface_destroy(image);
    return 0;
}

namespace {

// The floor-plan page: the plan built by `build` into the page's own drawing data at the page's
// scale, centred when the context asks for it (all inserts but `keep`), then drawn.
template <class Context, class Data, class Build>
int DrawFloorPlan(ICGDIPrintView& page, Context& pc, Data& data, const char* keep, const char16_t*& reported,
                  Build build)
{
    if (!ContextValid(pc))
        return PageFailed(page, KC_TEXT_PRINT_CONTEXT_INVALID, reported);
    if (!page.m_graphics)
        return PageFailed(page, KC_TEXT_PRINT_NO_PAGE, reported);
    reported = nullptr;
    const int n = page.m_scale;
    data.InitDrawing(n);
    build(n);
    if (pc.m_centered)
        data.CentrePage(n, pc.m_page_width, pc.m_page_height, keep);
    page.DrawBlock(data.GetPage(0));
    return 0;
}

}  // namespace

int ICGDIFloorPlan::Draw(PrintContextKCStair& pc)
{
    return DrawFloorPlan(*this, pc, m_data, "stairinfo", m_reported, [&](int n) {
        m_data.BuildFloorPlan(pc.m_plan_banister, pc.m_page_width, pc.m_page_height, pc.m_stair_access, n,
                              pc.m_plan_mode, pc.m_plan_dims, pc.m_plan_walk_dims, pc.m_plan_beam_dims);
    });
}

int ICGDISpiralFloorPlan::Draw(PrintContextKCSpiral& pc)
{
    // the spiral plan has no stair information strip: every insert moves
    return DrawFloorPlan(*this, pc, m_data, nullptr, m_reported, [&](int n) {
        m_data.BuildFloorPlan(pc.m_page_width, pc.m_page_height, pc.m_stair_access, n, pc.m_plan_dims,
                              pc.m_plan_walk_dims, pc.m_plan_banister);
    });
}
