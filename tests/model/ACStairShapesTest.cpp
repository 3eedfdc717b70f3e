#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "StairPlanFixture.h"
#include "tests/common/TraceCapture.h"

namespace {

using kctest::PlanInput;
using kctest::StairPlan;
constexpr double kPi = std::numbers::pi;

using kctest::TraceCapture;

PlanInput OneFlight()
{
    PlanInput s;
    s.flights = 1;
    s.l1 = 4000.0;
    return s;
}

PlanInput TwoFlights(double a1 = 90.0, int dir = 1)
{
    PlanInput s;
    s.flights = 2;
    s.l1 = s.l2 = 3000.0;
    s.a1 = a1;
    s.direction = dir;
    return s;
}

PlanInput ThreeFlights(double a1 = 90.0, double a2 = 90.0, int dir = 1)
{
    PlanInput s;
    s.flights = 3;
    // Outer lengths: at right turns the inner side runs 2500, 2000 and 2500.
    s.l1 = 3500.0;
    s.l2 = 4000.0;
    s.l3 = 3500.0;
    s.a1 = a1;
    s.a2 = a2;
    s.direction = dir;
    return s;
}

TEST(ACStairShapes, StraightFlightWithoutTriangles)
{
    PlanInput s = OneFlight();
    s.z0 = 100.0;
    StairPlan p(s);
    ASSERT_EQ(p.Shapes(), 0);
    const ACStairShapes& sh = p.shapes;
    EXPECT_EQ(sh.m_outer_side.m_cnt, 1);
    EXPECT_EQ(sh.m_inner_route.m_cnt, 1);
    EXPECT_NEAR(sh.m_outer_fl[0].m_length, 4000.0, 1e-9);
    EXPECT_NEAR(sh.m_inner_fl[0].m_x1, 1000.0, 1e-9);  // the inner side lies to the right
    EXPECT_NEAR(sh.m_inner_fl[0].m_y2, 4000.0, 1e-9);
    EXPECT_DOUBLE_EQ(FlightLineStartZ(sh.m_outer_fl[0]), 100.0);
    EXPECT_DOUBLE_EQ(FlightLineEndZ(sh.m_outer_fl[0]), 2850.0);
    EXPECT_DOUBLE_EQ(FlightLineStartZ(sh.m_inner_fl[0]), 100.0);
    EXPECT_DOUBLE_EQ(FlightLineEndZ(sh.m_inner_fl[0]), 2850.0);
    EXPECT_NEAR(sh.m_start_line.m_length, 0.0001, 1e-12);
    EXPECT_NEAR(sh.m_end_width, 1000.0, 1e-9);

    // Turning the other way puts the inner side on the left.
    s.direction = -1;
    StairPlan q(s);
    ASSERT_EQ(q.Shapes(), 0);
    EXPECT_NEAR(q.shapes.m_inner_fl[0].m_x1, -1000.0, 1e-9);
}

TEST(ACStairShapes, StartTriangleShortensTheFirstFlight)
{
    PlanInput s = OneFlight();
    s.dbtm = 500.0;
    StairPlan p(s);
    ASSERT_EQ(p.Shapes(), 0);
    const ACStairShapes& sh = p.shapes;
    EXPECT_NEAR(sh.m_start_line.m_length, 500.0, 1e-9);
    EXPECT_NEAR(sh.m_start_line.m_x1, 1000.0, 1e-9);
    EXPECT_NEAR(sh.m_start_line.m_y2, 500.0, 1e-9);
    ASSERT_EQ(sh.m_inner_route.m_cnt, 2);  // the triangle's turn, then the flight
    EXPECT_TRUE(sh.m_inner_route.m_elements[0].IsPureTurn());
    EXPECT_NEAR(sh.m_inner_route.m_elements[1].r, 3500.0, 1e-9);
    EXPECT_NEAR(sh.m_inner_route.m_start_y, 500.0, 1e-9);

    // An end triangle: the end line points back along the last flight.
    s.dtop = 400.0;
    StairPlan q(s);
    ASSERT_EQ(q.Shapes(), 0);
    EXPECT_NEAR(q.shapes.m_end_line.m_length, 400.0, 1e-9);
    EXPECT_NEAR(std::fabs(q.shapes.m_end_line.m_angle), kPi, 1e-9);
}

// The flight lengths are outer lengths with the turn squares included: the outer flight
// lines come out at the typed lengths, and each turn takes its corner distances from the
// inner lines (the width of the other flight at a right turn, w * tan(t / 2) at a turn t
// between equal widths).
TEST(ACStairShapes, FlightLinesAreTheTypedLengths)
{
    struct Case {
        const char* what;
        int flights;
        double a1, a2;
        double l[3];
        double w[3];
        double dbtm, dtop;
        double inner[3];
    };
    const double t30 = 1000.0 * std::tan(kPi / 6.0), t60 = 1000.0 * std::tan(kPi / 3.0);
    const Case cases[] = {
        {"two flights", 2, 90.0, 0.0, {3000.0, 3000.0, 0.0}, {1000.0, 1000.0, 1000.0}, 0.0, 0.0, {2000.0, 2000.0, 0.0}},
        {"three flights", 3, 90.0, 90.0, {1900.0, 3000.0, 1500.0}, {1000.0, 1000.0, 1000.0}, 0.0, 0.0,
         {900.0, 1000.0, 500.0}},
        {"60 degrees", 2, 60.0, 0.0, {3000.0, 2500.0, 0.0}, {1000.0, 1000.0, 1000.0}, 0.0, 0.0,
         {3000.0 - t30, 2500.0 - t30, 0.0}},
        {"120 degrees", 2, 120.0, 0.0, {3000.0, 2500.0, 0.0}, {1000.0, 1000.0, 1000.0}, 0.0, 0.0,
         {3000.0 - t60, 2500.0 - t60, 0.0}},
        {"widths 800 and 1200", 2, 90.0, 0.0, {3000.0, 2500.0, 0.0}, {800.0, 1200.0, 1200.0}, 0.0, 0.0,
         {1800.0, 1700.0, 0.0}},
        {"one flight with offsets", 1, 0.0, 0.0, {4000.0, 0.0, 0.0}, {1000.0, 1000.0, 1000.0}, 500.0, 500.0,
         {3000.0, 0.0, 0.0}},
    };
    for (const Case& c : cases)
        for (int dir : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", direction " << dir);
            PlanInput in;
            in.flights = c.flights;
            in.direction = dir;
            in.a1 = c.a1;
            in.a2 = c.a2;
            in.l1 = c.l[0];
            in.l2 = c.l[1];
            in.l3 = c.l[2];
            in.dbtm = c.dbtm;
            in.dtop = c.dtop;
            StairPlan p(in);
            for (int i = 0; i < 3; ++i)
                p.dims.m_w[i] = c.w[i];
            p.dims.CalcDerivedDims(1, c.flights);
            ASSERT_EQ(p.Shapes(), 0);
            const ACStairShapes& sh = p.shapes;
            for (int i = 0; i < c.flights; ++i) {
                EXPECT_NEAR(sh.m_outer_fl[i].m_length, c.l[i], 1e-6) << "flight " << i;
                EXPECT_NEAR(sh.m_inner_fl[i].m_length, c.inner[i], 1e-6) << "flight " << i;
            }
            // The sides end one width of the last flight apart, or across the end triangle.
            EXPECT_NEAR(sh.m_end_width, std::hypot(c.w[c.flights - 1], c.dtop), 1e-6);
            if (c.flights == 1)
                continue;
            EXPECT_TRUE(sh.m_inner_route.m_elements[sh.m_inner_corner1].IsPureTurn());
            EXPECT_TRUE(sh.m_outer_side.m_elements[sh.m_outer_corner1].IsPureTurn());
            // Lines meet at the corners; the heights at the joints are not known yet.
            for (int i = 0; i + 1 < c.flights; ++i) {
                EXPECT_NEAR(sh.m_inner_fl[i].m_x2, sh.m_inner_fl[i + 1].m_x1, 1e-9);
                EXPECT_NEAR(sh.m_inner_fl[i].m_y2, sh.m_inner_fl[i + 1].m_y1, 1e-9);
                EXPECT_NEAR(sh.m_outer_fl[i].m_x2, sh.m_outer_fl[i + 1].m_x1, 1e-9);
                EXPECT_NEAR(sh.m_outer_fl[i].m_y2, sh.m_outer_fl[i + 1].m_y1, 1e-9);
                EXPECT_EQ(FlightLineEndZ(sh.m_inner_fl[i]), -1.0);
                EXPECT_EQ(FlightLineStartZ(sh.m_outer_fl[i + 1]), -1.0);
            }
            EXPECT_DOUBLE_EQ(FlightLineEndZ(sh.m_outer_fl[c.flights - 1]), 2750.0);
            if (c.flights == 3) {
                EXPECT_NEAR(sh.m_cross_line.m_length, 1000.0, 1e-6);
                EXPECT_GT(sh.m_inner_corner2, sh.m_inner_corner1);
                EXPECT_TRUE(sh.m_outer_side.m_elements[sh.m_outer_corner2].IsPureTurn());
            }
        }
}

