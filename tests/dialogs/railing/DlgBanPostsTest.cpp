// The posts dialog and the post mounting dialog on the real widgets: click sequences through
// the alignment mode's states (fixing code, reference, fit bit, offsets, fields shown, icon),
// the distances mode, the millimetre fields, the mounting dialog's patterns and pickers.

#include "dialogs/railing/DlgBanMount.h"
#include "dialogs/railing/DlgBanPosts.h"
#include "dialogs/railing/PostsIcons.h"

#include "tests/dialogs/stair/PlainDialogs.h"
#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using P = DlgBanPosts;
using M = DlgBanMount;

// Builds an alignment-mode record from the given type, reference, fixing and options, with the
// default profiles. Depth 5, extension 40 and shift 3 are starting values the tests read back, for
// example "5.0 mm" in the depth field.
DlgBanPostsRecord Alignment(int constr_type, int reference, int fixing = 0, int options = 0)
{
    DlgBanPostsRecord r;
    r.m_mode = BAN_POSTS_ALIGNMENT;
    r.m_constr_type = constr_type;
    r.m_measure_ref = reference;
    r.m_fixing = fixing;
    r.m_post_options = options;
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, r.m_plate_profile);  // FL100X8: t = b = 8
    SetDefaultBanisterProfile(PROFILE_PART_WEBS, r.m_web_profile);
    SetDefaultBanisterProfile(PROFILE_PART_POSTS, r.m_post_profile);
    r.m_post_depth = 5.0;
    r.m_post_extension = 40.0;
    r.m_ref_shift = 3.0;
    return r;
}

// Each test opens real dialogs through kctest::ShowDialog and closes them by pressing OK or
// Cancel.
class Posts : public plaintest::PlainDialogs {};

// One click and what the dialog shows and holds afterwards.
struct Step {
    int click;  // 0: the state at opening
    // The fixing code, measuring reference and option bits the dialog must hold after the click.
    int fixing, reference, options;
    // The number ShownIcon must report.
    int icon;
    bool depth_shown, extension_shown;
};

struct Sequence {
    const char* name;
    int constr_type, reference, fixing, options;
    std::vector<Step> steps;
};

