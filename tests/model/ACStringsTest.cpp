#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrSaddledStr.h"
#include "model/ACStrings.h"
#include "tests/model/ConstrFixture.h"
#include "tests/model/StairCompare.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A reference profile along a side of straights joined by turns (radius 0: pure turns), with
// a front and a rear edge per step: steps of going g and rise r.
struct Side {
    struct Leg {
        double length;
        double turn_after;  // radians, 0: none
        double radius;
    };
};

void BuildProfile(BCArcLine& p, const std::vector<Side::Leg>& legs, double g, double r, double base = 0.0)
{
    p.SetStart(0.0, 0.0, 0.0);
    p.Clear();
    for (const auto& l : legs) {
        if (l.length > 0.0 || legs.size() > 1)
            p.AppendElement(l.length, 0.0);
        if (l.turn_after != 0.0)
            p.AppendElement(l.radius, l.turn_after);
    }
    const double len = p.GetLength();
    p.m_point_cnt = 0;
    int k = 0;
    for (double s = 0.0; s + g <= len + 1e-9 && p.m_point_cnt + 2 <= p.m_point_cap; s += g, ++k) {
        BCArcLinePoint* f = p.AddPoint(0, 0, base + (k + 1) * r, 0);
        f->dist = s;
        BCArcLinePoint* b = p.AddPoint(0, 0, base + (k + 1) * r, 0);
        b->dist = s + g;
    }
}

std::unique_ptr<ACStrings> Lateral(double len = 3000.0, double g = 250.0, double r = 180.0)
{
    auto s = std::make_unique<ACStrings>();
    BuildProfile(s->m_ref_profile, {{len, 0.0, 0.0}}, g, r);
    s->m_storey_h = (len / g) * r;
    s->CreateLateral(-50.0, 100.0);
    return s;
}

TEST(ACStrings, Defaults)
{
    ACStrings s;
    EXPECT_EQ(s.m_version, 5001);
    EXPECT_EQ(s.m_tread_d, 40.0);
    EXPECT_EQ(s.m_options, 257);
    EXPECT_EQ(s.m_edge_options, 2);
    EXPECT_EQ(s.m_min_ctrl_dist, 10.0);
    EXPECT_EQ(s.m_max_ctrl_dist0, 2000.0);
    EXPECT_EQ(s.m_round_min_a, 0.0017453292519943296);
    EXPECT_EQ(s.m_ref_profile.m_element_cap, 5);
    EXPECT_EQ(s.m_ref_profile.m_point_cap, 2 * 128 + 4);
    EXPECT_EQ(s.m_upper_edge.m_element_cap, 512);
    EXPECT_EQ(s.m_work1.m_element_cap, 256);
}

TEST(ACStrings, LateralDefaultsBuildOneSection)
{
    auto s = Lateral();
    ASSERT_GE(s->m_nupper, 3);
    ASSERT_GE(s->m_nlower, 4);
    EXPECT_EQ(s->m_upper[0].m_flags, ACSTR_UPPER_END);
    EXPECT_EQ(s->m_lower[0].m_flags, ACSTR_LOWER_END);
    EXPECT_EQ(s->m_lower[1].m_flags, ACSTR_LOWER_END);
    for (int i = 2; i < s->m_nupper; ++i)
        EXPECT_GT(s->m_upper[i].m_station, s->m_upper[i - 1].m_station);
    EXPECT_EQ(s->Recalc(), 0);
    EXPECT_EQ(s->m_recalculated, 1);
    EXPECT_EQ(s->m_nsections, 1);
    EXPECT_GT(s->m_upper_sections[0].m_cnt, 0);
    EXPECT_GT(s->m_lower_sections[0].m_cnt, 0);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(s->m_joint_counts[k], 0);
}

TEST(ACStrings, AddingRespectsSpacingListEndsAndMode)
{
    auto s = Lateral();
    const int n = s->m_nupper;
    const double st = s->m_upper[3].m_station;
    EXPECT_EQ(s->AddControlPoint(st + 5.0, 1e6), 0);  // 5 mm from a point
    EXPECT_EQ(s->m_nupper, n);
    EXPECT_EQ(s->AddControlPoint(st + 100.0, 1e6), 1);
    EXPECT_EQ(s->m_nupper, n + 1);
    EXPECT_EQ(s->m_upper[4].m_station, st + 100.0);  // kept in station order

    const int nl = s->m_nlower;
    EXPECT_EQ(s->AddControlPoint(s->m_lower[3].m_station + 60.0, -1e6), 1);
    EXPECT_EQ(s->m_nlower, nl + 1);

    s->m_simple = 1;
    EXPECT_EQ(s->AddControlPoint(st + 170.0, 1e6), 0);
}

