// Booms, foot bracket (FB) pieces and fill panels of a railing side part, one at a time: each
// member cut into pieces between the posts (segment -1 before the first post, k between posts k
// and k + 1, the last after the last post).

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "geometry/KIBanister.h"
#include "geometry/KIRailingShared.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;
using ki_railing::Raise;

namespace {

// Bounds the count used to index m_posts to 0..BAN_MAX_POSTS.
int PostCount(const ACBanisterSidePart& sp) { return std::clamp(sp.m_nposts, 0, BAN_MAX_POSTS); }

// Without posts, segment -1 is the only one; with 3 posts the segments are -1, 0, 1 and 2, and 2
// is the last.
bool IsLastSegment(int segment, int posts) { return posts == 0 ? segment == -1 : segment == posts - 1; }

double Post(const ACBanisterSidePart& sp, int n) { return sp.m_posts[n].m_station; }

}  // namespace

// Fills the iteration slots with the lines bounding flight n's members and returns 0 when one
// cannot be built. The lower line is raised by half its profile height. The upper line is either
// the handrail's underside or the upper fill line lowered by half of m_geom.m_h, which OpenPieces
// sets through SetSections before calling here.
int KIBanister::PieceLines(int n, bool fb, int upper_slot, int lower_slot)
{
    const ACBanisterSidePart& sp = Part(n);
    KCPointLine& lower = ItLine(lower_slot);
    KCPointLine& upper = ItLine(upper_slot);
    if (fb) {
        if (!sp.GetLowerFB3DLine(lower))
            return 0;
        Raise(lower, m_prof_fb->m_h / 2.0);
    } else {
        if (!sp.GetLowerFill3DLine(lower))
            return 0;
        Raise(lower, m_prof_lower_boom->m_h / 2.0);
    }
    if (fb || m_nbooms == 1) {
        // The handrail's underside.
        upper = m_top_lines[n];
        if (Count(upper) == 0)
            return 0;
        Raise(upper, -m_prof_handrail->m_h);
    } else {
        if (!sp.GetUpperFill3DLine(upper))
            return 0;
        Raise(upper, -m_geom.m_h / 2.0);
    }
    return 1;
}

// Starts reading flight p's pieces and returns Begin's handle, or -1 with the iteration closed.
// Slots 0 and 1 hold flight p's lines. In space, slots 2 and 3 hold the next flight's lines and
// slots 4 and 5 flight 2's, which ReadPiece3D needs to follow a piece round a joint.
int KIBanister::OpenPieces(int flag3d, int p, int selection, bool fb)
{
    if (!m_bound || !IsFlight(p))
        return -1;
    CloseIteration();
    const ACBanisterSidePart& sp = Part(p);
    SidePartGeometry& g = m_geom;
    ki_railing::SetSections(g, fb ? *m_prof_fb : selection == 0 ? *m_prof_bar : *m_prof_upper_boom, *m_prof_post,
                            fb ? *m_prof_fb : *m_prof_lower_boom);
    g.m_angle = sp.m_line.m_angle;
    bool ok = PieceLines(p, fb, 0, 1) != 0;
    if (ok && flag3d && p + 1 < m_nflights)
        ok = PieceLines(p + 1, fb, 2, 3) != 0;
    if (ok && flag3d && m_nflights == 3)
        ok = PieceLines(2, fb, 4, 5) != 0;
    if (!ok) {
        CloseIteration();
        return -1;
    }
    m_it_part = p;
    // In space the piece before the first post of a flight that is joined to the one before
    // belongs to that flight's piece.
    const double r0 = fb ? sp.m_r0fb : sp.m_r0b;
    // An r0 of -3 drops segment -1 in plan as well.
    m_it_segment = (r0 == -3.0 || (flag3d && r0 >= 0.0)) ? 0 : -1;
    // Kind 1 (foot brackets or selection 1) reads only item -1 per segment; other selections start
    // at item -2.
    m_it_boom_kind = fb ? 1 : selection;
    m_it_item = (fb || selection == 1) ? -1 : -2;
    if (fb)
        return flag3d ? Begin(kFBs3D, 9999) : Begin(kFBs, 0);
    return flag3d ? Begin(kBooms3D, 9999) : Begin(kBooms, 0);
}

