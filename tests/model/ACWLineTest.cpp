#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "StairPlanFixture.h"
#include "tests/common/TraceCapture.h"
#include "foundation/core/KCOutput.h"

namespace {

using kctest::PlanInput;
using kctest::StairPlan;
constexpr double kPi = std::numbers::pi;

using kctest::TraceCapture;

PlanInput Input(int flights, double a1 = 90.0, double a2 = 90.0, int dir = 1)
{
    PlanInput s;
    s.flights = flights;
    s.a1 = a1;
    s.a2 = a2;
    s.direction = dir;
    if (flights == 1) {
        s.l1 = 4000.0;
    } else if (flights == 2) {
        s.l1 = s.l2 = 3000.0;
    } else {
        // Outer lengths: at right turns the inner side runs 2500, 2000 and 2500.
        s.l1 = 3500.0;
        s.l2 = 4000.0;
        s.l3 = 3500.0;
    }
    return s;
}

// ---------------------------------------------------------------------------------------
// Walking line and zones

TEST(ACWLine, StraightFlightHasNoZones)
{
    StairPlan p(Input(1));
    ASSERT_EQ(p.Shapes(), 0);
    ASSERT_EQ(p.WalkingLine(), 1);
    EXPECT_NEAR(p.wl.m_start_x, 550.0, 1e-9);  // at the walking-line distance from the inner side
    ASSERT_EQ(p.Points(16), 1);
    EXPECT_EQ(p.wl.m_point_cnt, 15);
    EXPECT_EQ(p.wl.m_zones_valid, 0);
    EXPECT_NEAR(p.wl.m_step_rule, 2 * 2750.0 / 16 + p.wl.m_going, 1e-9);
    ASSERT_EQ(p.wl.Balance(), 1);
    for (int i = 0; i < p.wl.m_point_cnt; ++i) {
        EXPECT_NEAR(p.wl.m_points[i].value, kPi / 2, 1e-12);
        EXPECT_NEAR(p.wl.m_base_angles[i], kPi / 2, 1e-12);
        EXPECT_NEAR(p.wl.m_points[i].z, 2750.0 / 16 * (i + 1), 1e-9);
    }
}

TEST(ACWLine, QuarterTurnMakesOneZone)
{
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        StairPlan p(Input(2, 90.0, 90.0, dir));
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        ASSERT_EQ(p.Points(16), 1);
        ASSERT_EQ(p.wl.m_zones_valid, 1);
        ASSERT_EQ(p.wl.m_nzones, 1);
        EXPECT_EQ(p.wl.m_nturns, 1);
        const ACWZone& z = p.wl.m_zones[0];
        EXPECT_EQ(z.m_kind, ACWZONE_TURN);
        EXPECT_EQ(z.m_place, 0);
        EXPECT_EQ(z.m_before, 2);
        EXPECT_EQ(z.m_after, 2);
        EXPECT_LE(z.m_first, z.m_middle);
        EXPECT_LE(z.m_middle, z.m_last);
        EXPECT_NEAR(z.m_turn, kPi / 2, 1e-9);
        EXPECT_EQ(p.wl.m_split_step, -1);
        EXPECT_EQ(p.wl.FindZoneOfStep(z.m_middle), &p.wl.m_zones[0]);
        EXPECT_EQ(p.wl.FindZoneOfStep(0), nullptr);
        // The steps divide the walking line: its end lies about a going after the last step,
        // and the edge copy closes there with a point a rise higher, its edge square to the
        // walking line.
        const KCPointAL& ec = p.wl.m_edge_copy;
        ASSERT_EQ(ec.m_point_cnt, p.wl.m_point_cnt + 1);
        const BCArcLinePoint& last = p.wl.m_points[p.wl.m_point_cnt - 1];
        const BCArcLinePoint& top = ec.m_points[ec.m_point_cnt - 1];
        EXPECT_NEAR(top.x, ec.m_end_x, 1e-9);
        EXPECT_NEAR(top.y, ec.m_end_y, 1e-9);
        EXPECT_NEAR(top.z, last.z + 2750.0 / 16, 1e-9);
        EXPECT_NEAR(top.value, last.value, 1e-9);  // the last flight runs straight
    }
}

