/*
 * Runs the table dialog that offers spiral stair solutions by number of rises. The caller's
 * m_solve builds the solution list from the stair and a walking radius. FillTable fills the list
 * control and marks the row with the record's rise count, or the first row if none matches.
 * ReadMark copies the selected row into m_choice and m_rise_count when a row is selected, when the
 * table loses focus, and on OK. Recalculate builds a new list for the entered walking-line offset
 * and falls back to the stair's own walking line if that fails. Column clicks sort the list,
 * alternating between ascending and descending.
 */
#include "dialogs/stair/DlgSpiralRises.h"

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

#include <wx/listctrl.h>

namespace {

constexpr char16_t kNotPossible[] = u"Leider nicht möglich!";

// Template 436 × 260 dialog units; the places in client pixels. The table fills the right-hand
// side above the buttons, the offset stands at the upper left.
const KCDlgItem kRows[] = {
    {DlgSpiralRises::ID_OFFSET_LABEL, KCDlgKind::Label, u"Static", 10, 12, 172, 76, KC_DS_PIXELS},
    {DlgSpiralRises::ID_OFFSET, KCDlgKind::Edit, u"", 10, 92, 120, 20, KC_DS_PIXELS | KC_DS_RIGHT},
    {DlgSpiralRises::ID_RECALC, KCDlgKind::Button, u"Button1", 10, 122, 172, 26, KC_DS_PIXELS},
    {DlgSpiralRises::ID_TABLE, KCDlgKind::ListView, u"", 192, 12, 452, 322, KC_DS_PIXELS},
    {DlgSpiralRises::ID_MESSAGE, KCDlgKind::Edit, u"", 192, 342, 452, 20, KC_DS_PIXELS | KC_DS_READONLY | KC_DS_HIDDEN},
    {KC_IDOK, KCDlgKind::Button, u"OK", 404, 384, 76, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 486, 384, 76, 26, KC_DS_PIXELS},
    {DlgSpiralRises::ID_HELP, KCDlgKind::Button, u"IDC_DLG_HELP", 568, 384, 76, 26, KC_DS_PIXELS},
};

struct Column {
    const char16_t* header;
    int align;
    int width;
};
// The column order must match the cells that SpiralSolutionCells returns, because FillTable writes
// cell c into column c.
const Column kColumns[SPIRAL_RISES_COLUMNS] = {
    {u"Steigungen", wxLIST_FORMAT_LEFT, 72},     {u"Auftritt", wxLIST_FORMAT_CENTRE, 100},
    {u"Schrittmaß", wxLIST_FORMAT_CENTRE, 72},   {u"Steigungswinkel", wxLIST_FORMAT_CENTRE, 100},
    {u"Treppenwinkel", wxLIST_FORMAT_CENTRE, 100},
};

wxString Wx(std::u16string_view s)
{
    // Texts are passed to the list control through UTF-8.
    return wxString::FromUTF8(KCToUtf8(s));
}

}  // namespace

DlgSpiralRises::DlgSpiralRises(const DlgSpiralRisesRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"Dialog", 436, 260, kRows), DlgSpiralRisesRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The range starts empty; OnInitDialog sets it once the walking width is known.
    AddLengthField(ID_OFFSET, m_entered_offset, 0.0, 0.0);
    BindClick(ID_RECALC, [this] { Recalculate(); });
    // Leaving the table also keeps the selected row.
    BindKillFocus(ID_TABLE, [this] { ReadMark(); });
}

wxListCtrl* DlgSpiralRises::Table() const
{
    return dynamic_cast<wxListCtrl*>(GetItem(ID_TABLE));
}

bool DlgSpiralRises::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // The first column click always sorts ascending.
    m_sort_desc = 0;
    m_no_match = 1;
    SetCaption(m_angle_given == 1 ? u"Auftritte und Steigungen" : u"Anzahl der Steigungen");
    SetDefaultButton(KC_IDOK);

    // With a half walking width of 400, the label shows a range from -400 to 400, and the offset
    // field accepts exactly that range. Without a stair both limits are 0.
    m_half_walk_width = m_stair ? SpiralHalfWalkWidth(*m_stair) : 0.0;
    const std::u16string low = FormatLength(-m_half_walk_width);
    const std::u16string high = FormatLength2(m_half_walk_width);
    SetItemText(ID_OFFSET_LABEL, KCFormatString(u"Abstand der Lauflinie von der Mitte des Gehbereiches:\n(%s - %s)",
                                                low, high));
    SetItemText(ID_RECALC, u"Tabelle neu berechnen");
    m_entered_offset = m_wline_offset;
    // The field starts from the stair's current offset, not from a value typed in an earlier
    // session.
    Field(ID_OFFSET)->Limits(-m_half_walk_width, m_half_walk_width).ResetTo(m_wline_offset);
    ShowField(ID_OFFSET);

    SetToolTip(KC_IDOK, u"Übernehmen der Maße");
    SetToolTip(KC_IDCANCEL, u"Abbrechen und die alten Maße beibehalten");
    SetToolTip(ID_HELP, u"Hier rufen sie die Online-Hilfe zu diesem Dialogfenster auf");

    if (wxListCtrl* table = Table()) {
        for (int c = 0; c < SPIRAL_RISES_COLUMNS; ++c)
            table->InsertColumn(c, Wx(kColumns[c].header), kColumns[c].align, kColumns[c].width);
        table->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { SortByColumn(e.GetColumn()); });
        table->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
            // Selections made by FillTable itself are not read back, so filling cannot overwrite
            // m_choice.
            e.Skip();
            if (!m_filling)
                ReadMark();
        });
        // A double click or Enter on a row accepts the dialog through OK, which reads the row
        // first.
        table->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { PressButton(KC_IDOK); });
    }
    FillTable();
    return true;
}

