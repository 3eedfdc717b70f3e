/*
 * Paints the current page of the document's current print view, either as a preview on screen
 * (Paint) or on a printer page (PrintPageToDC). Both go through DrawCurrentPage, which picks the
 * print context and renderer by stair kind and view, lays out the page from the printer slot's
 * margins, begins the page, draws the view's content and checks whether it fits the paper. Every
 * renderer draws onto the one shared m_surface, whose device size Paint sets before drawing. The
 * page count, page index and frame-text count that a paint leaves behind are read afterwards by
 * DrawPageArrows and ArrowY, which place the page arrows clear of the frame's texts.
 */
#include "output/print/PrintViewCore.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/CKalvornDoc.h"
#include "document/KCPrintServices.h"
#include "document/PrintContext.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/file/BCDrawBlock.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "output/print/PrintDevice.h"

namespace {

constexpr std::uint32_t PREVIEW_GREY = 0xFFC8C8C8;

// Looks at the document's stair models in the order m_stair, m_rect_stair, m_spiral_stair and
// returns the project data of the first one set; with none set the renderer gets null as its
// project.
const ACProjectData* ProjectOf(const CKalvornDoc& doc)
{
    if (doc.m_stair)
        return &doc.m_stair->m_prj_data;
    if (doc.m_rect_stair)
        return &doc.m_rect_stair->m_prj_data;
    if (doc.m_spiral_stair)
        return &doc.m_spiral_stair->m_prj_data;
    return nullptr;
}

}  // namespace

// Points the ordinary and the spiral renderer of each view index at the shared surface, so that
// whichever renderer a paint picks writes its texts where ArrowY later reads them.
PrintViewCore::PrintViewCore()
{
    for (int view = 0; view < PRINT_VIEW_COUNT; ++view) {
        Renderer(view, false)->m_surface = &m_surface;
        Renderer(view, true)->m_surface = &m_surface;
    }
}

// The 3D view has one renderer for both stair kinds; an unknown view index gives null, which
// DrawCurrentPage treats as nothing to draw.
ICGDIPrintView* PrintViewCore::Renderer(int view, bool spiral)
{
    switch (view) {
    case PRINT_VIEW_3D: return &m_3d;
    case PRINT_VIEW_FLOORPLAN: return spiral ? static_cast<ICGDIPrintView*>(&m_spiral_floor_plan) : &m_floor_plan;
    case PRINT_VIEW_STEPS: return spiral ? static_cast<ICGDIPrintView*>(&m_spiral_steps) : &m_steps;
    case PRINT_VIEW_STRINGERS:
        return spiral ? static_cast<ICGDIPrintView*>(&m_spiral_beams_strings) : &m_beams_strings;
    case PRINT_VIEW_PARTSLIST: return spiral ? static_cast<ICGDIPrintView*>(&m_spiral_part_list) : &m_part_list;
    case PRINT_VIEW_BANISTER_SIDES:
        return spiral ? static_cast<ICGDIPrintView*>(&m_spiral_ban_unfolding) : &m_ban_unfolding;
    case PRINT_VIEW_BANISTER_PARTS: return spiral ? static_cast<ICGDIPrintView*>(&m_spiral_ban_parts) : &m_ban_parts;
    case PRINT_VIEW_PARTSLIST2:
        return spiral ? static_cast<ICGDIPrintView*>(&m_spiral_ban_part_list) : &m_ban_part_list;
    default: return nullptr;
    }
}

// The device size is stored before drawing so that the surface's model-to-device mapping matches
// this window. The view request is handed to the draw once and then cleared, so a later paint does
// not repeat it.
int PrintViewCore::Paint(KCGraphics* g, int w, int h, CKalvornDoc& doc, const KCPrintPaintEnv& env)
{
    m_surface.m_device_w = static_cast<float>(w);
    m_surface.m_device_h = static_cast<float>(h);
    const int view_state = doc.m_view_request;
    const int drawn = DrawCurrentPage(g, doc, env, nullptr, view_state);
    if (!drawn && g)
        g->Clear(PREVIEW_GREY);
    doc.m_view_request = 0;
    return drawn;
}

// Passing the metrics selects the printer branch of DrawCurrentPage; a printed page takes no view
// request, so 0 is passed, and the document's request is still cleared afterwards.
int PrintViewCore::PrintPageToDC(KCGraphics* g, const PageMetrics& metrics, CKalvornDoc& doc,
                                 const KCPrintPaintEnv& env)
{
    const int drawn = DrawCurrentPage(g, doc, env, &metrics, 0);
    doc.m_view_request = 0;
    return drawn;
}

