#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "model/railing/ACBanister.h"
#include "model/railing/SidePartGeometry.h"
#include "tests/model/railing/FakeStair.h"
#include "tests/model/railing/RailingLayouts.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

// A height profile along a side part's line: (station, height) pairs.
KCPointLine Profile(const ACBanisterSidePart& sp, std::initializer_list<std::pair<double, double>> pts)
{
    KCPointLine l;
    l.CopyGeometry(sp.m_line);
    l.AllocPoints();
    for (const auto& [s, z] : pts)
        l.AddPointAtStation(s, z, 1, 0);
    l.UpdateSignedStations();
    return l;
}

void ExpectPoint(const BC3DPoint& p, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
    EXPECT_NEAR(p.z, z, 1e-6) << what;
}

TEST(SidePartGeometry, Construction)
{
    const SidePartGeometry g;
    for (const BC3DLine* e : {&g.m_edge0, &g.m_edge1, &g.m_edge2}) {
        ExpectPoint(e->m_start, 0, 0, 0, "start");
        ExpectPoint(e->m_end, 1, 0, 0, "end");
    }
    ExpectPoint(g.m_origin, 0, 0, 0, "origin");
    for (double v : {g.m_w, g.m_h, g.m_w2, g.m_h2, g.m_w3, g.m_h3, g.m_gap, g.m_miter, g.m_angle, g.m_station})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(g.m_line_a, nullptr);
    EXPECT_EQ(g.m_line_b, nullptr);
    EXPECT_EQ(g.m_outline_flags | g.m_part | g.m_segment | g.m_item, 0);
    SidePartGeometry copy = g;  // a plain value
    copy.m_edge1.m_end.z = 5.0;
    EXPECT_EQ(g.m_edge1.m_end.z, 0.0);
}

// --- Plan position and plan rectangle ---

// A straight flight turning right; inner side part along +y from (1000, 0). The post at 400
// stands on the tread from 250 to 500 (height 350): its foot lies 20 lower, at 330, and it
// reaches 100 below that. Its near and far faces lie at 378.8 and 421.2.
class PostOutline : public testing::Test {
protected:
    void SetUp() override
    {
        stair.Place(ban, 1);
        sp.m_nposts = 0;
        sp.AddPost(POST_FLAG_SELECTED, 400.0);
    }
    FakeStair stair;
    ACBanister ban;
    ACBanisterSidePart& sp = ban.m_side_parts[0];
    static constexpr double kFoot = 330.0, kBottom = 230.0, kNear = 378.8, kFar = 421.2;
};


TEST(ACBanisterPostGeometry, PlanPositionStandsOutside)
{
    // The fake stair's lines: inner side from (dir 1000, 0), outer from (0, 0), flights of 1500
    // (straight) or with 500 landings, turning by 90 degrees. A post at station 400 whose axis
    // lies 30 + 20 outside the side line.
    struct Case {
        int nflights, dir, side, flight;
        double x, y;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 1050, 400},    {1, 1, 1, 0, -50, 400},     {1, -1, 0, 0, -1050, 400},
        {1, -1, 1, 0, 50, 400},     {2, 1, 0, 1, 1400, 1950},   {2, 1, 1, 1, 400, 3050},
        {2, -1, 0, 1, -1400, 1950}, {2, -1, 1, 1, -400, 3050},  {3, 1, 0, 2, 3450, 1600},
        {3, 1, 1, 2, 4550, 2600},   {3, -1, 0, 2, -3450, 1600}, {3, -1, 1, 2, -4550, 2600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nflights << " flights dir " << c.dir << " side " << c.side);
        FakeStair stair;
        ACBanister ban;
        PlaceRailing(stair, ban, c.nflights, c.dir);
        ACBanisterSidePart& sp = ban.m_side_parts[3 * c.side + c.flight];
        sp.m_dhr = 30.0;
        sp.m_dhr_post = 20.0;
        sp.m_nposts = 0;
        double x = 0.0, y = 0.0;
        EXPECT_EQ(sp.GetPostPlanPos(0, x, y), 0);
        sp.AddPost(0, 400.0);
        for (int n : {0, 5, -3}) {  // the index is clamped
            ASSERT_EQ(sp.GetPostPlanPos(n, x, y), 1);
            EXPECT_NEAR(x, c.x, 1e-9);
            EXPECT_NEAR(y, c.y, 1e-9);
        }
    }
}

