#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "model/ACSpiralStair.h"
#include "tests/common/TraceCapture.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The solution of the list whose step rule lies nearest 630, the first of equal distance.
SpiralSolution Nearest630(const ACSpiralStair& s)
{
    int count = 0;
    const auto sol = s.SpiralGetSolutions(0.0, count);
    EXPECT_GT(count, 0);
    SpiralSolution best = sol[0];
    for (int k = 1; k < count; ++k)
        if (std::fabs(sol[k].m_step_measure - 630.0) < std::fabs(best.m_step_measure - 630.0))
            best = sol[k];
    return best;
}

void ExpectSameRecords(const ACSpiralStair& a, const ACSpiralStair& b)
{
    EXPECT_EQ(a.m_dim.m_storey_h, b.m_dim.m_storey_h);
    EXPECT_EQ(a.m_dim.m_outer_d, b.m_dim.m_outer_d);
    EXPECT_EQ(a.m_dim.m_inner_d, b.m_dim.m_inner_d);
    EXPECT_EQ(a.m_dim.m_rotation, b.m_dim.m_rotation);
    EXPECT_EQ(a.m_dim.m_outer_r, b.m_dim.m_outer_r);
    EXPECT_EQ(a.m_dim.m_inner_r, b.m_dim.m_inner_r);
    EXPECT_EQ(a.m_steps.m_nsteps, b.m_steps.m_nsteps);
    EXPECT_EQ(a.m_steps.m_rises[0], b.m_steps.m_rises[0]);
    EXPECT_EQ(a.m_steps.CommonAngle(), b.m_steps.CommonAngle());
    EXPECT_EQ(a.m_steps.m_dwline[0], b.m_steps.m_dwline[0]);
    EXPECT_EQ(a.m_steps.m_dwline[1], b.m_steps.m_dwline[1]);
    for (int i = 0; i < ACSPIRAL_MAX_STEPS; ++i) {
        EXPECT_EQ(a.m_steps.m_step_type[i], b.m_steps.m_step_type[i]) << i;
        EXPECT_EQ(a.m_steps.m_step_alpha[i], b.m_steps.m_step_alpha[i]) << i;
    }
    EXPECT_EQ(a.m_from_steps, b.m_from_steps);
    EXPECT_EQ(a.m_is_spiral, b.m_is_spiral);
}

// --- Defaults ---

struct DefaultCase {
    int spiral;
    double storey_h, outer_d, inner_d, rotation;
    // what a stair builder reads off the default stair (worked by hand from the walking radius)
    double walking_r;
    int treads;
};

class SpiralDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(SpiralDefaults, NewStairHoldsTheDefaultsAndTheSolutionNearest630)
{
    const DefaultCase& c = GetParam();
    ACSpiralStair s;
    if (!c.spiral) {
        s.m_is_spiral = 0;
        ASSERT_EQ(s.SpiralSetDefaultValues(), 1);
    }
    EXPECT_EQ(s.m_dim.m_storey_h, c.storey_h);
    EXPECT_EQ(s.m_dim.m_outer_d, c.outer_d);
    EXPECT_EQ(s.m_dim.m_inner_d, c.inner_d);
    EXPECT_EQ(s.m_dim.m_rotation, c.rotation);
    EXPECT_EQ(s.m_dim.m_step_d, 40.0);
    EXPECT_EQ(s.m_steps.FrontOuter(), 20.0);
    EXPECT_EQ(s.m_steps.RearInner(), 20.0);
    // The defaults' corrections of -50 are cleared for a new stair.
    EXPECT_EQ(s.m_steps.m_outer_fllim[0], c.spiral ? 0.0 : -50.0);
    EXPECT_EQ(s.m_steps.m_inner_fllim[0], c.spiral ? 0.0 : -50.0);
    EXPECT_EQ(s.m_steps.m_dceiling, 250.0);
    EXPECT_EQ(s.m_constr.m_toptread_val, 20.0) << "the exit fixing's offset, as the exit dialog shows it";
    EXPECT_NEAR(s.m_steps.m_dwline[1], c.walking_r, 1e-9);
    EXPECT_EQ(s.m_steps.m_nsteps, c.treads);
    EXPECT_NEAR(s.m_steps.m_rises[0], c.storey_h / (c.treads + 1), 1e-9);
    EXPECT_NEAR(s.m_steps.CommonAngle(), c.rotation / c.treads, 1e-9);
    EXPECT_NEAR(s.SumStepAngles(), c.rotation, 1e-9);
    EXPECT_EQ(Nearest630(s).m_rises, c.treads + 1);
    // a new stair has no railing yet, and a fresh railing keeps its sides apart
    EXPECT_EQ(s.m_nbanisters, 0);
    EXPECT_EQ(s.m_banister.m_io_different, 1);
    EXPECT_EQ(s.m_calc_state, 0);
    // The first edit (here the new stair's own calculation, as the document makes it) keeps the
    // walking line and the division.
    if (c.spiral) {
        ASSERT_EQ(s.SpiralInitFromNewType(1, 0), 0);
        EXPECT_NEAR(s.m_steps.m_dwline[1], c.walking_r, 1e-9);
        EXPECT_EQ(s.m_steps.m_nsteps, c.treads);
    }
}

