// DIN 18065 checks of the stairs with rectangular steps and with winding steps: goings on the
// walking lines, landings, rises per flight, step rule, undercuts, rises, walking-line radii,
// usable widths and goings on the measuring line.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/geometry/KCPointAL.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "normcheck/NormChecks.h"
#include "normcheck/NormReportWriter.h"
#include "normcheck/NormStairGoings.h"

using namespace normcheck;

namespace {

constexpr double kLeastGoingStart = 5000.0;
constexpr double kStepRuleMin = 590.0;
constexpr double kStepRuleMax = 650.0;
constexpr double kUndercutMin = 30.0;
constexpr double kRadiusMin = 300.0;
constexpr int kMaxRises = 18;

double LeastTread(int cls) { return cls == 0 || cls == 2 ? 260.0 : 240.0; }
double LandingGoings(int cls) { return IsGeneralBuilding(cls) ? 3.0 : 2.5; }

// Goings on the walking lines: writes the section and returns the least going.
double CheckGoings(ReportWriter& w, const StairGoingsView& v, const std::vector<Going>& goings,
                   const DinLimits& limits)
{
    w.Section(NORM_DIN_GOINGS, limits.m_going_min, limits.m_going_max);
    double least = kLeastGoingStart;
    for (const Going& g : goings) {
        least = std::min(least, g.g);
        if (g.g < limits.m_going_min - kLengthTol) {
            w.Finding(NORM_DIN_STEP_TOO_SMALL, g.g, limits.m_going_min, g.index);
        } else if (g.g > limits.m_going_max + kLengthTol) {
            int flags = 0;
            if (g.first)
                flags = NORM_NOTE_FIRST;
            else if (IsLandingGoing(v.lines[g.line], g.g))
                flags = NORM_NOTE_LANDING;
            w.Finding(NORM_DIN_STEP_TOO_LARGE, g.g, limits.m_going_max, g.index, flags);
        }
    }
    double g = 0.0;
    if (LastGoing(v, false, g)) {
        least = std::min(least, g);
        const int index = v.nsteps - 1;
        if (g < limits.m_going_min - kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_SMALL, g, limits.m_going_min, index,
                      v.top_to_floor ? NORM_NOTE_LAST_ON_FLOOR : 0);
        else if (g > limits.m_going_max + kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_LARGE, g, limits.m_going_max, index, NORM_NOTE_LAST);
    }
    w.EndSection();
    return least;
}

// Step rule 2 h + g; the last step's note when it is too large: last_flag.
void CheckStepRule(ReportWriter& w, const StairGoingsView& v, const std::vector<Going>& goings, int last_flag)
{
    w.Section(NORM_DIN_STEP_RULE, kStepRuleMin, kStepRuleMax);
    auto test = [&](double s, int index, int small_flags, int large_flags) {
        if (s < kStepRuleMin - kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_SMALL, s, kStepRuleMin, index, small_flags);
        else if (s > kStepRuleMax + kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_LARGE, s, kStepRuleMax, index, large_flags);
    };
    for (const Going& g : goings)
        test(g.g + 2.0 * v.lines[g.line].rise, g.index, 0, 0);
    double g = 0.0;
    if (LastGoing(v, true, g))
        test(g + 2.0 * v.lines[v.nlines - 1].rise, v.nsteps - 1, v.top_to_floor ? NORM_NOTE_LAST_ON_FLOOR : 0,
             last_flag);
    w.EndSection();
}

// The undercut that the least going needs for the least tread.
void CheckLeastTread(ReportWriter& w, int cls, double least, double u)
{
    const double z = LeastTread(cls);
    w.Section(NORM_DIN_LEAST_TREAD, 0.0, z - (least + u) + u);
    if (least + u < z - kLengthTol)
        w.Finding(NORM_DIN_TOO_SMALL, u, 0.0);
    w.EndSection();
}

void CheckWidths(ReportWriter& w, const DinLimits& limits, int nflights, const double* widths)
{
    w.Section(NORM_DIN_WIDTHS, 0.0, limits.m_width_min);
    for (int i = 0; i < nflights; ++i)
        if (widths[i] < limits.m_width_min - kLengthTol)
            w.Finding(NORM_DIN_FLIGHT_TOO_SMALL, widths[i], limits.m_width_min, i);
    w.EndSection();
}

// Rectangular steps: the turns' walking areas, tried in the middle and then at the outer limit.
void CheckTurnLandings(ReportWriter& w, const ACRectStair& stair, double need)
{
    w.Section(NORM_DIN_TURN_LANDINGS, 0.0, need);
    w.Entry(NORM_DIN_FIRST_TRY, 0.0, need);
    const int turns = stair.m_info.m_nwlines == 3 ? 2 : 1;
    auto attempt = [&](int use_upper) {
        bool ok = true;
        for (int t = 0; t < turns; ++t) {
            double goings = 0.0;
            if (!stair.GetWalkingAreaOfTurn(t, goings, use_upper, need)) {
                w.Finding(NORM_DIN_LANDING_TOO_SMALL, goings, need, t);
                ok = false;
            }
        }
        return ok;
    };
    if (!attempt(0)) {
        w.Section(NORM_DIN_SECOND_TRY, 0.0, need);
        attempt(1);
    }
    w.EndSection();
}

// Rectangular steps: intermediate landings and widened steps of the step description. Returns
// the positions of the entries that end a run of rises (the landing list).
std::vector<int> CheckLandings(ReportWriter& w, const ACRectStair& stair, double need)
{
    const ACRectStairDim& d = stair.m_dim;
    w.Section(NORM_DIN_LANDINGS, 0.0, need);
    std::vector<int> landings;
    // The entry's going in standard goings of flight f; false when the flight has none.
    auto ratio = [&](int i, int f, double& q) {
        double going[2], rise[2];
        d.GetGoingAndRise(f, going, rise);
        if (!(going[0] > 0.0))
            return false;
        q = d.m_steps_descr_going[i] / going[0];
        return true;
    };
    const int n = std::clamp(d.m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    const int nflights = std::clamp(d.m_nflights, 1, 3);
    for (int i = 0; i < n; ++i) {
        const int kind = d.m_steps_descr_kind[i];
        double q = 0.0;
        if (kind == STEP_SET0 || kind == STEP_SET1 || kind == STEP_SET2) {
            if (ratio(i, kind - STEP_SET0, q) && q < need - kTol)
                w.Finding(NORM_DIN_STEP_TOO_SMALL, q, need, i);
            landings.push_back(i);
        } else if (kind == STEP_LST) {
            // A last step of its own going is tested; it ends a run only when it is too short.
            const bool tested = !d.m_top_to_floor && d.m_glast > 0.0 && ratio(i, nflights - 1, q);
            if (!tested) {
                landings.push_back(i);
            } else if (q < need - kTol && std::fabs(q - 1.0) > kTol) {
                w.Finding(NORM_DIN_STEP_TOO_SMALL, q, need, i);
                landings.push_back(i);
            }
        } else if (kind == STEP_LND0) {
            if (ratio(i, 2, q) && q < need - kTol)
                w.Finding(NORM_DIN_LANDING_TOO_SMALL, q, need, 0);
            landings.push_back(i);
        } else if (IsLandingEntry(kind)) {
            landings.push_back(i);
        }
    }
    // The run after the last landing ends with the last entry.
    if (n > 0 && (landings.empty() || landings.back() != n - 1))
        landings.push_back(n - 1);
    w.EndSection();
    return landings;
}

// Rectangular steps: a run of more than 18 rises between the landings.
void CheckRunsOfRises(ReportWriter& w, std::vector<int> landings)
{
    std::sort(landings.begin(), landings.end());
    bool warn = !landings.empty() && landings.front() > kMaxRises;
    for (std::size_t k = 1; k < landings.size(); ++k)
        warn = warn || landings[k] - landings[k - 1] > kMaxRises;
    if (warn)
        w.Entry(NORM_DIN_MANY_RISES, 0.0, kMaxRises);
}

}  // namespace

int CheckRectStairDin18065(const ACRectStair& stair, const DinLimits& limits, NormReportEntry* report)
{
    if (!report)
        return -1;
    const int cls = ClassOf(limits);
    ReportWriter w(report, ACSTAIR_REP_DIN_18065, NORM_KIND_RECT + NORM_REPORT_STAIR, 0, cls);
    const ACRectStairDim& d = stair.m_dim;
    const StairGoingsView v = GoingsView(stair);
    const std::vector<Going> goings = Goings(v);
    const double need = LandingGoings(cls);

    const double least = CheckGoings(w, v, goings, limits);
    if (stair.m_info.m_nflights > 1)
        CheckTurnLandings(w, stair, need);
    const std::vector<int> landings = CheckLandings(w, stair, need);
    if (IsGeneralBuilding(cls))
        CheckRunsOfRises(w, landings);
    CheckStepRule(w, v, goings, NORM_NOTE_MAY_IGNORE);

    // Undercuts of the walking lines.
    w.Section(NORM_DIN_UNDERCUTS, 0.0, kUndercutMin);
    for (int k = 0; k < v.nlines; ++k)
        if (d.m_overlap[k] < kUndercutMin - kLengthTol)
            w.Finding(NORM_DIN_WLINE_TOO_SMALL, d.m_overlap[k], kUndercutMin - d.m_overlap[k], k);
    w.EndSection();

    CheckLeastTread(w, cls, least, d.m_overlap[0]);

    w.Section(NORM_DIN_RISES, limits.m_rise_min, limits.m_rise_max);
    for (int k = 0; k < v.nlines; ++k) {
        const double h = v.lines[k].rise;
        if (h < limits.m_rise_min - kLengthTol)
            w.Finding(NORM_DIN_WLINE_TOO_SMALL, h, limits.m_rise_min, k);
        else if (h > limits.m_rise_max + kLengthTol)
            w.Finding(NORM_DIN_WLINE_TOO_LARGE, h, limits.m_rise_max, k);
    }
    w.EndSection();

    CheckWidths(w, limits, std::clamp(stair.m_info.m_nflights, 1, 3), d.m_w);
    w.Entry(NORM_DIN_HEADROOM_NOT_CHECKED);
    return w.Count();
}

int CheckStairDin18065(const ACStair& stair, const DinLimits& limits, NormReportEntry* report)
{
    if (!report)
        return -1;
    const int cls = ClassOf(limits);
    ReportWriter w(report, ACSTAIR_REP_DIN_18065, NORM_KIND_WINDING + NORM_REPORT_STAIR, 0, cls);
    const ACStairDim& d = stair.m_dim;
    const StairGoingsView v = GoingsView(stair);
    const std::vector<Going> goings = Goings(v);

    const double least = CheckGoings(w, v, goings, limits);
    CheckStepRule(w, v, goings, NORM_NOTE_LAST);

    w.Section(NORM_DIN_UNDERCUTS, 0.0, kUndercutMin);
    if (d.m_overlap < kUndercutMin - kLengthTol)
        w.Finding(NORM_DIN_TOO_SMALL, d.m_overlap, kUndercutMin - d.m_overlap);
    w.EndSection();

    CheckLeastTread(w, cls, least, d.m_overlap);

    w.Section(NORM_DIN_RISES, limits.m_rise_min, limits.m_rise_max);
    const double h = v.lines[0].rise;
    if (h < limits.m_rise_min - kLengthTol)
        w.Finding(NORM_DIN_WLINE_TOO_SMALL, h, limits.m_rise_min);
    else if (h > limits.m_rise_max + kLengthTol)
        w.Finding(NORM_DIN_WLINE_TOO_LARGE, h, limits.m_rise_max);
    w.EndSection();

    // Radii of the walking line's arcs.
    w.Section(NORM_DIN_WLINE_RADII, 0.0, kRadiusMin);
    const ACWLine& wl = stair.m_wline;
    const int nelem = wl.m_elements ? std::clamp<int>(wl.m_cnt, 0, wl.m_element_cap) : 0;
    for (int e = 0; e < nelem; ++e)
        if (wl.m_elements[e].a != 0.0 && wl.m_elements[e].r < kRadiusMin - kLengthTol)
            w.Finding(NORM_DIN_WLINE_TOO_SMALL, wl.m_elements[e].r, kRadiusMin);
    w.EndSection();

    // Usable widths between the flight limits.
    const int nflights = std::clamp(stair.m_info.m_nflights, 1, 3);
    double widths[3] = {};
    for (int i = 0; i < nflights; ++i)
        widths[i] = d.m_w[i] + d.m_inner_fllim[i] + d.m_outer_fllim[i];
    CheckWidths(w, limits, nflights, widths);

    // Goings on the measuring line: parallel to the inner side at the inner flight limit, with
    // a point on every step edge. 50 mm in residential buildings with up to two flats, 100 mm
    // in buildings in general.
    const double least_measured = IsGeneralBuilding(cls) ? 100.0 : 50.0;
    w.Section(NORM_DIN_MEASURING_LINE, 0.0, least_measured);
    KCPointAL line;
    if (stair.m_shapes.GetOffsetWLine(stair.m_info.m_direction, 1, d.m_inner_fllim[0], line) != 0) {
        w.Failed();  // no measuring line: nothing to call OK
    } else {
        const int n = line.m_points ? std::clamp<int>(line.m_point_cnt, 0, line.m_point_cap) : 0;
        for (int k = 0; k + 1 < n; ++k) {
            const double g = std::hypot(line.m_points[k + 1].x - line.m_points[k].x,
                                        line.m_points[k + 1].y - line.m_points[k].y);
            if (g < least_measured - kLengthTol)
                w.Finding(NORM_DIN_STEP_TOO_SMALL, g, least_measured, k);
        }
        if (!d.m_top_to_floor && n > 0) {
            const double g = std::hypot(line.m_end_x - line.m_points[n - 1].x, line.m_end_y - line.m_points[n - 1].y);
            if (g < least_measured - kLengthTol)
                w.Finding(NORM_DIN_STEP_TOO_SMALL, g, least_measured, n - 1);
        }
    }
    w.EndSection();

    if (IsGeneralBuilding(cls) && d.m_nrises > kMaxRises)
        w.Entry(NORM_DIN_MANY_RISES, d.m_nrises, kMaxRises);
    w.Entry(NORM_DIN_HEADROOM_NOT_CHECKED);
    return w.Count();
}
