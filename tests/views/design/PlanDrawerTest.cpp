// The plan drawer of stairs with winding steps on real stairs: the regions with their codes
// and tooltips, the labels, the colours under the probe, and the command a measure opens.

#include <cstdlib>

#include "commands/Dlg1DoubleRecord.h"
#include "geometry/KIFloorPlan.h"
#include "geometry/KIStep.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/KCDocDesignCalls.h"

namespace {

using designtest::DesignView;

// Builds the setup of a stair of the kind the fixture uses by default: `walls` 0 means no walls,
// and `type` is the construction type, 2 unless a test picks another.
cmdtest::StairSetup StairOf(int flights, int walls = 0, int type = 2)
{
    cmdtest::StairSetup s;
    s.nflights = flights;
    s.walls = walls;
    s.constr_type = type;
    return s;
}

// A hit code keeps the kind in its low byte and `first` in the next byte, as the decoding below
// reads it; so Code(2, 6) has low 16 bits 2 + 6 * 256 = 1538.
int Code(int kind, int first, int second = 0)
{
    return KCMakeHitCode(kind, first, second);
}

// Counts the hit codes of the last paint whose low byte is `kind`; negative codes are skipped and
// so never count for any kind.
int CountKind(const DesignView& v, int kind)
{
    int n = 0;
    for (int c : v.Codes())
        n += c >= 0 && (c & 255) == kind;
    return n;
}

// A picture of every view for looking at (KC_DESIGN_SHOTS=<folder>).
TEST(PlanDrawerPicture, WritesPictures)
{
    // Without the variable the test is skipped, so ordinary runs write no files.
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    // n runs −3…3 without 0: |n| flights, with the run direction reversed when n is negative, and
    // the sign goes into the file name, e.g. plan-2_258.png.
    for (int n = -3; n <= 3; ++n) {
        if (n == 0)
            continue;
        DesignView v(StairOf(std::abs(n), 1));
        if (n < 0) {
            v.m_doc.m_shell.m_new_stair.m_direction = -1;
            // The reversal must report 0, or the pictures of the mirrored stair would show an
            // unchanged one.
            ASSERT_EQ(v.Stair().ReverseRunDirection(), 0);
        }
        for (int item : {256, 257, 258, 260, 261}) {
            v.Show(item, 0, KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS);
            v.Doc().m_view_request = 1;
            v.Paint();
            v.m_image.WritePng(std::string(dir) + "/plan" + std::to_string(n) + "_" + std::to_string(item) + ".png");
        }
    }
    // Lateral stringers and lateral beams.
    for (int type : {1, 3}) {
        DesignView v(StairOf(2, 1, type));
        v.Show(261, 0, KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS);
        v.Doc().m_view_request = 1;
        v.Paint();
        v.m_image.WritePng(std::string(dir) + "/plan_type" + std::to_string(type) + ".png");
    }
}

struct PlanCase {
    const char* name;
    int flights, walls, type;
};

class PlanMeasures : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanMeasures, EveryMeasureCarriesItsCodeAndEveryGreyOneItsLabel)
{
    const PlanCase& c = GetParam();
    DesignView v(StairOf(c.flights, c.walls, c.type));
    // State 6 is needed because steps are drawn only above state 4 and the construction only when
    // computed (state 5 draws none).
    ASSERT_EQ(v.Stair().m_calc_state, 6);
    v.Show(257);
    v.Doc().m_view_request = 1;
    v.Paint();
    KIFloorPlan fp;
    ASSERT_EQ(fp.Create(v.Stair()), 0);
    const int n = c.flights;
    // The wall-to-beam measure exists only when the floor plan has nothing under the steps.
    const bool beside = fp.m_under_steps == 0;
    // For n flights, lengths and widths exist for k < n and angles only between flights (k < n −
    // 1). For n = 2: lengths 0 and 1, no length 2, one angle (k = 0).
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(v.HasCode(Code(2, 1, k)), k < n) << "length " << k;
        EXPECT_EQ(v.HasCode(Code(2, 2, k)), k < n) << "width " << k;
        EXPECT_EQ(v.HasCode(Code(2, 3, k)), k < n - 1) << "angle " << k;
        EXPECT_EQ(v.HasCode(Code(2, 4, k)), c.walls && k < n) << "wall " << k;
        EXPECT_EQ(v.HasCode(Code(2, 5, k)), c.walls && beside && k < n) << "wall to beam " << k;
    }
    EXPECT_TRUE(v.HasCode(Code(2, 9)));
    EXPECT_TRUE(v.HasCode(Code(2, 10)));
    int grey = 0;
    // Every region must carry a tooltip; the grey, unpickable measures are those with
    // KC_HIT_NO_PICK, and at least one must be drawn.
    for (int i = 0; i < v.m_view.m_gdi.m_region_count; ++i) {
        const BCGDIHitRegion& r = v.m_view.m_gdi.m_regions[i];
        EXPECT_NE(r.text[0], 0) << "region " << r.id << " has no tooltip";
        grey += r.id == KC_HIT_NO_PICK;
    }
    EXPECT_GT(grey, 0);
}

