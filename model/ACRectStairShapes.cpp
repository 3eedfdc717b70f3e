/*
 * Builds the plan outlines of a stair with rectangular steps from its dimensions and layout,
 * keeping them in the ACShapes paths. InitShapes lays the inner and outer step paths and flight
 * lines and stores the overlaps. It then walks a KCRoute along the flights to take the turn and
 * landing points and the cross line. Step front edges are then added pairwise with AddStepPoints,
 * which keeps both step paths at the same point count. SetRectStepsFromWLinePoints then sets
 * landing heights and hand-over counts and ends in SetOverlaps, which derives the rear edges and
 * the closing records.
 */
#include "model/ACRectStairShapes.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/KCRoute.h"
#include "model/ACRectStairDim.h"
#include "model/ACRectStairInfo.h"

namespace {

constexpr double kTol = 1e-6;
// Five elements fit three flights and the two turns between them.
constexpr int kPathElements = 5;
constexpr int kPathPoints = 128;

}  // namespace

ACRectStairShapes::ACRectStairShapes()
{
    for (BCArcLine* p : {&m_outer_steps, &m_inner_steps, &m_outer_overlaps, &m_inner_overlaps}) {
        p->AllocElements(kPathElements);
        p->AllocPoints(kPathPoints);
    }
}

// Every error return of the class goes through here, with -1 handed to KCErrReturnI as the value
// to return.
int ACRectStairShapes::Fail(const char16_t* func, int line, int ival, double dval) const
{
    return KCErrReturnI(u"ACRectStairShapes", func, line, ival, dval, -1);
}

// Flight f sits at element 2f and the turn before it at 2f-1, as a turn on the spot. The inner
// path starts one first-flight width to the side: a0 0, dir 1 and width 1000 give (x0 + 1000, y0).
int ACRectStairShapes::BuildSidePaths(const double (&placement)[4], const ACRectStairInfo& info,
                                      const ACRectStairDim& dims)
{
    const int nf = std::clamp(info.m_nflights, 1, 3);
    const int dir = info.m_direction < 0 ? -1 : 1;
    const double x0 = placement[0], y0 = placement[1], z0 = placement[2], a0 = placement[3];
    for (BCArcLine* p : {&m_outer_steps, &m_inner_steps, &m_outer_overlaps, &m_inner_overlaps}) {
        p->Clear();
        p->m_point_cnt = 0;
    }
    m_outer_steps.SetStart(x0, y0, a0);
    m_inner_steps.SetStart(x0 + dir * dims.m_w[0] * std::cos(a0), y0 - dir * dims.m_w[0] * std::sin(a0), a0);
    for (int f = 0; f < nf; ++f) {
        if (f > 0) {
            m_outer_steps.AppendElement(0.0, dir * dims.m_a_rad[f - 1]);
            m_inner_steps.AppendElement(0.0, dir * dims.m_a_rad[f - 1]);
        }
        m_outer_steps.AppendElement(dims.m_l[f], 0.0);
        m_inner_steps.AppendElement(dims.m_il[f], 0.0);
    }
    for (int f = 0; f < 3; ++f) {
        m_outer_fl[f].m_user_d1 = m_outer_fl[f].m_user_d2 = -1.0;
        m_inner_fl[f].m_user_d1 = m_inner_fl[f].m_user_d2 = -1.0;
        // -1 leaves a flight-line height open. Each existing flight line ends at the storey top,
        // and only the first one starts at the floor.
        if (f < nf && 2 * f < m_outer_steps.m_cnt && 2 * f < m_inner_steps.m_cnt) {
            m_outer_fl[f].SetFromArcLineElement(m_outer_steps.m_elements[2 * f]);
            m_inner_fl[f].SetFromArcLineElement(m_inner_steps.m_elements[2 * f]);
            m_outer_fl[f].m_user_d2 = m_inner_fl[f].m_user_d2 = z0 + dims.m_storey_h;
        }
    }
    m_outer_fl[0].m_user_d1 = m_inner_fl[0].m_user_d1 = z0;
    m_inner_overlaps.CopyElements(m_inner_steps);
    m_outer_overlaps.CopyElements(m_outer_steps);
    m_end_edge.SetFromPoints(m_outer_steps.m_end_x, m_outer_steps.m_end_y, m_inner_steps.m_end_x, m_inner_steps.m_end_y);
    return nf;
}

