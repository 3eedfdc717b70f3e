#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "model/railing/ACSpiralBanister.h"
#include "tests/model/railing/SpiralRailing.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A bare side whose post arc has radius r (a quarter turn, start left of the centre, turning
// clockwise), posts allowed from -100 to 100 past its end.
ACSpiralBanisterSP PostSide(double r)
{
    ACSpiralBanisterSP sp;
    sp.m_post_arc.SetFromStartAngleRadiusSweep(-r, 0.0, 0.0, r, kPi / 2.0);
    sp.m_post_arc.UnrollToLine(sp.m_post_line);
    sp.m_post_range0 = -100.0;
    sp.m_post_range1 = sp.m_post_line.m_length + 100.0;
    sp.m_constr_type = 3;
    return sp;
}

TEST(SpiralPosts, AddedInOrderAndKeptInTheRange)
{
    ACSpiralBanisterSP sp = PostSide(1000.0);
    ASSERT_EQ(sp.AddPost(0, 800.0), 1);
    ASSERT_EQ(sp.AddPost(POST_FLAG_SELECTED, 300.0), 1);
    ASSERT_EQ(sp.AddPost(0, -400.0), 1);  // below the range: at its start
    ASSERT_EQ(sp.m_nposts, 3);
    EXPECT_EQ(sp.m_posts[0].m_station, -100.0);
    EXPECT_EQ(sp.m_posts[1].m_station, 300.0);
    EXPECT_EQ(sp.m_posts[1].m_flags, POST_FLAG_SELECTED);
    EXPECT_EQ(sp.m_posts[1].m_word, POST_RECORD_WORD);
    EXPECT_EQ(sp.m_posts[1].m_length_below, 100.0);
    // the plan point lies on the developed post line
    EXPECT_NEAR(sp.m_posts[1].m_x, -1000.0, 1e-9);
    EXPECT_NEAR(sp.m_posts[1].m_y, 300.0, 1e-9);
    EXPECT_EQ(sp.IsPostPosFree(305.0), 0);  // within m_min_dpost + m_post_d
    EXPECT_EQ(sp.IsPostPosFree(320.0), 1);
    EXPECT_EQ(sp.IsPostPosFree(-101.0), 0);
    EXPECT_EQ(sp.DeleteSelectedPosts(), 1);
    EXPECT_EQ(sp.m_nposts, 2);
    EXPECT_EQ(sp.m_posts[1].m_station, 800.0);
    sp.m_valid_mask = 0;
    EXPECT_EQ(sp.AddPost(0, 500.0), 0);
    sp.m_valid_mask = 7;
    sp.m_nposts = SPIRAL_MAX_POSTS;
    EXPECT_EQ(sp.AddPost(0, 500.0), 0);
}

// A spiral stair turned less: the posts beyond the shorter post line meet at its end and
// become one there.
TEST(SpiralPosts, PostsBeyondAShorterLineBecomeOne)
{
    ACSpiralBanisterSP sp = PostSide(1000.0);
    for (double s : {100.0, 500.0, 900.0, 1300.0})
        sp.AddPost(0, s);
    ASSERT_EQ(sp.UpdatePosts(), 1);
    const int before = sp.m_nposts;
    sp.m_post_range1 = 450.0;
    ASSERT_EQ(sp.UpdatePosts(), 1);
    ASSERT_EQ(sp.m_nposts, 2) << before;
    EXPECT_EQ(sp.m_posts[0].m_station, 100.0);
    EXPECT_EQ(sp.m_posts[1].m_station, 450.0);
}

