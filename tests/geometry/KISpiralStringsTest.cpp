#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/geometry/KCPointArc.h"
#include "geometry/KISpiralStrings.h"
#include "model/ACSpiralStair.h"
#include "tests/common/TraceCapture.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The default spiral stair (30 treads of 24 degrees, rise 5500 / 31) with the given stringer
// style; the outer stringer stands beside the steps.
ACSpiralStair Stair(int style)
{
    ACSpiralStair s;
    s.m_constr.m_string_style = style;
    return s;
}

// Where the stringer's top edge, 20 above the nosings square to their line, meets the bottom
// level: its foot, worked from the first tread's front corner on the developed radius r.
double FootStation(const ACSpiralStair& s, int outer, double r, double bottom)
{
    SpiralStepLines sl;
    EXPECT_EQ(s.SpiralCalcStep(sl, 0), 1);
    const double rise = s.m_steps.m_rises[0];
    const double f = std::atan2(rise, r * s.m_steps.CommonAngle() * kDeg);
    const double u = outer ? sl.m_outer_front_da : sl.m_inner_front_da;
    const double big_r = outer ? s.m_dim.m_outer_r : s.m_dim.m_inner_r;
    const double x0 = -r * u - 20.0 * std::sin(f) * r / big_r;
    const double y0 = rise + 20.0 * std::cos(f);
    return x0 - (y0 - bottom) / std::tan(f);
}

TEST(KISpiralStrings, OuterStringerOutline)
{
    for (const auto& [style, bottom] : {std::pair{5, 0.0}, {8, -150.0}}) {
        const ACSpiralStair s = Stair(style);
        KISpiralStrings k;
        ASSERT_EQ(k.Create(s, 1, 1), 1);
        EXPECT_EQ(k.m_valid, 1);
        EXPECT_EQ(k.m_lateral_outer, 1);
        EXPECT_EQ(k.m_cut_bottom, 0);
        EXPECT_EQ(k.m_bottom, bottom);
        // nothing taken off the boundary's radius with the flag
        EXPECT_EQ(k.m_r, 1100.0);
        EXPECT_NEAR(k.m_turn, 2.0 * kPi * 1100.0, 1e-9);
        EXPECT_NEAR(k.m_two_turns, 4.0 * kPi * 1100.0, 1e-9);
        EXPECT_GT(k.m_width, 0.0);
        // both outlines start at the foot of the top edge on the bottom level
        const double foot = FootStation(s, 1, 1100.0, bottom);
        EXPECT_NEAR(k.m_upper.m_start_x, foot, 1e-6);
        EXPECT_NEAR(k.m_upper.m_start_y, bottom, 1e-6);
        EXPECT_NEAR(k.m_lower.m_start_x, foot, 1e-6);
        EXPECT_NEAR(k.m_lower.m_start_y, bottom, 1e-6);
        // the lower outline runs along the bottom to the lower edge's foot, one width further
        const double f = std::atan2(s.m_steps.m_rises[0], 1100.0 * 24.0 * kDeg);
        ASSERT_GT(k.m_lower.GetCount(), 0);
        EXPECT_NEAR(k.m_lower.m_elements[0].r, k.m_width / std::sin(f), 1e-6);
        // and both end at the top edge's end, at the floor above
        EXPECT_NEAR(k.m_lower.m_end_x, k.m_upper.m_end_x, 1e-6);
        EXPECT_NEAR(k.m_upper.m_end_y, 5500.0 + 20.0 * std::cos(f), 1e-6);
    }
}

