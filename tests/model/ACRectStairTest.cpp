// The stair with rectangular steps: layout, model values, step outlines, the recalculation
// chain over every layout, direction and construction, and the railing hand-over.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>

#include "foundation/core/KCOutput.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "tests/common/TraceCapture.h"
#include "tests/model/StairCompare.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<ACRectStair> NewStair(int nf, int nw, int dir = 1, int type = 0)
{
    auto s = std::make_unique<ACRectStair>();
    s->m_nbanisters = 1;
    s->m_constr.m_type = type;
    EXPECT_EQ(s->InitFromNewType(nf, 0, nw, dir), 0) << nf << "/" << nw << " dir " << dir << " type " << type;
    return s;
}

double Dist(const BCArcLinePoint& a, const BCArcLinePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// ---------------------------------------------------------------------------------------------
// Layout and model values

TEST(ACRectStairInfo, ResetDerivesLandingsAndLayout)
{
    struct Case {
        int nf, nw_in, nw_out, landings, layout;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0}, {1, 2, 2, 1, 1}, {1, 0, 2, 1, 1}, {1, 3, 2, 1, 1}, {2, 1, 2, 1, 2},
        {2, 3, 2, 1, 2}, {3, 3, 3, 2, 6}, {3, 2, 2, 1, 5}, {3, 1, 2, 1, 5},
    };
    for (const Case& c : cases) {
        ACRectStairInfo info;
        info.m_nflights = c.nf;
        info.m_nwlines = c.nw_in;
        info.Reset();
        EXPECT_EQ(info.m_nwlines, c.nw_out) << c.nf << "/" << c.nw_in;
        EXPECT_EQ(info.m_nlandings, c.landings) << c.nf << "/" << c.nw_in;
        EXPECT_EQ(info.m_layout, c.layout) << c.nf << "/" << c.nw_in;
    }
    // Any other flight count only clears the layout code.
    ACRectStairInfo info;
    info.m_nflights = 4;
    info.m_nwlines = 3;
    info.m_nlandings = 2;
    info.m_layout = 6;
    info.Reset();
    EXPECT_EQ(info.m_nwlines, 3);
    EXPECT_EQ(info.m_nlandings, 2);
    EXPECT_EQ(info.m_layout, 0);
}

TEST(ACRectStair, FreshStairAndPlainValues)
{
    ACRectStair s;
    EXPECT_EQ(s.m_calc_state, 0);
    EXPECT_EQ(std::u16string(s.m_name), u"UNNAMED");
    EXPECT_EQ(std::u16string(s.m_sys_info), u"NOT SPECIFIED HERE");
    EXPECT_EQ(s.m_info.m_nflights, 1);
    EXPECT_EQ(s.m_info.m_layout, 0);
    EXPECT_EQ(s.m_info.m_selected[2], -1);
    EXPECT_EQ(s.m_info.m_dwline[0], 0.0);
    EXPECT_EQ(s.m_nbanisters, 0);
    EXPECT_EQ(s.m_dceiling, 250.0);
    EXPECT_EQ(s.m_dim.m_steps_descr_count, 0);
    EXPECT_EQ(s.m_dim.m_stdstep[1].m_kind, 51);

    EXPECT_EQ(s.SetCeilingThickness(-5.0), 0);
    EXPECT_EQ(s.m_dceiling, 0.0);
    EXPECT_EQ(s.SetCeilingThickness(1200.0), 0);
    EXPECT_EQ(s.m_dceiling, 1000.0);
    EXPECT_EQ(s.SetCeilingThickness(300.0), 0);
    EXPECT_EQ(s.m_dceiling, 300.0);

    const std::u16string longer(300, u'x');
    s.SetName(longer);
    EXPECT_EQ(std::u16string(s.m_name).size(), 255u);
}

