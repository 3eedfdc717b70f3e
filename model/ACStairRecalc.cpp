// Recalculation chain of the stair with winding steps: step outlines, inner radius, walking
// line, number of rises, step points, winder distribution, steps, construction, stringers
// and railing, in this order. Every entry returns 0 on success and a negative code on
// failure; the calculation state tells how far the last run came.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACPlaneMath.h"
#include "model/ACStair.h"
#include "model/ProfileRecord.h"


namespace {

constexpr double kPi = std::numbers::pi;

double NormAngle(double a)
{
    return std::isfinite(a) ? acplane::Normalized(a) : 0.0;
}

// Restores the debug switch of the traces when it goes out of scope.
class DebugSwitchOff {
public:
    DebugSwitchOff() : m_saved(g_debug_switch) { g_debug_switch = 0; }
    ~DebugSwitchOff() { g_debug_switch = m_saved; }
    DebugSwitchOff(const DebugSwitchOff&) = delete;
    DebugSwitchOff& operator=(const DebugSwitchOff&) = delete;

private:
    int m_saved;
};

}  // namespace

int ACStair::InitFromNewType(int nflights, int direction, int mode, int walls)
{
    m_shapes.m_selected[0] = m_shapes.m_selected[1] = m_shapes.m_selected[2] = -1;
    m_calc_state = -1;
    m_info.m_nflights = std::clamp(nflights, 1, 3);
    m_info.m_direction = direction;
    m_info.m_calc_mode = mode;
    m_info.m_use_walls = walls;
    if (m_constr.m_type == 4)
        m_constr.m_type = 3;
    if (m_constr.m_type >= 0 && m_constr.m_type <= 3)
        SetDefaultConstrProfile(m_constr.m_type, m_constr.m_profile, 0);
    m_constr.m_profile_type10_height = 0.0;
    for (ACStrings& s : m_strings)
        s.m_constr_mask = 2;
    if (!SetDefaultValues())
        return KCErrReturnI(u"ACStair", u"InitFromNewType", 268, 0, 0.0, -1);
    UpdateTurnAngle();
    if (m_info.m_calc_mode != 1)
        MeasValResetToStart();

    int r = 0;
    {
        DebugSwitchOff quiet;
        const ACStairDim dims(m_dim);
        r = RecalcFromNewDimensions(dims, 1, 1);
    }
    if (r != 0) {
        if (!SetDefaultValues())
            return KCErrReturnI(u"ACStair", u"InitFromNewType", 287, 0, 0.0, -1);
        const ACStairDim dims(m_dim);
        r = RecalcFromNewDimensions(dims, 1, 1);
    }
    if (r != 0) {
        m_dim.m_l[0] = 6000.0;
        m_dim.m_l[1] = 4000.0;
        m_dim.m_l[2] = 4000.0;
        m_dim.m_a[0] = m_dim.m_a[1] = 90.0;
        m_constr = ACConstr();
        const ACStairDim dims(m_dim);
        r = RecalcFromNewDimensions(dims, 1, 1);
    }
    m_banister.InitFromNumberOfFlights(m_info.m_nflights);
    // A side part the new layout leaves too short holds back the elements just given to it, as
    // every later calculation of the railing (an opened project's among them) does; one the
    // recalculated lines leave too short holds them back after the recalculation.
    m_banister.HoldShortSideParts();
    m_banister.Recalc(-1, -1);
    if (m_banister.HoldShortSideParts() != 0)
        m_banister.Recalc(-1, -1);
    return r;
}

int ACStair::RecalcFromNewDimensions(const ACStairDim& dims, int reset_distance, int reset_defaults)
{
    m_shapes.m_selected[0] = m_shapes.m_selected[1] = m_shapes.m_selected[2] = -1;
    for (int i = 1; i < 3; ++i) {
        m_dim.m_inner_fllim[i] = m_dim.m_inner_fllim[0];
        m_dim.m_outer_fllim[i] = m_dim.m_outer_fllim[0];
    }
    const ACStairDim backup(m_dim);
    // The construction keeps what a failed run computed into it: it is put back as well. Its
    // copy goes into the room the stair keeps for it, whose lists are already there.
    if (!m_constr_keep)
        m_constr_keep = std::make_unique<ACConstr>();
    *m_constr_keep = m_constr;
    m_dim = dims;
    m_dim.CalcDerivedDims(m_info.m_calc_mode, m_info.m_nflights);
    double dwline[3];
    std::copy(std::begin(m_dim.m_dwline), std::end(m_dim.m_dwline), dwline);
    const int r = RecalcKC4Stair(reset_distance, reset_defaults, 0);
    if (r == 0)
        return 0;
    m_dim = backup;
    std::copy(std::begin(dwline), std::end(dwline), m_dim.m_dwline);
    m_constr = *m_constr_keep;
    if (RecalcKC4Stair(reset_distance, reset_defaults, 0) == 0)
        return KCErrReturnI(u"ACStair", u"RecalcFromNewDimensions", 368, 1, 0.0, r);
    return KCErrReturnI(u"ACStair", u"RecalcFromNewDimensions", 366, 0, 0.0, -1);
}

