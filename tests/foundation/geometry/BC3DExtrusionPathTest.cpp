#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BCArcLine.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(BC3DExtrusionPath, PathPointsAreMergedAndBounded)
{
    BC3DExtrusionPath path;
    ASSERT_NE(path.AddPathPoint(0, 0, 0), nullptr);
    EXPECT_EQ(path.AddPathPoint(1e-7, -1e-7, 5e-7), nullptr);  // within 1e-6: merged
    EXPECT_EQ(path.m_path_cnt, 1);
    for (int i = 1; i < 256; ++i)
        ASSERT_NE(path.AddPathPoint(i * 10.0, 0, 0), nullptr) << i;
    EXPECT_EQ(path.AddPathPoint(5000, 0, 0), nullptr);  // the 257th
    EXPECT_EQ(path.m_path_cnt, 256);
    path.m_locked = 1;
    BC3DExtrusionPath locked;
    locked.m_locked = 1;
    EXPECT_EQ(locked.AddPathPoint(0, 0, 0), nullptr);
}

TEST(BC3DExtrusionPath, Sections)
{
    BC3DExtrusionPath path;
    ASSERT_EQ(path.SetCircleSection(20), 1);
    EXPECT_EQ(path.m_section_cnt, 16);
    EXPECT_EQ(path.m_rectangular, 0);
    EXPECT_NEAR(path.m_section[0].y, 20, 1e-12);
    EXPECT_NEAR(path.m_section[15].x, 0, 1e-12);
    EXPECT_NEAR(path.m_section[15].y, 20, 1e-12);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(path.m_section[i].Length(), 20, 1e-12);
    EXPECT_LT(path.m_section[3].x, 0);  // running round from +y towards -x
    ASSERT_EQ(path.SetRectSection(40, 20), 1);
    EXPECT_EQ(path.m_half_width, 20.0);
    EXPECT_EQ(path.m_section[0].x, -10.0);
    EXPECT_EQ(path.m_section[0].y, 20.0);

    BC3DExtrusionPathVert vert;
    EXPECT_EQ(vert.NotchRectSection(5, 0), 0);  // not a rectangle yet
    ASSERT_EQ(vert.SetRectSection(40, 60), 1);
    EXPECT_EQ(vert.NotchRectSection(0, 0), 0);
    EXPECT_EQ(vert.NotchRectSection(-1, 0), 0);
    ASSERT_EQ(vert.NotchRectSection(10, 0), 1);
    ASSERT_EQ(vert.m_section_cnt, 6);
    EXPECT_EQ(vert.m_section[1].x, 20.0);
    EXPECT_EQ(vert.m_section[1].y, -20.0);  // 10 from the side at y = -30
    EXPECT_EQ(vert.m_section[4].x, -20.0);
    EXPECT_EQ(vert.m_section[4].y, -20.0);
    EXPECT_EQ(vert.NotchRectSection(10, 0), 0);  // no longer a 4-point rectangle
    vert.SetRectSection(40, 60);
    // two kinks, 10 and 15 from the near side: vertices under both, on both long sides
    ASSERT_EQ(vert.NotchRectSection(15, 10), 1);
    ASSERT_EQ(vert.m_section_cnt, 8);
    const double want[8][2] = {{20, -30}, {20, -20}, {20, -15}, {20, 30}, {-20, 30}, {-20, -15}, {-20, -20}, {-20, -30}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(vert.m_section[i].x, want[i][0]) << i;
        EXPECT_EQ(vert.m_section[i].y, want[i][1]) << i;
    }
    vert.SetRectSection(40, 60);
    EXPECT_EQ(vert.NotchRectSection(10, 60), 0);  // the second kink beyond the far side
    ASSERT_EQ(vert.NotchRectSection(10, 10), 1);
    EXPECT_EQ(vert.m_section_cnt, 6);
    ASSERT_EQ(vert.SetCircleSection(5), 1);
    EXPECT_EQ(vert.NotchRectSection(1, 0), 0);
}