TEST(ACStrings, ListsHoldAtMost128Points)
{
    auto s = Lateral(2560.0, 20.0, 1.0);  // 128 treads
    s->m_nupper = 1;
    int added = 0;
    for (int i = 0; i < 200; ++i)
        added += s->AddControlPoint(20.0 * i, 1e9);
    EXPECT_EQ(s->m_nupper, 128);
    EXPECT_EQ(added, 127);
}

TEST(ACStrings, MovingIsBoundedAndKeepsOrder)
{
    auto s = Lateral();
    s->SelectControlPoint(1, 1);
    EXPECT_EQ(s->MoveSelectedControlPointTo(0, -2001.0), 0);
    EXPECT_EQ(s->MoveSelectedControlPointTo(0, -1999.0), 1);
    EXPECT_EQ(s->m_upper[1].m_station, -1999.0);
    // Into the spacing of the next point: refused.
    s->SelectControlPoint(2, 1);
    const double next = s->m_upper[3].m_station;
    EXPECT_EQ(s->MoveSelectedControlPointTo(0, next - 5.0), 0);
    EXPECT_EQ(s->MoveSelectedControlPointBy(5.0), 1);
    // Beyond the reference length + 2000.
    s->SelectControlPoint(s->m_nupper - 1, 1);
    EXPECT_EQ(s->MoveSelectedControlPointTo(0, 3000.0 + 2001.0), 0);
    // Lower record 0 carries record 1 along.
    s->SelectControlPoint(0, 0);
    const double b = s->m_lower[1].m_station;
    EXPECT_EQ(s->MoveSelectedControlPointBy(7.0), 1);
    EXPECT_EQ(s->m_lower[1].m_station, b + 7.0);
}

TEST(ACStrings, SelectionAndDeletion)
{
    auto s = Lateral();
    s->SelectControlPoint(2, 1);
    s->SelectControlPoint(3, 0);
    EXPECT_EQ(s->m_upper[2].m_flags & ACSTR_SELECTED, 0);  // one selection in both lists
    EXPECT_NE(s->m_lower[3].m_flags & ACSTR_SELECTED, 0);
    s->SelectControlPoint(999, 1);  // outside: nothing selected
    for (int i = 0; i < s->m_nlower; ++i)
        EXPECT_EQ(s->m_lower[i].m_flags & ACSTR_SELECTED, 0);

    // Everything selected: the end records and the first and last points stay.
    const int nu = s->m_nupper, nl = s->m_nlower;
    for (int i = 0; i < nu; ++i)
        s->m_upper[i].m_flags |= ACSTR_SELECTED;
    for (int i = 0; i < nl; ++i)
        s->m_lower[i].m_flags |= ACSTR_SELECTED;
    s->DeleteSelectedControlPoints();
    EXPECT_EQ(s->m_nupper, 3);
    EXPECT_EQ(s->m_nlower, 4);
    EXPECT_EQ(s->m_upper[0].m_flags & ~ACSTR_SELECTED, ACSTR_UPPER_END);
    EXPECT_EQ(s->m_lower[0].m_flags & ~ACSTR_SELECTED, ACSTR_LOWER_END);
    EXPECT_EQ(s->m_lower[1].m_flags & ~ACSTR_SELECTED, ACSTR_LOWER_END);
}

TEST(ACStrings, FindReference)
{
    auto s = Lateral();
    int idx = 0;
    EXPECT_EQ(s->FindReference(260.0, 1e6, idx), 1);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(s->FindReference(260.0, -1e6, idx), 0);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(s->FindReference(-5.0, -1e6, idx), 0);
    EXPECT_EQ(idx, -1);
}

