// DIN EN ISO 14122-3 checks of the stairs with rectangular steps and with winding steps: step
// rule, undercut and usable width, with fixed limits.

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "normcheck/NormChecks.h"
#include "normcheck/NormReportWriter.h"
#include "normcheck/NormStairGoings.h"

using namespace normcheck;

namespace {

constexpr double kStepRuleMin = 600.0;
constexpr double kStepRuleMax = 660.0;
constexpr double kUndercutMin = 10.0;

void StepRule(ReportWriter& w, int index, double s, int small_flags, int large_flags)
{
    if (s < kStepRuleMin - kLengthTol)
        w.Entry(NORM_ISO_STEP_RULE_TOO_SMALL, s, kStepRuleMin, index, small_flags);
    else if (s > kStepRuleMax + kLengthTol)
        w.Entry(NORM_ISO_STEP_RULE_TOO_LARGE, s, kStepRuleMax, index, large_flags);
}

// The step rule of every going, the last one to the end of the last walking line unless the
// upper floor is the last tread.
void CheckStepRules(ReportWriter& w, const StairGoingsView& v)
{
    for (const Going& g : Goings(v)) {
        const WalkingLineView& l = v.lines[g.line];
        int flags = 0;
        if (g.first)
            flags = NORM_NOTE_FIRST;
        else if (IsLandingGoing(l, g.g))
            flags = NORM_NOTE_LANDING;
        StepRule(w, g.index, g.g + 2.0 * l.rise, flags, flags);
    }
    double g = 0.0;
    if (!v.top_to_floor && LastGoing(v, true, g))
        StepRule(w, v.nsteps - 1, g + 2.0 * v.lines[v.nlines - 1].rise, 0, NORM_NOTE_LAST);
}

// Pitch of each walking line, 20 to 45 degrees: its rise over its mean going (goings of
// landings left out; a line without goings takes its standard going).
void CheckPitches(ReportWriter& w, const StairGoingsView& v)
{
    for (int k = 0; k < v.nlines; ++k) {
        const WalkingLineView& l = v.lines[k];
        double sum = 0.0;
        int n = 0;
        for (int i = 0; i + 1 < l.count; ++i) {
            const double g = std::hypot(l.points[i + 1].x - l.points[i].x, l.points[i + 1].y - l.points[i].y);
            if (!IsLandingGoing(l, g)) {
                sum += g;
                ++n;
            }
        }
        IsoPitch(w, k, l.rise, n > 0 ? sum / n : l.std_going);
    }
}

// The height climbed between landings: the rises up to each nosing, one more onto the landing
// or the upper floor (none when the last tread is the upper floor). A walking line ends on a
// landing, and a going of at least twice the standard going is one.
void CheckClimbs(ReportWriter& w, const StairGoingsView& v)
{
    int run = 0;
    double climb = 0.0;
    auto close = [&] {
        IsoClimb(w, run++, climb);
        climb = 0.0;
    };
    for (int k = 0; k < v.nlines; ++k) {
        const WalkingLineView& l = v.lines[k];
        for (int i = 0; i < l.count; ++i) {
            climb += l.rise;
            if (i + 1 < l.count) {
                const double g = std::hypot(l.points[i + 1].x - l.points[i].x, l.points[i + 1].y - l.points[i].y);
                if (IsLandingGoing(l, g))
                    close();
            }
        }
        if (k + 1 < v.nlines || !v.top_to_floor)
            climb += l.rise;
        close();
    }
}

void CheckWidths(ReportWriter& w, int nflights, const double* widths)
{
    for (int k = 0; k < nflights; ++k)
        if (widths[k] < kIsoWidthMin - kLengthTol)
            w.Entry(NORM_ISO_WIDTH_TOO_SMALL, widths[k], kIsoWidthMin, k);
}

}  // namespace

int CheckRectStairIso14122(const ACRectStair& stair, NormReportEntry* report)
{
    if (!report)
        return -1;
    ReportWriter w(report, ACSTAIR_REP_ISO_14122, NORM_KIND_RECT + NORM_REPORT_STAIR, 0, 0);
    const StairGoingsView v = GoingsView(stair);
    CheckStepRules(w, v);
    CheckPitches(w, v);
    CheckClimbs(w, v);
    for (int k = 0; k < v.nlines; ++k)
        if (stair.m_dim.m_overlap[k] < kUndercutMin - kLengthTol)
            w.Entry(NORM_ISO_UNDERCUT_TOO_SMALL, stair.m_dim.m_overlap[k], kUndercutMin, k);
    CheckWidths(w, std::clamp(stair.m_info.m_nflights, 1, 3), stair.m_dim.m_w);
    return w.Count();
}

int CheckStairIso14122(const ACStair& stair, NormReportEntry* report)
{
    if (!report)
        return -1;
    ReportWriter w(report, ACSTAIR_REP_ISO_14122, NORM_KIND_WINDING + NORM_REPORT_STAIR, 0, 0);
    const ACStairDim& d = stair.m_dim;
    const StairGoingsView v = GoingsView(stair);
    CheckStepRules(w, v);
    CheckPitches(w, v);
    CheckClimbs(w, v);
    if (d.m_overlap < kUndercutMin - kLengthTol)
        w.Entry(NORM_ISO_UNDERCUT_TOO_SMALL, d.m_overlap, kUndercutMin);
    const int nflights = std::clamp(stair.m_info.m_nflights, 1, 3);
    double widths[3] = {};
    for (int k = 0; k < nflights; ++k)
        widths[k] = d.m_w[k] + d.m_inner_fllim[k] + d.m_outer_fllim[k];
    CheckWidths(w, nflights, widths);
    return w.Count();
}
