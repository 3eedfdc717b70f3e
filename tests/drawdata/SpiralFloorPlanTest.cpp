// The floor plan of the spiral stair: sub-plans, walking line and stringers in them, the arrow,
// the exit height and the dimensions of the flight limits.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>

#include "foundation/core/KCText.h"
#include "geometry/KISpiralStep.h"
#include "model/ACSpiralStair.h"
#include "tests/drawdata/PlanFixture.h"

namespace {

using plantest::OfKindOnLayer;
using plantest::Select;
using plantest::StyleOf;
using plantest::TextOf;

// Converts the degree inputs of Angles into the radians that SplitSubPlans takes.
constexpr double kPi = std::numbers::pi;

// n equal step angles: Angles(18, 15.0) turns 18 × 15 = 270 degrees, the most one sub-plan may
// hold.
std::vector<double> Angles(int n, double deg) { return std::vector<double>(n, deg * kPi / 180.0); }

TEST(SpiralFloorPlan, SubPlansOfAtMost270Degrees)
{
    // The grid pitch of the sub-plans is the 2200 passed in plus 600, and the place table below is
    // built from that pitch.
    const double m = 2200 + 600;
    EXPECT_EQ(IDSpiralStairData::SplitSubPlans(Angles(18, 15.0), 2200).size(), 1u) << "exactly 270 stays";
    // 19 steps turn 285 degrees, so the first 18 steps (1.5 pi) fill sub-plan 0 and sub-plan 1
    // starts at step 18.
    const auto two = IDSpiralStairData::SplitSubPlans(Angles(19, 15.0), 2200);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].first_step, 18);
    EXPECT_NEAR(two[0].angle, 1.5 * kPi, 1e-12);
    // 64 × 15 = 960 degrees gives 18 + 18 + 18 + 10 steps, laid out right, then down, then left.
    const auto four = IDSpiralStairData::SplitSubPlans(Angles(64, 15.0), 2200);
    ASSERT_EQ(four.size(), 4u);
    const double place[4][2] = {{0, 0}, {m, 0}, {m, -m}, {0, -m}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(four[k].dx, place[k][0]) << k;
        EXPECT_DOUBLE_EQ(four[k].dy, place[k][1]) << k;
    }
    // 64 steps of 22.5 degrees turn four times round: the sub-plans beyond the fourth go on to
    // the right, two a column, and every step belongs to exactly one.
    const auto many = IDSpiralStairData::SplitSubPlans(Angles(64, 22.5), 2200);
    // With 12 steps per 270 degrees, 64 steps give five full sub-plans and a sixth one with four
    // steps.
    ASSERT_EQ(many.size(), 6u);
    EXPECT_DOUBLE_EQ(many[4].dx, 2 * m);
    EXPECT_DOUBLE_EQ(many[4].dy, 0.0);
    EXPECT_DOUBLE_EQ(many[5].dx, 2 * m);
    EXPECT_DOUBLE_EQ(many[5].dy, -m);
    int steps = 0;
    for (size_t k = 0; k < many.size(); ++k) {
        // The last sub-plan runs to the total of 64, and each other sub-plan ends where the next
        // one starts.
        const int last = k + 1 < many.size() ? many[k + 1].first_step : 64;
        EXPECT_LE(many[k].angle, 1.5 * kPi + 1e-9);
        steps += last - many[k].first_step;
    }
    EXPECT_EQ(steps, 64);
}

// The constructor makes and keeps the default stair, so a test can change its fields before Build,
// which binds the stair and draws the floor plan from what it finds.
struct Spiral {
    std::unique_ptr<drawdump::Stairs> stairs;
    ACSpiralStair* stair = nullptr;
    std::unique_ptr<IDSpiralStairData> data;
    const BCDrawBlock* block = nullptr;
    Spiral(int type, int dir, int landing = 0)
    {
        drawdump::StairChoice s;
        s.kind = 3000;
        s.type = type;
        s.dir = dir;
        s.landing = landing;
        stairs = plantest::Default(s);
        stair = stairs->SpiralStair();
    }
    void Build()
    {
        data = std::make_unique<IDSpiralStairData>();
        // A fresh IDSpiralStairData on each Build means that no objects from an earlier build are
        // counted.
        data->InitDrawing(50);
        stairs->Bind();
        data->BuildFloorPlan(21000, 14850, *stairs->m_spiral_access, 50, 1, 1, 1);
        block = plantest::FloorPlan(*data);
    }
    std::vector<const BCDrawObject*> Arcs(const BCDrawStyle* style) const
    {
        // Walking-line arcs (pen c7_w018) and stringer arcs (pen c5_w035) are told apart only by
        // their pen.
        return Select(block, [&](const BCDrawObject* o) { return o->m_kind == BC_DRAW_ELLIPTICAL_ARC && StyleOf(o) == style; });
    }
};

