/*
 * Builds the plan geometry of a stair of one to three flights and places its steps on it.
 * InitShapes must run first: it lays the outer side and the inner route from the origin, widths,
 * turn angles and triangles, and records the flight lines, corner indices, end width and outer
 * overlap guide that every later call reads. The inner side is then copied from the route,
 * optionally rounded by RoundInnerCorners, and given its guide by BuildInnerOverlapGuide. Step
 * points come either from walking-line points or from distances along the sides; both paths end in
 * SetOverlaps, which adds overlap points, writes closing records and copies each side into an
 * outline with one element per flight and turn.
 */
#include "model/ACStairShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/KCRoute.h"
#include "model/ACStairDim.h"
#include "model/ACStairInfo.h"
#include "model/ACPlaneMath.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Tolerance for points that coincide and for a last step that lies at the top height.
constexpr double kTol = 1e-6;
// Point room given to each step and overlap outline at construction, and the least room
// GetOffsetWLine gives its result before adding step crossings.
constexpr int kBasePathPoints = 128;
// Five elements hold the outline of three flights and two turns that CopySideToOutline builds:
// straight, corner, straight, corner, straight.
constexpr int kBasePathElements = 5;

using acplane::Dist;
using acplane::Normalized;

// Writes the record after the last point of a path (not counted); false when the list has
// no room for it.
bool WriteClosingRecord(BCArcLine& path, double x, double y, double z, int elem, double edge, int type, int flag)
{
    // The record goes at index m_point_cnt and the count is not raised, so it needs a free slot
    // past the counted points; readers find it by that index, as CopySideToOutline does.
    if (!path.m_points || path.m_point_cnt < 0 || path.m_point_cnt >= path.m_point_cap)
        return false;
    BCArcLinePoint& p = path.m_points[path.m_point_cnt];
    p = BCArcLinePoint{};
    p.x = x;
    p.y = y;
    p.z = z;
    p.elem = elem;
    p.value = edge;
    p.data = type;
    p.flag = flag;
    return true;
}

// Element index of an outline with one element per flight and turn for an element of a side
// whose turns are the elements c1 and c2.
int OutlineElement(int k, int nflights, int c1, int c2)
{
    // Example with three flights, c1 = 2 and c2 = 5: elements 0 and 1 map to 0, element 2 to 1,
    // elements 3 and 4 to 2, element 5 to 3 and anything later to 4. With one flight every element
    // maps to 0; with two, everything after c1 maps to 2.
    if (nflights < 2)
        return 0;
    if (k < c1)
        return 0;
    if (k == c1)
        return 1;
    if (nflights < 3)
        return 2;
    if (k < c2)
        return 2;
    if (k == c2)
        return 3;
    return 4;
}

}  // namespace

ACStairShapes::ACStairShapes()
{
    // Capacities are set once here; the inner route gets room for 16 elements and the four
    // outlines room for five elements and 128 points each.
    m_inner_route.AllocElements(16);
    for (BCArcLine* p : {&m_outer_steps, &m_inner_steps, &m_outer_overlaps, &m_inner_overlaps}) {
        p->AllocElements(kBasePathElements);
        p->AllocPoints(kBasePathPoints);
    }
}

int ACStairShapes::Fail(const char16_t* func, int line, int ival, double dval) const
{
    // Every failure in this class reports its function, place and values through KCErrReturnI and
    // yields -1.
    return KCErrReturnI(u"ACStairShapes", func, line, ival, dval, -1);
}

void ACStairShapes::BuildOverlapGuide(const BCArcLine& side, double tx, double ty, KCPointAL& guide) const
{
    // The guide is the side's elements with no points, turned towards (tx, ty) and lengthened by a
    // straight of half the end width, so m_end_width must already be set; SetOverlap casts its
    // rays onto it.
    guide.CopyElements(side);
    guide.m_point_cnt = 0;
    guide.TurnTowards(tx, ty);
    guide.AppendElement(m_end_width / 2.0, 0.0, 0.0, 0);
}

