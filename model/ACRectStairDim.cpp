// Dimensions of the stair with rectangular steps: inner and outer lengths, lengths at the
// walls, the dimension check, lengths from step counts, rises and the queries of goings.

#include "model/ACRectStairDim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "model/ACPlaneMath.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-6;

// Corner distances of a turn between legs offset by d1 and d2: c1 back along the first leg,
// c2 on along the second.
void Corner(double turn_rad, double d1, double d2, double& c1, double& c2)
{
    // c2 starts at zero and reaches the caller through its reference; c1 is taken from the return
    // value.
    c2 = 0.0;
    c1 = CalcOffsetCornerDistances(turn_rad, d1, d2, c2);
}

double Rad(double deg) { return deg * kPi / 180.0; }

// The corner distances of both turns with the offsets of the three flights.
void TurnOffsets(int nflights, const double (&d)[3], const double (&turn_rad)[2], double (&c)[4])
{
    // All four distances are zeroed first, so one flight yields no offsets and two flights leave
    // the second turn's pair at zero for ApplyOffsets.
    c[0] = c[1] = c[2] = c[3] = 0.0;
    if (nflights >= 2)
        Corner(turn_rad[0], d[0], d[1], c[0], c[1]);
    if (nflights >= 3)
        Corner(turn_rad[1], d[1], d[2], c[2], c[3]);
}

// Adds (sign +1) or removes (-1) the corner distances: c1 on the first length, c2 and c3 on
// the second, c4 on the third.
void ApplyOffsets(int nflights, const double (&c)[4], double sign, double (&len)[3])
{
    // Two flights with c = {100, 120, 0, 0} and sign -1 turn lengths {4000, 4000} into {3900,
    // 3880}; a third flight also takes c[2] off the middle length.
    if (nflights >= 2) {
        len[0] += sign * c[0];
        len[1] += sign * c[1];
    }
    if (nflights >= 3) {
        len[1] += sign * c[2];
        len[2] += sign * c[3];
    }
}

}  // namespace

ACRectStairDim::ACRectStairDim()
{
    // The radians follow the default of 90 degrees held in m_a, so both arrays agree before any
    // setter runs.
    m_a_rad[0] = m_a_rad[1] = kPi / 2.0;
    SetDefaultStepData();
    m_steps_descr_count = 0;
}

