/*
 * Drives the step-going dialog and the two-measure step dialog through the small-dialog fixture.
 * Each test builds a record, then either shows the dialog or runs it modally, types into fields,
 * and checks the stored members, the refusal messages the fixture's notifier recorded, and the
 * help topics. Typed values are read in the current measuring unit, with a comma or a point as the
 * decimal mark and an optional unit suffix. A refused value leaves the member at its old value.
 * The OnTheScreen tests keep a PNG and check that the listed labels fit their controls.
 */
#include "dialogs/stair/DlgMeasModeStep.h"
#include "dialogs/stair/DlgStep.h"

#include <gtest/gtest.h>

#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;
using kctest::SendFocus;
using plaintest::Selection;

class StepGoing : public plaintest::PlainDialogs {};

// Builds a record with the going and its lower bound only; the upper bound of 5000 mm that the
// messages report is not set here.
DlgStepRecord Going(double going, double min_going)
{
    DlgStepRecord r;
    r.m_going = going;
    r.m_min_going = min_going;
    r.m_rejected = 1;  // whatever the opener left: cleared when the dialog opens
    return r;
}

TEST_F(StepGoing, OpensWithTheGoingSelected)
{
    DlgStep d(Going(280.0, 259.0));
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle().utf8_string(), "Auftritt setzen");
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgStep::ID_LABEL)), "Auftritt:");
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgStep::ID_GOING)), "280.0 mm");
    EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDOK)), "OK");
    EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDCANCEL)), "Abbrechen");
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgStep::ID_HELP)), "Hilfe");
    EXPECT_EQ(d.GetFocusItem(), DlgStep::ID_GOING);
    // "280.0 mm" is eight characters, so (0, 8) means the whole text is selected and the first
    // keystroke replaces it.
    EXPECT_EQ(Selection(d, DlgStep::ID_GOING), std::make_pair(0L, 8L));
    EXPECT_EQ(d.m_rejected, 0);
    // The help button hands topic 18 to the fixture's help recorder.
    d.PressButton(DlgStep::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{18});
}

TEST_F(StepGoing, GoingsAreCheckedFromTheLowestGoingUpTo5000)
{
    struct Case {
        const char* name;
        int unit;
        std::u16string typed;
        double going;
        std::string message;
    };
    // "5000,1" is read with a comma decimal as 5000.1, just above the cap, and "25 cm" as 250 mm,
    // below 259. In inches, 11 gives 11 × 25.4 = 279.4 mm. "200" exceeds 5000 / 25.4 ≈ 196.85,
    // while 259 / 25.4 ≈ 10.20 is the lower bound shown. Refused cases keep the opening 280.0.
    const Case cases[] = {
        {"Lowest", 0, u"259", 259.0, ""},
        {"Largest", 0, u"5000", 5000.0, ""},
        {"AboveLargest", 0, u"5000,1", 280.0, "Das Maß muss hier zwischen 259.0 mm und 5000.0 mm liegen."},
        {"BelowLowest", 0, u"25 cm", 280.0, "Das Maß muss hier zwischen 259.0 mm und 5000.0 mm liegen."},
        {"Inches", 1, u"11", 279.4, ""},
        {"AboveInInches", 1, u"200", 280.0, "Das Maß muss hier zwischen 10.20 \" und 196.85 \" liegen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty message list, so only its own refusal is counted.
        notifier.m_messages.clear();
        // Unit 0 reports in millimetres and unit 1 in inches, as the expected messages show.
        SetMeasuringUnit(c.unit);
        DlgStep d(Going(280.0, 259.0));
        kctest::ShowDialog(d);
        // The last argument tells the fixture's helper whether this case expects a refusal.
        TypeAndLeave(d, DlgStep::ID_GOING, c.typed, !c.message.empty());
        // A tolerance is needed because the inch conversion of 11 to 279.4 is not exact in binary.
        EXPECT_NEAR(d.m_going, c.going, 1e-9);
        // Leaving a field with a refused value sets the flag; an accepted value leaves the 0 the
        // dialog set on opening.
        EXPECT_EQ(d.m_rejected, c.message.empty() ? 0 : 1);
        if (c.message.empty())
            EXPECT_TRUE(Messages().empty());
        else
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(StepGoing, ARefusedGoingKeepsTheDialogOpenOnce)
{
    DlgStep d(Going(280.0, 259.0));
    std::vector<int> seen;
    // The first OK with 5000.1 is refused, which keeps the dialog open, returns focus to the field
    // and restores "280.0 mm". The second OK with 310 is accepted and closes the dialog with
    // KC_IDOK.
    const int result = RunModal(d, [&] {
        d.SetItemText(DlgStep::ID_GOING, u"5000.1");
        d.PressButton(KC_IDOK);
        seen.push_back(d.m_rejected);
        EXPECT_FALSE(d.IsClosing()) << "stays open";
        EXPECT_EQ(d.GetFocusItem(), DlgStep::ID_GOING);
        EXPECT_EQ(KCToUtf8(d.GetItemText(DlgStep::ID_GOING)), "280.0 mm");
        d.SetItemText(DlgStep::ID_GOING, u"310");
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(seen, std::vector<int>{0}) << "the flag is cleared by the OK it stopped";
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_going, 310.0);
    // Only the first OK produced a message; the accepted 310 adds none.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Das Maß muss hier zwischen 259.0 mm und 5000.0 mm liegen."});
}

TEST_F(StepGoing, TypingAndEnterClosesWithTheTypedGoing)
{
    DlgStep d(Going(280.0, 259.0));
    const int result = RunModal(d, [&] {
        // The comma decimal gives 295.5 mm, and Return acts as OK.
        d.SetItemText(DlgStep::ID_GOING, u"295,5");
        kctest::PressKey(d, WXK_RETURN);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_going, 295.5);
    EXPECT_TRUE(notifier.m_messages.empty());
}

TEST_F(StepGoing, OnTheScreen)
{
    DlgStep d(Going(280.0, 259.0));
    kctest::ShowDialog(d);
    // The label and the three buttons must each fit their text.
    KeepShot(d, "dlgstep", {DlgStep::ID_LABEL, KC_IDOK, KC_IDCANCEL, DlgStep::ID_HELP});
}

// ---------------------------------------------------------------------------------------------
// The measured step

class MeasuredStep : public plaintest::PlainDialogs {};

TEST_F(MeasuredStep, OpensWithBothMeasures)
{
    // Default-constructed, so both measures open at 0.0 mm.
    DlgMeasModeStep d;
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle().utf8_string(), "Werte eingeben");
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgMeasModeStep::ID_INNER_LABEL)), "Maß innen:");
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgMeasModeStep::ID_OUTER_LABEL)), "Maß aussen:");
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgMeasModeStep::ID_INNER)), "0.0 mm");
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgMeasModeStep::ID_OUTER)), "0.0 mm");
    EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDOK)), "OK");
    EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDCANCEL)), "Abbrechen");
    EXPECT_EQ(d.GetFocusItem(), DlgMeasModeStep::ID_INNER);
    // "0.0 mm" is six characters, so (0, 6) selects the whole inner field.
    EXPECT_EQ(Selection(d, DlgMeasModeStep::ID_INNER), std::make_pair(0L, 6L));
}