int ACStair::RecalcKC4Stair(int reset_distance, int reset_defaults, int keep_rises)
{
    const double origin[4] = {m_x0, m_y0, m_z0, m_a0};
    if (m_shapes.InitShapes(m_info, origin, m_dim) != 0)
        return KCErrReturnI(u"ACStair", u"RecalcKC4Stair", 389, 1, 0.0, -21);
    if (reset_distance) {
        double lo = 0.0, hi = 0.0;
        GetWLineDistanceLimits(lo, hi);
        m_dim.m_dwline[0] = (lo + hi) / 2.0;
    }
    int r = 0;
    if (m_info.m_calc_mode == 1) {
        r = CalculateSolutionsBalancingAndSteps(reset_distance, keep_rises);
        if (r != 0)
            return KCErrReturnI(u"ACStair", u"RecalcKC4Stair", 406, 2, 0.0, r);
    } else {
        r = CalculateFreestyleSteps(reset_distance, keep_rises);
        if (r != 0)
            return KCErrReturnI(u"ACStair", u"RecalcKC4Stair", 414, 3, 0.0, r);
    }
    if (keep_rises)
        return 0;
    if (CalculateConstructionAndBanister(reset_defaults, reset_defaults) != 0)
        return KCErrReturnI(u"ACStair", u"RecalcKC4Stair", 424, 3, 0.0, -23);
    return 0;
}

int ACStair::RecalcFromNewConstr(const ACConstr& constr)
{
    m_shapes.m_selected[0] = m_shapes.m_selected[1] = m_shapes.m_selected[2] = -1;
    if (m_constr.m_type == 1 && m_dim.m_inner_r != 0.0)
        return -1;
    const int before = m_constr.m_type;
    m_constr = constr;
    if (m_constr.m_type >= 4)
        m_constr.m_type = 3;
    // Another construction type builds its lines from nothing, as an opened project does:
    // nothing of the type before stays behind.
    if (m_constr.m_type != before)
        m_constr.ResetGeometry();
    // Lateral beams take no rounded inner corners: the steps are laid out again without them,
    // keeping the rises, as the stair is computed when it is opened.
    if (m_constr.m_type == 1 && m_dim.m_inner_r != 0.0 && m_info.m_calc_mode == 1 &&
        CalculateSolutionsBalancingAndSteps(0, 1) != 0)
        return KCErrReturnI(u"ACStair", u"RecalcFromNewConstr", 455, 1, 0.0, -7);
    if (CalculateConstructionAndBanister(0, 1) != 0)
        return KCErrReturnI(u"ACStair", u"RecalcFromNewConstr", 455, 0, 0.0, -7);
    return 0;
}

int ACStair::SetNRises(int n)
{
    n = std::min(n, m_dim.m_max_rises);
    n = std::max(n, m_dim.m_min_rises);
    m_dim.m_nrises = n;
    if (SetPointsFromSolutions(1) != 0)
        return -1;
    // A measured stair's steps are its measures, whatever rebuilds it later (an open among
    // them): the steps of the new count become its measures and it is built on them.
    if (m_info.m_calc_mode == 0 && (MeasValTakeCurrentSteps() != 0 || RecalcKC4Stair(0, 0, 1) != 0))
        return -1;
    if (CalculateConstructionAndBanister(0, 1) != 0)
        return -1;
    // Every nosing has moved: a railing that follows control points gets its default ones anew
    // (the posts stay), as after a new storey height.
    if (m_nbanisters > 0 && m_banister_valid && m_banister.m_type)
        m_banister.SetDefaultControlPoints();
    return 0;
}