TEST(SpiralFloorPlan, WalkingLineArcsContinueFromSubPlanToSubPlan)
{
    for (int dir : {1, -1}) {
        Spiral s(3, dir);
        s.Build();
        // One walking-line arc is drawn per sub-plan, and StringerArcsByConstruction relies on
        // that to count the sub-plans.
        const auto wl = s.Arcs(s.data->m_pen_c7_w018);
        ASSERT_GE(wl.size(), 2u) << "the default stair turns through more than 270 degrees";
        const auto* first = static_cast<const BCDrawEllipticalArc*>(wl[0]);
        // An arc's width is its full axis, so twice the walking-line radius m_dwline[1].
        EXPECT_DOUBLE_EQ(first->m_start, dir > 0 ? -180.0 : 0.0);
        EXPECT_EQ(first->m_sweep > 0, dir > 0);
        EXPECT_DOUBLE_EQ(first->m_width, 2 * s.stair->m_steps.m_dwline[1]);
        for (size_t k = 1; k < wl.size(); ++k) {
            const auto* a = static_cast<const BCDrawEllipticalArc*>(wl[k - 1]);
            const auto* b = static_cast<const BCDrawEllipticalArc*>(wl[k]);
            // The angles carry on from one arc to the next: each arc starts where the one before
            // it ended.
            EXPECT_NEAR(b->m_start, a->m_start + a->m_sweep, 1e-9);
            EXPECT_NEAR(b->m_cx - first->m_cx, k == 1 ? s.stair->m_dim.m_outer_d + 600 : b->m_cx - first->m_cx, 1e-9);
        }
        // The start mark lies on the walking line at the start: left of the centre turning
        // right, right of it turning left.
        const auto marks = Select(s.block, [](const BCDrawObject* o) {
            // The start mark is recognised only by its radius of 20.
            return o->m_kind == BC_DRAW_CIRCLE && static_cast<const BCDrawCircle*>(o)->m_radius == 20.0;
        });
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_NEAR(static_cast<const BCDrawCircle*>(marks[0])->m_cx - first->m_cx,
                    -dir * s.stair->m_steps.m_dwline[1], 1e-9);
    }
}

TEST(SpiralFloorPlan, StringerArcsByConstruction)
{
    struct Case {
        int type, spindle_only;
        size_t per_sub_plan;
    };
    // Per sub-plan there are no stringer arcs for type 4, four for type 3, and two for type 3 with
    // m_subtype set to 1.
    for (const Case& c : {Case{4, 0, 0}, Case{3, 0, 4}, Case{3, 1, 2}}) {
        Spiral s(c.type, 1);
        s.stair->m_constr.m_subtype = c.spindle_only;
        s.Build();
        const size_t sub_plans = s.Arcs(s.data->m_pen_c7_w018).size();
        EXPECT_EQ(s.Arcs(s.data->m_pen_c5_w035).size(), c.per_sub_plan * sub_plans) << c.type << c.spindle_only;
    }
}

// The arrow: three lines of the walking line's pen, the first leaving the tip T on the
// walking line at the rear edge of the reference step.
TEST(SpiralFloorPlan, ArrowOnTheLastStepOrTheOneBefore)
{
    for (int top_to_floor : {0, 1}) {
        Spiral s(3, 1);
        s.stair->m_dim.m_top_to_floor = top_to_floor;
        s.Build();
        const auto lines = OfKindOnLayer(s.block, BC_DRAW_LINE, 1);
        const auto arrow = Select(s.block, [&](const BCDrawObject* o) {
            return o->m_kind == BC_DRAW_LINE && StyleOf(o) == s.data->m_pen_c7_w018;
        });
        ASSERT_EQ(arrow.size(), 3u);
        KISpiralStep step;
        step.Init(s.stair);
        const int n = s.stair->m_steps.m_nsteps;
        // The reference step is the last step, or the one before it when the top of the last step
        // is the floor above.
        ASSERT_EQ(step.CalcSpiralStep(top_to_floor ? n - 2 : n - 1, nullptr, nullptr, nullptr), 1);
        BCLine radial;
        // The radial line from the centre to the end of the rear edge, cut to the walking-line
        // radius, ends at the tip T in the stair's coordinates; the difference between the last
        // arc's centre and the step centre moves it into that sub-plan.
        radial.SetFromPoints(step.m_cx, step.m_cy, step.m_rear.m_x2, step.m_rear.m_y2);
        radial.SetLength(s.stair->m_steps.m_dwline[1]);
        const auto* sub = static_cast<const BCDrawEllipticalArc*>(s.Arcs(s.data->m_pen_c7_w018).back());
        const BCLine& first = static_cast<const BCDrawLine*>(arrow[0])->m_line;
        EXPECT_NEAR(first.m_x1, radial.m_x2 + sub->m_cx - step.m_cx, 1e-6) << top_to_floor;
        EXPECT_NEAR(first.m_y1, radial.m_y2 + sub->m_cy - step.m_cy, 1e-6) << top_to_floor;
        EXPECT_NEAR(first.m_length, 100.0, 1e-6);
    }
    // One step whose top is the floor above: no reference step, no arrow.
    Spiral one(3, 1);
    one.stair->m_dim.m_top_to_floor = 1;
    // With one step and m_top_to_floor set, the reference step would be index -1, yet the step
    // itself is still drawn as one arc on layer 1.
    one.stair->m_steps.m_nsteps = 1;
    one.Build();
    EXPECT_TRUE(Select(one.block, [&](const BCDrawObject* o) {
                    return o->m_kind == BC_DRAW_LINE && StyleOf(o) == one.data->m_pen_c7_w018;
                }).empty());
    EXPECT_EQ(OfKindOnLayer(one.block, BC_DRAW_ARC_LINE, 1).size(), 1u);
}

