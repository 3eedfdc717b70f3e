// The rules of the railing side dialogs: railing type, notches, rails and bars, foot bracket,
// spacing, handrail and handrail endings; their pictures on the recording control.
#include "dialogs/railing/rules/BanConstrRules.h"
#include "dialogs/railing/rules/BanEndsRules.h"
#include "dialogs/railing/rules/BanSpacingRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dialogs/stair/pictures/BanisterPictures.h"
#include "foundation/core/KCText.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "tests/dialogs/stair/pictures/ListReader.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::RecordingControl;

// Tests the rules of the railing side dialogs. Each update function takes a dialog record, may
// correct fields in it, and returns a DlgStateView, whose Shown, Enabled, Checked, TextOf and
// places are checked by control id. Click functions change the record and return the control to
// focus, or 0. Drawing functions write through a CPlotbadge into a RecordingControl, whose display
// words are searched for runs with Contains and whose calls are checked for KC_S_OK. Picture lists
// are read back into paths with pictest::Read. Section builds a ProfileRecord from a kind and its
// dimensions.
ProfileRecord Section(int kind, double b, double h, double t = 0.0)
{
    ProfileRecord p;
    p.m_kind = kind;
    p.m_b = b;
    p.m_h = h;
    p.m_t = t;
    return p;
}

