/*
 * Tests for ACStairDim cover its constructed values, the rise-count range and derived lengths that
 * CalcDerivedDims works out from the storey height, offsets and flight count, SetDefaults per
 * flight count, what assignment and copy carry over, turn offsets that must undo exactly, and the
 * top overlap. Each check builds fresh dims, sets only a few members and then calls the method
 * under test, so every expected number follows from the constructed values plus those few inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/ACStairDim.h"
#include "model/ACStairInfo.h"

namespace {

// Builds the stair info these methods take, with only the flight count and calculation mode set;
// mode is 1 unless given.
ACStairInfo Info(int flights, int mode = 1)
{
    ACStairInfo info;
    info.m_nflights = flights;
    info.m_calc_mode = mode;
    return info;
}

TEST(ACStairDim, ConstructedValues)
{
    ACStairDim d;
    EXPECT_DOUBLE_EQ(d.m_l[2], 4000.0);
    EXPECT_DOUBLE_EQ(d.m_w[1], 1000.0);
    EXPECT_DOUBLE_EQ(d.m_a[1], 90.0);
    EXPECT_DOUBLE_EQ(d.m_storey_h, 2750.0);
    EXPECT_DOUBLE_EQ(d.m_overlap, 30.0);
    EXPECT_DOUBLE_EQ(d.m_glast, -1.0);
    EXPECT_DOUBLE_EQ(d.m_step_d, 40.0);
    EXPECT_DOUBLE_EQ(d.m_dwall[2], 50.0);
    EXPECT_EQ(d.m_nrises, 20);
    EXPECT_DOUBLE_EQ(d.m_a_rad[0], std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(d.m_corner_d, 1000.0);
}

// One row of the rise table: storey height, calculation mode and top-exit flag go in; least, most
// and middle rise counts come out.
struct RiseCase {
    double h;
    int mode;
    int top_exit;
    int least, most, middle;
};

TEST(ACStairDim, RiseRange)
{
    // With a top exit, a 250 height lowers the least count from 2 to 1. Mode 0 at 2750 keeps most
    // and middle, 28 and 17, but lowers the least from 9 to 2.
    const RiseCase cases[] = {
        {2750.0, 1, 0, 9, 28, 17},
        {250.0, 1, 0, 2, 3, 2},
        {250.0, 1, 1, 1, 3, 1},
        {2750.0, 0, 0, 2, 28, 17},  // measured values: least from the exit flag
        {100.0, 1, 0, 2, 2, 2},     // most raised to least, middle lowered to most
        {-500.0, 1, 0, 2, 2, 2},
        {1e300, 1, 0, 1000000, 1000000, 1000000},  // absurd heights stay sane ints
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        ACStairDim d;
        d.m_storey_h = c.h;
        d.m_top_to_floor = c.top_exit;
        // One flight here, so the counts rest only on height, mode and exit flag.
        d.CalcDerivedDims(c.mode, 1);
        EXPECT_EQ(d.m_min_rises, c.least);
        EXPECT_EQ(d.m_max_rises, c.most);
        EXPECT_EQ(d.m_mid_rises, c.middle);
    }
    // A NaN height must still give the least count of 2, like a negative one.
    ACStairDim d;
    d.m_storey_h = std::nan("");
    d.CalcDerivedDims(1, 1);
    EXPECT_EQ(d.m_min_rises, 2);
}

TEST(ACStairDim, DerivedLengthsAndOffsets)
{
    ACStairDim d;
    // 4.9 lies just under 5 and 5.0 exactly on it, so the cut is shown to be strict: 5.0 is kept.
    d.m_dbtm = 4.9;
    d.m_dtop = 5.0;
    d.m_glast = 250.0;
    d.m_gfirst[0] = 300.0;
    d.CalcDerivedDims(1, 1);
    EXPECT_EQ(d.m_dbtm, 0.0);  // below 5 asks for no bottom zone
    EXPECT_EQ(d.m_dtop, 5.0);
    // One flight has no turn: the free length is the whole 4000, and the turn angles and inner
    // radius are zeroed.
    EXPECT_DOUBLE_EQ(d.m_free_l[0], 4000.0);
    EXPECT_EQ(d.m_a[0], 0.0);
    EXPECT_EQ(d.m_a_rad[1], 0.0);
    EXPECT_EQ(d.m_max_inner_r, 0.0);
    // With no bottom offset the bottom edge is square, so the wall overlap equals the overlap of
    // 30.
    EXPECT_DOUBLE_EQ(d.m_ovl_wall, 30.0);
    EXPECT_DOUBLE_EQ(d.m_glast, 250.0);
    d.CalcDerivedDims(0, 1);  // measured values clear the goings
    EXPECT_EQ(d.m_glast, 0.0);
    EXPECT_EQ(d.m_gfirst[0], 0.0);

    // Two flights 3000/3000, widths 1000, a quarter turn: the corner takes 1000 from each.
    ACStairDim two;
    two.m_l[0] = two.m_l[1] = 3000.0;
    two.m_dbtm = 100.0;
    two.m_dtop = 300.0;
    // Flight count 2 turns the first angle into a quarter turn, and the second angle is cleared
    // because there is no second turn.
    two.CalcDerivedDims(1, 2);
    EXPECT_NEAR(two.m_a_rad[0], std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(two.m_a[1], 0.0);
    EXPECT_NEAR(two.m_free_l[0], 2000.0, 1e-6);
    EXPECT_NEAR(two.m_free_l[1], 2000.0, 1e-6);
    EXPECT_NEAR(two.m_corner_d, 1000.0, 1e-6);
    // 1700 is the least of the first free length less the bottom offset (2000 - 100) and the last
    // free length less the top offset (2000 - 300).
    EXPECT_NEAR(two.m_max_inner_r, 1700.0, 1e-6);
    // An oblique bottom edge lengthens the overlap along it.
    EXPECT_NEAR(two.m_ovl_wall, 30.0 / std::sin(std::atan2(1000.0, 100.0)), 1e-9);

    // Three flights 1900/3000/1500: the middle flight shares its length between two turns.
    ACStairDim three;
    three.m_l[0] = 1900.0;
    three.m_l[1] = 3000.0;
    three.m_l[2] = 1500.0;
    // The first and last flights each lose 1000 to one corner, and the middle flight loses 1000 to
    // each of its two turns: 1900 → 900, 3000 → 1000, 1500 → 500.
    three.CalcDerivedDims(1, 3);
    EXPECT_NEAR(three.m_free_l[0], 900.0, 1e-6);
    EXPECT_NEAR(three.m_free_l[1], 1000.0, 1e-6);
    EXPECT_NEAR(three.m_free_l[2], 500.0, 1e-6);
    EXPECT_NEAR(three.m_max_inner_r, 500.0, 1e-6);  // min(900, 1000 / 2, 500)

    // The largest inner radius of three flights at right turns (tan 45 = 1) is the least of
    // the first free length less the bottom offset, half the middle one and the last free
    // length less the top offset.
    struct Radius {
        // Flight lengths and offsets go in; the expected largest inner radius r comes out.
        double l1, l2, l3, dbtm, dtop, r;
    };
    const Radius radii[] = {
        {1900.0, 3000.0, 1500.0, 0.0, 200.0, 300.0},    // min(900, 500, 500 - 200): the last flight
        {1900.0, 4000.0, 2500.0, 0.0, 1200.0, 300.0},   // min(900, 1000, 1500 - 1200)
        {1900.0, 3000.0, 1500.0, 600.0, 0.0, 300.0},    // min(900 - 600, 500, 500): the first flight
        {3000.0, 2600.0, 3000.0, 100.0, 100.0, 300.0},  // min(1900, 600 / 2, 1900): the middle flight
    };
    for (const Radius& c : radii) {
        ACStairDim d;
        d.m_l[0] = c.l1;
        d.m_l[1] = c.l2;
        d.m_l[2] = c.l3;
        d.m_dbtm = c.dbtm;
        d.m_dtop = c.dtop;
        d.CalcDerivedDims(1, 3);
        EXPECT_NEAR(d.m_max_inner_r, c.r, 1e-6) << c.l1 << " " << c.l2 << " " << c.l3 << " " << c.dbtm << " " << c.dtop;
    }
}

// Flight count goes in; the return of SetDefaults, the three expected lengths and the shared
// bottom/top offset come out.
struct DefaultCase {
    int flights;
    int result;
    double l1, l2, l3, offset;
};

TEST(ACStairDim, SetDefaultsPerFlightCount)
{
    // One flight gets offsets of 500, while two and three flights get 0. Counts 4 and 0 return 0
    // and keep the lengths, yet the storey height and widths are still reset for every row.
    const DefaultCase cases[] = {
        {1, 1, 4000.0, 1.0, 2.0, 500.0},
        {2, 1, 3000.0, 3000.0, 2.0, 0.0},
        {3, 1, 1900.0, 3000.0, 1500.0, 0.0},
        {4, 0, 0.5, 1.0, 2.0, 0.0},  // lengths unchanged
        {0, 0, 0.5, 1.0, 2.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flights);
        ACStairDim d;
        d.m_l[0] = 0.5;
        d.m_l[1] = 1.0;
        d.m_l[2] = 2.0;
        d.m_storey_h = 1.0;
        d.m_w[2] = 7.0;
        // -9 shows whether the rise range was recomputed.
        d.m_min_rises = -9;
        EXPECT_EQ(d.SetDefaults(Info(c.flights)), c.result);
        EXPECT_DOUBLE_EQ(d.m_l[0], c.l1);
        EXPECT_DOUBLE_EQ(d.m_l[1], c.l2);
        EXPECT_DOUBLE_EQ(d.m_l[2], c.l3);
        EXPECT_DOUBLE_EQ(d.m_dbtm, c.offset);
        EXPECT_DOUBLE_EQ(d.m_dtop, c.offset);
        EXPECT_DOUBLE_EQ(d.m_storey_h, 2750.0);
        EXPECT_DOUBLE_EQ(d.m_w[2], 1000.0);
        EXPECT_EQ(d.m_min_rises, c.result ? 9 : -9);  // derived only on success
    }
}

// Assignment and copy construction carry lengths, rise count, inner radius and derived values, but
// not wall-line distances, flight limits or ceiling distance.
TEST(ACStairDim, CopiesLeaveTheStairsOwnValues)
{
    ACStairDim src;
    src.SetDefaults(Info(3));
    src.m_nrises = 15;
    src.m_inner_r = 123.0;
    for (int i = 0; i < 3; ++i) {
        src.m_dwline[i] = 300.0;
        src.m_inner_fllim[i] = -50.0;
        src.m_outer_fllim[i] = -40.0;
    }
    src.m_dceiling = 250.0;

    // The target holds distinct values beforehand, so the checks show they survive the assignment.
    ACStairDim dst;
    dst.m_dwline[0] = 1.0;
    dst.m_inner_fllim[1] = 2.0;
    dst.m_outer_fllim[2] = 3.0;
    dst.m_dceiling = 4.0;
    dst = src;
    EXPECT_DOUBLE_EQ(dst.m_l[0], 1900.0);
    EXPECT_DOUBLE_EQ(dst.m_l[2], 1500.0);
    EXPECT_EQ(dst.m_nrises, 15);
    EXPECT_DOUBLE_EQ(dst.m_inner_r, 123.0);
    EXPECT_DOUBLE_EQ(dst.m_free_l[1], src.m_free_l[1]);
    EXPECT_EQ(dst.m_min_rises, src.m_min_rises);
    EXPECT_EQ(dst.m_max_rises, src.m_max_rises);
    EXPECT_EQ(dst.m_mid_rises, src.m_mid_rises);
    EXPECT_DOUBLE_EQ(dst.m_dwline[0], 1.0);
    EXPECT_DOUBLE_EQ(dst.m_inner_fllim[1], 2.0);
    EXPECT_DOUBLE_EQ(dst.m_outer_fllim[2], 3.0);
    EXPECT_DOUBLE_EQ(dst.m_dceiling, 4.0);

    // A copy-constructed object does not take the source's ceiling or wall-line distance either.
    ACStairDim copy(src);
    EXPECT_DOUBLE_EQ(copy.m_l[1], 3000.0);
    EXPECT_EQ(copy.m_mid_rises, src.m_mid_rises);
    EXPECT_NE(copy.m_dceiling, 250.0);
    EXPECT_NE(copy.m_dwline[0], 300.0);
}

// For one to three flights, adding and then removing the turn offsets, with and without a width,
// must give back every length within 1e-9. With more than one flight, adding must move the second
// length by more than 1.
TEST(ACStairDim, TurnOffsetsRoundTrip)
{
    for (int flights = 1; flights <= 3; ++flights) {
        SCOPED_TRACE(flights);
        ACStairDim d;
        d.SetDefaults(Info(flights));
        d.m_dwall[0] = 40.0;
        d.m_dwall[1] = 60.0;
        d.m_dwall[2] = 80.0;
        d.m_a[0] = 90.0;
        d.m_a[1] = 45.0;
        const ACStairDim before(d);
        d.AddTurnOffsets(Info(flights));
        if (flights > 1) {
            EXPECT_GT(std::fabs(d.m_l[1] - before.m_l[1]), 1.0);
        }
        d.RemoveTurnOffsets(Info(flights));
        d.AddTurnOffsetsForWidth(700.0, Info(flights));
        d.RemoveTurnOffsetsForWidth(700.0, Info(flights));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(d.m_l[i], before.m_l[i], 1e-9);
    }
    // Two flights, quarter turn: the wall legs meet 40 before and 60 after the corner.
    ACStairDim d;
    // Worked case: the first flight grows by the next wall distance less the wall overlap (3000 +
    // 60 - 30 = 3030), and the second grows by the first wall distance (3040).
    d.m_l[0] = d.m_l[1] = 3000.0;
    d.m_dwall[0] = 40.0;
    d.m_dwall[1] = 60.0;
    d.m_ovl_wall = 30.0;
    d.AddTurnOffsets(Info(2));
    EXPECT_NEAR(d.m_l[0], 3000.0 + 60.0 - 30.0, 1e-6);
    EXPECT_NEAR(d.m_l[1], 3000.0 + 40.0, 1e-6);
}

// The overlap is 30 with no top offset. With dtop 1000, equal to the width, the top edge runs at
// 45°, giving 30 / cos 45° ≈ 42.43. Index 7 is clamped to a valid flight, and a positive last
// going brings back the plain 30.
TEST(ACStairDim, TopOverlap)
{
    ACStairDim d;
    EXPECT_DOUBLE_EQ(d.GetTopOverlap(0), 30.0);
    d.m_dtop = 1000.0;
    EXPECT_NEAR(d.GetTopOverlap(0), 30.0 / std::cos(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(d.GetTopOverlap(7), 30.0 / std::cos(std::numbers::pi / 4), 1e-9);  // index clamped
    d.m_glast = 200.0;
    EXPECT_DOUBLE_EQ(d.GetTopOverlap(0), 30.0);
}

}  // namespace
