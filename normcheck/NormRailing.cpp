#include "normcheck/NormRailing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/geometry/KCPointLine.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACRailingLineOps.h"
#include "normcheck/NormReportWriter.h"
#include "normcheck/NormStairGoings.h"

namespace normcheck {

namespace {

// Line kind of the step lines at the fill position.
constexpr int kFillLines = 3;
using railing_ops::kLandingRun;

struct LevelRun {
    double s0, s1, z;
};
// The level runs of a line: their start and end stations and their height.
std::vector<LevelRun> LevelRuns(const KCPointLine& line)
{
    std::vector<LevelRun> runs;
    const int n = line.m_points ? line.m_npoints : 0;
    for (int i = 0; i + 1 < n; ++i) {
        const BCLinePoint& a = line.m_points[i];
        const BCLinePoint& b = line.m_points[i + 1];
        if (std::fabs(a.z - b.z) < 1e-6 && b.station - a.station > 1e-6)
            runs.push_back({a.station, b.station, a.z});
    }
    return runs;
}
// The level runs of a line that are landings by their length alone: at least kLandingRun long,
// and twice as long as the middle tread.
std::vector<LevelRun> LongRuns(const KCPointLine& line)
{
    const std::vector<LevelRun> runs = LevelRuns(line);
    double least = kLandingRun;
    if (runs.size() >= 3) {
        std::vector<double> lengths;
        for (const LevelRun& r : runs)
            lengths.push_back(r.s1 - r.s0);
        std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
        least = std::max(least, 2.0 * lengths[lengths.size() / 2]);
    }
    std::vector<LevelRun> out;
    for (const LevelRun& r : runs)
        if (r.s1 - r.s0 >= least)
            out.push_back(r);
    return out;
}
// The level runs of a line at the height of one of the stair's landings.
std::vector<LevelRun> RunsAtLandings(const KCPointLine& line, const std::vector<double>& landings)
{
    std::vector<LevelRun> out;
    for (const LevelRun& r : LevelRuns(line))
        if (r.s1 - r.s0 >= kLandingRun &&
            std::any_of(landings.begin(), landings.end(), [&](double z) { return std::fabs(z - r.z) < kLengthTol; }))
            out.push_back(r);
    return out;
}

// The railing of a stair with winding steps (kind 1000) or with rectangular steps (2000): six
// side parts, 0 to 2 the inner side of flights 1 to 3, 3 to 5 the outer side.
class StraightRailing : public RailingReader {
public:
    // `landings`: the heights of the stair's landings as the stair checks count them (the long
    // treads of winders at an outer corner are none).
    StraightRailing(const ACBanister& b, int kind, const double (&widths)[3], double inner_boundary,
                    double outer_boundary, std::vector<double> landings)
        : m_b(b),
          m_kind(kind),
          m_widths{widths[0], widths[1], widths[2]},
          m_boundary{inner_boundary, outer_boundary},
          m_landings(std::move(landings))
    {
    }

    int StairKind() const override { return m_kind; }
    bool ControlPoints() const override { return m_b.m_type == 1; }
    bool MakeStepLines() override
    {
        // The stair hands its step-line builder to the railing when it computes it.
        if (!m_b.m_step_lines)
            return false;
        m_lines = std::make_unique<KCPointLine[]>(6);
        for (int s = 0; s < 2; ++s)
            m_b.GetOffsetStepLines(s == 0 ? 1 : 0, kFillLines, m_lines[3 * s], m_lines[3 * s + 1], m_lines[3 * s + 2]);
        return true;
    }

    int Flights() const override { return std::clamp(m_b.m_nflights, 0, 3); }
    double FlightWidth(int i) const override { return m_widths[std::clamp(i, 0, 2)]; }
    double StoreyHeight() const override { return 0.0; }

    bool SideHasElements(int s) const override { return m_b.HasRailingElements(s); }
    double Clearance(int s) const override { return m_b.GetMinMemberClearance(s); }
    double StepBoundary(int s) const override { return m_boundary[s ? 1 : 0]; }
    double InnerEdge(int s) const override { return m_b.GetUsableWidthBoundary(s); }
    int Fill(int s) const override { return m_b.m_fill[s ? 1 : 0]; }
    int KneeRail(int s) const override { return m_b.m_nbooms[s ? 1 : 0]; }
    double HandrailWidth(int s) const override { return m_b.m_prof_handrail[s ? 1 : 0].m_b; }

