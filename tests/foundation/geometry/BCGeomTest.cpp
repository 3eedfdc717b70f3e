/*
 * Checks the free geometry helpers: angle normalisation, line–circle intersection for three ways
 * of giving the line (point and angle, slope and intercept, a*x + b*y = c), circle–circle
 * intersection driven by a named table of cases, and the crossing of two lines each given by a
 * point and an angle. Each intersection test pins the returned count (2, 1, 0, or -1 for unusable
 * input) and the order in which two hits are written. The angle cases use the convention these
 * functions share: angle 0 points along +y and pi/2 along +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "foundation/geometry/BCGeom.h"

namespace {

// Absolute tolerance for computed coordinates; EXPECT_EQ and EXPECT_DOUBLE_EQ are used only where
// the result must come out exact.
constexpr double kEps = 1e-9;

// The results land in (-pi, pi]: -pi is the excluded end, so it folds to +pi, and the 1000 case is
// compared with std::remainder by 2*pi, which agrees for any input not on the pi boundary.
TEST(BCGeom, NormalizeAngleIntoHalfOpenRange)
{
    EXPECT_DOUBLE_EQ(BCNormalizeAngle(-BC_PI), BC_PI);
    EXPECT_DOUBLE_EQ(BCNormalizeAngle(BC_PI), BC_PI);
    // 3*pi reduces onto the boundary only after subtracting 2*pi, so it is accepted within kEps
    // instead of exactly.
    EXPECT_NEAR(BCNormalizeAngle(3.0 * BC_PI), BC_PI, kEps);
    EXPECT_NEAR(BCNormalizeAngle(0.5 + 2.0 * BC_PI), 0.5, kEps);
    EXPECT_NEAR(BCNormalizeAngle(-0.5 - 4.0 * BC_PI), -0.5, kEps);
    EXPECT_NEAR(BCNormalizeAngle(1000.0), std::remainder(1000.0, 2.0 * BC_PI), 1e-9);
}

TEST(BCGeom, LineCircleGivesFartherHitFirstAndTouchingOnce)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // From (0, -20) heading up, the hits lie 10 and 30 away; the farther one, (0, 10), is written
    // first.
    ASSERT_EQ(IntersectLineCircle(0, -20, 0.0, 0, 0, 10, &x1, &y1, &x2, &y2), 2);
    EXPECT_NEAR(x1, 0, kEps);
    EXPECT_NEAR(y1, 10, kEps);
    EXPECT_NEAR(x2, 0, kEps);
    EXPECT_NEAR(y2, -10, kEps);

    // Moving the start to x = 10 makes the line touch the circle at (10, 0); only the first output
    // pair is checked.
    ASSERT_EQ(IntersectLineCircle(10, -20, 0.0, 0, 0, 10, &x1, &y1, &x2, &y2), 1);  // tangent x = 10
    EXPECT_NEAR(x1, 10, kEps);
    EXPECT_NEAR(y1, 0, kEps);
    EXPECT_EQ(IntersectLineCircle(11, -20, 0.0, 0, 0, 10, &x1, &y1, &x2, &y2), 0);
    // A null output pointer is enough for -1, even though this line would cross the circle twice.
    EXPECT_EQ(IntersectLineCircle(0, 0, 0.0, 0, 0, 10, &x1, &y1, nullptr, &y2), -1);
}

TEST(BCGeom, SlopeAndEquationLines)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // y = 0 through a circle of radius 5 at the origin: smaller x first.
    ASSERT_EQ(IntersectSlopeLineCircle(0, 0, 0, 0, 5, &x1, &y1, &x2, &y2), 2);
    EXPECT_NEAR(x1, -5, kEps);
    EXPECT_NEAR(x2, 5, kEps);
    EXPECT_NEAR(y1, 0, kEps);
    // y = 5 touches the top of the radius-5 circle at (0, 5).
    ASSERT_EQ(IntersectSlopeLineCircle(0, 5, 0, 0, 5, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, 0, kEps);
    EXPECT_NEAR(y1, 5, kEps);
    EXPECT_EQ(IntersectSlopeLineCircle(0, 6, 0, 0, 5, &x1, &y1, &x2, &y2), 0);
    // A null first output pointer gives -1 here too.
    EXPECT_EQ(IntersectSlopeLineCircle(0, 0, 0, 0, 5, nullptr, &y1, &x2, &y2), -1);
    // y = x + 1 and circle radius 5 at (0, 1): hits at (+-5/sqrt 2, 1 +- 5/sqrt 2).
    ASSERT_EQ(IntersectSlopeLineCircle(1, 1, 0, 1, 5, &x1, &y1, &x2, &y2), 2);
    // With two hits the smaller x still comes first: x = -5/sqrt 2, and y = x + 1.
    EXPECT_NEAR(x1, -5 / std::sqrt(2.0), kEps);
    EXPECT_NEAR(y1, 1 - 5 / std::sqrt(2.0), kEps);

    // Vertical x = 3 (1*x + 0*y = 3): upper hit first.
    ASSERT_EQ(IntersectLineEquationCircle(1, 0, 3, 0, 0, 5, &x1, &y1, &x2, &y2), 2);
    EXPECT_NEAR(x1, 3, kEps);
    EXPECT_NEAR(y1, 4, kEps);
    EXPECT_NEAR(y2, -4, kEps);
    // 2*x = 10 is x = 5, so the coefficients are divided out and the line is tangent at (5, 0).
    ASSERT_EQ(IntersectLineEquationCircle(2, 0, 10, 0, 0, 5, &x1, &y1, &x2, &y2), 1);
    EXPECT_NEAR(x1, 5, kEps);
    EXPECT_NEAR(y1, 0, kEps);
    EXPECT_EQ(IntersectLineEquationCircle(1, 0, 6, 0, 0, 5, &x1, &y1, &x2, &y2), 0);
    // a = b = 0 describes no line, so the call returns -1 whatever c is.
    EXPECT_EQ(IntersectLineEquationCircle(0, 0, 6, 0, 0, 5, &x1, &y1, &x2, &y2), -1);
    // 0*x + 2*y = 8: y = 4.
    ASSERT_EQ(IntersectLineEquationCircle(0, 2, 8, 0, 0, 5, &x1, &y1, &x2, &y2), 2);
    // For a level line the smaller x comes first; x = +-sqrt(25 - 16) = +-3.
    EXPECT_NEAR(x1, -3, kEps);
    EXPECT_NEAR(y1, 4, kEps);
    EXPECT_NEAR(x2, 3, kEps);
}

// One row of the circle–circle table: both circles, the expected return, and the expected first
// and second hits; coordinates the result does not produce are left 0.
struct CircleCase {
    const char* name;
    double cx1, cy1, r1, cx2, cy2, r2;
    int result;
    double x1, y1, x2, y2;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class CircleCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleCircle, Result)
{
    const CircleCase& c = GetParam();
    // Outputs start at -99 so that a hit the function fails to write cannot match a 0 in the
    // table.
    double x1 = -99, y1 = -99, x2 = -99, y2 = -99;
    ASSERT_EQ(IntersectCircleCircle(c.cx1, c.cy1, c.r1, c.cx2, c.cy2, c.r2, &x1, &y1, &x2, &y2), c.result);
    // Coordinates are compared only for the counts that produce points; 0, -1 and the coincident
    // result 3 leave them unchecked.
    if (c.result == 1 || c.result == 2) {
        EXPECT_NEAR(x1, c.x1, kEps);
        EXPECT_NEAR(y1, c.y1, kEps);
    }
    if (c.result == 2) {
        EXPECT_NEAR(x2, c.x2, kEps);
        EXPECT_NEAR(y2, c.y2, kEps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BCGeom, CircleCircle,
    ::testing::Values(CircleCase{"TouchOutside", 0, 0, 5, 10, 0, 5, 1, 5, 0, 0, 0},
                      CircleCase{"TouchOutsideUnequal", 0, 0, 2, 0, 8, 6, 1, 0, 2, 0, 0},
                      CircleCase{"CrossSameHeight", 0, 0, 5, 6, 0, 5, 2, 3, 4, 3, -4},
                      CircleCase{"CrossOtherHeight", 0, 0, 5, 0, 6, 5, 2, -4, 3, 4, 3},
                      CircleCase{"TouchInsideFirstLarger", 0, 0, 10, 5, 0, 5, 1, 10, 0, 0, 0},
                      CircleCase{"TouchInsideFirstSmaller", 5, 0, 5, 0, 0, 10, 1, 10, 0, 0, 0},
                      CircleCase{"Coincide", 1, 2, 3, 1, 2, 3, 3, 0, 0, 0, 0},
                      CircleCase{"Apart", 0, 0, 1, 10, 0, 1, 0, 0, 0, 0, 0},
                      CircleCase{"Inside", 0, 0, 10, 1, 0, 1, 0, 0, 0, 0, 0},
                      CircleCase{"Concentric", 0, 0, 10, 0, 0, 5, 0, 0, 0, 0, 0},
                      CircleCase{"ZeroRadius", 0, 0, 0, 1, 0, 1, -1, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });

TEST(BCGeom, CircleCircleMissingOutput)
{
    double x = 0, y = 0;
    // A null last pointer alone gives -1, even for circles that cross at (3, +-4).
    EXPECT_EQ(IntersectCircleCircle(0, 0, 5, 6, 0, 5, &x, &y, &x, nullptr), -1);
}

TEST(BCGeom, LinesThroughPointsAtAngles)
{
    double x = 0, y = 0;
    // From the origin at angle 0 the line is x = 0; from (5, 5) at pi/2 it is y = 5, so they meet
    // at (0, 5).
    ASSERT_EQ(IntersectLinesPointAngle(0, 0, 0.0, 5, 5, BC_PI / 2, x, y), 1);
    EXPECT_NEAR(x, 0, kEps);
    EXPECT_NEAR(y, 5, kEps);
    // (1, 1) heading pi/4 lies on y = x, and (4, 0) heading -pi/4 lies on y = 4 - x, so they meet
    // at (2, 2).
    ASSERT_EQ(IntersectLinesPointAngle(1, 1, BC_PI / 4, 4, 0, -BC_PI / 4, x, y), 1);
    EXPECT_NEAR(x, 2, kEps);
    EXPECT_NEAR(y, 2, kEps);
    // Outputs are preset so the test can see that the parallel pair (0.3 and 0.3 + pi) returns 0
    // without writing x.
    x = y = 7;
    EXPECT_EQ(IntersectLinesPointAngle(0, 0, 0.3, 5, 5, 0.3 + BC_PI, x, y), 0);
    EXPECT_EQ(x, 7);
}

}  // namespace