TEST(KISpiralStrings, StepLinesAndRadiiBySide)
{
    ACSpiralStair s = Stair(3);
    s.m_constr.m_dist[3] = 5.0;  // clearance
    KISpiralStrings k;
    ASSERT_EQ(k.Create(s, 0, 0), 1);
    // inner: newel 62.5 + clearance 5 + half the 15 plate
    EXPECT_NEAR(k.m_r, 75.0, 1e-12);
    EXPECT_EQ(k.m_lateral_inner, 1);
    EXPECT_EQ(k.m_cut_bottom, 1);
    SpiralStepLines sl;
    ASSERT_EQ(s.SpiralCalcStep(sl, 0), 1);
    const double rise = s.m_steps.m_rises[0];
    EXPECT_NEAR(k.m_upper_steps.m_start_x, -75.0 * sl.m_inner_front_da, 1e-12);
    EXPECT_NEAR(k.m_upper_steps.m_start_y, rise, 1e-12);
    // 30 treads: the last tread's top, beyond the last step's angle and the rear offset
    EXPECT_NEAR(k.m_upper_steps.m_end_y, 30.0 * rise, 1e-9);
    EXPECT_NEAR(k.m_upper_steps.m_end_x, 75.0 * (720.0 * kDeg + sl.m_inner_rear_da), 1e-9);
    EXPECT_NEAR(k.m_lower_steps.m_end_y, 30.0 * rise - 40.0, 1e-9);
    // the foot cut square 300 before the first tread
    EXPECT_NEAR(k.m_upper.m_start_x, -75.0 * sl.m_inner_front_da - 300.0, 1e-9);
    EXPECT_NEAR(k.m_lower.m_start_x, k.m_upper.m_start_x, 1e-9);

    // the outer stringer with only the outer one: it carries the steps, it does not run beside them
    s.m_constr.m_subtype = 1;
    ASSERT_EQ(k.Create(s, 1, 0), 1);
    EXPECT_EQ(k.m_lateral_outer, 0);
    EXPECT_EQ(k.m_lower.GetCount(), 0);
    EXPECT_NEAR(k.m_r, 1100.0 - 5.0, 1e-12);
    // with walls it stands the wall distance in
    s.m_info.m_use_walls = 1;
    ASSERT_EQ(k.Create(s, 1, 0), 1);
    EXPECT_NEAR(k.m_r, 1100.0 - 50.0 - 5.0, 1e-12);
}

TEST(KISpiralStrings, FailsWithoutAFirstStep)
{
    kctest::TraceCapture trace;
    ACSpiralStair s = Stair(5);
    s.m_steps.FrontOuter() = 5000.0;
    KISpiralStrings k;
    EXPECT_EQ(k.Create(s, 1, 1), 0);
    EXPECT_EQ(k.m_valid, 0);
    EXPECT_TRUE(trace.Has(u"KISpiralStrings::Create::84"));
}

// The edge factors of the spiral stringer styles: the angle by which the stringer's foot lies
// before the stair's start, |start station of the lower outline| / developed radius.
TEST(KISpiralStrings, EdgeFactorsOfTheSpiralStringer)
{
    KISpiralStrings::Install();
    for (int style : {5, 8}) {
        const ACSpiralStair s = Stair(style);
        const double bottom = style == 8 ? -150.0 : 0.0;
        EXPECT_NEAR(s.GetOuterEdgeFactor(), std::fabs(FootStation(s, 1, 1100.0, bottom)) / 1100.0, 1e-9) << style;
        // the inner one with the plate's width and clearance counted: its centre line at 70
        EXPECT_NEAR(s.GetInnerEdgeFactor(), std::fabs(FootStation(s, 0, 70.0, bottom)) / 70.0, 1e-9) << style;
        EXPECT_GT(s.GetOuterEdgeFactor(), 20.0 * kDeg);
    }
    // a stair without stringers beside the steps falls back on the edge distance
    ACSpiralStair spindle = Stair(5);
    spindle.m_constr.m_type = 4;
    ASSERT_EQ(spindle.SpiralRecalcFlight(0), 0);
    SpiralStepLines sl;
    ASSERT_EQ(spindle.SpiralCalcStep(sl, 0), 1);
    EXPECT_NEAR(spindle.GetInnerEdgeFactor(), 50.0 / spindle.m_dim.m_outer_r + sl.m_outer_front_da, 1e-12);
    ACSetSpiralStringsFunction(nullptr);
}

