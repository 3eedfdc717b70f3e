/*
 * Tests the envelope tools built on BCArcLine paths, whose elements carry a radius r, a turn a, a
 * type, an extra value and start and end coordinates. An element with a = 0 is a straight of
 * length r; one with r = 0 and a nonzero a is a sharp corner. The tests cover marking joints of
 * straight pieces, offsetting point polylines, cutting a value table, cutting a rising or falling
 * path at an x or y, rounding the corners of a polyline, and building an envelope from control
 * points between corners. A fixture routes KCOutput error lines into a capture sink so that tests
 * can compare the exact text written on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCPathJoints.h"
#include "foundation/geometry/BCPolylineEnvelope.h"
#include "foundation/core/KCOutput.h"

namespace {

// Same pi as BC_PI, taken from the standard library.
constexpr double kPi = std::numbers::pi;

class EnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Output is sent to the sink and switched on for the test body; TearDown detaches it
        // before the fixture, and with it the sink, is destroyed.
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
    }
    // Returned by reference so that a test can clear the list before the call it checks.
    std::vector<std::u16string>& Errors() { return sink.Lines(KCOutputList::Errors); }
    KCCaptureSink sink;
};

// A polyline through the points, each turn typed as given (types[i] for the turn at point
// i + 1; missing entries are 0).
BCArcLine Polyline(const std::vector<std::pair<double, double>>& pts, const std::vector<int>& types = {})
{
    // LineTo adds a turn element between two straights wherever the direction changes, but none at
    // the start; that is why turns are typed afterwards by walking the elements.
    BCArcLine path;
    path.AllocElements(512);
    path.SetStart(pts[0].first, pts[0].second, 0.0);
    for (size_t i = 1; i < pts.size(); ++i)
        path.LineTo(pts[i].first, pts[i].second);
    // types is indexed by turn order; turns beyond its size get 0, and straights keep their type.
    int turn = 0;
    for (int i = 0; i < path.m_cnt; ++i) {
        if (path.m_elements[i].a != 0.0) {
            path.m_elements[i].type = turn < static_cast<int>(types.size()) ? types[static_cast<size_t>(turn)] : 0;
            ++turn;
        }
    }
    return path;
}

// A path of (r, a) elements from the origin, heading along +x.
BCArcLine Elements(const std::vector<std::pair<double, double>>& els)
{
    BCArcLine path;
    path.AllocElements(64);
    // Heading pi/2 points along +x in this angle convention.
    path.SetStart(0, 0, kPi / 2);
    for (const auto& [r, a] : els)
        path.AppendElement(r, a);
    return path;
}

void ExpectEnd(const BCArcLine& path, double x, double y)
{
    EXPECT_NEAR(path.m_end_x, x, 1e-9);
    EXPECT_NEAR(path.m_end_y, y, 1e-9);
}

// ----- joint marks -------------------------------------------------------------------------

TEST(MarkPathJointFlags, MarksJointsOfStraightPieces)
{
    // A turn of -pi/2 takes +x to +y, so negative turns are left turns.
    const double up = -kPi / 2;  // from +x to +y
    // In the expected marks, option bit 0 turns the 2 and 1 around a last level straight into 0
    // unless another straight follows, and turns the second of two level straights into 0.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> els;
        int options;
        std::vector<int> marks;
    } cases[] = {
        {"straight, nearly straight arc, straight", {{10, 0}, {100, 0.001}, {10, 0}}, 0, {1, 3, 1}},
        {"two level straights", {{10, 0}, {10, 0}}, 0, {1, 1}},
        {"two level straights, bit 0", {{10, 0}, {10, 0}}, 1, {1, 0}},
        {"two straights, the last not level", {{10, 0}, {0, up}, {10, 0}, {10, 0}}, 0, {1, 3, 1, 1}},
        {"level end after a corner", {{10, 0}, {0, up}, {10, 0}, {0, -up}, {10, 0}}, 0, {1, 1, 0, 2, 1}},
        {"level end after a corner, bit 0", {{10, 0}, {0, up}, {10, 0}, {0, -up}, {10, 0}}, 1, {1, 1, 0, 0, 0}},
        {"level end with a straight neighbour, bit 0", {{10, 0}, {0, up}, {10, 0}, {0, -up}, {10, 0}, {10, 0}}, 1,
         {1, 1, 0, 2, 1, 1}},
        {"run of arcs after a joint", {{10, 0}, {20, 0.5}, {20, 0.5}, {0, up}, {10, 0}}, 0, {1, 3, 3, 1, 0}},
        {"corners only", {{10, 0}, {0, up}, {10, 0}, {0, -up}, {10, 0}, {0, up}, {10, 0}}, 0, {1, 1, 0, 0, 0, 0, 0}},
    };
    // Every type is first set to 77, so an element the function skips would show up; all expected
    // marks are 0 to 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BCArcLine path = Elements(c.els);
        for (int i = 0; i < path.m_cnt; ++i)
            path.m_elements[i].type = 77;
        EXPECT_EQ(MarkPathJointFlags(path, c.options), 0);
        ASSERT_EQ(path.m_cnt, static_cast<int>(c.marks.size()));
        for (int i = 0; i < path.m_cnt; ++i)
            EXPECT_EQ(path.m_elements[i].type, c.marks[static_cast<size_t>(i)]) << "element " << i;
    }
    // A single straight has no joint, so its type stays 77 while the call still returns 0.
    BCArcLine one = Elements({{10, 0}});
    one.m_elements[0].type = 77;
    EXPECT_EQ(MarkPathJointFlags(one, 0), 0);
    EXPECT_EQ(one.m_elements[0].type, 77);
}

// ----- point polylines and tables ----------------------------------------------------------

TEST(OffsetPolyline, MovesToTheRightAndMarksStraightRuns)
{
    // Points move by the distance to the right of travel: going up and then right with 1, (0, 0)
    // goes to (1, 0), the corner (0, 10) to (1, 9) where the two offset lines cross, and the end
    // (10, 10) to (10, 9).
    BCPolylinePoint corner[3] = {{0, 0}, {0, 10}, {10, 10}};
    EXPECT_EQ(OffsetPolyline(corner, 3, 1, 1e-6), 0);
    const double want[3][2] = {{1, 0}, {1, 9}, {10, 9}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(corner[i].x, want[i][0], 1e-9);
        EXPECT_NEAR(corner[i].y, want[i][1], 1e-9);
        EXPECT_EQ(corner[i].flags, 0);
    }

    // A middle point on a straight run is marked BC_POINT_STRAIGHT_ON and moved square to the run;
    // the ends are not marked.
    BCPolylinePoint straight[3] = {{0, 0}, {0, 5}, {0, 10}};
    EXPECT_EQ(OffsetPolyline(straight, 3, 1, 1e-6), 0);
    EXPECT_EQ(straight[1].flags, BC_POINT_STRAIGHT_ON);
    EXPECT_NEAR(straight[1].x, 1, 1e-9);
    EXPECT_EQ(straight[0].flags, 0);

    BCPolylinePoint marks[4] = {{0, 0}, {0, 5}, {0, 10}, {5, 10}};
    // A distance of 0 only sets marks, so the point at the turn (0, 10) gets 0 and x stays 0.
    EXPECT_EQ(OffsetPolyline(marks, 4, 0, 1e-6), 0);
    EXPECT_EQ(marks[1].flags, BC_POINT_STRAIGHT_ON);
    EXPECT_EQ(marks[2].flags, 0);
    EXPECT_EQ(marks[1].x, 0.0);

    // A stringer's nosing points on one slope, the middle one off the line by rounding (the
    // offset corners lie 1e-5 apart, the lines are parallel within the tolerance): it moves
    // square to the slope.
    BCPolylinePoint nosings[3] = {{1184.78, 688.669}, {1413.42, 826.403 + 2e-5}, {1642.06, 964.137}};
    // The distance -40 moves points to the left; the middle point goes square to the chord from
    // the first point to the last, whose angle from +y is slope, giving the shift (-40 cos, +40
    // sin).
    EXPECT_EQ(OffsetPolyline(nosings, 3, -40, 1e-6), 0);
    const double slope = std::atan2(1642.06 - 1184.78, 964.137 - 688.669);
    EXPECT_NEAR(nosings[1].x, 1413.42 - 40 * std::cos(slope), 1e-4);
    EXPECT_NEAR(nosings[1].y, 826.403 + 40 * std::sin(slope), 1e-4);
    EXPECT_EQ(nosings[1].flags, BC_POINT_STRAIGHT_ON);

    BCPolylinePoint two[2] = {{0, 0}, {10, 0}};
    // The limit 100 exceeds the segment length 10 but is not checked; 2 to the right of +x is
    // towards -y.
    EXPECT_EQ(OffsetPolyline(two, 2, 2, 100), 0);  // two points: no length check
    EXPECT_NEAR(two[0].y, -2, 1e-9);
    EXPECT_NEAR(two[1].y, -2, 1e-9);

    BCPolylinePoint one[1] = {{3, 4}};
    // A single point gives -1.
    EXPECT_EQ(OffsetPolyline(one, 1, 2, 0), -1);

    // A segment shorter than the limit, and a polyline that doubles back (parallel offsets
    // that never meet), fail without moving anything.
    BCPolylinePoint shortSeg[3] = {{0, 0}, {0, 0.5}, {10, 0.5}};
    // The middle segment of 0.5 is shorter than the limit 1.
    EXPECT_EQ(OffsetPolyline(shortSeg, 3, 1, 1), -1);
    EXPECT_EQ(shortSeg[1].y, 0.5);
    BCPolylinePoint back[3] = {{0, 0}, {0, 10}, {0, 0}};
    // Going up and then back down gives parallel offset lines that never meet.
    EXPECT_EQ(OffsetPolyline(back, 3, 1, 1e-6), -1);
    EXPECT_EQ(back[0].x, 0.0);
    EXPECT_EQ(back[1].y, 10.0);
}

TEST(InterpolateTable, CutsOrExtendsAtTheValue)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> rows;
        double v;
        int result;
        std::vector<std::pair<double, double>> out;  // the rows after the call (up to result)
    } cases[] = {
        {"inside the second segment", {{0, 0}, {10, 10}, {20, 20}}, 15, 3, {{0, 0}, {10, 10}, {15, 15}}},
        {"beyond the last row", {{0, 0}, {10, 10}, {20, 20}}, 30, 4, {{0, 0}, {10, 10}, {20, 20}, {30, 30}}},
        {"at a row", {{0, 0}, {10, 10}, {20, 20}}, 10, 2, {{0, 0}, {10, 10}}},
        {"at the first row", {{0, 0}, {10, 10}}, 0, 1, {{0, 0}}},
        {"level segment", {{0, 5}, {10, 5 + 5e-7}, {20, 20}}, 5 + 2e-7, 1, {{0, 5}}},
        {"level end beyond", {{0, 0}, {10, 10}, {20, 10}}, 30, 3, {{0, 0}, {10, 10}, {20, 10}}},
        {"falling table below its top", {{0, 10}, {10, 0}}, 5, -1, {{0, 10}, {10, 0}}},
        {"two rows extended", {{0, 0}, {10, 20}}, 30, 3, {{0, 0}, {10, 20}, {15, 30}}},
        {"two rows cut", {{0, 0}, {10, 20}}, 5, 2, {{0, 0}, {2.5, 5}}},
    };
    // The rows are (x, y) with y rising; the table is cut where y reaches v, or the last segment
    // is extended past the last row, and the new row count is returned. For 15 the third row
    // becomes (15, 15) and the count is 3; for the two-row table with slope 2, y = 30 lands at x =
    // 15 in a new third row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Room for eight rows, the capacity passed as the last argument.
        BCPolylinePoint rows[8];
        for (size_t i = 0; i < c.rows.size(); ++i)
            rows[i] = {c.rows[i].first, c.rows[i].second};
        EXPECT_EQ(InterpolateTable(static_cast<int>(c.rows.size()), c.v, rows, 8), c.result);
        for (size_t i = 0; i < c.out.size(); ++i) {
            EXPECT_NEAR(rows[i].x, c.out[i].first, 1e-9) << "row " << i;
            EXPECT_NEAR(rows[i].y, c.out[i].second, 1e-9) << "row " << i;
        }
    }
    // No room for the extension row.
    BCPolylinePoint full[3] = {{0, 0}, {10, 10}, {20, 20}};
    // The capacity of 3 equals the row count, so the extension row does not fit.
    EXPECT_EQ(InterpolateTable(3, 30, full, 3), -1);
}

// ----- cuts --------------------------------------------------------------------------------

TEST_F(EnvelopeTest, RestrictRisingArcLineEndToX)
{
    BCArcLine line = Polyline({{0, 0}, {10, 5}});
    // On the line from (0, 0) to (10, 5), x = 4 is cut at y = 2, and the call returns 0.
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, line, 4), 0);
    ASSERT_EQ(line.m_cnt, 1);
    ExpectEnd(line, 4, 2);

    BCArcLine same = Polyline({{0, 0}, {10, 5}});
    // x = 12 lies past the end and gives 1, x = -1 lies before the start and gives -1, and x
    // within 5e-7 of the end gives 1; none of these changes the path.
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, same, 12), 1);
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, same, -1), -1);
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, same, 10 - 5e-7), 1);
    ExpectEnd(same, 10, 5);

    // A falling x is handled as the mirror image.
    BCArcLine left = Polyline({{10, 0}, {0, 5}});
    // From (10, 0) to (0, 5), x = 6 is 4 along, so y = 2; x = 11 lies behind the start.
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, left, 6), 0);
    ExpectEnd(left, 6, 2);
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, left, 11), -1);

    // Steps: a cut at an element's end drops what follows.
    BCArcLine steps = Polyline({{0, 0}, {4, 0}, {4, 5}, {10, 5}});
    // Copied before cutting so the second cut starts from the whole path.
    BCArcLine steps2 = steps;
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, steps, 4), 0);
    // The path is straight (0,0)-(4,0), turn, (4,0)-(4,5), turn, (4,5)-(10,5); x = 4 ends the
    // first straight and the whole vertical piece, so only element 0 remains.
    EXPECT_EQ(steps.m_cnt, 1);
    ExpectEnd(steps, 4, 0);
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, steps2, 7), 0);
    // x = 7 shortens the last straight from 6 to 3 and keeps all five elements.
    EXPECT_EQ(steps2.m_cnt, 5);
    ExpectEnd(steps2, 7, 5);
    EXPECT_EQ(steps2.m_elements[4].r, 3.0);

    // An arc is cut where the vertical line meets it, keeping radius, extra value and type.
    BCArcLine arc = Elements({{10, -kPi / 2}});  // left quarter circle about (0, 10) to (10, 10)
    arc.m_elements[0].extra = 2.5;
    arc.m_elements[0].type = 9;
    EXPECT_EQ(RestrictRisingArcLineEndToX(1001, arc, 5), 0);
    ASSERT_EQ(arc.m_cnt, 1);
    // About the centre (0, 10), x = 5 lies at y = 10 - sqrt(100 - 25); sin of the swept angle is
    // 5/10, so a becomes -pi/6 and keeps its sign.
    ExpectEnd(arc, 5, 10 - std::sqrt(75.0));
    EXPECT_EQ(arc.m_elements[0].r, 10.0);
    EXPECT_NEAR(arc.m_elements[0].a, -kPi / 6, 1e-12);
    EXPECT_EQ(arc.m_elements[0].extra, 2.5);
    EXPECT_EQ(arc.m_elements[0].type, 9);

    BCArcLine empty;
    empty.AllocElements(4);
    Errors().clear();
    // An empty path gives -1000, and the debug argument appears in the single error line.
    EXPECT_EQ(RestrictRisingArcLineEndToX(1090, empty, 4), -1000);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], u"RestrictRisingArcLineEndToX 1 show_dbg_info=1090 ret=-1000");
}

TEST(RestrictFallingArcLineEndToY, CutsOrExtendsDownToY)
{
    BCArcLine line = Polyline({{0, 10}, {10, 0}});
    // From (0, 10) to (10, 0), y = 4 is reached at x = 6.
    EXPECT_EQ(RestrictFallingArcLineEndToY(line, 4), 0);
    ExpectEnd(line, 6, 4);

    // At or below the end: the last straight is replaced by a longer one in its direction,
    // whose extra value is its length.
    BCArcLine ext = Polyline({{0, 10}, {5, 10}, {10, 5}});
    ext.m_elements[2].type = 6;
    // The last straight runs from (5, 10) in direction (1, -1) and reaches y = 0 at x = 15; its
    // new length, 10 * sqrt 2, goes into extra and its type 6 stays.
    EXPECT_EQ(RestrictFallingArcLineEndToY(ext, 0), 0);
    ASSERT_EQ(ext.m_cnt, 3);
    ExpectEnd(ext, 15, 0);
    EXPECT_NEAR(ext.m_elements[2].extra, std::sqrt(200.0), 1e-9);
    EXPECT_EQ(ext.m_elements[2].type, 6);

    // A last straight running level is replaced by a line straight down.
    BCArcLine level = Polyline({{0, 10}, {0, 0}, {5, 0}});
    // From (0, 10) down to (0, 0) and then right to (5, 0), the end lands at (0, -5) straight
    // below the corner.
    EXPECT_EQ(RestrictFallingArcLineEndToY(level, -5), 0);
    ExpectEnd(level, 0, -5);

    // Each refusal returns its own code and leaves the path untouched; y = 10 - 5e-7 is below the
    // start's 10 but still refused.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> pts;
        double y;
        int code;
    } cases[] = {
        {"rising path", {{0, 0}, {10, 5}}, 2, -2000},
        {"y above the start", {{0, 10}, {10, 0}}, 10 - 5e-7, -3000},
        {"one straight to extend", {{0, 10}, {10, 0}}, -1, -20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BCArcLine path = Polyline(c.pts);
        EXPECT_EQ(RestrictFallingArcLineEndToY(path, c.y), c.code);
        // A refusal leaves the path as it was.
        ASSERT_EQ(path.m_cnt, static_cast<int>(c.pts.size()) - 1);
        ExpectEnd(path, c.pts.back().first, c.pts.back().second);
    }
    BCArcLine empty;
    // An empty path gives -1000; this test has no fixture, so any error line goes nowhere.
    EXPECT_EQ(RestrictFallingArcLineEndToY(empty, 0), -1000);
}

// ----- rounding ----------------------------------------------------------------------------

TEST_F(EnvelopeTest, RoundPolylineEnvelope)
{
    BCArcLine equal = Elements({{10, 0}, {0, kPi / 2}, {10, 0}});
    // A right-angle corner between two straights of 10 becomes a single arc of radius 10 tangent
    // to both, using up both straights; heading +x and turning +pi/2 ends at (10, -10).
    EXPECT_EQ(RoundPolylineEnvelope(equal), 0);
    ASSERT_EQ(equal.m_cnt, 1);
    EXPECT_NEAR(equal.m_elements[0].r, 10, 1e-9);
    EXPECT_NEAR(equal.m_elements[0].a, kPi / 2, 1e-12);
    EXPECT_EQ(equal.m_elements[0].sx, 0.0);
    ExpectEnd(equal, 10, -10);

    BCArcLine longer = Elements({{10, 0}, {0, kPi / 2}, {20, 0}});
    // With legs of 10 and 20 the shorter leg sets the radius, 10, and the longer keeps its other
    // 10 as a straight.
    EXPECT_EQ(RoundPolylineEnvelope(longer), 0);
    ASSERT_EQ(longer.m_cnt, 2);
    EXPECT_NEAR(longer.m_elements[0].r, 10, 1e-9);
    EXPECT_NEAR(longer.m_elements[1].r, 10, 1e-9);
    EXPECT_EQ(longer.m_elements[1].a, 0.0);
    ExpectEnd(longer, 10, -20);

    // Two corners: the straight between them is shared.
    BCArcLine two = Elements({{10, 0}, {0, kPi / 2}, {30, 0}, {0, -kPi / 2}, {10, 0}});
    EXPECT_EQ(RoundPolylineEnvelope(two), 0);
    ASSERT_EQ(two.m_cnt, 3);
    // The shared straight of 30 gives 10 to each arc and keeps 10 between them.
    EXPECT_NEAR(two.m_elements[1].r, 10, 1e-9);
    EXPECT_NEAR(two.m_elements[2].a, -kPi / 2, 1e-12);

    // Corners that stay: sharp, at most 0.001 degrees, radius above 100000, short neighbour.
    struct Keep {
        const char* name;
        double turn, before, after;
        int type;
    } keeps[] = {
        {"sharp", kPi / 2, 10, 10, BC_SHARP_TURN},
        {"tiny", 1.7e-5, 10, 10, 0},
        {"huge radius", 1e-4, 20, 20, 0},
        {"short neighbour", kPi / 2, 0.005, 10, 0},
    };
    // Each case must come back element for element equal; 1.7e-5 rad is about 0.00097 degrees, and
    // a turn of 1e-4 with legs of 20 would need a radius of 20 / tan(5e-5), about 400000.
    for (const Keep& k : keeps) {
        SCOPED_TRACE(k.name);
        BCArcLine path = Elements({{k.before, 0}, {0, k.turn}, {k.after, 0}});
        path.m_elements[1].type = k.type;
        const BCArcLine before = path;
        EXPECT_EQ(RoundPolylineEnvelope(path), 0);
        EXPECT_EQ(path.ElementsEqual(1e-12, 1e-12, before), 1);
        EXPECT_EQ(path.m_cnt, 3);
    }

    Errors().clear();
    BCArcLine badStart = Elements({{0, kPi / 2}, {10, 0}});
    // A path that starts with a turn is refused with -1, is left unchanged, and gets one error
    // line.
    EXPECT_EQ(RoundPolylineEnvelope(badStart), -1);
    EXPECT_EQ(badStart.m_cnt, 2);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], u"RoundPolylineEnvelope: invalid first element");

    // A corner without a straight after it: the path comes back from its copy.
    BCArcLine open = Elements({{10, 0}, {0, kPi / 2}, {10, 0}, {0, kPi / 2}});
    const BCArcLine openBefore = open;
    EXPECT_EQ(RoundPolylineEnvelope(open), -1);
    ASSERT_EQ(open.m_cnt, 4);
    EXPECT_EQ(open.ElementsEqual(0, 0, openBefore), 1);
    ExpectEnd(open, openBefore.m_end_x, openBefore.m_end_y);
}

// ----- envelope ----------------------------------------------------------------------------

TEST(CalcEnvelopeControlPoints, OneOrTwoPointsBetweenTheCorners)
{
    double x[2], y[2];
    // From (0, 0) at pi/4 and from (10, 0) at 3*pi/4 the direction lines cross at (5, 5), which
    // becomes the single control point.
    EXPECT_EQ(CalcEnvelopeControlPoints(0, 0, kPi / 4, 10, 0, 3 * kPi / 4, x, y), 1);
    EXPECT_NEAR(x[0], 5, 1e-9);
    EXPECT_NEAR(y[0], 5, 1e-9);

    // Parallel directions: a point on each line at a quarter and three quarters.
    EXPECT_EQ(CalcEnvelopeControlPoints(0, 0, kPi / 2, 10, 10, kPi / 2, x, y), 2);
    // Both directions are +x, on y = 0 and y = 10, so the points lie at a quarter and three
    // quarters of the x span, 2.5 and 7.5.
    EXPECT_NEAR(x[0], 2.5, 1e-9);
    EXPECT_NEAR(y[0], 0, 1e-9);
    EXPECT_NEAR(x[1], 7.5, 1e-9);
    EXPECT_NEAR(y[1], 10, 1e-9);

    // The crossing too near a corner gives way to the two points.
    EXPECT_EQ(CalcEnvelopeControlPoints(0, 0, kPi / 2, 10, 10, std::atan2(1.0, 10.0), x, y), 2);

    // The second corner must lie to the right of the first in x; equal or reversed x gives -1.
    EXPECT_EQ(CalcEnvelopeControlPoints(0, 0, kPi / 4, 0, 10, 3 * kPi / 4, x, y), -1);
    EXPECT_EQ(CalcEnvelopeControlPoints(10, 0, kPi / 4, 0, 0, 3 * kPi / 4, x, y), -1);
    // A direction line that never comes down to the quarter point's height range: vertical.
    EXPECT_EQ(CalcEnvelopeControlPoints(0, 0, 0, 10, 10, kPi / 2, x, y), -1);
}

// A stringer edge of sloping risers and level treads through (station, height) corners.
std::vector<std::pair<double, double>> StairEdge(int treads)
{
    // Each tread adds a level run of 200 and then a riser 50 across and 170 up, and a last level
    // run of 200 ends the edge, so n treads give 2n + 2 points.
    std::vector<std::pair<double, double>> pts = {{0, 0}};
    for (int i = 0; i < treads; ++i) {
        const double x = pts.back().first, y = pts.back().second;
        pts.emplace_back(x + 200, y);
        pts.emplace_back(x + 250, y + 170);
    }
    pts.emplace_back(pts.back().first + 200, pts.back().second);
    return pts;
}

TEST_F(EnvelopeTest, CalcPolylineEnvelopeCopiesSimpleSources)
{
    BCCriticalPoint crit[BC_MAX_CRITICAL_POINTS];
    int count = 0;
    BCArcLine result;

    BCArcLine two = Polyline({{0, 0}, {10, 0}});
    // One straight is copied as it is.
    EXPECT_EQ(CalcPolylineEnvelope(result, two, crit, &count), 0);
    EXPECT_EQ(result.m_cnt, 1);

    BCArcLine straights = Elements({{10, 0}, {5, 0}, {5, 0}});
    EXPECT_EQ(CalcPolylineEnvelope(result, straights, crit, &count), 0);
    EXPECT_EQ(result.m_cnt, 3);
    EXPECT_EQ(count, 0);

    BCArcLine corner = Polyline({{0, 0}, {10, 0}, {20, 10}});
    // A single corner is copied, typed BC_SHARP_TURN in the result while the source keeps type 0,
    // and recorded as one critical point at the corner (10, 0).
    EXPECT_EQ(CalcPolylineEnvelope(result, corner, crit, &count), 1);
    ASSERT_EQ(result.m_cnt, 3);
    EXPECT_EQ(result.m_elements[1].type, BC_SHARP_TURN);
    EXPECT_EQ(corner.m_elements[1].type, 0);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(crit[0].x, 10.0, 1e-9);
    EXPECT_NEAR(crit[0].y, 0.0, 1e-9);
    EXPECT_EQ(crit[0].flag, BC_SHARP_TURN);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(EnvelopeTest, CalcPolylineEnvelopeRefusesUnusableSources)
{
    struct Case {
        const char* name;
        // Held by value so that each case owns its path.
        BCArcLine source;
        std::u16string text;
    } cases[] = {
        {"turn first", Elements({{0, 1}, {10, 0}, {0, 1}, {10, 0}}), u"CalcPolylineEnvelope: m_cnt=4, m_elements[0] is no straight"},
        {"turn last", Elements({{10, 0}, {0, 1}, {10, 0}, {0, 1}}), u"CalcPolylineEnvelope: m_cnt=4, m_elements[3] is no straight"},
        {"arc", Elements({{10, 0}, {5, 1}, {10, 0}}), u"CalcPolylineEnvelope: arc: m_elements[1].a=1.0, m_elements[1].r=5.0"},
        {"two turns", Elements({{10, 0}, {0, 0.5}, {0, 0.5}, {10, 0}}),
         u"CalcPolylineEnvelope: 2 arcs: m_elements[1].a=0.5, m_elements[2].a=0.5"},
        {"short straight", Elements({{10, 0}, {0, 0.5}, {0, 0}, {10, 0}}),
         u"CalcPolylineEnvelope: line: m_elements[2].a=0.0, m_elements[2].r=0.0"},
    };
    // Each case breaks one rule the source must keep: straights at both ends, turns that are pure
    // corners with r = 0, no two turns in a row, and no zero-length straight between turns.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors().clear();
        BCArcLine result;
        int count = 0;
        EXPECT_EQ(CalcPolylineEnvelope(result, c.source, nullptr, &count), -1);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors()[0], c.text);
    }
}

TEST_F(EnvelopeTest, CalcPolylineEnvelopeOfAStairEdge)
{
    // Five treads; the turn entering the third riser is typed 2 and the one leaving it 3,
    // as the joint marking does for a joint of straight pieces.
    const auto pts = StairEdge(5);
    std::vector<int> types(pts.size(), 0);
    types[4] = 2;  // turns are numbered from the second point
    types[5] = 3;
    BCArcLine source = Polyline(pts, types);
    // 12 points give 11 straights and 10 turns, 21 elements in all.
    ASSERT_EQ(source.m_cnt, 21);
    BCCriticalPoint crit[BC_MAX_CRITICAL_POINTS];
    int count = 0;
    BCArcLine result;
    EXPECT_EQ(CalcPolylineEnvelope(result, source, crit, &count), 0);
    EXPECT_TRUE(Errors().empty());
    // The result gets room for three times 512 elements.
    EXPECT_EQ(result.m_element_cap, 3 * 512);
    ExpectEnd(result, source.m_end_x, source.m_end_y);
    EXPECT_EQ(result.m_start_x, 0.0);

    // The envelope runs from corner to corner of the source; every vertex of the result lies
    // on a source corner or strictly between two consecutive corners in x.
    std::vector<double> corners;
    for (int i = 0; i < source.m_cnt; ++i)
        if (source.m_elements[i].a != 0.0)
            corners.push_back(source.m_elements[i].sx);
    int between = 0;
    for (int i = 0; i < result.m_cnt; ++i) {
        const double x = result.m_elements[i].ex;
        bool onCorner = std::fabs(x - source.m_end_x) < 1e-9 || std::fabs(x - 200) < 1e-9;
        for (double c : corners)
            onCorner = onCorner || std::fabs(x - c) < 1e-9;
        if (!onCorner) {
            ++between;
            bool inside = false;
            for (size_t c = 0; c + 1 < corners.size(); ++c)
                inside = inside || (x > corners[c] + 1e-9 && x < corners[c + 1] - 1e-9);
            inside = inside || (x > corners.back() && x < source.m_end_x);
            EXPECT_TRUE(inside) << "vertex " << i << " at x " << x;
        }
    }
    // More than four vertices lie between corners, so control points were inserted.
    EXPECT_GT(between, 4);

    // The corner typed 3 stays sharp and is critical; so is the control point before the
    // level end.
    ASSERT_EQ(count, 2);
    // The corner leaving the third riser lies at 3 * 250 = 750 across and 3 * 170 = 510 up.
    EXPECT_NEAR(crit[0].x, 750.0, 1e-9);
    EXPECT_NEAR(crit[0].y, 510.0, 1e-9);
    // The last riser ends at (1250, 850) and the edge at (1450, 850); the control point before the
    // level end lies between them.
    EXPECT_GT(crit[1].x, 1150.0);
    EXPECT_LT(crit[1].x, 1450.0);
    int sharp = 0;
    for (int i = 0; i < result.m_cnt; ++i)
        if (result.m_elements[i].a != 0.0 && (result.m_elements[i].type & BC_SHARP_TURN))
            ++sharp;
    EXPECT_GE(sharp, 1);

    // The envelope can be rounded.
    EXPECT_EQ(RoundPolylineEnvelope(result), 0);
    ExpectEnd(result, source.m_end_x, source.m_end_y);
}

TEST_F(EnvelopeTest, CalcPolylineEnvelopeFailsWhenTheWalkCannotGoOn)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> pts;
        std::vector<int> types;
        std::u16string text;
    } cases[] = {
        {"vertical riser: no control point",
         {{0, 0}, {200, 0}, {200, 170}, {400, 170}, {400, 340}, {600, 340}},
         {},
         u"CalcPolylineEnvelope: no intermediate points (n = -1, i = 1)"},
        {"entering turn reached along a straight",
         {{0, 0}, {200, 0}, {250, 170}, {450, 170}, {500, 340}, {700, 340}, {750, 510}, {950, 510}},
         {3, 2},
         u"CalcPolylineEnvelope: wrong arc"},
    };
    // Vertical risers give the walk no control point; types 3 and then 2 put a leaving turn before
    // an entering one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors().clear();
        BCArcLine source = Polyline(c.pts, c.types);
        BCArcLine result;
        int count = 0;
        EXPECT_EQ(CalcPolylineEnvelope(result, source, nullptr, &count), -1);
        ASSERT_FALSE(Errors().empty());
        EXPECT_EQ(Errors().back(), c.text);
    }
    // The first riser split into two straights in one line: the walk finds a straight where
    // it expects the next corner.
    const double riser = std::atan2(50.0, 170.0) - kPi / 2, len = std::hypot(50.0, 170.0);
    BCArcLine split = Elements({{200, 0}, {0, riser}, {len / 2, 0}, {len / 2, 0}, {0, -riser}, {200, 0}, {0, riser},
                                {len, 0}, {0, -riser}, {200, 0}});
    Errors().clear();
    BCArcLine result;
    int count = 0;
    EXPECT_EQ(CalcPolylineEnvelope(result, split, nullptr, &count), -1);
    ASSERT_EQ(Errors().size(), 1u);
    // Element 3 is the second half of the split riser, a straight where a turn is expected.
    EXPECT_EQ(Errors()[0], u"CalcPolylineEnvelope: arc expected (j = 3)");
}

TEST_F(EnvelopeTest, CalcPolylineEnvelopeStoresAtMost16CriticalPoints)
{
    // Eighteen corners that all stay sharp.
    const auto pts = StairEdge(9);
    // Nine treads give 18 corners, all typed 3, so all of them stay sharp.
    BCArcLine source = Polyline(pts, std::vector<int>(pts.size(), 3));
    BCCriticalPoint crit[BC_MAX_CRITICAL_POINTS + 1];
    crit[BC_MAX_CRITICAL_POINTS].x = -1;
    int count = 0;
    BCArcLine result;
    EXPECT_EQ(CalcPolylineEnvelope(result, source, crit, &count), 0);
    EXPECT_EQ(count, BC_MAX_CRITICAL_POINTS);
    // Only BC_MAX_CRITICAL_POINTS are stored, and the -1 sentinel after them is untouched; two
    // error lines are written, and only the first one's text is checked.
    EXPECT_EQ(crit[BC_MAX_CRITICAL_POINTS].x, -1.0);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[0], u"CalcPolylineEnvelope: too much critical points");
    ExpectEnd(result, source.m_end_x, source.m_end_y);
}

}  // namespace
