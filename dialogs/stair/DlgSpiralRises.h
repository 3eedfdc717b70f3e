#pragma once
// The rises dialog of the spiral stair: a table of the rise counts the stair offers, computed
// for the walking line at an offset from the middle of the walking area, which the user may
// move and compute the table again for. The user marks a row; OK hands its index (in the table's
// order at closing, after any sorting) back through the record. The dialog only reads the
// stair.
//
// The table: "Steigungen", "Auftritt", "Schrittmaß", "Steigungswinkel", "Treppenwinkel"; a
// click on a header sorts the rows by that column, ascending and descending by turns (one
// direction for all columns); a double click on a row is OK.

#include "commands/DlgSpiralRisesRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class wxListCtrl;
class wxListEvent;

class DlgSpiralRises : public DlgParamBase, public DlgSpiralRisesRecord {
public:
    enum : int {
        IDD = 426,
        ID_HELP = 1479,
        ID_TABLE = 1240,
        ID_MESSAGE = 1065,
        ID_OFFSET_LABEL = 1464,
        ID_OFFSET = 1066,
        ID_RECALC = 1358,
        HELP_CONTEXT = 18,
    };

    explicit DlgSpiralRises(const DlgSpiralRisesRecord& record = {});

    const DlgSpiralRisesRecord& Record() const { return *this; }

    // How the table is computed (for a walking-line radius; 0 the stair's own): the stair's
    // solutions; tests replace it.
    SpiralSolutionsFunction m_solve = SpiralSolutionList;

    int m_sort_desc = 0;             // direction of the next column sort
    int m_no_match = 1;              // no row of m_rise_count marked by the last table fill
    double m_half_walk_width = 0.0;  // half the width of the walking area
    double m_entered_offset = 0.0;   // the offset last accepted in the field

    wxListCtrl* Table() const;
    // What a click on a column header does.
    void SortByColumn(int column);
    // "Tabelle neu berechnen".
    void Recalculate();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillTable();
    void ReadMark();

    bool m_filling = false;  // the table is being filled: its selection events are the program's
};
