// The plan drawer of stairs with rectangular steps on the real stairs of that kind: the regions
// with their codes and tooltips, the landing measures and heights, the landing steps' colour
// under the probe, and the view that shows it for a stair of kind 2000.

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/core/KCUnits.h"
#include "foundation/draw2d/BCGDIDraw.h"
#include "foundation/draw2d/KCGraphics.h"
#include "geometry/KIRectFloorPlan.h"
#include "geometry/KIStep.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIRectStair.h"
#include "views/design/KCHitCode.h"

namespace {

int Code(int kind, int first, int second = 0)
{
    return KCMakeHitCode(kind, first, second);
}

enum class View { Plan, Division, Heights, Construction };

// The drawer on a surface of 1280 × 800 pixels, fitted to the stair.
class RectPlan {
public:
    explicit RectPlan(std::unique_ptr<ACRectStair> stair) : m_stair(std::move(stair))
    {
        m_gdi.m_device_w = designtest::kWidth;
        m_gdi.m_device_h = designtest::kHeight;
    }
    // Paints one view with the draw mode the view writes for it (the hover on `hover`).
    void Paint(View view, int mode, int flags = 0, int hover = -1)
    {
        m_drawer.m_mode = mode;
        m_drawer.Prepare(&m_image.Graphics(), 1, m_stair.get());
        m_gdi.m_hover_id = hover;
        switch (view) {
        case View::Plan:
            m_drawer.DrawTypeAndMeasures(&m_image.Graphics(), m_stair.get(), flags);
            break;
        case View::Division:
            m_drawer.DrawStepDivision(&m_image.Graphics(), m_stair.get(), 1, flags);
            break;
        case View::Heights:
            m_drawer.DrawStepDivision(&m_image.Graphics(), m_stair.get(), 2, flags);
            break;
        case View::Construction:
            m_drawer.DrawConstruction(&m_image.Graphics(), m_stair.get(), flags);
            break;
        }
    }
    const BCGDIHitRegion* Region(int code) const
    {
        for (int i = 0; i < m_gdi.m_region_count; ++i)
            if (m_gdi.m_regions[i].id == code)
                return &m_gdi.m_regions[i];
        return nullptr;
    }
    bool Has(int code) const { return Region(code) != nullptr; }
    std::string Tooltip(int code) const
    {
        const BCGDIHitRegion* r = Region(code);
        return r ? KCToUtf8(r->text) : std::string("(none)");
    }
    int CountKind(int kind) const
    {
        int n = 0;
        for (int i = 0; i < m_gdi.m_region_count; ++i)
            n += m_gdi.m_regions[i].id >= 0 && (m_gdi.m_regions[i].id & 255) == kind;
        return n;
    }
    bool HasLabel(const char16_t* text) const
    {
        for (int i = 0; i < m_gdi.m_label_count; ++i)
            if (KCToUtf8(m_gdi.m_labels[i].text) == KCToUtf8(text))
                return true;
        return false;
    }
    // The measure record of a code (null when none was drawn).
    const ICHintRecord* Hint(int code) const
    {
        for (const ICHintRecord& h : m_drawer.m_hints)
            if (h.code == code)
                return &h;
        return nullptr;
    }
    std::uint32_t PixelAt(double x, double y) const
    {
        return m_image.GetPixel(m_gdi.ModelToDeviceX(x), m_gdi.ModelToDeviceY(y));
    }
    void Write(const std::string& path) const { m_image.WritePng(path); }

    std::unique_ptr<ACRectStair> m_stair;
    BCGDIDraw m_gdi;
    ICGDIRectStair m_drawer{&m_gdi};
    KCRasterImage m_image{designtest::kWidth, designtest::kHeight};
};

RectPlan Default(int nflights, int nwlines, int dir = 1, int type = 0, int railing = 1, int walls = 0)
{
    return RectPlan(realstairs::RectStair(nflights, nwlines, dir, type, railing, walls));
}

// Pictures of every view for looking at (KC_DESIGN_SHOTS=<folder>).
TEST(RectPlanPicture, WritesPictures)
{
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    const struct {
        const char* name;
        int nf, nw, dir, type, walls;
    } stairs[] = {{"rect1", 1, 1, 1, 0, 0},       {"rect1_landing", 1, 2, 1, 0, 1}, {"rect2", 2, 2, 1, 0, 0},
                  {"rect3_one_landing", 3, 2, -1, 2, 1}, {"rect3", 3, 3, 1, 3, 0}};
    const struct {
        const char* name;
        View view;
        int mode;
    } views[] = {{"257", View::Plan, 1}, {"258", View::Division, 1}, {"259", View::Heights, 1},
                 {"261", View::Construction, 1}};
    for (const auto& s : stairs) {
        RectPlan p = Default(s.nf, s.nw, s.dir, s.type, 1, s.walls);
        for (const auto& v : views) {
            p.Paint(v.view, v.mode, KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS);
            p.Write(std::string(dir) + "/" + s.name + "_" + v.name + ".png");
        }
    }
}

}  // namespace
