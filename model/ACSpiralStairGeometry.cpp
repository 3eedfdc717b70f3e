// The geometry of the spiral stair's steps: the outline of one step between the inner and the
// outer circle, the step shapes for the railing, the arcs of step edges at a distance, the
// headroom and the edge factors of the stringer faces.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACLengthTolerance.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"

namespace {

// Computes the plan outline of each spiral step from the centre, the inner and outer radii, the
// run direction and the step angles, and builds from those outlines the inner and outer point arcs
// that the railing uses. CalcStep is the core, called once per step by BuildStepShapes to put the
// corners on the arcs, by SpiralCheckHeadroom to find where step edges cross a circle, and by
// EdgeFactor for the first step's corner angle. GetStepArc derives arcs at a distance from shapes
// that BuildStepShapes has filled. Angles follow one convention throughout: x grows with the sine
// and y with the cosine, so angle 0 points along +y and π/2 along +x.
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct Pt {
    double x, y;
};

Pt Along(double cx, double cy, double r, double a) { return {cx + r * std::sin(a), cy + r * std::cos(a)}; }

Pt Move(Pt p, double d, double a) { return {p.x + d * std::sin(a), p.y + d * std::cos(a)}; }

double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Angle at the centre of a chord c on a circle of radius r.
double ChordAngle(double c, double r)
{
    // A zero, negative or NaN radius gives 0; the clamp turns a chord longer than the diameter
    // into π instead of NaN. Example: c = r gives 2·asin(0.5) = π/3.
    if (!(r > 1e-9))
        return 0.0;
    return 2.0 * std::asin(std::clamp(c / (2.0 * r), -1.0, 1.0));
}

void SetRadial(BCLine& line, double cx, double cy, double a, double r0, double r1)
{
    const Pt p = Along(cx, cy, r0, a), q = Along(cx, cy, r1, a);
    line.SetFromPoints(p.x, p.y, q.x, q.y);
}

// The corner on the inner circle for an edge from the outer corner `outer` towards the point
// `through`: the nearest crossing of that line with the circle, or the tangent point from
// `outer` turned by `turn` (the sense of the tangent) when it is asked for or there is none.
Pt InnerCorner(Pt outer, Pt through, double cx, double cy, double ri, bool tangent, double turn)
{
    if (!tangent && Dist(outer, through) > 1e-9) {
        BCLine l;
        l.SetFromPoints(outer.x, outer.y, through.x, through.y);
        l.SetLength(100000.0);
        double x = 0.0, y = 0.0;
        if (l.IntersectCircle(cx, cy, ri, x, y))
            return {x, y};
    }
    // Tangent fallback: phi = acos(ri / d) is the angle at the centre between the corner and the
    // point a tangent from it touches; ri = 300, d = 600 gives 60°. A corner at the centre or
    // inside the circle gives phi = 0.
    const double d = std::hypot(outer.x - cx, outer.y - cy);
    const double phi = d > 1e-9 ? std::fabs(std::acos(std::clamp(ri / d, -1.0, 1.0))) : 0.0;
    const double a = std::atan2(outer.x - cx, outer.y - cy);
    return Along(cx, cy, ri, a + turn * phi);
}

}  // namespace

double ACSpiralStair::StepAngle(const ACSpiralStairSteps& steps, int i) const
{
    return (i >= 0 && i < ACSPIRAL_MAX_STEPS) ? steps.m_step_alpha[i] : 0.0;
}

int ACSpiralStair::SpiralCalcStep(SpiralStepLines& out, int i) const { return CalcStep(m_steps, out, i); }