TEST(ACRectStair, WalkingAreaAndWalkability)
{
    ACRectStair s;
    double lo = 0.0, hi = 0.0;
    s.m_dim.m_w[0] = 1000.0;
    s.GetWLineDistanceLimits(0, lo, hi);
    EXPECT_DOUBLE_EQ(lo, 400.0);
    EXPECT_DOUBLE_EQ(hi, 600.0);
    s.m_dim.m_w[0] = 999.0;
    s.GetWLineDistanceLimits(0, lo, hi);
    EXPECT_DOUBLE_EQ(lo, 399.6);
    EXPECT_DOUBLE_EQ(hi, 599.4);
    // The flight limits widen the usable width; walking line 1 of two flights is on flight 2.
    s.m_info.m_nflights = 2;
    s.m_dim.m_w[1] = 800.0;
    s.m_info.m_inner_fllim[1] = 50.0;
    s.m_info.m_outer_fllim[1] = 50.0;
    s.GetWLineDistanceLimits(1, lo, hi);
    EXPECT_DOUBLE_EQ(lo, 360.0);
    EXPECT_DOUBLE_EQ(hi, 540.0);

    struct Case {
        double rise, going;
        int result;
    };
    const Case cases[] = {
        {175.0, 280.0, 1}, {175.0, 310.0, 0},  // step rules 630 and 660
        {210.0, 220.0, 1}, {140.0, 310.0, 1}, {139.4, 320.0, 0}, {210.6, 220.0, 0},
        {150.0, 280.0, 0}, {160.0, 209.4, 0},
        // within half a millimetre of a limit, as the norm report compares
        {139.6, 320.0, 1}, {210.4, 220.0, 1}, {175.0, 300.3, 1}, {175.0, 300.6, 0},
    };
    for (const Case& c : cases) {
        s.m_dim.m_rise[2] = c.rise;
        s.m_dim.m_going_of_wline[2] = c.going;
        EXPECT_EQ(s.IsWithinWalkabilityLimits(2), c.result) << c.rise << " " << c.going;
    }
}

TEST(ACRectStair, StartDirection)
{
    struct Case {
        int nf, dir;
        double a1;
        double a0;
    };
    const Case cases[] = {
        {1, 1, 90.0, kPi / 2.0},   {1, -1, 90.0, -kPi / 2.0},
        {2, 1, 60.0, kPi / 6.0},   {2, -1, 60.0, -kPi / 2.0},
        {2, -1, 120.0, -kPi / 2.0},  // whatever the angle
        {3, 1, 90.0, 0.0},         {3, -1, 90.0, 0.0},
        {3, -1, 60.0, -kPi / 6.0},
    };
    for (const Case& c : cases) {
        ACRectStair s;
        s.m_info.m_nflights = c.nf;
        s.m_info.m_direction = c.dir;
        s.m_dim.m_a[0] = c.a1;
        s.m_a0 = 5.0;
        s.UpdateTurnAngle();
        EXPECT_NEAR(s.m_a0, c.a0, 1e-12) << c.nf << " " << c.dir << " " << c.a1;
    }
}

TEST(ACRectStair, NewTypeClampsTheFlightCount)
{
    auto one = NewStair(0, 1);
    EXPECT_EQ(one->m_info.m_nflights, 1);
    EXPECT_EQ(one->m_dim.m_nflights, 1);
    auto three = NewStair(4, 3);
    EXPECT_EQ(three->m_info.m_nflights, 3);
    EXPECT_EQ(three->m_info.m_layout, 6);
    EXPECT_EQ(three->m_dim.m_nwlines, 3);
    EXPECT_EQ(three->m_info.m_selected[0], -1);
    EXPECT_EQ(three->m_calc_state, 6);
    // The default section of the construction type.
    EXPECT_EQ(three->m_constr.m_profile.m_kind, 1);
}

// ---------------------------------------------------------------------------------------------
// Recalculation chain over every layout, direction and construction

using MatrixParam = std::tuple<int, int, int>;  // layout index, run direction, construction type

const int kLayouts[5][2] = {{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}};

class RectStairMatrix : public ::testing::TestWithParam<MatrixParam> {};

