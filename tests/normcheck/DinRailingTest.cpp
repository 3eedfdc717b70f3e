// DIN 18065 checks of the railings of the three stair kinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/normcheck/NormFixtures.h"

using namespace normtest;

namespace {

constexpr double kHalfHandrail = 48.3 / 2.0;  // the default handrail tube, 48.3 wide

Report Check(const ACRectStair& s, const DinLimits& l)
{
    Report r;
    r.n = CheckRectStairBanisterDin18065(s, l, r.data());
    ExpectOkRule(r);
    return r;
}
Report Check(const ACStair& s, const DinLimits& l)
{
    Report r;
    r.n = CheckStairBanisterDin18065(s, l, r.data());
    ExpectOkRule(r);
    return r;
}
Report Check(const ACSpiralStair& s, const DinLimits& l)
{
    Report r;
    r.n = CheckSpiralStairBanisterDin18065(s, l, r.data());
    ExpectOkRule(r);
    return r;
}

void Expect(const NormReportEntry& e, std::int32_t id, int index, double value, double limit, const std::string& what)
{
    EXPECT_EQ(e.id, id) << what;
    EXPECT_EQ(e.index, index) << what;
    EXPECT_NEAR(e.value, value, 1e-6) << what;
    EXPECT_NEAR(e.limit, limit, 1e-6) << what;
    EXPECT_EQ(e.flags, 0) << what;
}

// Refused: no railing, a railing whose last computation failed, a stair with rectangular steps
// whose railing follows control points, a stair with winding steps whose railing does not.
TEST(DinRailing, Refusals)
{
    struct Case {
        const char* name;
        std::function<int(NormReportEntry*)> run;
        bool refused;
    };
    auto rect = RectStair(2, 2);
    auto rect_cp = RectStair(2, 2);
    rect_cp->m_banister.m_type = 1;
    auto rect_failed = RectStair(2, 2);
    rect_failed->m_banister_valid = 0;  // count 1, last computation failed
    auto rect_none = RectStair(2, 2);
    rect_none->m_nbanisters = 0;
    auto wind = WindingStair(2);
    auto wind_free = WindingStair(2);
    wind_free->m_banister.m_type = 0;
    auto wind_failed = WindingStair(2);
    wind_failed->m_banister_valid = 0;
    auto spiral = SpiralStair();
    spiral->m_banister.m_type = 1;
    auto spiral_failed = SpiralStair();
    spiral_failed->m_banister_valid = 0;
    const DinLimits l = Limits(2);
    const Case cases[] = {
        {"rect", [&](NormReportEntry* r) { return CheckRectStairBanisterDin18065(*rect, l, r); }, false},
        {"rect control points", [&](NormReportEntry* r) { return CheckRectStairBanisterDin18065(*rect_cp, l, r); },
         true},
        {"rect failed", [&](NormReportEntry* r) { return CheckRectStairBanisterDin18065(*rect_failed, l, r); }, true},
        {"rect none", [&](NormReportEntry* r) { return CheckRectStairBanisterDin18065(*rect_none, l, r); }, true},
        {"winding", [&](NormReportEntry* r) { return CheckStairBanisterDin18065(*wind, l, r); }, false},
        {"winding without control points",
         [&](NormReportEntry* r) { return CheckStairBanisterDin18065(*wind_free, l, r); }, true},
        {"winding failed", [&](NormReportEntry* r) { return CheckStairBanisterDin18065(*wind_failed, l, r); }, true},
        {"spiral whatever its mode", [&](NormReportEntry* r) { return CheckSpiralStairBanisterDin18065(*spiral, l, r); },
         false},
        {"spiral failed", [&](NormReportEntry* r) { return CheckSpiralStairBanisterDin18065(*spiral_failed, l, r); },
         true},
        {"rect iso failed", [&](NormReportEntry* r) { return CheckRectStairBanisterIso14122(*rect_failed, r); }, true},
        {"rect iso control points", [&](NormReportEntry* r) { return CheckRectStairBanisterIso14122(*rect_cp, r); },
         false},
        {"winding iso failed", [&](NormReportEntry* r) { return CheckStairBanisterIso14122(*wind_failed, r); }, true},
        {"winding iso without control points",
         [&](NormReportEntry* r) { return CheckStairBanisterIso14122(*wind_free, r); }, false},
        {"spiral iso failed", [&](NormReportEntry* r) { return CheckSpiralStairBanisterIso14122(*spiral_failed, r); },
         true},
    };
    for (const Case& c : cases) {
        Report r;
        r.e.assign(NORM_REPORT_SIZE, NormReportEntry{5, 5, 5, 5, 5, 5.0, 5.0});
        const int n = c.run(r.data());
        if (c.refused) {
            EXPECT_EQ(n, -1) << c.name;
            EXPECT_EQ(r.e[0].id, 0) << c.name;  // left zeroed
        } else {
            EXPECT_GE(n, 1) << c.name;  // the head at least: an ISO report holds findings only
        }
    }
}

// The railing's boundary of the usable width against the one set for the steps: narrower gives
// index 0, wider index 1, within half a millimetre nothing; a side without elements bounds
// nothing.
TEST(DinRailing, WidthBoundaries)
{
    const double c = -kHalfHandrail;  // the handrail's inner face, its axis on the stair edge
    struct Case {
        double b;
        int index;  // -1 none
    };
    const Case cases[] = {{c + 0.6, 0}, {c - 0.6, 1}, {c + 0.4, -1}, {c - 0.4, -1}};
    for (const Case& k : cases) {
        auto w = WindingStair(1);
        auto sp = SpiralStair();
        auto rect = RectStair(1, 1);
        for (int i = 0; i < 3; ++i) {
            w->m_dim.m_inner_fllim[i] = w->m_dim.m_outer_fllim[i] = k.b;
            rect->m_info.m_inner_fllim[i] = rect->m_info.m_outer_fllim[i] = k.b;
        }
        sp->m_steps.m_inner_fllim[0] = sp->m_steps.m_outer_fllim[0] = k.b;
        for (const Report& r : {Check(*w, Limits(0)), Check(*sp, Limits(0)), Check(*rect, Limits(0))}) {
            for (std::int32_t id : {NORM_DIN_BOUNDARY_INNER, NORM_DIN_BOUNDARY_OUTER}) {
                const std::vector<NormReportEntry> f = r.All(id);
                ASSERT_EQ(f.size(), k.index < 0 ? 0u : 1u) << k.b;
                if (k.index >= 0)
                    Expect(f[0], id, k.index, c, k.b, "boundary");
            }
        }
    }

    // Rectangular steps: the boundary for the steps is the stair edge unless set. One flight has no outer
    // railing here, so only the inner face narrows the width: 1000 - 24.15 < 1000 in class 2.
    auto rect = RectStair(1, 1);
    for (int f = 0; f < 3; ++f)
        rect->m_banister.m_side_parts[3 + f].m_valid_mask = 0;
    const Report r = Check(*rect, Limits(2));
    ASSERT_EQ(r.All(NORM_DIN_BOUNDARY_INNER).size(), 1u);
    Expect(r.All(NORM_DIN_BOUNDARY_INNER)[0], NORM_DIN_BOUNDARY_INNER, 0, c, 0.0, "rect");
    EXPECT_FALSE(r.Has(NORM_DIN_BOUNDARY_OUTER));
    const std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_RAILING_WIDTHS);
    ASSERT_EQ(f.size(), 1u);
    Expect(f[0], NORM_DIN_FLIGHT_TOO_SMALL, 0, 1000.0 + c, 1000.0, "width");
}

