// Repeated members of a spiral railing side, one at a time: vertical bars, fill panels, boom and
// foot bracket (FB) pieces, cut between the posts of the side.

#include <algorithm>
#include <cmath>

#include "geometry/KIRailingShared.h"
#include "geometry/KISpiralBanister.h"
#include "model/railing/ACRailingLineOps.h"
#include "model/railing/ACSpiralBanister.h"

using namespace railing_ops;
using ki_railing::Raise;

namespace {

// The post count is clamped to 0..SPIRAL_MAX_POSTS, so a negative or oversized m_nposts never lets
// the gap loops below index past m_posts.
int PostCount(const ACSpiralBanisterSP& sp) { return std::clamp(sp.m_nposts, 0, SPIRAL_MAX_POSTS); }

// No range check: callers keep n below PostCount.
double Post(const ACSpiralBanisterSP& sp, int n) { return sp.m_posts[n].m_station; }

}  // namespace

// Segments run from a start value (-1, or 0 when the start end is -3) up to but excluding this
// count. Example: 4 posts and a last end other than -3 gives 4, so segments -1..3 make five
// pieces; with end -3 it gives 3 and the piece after the last post is dropped. A single post is
// never reduced, and fill flag 8 gives 0.
int KISpiralBanister::GapCount(bool fb) const
{
    const ACSpiralBanisterSP& sp = *m_sidepart;
    // The fill that runs past the posts ignores them.
    const int gaps = (!fb && (sp.m_fill_flags & 8)) ? 0 : PostCount(sp);
    const int end = fb ? sp.m_r1fb : sp.m_r1b;
    return gaps > 1 && end == -3 ? gaps - 1 : gaps;
}

// ---------------------------------------------------------------------------------------------
// Vertical bars.

int KISpiralBanister::OpenVertBeams(int flag3d)
{
    // Unbound: -1, with no iteration state touched.
    if (!m_bound)
        return -1;
    // m_geom and the ItLine slots are shared by every iteration, so any running one is ended
    // before they are reused.
    CloseIteration();
    const ACSpiralBanisterSP& sp = *m_sidepart;
    const ACSpiralBanister& ban = *m_banister;
    SidePartGeometry& g = m_geom;
    // SetSections must come first: the Raise calls below read g.m_h2 and g.m_h3 from it. With one
    // boom the handrail stands in for the upper boom.
    ki_railing::SetSections(g, *m_prof_bar, m_nbooms == 1 ? *m_prof_handrail : *m_prof_upper_boom,
                            *m_prof_lower_boom);
    g.m_miter = 0.0;
    KCPointLine& upper = ItLine(0);
    KCPointLine& lower = ItLine(1);
    // The bars reach into the lower boom and into the member above.
    const bool ok = sp.GetLowerFill3DLine(lower) != 0 &&
                    (m_nbooms == 1 ? HandrailTop(sp.m_fill_line, upper) : sp.GetUpperFill3DLine(upper)) != 0;
    if (!ok) {
        CloseIteration();
        return -1;
    }
    // The lower line is lifted by m_h3 less the banister's dbeamboom1 for this side, and the upper
    // one by dbeamboom0 less m_h2. These are the bars' reach into the members.
    Raise(lower, g.m_h3 - ban.m_dbeamboom1[m_side]);
    Raise(upper, ban.m_dbeamboom0[m_side] - g.m_h2);
    // The gap before the first post is skipped when the start end is -3.
    m_it_segment = sp.m_r0b == -3 ? 0 : -1;
    m_it_item = 0;
    g.m_line_a = &upper;
    g.m_line_b = &lower;
    return flag3d ? Begin(kBars3D, 19999) : Begin(kBars, 0);
}

SidePartGeometry* KISpiralBanister::ReadNextVertBeam(int handle) { return ReadBar(handle, false); }

SidePartGeometry* KISpiralBanister::ReadNextVertBeam3DData(int handle) { return ReadBar(handle, true); }

