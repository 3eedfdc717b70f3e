// The outlines and solids of the posts and vertical bars of a spiral railing side: built along
// the developed lines, then stood on their arc, turned to its tangent.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"
#include "model/railing/ACRailingSolids.h"
#include "model/railing/ACSpiralBanisterSP.h"

using namespace railing_ops;
using namespace railing_solids;

namespace {

// Builds the side and 3D outlines of one post or vertical bar as three vertical edges (two faces
// and a middle line) on the developed lines, where station runs along and z is height. The 3D
// variants take plan x/y from the line's stations, then StandOnArc wraps the part's station onto
// its arc and turns and moves the edges and origin there, keeping every height. Posts are bounded
// by PostTop above and by the foot or a shifted stringer below; bars by the two fill lines in the
// geometry. BuildPost3D fills in the size fields before sweeping the outline.
constexpr const char16_t* kClass = u"ACSpiralBanisterSP";

// Below this the bar size plus the largest gap gives no spacing to divide a gap by.
constexpr double kMinPitch = 1e-3;

BC3DPoint Mid(const BC3DPoint& a, const BC3DPoint& b) { return (a + b) * 0.5; }

// Turns p about the vertical through c by t (clockwise, as plane angles grow).
BC3DPoint Turn(const BC3DPoint& p, const BC3DPoint& c, double t)
{
    const double x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * std::cos(t) + y * std::sin(t), c.y - x * std::sin(t) + y * std::cos(t), p.z};
}

}  // namespace

int ACSpiralBanisterSP::StandOnArc(const KCPointArc& arc, const KCPointLine& line, double station,
                                   const BC3DPoint& from, SidePartGeometry& g) const
{
    // A one-point line on the same geometry lets the arc's own wrapping find the plan point for
    // this station, so the station-to-arc mapping stays in one place.
    KCPointLine one;
    one.CopyGeometry(line);
    one.AllocPoints();
    one.m_npoints = 0;
    one.AddPointAtStation(station, 0.0, 1, 0);
    KCPointArc on(arc);
    if (on.WrapPointsFromLine(one) != 0 || on.m_npoints < 1)
        return -1;
    const BCArcPoint& w = on.m_points[0];
    // The tangent at w is the polar angle turned a quarter turn, with m_dir choosing the way round
    // the arc; the turn t then takes the part from the line's direction to that tangent.
    const double tangent = BCNormalizeAngle(m_dir * std::numbers::pi / 2.0 + on.PolarAngleOf(w.x, w.y));
    const double t = tangent - line.m_angle;
    const BC3DPoint to(w.x, w.y, from.z);
    // Turn keeps z, and to has from's z, so only plan positions change: each point pivots about
    // from, then shifts by to - from.
    auto place = [&](BC3DPoint& p) { p = Turn(p, from, t) - from + to; };
    for (BC3DLine* e : {&g.m_edge0, &g.m_edge1, &g.m_edge2}) {
        place(e->m_start);
        place(e->m_end);
    }
    place(g.m_origin);
    g.m_angle = tangent;
    return 0;
}