    int Parts() const override { return 6; }
    int PartSide(int k) const override { return k / 3; }
    int PartFlight(int k) const override { return k % 3; }
    int PartElements(int k) const override { return PartFlight(k) < Flights() ? Sp(k).m_valid_mask & 7 : 0; }
    double StoredHeightSteps(int k) const override { return Sp(k).m_hhr_step; }
    double StoredHeightLandings(int k) const override { return Sp(k).m_hhr_lnd; }
    void HeightsOverNosings(int k, double& least, double& greatest) const override
    {
        // Round the flight corners too: from the last nosing of one flight to the first of the next.
        const int f = PartFlight(k);
        least = Sp(k).GetHandrailHeightOverNosingLine(greatest, (f > 0 ? 1 : 0) | (f + 1 < Flights() ? 2 : 0));
    }
    double BarGap(int k) const override { return Sp(k).m_fill_dmax; }
    double FillGap(int k) const override
    {
        double at_smallest = 0.0;
        const double at_largest = Sp(k).GetFillGapRangeSloped(at_smallest, 0);
        return std::max(at_largest, at_smallest);
    }
    double SmallestFillGap(int k) const override
    {
        double at_smallest = 0.0;
        const double at_largest = Sp(k).GetFillGapRangeSloped(at_smallest, 0);
        return std::min(at_largest, at_smallest);
    }
    bool CubePasses(int k) const override { return Sp(k).CheckGapBelowFill(StepLine(k)) == 0; }
    void LowerEdges(int k, double& beside_steps, double& on_landings) const override
    {
        double position = 0.0;
        Sp(k).GetLowestMemberOffsets(position, beside_steps, on_landings);
    }
    double LowerEdgeLimit(int k) const override
    {
        // Measured from the line through the middle of the treads the lower edge may not rise
        // above it; measured from the nosings, half a going's rise lower.
        const ACBanisterSidePart& sp = Sp(k);
        const bool middle = sp.m_baseline == 1 || (PartSide(k) == 1 && m_b.m_side_parts[PartFlight(k)].m_baseline == 1);
        return middle ? 0.0 : -std::tan(sp.m_slope) * sp.m_going / 2.0;
    }
    double LowerFillOverSteps(int k) const override { return Sp(k).GetLowerFillHeightOverSteps(StepLine(k)); }
    double GapBoomHandrail(int k) const override
    {
        return Gap(k, &ACBanister::GetBoomHandrailGapRange,
                   [](const ACBanisterSidePart& sp, double& at) { return sp.GetBoomHandrailGapSloped(at); });
    }
    double GapBoomStringer(int k) const override
    {
        const double rise = m_b.m_string_rise_step[PartSide(k)];
        return Gap(k, &ACBanister::GetBoomStringerGapRange,
                   [rise](const ACBanisterSidePart& sp, double& at) { return sp.GetBoomStringerGapSloped(at, rise); });
    }
    double GapBooms(int k) const override
    {
        return Gap(k, &ACBanister::GetBoomGapRange,
                   [](const ACBanisterSidePart& sp, double& at) { return sp.GetFillGapRangeSloped(at, 1); });
    }
    bool AboveEachOther(int) const override { return true; }
    bool Landing(int k, double& height) const override
    {
        const ACBanisterSidePart& sp = Sp(k);
        const std::vector<LevelRun> runs = RunsAtLandings(sp.m_line, m_landings);
        if (runs.empty())
            return false;
        height = sp.m_hhr_lnd;
        if (!ControlPoints())
            return true;
        // The handrail follows its control points: its least height over the landings, at their
        // ends and wherever the handrail bends above them.
        KCPointLine top;
        if (sp.GetHandrail3DTopLine(top, 0) != 1 || !top.m_points || top.m_npoints < 2)
            return true;
        const double t0 = top.m_points[0].station;
        const double t1 = top.m_points[top.m_npoints - 1].station;
        height = 1e300;
        for (const LevelRun& run : runs) {
            for (double st : {run.s0, (run.s0 + run.s1) / 2.0, run.s1})
                if (st >= t0 && st <= t1)
                    height = std::min(height, top.GetZAtStation(st) - run.z);
            for (int i = 0; i < top.m_npoints; ++i)
                if (top.m_points[i].station > run.s0 && top.m_points[i].station < run.s1)
                    height = std::min(height, top.m_points[i].z - run.z);
        }
        if (height > 1e299)
            height = sp.m_hhr_lnd;
        return true;
    }
    double FillBelowTreads(int k) const override
    {
        if (!(PartElements(k) & BAN_ELEM_FILL) || m_b.GetFillClearance(PartFlight(k), PartSide(k)) >= 0.0)
            return railing_ops::kNoNosingBelow;
        return Sp(k).GetLowerFillDepthBelowTreads(StepLine(k));
    }
    double ToePlate(int k) const override
    {
        const int s = PartSide(k);
        return (PartElements(k) & 4) && m_b.m_fb_valid[s] ? m_b.m_prof_fb[s].m_h : 0.0;
    }

private:
    const ACBanisterSidePart& Sp(int k) const { return m_b.m_side_parts[std::clamp(k, 0, 5)]; }
    // The largest gap: the side part's sloped measure when the lines follow control points (the
    // larger of its two values), else the railing's range over the flight.
    template <class Sloped>
    double Gap(int k, double (ACBanister::*range)(int, int, double&) const, Sloped sloped) const
    {
        double largest = 0.0;
        if (ControlPoints())
            return std::max(sloped(Sp(k), largest), largest);
        (m_b.*range)(PartFlight(k), PartSide(k), largest);
        return largest;
    }
    // The stair with winding steps tests against the step lines at the fill position, the stair
    // with rectangular steps against the step line each side part holds.
    const KCPointLine& StepLine(int k) const
    {
        if (m_kind == 1000 && m_lines)
            return m_lines[std::clamp(k, 0, 5)];
        return Sp(k).m_step_line;
    }