TEST_F(PostOutline, PlanRectangle)
{
    sp.m_dhr = 50.0;
    sp.m_nposts = 0;
    double x[4] = {}, y[4] = {};
    sp.m_post_w = 40.0;
    sp.m_post_d = 40.0;
    EXPECT_EQ(sp.GetPostOutline(0, x, y), 0);  // no posts
    sp.AddPost(0, 400.0);
    sp.m_post_w = 0.0;  // round
    EXPECT_EQ(sp.GetPostOutline(0, x, y), 0);
    sp.m_post_w = 60.0;
    ASSERT_EQ(sp.GetPostOutline(0, x, y), 1);
    // Right ahead, right behind, left behind, left ahead of the axis (1050, 400).
    const double ex[4] = {1080, 1080, 1020, 1020}, ey[4] = {420, 380, 380, 420};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], ex[i], kEps) << i;
        EXPECT_NEAR(y[i], ey[i], kEps) << i;
    }
    ASSERT_EQ(sp.GetPostOutlineSized(x, y, 100.0, 10.0, 7), 1);
    EXPECT_NEAR(x[0], 1100.0, kEps);
    EXPECT_NEAR(y[0], 405.0, kEps);
}

// --- Outlines ---

TEST_F(PostOutline, TopRules)
{
    ASSERT_NEAR(sp.m_posts[0].m_z, kFoot, kEps);
    // Underside of the handrail rising 0.7 up to a kink at 410, level after it.
    const KCPointLine kinked = Profile(sp, {{0, 1000}, {410, 1287}, {1500, 1287}});
    const KCPointLine sloped = Profile(sp, {{0, 1000}, {1500, 2050}});
    const double square = 20.0 * std::sqrt(1.0 + 0.7 * 0.7);  // 20 square to a slope of 0.7, vertically
    struct Case {
        const char* name;
        const KCPointLine* top;
        int ending;
        double dz;
        double side0, side1;  // side-view top heights at the near and far face
        double solid0, solid1;
        bool kink;
        double kink_s, kink_z;
    };
    const Case cases[] = {
        {"follows the handrail", &kinked, 0, 0, 1265.16, 1287, 1265.16, 1287, true, 410, 1287},
        {"level at the axis", &kinked, 1, 0, 1280, 1280, 1280, 1280, false, 0, 0},
        {"level at a corner: higher in view, lower solid", &kinked, 2, 0, 1287, 1287, 1265.16, 1265.16, false, 0, 0},
        {"level at a corner: lower in view, higher solid", &kinked, 3, 0, 1265.16, 1265.16, 1287, 1287, false, 0, 0},
        {"20 below, vertically", &kinked, 0, 20, 1245.16, 1267, 1245.16, 1267, true, 410, 1267},
        {"20 below on the slope", &sloped, 0, 20, 1245.16, 1274.84, 1245.16, 1274.84, false, 0, 0},
        {"20 above, square to the slope", &sloped, 0, -20, 1265.16 + square, 1294.84 + square, 1265.16 + square,
         1294.84 + square, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sp.m_post_ending = c.ending;
        sp.m_post_hr_dz = c.dz;
        SidePartGeometry g;
        g.m_line_b = c.top;
        ASSERT_EQ(sp.GetPostSideOutline(0, g), 0);
        ExpectPoint(g.m_edge0.m_start, kNear, c.side0, 0, "A");
        ExpectPoint(g.m_edge0.m_end, kNear, kBottom, 0, "B");
        ExpectPoint(g.m_edge1.m_start, kFar, c.side1, 0, "C");
        ExpectPoint(g.m_edge1.m_end, kFar, kBottom, 0, "D");
        EXPECT_EQ(g.m_outline_flags, c.kink ? 1 : 0);
        if (c.kink)
            ExpectPoint(g.m_edge2.m_start, c.kink_s, c.kink_z, 1, "E");
        EXPECT_EQ(g.m_segment, POST_FLAG_SELECTED);
        ExpectPoint(g.m_origin, 400, kFoot, 0, "origin");
        EXPECT_EQ(g.m_station, 400.0);

        SidePartGeometry s;
        s.m_line_b = c.top;
        ASSERT_EQ(sp.GetPost3DOutline(0, s), 0);
        ExpectPoint(s.m_edge0.m_start, 1000, kNear, c.solid0, "A 3D");
        ExpectPoint(s.m_edge0.m_end, 1000, kNear, kBottom, "B 3D");
        ExpectPoint(s.m_edge1.m_start, 1000, kFar, c.solid1, "C 3D");
        ExpectPoint(s.m_edge1.m_end, 1000, kFar, kBottom, "D 3D");
        EXPECT_EQ(s.m_outline_flags, c.kink ? 1 : 0);
        EXPECT_EQ(s.m_segment, c.kink ? 1 : 0);
        if (c.kink)
            ExpectPoint(s.m_edge2.m_start, 1000, c.kink_s, c.kink_z, "E 3D");
        ExpectPoint(s.m_edge2.m_end, 1000, 400, kBottom, "F 3D");
        ExpectPoint(s.m_origin, 1000, 400, kFoot, "origin 3D");
    }
}

TEST_F(PostOutline, BottomOnTheStringer)
{
    const KCPointLine top = Profile(sp, {{0, 1000}, {1500, 2050}});
    sp.m_string_line = Profile(sp, {{0, 100}, {400, 380}, {1500, 380}});
    sp.m_post_ending = 4;
    SidePartGeometry g;
    g.m_line_b = &top;
    ASSERT_EQ(sp.GetPostSideOutline(0, g), 0);
    EXPECT_NEAR(g.m_edge0.m_end.y, 100 + 0.7 * kNear, kEps);
    EXPECT_NEAR(g.m_edge1.m_end.y, 380, kEps);
    EXPECT_EQ(g.m_outline_flags, 2);
    ExpectPoint(g.m_edge2.m_end, 400, 380, 1, "F");
    ASSERT_EQ(sp.GetPost3DOutline(0, g), 0);
    EXPECT_NEAR(g.m_edge0.m_end.z, 100 + 0.7 * kNear, kEps);
    EXPECT_EQ(g.m_outline_flags, 0);  // no bottom kink in space

    // Moved up by 10 square to the slope; without a stringer line the bottom stays.
    sp.m_string_line = Profile(sp, {{0, 100}, {1500, 1150}});
    sp.m_post_step_ds2 = 10.0;
    ASSERT_EQ(sp.GetPostSideOutline(0, g), 0);
    EXPECT_NEAR(g.m_edge1.m_end.y, 100 + 0.7 * kFar + 10.0 * std::sqrt(1.49), 1e-6);
    sp.m_string_line = KCPointLine();
    ASSERT_EQ(sp.GetPostSideOutline(0, g), 0);
    EXPECT_NEAR(g.m_edge1.m_end.y, kBottom, kEps);
}

TEST_F(PostOutline, Refusals)
{
    const KCPointLine top = Profile(sp, {{0, 1000}, {1500, 2050}});
    SidePartGeometry g;
    EXPECT_EQ(sp.GetPostSideOutline(0, g), -1);  // no handrail line
    g.m_line_b = &top;
    for (int n : {-1, 1}) {
        EXPECT_EQ(sp.GetPostSideOutline(n, g), -1) << n;
        EXPECT_EQ(sp.GetPost3DOutline(n, g), -1) << n;
    }
    sp.m_posts[0].m_flags |= POST_FLAG_NO_BODY;
    EXPECT_EQ(sp.GetPostSideOutline(0, g), 0);
    EXPECT_EQ(sp.GetPost3DOutline(0, g), -1);
    BC3DExtrusionPathVert path;
    EXPECT_EQ(sp.BuildPost3D(&top, 0, path, 0, nullptr), -1);
    sp.m_posts[0].m_flags &= ~POST_FLAG_NO_BODY;
    EXPECT_EQ(sp.BuildPost3D(nullptr, 0, path, 0, nullptr), -1);
    EXPECT_EQ(sp.BuildPost3D(&top, 1, path, 0, nullptr), -1);
    EXPECT_EQ(sp.BuildPost3D(&top, 0, path, 0, nullptr), 0);
}

// --- Mounting ---

TEST(ACBanisterPostGeometry, MountOffsets)
{
    // Supporting member 60 wide whose outer face lies on the side line; a round post of 42.4.
    struct Case {
        const char* name;
        double axis;  // sideways distance of the post axis
        int result;
        double offset;
    };
    const Case cases[] = {
        {"beside the outer face", 50.0, 1, 28.8},
        {"over the member", 0.0, 0, 0.0},
        {"face on the outer face", 21.2, 0, 0.0},
        {"just clear of the outer face", 21.2 + 1e-5, 1, 1e-5},
        {"beside the inner face", -100.0, -1, -61.2},
    };
    for (const Case& c : cases) {
        for (int side : {0, 1}) {
            for (int dir : {1, -1}) {
                SCOPED_TRACE(testing::Message() << c.name << " side " << side << " dir " << dir);
                ACBanisterSidePart sp;
                sp.m_side = side;
                sp.m_dir = dir;
                sp.m_step_line.SetFromPointAngleLength(0, 0, kPi / 2.0, 1000);
                sp.m_post_w = 0.0;
                sp.m_post_d = 42.4;
                sp.m_support_pos = 0.0;
                sp.m_support_w = 60.0;
                sp.m_dhr = c.axis;
                double hw = 0, angle = 0, offset = 0, hd = 0, mount = 0;
                EXPECT_EQ(sp.GetPostMountOffsets(hw, angle, offset, hd, mount), c.result);
                EXPECT_NEAR(offset, c.offset, 1e-9);
                EXPECT_EQ(hw, 21.2);
                EXPECT_EQ(hd, 21.2);
                EXPECT_NEAR(angle, kPi / 2.0, kEps);
                // Square to the line, towards the member: inside the stair from a post outside.
                const double towards = (side == 0 ? 1 : -1) * dir * (offset < 0 ? -1 : 1);
                EXPECT_NEAR(mount, kPi / 2.0 - towards * kPi / 2.0, kEps);
            }
        }
    }
}

TEST_F(PostOutline, PlateFrames)
{
    // The post's axis 50 outside the line, 28.8 clear of the member's outer face at x = 1000.
    sp.m_dhr = 30.0;
    sp.m_dhr_post = 20.0;
    sp.m_support_pos = 0.0;
    sp.m_support_w = 60.0;
    BC3DPoint p[3], q[3];
    ASSERT_EQ(sp.GetBasePlateFrame3D(0, p, 10.0, q), 1);
    ExpectPoint(p[0], 1050, 400, 330, "plate origin at the axis");
    ExpectPoint(p[1], 1050, 421.2, 330, "along the line");
    ExpectPoint(p[2], 1028.8, 400, 351.2, "towards the member, raised");
    ExpectPoint(q[0], 1010, 400, 330, "10 off the member's face");
    ExpectPoint(q[1], 1010, 400, 308.8, "lowered");
    ExpectPoint(q[2], 1010, 421.2, 330, "along the line");
    ASSERT_EQ(sp.GetSideMountFrame3D(0, p, 10.0, nullptr), 1);
    ExpectPoint(p[0], 1028.8, 400, 330, "at the post face");
    ExpectPoint(p[1], 1028.8, 400, 308.8, "lowered");
    ExpectPoint(p[2], 1028.8, 421.2, 330, "along the line");
    ASSERT_EQ(sp.GetSideMountFrame3D(0, p, 0.0, q), 1);
    ExpectPoint(q[0], 1000, 400, 330, "on the member's face");

    // On top of the member, without a first frame or a post: nothing written.
    const BC3DPoint mark(7, 7, 7);
    std::fill(std::begin(p), std::end(p), mark);
    std::fill(std::begin(q), std::end(q), mark);
    EXPECT_EQ(sp.GetBasePlateFrame3D(0, nullptr, 10.0, q), 0);
    EXPECT_EQ(sp.GetBasePlateFrame3D(3, p, 10.0, q), 0);
    sp.m_dhr = sp.m_dhr_post = 0.0;
    EXPECT_EQ(sp.GetBasePlateFrame3D(0, p, 10.0, q), 0);
    EXPECT_EQ(sp.GetSideMountFrame3D(0, p, 10.0, q), 0);
    for (const BC3DPoint& v : {p[0], p[1], p[2], q[0], q[1], q[2]})
        ExpectPoint(v, 7, 7, 7, "untouched");
}

// --- Solids ---

// Where a vertex of a post solid lies: its station along the side line and its distance across.
struct Local {
    double station, across;
};
Local ToLocal(const ACBanisterSidePart& sp, double ax, double ay, double station, const BC3DPoint& v)
{
    const double lx = sp.m_line.m_sin, ly = sp.m_line.m_cos;
    return {station + (v.x - ax) * lx + (v.y - ay) * ly, (v.x - ax) * ly - (v.y - ay) * lx};
}

using PostSolid = PlacedRailing;

TEST_P(PostSolid, KinkedRectangularPostIsNotchedUnderTheKink)
{
    // A 40 x 40 post at 600 on the last flight of each side; the handrail underside rises 0.7
    // to a kink at 610 and runs level after it, so the top has a third corner over 610.
    const int f = Flights() - 1;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        ACBanisterSidePart& sp = Part(side, f);
        sp.m_post_w = 40.0;
        sp.m_post_d = 40.0;
        SetPosts(sp, {600.0});
        const KCPointLine top = Profile(sp, {{0, 1000}, {610, 1427}, {3000, 1427}});
        auto t = [](double s) { return s < 610 ? 1000 + 0.7 * s : 1427.0; };
        BC3DExtrusionPathVert path;
        double bottom_angle = 1.0;
        ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 0, &bottom_angle), 0);
        EXPECT_EQ(bottom_angle, 0.0);
        ASSERT_EQ(path.m_section_cnt, 6);
        double ax = 0, ay = 0;
        sp.GetPostPlanPos(0, ax, ay);
        int under_kink = 0;
        for (int j = 0; j < 6; ++j) {
            const BC3DPoint& v = *path.GetVertex(0, j);
            const BC3DPoint& w = *path.GetVertex(1, j);
            const Local l = ToLocal(sp, ax, ay, 600.0, v);
            EXPECT_NEAR(std::fabs(l.across), 20.0, 1e-6) << j;
            const bool corner = std::fabs(l.station - 580) < 1e-6 || std::fabs(l.station - 620) < 1e-6;
            under_kink += std::fabs(l.station - 610) < 1e-6;
            EXPECT_TRUE(corner || std::fabs(l.station - 610) < 1e-6) << j << " at " << l.station;
            EXPECT_NEAR(v.z, t(l.station), 1e-6) << j;
            EXPECT_NEAR(w.x, v.x, 1e-9);
            EXPECT_NEAR(w.y, v.y, 1e-9);
            EXPECT_NEAR(w.z, sp.m_posts[0].m_z - 100.0, 1e-6) << j;
        }
        EXPECT_EQ(under_kink, 2);
    }
}

