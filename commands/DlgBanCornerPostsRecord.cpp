/*
 * Maps the two corner post boxes of a side to and from its side parts' corner-post words, where 2
 * marks a post at a flight's end and 1 at its start.
 */
#include "commands/DlgBanCornerPostsRecord.h"

#include "model/railing/ACBanister.h"

void FillDlgBanCornerPosts(const ACBanister& ban, int side, DlgBanCornerPostsRecord& rec)
{
    const int base = side == 0 ? 0 : 3;
    rec.m_nflights = ban.m_nflights;
    rec.m_corner_post_12 = (ban.m_side_parts[base].m_corner_post & 2) ? 1 : 0;
    rec.m_corner_post_23 = (ban.m_side_parts[base + 1].m_corner_post & 2) ? 1 : 0;
}

int ApplyDlgBanCornerPosts(const DlgBanCornerPostsRecord& rec, ACBanister& ban, int side)
{
    ACBanisterSidePart* sp = &ban.m_side_parts[side == 0 ? 0 : 3];
    // All three flights are cleared first, so an unticked box or a missing flight leaves no corner
    // post.
    for (int f = 0; f < 3; ++f)
        sp[f].m_corner_post = 0;
    if (ban.m_nflights >= 2 && rec.m_corner_post_12) {
        sp[0].m_corner_post = 2;  // at the end of flight 1
        sp[1].m_corner_post = 1;  // at the start of flight 2
    }
    if (ban.m_nflights >= 3 && rec.m_corner_post_23) {
        // The OR keeps flight 2's start bit from the first joint.
        sp[1].m_corner_post |= 2;
        sp[2].m_corner_post = 1;
    }
    return ban.SetPostProfileForCornerPosts();
}