TEST(ACWLine, TwoTurnsAndEndZones)
{
    StairPlan three(Input(3));
    ASSERT_EQ(three.Shapes(), 0);
    ASSERT_EQ(three.WalkingLine(), 1);
    ASSERT_EQ(three.Points(16), 1);
    ASSERT_EQ(three.wl.m_nzones, 2);
    EXPECT_EQ(three.wl.m_nturns, 2);
    EXPECT_EQ(three.wl.m_zones[0].m_kind, ACWZONE_TURN_FIRST);
    EXPECT_EQ(three.wl.m_zones[1].m_kind, ACWZONE_TURN_LATER);
    EXPECT_EQ(three.wl.m_zones[1].m_place, 1);

    // Oblique bottom and top edges ask for end zones.
    PlanInput s = Input(1);
    s.dbtm = 500.0;
    s.dtop = 500.0;
    StairPlan ends(s);
    ASSERT_EQ(ends.Shapes(), 0);
    ASSERT_EQ(ends.WalkingLine(), 1);
    ASSERT_EQ(ends.Points(16), 1);
    ASSERT_EQ(ends.wl.m_nzones, 2);
    EXPECT_EQ(ends.wl.m_nturns, 0);
    EXPECT_EQ(ends.wl.m_zones[0].m_kind, ACWZONE_BOTTOM);
    EXPECT_EQ(ends.wl.m_zones[0].m_place, 2);
    EXPECT_EQ(ends.wl.m_zones[1].m_kind, ACWZONE_TOP);
    EXPECT_EQ(ends.wl.m_zones[1].m_place, 3);
    EXPECT_EQ(ends.wl.m_zones[0].m_before, 0);
    EXPECT_EQ(ends.wl.m_zones[1].m_after, 0);
}

TEST(ACWLine, ZoneLimitsShareTheRoomBetweenTurns)
{
    ACWLine w;
    w.m_zones_valid = 1;
    w.m_nzones = 2;
    w.m_nturns = 2;
    ACWZone& t1 = w.m_zones[0];
    ACWZone& t2 = w.m_zones[1];
    t1 = ACWZone{ACWZONE_TURN_FIRST, 0, 0, 1, 3, 4, 5, 3, 2, 2, 2, kPi / 2, 0, 0, 0, 0};
    t2 = ACWZone{ACWZONE_TURN_LATER, 0, 1, 3, 8, 9, 10, 2, 2, 5, 2, kPi / 2, 0, 0, 0, 1};
    w.ApplyZoneLimits();
    EXPECT_EQ(t2.m_before, 2);
    EXPECT_EQ(t1.m_after, 1);
    EXPECT_EQ(w.m_split_step, t1.m_last + 1);

    int table[ACWLINE_MAX_ZONES][5];
    int split = 0;
    w.GetZoneTable(table, split);
    EXPECT_EQ(split, t1.m_last + 1);
    EXPECT_EQ(table[0][0], 1);
    EXPECT_EQ(table[0][1], 6);
    EXPECT_EQ(table[1][0], 6);
    EXPECT_EQ(table[2][0], -1);
    const int flags[][2] = {{0x1000, -1}, {0x4000000, -2}, {0, 6}};
    for (const auto& f : flags) {
        w.m_method_flags = f[0];
        w.GetZoneTable(table, split);
        EXPECT_EQ(split, f[1]);
    }
    w.m_split_step = -1;
    w.GetZoneTable(table, split);
    EXPECT_EQ(split, -3);

    // Two end zones and no turn share the room between them.
    ACWLine e;
    e.m_nzones = 2;
    e.m_zones[0] = ACWZone{ACWZONE_BOTTOM, 0, 0, 0, 0, 1, 2, 0, 0, 3, 3, 0.5, 0, 0, 0, 2};
    e.m_zones[1] = ACWZone{ACWZONE_TOP, 0, 1, 2, 6, 7, 8, 3, 3, 0, 0, 0.5, 0, 0, 0, 3};
    e.ApplyZoneLimits();
    EXPECT_EQ(e.m_zones[1].m_before, 1);  // room 3: the half goes to the top zone when both are equal
    EXPECT_EQ(e.m_zones[0].m_after, 2);
}