int ACStairShapes::InitShapes(const ACStairInfo& info, const double (&origin)[4], const ACStairDim& dims)
{
    const int nfl = info.m_nflights;
    // Only one to three flights are laid; any other count fails before anything is cleared.
    if (nfl < 1 || nfl > 3)
        return Fail(u"InitShapes", 212, nfl, 0.0);
    m_nflights = nfl;
    // Any direction that is not negative counts as 1.
    m_direction = info.m_direction < 0 ? -1 : 1;
    m_overlap = dims.m_overlap;
    m_end_overlap = 0.0;
    // The top is pulled back only when the top does not reach the floor and m_glast holds -1;
    // SetOverlaps moves the sides' closing records back by this amount.
    if (dims.m_top_to_floor == 0 && dims.m_glast == -1.0)
        m_end_overlap = dims.GetTopOverlap(nfl - 1);

    const double x0 = origin[0], y0 = origin[1], z0 = origin[2], a0 = origin[3];
    m_inner_route.Clear();
    m_inner_route.SetStart(x0, y0, a0);
    m_outer_side.Clear();
    m_outer_side.m_point_cnt = 0;
    m_outer_side.SetStart(x0, y0, a0);
    m_outer_corner1 = m_outer_corner2 = m_inner_corner1 = m_inner_corner2 = 0;

    KCRoute route;
    // The route writes into both paths at once: m_inner_route as its offset path and m_outer_side
    // as its guide path, on the side given by the direction.
    route.m_offset_path = &m_inner_route;
    route.m_guide_path = &m_outer_side;
    route.m_side = m_direction;
    route.m_state = 0;

    // Negative triangle lengths count as no triangle.
    const double s = dims.m_dbtm > 0.0 ? dims.m_dbtm : 0.0;
    const double e = dims.m_dtop > 0.0 ? dims.m_dtop : 0.0;
    if (s > 0.0) {
        double px = 0.0, py = 0.0;
        // The start line begins at the point the starting triangle returns and runs its length s
        // along the start angle.
        if (!route.StartWithTriangle(s, dims.m_w[0], x0, y0, a0, &px, &py))
            return Fail(u"InitShapes", 241, 0, s);
        m_start_line.SetFromPointAngleLength(px, py, a0, s);
    } else {
        if (!route.StartWithStdBehaviour(dims.m_w[0], x0, y0, a0))
            return Fail(u"InitShapes", 246, 0, dims.m_w[0]);
        // With no triangle the start line is a stub of 0.0001 at the inner route's start.
        m_start_line.SetFromPointAngleLength(m_inner_route.m_start_x, m_inner_route.m_start_y, a0, 0.0001);
    }

    // A flight shorter than its triangles has no straight left: refuse it rather than let
    // the route lay the straight the other way round.
    auto straight = [&](double len, int line) {
        // Fail returns -1, so a nonzero result from these lambdas means failure and lets the calls
        // chain with ||.
        if (len < 0.0)
            return Fail(u"InitShapes", line, m_outer_side.m_cnt, len);
        if (!route.AppendStraightElement(len, 0))
            return Fail(u"InitShapes", line, m_outer_side.m_cnt, len);
        return 0;
    };
    auto corner = [&](double deg, double width, int line) {
        if (!route.AppendCornerElement(deg * kPi / 180.0, width, 0))
            return Fail(u"InitShapes", line, m_outer_side.m_cnt, deg);
        return 0;
    };

    // The flight lengths are outer lengths with the turn squares included: the route lays
    // what is left of each flight outside its turns, and its corners add the squares back on
    // the outer side.
    double free[3] = {0.0, 0.0, 0.0};
    dims.CalcFreeLengths(nfl, free);

    double ix1 = 0.0, iy1 = 0.0, ix2 = 0.0, iy2 = 0.0;  // inner end after turn 1 and turn 2
    if (nfl == 1) {
        // One flight loses both triangles from its free length; example: free length 3000, start
        // triangle 400 and no end triangle lay a straight of 2600, while triangles longer than the
        // flight give a negative length that is refused.
        if (straight(free[0] - s - e, 262))
            return -1;
    } else {
        // The first of several flights loses only the start triangle; the end triangle comes off
        // the last flight.
        if (straight(free[0] - s, 266) || corner(dims.m_a[0], dims.m_w[1], 267))
            return -1;
        // Corner indices are taken right after the turn is appended: two elements back on the
        // outer side, the last element on the inner route. They stay 0 for a single flight, which
        // RoundInnerCorners reads as unset.
        m_outer_corner1 = m_outer_side.m_cnt - 2;
        m_inner_corner1 = m_inner_route.m_cnt - 1;
        ix1 = m_inner_route.m_end_x;
        iy1 = m_inner_route.m_end_y;
        if (nfl == 2) {
            if (straight(free[1] - e, 274))
                return -1;
        } else {
            // The cross line joins the inner and outer ends after the first turn and is set only
            // for three flights.
            m_cross_line.SetFromPoints(m_inner_route.m_end_x, m_inner_route.m_end_y, m_outer_side.m_end_x, m_outer_side.m_end_y);
            if (straight(free[1], 278) || corner(dims.m_a[1], dims.m_w[2], 279))
                return -1;
            m_outer_corner2 = m_outer_side.m_cnt - 2;
            m_inner_corner2 = m_inner_route.m_cnt - 1;
            ix2 = m_inner_route.m_end_x;
            iy2 = m_inner_route.m_end_y;
            if (straight(free[2] - e, 285))
                return -1;
        }
    }

    if (e > 0.0) {
        double ex = 0.0, ey = 0.0, ea = 0.0;
        if (!route.EndWithTriangle(e, &ex, &ey, &ea))
            return Fail(u"InitShapes", 292, 0, e);
        // The end line points back into the stair, opposite to the direction at the end.
        m_end_line.SetFromPointAngleLength(ex, ey, Normalized(ea + kPi), e);
    } else {
        if (!route.EndWithStdBehaviour())
            return Fail(u"InitShapes", 296, 0, 0.0);
        m_end_line.SetFromPointAngleLength(m_inner_route.m_end_x, m_inner_route.m_end_y, Normalized(m_inner_route.m_end_angle + kPi),
                                           0.0001);
    }

    // Flight lines; the heights at the joints between flights are not known yet.
    for (int i = 0; i < 3; ++i) {
        // A height of -1 marks a flight end whose height is not known; only the stair's bottom and
        // top are filled in below.
        m_outer_fl[i].m_user_d1 = m_outer_fl[i].m_user_d2 = -1.0;
        m_inner_fl[i].m_user_d1 = m_inner_fl[i].m_user_d2 = -1.0;
    }
    if (nfl == 1) {
        m_outer_fl[0].SetFromPointAngleLength(m_outer_side.m_start_x, m_outer_side.m_start_y, m_outer_side.m_start_angle,
                                              m_outer_side.GetLength());
        m_inner_fl[0].SetFromPoints(m_inner_route.m_start_x, m_inner_route.m_start_y, m_inner_route.m_end_x, m_inner_route.m_end_y);
    } else {
        // Start, one or two corners and end give three or four points per side and so one line per
        // flight; the outer points are the corner elements' starts, the inner ones the route ends
        // recorded after each turn.
        double ox[4], oy[4], px[4], py[4];
        int np = 0;
        ox[np] = m_outer_side.m_start_x;
        oy[np] = m_outer_side.m_start_y;
        px[np] = m_inner_route.m_start_x;
        py[np++] = m_inner_route.m_start_y;
        ox[np] = m_outer_side.m_elements[m_outer_corner1].sx;
        oy[np] = m_outer_side.m_elements[m_outer_corner1].sy;
        px[np] = ix1;
        py[np++] = iy1;
        if (nfl == 3) {
            ox[np] = m_outer_side.m_elements[m_outer_corner2].sx;
            oy[np] = m_outer_side.m_elements[m_outer_corner2].sy;
            px[np] = ix2;
            py[np++] = iy2;
        }
        ox[np] = m_outer_side.m_end_x;
        oy[np] = m_outer_side.m_end_y;
        px[np] = m_inner_route.m_end_x;
        py[np++] = m_inner_route.m_end_y;
        for (int i = 0; i + 1 < np; ++i) {
            m_outer_fl[i].SetFromPoints(ox[i], oy[i], ox[i + 1], oy[i + 1]);
            m_inner_fl[i].SetFromPoints(px[i], py[i], px[i + 1], py[i + 1]);
        }
    }
    // A flight line of no length (a flight that ends where it starts on one side) runs in the
    // direction of the flight's other side, not in whatever direction the line had before: the
    // stair computed anew and the stair read from its file place the stringers alike.
    for (int i = 0; i < nfl; ++i) {
        BCLine& in = m_inner_fl[i];
        BCLine& out = m_outer_fl[i];
        if (in.m_length == 0.0 && out.m_length > 0.0)
            in.SetFromPointAngleLength(in.m_x1, in.m_y1, out.m_angle, 0.0);
        else if (out.m_length == 0.0 && in.m_length > 0.0)
            out.SetFromPointAngleLength(out.m_x1, out.m_y1, in.m_angle, 0.0);
    }
    // The bottom of the first flight takes the origin height and the top of the last adds the
    // storey height.
    m_outer_fl[0].m_user_d1 = m_inner_fl[0].m_user_d1 = z0;
    m_outer_fl[nfl - 1].m_user_d2 = m_inner_fl[nfl - 1].m_user_d2 = z0 + dims.m_storey_h;

    if (nfl == 3) {
        // The third flight must not come back across the first.
        double cx, cy;
        // A crossing reported by Intersect between the third and the first inner flight lines
        // rejects the layout, with the crossing's x in the error report.
        if (m_inner_fl[2].Intersect(m_inner_fl[0], 1, cx, cy) == 1)
            return Fail(u"InitShapes", 341, 3, cx);
    }

    // The end width must be known before the outer guide is built, since the guide is lengthened
    // by half of it.
    m_end_width = Dist(m_outer_side.m_end_x, m_outer_side.m_end_y, m_inner_route.m_end_x, m_inner_route.m_end_y);
    BuildOverlapGuide(m_outer_side, m_inner_route.m_end_x, m_inner_route.m_end_y, m_outer_ovl_guide);
    return 0;
}