void DlgSpiralRises::FillTable()
{
    wxListCtrl* table = Table();
    if (!table)
        return;
    m_filling = true;
    table->DeleteAllItems();
    long mark = -1;
    for (std::size_t i = 0; i < m_solutions.size(); ++i) {
        const auto cells = SpiralSolutionCells(m_solutions[i]);
        const long row = table->InsertItem(static_cast<long>(i), Wx(cells[0]));
        for (int c = 1; c < SPIRAL_RISES_COLUMNS; ++c)
            table->SetItem(row, c, Wx(cells[static_cast<std::size_t>(c)]));
        // Only the first row with the wanted rise count is marked, and m_no_match is cleared only
        // here. After sorting, the match is searched again in the new order.
        if (m_solutions[i].m_rises == m_rise_count && mark < 0) {
            mark = row;
            m_no_match = 0;
        }
    }
    // If no row matches, the first row is marked without changing the record until the user
    // selects a row.
    if (m_no_match == 1 && !m_solutions.empty())
        mark = 0;
    if (mark >= 0) {
        table->SetItemState(mark, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        table->EnsureVisible(mark);
    }
    // The message line tells that no table can be offered.
    SetItemText(ID_MESSAGE, m_solutions.empty() ? kNotPossible : u"");
    ShowItem(ID_MESSAGE, m_solutions.empty());
    m_filling = false;
}

void DlgSpiralRises::ReadMark()
{
    const wxListCtrl* table = Table();
    if (!table)
        return;
    const long mark = table->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // An empty selection or a row outside the list leaves the previous choice unchanged.
    if (mark < 0 || mark >= static_cast<long>(m_solutions.size()))
        return;
    m_choice = static_cast<int>(mark);
    m_rise_count = m_solutions[static_cast<std::size_t>(mark)].m_rises;
}

void DlgSpiralRises::SortByColumn(int column)
{
    if (column < 0 || column >= SPIRAL_RISES_COLUMNS)
        return;
    SortSpiralSolutions(m_solutions, column, m_sort_desc != 0);
    // The direction flips after each sort, so clicking the same column twice sorts ascending and
    // then descending.
    m_sort_desc = m_sort_desc ? 0 : 1;
    FillTable();
}

void DlgSpiralRises::Recalculate()
{
    if (!m_stair || IsClosing())
        return;
    // A positive offset moves the walking line inward. For example, a middle of 800 with an offset
    // of 100 gives a radius of 700.
    const double radius = SpiralWalkingMiddle(*m_stair) - m_entered_offset;
    std::optional<std::vector<SpiralSolution>> list = m_solve(*m_stair, radius);
    if (list) {
        m_solutions = std::move(*list);
        // The offset is kept only when a list could be built for it.
        m_wline_offset = m_entered_offset;
        Field(ID_OFFSET)->ResetTo(m_wline_offset);
        m_no_match = 1;
        FillTable();
        return;
    }
    KCNotifyUser(kNotPossible, u"", KC_MB_OK);
    // Back to the table of the stair's own walking line.
    list = m_solve(*m_stair, 0.0);
    if (!list) {
        KCNotifyUser(u"Fataler Berechnungsfehler - Dialog wird beendet", u"", KC_MB_OK);
        // If even the fallback list fails, the dialog closes as cancelled, so the record's old
        // values are kept.
        EndDialog(KC_IDCANCEL);
        return;
    }
    m_solutions = std::move(*list);
    // The field is reset to the stair's own offset, so the field and the table agree again.
    m_wline_offset = SpiralWalkingLineOffset(*m_stair);
    m_entered_offset = m_wline_offset;
    Field(ID_OFFSET)->ResetTo(m_wline_offset);
    m_no_match = 1;
    FillTable();
    ShowField(ID_OFFSET);
    FocusItem(ID_OFFSET);
}

void DlgSpiralRises::OnOK()
{
    // The selected row is read once more here, because the last selection may not yet have reached
    // the record.
    ReadMark();
    EndDialog(KC_IDOK);
}
