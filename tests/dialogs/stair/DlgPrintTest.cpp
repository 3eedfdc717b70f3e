/*
 * Tests three print dialogs under the plain-dialog fixture: the margins, the
 * current-page-or-everything choice and the part-list options. Margin records are made from four
 * slot integers in hundredths of a millimetre and written back to them, with the unit set before
 * each dialog. The part-list record is unpacked from an integer setting and packed back into one.
 * For the part-list pictures, RecordedPartList hands the dialog recording controls, and the
 * captured calls are compared with the set-up a symbol makes and with fixed word lists. A last
 * test reads pixels from a screenshot.
 */
#include "dialogs/stair/DlgPartListParams.h"
#include "dialogs/stair/DlgPrint.h"
#include "dialogs/stair/DlgPrintMargin.h"

#include <gtest/gtest.h>

// Before the display helpers, whose X11 header defines Bool.
#include "tests/dialogs/stair/pictures/RecordingControl.h"

#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;
using kctest::SendFocus;
using pictest::RecordedCall;
using pictest::RecordingControl;

// Empty fixture; everything comes from plaintest::PlainDialogs.
class PrintDialogs : public plaintest::PlainDialogs {};

// ---------------------------------------------------------------------------------------------
// Print margins

TEST_F(PrintDialogs, MarginsOpenWithTheirTextsAndValues)
{
    // Slot values are hundredths of a millimetre: 1000 shows as "10.0 mm", 1270 as "12.7 mm" and
    // 2540 as "25.4 mm".
    DlgPrintMargin d(PrintMarginRecordFromSlot(1000, 1270, 2540, 0));
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle().utf8_string(), "Druckränder setzen");
    const std::pair<int, const char*> texts[] = {
        {DlgPrintMargin::ID_LEFT_LABEL, "Linker Rand"},   {DlgPrintMargin::ID_RIGHT_LABEL, "Rechter Rand"},
        {DlgPrintMargin::ID_TOP_LABEL, "Oberer Rand"},    {DlgPrintMargin::ID_BOTTOM_LABEL, "Unterer Rand"},
        {DlgPrintMargin::ID_LEFT, "10.0 mm"},             {DlgPrintMargin::ID_RIGHT, "12.7 mm"},
        {DlgPrintMargin::ID_TOP, "25.4 mm"},              {DlgPrintMargin::ID_BOTTOM, "0.0 mm"},
        {DlgPrintMargin::ID_HELP, "Hilfe"},               {KC_IDOK, "OK"},
        {KC_IDCANCEL, "Abbrechen"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(KCToUtf8(d.GetItemText(id)), text) << id;
    // The left margin field has the focus on opening.
    EXPECT_EQ(d.GetFocusItem(), DlgPrintMargin::ID_LEFT);
    // the help button has no action
    d.PressButton(DlgPrintMargin::ID_HELP);
    EXPECT_TRUE(help.topics.empty());
    EXPECT_FALSE(d.IsClosing());
}

// A margin typed and confirmed, then stored in the slot as the printer set-up does.
TEST_F(PrintDialogs, MarginsAreCheckedAndStoredInWholeMillimetres)
{
    struct Case {
        const char* name;
        int unit;
        int field;
        std::u16string typed;
        std::u16string shown_first;  // the field's opening text
        int left, right, top, bottom;  // the slot afterwards, hundredths of a millimetre
        std::string message;
    };
    // A margin is stored in whole millimetres, so 12.7 becomes 1200, and the range is 0 to 200 mm.
    // In inch mode 1" = 25.4 mm is stored as 2500, the bound 200 / 25.4 gives 7.87", and the
    // opening 10 mm shows as 0.39". A refused value leaves the slot at 1000.
    const Case cases[] = {
        {"Fraction", 0, DlgPrintMargin::ID_LEFT, u"12.7", u"10.0 mm", 1200, 1000, 1000, 1000, ""},
        {"Largest", 0, DlgPrintMargin::ID_BOTTOM, u"200", u"10.0 mm", 1000, 1000, 1000, 20000, ""},
        {"Above", 0, DlgPrintMargin::ID_RIGHT, u"250", u"10.0 mm", 1000, 1000, 1000, 1000,
         "Das Maß muss hier zwischen 0.0 mm und 200.0 mm liegen."},
        {"Below", 0, DlgPrintMargin::ID_TOP, u"-1", u"10.0 mm", 1000, 1000, 1000, 1000,
         "Das Maß muss hier zwischen 0.0 mm und 200.0 mm liegen."},
        {"OneInch", 1, DlgPrintMargin::ID_TOP, u"1", u"0.39 \"", 1000, 1000, 2500, 1000, ""},
        {"AboveInInches", 1, DlgPrintMargin::ID_LEFT, u"8", u"0.39 \"", 1000, 1000, 1000, 1000,
         "Das Maß muss hier zwischen 0.00 \" und 7.87 \" liegen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.m_messages.clear();
        SetMeasuringUnit(c.unit);
        DlgPrintMargin d(PrintMarginRecordFromSlot(1000, 1000, 1000, 1000));
        const int result = RunModal(d, [&] {
            EXPECT_EQ(KCToUtf8(d.GetItemText(c.field)), KCToUtf8(c.shown_first));
            SendFocus(d.GetItem(c.field), wxEVT_SET_FOCUS);
            d.SetItemText(c.field, c.typed);
            d.PressButton(KC_IDOK);
        });
        EXPECT_EQ(result, KC_IDOK);
        // Zeroed first, since PrintMarginRecordToSlot fills all four through references.
        int left = 0, right = 0, top = 0, bottom = 0;
        PrintMarginRecordToSlot(d.Record(), left, right, top, bottom);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
        if (c.message.empty())
            EXPECT_TRUE(Messages().empty());
        else
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(PrintDialogs, AnInchIsShownAsOneInch)
{
    SetMeasuringUnit(1);
    // 2540 is exactly 25.4 mm and must show as "1.00", not a value rounded away from one inch.
    DlgPrintMargin d(PrintMarginRecordFromSlot(2540, 0, 0, 0));
    kctest::ShowDialog(d);
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgPrintMargin::ID_LEFT)), "1.00 \"");
}

// ---------------------------------------------------------------------------------------------
// Print choice

TEST_F(PrintDialogs, PrintChoiceOffersTheCurrentPageFirst)
{
    struct Case {
        int click;  // 0: none
        int print_all;
    };
    // No click keeps the current page (0), a click on all pages gives 1, and clicking the current
    // page again gives 0.
    for (const Case& c : {Case{0, 0}, Case{DlgPrint::ID_ALL_PAGES, 1}, Case{DlgPrint::ID_CURRENT_PAGE, 0}}) {
        DlgPrint d;
        const int result = RunModal(d, [&] {
            EXPECT_EQ(d.GetTitle().utf8_string(), "Drucken");
            EXPECT_EQ(KCToUtf8(d.GetItemText(DlgPrint::ID_CURRENT_PAGE)), "aktuelle Seite drucken");
            EXPECT_EQ(KCToUtf8(d.GetItemText(DlgPrint::ID_ALL_PAGES)), "alles drucken");
            EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDOK)), "OK");
            EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDCANCEL)), "Abbrechen");
            EXPECT_EQ(d.GetCheck(DlgPrint::ID_CURRENT_PAGE), 1) << "preselected";
            if (c.click) {
                d.SetCheck(c.click, 1);  // the radio as the user's click leaves it
                d.PressButton(c.click);
            }
            d.PressButton(KC_IDOK);
        });
        EXPECT_EQ(result, KC_IDOK);
        EXPECT_EQ(d.m_print_all, c.print_all);
    }
    // cancelled: the member stays
    DlgPrint d;
    EXPECT_EQ(RunModal(d, [&] {
                  d.SetCheck(DlgPrint::ID_ALL_PAGES, 1);
                  d.PressEscape();
              }),
              KC_IDCANCEL);
    EXPECT_EQ(d.m_print_all, 0);
}