// The lower stored height of each side part (stairs with rectangular steps, spiral stairs)
// against 900, or 1000 in buildings in general checked as workplaces.
TEST(DinRailing, RailingHeights)
{
    struct Case {
        int cls, kind;
        double t;
    };
    const Case cases[] = {{0, 1, 900.0}, {0, 0, 900.0}, {2, 0, 1000.0}, {2, 1, 900.0}, {3, 0, 1000.0}};
    for (const Case& c : cases) {
        auto rect = RectStair(2, 2);
        auto sp = SpiralStair();
        rect->m_banister.m_side_parts[4].m_hhr_step = 880.0;  // outer side, flight 2
        rect->m_banister.m_side_parts[4].m_hhr_lnd = 950.0;
        sp->m_banister.m_sides[0].m_hhr_step = 880.0;
        sp->m_banister.m_sides[0].m_hhr_lnd = 950.0;
        const DinLimits l = Limits(c.cls, c.kind);
        const Report rr = Check(*rect, l), rs = Check(*sp, l);
        EXPECT_EQ(rr.All(NORM_DIN_RAILING_HEIGHTS)[0].limit, c.t);
        std::vector<NormReportEntry> f = rr.FindingsIn(NORM_DIN_RAILING_HEIGHTS);
        ASSERT_EQ(f.size(), 1u) << rr.Dump();  // the stored 1000 pass 1000 too
        Expect(f[0], NORM_DIN_FLIGHT_OUTER_TOO_SMALL, 1, 880.0, c.t, "rect");
        f = rs.FindingsIn(NORM_DIN_RAILING_HEIGHTS);
        ASSERT_EQ(f.size(), 1u);
        Expect(f[0], NORM_DIN_FLIGHT_INNER_TOO_SMALL, 0, 880.0, c.t, "spiral");
    }

    // A side part of a flight the railing does not have is not tested, whatever it holds.
    auto two = RectStair(2, 2);
    two->m_banister.m_side_parts[2].m_valid_mask = 7;
    two->m_banister.m_side_parts[2].m_hhr_step = 500.0;
    EXPECT_TRUE(Check(*two, Limits(0)).OkIn(NORM_DIN_RAILING_HEIGHTS));

    // Winding steps: the least height of the handrail over the nosings. The default control
    // points keep it between 1000 and 1100 over every nosing, one to three flights, 1000 at the
    // lowest nosing of each side.
    for (int nf = 1; nf <= 3; ++nf) {
        auto w = WindingStair(nf);
        double side_least[2] = {1e300, 1e300};
        for (int k = 0; k < 6; ++k) {
            if (k % 3 >= nf)
                continue;
            double greatest = 0.0;
            const double least = w->m_banister.m_side_parts[k].GetHandrailHeightOverSteps(greatest);
            side_least[k / 3] = std::min(side_least[k / 3], least);
            EXPECT_GE(least, 1000.0 - 1e-6) << nf << " flights, side part " << k;
            EXPECT_LE(greatest, 1100.0 + 1e-6) << nf << " flights, side part " << k;
        }
        EXPECT_NEAR(side_least[0], 1000.0, 1e-6) << nf << " flights";
        EXPECT_NEAR(side_least[1], 1000.0, 1e-6) << nf << " flights";
        const Report r = Check(*w, Limits(0));
        EXPECT_TRUE(r.OkIn(NORM_DIN_RAILING_HEIGHTS)) << r.Dump();
        EXPECT_TRUE(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << r.Dump();
        // Lowered to 899 at its lowest place between the first and the last nosing the handrail
        // is reported with that height.
        ACBanisterSidePart& sp = w->m_banister.m_side_parts[0];
        for (int k = 1; k < nf; ++k)
            w->m_banister.m_side_parts[k].m_valid_mask = 0;
        double greatest = 0.0;
        const double least = sp.GetHandrailHeightOverNosingLine(greatest);
        for (int c = 0; c < sp.m_ncontrols; ++c)
            sp.m_controls[c].m_extra_h -= least - 899.0;
        const std::vector<NormReportEntry> f = Check(*w, Limits(0)).FindingsIn(NORM_DIN_RAILING_HEIGHTS);
        ASSERT_EQ(f.size(), 1u);
        Expect(f[0], NORM_DIN_FLIGHT_INNER_TOO_SMALL, 0, 899.0, 900.0, "winding");
    }
}

TEST(DinRailing, FallHeightHint)
{
    auto rect = RectStair(2, 2);
    for (int k = 0; k < 6; ++k)
        rect->m_banister.m_side_parts[k].m_hhr_step = rect->m_banister.m_side_parts[k].m_hhr_lnd = 1100.0;
    EXPECT_FALSE(Check(*rect, Limits(0)).Has(NORM_DIN_FALL_HEIGHT));
    rect->m_banister.m_side_parts[0].m_hhr_lnd = 1000.0;  // flight 1: not the last
    EXPECT_FALSE(Check(*rect, Limits(0)).Has(NORM_DIN_FALL_HEIGHT));
    rect->m_banister.m_side_parts[4].m_hhr_lnd = 1050.0;
    std::vector<NormReportEntry> h = Check(*rect, Limits(0)).All(NORM_DIN_FALL_HEIGHT);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].value, 1050.0);
    EXPECT_EQ(h[0].limit, 1100.0);

    // The spiral stair only above a storey of 12 m.
    auto sp = SpiralStair();
    EXPECT_FALSE(Check(*sp, Limits(0)).Has(NORM_DIN_FALL_HEIGHT));
    sp->m_dim.m_storey_h = 12001.0;
    h = Check(*sp, Limits(0)).All(NORM_DIN_FALL_HEIGHT);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].value, 1000.0);
}

TEST(DinRailing, Handrails)
{
    auto rect = RectStair(2, 2);
    ACBanister& b = rect->m_banister;
    b.m_side_parts[1].m_hhr_step = 790.0;
    b.m_side_parts[1].m_hhr_lnd = 1200.0;
    b.m_prof_handrail[0].m_b = 24.0;
    b.m_prof_handrail[1].m_b = 61.0;
    Report r = Check(*rect, Limits(0));
    std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_HANDRAIL_HEIGHTS);
    ASSERT_EQ(f.size(), 2u);
    Expect(f[0], NORM_DIN_FLIGHT_INNER_TOO_SMALL, 1, 790.0, 800.0, "low");
    Expect(f[1], NORM_DIN_FLIGHT_INNER_TOO_LARGE, 1, 1200.0, 1150.0, "high");
    f = r.FindingsIn(NORM_DIN_HANDRAIL_WIDTHS);
    ASSERT_EQ(f.size(), 2u);
    Expect(f[0], NORM_DIN_INNER_TOO_SMALL, 0, 24.0, 25.0, "narrow");
    Expect(f[1], NORM_DIN_OUTER_TOO_LARGE, 0, 61.0, 60.0, "wide");

    // Without a handrail on either side: the warning instead of both sections.
    for (ACBanisterSidePart& sp : b.m_side_parts)
        sp.m_valid_mask &= ~1;
    r = Check(*rect, Limits(0));
    EXPECT_TRUE(r.Has(NORM_DIN_NO_HANDRAIL));
    EXPECT_FALSE(r.Has(NORM_DIN_HANDRAIL_HEIGHTS));
    EXPECT_FALSE(r.Has(NORM_DIN_HANDRAIL_WIDTHS));

    // Winding steps: the heights over the nosings of the side parts that have a handrail.
    auto w = WindingStair(1);
    ACBanisterSidePart& outer = w->m_banister.m_side_parts[3];
    outer.m_hhr_step = outer.m_hhr_lnd = 1300.0;
    double greatest = 0.0;
    outer.GetHandrailHeightOverSteps(greatest);
    ASSERT_GT(greatest, 1150.0);
    std::vector<NormReportEntry> high = Check(*w, Limits(0)).All(NORM_DIN_FLIGHT_OUTER_TOO_LARGE);
    ASSERT_EQ(high.size(), 1u);
    Expect(high[0], NORM_DIN_FLIGHT_OUTER_TOO_LARGE, 0, greatest, 1150.0, "winding");
    outer.m_valid_mask = 6;  // fill and foot bracket, no handrail
    EXPECT_FALSE(Check(*w, Limits(0)).Has(NORM_DIN_FLIGHT_OUTER_TOO_LARGE));

    auto sp = SpiralStair();
    sp->m_banister.m_sides[0].m_valid_mask = 6;
    sp->m_banister.m_sides[1].m_valid_mask = 0;
    EXPECT_TRUE(Check(*sp, Limits(0)).Has(NORM_DIN_NO_HANDRAIL));
}

// Distance of the railing's inner edge (here the bar line less half a 12 mm bar) from the stair
// edge: at most 60, in buildings in general at least 20; no section while both lie inside.
TEST(DinRailing, DistancesBesideTheSteps)
{
    auto rect = RectStair(1, 1);
    EXPECT_FALSE(Check(*rect, Limits(2)).Has(NORM_DIN_SIDE_DISTANCES));
    rect->m_banister.m_side_parts[3].m_dhr = 70.0;  // outer 64
    rect->m_banister.m_side_parts[0].m_dhr = 16.0;  // inner 10
    Report r = Check(*rect, Limits(0));
    EXPECT_EQ(r.All(NORM_DIN_SIDE_DISTANCES)[0].value, 0.0);
    std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_SIDE_DISTANCES);
    ASSERT_EQ(f.size(), 1u);
    Expect(f[0], NORM_DIN_OUTER_TOO_LARGE, 0, 64.0, 60.0, "class 0");
    r = Check(*rect, Limits(2));
    EXPECT_EQ(r.All(NORM_DIN_SIDE_DISTANCES)[0].value, 20.0);
    f = r.FindingsIn(NORM_DIN_SIDE_DISTANCES);
    ASSERT_EQ(f.size(), 2u);
    Expect(f[0], NORM_DIN_INNER_TOO_SMALL, 0, 10.0, 20.0, "class 2");
    Expect(f[1], NORM_DIN_OUTER_TOO_LARGE, 0, 64.0, 60.0, "class 2");
}