int PrintViewCore::DrawCurrentPage(KCGraphics* g, CKalvornDoc& doc, const KCPrintPaintEnv& env,
                                   const PageMetrics* printer_page, int view_state)
{
    // The previous paint's results are reset first, so that a paint that returns early leaves no
    // stale page count, arrows or too-large flag behind.
    m_page_count = 0;
    m_page = 0;
    m_too_large = false;
    m_frame_texts = 0;
    if (!g)
        return 0;
    // Bit 0 of the parts-list parameters selects the subtitle; without parameters the value is 0
    // and the overall-length subtitle is used.
    const int pl_params = env.m_settings.m_pl_params ? *env.m_settings.m_pl_params : 0;
    const char16_t* subtitle = (pl_params & 1) ? KC_TEXT_PARTSLIST_NO_MITRE : KC_TEXT_PARTSLIST_OVERALL;
    const bool spiral = env.m_app_type == KC_KIND_SPIRAL_STAIR;
    PrintContext& pc = spiral ? static_cast<PrintContext&>(doc.m_spiral_print_context) : doc.m_kc_print_context;
    int page = 0;
    // GetPageCount writes the current page index into page and returns the page count; both are
    // kept for Title, PageCount, Page and the arrows.
    const int count = pc.GetPageCount(page);
    m_page_count = count;
    m_page = page;
    const bool valid = spiral ? doc.m_spiral_print_context.m_stair_access.Valid() != 0
                              : doc.m_kc_print_context.m_stair_access.Valid() != 0;
    // Without a bound stair the stair pages draw nothing; the spiral page and every printed page
    // alike (the spiral preview shows the floor plan's own message).
    if (!valid && (!spiral || printer_page))
        return 0;
    const int view = pc.m_view;
    ICGDIPrintView* r = Renderer(view, spiral);
    if (!r)
        return 0;
    r->m_project = ProjectOf(doc);
    r->m_owner_texts = env.m_settings.m_owner;
    r->m_web_address = env.m_settings.m_web_address;
    // The slot is indexed by the context's slot number. Without a printer array there is no slot:
    // each margin falls back to 1000, and the metrics come from the printer page, else the slot,
    // else KCDefaultPageMetrics.
    const PrintDevice* slot = env.m_settings.m_printer ? &env.m_settings.m_printer[pc.m_printer_slot] : nullptr;
    const PageMetrics metrics = printer_page ? *printer_page : slot ? slot->m_metrics : KCDefaultPageMetrics();
    const int ml = slot ? slot->m_margin_left : 1000, mr = slot ? slot->m_margin_right : 1000;
    const int mt = slot ? slot->m_margin_top : 1000, mb = slot ? slot->m_margin_bottom : 1000;

    const char16_t* name = KC_PRINT_VIEW_TITLES[view];
    // For an ordinary stair whose context has no valid strings, the stringers page takes the title
    // KC_TEXT_HOLME instead.
    if (view == PRINT_VIEW_STRINGERS && !spiral && !doc.m_kc_print_context.m_stair_access.m_strings_valid)
        name = KC_TEXT_HOLME;
    // Only the 3D page is titled without page numbers; page index 0 of 3 on the floor plan gives
    // "Grundriss (1 / 3)".
    if (view == PRINT_VIEW_3D)
        m_title = name;
    else
        m_title = KCFormatString(u"%s (%d / %d)", std::u16string(name), page + 1, count);
    const bool list = view == PRINT_VIEW_PARTSLIST || view == PRINT_VIEW_PARTSLIST2;
    // The 3D page is laid out with scale -1 and the parts lists with scale 0; every other view
    // uses the context's scale.
    if (view == PRINT_VIEW_3D)
        r->SetPageLayout(-1, ml, mr, mt, mb);
    else
        r->SetPageLayout(list ? 0 : pc.m_scale, ml, mr, mt, mb);
    const char16_t* sub = list ? subtitle : nullptr;
    if (printer_page)
        r->BeginPrinterPage(m_title.c_str(), metrics, g, pc.m_color, pc.m_title_block, sub);
    else
        r->BeginPreviewPage(m_title.c_str(), sub, g, view_state, metrics, pc.m_color, pc.m_title_block);
    // Whatever the surface holds right after the page is begun belongs to the frame and title
    // block; ArrowY reads only these first texts.
    m_frame_texts = m_surface.m_text_count;
    // The drawing data and page block drawn (none for the 3D page and a page that failed).
    IDStairDataGeneral* data = nullptr;
    int data_page = 0;
    // The 3D page and the floor plans draw themselves, and a floor plan's data is kept only when
    // its Draw returns 0. Other views need both the context's pages and a built print view; if
    // either is missing, only the frame is drawn, yet the page is still ended and 1 returned.
    switch (view) {
    case PRINT_VIEW_3D:
        m_3d.Draw(pc, env.m_3d_picture);
        break;
    case PRINT_VIEW_FLOORPLAN:
        if (spiral) {
            if (m_spiral_floor_plan.Draw(doc.m_spiral_print_context) == 0)
                data = &m_spiral_floor_plan.m_data;
        } else if (m_floor_plan.Draw(doc.m_kc_print_context) == 0) {
            data = &m_floor_plan.m_data;
        }
        break;
    default: {
        const PrintViewPages* pages = pc.Pages(view);
        if (!pages)
            break;
        if (spiral)
            data = doc.BuildSpiralPrintView(doc.m_spiral_print_context);
        else
            data = doc.BuildPrintView(doc.m_kc_print_context);
        if (data) {
            r->DrawPage(*pages, *data);
            data_page = pages->m_page;
        }
        break;
    }
    }
    // A drawing larger than the paper is printed as it is (the scale is the user's), but the
    // preview says so. What counts is what is drawn: its lines and its texts as written (the
    // box the pages are laid out by), not the rough text widths of the block's extents.
    double drawn[4] = {1.0, 1.0, -1.0, -1.0};
    // Extents are measured only when there is data and the page index lies within its page count.
    // CalcDrawnExtents writes the box into the block's m_d at the renderer's scale; it is copied
    // over the inverted start box and tested against the paper.
    if (BCDrawBlock* block = data && data_page < data->GetPageCount() ? data->GetPage(data_page) : nullptr) {
        data->CalcDrawnExtents(block, r->m_scale);
        std::copy(block->m_d, block->m_d + 4, drawn);
        m_too_large = !r->DrawingFits(drawn);
    }
    // Only the preview reports an oversized drawing; the printer receives the page unchanged.
    if (m_too_large && !printer_page)
        r->DrawPageMessage(KC_TEXT_DRAWING_TOO_LARGE, true, drawn);
    if (printer_page)
        r->EndPrinterPage();
    else
        r->EndPreviewPage();
    return 1;
}

