// The plan drawer of spiral stairs on real spiral stairs: the partial plans, the regions with
// their codes and tooltips, the colours under the probe, the measures a click opens, and the
// railing in plan with its posts and fixings.

#include <cstdlib>

#include "geometry/KISpiralBanister.h"
#include "geometry/KISpiralStep.h"
#include "views/design/ICGDIBanister.h"
#include "views/design/ICGDISpiralStair.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"

namespace {

using designtest::DesignView;

const cmdtest::StairSetup kSpiral{KC_KIND_SPIRAL_STAIR, 1, 0, 3};

// A view over the document's spiral stair replaced by a real one.
struct SpiralView : DesignView {
    explicit SpiralView(const ACSpiralStair& stair) : DesignView(kSpiral)
    {
        *Doc().m_spiral_stair = stair;
    }
    ACSpiralStair& Spiral() { return *Doc().m_spiral_stair; }
    void PaintFitted(int item = 256, int flags = KC_SHOW_RAILING, int selection = 0)
    {
        Show(item, selection, flags);
        Doc().m_view_request = 1;
        Paint();
    }
};

std::unique_ptr<ACSpiralStair> Real(const std::string& name)
{
    for (const realstairs::SpiralCase& c : realstairs::SpiralCases())
        if (c.name == name)
            return realstairs::BuildSpiralStair(c);
    return nullptr;
}

// The default spiral stair with its railing, posts on both sides.
std::unique_ptr<ACSpiralStair> DefaultWithRailing(int dir = 1, double rotation = 0.0, double storey = 0.0)
{
    auto s = realstairs::SpiralStair(dir, 3, 1);
    if (rotation > 0.0 &&
        !realstairs::SetSpiralSpindle(*s, s->m_dim.m_inner_d, storey > 0.0 ? storey : s->m_dim.m_storey_h, rotation))
        return nullptr;
    realstairs::AddSpiralPosts(*s, 5);
    return s;
}

// Pictures of the plan for looking at (KC_DESIGN_SHOTS=<folder>).
TEST(SpiralPlanPicture, WritesPictures)
{
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    struct Shot {
        const char* name;
        std::unique_ptr<ACSpiralStair> stair;
    };
    Shot shots[] = {{"spiral_default", DefaultWithRailing()},
                    {"spiral_360", DefaultWithRailing(1, 360.0, 2750.0)},
                    {"spiral_left", DefaultWithRailing(-1)},
                    {"spiral_storey_9000", Real("spindle_storey_9000")},
                    {"spiral_curved", Real("curved")},
                    {"spiral_bars", DefaultWithRailing(-1, 360.0, 2750.0)}};
    // The top step with its own exit (its height written on it), walls.
    {
        auto exit = DefaultWithRailing(1, 360.0, 2750.0);
        ACSpiralStairDim dim = exit->m_dim;
        dim.m_lndtop = 2;
        ASSERT_EQ(exit->SpiralRecalcFromNewDimensions(dim, exit->m_steps, 0, exit->m_is_spiral), 0);
        ASSERT_EQ(exit->ToggleWalls(), 0);
        SpiralView v(*exit);
        v.PaintFitted();
        v.m_image.WritePng(std::string(dir) + "/spiral_exit_walls.png");
    }
    // Vertical bars on a stair rising anticlockwise.
    shots[5].stair->m_banister.m_fill[0] = shots[5].stair->m_banister.m_fill[1] = 0x04;
    ASSERT_EQ(shots[5].stair->m_banister.Recalc(1), 0);
    for (Shot& s : shots) {
        ASSERT_TRUE(s.stair) << s.name;
        SpiralView v(*s.stair);
        v.PaintFitted();
        v.m_image.WritePng(std::string(dir) + "/" + s.name + ".png");
        // The same at twice the size, to read the details.
        KCRasterImage big(2 * designtest::kWidth, 2 * designtest::kHeight);
        v.Doc().m_view_request = 1;
        v.m_view.Paint(&big.Graphics(), 2 * designtest::kWidth, 2 * designtest::kHeight);
        big.WritePng(std::string(dir) + "/" + s.name + "_x2.png");
        for (int item : {512, 513}) {
            v.PaintFitted(item, KC_SHOW_CUBES);
            v.m_image.WritePng(std::string(dir) + "/" + s.name + "_side" + std::to_string(item) + ".png");
        }
    }
}

// --- Partial plans ---

struct SplitCase {
    const char* name;
    int dir;
    double rotation, storey;
    int plans;
};

class SpiralSplit : public testing::TestWithParam<SplitCase> {};

// Each plan holds at most 270°, the plans go on where the previous one ended, a pitch of the
// stairwell diameter plus 600 apart, top left, top right, bottom right, bottom left.
TEST_P(SpiralSplit, PlansOfAtMost270DegreesLaidOutInTheGrid)
{
    const SplitCase& c = GetParam();
    auto s = DefaultWithRailing(c.dir, c.rotation, c.storey);
    ASSERT_TRUE(s);
    KISpiralStep step;
    step.Init(s.get());
    const ICSpiralPlans p = ICSpiralPlans::Of(*s, step);
    ASSERT_EQ(p.Count(), c.plans);
    const double P = s->m_dim.m_outer_d + 600.0;
    const double grid[4][2] = {{0, 0}, {P, 0}, {P, -P}, {0, -P}};
    constexpr double kDeg = 3.14159265358979323846 / 180.0;
    double sum = 0.0;
    for (int k = 0; k < p.Count(); ++k) {
        EXPECT_LE(p.plans[k].total, 270.0 * kDeg + 1e-9) << k;
        if (k < 4) {
            EXPECT_NEAR(p.plans[k].dx, grid[k][0], 1e-9) << k;
            EXPECT_NEAR(p.plans[k].dy, grid[k][1], 1e-9) << k;
        }
        EXPECT_NEAR(p.plans[k].start, -c.dir * 90.0 * kDeg + c.dir * sum, 1e-9) << k;
        if (k + 1 < p.Count())  // the next step would have passed 270°
            EXPECT_GT(p.plans[k].total + s->m_steps.CommonAngle() * kDeg, 270.0 * kDeg) << k;
        sum += p.plans[k].total;
    }
    EXPECT_NEAR(sum / kDeg, c.rotation, 1e-6);
    // Every step lies in its plan: its region's centre is within the stairwell of that plan.
    SpiralView v(*s);
    v.PaintFitted(256, 0);
    for (int j = 0; j < s->m_steps.m_nsteps; ++j) {
        const BCGDIHitRegion* r = v.Region(KCMakeHitCode(1, j));
        ASSERT_TRUE(r) << j;
        const ICSpiralPlans::Plan& plan = p.plans[p.PlanOf(j)];
        const double x = (r->min_x + r->max_x) / 2.0 - plan.dx - p.cx, y = (r->min_y + r->max_y) / 2.0 - plan.dy - p.cy;
        EXPECT_LT(std::hypot(x, y), s->m_dim.m_outer_d / 2.0) << j;
    }
}

// 11 steps of 24° (264°) a plan; 270° exactly (13 steps of 20.77°) stays one plan; 1260° in
// 51 steps of 24.71° take 10 steps (247°) a plan: six plans, the fifth and sixth beside the grid.
const SplitCase kSplits[] = {
    {"exactly_270", 1, 270.0, 2750.0, 1}, {"one_turn", 1, 360.0, 2750.0, 2},
    {"two_turns", 1, 720.0, 5500.0, 3},   {"two_turns_left", -1, 720.0, 5500.0, 3},
    {"three_and_a_half_turns", 1, 1260.0, 9000.0, 6},
};
INSTANTIATE_TEST_SUITE_P(Table, SpiralSplit, testing::ValuesIn(kSplits), cmdtest::CaseName<SplitCase>);

// --- Regions of the plan ---

struct RegionCase {
    const char* name;       // a real spiral stair, "walls" the stringer stair with walls
    std::vector<int> codes;  // the measures expected besides the steps
};

class SpiralRegions : public testing::TestWithParam<RegionCase> {};

std::unique_ptr<ACSpiralStair> CaseStair(const std::string& name)
{
    if (name != "walls")
        return Real(name);
    auto s = Real("stringers");
    if (s && s->ToggleWalls() != 0)
        return nullptr;
    return s;
}

TEST_P(SpiralRegions, PlanItemPicksStepsAndMeasuresRailingItemOnlyTheMeasuredLine)
{
    const RegionCase& c = GetParam();
    auto s = CaseStair(c.name);
    ASSERT_TRUE(s);
    SpiralView v(*s);
    v.PaintFitted(256, 0);
    const int n = s->m_steps.m_nsteps;
    std::vector<int> measures;
    int steps = 0;
    for (int code : v.Codes()) {
        if ((code & 255) == 1) {
            ++steps;
            continue;
        }
        measures.push_back(code);
        const BCGDIHitRegion* r = v.Region(code);
        EXPECT_NE(r->text[0], 0) << "measure " << code << " has no tooltip";
    }
    EXPECT_EQ(steps, n);
    std::vector<int> want = {258, 65794, 514, 1794, 67330, 2050};
    want.insert(want.end(), c.codes.begin(), c.codes.end());
    EXPECT_EQ(measures, want);
    EXPECT_EQ(KCToUtf8(v.Region(65794)->text), "Durchmesser der Spindel");

    // The railing item: nothing to pick but the line of the measuring mode.
    v.PaintFitted(262, 0);
    EXPECT_TRUE(v.Codes().empty());
    v.m_view.m_gdi.m_measured_line.SetFromPoints(0, 0, 1000, 0);
    v.m_view.m_gdi.m_measured_flag = 1;
    v.PaintFitted(262, 0);
    EXPECT_EQ(v.Codes(), std::vector<int>{KC_HIT_MEASURED_LINE});
    EXPECT_EQ(KCToUtf8(v.Region(KC_HIT_MEASURED_LINE)->text), "letztes Maß der Funktion >>Messen<<");
}

// By the outer side (1 stringer, 3 wall and stringer) and the inner side (0 newel, 1 stringer,
// 2 stringer and wall): wall distances 66562 and 1026, step to stringer or newel 67074 and 1538.
const RegionCase kRegions[] = {
    {"stringers", {67074, 1538}},
    {"spindle_left_posts", {1538}},
    {"stringer_and_spindle", {67074, 1538}},
    {"curved", {67074, 1538}},
    {"walls", {66562, 67074, 1026, 1538}},
};
INSTANTIATE_TEST_SUITE_P(Table, SpiralRegions, testing::ValuesIn(kRegions), cmdtest::CaseName<RegionCase>);

// Each measure's text stands in the middle of what it measures (worked from the stair's values:
// the stairwell and the newel about the centre, the walking width on the first step's front
// edge, the walking line's distance inward from the outer limit, the wall distance at the
// stairwell's edge); a text wider than its measure (the newel's diameter, the wall distance of
// 50) stands beside it, on its line, clear of its ticks.
TEST(SpiralMeasures, EachMeasureStandsOnWhatItMeasures)
{
    for (int dir : {1, -1}) {
        auto s = CaseStair("walls");
        ASSERT_TRUE(s);
        if (dir < 0)
            ASSERT_EQ(s->ReverseRunDirection(), 0);
        ASSERT_EQ(s->m_outer_kind, 3);
        SpiralView v(*s);
        v.PaintFitted(256, 0);
        const double cx = s->m_x0, D = s->m_dim.m_outer_d, ro = s->m_dim.m_outer_r, ri = s->m_dim.m_inner_r;
        const double h = s->m_steps.m_outer_fllim[0], w = s->m_steps.m_dwline[0], wo = s->m_dim.m_dwall;
        const struct {
            int code;
            double mid_x;
            double length;  // of the measure, where its text is wider
        } wants[] = {
            {258, cx, 0.0},
            {65794, cx, s->m_dim.m_inner_d},
            {514, cx - dir * (ro + ri) / 2.0, 0.0},
            {2050, cx - dir * (ro + h - w / 2.0), 0.0},
            {66562, cx - dir * (D / 2.0 - wo / 2.0), wo},
        };
        for (const auto& want : wants) {
            const BCGDIHitRegion* r = v.Region(want.code);
            ASSERT_TRUE(r) << want.code;
            const double mid = (r->min_x + r->max_x) / 2.0, width = r->max_x - r->min_x;
            if (want.length <= 0.0) {
                EXPECT_NEAR(mid, want.mid_x, 2.0) << want.code << " dir " << dir;
                continue;
            }
            ASSERT_GT(width, want.length) << want.code;
            // beyond one end of the measure, by no more than a tick and the text
            EXPECT_GE(std::fabs(mid - want.mid_x), want.length / 2.0 + width / 2.0) << want.code << " dir " << dir;
            EXPECT_LE(std::fabs(mid - want.mid_x), want.length / 2.0 + width / 2.0 + 60.0) << want.code << " dir " << dir;
        }
    }
}

// --- Colours and clicks ---

TEST(SpiralPlanProbe, StepsFilledHoveredRedSelectedHatchedLandingBlue)
{
    auto s = DefaultWithRailing(1, 360.0, 2750.0);
    ASSERT_TRUE(s);
    SpiralView v(*s);
    v.PaintFitted(256, 0);
    const int j = 3;
    const int code = KCMakeHitCode(1, j);
    KISpiralStep step;
    step.Init(&v.Spiral());
    ASSERT_TRUE(step.CalcSpiralStep(j, nullptr, nullptr, nullptr));
    // A point inside the step: between its edges, halfway out; and a point on its front edge.
    BCLine mid = step.m_middle;
    const double ix = mid.m_x1 + 0.6 * (mid.m_x2 - mid.m_x1), iy = mid.m_y1 + 0.6 * (mid.m_y2 - mid.m_y1);
    const double ex = (step.m_x[0] + step.m_x[1]) / 2.0, ey = (step.m_y[0] + step.m_y[1]) / 2.0;
    EXPECT_EQ(v.m_image.GetPixel(v.Px(ix), v.Py(iy)), 0xFFFFB9u);
    auto red_near = [&](double x, double y) {
        int red = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                red += v.m_image.GetPixel(v.Px(x) + dx, v.Py(y) + dy) == 0xFF0000u;
        return red;
    };
    EXPECT_EQ(red_near(ex, ey), 0);
    EXPECT_EQ(v.m_view.m_gdi.HitTest(static_cast<float>(ix), static_cast<float>(iy)), code);
    v.m_view.m_gdi.m_hover_id = code;
    v.PaintFitted(256, 0);
    EXPECT_GT(red_near(ex, ey), 0);
    v.m_view.m_gdi.m_hover_id = 0;

    v.Spiral().m_selected = j;
    v.PaintFitted(256, 0);
    int yellow = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            yellow += v.m_image.GetPixel(v.Px(ix) + dx, v.Py(iy) + dy) == 0xFFFFB9u;
    EXPECT_LT(yellow, 49);  // hatched, not filled
    v.Spiral().m_selected = -1;
    v.Spiral().m_steps.m_step_type[j] = SPIRAL_STEP_EXIT;
    v.PaintFitted(256, 0);
    EXPECT_EQ(v.m_image.GetPixel(v.Px(ix), v.Py(iy)), 0xA3DDFCu);
}

TEST(SpiralPlanProbe, HoveredMeasureRedAndDashed)
{
    SpiralView v(*Real("stringers"));
    v.PaintFitted(256, 0);
    const BCGDIHitRegion* r = v.Region(258);
    ASSERT_TRUE(r);
    auto count = [&](std::uint32_t rgb) {
        int n = 0;
        for (int x = v.Px(r->min_x); x <= v.Px(r->max_x); ++x)
            for (int y = v.Py(r->max_y); y <= v.Py(r->min_y); ++y)
                n += v.m_image.GetPixel(x, y) == rgb;
        return n;
    };
    EXPECT_GT(count(0x0000FF), 20);
    EXPECT_EQ(count(0xFF0000), 0);
    v.m_view.m_gdi.m_hover_id = 258;
    v.PaintFitted(256, 0);
    EXPECT_GT(count(0xFF0000), 10);
    EXPECT_EQ(count(0x0000FF), 0);
}

// The stairwell circle in green with walls, the newel circle in steel blue for a spindle
// stair; a stringer stair without walls has no stairwell circle.
TEST(SpiralPlanProbe, StairwellAndNewelCircles)
{
    struct Case {
        const char* name;
        bool stairwell, newel;
    } cases[] = {{"walls", true, false}, {"spindle_left_posts", false, true}, {"stringers", false, false}};
    for (const Case& c : cases) {
        auto s = CaseStair(c.name);
        ASSERT_TRUE(s);
        SpiralView v(*s);
        v.PaintFitted(256, 0);
        auto colour_near = [&](double x, double y, std::uint32_t rgb) {
            int n = 0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    n += v.m_image.GetPixel(v.Px(x) + dx, v.Py(y) + dy) == rgb;
            return n > 0;
        };
        // In the quarter the first plan leaves free (the stair starts on the horizontal and turns
        // by 264° in its first plan): 135° before its start.
        const int dir = s->m_info.m_direction;
        const double a = -dir * 135.0 * 3.14159265358979323846 / 180.0;
        const double cx = s->m_x0, cy = s->m_y0, sa = std::sin(a), ca = std::cos(a);
        const double R = s->m_dim.m_outer_d / 2.0, r = s->m_dim.m_inner_d / 2.0;
        EXPECT_EQ(colour_near(cx + R * sa, cy + R * ca, 0x00FF00u), c.stairwell) << c.name;
        if (c.newel)  // (the inner stringers of the others are steel blue too)
            EXPECT_TRUE(colour_near(cx + r * sa, cy + r * ca, 0x6699CCu)) << c.name;
    }
}

// A click on a step or a measure of the plan reaches the spiral stair's dispatcher with the
// code; on the railing item nothing of the plan can be clicked.
TEST(SpiralPlanClick, StepsAndMeasuresOpenTheirEdits)
{
    SpiralView v(*Real("stringers"));
    v.PaintFitted(256, 0);
    std::vector<std::string> want;
    for (int code : {KCMakeHitCode(1, 0), KCMakeHitCode(1, 12), 258, 65794, 1794, 67330, 2050, 67074, 1538}) {
        const BCGDIHitRegion* r = v.Region(code);
        ASSERT_TRUE(r) << code;
        // A point of the region that picks it, after rounding to the pixel the click lands on:
        // its centre, or halfway to one of its corners.
        bool found = false;
        double x = 0, y = 0;
        const double cx = (r->min_x + r->max_x) / 2.0, cy = (r->min_y + r->max_y) / 2.0;
        for (int i = -1; i < r->count && !found; ++i) {
            x = i < 0 ? cx : (cx + r->x[i]) / 2.0;
            y = i < 0 ? cy : (cy + r->y[i]) / 2.0;
            found = v.m_view.m_gdi.HitTest(static_cast<float>(v.m_view.ModelX(v.Px(x))),
                                           static_cast<float>(v.m_view.ModelY(v.Py(y)))) == code;
        }
        ASSERT_TRUE(found) << code;
        v.m_view.OnLButtonDown(v.At(x, y));
        v.m_view.OnLButtonUp(v.At(x, y));
        want.push_back("EditSpiralStairItem " + std::to_string(code));
    }
    EXPECT_EQ(v.m_calls.Take(), want);
}

// --- The railing in plan ---

// The handrail shows in every partial plan; posts are black discs in the plan of their angle.
TEST(SpiralRailingPlan, HandrailInEveryPlanPostsInTheirPlans)
{
    auto s = Real("spindle_storey_9000");
    ASSERT_TRUE(s);
    SpiralView v(*s);
    KISpiralStep step;
    step.Init(s.get());
    const ICSpiralPlans p = ICSpiralPlans::Of(*s, step);
    ASSERT_EQ(p.Count(), 5);
    const ACSpiralBanisterSP& outer = s->m_banister.m_sides[1];
    const double r = outer.m_hr_arc.m_radius;
    for (int flags : {0, KC_SHOW_RAILING}) {
        v.PaintFitted(256, flags);
        for (int k = 0; k < p.Count(); ++k) {
            double from = 0, to = 0;
            p.Range(k, 0, 0, from, to);
            const double a = (from + to) / 2.0;
            const double x = outer.m_hr_arc.m_cx + p.plans[k].dx + r * std::sin(a);
            const double y = outer.m_hr_arc.m_cy + p.plans[k].dy + r * std::cos(a);
            EXPECT_EQ(v.m_image.GetPixel(v.Px(x), v.Py(y)) == 0xFF7F24u, flags != 0) << "plan " << k;
        }
    }
    // Posts (added along the outer side): each in the plan its angle falls into.
    realstairs::AddSpiralPosts(v.Spiral(), 9);
    v.PaintFitted(256, KC_SHOW_RAILING);
    const ACSpiralBanisterSP& sp = v.Spiral().m_banister.m_sides[1];
    ASSERT_EQ(sp.m_nposts, 9);
    for (int n = 0; n < sp.m_nposts; ++n) {
        double x = 0, y = 0, a0 = 0;
        ASSERT_GE(sp.GetPostPlanPos(n, x, y, a0), 0);
        const int k = p.PlanOfTurn(sp.m_posts[n].m_station / sp.m_post_arc.m_radius);
        EXPECT_EQ(v.m_image.GetPixel(v.Px(x + p.plans[k].dx), v.Py(y + p.plans[k].dy)), 0x000000u) << n;
    }
    // A post at the boundary of two plans belongs to the earlier one.
    EXPECT_EQ(p.PlanOfTurn(p.plans[0].total), 0);
    EXPECT_EQ(p.PlanOfTurn(p.plans[0].total + 1e-6), 1);
}

struct PlateCase {
    const char* name;
    int layout;
    int holes;
};

// Base plates: B across by A along the post line, the holes by the hole layout.
TEST(SpiralRailingPlan, BasePlatesAndTheirHoles)
{
    auto s = DefaultWithRailing(1, 360.0, 2750.0);
    ASSERT_TRUE(s);
    const ACSpiralBanisterSP& sp = s->m_banister.m_sides[1];
    ProfileRecord plate = s->m_banister.m_prof_base_plate[1];
    plate.m_h = 100.0, plate.m_extra_a = 120.0, plate.m_extra_b = 20.0, plate.m_extra_c = 15.0, plate.m_hole_d = 13.0;
    const PlateCase cases[] = {{"ends", 1, 2}, {"across", 2, 2}, {"four", 3, 4}, {"none", 0, 0}};
    for (const PlateCase& c : cases) {
        plate.m_hole_pattern = c.layout;
        for (double cos_a : {1.0, 0.8}) {
            ICPlateShape out;
            EXPECT_EQ(ICSpiralBasePlateShape(sp, 1, plate, cos_a, out), c.holes) << c.name;
            const double A = (c.layout == 2 ? 100.0 : 120.0) * cos_a, B = c.layout == 2 ? 120.0 : 100.0;
            // Corners 0-1 run across (B), 1-2 along (A).
            EXPECT_NEAR(std::hypot(out.x[1] - out.x[0], out.y[1] - out.y[0]), B, 1e-6) << c.name;
            EXPECT_NEAR(std::hypot(out.x[2] - out.x[1], out.y[2] - out.y[1]), A, 1e-6) << c.name;
            if (c.holes == 2) {
                const double span = std::hypot(out.hx[1] - out.hx[0], out.hy[1] - out.hy[0]);
                const double want = c.layout == 1 ? std::hypot(1.0, A - 40.0 * cos_a) : std::hypot(B - 30.0, 1.0);
                EXPECT_NEAR(span, want, 1e-6) << c.name;
                EXPECT_DOUBLE_EQ(out.hole_r, 6.5);
            }
        }
    }
    ICPlateShape out;
    EXPECT_EQ(ICSpiralBasePlateShape(sp, sp.m_nposts, plate, 1.0, out), -1);
}

struct MountCase {
    const char* name;
    int type;
    int drawn, bracket, plate;
    double from, half;  // bracket start from the post axis and its half width
};

// Side mountings: the bracket from the post toward the stair's edge, the plate at its end.
TEST(SpiralRailingPlan, SideMountsByMountType)
{
    // A curved stair: room for the posts inside its inner edge too.
    auto s = Real("curved");
    ASSERT_TRUE(s);
    ACSpiralBanister& b = s->m_banister;
    for (ACSpiralBanisterSP& sp : b.m_sides)
        sp.m_dhr_post = 80.0;  // the posts 80 mm off the steps' edge, beside the stringer
    realstairs::AddSpiralPosts(*s, 3);
    const double t = b.m_prof_base_plate[1].m_b, P = b.m_prof_base_plate[1].m_extra_a;
    const double hw = b.m_prof_post[1].m_b / 2.0, fb = b.m_prof_footbridge[1].m_b;
    const MountCase cases[] = {
        {"on_axis", 36, 1, 1, 0, 0.0, hw},  {"beside", 38, 1, 1, 0, hw, fb},
        {"on_axis_plate", 53, 1, 1, 1, 0.0, hw}, {"beside_plate", 55, 1, 1, 1, hw, fb},
        {"plate_only", 0x30, 1, 0, 1, 0, 0}, {"no_bracket", 0x20, 1, 0, 0, 0, 0},
        {"base_plate", 17, 0, 0, 0, 0, 0},   {"none", 0, 0, 0, 0, 0, 0},
    };
    for (int side : {0, 1}) {
        const ACSpiralBanisterSP& sp = b.m_sides[side];
        double x = 0, y = 0, a0 = 0;
        ASSERT_GE(sp.GetPostPlanPos(1, x, y, a0), 0);
        for (const MountCase& c : cases) {
            b.m_mount_type[side] = c.type;
            double whw = 0, whd = 0, offset = 0;
            const double thick = (c.type & 0x10) ? t : 0.0;
            ASSERT_EQ(sp.GetPostMountOffsets(thick, whw, whd, offset), 1) << c.name;
            ICSideMountShape m;
            EXPECT_EQ(ICSpiralSideMountShape(b, side, 1, m), c.drawn) << c.name << side;
            EXPECT_EQ(m.bracket, c.bracket) << c.name << side;
            EXPECT_EQ(m.plate, c.plate) << c.name << side;
            // Toward the stair: the centre for the outer side, outward for the inner side.
            const double ux = side ? std::sin(a0) : -std::sin(a0), uy = side ? std::cos(a0) : -std::cos(a0);
            auto along = [&](double px, double py) { return (px - x) * ux + (py - y) * uy; };
            if (c.bracket) {
                EXPECT_NEAR(along(m.bx[0], m.by[0]), c.from, 1e-6) << c.name << side;
                EXPECT_NEAR(along(m.bx[1], m.by[1]), offset, 1e-6) << c.name << side;
                EXPECT_NEAR(std::hypot(m.bx[2] - m.bx[1], m.by[2] - m.by[1]), 2.0 * c.half, 1e-6) << c.name;
            }
            if (c.plate) {  // from the bracket's end to the stringer, the plate's length across
                EXPECT_NEAR(along(m.px[0], m.py[0]), offset, 1e-6) << c.name << side;
                EXPECT_NEAR(along(m.px[1], m.py[1]), offset + t, 1e-6) << c.name << side;
                EXPECT_NEAR(std::hypot(m.px[2] - m.px[1], m.py[2] - m.py[1]), P, 1e-6) << c.name;
            }
        }
    }
    // Posts standing on top of the stringer: no brackets and no plates.
    for (ACSpiralBanisterSP& sp : b.m_sides)
        sp.m_dhr_post = 0.0;
    ASSERT_EQ(b.Recalc(1), 0);
    ASSERT_EQ(b.m_sides[1].m_nposts, 3);
    b.m_mount_type[1] = 53;
    ICSideMountShape m;
    EXPECT_EQ(ICSpiralSideMountShape(b, 1, 1, m), 0);
}

// Posts are drawn over their fixings: black at the post, yellow around it.
TEST(SpiralRailingPlan, PostsOverTheirFixings)
{
    auto s = Real("curved");
    ASSERT_TRUE(s);
    for (ACSpiralBanisterSP& sp : s->m_banister.m_sides)
        sp.m_dhr_post = 80.0;
    realstairs::AddSpiralPosts(*s, 3);
    s->m_banister.m_mount_type[1] = 36;
    SpiralView v(*s);
    v.PaintFitted(256, KC_SHOW_RAILING);
    const ACSpiralBanisterSP& sp = v.Spiral().m_banister.m_sides[1];
    ICSideMountShape m;
    ASSERT_EQ(ICSpiralSideMountShape(v.Spiral().m_banister, 1, 1, m), 1);
    double x = 0, y = 0, a0 = 0;
    ASSERT_GE(sp.GetPostPlanPos(1, x, y, a0), 0);
    EXPECT_EQ(v.m_image.GetPixel(v.Px(x), v.Py(y)), 0x000000u);
    // The bracket's far half, beyond the post.
    const double ex = (m.bx[1] + m.bx[2]) / 2.0, ey = (m.by[1] + m.by[2]) / 2.0;
    const double qx = x + 0.85 * (ex - x), qy = y + 0.85 * (ey - y);
    EXPECT_EQ(v.m_image.GetPixel(v.Px(qx), v.Py(qy)), 0xFFFF00u);
}

}  // namespace

