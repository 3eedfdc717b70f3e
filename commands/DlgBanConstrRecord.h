#pragma once
// The railing type dialog ("Geländer-Typ") of one railing side, and its spiral twin: booms,
// fill and its continuity, the area fill gaps, the bars' largest gap and count, the joints of
// booms at posts and of bars at booms, and the sections of posts, bars, booms and handrail.
//
// Fill flags (m_fill, the side's fill word): 1 no fill, 0x101 area fill, 4 vertical bars,
// 2 along-running bars; 0x80 the booms (or the along-running bars) run through the posts.

#include "document/KCDocServices.h"
#include "model/ProfileRecord.h"

class ACBanister;
class ACSpiralBanister;


struct DlgBanConstrRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanConstr"; }

    int m_spiral = 0;            // in: the spiral twin (never refuses a post section)
    int m_corner_posts = 0;      // in: a post section must be round or square
    int m_round_posts_only = 0;  // in: a post section must be round
    int m_nbooms = 0;            // in, out: 0..2
    int m_fill = 1;  // in, out
    int m_fb_valid = 0;          // in, out unchanged
    ProfileRecord m_profile_lower_boom;
    ProfileRecord m_profile_upper_boom;
    ProfileRecord m_profile_post;
    ProfileRecord m_profile_beam;
    ProfileRecord m_profile_handrail;
    ProfileRecord m_profile_foot_bracket;  // in, out unchanged
    double m_dboompost0 = 100.0;
    double m_dboompost1 = 101.0;
    double m_dbeamboom0 = 101.0;
    double m_dbeamboom1 = 101.0;
    double m_fill_dmax = 100.0;
    double m_fill_delta = 10.0;
    double m_fill_dlower = 10.0;
    double m_fill_dupper = 10.0;
    int m_fill_nbeams = 0;  // 0..50, shown plus 2

    DlgBanConstrRecord();
};

// The fill word as it is stored: the first of no fill, vertical bars, along-running bars that
// is set, with the continuity and area bits.
int NormalizeBanFill(int fill);

// Side index: 0 inner, 1 outer.
void FillDlgBanConstr(const ACBanister& ban, int side, DlgBanConstrRecord& rec);
// Writes the side (the inner one for both when the sides are not set separately, the bars'
// count and gap then into every flight of both sides, the area fill gaps into both sides).
void ApplyDlgBanConstr(const DlgBanConstrRecord& rec, ACBanister& ban, int side);
void FillDlgBanConstr(const ACSpiralBanister& ban, int side, DlgBanConstrRecord& rec);
void ApplyDlgBanConstr(const DlgBanConstrRecord& rec, ACSpiralBanister& ban, int side);
