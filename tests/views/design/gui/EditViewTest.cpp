// The design view in the program's first tab: the default stair painted, the wheel and the
// zoom window, a click on a measure opening its dialog, and the same picture with and without
// the off-screen picture.

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <cmath>

#include "app/CKalvornView.h"
#include "platform/KCKeyStore.h"
#include "tests/app/AppFixture.h"
#include "model/ACStair.h"
#include "views/design/EditView.h"
#include "model/ACSpiralStair.h"
#include "app/CPropertiesWnd.h"
#include <wx/propgrid/propgrid.h>

namespace {

class DesignWindow : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        dialogs.m_scripts["DlgNew"] = [](KCDialogRecord&) { return static_cast<int>(KC_IDOK); };
    }
    void TearDown() override
    {
        KCSetTabViewFactory(0, {});
        AppFixture::TearDown();
    }
    bool StartWithView(std::vector<std::u16string> args = {})
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        const bool ok = app->InitInstance(args);
        kctest::Settle(100);
        return ok;
    }
    EditView* View()
    {
        CKalvornView* tabs = app->m_main_view;
        return tabs ? dynamic_cast<EditView*>(tabs->GetPage(0)) : nullptr;
    }
    void Show(int item)
    {
        app->m_document->m_stair_ref.m_view_item = item;
        app->m_document->m_view_request = 1;
        app->UpdateAllViews(0);
        kctest::Settle(200);
    }
    void Mouse(wxEventType type, int x, int y, int wheel = 0)
    {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, y));
        e.m_wheelRotation = wheel;
        e.m_wheelDelta = 120;
        e.SetEventObject(View());
        View()->ProcessWindowEvent(e);
        kctest::Settle(30);
    }
    // The window point at the middle of the hit region with this code; false when none is drawn.
    bool RegionCentre(int code, int& x, int& y)
    {
        const BCGDI& gdi = View()->Core().m_gdi;
        for (int i = 0; i < gdi.m_region_count; ++i)
            if (gdi.m_regions[i].id == code) {
                const BCGDIHitRegion& r = gdi.m_regions[i];
                x = gdi.ModelToDeviceX((r.min_x + r.max_x) / 2);
                y = gdi.ModelToDeviceY((r.min_y + r.max_y) / 2);
                return true;
            }
        return false;
    }
    // Pixels that are neither white nor the background of an empty page.
    static int Drawn(const wxImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x)
                n += kctest::Rgb(img, x, y) != 0xFFFFFFu;
        return n;
    }
};

TEST_F(DesignWindow, PaintsTheDefaultStair)
{
    ASSERT_TRUE(StartWithView());
    ASSERT_NE(View(), nullptr);
    Show(258);
    const wxImage shot = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view.png");
    EXPECT_GT(Drawn(shot), shot.GetWidth() * shot.GetHeight() / 20);
    int steps = 0;  // step fills: the plain fill or a winder zone's
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const std::uint32_t c = kctest::Rgb(shot, x, y);
            steps += c == 0xFFFFB9u || c == 0xDDFED8u || c == 0xB9FFB9u;
        }
    EXPECT_GT(steps, 1000);
    EXPECT_GT(View()->Core().m_gdi.m_region_count, 0);
}

TEST_F(DesignWindow, WheelAndZoomWindowChangeTheZoom)
{
    ASSERT_TRUE(StartWithView());
    Show(258);
    EditViewCore& core = View()->Core();
    const double before = core.Zoom();
    Mouse(wxEVT_MOTION, 200, 200);
    Mouse(wxEVT_MOUSEWHEEL, 200, 200, -120);
    EXPECT_NEAR(core.Zoom(), before * 1.1, 1e-4);
    wxCommandEvent zoom(wxEVT_MENU, KC_ID_VIEW_ZOOM & 0x7FFF);
    Frame().ProcessWindowEvent(zoom);
    EXPECT_EQ(core.MouseMode(), KC_MOUSE_ZOOM_WINDOW);
    const double wheel = core.Zoom();
    Mouse(wxEVT_LEFT_DOWN, 100, 100);
    Mouse(wxEVT_MOTION, 180, 150);
    Mouse(wxEVT_LEFT_UP, 180, 150);
    kctest::Settle(200);
    EXPECT_GT(core.Zoom(), wheel * 2);
    apptest::SaveShot(&Frame(), "design_view_zoomed.png");
}

