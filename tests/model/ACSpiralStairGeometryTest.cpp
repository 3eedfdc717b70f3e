#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "model/ACSpiralStair.h"
#include "tests/common/TraceCapture.h"
#include "tests/model/railing/SpiralRailing.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

ACSpiralStair MakeStair(int dir, int treads, double angle, double edge)
{
    ACSpiralStair s = spiral_test::MakeStair(dir, treads, angle, edge);
    EXPECT_EQ(s.m_banister_valid, 1);
    return s;
}

class SpiralSteps : public ::testing::TestWithParam<int> {};

TEST_P(SpiralSteps, ZeroEdgeDistancesGiveRadialEdges)
{
    const int dir = GetParam();
    const ACSpiralStair s = MakeStair(dir, 15, 30.0, 0.0);
    const double ro = s.m_dim.m_outer_r, ri = s.m_dim.m_inner_r;
    for (int i : {0, 4, 14}) {
        SpiralStepLines sl;
        ASSERT_EQ(s.SpiralCalcStep(sl, i), 1);
        // the run starts at the left of the centre going +y for dir 1, at the right for dir -1
        const double front = dir * (-kPi / 2.0 + i * 30.0 * kDeg);
        const double rear = front + dir * 30.0 * kDeg;
        EXPECT_NEAR(sl.m_x0, ro * std::sin(front), 1e-9);
        EXPECT_NEAR(sl.m_y0, ro * std::cos(front), 1e-9);
        EXPECT_NEAR(sl.m_x1, ri * std::sin(front), 1e-9);
        EXPECT_NEAR(sl.m_y1, ri * std::cos(front), 1e-9);
        EXPECT_NEAR(sl.m_x2, ro * std::sin(rear), 1e-9);
        EXPECT_NEAR(sl.m_y3, ri * std::cos(rear), 1e-9);
        EXPECT_NEAR(sl.m_outer_front_da, 0.0, 1e-9);
        EXPECT_NEAR(sl.m_inner_rear_da, 0.0, 1e-9);
        EXPECT_NEAR(sl.m_inner_span, 30.0 * kDeg, 1e-9);
        EXPECT_NEAR(sl.m_outer_span, 30.0 * kDeg, 1e-9);
        EXPECT_NEAR(sl.m_z, (i + 1) * 3000.0 / 16.0, 1e-9);
        EXPECT_NEAR(sl.m_front.m_length, ro - ri, 1e-9);
        EXPECT_NEAR(sl.m_middle.m_angle, BCNormalizeAngle(front + dir * 15.0 * kDeg), 1e-9);
    }
}

TEST_P(SpiralSteps, EdgeDistancesOverlapTheTreads)
{
    const int dir = GetParam();
    const ACSpiralStair s = MakeStair(dir, 15, 30.0, 20.0);
    SpiralStepLines sl;
    ASSERT_EQ(s.SpiralCalcStep(sl, 2), 1);
    const double ro = s.m_dim.m_outer_r;
    // the outer corners lie on the outer circle, 20 before the front line and past the rear line
    EXPECT_NEAR(std::hypot(sl.m_x0, sl.m_y0), ro, 1e-9);
    EXPECT_NEAR(std::hypot(sl.m_x2, sl.m_y2), ro, 1e-9);
    EXPECT_NEAR(sl.m_outer_front_da, 2.0 * std::asin(std::hypot(sl.m_x0 - sl.m_front.m_x2, sl.m_y0 - sl.m_front.m_y2) /
                                                     (2.0 * ro)),
                1e-12);
    EXPECT_NEAR(ro * std::sin(sl.m_outer_front_da), 20.0, 0.01);
    EXPECT_NEAR(sl.m_outer_span, 30.0 * kDeg + sl.m_outer_front_da + sl.m_outer_rear_da, 1e-9);
    EXPECT_NEAR(sl.m_inner_span, 30.0 * kDeg + sl.m_inner_front_da + sl.m_inner_rear_da, 1e-12);
    EXPECT_GT(sl.m_inner_front_da, sl.m_outer_front_da);  // 20 on the small circle is the larger angle
}

INSTANTIATE_TEST_SUITE_P(BothDirections, SpiralSteps, ::testing::Values(1, -1));

