// The input rules of the design view: hit codes, pixel to model, wheel, zoom and pan, mouse
// modes and keys, the left button's rules with the calls they make, drags, and the flight
// under a side view's x.

#include "tests/views/design/DesignFixture.h"

namespace {

using designtest::DesignView;
using Calls = std::vector<std::string>;

// Packs the kind into the low byte, the first index into the next byte and the second into the
// third; for example 0x30201 gives kind 1, first 2 and second 3. -1 splits into kind 255 with zero
// indexes, so the round trip is checked only for codes from zero up.
TEST(HitCode, SplitsIntoKindAndTwoIndexes)
{
    struct {
        int code, kind, first, second;
    } cases[] = {{-1, 255, 0, 0}, {0, 0, 0, 0}, {3, 3, 0, 0}, {0x30201, 1, 2, 3}, {4 + 5 * 256, 4, 5, 0},
                 {17 + 256 * 2 + 65536 * 9, 17, 2, 9}, {0xFFFFFF, 255, 255, 255}};
    for (const auto& c : cases) {
        const KCHitCode h = KCSplitHitCode(c.code);
        EXPECT_EQ(h.kind, c.kind) << c.code;
        EXPECT_EQ(h.first, c.first) << c.code;
        EXPECT_EQ(h.second, c.second) << c.code;
        if (c.code >= 0) {
            EXPECT_EQ(KCMakeHitCode(h.kind, h.first, h.second), c.code);
        }
    }
}

// Worked case: at zoom 1, ox 40 and pixel x 640, model x is (640 - (640 - 40)) / 0.2 = 200; at oy
// -20 and pixel y 400, model y is -(400 - 420) / 0.2 = 100. The round trip back to device x is
// allowed one pixel of slack.
TEST(PixelToModel, FollowsZoomAndOffsets)
{
    DesignView v;
    BCGDIDraw& s = v.m_view.m_gdi;
    s.m_device_w = 1280;
    s.m_device_h = 800;
    struct {
        float zoom, ox, oy;
        int x, y;
    } cases[] = {{0.1f, 0, 0, 0, 0}, {1.0f, 40, -20, 640, 400}, {37.5f, 100, 300, 13, 790}, {1.0f, 0, 0, 1279, 0}};
    for (const auto& c : cases) {
        s.m_zoom = c.zoom;
        s.m_centre_x = c.ox;
        s.m_centre_y = c.oy;
        // model x = (x / z - (W / 2z - ox)) / u, model y = -(y / z - (H / 2z - oy)) / u, u = 0.2
        const double z = c.zoom;
        EXPECT_NEAR(v.m_view.ModelX(c.x), (c.x / z - (1280 / (2 * z) - c.ox)) / 0.2, 1e-6);
        EXPECT_NEAR(v.m_view.ModelY(c.y), -(c.y / z - (800 / (2 * z) - c.oy)) / 0.2, 1e-6);
        // and back to the same pixel
        EXPECT_NEAR(s.ModelToDeviceX(v.m_view.ModelX(c.x)), c.x, 1);
    }
}

class Input : public testing::Test {
protected:
    // Shows item 258 and paints once, then drains the call record so that each test sees only the
    // calls its own input makes.
    void SetUp() override
    {
        v.Show(258);
        v.Paint();
        v.m_calls.Take();
    }
    EditViewCore& View() { return v.m_view; }
    DesignView v;
};

TEST_F(Input, WheelZoomsAboutTheCursor)
{
    struct {
        int delta;
        float before;
        double after;
    } cases[] = {{120, 1.0f, 0.9}, {-120, 1.0f, 1.1}, {0, 2.0f, 2.2}, {120, 0.105f, 0.1}};
    for (const auto& c : cases) {
        View().m_gdi.m_zoom = c.before;
        KCMouseEvent at{333, 555};
        // The move places the cursor, and the point read here is the one the wheel must keep
        // fixed.
        View().OnMouseMove(at);
        const double mx = View().ModelX(at.x), my = View().ModelY(at.y);
        View().OnMouseWheel(c.delta, at);
        EXPECT_NEAR(View().Zoom(), c.after, 1e-5) << c.delta;
        EXPECT_NEAR(View().ModelX(at.x), mx, 1e-6 * std::max(1.0, std::abs(mx)) + 1e-2);
        EXPECT_NEAR(View().ModelY(at.y), my, 1e-6 * std::max(1.0, std::abs(my)) + 1e-2);
    }
    // Ignored while the left button is down.
    View().m_gdi.m_zoom = 1.0f;
    View().OnLButtonDown({10, 10});
    View().OnMouseWheel(120, {10, 10});
    EXPECT_FLOAT_EQ(View().Zoom(), 1.0f);
}

// Zoom in scales by 1.1 without a cap, while zoom out stops at 0.1. Auto zoom only raises the
// document's view request.
TEST_F(Input, ZoomCommandsAndPan)
{
    View().m_gdi.m_zoom = 1000.0f;
    View().OnCommand(KC_ID_VIEW_ZOOM_IN);
    EXPECT_NEAR(View().Zoom(), 1100.0, 1e-2);  // no upper limit
    View().m_gdi.m_zoom = 0.105f;
    View().OnCommand(KC_ID_VIEW_ZOOM_OUT);
    EXPECT_NEAR(View().Zoom(), 0.1, 1e-6);
    View().OnCommand(KC_ID_VIEW_ZOOM_AUTO);
    EXPECT_EQ(v.Doc().m_view_request, 1);
    // Middle drag pans by the pixel motion over the zoom.
    View().m_gdi.m_zoom = 2.0f;
    View().m_gdi.m_centre_x = 10.0f;
    View().m_gdi.m_centre_y = 20.0f;
    // A drag of +40, -20 pixels at zoom 2 shifts centre x by -20 and centre y by +10, so y moves
    // against x because device y points down.
    View().OnMButtonDown({100, 100});
    View().OnMouseMove({140, 80});
    EXPECT_NEAR(View().m_gdi.m_centre_x, 10.0 - 40 / 2.0, 1e-5);
    EXPECT_NEAR(View().m_gdi.m_centre_y, 20.0 + 20 / 2.0, 1e-5);
    View().OnMButtonUp({140, 80});
    // A huge zoom paints without stopping later paints.
    View().m_gdi.m_zoom = 1e30f;
    v.Paint();
    View().m_gdi.m_zoom = 1.0f;
    v.Doc().m_view_request = 1;
    v.Paint();
    EXPECT_FALSE(v.Codes().empty());
}

// Each toggle pair must leave the mouse mode at 0, and the six commands together record exactly
// two ClearSelection calls.
TEST_F(Input, ModesToggleAndAreTicked)
{
    for (int id : {KC_ID_VIEW_ZOOM, KC_ID_VIEW_PAN, KC_ID_VIEW_MEAS}) {
        View().OnCommand(id);
        EXPECT_TRUE(View().IsCommandChecked(id)) << id;
        View().OnCommand(id);
        EXPECT_FALSE(View().IsCommandChecked(id)) << id;
        EXPECT_EQ(View().MouseMode(), 0) << id;
    }
    EXPECT_EQ(v.m_calls.Take(), (Calls{"ClearSelection", "ClearSelection"}));
    // Page Up between rubber-band line and zoom window, Page Down between the measuring kinds.
    View().OnKeyDown(KCKey::PageUp);
    EXPECT_EQ(View().MouseMode(), 3);
    View().OnKeyDown(KCKey::PageUp);
    EXPECT_EQ(View().MouseMode(), 4);
    View().OnKeyDown(KCKey::Home);
    EXPECT_EQ(View().MouseMode(), 0);
    View().OnCommand(KC_ID_VIEW_MEAS);
    EXPECT_EQ(View().MouseMode(), 1);
    View().OnKeyDown(KCKey::PageDown);
    EXPECT_EQ(View().m_meas_kind, 2);
    EXPECT_EQ(View().MouseMode(), 2);  // carried along
    View().OnKeyDown(KCKey::Home);
    // Outside measure mode, Page Down still changes the measuring kind (back to 1), but the mouse
    // mode stays 0.
    View().OnKeyDown(KCKey::PageDown);
    EXPECT_EQ(View().m_meas_kind, 1);
    EXPECT_EQ(View().MouseMode(), 0);
}

// The first right click in a mode only leaves the mode: no calls, and the tree command is kept.
// Only a right click with no mode active clears the selection, refreshes the tree, zeroes the tree
// command and asks for a refit.
TEST_F(Input, RightUpInAModeOnlyEndsItTheNextClearsAndRefits)
{
    View().OnCommand(KC_ID_VIEW_MEAS);
    v.m_calls.Take();
    v.Doc().m_tree_command = 0x80B;
    View().OnRButtonDown({5, 5});
    View().OnRButtonUp({5, 5});
    EXPECT_EQ(View().MouseMode(), 0);
    EXPECT_TRUE(v.m_calls.Take().empty());
    EXPECT_EQ(v.Doc().m_tree_command, 0x80B);
    View().OnRButtonDown({5, 5});
    View().OnRButtonUp({5, 5});
    EXPECT_EQ(v.m_calls.Take(), (Calls{"ClearSelection", "RefreshTree"}));
    EXPECT_EQ(v.Doc().m_tree_command, 0);
    EXPECT_EQ(v.Doc().m_view_request, 1);
}

// With pad support on, a Shift move pans by the pixel delta over the zoom (10 pixels right gives
// centre -10). A Ctrl move right scales the zoom by 0.9 and one left by 1.1, so 0.9 * 1.1 = 0.99.
// With it off, neither moves anything.
TEST_F(Input, MousePadSupport)
{
    for (int pad : {0, 1}) {
        v.m_settings.mpad_supp = pad;
        View().m_gdi.m_zoom = 1.0f;
        View().m_gdi.m_centre_x = 0.0f;
        View().OnMouseMove({100, 100});
        View().OnMouseMove({110, 100, true, false});  // Shift drag right
        EXPECT_NEAR(View().m_gdi.m_centre_x, pad ? -10.0 : 0.0, 1e-5) << pad;
        View().OnMouseMove({120, 100, false, true});  // Ctrl drag right
        EXPECT_NEAR(View().Zoom(), pad ? 0.9 : 1.0, 1e-5) << pad;
        View().OnMouseMove({110, 100, false, true});  // Ctrl drag left
        EXPECT_NEAR(View().Zoom(), pad ? 0.99 : 1.0, 1e-5) << pad;
    }
}

// Modifier flags are set by key downs, all cleared by losing focus, set again from a mouse event's
// flags, and cleared one by one by key ups.
TEST_F(Input, ShiftAndCtrlComeFromKeysAndEveryMouseEventAndGoWithTheFocus)
{
    View().OnKeyDown(KCKey::Shift);
    View().OnKeyDown(KCKey::Control);
    EXPECT_EQ(View().m_shift + View().m_ctrl, 2);
    View().OnKillFocus();
    EXPECT_EQ(View().m_shift + View().m_ctrl, 0);
    View().OnMouseMove({1, 1, true, true});
    EXPECT_EQ(View().m_shift + View().m_ctrl, 2);
    View().OnKeyUp(KCKey::Shift);
    EXPECT_EQ(View().m_shift, 0);
}

// One row of the click table: the stair kind, the view item shown, the selection word stored as
// the document's tree command, and the calls expected on press and release.
struct ClickCase {
    const char* name;
    int kind;
    int item;
    int selection;
    int code;  // region under the click (-1 none)
    bool shift;
    Calls down;  // calls of the button down
    Calls up;    // calls of the button up
};

class Clicks : public testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, GoByHitCodeToTheRecordedCalls)
{
    const ClickCase& c = GetParam();
    cmdtest::StairSetup setup;
    setup.kind = c.kind;
    DesignView v(setup);
    // The item and selection are written into the document directly rather than through Show, so
    // no paint runs before the click.
    v.Doc().m_stair_ref.m_view_item = c.item;
    v.Doc().m_tree_command = c.selection;
    BCGDIDraw& s = v.m_view.m_gdi;
    s.m_device_w = 1280;
    s.m_device_h = 800;
    s.m_zoom = 1.0f;
    // Four flights of 1000 side by side in the side views' model x.
    const double bounds[6] = {0, 1000, 1200, 2200, 2400, 3400};
    // Both banister drawers get the same bounds, so whichever one the stair kind uses can map the
    // click's x to a flight.
    for (ICGDIBanister* b : {&v.m_view.m_banister, static_cast<ICGDIBanister*>(&v.m_view.m_rect_banister)})
        b->SetFlightBounds(bounds, 6);
    if (c.code >= 0)
        v.AddRegion(c.code, 500, 100);
    const KCMouseEvent at = v.At(500, 100, c.shift);
    v.m_view.OnLButtonDown(at);
    EXPECT_EQ(v.m_calls.Take(), c.down);
    v.m_view.OnLButtonUp(at);
    EXPECT_EQ(v.m_calls.Take(), c.up);
}