// The end overlap counts only while the top goes to the floor and no last going is set. DimCheck
// runs after the paths are built, so they stay built even when it fails.
int ACRectStairShapes::InitShapes(const double (&placement)[4], const ACRectStairInfo& info,
                                  const ACRectStairDim& dims)
{
    if (info.m_nflights < 1 || info.m_nflights > 3)
        return Fail(u"InitShapes", 61, info.m_nflights, 0.0);
    m_nflights = BuildSidePaths(placement, info, dims);
    m_direction = info.m_direction < 0 ? -1 : 1;
    for (int i = 0; i < 3; ++i)
        m_overlaps[i] = dims.m_overlap[i];
    const int nw = std::clamp(info.m_nwlines, 1, 3);
    m_end_overlap = dims.m_top_to_floor == 0 && dims.m_glast == -1.0 ? dims.m_overlap[nw - 1] : 0.0;
    if (dims.DimCheck() != 0)
        return Fail(u"InitShapes", 72, 0, 0.0);

    // The plan points, taken on the outer side as the flight route lays it.
    BCArcLine guide, offset;
    guide.AllocElements(16);
    offset.AllocElements(16);
    KCRoute route;
    route.m_guide_path = &guide;
    route.m_offset_path = &offset;
    route.m_side = m_direction;
    route.m_state = 0;
    const int nf = m_nflights;
    if (!route.StartWithStdBehaviour(dims.m_w[0], placement[0], placement[1], placement[3]))
        return Fail(u"InitShapes", 85, 0, dims.m_w[0]);
    bool ok = true;
    // After the first failed append nothing more is appended, and the failure is reported once
    // after the layout.
    auto straight = [&](double len, int type) {
        ok = ok && route.AppendStraightElement(len, type) != 0;
    };
    auto straight_if = [&](double len, int type) {
        if (len > 0.0)
            straight(len, type);
    };
    auto corner = [&](int turn, double width, int type) {
        ok = ok && route.AppendCornerElement(dims.m_a_rad[turn], width, type) != 0;
    };
    auto plan_point = [&](int k) {
        m_plan_x[k] = guide.m_end_x;
        m_plan_y[k] = guide.m_end_y;
        m_plan_dir[k] = guide.m_end_angle;
    };
    // An unset extension (-1) counts as 0.
    auto ext = [&](int i) { return std::max(dims.m_dlnd[i], 0.0); };
    if (nf == 1) {
        if (info.m_nlandings != 0) {
            // Landing start, landing width, then the rest: a length of 5000 with 500 and 500 gives
            // 500, 500 and 4000, with plan points at both ends of the landing.
            straight(dims.m_ld, 0);
            plan_point(0);
            straight(dims.m_lw, 0);
            plan_point(1);
            straight(dims.m_l[0] - dims.m_ld - dims.m_lw, 1);
        } else {
            straight(dims.m_l[0], 0);
        }
    } else {
        // Each inner length is cut by its extensions, which are appended as their own pieces. The
        // plan points lie right before and after each corner.
        straight(dims.m_il[0] - ext(0), 0);
        straight_if(ext(0), 0);
        plan_point(0);
        corner(0, dims.m_w[1], 0);
        plan_point(1);
        if (nf == 2) {
            straight_if(ext(1), 1);
            straight(dims.m_il[1] - ext(1), 1);
        } else {
            // With one landing through the middle flight that flight holds no extensions and
            // the extension after the landing is the second one.
            const bool two = nw == 2;
            const double e1 = two ? 0.0 : ext(1), e2 = two ? 0.0 : ext(2), e3 = two ? ext(1) : ext(3);
            m_cross_line.SetFromPoints(offset.m_end_x, offset.m_end_y, guide.m_end_x, guide.m_end_y);
            // t is the piece type given to the route: 0 on the middle flight with two walking
            // lines, 1 with three, and one more after the second corner.
            const int t = two ? 0 : 1;
            straight_if(e1, t);
            straight(dims.m_il[1] - e1 - e2, t);
            straight_if(e2, t);
            plan_point(2);
            corner(1, dims.m_w[2], t);
            plan_point(3);
            if (two) {
                // With two lines, the second plan point is the one after the second corner.
                m_plan_x[1] = m_plan_x[3];
                m_plan_y[1] = m_plan_y[3];
                m_plan_dir[1] = m_plan_dir[3];
            }
            if (e3 != 0.0)
                straight(e3, t + 1);
            straight(dims.m_il[2] - e3, t + 1);
        }
    }
    if (!ok)
        return Fail(u"InitShapes", 139, nf, 0.0);
    if (!route.EndWithStdBehaviour())
        return Fail(u"InitShapes", 141, nf, 0.0);
    return 0;
}

