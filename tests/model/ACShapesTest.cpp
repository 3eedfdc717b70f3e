#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/ACShapes.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A straight one-flight plan along +y, outer side at x = 0, inner side at x = 1000, with
// three steps whose edges have the given angles.
struct StraightShapes {
    ACShapes s;
    explicit StraightShapes(const double (&edges)[3], double end_x2 = 1000.0, double end_y2 = 1000.0)
    {
        s.m_nflights = 1;
        auto build = [](BCArcLine& p, double x0) {
            p.AllocElements(5);
            p.AllocPoints(128);
            p.SetStart(x0, 0.0, 0.0);
            p.AppendElement(1000.0, 0.0);
        };
        build(s.m_outer_steps, 0.0);
        build(s.m_inner_steps, 1000.0);
        build(s.m_outer_overlaps, 0.0);
        build(s.m_inner_overlaps, 1000.0);
        for (int i = 0; i < 3; ++i) {
            const double y = 250.0 * i;
            for (BCArcLine* p : {&s.m_outer_steps, &s.m_outer_overlaps})
                p->AddPoint(0.0, y + (p == &s.m_outer_overlaps ? 30.0 : 0.0), 0.0, 0)->value = edges[i];
            for (BCArcLine* p : {&s.m_inner_steps, &s.m_inner_overlaps})
                p->AddPoint(1000.0, y + (p == &s.m_inner_overlaps ? 30.0 : 0.0), 0.0, 0)->value = edges[i];
        }
        s.m_end_edge.SetFromPoints(0.0, 1000.0, end_x2, end_y2);
    }
};

TEST(ACShapes, FrontEdgeAngles)
{
    StraightShapes sq({kPi / 2, kPi / 2, kPi / 2});
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(sq.s.GetFrontEdgeAngle1(i), kPi / 2, 1e-12);
        EXPECT_NEAR(sq.s.GetFrontEdgeAngle2(i), kPi / 2, 1e-12);
    }
    // An oblique edge: the two sides see supplementary angles.
    StraightShapes ob({kPi / 2 + 0.2, kPi / 2 - 0.3, kPi / 2});
    EXPECT_NEAR(ob.s.GetFrontEdgeAngle1(0), kPi / 2 - 0.2, 1e-12);
    EXPECT_NEAR(ob.s.GetFrontEdgeAngle2(0), kPi / 2 + 0.2, 1e-12);
    EXPECT_NEAR(ob.s.GetFrontEdgeAngle1(1), kPi / 2 + 0.3, 1e-12);
    EXPECT_NEAR(ob.s.GetFrontEdgeAngle2(1), kPi / 2 - 0.3, 1e-12);
    for (int bad : {-1, 3, 100}) {
        EXPECT_EQ(ob.s.GetFrontEdgeAngle1(bad), -1.0);
        EXPECT_EQ(ob.s.GetFrontEdgeAngle2(bad), -1.0);
        EXPECT_EQ(ob.s.GetRearEdgeAngle1(bad), -1.0);
        EXPECT_EQ(ob.s.GetRearEdgeAngle2(bad), -1.0);
    }
    // A point naming an element the path does not have gives no angle.
    ob.s.m_inner_steps.m_points[1].elem = 4;
    EXPECT_EQ(ob.s.GetFrontEdgeAngle1(1), -1.0);
}

TEST(ACShapes, RearEdgeOfTheLastStepIsMeasuredAgainstTheEndEdge)
{
    StraightShapes ob({kPi / 2, kPi / 2 - 0.3, kPi / 2 + 0.1}, 1000.0, 1100.0);
    // Rear edge of step 0 follows the edge of the next step.
    EXPECT_NEAR(ob.s.GetRearEdgeAngle1(0), kPi / 2 - 0.3, 1e-12);
    EXPECT_NEAR(ob.s.GetRearEdgeAngle2(0), kPi / 2 + 0.3, 1e-12);
    const double end = std::atan2(1000.0, 100.0);
    EXPECT_NEAR(ob.s.GetRearEdgeAngle1(2), end, 1e-12);
    EXPECT_NEAR(ob.s.GetRearEdgeAngle2(2), kPi - end, 1e-12);
}

}  // namespace
