/*
 * Drives the flight-limit dialog through the plain-dialog fixture. Each test builds a record with
 * Limit, then either shows the dialog or runs it modally. It then checks the texts, focus and
 * selection, the help topic, the stored m_limit and the messages the fixture's notifier collected.
 * Cases are table-driven, and the measuring unit is set before each dialog is built, so the
 * field's text and the range message follow the unit. The last behavioural test shows that only an
 * untouched opening text keeps the exact limit; anything typed is read as typed.
 */
#include "dialogs/stair/DlgFlightLimits.h"

#include <gtest/gtest.h>

#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;
using kctest::SendFocus;
using plaintest::Selection;

// Empty fixture: the notifier, the help recorder, SetMeasuringUnit, TypeAndLeave and KeepShot all
// come from plaintest::PlainDialogs.
class FlightLimits : public plaintest::PlainDialogs {};

// When no max is passed it defaults to 60.0, which is the upper bound quoted in the range messages
// of the tests below.
DlgFlightLimitsRecord Limit(int inner, double limit, double max = 60.0)
{
    DlgFlightLimitsRecord r;
    r.m_inner = inner;
    r.m_limit = limit;
    r.m_limit_max = max;
    return r;
}

TEST_F(FlightLimits, OpensWithTheSideAndTheLimitInWholeMillimetres)
{
    struct Case {
        int unit, inner;
        double limit;
        const char* title;
        std::u16string field;
    };
    // inner 1 gives the inner title and 0 the outer one. The field shows the limit rounded to
    // whole millimetres, so 12.6 becomes "13 mm". Unit 1 (inch mode) still shows "40 mm" for this
    // dialog.
    const Case cases[] = {
        {0, 1, 12.6, "Innere Begrenzung der nutzbaren Laufbreite", u"13 mm"},
        {0, 0, -150.0, "Äussere Begrenzung der nutzbaren Laufbreite", u"-150 mm"},
        {1, 1, 40.0, "Innere Begrenzung der nutzbaren Laufbreite", u"40 mm"},  // also in inch mode
    };
    for (const Case& c : cases) {
        SetMeasuringUnit(c.unit);
        DlgFlightLimits d(Limit(c.inner, c.limit));
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle().utf8_string(), c.title);
        EXPECT_EQ(KCToUtf8(d.GetItemText(DlgFlightLimits::ID_LABEL)), c.title);
        EXPECT_EQ(KCToUtf8(d.GetItemText(DlgFlightLimits::ID_LIMIT)), KCToUtf8(c.field));
        EXPECT_EQ(d.GetFocusItem(), DlgFlightLimits::ID_LIMIT);
        // The whole opening text is selected, from 0 to its length; for "13 mm" that is (0, 5).
        EXPECT_EQ(Selection(d, DlgFlightLimits::ID_LIMIT), std::make_pair(0L, long(c.field.size())));
        EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDOK)), "OK");
        EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDCANCEL)), "Abbrechen");
        EXPECT_EQ(KCToUtf8(d.GetItemText(DlgFlightLimits::ID_HELP)), "Hilfe");
    }
}

TEST_F(FlightLimits, HelpOpensItsTopic)
{
    DlgFlightLimits d(Limit(1, 0.0));
    kctest::ShowDialog(d);
    d.PressButton(DlgFlightLimits::ID_HELP);
    // Help records exactly one topic and must leave the dialog open.
    EXPECT_EQ(help.topics, std::vector<int>{18});
    EXPECT_FALSE(d.IsClosing());
}

