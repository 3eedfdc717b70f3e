/*
 * Holds the two sides of a spiral stair railing and keeps them consistent with the stair's step
 * shapes. Recalc settles each side's offsets and flags, copies the inner side onto the outer when
 * the sides are not different, and rebuilds every arc and developed line. Only then does it lay
 * out the posts again or keep them. The post operations turn a side flag (1 inner) into an index
 * into m_sides and clamp each moved post between its neighbours. The measures add up the handrail,
 * post, fill and foot-bracket offsets and half widths, so they depend on the values Recalc last
 * wrote.
 */
#include "model/railing/ACSpiralBanister.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/railing/DefaultPosts.h"
#include "model/railing/FillMemberWidth.h"

ACSpiralBanister::ACSpiralBanister()
{
    for (int s = 0; s < 2; ++s) {
        SetDefaultBanisterProfile(PROFILE_PART_HANDRAIL, m_prof_handrail[s]);
        SetDefaultBanisterProfile(PROFILE_PART_POSTS, m_prof_post[s]);
        SetDefaultBanisterProfile(PROFILE_PART_BARS, m_prof_bar[s]);
        SetDefaultBanisterProfile(PROFILE_PART_BOOM2, m_prof_upper_boom[s]);
        SetDefaultBanisterProfile(PROFILE_PART_BOOM1, m_prof_lower_boom[s]);
        SetDefaultBanisterProfile(PROFILE_PART_FOOT_BRACKET, m_prof_fb[s]);
        SetDefaultBanisterProfile(PROFILE_PART_WEBS, m_prof_footbridge[s]);
        SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, m_prof_base_plate[s]);
    }
}

// Copies onto the outer side only the listed settings and profiles, index 1 from index 0; the
// outer side's posts, arcs, lines and valid mask stay its own.
void ACSpiralBanister::CopyInnerToOuter()
{
    const ACSpiralBanisterSP& a = m_sides[0];
    ACSpiralBanisterSP& b = m_sides[1];
    b.m_dhr = a.m_dhr;
    b.m_fill_nbeams = a.m_fill_nbeams;
    b.m_dhr_post = a.m_dhr_post;
    b.m_post_fill_d = a.m_post_fill_d;
    b.m_post_hr_dz = a.m_post_hr_dz;
    b.m_hhr_step = a.m_hhr_step;
    b.m_fill_dmax = a.m_fill_dmax;
    b.m_post_step_ds0 = a.m_post_step_ds0;
    b.m_post_step_ds1 = a.m_post_step_ds1;
    b.m_post_step_ds2 = a.m_post_step_ds2;
    b.m_post_step_dl = a.m_post_step_dl;
    b.m_lower_fill_h = a.m_lower_fill_h;
    b.m_upper_fill_h = a.m_upper_fill_h;
    b.m_handrail_h = a.m_handrail_h;
    b.m_post_w = a.m_post_w;
    b.m_post_d = a.m_post_d;
    b.m_upper_boom_dhandrail = a.m_upper_boom_dhandrail;
    b.m_lower_boom_dstep = a.m_lower_boom_dstep;
    b.m_lower_boom_dlnd = a.m_lower_boom_dlnd;
    b.m_post_fb_d = a.m_post_fb_d;
    b.m_fb_dstep = a.m_fb_dstep;
    b.m_fb_dlnd = a.m_fb_dlnd;
    b.m_fb_dpost = a.m_fb_dpost;
    b.m_post_ending = a.m_post_ending;
    b.m_post_measurement = a.m_post_measurement;
    b.m_measure_booms = a.m_measure_booms;
    b.m_align_mask = a.m_align_mask;

    m_prof_handrail[1] = m_prof_handrail[0];
    m_prof_post[1] = m_prof_post[0];
    m_prof_bar[1] = m_prof_bar[0];
    m_prof_upper_boom[1] = m_prof_upper_boom[0];
    m_prof_lower_boom[1] = m_prof_lower_boom[0];
    m_prof_fb[1] = m_prof_fb[0];
    m_dbeamboom0[1] = m_dbeamboom0[0];
    m_dbeamboom1[1] = m_dbeamboom1[0];
    m_dboompost0[1] = m_dboompost0[0];
    m_dboompost1[1] = m_dboompost1[0];
    m_fb_valid[1] = m_fb_valid[0];
    m_fill[1] = m_fill[0];
    m_fill_delta[1] = m_fill_delta[0];
    m_fill_dlower[1] = m_fill_dlower[0];
    m_fill_dupper[1] = m_fill_dupper[0];
    m_nbooms[1] = m_nbooms[0];
}