void ACStairShapes::BuildInnerOverlapGuide()
{
    // Reads m_inner_side, so it runs only after the inner side has been copied from the route and
    // rounded; the guide turns towards the outer side's end.
    BuildOverlapGuide(m_inner_side, m_outer_side.m_end_x, m_outer_side.m_end_y, m_inner_ovl_guide);
}

int ACStairShapes::SetStepsFromWLinePoints(const BCArcLinePoint* points, const ACStairInfo& info, int count)
{
    // Counts are cleared first, so a failure leaves sides with only the steps placed so far.
    m_outer_side.m_point_cnt = 0;
    m_inner_side.m_point_cnt = 0;
    // Each side keeps one record after its last step point.
    if (count < 0 || count > ACSTAIR_MAX_STEPS || (count > 0 && !points))
        return Fail(u"SetStepsFromWLinePoints", 371, count, 0.0);
    // Each walking-line point gives one pair of side points; its data and edge angle travel to
    // both sides.
    for (int i = 0; i < count; ++i) {
        const BCArcLinePoint& p = points[i];
        if (AppendStepPointsFromWlineData(p.data, p.x, p.y, p.z, 0.0, p.value) != 0)
            return Fail(u"SetStepsFromWLinePoints", 377, i, p.value);
    }
    const int nfl = std::clamp(info.m_nflights, 1, 3);
    // Only the bottom and top heights stay; the heights at the joints between flights are marked
    // unknown again.
    for (int i = 0; i + 1 < nfl; ++i) {
        m_outer_fl[i].m_user_d2 = m_inner_fl[i].m_user_d2 = -1.0;
        m_outer_fl[i + 1].m_user_d1 = m_inner_fl[i + 1].m_user_d1 = -1.0;
    }
    return SetOverlaps();
}