// The gaps of the fill are tested on the side parts of a side whose fill has that kind of bars,
// and reported for that side and flight.
TEST(DinRailing, BarGapsOfEachSide)
{
    auto rect = RectStair(2, 2);
    ACBanister& b = rect->m_banister;
    b.m_fill[0] = 2 | 0x80;  // bars along the handrail inside
    b.m_fill[1] = 4 | 0x80;  // vertical bars outside
    for (ACBanisterSidePart& sp : b.m_side_parts)
        sp.m_fill_dmax = 130.0;
    Report r = Check(*rect, Limits(0));
    std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_VERTICAL_BARS);
    ASSERT_EQ(f.size(), 2u) << r.Dump();
    for (int fl = 0; fl < 2; ++fl)
        Expect(f[fl], NORM_DIN_FLIGHT_OUTER_TOO_LARGE, fl, 130.0, 120.0, "vertical");
    EXPECT_FALSE(r.Has(NORM_DIN_HORIZONTAL_BARS));  // residential: none
    EXPECT_FALSE(r.Has(NORM_DIN_LOWER_EDGES_INNER));

    // Horizontal bars, buildings in general: the inner side's bars only, flight by flight.
    r = Check(*rect, Limits(2));
    f = r.FindingsIn(NORM_DIN_HORIZONTAL_BARS);
    std::vector<NormReportEntry> expected;
    for (int fl = 0; fl < 2; ++fl) {
        double at = 0.0;
        const double g = std::max(b.m_side_parts[fl].GetFillGapRangeSloped(at, 0), at);
        if (g > 120.0)
            expected.push_back({NORM_DIN_FLIGHT_INNER_TOO_LARGE, 0, 0, 0, fl, g, 120.0});
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(f.size(), expected.size()) << r.Dump();
    for (std::size_t i = 0; i < f.size(); ++i)
        Expect(f[i], expected[i].id, expected[i].index, expected[i].value, 120.0, "horizontal");

    b.m_fill[0] = b.m_fill[1] = 1;  // no bars at all
    r = Check(*rect, Limits(2));
    EXPECT_FALSE(r.Has(NORM_DIN_VERTICAL_BARS));
    EXPECT_FALSE(r.Has(NORM_DIN_HORIZONTAL_BARS));
}

// Lower edges (buildings in general): over the steps the 150 mm cube and the landings, beside
// them the lower edge against the line through the middle of the treads.
TEST(DinRailing, LowerEdgesOfStairsWithRectangularSteps)
{
    auto rect = RectStair(2, 2);
    ACBanister& b = rect->m_banister;
    Report r = Check(*rect, Limits(2));
    ASSERT_LT(b.GetUsableWidthBoundary(0), 0.0);  // the inner edge reaches over the steps
    EXPECT_EQ(r.All(NORM_DIN_LOWER_EDGES_INNER)[0].value, b.GetUsableWidthBoundary(0));
    EXPECT_TRUE(r.OkIn(NORM_DIN_LOWER_EDGES_INNER)) << r.Dump();
    EXPECT_TRUE(r.OkIn(NORM_DIN_LOWER_EDGES_OUTER));

    b.m_side_parts[1].m_lower_boom_dstep = 300.0;  // the cube passes below
    b.m_side_parts[4].m_lower_boom_dlnd = 130.0;
    r = Check(*rect, Limits(2));
    std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_LOWER_EDGES_INNER);
    ASSERT_EQ(f.size(), 1u);
    Expect(f[0], NORM_DIN_CUBE_PASSES, 1, 150.0, 150.0, "cube");
    f = r.FindingsIn(NORM_DIN_LOWER_EDGES_OUTER);
    ASSERT_EQ(f.size(), 1u);
    Expect(f[0], NORM_DIN_LOWER_EDGE_ON_LANDINGS, 1, 130.0, 120.0, "landing");

    // The inner side's edge decides for both sides: beside the steps.
    rect = RectStair(2, 2);
    ACBanister& c = rect->m_banister;
    c.m_side_parts[0].m_dhr = 50.0;
    c.m_side_parts[0].m_baseline = 1;  // measured from the middle of the treads, flight 1
    r = Check(*rect, Limits(2));
    EXPECT_EQ(r.All(NORM_DIN_LOWER_EDGES_OUTER)[0].value, 44.0);
    const double h = -std::tan(std::atan(171.875 / 275.0)) * 275.0 / 2.0;  // half a going's rise below
    for (std::int32_t section : {NORM_DIN_LOWER_EDGES_INNER, NORM_DIN_LOWER_EDGES_OUTER}) {
        f = r.FindingsIn(section);
        ASSERT_EQ(f.size(), 4u) << r.Dump();
        for (int fl = 0; fl < 2; ++fl) {
            Expect(f[2 * fl], NORM_DIN_LOWER_EDGE_BESIDE_STEPS, fl, 10.0, fl == 0 ? 0.0 : h, "beside steps");
            Expect(f[2 * fl + 1], NORM_DIN_LOWER_EDGE_BESIDE_LANDINGS, fl, 10.0, 0.0, "beside landings");
        }
    }
}

// Winding steps: each side by its own edge; the cube against the step lines at the fill.
TEST(DinRailing, LowerEdgesOfStairsWithWindingSteps)
{
    auto w = WindingStair(2);
    ACBanister& b = w->m_banister;
    for (int k : {1, 3}) {
        b.m_side_parts[k].m_measure_booms = 3;  // the lower boom stands on the steps, not hangs
        b.m_side_parts[k].m_lower_boom_dstep = 300.0;
    }
    b.m_side_parts[3].m_dhr = 50.0;  // the outer edge beside the steps
    const Report r = Check(*w, Limits(2));
    EXPECT_LT(r.All(NORM_DIN_LOWER_EDGES_INNER)[0].value, 0.0);
    EXPECT_EQ(r.All(NORM_DIN_LOWER_EDGES_OUTER)[0].value, 44.0);

    KCPointLine lines[2][3];
    b.GetOffsetStepLines(1, 3, lines[0][0], lines[0][1], lines[0][2]);
    b.GetOffsetStepLines(0, 3, lines[1][0], lines[1][1], lines[1][2]);
    std::vector<NormReportEntry> inner, outer;
    for (int f = 0; f < 2; ++f) {
        if (b.m_side_parts[f].CheckGapBelowFill(lines[0][f]) == 0)
            inner.push_back({NORM_DIN_CUBE_PASSES, 0, 0, 0, f, 150.0, 150.0});
        const double over = b.m_side_parts[3 + f].GetLowerFillHeightOverSteps(lines[1][f]);
        if (over > 0.0)
            outer.push_back({NORM_DIN_LOWER_EDGE_BESIDE_STEPS, 0, 0, 0, f, over, 0.0});
    }
    ASSERT_EQ(inner.size(), 1u);  // flight 2, its lower boom raised
    EXPECT_EQ(inner[0].index, 1);
    ASSERT_FALSE(outer.empty());
    std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_LOWER_EDGES_INNER);
    ASSERT_EQ(f.size(), inner.size()) << r.Dump();
    Expect(f[0], NORM_DIN_CUBE_PASSES, 1, 150.0, 150.0, "inner");
    f = r.FindingsIn(NORM_DIN_LOWER_EDGES_OUTER);
    ASSERT_EQ(f.size(), outer.size()) << r.Dump();
    for (std::size_t i = 0; i < f.size(); ++i)
        Expect(f[i], outer[i].id, outer[i].index, outer[i].value, 0.0, "outer");
}

