/*
 * Copies one side's railing type settings between a stair or spiral railing and the railing type
 * dialog record, using shared templates for the fields both railings name alike. Fill reads the
 * side's values, plus the bars' count and gap from its first flight (stair) or its side (spiral).
 * When the sides are set separately, Apply writes only the picked side. Otherwise the values go
 * into the inner side, the area fill gaps into both sides, and the bars' count and gap into every
 * flight or side.
 */
#include "commands/DlgBanConstrRecord.h"

#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"

namespace {

// Any non-zero side counts as the outer side.
int SideIndex(int side) { return side == 0 ? 0 : 1; }

template <class Railing>
void FillSide(const Railing& ban, int s, DlgBanConstrRecord& rec)
{
    // The foot bracket validity and profile are read here but never written by ApplySide, so they
    // return to the railing unchanged.
    rec.m_nbooms = ban.m_nbooms[s];
    rec.m_fill = ban.m_fill[s];
    rec.m_fb_valid = ban.m_fb_valid[s];
    rec.m_profile_lower_boom = ban.m_prof_lower_boom[s];
    rec.m_profile_upper_boom = ban.m_prof_upper_boom[s];
    rec.m_profile_post = ban.m_prof_post[s];
    rec.m_profile_beam = ban.m_prof_bar[s];
    rec.m_profile_handrail = ban.m_prof_handrail[s];
    rec.m_profile_foot_bracket = ban.m_prof_fb[s];
    rec.m_dboompost0 = ban.m_dboompost0[s];
    rec.m_dboompost1 = ban.m_dboompost1[s];
    rec.m_dbeamboom0 = ban.m_dbeamboom0[s];
    rec.m_dbeamboom1 = ban.m_dbeamboom1[s];
    rec.m_fill_delta = ban.m_fill_delta[s];
    rec.m_fill_dlower = ban.m_fill_dlower[s];
    rec.m_fill_dupper = ban.m_fill_dupper[s];
}

// The per-side values except the area fill gaps (which the caller writes).
template <class Railing>
void ApplySide(const DlgBanConstrRecord& rec, Railing& ban, int t)
{
    ban.m_nbooms[t] = rec.m_nbooms;
    ban.m_fill[t] = NormalizeBanFill(rec.m_fill);
    ban.m_prof_lower_boom[t] = rec.m_profile_lower_boom;
    ban.m_prof_upper_boom[t] = rec.m_profile_upper_boom;
    ban.m_prof_post[t] = rec.m_profile_post;
    ban.m_prof_bar[t] = rec.m_profile_beam;
    ban.m_prof_handrail[t] = rec.m_profile_handrail;
    ban.m_dboompost0[t] = rec.m_dboompost0;
    ban.m_dboompost1[t] = rec.m_dboompost1;
    ban.m_dbeamboom0[t] = rec.m_dbeamboom0;
    ban.m_dbeamboom1[t] = rec.m_dbeamboom1;
}

template <class Railing>
void ApplyGaps(const DlgBanConstrRecord& rec, Railing& ban, int t)
{
    ban.m_fill_delta[t] = rec.m_fill_delta;
    ban.m_fill_dlower[t] = rec.m_fill_dlower;
    ban.m_fill_dupper[t] = rec.m_fill_dupper;
}

template <class SidePart>
void ApplyBars(const DlgBanConstrRecord& rec, SidePart& sp)
{
    sp.m_fill_nbeams = rec.m_fill_nbeams;
    sp.m_fill_dmax = rec.m_fill_dmax;
}

}  // namespace

// Boom, post and bar sections start from the banister defaults. The handrail and foot bracket
// profiles keep the defaults of their own construction.
DlgBanConstrRecord::DlgBanConstrRecord()
{
    SetDefaultBanisterProfile(PROFILE_PART_BOOM1, m_profile_lower_boom);
    SetDefaultBanisterProfile(PROFILE_PART_BOOM2, m_profile_upper_boom);
    SetDefaultBanisterProfile(PROFILE_PART_POSTS, m_profile_post);
    SetDefaultBanisterProfile(PROFILE_PART_BARS, m_profile_beam);
}

int NormalizeBanFill(int fill)
{
    // The bits are tested in the order 1, 4, 2, and the first set bit wins. For example, 0x107
    // gives 1 | 0x100 = 0x101, and 6 gives 4. A word with none of the three bits keeps only its
    // 0x80 and 0x100 bits.
    int kind = 0;
    for (int bit : {1, 4, 2})  // no fill, vertical bars, along-running bars
        if (fill & bit) {
            kind = bit;
            break;
        }
    return kind | (fill & (0x80 | 0x100));
}

void FillDlgBanConstr(const ACBanister& ban, int side, DlgBanConstrRecord& rec)
{
    const int s = SideIndex(side);
    FillSide(ban, s, rec);
    const ACBanisterSidePart& first = ban.m_side_parts[3 * s];
    rec.m_fill_nbeams = first.m_fill_nbeams;
    rec.m_fill_dmax = first.m_fill_dmax;
    rec.m_spiral = 0;
    // Posts must be round only when the side has corner posts and the railing has no right
    // corners.
    rec.m_corner_posts = ban.HasCornerPosts(s) ? 1 : 0;
    rec.m_round_posts_only = rec.m_corner_posts && ban.m_right_corners == 0 ? 1 : 0;
}

void ApplyDlgBanConstr(const DlgBanConstrRecord& rec, ACBanister& ban, int side)
{
    const int s = SideIndex(side);
    // With shared settings, the values always land in side 0, whichever side was picked.
    if (ban.m_io_different == 0) {
        ApplySide(rec, ban, 0);
        for (int t = 0; t < 2; ++t)
            ApplyGaps(rec, ban, t);
        // All six side parts, three flights of both sides, get the bars' count and gap.
        for (ACBanisterSidePart& sp : ban.m_side_parts)
            ApplyBars(rec, sp);
        return;
    }
    ApplySide(rec, ban, s);
    ApplyGaps(rec, ban, s);
    // Only the three flights of the picked side are written.
    for (int f = 0; f < 3; ++f)
        ApplyBars(rec, ban.m_side_parts[3 * s + f]);
}

void FillDlgBanConstr(const ACSpiralBanister& ban, int side, DlgBanConstrRecord& rec)
{
    const int s = SideIndex(side);
    FillSide(ban, s, rec);
    rec.m_fill_nbeams = ban.m_sides[s].m_fill_nbeams;
    rec.m_fill_dmax = ban.m_sides[s].m_fill_dmax;
    rec.m_spiral = 1;
    // A spiral railing has no corner posts, so neither post section restriction applies.
    rec.m_corner_posts = 0;
    rec.m_round_posts_only = 0;
}

void ApplyDlgBanConstr(const DlgBanConstrRecord& rec, ACSpiralBanister& ban, int side)
{
    const int s = SideIndex(side);
    if (ban.m_io_different == 0) {
        ApplySide(rec, ban, 0);
        for (int t = 0; t < 2; ++t) {
            ApplyGaps(rec, ban, t);
            // Both spiral sides get the bars' count and gap.
            ApplyBars(rec, ban.m_sides[t]);
        }
        return;
    }
    ApplySide(rec, ban, s);
    ApplyGaps(rec, ban, s);
    ApplyBars(rec, ban.m_sides[s]);
}
