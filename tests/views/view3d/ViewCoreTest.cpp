// The 3D view's rules on the device's camera, without a window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "document/CKalvornDoc.h"
#include "tests/app/core/AppTestSupport.h"
#include "views/view3d/OGL3DViewCore.h"

namespace {

// A recording application and a view core bound to it, with no window. Tests that need an
// untouched core build a fresh one on the same app.
struct Core : ::testing::Test {
    apptest::RecordingApp app;
    OGL3DViewCore core{app};
};

// The client is split into three by three equal cells. The centre is 0, and the ring runs from 1
// at top middle to 2 top left, 3 left, 4 bottom left, 5 bottom middle, 6 bottom right, 7 right and
// 8 top right. (299,49) still lies in the top row, and y = 100 already lies in the bottom row.
TEST(StandardView, ClickCellsChooseTheCodes)
{
    struct Case {
        int x, y, code;
    };
    // 300 x 150: cells of 100 x 50.
    for (const Case& c : std::vector<Case>{{10, 10, 2},  {150, 10, 1}, {299, 49, 8}, {0, 60, 3},  {150, 75, 0},
                                           {250, 99, 7}, {5, 100, 4},  {150, 149, 5}, {299, 149, 6}})
        EXPECT_EQ(OGL3DViewCore::StandardViewCode(300, 150, c.x, c.y), c.code) << c.x << "," << c.y;
}

// The model direction that points to the viewer (screen +z) under the orientation.
BC3DPoint ViewerDirection(const BC3DMatrix& r)
{
    // The rotation is orthonormal: its third row is the model vector mapped onto screen z.
    return BC3DPoint(r.m[2][0], r.m[2][1], r.m[2][2]);
}

TEST_F(Core, StandardViewsAreElevationsAroundTheStair)
{
    // Zoom and pan are set first to show that choosing a standard view keeps the zoom and drops
    // the pan.
    core.m_ogl.m_zoom = 2.5;
    core.m_ogl.m_pan_x = 300.0;
    core.SetStandardView(1);
    // Front elevation: z up on the screen, the viewer on the stair's -y side.
    BC3DPoint up(0, 0, 1);
    // In the front elevation the model's up vector lands on screen +y.
    core.m_ogl.m_rotation.TransformPoint(up);
    EXPECT_NEAR(up.y, 1.0, 1e-12);
    const BC3DPoint front = ViewerDirection(core.m_ogl.m_rotation);
    EXPECT_NEAR(front.y, -1.0, 1e-12);
    EXPECT_EQ(core.m_ogl.m_zoom, 2.5);  // the zoom stays
    EXPECT_EQ(core.m_ogl.m_pan_x, 0.0);  // the pan goes
    // Codes 2 to 8 turn the viewer about the vertical in 45 degree steps. The angle from the front
    // is min(code - 1, 9 - code) * 45, so code 5 is the back at 180 degrees, and codes 2 and 8 are
    // both 45 degrees.
    for (int code = 2; code <= 8; ++code) {
        core.SetStandardView(code);
        const BC3DPoint v = ViewerDirection(core.m_ogl.m_rotation);
        EXPECT_NEAR(v.z, 0.0, 1e-12) << code;
        const double angle = std::acos(std::clamp(v.x * front.x + v.y * front.y, -1.0, 1.0)) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(angle, std::min(code - 1, 9 - code) * 45.0, 1e-9) << code;
    }
    // Codes outside 1 to 8, here 0, 9 and -1, all give the plan from above.
    for (int code : {0, 9, -1}) {
        core.SetStandardView(code);
        const BC3DPoint v = ViewerDirection(core.m_ogl.m_rotation);
        EXPECT_NEAR(v.z, 1.0, 1e-12) << "plan from above for code " << code;
    }
}

TEST_F(Core, WheelZoomsByFivePercentDownToAHundredth)
{
    struct Case {
        int delta;
        double factor;
    };
    // A zero delta zooms in like a negative one, by a factor of 1.05; a positive delta shrinks the
    // zoom by 0.95.
    for (const Case& c : std::vector<Case>{{-120, 1.05}, {0, 1.05}, {120, 0.95}}) {
        core.m_ogl.m_zoom = 2.0;
        core.Wheel(c.delta);
        EXPECT_NEAR(core.m_ogl.m_zoom, 2.0 * c.factor, 1e-12) << c.delta;
    }
    // The last case leaves 1.9. 200 steps of 0.95 would reach about 7e-5, so the zoom is held at
    // exactly 0.01.
    for (int i = 0; i < 200; ++i)
        core.Wheel(120);
    EXPECT_EQ(core.m_ogl.m_zoom, 0.01);
}

TEST_F(Core, DragTurnsPansAndMovesTheSpotsByMouseMode)
{
    // The drag is dx = 10, dy = -5. Turning gives inc_y = 0.3 * 10 = 3.0 and inc_x = -0.3 * -5 =
    // 1.5. Panning gives pan_x = -10 * 2 = -20 and pan_y = -5 * 2 = -10, with no zoom factor. Ctrl
    // moves the pivot height by -5 * 2 / 4 = -2.5. The value 100000 is spot 1's position in a
    // fresh core, which only mode 20 without shift moves.
    struct Case {
        const char* name;
        int mode;
        KC3DMouse m;
        double inc_x, inc_y, pan_x, pan_y, pivot_z;
        float spot_x, spot_y;
        KC3DRepaint repaint;
    };
    // From (100, 100) to (110, 95) on 400 x 200 pixels; 2 mm a pixel, zoom 4.
    const std::vector<Case> cases = {
        {"turn", 0, {110, 95, true}, 1.5, 3.0, 0, 0, 0, 100000, 100000, KC3DRepaint::Repaint},
        {"pan with shift", 0, {110, 95, true, false, true}, 0, 0, -20, -10, 0, 100000, 100000, KC3DRepaint::Repaint},
        {"pan with the middle button", 0, {110, 95, false, true}, 0, 0, -20, -10, 0, 100000, 100000,
         KC3DRepaint::Repaint},
        {"pivot height with ctrl", 0, {110, 95, false, true, false, true}, 0, 0, 0, 0, -2.5, 100000, 100000,
         KC3DRepaint::Repaint},
        {"no button", 0, {110, 95}, 0, 0, 0, 0, 0, 100000, 100000, KC3DRepaint::Nothing},
        {"spot 1", 20, {110, 95, true}, 0, 0, 0, 0, 0, -45000, 5000, KC3DRepaint::Repaint},
        {"spot 1 with shift", 20, {110, 95, true, false, true}, 0, 0, 0, 0, 0, 100000, 100000, KC3DRepaint::Nothing},
        {"chooser", 3, {110, 95, true}, 0, 0, 0, 0, 0, 100000, 100000, KC3DRepaint::Nothing},
    };
    for (const Case& c : cases) {
        // A fresh core for each case, so one drag's turn, pan or light move cannot leak into the
        // next case.
        OGL3DViewCore fresh(app);
        fresh.m_ogl.m_units_per_pixel = 2.0;
        fresh.m_ogl.m_zoom = 4.0;
        app.m_3d_mouse_mode = c.mode;
        KC3DPointer last{100, 100};
        EXPECT_EQ(fresh.Drag(last, c.m, 400, 200), c.repaint) << c.name;
        EXPECT_NEAR(fresh.m_ogl.m_rot_inc_x, c.inc_x, 1e-12) << c.name;
        EXPECT_NEAR(fresh.m_ogl.m_rot_inc_y, c.inc_y, 1e-12) << c.name;
        EXPECT_NEAR(fresh.m_ogl.m_pan_x, c.pan_x, 1e-12) << c.name;
        EXPECT_NEAR(fresh.m_ogl.m_pan_y, c.pan_y, 1e-12) << c.name;
        EXPECT_NEAR(fresh.m_ogl.m_pivot_z, c.pivot_z, 1e-12) << c.name;
        EXPECT_FLOAT_EQ(fresh.m_ogl.m_light1_position[0], c.spot_x) << c.name;
        EXPECT_FLOAT_EQ(fresh.m_ogl.m_light1_position[1], c.spot_y) << c.name;
        // Outside chooser mode 3, last must follow the pointer, so the next drag is measured from
        // the new position.
        if (c.mode != 3) {
            EXPECT_EQ(last.x, 110) << c.name;
        }
    }
}

TEST_F(Core, HoverHighlightsAStepAndClearsItOverTheBackground)
{
    struct Step {
        unsigned char pixel[3];
        KC3DRepaint repaint;
        unsigned char highlight[3];
    };
    // Hover acts only while picking is enabled. The final check shows that with picking disabled
    // even a step pixel gives Nothing.
    core.m_stair3d.m_pick_enabled = 1;
    // A pixel reading (4, n, 0) names step n. Such pixels, and the black background, repaint with
    // erase even when the highlight does not change. Other colours such as (200, 9, 9) are ignored
    // and leave the highlight as it was.
    const std::vector<Step> steps = {
        {{0, 0, 0}, KC3DRepaint::RepaintErase, {0, 0, 0}},   // background, nothing lit: equal, repaints
        {{4, 7, 0}, KC3DRepaint::RepaintErase, {4, 7, 0}},   // a step
        {{4, 7, 0}, KC3DRepaint::RepaintErase, {4, 7, 0}},   // the same step
        {{4, 8, 0}, KC3DRepaint::RepaintErase, {4, 8, 0}},   // the next step
        {{0, 0, 0}, KC3DRepaint::RepaintErase, {0, 0, 0}},   // off the stair: cleared
        {{200, 9, 9}, KC3DRepaint::Nothing, {0, 0, 0}},         // no identification colour
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(core.Hover(steps[i].pixel), steps[i].repaint) << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(core.m_stair3d.m_highlight[k], steps[i].highlight[k]) << i;
    }
    core.m_stair3d.m_pick_enabled = 0;
    const unsigned char step[3] = {4, 1, 0};
    EXPECT_EQ(core.Hover(step), KC3DRepaint::Nothing);
}

TEST_F(Core, ArrowKeysStartAndStopTheAnimation)
{
    struct Press {
        KC3DKey key;
        bool down;
        KC3DKeyAction action;
    };
    // A second press of the same arrow gives Stop. Home is ignored while Control is held and acts
    // once Control is released. Up gives nothing, and Delete stops the animation.
    const std::vector<Press> presses = {
        {KC3DKey::Left, true, KC3DKeyAction::StartLeft},  {KC3DKey::Left, true, KC3DKeyAction::Stop},
        {KC3DKey::Right, true, KC3DKeyAction::StartRight}, {KC3DKey::Right, true, KC3DKeyAction::Stop},
        {KC3DKey::Control, true, KC3DKeyAction::Nothing},     {KC3DKey::Home, true, KC3DKeyAction::Nothing},
        {KC3DKey::Control, false, KC3DKeyAction::Nothing},    {KC3DKey::Home, true, KC3DKeyAction::Home},
        {KC3DKey::Up, true, KC3DKeyAction::Nothing},          {KC3DKey::Delete, true, KC3DKeyAction::Stop},
    };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        if (!p.down) {
            core.KeyUp(p.key);
            continue;
        }
        // KeyDown only reports an action, so the test starts or stops the turning itself, with +1
        // for left and -1 for right.
        const KC3DKeyAction a = core.KeyDown(p.key);
        EXPECT_EQ(a, p.action) << i;
        if (a == KC3DKeyAction::StartLeft || a == KC3DKeyAction::StartRight)
            core.StartTurning(a == KC3DKeyAction::StartLeft ? 1 : -1);
        else if (a == KC3DKeyAction::Stop)
            core.StopTurning();
    }
    // One tick with direction -1 adds -0.3 to the y increment, the same 0.3 per step as one pixel
    // of drag, and leaves the timer at 10.
    core.StartTurning(-1);
    core.Tick();
    EXPECT_EQ(core.m_ogl.m_rot_inc_y, -0.3);
    EXPECT_EQ(core.m_timer_interval, 10);
}

