// The plan drawer of stairs with rectangular steps on the real stairs of that kind: the regions
// with their codes and tooltips, the landing measures and heights, the landing steps' colour
// under the probe, and the view that shows it for a stair of kind 2000.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "commands/KCClickDispatch.h"
#include "foundation/core/KCUnits.h"
#include "foundation/draw2d/BCGDIDraw.h"
#include "foundation/draw2d/KCGraphics.h"
#include "geometry/KIRectFloorPlan.h"
#include "geometry/KIStep.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIRectStair.h"
#include "views/design/KCHitCode.h"

namespace {

int Code(int kind, int first, int second = 0)
{
    return KCMakeHitCode(kind, first, second);
}

enum class View { Plan, Division, Heights, Construction };

// The drawer on a surface of 1280 × 800 pixels, fitted to the stair.
class RectPlan {
public:
    explicit RectPlan(std::unique_ptr<ACRectStair> stair) : m_stair(std::move(stair))
    {
        m_gdi.m_device_w = designtest::kWidth;
        m_gdi.m_device_h = designtest::kHeight;
    }
    // Paints one view with the draw mode the view writes for it (the hover on `hover`).
    void Paint(View view, int mode, int flags = 0, int hover = -1)
    {
        m_drawer.m_mode = mode;
        m_drawer.Prepare(&m_image.Graphics(), 1, m_stair.get());
        m_gdi.m_hover_id = hover;
        switch (view) {
        case View::Plan:
            m_drawer.DrawTypeAndMeasures(&m_image.Graphics(), m_stair.get(), flags);
            break;
        case View::Division:
            m_drawer.DrawStepDivision(&m_image.Graphics(), m_stair.get(), 1, flags);
            break;
        case View::Heights:
            m_drawer.DrawStepDivision(&m_image.Graphics(), m_stair.get(), 2, flags);
            break;
        case View::Construction:
            m_drawer.DrawConstruction(&m_image.Graphics(), m_stair.get(), flags);
            break;
        }
    }
    const BCGDIHitRegion* Region(int code) const
    {
        for (int i = 0; i < m_gdi.m_region_count; ++i)
            if (m_gdi.m_regions[i].id == code)
                return &m_gdi.m_regions[i];
        return nullptr;
    }
    bool Has(int code) const { return Region(code) != nullptr; }
    std::string Tooltip(int code) const
    {
        const BCGDIHitRegion* r = Region(code);
        return r ? KCToUtf8(r->text) : std::string("(none)");
    }
    int CountKind(int kind) const
    {
        int n = 0;
        for (int i = 0; i < m_gdi.m_region_count; ++i)
            n += m_gdi.m_regions[i].id >= 0 && (m_gdi.m_regions[i].id & 255) == kind;
        return n;
    }
    bool HasLabel(const char16_t* text) const
    {
        for (int i = 0; i < m_gdi.m_label_count; ++i)
            if (KCToUtf8(m_gdi.m_labels[i].text) == KCToUtf8(text))
                return true;
        return false;
    }
    // The measure record of a code (null when none was drawn).
    const ICHintRecord* Hint(int code) const
    {
        for (const ICHintRecord& h : m_drawer.m_hints)
            if (h.code == code)
                return &h;
        return nullptr;
    }
    std::uint32_t PixelAt(double x, double y) const
    {
        return m_image.GetPixel(m_gdi.ModelToDeviceX(x), m_gdi.ModelToDeviceY(y));
    }
    void Write(const std::string& path) const { m_image.WritePng(path); }