// The default railing of a stair with winding steps: its lower fill stands on the treads (at
// the lower distance over the control points, never below a nosing), so the lower-edge tests of
// classes 2 and 3 test a real line and the gap from the boom to the stringer is a real gap. A
// fill that hangs from the handrail by the stored landing height (1000) would lie under the
// treads: its gap to the stringer is measured on its line, below 0, and no gap finding; the
// reports of every class find it in the treads, with its depth, unless the railing stands
// beside the steps.
TEST(DinRailing, DefaultWindingRailingFillOverTheTreads)
{
    for (int nf = 1; nf <= 3; ++nf) {
        auto w = WindingStair(nf);
        ACBanister& b = w->m_banister;
        double side_least[2] = {1e300, 1e300};
        for (int k = 0; k < 6; ++k) {
            const ACBanisterSidePart& sp = b.m_side_parts[k];
            if (k % 3 >= nf)
                continue;
            KCPointLine fill;
            ASSERT_EQ(sp.GetLowerFill3DLine(fill), 1);
            double least = 1e300;
            for (int i = 0; i < sp.m_line.m_npoints; i += 2) {
                const BCLinePoint& p = sp.m_line.m_points[i];
                if ((p.type & BAN_POINT_NOSING) && p.station >= fill.m_points[0].station &&
                    p.station <= fill.m_points[fill.m_npoints - 1].station)
                    least = std::min(least, fill.GetZAtStation(p.station) - p.z);
            }
            // One handrail over the flights of a side: its lowest nosing has the fill at the
            // lower distance, the other flights' fills stand within the handrail's band.
            EXPECT_GE(least, sp.m_lower_boom_dstep - 1e-6) << nf << " flights, side part " << k;
            EXPECT_LE(least, sp.m_lower_boom_dstep + 100.0) << nf << " flights, side part " << k;
            side_least[k / 3] = std::min(side_least[k / 3], least);
            double flat = 0.0;
            const double steep = sp.GetBoomStringerGapSloped(flat, b.m_string_rise_step[k / 3]);
            EXPECT_LE(std::max(steep, flat), least + 1e-6) << nf << " flights, side part " << k;
        }
        for (int side = 0; side < 2; ++side)
            EXPECT_NEAR(side_least[side], b.m_side_parts[3 * side].m_lower_boom_dstep, 1e-6) << nf << " flights";
        Report iso;
        iso.n = CheckStairBanisterIso14122(*w, iso.data());
        EXPECT_FALSE(iso.Has(NORM_ISO_GAP_BOOM_STRINGER)) << iso.Dump();
        const Report din = Check(*w, Limits(2));
        EXPECT_TRUE(din.OkIn(NORM_DIN_LOWER_EDGES_INNER)) << din.Dump();
        EXPECT_TRUE(din.OkIn(NORM_DIN_LOWER_EDGES_OUTER)) << din.Dump();
        EXPECT_TRUE(din.OkIn(NORM_DIN_FILLS_OVER_STEPS)) << din.Dump();

        // The fill raised 200 over the treads: the cube passes under it on every side part.
        for (ACBanisterSidePart& sp : b.m_side_parts)
            sp.m_lower_boom_dstep = 200.0;
        const Report raised = Check(*w, Limits(2));
        EXPECT_EQ(raised.All(NORM_DIN_CUBE_PASSES).size(), 2u * nf) << raised.Dump();

        // Hanging 1000 below the handrail: under the treads, no gap to the stringer.
        for (ACBanisterSidePart& sp : b.m_side_parts) {
            sp.m_lower_boom_dstep = 10.0;
            sp.m_measure_booms |= 0x40;
        }
        double flat = 0.0;
        EXPECT_LT(b.m_side_parts[0].GetBoomStringerGapSloped(flat, b.m_string_rise_step[0]), 0.0);
        iso.n = CheckStairBanisterIso14122(*w, iso.data());
        EXPECT_FALSE(iso.Has(NORM_ISO_GAP_BOOM_STRINGER)) << iso.Dump();

        // That fill in the treads: one finding per side part with its depth below the treads at
        // the fill in every class (in classes 2 and 3 also under the lower edges), and in the ISO
        // report.
        KCPointLine lines[2][3];
        b.GetOffsetStepLines(1, 3, lines[0][0], lines[0][1], lines[0][2]);
        b.GetOffsetStepLines(0, 3, lines[1][0], lines[1][1], lines[1][2]);
        std::vector<int> parts;
        for (int k = 0; k < 6; ++k)
            if (k % 3 < nf)
                parts.push_back(k);
        for (int cls = 0; cls < DIN_CLASSES; ++cls) {
            const Report r = Check(*w, Limits(cls));
            for (std::int32_t section : {NORM_DIN_FILLS_OVER_STEPS, NORM_DIN_LOWER_EDGES_INNER,
                                         NORM_DIN_LOWER_EDGES_OUTER}) {
                if (section != NORM_DIN_FILLS_OVER_STEPS && cls < 2) {
                    EXPECT_FALSE(r.Has(section)) << cls;
                    continue;
                }
                std::vector<NormReportEntry> found;
                for (const NormReportEntry& e : r.FindingsIn(section))
                    if (e.id == NORM_DIN_FILL_BELOW_NOSINGS_INNER || e.id == NORM_DIN_FILL_BELOW_NOSINGS_OUTER)
                        found.push_back(e);
                const std::size_t expected = section == NORM_DIN_FILLS_OVER_STEPS ? parts.size() : nf;
                ASSERT_EQ(found.size(), expected) << cls << "\n" << r.Dump();
                for (const NormReportEntry& e : found) {
                    const int k = (e.id == NORM_DIN_FILL_BELOW_NOSINGS_OUTER ? 3 : 0) + e.index;
                    const double depth = b.m_side_parts[k].GetLowerFillDepthBelowTreads(lines[k / 3][k % 3]);
                    EXPECT_GT(depth, 100.0) << k;
                    Expect(e, e.id, k % 3, depth, 0.0, "fill in the treads");
                }
            }
        }
        iso.n = CheckStairBanisterIso14122(*w, iso.data());
        ASSERT_EQ(iso.All(NORM_ISO_FILL_BELOW_NOSINGS).size(), parts.size()) << iso.Dump();
        for (const NormReportEntry& e : iso.All(NORM_ISO_FILL_BELOW_NOSINGS))
            EXPECT_NEAR(e.value, b.m_side_parts[3 * e.side + e.flight].GetLowerFillDepthBelowTreads(lines[e.side][e.flight]),
                        1e-9);

        // The same fill beside the steps (railing 60 outside the stair edge) stands in no tread.
        for (ACBanisterSidePart& sp : b.m_side_parts)
            sp.m_dhr = 60.0;
        const Report beside = Check(*w, Limits(2));
        EXPECT_TRUE(beside.OkIn(NORM_DIN_FILLS_OVER_STEPS)) << beside.Dump();
        iso.n = CheckStairBanisterIso14122(*w, iso.data());
        EXPECT_FALSE(iso.Has(NORM_ISO_FILL_BELOW_NOSINGS)) << iso.Dump();
    }
}

