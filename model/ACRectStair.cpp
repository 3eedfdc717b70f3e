// The stair with rectangular steps: model, defaults of a new layout and the recalculation
// chain from the dimensions to outlines, walking lines and step points.

#include "model/ACRectStair.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/geometry/BCLine.h"
#include "model/ACPlaneMath.h"
#include "model/ACStair.h"
#include "model/ProfileRecord.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A non-finite angle becomes 0 so that NaN cannot reach the start direction or the step edges.
double NormAngle(double a) { return std::isfinite(a) ? acplane::Normalized(a) : 0.0; }

}  // namespace

ACRectStair::ACRectStair()
{
    SetName(u"UNNAMED");
    SetSysInfo(u"NOT SPECIFIED HERE");
    m_prj_data.ClearProject();
    m_prj_data.ClearOwner();
    m_info.m_nflights = 1;
    m_info.m_nwlines = 1;
    m_info.m_direction = 1;
    m_info.m_use_walls = 0;
    m_info.Reset();
    m_calc_state = 0;
}

void ACRectStair::SetText(char16_t* buf, std::u16string_view text)
{
    std::memset(buf, 0, sizeof(char16_t) * ACRECTSTAIR_TEXT_CAP);
    KCCopyText(buf, ACRECTSTAIR_TEXT_CAP, text);
}

void ACRectStair::SetName(std::u16string_view text) { SetText(m_name, text); }

void ACRectStair::SetSysInfo(std::u16string_view text) { SetText(m_sys_info, text); }

int ACRectStair::SetCeilingThickness(double d)
{
    m_dceiling = std::clamp(d, 0.0, 1000.0);
    // std::clamp hands NaN back unchanged, since every comparison with it is false; the test d ==
    // d catches it and stores 0.
    if (!(d == d))
        m_dceiling = 0.0;
    return 0;
}

void ACRectStair::FlightWalkingArea(int f, double& lo, double& hi) const
{
    f = std::clamp(f, 0, 2);
    // The usable width adds both flight limits to the flight width. At 1000 or more the area is
    // fixed at 400..600; below it scales, so 900 gives 360..540, and both branches meet at 1000.
    const double w = m_dim.m_w[f] + m_info.m_inner_fllim[f] + m_info.m_outer_fllim[f];
    if (w >= 1000.0) {
        lo = 400.0;
        hi = 600.0;
    } else {
        lo = 2.0 * w / 5.0;
        hi = 3.0 * w / 5.0;
    }
}

void ACRectStair::GetWLineDistanceLimits(int i, double& lo, double& hi) const
{
    int f = 0;
    if (i == 1 && m_info.m_nflights >= 2)
        f = 1;
    else if (i == 2 && m_info.m_nflights == 3)
        f = 2;
    FlightWalkingArea(f, lo, hi);
}

double ACRectStair::GetStepThickness3D(int i) const
{
    const int n = m_shapes.m_inner_steps.m_point_cnt;
    i = std::clamp(i, 0, std::max(n - 1, 0));
    const double d = m_dim.m_step_d;
    // Only type 3 with any walking line count other than 1 and a positive landing thickness uses a
    // second thickness; a NaN thickness fails the test too.
    if (m_info.m_nwlines == 1 || m_constr.m_type != 3 || !(m_constr.m_lnd_step_d > 0.0))
        return d;
    const int c0 = m_wlines[0].m_point_cnt, c1 = m_wlines[1].m_point_cnt;
    // The landing steps: the last step point of a run before a landing.
    if (i + 1 == c0 || (m_info.m_nflights == 3 && m_info.m_nwlines == 3 && i + 1 == c0 + c1))
        return m_constr.m_lnd_step_d;
    return d;
}

void ACRectStair::UpdateTurnAngle()
{
    m_a0 = acplane::StartDirection(m_info.m_nflights, m_info.m_direction, m_dim.m_a[0]);
}

int ACRectStair::IsWithinWalkabilityLimits(int i) const
{
    i = std::clamp(i, 0, 2);
    const double h = m_dim.m_rise[i], g = m_dim.m_going_of_wline[i];
    // The step rule is two rises plus a going: rise 180 and going 270 give 630.
    return ACStair::IsWithinWalkabilityLimits(h, g, 2.0 * h + g);
}