// A point lies on the element's start plus d along its start direction (sin, cos): d 300 from (0,
// 0) at angle 0 gives (0, 300). The room test keeps one slot after the last point free for the
// closing record SetEndRecords writes there.
int ACRectStairShapes::AddStepPoints(int elem, double inner_dist, double outer_dist, double z, double edge, int type)
{
    auto add = [&](BCArcLine& path, double d) {
        if (elem < 0 || elem >= path.m_cnt || path.m_point_cnt + 1 >= path.m_point_cap)
            return false;
        const BCArcLineElement& el = path.m_elements[elem];
        BCArcLinePoint* p = path.AddPoint(el.sx + d * el.sin_sa, el.sy + d * el.cos_sa, z, elem);
        if (!p)
            return false;
        p->value = edge;
        p->data = type;
        p->flag = 0;
        return true;
    };
    if (m_inner_steps.m_point_cnt != m_outer_steps.m_point_cnt)
        return Fail(u"AddStepPoints", 161, m_inner_steps.m_point_cnt, 0.0);
    if (!add(m_inner_steps, inner_dist))
        return Fail(u"AddStepPoints", 163, elem, inner_dist);
    if (!add(m_outer_steps, outer_dist)) {
        --m_inner_steps.m_point_cnt;  // both paths keep a point for every step
        return Fail(u"AddStepPoints", 166, elem, outer_dist);
    }
    return 0;
}

int ACRectStairShapes::SetRectStepsFromWLinePoints(const ACRectStairInfo& info, const KCPointAL (&wlines)[3],
                                                   const int (&counts)[3])
{
    m_handover[0] = m_handover[1] = -1;
    m_lnd_height[0] = m_lnd_height[1] = 0.0;
    const int nw = info.m_nwlines;
    const int nf = std::clamp(info.m_nflights, 1, 3);
    if (nw < 1 || nw > 3)
        return Fail(u"SetRectStepsFromWLinePoints", 178, nw, 0.0);
    // Height of the last step point of a walking line, reading no more points than it has; 0 when
    // it has none.
    auto last_z = [&](int w) {
        const int n = std::min(counts[w], wlines[w].m_point_cnt);
        return n > 0 ? wlines[w].m_points[n - 1].z : 0.0;
    };
    const double h0 = last_z(0);
    if (nf > 1) {
        if (info.m_nlandings > 0) {
            m_outer_fl[0].m_user_d2 = m_inner_fl[0].m_user_d2 = h0;
            m_outer_fl[1].m_user_d1 = m_inner_fl[1].m_user_d1 = h0;
            if (nf == 3 && info.m_nlandings == 1) {
                m_outer_fl[1].m_user_d2 = m_inner_fl[1].m_user_d2 = h0;
                m_outer_fl[2].m_user_d1 = m_inner_fl[2].m_user_d1 = h0;
            }
        } else if (nf == 3) {
            m_outer_fl[1].m_user_d2 = m_inner_fl[1].m_user_d2 = -1.0;
            m_outer_fl[2].m_user_d1 = m_inner_fl[2].m_user_d1 = -1.0;
        }
    }
    if (nw == 1)
        return SetOverlaps() != 0 ? Fail(u"SetRectStepsFromWLinePoints", 196, 1, 0.0) : 0;
    // The hand-over counts name the last step point before each landing (its front edge), so
    // that the consumers can tell the runs apart.
    m_lnd_height[0] = h0;
    // Counts 8, 6 and 5 give hand-overs 7 and 13.
    m_handover[0] = counts[0] - 1;
    const double h1 = last_z(1);
    if (nw == 3) {
        m_outer_fl[1].m_user_d2 = m_inner_fl[1].m_user_d2 = h1;
        m_outer_fl[2].m_user_d1 = m_inner_fl[2].m_user_d1 = h1;
        m_lnd_height[1] = h1;
        m_handover[1] = counts[0] + counts[1] - 1;
    }
    return SetOverlaps() != 0 ? Fail(u"SetRectStepsFromWLinePoints", 208, nw, 0.0) : 0;
}