// The default railing of a stair with winding steps is built from few handrail pieces, and the
// handrail of each side runs on round the flight corners at one height (the next flight's
// handrail starts where the one before ends, at the same point and height, also where a user
// splits it at a turn and cuts it in plan). Over every nosing the handrail lies between the
// height set and 100 above it (the lowest nosing of the side at the height set) and the lower
// fill on the treads. No railing or handrail height finding in any class, for a workplace or a
// residential railing. The same after the edits that lay the defaults out again (the whole lines
// of many more such stairs are measured in DefaultWindingHandrailAlongItsWholeLine).
TEST(DinRailing, DefaultWindingHandrailInFewPieces)
{
    using Edit = std::function<int(ACStair&)>;
    const auto dims = [](std::function<void(ACStairDim&)> change) -> Edit {
        return [change](ACStair& s) {
            ACStairDim d(s.m_dim);
            change(d);
            return s.RecalcFromNewDimensions(d, 1, 1);
        };
    };
    const auto rises = [](int more) -> Edit {
        return [more](ACStair& s) { return s.SetNRises(s.m_dim.m_nrises + more); };
    };
    const auto turn = [](double angle) -> Edit {
        return [angle](ACStair& s) {
            ACStairDim d(s.m_dim);
            d.m_a[0] = angle;
            if (s.RecalcFromNewDimensions(d, 1, 1) != 0)
                return -1;
            // Split at the turn on both sides, the ends cut in plan.
            for (int side = 0; side < 2; ++side)
                s.m_banister.m_side_parts[3 * side].m_r1 = -1.0;
            return s.m_banister.Recalc(-1, -1);
        };
    };
    const struct {
        const char* what;
        int nf, dir;
        Edit edit;
        int made = 0;  // the flights of the stair made first, when not those of the case
    } cases[] = {
        {"as made", 1, 1, nullptr},
        {"as made", 1, -1, nullptr},
        {"as made", 2, 1, nullptr},
        {"as made", 2, -1, nullptr},
        {"as made", 3, 1, nullptr},
        {"as made", 3, -1, nullptr},
        {"split at a turn of 30", 2, 1, turn(30.0)},
        {"split at a turn of 45", 2, -1, turn(45.0)},
        {"split at a turn of 60", 2, 1, turn(60.0)},
        {"split at a turn of 120", 2, -1, turn(120.0)},
        {"one rise more", 3, 1, rises(1)},
        {"one rise less", 2, 1, rises(-1)},
        // The outer winders of three flights one rise less are too long for their rise: the test
        // cube passes under the fill of the first two outer flights whatever their handrail;
        // the handrail still runs on round the corners.
        {"one rise less", 3, 1, rises(-1)},
        {"one rise less", 3, -1, rises(-1)},
        {"one rise more", 3, -1, rises(1)},
        {"one rise more", 2, -1, rises(1)},
        {"storey 150 higher", 3, 1, dims([](ACStairDim& d) { d.m_storey_h += 150.0; })},
        {"first flight 300 longer", 3, -1, dims([](ACStairDim& d) { d.m_l[0] += 300.0; })},
        {"first flight 100 wider", 2, 1, dims([](ACStairDim& d) { d.m_w[0] += 100.0; })},
        {"a new stair over one of three flights", 2, -1,
         [](ACStair& s) { return s.InitFromNewType(2, -1, 1, 0); }, 3},
    };
    const int members[] = {6, 9, 13};  // handrail pieces of the new stairs, give or take two
    for (const auto& c : cases) {
        auto w = WindingStair(c.made ? c.made : c.nf, c.dir);
        const std::string what = std::to_string(c.nf) + " flights, direction " + std::to_string(c.dir) + ", " + c.what;
        if (c.edit) {
            ASSERT_EQ(c.edit(*w), 0) << what;
        }
        ASSERT_EQ(w->m_info.m_nflights, c.nf) << what;
        const ACBanister& b = w->m_banister;
        int pieces = 0;
        for (int side = 0; side < 2; ++side) {
            double side_least = 1e300;
            for (int f = 0; f < c.nf; ++f) {
                const int k = 3 * side + f;
                const ACBanisterSidePart& sp = b.m_side_parts[k];
                const std::string at = what + ", side part " + std::to_string(k);
                ASSERT_GE(sp.m_ncontrols, 2) << at;
                pieces += sp.m_ncontrols - 1;
                double greatest = 0.0;
                const double least = sp.GetHandrailHeightOverSteps(greatest);
                side_least = std::min(side_least, least);
                EXPECT_GE(least, sp.m_hhr_step - 1e-6) << at;
                EXPECT_LE(greatest, sp.m_hhr_step + 100.0) << at;
                KCPointLine fill;
                ASSERT_EQ(sp.GetLowerFill3DLine(fill), 1) << at;
                for (int i = 0; i < sp.m_line.m_npoints; i += 2) {
                    const BCLinePoint& p = sp.m_line.m_points[i];
                    if ((p.type & BAN_POINT_NOSING) && p.station >= fill.m_points[0].station &&
                        p.station <= fill.m_points[fill.m_npoints - 1].station) {
                        EXPECT_GE(fill.GetZAtStation(p.station) - p.z, sp.m_lower_boom_dstep - 1e-6)
                            << at << ", point " << i;
                    }
                }
                // Round the corner to the next flight: the same point, the same height.
                if (f + 1 < c.nf) {
                    KCPointLine ends, starts;
                    ASSERT_EQ(sp.GetHandrail3DTopLine(ends, 0), 1) << at;
                    ASSERT_EQ(b.m_side_parts[k + 1].GetHandrail3DTopLine(starts, 0), 1) << at;
                    const BCLinePoint& e = ends.m_points[ends.m_npoints - 1];
                    const BCLinePoint& s = starts.m_points[0];
                    EXPECT_LT(std::hypot(e.x - s.x, e.y - s.y), 1.0) << at;
                    EXPECT_NEAR(s.z, e.z, 1.0) << at << ", corner after it";
                }
            }
            EXPECT_NEAR(side_least, b.m_side_parts[3 * side].m_hhr_step, 1e-6) << what << ", side " << side;
        }
        if (!c.edit) {
            EXPECT_LE(pieces, members[c.nf - 1] + 2) << what;
        }
        // The test cube passes under the fill on no flight where each flight's handrail fitted
        // on its own, split at the corners, keeps it out.
        {
            ACStair split(*w);
            for (int k = 0; k < 6; ++k)
                if (split.m_banister.m_side_parts[k].m_ncontrols >= 2)
                    split.m_banister.m_side_parts[k].SetDefaultControlPoints();
            ASSERT_EQ(split.m_banister.Recalc(-1, -1), 0) << what;
            const Report joined = Check(*w, Limits(2));
            const Report own = Check(split, Limits(2));
            for (std::int32_t edges : {NORM_DIN_LOWER_EDGES_INNER, NORM_DIN_LOWER_EDGES_OUTER}) {
                const std::vector<NormReportEntry> alone = own.FindingsIn(edges);
                for (const NormReportEntry& e : joined.FindingsIn(edges)) {
                    if (e.id != NORM_DIN_CUBE_PASSES)
                        continue;
                    EXPECT_TRUE(std::any_of(alone.begin(), alone.end(), [&](const NormReportEntry& a) {
                        return a.id == e.id && a.index == e.index;
                    })) << what << ", flight " << e.index + 1 << "\n" << joined.Dump() << own.Dump();
                }
            }
        }
        for (int kind : {0, 1})
            for (int cls = 0; cls <= 3; ++cls) {
                const Report r = Check(*w, Limits(cls, kind));
                // A railing other than a residential one needs 1000 in the classes of general
                // buildings, measured along the whole handrail: where the handrail dips between
                // two nosings to hold the test cube back under its fill, it may stand lower
                // there, never below 900 (with the default fill no handrail keeps both rules on
                // these treads).
                if (kind == 0 && cls >= 2) {
                    for (const NormReportEntry& e : r.FindingsIn(NORM_DIN_RAILING_HEIGHTS))
                        EXPECT_GE(e.value, 900.0 - 1e-6) << what << ", class " << cls << "\n" << r.Dump();
                } else {
                    EXPECT_TRUE(r.OkIn(NORM_DIN_RAILING_HEIGHTS)) << what << ", class " << cls << "\n" << r.Dump();
                }
                EXPECT_TRUE(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << what << ", class " << cls << "\n" << r.Dump();
            }
    }
}

// A stair in measured values whose first flight ends on a landing that runs on round the corner:
// the default handrail keeps its band over the landing as over the nosings and runs on round the
// corner at one height.
TEST(DinRailing, DefaultHandrailOverALandingAtTheCorner)
{
    for (int dir : {1, -1}) {
        auto s = std::make_unique<ACStair>();
        s->m_constr.m_type = 2;
        s->m_nbanisters = 1;
        ASSERT_EQ(s->InitFromNewType(2, dir, 0, 0), 0);
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(s->MeasValAppendStep(0, 0, 250.0, 280.0), 0);
        const std::string what = "direction " + std::to_string(dir);
        const ACBanister& b = s->m_banister;
        for (int side = 0; side < 2; ++side) {
            const ACBanisterSidePart& first = b.m_side_parts[3 * side];
            const ACBanisterSidePart& second = b.m_side_parts[3 * side + 1];
            const std::string at = what + ", side " + std::to_string(side);
            // The flight ends on a landing level with its last nosing.
            const BCLinePoint& corner = first.m_line.m_points[first.m_line.m_npoints - 1];
            ASSERT_NEAR(corner.z, second.m_line.m_points[0].z, 1e-6) << at;
            for (const ACBanisterSidePart* sp : {&first, &second}) {
                double greatest = 0.0;
                const double least = sp->GetHandrailHeightOverSteps(greatest);
                EXPECT_GE(least, sp->m_hhr_step - 1e-6) << at;
                EXPECT_LE(greatest, sp->m_hhr_step + 100.0) << at;
            }
            KCPointLine ends, starts;
            ASSERT_EQ(first.GetHandrail3DTopLine(ends, 0), 1) << at;
            ASSERT_EQ(second.GetHandrail3DTopLine(starts, 0), 1) << at;
            const BCLinePoint& e = ends.m_points[ends.m_npoints - 1];
            const BCLinePoint& st = starts.m_points[0];
            EXPECT_NEAR(st.z, e.z, 1.0) << at << ", at the corner";
            // Over the landing at the corner the handrail stands in the band as over a nosing
            // (not some metres above it, nor dropping onto it from a climb).
            EXPECT_GE(e.z - corner.z, first.m_hhr_step - 1.0) << at;
            EXPECT_LE(e.z - corner.z, first.m_hhr_step + 100.0) << at;
        }
        for (int cls = 0; cls <= 3; ++cls) {
            const Report r = Check(*s, Limits(cls));
            EXPECT_TRUE(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << what << ", class " << cls << "\n" << r.Dump();
        }
    }
}

// Spiral stairs: the inner edge decides; the side's own cube and lower fill line.
TEST(DinRailing, LowerEdgesOfSpiralStairs)
{
    auto sp = SpiralStair();
    ACSpiralBanister& b = sp->m_banister;
    b.m_sides[0].m_lower_boom_dlnd = 130.0;
    Report r = Check(*sp, Limits(2));
    for (int s = 0; s < 2; ++s) {
        std::vector<NormReportEntry> expected;
        if (b.m_sides[s].CheckGapBelowFill() == 0)
            expected.push_back({NORM_DIN_CUBE_PASSES, 0, 0, 0, 0, 150.0, 150.0});
        if (s == 0)
            expected.push_back({NORM_DIN_LOWER_EDGE_ON_LANDINGS, 0, 0, 0, 0, 130.0, 120.0});
        const std::vector<NormReportEntry> f =
            r.FindingsIn(s == 0 ? NORM_DIN_LOWER_EDGES_INNER : NORM_DIN_LOWER_EDGES_OUTER);
        ASSERT_EQ(f.size(), expected.size()) << r.Dump();
        for (std::size_t i = 0; i < f.size(); ++i)
            Expect(f[i], expected[i].id, 0, expected[i].value, expected[i].limit, "spiral over the steps");
    }

    b.m_sides[0].m_dhr = 50.0;  // beside the steps, for both sides
    b.m_sides[1].m_lower_boom_dstep = 300.0;
    r = Check(*sp, Limits(2));
    const double over = b.m_sides[1].GetLowerFillHeightOverSteps();
    ASSERT_GT(over, 0.0);
    const std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_LOWER_EDGES_OUTER);
    ASSERT_EQ(f.size(), 2u) << r.Dump();
    Expect(f[0], NORM_DIN_LOWER_EDGE_BESIDE_STEPS, 0, over, 0.0, "beside steps");
    Expect(f[1], NORM_DIN_LOWER_EDGE_BESIDE_LANDINGS, 0, b.m_sides[1].m_lower_boom_dlnd, 0.0, "beside landings");
}

// The largest clear gap between a side's horizontal bars as a fitter measures it: square to the
// bars, at the middle of every piece of the lower fill line at least 150 long, between the
// lower and the upper fill line with the side's bars evenly between them.
template <class Side>
double TrueBarGap(const Side& sp)
{
    const int members = sp.m_fill_nbeams + 2;
    const double bar = sp.m_lower_fill_h;
    KCPointLine lower, upper;
    EXPECT_EQ(sp.GetLowerFill3DLine(lower), 1);
    EXPECT_EQ(sp.GetUpperFill3DLine(upper), 1);
    double largest = -1e300;
    for (int i = 0; i + 1 < lower.m_npoints; ++i) {
        const BCLinePoint& a = lower.m_points[i];
        const BCLinePoint& b = lower.m_points[i + 1];
        if (std::hypot(b.station - a.station, b.z - a.z) < 150.0)
            continue;
        const double middle = (a.station + b.station) / 2.0;
        const double height = (upper.GetZAtStation(middle) - lower.GetZAtStation(middle)) *
                              std::cos(std::atan2(b.z - a.z, b.station - a.station));
        largest = std::max(largest, (height - members * bar) / (members - 1));
    }
    return largest;
}

// Horizontal bars in buildings in general (class 2): a side part is reported where its bars lie
// more than 120 apart on some piece of its fill, with that gap. The default stairs with winding
// steps (on three flights the handrail over the steep inner flights 1 and 2 climbs enough to
// keep their bars within the limit, although it runs on round the corners at one height; a
// zero-length end piece of their fill read the level 153.9), and the new spiral stairs, whose
// outer side reads its slope past the 20 mm level tail of its last tread and its level gap over
// the exit step.
TEST(DinRailing, HorizontalBarGapsSquareToTheBars)
{
    struct Part {
        int side, flight;
        double truth, reported;
    };
    auto check = [](const Report& r, const std::vector<Part>& parts, const std::string& what) {
        const std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_HORIZONTAL_BARS);
        std::size_t next = 0;
        for (int side = 0; side < 2; ++side)
            for (const Part& p : parts) {
                if (p.side != side)
                    continue;
                SCOPED_TRACE(testing::Message() << what << ", side " << side << " flight " << p.flight);
                EXPECT_NEAR(p.reported, p.truth, 2.0);
                ASSERT_GT(std::fabs(p.truth - 120.0), 2.0) << "no case on the limit";
                if (p.truth < 120.0)
                    continue;
                ASSERT_LT(next, f.size()) << r.Dump();
                Expect(f[next++], side == 0 ? NORM_DIN_FLIGHT_INNER_TOO_LARGE : NORM_DIN_FLIGHT_OUTER_TOO_LARGE,
                       p.flight, p.reported, 120.0, what);
            }
        EXPECT_EQ(next, f.size()) << what << "\n" << r.Dump();
    };
    for (int nf : {2, 3})
        for (int dir : {1, -1}) {
            const std::string what = std::to_string(nf) + " flights, direction " + std::to_string(dir);
            auto w = WindingStair(nf, dir);
            const ACBanister& b = w->m_banister;
            std::vector<Part> parts;
            for (int k = 0; k < 6; ++k) {
                if (k % 3 >= nf)
                    continue;
                const ACBanisterSidePart& sp = b.m_side_parts[k];
                double flat = 0.0;
                const double steep = sp.GetFillGapRangeSloped(flat, 0);
                parts.push_back({k / 3, k % 3, TrueBarGap(sp),
                                 std::max(steep, flat)});
            }
            // The inner flights 1 and 2 of three flights lie below the limit on their slopes: no
            // finding there.
            if (nf == 3)
                for (int k : {0, 1})
                    EXPECT_LT(parts[k].truth, 118.0) << what << ": the inner flight " << k + 1;
            check(Check(*w, Limits(2)), parts, what);
        }
    for (int type : {3, 4})
        for (int exit : {0, 1}) {
            const std::string what = "spiral type " + std::to_string(type) + (exit ? " with" : " without") + " exit step";
            ACSpiralStair s;
            s.m_nbanisters = 1;
            s.m_constr.m_type = type;
            s.m_dim.m_lndtop = exit;
            ASSERT_EQ(s.SpiralInitFromNewType(1, 0), 0);
            const ACSpiralBanisterSP& sp = s.m_banister.m_sides[1];
            double flat = 0.0;
            const double steep = sp.GetFillGapRange(flat, 0);
            const double truth = TrueBarGap(sp);
            EXPECT_EQ(flat > steep + 1.0, exit == 1) << what << ": the level gap over the exit step only";
            check(Check(s, Limits(2)), {{1, 0, truth, std::max(steep, flat)}}, what);
        }
}