int ACSpiralBanister::RecalcLinesAndArcs()
{
    // Each stage builds the pair of both sides before the next stage; an arc is taken over only
    // when it could be built.
    auto pair = [&](int s, double distance, KCPointArc& arc, KCPointLine& line) {
        // Builds into a temporary, so a failed GetStepArc leaves the side's previous arc and line
        // in place.
        KCPointArc built;
        if (ACSpiralStairShapes::GetStepArc(built, m_shapes, s, distance) != 0) {
            KCErrMsg(u"ACSpiralBanister", u"RecalcLinesAndArcs", __LINE__, s, distance);
            return false;
        }
        arc = built;
        arc.UnrollToLine(line);
        return true;
    };
    // Each later line lies further from the steps' edge: the handrail at m_dhr, the posts
    // m_dhr_post beyond it, and the fill and foot bracket at their own offsets beyond the posts.
    for (int s = 0; s < 2; ++s)
        if (!pair(s, 0.0, m_sides[s].m_edge_arc, m_sides[s].m_edge_line))
            return 0;
    for (ACSpiralBanisterSP& sp : m_sides)
        sp.CalcStringerTopLine();
    for (int s = 0; s < 2; ++s)
        if (!pair(s, m_sides[s].m_dhr, m_sides[s].m_hr_arc, m_sides[s].m_hr_line))
            return 0;
    for (int s = 0; s < 2; ++s) {
        ACSpiralBanisterSP& sp = m_sides[s];
        if (!pair(s, sp.m_dhr + sp.m_dhr_post, sp.m_post_arc, sp.m_post_line))
            return 0;
        // Lets posts stand 100 beyond both ends: first station 0 and length 3000 give a range of
        // -100 to 3100.
        sp.m_post_range0 = (sp.m_post_line.m_npoints > 0 ? sp.m_post_line.m_points[0].station : 0.0) - 100.0;
        sp.m_post_range1 = sp.m_post_line.m_length + 100.0;
    }
    for (int s = 0; s < 2; ++s) {
        ACSpiralBanisterSP& sp = m_sides[s];
        if (!pair(s, sp.m_dhr + sp.m_dhr_post + sp.m_post_fill_d, sp.m_fill_arc, sp.m_fill_line))
            return 0;
    }
    for (int s = 0; s < 2; ++s) {
        ACSpiralBanisterSP& sp = m_sides[s];
        if (!pair(s, sp.m_dhr + sp.m_dhr_post + sp.m_post_fb_d, sp.m_fb_arc, sp.m_fb_line))
            return 0;
    }
    return 1;
}