const PlanCase kPlans[] = {
    {"one_flight", 1, 0, 2}, {"two_flights_walls", 2, 1, 2}, {"three_flights", 3, 0, 0},
    {"three_flights_walls_lateral", 3, 1, 1}, {"two_flights_walls_lateral_stringers", 2, 1, 3},
};
INSTANTIATE_TEST_SUITE_P(Table, PlanMeasures, testing::ValuesIn(kPlans), cmdtest::CaseName<PlanCase>);

// A flight's length measure opens that flight's length: the code of the measure drawn with the
// flight's length names the flight, and the dialog of the command shows that length.
TEST(PlanMeasureClick, EachFlightLengthOpensItsOwnLength)
{
    // Distinct lengths 3500, 3000 and 1500 make a code that names the wrong flight show another
    // flight's length; only the first n are used.
    for (int n = 1; n <= 3; ++n) {
        DesignView v(StairOf(n));
        v.Stair().m_dim.m_l[0] = 3500.0;
        v.Stair().m_dim.m_l[1] = 3000.0;
        v.Stair().m_dim.m_l[2] = 1500.0;
        ACStairDim dim(v.Stair().m_dim);
        // The recalculation must succeed (0), or the lengths drawn would not be the ones set.
        ASSERT_EQ(v.Stair().RecalcFromNewDimensions(dim, 1, 1), 0);
        v.Show(257);
        v.Paint();
        KCDocDesignCalls calls(v.m_doc.m_shell);
        for (int k = 0; k < n; ++k) {
            const int code = Code(2, 1, k);
            // The hint with this code is the measure as drawn; its length must match the flight's
            // within 0.5.
            const auto hint = std::find_if(v.m_view.m_stair.m_hints.begin(), v.m_view.m_stair.m_hints.end(),
                                           [code](const ICHintRecord& h) { return h.code == code; });
            ASSERT_NE(hint, v.m_view.m_stair.m_hints.end()) << n << " " << k;
            EXPECT_NEAR(hint->length, v.Stair().m_dim.m_l[k], 0.5) << n << " " << k;
            // The edit code is 1 + k: the measure of flight 0 opens edit 1.
            const KCPlanEditCall edit = KCStairPlanEditOf(code, 0);
            EXPECT_EQ(edit.edit, KCPlanEdit::Measure);
            EXPECT_EQ(edit.code, 1 + k);
            double shown = -1.0;
            // The dialog handler records the value it was shown and cancels, so no flight's length
            // changes before the next one is checked.
            v.m_doc.m_runner.On<Dlg1DoubleRecord>([&shown](Dlg1DoubleRecord& r) {
                shown = r.m_value;
                return static_cast<int>(KC_IDCANCEL);
            });
            calls.EditByHitCode(code);
            EXPECT_NEAR(shown, hint->length, 0.5) << n << " " << k;
        }
    }
}