TEST_F(Posts, ClickSequencesThroughTheAlignmentStates)
{
    // Each sequence opens a fresh dialog, and its steps apply in order, so each step's
    // expectations build on the clicks before it. The second sequence clicks ID_PLATE_NONE twice
    // and stays at fixing 36, so a repeated click changes nothing. In the third, ID_FIT toggles
    // option 4 off and on, and after ID_VERTICAL it moves the reference back to the beam.
    const Sequence sequences[] = {
        {"beam type 0: from above only at the step",
         0, BAN_MEASURE_BEAM, 0, 0,
         {{0, 0, BAN_MEASURE_BEAM, 0, 545, true, true},
          {P::ID_AT_STEP, 0, BAN_MEASURE_STEP, 0, 547, true, true},
          {P::ID_PLATE_ABOVE, 17, BAN_MEASURE_STEP, 0, 549, false, false},
          {P::ID_AT_BEAM, 0, BAN_MEASURE_BEAM, 0, 545, true, true}}},
        {"side plate, mitre, no plate, no lateral element",
         0, BAN_MEASURE_STEP, 0, 0,
         {{P::ID_PLATE_SIDE, 51, BAN_MEASURE_STEP, 0, 555, true, true},
          {P::ID_MITRE, 53, BAN_MEASURE_STEP, 0, 553, true, true},
          {P::ID_PLATE_NONE, 36, BAN_MEASURE_STEP, 0, 550, true, true},
          {P::ID_PLATE_NONE, 36, BAN_MEASURE_STEP, 0, 550, true, true},
          {P::ID_LATERAL_NONE, 0, BAN_MEASURE_STEP, 0, 547, true, true}}},
        {"lateral stringer, not vertical: from above, then the fit bit",
         3, BAN_MEASURE_BEAM, 0, 0,
         {{0, 0, BAN_MEASURE_BEAM, 0, 581, true, true},
          {P::ID_PLATE_ABOVE, 18, BAN_MEASURE_BEAM, 4, 601, false, false},
          {P::ID_PLATE_NONE, 0, BAN_MEASURE_BEAM, 4, 602, true, false},
          {P::ID_FIT, 0, BAN_MEASURE_BEAM, 0, 581, true, true},
          {P::ID_VERTICAL, 0, BAN_MEASURE_VERTICAL, 0, 596, true, true},
          {P::ID_FIT, 0, BAN_MEASURE_BEAM, 4, 602, true, false}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        P d(Alignment(s.constr_type, s.reference, s.fixing, s.options));
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Pfosten ausrichten"));
        EXPECT_FALSE(d.GetItem(P::ID_RASTER)->IsShown());
        // The vertical choice exists only for construction type 3.
        EXPECT_EQ(d.GetItem(P::ID_VERTICAL)->IsShown(), s.constr_type == 3);
        // "von oben" is offered for types 0 and 2 only while the posts are measured at the step
        EXPECT_EQ(d.GetItem(P::ID_PLATE_ABOVE)->IsEnabled(), s.constr_type == 3 || s.reference == BAN_MEASURE_STEP);
        for (const Step& st : s.steps) {
            SCOPED_TRACE(st.click);
            if (st.click)
                d.PressButton(st.click);
            EXPECT_EQ(d.m_fixing, st.fixing);
            EXPECT_EQ(d.m_measure_ref, st.reference);
            EXPECT_EQ(d.m_post_options, st.options);
            EXPECT_EQ(d.ShownIcon(), st.icon);
            EXPECT_EQ(d.GetItem(P::ID_DEPTH)->IsShown(), st.depth_shown);
            EXPECT_EQ(d.GetItem(P::ID_EXTENSION)->IsShown(), st.extension_shown);
            // The fit-offset field stays hidden in every step of every sequence.
            EXPECT_FALSE(d.GetItem(P::ID_FIT_OFFSET)->IsShown());
        }
        // Each dialog is cancelled, so the next sequence starts from its own record.
        d.PressButton(KC_IDCANCEL);
    }
}

TEST_F(Posts, FromAboveFillsTheOffsetsAndNoPlateGivesTheExtensionBack)
{
    P d(Alignment(1, BAN_MEASURE_BEAM));
    kctest::ShowDialog(d);
    // Type 1 lies outside the rule checked in the sequence test: it offers "from above" even when
    // measured at the beam.
    EXPECT_TRUE(d.GetItem(P::ID_PLATE_ABOVE)->IsEnabled()) << "lateral beams";
    EXPECT_TRUE(d.GetItem(P::ID_SHIFT)->IsShown()) << "at the beam, types below 3";
    d.PressButton(P::ID_PLATE_ABOVE);
    EXPECT_EQ(d.m_fixing, 18);
    // The depth becomes minus the base plate's thickness: with the default plate, t = 8 gives -8.
    // The fit offset is the plus side, and the extension drops to 0.
    EXPECT_EQ(d.m_post_depth, -8.0);
    EXPECT_EQ(d.m_fit_offset, 8.0);
    EXPECT_EQ(d.m_post_extension, 0.0);
    EXPECT_FALSE(d.GetItem(P::ID_MITRE)->IsEnabled());
    EXPECT_FALSE(d.GetItem(P::ID_WEB)->IsEnabled());
    EXPECT_EQ(d.GetRadioGroup(P::ID_PLATE_NONE), 1);
    EXPECT_EQ(d.GetRadioGroup(P::ID_MITRE), 2);
    d.PressButton(P::ID_PLATE_NONE);
    EXPECT_EQ(d.m_fixing, 0);
    // Leaving "from above" sets the extension to 100 and keeps the depth of -8.
    EXPECT_EQ(d.m_post_extension, 100.0);
    EXPECT_EQ(d.GetItemText(P::ID_EXTENSION), u"100.0 mm");
    EXPECT_EQ(d.GetItemText(P::ID_DEPTH), u"-8.0 mm");
    // a mitre: half the post's width
    d.PressButton(P::ID_MITRE);
    EXPECT_EQ(d.m_fixing, 36);
    // With the default post profile the extension is m_b / 2, and the field shows this value but
    // can no longer be edited.
    EXPECT_EQ(d.m_post_extension, d.m_post_profile.m_b / 2.0);
    EXPECT_FALSE(d.GetItem(P::ID_EXTENSION)->IsEnabled());
    EXPECT_TRUE(d.GetItem(P::ID_EXTENSION)->IsShown());
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
}

TEST_F(Posts, FieldsReadAndShowMillimetresAlsoInInchMode)
{
    // Unit 1 is inch mode, but the fields still show and read millimetres.
    SetMeasuringUnit(1);
    P d(Alignment(0, BAN_MEASURE_STEP, 38));
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetItemText(P::ID_DEPTH), u"5.0 mm");
    TypeAndLeave(d, P::ID_DEPTH, u"12", false);
    EXPECT_EQ(d.m_post_depth, 12.0) << "a bare number is millimetres";
    TypeAndLeave(d, P::ID_EXTENSION, u"2in", false);
    // A typed unit is converted: 2 in times 25.4 gives 50.8 mm.
    EXPECT_DOUBLE_EQ(d.m_post_extension, 50.8) << "a typed unit counts";
    EXPECT_EQ(d.GetItemText(P::ID_EXTENSION), u"50.8 mm");
    // 400 lies outside -300 to 300, so a message appears and the member keeps the last accepted
    // 12.
    TypeAndLeave(d, P::ID_DEPTH, u"400", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -300.0 mm und 300.0 mm liegen.");
    EXPECT_EQ(d.m_post_depth, 12.0);
    d.PressButton(KC_IDCANCEL);
}

TEST_F(Posts, DistancesMode)
{
    // The expected icon for construction types 0 to 3, in that order.
    const int icons[] = {604, 605, 603, 606};
    for (int type = 0; type < 4; ++type) {
        DlgBanPostsRecord r;
        r.m_mode = BAN_POSTS_DISTANCES;
        r.m_constr_type = type;
        r.m_distribute_evenly = 0;
        P d(r);
        kctest::ShowDialog(d);
        EXPECT_EQ(d.ShownIcon(), icons[type]);
        EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Pfostenabstände"));
        EXPECT_TRUE(d.GetItem(P::ID_RASTER)->IsShown());
        for (int id : {P::ID_AT_STEP, P::ID_PLATE_NONE, P::ID_MITRE, P::ID_MOUNT, P::ID_DEPTH, P::ID_EXTENSION})
            EXPECT_FALSE(d.GetItem(id)->IsShown()) << id;
        EXPECT_EQ(d.GetCheck(P::ID_EVENLY), 0);
        // The raster checkbox is on even though the record does not set it.
        EXPECT_EQ(d.GetCheck(P::ID_USE_RASTER), 1);
        if (type == 0) {
            EXPECT_EQ(d.GetItemText(P::ID_RASTER), u"60.0 mm");
            // 250 exceeds the 200 mm limit, so the field returns to the 60.0 mm it had.
            TypeAndLeave(d, P::ID_RASTER, u"250", true);
            EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 0.0 mm und 200.0 mm liegen.");
            EXPECT_EQ(d.GetItemText(P::ID_RASTER), u"60.0 mm");
            stairdlg::ClickAuto(d, P::ID_EVENLY);
            stairdlg::ClickAuto(d, P::ID_USE_RASTER);
            TypeAndLeave(d, P::ID_RASTER, u"120", false);
            d.PressButton(KC_IDOK);
            EXPECT_EQ(d.GetResult(), KC_IDOK);
            EXPECT_EQ(d.m_raster, 120.0);
            EXPECT_EQ(d.m_distribute_evenly, 1);
            EXPECT_EQ(d.m_use_raster, 0);
            // No help topic is recorded while the help button is not pressed.
            EXPECT_EQ(help.topics, (std::vector<int>{}));
        } else {
            d.PressButton(KC_IDCANCEL);
        }
    }
}

TEST_F(Posts, TheMountingButtonTakesBothProfilesOnOkOnly)
{
    P d(Alignment(2, BAN_MEASURE_STEP, 17));
    int runs = 0;
    int answer = KC_IDCANCEL;
    // The callback replaces the mounting dialog. It edits the record it receives and returns the
    // answer, and the posts dialog takes the edited profiles only when the answer is OK.
    d.SetMountRun([&](DlgBanMountRecord& m) {
        ++runs;
        EXPECT_EQ(std::u16string(m.m_plate_profile.m_size), u"100x8");
        m.m_plate_profile.m_b = 12.0;
        SetProfileText(m.m_web_profile.m_size, u"60x6");
        return answer;
    });
    kctest::ShowDialog(d);
    // At opening, fixing 17 already gives the depth as minus the plate thickness of 8.
    EXPECT_EQ(d.m_post_depth, -8.0);
    d.PressButton(P::ID_MOUNT);
    EXPECT_EQ(d.m_plate_profile.m_b, 8.0) << "cancelled";
    answer = KC_IDOK;
    d.PressButton(P::ID_MOUNT);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(d.m_plate_profile.m_b, 12.0);
    EXPECT_EQ(std::u16string(d.m_web_profile.m_size), u"60x6");
    // After OK, the plate with m_b 12 gives depth -12.
    EXPECT_EQ(d.m_post_depth, -12.0) << "the new plate's thickness";
    d.PressButton(KC_IDOK);
}

TEST_F(Posts, EveryIconIsDrawnAndTheScreenShowsThePostsDialog)
{
    // each icon of the tables draws something on the dialog colour; unknown numbers stay empty
    auto ink = [](int icon) {
        // Counts pixels whose red or blue differs from the dialog colour; green is not compared.
        const wxImage img = DrawPostsIcon(icon, 120).ConvertToImage();
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x)
                if (img.GetRed(x, y) != KC_DIALOG_RGB[0] || img.GetBlue(x, y) != KC_DIALOG_RGB[2])
                    ++n;
        return n;
    };
    for (int icon = 517; icon <= 606; ++icon) {
        PostsIconState s;
        // Only numbers that PostsIconStateOf knows are drawn and counted in this loop.
        if (PostsIconStateOf(icon, s)) {
            EXPECT_GT(ink(icon), 200) << icon;
        }
    }
    // 522 is checked on its own, whatever PostsIconStateOf says about it.
    EXPECT_GT(ink(522), 200) << "drawn too";
    // 700 is unknown and draws nothing on the dialog colour.
    EXPECT_EQ(ink(700), 0);

    P d(Alignment(3, BAN_MEASURE_VERTICAL, 53));
    kctest::ShowDialog(d);
    KeepShot(d, "posts-alignment",
             {P::ID_REFERENCE_LABEL, P::ID_PLATE_LABEL, P::ID_LATERAL_LABEL, P::ID_AT_STEP, P::ID_AT_BEAM, P::ID_VERTICAL,
              P::ID_FIT, P::ID_PLATE_NONE, P::ID_PLATE_ABOVE, P::ID_PLATE_SIDE, P::ID_MITRE, P::ID_WEB,
              P::ID_LATERAL_NONE, P::ID_MOUNT, P::ID_HELP, KC_IDOK, KC_IDCANCEL});
    // Type 3 measured vertically with fixing 53 shows icon 593.
    EXPECT_EQ(d.ShownIcon(), 593);
    d.PressButton(P::ID_HELP);
    // The help recorder is shared across dialogs within a test: the alignment dialog adds 154, and
    // the distances dialog then adds 155.
    EXPECT_EQ(help.topics, (std::vector<int>{154}));
    d.PressButton(KC_IDCANCEL);

    DlgBanPostsRecord r;
    r.m_mode = BAN_POSTS_DISTANCES;
    P dist(r);
    kctest::ShowDialog(dist);
    KeepShot(dist, "posts-distances", {P::ID_EVENLY, P::ID_USE_RASTER});
    dist.PressButton(P::ID_HELP);
    EXPECT_EQ(help.topics, (std::vector<int>{154, 155}));
    dist.PressButton(KC_IDCANCEL);
}

// ---------------------------------------------------------------------------------------------
// Mounting

class Mount : public plaintest::PlainDialogs {
protected:
    // Builds a mounting record with the given hole pattern and distinct extras a = 120, b = 20 and
    // c = 30, so each distance field shows which extra it maps to. The hole diameter is 13.
    DlgBanMountRecord Record(int pattern) const
    {
        DlgBanMountRecord r;
        r.m_plate_profile.m_hole_pattern = pattern;
        r.m_plate_profile.m_extra_a = 120.0;
        r.m_plate_profile.m_extra_b = 20.0;
        r.m_plate_profile.m_extra_c = 30.0;
        r.m_plate_profile.m_hole_d = 13.0;
        return r;
    }
};

TEST_F(Mount, DistanceFieldsByPattern)
{
    M d(Record(3));
    kctest::ShowDialog(d);
    struct Case {
        int click, pattern;
        std::vector<std::u16string> texts;  // 1066, 1067, 1068; empty: hidden
    };
    // The three distance fields show a, c, b for pattern 3; a, b for pattern 1; and c, a for
    // pattern 2. The third field is hidden for patterns 1 and 2.
    const Case cases[] = {
        {0, 3, {u"120.0 mm", u"30.0 mm", u"20.0 mm"}},
        {M::ID_HORIZONTAL, 1, {u"120.0 mm", u"20.0 mm", u""}},
        {M::ID_VERTICAL, 2, {u"30.0 mm", u"120.0 mm", u""}},
        {M::ID_FOUR, 3, {u"120.0 mm", u"30.0 mm", u"20.0 mm"}},
    };
    const int ids[] = {M::ID_DISTANCE_1, M::ID_DISTANCE_2, M::ID_DISTANCE_3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        if (c.click)
            stairdlg::ClickAuto(d, c.click);
        EXPECT_EQ(d.m_plate_profile.m_hole_pattern, c.pattern);
        // The radio index runs opposite to the pattern: 3 gives 0, 2 gives 1, and 1 gives 2.
        EXPECT_EQ(d.GetRadioGroup(M::ID_FOUR), c.pattern == 3 ? 0 : c.pattern == 2 ? 1 : 2);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(d.GetItem(ids[f])->IsShown(), !c.texts[f].empty()) << f;
            if (!c.texts[f].empty()) {
                EXPECT_EQ(d.GetItemText(ids[f]), c.texts[f]) << f;
            }
        }
        EXPECT_EQ(d.GetItemText(M::ID_DIAMETER), u"13.0 mm");
    }
    // the small pictures choose too
    dlgtest::ClickPicture(d, M::ID_PICTURE_VERTICAL, 30, 30);
    // The click inside the small vertical picture selects pattern 2, as its radio button does.
    EXPECT_EQ(d.m_plate_profile.m_hole_pattern, 2);
    // pattern 2: 1066 is the distance along the right edge
    TypeAndLeave(d, M::ID_DISTANCE_1, u"45", false);
    // In pattern 2 the first field maps to extra_c, so 45 lands there and extra_a keeps 120.
    EXPECT_EQ(d.m_plate_profile.m_extra_c, 45.0);
    EXPECT_EQ(d.m_plate_profile.m_extra_a, 120.0);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    // Record() hands back the edited record after OK.
    EXPECT_EQ(d.Record().m_plate_profile.m_extra_c, 45.0);
}

