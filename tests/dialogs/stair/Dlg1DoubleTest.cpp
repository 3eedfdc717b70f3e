/*
 * Tests Dlg1Double, a dialog built from a Dlg1DoubleRecord that edits one length or angle value
 * and can show a check box tied to the value field. Coupled builds records in which the box
 * enables the field (kA), disables it (kB), swaps in an alternative value (kC), or is a plain flag
 * (kNone). Table tests open each record and compare the caption, texts, box state, field state,
 * focus and selection. ClickBox moves the focus before pressing the box, as a real click would, so
 * any text left in the field is checked first. The entry tests type into the field and press OK or
 * Cancel inside RunModal, then compare the stored value, the shown text and any notifier message.
 */
#include "dialogs/stair/Dlg1Double.h"

#include <gtest/gtest.h>

#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;
using kctest::SendFocus;
using plaintest::Selection;

class OneValue : public plaintest::PlainDialogs {};

// kNone leaves all three coupling flags false; each of kA, kB and kC sets exactly one of them in
// Coupled.
constexpr int kNone = 0, kA = 1, kB = 2, kC = 3;

// The value 1000, the alternative 800 and the minimum 250 differ, so the field text shows which
// one the dialog displays. For example, Coupled(kB, 1) sets only m_check_disables and ticks the
// box, and the table expects a disabled field showing "1000.0 mm".
Dlg1DoubleRecord Coupled(int coupling, int check)
{
    Dlg1DoubleRecord r;
    r.m_show_check = 1;
    r.m_check = check;
    r.m_check_enables = coupling == kA;
    r.m_check_disables = coupling == kB;
    r.m_check_alt = coupling == kC;
    r.m_min = 250.0;
    r.m_max = 10000.0;
    r.m_value = 1000.0;
    r.m_alt_value = 800.0;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Texts and the first state

TEST_F(OneValue, OpensWithItsTextsTheBoxAndTheFieldState)
{
    // Each row gives a record and what ShowDialog must produce from it: the caption, the texts,
    // whether the box shows, whether the field is enabled, and the field text.
    struct Case {
        const char* name;
        Dlg1DoubleRecord record;
        const char* caption;
        const char* label;
        const char* check_text;
        bool box_shown;
        bool field_enabled;
        std::u16string field;
    };
    // These own texts must replace the defaults seen in the Defaults row; the value 1234.5 shows
    // as "1234.5 mm".
    Dlg1DoubleRecord own = Coupled(kNone, 1);
    own.m_caption = u"Treppenmaß bearbeiten";
    own.m_label = u"Lauflinienabstand:";
    own.m_check_text = u"alle Läufe gleich";
    own.m_value = 1234.5;
    // The box is hidden, yet m_check_enables with m_check 0 still leaves the field disabled, so
    // the coupling follows m_check even when the box is not shown.
    Dlg1DoubleRecord hidden = Coupled(kA, 0);
    hidden.m_show_check = 0;
    // Starts from a default record, so the box is hidden as in the Defaults row; an angle shows
    // three decimals and a degree sign, so 45.5 becomes "45.500°".
    Dlg1DoubleRecord angle;
    angle.m_is_angle = 1;
    angle.m_value = 45.5;
    const Case cases[] = {
        {"Defaults", {}, "Werte eingeben", "Wert 1", "alle gleich setzen", false, true, u"0.0 mm"},
        {"OwnTexts", own, "Treppenmaß bearbeiten", "Lauflinienabstand:", "alle Läufe gleich", true, true, u"1234.5 mm"},
        {"HiddenBoxStillCouples", hidden, "Werte eingeben", "Wert 1", "alle gleich setzen", false, false, u"1000.0 mm"},
        {"AUnticked", Coupled(kA, 0), "Werte eingeben", "Wert 1", "alle gleich setzen", true, false, u"1000.0 mm"},
        {"ATicked", Coupled(kA, 1), "Werte eingeben", "Wert 1", "alle gleich setzen", true, true, u"1000.0 mm"},
        {"BTicked", Coupled(kB, 1), "Werte eingeben", "Wert 1", "alle gleich setzen", true, false, u"1000.0 mm"},
        {"BUnticked", Coupled(kB, 0), "Werte eingeben", "Wert 1", "alle gleich setzen", true, true, u"1000.0 mm"},
        {"CTicked", Coupled(kC, 1), "Werte eingeben", "Wert 1", "alle gleich setzen", true, false, u"1000.0 mm"},
        {"CUnticked", Coupled(kC, 0), "Werte eingeben", "Wert 1", "alle gleich setzen", true, true, u"1000.0 mm"},
        {"Angle", angle, "Werte eingeben", "Wert 1", "alle gleich setzen", false, true, u"45.500°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dlg1Double d(c.record);
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle().utf8_string(), c.caption);
        EXPECT_EQ(KCToUtf8(d.GetItemText(Dlg1Double::ID_LABEL)), c.label);
        EXPECT_EQ(KCToUtf8(d.GetItemText(Dlg1Double::ID_CHECK)), c.check_text);
        EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDOK)), "OK");
        EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDCANCEL)), "Abbrechen");
        EXPECT_EQ(d.GetItem(Dlg1Double::ID_CHECK)->IsShown(), c.box_shown);
        // The box state is compared only while the box is visible.
        if (c.box_shown) {
            EXPECT_EQ(d.GetCheck(Dlg1Double::ID_CHECK), c.record.m_check);
        }
        EXPECT_EQ(d.GetItem(Dlg1Double::ID_VALUE)->IsEnabled(), c.field_enabled);
        EXPECT_EQ(KCToUtf8(d.GetItemText(Dlg1Double::ID_VALUE)), KCToUtf8(c.field));
        // An enabled field takes the focus with all of its text selected, from 0 to its length: 0
        // to 9 for "1000.0 mm".
        if (c.field_enabled) {
            EXPECT_EQ(d.GetFocusItem(), Dlg1Double::ID_VALUE);
            EXPECT_EQ(Selection(d, Dlg1Double::ID_VALUE), std::make_pair(0L, long(c.field.size())));
        } else {
            EXPECT_NE(d.GetFocusItem(), Dlg1Double::ID_VALUE) << "a disabled field takes no focus";
        }
    }
}