TEST(PlanDrawer, WalkingLineAndConstructionMeasures)
{
    DesignView v(StairOf(3, 0, 0));
    v.Show(258);
    v.Paint();
    KIFloorPlan fp;
    ASSERT_EQ(fp.Create(v.Stair()), 0);
    // The first-step and walking-line-end measures are drawn exactly when the floor plan reports
    // them.
    EXPECT_EQ(v.HasCode(Code(2, 11)), fp.m_first_step_present != 0);
    EXPECT_EQ(v.HasCode(Code(2, 12)), fp.m_wline_end_present != 0);
    for (int code : {Code(2, 7, 0), Code(2, 7, 3), Code(2, 8)})
        EXPECT_TRUE(v.HasCode(code)) << code;
    v.Show(261);
    v.Paint();
    // View 261 draws the beam distances, kind 2 with first 6 and second 0 to 5.
    for (int code : {Code(2, 6, 0), Code(2, 6, 3), Code(2, 6, 2), Code(2, 6, 5), Code(2, 6, 1), Code(2, 6, 4)})
        EXPECT_TRUE(v.HasCode(code)) << code;
    // Beam joints: the beam distances grey, the extensions stay pickable, squares at the joints.
    const int extensions = CountKind(v, 2) - 6 - [&] {
        int m = 0;
        for (int c : v.Codes())
            m += (c & 255) == 2 && ((c >> 8) & 255) != 6 && ((c >> 8) & 255) != 19;
        return m;
    }();
    // Mode 0x80A plans mode 25: the distances (1538) go, the extensions stay in the same number
    // (clamped at 0) and squares of kind 4 mark the joints.
    v.Show(261, 0x80A);
    v.Paint();
    EXPECT_EQ(v.m_view.m_stair.m_mode, 25);
    for (int c : v.Codes())
        EXPECT_NE(c & 0xFFFF, 2 + 6 * 256) << c;
    int ext = 0;
    for (int c : v.Codes())
        ext += (c & 0xFFFF) == 2 + 19 * 256;
    EXPECT_EQ(ext, std::max(extensions, 0));
    EXPECT_GT(CountKind(v, 4), 0);
}

// View 262 plans mode 0: even with a measured line set, no region is made, so hovering finds
// nothing (−1).
TEST(PlanDrawer, ModeZeroHasNoRegionAndNoTooltip)
{
    DesignView v(StairOf(2, 1));
    v.Show(262, 0, KC_SHOW_OUTER_DIMS);
    v.m_view.m_gdi.m_measured_flag = 1;
    v.m_view.m_gdi.m_measured_line.SetFromPoints(0, 0, 1000, 0);
    v.Paint();
    EXPECT_EQ(v.m_view.m_gdi.m_region_count, 0);
    v.m_view.OnMouseMove({640, 400});
    EXPECT_EQ(v.m_view.m_gdi.m_hover_index, -1);
}

// The hovered region is painted red; a 5 × 5 block of pixels around the beam's midpoint is probed,
// and any red pixel passes.
TEST(PlanDrawer, HoveredBeamIsRedAndCarriesItsCode)
{
    DesignView v(StairOf(2, 0, 0));
    v.Show(261, 0x809);
    v.Doc().m_view_request = 1;
    v.Paint();
    const int beam = Code(KC_HIT_BEAM, 1);
    ASSERT_TRUE(v.HasCode(beam));
    v.m_view.m_gdi.SetHoverRegion(beam);
    v.Paint();
    const ACConstr& c = v.Stair().m_constr;
    // Beam 1 is the outer beam of the first flight.
    const double x = (c.m_beam_c[0].m_x1 + c.m_beam_c[0].m_x2) / 2, y = (c.m_beam_c[0].m_y1 + c.m_beam_c[0].m_y2) / 2;
    int red = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            red += v.m_image.GetPixel(v.Px(x) + dx, v.Py(y) + dy) == 0xFF0000u;
    EXPECT_GT(red, 0);
}