int ACSpiralBanisterSP::PostOutline(SidePartGeometry& g, int n, bool in_space) const
{
    const char16_t* fn = in_space ? u"GetPost3DOutline" : u"GetPostSideOutline";
    // Only posts below both the stored count and the array's capacity are addressed.
    if (n < 0 || n >= std::min(m_nposts, SPIRAL_MAX_POSTS))
        return KCErrReturnI(kClass, fn, __LINE__, n, m_nposts, -1);
    if (!g.m_line_b || Count(*g.m_line_b) == 0)
        return KCErrReturnI(kClass, fn, __LINE__, n, 0.0, -1);
    const PostRecord& post = m_posts[n];

    // The top under the handrail's lower line.
    const double s = post.m_station;
    const double s0 = s - m_post_d / 2.0, s1 = s + m_post_d / 2.0;
    KCPointLine top;
    double lower = 0.0, z0 = 0.0, z1 = 0.0;
    int top_kink = -1;
    PostTop(*g.m_line_b, m_post_hr_dz, m_post_ending, s, m_post_d, in_space, top, lower, z0, z1, top_kink);
    // The bottom: below the foot, or on the stringer carried over to the post radius.
    double b0 = post.m_z - m_post_step_dl, b1 = b0;
    int bottom_kink = -1;
    KCPointLine stringer;
    if ((m_post_ending & 4) && Count(m_string_line) >= 2) {
        stringer = m_string_line;
        SquareMove(stringer, m_post_step_ds2);
        // The stringer is scaled to the post line's length so its stations match post stations.
        stringer.ScaleLength(m_post_line.m_length);
        b0 = stringer.GetZAtStation(s0);
        b1 = stringer.GetZAtStation(s1);
        bottom_kink = stringer.FindPointBetween(s0, s1);
    }

    g.m_station = s;
    g.m_outline_flags = 0;
    // In the side outline the third coordinate is otherwise 0; setting it to 1 on a moved middle
    // point marks it as a kink.
    const double mark = in_space ? 0.0 : 1.0;
    auto at = [&](double station, double z) {
        return in_space ? BC3DPoint(m_post_line.XAtStation(station), m_post_line.YAtStation(station), z)
                        : BC3DPoint(station, z, 0.0);
    };
    // Each edge runs from its top point down to its bottom point.
    g.m_edge0.SetPoints(at(s0, z0), at(s0, b0));
    g.m_edge1.SetPoints(at(s1, z1), at(s1, b1));
    g.m_edge2.SetPoints(Mid(g.m_edge0.m_start, g.m_edge1.m_start), Mid(g.m_edge0.m_end, g.m_edge1.m_end));
    if (top_kink >= 0) {
        const BCLinePoint& k = Pt(top, top_kink);
        g.m_edge2.m_start = at(k.station, k.z - lower);
        if (!in_space)
            g.m_edge2.m_start.z = mark;
        // Bit 1 records a kink in the top, bit 2 a kink in the bottom; SweepOutline and
        // BuildPost3D read these flags.
        g.m_outline_flags |= 1;
    }
    if (bottom_kink >= 0) {
        const BCLinePoint& k = Pt(stringer, bottom_kink);
        g.m_edge2.m_end = at(k.station, k.z);
        if (!in_space)
            g.m_edge2.m_end.z = mark;
        g.m_outline_flags |= 2;
    }
    if (!in_space) {
        g.m_segment = post.m_flags;
        g.m_origin.Set(s, post.m_z, 0.0);
        return 0;
    }
    g.m_segment = top_kink >= 0 ? 1 : 0;
    g.m_origin = at(s, post.m_z);
    // The pivot is the post centre's plan point at height 0.
    if (StandOnArc(m_post_arc, m_post_line, s, at(s, 0.0), g) != 0)
        return KCErrReturnI(kClass, fn, __LINE__, n, s, -1);
    return 0;
}

int ACSpiralBanisterSP::GetPostSideOutline(SidePartGeometry& g, int n) const { return PostOutline(g, n, false); }

int ACSpiralBanisterSP::GetPost3DOutline(SidePartGeometry& g, int n) const { return PostOutline(g, n, true); }

int ACSpiralBanisterSP::BuildPost3D(SidePartGeometry& g, int n, BC3DExtrusionPathVert& path, int plate,
                                    double* bottom_angle) const
{
    if (n < 0 || n >= std::min(m_nposts, SPIRAL_MAX_POSTS))
        return KCErrReturnI(kClass, u"BuildPost3D", __LINE__, n, m_nposts, -1);
    g.m_w = m_post_w;
    g.m_h = m_post_d;
    if (GetPost3DOutline(g, n) != 0)
        return -1;
    BC3DPoint frame[3];
    // A base plate frame is used only when asked for, when the outline has no kinks, and when the
    // post has a plate frame.
    const bool on_plate = plate && g.m_outline_flags == 0 && GetBasePlateFrame3D(n, 0.0, frame, nullptr) != 0;
    if (!SweepOutline(g, path, g.m_angle, on_plate ? frame : nullptr))
        return KCErrReturnI(kClass, u"BuildPost3D", __LINE__, n, m_post_d, -1);
    if (bottom_angle)
        *bottom_angle = std::atan2(g.m_edge1.m_end.z - g.m_edge0.m_end.z, m_post_d);
    return 0;
}

int ACSpiralBanisterSP::GetNextVertBeam(int gap, SidePartGeometry& g, int b) const
{
    return VertBeam(gap, g, b, false);
}

int ACSpiralBanisterSP::GetNextVertBeam3D(int gap, SidePartGeometry& g, int b) const
{
    return VertBeam(gap, g, b, true);
}

