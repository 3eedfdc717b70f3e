/*
 * Moves one side's spacing settings between a stair or spiral railing and the spacing dialog
 * record. Shared templates read the railing's type, fill, boom count and section heights, plus one
 * side part's measuring word, kink word, distances and handrail heights. They write the side
 * part's values back. The measuring word is split into separate flags for the dialog and rebuilt
 * on apply with its other bits kept, and the kink word packs three 3-bit codes.
 */
#include "commands/DlgBanDistRecord.h"

#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"
#include "model/railing/CalcRailTopOffset.h"

namespace {

int SideIndex(int side) { return side == 0 ? 0 : 1; }

template <class Railing, class SidePart>
void Fill(const Railing& ban, int s, const SidePart& sp, DlgBanDistRecord& rec)
{
    rec.m_ban_type = ban.m_type;
    rec.m_fill = ban.m_fill[s];
    rec.m_nbooms = ban.m_nbooms[s];
    const int m = sp.m_measure_booms;
    rec.m_measure_booms = m;
    rec.m_upper_perpendicular = (m & BAN_MEASURE_UPPER_PERPENDICULAR) ? 1 : 0;
    rec.m_lower_perpendicular = (m & BAN_MEASURE_LOWER_PERPENDICULAR) ? 1 : 0;
    rec.m_from_handrail_top = (m & BAN_MEASURE_FROM_HANDRAIL_TOP) ? 1 : 0;
    // The straight and spiral forms of this flag come from the same bit; the straight one is its
    // inverse.
    rec.m_lower_over_step = (m & BAN_MEASURE_LOWER_FROM_TOP) ? 0 : 1;
    rec.m_lower_from_top = (m & BAN_MEASURE_LOWER_FROM_TOP) ? 1 : 0;
    rec.m_align_handrail = sp.m_align_mask & 7;
    rec.m_align_lower = (sp.m_align_mask >> 3) & 7;
    rec.m_align_upper = (sp.m_align_mask >> 6) & 7;
    rec.m_upper_boom_dhandrail = sp.m_upper_boom_dhandrail;
    rec.m_lower_boom_dstep = sp.m_lower_boom_dstep;
    rec.m_lower_boom_dlnd = sp.m_lower_boom_dlnd;
    rec.m_hhr_lnd = sp.m_hhr_lnd;
    rec.m_hhr_step = sp.m_hhr_step;
    rec.m_handrail_h = ban.m_prof_handrail[s].m_h;
    // With along-running bars (fill bit 2) the lower member is the bar section, otherwise the
    // lower boom.
    rec.m_lower_member_h = (rec.m_fill & 2) ? ban.m_prof_bar[s].m_h : ban.m_prof_lower_boom[s].m_h;
}

template <class SidePart>
void Apply(const DlgBanDistRecord& rec, SidePart& sp)
{
    sp.m_measure_booms = BanDistMeasureWord(rec, sp.m_measure_booms);
    sp.m_align_mask = BanDistAlignWord(rec);
    sp.m_upper_boom_dhandrail = rec.m_upper_boom_dhandrail;
    sp.m_lower_boom_dstep = rec.m_lower_boom_dstep;
    sp.m_lower_boom_dlnd = rec.m_lower_boom_dlnd;
    sp.m_hhr_lnd = rec.m_hhr_lnd;
    sp.m_hhr_step = rec.m_hhr_step;
}

}  // namespace

int BanDistMeasureWord(const DlgBanDistRecord& rec, int previous)
{
    const int own = BAN_MEASURE_UPPER_PERPENDICULAR | BAN_MEASURE_LOWER_PERPENDICULAR | BAN_MEASURE_FROM_HANDRAIL_TOP |
                    BAN_MEASURE_LOWER_FROM_TOP;
    // Bits outside the four owned ones pass through from `previous` unchanged.
    int word = previous & ~own;
    if (rec.m_upper_perpendicular)
        word |= BAN_MEASURE_UPPER_PERPENDICULAR;
    if (rec.m_lower_perpendicular)
        word |= BAN_MEASURE_LOWER_PERPENDICULAR;
    if (rec.m_from_handrail_top)
        word |= BAN_MEASURE_FROM_HANDRAIL_TOP;
    // The spiral sets the bit from m_lower_from_top, the straight railing from the inverse of
    // m_lower_over_step. For example, a straight record with m_lower_over_step 0 sets 0x40.
    if (rec.m_spiral ? rec.m_lower_from_top != 0 : rec.m_lower_over_step == 0)
        word |= BAN_MEASURE_LOWER_FROM_TOP;
    return word;
}

int BanDistAlignWord(const DlgBanDistRecord& rec)
{
    // Each code takes three bits, matching the & 7 unpacking in Fill. For example, handrail 2,
    // lower 1 and upper 3 give 2 + 8 + 192 = 202.
    return rec.m_align_handrail + 8 * rec.m_align_lower + 64 * rec.m_align_upper;
}

void FillDlgBanDist(const ACBanister& ban, int side, DlgBanDistRecord& rec)
{
    const int s = SideIndex(side);
    const ACBanisterSidePart& sp = ban.m_side_parts[3 * s];
    Fill(ban, s, sp, rec);
    rec.m_spiral = 0;
    rec.m_baseline = sp.m_baseline;
    rec.m_going = sp.m_going;
    rec.m_pitch = sp.m_slope;
}

void ApplyDlgBanDist(const DlgBanDistRecord& rec, ACBanister& ban, int side)
{
    // With shared settings, the inner side's first flight is written whichever side was picked.
    const int t = ban.m_io_different == 0 ? 0 : SideIndex(side);
    ACBanisterSidePart& sp = ban.m_side_parts[3 * t];
    Apply(rec, sp);
    sp.m_baseline = rec.m_baseline;
}

void FillDlgBanDist(const ACSpiralBanister& ban, int side, DlgBanDistRecord& rec)
{
    const int s = SideIndex(side);
    Fill(ban, s, ban.m_sides[s], rec);
    rec.m_spiral = 1;
    // The spiral has no baseline choice, and the going and pitch are left as the record holds
    // them.
    rec.m_baseline = 0;
}

void ApplyDlgBanDist(const DlgBanDistRecord& rec, ACSpiralBanister& ban, int side)
{
    const int t = ban.m_io_different == 0 ? 0 : SideIndex(side);
    Apply(rec, ban.m_sides[t]);
}