int ACStairShapes::AppendStepPointsFromWlineData(int type, double x, double y, double z, double /*angle*/,
                                                 double edge_angle)
{
    // The two sides must hold equal counts, which this method keeps by adding to both or to
    // neither.
    if (m_outer_side.m_point_cnt >= ACSTAIR_MAX_STEPS || m_inner_side.m_point_cnt != m_outer_side.m_point_cnt)
        return Fail(u"AppendStepPointsFromWlineData", 391, m_outer_side.m_point_cnt, x);
    // The outer point is where a ray from the walking-line point along the step edge crosses the
    // outer side.
    BCArcLinePoint* po = m_outer_side.AddBackRayIntersectionPoint(x, y, z, edge_angle);
    if (!po)
        return Fail(u"AppendStepPointsFromWlineData", 394, m_outer_side.m_point_cnt, edge_angle);
    po->data = type;
    po->value = edge_angle;

    // The inner search is limited to elements near the previous inner point's element: first h-1
    // to h+7, then h-3 to h+7. Example: a last point on element 4 tries elements 3 to 11, then 1
    // to 11.
    const int h = m_inner_side.m_point_cnt > 0 ? m_inner_side.m_points[m_inner_side.m_point_cnt - 1].elem : 0;
    BCArcLinePoint* pi = m_inner_side.AddRayIntersectionPointInRange(h - 1, h + 7, x, y, z, edge_angle, x, y);
    if (!pi)
        pi = m_inner_side.AddRayIntersectionPointInRange(h - 3, h + 7, x, y, z, edge_angle, x, y);
    if (!pi) {
        // Both sides keep a point for every step: take the outer one back.
        --m_outer_side.m_point_cnt;
        return Fail(u"AppendStepPointsFromWlineData", 405, m_inner_side.m_point_cnt, edge_angle);
    }
    pi->data = type;
    pi->value = edge_angle;
    return 0;
}

int ACStairShapes::SetOverlap(int i)
{
    if (i < 0 || i >= m_inner_side.m_point_cnt || i >= m_outer_side.m_point_cnt)
        return Fail(u"SetOverlap", 414, i, 0.0);
    const BCArcLinePoint& p = m_inner_side.m_points[i];
    // The offset point lies m_overlap from inner point i, square to its edge, on the side given by
    // the direction. Example: edge angle 0, direction 1, overlap 30 and point (1000, 500) give
    // (970, 500), since x follows sin and y cos.
    const double dir = m_direction < 1 ? p.value + kPi / 2.0 : p.value - kPi / 2.0;
    const double qx = p.x + m_overlap * std::sin(dir);
    const double qy = p.y + m_overlap * std::cos(dir);
    // The overlap lies at the height of the step before, or at the bottom height for the first
    // step.
    const double qz = i > 0 ? m_inner_side.m_points[i - 1].z : m_outer_fl[0].m_user_d1;

    BCArcLinePoint* po = m_outer_ovl_guide.AddBackRayIntersectionPoint(qx, qy, qz, p.value);
    if (!po) {
        // With no crossing the outer point falls back to the outer side's end on its last element
        // and is flagged 0.
        po = m_outer_ovl_guide.AddPoint(m_outer_side.m_end_x, m_outer_side.m_end_y, qz, std::max(0, m_outer_side.m_cnt - 1));
        if (!po)
            return Fail(u"SetOverlap", 425, i, qx);
        po->flag = 0;
    }
    // The outer overlap point takes the data and edge angle of outer step point i, not those of
    // the inner point.
    po->data = m_outer_side.m_points[i].data;
    po->value = m_outer_side.m_points[i].value;

    const int from = m_inner_ovl_guide.m_point_cnt > 0 ? m_inner_ovl_guide.m_points[m_inner_ovl_guide.m_point_cnt - 1].elem : 0;
    // The inner search starts at the element of the guide's last point and ends three elements
    // before the guide's end; with no crossing the offset point itself is used on the step point's
    // element.
    BCArcLinePoint* pi =
        m_inner_ovl_guide.AddRayIntersectionPointInRange(from, m_inner_ovl_guide.m_cnt - 3, qx, qy, qz, p.value, qx, qy);
    if (!pi) {
        pi = m_inner_ovl_guide.AddPoint(qx, qy, qz, p.elem);
        if (!pi)
            return Fail(u"SetOverlap", 437, i, qx);
        pi->flag = 0;
    }
    pi->data = p.data;
    pi->value = p.value;
    return 0;
}