int ACStair::RecalcFromNewWLineDistance()
{
    if (m_info.m_calc_mode == 0)
        return -1;
    const int r = CalculateSolutionsBalancingAndSteps(0, 0);
    if (r != 0)
        return r;
    // A construction that cannot be built fails the entry so that the command restores the stair.
    return CalculateConstructionAndBanister(0, 1) != 0 ? -23 : 0;
}

int ACStair::RecalcFromNewFlightLimits()
{
    if (m_info.m_calc_mode == 0)
        return -1;
    double lo = 0.0, hi = 0.0;
    GetWLineDistanceLimits(lo, hi);
    if (m_dim.m_dwline[0] < lo)
        m_dim.m_dwline[0] = lo;
    if (m_dim.m_dwline[0] > hi)
        m_dim.m_dwline[0] = hi;
    const int r = CalculateSolutionsBalancingAndSteps(1, 0);
    if (r != 0)
        return r;
    return CalculateConstructionAndBanister(0, 1) != 0 ? -23 : 0;
}

int ACStair::ReverseRunDirection()
{
    // The railing lies along the stair's side lines in its own terms (stations, heights, the
    // offsets of its ends at the corners), which the mirrored stair keeps: it keeps what was
    // set at its joints, as the same stair made to the other side with the same edits has it,
    // instead of the default gaps a new layout of the joints would give them.
    const ACBanister before = m_banister;
    m_info.m_direction = -m_info.m_direction;
    if (m_wline.m_rot_valid) {
        const int n = std::clamp(m_wline.GetPointCount(), 0, ACSTAIR_STEP_VALUES_MAX);
        for (int i = 0; i < n; ++i)
            m_wline.m_rotations[i] = -m_wline.m_rotations[i];
    }
    const int r = RecalcKC4Stair(0, 0, 0);
    if (r == 0 && m_nbanisters > 0 && m_calc_state >= 6) {
        m_banister.TakeEndsFrom(before);
        m_banister.Recalc(-1, -1);
    }
    return r;
}

int ACStair::FindBestNRises()
{
    return FindBestNRises(m_wline, m_wline.m_first_going, m_dim);
}

// Inner side restored from the route, inner radius, step lists: the common start of both
// step builders.
static void PrepareSides(ACStair& s, int rounded)
{
    s.m_shapes.m_inner_side.CopyElements(s.m_shapes.m_inner_route);
    s.m_dim.m_inner_r = std::fabs(s.m_dim.m_inner_r);
    if (rounded)
        s.m_shapes.RoundInnerCorners(s.m_dim.m_a_rad, s.m_info.m_nflights, s.m_dim.m_max_inner_r, s.m_dim.m_inner_r);
    else
        s.m_dim.m_inner_r = 0.0;
    s.m_shapes.BuildInnerOverlapGuide();
    s.m_calc_state = 1;
}

int ACStair::CalculateSolutionsBalancingAndSteps(int full, int keep_rises)
{
    if (m_calc_state < 3 && keep_rises == 0)
        full = 1;
    const int nf = m_info.m_nflights;
    PrepareSides(*this, (nf == 2 || nf == 3) && m_constr.m_type != 1 && m_info.m_calc_mode == 1);
    if (full) {
        if (SetWLine(1) != 0)
            return KCErrReturnI(u"ACStair", u"CalculateSolutionsBalancingAndSteps", 712, 0, 0.0, -3);
        if (keep_rises == 0)
            m_dim.m_nrises = FindBestNRises();
        m_calc_state = 3;
        if (SetPointsFromSolutions(1) != 0)
            return KCErrReturnI(u"ACStair", u"CalculateSolutionsBalancingAndSteps", 721, 1, 0.0, -6);
    } else {
        if (SetWLine(0) != 0)
            return KCErrReturnI(u"ACStair", u"CalculateSolutionsBalancingAndSteps", 728, 0, 0.0, -3);
        m_calc_state = 3;
        if (SetPointsFromSolutions(0) != 0)
            return KCErrReturnI(u"ACStair", u"CalculateSolutionsBalancingAndSteps", 732, 1, 0.0, -6);
    }
    return 0;
}