int ACRectStairShapes::SetOverlaps()
{
    // n + 1 slots are needed, since the closing record follows the last step point.
    const int n = m_outer_steps.m_point_cnt;
    if (n != m_inner_steps.m_point_cnt)
        return Fail(u"SetOverlaps", 214, n, m_inner_steps.m_point_cnt);
    if (n + 1 > m_inner_overlaps.m_point_cap || n + 1 > m_outer_overlaps.m_point_cap || n + 1 > m_outer_steps.m_point_cap ||
        n + 1 > m_inner_steps.m_point_cap)
        return Fail(u"SetOverlaps", 217, n, 0.0);
    // Built on copies: a failure leaves the overlap paths as they were.
    BCArcLine inner(m_inner_overlaps), outer(m_outer_overlaps);
    inner.m_point_cnt = outer.m_point_cnt = n;
    const double z_start = FlightLineStartZ(m_outer_fl[0]);
    for (int i = 0; i < n; ++i) {
        // The rear edge of a step lies at the height of the step below; the first one lies at the
        // start height of the first flight line.
        const double z = i > 0 ? m_inner_steps.m_points[i - 1].z : z_start;
        for (int side = 0; side < 2; ++side) {
            BCArcLine& ovl = side == 0 ? inner : outer;
            ovl.m_points[i] = (side == 0 ? m_inner_steps : m_outer_steps).m_points[i];
            // Each point moves by the overlap of its element's flight: elements 0 and 1 read
            // flight 1, 2 and 3 flight 2, and 4 flight 3.
            const int r = ovl.MovePointAlong(m_overlaps[std::clamp(ovl.m_points[i].elem / 2, 0, 2)], i);
            if (r < 0)
                return Fail(u"SetOverlaps", 230, i, 0.0);
            ovl.m_points[i].flag = r;
            ovl.m_points[i].z = z;
        }
    }
    // Closing records: the ends of the step paths at the height of the last step of that side.
    for (int side = 0; side < 2; ++side) {
        const BCArcLine& steps = side == 0 ? m_inner_steps : m_outer_steps;
        BCArcLine& ovl = side == 0 ? inner : outer;
        BCArcLinePoint& c = ovl.m_points[n];
        c = BCArcLinePoint{};
        c.x = steps.m_end_x;
        c.y = steps.m_end_y;
        c.z = n > 0 ? steps.m_points[n - 1].z : z_start;
        c.elem = std::max(0, steps.m_cnt - 1);
    }
    m_inner_overlaps = inner;
    m_outer_overlaps = outer;
    SetEndRecords(m_end_overlap);
    return 0;
}