void ACStairShapes::CopySideToOutline(const BCArcLine& side, const BCArcLine& pointsrc, int c1, int c2,
                                      int closing_mode, BCArcLine& out) const
{
    // Rebuilds the side as straights between its corner elements plus those corners, at most five
    // elements, and copies the points of pointsrc with their element indices mapped by
    // OutlineElement.
    out.Clear();
    out.m_point_cnt = 0;
    int corners[2] = {c1, c2};
    const int ncorners = std::clamp(m_nflights - 1, 0, 2);
    double cx = side.m_start_x, cy = side.m_start_y;
    double angle = side.m_start_angle;
    bool started = false;
    auto straight_to = [&](double tx, double ty) {
        const double d = Dist(cx, cy, tx, ty);
        // A straight of no length keeps the previous angle instead of atan2(0, 0), so a vanished
        // straight does not turn the outline to angle 0.
        if (d > 1e-9)
            angle = std::atan2(tx - cx, ty - cy);
        if (!started) {
            out.SetStart(cx, cy, angle);
            started = true;
        } else {
            out.m_end_angle = angle;  // the straight runs to the next corner whatever the turn made of it
        }
        out.AppendElement(d, 0.0, 0.0, 0);
        cx = tx;
        cy = ty;
    };
    for (int k = 0; k < ncorners; ++k) {
        const int c = corners[k];
        // A corner index outside the side ends the corner copy; the rest becomes one straight to
        // the side's end.
        if (c < 0 || c >= side.m_cnt)
            break;
        const BCArcLineElement& el = side.m_elements[c];
        straight_to(el.sx, el.sy);
        // The corner starts at its own start angle and the walk resumes at its end point and end
        // angle.
        out.m_end_angle = el.sa;
        out.AppendElement(el.r, el.a, 0.0, 0);
        cx = el.ex;
        cy = el.ey;
        angle = el.ea;
    }
    straight_to(side.m_end_x, side.m_end_y);

    // One slot is kept free for the closing record written below.
    const int n = std::min(pointsrc.m_point_cnt, out.m_point_cap - 1);
    for (int i = 0; i < n; ++i) {
        out.m_points[i] = pointsrc.m_points[i];
        out.m_points[i].elem = OutlineElement(pointsrc.m_points[i].elem, m_nflights, c1, c2);
    }
    out.m_point_cnt = std::max(n, 0);
    if (closing_mode == 0) {
        // Step outline: the side's own closing record.
        if (pointsrc.m_point_cnt < pointsrc.m_point_cap) {
            out.m_points[out.m_point_cnt] = pointsrc.m_points[pointsrc.m_point_cnt];
            out.m_points[out.m_point_cnt].elem = OutlineElement(pointsrc.m_points[pointsrc.m_point_cnt].elem, m_nflights, c1, c2);
        }
    } else {
        // Overlap outline: at the side's end with the height of the side's last step, as the
        // overlap guide's own closing record has it (not the height of the guide's last rear
        // edge, which lies a rise lower).
        const int ns = side.m_point_cnt;
        const double z = pointsrc.m_point_cnt < pointsrc.m_point_cap ? pointsrc.m_points[pointsrc.m_point_cnt].z
                         : ns > 0                                      ? side.m_points[ns - 1].z
                                                                       : 0.0;
        // The overlap outline closes on its last element with no edge angle, type or flag.
        WriteClosingRecord(out, side.m_end_x, side.m_end_y, z, out.m_cnt - 1, 0.0, 0, 0);
    }
}