TEST_F(DesignWindow, AClickOnAMeasureOpensItsDialog)
{
    ASSERT_TRUE(StartWithView());
    Show(257);
    EditViewCore& core = View()->Core();
    const BCGDIHitRegion* length = nullptr;
    for (int i = 0; i < core.m_gdi.m_region_count; ++i)
        if (core.m_gdi.m_regions[i].id == KCMakeHitCode(2, 1, 0))
            length = &core.m_gdi.m_regions[i];
    ASSERT_NE(length, nullptr);
    const double mx = (length->min_x + length->max_x) / 2, my = (length->min_y + length->max_y) / 2;
    const int x = core.m_gdi.ModelToDeviceX(mx), y = core.m_gdi.ModelToDeviceY(my);
    dialogs.m_shown.clear();
    Mouse(wxEVT_MOTION, x, y);
    EXPECT_EQ(core.m_gdi.m_hover_id, KCMakeHitCode(2, 1, 0));
    apptest::SaveShot(&Frame(), "design_view_tooltip.png");
    Mouse(wxEVT_LEFT_DOWN, x, y);
    Mouse(wxEVT_LEFT_UP, x, y);
    EXPECT_EQ(dialogs.m_shown, std::vector<std::string>{"Dlg1Double"});
}

TEST_F(DesignWindow, WithAndWithoutOffScreenPictureTheSamePicture)
{
    ASSERT_TRUE(StartWithView());
    app->m_sw_dbl_buf = 1;
    Show(257);
    const wxImage one = kctest::Screenshot(View());
    app->m_sw_dbl_buf = 0;
    View()->Refresh(false);
    kctest::Settle(200);
    const wxImage two = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view_direct.png");
    ASSERT_EQ(one.GetSize(), two.GetSize());
    int differ = 0;
    for (int y = 0; y < one.GetHeight(); ++y)
        for (int x = 0; x < one.GetWidth(); ++x)
            differ += kctest::Rgb(one, x, y) != kctest::Rgb(two, x, y);
    EXPECT_LT(differ, one.GetWidth() * one.GetHeight() / 100);
    EXPECT_GT(Drawn(two), two.GetWidth() * two.GetHeight() / 50);
}

// With a stair of kind 2000 open the program shows its plan: the steps, the landing in its
// colour, and a click on the landing height opens its dialog.
TEST_F(DesignWindow, ShowsTheStairWithRectangularSteps)
{
    KCWriteProfileInt(u"Settings", u"AppType", 2000);
    ASSERT_TRUE(StartWithView());
    ASSERT_EQ(app->m_app_type, 2000);
    ACRectStair* stair = app->m_document->m_rect_stair.get();
    ASSERT_NE(stair, nullptr);
    // Two flights with the landing at the turn.
    ASSERT_EQ(stair->InitFromNewType(2, 0, 2, 1), 0);
    Show(258);
    const wxImage shot = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view_rect.png");
    int steps = 0, landing = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const std::uint32_t c = kctest::Rgb(shot, x, y);
            steps += c == 0xFFFFB9u;
            landing += c == 0xA3DDFCu;
        }
    EXPECT_GT(steps, 1000);
    EXPECT_GT(landing, 1000);
    Show(259);
    EditViewCore& core = View()->Core();
    const BCGDIHitRegion* height = nullptr;
    for (int i = 0; i < core.m_gdi.m_region_count; ++i)
        if (core.m_gdi.m_regions[i].id == KCMakeHitCode(2, 13, 0))
            height = &core.m_gdi.m_regions[i];
    ASSERT_NE(height, nullptr);
    const int x = core.m_gdi.ModelToDeviceX((height->min_x + height->max_x) / 2);
    const int y = core.m_gdi.ModelToDeviceY((height->min_y + height->max_y) / 2);
    dialogs.m_shown.clear();
    Mouse(wxEVT_MOTION, x, y);
    apptest::SaveShot(&Frame(), "design_view_rect_heights.png");
    Mouse(wxEVT_LEFT_DOWN, x, y);
    Mouse(wxEVT_LEFT_UP, x, y);
    EXPECT_EQ(dialogs.m_shown, std::vector<std::string>{"Dlg1Double"});
}