TEST_P(PostSolid, KinkedTopFollowsTheHandrailWhicheverWayItBends)
{
    // The handrail underside bends at 610, over a 40 x 40 post at 600 (corners at 580 and 620):
    // every top vertex of the solid lies on the line at its own station, before and after the
    // kink, whether the line turns steeper or flatter, rising or falling.
    struct Kink {
        double before, after;  // slopes
    };
    const Kink kinks[] = {
        {0.3, 0.9}, {0.9, 0.3},   // flatter then steeper, and the reverse
        {0.0, 0.7}, {0.7, 0.0},   // level then rising, and the reverse
        {0.0, -0.5}, {-0.5, 0.0}, // level then falling, and the reverse
        {-0.2, 0.6}, {0.6, -0.2}, // a valley and a ridge
    };
    const int f = Flights() - 1;
    ACBanisterSidePart& sp = Part(0, f);
    sp.m_post_w = 40.0;
    sp.m_post_d = 40.0;
    SetPosts(sp, {600.0});
    double ax = 0, ay = 0;
    sp.GetPostPlanPos(0, ax, ay);
    for (const Kink& k : kinks) {
        SCOPED_TRACE(testing::Message() << k.before << " then " << k.after);
        const double zk = 1000 + 610 * k.before;
        const KCPointLine top = Profile(sp, {{0, 1000}, {610, zk}, {3000, zk + 2390 * k.after}});
        auto t = [&](double s) { return s < 610 ? 1000 + k.before * s : zk + k.after * (s - 610); };
        BC3DExtrusionPathVert path;
        ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 0, nullptr), 0);
        ASSERT_EQ(path.m_section_cnt, 6);
        for (int j = 0; j < 6; ++j) {
            const BC3DPoint& v = *path.GetVertex(0, j);
            const Local l = ToLocal(sp, ax, ay, 600.0, v);
            EXPECT_NEAR(v.z, t(l.station), 1e-6) << j << " at " << l.station;
        }
    }
}