// What a fitter measures along a side part with a rule, a quarter millimetre at a time, wherever
// the lines bend: the least and greatest height of the handrail top over the line through the
// nosings from the first nosing to the last, and on round a flight corner to the last nosing of
// the flight before (`before`) and the first of the flight after (`after`) by the run along the
// side lines, as far as the handrail runs; and the deepest the lower fill reaches below a tread
// of `steps` (level from its nosing to its rear edge) where it runs over it.
struct Walked {
    double least = 1e300, greatest = -1e300, depth = -1e300;
};
Walked Walk(const ACBanisterSidePart& sp, const KCPointLine& steps, const ACBanisterSidePart* before = nullptr,
            const ACBanisterSidePart* after = nullptr)
{
    Walked w;
    KCPointLine top, fill;
    EXPECT_EQ(sp.GetHandrail3DTopLine(top, 0), 1);
    EXPECT_EQ(sp.GetLowerFill3DLine(fill), 1);
    const auto nosings_of = [](const KCPointLine& l) {
        std::vector<BCLinePoint> n;
        for (int i = 0; i < l.m_npoints; i += 2)
            if (!ACBanisterSidePart::IsCornerPoint(l, i))
                n.push_back(l.m_points[i]);
        return n;
    };
    const KCPointLine& line = sp.m_line;
    std::vector<BCLinePoint> nosings = nosings_of(line);
    if (before) {
        const KCPointLine& l = before->m_line;
        BCLinePoint last = nosings_of(l).back();
        last.station = line.m_points[0].station - (l.m_points[l.m_npoints - 1].station - last.station);
        nosings.insert(nosings.begin(), last);
    }
    if (after) {
        const KCPointLine& l = after->m_line;
        BCLinePoint first = nosings_of(l).front();
        first.station = line.m_points[line.m_npoints - 1].station + (first.station - l.m_points[0].station);
        nosings.push_back(first);
    }
    const double t0 = top.m_points[0].station, t1 = top.m_points[top.m_npoints - 1].station;
    for (std::size_t k = 0; k + 1 < nosings.size(); ++k) {
        const BCLinePoint& a = nosings[k];
        const BCLinePoint& b = nosings[k + 1];
        for (double s = a.station; s <= b.station; s += 0.25) {
            if ((before && k == 0 && s < t0) || (after && k + 2 == nosings.size() && s > t1))
                continue;  // round a corner only where the handrail runs
            const double d = top.GetZAtStation(s) - (a.z + (s - a.station) * (b.z - a.z) / (b.station - a.station));
            w.least = std::min(w.least, d);
            w.greatest = std::max(w.greatest, d);
        }
    }
    const double f0 = fill.m_points[0].station, f1 = fill.m_points[fill.m_npoints - 1].station;
    for (int k = 0; 2 * k + 1 < steps.m_npoints; ++k) {
        const BCLinePoint& front = steps.m_points[2 * k];
        const double end = std::min(steps.m_points[2 * k + 1].station, f1);
        for (double s = std::max(front.station, f0); s <= end; s += 0.25)
            w.depth = std::max(w.depth, front.z - fill.GetZAtStation(s));
    }
    return w;
}