int ACStairShapes::SetOverlaps()
{
    // Both sides must hold the same number of step points, one pair per step.
    const int n = m_outer_side.m_point_cnt;
    if (n != m_inner_side.m_point_cnt)
        return Fail(u"SetOverlaps", 506, n, m_inner_side.m_point_cnt);
    if (n > ACSTAIR_MAX_STEPS)
        return Fail(u"SetOverlaps", 508, n, 0.0);
    m_outer_ovl_guide.m_point_cnt = 0;
    m_inner_ovl_guide.m_point_cnt = 0;
    for (int i = 0; i < n; ++i) {
        if (SetOverlap(i) != 0)
            return Fail(u"SetOverlaps", 513, i, 0.0);
    }

    // Closing records of the overlap guides.
    const double zo = n > 0 ? m_outer_side.m_points[n - 1].z : m_outer_fl[0].m_user_d1;
    const double zi = n > 0 ? m_inner_side.m_points[n - 1].z : m_inner_fl[0].m_user_d1;
    // Each guide closes at its side's end, three elements before the guide's end.
    if (!WriteClosingRecord(m_outer_ovl_guide, m_outer_side.m_end_x, m_outer_side.m_end_y, zo,
                            std::max(0, m_outer_ovl_guide.m_cnt - 3), 0.0, 0, 0) ||
        !WriteClosingRecord(m_inner_ovl_guide, m_inner_side.m_end_x, m_inner_side.m_end_y, zi,
                            std::max(0, m_inner_ovl_guide.m_cnt - 3), 0.0, 0, 0))
        return Fail(u"SetOverlaps", 523, n, 0.0);

    // Closing records of the sides: the top, unless the last step is the top already.
    const double ztop = m_outer_fl[std::clamp(m_nflights, 1, 3) - 1].m_user_d2;
    const bool last_is_top = n > 0 && std::fabs(ztop - m_outer_side.m_points[n - 1].z) < kTol;
    double back = 0.0;
    // Sides are pulled back by the end overlap only when the last step is not at the top; the last
    // step at the top flags the record 0, otherwise 1.
    if (!last_is_top && m_end_overlap > 0.0)
        back = m_end_overlap;
    const double ea = m_outer_side.m_end_angle;
    // Example: end angle 0 and a pull-back of 25 move the closing records by (0, -25).
    const double bx = -back * std::sin(ea), by = -back * std::cos(ea);
    const int flag = last_is_top ? 0 : 1;
    if (!WriteClosingRecord(m_outer_side, m_outer_side.m_end_x + bx, m_outer_side.m_end_y + by, ztop,
                            std::max(0, m_outer_side.m_cnt - 1), 0.0, 0, flag) ||
        !WriteClosingRecord(m_inner_side, m_inner_side.m_end_x + bx, m_inner_side.m_end_y + by, ztop,
                            std::max(0, m_inner_side.m_cnt - 1), 0.0, 0, flag))
        return Fail(u"SetOverlaps", 538, n, 0.0);

    // Step outlines carry the sides' own points; overlap outlines keep the sides' geometry but the
    // guides' points.
    CopySideToOutline(m_outer_side, m_outer_side, m_outer_corner1, m_outer_corner2, 0, m_outer_steps);
    CopySideToOutline(m_inner_side, m_inner_side, m_inner_corner1, m_inner_corner2, 0, m_inner_steps);
    CopySideToOutline(m_outer_side, m_outer_ovl_guide, m_outer_corner1, m_outer_corner2, 1, m_outer_overlaps);
    CopySideToOutline(m_inner_side, m_inner_ovl_guide, m_inner_corner1, m_inner_corner2, 1, m_inner_overlaps);
    // The end edge joins the ends of the two step outlines.
    m_end_edge.SetFromPoints(m_outer_steps.m_end_x, m_outer_steps.m_end_y, m_inner_steps.m_end_x, m_inner_steps.m_end_y);
    return 0;
}

void ACStairShapes::RoundInnerCorners(const double (&turn_angles)[2], int nflights, double limit, double& radius)
{
    // The radius is clamped to the limit before any other check, so the caller gets the clamped
    // value even when nothing is rounded.
    if (limit < radius)
        radius = limit;
    if (nflights != 2 && nflights != 3)
        return;
    if (!(radius > 0.0))
        return;
    BCArcLine& p = m_inner_side;
    // When the side begins with a turning element, the fallback corner indices move on by one.
    const int first = (p.m_cnt > 0 && p.m_elements[0].a != 0.0) ? 1 : 0;
    auto round_at = [&](int c, double turn) {
        if (c - 1 < 0 || c + 1 >= p.m_cnt)
            return;
        // Each straight beside a turn loses the tangent length. Example: a turn of pi/2 and radius
        // 200 give tan(pi/4) * 200 = 200 off both straights, and the corner takes radius 200.
        const double t = std::fabs(std::tan(turn / 2.0)) * radius;
        p.m_elements[c - 1].r -= t;
        p.m_elements[c].r = radius;
        p.m_elements[c + 1].r -= t;
    };
    // The turns are the route's corner elements (right after the first flight's straight for
    // a plain corner).
    const int c1 = m_inner_corner1 > 0 ? m_inner_corner1 : first + 1;
    round_at(c1, turn_angles[0]);
    if (nflights == 3) {
        const int c2 = m_inner_corner2 > 0 ? m_inner_corner2 : first + 3;
        round_at(c2, turn_angles[1]);
    }
    p.SetStart(p.m_start_x, p.m_start_y, p.m_start_angle);
}

// Distances are per step, measured from the previous step along each side; the first step sits at
// the start and ignores its distance.
int ACStairShapes::SetStepsFromStations(const double* inner_dist, const double* outer_dist, const double* heights,
                                        int n)
{
    m_outer_side.m_point_cnt = 0;
    m_inner_side.m_point_cnt = 0;
    if (n < 0 || n > ACSTAIR_MAX_STEPS || (n > 0 && (!inner_dist || !outer_dist || !heights)))
        return Fail(u"SetStepsFromStations", 583, n, 0.0);
    // A point that lands exactly on an element's end moves to the start of the next element with
    // positive length, so a step does not sit at the end of a finished element.
    auto place = [&](KCPointAL& side, double d, double z) -> BCArcLinePoint* {
        BCArcLinePoint* p = side.AddPointAfterLast(d, z);
        if (!p)
            return nullptr;
        const int e = p->elem;
        if (e >= 0 && e < side.m_cnt && std::fabs(p->x - side.m_elements[e].ex) < kTol &&
            std::fabs(p->y - side.m_elements[e].ey) < kTol) {
            for (int k = e + 1; k < side.m_cnt; ++k) {
                if (side.m_elements[k].r > 0.0) {
                    p->x = side.m_elements[k].sx;
                    p->y = side.m_elements[k].sy;
                    p->elem = k;
                    break;
                }
            }
        }
        return p;
    };
    for (int k = 0; k < n; ++k) {
        BCArcLinePoint* pi = place(m_inner_side, k == 0 ? 0.0 : inner_dist[k], heights[k]);
        BCArcLinePoint* po = place(m_outer_side, k == 0 ? 0.0 : outer_dist[k], heights[k]);
        if (!pi || !po)
            return Fail(u"SetStepsFromStations", 605, k, 0.0);
        // The step edge runs from the outer point to the inner one; its angle, the step index as
        // data and flag 0 go to both points.
        const double edge = std::atan2(pi->x - po->x, pi->y - po->y);
        pi->value = po->value = edge;
        pi->data = po->data = k;
        pi->flag = po->flag = 0;
    }
    return SetOverlaps();
}

