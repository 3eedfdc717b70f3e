#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "geometry/KISpiralBanister.h"
#include "tests/geometry/KIRailingFixtures.h"

namespace {

using kitest::SpiralSide;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

double Radius(const SpiralPathPoint& p, const BCArc& arc) { return std::hypot(p.x - arc.m_cx, p.y - arc.m_cy); }

TEST(KISpiralBanister, BindingAndSideLines)
{
    for (int side : {1, 0}) {
        SpiralSide s(side);
        ACSpiralBanister& ban = s.stair.m_banister;
        EXPECT_EQ(s.ki.m_bound, 1);
        EXPECT_EQ(s.ki.m_side, side ? 0 : 1);
        EXPECT_EQ(s.ki.m_sidepart, &ban.m_sides[side ? 0 : 1]);
        EXPECT_EQ(s.ki.m_prof_lower_boom, &ban.m_prof_bar[s.ki.m_side]);  // fill word 130: bar booms
        EXPECT_EQ(s.ki.m_station_scale, 1.0);

        // Vertical end pieces below both ends; the lower line a handrail height down.
        KCPointLine top, bottom;
        ASSERT_EQ(s.ki.GetSidePartLines(top, bottom), 1);
        const KCPointLine plain = top;
        s.Side().m_cr0 = 100.0;
        s.Side().m_cr1 = 50.0;
        ASSERT_EQ(s.ki.GetSidePartLines(top, bottom), 1);
        ASSERT_EQ(top.m_npoints, plain.m_npoints + 2);
        EXPECT_NEAR(top.m_points[0].z, plain.m_points[0].z - 100.0, 1e-9);
        EXPECT_NEAR(top.m_points[top.m_npoints - 1].z, plain.m_points[plain.m_npoints - 1].z - 50.0, 1e-9);
        EXPECT_EQ(top.m_points[0].x, plain.m_points[0].x);

        // The record carries both lines to the post line.
        SidePartGeometry* g = s.ki.GetSidePartData();
        ASSERT_NE(g, nullptr);
        const KCPointLine& post = s.Side().m_post_line;
        EXPECT_NEAR(g->m_line_a->m_length, post.m_length, 1e-9);
        EXPECT_NEAR(g->m_line_a->m_x1, post.m_x1, 1e-9);
        EXPECT_NEAR(g->m_line_b->m_y1, post.m_y1, 1e-9);
        EXPECT_EQ(g->m_angle, s.Side().m_edge_line.m_angle);
        EXPECT_EQ(g->m_h, ban.m_prof_post[s.ki.m_side].m_h);
        // Stations scale with the radius.
        const double f = post.m_length / top.m_length;
        EXPECT_NEAR(g->m_line_a->m_points[2].station, top.m_points[2].station * f, 1e-6);
    }
}

TEST(KISpiralBanister, PathBuilders)
{
    SpiralSide s;
    KISpiralBanister& ki = s.ki;
    // Four points 30 degrees apart on an arc of 1000: each step gets four points in between.
    BCArc arc;
    arc.SetFromStartAngleRadiusSweep(0, 0, 0, 1000, kPi / 2);
    arc.AllocPoints(8);
    for (int i = 0; i < 4; ++i) {
        const double p = arc.PolarAngleOf(arc.m_x1, arc.m_y1) + i * 30.0 * kDeg;
        arc.AddPoint(arc.m_cx + 1000 * std::sin(p), arc.m_cy + 1000 * std::cos(p), 100.0 * i, p);
    }
    ki.AddArcPathPoints(arc);
    ASSERT_EQ(ki.m_npoints, 16);
    const SpiralPathPoint* t = ki.m_path_tables[0];
    EXPECT_EQ(t[0].type, KIBAN_PT_MOVETO);
    for (int i = 1; i < 16; ++i) {
        EXPECT_EQ(t[i].type, KIBAN_PT_CORNERTO);
        EXPECT_NEAR(Radius(t[i], arc), 1000.0, 1e-6);
        // Six degrees apart, heights linear between the arc's points.
        EXPECT_NEAR(t[i].w - t[i - 1].w, 6.0 * kDeg, 1e-12);
        EXPECT_NEAR(t[i].z, 20.0 * i, 1e-9);
    }
    // A table stops at 16,383 points.
    BCArc wide;
    wide.SetFromStartAngleRadiusSweep(0, 0, 0, 1000, kPi / 2);
    wide.AllocPoints(2);
    wide.AddPoint(0, 0, 0, 0.0);
    wide.AddPoint(0, 0, 0, 2000.0);
    EXPECT_EQ(ki.AddArcPathPointsTo(wide, 3), KI_SPIRAL_MAX_POINTS);
    // A path longer than a sweep holds is not swept cut short.
    ki.AddArcPathPoints(wide);
    ki.m_path_kind = 1;
    BC3DExtrusionPath path;
    EXPECT_EQ(ki.GetHandrail3DPath(path), -1);

    // Developed: the points as they are, or at stations scaled by the factor.
    KCPointLine line = spiral_test::Developed({{100, 10}, {200, 20}});
    ki.AddLinePathPoints(line);
    ASSERT_EQ(ki.m_npoints, 2);
    EXPECT_EQ(t[0].type, KIBAN_PT_MOVETO);
    EXPECT_EQ(t[1].type, KIBAN_PT_STRGHTTO);
    EXPECT_NEAR(t[1].x, 200, 1e-9);
    ki.m_station_scale = 2.0;
    ki.AddLinePathPoints(line);
    EXPECT_NEAR(t[0].x, 200, 1e-9);
    EXPECT_NEAR(t[1].x, 400, 1e-9);
    EXPECT_NEAR(t[1].w, 400, 1e-9);
    EXPECT_NEAR(t[1].z, 20, 1e-9);

    // An edge that cannot be put onto the arc (another length) counts 0: no path.
    ki.CalcRectArcPaths(line, s.Side().m_fill_arc, 20, 40, 1, 1);
    EXPECT_EQ(ki.m_npoints, 0);
}

TEST(KISpiralBanister, HandrailPathsAndSweeps)
{
    SpiralSide s;
    KISpiralBanister& ki = s.ki;
    const KCPointArc& arc = s.Side().m_hr_arc;
    // Developed: the axis, half a handrail height below the top line.
    KCPointLine top, bottom;
    ki.GetSidePartLines(top, bottom);
    ASSERT_EQ(ki.CalcHandrailPath(1), top.m_npoints);
    EXPECT_EQ(ki.m_path_kind, 1);
    EXPECT_NEAR(ki.m_path_tables[0][top.m_npoints - 1].z, top.m_points[top.m_npoints - 1].z - 48.3 / 2.0, 1e-9);
    // On the arc: steps of 0.2 rad or more divided into parts of 0.1 rad or a little more, all
    // points on the handrail's arc.
    const int n = ki.CalcHandrailPath(0);
    EXPECT_EQ(ki.m_path_kind, 1);
    EXPECT_GE(n, static_cast<int>(std::fabs(arc.m_sweep) / 0.2));
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(Radius(ki.m_path_tables[0][i], arc), arc.m_radius, 1e-6);
    for (int i = 1; i < n; ++i)
        EXPECT_LT(std::fabs(ki.m_path_tables[0][i].w - ki.m_path_tables[0][i - 1].w), 0.2);
    BC3DExtrusionPath path;
    ASSERT_EQ(ki.GetHandrail3DPath(path), 0);
    EXPECT_EQ(path.GetRowCount(), n);
    int start = 0, end = 0;
    EXPECT_EQ(ki.GetBoom3DPath(s.stair.m_banister.m_prof_bar[1], path, start, end), -1);  // not a boom path

    // A rectangular handrail: four edge paths, inner and outer, top and bottom.
    ProfileRecord& hr = s.stair.m_banister.m_prof_handrail[ki.m_side];
    hr.m_kind = 1;
    hr.m_b = 40;
    hr.m_h = 60;
    ki.Init(0, s.stair.m_banister);
    const int m = ki.CalcHandrailPath(0);
    EXPECT_EQ(ki.m_path_kind, 0x21);
    ASSERT_GT(m, 0);
    const double radius[4] = {arc.m_radius - 20, arc.m_radius + 20, arc.m_radius + 20, arc.m_radius - 20};
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(Radius(ki.m_path_tables[j][m / 2], arc), radius[j], 1e-6) << j;
    // Top edges 60 above the bottom ones, square to the slope.
    EXPECT_GT(ki.m_path_tables[0][m / 2].z - ki.m_path_tables[3][m / 2].z, 60.0 - 1e-6);
    EXPECT_EQ(ki.GetHandrail3DPath(path), 0);  // still a handrail path
}

TEST(KISpiralBanister, BoomAndFootBracketPaths)
{
    SpiralSide s;
    KISpiralBanister& ki = s.ki;
    int start = -5, end = -5;
    s.Side().m_r0b = -1;
    ASSERT_GT(ki.CalcBoomPath(-1, start, end, 0), 0);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(ki.m_path_kind, 2);  // a round bar boom
    EXPECT_EQ(ki.m_boom_index, -1);
    for (int i = 0; i < ki.m_npoints; ++i)
        EXPECT_NEAR(Radius(ki.m_path_tables[0][i], s.Side().m_fill_arc), s.Side().m_fill_arc.m_radius, 1e-6);
    BC3DExtrusionPath path;
    EXPECT_EQ(ki.GetBoom3DPath(*ki.m_prof_lower_boom, path, start, end), 0);
    s.Side().m_r0b = -3;
    ki.CalcBoomPath(-1, start, end, 1);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(ki.m_path_tables[0][1].type, KIBAN_PT_STRGHTTO);
    // The foot bracket, a flat 10 wide: four edge paths on the foot bracket's arc.
    s.Side().m_r1fb = -1;
    ASSERT_GT(ki.CalcBoomPath(-3, start, end, 0), 0);
    EXPECT_EQ(ki.m_path_kind, 0x23);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(ki.m_geom.m_w, 10.0);
    EXPECT_NEAR(Radius(ki.m_path_tables[1][0], s.Side().m_fb_arc), s.Side().m_fb_arc.m_radius + 5.0, 1e-6);
    // A middle boom lies between the lower and the upper boom.
    ki.CalcBoomPath(0, start, end, 1);
    const double z0 = ki.m_path_tables[0][ki.m_npoints - 1].z;
    ki.CalcBoomPath(-1, start, end, 1);
    const double zl = ki.m_path_tables[0][ki.m_npoints - 1].z;
    ki.CalcBoomPath(-2, start, end, 1);
    const double zu = ki.m_path_tables[0][ki.m_npoints - 1].z;
    EXPECT_LT(zl, z0);
    EXPECT_LT(z0, zu);
    EXPECT_EQ(ki.CalcBoomPath(-4, start, end, 1), -1);
}

TEST(KISpiralBanister, PieceCutLines)
{
    SpiralSide s;
    KISpiralBanister& ki = s.ki;
    BC3DLinePair cuts;
    const SpiralPathPoint* a = nullptr;
    const SpiralPathPoint* b = nullptr;
    int start = 0, end = 0;
    // A sloped first boom piece whose start mode is no free-end mode: refused.
    s.Side().m_r0b = 5;
    ASSERT_GT(ki.CalcBoomPath(-1, start, end, 1), 1);
    ASSERT_GT(std::fabs(ki.m_path_tables[0][1].z - ki.m_path_tables[0][0].z), 1e-6);
    EXPECT_EQ(ki.GetBoomPathPieceCutLines(0, cuts, a, b), -1);
    // -1: square (bit 1), half the member's height long.
    s.Side().m_r0b = -1;
    ki.CalcBoomPath(-1, start, end, 1);
    ASSERT_EQ(ki.GetBoomPathPieceCutLines(0, cuts, a, b) & 1, 1);
    EXPECT_EQ(a, &ki.m_path_tables[0][0]);
    BC3DPoint u;
    EXPECT_NEAR(cuts.m_first.GetDirection(u), 6.0, 1e-9);
    EXPECT_NEAR(u.x * (b->x - a->x) + u.y * (b->y - a->y) + u.z * (b->z - a->z), 0.0, 1e-6);
    // The caller's modes; a piece index past the path.
    EXPECT_GE(ki.GetBoomPieceCutLinesWithEnds(0, cuts, a, b, 1, 1), 0);
    EXPECT_EQ(ki.GetBoomPieceCutLinesWithEnds(0, cuts, a, b, 4, 1), -1);
    EXPECT_EQ(ki.GetBoomPathPieceCutLines(ki.m_npoints - 1, cuts, a, b), -1);
    EXPECT_EQ(ki.GetPieceCutLines(0, cuts, a, b), -1);  // not a handrail path
    // Every piece of the handrail on its arc: mitres between the pieces.
    const int n = ki.CalcHandrailPath(0);
    for (int i = 1; i < n - 2; ++i)
        ASSERT_EQ(ki.GetPieceCutLines(i, cuts, a, b), 0) << i;
}

// ---------------------------------------------------------------------------------------------
// Iterations

TEST(KISpiralBanister, MembersBetweenTwoPostsOnly)
{
    SpiralSide s;
    s.SetPosts({1000.0, 3000.0});
    s.Side().m_r0b = s.Side().m_r1b = -3;  // the fill from the first to the last post
    KISpiralBanister& ki = s.ki;
    const int bars = ki.OpenVertBeams(0);
    int n = 0;
    while (SidePartGeometry* g = ki.ReadNextVertBeam(bars)) {
        EXPECT_EQ(g->m_segment, 0);
        ++n;
    }
    EXPECT_GT(n, 10);
    const int booms = ki.OpenBooms(0, 0);
    std::vector<int> items;
    int visible = 0;
    while (SidePartGeometry* g = ki.ReadNextBoom(booms, visible)) {
        EXPECT_EQ(g->m_segment, 0);
        items.push_back(g->m_item);
    }
    EXPECT_EQ(items, (std::vector<int>{-2, -1, 0, 1, 2, 3}));
    // The first fill panel stands between the first two posts, the fill delta off their faces.
    const int fills = ki.OpenFills();
    SidePartGeometry* g = ki.ReadNextFill(fills);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_segment, 0);
    const double e = s.Side().m_fill_line.m_length / s.Side().m_post_line.m_length;
    EXPECT_NEAR(g->m_line_a->m_points[0].station, e * 1000.0 + 21.2 + 20.0, 1e-6);
    EXPECT_NEAR(g->m_line_b->m_points[g->m_line_b->m_npoints - 1].station, e * 3000.0 - 21.2 - 20.0, 1e-6);
    EXPECT_EQ(ki.ReadNextFill(fills), nullptr);
    // In space the bars stand on the fill's arc.
    const int b3 = ki.OpenVertBeams(1);
    EXPECT_EQ(b3, ki.m_it_serial + 19999);
    SidePartGeometry* bar = ki.ReadNextVertBeam3DData(b3);
    ASSERT_NE(bar, nullptr);
    const KCPointArc& arc = s.Side().m_fill_arc;
    const BC3DPoint mid = (bar->m_edge0.m_start + bar->m_edge1.m_start) * 0.5;
    EXPECT_NEAR(std::hypot(mid.x - arc.m_cx, mid.y - arc.m_cy), arc.m_radius, 1.0);
}

