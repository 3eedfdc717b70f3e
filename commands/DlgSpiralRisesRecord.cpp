/*
 * Builds the rises table of a spiral stair for the dialog, derives the walking line's offset from
 * the walking area's limits, and writes a chosen row's walking line back. It also formats and
 * sorts the table's rows for display.
 */
#include "commands/DlgSpiralRisesRecord.h"

#include "foundation/core/KCText.h"

#include <algorithm>

std::optional<std::vector<SpiralSolution>> SpiralSolutionList(const ACSpiralStair& stair, double radius)
{
    int count = 0;
    // The count comes back through `count`; a null list means the stair offers no table.
    const std::unique_ptr<SpiralSolution[]> list = stair.SpiralGetSolutions(radius, count);
    if (!list)
        return std::nullopt;
    // A negative count is clamped to 0, giving an empty list that is still present.
    return std::vector<SpiralSolution>(list.get(), list.get() + std::max(count, 0));
}

double SpiralWalkingMiddle(const ACSpiralStair& stair)
{
    // With limits 1200 outer and 200 inner the middle is 700 and the half width 500.
    return (stair.m_steps.m_outer_fllim[2] + stair.m_steps.m_inner_fllim[2]) / 2.0;
}

double SpiralHalfWalkWidth(const ACSpiralStair& stair)
{
    return (stair.m_steps.m_outer_fllim[2] - stair.m_steps.m_inner_fllim[2]) / 2.0;
}

double SpiralWalkingLineOffset(const ACSpiralStair& stair)
{
    // A walking-line radius of 650 then gives an offset of 700 − 650 = 50.
    return SpiralWalkingMiddle(stair) - stair.m_steps.m_dwline[1];
}

int FillDlgSpiralRises(const ACSpiralStair& stair, DlgSpiralRisesRecord& record)
{
    std::optional<std::vector<SpiralSolution>> list = SpiralSolutionList(stair, 0.0);
    if (!list)
        return -1;
    record.m_stair = &stair;
    record.m_solutions = std::move(*list);
    record.m_wline_offset = SpiralWalkingLineOffset(stair);
    record.m_angle_given = stair.m_from_steps == 0 ? 1 : 0;
    record.m_rise_count = stair.m_steps.m_nsteps + (stair.m_dim.m_top_to_floor == 0 ? 1 : 0);
    record.m_choice = -1;
    return 0;
}

const SpiralSolution* ApplyDlgSpiralRises(const DlgSpiralRisesRecord& record, ACSpiralStair& stair)
{
    // The index counts rows of m_solutions as it stands at closing, after any sorting.
    if (record.m_choice < 0 || record.m_choice >= static_cast<int>(record.m_solutions.size()))
        return nullptr;
    ACSpiralStairSteps& st = stair.m_steps;
    // Inverts SpiralWalkingLineOffset: middle 700 and offset 50 give radius 650.
    const double radius = SpiralWalkingMiddle(stair) - record.m_wline_offset;
    st.m_dwline[1] = radius;
    // This distance uses the limits at index 1, not index 2 like the middle.
    st.m_dwline[0] = stair.m_is_spiral ? st.m_outer_fllim[1] - radius : radius - st.m_inner_fllim[1];
    // The pointer points into the record's vector, so it holds only while the record lives and its
    // rows stay unchanged.
    return &record.m_solutions[static_cast<std::size_t>(record.m_choice)];
}

std::array<std::u16string, SPIRAL_RISES_COLUMNS> SpiralSolutionCells(const SpiralSolution& s)
{
    // A row with 13 rises of 211.5 shows "13 x 211.5" in its first cell.
    return {KCFormatString(u"%d x %.1f", s.m_rises, s.m_rise),
            KCFormatString(u"%.1f (%.2f°)", s.m_going, s.m_step_angle),
            KCFormatString(u"%.2f", s.m_step_measure),
            KCFormatString(u"%.2f°", s.m_slope),
            KCFormatString(u"%.2f°", s.m_stair_angle)};
}

void SortSpiralSolutions(std::vector<SpiralSolution>& rows, int column, bool descending)
{
    // Column 0 sorts by m_rises, an int, so its slot is null and the key converts the count
    // instead.
    double SpiralSolution::*const keys[] = {nullptr, &SpiralSolution::m_going, &SpiralSolution::m_step_measure,
                                            &SpiralSolution::m_slope, &SpiralSolution::m_stair_angle};
    if (column < 0 || column >= SPIRAL_RISES_COLUMNS)
        return;
    const auto key = [&](const SpiralSolution& s) {
        return column == 0 ? static_cast<double>(s.m_rises) : s.*keys[column];
    };
    // Descending swaps the arguments rather than negating the key, so equal rows keep their order
    // either way.
    std::stable_sort(rows.begin(), rows.end(), [&](const SpiralSolution& a, const SpiralSolution& b) {
        return descending ? key(b) < key(a) : key(a) < key(b);
    });
}
