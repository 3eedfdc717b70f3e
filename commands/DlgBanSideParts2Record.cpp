/*
 * Shows for each flight of one side whether its chosen elements are nonzero, and turns the checked
 * boxes back into that side's flight mask for the recalculation.
 */
#include "commands/DlgBanSideParts2Record.h"

#include "model/railing/ACBanister.h"

void FillDlgBanSideParts2(const ACBanister& ban, int side, DlgBanSideParts2Record& rec)
{
    // Side parts 0 to 2 are the inner side and 3 to 5 the outer side.
    const int base = side == 0 ? 0 : 3;
    rec.m_nflights = ban.m_nflights;
    rec.m_flight_railing_1 = ban.m_side_parts[base].ChosenElements() != 0 ? 1 : 0;
    rec.m_flight_railing_2 = ban.m_side_parts[base + 1].ChosenElements() != 0 ? 1 : 0;
    rec.m_flight_railing_3 = ban.m_side_parts[base + 2].ChosenElements() != 0 ? 1 : 0;
}

DlgBanRecalcMasks ApplyDlgBanSideParts2(const DlgBanSideParts2Record& rec, const ACBanister& ban, int side)
{
    int mask = rec.m_flight_railing_1 ? 1 : 0;
    // Flights the stair lacks never enter the mask. For example, two flights with all boxes
    // checked give 3.
    if (ban.m_nflights >= 2 && rec.m_flight_railing_2)
        mask |= 2;
    if (ban.m_nflights >= 3 && rec.m_flight_railing_3)
        mask |= 4;
    DlgBanRecalcMasks masks;
    (side == 0 ? masks.inner : masks.outer) = mask;
    return masks;
}
