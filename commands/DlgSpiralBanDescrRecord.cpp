/*
 * Copies the spiral railing layout between railing and dialog record: the side flag as it is, and
 * each side's presence as a yes or no read from its valid mask.
 */
#include "commands/DlgSpiralBanDescrRecord.h"

#include "model/railing/ACSpiralBanister.h"

void FillDlgSpiralBanDescr(const ACSpiralBanister& ban, DlgSpiralBanDescrRecord& rec)
{
    rec.m_io_different = ban.m_io_different;
    // Any nonzero mask counts as present, so a partial mask reads as ticked and becomes 7 after
    // OK.
    rec.m_inner_railing = ban.m_sides[0].m_valid_mask != 0 ? 1 : 0;
    rec.m_outer_railing = ban.m_sides[1].m_valid_mask != 0 ? 1 : 0;
}

void ApplyDlgSpiralBanDescr(const DlgSpiralBanDescrRecord& rec, ACSpiralBanister& ban)
{
    ban.m_io_different = rec.m_io_different;
    ban.m_sides[0].m_valid_mask = rec.m_inner_railing ? 7 : 0;
    ban.m_sides[1].m_valid_mask = rec.m_outer_railing ? 7 : 0;
}