// The railing and handrail heights and the fill over the steps are read along the whole handrail
// and fill, round the flight corners too, not only over the nosings: a stair whose handrail a
// user bent down between two nosings (every nosing still passes), the default stairs as made
// (three flights: over 1000 round the outer corners for the ISO check), and edited stairs whose
// default handrail may come down between the nosings after an outer corner (three flights with
// the storey lowered from 2750 to 2600, or the first of three flights 300 longer). Every report
// finds what the rule finds, with the rule's value; where the rule finds nothing the section
// says OK.
TEST(DinRailing, HeightsAndFillsAlongTheWholeSidePart)
{
    struct Case {
        const char* what;
        int nf, dir;
        std::function<void(ACStair&)> edit;
    };
    const auto dims = [](std::function<void(ACStairDim&)> change) {
        return [change](ACStair& s) {
            ACStairDim d(s.m_dim);
            change(d);
            ASSERT_EQ(s.RecalcFromNewDimensions(d, 1, 1), 0);
        };
    };
    // Control points on two nosings of the inner side that have none between them, and one
    // half-way between them, moved 350 down as with the slider.
    const auto bent = [](ACStair& s) {
        ACBanisterSidePart& sp = s.m_banister.m_side_parts[0];
        double a = 0.0, b = 0.0;
        for (int i = 2; i + 2 < sp.m_line.m_npoints && b == 0.0; i += 2) {
            const double x0 = sp.m_line.m_points[i].station, x1 = sp.m_line.m_points[i + 2].station;
            if (std::none_of(sp.m_controls, sp.m_controls + sp.m_ncontrols, [&](const ControlRecord& c) {
                    return c.m_station > x0 - 1.0 && c.m_station < x1 + 1.0;
                })) {
                a = x0;
                b = x1;
            }
        }
        ASSERT_GT(b, a);
        const double mid = (a + b) / 2.0;
        for (double x : {a, mid, b})
            ASSERT_EQ(sp.AddControlPoint(x), 1);
        for (int i = 0; i < sp.m_ncontrols; ++i)
            if (std::fabs(sp.m_controls[i].m_station - mid) < 1e-9)
                sp.m_controls[i].m_extra_h = -350.0;
        ASSERT_EQ(s.m_banister.Recalc(-1, -1), 0);
        double greatest = 0.0;
        ASSERT_NEAR(sp.GetHandrailHeightOverNosingLine(greatest), sp.m_hhr_step - 350.0, 1e-6);
        ASSERT_GE(sp.GetHandrailHeightOverSteps(greatest), 800.0);  // over the nosings it passes
    };
    const Case cases[] = {
        {"as made", 1, 1, nullptr},
        {"as made", 2, 1, nullptr},
        {"as made", 3, -1, nullptr},
        {"bent down by a user", 1, 1, bent},
        {"bent down by a user", 3, 1, bent},
        {"storey 2600", 3, 1, dims([](ACStairDim& d) { d.m_storey_h = 2600.0; })},
        {"first flight 300 longer", 3, -1, dims([](ACStairDim& d) { d.m_l[0] += 300.0; })},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.nf) + " flights, direction " + std::to_string(c.dir) + ", " + c.what;
        SCOPED_TRACE(what);
        auto w = WindingStair(c.nf, c.dir);
        if (c.edit)
            c.edit(*w);
        if (testing::Test::HasFatalFailure())
            return;
        const ACBanister& b = w->m_banister;
        KCPointLine lines[2][3];
        b.GetOffsetStepLines(1, 3, lines[0][0], lines[0][1], lines[0][2]);
        b.GetOffsetStepLines(0, 3, lines[1][0], lines[1][1], lines[1][2]);
        std::vector<int> parts;
        Walked walked[6];
        for (int k = 0; k < 6; ++k) {
            if (k % 3 >= c.nf)
                continue;
            parts.push_back(k);
            walked[k] = Walk(b.m_side_parts[k], lines[k / 3][k % 3], k % 3 > 0 ? &b.m_side_parts[k - 1] : nullptr,
                             k % 3 + 1 < c.nf ? &b.m_side_parts[k + 1] : nullptr);
            if (b.GetFillClearance(k % 3, k / 3) >= 0.0)
                walked[k].depth = -1e300;  // beside the steps
        }
        // The checks pass what lies within half a millimetre beyond a limit; no case lies so near
        // that edge that the rule's quarter millimetres would decide.
        constexpr double kTol = 0.5;
        for (int k : parts) {
            for (double limit : {800.0, 900.0, 1000.0, 1150.0}) {
                EXPECT_GT(std::fabs(walked[k].least - (limit - kTol)), 0.3) << k;
                EXPECT_GT(std::fabs(walked[k].greatest - (limit + kTol)), 0.3) << k;
            }
            EXPECT_GT(std::fabs(walked[k].depth - kTol), 0.3) << k;
        }
        const auto expect = [&](const std::vector<NormReportEntry>& found, const std::vector<NormReportEntry>& wanted,
                                const std::string& where) {
            ASSERT_EQ(found.size(), wanted.size()) << where;
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].id, wanted[i].id) << where;
                EXPECT_EQ(found[i].index, wanted[i].index) << where;
                EXPECT_NEAR(found[i].value, wanted[i].value, 0.5) << where;
                EXPECT_EQ(found[i].limit, wanted[i].limit) << where;
            }
        };
        for (int kind : {0, 1})
            for (int cls = 0; cls < DIN_CLASSES; ++cls) {
                const Report r = Check(*w, Limits(cls, kind));
                const std::string where = "class " + std::to_string(cls) + ", kind " + std::to_string(kind) + "\n" + r.Dump();
                const double t = cls <= 1 || kind == 1 ? 900.0 : 1000.0;
                std::vector<NormReportEntry> heights, handrails, fills;
                for (int k : parts) {
                    const Walked& m = walked[k];
                    const bool inner = k < 3;
                    if (m.least < t - kTol)
                        heights.push_back({inner ? NORM_DIN_FLIGHT_INNER_TOO_SMALL : NORM_DIN_FLIGHT_OUTER_TOO_SMALL, 0,
                                           0, 0, k % 3, m.least, t});
                    if (m.least < 800.0 - kTol)
                        handrails.push_back({inner ? NORM_DIN_FLIGHT_INNER_TOO_SMALL : NORM_DIN_FLIGHT_OUTER_TOO_SMALL,
                                             0, 0, 0, k % 3, m.least, 800.0});
                    if (m.greatest > 1150.0 + kTol)
                        handrails.push_back({inner ? NORM_DIN_FLIGHT_INNER_TOO_LARGE : NORM_DIN_FLIGHT_OUTER_TOO_LARGE,
                                             0, 0, 0, k % 3, m.greatest, 1150.0});
                    if (m.depth > kTol)
                        fills.push_back({inner ? NORM_DIN_FILL_BELOW_NOSINGS_INNER : NORM_DIN_FILL_BELOW_NOSINGS_OUTER,
                                         0, 0, 0, k % 3, m.depth, 0.0});
                }
                expect(r.FindingsIn(NORM_DIN_RAILING_HEIGHTS), heights, "railing heights, " + where);
                expect(r.FindingsIn(NORM_DIN_HANDRAIL_HEIGHTS), handrails, "handrail heights, " + where);
                expect(r.FindingsIn(NORM_DIN_FILLS_OVER_STEPS), fills, "fills over the steps, " + where);
                EXPECT_EQ(r.OkIn(NORM_DIN_RAILING_HEIGHTS), heights.empty()) << where;
                EXPECT_EQ(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS), handrails.empty()) << where;
                EXPECT_EQ(r.OkIn(NORM_DIN_FILLS_OVER_STEPS), fills.empty()) << where;
            }
        Report iso;
        iso.n = CheckStairBanisterIso14122(*w, iso.data());
        std::vector<NormReportEntry> low, high, fills;
        for (int k : parts) {
            const Walked& m = walked[k];
            if (m.least < 900.0 - kTol)
                low.push_back({NORM_ISO_HEIGHT_STEPS_LOW, 0, k / 3, k % 3, 0, m.least, 900.0});
            if (m.greatest > 1000.0 + kTol)
                high.push_back({NORM_ISO_HEIGHT_STEPS_HIGH, 0, k / 3, k % 3, 0, m.greatest, 1000.0});
            if (m.depth > kTol)
                fills.push_back({NORM_ISO_FILL_BELOW_NOSINGS, 0, k / 3, k % 3, 0, m.depth, 0.0});
        }
        for (const auto& [id, wanted] : {std::pair{NORM_ISO_HEIGHT_STEPS_LOW, low}, std::pair{NORM_ISO_HEIGHT_STEPS_HIGH, high},
                                         std::pair{NORM_ISO_FILL_BELOW_NOSINGS, fills}}) {
            const std::vector<NormReportEntry> found = iso.All(id);
            ASSERT_EQ(found.size(), wanted.size()) << id << "\n" << iso.Dump();
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].side, wanted[i].side) << id;
                EXPECT_EQ(found[i].flight, wanted[i].flight) << id;
                EXPECT_NEAR(found[i].value, wanted[i].value, 0.5) << id;
            }
        }
    }
}