int ACStair::CalculateFreestyleSteps(int full, int keep_rises)
{
    if (m_calc_state < 3 && keep_rises == 0)
        full = 1;
    PrepareSides(*this, 0);
    // A stair built on measures has no walking-line layout by rise count (rise, zones, step
    // angles, the point one going before the top): what a computed layout before the switch or
    // a new rise count left there goes, as a stair opened from its file has none.
    m_wline = ACWLine();
    if (SetWLine(1) != 0)
        return KCErrReturnI(u"ACStair", u"CalculateFreestyleSteps", 764, 0, 0.0, -3);
    m_calc_state = 4;
    if (SetStepsFromMeasuredValues(full) != 0)
        return KCErrReturnI(u"ACStair", u"CalculateFreestyleSteps", 771, 1, 0.0, -6);
    return 0;
}

int ACStair::SetWLine(int reset)
{
    const double offset = m_dim.m_dwline[0] - m_dim.m_inner_fllim[0];
    if (!m_wline.Init(m_shapes.m_inner_side, reset, m_info.m_direction, m_dim.m_dbtm > 0.0 ? 1 : 0,
                      m_dim.m_dtop > 0.0 ? 1 : 0, offset, m_dim.m_gfirst[0]))
        return KCErrReturnI(u"ACStair", u"SetWLine", 800, 0, 0.0, -3);
    m_shapes.m_wl_x1 = m_wline.m_start_x;
    m_shapes.m_wl_y1 = m_wline.m_start_y;
    m_shapes.m_wl_x2 = m_wline.BCArcLine::m_end_x;
    m_shapes.m_wl_y2 = m_wline.BCArcLine::m_end_y;

    if (m_dim.m_glast == -1.0) {
        const BCArcLine& outer = m_shapes.m_outer_side;
        const double back = m_dim.GetTopOverlap(0);
        const double px = outer.m_end_x - back * std::sin(outer.m_end_angle);
        const double py = outer.m_end_y - back * std::cos(outer.m_end_angle);
        const double a = NormAngle(m_wline.m_end_angle + m_info.m_direction * kPi / 2.0);
        const int n = m_wline.GetCount();
        m_wline.m_point_cnt = 0;
        const BCArcLinePoint* cut = m_wline.AddRayIntersectionPointInRange(n - 3, n - 1, px, py, 0.0, a, px, py);
        // Only a crossing on the ray (in front of P, within its 5000 mm) counts.
        if (cut && ((cut->x - px) * std::sin(a) + (cut->y - py) * std::cos(a) < -1e-6 ||
                    std::hypot(cut->x - px, cut->y - py) > 5000.0)) {
            m_wline.m_point_cnt = 0;
            cut = nullptr;
        }
        if (cut) {
            m_wline.CutAtLastPoint();
            m_wline.m_point_cnt = 0;
        }
    } else if (m_dim.m_glast > 0.0) {
        m_wline.Reverse();
        m_wline.m_point_cnt = 0;
        const BCArcLinePoint* p = m_wline.AddPointAtChordFromLast(m_dim.m_glast, 0.0);
        if (!p) {
            m_wline.Reverse();
            return KCErrReturnI(u"ACStair", u"SetWLine", 847, 0, m_dim.m_glast, -3);
        }
        m_wline.ReverseWithPoints();
        m_wline.CutAtLastPoint();
        m_wline.m_point_cnt = 0;
    }
    m_calc_state = 2;
    return 0;
}

int ACStair::SetPointsFromSolutions(int reset)
{
    if (m_calc_state < 3)
        return KCErrReturnI(u"ACStair", u"SetPointsFromSolutions", 1241, m_calc_state, 0.0, -4);
    m_calc_state = 3;
    const int n = m_dim.m_nrises;
    const double glast = m_dim.m_glast;
    const int c = n - (m_dim.m_top_to_floor == 1 ? 0 : 1) - (glast > 0.0 ? 1 : 0);
    const int npoints = glast > 0.0 ? c : c - 1;
    // The walking line holds at most 128 step points; more can never be placed.
    if (n < 1 || npoints > ACSTAIR_STEP_VALUES_MAX)
        return KCErrReturnI(u"ACStair", u"SetPointsFromSolutions", 1296, 0, 0.0, -4);
    const double going = c >= 1 ? m_wline.FindStepForCount(c, m_wline.m_first_going) : 0.0;
    if (!m_wline.SetWLPoints(npoints, reset, going, 0.0, m_z0, m_dim.m_storey_h / n))
        return KCErrReturnI(u"ACStair", u"SetPointsFromSolutions", 1296, 0, going, -4);
    if (m_wline.GetPointCount() < 1)
        return KCErrReturnI(u"ACStair", u"SetPointsFromSolutions", 1301, 1, 0.0, -4);
    if (!m_wline.Balance())
        return KCErrReturnI(u"ACStair", u"SetPointsFromSolutions", 1305, 0, 0.0, -5);
    m_calc_state = 4;
    return SetSteps();
}