// Each step from 0 to m_nsteps − 1 carries code (1, step).
TEST(PlanDrawer, StepsCarryTheirCodeAndTheHoveredStepItsHeadroom)
{
    DesignView v(StairOf(2));
    v.Show(260, 0x80B);
    v.Paint();
    KIStep steps;
    ASSERT_TRUE(steps.Create(&v.Stair()));
    for (int i = 0; i < steps.m_nsteps; ++i)
        EXPECT_TRUE(v.HasCode(Code(1, i))) << i;
    v.m_view.m_gdi.SetHoverRegion(Code(1, 3));
    v.Paint();
    BCArcLine out;
    double h = 0;
    int rear = 0;
    ASSERT_TRUE(steps.GetStepOutline(3, out, h, rear));
    char16_t text[128];
    // The headroom label is the storey height minus m_dceiling minus the height GetStepOutline
    // gives for step 3.
    FormatText(text, 128, KC_TEXT_HEADROOM, v.Stair().m_dim.m_storey_h - v.Stair().m_dim.m_dceiling - h);
    EXPECT_TRUE(v.HasLabel(text));
    // The winding view marks the zones' first and last steps.
    v.Show(260, 0x80C);
    v.Paint();
    KIFloorPlan fp;
    ASSERT_EQ(fp.Create(v.Stair()), 0);
    // The winding view makes four step codes per zone, none when there are no zones.
    EXPECT_EQ(CountKind(v, 1), fp.m_nzones > 0 ? 4 * fp.m_nzones : 0);
    // Steps only above state 4.
    v.Stair().m_calc_state = 4;
    v.Show(260, 0x80B);
    v.Paint();
    EXPECT_EQ(CountKind(v, 1), 0);
}

// Selecting step 2 draws it once more, hatched on top, so its code appears exactly twice.
TEST(PlanDrawer, TheStepUnderEditIsHatchedOnTop)
{
    DesignView v(StairOf(1));
    v.Stair().m_shapes.m_selected[1] = 2;
    v.Show(260, 0x80B);
    v.Paint();
    int twice = 0;
    for (int c : v.Codes())
        twice += c == Code(1, 2);
    EXPECT_EQ(twice, 2);
}

// At state 5 the construction is not computed, so no kind-4 code is drawn.
TEST(PlanDrawer, ConstructionOnlyWhenComputed)
{
    DesignView v(StairOf(2, 0, 0));
    v.Stair().m_calc_state = 5;
    v.Show(261, 0x809);
    v.Paint();
    EXPECT_EQ(CountKind(v, 4), 0);
}

TEST(PlanDrawer, WalkabilityWarningExactlyOutsideTheLimits)
{
    // The two storey heights are chosen to test the label on each side of the limits; the label
    // must appear exactly when the stair is outside them.
    for (double storey : {2750.0, 4400.0}) {
        DesignView v(StairOf(1));
        ACStairDim dim(v.Stair().m_dim);
        dim.m_storey_h = storey;
        v.Stair().RecalcFromNewDimensions(dim, 1, 1);
        v.Show(258);
        v.Paint();
        EXPECT_EQ(v.HasLabel(KC_TEXT_WALKABILITY), v.Stair().IsWithinWalkabilityLimits() == 0) << storey;
    }
}

