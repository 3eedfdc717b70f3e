// "Bauart Holm / Wange" (the data) and "Besteck an Podesten" on the real widgets.

#include "dialogs/stair/DlgConstructionData.h"

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgConstructionData;
using C1 = DlgConstr1;
using stairdlg::ClickAuto;
using stairdlg::ClickPicture;
using stairdlg::DisplayList;
using stairdlg::Region;
using Words = std::vector<std::int16_t>;

// Builds a construction of the given type on its default profile, passing variant 0 for a sheet
// and 1 otherwise; any non-sheet profile of a type other than 3 is then set to kind 1. The fixed
// distances 20 and 30 are what the field tests read back as "20.0 mm" and "30.0 mm".
ACConstr Construction(int type, bool sheet)
{
    ACConstr c;
    c.m_type = type;
    SetDefaultConstrProfile(type, c.m_profile, sheet ? 0 : 1);
    if (!sheet && type != 3)
        c.m_profile.m_kind = 1;
    c.m_dstep_top = 20.0;
    c.m_dstep_btm = 30.0;
    // A zero height leaves "Feste Wangenhöhe" unticked, which the winding test relies on before it
    // ticks the box.
    c.m_profile_type10_height = 0.0;
    // Position 1 makes the step-position group start on its second button, and the landing fields
    // start at mode 0 with thickness 0.
    c.m_dstep_pos = 1;
    c.m_lnd_dstep_pos = 0;
    c.m_lnd_step_d = 0.0;
    return c;
}

// Checks the pure layout and summary functions without a dialog. For example, rect 1, kind 4, type
// 3 with one landing shifts a by -270 and r by 0, while rect 0, kind 10, type 3 without landings
// gives -160 and 60. In the summary, mode 0 and thickness 0 read "wie Stufen", mode 2 reads
// "Unterkante bündig", mode 3 prints its dimension, and a negative thickness also reads "wie
// Stufen".
TEST(ConstructionDataLayout, ShiftsByStairKindProfileAndLandings)
{
    struct Case {
        int rect, kind, type, landings;
        int a, r;
    };
    const Case cases[] = {
        {1, 4, 3, 1, -270, 0}, {1, 10, 3, 1, -160, 0}, {0, 10, 3, 0, -160, 60},
        {1, 4, 1, 1, -270, 60}, {0, 1, 1, 0, -160, 60}, {1, 10, 3, 0, -160, 60},
    };
    for (const Case& c : cases) {
        const DlgConstructionDataShift s = DlgConstructionDataLayout(c.rect, c.kind, c.type, c.landings);
        // The four case fields are streamed without separators, so a failure names the case as one
        // run of digits, such as "14311".
        EXPECT_EQ(s.a, c.a) << c.rect << c.kind << c.type << c.landings;
        EXPECT_EQ(s.r, c.r) << c.rect << c.kind << c.type << c.landings;
    }
    EXPECT_EQ(DlgConstructionDataSummary(0, 0.0, 0.0),
              u"Besteck an Podesten: wie Stufen\r\n\r\nPodeststufenstärke: wie Stufen");
    EXPECT_EQ(DlgConstructionDataSummary(2, 0.0, 45.0),
              u"Besteck an Podesten: Unterkante bündig\r\n\r\nPodeststufenstärke: 45.0 mm");
    EXPECT_EQ(DlgConstructionDataSummary(3, -25.5, -1.0),
              u"Besteck an Podesten: -25.5 mm\r\n\r\nPodeststufenstärke: wie Stufen");
}

class ConstructionData : public stairdlg::StairDialogTest {
protected:
    // The fields are set before ShowDialog so that the shown layout is built from them.
    static void Open(D& d, int rect, int landings, int flights, const ACConstr& c)
    {
        d.m_stair_rect = rect;
        d.m_landings = landings;
        d.m_flights = flights;
        d.m_constr = c;
        kctest::ShowDialog(d);
    }
};

