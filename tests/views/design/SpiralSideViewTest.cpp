// The side views of a spiral stair's railing on real spiral stairs: the reference line kinds,
// the regions by draw mode, the unrolling onto the reference radius, posts, gap-test squares,
// and the clicks that reach the railing's commands.

#include <cstdint>
#include <vector>

#include "model/ACSpiralStair.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDISpiralBanister.h"

namespace {

using designtest::DesignView;

const cmdtest::StairSetup kSpiral{KC_KIND_SPIRAL_STAIR, 1, 0, 3};

struct SideView : DesignView {
    explicit SideView(const ACSpiralStair& stair) : DesignView(kSpiral) { *Doc().m_spiral_stair = stair; }
    ACSpiralStair& Spiral() { return *Doc().m_spiral_stair; }
    // item 512 inner, 513 outer; selection: the tree's sub-item (its side bit is set here).
    void PaintSide(int item, int sub = 0, int flags = 0)
    {
        Show(item, sub ? (sub | (item == 513 ? KC_SEL_OUTER_SIDE : 0x1000)) : 0, flags);
        Doc().m_view_request = 1;
        Paint();
    }
    int Count(int kind) const
    {
        int n = 0;
        for (int c : Codes())
            n += c >= 0 && (c & 255) == kind;
        return n;
    }
};

// A curved stair (room on both sides) with posts along both sides.
std::unique_ptr<ACSpiralStair> Curved(int dir = 1, int posts = 4)
{
    realstairs::SpiralCase c{"curved", dir, 3, 0, nullptr};
    auto s = realstairs::BuildSpiralStair(c);
    if (s && posts > 0)
        realstairs::AddSpiralPosts(*s, posts);
    return s;
}

// --- Reference line kinds ---

struct KindCase {
    const char* name;
    double dH, dP, dF, dB;
    int foot;
    int from, to;
};

TEST(SpiralSideView, ReferenceLineKindMovesOnToALineThatStandsApart)
{
    const KindCase cases[] = {
        {"handrail_kept", 40, 30, 20, 10, 1, 1, 1},
        {"handrail_on_edge_posts", 0, 30, 20, 10, 1, 1, 2},
        {"posts_on_handrail_fill", 40, 0, 20, 10, 1, 2, 3},
        {"all_on_the_edge", 0, 0, 0, 0, 1, 1, 0},
        {"fill_on_posts_foot", 40, 30, 0, 10, 1, 3, 4},
        {"foot_without_foot_bracket", 40, 30, 20, 10, 0, 4, 0},
        {"foot_on_posts", 40, 30, 20, 0, 1, 4, 0},
        {"edge_stays", 40, 30, 20, 10, 1, 0, 0},
    };
    for (const KindCase& c : cases) {
        ACSpiralBanisterSP sp;
        sp.m_dhr = c.dH, sp.m_dhr_post = c.dP, sp.m_post_fill_d = c.dF, sp.m_post_fb_d = c.dB;
        EXPECT_EQ(ICGDISpiralBanister::SelectLineKind(c.from, sp, c.foot), c.to) << c.name;
    }
}

// Posts stand at x = sign · station · R / r: the same angle whichever line is the reference,
// the view as long as the reference line.
TEST(SpiralSideView, PostsStandAtTheirAngleOnTheReferenceRadius)
{
    for (int dir : {1, -1}) {
        auto s = Curved(dir);
        ASSERT_TRUE(s);
        for (ACSpiralBanisterSP& sp : s->m_banister.m_sides)
            sp.m_dhr = 40.0, sp.m_dhr_post = 30.0;
        ASSERT_EQ(s->m_banister.Recalc(1), 0);
        for (int item : {512, 513}) {
            SideView v(*s);
            const ACSpiralBanisterSP& sp = v.Spiral().m_banister.m_sides[item == 512 ? 0 : 1];
            const double re = sp.m_edge_arc.m_radius;
            const double out = item == 513 ? 1.0 : -1.0;  // the railing lies outside the steps' edge
            const double R[3] = {re, re + out * 40.0, re + out * 70.0};
            for (int kind = 0; kind < 3; ++kind) {
                v.m_view.m_spiral_banister.m_option = kind;
                v.PaintSide(item, KC_SUB_POST_MOVE);
                ASSERT_EQ(v.m_view.m_spiral_banister.m_option, kind);
                EXPECT_NEAR(v.m_view.m_spiral_banister.m_ref_radius, R[kind], 1e-6);
                for (int n = 0; n < sp.m_nposts; ++n) {
                    const BCGDIHitRegion* r = v.Region((item == 512 ? 17 : 33) + 65536 * n);
                    ASSERT_TRUE(r) << n;
                    const double angle = sp.m_posts[n].m_station / (re + out * 70.0);
                    EXPECT_NEAR((r->min_x + r->max_x) / 2.0, dir * angle * R[kind], 1.0)
                        << "dir " << dir << " item " << item << " kind " << kind << " post " << n;
                }
            }
        }
    }
}

// --- Regions by draw mode ---

struct ModeCase {
    const char* name;
    int sub;            // the tree's sub-item
    bool posts, angles; // posts picked; handrail and post angles picked
};

class SpiralSideModes : public testing::TestWithParam<ModeCase> {};

TEST_P(SpiralSideModes, WhatCanBePickedFollowsTheSubItem)
{
    const ModeCase& c = GetParam();
    auto s = Curved();
    ASSERT_TRUE(s);
    s->m_banister.m_sides[1].m_posts[2].m_flags |= POST_FLAG_CORNER;  // a fixed post
    for (int item : {512, 513}) {
        SideView v(*s);
        v.PaintSide(item, c.sub, KC_SHOW_CUBES);
        const int S = item == 512 ? 16 : 32;
        const int np = 4;
        const bool fixed_side = item == 513;
        EXPECT_EQ(v.Count(S + 1), c.posts ? np - (fixed_side ? 1 : 0) : 0) << item;
        if (c.posts && fixed_side)
            EXPECT_FALSE(v.HasCode(S + 1 + 65536 * 2));
        EXPECT_EQ(v.HasCode(S + 5 + 0x600), c.angles) << item;
        EXPECT_EQ(v.HasCode(S + 5 + 0x700), c.angles) << item;
        EXPECT_EQ(v.HasCode(S + 6 + 0x1000), c.angles) << item;
        EXPECT_EQ(v.HasCode(S + 6 + 0x1300), c.angles) << item;
        for (int i = 0; i + 1 < np; ++i)
            EXPECT_EQ(v.HasCode(S + 6 + 0xD00 + 65536 * i), c.angles) << item << " pair " << i;
        // Always: storey height, the lateral distances, the option marker, the gap squares.
        EXPECT_TRUE(v.HasCode(7685));
        EXPECT_TRUE(v.HasCode(S + 5 + 0x1900));
        EXPECT_TRUE(v.HasCode(S + 5 + 0x1A00));
        EXPECT_TRUE(v.HasCode(S + 5 + 0x1B00));
        EXPECT_TRUE(v.HasCode(KC_HIT_OPTION));
        EXPECT_GT(v.Count(S + 8), 5);
        EXPECT_EQ(KCToUtf8(v.Region(7685)->text), "Geschosshöhe");
        for (int i = 0; i < v.m_view.m_gdi.m_region_count; ++i) {
            const BCGDIHitRegion& r = v.m_view.m_gdi.m_regions[i];
            const int kind = r.id & 255;
            if (kind == 5 || kind == 6 || kind == 21 || kind == 22 || kind == 37 || kind == 38)
                EXPECT_NE(r.text[0], 0) << "hint " << r.id << " has no tooltip";
        }
    }
}

// No sub-item: the angles; posts "löschen": the posts; posts "setzen": nothing of the railing.
const ModeCase kModes[] = {
    {"no_sub_item", 0, false, true},
    {"posts_delete", KC_SUB_POST_DELETE, true, false},
    {"posts_set", KC_SUB_POST_SET, false, false},
};
INSTANTIATE_TEST_SUITE_P(Table, SpiralSideModes, testing::ValuesIn(kModes), cmdtest::CaseName<ModeCase>);

// --- Colours ---

TEST(SpiralSideView, PostColoursAndGapSquares)
{
    auto s = Curved();
    ASSERT_TRUE(s);
    SideView v(*s);
    v.PaintSide(513, KC_SUB_POST_DELETE, KC_SHOW_CUBES);
    const int code = 33 + 65536 * 1;
    const BCGDIHitRegion* r = v.Region(code);
    ASSERT_TRUE(r);
    const double x = (r->min_x + r->max_x) / 2.0, y = r->min_y + 0.3 * (r->max_y - r->min_y);
    EXPECT_EQ(v.m_image.GetPixel(v.Px(x), v.Py(y)), 0xC0C0C0u);
    v.m_view.m_gdi.m_hover_id = code;
    v.PaintSide(513, KC_SUB_POST_DELETE, KC_SHOW_CUBES);
    EXPECT_EQ(v.m_image.GetPixel(v.Px(x), v.Py(y)), 0xFF0000u);
    v.m_view.m_gdi.m_hover_id = 0;
    v.Spiral().m_banister.m_sides[1].m_posts[1].m_flags |= POST_FLAG_SELECTED;
    v.PaintSide(513, KC_SUB_POST_DELETE, KC_SHOW_CUBES);
    EXPECT_EQ(v.m_image.GetPixel(v.Px(x), v.Py(y)), 0xD87266u);

    // The gap squares: green where the lower fill line reaches into the 150 mm square (the
    // cube cannot slip through), light red where the cube passes under the fill.
    auto square_colour = [&](ACSpiralStair& st) {
        SideView w(st);
        w.PaintSide(513, 0, KC_SHOW_CUBES);
        const BCGDIHitRegion* q = w.Region(32 + 8 + 65536 + 256 * 2);
        EXPECT_TRUE(q);
        return q ? w.m_image.GetPixel(w.Px((q->min_x + q->max_x) / 2.0), w.Py((q->min_y + q->max_y) / 2.0)) : 0u;
    };
    EXPECT_EQ(square_colour(*s), 0x00FF00u);
    for (ACSpiralBanisterSP& sp : s->m_banister.m_sides)
        sp.m_lower_boom_dstep = sp.m_lower_boom_dlnd = 400.0;  // the lower fill line 400 over the treads
    ASSERT_EQ(s->m_banister.Recalc(1), 0);
    EXPECT_EQ(square_colour(*s), 0xFF8080u);
    // Without the display flag no squares.
    v.PaintSide(513, 0, 0);
    EXPECT_EQ(v.Count(40), 0);
}

// The fill by the railing's fill word: continuous booms with bars between, boom pieces between
// the posts, vertical bars, panels; the gap labels with horizontal bars.
struct FillCase {
    const char* name;
    int fill;
    int nbooms;
    std::uint32_t colour;  // a pixel colour only this fill paints
    bool gap_labels;
};

TEST(SpiralSideView, FillByTheFillWord)
{
    const FillCase cases[] = {
        {"continuous_booms_and_bars", 0x82, 2, 0x0000FF, true},
        {"boom_pieces", 0x02, 2, 0x0000FF, true},
        {"vertical_bars", 0x04, 2, 0x8080FF, false},
        {"panels", 0x101, 2, 0xF7F7FF, false},
    };
    auto count = [](const KCRasterImage& img, std::uint32_t rgb) {
        int n = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x)
                n += (img.GetPixel(x, y) & 0xF0F0F0u) == (rgb & 0xF0F0F0u);
        return n;
    };
    int lines_only = 0;
    {
        auto s = Curved();
        ASSERT_TRUE(s);
        s->m_banister.m_fill[0] = s->m_banister.m_fill[1] = 0;
        s->m_banister.m_nbooms[0] = s->m_banister.m_nbooms[1] = 0;
        ASSERT_EQ(s->m_banister.Recalc(1), 0);
        SideView v(*s);
        v.PaintSide(513);
        lines_only = count(v.m_image, 0x0000FF);
    }
    for (const FillCase& c : cases) {
        auto s = Curved();
        ASSERT_TRUE(s);
        s->m_banister.m_fill[0] = s->m_banister.m_fill[1] = c.fill;
        s->m_banister.m_nbooms[0] = s->m_banister.m_nbooms[1] = c.nbooms;
        ASSERT_EQ(s->m_banister.Recalc(1), 0);
        SideView v(*s);
        v.PaintSide(513);
        if (c.colour == 0x0000FF)
            EXPECT_GT(count(v.m_image, c.colour), lines_only + 500) << c.name;
        else
            EXPECT_GT(count(v.m_image, c.colour), 200) << c.name;
        EXPECT_EQ(v.HasCode(32 + 4 + 0x400), c.gap_labels) << c.name;
        EXPECT_EQ(v.HasCode(32 + 4 + 0x500), c.gap_labels) << c.name;
        EXPECT_FALSE(v.HasCode(32 + 5 + 0xC00)) << c.name;  // the bars' distances only show
    }
}