int ACRectStair::GetWalkingAreaOfTurn(int turn, double& goings, int use_upper, double limit) const
{
    // Only with three walking lines does the turn choose its pair of flights (turn 0: flights 0
    // and 1, turn 1: flights 1 and 2). Otherwise every flight of the stair is measured, and turn 0
    // is asked for.
    const int selector = m_info.m_nwlines < 3 ? 0 : std::clamp(turn, 0, 1);
    int first = 0, last = 0;
    if (m_info.m_nflights == 2) {
        last = 1;
    } else if (m_info.m_nflights == 3) {
        if (m_info.m_nwlines == 3) {
            first = selector;
            last = selector + 1;
        } else {
            last = 2;
        }
    }
    double measure = 0.0, lo = 0.0, hi = 0.0;
    // Keeps the narrowest midpoint of the flights' walking areas: usable widths 900 and 1100 give
    // midpoints 450 and 500, so 450.
    for (int f = first; f <= last; ++f) {
        FlightWalkingArea(f, lo, hi);
        const double mid = (lo + hi) / 2.0;
        if (f == first || mid < measure)
            measure = mid;
    }
    // With use_upper the measure becomes the upper limit of the last flight examined, not of the
    // narrowest.
    if (use_upper)
        measure = hi;
    goings = m_dim.GetGoingsAlongTurn(selector, measure);
    return goings >= limit ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Recalculation entries

int ACRectStair::InitFromNewType(int nflights, int walls, int nwlines, int direction)
{
    for (int& s : m_info.m_selected)
        s = -1;
    const int nf = std::clamp(nflights, 1, 3);
    m_calc_state = -1;
    m_info.m_direction = direction;
    m_info.m_nflights = nf;
    m_info.m_nwlines = nwlines;
    m_info.m_use_walls = walls;
    m_info.Reset();
    m_dim.InitFromNewType(nf, nwlines);
    UpdateTurnAngle();
    // Construction types above 3 are capped at 3; a negative type keeps the profile it has.
    m_constr.m_type = std::min(m_constr.m_type, 3);
    if (m_constr.m_type >= 0)
        SetDefaultConstrProfile(m_constr.m_type, m_constr.m_profile, 0);

    if (SetShapesAndCalcLines() != 0) {
        OutputErrorMessage(u"SetShapesAndCalcLines() failed");
        OutputErrorMessage(u"RecalcRectStair() failed");
        return -1;
    }
    if (ConstructStair(1, 1) != 0) {
        OutputErrorMessage(u"ConstructStair() failed");
        OutputErrorMessage(u"RecalcRectStair() failed");
        return -1;
    }
    // The railing is set up for the new flight count only after the stair is built, so a failed
    // build leaves the previous layout's railing.
    m_banister.InitFromNumberOfFlights(nf);
    // A side part the new layout leaves too short holds back the elements just given to it, as
    // every later calculation of the railing (an opened project's among them) does; one the
    // recalculated lines leave too short holds them back after the recalculation.
    m_banister.HoldShortSideParts();
    m_banister.Recalc(-1, -1);
    if (m_banister.HoldShortSideParts() != 0)
        m_banister.Recalc(-1, -1);
    return 0;
}

int ACRectStair::RecalcRectStair(int reset_railing, int strings_from_goings)
{
    if (SetShapesAndCalcLines() != 0) {
        OutputErrorMessage(u"SetShapesAndCalcLines() failed");
        return -1;
    }
    if (ConstructStair(reset_railing, strings_from_goings) != 0) {
        OutputErrorMessage(u"ConstructStair() failed");
        return -1;
    }
    return 0;
}

int ACRectStair::SetStartDirection(double angle)
{
    m_a0 = NormAngle(angle);
    return RecalcRectStair(0, 0);
}

int ACRectStair::ReverseRunDirection()
{
    // The railing keeps what was set at its joints, as with the stair of kind 1000.
    const ACBanister before = m_banister;
    m_info.m_direction = -m_info.m_direction;
    const int r = RecalcRectStair(0, 0);
    // The saved ends return only after a successful recalculation of a stair with a railing;
    // otherwise the recalculated railing stands as it is.
    if (r == 0 && m_nbanisters > 0) {
        m_banister.TakeEndsFrom(before);
        m_banister.Recalc(-1, -1);
    }
    return r;
}

int ACRectStair::SetGPlus(double g, int step, int wl)
{
    if (m_dim.SetGPlus(g, step, wl) != 0) {
        OutputErrorMessage(u"SetGPlus() failed");
        return -1;
    }
    if (RecalcRectStair(1, 1) != 0) {
        OutputErrorMessage(u"RecalcRectStair() failed");
        return -1;
    }
    return 0;
}

int ACRectStair::RecalcFromNewConstr(const ACConstr& constr)
{
    for (int& s : m_info.m_selected)
        s = -1;
    const int before = m_constr.m_type;
    m_constr = constr;
    m_constr.m_type = std::min(m_constr.m_type, 3);
    // Another construction type builds its lines from nothing, as an opened project does:
    // nothing of the type before stays behind.
    if (m_constr.m_type != before)
        m_constr.ResetGeometry();
    // ConstructStair needs state 5, so a stair with incomplete steps refuses the construction
    // while keeping the new settings.
    if (ConstructStair(1, 1) != 0)
        return KCErrReturnI(u"ACRectStair", u"RecalcFromNewConstr", 316, m_constr.m_type, 0.0, -7);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Chain

int ACRectStair::SetShapesAndCalcLines()
{
    const double placement[4] = {m_x0, m_y0, m_z0, m_a0};
    if (m_shapes.InitShapes(placement, m_info, m_dim) != 0)
        return KCErrReturnI(u"ACRectStair", u"SetShapesAndCalcLines", 328, 1, 0.0, -1);
    m_calc_state = 1;
    // CalcWLines writes no message of its own, so its failure returns -3 unreported, with the
    // state left at 1.
    if (CalcWLines() != 0)
        return -3;
    if (SetPointsFromStepData() < 0)
        return KCErrReturnI(u"ACRectStair", u"SetShapesAndCalcLines", 334, 2, 0.0, -1);
    return 0;
}

int ACRectStair::CalcWLines()
{
    for (KCPointAL& wl : m_wlines)
        wl.Reset();
    const int nf = m_info.m_nflights, nw = m_info.m_nwlines;
    if (nw < 1 || nw > 3 || nf < 1 || nf > 3)
        return -1;
    const double dir = m_info.m_direction < 0 ? -1.0 : 1.0;
    const BCArcLine& inner = m_shapes.m_inner_steps;
    // The centre line of flight f from the start of inner element e, `along` further on.
    auto lay = [&](KCPointAL& wl, int e, int f, double along, double length) {
        // A line is laid only on an existing straight element with a non-negative length. The
        // first failure also stops every later line, as the loop ends on !ok.
        if (e < 0 || e >= inner.m_cnt || !inner.m_elements[e].IsStraight() || length < 0.0)
            return false;
        const BCArcLineElement& el = inner.m_elements[e];
        const double h = m_dim.m_w[f] / 2.0;
        // The start lies half the flight width square to the element, on the side given by dir,
        // then `along` down the element. With sa 0 the element runs along +y, so dir 1 and width
        // 900 put the start 450 towards -x of the element's start.
        const double x = el.sx - dir * h * el.cos_sa + along * el.sin_sa;
        const double y = el.sy + dir * h * el.sin_sa + along * el.cos_sa;
        wl.SetStart(x, y, el.sa);
        return wl.AppendElement(length, 0.0) != nullptr;
    };
    bool ok = true;
    if (nf == 1 && nw == 2) {
        // One flight with two walking lines: the first covers m_ld from the start, and the second
        // starts m_lw later and runs to the flight's end. A flight of 4000 with m_ld 1800 and m_lw
        // 1000 gives 0..1800 and 2800..4000.
        const double l0 = m_dim.m_ld, l1 = m_dim.m_l[0] - m_dim.m_ld - m_dim.m_lw;
        ok = lay(m_wlines[0], 0, 0, 0.0, l0) && lay(m_wlines[1], 0, 0, m_dim.m_ld + m_dim.m_lw, l1);
    } else {
        for (int i = 0; i < nw && ok; ++i) {
            int e = 2 * i, f = i;
            if (nf == 3 && nw == 2 && i == 1) {
                e = 4;
                f = 2;
            }
            ok = inner.m_cnt > e && lay(m_wlines[i], e, f, 0.0, inner.m_elements[e].r);
        }
    }
    if (!ok)
        return -1;
    m_calc_state = 2;
    for (int i = 0; i < 3; ++i) {
        m_wline_ends[i] = m_wlines[i].m_start_x;
        m_wline_ends[3 + i] = m_wlines[i].m_start_y;
        m_wline_ends[6 + i] = m_wlines[i].m_end_x;
        m_wline_ends[9 + i] = m_wlines[i].m_end_y;
    }
    return 0;
}

int ACRectStair::SetPointsFromStepData()
{
    if (m_calc_state < 2)
        return KCErrReturnI(u"ACRectStair", u"SetPointsFromStepData", 385, m_calc_state, 0.0, -1);
    // The state drops to 2 at once, so a failure anywhere below leaves it there and ConstructStair
    // refuses to run.
    m_calc_state = 2;
    for (KCPointAL& wl : m_wlines)
        wl.m_point_cnt = 0;
    for (BCArcLine* p : {&m_shapes.m_outer_steps, &m_shapes.m_inner_steps, &m_shapes.m_outer_overlaps,
                         &m_shapes.m_inner_overlaps})
        p->m_point_cnt = 0;

    const int nw = std::clamp(m_info.m_nwlines, 1, 3);
    const double dir = m_info.m_direction < 0 ? -1.0 : 1.0;
    double z = m_z0 + m_dim.m_rise[0];
    int w = 0;
    int elem = 0;
    double inner_off = 0.0, outer_off = 0.0;  // distances carried from a landing or a corner
    int index = 0;
    // The next point of walking line w at the chord g from its last point (or its start), and
    // the front edges on both step paths at the same distance from the start of the run.
    auto place = [&](double g, int entry) {
        KCPointAL& wl = m_wlines[w];
        BCArcLinePoint* p = wl.AddPointAtChordFromLast(g, z);
        if (!p) {
            OutputErrorMessage(u"SetPointsFromStepData: wl=%d, i=%d", w, entry);
            return false;
        }
        // Every front edge takes a quarter turn from its walking line's start angle, towards the
        // side set by the run direction.
        const double edge = NormAngle(dir * kPi / 2.0 + wl.m_start_angle);
        p->value = edge;
        // index runs on across walking lines and is also the step number passed to AddStepPoints
        // with ACSTEP_FRONT or'ed in.
        p->data = index;
        const double s = acplane::Dist(wl.m_start_x, wl.m_start_y, p->x, p->y);
        if (m_shapes.AddStepPoints(elem, s + inner_off, s + outer_off, z, edge, index | ACSTEP_FRONT) != 0) {
            OutputErrorMessage(u"SetPointsFromStepData: wl=%d, i=%d", w, entry);
            return false;
        }
        ++index;
        return true;
    };
    if (!place(0.0, -1))
        return -1;
    const int n = std::clamp(m_dim.m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    // The last entry of the step description is never read, as the loop stops one short of the
    // count.
    for (int i = 0; i + 1 < n; ++i) {
        const int kind = m_dim.m_steps_descr_kind[i];
        if (IsLandingEntry(kind)) {
            if (w + 1 >= nw)
                return KCErrReturnI(u"ACRectStair", u"SetPointsFromStepData", 429, i, 0.0, -1);
            ++w;
            z += m_dim.m_rise[w];
            if (kind == STEP_LND0) {
                inner_off = outer_off =
                    acplane::Dist(m_wlines[0].m_start_x, m_wlines[0].m_start_y, m_wlines[1].m_start_x, m_wlines[1].m_start_y);
            } else {
                // The flight after the turn: its outer side starts the corner distance before
                // the inner one.
                const int turn = kind == STEP_LND1 ? 0 : 1;
                // LND12 skips four elements where LND1 and LND2 skip two. The inner path then
                // restarts at 0, while the outer takes the corner distance for the turn's angle
                // and the widths of the flights on both sides.
                elem += kind == STEP_LND12 ? 4 : 2;
                double after = 0.0;
                CalcOffsetCornerDistances(m_dim.m_a_rad[turn], m_dim.m_w[turn], m_dim.m_w[turn + 1], after);
                inner_off = 0.0;
                outer_off = after;
            }
            if (!place(m_dim.m_steps_descr_lnd_delta[w - 1], i))
                return -1;
        } else if (IsStepEntry(kind)) {
            z += m_dim.m_rise[w];
            if (!place(m_dim.m_steps_descr_going[i], i))
                return -1;
        }
    }
    if (m_wlines[0].m_point_cnt == 0)
        return KCErrReturnI(u"ACRectStair", u"SetPointsFromStepData", 452, 0, 0.0, -1);
    m_calc_state = 4;
    const int counts[3] = {m_wlines[0].m_point_cnt, m_wlines[1].m_point_cnt, m_wlines[2].m_point_cnt};
    if (m_shapes.SetRectStepsFromWLinePoints(m_info, m_wlines, counts) != 0)
        return KCErrReturnI(u"ACRectStair", u"SetPointsFromStepData", 456, counts[0], 0.0, -1);
    // State 5 is what ConstructStair and CalculateNewSaddledStrings require.
    m_calc_state = 5;
    return 0;
}