int ACSpiralBanisterSP::VertBeam(int gap, SidePartGeometry& g, int b, bool in_space) const
{
    const char16_t* fn = in_space ? u"GetNextVertBeam3D" : u"GetNextVertBeam";
    if (!g.m_line_a || !g.m_line_b)
        return KCErrReturnI(kClass, fn, __LINE__, gap, b, -1);
    // The fill's ends: its start at station -(start offset), its end at length + end offset.
    const double s0 = -GetFillStartOffset(0.0);
    const double s1 = m_fill_line.m_length + GetFillEndOffset(0.0);
    const double h = g.m_h / 2.0;
    // At a free fill end the first or last bar is inset by half of m_w3 (or of m_h3 when m_w3 is
    // not positive) when m_w is not positive, else by half the bar thickness.
    const double u = g.m_w <= 0.0 ? (g.m_w3 > 0.0 ? g.m_w3 : g.m_h3) / 2.0 : h;  // inset at a free fill end
    const int posts = (m_fill_flags & 8) ? 0 : std::clamp(m_nposts, 0, SPIRAL_MAX_POSTS);
    const double p = m_post_d / 2.0;
    double l = 0.0, m = 0.0;
    bool at_start = false, at_end = false;
    if (gap == -1 && posts > 0) {
        l = s0 + u;
        m = h + (m_posts[0].m_station - p);
        at_start = true;
    } else if (gap == -1) {
        l = s0 + u;
        m = s1 - u;
        at_start = at_end = true;
    } else if (gap >= 0 && gap == posts - 1) {
        // Stretching the span by half a bar beyond each post face lets the faces count as bar
        // centres, so the gap from a post to its nearest bar equals the gap between two bars.
        l = p + m_posts[gap].m_station - h;
        m = s1 - u;
        at_end = true;
    } else if (gap >= 0 && gap < posts - 1) {
        l = p + m_posts[gap].m_station - h;
        m = h + m_posts[gap + 1].m_station - p;
    } else {
        return -1;
    }
    const double pitch = g.m_h + m_fill_dmax;
    if (pitch < kMinPitch)
        return 0;
    const double spaces = std::ceil((m - l) / pitch);
    if (spaces <= 0.0 || b < 0)
        return 0;
    // Bars per spacing count: one more with two free ends, one fewer between two posts. Example
    // between posts: m - l = 500, pitch 20 + 100 = 120, so 5 spaces of 100, gap 80, 4 bars.
    const double bars = spaces + (at_start && at_end ? 1.0 : (at_start || at_end ? 0.0 : -1.0));
    if (b >= bars)
        return 0;
    const double w = (m - l) / spaces;
    g.m_gap = w - g.m_h;
    // With a free start the first bar stands on l itself; otherwise one spacing in.
    const double c = (at_start ? l : l + w) + b * w;
    g.m_station = c;

    const KCPointLine& upper = *g.m_line_a;
    const KCPointLine& lower = *g.m_line_b;
    auto at = [&](double station, double z) {
        return in_space ? BC3DPoint(upper.XAtStation(station), upper.YAtStation(station), z) : BC3DPoint(station, z, 0.0);
    };
    const double x0 = c - h, x1 = c + h;
    g.m_edge0.SetPoints(at(x0, upper.GetZAtStation(x0)), at(x0, lower.GetZAtStation(x0)));
    g.m_edge1.SetPoints(at(x1, upper.GetZAtStation(x1)), at(x1, lower.GetZAtStation(x1)));
    g.m_edge2.SetPoints(Mid(g.m_edge0.m_start, g.m_edge1.m_start), Mid(g.m_edge0.m_end, g.m_edge1.m_end));
    g.m_outline_flags = 0;
    // A point of either line between the bar's faces replaces the middle edge's end, as for posts.
    const int i = upper.FindPointBetween(x0, x1);
    if (i >= 0) {
        g.m_edge2.m_start = at(Pt(upper, i).station, Pt(upper, i).z);
        g.m_outline_flags |= 1;
    }
    const int j = lower.FindPointBetween(x0, x1);
    if (j >= 0) {
        g.m_edge2.m_end = at(Pt(lower, j).station, Pt(lower, j).z);
        g.m_outline_flags |= 2;
    }
    if (in_space) {
        g.m_origin = Mid(g.m_edge0.m_start, g.m_edge1.m_start);
        if (StandOnArc(m_fill_arc, m_fill_line, c, at(c, 0.0), g) != 0)
            return KCErrReturnI(kClass, fn, __LINE__, gap, c, -1);
    }
    // The number of bars from b to the last, this one included; 0 ends the iteration.
    return static_cast<int>(bars - b);
}

// Spiral bars are swept by the shared vertical-bar builder.
int BuildSpiralVertBeam3D(const SidePartGeometry& g, BC3DExtrusionPathVert& path) { return BuildVertBeam3D(g, path); }