// Spiral (a new stair, corrections cleared): usable radii 1085 and 77.5, g = 1007.5, walking
// line 0.3 g + 0.1 g = 403 in from f (radius 682: 30 treads of 24 degrees, going 283.6 as the
// chord, rises of 177.4, 2h + g 638.4); curved (the defaults called again, corrections -50):
// usable radii 2935 and 2065, g = 870, walking line g / 2 out from e, a quarter turn of 3927 mm on it:
// 14 treads of 280.5 with 15 rises of 183.3 (2h + g 647.1) are nearer 630 than 15 treads
// (261.8, 171.9: 605.6).
INSTANTIATE_TEST_SUITE_P(Kinds, SpiralDefaults,
                         ::testing::Values(DefaultCase{1, 5500.0, 2200.0, 125.0, 720.0, 1085.0 - 403.0, 30},
                                           DefaultCase{0, 2750.0, 6000.0, 4000.0, 90.0, 2065.0 + 435.0, 14}),
                         [](const auto& info) { return info.param.spiral ? "Spiral" : "Curved"; });

TEST(SpiralDefaults, FreshRailingSides)
{
    const ACSpiralBanister b;
    for (const ACSpiralBanisterSP& sp : b.m_sides) {
        EXPECT_EQ(sp.m_measure_booms, 1);
        EXPECT_EQ(sp.m_r0b, -1);
        EXPECT_EQ(sp.m_r1b, -1);
        EXPECT_EQ(sp.m_r0fb, -2);
        EXPECT_EQ(sp.m_r1fb, -2);
        EXPECT_EQ(sp.m_post_step_ds2, 40.0);
        EXPECT_NEAR(sp.m_dstep_raster, 0.0349066, 1e-7);
        EXPECT_EQ(sp.m_post_radius, 0.0);
    }
    EXPECT_EQ(b.m_prof_post[0].m_kind, b.m_prof_post[1].m_kind);
}

// --- Solutions ---

TEST(SpiralSolutions, FixedCountListsEveryTreadCount)
{
    ACSpiralStair s;
    s.m_dim.m_storey_h = 2750.0;
    s.m_from_steps = 1;
    s.m_steps.m_nsteps = 20;
    int count = 0;
    const auto sol = s.SpiralGetSolutions(600.0, count);
    ASSERT_TRUE(sol);
    ASSERT_EQ(count, 50);  // treads 5 .. 54
    EXPECT_EQ(sol[0].m_rises, 6);
    EXPECT_EQ(sol[count - 1].m_rises, 55);
    EXPECT_NEAR(sol[0].m_rise, 2750.0 / 6.0, 1e-9);
    // a count outside that range is refused
    s.m_steps.m_nsteps = 55;
    EXPECT_FALSE(s.SpiralGetSolutions(600.0, count));
    EXPECT_EQ(count, 0);
}

TEST(SpiralSolutions, FreeModeSharesTheRotation)
{
    ACSpiralStair s;
    int count = 0;
    const auto sol = s.SpiralGetSolutions(600.0, count);
    ASSERT_TRUE(sol);
    // 14 treads would have a going of 520.6: the list starts at 15
    EXPECT_EQ(sol[0].m_rises, 16);
    EXPECT_NEAR(sol[0].m_step_angle, 48.0, 1e-12);
    EXPECT_NEAR(sol[0].m_going, 488.1, 0.05);
    EXPECT_NEAR(sol[0].m_step_measure, 2.0 * 5500.0 / 16.0 + sol[0].m_going, 1e-9);
    EXPECT_NEAR(sol[0].m_slope, std::atan2(5500.0 / 16.0, sol[0].m_going) / kDeg, 1e-9);
    for (int k = 0; k < count; ++k) {
        EXPECT_GE(sol[k].m_going, 50.0);
        EXPECT_LE(sol[k].m_going, 500.0);
        EXPECT_EQ(sol[k].m_stair_angle, 720.0);
    }
}

TEST(SpiralSolutions, OwnAnglesComeOutOfTheRotation)
{
    ACSpiralStair s;
    s.m_steps.m_step_type[2] = SPIRAL_STEP_OWN;
    s.m_steps.m_step_alpha[2] = 120.0;
    int count = 0;
    const auto sol = s.SpiralGetSolutions(600.0, count);
    ASSERT_TRUE(sol);
    // 600 degrees shared by the common treads; the own tread counts among the rises
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(sol[k].m_step_angle * (sol[k].m_rises - 2), 600.0, 1e-9);
    s.m_steps.m_step_alpha[2] = 721.0;
    EXPECT_FALSE(s.SpiralGetSolutions(600.0, count));
}

