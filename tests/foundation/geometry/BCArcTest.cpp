/*
 * Tests for BCArc, which builds an arc from a start point, start direction, radius and sweep, then
 * moves its radius, fills and interpolates its point list, unrolls it onto a BCLine and wraps it
 * back, and copies it. Nearly every arc comes from MakeArc, starting at the origin. A point list
 * exists only after AllocPoints; point calls made before that return null or -1. The tests use the
 * returns 1 and 0 for success and refusal, and -1 for DivideIntoPoints and WrapPointsFromLine
 * failures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/BCArc.h"
#include "foundation/geometry/BCLine.h"

namespace {

constexpr double kEps = 1e-9;

// Checks the build's return here, so a refused arc fails at the call that made it and not at a
// later, more puzzling assertion.
BCArc MakeArc(double sweep, double radius = 10, double angle = 0)
{
    BCArc a;
    EXPECT_EQ(a.SetFromStartAngleRadiusSweep(0, 0, angle, radius, sweep), 1);
    return a;
}

// Init after allocating points and setting geometry must drop the list and restore the defaults,
// m_x1 of 0 and m_cos of 1.
TEST(BCArc, DefaultsAndMarkers)
{
    BCArc a;
    EXPECT_EQ(a.m_radius, 0.0);
    EXPECT_EQ(a.m_cos, 1.0);
    EXPECT_EQ(a.m_points, nullptr);
    EXPECT_EQ(a.m_arc_marker, BC_OBJECT_MARKER);
    a.AllocPoints(4);
    a.SetFromStartAngleRadiusSweep(1, 1, 0, 1, 1);
    a.Init();
    EXPECT_EQ(a.m_points, nullptr);
    EXPECT_EQ(a.m_x1, 0.0);
    EXPECT_EQ(a.m_cos, 1.0);
}

// Inputs are sweep, radius and start angle; the rest are the expected centre, end point, end angle
// and length, with length = |radius| * |sweep|, e.g. 10 * pi/2 = 5pi.
struct ArcCase {
    double sweep, radius, angle;
    double cx, cy, x2, y2, angle2, length;
};

TEST(BCArc, BuildFromStartAngleRadiusSweep)
{
    // A start angle of 0 heads along +y, and a positive sweep puts the centre on the right: (10,
    // 0) for radius 10. With angle pi/2 the heading is +x, so the centre is (0, -5). A full turn
    // ends back at the start with end angle 2pi, which is not folded back.
    const ArcCase cases[] = {
        {BC_PI / 2, 10, 0, 10, 0, 10, 10, BC_PI / 2, 5 * BC_PI},
        {-BC_PI / 2, 10, 0, -10, 0, -10, 10, -BC_PI / 2, 5 * BC_PI},
        {BC_PI / 2, -10, 0, 10, 0, 10, 10, BC_PI / 2, 5 * BC_PI},  // radius taken positive
        {BC_PI, 5, BC_PI / 2, 0, -5, 0, -10, 1.5 * BC_PI, 5 * BC_PI},
        {2 * BC_PI, 5, 0, 5, 0, 0, 0, 2 * BC_PI, 10 * BC_PI},
    };
    for (const ArcCase& c : cases) {
        const BCArc a = MakeArc(c.sweep, c.radius, c.angle);
        EXPECT_NEAR(a.m_cx, c.cx, kEps) << c.sweep;
        EXPECT_NEAR(a.m_cy, c.cy, kEps) << c.sweep;
        EXPECT_NEAR(a.m_x2, c.x2, kEps) << c.sweep;
        EXPECT_NEAR(a.m_y2, c.y2, kEps) << c.sweep;
        EXPECT_NEAR(a.m_angle2, c.angle2, kEps) << c.sweep;
        EXPECT_NEAR(a.m_length, c.length, kEps) << c.sweep;
        EXPECT_GT(a.m_radius, 0.0);
    }

    // A zero sweep and a zero radius are both refused with 0, and the refusal leaves the earlier
    // start and the user fields as they were.
    BCArc a = MakeArc(1.0);
    a.m_user_i1 = 5;
    EXPECT_EQ(a.SetFromStartAngleRadiusSweep(3, 3, 0, 10, 0), 0);
    EXPECT_EQ(a.SetFromStartAngleRadiusSweep(3, 3, 0, 0, 1), 0);
    EXPECT_EQ(a.m_x1, 0.0);
    EXPECT_EQ(a.m_user_i1, 5);
}

// Offset adds to the radius about a fixed centre; -10 would reach radius 0, so it is refused. With
// -9.999 the start moves to x 9.999, and point (10, 10) slides radially to y 0.001 with its z
// kept.
TEST(BCArc, OffsetKeepsTheCentre)
{
    BCArc a = MakeArc(BC_PI / 2);
    a.AllocPoints(8);
    a.AddPointXYZ(10, 10, 3);
    EXPECT_EQ(a.Offset(-10), 0);
    EXPECT_EQ(a.m_radius, 10.0);
    EXPECT_EQ(a.m_points[0].y, 10.0);

    ASSERT_EQ(a.Offset(-9.999), 1);
    EXPECT_NEAR(a.m_radius, 0.001, kEps);
    EXPECT_NEAR(a.m_cx, 10, kEps);
    EXPECT_NEAR(a.m_cy, 0, kEps);
    EXPECT_NEAR(a.m_x1, 9.999, kEps);
    EXPECT_NEAR(a.m_points[0].y, 0.001, kEps);
    EXPECT_EQ(a.m_points[0].z, 3.0);

    ASSERT_EQ(a.OffsetGeometry(4.999), 1);
    EXPECT_NEAR(a.m_radius, 5, kEps);
    EXPECT_NEAR(a.m_points[0].y, 0.001, kEps);  // points untouched
    EXPECT_EQ(a.Offset(0), 1);

    // No radius, or a point at the centre: nothing changes.
    BCArc none;
    EXPECT_EQ(none.Offset(5), 0);
    EXPECT_EQ(none.m_radius, 0.0);
    // The centre is (10, 0), so the second point sits on it; the whole offset is refused and the
    // first point stays put.
    BCArc b = MakeArc(BC_PI / 2);
    b.AllocPoints(4);
    b.AddPointXYZ(5, 0, 0);
    b.AddPointXYZ(10, 0, 0);
    EXPECT_EQ(b.Offset(2), 0);
    EXPECT_EQ(b.m_radius, 10.0);
    EXPECT_EQ(b.m_points[0].x, 5.0);
}

TEST(BCArc, PointsAlongTheArc)
{
    // Both turn directions must give five points on the circle for four parts, running from the
    // start to m_x2, m_y2.
    for (double sweep : {BC_PI / 2, -BC_PI / 2}) {
        BCArc a = MakeArc(sweep);
        EXPECT_EQ(a.AddPointAtDistance(1, 0), nullptr);  // no list
        a.AllocPoints(128);
        ASSERT_EQ(a.DivideIntoPoints(4), 0);
        ASSERT_EQ(a.m_npoints, 5);
        EXPECT_NEAR(a.m_points[0].x, 0, kEps);
        EXPECT_NEAR(a.m_points[0].y, 0, kEps);
        EXPECT_NEAR(a.m_points[4].x, a.m_x2, 1e-9);
        EXPECT_NEAR(a.m_points[4].y, a.m_y2, 1e-9);
        EXPECT_NEAR(a.m_points[2].angle, sweep / 2, kEps);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(std::hypot(a.m_points[i].x - a.m_cx, a.m_points[i].y - a.m_cy), 10, kEps);

        // Past the end by more than the tolerance: refused.
        EXPECT_EQ(a.AddPointAtDistance(1e-4, 0), nullptr);
        EXPECT_EQ(a.m_npoints, 5);

        // Parts are capped at capacity - 2, so 128 slots give 126 parts and 127 points; zero parts
        // empties the list.
        ASSERT_EQ(a.DivideIntoPoints(200), 0);
        EXPECT_EQ(a.m_npoints, 127);
        EXPECT_EQ(a.DivideIntoPoints(0), 0);
        EXPECT_EQ(a.m_npoints, 0);

        // The angles from the start are positive for either sweep sign: for three parts of pi/2,
        // point 1 gets pi/6 and point 3 gets pi/2.
        ASSERT_EQ(a.DivideIntoPointsWithAngles(3), 3);
        EXPECT_NEAR(a.m_points[3].angle_from_start, BC_PI / 2, kEps);
        EXPECT_NEAR(a.m_points[1].angle_from_start, BC_PI / 6, kEps);
    }

    BCArc small = MakeArc(1.0);
    small.AllocPoints(2);
    EXPECT_EQ(small.DivideIntoPoints(4), 0);  // limited to capacity - 2 = 0 parts
    EXPECT_EQ(small.m_npoints, 0);
    BCArc none = MakeArc(1.0);
    EXPECT_EQ(none.DivideIntoPoints(4), -1);

    // The list fills: AddPoint refuses the third point.
    small.AddPoint(1, 1, 1, 0);
    small.AddPointXYZ(1, 1, 1);
    EXPECT_EQ(small.AddPoint(1, 1, 1, 0), nullptr);
    EXPECT_EQ(small.m_npoints, 2);
    // AllocPoints with the same capacity keeps the points; another capacity empties the list.
    small.AllocPoints(2);
    EXPECT_EQ(small.m_npoints, 2);
    small.AllocPoints(0);
    EXPECT_EQ(small.m_points, nullptr);
}

// z is interpolated linearly between the stored points by angle; halfway between z 0 and z 10
// gives 5. A failed call returns flag 0 and zeroed coordinates.
TEST(BCArc, InterpolatePoint)
{
    BCArc a = MakeArc(BC_PI / 2);
    a.AllocPoints(4);
    a.AddPointXYZ(0, 0, 0);     // polar angle -pi/2
    a.AddPointXYZ(10, 10, 10);  // polar angle 0
    const BCArcPoint p = a.InterpolatePoint(BC_PI / 4, 0);
    EXPECT_EQ(p.flag, 1);
    EXPECT_NEAR(p.z, 5, kEps);
    EXPECT_NEAR(p.x, 10 - 10 / std::sqrt(2.0), kEps);
    EXPECT_NEAR(p.y, 10 / std::sqrt(2.0), kEps);
    EXPECT_NEAR(p.angle, -BC_PI / 4, kEps);
    EXPECT_EQ(a.InterpolatePoint(0.1, 1).flag, 0);
    EXPECT_EQ(a.InterpolatePoint(0.1, -1).flag, 0);
    a.AddPointXYZ(10, 10, 3);  // same angle as point 1
    const BCArcPoint q = a.InterpolatePoint(0.1, 1);
    EXPECT_EQ(q.flag, 0);
    EXPECT_EQ(q.x, 0.0);
}

TEST(BCArc, UnrollAndWrap)
{
    // Radius 10: the developed line is 10 times the sweep long, its points a quarter apart.
    for (double sweep : {BC_PI / 2, -BC_PI / 2, 0.5, -0.5}) {
        BCArc a = MakeArc(sweep);
        a.AllocPoints(128);
        ASSERT_EQ(a.DivideIntoPoints(4), 0);
        for (int i = 0; i < a.m_npoints; ++i)
            a.m_points[i].z = 100.0 * i;

        // Each point's station is its distance along the arc: 10 * |sweep| / 4 * i, i.e. 2.5 *
        // |sweep| * i.
        BCLine line;
        a.UnrollToLine(line);
        EXPECT_NEAR(line.m_length, 10.0 * std::fabs(sweep), kEps);
        EXPECT_EQ(line.m_angle, 0.0);
        ASSERT_EQ(line.m_npoints, 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(line.m_points[i].station, 2.5 * std::fabs(sweep) * i, kEps) << sweep << " " << i;
        EXPECT_EQ(line.m_points[2].z, 200.0);

        // Wrapping the unrolled stations back onto a copy must reproduce every x and y and keep
        // each z.
        BCArc b = a;
        ASSERT_EQ(b.WrapPointsFromLine(line), 0);
        ASSERT_EQ(b.m_npoints, 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(b.m_points[i].x, a.m_points[i].x, 1e-9) << sweep << " " << i;
            EXPECT_NEAR(b.m_points[i].y, a.m_points[i].y, 1e-9) << sweep << " " << i;
            EXPECT_EQ(b.m_points[i].z, 100.0 * i);
        }
        EXPECT_NEAR(b.m_points[0].angle, sweep > 0 ? -BC_PI / 2 : BC_PI / 2, kEps);

        // A line longer than the arc by 1e-5 is refused with -1 and leaves the points untouched.
        line.SetLength(line.m_length + 1e-5);
        EXPECT_EQ(b.WrapPointsFromLine(line), -1);
        EXPECT_EQ(b.m_npoints, 5);
    }

    // A list too small for the line's points.
    BCArc a = MakeArc(BC_PI / 2);
    BCLine line;
    line.SetFromPointAngleLength(0, 0, 0, a.m_length);
    line.AllocPoints();
    line.AddStartPoint(0, 0);
    EXPECT_EQ(a.WrapPointsFromLine(line), -1);
}

// Assignment takes the source's capacity and every record, even slot 127 beyond the count, into a
// buffer of its own.
TEST(BCArc, AssignmentCopiesAllRecords)
{
    BCArc src = MakeArc(1.0);
    src.m_user_d2 = 4;
    src.AllocPoints(128);
    src.AddPointAtDistance(0, 2);
    src.m_points[127].z = 9;

    BCArc dst;
    dst.AllocPoints(10);
    dst = src;
    EXPECT_EQ(dst.m_npoints_cap, 128);
    EXPECT_EQ(dst.m_npoints, 1);
    EXPECT_EQ(dst.m_points[127].z, 9.0);
    EXPECT_EQ(dst.m_points[0].z, 2.0);
    EXPECT_NE(dst.m_points, src.m_points);
    EXPECT_EQ(dst.m_user_d2, 4.0);
    EXPECT_EQ(dst.m_cx, src.m_cx);

    const BCArc bare = MakeArc(2.0);
    // Assigning an arc with no list frees the target's list.
    dst = bare;
    EXPECT_EQ(dst.m_points, nullptr);
    EXPECT_EQ(dst.m_sweep, 2.0);

    // Copy construction copies records the same way and sets the marker.
    const BCArc copy(src);
    EXPECT_EQ(copy.m_points[127].z, 9.0);
    EXPECT_EQ(copy.m_arc_marker, BC_OBJECT_MARKER);
}

}  // namespace
