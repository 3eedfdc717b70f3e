// The paint of the design view: which drawer paints with which mode, slot and flags; the view
// state (fit, zoom window, status text); paints outside the design views and without a model.

#include "commands/DlgSpiralDimRecord.h"
#include "tests/views/design/DesignFixture.h"

namespace {

using designtest::DesignView;

struct DispatchCase {
    const char* name;
    int kind, item, sub, flags;
    KCDrawer drawer;
    KCDrawOp op;
    int mode, slot, side, flags_out, wline, to_plan;
};

class PaintDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(PaintDispatch, PicksDrawerModeSlotAndFlags)
{
    const DispatchCase& c = GetParam();
    const KCPaintCall p = KCPlanPaint(c.kind, c.item, c.sub, c.flags);
    EXPECT_EQ(p.drawer, c.drawer);
    EXPECT_EQ(p.op, c.op);
    EXPECT_EQ(p.mode, c.mode);
    EXPECT_EQ(p.slot, c.slot);
    EXPECT_EQ(p.side, c.side);
    EXPECT_EQ(p.flags, c.flags_out);
    EXPECT_EQ(p.wline_measures, c.wline);
    EXPECT_EQ(p.item_to_plan, c.to_plan);
}

using D = KCDrawer;
using O = KCDrawOp;
const DispatchCase kDispatch[] = {
    {"plan_measures", 1000, 257, 0, 4, D::Stair, O::TypeAndMeasures, 1, 0, 0, 4, 0, 0},
    {"division_edit", 1000, 258, 0x80B, 0, D::Stair, O::StepDivision, 65, 0, 0, 0, 1, 0},
    {"division", 1000, 258, 0, 1, D::Stair, O::StepDivision, 1, 0, 0, 1, 1, 0},
    {"winding_set", 1000, 260, 0x80C, 0, D::Stair, O::Winding, 4, 0, 0, 0, 0, 0},
    {"winding_edit", 1000, 260, 0x80B, 0, D::Stair, O::Winding, 2, 0, 0, 0, 0, 0},
    {"winding_options", 1000, 260, 0x80D, 0, D::Stair, O::Winding, 2, 0, 0, 0, 0, 0},
    {"winding", 1000, 260, 0, 0, D::Stair, O::Winding, 0, 0, 0, 0, 0, 0},
    {"beams_move", 1000, 261, 0x809, 0, D::Stair, O::Construction, 9, 0, 0, 0, 0, 0},
    {"beam_joints", 1000, 261, 0x80A, 0, D::Stair, O::Construction, 25, 0, 0, 0, 0, 0},
    {"construction", 1000, 261, 0, 0, D::Stair, O::Construction, 1, 0, 0, 0, 0, 0},
    {"plan_262", 1000, 262, 0, 4, D::Stair, O::StepDivision, 0, 0, 0, 6, 0, 0},
    {"plan_259", 1000, 259, 0, 4, D::Stair, O::StepDivision, -1, 0, 0, 5, 0, 0},
    {"overview", 1000, 256, 0, 0, D::Stair, O::StepDivision, -1, 0, 0, 1, 0, 0},
    {"railing_inner_set", 1000, 512, 0x801, 0, D::Banister, O::SideView, 0, 1, 1, 0, 0, 0},
    {"railing_outer_move", 1000, 513, 0x803, 0, D::Banister, O::SideView, 1, 2, 0, 0, 0, 0},
    {"railing_points", 1000, 512, 0x807, 0, D::Banister, O::SideView, 2, 1, 1, 0, 0, 0},
    {"railing_none", 1000, 513, 0, 0, D::Banister, O::SideView, 56, 2, 0, 0, 0, 0},
    {"stringer_points", 1000, 1024, 0x806, 0, D::Strings, O::StringerView, 2, 1, 1, 0, 0, 0},
    {"stringer_set", 1000, 1025, 0x805, 0, D::Strings, O::StringerView, 0, 2, 0, 0, 0, 0},
    {"stringer_none", 1000, 1025, 0x801, 0, D::Strings, O::StringerView, 56, 2, 0, 0, 0, 0},
    {"rect_stringer_to_plan", 2000, 1025, 0, 0, D::RectStair, O::StepDivision, 0, 0, 0, 1, 0, 1},
    {"rect_259", 2000, 259, 0, 0, D::RectStair, O::StepDivision, 1, 0, 0, 0, 2, 0},
    {"rect_division_edit", 2000, 258, 0x80B, 0, D::RectStair, O::StepDivision, 2, 0, 0, 0, 1, 0},
    {"spiral_plan", 3000, 256, 0, 2, D::SpiralStair, O::SpiralPlan, 35, 0, 0, 2, 0, 0},
    {"spiral_262", 3000, 262, 0, 5, D::SpiralStair, O::SpiralPlan, 0, 0, 0, 2, 0, 0},
    {"spiral_railing", 3000, 513, 0x802, 0, D::SpiralBanister, O::SideView, 1, 2, 0, 0, 0, 0},
    {"spiral_257_nothing", 3000, 257, 0, 0, D::NoDrawer, O::NoOp, -1, 0, 0, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, PaintDispatch, testing::ValuesIn(kDispatch), cmdtest::CaseName<DispatchCase>);

// The zoom a fit of the box gives at `factor` in the 1280 × 800 image.
double FitZoom(double x0, double y0, double x1, double y1, double factor)
{
    const double z = std::min(designtest::kWidth / 0.2 / std::abs(x1 - x0), designtest::kHeight / 0.2 / std::abs(y1 - y0));
    return std::min(std::max(z, 0.1) * factor, 1000.0);
}

TEST(DesignPaint, OutsideTheDesignViewsNothingIsDrawnAndTheStateStays)
{
    DesignView v;
    v.Show(257);
    v.m_doc.m_shell.m_view_mode = 1;
    v.Doc().m_view_request = 1;
    v.Paint();
    EXPECT_EQ(v.m_view.m_stair.m_prepared, 0);
    EXPECT_EQ(v.Doc().m_view_request, 1);
    EXPECT_EQ(v.m_image.GetPixel(640, 400), 0xFFFFFFu);
}

TEST(DesignPaint, WithoutModelNoDrawerRunsAndTheStateIsReset)
{
    DesignView v;
    v.Show(257);
    v.Doc().m_stair.reset();
    v.Doc().m_view_request = 2;
    v.Paint();
    EXPECT_EQ(v.m_view.m_stair.m_prepared, 0);
    EXPECT_EQ(v.Doc().m_view_request, 0);
}

TEST(DesignPaint, StateOneFitsPlansAtSixtyPercentAndSideViewsToAllTheyDraw)
{
    for (int item : {257, 512, 1025}) {
        DesignView v;
        v.Show(item);
        v.Doc().m_view_request = 1;
        v.Paint();
        double x0, y0, x1, y1;
        v.Stair().m_shapes.GetBoundingBox(x0, y0, x1, y1);
        double side[4];
        if (item == 512) {  // the railing and stringer views fit their own extents
            ASSERT_TRUE(ICGDIBanister::GetViewExtents(ICSideViewOf(v.Stair()), 1, side));
            x0 = side[0], y0 = side[1], x1 = side[2], y1 = side[3];
        } else if (item == 1025) {
            ASSERT_TRUE(ICGDIStrings::GetViewExtents(v.Stair(), 0, side));
            x0 = side[0], y0 = side[1], x1 = side[2], y1 = side[3];
        }
        if (item == 257) {
            EXPECT_NEAR(v.m_view.Zoom(), FitZoom(x0, y0, x1, y1, 0.6), 1e-4) << item;
        } else {
            // Side views fit all they draw (measures and texts included, which may lie beyond the
            // extents or leave part of them empty): near the extents' own fit.
            EXPECT_LT(v.m_view.Zoom(), FitZoom(x0, y0, x1, y1, 1.5)) << item;
            EXPECT_GT(v.m_view.Zoom(), FitZoom(x0, y0, x1, y1, 0.5)) << item;
        }
        EXPECT_EQ(v.m_view.m_gdi.m_view_slot, item == 257 ? 0 : item == 512 ? 1 : 2) << item;
        EXPECT_EQ(v.Doc().m_view_request, 0) << item;
    }
}

TEST(DesignPaint, StateTwoFitsTheZoomWindowAndWritesTheStatus)
{
    DesignView v;
    v.Show(258);
    v.Doc().m_view_request = 1;
    v.Paint();
    v.m_view.OnCommand(KC_ID_VIEW_ZOOM);
    KCMouseEvent a{400, 300}, b{600, 420};
    const double mx0 = v.m_view.ModelX(a.x), my0 = v.m_view.ModelY(a.y);
    const double mx1 = v.m_view.ModelX(b.x), my1 = v.m_view.ModelY(b.y);
    v.m_view.OnLButtonDown(a);
    v.m_view.OnMouseMove(b);
    v.m_view.OnLButtonUp(b);
    EXPECT_EQ(v.Doc().m_view_request, 2);
    v.Paint();
    EXPECT_NEAR(v.m_view.Zoom(), FitZoom(mx0, my0, mx1, my1, 0.8), 1e-3);
    char expected[128];
    std::snprintf(expected, sizeof expected, "%.1f / %.1f (%.1f)", v.m_view.ModelX(b.x), v.m_view.ModelY(b.y),
                  v.m_view.Zoom());
    EXPECT_EQ(v.m_calls.m_status, expected);
    EXPECT_EQ(v.Doc().m_view_request, 0);
}

TEST(DesignPaint, FitsStayWithinTheZoomLimits)
{
    DesignView v;
    v.Show(257);
    v.m_view.m_gdi.m_device_w = designtest::kWidth;
    v.m_view.m_gdi.m_device_h = designtest::kHeight;
    // A window of a fraction of a millimetre, and a drawing far larger than the window.
    v.m_view.m_gdi.BeginMouseTrack(100, 100);
    v.m_view.m_gdi.m_zoom = 1e6f;
    v.m_view.m_gdi.EndMouseTrack(101, 101);
    v.m_view.m_stair.PrepareSurface(nullptr, 2, 0, nullptr, 0.8);
    EXPECT_LE(v.m_view.Zoom(), 1000.0);
    const double huge[4] = {-1e7, -1e7, 1e7, 1e7};
    v.m_view.m_stair.PrepareSurface(nullptr, 1, 0, huge, 0.6);
    EXPECT_GE(v.m_view.Zoom(), 0.1);
}

TEST(DesignPaint, PickWordsAreLentToTheDrawerAndReturned)
{
    DesignView v;
    v.Show(258);
    v.Doc().m_meas_pick[0] = 3;
    v.Doc().m_meas_pick[1] = 5;
    v.Paint();
    EXPECT_EQ(v.m_view.m_stair.m_meas[0], 3);
    EXPECT_EQ(v.m_view.m_stair.m_meas[1], 5);
    v.m_view.m_stair.m_meas[0] = 7;  // a drawer that moved its index hands it back
    v.m_view.m_stair.m_meas[1] = 5;
    v.Doc().m_meas_pick[0] = 7;
    v.Paint();
    EXPECT_EQ(v.Doc().m_meas_pick[0], 7);
    EXPECT_EQ(v.Doc().m_meas_pick[1], 5);
}

TEST(DesignPaint, RectAndSpiralStringerItemsFallBackToTheOverview)
{
    for (int kind : {KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        cmdtest::StairSetup s;
        s.kind = kind;
        DesignView v(s);
        v.Doc().m_stair_ref.m_view_item = 1024;
        v.Paint();
        EXPECT_EQ(v.Doc().m_stair_ref.m_view_item, 256) << kind;
    }
}

// After an edit a view that runs out of the window is fitted again, as a new stair is, and one
// that stays within keeps its zoom; a resized window fits again the view that was fitted, not one
// zoomed since. The stair growing out of the window is played by a zoom.
TEST(DesignPaint, EditsAndResizesFitOnlyAViewThatNoLongerFits)
{
    struct Case {
        const char* name;
        int item;
        double zoom_by;  // the zoom after the fit, times the fit's
        bool edit;       // an edit (hint 2) before the paint, else a resize
        bool fitted;     // the paint fits the view again
    };
    const Case cases[] = {
        {"plan_edit_within", 257, 0.7, true, false},
        {"plan_edit_runs_out", 257, 3.0, true, true},
        {"side_view_edit_runs_out", 512, 3.0, true, true},
        {"plan_resized", 257, 1.0, false, true},
        {"plan_zoomed_then_resized", 257, 0.7, false, false},
        {"side_view_resized", 512, 1.0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignView v;
        v.Show(c.item);
        v.Doc().m_view_request = 1;
        v.Paint();
        const float fit = v.m_view.m_gdi.m_zoom;
        ASSERT_GT(fit, 0.0f);
        v.m_view.m_gdi.m_zoom = static_cast<float>(fit * c.zoom_by);
        const float before = v.m_view.m_gdi.m_zoom;
        int w = designtest::kWidth, h = designtest::kHeight;
        if (c.edit) {
            v.m_view.OnUpdate(KC_HINT_MODEL_CHANGED);
        } else {
            w = designtest::kWidth / 2;
            v.m_view.OnResize();
        }
        KCRasterImage image(w, h);
        v.m_view.Paint(&image.Graphics(), w, h);
        if (!c.fitted) {
            EXPECT_EQ(v.m_view.m_gdi.m_zoom, before);
            continue;
        }
        // The zoom of a fit at this size, from a fresh view.
        DesignView fresh;
        fresh.Show(c.item);
        fresh.Doc().m_view_request = 1;
        KCRasterImage fresh_image(w, h);
        fresh.m_view.Paint(&fresh_image.Graphics(), w, h);
        EXPECT_NEAR(v.m_view.m_gdi.m_zoom, fresh.m_view.m_gdi.m_zoom, 1e-3 * fresh.m_view.m_gdi.m_zoom);
    }
}

// A fitted spiral plan whose stair "Treppenmaße" makes much smaller (1600 across, one turn: one
// plan instead of three) is fitted again instead of staying small in a corner of the window; a
// zoomed one keeps its zoom.
TEST(DesignPaint, AFittedPlanThatAnEditLeavesSmallIsFittedAgain)
{
    for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "fitted");
        DesignView v({KC_KIND_SPIRAL_STAIR, 1});
        v.Show(256);
        v.Doc().m_view_request = 1;
        v.Paint();
        const float fit = v.m_view.m_gdi.m_zoom;
        ASSERT_GT(fit, 0.0f);
        if (zoomed)
            v.m_view.m_gdi.m_zoom = fit * 0.9f;
        const float before = v.m_view.m_gdi.m_zoom;
        v.m_doc.m_runner.On<DlgSpiralDimRecord>([](DlgSpiralDimRecord& r) {
            r.m_ceiling_d = 1600.0;
            r.m_stair_angle = 360.0;
            r.m_by_steps = 0;
            return KC_IDOK;
        });
        ASSERT_EQ(v.Doc().EditSpiralDimensions(5), KC_CMD_DONE);
        v.m_view.OnUpdate(KC_HINT_MODEL_CHANGED);
        v.Paint();
        if (zoomed)
            EXPECT_EQ(v.m_view.m_gdi.m_zoom, before);
        else
            EXPECT_GT(v.m_view.m_gdi.m_zoom, fit * 1.3f);
    }
}

TEST(DesignPaint, UpdateEndsTheMouseModeAndRepaintsOnlyInTheDesignViews)
{
    DesignView v;
    v.m_view.OnCommand(KC_ID_VIEW_PAN);
    v.m_calls.m_repaints = 0;
    v.m_doc.m_shell.m_view_mode = 2;
    v.m_view.OnUpdate(2);
    EXPECT_EQ(v.m_view.MouseMode(), KC_MOUSE_PAN);
    EXPECT_EQ(v.m_calls.m_repaints, 0);
    v.m_doc.m_shell.m_view_mode = 0;
    v.m_view.OnUpdate(2);
    EXPECT_EQ(v.m_view.MouseMode(), KC_MOUSE_NONE);
    EXPECT_EQ(v.m_calls.m_repaints, 1);
}

TEST(DesignPaint, ASeparateThreeDWindowIsRefreshedWithEveryPaint)
{
    DesignView v;
    v.m_settings.ogl_view = 0;
    v.Paint();
    EXPECT_EQ(v.m_calls.Take(), std::vector<std::string>{"Refresh3DWindow"});
}

}  // namespace