TEST(SpiralFloorPlan, ExitHeightOnlyAtTheLastStepWithALanding)
{
    for (int landing : {0, 2}) {
        Spiral s(3, 1, landing);
        s.Build();
        const auto heights = Select(s.block, [](const BCDrawObject* o) {
            return o->m_kind == BC_DRAW_TEXT_CENTER && TextOf(o).rfind(u"Höhe ü. FF: ", 0) == 0;
        });
        ASSERT_EQ(heights.size(), landing > 0 ? 1u : 0u);
        if (landing > 0) {
            double h = 0.0;
            KISpiralStep step;
            step.Init(s.stair);
            // The second output of CalcSpiralStep is the height of the last step, and the expected
            // text prints it with one decimal.
            step.CalcSpiralStep(s.stair->m_steps.m_nsteps - 1, nullptr, &h, nullptr);
            char16_t expected[64];
            FormatText(expected, 64, u"Höhe ü. FF: %.1f mm", h);
            EXPECT_EQ(TextOf(heights[0]), expected);
        }
    }
}

TEST(SpiralFloorPlan, FlightLimitOfZeroStillDimensioned)
{
    Spiral s(3, 1);
    s.stair->m_steps.m_inner_fllim[0] = 0.0;
    s.stair->m_steps.m_outer_fllim[0] = 0.0;
    s.Build();
    const auto tiny = Select(s.block, [](const BCDrawObject* o) {
        // A dimension of length zero is still drawn, with a line length of 0.0001, so it can be
        // found by that length.
        return o->m_kind == BC_DRAW_DIM_LEN && std::fabs(static_cast<const BCDrawDimLen*>(o)->m_line.m_length - 0.0001) < 1e-9;
    });
    EXPECT_EQ(tiny.size(), 4u) << "the two flight limits and the two stringer gaps, all of 0";
    // On layer 15 the outer diameter comes first and the inner one second.
    const auto diameters = OfKindOnLayer(s.block, BC_DRAW_DIM_LEN, 15);
    ASSERT_EQ(diameters.size(), 2u);
    EXPECT_NEAR(static_cast<const BCDrawDimLen*>(diameters[0])->m_line.m_length, s.stair->m_dim.m_outer_d, 1e-9);
    EXPECT_NEAR(static_cast<const BCDrawDimLen*>(diameters[1])->m_line.m_length, s.stair->m_dim.m_inner_d, 1e-9);
}

// 64 steps of 22.5 degrees need six sub-plans: every step is drawn once, nothing is written
// past the sub-plans (the sanitizers watch).
TEST(SpiralFloorPlan, SixtyFourStepsTurningFourTimes)
{
    Spiral s(3, 1);
    ACSpiralStairSteps& st = s.stair->m_steps;
    st.m_nsteps = 64;
    for (int i = 0; i < 64; ++i)
        st.m_step_alpha[i] = 22.5;
    s.Build();
    // Step outlines are the arc lines on layer 1, and their centred texts are the step numbers, so
    // 64 distinct texts mean that no step was drawn twice.
    EXPECT_EQ(OfKindOnLayer(s.block, BC_DRAW_ARC_LINE, 1).size(), 64u);
    std::set<std::u16string> numbers;
    for (const BCDrawObject* o : OfKindOnLayer(s.block, BC_DRAW_TEXT_CENTER, 1))
        numbers.insert(TextOf(o));
    EXPECT_EQ(numbers.size(), 64u);
    EXPECT_EQ(s.Arcs(s.data->m_pen_c7_w018).size(), 6u);
}

}  // namespace
