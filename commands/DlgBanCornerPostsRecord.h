#pragma once
// The corner posts dialog ("Eckpfosten setzen") of one railing side: a corner post between
// flights 1 and 2, and between flights 2 and 3.

#include "document/KCDocServices.h"

class ACBanister;

struct DlgBanCornerPostsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanCornerPosts"; }

    int m_nflights = 3;        // in: boxes of joints the stair lacks are hidden
    int m_corner_post_12 = 0;  // in, out
    int m_corner_post_23 = 0;  // in, out
};

// Side index: 0 inner, 1 outer.
void FillDlgBanCornerPosts(const ACBanister& ban, int side, DlgBanCornerPostsRecord& rec);
// Sets the corner-post words of the side's flights (only where the stair has both flights),
// then lets the railing give the posts a profile that corner posts allow. Non-zero when the
// post profile was replaced (the opener tells the user).
int ApplyDlgBanCornerPosts(const DlgBanCornerPostsRecord& rec, ACBanister& ban, int side);
