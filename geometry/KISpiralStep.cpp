/*
 * Builds the plan outlines of one spiral-stair step from the values the stair's step calculation
 * returns. Every request first goes through Prepare, which copies step i's corners P0..P3, radii,
 * edge modes and angles into the members and finds where the rear edge meets the walking line. The
 * path builders then read only those members, chaining straight edges between corners with arcs
 * about the step centre laid by ArcAround. OuterEdge swaps the outer arc for a straight exit
 * extension on the last step.
 */
#include "geometry/KISpiralStep.h"

#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACSpiralStair.h"
#include "model/SpiralStepLines.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-6;
constexpr int kPathRoom = 16;

// Bearing from the +y axis towards +x, so a point at radius r and bearing a is (cx + r sin a, cy +
// r cos a), as OuterEdge builds them; growing bearings turn clockwise.
double Polar(double cx, double cy, double x, double y) { return std::atan2(x - cx, y - cy); }

// An arc about (cx, cy) from the path's end to the point on the same circle, turning clockwise
// for turn +1 and anticlockwise for -1; an arc of half a turn or more is laid as two halves (a
// path element turns less than half a turn either way).
bool ArcAround(BCArcLine& p, double cx, double cy, double x, double y, int turn)
{
    const double r = std::hypot(p.m_end_x - cx, p.m_end_y - cy);
    if (r < kTol)
        return false;
    const double from = Polar(cx, cy, p.m_end_x, p.m_end_y);
    // fmod keeps the difference's sign, giving (-2pi, 2pi), and the two corrections force the
    // asked turn: from 3.0 to -3.0 gives -6.0, which turn +1 makes about 0.283, the short
    // clockwise way across the seam at pi.
    double sweep = std::fmod(Polar(cx, cy, x, y) - from, 2.0 * kPi);
    if (turn > 0 && sweep <= 0.0)
        sweep += 2.0 * kPi;
    if (turn < 0 && sweep >= 0.0)
        sweep -= 2.0 * kPi;
    if (std::fabs(sweep) < kTol || 2.0 * kPi - std::fabs(sweep) < kTol)
        return false;
    // The start tangent is the radial bearing plus a quarter turn in the sweep's sense, so the arc
    // leaves the path end along the circle.
    if (!p.TurnTo(BCArcLine::NormAngle(from + turn * kPi / 2.0)))
        return false;
    // For example a sweep of 1.5 pi becomes two elements of 0.75 pi.
    if (std::fabs(sweep) >= kPi - kTol)
        return p.AppendElement(r, sweep / 2.0) && p.AppendElement(r, sweep / 2.0);
    return p.AppendElement(r, sweep) != nullptr;
}

void Start(BCArcLine& p, double x, double y, double angle)
{
    if (p.m_element_cap < kPathRoom)
        p.AllocElements(kPathRoom);
    p.SetStart(x, y, angle);
    p.Clear();
}

}  // namespace

int KISpiralStep::Init(const ACSpiralStair* stair)
{
    m_valid = 0;
    if (!stair)
        return 0;
    m_stair = stair;
    m_valid = 1;
    return 1;
}

bool KISpiralStep::IsExitStep(int i) const
{
    // Only the last step with a top exit mode above 1 gets the extension; lower modes keep the
    // plain outer arc.
    return i == m_stair->m_steps.m_nsteps - 1 && m_stair->m_dim.m_lndtop > 1;
}

int KISpiralStep::Prepare(int i, const char16_t* func, int range_line, int cross_line, double* height)
{
    if (!m_valid || !m_stair)
        return 0;
    const ACSpiralStair& st = *m_stair;
    const int n = st.m_steps.m_nsteps;
    if (i < 0 || i > n - 1 || i >= ACSPIRAL_MAX_STEPS)
        return KCErrReturnI(u"KISpiralStep", func, range_line, i, 0.0, 0);
    m_dir = st.m_info.m_direction >= 1 ? 1 : -1;
    SpiralStepLines sl;
    if (!st.SpiralCalcStep(sl, i))
        return 0;
    const ACSpiralStairSteps& steps = st.m_steps;
    m_front_mode = steps.FrontMode();
    m_front_outer = m_front_inner = steps.FrontOuter();
    if (m_front_mode == 2)
        m_front_inner = steps.FrontInner();
    m_rear_mode = steps.RearMode();
    m_rear_outer = m_rear_inner = steps.RearOuter();
    if (m_rear_mode == 2)
        m_rear_inner = steps.RearInner();
    m_common_angle = steps.CommonAngle();
    // Degrees to radians; the final array slot has no following entry, so 0 is stored.
    m_next_angle = i + 1 < ACSPIRAL_MAX_STEPS ? steps.m_step_alpha[i + 1] * kPi / 180.0 : 0.0;
    m_inner_r = st.m_dim.m_inner_r;
    m_outer_r = st.m_dim.m_outer_r;
    m_cx = sl.m_cx;
    m_cy = sl.m_cy;
    m_z = m_z2 = sl.m_z;
    if (height)
        *height = sl.m_z;
    m_step_d = sl.m_step_d;
    m_quarter = m_dir < 1 ? kPi / 2.0 : -kPi / 2.0;
    m_angle0 = sl.m_angle0;
    m_angle1 = sl.m_angle1;
    m_front = sl.m_front;
    m_rear = sl.m_rear;
    m_middle = sl.m_middle;
    m_x[0] = sl.m_x0, m_y[0] = sl.m_y0;
    m_x[1] = sl.m_x1, m_y[1] = sl.m_y1;
    m_x[2] = sl.m_x2, m_y[2] = sl.m_y2;
    m_x[3] = sl.m_x3, m_y[3] = sl.m_y3;
    m_inner_span = sl.m_inner_span;
    m_outer_span = sl.m_outer_span;
    m_outer_front_da = sl.m_outer_front_da;
    m_outer_rear_da = sl.m_outer_rear_da;
    m_inner_front_da = sl.m_inner_front_da;
    m_inner_rear_da = sl.m_inner_rear_da;

    // Where the rear edge crosses the walking line.
    const double r = st.m_steps.m_dwline[1];
    // The line through P3 and P2, cut with the circle at the middle walking-line distance.
    BCLine rear;
    rear.SetFromPoints(m_x[3], m_y[3], m_x[2], m_y[2]);
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    const int c = rear.IntersectCircleBoth(m_cx, m_cy, r, x1, y1, x2, y2);
    // Any result other than 1 is traced with it folded into the value: step 4 with a result of 2
    // reports 204.
    if (c != 1)
        return KCErrReturnI(u"KISpiralStep", func, cross_line, i + 100 * c, r, 0);
    m_wl_x = x1;
    m_wl_y = y1;
    m_wl_dir = Polar(m_cx, m_cy, x1, y1);
    return 1;
}