struct InitFailure {
    const char* what;
    PlanInput input;
    const char16_t* trace;
};

TEST(ACStairShapes, InitShapesFailures)
{
    std::vector<InitFailure> cases;
    PlanInput narrow = OneFlight();
    narrow.width = 0.4;
    cases.push_back({"width below 0.5", narrow, u"InitShapes::246"});
    cases.push_back({"no turn", TwoFlights(0.0), u"InitShapes::267"});
    cases.push_back({"turn above 4.8", TwoFlights(300.0), u"InitShapes::267"});
    PlanInput crossing = ThreeFlights(135.0, 135.0);
    crossing.l2 = 6000.0;  // each sharp turn takes 2414 from the middle flight
    crossing.l3 = 8000.0;
    cases.push_back({"third flight crosses the first", crossing, u"InitShapes::341"});
    PlanInput four = OneFlight();
    four.flights = 4;
    cases.push_back({"four flights", four, u"InitShapes::212"});
    PlanInput short_flight = OneFlight();
    short_flight.dbtm = 3000.0;
    short_flight.dtop = 1500.0;
    cases.push_back({"triangles longer than the flight", short_flight, u"InitShapes::262"});
    // A flight shorter than the squares its turns take from it.
    PlanInput short_first = TwoFlights();
    short_first.l1 = 999.0;
    cases.push_back({"first flight inside the turn square", short_first, u"InitShapes::266"});
    PlanInput short_last = TwoFlights();
    short_last.dtop = 300.0;
    short_last.l2 = 1299.0;
    cases.push_back({"last flight shorter than square and end triangle", short_last, u"InitShapes::274"});
    PlanInput short_middle = ThreeFlights();
    short_middle.l2 = 1999.0;
    cases.push_back({"middle flight shorter than its two turn squares", short_middle, u"InitShapes::278"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceCapture trace;
        StairPlan p(c.input);
        if (c.input.flights == 4)
            p.info.m_nflights = 4;
        EXPECT_EQ(p.shapes.InitShapes(p.info, p.origin, p.dims), -1);
        EXPECT_TRUE(trace.Has(c.trace));
    }
    // The U-shaped stair whose third flight runs back beside the first is fine, down to a
    // middle flight of the two turn squares only.
    StairPlan u(ThreeFlights(90.0, 90.0));
    EXPECT_EQ(u.Shapes(), 0);
    PlanInput joined = ThreeFlights();
    joined.l2 = 2000.0;
    StairPlan j(joined);
    EXPECT_EQ(j.Shapes(), 0);
}

TEST(ACStairShapes, StepPointsAndClosingRecords)
{
    struct Case {
        const char* what;
        PlanInput input;
        int top_exit;
        int flag;
    };
    const Case cases[] = {
        {"ends below the top", OneFlight(), 0, 1},
        {"last step is the top", OneFlight(), 1, 0},
        {"two flights", TwoFlights(), 0, 1},
        {"three flights", ThreeFlights(), 0, 1},
        {"three flights left", ThreeFlights(90.0, 90.0, -1), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlanInput s = c.input;
        s.top_exit = c.top_exit;
        StairPlan p(s);
        ASSERT_EQ(p.Build(16), 0);
        const ACStairShapes& sh = p.shapes;
        const int n = sh.m_outer_side.m_point_cnt;
        EXPECT_EQ(n, p.wl.m_point_cnt);
        EXPECT_EQ(sh.m_inner_side.m_point_cnt, n);
        EXPECT_EQ(sh.m_outer_ovl_guide.m_point_cnt, n);
        EXPECT_EQ(sh.m_inner_ovl_guide.m_point_cnt, n);
        EXPECT_EQ(sh.m_outer_steps.m_point_cnt, n);
        EXPECT_EQ(sh.m_inner_overlaps.m_point_cnt, n);
        EXPECT_EQ(sh.m_outer_steps.m_cnt, 2 * s.flights - 1);
        const BCArcLinePoint& co = sh.m_outer_side.m_points[n];
        const BCArcLinePoint& ci = sh.m_inner_side.m_points[n];
        EXPECT_EQ(co.flag, c.flag);
        EXPECT_EQ(ci.flag, c.flag);
        EXPECT_DOUBLE_EQ(co.z, 2750.0);
        if (c.flag == 1) {
            // Moved back from the side ends by the end overlap.
            EXPECT_NEAR(std::hypot(co.x - sh.m_outer_side.m_end_x, co.y - sh.m_outer_side.m_end_y), 30.0, 1e-6);
            EXPECT_NEAR(std::hypot(ci.x - sh.m_inner_side.m_end_x, ci.y - sh.m_inner_side.m_end_y), 30.0, 1e-6);
        }
        // The step paths carry the sides' closing records; the overlap guides and paths close
        // at the side ends with the height of the side's last step, on the last element of
        // the side (the guides add a turn and a straight beyond it).
        const BCArcLinePoint* step_closing[2] = {&sh.m_outer_steps.m_points[n], &sh.m_inner_steps.m_points[n]};
        const BCArcLinePoint* side_closing[2] = {&co, &ci};
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(step_closing[k]->x, side_closing[k]->x) << k;
            EXPECT_EQ(step_closing[k]->y, side_closing[k]->y) << k;
            EXPECT_EQ(step_closing[k]->z, side_closing[k]->z) << k;
            EXPECT_EQ(step_closing[k]->flag, c.flag) << k;
        }
        struct Closing {
            const char* what;
            const BCArcLine& path;
            const BCArcLine& side;
            int elem;
        };
        const Closing closings[] = {
            {"outer guide", sh.m_outer_ovl_guide, sh.m_outer_side, sh.m_outer_side.m_cnt - 1},
            {"inner guide", sh.m_inner_ovl_guide, sh.m_inner_side, sh.m_inner_side.m_cnt - 1},
            {"outer overlaps", sh.m_outer_overlaps, sh.m_outer_side, sh.m_outer_overlaps.m_cnt - 1},
            {"inner overlaps", sh.m_inner_overlaps, sh.m_inner_side, sh.m_inner_overlaps.m_cnt - 1},
        };
        for (const Closing& cl : closings) {
            ASSERT_EQ(cl.path.m_point_cnt, n) << cl.what;
            const BCArcLinePoint& r = cl.path.m_points[n];
            EXPECT_NEAR(r.x, cl.side.m_end_x, 1e-9) << cl.what;
            EXPECT_NEAR(r.y, cl.side.m_end_y, 1e-9) << cl.what;
            EXPECT_EQ(r.z, cl.side.m_points[n - 1].z) << cl.what;
            EXPECT_EQ(r.elem, cl.elem) << cl.what;
            EXPECT_EQ(r.value, 0.0) << cl.what;
            EXPECT_EQ(r.data, 0) << cl.what;
            EXPECT_EQ(r.flag, 0) << cl.what;
        }
        // The heights at the joints of the flight lines are left open (-1) for the step lines to
        // find; the stair's start and top keep theirs.
        for (const BCLine* fl : {sh.m_outer_fl, sh.m_inner_fl}) {
            EXPECT_EQ(fl[0].m_user_d1, 0.0);
            EXPECT_EQ(fl[s.flights - 1].m_user_d2, 2750.0);
            for (int k = 0; k + 1 < s.flights; ++k) {
                EXPECT_EQ(fl[k].m_user_d2, -1.0) << k;
                EXPECT_EQ(fl[k + 1].m_user_d1, -1.0) << k;
            }
        }
        EXPECT_EQ(sh.m_outer_ovl_guide.m_cnt, sh.m_outer_side.m_cnt + 2);
        EXPECT_EQ(sh.m_inner_ovl_guide.m_cnt, sh.m_inner_side.m_cnt + 2);

        // Both step points of a step lie on its edge, on the two sides.
        for (int i = 0; i < n; ++i) {
            const BCArcLinePoint& o = sh.m_outer_side.m_points[i];
            const BCArcLinePoint& q = sh.m_inner_side.m_points[i];
            EXPECT_NEAR(std::atan2(q.x - o.x, q.y - o.y), o.value, 1e-6) << i;
            EXPECT_DOUBLE_EQ(o.z, q.z);
        }
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(sh.GetFrontEdgeAngle1(i), 0.0);
            EXPECT_GT(sh.GetRearEdgeAngle2(i), 0.0);
        }
    }
}