int KIBanister::OpenBooms(int flag3d, int p, int selection) { return OpenPieces(flag3d, p, selection, false); }

int KIBanister::OpenFBs(int flag3d, int p) { return OpenPieces(flag3d, p, 1, true); }

// Copies the line of item from the given slots into out, together with its overlap into the posts:
// item -2 uses the upper line, -1 the lower line, and 0 and up a middle beam between them; foot
// brackets always use the lower line. Returns 0 when a slot is empty.
int KIBanister::PieceLine(int n, int item, bool fb, int upper_slot, int lower_slot, KCPointLine& out,
                          double& overlap)
{
    const ACBanisterSidePart& sp = Part(n);
    const KCPointLine* upper = m_it_lines[upper_slot].get();
    const KCPointLine* lower = m_it_lines[lower_slot].get();
    if (!upper || !lower)
        return 0;
    if (fb) {
        out = *lower;
        overlap = sp.m_fb_dpost;
    } else if (item == -2) {
        out = *upper;
        overlap = sp.m_dboompost1;
    } else if (item == -1) {
        out = *lower;
        overlap = sp.m_dboompost0;
    } else {
        overlap = sp.m_dboompost0;
        return sp.GetMiddleBeam3DLine(item, upper, lower, out);
    }
    return 1;
}

// Gives the stations of segment's piece along the side part line: from the start offset to the
// first post, between posts k and k + 1, or from the last post to the end offset. Pieces stop at
// post faces, half of m_geom.m_h2 from each post station, and reach d into the post. Posts at 1000
// and 2000 with m_h2 = 60 and d = 10 give segment 0 from 1020 to 1980.
void KIBanister::PieceRange(const ACBanisterSidePart& sp, bool fb, int segment, double d, double& from,
                            double& to) const
{
    const int posts = PostCount(sp);
    const double h = m_geom.m_h2 / 2.0;  // post faces
    const double start = -(fb ? sp.GetFBStartOffset() : sp.GetFillStartOffset(d));
    const double end = (fb ? sp.GetFBEndOffset() : sp.GetFillEndOffset(d)) + sp.m_line.m_length;
    if (posts == 0) {
        from = start;
        to = end;
    } else if (segment < 0) {
        from = start;
        to = Post(sp, 0) - h + d;
    } else if (segment < posts - 1) {
        from = Post(sp, segment) + h - d;
        to = Post(sp, segment + 1) - h + d;
    } else {
        from = Post(sp, posts - 1) + h - d;
        to = end;
    }
}

// Moves to the next item or, after a segment's last item, to the next segment's first item. Kind 0
// reads -2, -1 and then fill beams 0 to n - 1 (n = m_fill_nbeams): with n = 2, that is -2, -1, 0,
// 1. Kind 2 reads -2 and -1. Foot brackets and other kinds read one item.
void KIBanister::AdvanceItem(int p, bool fb)
{
    const int n = Part(p).m_fill_nbeams;
    bool next = true;
    if (!fb) {
        switch (m_it_boom_kind) {
        case 0:
            // The second test keeps item -1 read even when m_fill_nbeams is negative.
            next = m_it_item >= n - 1 && m_it_item >= -1;
            break;
        case 2:
            next = m_it_item == -1;
            break;
        default:
            break;
        }
    }
    if (next) {
        ++m_it_segment;
        m_it_item = (fb || m_it_boom_kind == 1) ? -1 : -2;
    } else {
        ++m_it_item;
    }
}

SidePartGeometry* KIBanister::ReadNextBoom(int handle, int& visible) { return ReadPiece(handle, visible, false); }