TEST(SpiralPosts, StationsFollowTheRadius)
{
    ACSpiralBanisterSP sp = PostSide(1000.0);
    ASSERT_EQ(sp.AddPost(0, 500.0), 1);
    // posts from a file belong to no radius yet: they keep their stations
    ASSERT_EQ(sp.UpdatePosts(), 1);
    EXPECT_EQ(sp.m_posts[0].m_station, 500.0);
    EXPECT_EQ(sp.m_post_radius, 1000.0);
    // the post arc grows from 1000 to 1100: same angle, station 550
    ACSpiralBanisterSP grown = PostSide(1100.0);
    sp.m_post_arc = grown.m_post_arc;
    sp.m_post_line = grown.m_post_line;
    sp.m_post_range1 = grown.m_post_range1;
    ASSERT_EQ(sp.UpdatePosts(), 1);
    EXPECT_NEAR(sp.m_posts[0].m_station, 550.0, 1e-9);
    EXPECT_EQ(sp.m_post_radius, 1100.0);
    EXPECT_NEAR(sp.m_posts[0].m_y, 550.0, 1e-9);
}

TEST(SpiralPosts, Distribution)
{
    ACSpiralBanisterSP sp = PostSide(1000.0);
    sp.AddPost(0, 0.0);
    EXPECT_EQ(sp.DistributePosts(1), 0.0);  // one post: nothing to space
    EXPECT_EQ(sp.m_posts[0].m_station, 0.0);
    sp.AddPost(0, 900.0);
    EXPECT_EQ(sp.DistributePosts(1), 900.0);
    sp.AddPost(POST_FLAG_SELECTED, 100.0);
    EXPECT_EQ(sp.DistributePosts(1), 450.0);
    EXPECT_EQ(sp.m_posts[1].m_station, 450.0);
    EXPECT_EQ(sp.m_posts[1].m_flags, POST_FLAG_SELECTED);
    EXPECT_EQ(sp.m_posts[2].m_station, 900.0);
}

TEST(SpiralPosts, AlignedToTheTreads)
{
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanisterSP& sp = s.m_banister.m_sides[1];
    const double r = sp.m_post_arc.m_radius;
    const KCPointLine& line = sp.m_post_line;
    // two inner posts on the same tread and one on a later tread: the first of the two stands
    // 2 degrees past the tread's front edge, the second keeps its place rather than join it
    const double t3 = line.m_points[6].station, t4 = line.m_points[8].station, t9 = line.m_points[18].station;
    for (double x : {0.0, t3 + 30.0, t3 + 60.0, t9 + 10.0, line.m_length})
        ASSERT_EQ(sp.AddPost(0, x), 1);
    sp.DistributePosts(2);
    const double raster = 2.0 * kPi / 180.0 * r;
    EXPECT_NEAR(sp.m_posts[1].m_station, t3 + raster, 1e-9);
    EXPECT_NEAR(sp.m_posts[2].m_station, t3 + 60.0, 1e-9);
    EXPECT_LT(sp.m_posts[2].m_station, t4);
    EXPECT_NEAR(sp.m_posts[3].m_station, t9 + raster, 1e-9);
    EXPECT_EQ(sp.m_posts[0].m_station, 0.0);
    EXPECT_NEAR(sp.m_posts[4].m_station, line.m_length, 1e-9);
}

TEST(SpiralPosts, FeetOnTheStringerOrOnTheTreads)
{
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanisterSP& sp = s.m_banister.m_sides[1];
    const double x = sp.m_post_line.m_length / 2.0;
    const double rise = 3000.0 / 16.0;
    // the stringer top carried to the post radius, 40 under it
    KCPointLine top(sp.m_string_line);
    top.ScaleLength(sp.m_post_line.m_length);
    sp.m_post_measurement = 0;
    ASSERT_EQ(sp.AddPost(0, x), 1);
    EXPECT_NEAR(sp.m_posts[0].m_z, top.GetZAtStation(x) - 40.0, 1e-9);
    // without a stringer on the tread it stands on, 20 into it
    sp.m_constr_type = 4;
    ASSERT_EQ(sp.SetPostPosition(0, x), 1);
    EXPECT_EQ(sp.m_post_measurement, 2);
    int tread = 0;
    while (sp.m_post_line.m_points[2 * tread + 2].station - sp.m_post_d / 2.0 < x)
        ++tread;
    EXPECT_NEAR(sp.m_posts[0].m_z, (tread + 1) * rise - 20.0, 1e-9);
}