TEST(ACStairShapes, OverlapZeroPutsRearEdgesOnTheFrontEdges)
{
    for (const PlanInput& s : {OneFlight(), TwoFlights()}) {
        StairPlan p(s);
        p.dims.m_overlap = 0.0;
        ASSERT_EQ(p.Build(16), 0);
        const ACStairShapes& sh = p.shapes;
        for (int i = 0; i < sh.m_inner_side.m_point_cnt; ++i) {
            EXPECT_NEAR(sh.m_inner_ovl_guide.m_points[i].x, sh.m_inner_side.m_points[i].x, 1e-6);
            EXPECT_NEAR(sh.m_inner_ovl_guide.m_points[i].y, sh.m_inner_side.m_points[i].y, 1e-6);
            EXPECT_NEAR(sh.m_outer_ovl_guide.m_points[i].x, sh.m_outer_side.m_points[i].x, 1e-6);
            EXPECT_NEAR(sh.m_outer_ovl_guide.m_points[i].y, sh.m_outer_side.m_points[i].y, 1e-6);
            // The rear edge lies at the height of the step below.
            const double below = i > 0 ? sh.m_inner_side.m_points[i - 1].z : 0.0;
            EXPECT_DOUBLE_EQ(sh.m_inner_ovl_guide.m_points[i].z, below);
        }
    }
}