// More treads than the steps record and the shapes hold are neither listed nor applied.
TEST(SpiralSolutions, NoMoreTreadsThanTheRecordHolds)
{
    struct Case {
        int top_to_floor;
        int lndtop;
        int max_treads;
    };
    for (const Case c : {Case{0, 0, 63}, Case{1, 0, 64}, Case{0, 2, 64}}) {
        ACSpiralStair s;
        s.m_dim.m_storey_h = 9000.0;
        s.m_dim.m_top_to_floor = c.top_to_floor;
        s.m_dim.m_lndtop = c.lndtop;
        EXPECT_EQ(s.MaxTreads(), c.max_treads);
        s.m_from_steps = 1;
        s.m_steps.m_nsteps = 30;
        int count = 0;
        const auto sol = s.SpiralGetSolutions(600.0, count);
        ASSERT_TRUE(sol);
        const int d = c.top_to_floor == 0 ? 1 : 0;
        EXPECT_EQ(sol[count - 1].m_rises - d, c.max_treads);

        // a solution beyond the record is refused and changes nothing
        const ACSpiralStair before(s);
        SpiralSolution big = sol[count - 1];
        big.m_rises += 1;
        EXPECT_EQ(s.ApplySolution(big), -1);
        ExpectSameRecords(s, before);
        // and so is a fixed tread count beyond it
        ACSpiralStairSteps steps(s.m_steps);
        steps.m_nsteps = c.max_treads + 1;
        EXPECT_EQ(s.SpiralRecalcFromNewDimensions(s.m_dim, steps, 1, 1), -2);
        ExpectSameRecords(s, before);
    }
}

TEST(SpiralSolutions, LowStoreyHasNoTreadCountZero)
{
    ACSpiralStair s;
    s.m_dim.m_storey_h = 400.0;  // ceil(400 / 500) - 1 = 0 treads would be the first count
    int count = 0;
    const auto sol = s.SpiralGetSolutions(600.0, count);
    for (int k = 0; k < count; ++k) {
        EXPECT_GE(sol[k].m_rises, 2);
        EXPECT_TRUE(std::isfinite(sol[k].m_step_angle));
    }
}

// --- Flight ---

TEST(SpiralFlight, UsableWidthOf1000)
{
    ACSpiralStair s;
    // stringers 15 thick, corrections of -50: usable radii 1200 - 15 - 50 and 70 + 15 + 50, g = 1000
    s.m_steps.m_outer_fllim[0] = s.m_steps.m_inner_fllim[0] = -50.0;
    s.m_dim.m_outer_d = 2400.0;
    s.m_dim.m_inner_d = 140.0;
    ASSERT_EQ(s.SpiralRecalcFlight(1), 0);
    const double f = 1135.0;
    EXPECT_NEAR(s.m_steps.m_outer_fllim[1], f, 1e-9);
    EXPECT_NEAR(s.m_steps.m_inner_fllim[1], 135.0, 1e-9);
    EXPECT_NEAR(s.m_steps.m_inner_fllim[2], f - 500.0, 1e-9);
    EXPECT_NEAR(s.m_steps.m_outer_fllim[2], f - 300.0, 1e-9);
    EXPECT_NEAR(s.m_steps.m_dwline[0], 400.0, 1e-9);
    EXPECT_NEAR(s.m_steps.m_dwline[1], f - 400.0, 1e-9);
    EXPECT_NEAR(s.m_dim.m_walk_w, 1100.0, 1e-9);
    EXPECT_EQ(s.m_inner_kind, 1);
    EXPECT_EQ(s.m_outer_kind, 1);

    double lo = 0.0;
    EXPECT_NEAR(s.GetWalkingAreaRadii(1, 2400.0, 50.0, 140.0, 10.0, lo), f - 300.0, 1e-9);
    EXPECT_NEAR(lo, f - 500.0, 1e-9);
}

TEST(SpiralFlight, SideCodesAndRadiiByConstruction)
{
    struct Case {
        int type, subtype, walls;
        double outer, inner;
        int inner_kind, outer_kind;
    };
    // outer diameter 2200, inner 125, wall distance 50, inner addition 10, stringer 15, clearance 5
    const Case cases[] = {
        {4, 0, 0, 1100.0, 67.5, 0, 0},           {4, 0, 1, 1050.0, 67.5, 0, 2},
        {3, 1, 0, 1100.0 - 20.0, 67.5, 0, 1},    {3, 1, 1, 1050.0 - 20.0, 67.5, 0, 3},
        {3, 0, 0, 1080.0, 62.5 + 20.0, 1, 1},    {3, 0, 1, 1030.0, 62.5 + 10.0 + 20.0, 2, 3},
    };
    for (const Case& c : cases) {
        ACSpiralStair s;
        s.m_constr.m_type = c.type;
        s.m_constr.m_subtype = c.subtype;
        s.m_constr.m_dist[3] = 5.0;
        s.m_info.m_use_walls = c.walls;
        ASSERT_EQ(s.SpiralRecalcFlight(0), 0);
        EXPECT_NEAR(s.m_dim.m_outer_r, c.outer, 1e-9) << c.type << c.subtype << c.walls;
        EXPECT_NEAR(s.m_dim.m_inner_r, c.inner, 1e-9) << c.type << c.subtype << c.walls;
        EXPECT_EQ(s.m_inner_kind, c.inner_kind);
        EXPECT_EQ(s.m_outer_kind, c.outer_kind);
    }
}

