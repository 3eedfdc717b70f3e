// The set-up of a printer slot, scripted: the page set-up dialog, then the margins dialog.

#include <gtest/gtest.h>

#include "commands/DlgPrintMarginRecord.h"
#include "foundation/core/KCNotifier.h"
#include "output/print/KCPageSetup.h"
#include "output/print/PrintDevice.h"
#include "tests/output/print/PrintFixture.h"

namespace {

// Answers the page set-up: Cancel, or OK with the printer (when given), paper and orientation.
class ScriptedPageSetup : public KCPageSetupDialog {
public:
    // Records the printer and paper the dialog was opened with before deciding, so tests can check
    // where it started even on Cancel; returning 0 leaves printer and mode untouched.
    int Run(std::u16string& printer, KCDevMode& mode) override
    {
        shown_printer = printer;
        shown_paper = mode.m_paper_id;
        ++runs;
        if (!ok)
            return 0;
        // An empty printer_chosen keeps whatever printer the dialog was opened on.
        if (!printer_chosen.empty())
            printer = printer_chosen;
        mode.m_paper_id = static_cast<std::int16_t>(paper);
        mode.m_orientation = static_cast<std::int16_t>(orientation);
        return 1;
    }
    bool ok = false;
    std::u16string printer_chosen;
    int paper = KC_PAPER_A4;
    int orientation = 1;
    std::u16string shown_printer;
    int shown_paper = 0;
    int runs = 0;
};

// Answers the margins dialog: OK with the values typed, or Cancel.
class MarginsRunner : public KCDialogRunner {
public:
    // Captures the margins the record arrives with before answering; on Cancel the record is left
    // as it came, so the slot's stored margins survive.
    int RunModal(KCDialogRecord& record) override
    {
        ++runs;
        // The downcast relies on Setup passing a DlgPrintMarginRecord to this runner.
        auto& r = static_cast<DlgPrintMarginRecord&>(record);
        shown = {r.m_margin_left, r.m_margin_right, r.m_margin_top, r.m_margin_bottom};
        if (!ok)
            return KC_IDCANCEL;
        r.m_margin_left = typed[0];
        r.m_margin_right = typed[1];
        r.m_margin_top = typed[2];
        r.m_margin_bottom = typed[3];
        return KC_IDOK;
    }
    bool ok = false;
    std::array<double, 4> typed{};
    std::array<double, 4> shown{};
    int runs = 0;
};

// Gathers the slot's printer names, paper, orientation, margins and paper count into one value, so
// a whole slot can be compared with the defaulted ==.
struct SlotState {
    std::u16string device, driver, port;
    int paper, orientation, left, right, top, bottom, paper_count;
    bool operator==(const SlotState&) const = default;
};

SlotState State(const PrintDevice& d)
{
    return {d.m_device_name, d.m_driver_name, d.m_port_name, d.m_paper_size, d.m_orientation, d.m_margin_left,
            d.m_margin_right, d.m_margin_top, d.m_margin_bottom, d.m_paper_count};
}

class PrinterSetupTest : public ::testing::Test {
protected:
    // Installs the recording notifier and the scripted dialog as global hooks before Init, then
    // sets every margin to 1000 so tests can see how stored values reach the margins dialog.
    void SetUp() override
    {
        KCSetUserNotifier(&notes);
        KCSetPageSetupDialog(&dialog);
        slot.Init();  // the default printer: "Plotter", the first of the backends
        slot.m_margin_left = slot.m_margin_right = slot.m_margin_top = slot.m_margin_bottom = 1000;
    }
    // Clears both global hooks so the fixture's members are not left registered after the test.
    void TearDown() override
    {
        KCSetPageSetupDialog(nullptr);
        KCSetUserNotifier(nullptr);
    }
    // Passes the margins runner, the current-printer record and a callback that counts
    // properties-pane refreshes.
    int RunSetup()
    {
        return slot.Setup(&margins, &current, [this] { ++refreshes; });
    }

