#include "normcheck/NormRailing.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/KCPointLine.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"

namespace normcheck {

namespace {

// Line kind of the step lines at the fill position.
constexpr int kFillLines = 3;

// The railing of a stair with winding steps (kind 1000) or with rectangular steps (2000): six
// side parts, 0 to 2 the inner side of flights 1 to 3, 3 to 5 the outer side.
class StraightRailing : public RailingReader {
public:
    StraightRailing(const ACBanister& b, int kind, const double (&widths)[3], double inner_boundary,
                    double outer_boundary)
        : m_b(b), m_kind(kind), m_widths{widths[0], widths[1], widths[2]}, m_boundary{inner_boundary, outer_boundary}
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
        least = Sp(k).GetHandrailHeightOverSteps(greatest);
    }
    double BarGap(int k) const override { return Sp(k).m_fill_dmax; }
    double FillGap(int k) const override
    {
        double at_smallest = 0.0;
        const double at_largest = Sp(k).GetFillGapRangeSloped(at_smallest, 0);
        return std::max(at_largest, at_smallest);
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

private:
    const ACSpiralBanisterSP& Sp(int k) const { return m_b.m_sides[k ? 1 : 0]; }

    const ACSpiralStair& m_s;
    const ACSpiralBanister& m_b;
};

}  // namespace

std::unique_ptr<RailingReader> ReadRailing(const ACStair& stair)
{
    const ACStairDim& d = stair.m_dim;
    return std::make_unique<StraightRailing>(stair.m_banister, 1000, d.m_w, d.m_inner_fllim[0], d.m_outer_fllim[0]);
}

std::unique_ptr<RailingReader> ReadRailing(const ACRectStair& stair)
{
    return std::make_unique<StraightRailing>(stair.m_banister, 2000, stair.m_dim.m_w, 0.0, 0.0);
}

std::unique_ptr<RailingReader> ReadRailing(const ACSpiralStair& stair) { return std::make_unique<SpiralRailing>(stair); }

bool HasValidRailing(const ACStair& stair) { return stair.m_nbanisters > 0 && stair.m_banister_valid != 0; }
bool HasValidRailing(const ACRectStair& stair) { return stair.m_nbanisters > 0 && stair.m_banister_valid != 0; }
bool HasValidRailing(const ACSpiralStair& stair) { return stair.m_nbanisters > 0 && stair.m_banister_valid != 0; }

}  // namespace normcheck