// Returns 1, or 0 when i is out of range or an offset edge cannot reach the outer circle outside
// the inner one.
int ACSpiralStair::CalcStep(const ACSpiralStairSteps& steps, SpiralStepLines& out, int i) const
{
    if (i < 0 || i >= ACSPIRAL_MAX_STEPS)
        return KCErrReturnI(u"ACSpiralStair", u"SpiralCalcStep", __LINE__, i, 0.0, 0);
    const double d = m_info.m_direction >= 1 ? 1.0 : -1.0;
    const double cx = m_x0, cy = m_y0;
    const double ro = m_dim.m_outer_r, ri = m_dim.m_inner_r;
    // The start angle is the sum of all earlier step angles turned from -π/2 (the -x side) for
    // direction 1, or back from π/2 otherwise. Example: direction 1, earlier steps 30° and 30°,
    // this one 25°: s = -π/2 + 60°, e = s + 25°.
    double sum = 0.0;
    for (int k = 0; k < i; ++k)
        sum += StepAngle(steps, k);
    const double a = StepAngle(steps, i);
    const double s = d < 1.0 ? kPi / 2.0 - sum * kDeg : -kPi / 2.0 + sum * kDeg;
    const double e = s + d * a * kDeg;

    out.m_cx = cx;
    out.m_cy = cy;
    // One rise for every step: step i's tread lies (i + 1) rises above m_z0, so step 0 is one rise
    // up.
    out.m_z = (i + 1) * steps.m_rises[0] + m_z0;
    out.m_step_d = m_dim.m_step_d;
    out.m_angle0 = s;
    out.m_angle1 = e;
    out.m_step_angle = a;
    SetRadial(out.m_front, cx, cy, s, ri, ro);
    SetRadial(out.m_rear, cx, cy, e, ri, ro);
    SetRadial(out.m_middle, cx, cy, (s + e) / 2.0, ri, ro);

    // Front edge: its outer corner stands w off the front line, back against the run.
    const double w = steps.FrontOuter();
    // fref lies at sqrt(ro² - w²) on the front line, so moving it w sideways lands p0 exactly on
    // the outer circle; ro = 1000, w = 100 puts fref at 994.99. lf ≤ 0 means that point falls
    // inside the inner circle.
    const double lf = std::sqrt(std::max(ro * ro - w * w, 0.0)) - ri;
    if (!(lf > 0.0))
        return KCErrReturnI(u"ACSpiralStair", u"SpiralCalcStep", 1709, i, lf, 0);
    const Pt fref = Along(cx, cy, ri + lf, s);
    const Pt p0 = Move(fref, d * w, s - kPi / 2.0);
    // Rear edge: v off the rear line, on with the run.
    const double v = steps.RearOuter();
    const double lr = std::sqrt(std::max(ro * ro - v * v, 0.0)) - ri;
    if (!(lr > 0.0))
        return KCErrReturnI(u"ACSpiralStair", u"SpiralCalcStep", 1722, i, lr, 0);
    const Pt rref = Along(cx, cy, ri + lr, e);
    const Pt p2 = Move(rref, d * v, e + kPi / 2.0);

    // The inner corner lies on the edge from the outer corner towards the inner offset point; mode
    // 1 takes the tangent point, turned back (-d) at the front and on (d) at the rear.
    const Pt fin = Move(Along(cx, cy, ri, s), d * steps.FrontInner(), s - kPi / 2.0);
    const Pt p1 = InnerCorner(p0, fin, cx, cy, ri, steps.FrontMode() == 1, -d);
    const Pt rin = Move(Along(cx, cy, ri, e), d * steps.RearInner(), e + kPi / 2.0);
    const Pt p3 = InnerCorner(p2, rin, cx, cy, ri, steps.RearMode() == 1, d);

    out.m_x0 = p0.x, out.m_y0 = p0.y;
    out.m_x1 = p1.x, out.m_y1 = p1.y;
    out.m_x2 = p2.x, out.m_y2 = p2.y;
    out.m_x3 = p3.x, out.m_y3 = p3.y;
    out.m_front_ref_x = fref.x, out.m_front_ref_y = fref.y;
    out.m_rear_ref_x = rref.x, out.m_rear_ref_y = rref.y;
    // Each *_da is the angle at the centre between a corner and its radial line's end on the same
    // circle.
    out.m_outer_front_da = ChordAngle(Dist(p0, Along(cx, cy, ro, s)), ro);
    out.m_outer_rear_da = ChordAngle(Dist(p2, Along(cx, cy, ro, e)), ro);
    out.m_inner_front_da = ChordAngle(Dist(p1, Along(cx, cy, ri, s)), ri);
    out.m_inner_rear_da = ChordAngle(Dist(p3, Along(cx, cy, ri, e)), ri);
    out.m_inner_span = out.m_inner_front_da + a * kDeg + out.m_inner_rear_da;
    out.m_outer_span = ChordAngle(Dist(p0, p2), ro);
    return 1;
}

