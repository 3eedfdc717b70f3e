#include "commands/DlgBanSidePartsRecord.h"

#include "model/railing/ACBanister.h"

namespace {

// The mask of a side switched on that had none: every flight of the stair.
int AllFlights(int nflights)
{
    return nflights >= 3 ? 7 : nflights == 2 ? 3 : 1;
}

// The flights of the inner side that carry the railing as the user chose it: a flight too short
// for its handrail only holds its elements back, and it is built again once it is long enough.
int ChosenInnerFlights(const ACBanister& ban)
{
    int mask = 0;
    for (int f = 0; f < 3; ++f)
        if (ban.m_side_parts[f].ChosenElements() & 7)
            mask |= 1 << f;
    return mask;
}

bool InnerHeldBack(const ACBanister& ban)
{
    for (int f = 0; f < 3; ++f)
        if (ban.m_side_parts[f].m_valid_mask == 0 && ban.m_side_parts[f].m_held.mask != 0)
            return true;
    return false;
}

}  // namespace

void FillDlgBanSideParts(const ACBanister& ban, DlgBanSidePartsRecord& rec)
{
    rec.m_inner_railing = ChosenInnerFlights(ban) != 0 ? 1 : 0;
    rec.m_outer_railing = ban.GetOuterFlightMask() != 0 ? 1 : 0;
    rec.m_same_type = ban.m_io_different == 0 ? 1 : 0;
}

DlgBanRecalcMasks ApplyDlgBanSideParts(const DlgBanSidePartsRecord& rec, ACBanister& ban)
{
    DlgBanRecalcMasks masks;
    const int inner = ChosenInnerFlights(ban);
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
        // The flights held back stay so, with the elements and joints chosen for them: a flight
        // mask would set them anew and give up what they hold.
        masks.inner = InnerHeldBack(ban) ? -1 : inner;
    }
    if (!rec.m_outer_railing) {
        masks.outer = 0;
        ban.m_io_different = 1;
    } else {
        masks.outer = outer == 0 ? AllFlights(ban.m_nflights) : outer;
    }
    return masks;
}