// Each failure of the build, where the stair's values can reach it: 0 and the traced line.
TEST(KISpiralStrings, CreateFailures)
{
    KISpiralStrings probe;
    ASSERT_EQ(probe.Create(Stair(3), 1, 0), 1);
    const double r = probe.m_r;
    const ACSpiralStair base = Stair(3);
    const double f = std::atan2(base.m_steps.m_rises[0], r * base.m_steps.CommonAngle() * kDeg);
    // The foot's cut square to the run at the bottom allowance: between the starts of the top
    // edge and of the lower edge (its parallel one width further) only the top edge is met.
    const double ox = -base.m_constr.m_dist[4] * std::sin(f) * r / base.m_dim.m_outer_r;
    const double between = 10000.0 * std::cos(f) - ox - 0.5 * probe.m_width * std::sin(f);
    // A level bottom cut between the ends of the lower and the top edge of style 8.
    KISpiralStrings eight;
    ASSERT_EQ(eight.Create(Stair(8), 1, 0), 1);
    const double top = 0.5 * (eight.m_upper.m_end_y + eight.m_lower.m_elements[eight.m_lower.GetCount() - 1].sy);

    // Level treads of no thickness and no allowances: the stringer has no width.
    void (*no_width)(ACSpiralStair&, double) = [](ACSpiralStair& s, double) {
        s.m_steps.m_rises[0] = 0.0;
        s.m_dim.m_step_d = 0.0;
        s.m_constr.m_dist[4] = s.m_constr.m_dist[5] = 0.0;
    };
    struct Case {
        const char* name;
        int style;
        int side;
        int line;
        void (*tweak)(ACSpiralStair&, double);
        double value;
    };
    const Case cases[] = {
        {"no first step", 3, 1, 84, [](ACSpiralStair& s, double) { s.m_steps.FrontOuter() = 5000.0; }, 0.0},
        {"no width, outer", 3, 1, 152, no_width, 0.0},
        {"no width, inner", 3, 0, 276, no_width, 0.0},
        {"foot cut before the top edge", 3, 1, 381, [](ACSpiralStair& s, double) { s.m_constr.m_dist[2] = 1e6; }, 0.0},
        {"level cut below the lower edge", 7, 1, 392, [](ACSpiralStair& s, double) { s.m_constr.m_dist[0] = 1e6; },
         0.0},
        {"foot cut before the lower edge", 3, 1, 415, [](ACSpiralStair& s, double v) { s.m_constr.m_dist[2] = v; },
         between},
        {"bottom below the top edge", 8, 1, 430, [](ACSpiralStair& s, double) { s.m_constr.m_dist[0] = 1e6; }, 0.0},
        {"bottom above the lower edge", 8, 1, 437, [](ACSpiralStair& s, double v) { s.m_constr.m_dist[0] = -v; }, top},
    };
    for (const Case& c : cases) {
        kctest::TraceCapture trace;
        ACSpiralStair s = Stair(c.style);
        c.tweak(s, c.value);
        KISpiralStrings k;
        EXPECT_EQ(k.Create(s, c.side, 0), 0) << c.name;
        EXPECT_EQ(k.m_valid, 0) << c.name;
        const std::string want = "KCErrReturnI::KISpiralStrings::Create::" + std::to_string(c.line) + "::";
        EXPECT_TRUE(trace.Has(std::u16string(want.begin(), want.end()))) << c.name;
    }
}

TEST(KISpiralStrings, WireArcDivision)
{
    EXPECT_EQ(KISpiralStrings::WireArcParts(3.0 * kDeg), 0);
    EXPECT_EQ(KISpiralStrings::WireArcParts(-174.0 * kDeg), 34);
    EXPECT_EQ(KISpiralStrings::WireArcParts(5.0 * kDeg), 1);
    EXPECT_EQ(KISpiralStrings::WireArcParts(700.0 * kDeg), 126);
    EXPECT_EQ(KISpiralStrings::WireArcCount(2.0 * kPi), 3);
    EXPECT_EQ(KISpiralStrings::WireArcCount(3.041592653589793), 1);
    EXPECT_EQ(KISpiralStrings::WireArcCount(0.0), 0);
}