TEST_F(Core, WindowKeysMoveThePivot)
{
    struct Case {
        KC3DKey key;
        double x, y, z;
    };
    // Each key moves the pivot by 10 units. PageUp lowers z and PageDown raises it, and the arrows
    // move x and y.
    for (const Case& c : std::vector<Case>{{KC3DKey::PageUp, 0, 0, -10}, {KC3DKey::PageDown, 0, 0, 10},
                                           {KC3DKey::Left, -10, 0, 0},    {KC3DKey::Right, 10, 0, 0},
                                           {KC3DKey::Up, 0, 10, 0},       {KC3DKey::Down, 0, -10, 0}}) {
        OGL3DViewCore fresh(app);
        EXPECT_TRUE(fresh.WindowKey(c.key));
        EXPECT_EQ(fresh.m_ogl.m_pivot_x, c.x);
        EXPECT_EQ(fresh.m_ogl.m_pivot_y, c.y);
        EXPECT_EQ(fresh.m_ogl.m_pivot_z, c.z);
    }
    // A key with no role returns false.
    EXPECT_FALSE(core.WindowKey(KC3DKey::Other));
}

TEST(PrintBitmap, HasTheViewsAspectAtTheScreensSize)
{
    struct Case {
        int w, h, sw, sh, bw, bh;
    };
    // The bitmap keeps the view's aspect and fills the screen on the tighter side. 400x100 is
    // wider than 4:3, so the width is 1600 and the height 1600 / 4 = 400. 100x400 is taller, so
    // the height is 1200 and the width 1200 / 4 = 300. A zero-size view gives a square at the
    // screen's smaller side, 1024.
    for (const Case& c : std::vector<Case>{{400, 300, 1600, 1200, 1600, 1200},
                                           {400, 100, 1600, 1200, 1600, 400},
                                           {100, 400, 1600, 1200, 300, 1200},
                                           {0, 0, 1280, 1024, 1024, 1024}}) {
        int bw = 0, bh = 0;
        KC3DPrintBitmapSize(c.w, c.h, c.sw, c.sh, bw, bh);
        EXPECT_EQ(bw, c.bw) << c.w << "x" << c.h;
        EXPECT_EQ(bh, c.bh) << c.w << "x" << c.h;
    }
}

