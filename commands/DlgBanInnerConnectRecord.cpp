#include "commands/DlgBanInnerConnectRecord.h"

#include "model/railing/ACBanister.h"

#include <algorithm>

int FillDlgBanInnerConnect(const ACBanister& ban, DlgBanInnerConnectRecord& rec)
{
    if (ban.m_nflights != 3)
        return -1;
    // The elements as chosen, also while the middle flight holds them back for want of length.
    const int elements = ban.m_side_parts[1].ChosenElements();
    rec.m_wreath = ban.m_inner_min_ala_len;
    rec.m_lengths_enabled = ban.m_stair_code == BAN_STAIRWELL_LENGTHS_LAYOUT ? 1 : 0;
    rec.m_handrail_extension = ban.m_inner_lnd_deltas[0];
    rec.m_post_offset = ban.m_inner_lnd_deltas[1];
    rec.m_no_handrail = (elements & BAN_ELEM_HANDRAIL) ? 0 : 1;
    rec.m_no_fill = (elements & BAN_ELEM_FILL) ? 0 : 1;
    rec.m_no_foot_bracket = (elements & BAN_ELEM_FOOT_BRACKET) ? 0 : 1;
    return 0;
}

DlgBanRecalcMasks ApplyDlgBanInnerConnect(const DlgBanInnerConnectRecord& rec, ACBanister& ban)
{
    ban.m_inner_min_ala_len = std::clamp(rec.m_wreath, BAN_STAIRWELL_MIN, BAN_WREATH);
    if (rec.m_lengths_enabled) {
        ban.m_inner_lnd_deltas[0] = rec.m_handrail_extension;
        ban.m_inner_lnd_deltas[1] = rec.m_post_offset;
    }
    // An inner flight held back for want of length stays so, with the elements chosen for it, and
    // is built again once it is long enough: the middle flight's choice goes to the elements it
    // holds, and the flights are left as they are (a flight mask would give up what they hold).
    bool held = false;
    for (int f = 0; f < 3; ++f)
        held = held || (ban.m_side_parts[f].m_valid_mask == 0 && ban.m_side_parts[f].m_held.mask != 0);
    ACBanisterSidePart& middle = ban.m_side_parts[1];
    int& elements = middle.m_valid_mask == 0 && middle.m_held.mask != 0 ? middle.m_held.mask : middle.m_valid_mask;
    const auto set = [&](int bit, int off) { elements = off ? (elements & ~bit) : (elements | bit); };
    set(BAN_ELEM_HANDRAIL, rec.m_no_handrail);
    set(BAN_ELEM_FILL, rec.m_no_fill);
    set(BAN_ELEM_FOOT_BRACKET, rec.m_no_foot_bracket);
    DlgBanRecalcMasks masks;
    if (held)
        return masks;
    masks.inner = ban.GetInnerFlightMask();
    masks.inner = (elements & 7) ? masks.inner | 2 : masks.inner & ~2;
    masks.outer = ban.GetOuterFlightMask();
    return masks;
}