TEST_F(Mount, AHoleOutOfRangeShowsTheResetValueAndKeepsTheMember)
{
    M d(Record(1));
    kctest::ShowDialog(d);
    TypeAndLeave(d, M::ID_DIAMETER, u"400", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 0.0 mm und 300.0 mm liegen.");
    // After the range message, the field shows 100.0 mm while the member keeps 13 until a valid
    // value is typed.
    EXPECT_EQ(d.GetItemText(M::ID_DIAMETER), u"100.0 mm");
    EXPECT_EQ(d.m_plate_profile.m_hole_d, 13.0);
    TypeAndLeave(d, M::ID_DIAMETER, u"100.0 mm", false);
    EXPECT_EQ(d.m_plate_profile.m_hole_d, 100.0);
    d.PressButton(KC_IDCANCEL);
}

TEST_F(Mount, ANewPlateKeepsTheHolesAndTheWebsTakeTheirProfile)
{
    const DlgBanMountRecord in = Record(3);
    M d(in);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetToolTip(M::ID_PLATE_PICKER), u"Profil für Fußplatte setzen");
    ProfileRecord plate;
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, plate);
    plate.m_h = 150.0;
    plate.m_b = 10.0;
    SetProfileText(plate.m_size, u"150x10");
    plate.m_hole_pattern = 1;
    plate.m_extra_b = 99.0;
    browser.chosen = plate;
    dlgtest::ClickPicture(d, M::ID_PLATE_PICKER, 20, 20);
    ASSERT_EQ(browser.runs.size(), 1u);
    // The plate picker runs the browser in mode 8, and the web picker below runs it in mode 7.
    EXPECT_EQ(browser.runs[0].m_mode, 8);
    EXPECT_EQ(d.m_plate_profile.m_extra_a, 180.0);
    // The chosen plate brings its size and height, but the hole pattern, b, c and the diameter
    // stay as the dialog had them. The plate's own pattern 1 and extra_b of 99 are ignored, and
    // extra_a becomes 180.
    EXPECT_EQ(d.m_plate_profile.m_hole_pattern, 3);
    EXPECT_EQ(d.m_plate_profile.m_extra_b, 20.0);
    EXPECT_EQ(d.m_plate_profile.m_extra_c, 30.0);
    EXPECT_EQ(d.m_plate_profile.m_hole_d, 13.0);
    EXPECT_EQ(d.m_plate_profile.m_h, 150.0);
    EXPECT_EQ(d.GetItemText(M::ID_DISTANCE_1), u"180.0 mm");
    // The picker control's second text shows the chosen plate's size.
    EXPECT_EQ(stairdlg::Control(d, M::ID_PLATE_PICKER)->Tables().texts[1].text, "150x10");
    ProfileRecord web;
    SetDefaultBanisterProfile(PROFILE_PART_WEBS, web);
    SetProfileText(web.m_size, u"60x6");
    browser.chosen = web;
    dlgtest::ClickPicture(d, M::ID_WEB_PICKER, 20, 20);
    EXPECT_EQ(browser.runs.back().m_mode, 7);
    EXPECT_EQ(std::u16string(d.m_web_profile.m_size), u"60x6");
    KeepShot(d, "mounting", {M::ID_PLATE_LABEL, M::ID_WEB_LABEL, M::ID_FOUR, M::ID_VERTICAL, M::ID_HORIZONTAL,
                             M::ID_DIAMETER_LABEL, M::ID_HELP, KC_IDOK, KC_IDCANCEL});
    d.PressButton(KC_IDCANCEL);
    EXPECT_EQ(d.GetResult(), KC_IDCANCEL);
}

}  // namespace

namespace {

// Screenshots of the mounting dialog in each pattern (looked at: fields beside the drawing).
TEST_F(Mount, EachPatternOnTheScreen)
{
    // Each hole pattern from 1 to 3 is opened from its own record and kept as a separate
    // screenshot.
    for (int pattern = 1; pattern <= 3; ++pattern) {
        M d(Record(pattern));
        kctest::ShowDialog(d);
        KeepShot(d, "mounting-" + std::to_string(pattern), {M::ID_DIAMETER_LABEL});
        d.PressButton(KC_IDCANCEL);
    }
}

}  // namespace
