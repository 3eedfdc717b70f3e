/*
 * Tests the spiral rises dialog, which shows the possible rise counts of a stair as a table of
 * solutions and returns the chosen row. The fixture builds Stair200, fills the dialog from it, and
 * keeps a copy that TearDown compares with the stair after each test. Tests drive the table
 * through the list control's own events. They inject the solver through m_solve to record the
 * radii asked for and to fail on demand. Checks cover the row marked on opening, sorting, the
 * offset range and what follows a failed recalculation.
 */
#include "dialogs/stair/DlgSpiralRises.h"

#include <wx/listctrl.h>

#include "tests/dialogs/stair/SpiralDialogFixture.h"
#include "tests/model/StairCompare.h"

namespace {

using kctest::RunModal;
using kctest::Settle;

// A spiral stair whose walking area is 200 mm wide: outer diameter 2400, newel 140, stringers
// 15 and limits of 50 give usable radii 1135 and 135 (g = 1000); the walking area lies 300 to
// 500 mm in from the outer radius (635 .. 835), its middle 735 where the walking line lies.
ACSpiralStair Stair200()
{
    ACSpiralStair s;
    s.m_dim.m_outer_d = 2400.0;
    s.m_dim.m_inner_d = 140.0;
    s.m_steps.m_outer_fllim[0] = s.m_steps.m_inner_fllim[0] = -50.0;
    // The fixture needs the recalculation to succeed, which it reports as 0.
    EXPECT_EQ(s.SpiralRecalcFlight(1), 0);
    return s;
}

class SpiralRises : public spiraltest::Fixture {
protected:
    void TearDown() override
    {
        stair_compare::ExpectSpiralStairsEqual(stair, copy, "the dialog only reads the stair");
        spiraltest::Fixture::TearDown();
    }

    // Filling reports 0 on success; on failure the test is marked but the record is still
    // returned.
    static DlgSpiralRisesRecord Filled(const ACSpiralStair& s)
    {
        DlgSpiralRisesRecord r;
        EXPECT_EQ(FillDlgSpiralRises(s, r), 0);
        return r;
    }