bool KISpiralStep::OuterEdge(BCArcLine& p, int i) const
{
    const int d = m_dir;
    if (!IsExitStep(i))
        return ArcAround(p, m_cx, m_cy, m_x[2], m_y[2], d);
    const double e = std::fabs(m_stair->m_dim.m_dlndtop);
    if (m_stair->m_dim.m_lndtop == 2) {
        // A square extension outwards from the outer front corner, as long as the step.
        const double b = std::atan2(m_x[2] - m_x[0], m_y[2] - m_y[0]);
        const double u = b - d * kPi / 2.0;
        const double len = std::hypot(m_x[2] - m_x[0], m_y[2] - m_y[0]);
        const double qx = m_x[0] + e * std::sin(u), qy = m_y[0] + e * std::cos(u);
        return p.LineTo(qx, qy) && p.LineTo(qx + len * std::sin(b), qy + len * std::cos(b)) &&
               p.LineTo(m_x[2], m_y[2]);
    }
    // The rear edge carried on by the extension, met by a line from the outer front corner
    // parallel to it.
    const double b = std::atan2(m_x[2] - m_x[3], m_y[2] - m_y[3]);
    // R lies e along the rear direction from P3; lines a (from P0 along that direction) and c
    // (from R square to it), both 10000 long, meet at the extension's corner, and without a
    // meeting point the path turns back through P0.
    const double rx = m_x[3] + e * std::sin(b), ry = m_y[3] + e * std::cos(b);
    BCLine a, c;
    a.SetFromPointAngleLength(m_x[0], m_y[0], b, 10000.0);
    a.AllocPoints();
    c.SetFromPointAngleLength(rx, ry, BCArcLine::NormAngle(b + d * kPi / 2.0), 10000.0);
    double x = m_x[0], y = m_y[0];
    if (const BCLinePoint* q = a.AddIntersectionPoint(c, 0.0)) {
        x = q->x;
        y = q->y;
    }
    return p.LineTo(x, y) && p.LineTo(rx, ry);
}

int KISpiralStep::CalcSpiralStep(int i, BCArcLine* path, double* height, int* rear_edge)
{
    if (!Prepare(i, u"CalcSpiralStep", 58, 169, height))
        return 0;
    // A null path asks for the step values and walking-line point alone.
    if (!path)
        return 1;
    BCArcLine& p = *path;
    const int d = m_dir;
    // The outline runs P1 to P0 along the front, the outer edge to P2 or the extension, straight
    // to P3, then the inner arc back to P1 turning -d, against the outer edge.
    Start(p, m_x[1], m_y[1], 0.0);
    if (!p.SetLine(m_x[1], m_y[1], m_x[0], m_y[0]))
        return 0;
    const bool ok = OuterEdge(p, i);
    if (!ok || !p.LineTo(m_x[3], m_y[3]))
        return 0;
    if (rear_edge)
        *rear_edge = p.m_cnt - 1;  // the straight that ends at the inner rear corner
    return ArcAround(p, m_cx, m_cy, m_x[1], m_y[1], -d) ? 1 : 0;
}

int KISpiralStep::CalcInnerOuterSpiralStep(int i, BCArcLine* inner, BCArcLine* outer, double* height)
{
    if (!Prepare(i, u"CalcInnerOuterSpiralStep", 194, 306, height))
        return 0;
    if (outer) {
        Start(*outer, m_x[0], m_y[0], kPi / 2.0);
        const bool ok = OuterEdge(*outer, i);
        if (!ok)
            return 0;
    }
    if (inner) {
        BCArcLine& p = *inner;
        Start(p, m_x[1], m_y[1], 0.0);
        // P1 to P3 in the run's sense, matching the outer edge from P0 to P2.
        if (!ArcAround(p, m_cx, m_cy, m_x[3], m_y[3], m_dir))
            return 0;
    }
    return 1;
}