TEST_P(RectStairMatrix, WholeStair)
{
    const auto [li, dir, type] = GetParam();
    const int nf = kLayouts[li][0], nw = kLayouts[li][1];
    auto s = NewStair(nf, nw, dir, type);
    ASSERT_EQ(s->m_calc_state, 6);
    EXPECT_EQ(s->m_nbanisters, 1);
    EXPECT_EQ(s->m_banister_valid, 1);
    const ACRectStairDim& d = s->m_dim;

    // The goings of every walking line sum to its length.
    double sums[3];
    ASSERT_EQ(d.SumGoingsOfWLines(sums), nw);
    const int slot[3] = {0, nf == 3 && nw == 2 ? 2 : 1, 2};
    for (int w = 0; w < nw; ++w)
        EXPECT_NEAR(sums[slot[w]], s->m_wlines[w].GetLength(), 1e-6) << w;

    // Every entry is a rise, the exit one more.
    EXPECT_EQ(d.m_nrises, d.m_steps_descr_count + (d.m_top_to_floor ? 0 : 1));

    // Each step point one rise of its walking line above the one before.
    double z = s->m_z0;
    int total = 0;
    for (int w = 0; w < nw; ++w) {
        const KCPointAL& wl = s->m_wlines[w];
        for (int j = 0; j < wl.m_point_cnt; ++j, ++total) {
            EXPECT_NEAR(wl.m_points[j].z - z, d.m_rise[w], 1e-9) << w << " " << j;
            z = wl.m_points[j].z;
        }
    }
    EXPECT_NEAR(s->m_wlines[0].m_points[0].z, s->m_z0 + d.m_rise[0], 1e-12);
    EXPECT_EQ(s->m_shapes.m_inner_steps.m_point_cnt, total);
    EXPECT_EQ(s->m_shapes.m_outer_steps.m_point_cnt, total);
    // The top floor is one rise above the last step.
    EXPECT_NEAR(z + d.m_rise[nw - 1], s->m_z0 + d.m_storey_h, 1e-9);

    // The walking rules as a stair builder reads them.
    for (int w = 0; w < nw; ++w) {
        const double h = d.m_rise[w], g = d.m_going_of_wline[w];
        const bool ok = h >= 140.0 && h <= 210.0 && g >= 210.0 && g <= 370.0 && 2 * h + g >= 590.0 && 2 * h + g <= 650.0;
        EXPECT_EQ(s->IsWithinWalkabilityLimits(w), ok ? 1 : 0) << w;
        EXPECT_TRUE(ok) << "default stair " << nf << "/" << nw << " h " << h << " g " << g;
    }

    // The other run direction is the mirror image: the same measures within the stair.
    auto m = NewStair(nf, nw, -dir, type);
    for (const auto& [a, b] : {std::pair{&s->m_shapes.m_inner_steps, &m->m_shapes.m_inner_steps},
                               std::pair{&s->m_shapes.m_outer_steps, &m->m_shapes.m_outer_steps},
                               std::pair{&s->m_shapes.m_inner_overlaps, &m->m_shapes.m_inner_overlaps}}) {
        ASSERT_EQ(a->m_point_cnt, b->m_point_cnt);
        for (int i = 0; i < a->m_point_cnt; ++i) {
            EXPECT_NEAR(a->m_points[i].z, b->m_points[i].z, 1e-9) << i;
            if (i > 0) {
                EXPECT_NEAR(Dist(a->m_points[i], a->m_points[i - 1]), Dist(b->m_points[i], b->m_points[i - 1]), 1e-6) << i;
            }
        }
    }
    for (int i = 0; i < total; ++i)
        EXPECT_NEAR(Dist(s->m_shapes.m_inner_steps.m_points[i], s->m_shapes.m_outer_steps.m_points[i]),
                    Dist(m->m_shapes.m_inner_steps.m_points[i], m->m_shapes.m_outer_steps.m_points[i]), 1e-6)
            << i;
    for (int f = 0; f < nf; ++f) {
        EXPECT_NEAR(s->m_shapes.m_outer_fl[f].m_length, m->m_shapes.m_outer_fl[f].m_length, 1e-9) << f;
        EXPECT_NEAR(s->m_shapes.m_inner_fl[f].m_length, m->m_shapes.m_inner_fl[f].m_length, 1e-9) << f;
        for (int side = 0; side < 2; ++side) {
            const KCPointLine& la = s->m_banister.m_side_parts[side * 3 + f].m_line;
            const KCPointLine& lb = m->m_banister.m_side_parts[side * 3 + f].m_line;
            ASSERT_EQ(la.m_npoints, lb.m_npoints) << f << " " << side;
            for (int j = 0; j < la.m_npoints; ++j) {
                EXPECT_NEAR(la.m_points[j].station, lb.m_points[j].station, 1e-6);
                EXPECT_NEAR(la.m_points[j].z, lb.m_points[j].z, 1e-9);
            }
        }
    }

    // Reversing twice gives the stair back.
    const ACRectStair before(*s);
    ASSERT_EQ(s->ReverseRunDirection(), 0);
    EXPECT_EQ(s->m_info.m_direction, -dir);
    ASSERT_EQ(s->ReverseRunDirection(), 0);
    using namespace stair_compare;
    ExpectPathsEqual(s->m_shapes.m_inner_steps, before.m_shapes.m_inner_steps, "inner steps");
    ExpectPathsEqual(s->m_shapes.m_outer_steps, before.m_shapes.m_outer_steps, "outer steps");
    ExpectPathsEqual(s->m_shapes.m_outer_overlaps, before.m_shapes.m_outer_overlaps, "outer overlaps");
    for (int w = 0; w < 3; ++w)
        ExpectPathsEqual(s->m_wlines[w], before.m_wlines[w], "walking line");
    ExpectBanistersEqual(s->m_banister, before.m_banister, true, "railing");

    // Landing steps of lateral profile stringers may have their own thickness.
    s->m_constr.m_lnd_step_d = 60.0;
    const int c0 = s->m_wlines[0].m_point_cnt, c1 = s->m_wlines[1].m_point_cnt;
    for (int i = 0; i < total; ++i) {
        const bool landing = nw > 1 && (i + 1 == c0 || (nw == 3 && i + 1 == c0 + c1));
        EXPECT_EQ(s->GetStepThickness3D(i), landing && type == 3 ? 60.0 : 40.0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsDirectionsConstructions, RectStairMatrix,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Values(1, -1), ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<MatrixParam>& info) {
                             const int li = std::get<0>(info.param);
                             char name[32];
                             std::snprintf(name, sizeof name, "F%dW%d%sType%d", kLayouts[li][0], kLayouts[li][1],
                                           std::get<1>(info.param) > 0 ? "Right" : "Left", std::get<2>(info.param));
                             return std::string(name);
                         });

// ---------------------------------------------------------------------------------------------
// Outlines

TEST(ACRectStair, StraightFlightWithALanding)
{
    auto s = NewStair(1, 2);
    const ACRectStairDim& d = s->m_dim;
    const KCPointAL& w0 = s->m_wlines[0];
    const KCPointAL& w1 = s->m_wlines[1];
    // One flight up +x from the origin (start direction pi/2); the walking line in its middle.
    EXPECT_NEAR(w0.m_start_x, 0.0, 1e-9);
    EXPECT_NEAR(w0.m_start_y, -500.0, 1e-9);
    EXPECT_NEAR(w0.GetLength(), d.m_ld, 1e-9);
    EXPECT_NEAR(w1.m_start_x, d.m_ld + d.m_lw, 1e-9);
    EXPECT_NEAR(w1.m_start_y, -500.0, 1e-9);
    EXPECT_NEAR(w1.GetLength(), d.m_l[0] - d.m_ld - d.m_lw, 1e-9);
    // Plan points on the outer side at the start and end of the landing.
    EXPECT_NEAR(s->m_shapes.m_plan_x[0], d.m_ld, 1e-9);
    EXPECT_NEAR(s->m_shapes.m_plan_y[0], 0.0, 1e-9);
    EXPECT_NEAR(s->m_shapes.m_plan_x[1], d.m_ld + d.m_lw, 1e-9);
    EXPECT_NEAR(s->m_shapes.m_plan_dir[1], kPi / 2.0, 1e-12);
    // The landing edge is the last point of the first run; the next run starts after it.
    EXPECT_NEAR(w0.m_points[w0.m_point_cnt - 1].x, d.m_ld, 1e-9);
    EXPECT_NEAR(w1.m_points[0].x, d.m_ld + d.m_lw, 1e-9);
    EXPECT_NEAR(s->m_shapes.m_outer_steps.m_points[w0.m_point_cnt].x, d.m_ld + d.m_lw, 1e-9);
    EXPECT_EQ(s->m_shapes.m_handover[0], w0.m_point_cnt - 1);
    EXPECT_NEAR(s->m_shapes.m_lnd_height[0], 8.0 * 2750.0 / 16.0, 1e-9);
}

TEST(ACRectStair, TwoFlightsPlan)
{
    auto s = NewStair(2, 2);
    const ACRectStairShapes& sh = s->m_shapes;
    // Up +y, then to +x: the inner side 1000 to the right, the corner square 1000 x 1000.
    EXPECT_NEAR(sh.m_inner_steps.m_start_x, 1000.0, 1e-9);
    EXPECT_NEAR(sh.m_inner_steps.m_elements[0].ey, 1925.0, 1e-9);
    EXPECT_NEAR(sh.m_outer_steps.m_elements[2].sy, 2925.0, 1e-9);
    EXPECT_NEAR(sh.m_plan_x[0], 0.0, 1e-9);
    EXPECT_NEAR(sh.m_plan_y[0], 1925.0, 1e-9);
    EXPECT_NEAR(sh.m_plan_x[1], 1000.0, 1e-9);
    EXPECT_NEAR(sh.m_plan_y[1], 2925.0, 1e-9);
    // The first step of flight 2 stands at the corner square's edge on both sides.
    const int k = s->m_wlines[0].m_point_cnt;
    EXPECT_NEAR(sh.m_inner_steps.m_points[k].x, 1000.0, 1e-9);
    EXPECT_NEAR(sh.m_outer_steps.m_points[k].x, 1000.0, 1e-9);
    EXPECT_NEAR(sh.m_outer_steps.m_points[k].y, 2925.0, 1e-9);
    // Heights at the landing joint; the top floor's edge stands back by the overlap.
    EXPECT_NEAR(sh.m_outer_fl[0].m_user_d2, 8.0 * 2750.0 / 16.0, 1e-9);
    EXPECT_NEAR(sh.m_inner_fl[1].m_user_d1, 8.0 * 2750.0 / 16.0, 1e-9);
    EXPECT_NEAR(sh.m_outer_fl[1].m_user_d2, 2750.0, 1e-9);
    const BCArcLinePoint& top = sh.m_outer_steps.m_points[sh.m_outer_steps.m_point_cnt];
    EXPECT_EQ(top.flag, 1);
    EXPECT_NEAR(top.x, 2955.0 - 30.0, 1e-9);
    EXPECT_NEAR(top.z, 2750.0, 1e-9);
    // Rear edges: 30 under the next step, at the lower step's height.
    EXPECT_NEAR(sh.m_inner_overlaps.m_points[1].y, 305.0, 1e-9);
    EXPECT_NEAR(sh.m_inner_overlaps.m_points[1].z, 2750.0 / 16.0, 1e-9);
    EXPECT_EQ(sh.m_inner_overlaps.m_points[1].flag, 1);
    double xmin, ymin, xmax, ymax;
    sh.GetBoundingBox(xmin, ymin, xmax, ymax);
    EXPECT_NEAR(xmin, 0.0, 1e-9);
    EXPECT_NEAR(ymax, 2925.0, 1e-9);
    EXPECT_NEAR(xmax, 2955.0, 1e-9);
    double cx, cy;
    sh.GetCenter(cx, cy);
    EXPECT_NEAR(cy, 2925.0 / 2.0, 1e-9);
    // Parallels of the inner side 500 into the stair: a mitred copy, or one round the turn.
    BCArcLine mitred, round;
    round.AllocElements(8);
    EXPECT_EQ(sh.GetOffsetWLine(-1, 500.0, mitred), 0);
    EXPECT_EQ(sh.GetOffsetWLine(1, -500.0, round), 0);
    for (const BCArcLine* p : {&mitred, &round}) {
        EXPECT_NEAR(p->m_start_x, 500.0, 1e-9);
        EXPECT_NEAR(p->m_start_y, 0.0, 1e-9);
        EXPECT_NEAR(p->m_end_y, 2425.0, 1e-9);
    }
    EXPECT_NEAR(mitred.m_elements[0].r, 2425.0, 1e-9);
    EXPECT_NEAR(round.m_elements[0].r, 1925.0, 1e-9);
}

TEST(ACRectStair, TopExitOnTheFloor)
{
    auto s = NewStair(1, 1);
    s->m_dim.m_top_to_floor = 1;
    ASSERT_EQ(s->m_dim.RecalcFloorplan(), 0);
    ASSERT_EQ(s->RecalcRectStair(0, 0), 0);
    const BCArcLine& o = s->m_shapes.m_outer_steps;
    EXPECT_EQ(o.m_point_cnt, 16);
    EXPECT_NEAR(o.m_points[15].z, 2750.0, 1e-9);
    EXPECT_EQ(o.m_points[16].flag, 0);
    EXPECT_EQ(s->m_shapes.m_inner_steps.m_points[16].flag, 0);
    EXPECT_EQ(s->m_shapes.m_end_overlap, 0.0);
}

TEST(ACRectStair, ThirdFlightCrossingTheFirst)
{
    // Turns of 120/120 with inner lengths 2000, 1000 and 1100: the third inner line comes
    // back across the first; 900 stops short of it.
    for (double il2 : {1100.0, 900.0}) {
        ACRectStair s;
        s.InitFromNewType(3, 0, 3, 1);
        ACRectStairDim& d = s.m_dim;
        d.m_a[0] = d.m_a[1] = 120.0;
        d.m_a_rad[0] = d.m_a_rad[1] = 2.0 * kPi / 3.0;
        const double il[3] = {2000.0, 1000.0, il2};
        d.m_corner_d = ACRectStairDim::CalcOuterLengths(3, d.m_w, d.m_l, il, d.m_a_rad);
        d.CalcInnerLengths();
        kctest::TraceCapture trace;
        const double placement[4] = {0.0, 0.0, 0.0, 0.0};
        const int r = s.m_shapes.InitShapes(placement, s.m_info, d);
        EXPECT_EQ(r, il2 > 1000.0 ? -1 : 0) << il2;
        EXPECT_EQ(trace.HasLine(u"DIMCHK: intersection of lines"), il2 > 1000.0) << il2;
        if (il2 > 1000.0) {
            EXPECT_EQ(s.SetShapesAndCalcLines(), -1);
            EXPECT_TRUE(trace.Has(u"KCErrReturnI::ACRectStair::SetShapesAndCalcLines"));
        }
    }
}

TEST(ACRectStair, OverlapsNeedEqualStepCounts)
{
    auto s = NewStair(1, 1);
    ACRectStairShapes& sh = s->m_shapes;
    const BCArcLine inner(sh.m_inner_overlaps), outer(sh.m_outer_overlaps);
    ASSERT_EQ(sh.m_outer_steps.m_point_cnt, 15);
    sh.m_inner_steps.m_point_cnt = 14;
    kctest::TraceCapture trace;
    EXPECT_EQ(sh.SetOverlaps(), -1);
    stair_compare::ExpectPathsEqual(sh.m_inner_overlaps, inner, "inner overlaps");
    stair_compare::ExpectPathsEqual(sh.m_outer_overlaps, outer, "outer overlaps");
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::ACRectStairShapes::SetOverlaps"));
}

TEST(ACRectStair, StepLinesOfTheSides)
{
    auto s = NewStair(3, 3);
    const ACBanister& b = s->m_banister;
    // The railing's lines come from the outline paths; both stair kinds build them alike.
    KCPointLine a[3], c[3];
    for (int on_first : {1, 0}) {
        ASSERT_EQ(ACRectStairShapes::GetStepLines(b.m_outlines[0], b.m_outlines[1], on_first, 1, a[0], a[1], a[2], 0.0,
                                                  0.0, 0.0),
                  0);
        ASSERT_EQ(ACStair::RailingStepLines(b.m_outlines[0], b.m_outlines[1], on_first, 1, c[0], c[1], c[2], 0.0, 0.0,
                                            0.0),
                  0);
        for (int f = 0; f < 3; ++f)
            stair_compare::ExpectLinesEqual(a[f], c[f], "step line");
    }
    // Each flight of the inner side: a nosing and a rear edge per step.
    EXPECT_GE(b.m_side_parts[0].m_line.m_npoints, 2 * 6);
    EXPECT_NEAR(b.m_side_parts[0].m_line.m_length, 1650.0, 1e-9);

    // Paths of 2 or 4 elements are no stair sides.
    for (int n : {2, 4}) {
        BCArcLine p;
        p.AllocElements(5);
        p.AllocPoints(4);
        p.SetStart(0.0, 0.0, 0.0);
        for (int k = 0; k < n; ++k)
            p.AppendElement(100.0, 0.0);
        kctest::TraceCapture trace;
        EXPECT_EQ(ACRectStairShapes::GetStepLines(p, p, 1, 1, a[0], a[1], a[2], 0.0, 0.0, 0.0), -1) << n;
        EXPECT_TRUE(trace.Has(u"KCErrReturnI::ACRectStairShapes::GetStepLines")) << n;
    }
}

// ---------------------------------------------------------------------------------------------
// Construction, stringers and railing

TEST(ACRectStair, ConstructionNeedsCompleteSteps)
{
    auto s = NewStair(2, 2);
    s->m_calc_state = 4;
    const ACRectStair before(*s);
    EXPECT_EQ(s->ConstructStair(1, 1), -1);
    EXPECT_EQ(s->m_calc_state, 4);
    for (int f = 0; f < 2; ++f)
        stair_compare::ExpectLinesEqual(s->m_constr.m_beam_a[f], before.m_constr.m_beam_a[f], "beam a");
    stair_compare::ExpectBanistersEqual(s->m_banister, before.m_banister, true, "railing");

    // A new construction that cannot be built: -7 and a trace, for the command to restore.
    ACConstr c = s->m_constr;
    c.m_type = 9;
    kctest::TraceCapture trace;
    EXPECT_EQ(s->RecalcFromNewConstr(c), -7);
    EXPECT_EQ(s->m_constr.m_type, 3);
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::ACRectStair::RecalcFromNewConstr"));
    EXPECT_EQ(s->m_info.m_selected[1], -1);
}

TEST(ACRectStair, FailedSaddledStringersLeaveTheStair)
{
    auto s = std::make_unique<ACRectStair>();
    s->m_nbanisters = 1;
    s->m_constr.m_type = 2;
    s->m_strings[0].m_ref_profile.AllocPoints(2);  // no room for the stringer's profile
    kctest::TraceCapture trace;
    ASSERT_EQ(s->InitFromNewType(2, 0, 2, 1), 0);
    EXPECT_TRUE(trace.HasLine(u"CalculateNewSaddledStrings [inner 1]"));
    EXPECT_EQ(s->m_calc_state, 6);
    EXPECT_EQ(s->m_banister_valid, 1);
    EXPECT_GT(s->m_banister.m_side_parts[0].m_line.m_npoints, 0);

    // With room the stringers follow the steps, their control points from the goings.
    auto t = NewStair(2, 2, 1, 2);
    EXPECT_EQ(t->m_strings[1].m_side, 1);
    EXPECT_EQ(t->m_strings[0].m_profile_mode, 1);
    EXPECT_EQ(t->m_strings[0].m_options, 1028);  // bottom tread setting 3
    EXPECT_GT(t->m_strings[0].m_ref_profile.m_point_cnt, 0);
    EXPECT_GT(t->m_strings[0].m_nlower, 0);
    EXPECT_EQ(t->CalculateNewSaddledStrings(0), 0);
    t->m_constr.m_type = 1;
    EXPECT_EQ(t->CalculateNewSaddledStrings(0), -1);
}

// The stringers are rebuilt in place, in the room of their last rebuild: a stair whose storey
// height went up and came back, twice, equals the stair computed once at that height, for every
// flight count of saddled stringers.
TEST(ACRectStair, SaddledStringersRebuiltInPlace)
{
    for (int nf = 1; nf <= 3; ++nf) {
        auto once = NewStair(nf, nf, 1, 2);
        auto edited = NewStair(nf, nf, 1, 2);
        const double h = edited->m_dim.m_storey_h;
        for (double v : {h + 20.0, h, h + 20.0, h}) {
            ACRectStairDim d(edited->m_dim);
            ASSERT_EQ(d.SetStoreyHeight(v), 0) << v;
            edited->m_dim = d;
            ASSERT_EQ(edited->RecalcRectStair(1, 1), 0) << v;
        }
        ASSERT_GT(edited->m_strings[0].m_nsections, 0);
        stair_compare::ExpectRectStairsEqual(*edited, *once, std::to_string(nf) + " flights");
    }
}

TEST(ACRectStair, ConstructionInput)
{
    auto s = NewStair(1, 2, 1, 0);
    s->m_dim.m_going_of_wline[1] = 260.0;
    ACConstrInput in;
    s->FillConstrInput(in);
    EXPECT_EQ(in.m_layout, 1);
    EXPECT_EQ(in.m_nwlines, 2);
    EXPECT_EQ(in.m_lat_profile, 1);
    EXPECT_EQ(in.m_wline_count[0], 8);
    EXPECT_EQ(in.m_wline_count[1], 7);
    EXPECT_EQ(in.m_handover, s->m_shapes.m_handover);
    EXPECT_EQ(in.m_going[0], 275.0);
    EXPECT_EQ(in.m_going[1], 260.0);  // the run after the landing
    EXPECT_NEAR(in.m_pitch[1], std::atan2(2750.0 / 16.0, 260.0), 1e-12);
    EXPECT_EQ(in.m_dwall[0], 50.0 + 100.0);  // saddled beams: the outer beam distance added
    EXPECT_EQ(in.m_inner_r, 0.0);
    EXPECT_EQ(in.m_flight_lines, s->m_shapes.m_outer_fl);
}

TEST(ACRectStair, RailingHandOver)
{
    // Three flights with the landing through the middle one.
    auto s = NewStair(3, 2);
    const ACBanister& b = s->m_banister;
    EXPECT_EQ(b.m_type, 0);
    EXPECT_EQ(b.m_stair_code, 5);
    EXPECT_EQ(b.m_right_corners, 1);
    EXPECT_EQ(b.m_mid_offset, 1000.0);
    EXPECT_EQ(b.m_hr_base, 2750.0);
    EXPECT_EQ(b.m_side_parts[0].m_lnd_start, 1);
    EXPECT_EQ(b.m_side_parts[1].m_lnd_start, 0);
    EXPECT_EQ(b.m_side_parts[2].m_lnd_start, 1);
    EXPECT_EQ(b.m_side_parts[3].m_lnd_start, 0);
    EXPECT_EQ(b.m_side_parts[1].m_angle0, kPi / 2.0);
    EXPECT_EQ(b.m_side_parts[1].m_angle1, kPi / 2.0);
    EXPECT_EQ(b.m_side_parts[4].m_cut_allow, 0);
    EXPECT_EQ(b.m_side_parts[2].m_going, 275.0);
    EXPECT_EQ(b.m_side_parts[0].m_going_split, -1);

    // Turns other than square are cut: 42 before, 21 after, 63 in the middle flight.
    auto t = NewStair(3, 3);
    t->m_dim.m_l[1] = 3000.0;  // room for the middle step between two turns of 100 degrees
    ASSERT_EQ(t->m_dim.SetTurnAngle(0, 0, 100.0), 0);
    ASSERT_EQ(t->m_dim.SetTurnAngle(1, 0, 100.0), 0);
    ASSERT_EQ(t->RecalcRectStair(1, 1), 0);
    const ACBanister& c = t->m_banister;
    EXPECT_EQ(c.m_right_corners, 0);
    double after = 0.0;
    EXPECT_DOUBLE_EQ(c.m_mid_offset, CalcOffsetCornerDistances(100.0 * kPi / 180.0, 1000.0, 1000.0, after));
    const int masks[6] = {42, 63, 21, 42, 63, 21};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(c.m_side_parts[k].m_cut_mask, masks[k]) << k;
        EXPECT_EQ(c.m_side_parts[k].m_cut_allow, masks[k]) << k;
    }

    // A straight flight with a landing at a fixed height: the second going after the landing.
    auto l = NewStair(1, 2);
    l->m_dim.m_lnd_h[0] = 1500.0;
    ASSERT_EQ(l->m_dim.RecalcFloorplan(), 0);
    ASSERT_EQ(l->RecalcRectStair(0, 0), 0);
    const ACBanisterSidePart& sp = l->m_banister.m_side_parts[0];
    EXPECT_EQ(sp.m_going_split, l->m_wlines[0].m_point_cnt - 1);
    EXPECT_EQ(l->m_banister.m_side_parts[3].m_going_split, sp.m_going_split);
    EXPECT_DOUBLE_EQ(sp.m_slope, std::atan2(1500.0 / 8.0, 275.0));
    EXPECT_DOUBLE_EQ(sp.m_slope2, std::atan2(1250.0 / 8.0, 275.0));
    EXPECT_EQ(sp.m_going2, 275.0);

    // Lateral profile stringers: their lines under the railing, the stringer distances handed on.
    auto p = NewStair(2, 2, 1, 3);
    const ACBanisterSidePart& q = p->m_banister.m_side_parts[3];
    EXPECT_EQ(q.m_constr_type, 3);
    EXPECT_GT(q.m_string_line.m_npoints, 0);
    EXPECT_EQ(p->m_banister.m_string_rise_step[0], p->m_constr.m_dstep);
    EXPECT_EQ(p->m_banister.m_string_rise_lnd[1], p->m_constr.m_lnd_dstep);
    const double offset = p->GetBanisterStartOffset(0, 1);
    EXPECT_NEAR(q.m_string_line.m_points[0].station,
                p->m_constr.m_lp_lines[2][0].m_points[0].station + offset, 1e-9);

    // Copies carry the railing count and its valid flag.
    p->m_banister_valid = 0;
    const ACRectStair copy(*p);
    EXPECT_EQ(copy.m_nbanisters, 1);
    EXPECT_EQ(copy.m_banister_valid, 0);
    // Without a railing nothing is handed over.
    ACRectStair none;
    ASSERT_EQ(none.InitFromNewType(1, 0, 1, 1), 0);
    EXPECT_EQ(none.m_banister_valid, 0);
    EXPECT_EQ(none.m_banister.m_side_parts[0].m_line.m_npoints, 0);
}