TEST(SpiralFlight, NarrowFlightFails)
{
    kctest::TraceCapture trace;
    ACSpiralStair s;
    s.m_dim.m_outer_d = 1000.0;
    s.m_dim.m_inner_d = 500.0;
    EXPECT_EQ(s.SpiralRecalcFlight(0), -1);
    EXPECT_TRUE(trace.Has(u"SpiralRecalcFlight::1289"));
}

TEST(SpiralFlight, WallsOnAndOff)
{
    ACSpiralStair s;
    s.m_dim.m_dwall = 1200.0;
    s.m_dim.m_outer_d = 4000.0;
    s.m_dim.m_inner_d = 125.0;
    ASSERT_EQ(s.ToggleWalls(), 0);
    EXPECT_EQ(s.m_info.m_use_walls, 1);
    EXPECT_EQ(s.m_dim.m_dwall, 1000.0);
    EXPECT_EQ(s.m_dim.m_outer_d, 6000.0);
    EXPECT_EQ(s.m_dim.m_inner_d, 105.0);
    ASSERT_EQ(s.ToggleWalls(), 0);
    EXPECT_EQ(s.m_dim.m_outer_d, 4000.0);
    EXPECT_EQ(s.m_dim.m_inner_d, 125.0);
    // an inner addition that would leave less than 10 is dropped
    s.m_dim.m_inner_add = 60.0;
    ASSERT_EQ(s.ToggleWalls(), 0);
    EXPECT_EQ(s.m_dim.m_inner_add, 0.0);
    EXPECT_EQ(s.m_dim.m_inner_d, 125.0);
}

// The railing follows the newel whose diameter the walls switch changes, and keeps its posts.
TEST(SpiralFlight, WallsSwitchMovesTheRailingWithTheNewel)
{
    ACSpiralStair s;
    s.m_nbanisters = 1;  // as the document makes a new stair
    ASSERT_EQ(s.SpiralInitFromNewType(1, 0), 0);
    s.m_dim.m_inner_add = 10.0;
    const int posts = s.m_banister.m_sides[1].m_nposts;
    ASSERT_GT(posts, 1);
    const double newel = s.m_dim.m_inner_d;
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        ASSERT_EQ(s.ToggleWalls(), 0);
        EXPECT_EQ(s.m_info.m_use_walls, on);
        EXPECT_EQ(s.m_dim.m_inner_d, on ? newel - 20.0 : newel);
        EXPECT_EQ(s.m_banister.m_shapes.m_inner_r, s.m_shapes.m_inner_r);
        EXPECT_EQ(s.m_banister.m_shapes.m_inner_arc.m_radius, s.m_shapes.m_inner_arc.m_radius);
        EXPECT_EQ(s.m_banister.m_sides[1].m_nposts, posts);
    }
}

// --- Recalculation entries ---

TEST(SpiralRecalc, StoreyHeightOutOfRangeChangesNothing)
{
    for (double h : {99.0, 9001.0}) {
        ACSpiralStair s;
        const ACSpiralStair before(s);
        ACSpiralStairDim d(s.m_dim);
        d.m_storey_h = h;
        EXPECT_EQ(s.SpiralRecalcFromNewDimensions(d, s.m_steps, 0, 1), -2) << h;
        ExpectSameRecords(s, before);
    }
}

TEST(SpiralRecalc, FailedEntryRestoresDimensionsStepsAndMode)
{
    ACSpiralStair s;
    s.m_nbanisters = 1;
    ASSERT_EQ(s.ResetAndCalculateBanister(), 0);
    const ACSpiralStair before(s);

    ACSpiralStairDim narrow(s.m_dim);
    narrow.m_outer_d = 700.0;
    ACSpiralStairSteps steps(s.m_steps);
    steps.m_nsteps = 20;
    EXPECT_EQ(s.SpiralRecalcFromNewDimensions(narrow, steps, 1, 0), -2);
    ExpectSameRecords(s, before);

    // a fixed tread count whose angles add up past 720 degrees
    ACSpiralStairSteps many(s.m_steps);
    many.m_nsteps = 40;
    many.SetCommonAngle(20.0);
    EXPECT_EQ(s.SpiralRecalcFromNewDimensions(s.m_dim, many, 1, 1), -2);
    ExpectSameRecords(s, before);
    EXPECT_EQ(s.m_banister_valid, 1);
}

TEST(SpiralRecalc, NewStoreyHeightTakesTheSolutionNearest630)
{
    ACSpiralStair s;
    ACSpiralStairDim d(s.m_dim);
    d.m_storey_h = 2750.0;
    d.m_rotation = 360.0;
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(d, s.m_steps, 0, 1), 0);
    const SpiralSolution best = Nearest630(s);
    EXPECT_EQ(s.m_steps.m_nsteps, best.m_rises - 1);
    EXPECT_NEAR(s.m_steps.m_rises[0], best.m_rise, 1e-12);
    EXPECT_GT(s.m_steps.m_nsteps, 5);  // not the fewest treads of the list

    // a rise that one of the solutions keeps stays
    const double rise = s.m_steps.m_rises[0];
    ACSpiralStairDim same(s.m_dim);
    same.m_outer_d = 2300.0;
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(same, s.m_steps, 0, 1), 0);
    EXPECT_NEAR(s.m_steps.m_rises[0], rise, 1e-9);
}