SidePartGeometry* KIBanister::ReadNextFB(int handle, int& visible) { return ReadPiece(handle, visible, true); }

// Returns false when handle is not the running iteration of kind. It also returns false when the
// segment is past the flight's last, and then closes the iteration. The position goes into m_geom
// before anything moves it on, so the caller sees the piece being read.
bool KIBanister::StartRead(Iteration kind, int handle, bool fb)
{
    if (!Running(kind, handle))
        return false;
    m_geom.m_part = m_it_part;
    m_geom.m_segment = m_it_segment;
    m_geom.m_item = m_it_item;
    if (m_it_segment >= SegmentCount(m_it_part, fb)) {
        CloseIteration();
        return false;
    }
    return true;
}

bool KIBanister::CurrentPiece(bool fb, KCPointLine& member, double& from, double& to)
{
    double d = 0.0;
    if (!PieceLine(m_it_part, m_it_item, fb, 0, 1, member, d)) {
        CloseIteration();
        return false;
    }
    PieceRange(Part(m_it_part), fb, m_it_segment, d, from, to);
    return true;
}

// Reads the next 2D piece. member gets the member line clipped to the piece's stations, and top
// gets its other edge from MemberEdges. visible is 0 for an empty or reversed range, and then
// member stays unclipped. Both lines live in slots 6 and 7, which every read rewrites.
SidePartGeometry* KIBanister::ReadPiece(int handle, int& visible, bool fb)
{
    if (!StartRead(fb ? kFBs : kBooms, handle, fb))
        return nullptr;
    const int p = m_it_part;
    const ACBanisterSidePart& sp = Part(p);
    SidePartGeometry& g = m_geom;
    const int segment = m_it_segment;
    const int item = m_it_item;
    KCPointLine& member = ItLine(6);
    KCPointLine& top = ItLine(7);
    double from = 0.0, to = 0.0;
    if (!CurrentPiece(fb, member, from, to))
        return nullptr;
    visible = (to < from + 1e-6 || std::fabs(to - from) < 1e-6) ? 0 : 1;
    if (visible)
        member.ClipPointsToStations(1, 1, from, to);
    // Segment and item were saved above, because this moves the iteration on.
    AdvanceItem(p, fb);
    if (visible) {
        // Kind 2's upper boom uses its own profile height; every other member uses m_geom.m_h3.
        const double thickness = (!fb && m_it_boom_kind == 2 && item == -2) ? m_prof_upper_boom->m_h : g.m_h3;
        const double r0 = fb ? sp.m_r0fb : sp.m_r0b;
        const double r1 = fb ? sp.m_r1fb : sp.m_r1b;
        // Flag 0 marks a free end: segment -1 with r0 = -1, or the last segment with r1 = -1. All
        // other ends get 1.
        const int keep_start = (segment == -1 && r0 == -1.0) ? 0 : 1;
        const int keep_end = (IsLastSegment(segment, PostCount(sp)) && r1 == -1.0) ? 0 : 1;
        ki_railing::MemberEdges(member, top, thickness, keep_start, keep_end);
    }
    g.m_line_a = &member;
    g.m_line_b = &top;
    return &g;
}

SidePartGeometry* KIBanister::ReadNextBoom3DData(int handle, int& start_cut, int& end_cut, int& start_joint,
                                                 int& end_joint)
{
    return ReadPiece3D(handle, start_cut, end_cut, start_joint, end_joint, false);
}

SidePartGeometry* KIBanister::ReadNextFB3DData(int handle, int& start_cut, int& end_cut, int& start_joint,
                                               int& end_joint)
{
    return ReadPiece3D(handle, start_cut, end_cut, start_joint, end_joint, true);
}

double KIBanister::MemberHeight(int item, bool fb) const
{
    if (fb)
        return m_prof_fb->m_h;
    return item == -2 ? m_prof_upper_boom->m_h : item == -1 ? m_prof_lower_boom->m_h : m_prof_bar->m_h;
}