// For each construction type, checks where the detail picture sits and which distance fields show
// over it, at 60 by 18 each. With rect 1 and a landing the lateral stringers' picture moves up
// from y 80 to 20, and a channel profile also moves it left to x 40. Type 0 shows no distance
// field at all.
TEST_F(ConstructionData, FieldsSitOverTheDetailPictureByType)
{
    struct Case {
        const char* name;
        int rect, landings, type;
        bool sheet;
        wxRect picture;
        bool top, bottom;
        wxPoint top_at, bottom_at;
    };
    const Case cases[] = {
        {"saddled beams: the picture alone", 0, 0, 0, false, {150, 80, 128, 128}, false, false, {}, {}},
        {"lateral beams", 0, 0, 1, false, {150, 80, 128, 128}, true, true, {131, 105}, {190, 80}},
        {"saddled stringers", 1, 1, 2, true, {150, 80, 128, 128}, false, true, {}, {250, 145}},
        {"lateral stringers of sheet with landings", 1, 1, 3, true, {150, 20, 128, 128}, true, true, {126, 45},
         {250, 87}},
        {"lateral stringers of a channel with landings", 1, 1, 3, false, {40, 20, 128, 128}, true, false, {16, 45},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D d;
        Open(d, c.rect, c.landings, 2, Construction(c.type, c.sheet));
        EXPECT_EQ(d.GetItemRect(D::ID_DETAIL), c.picture);
        EXPECT_EQ(d.GetItem(D::ID_TOP)->IsShown(), c.top);
        EXPECT_EQ(d.GetItem(D::ID_BOTTOM)->IsShown(), c.bottom);
        if (c.top) {
            EXPECT_EQ(d.GetItemRect(D::ID_TOP), wxRect(c.top_at, wxSize(60, 18)));
            EXPECT_EQ(d.GetItemText(D::ID_TOP), u"20.0 mm");
        }
        if (c.bottom) {
            EXPECT_EQ(d.GetItemRect(D::ID_BOTTOM), wxRect(c.bottom_at, wxSize(60, 18)));
            EXPECT_EQ(d.GetItemText(D::ID_BOTTOM), u"30.0 mm");
        }
        EXPECT_FALSE(d.GetItem(D::ID_FIXED)->IsShown());
        EXPECT_FALSE(d.GetItem(D::ID_HEIGHT)->IsShown());
        // the construction's picture at scale 2 with its overlay, shifted up by 10
        const Words list = DisplayList(d, D::ID_DETAIL);
        // This guard stops the seven-word prefix comparison from reading past a short list.
        ASSERT_GE(list.size(), 10u);
        EXPECT_EQ(Words(list.begin(), list.begin() + 7), (Words{16, 2, 1, 576, 127, 0, -10}));
        EXPECT_EQ(list.size(), c.type == 0 ? 10u : 14u);
        // Cancel closes each dialog before the next case builds a new one.
        d.PressButton(KC_IDCANCEL);
    }
}

// Covers a winding stair: rect 0, no landings, one flight, and lateral sheet stringers. Ticking
// the box shows the height field at 300.0 mm. An entry of 5 falls outside 10 to 1000 mm and brings
// the range message. Unticking hides the field again, and OK then writes 0.
TEST_F(ConstructionData, TheFixedStringerHeightOfWindingStairs)
{
    D d;
    Open(d, 0, 0, 1, Construction(3, true));
    EXPECT_TRUE(d.GetItem(D::ID_FIXED)->IsShown());
    EXPECT_EQ(d.GetItemText(D::ID_FIXED), u"Feste Wangenhöhe:");
    EXPECT_EQ(d.GetCheck(D::ID_FIXED), 0);
    EXPECT_FALSE(d.GetItem(D::ID_HEIGHT)->IsShown());
    EXPECT_TRUE(d.GetItem(D::ID_BOTTOM)->IsShown()) << "a sheet shows the bottom distance";
    EXPECT_FALSE(d.GetItem(D::ID_MIDDLE)->IsShown()) << "no radio buttons for winding steps";
    ClickAuto(d, D::ID_FIXED);
    EXPECT_TRUE(d.GetItem(D::ID_HEIGHT)->IsShown());
    EXPECT_EQ(d.GetItemText(D::ID_HEIGHT), u"300.0 mm");
    TypeAndLeave(d, D::ID_HEIGHT, u"5", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 10.0 mm und 1000.0 mm liegen.");
    ClickAuto(d, D::ID_FIXED);
    EXPECT_FALSE(d.GetItem(D::ID_HEIGHT)->IsShown());
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_EQ(d.m_constr.m_profile_type10_height, 0.0) << "unticked: no fixed height";

    // A stored height of 450 ticks the box at show time, is kept in m_fixed_height_last and is
    // shown in the field; OK writes the same 450 back.
    ACConstr fixed = Construction(3, true);
    fixed.m_profile_type10_height = 450.0;
    D e;
    Open(e, 0, 0, 1, fixed);
    EXPECT_EQ(e.GetCheck(D::ID_FIXED), 1);
    EXPECT_EQ(e.m_fixed_height_last, 450.0);
    EXPECT_EQ(e.GetItemText(D::ID_HEIGHT), u"450.0 mm");
    e.PressButton(KC_IDOK);
    EXPECT_EQ(e.m_constr.m_profile_type10_height, 450.0);
}

// On a lateral channel with landings, "unten" swaps the top field for the bottom one, and "mittig"
// hides both. After "mittig" is chosen, OK writes position 0, even though the dialog opened from
// stored position 1 on button index 1.
TEST_F(ConstructionData, ThePositionOfTheStepsInALateralProfile)
{
    D d;
    Open(d, 1, 1, 2, Construction(3, false));
    EXPECT_EQ(d.GetItemText(D::ID_MIDDLE), u"mittig");
    EXPECT_EQ(d.GetItemText(D::ID_UPPER), u"oben");
    EXPECT_EQ(d.GetItemText(D::ID_LOWER), u"unten");
    EXPECT_EQ(d.GetRadioGroup(D::ID_MIDDLE), 1);
    EXPECT_EQ(d.m_profile_pos, 1);
    EXPECT_TRUE(d.GetItem(D::ID_TOP)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_BOTTOM)->IsShown());
    ClickAuto(d, D::ID_LOWER);
    EXPECT_FALSE(d.GetItem(D::ID_TOP)->IsShown());
    EXPECT_TRUE(d.GetItem(D::ID_BOTTOM)->IsShown());
    ClickAuto(d, D::ID_MIDDLE);
    EXPECT_FALSE(d.GetItem(D::ID_TOP)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_BOTTOM)->IsShown());
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.m_constr.m_dstep_pos, 0);

    // a position no radio button shows is kept, not replaced by "none"
    ACConstr odd = Construction(3, false);
    // No button matches 7, so the group reads -1 and m_profile_pos becomes -1 on OK.
    odd.m_dstep_pos = 7;
    D e;
    Open(e, 1, 1, 2, odd);
    EXPECT_EQ(e.GetRadioGroup(D::ID_MIDDLE), -1);
    e.PressButton(KC_IDOK);
    EXPECT_EQ(e.m_profile_pos, -1);
    EXPECT_EQ(e.m_constr.m_dstep_pos, 7);
}