TEST(SpiralRecalc, FixedCountKeepsTheTreadsAndSumsTheRotation)
{
    ACSpiralStair s;
    ACSpiralStairSteps steps(s.m_steps);
    steps.m_nsteps = 24;
    steps.SetCommonAngle(25.0);
    steps.m_step_type[3] = SPIRAL_STEP_OWN;
    steps.m_step_alpha[3] = 40.0;
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(s.m_dim, steps, 1, 1), 0);
    EXPECT_EQ(s.m_steps.m_nsteps, 24);
    EXPECT_NEAR(s.m_steps.m_rises[0], 5500.0 / 25.0, 1e-9);
    EXPECT_NEAR(s.m_dim.m_rotation, 23 * 25.0 + 40.0, 1e-9);
    EXPECT_EQ(s.m_steps.m_step_alpha[3], 40.0);
    EXPECT_EQ(s.m_steps.m_step_alpha[4], 25.0);
}

TEST(SpiralRecalc, ShrinkingTreadCountKeepsTheExitAngle)
{
    ACSpiralStair s;
    ACSpiralStairDim d(s.m_dim);
    d.m_lndtop = 1;
    d.m_alndtop = 90.0;
    d.m_rotation = 450.0;
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(d, s.m_steps, 0, 1), 0);
    const int n = s.m_steps.m_nsteps;
    ASSERT_EQ(s.m_steps.m_step_type[n - 1], SPIRAL_STEP_EXIT);
    EXPECT_NEAR(s.SumStepAngles(), 450.0, 1e-9);

    int count = 0;
    const auto sol = s.SpiralGetSolutions(0.0, count);
    ASSERT_TRUE(sol);
    ASSERT_EQ(s.ApplySolution(sol[0]), 0);  // fewer treads than now
    const int m = s.m_steps.m_nsteps;
    ASSERT_LT(m, n);
    EXPECT_EQ(s.m_steps.m_step_type[m - 1], SPIRAL_STEP_EXIT);
    EXPECT_EQ(s.m_steps.m_step_alpha[m - 1], 90.0);
    EXPECT_NEAR(s.SumStepAngles(), 450.0, 1e-9);
    for (int k = m; k < ACSPIRAL_MAX_STEPS; ++k)
        EXPECT_EQ(s.m_steps.m_step_type[k], SPIRAL_STEP_COMMON) << k;
}

TEST(SpiralRecalc, FrontSwitchZeroTakesTheOuterDistancesInside)
{
    ACSpiralStair s;
    ACSpiralStairSteps steps(s.m_steps);
    steps.FrontOuter() = 30.0;
    steps.RearOuter() = 25.0;
    steps.FrontInner() = 5.0;
    steps.RearInner() = 6.0;
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(s.m_dim, steps, 0, 1), 0);
    EXPECT_EQ(s.m_steps.FrontInner(), 30.0);
    EXPECT_EQ(s.m_steps.RearInner(), 25.0);
    steps.FrontMode() = 2;
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(s.m_dim, steps, 0, 1), 0);
    EXPECT_EQ(s.m_steps.FrontInner(), 5.0);
    EXPECT_EQ(s.m_steps.RearInner(), 6.0);
}

TEST(SpiralRecalc, ConstructionChange)
{
    ACSpiralStair s;
    s.m_nbanisters = 1;
    ACSpiralConstr c(s.m_constr);
    c.m_string_style = 1;
    c.m_subtype = 1;  // the steps rest on the spindle
    ASSERT_EQ(s.SpiralRecalcFromNewConstr(c), 0);
    EXPECT_EQ(s.m_constr.m_string_style, 3);
    EXPECT_NEAR(s.m_dim.m_inner_r, 62.5, 1e-9);
    EXPECT_EQ(s.m_banister.m_sides[0].m_constr_type, 4);
    EXPECT_EQ(s.m_banister.m_sides[0].m_support_pos, 0.0);
    EXPECT_EQ(s.m_banister.m_sides[1].m_constr_type, 3);
    EXPECT_EQ(s.m_banister.m_sides[1].m_support_pos, 15.0);
    EXPECT_EQ(s.m_banister.m_sides[1].m_support_w, 15.0);
    EXPECT_EQ(s.m_banister.m_sides[1].m_string_offset, 20.0);
    EXPECT_EQ(s.m_banister.m_shapes_value, 5500.0);
    EXPECT_EQ(s.m_constr.m_state, 2);

    // a construction the flight cannot take puts the old one back
    ACSpiralConstr thick(s.m_constr);
    thick.m_profile.m_b = 800.0;
    EXPECT_EQ(s.SpiralRecalcFromNewConstr(thick), -1);
    EXPECT_EQ(s.m_constr.m_profile.m_b, 15.0);
    EXPECT_NEAR(s.m_dim.m_inner_r, 62.5, 1e-9);
}