TEST(ACRectStair, WalkingAreaThroughATurn)
{
    auto s = NewStair(2, 2);
    s->m_dim.m_dlnd[0] = 825.0;
    s->m_dim.m_dlnd[1] = 550.0;
    double goings = 0.0;
    // The middle of the walking area of 1000 wide flights: 500.
    EXPECT_EQ(s->GetWalkingAreaOfTurn(0, goings, 0, 2.0), 1);
    EXPECT_DOUBLE_EQ(goings, s->m_dim.GetGoingsAlongTurn(0, 500.0));
    EXPECT_EQ(s->GetWalkingAreaOfTurn(0, goings, 1, 1000.0), 0);
    EXPECT_DOUBLE_EQ(goings, s->m_dim.GetGoingsAlongTurn(0, 600.0));
}

TEST(ACRectStair, SetterEntries)
{
    auto s = NewStair(2, 2);
    ASSERT_EQ(s->SetGPlus(320.0, 2, 0), 0);
    EXPECT_EQ(s->m_dim.m_steps_descr_kind[2], STEP_SET0);
    EXPECT_EQ(s->m_calc_state, 6);
    ASSERT_EQ(s->SetStartDirection(3.0 * kPi), 0);
    EXPECT_NEAR(s->m_a0, kPi, 1e-12);
    EXPECT_NEAR(s->m_shapes.m_outer_steps.m_start_angle, kPi, 1e-12);

    // A refused step: the texts, and -1 for the command to restore.
    s->m_dim.m_dlnd[0] = 5000.0;
    s->m_dim.m_il[0] = 100.0;
    kctest::TraceCapture trace;
    EXPECT_EQ(s->RecalcRectStair(0, 0), -1);
    EXPECT_TRUE(trace.HasLine(u"SetShapesAndCalcLines() failed"));
    EXPECT_EQ(s->ReverseRunDirection(), -1);
    EXPECT_EQ(s->m_info.m_direction, -1);  // the caller restores its copy
}

}  // namespace