// The view keeps the railing's geometry between paints and binds it anew each time: a side
// painted again after the other side shows the same pixels and regions as at first.
TEST(SpiralSideView, RepaintAfterTheOtherSideIsTheSame)
{
    auto s = Curved();
    ASSERT_TRUE(s);
    s->m_banister.m_fill[0] = s->m_banister.m_fill[1] = 0x02;  // boom pieces between the posts
    s->m_banister.m_fb_valid[0] = s->m_banister.m_fb_valid[1] = 1;
    ASSERT_EQ(s->m_banister.Recalc(1), 0);
    SideView v(*s);
    auto pixels = [&v] {
        std::vector<std::uint32_t> px;
        for (int y = 0; y < v.m_image.Height(); ++y)
            for (int x = 0; x < v.m_image.Width(); ++x)
                px.push_back(v.m_image.GetPixel(x, y));
        return px;
    };
    v.PaintSide(513);
    const std::vector<std::uint32_t> first = pixels();
    const std::vector<int> first_codes = v.Codes();
    v.PaintSide(512);
    ASSERT_NE(pixels(), first);
    v.PaintSide(513);
    EXPECT_EQ(v.Codes(), first_codes);
    EXPECT_TRUE(pixels() == first);
}

// A foot bracket, running past the posts (2) or in pieces between them (1): its band and the
// angles of its ends, and its lateral distance in the cross-section.
TEST(SpiralSideView, FootBracketAndItsMeasures)
{
    for (int kind : {0, 1, 2}) {
        auto s = Curved();
        ASSERT_TRUE(s);
        s->m_banister.m_fb_valid[0] = s->m_banister.m_fb_valid[1] = kind;
        ASSERT_EQ(s->m_banister.Recalc(1), 0);
        SideView v(*s);
        v.PaintSide(513);
        EXPECT_EQ(v.HasCode(32 + 5 + 0xA00), kind != 0) << kind;
        EXPECT_EQ(v.HasCode(32 + 5 + 0xB00), kind != 0) << kind;
        EXPECT_EQ(v.HasCode(32 + 5 + 0x1D00), kind != 0) << kind;
        if (kind)
            EXPECT_EQ(KCToUtf8(v.Region(32 + 5 + 0x1D00)->text), "seitlicher Abstand\r\nFußleiste / Pfosten");
    }
}

