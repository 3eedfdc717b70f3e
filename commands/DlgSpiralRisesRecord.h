#pragma once
// The spiral stair's rises dialog as its opener sees it: the table of rise counts that the stair
// offers for a walking line, the walking line's offset from the middle of the walking area, and
// the row the user chose. The table's rules (cell texts, sorting) are here too, so that they are
// tested without a window.
//
// Offset of the walking line: middle of the walking area − walking-line radius, the middle being
// half the sum of the walking area's outer and inner limits. A positive offset moves the walking
// line towards the centre; the same rule serves the spiral and the curved stair.

#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct DlgSpiralRisesRecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralRises"; }

    const ACSpiralStair* m_stair = nullptr;  // in: the model, read only
    int m_angle_given = 0;       // in: 1 when the stair's total angle is given (caption)
    int m_choice = -1;           // out: the chosen row in the table's order at closing, -1 none
    int m_rise_count = 0;        // in: the stair's rises; out: those of the marked row
    double m_wline_offset = 0.0; // in, out: the offset the table was computed for (mm)
    std::vector<SpiralSolution> m_solutions;  // in, out: the table's rows
};

// The rise counts a stair offers for a walking-line radius (0 or less: the stair's own);
// nothing when the stair cannot list any (an empty list is a list).
using SpiralSolutionsFunction = std::function<std::optional<std::vector<SpiralSolution>>(const ACSpiralStair&, double)>;
std::optional<std::vector<SpiralSolution>> SpiralSolutionList(const ACSpiralStair& stair, double radius);

// The walking area of a spiral stair: its middle radius and half its width (mm).
double SpiralWalkingMiddle(const ACSpiralStair& stair);
double SpiralHalfWalkWidth(const ACSpiralStair& stair);
// The offset of the stair's walking line from the middle of its walking area.
double SpiralWalkingLineOffset(const ACSpiralStair& stair);

// Fills the record for the stair: its table for its own walking line, the offset of that line,
// the caption switch, its rise count (treads + 1 while the last step lies a rise below the
// floor) and no choice. 0; −1 when the stair lists no table (the dialog is not shown).
int FillDlgSpiralRises(const ACSpiralStair& stair, DlgSpiralRisesRecord& record);

// After OK: with a row chosen within the table, moves the stair's walking line to the record's
// offset (radius = middle − offset; distance from the outer edge for a spiral stair, from the
// inner edge for a curved one) and returns the chosen row, which the command applies. Without a
// choice the stair stays untouched and the answer is null.
const SpiralSolution* ApplyDlgSpiralRises(const DlgSpiralRisesRecord& record, ACSpiralStair& stair);

// The table: five columns and their cell texts, in millimetres and degrees as stored.
inline constexpr int SPIRAL_RISES_COLUMNS = 5;
std::array<std::u16string, SPIRAL_RISES_COLUMNS> SpiralSolutionCells(const SpiralSolution& s);
// Sorts the rows by a column's value (rises, going, step rule, slope, stair angle), ascending or
// descending; equal values keep their order. Another column leaves the rows alone.
void SortSpiralSolutions(std::vector<SpiralSolution>& rows, int column, bool descending);