// Reverses SetStepsFromStations: per-step station differences on each side and the inner heights,
// 0 for the first step and for outer steps the outer side lacks. The arrays must hold
// m_inner_side.m_point_cnt values, which is returned.
int ACStairShapes::GetStepDistances(double* inner_dist, double* outer_dist, double* heights) const
{
    const int n = m_inner_side.m_point_cnt;
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            inner_dist[0] = outer_dist[0] = 0.0;
        } else {
            inner_dist[i] = std::fabs(m_inner_side.GetPointStation(i) - m_inner_side.GetPointStation(i - 1));
            outer_dist[i] = i < m_outer_side.m_point_cnt
                                ? std::fabs(m_outer_side.GetPointStation(i) - m_outer_side.GetPointStation(i - 1))
                                : 0.0;
        }
        heights[i] = m_inner_side.m_points[i].z;
    }
    return n;
}

int ACStairShapes::GetSidePathWithStepPoints(int side, int direction, double distance, BCArcLine& out) const
{
    return ACShapes::GetSidePathWithStepPoints(u"ACStairShapes", side, direction, distance, out);
}

int ACStairShapes::GetStepLines(const BCArcLine& first, const BCArcLine& second, int on_first, int direction,
                                KCPointLine& line1, KCPointLine& line2, KCPointLine& line3, double offset1,
                                double offset2, double offset3) const
{
    return ACShapes::GetStepLines(u"ACStairShapes", first, second, on_first, direction, line1, line2, line3, offset1,
                                  offset2, offset3);
}

int ACStairShapes::GetNosingProfileLine(const KCPointLine& source, double height_offset, KCPointLine& out) const
{
    // Keeps the source's geometry and values but only the points typed as step fronts.
    out.CopyGeometry(source);
    out.m_value1 = source.m_value1;
    out.m_value2 = source.m_value2;
    out.m_npoints = 0;
    for (int i = 0; i < source.m_npoints; ++i) {
        const BCLinePoint& p = source.m_points[i];
        if (p.type & ACSTEP_FRONT)
            out.AddPoint(p.flag, p.type, p.x, p.y, p.z);
    }
    // Where the first or last front lies farther than kTol from the line's ends, a closing point
    // at that end is added, with the end's height and the neighbour's low type byte.
    if (out.m_npoints > 0) {
        const BCLinePoint f = out.m_points[0];
        if (Dist(f.x, f.y, out.m_x1, out.m_y1) > kTol)
            out.InsertPoint(1, (f.type & 0xFF) | ACSTEP_CLOSE, out.m_x1, out.m_y1, out.m_user_d1, 0);
        const BCLinePoint l = out.m_points[out.m_npoints - 1];
        if (Dist(l.x, l.y, out.m_x2, out.m_y2) > kTol)
            out.AddPoint(1, (l.type & 0xFF) | ACSTEP_CLOSE, out.m_x2, out.m_y2, out.m_user_d2);
    }
    out.UpdateSignedStations();
    out.RemoveCollinearPoints();
    if (height_offset != 0.0) {
        // The profile is copied first, since out is both the source and the target of the height
        // offset.
        const KCPointLine profile(out);
        out.CopyOffsetHeightProfile(&profile, height_offset, 1, 1);
    }
    return 0;
}