// Reads the next piece as a typed point path in m_points and reports its ends. start_cut and
// end_cut are 0 for a square free end and 1 otherwise. start_joint and end_joint give the flight
// whose joint the piece reaches, or -1. A piece ending at a joined flight end continues into the
// following flights.
SidePartGeometry* KIBanister::ReadPiece3D(int handle, int& start_cut, int& end_cut, int& start_joint, int& end_joint,
                                          bool fb)
{
    if (!StartRead(fb ? kFBs3D : kBooms3D, handle, fb))
        return nullptr;
    const int p = m_it_part;
    const ACBanisterSidePart& sp = Part(p);
    SidePartGeometry& g = m_geom;
    const int posts = PostCount(sp);
    const double r0 = fb ? sp.m_r0fb : sp.m_r0b;
    const double r1 = fb ? sp.m_r1fb : sp.m_r1b;
    // A flight without posts that is joined to the one before belongs to that flight's piece.
    if (posts == 0 && r0 >= 0.0) {
        CloseIteration();
        return nullptr;
    }
    const int segment = m_it_segment;
    const int item = m_it_item;
    KCPointLine& member = ItLine(6);
    double from = 0.0, to = 0.0;
    if (!CurrentPiece(fb, member, from, to))
        return nullptr;

    // Free ends: square (0) where the end value is -1, else vertical (1); joints at the flight's
    // start and end name the corner the piece is cut at in plan.
    start_cut = end_cut = 1;
    start_joint = end_joint = -1;
    if (segment == -1) {
        if (r0 == -1.0)
            start_cut = 0;
        if (p > 0)
            start_joint = p - 1;
    }
    const bool last = IsLastSegment(segment, posts);
    if (last) {
        if (r1 == -1.0)
            end_cut = 0;
        if (p < m_nflights - 1)
            end_joint = p;
    }
    AdvanceItem(p, fb);

    m_npoints = 0;
    m_path_kind = 0;
    const double h = MemberHeight(item, fb);
    // An empty or reversed range still gives one point, at station to.
    if (to - from < 1e-6) {
        AddPoint(KIBAN_PT_MOVETO, p, member.XAtStation(to), member.YAtStation(to), member.GetZAtStation(to), to, 0.0,
                 0.0);
    } else {
        ki_railing::ClipAxis(member, h, from, to, start_cut, end_cut);
        if (!AddLinePoints(KIBAN_PT_MOVETO, p, 0.0, 0.0, member)) {
            CloseIteration();
            return nullptr;
        }
    }
    // Fill beams share index 0, as in CalcBoomPath.
    m_boom_index = fb ? -3 : (item == -1 || item == -2) ? item : 0;

    // The piece runs on round the joint into the next flight, up to its first post.
    if (last && r1 >= 0.0 && p + 1 < m_nflights) {
        const int joints = fb ? GetFBJointFlags() : GetFillJointFlags();
        // From flight 0 the piece runs on with joint bit 1 or 4; from flight 1, with bit 2.
        const bool joined = (p == 0 && (joints & (1 | 4))) || (p == 1 && (joints & 2));
        for (int q = p + 1; joined && q < m_nflights; ++q) {
            const ACBanisterSidePart& nx = Part(q);
            const double nr0 = fb ? nx.m_r0fb : nx.m_r0b;
            const double nr1 = fb ? nx.m_r1fb : nx.m_r1b;
            // A negative start value of the next flight stops the run here.
            if (nr0 < 0.0)
                break;
            // Slots 2 and 3 hold flight p + 1 and slots 4 and 5 flight 2, as OpenPieces filled
            // them.
            const int upper_slot = q == p + 1 ? 2 : 4;
            KCPointLine line;
            double nd = 0.0;
            if (!PieceLine(q, item, fb, upper_slot, upper_slot + 1, line, nd)) {
                CloseIteration();
                return nullptr;
            }
            const int nposts = PostCount(nx);
            const double a = -(fb ? nx.GetFBStartOffset() : nx.GetFillStartOffset(nd));
            // The run stops at the next flight's first post face, overlap included, or at that
            // flight's end when it has no posts.
            const double b = nposts > 0 ? Post(nx, 0) - g.m_h2 / 2.0 + nd
                                        : (fb ? nx.GetFBEndOffset() : nx.GetFillEndOffset(nd)) + nx.m_line.m_length;
            if (b - a < 1e-6) {
                // Only the joint's point.
                const double z = line.GetZAtStation(a);
                line.AllocPoints();
                line.m_npoints = 0;
                line.AddPointAtStation(a, z, 1, 0);
            } else {
                line.ClipPointsToStations(1, 1, a, b);
            }
            // Radius 0 joins by a corner, anything else by an arc of radius nr0; the turn is that
            // flight's start angle signed by m_dir.
            const int kind = nr0 == 0.0 ? KIBAN_PT_CORNERTO : KIBAN_PT_ARCTO;
            if (!AddLinePoints(kind, q, m_banister->m_dir * nx.m_angle0, nr0, line)) {
                CloseIteration();
                return nullptr;
            }
            // The piece now ends in flight q: at its first post, or at its end.
            end_cut = 1;
            end_joint = -1;
            if (nposts == 0) {
                if (nr1 == -1.0)
                    end_cut = 0;
                if (q < m_nflights - 1)
                    end_joint = q;
            }
            // Only a flight without posts whose end is joined (nr1 >= 0) lets the piece go on.
            if (nposts > 0 || nr1 < 0.0)
                break;
        }
    }
    m_path_kind = fb ? 3 : 2;
    m_piece_joints[0] = start_joint;
    m_piece_joints[1] = end_joint;
    g.m_line_a = &member;
    g.m_line_b = nullptr;
    return &g;
}