// A wall distance of 5 puts the wall inside the construction width, which the assertion checks
// before the paint.
TEST(PlanDrawer, AWallInsideTheBeamShowsTheOverlapInRed)
{
    DesignView v(StairOf(1, 1, 1));
    ACStairDim dim(v.Stair().m_dim);
    dim.m_dwall[0] = 5.0;
    ASSERT_EQ(v.Stair().RecalcFromNewDimensions(dim, 1, 1), 0);
    KIFloorPlan fp;
    ASSERT_EQ(fp.Create(v.Stair()), 0);
    ASSERT_GT(fp.m_constr_width, fp.m_wall_dist[0]);
    v.Show(257);
    v.Paint();
    EXPECT_TRUE(v.HasLabel(KC_TEXT_IN_WALL));
    bool red = false;
    // The wall-to-beam hint must be red, besides the label.
    for (const ICHintRecord& h : v.m_view.m_stair.m_hints)
        red |= h.code == Code(2, 5) && h.colour == KC_RED;
    EXPECT_TRUE(red);
}

// Calculation mode 0 with 0x80B plans mode 65, which makes the pieces of the step division
// pickable.
TEST(PlanDrawer, MeasuredModeMakesThePiecesClickableWithTheirStep)
{
    DesignView v(StairOf(2));
    v.Stair().m_info.m_calc_mode = 0;
    v.Show(258, 0x80B);
    v.Paint();
    EXPECT_EQ(v.m_view.m_stair.m_mode, 65);
    KIFloorPlan fp;
    ASSERT_EQ(fp.Create(v.Stair()), 0);
    // A piece lies between two neighbouring points of both step paths, so there are one fewer than
    // the shorter path has points.
    const int pieces = std::min(fp.m_step_paths[0]->m_point_cnt, fp.m_step_paths[1]->m_point_cnt) - 1;
    ASSERT_GT(pieces, 0);
    for (int i = 0; i < pieces; ++i) {
        EXPECT_TRUE(v.HasCode(Code(5, i))) << i;
        EXPECT_TRUE(v.HasCode(Code(6, i))) << i;
    }
}

// The probe is the midpoint of the first wall line, which must be pure green.
TEST(PlanDrawer, WallsAreGreenUnderTheProbe)
{
    DesignView v(StairOf(1, 1));
    v.Show(258);
    v.Doc().m_view_request = 1;
    v.Paint();
    KIFloorPlan fp;
    ASSERT_EQ(fp.Create(v.Stair()), 0);
    const BCLine& w = fp.m_wall_lines[0];
    EXPECT_EQ(v.m_image.GetPixel(v.Px((w.m_x1 + w.m_x2) / 2), v.Py((w.m_y1 + w.m_y2) / 2)), 0x00FF00u);
}

}  // namespace

namespace {

// Counts the pixels of the whole image that exactly match `rgb`.
int CountColour(const KCRasterImage& img, std::uint32_t rgb)
{
    int n = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            n += img.GetPixel(x, y) == rgb;
    return n;
}

// The railing colour is absent without KC_SHOW_RAILING and covers over 50 pixels with it.
TEST(PlanDrawer, TheRailingShowsInThePlanOnlyWithItsFlagAndIsPickableInItsMode)
{
    DesignView v(StairOf(2));
    ASSERT_GT(v.Stair().m_nbanisters, 0);
    v.Show(258, 0, 0);
    v.Doc().m_view_request = 1;
    v.Paint();
    EXPECT_EQ(CountColour(v.m_image, 0xFF7F24), 0);
    v.Show(258, 0, KC_SHOW_RAILING);
    v.Paint();
    EXPECT_GT(CountColour(v.m_image, 0xFF7F24), 50);
    EXPECT_FALSE(v.HasCode(KC_HIT_OPTION));
    // The option code appears only in mode 0x20, here set directly on the drawer before calling
    // DrawStepDivision.
    v.m_view.m_stair.m_mode = 0x20;
    v.m_view.m_stair.DrawStepDivision(&v.m_image.Graphics(), &v.Stair(), 0, KC_SHOW_RAILING);
    EXPECT_TRUE(v.HasCode(KC_HIT_OPTION));
}

}  // namespace