// Every vertex of row r lies in the plane through p with normal nrm.
void ExpectRowInPlane(const BC3DExtrusionPath& path, int r, const BC3DPoint& p, const BC3DPoint& nrm)
{
    for (int j = 0; j < path.m_section_cnt; ++j) {
        const BC3DPoint* v = path.GetVertex(r, j);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR((*v - p).Dot(nrm), 0.0, 1e-6) << "row " << r << " vertex " << j;
    }
}

TEST(BC3DExtrusionPath, StraightSweeps)
{
    const double s = std::sqrt(0.5);
    {
        // Two points, modes 0, angles 0: both rows square to the (sloping) segment.
        BC3DExtrusionPath path;
        path.SetRectSection(40, 20);
        path.AddPathPoint(0, 0, 0);
        path.AddPathPoint(1000, 0, 1000);
        ASSERT_EQ(path.CalcSweep(0, 0, 0, 0), 1);
        EXPECT_EQ(path.GetRowCount(), 2);
        ExpectRowInPlane(path, 0, BC3DPoint(0, 0, 0), BC3DPoint(s, 0, s));
        ExpectRowInPlane(path, 1, BC3DPoint(1000, 0, 1000), BC3DPoint(s, 0, s));
        // The section's y runs to the left of the plan direction, its x up.
        const BC3DPoint* v0 = path.GetVertex(0, 0);  // (-h/2, +w/2)
        EXPECT_NEAR(v0->y, 20, 1e-9);
        EXPECT_LT(v0->z, 0);
        EXPECT_EQ(path.CalcSweep(0, 0, 0, 0), 0);  // swept once: rows are not path points
        EXPECT_EQ(path.GetRowCount(), 2);
        EXPECT_EQ(path.AddPathPoint(5, 5, 5), nullptr);
    }
    {
        // Start and end mode 1: upright cuts.
        BC3DExtrusionPath path;
        path.SetRectSection(40, 20);
        path.AddPathPoint(0, 0, 0);
        path.AddPathPoint(1000, 0, 1000);
        ASSERT_EQ(path.CalcSweep(1, 1, 0, 0), 1);
        ExpectRowInPlane(path, 0, BC3DPoint(0, 0, 0), BC3DPoint(1, 0, 0));
        ExpectRowInPlane(path, 1, BC3DPoint(1000, 0, 1000), BC3DPoint(1, 0, 0));
    }
    {
        // A start angle of 45 degrees slants the first cut in plan (an angle of 90 degrees would
        // leave it square); the end stays square.
        BC3DExtrusionPath path;
        path.SetRectSection(40, 20);
        path.AddPathPoint(0, 0, 0);
        path.AddPathPoint(1000, 0, 0);
        ASSERT_EQ(path.CalcSweep(0, 0, kPi / 4, 0), 1);
        ExpectRowInPlane(path, 0, BC3DPoint(0, 0, 0), BC3DPoint(s, -s, 0));
        ExpectRowInPlane(path, 1, BC3DPoint(1000, 0, 0), BC3DPoint(1, 0, 0));
    }
    {
        // The same angle at the end slants the last cut the mirrored way.
        BC3DExtrusionPath path;
        path.SetRectSection(40, 20);
        path.AddPathPoint(0, 0, 0);
        path.AddPathPoint(1000, 0, 0);
        ASSERT_EQ(path.CalcSweep(0, 0, 0, kPi / 4), 1);
        ExpectRowInPlane(path, 0, BC3DPoint(0, 0, 0), BC3DPoint(1, 0, 0));
        ExpectRowInPlane(path, 1, BC3DPoint(1000, 0, 0), BC3DPoint(s, s, 0));
    }
    {
        // Three points in a line: the middle row square to the path, no mitre.
        BC3DExtrusionPath path;
        path.SetCircleSection(10);
        path.AddPathPoint(0, 0, 0);
        path.AddPathPoint(1000, 0, 0);
        path.AddPathPoint(2000, 0, 0);
        ASSERT_EQ(path.CalcSweep(0, 0, 0, 0), 1);
        EXPECT_EQ(path.GetRowCount(), 3);
        ExpectRowInPlane(path, 1, BC3DPoint(1000, 0, 0), BC3DPoint(1, 0, 0));
    }
    {
        // A right-angled corner in plan: the middle row on the upright mitre plane x + y = 1000.
        BC3DExtrusionPath path;
        path.SetRectSection(40, 20);
        path.AddPathPoint(0, 0, 0);
        path.AddPathPoint(1000, 0, 0);
        path.AddPathPoint(1000, 1000, 0);
        ASSERT_EQ(path.CalcSweep(0, 0, 0, 0), 1);
        ExpectRowInPlane(path, 1, BC3DPoint(1000, 0, 0), BC3DPoint(s, s, 0));
        ExpectRowInPlane(path, 2, BC3DPoint(1000, 1000, 0), BC3DPoint(0, 1, 0));
    }
}

