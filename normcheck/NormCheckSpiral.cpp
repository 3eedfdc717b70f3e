// DIN 18065 and DIN EN ISO 14122-3 checks of a spiral stair: goings are chords of the step
// angles on the walking-line circle (and on the inner boundary circle of the usable width).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "model/ACSpiralStair.h"
#include "normcheck/NormChecks.h"
#include "normcheck/NormReportWriter.h"

using namespace normcheck;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// What the checks read of a spiral stair.
struct SpiralView {
    double R = 0.0;        // walking-line radius
    double alpha = 0.0;    // standard step angle, degrees
    int n = 0;             // steps
    const double* phi = nullptr;  // step angles, degrees
    double h = 0.0;        // rise
    double u = 0.0;        // undercut
    double u_outer = 0.0;  // undercut of the steps' outer and inner edge
    double u_inner = 0.0;
    double r_in = 0.0;     // radii of the boundaries of the usable width
    double r_out = 0.0;
    int top_to_floor = 0;
};

SpiralView ViewOf(const ACSpiralStair& s)
{
    SpiralView v;
    const ACSpiralStairSteps& st = s.m_steps;
    v.R = st.m_dwline[1];
    v.alpha = st.CommonAngle();
    v.n = std::clamp<int>(st.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    v.phi = st.m_step_alpha;
    v.h = st.m_rises[0];
    v.u = s.m_dim.m_overlap;
    v.u_outer = st.FrontOuter() + st.RearOuter();
    v.u_inner = st.FrontInner() + st.RearInner();
    v.r_in = st.m_inner_fllim[1];
    v.r_out = st.m_outer_fllim[1];
    v.top_to_floor = s.m_dim.m_top_to_floor;
    return v;
}

// The chord of a step angle (degrees) on a circle.
double Chord(double r, double phi) { return 2.0 * r * std::sin(phi * kDeg / 2.0); }

}  // namespace

int CheckSpiralStairDin18065(NormReportEntry* report, const ACSpiralStair& stair, const DinLimits& limits)
{
    if (!report)
        return -1;
    const int cls = ClassOf(limits);
    ReportWriter w(report, ACSTAIR_REP_DIN_18065, NORM_KIND_SPIRAL + NORM_REPORT_STAIR, 0, cls);
    const SpiralView v = ViewOf(stair);
    const double g0 = Chord(v.R, v.alpha);

    // Goings on the walking line; steps wider than a quarter turn are no goings, except the last.
    w.Section(NORM_DIN_GOINGS, limits.m_going_min, limits.m_going_max);
    double least = 5000.0;
    for (int i = 0; i + 1 < v.n; ++i) {
        if (v.phi[i] > 90.0 + kTol)
            continue;
        const double g = Chord(v.R, v.phi[i]);
        least = std::min(least, g);
        if (g < limits.m_going_min - kLengthTol) {
            w.Finding(NORM_DIN_STEP_TOO_SMALL, g, limits.m_going_min, i);
        } else if (g > limits.m_going_max + kLengthTol) {
            const int flags = i == 0 ? NORM_NOTE_FIRST : (g >= 2.0 * g0 - kTol ? NORM_NOTE_LANDING : 0);
            w.Finding(NORM_DIN_STEP_TOO_LARGE, g, limits.m_going_max, i, flags);
        }
    }
    if (!v.top_to_floor && v.n > 0) {
        const int i = v.n - 1;
        const double g = Chord(v.R, v.phi[i]);
        least = std::min(least, g);
        if (g < limits.m_going_min - kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_SMALL, g, limits.m_going_min, i);
        else if (g > limits.m_going_max + kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_LARGE, g, limits.m_going_max, i, NORM_NOTE_LAST);
    }
    w.EndSection();

    w.Section(NORM_DIN_STEP_RULE, 590.0, 650.0);
    for (int i = 0; i < v.n; ++i) {
        const double s = Chord(v.R, v.phi[i]) + 2.0 * v.h;
        if (s < 590.0 - kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_SMALL, s, 590.0, i);
        else if (s > 650.0 + kLengthTol)
            w.Finding(NORM_DIN_STEP_TOO_LARGE, s, 650.0, i);
    }
    w.EndSection();

    for (const auto& [id, u] : {std::pair{NORM_DIN_UNDERCUT_OUTER, v.u_outer}, std::pair{NORM_DIN_UNDERCUT_INNER, v.u_inner}}) {
        w.Section(id, 0.0, 30.0);
        if (u < 30.0 - kLengthTol)
            w.Finding(NORM_DIN_TOO_SMALL, u, 30.0 - u);
        w.EndSection();
    }

    const double z = cls == 0 || cls == 2 ? 260.0 : 240.0;
    w.Section(NORM_DIN_LEAST_TREAD, 0.0, z - (least + v.u) + v.u);
    if (least + v.u < z - kLengthTol)
        w.Finding(NORM_DIN_TOO_SMALL, v.u, 0.0);
    w.EndSection();

    w.Section(NORM_DIN_RISES, limits.m_rise_min, limits.m_rise_max);
    if (v.h < limits.m_rise_min - kLengthTol)
        w.Finding(NORM_DIN_WLINE_TOO_SMALL, v.h, limits.m_rise_min);
    else if (v.h > limits.m_rise_max + kLengthTol)
        w.Finding(NORM_DIN_WLINE_TOO_LARGE, v.h, limits.m_rise_max);
    w.EndSection();

    w.Section(NORM_DIN_WLINE_RADII, 0.0, 300.0);
    if (v.R < 300.0 - kLengthTol)
        w.Finding(NORM_DIN_WLINE_TOO_SMALL, v.R, 300.0);
    w.EndSection();

    w.Section(NORM_DIN_WIDTHS, 0.0, limits.m_width_min);
    const double width = v.r_out - v.r_in;
    if (width < limits.m_width_min - kLengthTol)
        w.Finding(NORM_DIN_FLIGHT_TOO_SMALL, width, limits.m_width_min);
    w.EndSection();

    // Goings on the inner boundary of the usable width, the narrow end of the treads: at least 50
    // in residential buildings with up to two flats, 100 in buildings in general.
    {
        const double least = IsGeneralBuilding(cls) ? 100.0 : 50.0;
        w.Section(NORM_DIN_MEASURING_LINE, 0.0, least);
        const int last = v.top_to_floor ? v.n - 1 : v.n;
        for (int i = 0; i < last; ++i) {
            const double g = Chord(v.r_in, v.phi[i]);
            if (g < least - kLengthTol)
                w.Finding(NORM_DIN_STEP_TOO_SMALL, g, least, i);
        }
        w.EndSection();
    }

    w.Section(NORM_DIN_HEADROOM, 0.0, 2000.0);
    double head = 0.0;
    if (!stair.SpiralCheckHeadroom(head, 0.0))
        w.Finding(NORM_DIN_HEADROOM_UNKNOWN, 0.0, 0.0);
    else if (head < 2000.0 - kLengthTol)
        w.Finding(NORM_DIN_FLIGHT_TOO_SMALL, head, 2000.0);
    w.EndSection();
    return w.Count();
}

