#include "commands/DlgBanSidePartsRecord.h"

#include "model/railing/ACBanister.h"

namespace {

// The mask of a side switched on that had none: every flight of the stair.
int AllFlights(int nflights)
{
    return nflights >= 3 ? 7 : nflights == 2 ? 3 : 1;
}

}  // namespace

void FillDlgBanSideParts(const ACBanister& ban, DlgBanSidePartsRecord& rec)
{
    rec.m_inner_railing = ban.GetInnerFlightMask() != 0 ? 1 : 0;
    rec.m_outer_railing = ban.GetOuterFlightMask() != 0 ? 1 : 0;
    rec.m_same_type = ban.m_io_different == 0 ? 1 : 0;
}

DlgBanRecalcMasks ApplyDlgBanSideParts(const DlgBanSidePartsRecord& rec, ACBanister& ban)
{
    DlgBanRecalcMasks masks;
    const int inner = ban.GetInnerFlightMask();
    const int outer = ban.GetOuterFlightMask();
    ban.m_io_different = rec.m_same_type ? 0 : 1;
    ACBanisterSidePart& middle = ban.m_side_parts[1];
    if (!rec.m_inner_railing) {
        masks.inner = 0;
        ban.m_io_different = 1;
        if (ban.m_nflights == 3)
            middle.m_valid_mask = 0;
    } else if (inner == 0) {
        masks.inner = AllFlights(ban.m_nflights);
        if (ban.m_nflights == 3)
            middle.m_valid_mask = 7;
    } else {
        masks.inner = inner;
    }
    if (!rec.m_outer_railing) {
        masks.outer = 0;
        ban.m_io_different = 1;
    } else {
        masks.outer = outer == 0 ? AllFlights(ban.m_nflights) : outer;
    }
    return masks;
}