TEST(ACWLine, FailuresNameTheirCause)
{
    struct Case {
        const char* what;
        std::u16string trace;
    };
    // Not built.
    {
        TraceCapture trace;
        ACWLine w;
        EXPECT_EQ(w.SetWLPoints(5, 1, 300.0, 0.0, 0.0, 180.0), 0);
        EXPECT_TRUE(trace.Has(u"ACWLine::SetWLPoints::251"));
    }
    // More than 7 elements after merging the straights.
    {
        TraceCapture trace;
        BCArcLine in;
        in.AllocElements(16);
        in.SetStart(0.0, 0.0, 0.0);
        for (int i = 0; i < 4; ++i) {
            in.AppendElement(500.0, 0.0);
            in.AppendElement(0.0, 0.3);
        }
        in.AppendElement(500.0, 0.0);
        ACWLine w;
        EXPECT_EQ(w.Init(in, 1, 1, 0, 0, 450.0, 0.0), 0);
        EXPECT_TRUE(trace.Has(u"ACWLine::Init::182"));
    }
    // Five arcs.
    {
        TraceCapture trace;
        BCArcLine in;
        in.AllocElements(16);
        in.SetStart(0.0, 0.0, 0.0);
        in.AppendElement(2000.0, 0.0);
        for (int i = 0; i < 5; ++i)
            in.AppendElement(0.0, 0.3);
        in.AppendElement(2000.0, 0.0);
        ACWLine w;
        ASSERT_EQ(w.Init(in, 1, 1, 0, 0, 450.0, 0.0), 1);
        EXPECT_EQ(w.SetWLPoints(10, 1, 300.0, 0.0, 0.0, 180.0), 0);
        EXPECT_TRUE(trace.Has(u"ACWLine::SetWLPoints::921::int=5"));
    }
    // An edge copy whose last element has no length, or with an empty element inside.
    for (int inside : {0, 1}) {
        TraceCapture trace;
        StairPlan p(Input(2));
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        BCArcLine& off = p.wl.m_offset_path;
        const BCArcLine copy = off;
        off.Clear();
        off.SetStart(copy.m_start_x, copy.m_start_y, copy.m_start_angle);
        for (int k = 0; k < copy.m_cnt; ++k) {
            off.AppendElement(copy.m_elements[k].r, copy.m_elements[k].a);
            if (inside && k == 0)
                off.AppendElement(0.0, 0.0);
        }
        if (!inside)
            off.AppendElement(0.0, 0.0);
        EXPECT_EQ(p.Points(16), 0);
        EXPECT_TRUE(trace.Has(inside ? u"ACWLine::SetWLPoints::784" : u"ACWLine::SetWLPoints::765"));
    }
    // A walking line shorter than its steps.
    {
        TraceCapture trace;
        StairPlan p(Input(1));
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        EXPECT_EQ(p.wl.SetWLPoints(20, 1, 300.0, 0.0, 0.0, 180.0), 0);
        EXPECT_TRUE(trace.Has(u"ACWLine::SetWLPoints::369"));
        // A going of 0 with a negative count: success without points.
        EXPECT_EQ(p.wl.SetWLPoints(-1, 1, 0.0, 0.0, 0.0, 180.0), 1);
        EXPECT_EQ(p.wl.m_point_cnt, 0);
        EXPECT_EQ(p.wl.m_going, 0.0);
        EXPECT_EQ(p.wl.m_step_rule, 0.0);
    }
    // An edge whose ray misses the inner side.
    {
        TraceCapture trace;
        StairPlan p(Input(2));
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        ASSERT_EQ(p.Points(16), 1);
        p.wl.m_inner_edge_angles[3] = p.wl.m_inner_edge_angles[3] - kPi / 2;  // along the walking line
        EXPECT_EQ(p.wl.Balance(), 0);
        EXPECT_TRUE(trace.Has(u"ACWLine::Balance::1652"));
    }
}