TEST(SpiralSteps, TangentialEdgesTouchTheInnerCircle)
{
    ACSpiralStair s = MakeStair(1, 15, 30.0, 20.0);
    s.m_steps.FrontMode() = 1;
    s.m_steps.RearMode() = 1;
    SpiralStepLines sl;
    ASSERT_EQ(s.SpiralCalcStep(sl, 3), 1);
    // the edge from the outer corner meets the radius at the inner corner square
    for (const auto& [ox, oy, ix, iy] : {std::array{sl.m_x0, sl.m_y0, sl.m_x1, sl.m_y1},
                                         std::array{sl.m_x2, sl.m_y2, sl.m_x3, sl.m_y3}}) {
        EXPECT_NEAR(std::hypot(ix, iy), s.m_dim.m_inner_r, 1e-9);
        EXPECT_NEAR((ox - ix) * ix + (oy - iy) * iy, 0.0, 1e-6);
    }
}

TEST(SpiralSteps, EdgeDistanceReachingTheOuterRadiusFails)
{
    kctest::TraceCapture trace;
    ACSpiralStair s = MakeStair(1, 15, 30.0, 20.0);
    const ACSpiralStair before(s);
    s.m_steps.FrontOuter() = s.m_dim.m_outer_r;
    SpiralStepLines sl;
    EXPECT_EQ(s.SpiralCalcStep(sl, 0), 0);
    EXPECT_TRUE(trace.Has(u"SpiralCalcStep::1709"));
    EXPECT_EQ(s.CalculateBanister(0), -1);
    // shapes and railing as they were
    EXPECT_EQ(s.m_shapes.m_outer_arc.m_npoints, before.m_shapes.m_outer_arc.m_npoints);
    EXPECT_EQ(s.m_shapes.m_outer_arc.m_points[0].x, before.m_shapes.m_outer_arc.m_points[0].x);
    EXPECT_EQ(s.m_banister.m_sides[1].m_edge_line.m_points[0].station,
              before.m_banister.m_sides[1].m_edge_line.m_points[0].station);
    s.m_steps.FrontOuter() = 20.0;
    s.m_steps.RearOuter() = s.m_dim.m_outer_r + 1.0;
    EXPECT_EQ(s.SpiralCalcStep(sl, 0), 0);
    EXPECT_TRUE(trace.Has(u"SpiralCalcStep::1722"));

    // an edit that asks for it is refused and put back
    ACSpiralStair t = MakeStair(1, 15, 30.0, 20.0);
    ACSpiralStairSteps st(t.m_steps);
    st.FrontOuter() = 5000.0;
    EXPECT_EQ(t.SpiralRecalcFromNewDimensions(t.m_dim, st, 1, 1), -2);
    EXPECT_EQ(t.m_steps.FrontOuter(), 20.0);
    EXPECT_EQ(t.m_banister_valid, 1);
}

// --- Step shapes ---

class SpiralShapes : public ::testing::TestWithParam<int> {};