TEST(BC3DExtrusionPath, VerticalFirstSegmentAndRefusals)
{
    BC3DExtrusionPath post;
    post.SetRectSection(40, 20);
    post.AddPathPoint(0, 0, 0);
    post.AddPathPoint(0, 0, 1000);
    EXPECT_EQ(post.CalcSweep(0, 0, 0, 0), 0);  // no second segment to take the turn from
    post.AddPathPoint(0, 0, 2000);
    EXPECT_EQ(post.CalcSweep(0, 0, 0, 0), 0);  // the second one is vertical too
    EXPECT_EQ(post.m_path_cnt, 3);

    BC3DExtrusionPath bent;
    bent.SetRectSection(40, 20);
    bent.AddPathPoint(0, 0, 0);
    bent.AddPathPoint(0, 0, 1000);
    bent.AddPathPoint(0, 1000, 1000);  // then along +y: the section's width runs along x
    ASSERT_EQ(bent.CalcSweep(0, 0, 0, 0), 1);
    double xmin = 1e9, xmax = -1e9;
    for (int j = 0; j < 4; ++j) {
        const BC3DPoint* v = bent.GetVertex(0, j);
        EXPECT_NEAR(v->z, 0, 1e-9);
        xmin = std::min(xmin, v->x);
        xmax = std::max(xmax, v->x);
    }
    EXPECT_NEAR(xmax - xmin, 40, 1e-9);

    BC3DExtrusionPath few;
    few.SetRectSection(40, 20);
    few.AddPathPoint(0, 0, 0);
    EXPECT_EQ(few.CalcSweep(0, 0, 0, 0), 0);
    BC3DExtrusionPath no_section;
    no_section.AddPathPoint(0, 0, 0);
    no_section.AddPathPoint(1, 0, 0);
    EXPECT_EQ(no_section.CalcSweep(0, 0, 0, 0), 0);
}

// A clockwise quarter arc of radius 500 from (1000, 0) heading +x to (1500, -500).
BCArcLine QuarterArcAt1000()
{
    BCArcLine arc;
    arc.AllocElements(16);
    arc.AllocPoints(128);
    arc.SetStart(1000, 0, kPi / 2);
    arc.AppendElement(500, kPi / 2);
    return arc;
}

// A 40 x 20 section along a straight along +x, a clockwise quarter arc of radius 500 about
// (1000, -500) (given with the path point at its end) and, unless `to_arc_end`, a straight along -y.
void CurveInPlan(BC3DExtrusionPath& path, bool to_arc_end = false)
{
    const BCArcLine arc = QuarterArcAt1000();
    path.SetRectSection(40, 20);
    path.AddPathPoint(0, 0, 0);
    path.AddPathPoint(1000, 0, 0);
    path.AddPathPoint(1500, -500, 0, &arc);
    if (!to_arc_end)
        path.AddPathPoint(1500, -1500, 0);
}

