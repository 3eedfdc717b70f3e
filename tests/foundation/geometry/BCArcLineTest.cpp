#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/geometry/BCArcLine.h"
#include "tests/foundation/geometry/ArcLineCheck.h"

using kctest::EndsAt;
using kctest::MakePath;
using kctest::PathMatches;

namespace {

constexpr double pi = std::numbers::pi;

// Square 10 x 10 walked clockwise from (x, y).
BCArcLine Square(double x, double y, bool closed)
{
    BCArcLine p = MakePath(x, y, 0.0);
    p.LineTo(x, y + 10);
    p.LineTo(x + 10, y + 10);
    p.LineTo(x + 10, y);
    if (closed)
        p.LineTo(x, y);
    return p;
}

TEST(BCArcLineBuild, LineToAddsTurnsAndStraights)
{
    BCArcLine p = MakePath(0, 0, 0.3);
    ASSERT_EQ(p.LineTo(0, 10), 1);
    EXPECT_TRUE(PathMatches(p, 0, 0, 0, {{10, 0}}));
    ASSERT_EQ(p.LineTo(10, 10, 2.5, 7), 1);
    EXPECT_TRUE(PathMatches(p, 0, 0, 0, {{10, 0}, {0, pi / 2}, {10, 0}}));
    EXPECT_EQ(p.m_elements[1].extra, 2.5);
    EXPECT_EQ(p.m_elements[2].type, 7);
    // A turn of 0.000005 is dropped; the straight keeps the old direction.
    const double t = pi / 2 + 0.000005;
    ASSERT_EQ(p.LineTo(10 + 10 * std::sin(t), 10 + 10 * std::cos(t)), 1);
    EXPECT_TRUE(PathMatches(p, 0, 0, 0, {{10, 0}, {0, pi / 2}, {10, 0}, {10, 0}}));
    // A point on the end adds nothing.
    ASSERT_EQ(p.LineTo(p.m_end_x + 5e-7, p.m_end_y), 1);
    EXPECT_EQ(p.m_cnt, 4);
}

TEST(BCArcLineBuild, AppendElementNormalisesAndRounds)
{
    BCArcLine p = MakePath(0, 0, 0, 4);
    const BCArcLineElement* e = p.AppendElement(5, 3 * pi / 2, 1.5, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->a, -pi / 2, 1e-12);
    EXPECT_NEAR(e->cx, -5, 1e-12);  // a left arc turns about a centre on the left
    EXPECT_NEAR(e->ex, -5, 1e-12);
    EXPECT_NEAR(e->ey, 5, 1e-12);
    EXPECT_NEAR(e->ea, -pi / 2, 1e-12);
    e = p.AppendElement(5e-7, 0);
    EXPECT_EQ(e->r, 0.0);
    EXPECT_EQ(e->a, 0.0);
    e = p.AppendElement(0, 5e-7);
    EXPECT_EQ(e->a, 0.0);
    EXPECT_NE(p.AppendElement(1, 0), nullptr);
    EXPECT_EQ(p.AppendElement(1, 0), nullptr);  // full
    EXPECT_EQ(p.m_cnt, 4);
    EXPECT_EQ(p.LineTo(100, 100), 0);
}

// Every element carries the sine and cosine of its own start direction, a turn on the spot
// stays on its point (centre included) and each element starts where the one before ends, on
// polylines drawn from the origin and from elsewhere, with arcs between, and reversed.
TEST(BCArcLineBuild, ElementsKeepTheirDirectionAndTurnsStayOnTheirPoint)
{
    struct Case {
        const char* name;
        double x, y, a;
        std::vector<std::pair<double, double>> to;  // LineTo targets
        bool arcs, reverse;
    };
    const Case cases[] = {
        {"from the origin", 0, 0, 0, {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {-5, 3}}, false, false},
        {"through the origin", -10, -10, 0.4, {{-10, 0}, {0, 0}, {0, 12}, {7, 12}, {7, -3}}, false, false},
        {"stringer-like rows", 120.5, 830.25, 0, {{380.5, 1005.0}, {640.5, 1180.0}, {900.5, 1355.0}, {10900.5, 1355.0}},
         false, false},
        {"with arcs", 3, 4, 0.25, {{3, 20}, {15, 20}, {15, -6}}, true, false},
        {"reversed", 3, 4, 0.25, {{3, 20}, {15, 20}, {15, -6}, {-4, -6}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BCArcLine p = MakePath(c.x, c.y, c.a, 40);
        for (const auto& [x, y] : c.to) {
            ASSERT_EQ(p.LineTo(x, y), 1);
            if (c.arcs) {
                p.AppendElement(2.5, pi / 3);
                p.AppendElement(0.0, -pi / 6);
            }
        }
        double end_x = p.m_end_x, end_y = p.m_end_y;
        if (c.reverse) {
            ASSERT_EQ(p.Reverse(), 1);
            end_x = c.x;
            end_y = c.y;
        }
        ASSERT_GT(p.m_cnt, 3);
        double x = p.m_start_x, y = p.m_start_y;
        for (int i = 0; i < p.m_cnt; ++i) {
            const BCArcLineElement& e = p.m_elements[i];
            EXPECT_EQ(e.sin_sa, std::sin(e.sa)) << i;
            EXPECT_EQ(e.cos_sa, std::cos(e.sa)) << i;
            EXPECT_EQ(e.sx, x) << i;
            EXPECT_EQ(e.sy, y) << i;
            if (e.IsPureTurn()) {
                EXPECT_EQ(e.ex, e.sx) << i;
                EXPECT_EQ(e.ey, e.sy) << i;
                EXPECT_EQ(e.cx, e.sx) << i;
                EXPECT_EQ(e.cy, e.sy) << i;
                EXPECT_NEAR(e.ea, BCArcLine::NormAngle(e.sa + e.a), 1e-15) << i;
            }
            x = e.ex;
            y = e.ey;
        }
        EXPECT_NEAR(x, end_x, 1e-9);
        EXPECT_NEAR(y, end_y, 1e-9);
    }
}

TEST(BCArcLineBuild, TurnToReplacesALastTurn)
{
    BCArcLine p = MakePath(0, 0, 0);
    p.LineTo(0, 10);
    ASSERT_EQ(p.TurnTo(pi / 2), 1);
    ASSERT_EQ(p.TurnTo(pi), 1);
    EXPECT_TRUE(PathMatches(p, 0, 0, 0, {{10, 0}, {0, pi}}));
    EXPECT_TRUE(EndsAt(p, 0, 10, pi));
    // Turning back to the straight's direction leaves only the straight.
    ASSERT_EQ(p.TurnTo(0), 1);
    EXPECT_TRUE(PathMatches(p, 0, 0, 0, {{10, 0}}));
    // Replacing a path's only element keeps its points.
    BCArcLine t = MakePath(0, 0, 0, 4, 2);
    t.AppendElement(0, 0.5);
    t.AddPoint(0, 0, 0, 0);
    ASSERT_EQ(t.TurnTo(0.2), 1);
    EXPECT_TRUE(PathMatches(t, 0, 0, 0, {{0, 0.2}}));
    EXPECT_EQ(t.m_point_cnt, 1);
    BCArcLine empty = MakePath(1, 2, 0);
    ASSERT_EQ(empty.TurnTo(1.0), 1);
    EXPECT_EQ(empty.m_start_angle, 1.0);
    EXPECT_EQ(empty.m_end_angle, 1.0);
    EXPECT_EQ(empty.m_cnt, 0);
}

TEST(BCArcLineBuild, ArcToAroundCentre)
{
    BCArcLine p = MakePath(0, -5, 0);
    p.AppendElement(5, 0);
    p.TurnTo(0.4);
    ASSERT_EQ(p.ArcToAroundCentre(1, 10, 10, 10, 0), 1);
    EXPECT_TRUE(PathMatches(p, 0, -5, 0, {{5, 0}, {10, pi / 2}}));
    EXPECT_TRUE(EndsAt(p, 10, 10, pi / 2));
    // Radii that differ, a point on the centre, and a flag against the shorter arc's side
    // give 0 and change nothing.
    BCArcLine q = MakePath(0, 0, 0);
    EXPECT_EQ(q.ArcToAroundCentre(1, 10, 10.5, 10, 0), 0);
    EXPECT_EQ(q.ArcToAroundCentre(1, 10, 0, 10, 0), 0);
    EXPECT_EQ(q.ArcToAroundCentre(0, 10, 10, 10, 0), 0);
    EXPECT_EQ(q.m_cnt, 0);
    EXPECT_TRUE(EndsAt(q, 0, 0, 0));
    ASSERT_EQ(q.ArcToAroundCentre(0, -10, 10, -10, 0), 1);
    EXPECT_TRUE(PathMatches(q, 0, 0, 0, {{10, -pi / 2}}));
}

TEST(BCArcLineBuild, AppendJoinsAndRefusesWithoutChange)
{
    BCArcLine a = MakePath(0, 0, 0, 5);
    a.LineTo(0, 10);
    BCArcLine b = MakePath(10, 10, pi / 2, 4);
    b.AppendElement(5, 0);
    ASSERT_EQ(a.Append(b), 1);
    EXPECT_TRUE(PathMatches(a, 0, 0, 0, {{10, 0}, {0, pi / 2}, {10, 0}, {5, 0}}));
    // Not enough room for the other path: nothing changes, not even the joining line.
    BCArcLine c = MakePath(0, 0, 0, 4);
    c.LineTo(0, 10);
    b.AppendElement(5, 0);
    EXPECT_EQ(c.Append(b), 0);
    EXPECT_TRUE(PathMatches(c, 0, 0, 0, {{10, 0}}));
    BCArcLine empty = MakePath(3, 3, 0);
    EXPECT_EQ(c.Append(empty), 1);
    EXPECT_EQ(c.m_cnt, 1);
}

TEST(BCArcLineQuery, LengthAreaAndBoxes)
{
    BCArcLine p = MakePath(0, 0, 0);
    p.AppendElement(10, 0);
    p.AppendElement(0, pi / 2);
    p.AppendElement(5, pi / 2);
    EXPECT_NEAR(p.GetLength(), 10 + 2.5 * pi, 1e-12);

    EXPECT_NEAR(Square(0, 0, true).CalcArea(), 100, 1e-9);
    EXPECT_NEAR(Square(20, 0, false).CalcArea(), 100, 1e-9);
    // A full circle of two half arcs, clockwise and anticlockwise.
    BCArcLine circle = MakePath(0, 0, 0);
    circle.AppendElement(5, pi / 2);
    circle.AppendElement(5, pi / 2);
    circle.AppendElement(5, pi / 2);
    circle.AppendElement(5, pi / 2);
    EXPECT_NEAR(circle.CalcArea(), 25 * pi, 1e-9);
    BCArcLine left = MakePath(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        left.AppendElement(5, -pi / 2);
    EXPECT_NEAR(left.CalcArea(), 25 * pi, 1e-9);

    // A right quarter arc heading from -pi/4 to pi/4 passes the leftmost point of its circle.
    double x0, y0, x1, y1;
    BCArcLine arc = MakePath(0, 0, -pi / 4);
    arc.AppendElement(5, pi / 2);
    const BCArcLineElement& e = arc.m_elements[0];
    arc.GetElementBox(0, x0, y0, x1, y1);
    EXPECT_NEAR(x0, e.cx - 5, 1e-12);
    EXPECT_NEAR(y0, 0, 1e-12);
    EXPECT_EQ(arc.IsInElementBox(0, x0 - 5e-7, e.cy), 1);
    EXPECT_EQ(arc.IsInElementBox(0, x0 - 2e-6, e.cy), 0);
    EXPECT_EQ(arc.IsInElementBox(3, 0, 0), 0);
    EXPECT_EQ(arc.IsPointOnArcElement(e.cx - 5, e.cy, 0), 1);
    EXPECT_EQ(arc.IsPointOnArcElement(e.cx - 4.9, e.cy, 0), 0);
    p.GetBoundingBox(x0, y0, x1, y1);
    EXPECT_NEAR(x0, 0, 1e-12);
    EXPECT_NEAR(y0, 0, 1e-12);
    EXPECT_NEAR(x1, 5, 1e-12);
    EXPECT_NEAR(y1, 10, 1e-12);

    BCArcLine sq = Square(0, 0, false);
    EXPECT_EQ(sq.IsPolyline(), 1);
    EXPECT_EQ(sq.IsPointOnLineElement(0, 5, 0), 1);
    EXPECT_EQ(sq.IsPointOnLineElement(0.01, 5, 0), 0);
    EXPECT_EQ(p.IsPolyline(), 0);
}

// Quarter arcs of radius 100 from the origin whose direction passes south (angle pi, where
// the stored angles jump from pi to -pi) or west: the box reaches the circle's easternmost,
// westernmost or lowest point.
TEST(BCArcLineQuery, BoxesOfArcsTurningThroughSouthAndWest)
{
    const double h = 100.0 / std::sqrt(2.0);
    struct Case {
        const char* what;
        double start, sweep;
        double xmin, ymin, xmax, ymax;
    };
    const Case cases[] = {
        {"clockwise from south-east to south-west", 3 * pi / 4, pi / 2, 0.0, -2 * h, 100.0 - h, 0.0},
        {"anticlockwise from south-west to south-east", -3 * pi / 4, -pi / 2, h - 100.0, -2 * h, 0.0, 0.0},
        {"clockwise from south-west to north-west", -3 * pi / 4, pi / 2, -2 * h, h - 100.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BCArcLine arc = MakePath(0, 0, c.start);
        arc.AppendElement(100, c.sweep);
        double x0, y0, x1, y1;
        arc.GetBoundingBox(x0, y0, x1, y1);
        EXPECT_NEAR(x0, c.xmin, 1e-9);
        EXPECT_NEAR(y0, c.ymin, 1e-9);
        EXPECT_NEAR(x1, c.xmax, 1e-9);
        EXPECT_NEAR(y1, c.ymax, 1e-9);
    }
}

TEST(BCArcLineQuery, ElementsEqualNeedsTheOtherToBeLongEnough)
{
    BCArcLine a = Square(0, 0, false);
    BCArcLine b = Square(5, 5, true);
    EXPECT_EQ(a.ElementsEqual(1e-6, 1e-6, b), 1);
    EXPECT_EQ(b.ElementsEqual(1e-6, 1e-6, a), 0);
    b.m_elements[2].r = 10.7;
    EXPECT_EQ(a.ElementsEqual(0.8, 0.2, b), 1);
    EXPECT_EQ(a.ElementsEqual(0.5, 0.2, b), 0);
    BCArcLine empty;
    EXPECT_EQ(empty.ElementsEqual(0, 0, a), 1);
}

TEST(BCArcLineQuery, YAtXOnStraights)
{
    BCArcLine p = MakePath(0, 0, pi / 4);
    p.AppendElement(std::sqrt(200.0), 0);
    p.TurnTo(pi / 2);
    p.AppendElement(10, 0);
    EXPECT_NEAR(p.GetYAtX(-5), 0, 1e-12);
    EXPECT_NEAR(p.GetYAtX(5), 5, 1e-9);
    EXPECT_NEAR(p.GetYAtX(15), 10, 1e-9);
    EXPECT_NEAR(p.GetYAtX(25), 10, 1e-9);
    BCArcLine back(p);
    ASSERT_EQ(back.Reverse(), 1);
    EXPECT_NEAR(back.GetYAtX(5), 5, 1e-9);
    BCArcLine arc = MakePath(0, 0, 0);
    arc.AppendElement(10, pi / 2);
    EXPECT_NEAR(arc.GetYAtX(5), std::sqrt(75.0), 1e-9);
    BCArcLine down = MakePath(0, 20, pi);
    down.AppendElement(10, -pi / 2);  // bulges the other way, the lower crossing counts
    EXPECT_NEAR(down.GetYAtX(5), 20 - std::sqrt(75.0), 1e-9);
}

TEST(BCArcLineEdit, ReverseTurnsStartAndNegatesSweeps)
{
    BCArcLine p = MakePath(0, 0, 0);
    p.AppendElement(10, 0, 1.0, 1);
    p.AppendElement(5, pi / 2, 2.0, 2);
    p.AppendElement(0, -pi / 2, 3.0, 3);
    ASSERT_EQ(p.Reverse(), 1);
    EXPECT_TRUE(PathMatches(p, 5, 15, pi, {{0, pi / 2}, {5, -pi / 2}, {10, 0}}));
    EXPECT_NEAR(p.m_start_angle, pi, 1e-12);
    EXPECT_TRUE(EndsAt(p, 0, 0, pi));
    EXPECT_EQ(p.m_elements[0].type, 3);
    EXPECT_EQ(p.m_elements[2].extra, 1.0);

    BCArcLine q = MakePath(0, 0, -pi / 2);
    q.AppendElement(3, 0);
    ASSERT_EQ(q.Reverse(), 1);
    EXPECT_NEAR(q.m_start_angle, pi / 2, 1e-12);
}

TEST(BCArcLineEdit, ReverseWithPointsReversesThePointList)
{
    BCArcLine p = MakePath(0, 0, 0, 8, 8);
    p.AppendElement(10, 0);
    p.AppendElement(0, pi / 2);
    p.AppendElement(10, 0);
    p.AddPoint(0, 2, 1, 0)->dist = 0.5;
    p.AddPoint(4, 10, 2, 2)->dist = 0.7;
    ASSERT_EQ(p.ReverseWithPoints(), 1);
    EXPECT_EQ(p.m_points[0].x, 4);
    EXPECT_EQ(p.m_points[0].z, 2);
    EXPECT_EQ(p.m_points[0].elem, 0);
    EXPECT_EQ(p.m_points[0].dist, 0.5);
    EXPECT_EQ(p.m_points[1].elem, 2);
}

TEST(BCArcLineEdit, PolygonizeAQuarterCircle)
{
    BCArcLine p = MakePath(0, 0, 0);
    p.AppendElement(10, pi / 2, 4.0, 9);
    auto poly = p.CreatePolygonized(20);
    ASSERT_NE(poly, nullptr);
    const double c = 2 * 10 * std::sin(pi / 20);
    EXPECT_TRUE(PathMatches(*poly, 0, 0, 0,
                            {{0, pi / 20}, {c, 0}, {0, pi / 10}, {c, 0}, {0, pi / 10}, {c, 0}, {0, pi / 10},
                             {c, 0}, {0, pi / 10}, {c, 0}, {0, pi / 20}}));
    EXPECT_TRUE(EndsAt(*poly, 10, 10, pi / 2));
    EXPECT_EQ(p.CreatePolygonized(0), nullptr);
    // A path without arcs comes back as a copy.
    auto copy = Square(0, 0, false).CreatePolygonized(5);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_cnt, 5);
}

TEST(BCArcLineEdit, MergeJoinsRuns)
{
    BCArcLine p = MakePath(0, 0, 0);
    p.AppendElement(3, 0, 1.5, 4);
    p.AppendElement(4, 0, 2.5, 5);
    p.MergeElements();
    EXPECT_TRUE(PathMatches(p, 0, 0, 0, {{7, 0}}));
    EXPECT_EQ(p.m_elements[0].extra, 1.5);
    EXPECT_EQ(p.m_elements[0].type, 4);

    // Equal arcs join; arcs never grow past half a turn; opposite turns join only when the
    // sign does not count; zero straights go unless kept.
    BCArcLine q = MakePath(0, 0, 0);
    q.AppendElement(5, pi / 4);
    q.AppendElement(5, pi / 4);
    q.AppendElement(5, pi / 2);
    q.AppendElement(5, pi / 4);
    q.AppendElement(0, 0);
    q.AppendElement(0, 0.3);
    q.AppendElement(0, -0.1);
    BCArcLine q1(q), q2(q), q3(q);
    q1.MergeElements();
    EXPECT_TRUE(PathMatches(q1, 0, 0, 0, {{5, pi}, {5, pi / 4}, {0, 0.3}, {0, -0.1}}));
    q2.MergeElementsDropEmpty();
    EXPECT_TRUE(PathMatches(q2, 0, 0, 0, {{5, pi}, {5, pi / 4}, {0, 0.2}}));
    const BCArcLineElement* last = q3.MergeElementsKeepData();
    EXPECT_TRUE(PathMatches(q3, 0, 0, 0, {{5, pi}, {5, pi / 4}, {0, 0}, {0, 0.2}}));
    EXPECT_EQ(last, &q3.m_elements[3]);

    // Only zero straights: one straight of 0 stays.
    BCArcLine z = MakePath(1, 1, 0);
    z.AppendElement(0, 0);
    z.AppendElement(0, 0);
    z.MergeElements();
    EXPECT_TRUE(PathMatches(z, 1, 1, 0, {{0, 0}}));

    BCArcLine l = MakePath(0, 0, 0);
    l.AppendElement(2, 0, 1, 1);
    l.AppendElement(3, 0, 1, 1);
    l.AppendElement(5, pi / 2, 7, 8);
    l.AppendElement(0, 0);
    l.MergeLines();
    EXPECT_TRUE(PathMatches(l, 0, 0, 0, {{5, 0}, {5, pi / 2}}));
    EXPECT_EQ(l.m_elements[0].type, 0);
    EXPECT_EQ(l.m_elements[1].type, 8);
}

TEST(BCArcLineEdit, RemoveElementsKeepsPointsOnTheirElements)
{
    BCArcLine p = Square(0, 0, true);
    p.AllocPoints(8);
    p.AddPoint(0, 5, 0, 0);
    p.AddPoint(5, 10, 0, 2);
    p.AddPoint(10, 5, 0, 4);
    p.RemoveFirstElements(2);
    EXPECT_TRUE(PathMatches(p, 0, 10, pi / 2, {{10, 0}, {0, pi / 2}, {10, 0}, {0, pi / 2}, {10, 0}}));
    EXPECT_EQ(p.m_points[0].elem, 0);
    EXPECT_EQ(p.m_points[1].elem, 0);
    EXPECT_EQ(p.m_points[2].elem, 2);
    p.RemoveLastElements(2);
    EXPECT_TRUE(EndsAt(p, 10, 0, pi));
    p.RemoveFirstElements(0);
    EXPECT_EQ(p.m_cnt, 3);
    p.RemoveLastElements(3);
    EXPECT_EQ(p.m_cnt, 0);
    EXPECT_EQ(p.m_point_cnt, 0);
    EXPECT_TRUE(EndsAt(p, 0, 10, pi / 2));

    BCArcLine t = MakePath(0, 0, 0);
    t.AppendElement(0, 0.5);
    t.AppendElement(10, 0);
    t.AppendElement(0, 0.5);
    t.TrimZeroEnds();
    EXPECT_TRUE(PathMatches(t, 0, 0, 0.5, {{10, 0}}));
}

TEST(BCArcLineEdit, TransformsRebuildFromTheStart)
{
    BCArcLine p = MakePath(0, 0, 0, 8, 4);
    p.AppendElement(10, 0, 3.0, 3);
    p.AppendElement(5, pi / 2, 3.0, 3);
    p.AddPoint(0, 5, 0, 0);
    p.MoveTo(1, 2);
    EXPECT_TRUE(PathMatches(p, 1, 2, 0, {{10, 0}, {5, pi / 2}}));
    EXPECT_EQ(p.m_elements[0].type, 0);
    EXPECT_EQ(p.m_points[0].x, 1);
    EXPECT_EQ(p.m_points[0].y, 7);
    p.RotateAbout(1, 2, pi / 2);
    EXPECT_TRUE(PathMatches(p, 1, 2, pi / 2, {{10, 0}, {5, pi / 2}}));
    EXPECT_NEAR(p.m_points[0].x, 6, 1e-12);
    EXPECT_NEAR(p.m_points[0].y, 2, 1e-12);
    p.AppendElement(1, 0, 2.0, 2);
    p.MirrorX();
    EXPECT_TRUE(PathMatches(p, -1, 2, -pi / 2, {{10, 0}, {5, -pi / 2}, {1, 0}}));
    EXPECT_EQ(p.m_elements[2].type, 2);
    EXPECT_NEAR(p.m_points[0].x, -6, 1e-12);
}

TEST(BCArcLineStorage, CopiesAndRawAssignment)
{
    BCArcLine a = MakePath(1, 2, 0.5, 6, 3);
    a.AppendElement(4, 0);
    a.AddPoint(1, 3, 0, 0);
    a.m_data1 = 11;
    BCArcLine b;
    b = a;
    EXPECT_EQ(b.m_element_cap, 6);
    EXPECT_EQ(b.m_point_cap, 3);
    EXPECT_EQ(b.m_point_cnt, 1);
    EXPECT_EQ(b.m_data1, 11);
    EXPECT_TRUE(PathMatches(b, 1, 2, 0.5, {{4, 0}}));
    EXPECT_NE(b.m_elements, a.m_elements);

    // A target that was never constructed is not freed from.
    BCArcLine raw;
    BCArcLineElement stack_elements[1];
    raw.m_elements = stack_elements;
    raw.m_element_cap = 99;
    raw.m_marker2 = 0;
    raw = a;
    EXPECT_EQ(raw.m_marker2, BC_OBJECT_MARKER);
    EXPECT_NE(raw.m_elements, stack_elements);
    EXPECT_TRUE(PathMatches(raw, 1, 2, 0.5, {{4, 0}}));

    // A source without arrays frees the target's.
    BCArcLine none;
    b = none;
    EXPECT_EQ(b.m_elements, nullptr);
    EXPECT_EQ(b.m_points, nullptr);
    EXPECT_EQ(b.m_cnt, 0);
    EXPECT_EQ(b.m_element_cap, 0);

    // Allocating the same room keeps the path; another room empties it.
    a.AllocElements(6);
    EXPECT_EQ(a.m_cnt, 1);
    a.AllocElements(7);
    EXPECT_EQ(a.m_cnt, 0);
    EXPECT_EQ(a.m_start_x, 0.0);
}

// A path with lists of room n, filled but for the last element and point, which carry data
// beyond the counts.
BCArcLine UsedPath(int n)
{
    BCArcLine p = MakePath(3, 4, 0.25, n, n);
    for (int k = 0; k + 1 < n; ++k) {
        p.AppendElement(2.0 + k, k % 2 ? 0.2 : 0.0, 1.5, 7);
        p.AddPoint(k, k + 1.0, 5.0, k);
    }
    p.m_elements[n - 1].extra = 99.0;
    p.m_points[n - 1].value = 99.0;
    return p;
}

bool SameElement(const BCArcLineElement& a, const BCArcLineElement& b)
{
    return a.r == b.r && a.a == b.a && a.cx == b.cx && a.cy == b.cy && a.sx == b.sx && a.sy == b.sy &&
           a.sa == b.sa && a.ex == b.ex && a.ey == b.ey && a.ea == b.ea && a.sin_sa == b.sin_sa &&
           a.cos_sa == b.cos_sa && a.extra == b.extra && a.type == b.type;
}

bool SamePoint(const BCArcLinePoint& a, const BCArcLinePoint& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.dist == b.dist && a.value == b.value && a.data == b.data &&
           a.flag == b.flag && a.elem == b.elem;
}

// Everything a caller can see of the two paths is the same, every record up to the capacity
// included.
::testing::AssertionResult SamePath(const BCArcLine& a, const BCArcLine& b)
{
    if ((a.m_elements == nullptr) != (b.m_elements == nullptr) || (a.m_points == nullptr) != (b.m_points == nullptr))
        return ::testing::AssertionFailure() << "one path has a list the other has not";
    if (a.m_cnt != b.m_cnt || a.m_element_cap != b.m_element_cap || a.m_point_cnt != b.m_point_cnt ||
        a.m_point_cap != b.m_point_cap)
        return ::testing::AssertionFailure() << "counts " << a.m_cnt << "/" << a.m_element_cap << ", "
                                             << a.m_point_cnt << "/" << a.m_point_cap << " against " << b.m_cnt
                                             << "/" << b.m_element_cap << ", " << b.m_point_cnt << "/"
                                             << b.m_point_cap;
    if (a.m_start_x != b.m_start_x || a.m_start_y != b.m_start_y || a.m_start_angle != b.m_start_angle ||
        a.m_end_x != b.m_end_x || a.m_end_y != b.m_end_y || a.m_end_angle != b.m_end_angle)
        return ::testing::AssertionFailure() << "start or end differs";
    for (int i = 0; a.m_elements && i < a.m_element_cap; ++i)
        if (!SameElement(a.m_elements[i], b.m_elements[i]))
            return ::testing::AssertionFailure() << "element " << i << " differs";
    for (int i = 0; a.m_points && i < a.m_point_cap; ++i)
        if (!SamePoint(a.m_points[i], b.m_points[i]))
            return ::testing::AssertionFailure() << "point " << i << " differs";
    return ::testing::AssertionSuccess();
}

// A path that held lists before (emptied by copying an empty path over it, or not) and gets
// lists of room n holds, accepts and refuses exactly what a path that never held any does,
// and a copy over it is the source to the last record.
TEST(BCArcLineStorage, ReusedPathBehavesAsFresh)
{
    const struct {
        int used;  // room of the lists held before
        int n;     // room asked for then
    } cases[] = {{8, 8}, {8, 3}, {8, 1}, {8, 20}, {8, 0}, {300, 200}, {300, 4}, {4, 300}};
    for (const auto& c : cases) {
        for (const bool emptied : {true, false}) {
            SCOPED_TRACE(testing::Message() << "room " << c.used << " then " << c.n << (emptied ? ", emptied" : ""));
            if (!emptied && c.n == c.used)
                continue;  // the same room keeps the path (BCArcLineStorage.CopiesAndRawAssignment)
            BCArcLine p = UsedPath(c.used);
            if (emptied) {
                p = BCArcLine();
                EXPECT_TRUE(SamePath(p, BCArcLine()));
            }
            BCArcLine fresh;
            for (BCArcLine* q : {&p, &fresh}) {
                q->AllocElements(c.n);
                q->AllocPoints(c.n);
            }
            EXPECT_TRUE(SamePath(p, fresh));

            // Filled to the room, then one more is refused.
            for (BCArcLine* q : {&p, &fresh}) {
                q->SetStart(1, 2, 0.5);
                for (int k = 0; k < c.n; ++k) {
                    EXPECT_NE(q->AppendElement(1.0 + k, k % 3 ? 0.0 : -0.3), nullptr);
                    q->AddPoint(k, 2.0 * k, 1.0, k);
                }
                EXPECT_EQ(q->AppendElement(1.0, 0.0), nullptr);
                EXPECT_EQ(q->m_cnt, c.n);
                q->AddPoint(-1.0, -2.0, 0.0, 0);  // refused, or over the only point
            }
            EXPECT_TRUE(SamePath(p, fresh));

            // A copy over it gives the source's room and every record, those beyond the counts
            // included.
            const BCArcLine source = UsedPath(std::max(c.n, 2));
            p = source;
            EXPECT_TRUE(SamePath(p, source));
            EXPECT_NE(p.m_elements, source.m_elements);
        }
    }
}

TEST(BCArcLineBuild, SetLineAndSetStart)
{
    BCArcLine p = MakePath(0, 0, 0, 4, 2);
    p.AddPoint(0, 0, 0, 0);
    EXPECT_EQ(p.SetLine(1, 1, 1 + 5e-7, 1), nullptr);
    EXPECT_EQ(p.m_cnt, 0);
    EXPECT_EQ(p.m_point_cnt, 0);
    ASSERT_NE(p.SetLine(1, 1, 4, 5), nullptr);
    EXPECT_TRUE(PathMatches(p, 1, 1, std::atan2(3, 4), {{5, 0}}));
    p.SetStart(0, 0, 0);
    EXPECT_TRUE(PathMatches(p, 0, 0, 0, {{5, 0}}));
}

}  // namespace