// Starts reading flight p's fill panels: slots 0 and 1 get the bounding lines from FillPanelLines,
// and reading begins at segment -1. Returns Begin's handle, or -1 with the iteration closed.
int KIBanister::OpenFills(int p)
{
    if (!m_bound || !IsFlight(p))
        return -1;
    CloseIteration();
    const ACBanisterSidePart& sp = Part(p);
    SidePartGeometry& g = m_geom;
    ki_railing::SetSections(g, *m_prof_post, *m_prof_lower_boom, *m_prof_upper_boom);
    g.m_angle = sp.m_line.m_angle;
    if (!ki_railing::FillPanelLines(sp, *this, ItLine(0), ItLine(1))) {
        CloseIteration();
        return -1;
    }
    m_it_part = p;
    m_it_segment = -1;
    m_it_item = 0;
    return Begin(kFills, 0);
}

SidePartGeometry* KIBanister::ReadNextFill(int handle)
{
    if (!Running(kFills, handle))
        return nullptr;
    const int p = m_it_part;
    const ACBanisterSidePart& sp = Part(p);
    SidePartGeometry& g = m_geom;
    double from = 0.0, to = 0.0;
    if (ki_railing::NextPanel(sp, PostCount(sp), 1.0, sp.m_line.m_length, g.m_h / 2.0 + m_fill_delta, m_it_segment,
                              from, to)) {
        KCPointLine& upper = ItLine(6);
        KCPointLine& lower = ItLine(7);
        upper = ItLine(0);
        lower = ItLine(1);
        upper.ClipPointsToStations(1, 1, from, to);
        lower.ClipPointsToStations(1, 1, from, to);
        g.m_part = p;
        g.m_segment = m_it_segment++;
        g.m_item = 0;
        g.m_line_a = &upper;
        g.m_line_b = &lower;
        return &g;
    }
    CloseIteration();
    return nullptr;
}
