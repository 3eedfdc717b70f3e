// The advanced setup dialog under a display: its German texts, the record's values in the
// controls and back, and the correction field taken when it is left, by OK and by Enter.

#include "dialogs/stair/DlgHiddenOptions.h"

#include <gtest/gtest.h>

#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;
using kctest::SendFocus;
using D = DlgHiddenOptions;

// Empty fixture; everything comes from plaintest::PlainDialogs.
class HiddenOptions : public plaintest::PlainDialogs {};

// The check flags alternate between 1 and 0, so a flag wired to the wrong box shows up. The
// version and file-info texts are stored in the English-labelled form, which the dialog shows in
// German.
DlgHiddenOptionsRecord Sample()
{
    DlgHiddenOptionsRecord r;
    r.m_correction_text = u"1000,1000,1000";
    r.m_double_buffer = 1;
    r.m_mouse_pad = 0;
    r.m_use_3d_view = 1;
    r.m_dump_file_info = 0;
    r.m_use_inch = 0;
    r.m_version_text = u"DATE: Sep 18 2012, TIME: 14:19:58, SYSTEM: 6.1 (#1 SMP Debian 6.1.0), VERSION: KALVORN 6.0.4";
    r.m_has_file_info = true;
    r.m_file_info = u"Treppe mit gewendelten Stufen, 1 Lauf";
    return r;
}

}  // namespace

