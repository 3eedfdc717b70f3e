/*
 * Tests for path offsetting, parallels, point placement, step search, ray hits, cuts and circle
 * hits on BCArcLine. Fixture paths come from MakePath and AppendElement, where an element of
 * radius r and sweep 0 is a straight of length r. OpenSquare and Bend are the shared shapes.
 * SamePath proves that a failed call changed nothing. The BCArcLinePoints fixture sends output to
 * a capture sink so a test can assert that no error lines were written. WalkStepForCount is a
 * plain reference search that FindStepForCount must match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/core/KCOutput.h"
#include "tests/foundation/geometry/ArcLineCheck.h"

using kctest::ElemSpec;
using kctest::EndsAt;
using kctest::MakePath;
using kctest::PathMatches;

namespace {

constexpr double pi = std::numbers::pi;

// Open square: four straights of 10 joined by three right turns, from (0,0) heading +y.
BCArcLine OpenSquare()
{
    // Heading 0 points along +y, so the first LineTo goes straight ahead; a positive sweep turns
    // clockwise, towards +x.
    BCArcLine p = MakePath(0, 0, 0);
    p.LineTo(0, 10);
    p.LineTo(10, 10);
    p.LineTo(10, 0);
    p.LineTo(0, 0);
    return p;
}

// Straight 10 up to (0,10), a right quarter arc of radius 10 about (10,10) to (10,20), and a
// straight of 10 to (20,20).
BCArcLine Bend(int points = 32)
{
    // The fifth MakePath argument is the point capacity: Bend(2) holds only two points, as
    // StationsNeedRoomAndAPlace relies on, and Bend(0) holds none.
    BCArcLine p = MakePath(0, 0, 0, 16, points);
    p.AppendElement(10, 0);
    p.AppendElement(10, pi / 2);
    p.AppendElement(10, 0);
    return p;
}

bool SamePath(const BCArcLine& a, const BCArcLine& b)
{
    // Compares count, start, end and each element's r and a with exact equality and no tolerance,
    // so a match means the data was left untouched, not merely close. Headings and point lists are
    // not compared.
    if (a.m_cnt != b.m_cnt || a.m_start_x != b.m_start_x || a.m_start_y != b.m_start_y ||
        a.m_end_x != b.m_end_x || a.m_end_y != b.m_end_y)
        return false;
    for (int i = 0; i < a.m_cnt; ++i)
        if (a.m_elements[i].r != b.m_elements[i].r || a.m_elements[i].a != b.m_elements[i].a)
            return false;
    return true;
}

TEST(BCArcLineOffset, MitresCornersAndResizesArcs)
{
    BCArcLine p = OpenSquare();
    // A positive distance moves the path to the right, inside this clockwise square. Each mitred
    // corner takes 1 off each straight that meets it: the end straights have one corner and become
    // 9, the middle ones have two and become 8, and the start moves to x = 1.
    ASSERT_EQ(p.Offset(1), 0);
    EXPECT_TRUE(PathMatches(p, 1, 0, 0, {{9, 0}, {0, pi / 2}, {8, 0}, {0, pi / 2}, {8, 0}, {0, pi / 2}, {9, 0}}));
    BCArcLine q = OpenSquare();
    ASSERT_EQ(q.Offset(-1), 0);
    EXPECT_TRUE(PathMatches(q, -1, 0, 0, {{11, 0}, {0, pi / 2}, {12, 0}, {0, pi / 2}, {12, 0}, {0, pi / 2}, {11, 0}}));

    BCArcLine in = Bend();
    // The arc turns right, so its centre (10,10) lies on the offset side: radius 10 shrinks to 8,
    // and the end moves from (20,20) to (20,18).
    ASSERT_EQ(in.Offset(2), 0);
    EXPECT_TRUE(PathMatches(in, 2, 0, 0, {{10, 0}, {8, pi / 2}, {10, 0}}));
    EXPECT_TRUE(EndsAt(in, 20, 18, pi / 2));
    BCArcLine out = Bend();
    ASSERT_EQ(out.Offset(-2), 0);
    EXPECT_TRUE(PathMatches(out, -2, 0, 0, {{10, 0}, {12, pi / 2}, {10, 0}}));

    // An arc smaller than the distance becomes a corner of the two straights.
    BCArcLine small = MakePath(0, 0, 0);
    small.AppendElement(10, 0);
    small.AppendElement(1, pi / 2);
    small.AppendElement(10, 0);
    // The straights lie on x = 0 and y = 11. Offset by 2 they become x = 2 and y = 9, which meet
    // at (2,9), so each straight becomes 9 long.
    ASSERT_EQ(small.Offset(2), 0);
    EXPECT_TRUE(PathMatches(small, 2, 0, 0, {{9, 0}, {0, pi / 2}, {9, 0}}));

    // A right arc offset by its radius to the right shrinks to a pure turn; the straight after
    // it keeps its length.
    BCArcLine shrink = MakePath(0, 0, 0);
    shrink.AppendElement(5, pi / 2);
    shrink.AppendElement(10, 0);
    // Radius 5 minus a distance of 5 leaves radius 0, which is a pure turn of the same sweep.
    ASSERT_EQ(shrink.Offset(5), 0);
    EXPECT_TRUE(PathMatches(shrink, 5, 0, 0, {{0, pi / 2}, {10, 0}}));
}

TEST(BCArcLineOffset, FailuresChangeNothing)
{
    BCArcLine first = MakePath(0, 0, 0);
    first.AppendElement(5, pi / 2);
    first.AppendElement(10, 0);
    const BCArcLine before(first);
    // The leading arc has no straight before it to form a corner with, so a distance past its
    // radius fails and returns -1.
    EXPECT_EQ(first.Offset(6), -1);
    EXPECT_TRUE(SamePath(first, before));

    // A corner right after an arc has no straight to mitre with.
    BCArcLine late = MakePath(0, 0, 0);
    late.AppendElement(10, 0);
    late.AppendElement(10, pi / 4);
    late.AppendElement(0, pi / 4);
    late.AppendElement(10, 0);
    const BCArcLine late_before(late);
    EXPECT_EQ(late.Offset(1), -1);
    EXPECT_TRUE(SamePath(late, late_before));

    BCArcLine empty = MakePath(1, 1, 0);
    // With no elements the path does not move, and Offset still returns 0.
    EXPECT_EQ(empty.Offset(1), 0);
    EXPECT_TRUE(EndsAt(empty, 1, 1, 0));
    BCArcLine zero = Bend();
    EXPECT_EQ(zero.Offset(0), 0);
    EXPECT_TRUE(SamePath(zero, Bend()));
}

TEST(BCArcLineOffset, CalcParallelGrowsEveryTurn)
{
    BCArcLine src = MakePath(0, 0, 0);
    src.AppendElement(10, 0, 1.0, 2);
    src.AppendElement(0, pi / 2, 1.0, 3);
    src.AppendElement(10, 0);
    BCArcLine t;
    // CalcParallel writes into a separate path, and its positive distance lies to the left: the
    // start is at x = -2. The right corner on the outside grows into an arc of radius 2. Element
    // types and element capacity are carried over from the source.
    ASSERT_EQ(src.CalcParallel(2, t), 1);
    EXPECT_TRUE(PathMatches(t, -2, 0, 0, {{10, 0}, {2, pi / 2}, {10, 0}}));
    EXPECT_EQ(t.m_element_cap, src.m_element_cap);
    EXPECT_EQ(t.m_elements[1].type, 3);
}

TEST(BCArcLineOffset, ParallelPolyline)
{
    BCArcLine src = MakePath(0, 0, 0);
    src.LineTo(0, 10, 0.5, 21);
    src.LineTo(10, 10, 0.5, 22);
    BCArcLine p = MakePath(0, 0, 0, 8);
    int match = -1;
    ASSERT_EQ(p.SetParallelPolyline(src, 1, &match), 0);
    EXPECT_TRUE(PathMatches(p, 1, 0, 0, {{9, 0}, {0, pi / 2}, {9, 0}}));
    // The corner at (0,10) moves diagonally to (1,9), which is sqrt 2 = 1 / cos(pi/4) away from
    // it.
    EXPECT_NEAR(std::hypot(p.m_elements[0].ex - 0, p.m_elements[0].ey - 10), 1 / std::cos(pi / 4), 1e-12);
    EXPECT_EQ(match, 1);
    // The second element takes type 22 from the second LineTo of the source.
    EXPECT_EQ(p.m_elements[1].type, 22);

    // A leading turn sets the direction; an arc is refused and changes nothing.
    BCArcLine turned = MakePath(0, 0, 0);
    turned.AppendElement(0, pi / 2);
    turned.AppendElement(10, 0);
    ASSERT_EQ(p.SetParallelPolyline(turned, 1, &match), 0);
    // The leading turn only sets the heading to +x. To the right of +x lies -y, so the start is
    // (0,-1).
    EXPECT_TRUE(PathMatches(p, 0, -1, pi / 2, {{10, 0}}));
    EXPECT_EQ(match, 0);
    const BCArcLine before(p);
    EXPECT_EQ(p.SetParallelPolyline(Bend(), 1, &match), -1);
    EXPECT_TRUE(SamePath(p, before));
    BCArcLine empty = MakePath(3, 3, pi / 2);
    ASSERT_EQ(p.SetParallelPolyline(empty, 2, nullptr), 0);
    EXPECT_EQ(p.m_cnt, 0);
    // An empty source still moves the end: 2 to the right of heading +x takes (3,3) to (3,1).
    EXPECT_TRUE(EndsAt(p, 3, 1, pi / 2));
}

class BCArcLinePoints : public ::testing::Test {
protected:
    // The sink is a member that dies with the fixture, so TearDown detaches and disables it before
    // later tests run.
    void SetUp() override
    {
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
    }
    KCCaptureSink sink;
};

TEST_F(BCArcLinePoints, DividingPoints)
{
    BCArcLine p = MakePath(0, 0, 0, 4);
    p.AppendElement(10, 0);
    // Four parts of 2.5 give five points, both ends included, each on element 0.
    EXPECT_DOUBLE_EQ(p.AddDividingPoints(4), 2.5);
    ASSERT_EQ(p.m_point_cnt, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(p.m_points[i].y, 2.5 * i, 1e-12);
        EXPECT_NEAR(p.m_points[i].dist, 2.5 * i, 1e-12);
        EXPECT_EQ(p.m_points[i].elem, 0);
    }
    BCArcLine empty = MakePath(0, 0, 0);
    EXPECT_EQ(empty.AddDividingPoints(4), -1);
    EXPECT_EQ(p.AddDividingPoints(0), -1);

    BCArcLine b = Bend(2);
    // Two straights of 10 and a quarter arc of radius 10, whose length is 5 pi.
    const double L = 20 + 5 * pi;
    EXPECT_NEAR(b.AddDividingPoints(7), L / 7, 1e-12);
    ASSERT_EQ(b.m_point_cnt, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(b.GetPointStation(i), i * L / 7, 1e-9) << i;
    EXPECT_EQ(b.m_points[7].elem, 2);

    BCArcLine h = MakePath(0, 0, 0, 4);
    h.AppendElement(100, 0);
    ASSERT_EQ(h.AddDividingPointsWithSpline(5, 0, 100, 0, 0), 0);
    // Zero end slopes give the cubic 3t² - 2t³. For example, t = 0.25 gives 0.1875 - 0.03125 =
    // 0.15625, which is 15.625 of the rise of 100.
    const double heights[] = {0, 15.625, 50, 84.375, 100};
    ASSERT_EQ(h.m_point_cnt, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(h.m_points[i].z, heights[i], 1e-9);
    EXPECT_TRUE(sink.Lines(KCOutputList::Errors).empty());
}

TEST_F(BCArcLinePoints, StationsNeedRoomAndAPlace)
{
    BCArcLine b = Bend(2);
    // Station 15 lies 5 into the arc of radius 10, that is 0.5 rad, and the call returns its
    // element, 1.
    EXPECT_EQ(b.AddPointAtStation(15), 1);
    EXPECT_EQ(b.AddPointAtStation(30 + 5 * pi), -1);  // beyond the end
    EXPECT_EQ(b.AddPointAtStation(5), 0);
    EXPECT_EQ(b.AddPointAtStation(25), -1);            // the list is full
    EXPECT_EQ(b.m_point_cnt, 2);
    EXPECT_NEAR(b.GetPointStation(0), 15, 1e-9);
    EXPECT_NEAR(b.GetPointAngle(0), 0.5, 1e-9);
    EXPECT_NEAR(b.GetPointOffsetInElement(0), 0.5, 1e-9);
    EXPECT_NEAR(b.GetDistanceBetweenPoints(0, 1), 10, 1e-9);
    EXPECT_EQ(b.GetDistanceBetweenPoints(0, 2), -1);
    // An element index past the path makes both station lookup and movement return -1.
    b.m_points[1].elem = 9;
    EXPECT_EQ(b.GetPointStation(1), -1);
    EXPECT_EQ(b.MovePointAlong(1, 1), -1);
    EXPECT_EQ(b.CountDivisions(4), static_cast<int>(std::ceil((20 + 5 * pi) / 4)));
}

TEST_F(BCArcLinePoints, AfterLastAndAlong)
{
    BCArcLine p = MakePath(0, 0, 0, 4, 8);
    p.AppendElement(5, 0);
    // The second argument becomes z. Starting at 3, a further 3 would pass the end at 5, so q
    // stays at the end of element 0.
    ASSERT_NE(p.AddPointAfterLast(3, 1), nullptr);
    const BCArcLinePoint* q = p.AddPointAfterLast(3, 2);
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(p.m_points[0].y, 3, 1e-12);
    EXPECT_NEAR(q->y, 5, 1e-12);
    EXPECT_EQ(q->elem, 0);
    EXPECT_EQ(q->z, 2);

    BCArcLine b = Bend();
    b.AddPointAfterLast(12, 0);
    const BCArcLinePoint* r = b.AddPointAfterLast(3, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->elem, 1);
    EXPECT_NEAR(b.GetPointStation(1), 15, 1e-9);
    // A distance of 0 adds a second point at the same station 15.
    r = b.AddPointAfterLast(0, 7);  // again on the last point
    EXPECT_EQ(r->elem, 1);
    EXPECT_NEAR(b.GetPointStation(2), 15, 1e-9);

    b.OffsetPoints(1);
    // The arc turns right about (10,10), so a shift of 1 to the right leaves its points at radius
    // 9.
    EXPECT_NEAR(std::hypot(b.m_points[1].x - 10, b.m_points[1].y - 10), 9, 1e-9);
    BCArcLine s = MakePath(0, 0, 0, 4, 4);
    s.AppendElement(5, 0);
    s.AddPoint(0, 1, 0, 0);
    EXPECT_EQ(s.MovePointAlong(2, 0), 1);
    EXPECT_NEAR(s.m_points[0].y, 3, 1e-12);
    // Point 0 is now at 3, so a further 3 would pass the end at 5, and the call returns 0.
    EXPECT_EQ(s.MovePointAlong(3, 0), 0);
}

TEST_F(BCArcLinePoints, ChordsStepsAndCounts)
{
    BCArcLine b = Bend();
    ASSERT_NE(b.AddPointAtChordFromLast(5, 0), nullptr);
    ASSERT_NE(b.AddPointAtChordFromLast(5, 0), nullptr);
    EXPECT_EQ(b.m_points[1].elem, 0);
    EXPECT_NEAR(b.m_points[1].y, 10, 1e-12);
    for (int i = 0; i < 6; ++i) {
        const BCArcLinePoint* p = b.AddPointAtChordFromLast(4, 0);
        ASSERT_NE(p, nullptr);
        const BCArcLinePoint& prev = b.m_points[b.m_point_cnt - 2];
        // Each step is measured as a straight chord from the previous point, also on the arc.
        EXPECT_NEAR(std::hypot(p->x - prev.x, p->y - prev.y), 4, 1e-9);
        EXPECT_TRUE(b.IsPointOnArcElement(p->x, p->y, p->elem) || b.IsPointOnLineElement(p->x, p->y, p->elem));
    }
    EXPECT_EQ(b.m_points[b.m_point_cnt - 1].elem, 2);

    double step = 5;
    const double covered = b.DivideByStep(2, step);
    const int n = b.m_point_cnt;
    EXPECT_NEAR(covered, (n - 1) * 5.0, 1e-12);
    // Point 0 is the start, and the first step is the 2 passed in, not 5.
    EXPECT_NEAR(std::hypot(b.m_points[1].x, b.m_points[1].y), 2, 1e-12);
    // step is overwritten with the chord left over from the last point to the end (20,20).
    EXPECT_NEAR(step, std::hypot(20 - b.m_points[n - 1].x, 20 - b.m_points[n - 1].y), 1e-12);
    EXPECT_LT(step, 5);
    step = 0;
    EXPECT_EQ(b.DivideByStep(0, step), 0);

    BCArcLine ten = MakePath(0, 0, 0, 4, 8);
    ten.AppendElement(10, 0);
    EXPECT_DOUBLE_EQ(ten.FindStepForCount(4, 0), 2.5);
    // Counts the list cannot hold, or no count at all, fail at once.
    EXPECT_EQ(ten.FindStepForCount(8, 0), -1);
    EXPECT_EQ(ten.FindStepForCount(0, 0), -1);
    BCArcLine none = MakePath(0, 0, 0, 4, 8);
    EXPECT_EQ(none.FindStepForCount(4, 0), 0);

    BCArcLine bend = Bend();
    const double g = bend.FindStepForCount(6, 0);
    ASSERT_GT(g, 0);
    EXPECT_EQ(bend.m_point_cnt, 7);
    // The search starts at length / n and only goes down, so a strictly smaller result means
    // length / 6 itself gave fewer than six parts.
    EXPECT_LT(g, (20 + 5 * pi) / 6);
}

// The step search as a plain walk down the grid: the step starts at length / n and is lowered
// by 0.1 / n until a division gives at least n parts.
double WalkStepForCount(BCArcLine& p, int n, double first)
{
    const double L = p.GetLength();
    if (L < 1e-6)
        return 0.0;
    // n parts need n + 1 points, so n may not exceed the capacity minus one.
    if (n < 1 || n > p.m_point_cap - 1)
        return -1.0;
    first = std::max(first, 0.0);
    // The grid spacing is 0.1 / n; for example, n = 4 tries length / 4, then 0.025 less each time.
    const double dec = 0.1 / n;
    for (double step = L / n; step > 0.0; step -= dec) {
        // A copy is passed because DivideByStep overwrites its step argument with the remainder.
        double s = step;
        p.DivideByStep(first, s);
        // The first trial that reaches n parts decides: exactly n returns that step, and more than
        // n means the grid skipped n, which is a refusal.
        if (p.m_point_cnt - 1 >= n)
            return p.m_point_cnt - 1 == n ? step : -1.0;
    }
    return -1.0;
}

// A walking line the way a stair makes it: the parallel at the walking distance outside an
// inner side of flights (straights) and turns (corners, or arcs of the inner radius).
struct WalkingLineCase {
    const char* name;
    std::vector<ElemSpec> inner;  // r and sweep; r 0 with a sweep is a corner
    double distance;
};

BCArcLine WalkingLine(const WalkingLineCase& c)
{
    BCArcLine inner = MakePath(0, 0, 0, 16);
    for (const ElemSpec& e : c.inner)
        inner.AppendElement(e.r, e.a);
    BCArcLine wl;
    // There is room for 128 points, well above the 61 that sixty parts need.
    wl.AllocPoints(128);
    EXPECT_EQ(inner.CalcParallel(c.distance, wl), 1) << c.name;
    return wl;
}

TEST(BCArcLineStepSearch, FindsTheStepOfTheWalkDownTheGrid)
{
    const WalkingLineCase cases[] = {
        {"straight", {{4000, 0}}, 500},
        {"one flight", {{3130.5, 0}}, 400},
        {"two flights", {{2500, 0}, {0, pi / 2}, {2500, 0}}, 500},
        {"two flights, rounded", {{2300, 0}, {200, pi / 2}, {2200, 0}}, 450},
        {"two flights, 45 degrees", {{2000, 0}, {0, pi / 4}, {2600, 0}}, 500},
        {"three flights", {{900, 0}, {0, pi / 2}, {1000, 0}, {0, pi / 2}, {500, 0}}, 500},
        {"three flights, rounded", {{800, 0}, {150, pi / 2}, {700, 0}, {150, pi / 2}, {600, 0}}, 400},
        {"three flights, 60 and 120 degrees", {{1500, 0}, {0, pi / 3}, {1200, 0}, {0, 2 * pi / 3}, {1400, 0}}, 550},
        {"spiral", {{300, 3 * pi / 4}, {300, 3 * pi / 4}}, 500},
        {"spiral, full turn", {{300, 2 * pi / 3}, {300, 2 * pi / 3}, {300, 2 * pi / 3}}, 500},
    };
    int refusals = 0;
    for (const WalkingLineCase& c : cases) {
        BCArcLine fast = WalkingLine(c);
        BCArcLine walk = WalkingLine(c);
        for (const double first : {0.0, 180.0}) {
            // Doubles are compared with EXPECT_EQ, so the fast search must land on exactly the
            // same grid value, length / n - k · 0.1 / n.
            for (int n = 1; n <= 60; ++n) {
                const double expected = WalkStepForCount(walk, n, first);
                const double got = fast.FindStepForCount(n, first);
                SCOPED_TRACE(std::string(c.name) + ", first " + std::to_string(first) + ", n " + std::to_string(n));
                if (expected < 0) {
                    EXPECT_EQ(got, -1.0);
                    ++refusals;
                } else {
                    EXPECT_EQ(got, expected);
                }
                // The point list is left as the walk's last trial left it.
                ASSERT_EQ(fast.m_point_cnt, walk.m_point_cnt);
                const BCArcLinePoint& a = fast.m_points[fast.m_point_cnt - 1];
                const BCArcLinePoint& b = walk.m_points[walk.m_point_cnt - 1];
                EXPECT_EQ(a.x, b.x);
                EXPECT_EQ(a.y, b.y);
                EXPECT_EQ(a.elem, b.elem);
            }
        }
    }
    // A full turn cannot be walked in one chord: past the diameter two chords close it at once.
    EXPECT_GT(refusals, 0);
}

struct RayCase {
    const char* name;
    double x, y, angle;
    bool backward;
    // The placed point sits at the start of that element and limits where the ray may hit.
    int first_elem;  // element of a point placed before the ray (-1: none)
    bool hit;
    double hx, hy;
    int elem;
};

class BCArcLineRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(BCArcLineRay, Hits)
{
    const RayCase& c = GetParam();
    BCArcLine b = Bend();
    if (c.first_elem >= 0)
        b.AddPoint(b.m_elements[c.first_elem].sx, b.m_elements[c.first_elem].sy, 0, c.first_elem);
    const int before = b.m_point_cnt;
    // A back ray looks the opposite way from angle: from (-5,5) heading -x only the back ray
    // reaches the first straight.
    const BCArcLinePoint* p = c.backward ? b.AddBackRayIntersectionPoint(c.x, c.y, 3, c.angle)
                                         : b.AddRayIntersectionPoint(c.x, c.y, 3, c.angle);
    if (!c.hit) {
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(b.m_point_cnt, before);
        return;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(b.m_point_cnt, before + 1);
    EXPECT_NEAR(p->x, c.hx, 1e-4);
    EXPECT_NEAR(p->y, c.hy, 1e-4);
    EXPECT_EQ(p->elem, c.elem);
    EXPECT_EQ(p->z, 3);
}

// A ray along x = 5 meets the circle about (10,10) of radius 10 where dy² = 100 - 25, so dy = sqrt
// 75.
const double r75 = std::sqrt(75.0);
// Putting y = x + 11 into (x-10)² + (y-10)² = 100 gives 2x² - 18x + 1 = 0, whose smaller root is
// this value.
const double x2a = (18 - std::sqrt(316.0)) / 4;  // near crossing of y = x + 11 with the arc

// Heading pi/2 is +x and 0 is +y. The forward and back versions of one ray name the same hit.
INSTANTIATE_TEST_SUITE_P(
    Bend, BCArcLineRay,
    ::testing::Values(RayCase{"across_straight", -5, 5, pi / 2, false, -1, true, 0, 5, 0},
                      RayCase{"straight_behind", -5, 5, -pi / 2, false, -1, false, 0, 0, 0},
                      RayCase{"straight_behind_back", -5, 5, -pi / 2, true, -1, true, 0, 5, 0},
                      RayCase{"up_into_arc", 5, 5, 0, false, -1, true, 5, 10 + r75, 1},
                      RayCase{"up_into_arc_back", 5, 5, pi, true, -1, true, 5, 10 + r75, 1},
                      RayCase{"twice_through_arc", 0, 11, pi / 4, false, -1, true, x2a, x2a + 11, 1},
                      RayCase{"twice_through_arc_back", 12, 23, pi / 4, true, -1, true, x2a, x2a + 11, 1},
                      RayCase{"along_straight", 0, -5, 0, false, -1, true, 0, 0, 0},
                      RayCase{"near_start", 0.005, 0, pi / 2, false, -1, true, 0.005, 0, 0},
                      RayCase{"from_last_point_on", -5, 5, pi / 2, false, 2, false, 0, 0, 0},
                      RayCase{"last_straight", 15, 0, 0, false, 1, true, 15, 20, 2}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(BCArcLinePoints, CutsAtPoints)
{
    // Cut behind a point on the arc, and before it.
    BCArcLine b = Bend();
    b.AddPointAfterLast(15, 0);
    const BCArcLinePoint pt = b.m_points[0];
    BCArcLine c(b);
    // Station 15 is 0.5 rad into the arc: cutting behind it leaves the arc with a sweep of 0.5,
    // ending at the point and heading 0.5.
    ASSERT_NE(b.CutAtLastPoint(), nullptr);
    EXPECT_TRUE(PathMatches(b, 0, 0, 0, {{10, 0}, {10, 0.5}}));
    EXPECT_TRUE(EndsAt(b, pt.x, pt.y, 0.5, 1e-9));
    c.CutAtFirstPoint();
    // The copy keeps the rest: the arc remainder of pi/2 - 0.5 starts at the point, and the point
    // is renumbered to element 0.
    EXPECT_TRUE(PathMatches(c, pt.x, pt.y, 0.5, {{10, pi / 2 - 0.5}, {10, 0}}));
    EXPECT_EQ(c.m_points[0].elem, 0);

    // A point on the start of an element cuts behind the element before; one on the end of
    // an element cuts before the next.
    BCArcLine s = Bend();
    s.AddPoint(0, 10, 0, 1);
    s.CutAtLastPoint();
    EXPECT_TRUE(PathMatches(s, 0, 0, 0, {{10, 0}}));
    // A point on the start of the arc cuts the whole arc away, leaving only the first straight.
    EXPECT_EQ(s.m_points[0].elem, 0);
    BCArcLine f = Bend();
    f.AddPoint(0, 10, 0, 0);
    f.AddPoint(20, 20, 0, 2);
    f.CutAtFirstPoint();
    EXPECT_TRUE(PathMatches(f, 0, 10, 0, {{10, pi / 2}, {10, 0}}));
    EXPECT_EQ(f.m_points[0].elem, 0);
    // Dropping element 0 shifts both point indices down by one.
    EXPECT_EQ(f.m_points[1].elem, 1);

    BCArcLine e = Bend(0);
    // Bend(0) can hold no points, so there is nothing to cut at.
    EXPECT_EQ(e.CutAtLastPoint(), nullptr);
    e.CutAtFirstPoint();
    EXPECT_EQ(e.m_cnt, 3);
}

TEST(BCArcLineCircle, ElementWithCircle)
{
    BCArcLine b = Bend();
    double x, y, off;
    ASSERT_EQ(b.IntersectElementWithCircle(1, 0, 10, 10 * std::sqrt(2.0), x, y, off), 1);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
    // On an arc the returned offset is an angle: (10,20) lies pi/2 into the arc. On a straight it
    // is a length, 4 below.
    EXPECT_NEAR(off, pi / 2, 1e-9);
    ASSERT_EQ(b.IntersectElementWithCircle(2, 10, 20, 4, x, y, off), 1);
    EXPECT_NEAR(x, 14, 1e-9);
    EXPECT_NEAR(off, 4, 1e-9);
    ASSERT_EQ(b.IntersectElementWithCircle(0, 0, 0, 4, x, y, off), 1);
    EXPECT_NEAR(y, 4, 1e-9);
    // A circle that coincides with the arc gives 0, and x and y are left at the arc's start
    // (0,10).
    EXPECT_EQ(b.IntersectElementWithCircle(1, 10, 10, 10, x, y, off), 0);  // its own circle
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(b.IntersectElementWithCircle(5, 0, 0, 1, x, y, off), 0);
}

}  // namespace
