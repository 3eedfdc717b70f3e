/*
 * Exercises KCPointAL, a path of straight and arc elements carrying a list of points, together
 * with KCPointArc. The fixture sends output into a capture sink and turns output and the debug
 * switch on, so a failing call leaves a text line in the error list that Traced compares; TearDown
 * detaches the sink again. Every fixture test starts from the same bend: 10 up from the origin, a
 * right quarter arc of length 5π to (10, 20), then 10 along +x to (20, 20), 20 + 5π in all.
 * Headings count from +y, so 0 runs up and π/2 runs along +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/geometry/BCArc.h"
#include "foundation/core/KCOutput.h"
#include "foundation/geometry/KCPointAL.h"
#include "foundation/geometry/KCPointArc.h"
#include "foundation/geometry/KCStringsAL.h"
#include "tests/foundation/geometry/ArcLineCheck.h"

using kctest::PathMatches;

namespace {

constexpr double pi = std::numbers::pi;

class KCPointALTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink must be in place before any call under test so that its traces land in the list
        // Traced reads.
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
        g_debug_switch = 1;
        // Straight 10 up to (0,10), right quarter arc of radius 10 to (10,20), straight to (20,20).
        bend.SetStart(0, 0, 0);
        bend.AppendElement(10, 0);
        bend.AppendElement(10, pi / 2);
        bend.AppendElement(10, 0);
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
    }
    ::testing::AssertionResult Traced(const std::string& want)
    {
        // Only the newest error line is compared, so a test can check each failing call right
        // after it without clearing the list.
        const auto& errs = sink.Lines(KCOutputList::Errors);
        if (errs.empty())
            return ::testing::AssertionFailure() << "no trace, expected " << want;
        const std::string got = KCToUtf8(errs.back());
        if (got != want)
            return ::testing::AssertionFailure() << got << " expected " << want;
        return ::testing::AssertionSuccess();
    }
    KCCaptureSink sink;
    KCPointAL bend;
};

TEST_F(KCPointALTest, CapacitiesAndReset)
{
    // Default room is 16 elements and 128 points.
    EXPECT_EQ(bend.m_element_cap, 16);
    EXPECT_EQ(bend.m_point_cap, 128);
    EXPECT_EQ(bend.m_marker3, BC_OBJECT_MARKER);
    bend.SetStart(5, 6, 0.5);
    bend.AddPoint(1, 1, 0, 0);
    BCArcLineElement* elements = bend.m_elements;
    // This Reset keeps the same element buffer and the start (5, 6, 0.5) set before it, while
    // dropping elements and points.
    bend.Reset();
    EXPECT_EQ(bend.m_elements, elements);
    EXPECT_TRUE(PathMatches(bend, 5, 6, 0.5, {}));
    EXPECT_EQ(bend.m_point_cnt, 0);
    // Appending after a reset starts at the start again.
    bend.AppendElement(1, 0);
    EXPECT_TRUE(PathMatches(bend, 5, 6, 0.5, {{1, 0}}));

    // After AllocElements(4) a Reset no longer keeps the start: room goes back to 16 and the start
    // to (0, 0, 0).
    bend.AllocElements(4);
    bend.SetStart(5, 6, 0.5);
    bend.Reset();
    EXPECT_EQ(bend.m_element_cap, 16);
    EXPECT_TRUE(PathMatches(bend, 0, 0, 0, {}));

    KCStringsAL s;
    // KCStringsAL gets room for 512 elements.
    EXPECT_EQ(s.m_element_cap, 512);
    EXPECT_EQ(s.m_point_cap, 128);
    EXPECT_TRUE(PathMatches(s, 0, 0, 0, {}));
    // The copy gets its own element buffer with the same room.
    KCPointAL copy(bend);
    EXPECT_EQ(copy.m_element_cap, 16);
    EXPECT_NE(copy.m_elements, bend.m_elements);
}

TEST_F(KCPointALTest, MovePointWalksThePath)
{
    for (int i = 0; i < 4; ++i)
        bend.AddPoint(-1, -1, 0, 0);
    // MovePoint(i, d) puts point i |d| further along the path than point i − 1, or from the path
    // start for point 0, wherever it stood before; these points start off the path at (−1, −1).
    bend.MovePoint(0, 0);
    EXPECT_EQ(bend.m_points[0].x, 0);
    EXPECT_EQ(bend.m_points[0].y, 0);
    EXPECT_EQ(bend.m_points[0].elem, 0);
    EXPECT_EQ(bend.m_points[0].flag, 1);
    bend.MovePoint(1, -5);  // a negative distance moves forward too
    EXPECT_NEAR(bend.m_points[1].y, 5, 1e-12);
    EXPECT_EQ(bend.m_points[1].elem, 0);
    // Point 1 sits at station 5, so 10 more gives station 15, which lies on the arc, element 1.
    bend.MovePoint(2, 10);
    EXPECT_EQ(bend.m_points[2].elem, 1);
    EXPECT_NEAR(bend.GetPointStation(2), 15, 1e-9);
    EXPECT_EQ(bend.IsPointOnArcElement(bend.m_points[2].x, bend.m_points[2].y, 1), 1);
    // From station 15 this adds up to 10 + 5π + 4, which is 4 along the last straight, at (14,
    // 20).
    bend.MovePoint(3, 5 * pi - 5 + 4);  // over the rest of the arc onto the last straight
    EXPECT_EQ(bend.m_points[3].elem, 2);
    EXPECT_NEAR(bend.m_points[3].x, 14, 1e-9);
    EXPECT_NEAR(bend.m_points[3].y, 20, 1e-9);
    // From station 15, 1000 more runs past the end, so the point stops at (20, 20) on element 2.
    bend.MovePoint(3, 1000);
    EXPECT_EQ(bend.m_points[3].elem, 2);
    EXPECT_NEAR(bend.m_points[3].x, 20, 1e-9);
    EXPECT_NEAR(bend.m_points[3].y, 20, 1e-9);
    EXPECT_TRUE(sink.Lines(KCOutputList::Errors).empty());

    // Index 4 is past the four points: MovePoint traces and adds nothing, and SetPoint with the
    // same index returns 0.
    bend.MovePoint(4, 1);
    EXPECT_TRUE(Traced("KCErrReturnV::KCPointAL::MovePoint::458::int=0,double=0.0000000000"));
    EXPECT_EQ(bend.m_point_cnt, 4);
    EXPECT_EQ(bend.SetPoint(4, 0, 2.5, 0), 0);
    EXPECT_TRUE(Traced("KCErrReturnB::KCPointAL::SetPoint::267::int=4,double=2.5000000000"));

    // A point on a pure turn gives no direction to move on in.
    KCPointAL sq;
    // From the default start these calls give three elements: the straight up, a zero-length turn,
    // and the straight to (10, 10); point 0 is put on element 1, the turn.
    sq.LineTo(0, 10);
    sq.LineTo(10, 10);
    sq.AddPoint(0, 10, 0, 1);
    sq.AddPoint(0, 0, 0, 0);
    const BCArcLinePoint before = sq.m_points[1];
    sq.MovePoint(1, 3);
    EXPECT_TRUE(Traced("KCErrReturnV::KCPointAL::MovePoint::496::int=1,double=0.0000000000"));
    EXPECT_EQ(sq.m_points[1].x, before.x);
    EXPECT_EQ(sq.m_points[1].y, before.y);
}

TEST_F(KCPointALTest, PointDistancesBackwardsAndForwards)
{
    const double ys[] = {0, 1, 2, 4, 7, 8};
    for (double y : ys)
        bend.AddPoint(0, y, 0, 0);
    double out[128];
    // From point 5 (station 8) back to point 2 the distances are 8 − 7 = 1, 8 − 4 = 4 and 8 − 2 =
    // 6, one per point, so three values.
    ASSERT_EQ(bend.GetPointDistances(5, out, 2), 3);
    EXPECT_DOUBLE_EQ(out[0], 1);
    EXPECT_DOUBLE_EQ(out[1], 4);
    EXPECT_DOUBLE_EQ(out[2], 6);
    ASSERT_EQ(bend.GetPointDistances(-3, out, 2), 2);
    EXPECT_DOUBLE_EQ(out[1], 2);
    // Equal indices, or an index past the list, give no distances.
    EXPECT_EQ(bend.GetPointDistances(3, out, 3), 0);
    EXPECT_EQ(bend.GetPointDistances(9, out, 99), 0);
}

TEST_F(KCPointALTest, RayCrossingInRange)
{
    // (x, y) on a straight of the range is taken as it is.
    BCArcLinePoint* p = bend.AddRayIntersectionPointInRange(0, 2, 0, 3, 7, pi / 2, 100, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 3);
    EXPECT_EQ(p->z, 7);
    EXPECT_EQ(p->elem, 0);

    // y = x + 5 crosses the first straight at (0,5) and the last at (15,20): the one nearer
    // the reference point counts, within the range.
    struct Case {
        int a, b;
        double rx, ry;
        double hx, hy;
        int elem;
    };
    // Each case is a range, a reference point, the expected hit and its element. Range −4..0 holds
    // only the first straight, so (0, 5) wins even against reference (20, 20); range 1..9 leaves
    // that straight out, so (15, 20) wins against (0, 0).
    const Case cases[] = {{0, 2, 20, 20, 15, 20, 2}, {0, 2, 0, 0, 0, 5, 0}, {-4, 0, 20, 20, 0, 5, 0}, {1, 9, 0, 0, 15, 20, 2}};
    for (const Case& c : cases) {
        p = bend.AddRayIntersectionPointInRange(c.a, c.b, -5, 0, 0, pi / 4, c.rx, c.ry);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->x, c.hx, 1e-9);
        EXPECT_NEAR(p->y, c.hy, 1e-9);
        EXPECT_EQ(p->elem, c.elem);
    }
    // A crossing of the arc, which the line meets twice on its circle.
    p = bend.AddRayIntersectionPointInRange(0, 2, 5, 0, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->y, 10 + std::sqrt(75.0), 1e-9);
    EXPECT_EQ(p->elem, 1);
    // A line 0.005 beside the last straight gives its nearer end point.
    p = bend.AddRayIntersectionPointInRange(0, 2, 25, 20.005, 0, pi / 2, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 20);
    EXPECT_EQ(p->y, 20);
    EXPECT_EQ(p->elem, 2);
    // No crossing.
    const int n = bend.m_point_cnt;
    EXPECT_EQ(bend.AddRayIntersectionPointInRange(0, 2, 50, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(bend.m_point_cnt, n);

    // A range ending on a pure turn runs on to the next element.
    KCPointAL sq;
    sq.LineTo(0, 10);
    sq.LineTo(10, 10);
    // Range 0..1 ends on the turn and x = 5 misses the vertical straight, so the hit (5, 10) is
    // taken from element 2.
    p = sq.AddRayIntersectionPointInRange(0, 1, 5, 0, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->elem, 2);
    EXPECT_NEAR(p->y, 10, 1e-12);
    // Once the point list is full the same search returns null.
    while (sq.m_point_cnt < sq.m_point_cap)
        sq.AddPoint(0, 0, 0, 0);
    EXPECT_EQ(sq.AddRayIntersectionPointInRange(0, 2, 5, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(KCPointALTest, CopyPointsShiftsToTheMatchingElement)
{
    KCPointAL src;
    // This path follows the bend from (0, 5) on after a zero-length turn from heading π/2 to 0, so
    // points on its elements 1, 2, 3 land on the bend's 0, 1, 2; AddPoint's third value is z.
    src.SetStart(0, 5, pi / 2);
    src.AppendElement(0, -pi / 2);
    src.AppendElement(5, 0);
    src.AppendElement(10, pi / 2);
    src.AppendElement(10, 0);
    src.AddPoint(0, 7, 1, 1);
    src.AddPoint(10, 20, 2, 2);
    src.AddPoint(15, 20, 3, 3);
    ASSERT_EQ(bend.CopyPoints(src), 1);
    ASSERT_EQ(bend.m_point_cnt, 3);
    EXPECT_EQ(bend.m_points[0].elem, 0);
    EXPECT_EQ(bend.m_points[1].elem, 1);
    EXPECT_EQ(bend.m_points[2].elem, 2);
    EXPECT_EQ(bend.m_points[2].z, 3);

    KCPointAL empty_src;
    // An empty source counts as success.
    EXPECT_EQ(bend.CopyPoints(empty_src), 1);

    KCPointAL other;
    // A path at x = 50 shares nothing with the bend, so CopyPoints returns 0 and traces.
    other.SetStart(50, 0, 0);
    other.AppendElement(10, 0);
    other.AddPoint(50, 5, 0, 0);
    EXPECT_EQ(bend.CopyPoints(other), 0);
    EXPECT_TRUE(Traced("KCErrReturnB::KCPointAL::CopyPoints::173::int=3,double=0.0000000000"));
    EXPECT_EQ(bend.m_point_cnt, 3);  // the list keeps its room, so its points stay
    EXPECT_EQ(bend.m_points[0].y, 7);
}

TEST(KCPointArc, ListOfRoomAndArcFromElement)
{
    KCPointArc arc;
    EXPECT_EQ(arc.m_npoints_cap, 128);
    EXPECT_EQ(arc.m_marker3, BC_OBJECT_MARKER);
    BCArcLine path;
    path.AllocElements(2);
    path.AppendElement(10, 0);
    path.AppendElement(10, pi / 2);
    // A straight element gives 0 and leaves the radius at 0; the quarter arc gives centre (10,
    // 10), end (10, 20) and length 5π.
    EXPECT_EQ(arc.SetFromArcLineElement(path.m_elements[0]), 0);
    EXPECT_EQ(arc.m_radius, 0);
    ASSERT_EQ(arc.SetFromArcLineElement(path.m_elements[1]), 1);
    EXPECT_NEAR(arc.m_cx, 10, 1e-12);
    EXPECT_NEAR(arc.m_cy, 10, 1e-12);
    EXPECT_NEAR(arc.m_x2, 10, 1e-12);
    EXPECT_NEAR(arc.m_y2, 20, 1e-12);
    EXPECT_NEAR(arc.m_length, 5 * pi, 1e-12);
    EXPECT_EQ(arc.m_sweep, pi / 2);
    arc.AddPointXYZ(10, 20, 4);

    KCPointArc target;
    // The marker is cleared first to show that assignment writes it back along with the points.
    target.m_marker3 = 0;
    target = arc;
    EXPECT_EQ(target.m_marker3, BC_OBJECT_MARKER);
    EXPECT_EQ(target.m_npoints, 1);
    EXPECT_EQ(target.m_points[0].z, 4);
    // ResetPoints drops the points but keeps room for 128.
    target.ResetPoints();
    EXPECT_EQ(target.m_npoints, 0);
    EXPECT_EQ(target.m_npoints_cap, 128);
}

}  // namespace