TEST(ACStairShapes, RoundInnerCornersUsesTheLimit)
{
    StairPlan p(TwoFlights());
    ASSERT_EQ(p.Shapes(), 0);
    double radius = 500.0;
    const double turns[2] = {kPi / 2, 0.0};
    p.shapes.RoundInnerCorners(turns, 2, 200.0, radius);
    EXPECT_DOUBLE_EQ(radius, 200.0);
    const BCArcLine& in = p.shapes.m_inner_side;
    ASSERT_EQ(in.m_cnt, 3);
    EXPECT_NEAR(in.m_elements[0].r, 1800.0, 1e-9);  // inner 2000 less the tangent 200
    EXPECT_TRUE(in.m_elements[1].IsArc());
    EXPECT_NEAR(in.m_elements[1].r, 200.0, 1e-9);
    EXPECT_NEAR(in.m_elements[2].r, 1800.0, 1e-9);
    EXPECT_NEAR(in.m_end_x, p.shapes.m_inner_route.m_end_x, 1e-6);
    EXPECT_NEAR(in.m_end_y, p.shapes.m_inner_route.m_end_y, 1e-6);

    // One flight keeps its sides; a radius below the limit is kept.
    StairPlan one(OneFlight());
    ASSERT_EQ(one.Shapes(), 0);
    radius = 100.0;
    one.shapes.RoundInnerCorners(turns, 1, 200.0, radius);
    EXPECT_DOUBLE_EQ(radius, 100.0);
    EXPECT_EQ(one.shapes.m_inner_side.m_cnt, 1);
}