// The faces for the 3D view: arcs a stringer width apart about the centre line, from the foot
// to the top of the upper outline, heights from the two outlines.
TEST(KISpiralStrings, FacesForThe3DView)
{
    KISpiralStrings::Install();
    for (int dir : {1, -1}) {
        for (int side : {1, 0}) {
            ACSpiralStair s = Stair(5);
            s.m_info.m_direction = dir;
            ASSERT_EQ(s.SpiralRecalcFlight(0), 0);
            KISpiralStrings k;
            ASSERT_EQ(k.Create(s, side, 0), 1);
            const std::string at = "dir " + std::to_string(dir) + " side " + std::to_string(side);
            KCPointArc in[8], out[8];
            int n = 8;
            ASSERT_EQ(k.GetWire3DLines(in, out, n), 1) << at;
            ASSERT_GE(n, 2) << at;
            SpiralStepLines sl;
            ASSERT_EQ(s.SpiralCalcStep(sl, 0), 1);
            const double edge = side ? s.GetOuterEdgeFactor() : s.GetInnerEdgeFactor();
            // the foot: the edge factor before the stair's start (the front line of step 0)
            const double a0 = sl.m_angle0 - dir * edge;
            EXPECT_NEAR(in[0].m_radius, k.m_r - k.m_b / 2.0, 1e-9) << at;
            EXPECT_NEAR(out[0].m_radius, k.m_r + k.m_b / 2.0, 1e-9) << at;
            EXPECT_NEAR(in[0].m_x1, sl.m_cx + in[0].m_radius * std::sin(a0), 1e-6) << at;
            EXPECT_NEAR(in[0].m_y1, sl.m_cy + in[0].m_radius * std::cos(a0), 1e-6) << at;
            // the first pair spans the upper outline's first element
            const BCArcLineElement& e0 = k.m_upper.m_elements[0];
            EXPECT_NEAR(std::fabs(in[0].m_sweep), (e0.ex - e0.sx) / k.m_r, 1e-9) << at;
            double total = 0.0;
            for (int i = 0; i < n; ++i) {
                EXPECT_GT(dir * in[i].m_sweep, 0.0) << at;
                EXPECT_LT(std::fabs(in[i].m_sweep), kPi - 0.1 + 1e-9) << at;
                EXPECT_EQ(in[i].m_sweep, out[i].m_sweep) << at;
                EXPECT_EQ(in[i].m_npoints, KISpiralStrings::WireArcParts(in[i].m_sweep) + 1) << at;
                if (i + 1 < n) {
                    EXPECT_LT(Dist(in[i].m_x2, in[i].m_y2, in[i + 1].m_x1, in[i + 1].m_y1), 1e-6) << at;
                }
                total += std::fabs(in[i].m_sweep);
                // heights: the top edge on the inner face, the lower edge on the outer one, the
                // stringer's developed width apart (measured upright) along the slope
                for (int j = 0; j < in[i].m_npoints; ++j) {
                    const double st = k.m_r * (total - std::fabs(in[i].m_sweep) + in[i].m_points[j].angle_from_start - edge);
                    EXPECT_NEAR(in[i].m_points[j].z, k.m_upper.GetYAtX(st), 1e-6) << at << " arc " << i;
                }
            }
            // and the last pair ends at the upper outline's end
            EXPECT_NEAR(k.m_r * (total - edge), k.m_upper.m_end_x, 1e-6) << at;
            const double f = std::atan2(s.m_steps.m_rises[0], k.m_r * s.m_steps.CommonAngle() * kDeg);
            const KCPointArc& mid_in = in[n / 2];
            const KCPointArc& mid_out = out[n / 2];
            const int m = mid_in.m_npoints / 2;
            EXPECT_NEAR(mid_in.m_points[m].z - mid_out.m_points[m].z, k.m_width / std::cos(f), 1e-6) << at;

            // Too little room: nothing is written.
            KCPointArc a[8], b[8];
            int room = n - 1;
            EXPECT_EQ(k.GetWire3DLines(a, b, room), 0) << at;
            EXPECT_EQ(room, n - 1);
            for (int i = 0; i < 8; ++i)
                EXPECT_TRUE(a[i].m_radius == 0.0 && a[i].m_npoints == 0 && b[i].m_npoints == 0) << at;
            room = 0;
            EXPECT_EQ(k.GetWire3DLines(a, b, room), 0) << at;
        }
    }
    // The outer faces only for a stringer beside the steps; an unbuilt stringer has none.
    ACSpiralStair s = Stair(5);
    s.m_constr.m_subtype = 1;
    KISpiralStrings k;
    KCPointArc a[8], b[8];
    int n = 8;
    EXPECT_EQ(k.GetWire3DLines(a, b, n), 0);
    ASSERT_EQ(k.Create(s, 1, 0), 1);
    EXPECT_EQ(k.GetWire3DLines(a, b, n), 0);
    ASSERT_EQ(k.Create(s, 0, 0), 1);
    EXPECT_EQ(k.GetWire3DLines(a, b, n), 1);
    // a level bottom cut keeps the first outer face at the bottom
    s = Stair(7);
    ASSERT_EQ(k.Create(s, 1, 0), 1);
    n = 8;
    ASSERT_EQ(k.GetWire3DLines(a, b, n), 1);
    for (int j = 0; j < b[0].m_npoints; ++j)
        EXPECT_EQ(b[0].m_points[j].z, k.m_lower.m_start_y);
    ACSetSpiralStringsFunction(nullptr);
}

}  // namespace