// Makes each point's polar angle a running angle along the run, angle being measured from the
// arc's start (m_x1, m_y1). Even and odd points are unwrapped as two separate sequences, since the
// callers add a front and a rear corner for each step.
void ACSpiralStairShapes::UnwrapPointAngles(KCPointArc& arc, int dir)
{
    const double start = arc.PolarAngleOf(arc.m_x1, arc.m_y1);
    const double turn = dir >= 1 ? 2.0 * kPi : -2.0 * kPi;
    for (int parity = 0; parity < 2; ++parity) {
        double offset = 0.0;
        double prev = 0.0;
        for (int i = parity; i < arc.m_npoints; i += 2) {
            BCArcPoint& p = arc.m_points[i];
            const double raw = arc.PolarAngleOf(p.x, p.y);
            // A jump against the run is a full turn.
            if (i >= 2 && (dir >= 1 ? raw < prev : raw > prev))
                offset += turn;
            prev = raw;
            p.angle_from_start = raw + offset;
            p.angle = p.angle_from_start - start;
        }
    }
}

// Works on a copy and assigns m_shapes only at the end, so a failure (-1) leaves the previous
// shapes; returns 0 on success.
int ACSpiralStair::BuildStepShapes()
{
    ACSpiralStairShapes sh(m_shapes);
    const int d = m_info.m_direction >= 1 ? 1 : -1;
    const bool exit_beyond = m_dim.m_lndtop >= 2;
    const int count = std::clamp(m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    const int n = exit_beyond ? count - 1 : count;
    sh.m_cx = m_x0;
    sh.m_cy = m_y0;
    sh.m_z0 = m_z0;
    sh.m_a0 = m_a0;
    sh.m_dir = d;
    sh.m_top_to_floor = m_dim.m_top_to_floor;
    sh.m_storey_h = m_dim.m_storey_h;
    sh.m_inner_r = m_dim.m_inner_r;
    sh.m_outer_r = m_dim.m_outer_r;
    sh.m_rotation = (m_dim.m_rotation - (exit_beyond ? m_dim.m_alndtop : 0.0)) * kDeg;
    sh.m_inner_arc.ResetPoints();
    sh.m_outer_arc.ResetPoints();
    // The start point (m_x0 - d·r, m_y0) is where step 0's front line meets each circle in
    // CalcStep's convention.
    if (!sh.m_inner_arc.SetFromStartAngleRadiusSweep(m_x0 - d * sh.m_inner_r, m_y0, m_a0, sh.m_inner_r,
                                                     d * sh.m_rotation) ||
        !sh.m_outer_arc.SetFromStartAngleRadiusSweep(m_x0 - d * sh.m_outer_r, m_y0, m_a0, sh.m_outer_r,
                                                     d * sh.m_rotation))
        return KCErrReturnI(u"ACSpiralStair", u"BuildStepShapes", __LINE__, count, sh.m_inner_r, -1);

    // Inner corners p1 then p3 and outer corners p0 then p2, all at tread height: the front/rear
    // pairs UnwrapPointAngles expects.
    auto add = [&](const ACSpiralStairSteps& steps, int i) {
        SpiralStepLines sl;
        if (!CalcStep(steps, sl, i))
            return false;
        return sh.m_inner_arc.AddPointXYZ(sl.m_x1, sl.m_y1, sl.m_z) && sh.m_inner_arc.AddPointXYZ(sl.m_x3, sl.m_y3, sl.m_z) &&
               sh.m_outer_arc.AddPointXYZ(sl.m_x0, sl.m_y0, sl.m_z) && sh.m_outer_arc.AddPointXYZ(sl.m_x2, sl.m_y2, sl.m_z);
    };
    for (int i = 0; i < n; ++i)
        if (!add(m_steps, i))
            return KCErrReturnI(u"ACSpiralStair", u"BuildStepShapes", __LINE__, i, 0.0, -1);
    if (exit_beyond || m_dim.m_top_to_floor == 0) {
        // The exit step with its own angle, or a one-degree step past the last tread whose
        // front edge is the top edge; taken from a working copy of the steps.
        ACSpiralStairSteps steps(m_steps);
        if (!exit_beyond) {
            if (n >= ACSPIRAL_MAX_STEPS)
                return KCErrReturnI(u"ACSpiralStair", u"BuildStepShapes", __LINE__, n, 0.0, -1);
            steps.m_step_type[n] = SPIRAL_STEP_OWN;
            steps.m_step_alpha[n] = 1.0;
        }
        // With no steps and the exit beyond, n is -1 and nothing is added.
        if (n >= 0 && !add(steps, n))
            return KCErrReturnI(u"ACSpiralStair", u"BuildStepShapes", __LINE__, n, 0.0, -1);
    }
    ACSpiralStairShapes::UnwrapPointAngles(sh.m_inner_arc, d);
    ACSpiralStairShapes::UnwrapPointAngles(sh.m_outer_arc, d);
    m_shapes = sh;
    return 0;
}

// Returns 0 with the arc a away from the inner or outer step arc in out, or -1. a > 0 moves the
// whole arc off the steps; a < 0 moves it into the walking band and rebuilds its points where each
// step edge crosses the new circle.
int ACSpiralStairShapes::GetStepArc(KCPointArc& out, const ACSpiralStairShapes& shapes, int outer, double a)
{
    const KCPointArc& src = outer ? shapes.m_outer_arc : shapes.m_inner_arc;
    if (std::fabs(a) < 1e-6) {
        out = src;
        return 0;
    }
    KCPointArc arc(src);
    // Positive radius changes lead away from the centre: outward on the outer side.
    const double change = outer ? a : -a;
    if (a > 0.0) {
        if (!arc.Offset(change))
            return KCErrReturnI(u"ACSpiralStairShapes", u"GetStepArc", 65, outer, a, -1);
        out = arc;
        return 0;
    }
    // Example: outer arc, radius 1000, a = -50: r = 950, and the edge from inner corner i to outer
    // corner i is cut at 950, taking the inner corner's height.
    const double r = arc.m_radius + change;
    if (r < shapes.m_inner_r - 1e-6 || r > shapes.m_outer_r + 1e-6)
        return KCErrReturnI(u"ACSpiralStairShapes", u"GetStepArc", 90, outer, r, -1);
    if (!arc.OffsetGeometry(change))
        return KCErrReturnI(u"ACSpiralStairShapes", u"GetStepArc", 78, outer, r, -1);
    arc.m_npoints = 0;
    const int n = std::min(shapes.m_inner_arc.m_npoints, shapes.m_outer_arc.m_npoints);
    for (int i = 0; i < n; ++i) {
        const BCArcPoint& p = shapes.m_inner_arc.m_points[i];
        const BCArcPoint& q = shapes.m_outer_arc.m_points[i];
        BCLine edge;
        edge.SetFromPoints(p.x, p.y, q.x, q.y);
        double x = 0.0, y = 0.0;
        if (!edge.IntersectCircle(arc.m_cx, arc.m_cy, r, x, y) || !arc.AddPointXYZ(x, y, p.z))
            return KCErrReturnI(u"ACSpiralStairShapes", u"GetStepArc", 101, i, r, -1);
    }
    UnwrapPointAngles(arc, shapes.m_dir);
    out = arc;
    return 0;
}

// Sets h to the smallest clearance between a step and the tread a full turn below, on the circle
// of radius r; h stays the storey height when no step lies a full turn above another. Returns 1,
// or 0 when an edge does not cross the circle exactly once.
int ACSpiralStair::SpiralCheckHeadroom(double& h, double r) const
{
    if (!(r > 0.0))
        r = m_steps.m_dwline[1];
    const int n = std::clamp(m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    const double d = m_info.m_direction >= 1 ? 1.0 : -1.0;
    double front[ACSPIRAL_MAX_STEPS] = {}, rear[ACSPIRAL_MAX_STEPS] = {};
    for (int i = 0; i < n; ++i) {
        SpiralStepLines sl;
        if (!CalcStep(m_steps, sl, i))
            return KCErrReturnI(u"ACSpiralStair", u"SpiralCheckHeadroom", 1851, i, 0.0, 0);
        BCLine fe, re;
        fe.SetFromPoints(sl.m_x1, sl.m_y1, sl.m_x0, sl.m_y0);
        re.SetFromPoints(sl.m_x3, sl.m_y3, sl.m_x2, sl.m_y2);
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        const int nf = fe.IntersectCircleBoth(m_x0, m_y0, r, x1, y1, x2, y2);
        if (nf != 1)
            return KCErrReturnI(u"ACSpiralStair", u"SpiralCheckHeadroom", 1859, nf, r, 0);
        const double af = std::atan2(x1 - m_x0, y1 - m_y0);
        const int nr = re.IntersectCircleBoth(m_x0, m_y0, r, x1, y1, x2, y2);
        if (nr != 1)
            return KCErrReturnI(u"ACSpiralStair", u"SpiralCheckHeadroom", 1867, nr, r, 0);
        const double ar = std::atan2(x1 - m_x0, y1 - m_y0);
        // Later angles are built by adding step angles rather than taken from atan2, so they keep
        // rising past a full turn.
        if (i == 0) {
            front[0] = af;
            rear[0] = ar;
        } else {
            // Followed round the stair: a front edge lies one step angle of the step before it
            // on, a rear edge its own step's angle on.
            front[i] = front[i - 1] + d * StepAngle(m_steps, i - 1) * kDeg;
            rear[i] = rear[i - 1] + d * StepAngle(m_steps, i) * kDeg;
        }
    }
    const double rise = m_steps.m_rises[0];
    const double t = m_dim.m_step_d;
    h = m_dim.m_storey_h;
    for (int i = 0; i < n; ++i) {
        // One full turn back down the run.
        const double x = rear[i] - d * 2.0 * kPi;
        for (int j = 0; j + 1 < n; ++j) {
            const double f0 = front[j], f1 = front[j + 1];
            const bool between = d < 1.0 ? (f0 >= x && x >= f1) : (f0 <= x && x <= f1);
            if (!between || std::fabs(f1 - f0) < 1e-12)
                continue;
            // Step i lies (i - j) rises above step j, less m_step_d and the share of a rise x has
            // passed between the two fronts. Example: rise 200, m_step_d 50, i - j = 12, halfway:
            // 2250.
            const double c = (i - j) * rise - t - rise * (x - f0) / (f1 - f0);
            h = std::min(h, c);
            break;
        }
    }
    return 1;
}

// Styles 5 and 8 take |x / r| from the strings function, falling back with a message when it is
// missing or fails. Otherwise m_dist[1] over the radius, as an angle, plus step 0's front corner
// angle; outer = 1 uses the radius inside the inner circle by clearance and stringer with the
// inner angle, outer = 0 the outer radius and angle.
double ACSpiralStair::EdgeFactor(int outer) const
{
    const int style = m_constr.m_string_style;
    if (style == 5 || style == 8) {
        double x = 0.0, r = 0.0;
        const ACSpiralStringsFunction fn = ACGetSpiralStringsFunction();
        if (fn && fn(*this, outer, outer, x, r) && r > 1e-9)
            return std::fabs(x / r);
        KCErrMsg(u"ACSpiralStair", outer ? u"GetOuterEdgeFactor" : u"GetInnerEdgeFactor", __LINE__, style, r);
    }
    SpiralStepLines sl;
    if (!SpiralCalcStep(sl, 0))
        return KCErrReturnD(u"ACSpiralStair", outer ? u"GetOuterEdgeFactor" : u"GetInnerEdgeFactor", __LINE__, 0,
                            0.0, 0.0);
    const double w = std::fabs(m_constr.StringerThickness());
    const double radius = outer ? m_dim.m_inner_r - m_constr.Clearance() - w : m_dim.m_outer_r;
    const double offset = outer ? sl.m_inner_front_da : sl.m_outer_front_da;
    if (!(radius > 1e-6))
        return KCErrReturnD(u"ACSpiralStair", outer ? u"GetOuterEdgeFactor" : u"GetInnerEdgeFactor", __LINE__, 0,
                            radius, offset);
    return m_constr.m_dist[1] / radius + offset;
}

double ACSpiralStair::GetOuterEdgeFactor() const { return EdgeFactor(1); }

double ACSpiralStair::GetInnerEdgeFactor() const { return EdgeFactor(0); }

// A failed headroom calculation does not reject the stair; only a headroom below the minimum less
// the tolerance does.
int ACSpiralStair::IsWithinWalkabilityLimits() const
{
    const double rise = m_steps.m_rises[0];
    const double going = GetMinGoing();
    if (!ACStair::IsWithinWalkabilityLimits(rise, going, 2.0 * rise + going))
        return 0;
    double headroom = 0.0;
    return SpiralCheckHeadroom(headroom, 0.0) == 1 && headroom < KC_SPIRAL_MIN_HEADROOM - AC_LENGTH_TOLERANCE ? 0 : 1;
}