// Codes decode as in HitCode: post_inner's 17 + 256 + 65536 * 4 is 262417, that is kind 17, first
// 1, second 4. Release passes the whole code with the click point 500, 100, as beam_on_overview
// passes 4 + 3 * 256 = 772 to EditByHitCode.
const ClickCase kClicks[] = {
    {"beam_on_overview", 1000, 256, 0, 4 + 3 * 256, false, {"SelectBeam 1000 3"}, {"EditByHitCode 772"}},
    {"post_inner", 1000, 512, 0x803, 17 + 256 + 65536 * 4, false, {"ClearSelection", "SelectPost 1000 1 4 1"},
     {"EditBanisterItem 262417 0 500 100"}},
    {"point_outer", 1000, 513, 0x2807, 34 + 2 * 256 + 65536, false, {"ClearSelection", "SelectControlPoint 2 1 0"},
     {"EditBanisterItem 66082 0 500 100"}},
    {"stringer_upper_inner", 1000, 1024, 0x807, 17 + 65536 * 5, false,
     {"ClearSelection", "SelectStringerPoint 0 5 1"}, {"EditBanisterItem 327697 0 500 100"}},
    {"stringer_lower_outer", 1000, 1025, 0x2807, 34 + 65536 * 2, false,
     {"ClearSelection", "SelectStringerPoint 1 2 0"}, {"EditBanisterItem 131106 0 500 100"}},
    {"measure_no_sub", 1000, 257, 0, 2 + 256, false, {}, {"EditByHitCode 258"}},
    {"measure_edit_sub", 1000, 258, 0x80B, 2 + 11 * 256, false, {}, {"EditByHitCode 2818"}},
    {"option_button", 1000, 512, 0x801, 3, false, {}, {}},
    {"measured_line", 1000, 258, 0, 10, false, {}, {"Ask Maß löschen ?"}},
    {"cube", 1000, 512, 0x801, 24, false, {}, {"Ask Würfel ausblenden ?"}},
    {"railing_nothing_sets_post", 1000, 512, 0x801, -1, false, {}, {"EditBanisterItem -1 0 500 100"}},
    {"shift_does_nothing", 1000, 257, 0, 2 + 256, true, {}, {}},
    {"nothing_no_sub", 1000, 257, 0, -1, false, {}, {}},
    {"rect_measure", 2000, 257, 0, 2 + 256, false, {}, {"EditRectStairItem 258"}},
    {"rect_sub_0x80C_is_not_edit", 2000, 258, 0x80C, 2 + 256, false, {}, {}},
    {"rect_post", 2000, 513, 0x2803, 33 + 65536, false, {"ClearSelection", "SelectPost 2000 0 1 0"},
     {"EditRectBanisterItem 65569 0 500 100"}},
    {"spiral_sub", 3000, 256, 0x80B, 1 + 256, false, {}, {"EditSpiralStairItem 257"}},
    {"spiral_post", 3000, 512, 0x801, 17 + 65536 * 3, false, {"ClearSelection", "SelectSpiralPost 3 1"},
     {"EditSpiralBanisterItem 196625 0 500"}},
};
INSTANTIATE_TEST_SUITE_P(Table, Clicks, testing::ValuesIn(kClicks), cmdtest::CaseName<ClickCase>);

