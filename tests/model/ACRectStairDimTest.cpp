// Dimensions of the stair with rectangular steps: defaults of the layouts, lengths, the
// dimension check, rises, the step division and its description, step mode and the setters.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "model/ACRectStairDim.h"
#include "tests/common/TraceCapture.h"
#include "tests/model/StairCompare.h"

namespace {

constexpr double kPi = std::numbers::pi;

ACRectStairDim Defaults(int nf, int nw)
{
    ACRectStairDim d;
    EXPECT_EQ(d.InitFromNewType(nf, nw), 0);
    return d;
}

int EntriesOfKind(const ACRectStairDim& d, int kind)
{
    int n = 0;
    for (int i = 0; i < d.m_steps_descr_count; ++i)
        n += d.m_steps_descr_kind[i] == kind;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Defaults of the layouts

struct LayoutCase {
    int nf, nw;
    int counts[3];
    double l[3];   // flight lengths: steps of 305 - 30, corner squares of 1000, the top overlap
    double il[3];
};

class RectDefaults : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectDefaults, StepsFitTheLengthsExactly)
{
    const LayoutCase& c = GetParam();
    const ACRectStairDim d = Defaults(c.nf, c.nw);
    EXPECT_EQ(d.m_mode, 0);
    EXPECT_EQ(d.m_nrises, 16);
    EXPECT_EQ(d.m_steps_descr_count, 15);  // 16 rises: 15 entries and the exit
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(d.m_nsteps[w], c.counts[w]) << w;
        EXPECT_DOUBLE_EQ(d.m_l[w], c.l[w]) << w;
        EXPECT_NEAR(d.m_il[w], c.il[w], 1e-9) << w;
        if (w < c.nw) {
            EXPECT_DOUBLE_EQ(d.m_going_of_wline[w], 275.0) << w;
        }
        EXPECT_DOUBLE_EQ(d.m_rise[w], 2750.0 / 16.0) << w;
    }
    // The last step carries the overlap under the upper floor.
    EXPECT_EQ(d.m_steps_descr_kind[14], STEP_LST);
    EXPECT_DOUBLE_EQ(d.m_steps_descr_going[14], 305.0);
    // Nothing left over: every run ends at its length without slack.
    EXPECT_NEAR(d.m_steps_descr_lnd_delta[0], 0.0, 1e-9);
    EXPECT_NEAR(d.m_steps_descr_lnd_delta[1], 0.0, 1e-9);
    int hi = 0;
    EXPECT_EQ(d.GetNRisesRange(hi), std::max(9, c.nw));
    EXPECT_EQ(hi, 28);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RectDefaults,
                         ::testing::Values(LayoutCase{1, 1, {15, 0, 0}, {4155.0, 3000.0, 3000.0}, {4155.0, 0.0, 0.0}},
                                           // a straight flight with a landing of 500 after 7 steps
                                           LayoutCase{1, 2, {7, 7, 0}, {4380.0, 3000.0, 3000.0}, {4380.0, 0.0, 0.0}},
                                           LayoutCase{2, 2, {7, 7, 0}, {2925.0, 2955.0, 3000.0}, {1925.0, 1955.0, 0.0}},
                                           LayoutCase{3, 2, {7, 7, 0}, {2925.0, 2500.0, 2955.0}, {1925.0, 500.0, 1955.0}},
                                           LayoutCase{3, 3, {6, 1, 6}, {2650.0, 2275.0, 2680.0}, {1650.0, 275.0, 1680.0}}));