// Stairs without a stringer on a side (a spindle stair; steps resting on the newel inside)
// show their railing in both side views.
TEST(SpiralSideView, StairsWithoutStringerOnASide)
{
    for (const char* name : {"spindle_left_posts", "stringer_and_spindle"}) {
        std::unique_ptr<ACSpiralStair> s;
        for (const realstairs::SpiralCase& rc : realstairs::SpiralCases())
            if (rc.name == name)
                s = realstairs::BuildSpiralStair(rc);
        ASSERT_TRUE(s);
        if (s->m_banister.m_sides[0].m_nposts == 0)
            realstairs::AddSpiralPosts(*s, 3);
        for (int item : {512, 513}) {
            SideView v(*s);
            v.PaintSide(item, KC_SUB_POST_DELETE);
            EXPECT_EQ(v.Count(item == 512 ? 17 : 33), s->m_banister.m_sides[item == 512 ? 0 : 1].m_nposts)
                << name << " " << item;
            EXPECT_TRUE(v.HasCode(7685));
        }
    }
}

// A stair without railing: a cleared view with nothing to pick.
TEST(SpiralSideView, WithoutRailingAnEmptyView)
{
    auto s = Curved();
    ASSERT_TRUE(s);
    s->m_nbanisters = 0;
    SideView v(*s);
    v.PaintSide(513);
    EXPECT_TRUE(v.Codes().empty());
    EXPECT_EQ(v.m_image.GetPixel(640, 400), 0xFFFFFFu);
}