TEST(SpiralRecalc, ReverseRunDirectionMirrorsTheSteps)
{
    ACSpiralStair s;
    s.m_nbanisters = 1;
    ASSERT_EQ(s.ResetAndCalculateBanister(), 0);
    SpiralStepLines a, b;
    ASSERT_EQ(s.SpiralCalcStep(a, 3), 1);
    ASSERT_EQ(s.ReverseRunDirection(), 0);
    EXPECT_EQ(s.m_banister.m_dir, -1);
    ASSERT_EQ(s.SpiralCalcStep(b, 3), 1);
    EXPECT_NEAR(b.m_x0, -a.m_x0, 1e-9);
    EXPECT_NEAR(b.m_y0, a.m_y0, 1e-9);
    EXPECT_NEAR(b.m_x3, -a.m_x3, 1e-9);
    EXPECT_NEAR(b.m_y3, a.m_y3, 1e-9);
}

TEST(SpiralStair, CopiesAreWhole)
{
    ACSpiralStair s;
    s.m_nbanisters = 1;
    ASSERT_EQ(s.ResetAndCalculateBanister(), 0);
    s.SetName(u"Wendel Nord");
    ACSpiralStair copy(s);
    ExpectSameRecords(copy, s);
    EXPECT_EQ(std::u16string(copy.m_name), u"Wendel Nord");
    EXPECT_EQ(copy.m_banister_valid, 1);
    EXPECT_EQ(copy.m_banister.m_sides[1].m_hr_line.m_npoints, s.m_banister.m_sides[1].m_hr_line.m_npoints);
    ACSpiralStair other;
    other = s;
    EXPECT_EQ(other.m_shapes.m_outer_arc.m_npoints, s.m_shapes.m_outer_arc.m_npoints);
    std::u16string longname(300, u'x');
    s.SetSysInfo(longname);
    EXPECT_EQ(std::u16string(s.m_sys_info).size(), 255u);
}

// --- The railing of a spiral stair ---

namespace railing {

// A new spiral stair as the document makes it: construction type 3 (stringers) or 4 (spindle),
// with or without the exit step, the stringers' clearance to the newel; a curved stair (on a
// well of 4000) when not `spiral`.
ACSpiralStair NewStair(int type, int exit, double clearance = 0.0, bool spiral = true)
{
    ACSpiralStair s;
    if (!spiral) {
        s.m_is_spiral = 0;
        EXPECT_TRUE(s.SpiralSetDefaultValues());
    }
    s.m_nbanisters = 1;
    s.m_dim.m_lndtop = exit;
    s.m_constr.m_type = type;
    s.m_constr.m_dist[3] = clearance;
    EXPECT_EQ(s.SpiralInitFromNewType(1, 0), 0);
    EXPECT_EQ(s.m_banister_valid, 1);
    return s;
}

// Largest span between neighbouring posts, along the post line and along the handrail.
void LargestSpans(const ACSpiralBanisterSP& sp, double& plan, double& rail)
{
    plan = rail = 0.0;
    for (int i = 1; i < sp.m_nposts; ++i) {
        plan = std::max(plan, sp.m_posts[i].m_station - sp.m_posts[i - 1].m_station);
        rail = std::max(rail, sp.RailLengthBetween(sp.m_posts[i - 1].m_station, sp.m_posts[i].m_station));
    }
}

// Where a new railing stands its first and its last post: 120 inside the post range.
double DefaultFirst(const ACSpiralBanisterSP& sp) { return sp.m_post_range0 + 120.0; }
double DefaultLast(const ACSpiralBanisterSP& sp) { return sp.m_post_range1 - 120.0; }

// Whether the posts stand evenly from the first to the last post of a new railing, or one in
// the middle of them: the hand-set posts have left the railing.
bool AsANewRailing(const ACSpiralBanisterSP& sp)
{
    const int n = sp.m_nposts;
    const double a = DefaultFirst(sp), b = DefaultLast(sp);
    for (int i = 0; i < n; ++i)
        if (std::fabs(sp.m_posts[i].m_station - (n == 1 ? (a + b) / 2.0 : a + (b - a) * i / (n - 1))) > 1e-3)
            return false;
    return true;
}

}  // namespace railing