int CheckSpiralStairIso14122(const ACSpiralStair& stair, NormReportEntry* report)
{
    if (!report)
        return -1;
    ReportWriter w(report, ACSTAIR_REP_ISO_14122, NORM_KIND_SPIRAL + NORM_REPORT_STAIR, 0, 0);
    const SpiralView v = ViewOf(stair);

    for (int i = 0; i < v.n; ++i) {
        const double s = Chord(v.R, v.phi[i]) + 2.0 * v.h;
        int flags = 0;
        if (i == 0)
            flags = NORM_NOTE_FIRST;
        else if (i == v.n - 1)
            flags = NORM_NOTE_LAST;
        else if (v.phi[i] >= 2.0 * v.alpha - kTol)
            flags = NORM_NOTE_LANDING;
        if (s < 600.0 - kLengthTol)
            w.Entry(NORM_ISO_STEP_RULE_TOO_SMALL, s, 600.0, i, flags);
        else if (s > 660.0 + kLengthTol)
            w.Entry(NORM_ISO_STEP_RULE_TOO_LARGE, s, 660.0, i, flags);
    }
    // Pitch on the walking line; the height climbed between landings (a step of at least twice
    // the standard angle is one), with one rise more onto the upper floor unless the last tread
    // is the upper floor.
    IsoPitch(w, 0, v.h, Chord(v.R, v.alpha));
    {
        int run = 0;
        double climb = 0.0;
        for (int i = 0; i < v.n; ++i) {
            climb += v.h;
            if (i + 1 < v.n && v.phi[i] >= 2.0 * v.alpha - kTol) {
                IsoClimb(w, run++, climb);
                climb = 0.0;
            }
        }
        if (!v.top_to_floor)
            climb += v.h;
        IsoClimb(w, run, climb);
    }
    if (v.u < 10.0 - kLengthTol)
        w.Entry(NORM_ISO_UNDERCUT_TOO_SMALL, v.u, 10.0);
    const double width = v.r_out - v.r_in;
    if (width < kIsoWidthMin - kLengthTol)
        w.Entry(NORM_ISO_WIDTH_TOO_SMALL, width, kIsoWidthMin);
    double head = 0.0;
    if (!stair.SpiralCheckHeadroom(head, 0.0))
        w.Entry(NORM_ISO_HEADROOM_UNKNOWN);
    else if (head < 2300.0 - kLengthTol)
        w.Entry(NORM_ISO_HEADROOM_TOO_SMALL, head, 2300.0);
    return w.Count();
}