// With rect 1 and a landing, the summary sits at 55,180 at a size of 284 by 64. Its text uses
// plain line feeds where DlgConstructionDataSummary returns carriage return and line feed. A click
// on it hands a DlgConstr1 to m_constr1_runner.
TEST_F(ConstructionData, TheLandingSummaryAndItsDialog)
{
    D d;
    Open(d, 1, 1, 2, Construction(3, true));
    EXPECT_TRUE(d.GetItem(D::ID_SUMMARY)->IsShown());
    EXPECT_EQ(d.GetItemRect(D::ID_SUMMARY), wxRect(55, 180, 284, 64));
    EXPECT_EQ(Region(d, D::ID_SUMMARY, 0), (std::vector<int>{2, 0, 0, 283, 63}));
    EXPECT_EQ(DisplayList(d, D::ID_SUMMARY), (Words{16, 2, 1, 576, 127, 110, 0, 576, 126, 110, 0, 16, 1, 1}));
    EXPECT_EQ(d.GetItemText(D::ID_SUMMARY_TEXT), u"Besteck an Podesten: wie Stufen\n\nPodeststufenstärke: wie Stufen");

    // Cancel in the landing-step dialog keeps the summary
    int runs = 0;
    // The runner stands in for the modal run, and its return value decides whether the result is
    // taken. Here it checks that the sub-dialog got position 0, picks ID_TOP and cancels, so
    // neither the position nor the summary may change.
    d.m_constr1_runner = [&](C1& c1) {
        ++runs;
        EXPECT_TRUE(c1.CreateDialog());
        EXPECT_EQ(c1.m_constr.m_lnd_dstep_pos, 0);
        c1.PressButton(C1::ID_TOP);
        c1.PressButton(KC_IDCANCEL);
        return c1.GetResult();
    };
    ClickPicture(d, D::ID_SUMMARY, 10, 10);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(d.m_constr.m_lnd_dstep_pos, 0);
    EXPECT_EQ(d.GetItemText(D::ID_SUMMARY_TEXT), u"Besteck an Podesten: wie Stufen\n\nPodeststufenstärke: wie Stufen");

    // OK there takes its construction and rebuilds the summary
    d.m_constr1_runner = [&](C1& c1) {
        kctest::ShowDialog(c1);
        ClickAuto(c1, C1::ID_ENTRY);
        TypeAndLeave(c1, C1::ID_DIMENSION, u"-25", false);
        ClickAuto(c1, C1::ID_LIKE_STEPS);
        TypeAndLeave(c1, C1::ID_THICKNESS, u"35", false);
        c1.PressButton(KC_IDOK);
        return c1.GetResult();
    };
    // The click lands at another point of the summary to show that it opens the sub-dialog there
    // as well.
    ClickPicture(d, D::ID_SUMMARY, 200, 40);
    EXPECT_EQ(d.m_constr.m_lnd_dstep_pos, 3);
    EXPECT_EQ(d.m_constr.m_lnd_dstep_top, -25.0);
    EXPECT_EQ(d.m_constr.m_lnd_step_d, 35.0);
    EXPECT_EQ(d.GetItemText(D::ID_SUMMARY_TEXT), u"Besteck an Podesten: -25.0 mm\n\nPodeststufenstärke: 35.0 mm");
    EXPECT_EQ(DisplayList(d, D::ID_SUMMARY).size(), 14u);
    d.PressButton(KC_IDCANCEL);
}

