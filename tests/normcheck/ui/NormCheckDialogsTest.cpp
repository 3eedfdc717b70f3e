// The norm-check dialogs and the report window through their real widgets: texts, radio order,
// the limit table, the railing line, OK, Cancel, the close box and Help; the report's text and
// formats read back from the rich text; and the check commands of a document shown through a
// runner of the real windows. Each window is kept as a PNG.

#include <gtest/gtest.h>

#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "normcheck/ui/DlgNormCheck1.h"
#include "normcheck/ui/DlgNormCheck3.h"
#include "normcheck/ui/DlgRichEdit.h"
#include "tests/commands/CommandFixture.h"
#include "tests/common/TestData.h"
#include "tests/normcheck/ReportText.h"
#include "tests/platform/ui/DialogTestSupport.h"

using namespace normtest;
using D1 = DlgNormCheck1;
using D3 = DlgNormCheck3;

namespace {

// Goes through UTF-8 so that titles with umlauts compare equal to the u"" literals of the tests.
std::u16string U16(const wxString& s)
{
    return KCFromUtf8(s.utf8_string());
}

// Adds screenshots and clicks to the dialog fixture. m_shot keeps the last screenshot taken, so a
// test can still scan its pixels after KeepShot has returned.
class NormDialogs : public kctest::DialogFixture {
protected:
    // A PNG of the window as it is on the screen; the texts of `ids` must fit their controls
    // (radios with their indicator).
    void KeepShot(KCDialog& d, const std::string& name, std::initializer_list<int> ids)
    {
        kctest::Settle(300);
        const wxImage shot = kctest::Screenshot(&d);
        // Creates the shot folder first, because saving an image does not create missing folders;
        // when the folder already exists the call does nothing.
        std::filesystem::create_directories(KC_SHOTS_DIR);
        const std::string path = std::string(KC_SHOTS_DIR) + "/" + name + ".png";
        shot.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
        std::cout << "screenshot: " << path << std::endl;
        for (int id : ids) {
            wxWindow* w = d.GetItem(id);
            ASSERT_NE(w, nullptr) << id;
            // A radio's label extent would leave out its indicator, so radios are measured by
            // their best size; other controls are measured by the extent of their label text.
            const bool radio = dynamic_cast<wxRadioButton*>(w) != nullptr;
            const int needed = radio ? w->GetBestSize().x : w->GetTextExtent(w->GetLabel()).x;
            EXPECT_LE(needed, w->GetSize().x) << KCToUtf8(d.GetItemText(id));
            // The height check allows 2 pixels of slack between the character height and the
            // control height.
            EXPECT_LE(w->GetCharHeight(), w->GetSize().y + 2) << id;
        }
        // Each call replaces the shot, so a pixel scan always reads the window of the latest
        // KeepShot.
        m_shot = shot;
    }
    static void Click(KCDialog& d, int id) { kctest::ClickIndicator(d, id); }
    wxImage m_shot;
};

// Only the class, the railing kind and the railing flag are set; the record's other fields keep
// their defaults.
DlgNormCheck1Record DinRecord(int cls, int railing_kind, int has_railing)
{
    DlgNormCheck1Record r;
    r.m_class = cls;
    r.m_railing_kind = railing_kind;
    r.m_has_railing = has_railing;
    return r;
}

// The class radios in group order: index k of SetRadioGroup or GetRadioGroup on ID_CLASS_0 checks
// kClassRadios[k], as the loop below verifies.
constexpr int kClassRadios[4] = {D1::ID_CLASS_0, D1::ID_CLASS_1, D1::ID_CLASS_2, D1::ID_CLASS_3};

TEST_F(NormDialogs, DinDialogShowsItsTextsRadiosAndTheLimitsOfEveryClass)
{
    D1 d(DinRecord(2, 1, 1));
    kctest::ShowDialog(d);
    EXPECT_EQ(U16(d.GetTitle()), u"Überprüfung nach DIN 18065 (Ausgabe 06/2011)");
    // Sizes are given in dialog units, so the expected size follows the font and not fixed pixels.
    EXPECT_EQ(d.GetClientSize(), wxSize(KCDlgUnitsX(438), KCDlgUnitsY(222)));
    const std::map<int, std::u16string> texts = {
        {1303, u"Überprüfung mit Berücksichtigung der DIN 18065 (Ausgabe 06/2011)"},
        {1304, u"Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen"},
        {1305, u"Gebäude im Allgemeinen"},
        {1223, u"1 baurechtlich notwendig"},
        {1222, u"2 baurechtlich nicht notwendig"},
        {1298, u"3 baurechtlich notwendig"},
        {1299, u"4 baurechtlich nicht notwendig"},
        {1309, u"Steigung"},
        {1310, u"Auftritt"},
        {1311, u"Laufbreite"},
        {1555, u"Geländer überprüfen auf:"},
        {1553, u"Arbeitsstätte"},
        {1554, u"Wohngebäude"},
        {1126, u"Hilfe"},
        {KC_IDOK, u"OK"},
        {KC_IDCANCEL, u"Abbrechen"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(d.GetItemText(id), text) << id;

    // The preset class is the third radio; the radios of the group in their order.
    EXPECT_EQ(d.GetRadioGroup(D1::ID_CLASS_0), 2);
    // Preset class 2 is the third radio, whose text is "3 baurechtlich notwendig".
    EXPECT_EQ(d.GetCheck(1298), 1);
    for (int index = 0; index < 4; ++index) {
        d.SetRadioGroup(D1::ID_CLASS_0, index);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(d.GetCheck(kClassRadios[k]), k == index ? 1 : 0) << index << " " << k;
    }
    // Puts the class back to its preset before the workplace group is read, so the later checks
    // and the screenshot show the preset state.
    d.SetRadioGroup(D1::ID_CLASS_0, 2);
    // Railing kind 1 selects the second radio of the workplace group, 1554 "Wohngebäude".
    EXPECT_EQ(d.GetRadioGroup(D1::ID_WORKPLACE), 1);
    EXPECT_EQ(d.GetCheck(1554), 1);

    // The limit table: the limit texts as they stand, read-only.
    const char16_t* const* limits = GetDinLimitTexts();
    // The limit texts are one flat array of five columns per class, read row by row: class 2,
    // column 3 is limits[13].
    for (int cls = 0; cls < 4; ++cls)
        for (int col = 0; col < 5; ++col) {
            const int id = D1::kLimitIds[cls][col];
            EXPECT_EQ(d.GetItemText(id), limits[5 * cls + col]) << id;
            auto* edit = dynamic_cast<wxTextCtrl*>(d.GetItem(id));
            ASSERT_NE(edit, nullptr) << id;
            EXPECT_FALSE(edit->IsEditable()) << id;
        }
    // Spot checks of single fields as fixed texts, so that a shifted table is caught even when
    // kLimitIds and GetDinLimitTexts shift together.
    EXPECT_EQ(d.GetItemText(1103), u"140");
    EXPECT_EQ(d.GetItemText(1112), u"370");
    EXPECT_EQ(d.GetItemText(1110), u"1000");
    EXPECT_EQ(d.GetItemText(1115), u"500");
    for (int id : {1553, 1554, 1555})
        EXPECT_TRUE(d.GetItem(id)->IsShown()) << id;
    // Besides the class and button texts, the two limit fields 1103 and 1110 are checked for fit.
    KeepShot(d, "495", {1303, 1304, 1305, 1223, 1222, 1298, 1299, 1309, 1310, 1311, 1555, 1553, 1554, 1126,
                        KC_IDOK, KC_IDCANCEL, 1103, 1110});
}

TEST_F(NormDialogs, DinDialogClickAndOkGivesTheClass)
{
    D1 d(DinRecord(2, 1, 1));
    // The script runs while the dialog is modal. Clicking 1299, the fourth class radio, gives
    // class 3 after OK, and the railing kind stays at 1.
    const int result = kctest::RunModal(d, [&] {
        Click(d, 1299);
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.Record().m_class, 3);
    EXPECT_EQ(d.Record().m_railing_kind, 1);
}

TEST_F(NormDialogs, DinDialogWithoutRailingHidesTheRailingLineAndKeepsTheKind)
{
    // With no railing (third argument 0), the three railing controls are hidden, yet OK still
    // leaves railing kind 0 in the member.
    D1 d(DinRecord(1, 0, 0));
    kctest::ShowDialog(d);
    for (int id : {1553, 1554, 1555})
        EXPECT_FALSE(d.GetItem(id)->IsShown()) << id;
    KeepShot(d, "495-without-railing", {});
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_EQ(d.m_class, 1);
    EXPECT_EQ(d.m_railing_kind, 0);
}

TEST_F(NormDialogs, DinDialogCancelAndCloseBoxChangeNoMember)
{
    // Three ways of closing the dialog. Each must return KC_IDCANCEL and leave the members at
    // their preset values, even though both radio groups were moved to index 0 just before.
    const std::vector<std::pair<const char*, std::function<void(D1&)>>> closes = {
        {"Abbrechen", [](D1& d) { d.PressButton(KC_IDCANCEL); }},
        {"close box", [](D1& d) { d.PressCloseBox(); }},
        {"Escape", [](D1& d) { kctest::PressKey(d, WXK_ESCAPE); }},
    };
    for (const auto& [name, close] : closes) {
        // A new dialog for each case, so that no selection carries over from the case before.
        D1 d(DinRecord(2, 1, 1));
        const int result = kctest::RunModal(d, [&d, &close] {
            d.SetRadioGroup(D1::ID_CLASS_0, 0);
            d.SetRadioGroup(D1::ID_WORKPLACE, 0);
            close(d);
        });
        EXPECT_EQ(result, KC_IDCANCEL) << name;
        EXPECT_EQ(d.m_class, 2) << name;
        EXPECT_EQ(d.m_railing_kind, 1) << name;
        EXPECT_EQ(d.m_has_railing, 1) << name;
    }
}

TEST_F(NormDialogs, HelpOfBothDialogsShowsTopic94)
{
    // Both dialogs stay shown, and each Help press adds topic 94 to the fixture's record. Help
    // must not close either dialog.
    D1 din(DinRecord(0, 1, 1));
    kctest::ShowDialog(din);
    din.PressButton(D1::ID_HELP);
    D3 iso;
    kctest::ShowDialog(iso);
    iso.PressButton(D3::ID_HELP);
    EXPECT_EQ(help.topics, (std::vector<int>{94, 94}));
    EXPECT_FALSE(din.IsClosing());
    EXPECT_FALSE(iso.IsClosing());
}

TEST_F(NormDialogs, IsoDialogIsAConfirmation)
{
    {
        D3 d;
        kctest::ShowDialog(d);
        EXPECT_EQ(U16(d.GetTitle()), u"Überprüfung nach DIN EN ISO 14122 (Ausgabe 02/2000)");
        EXPECT_EQ(d.GetClientSize(), wxSize(KCDlgUnitsX(438), KCDlgUnitsY(113)));
        EXPECT_EQ(d.GetItemText(1303),
                  u"Überprüfung mit Berücksichtigung DIN EN ISO 14122-3 für Treppen an maschinellen Anlagen");
        EXPECT_EQ(d.GetItemText(KC_IDOK), u"OK");
        EXPECT_EQ(d.GetItemText(KC_IDCANCEL), u"Abbrechen");
        EXPECT_EQ(d.GetItemText(D3::ID_HELP), u"Hilfe");
        KeepShot(d, "312", {1303, KC_IDOK, KC_IDCANCEL, D3::ID_HELP});
    }
    // OK and Cancel each return their own id, and m_has_railing from the record comes back
    // unchanged either way.
    for (int button : {KC_IDOK, KC_IDCANCEL}) {
        DlgNormCheck3Record rec;
        rec.m_has_railing = 1;
        D3 d(rec);
        EXPECT_EQ(kctest::RunModal(d, [&] { d.PressButton(button); }), button);
        EXPECT_EQ(d.Record().m_has_railing, 1);
    }
}

// A DIN report of every format: headings, sections, findings, notes, "OK", a hint.
struct SampleReports {
    // The head is kind DIN 18065 with the flags rect and stair; n becomes 5. The entries follow
    // the head's field order (id, flags, side, 0, index, value, limit): a goings section with
    // 230..370, then a too-small step of 228.4 against 230 noted as the first.
    HandReport stair{ACSTAIR_REP_DIN_18065, NORM_KIND_RECT | NORM_REPORT_STAIR, 0,
                     {
                         {NORM_DIN_GOINGS, 0, 0, 0, 0, 230, 370},
                         {NORM_DIN_STEP_TOO_SMALL, NORM_NOTE_FIRST, 0, 0, 0, 228.4, 230},
                         {NORM_DIN_RISES, 0, 0, 0, 0, 140, 200},
                         {NORM_DIN_OK},
                     }};
    // The fifth argument puts side 1 into the head; with the head, n becomes 4.
    HandReport railing{ACSTAIR_REP_DIN_18065, NORM_KIND_RECT | NORM_REPORT_RAILING_RESIDENTIAL, 0,
                       {
                           {NORM_DIN_RAILING_HEIGHTS, 0, 0, 0, 0, 0, 900},
                           {NORM_DIN_OK},
                           {NORM_DIN_FALL_HEIGHT, 0, 0, 0, 0, 0, 1100},
                       },
                       1};
    // The record only points into the vectors of stair and railing, so this SampleReports must
    // outlive every record built from it.
    DlgRichEditRecord Record() const
    {
        DlgRichEditRecord r;
        r.m_din_mode = 1;
        r.m_norm_mode = 0;
        r.m_caption_text = GetDinClassName(0);
        r.m_stair_report = stair.data();
        r.m_stair_count = stair.n;
        r.m_railing_report = railing.data();
        r.m_railing_count = railing.n;
        return r;
    }
};

TEST_F(NormDialogs, ReportWindowShowsTheRunsOfTheReport)
{
    // The expected runs come from the same view writing into a recorder. The window's text is then
    // compared with them rather than with a fixed text.
    const SampleReports reports;
    DlgRichEditRecord rec = reports.Record();
    NormTextRecorder sink;
    NormReportView(rec, sink).ShowReports();

    DlgRichEdit d(reports.Record());
    kctest::ShowDialog(d);
    EXPECT_EQ(U16(d.GetTitle()), u"Prüfung auf " + std::u16string(GetDinClassName(0)));
    EXPECT_EQ(d.GetClientSize(), wxSize(KCDlgUnitsX(496), KCDlgUnitsY(284)));
    EXPECT_EQ(d.GetItemRect(DlgRichEdit::ID_TEXT),
              wxRect(KCDlgUnitsX(7), KCDlgUnitsY(7), KCDlgUnitsX(482), KCDlgUnitsY(247)));
    EXPECT_EQ(d.GetItemText(KC_IDOK), u"OK");
    EXPECT_EQ(d.GetItemText(KC_IDCANCEL), u"Abbrechen");
    EXPECT_EQ(d.GetFocusItem(), DlgRichEdit::ID_TEXT);

    auto* rich = dynamic_cast<wxRichTextCtrl*>(d.GetItem(DlgRichEdit::ID_TEXT));
    ASSERT_NE(rich, nullptr);
    EXPECT_FALSE(rich->IsEditable());
    // The rich text control holds line ends as a single \n, so each CR LF becomes LF: "a\r\nb" of
    // 4 characters becomes "a\nb" of 3.
    std::u16string expected = sink.Text();
    for (std::size_t p; (p = expected.find(u"\r\n")) != std::u16string::npos;)
        expected.replace(p, 2, u"\n");
    EXPECT_EQ(U16(rich->GetValue()), expected);

    // The format at the first and the last character of every run with text.
    long pos = 0;
    for (const NormTextRun& run : sink.m_runs) {
        std::u16string text = run.text;
        for (std::size_t p; (p = text.find(u"\r\n")) != std::u16string::npos;)
            text.replace(p, 2, u"\n");
        // Runs made only of line ends have no character whose format can be checked and are
        // skipped. For u"\r\nOK\r\n", converted to "\nOK\n", the checked offsets are pos+1 and
        // pos+2.
        const std::size_t last = text.find_last_not_of(u'\n');
        if (last != std::u16string::npos) {
            for (long at : {pos + static_cast<long>(text.find_first_not_of(u'\n')), pos + static_cast<long>(last)}) {
                wxRichTextAttr attr;
                ASSERT_TRUE(rich->GetStyle(at, attr)) << at;
                const wxColour c = attr.GetTextColour();
                // Packs the colour as 0xRRGGBB, the layout that the comparison expects run.colour
                // and the NORM_TEXT_ constants to have.
                const std::uint32_t rgb = (std::uint32_t(c.Red()) << 16) | (std::uint32_t(c.Green()) << 8) | c.Blue();
                EXPECT_EQ(rgb, run.colour) << RunLine(run);
                EXPECT_EQ(attr.GetFontWeight() == wxFONTWEIGHT_BOLD, run.bold) << RunLine(run);
                EXPECT_EQ(attr.GetFontStyle() == wxFONTSTYLE_ITALIC, run.italic) << RunLine(run);
                EXPECT_EQ(attr.GetFontUnderlined(), run.underline) << RunLine(run);
            }
        }
        pos += static_cast<long>(text.size());
    }
    KeepShot(d, "414", {KC_IDOK, KC_IDCANCEL});
    // The colours of the report as they are on the screen.
    for (std::uint32_t colour : {NORM_TEXT_RED, NORM_TEXT_BLUE, NORM_TEXT_GREEN, NORM_TEXT_MAGENTA}) {
        int found = 0;
        for (int y = 0; y < m_shot.GetHeight(); ++y)
            for (int x = 0; x < m_shot.GetWidth(); ++x)
                found += kctest::Rgb(m_shot, x, y) == colour;
        EXPECT_GT(found, 0) << std::hex << colour;
    }
}

TEST_F(NormDialogs, ReportWindowClosesWithOkAndCancel)
{
    const SampleReports reports;
    for (int button : {KC_IDOK, KC_IDCANCEL}) {
        DlgRichEdit d(reports.Record());
        EXPECT_EQ(kctest::RunModal(d, [&] { d.PressButton(button); }), button);
    }
}

// Shows the real window of each record, runs its script while it is open, and copies the
// record back after OK, as the program's runner does.
class WindowRunner : public KCDialogRunner {
public:
    // Picks the window by the dynamic type of the record. A record of any other type gets
    // KC_IDCANCEL without a window.
    int RunModal(KCDialogRecord& record) override
    {
        if (auto* r = dynamic_cast<DlgNormCheck1Record*>(&record))
            return Run<D1>(*r);
        if (auto* r = dynamic_cast<DlgNormCheck3Record*>(&record))
            return Run<D3>(*r);
        if (auto* r = dynamic_cast<DlgRichEditRecord*>(&record))
            return Run<DlgRichEdit>(*r);
        return KC_IDCANCEL;
    }
    // Scripts are keyed by the record's DialogName, and m_shown lists those names in the order the
    // windows were opened.
    std::map<std::string, std::function<void(KCDialog&)>> m_scripts;
    std::vector<std::string> m_shown;

private:
    template <class Dlg, class Rec>
    int Run(Rec& record)
    {
        Dlg d(record);
        const std::string name(record.DialogName());
        m_shown.push_back(name);
        // A dialog without a script is cancelled, so an unexpected dialog cannot leave the modal
        // loop waiting.
        const int result = kctest::RunModal(d, [this, &d, name] {
            if (m_scripts.count(name))
                m_scripts[name](d);
            else
                d.PressButton(KC_IDCANCEL);
        });
        // The record is copied back only after OK, so Cancel leaves the caller's record as it was.
        if (result == KC_IDOK)
            record = d.Record();
        return result;
    }
};

TEST_F(NormDialogs, CheckCommandsShowTheirDialogsAndReports)
{
    struct Case {
        const char* name;
        int kind;
        void (CKalvornDoc::*command)();
        const char* shot;
        std::u16string title;
    };
    const Case cases[] = {
        {"DIN", KC_KIND_STAIR, &CKalvornDoc::CheckNormDIN18065, "report-din-winding",
         u"Prüfung auf " + std::u16string(GetDinClassName(2))},
        {"ISO", KC_KIND_SPIRAL_STAIR, &CKalvornDoc::CheckSpiralNormISO14122, "report-iso-spiral",
         u"Prüfung auf DIN EN ISO 14122-3"},
    };
    for (const Case& c : cases) {
        cmdtest::CommandDoc doc(cmdtest::StairSetup{c.kind});
        WindowRunner runner;
        // Installs the runner as the document's first service, so the check command opens its
        // dialogs through the real windows.
        doc.Doc().SetServices({&runner, nullptr, nullptr});
        std::u16string title, text;
        // Chooses class index 2, which is why the expected DIN title uses GetDinClassName(2).
        runner.m_scripts["DlgNormCheck1"] = [](KCDialog& d) {
            d.SetRadioGroup(D1::ID_CLASS_0, 2);
            d.PressButton(KC_IDOK);
        };
        runner.m_scripts["DlgNormCheck3"] = [](KCDialog& d) { d.PressButton(KC_IDOK); };
        // Title and text are read inside the script, while the report window still exists; after
        // OK it is gone.
        runner.m_scripts["DlgRichEdit"] = [&](KCDialog& d) {
            title = U16(d.GetTitle());
            text = d.GetItemText(DlgRichEdit::ID_TEXT);
            KeepShot(d, c.shot, {});
            d.PressButton(KC_IDOK);
        };
        (doc.Doc().*c.command)();
        // A spiral stair first shows the ISO confirmation, and any other kind shows the DIN
        // dialog; the report window follows in both cases.
        EXPECT_EQ(runner.m_shown, (std::vector<std::string>{c.kind == KC_KIND_SPIRAL_STAIR ? "DlgNormCheck3" : "DlgNormCheck1",
                                                            "DlgRichEdit"}))
            << c.name;
        EXPECT_EQ(title, c.title) << c.name;
        // Only a length of more than 100 characters is required; the text itself is printed for
        // inspection.
        EXPECT_GT(text.size(), 100u) << c.name;
        std::cout << KCToUtf8(text) << std::endl;
    }
}

}  // namespace