// The outer railing's side view: a press on a post of the second flight selects that post, a
// drag moves it along its flight by the distance dragged (the recorded flight bounds).
TEST_F(DesignWindow, APostInTheRailingSideViewIsSelectedAndMoved)
{
    ASSERT_TRUE(StartWithView());
    ACStair* stair = app->m_document->m_stair.get();
    ASSERT_NE(stair, nullptr);
    if (stair->m_info.m_nflights < 2) {
        ASSERT_EQ(stair->InitFromNewType(2, 1, 1, 0), 0);
    }
    ASSERT_GT(stair->m_nbanisters, 0);
    app->m_document->m_tree_command = KC_SUB_POST_MOVE | KC_SEL_OUTER_SIDE;
    Show(513);
    apptest::SaveShot(&Frame(), "design_view_railing_side.png");
    EditViewCore& core = View()->Core();
    const ACBanisterSidePart& sp = stair->m_banister.m_side_parts[4];
    ASSERT_GT(sp.m_nposts, 1);
    const int n = 0;  // the first post of the second flight, moved on into the flight
    const BCGDIHitRegion* post = nullptr;
    for (int i = 0; i < core.m_gdi.m_region_count; ++i)
        if (core.m_gdi.m_regions[i].id == KCMakeHitCode(33, 1, n))
            post = &core.m_gdi.m_regions[i];
    ASSERT_NE(post, nullptr);
    const double mx = (post->min_x + post->max_x) / 2, my = (post->min_y + post->max_y) / 2;
    const int x = core.m_gdi.ModelToDeviceX(mx), y = core.m_gdi.ModelToDeviceY(my);
    const double before = sp.m_posts[n].m_station;
    Mouse(wxEVT_MOTION, x, y);
    EXPECT_EQ(core.m_gdi.m_hover_id, KCMakeHitCode(33, 1, n));
    // Press and drag in one go: the construction tree clears the railing's selection whenever
    // it reports a selection change, and under Xvfb it reports some after the view was shown.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(x, y));
    down.SetEventObject(View());
    View()->ProcessWindowEvent(down);
    EXPECT_NE(sp.m_posts[n].m_flags & POST_FLAG_SELECTED, 0);
    const int dx = stair->m_info.m_direction > 0 ? 20 : -20;
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetPosition(wxPoint(x + dx, y));
    drag.SetLeftDown(true);
    drag.SetEventObject(View());
    View()->ProcessWindowEvent(drag);
    kctest::Settle(30);
    const double moved = 20.0 / (0.2 * core.m_gdi.m_zoom);
    EXPECT_NEAR(sp.m_posts[n].m_station - before, moved, 2.0 / (0.2 * core.m_gdi.m_zoom));
    Mouse(wxEVT_LEFT_UP, x + dx, y);
    apptest::SaveShot(&Frame(), "design_view_railing_side_moved.png");
}

// A spiral stair opened from its project shows its plan with the railing; a click on a step
// opens the step's dialog.
TEST_F(DesignWindow, PaintsAnOpenedSpiralStair)
{
    ASSERT_TRUE(StartWithView({KCFromUtf8(kctest::DataPath("projects/3000_stringers.kc6"))}));
    ASSERT_EQ(app->m_app_type, 3000);
    ASSERT_NE(app->m_document->m_spiral_stair, nullptr);
    app->m_document->m_stair_ref.m_view_sub_item |= KC_SHOW_RAILING;
    Show(256);
    const wxImage shot = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view_spiral.png");
    int steps = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            steps += kctest::Rgb(shot, x, y) == 0xFFFFB9u;
    EXPECT_GT(steps, 1000);
    EditViewCore& core = View()->Core();
    int x = 0, y = 0;
    ASSERT_TRUE(RegionCentre(KCMakeHitCode(2, 1, 1), x, y));
    Mouse(wxEVT_MOTION, x, y);
    EXPECT_EQ(core.m_gdi.m_hover_id, KCMakeHitCode(2, 1, 1));
    apptest::SaveShot(&Frame(), "design_view_spiral_tooltip.png");
    dialogs.m_shown.clear();
    Mouse(wxEVT_LEFT_DOWN, x, y);
    Mouse(wxEVT_LEFT_UP, x, y);
    EXPECT_EQ(dialogs.m_shown.size(), 1u);

    // The outer railing's unrolled side view: its posts, handrail and fill.
    Show(513);
    const wxImage side = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view_spiral_railing.png");
    int handrail = 0;
    for (int y = 0; y < side.GetHeight(); ++y)
        for (int x = 0; x < side.GetWidth(); ++x)
            handrail += kctest::Rgb(side, x, y) == 0xFF7F24u;
    EXPECT_GT(handrail, 200);
    EXPECT_GT(core.m_gdi.m_region_count, 0);
}