TEST(PartSlots, NeverStoredTakesTheModelsElseTheApplications)
{
    apptest::RecordingApp app;
    {
        OGL3DViewCore core(app);  // the application's material 0 is -1111: never stored
        // Linking points the application's live pointers at the core's tables. Because nothing was
        // stored, the model's values are also written back into the application's tables, as
        // colour 5 and material 4 show.
        core.LinkPartSlots();
        EXPECT_EQ(app.m_ogl_color[5], 0xCC9966);
        EXPECT_EQ(app.m_ogl_material[4], -1);
        // Writes through the application's live pointer land in the core's own tables.
        ASSERT_EQ(app.m_ogl_colors_live, reinterpret_cast<int*>(core.m_stair3d.m_colors));
        app.m_ogl_materials_live[12] = -2;
        EXPECT_EQ(core.m_stair3d.m_materials[12], -2);
    }
    EXPECT_EQ(app.m_ogl_colors_live, nullptr);  // gone with the view
    EXPECT_EQ(app.m_ogl_materials_live, nullptr);
    // Any material 0 other than -1111 counts as stored, so this second core takes the
    // application's values instead of the model's.
    app.m_ogl_material[0] = -2;  // counts as stored
    app.m_ogl_color[11] = 0x123456;
    OGL3DViewCore core(app);
    core.LinkPartSlots();
    EXPECT_EQ(core.m_stair3d.m_materials[0], -2);
    EXPECT_EQ(core.m_stair3d.m_colors[11], 0x123456u);
}