// A new spiral stair sets its inner edge on the newel (type 4) or on the stringer on it (type
// 3): no railing member finds room there, the newel is the hand hold and the inner side starts
// without railing. The outer side keeps its 13 posts at most 1200 apart on the post line (at
// most 1250 along its handrail). A clearance that holds the inner railing keeps it, its
// posts at most 1300 apart along its steep handrail; so does the inner edge of a curved stair,
// on its well.
TEST(SpiralRailingDefaults, NoRailingInsideTheNewel)
{
    struct Case {
        int type, exit;
        double clearance;
        bool spiral, inner;
    } const cases[] = {{3, 0, 0.0, true, false}, {3, 1, 0.0, true, false}, {4, 0, 0.0, true, false},
                       {4, 1, 0.0, true, false}, {4, 0, 30.0, true, true},  {3, 1, 60.0, true, true},
                       {3, 0, 0.0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " exit " << c.exit << " clearance " << c.clearance
                                        << (c.spiral ? "" : " curved"));
        const ACSpiralStair s = railing::NewStair(c.type, c.exit, c.clearance, c.spiral);
        const ACSpiralBanister& b = s.m_banister;
        const ACSpiralBanisterSP& inner = b.m_sides[0];
        const ACSpiralBanisterSP& outer = b.m_sides[1];
        EXPECT_NEAR(inner.m_edge_arc.m_radius, s.m_dim.m_inner_r, 1e-9);
        EXPECT_EQ(inner.m_valid_mask != 0, c.inner);
        if (c.spiral) {
            EXPECT_EQ(b.GetMemberReach(0) <= c.clearance, c.inner) << b.GetMemberReach(0);
        }
        double plan = 0.0, rail = 0.0;
        if (c.inner) {
            ASSERT_GE(inner.m_nposts, 2);
            EXPECT_NEAR(inner.m_posts[0].m_station, railing::DefaultFirst(inner), 1e-6);
            EXPECT_NEAR(inner.m_posts[inner.m_nposts - 1].m_station, railing::DefaultLast(inner), 1e-6);
            railing::LargestSpans(inner, plan, rail);
            EXPECT_LE(rail, SPIRAL_MAX_RAIL_SPAN);
            EXPECT_GT(rail, 0.75 * SPIRAL_MAX_RAIL_SPAN) << "no more posts than the span needs";
        } else {
            EXPECT_EQ(inner.m_nposts, 0);
        }
        EXPECT_EQ(outer.m_valid_mask, 7);
        ASSERT_GE(outer.m_nposts, 2);
        const bool as_new = c.clearance == 0.0 && c.spiral;
        if (as_new) {
            EXPECT_EQ(outer.m_nposts, 13);
        }
        EXPECT_NEAR(outer.m_posts[0].m_station, railing::DefaultFirst(outer), 1e-6);
        EXPECT_NEAR(outer.m_posts[outer.m_nposts - 1].m_station, railing::DefaultLast(outer), 1e-6);
        railing::LargestSpans(outer, plan, rail);
        EXPECT_LE(plan, 1200.0);
        EXPECT_LE(rail, SPIRAL_MAX_RAIL_SPAN);
    }
}