TEST(KISpiralBanister, BoomPiecesPerGap)
{
    SpiralSide s;
    s.SetPosts({1000.0, 2000.0, 3000.0});
    KISpiralBanister& ki = s.ki;
    // The lower boom only: before the first post, between the posts, after the last.
    const int h = ki.OpenBooms(0, 1);
    std::vector<int> gaps;
    int visible = 0;
    while (SidePartGeometry* g = ki.ReadNextBoom(h, visible)) {
        EXPECT_EQ(g->m_item, -1);
        EXPECT_EQ(visible, 1);
        gaps.push_back(g->m_segment);
    }
    EXPECT_EQ(gaps, (std::vector<int>{-1, 0, 1, 2}));
    // In space: paths on the fill's arc; the free start (-1) is cut square.
    const int h3 = ki.OpenBooms(1, 1);
    EXPECT_EQ(h3, ki.m_it_serial + 9999);
    int start = -5, end = -5;
    std::vector<std::pair<int, int>> flags;
    while (ki.ReadNextBoom3DData(h3, start, end, 0)) {
        EXPECT_EQ(ki.m_path_kind, 2);
        EXPECT_GT(ki.m_npoints, 1);
        flags.push_back({start, end});
    }
    EXPECT_EQ(flags, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(ki.m_path_kind, 0);  // the end closed the iteration

    // Posts closer than their size: an empty piece between them, shown invisible in 2D; in
    // space the iteration ends there.
    s.SetPosts({1000.0, 1030.0});
    const int c = ki.OpenBooms(0, 1);
    std::vector<int> shown;
    while (ki.ReadNextBoom(c, visible))
        shown.push_back(visible);
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1}));
    const int c3 = ki.OpenBooms(1, 1);
    int pieces = 0;
    while (ki.ReadNextBoom3DData(c3, start, end, 1))
        ++pieces;
    EXPECT_EQ(pieces, 1);
}

TEST(KISpiralBanister, FootBracketPieces)
{
    SpiralSide s;
    s.SetPosts({1000.0, 3000.0});
    s.Side().m_r0fb = -1;
    KISpiralBanister& ki = s.ki;
    const int h = ki.OpenFBs(1);
    std::vector<int> starts;
    int start = -5, end = -5;
    while (ki.ReadNextFB3DData(h, start, end, 0)) {
        EXPECT_EQ(ki.m_path_kind, 0x23);  // a flat: four edge paths
        EXPECT_EQ(ki.m_boom_index, -3);
        starts.push_back(start);
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 1}));
    const int f = ki.OpenFBs(0);
    int visible = 0, n = 0;
    while (SidePartGeometry* g = ki.ReadNextFB(f, visible)) {
        EXPECT_EQ(g->m_item, -1);
        EXPECT_EQ(g->m_segment, n - 1);
        ++n;
    }
    EXPECT_EQ(n, 3);
    // An older handle ends the iteration.
    const int older = ki.OpenFBs(0);
    ki.OpenFills();
    EXPECT_EQ(ki.ReadNextFB(older, visible), nullptr);
}

}  // namespace
