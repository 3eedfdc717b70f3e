/*
 * Sets up the railing's default profiles and flight layout and answers queries over its six side
 * parts, inner side 0-2 and outer side 3-5, one per flight. Step lines come from the builder the
 * stair handed over, each flight's line moved by a distance summed from its side part's settings.
 * NFlights clamps the stair-written flight count to 0..3, so loops over flights stay within a
 * side's three parts. The flight masks set bit f for flight f + 1 when that side part has any of
 * element bits 0-2.
 */
#include "model/railing/ACBanister.h"

#include <cmath>

#include "model/railing/ACRailingLineOps.h"

namespace {

// Both entries of a per-side pair (inner first) get the same default section.
void SetProfilePair(ProfileRecord (&pair)[2], int kind)
{
    SetDefaultBanisterProfile(kind, pair[0]);
    SetDefaultBanisterProfile(kind, pair[1]);
}

}  // namespace

ACBanister::ACBanister()
{
    SetProfilePair(m_prof_handrail, PROFILE_PART_HANDRAIL);
    SetProfilePair(m_prof_post, PROFILE_PART_POSTS);
    SetProfilePair(m_prof_bar, PROFILE_PART_BARS);
    SetProfilePair(m_prof_upper_boom, PROFILE_PART_BOOM2);
    SetProfilePair(m_prof_lower_boom, PROFILE_PART_BOOM1);
    SetProfilePair(m_prof_fb, PROFILE_PART_FOOT_BRACKET);
    SetProfilePair(m_prof_footbridge, PROFILE_PART_WEBS);
    SetProfilePair(m_prof_base_plate, PROFILE_PART_BASE_PLATE);
}

ACBanister::~ACBanister() = default;

int ACBanister::NFlights() const
{
    if (m_nflights < 0)
        return 0;
    return m_nflights > 3 ? 3 : m_nflights;
}

void ACBanister::InitFromNumberOfFlights(int n)
{
    // Row n gives flights 1 to n on both sides all three element bits (7); any n outside 1 to 3
    // takes row 0 and clears every side part.
    static const int kMasks[4][6] = {
        {0, 0, 0, 0, 0, 0},
        {7, 0, 0, 7, 0, 0},
        {7, 7, 0, 7, 7, 0},
        {7, 7, 7, 7, 7, 7},
    };
    const int row = (n >= 1 && n <= 3) ? n : 0;
    for (int i = 0; i < 6; ++i) {
        m_side_parts[i].m_valid_mask = kMasks[row][i];
        m_side_parts[i].m_held = {};
    }
    // Joined with a sharp corner at the flight ends before a corner.
    for (int f = 0; f + 1 < row; ++f) {
        // With n = 3, f runs 0 and 1, so parts 0, 1, 3 and 4 get r1 = 0 and the last flight keeps
        // its end.
        m_side_parts[f].m_r1 = 0.0;
        m_side_parts[3 + f].m_r1 = 0.0;
    }
    // When m_type is set this overrides the loop above: both ends of every side part become -1,
    // the zeros just set included.
    if (m_type) {
        for (ACBanisterSidePart& sp : m_side_parts) {
            sp.m_r0 = -1.0;
            sp.m_r1 = -1.0;
        }
    }
}

int ACBanister::GetOffsetStepLines(int side, int kind, KCPointLine& l1, KCPointLine& l2, KCPointLine& l3) const
{
    // Here side 1 is inner (parts 0-2); any other value is outer. E.g. kind 2 with m_dhr 50 and
    // m_dhr_post 30 gives 80; unknown kinds give 0.
    const int base = side ? 0 : 3;
    double d[3];
    for (int f = 0; f < 3; ++f) {
        const ACBanisterSidePart& sp = m_side_parts[base + f];
        switch (kind) {
        case 1: d[f] = sp.m_dhr; break;
        case 2: d[f] = sp.m_dhr + sp.m_dhr_post; break;
        case 3: d[f] = sp.m_dhr + sp.m_dhr_post + sp.m_post_fill_d; break;
        case 4: d[f] = sp.m_dhr + sp.m_dhr_post + sp.m_post_fb_d; break;
        default: d[f] = 0.0; break;
        }
    }
    // The builder's result is dropped, so this always returns 0.
    GetSideStepLines(side, l1, l2, l3, d[0], d[1], d[2]);
    return 0;
}

int ACBanister::GetSideStepLines(int side, KCPointLine& l1, KCPointLine& l2, KCPointLine& l3, double d1, double d2,
                                 double d3) const
{
    if (!m_step_lines) {
        // No stair has placed this railing yet: it has no side lines.
        railing_ops::ClearPoints(l1);
        railing_ops::ClearPoints(l2);
        railing_ops::ClearPoints(l3);
        return -1;
    }
    return m_step_lines(m_outlines[0], m_outlines[1], side ? 1 : 0, m_dir, l1, l2, l3, d1, d2, d3);
}

bool ACBanister::HasRailingElements(int side) const
{
    // Here side 0 is inner, the opposite of the flag taken by the step-line operations.
    const int base = side == 0 ? 0 : 3;
    for (int f = 0; f < NFlights(); ++f)
        if (m_side_parts[base + f].m_valid_mask & 7)
            return true;
    return false;
}

bool ACBanister::HasCornerPosts(int side) const
{
    const int base = side == 0 ? 0 : 3;
    for (int f = 0; f < NFlights(); ++f)
        if (m_side_parts[base + f].m_corner_post != 0)
            return true;
    return false;
}

int ACBanister::SetPostProfileForCornerPosts()
{
    int result = 0;
    for (int s = 0; s < 2; ++s) {
        bool corner = false;
        for (int f = 0; f < NFlights(); ++f)
            if (m_side_parts[3 * s + f].m_corner_post != 0) {
                corner = true;
                break;
            }
        const ProfileRecord& prof = m_prof_post[s];
        // A side with a corner post gets the default post section when the stair has no right
        // corners or its post section is not square. A reset on the outer side returns 1 at once;
        // otherwise 1 tells that the inner side was reset.
        if (corner && (m_right_corners == 0 || std::fabs(prof.m_b - prof.m_h) > 1e-6)) {
            SetDefaultBanisterProfile(PROFILE_PART_POSTS, m_prof_post[s]);
            if (s == 1)
                return 1;
            result = 1;
        }
    }
    return result;
}

int ACBanister::GetInnerFlightMask() const
{
    int mask = 0;
    // All three flights are checked whatever NFlights says; after InitFromNumberOfFlights(2) this
    // gives 0b011 = 3.
    for (int f = 0; f < 3; ++f)
        if (m_side_parts[f].m_valid_mask & 7)
            mask |= 1 << f;
    return mask;
}

int ACBanister::GetOuterFlightMask() const
{
    int mask = 0;
    for (int f = 0; f < 3; ++f)
        if (m_side_parts[3 + f].m_valid_mask & 7)
            mask |= 1 << f;
    return mask;
}