TEST_F(Core, RecentreTakesTheStairsCentreAndStatusTellsTheCamera)
{
    CKalvornDoc doc(&app);
    ASSERT_TRUE(doc.HasModel());
    BC3DPoint centre;
    doc.GetStairCenter3D(centre);
    core.m_ogl.m_pan_y = 50.0;
    core.m_ogl.m_zoom = 1.5;
    // Recentring moves the pivot to the stair's centre and clears the pan; the zoom is kept.
    core.Recentre();
    EXPECT_EQ(core.m_ogl.m_pivot_x, centre.x);
    EXPECT_EQ(core.m_ogl.m_pivot_z, centre.z);
    EXPECT_GT(centre.z, 0.0);
    EXPECT_EQ(core.m_ogl.m_pan_y, 0.0);
    EXPECT_EQ(core.m_ogl.m_zoom, 1.5);
    core.m_ogl.m_pivot_x = 1.3, core.m_ogl.m_pivot_y = -2.0, core.m_ogl.m_pivot_z = 1400.0;
    core.m_ogl.m_units_per_pixel = 20000.0 / 800;
    // The pivot is given to one decimal in mm, followed by the zoom and the units per pixel, here
    // 20000 / 800 = 25.
    EXPECT_EQ(core.StatusText(), u"Drehpunkt bei 1.3 / -2.0 / 1400.0 mm, Zoom 1.5 (25.0 mm je Pixel)");
}