TEST(ACStairShapes, StepsFromStationsGiveBackTheirDistances)
{
    StairPlan p(TwoFlights());
    ASSERT_EQ(p.Shapes(), 0);
    const double inner[] = {0.0, 250.0, 260.0, 240.0, 300.0, 500.0, 280.0};
    const double outer[] = {0.0, 300.0, 310.0, 320.0, 400.0, 700.0, 330.0};
    const double heights[] = {180.0, 360.0, 540.0, 720.0, 900.0, 1080.0, 1260.0};
    ASSERT_EQ(p.shapes.SetStepsFromStations(inner, outer, heights, 7), 0);
    double gi[7], go[7], gh[7];
    ASSERT_EQ(p.shapes.GetStepDistances(gi, go, gh), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(gi[i], inner[i], 1e-6) << i;
        EXPECT_NEAR(go[i], outer[i], 1e-6) << i;
        EXPECT_DOUBLE_EQ(gh[i], heights[i]);
    }
    TraceCapture trace;
    EXPECT_EQ(p.shapes.SetStepsFromStations(inner, outer, heights, 128), -1);
    EXPECT_TRUE(trace.Has(u"ACStairShapes::SetStepsFromStations"));
}

TEST(ACStairShapes, AtMost127StepPoints)
{
    PlanInput s = OneFlight();
    s.l1 = 6000.0;
    StairPlan p(s);
    ASSERT_EQ(p.Shapes(), 0);
    ASSERT_EQ(p.WalkingLine(), 1);
    ASSERT_EQ(p.Points(128), 1);  // 127 treads: 127 step points
    ASSERT_EQ(p.wl.m_point_cnt, 127);
    ASSERT_EQ(p.wl.Balance(), 1);
    EXPECT_EQ(p.Steps(), 0);
    EXPECT_EQ(p.shapes.m_outer_side.m_point_cnt, 127);
    EXPECT_EQ(p.shapes.m_inner_steps.m_point_cnt, 127);

    // The side path with its tread profile holds every point.
    BCArcLine side;
    EXPECT_EQ(p.shapes.GetSidePathWithStepPoints(0, 1, 0.0, side), 0);
    EXPECT_EQ(side.m_point_cnt, 2 * 127 + 2);

    TraceCapture trace;
    // 128 points leave no room for the record that closes each side.
    std::vector<BCArcLinePoint> pts(128);
    EXPECT_EQ(p.shapes.SetStepsFromWLinePoints(pts.data(), p.info, 128), -1);
    EXPECT_TRUE(trace.Has(u"ACStairShapes::SetStepsFromWLinePoints"));
    EXPECT_EQ(p.wl.SetWLPoints(127, 1, 40.0, 0.0, 0.0, 20.0), 0);
    EXPECT_TRUE(trace.Has(u"ACWLine::SetWLPoints::369"));
    EXPECT_EQ(p.wl.m_point_cnt, 127);
}

// ---------------------------------------------------------------------------------------
// Queries

int Count(const KCPointLine& l, int bits)
{
    int n = 0;
    for (int i = 0; i < l.m_npoints; ++i)
        n += (l.m_points[i].type & bits) != 0;
    return n;
}

struct SidePaths {
    BCArcLine inner, outer;
    explicit SidePaths(const StairPlan& p)
    {
        p.shapes.GetSidePathWithStepPoints(0, p.info.m_direction, 0.0, inner);
        p.shapes.GetSidePathWithStepPoints(1, p.info.m_direction, 0.0, outer);
    }
};

TEST(ACStairShapes, StepLinesPerFlight)
{
    StairPlan one(OneFlight());
    ASSERT_EQ(one.Build(16), 0);
    SidePaths sp1(one);
    KCPointLine l1, l2, l3;
    ASSERT_EQ(one.shapes.GetStepLines(sp1.inner, sp1.outer, 1, 1, l1, l2, l3, 0.0, 0.0, 0.0), 0);
    EXPECT_GT(l1.m_npoints, 15);
    EXPECT_EQ(l2.m_npoints, 0);
    EXPECT_EQ(l3.m_npoints, 0);
    EXPECT_GE(Count(l1, ACSTEP_FRONT), 15);
    // Heights never fall along the line.
    for (int i = 1; i < l1.m_npoints; ++i)
        EXPECT_GE(l1.m_points[i].z, l1.m_points[i - 1].z);

    // Two flights: the edges around the turn are entered on both lines.
    StairPlan two(TwoFlights());
    ASSERT_EQ(two.Build(16), 0);
    SidePaths sp2(two);
    ASSERT_EQ(two.shapes.GetStepLines(sp2.inner, sp2.outer, 1, 1, l1, l2, l3, 0.0, 0.0, 0.0), 0);
    const int fronts = Count(l1, ACSTEP_FRONT) + Count(l2, ACSTEP_FRONT);
    EXPECT_GE(fronts, 15);
    EXPECT_GT(l1.m_npoints, 0);
    EXPECT_GT(l2.m_npoints, 0);
    EXPECT_EQ(l3.m_npoints, 0);
    // The tread that begins on the first flight and ends on the second is closed at the end
    // of line 1 and at the start of line 2, at its height.
    ASSERT_EQ(two.shapes.GetStepLines(sp2.outer, sp2.inner, 1, -1, l1, l2, l3, 0.0, 0.0, 0.0), 0);
    const BCLinePoint& end1 = l1.m_points[l1.m_npoints - 1];
    const BCLinePoint& start2 = l2.m_points[0];
    EXPECT_EQ(end1.type, ACSTEP_CLOSE);
    EXPECT_EQ(start2.type, ACSTEP_CLOSE);
    EXPECT_DOUBLE_EQ(end1.z, start2.z);
    EXPECT_NEAR(end1.station, l1.m_length, 1e-6);
    EXPECT_NEAR(start2.station, 0.0, 1e-6);
    // The joint heights lie between the heights of the steps around them.
    EXPECT_GE(FlightLineEndZ(l1), l1.m_points[0].z);
    EXPECT_NEAR(FlightLineEndZ(l1), FlightLineStartZ(l2), 1e-9);
}