// After a change of the angle, the rises or a diameter: a side whose posts stood as a new
// railing's gets the posts of a new railing on its new lines; a side with a post set by hand
// keeps its first post at its angle, its last post at its distance from the railing's end and
// every post it still reaches. Neither side has a post beyond the railing's end, and no span
// between two posts is longer than 1300 along the handrail where posts may still stand between
// them. Either side carries the post set by hand, on spiral stairs of both construction types
// with and without the exit step and on a curved stair.
TEST(SpiralRailingPosts, SpansAndEndPostsAfterAChange)
{
    struct Edit {
        const char* name;
        std::function<int(ACSpiralStair&)> run;
    };
    auto dim = [](auto set) {
        return [set](ACSpiralStair& s) {
            ACSpiralStairDim d(s.m_dim);
            set(d);
            return s.SpiralRecalcFromNewDimensions(d, s.m_steps, 0, s.m_is_spiral);
        };
    };
    auto angle = [&](double a) { return dim([a](ACSpiralStairDim& d) { d.m_rotation = a; }); };
    auto storey = [&](double h) { return dim([h](ACSpiralStairDim& d) { d.m_storey_h = h; }); };
    auto newel = [&](double f) { return dim([f](ACSpiralStairDim& d) { d.m_inner_d *= f; }); };
    auto diameter = [](double d) {
        return [d](ACSpiralStair& s) {
            ACSpiralStairDim dim(s.m_dim);
            dim.m_outer_d = d;
            return s.SpiralRecalcFromNewDimensions(dim, s.m_steps, s.m_from_steps, s.m_is_spiral);
        };
    };
    const Edit edits[] = {
        {"360 degrees", angle(360.0)},
        {"45 degrees", angle(45.0)},
        {"180 degrees", angle(180.0)},
        {"720 degrees", angle(720.0)},
        {"storey 4000", storey(4000.0)},
        {"outer diameter 2600", diameter(2600.0)},
        {"inner diameter 1.25 times", newel(1.25)},
        {"20 treads at their angle",
         [](ACSpiralStair& s) {
             ACSpiralStairSteps st(s.m_steps);
             st.m_nsteps = 20;
             return s.SpiralRecalcFromNewDimensions(s.m_dim, st, 1, s.m_is_spiral);
         }},
        {"outer diameter 2200", diameter(2200.0)},
        {"inner diameter back", newel(0.8)},
        {"90 degrees", angle(90.0)},
        {"storey 5500", storey(5500.0)},
        {"720 degrees again", angle(720.0)},
    };
    struct Case {
        int type, exit;
        bool spiral;
        int by_hand;  // the side with a post set by hand
    } const cases[] = {{3, 0, true, 1}, {4, 0, true, 0}, {3, 1, true, 0},
                       {4, 1, true, 1}, {3, 0, false, 0}, {3, 0, false, 1}};
    for (const Case& c : cases) {
        ACSpiralStair s = railing::NewStair(c.type, c.exit, 0.0, c.spiral);
        ACSpiralBanister& b = s.m_banister;
        b.m_sides[0].m_valid_mask = 7;
        ASSERT_EQ(b.Recalc(0), 0);
        ASSERT_GT(b.SetDefaultPosts(0), 1);
        const ACSpiralBanisterSP& hand = b.m_sides[c.by_hand];
        const int n = hand.m_nposts;
        const double at = (hand.m_posts[n / 2 - 1].m_station + hand.m_posts[n / 2].m_station) / 2.0;
        b.AddPostAt(2, c.by_hand ? 0 : 1, at);
        ASSERT_EQ(hand.m_nposts, n + 1);
        for (const Edit& e : edits) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " exit " << c.exit
                                            << (c.spiral ? "" : " curved") << ", " << e.name);
            const ACSpiralBanister before(b);
            const bool done = e.run(s) == 0;
            for (int k = 0; k < 2; ++k) {
                SCOPED_TRACE(k ? "outer" : "inner");
                const ACSpiralBanisterSP& was = before.m_sides[k];
                const ACSpiralBanisterSP& sp = b.m_sides[k];
                const double r0 = was.m_post_arc.m_radius, r = sp.m_post_arc.m_radius;
                const double length = sp.m_post_line.m_length;
                const double room = sp.m_post_d + sp.m_min_dpost;
                ASSERT_GE(sp.m_nposts, 1);
                const PostRecord& last = sp.m_posts[sp.m_nposts - 1];
                EXPECT_GE(sp.m_posts[0].m_station, sp.m_post_range0 + 100.0 - 1e-6)
                    << "no post before the railing's start";
                EXPECT_LE(last.m_station, length + 1e-6) << "no post beyond the railing's end";
                for (int i = 1; i < sp.m_nposts; ++i) {
                    const double a = sp.m_posts[i - 1].m_station, z = sp.m_posts[i].m_station;
                    EXPECT_GE(z - a, room - 1e-6) << i;
                    if (z - a >= 2.0 * room) {
                        EXPECT_LE(sp.RailLengthBetween(a, z), SPIRAL_MAX_RAIL_SPAN) << i;
                    }
                }
                if (k != c.by_hand || railing::AsANewRailing(was)) {
                    ACSpiralBanisterSP fresh(sp);
                    fresh.LayOutDefaultPosts();
                    ASSERT_EQ(sp.m_nposts, fresh.m_nposts) << "the posts of a new railing";
                    for (int i = 0; i < sp.m_nposts; ++i)
                        EXPECT_NEAR(sp.m_posts[i].m_station, fresh.m_posts[i].m_station, 1e-9) << i;
                    if (sp.m_nposts >= 2) {
                        EXPECT_NEAR(sp.m_posts[0].m_station, railing::DefaultFirst(sp), 1e-6);
                        EXPECT_NEAR(last.m_station, railing::DefaultLast(sp), 1e-6);
                    }
                    continue;
                }
                if (!done)
                    continue;
                EXPECT_NEAR(sp.m_posts[0].m_station / r, was.m_posts[0].m_station / r0, 1e-9);
                const double end_angle = (was.m_post_line.m_length - was.m_posts[was.m_nposts - 1].m_station) / r0;
                if (sp.m_nposts >= 2 && was.m_nposts >= 2)
                    EXPECT_NEAR((length - last.m_station) / r, end_angle, 1e-9);
                else if (sp.m_nposts >= 2)
                    EXPECT_NEAR(last.m_station, railing::DefaultLast(sp), 1e-6) << "an end post again";
                else if (railing::DefaultLast(sp) - sp.m_posts[0].m_station > room + 1.0)
                    ADD_FAILURE() << "a railing long enough for two posts has its end post";
                // Every post the railing still reaches stands where it stood.
                for (int i = 1; i + 1 < was.m_nposts; ++i) {
                    const double kept_at = was.m_posts[i].m_station / r0 * r;
                    if (kept_at > last.m_station - room)
                        continue;
                    bool kept = false;
                    for (int j = 0; j < sp.m_nposts; ++j)
                        kept = kept || std::fabs(sp.m_posts[j].m_station - kept_at) < 1e-6;
                    EXPECT_TRUE(kept) << "post " << i << " at " << kept_at;
                }
            }
        }
        // Back at two turns on the first diameter: at most 1200 apart on the post line.
        for (const ACSpiralBanisterSP& sp : b.m_sides) {
            double plan = 0.0, rail = 0.0;
            railing::LargestSpans(sp, plan, rail);
            EXPECT_LE(plan, 1200.0);
        }
    }
}

}  // namespace