// The handrail round a flight corner: the stretch between the corner and the nearest nosing of a
// flight is read against the nosing line that runs on across the corner (from the last nosing of
// one flight to the first of the next, by the run along the side), in the railing and handrail
// heights of every class and the ISO heights, with or without a fill. A user adds a control point
// at that nosing (where the handrail keeps its height) and one half-way to the corner, and pulls
// the second down: every nosing still has the handrail at the height set or above, so only the
// stretch at the corner can find it.
TEST(DinRailing, HeightsRoundTheFlightCorners)
{
    struct Case {
        const char* what;
        int nf, part;
        bool after_corner;  // the stretch from the corner to the flight's first nosing, else from its last
        double pull;
    };
    const Case cases[] = {
        {"two flights, outer flight 2 after the corner", 2, 4, true, -300.0},
        {"two flights, outer flight 2 after the corner", 2, 4, true, -60.0},
        {"two flights, outer flight 1 before the corner", 2, 3, false, -300.0},
        {"two flights, inner flight 2 after the corner", 2, 1, true, -300.0},
        {"three flights, inner flight 2 before the corner", 3, 1, false, -300.0},
        {"three flights, outer flight 2 before the corner", 3, 4, false, -150.0},
        {"three flights, outer flight 3 after the corner", 3, 5, true, -60.0},
    };
    for (const Case& c : cases)
        for (bool fill : {true, false}) {
            const std::string what = std::string(c.what) + ", pulled " + std::to_string(static_cast<int>(c.pull)) +
                                     (fill ? "" : ", no fill");
            SCOPED_TRACE(what);
            auto w = WindingStair(c.nf);
            ACBanister& b = w->m_banister;
            ACBanisterSidePart& sp = b.m_side_parts[c.part];
            std::vector<double> nosings;
            for (int i = 0; i < sp.m_line.m_npoints; i += 2)
                if (!ACBanisterSidePart::IsCornerPoint(sp.m_line, i))
                    nosings.push_back(sp.m_line.m_points[i].station);
            ASSERT_FALSE(nosings.empty());
            const double nosing = c.after_corner ? nosings.front() : nosings.back();
            const double corner = c.after_corner ? sp.m_line.m_points[0].station
                                                 : sp.m_line.m_points[sp.m_line.m_npoints - 1].station;
            ASSERT_GT(std::fabs(corner - nosing), 30.0);
            const double mid = (nosing + corner) / 2.0;
            sp.AddControlPoint(nosing);  // none when the nosing has a control point already
            ASSERT_EQ(sp.AddControlPoint(mid), 1);
            for (int i = 0; i < sp.m_ncontrols; ++i)
                if (std::fabs(sp.m_controls[i].m_station - mid) < 1e-9)
                    sp.m_controls[i].m_extra_h += c.pull;
            if (!fill)
                for (ACBanisterSidePart& part : b.m_side_parts)
                    part.m_valid_mask &= ~BAN_ELEM_FILL;
            ASSERT_EQ(b.Recalc(-1, -1), 0);
            // Half-way to the corner it stands `pull` below the height set over the nosing line;
            // from its first nosing to its last, far higher.
            const double low = sp.m_hhr_step + c.pull;
            double greatest = 0.0;
            ASSERT_GT(sp.GetHandrailHeightOverNosingLine(greatest), low + 50.0);
            const int side = c.part / 3, flight = c.part % 3;
            for (int kind : {0, 1})
                for (int cls = 0; cls < DIN_CLASSES; ++cls) {
                    const Report r = Check(*w, Limits(cls, kind));
                    const std::string where = "class " + std::to_string(cls) + ", kind " + std::to_string(kind) + "\n" + r.Dump();
                    const std::int32_t small = side ? NORM_DIN_FLIGHT_OUTER_TOO_SMALL : NORM_DIN_FLIGHT_INNER_TOO_SMALL;
                    const double t = cls <= 1 || kind == 1 ? 900.0 : 1000.0;
                    // The side part's own findings (the default three flights stand 998.9 over
                    // a nosing of outer flight 3 where the handrail holds the test cube back).
                    for (const auto& [section, limit] : {std::pair{NORM_DIN_RAILING_HEIGHTS, t},
                                                         std::pair{NORM_DIN_HANDRAIL_HEIGHTS, 800.0}}) {
                        std::vector<NormReportEntry> f;
                        for (const NormReportEntry& e : r.FindingsIn(section))
                            if (e.id == small && e.index == flight)
                                f.push_back(e);
                        if (low >= limit) {
                            EXPECT_TRUE(f.empty()) << where;
                            continue;
                        }
                        ASSERT_EQ(f.size(), 1u) << where;
                        Expect(f[0], small, flight, low, limit, where);
                    }
                    if (!fill) {
                        EXPECT_TRUE(r.OkIn(NORM_DIN_FILLS_OVER_STEPS) || !r.Has(NORM_DIN_FILLS_OVER_STEPS)) << where;
                    }
                }
            Report iso;
            iso.n = CheckStairBanisterIso14122(*w, iso.data());
            std::vector<NormReportEntry> lows;
            for (const NormReportEntry& e : iso.All(NORM_ISO_HEIGHT_STEPS_LOW))
                if (e.side == side && e.flight == flight)
                    lows.push_back(e);
            if (low >= 900.0) {
                EXPECT_TRUE(lows.empty()) << iso.Dump();
            } else {
                ASSERT_EQ(lows.size(), 1u) << iso.Dump();
                EXPECT_EQ(lows[0].side, side);
                EXPECT_EQ(lows[0].flight, flight);
                EXPECT_NEAR(lows[0].value, low, 1e-6);
            }
        }
}

// Fill members along the handrail that overlap (the side part's own gap measure below 0) are a
// finding with that gap in every class, in the section of the horizontal bars (which classes 0
// and 1 show only then), and a line among the gaps of the ISO report; the section is never OK.
// Stairs with rectangular steps (bars inside, booms outside) and spiral stairs alike.
TEST(DinRailing, OverlappingFillMembers)
{
    auto rect = RectStair(2, 2);
    ACBanister& b = rect->m_banister;
    b.m_fill[0] = 2 | 0x80;  // bars along the handrail inside
    b.m_fill[1] = 1;         // booms outside
    b.m_side_parts[1].m_fill_nbeams = 80;  // inner, flight 2
    b.m_side_parts[3].m_fill_nbeams = 80;  // outer, flight 1
    double at = 0.0;
    const double steep = b.m_side_parts[1].GetFillGapRangeSloped(at, 0);
    const double inner = std::min(steep, at);
    const double outer = std::min(b.m_side_parts[3].GetFillGapRangeSloped(at, 0), at);
    ASSERT_LT(inner, -1.0);
    ASSERT_LT(outer, -1.0);
    for (int cls = 0; cls < DIN_CLASSES; ++cls) {
        const Report r = Check(*rect, Limits(cls));
        std::vector<NormReportEntry> wanted;
        if (cls >= 2) {
            // The bars of the inner flight 1 lie more than 120 apart on its flattest piece.
            const double g = std::max(b.m_side_parts[0].GetFillGapRangeSloped(at, 0), at);
            ASSERT_GT(g, 121.0);
            wanted.push_back({NORM_DIN_FLIGHT_INNER_TOO_LARGE, 0, 0, 0, 0, g, 120.0});
        }
        wanted.push_back({NORM_DIN_FLIGHT_INNER_TOO_SMALL, 0, 0, 0, 1, inner, 0.0});
        wanted.push_back({NORM_DIN_FLIGHT_OUTER_TOO_SMALL, 0, 0, 0, 0, outer, 0.0});
        const std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_HORIZONTAL_BARS);
        ASSERT_EQ(f.size(), wanted.size()) << cls << "\n" << r.Dump();
        for (std::size_t i = 0; i < f.size(); ++i)
            Expect(f[i], wanted[i].id, wanted[i].index, wanted[i].value, wanted[i].limit, "class " + std::to_string(cls));
    }
    Report iso;
    iso.n = CheckRectStairBanisterIso14122(*rect, iso.data());
    std::vector<NormReportEntry> lines = iso.All(NORM_ISO_FILL_OVERLAP);
    ASSERT_EQ(lines.size(), 2u) << iso.Dump();
    EXPECT_EQ(lines[0].side, 0);
    EXPECT_EQ(lines[0].flight, 1);
    EXPECT_NEAR(lines[0].value, inner, 1e-9);
    EXPECT_EQ(lines[1].side, 1);
    EXPECT_EQ(lines[1].flight, 0);
    EXPECT_NEAR(lines[1].value, outer, 1e-9);

    // Members that keep apart: no section in classes 0 and 1, no ISO line.
    b.m_side_parts[1].m_fill_nbeams = b.m_side_parts[3].m_fill_nbeams = b.m_side_parts[0].m_fill_nbeams;
    EXPECT_FALSE(Check(*rect, Limits(0)).Has(NORM_DIN_HORIZONTAL_BARS));
    iso.n = CheckRectStairBanisterIso14122(*rect, iso.data());
    EXPECT_FALSE(iso.Has(NORM_ISO_FILL_OVERLAP));

    // A spiral stair's inner side with its bars crowded.
    auto sp = SpiralStair();
    ACSpiralBanister& s = sp->m_banister;
    s.m_fill[0] = 2 | 0x80;
    s.m_sides[0].m_valid_mask = 7;
    s.m_sides[0].m_fill_nbeams = 80;
    const double gap = std::min(s.m_sides[0].GetFillGapRange(at, 0), at);
    ASSERT_LT(gap, -1.0);
    for (int cls = 0; cls < DIN_CLASSES; ++cls) {
        const Report r = Check(*sp, Limits(cls));
        bool found = false;
        for (const NormReportEntry& e : r.FindingsIn(NORM_DIN_HORIZONTAL_BARS))
            if (e.id == NORM_DIN_FLIGHT_INNER_TOO_SMALL) {
                Expect(e, e.id, 0, gap, 0.0, "spiral, class " + std::to_string(cls));
                found = true;
            }
        EXPECT_TRUE(found) << cls << "\n" << r.Dump();
        EXPECT_FALSE(r.OkIn(NORM_DIN_HORIZONTAL_BARS));
    }
    iso.n = CheckSpiralStairBanisterIso14122(*sp, iso.data());
    lines = iso.All(NORM_ISO_FILL_OVERLAP);
    ASSERT_EQ(lines.size(), 1u) << iso.Dump();
    EXPECT_EQ(lines[0].side, 0);
    EXPECT_NEAR(lines[0].value, gap, 1e-9);
}

}  // namespace