    const ACBanister& m_b;
    int m_kind;
    double m_widths[3];
    double m_boundary[2];
    std::vector<double> m_landings;
    std::unique_ptr<KCPointLine[]> m_lines;  // inner flights 1 to 3, then outer
};

// The railing of a spiral stair: an inner and an outer side part on the one flight.
class SpiralRailing : public RailingReader {
public:
    explicit SpiralRailing(const ACSpiralStair& s) : m_s(s), m_b(s.m_banister) {}

    int StairKind() const override { return 3000; }
    bool ControlPoints() const override { return false; }
    bool MakeStepLines() override { return true; }

    int Flights() const override { return 1; }
    double FlightWidth(int) const override { return m_s.m_dim.m_walk_w; }
    double StoreyHeight() const override { return m_s.m_dim.m_storey_h; }

    bool SideHasElements(int s) const override { return (Sp(s).m_valid_mask & 7) != 0; }
    double Clearance(int s) const override { return m_b.GetMinMemberClearance(s); }
    double StepBoundary(int s) const override
    {
        return s ? m_s.m_steps.m_outer_fllim[0] : m_s.m_steps.m_inner_fllim[0];
    }
    double InnerEdge(int s) const override { return m_b.GetUsableWidthBoundary(s); }
    int Fill(int s) const override { return m_b.m_fill[s ? 1 : 0]; }
    int KneeRail(int s) const override { return m_b.m_nbooms[s ? 1 : 0]; }
    double HandrailWidth(int s) const override { return m_b.m_prof_handrail[s ? 1 : 0].m_b; }

