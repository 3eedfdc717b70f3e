// The landing distance of the lower member that keeps the booms' spacing where the flight meets
// the landing.
#include "model/railing/CalcRailTopOffset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

RailTopOffsetInput TwoBooms()
{
    RailTopOffsetInput in;
    in.fill = 4;
    in.nbooms = 2;
    in.measure_flags = BAN_MEASURE_UPPER_PERPENDICULAR;
    in.handrail_h = 40.0;
    in.lower_h = 40.0;
    in.hhr_lnd = in.hhr_step = 1000.0;
    in.upper_dhandrail = 100.0;
    in.lower_dstep = 10.0;
    in.lower_dlnd = 777.0;  // the result does not depend on it
    return in;
}

TEST(CalcRailTopOffset, LevelFlightGivesTheStepDistance)
{
    // A = 1000 − 40 − 100 = 860, C = 860, D = 10 + 40 = 50: R = 860 − 40 − 860 + 50 = 10.
    EXPECT_DOUBLE_EQ(CalcRailTopOffset(TwoBooms()), 10.0);
}

TEST(CalcRailTopOffset, WorkedCases)
{
    const double pitch = std::atan(0.6);
    const double r = 1.0 / std::cos(pitch);
    struct Case {
        const char* name;
        int fill, nbooms, flags;
        double expected;
    };
    // Hand-worked from the measuring rules: A − Q − C + D with P = Q = 40, T = 100, U = 10.
    const Case cases[] = {
        // upper at right angles: C = 1000 − 140 r, D = 10 + 40 r
        {"upper perpendicular", 4, 2, 1, 860.0 - 40.0 - (1000.0 - 140.0 * r) + 10.0 + 40.0 * r},
        // vertical from the underside: C = 1000 − 100 − 40 r
        {"vertical", 4, 2, 0, 860.0 - 40.0 - (900.0 - 40.0 * r) + 10.0 + 40.0 * r},
        // from the handrail's top: A = 900, C = 1000 − 100 r
        {"from the top, perpendicular", 4, 2, 5, 900.0 - 40.0 - (1000.0 - 100.0 * r) + 10.0 + 40.0 * r},
        {"from the top, vertical", 4, 2, 4, 900.0 - 40.0 - 900.0 + 10.0 + 40.0 * r},
        // lower at right angles: D = 50 r
        {"lower perpendicular", 4, 2, 3, 860.0 - 40.0 - (1000.0 - 140.0 * r) + 50.0 * r},
        // one boom: the handrail is the upper reference, T = −20, perpendicular, from below
        {"one boom", 4, 1, 4, 1000.0 - 40.0 + 20.0 - 40.0 - (1000.0 - 20.0 * r) + 10.0 + 40.0 * r},
        // an area fill keeps the upper boom's rules
        {"area fill, no boom", 0x101, 0, 0, 860.0 - 40.0 - (900.0 - 40.0 * r) + 10.0 + 40.0 * r},
    };
    for (const Case& c : cases) {
        RailTopOffsetInput in = TwoBooms();
        in.pitch = pitch;
        in.fill = c.fill;
        in.nbooms = c.nbooms;
        in.measure_flags = c.flags;
        EXPECT_NEAR(CalcRailTopOffset(in), c.expected, 1e-9) << c.name;
    }
}

TEST(CalcRailTopOffset, TreadCentreLineLowersByHalfTheGoingsRise)
{
    RailTopOffsetInput in = TwoBooms();
    in.pitch = std::atan(0.6);
    in.going = 250.0;
    const double nosing = CalcRailTopOffset(in);
    in.baseline = 1;
    EXPECT_NEAR(CalcRailTopOffset(in), nosing - 75.0, 1e-9);
    in.pitch = 0.0;  // no slope: the base line changes nothing
    in.baseline = 0;
    const double level = CalcRailTopOffset(in);
    in.baseline = 1;
    EXPECT_DOUBLE_EQ(CalcRailTopOffset(in), level);
}

}  // namespace
