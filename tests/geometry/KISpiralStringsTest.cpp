#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/KISpiralStrings.h"
#include "model/ACSpiralStair.h"
#include "tests/common/TraceCapture.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// The default spiral stair (30 treads of 24 degrees, rise 5500 / 31) with the given stringer
// style; the outer stringer stands beside the steps.
ACSpiralStair Stair(int style)
{
    ACSpiralStair s;
    s.m_constr.m_string_style = style;
    return s;
}

// Where the stringer's top edge, 20 above the nosings square to their line, meets the bottom
// level: its foot, worked from the first tread's front corner on the developed radius r.
double FootStation(const ACSpiralStair& s, int outer, double r, double bottom)
{
    SpiralStepLines sl;
    EXPECT_EQ(s.SpiralCalcStep(sl, 0), 1);
    const double rise = s.m_steps.m_rises[0];
    const double f = std::atan2(rise, r * s.m_steps.CommonAngle() * kDeg);
    const double u = outer ? sl.m_outer_front_da : sl.m_inner_front_da;
    const double big_r = outer ? s.m_dim.m_outer_r : s.m_dim.m_inner_r;
    const double x0 = -r * u - 20.0 * std::sin(f) * r / big_r;
    const double y0 = rise + 20.0 * std::cos(f);
    return x0 - (y0 - bottom) / std::tan(f);
}

TEST(KISpiralStrings, OuterStringerOutline)
{
    for (const auto& [style, bottom] : {std::pair{5, 0.0}, {8, -150.0}}) {
        const ACSpiralStair s = Stair(style);
        KISpiralStrings k;
        ASSERT_EQ(k.Create(s, 1, 1), 1);
        EXPECT_EQ(k.m_valid, 1);
        EXPECT_EQ(k.m_lateral_outer, 1);
        EXPECT_EQ(k.m_cut_bottom, 0);
        EXPECT_EQ(k.m_bottom, bottom);
        // nothing taken off the boundary's radius with the flag
        EXPECT_EQ(k.m_r, 1100.0);
        EXPECT_NEAR(k.m_turn, 2.0 * kPi * 1100.0, 1e-9);
        EXPECT_NEAR(k.m_two_turns, 4.0 * kPi * 1100.0, 1e-9);
        EXPECT_GT(k.m_width, 0.0);
        // both outlines start at the foot of the top edge on the bottom level
        const double foot = FootStation(s, 1, 1100.0, bottom);
        EXPECT_NEAR(k.m_upper.m_start_x, foot, 1e-6);
        EXPECT_NEAR(k.m_upper.m_start_y, bottom, 1e-6);
        EXPECT_NEAR(k.m_lower.m_start_x, foot, 1e-6);
        EXPECT_NEAR(k.m_lower.m_start_y, bottom, 1e-6);
        // the lower outline runs along the bottom to the lower edge's foot, one width further
        const double f = std::atan2(s.m_steps.m_rises[0], 1100.0 * 24.0 * kDeg);
        ASSERT_GT(k.m_lower.GetCount(), 0);
        EXPECT_NEAR(k.m_lower.m_elements[0].r, k.m_width / std::sin(f), 1e-6);
        // and both end at the top edge's end, at the floor above
        EXPECT_NEAR(k.m_lower.m_end_x, k.m_upper.m_end_x, 1e-6);
        EXPECT_NEAR(k.m_upper.m_end_y, 5500.0 + 20.0 * std::cos(f), 1e-6);
    }
}

