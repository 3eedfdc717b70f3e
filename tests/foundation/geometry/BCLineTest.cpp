/*
 * Exercises BCLine, a segment kept as start, end, angle, length and cached sin and cos, with an
 * optional fixed-capacity list of BCLinePoint entries that carry station, coordinates, z, type and
 * flag. The tests cover the setters and the invariant that the end equals the start plus length
 * times (sin, cos), transformations that carry or leave the points, bounded intersection with
 * lines, rays and circles, the two families of point adders and their capacity limits, station
 * upkeep and clipping, the offset height profile copy, and how copying and assignment treat the
 * list. The expected values follow the angle convention in which 0 points along +y and pi/2 along
 * +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "foundation/geometry/BCLine.h"

namespace {

// Absolute tolerance for computed coordinates.
constexpr double kEps = 1e-9;

// Builds a line from two points through SetFromPoints; the result has no point list.
BCLine MakeLine(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// sin pairs with x and cos with y, so the angle is measured from +y towards +x; the stored length
// is never negative.
void ExpectInvariant(const BCLine& l)
{
    EXPECT_NEAR(l.m_x2, l.m_x1 + l.m_length * l.m_sin, 1e-9);
    EXPECT_NEAR(l.m_y2, l.m_y1 + l.m_length * l.m_cos, 1e-9);
    EXPECT_GE(l.m_length, 0.0);
}

TEST(BCLine, DefaultsAndMarkers)
{
    // A default line is a zero-length segment at the origin pointing up (sin 0, cos 1), with no
    // point list and with the object marker set both in the field and through GetMarker.
    BCLine l;
    EXPECT_EQ(l.m_x1, 0.0);
    EXPECT_EQ(l.m_angle, 0.0);
    EXPECT_EQ(l.m_length, 0.0);
    EXPECT_EQ(l.m_sin, 0.0);
    EXPECT_EQ(l.m_cos, 1.0);
    EXPECT_EQ(l.m_points, nullptr);
    EXPECT_EQ(l.m_npoints_cap, 0);
    EXPECT_EQ(l.m_line_marker, BC_OBJECT_MARKER);
    EXPECT_EQ(l.GetMarker(), BC_OBJECT_MARKER);
}

TEST(BCLine, SettersFromPointsAndLengths)
{
    // (0, 0) to (0, 10) gives angle 0, which confirms that angle 0 points along +y.
    BCLine up = MakeLine(0, 0, 0, 10);
    EXPECT_NEAR(up.m_angle, 0.0, kEps);
    EXPECT_NEAR(up.m_sin, 0.0, kEps);
    EXPECT_NEAR(up.m_cos, 1.0, kEps);

    BCLine right = MakeLine(0, 0, 10, 0);
    EXPECT_NEAR(right.m_angle, BC_PI / 2, kEps);
    // MoveParallel shifts the line to the right of its direction; for a line along +x that is
    // towards -y, so both ends reach y = -5 and x stays.
    right.MoveParallel(5);
    EXPECT_NEAR(right.m_y1, -5, kEps);
    EXPECT_NEAR(right.m_y2, -5, kEps);
    EXPECT_NEAR(right.m_x1, 0, kEps);

    // Equal points: length 0, the previous angle stays.
    right.SetFromPoints(3, 3, 3, 3);
    EXPECT_EQ(right.m_length, 0.0);
    EXPECT_NEAR(right.m_angle, BC_PI / 2, kEps);

    BCLine l;
    // A negative length is applied backwards: the end stays at the origin and the start moves 10
    // behind it, leaving a positive length of 10.
    l.SetLength(-10);
    EXPECT_NEAR(l.m_x1, 0, kEps);
    EXPECT_NEAR(l.m_y1, -10, kEps);
    EXPECT_NEAR(l.m_x2, 0, kEps);
    EXPECT_NEAR(l.m_y2, 0, kEps);
    EXPECT_EQ(l.m_length, 10.0);

    // A negative length is clamped to 0, and -pi is stored as given; SetStartAndAngle on the next
    // call normalises it to +pi.
    l.SetFromPointAngleLength(1, 2, -BC_PI, -4);
    EXPECT_EQ(l.m_angle, -BC_PI);
    EXPECT_EQ(l.m_length, 0.0);
    l.SetStartAndAngle(1, 2, -BC_PI);
    EXPECT_EQ(l.m_angle, BC_PI);
    // 2.5*pi normalises to pi/2, so the end lands at (10, 0).
    l.SetFromPointAngleLength(0, 0, 2.5 * BC_PI, 10);
    EXPECT_NEAR(l.m_angle, BC_PI / 2, kEps);
    ExpectInvariant(l);

    // SetLengthKeepEnd keeps the end at (10, 0) and moves the start to x = 10 - 4 = 6.
    l.SetLengthKeepEnd(4);
    EXPECT_NEAR(l.m_x1, 6, kEps);
    EXPECT_NEAR(l.m_x2, 10, kEps);

    // Through (5, 0) at angle pi/2, 2 behind and 3 ahead.
    l.SetExtentAroundPoint(2, 5, 0, -3);
    // 2 behind x = 5 puts the start at x = 3, and the total length 5 shows that the negative ahead
    // value counts by its size.
    EXPECT_NEAR(l.m_x1, 3, kEps);
    EXPECT_NEAR(l.m_length, 5, kEps);
    l.SetExtentAroundPoint(-2, 5, 0, 3);  // a negative back value moves the start ahead
    EXPECT_NEAR(l.m_x1, 7, kEps);
    EXPECT_NEAR(l.m_length, 3, kEps);
    // The first and last arguments act as signed stations from the point: at 3*pi the direction is
    // (0, -1), so station -1 lands at y = 1 and station 2 at y = -2.
    l.SetThroughPointAngle(-1, 0, 0, 3 * BC_PI, 2);
    EXPECT_EQ(l.m_angle, 3 * BC_PI);  // taken as given
    EXPECT_NEAR(l.m_y1, 1, kEps);
    EXPECT_NEAR(l.m_y2, -2, kEps);
    ExpectInvariant(l);
}

TEST(BCLine, ReverseNormalises)
{
    // Reverse turns the angle by pi and normalises it into (-pi, pi]: 0.5 becomes 0.5 - pi, -0.5
    // becomes -0.5 + pi, and 0 becomes +pi.
    const std::pair<double, double> cases[] = {{0.5, 0.5 - BC_PI}, {-0.5, -0.5 + BC_PI}, {0.0, BC_PI}};
    for (auto [angle, expected] : cases) {
        BCLine l;
        l.SetFromPointAngleLength(1, 1, angle, 10);
        const double x2 = l.m_x2, y2 = l.m_y2;
        l.Reverse();
        EXPECT_NEAR(l.m_angle, expected, kEps) << angle;
        // EXPECT_EQ is exact: the new start takes the old end's values as they were.
        EXPECT_EQ(l.m_x1, x2);
        EXPECT_EQ(l.m_y1, y2);
        EXPECT_NEAR(l.m_sin, std::sin(expected), kEps);
        ExpectInvariant(l);
    }
}

TEST(BCLine, TransformsMoveThePoints)
{
    BCLine l = MakeLine(0, 0, 0, 10);
    l.AllocPoints();
    l.AddPointAtStation(4, 7, 1, 0);

    // Rotate turns the line about its start, so the end moves from (0, 10) to (10, 0), while the
    // stored point keeps its old y of 4.
    l.Rotate(BC_PI / 2);
    EXPECT_NEAR(l.m_x2, 10, kEps);
    EXPECT_NEAR(l.m_y2, 0, kEps);
    EXPECT_NEAR(l.m_points[0].y, 4, kEps);  // Rotate leaves the points

    l = MakeLine(0, 0, 0, 10);  // a source without a list frees it
    EXPECT_EQ(l.m_points, nullptr);
    l.AllocPoints();
    l.AddPointAtStation(4, 7, 1, 0);
    l.RotateAbout(0, 0, BC_PI / 2);  // clockwise: +y turns to +x
    EXPECT_NEAR(l.m_angle, BC_PI / 2, kEps);
    EXPECT_NEAR(l.m_x2, 10, kEps);
    // RotateAbout also carries the point from (0, 4) to (4, 0) and keeps its station.
    EXPECT_NEAR(l.m_points[0].x, 4, kEps);
    EXPECT_NEAR(l.m_points[0].y, 0, kEps);
    EXPECT_NEAR(l.m_points[0].station, 4, kEps);

    // Move shifts the line and its points alike: the point goes from (4, 0) to (5, 2).
    l.Move(1, 2);
    EXPECT_NEAR(l.m_x1, 1, kEps);
    EXPECT_NEAR(l.m_points[0].y, 2, kEps);
    // MirrorX negates x: the start goes from (1, 2) to (-1, 2), the angle from pi/2 to -pi/2, and
    // the point from x = 5 to -5.
    l.MirrorX();
    EXPECT_NEAR(l.m_x1, -1, kEps);
    EXPECT_NEAR(l.m_angle, -BC_PI / 2, kEps);
    EXPECT_NEAR(l.m_points[0].x, -5, kEps);

    BCLine target;
    target.AllocPoints();
    // CalcParallel gives the target the offset geometry but leaves its point list empty;
    // CopyParallel also brings the points across unshifted.
    l.CalcParallel(2, target);
    EXPECT_EQ(target.m_npoints, 0);
    EXPECT_NEAR(target.m_y1, 2 + 2, kEps);  // right of -x is +y
    l.CopyParallel(2, target);
    EXPECT_EQ(target.m_npoints, 1);
    EXPECT_NEAR(target.m_points[0].y, 2, kEps);  // copied, not moved
}

TEST(BCLine, ScaleLengthRescalesStationsAndRefusesZeroLength)
{
    BCLine l = MakeLine(0, 0, 0, 10);
    l.AllocPoints();
    l.AddPointAtStation(5, 1, 1, 9);
    // ScaleLength uses the size of its argument, so -20 gives length 20; each station is scaled by
    // the same ratio 20/10 (5 to 10), the point moves to its new place along the line, and its
    // type stays.
    ASSERT_EQ(l.ScaleLength(-20), 1);
    EXPECT_NEAR(l.m_length, 20, kEps);
    EXPECT_NEAR(l.m_points[0].station, 10, kEps);
    EXPECT_NEAR(l.m_points[0].y, 10, kEps);
    EXPECT_EQ(l.m_points[0].type, 9);

    BCLine zero;
    zero.AllocPoints();
    zero.AddPointAtStation(0, 1, 1, 0);
    // A zero-length line gives no ratio to scale by, so ScaleLength returns 0 and length and
    // station stay 0, while the point's coordinates stay finite.
    EXPECT_EQ(zero.ScaleLength(5), 0);
    EXPECT_EQ(zero.m_length, 0.0);
    EXPECT_EQ(zero.m_points[0].station, 0.0);
    EXPECT_TRUE(std::isfinite(zero.m_points[0].y));
}

TEST(BCLine, SignedStations)
{
    // The angles cover every quadrant and both axes, so the sign of the station is checked for
    // every direction; a point 5e-7 behind the start is not reported as negative.
    for (double angle : {0.0, 0.3, BC_PI / 2, 2.5, BC_PI, -BC_PI / 2, -0.7}) {
        BCLine l;
        l.SetFromPointAngleLength(2, 3, angle, 10);
        EXPECT_NEAR(l.GetStationOfXY(l.XAtStation(-3), l.YAtStation(-3)), -3, kEps) << angle;
        EXPECT_NEAR(l.GetStationOfXY(l.XAtStation(3), l.YAtStation(3)), 3, kEps) << angle;
        EXPECT_GE(l.GetStationOfXY(l.XAtStation(-5e-7), l.YAtStation(-5e-7)), 0.0) << angle;
    }
}

TEST(BCLine, IntersectBoundedAtTheEnd)
{
    const BCLine l = MakeLine(0, 0, 0, 10);
    double x = 0, y = 0;
    // With the bounded option 1, a crossing 1e-7 past the end still counts and one 1e-5 past does
    // not, yet the crossing point is written in both cases; with option 0 the same line counts as
    // a hit.
    EXPECT_EQ(l.Intersect(MakeLine(-5, 10 + 1e-7, 5, 10 + 1e-7), 1, x, y), 1);
    EXPECT_EQ(l.Intersect(MakeLine(-5, 10 + 1e-5, 5, 10 + 1e-5), 1, x, y), 0);
    EXPECT_NEAR(x, 0, kEps);
    EXPECT_NEAR(y, 10 + 1e-5, kEps);
    EXPECT_EQ(l.Intersect(MakeLine(-5, 10 + 1e-5, 5, 10 + 1e-5), 0, x, y), 1);
    x = 42;
    // A parallel line returns 0 and leaves the outputs as they were.
    EXPECT_EQ(l.Intersect(MakeLine(1, 0, 1, 5), 0, x, y), 0);  // parallel
    EXPECT_EQ(x, 42);
    // A default line has zero length and so no direction to cross.
    EXPECT_EQ(BCLine().Intersect(MakeLine(-5, 1, 5, 1), 0, x, y), 0);  // zero length

    // A ray along +x at y = 9.5 crosses inside the segment; at 1e-9 past the end the call returns
    // 0 but still writes the crossing.
    EXPECT_EQ(l.IntersectRay(-5, 9.5, BC_PI / 2, x, y), 1);
    EXPECT_EQ(l.IntersectRay(-5, 10 + 1e-9, BC_PI / 2, x, y), 0);
    EXPECT_NEAR(y, 10 + 1e-9, 1e-12);

    // The line through (-1, 3) and (1, 5) is y = x + 4 and meets x = 0 at y = 4, inside the
    // segment; the one through (-1, 13) and (1, 15) meets it at y = 14, past the end, so the call
    // returns 0 with the point written.
    EXPECT_EQ(l.IntersectLineThroughPoints(-1, 3, 1, 5, x, y), 1);
    EXPECT_NEAR(y, 4, kEps);
    EXPECT_EQ(l.IntersectLineThroughPoints(-1, 13, 1, 15, x, y), 0);
    EXPECT_NEAR(y, 14, kEps);
    EXPECT_EQ(l.IntersectLineThroughPoints(1, 0, 1, 5, x, y), 0);  // both vertical
    const BCLine diag = MakeLine(0, 0, 10, 10);
    // The vertical line x = 4 meets the diagonal y = x at (4, 4).
    EXPECT_EQ(diag.IntersectLineThroughPoints(4, -100, 4, 100, x, y), 1);
    EXPECT_NEAR(y, 4, kEps);
}

TEST(BCLine, IntersectCircle)
{
    const BCLine l = MakeLine(0, -20, 0, 20);
    double x = 0, y = 0, x2 = 0, y2 = 0;
    // IntersectCircle reports the hit nearer the start, y = -10; IntersectCircleBoth reports both,
    // the farther one first.
    ASSERT_EQ(l.IntersectCircle(0, 0, 10, x, y), 1);
    EXPECT_NEAR(y, -10, kEps);  // nearer the start
    ASSERT_EQ(l.IntersectCircleBoth(0, 0, 10, x, y, x2, y2), 2);
    EXPECT_NEAR(y, 10, kEps);
    EXPECT_NEAR(y2, -10, kEps);

    const BCLine shorter = MakeLine(0, -20, 0, 5);
    // The segment ends inside the circle, so both calls find only the entry hit at y = -10.
    ASSERT_EQ(shorter.IntersectCircle(0, 0, 10, x, y), 1);
    EXPECT_NEAR(y, -10, kEps);
    ASSERT_EQ(shorter.IntersectCircleBoth(0, 0, 10, x, y, x2, y2), 1);
    EXPECT_NEAR(y, -10, kEps);
    const BCLine inside = MakeLine(0, -5, 0, 5);
    // A segment wholly inside the circle never reaches its boundary.
    EXPECT_EQ(inside.IntersectCircle(0, 0, 10, x, y), 0);
    EXPECT_EQ(inside.IntersectCircleBoth(0, 0, 10, x, y, x2, y2), 0);
    // A circle centred at x = 10 with radius 10 touches the line at (0, 0), and both calls count
    // that as one hit.
    ASSERT_EQ(l.IntersectCircle(10, 0, 10, x, y), 1);  // tangent
    EXPECT_NEAR(y, 0, kEps);
    EXPECT_EQ(l.IntersectCircleBoth(10, 0, 10, x, y, x2, y2), 1);
    EXPECT_EQ(l.IntersectCircle(11, 0, 10, x, y), 0);
}

TEST(BCLine, ContainsPointAndBox)
{
    const BCLine l = MakeLine(0, 0, 10, 10);
    // ContainsPoint accepts an offset of 1e-7 and rejects 1e-5; ContainsPointTol takes its
    // tolerance as an argument, so 0.5 off passes with tolerance 1.
    EXPECT_EQ(l.ContainsPoint(5, 5), 1);
    EXPECT_EQ(l.ContainsPoint(5, 5 + 1e-5), 0);
    EXPECT_EQ(l.ContainsPoint(10 + 1e-7, 10 + 1e-7), 1);
    EXPECT_EQ(l.ContainsPoint(11, 11), 0);
    EXPECT_EQ(l.ContainsPointTol(5, 5.5, 1.0), 1);
    double x0, y0, x1, y1;
    l.GetBoundingBox(x0, y0, x1, y1);
    // The box is the exact extent of the segment widened by 1e-6 on each side.
    EXPECT_DOUBLE_EQ(x0, -1e-6);
    EXPECT_DOUBLE_EQ(y1, 10 + 1e-6);
}

TEST(BCLine, RectangleCorners)
{
    const BCLine l = MakeLine(0, 0, 0, 10);
    double x[4], y[4];
    l.CalcRectangleCorners(0, 5, -4, 6, x, y);
    // The corners come in the order (2, 8), (2, 2), (-2, 2), (-2, 8): the right side from the
    // upper to the lower end, then the left side back up.
    const double ex[4] = {2, 2, -2, -2}, ey[4] = {8, 2, 2, 8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], ex[i], kEps) << i;
        EXPECT_NEAR(y[i], ey[i], kEps) << i;
    }
}

TEST(BCLine, OffsetCornerDistances)
{
    struct {
        double turn, d1, d2, before, after;
    } cases[] = {
        {BC_PI / 2, 10, 10, 10, 10},
        {-BC_PI / 2, 10, 10, -10, -10},
        {BC_PI / 2, 10, 20, 20, 10},
        {0.0, 10, 10, 0, 0},
        {BC_PI, 10, 10, 0, 0},
    };
    // A right turn with equal distances gives 10 on both sides; with d1 = 10 and d2 = 20 the
    // distance before the corner is 20 and after it 10; a left turn makes both negative; going
    // straight on (0) or reversing (pi) gives 0.
    for (const auto& c : cases) {
        double after = 99;
        EXPECT_NEAR(CalcOffsetCornerDistances(c.turn, c.d1, c.d2, after), c.before, 1e-6) << c.turn;
        EXPECT_NEAR(after, c.after, 1e-6) << c.turn;
    }
}

TEST(BCLine, PointAddersOfTheFirstFamily)
{
    BCLine l = MakeLine(0, 0, 0, 10);
    // The adders need a list from AllocPoints; without one they return null.
    EXPECT_EQ(l.AddPoint(1, 0, 0, 1, 0), nullptr);  // no list yet
    l.AllocPoints();
    ASSERT_NE(l.AddStartPoint(1, 7), nullptr);
    ASSERT_NE(l.AddEndPoint(2), nullptr);
    EXPECT_EQ(l.m_points[1].type, 3);
    EXPECT_EQ(l.m_points[1].station, 10.0);
    // AppendPoint keeps the signed station -3 and sets flag 0, while AddPoint given the same -3
    // stores station 3.
    BCLinePoint* p = l.AppendPoint(0, -3, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->station, -3, kEps);
    EXPECT_EQ(p->flag, 0);
    p = l.AddPoint(5, 6, 0, -3, 4);
    EXPECT_NEAR(p->station, 3, kEps);  // unsigned
    // An index of 99, beyond the count of 4, appends at index 4.
    p = l.InsertPoint(1, 2, 0, 5, 0, 99);  // clamped to the end
    EXPECT_EQ(p, &l.m_points[4]);
    // InsertFirstPoint shifts the others up by one, so the start point typed 7 moves to index 1.
    p = l.InsertFirstPoint(0, -1, 8);
    EXPECT_EQ(p, &l.m_points[0]);
    EXPECT_NEAR(p->station, -1, kEps);
    EXPECT_EQ(l.m_points[1].type, 7);
    EXPECT_EQ(l.m_npoints, 6);

    // AllocPoints on an allocated list keeps it.
    l.AllocPoints();
    EXPECT_EQ(l.m_npoints, 6);

    // The fill stops at BC_LINE_MAX_POINTS, with index 127 as the last slot; then the adders
    // return null and neither the count, the last slot nor the first slot changes.
    while (l.m_npoints < BC_LINE_MAX_POINTS)
        ASSERT_NE(l.AddPointAtStation(1, 0, 1, 0), nullptr);
    const BCLinePoint last = l.m_points[127];
    EXPECT_EQ(l.AddPoint(1, 0, 0, 1, 0), nullptr);
    EXPECT_EQ(l.InsertFirstPoint(0, 1, 0), nullptr);
    EXPECT_EQ(l.AddEndPoint(0), nullptr);
    EXPECT_EQ(l.m_npoints, BC_LINE_MAX_POINTS);
    EXPECT_EQ(l.m_points[127].y, last.y);
    EXPECT_EQ(l.m_points[0].station, -1.0);
}

TEST(BCLine, PointAddersOfTheSecondFamily)
{
    BCLine l = MakeLine(0, 0, 0, 10);
    EXPECT_EQ(l.AddPointAtDistance(1, 0), nullptr);  // no list
    l.AllocPoints();
    // AddPointAtDistance measures from the last point and flags a point inside the segment with 1;
    // here the first point goes to 4 along the line.
    BCLinePoint* p = l.AddPointAtDistance(4, 1);
    EXPECT_NEAR(p->y, 4, kEps);
    EXPECT_EQ(p->flag, 1);
    p = l.AddPointAtDistance(-3, 1);  // negative distance counts as 0
    EXPECT_NEAR(p->station, 4, kEps);
    // 4 + 7 = 11 passes the length 10, so the point goes to the end at station 10 with flag 0.
    p = l.AddPointAtDistance(7, 1);  // beyond the end: the end point, flag 0
    EXPECT_EQ(p->station, 10.0);
    EXPECT_EQ(p->flag, 0);

    // Station -12 is stored as 12, past the end, hence flag 0; the first argument becomes the
    // type.
    p = l.AddPointAtStationChecked(5, -12, 0);
    EXPECT_NEAR(p->station, 12, kEps);
    EXPECT_EQ(p->flag, 0);
    EXPECT_EQ(p->type, 5);
    // The new point lies 1 past the last station of 12, at y = 13, beyond the end, hence flag 0.
    p = l.AddPointAfterLast(6, -1, 0);  // 13 is past the end
    EXPECT_NEAR(p->y, 13, kEps);
    EXPECT_EQ(p->flag, 0);

    // The count is reset directly; the earlier slots keep their old contents.
    l.m_npoints = 0;
    // y = 3 crosses the line at station 3, inside it, so the point gets flag 1.
    p = l.AddIntersectionPoint(MakeLine(-5, 3, 5, 3), 2);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->station, 3, kEps);
    EXPECT_EQ(p->flag, 1);
    // Outside: written beyond the count, not counted.
    EXPECT_EQ(l.AddIntersectionPoint(MakeLine(-5, -3, 5, -3), 2), nullptr);
    EXPECT_EQ(l.m_npoints, 1);
    // The missed crossing overwrote slot 1 with flag 0 and station 0, while the count still says
    // 1.
    EXPECT_EQ(l.m_points[1].flag, 0);
    EXPECT_EQ(l.m_points[1].station, 0.0);
    EXPECT_EQ(l.AddIntersectionPoint(MakeLine(1, -3, 1, 5), 2), nullptr);  // parallel

    // A ray from (-2, 6) along +x crosses at y = 6 and is stored with type 4; the line through
    // (-1, 7) and (1, 9) crosses at station 8, and the one through (-1, 17) and (1, 19) would
    // cross at 18, past the end, so it returns null and the count ends at 3.
    p = l.AddIntersectionWithRay(4, -2, 6, BC_PI / 2, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->y, 6, kEps);
    EXPECT_EQ(p->type, 4);
    p = l.AddIntersectionWithPointsLine(-1, 7, 1, 9, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->station, 8, kEps);
    EXPECT_EQ(l.AddIntersectionWithPointsLine(-1, 17, 1, 19, 0), nullptr);
    EXPECT_EQ(l.m_npoints, 3);
}

TEST(BCLine, SecondFamilyStopsAt127PointsWithoutWriting)
{
    // The second family refuses once 127 points are stored, one short of BC_LINE_MAX_POINTS, and
    // writes nothing: the -42 marker in slot 127 survives all six calls.
    BCLine l = MakeLine(0, 0, 0, 1000);
    l.AllocPoints();
    for (int i = 0; i < 127; ++i)
        ASSERT_NE(l.AddPointAtDistance(1, 0), nullptr) << i;
    EXPECT_EQ(l.m_npoints, 127);
    l.m_points[127].z = -42;  // a marker in the free slot
    EXPECT_EQ(l.AddPointAtDistance(1, 5), nullptr);
    EXPECT_EQ(l.AddPointAtStationChecked(0, 1, 5), nullptr);
    EXPECT_EQ(l.AddPointAfterLast(0, 1, 5), nullptr);
    EXPECT_EQ(l.AddIntersectionPoint(MakeLine(-5, 3, 5, 3), 5), nullptr);
    EXPECT_EQ(l.AddIntersectionWithRay(0, -5, 3, BC_PI / 2, 5), nullptr);
    EXPECT_EQ(l.AddIntersectionWithPointsLine(-1, 3, 1, 3, 5), nullptr);
    EXPECT_EQ(l.m_npoints, 127);
    EXPECT_EQ(l.m_points[127].z, -42.0);
    // The first family still takes the 128th point.
    EXPECT_NE(l.AddPoint(1, 0, 0, 1, 0), nullptr);
}

TEST(BCLine, StationMaintenance)
{
    BCLine l = MakeLine(0, 0, 0, 10);
    l.AllocPoints();
    l.AppendPoint(0, -2, 1);
    l.AppendPoint(0, 6, 2);
    l.m_points[0].station = l.m_points[1].station = 99;
    // UpdateStations rewrites each station as the distance from the start, UpdateSignedStations as
    // a signed station, so the point at y = -2 gets 2 and then -2.
    l.UpdateStations();
    EXPECT_NEAR(l.m_points[0].station, 2, kEps);
    l.UpdateSignedStations();
    EXPECT_NEAR(l.m_points[0].station, -2, kEps);

    BCLine target = MakeLine(10, 0, 10, 20);
    target.AllocPoints();
    target.AppendPoint(0, 0, 0);
    // ProjectPointsTo replaces the target's list with the source's points, placed by unsigned
    // station along the target from (10, 0) upwards, and keeps their z; the target's old point is
    // gone.
    l.ProjectPointsTo(target);
    ASSERT_EQ(target.m_npoints, 2);
    EXPECT_NEAR(target.m_points[0].y, 2, kEps);  // distance, unsigned
    EXPECT_NEAR(target.m_points[1].y, 6, kEps);
    EXPECT_EQ(target.m_points[1].z, 2.0);

    // EndAtLastPoint shortens the line to the last point's station, 6.
    l.EndAtLastPoint();
    EXPECT_NEAR(l.m_length, 6, kEps);
    EXPECT_NEAR(l.m_y2, 6, kEps);
}

// Builds a line of the given length from the origin along +x, with points given as (station, z),
// so each point's x equals its station.
BCLine Profile(std::initializer_list<std::pair<double, double>> station_z, double length = 100)
{
    BCLine l;
    l.SetFromPointAngleLength(0, 0, BC_PI / 2, length);
    l.AllocPoints();
    for (auto [s, z] : station_z)
        l.AddPointAtStation(s, z, 1, 0);
    return l;
}

TEST(BCLine, ClipPointsToStations)
{
    BCLine l = Profile({{0, 0}, {10, 10}, {20, 10}, {30, 0}});
    // A range narrower than about 1e-6 returns 0 and leaves the points as they were.
    EXPECT_EQ(l.ClipPointsToStations(1, 1, 5, 5 + 1e-7), 0);
    EXPECT_EQ(l.m_npoints, 4);
    EXPECT_EQ(l.m_points[0].station, 0.0);

    // b below a: swapped.
    ASSERT_EQ(l.ClipPointsToStations(1, 1, 25, 5), 4);
    // Cut points are interpolated on the z profile: station 5 between (0, 0) and (10, 10) gets z
    // 5, and station 25 between (20, 10) and (30, 0) gets z 5 too.
    EXPECT_NEAR(l.m_points[0].station, 5, kEps);
    EXPECT_NEAR(l.m_points[0].z, 5, kEps);
    EXPECT_NEAR(l.m_points[0].x, 5, kEps);
    EXPECT_NEAR(l.m_points[3].station, 25, kEps);
    EXPECT_NEAR(l.m_points[3].z, 5, kEps);

    // At a point: the points before it go; the end clip extends the last segment.
    l = Profile({{0, 0}, {10, 10}, {20, 10}});
    // The point at station 10 becomes the first point, and the level last segment at z 10 is
    // carried on to station 30.
    ASSERT_EQ(l.ClipPointsToStations(1, 1, 10, 30), 2);
    EXPECT_EQ(l.m_points[0].z, 10.0);
    EXPECT_NEAR(l.m_points[1].station, 30, kEps);
    EXPECT_NEAR(l.m_points[1].z, 10, kEps);

    // First point past lo: it is moved back along the first segment.
    l = Profile({{10, 10}, {20, 20}});
    ASSERT_EQ(l.ClipPointsToStations(1, 0, 0, 15), 2);
    // The first segment rises 1 per unit, so moving back from (10, 10) to station 0 gives z 0.
    EXPECT_NEAR(l.m_points[0].station, 0, kEps);
    EXPECT_NEAR(l.m_points[0].z, 0, kEps);

    // The first point already past hi: nothing.
    l = Profile({{10, 10}, {20, 20}});
    // With the flags (0, 1) and a range of 0 to 5, the first point at 10 already lies past the
    // upper bound, so nothing is done.
    EXPECT_EQ(l.ClipPointsToStations(0, 1, 0, 5), 0);
    EXPECT_EQ(l.m_points[0].station, 10.0);
}

TEST(BCLine, CopyOffsetHeightProfile)
{
    const BCLine level = Profile({{0, 0}, {50, 0}, {100, 0}});
    BCLine out;
    // The arguments are the source, the offset g and the two end flags; on a level profile every
    // point rises straight up by 20 at the same station and x.
    out.CopyOffsetHeightProfile(&level, 20, 0, 0);
    ASSERT_EQ(out.m_npoints, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out.m_points[i].station, level.m_points[i].station, 1e-6) << i;
        EXPECT_NEAR(out.m_points[i].z, 20, 1e-6) << i;
        EXPECT_NEAR(out.m_points[i].x, level.m_points[i].x, 1e-6) << i;
    }

    // A 45 degree slope, ends cut square to the plan: raised by g * sqrt 2 at the same stations.
    const BCLine slope = Profile({{0, 0}, {100, 100}});
    out.CopyOffsetHeightProfile(&slope, 10, 1, 1);
    ASSERT_EQ(out.m_npoints, 2);
    EXPECT_NEAR(out.m_points[0].station, 0, 1e-6);
    // An offset g square to a 45 degree line lifts it vertically by g / cos 45 = g * sqrt 2, about
    // 14.14 for g = 10.
    EXPECT_NEAR(out.m_points[0].z, 10 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(out.m_points[1].station, 100, 1e-6);
    EXPECT_NEAR(out.m_points[1].z, 100 + 10 * std::sqrt(2.0), 1e-6);

    // Ends cut square to the profile.
    out.CopyOffsetHeightProfile(&slope, 10, 0, 0);
    const double h = 10 / std::sqrt(2.0);
    // With both flags 0 the ends move square to the profile: back by g * sin 45 = 10 / sqrt 2,
    // about 7.07, in station, and up by the same amount.
    EXPECT_NEAR(out.m_points[0].station, -h, 1e-6);
    EXPECT_NEAR(out.m_points[0].z, h, 1e-6);
    EXPECT_NEAR(out.m_points[1].station, 100 - h, 1e-6);
    EXPECT_NEAR(out.m_points[1].z, 100 + h, 1e-6);

    // A ridge: the inner corner lies g / cos(45) above the source's corner.
    const BCLine ridge = Profile({{0, 0}, {50, 50}, {100, 0}});
    out.CopyOffsetHeightProfile(&ridge, 10, 1, 1);
    ASSERT_EQ(out.m_npoints, 3);
    EXPECT_NEAR(out.m_points[1].station, 50, 1e-6);
    EXPECT_NEAR(out.m_points[1].z, 50 + 10 * std::sqrt(2.0), 1e-6);

    // One point is raised; g = 0 and no source copy only.
    const BCLine single = Profile({{5, 1}});
    out.CopyOffsetHeightProfile(&single, 3, 0, 0);
    EXPECT_EQ(out.m_points[0].z, 4.0);
    out.CopyOffsetHeightProfile(&level, 0, 0, 0);
    EXPECT_EQ(out.m_points[1].z, 0.0);
    // A null source leaves the output as the previous call left it, so point 1 still has z 0.
    out.CopyOffsetHeightProfile(nullptr, 5, 0, 0);
    EXPECT_EQ(out.m_points[1].z, 0.0);
}

TEST(BCLine, AssignmentCopiesTheWholeList)
{
    BCLine src = MakeLine(1, 2, 3, 4);
    src.m_user_d1 = 5;
    src.m_user_i2 = 6;
    src.AllocPoints();
    src.AddPoint(1, 2, 3, 4, 5);
    // Slot 127 lies beyond the count of 1, yet its value is expected in the copy.
    src.m_points[127].z = 77;  // beyond the count, copied all the same

    BCLine dst;
    // A target whose list holds 16 entries gets a new list of the source's capacity.
    dst.m_points = new BCLinePoint[16]();
    dst.m_npoints_cap = 16;
    dst.m_npoints = 3;
    dst = src;
    EXPECT_EQ(dst.m_npoints_cap, BC_LINE_MAX_POINTS);
    EXPECT_NE(dst.m_points, src.m_points);
    EXPECT_EQ(dst.m_npoints, 1);
    EXPECT_EQ(dst.m_points[127].z, 77.0);
    EXPECT_EQ(dst.m_points[0].type, 2);
    EXPECT_EQ(dst.m_x2, 3.0);
    EXPECT_EQ(dst.m_user_d1, 5.0);
    EXPECT_EQ(dst.m_user_i2, 6);

    // Same capacity: the list is kept.
    BCLinePoint* kept = dst.m_points;
    // With equal capacities the same buffer is reused.
    dst = src;
    EXPECT_EQ(dst.m_points, kept);

    // A source without a list frees the target's.
    const BCLine plain = MakeLine(0, 0, 1, 1);
    // Assigning from a line with no list releases the target's list and zeroes its capacity and
    // count.
    dst = plain;
    EXPECT_EQ(dst.m_points, nullptr);
    EXPECT_EQ(dst.m_npoints_cap, 0);
    EXPECT_EQ(dst.m_npoints, 0);

    // The copy constructor gives the copy its own list and keeps the marker; dst, which equals
    // plain by now, is moved, so its end x of 1 reaches the new line.
    const BCLine copy(src);
    EXPECT_EQ(copy.m_points[0].z, 5.0);
    EXPECT_EQ(copy.m_line_marker, BC_OBJECT_MARKER);
    BCLine moved(std::move(dst));
    EXPECT_EQ(moved.m_x2, 1.0);
}

}  // namespace