TEST(ACRectStairDim, OneFlightDefaultsInDetail)
{
    const ACRectStairDim d = Defaults(1, 1);
    EXPECT_EQ(EntriesOfKind(d, STEP_STD0), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_DOUBLE_EQ(d.m_steps_descr_going[i], 275.0) << i;
    double sums[3];
    EXPECT_EQ(d.SumGoingsOfWLines(sums), 1);
    EXPECT_DOUBLE_EQ(sums[0], 4155.0);
    EXPECT_DOUBLE_EQ(d.m_ld, 500.0);
    EXPECT_DOUBLE_EQ(d.m_step_depth[0], 305.0);
    EXPECT_DOUBLE_EQ(d.m_step_len[0], 1000.0);
    // The straight flight with a landing: 7 steps, the landing of 500, 7 steps.
    const ACRectStairDim l = Defaults(1, 3);
    EXPECT_EQ(l.m_nwlines, 2);
    EXPECT_DOUBLE_EQ(l.m_ld, 1925.0);
    EXPECT_EQ(l.m_steps_descr_kind[7], STEP_LND0);
    EXPECT_DOUBLE_EQ(l.m_steps_descr_going[7], 500.0);
}

TEST(ACRectStairDim, DefaultNumberOfRises)
{
    struct Case {
        int nf, nw, top;
        double h;
        int result;
        int counts[3];
    };
    const Case cases[] = {
        {1, 1, 0, 2750.0, 16, {15, 0, 0}},
        {2, 2, 0, 2750.0, 16, {7, 7, 0}},
        {3, 3, 0, 2750.0, 16, {6, 1, 6}},
        {1, 1, 1, 2750.0, 16, {16, 0, 0}},  // the upper floor is the last tread
        // 20 rises, 17 steps: 5/5/7, then the middle gives one to each side in turn: 7/1/9.
        {3, 3, 0, 3600.0, 20, {7, 1, 9}},
        {1, 1, 0, 99.9, -1, {0, 0, 0}},
        {0, 1, 0, 2750.0, -1, {0, 0, 0}},
        {4, 1, 0, 2750.0, -1, {0, 0, 0}},
        {1, 0, 0, 2750.0, -1, {0, 0, 0}},
        {1, 4, 0, 2750.0, -1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        int counts[3] = {-5, -5, -5};
        const int n = ACRectStairDim::GetDefaultNRises(c.nf, c.nw, c.top, c.h, counts);
        EXPECT_EQ(n, c.result) << c.nf << "/" << c.nw << " " << c.h;
        if (n < 0)
            continue;
        for (int w = 0; w < 3; ++w)
            EXPECT_EQ(counts[w], c.counts[w]) << c.nf << "/" << c.nw << " " << w;
    }
    EXPECT_EQ(ACRectStairDim::GetDefaultNRises(1, 1, 0, 2750.0, nullptr), 16);

    ACRectStairDim d = Defaults(1, 1);
    d.m_storey_h = 9000.0;
    int hi = 0;
    EXPECT_EQ(d.GetNRisesRange(hi), 30);
    EXPECT_EQ(hi, 64);  // not 90: the description holds 64 entries
    d.m_storey_h = 200.0;
    d.m_nwlines = 3;
    EXPECT_EQ(d.GetNRisesRange(hi), 3);
    EXPECT_EQ(hi, 3);
    d.m_top_to_floor = 1;
    EXPECT_EQ(d.GetNRisesRange(hi), 2);
}

// ---------------------------------------------------------------------------------------------
// Lengths and the dimension check

TEST(ACRectStairDim, InnerAndOuterLengthsAndWallLengths)
{
    ACRectStairDim d = Defaults(3, 3);
    d.m_a[0] = 60.0;
    d.m_a_rad[0] = kPi / 3.0;
    d.m_w[1] = 800.0;
    d.CalcInnerLengths();
    // A turn of 60 degrees between widths 1000 and 800 (hand-worked on the two offset legs).
    const double c1 = 800.0 / std::sin(kPi / 3.0) - 1000.0 / std::tan(kPi / 3.0);
    const double c2 = 1000.0 / std::sin(kPi / 3.0) - 800.0 / std::tan(kPi / 3.0);
    EXPECT_NEAR(d.m_il[0], 2650.0 - c1, 1e-6);
    // 90 degrees between widths 800 and 1000: 1000 off the middle flight, 800 off the last.
    EXPECT_NEAR(d.m_il[1], 2275.0 - c2 - 1000.0, 1e-6);
    EXPECT_NEAR(d.m_il[2], 2680.0 - 800.0, 1e-6);
    EXPECT_NEAR(d.m_corner_d, c2, 1e-6);
    double l[3];
    EXPECT_NEAR(ACRectStairDim::CalcOuterLengths(3, d.m_w, l, d.m_il, d.m_a_rad), c2, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(l[i], d.m_l[i], 1e-9) << i;

    // Wall lengths: the wall distances (50) at the turns, the common overlap off the first.
    double len[3] = {2650.0, 2275.0, 2680.0};
    const double deg[2] = {90.0, 90.0};
    ACRectStairDim::AddTurnOffsets(3, d, len, deg);
    EXPECT_NEAR(len[0], 2650.0 + 50.0 - 30.0, 1e-9);
    EXPECT_NEAR(len[1], 2275.0 + 100.0, 1e-9);
    EXPECT_NEAR(len[2], 2680.0 + 50.0, 1e-9);
    ACRectStairDim::RemoveTurnOffsets(3, d, len, deg);
    EXPECT_NEAR(len[0], 2650.0, 1e-9);
    EXPECT_NEAR(len[1], 2275.0, 1e-9);
    ACRectStairDim::AddTurnOffsetsForWidth(200.0, 2, deg, len);
    EXPECT_NEAR(len[0], 2850.0, 1e-9);  // no overlap here
    EXPECT_NEAR(len[1], 2475.0, 1e-9);
    EXPECT_NEAR(len[2], 2680.0, 1e-9);
    ACRectStairDim::RemoveTurnOffsetsForWidth(200.0, 2, deg, len);
    EXPECT_NEAR(len[0], 2650.0, 1e-9);
}

TEST(ACRectStairDim, DimCheckOneRowPerText)
{
    struct Case {
        int nf, nw;
        std::function<void(ACRectStairDim&)> change;
        const char16_t* text;  // null: the check passes
    };
    const Case cases[] = {
        {1, 1, [](ACRectStairDim& d) { d.m_gplus[0] = 4155.5; }, u"DIMCHK: dim->m_l[0] < gplus[0] + glast"},
        {1, 1, [](ACRectStairDim& d) { d.m_gplus[0] = 4155.0; }, nullptr},
        {1, 2, [](ACRectStairDim& d) { d.m_gplus[0] = 2000.0; }, u"DIMCHK: dim->m_ld < gplus[0]"},
        {1, 2, [](ACRectStairDim& d) { d.m_lw = 0.0; }, u"DIMCHK: dim->m_lw <= 0.0"},
        {1, 2, [](ACRectStairDim& d) { d.m_gplus[1] = 1956.0; },
         u"DIMCHK: dim->m_l[0] < dim->m_ld + dim->m_lw + gplus[1] + glast"},
        {2, 2, [](ACRectStairDim& d) { d.m_dlnd[0] = 2000.0; }, u"DIMCHK: dim->m_il[0] < dlnd[0] + gplus[0]"},
        // One going (-1) counts as nothing here: 1925.5 alone is too long, -1 + 1925.5 is not.
        {2, 2, [](ACRectStairDim& d) { d.m_dlnd[0] = -1.0; d.m_gplus[0] = 1925.5; },
         u"DIMCHK: dim->m_il[0] < dlnd[0] + gplus[0]"},
        {2, 2, [](ACRectStairDim& d) { d.m_dlnd[1] = 2000.0; }, u"DIMCHK: dim->m_il[1] < dlnd[1] + gplus[1] + glast"},
        {3, 2, [](ACRectStairDim& d) { d.m_dlnd[0] = 2000.0; }, u"DIMCHK: dim->m_il[0] < dlnd[0] + gplus[0]"},
        {3, 2, [](ACRectStairDim& d) { d.m_lw = 600.0; }, u"DIMCHK: dim->m_il[1]=500.0 < dim->m_lw=600.0"},
        {3, 2, [](ACRectStairDim& d) { d.m_dlnd[1] = 2000.0; }, u"DIMCHK: dim->m_il[2] < dlnd[1] + gplus[1] + glast"},
        {3, 3, [](ACRectStairDim& d) { d.m_dlnd[0] = 2000.0; }, u"DIMCHK: dim->m_il[0] < dlnd[0] + gplus[0]"},
        {3, 3, [](ACRectStairDim& d) { d.m_dlnd[1] = d.m_dlnd[2] = 150.0; },
         u"DIMCHK: dim->m_il[1] < dlnd[1] + dlnd[2] + gplus[1]"},
        {3, 3, [](ACRectStairDim& d) { d.m_dlnd[3] = 2000.0; }, u"DIMCHK: dim->m_il[2] < dlnd[3] + gplus[2] + glast"},
        // Turns of 120/120: the third inner line runs back towards the first.
        {3, 3, [](ACRectStairDim& d) {
             d.m_a_rad[0] = d.m_a_rad[1] = 2.0 * kPi / 3.0;
             d.m_il[0] = 2000.0; d.m_il[1] = 1000.0; d.m_il[2] = 1100.0; },
         u"DIMCHK: intersection of lines"},
        // ... and one that stops 100 short of the first line is a stair.
        {3, 3, [](ACRectStairDim& d) {
             d.m_a_rad[0] = d.m_a_rad[1] = 2.0 * kPi / 3.0;
             d.m_il[0] = 2000.0; d.m_il[1] = 1000.0; d.m_il[2] = 900.0; },
         nullptr},
    };
    for (const Case& c : cases) {
        ACRectStairDim d = Defaults(c.nf, c.nw);
        c.change(d);
        kctest::TraceCapture trace;
        const int r = d.DimCheck();
        if (!c.text) {
            EXPECT_EQ(r, 0) << c.nf << "/" << c.nw;
            EXPECT_TRUE(trace.Errors().empty());
            continue;
        }
        EXPECT_EQ(r, -1) << c.nf << "/" << c.nw;
        ASSERT_EQ(trace.Errors().size(), 1u) << c.nf << "/" << c.nw;
        EXPECT_EQ(trace.Errors()[0], c.text);
    }
    // A layout the check does not know fails without a text.
    ACRectStairDim d = Defaults(2, 2);
    d.m_nwlines = 3;
    kctest::TraceCapture trace;
    EXPECT_EQ(d.DimCheck(), -1);
    EXPECT_TRUE(trace.Errors().empty());
}

// ---------------------------------------------------------------------------------------------
// Rises and goings

TEST(ACRectStairDim, Rises)
{
    struct Case {
        int nf, nw, top;
        double f1, f2;
        int counts[3];
        int result;
        double rise[3];
    };
    const double H = 2750.0;
    const Case cases[] = {
        {1, 1, 1, -1.0, -1.0, {15, 0, 0}, 0, {H / 15, H / 15, H / 15}},
        {1, 1, 0, -1.0, -1.0, {15, 0, 0}, 0, {H / 16, H / 16, H / 16}},
        {1, 1, 1, -1.0, -1.0, {0, 0, 0}, -1, {}},  // no step to rise on
        {2, 2, 0, -1.0, -1.0, {7, 7, 0}, 0, {H / 16, H / 16, H / 16}},
        {2, 2, 0, 1200.0, -1.0, {7, 7, 0}, 0, {150.0, 1550.0 / 8, 1550.0 / 8}},
        {2, 2, 1, 1200.0, -1.0, {7, 0, 0}, -1, {}},  // the rest of the height on no step
        {3, 3, 0, 1200.0, 1500.0, {6, 1, 6}, 0, {1200.0 / 7, 150.0, 1250.0 / 7}},
        {3, 3, 0, 1200.0, -1.0, {6, 1, 6}, 0, {1200.0 / 7, 1550.0 / 9, 1550.0 / 9}},
        {3, 3, 0, -1.0, 1500.0, {6, 1, 6}, 0, {1500.0 / 9, 1500.0 / 9, 1250.0 / 7}},
        {3, 3, 1, -1.0, 1500.0, {6, 1, 0}, -1, {}},
        {3, 3, 0, -1.0, -1.0, {6, 1, 6}, 0, {H / 16, H / 16, H / 16}},
    };
    for (const Case& c : cases) {
        ACRectStairDim d = Defaults(c.nf, c.nw);
        d.m_top_to_floor = c.top;
        d.m_lnd_h[0] = c.f1;
        d.m_lnd_h[1] = c.f2;
        const ACRectStairDim before(d);
        EXPECT_EQ(d.UpdateRises(c.counts), c.result) << c.nf << "/" << c.nw << " " << c.f1 << " " << c.f2;
        if (c.result < 0) {
            stair_compare::ExpectRectDimsEqual(d, before, "refused rises");
            continue;
        }
        for (int w = 0; w < 3; ++w)
            EXPECT_NEAR(d.m_rise[w], c.rise[w], 1e-9) << c.nf << "/" << c.nw << " " << w;
        EXPECT_EQ(d.m_nrises, d.m_steps_descr_count + 1 - c.top);
    }
}

TEST(ACRectStairDim, GoingAndRiseOfAFlight)
{
    double g[2], r[2];
    ACRectStairDim one = Defaults(1, 2);
    one.m_going_of_wline[1] = 260.0;
    EXPECT_EQ(one.GetGoingAndRise(0, g, r), 1);  // the two runs differ
    EXPECT_EQ(g[0], 275.0);
    EXPECT_EQ(g[1], 260.0);
    one.m_going_of_wline[1] = 275.0 + 1e-7;
    EXPECT_EQ(one.GetGoingAndRise(0, g, r), 0);
    EXPECT_EQ(g[1], g[0]);  // made identical
    one.m_nsteps[0] = 0;
    EXPECT_EQ(one.GetGoingAndRise(0, g, r), 1);  // only the second run is usable
    EXPECT_EQ(g[0], g[1]);
    one.m_nsteps[1] = 0;
    EXPECT_EQ(one.GetGoingAndRise(0, g, r), -1);

    ACRectStairDim three = Defaults(3, 3);
    three.m_going_of_wline[0] = 250.0;
    three.m_going_of_wline[2] = 290.0;
    const double expect[3] = {250.0, 275.0, 290.0};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(three.GetGoingAndRise(f, g, r), 0);
        EXPECT_EQ(g[0], expect[f]) << f;
    }
    three.m_nsteps[1] = 0;  // the middle flight takes its neighbour's
    EXPECT_EQ(three.GetGoingAndRise(1, g, r), 0);
    EXPECT_EQ(g[0], 290.0);
    EXPECT_EQ(three.GetGoingAndRise(7, g, r), 0);  // clamped to the last flight
    EXPECT_EQ(g[0], 290.0);
}

TEST(ACRectStairDim, GoingsAlongATurn)
{
    ACRectStairDim d = Defaults(2, 2);
    const double g = 275.0;
    d.m_dlnd[0] = 3.0 * g;
    d.m_dlnd[1] = 2.0 * g;
    const double r = 0.001;
    // Two points fit the path's list: at g and 2g along the first straight; the rest is the
    // chord from there to the end (after the turn of radius r, 2g on).
    const double ex = r + 2.0 * g, ey = 3.0 * g + r;
    EXPECT_NEAR(d.GetGoingsAlongTurn(0, r), 2.0 + std::hypot(ex, ey - 2.0 * g) / g, 1e-9);
    EXPECT_EQ(d.GetGoingsAlongTurn(0, 1e-6), -1.0);

    ACRectStairDim one = Defaults(1, 2);
    EXPECT_DOUBLE_EQ(one.GetGoingsAlongTurn(0, 450.0), 500.0 / 275.0);
    EXPECT_EQ(Defaults(1, 1).GetGoingsAlongTurn(0, 450.0), -1.0);
}

TEST(ACRectStairDim, DistributionStrategiesOffered)
{
    ACRectStairDim d = Defaults(3, 3);
    int n = 0;
    d.m_strategy = 4;
    EXPECT_EQ(d.GetDistributionStrategy(&n), 4);
    EXPECT_EQ(n, 1);
    d.m_surplus = 1;
    d.GetDistributionStrategy(&n);
    EXPECT_EQ(n, 3);
    d.m_surplus = 2;
    d.GetDistributionStrategy(&n);
    EXPECT_EQ(n, 6);
    ACRectStairDim two = Defaults(2, 2);
    two.m_surplus = 1;
    two.GetDistributionStrategy(&n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(two.GetDistributionStrategy(nullptr), 0);
}

// ---------------------------------------------------------------------------------------------
// Step division

TEST(ACRectStairDim, FreeLengthsBelowZero)
{
    struct Case {
        int nw;
        double short_by;  // how far the free length of the last run falls below 0
        int result;
        const char16_t* text;
    };
    const Case cases[] = {
        {1, 0.5, -1, u"InternalSetStepsFromDimensionsAndNRises: l[0] = -0.5000000000"},
        {2, 0.5, -1, u"InternalSetStepsFromDimensionsAndNRises: l[1] = -0.5000000000"},
        // Within 1e-6 it is 0: the run after the landing gets no step, the rest goes before.
        {2, 0.0000005, 0, nullptr},
    };
    for (const Case& c : cases) {
        ACRectStairDim d = Defaults(1, c.nw);
        // The last run holds only the overlap of the top step, less the shortfall.
        d.m_l[0] = (c.nw == 1 ? 0.0 : d.m_ld + d.m_lw) + 30.0 - c.short_by;
        d.CalcInnerLengths();
        kctest::TraceCapture trace;
        EXPECT_EQ(d.InternalSetStepsFromDimensionsAndNRises(16), c.result) << c.nw << " " << c.short_by;
        if (c.text) {
            EXPECT_TRUE(trace.HasLine(c.text));
        } else {
            EXPECT_TRUE(trace.Errors().empty());
            EXPECT_EQ(d.m_nsteps[0], 14);
            EXPECT_EQ(d.m_nsteps[1], 0);
            EXPECT_DOUBLE_EQ(d.m_going_of_wline[0], 1925.0 / 14.0);
        }
    }
}

TEST(ACRectStairDim, LargestCommonGoing)
{
    // 300 and 299.9 give only 6 + 3 steps; 2000/7 gives 7 + 3.
    EXPECT_DOUBLE_EQ(ACRectStairDim::StaticGetMaxGoingFor2WLinesFromNSteps(10, 2000.0, 1000.0), 2000.0 / 7.0);
    EXPECT_DOUBLE_EQ(ACRectStairDim::StaticGetMaxGoingFor2WLinesFromNSteps(9, 1800.0, 900.0), 300.0);
    EXPECT_DOUBLE_EQ(ACRectStairDim::StaticGetMaxGoingFor2WLinesFromNSteps(4, 0.0, 1000.0), 250.0);
    EXPECT_EQ(ACRectStairDim::StaticGetMaxGoingFor2WLinesFromNSteps(0, 100.0, 1000.0), 0.0);
    // 3/(6/118) is 58.99999999999999 in doubles: the going that divides both lengths exactly
    // must still count 59 steps on each.
    EXPECT_NEAR(ACRectStairDim::StaticGetMaxGoingFor2WLinesFromNSteps(118, 3.0, 3.0), 3.0 / 59.0, 1e-15);
    EXPECT_NEAR(ACRectStairDim::StaticGetMaxGoingFor3WLinesFromNSteps(3.0, 3.0, 0.0, 118), 3.0 / 59.0, 1e-15);
    EXPECT_DOUBLE_EQ(ACRectStairDim::StaticGetMaxGoingFor3WLinesFromNSteps(1800.0, 300.0, 900.0, 10), 300.0);
    // 2300/7 fits 3 + 0 + 3 = 6 < 7; of the next candidates 250, 300 (300/1), 250 the largest,
    // 300, fits 3 + 1 + 3.
    EXPECT_DOUBLE_EQ(ACRectStairDim::StaticGetMaxGoingFor3WLinesFromNSteps(1000.0, 300.0, 1000.0, 7), 300.0);
    EXPECT_DOUBLE_EQ(ACRectStairDim::StaticGetMaxGoingFor3WLinesFromNSteps(0.0, 0.0, 900.0, 3), 300.0);
    kctest::TraceCapture trace;
    EXPECT_EQ(ACRectStairDim::StaticGetMaxGoingFor3WLinesFromNSteps(100.0, -1.0, 100.0, 3), -1.0);
    EXPECT_EQ(ACRectStairDim::StaticGetMaxGoingFor3WLinesFromNSteps(100.0, 1.0, 100.0, 0), -1.0);
    EXPECT_TRUE(trace.HasLine(u"StaticGetMaxGoingFor3WLinesFromNSteps: params"));
}

TEST(ACRectStairDim, DivisionWithOneGoingForTwoRuns)
{
    // Two flights, runs of 2000 and 1000 (plus the top overlap) and 12 rises: 10 steps.
    ACRectStairDim d = Defaults(2, 2);
    d.m_l[0] = 3000.0;
    d.m_l[1] = 2030.0;
    d.CalcInnerLengths();
    ASSERT_EQ(d.InternalSetStepsFromDimensionsAndNRises(12), 0);
    const double g = 2000.0 / 7.0;
    EXPECT_EQ(d.m_nsteps[0], 7);
    EXPECT_EQ(d.m_nsteps[1], 3);
    EXPECT_EQ(d.m_surplus, 0);
    EXPECT_DOUBLE_EQ(d.m_going_of_wline[0], g);
    EXPECT_DOUBLE_EQ(d.m_going_of_wline[1], g);
    // The second run is shorter than its steps: its first step stands back by the rest.
    EXPECT_NEAR(d.m_steps_descr_lnd_delta[0], 1000.0 - 3.0 * g, 1e-9);
    double sums[3];
    EXPECT_EQ(d.SumGoingsOfWLines(sums), 2);
    EXPECT_NEAR(sums[0], 2000.0, 1e-9);
    EXPECT_NEAR(sums[1], 1030.0, 1e-9);
}

TEST(ACRectStairDim, DivisionWithOwnGoingsCountsTheSpecialSteps)
{
    // An extra going on the first run with goings of their own: the special step is one of
    // the run's steps and the runs still end at their lengths.
    ACRectStairDim d = Defaults(2, 2);
    d.m_equal_goings = 0;
    d.m_gplus[0] = 400.0;
    d.m_gplus_ix[0] = 2;
    ASSERT_EQ(d.InternalSetStepsFromDimensionsAndNRises(16), 0);
    EXPECT_EQ(d.m_nsteps[0] + d.m_nsteps[1], 14);
    EXPECT_EQ(d.m_steps_descr_kind[2], STEP_SET0);
    EXPECT_DOUBLE_EQ(d.m_steps_descr_going[2], 400.0);
    double sums[3];
    d.SumGoingsOfWLines(sums);
    EXPECT_NEAR(sums[0], 1925.0, 1e-9);
    EXPECT_NEAR(sums[1], 1955.0, 1e-9);
    EXPECT_NEAR(d.m_steps_descr_going[d.m_nsteps[0]], 0.0, 1e-9);  // no slack in the landing
}

TEST(ACRectStairDim, SplitWithoutCommonGoing)
{
    ACRectStairDim d;
    double g0 = -1.0, g1 = -1.0;
    // 1000 + 2000 into 10: 3.33 and 6.67 parts of 300; the larger remainder takes the step.
    EXPECT_EQ(d.SplitStepsFor2WLines(10, g0, g1, 1000.0, 2000.0), 3);
    EXPECT_DOUBLE_EQ(g0, 1000.0 / 3.0);
    EXPECT_DOUBLE_EQ(g1, 2000.0 / 7.0);
    // A length without a step has no going: refused, nothing written.
    g0 = g1 = -1.0;
    EXPECT_EQ(d.SplitStepsFor2WLines(5, g0, g1, 1000.0, 10.0), -1);
    EXPECT_EQ(g0, -1.0);
    EXPECT_EQ(g1, -1.0);
    EXPECT_EQ(d.SplitStepsFor2WLines(0, g0, g1, 1000.0, 10.0), -1);

    // Three lengths: the counts themselves, 3 / 2 / 5.
    double g[3] = {};
    int c[3] = {};
    ASSERT_EQ(d.SplitStepsFor3WLines(g, 10, 1000.0, 500.0, 1500.0, c), 0);
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[1], 2);
    EXPECT_EQ(c[2], 5);
    EXPECT_DOUBLE_EQ(g[0], 1000.0 / 3.0);
    EXPECT_DOUBLE_EQ(g[1], 250.0);
    EXPECT_DOUBLE_EQ(g[2], 300.0);
    // The first length would take every step: the others have none, refused.
    EXPECT_EQ(d.SplitStepsFor3WLines(g, 5, 1000.0, 5.0, 5.0, c), -1);
}

TEST(ACRectStairDim, SurplusRemovalByStrategy)
{
    struct Case {
        int nw, strategy;
        int from[3], target;
        int expect[3];
    };
    const Case cases[] = {
        // Three runs, a surplus of one: "Typ B" takes it from the second run.
        {3, 1, {3, 3, 3}, 8, {3, 2, 3}},
        {3, 0, {3, 3, 3}, 7, {1, 3, 3}},
        {3, 1, {3, 3, 3}, 7, {3, 1, 3}},
        {3, 2, {3, 3, 3}, 7, {3, 3, 1}},
        {3, 3, {3, 3, 3}, 7, {2, 2, 3}},
        {3, 4, {3, 3, 3}, 7, {2, 3, 2}},
        {3, 5, {3, 3, 3}, 7, {3, 2, 2}},
        {3, 9, {3, 3, 3}, 7, {3, 2, 2}},
        {3, 2, {1, 1, 0}, 0, {0, 0, 0}},  // the rest from the first run that has one
        {3, 0, {0, 0, 0}, -3, {0, 0, 0}},  // nothing left: the removal ends
        {2, 0, {4, 4, 0}, 7, {3, 4, 0}},
        {2, 1, {4, 4, 0}, 7, {4, 3, 0}},  // "Typ B" of two runs: the second
        {2, 3, {4, 4, 0}, 6, {3, 3, 0}},
        {2, 4, {0, 1, 0}, -2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ACRectStairDim d;
        d.m_nwlines = c.nw;
        for (int w = 0; w < 3; ++w)
            d.m_nsteps[w] = c.from[w];
        d.m_surplus = 1;
        if (c.nw == 2)
            d.RemoveSurplusSteps2(c.target, c.strategy);
        else
            d.RemoveSurplusSteps3(c.target, c.strategy);
        for (int w = 0; w < 3; ++w)
            EXPECT_EQ(d.m_nsteps[w], c.expect[w]) << c.nw << " " << c.strategy << " " << w;
    }
    // Without a stored surplus nothing is removed.
    ACRectStairDim d;
    d.m_nsteps[0] = 5;
    d.RemoveSurplusSteps3(1, 0);
    EXPECT_EQ(d.m_nsteps[0], 5);
}

TEST(ACRectStairDim, EntriesOfTheDescription)
{
    const ACRectStairDim d = Defaults(3, 3);  // 6 steps, LND1, 1 step, LND2, 6 steps
    int nl = -1, kind = 0;
    double going = 0.0;
    EXPECT_EQ(d.GetStepIXAndData(7, nl, going, kind), 0);
    EXPECT_EQ(nl, 1);
    EXPECT_EQ(kind, STEP_STD1);
    EXPECT_EQ(d.GetStepIXAndData(6, nl, going, kind), 6);
    EXPECT_EQ(kind, STEP_LND1);
    EXPECT_EQ(d.GetStepIXAndData(14, nl, going, kind), 5);
    EXPECT_EQ(nl, 2);
    EXPECT_EQ(kind, STEP_LST);
    EXPECT_DOUBLE_EQ(going, 305.0);
    // Landing heights: 7 rises, then 2 more.
    EXPECT_DOUBLE_EQ(d.GetLandingHeight(0), 7.0 * 2750.0 / 16.0);
    EXPECT_DOUBLE_EQ(d.GetLandingHeight(1), 9.0 * 2750.0 / 16.0);
    EXPECT_EQ(Defaults(1, 1).GetLandingHeight(0), -1.0);

    ACRectStairDim twenty = Defaults(1, 1);
    twenty.m_steps_descr_count = 20;
    kctest::TraceCapture trace;
    EXPECT_EQ(twenty.GetStepIXAndData(64, nl, going, kind), -1);
    EXPECT_EQ(twenty.GetStepIXAndData(-1, nl, going, kind), -1);
    EXPECT_TRUE(trace.HasLine(u"GetStepIXAndData: step >= m_steps_descr_count"));
}

TEST(ACRectStairDim, LandingsTakenFromTheDescription)
{
    ACRectStairDim d = Defaults(3, 3);
    d.m_steps_descr_going[6] = 275.0;          // LND1: one going of the first run
    d.m_steps_descr_lnd_delta[0] = 120.0;
    d.m_steps_descr_going[8] = 400.0;          // LND2
    d.m_steps_descr_lnd_delta[1] = 275.0;      // one going of the third run
    d.TakeLandingsFromStepData();
    EXPECT_EQ(d.m_dlnd[0], -1.0);
    EXPECT_EQ(d.m_dlnd[1], 120.0);
    EXPECT_EQ(d.m_dlnd[2], 400.0);
    EXPECT_EQ(d.m_dlnd[3], -1.0);

    ACRectStairDim one = Defaults(1, 2);
    one.m_steps_descr_going[7] = 650.0;
    one.TakeLandingsFromStepData();
    EXPECT_EQ(one.m_lw, 650.0);
    EXPECT_DOUBLE_EQ(one.m_ld, 7.0 * 275.0);
}

// ---------------------------------------------------------------------------------------------
// Step mode

ACRectStairDim StepMode(int nf, int nw)
{
    ACRectStairDim d = Defaults(nf, nw);
    d.TakeLandingsFromStepData();
    d.m_mode = 1;
    return d;
}

TEST(ACRectStairDim, StepModeLengthsFollowTheSteps)
{
    // The defaults taken into step mode give back the lengths they came from.
    for (const auto& [nf, nw] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}}) {
        ACRectStairDim d = StepMode(nf, nw);
        const ACRectStairDim normal = Defaults(nf, nw);
        ASSERT_EQ(d.RecalcFloorplan(), 0) << nf << "/" << nw;
        for (int i = 0; i < nf; ++i)
            EXPECT_NEAR(d.m_l[i], normal.m_l[i], 1e-9) << nf << "/" << nw << " " << i;
        EXPECT_NEAR(d.m_rise[0], 2750.0 / 16.0, 1e-9);
    }
    // Eight steps in the first flight of two: one going more before the turn.
    ACRectStairDim d = StepMode(2, 2);
    ASSERT_EQ(d.SetNStepsOfWLine(8, 0), 0);
    EXPECT_NEAR(d.m_l[0], 1000.0 + 8.0 * 275.0, 1e-9);
    EXPECT_NEAR(d.m_il[0], 8.0 * 275.0, 1e-9);
    EXPECT_NEAR(d.m_rise[0], 2750.0 / 17.0, 1e-9);
    EXPECT_EQ(d.m_nrises, 17);
    // Deeper treads for all runs: 320 - 30.
    ProfileRecord rec;
    ASSERT_EQ(d.SetStepData(1, 900.0, 320.0, 0, 0, rec), 0);
    EXPECT_DOUBLE_EQ(d.m_going_of_wline[1], 290.0);
    EXPECT_NEAR(d.m_l[1], 6.0 * 290.0 + 320.0 + 900.0, 1e-9);  // the corner square is 900 wide now
    EXPECT_DOUBLE_EQ(d.m_w[1], 900.0);
    // The extra going of the first run moves with its index.
    ASSERT_EQ(d.SetGPlus(350.0, 3, 0), 0);
    EXPECT_EQ(d.m_steps_descr_kind[3], STEP_SET0);
    EXPECT_NEAR(d.m_il[0], 7.0 * 290.0 + 350.0, 1e-9);
}

TEST(ACRectStairDim, StepModeRefusesWhatTheDescriptionCannotHold)
{
    ACRectStairDim d = StepMode(2, 2);
    ASSERT_EQ(d.SetNStepsOfWLine(40, 0), 0);
    const ACRectStairDim before(d);
    // 40 + 1 landing + 40 would need 81 entries.
    EXPECT_EQ(d.SetNStepsOfWLine(40, 1), -1);
    stair_compare::ExpectRectDimsEqual(d, before, "too many steps");
    EXPECT_EQ(d.SetNStepsOfWLine(23, 1), 0);  // 40 + 1 + 23 = 64 fits
    EXPECT_EQ(d.m_steps_descr_count, 64);
    d.m_nsteps[0] = 64;
    EXPECT_EQ(d.BuildStepsDescrFromCounts(), -1);
    EXPECT_EQ(d.m_steps_descr_count, 64);

    ACRectStairDim one = StepMode(1, 1);
    EXPECT_EQ(one.SetNStepsOfWLine(70, 0), 0);
    EXPECT_EQ(one.m_nsteps[0], 64);
    EXPECT_EQ(one.m_nrises, 65);

    // A description that does not match the walking lines.
    ACRectStairDim bad = StepMode(2, 2);
    bad.m_nwlines = 3;
    kctest::TraceCapture trace;
    EXPECT_EQ(bad.InternalRecalcStepModeFloorplan(), -1);
    EXPECT_TRUE(trace.HasLine(u"InternalRecalcStepModeFloorplan 222 (m_nwlines=3, n=2"));
}

// ---------------------------------------------------------------------------------------------
// Setters

TEST(ACRectStairDim, SettersRefusedByRangeChangeNothing)
{
    struct Case {
        const char* name;
        int mode;
        std::function<int(ACRectStairDim&)> call;
    };
    ProfileRecord rec;
    const Case cases[] = {
        {"storey 99.9", 0, [](ACRectStairDim& d) { return d.SetStoreyHeight(99.9); }},
        {"storey 9000.1", 0, [](ACRectStairDim& d) { return d.SetStoreyHeight(9000.1); }},
        {"thickness 0.9", 0, [](ACRectStairDim& d) { return d.SetStepThickness(0.9); }},
        {"thickness 150.1", 0, [](ACRectStairDim& d) { return d.SetStepThickness(150.1); }},
        {"overlap -0.1", 0, [](ACRectStairDim& d) { return d.SetOverlap(1, -0.1); }},
        {"overlap 500.1", 1, [](ACRectStairDim& d) { return d.SetOverlap(0, 500.1); }},
        {"landing -0.5", 0, [](ACRectStairDim& d) { return d.SetDLnd(1, -0.5); }},
        {"landing 10000.1", 1, [](ACRectStairDim& d) { return d.SetDLnd(0, 10000.1); }},
        {"rises 8", 0, [](ACRectStairDim& d) { return d.SetNRises(3, 8); }},
        {"rises 29", 0, [](ACRectStairDim& d) { return d.SetNRises(3, 29); }},
        {"flight 3", 0, [](ACRectStairDim& d) { return d.SetFlightWidth(900.0, 3); }},
        {"wall 3", 0, [](ACRectStairDim& d) { return d.SetWallDistance(90.0, 3); }},
        // Setters of the other mode.
        {"rises in step mode", 1, [](ACRectStairDim& d) { return d.SetNRises(0, 17); }},
        {"width in step mode", 1, [](ACRectStairDim& d) { return d.SetFlightWidth(900.0, 0); }},
        {"step data in normal mode", 0, [rec](ACRectStairDim& d) { return d.SetStepData(1, 900.0, 300.0, 0, 0, rec); }},
        {"landing in normal mode", 0, [](ACRectStairDim& d) { return d.SetLw(700.0); }},
        {"steps in normal mode", 0, [](ACRectStairDim& d) { return d.SetNStepsOfWLine(9, 0); }},
        {"normal recalc in step mode", 1, [](ACRectStairDim& d) { return d.InternalRecalcNormalModeFloorplan(); }},
        {"step recalc in normal mode", 0, [](ACRectStairDim& d) { return d.InternalRecalcStepModeFloorplan(); }},
        {"reapply in normal mode", 0, [](ACRectStairDim& d) { return d.ReapplyGPlus(); }},
        {"goings in normal mode", 0, [](ACRectStairDim& d) { return d.SetGoingsFromStepData(500.0); }},
    };
    for (const Case& c : cases) {
        ACRectStairDim d = c.mode ? StepMode(2, 2) : Defaults(2, 2);
        const ACRectStairDim before(d);
        EXPECT_EQ(c.call(d), -1) << c.name;
        stair_compare::ExpectRectDimsEqual(d, before, c.name);
    }
}

TEST(ACRectStairDim, SettersAtTheirLimits)
{
    ACRectStairDim d = Defaults(1, 1);
    for (double h : {100.0, 9000.0}) {
        ACRectStairDim e(d);
        ASSERT_EQ(e.SetStoreyHeight(h), 0) << h;
        EXPECT_DOUBLE_EQ(e.m_rise[0], h / 16.0);
        // Only the rises change.
        e.m_storey_h = d.m_storey_h;
        std::copy(std::begin(d.m_rise), std::end(d.m_rise), e.m_rise);
        stair_compare::ExpectRectDimsEqual(e, d, "storey height");
    }
    EXPECT_EQ(d.SetStepThickness(1.0), 0);
    EXPECT_EQ(d.SetStepThickness(150.0), 0);
    EXPECT_EQ(d.m_step_d, 150.0);
    EXPECT_EQ(d.SetOverlap(0, 0.0), 0);
    EXPECT_EQ(d.m_overlap[2], 0.0);
    EXPECT_EQ(d.SetOverlap(0, 500.0), 0);
    EXPECT_EQ(d.m_common_overlap, 500.0);

    ACRectStairDim two = Defaults(2, 2);
    EXPECT_EQ(two.SetDLnd(0, -1.0), 0);  // one going
    EXPECT_EQ(two.m_dlnd[0], -1.0);
    EXPECT_EQ(two.SetDLnd(7, 10000.0), 0);  // index clamped to 3, which two flights do not use
    EXPECT_EQ(two.m_dlnd[3], 10000.0);

    // The dimension check as a switch.
    ACRectStairDim c = Defaults(2, 2);
    c.m_dlnd[0] = 5000.0;
    EXPECT_EQ(c.SetDimCheckConstrDelta(-5.0), 0);
    EXPECT_EQ(c.m_dimcheck_constr_delta, -5.0);
    kctest::TraceCapture trace;
    EXPECT_EQ(c.SetDimCheckConstrDelta(0.0), -1);
    EXPECT_EQ(c.m_dimcheck_constr_delta, -5.0);
    EXPECT_TRUE(trace.HasLine(u"SetDimCheckConstrDelta: dim check"));
}

TEST(ACRectStairDim, KeptWallLengthsAreCheckedWithTheNewInnerLengths)
{
    // A landing extension of 2000 does not fit the 1925 of a 90 degree turn, but fits the
    // longer inner length a turn of 60 degrees leaves (the wall length kept).
    ACRectStairDim d = Defaults(2, 2);
    d.m_dlnd[0] = 2000.0;
    {
        kctest::TraceCapture trace;
        d.SetTurnAngle(0, 1, 60.0);
        EXPECT_FALSE(trace.Has(u"DIMCHK"));
    }
    const double wall0 = 2925.0 + 50.0 - 30.0;
    const double l0 = wall0 - 50.0 * std::tan(kPi / 6.0) + 30.0;
    EXPECT_NEAR(d.m_l[0], l0, 1e-9);
    EXPECT_NEAR(d.m_il[0], l0 - 1000.0 * std::tan(kPi / 6.0), 1e-9);

    // Wall distances of 500 keep the wall lengths: the first flight loses 450, and an
    // extension of 1700 no longer fits its inner length of 1475.
    ACRectStairDim w = Defaults(2, 2);
    w.m_dlnd[0] = 1700.0;
    kctest::TraceCapture trace;
    EXPECT_EQ(w.SetWallDistance(500.0, -1), -1);
    EXPECT_NEAR(w.m_il[0], 1475.0, 1e-9);
    EXPECT_TRUE(trace.HasLine(u"DIMCHK: dim->m_il[0] < dlnd[0] + gplus[0]"));

    // A larger overlap with the wall length kept lengthens the first flight before the check.
    ACRectStairDim o = Defaults(2, 2);
    o.m_dlnd[0] = 2100.0;
    EXPECT_EQ(o.SetOverlap(1, 230.0), 0);
    EXPECT_NEAR(o.m_il[0], 2125.0, 1e-9);
}

TEST(ACRectStairDim, DivisionWithoutRegularStepsIsRefused)
{
    // Two rises on one flight: one step, and that is the last step with a going of its own,
    // so no regular going is left to divide the length by.
    ACRectStairDim d = Defaults(1, 1);
    d.m_glast = 300.0;
    const ACRectStairDim before(d);
    kctest::TraceCapture trace;
    EXPECT_EQ(d.InternalSetStepsFromDimensionsAndNRises(2), -1);
    stair_compare::ExpectRectDimsEqual(d, before, "no regular step");
    // With a regular step left the same lengths divide.
    EXPECT_EQ(d.InternalSetStepsFromDimensionsAndNRises(16), 0);
    EXPECT_EQ(d.m_steps_descr_kind[14], STEP_LST);
    EXPECT_DOUBLE_EQ(d.m_steps_descr_going[14], 300.0);
    EXPECT_DOUBLE_EQ(d.m_going_of_wline[0], (4155.0 - 300.0) / 14.0);
}

TEST(ACRectStairDim, StepCountsAndExtraGoings)
{
    ACRectStairDim d = StepMode(2, 2);
    d.m_gplus[1] = 350.0;
    d.m_gplus_ix[1] = 5;
    // Two steps on the last run: the extra going moves off the exit step.
    ASSERT_EQ(d.SetNStepsOfWLine(2, 1), 0);
    EXPECT_EQ(d.m_gplus_ix[1], 0);
    EXPECT_EQ(d.m_gplus[1], 350.0);
    // One step on the last run is the exit step: no extra going.
    ASSERT_EQ(d.SetNStepsOfWLine(1, 1), 0);
    EXPECT_EQ(d.m_gplus[1], 0.0);
    d.m_gplus[0] = 320.0;
    d.m_gplus_ix[0] = 9;
    ASSERT_EQ(d.SetNStepsOfWLine(4, 0), 0);
    EXPECT_EQ(d.m_gplus_ix[0], 3);
    ASSERT_EQ(d.SetNStepsOfWLine(0, 0), 0);
    EXPECT_EQ(d.m_gplus[0], 0.0);

    ACRectStairDim c;
    c.m_nwlines = 2;
    c.m_nsteps[0] = 4;
    c.m_nsteps[1] = 3;
    c.m_gplus_ix[0] = 7;
    c.m_gplus_ix[1] = 2;
    c.m_gplus[1] = 100.0;
    c.m_gplus_ix[2] = 0;
    c.m_gplus[2] = 100.0;
    c.ClampGPlusIndices();
    EXPECT_EQ(c.m_gplus_ix[0], 3);
    EXPECT_EQ(c.m_gplus_ix[1], 1);  // not on the exit step
    EXPECT_EQ(c.m_gplus[2], 0.0);   // no step to carry it
}

}  // namespace