TEST(ACStairShapes, StepLineOffsets)
{
    StairPlan two(TwoFlights());
    ASSERT_EQ(two.Build(16), 0);
    SidePaths sp(two);
    KCPointLine a1, a2, a3, b1, b2, b3, c1, c2, c3;
    ASSERT_EQ(two.shapes.GetStepLines(sp.outer, sp.inner, 1, -1, a1, a2, a3, 0.0, 0.0, 0.0), 0);
    ASSERT_EQ(two.shapes.GetStepLines(sp.outer, sp.inner, 1, -1, b1, b2, b3, 50.0, 80.0, 0.0), 0);
    // Positive offsets count as 0.
    ASSERT_EQ(a1.m_npoints, b1.m_npoints);
    for (int i = 0; i < a1.m_npoints; ++i) {
        EXPECT_DOUBLE_EQ(a1.m_points[i].x, b1.m_points[i].x);
        EXPECT_DOUBLE_EQ(a1.m_points[i].y, b1.m_points[i].y);
    }
    // A negative offset finds the crossings on the moved line, stored on the unmoved one.
    ASSERT_EQ(two.shapes.GetStepLines(sp.outer, sp.inner, 1, -1, c1, c2, c3, -200.0, -200.0, 0.0), 0);
    EXPECT_NEAR(c1.m_x1, a1.m_x1, 1e-9);
    EXPECT_NEAR(c1.m_angle, a1.m_angle, 1e-9);
    bool differs = false;
    for (int i = 0; i < c1.m_npoints; ++i) {
        const double off = (c1.m_points[i].x - c1.m_x1) * c1.m_cos - (c1.m_points[i].y - c1.m_y1) * c1.m_sin;
        EXPECT_NEAR(off, 0.0, 1e-6) << i;
        if (i < a1.m_npoints && std::fabs(c1.m_points[i].y - a1.m_points[i].y) > 1e-3)
            differs = true;
    }
    EXPECT_TRUE(differs);
}

// The step lines, their joint heights and end heights included, are those of the stair and the
// offsets alone: lines that held others before (a railing builds its side lines into the lines of
// its last calculation) come out as fresh ones, also where a moved line crosses no step edge.
TEST(ACStairShapes, StepLinesDoNotKeepWhatTheLinesHeld)
{
    StairPlan two(TwoFlights());
    ASSERT_EQ(two.Build(16), 0);
    SidePaths sp(two);
    for (const double offset : {0.0, -200.0, -5000.0}) {
        for (const int on_first : {1, 0}) {
            SCOPED_TRACE("offset " + std::to_string(offset) + ", side " + std::to_string(on_first));
            KCPointLine fresh[3], used[3];
            for (KCPointLine& l : used) {
                l.m_user_d1 = l.m_user_d2 = -12345.0;
                l.AddPoint(1, ACSTEP_FRONT, 1.0, 2.0, 777.0);
            }
            ASSERT_EQ(two.shapes.GetStepLines(sp.outer, sp.inner, on_first, -1, fresh[0], fresh[1], fresh[2], offset,
                                              offset, offset),
                      0);
            ASSERT_EQ(two.shapes.GetStepLines(sp.outer, sp.inner, on_first, -1, used[0], used[1], used[2], offset,
                                              offset, offset),
                      0);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(used[i].m_npoints, fresh[i].m_npoints) << i;
                EXPECT_DOUBLE_EQ(used[i].m_user_d1, fresh[i].m_user_d1) << i;
                EXPECT_DOUBLE_EQ(used[i].m_user_d2, fresh[i].m_user_d2) << i;
                EXPECT_GE(used[i].m_user_d2, used[i].m_user_d1) << i;  // no line falls along the stair
            }
        }
    }
}