// A default record hides the box, and m_check must come back from OK exactly as it was set, for
// both 0 and 1.
TEST_F(OneValue, AHiddenBoxReturnsItsStateUnchanged)
{
    for (int check : {0, 1}) {
        Dlg1DoubleRecord r;
        r.m_check = check;
        Dlg1Double d(r);
        EXPECT_EQ(RunModal(d, [&] { d.PressButton(KC_IDOK); }), KC_IDOK);
        EXPECT_EQ(d.m_check, check);
    }
}

// ---------------------------------------------------------------------------------------------
// The check box toggles: the field's text and state, never the value

// A click on the check box: the focus moves to the box (the field left is checked), then the
// box reports the click.
void ClickBox(Dlg1Double& d)
{
    // Focus 0 means that no item has the focus; the box itself is skipped, so only a field that
    // loses the focus to the box gets a kill-focus event.
    if (const int focused = d.GetFocusItem(); focused != 0 && focused != Dlg1Double::ID_CHECK)
        SendFocus(d.GetItem(focused), wxEVT_KILL_FOCUS);
    SendFocus(d.GetItem(Dlg1Double::ID_CHECK), wxEVT_SET_FOCUS);
    // The value is read after the kill-focus event, so a commit on leaving the field is allowed;
    // only the press on the box must not change m_value.
    const double before = d.m_value;
    d.PressButton(Dlg1Double::ID_CHECK);
    EXPECT_EQ(d.m_value, before) << "a toggle never writes the value";
}