    // In the tests below, names outside this list, apart from the PDF printer, are treated as
    // missing printers.
    printtest::FakeBackend backend{{u"Plotter", u"Büro"}};
    KCRecordingNotifier notes;
    ScriptedPageSetup dialog;
    MarginsRunner margins;
    PrintDevice slot;
    KCCurrentPrinter current;
    int refreshes = 0;
};

TEST_F(PrinterSetupTest, CancelKeepsTheSlot)
{
    ASSERT_EQ(slot.m_device_name, u"Plotter");
    const SlotState before = State(slot);
    // Cancel in the page set-up returns 0, stops before the margins dialog and triggers no
    // refresh.
    EXPECT_EQ(RunSetup(), 0);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(dialog.shown_printer, u"Plotter");
    EXPECT_EQ(State(slot), before);
    EXPECT_EQ(margins.runs, 0) << "no margins after Cancel";
    EXPECT_EQ(refreshes, 0);

    // With no page set-up dialog installed, Setup acts as if cancelled and reports nothing to the
    // user.
    KCSetPageSetupDialog(nullptr);  // no dialog: cancelled
    EXPECT_EQ(RunSetup(), 0);
    EXPECT_EQ(State(slot), before);
    EXPECT_TRUE(notes.m_messages.empty());
}

TEST_F(PrinterSetupTest, OkTakesPrinterPaperOrientationAndMargins)
{
    dialog.ok = true;
    dialog.printer_chosen = u"Büro";
    dialog.paper = KC_PAPER_A3;
    dialog.orientation = 2;
    margins.ok = true;
    margins.typed = {12.7, 25.4, 0.4, 10.0};
    // A successful set-up also returns 0; it differs from Cancel only in the slot's new state.
    EXPECT_EQ(RunSetup(), 0);
    EXPECT_EQ(slot.m_device_name, u"Büro");
    EXPECT_EQ(slot.m_driver_name, u"Drucker") << "the backend's name, so that the slot is stored";
    EXPECT_TRUE(slot.IsStored());
    EXPECT_EQ(slot.m_paper_size, 8);
    EXPECT_EQ(slot.m_orientation, 2);
    ASSERT_EQ(slot.m_paper_count, 2) << "paper names read again";
    ASSERT_TRUE(slot.GetPaperSizeString());
    EXPECT_EQ(std::u16string(slot.GetPaperSizeString()), u"A3 Fake");
    EXPECT_EQ(current.m_name, u"Büro");
    EXPECT_EQ(current.m_dev_mode.m_paper_id, KC_PAPER_A3);
    EXPECT_EQ(refreshes, 1) << "properties pane refreshed";
    // Stored margins of 1000 reach the dialog as 10.0. On the way back, typed values keep whole
    // millimetres only: 12.7 gives 1200, 25.4 gives 2500 and 0.4 gives 0.
    EXPECT_EQ(margins.shown, (std::array<double, 4>{10.0, 10.0, 10.0, 10.0}));
    // whole millimetres kept
    EXPECT_EQ(slot.m_margin_left, 1200);
    EXPECT_EQ(slot.m_margin_right, 2500);
    EXPECT_EQ(slot.m_margin_top, 0);
    EXPECT_EQ(slot.m_margin_bottom, 1000);

    // the margins' Cancel keeps them; the dialog opens on the slot's paper
    margins.ok = false;
    // On the second run the margins are cancelled, but the new paper from the page set-up still
    // applies; the dialog opens on A3, the paper saved by the first run.
    dialog.paper = KC_PAPER_A4;
    EXPECT_EQ(RunSetup(), 0);
    EXPECT_EQ(dialog.shown_paper, KC_PAPER_A3);
    EXPECT_EQ(slot.m_paper_size, KC_PAPER_A4);
    EXPECT_EQ(slot.m_margin_left, 1200);
    EXPECT_EQ(slot.m_margin_right, 2500);
    EXPECT_TRUE(notes.m_messages.empty());
}

TEST_F(PrinterSetupTest, AGonePrinterCanBeReplaced)
{
    // A slot naming an unknown printer raises one notice, and the dialog then opens on the default
    // printer instead.
    slot.m_device_name = u"Weg";
    EXPECT_EQ(RunSetup(), 0);
    ASSERT_EQ(notes.m_messages.size(), 1u);
    EXPECT_EQ(notes.m_messages[0].text, u"Der Drucker Weg wurde nicht gefunden");
    EXPECT_EQ(dialog.shown_printer, u"Plotter") << "opens on the default printer";
    EXPECT_EQ(slot.m_device_name, u"Weg") << "Cancel keeps it";

    dialog.ok = true;
    // The PDF printer is accepted even though it is not in the backend's list, and its name is
    // used as the driver name too.
    dialog.printer_chosen = KC_PDF_PRINTER_NAME;
    EXPECT_EQ(RunSetup(), 0);
    EXPECT_EQ(slot.m_device_name, KC_PDF_PRINTER_NAME);
    EXPECT_EQ(slot.m_driver_name, KC_PDF_PRINTER_NAME);

    // a choice that is no printer changes nothing
    dialog.printer_chosen = u"Niemand";
    notes.m_messages.clear();
    // A chosen name that the backend lacks gives -1 and a DEVNAMES notice, and the slot keeps the
    // PDF printer.
    EXPECT_EQ(RunSetup(), -1);
    EXPECT_EQ(slot.m_device_name, KC_PDF_PRINTER_NAME);
    ASSERT_EQ(notes.m_messages.size(), 1u);
    EXPECT_EQ(notes.m_messages[0].text, u"Die in DEVNAMES gesetzten Werte konnten nicht ermittelt werden.");
}

}  // namespace