TEST(BC3DExtrusionPath, CurveInPlanGetsFourteenRowsAlongTheOffsets)
{
    BC3DExtrusionPath path;
    CurveInPlan(path);
    EXPECT_EQ(path.m_plan_cnt, 1);
    EXPECT_EQ(path.m_plan_start[0], 2);
    ASSERT_EQ(path.CalcSweep(0, 0, 0, 0), 1);
    ASSERT_EQ(path.GetRowCount(), 4 + 14);
    EXPECT_EQ(path.m_plan_row[0], path.GetVertex(1, 0));
    // The row before the curve stands at (1000, 0), the one after at (1500, -500).
    ExpectRowInPlane(path, 1, BC3DPoint(1000, 0, 0), BC3DPoint(1, 0, 0));
    ExpectRowInPlane(path, 16, BC3DPoint(1500, -500, 0), BC3DPoint(0, 1, 0));
    ExpectRowInPlane(path, 17, BC3DPoint(1500, -1500, 0), BC3DPoint(0, 1, 0));
    // The inner rows follow the offset arcs: left vertices (0 and 3) at 520 from the centre,
    // right ones (1 and 2) at 480, bottom (0, 1) at -10 and top (2, 3) at +10.
    const double radius[4] = {520, 480, 480, 520};
    const double height[4] = {-10, -10, 10, 10};
    for (int r = 2; r <= 15; ++r)
        for (int j = 0; j < 4; ++j) {
            const BC3DPoint* v = path.GetVertex(r, j);
            EXPECT_NEAR(std::hypot(v->x - 1000, v->y + 500), radius[j], 1e-6) << r << " " << j;
            EXPECT_NEAR(v->z, height[j], 1e-9) << r << " " << j;
        }
    // Evenly along the arc: row 2 one fifteenth of the way round.
    const BC3DPoint* v = path.GetVertex(2, 0);
    EXPECT_NEAR(std::atan2(v->x - 1000, v->y + 500), kPi / 30, 1e-9);
}

TEST(BC3DExtrusionPath, CurveToTheLastPointEndsThere)
{
    BC3DExtrusionPath path;
    CurveInPlan(path, true);
    ASSERT_EQ(path.CalcSweep(0, 1, 0, 0), 1);
    ASSERT_EQ(path.GetRowCount(), 3 + 14);
    // The closing row stands upright at the last point, square to the chord.
    const double s = std::sqrt(0.5);
    ExpectRowInPlane(path, 16, BC3DPoint(1500, -500, 0), BC3DPoint(s, -s, 0));
}

TEST(BC3DExtrusionPath, EmptiedPathTakesANewPathAndSweepsAgain)
{
    // Swept along a path with a curve in plan: 18 rows, and a further sweep is refused.
    BC3DExtrusionPath path;
    CurveInPlan(path);
    ASSERT_EQ(path.CalcSweep(0, 0, 0, 0), 1);
    ASSERT_EQ(path.GetRowCount(), 18);
    EXPECT_EQ(path.CalcSweep(0, 0, 0, 0), 0);

    path.EmptyPath();
    EXPECT_EQ(path.m_path_cnt, 0);
    EXPECT_EQ(path.GetRowCount(), 0);
    EXPECT_EQ(path.GetVertex(0, 0), nullptr);
    EXPECT_EQ(path.m_plan_cnt, 0);
    // The section stays: a straight of two points gives two rows of the 40 x 20 rectangle, and
    // no rows of the dropped curve are added.
    EXPECT_EQ(path.m_section_cnt, 4);
    ASSERT_NE(path.AddPathPoint(0, 0, 0), nullptr);  // not merged with the old last point
    ASSERT_NE(path.AddPathPoint(0, 1000, 0), nullptr);
    ASSERT_EQ(path.CalcSweep(0, 0, 0, 0), 1);
    ASSERT_EQ(path.GetRowCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 4; ++j) {
            const BC3DPoint* v = path.GetVertex(r, j);
            EXPECT_NEAR(std::fabs(v->x), 20, 1e-9);
            EXPECT_NEAR(std::fabs(v->z), 10, 1e-9);
            EXPECT_NEAR(v->y, r * 1000.0, 1e-9);
        }

    // A circle section is kept too; the path capacity is whole again after emptying.
    BC3DExtrusionPath full;
    full.SetCircleSection(10);
    for (int i = 0; i < 256; ++i)
        full.AddPathPoint(i * 10.0, 0, 0);
    ASSERT_EQ(full.CalcSweep(0, 0, 0, 0), 1);
    full.EmptyPath();
    EXPECT_EQ(full.m_section_cnt, 16);
    for (int i = 0; i < 256; ++i)
        ASSERT_NE(full.AddPathPoint(0, i * 10.0, 0), nullptr) << i;
    EXPECT_EQ(full.CalcSweep(1, 1, 0, 0), 1);
    EXPECT_EQ(full.GetRowCount(), 256);
}

