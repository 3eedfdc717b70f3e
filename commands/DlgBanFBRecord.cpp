/*
 * Moves one side's foot bracket settings between a stair or spiral railing and the foot bracket
 * dialog record. Fill reads the side's use flag, profiles and post distance from the railing, and
 * the offset, mask and distances from the first flight's side part or the spiral side. Apply
 * writes into the picked side, or into the inner side when the sides are not set separately.
 */
#include "commands/DlgBanFBRecord.h"

#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"

namespace {

int SideIndex(int side) { return side == 0 ? 0 : 1; }

template <class Railing, class SidePart>
void Fill(const Railing& ban, int s, const SidePart& sp, DlgBanFBRecord& rec)
{
    rec.m_fb_use = ban.m_fb_valid[s];
    rec.m_fb_profile = ban.m_prof_fb[s];
    // The post profile is read for the dialog only; neither Apply function writes it back.
    rec.m_post_profile = ban.m_prof_post[s];
    rec.m_post_distance = ban.m_fb_dpost[s];
    rec.m_post_fb_offset = sp.m_post_fb_d;
    rec.m_fb_mask = sp.m_fb_mask;
    rec.m_fb_dist_steps = sp.m_fb_dstep;
    rec.m_fb_dist_landing = sp.m_fb_dlnd;
}

}  // namespace

void FillDlgBanFB(const ACBanister& ban, int side, DlgBanFBRecord& rec)
{
    const int s = SideIndex(side);
    Fill(ban, s, ban.m_side_parts[3 * s], rec);
}

void ApplyDlgBanFB(const DlgBanFBRecord& rec, ACBanister& ban, int side)
{
    const bool same = ban.m_io_different == 0;
    const int t = same ? 0 : SideIndex(side);
    ban.m_fb_valid[t] = rec.m_fb_use;
    ban.m_prof_fb[t] = rec.m_fb_profile;
    for (int i = 0; i < 6; ++i) {
        ACBanisterSidePart& sp = ban.m_side_parts[i];
        // The post offset and mask go only into the target side's three flights.
        if (i / 3 == t) {
            sp.m_post_fb_d = rec.m_post_fb_offset;
            sp.m_fb_mask = rec.m_fb_mask;
        }
        // With shared settings, the step and landing distances go into all six side parts.
        if (same || i / 3 == t) {
            sp.m_fb_dstep = rec.m_fb_dist_steps;
            sp.m_fb_dlnd = rec.m_fb_dist_landing;
        }
    }
    // With shared settings, the post distance is written to both sides.
    if (same)
        ban.m_fb_dpost[0] = ban.m_fb_dpost[1] = rec.m_post_distance;
    else
        ban.m_fb_dpost[t] = rec.m_post_distance;
}

void FillDlgBanFB(const ACSpiralBanister& ban, int side, DlgBanFBRecord& rec)
{
    const int s = SideIndex(side);
    Fill(ban, s, ban.m_sides[s], rec);
}

void ApplyDlgBanFB(const DlgBanFBRecord& rec, ACSpiralBanister& ban, int side)
{
    // With shared settings, only spiral side 0 is written.
    const int t = ban.m_io_different == 0 ? 0 : SideIndex(side);
    ACSpiralBanisterSP& sp = ban.m_sides[t];
    ban.m_fb_valid[t] = rec.m_fb_use;
    ban.m_prof_fb[t] = rec.m_fb_profile;
    ban.m_fb_dpost[t] = rec.m_post_distance;
    sp.m_post_fb_d = rec.m_post_fb_offset;
    sp.m_fb_mask = rec.m_fb_mask;
    sp.m_fb_dstep = rec.m_fb_dist_steps;
    sp.m_fb_dlnd = rec.m_fb_dist_landing;
}