TEST_P(PostSolid, RoundPostIsACircleOfItsDiameter)
{
    const int f = Flights() - 1;
    ACBanisterSidePart& sp = Part(1, f);
    ASSERT_EQ(sp.m_post_w, 0.0);  // the default post is a tube
    ASSERT_EQ(sp.m_post_d, 42.4);
    SetPosts(sp, {700.0});
    const KCPointLine top = Profile(sp, {{0, 1000}, {3000, 3100}});
    BC3DExtrusionPathVert path;
    ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 0, nullptr), 0);
    double ax = 0, ay = 0;
    sp.GetPostPlanPos(0, ax, ay);
    ASSERT_GE(path.m_section_cnt, 8);
    for (int j = 0; j < path.m_section_cnt; ++j) {
        const BC3DPoint& v = *path.GetVertex(0, j);
        EXPECT_NEAR(std::hypot(v.x - ax, v.y - ay), 21.2, 1e-9) << j;
        const Local l = ToLocal(sp, ax, ay, 700.0, v);
        EXPECT_NEAR(v.z, 1000 + 0.7 * l.station, 1e-6) << j;  // the top follows the slope
        EXPECT_NEAR(path.GetVertex(1, j)->z, sp.m_posts[0].m_z - 100.0, 1e-6) << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PostSolid, testing::ValuesIn(kRailingLayouts), RailingLayoutName);