int ACStairShapes::GetOffsetWLine(int direction, int with_points, double distance, BCArcLine& out) const
{
    out.Clear();
    out.m_point_cnt = 0;
    // A non-negative distance offsets the inner side without a leading turning or empty element
    // and a trailing empty one; a negative distance takes a parallel with the opposite sign.
    if (distance >= 0.0) {
        out.CopyElements(m_inner_side);
        out.m_point_cnt = 0;
        if (out.m_cnt > 0 && (out.m_elements[0].a != 0.0 || out.m_elements[0].r == 0.0))
            out.RemoveFirstElements(1);
        if (out.m_cnt > 0 && out.m_elements[out.m_cnt - 1].r == 0.0)
            out.RemoveLastElements(1);
        const BCArcLine side(out);
        if (out.Offset(direction * distance) != 0)
            return Fail(u"GetOffsetWLine", 1012, out.m_cnt, distance);
        // Inside a turn the mitred line shortens the straights next to it; a straight that
        // would vanish (or turn round) leaves no line at that distance.
        for (int k = 0; k < side.m_cnt && k < out.m_cnt; ++k)
            if (side.m_elements[k].a == 0.0 && side.m_elements[k].r > 0.0 && out.m_elements[k].r <= 0.0)
                return Fail(u"GetOffsetWLine", 1012, k, distance);
    } else {
        if (!m_inner_side.CalcParallel(-direction * distance, out))
            return Fail(u"GetOffsetWLine", 1016, m_inner_side.m_cnt, distance);
    }
    if (!with_points)
        return 0;
    if (out.m_point_cap < kBasePathPoints)
        out.AllocPoints(kBasePathPoints);
    out.m_point_cnt = 0;
    // Step crossings come from rays cast from each outer step point along its edge angle.
    for (int i = 0; i < m_outer_side.m_point_cnt; ++i) {
        const BCArcLinePoint& p = m_outer_side.m_points[i];
        if (!out.AddRayIntersectionPoint(p.x, p.y, p.z, p.value))
            return Fail(u"GetOffsetWLine", 1026, i, p.value);
    }
    return 0;
}

int ACStairShapes::GetOffsetWLineSimple(double distance, int direction, BCArcLine& out) const
{
    out.Clear();
    out.m_point_cnt = 0;
    // Offsets the outer side rather than the inner one, with the sign of the distance reversed,
    // and adds no points.
    out.CopyElements(m_outer_side);
    out.m_point_cnt = 0;
    out.Offset(-direction * distance);
    return 0;
}

int ACStairShapes::GetStepStripOutline(int i, BCLine (&lines)[4], const ACStairInfo& info, double b, double c) const
{
    KCPointAL tmp;
    // The strip of step i lies between the inner side and the line c - b from it; 0 means no
    // strip, otherwise the number of lines: inner, offset line, and one or two outer lines.
    if (GetOffsetWLine(m_direction, 1, c - b, tmp) != 0)
        return 0;
    const int n = m_outer_side.m_point_cnt - 1;
    if (n < 0 || m_inner_side.m_point_cnt != n + 1 || tmp.m_point_cnt != n + 1)
        return 0;
    // The step index is clamped, and the last step's lines run to the sides' ends.
    i = std::clamp(i, 0, n);
    const int nfl = info.m_nflights;
    const BCArcLinePoint& po = m_outer_side.m_points[i];
    double nx, ny;
    int corner = -1;
    if (i < n) {
        lines[0].SetFromPoints(m_inner_side.m_points[i].x, m_inner_side.m_points[i].y, m_inner_side.m_points[i + 1].x,
                               m_inner_side.m_points[i + 1].y);
        lines[1].SetFromPoints(tmp.m_points[i].x, tmp.m_points[i].y, tmp.m_points[i + 1].x, tmp.m_points[i + 1].y);
        nx = m_outer_side.m_points[i + 1].x;
        ny = m_outer_side.m_points[i + 1].y;
        const int e0 = po.elem, e1 = m_outer_side.m_points[i + 1].elem;
        // A corner element strictly between the elements of this step and the next splits the
        // outer edge at the corner's start. Example: two flights, corner 3, steps on elements 2
        // and 4 give four lines.
        if (nfl > 1 && m_outer_corner1 > e0 && m_outer_corner1 < e1)
            corner = m_outer_corner1;
        else if (nfl == 3 && m_outer_corner2 > e0 && m_outer_corner2 < e1)
            corner = m_outer_corner2;
    } else {
        lines[0].SetFromPoints(m_inner_side.m_points[n].x, m_inner_side.m_points[n].y, m_inner_side.m_end_x,
                               m_inner_side.m_end_y);
        lines[1].SetFromPoints(tmp.m_points[n].x, tmp.m_points[n].y, tmp.m_end_x, tmp.m_end_y);
        nx = m_outer_side.m_end_x;
        ny = m_outer_side.m_end_y;
        if (nfl == 2 && po.elem < m_outer_corner1)
            corner = m_outer_corner1;
        else if (nfl == 3 && po.elem < m_outer_corner2)
            corner = po.elem < m_outer_corner1 ? m_outer_corner1 : m_outer_corner2;
    }
    if (corner >= 0 && corner < m_outer_side.m_cnt) {
        const BCArcLineElement& el = m_outer_side.m_elements[corner];
        lines[2].SetFromPoints(po.x, po.y, el.sx, el.sy);
        lines[3].SetFromPoints(el.sx, el.sy, nx, ny);
        return 4;
    }
    lines[2].SetFromPoints(po.x, po.y, nx, ny);
    return 3;
}

void ACStairShapes::GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    // Covers both sides; GetCenter takes the middle of this box.
    GetPathsBoundingBox(m_outer_side, m_inner_side, xmin, ymin, xmax, ymax);
}

void ACStairShapes::GetCenter(double& x, double& y) const
{
    double xmin, ymin, xmax, ymax;
    GetBoundingBox(xmin, ymin, xmax, ymax);
    x = (xmin + xmax) / 2.0;
    y = (ymin + ymax) / 2.0;
}