int ACSpiralBanister::Recalc(int keep_posts)
{
    for (int s = 0; s < 2; ++s) {
        ACSpiralBanisterSP& sp = m_sides[s];
        sp.m_fb_valid = m_fb_valid[s];
        if (sp.m_valid_mask == 0)
            sp.m_nposts = 0;
        if (sp.m_constr_type != 3)
            sp.m_post_measurement = 2;
        // Where the fill and the foot bracket stand off the post axis, before any line is built.
        if (sp.m_post_fill_d != 0.0 && !(m_fill[s] & 0x80))
            sp.m_post_fill_d = 0.0;
        if (sp.m_post_fb_d != 0.0 && m_fb_valid[s] == 1)
            sp.m_post_fb_d = 0.0;
        // With one boom and bit 4, the fill line falls onto the handrail line, since m_dhr +
        // m_dhr_post - m_dhr_post = m_dhr.
        if (m_nbooms[s] == 1 && (m_fill[s] & 4))
            sp.m_post_fill_d = -sp.m_dhr_post;
        if ((m_fill[s] & 2) && !(m_fill[s] & 0x80))
            sp.m_post_fill_d = 0.0;
        if (sp.m_r0b == -3 && std::fabs(sp.m_post_fill_d) > 1e-6)
            sp.m_r0b = -2;
        if (sp.m_r0fb == -3 && std::fabs(sp.m_post_fb_d) > 1e-6)
            sp.m_r0fb = -2;
    }
    // The copy runs after the offsets above are settled, so the outer side takes the inner side's
    // corrected offsets.
    if (m_io_different == 0) {
        CopyInnerToOuter();
        // the outer side's foot bracket follows the inner one's it was given just now
        m_sides[1].m_fb_valid = m_fb_valid[1];
    }
    // The outer side took the inner side's post ending: it holds for its own posts, whether or
    // not they are laid out again (the posts of a stair opened are not).
    for (ACSpiralBanisterSP& sp : m_sides)
        sp.DropStringerFitUnlessMeasured();
    // Runs after the copy, so with equal sides the outer side reads profiles just made equal to
    // the inner ones.
    for (int s = 0; s < 2; ++s) {
        ACSpiralBanisterSP& sp = m_sides[s];
        sp.m_post_w = GetProfileWidth(m_prof_post[s]);
        sp.m_post_d = m_prof_post[s].m_h;
        sp.m_handrail_h = m_prof_handrail[s].m_h;
        const bool bars = (m_fill[s] & 2) != 0;
        sp.m_lower_fill_h = bars ? m_prof_bar[s].m_h : m_prof_lower_boom[s].m_h;
        sp.m_upper_fill_h = bars ? m_prof_bar[s].m_h : m_prof_upper_boom[s].m_h;
    }
    // On failure the values set by the loop below are not handed to the sides, and the posts are
    // not touched.
    if (!RecalcLinesAndArcs())
        return -1;
    for (int s = 0; s < 2; ++s) {
        ACSpiralBanisterSP& sp = m_sides[s];
        sp.m_dboompost0 = m_dboompost0[s];
        sp.m_dboompost1 = m_dboompost1[s];
        sp.m_fb_dpost = m_fb_dpost[s];
        sp.m_fill_flags = m_fill[s];
        sp.m_nbooms = m_nbooms[s];
    }
    // Posts kept as they are stand on the lines just built from now on.
    for (ACSpiralBanisterSP& sp : m_sides) {
        // keep_posts 0 lays the posts out again; any other value keeps the posts and puts them on
        // the rebuilt post line.
        if (keep_posts == 0)
            sp.UpdatePosts();
        else
            sp.AdoptPostLine();
    }
    for (int s = 0; s < 2; ++s)
        m_sides[s].SetFillFlags(m_fill[s]);
    return 0;
}

double ACSpiralBanister::GetArcRadius(int kind, const ACSpiralBanisterSP& sp) const
{
    switch (kind) {
    case 1:
        return sp.m_hr_arc.m_radius;
    case 2:
        return sp.m_post_arc.m_radius;
    case 3:
        return sp.m_fill_arc.m_radius;
    case 4:
        return sp.m_fb_arc.m_radius;
    default:
        return sp.m_edge_arc.m_radius;
    }
}

void ACSpiralBanister::SelectPost(int n, int side)
{
    // A side flag of 1 picks m_sides[0], the inner side. An n out of range leaves every flag as it
    // was. Otherwise exactly this post ends up selected on the side.
    ACSpiralBanisterSP& sp = m_sides[side ? 0 : 1];
    if (n < 0 || n >= sp.m_nposts)
        return;
    for (int i = 0; i < sp.m_nposts; ++i)
        sp.m_posts[i].m_flags &= ~POST_FLAG_SELECTED;
    sp.m_posts[n].m_flags |= POST_FLAG_SELECTED;
}

// Keeps the post at least the post depth (m_h) plus m_min_dpost away from each neighbour. An end
// post is bounded by the post range instead. Take neighbours at 1000 and 2000, a depth of 60 and a
// gap of 100: the bounds are 1160 and 1840, so x = 1900 returns 1840 with corrected 1. When the
// bounds cross, the upper one wins.
double ACSpiralBanister::ClampPost(const ACSpiralBanisterSP& sp, int side_index, int i, double x, int& corrected) const
{
    const double w = m_prof_post[side_index].m_h;
    const double g = sp.m_min_dpost;
    const int c = sp.m_nposts;
    double lower = sp.m_post_range0, upper = sp.m_post_range1;
    if (c > 1 && i > 0)
        lower = sp.m_posts[i - 1].m_station + w + g;
    if (c > 1 && i < c - 1)
        upper = sp.m_posts[i + 1].m_station - w - g;
    const double at_least = std::max(lower, x);
    corrected = (x < lower - 1e-6 || upper < at_least - 1e-6) ? 1 : 0;
    return std::min(upper, at_least);
}

