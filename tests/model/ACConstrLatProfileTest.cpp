/*
 * Tests the lateral-profile construction of a stair (type 3 with m_lat_profile set): the plan
 * lines laid along each flight, the height profiles drawn on them, and the corrections made on the
 * inner side afterwards. Each test builds a ProfilePlan from the fixture and an ACConstr from
 * Profiles(). It then runs either Create or the free functions CalcLateralLines,
 * CopyOuterProfileToInner, CheckInnerProfileJoins and CorrectInner3DLine in that order, and reads
 * the results through PL as four groups of lines with one line per flight. Groups 2 and 3 hold the
 * top edge and the step line, and their heights are copied into groups 0 and 1. Failures are
 * checked through the -1 return and the trace entry that a TraceCapture records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrLatProfile.h"
#include "tests/common/TraceCapture.h"
#include "tests/model/ConstrFixture.h"

namespace {

using F = ConstrPlan::Flight;
// Pi, used to turn the turn angles, which are given in degrees, into radians for the expected
// lengths.
const double kPi = std::acos(-1.0);

using constrtest::Along;
using constrtest::Side;
using constrtest::Trace;

// A stair with rectangular steps as it hands over its lateral profile: one walking line per
// flight with the given point counts (the last step of a walking line is its landing step).
struct ProfilePlan : ConstrPlan {
    // Sets the lateral-profile flag, the layout and the number of walking lines. Point counts are
    // copied for the first three walking lines only, and unused slots are zeroed.
    ProfilePlan(std::vector<F> flights, std::vector<double> turns, std::vector<int> wlines, int dir = 1, int layout = 0)
        : ConstrPlan(std::move(flights), std::move(turns), dir)
    {
        in.m_lat_profile = 1;
        in.m_layout = layout;
        in.m_nwlines = static_cast<int>(wlines.size());
        for (int w = 0; w < 3; ++w)
            in.m_wline_count[w] = w < in.m_nwlines ? wlines[w] : 0;
    }
};

// Base construction shared by the tests. Its section width of 40 reappears in the expected
// offsets, for example 1000 + 15 + 40 in StraightFlightLines and 2 * 10 + 1000 + 40 in
// CopyOuterProfileToInner.
ACConstr Profiles()
{
    ACConstr c;
    c.m_type = 3;
    c.m_dstep_pos = 1;  // top edge 20 above the steps
    c.m_profile.m_b = 40.0;
    c.m_profile.m_h = 200.0;
    return c;
}

// Line i of group g. In Create's results, i is the flight index, which the line also stores in
// m_user_i1.
const KCPointLine& PL(const ACConstr& c, int g, int i) { return c.m_lp_lines[g][i]; }

// --- Plan lines ---

TEST(ACConstrLatProfile, StraightFlightLines)
{
    struct Case {
        int dir;
        int btmtread;
        int kind;
        // Used with the field names in StraightFlightLines: dir is the run direction, btmtread is
        // the bottom kind set before Create, and kind is the section kind.
        int stored;  // bottom kind after the call
    };
    // Bottom kind 6 is stored as 7 by Create. Kinds 1, 3, 4 and 7 stay as set in both run
    // directions.
    const Case cases[] = {{1, 3, 1, 3}, {-1, 1, 1, 1}, {1, 6, 1, 7}, {-1, 4, 1, 4}, {1, 7, 1, 7}};
    for (const Case& k : cases) {
        // The signed product tells the cases apart: 3, -1, 6, -4 and 7.
        SCOPED_TRACE(k.dir * k.btmtread);
        ProfilePlan plan({F{4000.0, 1000.0, 12}}, {}, {12}, k.dir);
        ACConstr c = Profiles();
        // A negative gap is given on purpose; Create stores it as 15, and the expected offsets
        // below use 15.
        c.m_dstep_beam = -15.0;
        c.m_btmtread = k.btmtread;
        c.m_profile.m_kind = k.kind;
        ASSERT_EQ(c.Create(plan.in), 0);
        EXPECT_EQ(c.m_btmtread, k.stored);
        EXPECT_EQ(c.m_dstep_beam, 15.0);
        const BCLine& fl = plan.m_lines[0];
        // Offsets to the side of the flight's plan line, multiplied by the direction so that both
        // directions compare alike. Group 0 lies at width + gap + section = 1055, group 1 at width
        // + gap = 1015, group 2 at -gap = -15, and group 3 at -gap - section = -55.
        const double expect[4] = {1000.0 + 15.0 + 40.0, 1015.0, -15.0, -55.0};
        for (int g = 0; g < 4; ++g) {
            const KCPointLine& l = PL(c, g, 0);
            EXPECT_NEAR(Side(fl, l.m_x1, l.m_y1) * k.dir, expect[g], 1e-9) << g;
            EXPECT_NEAR(Side(fl, l.m_x2, l.m_y2) * k.dir, expect[g], 1e-9) << g;
            EXPECT_NEAR(Along(fl, l.m_x1, l.m_y1), -50.0, 1e-9) << g;  // the bottom cut before step 1
            EXPECT_NEAR(Along(fl, l.m_x2, l.m_y2), 4000.0, 1e-9) << g;  // the end edge
            EXPECT_EQ(l.m_user_i1, 0);
            EXPECT_EQ(l.m_value2, 0);
        }
    }
}

// Each case spoils a prepared two-flight plan or construction, and CalcLateralLines must then
// return -1 and record its own trace entry with the given number and int value.
TEST(ACConstrLatProfile, PlanFailures)
{
    struct Case {
        const char* name;
        int line;
        int ival;
        void (*spoil)(ProfilePlan&, ACConstr&);
    };
    const Case cases[] = {
        {"not a lateral profile", 35, 0, [](ProfilePlan&, ACConstr& c) { c.m_lat_profile = 0; }},
        {"a flight without pitch", 37, 0, [](ProfilePlan&, ACConstr& c) { c.m_rise_sin[0] = 0.0; }},
        {"a half turn", 38, 1, [](ProfilePlan& p, ACConstr&) { p.in.m_turn_rad[0] = std::acos(-1.0); }},
        {"first step line parallel to the flight", 136, 0,
         [](ProfilePlan& p, ACConstr&) {
             // Moving outer step point 0 to the inner point's x and far down y turns the first
             // step line so that it runs along the flight.
             p.m_outer_steps.m_points[0].y = -1000.0;
             p.m_outer_steps.m_points[0].x = p.m_inner_steps.m_points[0].x;
         }},
        {"inner end far away", 209, 0, [](ProfilePlan& p, ACConstr&) { p.m_inner_steps.m_end_x = 90000.0; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        kctest::TraceCapture cap;
        ProfilePlan plan({F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 8}}, {90.0}, {8, 8});
        ACConstr c = Profiles();
        c.m_nflights = 2;
        c.m_lat_profile = 1;
        // CalcLateralLines is called directly, without Create, so that each spoil acts on the
        // state just before the lateral lines are computed.
        c.CalcWLineData(plan.in);
        k.spoil(plan, c);
        EXPECT_EQ(CalcLateralLines(plan.in, c), -1);
        EXPECT_TRUE(cap.HasLine(Trace("ACConstrLatProfile", "CalcLateralLines", k.line, k.ival))) << k.line;
    }
}

// With a zero pitch, Create fails and reports through both CalcLateralLines and Create, the latter
// with type 3. No group keeps any points.
TEST(ACConstrLatProfile, PitchZeroFailsCreateCleanly)
{
    kctest::TraceCapture cap;
    ProfilePlan plan({F{4000.0, 1000.0, 12}}, {}, {12});
    plan.in.m_pitch[0] = 0.0;
    ACConstr c = Profiles();
    EXPECT_EQ(c.Create(plan.in), -1);
    EXPECT_TRUE(cap.HasLine(Trace("ACConstrLatProfile", "CalcLateralLines", 37)));
    EXPECT_TRUE(cap.HasLine(Trace("ACConstr", "Create", 241, 3)));
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(PL(c, g, 0).m_npoints, 0);
}

// An outer extension of 100 at the first turn lengthens groups 2 and 3 of exactly one flight. Join
// 1 lengthens the earlier flight, and joins 2 and 5 lengthen the later one.
TEST(ACConstrLatProfile, OuterJointLengths)
{
    struct Case {
        int ojoin;
        double turn;
        bool earlier_longer;
    };
    const Case cases[] = {{1, 90.0, true}, {2, 90.0, false}, {5, 60.0, false}, {1, 60.0, true}};
    for (const Case& k : cases) {
        // Identifies the case, for example 1090 for join 1 at 90 degrees.
        SCOPED_TRACE(k.ojoin * 1000 + k.turn);
        ProfilePlan plan({F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 8}}, {k.turn}, {8, 8});
        ACConstr base = Profiles(), ext = Profiles();
        for (ACConstr* c : {&base, &ext})
            c->m_ojoin[0] = k.ojoin;
        ext.m_olen[0] = 100.0;
        ASSERT_EQ(base.Create(plan.in), 0);
        ASSERT_EQ(ext.Create(plan.in), 0);
        // The extension measured along the line: 100 / sin 90° = 100, and 100 / sin 60° ≈ 115.47.
        const double R = 100.0 / std::sin(k.turn * kPi / 180.0);
        const int grown = k.earlier_longer ? 0 : 1;
        for (int g = 2; g < 4; ++g) {
            EXPECT_NEAR(PL(ext, g, grown).m_length - PL(base, g, grown).m_length, R, 1e-6) << g;
            // The flight that is not lengthened must keep its length exactly.
            EXPECT_NEAR(PL(ext, g, 1 - grown).m_length, PL(base, g, 1 - grown).m_length, 1e-9) << g;
        }
    }
}

// --- Height profiles ---

TEST(ACConstrLatProfile, EvenFlightIsOneSlopedRun)
{
    // One even flight: the top edge is a single run on the pitch, with possibly a level end.
    ProfilePlan plan({F{4000.0, 1000.0, 12}}, {}, {12}, 1);
    ACConstr c = Profiles();
    ASSERT_EQ(c.Create(plan.in), 0);
    const KCPointLine& pc = PL(c, 2, 0);
    const KCPointLine& pd = PL(c, 3, 0);
    // Step line: the lead 200 before the first step at the floor, then every step point.
    ASSERT_GE(pd.m_npoints, 2);
    // Type -1 marks the lead point of the step line, which starts at height 0.
    EXPECT_EQ(pd.m_points[0].type, -1);
    EXPECT_EQ(pd.m_points[0].z, 0.0);
    EXPECT_NEAR(pd.m_points[1].y - pd.m_points[0].y, 200.0, 1e-9);
    // Top edge: one start (flag 2) and its end (flag 1) on the pitch, then possibly a level end.
    ASSERT_GE(pc.m_npoints, 2);
    EXPECT_EQ(pc.m_points[0].flag, 2);
    EXPECT_EQ(pc.m_points[0].type, 1);
    EXPECT_EQ(pc.m_points[1].flag, 1);
    const double slope = (pc.m_points[1].z - pc.m_points[0].z) / (pc.m_points[1].station - pc.m_points[0].station);
    // The fixture's steps rise 180 over a going of 250, so the pitch is 0.72.
    EXPECT_NEAR(slope, 180.0 / 250.0, 1e-9);
    // Any point after the sloped run belongs to the level end.
    for (int i = 2; i < pc.m_npoints; ++i)
        EXPECT_EQ(pc.m_points[i].type, 3);
    // The profile ends at the line's length, and the line's end height m_user_d2 is that of its
    // last point.
    EXPECT_NEAR(pc.m_points[pc.m_npoints - 1].station, pc.m_length, 1e-9);
    EXPECT_EQ(pc.m_user_d2, pc.m_points[pc.m_npoints - 1].z);
    // The top edge lies 20 above the step points, square to the pitch.
    const double sa = std::sin(std::atan2(180.0, 250.0)), ca = std::cos(std::atan2(180.0, 250.0));
    const BCArcLinePoint& p3 = plan.m_outer_steps.m_points[3];
    // The plan runs along +y, so the station on the top edge is the y of step 3, moved back
    // 20·sin, less the line's start y.
    const double st3 = p3.y - 20.0 * sa - pc.m_y1;
    EXPECT_NEAR(pc.m_points[0].z + slope * (st3 - pc.m_points[0].station), p3.z + 20.0 * ca, 1e-9);
}

// Pushing steps 6 to 11 forward by 100 puts them ahead of the pitch line through the earlier
// steps. The top edge then gets a level run of that length before a new sloped start.
TEST(ACConstrLatProfile, StepAheadOfThePitchInsertsALevelRun)
{
    ProfilePlan plan({F{4000.0, 1000.0, 12}}, {}, {12}, 1);
    for (int j = 6; j < 12; ++j)
        plan.m_outer_steps.m_points[j].y += 100.0;
    ACConstr c = Profiles();
    ASSERT_EQ(c.Create(plan.in), 0);
    const KCPointLine& pc = PL(c, 2, 0);
    int level = -1;
    // Finds the first level point that is followed by a new start (flag 2).
    for (int i = 0; i + 1 < pc.m_npoints; ++i)
        if (pc.m_points[i].type == 3 && pc.m_points[i + 1].flag == 2) {
            level = i;
            break;
        }
    ASSERT_GE(level, 0);
    EXPECT_EQ(pc.m_points[level + 1].z, pc.m_points[level].z);
    EXPECT_NEAR(pc.m_points[level + 1].y - pc.m_points[level].y, 100.0, 1e-9);
}

TEST(ACConstrLatProfile, BottomKinds)
{
    struct Case {
        int btmtread;
        int first_flag, first_type;
        // Cases with NAN skip the height check; the first point only has to be on the pitch.
        double first_z;  // relative to the floor; NAN: on the pitch
        int line;        // failure line, 0 for success
    };
    const double kOnPitch = NAN;
    // Kinds 1 and 3 start on the pitch, 2 and 5 at the floor, and 8 150 below it. Kinds 4, 6 and 7
    // start with a vertical cut (flag 1, type 4), at the floor or 150 below. Kinds 9 and 0 make
    // CalcOuter3DLine fail.
    const Case cases[] = {
        {1, 2, 1, kOnPitch, 0}, {3, 2, 1, kOnPitch, 0}, {2, 2, 1, 0.0, 0},      {5, 2, 1, 0.0, 0},
        {8, 2, 1, -150.0, 0},   {4, 1, 4, 0.0, 0},      {6, 1, 4, -150.0, 0},   {7, 1, 4, -150.0, 0},
        {9, 0, 0, 0.0, 1011},   {0, 0, 0, 0.0, 1011},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.btmtread);
        kctest::TraceCapture cap;
        ProfilePlan plan({F{4000.0, 1000.0, 12}}, {}, {12}, 1);
        // With the floor at 0, the expected first heights are absolute.
        plan.in.m_floor_z = 0.0;
        ACConstr c = Profiles();
        c.m_btmtread = k.btmtread;
        if (k.line) {
            EXPECT_EQ(c.Create(plan.in), -1);
            EXPECT_TRUE(cap.HasLine(Trace("ACConstrLatProfile", "CalcOuter3DLine", k.line)));
            continue;
        }
        ASSERT_EQ(c.Create(plan.in), 0);
        const KCPointLine& pc = PL(c, 2, 0);
        EXPECT_EQ(pc.m_points[0].flag, k.first_flag);
        EXPECT_EQ(pc.m_points[0].type, k.first_type);
        if (!std::isnan(k.first_z)) {
            EXPECT_NEAR(pc.m_points[0].z, k.first_z, 1e-9);
        }
        if (k.first_type == 4) {
            EXPECT_NEAR(pc.m_points[0].y, -50.0, 1e-9);  // vertical cut at the bottom cut
            EXPECT_NEAR(pc.m_points[1].y, -50.0, 1e-9);
        }
    }
}

// Kind 9 also fails when the first flight holds only one step, but CalcOuter3DLine reports it
// through a different entry.
TEST(ACConstrLatProfile, BottomKindUnknownBeforeALanding)
{
    kctest::TraceCapture cap;
    ProfilePlan plan({F{2000.0, 1000.0, 1}, F{4000.0, 1000.0, 8}}, {90.0}, {1, 8});
    ACConstr c = Profiles();
    c.m_btmtread = 9;
    EXPECT_EQ(c.Create(plan.in), -1);
    EXPECT_TRUE(cap.HasLine(Trace("ACConstrLatProfile", "CalcOuter3DLine", 1116)));
}

TEST(ACConstrLatProfile, TopEndPulledBackOrContinuedLevel)
{
    // The last step lies 200 before the end of the flight. A top tread one rise up puts the end
    // point about 215 ahead of it, beyond the line's end; a top tread at the step distance
    // stops short of it.
    struct Case {
        int opt;
        int last_type;
        int level_points;
    };
    // Option 2 pulls the end point back onto the line's end, so the last point stays on the pitch
    // (type 1) with no level points. Option 1 stops short of the end and continues level with two
    // level points.
    const Case cases[] = {{2, 1, 0}, {1, 3, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.opt);
        // A flight of 2950 leaves 200 between the last step and the end of the flight, as the
        // comment above relies on.
        ProfilePlan plan({F{2950.0, 1000.0, 12}}, {}, {12});
        ACConstr c = Profiles();
        c.m_toptread_opt = k.opt;
        ASSERT_EQ(c.Create(plan.in), 0);
        const KCPointLine& pc = PL(c, 2, 0);
        const BCLinePoint& last = pc.m_points[pc.m_npoints - 1];
        EXPECT_NEAR(last.station, pc.m_length, 1e-9);
        EXPECT_NEAR(last.y, pc.m_y2, 1e-9);
        EXPECT_EQ(last.type, k.last_type);
        int level = 0;
        for (int i = 0; i < pc.m_npoints; ++i)
            level += pc.m_points[i].type == 3 ? 1 : 0;
        EXPECT_EQ(level, k.level_points);
        if (k.opt == 2) {
            // Lowered along the pitch onto the line's end.
            const BCLinePoint& first = pc.m_points[0];
            EXPECT_NEAR((last.z - first.z) / (last.station - first.station), 180.0 / 250.0, 1e-9);
        } else {
            EXPECT_EQ(pc.m_points[pc.m_npoints - 2].z, last.z);
        }
    }
}

// Each layout is built running both ways. Groups and flights must then agree in length, point
// count, heights and point types, with x mirrored.
TEST(ACConstrLatProfile, CreateOnFlightsWithLandingsMirrors)
{
    struct Case {
        const char* name;
        std::vector<F> flights;
        std::vector<double> turns;
        std::vector<int> wlines;
        int layout;
    };
    const Case cases[] = {
        {"one flight", {F{4000.0, 1000.0, 12}}, {}, {12}, 0},
        {"one flight, intermediate landing", {F{5000.0, 1000.0, 16}}, {}, {8, 8}, 0},
        {"two flights 90", {F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 8}}, {90.0}, {8, 8}, 0},
        {"two flights 60", {F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 8}}, {60.0}, {8, 8}, 0},
        {"three flights", {F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 6}, F{4000.0, 1000.0, 8}}, {90.0, 90.0}, {8, 6, 8},
         0},
        {"three flights, middle landing", {F{4000.0, 1000.0, 8}, F{2000.0, 1000.0, 0}, F{4000.0, 1000.0, 8}},
         {90.0, 90.0}, {8, 8}, 5},
        {"three flights, last a landing", {F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 6}, F{2000.0, 1000.0, 0}},
         {90.0, 90.0}, {8, 6, 0}, 0},
        {"begins with a landing", {F{2000.0, 1000.0, 1}, F{4000.0, 1000.0, 8}}, {90.0}, {1, 8}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The same flights with direction 1 and -1, and the layout passed through (5 for the plan
        // with a middle landing).
        ProfilePlan right(k.flights, k.turns, k.wlines, 1, k.layout), left(k.flights, k.turns, k.wlines, -1, k.layout);
        ACConstr a = Profiles(), b = Profiles();
        ASSERT_EQ(a.Create(right.in), 0);
        ASSERT_EQ(b.Create(left.in), 0);
        for (int g = 0; g < 4; ++g) {
            // Landings count as flights too, so every flight index has a line in each group.
            for (int i = 0; i < static_cast<int>(k.flights.size()); ++i) {
                const KCPointLine& la = PL(a, g, i);
                const KCPointLine& lb = PL(b, g, i);
                EXPECT_EQ(la.m_user_i1, i);
                EXPECT_NEAR(la.m_length, lb.m_length, 1e-6) << g << i;
                ASSERT_EQ(la.m_npoints, lb.m_npoints) << g << i;
                for (int j = 0; j < la.m_npoints; ++j) {
                    EXPECT_NEAR(la.m_points[j].z, lb.m_points[j].z, 1e-6) << g << i << j;
                    EXPECT_NEAR(la.m_points[j].x, -lb.m_points[j].x, 1e-6);
                    EXPECT_EQ(la.m_points[j].type, lb.m_points[j].type);
                }
                if (la.m_npoints > 0) {
                    // The end height must be that of the last point whenever a line has points.
                    EXPECT_EQ(la.m_user_d2, la.m_points[la.m_npoints - 1].z);
                }
                if (g == 2) {
                    EXPECT_GE(la.m_npoints, 2) << i;  // every flight has a top edge
                }
            }
        }
    }
}

// --- Corrections after the copy ---

TEST(ACConstrLatProfile, CopyOuterProfileToInner)
{
    // The direction is -1 and the second flight is narrower (900), so the copy offset differs per
    // flight.
    ProfilePlan plan({F{4000.0, 1000.0, 8}, F{4000.0, 900.0, 8}}, {90.0}, {8, 8}, -1);
    ACConstr c = Profiles();
    c.m_dstep_beam = 10.0;
    ASSERT_EQ(c.Create(plan.in), 0);
    for (int i = 0; i < 2; ++i) {
        // The copy lies 2·gap + width + section to the other side of its source: 20 + 1000 + 40 =
        // 1060 for flight 0 and 960 for flight 1. Heights are copied unchanged.
        const double e = 2.0 * 10.0 + plan.m_width[i] + 40.0;
        for (int pair = 0; pair < 2; ++pair) {
            const KCPointLine& src = PL(c, pair ? 3 : 2, i);
            const KCPointLine& dst = PL(c, pair ? 1 : 0, i);
            ASSERT_GE(dst.m_npoints, 2);
            for (int j = 0; j < dst.m_npoints; ++j) {
                EXPECT_EQ(dst.m_points[j].z, src.m_points[j].z);
                EXPECT_NEAR(Side(src, dst.m_points[j].x, dst.m_points[j].y) - Side(src, src.m_points[j].x, src.m_points[j].y),
                            -e, 1e-6);
            }
        }
        // Stations of the step lines are recomputed from their starts.
        const KCPointLine& pb = PL(c, 1, i);
        // Station of point 1 equals its plan distance from the copied line's start.
        EXPECT_NEAR(pb.m_points[1].station, std::hypot(pb.m_points[1].x - pb.m_x1, pb.m_points[1].y - pb.m_y1), 1e-9);
    }
}

// With one flight, CorrectInner3DLine returns 1 with nothing to do. Two hand-made lines then check
// how points beyond a flight's end are drawn back along the pitch.
TEST(ACConstrLatProfile, CorrectInner3DLine)
{
    kctest::TraceCapture cap;
    ACConstr c = Profiles();
    c.m_nflights = 1;
    EXPECT_EQ(CorrectInner3DLine(c), 1);

    // Two flights: the inner top edge of flight 1 reaches past its line's end.
    c.m_nflights = 2;
    // A rise sine of 0.6 and cosine of 0.8 give a pitch of 0.75.
    c.m_rise_sin[0] = c.m_rise_sin[1] = 0.6;
    c.m_rise_cos[0] = c.m_rise_cos[1] = 0.8;
    KCPointLine& a0 = c.m_lp_lines[0][0];
    a0.SetFromPointAngleLength(0.0, 0.0, 0.0, 1000.0);
    a0.m_npoints = 0;
    a0.AddPointAtStation(0.0, 0.0, 2, 1);
    // Both these points lie past the end of the 1000 long line.
    a0.AddPointAtStation(1100.0, 825.0, 1, 3);
    a0.AddPointAtStation(1300.0, 825.0, 1, 3);
    KCPointLine& a1 = c.m_lp_lines[0][1];
    a1.SetFromPointAngleLength(0.0, 1000.0, kPi / 2.0, 1000.0);
    a1.m_npoints = 0;
    a1.AddPoint(1, 3, -200.0, 1000.0, 800.0);
    a1.AddPoint(2, 1, -100.0, 1000.0, 800.0);
    a1.AddPoint(1, 1, 300.0, 1000.0, 1100.0);
    ASSERT_EQ(CorrectInner3DLine(c), 1);
    ASSERT_EQ(a0.m_npoints, 2);
    // The point at station 1100 is drawn back 100 onto the line's end, so its height drops by 100
    // · 0.75 to 750. The level point after it is dropped.
    EXPECT_NEAR(a0.m_points[1].z, 825.0 - 100.0 * 0.75, 1e-9);
    EXPECT_EQ(a0.m_points[1].type, 1);
    EXPECT_NEAR(a0.m_points[1].y, 1000.0, 1e-9);
    ASSERT_EQ(a1.m_npoints, 2);
    // The start point 100 before the start of the second line is moved onto that start and raised
    // by 75 to 875.
    EXPECT_NEAR(a1.m_points[0].z, 800.0 + 100.0 * 0.75, 1e-9);
    EXPECT_NEAR(a1.m_points[0].x, 0.0, 1e-9);
    EXPECT_EQ(a1.m_points[0].station, 0.0);

    // A point before the overshoot that is not on the pitch cannot be drawn back.
    a0.m_npoints = 0;
    // The first point is level (flag 1, type 3) rather than a pitch start.
    a0.AddPointAtStation(0.0, 0.0, 1, 3);
    a0.AddPointAtStation(1100.0, 825.0, 1, 3);
    a0.AddPointAtStation(1300.0, 825.0, 1, 3);
    EXPECT_EQ(CorrectInner3DLine(c), 0);
    // This failure is reported as a line in the error list, not as a trace entry.
    bool said = false;
    for (const auto& l : cap.sink.Lines(KCOutputList::Errors))
        said = said || l == u"CorrectInner3DLine 1";
    EXPECT_TRUE(said);
}

TEST(ACConstrLatProfile, CheckInnerProfileJoins)
{
    // The inner corner lies 1960 - gap along the inner line; the landing point of flight 1 at
    // about 1744 from the start of the line.
    struct Case {
        double gap;
        int ijoin;
        int expect;
        int result;
    };
    // A gap of 400 puts the corner at 1560, before the landing point, and the join becomes 2. A
    // gap of 206 puts it at 1754, just past the landing point, and the join becomes 1. Both return
    // 0. With no gap, joins 0 and 2 are kept and the result is 1.
    const Case cases[] = {{0.0, 0, 0, 1}, {400.0, 0, 2, 0}, {206.0, 0, 1, 0}, {0.0, 2, 2, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gap);
        ProfilePlan plan({F{3000.0, 1000.0, 8}, F{4000.0, 1000.0, 8}}, {90.0}, {8, 8});
        ACConstr c = Profiles();
        c.m_profile.m_h = 60.0;
        c.m_dstep_beam = k.gap;
        c.m_lp_ijoin[0] = k.ijoin;
        c.m_lat_profile = 1;
        c.m_nflights = 2;
        c.CalcWLineData(plan.in);
        ASSERT_EQ(CalcLateralLines(plan.in, c), 0);
        // The check runs on the lines that CalcLateralLines and then CopyOuterProfileToInner have
        // left.
        CopyOuterProfileToInner(c, plan.m_width);
        EXPECT_EQ(CheckInnerProfileJoins(plan.in, c), k.result);
        EXPECT_EQ(c.m_lp_ijoin[0], k.expect);
    }
    // One flight: nothing to check.
    ProfilePlan one({F{}}, {}, {10});
    ACConstr c = Profiles();
    c.m_nflights = 1;
    EXPECT_EQ(CheckInnerProfileJoins(one.in, c), 1);
}

// A landing join at the first turn, with the landing steps on top of the stringer, lengthens
// groups 0 and 1 of one flight compared with the same stair without it.
TEST(ACConstrLatProfile, LandingJoinLengthensTheInnerLines)
{
    struct Case {
        int ijoin;
        double turn;
    };
    const Case cases[] = {{1, 90.0}, {2, 90.0}, {1, 60.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ijoin * 1000 + k.turn);
        ProfilePlan plan({F{4000.0, 1000.0, 8}, F{4000.0, 900.0, 8}}, {k.turn}, {8, 8});
        ACConstr base = Profiles(), lnd = Profiles();
        for (ACConstr* c : {&base, &lnd}) {
            c->m_dstep_beam = 10.0;
            c->m_ijoin[0] = k.ijoin;
            c->m_lnd_dstep_pos = 2;  // landing steps on top of the stringer
        }
        lnd.m_lnd_ijoin[0] = 1;
        ASSERT_EQ(base.Create(plan.in), 0);
        ASSERT_EQ(lnd.Create(plan.in), 0);
        // The landing join asked for is recorded as the one applied.
        EXPECT_EQ(lnd.m_lp_lnd_ijoin[0], 1);
        const double w = k.ijoin == 1 ? 900.0 : 1000.0;
        // The growth is the other flight's width plus twice the gap of 10, along the line. At 90°
        // that is 900 + 20 = 920 for join 1. At 60° with join 1 it is 920 / sin 60° ≈ 1062.3.
        const double x = k.turn == 90.0 ? w + 20.0 : (w + 20.0) / std::sin(k.turn * kPi / 180.0);
        const int grown = k.ijoin == 1 ? 0 : 1;
        for (int g = 0; g < 2; ++g)
            EXPECT_NEAR(PL(lnd, g, grown).m_length - PL(base, g, grown).m_length, x, 1e-6) << g;
    }
}

}  // namespace