TEST_F(MeasuredStep, EachMeasureIsCheckedAgainstItsRange)
{
    // This is the range both fields report when the record leaves their bounds unset: 0 to 10000
    // mm.
    const std::string range = "Das Maß muss hier zwischen 0.0 mm und 10000.0 mm liegen.";
    struct Case {
        std::u16string typed;
        double value;
        bool refused;
    };
    // Each case opens with both measures at 500. "-1" falls below 0 and "10000.5" above 10000, so
    // both keep 500. "1,2 m" is read as 1.2 m = 1200 mm. Both bounds themselves are accepted.
    const Case cases[] = {{u"0", 0.0, false}, {u"10000", 10000.0, false}, {u"-1", 500.0, true},
                          {u"10000.5", 500.0, true}, {u"1,2 m", 1200.0, false}};
    for (int field : {int(DlgMeasModeStep::ID_INNER), int(DlgMeasModeStep::ID_OUTER)})
        for (const Case& c : cases) {
            SCOPED_TRACE(KCToUtf8(c.typed));
            notifier.m_messages.clear();
            DlgMeasModeStepRecord r;
            r.m_inner = 500.0;
            r.m_outer = 500.0;
            DlgMeasModeStep d(r);
            kctest::ShowDialog(d);
            TypeAndLeave(d, field, c.typed, c.refused);
            EXPECT_EQ(field == DlgMeasModeStep::ID_INNER ? d.m_inner : d.m_outer, c.value);
            // The field that was not typed into must stay at 500.
            EXPECT_EQ(field == DlgMeasModeStep::ID_INNER ? d.m_outer : d.m_inner, 500.0);
            EXPECT_EQ(Messages(), c.refused ? std::vector<std::string>{range} : std::vector<std::string>{});
        }
    // each field has its own range, reported in the current unit
    SetMeasuringUnit(1);
    // Only the outer bounds are set; 254 to 2540 mm show as 10.00" to 100.00" at 25.4 mm per inch.
    notifier.m_messages.clear();
    DlgMeasModeStepRecord r;
    r.m_outer_min = 254.0;
    r.m_outer_max = 2540.0;
    r.m_outer = 500.0;
    DlgMeasModeStep d(r);
    kctest::ShowDialog(d);
    // 9" is 228.6 mm, below 254, so it is refused.
    TypeAndLeave(d, DlgMeasModeStep::ID_OUTER, u"9", true);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Das Maß muss hier zwischen 10.00 \" und 100.00 \" liegen."});
    TypeAndLeave(d, DlgMeasModeStep::ID_OUTER, u"12", false);
    // 12" × 25.4 = 304.8 mm, inside the outer range.
    EXPECT_NEAR(d.m_outer, 304.8, 1e-9);
}

TEST_F(MeasuredStep, AValueConfirmedWithEnterIsTaken)
{
    for (int field : {int(DlgMeasModeStep::ID_INNER), int(DlgMeasModeStep::ID_OUTER)}) {
        DlgMeasModeStep d;
        const int result = RunModal(d, [&] {
            // Focus goes to the field first, so Return takes that field's text; the other measure
            // keeps its default 0.
            SendFocus(d.GetItem(field), wxEVT_SET_FOCUS);
            d.SetItemText(field, u"870");
            kctest::PressKey(d, WXK_RETURN);
        });
        EXPECT_EQ(result, KC_IDOK);
        EXPECT_EQ(d.m_inner, field == DlgMeasModeStep::ID_INNER ? 870.0 : 0.0);
        EXPECT_EQ(d.m_outer, field == DlgMeasModeStep::ID_OUTER ? 870.0 : 0.0);
    }
}

TEST_F(MeasuredStep, OnTheScreen)
{
    DlgMeasModeStep d;
    kctest::ShowDialog(d);
    KeepShot(d, "dlgmeasmodestep",
             {DlgMeasModeStep::ID_INNER_LABEL, DlgMeasModeStep::ID_OUTER_LABEL, KC_IDOK, KC_IDCANCEL});
}

}  // namespace
