/*
 * Checks KISpiralStep against the corners that ACSpiralStair::SpiralCalcStep reports for the same
 * step. It covers refusals and their trace lines, the closed outline of a step in both turning
 * directions, a half-turn step and the exit extensions of the last step. Each case binds a
 * KISpiralStep to a stair with Init before any CalcSpiralStep or CalcInnerOuterSpiralStep call.
 * The helpers reduce a BCArcLine to its corners and its per-radius arc sweeps, so paths can be
 * compared with the reference corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/KISpiralStep.h"
#include "model/ACSpiralStair.h"
#include "model/SpiralStepLines.h"
#include "tests/common/TraceCapture.h"
#include "tests/geometry/GeometryFixture.h"

using namespace geomtest;

namespace {

struct Pt {
    double x, y;
};

// The corners of the path's elements in order: the start, then the end of every straight and
// arc (pure turns add nothing).
std::vector<Pt> Vertices(const BCArcLine& p)
{
    // The start comes from the path itself, not from an element, so a closed outline of front
    // edge, outer arc, rear edge and inner arc yields five entries, the first repeated at the end.
    std::vector<Pt> v{{p.m_start_x, p.m_start_y}};
    for (int i = 0; i < p.m_cnt; ++i)
        if (p.m_elements[i].r > 0.0)
            v.push_back({p.m_elements[i].ex, p.m_elements[i].ey});
    return v;
}

// The ASSERT on the count returns from this helper only, and the calling test goes on. WalkEnd
// then rebuilds the end from the elements, so a path whose stored end points disagree with its own
// straights and arcs still fails.
void ExpectVertices(const BCArcLine& p, const std::vector<Pt>& want, const std::string& at)
{
    const std::vector<Pt> got = Vertices(p);
    ASSERT_EQ(got.size(), want.size()) << at;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_LT(Dist(got[i].x, got[i].y, want[i].x, want[i].y), 1e-6) << at << " corner " << i;
    double ex, ey;
    WalkEnd(p, ex, ey);
    EXPECT_LT(Dist(ex, ey, want.back().x, want.back().y), 1e-6) << at << " walked end";
}

// Sum of the sweeps of the arc elements of radius r.
double Sweep(const BCArcLine& p, double r)
{
    // Straights have a == 0 and are skipped. Matching the radius within 1e-6 picks out the inner
    // or the outer arcs, and the sign of the sum gives the turning sense: an inner span of 0.5
    // with dir 1 sums to -0.5 in the outline but +0.5 in the inner line.
    double s = 0.0;
    for (int i = 0; i < p.m_cnt; ++i)
        if (p.m_elements[i].a != 0.0 && std::fabs(p.m_elements[i].r - r) < 1e-6)
            s += p.m_elements[i].a;
    return s;
}

// Uses EXPECT rather than ASSERT because the helper returns a value. A failed call still hands
// back the lines for the caller to compare.
SpiralStepLines Lines(const ACSpiralStair& s, int i)
{
    SpiralStepLines sl;
    EXPECT_EQ(s.SpiralCalcStep(sl, i), 1);
    return sl;
}

}  // namespace

// An unbound object, a null stair, an index one past the last step, -1 and an unreachable walking
// line must each return 0 and leave a trace line naming the call and its values.
TEST(KISpiralStep, RefusalsAreTraced)
{
    kctest::TraceCapture trace;
    ACSpiralStair s;
    KISpiralStep k;
    BCArcLine p;
    EXPECT_EQ(k.CalcSpiralStep(0, &p, nullptr, nullptr), 0);  // not bound
    EXPECT_EQ(k.Init(nullptr), 0);
    ASSERT_EQ(k.Init(&s), 1);
    const int n = s.m_steps.m_nsteps;
    for (int i : {n, -1}) {
        const std::string n8 = std::to_string(i);
        // The digits are ASCII, so widening them char by char gives the UTF-16 text the trace
        // holds.
        const std::u16string si(n8.begin(), n8.end());
        EXPECT_EQ(k.CalcSpiralStep(i, &p, nullptr, nullptr), 0);
        EXPECT_TRUE(trace.HasLine(u"KCErrReturnI::KISpiralStep::CalcSpiralStep::58::int=" + si +
                                  u",double=0.0000000000"));
        EXPECT_EQ(k.CalcInnerOuterSpiralStep(i, &p, &p, nullptr), 0);
        EXPECT_TRUE(trace.HasLine(u"KCErrReturnI::KISpiralStep::CalcInnerOuterSpiralStep::194::int=" + si +
                                  u",double=0.0000000000"));
    }
    // A walking line the rear edge does not reach: the step index (no crossing) and the radius.
    s.m_steps.m_dwline[1] = 5000.0;
    // All outputs are null here, so the refusal cannot depend on which results were asked for.
    EXPECT_EQ(k.CalcSpiralStep(3, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(trace.HasLine(u"KCErrReturnI::KISpiralStep::CalcSpiralStep::169::int=3,double=5000.0000000000"));
    EXPECT_EQ(k.CalcInnerOuterSpiralStep(4, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(
        trace.HasLine(u"KCErrReturnI::KISpiralStep::CalcInnerOuterSpiralStep::306::int=4,double=5000.0000000000"));
}

// Runs steps 0 and 7 in both turning directions against the stair's own corners.
TEST(KISpiralStep, OutlineAndEdgesOfAStep)
{
    for (int dir : {1, -1}) {
        ACSpiralStair s;
        s.m_info.m_direction = dir;
        // A recalculation that succeeds returns 0 here, unlike the 1 from Init and the Calc calls.
        ASSERT_EQ(s.SpiralRecalcFlight(0), 0);
        KISpiralStep k;
        ASSERT_EQ(k.Init(&s), 1);
        for (int i : {0, 7}) {
            const std::string at = "dir " + std::to_string(dir) + " step " + std::to_string(i);
            const SpiralStepLines sl = Lines(s, i);
            BCArcLine p;
            double z = 0.0;
            int rear = -1;
            ASSERT_EQ(k.CalcSpiralStep(i, &p, &z, &rear), 1) << at;
            EXPECT_EQ(z, sl.m_z);
            EXPECT_EQ(k.m_z, sl.m_z);
            EXPECT_EQ(k.m_step_d, s.m_dim.m_step_d);
            // The quarter turn takes the opposite sign of the direction: -pi/2 for dir 1, +pi/2
            // for dir -1.
            EXPECT_EQ(k.m_quarter, dir < 1 ? kPi / 2.0 : -kPi / 2.0);
            // front edge, outer arc, rear edge, inner arc back to the start
            ExpectVertices(p, {{sl.m_x1, sl.m_y1}, {sl.m_x0, sl.m_y0}, {sl.m_x2, sl.m_y2}, {sl.m_x3, sl.m_y3},
                               {sl.m_x1, sl.m_y1}},
                           at);
            EXPECT_EQ(p.m_elements[0].a, 0.0);
            // In the closed outline the outer arc turns with dir, and the inner arc is walked
            // back, so its sweep is -dir times the inner span.
            EXPECT_GT(dir * Sweep(p, s.m_dim.m_outer_r), 0.0) << at;
            EXPECT_NEAR(Sweep(p, s.m_dim.m_inner_r), -dir * sl.m_inner_span, 1e-9) << at;
            ASSERT_GE(rear, 0);
            const BCArcLineElement& re = p.m_elements[rear];
            EXPECT_EQ(re.a, 0.0);
            EXPECT_LT(Dist(re.sx, re.sy, sl.m_x2, sl.m_y2), 1e-6) << at;
            EXPECT_LT(Dist(re.ex, re.ey, sl.m_x3, sl.m_y3), 1e-6) << at;
            // the walking-line point: on the rear edge, on the walking line
            EXPECT_NEAR(Dist(k.m_wl_x, k.m_wl_y, sl.m_cx, sl.m_cy), s.m_steps.m_dwline[1], 1e-6) << at;
            BCLine edge;
            edge.SetFromPoints(sl.m_x3, sl.m_y3, sl.m_x2, sl.m_y2);
            EXPECT_NEAR(SideOf(edge, k.m_wl_x, k.m_wl_y), 0.0, 1e-6) << at;
            // The bearing is atan2(dx, dy) from the centre, measured from +y toward +x.
            EXPECT_NEAR(k.m_wl_dir, std::atan2(k.m_wl_x - sl.m_cx, k.m_wl_y - sl.m_cy), 1e-12) << at;

            BCArcLine in, out;
            // Both side lines run from the front corner to the rear corner, so the inner sweep now
            // has the sign of dir, opposite to the outline.
            ASSERT_EQ(k.CalcInnerOuterSpiralStep(i, &in, &out, &z), 1) << at;
            ExpectVertices(in, {{sl.m_x1, sl.m_y1}, {sl.m_x3, sl.m_y3}}, at + " inner");
            ExpectVertices(out, {{sl.m_x0, sl.m_y0}, {sl.m_x2, sl.m_y2}}, at + " outer");
            EXPECT_NEAR(Sweep(in, s.m_dim.m_inner_r), dir * sl.m_inner_span, 1e-9) << at;
            EXPECT_GT(dir * Sweep(out, s.m_dim.m_outer_r), 0.0) << at;
        }
        // The standard step's edge values are handed on, the inner ones only when chosen freely.
        s.m_steps.FrontOuter() = 30.0;
        s.m_steps.FrontInner() = 12.0;
        s.m_steps.FrontMode() = 2;
        s.m_steps.RearOuter() = 25.0;
        s.m_steps.RearInner() = 8.0;
        s.m_steps.RearMode() = 0;
        // Front mode 2 keeps the inner value 12. Rear mode 0 makes the rear inner value follow the
        // outer one, giving 25 rather than 8. The next step's angle arrives in radians.
        ASSERT_EQ(k.CalcSpiralStep(0, nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(k.m_front_outer, 30.0);
        EXPECT_EQ(k.m_front_inner, 12.0);
        EXPECT_EQ(k.m_rear_outer, 25.0);
        EXPECT_EQ(k.m_rear_inner, 25.0);
        EXPECT_NEAR(k.m_next_angle, s.m_steps.m_step_alpha[1] * kPi / 180.0, 1e-12);
    }
}

// A 180-degree step with the walking line midway has an inner span of at least pi. The outline
// must close it with two inner arcs of half the span each, and the inner line alone must hold
// exactly those two arcs.
TEST(KISpiralStep, HalfTurnStepGetsTwoInnerHalfArcs)
{
    for (int dir : {1, -1}) {
        ACSpiralStair s;
        s.m_info.m_direction = dir;
        s.m_steps.m_step_alpha[0] = 180.0;
        s.m_steps.m_dwline[1] = 0.5 * (s.m_dim.m_inner_r + s.m_dim.m_outer_r);
        const SpiralStepLines sl = Lines(s, 0);
        ASSERT_GE(sl.m_inner_span, kPi - 1e-6);
        KISpiralStep k;
        ASSERT_EQ(k.Init(&s), 1);
        BCArcLine p;
        ASSERT_EQ(k.CalcSpiralStep(0, &p, nullptr, nullptr), 1);
        ASSERT_GE(p.m_cnt, 2);
        const BCArcLineElement& a = p.m_elements[p.m_cnt - 2];
        const BCArcLineElement& b = p.m_elements[p.m_cnt - 1];
        EXPECT_NEAR(a.r, s.m_dim.m_inner_r, 1e-6);
        EXPECT_NEAR(b.r, s.m_dim.m_inner_r, 1e-6);
        EXPECT_NEAR(a.a, -dir * sl.m_inner_span / 2.0, 1e-9);
        EXPECT_NEAR(b.a, -dir * sl.m_inner_span / 2.0, 1e-9);
        EXPECT_LT(Dist(b.ex, b.ey, sl.m_x1, sl.m_y1), 1e-6);
        BCArcLine in;
        ASSERT_EQ(k.CalcInnerOuterSpiralStep(0, &in, nullptr, nullptr), 1);
        ASSERT_EQ(in.m_cnt, 2);
        EXPECT_NEAR(in.m_elements[0].a, dir * sl.m_inner_span / 2.0, 1e-9);
        EXPECT_NEAR(in.m_elements[1].a, dir * sl.m_inner_span / 2.0, 1e-9);
    }
}

// Builds the expected outer corners of the last step independently for landing modes 2 and 3, then
// checks the outline and the outer line against them.
TEST(KISpiralStep, ExitExtensionsOfTheLastStep)
{
    for (int dir : {1, -1}) {
        for (const auto& [mode, ext] : {std::pair{2, 600.0}, {3, 600.0}, {3, 1500.0}}) {
            ACSpiralStair s;
            s.m_info.m_direction = dir;
            s.m_dim.m_lndtop = mode;
            s.m_dim.m_dlndtop = -ext;  // the length counts as it stands, whatever its sign
            const int last = s.m_steps.m_nsteps - 1;
            const SpiralStepLines sl = Lines(s, last);
            const Pt p0{sl.m_x0, sl.m_y0}, p1{sl.m_x1, sl.m_y1}, p2{sl.m_x2, sl.m_y2}, p3{sl.m_x3, sl.m_y3};
            std::vector<Pt> outer;
            if (mode == 2) {
                // square outwards from the outer front corner, as long as the outer corners lie apart
                const double b = std::atan2(p2.x - p0.x, p2.y - p0.y);
                const double u = b - dir * kPi / 2.0;
                const Pt q{p0.x + ext * std::sin(u), p0.y + ext * std::cos(u)};
                const double len = Dist(p0.x, p0.y, p2.x, p2.y);
                outer = {p0, q, {q.x + len * std::sin(b), q.y + len * std::cos(b)}, p2};
            } else {
                // the rear edge carried on by the extension, met square from the front corner's
                // parallel to it when they meet ahead of the corner
                const double b = std::atan2(p2.x - p3.x, p2.y - p3.y);
                // r lies ext along the rear edge from the inner rear corner p3.
                const Pt r{p3.x + ext * std::sin(b), p3.y + ext * std::cos(b)};
                const double c = b + dir * kPi / 2.0;
                // p0 + t (sin b, cos b) = r + u (sin c, cos c)
                const double det = std::sin(b) * (-std::cos(c)) - (-std::sin(c)) * std::cos(b);
                const double t = ((r.x - p0.x) * (-std::cos(c)) - (-std::sin(c)) * (r.y - p0.y)) / det;
                if (t > 0.0)
                    outer = {p0, {p0.x + t * std::sin(b), p0.y + t * std::cos(b)}, r};
                else
                    outer = {p0, r};
                // The rear edge is 1000 long, so an extension of 600 ends short of the outer
                // corner, the lines meet behind p0 and the outer side is the single segment p0 to
                // r; 1500 adds a third corner.
                EXPECT_EQ(t > 0.0, ext > 1000.0) << "the step is 1000 wide";
            }
            KISpiralStep k;
            ASSERT_EQ(k.Init(&s), 1);
            const std::string at = "dir " + std::to_string(dir) + " mode " + std::to_string(mode) + " extension " +
                                   std::to_string(ext);
            BCArcLine p;
            int rear = -1;
            ASSERT_EQ(k.CalcSpiralStep(last, &p, nullptr, &rear), 1) << at;
            // The expected outline starts at the inner front corner, runs through the outer
            // corners to the inner rear corner and closes back at the start.
            std::vector<Pt> want{p1};
            want.insert(want.end(), outer.begin(), outer.end());
            want.push_back(p3);
            want.push_back(p1);
            ExpectVertices(p, want, at);
            EXPECT_LT(Dist(p.m_elements[rear].ex, p.m_elements[rear].ey, p3.x, p3.y), 1e-6) << at;
            BCArcLine in, out;
            ASSERT_EQ(k.CalcInnerOuterSpiralStep(last, &in, &out, nullptr), 1) << at;
            ExpectVertices(out, outer, at + " outer");
            ExpectVertices(in, {p1, p3}, at + " inner");
            // any other step keeps its arc
            ASSERT_EQ(k.CalcInnerOuterSpiralStep(last - 1, &in, &out, nullptr), 1) << at;
            EXPECT_EQ(Vertices(out).size(), 2u) << at;
        }
    }
}