// The calls object answers every question with m_yes. A yes clears the measured flag and drops
// KC_SHOW_CUBES from the sub item; a no leaves both as they were.
TEST(ClickRules, QuestionsAnsweredNoChangeNothingYesActs)
{
    for (bool yes : {false, true}) {
        DesignView v;
        v.m_calls.m_yes = yes;
        v.Show(512, 0x801, KC_SHOW_CUBES | KC_SHOW_RAILING);
        v.m_view.m_gdi.m_measured_flag = 1;
        v.AddRegion(10, 0, 0);
        v.AddRegion(40, 1000, 0);
        v.m_view.OnLButtonUp(v.At(0, 0));
        EXPECT_EQ(v.m_view.m_gdi.m_measured_flag, yes ? 0 : 1);
        v.m_view.OnLButtonUp(v.At(1000, 0));
        EXPECT_EQ(v.Doc().m_stair_ref.m_view_sub_item, yes ? KC_SHOW_RAILING : KC_SHOW_RAILING | KC_SHOW_CUBES);
    }
    // The option of the side view cycles 0..4.
    DesignView v;
    v.Show(512, 0x801);
    v.AddRegion(3, 0, 0);
    // The option starts at 0, and five clicks step it 1, 2, 3, 4 and back to 0.
    for (int i = 1; i <= 5; ++i) {
        v.m_view.OnLButtonUp(v.At(0, 0));
        EXPECT_EQ(v.m_view.m_banister.m_option, i % 5);
    }
}