// The railing side views, the stringer views and the cross-section fit the window when they are
// first shown, and "Alles zeigen" fits all that is drawn: nothing touches the window's edges.
TEST_F(DesignWindow, SideViewsFitWhenShownAndAfterShowAll)
{
    ASSERT_TRUE(StartWithView({KCFromUtf8(kctest::DataPath("projects/1000_three_flights_lateral_stringers_rotations.kc6"))}));
    ASSERT_EQ(app->m_app_type, 1000);
    // The drawn pixels' box: inside the window with a margin, and filling most of one direction.
    const auto expect_fitted = [&](const char* what) {
        const wxImage shot = kctest::Screenshot(View());
        const int w = shot.GetWidth(), h = shot.GetHeight();
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (kctest::Rgb(shot, x, y) != 0xFFFFFFu) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, x0) << what;
        EXPECT_GT(x0, 3) << what;
        EXPECT_GT(y0, 3) << what;
        EXPECT_LT(x1, w - 4) << what;
        EXPECT_LT(y1, h - 4) << what;
        EXPECT_TRUE(x1 - x0 > w * 3 / 4 || y1 - y0 > h * 3 / 4) << what << ": " << x1 - x0 << " x " << y1 - y0;
    };
    const struct {
        int item;
        int sub;
        const char* shot;
    } views[] = {
        {513, 0, "design_view_fit_railing_outer.png"},
        {512, 0, "design_view_fit_railing_inner.png"},
        {1024, 0, "design_view_fit_stringer_inner.png"},
        {1025, 0, "design_view_fit_stringer_outer.png"},
    };
    for (const auto& v : views) {
        app->m_document->SetViewItem(v.item, 0);  // shown as a click in the tree shows it
        kctest::Settle(200);
        apptest::SaveShot(&Frame(), v.shot);
        expect_fitted(v.shot);
    }
    // Zoomed in, then "Alles zeigen".
    for (int i = 0; i < 8; ++i)
        View()->Core().OnCommand(KC_ID_VIEW_ZOOM_IN);
    wxCommandEvent all(wxEVT_MENU, KC_ID_VIEW_ZOOM_AUTO & 0x7FFF);  // the toolbar's "Alles zeigen"
    all.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(all);
    kctest::Settle(200);
    apptest::SaveShot(&Frame(), "design_view_fit_show_all.png");
    expect_fitted("Alles zeigen");
}