bool Contains(std::span<const std::int16_t> words, std::initializer_list<std::int16_t> run)
{
    // std::search matches the run only as consecutive words in this order. An empty run is found
    // in any non-empty span.
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

// ---------------------------------------------------------------------------------------------
// Railing type

TEST(BanConstrRules, UpdateControlsAfterClicks)
{
    struct Case {
        const char* name;
        int nbooms, fill, click_booms;  // -1: no click
        int fill_after;
        int continuity_shown;
        const char16_t* continuity_text;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {"two booms, along bars, then one boom", 2, 2 | 0x80, 1, 1, 1, u"durchgehende Gurte",
         {1066, 1480}, {1070, 1067}},
        {"two booms, vertical bars, then none", 2, 4 | 0x80, 0, 1 | 0x80, 0, u"durchgehende Gurte", {}, {1066, 1068}},
        {"one boom, vertical bars", 1, 4, -1, 4, 1, u"durchgehende Gurte", {1071, 1068, 1069, 1482, 1483, 1550, 1551, 1066},
         {1067, 1070}},
        {"two booms, along bars", 2, 2, -1, 2, 1, u"durchgehende Stäbe", {1070, 1552, 1066}, {1067, 1068, 1550}},
        {"continuous booms hide the joints at the posts", 2, 4 | 0x80, -1, 4 | 0x80, 1, u"durchgehende Gurte",
         {1068}, {1066, 1067, 1480, 1481}},
        {"area fill without boom", 0, 0x101, -1, 0x101, 0, u"durchgehende Gurte", {1065}, {1072, 1073}},
    };
    for (const Case& c : cases) {
        DlgBanConstrRecord r;
        r.m_nbooms = c.nbooms;
        r.m_fill = c.fill;
        r.m_profile_upper_boom.m_b = 40.0;  // booms differ
        // The update runs once before the click and once after it, and only the view of the second
        // run is checked.
        BanConstrUpdate(r);
        if (c.click_booms >= 0)
            BanConstrChooseBooms(r, c.click_booms);
        const DlgStateView v = BanConstrUpdate(r);
        // A click on the boom count can rewrite fill: 2|0x80 with one boom chosen becomes 1, and
        // 4|0x80 with none becomes 1|0x80.
        EXPECT_EQ(r.m_fill, c.fill_after) << c.name;
        EXPECT_EQ(v.Shown(BAN_CONSTR_CONTINUOUS), c.continuity_shown != 0) << c.name;
        EXPECT_EQ(v.TextOf(BAN_CONSTR_CONTINUOUS), c.continuity_text) << c.name;
        // The box counts as checked only if it is shown and fill_after has 0x80. In the second row
        // fill_after is 0x81, but the box is hidden, so 0 is expected.
        EXPECT_EQ(v.Checked(BAN_CONSTR_CONTINUOUS), (c.fill_after & 0x80) && c.continuity_shown ? 1 : 0) << c.name;
        for (int id : c.shown)
            EXPECT_TRUE(v.Shown(id)) << c.name << " " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(v.Shown(id)) << c.name << " " << id;
    }
}

TEST(BanConstrRules, UpperBoomJointFollowsTheLowerWhileTheBoomsAreAlike)
{
    DlgBanConstrRecord r;
    r.m_nbooms = 2;
    r.m_fill = 4;
    r.m_dboompost0 = 12.0;
    r.m_dboompost1 = 30.0;
    DlgStateView v = BanConstrUpdate(r);
    EXPECT_FALSE(v.Shown(BAN_CONSTR_BOOM1_POST));
    // While the booms are alike, the upper joint field is hidden and the lower joint value of 12
    // overwrites the upper one of 30.
    EXPECT_EQ(r.m_dboompost1, 12.0);
    r.m_profile_upper_boom = Section(3, 40.0, 5.0);
    // A 40 by 5 flat as the upper boom makes the booms differ. The field and its notch field come
    // back, showing the copied 12.0 mm.
    v = BanConstrUpdate(r);
    EXPECT_TRUE(v.Shown(BAN_CONSTR_BOOM1_POST));
    EXPECT_TRUE(v.Shown(BAN_CONSTR_NOTCH_BOOM1_POST));
    EXPECT_EQ(v.TextOf(BAN_CONSTR_BOOM1_POST), u"12.0 mm");
    // one boom: vertical bars' joint field moves beside the boom
    r.m_nbooms = 1;
    v = BanConstrUpdate(r);
    // With one boom the bar joint field is placed at {390, 30, 60, 18}, and the along-bars choice
    // is disabled.
    EXPECT_EQ(v.places.at(BAN_CONSTR_BAR_BOOM0), (std::array<int, 4>{390, 30, 60, 18}));
    EXPECT_FALSE(v.Enabled(BAN_CONSTR_FILL_ALONG));
}

TEST(BanConstrRules, CountFieldAndPostCheck)
{
    const struct {
        const char16_t* text;
        int stored;
    } counts[] = {{u"1", 0}, {u"60", 50}, {u"abc", 0}, {u"7 Stäbe", 5}, {u"99999999999999999999", 50}, {u"-4", 0}};
    for (const auto& c : counts) {
        // The count stored is the typed number minus 2, kept within 0 to 50. "60" gives 50, "1"
        // and "-4" give 0, "7 Stäbe" gives 5 from its leading number, and text with no number
        // gives 0.
        EXPECT_EQ(BanConstrCountOf(c.text), c.stored);
        // The text adds the 2 back, so "60" shows as "52".
        EXPECT_EQ(BanConstrCountText(BanConstrCountOf(c.text)), KCFormatString(u"%d", c.stored + 2));
    }

    const std::u16string round_only = u"Wenn Eckpfosten verwendet werden, sind hier für Pfosten nur runde Profile erlaubt.";
    const std::u16string round_or_square =
        u"Wenn Eckpfosten verwendet werden, sind für Pfosten nur runde oder quadratische Profile erlaubt.";
    // With corner posts and round_only, only kind 5 or a width of 0 passes. Without round_only, a
    // square section (b equal to h) also passes. With no corner posts, or with a spiral, any
    // section passes. A passing section gives an empty message.
    const struct {
        int corner, round_only, spiral;
        ProfileRecord section;
        std::u16string message;
    } checks[] = {
        {1, 1, 0, Section(1, 40.0, 40.0), round_only},   {1, 1, 0, Section(5, 42.4, 42.4), u""},
        {1, 1, 0, Section(1, 0.0, 40.0), u""},           {1, 0, 0, Section(1, 40.0, 60.0), round_or_square},
        {1, 0, 0, Section(1, 40.0, 40.0), u""},          {0, 0, 0, Section(3, 40.0, 5.0), u""},
        {1, 1, 1, Section(1, 40.0, 60.0), u""},
    };
    for (const auto& c : checks) {
        DlgBanConstrRecord r;
        r.m_corner_posts = c.corner;
        r.m_round_posts_only = c.round_only;
        r.m_spiral = c.spiral;
        EXPECT_EQ(BanConstrPostCheck(r, c.section), c.message);
    }
}

// ---------------------------------------------------------------------------------------------
// Notches

TEST(BanNotchesRules, FlushValueLabelsAndScale)
{
    double value = 3.0;
    ASSERT_TRUE(BanNotchesFlushValue(Section(5, 42.4, 42.4, 3.2), Section(3, 30.0, 5.0), value));
    // The tube radius is 42.4 / 2 = 21.2 and half the flat is 15, so the depth is 21.2 -
    // sqrt(21.2² - 15²), about 6.219.
    EXPECT_NEAR(value, 21.2 - std::sqrt(21.2 * 21.2 - 15.0 * 15.0), 1e-12);
    EXPECT_NEAR(value, 6.219, 0.001);
    value = 3.0;
    // A flat wider than the tube (50 against 42.4) returns false and leaves the value untouched.
    EXPECT_FALSE(BanNotchesFlushValue(Section(5, 42.4, 42.4), Section(3, 50.0, 5.0), value));
    EXPECT_EQ(value, 3.0) << "a wider notched profile keeps the value";

    EXPECT_EQ(BanNotchesConnectingLabel(6), u"Pfosten:");
    EXPECT_EQ(BanNotchesNotchedLabel(6), u"Untergurt:");
    // Only mode 6 gets the post and lower boom labels. Every other mode, negative or large, falls
    // back to the general labels.
    for (int mode : {0, 9, -1, 1000}) {
        EXPECT_EQ(BanNotchesConnectingLabel(mode), u"Anschlußprofil:");
        EXPECT_EQ(BanNotchesNotchedLabel(mode), u"Auszuklinkendes Profil:");
    }

    const struct {
        ProfileRecord connecting, notched;
        int scale;
    } scales[] = {
        {Section(5, 42.4, 42.4), Section(3, 30.0, 5.0), 2},   {Section(1, 100.0, 100.0), Section(3, 100.0, 5.0), 2},
        {Section(1, 101.0, 60.0), Section(3, 30.0, 5.0), 1},  {Section(1, 200.0, 60.0), Section(3, 30.0, 5.0), 1},
        {Section(10, 0.0, 0.0), Section(0, 0.0, 0.0), 2},     {Section(3, 250.0, 10.0), Section(3, 30.0, 5.0), 1},
    };
    // The scale is 2 while the connecting width is at most 100 (100 gives 2, 101 gives 1). Kind 10
    // with zero dimensions also gives 2, and a 250 wide flat gives 1.
    for (const auto& c : scales) {
        DlgBanNotchesRecord r;
        r.m_connecting_profile = c.connecting;
        r.m_notched_profile = c.notched;
        EXPECT_EQ(BanNotchesScale(r), c.scale) << c.connecting.m_b;
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        DrawNotchDetail(&ctrl, r);  // sheets, empty records and wide flats draw without failing
        EXPECT_FALSE(rec.display.empty());
    }
}

TEST(BanNotchesRules, DrawingOrderFollowsTheChord)
{
    DlgBanNotchesRecord r;
    r.m_connecting_profile = Section(5, 42.4, 42.4, 3.2);
    r.m_notched_profile = Section(3, 30.0, 5.0, 5.0);
    for (const auto& [value, chord] : {std::pair{0.0, 0}, std::pair{6.2, 14}}) {
        r.m_value = value;
        // A value of 0 gives chord 0, and 6.2, close to the flush depth, gives chord 14.
        EXPECT_EQ(BanNotchesChord(r), chord) << value;
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        DrawNotchDetail(&ctrl, r);
        const auto& d = rec.display;
        // The display starts with the word 16 and then the scale.
        EXPECT_EQ(d[0], 16);
        EXPECT_EQ(d[1], 2) << "sections up to 100 mm at scale 2";
        // The offsets of the first words 720 and 721 give the order in which the two shapes are
        // drawn.
        const auto circle = std::find(d.begin(), d.end(), 720) - d.begin();
        const auto rect = std::find(d.begin(), d.end(), 721) - d.begin();
        EXPECT_EQ(circle < rect, chord == 0) << "the tube first only where the end lies on its face";
        EXPECT_TRUE(Contains(d, {576, 22, 0, 0}));
        EXPECT_TRUE(std::any_of(rec.calls.begin(), rec.calls.end(), [](const auto& c) { return c.id == 5 && c.Int(0) == 22; }));
    }
}

// ---------------------------------------------------------------------------------------------
// Rails and bars

TEST(BanBoomsRules, UpdateEnds)
{
    struct Case {
        const char* name;
        double start, exit;
        int allowed, fill, mode, spiral;
        double start_after, exit_after;
        std::vector<int> shown, hidden, checked, disabled;
        std::vector<std::pair<int, std::u16string>> texts;
    };
    const Case cases[] = {
        {"radius allowed", 80.0, -1.0, BAN_ALLOW_START_RADIUS, 4, 0, 0, 80.0, -1.0, {1065, 1542, 1068}, {1067},
         {1126}, {}, {{1065, u"80.0 mm"}}},
        {"radius not allowed", 80.0, -1.0, 0, 4, 0, 0, -1.0, -1.0, {1067}, {1065, 1542}, {1124, 1126}, {}, {}},
        {"mitre allowed at the exit", -2.0, 0.0, BAN_ALLOW_EXIT_MITRE, 4, 0, 0, -2.0, 0.0, {1067}, {1066, 1068},
         {1221}, {}, {}},
        {"both in the post", -3.0, -3.0, 0x24, 0x84, 0, 0, -3.0, -3.0, {1067, 1068}, {}, {1412, 1431}, {1068},
         {{1067, u"7.0 mm"}}},
        {"in the post, not continuous", -3.0, -1.0, 0x24, 4, 0, 0, -3.0, -1.0, {1067}, {}, {1412, 1126}, {1067}, {}},
        {"no fill: no bar field", -1.0, -1.0, 0, 1, 0, 0, -1.0, -1.0, {}, {1069, 1544}, {1124, 1126}, {}, {}},
        {"foot bracket mode: no bar field", -1.0, -1.0, 0, 4, 1, 0, -1.0, -1.0, {}, {1069, 1544}, {1124, 1126}, {}, {}},
        {"spiral offsets in degrees", -1.0, -7.0, 0, 4, 0, 1, -1.0, -7.0, {1067}, {1068, 1542, 1543}, {1124}, {},
         {{1067, u"12.50°"}}},
    };
    for (const Case& c : cases) {
        DlgBanBoomsRecord r;
        r.m_start_kind = c.start;
        r.m_exit_kind = c.exit;
        r.m_allowed_ends = c.allowed;
        r.m_fill_flags = c.fill;
        r.m_ends_mode = c.mode;
        r.m_spiral = c.spiral;
        // These values show up as texts: the post distance as "7.0 mm" in the in-the-post rows,
        // and the start offset as "12.50°" in the spiral row.
        r.m_post_distance = 7.0;
        r.m_start_offset = 12.5;
        const DlgStateView v = BanBoomsUpdateEnds(r);
        EXPECT_EQ(r.m_start_kind, c.start_after) << c.name;
        EXPECT_EQ(r.m_exit_kind, c.exit_after) << c.name;
        for (int id : c.shown)
            EXPECT_TRUE(v.Shown(id)) << c.name << " " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(v.Shown(id)) << c.name << " " << id;
        // Each of the six radio ids must be checked exactly when the row lists it, so unlisted ids
        // are expected unchecked.
        for (int id : {1124, 1221, 1412, 1126, 1127, 1431})
            EXPECT_EQ(v.Checked(id), std::count(c.checked.begin(), c.checked.end(), id) ? 1 : 0) << c.name << id;
        for (int id : c.disabled)
            EXPECT_FALSE(v.Enabled(id)) << c.name << " " << id;
        for (const auto& [id, text] : c.texts)
            EXPECT_EQ(v.TextOf(id), text) << c.name;
    }
}

TEST(BanBoomsRules, OpeningAndClicks)
{
    DlgBanBoomsRecord r;
    r.m_fill_flags = 2;
    r.m_middle_bars = 3;
    r.m_start_kind = r.m_exit_kind = -1.0;
    r.m_corner_post_ends = 1;
    r.m_picked_end = 1;
    DlgStateView v = BanBoomsOpen(r);
    // The bar field shows the middle bars plus 2: 3 gives "5".
    EXPECT_EQ(v.TextOf(BAN_ENDS_BAR_FIELD), u"5");
    EXPECT_EQ(v.TextOf(BAN_ENDS_BAR_LABEL), u"Anzahl Stäbe:");
    EXPECT_FALSE(v.Enabled(BAN_ENDS_EXIT_POST)) << "the last post is not offered";
    // With the start at a corner post and end 1 picked, the first focus goes to the exit value.
    EXPECT_EQ(BanBoomsFirstFocus(r), BAN_ENDS_EXIT_VALUE);

    // a corner post at the start: its pictograms are ignored, its radio buttons are not
    EXPECT_EQ(BanBoomsChooseEnd(r, 0, -2, true), 0);
    EXPECT_EQ(r.m_start_kind, -1.0);
    EXPECT_EQ(BanBoomsChooseEnd(r, 0, -2, false), BAN_ENDS_START_VALUE);
    EXPECT_EQ(r.m_start_kind, -2.0);
    // the last post not offered: its pictogram only moves the focus
    EXPECT_EQ(BanBoomsChooseEnd(r, 1, -3, true), BAN_ENDS_EXIT_VALUE);
    EXPECT_EQ(r.m_exit_kind, -1.0);
    r.m_allowed_ends = BAN_ALLOW_EXIT_POST;
    BanBoomsChooseEnd(r, 1, -3, true);
    EXPECT_EQ(r.m_exit_kind, -3.0);
    EXPECT_EQ(&BanBoomsValueMember(r, 1), &r.m_post_distance);
    // The exit's bend bit is 8. In foot bracket mode the start's is 0x10.
    EXPECT_EQ(BanBoomsBendBit(r, 1), 8);
    r.m_ends_mode = BAN_ENDS_FOOT_BRACKET;
    EXPECT_EQ(BanBoomsBendBit(r, 0), 0x10);
    r.m_spiral = 1;
    // With a spiral, choosing -1 at the start focuses the bar field, and choosing -2 at the exit
    // returns 0.
    EXPECT_EQ(BanBoomsChooseEnd(r, 0, -1, false), BAN_ENDS_BAR_FIELD);
    EXPECT_EQ(BanBoomsChooseEnd(r, 1, -2, false), 0);

    // the pictogram of the last post: a click region only while offered
    for (bool clickable : {true, false}) {
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        DrawEndOptionSymbol(&ctrl, -3.0, 1, clickable);
        // A call with id 10 appears only for a clickable symbol, and every call must return
        // KC_S_OK.
        const bool region = std::any_of(rec.calls.begin(), rec.calls.end(), [](const auto& c) { return c.id == 10; });
        EXPECT_EQ(region, clickable);
        for (const auto& c : rec.calls)
            EXPECT_EQ(c.check, KC_S_OK) << c.id;
    }
}

// ---------------------------------------------------------------------------------------------
// Foot bracket

TEST(BanFBRules, UseStates)
{
    DlgBanFBRecord r;
    r.m_fb_use = 0;
    DlgStateView v = BanFBUpdate(r);
    EXPECT_TRUE(v.Enabled(BAN_FB_USE));
    // With m_fb_use 0, only the use checkbox stays enabled.
    for (int id : {1065, 1066, 1067, 1257, 1255, 1254, 3})
        EXPECT_FALSE(v.Enabled(id)) << id;
    r.m_fb_use = 2;
    // Use 2 checks both the use and the continuous boxes and hides the post distance and notch
    // fields.
    v = BanFBUpdate(r);
    EXPECT_FALSE(v.Shown(BAN_FB_POST_DIST));
    EXPECT_FALSE(v.Shown(BAN_FB_NOTCH));
    EXPECT_EQ(v.Checked(BAN_FB_USE), 1);
    EXPECT_EQ(v.Checked(BAN_FB_CONTINUOUS), 1);
    BanFBSetUse(r, false);
    EXPECT_EQ(BanFBUpdate(r).Checked(BAN_FB_CONTINUOUS), 0);
    BanFBSetUse(r, true);
    // Setting use on stores 1, not 2, so continuous reads unchecked and the post distance field
    // returns.
    EXPECT_EQ(r.m_fb_use, 1);
    EXPECT_TRUE(BanFBUpdate(r).Shown(BAN_FB_POST_DIST));
    r.m_post_distance = 25.0;
    EXPECT_EQ(BanFBUpdate(r).TextOf(BAN_FB_POST_DIST), u"25.0 mm");

    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    DrawFBTypePicture(&ctrl, 2);
    const PbdCommandList expected = BanisterTypeList(1, 5, 1, 0x81, 0, 24, 10, 5, 0);
    // The type picture for 2 must equal, word for word, the banister type list built with these
    // arguments.
    EXPECT_EQ(rec.display, std::vector<std::int16_t>(expected.words().begin(), expected.words().end()));
}

TEST(BanFBRules, DistancePicture)
{
    using pictest::Pts;
    const pictest::ReadList nosings = pictest::Read(FBStairObject(0).words());
    const pictest::ReadList ends = pictest::Read(FBStairObject(BAN_FB_OVER_STEP_END).words());
    ASSERT_EQ(ends.paths.size(), 2u);
    // Over the step end, the second path of the stair ends at 150,300 and 290,210, where the
    // nosing version gives 90,300 and 270,180.
    EXPECT_EQ(ends.paths[1].points, Pts({30, 300, 150, 300, 290, 210}));
    EXPECT_EQ(ends.paths[1].pen, 17);
    EXPECT_EQ(nosings.paths[1].points, Pts({30, 300, 90, 300, 270, 180}));

    const auto lines = [](int mask) { return pictest::Read(FBDistanceList(mask, 1).words()).paths; };
    auto has = [](const std::vector<pictest::DrawnPath>& paths, std::vector<pictest::Pt> pts) {
        return std::any_of(paths.begin(), paths.end(), [&](const auto& p) { return p.points == pts; });
    };
    // The vertical line from y 146 runs to 180 with mask 0 and to 220 over the step end.
    // Perpendicular and mask 3 give slanted lines instead.
    EXPECT_TRUE(has(lines(0), Pts({282, 146, 282, 180})));
    EXPECT_TRUE(has(lines(BAN_FB_OVER_STEP_END), Pts({282, 146, 282, 220})));
    EXPECT_TRUE(has(lines(BAN_FB_PERPENDICULAR), Pts({267, 183, 248, 157})));
    EXPECT_TRUE(has(lines(3), Pts({278, 219, 246, 157})));
    EXPECT_TRUE(has(lines(0), Pts({20, 266, 20, 300})));
    EXPECT_TRUE(pictest::Read(FBDistanceList(0, 0).words()).paths.empty()) << "no foot bracket: only the steps";
}

// ---------------------------------------------------------------------------------------------
// Spacing

DlgBanDistRecord TwoBoomsDist()
{
    // The base record has two booms with vertical fill, member heights of 40, handrail heights of
    // 1000, the upper boom 100 below the handrail and the lower boom 10 above the step.
    DlgBanDistRecord r;
    r.m_fill = 4;
    r.m_nbooms = 2;
    r.m_upper_perpendicular = 1;
    r.m_handrail_h = r.m_lower_member_h = 40.0;
    r.m_hhr_lnd = r.m_hhr_step = 1000.0;
    r.m_upper_boom_dhandrail = 100.0;
    r.m_lower_boom_dstep = 10.0;
    return r;
}

TEST(BanDistRules, LandingDistanceAndKinks)
{
    DlgBanDistRecord r = TwoBoomsDist();
    // With no pitch set, the landing distance equals the lower boom distance of 10.
    EXPECT_DOUBLE_EQ(BanDistLandingDistance(r), 10.0);
    r.m_pitch = std::atan(0.6);
    r.m_going = 250.0;
    const double nosing = BanDistLandingDistance(r);
    r.m_baseline = 1;
    // The baseline takes off exactly 75, which equals tan(pitch) 0.6 times half the going, 125.
    EXPECT_NEAR(BanDistLandingDistance(r), nosing - 75.0, 1e-9);

    r.m_align_handrail = 2;
    r.m_align_upper = 0;
    r.m_align_lower = 1;
    BanDistOpen(r);
    // With these three choices after opening, the word is expected to be 73, written as 1 + 8 +
    // 64.
    EXPECT_EQ(BanDistAlignWord(r), 1 + 8 + 64);
}

TEST(BanDistRules, WhatTheBoomsAndControlPointsLeave)
{
    DlgBanDistRecord r = TwoBoomsDist();
    r.m_nbooms = 0;
    r.m_fill = 1;
    DlgStateView v = BanDistOpen(r);
    // Without booms and with fill 1, the boom fields are hidden and only 1068 and 1069 stay.
    for (int id : {1065, 1066, 1067, 1256, 1257, 1556})
        EXPECT_FALSE(v.Shown(id)) << id;
    for (int id : {1068, 1069})
        EXPECT_TRUE(v.Shown(id)) << id;

    r = TwoBoomsDist();
    r.m_ban_type = 1;
    r.m_lower_perpendicular = 1;
    r.m_baseline = 1;
    r.m_lower_over_step = 0;
    v = BanDistOpen(r);
    EXPECT_EQ(v.TextOf(BAN_DIST_LOWER_PERP), u"Untergurt über\nStufe messen");
    for (int id : {1257, 1067, 1556})
        EXPECT_FALSE(v.Shown(id)) << id;
    // Opening with ban type 1 clears the lower perpendicular and baseline flags and disables the
    // lower field.
    EXPECT_EQ(r.m_lower_perpendicular, 0);
    EXPECT_EQ(r.m_baseline, 0);
    EXPECT_FALSE(v.Enabled(BAN_DIST_LOWER));
    EXPECT_TRUE(v.Enabled(BAN_DIST_HHR_LND));
    BanDistSetLowerBox(r, true);
    DlgStateView after;
    // Turning the lower box on and updating the control points enables the lower field again and
    // empties the landing handrail text.
    BanDistControlPointUpdate(r, after);
    EXPECT_TRUE(after.Enabled(BAN_DIST_LOWER));
    EXPECT_EQ(after.TextOf(BAN_DIST_HHR_LND), u"");
}

TEST(BanDistRules, SpiralRemembersTheLandingValueOfEachState)
{
    DlgBanDistRecord r = TwoBoomsDist();
    r.m_spiral = 1;
    r.m_lower_boom_dlnd = 10.0;
    BanDistOpen(r);
    BanDistSetLowerFromTop(r, true);
    // Switching lower-from-top on in a spiral replaces the landing value of 10 with 900.0 mm.
    EXPECT_EQ(DlgLengthText(r.m_lower_boom_dlnd), u"900.0 mm");
    DlgStateView v;
    BanDistLowerFromTopUpdate(r, v);
    EXPECT_EQ(v.places.at(BAN_DIST_LANDING), (std::array<int, 4>{132, 255, 60, 18}));
    EXPECT_FALSE(v.Enabled(BAN_DIST_LOWER));
    EXPECT_FALSE(v.Enabled(BAN_DIST_LOWER_PERP));
    r.m_lower_boom_dlnd = 850.0;
    BanDistLandingStored(r);
    BanDistSetLowerFromTop(r, false);
    // Each state keeps its own value: 850, stored while on, returns when switched on again, and
    // the 10 returns when switched off.
    EXPECT_EQ(r.m_lower_boom_dlnd, 10.0);
    BanDistSetLowerFromTop(r, true);
    EXPECT_EQ(r.m_lower_boom_dlnd, 850.0);
    // The lower limit is 1000 in a spiral and 2500 otherwise.
    EXPECT_EQ(BanDistLimitsOf(r).lower_max, 1000.0);
    r.m_spiral = 0;
    EXPECT_EQ(BanDistLimitsOf(r).lower_max, 2500.0);

    BanDistSetKinks(r, 1);
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    DrawDistSideView(&ctrl, r);
    // Every call of the side view with kinks must return KC_S_OK.
    for (const auto& c : rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << c.id;
    EXPECT_TRUE(Contains(rec.display, {576, 7, 30, 30})) << "kinks on top: the handrail as object 7";
}

// ---------------------------------------------------------------------------------------------
// Handrail

TEST(BanHandrailRules, FieldUpdate)
{
    DlgBanHandrailRecord r;
    r.m_fill = 4;
    r.m_nbooms = 1;
    r.m_dhr_post = 15.0;
    DlgStateView v = BanHandrailFieldUpdate(r);
    EXPECT_TRUE(v.Shown(BAN_HR_POST_FILL));
    EXPECT_FALSE(v.Enabled(BAN_HR_POST_FILL));
    // With one boom, a handrail post distance of 15 is mirrored into the post fill as -15, in a
    // field that is shown but disabled.
    EXPECT_EQ(r.m_post_fill_d, -15.0);
    r.m_dhr_post = 40.0;
    // Storing a new distance of 40 updates the post fill to -40.
    EXPECT_TRUE(BanHandrailDhrPostStored(r));
    EXPECT_EQ(DlgLengthText(r.m_post_fill_d), u"-40.0 mm");

    r.m_fill = 2;
    r.m_nbooms = 2;
    r.m_post_fill_d = 9.0;
    v = BanHandrailFieldUpdate(r);
    EXPECT_FALSE(v.Shown(BAN_HR_POST_FILL));
    // Fill 2 with two booms hides the field and sets the post fill to 0.
    EXPECT_EQ(r.m_post_fill_d, 0.0) << "bars ending in the posts";

    // fb_valid 1 shows the field disabled, 0 hides it but leaves it enabled, and 2 shows it
    // enabled.
    for (const auto& [fb, shown, enabled] : {std::tuple{1, true, false}, {0, false, true}, {2, true, true}}) {
        r.m_fb_valid = fb;
        v = BanHandrailFieldUpdate(r);
        EXPECT_EQ(v.Shown(BAN_HR_POST_FB), shown) << fb;
        EXPECT_EQ(v.Enabled(BAN_HR_POST_FB), enabled) << fb;
    }
    r.m_focus_field = 3;
    EXPECT_EQ(BanHandrailFocusField(r), BAN_HR_POST_HR_DZ);
    r.m_mirrored = 1;
    // Mirroring moves the notch control from x 319 to 93.
    EXPECT_EQ(BanHandrailPlaces(r).places.at(BAN_HR_NOTCH)[0], 93);
    r.m_mirrored = 0;
    EXPECT_EQ(BanHandrailPlaces(r).places.at(BAN_HR_NOTCH)[0], 319);

    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    DrawHandrailSection(&ctrl, r);
    for (const auto& c : rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << c.id;
    EXPECT_TRUE(Contains(rec.display, {17, -1, 4}));
    // 150 reflected about 250 is 350, which the word run holds as 150 - 500.
    EXPECT_TRUE(Contains(rec.display, {576, 3, 150 - 500, 950})) << "reflected about x = 250";
}

// ---------------------------------------------------------------------------------------------
// Handrail endings

TEST(BanHREndingsRules, ShapesFieldsAndCaption)
{
    DlgBanHREndingsRecord r;
    r.m_start_shape = HR_END_CRANKED;
    r.m_start_crank = 150.0;
    r.m_exit_shape = HR_END_VERTICAL;
    r.m_parallel_exit = 1;
    r.m_inner_side = 1;
    r.m_handrail_no = 1;
    DlgStateView v = BanHREndingsOpen(r);
    // A cranked start checks its radio button and shows its crank as "150.0 mm".
    EXPECT_EQ(v.Checked(BAN_HR_START_CRANKED), 1);
    EXPECT_TRUE(v.Shown(BAN_HR_START_CRANK));
    EXPECT_EQ(v.TextOf(BAN_HR_START_CRANK), u"150.0 mm");
    EXPECT_EQ(v.Checked(BAN_HR_EXIT_PARALLEL), 1);
    EXPECT_TRUE(v.Enabled(BAN_HR_EXIT_PARALLEL));
    EXPECT_FALSE(v.Enabled(BAN_HR_START_PARALLEL));
    EXPECT_FALSE(v.Shown(BAN_HR_INVISIBLE));
    // Handrail number 1 is captioned as the 2nd handrail, and the inner side reads "innen".
    EXPECT_EQ(BanHREndingsCaption(r), u"Enden des 2. Handlaufes innen");

    DlgStateView click;
    // Choosing a square start returns the start offset as the focus and hides the crank. The crank
    // value of a shape that is not cranked reads -1.
    EXPECT_EQ(BanHREndingsChooseShape(r, 0, HR_END_SQUARE, click), BAN_HR_START_OFFSET);
    EXPECT_FALSE(click.Shown(BAN_HR_START_CRANK));
    EXPECT_EQ(HandrailCrankValue(r.m_start_shape, r.m_start_crank), -1.0);
    EXPECT_EQ(BanHREndingsChooseShape(r, 0, HR_END_CRANKED, click), BAN_HR_START_CRANK);
    EXPECT_EQ(r.m_start_crank, 150.0) << "a shape chosen again keeps its crank";
    r.m_spiral = 1;
    r.m_inner_side = 0;
    // With a spiral on the outer side, the caption reads the 1st handrail and "aussen", though
    // m_handrail_no is still 1.
    EXPECT_EQ(BanHREndingsCaption(r), u"Enden des 1. Handlaufes aussen");

    for (bool large : {false, true}) {
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        DrawHandrailEndSymbol(HR_END_CRANKED, &ctrl, 1, large);
        for (const auto& c : rec.calls)
            EXPECT_EQ(c.check, KC_S_OK) << c.id;
        EXPECT_TRUE(rec.objects.count(21));
        // Both sizes record object 21, but only the large symbol has the run 576, 3, -15, 70.
        EXPECT_EQ(Contains(rec.display, {576, 3, -15, 70}), large);
    }
    // the spiral pictures: the cranked start's leg and the icons' regions by shape
    const pictest::ReadList start = pictest::Read(SpiralHandrailEndList(HR_END_CRANKED, 0).words());
    EXPECT_TRUE(std::any_of(start.paths.begin(), start.paths.end(), [](const auto& p) {
        // The cranked start's list must hold a filled path with exactly these points.
        return p.filled && p.points == pictest::Pts({121, 17, 29, 53, 29, 95, 47, 95, 47, 64, 121, 35});
    }));
    RecordingControl icon;
    CPlotbadge ictrl(&icon);
    DrawSpiralHandrailEndIcon(&ictrl, HR_END_VERTICAL, 1);
    const auto region = std::find_if(icon.calls.begin(), icon.calls.end(), [](const auto& c) { return c.id == 10; });
    ASSERT_NE(region, icon.calls.end());
    // The icon for the vertical end must add a call with id 10, and its first int is 1.
    EXPECT_EQ(region->Int(0), 1) << "region id shape - 2";
}

}  // namespace