// Bounds come in start and end pairs. A point in a gap belongs to the flight whose side of the
// gap's middle it lies on, and its station is measured from that flight's start. For example, the
// gap 1000 to 1200 splits at 1100, so x 1101 is flight 1 at station 1101 - 1200 = -99.
TEST(FlightAndStation, GapMiddlesDecideAndMissingBoundsGiveNoFlight)
{
    ICGDIBanister b;
    const double six[6] = {0, 1000, 1200, 2200, 2400, 3400};
    struct {
        int count;
        double x;
        int flight;
        double station;
    } cases[] = {{2, -50, 0, -50},   {2, 5000, 0, 5000}, {4, 1099, 0, 1099}, {4, 1101, 1, -99},
                 {4, 9000, 1, 7800}, {6, 2299, 1, 1099}, {6, 2301, 2, -99},  {6, 3000, 2, 600}};
    for (const auto& c : cases) {
        b.SetFlightBounds(six, c.count);
        double st = -12345;
        EXPECT_EQ(b.GetFlightAndStation(c.x, st), c.flight) << c.count << " " << c.x;
        EXPECT_NEAR(st, c.station, 1e-9) << c.count << " " << c.x;
    }
    // Counts of 0, 1 or 8 give no flight and leave the station as it was.
    for (int count : {0, 1, 8}) {
        b.SetFlightBounds(six, count);
        double st = -12345;
        EXPECT_EQ(b.GetFlightAndStation(500, st), -1) << count;
        EXPECT_EQ(st, -12345) << count;
    }
}