TEST(ACStairShapes, StepLinesRefuseMismatchedPaths)
{
    StairPlan two(TwoFlights());
    ASSERT_EQ(two.Build(16), 0);
    SidePaths sp(two);
    KCPointLine l1, l2, l3;
    struct Case {
        const char* what;
        int drop_points;
        int elements;
    };
    const Case cases[] = {{"unequal points", 1, 3}, {"two elements", 0, 2}, {"four elements", 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BCArcLine a = sp.inner, b = sp.outer;
        a.m_point_cnt -= c.drop_points;
        a.m_cnt = b.m_cnt = c.elements;
        TraceCapture trace;
        EXPECT_EQ(two.shapes.GetStepLines(a, b, 1, 1, l1, l2, l3, 0.0, 0.0, 0.0), -1);
        EXPECT_TRUE(trace.Has(u"ACStairShapes::GetStepLines"));
    }
}

TEST(ACStairShapes, SidePathOfOneStep)
{
    for (int top_exit : {0, 1}) {
        SCOPED_TRACE(top_exit);
        PlanInput s = OneFlight();
        s.l1 = 400.0;
        s.storey_h = 400.0;
        s.top_exit = top_exit;
        StairPlan p(s);
        ASSERT_EQ(p.Shapes(), 0);
        ASSERT_EQ(p.WalkingLine(), 1);
        // One step point (two rises without the top tread, one with it).
        ASSERT_EQ(p.Points(top_exit ? 1 : 2), 1);
        ASSERT_EQ(p.wl.m_point_cnt, 1);
        ASSERT_EQ(p.wl.Balance(), 1);
        ASSERT_EQ(p.Steps(), 0);
        BCArcLine side;
        ASSERT_EQ(p.shapes.GetSidePathWithStepPoints(1, 1, 0.0, side), 0);
        const int expect = top_exit ? 2 : 4;
        ASSERT_EQ(side.m_point_cnt, expect);
        EXPECT_EQ(side.m_points[0].data & 0x7FF, 0 | ACSTEP_FRONT);
        EXPECT_EQ(side.m_points[1].data & 0x7FF, 0 | ACSTEP_REAR);
        if (!top_exit) {
            EXPECT_EQ(side.m_points[2].data & 0x7FF, 0 | ACSTEP_FRONT);
            EXPECT_EQ(side.m_points[3].data & 0x7FF, 0 | ACSTEP_REAR);
            EXPECT_DOUBLE_EQ(side.m_points[3].z, 400.0);
        }
        // Stations along the outline.
        EXPECT_NEAR(side.m_points[1].dist, side.GetLength(), 1e-6);
    }
}

TEST(ACStairShapes, SidePathTypesAndOffset)
{
    StairPlan p(TwoFlights());
    ASSERT_EQ(p.Build(16), 0);
    BCArcLine in, moved;
    ASSERT_EQ(p.shapes.GetSidePathWithStepPoints(0, 1, 0.0, in), 0);
    ASSERT_EQ(p.shapes.GetSidePathWithStepPoints(0, 1, 20.0, moved), 0);
    const int n = p.shapes.m_inner_steps.m_point_cnt;
    ASSERT_EQ(in.m_point_cnt, 2 * n + 2);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(in.m_points[2 * i].data & 0xFFF, i | ACSTEP_FRONT);
    // On the straight first flight the rear edge of a step lies the overlap beyond the front
    // edge of the next one.
    EXPECT_NEAR(in.m_points[1].dist - in.m_points[2].dist, 30.0, 1e-6);
    for (int i = 0; i + 2 < in.m_point_cnt; i += 2)
        EXPECT_LE(in.m_points[i].dist, in.m_points[i + 2].dist + 1e-6) << i;
    // The inner side moved sideways by 20 to the right of the run (direction +1).
    EXPECT_NEAR(moved.m_start_x, in.m_start_x + 20.0, 1e-6);
    EXPECT_EQ(moved.m_point_cnt, in.m_point_cnt);
}

TEST(ACStairShapes, NosingProfile)
{
    StairPlan p(OneFlight());
    ASSERT_EQ(p.Build(16), 0);
    SidePaths sp(p);
    KCPointLine l1, l2, l3, nose;
    ASSERT_EQ(p.shapes.GetStepLines(sp.inner, sp.outer, 1, 1, l1, l2, l3, 0.0, 0.0, 0.0), 0);
    ASSERT_EQ(p.shapes.GetNosingProfileLine(l1, 0.0, nose), 0);
    // The first front edge lies at the line start: no start point is added; the profile is
    // one straight slope, so only its ends and the added end remain.
    ASSERT_GE(nose.m_npoints, 2);
    EXPECT_NEAR(nose.m_points[0].station, 0.0, 1e-6);
    EXPECT_EQ(nose.m_points[0].type & ACSTEP_CLOSE, 0);
    EXPECT_NE(nose.m_points[nose.m_npoints - 1].type & ACSTEP_CLOSE, 0);
    for (int i = 0; i < nose.m_npoints; ++i)
        EXPECT_TRUE(nose.m_points[i].type & (ACSTEP_FRONT | ACSTEP_CLOSE));

    KCPointLine raised;
    ASSERT_EQ(p.shapes.GetNosingProfileLine(l1, 50.0, raised), 0);
    ASSERT_GE(raised.m_npoints, 2);
    EXPECT_GT(raised.GetZAtStation(1000.0), nose.GetZAtStation(1000.0) + 49.0);
}

TEST(ACStairShapes, OffsetWalkingLineStripAndBox)
{
    StairPlan p(TwoFlights());
    ASSERT_EQ(p.Build(16), 0);
    // Inside the stair (negative distance) every step edge crosses the line.
    KCPointAL wl;
    ASSERT_EQ(p.shapes.GetOffsetWLine(1, 1, -450.0, wl), 0);
    EXPECT_EQ(wl.m_point_cnt, p.shapes.m_outer_side.m_point_cnt);
    EXPECT_NEAR(wl.m_start_x, 550.0, 1e-6);
    // Outside the inner corner the winder edges miss it.
    KCPointAL outside;
    {
        TraceCapture trace;
        EXPECT_EQ(p.shapes.GetOffsetWLine(1, 1, 450.0, outside), -1);
        EXPECT_TRUE(trace.Has(u"ACStairShapes::GetOffsetWLine"));
    }
    KCPointAL wl2;
    ASSERT_EQ(p.shapes.GetOffsetWLine(1, 0, 450.0, wl2), 0);
    EXPECT_EQ(wl2.m_point_cnt, 0);
    EXPECT_NEAR(wl2.m_start_x, 1450.0, 1e-6);
    KCPointAL simple;
    ASSERT_EQ(p.shapes.GetOffsetWLineSimple(100.0, 1, simple), 0);
    EXPECT_NEAR(simple.m_start_x, -100.0, 1e-6);  // away from the inner side

    // Plan strips of the steps at the walking line 450 inside the inner side: the inner
    // edge, the edge on that line and the outer edge, broken at the outer corner (0, 3000) for
    // the step that reaches round it; the last step runs to the side ends.
    const ACStairShapes& sh = p.shapes;
    const int n = sh.m_outer_side.m_point_cnt - 1;
    int corners = 0;
    for (int i = 0; i <= n; ++i) {
        SCOPED_TRACE(i);
        BCLine lines[4];
        const int r = sh.GetStepStripOutline(i, lines, p.info, 450.0, 0.0);
        const BCArcLinePoint& o = sh.m_outer_side.m_points[i];
        const bool last = i == n;
        const double ix = last ? 3000.0 : sh.m_inner_side.m_points[i + 1].x;
        const double iy = last ? 2000.0 : sh.m_inner_side.m_points[i + 1].y;
        const double wx = last ? wl.m_end_x : wl.m_points[i + 1].x, wy = last ? wl.m_end_y : wl.m_points[i + 1].y;
        const double ox = last ? 3000.0 : sh.m_outer_side.m_points[i + 1].x;
        const double oy = last ? 3000.0 : sh.m_outer_side.m_points[i + 1].y;
        auto expect_line = [](const BCLine& l, double x1, double y1, double x2, double y2, const char* what) {
            EXPECT_NEAR(l.m_x1, x1, 1e-9) << what;
            EXPECT_NEAR(l.m_y1, y1, 1e-9) << what;
            EXPECT_NEAR(l.m_x2, x2, 1e-9) << what;
            EXPECT_NEAR(l.m_y2, y2, 1e-9) << what;
        };
        expect_line(lines[0], sh.m_inner_side.m_points[i].x, sh.m_inner_side.m_points[i].y, ix, iy, "inner");
        expect_line(lines[1], wl.m_points[i].x, wl.m_points[i].y, wx, wy, "walking line");
        const bool round_corner = o.x < 1e-6 && o.y < 3000.0 - 1e-6 && oy > 3000.0 - 1e-6 && ox > 1e-6;
        if (round_corner) {
            ASSERT_EQ(r, 4);
            expect_line(lines[2], o.x, o.y, 0.0, 3000.0, "outer to the corner");
            expect_line(lines[3], 0.0, 3000.0, ox, oy, "outer from the corner");
        } else {
            ASSERT_EQ(r, 3);
            expect_line(lines[2], o.x, o.y, ox, oy, "outer");
        }
        corners += r == 4;
    }
    EXPECT_EQ(corners, 1);
    // A step index below 0 is the first step.
    BCLine first[4], below[4];
    ASSERT_EQ(sh.GetStepStripOutline(-3, below, p.info, 450.0, 0.0),
              sh.GetStepStripOutline(0, first, p.info, 450.0, 0.0));
    EXPECT_EQ(below[2].m_y2, first[2].m_y2);

    // The inner flights run 2000 straight: a mitred line 1999 inside the inner corner keeps
    // straights of 1, one 2500 inside cannot be laid.
    KCPointAL near_corner;
    ASSERT_EQ(sh.GetOffsetWLine(1, 0, 1999.0, near_corner), 0);
    ASSERT_EQ(near_corner.m_cnt, 3);
    EXPECT_NEAR(near_corner.m_elements[0].r, 1.0, 1e-6);
    EXPECT_NEAR(near_corner.m_elements[2].r, 1.0, 1e-6);
    for (double d : {2000.0, 2500.0}) {
        TraceCapture trace;
        KCPointAL beyond;
        EXPECT_EQ(sh.GetOffsetWLine(1, 0, d, beyond), -1) << d;
        EXPECT_TRUE(trace.Has(u"ACStairShapes::GetOffsetWLine::1012")) << d;
        BCLine lines[4];
        EXPECT_EQ(sh.GetStepStripOutline(2, lines, p.info, 0.0, d), 0) << d;
    }

    double x0, y0, x1, y1, cx, cy;
    p.shapes.GetBoundingBox(x0, y0, x1, y1);
    EXPECT_NEAR(x0, 0.0, 1e-6);
    EXPECT_NEAR(y0, 0.0, 1e-6);
    // The plan measures the typed flight lengths.
    EXPECT_NEAR(y1, 3000.0, 1e-6);
    EXPECT_NEAR(x1, 3000.0, 1e-6);
    p.shapes.GetCenter(cx, cy);
    EXPECT_NEAR(cx, 1500.0, 1e-6);
    EXPECT_NEAR(cy, 1500.0, 1e-6);
}

}  // namespace
