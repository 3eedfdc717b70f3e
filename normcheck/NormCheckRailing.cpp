// DIN 18065 and DIN EN ISO 14122-3 checks of the railings of all three stair kinds: boundaries
// of the usable width, railing and handrail heights, handrail widths, distances beside the
// steps, gaps of the fill, lower edges, knee rails.

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "normcheck/NormChecks.h"
#include "normcheck/NormRailing.h"
#include "normcheck/NormReportWriter.h"

using namespace normcheck;

namespace {

// Bits of PartElements(k): 1 the side part has a handrail, 2 it has a fill.
constexpr int kHandrailBit = 1;
constexpr int kFillBit = 2;
// Least toe plate height of the ISO check on landings, also reported as the limit when a toe plate
// is missing.
constexpr double kIsoToePlateMin = 100.0;
// Bits of a side's fill word as Fill(side) returns it: 1 booms, 2 bars along the handrail, 4
// vertical bars.
constexpr int kFillBooms = 1;
constexpr int kFillHorizontalBars = 2;
constexpr int kFillVerticalBars = 4;

// A refused check leaves its report zeroed.
int Refuse(NormReportEntry* report)
{
    // A null report is left alone; the -1 lets callers tell a refusal from a report with 0
    // entries.
    if (report)
        std::fill(report, report + NORM_REPORT_SIZE, NormReportEntry{});
    return -1;
}

int KindBit(int kind)
{
    // 1000 gives the winding kind bit, 2000 the rectangular one, and any other value (as 3000,
    // tested for spiral stairs below) the spiral one.
    return kind == 1000 ? NORM_KIND_WINDING : kind == 2000 ? NORM_KIND_RECT : NORM_KIND_SPIRAL;
}

// The side part's fill has members along the handrail (booms or bars) that overlap: their
// smallest gap lies below 0.
bool FillOverlaps(const RailingReader& r, int k)
{
    // All three must hold: the part has a fill, its side's fill has booms or bars along the
    // handrail, and the smallest gap lies below -kLengthTol; members that just touch (gap 0) do
    // not overlap.
    return (r.PartElements(k) & kFillBit) && (r.Fill(r.PartSide(k)) & (kFillBooms | kFillHorizontalBars)) &&
           r.SmallestFillGap(k) < -kLengthTol;
}

// The railing's boundaries of the usable width where a side has railing elements, else 0.
void Clearances(const RailingReader& r, double (&c)[2])
{
    // A side without elements adds 0 to the usable widths computed from c.
    for (int s = 0; s < 2; ++s)
        c[s] = r.SideHasElements(s) ? r.Clearance(s) : 0.0;
}

int DinRailing(RailingReader& r, const DinLimits& limits, NormReportEntry* report)
{
    // General buildings get the 20 mm side distance, the bar gaps along the handrail and the
    // lower-edge checks; other classes stop before the lower edges.
    const int cls = ClassOf(limits);
    const bool general = IsGeneralBuilding(cls);
    const int kind = r.StairKind();
    // Only railing kind 1 is residential; any other value writes the plain railing report and,
    // from class 2 up, asks for 1000 mm.
    const bool residential = limits.m_railing_kind == 1;
    // Only winding stairs build step lines here; if that fails the whole check is refused and the
    // report left zeroed.
    if (kind == 1000 && !r.MakeStepLines())
        return Refuse(report);
    // The head carries the stair kind's bit plus the residential or plain railing flag, with the
    // railing kind and class as given.
    ReportWriter w(report, ACSTAIR_REP_DIN_18065,
                   KindBit(kind) + (residential ? NORM_REPORT_RAILING_RESIDENTIAL : NORM_REPORT_RAILING),
                   limits.m_railing_kind, cls);
    // Side 0 takes the inner id, side 1 the outer one; every side-bound finding below goes through
    // this.
    auto inner_or_outer = [](int side, std::int32_t inner, std::int32_t outer) { return side == 0 ? inner : outer; };

    // Boundaries of the usable width: the railing's against the one set for the steps.
    double c[2];
    Clearances(r, c);
    for (int s = 0; s < 2; ++s) {
        if (!r.SideHasElements(s))
            continue;
        const double b = r.StepBoundary(s);
        const std::int32_t id = inner_or_outer(s, NORM_DIN_BOUNDARY_INNER, NORM_DIN_BOUNDARY_OUTER);
        // Deviations within kLengthTol either way are not reported; the fifth field tells a
        // smaller boundary (0) from a larger one (1).
        if (c[s] < b - kLengthTol)
            w.Add({id, 0, 0, 0, 0, c[s], b});
        else if (c[s] > b + kLengthTol)
            w.Add({id, 0, 0, 0, 1, c[s], b});
    }

    // Usable widths with the railing.
    w.Section(NORM_DIN_RAILING_WIDTHS, limits.m_width_min, limits.m_width_min);
    for (int i = 0; i < r.Flights(); ++i) {
        // A flight's usable width is its own width plus both clearances; e.g. 950 with -40 and 0
        // gives 910, compared with m_width_min.
        const double width = r.FlightWidth(i) + c[0] + c[1];
        if (width < limits.m_width_min - kLengthTol)
            w.Finding(NORM_DIN_FLIGHT_TOO_SMALL, width, limits.m_width_min, i);
    }
    w.EndSection();

    // Distances of the railing beside the steps from the stair edge.
    const double edge[2] = {r.InnerEdge(0), r.InnerEdge(1)};
    // Written only when one side's edge distance is positive; then each side with elements is held
    // to 60 mm, and to 20 mm only in general buildings.
    if (edge[0] > 0.0 || edge[1] > 0.0) {
        const double least = general ? 20.0 : 0.0;
        w.Section(NORM_DIN_SIDE_DISTANCES, least, 60.0);
        for (int s = 0; s < 2; ++s) {
            if (!r.SideHasElements(s))
                continue;
            if (edge[s] > 60.0 + kLengthTol)
                w.Finding(inner_or_outer(s, NORM_DIN_INNER_TOO_LARGE, NORM_DIN_OUTER_TOO_LARGE), edge[s], 60.0);
            if (general && edge[s] < 20.0 - kLengthTol)
                w.Finding(inner_or_outer(s, NORM_DIN_INNER_TOO_SMALL, NORM_DIN_OUTER_TOO_SMALL), edge[s], 20.0);
        }
        w.EndSection();
    }

    // Railing heights.
    const double t = cls <= 1 || residential ? 900.0 : 1000.0;
    w.Section(NORM_DIN_RAILING_HEIGHTS, t, t);
    for (int k = 0; k < r.Parts(); ++k) {
        if (!r.PartElements(k))
            continue;
        // For winding stairs h goes on to HeightsOverNosings together with a discarded greatest
        // height, and what h holds afterwards is compared.
        double h = std::min(r.StoredHeightSteps(k), r.StoredHeightLandings(k));
        if (kind == 1000) {
            double greatest = 0.0;
            r.HeightsOverNosings(k, h, greatest);
        }
        if (h < t - kLengthTol)
            w.Finding(inner_or_outer(r.PartSide(k), NORM_DIN_FLIGHT_INNER_TOO_SMALL, NORM_DIN_FLIGHT_OUTER_TOO_SMALL),
                      h, t, r.PartFlight(k));
    }
    w.EndSection();

    // Hint on fall heights above 12 m: the stored heights of the last flight.
    const int last = r.Flights() - 1;
    // Starts far above any height, so with no part on the last flight nothing is reported; a
    // spiral stair (kind 3000) also needs a storey height above 12000 mm.
    double lowest = 1e300;
    for (int k = 0; k < r.Parts(); ++k)
        if (r.PartFlight(k) == last)
            lowest = std::min({lowest, r.StoredHeightSteps(k), r.StoredHeightLandings(k)});
    if (lowest < 1100.0 - kLengthTol && (kind != 3000 || r.StoreyHeight() > 12000.0))
        w.Entry(NORM_DIN_FALL_HEIGHT, lowest, 1100.0);

    // Handrails.
    bool handrail[2] = {false, false};
    // Indexed by PartSide, so a side is 0 or 1.
    for (int k = 0; k < r.Parts(); ++k)
        if (r.PartElements(k) & kHandrailBit)
            handrail[r.PartSide(k)] = true;
    if (!handrail[0] && !handrail[1]) {
        w.Entry(NORM_DIN_NO_HANDRAIL);
    } else {
        w.Section(NORM_DIN_HANDRAIL_HEIGHTS, 800.0, 1150.0);
        for (int k = 0; k < r.Parts(); ++k) {
            const int elements = r.PartElements(k);
            // Winding stairs check only parts with a handrail, the other kinds every part with any
            // element.
            if (kind == 1000 ? !(elements & kHandrailBit) : !elements)
                continue;
            double lo = std::min(r.StoredHeightSteps(k), r.StoredHeightLandings(k));
            double hi = std::max(r.StoredHeightSteps(k), r.StoredHeightLandings(k));
            if (kind == 1000)
                r.HeightsOverNosings(k, lo, hi);
            const int side = r.PartSide(k);
            // The low and high checks are independent: one part can be reported both below 800 and
            // above 1150 mm.
            if (lo < 800.0 - kLengthTol)
                w.Finding(inner_or_outer(side, NORM_DIN_FLIGHT_INNER_TOO_SMALL, NORM_DIN_FLIGHT_OUTER_TOO_SMALL), lo,
                          800.0, r.PartFlight(k));
            if (hi > 1150.0 + kLengthTol)
                w.Finding(inner_or_outer(side, NORM_DIN_FLIGHT_INNER_TOO_LARGE, NORM_DIN_FLIGHT_OUTER_TOO_LARGE), hi,
                          1150.0, r.PartFlight(k));
        }
        w.EndSection();

        w.Section(NORM_DIN_HANDRAIL_WIDTHS, 25.0, 60.0);
        for (int s = 0; s < 2; ++s) {
            if (!handrail[s])
                continue;
            // One width per side, only for sides with a handrail on some part; too large and too
            // small exclude each other.
            const double width = r.HandrailWidth(s);
            if (width > 60.0 + kLengthTol)
                w.Finding(inner_or_outer(s, NORM_DIN_INNER_TOO_LARGE, NORM_DIN_OUTER_TOO_LARGE), width, 60.0);
            else if (width < 25.0 - kLengthTol)
                w.Finding(inner_or_outer(s, NORM_DIN_INNER_TOO_SMALL, NORM_DIN_OUTER_TOO_SMALL), width, 25.0);
        }
        w.EndSection();
    }

    // Gaps of the fill: each side part by its own side's fill and reported for its own side.
    if ((r.Fill(0) & kFillVerticalBars) || (r.Fill(1) & kFillVerticalBars)) {
        w.Section(NORM_DIN_VERTICAL_BARS, 0.0, 120.0);
        for (int k = 0; k < r.Parts(); ++k) {
            const int side = r.PartSide(k);
            if (!r.PartElements(k) || !(r.Fill(side) & kFillVerticalBars))
                continue;
            const double g = r.BarGap(k);
            if (g > 120.0 + kLengthTol)
                w.Finding(inner_or_outer(side, NORM_DIN_FLIGHT_INNER_TOO_LARGE, NORM_DIN_FLIGHT_OUTER_TOO_LARGE), g,
                          120.0, r.PartFlight(k));
        }
        w.EndSection();
    }

    // Fills over the steps that run below a tread's surface stand in the treads, in every class.
    const auto fill_in_treads = [&](int k) {
        // Runs for every part in the fills section and again for each part with elements in the
        // lower-edge sections, so in general buildings one depth can be reported in both.
        const double depth = r.FillBelowTreads(k);
        if (depth > kLengthTol)
            w.Finding(inner_or_outer(r.PartSide(k), NORM_DIN_FILL_BELOW_NOSINGS_INNER,
                                     NORM_DIN_FILL_BELOW_NOSINGS_OUTER),
                      depth, 0.0, r.PartFlight(k));
    };
    bool fills = false;
    for (int k = 0; k < r.Parts(); ++k)
        fills = fills || (r.PartElements(k) & kFillBit);
    if (fills) {
        w.Section(NORM_DIN_FILLS_OVER_STEPS, 0.0, 0.0);
        for (int k = 0; k < r.Parts(); ++k)
            fill_in_treads(k);
        w.EndSection();
    }
    // Horizontal bars: their gaps in buildings in general; fill members that overlap (a gap
    // below 0) in every class, with the gap.
    bool overlap = false;
    // Overlaps are gathered over all parts first so the section opens for them in any class, not
    // only in general buildings.
    for (int k = 0; k < r.Parts(); ++k)
        overlap = overlap || FillOverlaps(r, k);
    const bool horizontal_bars = (r.Fill(0) & kFillHorizontalBars) || (r.Fill(1) & kFillHorizontalBars);
    if ((general && horizontal_bars) || overlap) {
        w.Section(NORM_DIN_HORIZONTAL_BARS, 0.0, 120.0);
        for (int k = 0; k < r.Parts(); ++k) {
            const int side = r.PartSide(k);
            // For each part the overlap comes first; the gap check after it is reached only in
            // general buildings with bars along the handrail on the part's side.
            if (FillOverlaps(r, k))
                w.Finding(inner_or_outer(side, NORM_DIN_FLIGHT_INNER_TOO_SMALL, NORM_DIN_FLIGHT_OUTER_TOO_SMALL),
                          r.SmallestFillGap(k), 0.0, r.PartFlight(k));
            if (!general || !r.PartElements(k) || !(r.Fill(side) & kFillHorizontalBars))
                continue;
            const double g = r.FillGap(k);
            if (g > 120.0 + kLengthTol)
                w.Finding(inner_or_outer(side, NORM_DIN_FLIGHT_INNER_TOO_LARGE, NORM_DIN_FLIGHT_OUTER_TOO_LARGE), g,
                          120.0, r.PartFlight(k));
        }
        w.EndSection();
    }
    // Classes outside general buildings end here with the count so far.
    if (!general)
        return w.Count();

    // Lower edges: over the steps (the inner edge reaches over them) or beside them.
    for (int s = 0; s < 2; ++s) {
        bool any = false;
        for (int k = 0; k < r.Parts(); ++k)
            any = any || (r.PartSide(k) == s && r.PartElements(k));
        if (!any)
            continue;
        // Winding stairs take their own side's edge distance; the other kinds take side 0's for
        // both sides.
        const double e = kind == 1000 ? edge[s] : edge[0];
        w.Section(s == 0 ? NORM_DIN_LOWER_EDGES_INNER : NORM_DIN_LOWER_EDGES_OUTER, e, 0.0);
        for (int k = 0; k < r.Parts(); ++k) {
            if (r.PartSide(k) != s || !r.PartElements(k))
                continue;
            const int f = r.PartFlight(k);
            // A fill in the treads leaves no lower edge to pass.
            fill_in_treads(k);
            double beside = 0.0, landings = 0.0;
            r.LowerEdges(k, beside, landings);
            // A negative edge distance, the railing reaching over the steps, is checked by the 150
            // mm cube and, outside winding stairs, a lower edge on landings up to 120 mm; the
            // beside-steps checks are skipped.
            if (e < 0.0) {
                if (r.CubePasses(k))
                    w.Finding(NORM_DIN_CUBE_PASSES, 150.0, 150.0, f);
                if (kind != 1000 && landings > 120.0 + kLengthTol)
                    w.Finding(NORM_DIN_LOWER_EDGE_ON_LANDINGS, landings, 120.0, f);
                continue;
            }
            // Rectangular stairs hold the lower edge beside the steps to a per-part limit; the
            // other kinds report any lower fill over the steps beyond kLengthTol.
            if (kind == 2000) {
                const double h = r.LowerEdgeLimit(k);
                if (beside > h + kLengthTol)
                    w.Finding(NORM_DIN_LOWER_EDGE_BESIDE_STEPS, beside, h, f);
            } else {
                const double over = r.LowerFillOverSteps(k);
                if (over > kLengthTol)
                    w.Finding(NORM_DIN_LOWER_EDGE_BESIDE_STEPS, over, 0.0, f);
            }
            // Outside winding stairs any lower edge on landings beyond kLengthTol is reported once
            // the edge distance is not negative.
            if (kind != 1000 && landings > kLengthTol)
                w.Finding(NORM_DIN_LOWER_EDGE_BESIDE_LANDINGS, landings, 0.0, f);
        }
        w.EndSection();
    }
    return w.Count();
}

int IsoRailing(RailingReader& r, NormReportEntry* report)
{
    // Step lines are needed only when the handrail follows control points, the only case that
    // reads heights over the nosings; a failure refuses the check.
    if (r.ControlPoints() && !r.MakeStepLines())
        return Refuse(report);
    ReportWriter w(report, ACSTAIR_REP_ISO_14122, KindBit(r.StairKind()) + NORM_REPORT_RAILING, 0, 0);

    // Boundaries of the usable width; a side without railing elements bounds nothing.
    double c[2];
    Clearances(r, c);
    // Unlike the DIN check, only a boundary smaller than the step's is reported.
    for (int s = 0; s < 2; ++s) {
        const double b = r.StepBoundary(s);
        if (r.SideHasElements(s) && c[s] < b - kLengthTol)
            w.IsoRailing(s == 0 ? NORM_ISO_BOUNDARY_INNER : NORM_ISO_BOUNDARY_OUTER, s, 0, c[s], b);
    }
    for (int i = 0; i < r.Flights(); ++i) {
        const double width = r.FlightWidth(i) + c[0] + c[1];
        if (width < kIsoWidthMin - kLengthTol)
            w.IsoRailing(NORM_ISO_RAILING_WIDTH, 0, 0, width, kIsoWidthMin);
    }

    for (int k = 0; k < r.Parts(); ++k) {
        if (!r.PartElements(k))
            continue;
        const int side = r.PartSide(k);
        const int f = r.PartFlight(k);
        if (!r.AboveEachOther(k))
            w.IsoRailing(NORM_ISO_NOT_ABOVE_EACH_OTHER, side, f, 0.0, 0.0);

        // Heights: over the nosings when the handrail follows control points, else as stored;
        // over landings only where the side part has one.
        double least = r.StoredHeightSteps(k), greatest = least;
        if (r.ControlPoints())
            r.HeightsOverNosings(k, least, greatest);
        if (least < 900.0 - kLengthTol)
            w.IsoRailing(NORM_ISO_HEIGHT_STEPS_LOW, side, f, least, 900.0);
        if (greatest > 1000.0 + kLengthTol)
            w.IsoRailing(NORM_ISO_HEIGHT_STEPS_HIGH, side, f, greatest, 1000.0);
        double on_landing = 0.0;
        // Landing tells whether the part has a landing and gives its height; the 1100 mm limit and
        // the toe plate apply only then.
        const bool landing = r.Landing(k, on_landing);
        if (landing && on_landing < 1100.0 - kLengthTol)
            w.IsoRailing(NORM_ISO_HEIGHT_LANDINGS_LOW, side, f, on_landing, 1100.0);

        // A fill over the steps must not run into the treads.
        const double depth = r.FillBelowTreads(k);
        if (depth > kLengthTol)
            w.IsoRailing(NORM_ISO_FILL_BELOW_NOSINGS, side, f, depth, 0.0);

        // Fill members along the handrail must not overlap.
        if (FillOverlaps(r, k))
            w.IsoRailing(NORM_ISO_FILL_OVERLAP, side, f, r.SmallestFillGap(k), 0.0);

        // A landing's railing needs a toe plate.
        if (landing) {
            const double toe = r.ToePlate(k);
            // A toe plate of 0 or below counts as missing and is reported against kIsoToePlateMin;
            // a thinner positive one as too low.
            if (toe <= 0.0)
                w.IsoRailing(NORM_ISO_NO_TOE_PLATE, side, f, 0.0, kIsoToePlateMin);
            else if (toe < kIsoToePlateMin - kLengthTol)
                w.IsoRailing(NORM_ISO_TOE_PLATE_LOW, side, f, toe, kIsoToePlateMin);
        }

        // Knee rail and the gaps beside it.
        auto gap = [&](std::int32_t id, double g) {
            if (g > 500.0 + kLengthTol)
                w.IsoRailing(id, side, f, g, 500.0);
        };
        const bool booms = (r.Fill(side) & kFillBooms) != 0;
        // Value 0 is reported as no knee rail; 1 checks boom to stringer, and boom to handrail
        // only with booms in the fill; 2 checks both of those, and the gap between booms with
        // booms; any other value checks nothing.
        switch (r.KneeRail(side)) {
        case 0:
            w.IsoRailing(NORM_ISO_NO_KNEE_RAIL, side, f, 0.0, 0.0);
            break;
        case 1:
            if (booms)
                gap(NORM_ISO_GAP_BOOM_HANDRAIL, r.GapBoomHandrail(k));
            gap(NORM_ISO_GAP_BOOM_STRINGER, r.GapBoomStringer(k));
            break;
        case 2:
            gap(NORM_ISO_GAP_BOOM_HANDRAIL, r.GapBoomHandrail(k));
            gap(NORM_ISO_GAP_BOOM_STRINGER, r.GapBoomStringer(k));
            if (booms)
                gap(NORM_ISO_GAP_BOOMS, r.GapBooms(k));
            break;
        default:
            break;
        }
    }
    return w.Count();
}

}  // namespace