// Returns only whether the station had to be clamped; the post is always removed and added again.
int ACSpiralBanister::MovePostTo(ACSpiralBanisterSP& sp, int side_index, int i, double x)
{
    int corrected = 0;
    const double s = ClampPost(sp, side_index, i, x, corrected);
    sp.RemovePost(i);
    sp.AddPost(POST_FLAG_SELECTED, s);
    return corrected;
}

// Turns the station x, taken on the line of the given kind, into a station on the post line by the
// ratio of the radii. With a handrail radius of 1000, a post radius of 950 and x = 2000, the post
// goes to 1900. The radius test also rejects NaN.
void ACSpiralBanister::AddPostAt(int kind, int side, double x)
{
    ACSpiralBanisterSP& sp = m_sides[side ? 0 : 1];
    const double r = GetArcRadius(kind, sp);
    // A line without a radius gives no station on the post line.
    if (!(std::fabs(r) > 1e-6))
        return;
    const double s = x * sp.m_post_arc.m_radius / r;
    if (sp.IsPostPosFree(s))
        sp.AddPost(0, s);
}

// Moves the first selected post. Returns 0 when no post is selected or the radius is zero,
// otherwise 1 even when the station was clamped.
int ACSpiralBanister::MoveSelectedPostTo(int kind, int side, double x)
{
    const int k = side ? 0 : 1;
    ACSpiralBanisterSP& sp = m_sides[k];
    int i = 0;
    while (i < sp.m_nposts && !(sp.m_posts[i].m_flags & POST_FLAG_SELECTED))
        ++i;
    const double r = GetArcRadius(kind, sp);
    if (i >= sp.m_nposts || !(std::fabs(r) > 1e-6))
        return 0;
    MovePostTo(sp, k, i, x * sp.m_post_arc.m_radius / r);
    return 1;
}

// Returns -1 for a bad index, otherwise the clamp flag of MovePostTo; x is taken directly as a
// post-line station.
int ACSpiralBanister::MovePost(int n, int side, double x)
{
    const int k = side ? 0 : 1;
    ACSpiralBanisterSP& sp = m_sides[k];
    if (sp.m_nposts <= 0 || n < 0 || n >= sp.m_nposts)
        return -1;
    return MovePostTo(sp, k, n, x);
}

int ACSpiralBanister::MoveFirstPost(int side, double x) { return MovePost(0, side, x); }

int ACSpiralBanister::MoveLastPost(int side, double x)
{
    // With no posts the index is -1, so MovePost returns -1.
    return MovePost(m_sides[side ? 0 : 1].m_nposts - 1, side, x);
}

double ACSpiralBanister::FillMemberWidth(int s) const
{
    return RailingFillMemberWidth(m_nbooms[s], m_fill[s], m_prof_bar[s].m_b, m_prof_lower_boom[s].m_b,
                                  m_prof_upper_boom[s].m_b, m_fill_d[s]);
}

// The smallest gap from the edge to the face of the handrail, posts or fill that faces the steps,
// never more than 1000. The foot bracket is not counted here.
double ACSpiralBanister::GetMinMemberClearance(int side) const
{
    const int s = side ? 1 : 0;
    const ACSpiralBanisterSP& sp = m_sides[s];
    return std::min({1000.0, sp.m_dhr - m_prof_handrail[s].m_b / 2.0,
                     sp.m_dhr + sp.m_dhr_post - m_prof_post[s].m_b / 2.0, GetFillClearance(s)});
}

double ACSpiralBanister::GetFillClearance(int side) const
{
    const int s = side ? 1 : 0;
    const ACSpiralBanisterSP& sp = m_sides[s];
    return sp.m_dhr + sp.m_dhr_post + sp.m_post_fill_d - FillMemberWidth(s) / 2.0;
}