// While a post is moved with the arrow keys, every key reaches the design view: the properties
// pane, rebuilt after each step, does not take the focus.
TEST_F(DesignWindow, ArrowKeysStayWithTheViewWhileMovingAPost)
{
    ASSERT_TRUE(StartWithView());
    Frame().Raise();
    ACStair* stair = app->m_document->m_stair.get();
    ASSERT_NE(stair, nullptr);
    if (stair->m_info.m_nflights < 2) {
        ASSERT_EQ(stair->InitFromNewType(2, 1, 1, 0), 0);
    }
    app->m_document->m_tree_command = KC_SUB_POST_MOVE | KC_SEL_OUTER_SIDE;
    Show(513);
    kctest::Settle(500);
    const ACBanisterSidePart& sp = stair->m_banister.m_side_parts[4];
    ASSERT_GT(sp.m_nposts, 1);
    int x = 0, y = 0;
    ASSERT_TRUE(RegionCentre(KCMakeHitCode(33, 1, 0), x, y));
    Mouse(wxEVT_MOTION, x, y);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(x, y));
    down.SetEventObject(View());
    View()->ProcessWindowEvent(down);
    ASSERT_NE(sp.m_posts[0].m_flags & POST_FLAG_SELECTED, 0);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(x, y));
    up.SetEventObject(View());
    View()->ProcessWindowEvent(up);
    kctest::Settle(100);
    View()->SetFocus();
    kctest::Settle(100);
    const double before = sp.m_posts[0].m_station;
    wxUIActionSimulator sim;
    for (int i = 0; i < 3; ++i) {
        sim.Char(WXK_RIGHT);
        kctest::Settle(150);
        EXPECT_EQ(wxWindow::FindFocus(), View()) << i;
    }
    EXPECT_NEAR(std::abs(sp.m_posts[0].m_station - before), 3.0, 1e-6);
}

// A spiral stair edited out of every norm (a storey height of 3000 mm: rises of 130 mm, a going
// of 380 mm) shows the red walkability warning in its plan, as the stairs with flights do.
TEST_F(DesignWindow, SpiralStairOutOfEveryNormSaysSoInItsPlan)
{
    ASSERT_TRUE(StartWithView({KCFromUtf8(kctest::DataPath("projects/3000_stringers.kc6"))}));
    ASSERT_EQ(app->m_app_type, 3000);
    const auto warned = [&] {
        const BCGDI& gdi = View()->Core().m_gdi;
        for (int i = 0; i < gdi.m_label_count; ++i)
            if (std::u16string_view(gdi.m_labels[i].text).starts_with(u"Werte für Begehbarkeit"))
                return true;
        return false;
    };
    Show(256);
    const ACSpiralStair& spiral = *app->m_document->m_spiral_stair;
    double headroom = 0.0;
    spiral.SpiralCheckHeadroom(headroom, 0.0);
    EXPECT_EQ(spiral.IsWithinWalkabilityLimits(), 1);
    EXPECT_FALSE(warned());

    wxPropertyGrid& grid = *Frame().m_wnd_properties->Grid();
    wxPGProperty* storey = grid.GetPropertyByLabel(wxString::FromUTF8("Geschosshöhe"));
    ASSERT_NE(storey, nullptr);
    ASSERT_TRUE(grid.ChangePropertyValue(storey, wxString("3000")));
    ASSERT_TRUE(kctest::WaitFor([&] { return app->m_document->m_spiral_stair->m_dim.m_storey_h == 3000.0; }, 2000));
    kctest::Settle(200);
    const ACSpiralStair& high = *app->m_document->m_spiral_stair;
    high.SpiralCheckHeadroom(headroom, 0.0);
    EXPECT_EQ(high.IsWithinWalkabilityLimits(), 0);
    EXPECT_TRUE(warned());
    apptest::SaveShot(&Frame(), "design_view_spiral_out_of_norm.png");
}

// The tooltip of a hovered measure and its red mark go when the pointer leaves the view.
TEST_F(DesignWindow, HoverGoesWhenThePointerLeaves)
{
    ASSERT_TRUE(StartWithView({KCFromUtf8(kctest::DataPath("projects/3000_stringers.kc6"))}));
    Show(256);
    int x = 0, y = 0;
    ASSERT_TRUE(RegionCentre(KCMakeHitCode(2, 1, 1), x, y));
    Mouse(wxEVT_MOTION, x, y);
    EditViewCore& core = View()->Core();
    ASSERT_EQ(core.m_gdi.m_hover_id, KCMakeHitCode(2, 1, 1));
    Mouse(wxEVT_LEAVE_WINDOW, -1, -1);
    EXPECT_EQ(core.m_gdi.m_hover_id, 0);
    EXPECT_EQ(core.m_gdi.m_hover_index, -1);
    kctest::Settle(100);
    apptest::SaveShot(&Frame(), "design_view_hover_left.png");
}

}  // namespace
