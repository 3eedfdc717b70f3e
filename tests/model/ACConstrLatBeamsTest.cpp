/*
 * Exercises the lateral beam lines that ACConstr builds when m_type is 1. It covers the plan lines
 * from CalcLateralBeamLines, the height points from the one-, two- and three-flight routines, the
 * joints and outer extension pieces at turns, and whole Create runs on mirrored plans. Tests start
 * from LateralBeams, set joint and distance fields, then call Create or a single routine on a
 * ConstrPlan's input. Plan checks compare lines with parallels of the flight lines through Side
 * and Along, and failure checks read the trace through TraceCapture. TurnResult prepares the
 * two-flight turn setups shared by the joint and extension tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrLatBeams.h"
#include "tests/common/TraceCapture.h"
#include "tests/model/ConstrFixture.h"

namespace {

using F = ConstrPlan::Flight;
// Converts the degree settings into radians for the expected widths and lengths.
const double kPi = std::acos(-1.0);

// A plain plan point, used to compare line ends with corners.
struct Pt {
    double x, y;
};

using constrtest::Along;
using constrtest::Side;

// Every lateral routine writes its trace entries under the ACConstrBeams module name, so only the
// routine, the entry's numeric value and ival vary between checks.
std::u16string Trace(const std::string& func, int line, int ival = 0)
{
    return constrtest::Trace("ACConstrBeams", func, line, ival);
}

// An ACConstr of type 1 with the given profile width and height. The defaults 40 and 60 are the
// values the expectations below are computed with.
ACConstr LateralBeams(double width = 40.0, double height = 60.0)
{
    ACConstr c;
    c.m_type = 1;
    c.m_profile.m_b = width;
    c.m_profile.m_h = height;
    return c;
}

// --- Plan lines ---

TEST(ACConstrLatBeams, StraightFlightFacesLeadAndEnds)
{
    // A single flight in both directions. The faces sit at fixed distances from the flight line,
    // and every line starts where the bottom setting puts it.
    struct Case {
        int dir;
        int btmtread;
        double dhor;
        double start;  // start of every line along the flight line; the first rear edge lies at 30
    };
    // Starts count back from the first rear edge at 30. Setting 2 subtracts the 100 lead (-70);
    // setting 5 also subtracts the depth 30 and the bottom distance 20 (30 - 100 - 30 - 20 =
    // -120); settings 3 and 7 subtract only those two (-20).
    const Case cases[] = {
        {1, 1, 100.0, 30.0},     // no lead: the horizontal lead is reset
        {1, 2, 100.0, -70.0},    // the horizontal lead only
        {-1, 5, 100.0, -120.0},  // lead, first step depth 30 and the bottom distance 20
        {1, 3, 100.0, -20.0},    // depth and bottom distance; the horizontal lead is reset
        {-1, 7, 100.0, -20.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.btmtread * k.dir);
        ConstrPlan plan({F{4000.0, 1000.0, 12}}, {}, k.dir);
        ACConstr c = LateralBeams();
        // A negative step distance is stored back as its magnitude, 15.
        c.m_dstep_beam = -15.0;
        c.m_btmtread = k.btmtread;
        c.m_bm_btm_dhor = k.dhor;
        ASSERT_EQ(c.Create(plan.in), 0);
        EXPECT_EQ(c.m_dstep_beam, 15.0);
        const BCLine& fl = plan.m_lines[0];
        // The inner faces lie beyond the flight width, a at 1000 + 15 + 40 = 1055 and b at 1015.
        // The outer faces fall outside the flight line, c at -15 and d at -15 - 40 = -55.
        const double expect[4] = {1000.0 + 15.0 + 40.0, 1000.0 + 15.0, -15.0, -55.0};
        for (int g = 0; g < 4; ++g) {
            const BCLine& l = c.Group(g)[0];
            EXPECT_NEAR(Side(fl, l.m_x1, l.m_y1) * k.dir, expect[g], 1e-9) << g;
            EXPECT_NEAR(Side(fl, l.m_x2, l.m_y2) * k.dir, expect[g], 1e-9) << g;
            EXPECT_NEAR(Along(fl, l.m_x1, l.m_y1), k.start, 1e-9) << g;
            EXPECT_NEAR(Along(fl, l.m_x2, l.m_y2), 4000.0, 1e-9) << g;  // the square line at the top
        }
    }
}

// Three flights turning the same way twice, in both directions and at two angles, with a step
// distance of 10.
TEST(ACConstrLatBeams, TurnCornersMitreWidthsAndMiddleStart)
{
    for (int dir : {1, -1}) {
        for (double turn : {90.0, 60.0}) {
            SCOPED_TRACE(dir * turn);
            ConstrPlan plan({F{3000.0, 1000.0, 8}, F{3000.0, 1000.0, 6}, F{3000.0, 1000.0, 8}}, {turn, turn}, dir);
            ACConstr c = LateralBeams();
            c.m_dstep_beam = 10.0;
            ASSERT_EQ(c.Create(plan.in), 0);
            // Each corner lies on the two faces it joins (faces of the flights, before the cuts).
            const double s = dir;
            // Rebuilds face g of a flight as a parallel of its flight line at the expected
            // distance, mirrored by s: 1050, 1010, -10 and -50.
            auto face = [&](int flight, int g) {
                const double dist[4] = {1000.0 + 10.0 + 40.0, 1010.0, -10.0, -50.0};
                BCLine l;
                plan.m_lines[flight].CalcParallel(s * dist[g], l);
                return l;
            };
            // index: {face of the earlier flight, face of the later flight}, per turn
            const int roles[2][4][2] = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
            for (int t = 0; t < 2; ++t) {
                for (int i = 0; i < 4; ++i) {
                    // The corners of turn t sit at indices 4t to 4t + 3.
                    const int idx = 4 * t + i;
                    for (int outer = 0; outer < 2; ++outer) {
                        const double x = outer ? c.m_outer_corner_x[idx] : c.m_inner_corner_x[idx];
                        const double y = outer ? c.m_outer_corner_y[idx] : c.m_inner_corner_y[idx];
                        EXPECT_NEAR(Side(face(t, roles[t][i][0] + 2 * outer), x, y), 0.0, 1e-6) << idx;
                        EXPECT_NEAR(Side(face(t + 1, roles[t][i][1] + 2 * outer), x, y), 0.0, 1e-6) << idx;
                    }
                }
            }
            // The mitre width is the profile width over the sine of the turn: 40 at 90 degrees and
            // about 46.19 at 60.
            const double w = 40.0 / std::sin(turn * kPi / 180.0);
            EXPECT_NEAR(c.m_corner_dist[0], w, 1e-9);
            EXPECT_NEAR(c.m_corner_dist[1], w, 1e-9);
            // The middle lines begin a hair before face b (d) of flight 1: the one measured to the
            // farther crossing, the other at the same distance from its own crossing.
            for (int beam = 0; beam < 2; ++beam) {
                const BCLine f = face(0, 2 * beam + 1);
                // m_second_start holds an x, y pair per group. The nearer of a beam's two starts
                // must sit 0.0001 along its line from face b or d, which at the turn's crossing
                // angle puts it 0.0001 times the sine off that face.
                double nearest = 1e9;
                for (int g = 2 * beam; g < 2 * beam + 2; ++g)
                    nearest = std::min(nearest, std::fabs(Side(f, c.m_second_start[2 * g], c.m_second_start[2 * g + 1])));
                EXPECT_NEAR(nearest, 0.0001 * std::sin(turn * kPi / 180.0), 1e-7) << beam;
            }
        }
    }
}

// With two flights there is no second turn. Create must therefore leave the second-turn corner
// slots, the second mitre width and the middle start as they were; they are preset to 7, 3 and 5
// to show this.
TEST(ACConstrLatBeams, TurnsWithoutAStairTurnKeepTheirCorners)
{
    ConstrPlan plan({F{3000.0, 1000.0, 8}, F{3000.0, 1000.0, 8}}, {90.0});
    ACConstr c = LateralBeams();
    for (int i = 4; i < 8; ++i)
        c.m_inner_corner_x[i] = c.m_outer_corner_y[i] = 7.0;
    c.m_corner_dist[1] = 3.0;
    c.m_second_start[0] = 5.0;
    ASSERT_EQ(c.Create(plan.in), 0);
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(c.m_inner_corner_x[i], 7.0);
        EXPECT_EQ(c.m_outer_corner_y[i], 7.0);
    }
    EXPECT_EQ(c.m_corner_dist[1], 3.0);
    EXPECT_EQ(c.m_second_start[0], 5.0);
}

// Calls CalcLateralBeamLines directly, with m_nflights set, on plans spoiled one way each. It must
// return -1 and write the expected entry, whose ival is 1 only for the half turn.
TEST(ACConstrLatBeams, PlanFailures)
{
    struct Case {
        const char* name;
        int flights;
        int line;
        void (*spoil)(ConstrPlan&);
    };
    const Case cases[] = {
        {"edge parallel to the flight", 1, 2351, [](ConstrPlan& p) { p.m_inner_steps.m_points[0].value = 0.0; }},
        {"outer rear edge off the flight", 1, 2390, [](ConstrPlan& p) { p.m_outer_overlaps.m_points[0].y = 9000.0; }},
        {"inner end far away", 1, 2418, [](ConstrPlan& p) { p.m_inner_steps.m_end_y = 50000.0; }},
        {"outer end far away", 1, 2425, [](ConstrPlan& p) { p.m_outer_steps.m_end_y = 50000.0; }},
        {"two flights, inner end", 2, 2456, [](ConstrPlan& p) { p.m_inner_steps.m_end_x = 50000.0; }},
        {"two flights, outer end", 2, 2468, [](ConstrPlan& p) { p.m_outer_steps.m_end_x = 50000.0; }},
        {"half turn", 2, 2336, [](ConstrPlan& p) { p.in.m_turn_rad[0] = std::acos(-1.0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        kctest::TraceCapture cap;
        ConstrPlan plan(k.flights == 1 ? std::vector<F>{F{}} : std::vector<F>{F{}, F{}}, {90.0});
        k.spoil(plan);
        ACConstr c = LateralBeams();
        c.m_nflights = k.flights;
        EXPECT_EQ(CalcLateralBeamLines(plan.in, c), -1);
        EXPECT_TRUE(cap.HasLine(Trace("CalcLateralBeamLines", k.line, k.line == 2336 ? 1 : 0))) << k.line;
    }
}

// --- Heights and joints ---

TEST(ACConstrLatBeams, OneFlightHeightPoints)
{
    // A single flight with floor height 100 and step distances of 25 at the top and 20 at the
    // bottom, under three bottom settings.
    for (int btm : {1, 2, 3}) {
        SCOPED_TRACE(btm);
        ConstrPlan plan({F{4000.0, 1000.0, 12}}, {}, 1, 250.0, 180.0, 30.0, 100.0);
        ACConstr c = LateralBeams();
        c.m_btmtread = btm;
        c.m_bm_btm_dhor = 80.0;
        c.m_dstep_top = 25.0;
        c.m_dstep_btm = 20.0;
        ASSERT_EQ(c.Create(plan.in), 0);
        // Only setting 2 keeps the 80 lead. Settings 1 and 2 pull the lower points back by the
        // bottom distance 20 plus the first step depth 30.
        const double dhor = btm == 2 ? 80.0 : 0.0;
        const double shift = btm == 1 || btm == 2 ? 20.0 + 30.0 : 0.0;
        const int n = plan.m_n;
        for (int g = 0; g < 4; ++g) {
            const BCLine& l = c.Group(g)[0];
            // Groups a and b follow the inner step path; c and d follow the outer one.
            const BCArcLine& path = g < 2 ? plan.m_inner_steps : plan.m_outer_steps;
            ASSERT_EQ(l.m_npoints, 2 * n) << g;
            EXPECT_NEAR(l.m_points[0].station, dhor, 1e-9);
            EXPECT_EQ(l.m_points[0].z, 100.0);
            EXPECT_EQ(l.m_user_d1, 100.0);
            EXPECT_EQ(l.m_user_d2, l.m_points[2 * n - 1].z);
            for (int u = 1; u < n; ++u) {
                const BCLinePoint& lo = l.m_points[2 * u];
                const BCLinePoint& hi = l.m_points[2 * u + 1];
                // st is the plan distance of step u from the start of its path. The lower point's
                // station is st + dhor - shift, for example st + 80 - 50 = st + 30 under setting
                // 2.
                const double st = std::hypot(path.m_points[u].x - path.m_start_x, path.m_points[u].y - path.m_start_y);
                EXPECT_NEAR(lo.station, st + dhor - shift, 1e-9) << u;
                EXPECT_NEAR(hi.station - lo.station, 60.0, 1e-9);
                // The lower point sits 25 above the previous step minus the profile height 60. The
                // upper point sits 25 above its own step and 60 further on in station.
                EXPECT_NEAR(lo.z, path.m_points[u - 1].z + 25.0 - 60.0, 1e-9);
                EXPECT_NEAR(hi.z, path.m_points[u].z + 25.0, 1e-9);
                EXPECT_EQ(lo.type, u);
                EXPECT_EQ(hi.type, u);
            }
        }
    }
}

// Each height routine refuses a plan whose flight count it does not handle. The traced ival is the
// count it was given: 2, 1 and 2 here.
TEST(ACConstrLatBeams, HeightRoutineFailures)
{
    struct Case {
        const char* name;
        std::vector<F> flights;
        int (*routine)(const ACConstrInput&, ACConstr&);
        const char* func;
        int line;
        int ival;
    };
    const Case cases[] = {
        {"one-flight routine, two flights", {F{}, F{}}, CalcLateralBeamsFor1Flight, "CalcLateralBeamsFor1Flight", 2820,
         2},
        {"two-flight routine, one flight", {F{}}, CalcLateralBeamsFor2Flights, "CalcLateralBeamsFor2Flights", 2925, 1},
        {"three-flight routine, two flights", {F{}, F{}}, CalcLateralBeamsFor3Flights, "CalcLateralBeamsFor3Flights",
         3374, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        kctest::TraceCapture cap;
        ConstrPlan plan(k.flights, {90.0});
        ACConstr c = LateralBeams();
        c.m_nflights = static_cast<int>(k.flights.size());
        // One point is preloaded into every first line, so the check after the call shows that the
        // failing routine leaves them empty.
        for (int g = 0; g < 4; ++g)
            c.Group(g)[0].AddPoint(1, 0, 0.0, 0.0, 0.0);
        EXPECT_EQ(k.routine(plan.in, c), -1);
        EXPECT_TRUE(cap.HasLine(Trace(k.func, k.line, k.ival)));
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(c.Group(g)[0].m_npoints, 0);
    }
}

// Create fails, and the traced value is the point count given in count.
TEST(ACConstrLatBeams, TooManyStepsForALineFail)
{
    // 64 steps need 128 points; a line holds 127.
    struct Case {
        std::vector<F> flights;
        const char* func;
        int line;
        int count;
    };
    const Case cases[] = {
        {{F{20000.0, 1000.0, 64}}, "CalcLateralBeamsFor1Flight", 2871, 127},
        {{F{20000.0, 1000.0, 64}, F{3000.0, 1000.0, 5}}, "CalcLateralBeamsFor2Flights", 3076, 127 + 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        kctest::TraceCapture cap;
        ConstrPlan plan(k.flights, {90.0});
        ACConstr c = LateralBeams();
        EXPECT_EQ(c.Create(plan.in), -1);
        EXPECT_TRUE(cap.HasLine(Trace(k.func, k.line, k.count)));
    }
}

// Two flights joined by a turn. When the steps are to pass the corner, the beams lie 400 beyond
// the steps (the inner corner falls before the last step) and the last step of flight 1 on the
// outer side is moved 600 past the flight's end (beyond the outer corner).
struct TurnResult {
    ACConstr c;
    ConstrPlan plan;
    // Both kinds go into the first turn's joint settings. outer_len is the outer length setting,
    // and turn is the angle in degrees.
    TurnResult(bool pass, int inner_kind, int outer_kind, double outer_len = 0.0, double turn = 90.0)
        : c(LateralBeams()), plan({F{3000.0, 1000.0, 8}, F{3000.0, 1000.0, 8}}, {turn})
    {
        // pass sets the beams 400 out and moves flight 1's last outer step to 3600, which is 600
        // past the flight's end at 3000.
        c.m_dstep_beam = pass ? 400.0 : 0.0;
        c.m_bm_inner_joining[0] = inner_kind;
        c.m_bm_outer_joining[0] = outer_kind;
        c.m_bm_outer_len[0] = outer_len;
        if (pass)
            plan.m_outer_steps.m_points[7].y = 3600.0;
    }
    Pt Corner(bool outer, int i) const
    {
        return outer ? Pt{c.m_outer_corner_x[i], c.m_outer_corner_y[i]} : Pt{c.m_inner_corner_x[i], c.m_inner_corner_y[i]};
    }
    // Two plan points within 1e-6 of each other count as the same.
    static bool At(double x, double y, Pt p) { return std::hypot(x - p.x, y - p.y) < 1e-6; }
};

TEST(ACConstrLatBeams, JointsAtATurn)
{
    // p_end1 and p_end2 index the corners where the earlier a- and b-lines (or c- and d-lines)
    // end; p_start1 and p_start2 index those where the later ones start. pass is the expected pass
    // flag on both sides.
    struct Case {
        const char* name;
        bool gap;
        int kind;
        int pass;
        int p_end1, p_end2;      // corner (index) where the earlier lines end
        int p_start1, p_start2;  // and where the later lines start (-1: at their first point)
    };
    const Case cases[] = {
        {"mitre", false, 3, 0, 0, 3, 0, 3},
        {"earlier flight runs through", false, 0, 0, 0, 1, 1, 3},
        {"mitre refused: the steps pass the corner", true, 3, 1, 2, 3, 0, 2},
        {"later flight runs through", true, 1, 1, 2, 3, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Kind 1 is applied to the inner joint only, and the outer joint then uses setting 0.
        TurnResult r(k.gap, k.kind, k.kind == 1 ? 0 : k.kind);
        ASSERT_EQ(r.c.Create(r.plan.in), 0);
        EXPECT_EQ(r.c.m_inner_pass[0], k.pass);
        EXPECT_EQ(r.c.m_outer_pass[0], k.pass);
        EXPECT_EQ(r.c.m_ext_owner[0], -1);
        for (int outer = 0; outer < 2; ++outer) {
            const BCLine& e1 = outer ? r.c.m_beam_c[0] : r.c.m_beam_a[0];
            const BCLine& e2 = outer ? r.c.m_beam_d[0] : r.c.m_beam_b[0];
            const BCLine& l1 = outer ? r.c.m_beam_c[1] : r.c.m_beam_a[1];
            const BCLine& l2 = outer ? r.c.m_beam_d[1] : r.c.m_beam_b[1];
            EXPECT_TRUE(TurnResult::At(e1.m_x2, e1.m_y2, r.Corner(outer, k.p_end1))) << outer;
            EXPECT_TRUE(TurnResult::At(e2.m_x2, e2.m_y2, r.Corner(outer, k.p_end2))) << outer;
            // A later line whose first point is flagged -1 starts at that point instead of at a
            // corner.
            if (l1.m_points[0].flag == -1) {
                EXPECT_TRUE(TurnResult::At(l1.m_x1, l1.m_y1, {l1.m_points[0].x, l1.m_points[0].y}));
            } else {
                EXPECT_TRUE(TurnResult::At(l1.m_x1, l1.m_y1, r.Corner(outer, k.p_start1))) << outer;
                EXPECT_TRUE(TurnResult::At(l2.m_x1, l2.m_y1, r.Corner(outer, k.p_start2))) << outer;
            }
            // Every step has its pair of points, stations from the final starts.
            EXPECT_EQ(e1.m_npoints + l1.m_npoints, 2 * r.plan.m_n);
            // Stations on the later line are measured from its final start, so the second point's
            // station equals its plan distance from m_x1, m_y1.
            EXPECT_NEAR(l1.m_points[1].station, std::hypot(l1.m_points[1].x - l1.m_x1, l1.m_points[1].y - l1.m_y1),
                        1e-9);
            // Heights continue from the earlier flight.
            EXPECT_EQ(l1.m_user_d1, e1.m_points[e1.m_npoints - 1].z);
        }
    }
}

TEST(ACConstrLatBeams, LaterFirstStepWithinTheMitreIsDropped)
{
    // The inner steps pass the corner, and the first step of flight 2 is moved onto the inner
    // step corner: with the beams 400 out its station falls back to the start of the lines,
    // within the mitre width of the corner.
    TurnResult r(true, 1, 0);
    r.plan.m_inner_steps.m_points[8].x -= 100.0;
    ASSERT_EQ(r.c.Create(r.plan.in), 0);
    EXPECT_EQ(r.c.m_inner_pass[0], 1);
    const BCLine& l1 = r.c.m_beam_a[1];
    const BCLine& l2 = r.c.m_beam_b[1];
    // Both later lines flag their first point -1 and start on it, while the first point of the
    // next step's pair is flagged 1.
    EXPECT_EQ(l1.m_points[0].flag, -1);
    EXPECT_EQ(l2.m_points[0].flag, -1);
    EXPECT_TRUE(TurnResult::At(l1.m_x1, l1.m_y1, {l1.m_points[0].x, l1.m_points[0].y}));
    EXPECT_TRUE(TurnResult::At(l2.m_x1, l2.m_y1, {l2.m_points[0].x, l2.m_points[0].y}));
    EXPECT_EQ(l1.m_points[2].flag, 1);
    // Flagged points still count: every step keeps its pair.
    EXPECT_EQ(r.c.m_beam_a[0].m_npoints + l1.m_npoints, 2 * r.plan.m_n);
}

// Outer joints at one turn with length setting 150, and a mitre (kind 3) on the inner side. Which
// flight owns the extension pieces depends on whether the steps pass the corner and on the joint
// kind.
TEST(ACConstrLatBeams, OuterExtensionsAtATurn)
{
    struct Case {
        const char* name;
        bool gap;
        int joint;
        double turn;
        int owner;
    };
    const Case cases[] = {
        {"steps pass, joint 1: the earlier flight grows", true, 1, 90.0, -1},
        {"steps pass, joint 2: pieces in flight 2's direction", true, 2, 90.0, 1},
        {"steps pass, joint 2 at 60 degrees", true, 2, 60.0, 1},
        {"steps short, joint 2: flight 2 starts earlier", false, 2, 90.0, -1},
        {"steps short, joint 1", false, 1, 60.0, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TurnResult r(k.gap, 3, k.joint, 150.0, k.turn);
        r.c.m_bm_outer_joining[0] = k.joint;
        ASSERT_EQ(r.c.Create(r.plan.in), 0);
        // R is the length setting over the sine of the turn: 150 at 90 degrees and about 173.2 at
        // 60.
        const double R = 150.0 / std::sin(k.turn * kPi / 180.0);
        EXPECT_EQ(r.c.m_ext_owner[0], k.owner);
        EXPECT_EQ(r.c.m_ext_owner[1], -1);
        const BCLine& c0 = r.c.m_beam_c[0];
        const BCLine& c1 = r.c.m_beam_c[1];
        const BCLine& d1 = r.c.m_beam_d[1];
        // When flight 2 owns the pieces, piece d has length R and ends at corner 3. Piece c ends
        // at corner 1, runs in c's direction and starts 60 below c's start height.
        if (k.owner == 1) {
            EXPECT_NEAR(r.c.m_ext_d[0].m_length, R, 1e-9);
            EXPECT_TRUE(TurnResult::At(r.c.m_ext_d[0].m_x2, r.c.m_ext_d[0].m_y2, r.Corner(true, 3)));
            EXPECT_TRUE(TurnResult::At(r.c.m_ext_c[0].m_x2, r.c.m_ext_c[0].m_y2, r.Corner(true, 1)));
            EXPECT_NEAR(r.c.m_ext_c[0].m_angle, c1.m_angle, 1e-9);
            EXPECT_NEAR(r.c.m_ext_c[0].m_user_d1, c1.m_user_d1 - 60.0, 1e-9);
        } else if (k.joint == 1 && k.gap) {
            const Pt p12 = r.Corner(true, 2);
            EXPECT_NEAR(c0.m_length, std::hypot(p12.x - c0.m_x1, p12.y - c0.m_y1) + R, 1e-9);
        } else if (k.joint == 2) {
            const Pt p21 = r.Corner(true, 1), p22 = r.Corner(true, 3);
            EXPECT_NEAR(std::hypot(c1.m_x1 - p21.x, c1.m_y1 - p21.y), R, 1e-6);
            EXPECT_NEAR(std::hypot(d1.m_x1 - p22.x, d1.m_y1 - p22.y), R, 1e-6);
            EXPECT_LT(Along(c1, p21.x, p21.y), 0.0 + R + 1e-6);
        }
        // The inner beam never gets pieces.
        EXPECT_EQ(r.c.m_ext_c[1].m_length, 0.0);
    }
}

// Both turns get butt joints, and both flights' last outer steps pass their turns. The second
// turn's pieces go to flight index 2, the third flight, with length 120 / sin 90 = 120.
TEST(ACConstrLatBeams, SecondTurnExtensionBelongsToFlightThree)
{
    ConstrPlan plan({F{3000.0, 1000.0, 8}, F{3000.0, 1000.0, 6}, F{3000.0, 1000.0, 8}}, {90.0, 90.0});
    ACConstr c = LateralBeams();
    c.m_dstep_beam = 400.0;
    plan.m_outer_steps.m_points[7].y = 3600.0;   // flight 1's last step past the turn
    plan.m_outer_steps.m_points[13].x = 3600.0;  // and flight 2's
    c.m_bm_outer_joining[0] = c.m_bm_outer_joining[1] = 2;
    c.m_bm_outer_len[1] = 120.0;
    ASSERT_EQ(c.Create(plan.in), 0);
    EXPECT_EQ(c.m_outer_pass[1], 1);
    EXPECT_EQ(c.m_ext_owner[0], 1);
    EXPECT_EQ(c.m_ext_owner[1], 2);
    EXPECT_NEAR(c.m_ext_c[1].m_length, 120.0, 1e-9);  // R at a right angle is the setting itself
}

// --- The whole computation ---

TEST(ACConstrLatBeams, CreateOnPlansOfOneToThreeFlightsMirrors)
{
    // Each plan is built turning right and turning left with the same settings. The two results
    // must mirror across the y axis: start x is negated, while y, lengths, heights, stations and
    // flags stay equal.
    struct Case {
        std::vector<F> flights;
        std::vector<double> turns;
    };
    const Case cases[] = {
        {{F{4000.0, 1000.0, 12}}, {}},
        {{F{3000.0, 1000.0, 8}, F{3000.0, 900.0, 8}}, {90.0}},
        {{F{3000.0, 1000.0, 8}, F{3000.0, 900.0, 8}}, {60.0}},
        {{F{3000.0, 1000.0, 8}, F{3000.0, 1000.0, 6}, F{3000.0, 1000.0, 8}}, {90.0, 90.0}},
        {{F{3000.0, 1000.0, 8}, F{3500.0, 1000.0, 6}, F{3000.0, 1000.0, 8}}, {60.0, 60.0}},
    };
    for (const Case& k : cases) {
        // Labels a case by flight count and first turn, for example 2090 for two flights at 90
        // degrees.
        SCOPED_TRACE(k.flights.size() * 1000 + (k.turns.empty() ? 0 : k.turns[0]));
        // Every outer joint kind is run on every plan.
        for (int outer_joint : {3, 1, 2}) {
            ConstrPlan right(k.flights, k.turns, 1), left(k.flights, k.turns, -1);
            ACConstr a = LateralBeams(), b = LateralBeams();
            for (ACConstr* c : {&a, &b}) {
                c->m_dstep_beam = 10.0;
                c->m_bm_outer_joining[0] = c->m_bm_outer_joining[1] = outer_joint;
                c->m_bm_outer_len[0] = c->m_bm_outer_len[1] = 100.0;
            }
            ASSERT_EQ(a.Create(right.in), 0);
            ASSERT_EQ(b.Create(left.in), 0);
            const int nf = static_cast<int>(k.flights.size());
            for (int g = 0; g < 4; ++g) {
                int count = 0;
                for (int i = 0; i < nf; ++i) {
                    const BCLine& la = a.Group(g)[i];
                    const BCLine& lb = b.Group(g)[i];
                    count += la.m_npoints;
                    EXPECT_NEAR(la.m_length, lb.m_length, 1e-6) << g << i;
                    EXPECT_NEAR(la.m_x1, -lb.m_x1, 1e-6);
                    EXPECT_NEAR(la.m_y1, lb.m_y1, 1e-6);
                    ASSERT_EQ(la.m_npoints, lb.m_npoints);
                    for (int j = 0; j < la.m_npoints; ++j) {
                        EXPECT_NEAR(la.m_points[j].z, lb.m_points[j].z, 1e-9);
                        EXPECT_NEAR(la.m_points[j].station, lb.m_points[j].station, 1e-6);
                        EXPECT_EQ(la.m_points[j].flag, lb.m_points[j].flag);
                    }
                    if (la.m_npoints > 0) {
                        EXPECT_EQ(la.m_user_d2, la.m_points[la.m_npoints - 1].z);
                    }
                }
                // Summed over all flights, each group still holds two points per step.
                EXPECT_EQ(count, 2 * right.m_n) << g;
            }
            // Extension ownership must not depend on the direction.
            EXPECT_EQ(a.m_ext_owner[0], b.m_ext_owner[0]);
            EXPECT_EQ(a.m_ext_owner[1], b.m_ext_owner[1]);
        }
    }
}

}  // namespace