// The stair fitted into the client: the pivot in the middle of what the screen shows of the
// stair, no pan, and the zoom at which the stair's ends lie a twentieth of the client inside
// its edge on the tighter side. The square viewport spans 20000 units over the client's longer
// side.
TEST_F(Core, FitShowsTheWholeStairInTheOrientationAsItIs)
{
    CKalvornDoc doc(&app);
    ASSERT_TRUE(doc.HasModel());
    const ICOGL3DBox box = core.StairBox();
    ASSERT_FALSE(box.Empty());
    const BC3DPoint middle = box.Centre();
    const double along = (box.max.x - box.min.x) / 2, across = (box.max.y - box.min.y) / 2;
    const double up = (box.max.z - box.min.z) / 2;
    ASSERT_GT(along, 3.0 * across) << "one straight flight, run along x";
    struct Case {
        int code;  // standard view, 0 the plan from above
        int w, h;
        double zoom;
    };
    // Plan at 800x600: 20000 units span the 800 pixel width, so the half-width is 10000 against
    // the stair's half-length along x. At 300x600 the 20000 units span the 600 pixel height, so
    // the width holds 10000 and the half-width is 5000. Front elevation at 800x600: the
    // half-height is 7500, which binds before x.
    for (const Case& c : std::vector<Case>{{0, 800, 600, 0.9 * 10000 / along},
                                           {0, 300, 600, 0.9 * 5000 / along},
                                           {1, 800, 600, 0.9 * 7500 / up}}) {
        // Zoom, pan and pivot are disturbed to show that the fit overwrites all three.
        core.SetStandardView(c.code);
        core.m_ogl.m_zoom = 1.0;
        core.m_ogl.m_pan_x = 120.0;
        core.m_ogl.m_pivot_x = -5000.0;
        ASSERT_TRUE(core.FitStair(c.w, c.h));
        EXPECT_NEAR(core.m_ogl.m_zoom, c.zoom, 1e-9) << c.code << " " << c.w << "x" << c.h;
        EXPECT_EQ(core.m_ogl.m_pan_x, 0.0);
        EXPECT_NEAR(core.m_ogl.m_pivot_x, middle.x, 1e-9);
        if (c.code == 0)
            EXPECT_NEAR(core.m_ogl.m_pivot_y, middle.y, 1e-9);
        else
            EXPECT_NEAR(core.m_ogl.m_pivot_z, middle.z, 1e-9);
    }
    // Fitting leaves the orientation as it was: the last case's front elevation is still set.
    EXPECT_NEAR(core.m_ogl.m_rotation.m[2][1], -1.0, 1e-12) << "the front elevation stays";
}

// The first frame of a stair fits it; later frames keep the user's zoom until the stair is
// replaced or its kind changes. Without a stair nothing is fitted, and the fit waits.
TEST_F(Core, AStairIsFittedAtItsFirstFrameOnly)
{
    EXPECT_FALSE(core.FitIfNew(800, 600)) << "no document";
    CKalvornDoc doc(&app);
    // A client only 20 pixels high counts as not laid out yet, so the fit waits for a later call.
    EXPECT_FALSE(core.FitIfNew(800, 20)) << "not laid out yet";
    ASSERT_TRUE(core.FitIfNew(800, 600));
    const double fitted = core.m_ogl.m_zoom;
    EXPECT_GT(fitted, 2.0) << "the default stair fills far more than a fifth of the tab";
    // After the first fit, the user's wheel zoom survives the next frame.
    core.Wheel(120);
    EXPECT_FALSE(core.FitIfNew(800, 600));
    EXPECT_NEAR(core.m_ogl.m_zoom, fitted * 0.95, 1e-12);
    // StairReplaced forces one new fit, which lands on the same zoom as the first.
    core.StairReplaced();
    EXPECT_TRUE(core.FitIfNew(800, 600));
    EXPECT_NEAR(core.m_ogl.m_zoom, fitted, 1e-12);
    // Changing the kind to a spiral stair refits without StairReplaced, to a different zoom. The
    // next frame does not fit again.
    doc.SetAppType(KC_KIND_SPIRAL_STAIR);
    EXPECT_TRUE(core.FitIfNew(800, 600));
    EXPECT_NE(core.m_ogl.m_zoom, fitted);
    EXPECT_FALSE(core.FitIfNew(800, 600));
}

}  // namespace