TEST_F(ConstructionData, OnTheScreen)
{
    ACConstr c = Construction(3, false);
    // Mode 3 with top 15 and thickness 30 puts printed values in the summary for the screenshot,
    // and three flights are used here.
    c.m_lnd_dstep_pos = 3;
    c.m_lnd_dstep_top = 15.0;
    c.m_lnd_step_d = 30.0;
    D d;
    Open(d, 1, 1, 3, c);
    stairdlg::ScreenshotAndFit(d, "construction-data", {D::ID_SUMMARY_TEXT, KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                               {D::ID_MIDDLE, D::ID_UPPER, D::ID_LOWER});
    d.PressButton(KC_IDCANCEL);

    D w;
    // The winding layout is shot with the fixed height ticked, so the height field is visible.
    Open(w, 0, 0, 2, Construction(3, true));
    ClickAuto(w, D::ID_FIXED);
    stairdlg::ScreenshotAndFit(w, "construction-data-winding", {KC_IDOK, KC_IDCANCEL, D::ID_HELP}, {D::ID_FIXED});
    w.PressButton(KC_IDCANCEL);
}

// ---------------------------------------------------------------------------------------------
// Besteck an Podesten

class LandingSteps : public stairdlg::StairDialogTest {};

// A top of 12 is stored, but mode 0 leaves the dimension field empty and disabled. Ticking
// "Maßeingabe" fills it with "12.0 mm". The four pictures form a 64 by 64 grid at x 10 and 197 and
// y 15 and 130.
TEST_F(LandingSteps, ModesPicturesAndThickness)
{
    C1 d;
    d.m_constr = Construction(3, true);
    d.m_constr.m_lnd_dstep_top = 12.0;
    kctest::ShowDialog(d);
    // mode 0 ticks "wie Stufen", the second of the group 1122, 1124, 1123, 1221
    EXPECT_EQ(d.GetRadioGroup(C1::ID_TOP), 1);
    EXPECT_EQ(d.GetCheck(C1::ID_LIKE), 1);
    EXPECT_EQ(d.GetItemText(C1::ID_DIMENSION), u"");
    EXPECT_FALSE(d.GetItem(C1::ID_DIMENSION)->IsEnabled());
    EXPECT_EQ(d.GetItemRect(C1::ID_DIMENSION), wxRect(136, 133, 60, 18));
    const wxPoint at[4] = {{10, 15}, {197, 15}, {10, 130}, {197, 130}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.GetItemRect(C1::PICTURES[k]), wxRect(at[k], wxSize(64, 64)));
        EXPECT_EQ(Region(d, C1::PICTURES[k], 0), (std::vector<int>{2, 0, 0, 63, 63}));
        EXPECT_EQ(DisplayList(d, C1::PICTURES[k]).size(), 14u) << "scale 2 with the overlay slot";
    }
    // thickness 0: like the steps, stored as −1
    EXPECT_EQ(d.GetCheck(C1::ID_LIKE_STEPS), 1);
    EXPECT_EQ(d.m_thickness_like_steps, 1);
    // The thickness of 0 from Construction already reads -1 after showing. Unticking puts 40 into
    // the field and focuses it, and ticking again stores -1.
    EXPECT_EQ(d.m_constr.m_lnd_step_d, -1.0);
    EXPECT_FALSE(d.GetItem(C1::ID_THICKNESS)->IsEnabled());
    ClickAuto(d, C1::ID_LIKE_STEPS);
    EXPECT_EQ(d.m_constr.m_lnd_step_d, 40.0);
    EXPECT_EQ(d.GetItemText(C1::ID_THICKNESS), u"40.0 mm");
    EXPECT_EQ(d.GetFocusItem(), C1::ID_THICKNESS);
    ClickAuto(d, C1::ID_LIKE_STEPS);
    EXPECT_EQ(d.m_constr.m_lnd_step_d, -1.0);

    // "Maßeingabe": the dimension, focused; out of range rejected
    ClickAuto(d, C1::ID_ENTRY);
    EXPECT_EQ(d.m_constr.m_lnd_dstep_pos, 3);
    EXPECT_TRUE(d.GetItem(C1::ID_DIMENSION)->IsEnabled());
    EXPECT_EQ(d.GetItemText(C1::ID_DIMENSION), u"12.0 mm");
    EXPECT_EQ(d.GetFocusItem(), C1::ID_DIMENSION);
    // 400 lies outside -300 to 300 mm, so the message appears and the stored top stays 12.
    TypeAndLeave(d, C1::ID_DIMENSION, u"400", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -300.0 mm und 300.0 mm liegen.");
    EXPECT_EQ(d.m_constr.m_lnd_dstep_top, 12.0);

    // a picture chooses its mode and ticks its radio button
    ClickPicture(d, C1::PICTURES[1], 30, 30);
    EXPECT_EQ(d.m_constr.m_lnd_dstep_pos, 2);
    EXPECT_EQ(d.GetCheck(C1::ID_BOTTOM), 1);
    EXPECT_FALSE(d.GetItem(C1::ID_DIMENSION)->IsEnabled());
    // the emptied field losing the focus is not read (its empty text would be the reset value)
    d.m_constr.m_lnd_dstep_top = 33.0;
    kctest::SendFocus(d.GetItem(C1::ID_DIMENSION), wxEVT_KILL_FOCUS);
    // Settle lets the queued kill-focus event be handled before the checks.
    kctest::Settle(30);
    EXPECT_EQ(d.GetItemText(C1::ID_DIMENSION), u"");
    EXPECT_EQ(d.m_constr.m_lnd_dstep_top, 33.0);
    stairdlg::ScreenshotAndFit(d, "landing-steps", {C1::ID_THICKNESS_LABEL, KC_IDOK, KC_IDCANCEL, C1::ID_HELP},
                               {C1::ID_TOP, C1::ID_BOTTOM, C1::ID_LIKE, C1::ID_ENTRY, C1::ID_LIKE_STEPS});
    d.PressButton(KC_IDOK);
    // OK leaves mode 2 and the thickness flag at 1, since the box was ticked again after the test
    // of 40.
    EXPECT_EQ(d.m_mode_radio, 2);
    EXPECT_EQ(d.m_thickness_like_steps, 1);
}

}  // namespace
