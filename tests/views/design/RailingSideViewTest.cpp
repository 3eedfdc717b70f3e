// The railing side views of stairs with winding and rectangular steps on real stairs: the flight
// layout and the bounds a click is mapped with, the regions by draw mode, the section line, the
// joints, the cross-section, and the clicks that reach the railing's commands.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "drawdata/IDTextBoxes.h"
#include "model/ACRectStair.h"
#include "foundation/core/KCUnits.h"
#include "model/ACStair.h"
#include "tests/commands/RailingTableEditor.h"
#include "tests/commands/RailingTableRows.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIBanister.h"

namespace {

using designtest::DesignView;

cmdtest::StairSetup StairSetupOf(int kind, int flights, int type = 2)
{
    cmdtest::StairSetup s;
    s.kind = kind;
    s.nflights = flights;
    s.constr_type = type;
    return s;
}

struct SideView : DesignView {
    explicit SideView(const cmdtest::StairSetup& s) : DesignView(s) {}
    void PaintSide(int item, int sub = 0, int flags = 0)
    {
        Show(item, sub ? (sub | (item == 513 ? KC_SEL_OUTER_SIDE : 0x1000)) : 0, flags);
        Doc().m_view_request = 1;
        Paint();
    }
};

int Count(const DesignView& v, int kind)
{
    int n = 0;
    for (int c : v.Codes())
        n += c >= 0 && (c & 255) == kind;
    return n;
}

ACBanister& RailingOf(SideView& v, int kind)
{
    return kind == KC_KIND_STAIR ? v.Doc().m_stair->m_banister : v.Doc().m_rect_stair->m_banister;
}

ICGDIBanister& DrawerOf(SideView& v, int kind)
{
    return kind == KC_KIND_STAIR ? v.m_view.m_banister : static_cast<ICGDIBanister&>(v.m_view.m_rect_banister);
}

double Length(const ACBanisterSidePart& sp)
{
    return std::max(sp.m_line.m_points[sp.m_line.m_npoints - 1].station, sp.m_line.m_length);
}

// --- Flight layout and the bounds a click is mapped with ---

struct LayoutCase {
    const char* name;
    int kind, flights, dir;
};

class RailingSideLayout : public testing::TestWithParam<LayoutCase> {};

// Each flight is drawn 1000 mm (plus a railing reaching before its start) right of the previous
// one's end; the paint records each flight's start and end, and every post's region lies where
// the recorded bounds map it back onto its flight and station.
TEST_P(RailingSideLayout, PostsMapBackOntoTheirFlightAndStation)
{
    const LayoutCase& c = GetParam();
    SideView v(StairSetupOf(c.kind, c.flights));
    if (c.dir < 0) {
        ASSERT_EQ(c.kind == KC_KIND_STAIR ? v.Doc().m_stair->ReverseRunDirection()
                                          : v.Doc().m_rect_stair->ReverseRunDirection(),
                  0);
    }
    for (int item : {512, 513}) {
        const int side = item == 512 ? 1 : 0;
        v.PaintSide(item, KC_SUB_POST_MOVE);
        const ICGDIBanister& d = DrawerOf(v, c.kind);
        const ACBanister& railing = RailingOf(v, c.kind);
        ASSERT_EQ(d.m_bound_count, 2 * c.flights) << item;
        EXPECT_EQ(d.m_bounds[0], 0.0);
        for (int k = 0; k < c.flights; ++k) {
            const ACBanisterSidePart& sp = railing.m_side_parts[(side ? 0 : 3) + k];
            EXPECT_NEAR(d.m_bounds[2 * k + 1] - d.m_bounds[2 * k], Length(sp), 1e-9) << item << " flight " << k;
            if (k > 0) {
                EXPECT_GE(d.m_bounds[2 * k] - d.m_bounds[2 * k - 1], 1000.0 - 1e-9) << item << " flight " << k;
            }
            ASSERT_GT(sp.m_nposts, 0);
            for (int n = 0; n < sp.m_nposts; ++n) {
                const BCGDIHitRegion* r = v.Region((side ? 17 : 33) + 256 * k + 65536 * n);
                ASSERT_TRUE(r) << item << " flight " << k << " post " << n;
                const double x = (r->min_x + r->max_x) / 2.0;
                EXPECT_EQ(x > 0, c.dir > 0) << "mirrored with the run direction";
                double station = -1.0;
                EXPECT_EQ(d.GetFlightAndStation(x * c.dir, station), k);
                EXPECT_NEAR(station, sp.m_posts[n].m_station, 1.0) << item << " flight " << k << " post " << n;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stairs, RailingSideLayout,
                         testing::Values(LayoutCase{"winding1", KC_KIND_STAIR, 1, 1},
                                         LayoutCase{"winding2", KC_KIND_STAIR, 2, 1},
                                         LayoutCase{"winding3", KC_KIND_STAIR, 3, 1},
                                         LayoutCase{"winding3_left", KC_KIND_STAIR, 3, -1},
                                         LayoutCase{"rect1", KC_KIND_RECT_STAIR, 1, 1},
                                         LayoutCase{"rect2", KC_KIND_RECT_STAIR, 2, 1},
                                         LayoutCase{"rect3_left", KC_KIND_RECT_STAIR, 3, -1}),
                         [](const auto& i) { return std::string(i.param.name); });

// Without a railing nothing is drawn and no bounds are kept: a click then sets nothing.
TEST(RailingSideView, WithoutARailingNothingIsRecorded)
{
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        SideView v(StairSetupOf(kind, 2));
        v.PaintSide(512, KC_SUB_POST_MOVE);
        ASSERT_EQ(DrawerOf(v, kind).m_bound_count, 4);
        if (kind == KC_KIND_STAIR)
            v.Doc().m_stair->m_nbanisters = 0;
        else
            v.Doc().m_rect_stair->m_nbanisters = 0;
        v.PaintSide(512, KC_SUB_POST_MOVE);
        EXPECT_EQ(DrawerOf(v, kind).m_bound_count, 0);
        EXPECT_EQ(v.m_view.m_gdi.m_region_count, 0);
        v.m_calls.Take();
        v.m_view.OnLButtonDown(v.At(500.0, 500.0));
        v.m_view.OnLButtonUp(v.At(500.0, 500.0));
        EXPECT_TRUE(v.m_calls.Take().empty());
    }
}

// --- What can be picked, by the tree's sub-item ---

struct ModeCase {
    const char* name;
    int sub;
    bool posts, points, hints;  // posts; control points; end, post distance and joint texts
};

class RailingSideModes : public testing::TestWithParam<ModeCase> {};

TEST_P(RailingSideModes, WhatCanBePickedFollowsTheSubItem)
{
    const ModeCase& c = GetParam();
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        SideView v(StairSetupOf(kind, 3));
        realstairs::AddRailingPoints(RailingOf(v, kind), kind == KC_KIND_STAIR);
        for (int item : {512, 513}) {
            const int S = item == 512 ? 16 : 32;
            v.PaintSide(item, c.sub, KC_SHOW_CUBES);
            const std::string where = std::string(c.name) + " kind " + std::to_string(kind) + " item " +
                                      std::to_string(item);
            EXPECT_EQ(Count(v, S + 1) > 0, c.posts) << where;
            // Control points only on the railing that follows them (kind 1000).
            EXPECT_EQ(Count(v, S + 2) > 0, c.points && kind == KC_KIND_STAIR) << where;
            EXPECT_EQ(Count(v, S + 4) > 0, c.hints) << where;
            EXPECT_EQ(Count(v, S + 5) > 0, c.hints) << where;
            EXPECT_EQ(Count(v, S + 6) > 0, c.hints) << where;
            // The lateral distances and the gap test always; the section marker only where
            // the railing follows control points.
            for (int first : {25, 26, 27, 28})
                EXPECT_TRUE(v.HasCode(S + 7 + 256 * first)) << where << " " << first;
            EXPECT_GT(Count(v, S + 8), 0) << where;
            EXPECT_EQ(v.HasCode(KC_HIT_OPTION), kind == KC_KIND_STAIR) << where;
            // Never another side's codes.
            EXPECT_EQ(Count(v, (S ^ 48) + 1) + Count(v, (S ^ 48) + 7), 0) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SubItems, RailingSideModes,
                         testing::Values(ModeCase{"set_posts", KC_SUB_POST_SET, false, false, false},
                                         ModeCase{"move_posts", KC_SUB_POST_MOVE, true, false, false},
                                         ModeCase{"move_points", KC_SUB_POINT_MOVE, false, true, false},
                                         ModeCase{"other", KC_SUB_BEAMS_MOVE, false, false, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// The gap test is drawn only with its display flag, one square per step pair but the last.
TEST(RailingSideView, GapTestSquaresFollowTheDisplayFlag)
{
    SideView v(StairSetupOf(KC_KIND_STAIR, 1));
    v.PaintSide(512, KC_SUB_POST_MOVE, 0);
    EXPECT_EQ(Count(v, 24), 0);
    v.PaintSide(512, KC_SUB_POST_MOVE, KC_SHOW_CUBES);
    const ACBanisterSidePart& sp = v.Doc().m_stair->m_banister.m_side_parts[0];
    const int pairs = sp.m_line.m_npoints / 2;
    EXPECT_GT(Count(v, 24), 0);
    EXPECT_LE(Count(v, 24), pairs - 1);
    EXPECT_FALSE(v.HasCode(24 + 256 * (pairs - 1)));
}

// --- Section line ---

struct SectionCase {
    const char* name;
    double dH, dP, dF, dB;
    int foot;
    int from, to;
};

TEST(RailingSideView, SectionLineMovesOnToALineOverTheSteps)
{
    const SectionCase cases[] = {
        {"railing_line_always", 40, -30, -20, -10, 1, 1, 1},
        {"edge_with_railing_inside", -40, -30, -20, -10, 1, 0, 0},
        {"edge_with_railing_outside", 40, -30, -20, -10, 1, 0, 1},
        {"posts_over_steps", -40, -30, -20, -10, 1, 2, 2},
        {"posts_on_railing_line_to_fill", -40, 0, -20, -10, 1, 2, 3},
        {"posts_outside_to_edge", 40, -30, -20, -10, 1, 2, 1},
        {"fill_on_posts_to_foot", -40, -30, 0, -10, 1, 3, 4},
        {"foot_without_foot_bracket", -40, -30, -20, -10, 0, 4, 0},
        {"foot_on_posts", -40, -30, -20, 0, 1, 4, 0},
        {"out_of_range_kept", -40, -30, -20, -10, 1, 7, 7},
    };
    for (const SectionCase& c : cases) {
        ACBanisterSidePart sp;
        sp.m_dhr = c.dH, sp.m_dhr_post = c.dP, sp.m_post_fill_d = c.dF, sp.m_post_fb_d = c.dB;
        EXPECT_EQ(ICGDIBanister::ValidateSectionLine(c.from, sp, c.foot), c.to) << c.name;
    }
}

// A click on the marker moves the section line on; the marker stands over the line in use.
TEST(RailingSideView, TheMarkerStandsOverTheSectionLine)
{
    SideView v(StairSetupOf(KC_KIND_STAIR, 2));
    ACBanister& b = v.Doc().m_stair->m_banister;
    ASSERT_NE(b.m_type, 0);
    for (ACBanisterSidePart& sp : b.m_side_parts)
        sp.m_dhr = -40.0, sp.m_dhr_post = -30.0;
    const int dir = b.m_dir;
    const double at[3] = {300.0, 340.0, 370.0};  // stair edge, railing line, post line
    for (int line = 0; line < 3; ++line) {
        v.m_view.m_banister.m_option = line;
        v.PaintSide(512, KC_SUB_POST_MOVE);
        ASSERT_EQ(v.m_view.m_banister.m_option, line);
        const BCGDIHitRegion* r = v.Region(KC_HIT_OPTION);
        ASSERT_TRUE(r);
        EXPECT_NEAR((r->min_x + r->max_x) / 2.0, -dir * at[line], 1.0) << line;
    }
    const BCGDIHitRegion* r = v.Region(KC_HIT_OPTION);
    const double x = (r->min_x + r->max_x) / 2.0, y = (r->min_y + r->max_y) / 2.0;
    v.m_view.OnLButtonDown(v.At(x, y));
    v.m_view.OnLButtonUp(v.At(x, y));
    EXPECT_EQ(v.m_view.m_banister.m_option, 3);
}

// --- Joints and cross-section ---

// The handrail's axis at the flight joints is recorded; the dashed joint line between them is
// green where the next flight starts more than 5 mm higher.
TEST(RailingSideView, JointsJoinTheHandrailAxesOfNeighbouringFlights)
{
    SideView v(StairSetupOf(KC_KIND_STAIR, 3));
    v.PaintSide(513, KC_SUB_POST_MOVE);
    const ICGDIBanister& d = v.m_view.m_banister;
    for (int j = 0; j < 2; ++j) {
        // End of flight j lies left of the start of flight j + 1, 1000 mm gap in between.
        EXPECT_NEAR(d.m_joint_x[2 * j + 1] - d.m_joint_x[2 * j], 1000.0, 300.0) << j;
        EXPECT_GT(d.m_joint_y[2 * j], 0.0);
        EXPECT_GT(d.m_joint_y[2 * j + 1], 0.0);
    }
}

// Cross-section: its distances carry the railing's values; without a foot bracket there is no
// foot bracket distance; it lies before the start of the view (left for a stair running right).
TEST(RailingSideView, CrossSectionShowsTheLateralDistances)
{
    for (int dir : {1, -1}) {
        SideView v(StairSetupOf(KC_KIND_RECT_STAIR, 1));
        if (dir < 0) {
            ASSERT_EQ(v.Doc().m_rect_stair->ReverseRunDirection(), 0);
        }
        ACBanister& b = v.Doc().m_rect_stair->m_banister;
        v.PaintSide(513);
        const ACBanisterSidePart& sp = b.m_side_parts[3];
        for (int first : {25, 26, 27, 28}) {
            const BCGDIHitRegion* r = v.Region(32 + 7 + 256 * first);
            ASSERT_TRUE(r) << first;
            EXPECT_LT(dir * (r->min_x + r->max_x) / 2.0, 0.0) << first;
        }
        EXPECT_EQ(v.HasCode(32 + 7 + 256 * 29), b.m_fb_valid[1] != 0);
        (void)sp;
    }
}

// How the handrail, fill and foot bracket continue into the next flight.
TEST(RailingSideView, ConnectionTextsNameTheEndMode)
{
    struct {
        double r;
        bool inch;
        const char* text;
    } const cases[] = {
        {0.0, false, "auf Gehrung"},
        {-1.0, false, "offen"},
        {-3.0, true, "offen"},
        {150.0, false, "Bogen mit R = 150.0"},
        {254.0, true, "Bogen mit R = 10.0\""},
    };
    const int unit = g_measuring_unit;
    for (const auto& c : cases) {
        SetMeasuringUnit(c.inch ? 3 : 0);
        char16_t text[96];
        ICJointText(text, c.r, c.inch);
        EXPECT_EQ(KCToUtf8(text), c.text) << c.r;
    }
    SetMeasuringUnit(unit);
}

// The labels of one joint stack downwards from the highest, each moving only as far as the one
// above it reaches (its end mode one line under its name, then an empty line).
TEST(RailingSideView, JointLabelsStackDownOnlyWhereTheyMeet)
{
    // At the least line pitch and at the pitch the paint takes for Arial 18 (its frame about
    // 100 mm high); the empty line between two labels is two lines.
    for (const double line : {kICJointLine, 106.0}) {
        const double gap = line == kICJointLine ? kICJointGap : 2.0 * line;
        struct {
            const char* name;
            std::vector<double> top, want;
        } const cases[] = {
            {"single", {950.0}, {950.0}},
            {"apart", {1000.0, 580.0, 80.0}, {1000.0, 580.0, 80.0}},
            {"just_apart", {1000.0, 1000.0 - line - gap}, {1000.0, 1000.0 - line - gap}},
            {"fill_on_handrail", {600.0, 580.0}, {600.0, 600.0 - line - gap}},
            {"handrail_under_fill", {560.0, 580.0}, {580.0 - line - gap, 580.0}},
            {"chain_of_three", {200.0, 180.0, 80.0}, {200.0, 200.0 - line - gap, 200.0 - 2 * (line + gap)}},
            {"same_height_keep_order", {300.0, 300.0}, {300.0, 300.0 - line - gap}},
        };
        for (const auto& c : cases) {
            std::vector<double> top = c.top;
            ICStackJointLabels(top.data(), static_cast<int>(top.size()), line);
            ASSERT_EQ(top.size(), c.want.size());
            for (std::size_t i = 0; i < top.size(); ++i)
                EXPECT_DOUBLE_EQ(top[i], c.want[i]) << c.name << " label " << i << ", line " << line;
        }
    }
}

// A text's frame as the paint records it, for the overlap test.
IDTextBox BoxOf(const BCGDITextBox& t)
{
    IDTextBox b;
    for (int i = 0; i < 4; ++i)
        b.x[i] = t.x[i], b.y[i] = t.y[i];
    b.text = t.text;
    return b;
}

// On the painted side view the labels at a joint stand clear of each other however low the
// handrail ends: an open handrail end with a vertical end piece hanging down puts the handrail's
// label at the piece's foot, on the default stairs about where the fill's label stands when the
// piece is 800 to 1000 long (as low as a handrail far off the stair edge on a wide turn ends). The boxes of one label's two lines, as the paint records them, meet no box of another
// label of the view.
TEST(RailingSideView, JointLabelsStandClearOfEachOther)
{
    const std::u16string names[] = {u"Handlauf:", u"Stäbe:", u"Gurte:", u"Füllung:", u"Fußleiste:"};
    struct {
        const char* name;
        int kind;
        double piece;  // length of the vertical piece at the open handrail end; 0 none
    } const cases[] = {
        {"winding_no_piece", KC_KIND_STAIR, 0.0},
        {"winding_piece_600", KC_KIND_STAIR, 600.0},
        {"winding_piece_800", KC_KIND_STAIR, 800.0},
        {"winding_piece_850", KC_KIND_STAIR, 850.0},
        {"winding_piece_900", KC_KIND_STAIR, 900.0},
        {"winding_piece_1000", KC_KIND_STAIR, 1000.0},
        {"rect_no_piece", KC_KIND_RECT_STAIR, 0.0},
        {"rect_piece_820", KC_KIND_RECT_STAIR, 820.0},
    };
    for (const auto& c : cases)
        for (int item : {512, 513}) {
            SideView v(StairSetupOf(c.kind, 2, 0));
            for (ACBanisterSidePart& sp : RailingOf(v, c.kind).m_side_parts)
                sp.m_r1 = -1.0, sp.m_cr1 = c.piece, sp.m_r1b = -1.0;
            v.PaintSide(item, KC_SUB_POST_MOVE);
            const BCGDI& s = v.m_view.m_gdi;
            // Each label: its name and the end mode written after it.
            std::vector<std::pair<IDTextBox, IDTextBox>> labels;
            for (int i = 0; i + 1 < s.m_text_count; ++i)
                if (std::find(std::begin(names), std::end(names), std::u16string(s.m_texts[i].text)) != std::end(names))
                    labels.emplace_back(BoxOf(s.m_texts[i]), BoxOf(s.m_texts[i + 1]));
            const std::string at = std::string(c.name) + ", view " + std::to_string(item);
            ASSERT_GE(labels.size(), 2u) << at;
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j)
                    for (const IDTextBox* a : {&labels[i].first, &labels[i].second})
                        for (const IDTextBox* b : {&labels[j].first, &labels[j].second})
                            EXPECT_FALSE(IDTextBoxesOverlap(*a, *b, 0.0))
                                << at << ": " << KCToUtf8(a->text.c_str()) << " | " << KCToUtf8(b->text.c_str());
        }
}

// The fill's gap texts ("min=..." over "max=...") stand clear of every other text of the side view
// and of each other, at their own size and beside their own flight: on the default stairs the
// largest gap's text stood on its smallest's and, on rectangular steps, on the end distance of
// the lower boom; the dimensions keep their places. Frames as the paint records them.
TEST(RailingSideView, GapTextsStandClearOfEveryText)
{
    auto gap = [](const BCGDITextBox& t) {
        const std::u16string s(t.text);
        return s.starts_with(u"min=") || s.starts_with(u"max=");
    };
    struct {
        const char* name;
        int kind, flights;
        double piece;     // vertical piece at the open handrail ends; 0 as made
        int with_texts;   // the sides that have gap texts: 1 inner (512), 2 outer (513)
    } const cases[] = {
        {"winding2", KC_KIND_STAIR, 2, 0.0, 3},
        {"winding3", KC_KIND_STAIR, 3, 0.0, 3},
        {"winding2_piece_800", KC_KIND_STAIR, 2, 800.0, 3},
        {"rect2", KC_KIND_RECT_STAIR, 2, 0.0, 3},
        {"rect3", KC_KIND_RECT_STAIR, 3, 0.0, 3},
        {"spiral", KC_KIND_SPIRAL_STAIR, 1, 0.0, 2},
    };
    for (const auto& c : cases)
        for (int item : {512, 513}) {
            const std::string at = std::string(c.name) + ", view " + std::to_string(item);
            cmdtest::StairSetup setup = StairSetupOf(c.kind, c.flights);
            if (c.kind == KC_KIND_SPIRAL_STAIR)
                setup.constr_type = 3;
            SideView v(setup);
            if (c.piece > 0.0)
                for (ACBanisterSidePart& sp : RailingOf(v, c.kind).m_side_parts)
                    sp.m_r1 = -1.0, sp.m_cr1 = c.piece;
            v.PaintSide(item, KC_SUB_BEAMS_MOVE, KC_SHOW_CUBES);
            const BCGDI& s = v.m_view.m_gdi;
            std::vector<int> gaps;
            for (int i = 0; i < s.m_text_count; ++i)
                if (gap(s.m_texts[i]))
                    gaps.push_back(i);
            const bool expected = (c.with_texts & (item == 512 ? 1 : 2)) != 0;
            ASSERT_EQ(gaps.size(), expected ? 2u * (c.kind == KC_KIND_SPIRAL_STAIR ? 1 : c.flights) : 0u) << at;
            for (int i : gaps)
                for (int j = 0; j < s.m_text_count; ++j)
                    if (j != i && !(gap(s.m_texts[j]) && j < i))
                        EXPECT_FALSE(IDTextBoxesOverlap(BoxOf(s.m_texts[i]), BoxOf(s.m_texts[j]), 0.0))
                            << at << ": " << KCToUtf8(s.m_texts[i].text) << " | " << KCToUtf8(s.m_texts[j].text);
            for (std::size_t k = 0; k + 1 < gaps.size(); k += 2) {
                const BCGDITextBox& lo = s.m_texts[gaps[k]];
                const BCGDITextBox& hi = s.m_texts[gaps[k + 1]];
                const std::string pair = at + ", flight " + std::to_string(k / 2);
                // Their size: the frame of the text written at 18.
                double w = 0, h = 0;
                s.TextExtent(&v.m_image.Graphics(), lo.text, 18, &w, &h);
                EXPECT_NEAR(lo.y[0] - lo.y[2], h, 1.0) << pair;
                // The largest gap's text right under the smallest's.
                EXPECT_NEAR(lo.x[0] + lo.x[1], hi.x[0] + hi.x[1], 1.0) << pair;
                EXPECT_LT(hi.y[0], lo.y[0] - h) << pair;
                EXPECT_GT(hi.y[0], lo.y[0] - 1.5 * h) << pair;
                // Beside their own flight.
                if (c.kind != KC_KIND_SPIRAL_STAIR) {
                    const ICGDIBanister& d = DrawerOf(v, c.kind);
                    const double x = (lo.x[0] + lo.x[1]) / 2.0;
                    const int f = static_cast<int>(k / 2);
                    EXPECT_GT(x, std::min(d.m_bounds[2 * f], d.m_bounds[2 * f + 1])) << pair;
                    EXPECT_LT(x, std::max(d.m_bounds[2 * f], d.m_bounds[2 * f + 1])) << pair;
                }
            }
        }
}

// Every pair of texts of a side view (dimension texts, joint labels, gap texts, the
// cross-section's distances) whose frames overlap, as the paint records them, with the overlap's
// depth (the lesser of its width and height, mm of frame).
struct TextOverlap {
    std::string a, b;
    double mm;
};

std::vector<TextOverlap> TextOverlaps(const BCGDI& s)
{
    std::vector<TextOverlap> out;
    const int n = std::min<int>(s.m_text_count, BCGDI_MAX_TEXTS);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const BCGDITextBox& a = s.m_texts[i];
            const BCGDITextBox& b = s.m_texts[j];
            if (!IDTextBoxesOverlap(BoxOf(a), BoxOf(b), 0.0))
                continue;
            const double w = std::min(*std::max_element(a.x, a.x + 4), *std::max_element(b.x, b.x + 4)) -
                             std::max(*std::min_element(a.x, a.x + 4), *std::min_element(b.x, b.x + 4));
            const double h = std::min(*std::max_element(a.y, a.y + 4), *std::max_element(b.y, b.y + 4)) -
                             std::max(*std::min_element(a.y, a.y + 4), *std::min_element(b.y, b.y + 4));
            out.push_back({KCToUtf8(a.text), KCToUtf8(b.text), std::min(w, h)});
        }
    return out;
}

// No two texts of a side view (dimension texts, joint labels, gap texts, the cross-section's
// distances) stand on each other, by their frames as the paint records them, on the stairs a
// workshop gets side views of: the default stairs "Neu" makes (winding steps in one to three
// flights, rectangular in two and three, run to the right and to the left, and the spiral
// stairs) and a few edited through the handrail dialog's two top fields as a user gives them
// (the edge distance 300 alone, both at 150 or 300). The default stairs wrote the first post's
// two "120" at the first flight's start on each other, each joint label's name on its end mode
// ("Handlauf:" over "offen"), and with the edge distance 300 the cross-section's "0" on the
// handrail start's. With KC_SIDE_OVERLAPS=1 every pair found is printed with its mm.
TEST(RailingSideView, NoTwoTextsStandOnEachOther)
{
    struct {
        const char* name;
        int kind, flights, dir, type;
        double edge, post;  // the handrail dialog's fields; NaN: not given
    } const cases[] = {
        {"winding1", KC_KIND_STAIR, 1, 1, 2, NAN, NAN},
        {"winding2", KC_KIND_STAIR, 2, 1, 2, NAN, NAN},
        {"winding3", KC_KIND_STAIR, 3, 1, 2, NAN, NAN},
        {"winding1_left", KC_KIND_STAIR, 1, -1, 2, NAN, NAN},
        {"winding2_left", KC_KIND_STAIR, 2, -1, 2, NAN, NAN},
        {"winding3_left", KC_KIND_STAIR, 3, -1, 2, NAN, NAN},
        {"winding2_beams", KC_KIND_STAIR, 2, 1, 0, NAN, NAN},
        {"rect2", KC_KIND_RECT_STAIR, 2, 1, 2, NAN, NAN},
        {"rect3", KC_KIND_RECT_STAIR, 3, 1, 2, NAN, NAN},
        {"rect2_left", KC_KIND_RECT_STAIR, 2, -1, 2, NAN, NAN},
        {"rect3_left", KC_KIND_RECT_STAIR, 3, -1, 2, NAN, NAN},
        {"winding2_edge300", KC_KIND_STAIR, 2, 1, 2, 300.0, 0.0},
        {"winding3_edge300", KC_KIND_STAIR, 3, 1, 2, 300.0, 0.0},
        {"winding2_left_edge300", KC_KIND_STAIR, 2, -1, 2, 300.0, 0.0},
        {"rect2_edge300", KC_KIND_RECT_STAIR, 2, 1, 2, 300.0, 0.0},
        {"rect2_both150", KC_KIND_RECT_STAIR, 2, 1, 2, 150.0, 150.0},
        {"rect3_edge300", KC_KIND_RECT_STAIR, 3, 1, 2, 300.0, 0.0},
        {"winding2_both300", KC_KIND_STAIR, 2, 1, 2, 300.0, 300.0},
        {"spiral3", KC_KIND_SPIRAL_STAIR, 1, 1, 3, NAN, NAN},
        {"spiral4", KC_KIND_SPIRAL_STAIR, 1, 1, 4, NAN, NAN},
        {"spiral3_left", KC_KIND_SPIRAL_STAIR, 1, -1, 3, NAN, NAN},
    };
    const bool print = std::getenv("KC_SIDE_OVERLAPS") != nullptr;
    for (const auto& c : cases) {
        cmdtest::StairSetup setup = StairSetupOf(c.kind, c.flights, c.type);
        setup.direction = c.dir;
        SideView v(setup);
        if (!std::isnan(c.edge)) {
            const double edge = c.edge, post = c.post;
            v.m_doc.m_runner.On<DlgBanHandrailRecord>([edge, post](DlgBanHandrailRecord& r) {
                r.m_dhr = edge;
                r.m_dhr_post = post;
                return KC_IDOK;
            });
            v.Doc().EditBanisterHandrail(0, 0);
        }
        for (int item : {512, 513}) {
            const std::string at = std::string(c.name) + ", view " + std::to_string(item);
            v.PaintSide(item, KC_SUB_POST_MOVE, KC_SHOW_CUBES);
            const BCGDI& s = v.m_view.m_gdi;
            ASSERT_GT(s.m_text_count, 0) << at;
            int open = 0;
            for (int i = 0; i < s.m_text_count; ++i)
                open += std::u16string(s.m_texts[i].text) == u"offen";
            if (print)
                std::printf("%s: %d texts, %d open\n", at.c_str(), s.m_text_count, open);
            for (const TextOverlap& o : TextOverlaps(s)) {
                if (print)
                    std::printf("  \"%s\" | \"%s\": %.1f mm\n", o.a.c_str(), o.b.c_str(), o.mm);
                ADD_FAILURE() << at << ": \"" << o.a << "\" stands on \"" << o.b << "\" by " << o.mm << " mm";
            }
        }
    }
}

// The same over the stairs of the railing table (3,486 stairs with winding and rectangular steps
// as a user reaches them by the handrail distances, the turn angles, the width of the flights and
// the run direction; both side views of each). It paints 6,972 side views (about 40 s), so it
// runs only with KC_SIDE_TABLE=1 and then prints the pairs found by their texts.
TEST(RailingSideView, RailingTableStairsKeepTheirTextsApart)
{
    using namespace railing_table;
    if (!std::getenv("KC_SIDE_TABLE"))
        GTEST_SKIP() << "KC_SIDE_TABLE not set";
    int views = 0, crowded = 0;
    std::map<std::string, std::pair<int, double>> pairs;  // count, deepest
    for (const Type& t : kTypes)
        for (Made made : kMades)
            for (const Row& r : Rows(t.kind, t.nf, made)) {
                SideView v(TableSetup(t, made));
                if (made == Made::RightThenLeft)
                    v.Doc().SetDirection(-1);
                Editor e{v.m_doc};
                Play(e, r);
                for (int item : {512, 513}) {
                    v.PaintSide(item, KC_SUB_POST_MOVE, KC_SHOW_CUBES);
                    ++views;
                    const std::vector<TextOverlap> found = TextOverlaps(v.m_view.m_gdi);
                    crowded += !found.empty();
                    for (const TextOverlap& o : found) {
                        auto& [count, deepest] = pairs["\"" + o.a + "\" | \"" + o.b + "\""];
                        if (count++ == 0)
                            ADD_FAILURE() << r.Name() << ", view " << item << ": \"" << o.a << "\" stands on \"" << o.b
                                          << "\" by " << o.mm << " mm";
                        deepest = std::max(deepest, o.mm);
                    }
                }
            }
    std::printf("%d side views, %d with texts on each other\n", views, crowded);
    for (const auto& [texts, found] : pairs)
        std::printf("  %6d %s, up to %.1f mm\n", found.first, texts.c_str(), found.second);
    EXPECT_EQ(crowded, 0);
}

// Where other texts stand, the gap texts take the nearest clear place under their own or further
// along the view inwards (never outwards, never higher); with no such place within reach a
// smaller size where that fits, and where nothing fits they stay where asked at their size.
TEST(RailingSideView, GapTextsFindTheNearestClearPlace)
{
    KCRasterImage image(400, 300);
    KCGraphics& g = image.Graphics();
    const char16_t* first = u"min=123.8 mm";
    const char16_t* second = u"max=153.9 mm";
    const double x = 1000.0, y = 2000.0;
    double w = 0, h = 0, w14 = 0, h14 = 0;
    {
        BCGDI probe;
        probe.TextExtent(&g, second, 18, &w, &h);
        probe.TextExtent(&g, second, 14, &w14, &h14);
    }
    ASSERT_GT(h, h14);
    struct Box {
        double x0, y0, x1, y1;
    };
    enum Want { kAsked, kMoved, kSmaller };
    struct {
        const char* name;
        std::vector<Box> taken;
        int inward;
        Want want;
    } const cases[] = {
        {"free", {}, -1, kAsked},
        {"far_off", {{x - 300, y + 300, x + 300, y + 400}}, -1, kAsked},
        {"on_the_second_line", {{x - 50, y - h - 20, x + 50, y - h + 20}}, -1, kMoved},
        {"on_the_second_line_inward_right", {{x - 50, y - h - 20, x + 50, y - h + 20}}, 1, kMoved},
        {"on_the_first_line", {{x + 100, y - 10, x + 400, y + 10}}, -1, kMoved},
        {"under_a_wide_text", {{x - 3000, y - 3 * h, x + 3000, y - h}}, -1, kMoved},
        // Everything lower taken but a band that holds only the smaller pair.
        {"band_for_the_smaller_size", {{x - 5000, y - 3000, x + 5000, y - 1.7 * h14}}, -1, kSmaller},
        {"no_room_at_all", {{x - 5000, y - 3000, x + 5000, y + 500}}, -1, kAsked},
    };
    for (const auto& c : cases) {
        BCGDI s;
        for (const Box& b : c.taken) {
            BCGDITextBox& t = s.m_texts[s.m_text_count++];
            const double xs[4] = {b.x0, b.x1, b.x1, b.x0}, ys[4] = {b.y1, b.y1, b.y0, b.y0};
            std::copy(xs, xs + 4, t.x);
            std::copy(ys, ys + 4, t.y);
        }
        const ICGapTextPlace at = ICPlaceGapTexts(&g, s, first, second, x, y, c.inward);
        const std::string name = c.name;
        EXPECT_EQ(at.size, c.want == kSmaller ? 14 : 18) << name;
        EXPECT_EQ(at.x == x && at.y == y, c.want != kMoved) << name << " " << at.x << " " << at.y;
        EXPECT_GE((at.x - x) * c.inward, 0.0) << name;
        EXPECT_LE(at.y, y) << name;
        // The two lines one under the other, their frames apart.
        double w0 = 0, h0 = 0, w1 = 0, h1 = 0;
        s.TextExtent(&g, first, at.size, &w0, &h0);
        s.TextExtent(&g, second, at.size, &w1, &h1);
        EXPECT_GE(at.pitch, (h0 + h1) / 2.0) << name;
        EXPECT_LT(at.pitch, 1.2 * std::max(h0, h1)) << name;
        if (c.name != std::string("no_room_at_all")) {
            EXPECT_TRUE(s.TextFreeAt(&g, first, at.size, at.x, at.y, 0.0)) << name;
            EXPECT_TRUE(s.TextFreeAt(&g, second, at.size, at.x, at.y - at.pitch, 0.0)) << name;
        }
    }
}

// The load-bearing part under each flight, by construction: beams (their side faces), stringers
// (their flight's section) and, for rectangular steps, lateral channel stringers, all filled
// pale blue; the handrail orange.
struct BearingCase {
    const char* name;
    int kind, type;
    bool channel;
};

int CountPixels(const DesignView& v, std::uint32_t rgb)
{
    int n = 0;
    for (int y = 0; y < designtest::kHeight; ++y)
        for (int x = 0; x < designtest::kWidth; ++x)
            n += v.m_image.GetPixel(x, y) == rgb;
    return n;
}

TEST(RailingSideView, EveryConstructionShowsItsLoadBearingPart)
{
    const BearingCase cases[] = {
        {"winding_beams", KC_KIND_STAIR, 0, false},
        {"winding_stringers", KC_KIND_STAIR, 2, false},
        {"rect_lateral_beams", KC_KIND_RECT_STAIR, 1, false},
        {"rect_stringers", KC_KIND_RECT_STAIR, 2, false},
        {"rect_channels", KC_KIND_RECT_STAIR, 3, true},
    };
    for (const BearingCase& c : cases) {
        SideView v(StairSetupOf(c.kind, 2, c.type));
        if (c.channel) {
            ASSERT_TRUE(realstairs::UseChannelProfile(*v.Doc().m_rect_stair)) << c.name;
        }
        for (int item : {512, 513}) {
            v.PaintSide(item);
            EXPECT_GT(CountPixels(v, 0xC8C8FFu), 1000) << c.name << " " << item;
            EXPECT_GT(CountPixels(v, 0xFF7F24u), 500) << c.name << " " << item;
        }
    }
}

// Post plates in the side view by the mount type: a base plate under each post (opaque yellow),
// a plate at the side seen face-on (translucent), or none.
TEST(RailingSideView, PostPlatesFollowTheMountType)
{
    struct {
        int mount;
        bool base_plate;
    } const cases[] = {{0, false}, {0x10, true}, {0x30, false}};
    for (const auto& c : cases) {
        SideView v(StairSetupOf(KC_KIND_STAIR, 1));
        ACBanister& b = v.Doc().m_stair->m_banister;
        b.m_mount_type[0] = b.m_mount_type[1] = c.mount;
        for (ProfileRecord& plate : b.m_prof_base_plate)
            plate.m_b = 60.0;  // thick enough to show its fill at the fitted zoom
        v.PaintSide(512);
        int yellow = 0;
        for (int y = 0; y < designtest::kHeight; ++y)
            for (int x = 0; x < designtest::kWidth; ++x) {
                const std::uint32_t p = v.m_image.GetPixel(x, y);
                yellow += (p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) < 120;
            }
        EXPECT_EQ(yellow > 0, c.base_plate) << c.mount << " " << yellow;
    }
}

// --- Clicks ---

// A post is selected on the press and moved along the flight the recorded bounds find; a click
// in mode "other" hands the hint's code, flight and station to the railing's edit.
TEST(RailingSideView, ClicksOnPostsReachTheirCommands)
{
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        SideView v(StairSetupOf(kind, 2));
        v.PaintSide(513, KC_SUB_POST_MOVE);
        const ACBanisterSidePart& sp = RailingOf(v, kind).m_side_parts[4];
        ASSERT_GT(sp.m_nposts, 0);
        const BCGDIHitRegion* r = v.Region(33 + 256 + 65536 * 0);
        ASSERT_TRUE(r);
        const double x = (r->min_x + r->max_x) / 2.0, y = (r->min_y + r->max_y) / 2.0;
        v.m_calls.Take();
        v.m_view.OnLButtonDown(v.At(x, y));
        std::vector<std::string> calls = v.m_calls.Take();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), std::string("SelectPost ") + std::to_string(kind) + " 1 0 0");
        // Drag 100 mm further along the flight.
        KCMouseEvent e = v.At(x + 100.0 * (x > 0 ? 1 : -1), y);
        v.m_view.OnMouseMove(e);
        calls = v.m_calls.Take();
        const std::string move = "MovePostTo " + std::to_string(kind) + " 0 1 ";
        ASSERT_FALSE(calls.empty());
        ASSERT_EQ(calls.front().substr(0, move.size()), move) << calls.front();
        EXPECT_NEAR(std::stod(calls.front().substr(move.size())), sp.m_posts[0].m_station + 100.0,
                    2.0 / (0.2 * v.m_view.m_gdi.m_zoom));  // within a pixel of press and drag
    }
}

TEST(RailingSideViewPicture, WritesPictures)
{
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    {
        SideView v(StairSetupOf(KC_KIND_RECT_STAIR, 2, 3));
        ASSERT_TRUE(realstairs::UseChannelProfile(*v.Doc().m_rect_stair));
        v.PaintSide(513, KC_SUB_POST_MOVE);
        v.m_image.WritePng(std::string(dir) + "/side2000_channels_513.png");
        SideView w(StairSetupOf(KC_KIND_STAIR, 2, 0));
        w.PaintSide(512, KC_SUB_BEAMS_MOVE);
        w.m_image.WritePng(std::string(dir) + "/side1000_beams_512.png");
        // The handrail 300 mm off the stair edge (the handrail dialog): corners left open.
        SideView e(StairSetupOf(KC_KIND_STAIR, 2));
        e.m_doc.m_runner.On<DlgBanHandrailRecord>([](DlgBanHandrailRecord& r) {
            r.m_dhr = 300.0;
            r.m_dhr_post = 0.0;
            return KC_IDOK;
        });
        e.Doc().EditBanisterHandrail(0, 0);
        for (int item : {512, 513}) {
            e.PaintSide(item, KC_SUB_POST_MOVE, KC_SHOW_CUBES);
            e.m_image.WritePng(std::string(dir) + "/side1000_2_edge300_" + std::to_string(item) + ".png");
        }
    }
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR})
        for (int n = 1; n <= 3; ++n) {
            SideView v(StairSetupOf(kind, n));
            for (int item : {512, 513}) {
                v.PaintSide(item, KC_SUB_POST_MOVE, KC_SHOW_CUBES);
                v.m_image.WritePng(std::string(dir) + "/side" + std::to_string(kind) + "_" + std::to_string(n) + "_" +
                                   std::to_string(item) + ".png");
            }
        }
}

}  // namespace