TEST(KISpiralStrings, StepLinesAndRadiiBySide)
{
    ACSpiralStair s = Stair(3);
    s.m_constr.m_dist[3] = 5.0;  // clearance
    KISpiralStrings k;
    ASSERT_EQ(k.Create(s, 0, 0), 1);
    // inner: newel 62.5 + clearance 5 + half the 15 plate
    EXPECT_NEAR(k.m_r, 75.0, 1e-12);
    EXPECT_EQ(k.m_lateral_inner, 1);
    EXPECT_EQ(k.m_cut_bottom, 1);
    SpiralStepLines sl;
    ASSERT_EQ(s.SpiralCalcStep(sl, 0), 1);
    const double rise = s.m_steps.m_rises[0];
    EXPECT_NEAR(k.m_upper_steps.m_start_x, -75.0 * sl.m_inner_front_da, 1e-12);
    EXPECT_NEAR(k.m_upper_steps.m_start_y, rise, 1e-12);
    // 30 treads: the last tread's top, beyond the last step's angle and the rear offset
    EXPECT_NEAR(k.m_upper_steps.m_end_y, 30.0 * rise, 1e-9);
    EXPECT_NEAR(k.m_upper_steps.m_end_x, 75.0 * (720.0 * kDeg + sl.m_inner_rear_da), 1e-9);
    EXPECT_NEAR(k.m_lower_steps.m_end_y, 30.0 * rise - 40.0, 1e-9);
    // the foot cut square 300 before the first tread
    EXPECT_NEAR(k.m_upper.m_start_x, -75.0 * sl.m_inner_front_da - 300.0, 1e-9);
    EXPECT_NEAR(k.m_lower.m_start_x, k.m_upper.m_start_x, 1e-9);

    // the outer stringer with only the outer one: it carries the steps, it does not run beside them
    s.m_constr.m_subtype = 1;
    ASSERT_EQ(k.Create(s, 1, 0), 1);
    EXPECT_EQ(k.m_lateral_outer, 0);
    EXPECT_EQ(k.m_lower.GetCount(), 0);
    EXPECT_NEAR(k.m_r, 1100.0 - 5.0, 1e-12);
    // with walls it stands the wall distance in
    s.m_info.m_use_walls = 1;
    ASSERT_EQ(k.Create(s, 1, 0), 1);
    EXPECT_NEAR(k.m_r, 1100.0 - 50.0 - 5.0, 1e-12);
}

TEST(KISpiralStrings, FailsWithoutAFirstStep)
{
    kctest::TraceCapture trace;
    ACSpiralStair s = Stair(5);
    s.m_steps.FrontOuter() = 5000.0;
    KISpiralStrings k;
    EXPECT_EQ(k.Create(s, 1, 1), 0);
    EXPECT_EQ(k.m_valid, 0);
    EXPECT_TRUE(trace.Has(u"KISpiralStrings::Create::84"));
}

// The edge factors of the spiral stringer styles: the angle by which the stringer's foot lies
// before the stair's start, |start station of the lower outline| / developed radius.
TEST(KISpiralStrings, EdgeFactorsOfTheSpiralStringer)
{
    KISpiralStrings::Install();
    for (int style : {5, 8}) {
        const ACSpiralStair s = Stair(style);
        const double bottom = style == 8 ? -150.0 : 0.0;
        EXPECT_NEAR(s.GetOuterEdgeFactor(), std::fabs(FootStation(s, 1, 1100.0, bottom)) / 1100.0, 1e-9) << style;
        // the inner one with the plate's width and clearance counted: its centre line at 70
        EXPECT_NEAR(s.GetInnerEdgeFactor(), std::fabs(FootStation(s, 0, 70.0, bottom)) / 70.0, 1e-9) << style;
        EXPECT_GT(s.GetOuterEdgeFactor(), 20.0 * kDeg);
    }
    // a stair without stringers beside the steps falls back on the edge distance
    ACSpiralStair spindle = Stair(5);
    spindle.m_constr.m_type = 4;
    ASSERT_EQ(spindle.SpiralRecalcFlight(0), 0);
    SpiralStepLines sl;
    ASSERT_EQ(spindle.SpiralCalcStep(sl, 0), 1);
    EXPECT_NEAR(spindle.GetInnerEdgeFactor(), 50.0 / spindle.m_dim.m_outer_r + sl.m_outer_front_da, 1e-12);
    ACSetSpiralStringsFunction(nullptr);
}

}  // namespace