// Confirming with OK (the field has the focus): the limit taken, or kept with the range message.
TEST_F(FlightLimits, TypedLimitsAreCheckedFromMinus200UpToTheLargestValue)
{
    const std::string mm = "Das Maß muss hier zwischen -200.0 mm und 60.0 mm liegen.";
    // This is the millimetre range converted: -200 / 25.4 ≈ -7.87 and 60 / 25.4 ≈ 2.36.
    const std::string inch = "Das Maß muss hier zwischen -7.87 \" und 2.36 \" liegen.";
    struct Case {
        const char* name;
        int unit;
        std::u16string typed;
        double limit;
        std::string message;
    };
    // A rejected value leaves m_limit at the opening 10.0 and adds one message. In inch mode, "1"
    // is 25.4 mm and "3" is 76.2 mm, which is above 60. A typed "mm" suffix overrides inch mode,
    // so "30 mm" is 30.0.
    const Case cases[] = {
        {"Largest", 0, u"60", 60.0, ""},
        {"AboveLargest", 0, u"61", 10.0, mm},
        {"Smallest", 0, u"-200", -200.0, ""},
        {"BelowSmallest", 0, u"-201", 10.0, mm},
        {"InchesTyped", 1, u"1", 25.4, ""},
        {"MillimetresInInchMode", 1, u"30 mm", 30.0, ""},
        {"AboveInInches", 1, u"3", 10.0, inch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notifier belongs to the fixture and outlives each dialog, so its messages are
        // cleared per case.
        notifier.m_messages.clear();
        SetMeasuringUnit(c.unit);
        DlgFlightLimits d(Limit(0, 10.0));
        const int result = RunModal(d, [&] {
            d.SetItemText(DlgFlightLimits::ID_LIMIT, c.typed);
            d.PressButton(KC_IDOK);
        });
        // Every case expects KC_IDOK from RunModal, the rejected ones included.
        EXPECT_EQ(result, KC_IDOK);
        // Tolerance rather than equality, because the inch case goes through 1 × 25.4.
        EXPECT_NEAR(d.m_limit, c.limit, 1e-9);
        if (c.message.empty())
            EXPECT_TRUE(Messages().empty());
        else
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

// The opening text is the limit rounded to whole millimetres: confirming it untouched keeps the
// exact limit, also where the rounded text would lie beyond the largest value.
TEST_F(FlightLimits, TheUntouchedOpeningTextKeepsTheExactLimit)
{
    struct Case {
        const char* name;
        int unit;
        double limit, max;
        std::u16string typed;  // empty: untouched
        double result;
    };
    // In UntouchedAtTheLargestValue the max is 12.6, so reading the shown "13 mm" would fall
    // outside the range. Keeping it untouched must still give 12.6 with no message.
    // TypedSameWholeNumber shows that retyping the rounded value, even with a trailing space,
    // counts as typed.
    const Case cases[] = {
        {"Untouched", 0, 12.6, 60.0, u"", 12.6},
        {"UntouchedInInchMode", 1, 12.6, 60.0, u"", 12.6},
        {"UntouchedAtTheLargestValue", 0, 12.6, 12.6, u"", 12.6},
        {"TypedReadAsTyped", 0, 12.6, 60.0, u"13", 13.0},
        {"TypedSameWholeNumber", 0, 12.6, 60.0, u"13 mm ", 13.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMeasuringUnit(c.unit);
        DlgFlightLimits d(Limit(1, c.limit, c.max));
        const int result = RunModal(d, [&] {
            if (!c.typed.empty())
                d.SetItemText(DlgFlightLimits::ID_LIMIT, c.typed);
            d.PressEnter();
        });
        EXPECT_EQ(result, KC_IDOK);
        // Exact equality: the untouched case must return the record's own value, not a reparsed
        // one.
        EXPECT_EQ(d.m_limit, c.result);
        EXPECT_TRUE(notifier.m_messages.empty());
    }

    // once changed, the field is read as typed, even when the opening text is typed again
    DlgFlightLimits d(Limit(1, 12.6));
    kctest::ShowDialog(d);
    // After "20" has been taken, typing "13 mm" (the opening text) gives 13.0, not the original
    // 12.6.
    TypeAndLeave(d, DlgFlightLimits::ID_LIMIT, u"20", false);
    EXPECT_EQ(d.m_limit, 20.0);
    TypeAndLeave(d, DlgFlightLimits::ID_LIMIT, u"13 mm", false);
    EXPECT_EQ(d.m_limit, 13.0);
}

TEST_F(FlightLimits, OnTheScreen)
{
    DlgFlightLimits d(Limit(0, -12.0));
    kctest::ShowDialog(d);
    // The outer side with a negative limit is used for the kept screenshot.
    KeepShot(d, "dlgflightlimits", {DlgFlightLimits::ID_LABEL, KC_IDOK, KC_IDCANCEL, DlgFlightLimits::ID_HELP});
}

}  // namespace