int CheckRectStairBanisterDin18065(const ACRectStair& stair, const DinLimits& limits, NormReportEntry* report)
{
    // Railing type 1 is refused for rectangular stairs, while winding stairs accept only type 1; a
    // null report or an invalid railing refuses either way.
    if (!report || !HasValidRailing(stair) || stair.m_banister.m_type == 1)
        return Refuse(report);
    return DinRailing(*ReadRailing(stair), limits, report);
}

int CheckStairBanisterDin18065(const ACStair& stair, const DinLimits& limits, NormReportEntry* report)
{
    if (!report || !HasValidRailing(stair) || stair.m_banister.m_type != 1)
        return Refuse(report);
    return DinRailing(*ReadRailing(stair), limits, report);
}

int CheckSpiralStairBanisterDin18065(const ACSpiralStair& stair, const DinLimits& limits, NormReportEntry* report)
{
    // Spiral stairs have no railing type condition.
    if (!report || !HasValidRailing(stair))
        return Refuse(report);
    return DinRailing(*ReadRailing(stair), limits, report);
}

int CheckRectStairBanisterIso14122(const ACRectStair& stair, NormReportEntry* report)
{
    // The ISO checks accept any railing type once the report is given and the railing is valid.
    if (!report || !HasValidRailing(stair))
        return Refuse(report);
    return IsoRailing(*ReadRailing(stair), report);
}

int CheckStairBanisterIso14122(const ACStair& stair, NormReportEntry* report)
{
    if (!report || !HasValidRailing(stair))
        return Refuse(report);
    return IsoRailing(*ReadRailing(stair), report);
}

int CheckSpiralStairBanisterIso14122(const ACSpiralStair& stair, NormReportEntry* report)
{
    if (!report || !HasValidRailing(stair))
        return Refuse(report);
    return IsoRailing(*ReadRailing(stair), report);
}