double ACSpiralBanister::GetUsableWidthBoundary(int side) const
{
    const int s = side ? 1 : 0;
    const ACSpiralBanisterSP& sp = m_sides[s];
    double distance = 0.0, h_step = 0.0, h_lnd = 0.0;
    // When the side reports a lowest member, its distance less half the foot-bracket width bounds
    // the usable width. Otherwise a fill with bit 1 sets no bound.
    if (sp.GetLowestMemberOffsets(distance, h_step, h_lnd) == 1)
        return distance - m_prof_fb[s].m_b / 2.0;
    const int f = m_fill[s];
    if (f & 1)
        return 1000000.0;
    const double width = (f & 0x100) ? m_fill_d[s] : ((f & 2) ? m_prof_bar[s].m_b : m_prof_lower_boom[s].m_b);
    return distance - width / 2.0;
}

// Keeps the spiral and straight default post distances equal at compile time.
static_assert(SPIRAL_DEFAULT_POST_DISTANCE == RAILING_DEFAULT_POST_DISTANCE);

int ACSpiralBanister::SetDefaultPosts()
{
    // Counts the posts placed on both sides.
    return SetDefaultPosts(0) + SetDefaultPosts(1);
}

int ACSpiralBanister::SetDefaultPosts(int side)
{
    return m_sides[side ? 1 : 0].LayOutDefaultPosts();
}

int ACSpiralBanister::KeepSideClear(int side, double room)
{
    // Take an inner side with a reach of 60, room 55 and a gap of 10: over = 60 - 45 = 15, so
    // m_dhr drops by 15. Only m_dhr changes; the arcs and lines keep their old values until
    // RecalcLinesAndArcs runs again.
    const double over = GetSideCloserThanClear(side, room);
    if (!(over > 1e-6))
        return 0;
    // The inner side moves onto the steps, the outer side back toward its own edge.
    m_sides[side ? 1 : 0].m_dhr += side ? over : -over;
    return 1;
}

double ACSpiralBanister::GetSideCloserThanClear(int side, double room) const
{
    const ACSpiralBanisterSP& sp = m_sides[side ? 1 : 0];
    if (sp.m_valid_mask == 0)
        return 0.0;
    if (side == 0)
        return GetMemberReach(0) - (room - SPIRAL_SIDE_CLEAR_GAP);
    // The outer side reaches across the steps toward the inner edge; what stands beyond that
    // edge lies the steps' width and `room` from the outer edge.
    const double across = m_sides[1].m_edge_arc.m_radius - m_sides[0].m_edge_arc.m_radius;
    if (!(across > 1e-6))
        return 0.0;
    return GetMemberReachOnto(1) - (across + room - SPIRAL_SIDE_CLEAR_GAP);
}

double ACSpiralBanister::GetMemberReachOnto(int side) const
{
    const int s = side ? 1 : 0;
    const ACSpiralBanisterSP& sp = m_sides[s];
    const double posts = sp.m_dhr + sp.m_dhr_post;
    // Each term is a member's half width less its offset, so a member standing beyond the edge
    // gives a negative value. Bit 1 adds the handrail, bit 2 the fill, and bit 4 the foot bracket
    // when it is valid.
    double reach = m_prof_post[s].m_b / 2.0 - posts;
    if (sp.m_valid_mask & 1)
        reach = std::max(reach, m_prof_handrail[s].m_b / 2.0 - sp.m_dhr);
    if (sp.m_valid_mask & 2)
        reach = std::max(reach, FillMemberWidth(s) / 2.0 - posts - sp.m_post_fill_d);
    if ((sp.m_valid_mask & 4) && m_fb_valid[s])
        reach = std::max(reach, m_prof_fb[s].m_b / 2.0 - posts - sp.m_post_fb_d);
    return reach;
}

double ACSpiralBanister::GetMemberReach(int side) const
{
    const int s = side ? 1 : 0;
    const ACSpiralBanisterSP& sp = m_sides[s];
    const double posts = sp.m_dhr + sp.m_dhr_post;
    // The mirror of GetMemberReachOnto: offset plus half width, the largest over the members the
    // valid mask switches on.
    double reach = posts + m_prof_post[s].m_b / 2.0;
    if (sp.m_valid_mask & 1)
        reach = std::max(reach, sp.m_dhr + m_prof_handrail[s].m_b / 2.0);
    if (sp.m_valid_mask & 2)
        reach = std::max(reach, posts + sp.m_post_fill_d + FillMemberWidth(s) / 2.0);
    if ((sp.m_valid_mask & 4) && m_fb_valid[s])
        reach = std::max(reach, posts + sp.m_post_fb_d + m_prof_fb[s].m_b / 2.0);
    return reach;
}