TEST_F(PostOutline, SolidTopRulesAndPlate)
{
    const KCPointLine top = Profile(sp, {{0, 1000}, {1500, 2050}});
    BC3DExtrusionPathVert path;
    struct Case {
        int ending;
        double level;
    };
    for (const Case& c : {Case{2, 1265.16}, Case{3, 1294.84}}) {
        sp.m_post_ending = c.ending;
        ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 0, nullptr), 0);
        for (int j = 0; j < path.m_section_cnt; ++j)
            EXPECT_NEAR(path.GetVertex(0, j)->z, c.level, 1e-6) << c.ending << " " << j;
    }
    sp.m_post_ending = 0;

    // Side-mounted with a base plate: the bottom lies in the plate frame's plane, which rises
    // towards the member (-x) by as much as it goes.
    sp.m_dhr = 50.0;
    sp.m_support_w = 60.0;
    ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 1, nullptr), 0);
    for (int j = 0; j < path.m_section_cnt; ++j) {
        const BC3DPoint& v = *path.GetVertex(1, j);
        EXPECT_NEAR(v.z, kFoot - (v.x - 1050.0), 1e-6) << j;
    }
    // Without the plate flag, or on top of the member, the bottom stays level.
    ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 0, nullptr), 0);
    EXPECT_NEAR(path.GetVertex(1, 3)->z, kBottom, 1e-6);
    sp.m_dhr = 0.0;
    ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 1, nullptr), 0);
    EXPECT_NEAR(path.GetVertex(1, 3)->z, kBottom, 1e-6);

    // The bottom angle follows a bottom on a stringer rising 0.7.
    sp.m_string_line = Profile(sp, {{0, 100}, {1500, 1150}});
    sp.m_post_ending = 4;
    double angle = 0.0;
    ASSERT_EQ(sp.BuildPost3D(&top, 0, path, 0, &angle), 0);
    EXPECT_NEAR(angle, std::atan(0.7), 1e-9);
}

}  // namespace