    std::unique_ptr<ACRectStair> m_stair;
    BCGDIDraw m_gdi;
    ICGDIRectStair m_drawer{&m_gdi};
    KCRasterImage m_image{designtest::kWidth, designtest::kHeight};
};

RectPlan Default(int nflights, int nwlines, int dir = 1, int type = 0, int railing = 1, int walls = 0)
{
    return RectPlan(realstairs::RectStair(nflights, nwlines, dir, type, railing, walls));
}

// Pictures of every view for looking at (KC_DESIGN_SHOTS=<folder>).
TEST(RectPlanPicture, WritesPictures)
{
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    const struct {
        const char* name;
        int nf, nw, dir, type, walls;
    } stairs[] = {{"rect1", 1, 1, 1, 0, 0},       {"rect1_landing", 1, 2, 1, 0, 1}, {"rect2", 2, 2, 1, 0, 0},
                  {"rect3_one_landing", 3, 2, -1, 2, 1}, {"rect3", 3, 3, 1, 3, 0}};
    const struct {
        const char* name;
        View view;
        int mode;
    } views[] = {{"257", View::Plan, 1}, {"258", View::Division, 1}, {"259", View::Heights, 1},
                 {"261", View::Construction, 1}};
    for (const auto& s : stairs) {
        RectPlan p = Default(s.nf, s.nw, s.dir, s.type, 1, s.walls);
        for (const auto& v : views) {
            p.Paint(v.view, v.mode, KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS);
            p.Write(std::string(dir) + "/" + s.name + "_" + v.name + ".png");
        }
    }
}

// Every named stair of kind 2000 in every view and mode: the plan is drawn, every measure that
// has a region has its tooltip and opens a command, and the steps' regions are the stair's steps.
class RectPlanCases : public testing::TestWithParam<realstairs::RectCase> {};

TEST_P(RectPlanCases, EveryViewDrawsWithItsRegions)
{
    std::unique_ptr<ACRectStair> stair = realstairs::BuildRectStair(GetParam());
    ASSERT_NE(stair, nullptr);
    const int nsteps = stair->m_shapes.m_outer_steps.m_point_cnt;
    RectPlan p(std::move(stair));
    const int landings = p.m_stair->m_info.m_nlandings;
    // measures: pickable measures expected (landing heights need landings; with the beam joints
    // marked the construction measures are grey).
    const struct {
        View view;
        int mode;
        bool measures;
    } rows[] = {{View::Plan, 1, true},          {View::Division, 1, true},         {View::Division, 2, false},
                {View::Heights, 1, landings > 0}, {View::Construction, 1, true},     {View::Construction, 9, true},
                {View::Construction, 25, false},  {View::Division, 0, false}};
    for (const auto& r : rows) {
        p.Paint(r.view, r.mode, KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS);
        EXPECT_GT(p.m_drawer.m_hints.size(), 0u);
        for (int i = 0; i < p.m_gdi.m_region_count; ++i) {
            const BCGDIHitRegion& g = p.m_gdi.m_regions[i];
            const int kind = g.id & 255;
            if (kind == 2 || kind == KC_HIT_NO_PICK) {
                EXPECT_NE(g.text[0], 0) << "region " << g.id << " has no tooltip";
            }
            // Every measure that can be picked opens something in the rect stair's commands.
            if (kind == 2) {
                EXPECT_NE(KCClickCallOf(false, 258, 0, g.id).cmd, KCClickCmd::None) << std::hex << g.id;
            }
        }
        EXPECT_EQ(p.CountKind(1), r.mode & 0x2 ? nsteps : 0) << static_cast<int>(r.view) << " " << r.mode;
        EXPECT_EQ(p.CountKind(2) > 0, r.measures) << static_cast<int>(r.view) << " " << r.mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Real, RectPlanCases, testing::ValuesIn(realstairs::RectCases()),
                         [](const testing::TestParamInfo<realstairs::RectCase>& info) { return info.param.name; });

// --- Plan measures (item 257) ---

struct PlanCase {
    const char* name;
    int nf, nw, dir, type, walls;
    bool by_steps;  // dimensioned by its steps
};

std::unique_ptr<ACRectStair> Build(const PlanCase& c)
{
    auto s = realstairs::RectStair(c.nf, c.nw, c.dir, c.type, 1, c.walls);
    if (c.by_steps) {
        s->m_dim.TakeLandingsFromStepData();
        s->m_dim.m_mode = 1;
        EXPECT_EQ(s->RecalcRectStair(1, 1), 0);
    }
    return s;
}

class RectPlanMeasures : public testing::TestWithParam<PlanCase> {};

// Lengths 1/k (grey without code when the steps give them), widths 2/k, turn angles 3/k, wall
// distances 4/k; no shortening measures (9, 10); the landing's inner length 17/0 only for the
// landing through the middle flight of a stair dimensioned by its steps; every region has its
// tooltip.
TEST_P(RectPlanMeasures, EveryMeasureCarriesItsCode)
{
    const PlanCase& c = GetParam();
    RectPlan p(Build(c));
    ASSERT_EQ(p.m_stair->m_calc_state, 6);
    p.Paint(View::Plan, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.Has(Code(2, 1, k)), !c.by_steps && k < c.nf) << "length " << k;
        EXPECT_EQ(p.Has(Code(2, 2, k)), k < c.nf) << "width " << k;
        EXPECT_EQ(p.Has(Code(2, 3, k)), k < c.nf - 1) << "angle " << k;
        EXPECT_EQ(p.Has(Code(2, 4, k)), c.walls && k < c.nf) << "wall " << k;
    }
    EXPECT_FALSE(p.Has(Code(2, 9)));
    EXPECT_FALSE(p.Has(Code(2, 10)));
    EXPECT_EQ(p.Has(Code(2, 17)), c.by_steps && c.nf == 3 && c.nw == 2);
    if (c.by_steps) {
        // The lengths are still there, grey, with their tooltip only.
        int grey_lengths = 0;
        for (const ICHintRecord& h : p.m_drawer.m_hints)
            grey_lengths += h.code == KC_HIT_NO_PICK && h.colour == KC_GREY && h.tooltip &&
                            KCToUtf8(h.tooltip) == "Aussenmaß inklusive\r\nHolme/Wangen";
        EXPECT_GE(grey_lengths, c.nf);
    }
    if (c.by_steps && c.nf == 3 && c.nw == 2) {
        EXPECT_EQ(p.Tooltip(Code(2, 17)), "Innenlänge des Podestes");
        EXPECT_NEAR(p.Hint(Code(2, 17))->length, p.m_stair->m_dim.m_lw, 1e-6);
    }
    for (int i = 0; i < p.m_gdi.m_region_count; ++i)
        EXPECT_NE(p.m_gdi.m_regions[i].text[0], 0) << "region " << p.m_gdi.m_regions[i].id << " has no tooltip";
    // The plan's landing measures and heights belong to the step division.
    EXPECT_FALSE(p.Has(Code(2, 13)));
    EXPECT_FALSE(p.Has(Code(2, 14)));
}

const PlanCase kPlans[] = {
    {"one_flight", 1, 1, 1, 0, 0, false},
    {"one_flight_landing_walls_left", 1, 2, -1, 1, 1, false},
    {"two_flights_walls", 2, 2, 1, 2, 1, false},
    {"three_flights_two_landings_channel", 3, 3, 1, 3, 0, false},
    {"three_flights_one_landing_by_steps", 3, 2, -1, 0, 0, true},
    {"two_flights_by_steps", 2, 2, 1, 2, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Table, RectPlanMeasures, testing::ValuesIn(kPlans), cmdtest::CaseName<PlanCase>);

// --- Walking-line and landing measures (item 258) ---

struct LandingCase {
    const char* name;
    int nf, nw, dir;
    bool by_steps;
    std::vector<int> codes;     // kind-2 measures expected (first index, second index)
    std::vector<int> missing;   // and those that must not be there
};

class RectLandingMeasures : public testing::TestWithParam<LandingCase> {};

TEST_P(RectLandingMeasures, TheLandingsAddTheirMeasures)
{
    const LandingCase& c = GetParam();
    RectPlan p(Build({c.name, c.nf, c.nw, c.dir, 0, 0, c.by_steps}));
    p.Paint(View::Division, 1);
    for (int code : c.codes)
        EXPECT_TRUE(p.Has(code)) << std::hex << code;
    for (int code : c.missing)
        EXPECT_FALSE(p.Has(code)) << std::hex << code;
    // The walking limits and the last going are there in every layout.
    EXPECT_EQ(p.Tooltip(Code(2, 7, 0)), "innere Begrenzung\r\nder Laufbreite");
    EXPECT_EQ(p.Tooltip(Code(2, 7, 3)), "äussere Begrenzung\r\nder Laufbreite");
    EXPECT_EQ(p.Tooltip(Code(2, 12)), "letzter Auftritt");
    // The default last going is a regular going plus the overlap.
    const ACRectStairDim& d = p.m_stair->m_dim;
    ASSERT_LT(d.m_glast, 0.0);
    EXPECT_NEAR(p.Hint(Code(2, 12))->length, d.m_going_of_wline[c.nw - 1] + d.m_overlap[c.nw - 1], 0.5);
    // Each landing's height as grey text that only shows its tooltip.
    int heights = 0;
    for (const ICHintRecord& h : p.m_drawer.m_hints)
        if (h.tooltip && KCToUtf8(h.tooltip) == "Podesthöhe\r\nüber FF") {
            EXPECT_EQ(h.code, KC_HIT_NO_PICK);
            EXPECT_EQ(h.colour, KC_GREY);
            EXPECT_NEAR(h.length, p.m_stair->m_dim.GetLandingHeight(heights), 1e-9);
            ++heights;
        }
    EXPECT_EQ(heights, c.nw - 1);
    // No landing measure without the measures' bit (the steps-edit mode 2).
    p.Paint(View::Division, 2);
    EXPECT_EQ(p.CountKind(2), 0);
}

const LandingCase kLandings[] = {
    {"one_flight_no_landing", 1, 1, 1, false, {}, {Code(2, 13), Code(2, 14), Code(2, 15), Code(2, 16), Code(2, 3)}},
    {"one_flight_exit_landing", 1, 2, 1, false, {Code(2, 15), Code(2, 16)}, {Code(2, 3), Code(2, 14)}},
    {"one_flight_exit_landing_by_steps", 1, 2, -1, true, {Code(2, 16)}, {Code(2, 15)}},
    {"two_flights", 2, 2, 1, false, {Code(2, 14, 0), Code(2, 14, 1)}, {Code(2, 14, 2), Code(2, 15), Code(2, 16)}},
    {"three_flights_one_landing", 3, 2, -1, false, {Code(2, 14, 0), Code(2, 14, 1)}, {Code(2, 14, 2)}},
    {"three_flights_two_landings", 3, 3, 1, false,
     {Code(2, 14, 0), Code(2, 14, 1), Code(2, 14, 2), Code(2, 14, 3)}, {Code(2, 15), Code(2, 16)}},
};
INSTANTIATE_TEST_SUITE_P(Table, RectLandingMeasures, testing::ValuesIn(kLandings), cmdtest::CaseName<LandingCase>);

// The four extensions of a stair with two landings, each set to its own length, carry 14/0 to
// 14/3 in the order first landing before, after, second landing before, after; a click on each
// opens that extension.
TEST(RectLandingMeasures, ExtensionsAreNumberedInLandingOrder)
{
    auto s = realstairs::RectStair(3, 3, 1);
    const double set[4] = {20.0, 40.0, 60.0, 80.0};
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(s->m_dim.SetDLnd(k, set[k]), 0) << k;
    ASSERT_EQ(s->RecalcRectStair(1, 1), 0);
    RectPlan p(std::move(s));
    p.Paint(View::Division, 1);
    for (int k = 0; k < 4; ++k) {
        const ICHintRecord* h = p.Hint(Code(2, 14, k));
        ASSERT_NE(h, nullptr) << k;
        EXPECT_NEAR(h->length, set[k], 0.01) << k;
        EXPECT_EQ(p.Tooltip(Code(2, 14, k)), k % 2 ? "Verlängerung\r\nnach Podest" : "Verlängerung\r\nvor Podest");
        const KCClickCall call = KCClickCallOf(false, 258, 0, Code(2, 14, k));
        EXPECT_EQ(call.cmd, KCClickCmd::RectStairMeasure);
        EXPECT_EQ(call.a[0], 27 + k);  // the row of landing extension k
    }
}

// --- Landing heights (item 259) ---

TEST(RectLandingHeights, EachLandingHeightIsPickableWithItsCode)
{
    for (int nw : {2, 3}) {
        RectPlan p = Default(3, nw);
        p.Paint(View::Heights, 1);
        const ACRectStairDim& d = p.m_stair->m_dim;
        for (int i = 0; i < 2; ++i) {
            const int code = Code(2, 13, 2 * i);
            ASSERT_EQ(p.Has(code), i < nw - 1) << nw << " " << i;
            if (i >= nw - 1)
                continue;
            EXPECT_EQ(p.Tooltip(code), "Podesthöhe\r\nüber FF");
            EXPECT_NEAR(p.Hint(code)->length, d.GetLandingHeight(i), 1e-9);
            EXPECT_EQ(p.Hint(code)->colour, KC_BLUE);
            // The click opens that landing's height (rows 31 and 32).
            EXPECT_EQ(KCClickCallOf(false, 259, 0, code).a[0], 31 + i);
        }
        // No walking-line measures in this view; hovered, the height turns red.
        EXPECT_FALSE(p.Has(Code(2, 12)));
        p.Paint(View::Heights, 1, 0, Code(2, 13));
        EXPECT_EQ(p.Hint(Code(2, 13))->colour, KC_RED);
    }
    // Heights in mm of the stair as typed: 16 rises of 2750 / 16 on the default stair.
    RectPlan p = Default(2, 2);
    const double rise = p.m_stair->m_dim.m_storey_h / p.m_stair->m_dim.m_nrises;
    EXPECT_NEAR(p.m_stair->m_dim.GetLandingHeight(0), (p.m_stair->m_shapes.m_handover[0] + 1) * rise, 1e-6);
}

// --- Steps ---

// A point inside step i, away from its texts: 100 mm behind its front edge, a quarter of the
// way from the inner corner (behind: the way the front edges advance).
void InsideStep(const ACRectStair& s, int i, double& x, double& y)
{
    const BCArcLine& inner = s.m_shapes.m_inner_steps;
    const BCArcLine& outer = s.m_shapes.m_outer_steps;
    auto mid = [&](int k, double& mx, double& my) {
        mx = (inner.m_points[k].x + outer.m_points[k].x) / 2.0;
        my = (inner.m_points[k].y + outer.m_points[k].y) / 2.0;
    };
    double x0, y0, x1, y1;
    mid(i > 0 ? i - 1 : 0, x0, y0);
    mid(i > 0 ? i : 1, x1, y1);
    const BCArcLinePoint& a = inner.m_points[i];
    const BCArcLinePoint& b = outer.m_points[i];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    if (nx * (x1 - x0) + ny * (y1 - y0) < 0.0)
        nx = -nx, ny = -ny;
    x = (3 * a.x + b.x) / 4.0 + 100.0 * nx;
    y = (3 * a.y + b.y) / 4.0 + 100.0 * ny;
}

// The plan fills only the landing steps in their colour; the step division fills every step
// and, with the steps clickable, gives each its region and the hovered one its headroom.
TEST(RectPlanSteps, LandingStepsAreFilledAndEveryStepIsPickable)
{
    for (int nw : {1, 2, 3}) {
        RectPlan p = Default(3, nw);
        const ACRectStair& s = *p.m_stair;
        int landing[2];
        ICGDIRectStair::LandingSteps(s, landing);
        // Three flights have at least one landing.
        ASSERT_EQ(s.m_info.m_nwlines, std::max(nw, 2));
        EXPECT_EQ(landing[0], s.m_shapes.m_handover[0]);
        EXPECT_EQ(landing[1], nw == 3 ? s.m_shapes.m_handover[1] : -1);
        const int nsteps = s.m_shapes.m_outer_steps.m_point_cnt;
        for (View view : {View::Plan, View::Division}) {
            p.Paint(view, 1);
            for (int i : {0, landing[0], landing[1]}) {
                if (i < 0)
                    continue;
                double x, y;
                InsideStep(s, i, x, y);
                const bool is_landing = i == landing[0] || i == landing[1];
                EXPECT_EQ(p.PixelAt(x, y), is_landing ? 0xA3DDFCu : 0xFFFFB9u) << nw << " step " << i;
            }
            EXPECT_EQ(p.CountKind(1), 0);
            // A regular step's front edge is outlined in the step division only.
            const BCArcLinePoint& fa = s.m_shapes.m_inner_steps.m_points[2];
            const BCArcLinePoint& fb = s.m_shapes.m_outer_steps.m_points[2];
            const int ex = p.m_gdi.ModelToDeviceX((3 * fa.x + fb.x) / 4.0);
            const int ey = p.m_gdi.ModelToDeviceY((3 * fa.y + fb.y) / 4.0);
            bool black = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    black = black || p.m_image.GetPixel(ex + dx, ey + dy) == 0u;
            EXPECT_EQ(black, view == View::Division) << nw;
        }
        p.Paint(View::Division, 2);
        EXPECT_EQ(p.CountKind(1), nsteps);
        EXPECT_EQ(p.CountKind(2), 0);
        // Hovering step 2 of the first walking line: the headroom over it (storey height less
        // the ceiling less three rises).
        p.Paint(View::Division, 2, 0, Code(1, 2));
        char16_t text[96];
        FormatText(text, 96, KC_TEXT_HEADROOM, s.m_dim.m_storey_h - s.m_dceiling - 3 * s.m_dim.m_rise[0]);
        EXPECT_TRUE(p.HasLabel(text)) << nw;
    }
}

// A step under edit with the steps clickable: hatched on top (its region once more), and the
// view keeps free of measures until the edit ends.
TEST(RectPlanSteps, AStepUnderEditHidesTheMeasures)
{
    RectPlan p = Default(2, 2);
    p.Paint(View::Division, 3);
    const int before = p.CountKind(1);
    EXPECT_GT(p.CountKind(2), 0);
    p.m_stair->m_info.m_selected[1] = 3;
    p.Paint(View::Division, 3);
    EXPECT_EQ(p.CountKind(1), before + 1);
    EXPECT_EQ(p.CountKind(2), 0);
    // Without the steps' bit the measures stay.
    p.Paint(View::Division, 1);
    EXPECT_GT(p.CountKind(2), 0);
}

// Nosing lines stand on every step edge, also on a stair without a nosing; the one before the
// first step is lighter.
TEST(RectPlanSteps, NosingLinesAppearWithoutANosing)
{
    auto stair = realstairs::RectStair(1, 1, 1);
    ASSERT_EQ(stair->m_dim.SetOverlap(0, 0.0), 0);
    ASSERT_EQ(stair->RecalcRectStair(1, 1), 0);
    ASSERT_NEAR(stair->m_shapes.m_overlaps[0], 0.0, 1e-9);
    RectPlan p(std::move(stair));
    p.Paint(View::Division, 1);
    const BCArcLine& r1 = p.m_stair->m_shapes.m_inner_overlaps;
    const BCArcLine& r2 = p.m_stair->m_shapes.m_outer_overlaps;
    // Points along edge i where a pixel next to the point has the colour (the line may fall
    // between two pixel columns).
    auto count = [&](int i, std::uint32_t rgb) {
        int n = 0;
        for (int k = 1; k < 40; ++k) {
            const double t = k / 40.0;
            const int px = p.m_gdi.ModelToDeviceX(r1.m_points[i].x + t * (r2.m_points[i].x - r1.m_points[i].x));
            const int py = p.m_gdi.ModelToDeviceY(r1.m_points[i].y + t * (r2.m_points[i].y - r1.m_points[i].y));
            bool hit = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    hit = hit || p.m_image.GetPixel(px + dx, py + dy) == rgb;
            n += hit;
        }
        return n;
    };
    EXPECT_GT(count(0, 0xC0C0C0u), 5);
    EXPECT_GT(count(3, 0x808080u), 5);
}

// --- Walking lines ---

TEST(RectPlanWalkingLines, TheLineUnderEditIsRedAndOutOfRuleLinesAreLabelled)
{
    RectPlan p = Default(2, 2);
    ACRectStair& s = *p.m_stair;
    auto colour_of = [&](int w) {
        const KCPointAL& l = s.m_wlines[w];
        return p.PixelAt((l.m_points[0].x + l.m_points[1].x) / 2.0, (l.m_points[0].y + l.m_points[1].y) / 2.0);
    };
    p.Paint(View::Division, 1);
    EXPECT_EQ(colour_of(0), 0x808080u);
    EXPECT_EQ(colour_of(1), 0x808080u);
    EXPECT_FALSE(p.HasLabel(KC_TEXT_WALKABILITY));
    s.m_info.m_selected[0] = 1;
    p.Paint(View::Division, 1);
    EXPECT_EQ(colour_of(0), 0x808080u);
    EXPECT_EQ(colour_of(1), 0xFF0000u);
    p.Paint(View::Plan, 1);
    EXPECT_EQ(colour_of(0), 0x000000u);
    EXPECT_EQ(colour_of(1), 0xFF0000u);
    // A rise of 230 breaks the walking rules: the label in the step division only.
    s.m_info.m_selected[0] = -1;
    s.m_dim.m_rise[1] = 230.0;
    ASSERT_EQ(s.IsWithinWalkabilityLimits(1), 0);
    const struct {
        View view;
        bool label;
    } rows[] = {{View::Division, true}, {View::Plan, false}, {View::Construction, false}};
    for (const auto& r : rows) {
        p.Paint(r.view, 1);
        EXPECT_EQ(p.HasLabel(KC_TEXT_WALKABILITY), r.label) << static_cast<int>(r.view);
    }
}

// --- Construction ---

struct ConstrCase {
    const char* name;
    int nf, nw, dir, type;
};

class RectPlanConstruction : public testing::TestWithParam<ConstrCase> {};

// Beams, stringers and channel stringers: two per flight, each picked as beam b (even inner,
// odd outer) and red under the mouse; with the joints marked the construction measures are grey
// and without codes.
TEST_P(RectPlanConstruction, EveryBeamIsPickable)
{
    const ConstrCase& c = GetParam();
    RectPlan p = Default(c.nf, c.nw, c.dir, c.type);
    p.Paint(View::Construction, 9);
    for (int b = 0; b < 2 * c.nf; ++b)
        EXPECT_TRUE(p.Has(Code(4, b))) << b;
    EXPECT_EQ(p.CountKind(4), 2 * c.nf);
    // No construction picks outside the beams' mode.
    p.Paint(View::Construction, 1);
    EXPECT_EQ(p.CountKind(4), 0);
    EXPECT_TRUE(p.Has(Code(2, 6, 0)));
    p.Paint(View::Construction, 25);
    EXPECT_FALSE(p.Has(Code(2, 6, 0)));
    // The selected beam is red.
    p.m_stair->m_info.m_selected[2] = 1;
    p.Paint(View::Construction, 1);
    int red = 0;
    for (int x = 0; x < designtest::kWidth; ++x)
        for (int y = 0; y < designtest::kHeight; ++y)
            red += p.m_image.GetPixel(x, y) == 0xFF0000u;
    EXPECT_GT(red, 100);
}

const ConstrCase kConstr[] = {
    {"one_flight_saddled_beams", 1, 1, 1, 0},
    {"two_flights_lateral_beams_left", 2, 2, -1, 1},
    {"three_flights_saddled_stringers", 3, 3, 1, 2},
    {"two_flights_channel_stringers", 2, 2, 1, 3},
    {"three_flights_channel_stringers_left", 3, 2, -1, 3},
};
INSTANTIATE_TEST_SUITE_P(Table, RectPlanConstruction, testing::ValuesIn(kConstr), cmdtest::CaseName<ConstrCase>);

// --- The view with a stair of kind 2000 ---

cmdtest::StairSetup RectSetup(int nflights)
{
    cmdtest::StairSetup s;
    s.kind = KC_KIND_RECT_STAIR;
    s.nflights = nflights;
    s.constr_type = 0;
    return s;
}

// The program's default stair of kind 2000 (1, 2, 3 flights, with railing) in each plan item:
// the view paints it through the rect drawer with the mode its item asks for.
TEST(RectDesignView, ThePlanItemsShowTheStairWithTheirRegions)
{
    const struct {
        int item, sub;
        int code;      // a code the paint must register (0: none)
        int no_code;   // and one it must not
    } rows[] = {
        {257, 0, Code(2, 1, 0), Code(2, 7, 0)},        {258, 0, Code(2, 7, 0), Code(1, 0)},
        {258, KC_SUB_MEASURE_EDIT, Code(1, 0), Code(2, 7, 0)}, {259, 0, Code(2, 13, 0), Code(2, 7, 0)},
        {261, 0, Code(2, 6, 0), Code(4, 0)},           {261, KC_SUB_BEAMS_MOVE, Code(4, 0), Code(2, 7, 0)},
        {262, 0, 0, Code(2, 2, 0)},                    {256, 0, 0, Code(2, 2, 0)},
    };
    for (int n = 1; n <= 3; ++n) {
        designtest::DesignView v(RectSetup(n));
        ASSERT_NE(v.Doc().m_rect_stair, nullptr);
        ASSERT_GT(v.Doc().m_rect_stair->m_nbanisters, 0);
        for (const auto& r : rows) {
            if (r.item == 259 && v.Doc().m_rect_stair->m_info.m_nlandings == 0)
                continue;
            v.Show(r.item, r.sub, KC_SHOW_RAILING);
            v.Doc().m_view_request = 1;
            v.Paint();
            EXPECT_GT(v.m_view.m_rect_stair.m_prepared, 0);
            if (r.code) {
                EXPECT_TRUE(v.HasCode(r.code)) << n << " " << r.item << " " << std::hex << r.code;
            }
            EXPECT_FALSE(v.HasCode(r.no_code)) << n << " " << r.item << " " << std::hex << r.no_code;
            // The railing in the plan comes with its display flag (item 262 always shows it).
            std::vector<std::uint32_t> with;
            for (int x = 0; x < designtest::kWidth; x += 2)
                for (int y = 0; y < designtest::kHeight; y += 2)
                    with.push_back(v.m_image.GetPixel(x, y));
            v.Show(r.item, r.sub, 0);
            v.Paint();
            int changed = 0, k = 0;
            for (int x = 0; x < designtest::kWidth; x += 2)
                for (int y = 0; y < designtest::kHeight; y += 2)
                    changed += v.m_image.GetPixel(x, y) != with[k++];
            EXPECT_EQ(changed > 200, r.item != 262) << n << " " << r.item << " " << changed;
        }
    }
}

// A click on a measure of the plan reaches the rect stair's edit with its code, and the
// document's dispatcher opens that measure's row.
TEST(RectDesignView, AClickOnALandingHeightReachesTheRectEdit)
{
    designtest::DesignView v(RectSetup(2));
    v.Show(259);
    v.Doc().m_view_request = 1;
    v.Paint();
    const BCGDIHitRegion* r = v.Region(Code(2, 13, 0));
    ASSERT_NE(r, nullptr);
    const double x = (r->min_x + r->max_x) / 2.0, y = (r->min_y + r->max_y) / 2.0;
    v.m_view.OnLButtonDown(v.At(x, y));
    v.m_view.OnLButtonUp(v.At(x, y));
    EXPECT_EQ(v.m_calls.Take(), std::vector<std::string>{"EditRectStairItem " + std::to_string(Code(2, 13, 0))});
    const KCClickCall call = KCClickCallOf(false, 259, 0, Code(2, 13, 0));
    EXPECT_EQ(call.cmd, KCClickCmd::RectStairMeasure);
    EXPECT_EQ(call.a[0], 31);
}

// Pictures of the default stair through the view (KC_DESIGN_SHOTS=<folder>).
TEST(RectDesignView, WritesPictures)
{
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    for (int n = 1; n <= 3; ++n) {
        designtest::DesignView v(RectSetup(n));
        for (int item : {256, 257, 258, 259, 261}) {
            v.Show(item, 0, KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS);
            v.Doc().m_view_request = 1;
            v.Paint();
            v.m_image.WritePng(std::string(dir) + "/default_rect" + std::to_string(n) + "_" + std::to_string(item) +
                               ".png");
        }
    }
}

}  // namespace