TEST(BC3DExtrusionPathVert, PostBetweenBottomAndTopPlanes)
{
    auto plane = [](BC3DPoint a, BC3DPoint b, BC3DPoint c) {
        BC3DPlane p;
        p.SetPoints(a, b, c);
        return p;
    };
    const BC3DPlane flat0 = plane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const BC3DPlane flat1000 = plane({0, 0, 1000}, {1, 0, 1000}, {0, 1, 1000});
    // z = 0.5 (x - 100) and z = 1000 + 0.5 (x - 100); first and third points at different heights.
    const BC3DPlane slope0 = plane({100, 0, 0}, {100, 1, 0}, {101, 0, 0.5});
    const BC3DPlane slope1000 = plane({100, 0, 1000}, {100, 1, 1000}, {101, 0, 1000.5});

    BC3DExtrusionPathVert post;
    EXPECT_EQ(post.CalcSweep(&flat0, nullptr, &flat1000, nullptr, 100, 200, 0), 0);  // no section
    post.SetRectSection(40, 60);
    EXPECT_EQ(post.CalcSweep(nullptr, nullptr, &flat1000, nullptr, 100, 200, 0), 0);
    EXPECT_EQ(post.CalcSweep(&flat0, nullptr, nullptr, nullptr, 100, 200, 0), 0);
    ASSERT_EQ(post.CalcSweep(&flat0, nullptr, &flat1000, nullptr, 100, 200, 0), 1);
    EXPECT_EQ(post.m_path_cnt, 2);
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(post.GetVertex(0, j)->z, 1000, 1e-9);
        EXPECT_NEAR(post.GetVertex(1, j)->z, 0, 1e-9);
        EXPECT_NEAR(std::fabs(post.GetVertex(0, j)->x - 100), 20, 1e-9);
        EXPECT_NEAR(std::fabs(post.GetVertex(0, j)->y - 200), 30, 1e-9);
    }
    // Second planes: a flat first plane takes the higher height, a sloping one the lower.
    ASSERT_EQ(post.CalcSweep(&slope0, &flat0, &flat1000, &slope1000, 100, 200, 0), 1);
    for (int j = 0; j < 4; ++j) {
        const double dx = post.GetVertex(0, j)->x - 100;
        EXPECT_NEAR(post.GetVertex(0, j)->z, 1000 + std::max(0.0, 0.5 * dx), 1e-9) << j;
        EXPECT_NEAR(post.GetVertex(1, j)->z, std::min(0.0, 0.5 * dx), 1e-9) << j;
    }
    // Turned by a quarter: the 40 side now runs along y.
    ASSERT_EQ(post.CalcSweep(&flat0, nullptr, &flat1000, nullptr, 100, 200, kPi / 2), 1);
    EXPECT_NEAR(std::fabs(post.GetVertex(0, 0)->x - 100), 30, 1e-9);
    EXPECT_NEAR(std::fabs(post.GetVertex(0, 0)->y - 200), 20, 1e-9);
}

}  // namespace