TEST(ACStrings, WithoutRoundingTheEnvelopeIsTheLowerStart)
{
    auto s = Lateral();
    s->m_edge_options = 0;
    ASSERT_EQ(s->Recalc(), 0);
    ASSERT_EQ(s->m_nenvelope, 1);
    EXPECT_EQ(s->m_envelope[0].flag, 8192);
}

// A saddled stringer on the path of a one-flight construction of saddled stringers.
std::unique_ptr<ACStrings> Saddled()
{
    static const ConstrPlan plan({ConstrPlan::Flight{4000.0, 1000.0, 8}});
    ACConstr c;
    c.m_type = 2;
    SetDefaultConstrProfile(2, c.m_profile, 0);
    EXPECT_EQ(c.Create(plan.in), 0);
    auto s = std::make_unique<ACStrings>();
    s->m_profile_mode = 1;
    s->m_storey_h = 9 * 180.0;
    s->m_tread_d = 40.0;
    EXPECT_EQ(CalcSaddledStrPath(0, s->m_ref_profile, c, 0), 0);
    const double depths[1] = {300.0};
    s->CreateSaddled(depths, 200.0, 200.0);
    return s;
}

TEST(ACStrings, FailedRebuildKeepsThePreviousEdges)
{
    struct Case {
        const char* what;
        bool saddled;
        void (*spoil)(ACStrings&);
    };
    const Case cases[] = {
        // The offset of the control polyline fails.
        {"two upper points on one place", false, [](ACStrings& s) { s.m_upper[3] = s.m_upper[2]; }},
        // The upper edge then falls from its foot: it cannot be cut at the foot's height.
        {"the foot lifted above the head", false, [](ACStrings& s) { s.m_upper[1].m_lift = 1e5; }},
        // The lower edge of a profile needs a control point besides the two end records.
        {"a profile stringer with only its two lower end records", true, [](ACStrings& s) { s.m_nlower = 2; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto s = k.saddled ? Saddled() : Lateral();
        ASSERT_EQ(s->Recalc(), 0);
        const BCArcLine upper = s->m_upper_edge;
        const BCArcLine lower = s->m_lower_edge;
        const int sections = s->m_nsections;
        k.spoil(*s);
        EXPECT_EQ(s->Recalc(), -1);
        EXPECT_EQ(s->m_nsections, sections);
        ASSERT_EQ(s->m_upper_edge.m_cnt, upper.m_cnt);
        for (int i = 0; i < upper.m_cnt; ++i)
            EXPECT_EQ(s->m_upper_edge.m_elements[i].ex, upper.m_elements[i].ex);
        ASSERT_EQ(s->m_lower_edge.m_cnt, lower.m_cnt);
        for (int i = 0; i < lower.m_cnt; ++i)
            EXPECT_EQ(s->m_lower_edge.m_elements[i].ey, lower.m_elements[i].ey);
    }
}

// Each rebuild makes its edges and sections afresh, whichever room they are built in, and a
// copy of a stringer rebuilds in its own room.
TEST(ACStrings, RebuildsAgainAndCopiesRebuildOnTheirOwn)
{
    auto s = Lateral();
    ASSERT_EQ(s->Recalc(), 0);
    const ACStrings first = *s;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(s->Recalc(), 0);
        for (int k = 0; k < 5; ++k) {
            stair_compare::ExpectPathsEqual(first.m_upper_sections[k], s->m_upper_sections[k], "upper section");
            stair_compare::ExpectPathsEqual(first.m_lower_sections[k], s->m_lower_sections[k], "lower section");
        }
        stair_compare::ExpectPathsEqual(first.m_upper_edge, s->m_upper_edge, "upper edge");
        stair_compare::ExpectPathsEqual(first.m_lower_edge, s->m_lower_edge, "lower edge");
    }
    ACStrings copy = *s;
    s->SelectControlPoint(3, 1);
    ASSERT_EQ(s->MoveSelectedControlPointBy(40.0), 1);
    EXPECT_NE(s->m_upper_edge.m_elements[1].ex, first.m_upper_edge.m_elements[1].ex);
    stair_compare::ExpectPathsEqual(first.m_upper_edge, copy.m_upper_edge, "copy kept");
    ASSERT_EQ(copy.Recalc(), 0);
    stair_compare::ExpectPathsEqual(first.m_upper_edge, copy.m_upper_edge, "copy rebuilt");
    stair_compare::ExpectPathsEqual(first.m_lower_sections[0], copy.m_lower_sections[0], "copy rebuilt");
    // Assigned over the moved one, the copy's edges come back and rebuild the same.
    *s = copy;
    ASSERT_EQ(s->Recalc(), 0);
    stair_compare::ExpectPathsEqual(first.m_upper_edge, s->m_upper_edge, "assigned");
}

TEST(ACStrings, SharpTurnLapJoint)
{
    for (double o : {0.0, 40.0}) {
        SCOPED_TRACE(o);
        ACStrings s;
        BuildProfile(s.m_ref_profile, {{2000.0, kPi / 2, 0.0}, {2000.0, 0.0, 0.0}}, 250.0, 180.0);
        s.m_storey_h = 16 * 180.0;
        s.m_str_offset = o;
        s.CreateLateral(-50.0, 100.0);
        ASSERT_EQ(s.Recalc(), 0);
        ASSERT_EQ(s.m_nsections, 2);
        EXPECT_NEAR(s.m_corner_dist[0], o, 1e-6);
        EXPECT_NEAR(s.m_section_station[1], 2000.0, 1e-9);
        // The tongues: the earlier flight's edges go c beyond the corner and come back a third
        // of the height further in; the later flight's reach c back. Turns count as elements.
        for (int k : {0, 10, 6, 16})
            EXPECT_GT(s.m_joint_counts[k], 0) << k;
        EXPECT_EQ(s.m_joint_counts[1], 0);
        EXPECT_EQ(s.m_joint_counts[5], 0);
        const BCArcLine& u0 = s.m_upper_sections[0];
        EXPECT_NEAR(u0.m_end_x, 2000.0, 1e-6);
        const BCArcLine& l0 = s.m_lower_sections[0];
        EXPECT_NEAR(l0.m_start_x, 2000.0, 1e-6);
        const double yu = u0.m_elements[u0.m_cnt - s.m_joint_counts[0] - 1].ey;
        const double yl = l0.m_elements[s.m_joint_counts[10]].sy;
        const double t = (yu - yl) / 3.0;
        EXPECT_NEAR(u0.m_end_y, yu - t, 1e-6);
        EXPECT_NEAR(l0.m_start_y, yl + t, 1e-6);
        const BCArcLine& u1 = s.m_upper_sections[1];
        EXPECT_NEAR(u1.m_start_x, 2000.0 - o, 1e-6);
        EXPECT_NEAR(u1.m_start_y, yu - t, 1e-6);
        double xmin, ymin, xmax, ymax;
        u0.GetBoundingBox(xmin, ymin, xmax, ymax);
        EXPECT_NEAR(xmax, 2000.0 + o, 1e-5);
        s.m_upper_sections[1].GetBoundingBox(xmin, ymin, xmax, ymax);
        EXPECT_NEAR(xmin, 2000.0 - o, 1e-5);
    }
}

TEST(ACStrings, ContinuousInnerStringerWithoutMiddleFlight)
{
    ACStrings s;
    BuildProfile(s.m_ref_profile, {{2000.0, kPi / 2, 300.0}, {0.0, kPi / 2, 300.0}, {2000.0, 0.0, 0.0}}, 250.0,
                 180.0);
    ASSERT_EQ(s.m_ref_profile.m_cnt, 5);
    s.m_storey_h = 20 * 180.0;
    s.m_continuous = 1;
    s.m_side = 0;
    s.CreateLateral(-50.0, 100.0);
    ASSERT_EQ(s.Recalc(), 0);
    EXPECT_EQ(s.m_nsections, 3);
    EXPECT_NEAR(s.m_turn_arcs[0].m_sweep, kPi, 1e-9);
    EXPECT_NEAR(s.m_turn_arcs[0].m_radius, 300.0, 1e-9);
    EXPECT_NEAR(s.m_section_station[2], 2000.0 + kPi * 300.0, 1e-6);
}

TEST(ACStrings, BuildModesAndEndTreatments)
{
    struct Case {
        const char* name;
        int simple, edge_options, options, extend;
    };
    const Case cases[] = {
        {"standard", 0, 2, 257, 0},        {"simple", 1, 2, 257, 0},        {"simple extended", 1, 2, 257, 1},
        {"along treads", 0, 0x4, 257, 0},  {"cut at the foot", 0, 2, 0x4 | 0x400, 0},
        {"down to the floor", 0, 2, 0x1000, 0}, {"unrounded", 0, 0, 257, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ACStrings s;
        BuildProfile(s.m_ref_profile, {{3000.0, 0.0, 0.0}}, 250.0, 180.0);
        s.m_storey_h = 12 * 180.0;
        s.m_simple = k.simple;
        s.m_edge_options = k.edge_options;
        s.m_options = k.options;
        s.m_extend = k.extend;
        s.CreateLateral(-50.0, 100.0);
        ASSERT_EQ(s.Recalc(), 0);
        ASSERT_EQ(s.m_nsections, 1);
        const BCArcLine& u = s.m_upper_edge;
        const BCArcLine& l = s.m_lower_edge;
        ASSERT_GT(u.m_cnt, 0);
        ASSERT_GT(l.m_cnt, 0);
        // The upper edge rises from the foot to the head; the lower edge comes back below it.
        EXPECT_GT(u.m_end_y, u.m_start_y);
        EXPECT_LT(l.m_end_y, l.m_start_y);
        EXPECT_LE(u.m_end_x, s.m_upper[0].m_station + 1e-6);
    }
}

TEST(ACStrings, SaddledStringerFollowsTheConstructionPath)
{
    ConstrPlan plan({ConstrPlan::Flight{4000.0, 1000.0, 8}});
    ACConstr c;
    c.m_type = 2;
    SetDefaultConstrProfile(2, c.m_profile, 0);
    ASSERT_EQ(c.Create(plan.in), 0);
    ACStrings s;
    s.m_profile_mode = 1;
    s.m_storey_h = 9 * 180.0;
    s.m_tread_d = 40.0;
    ASSERT_EQ(CalcSaddledStrPath(0, s.m_ref_profile, c, 0), 0);
    const double depths[1] = {300.0};
    s.m_edge_options = 0;  // unrounded, as the stair's construction builds it
    s.CreateSaddled(depths, 200.0, 200.0);
    EXPECT_EQ(s.m_lower[2].m_ref, -1);  // the point without tread at the profile start
    for (int i = 3; i < s.m_nlower; ++i)
        EXPECT_GE(s.m_lower[i].m_station, s.m_lower[i - 1].m_station);
    // The point one going beyond the last tread lies under the upper floor, the step the stair
    // climbs last, not under the lower floor.
    const ACStringsControlPoint& tail = s.m_lower[s.m_nlower - 1];
    EXPECT_GT(tail.m_station, s.m_ref_profile.m_points[s.m_ref_profile.m_point_cnt - 1].dist);
    EXPECT_NEAR(tail.m_height, s.m_storey_h - 40.0, 1e-9);
    ASSERT_EQ(s.Recalc(), 0);
    EXPECT_EQ(s.m_nsections, 1);
    // So the lower edge falls all the way from the head to the foot (it runs head first).
    const BCArcLine& l = s.m_lower_edge;
    for (int i = 0; i < l.m_cnt; ++i)
        EXPECT_LE(l.m_elements[i].ey, l.m_elements[i].sy + 1e-9) << i;
    // The upper edge follows the profile a tread thickness down.
    const BCArcLine& u = s.m_upper_edge;
    EXPECT_NEAR(u.m_start_y, s.m_ref_profile.m_points[0].z - 40.0, 1e-9);
    EXPECT_NEAR(u.m_start_x, s.m_ref_profile.m_points[0].dist, 1e-9);

    // The railing's line of the flight: the section's points on the plan line.
    KCPointLine line;
    ASSERT_EQ(s.CopyFlightLineToRailing(0, line), 0);
    ASSERT_GT(line.m_npoints, 2);
    EXPECT_NEAR(line.m_x1, c.m_beam_a[0].m_x1, 1e-6);
    EXPECT_NEAR(line.m_points[0].z, u.m_start_y, 1e-9);
    EXPECT_EQ(line.m_user_d1, line.m_points[0].z);
    EXPECT_EQ(line.m_user_d2, line.m_points[line.m_npoints - 1].z);
}

}  // namespace
