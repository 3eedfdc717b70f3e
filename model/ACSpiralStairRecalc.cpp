// The spiral stair's solutions and recalculation entries: the divisions of the storey height,
// applying one, the usable radii and the walking area, and the railing hand-over.

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACSpiralStair.h"

namespace {

// Finds the divisions of the storey height into rises, applies a chosen one to the step records
// and reruns the flight, step-shape and railing calculations after edits of dimensions,
// construction, walls or direction. An edit runs SpiralRecalcFlight for the usable radii and
// walking line, then sets the steps from a solution, then FinishRecalc, which rebuilds the shapes
// directly or through CalculateBanister. SpiralRecalcFromNewDimensions puts the saved records back
// through Restore on any failure, and the other entries lead into it or into FinishRecalc.
constexpr const char16_t* kClass = u"ACSpiralStair";
constexpr double kPi = std::numbers::pi;

// Chord spanned by a step of angle_deg on radius r; angle_deg·π/360 is half the angle in radians.
// Example: r = 600, 30° gives about 310.6.
double Going(double r, double angle_deg) { return 2.0 * r * std::sin(angle_deg * kPi / 360.0); }

// Example: 3000 over 15 rises gives 200; with going 310.6 the step measure is 710.6 and the slope
// about 32.8°.
void FillSolution(SpiralSolution& s, int rises, double h, double r, double angle, double rotation)
{
    s.m_rises = rises;
    s.m_rise = h / rises;
    s.m_going = Going(r, angle);
    s.m_step_angle = angle;
    s.m_step_measure = 2.0 * s.m_rise + s.m_going;
    s.m_slope = std::atan2(s.m_rise, s.m_going) * 180.0 / kPi;
    s.m_stair_angle = rotation;
}

}  // namespace

int ACSpiralStair::MaxTreads() const
{
    // Each step puts two points on the shapes' arcs; the shapes add a one-degree top step past
    // the last tread when the floor above is the last step and no exit step stands beyond.
    const bool extra = m_dim.m_top_to_floor == 0 && m_dim.m_lndtop < 2;
    return extra ? ACSPIRAL_MAX_STEPS - 1 : ACSPIRAL_MAX_STEPS;
}

// Tread counts whose rise lies between 50 and 500; d is 1 when the floor above is the last step,
// which takes one rise more than treads. Example: h = 3000, d = 1: first 5, last min(59,
// MaxTreads()).
void ACSpiralStair::SolutionRange(int& first, int& last, int& d) const
{
    const double h = m_dim.m_storey_h;
    d = m_dim.m_top_to_floor == 0 ? 1 : 0;
    first = std::max(1, static_cast<int>(std::ceil(h / 500.0)) - d);
    last = std::min(static_cast<int>(std::floor(h / 50.0)) - d, MaxTreads());
}

