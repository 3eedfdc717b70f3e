/*
 * Tests saddled stringers (type 2). Create gives each flight one point per step on four beam
 * faces, lines of adjacent flights end near the corners of a turn, CalcSaddledStrPath turns a face
 * into a stepped outline, and bad input fails with traced reasons. Each test builds a ConstrPlan
 * from the fixture, runs Create on the construction from Stringers(), and reads the faces through
 * Group or m_beam_a to m_beam_d. Expected trace lines are built here in UTF-8 and converted with
 * KCFromUtf8 before TraceCapture compares them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrSaddledStr.h"
#include "tests/model/ConstrFixture.h"
#include "foundation/core/KCText.h"
#include "tests/common/TraceCapture.h"

namespace {

using F = ConstrPlan::Flight;

using Capture = kctest::TraceCapture;

// Builds the text of an error-return trace entry. The double part is always written as zero with
// ten decimals.
std::string Trace(const std::string& cls, const std::string& func, int line, int ival = 0)
{
    return "KCErrReturnI::" + cls + "::" + func + "::" + std::to_string(line) + "::int=" + std::to_string(ival) +
           ",double=0.0000000000";
}

ACConstr Stringers()
{
    ACConstr c;
    c.m_type = 2;
    SetDefaultConstrProfile(2, c.m_profile, 0);  // sheet 15
    return c;
}

TEST(ACConstrSaddledStr, OneFlightHasAPointPerStep)
{
    struct Case {
        int steps;
        double floor_z;
        int dir;
    };
    // Covers a single step, a raised floor and both run directions.
    const Case cases[] = {{12, 0.0, 1}, {12, 300.0, -1}, {1, 0.0, 1}, {1, 300.0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.steps << " steps, floor " << k.floor_z << ", direction " << k.dir);
        ConstrPlan plan({F{4000.0, 1000.0, k.steps}}, {}, k.dir, 250.0, 180.0, 30.0, k.floor_z);
        ACConstr c = Stringers();
        c.m_btmtread = 7;
        ASSERT_EQ(c.Create(plan.in), 0);
        // Create stores bottom kind 7 as 3 for this construction.
        EXPECT_EQ(c.m_btmtread, 3);
        const int n = plan.m_n;
        for (int g = 0; g < 4; ++g) {
            const BCLine& l = c.Group(g)[0];
            ASSERT_EQ(l.m_npoints, n) << g;
            EXPECT_NEAR(l.m_points[0].station, 0.0, 1e-12);
            // The faces lie 40 below the step points. The first point sits one rise of 180 above
            // the floor less 40, for example 300 + 140 = 440 on the raised floor.
            EXPECT_EQ(l.m_user_d1, plan.m_outer_steps.m_points[0].z - 40.0);
            EXPECT_EQ(l.m_points[0].z, k.floor_z + 180.0 - 40.0);
            for (int m = 1; m < n; ++m) {
                EXPECT_NEAR(l.m_points[m].y, plan.m_outer_overlaps.m_points[m].y, 1e-9);
                EXPECT_NEAR(l.m_points[m].z, plan.m_outer_steps.m_points[m].z - 40.0, 1e-9);
            }
            EXPECT_NEAR(l.m_y1, 30.0, 1e-9);  // at the start line, no run-out
        }
        // A single flight gets -1 as its extension owner.
        EXPECT_EQ(c.m_ext_owner[0], -1);
    }
}

TEST(ACConstrSaddledStr, TwoFlightsMeetAtTheCorner)
{
    for (double turn : {90.0, 60.0}) {
        SCOPED_TRACE(turn);
        // The steps are shared out between the two flights, so their point counts add up to the
        // step count.
        ConstrPlan plan({F{4000.0, 1000.0, 7}, F{4000.0, 1000.0, 7}}, {turn});
        ACConstr c = Stringers();
        ASSERT_EQ(c.Create(plan.in), 0);
        EXPECT_EQ(c.m_beam_a[0].m_npoints + c.m_beam_a[1].m_npoints, plan.m_n);
        EXPECT_EQ(c.m_beam_c[0].m_npoints + c.m_beam_c[1].m_npoints, plan.m_n);
        const double ix = c.m_inner_corner_x[0], iy = c.m_inner_corner_y[0];
        const double ox = c.m_outer_corner_x[0], oy = c.m_outer_corner_y[0];
        // Face ends stop 0.0001 from the corner rather than on it.
        EXPECT_NEAR(std::hypot(c.m_beam_a[0].m_x2 - ix, c.m_beam_a[0].m_y2 - iy), 0.0001, 1e-7);
        EXPECT_NEAR(std::hypot(c.m_beam_a[1].m_x1 - ix, c.m_beam_a[1].m_y1 - iy), 0.0001, 1e-7);
        EXPECT_NEAR(std::hypot(c.m_beam_c[0].m_x2 - ox, c.m_beam_c[0].m_y2 - oy), 0.0001, 1e-7);
        EXPECT_NEAR(std::hypot(c.m_beam_c[1].m_x1 - ox, c.m_beam_c[1].m_y1 - oy), 0.0001, 1e-7);
        // The later flight runs upwards from the turn and starts at the last height before it.
        EXPECT_EQ(c.m_beam_a[1].m_user_d1, c.m_beam_a[0].m_points[c.m_beam_a[0].m_npoints - 1].z);
    }
}

TEST(ACConstrSaddledStr, ThreeFlights)
{
    ConstrPlan plan({F{4000.0, 1000.0, 5}, F{4000.0, 1000.0, 5}, F{4000.0, 1000.0, 5}}, {90.0, 90.0});
    ACConstr c = Stringers();
    ASSERT_EQ(c.Create(plan.in), 0);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(c.Group(g)[0].m_npoints + c.Group(g)[1].m_npoints + c.Group(g)[2].m_npoints, plan.m_n) << g;
    // The passing flags are those of these steps, whatever an earlier calculation left (a stair
    // recalculated and the same stair opened from its file give the same construction).
    ACConstr again = c;
    again.m_inner_pass[0] = again.m_inner_pass[1] = again.m_outer_pass[0] = again.m_outer_pass[1] = 1;
    ASSERT_EQ(again.Create(plan.in), 0);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(again.m_inner_pass[t], c.m_inner_pass[t]) << t;
        EXPECT_EQ(again.m_outer_pass[t], c.m_outer_pass[t]) << t;
    }
    // The middle face passes through aa of both turns.
    const BCLine& mid = c.m_beam_a[1];
    EXPECT_NEAR(std::hypot(mid.m_x1 - c.m_inner_corner_x[0], mid.m_y1 - c.m_inner_corner_y[0]), 0.0001, 1e-7);
    EXPECT_NEAR(std::hypot(mid.m_x2 - c.m_inner_corner_x[4], mid.m_y2 - c.m_inner_corner_y[4]), 0.0001, 1e-7);

    // The stepped outline runs over both turns: five elements.
    BCArcLine path;
    // The path of face 0 on side 0 spans the three flights.
    ASSERT_EQ(CalcSaddledStrPath(0, path, c, 0), 0);
    EXPECT_EQ(path.m_cnt, 5);
    // Two points per step edge plus the two end points.
    EXPECT_EQ(path.m_point_cnt, 2 * (plan.m_n - 1) + 2);
    // The distance along the path never decreases, within a tolerance of 1e-9.
    for (int i = 1; i < path.m_point_cnt; ++i)
        EXPECT_GE(path.m_points[i].dist, path.m_points[i - 1].dist - 1e-9) << i;
}

TEST(ACConstrSaddledStr, SteppedPathOfOneFlight)
{
    ConstrPlan plan({F{4000.0, 1000.0, 6}});
    ACConstr c = Stringers();
    ASSERT_EQ(c.Create(plan.in), 0);
    // Side 0 uses faces a and b, and side 1 uses faces c and d.
    for (int side = 0; side < 2; ++side) {
        for (int face = 0; face < 2; ++face) {
            BCArcLine path;
            ASSERT_EQ(CalcSaddledStrPath(face, path, c, side), 0);
            const BCLine& l = side == 0 ? (face == 0 ? c.m_beam_a[0] : c.m_beam_b[0])
                                        : (face == 0 ? c.m_beam_c[0] : c.m_beam_d[0]);
            const int k = l.m_npoints - 1;
            ASSERT_EQ(path.m_cnt, 1);
            EXPECT_TRUE(path.m_elements[0].IsStraight());
            // With k = points - 1, a flight of 6 face points gives 12 path points: a start, a pair
            // per rise, and an end.
            ASSERT_EQ(path.m_point_cnt, 2 * k + 2);
            // Each path point's data holds a face point index combined with 0x200 or 0x400, and
            // the two flags alternate along the path.
            EXPECT_EQ(path.m_points[0].data, 0x200);
            EXPECT_NEAR(path.m_points[0].z, l.m_points[0].z + 40.0, 1e-9);
            for (int j = 0; j < k; ++j) {
                const BCArcLinePoint& rise0 = path.m_points[1 + 2 * j];
                const BCArcLinePoint& rise1 = path.m_points[2 + 2 * j];
                EXPECT_EQ(rise0.data, j | 0x400);
                EXPECT_EQ(rise1.data, (j + 1) | 0x200);
                EXPECT_NEAR(rise1.z, l.m_points[j + 1].z + 40.0, 1e-9);
                // The two points of a rise share their x and sit at the station of the next face
                // point, 40 above it.
                EXPECT_NEAR(rise0.x, rise1.x, 1e-12);
                EXPECT_NEAR(rise0.dist, l.m_points[j + 1].station, 1e-9);
            }
            const BCArcLinePoint& last = path.m_points[2 * k + 1];
            EXPECT_EQ(last.data, k | 0x400);
            EXPECT_NEAR(last.dist, l.m_length, 1e-9);
        }
    }
}

// Names the function expected to fail and the number in its trace entry.
struct FailCase {
    const char* name;
    std::vector<F> flights;
    std::vector<double> turns;
    std::function<void(ConstrPlan&)> change;
    const char* func;
    int line;
};

TEST(ACConstrSaddledStr, Failures)
{
    // A width of 20 leaves no room for two sections.
    const FailCase cases[] = {
        {"flight narrower than two sections", {F{4000.0, 20.0, 10}}, {}, [](ConstrPlan&) {}, "CalcSaddledStrLines",
         62},
        {"step edge along the inner faces", {F{}}, {},
         [](ConstrPlan& p) { p.m_outer_overlaps.m_points[3].value = 0.0; }, "CalcSaddledStrLinePointsFor1Flight",
         496},
        {"step edge missing the outer faces", {F{}}, {},
         [](ConstrPlan& p) {
             BCArcLinePoint& r = p.m_outer_overlaps.m_points[1];
             r.x = 0.0;
             r.y = 0.0;
             r.value = std::atan2(1.0, 0.1);
         },
         "CalcSaddledStrLinePointsFor1Flight", 521},
        {"half turn", {F{}, F{}}, {90.0}, [](ConstrPlan& p) { p.in.m_turn_rad[0] = std::acos(-1.0); },
         "CalcSaddledStrLines", 140},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Capture cap;
        ConstrPlan plan(k.flights, k.turns);
        ACConstr c = Stringers();
        k.change(plan);
        // Every case fails Create, which also records its own entry with type 2.
        EXPECT_EQ(c.Create(plan.in), -1);
        EXPECT_TRUE(cap.HasLine(KCFromUtf8(Trace("ACConstrSaddledStr", k.func, k.line))));
        EXPECT_TRUE(cap.HasLine(KCFromUtf8(Trace("ACConstr", "Create", 203, 2))));
    }
}

// A path allocated to ACCONSTR_LAT_POINTS points takes a face of 127 points, which needs 2 · 126 +
// 2 = 254 points. After reallocating to 100 points, the same face returns -1.
TEST(ACConstrSaddledStr, PathRefusesPointsBeyondItsRoom)
{
    ConstrPlan plan({F{4000.0, 1000.0, 6}});
    ACConstr c = Stringers();
    ASSERT_EQ(c.Create(plan.in), 0);
    BCArcLine path;
    path.AllocElements(5);
    path.AllocPoints(ACCONSTR_LAT_POINTS);
    c.m_beam_a[0].m_npoints = 127;  // pretend a full line
    // The extra points are copies of the last computed one, so the line stays well formed.
    for (int i = 6; i < 127; ++i)
        c.m_beam_a[0].m_points[i] = c.m_beam_a[0].m_points[5];
    EXPECT_EQ(CalcSaddledStrPath(0, path, c, 0), 0);  // 2 * 126 + 2 points fit
    EXPECT_EQ(path.m_point_cnt, 2 * 126 + 2);
    path.AllocPoints(100);
    EXPECT_EQ(CalcSaddledStrPath(0, path, c, 0), -1);
}

}  // namespace