TEST_P(SpiralShapes, ArcsCarryEveryStepEdgeInWalkingOrder)
{
    const int dir = GetParam();
    const ACSpiralStair s = MakeStair(dir, 20, 30.0, 20.0);  // 600 degrees, more than one turn
    const ACSpiralStairShapes& sh = s.m_shapes;
    EXPECT_EQ(sh.m_dir, dir);
    EXPECT_NEAR(sh.m_rotation, 600.0 * kDeg, 1e-12);
    // 20 treads and the one-degree top step past the last
    ASSERT_EQ(sh.m_outer_arc.m_npoints, 42);
    ASSERT_EQ(sh.m_inner_arc.m_npoints, 42);
    EXPECT_NEAR(sh.m_outer_arc.m_cx, 0.0, 1e-9);
    EXPECT_NEAR(sh.m_outer_arc.m_radius, s.m_dim.m_outer_r, 1e-12);
    for (const KCPointArc* arc : {&sh.m_outer_arc, &sh.m_inner_arc}) {
        for (int k = 0; k < arc->m_npoints; ++k) {
            const BCArcPoint& p = arc->m_points[k];
            // the travelled angle has the sweep's sign and grows along the run
            const double travelled = p.angle * dir;
            if (k >= 2) {
                EXPECT_GT(travelled, arc->m_points[k - 2].angle * dir) << k;
            }
            EXPECT_NEAR(p.angle_from_start - arc->PolarAngleOf(arc->m_x1, arc->m_y1), p.angle, 1e-12);
            EXPECT_NEAR(std::remainder(p.angle_from_start - std::atan2(p.x, p.y), 2.0 * kPi), 0.0, 1e-9);
            EXPECT_NEAR(p.z, (k / 2 + 1) * 3000.0 / 21.0, 1e-9);
        }
        // front edge of tread 12 one and a third turns on
        const double f0 = arc->m_points[0].angle_from_start, f12 = arc->m_points[24].angle_from_start;
        EXPECT_NEAR((f12 - f0) * dir, 360.0 * kDeg, 1e-9);
    }
    // developed, the points run from station -20ish up
    KCPointLine line;
    sh.m_outer_arc.UnrollToLine(line);
    ASSERT_EQ(line.m_npoints, 42);
    EXPECT_LT(line.m_points[0].station, 0.0);
    EXPECT_NEAR(line.m_points[2].station - line.m_points[0].station, s.m_dim.m_outer_r * 30.0 * kDeg, 1e-9);
    EXPECT_NEAR(line.m_points[41].station - line.m_points[40].station, s.m_dim.m_outer_r * kDeg + 40.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, SpiralShapes, ::testing::Values(1, -1));

TEST(SpiralShapes, FullRecordLeavesTheStepsAlone)
{
    ACSpiralStair s;
    ACSpiralStairDim d(s.m_dim);
    d.m_storey_h = 9000.0;
    ACSpiralStairSteps st(s.m_steps);
    st.m_nsteps = 63;
    st.SetCommonAngle(10.0);
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(d, st, 1, 1), 0);
    const ACSpiralStairSteps before(s.m_steps);
    ASSERT_EQ(s.BuildStepShapes(), 0);
    EXPECT_EQ(s.m_shapes.m_outer_arc.m_npoints, 128);
    EXPECT_EQ(s.m_steps.m_step_type[63], before.m_step_type[63]);
    EXPECT_EQ(s.m_steps.m_step_alpha[63], before.m_step_alpha[63]);
    EXPECT_EQ(s.m_steps.m_step_type[63], SPIRAL_STEP_COMMON);
    // the last point pair is the one-degree top step
    const BCArcPoint* p = s.m_shapes.m_outer_arc.m_points;
    EXPECT_NEAR(p[127].angle_from_start - p[125].angle_from_start, 1.0 * kDeg, 1e-9);
    // a record pushed past what the arcs hold: refused, the shapes as they were
    kctest::TraceCapture trace;
    s.m_steps.m_nsteps = 64;
    s.m_steps.m_step_alpha[63] = 10.0;
    EXPECT_EQ(s.BuildStepShapes(), -1);
    EXPECT_EQ(s.m_shapes.m_outer_arc.m_npoints, 128);
    EXPECT_EQ(s.m_shapes.m_outer_arc.m_points[127].x, p[127].x);
}

TEST(SpiralShapes, ExitStepStandsBeyondTheRotation)
{
    ACSpiralStair s;
    ACSpiralStairDim d(s.m_dim);
    d.m_lndtop = 2;
    d.m_alndtop = 60.0;
    d.m_rotation = 420.0;
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(d, s.m_steps, 0, 1), 0);
    const int n = s.m_steps.m_nsteps;
    EXPECT_EQ(s.m_steps.m_step_alpha[n - 1], 60.0);
    EXPECT_NEAR(s.m_shapes.m_rotation, 360.0 * kDeg, 1e-12);
    EXPECT_EQ(s.m_shapes.m_outer_arc.m_npoints, 2 * n);
}

TEST(SpiralShapes, StepArcAtADistance)
{
    kctest::TraceCapture trace;
    const ACSpiralStair s = MakeStair(1, 12, 30.0, 20.0);
    const ACSpiralStairShapes& sh = s.m_shapes;
    KCPointArc arc;
    for (int outer : {0, 1}) {
        const KCPointArc& own = outer ? sh.m_outer_arc : sh.m_inner_arc;
        ASSERT_EQ(ACSpiralStairShapes::GetStepArc(arc, sh, outer, 0.0), 0);
        ASSERT_EQ(arc.m_npoints, own.m_npoints);
        EXPECT_EQ(arc.m_radius, own.m_radius);
        EXPECT_EQ(arc.m_points[5].x, own.m_points[5].x);
        // away from the walking area: out on the outer side, in on the inner side
        ASSERT_EQ(ACSpiralStairShapes::GetStepArc(arc, sh, outer, 30.0), 0);
        EXPECT_NEAR(arc.m_radius, own.m_radius + (outer ? 30.0 : -30.0), 1e-9);
        EXPECT_NEAR(std::hypot(arc.m_points[5].x, arc.m_points[5].y), arc.m_radius, 1e-9);
        EXPECT_NEAR(arc.m_points[5].angle, own.m_points[5].angle, 1e-12);
    }
    // into the stair: the points where the step edges cross the new circle
    ASSERT_EQ(ACSpiralStairShapes::GetStepArc(arc, sh, 1, -100.0), 0);
    const double r = sh.m_outer_r - 100.0;
    EXPECT_NEAR(arc.m_radius, r, 1e-9);
    ASSERT_EQ(arc.m_npoints, sh.m_outer_arc.m_npoints);
    for (int k : {0, 1, 7}) {
        const BCArcPoint& p = arc.m_points[k];
        const BCArcPoint& a = sh.m_inner_arc.m_points[k];
        const BCArcPoint& b = sh.m_outer_arc.m_points[k];
        EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-6);
        EXPECT_NEAR((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x), 0.0, 1e-6);  // on the edge
        EXPECT_EQ(p.z, b.z);
    }
    // a radius outside the steps fails
    EXPECT_EQ(ACSpiralStairShapes::GetStepArc(arc, sh, 0, -(sh.m_outer_r - sh.m_inner_r) - 1.0), -1);
    EXPECT_TRUE(trace.Has(u"GetStepArc::90"));
    EXPECT_EQ(ACSpiralStairShapes::GetStepArc(arc, sh, 0, sh.m_inner_r + 1.0), -1);
    EXPECT_TRUE(trace.Has(u"GetStepArc::65"));
}