// --- Clicks ---

TEST(SpiralSideView, ClicksReachTheRailingCommands)
{
    auto s = Curved();
    ASSERT_TRUE(s);
    for (ACSpiralBanisterSP& sp : s->m_banister.m_sides)
        sp.m_dhr = 40.0;  // the handrail stands apart from the steps' edge
    ASSERT_EQ(s->m_banister.Recalc(1), 0);
    SideView v(*s);
    v.PaintSide(513);
    auto click = [&](int code) {
        const BCGDIHitRegion* r = v.Region(code);
        EXPECT_TRUE(r) << code;
        if (!r)
            return;
        const double x = (r->min_x + r->max_x) / 2.0, y = (r->min_y + r->max_y) / 2.0;
        v.m_view.OnLButtonDown(v.At(x, y));
        v.m_view.OnLButtonUp(v.At(x, y));
    };
    // With no sub-item chosen the angle between the first two posts opens its edit.
    const int option = v.m_view.m_spiral_banister.m_option;
    click(32 + 6 + 0xD00);
    EXPECT_EQ(v.m_calls.Take(), std::vector<std::string>{"EditSpiralStairItem " + std::to_string(32 + 6 + 0xD00)});
    // With a sub-item the railing's dispatcher gets the code, the reference line kind and x.
    v.PaintSide(513, KC_SUB_POST_SET);
    click(32 + 5 + 0x1A00);
    std::vector<std::string> calls = v.m_calls.Take();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("EditSpiralBanisterItem " + std::to_string(32 + 5 + 0x1A00) + " " + std::to_string(option), 0),
              0u)
        << calls[0];
    // The option marker moves the reference line on.
    click(KC_HIT_OPTION);
    v.PaintSide(513);
    EXPECT_EQ(v.m_view.m_spiral_banister.m_option, 1);  // the handrail line
    // Posts are selected where the sub-item lets them be picked.
    v.PaintSide(513, KC_SUB_POST_DELETE);
    click(33 + 65536 * 3);
    calls = v.m_calls.Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SelectSpiralPost 3 0"), calls.end());
}

}  // namespace