void ACRectStairDim::SetDefaultStepData()
{
    for (int i = 0; i < 3; ++i) {
        m_stdstep[i] = ProfileRecord{};
        SetDefaultGratingStep(m_stdstep[i]);
        m_step_len[i] = 1000.0;
        m_step_depth[i] = 305.0;
        m_use_stdstep[i] = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Lengths

void ACRectStairDim::CalcInnerLengths()
{
    // Inner lengths are the flight lengths less the corner distances at each turn; with m_l {4000,
    // 3000, 4000} and every corner distance 500, m_il becomes {3500, 2000, 3500}.
    m_il[0] = m_il[1] = m_il[2] = 0.0;
    m_corner_d = 0.0;
    double c[4];
    TurnOffsets(m_nflights, m_w, m_a_rad, c);
    switch (m_nflights) {
    case 1:
        m_il[0] = m_l[0];
        break;
    case 2:
        m_il[0] = m_l[0] - c[0];
        m_il[1] = m_l[1] - c[1];
        // m_corner_d keeps the second-leg distance of turn 1, which is also what CalcOuterLengths
        // returns.
        m_corner_d = c[1];
        break;
    case 3:
        m_il[0] = m_l[0] - c[0];
        m_il[1] = m_l[1] - c[1] - c[2];
        m_il[2] = m_l[2] - c[3];
        m_corner_d = c[1];
        // With three flights and two walking lines the landing runs through the whole middle
        // flight, so its length is forced to the middle inner length.
        if (m_nwlines == 2)
            m_lw = m_il[1];
        break;
    default:
        break;
    }
}

double ACRectStairDim::CalcOuterLengths(int nflights, const double (&widths)[3], double (&lengths)[3],
                                        const double (&inner)[3], const double (&turn_rad)[2])
{
    double c[4];
    // The same corner distances as in CalcInnerLengths, added back instead of taken off, so for
    // equal widths and angles the two calls undo each other.
    TurnOffsets(nflights, widths, turn_rad, c);
    for (int i = 0; i < 3; ++i)
        lengths[i] = inner[i];
    ApplyOffsets(nflights, c, 1.0, lengths);
    return nflights >= 2 ? c[1] : 0.0;
}

void ACRectStairDim::AddTurnOffsets(int nflights, const ACRectStairDim& dims, double (&lengths)[3],
                                    const double (&turn_deg)[2])
{
    // Angles arrive in degrees here, unlike CalcOuterLengths; the wall distances serve as leg
    // offsets, and RemoveTurnOffsets reverses every step, including the common overlap.
    const double rad[2] = {Rad(turn_deg[0]), Rad(turn_deg[1])};
    double c[4];
    TurnOffsets(nflights, dims.m_dwall, rad, c);
    ApplyOffsets(nflights, c, 1.0, lengths);
    lengths[0] -= dims.m_common_overlap;
}

void ACRectStairDim::RemoveTurnOffsets(int nflights, const ACRectStairDim& dims, double (&lengths)[3],
                                       const double (&turn_deg)[2])
{
    const double rad[2] = {Rad(turn_deg[0]), Rad(turn_deg[1])};
    double c[4];
    TurnOffsets(nflights, dims.m_dwall, rad, c);
    ApplyOffsets(nflights, c, -1.0, lengths);
    lengths[0] += dims.m_common_overlap;
}

void ACRectStairDim::AddTurnOffsetsForWidth(double d, int nflights, const double (&turn_deg)[2], double (&lengths)[3])
{
    const double rad[2] = {Rad(turn_deg[0]), Rad(turn_deg[1])};
    // One distance is used on all three legs, so both corners of a turn come from the same offset.
    const double w[3] = {d, d, d};
    double c[4];
    TurnOffsets(nflights, w, rad, c);
    ApplyOffsets(nflights, c, 1.0, lengths);
}

void ACRectStairDim::RemoveTurnOffsetsForWidth(double d, int nflights, const double (&turn_deg)[2],
                                               double (&lengths)[3])
{
    const double rad[2] = {Rad(turn_deg[0]), Rad(turn_deg[1])};
    const double w[3] = {d, d, d};
    double c[4];
    TurnOffsets(nflights, w, rad, c);
    ApplyOffsets(nflights, c, -1.0, lengths);
}

int ACRectStairDim::DimCheck() const
{
    double dl[4];
    // Negative landing extensions (the one-going marker) count as zero length in every comparison
    // below.
    for (int i = 0; i < 4; ++i)
        dl[i] = std::max(m_dlnd[i], 0.0);
    // Each failure prints its text once and yields -1, so every check returns on its first
    // violation.
    auto fail = [](const char16_t* text) {
        OutputErrorMessage(text);
        return -1;
    };
    const int nf = m_nflights, nw = m_nwlines;
    if (nf == 1 && nw == 1) {
        if (m_gplus[0] > m_l[0])
            return fail(u"DIMCHK: dim->m_l[0] < gplus[0] + glast");
        return 0;
    }
    if (nf == 1 && nw == 2) {
        if (m_gplus[0] > m_ld)
            return fail(u"DIMCHK: dim->m_ld < gplus[0]");
        if (m_lw <= 0.0)
            return fail(u"DIMCHK: dim->m_lw <= 0.0");
        if (m_ld + m_lw + m_gplus[1] > m_l[0])
            return fail(u"DIMCHK: dim->m_l[0] < dim->m_ld + dim->m_lw + gplus[1] + glast");
        return 0;
    }
    if (nf == 2 && nw == 2) {
        if (dl[0] + m_gplus[0] > m_il[0])
            return fail(u"DIMCHK: dim->m_il[0] < dlnd[0] + gplus[0]");
        if (dl[1] + m_gplus[1] > m_il[1])
            return fail(u"DIMCHK: dim->m_il[1] < dlnd[1] + gplus[1] + glast");
        return 0;
    }
    // Combinations with no checks here, such as two flights with three walking lines, fail without
    // a message.
    if (nf != 3 || (nw != 2 && nw != 3))
        return -1;
    if (dl[0] + m_gplus[0] > m_il[0])
        return fail(u"DIMCHK: dim->m_il[0] < dlnd[0] + gplus[0]");
    if (nw == 2) {
        if (m_lw > m_il[1]) {
            OutputErrorMessage(u"DIMCHK: dim->m_il[1]=%.1f < dim->m_lw=%.1f", m_il[1], m_lw);
            return -1;
        }
        if (dl[1] + m_gplus[1] > m_il[2])
            return fail(u"DIMCHK: dim->m_il[2] < dlnd[1] + gplus[1] + glast");
    } else {
        if (dl[1] + dl[2] + m_gplus[1] > m_il[1])
            return fail(u"DIMCHK: dim->m_il[1] < dlnd[1] + dlnd[2] + gplus[1]");
        if (dl[3] + m_gplus[2] > m_il[2])
            return fail(u"DIMCHK: dim->m_il[2] < dlnd[3] + gplus[2] + glast");
    }
    // The inner lines as a plan polyline: the third flight must not come back across the first.
    BCLine first, second, third;
    // The first inner line starts at the origin along the x axis, and each later line starts at
    // the previous end, turned by the accumulated angle.
    first.SetFromPointAngleLength(0.0, 0.0, 0.0, m_il[0]);
    second.SetFromPointAngleLength(first.m_x2, first.m_y2, m_a_rad[0], m_il[1]);
    third.SetFromPointAngleLength(second.m_x2, second.m_y2, acplane::Normalized(m_a_rad[0] + m_a_rad[1]), m_il[2]);
    double x = 0.0, y = 0.0;
    // A crossing point found on the third line within kTol means the last flight runs back over
    // the first.
    if (third.Intersect(first, 1, x, y) == 1 && third.ContainsPointTol(x, y, kTol))
        return fail(u"DIMCHK: intersection of lines");
    return 0;
}

void ACRectStairDim::SetLengthsFromSteps(const int (&counts)[3], const double (&goings)[3])
{
    // The walking line count is clamped to 1..3, so the run arrays are never indexed past their
    // end.
    const int nw = std::clamp(m_nwlines, 1, 3);
    double run[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < nw; ++i) {
        const bool last = i == nw - 1;
        // Run of a walking line: 10 steps of going 250 give 2500; a positive m_gplus of 300 then
        // swaps one regular going for it, giving 2550.
        run[i] = counts[i] * goings[i];
        // On the last walking line the extra going needs two steps, so a single step there only
        // takes the last-going rule.
        if (m_gplus[i] > 0.0 && counts[i] >= (last ? 2 : 1))
            run[i] += m_gplus[i] - goings[i];
        // A negative m_glast lengthens the last run by the first overlap: 10 × 250 + 30 = 2530.
        if (last && counts[i] >= 1) {
            if (m_glast > 0.0)
                run[i] += m_glast - goings[i];
            else if (m_glast < 0.0)
                run[i] += m_overlap[0];
        }
    }
    double c[4];
    // The corner distances come from m_a in degrees, not from m_a_rad.
    const double rad[2] = {Rad(m_a[0]), Rad(m_a[1])};
    TurnOffsets(m_nflights, m_w, rad, c);
    if (m_nflights == 1) {
        if (nw == 1) {
            m_l[0] = run[0];
        } else {
            m_ld = run[0];
            m_l[0] = m_ld + m_lw + run[1];
        }
    } else if (m_nflights == 2) {
        // A turned flight's length runs from its outer corner through its steps and landing
        // extension: c[0] + run + m_dlnd[0].
        m_l[0] = c[0] + run[0] + m_dlnd[0];
        m_l[1] = run[1] + m_dlnd[1] + c[1];
    } else if (nw == 3) {
        m_l[0] = c[0] + run[0] + m_dlnd[0];
        m_l[1] = run[1] + m_dlnd[1] + m_dlnd[2] + c[1] + c[2];
        m_l[2] = run[2] + m_dlnd[3] + c[3];
    } else {
        m_l[0] = c[0] + run[0] + m_dlnd[0];
        // With two walking lines over three flights the middle flight holds only the landing, so
        // the second run goes on the third flight.
        m_l[1] = m_lw + c[1] + c[2];
        m_l[2] = run[1] + m_dlnd[1] + c[3];
    }
    // Inner lengths are recomputed last; for three flights with two walking lines this writes back
    // the same m_lw used above.
    CalcInnerLengths();
}

// ---------------------------------------------------------------------------------------------
// Rises

int ACRectStairDim::GetDefaultNRises(int nflights, int nwlines, int top_to_floor, double storey_h, int* counts)
{
    // The negated test also turns away a NaN height.
    if (!(storey_h >= 100.0) || nflights < 1 || nflights > 3 || nwlines < 1 || nwlines > 3)
        return -1;
    // The bounds are one rise per 300 (at least one per walking line) and one per 100; the default
    // is one per 180, clamped between them.
    int lo = static_cast<int>(std::floor(storey_h / 300.0));
    lo = std::max(lo, top_to_floor ? std::max(nwlines - 1, 1) : nwlines);
    // Storey heights beyond what a stair can climb are not asked for here (the setters keep
    // them below 9000); the bound only keeps the counts sane.
    const int hi = std::max(static_cast<int>(std::ceil(std::min(storey_h, 1.0e6) / 100.0)), lo);
    const int n = std::clamp(static_cast<int>(std::ceil(std::min(storey_h, 1.0e6) / 180.0)), lo, hi);
    // For 2750 with one walking line: lo 9, hi 28, n = ceil(15.28) = 16 rises, and 15 steps when
    // the exit onto the floor is itself a rise.
    const int steps = n - nwlines + (top_to_floor ? 1 : 0);
    if (steps < 0)
        return -1;
    if (counts) {
        counts[0] = counts[1] = counts[2] = 0;
        if (nwlines == 1) {
            counts[0] = steps;
        } else if (nwlines == 2) {
            counts[0] = steps / 2;
            counts[1] = steps - counts[0];
        } else {
            counts[0] = steps / 3;
            counts[1] = steps / 3;
            counts[2] = steps - 2 * (steps / 3);
            // Three walking lines start equal and then shift middle steps outward in turn until
            // one is left: 15 steps go 5/5/5 to 7/1/7; fewer than 3 steps leave the middle at 0.
            for (int k = 0; counts[1] > 1; ++k) {
                --counts[1];
                ++counts[k % 2 == 0 ? 0 : 2];
            }
        }
    }
    return n;
}

int ACRectStairDim::UpdateRises(const int (&counts)[3])
{
    const double H = m_storey_h;
    const double A = counts[0], B = counts[1], C = counts[2];
    // e counts the exit onto the upper floor as one more rise when it is not level with the floor.
    const int e = m_top_to_floor == 0 ? 1 : 0;
    const double f1 = m_lnd_h[0], f2 = m_lnd_h[1];
    const bool has1 = f1 >= 0.0, has2 = f2 >= 0.0;
    double r[3] = {0.0, 0.0, 0.0};
    // A part of the height spread over no step has no rise: refuse rather than divide by 0.
    auto part = [](double h, double n, double& out) {
        if (n < 1.0)
            return false;
        out = h / n;
        return true;
    };
    bool ok = true;
    if (m_nflights == 1 && m_nwlines == 1) {
        ok = part(H, A + e, r[0]);
        r[1] = r[2] = r[0];
    } else if (m_nwlines == 2) {
        if (!has1) {
            ok = part(H, A + B + e + 1, r[0]);
            r[1] = r[2] = r[0];
        } else {
            // A fixed landing height splits the storey: the first flight's steps plus the landing
            // share f1, so H 2750, f1 1375, A 7, B 7 and e 1 give 1375 / 8 = 171.875 for both
            // rises.
            ok = part(f1, A + 1, r[0]) && part(H - f1, B + e, r[1]);
            r[2] = r[1];
        }
    } else if (m_nflights == 3 && m_nwlines == 3) {
        if (has1 && has2) {
            ok = part(f1, A + 1, r[0]) && part(f2 - f1, B + 1, r[1]) && part(H - f2, C + e, r[2]);
        } else if (has1) {
            ok = part(f1, A + 1, r[0]) && part(H - f1, B + C + e + 1, r[1]);
            r[2] = r[1];
        } else if (has2) {
            ok = part(f2, A + B + 2, r[0]) && part(H - f2, C + e, r[2]);
            r[1] = r[0];
        } else {
            ok = part(H, A + B + C + e + 2, r[0]);
            r[1] = r[2] = r[0];
        }
    } else {
        ok = false;
    }
    if (!ok)
        return -1;
    for (int i = 0; i < 3; ++i)
        m_rise[i] = r[i];
    // The number of rises is taken from the stored step description, which must already hold one
    // entry per rise for these counts.
    m_nrises = m_steps_descr_count + e;
    return 0;
}

int ACRectStairDim::GetNRisesRange(int& max) const
{
    // These bounds are the same as in GetDefaultNRises, with the height clamped to 0..1e6 and the
    // most capped at ACRECT_MAX_RISES.
    int lo = static_cast<int>(std::floor(std::clamp(m_storey_h, 0.0, 1.0e6) / 300.0));
    lo = std::max(lo, m_top_to_floor ? std::max(m_nwlines - 1, 1) : m_nwlines);
    max = std::min(std::max(static_cast<int>(std::ceil(std::clamp(m_storey_h, 0.0, 1.0e6) / 100.0)), lo),
                   ACRECT_MAX_RISES);
    return lo;
}

int ACRectStairDim::GetGoingAndRise(int f, double (&going)[2], double (&rise)[2]) const
{
    going[0] = going[1] = rise[0] = rise[1] = 0.0;
    const int nf = std::clamp(m_nflights, 1, 3);
    // Any flight index is clamped to an existing flight.
    f = std::clamp(f, 0, nf - 1);
    // A walking line is usable only with a positive going and at least one step.
    auto usable = [&](int w) { return m_going_of_wline[w] > 0.0 && m_nsteps[w] >= 1; };
    auto take = [&](int k, int w) {
        going[k] = m_going_of_wline[w];
        rise[k] = m_rise[w];
    };
    if (m_nwlines == 1) {
        if (!usable(0))
            return -1;
        take(0, 0);
        return 0;
    }
    if (nf == 1 && m_nwlines == 2) {
        const bool u0 = usable(0), u1 = usable(1);
        if (!u0 && !u1)
            return -1;
        // With just one usable line both pairs copy it, and the return value is that line's index.
        if (u0 != u1) {
            const int w = u0 ? 0 : 1;
            take(0, w);
            take(1, w);
            return w;
        }
        take(0, 0);
        take(1, 1);
        // Differences within kTol are made exact, so rounding noise does not report the two lines
        // as different.
        if (std::fabs(going[0] - going[1]) <= kTol)
            going[1] = going[0];
        if (std::fabs(rise[0] - rise[1]) <= kTol)
            rise[1] = rise[0];
        return going[0] != going[1] || rise[0] != rise[1] ? 1 : 0;
    }
    if (m_nwlines == 2) {
        const bool u0 = usable(0), u1 = usable(1);
        if (!u0 && !u1)
            return -1;
        if (f == 0)
            take(0, u0 ? 0 : 1);
        else
            take(0, u1 ? 1 : 0);
        return 0;
    }
    const bool u[3] = {usable(0), usable(1), usable(2)};
    const int n = u[0] + u[1] + u[2];
    if (n == 0)
        return -1;
    if (n == 1) {
        take(0, u[0] ? 0 : u[1] ? 1 : 2);
        return 0;
    }
    if (!u[1] && !u[2]) {
        take(0, 0);
        return 0;
    }
    if (f == 0)
        take(0, u[0] ? 0 : 1);
    else if (f == 1)
        take(0, u[1] ? 1 : 2);
    else
        take(0, u[2] ? 2 : 1);
    return 0;
}

double ACRectStairDim::GetGoingsAlongTurn(int selector, double d) const
{
    if (m_nwlines < 2 || !(d > kTol))
        return -1.0;
    // The selector only picks a turn with three walking lines; otherwise turn 0 is used.
    selector = m_nwlines == 3 ? std::clamp(selector, 0, 1) : 0;
    double g0[2], r0[2];
    if (GetGoingAndRise(selector, g0, r0) < 0)
        return -1.0;
    if (m_nflights == 1) {
        const double g = std::min(g0[0], g0[1]);
        // For one flight the landing length counts in the smaller going: 500 over goings 250 and
        // 280 gives 2.0.
        return g > 0.0 ? m_lw / g : -1.0;
    }
    double g1[2], r1[2];
    if (GetGoingAndRise(selector + 1, g1, r1) < 0)
        return -1.0;
    const double g = std::min(g0[0], g1[0]);
    if (!(g > 0.0))
        return -1.0;

    BCArcLine path;
    path.AllocElements(8);
    path.AllocPoints(2);
    path.SetStart(0.0, 0.0, 0.0);
    // Straight parts no longer than kTol are left out of the path.
    auto straight = [&](double len) {
        if (len > kTol)
            path.AppendElement(len, 0.0);
    };
    auto arc = [&](double turn) { path.AppendElement(d, turn); };
    if (m_nflights == 2) {
        straight(m_dlnd[0]);
        arc(m_a_rad[0]);
        straight(m_dlnd[1]);
    } else if (m_nwlines == 2) {
        straight(m_dlnd[0]);
        arc(m_a_rad[0]);
        straight(m_lw);
        arc(m_a_rad[1]);
        straight(m_dlnd[1]);
    } else if (selector == 0) {
        straight(m_dlnd[0]);
        arc(m_a_rad[0]);
        straight(m_dlnd[1]);
    } else {
        straight(m_dlnd[2]);
        arc(m_a_rad[1]);
        straight(m_dlnd[3]);
    }
    int placed = 0;
    // Points are laid at chord g from the previous point, at most 64 of them, until the path has
    // no room for another.
    while (placed < 64 && path.AddPointAtChordFromLast(g, 0.0))
        ++placed;
    double x = path.m_start_x, y = path.m_start_y;
    if (path.m_point_cnt > 0) {
        x = path.m_points[path.m_point_cnt - 1].x;
        y = path.m_points[path.m_point_cnt - 1].y;
    }
    // Whole chords plus the straight remainder to the path end: three points and 125 left with g
    // 250 give 3.5.
    return placed + acplane::Dist(x, y, path.m_end_x, path.m_end_y) / g;
}

// Indices are clamped to 0..2, so any int reads an existing element.
double ACRectStairDim::GetOverlap(int i) const { return m_overlap[std::clamp(i, 0, 2)]; }

int ACRectStairDim::GetNStepsOfWLine(int i) const { return m_nsteps[std::clamp(i, 0, 2)]; }

int ACRectStairDim::GetDistributionStrategy(int* count) const
{
    if (count) {
        *count = 1;
        // One strategy is offered without surplus steps; two walking lines with a surplus give 2,
        // three give 3 for a surplus of one and 6 beyond that.
        if (m_nwlines == 2 && m_surplus > 0)
            *count = 2;
        else if (m_nwlines == 3 && m_surplus == 1)
            *count = 3;
        else if (m_nwlines == 3 && m_surplus > 1)
            *count = 6;
    }
    // The stored strategy is returned whether or not count is asked for.
    return m_strategy;
}