// The press at x 1000 is cleared from the record, so only the move's calls are compared. With the
// gap between 1000 and 1200 splitting at 1100, x 1300 lies in flight 1 at station 100. Stringer
// points take the raw x 1300 and copy the string lines to that side afterwards.
TEST(Drags, MovePostsPointsAndStringerPointsAlongTheFlightUnderTheCursor)
{
    struct {
        int item, selection;
        bool bounds;
        Calls calls;
    } cases[] = {
        {512, 0x803, true, {"MovePostTo 1000 1 1 100"}},
        {513, 0x2807, true, {"MoveControlPointTo 0 1 100"}},
        {513, 0x803, true, {}},  // the item must match the side of the selection word
        {512, 0x803, false, {}}, // no flights recorded: no move with an unknown flight
        {1024, 0x807, true, {"MoveStringerPointTo 0 1300", "CopyStringLinesToBanister 0"}},
        {1025, 0x2807, true, {"MoveStringerPointTo 1 1300", "CopyStringLinesToBanister 1"}},
        {256, 0x803, true, {}},
    };
    for (const auto& c : cases) {
        DesignView v;
        v.Show(c.item, c.selection);
        v.m_view.m_gdi.m_device_w = 1280;
        v.m_view.m_gdi.m_device_h = 800;
        v.m_view.m_gdi.m_zoom = 1.0f;
        const double bounds[4] = {0, 1000, 1200, 2200};
        if (c.bounds)
            v.m_view.m_banister.SetFlightBounds(bounds, 4);
        v.m_view.OnLButtonDown(v.At(1000, 0));
        v.m_calls.Take();
        v.m_view.OnMouseMove(v.At(1300, 0));
        EXPECT_EQ(v.m_calls.Take(), c.calls) << c.item << " " << c.selection;
    }
}