TEST_F(HiddenOptions, OpensWithItsTextsAndTheRecordsValues)
{
    D d(Sample());
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle().utf8_string(), "Erweiterte Einstellungen");
    // The version line is rewritten with German labels, and its date turns from month name, day
    // and year into day.month.year with two-digit day and month.
    const std::pair<int, const char*> texts[] = {
        {D::ID_VERSION,
         "Datum: 18.09.2012, Uhrzeit: 14:19:58, System: 6.1 (#1 SMP Debian 6.1.0), Version: KALVORN 6.0.4"},
        {D::ID_FILE_INFO, "Treppe mit gewendelten Stufen, 1 Lauf"},
        {D::ID_DUMP_FILE_INFO, "Gelesene Dateien protokollieren"},
        {D::ID_DOUBLE_BUFFER, "2D-Ansichten gepuffert zeichnen"},
        {D::ID_USE_3D_VIEW, "3D-Ansicht als Tab"},
        {D::ID_MOUSE_PAD, "Touchpad-Unterstützung"},
        {D::ID_USE_INCH, "Maße in Zoll"},
        {D::ID_CORRECTION, "1000,1000,1000"},
        {KC_IDOK, "OK"},
        {KC_IDCANCEL, "Abbrechen"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(KCToUtf8(d.GetItemText(id)), text) << id;
    // These check states are the Sample flags one to one: 1 for double buffer and the 3D view, 0
    // for the other three.
    const std::pair<int, int> checks[] = {{D::ID_DUMP_FILE_INFO, 0}, {D::ID_DOUBLE_BUFFER, 1}, {D::ID_USE_3D_VIEW, 1},
                                          {D::ID_MOUSE_PAD, 0},      {D::ID_USE_INCH, 0}};
    for (const auto& [id, state] : checks)
        EXPECT_EQ(d.GetCheck(id), state) << id;
    KeepShot(d, "hidden-options", {D::ID_DUMP_FILE_INFO, D::ID_DOUBLE_BUFFER, D::ID_USE_3D_VIEW, D::ID_MOUSE_PAD,
                                   D::ID_USE_INCH, KC_IDOK, KC_IDCANCEL});
}

// The stair's system text as stored (a stair saved by some version, one never saved, one of an
// old import) is shown in German, its date as the program writes dates; the record keeps it as
// stored.
TEST_F(HiddenOptions, FileInfoShownInGerman)
{
    // Only a date in the fixed form is reordered: an English three-letter month, a two-character
    // day (a space-padded one counts) and the year. A one-character day or the month "Okt" is kept
    // as stored, with only the labels translated. Text without labels and the empty string pass
    // through unchanged.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"NOT SPECIFIED HERE", "nicht angegeben"},
        {u"DATE: Dec 14 2026, TIME: 09:00:01, SYSTEM: 6.1 (Linux), VERSION: KALVORN 6.0.4",
         "Datum: 14.12.2026, Uhrzeit: 09:00:01, System: 6.1 (Linux), Version: KALVORN 6.0.4"},
        {u"DATE: Sep  8 2012, TIME: 14:19:58, SYSTEM: 0.0 (), VERSION: KALVORN 6.0.4",
         "Datum: 08.09.2012, Uhrzeit: 14:19:58, System: 0.0 (), Version: KALVORN 6.0.4"},
        {u"DATE: Jan 1 2026, TIME: 14:19:58", "Datum: Jan 1 2026, Uhrzeit: 14:19:58"},
        {u"DATE: Okt 16 2026, TIME: 14:19:58", "Datum: Okt 16 2026, Uhrzeit: 14:19:58"},
        {u"DATE: Dec 16 2026", "Datum: 16.12.2026"},
        {u"DATE: test", "Datum: test"},
        {u"Treppe mit gewendelten Stufen", "Treppe mit gewendelten Stufen"},
        {u"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        DlgHiddenOptionsRecord r = Sample();
        r.m_file_info = stored;
        D d(r);
        kctest::ShowDialog(d);
        EXPECT_EQ(KCToUtf8(d.GetItemText(D::ID_FILE_INFO)), shown) << KCToUtf8(stored);
        // Translation touches only the shown text; the record still holds the stored one.
        EXPECT_EQ(d.Record().m_file_info, stored);
        // Only the unsaved placeholder case is kept as a screenshot.
        if (std::u16string_view(stored) == u"NOT SPECIFIED HERE")
            KeepShot(d, "hidden-options-unsaved", {});
    }
}

TEST_F(HiddenOptions, WithoutAStairTheFileInfoKeepsItsPlaceholder)
{
    DlgHiddenOptionsRecord r = Sample();
    // With m_has_file_info false, m_file_info is not shown, and the field keeps the dialog's own
    // text "Statisch".
    r.m_has_file_info = false;
    D d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(KCToUtf8(d.GetItemText(D::ID_FILE_INFO)), "Statisch");
}

// Each check box clicked once, then OK or Cancel; the record comes back from the controls on OK.
TEST_F(HiddenOptions, SwitchesComeBackOnOKOnly)
{
    struct Case {
        int id;
        int answer;
    };
    // Each case flips one box. On OK only that flag differs from Sample, and the other four flags
    // and the correction text come back unchanged. The last case flips m_use_inch and cancels, and
    // the record is not inspected.
    for (const Case& c : {Case{D::ID_DUMP_FILE_INFO, KC_IDOK}, Case{D::ID_DOUBLE_BUFFER, KC_IDOK},
                          Case{D::ID_USE_3D_VIEW, KC_IDOK}, Case{D::ID_MOUSE_PAD, KC_IDOK},
                          Case{D::ID_USE_INCH, KC_IDOK}, Case{D::ID_USE_INCH, KC_IDCANCEL}}) {
        SCOPED_TRACE(c.id);
        D d(Sample());
        const int result = RunModal(d, [&] {
            // The cast relies on each of these ids being a wxCheckBox.
            auto* box = static_cast<wxCheckBox*>(d.GetItem(c.id));
            box->SetValue(!box->GetValue());
            d.PressButton(c.answer);
        });
        EXPECT_EQ(result, c.answer);
        if (c.answer != KC_IDOK)
            continue;
        const DlgHiddenOptionsRecord& r = d.Record();
        // The expected value of each flag is its Sample value, inverted only for the clicked id.
        EXPECT_EQ(r.m_dump_file_info, c.id == D::ID_DUMP_FILE_INFO ? 1 : 0);
        EXPECT_EQ(r.m_double_buffer, c.id == D::ID_DOUBLE_BUFFER ? 0 : 1);
        EXPECT_EQ(r.m_use_3d_view, c.id == D::ID_USE_3D_VIEW ? 0 : 1);
        EXPECT_EQ(r.m_mouse_pad, c.id == D::ID_MOUSE_PAD ? 1 : 0);
        EXPECT_EQ(r.m_use_inch, c.id == D::ID_USE_INCH ? 1 : 0);
        EXPECT_EQ(r.m_correction_text, u"1000,1000,1000");
    }
}

// A correction text typed into the field: taken when the field is left, by OK and by Enter while
// the field still has the focus; not by Cancel.
TEST_F(HiddenOptions, TheCorrectionTextIsTakenWhenConfirmed)
{
    enum class Close { LeaveThenOK, OK, Enter, Cancel };
    struct Case {
        const char* name;
        Close close;
        std::u16string typed;
        int answer;
        std::u16string text;  // the record's afterwards
    };
    // In the OK case the text with ";" and a space is taken verbatim. The text's format is not
    // checked, so no case produces a message.
    const Case cases[] = {
        {"left, then OK", Close::LeaveThenOK, u"1200,900,1000", KC_IDOK, u"1200,900,1000"},
        {"OK", Close::OK, u"1200;900 1000", KC_IDOK, u"1200;900 1000"},
        {"Enter", Close::Enter, u"1200", KC_IDOK, u"1200"},
        {"Cancel", Close::Cancel, u"1200", KC_IDCANCEL, u"1000,1000,1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D d(Sample());
        const int result = RunModal(d, [&] {
            // Focus is set before typing, as a click into the field would do.
            SendFocus(d.GetItem(D::ID_CORRECTION), wxEVT_SET_FOCUS);
            d.SetItemText(D::ID_CORRECTION, c.typed);
            switch (c.close) {
            case Close::LeaveThenOK:
                // Leaving the field already stores the text in the record, before OK is pressed.
                SendFocus(d.GetItem(D::ID_CORRECTION), wxEVT_KILL_FOCUS);
                EXPECT_EQ(d.Record().m_correction_text, c.text);
                d.PressButton(KC_IDOK);
                break;
            case Close::OK:
                d.PressButton(KC_IDOK);
                break;
            case Close::Enter:
                d.PressEnter();
                break;
            case Close::Cancel:
                d.PressButton(KC_IDCANCEL);
                break;
            }
        });
        EXPECT_EQ(result, c.answer);
        if (result == KC_IDOK) {
            // On Cancel the record is left as Sample and is not checked here.
            EXPECT_EQ(d.Record().m_correction_text, c.text);
        }
        EXPECT_TRUE(Messages().empty()) << "nothing is checked";
    }
}
