/*
 * Tests KCRoute, which extends a guide path and a parallel offset path, each a BCArcLine it points
 * to, by a fixed width on the side set by m_side. Calls must run in order: a Start method moves
 * m_state from 0 to 1, appends need state 1, and an End method moves it to 2. A refused call
 * returns 0 and writes one error line naming the method and where it failed. The fixture captures
 * that output so Traced can check the last line exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/core/KCOutput.h"
#include "foundation/geometry/KCRoute.h"
#include "tests/foundation/geometry/ArcLineCheck.h"

using kctest::EndsAt;
using kctest::PathMatches;

namespace {

constexpr double pi = std::numbers::pi;

class KCRouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Routes output into the captured sink; TearDown undoes this so no later code writes to a
        // destroyed sink.
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
        g_debug_switch = 1;
        // Room for 16 elements: in FailuresTraceTheirLine 15 straight appends fit and the next is
        // refused.
        guide.AllocElements(16);
        offset.AllocElements(16);
        route.m_guide_path = &guide;
        route.m_offset_path = &offset;
        // With a heading of 0, m_side 1 puts the offset start at x = +width and m_side -1 at x =
        // -width, as the tests check.
        route.m_side = 1;
        route.m_state = 0;
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
    }
    // The last error line, which must be the route's failure trace of the given line.
    ::testing::AssertionResult Traced(const char* func, int line)
    {
        const auto& errs = sink.Lines(KCOutputList::Errors);
        // The trace ends with zeroed int and double fields, formatted to ten decimals.
        const std::string want = std::string("KCErrReturnB::KCRoute::") + func + "::" + std::to_string(line) +
                                 "::int=0,double=0.0000000000";
        if (errs.empty())
            return ::testing::AssertionFailure() << "no trace, expected " << want;
        const std::string got = KCToUtf8(errs.back());
        if (got != want)
            return ::testing::AssertionFailure() << got << " expected " << want;
        return ::testing::AssertionSuccess();
    }
    KCCaptureSink sink;
    BCArcLine guide;
    BCArcLine offset;
    KCRoute route;
};

TEST_F(KCRouteTest, StraightsAndRightAngleCorner)
{
    ASSERT_EQ(route.StartWithStdBehaviour(1000, 0, 0, 0), 1);
    EXPECT_EQ(route.m_state, 1);
    EXPECT_TRUE(EndsAt(offset, 1000, 0, 0));
    // A negative length still yields a 2000 straight on both paths, and the width stays 1000.
    ASSERT_EQ(route.AppendStraightElement(-2000, 5), 1);
    EXPECT_DOUBLE_EQ(route.m_width, 1000);
    // The guide gains a 900 straight, the quarter turn tagged with type 6, and a 1000 straight
    // (the old width). The offset gains only the turn in place, and 900 becomes the new width.
    ASSERT_EQ(route.AppendCornerElement(pi / 2, 900, 6), 1);
    EXPECT_TRUE(PathMatches(guide, 0, 0, 0, {{2000, 0}, {900, 0}, {0, pi / 2}, {1000, 0}}, 1e-9));
    EXPECT_TRUE(PathMatches(offset, 1000, 0, 0, {{2000, 0}, {0, pi / 2}}, 1e-9));
    EXPECT_NEAR(route.m_width, 900, 1e-9);
    EXPECT_EQ(guide.m_elements[2].type, 6);
    ASSERT_EQ(route.EndWithStdBehaviour(), 1);
    EXPECT_EQ(route.m_state, 2);
    EXPECT_TRUE(sink.Lines(KCOutputList::Errors).empty());
}

TEST_F(KCRouteTest, CornerDirectionComesFromTheSide)
{
    BCArcLine g2, o2;
    g2.AllocElements(16);
    o2.AllocElements(16);
    KCRoute other;
    other.m_guide_path = &g2;
    other.m_offset_path = &o2;
    other.m_side = 1;
    ASSERT_EQ(route.StartWithStdBehaviour(1000, 0, 0, 0), 1);
    ASSERT_EQ(other.StartWithStdBehaviour(1000, 0, 0, 0), 1);
    // Both routes use side 1, so turning by +pi/2 and by -pi/2 must give identical radii and
    // angles.
    ASSERT_EQ(route.AppendCornerElement(pi / 2, 900, 0), 1);
    ASSERT_EQ(other.AppendCornerElement(-pi / 2, 900, 0), 1);
    ASSERT_EQ(guide.m_cnt, g2.m_cnt);
    for (int i = 0; i < guide.m_cnt; ++i) {
        EXPECT_EQ(guide.m_elements[i].r, g2.m_elements[i].r);
        EXPECT_EQ(guide.m_elements[i].a, g2.m_elements[i].a);
    }

    // To the left, with widths that need the other two corner forms.
    route.m_side = -1;
    // Reset the state and clear both paths so the fixture route can start a second time.
    route.m_state = 0;
    guide.Clear();
    offset.Clear();
    ASSERT_EQ(route.StartWithStdBehaviour(1000, 0, 0, 0), 1);
    EXPECT_TRUE(EndsAt(offset, -1000, 0, 0));
    ASSERT_EQ(route.AppendCornerElement(pi / 4, 500, 0), 1);
    EXPECT_NEAR(route.m_width, 500, 1e-9);
    // On side -1 a pi/4 corner leaves both paths heading at -pi/4; the next one brings the total
    // to -pi/2.
    EXPECT_TRUE(EndsAt(guide, guide.m_end_x, guide.m_end_y, -pi / 4));
    EXPECT_TRUE(EndsAt(offset, offset.m_end_x, offset.m_end_y, -pi / 4));
    ASSERT_EQ(route.AppendCornerElement(pi / 4, 1500, 0), 1);
    EXPECT_NEAR(route.m_width, 1500, 1e-9);
    EXPECT_TRUE(EndsAt(offset, offset.m_end_x, offset.m_end_y, -pi / 2));
}

TEST_F(KCRouteTest, Triangles)
{
    double px = 0, py = 0;
    // The offset starts at (1000, 300) heading -atan(300 / 1000), then turns back by atan(0.3) in
    // place. px and py receive (1000, 0).
    ASSERT_EQ(route.StartWithTriangle(300, 1000, 0, 0, 0, &px, &py), 1);
    EXPECT_DOUBLE_EQ(px, 1000);
    EXPECT_DOUBLE_EQ(py, 0);
    EXPECT_TRUE(PathMatches(guide, 0, 0, 0, {{300, 0}}));
    EXPECT_TRUE(PathMatches(offset, 1000, 300, -std::atan(0.3), {{0, std::atan(0.3)}}));
    EXPECT_NEAR(route.m_width, 1000, 1e-9);

    double ex = 0, ey = 0, ea = 1;
    // The end triangle adds 400, so the offset end is at y = 300 + 400 = 700 and its closing turn
    // is atan(400 / 1000).
    ASSERT_EQ(route.EndWithTriangle(400, &ex, &ey, &ea), 1);
    EXPECT_DOUBLE_EQ(ex, 1000);
    EXPECT_DOUBLE_EQ(ey, 700);
    EXPECT_DOUBLE_EQ(ea, 0);
    EXPECT_TRUE(PathMatches(offset, 1000, 300, -std::atan(0.3), {{0, std::atan(0.3)}, {0, std::atan(0.4)}}));
    EXPECT_TRUE(PathMatches(guide, 0, 0, 0, {{300, 0}, {400, 0}}));
    EXPECT_EQ(route.m_state, 2);
}

TEST_F(KCRouteTest, EndTriangleWithoutOutputsDoesNotProbe)
{
    // Only the closing turn fits, so without output pointers EndWithTriangle must add nothing else
    // to the offset.
    offset.AllocElements(1);  // room for the end turn only
    ASSERT_EQ(route.StartWithStdBehaviour(1000, 0, 0, 0), 1);
    ASSERT_EQ(route.EndWithTriangle(400), 1);
    EXPECT_EQ(offset.m_cnt, 1);
    EXPECT_TRUE(sink.Lines(KCOutputList::Errors).empty());
}

TEST_F(KCRouteTest, FailuresTraceTheirLine)
{
    // These first calls run before any start, while m_state is 0.
    EXPECT_EQ(route.AppendStraightElement(100, 0), 0);
    EXPECT_TRUE(Traced("AppendStraightElement", 57));
    // A width of 0.4 is refused and leaves m_state at 0. An angle of 3.2 is also refused.
    EXPECT_EQ(route.StartWithStdBehaviour(0.4, 0, 0, 0), 0);
    EXPECT_TRUE(Traced("StartWithStdBehaviour", 198));
    EXPECT_EQ(route.m_state, 0);
    EXPECT_EQ(route.StartWithStdBehaviour(1000, 0, 0, 3.2), 0);
    EXPECT_TRUE(Traced("StartWithStdBehaviour", 194));
    EXPECT_EQ(route.StartWithTriangle(0.2, 1000, 0, 0, 0), 0);
    EXPECT_TRUE(Traced("StartWithTriangle", 245));
    EXPECT_EQ(route.EndWithTriangle(100), 0);
    EXPECT_TRUE(Traced("EndWithTriangle", 288));

    ASSERT_EQ(route.StartWithStdBehaviour(1000, 0, 0, 0), 1);
    EXPECT_EQ(route.StartWithTriangle(300, 1000, 0, 0, 0), 0);
    EXPECT_TRUE(Traced("StartWithTriangle", 239));
    EXPECT_EQ(route.AppendCornerElement(pi / 2, 0.3, 0), 0);
    EXPECT_TRUE(Traced("AppendCornerElement", 88));
    // Half a turn or more has no corner: refused like the other angles out of range.
    for (double a : {0.000001, 4.9, pi, -3.5}) {
        EXPECT_EQ(route.AppendCornerElement(a, 1000, 0), 0) << a;
        EXPECT_TRUE(Traced("AppendCornerElement", 93));
    }
    // Refused corners leave the guide path empty.
    EXPECT_EQ(guide.m_cnt, 0);
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(route.AppendStraightElement(10, 0), 1);
    EXPECT_EQ(route.AppendStraightElement(10, 0), 0);
    EXPECT_TRUE(Traced("AppendStraightElement", 57));
    EXPECT_EQ(route.AppendCornerElement(pi / 2, 1000, 0), 0);
    EXPECT_TRUE(Traced("AppendCornerElement", 83));
    EXPECT_EQ(route.m_state, 1);

    ASSERT_EQ(route.EndWithStdBehaviour(), 1);
    // Ending a second time is refused.
    EXPECT_EQ(route.EndWithStdBehaviour(), 0);
    EXPECT_TRUE(Traced("EndWithStdBehaviour", 223));
}

TEST_F(KCRouteTest, FullPathsTraceTheFailingAppend)
{
    offset.AllocElements(1);
    ASSERT_EQ(route.StartWithStdBehaviour(1000, 0, 0, 0), 1);
    ASSERT_EQ(route.AppendStraightElement(10, 0), 1);
    // The guide still has room, so this failure comes from the full offset path and carries a
    // different trace than a full guide.
    EXPECT_EQ(route.AppendStraightElement(10, 0), 0);
    EXPECT_TRUE(Traced("AppendStraightElement", 66));
    EXPECT_EQ(route.AppendCornerElement(pi / 2, 1000, 0), 0);
    EXPECT_TRUE(Traced("AppendCornerElement", 125));
}

}  // namespace