// Only kind 1000 reacts to these keys: the same post move does nothing on kind 2000, and the same
// Delete does nothing on kind 3000.
TEST(Keys, ActOnStairsWithWindingStepsOnly)
{
    struct {
        int kind, item, selection;
        KCKey key;
        bool ctrl;
        Calls calls;
    } cases[] = {
        {1000, 512, 0x803, KCKey::Left, false, {"MovePostBy 1 -1"}},
        {1000, 513, 0x2807, KCKey::Right, false, {"MoveControlPointBy 0 1"}},
        {1000, 1025, 0x2807, KCKey::Right, false, {"MoveStringerPointBy 1 1", "CopyStringLinesToBanister 1"}},
        {1000, 258, 0, KCKey::Delete, true, {"DeleteAllSteps"}},
        {1000, 258, 0, KCKey::Delete, false, {"DeleteLastStep"}},
        {1000, 257, 0, KCKey::Delete, false, {}},
        {1000, 512, 0x802, KCKey::Delete, false, {"DeletePostOrControlPoint"}},
        {2000, 512, 0x803, KCKey::Left, false, {}},
        {3000, 258, 0, KCKey::Delete, false, {}},
    };
    for (const auto& c : cases) {
        cmdtest::StairSetup setup;
        setup.kind = c.kind;
        DesignView v(setup);
        v.Show(c.item, c.selection);
        if (c.ctrl)
            v.m_view.OnKeyDown(KCKey::Control);
        v.m_view.OnKeyDown(c.key);
        EXPECT_EQ(v.m_calls.Take(), c.calls) << c.kind << " " << c.item;
    }
    // Up and down turn the start direction by one degree.
    DesignView v;
    v.Stair().m_a0 = std::numbers::pi / 2;
    v.m_view.OnKeyDown(KCKey::Up);
    v.m_view.OnKeyDown(KCKey::Down);
    EXPECT_EQ(v.m_calls.Take(), (Calls{"SetStartDirection 91.0", "SetStartDirection 89.0"}));
    // A mirrored stair moves against its direction.
    v.Stair().m_info.m_direction = -1;
    v.Show(512, 0x803);
    v.m_view.OnKeyDown(KCKey::Left);
    EXPECT_EQ(v.m_calls.Take(), (Calls{"MovePostBy 1 1"}));
}

}  // namespace