// top is the end height of the last flight line. When the last step point stands there within
// kTol, the records sit at the path ends with flag 0. Otherwise they stand back by e against the
// end direction with flag 1, and a negative e counts as 0. They are written after the last point
// without raising the count, and skipped without room.
void ACRectStairShapes::SetEndRecords(double e)
{
    const int nf = std::clamp(m_nflights, 1, 3);
    const double top = FlightLineEndZ(m_outer_fl[nf - 1]);
    const int n = m_outer_steps.m_point_cnt;
    const bool at_top = n > 0 && std::fabs(top - m_outer_steps.m_points[n - 1].z) <= kTol;
    const double ea = m_outer_steps.m_end_angle;
    const double back = !at_top && e >= 0.0 ? e : 0.0;
    for (BCArcLine* p : {&m_outer_steps, &m_inner_steps}) {
        const int k = p->m_point_cnt;
        if (k < 0 || k >= p->m_point_cap)
            continue;
        BCArcLinePoint& c = p->m_points[k];
        c = BCArcLinePoint{};
        c.x = p->m_end_x - back * std::sin(ea);
        c.y = p->m_end_y - back * std::cos(ea);
        c.z = top;
        c.elem = std::max(0, p->m_cnt - 1);
        c.flag = at_top ? 0 : 1;
    }
}

int ACRectStairShapes::GetSidePathWithStepPoints(int side, int direction, double distance, BCArcLine& out) const
{
    return ACShapes::GetSidePathWithStepPoints(u"ACRectStairShapes", side, direction, distance, out);
}

int ACRectStairShapes::GetStepLines(const BCArcLine& first, const BCArcLine& second, int on_first, int direction,
                                    KCPointLine& line1, KCPointLine& line2, KCPointLine& line3, double offset1,
                                    double offset2, double offset3)
{
    const int r = ACShapes::GetStepLines(u"ACRectStairShapes", first, second, on_first, direction, line1, line2, line3,
                                         offset1, offset2, offset3);
    // Where a flight ends with a riser in the inner corner of a turn other than square, the
    // front edge of its top step runs through the corner and crosses the next flight's line at
    // its start as well. That is the nosing of the flight before (its line ends on it), and
    // the next flight starts on its tread: the point is the corner of the next line, as in a
    // square turn, where the edge runs along the next line and never crosses it.
    KCPointLine* lines[3] = {&line1, &line2, &line3};
    for (int i = 1; i < 3; ++i) {
        const KCPointLine& before = *lines[i - 1];
        KCPointLine& l = *lines[i];
        if (l.m_npoints < 1 || before.m_npoints < 1 || !(l.m_points[0].type & ACSTEP_FRONT))
            continue;
        BCLinePoint& p = l.m_points[0];
        // Only the last front-edge point of the line before is compared. Within 1e-3 in plan and
        // 1e-6 in height, the start point becomes a close point.
        for (int j = before.m_npoints - 1; j >= 0; --j) {
            const BCLinePoint& q = before.m_points[j];
            if (!(q.type & ACSTEP_FRONT))
                continue;
            if (std::hypot(q.x - p.x, q.y - p.y) < 1e-3 && std::fabs(q.z - p.z) < 1e-6)
                p.type = ACSTEP_CLOSE;
            break;
        }
    }
    return r;
}

// The result never holds points. From distance 0 on, the inner elements are copied and offset by
// direction * distance. Below 0, CalcParallel builds the path at direction times the distance's
// absolute value.
int ACRectStairShapes::GetOffsetWLine(int direction, double distance, BCArcLine& out) const
{
    out.Clear();
    out.m_point_cnt = 0;
    const double s = direction * distance;
    if (distance >= 0.0) {
        out.CopyElements(m_inner_steps);
        out.m_point_cnt = 0;
        out.Offset(s);
    } else {
        m_inner_steps.CalcParallel(-s, out);
    }
    return 0;
}

void ACRectStairShapes::GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    GetPathsBoundingBox(m_outer_steps, m_inner_steps, xmin, ymin, xmax, ymax);
}

void ACRectStairShapes::GetCenter(double& x, double& y) const
{
    // The centre is the middle of the box around both step paths.
    double xmin, ymin, xmax, ymax;
    GetBoundingBox(xmin, ymin, xmax, ymax);
    x = (xmin + xmax) / 2.0;
    y = (ymin + ymax) / 2.0;
}
