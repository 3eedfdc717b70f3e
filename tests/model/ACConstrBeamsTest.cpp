/*
 * Exercises the beam lines that ACConstr::Create builds from a stair plan. Each test builds a
 * fresh ConstrPlan from flight lengths, widths and step counts, optional turn angles and a
 * direction. It then sets only the ACConstr fields it is about and calls Create on plan.in. The
 * four line groups returned by Group are checked against the plan: signed distances via Side,
 * point stations and heights against the plan's step and rear-edge points, and the corner arrays
 * filled at turns. Failure cases alter the plan first, expect Create to return -1, and read the
 * trace entries of the failing routine and of Create through a TraceCapture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrBeams.h"
#include "tests/model/ConstrFixture.h"
#include "tests/common/TraceCapture.h"

namespace {

using F = ConstrPlan::Flight;

using Capture = kctest::TraceCapture;

using constrtest::Side;
using constrtest::Trace;

// Each group g of the single flight must run parallel to the flight line at a set distance, with a
// and b as the inner faces and c and d as the outer ones. With width 1000, inner distance 100 and
// profile width 40, a lies at 1000 - 100 = 900 and b at 900 - 40 = 860.
TEST(ACConstrBeams, FacesLieAtTheirDistances)
{
    struct Case {
        int dir;
        double dinner, width;
        double a, b, c, d;  // distance towards the inner side
    };
    // In the third case 900 is asked for but only 820 fits, so a lands at 1000 - 820 = 180 and b
    // at 180 - 40 = 140, the same distance as c.
    const Case cases[] = {
        {1, 100.0, 1000.0, 900.0, 860.0, 140.0, 100.0},
        {-1, 100.0, 1000.0, 900.0, 860.0, 140.0, 100.0},
        {1, 900.0, 1000.0, 180.0, 140.0, 140.0, 100.0},  // inner distance clamped to the room left: 820
    };
    for (const auto& k : cases) {
        // The signed product tells the cases apart: 100, -100 and 900.
        SCOPED_TRACE(k.dir * k.dinner);
        ConstrPlan plan({F{4000.0, k.width, 10}}, {}, k.dir);
        ACConstr c;
        c.m_profile.m_b = 40.0;
        c.m_dinner_beam[0] = k.dinner;
        ASSERT_EQ(c.Create(plan.in), 0);
        const BCLine& fl = plan.m_lines[0];
        const double expect[4] = {k.a, k.b, k.c, k.d};
        for (int g = 0; g < 4; ++g) {
            const BCLine& l = c.Group(g)[0];
            // Side gives a signed distance from the flight line. Multiplying by dir folds the
            // mirrored plan onto the same expectations, and checking both ends proves the face is
            // parallel.
            EXPECT_NEAR(Side(fl, l.m_x1, l.m_y1) * k.dir, expect[g], 1e-9) << g;
            EXPECT_NEAR(Side(fl, l.m_x2, l.m_y2) * k.dir, expect[g], 1e-9) << g;
        }
        // Only the clamped case checks that Create writes the reduced distance back into the
        // setting.
        if (k.dinner == 900.0) {
            EXPECT_EQ(c.m_dinner_beam[0], 820.0);
        }
    }
}

// A single flight, checked point by point over several step counts, floor heights and both
// directions, including a plan with only one step.
TEST(ACConstrBeams, OneFlightProfile)
{
    struct Case {
        int steps;
        double floor_z;
        int dir;
    };
    const Case cases[] = {{12, 0.0, 1}, {12, 300.0, 1}, {12, 0.0, -1}, {1, 0.0, 1}, {1, 300.0, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.steps << " steps, floor " << k.floor_z << ", direction " << k.dir);
        ConstrPlan plan({F{4000.0, 1000.0, k.steps}}, {}, k.dir, 250.0, 180.0, 30.0, k.floor_z);
        ACConstr c;
        ASSERT_EQ(c.Create(plan.in), 0);
        const int n = plan.m_n;
        // h and t are the offsets the checks expect: the two points of each pair are h apart in
        // station, and every upper point sits t below its step's height.
        const double h = 60.0, t = 40.0;
        for (int g = 0; g < 4; ++g) {
            const BCLine& l = c.Group(g)[0];
            // Two points per step, so 12 steps give 24 points.
            ASSERT_EQ(l.m_npoints, 2 * n) << g;
            // The line's start height is the floor height, and its end height m_user_d2 is taken
            // from its last point.
            EXPECT_EQ(l.m_user_d1, k.floor_z);
            // Starts at the start line (the first rear edges), ends at the end line.
            EXPECT_NEAR(l.m_y1, 30.0, 1e-9);
            EXPECT_NEAR(l.m_y2, 4000.0, 1e-9);
            EXPECT_EQ(l.m_points[0].z, k.floor_z);
            EXPECT_NEAR(l.m_points[1].station - l.m_points[0].station, h, 1e-9);
            // The second point is the top of the first pair, t below the first step.
            EXPECT_EQ(l.m_points[1].z, plan.m_outer_steps.m_points[0].z - t);
            EXPECT_EQ(l.m_user_d2, l.m_points[2 * n - 1].z);
            for (int m = 1; m < n; ++m) {
                // Below the rear edge of the step before, then up by the section height.
                EXPECT_NEAR(l.m_points[2 * m].y, plan.m_outer_overlaps.m_points[m].y, 1e-9);
                EXPECT_NEAR(l.m_points[2 * m].z, plan.m_outer_steps.m_points[m - 1].z - t - h, 1e-9);
                EXPECT_NEAR(l.m_points[2 * m + 1].station - l.m_points[2 * m].station, h, 1e-9);
                EXPECT_NEAR(l.m_points[2 * m + 1].z, plan.m_outer_steps.m_points[m].z - t, 1e-9);
                // The upper point of each pair carries its step index in type.
                EXPECT_EQ(l.m_points[2 * m + 1].type, m);
            }
        }
        // A single flight has no turn, so neither joint slot gets an extension owner.
        EXPECT_EQ(c.m_ext_owner[0], -1);
        EXPECT_EQ(c.m_ext_owner[1], -1);
    }
}

// The bottom setting decides whether the horizontal run-out m_bm_btm_dhor survives: setting 3
// resets it to 0, while settings 2 and 5 keep 30.
TEST(ACConstrBeams, BottomRunOut)
{
    for (int btm : {2, 3, 5}) {
        ConstrPlan plan({F{}});
        ACConstr c;
        c.m_btmtread = btm;
        c.m_bm_btm_dhor = 30.0;
        ASSERT_EQ(c.Create(plan.in), 0);
        const double dhor = btm == 3 ? 0.0 : 30.0;
        EXPECT_EQ(c.m_bm_btm_dhor, dhor);
        const BCLine& a = c.m_beam_a[0];
        // The a-line starts the run-out before the first rear edge at 30, giving 30 - 30 = 0 when
        // kept and 30 when reset. Its first point's station equals that run-out, at floor height
        // 0.
        EXPECT_NEAR(a.m_y1, 30.0 - dhor, 1e-9);
        EXPECT_NEAR(a.m_points[0].station, dhor, 1e-9);
        EXPECT_EQ(a.m_points[0].z, 0.0);
    }
    // Before the end is cut, a run-out lengthens the first flight's lines by itself.
    ConstrPlan plan({F{}, F{}}, {90.0});
    // Two flights joined by a 90 degree turn, with inner joining setting 1 at the turn. The first
    // a-line still starts at 30 - 30 = 0.
    ACConstr c;
    c.m_btmtread = 2;
    c.m_bm_btm_dhor = 30.0;
    c.m_nflights = 2;
    c.m_bm_inner_joining[0] = 1;
    ASSERT_EQ(c.Create(plan.in), 0);
    EXPECT_NEAR(c.m_beam_a[0].m_y1, 0.0, 1e-9);
}

// At a turn with default joints the inner beams are mitred. The first flight's a- and b-lines end
// at corners aa (index 0) and bb (index 3), which is where the second flight's lines begin. No
// step points are lost across the split.
TEST(ACConstrBeams, MitreJointAtATurn)
{
    for (double turn : {90.0, 60.0}) {
        SCOPED_TRACE(turn);
        ConstrPlan plan({F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 8}}, {turn});
        ACConstr c;
        ASSERT_EQ(c.Create(plan.in), 0);
        const int n = plan.m_n;
        EXPECT_EQ(c.m_beam_a[0].m_npoints + c.m_beam_a[1].m_npoints, 2 * n);
        EXPECT_EQ(c.m_beam_c[0].m_npoints + c.m_beam_c[1].m_npoints, 2 * n);
        // A zero inner pass flag goes with the mitre here.
        EXPECT_EQ(c.m_inner_pass[0], 0);
        const double aax = c.m_inner_corner_x[0], aay = c.m_inner_corner_y[0];
        const double bbx = c.m_inner_corner_x[3], bby = c.m_inner_corner_y[3];
        EXPECT_NEAR(c.m_beam_a[0].m_x2, aax, 1e-6);
        EXPECT_NEAR(c.m_beam_a[0].m_y2, aay, 1e-6);
        EXPECT_NEAR(c.m_beam_a[1].m_x1, aax, 1e-6);
        EXPECT_NEAR(c.m_beam_a[1].m_y1, aay, 1e-6);
        EXPECT_NEAR(c.m_beam_b[0].m_x2, bbx, 1e-6);
        EXPECT_NEAR(c.m_beam_b[0].m_y2, bby, 1e-6);
        EXPECT_NEAR(c.m_beam_b[1].m_x1, bbx, 1e-6);
        EXPECT_NEAR(c.m_beam_b[1].m_y1, bby, 1e-6);
        // aa lies on both a-lines: 900 from each flight's outer line.
        EXPECT_NEAR(Side(plan.m_lines[0], aax, aay), 900.0, 1e-6);
        EXPECT_NEAR(Side(plan.m_lines[1], aax, aay), 900.0, 1e-6);
        // The mitre width is the distance from aa to corner 1. At a right angle it equals the 40
        // between face a (900) and face b (860).
        EXPECT_NEAR(c.m_corner_dist[0], std::hypot(aax - c.m_inner_corner_x[1], aay - c.m_inner_corner_y[1]),
                    1e-12);
        if (turn == 90.0) {
            EXPECT_NEAR(c.m_corner_dist[0], 40.0, 1e-6);
        }
        // The second flight runs upwards from the turn.
        EXPECT_GT(c.m_beam_a[1].m_points[c.m_beam_a[1].m_npoints - 1].z, c.m_beam_a[1].m_points[0].z);
    }
}

// An outer butt joint (setting 2) with length setting 25 and a second-flight outer distance of
// 130, tried at right, acute and obtuse turns.
TEST(ACConstrBeams, OuterBeamButtJointWithExtension)
{
    for (double turn : {90.0, 60.0, 120.0}) {
        SCOPED_TRACE(turn);
        ConstrPlan plan({F{4000.0, 1000.0, 8}, F{4000.0, 1000.0, 8}}, {turn});
        ACConstr c;
        c.m_bm_outer_joining[0] = 2;
        c.m_bm_outer_len[0] = 25.0;
        c.m_douter_beam[1] = 130.0;
        ASSERT_EQ(c.Create(plan.in), 0);
        // e = (length setting + the first flight's outer distance) / sin(turn): the second
        // flight's outer lines reach e back over ba.
        const double e = (25.0 + 100.0) / std::sin(turn * std::acos(-1.0) / 180.0);
        const double bax = c.m_outer_corner_x[1], bay = c.m_outer_corner_y[1];
        const BCLine& c1 = c.m_beam_c[1];
        // Stepping e from the line start along its direction, with m_sin added to x and m_cos to
        // y, must land on the outer corner: ba (index 1) for c-lines and bb (index 3) for d-lines.
        EXPECT_NEAR(c1.m_x1 + e * c1.m_sin, bax, 1e-6);
        EXPECT_NEAR(c1.m_y1 + e * c1.m_cos, bay, 1e-6);
        const double bbx = c.m_outer_corner_x[3], bby = c.m_outer_corner_y[3];
        const BCLine& d1 = c.m_beam_d[1];
        EXPECT_NEAR(d1.m_x1 + e * d1.m_sin, bbx, 1e-6);
        EXPECT_NEAR(d1.m_y1 + e * d1.m_cos, bby, 1e-6);
        // This joint adds no separate extension piece.
        EXPECT_EQ(c.m_ext_owner[0], -1);
    }
}

// Three flights with two turns. The second turn's corners occupy indices 4 to 7 of the corner
// arrays.
TEST(ACConstrBeams, ThreeFlights)
{
    struct Case {
        double turn;
        int middle_steps;  // 0: a landing without step points (layout 5, two walking lines)
    };
    for (const Case& k : {Case{90.0, 6}, Case{60.0, 6}, Case{90.0, 0}, Case{60.0, 0}}) {
        SCOPED_TRACE(::testing::Message() << k.turn << " degrees, " << k.middle_steps << " steps in the middle");
        ConstrPlan plan({F{4000.0, 1000.0, 6}, F{4000.0, 1000.0, k.middle_steps}, F{4000.0, 1000.0, 6}},
                        {k.turn, k.turn});
        // For a middle flight without steps, the fixture is switched to layout 5 with two walking
        // lines of six steps each.
        if (k.middle_steps == 0) {
            plan.in.m_layout = 5;
            plan.in.m_nwlines = 2;
            plan.in.m_wline_count[0] = 6;
            plan.in.m_wline_count[1] = 6;
        }
        ACConstr c;
        ASSERT_EQ(c.Create(plan.in), 0);
        const int n = plan.m_n;
        EXPECT_EQ(c.m_beam_a[0].m_npoints + c.m_beam_a[1].m_npoints + c.m_beam_a[2].m_npoints, 2 * n);
        EXPECT_EQ(c.m_beam_c[0].m_npoints + c.m_beam_c[1].m_npoints + c.m_beam_c[2].m_npoints, 2 * n);
        // The middle a-line holds two points per middle step, so it holds none when the landing
        // has no steps.
        EXPECT_EQ(c.m_beam_a[1].m_npoints, 2 * k.middle_steps);
        // Mitres at both turns: the middle a-line runs from aa of turn 1 to aa of turn 2.
        EXPECT_NEAR(c.m_beam_a[1].m_x1, c.m_inner_corner_x[0], 1e-6);
        EXPECT_NEAR(c.m_beam_a[1].m_y1, c.m_inner_corner_y[0], 1e-6);
        EXPECT_NEAR(c.m_beam_a[1].m_x2, c.m_inner_corner_x[4], 1e-6);
        EXPECT_NEAR(c.m_beam_a[1].m_y2, c.m_inner_corner_y[4], 1e-6);
        EXPECT_NEAR(c.m_beam_a[2].m_x1, c.m_inner_corner_x[4], 1e-6);
        EXPECT_NEAR(c.m_beam_b[1].m_x2, c.m_inner_corner_x[7], 1e-6);
        EXPECT_NEAR(c.m_beam_b[1].m_y2, c.m_inner_corner_y[7], 1e-6);
        // The second turn gets its own positive mitre width.
        EXPECT_GT(c.m_corner_dist[1], 0.0);
    }
}

// A walking line count of 500, far above the step count, must neither add nor lose points: the two
// a-lines together still hold exactly 2n.
TEST(ACConstrBeams, WalkingLineCountsAboveTheStepCountAreClamped)
{
    ConstrPlan plan({F{}, F{}}, {90.0});
    plan.in.m_wline_count[0] = 500;
    ACConstr c;
    ASSERT_EQ(c.Create(plan.in), 0);
    EXPECT_EQ(c.m_beam_a[0].m_npoints + c.m_beam_a[1].m_npoints, 2 * plan.m_n);
}

// One failing plan. change alters the plan or the constructor before Create runs, and func, line
// and ival are the values the expected trace entry of the failing beam routine must carry.
struct FailCase {
    const char* name;
    std::vector<F> flights;
    std::vector<double> turns;
    std::function<void(ConstrPlan&, ACConstr&)> change;
    const char* func;
    int line;
    int ival;
};

TEST(ACConstrBeams, Failures)
{
    const double pi = std::acos(-1.0);
    // Cases use default flights unless they give their own. The half-turn lambda captures pi so it
    // can set the first turn to 180 degrees.
    const FailCase cases[] = {
        {"flight narrower than two sections", {F{4000.0, 60.0, 10}}, {}, [](ConstrPlan&, ACConstr&) {},
         "CalcSaddleLines", 62, 0},
        {"start line off the beams", {F{}}, {},
         [](ConstrPlan& p, ACConstr&) {
             // Moving both first rear edges to -10 puts the start line before the start of the
             // beams.
             p.m_outer_overlaps.m_points[0].y = -10.0;
             p.m_inner_overlaps.m_points[0].y = -10.0;
         },
         "CalcSaddleLines", 84, 0},
        {"half turn", {F{}, F{}}, {90.0}, [pi](ConstrPlan& p, ACConstr&) { p.in.m_turn_rad[0] = pi; },
         "CalcSaddleLines", 140, 0},
        {"step edge along the inner beam", {F{}}, {},
         [](ConstrPlan& p, ACConstr&) { p.m_outer_overlaps.m_points[3].value = 0.0; }, "CalcSaddledBeamsFor1Flight",
         539, 0},
        {"step edge missing the outer beam", {F{}}, {},
         [](ConstrPlan& p, ACConstr&) {
             BCArcLinePoint& r = p.m_outer_overlaps.m_points[1];
             r.x = 0.0;
             r.y = 0.0;
             // Moves the first outer rear edge to the origin and changes its angle, so that edge
             // no longer meets the outer beam.
             r.value = std::atan2(1.0, 0.1);
         },
         "CalcSaddledBeamsFor1Flight", 571, 0},
        // 70 steps need 140 points per line, more than a line holds.
        {"more steps than the lines hold", {F{20000.0, 1000.0, 70}}, {}, [](ConstrPlan&, ACConstr&) {},
         "CalcSaddledBeamsFor1Flight", 590, 63},
        {"a two-flight run that cannot take its points", {F{20000.0, 1000.0, 70}, F{}}, {90.0},
         [](ConstrPlan&, ACConstr&) {}, "CalcSaddledBeamsFor2Flights", 590, 63},
        {"a three-flight run that cannot take its points", {F{}, F{20000.0, 1000.0, 70}, F{}}, {90.0, 90.0},
         [](ConstrPlan&, ACConstr&) {}, "CalcSaddledBeamsFor3Flights", 590, 73},
        // The start line runs from the inner rear edge at 30 down to -10 at the outer side: it
        // meets the inner beam on the flight (26) but the outer one before the flight's start.
        {"start line off the outer beams", {F{}}, {},
         [](ConstrPlan& p, ACConstr&) { p.m_outer_overlaps.m_points[0].y = -10.0; }, "CalcSaddleLines", 93, 0},
        // End lines that meet a face behind its start (the faces run 20000 from the start line).
        {"end line behind the inner beam", {F{}}, {},
         [](ConstrPlan& p, ACConstr&) { p.m_inner_steps.m_end_y = -5000.0; }, "CalcSaddleLines", 116, 0},
        {"end line behind the outer beam", {F{}}, {},
         [](ConstrPlan& p, ACConstr&) { p.m_outer_steps.m_end_y = -5000.0; }, "CalcSaddleLines", 125, 0},
        // The last flight runs along x from 0 to 4000 at y = 4000; its faces are the flight
        // line's parallels: inner 860 and 900, outer 100 and 140 from it.
        {"end line beyond the last inner beam", {F{}, F{}}, {90.0},
         [](ConstrPlan& p, ACConstr&) { p.m_inner_steps.m_end_x = 9000.0; }, "CalcSaddleLines", 155, 0},
        {"end line beyond the last outer beam", {F{}, F{}}, {90.0},
         [](ConstrPlan& p, ACConstr&) {
             p.m_inner_steps.m_end_x = 3800.0;
             p.m_outer_steps.m_end_x = 4300.0;
         },
         "CalcSaddleLines", 169, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The capture is opened before the plan is built, so every trace written during the case
        // is collected.
        Capture cap;
        ConstrPlan plan(k.flights, k.turns);
        ACConstr c;
        k.change(plan, c);
        // Create must report failure, and the trace must show both the routine that failed and
        // Create itself.
        EXPECT_EQ(c.Create(plan.in), -1);
        EXPECT_TRUE(cap.HasLine(Trace("ACConstrBeams", k.func, k.line, k.ival)));
        EXPECT_TRUE(cap.HasLine(Trace("ACConstr", "Create", 183, 0)));
    }
}

}  // namespace