// --- Headroom ---

TEST(SpiralHeadroom, LessThanOneTurnKeepsTheStoreyHeight)
{
    ACSpiralStair s = MakeStair(1, 11, 30.0, 20.0);
    double h = 0.0;
    ASSERT_EQ(s.SpiralCheckHeadroom(h, 0.0), 1);
    EXPECT_EQ(h, 3000.0);
}

// A first tread of 100 degrees, the others 40: one turn above the walking line at step 7's
// rear edge (380 degrees from the start) lies 20 degrees into tread 0, 0.2 of its going.
TEST(SpiralHeadroom, UnequalTreadsFollowTheirOwnAngles)
{
    for (int dir : {1, -1}) {
        ACSpiralStair s;
        s.m_info.m_direction = dir;
        ACSpiralStairDim d(s.m_dim);
        d.m_storey_h = 3000.0;
        ACSpiralStairSteps st(s.m_steps);
        st.m_nsteps = 15;
        st.SetCommonAngle(40.0);
        st.m_step_type[0] = SPIRAL_STEP_OWN;
        st.m_step_alpha[0] = 100.0;
        st.FrontOuter() = st.RearOuter() = 0.0;
        ASSERT_EQ(s.SpiralRecalcFromNewDimensions(d, st, 1, 1), 0);
        ASSERT_NEAR(s.m_dim.m_rotation, 660.0, 1e-9);
        double h = 0.0;
        ASSERT_EQ(s.SpiralCheckHeadroom(h, 0.0), 1);
        const double rise = 3000.0 / 16.0;
        EXPECT_NEAR(h, 6.8 * rise - 40.0, 1e-6) << dir;
    }
}

TEST(SpiralHeadroom, WalkingCircleOffTheTreadsFails)
{
    kctest::TraceCapture trace;
    const ACSpiralStair s = MakeStair(1, 15, 30.0, 20.0);
    double h = 0.0;
    EXPECT_EQ(s.SpiralCheckHeadroom(h, s.m_dim.m_outer_r + 50.0), 0);
    EXPECT_TRUE(trace.Has(u"SpiralCheckHeadroom::1859::int=0"));
}

// --- Edge factors without the spiral stringer geometry ---

TEST(SpiralEdgeFactors, FromTheEdgeDistance)
{
    kctest::TraceCapture trace;
    ACSpiralStair s = MakeStair(1, 15, 30.0, 20.0);
    SpiralStepLines sl;
    ASSERT_EQ(s.SpiralCalcStep(sl, 0), 1);
    const double ri = s.m_dim.m_inner_r;  // 62.5 + 15: the newel radius stays below
    EXPECT_NEAR(s.GetOuterEdgeFactor(), 50.0 / (ri - 15.0) + sl.m_inner_front_da, 1e-12);
    EXPECT_NEAR(s.GetInnerEdgeFactor(), 50.0 / s.m_dim.m_outer_r + sl.m_outer_front_da, 1e-12);
    // nothing to divide by: the offset angle alone
    s.m_constr.m_dist[3] = ri;
    EXPECT_NEAR(s.GetOuterEdgeFactor(), sl.m_inner_front_da, 1e-12);
    EXPECT_TRUE(trace.Has(u"GetOuterEdgeFactor"));
}

}  // namespace