// Each frame text's four corners are mapped to device pixels and reduced to a bounding box. The
// search starts at y0 = h - 100 and steps outward by 2, trying above before below, e.g. with h =
// 600: 500, 500, 498, 502, 496. The first height where the arrow overlaps no box and keeps kHalf
// from both window edges wins; y0 is returned when none does.
int PrintViewCore::ArrowY(int x, int h) const
{
    constexpr int kHalf = 20, kGap = 4;
    // The frame's texts as they stand on the window.
    std::vector<std::array<int, 4>> texts;
    // The recorded frame count is capped by the surface's current text count, so the loop never
    // reads past the texts the surface holds.
    const int frame_texts = std::min(m_frame_texts, static_cast<int>(m_surface.m_text_count));
    for (int i = 0; i < frame_texts; ++i) {
        const BCGDITextBox& t = m_surface.m_texts[i];
        // The box starts at plus and minus 2^30 so that the first corner replaces every side.
        std::array<int, 4> r = {1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
        for (int k = 0; k < 4; ++k) {
            const int px = m_surface.ModelToDeviceX(t.x[k]), py = m_surface.ModelToDeviceY(t.y[k]);
            r[0] = std::min(r[0], px), r[1] = std::min(r[1], py), r[2] = std::max(r[2], px), r[3] = std::max(r[3], py);
        }
        texts.push_back(r);
    }
    const auto clear = [&](int y) {
        for (const auto& r : texts)
            if (x - kHalf < r[2] + kGap && r[0] < x + kHalf + kGap && y - kHalf < r[3] + kGap && r[1] < y + kHalf + kGap)
                return false;
        return true;
    };
    const int y0 = h - 100;
    for (int d = 0; d < h; d += 2)
        for (const int y : {y0 - d, y0 + d})
            if (y >= kHalf && y <= h - kHalf && clear(y))
                return y;
    return y0;
}

// Each arrow is a triangle 40 pixels high whose tip lies 20 pixels from its centre in the
// direction dir (-1 left, +1 right), filled blue and outlined in black without antialiasing; save
// and restore leave the caller's cairo state as it was.
void PrintViewCore::DrawPageArrows(cairo_t* cr, int w, int h) const
{
    if (!cr || m_page_count < 2)
        return;
    auto arrow = [cr](double x, double y, double dir) {
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_new_path(cr);
        cairo_move_to(cr, x + dir * 20.0, y);
        cairo_line_to(cr, x - dir * 20.0, y - 20.0);
        cairo_line_to(cr, x - dir * 20.0, y + 20.0);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);  // COLORREF 0xFF0000
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    if (m_page > 0)
        arrow(100.0, ArrowY(100, h), -1.0);
    if (m_page < m_page_count - 1)
        arrow(w - 100.0, ArrowY(w - 100, h), 1.0);
}