// Placing the steps again (another number of rises on the same walking line) starts from
// the whole inner path: the cut at the last top edge does not carry over. The walking line
// ends short of the inner side's end, as the stair's top overlap makes it, so that the top
// edge is moved and the inner path cut.
TEST(ACWLine, PlacingAgainGivesWhatAFreshLineGives)
{
    auto line = [](StairPlan& p, int reversed) {
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        const double last = p.wl.m_elements[p.wl.m_cnt - 1].r;
        p.wl.RemoveLastElements(1);
        p.wl.AppendElement(last - 30.0, 0.0);
        p.wl.m_reversed = reversed;
    };
    for (int reversed : {0, 1}) {
        StairPlan again(Input(2));
        line(again, reversed);
        for (int n : {16, 28, 9, 16, 22, 12}) {
            SCOPED_TRACE(::testing::Message() << "reversed " << reversed << ", " << n << " rises");
            StairPlan fresh(Input(2));
            line(fresh, reversed);
            ASSERT_EQ(fresh.Points(n), 1);
            ASSERT_EQ(again.Points(n), 1);
            EXPECT_EQ(again.wl.m_point_cnt, fresh.wl.m_point_cnt);
            const KCPointAL& a = again.wl.m_inner_cross;
            const KCPointAL& f = fresh.wl.m_inner_cross;
            ASSERT_EQ(a.m_cnt, f.m_cnt);
            EXPECT_NEAR(a.m_start_x, f.m_start_x, 1e-9);
            EXPECT_NEAR(a.m_start_y, f.m_start_y, 1e-9);
            EXPECT_NEAR(a.m_end_x, f.m_end_x, 1e-9);
            EXPECT_NEAR(a.m_end_y, f.m_end_y, 1e-9);
            ASSERT_EQ(again.wl.Balance(), 1);
            ASSERT_EQ(again.Steps(), 0);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Winder methods on a small hand-built edge copy: a straight walking line along x = 0 with
// points every 300 mm, and inner crossings every 150 mm on an inner line at x = 1000.

struct HandLine {
    ACWLine w;
    ACWZone z;
    explicit HandLine(double inner_step = 150.0)
    {
        w.m_going = 300.0;
        w.m_direction = 1;
        w.m_edge_copy.SetStart(0.0, 0.0, 0.0);
        w.m_edge_copy.AppendElement(3000.0, 0.0);
        w.m_inner_cross.SetStart(1000.0, 0.0, 0.0);
        w.m_inner_cross.AppendElement(10.0 * inner_step, 0.0);
        w.SetStart(0.0, 0.0, 0.0);
        w.AppendElement(3000.0, 0.0);
        for (int i = 0; i <= 10; ++i) {
            w.m_edge_copy.AddPoint(0.0, 300.0 * i, 0.0, 0)->value = std::atan2(1000.0, inner_step * i - 300.0 * i);
            w.m_inner_cross.AddPoint(1000.0, inner_step * i, 0.0, 0);
            w.AddPoint(0.0, 300.0 * i, 0.0, 0);
        }
        z = ACWZone{ACWZONE_TURN, 0, 0, 0, 2, 4, 6, 2, 1, 3, 1, kPi / 2, 0, 0, 0, 0};
    }
    std::vector<double> Goings() const
    {
        std::vector<double> g;
        for (int i = 1; i < w.m_inner_cross.m_point_cnt; ++i)
            g.push_back(w.m_inner_cross.m_points[i].y - w.m_inner_cross.m_points[i - 1].y);
        return g;
    }
};

TEST(ACWLine, IncreasingAndDecreasingGoings)
{
    HandLine incr, decr, even;
    ASSERT_EQ(incr.w.BalanceIncr1(incr.z, 30.0), 1);
    ASSERT_EQ(decr.w.BalanceDecr1(decr.z, 30.0), 1);
    ASSERT_EQ(even.w.BalanceEquidistant1(even.z), 1);
    const std::vector<double> gi = incr.Goings(), gd = decr.Goings(), ge = even.Goings();
    // The zone covers steps 1 .. 7: crossings 2 .. 7 (8 for the decreasing one) move.
    double ti = 0.0, td = 0.0;
    for (int i = 1; i <= 7; ++i) {
        ti += gi[i];
        td += gd[i];
        EXPECT_NEAR(ge[i], 150.0, 1e-6);
    }
    EXPECT_NEAR(ti, 7 * 150.0, 1e-6);
    EXPECT_NEAR(td, 7 * 150.0, 1e-6);
    for (int i = 2; i <= 6; ++i) {
        EXPECT_GT(gi[i], gi[i - 1]) << i;
        EXPECT_LT(gd[i], gd[i - 1]) << i;
    }
    // Outside the zone nothing moves.
    EXPECT_NEAR(gi[0], 150.0, 1e-9);
    EXPECT_NEAR(gi[8], 150.0, 1e-9);
    // Each moved edge points from its walking-line point to its crossing.
    const BCArcLinePoint& c = incr.w.m_inner_cross.m_points[4];
    EXPECT_NEAR(incr.w.m_points[4].value, std::atan2(c.x, c.y - 1200.0), 1e-12);
}

// The perspective mapping of the increasing and decreasing methods worked out on its own:
// cumulative distances x (the last one is the total W) onto a total of L with parameter p.
std::vector<double> Mapped(std::vector<double> x, double L, double p)
{
    const double W = x.back();
    const double phi = (std::acos(L / W) - 0.1) * p / 100.0;
    const double s = std::sin(phi), c = std::cos(phi);
    const double K = W * s * L / (L - W * c);
    for (double& v : x)
        v = K * c * v / (K - s * v);
    return x;
}

// The quarter turn of a default two-flight stair distributed by the increasing and by the
// decreasing method (parameters [24] and [16], both 30): the inner crossings of the zone lie at
// the mapped distances, each edge points at its crossing, and nothing outside the zone moves.
TEST(ACWLine, IncreasingAndDecreasingTurnFollowTheMapping)
{
    for (int mode : {ACWBAL_INCREASING, ACWBAL_DECREASING}) {
        for (int dir : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << ", direction " << dir);
            StairPlan p(Input(2, 90.0, 90.0, dir));
            ASSERT_EQ(p.Shapes(), 0);
            ASSERT_EQ(p.WalkingLine(), 1);
            ASSERT_EQ(p.Points(17), 1);
            p.wl.m_balance_mode[0] = mode;
            const KCPointAL square = p.wl.m_inner_cross;
            ASSERT_EQ(p.wl.Balance(), 1);
            EXPECT_EQ(p.wl.m_method_flags, mode == ACWBAL_INCREASING ? 0x2 : 0x4);
            ASSERT_EQ(p.wl.m_first_step_sw, 0);
            const ACWZone& z = p.wl.m_zones[0];
            const int from = z.From(), to = z.To(), n = to + 1 - from;
            ASSERT_GE(n, 4);
            const KCPointAL& ec = p.wl.m_edge_copy;
            auto chord = [&](int i, int j) {
                return std::hypot(ec.m_points[j].x - ec.m_points[i].x, ec.m_points[j].y - ec.m_points[i].y);
            };
            // Expected station of crossing from + k, k = 0 .. n.
            const double s0 = square.GetPointStation(from);
            const double L = square.GetPointStation(to + 1) - s0;
            std::vector<double> x, station(n + 1, s0 + L);
            station[0] = s0;
            double sum = 0.0;
            if (mode == ACWBAL_DECREASING) {
                for (int i = from; i <= to; ++i)
                    x.push_back(sum += chord(i, i + 1));
                x = Mapped(x, L, 30.0);
                for (int k = 1; k <= n; ++k)
                    station[k] = s0 + x[k - 1];
            } else {
                for (int i = to + 1; i > from; --i)
                    x.push_back(sum += chord(i, i - 1));
                x = Mapped(x, L, 30.0);
                for (int k = 1; k < n; ++k)
                    station[k] = s0 + L - x[n - k - 1];
            }
            BCArcLine at;
            at.CopyElements(square);
            at.AllocPoints(2);
            const KCPointAL& cross = p.wl.m_inner_cross;
            for (int k = 1; k <= n; ++k) {
                const int i = from + k;
                EXPECT_NEAR(cross.GetPointStation(i), station[k], 1e-6) << i;
                // The goings shrink towards the top with the decreasing method, grow with the other.
                if (k >= 2) {
                    const double going = station[k] - station[k - 1], prev = station[k - 1] - station[k - 2];
                    EXPECT_TRUE(mode == ACWBAL_DECREASING ? going < prev : going > prev) << i;
                }
                at.m_point_cnt = 0;
                ASSERT_GE(at.AddPointAtStation(station[k]), 0) << i;
                if (i < p.wl.m_point_cnt) {
                    const BCArcLinePoint& e = ec.m_points[i];
                    const double a = std::atan2(at.m_points[0].x - e.x, at.m_points[0].y - e.y);
                    EXPECT_NEAR(std::remainder(p.wl.m_points[i].value - a, 2 * kPi), 0.0, 1e-9) << i;
                }
            }
            for (int i = 0; i < cross.m_point_cnt; ++i)
                if (i <= from || i > to + 1) {
                    EXPECT_NEAR(cross.GetPointStation(i), square.GetPointStation(i), 1e-9) << i;
                }
        }
    }
}

// Oblique bottom and top edges: an end zone is spread evenly, the going of each of its m
// crossings being the straight distance over the zone (between the square crossings at its
// ends) divided by m; with the curved method its goings grow (bottom) or shrink (top).
TEST(ACWLine, EndZonesAreSpreadEvenly)
{
    constexpr int U = -100;  // as after a reset
    struct Case {
        const char* what;
        int flights;
        double dbtm, dtop;
        int bottom_after, top_before;
        int method;  // 0 even, 1 curved
        int flags;
    };
    const Case cases[] = {
        {"one flight, both ends", 1, 500.0, 500.0, U, U, 0, 0x110000},
        {"one flight, three steps at each end", 1, 500.0, 500.0, 2, 2, 0, 0x110000},
        {"two flights, bottom end", 2, 500.0, 0.0, U, U, 0, 0x10000},
        {"two flights, top end", 2, 0.0, 500.0, U, U, 0, 0x100000},
        {"two flights, one-step top zone", 2, 0.0, 500.0, U, 0, 0, 0x100000},
        {"one flight, curved ends", 1, 500.0, 500.0, 2, 2, 1, 0x220000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanInput in = Input(c.flights);
        in.dbtm = c.dbtm;
        in.dtop = c.dtop;
        StairPlan p(in);
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        ASSERT_EQ(p.Points(16), 1);
        ACWLine& w = p.wl;
        w.m_end_method[0] = w.m_end_method[1] = c.method;
        ACWZone* bottom = w.m_zones[0].m_kind == ACWZONE_BOTTOM ? &w.m_zones[0] : nullptr;
        ACWZone* top = w.m_zones[w.m_nzones - 1].m_kind == ACWZONE_TOP ? &w.m_zones[w.m_nzones - 1] : nullptr;
        ASSERT_EQ(bottom != nullptr, c.dbtm > 0.0);
        ASSERT_EQ(top != nullptr, c.dtop > 0.0);
        if (bottom && c.bottom_after != U)
            bottom->m_after = c.bottom_after;
        if (top && c.top_before != U)
            top->m_before = c.top_before;
        const KCPointAL square = w.m_inner_cross;
        ASSERT_EQ(w.Balance(), 1);
        EXPECT_EQ(w.m_method_flags & 0x330000, c.flags);
        const KCPointAL& cross = w.m_inner_cross;
        auto going = [](const KCPointAL& path, int i) {
            return std::hypot(path.m_points[i].x - path.m_points[i - 1].x, path.m_points[i].y - path.m_points[i - 1].y);
        };
        auto chord = [&](int i, int j) {
            return std::hypot(square.m_points[j].x - square.m_points[i].x, square.m_points[j].y - square.m_points[i].y);
        };
        if (bottom) {
            const int f = bottom->m_first, m = bottom->m_last - f + 1 + bottom->m_after;
            ASSERT_GE(m, 1);
            for (int i = f + 1; i <= f + m; ++i) {
                if (c.method == 0) {
                    EXPECT_NEAR(going(cross, i), chord(f, f + m) / m, 1e-6) << "bottom " << i;
                } else if (i > f + 1) {
                    EXPECT_GT(going(cross, i), going(cross, i - 1)) << "bottom " << i;
                }
            }
        }
        if (top) {
            const int last = cross.m_point_cnt - 1, m = top->m_last - top->m_first + 1 + top->m_before;
            ASSERT_GE(m, 1);
            for (int i = last - m + 1; i <= last; ++i) {
                if (c.method == 0) {
                    EXPECT_NEAR(going(cross, i), chord(last - m, last) / m, 1e-6) << "top " << i;
                } else if (i > last - m + 1) {
                    EXPECT_LT(going(cross, i), going(cross, i - 1)) << "top " << i;
                }
            }
            EXPECT_NEAR(cross.m_points[last].x, square.m_points[last].x, 1e-6);
            EXPECT_NEAR(cross.m_points[last].y, square.m_points[last].y, 1e-6);
        }
    }
}
TEST(ACWLine, MethodParametersAreClamped)
{
    const double pairs[][2] = {{150.0, 100.0}, {-5.0, 0.0}};
    for (const auto& pr : pairs) {
        HandLine a, b, c, d;
        ASSERT_EQ(a.w.BalanceIncr1(a.z, pr[0]), 1);
        ASSERT_EQ(b.w.BalanceIncr1(b.z, pr[1]), 1);
        ASSERT_EQ(c.w.BalanceDecr1(c.z, pr[0]), 1);
        ASSERT_EQ(d.w.BalanceDecr1(d.z, pr[1]), 1);
        for (int i = 0; i <= 10; ++i) {
            EXPECT_DOUBLE_EQ(a.w.m_inner_cross.m_points[i].y, b.w.m_inner_cross.m_points[i].y);
            EXPECT_DOUBLE_EQ(c.w.m_inner_cross.m_points[i].y, d.w.m_inner_cross.m_points[i].y);
            EXPECT_TRUE(std::isfinite(a.w.m_points[i].value));
        }
    }
}

TEST(ACWLine, MethodFailures)
{
    struct Case {
        const char* what;
        double inner_step;
        int method;  // 0 incr, 1 decr, 2 classic
        int first, middle, last;
        std::u16string trace;
    };
    const Case cases[] = {
        {"inner as long as the walking line", 300.0, 0, 2, 4, 6, u"ACWLine::BalanceIncr1::2860"},
        {"inner longer than the walking line", 320.0, 1, 2, 4, 6, u"ACWLine::BalanceDecr1::3094"},
        {"range reaches the end", 150.0, 0, 2, 4, 9, u"ACWLine::BalanceIncr1::2828"},
        {"no first step", 150.0, 1, -1, 4, 6, u"ACWLine::BalanceDecr1::3047"},
        {"middle outside the zone", 150.0, 2, 2, 8, 6, u"ACWLine::BalanceClassic1::2142"},
        {"bisector misses the middle step", 150.0, 2, 2, 2, 6, u"ACWLine::BalanceClassic1::2152"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HandLine h(c.inner_step);
        h.z.m_first = c.first;
        h.z.m_middle = c.middle;
        h.z.m_last = c.last;
        // The element table of a straight has no centre: its bisector runs along the line.
        h.w.m_etab[0] = ACWElement{1, 0, 4, 9, 3000.0, kPi / 2, 5000.0, 1500.0, 0.0, 1500.0};
        TraceCapture trace;
        int r = 0;
        if (c.method == 0)
            r = h.w.BalanceIncr1(h.z, 30.0);
        else if (c.method == 1)
            r = h.w.BalanceDecr1(h.z, 30.0);
        else
            r = h.w.BalanceClassic1(h.z, 0, 50.0, 30.0, 30.0, 0.0);
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(trace.Has(c.trace));
        for (int i = 0; i <= 10; ++i)
            EXPECT_TRUE(std::isfinite(h.w.m_points[i].value));
    }
}

// ---------------------------------------------------------------------------------------
// Winder distribution on whole plans

TEST(ACWLine, BalanceChoosesTheMethod)
{
    struct Case {
        const char* what;
        PlanInput input;
        double t20, t100;
        int flags;
        int mode = ACWBAL_CLASSIC;
    };
    PlanInput short_before = Input(2);
    short_before.l1 = 1080.0;  // the straight inner side before the turn is 80
    short_before.l2 = 5000.0;
    PlanInput joined = Input(3);
    joined.l2 = 2000.0;  // the middle flight is only the two turn squares
    const Case cases[] = {
        {"quarter turn, classic", Input(2), 20.0, 100.0, 0x1},
        {"short straight before the turn", short_before, 20.0, 100.0, 0x2},
        {"small inner goings", Input(2), 1.0, 5000.0, 0x4000000},
        {"two turns without a step between", joined, 20.0, 100.0, 0x1000},
        {"two turns with a straight between, joined by the first turn's mode", Input(3), 20.0, 100.0, 0x1000,
         ACWBAL_JOIN_TURNS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StairPlan p(c.input);
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        ASSERT_EQ(p.Points(16), 1);
        p.wl.m_thresholds[0] = c.t20;
        p.wl.m_thresholds[2] = c.t100;
        p.wl.m_balance_mode[0] = c.mode;
        ASSERT_EQ(p.wl.Balance(), 1);
        EXPECT_EQ(p.wl.m_method_flags & c.flags, c.flags);
        if (c.flags == 0x1000) {
            // One classic distribution over both turns: the room between them is shared (the
            // second turn takes the smaller half), both take the first turn's place, and the
            // middle step is the last step in the first half of what lies between the arcs.
            const ACWZone& t1 = p.wl.m_zones[0];
            const ACWZone& t2 = p.wl.m_zones[1];
            const int room = std::max(0, t2.m_first - t1.m_last - 1);
            EXPECT_EQ(t2.m_before, room / 2);
            EXPECT_EQ(t1.m_after, room - room / 2);
            EXPECT_EQ(t2.m_place, t1.m_place);
            ASSERT_LT(room, 6);  // fewer than 6 steps between the turns: both zones say so
            EXPECT_EQ(t1.m_flags & 0x1000, 0x1000);
            EXPECT_EQ(t2.m_flags & 0x1000, 0x1000);
            const KCPointAL& ec = p.wl.m_edge_copy;
            int middle = t1.m_last;
            if (room > 0) {
                const BCArcLineElement& el = ec.m_elements[t1.m_elem + 1];
                for (int i = 0; i < ec.m_point_cnt; ++i)
                    if (ec.m_points[i].elem == t1.m_elem + 1 &&
                        std::hypot(ec.m_points[i].x - el.sx, ec.m_points[i].y - el.sy) < el.r / 2.0)
                        middle = i;
            }
            int table[ACWLINE_MAX_ZONES][5];
            int split = 0;
            p.wl.GetZoneTable(table, split);
            EXPECT_EQ(split, -1);
            EXPECT_EQ(table[0][2], middle);
            EXPECT_EQ(table[1][2], middle);
        }
        ASSERT_EQ(p.Steps(), 0);
    }

    // Oblique bottom and top edges: the end zones are spread evenly.
    PlanInput ends = Input(1);
    ends.dbtm = 500.0;
    ends.dtop = 500.0;
    StairPlan e(ends);
    ASSERT_EQ(e.Shapes(), 0);
    ASSERT_EQ(e.WalkingLine(), 1);
    ASSERT_EQ(e.Points(16), 1);
    ASSERT_EQ(e.wl.Balance(), 1);
    EXPECT_EQ(e.wl.m_method_flags & 0x110000, 0x110000);
    EXPECT_EQ(e.wl.m_zones[0].m_flags, 0x110);
    EXPECT_EQ(e.wl.m_zones[1].m_flags, 0x120);
    EXPECT_EQ(e.Steps(), 0);

    // Average inner going below T20: nothing is turned, every zone's place becomes 3.
    StairPlan p(Input(2));
    ASSERT_EQ(p.Shapes(), 0);
    ASSERT_EQ(p.WalkingLine(), 1);
    ASSERT_EQ(p.Points(16), 1);
    p.wl.m_thresholds[0] = 10000.0;
    ASSERT_EQ(p.wl.Balance(), 1);
    EXPECT_EQ(p.wl.m_method_flags, 0);
    EXPECT_EQ(p.wl.m_zones[0].m_place, 3);
    for (int i = 0; i < p.wl.m_point_cnt; ++i)
        EXPECT_NEAR(p.wl.m_points[i].value, std::remainder(kPi / 2 + p.wl.m_tangents[i], 2 * kPi), 1e-9);
}

TEST(ACWLine, FailedJoinedTurnsLeaveTheZoneSquare)
{
    PlanInput s = Input(3);
    s.l2 = 2000.0;  // the two turn squares and nothing between
    StairPlan p(s);
    ASSERT_EQ(p.Shapes(), 0);
    ASSERT_EQ(p.WalkingLine(), 1);
    ASSERT_EQ(p.Points(16), 1);
    ASSERT_EQ(p.wl.m_nturns, 2);
    p.wl.m_zones[1].m_elem += 2;  // the second turn no longer follows the first
    TraceCapture trace;
    EXPECT_EQ(p.wl.Balance(), 1);
    EXPECT_TRUE(trace.Has(u"ACWLine::BalanceClassic2::2434"));
    EXPECT_EQ(p.wl.m_method_flags & 0x1000, 0);
    for (int i = 0; i < p.wl.m_point_cnt; ++i)
        EXPECT_NEAR(p.wl.m_points[i].value, std::remainder(kPi / 2 + p.wl.m_tangents[i], 2 * kPi), 1e-9) << i;
    EXPECT_EQ(p.Steps(), 0);
}

TEST(ACWLine, ReversedWalkingLine)
{
    StairPlan p(Input(2));
    ASSERT_EQ(p.Shapes(), 0);
    ASSERT_EQ(p.WalkingLine(), 1);
    p.wl.m_reversed = 1;  // placed from the top down
    ASSERT_EQ(p.Points(16), 1);
    ASSERT_EQ(p.wl.m_point_cnt, 15);
    // Placed from the top end down: heights still rise along the line.
    for (int i = 1; i < p.wl.m_point_cnt; ++i)
        EXPECT_NEAR(p.wl.m_points[i].z - p.wl.m_points[i - 1].z, 2750.0 / 16, 1e-9);
    EXPECT_NEAR(p.wl.m_points[14].z, 15 * 2750.0 / 16, 1e-9);
    ASSERT_EQ(p.wl.Balance(), 1);
    EXPECT_EQ(p.wl.m_method_flags, 0x1);
    // The free end is at the bottom: the edge copy starts with a point below the first step
    // (first-step switch), so step point k is point k + 1 of the edge copy, and its edge points
    // at that point's inner crossing.
    ASSERT_EQ(p.wl.m_first_step_sw, 1);
    const KCPointAL& ec = p.wl.m_edge_copy;
    const KCPointAL& cross = p.wl.m_inner_cross;
    ASSERT_EQ(ec.m_point_cnt, p.wl.m_point_cnt + 1);
    int turned = 0;
    for (int k = 0; k < p.wl.m_point_cnt; ++k) {
        const BCArcLinePoint& e = ec.m_points[k + 1];
        const BCArcLinePoint& c = cross.m_points[k + 1];
        EXPECT_NEAR(e.x, p.wl.m_points[k].x, 1e-9) << k;
        EXPECT_NEAR(e.y, p.wl.m_points[k].y, 1e-9) << k;
        EXPECT_NEAR(std::remainder(p.wl.m_points[k].value - std::atan2(c.x - e.x, c.y - e.y), 2 * kPi), 0.0, 1e-9)
            << k;
        turned += std::fabs(std::remainder(p.wl.m_points[k].value - kPi / 2 - p.wl.m_tangents[k], 2 * kPi)) > 1e-6;
    }
    EXPECT_GT(turned, 3);
    // Zone steps are counted on the walking line, one less than on the edge copy.
    int table[ACWLINE_MAX_ZONES][5];
    int split = 0;
    p.wl.GetZoneTable(table, split);
    EXPECT_EQ(table[0][0], p.wl.m_zones[0].From() - 1);
    EXPECT_EQ(table[0][1], p.wl.m_zones[0].To() - 1);
    EXPECT_EQ(table[0][2], p.wl.m_zones[0].m_middle - 1);
    EXPECT_EQ(p.wl.FindZoneOfStep(table[0][0]), &p.wl.m_zones[0]);
    EXPECT_EQ(p.wl.FindZoneOfStep(table[0][0] - 1), nullptr);
    EXPECT_EQ(p.Steps(), 0);
}

TEST(ACWLine, WinderSweepKeepsEdgesSound)
{
    struct Stair {
        int flights;
        double a1, a2;
        double l2 = 0.0;  // 0: the length of Input
    };
    // The sharp second turn takes 2414 from the middle flight: it is made longer so that the
    // third flight stays clear of the first.
    const Stair stairs[] = {{1, 0, 0},  {2, 45, 0},  {2, 90, 0}, {2, 135, 0},
                            {3, 90, 90}, {3, 45, 90}, {3, 90, 135, 5500.0}};
    for (const Stair& st : stairs) {
        for (int dir : {1, -1}) {
            for (int mode : {1, 16, 32, 256, 4096}) {
                for (int pv = 0; pv <= 100; pv += 10) {
                    SCOPED_TRACE(::testing::Message() << st.flights << " flights " << st.a1 << "/" << st.a2 << " dir "
                                                      << dir << " mode " << mode << " p " << pv);
                    PlanInput in = Input(st.flights, st.a1, st.a2, dir);
                    if (st.l2 > 0.0)
                        in.l2 = st.l2;
                    StairPlan p(in);
                    ASSERT_EQ(p.Shapes(), 0);
                    ASSERT_EQ(p.WalkingLine(), 1);
                    ASSERT_EQ(p.Points(16), 1);
                    p.wl.m_balance_mode[0] = p.wl.m_balance_mode[1] = mode;
                    for (double& v : p.wl.m_params)
                        v = pv;
                    // A method that has no mapping for a zone fails the distribution (the
                    // stair then keeps its previous state); its edges stay sound all the same.
                    const int balanced = p.wl.Balance();
                    for (int i = 0; i < p.wl.m_point_cnt; ++i)
                        ASSERT_TRUE(std::isfinite(p.wl.m_points[i].value)) << i;
                    // Inside every zone the inner crossings advance along the inner path.
                    const KCPointAL& cr = p.wl.m_inner_cross;
                    for (int k = 0; k < p.wl.m_nzones; ++k) {
                        const ACWZone& z = p.wl.m_zones[k];
                        for (int i = std::max(z.From(), 0) + 1; i <= z.To() + 1 && i < cr.m_point_cnt; ++i)
                            EXPECT_GT(cr.GetPointStation(i), cr.GetPointStation(i - 1) - 1e-6) << i;
                    }
                    if (balanced) {
                        ASSERT_EQ(p.Steps(), 0);
                    }
                }
            }
        }
    }
}

}  // namespace