// Returns the solutions and their number in count, or nullptr with count 0 when the height is
// outside 100 to 9000, allocation fails, a fixed count is out of range or own angles exceed the
// rotation.
std::unique_ptr<SpiralSolution[]> ACSpiralStair::SpiralGetSolutions(double r, int& count) const
{
    count = 0;
    if (!(r > 0.0))
        r = m_steps.m_dwline[1];
    const double h = m_dim.m_storey_h;
    if (!(h >= 100.0 && h <= 9000.0))
        return nullptr;
    int first = 0, last = 0, d = 0;
    SolutionRange(first, last, d);
    // room counts the rise counts from h/500 to h/50 and bounds every loop below.
    const int room = static_cast<int>(std::floor(h / 50.0)) - static_cast<int>(std::ceil(h / 500.0)) + 1;
    std::unique_ptr<SpiralSolution[]> out(new (std::nothrow) SpiralSolution[std::max(room, 1)]);
    if (!out) {
        KCErrReturnI(kClass, u"SpiralGetSolutions", 680, room, h, 0);
        return nullptr;
    }

    const ACSpiralStairSteps& st = m_steps;
    const int nsteps = std::clamp(st.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    // Fixed count: the common angle stays and each count gets the rotation it would give, the last
    // step taking the current exit angle.
    if (m_from_steps) {
        if (st.m_nsteps < first || st.m_nsteps > last) {
            KCErrReturnI(kClass, u"SpiralGetSolutions", 805, st.m_nsteps, h, 0);
            return nullptr;
        }
        const double a = st.CommonAngle();
        for (int n = first; n <= last && count < room; ++n) {
            double rotation = 0.0;
            for (int k = 0; k < n; ++k) {
                double ak = a;
                if (k < nsteps && st.m_step_type[k] != SPIRAL_STEP_COMMON)
                    ak = st.m_step_alpha[k];
                if (k == n - 1 && m_dim.m_lndtop && nsteps > 0)
                    ak = st.m_step_alpha[nsteps - 1];
                rotation += ak;
            }
            FillSolution(out[count++], n + d, h, r, a, rotation);
        }
        return out;
    }

    // Fixed rotation: the rest after the own steps is split over n common steps, skipping goings
    // outside 50 to 500. Example: 360° with one own 30° step: n = 11 gives 30° each and 12 + d
    // rises.
    double remaining = m_dim.m_rotation;
    int own = 0;
    for (int k = 0; k < nsteps; ++k) {
        if (st.m_step_type[k] != SPIRAL_STEP_COMMON) {
            remaining -= st.m_step_alpha[k];
            ++own;
        }
    }
    if (remaining <= -1e-6) {
        KCErrReturnI(kClass, u"SpiralGetSolutions", 714, own, remaining, 0);
        return nullptr;
    }
    // The own steps count among the treads; the common ones share what is left of the rotation.
    for (int n = first - own; n <= last - own && count < room; ++n) {
        if (n < 1)
            continue;
        const double a = remaining / n;
        const double g = Going(r, a);
        if (g < 50.0 || g > 500.0)
            continue;
        FillSolution(out[count++], n + own + d, h, r, a, m_dim.m_rotation);
    }
    return out;
}

int ACSpiralStair::ApplySolution(const SpiralSolution& s)
{
    if (ApplySolutionSteps(s) != 0)
        return -1;
    return FinishRecalc(0);
}

// Sets the records only; -1 when the tread count is outside 1 to MaxTreads.
int ACSpiralStair::ApplySolutionSteps(const SpiralSolution& s)
{
    const int n = s.m_rises - (m_dim.m_top_to_floor == 0 ? 1 : 0);
    if (n < 1 || n > MaxTreads())
        return KCErrReturnI(kClass, u"ApplySolution", __LINE__, n, s.m_rise, -1);
    ACSpiralStairSteps& st = m_steps;
    st.m_rises[0] = s.m_rise;
    if (m_from_steps)
        m_dim.m_rotation = s.m_stair_angle;
    else
        st.SetCommonAngle(s.m_step_angle);

    const int old = std::clamp(st.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    // The exit step's angle is kept before the steps beyond the new count are reset.
    const double exit_angle = old > 0 ? st.m_step_alpha[old - 1] : m_dim.m_alndtop;
    st.m_nsteps = n;
    for (int k = n; k < ACSPIRAL_MAX_STEPS; ++k) {
        st.m_step_type[k] = SPIRAL_STEP_COMMON;
        st.m_step_alpha[k] = st.CommonAngle();
    }
    // The old exit slot is reset first, so with an unchanged count the same slot ends as the exit.
    if (m_dim.m_lndtop) {
        if (old > 0) {
            st.m_step_type[old - 1] = SPIRAL_STEP_COMMON;
            st.m_step_alpha[old - 1] = st.CommonAngle();
        }
        st.m_step_type[n - 1] = SPIRAL_STEP_EXIT;
        st.m_step_alpha[n - 1] = exit_angle;
    }
    if (!m_from_steps)
        for (int k = 0; k < n; ++k)
            if (st.m_step_type[k] == SPIRAL_STEP_COMMON)
                st.m_step_alpha[k] = st.CommonAngle();
    return 0;
}

// On a tie the earlier solution wins; -1 when there is none.
int ACSpiralStair::ApplySolutionNearest(double rule)
{
    int count = 0;
    const std::unique_ptr<SpiralSolution[]> sol = SpiralGetSolutions(0.0, count);
    if (!sol || count == 0)
        return -1;
    int best = 0;
    for (int k = 1; k < count; ++k)
        if (std::fabs(sol[k].m_step_measure - rule) < std::fabs(sol[best].m_step_measure - rule))
            best = k;
    return ApplySolution(sol[best]);
}

// CalculateBanister builds the shapes itself, so they are built once either way.
int ACSpiralStair::FinishRecalc(int keep_posts)
{
    m_calc_state = 0;
    m_constr.m_state = 2;
    if (m_nbanisters > 0)
        return CalculateBanister(keep_posts);
    return BuildStepShapes();
}

double ACSpiralStair::GetUsableRadii(double outer_d, double dwall, double inner_d, double inner_add,
                                     double& inner) const
{
    int ik = 0, ok = 0;
    double outer = 0.0;
    FlightRadii(outer_d, dwall, inner_d, inner_add, outer, inner, ik, ok);
    return outer;
}

// Radii less wall thickness outside when walls are used, stringer w and clearance c; type 4 drops
// both outside, a nonzero subtype the stringer inside. Example: 2000 and 200, w 40, c 10, no
// walls, subtype 0: 950 and 150.
void ACSpiralStair::FlightRadii(double outer_d, double dwall, double inner_d, double inner_add, double& outer,
                                double& inner, int& inner_kind, int& outer_kind) const
{
    const double big_r = outer_d / 2.0, small_r = inner_d / 2.0;
    const double c = m_constr.Clearance();
    const double w = std::fabs(m_constr.StringerThickness());
    const bool walls = m_info.m_use_walls != 0;
    if (m_constr.m_type == 4) {
        inner = small_r + c;
        outer = walls ? big_r - dwall : big_r;
        inner_kind = 0;
        outer_kind = walls ? 2 : 0;
    } else if (m_constr.m_subtype != 0) {
        outer = (walls ? big_r - dwall : big_r) - w - c;
        inner = small_r + c;
        inner_kind = 0;
        outer_kind = walls ? 3 : 1;
    } else if (walls) {
        outer = big_r - dwall - w - c;
        inner = small_r + inner_add + w + c;
        inner_kind = 2;
        outer_kind = 3;
    } else {
        outer = big_r - w - c;
        inner = small_r + w + c;
        inner_kind = outer_kind = 1;
    }
}

// A spiral band lies h inside f; otherwise h outside e, 200 wide when g exceeds 1000. Example,
// spiral: f 1000, e 150: h 255, lo 575, hi 745.
void ACSpiralStair::WalkingArea(int spiral, double f, double e, double& h, double& lo, double& hi)
{
    const double g = f - e;
    if (spiral) {
        h = std::min(3.0 * g / 10.0, 400.0);
        hi = f - h;
        lo = f - h - g / 5.0;
    } else {
        h = g > 1000.0 ? 400.0 : g / 2.0 - g / 10.0;
        lo = e + h;
        hi = g > 1000.0 ? e + h + 200.0 : e + h + g / 5.0;
    }
}

double ACSpiralStair::GetWalkingAreaRadii(int spiral_rule, double outer_d, double dwall, double inner_d,
                                          double inner_add, double& inner_bound) const
{
    double inner = 0.0;
    const double outer = GetUsableRadii(outer_d, dwall, inner_d, inner_add, inner);
    double h = 0.0, hi = 0.0;
    WalkingArea(spiral_rule, outer + m_steps.m_outer_fllim[0], inner - m_steps.m_inner_fllim[0], h, inner_bound, hi);
    return hi;
}

// Returns -1 when the width is under 300, after the radii are stored; reset restores the default
// walking-line distance.
int ACSpiralStair::SpiralRecalcFlight(int reset)
{
    double outer = 0.0, inner = 0.0;
    int ik = 0, ok = 0;
    FlightRadii(m_dim.m_outer_d, m_dim.m_dwall, m_dim.m_inner_d, m_dim.m_inner_add, outer, inner, ik, ok);
    m_inner_kind = ik;
    m_outer_kind = ok;
    m_dim.m_outer_r = outer;
    m_dim.m_inner_r = inner;
    m_dim.m_walk_w = outer - inner;
    if (m_dim.m_walk_w < 300.0)
        return KCErrReturnI(kClass, u"SpiralRecalcFlight", 1289, 0, m_dim.m_walk_w, -1);

    ACSpiralStairSteps& st = m_steps;
    const double f = outer + st.m_outer_fllim[0];
    const double e = inner - st.m_inner_fllim[0];
    st.m_outer_fllim[1] = f;
    st.m_inner_fllim[1] = e;
    double h = 0.0, lo = 0.0, hi = 0.0;
    WalkingArea(m_is_spiral, f, e, h, lo, hi);
    st.m_inner_fllim[2] = lo;
    st.m_outer_fllim[2] = hi;
    double& dist = st.m_dwline[0];
    const double g = f - e;
    if (m_is_spiral) {
        // Measured from the usable outer radius inwards.
        if (reset)
            dist = h + g / 10.0;
        // Both clamps keep m_dwline[1] between lo and hi; f 1000, e 150, reset gives 340 and
        // radius 660.
        dist = std::max(std::min(dist, h + g / 5.0), h);
        st.m_dwline[1] = f - dist;
    } else {
        // Measured from the usable inner radius outwards.
        if (reset)
            dist = g > 1000.0 ? h + 100.0 : h + g / 10.0;
        dist = std::max(std::min(dist, hi - e), h);
        st.m_dwline[1] = e + dist;
    }
    return 0;
}

// Diameters change by twice the wall thickness and twice the inner addition, so FlightRadii's
// walls branch yields the same radii: 2000 with dwall 100 becomes 2200, and 1100 - 100 = 1000. An
// addition leaving an inner diameter under 10 is dropped.
int ACSpiralStair::ToggleWalls()
{
    ACSpiralStairDim& d = m_dim;
    if (!m_info.m_use_walls) {
        m_info.m_use_walls = 1;
        d.m_dwall = std::clamp(d.m_dwall, 0.0, 1000.0);
        d.m_outer_d += 2.0 * d.m_dwall;
        if (d.m_inner_add >= 0.0 && d.m_inner_d - 2.0 * d.m_inner_add >= 10.0)
            d.m_inner_d -= 2.0 * d.m_inner_add;
        else
            d.m_inner_add = 0.0;
    } else {
        m_info.m_use_walls = 0;
        d.m_outer_d -= 2.0 * d.m_dwall;
        d.m_inner_d += 2.0 * d.m_inner_add;
    }
    if (SpiralRecalcFlight(0) != 0)
        return -1;
    // The newel's diameter changes with the inner addition: the railing follows the new steps,
    // its posts at their angles, as after the other edits of the flight (on the old steps it
    // stood off the newel by the addition).
    return FinishRecalc(0);
}

int ACSpiralStair::ReverseRunDirection()
{
    // A direction of 0 stays 0, which the geometry treats as -1.
    m_info.m_direction = -m_info.m_direction;
    if (SpiralRecalcFlight(0) != 0)
        return -1;
    return FinishRecalc(0);
}

int ACSpiralStair::ResetAndCalculateBanister() { return FinishRecalc(0); }

// Side 0, the inner side, has no stringer with a nonzero subtype. Returns 0 even when the
// railing's Recalc fails; only m_banister_valid shows it.
int ACSpiralStair::CalculateBanister(int keep_posts)
{
    if (m_nbanisters <= 0)
        return 0;
    if (BuildStepShapes() != 0)
        return -1;
    ACSpiralBanister& b = m_banister;
    b.m_shapes = m_shapes;
    b.m_shapes_value = m_dim.m_storey_h;
    b.m_dir = m_shapes.m_dir;
    const double c = m_constr.Clearance();
    const double w = std::fabs(m_constr.StringerThickness());
    for (int k = 0; k < 2; ++k) {
        ACSpiralBanisterSP& sp = b.m_sides[k];
        sp.m_side = k;
        sp.m_dir = m_shapes.m_dir;
        sp.m_step_d = m_dim.m_step_d;
        sp.m_string_offset = m_constr.m_dist[4];
        const bool stringer = m_constr.m_type == 3 && !(k == 0 && m_constr.m_subtype != 0);
        sp.m_constr_type = stringer ? 3 : 4;
        sp.m_support_pos = stringer ? c + w : 0.0;
        sp.m_support_w = stringer ? w : 0.0;
    }
    m_banister_valid = b.Recalc(keep_posts) == 0 ? 1 : 0;
    return 0;
}

// Returns -2 after a successful restore and -1 when that fails too; callers pass it on as their
// error code.
int ACSpiralStair::Restore(const ACSpiralStairDim& dim, const ACSpiralStairSteps& steps, int from_steps,
                           int is_spiral)
{
    m_dim = dim;
    m_steps = steps;
    m_from_steps = from_steps;
    m_is_spiral = is_spiral;
    if (SpiralRecalcFlight(0) != 0 || FinishRecalc(0) != 0)
        return -1;
    return -2;
}

int ACSpiralStair::SpiralRecalcFromNewDimensions(const ACSpiralStairDim& dim, const ACSpiralStairSteps& steps,
                                                 int fixed_count, int is_spiral)
{
    if (dim.m_storey_h < 100.0 || dim.m_storey_h > 9000.0)
        return KCErrReturnI(kClass, u"SpiralRecalcFromNewDimensions", 358, 0, dim.m_storey_h, -2);
    // The records as they were, to put back when this fails.
    const ACSpiralStairDim old_dim(m_dim);
    const ACSpiralStairSteps old_steps(m_steps);
    const int old_from_steps = m_from_steps;
    const int old_is_spiral = m_is_spiral;

    // Everything but the results of the flight calculation.
    const double walk_w = m_dim.m_walk_w, outer_r = m_dim.m_outer_r, inner_r = m_dim.m_inner_r;
    m_dim = dim;
    m_dim.m_walk_w = walk_w;
    m_dim.m_outer_r = outer_r;
    m_dim.m_inner_r = inner_r;
    m_is_spiral = is_spiral ? 1 : 0;
    if (SpiralRecalcFlight(1) != 0)
        return KCErrReturnI(kClass, u"SpiralRecalcFromNewDimensions", __LINE__, 0, dim.m_storey_h,
                            Restore(old_dim, old_steps, old_from_steps, old_is_spiral));

    ACSpiralStairSteps& st = m_steps;
    if (steps.m_nsteps < 0 || steps.m_nsteps > ACSPIRAL_MAX_STEPS)
        return KCErrReturnI(kClass, u"SpiralRecalcFromNewDimensions", __LINE__, steps.m_nsteps, 0.0,
                            Restore(old_dim, old_steps, old_from_steps, old_is_spiral));
    // Only offsets, modes, types and angles come from steps; rise and common angle wait for a
    // solution.
    st.FrontOuter() = steps.FrontOuter();
    st.RearOuter() = steps.RearOuter();
    st.FrontMode() = steps.FrontMode();
    st.RearMode() = steps.RearMode();
    if (steps.FrontMode() == 0) {
        st.FrontInner() = steps.FrontOuter();
        st.RearInner() = steps.RearOuter();
    } else {
        st.FrontInner() = steps.FrontInner();
        st.RearInner() = steps.RearInner();
    }
    st.m_nsteps = steps.m_nsteps;
    for (int k = 0; k < steps.m_nsteps; ++k) {
        st.m_step_type[k] = steps.m_step_type[k];
        st.m_step_alpha[k] = steps.m_step_alpha[k];
    }
    if (steps.m_nsteps > 0) {
        const int last = steps.m_nsteps - 1;
        st.m_step_type[last] = m_dim.m_lndtop ? SPIRAL_STEP_EXIT : SPIRAL_STEP_COMMON;
        st.m_step_alpha[last] = m_dim.m_lndtop ? m_dim.m_alndtop : steps.CommonAngle();
    }
    m_from_steps = fixed_count ? 1 : 0;

    int count = 0;
    const std::unique_ptr<SpiralSolution[]> sol = SpiralGetSolutions(0.0, count);
    if (!sol || count == 0)
        return KCErrReturnI(kClass, u"SpiralRecalcFromNewDimensions", __LINE__, 0, 0.0,
                            Restore(old_dim, old_steps, old_from_steps, old_is_spiral));
    // Fixed count: the solution with that many treads; otherwise the one keeping the current rise.
    const int d = m_dim.m_top_to_floor == 0 ? 1 : 0;
    int pick = -1;
    if (m_from_steps) {
        for (int k = 0; k < count && pick < 0; ++k)
            if (sol[k].m_rises - d == st.m_nsteps)
                pick = k;
    } else {
        for (int k = 0; k < count && pick < 0; ++k)
            if (std::fabs(sol[k].m_rise - st.m_rises[0]) < 1e-6)
                pick = k;
        // No solution keeps the rise: the one whose step rule is nearest 630, as for a new stair.
        if (pick < 0) {
            pick = 0;
            for (int k = 1; k < count; ++k)
                if (std::fabs(sol[k].m_step_measure - 630.0) < std::fabs(sol[pick].m_step_measure - 630.0))
                    pick = k;
        }
    }
    if (pick < 0 || ApplySolutionSteps(sol[pick]) != 0)
        return KCErrReturnI(kClass, u"SpiralRecalcFromNewDimensions", __LINE__, st.m_nsteps, 0.0,
                            Restore(old_dim, old_steps, old_from_steps, old_is_spiral));
    // The rotation follows from the steps and must not exceed 720°.
    if (m_from_steps) {
        st.SetCommonAngle(steps.CommonAngle());
        for (int k = 0; k < st.m_nsteps; ++k)
            if (st.m_step_type[k] == SPIRAL_STEP_COMMON)
                st.m_step_alpha[k] = st.CommonAngle();
        m_dim.m_rotation = SumStepAngles();
        if (m_dim.m_rotation > 720.0 + 1e-6)
            return KCErrReturnI(kClass, u"SpiralRecalcFromNewDimensions", __LINE__, st.m_nsteps, m_dim.m_rotation,
                                Restore(old_dim, old_steps, old_from_steps, old_is_spiral));
    }
    if (FinishRecalc(0) != 0)
        return KCErrReturnI(kClass, u"SpiralRecalcFromNewDimensions", __LINE__, st.m_nsteps, 0.0,
                            Restore(old_dim, old_steps, old_from_steps, old_is_spiral));
    return 0;
}

int ACSpiralStair::SpiralRecalcFromNewConstr(const ACSpiralConstr& constr)
{
    // Stringer, clearance, type or subtype changes alter the radii and need the full
    // recalculation; the others only rebuild shapes and railing.
    const ACSpiralConstr old_constr(m_constr);
    const ACSpiralStairDim old_dim(m_dim);
    m_constr = constr;
    if (m_constr.m_string_style < 3)
        m_constr.m_string_style = 3;
    const bool flight = old_constr.StringerThickness() != m_constr.StringerThickness() ||
                        old_constr.Clearance() != m_constr.Clearance() ||
                        old_constr.m_subtype != m_constr.m_subtype || old_constr.m_type != m_constr.m_type;
    if (flight) {
        // Copies, so the arguments do not alias the members the call overwrites.
        const ACSpiralStairSteps steps(m_steps);
        const ACSpiralStairDim dim(m_dim);
        if (SpiralRecalcFromNewDimensions(dim, steps, m_from_steps, m_is_spiral) != 0) {
            m_constr = old_constr;
            m_dim = old_dim;
            if (SpiralRecalcFlight(0) != 0 || FinishRecalc(0) != 0)
                KCErrMsg(kClass, u"SpiralRecalcFromNewConstr", 622, 0, 0.0);
            return -1;
        }
        return 0;
    }
    if (FinishRecalc(0) != 0) {
        m_constr = old_constr;
        FinishRecalc(0);
        return -1;
    }
    return 0;
}

int ACSpiralStair::SpiralInitFromNewType(int direction, int walls)
{
    m_calc_state = -1;
    const int old_walls = m_info.m_use_walls;
    m_info.m_direction = direction >= 1 ? 1 : -1;
    m_info.m_use_walls = walls ? 1 : 0;
    if (m_info.m_use_walls != old_walls && !SpiralSetDefaultValues())
        return KCErrReturnI(kClass, u"SpiralInitFromNewType", __LINE__, walls, 0.0, -1);
    if (m_constr.m_string_style < 3)
        m_constr.m_string_style = 3;
    const ACSpiralStairDim dim(m_dim);
    const ACSpiralStairSteps steps(m_steps);
    const int code = SpiralRecalcFromNewDimensions(dim, steps, m_from_steps, m_is_spiral);
    if (code != 0 || m_nbanisters <= 0 || !m_banister_valid)
        return code;
    // Where the steps of a spiral stair reach its newel, or the stringer on it, closer than the
    // inner railing's members would reach, the newel is the hand hold: the inner side starts
    // without railing (the railing dialog still sets one there). The inner edge of a curved
    // stair borders its well and keeps its railing.
    if (m_is_spiral && m_banister.GetMemberReach(0) > m_constr.Clearance() + 1e-6)
        m_banister.m_sides[0].m_valid_mask = 0;
    // A new railing gets its posts: at its start and end and at most the post distance apart.
    if (m_banister.SetDefaultPosts() > 0)
        return CalculateBanister(1);
    return code;
}

// Own angles for own steps, a degrees for common ones; a negative a takes the common angle.
// Example: 10 steps, one exit of 30°, a = 30: 300°.
double ACSpiralStair::GetTotalRotation(double a) const
{
    if (a < 0.0)
        a = m_steps.CommonAngle();
    const int n = std::clamp(m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += m_steps.m_step_type[k] != SPIRAL_STEP_COMMON ? m_steps.m_step_alpha[k] : a;
    return sum;
}

// Sums the stored angles whatever the step type.
double ACSpiralStair::SumStepAngles() const
{
    const int n = std::clamp(m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += m_steps.m_step_alpha[k];
    return sum;
}

// Leaves out the last step; 100000 with fewer than two steps.
double ACSpiralStair::GetMinGoing() const
{
    const int n = std::clamp(m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    double g = 100000.0;
    for (int k = 0; k + 1 < n; ++k)
        g = std::min(g, Going(m_steps.m_dwline[1], m_steps.m_step_alpha[k]));
    return g;
}