    std::vector<int> Rises() const
    {
        std::vector<int> r;
        for (const SpiralSolution& s : d.m_solutions)
            r.push_back(s.m_rises);
        return r;
    }
    std::u16string Cell(long row, int column) const
    {
        const wxString s = d.Table()->GetItemText(row, column);
        return KCFromUtf8(std::string(s.utf8_str()));
    }
    // The first selected row, or -1 when no row is selected.
    long Marked() const { return d.Table()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    // Sends a column click event through the table's own handler, as a click on that header would.
    void ClickHeader(int column)
    {
        wxListEvent e(wxEVT_LIST_COL_CLICK, DlgSpiralRises::ID_TABLE);
        e.m_col = column;
        e.SetEventObject(d.Table());
        d.Table()->GetEventHandler()->ProcessEvent(e);
    }

    // Declaration order matters here: stair is built first, then copy and d are both made from it.
    ACSpiralStair stair = Stair200();
    const ACSpiralStair copy = stair;
    DlgSpiralRises d{Filled(stair)};
};

TEST_F(SpiralRises, CaptionColumnsAndCells)
{
    struct Case {
        int angle_given;
        std::u16string caption;
        int unit;
    };
    for (const Case& c : {Case{1, u"Auftritte und Steigungen", 0}, Case{0, u"Anzahl der Steigungen", 1}}) {
        SetMeasuringUnit(c.unit);
        DlgSpiralRises dlg(d.Record());
        dlg.m_angle_given = c.angle_given;
        // A known row is put first so its cells can be read back. 171.875 shows as 171.9, 488.08
        // with 48.0 as "488.1 (48.00°)", and 19.4 as "19.40°".
        dlg.m_solutions.insert(dlg.m_solutions.begin(), SpiralSolution{16, 171.875, 488.08, 48.0, 831.83, 19.4, 720.0});
        kctest::ShowDialog(dlg);
        EXPECT_EQ(KCFromUtf8(std::string(dlg.GetTitle().utf8_str())), c.caption);
        wxListCtrl* t = dlg.Table();
        ASSERT_EQ(t->GetColumnCount(), 5);
        const char* headers[] = {"Steigungen", "Auftritt", "Schrittmaß", "Steigungswinkel", "Treppenwinkel"};
        const int widths[] = {72, 100, 72, 100, 100};
        for (int k = 0; k < 5; ++k) {
            wxListItem col;
            col.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
            ASSERT_TRUE(t->GetColumn(k, col));
            EXPECT_EQ(std::string(col.GetText().utf8_str()), headers[k]);
            EXPECT_EQ(col.GetAlign(), k == 0 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_CENTRE) << k;
            EXPECT_EQ(t->GetColumnWidth(k), widths[k]);
        }
        // millimetres and degrees as stored, whatever the unit
        const std::u16string row0[] = {u"16 x 171.9", u"488.1 (48.00°)", u"831.83", u"19.40°", u"720.00°"};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(KCToUtf8(KCFromUtf8(std::string(t->GetItemText(0, k).utf8_str()))), KCToUtf8(row0[k]));
        EXPECT_EQ(t->GetItemCount(), static_cast<int>(dlg.m_solutions.size()));
        dlg.PressButton(DlgSpiralRises::ID_HELP);
    }
    // Help is pressed once per case, so topic 18 is recorded twice.
    EXPECT_EQ(help.topics, (std::vector<int>{18, 18}));
}

TEST_F(SpiralRises, OpeningMarksTheStairsRisesOrTheFirstRow)
{
    ASSERT_GT(d.m_solutions.size(), 5u);
    // the stair's own count, found in the table
    kctest::ShowDialog(d);
    const long own = Marked();
    ASSERT_GE(own, 0);
    // A stair of m_nsteps steps has m_nsteps + 1 rises, and the marked row is the one with that
    // count.
    EXPECT_EQ(d.m_solutions[static_cast<std::size_t>(own)].m_rises, stair.m_steps.m_nsteps + 1);
    EXPECT_EQ(d.m_no_match, 0);
    EXPECT_FALSE(d.GetItem(DlgSpiralRises::ID_MESSAGE)->IsShown());
    // the walking area's limits, the offset field
    const std::string label = KCToUtf8(d.GetItemText(DlgSpiralRises::ID_OFFSET_LABEL));
    // The offset may move half of the 200 mm walking area to either side of its middle.
    EXPECT_EQ(label, "Abstand der Lauflinie von der Mitte des Gehbereiches:\n(-100.0 mm - 100.0 mm)");
    EXPECT_EQ(d.GetItemText(DlgSpiralRises::ID_OFFSET), u"0.0 mm");
    EXPECT_EQ(d.GetItemText(DlgSpiralRises::ID_RECALC), u"Tabelle neu berechnen");
    EXPECT_EQ(d.GetDefaultButton(), KC_IDOK);
    EXPECT_EQ(d.GetToolTip(KC_IDCANCEL), u"Abbrechen und die alten Maße beibehalten");
    KeepShot(d, "DlgSpiralRises", {DlgSpiralRises::ID_RECALC, KC_IDOK, KC_IDCANCEL, DlgSpiralRises::ID_HELP});

    // a count the table does not offer: row 0
    DlgSpiralRises other(d.Record());
    other.m_rise_count = 3;
    kctest::ShowDialog(other);
    EXPECT_EQ(other.Table()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(other.m_no_match, 1);
}

TEST_F(SpiralRises, AnEmptyTableSaysSoAndOkChoosesNothing)
{
    d.m_solutions.clear();
    const int result = RunModal(d, [&] {
        EXPECT_TRUE(d.GetItem(DlgSpiralRises::ID_MESSAGE)->IsShown());
        EXPECT_EQ(d.GetItemText(DlgSpiralRises::ID_MESSAGE), u"Leider nicht möglich!");
        EXPECT_EQ(d.Table()->GetItemCount(), 0);
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_choice, -1);
    // With no row chosen, Apply returns no stair.
    EXPECT_EQ(ApplyDlgSpiralRises(d, stair), nullptr);
}

TEST_F(SpiralRises, HeadersSortAndTheChoiceIsTheRowAfterSorting)
{
    // rows with equal keys in the step rule column keep their order
    d.m_solutions = {
        {14, 0.0, 300.0, 0.0, 640.0, 30.0, 720.0},
        {15, 0.0, 280.0, 0.0, 620.0, 32.0, 700.0},
        {16, 0.0, 280.0, 0.0, 610.0, 31.0, 710.0},
        {17, 0.0, 260.0, 0.0, 640.0, 29.0, 690.0},
    };
    d.m_rise_count = 15;
    // Column 2 holds 640, 620, 610 and 640. Ascending gives 16, 15, 14, 17 and descending gives
    // 14, 17, 15, 16, with the two rows of 640 keeping 14 before 17 both ways. The clicks on
    // columns 1 and 0 then give 17, 16, 15, 14.
    std::vector<std::vector<int>> orders;
    const int result = RunModal(d, [&] {
        EXPECT_EQ(Marked(), 1);
        ClickHeader(2);  // step rule, ascending
        orders.push_back(Rises());
        ClickHeader(2);  // descending
        orders.push_back(Rises());
        ClickHeader(1);  // going: ascending again
        ClickHeader(0);  // another header after one click: descending
        orders.push_back(Rises());
        EXPECT_EQ(Cell(0, 0), u"17 x 0.0");
        EXPECT_EQ(Marked(), 2) << "the row of the current rise count is marked again";
        // the user marks the third row (the list reports it) and confirms
        d.Table()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // The selection moves 2, 1, 2, so the last row the list reports is row 2. After sorting
        // that row holds 15 rises, which is why m_rise_count stays 15.
        d.Table()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        d.Table()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(orders, (std::vector<std::vector<int>>{{16, 15, 14, 17}, {14, 17, 15, 16}, {17, 16, 15, 14}}));
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_choice, 2);
    EXPECT_EQ(d.m_rise_count, 15);
    EXPECT_EQ(d.m_solutions[2].m_rises, 15);

    // a double click on a row is OK
    DlgSpiralRises again(d.Record());
    const int twice = RunModal(again, [&] {
        again.Table()->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, DlgSpiralRises::ID_TABLE);
        e.m_itemIndex = 3;
        e.SetEventObject(again.Table());
        again.Table()->GetEventHandler()->ProcessEvent(e);
    });
    EXPECT_EQ(twice, KC_IDOK);
    EXPECT_EQ(again.m_choice, 3);
    EXPECT_EQ(again.m_rise_count, 14);
}

TEST_F(SpiralRises, TheOffsetStaysInTheWalkingArea)
{
    kctest::ShowDialog(d);
    // The offset may be up to 100 either way. -101 is refused, and the entered offset keeps 100.
    TypeAndLeave(d, DlgSpiralRises::ID_OFFSET, u"100", false);
    EXPECT_EQ(d.m_entered_offset, 100.0);
    EXPECT_TRUE(notifier.m_messages.empty());
    TypeAndLeave(d, DlgSpiralRises::ID_OFFSET, u"-101", true);
    EXPECT_EQ(d.m_entered_offset, 100.0);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -100.0 mm und 100.0 mm liegen.");
    EXPECT_EQ(d.GetItemText(DlgSpiralRises::ID_OFFSET), u"0.0 mm") << "the offset the table was computed for";
    EXPECT_EQ(d.GetFocusItem(), DlgSpiralRises::ID_OFFSET);
}

TEST_F(SpiralRises, RecalculatingTheTable)
{
    // the radii the table is asked for, and a script of failures
    std::vector<double> asked;
    int failures = 0;
    // The injected solver records each radius and fails while failures is above 0; otherwise it
    // returns SpiralSolutionList.
    d.m_solve = [&](const ACSpiralStair& s, double r) -> std::optional<std::vector<SpiralSolution>> {
        asked.push_back(r);
        if (failures > 0) {
            --failures;
            return std::nullopt;
        }
        return SpiralSolutionList(s, r);
    };
    kctest::ShowDialog(d);

    // unedited: the table for the offset shown at opening, the walking line's own radius
    d.PressButton(DlgSpiralRises::ID_RECALC);
    // With offset 0 the table is asked for radius 735, the walking line of Stair200.
    EXPECT_EQ(asked, std::vector<double>{735.0});
    EXPECT_TRUE(notifier.m_messages.empty());

    // a new offset: 50 mm towards the centre
    TypeAndLeave(d, DlgSpiralRises::ID_OFFSET, u"50", false);
    d.PressButton(DlgSpiralRises::ID_RECALC);
    // A positive offset moves towards the centre: 735 - 50 = 685.
    EXPECT_EQ(asked.back(), 685.0);
    EXPECT_EQ(d.m_wline_offset, 50.0);
    const auto expect = SpiralSolutionList(stair, 685.0);
    ASSERT_TRUE(expect.has_value());
    ASSERT_EQ(d.m_solutions.size(), expect->size());
    EXPECT_EQ(d.m_solutions.front().m_going, expect->front().m_going);
    EXPECT_EQ(d.Table()->GetItemCount(), static_cast<int>(expect->size()));

    // failing once: one message, the table of the stair's own walking line, its offset focused
    TypeAndLeave(d, DlgSpiralRises::ID_OFFSET, u"-80", false);
    asked.clear();
    failures = 1;
    d.PressButton(DlgSpiralRises::ID_RECALC);
    // An offset of -80 asks for 735 + 80 = 815. After that fails, the solver is asked again with
    // radius 0, both offsets go back to 0, and the table holds the list for radius 0.
    EXPECT_EQ(asked, (std::vector<double>{815.0, 0.0}));
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, u"Leider nicht möglich!");
    EXPECT_EQ(d.m_wline_offset, 0.0);
    EXPECT_EQ(d.m_entered_offset, 0.0);
    EXPECT_EQ(d.GetItemText(DlgSpiralRises::ID_OFFSET), u"0.0 mm");
    EXPECT_EQ(d.GetFocusItem(), DlgSpiralRises::ID_OFFSET);
    EXPECT_EQ(d.m_solutions.size(), SpiralSolutionList(stair, 0.0)->size());
}

TEST_F(SpiralRises, FailingTwiceEndsTheDialog)
{
    // This solver always fails, so the second request fails as well. Both messages appear and the
    // dialog ends with Cancel.
    d.m_solve = [](const ACSpiralStair&, double) -> std::optional<std::vector<SpiralSolution>> { return std::nullopt; };
    const int result = RunModal(d, [&] { d.PressButton(DlgSpiralRises::ID_RECALC); });
    EXPECT_EQ(result, KC_IDCANCEL);
    ASSERT_EQ(notifier.m_messages.size(), 2u);
    EXPECT_EQ(notifier.m_messages[0].text, u"Leider nicht möglich!");
    EXPECT_EQ(notifier.m_messages[1].text, u"Fataler Berechnungsfehler - Dialog wird beendet");
}

}  // namespace