TEST(SpiralPosts, PlanPositionAndOutline)
{
    ACSpiralBanisterSP sp = PostSide(1000.0);
    sp.AddPost(0, 1000.0 * kPi / 4.0);  // half way: on the diagonal
    double x = 0.0, y = 0.0, a0 = 0.0;
    sp.m_post_d = 40.0;
    EXPECT_EQ(sp.GetPostPlanPos(0, x, y, a0), 0);  // round
    EXPECT_NEAR(x, -1000.0 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(y, 1000.0 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(a0, 3.0 * kPi / 4.0, 1e-9);  // toward the centre
    double cx[4], cy[4];
    EXPECT_EQ(sp.GetPostOutline(0, cx, cy), 0);
    EXPECT_NEAR(cx[0], x, 1e-9);
    EXPECT_EQ(cx[1], 20.0);
    sp.m_post_w = 60.0;
    EXPECT_EQ(sp.GetPostOutline(0, cx, cy), 1);
    // 60 radially, 40 along the arc
    EXPECT_NEAR(std::hypot(cx[0] - cx[1], cy[0] - cy[1]), 60.0, 1e-9);
    EXPECT_NEAR(std::hypot(cx[1] - cx[2], cy[1] - cy[2]), 40.0, 1e-9);
    EXPECT_NEAR((cx[0] + cx[2]) / 2.0, x, 1e-9);
    EXPECT_NEAR((cy[0] + cy[2]) / 2.0, y, 1e-9);
    EXPECT_NEAR(std::hypot((cx[0] + cx[3]) / 2.0, (cy[0] + cy[3]) / 2.0), 1000.0 - 30.0, 1e-9);  // the inner face
    EXPECT_NEAR(std::hypot((cx[1] + cx[2]) / 2.0, (cy[1] + cy[2]) / 2.0), 1000.0 + 30.0, 1e-9);
    EXPECT_EQ(sp.GetPostPlanPos(1, x, y, a0), -1);
    EXPECT_EQ(sp.GetPostOutlineSized(80.0, 10.0, 0, cx, cy), 1);
    EXPECT_NEAR(std::hypot(cx[0] - cx[1], cy[0] - cy[1]), 80.0, 1e-9);
}

TEST(SpiralPosts, Mounting)
{
    ACSpiralBanisterSP sp = PostSide(1000.0);
    sp.m_side = 1;
    sp.m_post_d = 42.4;  // round
    sp.m_support_pos = 100.0;
    sp.m_support_w = 15.0;
    sp.m_dhr = 160.0;
    double hw = 0.0, hd = 0.0, off = 0.0;
    // 160 - 21.2 - 10 = 128.8 beyond 110: a plate on the stringer's outer face, 50 from it
    EXPECT_EQ(sp.GetPostMountOffsets(10.0, hw, hd, off), 1);
    EXPECT_NEAR(off, 50.0, 1e-9);
    EXPECT_NEAR(hw, 21.2, 1e-12);
    sp.m_dhr = 100.0;  // over the stringer: on top
    EXPECT_EQ(sp.GetPostMountOffsets(10.0, hw, hd, off), 0);
    EXPECT_EQ(off, 100.0);
    sp.m_dhr = 30.0;  // inside the stringer's inner face at 85
    EXPECT_EQ(sp.GetPostMountOffsets(10.0, hw, hd, off), -1);
    EXPECT_NEAR(off, 30.0 - 75.0, 1e-9);

    sp.m_dhr = 160.0;
    sp.AddPost(0, 400.0);
    BC3DPoint f1[3], f2[3];
    ASSERT_EQ(sp.GetBasePlateFrame3D(0, 10.0, f1, f2), 1);
    double x = 0.0, y = 0.0, a0 = 0.0;
    sp.GetPostPlanPos(0, x, y, a0);
    EXPECT_NEAR(f1[0].x, x, 1e-9);
    EXPECT_NEAR(f1[0].z, sp.m_posts[0].m_z, 1e-9);
    // the second frame stands 50 toward the stair, which lies toward the centre
    EXPECT_NEAR(std::hypot(f2[0].x, f2[0].y), 1000.0 - 50.0, 1e-9);
    EXPECT_NEAR(f2[1].z, sp.m_posts[0].m_z - 21.2, 1e-9);
    // along the arc
    EXPECT_NEAR((f2[2].x - f2[0].x) * x + (f2[2].y - f2[0].y) * y, 0.0, 1e-6);
    ASSERT_EQ(sp.GetSideMountFrame3D(0, 10.0, f1, nullptr), 1);
    EXPECT_NEAR(std::hypot(f1[0].x, f1[0].y), 1000.0 - 21.2, 1e-9);
    sp.m_dhr = 100.0;
    f1[0].x = 12345.0;
    EXPECT_EQ(sp.GetBasePlateFrame3D(0, 10.0, f1, f2), 0);
    EXPECT_EQ(f1[0].x, 12345.0);
    EXPECT_EQ(sp.GetSideMountFrame3D(3, 10.0, f1, f2), 0);
}

// --- Outlines and solids ---

// A post at 500 on the outer side of a computed stair under a handrail line with a kink inside
// the post, and a stringer line with one too.
struct KinkedPost {
    ACSpiralStair stair;
    ACSpiralBanisterSP& sp = stair.m_banister.m_sides[1];
    KCPointLine under;
    SidePartGeometry g;

    explicit KinkedPost(int dir = 1) : stair(spiral_test::MakeStair(dir))
    {
        sp.m_post_w = 60.0;
        sp.m_post_d = 40.0;
        sp.AddPost(0, 500.0);
        under.CopyGeometry(sp.m_post_line);
        under.AllocPoints();
        under.AddPointAtStation(0.0, 900.0, 1, 0);
        under.AddPointAtStation(490.0, 900.0, 1, 0);  // 10 behind the near face at 480
        under.AddPointAtStation(1000.0, 1400.0, 1, 0);
        g.m_line_b = &under;
    }
};

TEST(SpiralPostOutlines, SideViewUnderTheHandrail)
{
    KinkedPost p;
    ASSERT_EQ(p.sp.GetPostSideOutline(p.g, 0), 0);
    EXPECT_EQ(p.g.m_station, 500.0);
    EXPECT_EQ(p.g.m_edge0.m_start.x, 480.0);
    EXPECT_EQ(p.g.m_edge0.m_start.y, 900.0);
    EXPECT_NEAR(p.g.m_edge1.m_start.y, 900.0 + 30.0 * 500.0 / 510.0, 1e-9);
    EXPECT_EQ(p.g.m_edge0.m_end.y, p.sp.m_posts[0].m_z - 100.0);
    EXPECT_EQ(p.g.m_outline_flags, 1);
    EXPECT_EQ(p.g.m_edge2.m_start.x, 490.0);
    EXPECT_EQ(p.g.m_edge2.m_start.z, 1.0);
    // level tops
    p.sp.m_post_ending = 2;
    ASSERT_EQ(p.sp.GetPostSideOutline(p.g, 0), 0);
    EXPECT_EQ(p.g.m_edge0.m_start.y, p.g.m_edge1.m_start.y);
    EXPECT_GT(p.g.m_edge0.m_start.y, 900.0);
    EXPECT_EQ(p.g.m_outline_flags, 0);
    // a negative top distance raises the top square to the handrail
    p.sp.m_post_ending = 0;
    p.sp.m_post_hr_dz = -20.0;
    ASSERT_EQ(p.sp.GetPostSideOutline(p.g, 0), 0);
    EXPECT_NEAR(p.g.m_edge0.m_start.y, 920.0, 1e-9);
    EXPECT_EQ(p.sp.GetPostSideOutline(p.g, 1), -1);
    p.g.m_line_b = nullptr;
    EXPECT_EQ(p.sp.GetPostSideOutline(p.g, 0), -1);
}

TEST(SpiralPostOutlines, StandingOnTheArc)
{
    for (int dir : {1, -1}) {
        KinkedPost p(dir);
        ASSERT_EQ(p.sp.GetPost3DOutline(p.g, 0), 0);
        double x = 0.0, y = 0.0, a0 = 0.0;
        ASSERT_EQ(p.sp.GetPostPlanPos(0, x, y, a0), 1);
        EXPECT_NEAR(p.g.m_origin.x, x, 1e-9) << dir;
        EXPECT_NEAR(p.g.m_origin.y, y, 1e-9) << dir;
        EXPECT_NEAR(p.g.m_origin.z, p.sp.m_posts[0].m_z, 1e-9);
        // the post's depth runs along the tangent, which points on with the run
        const double tangent = std::atan2(x, y) + dir * kPi / 2.0;
        EXPECT_NEAR(std::remainder(p.g.m_angle - tangent, 2.0 * kPi), 0.0, 1e-9);
        const BC3DPoint& a = p.g.m_edge0.m_start;
        const BC3DPoint& c = p.g.m_edge1.m_start;
        EXPECT_NEAR(c.x - a.x, 40.0 * std::sin(tangent), 1e-9);
        EXPECT_NEAR(c.y - a.y, 40.0 * std::cos(tangent), 1e-9);
        EXPECT_NEAR(a.z, 900.0, 1e-9);
        EXPECT_EQ(p.g.m_segment, 1);
    }
}

TEST(SpiralPostOutlines, KinkedSolids)
{
    KinkedPost p;
    BC3DExtrusionPathVert path;
    double bottom = 1.0;
    ASSERT_EQ(p.sp.BuildPost3D(p.g, 0, path, 0, &bottom), 0);
    EXPECT_EQ(bottom, 0.0);
    ASSERT_EQ(path.m_section_cnt, 6);  // notched under the handrail's kink
    const BC3DPoint* k = path.GetVertex(0, 1);
    ASSERT_NE(k, nullptr);
    EXPECT_NEAR(k->z, 900.0, 1e-6);
    EXPECT_NEAR(path.GetVertex(0, 0)->z, 900.0, 1e-6);
    EXPECT_NEAR(path.GetVertex(0, 2)->z, 900.0 + 30.0 * 500.0 / 510.0, 1e-6);

    // the bottom on the stringer with a kink of its own: a vertex under each kink
    p.sp.m_post_measurement = 1;
    p.sp.m_post_ending = 4;
    KCPointLine& str = p.sp.m_string_line;
    const double scale = str.m_length / p.sp.m_post_line.m_length;
    str.m_npoints = 0;
    str.AddPointAtStation(0.0, 0.0, 1, 0);
    str.AddPointAtStation(505.0 * scale, 0.0, 1, 0);  // 25 behind the near face, on the post line
    str.AddPointAtStation(2000.0 * scale, 1000.0, 1, 0);
    ASSERT_EQ(p.sp.BuildPost3D(p.g, 0, path, 0, &bottom), 0);
    EXPECT_EQ(p.g.m_outline_flags, 3);
    ASSERT_EQ(path.m_section_cnt, 8);
    EXPECT_NEAR(path.GetVertex(1, 1)->z, 40.0, 1e-6);
    EXPECT_NEAR(path.GetVertex(1, 2)->z, 40.0, 1e-6);  // at the stringer's kink
    EXPECT_NEAR(path.GetVertex(0, 1)->z, 900.0, 1e-6);
    EXPECT_GT(bottom, 0.0);
    EXPECT_EQ(p.sp.BuildPost3D(p.g, 4, path, 0, nullptr), -1);
}

// Two posts whose faces stand 988 apart: with bars of 12 the stretch is 1000.
TEST(SpiralBars, SpreadBetweenThePosts)
{
    ACSpiralBanisterSP sp = PostSide(2000.0);
    sp.m_fill_line = sp.m_post_line;
    sp.m_fill_arc = sp.m_post_arc;
    sp.m_post_d = 40.0;
    sp.AddPost(0, 100.0);
    sp.AddPost(0, 1128.0);
    const KCPointLine upper = spiral_test::Developed({{0, 1000}, {3000, 1000}}, sp.m_fill_line.m_length);
    const KCPointLine lower = spiral_test::Developed({{0, 100}, {3000, 100}}, sp.m_fill_line.m_length);
    SidePartGeometry g;
    g.m_w = 12.0;
    g.m_h = 12.0;
    g.m_line_a = &upper;
    g.m_line_b = &lower;
    EXPECT_EQ(sp.GetNextVertBeam(0, g, 0), 8);  // 9 spaces, 8 bars
    EXPECT_NEAR(g.m_gap, 1000.0 / 9.0 - 12.0, 1e-9);
    EXPECT_NEAR(g.m_station, 120.0 - 6.0 + 1000.0 / 9.0, 1e-9);
    EXPECT_EQ(sp.GetNextVertBeam(0, g, 7), 1);
    EXPECT_NEAR(g.m_station, 114.0 + 8.0 * 1000.0 / 9.0, 1e-9);
    EXPECT_EQ(g.m_edge0.m_start.x, g.m_station - 6.0);
    EXPECT_EQ(g.m_edge0.m_start.y, 1000.0);
    EXPECT_EQ(g.m_edge0.m_end.y, 100.0);
    EXPECT_EQ(sp.GetNextVertBeam(0, g, 8), 0);
    EXPECT_EQ(sp.GetNextVertBeam(2, g, 0), -1);
    // before the first post a bar stands at the fill's start, after the last one at its end
    EXPECT_GT(sp.GetNextVertBeam(-1, g, 0), 0);
    EXPECT_NEAR(g.m_station, 6.0, 1e-9);
    sp.m_d1b = -50.0;
    const int n = sp.GetNextVertBeam(1, g, 0);
    ASSERT_GT(n, 0);
    sp.GetNextVertBeam(1, g, n - 1);
    EXPECT_NEAR(g.m_station, sp.m_fill_line.m_length - 50.0 - 6.0, 1e-9);
    // the fill runs past the posts: one stretch over the whole fill, from its start
    sp.m_fill_flags = 8;
    sp.m_d0b = 30.0;
    ASSERT_GT(sp.GetNextVertBeam(-1, g, 0), 0);
    EXPECT_NEAR(g.m_station, -30.0 + 6.0, 1e-9);
    EXPECT_EQ(sp.GetNextVertBeam(0, g, 0), -1);
    // no spacing to divide by: no bars
    sp.m_fill_dmax = -12.0;
    EXPECT_EQ(sp.GetNextVertBeam(-1, g, 0), 0);
}

TEST(SpiralBars, StandingOnTheFillArcAndSwept)
{
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanisterSP& sp = s.m_banister.m_sides[1];
    KCPointLine upper, lower;
    ASSERT_EQ(sp.GetUpperFill3DLine(upper), 1);
    ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
    SidePartGeometry g;
    g.m_w = 12.0;
    g.m_h = 12.0;
    g.m_line_a = &upper;
    g.m_line_b = &lower;
    const int n = sp.GetNextVertBeam3D(-1, g, 3);
    ASSERT_GT(n, 0);
    const double r = sp.m_fill_arc.m_radius;
    const BC3DPoint mid = (g.m_edge0.m_start + g.m_edge1.m_start) * 0.5;
    EXPECT_NEAR(std::hypot(mid.x, mid.y), r, 1e-9);
    EXPECT_NEAR(g.m_origin.x, mid.x, 1e-9);
    EXPECT_NEAR(std::hypot(g.m_edge0.m_start.x - g.m_edge1.m_start.x, g.m_edge0.m_start.y - g.m_edge1.m_start.y), 12.0,
                1e-9);
    EXPECT_NEAR(g.m_edge0.m_start.z, upper.GetZAtStation(g.m_station - 6.0), 1e-9);
    BC3DExtrusionPathVert path;
    ASSERT_EQ(BuildSpiralVertBeam3D(g, path), 0);
    EXPECT_NEAR(path.GetVertex(1, 0)->z, std::min(lower.GetZAtStation(g.m_station - 6.0),
                                                  lower.GetZAtStation(g.m_station + 6.0)),
                1.0);
}

}  // namespace