int ACStair::SetSteps()
{
    if (m_calc_state < 4)
        return KCErrReturnI(u"ACStair", u"SetSteps", 867, m_calc_state, 0.0, -1);
    m_calc_state = 4;
    m_wline.UpdateStepRecords();
    if (m_shapes.SetStepsFromWLinePoints(m_wline.m_points, m_info, m_wline.GetPointCount()) != 0)
        return KCErrReturnI(u"ACStair", u"SetSteps", 874, m_wline.GetPointCount(), 0.0, -1);
    m_calc_state = 5;
    return 0;
}

int ACStair::CalculateConstructionAndBanister(int reset_posts, int reset_controls)
{
    if (m_constr_switch == 0)
        return 0;
    if (m_calc_state < 5)
        return KCErrReturnI(u"ACStair", u"CalculateConstructionAndBanister", 1849, m_calc_state, 0.0, -1);
    m_constr.m_lat_profile = 0;
    if (m_constr.m_type != 3)
        m_constr.m_use_step_mount = 0;
    m_strings[0].m_recalculated = 0;
    m_strings[1].m_recalculated = 0;
    ACConstrInput in;
    FillConstrInput(in);
    const int r = m_constr.Create(in);
    if (r != 0)
        return KCErrReturnI(u"ACStair", u"CalculateConstructionAndBanister", 1862, r, 0.0, -1);
    if (m_constr.m_type == 2) {
        if (CalculateNewSaddledStrings(reset_controls) != 0)
            OutputErrorMessage(u"CalculateConstructionAndBanister 1");
    } else if (m_constr.m_type == 3) {
        if (CalculateNewLateralStrings(reset_controls) != 0)
            OutputErrorMessage(u"CalculateConstructionAndBanister 2");
    }
    m_calc_state = 6;
    CalculateBanister(reset_posts);
    return 0;
}

int ACStair::IsWithinWalkabilityLimits() const
{
    if (m_info.m_calc_mode != 1)
        return 1;
    return IsWithinWalkabilityLimits(m_wline.m_rise, m_wline.m_going, m_wline.m_step_rule);
}

int ACStair::GetWLineEdgeCrossings(BCArcLine& path) const
{
    path = static_cast<const BCArcLine&>(m_wline);
    path.m_point_cnt = 0;
    const BCArcLine& inner = m_shapes.m_inner_steps;
    const BCArcLine& outer = m_shapes.m_outer_steps;
    const int n = std::min(inner.m_points ? inner.m_point_cnt : 0, outer.m_points ? outer.m_point_cnt : 0);
    if (n < 1 || path.m_cnt < 1)
        return 0;
    path.AllocPoints(n);
    for (int i = 0; i < n; ++i) {
        const BCArcLinePoint& a = inner.m_points[i];
        const BCArcLinePoint& b = outer.m_points[i];
        const int before = path.m_point_cnt;
        if (!path.AddRayIntersectionPoint(a.x, a.y, a.z, std::atan2(b.x - a.x, b.y - a.y)) ||
            path.m_point_cnt != before + 1)
            break;
    }
    return path.m_point_cnt;
}

double ACStair::MeanGoing(const BCArcLine& crossings)
{
    const int n = crossings.m_points ? crossings.m_point_cnt : 0;
    if (n < 2)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i + 1 < n; ++i)
        sum += std::hypot(crossings.m_points[i + 1].x - crossings.m_points[i].x,
                          crossings.m_points[i + 1].y - crossings.m_points[i].y);
    return sum / (n - 1);
}

double ACStair::GetWLineGoing() const
{
    if (m_info.m_calc_mode != 0)
        return m_wline.m_going;
    BCArcLine path;
    GetWLineEdgeCrossings(path);
    return MeanGoing(path);
}

double ACStair::GetWLineRise() const
{
    if (m_info.m_calc_mode != 0)
        return m_wline.m_rise;
    const int k = m_shapes.m_outer_steps.GetPointCount() + (m_dim.m_top_to_floor == 0 ? 1 : 0);
    return k > 0 ? m_dim.m_storey_h / k : 0.0;
}