    int Parts() const override { return 2; }
    int PartSide(int k) const override { return k ? 1 : 0; }
    int PartFlight(int) const override { return 0; }
    int PartElements(int k) const override { return Sp(k).m_valid_mask & 7; }
    double StoredHeightSteps(int k) const override { return Sp(k).m_hhr_step; }
    double StoredHeightLandings(int k) const override { return Sp(k).m_hhr_lnd; }
    void HeightsOverNosings(int k, double& least, double& greatest) const override
    {
        least = greatest = Sp(k).m_hhr_step;
    }
    double BarGap(int k) const override { return Sp(k).m_fill_dmax; }
    double FillGap(int k) const override
    {
        double flattest = 0.0;
        const double steepest = Sp(k).GetFillGapRange(flattest, 0);
        return std::max(steepest, flattest);
    }
    double SmallestFillGap(int k) const override
    {
        double flattest = 0.0;
        const double steepest = Sp(k).GetFillGapRange(flattest, 0);
        return std::min(steepest, flattest);
    }
    bool CubePasses(int k) const override { return Sp(k).CheckGapBelowFill() == 0; }
    void LowerEdges(int k, double& beside_steps, double& on_landings) const override
    {
        double distance = 0.0;
        Sp(k).GetLowestMemberOffsets(distance, beside_steps, on_landings);
    }
    double LowerEdgeLimit(int) const override { return 0.0; }
    double LowerFillOverSteps(int k) const override { return Sp(k).GetLowerFillHeightOverSteps(); }
    double GapBoomHandrail(int k) const override
    {
        double flattest = 0.0;
        return std::max(Sp(k).GetBoomHandrailGapRange(flattest), flattest);
    }
    double GapBoomStringer(int k) const override
    {
        double flattest = 0.0;
        return std::max(Sp(k).GetBoomStringerGapRange(flattest), flattest);
    }
    double GapBooms(int k) const override
    {
        double flattest = 0.0;
        return std::max(Sp(k).GetFillGapRange(flattest, 1), flattest);
    }
    bool AboveEachOther(int k) const override { return std::fabs(Sp(k).m_dhr_post + Sp(k).m_post_fill_d) < 1e-6; }
    bool Landing(int k, double& height) const override
    {
        const ACSpiralBanisterSP& sp = Sp(k);
        KCPointLine base;
        if (sp.CalcLine(sp.m_hr_line, base) != 0 || LongRuns(base).empty())
            return false;
        height = sp.m_hhr_lnd;
        return true;
    }
    double FillBelowTreads(int k) const override
    {
        if (!(PartElements(k) & BAN_ELEM_FILL) || m_b.GetFillClearance(PartSide(k)) >= 0.0)
            return railing_ops::kNoNosingBelow;
        return Sp(k).GetLowerFillDepthBelowTreads();
    }
    double ToePlate(int k) const override
    {
        const int s = PartSide(k);
        return (PartElements(k) & 4) && m_b.m_fb_valid[s] ? m_b.m_prof_fb[s].m_h : 0.0;
    }

private:
    const ACSpiralBanisterSP& Sp(int k) const { return m_b.m_sides[k ? 1 : 0]; }

    const ACSpiralStair& m_s;
    const ACSpiralBanister& m_b;
};

}  // namespace

std::unique_ptr<RailingReader> ReadRailing(const ACStair& stair)
{
    const ACStairDim& d = stair.m_dim;
    return std::make_unique<StraightRailing>(stair.m_banister, 1000, d.m_w, d.m_inner_fllim[0], d.m_outer_fllim[0],
                                             LandingHeights(GoingsView(stair)));
}

std::unique_ptr<RailingReader> ReadRailing(const ACRectStair& stair)
{
    // The boundaries of the usable width the user set for the steps (0: the stair edge), as the
    // walking area of the flights uses them.
    const ACRectStairInfo& info = stair.m_info;
    return std::make_unique<StraightRailing>(stair.m_banister, 2000, stair.m_dim.m_w, info.m_inner_fllim[0],
                                             info.m_outer_fllim[0], LandingHeights(GoingsView(stair)));
}

std::unique_ptr<RailingReader> ReadRailing(const ACSpiralStair& stair) { return std::make_unique<SpiralRailing>(stair); }

bool HasValidRailing(const ACStair& stair) { return stair.m_nbanisters > 0 && stair.m_banister_valid != 0; }
bool HasValidRailing(const ACRectStair& stair) { return stair.m_nbanisters > 0 && stair.m_banister_valid != 0; }
bool HasValidRailing(const ACSpiralStair& stair) { return stair.m_nbanisters > 0 && stair.m_banister_valid != 0; }

}  // namespace normcheck