TEST_F(OneValue, TogglesWriteOnlyTheFieldText)
{
    struct State {
        int check;
        std::u16string field;
        bool enabled;
    };
    // first and second are the states expected after the first and the second click, starting from
    // the record's check state, start.
    struct Case {
        const char* name;
        int coupling, start;
        State first, second;
        // The value after OK: a shown text becomes the value when its field loses the focus
        // (to the box, or to OK).
        double value_after_ok;
    };
    // In ATickedOff, the enabled field shows 1000.0 mm. The first click disables it and shows the
    // minimum, 250.0 mm. The second click enables it, still showing 250.0 mm, and OK then commits
    // that text, so the value becomes 250. In AUntickedOn the field is disabled when OK is
    // pressed, so the 250.0 mm it shows never becomes the value, and 1000 stays.
    const Case cases[] = {
        {"ATickedOff", kA, 1, {0, u"250.0 mm", false}, {1, u"250.0 mm", true}, 250.0},
        {"AUntickedOn", kA, 0, {1, u"1000.0 mm", true}, {0, u"250.0 mm", false}, 1000.0},
        {"BUntickedOn", kB, 0, {1, u"1000.0 mm", false}, {0, u"250.0 mm", true}, 250.0},
        {"BTickedOff", kB, 1, {0, u"250.0 mm", true}, {1, u"250.0 mm", false}, 250.0},
        {"CUntickedOn", kC, 0, {1, u"800.0 mm", false}, {0, u"800.0 mm", true}, 800.0},
        {"CTickedOff", kC, 1, {0, u"800.0 mm", true}, {1, u"800.0 mm", false}, 800.0},
        {"PlainFlag", kNone, 0, {1, u"1000.0 mm", true}, {0, u"1000.0 mm", true}, 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dlg1Double d(Coupled(c.coupling, c.start));
        kctest::ShowDialog(d);
        for (const State& s : {c.first, c.second}) {
            ClickBox(d);
            EXPECT_EQ(d.m_check, s.check);
            EXPECT_EQ(d.GetCheck(Dlg1Double::ID_CHECK), s.check);
            EXPECT_EQ(KCToUtf8(d.GetItemText(Dlg1Double::ID_VALUE)), KCToUtf8(s.field));
            EXPECT_EQ(d.GetItem(Dlg1Double::ID_VALUE)->IsEnabled(), s.enabled);
            // The focus lands on the field when the field is enabled and stays on the box
            // otherwise.
            EXPECT_EQ(d.GetFocusItem(), s.enabled ? Dlg1Double::ID_VALUE : Dlg1Double::ID_CHECK);
        }
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(d.m_value, c.value_after_ok);
        // No shown text, not even the minimum of 250, may raise a range message.
        EXPECT_TRUE(notifier.m_messages.empty());
    }
}

TEST_F(OneValue, AnAngleDialogShowsTheAlternativeInDegrees)
{
    // After the click the alternative value, 180, inside the range 0 to 720, shows in the angle
    // format.
    Dlg1DoubleRecord r = Coupled(kC, 0);
    r.m_is_angle = 1;
    r.m_min = 0.0;
    r.m_max = 720.0;
    r.m_value = 90.0;
    r.m_alt_value = 180.0;
    Dlg1Double d(r);
    kctest::ShowDialog(d);
    ClickBox(d);
    EXPECT_EQ(KCToUtf8(d.GetItemText(Dlg1Double::ID_VALUE)), "180.000°");
}

// ---------------------------------------------------------------------------------------------
// Entries

TEST_F(OneValue, EntriesAreCheckedAgainstTheRangeInTheCurrentUnit)
{
    // Each row gives the unit, the range and the typed text, then the value and the text expected
    // after OK, and the single expected message, if any.
    struct Case {
        const char* name;
        int unit;
        int is_angle;
        double min, max, value;
        std::u16string typed;
        double result;
        std::u16string shown;
        std::string message;  // empty: accepted
    };
    // A comma serves as the decimal point, and "1,25 m" is read with its unit as 1250 mm. In
    // inches, "20" becomes 508 mm. "5" inches is 127 mm, below 250, so it is refused: the field
    // goes back to 1000 mm, shown as 39.37 ", and the limits are given in inches as 250/25.4 =
    // 9.84 and 10000/25.4 = 393.70.
    const Case cases[] = {
        {"AngleWithComma", 0, 1, 0.0, 720.0, 90.0, u"45,5", 45.5, u"45.500°", ""},
        {"AngleAbove", 0, 1, 0.0, 720.0, 90.0, u"800", 90.0, u"90.000°",
         "Das Maß muss hier zwischen 0.000° und 720.000° liegen."},
        {"LengthInMillimetres", 0, 0, 250.0, 10000.0, 1000.0, u"1,25 m", 1250.0, u"1250.0 mm", ""},
        {"LengthBelowInInches", 1, 0, 250.0, 10000.0, 1000.0, u"5", 1000.0, u"39.37 \"",
         "Das Maß muss hier zwischen 9.84 \" und 393.70 \" liegen."},
        {"LengthInInches", 1, 0, 250.0, 10000.0, 1000.0, u"20", 508.0, u"20.00 \"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.m_messages.clear();
        // Each row sets its own unit, so no row depends on the one before it.
        SetMeasuringUnit(c.unit);
        Dlg1DoubleRecord r;
        r.m_is_angle = c.is_angle;
        r.m_min = c.min;
        r.m_max = c.max;
        r.m_value = c.value;
        Dlg1Double d(r);
        const int result = RunModal(d, [&] {
            // The field gets the focus before the text is set, so that pressing OK leaves a
            // focused field whose entry is checked.
            SendFocus(d.GetItem(Dlg1Double::ID_VALUE), wxEVT_SET_FOCUS);
            d.SetItemText(Dlg1Double::ID_VALUE, c.typed);
            d.PressButton(KC_IDOK);
        });
        EXPECT_EQ(result, KC_IDOK) << "a refused entry keeps the value, OK still closes";
        EXPECT_NEAR(d.m_value, c.result, 1e-9);
        EXPECT_EQ(KCToUtf8(d.GetItemText(Dlg1Double::ID_VALUE)), KCToUtf8(c.shown));
        if (c.message.empty())
            EXPECT_TRUE(Messages().empty());
        else
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(OneValue, CancelAfterARefusedEntryShowsNoMessage)
{
    Dlg1DoubleRecord r;
    r.m_is_angle = 1;
    r.m_min = 0.0;
    r.m_max = 720.0;
    r.m_value = 90.0;
    Dlg1Double d(r);
    // Cancel follows a refused entry, then the field receives a late kill-focus event. Neither may
    // produce a message, and the value stays 90.
    const int result = RunModal(d, [&] {
        SendFocus(d.GetItem(Dlg1Double::ID_VALUE), wxEVT_SET_FOCUS);
        d.SetItemText(Dlg1Double::ID_VALUE, u"800");
        d.PressButton(KC_IDCANCEL);
        SendFocus(d.GetItem(Dlg1Double::ID_VALUE), wxEVT_KILL_FOCUS);
    });
    // Lets pending events run before the notifier is checked, so a delayed message would still be
    // caught.
    kctest::Settle(50);
    EXPECT_EQ(result, KC_IDCANCEL);
    EXPECT_EQ(d.m_value, 90.0);
    EXPECT_TRUE(notifier.m_messages.empty());
}

TEST_F(OneValue, OnTheScreen)
{
    // A kB record with a long label; KeepShot is given the ids of the label, the box and both
    // buttons.
    Dlg1DoubleRecord r = Coupled(kB, 0);
    r.m_caption = u"Stufenmaß setzen";
    r.m_label = u"Stufenmaß (250.0 mm - 10000.0 mm):";
    Dlg1Double d(r);
    kctest::ShowDialog(d);
    KeepShot(d, "dlg1double", {Dlg1Double::ID_LABEL, Dlg1Double::ID_CHECK, KC_IDOK, KC_IDCANCEL});
}

}  // namespace