// ---------------------------------------------------------------------------------------------
// Part-list options

TEST_F(PrintDialogs, PartListOptionsFromAndToTheSetting)
{
    // Setting 3 opens with "without mitre" and "straight 90°" checked. Checking the two other
    // options and pressing OK packs to 0. From setting 0, checking only "straight 90°" packs to 2.
    DlgPartListParams d(UnpackPartListParams(3));
    const int result = RunModal(d, [&] {
        EXPECT_EQ(d.GetTitle().utf8_string(), "Längenangaben und Schnittwinkel");
        const std::pair<int, const char*> texts[] = {
            {DlgPartListParams::ID_LENGTHS_LABEL, "Längenangaben"},
            {DlgPartListParams::ID_ANGLES_LABEL, "Schnittwinkel"},
            {DlgPartListParams::ID_OVER_ALL, "über alles"},
            {DlgPartListParams::ID_WITHOUT_MITRE, "ohne 2. Gehrung"},
            {DlgPartListParams::ID_STRAIGHT_0, "gerade: 0°"},
            {DlgPartListParams::ID_STRAIGHT_90, "gerade: 90°"},
            {DlgPartListParams::ID_HELP, "Hilfe"},
            {KC_IDOK, "OK"},
            {KC_IDCANCEL, "Abbrechen"},
        };
        for (const auto& [id, text] : texts)
            EXPECT_EQ(KCToUtf8(d.GetItemText(id)), text) << id;
        EXPECT_EQ(d.GetCheck(DlgPartListParams::ID_WITHOUT_MITRE), 1);
        EXPECT_EQ(d.GetCheck(DlgPartListParams::ID_STRAIGHT_90), 1);
        EXPECT_EQ(d.GetCheck(DlgPartListParams::ID_OVER_ALL), 0);
        EXPECT_EQ(d.GetCheck(DlgPartListParams::ID_STRAIGHT_0), 0);
        d.PressButton(DlgPartListParams::ID_HELP);  // no action
        EXPECT_TRUE(help.topics.empty());
        d.SetCheck(DlgPartListParams::ID_OVER_ALL, 1);
        d.SetCheck(DlgPartListParams::ID_STRAIGHT_0, 1);
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(PackPartListParams(d.Record()), 0);

    DlgPartListParams one(UnpackPartListParams(0));
    EXPECT_EQ(RunModal(one, [&] {
                  one.SetCheck(DlgPartListParams::ID_STRAIGHT_90, 1);
                  one.PressButton(KC_IDOK);
              }),
              KC_IDOK);
    EXPECT_EQ(PackPartListParams(one.Record()), 2);
}

// The part-list dialog drawing into recording stand-ins of its two controls.
class RecordedPartList : public DlgPartListParams {
public:
    using DlgPartListParams::DlgPartListParams;
    // These are declared before m_lengths and m_angles, so they are already constructed when those
    // controls take their addresses.
    RecordingControl lengths, angles;

protected:
    // The lengths id gets m_lengths and any other id gets m_angles.
    CPlotbadgectrl1& Picture(int id) override { return id == ID_LENGTHS_PICTURE ? m_lengths : m_angles; }

private:
    CPlotbadgectrl1 m_lengths{&lengths};
    CPlotbadgectrl1 m_angles{&angles};
};

// The words of the two pictures as they are drawn: the cut angles (two fans) and the lengths
// (two mitred members); −29 is sent as the word 65507.
const std::vector<std::int16_t> kAngleWords = {
    512, 1, 2, 5, 512, 2, 10, 22, 512, 3, 38, 27, 512, 4, 48, 22, 512, 5, 63, 5,
    652, 20, 9, 670, 16, -29, 67, 21, 20, 10, 64, 9,
    652, 19, 10, 660, 23, 6, 652, 64, 10, 660, 60, 6, 652, 41, 20, 660, 41, 23, 652, 31, 17, 660, 27, 21,
    652, 50, 17, 660, 54, 21,
    721, 42, 14, 40, 4,
    512, 6, 92, 5, 512, 7, 100, 22, 512, 8, 125, 27, 512, 9, 138, 22, 512, 10, 153, 5,
    652, 110, 9, 670, 106, -29, 157, 21, 110, 10, 154, 9,
    652, 109, 10, 660, 113, 6, 652, 154, 10, 660, 150, 6, 652, 131, 20, 660, 131, 23, 652, 121, 17, 660, 117, 21,
    652, 140, 17, 660, 144, 21,
    721, 132, 14, 130, 4,
    0};
// Both lists end with a 0 word, which is counted in their lengths.
const std::vector<std::int16_t> kLengthWords = {
    652, 18, 17, 660, 8, 7, 660, 70, 7, 660, 80, 17, 660, 18, 17,
    652, 80, 20, 660, 80, 30, 652, 8, 20, 660, 8, 30, 652, 5, 26, 660, 84, 26, 652, 5, 29, 660, 11, 23,
    652, 77, 29, 660, 83, 23,
    652, 108, 17, 660, 98, 7, 660, 160, 7, 660, 170, 17, 660, 108, 17,
    652, 170, 20, 660, 170, 30, 652, 108, 20, 660, 108, 30, 652, 105, 26, 660, 174, 26, 652, 105, 29, 660, 111, 23,
    652, 167, 29, 660, 173, 23,
    0};

TEST_F(PrintDialogs, PartListPicturesAreSetUpMovedAndDrawn)
{
    // The sizes are pinned first, so the count arguments checked later (135 and 91) match the
    // lists.
    ASSERT_EQ(kAngleWords.size(), 135u);
    ASSERT_EQ(kLengthWords.size(), 91u);
    // As int16 the word is -29; as uint16 it is 65536 - 29 = 65507.
    EXPECT_EQ(static_cast<std::uint16_t>(kAngleWords[25]), 65507u);

    // the calls of the profile set-up, as a symbol makes them
    RecordingControl reference;
    // InitProfileSymbol on a fresh control gives the reference set-up, and its call count setup
    // marks where the dialog's own drawing begins in each recording.
    CPlotbadge reference_ctrl(&reference);
    ACSymbol symbol;
    symbol.InitProfileSymbol(&reference_ctrl);
    const std::size_t setup = reference.calls.size();

    factors.factors.DlgPbdMv = 1500;
    RecordedPartList d;
    kctest::ShowDialog(d);
    // These are 1.5 times the lengths picture's (22, 40) in PartListPicturesOnTheScreen, which
    // matches DlgPbdMv set to 1500 here.
    EXPECT_EQ(d.GetItemRect(DlgPartListParams::ID_LENGTHS_PICTURE), wxRect(33, 60, 184, 40));
    EXPECT_EQ(d.GetItemRect(DlgPartListParams::ID_ANGLES_PICTURE), wxRect(363, 60, 184, 40));

    for (RecordingControl* rec : {&d.lengths, &d.angles}) {
        ASSERT_GT(rec->calls.size(), setup);
        // Both controls start with the same call ids, in the same order, as the reference set-up.
        for (std::size_t i = 0; i < setup; ++i)
            EXPECT_EQ(rec->calls[i].id, reference.calls[i].id) << "set-up call " << i;
        for (const RecordedCall& c : rec->calls) {
            EXPECT_EQ(c.check, KC_S_OK) << c.id;
            EXPECT_NE(c.id, 10) << "no hot regions";
        }
    }
    // the angles: ten texts (size 1, colour 0), then reset, the list, refresh
    const char16_t* const texts[] = {u"-45", u"-22.5", u"0", u"22.5", u" 45", u"-45", u"-67.5", u"90", u"67.5", u" 45"};
    // Only the calls made after the set-up are kept.
    const std::vector<RecordedCall> angles(d.angles.calls.begin() + static_cast<long>(setup), d.angles.calls.end());
    ASSERT_EQ(angles.size(), 13u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(angles[i].id, 5);
        // The text index runs from 1 to 10 in drawing order.
        EXPECT_EQ(angles[i].Int(0), i + 1);
        EXPECT_EQ(angles[i].args.at(1).text, texts[i]);
        EXPECT_EQ(angles[i].Int(2), 1);
        EXPECT_EQ(angles[i].Int(3), 0);
    }
    EXPECT_EQ(angles[10].id, 1);
    EXPECT_EQ(angles[11].id, 8);
    EXPECT_EQ(RecordingControl::Words(angles[11], 0), kAngleWords);
    // The count argument equals the list's length, including the closing 0.
    EXPECT_EQ(angles[11].Int(1), 135);
    EXPECT_EQ(angles[12].id, 7);
    // the lengths: reset, the list, refresh
    const std::vector<RecordedCall> lengths(d.lengths.calls.begin() + static_cast<long>(setup), d.lengths.calls.end());
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_EQ(lengths[0].id, 1);
    EXPECT_EQ(lengths[1].id, 8);
    EXPECT_EQ(RecordingControl::Words(lengths[1], 0), kLengthWords);
    // As for the angles, the count is the list's length, 91.
    EXPECT_EQ(lengths[1].Int(1), 91);
    EXPECT_EQ(lengths[2].id, 7);
}

// The pictures as the control draws them, and the dialog on the screen.
TEST_F(PrintDialogs, PartListPicturesOnTheScreen)
{
    DlgPartListParams d(UnpackPartListParams(1));
    kctest::ShowDialog(d);
    KeepShot(d, "dlgpartlistparams",
             {DlgPartListParams::ID_LENGTHS_LABEL, DlgPartListParams::ID_ANGLES_LABEL, DlgPartListParams::ID_OVER_ALL,
              DlgPartListParams::ID_WITHOUT_MITRE, DlgPartListParams::ID_STRAIGHT_0,
              DlgPartListParams::ID_STRAIGHT_90, DlgPartListParams::ID_HELP, KC_IDOK, KC_IDCANCEL});
    const wxImage shot = kctest::Screenshot(&d);
    const wxRect lengths = d.GetItemRect(DlgPartListParams::ID_LENGTHS_PICTURE);
    const wxRect angles = d.GetItemRect(DlgPartListParams::ID_ANGLES_PICTURE);
    // Without the factor set in the test above, the lengths picture sits at (22, 40).
    EXPECT_EQ(lengths.GetPosition(), wxPoint(22, 40));
    // Pixels are read relative to the picture's rectangle inside the dialog's screenshot.
    EXPECT_EQ(kctest::Rgb(shot, lengths.x + 40, lengths.y + 7), 0x000000u) << "the member's top edge";
    EXPECT_EQ(kctest::Rgb(shot, lengths.x + 40, lengths.y + 12), 0xE7F1FEu) << "inside the member";
    EXPECT_EQ(kctest::Rgb(shot, angles.x + 41, angles.y + 21), 0x000000u) << "the middle tick of the left fan";
}

TEST_F(PrintDialogs, OnTheScreen)
{
    {
        // The inner block destroys the margin dialog before DlgPrint is built.
        DlgPrintMargin d(PrintMarginRecordFromSlot(1000, 1000, 1500, 1500));
        kctest::ShowDialog(d);
        KeepShot(d, "dlgprintmargin",
                 {DlgPrintMargin::ID_LEFT_LABEL, DlgPrintMargin::ID_RIGHT_LABEL, DlgPrintMargin::ID_TOP_LABEL,
                  DlgPrintMargin::ID_BOTTOM_LABEL, DlgPrintMargin::ID_HELP, KC_IDOK, KC_IDCANCEL});
    }
    DlgPrint d;
    kctest::ShowDialog(d);
    KeepShot(d, "dlgprint", {DlgPrint::ID_CURRENT_PAGE, DlgPrint::ID_ALL_PAGES, KC_IDOK, KC_IDCANCEL});
}

}  // namespace
