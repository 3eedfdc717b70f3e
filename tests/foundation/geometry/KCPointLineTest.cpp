/*
 * Exercises KCPointLine, a height profile held as points along a straight plan line: each point
 * has a station along the line, a height z, and an x, y that ExpectProfile requires at x1 +
 * station·sin and y1 + station·cos. MakeProfile builds profiles on a line along +x from the
 * origin, so station equals x and y is 0, and ExpectProfile checks stations, heights and that plan
 * rule after each call. The tests cover construction and copying, lookups by station, cuts at
 * either end, moving level runs, clean-up, box tests, offset copies and mixing two profiles;
 * PointLineTrace routes output into a capture sink with the debug switch on so failures can be
 * matched against their trace text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/KCPointLine.h"

namespace {

using Profile = std::vector<std::pair<double, double>>;  // (station, height)

// A plan line along +x from the origin carrying the given profile.
KCPointLine MakeProfile(const Profile& pts, double length = 1000.0)
{
    KCPointLine line;
    line.SetFromPoints(0.0, 0.0, length, 0.0);
    for (const auto& [s, z] : pts)
        line.AddPointAtStation(s, z, 1, 0);
    return line;
}

// Compares stations and heights, and that every point sits on the plan line at its station.
void ExpectProfile(const KCPointLine& line, const Profile& want, double tol = 1e-9)
{
    ASSERT_EQ(line.m_npoints, static_cast<int>(want.size())) << "points";
    for (int i = 0; i < line.m_npoints; ++i) {
        const BCLinePoint& p = line.m_points[i];
        EXPECT_NEAR(p.station, want[i].first, tol) << "station of point " << i;
        EXPECT_NEAR(p.z, want[i].second, tol) << "height of point " << i;
        // On a line along +x, sin is 1 and cos 0, so this asks for x = station and y = y1.
        EXPECT_NEAR(p.x, line.m_x1 + p.station * line.m_sin, 1e-9) << "x of point " << i;
        EXPECT_NEAR(p.y, line.m_y1 + p.station * line.m_cos, 1e-9) << "y of point " << i;
    }
}

class PointLineTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
        g_debug_switch = 1;
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
    }
    // Returned by reference so a test can clear the list between cases and count only the new
    // lines.
    std::vector<std::u16string>& Errors() { return sink.Lines(KCOutputList::Errors); }
    KCCaptureSink sink;
};

std::u16string Trace(const char16_t* func, int line, int ival, double dval)
{
    // The expected error line carries the function name, a number, and the int and double the
    // failing call reported, the double with ten decimals.
    return KCFormatString(u"KCErrReturnB::KCPointLine::%s::%d::int=%d,double=%.10f", func, line, ival, dval);
}

// ----- construction ------------------------------------------------------------------------

TEST(KCPointLine, ConstructsEmptyWithRoomFor128AndCopiesValues)
{
    KCPointLine a;
    EXPECT_EQ(a.m_npoints, 0);
    EXPECT_EQ(a.m_npoints_cap, 128);
    EXPECT_NE(a.m_points, nullptr);
    EXPECT_EQ(a.m_value1, 0);
    EXPECT_EQ(a.m_value2, 0);
    EXPECT_EQ(a.m_marker3, BC_OBJECT_MARKER);

    KCPointLine b = MakeProfile({{0, 0}, {100, 50}});
    b.m_value1 = 7;
    b.m_value2 = -3;
    // Copy construction and assignment copy the points into a buffer of their own, together with
    // m_value1 and m_value2.
    KCPointLine c(b);
    ExpectProfile(c, {{0, 0}, {100, 50}});
    EXPECT_EQ(c.m_value1, 7);
    EXPECT_EQ(c.m_value2, -3);
    EXPECT_NE(c.m_points, b.m_points);
    a = b;
    ExpectProfile(a, {{0, 0}, {100, 50}});
    EXPECT_EQ(a.m_value1, 7);
    EXPECT_EQ(a.m_npoints_cap, 128);
    EXPECT_EQ(a.m_marker3, BC_OBJECT_MARKER);
}

TEST(KCPointLine, AddPointByStepsStopsAt128)
{
    KCPointLine line;
    line.SetFromPoints(0, 0, 1000, 0);
    BCLinePoint base;
    base.x = 10;
    base.z = 5;
    // From the base (x 10, z 5) the arguments reach 2·125 = 250 further and 2·170 = 340 higher,
    // giving x 260 and z 345; the base is a local value, not a list point, and the new point is
    // appended.
    BCLinePoint* p = line.AddPointBySteps(-2, 170, 125, base);  // 250 further, 340 higher
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->x, 260, 1e-9);
    EXPECT_NEAR(p->z, 345, 1e-9);
    EXPECT_NEAR(p->station, 260, 1e-9);
    EXPECT_EQ(p->flag, 1);
    EXPECT_EQ(p->type, 0);
    // 127 more calls fill the list to 128; the next returns null and the count stays.
    for (int i = 1; i < 128; ++i)
        ASSERT_NE(line.AddPointBySteps(1, 1, 1, line.m_points[i - 1]), nullptr);
    EXPECT_EQ(line.AddPointBySteps(1, 1, 1, line.m_points[127]), nullptr);
    EXPECT_EQ(line.m_npoints, 128);
}

TEST(KCPointLine, RemovePointIgnoresIndexOutsideList)
{
    KCPointLine line = MakeProfile({{0, 0}, {100, 10}, {200, 20}});
    // Indices 3 and −1 lie outside the three points and change nothing.
    line.RemovePoint(3);
    line.RemovePoint(-1);
    ExpectProfile(line, {{0, 0}, {100, 10}, {200, 20}});
    line.RemovePoint(1);
    ExpectProfile(line, {{0, 0}, {200, 20}});
}

// ----- lookups -----------------------------------------------------------------------------

TEST(KCPointLine, FindStationAndHeightAtStation)
{
    const KCPointLine line = MakeProfile({{0, 0}, {100, 50}, {200, 50}, {300, 80}});
    struct Case {
        double s;
        int result, lower, upper;
    } cases[] = {
        {-5, -1, -1, -1},     {0, 0, 0, 0},       {1e-7, 0, 0, 0},   {50, 1, 0, 1},
        {100 + 5e-7, 0, 1, 1}, {200 - 5e-7, 0, 2, 2}, {250, 1, 2, 3}, {300, 0, 3, 3},
        {301, 1, 3, 4},
    };
    // FindStation returns −1 before the first station with both bounds −1; 0 on a point, where
    // 1e−7 and 5e−7 away still count as on, with both bounds that point; 1 between points with the
    // two indices around it. Past the last point it gives 1 with the upper bound 4, one past the
    // last index.
    for (const Case& c : cases) {
        int lo = 99, hi = 99;
        EXPECT_EQ(line.FindStation(c.s, &lo, &hi), c.result) << "s = " << c.s;
        EXPECT_EQ(lo, c.lower) << "s = " << c.s;
        EXPECT_EQ(hi, c.upper) << "s = " << c.s;
    }
    KCPointLine empty;
    int lo = 0, hi = 0;
    EXPECT_EQ(empty.FindStation(0, &lo, &hi), -1);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, -1);

    // Heights are interpolated between points and held flat outside them: 275 lies three quarters
    // of the way from 200 to 300, so 50 + 0.75·30 = 72.5; −10 gives the first height 0 and 400 the
    // last, 80.
    const std::pair<double, double> heights[] = {{-10, 0}, {0, 0}, {50, 25}, {150, 50}, {275, 72.5}, {400, 80}};
    for (const auto& [s, z] : heights)
        EXPECT_NEAR(line.GetZAtStation(s), z, 1e-9) << "s = " << s;
    // An empty profile gives 0 and a single point its own height everywhere.
    EXPECT_EQ(empty.GetZAtStation(10), 0.0);
    EXPECT_EQ(MakeProfile({{50, 7}}).GetZAtStation(500), 7.0);

    // The first point strictly between the stations is returned: 0..300 gives index 1 at 100, and
    // 100..300 skips the point on the bound and gives index 2.
    EXPECT_EQ(line.FindPointBetween(0, 300), 1);
    EXPECT_EQ(line.FindPointBetween(100, 300), 2);
    EXPECT_EQ(line.FindPointBetween(100, 200), -1);
    EXPECT_EQ(line.FindPointBetween(200, 400), -1);  // the last point is not an inner one
    // Two points have no inner point at all.
    EXPECT_EQ(MakeProfile({{0, 0}, {100, 0}}).FindPointBetween(-10, 200), -1);
}

TEST(KCPointLine, OffsetPointsAndMoveParallelGoToTheRight)
{
    KCPointLine line = MakeProfile({{0, 0}, {100, 50}});  // runs along +x: right is −y
    // OffsetPoints moves only the points, 5 to the right, which is −y here; MoveParallel then
    // moves plan line and points together, so the points end at −10 and stations stay.
    line.OffsetPoints(5);
    EXPECT_NEAR(line.m_points[1].y, -5, 1e-9);
    EXPECT_NEAR(line.m_y1, 0, 1e-12);
    line.MoveParallel(5);
    EXPECT_NEAR(line.m_y1, -5, 1e-9);
    EXPECT_NEAR(line.m_y2, -5, 1e-9);
    EXPECT_NEAR(line.m_points[0].y, -10, 1e-9);
    EXPECT_NEAR(line.m_points[1].station, 100, 1e-12);
}

// ----- cuts --------------------------------------------------------------------------------

TEST(KCPointLine, CutEndAtStation)
{
    // Line length 200: the cut lies at 200 + d.
    const Profile levelEnd = {{0, 0}, {100, 50}, {200, 50}};
    const Profile slopeEnd = {{0, 0}, {200, 100}};
    struct Case {
        const char* name;
        Profile in;
        double d;
        bool found;
        Profile out;
    } cases[] = {
        {"beyond a level end moves the last point", levelEnd, 50, true, {{0, 0}, {100, 50}, {250, 50}}},
        {"beyond a sloping end adds a level piece", slopeEnd, 50, true, {{0, 0}, {200, 100}, {250, 100}}},
        {"inside a segment", slopeEnd, -50, true, {{0, 0}, {150, 75}}},
        {"at an inner point", levelEnd, -100, true, {{0, 0}, {100, 50}}},
        {"before the first point", {{50, 0}, {200, 100}}, -180, false, {{50, 0}, {200, 100}}},
        {"one point", {{30, 9}}, 10, true, {{210, 9}}},
    };
    // A cut at 250 beyond a level last segment moves the last point there; beyond a rising one a
    // level point (250, 100) is added. A cut at 150 ends the profile at the interpolated (150,
    // 75); one at 20, before the first station 50, finds nothing and changes nothing; a single
    // point moves to 210 keeping its height. A found cut returns the new last point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KCPointLine line = MakeProfile(c.in, 200);
        BCLinePoint* p = line.CutEndAtStation(c.d);
        EXPECT_EQ(p != nullptr, c.found);
        ExpectProfile(line, c.out);
        if (p) {
            EXPECT_EQ(p, &line.m_points[line.m_npoints - 1]);
        }
    }
    KCPointLine empty;
    // An empty profile has nothing to cut.
    EXPECT_EQ(empty.CutEndAtStation(10), nullptr);
}

TEST(KCPointLine, CutFrontAtStation)
{
    const Profile prof = {{0, 0}, {100, 50}, {200, 50}};
    struct Case {
        const char* name;
        Profile in;
        double s;
        bool found;
        Profile out;
    } cases[] = {
        {"at the last point", prof, 200, false, prof},
        {"at the first point", prof, 0, true, prof},
        {"at an inner point", prof, 100, true, {{100, 50}, {200, 50}}},
        {"inside a segment", prof, 40, true, {{40, 20}, {100, 50}, {200, 50}}},
        {"inside a later segment", prof, 150, true, {{150, 50}, {200, 50}}},
        {"before the first point", prof, -20, true, {{-20, -10}, {100, 50}, {200, 50}}},
        {"before a vertical first piece", {{0, 0}, {0, 50}, {100, 50}}, -20, false, {{0, 0}, {0, 50}, {100, 50}}},
        {"beyond the last point", prof, 300, false, prof},
        {"one point", {{30, 9}}, 60, true, {{60, 9}}},
    };
    // A cut at 40 moves the first point along the first segment to (40, 20); one before the first
    // point extends that segment backwards at slope 0.5, so −20 gives −10, which a vertical first
    // piece cannot do. Cuts at or past the last station find nothing; a cut at the first station
    // succeeds without change. A found cut returns the first point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KCPointLine line = MakeProfile(c.in, 200);
        // Type 5 is set to show that the moved first point keeps it.
        line.m_points[0].type = 5;
        BCLinePoint* p = line.CutFrontAtStation(c.s);
        EXPECT_EQ(p != nullptr, c.found);
        ExpectProfile(line, c.out);
        if (p) {
            EXPECT_EQ(p, &line.m_points[0]);
        }
    }
    KCPointLine line = MakeProfile(prof, 200);
    line.m_points[0].type = 5;
    line.CutFrontAtStation(-20);
    EXPECT_EQ(line.m_points[0].type, 5);  // the moved first point keeps flag and type
    EXPECT_EQ(line.m_points[0].flag, 1);
}

TEST_F(PointLineTrace, ModifyFirstAndInsertZPoint)
{
    struct Case {
        const char* name;
        Profile in;
        double z;
        int result;
        Profile out;
        int traceLine;  // 0: no trace
        int ival;
        double dval;
    } cases[] = {
        {"z at the second height levels the first segment", {{0, 0}, {100, 50}, {200, 50}}, 50, 1,
         {{0, 50}, {100, 50}, {200, 50}}, 0, 0, 0},
        {"z on the first slope inserts a point", {{0, 0}, {100, 50}}, 20, 1, {{0, 20}, {40, 20}, {100, 50}}, 0, 0, 0},
        {"z below the start", {{0, 10}, {100, 50}}, 5, 1, {{0, 10}, {100, 50}}, 0, 0, 0},
        {"level first segment", {{0, 10}, {100, 10}, {200, 50}}, 30, 1, {{0, 10}, {100, 10}, {200, 50}}, 0, 0, 0},
        {"one point", {{0, 10}}, 30, 0, {{0, 10}}, 692, 1, 30},
        {"falling first segment", {{0, 10}, {100, 0}}, 30, 0, {{0, 10}, {100, 0}}, 707, 2, -10},
        {"vertical first segment", {{0, 10}, {0, 50}}, 30, 0, {{0, 10}, {0, 50}}, 707, 2, 40},
        {"z above the second point", {{0, 0}, {100, 50}}, 60, 0, {{0, 0}, {100, 50}}, 732, 2, 60},
    };
    // With z between the first two heights the first point is raised to z and a point goes in
    // where the first slope reaches z: 20 on a rise of 50 over 100 lands at station 40. z equal to
    // the second height just levels the first segment; z below the start, or a level first
    // segment, leaves the profile alone with result 1. The traces report the point count and
    // either z or the first segment's rise, 0 − 10 = −10 or 50 − 10 = 40.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors().clear();
        KCPointLine line = MakeProfile(c.in);
        EXPECT_EQ(line.ModifyFirstAndInsertZPoint(c.z), c.result);
        ExpectProfile(line, c.out);
        if (c.traceLine) {
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_EQ(Errors()[0], Trace(u"ModifyFirstAndInsertZPoint", c.traceLine, c.ival, c.dval));
        } else {
            EXPECT_TRUE(Errors().empty());
        }
    }
    // A full list cannot take the inserted point.
    Errors().clear();
    // 126 more points make 128, so the insert has no room: result 0, first height untouched, and a
    // trace with the count 128 and z 20.
    KCPointLine full = MakeProfile({{0, 0}, {100, 50}});
    for (int i = 2; i < 128; ++i)
        full.AddPointAtStation(100 + i, 50, 1, 0);
    EXPECT_EQ(full.ModifyFirstAndInsertZPoint(20), 0);
    EXPECT_EQ(full.m_npoints, 128);
    EXPECT_EQ(full.m_points[0].z, 0.0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], Trace(u"ModifyFirstAndInsertZPoint", 740, 128, 20));
}

// ----- level runs --------------------------------------------------------------------------

TEST(KCPointLine, DisplaceZOfHorizPointsMovesLevelRuns)
{
    struct Case {
        const char* name;
        Profile in;
        double dz;
        Profile out;
    } cases[] = {
        {"two-point level profile", {{0, 10}, {100, 10}}, 5, {{0, 15}, {100, 15}}},
        {"tiny dz", {{0, 10}, {100, 10}, {200, 30}}, 5e-7, {{0, 10}, {100, 10}, {200, 30}}},
        {"no level run", {{0, 0}, {100, 10}, {200, 30}}, 5, {{0, 0}, {100, 10}, {200, 30}}},
        {"first run", {{0, 0}, {100, 0}, {200, 100}}, 10, {{0, 10}, {110, 10}, {200, 100}}},
        {"last run, end slides back", {{0, 0}, {100, 10}, {200, 10}}, -5, {{0, 0}, {50, 5}, {200, 5}}},
        {"last run, end runs past the last station", {{0, 0}, {100, 10}, {200, 10}}, 20, {{0, 0}, {200, 20}}},
        {"inner run", {{0, 0}, {100, 10}, {200, 10}, {300, 20}}, 2, {{0, 0}, {120, 12}, {220, 12}, {300, 20}}},
        {"first and inner run",
         {{0, 0}, {100, 0}, {200, 100}, {300, 100}, {310, 110}},
         10,
         {{0, 10}, {110, 10}, {210, 110}, {310, 110}, {310, 110}}},
    };
    // A level run moves by dz while its ends slide along the slopes beside it: the first run's end
    // climbs the slope of 1 to station 110, and lowering the last run by 5 on a slope of 0.1 pulls
    // its start back to 50. Raising that run by 20 would put its start at 300, past the last
    // station 200, so the run goes and the profile ends on the slope's height there, 20. In the
    // last case the raised inner run ends on (310, 110), duplicating the final point. A dz of 5e−7
    // changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KCPointLine line = MakeProfile(c.in);
        EXPECT_EQ(line.DisplaceZOfHorizPoints(c.dz), 1);
        ExpectProfile(line, c.out);
    }
}

TEST_F(PointLineTrace, DisplaceZOfHorizPointsFailuresLeaveTheProfile)
{
    struct Case {
        Profile in;
        double dz;
        int line;
        int ival;
        double dval;
    } cases[] = {
        {{{0, 0}, {0, 10}}, 5, 1315, 0, 2},
        {{{0, 10}, {100, 0}}, 5, 1321, 0, 2},
        {{{0, 0}, {100, 10}, {200, 5}}, 5, 1321, 1, 3},
        {{{0, 0}, {100, 0}, {200, 0}}, 10, 1344, 0, 3},
        {{{0, 0}, {100, 0}, {200, 5}}, 10, 1354, 0, 3},
        {{{0, 0}, {100, 0}, {200, 100}}, -200, 1365, 0, 3},
        {{{0, 0}, {100, 0}, {200, 10}, {300, 10}}, 10, 1383, 2, 4},
        {{{0, 0}, {100, 10}, {200, 10}}, -20, 1393, 1, 3},
        {{{0, 0}, {100, 10}, {200, 10}, {300, 10}, {400, 20}}, 5, 1428, 1, 5},
        {{{0, 0}, {100, 10}, {200, 10}, {300, 15}}, 10, 1438, 1, 4},
        {{{0, 0}, {100, 10}, {200, 10}, {300, 110}}, -150, 1450, 1, 50},
        {{{0, 0}, {100, 10}, {200, 10}, {300, 110}}, -20, 1466, 1, 4},
        {{{0, 0}, {100, 1}, {200, 1}, {210, 101}}, 5, 1477, 1, 4},
        // An earlier run was already moved when the later one fails.
        {{{0, 0}, {100, 0}, {110, 100}, {1110, 110}, {1210, 110}, {1220, 210}}, 5, 1477, 3, 6},
    };
    // Each failure returns 0, writes one trace and leaves the profile equal to its input, also in
    // the last case where a run before the failing one is handled first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Errors().clear();
        KCPointLine line = MakeProfile(c.in);
        EXPECT_EQ(line.DisplaceZOfHorizPoints(c.dz), 0);
        ExpectProfile(line, c.in);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors()[0], Trace(u"DisplaceZOfHorizPoints", c.line, c.ival, c.dval));
    }
    // With the switch off nothing is written and the result stays 0.
    g_debug_switch = 0;
    Errors().clear();
    KCPointLine line = MakeProfile({{0, 10}, {100, 0}});
    EXPECT_EQ(line.DisplaceZOfHorizPoints(5), 0);
    EXPECT_TRUE(Errors().empty());
    g_debug_switch = 1;
}

TEST(KCPointLine, ExtendLastSlopeToEnd)
{
    struct Case {
        const char* name;
        Profile in, out;
    } cases[] = {
        {"last segment rises", {{0, 0}, {100, 100}, {200, 100}, {300, 150}}, {{0, 0}, {100, 100}, {200, 100}, {300, 150}}},
        {"slope reaches the end height early", {{0, 0}, {100, 100}, {300, 100}, {300, 150}},
         {{0, 0}, {150, 150}, {300, 150}}},
        {"slope stops at the last station", {{0, 0}, {100, 100}, {150, 100}, {150, 200}}, {{0, 0}, {150, 150}}},
        {"slope end meets the last point", {{0, 0}, {100, 100}, {150, 150}, {150, 150}}, {{0, 0}, {100, 100}, {150, 150}}},
        {"nothing rises", {{0, 50}, {100, 50}, {200, 0}}, {{0, 50}, {100, 50}, {200, 0}}},
    };
    // The slope before the final level or vertical piece is carried on until it meets the final
    // height or the last station: slope 1 from (0, 0) meets height 150 at station 150, then a
    // level piece runs to 300; reaching 200 would take station 200, past 150, so the profile ends
    // at (150, 150). Profiles ending on a rise, or with no rise, stay as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KCPointLine line = MakeProfile(c.in);
        line.ExtendLastSlopeToEnd();
        ExpectProfile(line, c.out);
    }
}

TEST(KCPointLine, RemoveHorizontalStartAndEnd)
{
    struct Case {
        const char* name;
        bool atEnd;
        Profile in;
        int result;
        Profile out;
    } cases[] = {
        {"level end", true, {{0, 0}, {100, 100}, {200, 100}}, 1, {{0, 0}, {200, 200}}},
        {"sloping end", true, {{0, 0}, {100, 100}, {200, 150}}, 0, {{0, 0}, {100, 100}, {200, 150}}},
        {"level before the level end", true, {{0, 0}, {100, 0}, {200, 0}}, 0, {{0, 0}, {100, 0}, {200, 0}}},
        {"two points", true, {{0, 0}, {100, 0}}, 0, {{0, 0}, {100, 0}}},
        {"level start", false, {{0, 0}, {100, 0}, {200, 100}}, 1, {{0, -100}, {200, 100}}},
        {"sloping start", false, {{0, 0}, {100, 10}, {200, 100}}, 0, {{0, 0}, {100, 10}, {200, 100}}},
        {"vertical after the level start", false, {{0, 0}, {100, 0}, {100, 100}}, 0, {{0, 0}, {100, 0}, {100, 100}}},
    };
    // A level end is removed by carrying the slope before it to the last station, slope 1 reaching
    // 200 at 200; a level start by carrying the slope after it back to the first station, 100 −
    // 200 = −100 at station 0. Both return 1; a sloping end or start, a level or vertical
    // neighbour, or only two points give 0 and no change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KCPointLine line = MakeProfile(c.in);
        EXPECT_EQ(c.atEnd ? line.RemoveHorizontalEnd() : line.RemoveHorizontalStart(), c.result);
        ExpectProfile(line, c.out);
    }
}

// ----- clean-up ----------------------------------------------------------------------------

TEST(KCPointLine, RemoveCollinearAndDuplicatePoints)
{
    KCPointLine near = MakeProfile({{0, 0}, {500, 0.05}, {1000, 0}});
    // The middle point lies 0.05 off the chord over 1000 and goes; 0.5 off, below, it stays.
    near.RemoveCollinearPoints();
    ExpectProfile(near, {{0, 0}, {1000, 0}});

    KCPointLine off = MakeProfile({{0, 0}, {500, 0.5}, {1000, 0}});
    off.RemoveCollinearPoints();
    ExpectProfile(off, {{0, 0}, {500, 0.5}, {1000, 0}});

    KCPointLine run = MakeProfile({{0, 0}, {100, 100}, {200, 200}, {300, 300}, {400, 300}});
    // Of the collinear run only its ends remain, so 100 and 200 go while the corner at 300 stays.
    run.RemoveCollinearPoints();
    ExpectProfile(run, {{0, 0}, {300, 300}, {400, 300}});

    KCPointLine dup = MakeProfile({{0, 0}, {0, 0}, {0, 5e-7}, {100, 10}, {100 + 5e-7, 10}, {200, 10}});
    dup.m_points[1].station = 77;  // stations are not compared
    // The count of removed points: the exact copy at 0, the one 5e−7 higher and the one 5e−7
    // further at 100.
    EXPECT_EQ(dup.RemoveDuplicatePoints(), 3);
    ExpectProfile(dup, {{0, 0}, {100, 10}, {200, 10}});
}

// ----- queries -----------------------------------------------------------------------------

TEST(KCPointLine, ProfileTouchesBox)
{
    struct Case {
        const char* name;
        Profile in;
        double s1, s2, z1, z2;
        int result;
    } cases[] = {
        {"slope crosses the box bottom", {{0, 0}, {100, 100}, {200, 100}}, 40, 60, 45, 55, 1},
        {"arguments in any order", {{0, 0}, {100, 100}, {200, 100}}, 60, 40, 55, 45, 1},
        {"profile above the box", {{0, 0}, {100, 100}, {200, 100}}, 40, 60, -100, -50, 0},
        {"both ends at or below the bottom", {{0, 0}, {100, 100}, {200, 100}}, 40, 60, 200, 300, 1},
        {"level run inside the height range", {{0, 0}, {100, 100}, {200, 100}}, 150, 160, 90, 110, 1},
        {"vertical piece through the box", {{100, 0}, {100, 200}, {200, 200}}, 50, 150, 150, 160, 1},
        {"vertical piece under the box", {{100, 0}, {100, 200}, {200, 200}}, 50, 150, -50, -10, 0},
        {"end point inside", {{0, 300}, {100, 300}, {150, 50}, {200, 300}}, 120, 180, 0, 100, 1},
        {"segments outside the station range", {{0, 300}, {100, 300}}, 200, 300, 0, 100, 0},
        {"empty", {}, 0, 100, 0, 100, 0},
    };
    // Stations and heights may come in either order. A profile passing under the box within its
    // stations counts as touching and one passing over it does not: heights 40 to 60 under a box
    // from 200 to 300 give 1, above one from −100 to −50 give 0. A vertical piece counts over its
    // full height and a point alone inside is enough; an empty profile, or one outside the station
    // range, gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeProfile(c.in).ProfileTouchesBox(c.s1, c.s2, c.z1, c.z2), c.result);
    }
}

// ----- derived profiles --------------------------------------------------------------------

TEST(KCPointLine, CopyWithSegmentOffsets)
{
    const KCPointLine source = MakeProfile({{0, 0}, {100, 0}, {200, 100}});
    KCPointLine target;

    double offsets[2] = {0, 0};
    // Each segment moves by its own offset plus the common shift, here 10 on every height; the
    // corner keeps flag 1.
    EXPECT_EQ(source.CopyWithSegmentOffsets(target, offsets, 10), 1);
    ExpectProfile(target, {{0, 10}, {100, 10}, {200, 110}});
    EXPECT_EQ(target.m_points[1].flag, 1);

    // The second segment may move down by at most 50 before the profile folds (m = −50).
    double deep[2] = {0, 80};
    EXPECT_EQ(source.CopyWithSegmentOffsets(target, deep, 0), 1);
    // The 80 asked for is replaced in the array by the limit, −50, and the lowered slope now meets
    // the level first piece at station 150.
    EXPECT_NEAR(deep[1], -50, 1e-9);
    ExpectProfile(target, {{0, 0}, {150, 0}, {200, 50}});

    // Null offsets count as zeros; the copy may be made in place.
    KCPointLine inPlace = source;
    EXPECT_EQ(inPlace.CopyWithSegmentOffsets(inPlace, nullptr, -5), 1);
    ExpectProfile(inPlace, {{0, -5}, {100, -5}, {200, 95}});

    // One point: only offsets[0] is added.
    KCPointLine one = MakeProfile({{50, 7}});
    double o1[1] = {3};
    // The common 100 is not added: 7 + 3 = 10.
    EXPECT_EQ(one.CopyWithSegmentOffsets(target, o1, 100), 1);
    ExpectProfile(target, {{50, 10}});
}

TEST(KCPointLine, CopyWithSegmentOffsetsLimitUsesTheRailingDenominator)
{
    // Rising at 45 degrees, then level: sin a = cos a = 1/sqrt 2, b = 0. The limit's g is
    // (cos b sin a − sin b cos a) / (cos b cos a + sin a sin a), not tan(a − b).
    const KCPointLine source = MakeProfile({{0, 0}, {100, 100}, {200, 100}});
    const double h = std::sqrt(0.5);
    const double g = h / (h + 0.5);
    // h ≈ 0.7071, g ≈ 0.5858 and m ≈ 36.94, below the 40 asked for, so offsets[1] is clamped to m
    // and the level piece rises by m with its corner sliding up the slope.
    const double m = 100 * 0.5 / ((1 + 1 / g) * 0.5);
    ASSERT_LT(m, 40.0);  // the tangent of a − b would allow 50
    double offsets[2] = {0, 40};
    KCPointLine target;
    EXPECT_EQ(source.CopyWithSegmentOffsets(target, offsets, 0), 1);
    EXPECT_NEAR(offsets[1], m, 1e-12);
    ExpectProfile(target, {{0, 0}, {100 + m, 100 + m}, {200, 100 + m}});
}

TEST(KCPointLine, CopyWithSegmentOffsetsRefusesAndReportsStops)
{
    KCPointLine target = MakeProfile({{0, 1}, {10, 2}});
    Profile many;
    for (int i = 0; i < 21; ++i)
        many.emplace_back(i * 10.0, i * i * 1.0);
    double offsets[21] = {};
    // 21 points are more than the copy takes: result 0, and the target keeps its two points; an
    // empty source does the same.
    EXPECT_EQ(MakeProfile(many).CopyWithSegmentOffsets(target, offsets, 5), 0);
    ExpectProfile(target, {{0, 1}, {10, 2}});
    EXPECT_EQ(KCPointLine().CopyWithSegmentOffsets(target, offsets, 5), 0);
    ExpectProfile(target, {{0, 1}, {10, 2}});

    many.pop_back();  // 20 points are taken
    EXPECT_EQ(MakeProfile(many).CopyWithSegmentOffsets(target, offsets, 5), 1);
    EXPECT_EQ(target.m_npoints, 20);

    // Two segments in one straight have no corner to offset: the build stops after the first
    // point and says so.
    EXPECT_EQ(MakeProfile({{0, 0}, {100, 0}, {200, 0}}).CopyWithSegmentOffsets(target, offsets, 5), 0);
    // The target is left with just the first point, shifted by 5.
    ExpectProfile(target, {{0, 5}});
}

TEST(KCPointLine, CombineByPercent)
{
    // A along y = 0, B along y = 100 (plan lines differ; x, y and z are mixed).
    KCPointLine a = MakeProfile({{0, 0}, {100, 100}, {200, 100}});
    KCPointLine b;
    b.SetFromPoints(0, 100, 1000, 100);
    b.AddPointAtStation(0, 50, 1, 0);
    b.AddPointAtStation(100, 150, 1, 0);
    b.AddPointAtStation(200, 150, 1, 0);
    a.m_value1 = 4;
    KCPointLine t;
    struct Case {
        double p;
        double y, dz;
    } cases[] = {{150, 100, 50}, {100, 100, 50}, {-5, 0, 0}, {50, 50, 25}};
    // The percent is held to 0..100, so 150 acts as 100 and −5 as 0; at 50 each y and each height
    // lie halfway between A and B. x comes from A, each station equals hypot(x, y), the result is
    // the point count, and m_value1 comes from A.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(KCPointLine::CombineByPercent(a, b, c.p, t), 3);
        EXPECT_EQ(t.m_value1, 4);
        EXPECT_EQ(t.m_y1, 0.0);  // A's plan line
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(t.m_points[i].x, a.m_points[i].x, 1e-9);
            EXPECT_NEAR(t.m_points[i].y, c.y, 1e-9);
            EXPECT_NEAR(t.m_points[i].z, a.m_points[i].z + c.dz, 1e-9);
            EXPECT_NEAR(t.m_points[i].station, std::hypot(a.m_points[i].x, c.y), 1e-9);
            EXPECT_EQ(t.m_points[i].flag, 1);
            EXPECT_EQ(t.m_points[i].type, 0);
        }
    }
    // An empty B gives 0 and an empty target.
    EXPECT_EQ(KCPointLine::CombineByPercent(a, KCPointLine(), 50, t), 0);
    EXPECT_EQ(t.m_npoints, 0);
}

TEST(KCPointLine, CombineByPercentPairsALevelStartWithTheOtherSlope)
{
    struct Case {
        const char* name;
        Profile a, b, out;
    } cases[] = {
        // Only A starts level and B's second station lies further: A1 goes with B0.
        {"B reaches further", {{0, 0}, {50, 0}, {150, 100}}, {{0, 0}, {100, 100}, {150, 150}},
         {{0, 0}, {25, 0}, {125, 100}, {150, 125}}},
        // Otherwise A0 goes with B1.
        {"A reaches further", {{0, 0}, {100, 0}, {150, 100}}, {{0, 0}, {50, 50}, {150, 150}},
         {{0, 0}, {25, 25}, {125, 75}, {150, 125}}},
        // Both start level: plain pairing, the longer line's rest with the other's last point.
        {"both level", {{0, 0}, {100, 0}}, {{0, 0}, {100, 0}, {200, 100}}, {{0, 0}, {100, 0}, {150, 50}}},
        {"single point", {{0, 0}}, {{0, 100}, {100, 100}, {200, 200}}, {{0, 50}, {50, 50}, {100, 100}}},
    };
    // In the first case the pairs are A0–B0 (0, 0), A1–B0 (25, 0), A2–B1 (125, 100) and A2–B2
    // (150, 125). A single point goes with each of B's points: stations 0, 50, 100 and heights 50,
    // 50, 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KCPointLine t;
        EXPECT_EQ(KCPointLine::CombineByPercent(MakeProfile(c.a), MakeProfile(c.b), 50, t),
                  static_cast<int>(c.out.size()));
        ExpectProfile(t, c.out);
    }
    // The target may be one of the sources.
    KCPointLine a = MakeProfile({{0, 0}, {100, 100}});
    // Writing into a itself still gives the halfway profile (0, 50), (100, 150).
    EXPECT_EQ(KCPointLine::CombineByPercent(a, MakeProfile({{0, 100}, {100, 200}}), 50, a), 2);
    ExpectProfile(a, {{0, 50}, {100, 150}});
}

}  // namespace