SidePartGeometry* KISpiralBanister::ReadBar(int handle, bool in_space)
{
    if (!Running(in_space ? kBars3D : kBars, handle))
        return nullptr;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    SidePartGeometry& g = m_geom;
    // The lines are pointed at slots 0 and 1 again on every read because m_geom is shared.
    g.m_line_a = m_it_lines[0].get();
    g.m_line_b = m_it_lines[1].get();
    if (in_space)
        g.m_angle = sp.m_edge_line.m_angle;
    const int gaps = GapCount(false);
    // The side part answers negative to stop, positive for a bar at (segment, item), and zero when
    // the gap has no more bars. Example: a gap with two bars yields items 0 and 1, then the third
    // call moves to the next gap at item 0.
    while (m_it_segment < gaps) {
        const int left = in_space ? sp.GetNextVertBeam3D(m_it_segment, g, m_it_item)
                                  : sp.GetNextVertBeam(m_it_segment, g, m_it_item);
        if (left < 0)
            break;
        if (left > 0) {
            g.m_segment = m_it_segment;
            g.m_item = m_it_item;
            ++m_it_item;
            return &g;
        }
        ++m_it_segment;
        m_it_item = 0;
    }
    // Past the last gap the iteration is closed, so later reads with the same handle return null.
    CloseIteration();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Fill panels.

int KISpiralBanister::OpenFills()
{
    if (!m_bound)
        return -1;
    CloseIteration();
    const ACSpiralBanisterSP& sp = *m_sidepart;
    SidePartGeometry& g = m_geom;
    // Section order here is post, lower boom, upper boom; NextPanel reads the panel clearance from
    // g.m_h.
    ki_railing::SetSections(g, *m_prof_post, *m_prof_lower_boom, *m_prof_upper_boom);
    g.m_angle = sp.m_fill_line.m_angle;
    KCPointLine& upper = ItLine(0);
    KCPointLine& lower = ItLine(1);
    if (!ki_railing::FillPanelLines(sp, *this, upper, lower)) {
        CloseIteration();
        return -1;
    }
    // Both lines are carried onto the fill line so their stations match the ones NextPanel
    // returns.
    CarryTo(upper, sp.m_fill_line);
    CarryTo(lower, sp.m_fill_line);
    // Fill panels always start at gap -1, whatever the start end value is.
    m_it_segment = -1;
    m_it_item = 0;
    // Slots 2 and 3 receive the clipped copies; slots 0 and 1 keep the whole lines for every
    // panel.
    g.m_line_a = &ItLine(2);
    g.m_line_b = &ItLine(3);
    return Begin(kFills, 0);
}

SidePartGeometry* KISpiralBanister::ReadNextFill(int handle)
{
    if (!Running(kFills, handle))
        return nullptr;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    SidePartGeometry& g = m_geom;
    const double length = sp.m_fill_line.m_length;
    // Post stations carried from the post line to the fill line.
    const double e = sp.m_post_line.m_length > 1e-6 ? length / sp.m_post_line.m_length : 1.0;
    double from = 0.0, to = 0.0;
    if (ki_railing::NextPanel(sp, PostCount(sp), e, length, g.m_h / 2.0 + m_fill_delta, m_it_segment, from, to)) {
        KCPointLine& upper = ItLine(2);
        KCPointLine& lower = ItLine(3);
        // Each panel is clipped from fresh copies of the whole lines, never from the previous
        // panel's clipped ones.
        upper = ItLine(0);
        lower = ItLine(1);
        upper.ClipPointsToStations(1, 1, from, to);
        lower.ClipPointsToStations(1, 1, from, to);
        // The post-increment reports the current gap and advances the cursor.
        g.m_segment = m_it_segment++;
        g.m_item = 0;
        g.m_line_a = &upper;
        g.m_line_b = &lower;
        return &g;
    }
    CloseIteration();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Booms and FB pieces.

int KISpiralBanister::MemberLines(bool fb)
{
    const ACSpiralBanisterSP& sp = *m_sidepart;
    KCPointLine& upper = ItLine(0);
    KCPointLine& lower = ItLine(1);
    // FB: the lower line is lifted by half the FB height to its axis. The upper line is the
    // handrail top on the FB line, lowered by the handrail height to its underside.
    if (fb) {
        // The FB's axis, on the FB line.
        if (!sp.GetLowerFB3DLine(lower))
            return 0;
        CarryTo(lower, sp.m_fb_line);
        Raise(lower, m_prof_fb->m_h / 2.0);
        if (!HandrailTop(sp.m_fb_line, upper))
            return 0;
        Raise(upper, -m_prof_handrail->m_h);
        return 1;
    }
    // The axes of the lower and the upper boom (or the handrail's underside).
    if (!sp.GetLowerFill3DLine(lower))
        return 0;
    // This reads m_geom's sections, so SetSections must have run before this call.
    Raise(lower, m_geom.m_h3 / 2.0);
    if (m_nbooms != 1) {
        if (!sp.GetUpperFill3DLine(upper))
            return 0;
        Raise(upper, -m_geom.m_h / 2.0);
    } else {
        if (!HandrailTop(sp.m_fill_line, upper))
            return 0;
        Raise(upper, -m_prof_handrail->m_h);
    }
    return 1;
}

int KISpiralBanister::OpenBooms(int flag3d, int selection)
{
    if (!m_bound)
        return -1;
    CloseIteration();
    const ACSpiralBanisterSP& sp = *m_sidepart;
    SidePartGeometry& g = m_geom;
    // A selection below 1 takes the bar profile as the first section, otherwise the upper boom's.
    ki_railing::SetSections(g, selection < 1 ? *m_prof_bar : *m_prof_upper_boom, *m_prof_post, *m_prof_lower_boom);
    g.m_angle = sp.m_fill_line.m_angle;
    if (!MemberLines(false)) {
        CloseIteration();
        return -1;
    }
    // A member counts as rectangular when its section width is positive; only 3D iterations mark
    // the path kind as rectangular.
    m_it_rect = g.m_w > 0.0;
    m_path_kind = flag3d && m_it_rect ? KI_SPIRAL_PATH_RECT : 0;
    m_it_boom_kind = selection;
    m_it_segment = sp.m_r0b == -3 ? 0 : -1;
    // Selection 1 starts at the lower boom (-1); the others start at the upper boom (-2).
    m_it_item = selection == 1 ? -1 : -2;
    g.m_line_a = &ItLine(2);
    g.m_line_b = &ItLine(3);
    return flag3d ? Begin(kBooms3D, 9999) : Begin(kBooms, 0);
}

int KISpiralBanister::OpenFBs(int flag3d)
{
    if (!m_bound)
        return -1;
    CloseIteration();
    const ACSpiralBanisterSP& sp = *m_sidepart;
    SidePartGeometry& g = m_geom;
    ki_railing::SetSections(g, *m_prof_fb, *m_prof_post, *m_prof_fb);
    g.m_angle = sp.m_fb_line.m_angle;
    if (!MemberLines(true)) {
        CloseIteration();
        return -1;
    }
    m_it_rect = g.m_w > 0.0;
    m_path_kind = flag3d && m_it_rect ? KI_SPIRAL_PATH_RECT : 0;
    m_it_boom_kind = 1;
    m_it_segment = sp.m_r0fb == -3 ? 0 : -1;
    // An FB has one piece per gap, always at item -1.
    m_it_item = -1;
    g.m_line_a = &ItLine(2);
    g.m_line_b = &ItLine(3);
    return flag3d ? Begin(kFBs3D, 9999) : Begin(kFBs, 0);
}

SidePartGeometry* KISpiralBanister::ReadNextBoom(int handle, int& visible)
{
    return ReadPiece(handle, &visible, nullptr, nullptr, 0, false, false);
}

SidePartGeometry* KISpiralBanister::ReadNextFB(int handle, int& visible)
{
    return ReadPiece(handle, &visible, nullptr, nullptr, 0, true, false);
}

SidePartGeometry* KISpiralBanister::ReadNextBoom3DData(int handle, int& start_flag, int& end_flag, int developed)
{
    return ReadPiece(handle, nullptr, &start_flag, &end_flag, developed, false, true);
}

SidePartGeometry* KISpiralBanister::ReadNextFB3DData(int handle, int& start_flag, int& end_flag, int developed)
{
    return ReadPiece(handle, nullptr, &start_flag, &end_flag, developed, true, true);
}

SidePartGeometry* KISpiralBanister::ReadPiece(int handle, int* visible, int* start_flag, int* end_flag,
                                              int developed, bool fb, bool in_space)
{
    const Iteration kind = fb ? (in_space ? kFBs3D : kFBs) : (in_space ? kBooms3D : kBooms);
    if (!Running(kind, handle))
        return nullptr;
    // The flag starts at 1 so early null returns leave it set.
    if (visible)
        *visible = 1;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    const ACSpiralBanister& ban = *m_banister;
    SidePartGeometry& g = m_geom;
    const int gap = m_it_segment;
    const int item = m_it_item;
    g.m_segment = gap;
    g.m_item = item;
    if (gap >= GapCount(fb)) {
        CloseIteration();
        return nullptr;
    }
    KCPointLine& member = ItLine(2);
    KCPointLine& top = ItLine(3);
    const KCPointLine& upper = ItLine(0);
    const KCPointLine& lower = ItLine(1);
    double x = 0.0;  // overlap into the posts
    if (fb) {
        member = lower;
        x = sp.m_fb_dpost;
    } else {
        // Overlap into the posts: the upper boom uses dboompost1 unless m_fill is 2; every other
        // boom uses dboompost0.
        x = (item == -2 && m_fill != 2) ? ban.m_dboompost1[m_side] : ban.m_dboompost0[m_side];
        if (item == -2) {
            member = upper;
        } else if (item == -1) {
            member = lower;
        } else if (!sp.GetMiddleBeam3DLine(item, &lower, &upper, member)) {
            CloseIteration();
            return nullptr;
        }
    }

    // The piece's stations: between the posts' faces, the overlap into them included.
    const int posts = (!fb && (sp.m_fill_flags & 8)) ? 0 : PostCount(sp);
    const double h2 = g.m_h2 / 2.0;
    double l = fb ? -sp.GetFBStartOffset() : -sp.GetFillStartOffset(x);
    double r = fb ? sp.m_fb_line.m_length + sp.GetFBEndOffset() : sp.m_fill_line.m_length + sp.GetFillEndOffset(x);
    // Inner ends sit at the post faces plus the overlap. Example: posts at 1000 and 2000, h2 = 60
    // and x = 10 give l = 1020 and r = 1980. Gap -1 keeps the start offset for l, and the last gap
    // keeps the end offset for r.
    if (posts > 0) {
        if (gap >= 0)
            l = h2 + Post(sp, gap) - x;
        if (gap < posts - 1)
            r = Post(sp, gap + 1) - h2 + x;
    }
    // Free ends with the end value -1 are cut square.
    const int r0 = fb ? sp.m_r0fb : sp.m_r0b;
    const int r1 = fb ? sp.m_r1fb : sp.m_r1b;
    // With no posts, gap -1 is both the first and the last gap, so s and t may both be 0.
    const int s = (gap == -1 && r0 == -1) ? 0 : 1;
    const int t = (posts == gap + 1 && r1 == -1) ? 0 : 1;

    // The next piece: one per gap for the FB; booms by the selection.
    const int n = m_fill_nbeams;
    bool next_gap = true;
    // Selection 0 walks -2, -1, then 0..n-1 before the next gap. With n = 2 that is -2, -1, 0, 1,
    // and with n of 0 or less it is -2, -1. Selection 2 gives -2 and -1. Selection 1 and the FB
    // give -1 only, and any other selection gives the upper boom alone.
    if (!fb && m_it_boom_kind == 0)
        next_gap = item >= n - 1 && item >= -1;
    else if (!fb && m_it_boom_kind == 2)
        next_gap = item == -1;
    // The cursor advances before the piece is built, so a later null return still leaves it on the
    // next piece.
    if (next_gap) {
        ++m_it_segment;
        m_it_item = (fb || m_it_boom_kind == 1) ? -1 : -2;
    } else {
        ++m_it_item;
    }

    if (!in_space) {
        // A reversed or zero-length range is still returned, with visible 0 and the member line
        // unclipped.
        const bool shown = !(r + 1e-6 < l || std::fabs(r - l) < 1e-6);
        *visible = shown ? 1 : 0;
        if (shown) {
            member.ClipPointsToStations(1, 1, l, r);
            // Only the upper boom in selection 2 takes its edges from m_h; every other piece uses
            // m_h3.
            ki_railing::MemberEdges(member, top, (!fb && m_it_boom_kind == 2 && item == -2) ? g.m_h : g.m_h3, s, t);
        }
        g.m_line_a = &member;
        g.m_line_b = &top;
        return &g;
    }

    // Middle beams take the bar profile.
    const ProfileRecord& prof = fb ? *m_prof_fb : item == -2 ? *m_prof_upper_boom : item == -1 ? *m_prof_lower_boom : *m_prof_bar;
    const double w = prof.m_b;
    const double h = prof.m_h;
    // Every middle beam shares index 0; FB is -3 and the booms keep -2 or -1.
    m_boom_index = fb ? -3 : item < 0 ? item : 0;
    *start_flag = s;
    *end_flag = t;
    // Unlike the plain read, an empty range in space ends the whole iteration.
    if (r - l <= 0.0) {
        CloseIteration();
        return nullptr;
    }
    ki_railing::ClipAxis(member, h, l, r, s, t);
    // The path builders append, so the count is reset first.
    m_npoints = 0;
    const int low = fb ? 3 : 2;
    const KCPointArc& arc = fb ? sp.m_fb_arc : sp.m_fill_arc;
    // Kind 2 marks a boom path and 3 an FB path. A wrap that fails leaves kind 0 and whatever
    // points were added.
    if (developed) {
        AddLinePathPoints(member);
        m_path_kind = low;
    } else if (m_it_rect) {
        CalcRectArcPaths(member, arc, w, h, s, t);
        m_path_kind = KI_SPIRAL_PATH_RECT | low;
    } else {
        m_path_kind = 0;
        if (WrapAndAdd(member, arc))
            m_path_kind = low;
    }
    g.m_line_a = &member;
    g.m_line_b = &top;
    return &g;
}
