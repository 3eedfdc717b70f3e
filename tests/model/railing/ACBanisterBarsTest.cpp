#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "model/railing/ACBanister.h"
#include "model/railing/SidePartGeometry.h"
#include "tests/model/railing/FakeStair.h"
#include "tests/model/railing/RailingLayouts.h"

namespace {

KCPointLine Profile(const ACBanisterSidePart& sp, std::initializer_list<std::pair<double, double>> pts)
{
    KCPointLine l;
    l.CopyGeometry(sp.m_line);
    for (const auto& [s, z] : pts)
        l.AddPointAtStation(s, z, 1, 0);
    l.UpdateSignedStations();
    return l;
}

// Bars of 12 (round unless a width is given) between the side part's fill lines; the lower
// member is 30 wide.
struct BarRecord {
    KCPointLine upper, lower;
    SidePartGeometry g;
    BarRecord(const ACBanisterSidePart& sp, double width = 0.0)
    {
        EXPECT_EQ(sp.GetUpperFill3DLine(upper), 1);
        EXPECT_EQ(sp.GetLowerFill3DLine(lower), 1);
        g.m_w = width;
        g.m_h = 12.0;
        g.m_w3 = 30.0;
        g.m_h3 = 5.0;
        g.m_line_a = &upper;
        g.m_line_b = &lower;
        g.m_angle = sp.m_line.m_angle;
    }
};

struct Field {
    std::vector<double> stations;
    double gap;
};

// The bars of field a: the count from each bar on, and their stations and clear gap.
Field Bars(const ACBanisterSidePart& sp, SidePartGeometry& g, int a)
{
    Field out{{}, 0.0};
    int expected = -1;
    for (int b = 0;; ++b) {
        const int n = sp.GetNextVertBeam(a, g, b);
        if (b == 0)
            expected = n;
        if (n <= 0)
            break;
        EXPECT_EQ(n, expected - b) << "bars from " << b << " on";
        out.stations.push_back(g.m_station);
        out.gap = g.m_gap;
    }
    return out;
}

// A straight flight of 1500 (inner side, along +y); the fill ends 50 inside the line's ends.
class VertBars : public testing::Test {
protected:
    void SetUp() override
    {
        stair.Place(ban, 1);
        sp.m_nposts = 0;
        sp.AddPost(0, 500.0);
        sp.AddPost(0, 942.4);  // post faces 400 apart
    }
    FakeStair stair;
    ACBanister ban;
    ACBanisterSidePart& sp = ban.m_side_parts[0];
};

TEST_F(VertBars, Fields)
{
    struct Case {
        const char* name;
        int field;
        double width;      // bar width (0 round)
        int fill_flags;    // or'ed into the side part's
        double r0b;
        std::vector<double> first;  // stations of the first bars
        size_t count;
        double gap;
    };
    const Case cases[] = {
        // (400 + 12) / (12 + 100) -> 4 gaps, 3 bars 103 apart.
        {"between posts", 0, 0, 0, -2, {618.2, 721.2, 824.2}, 3, 91.0},
        // From the fill start (a bar half the lower member in from 50) to the first post.
        {"before the first post", -1, 0, 0, -2, {65, 169.95, 274.9, 379.85}, 4, 92.95},
        {"bent fill start", -1, 0, 0, 100, {}, 0, 0},
        // From the last post to a bar half the lower member before the fill end at 1450.
        {"after the last post", 1, 0, 0, -2, {1053.08, 1148.56}, 5, 83.48},
        // Past the posts: one field from 65 to 1435, 13 gaps, 14 bars.
        {"fill past the posts", -1, 0, 8, -2, {65, 65 + 1370.0 / 13}, 14, 1370.0 / 13 - 12},
        // Rectangular bars start and end half their size inside the fill: 56 to 1444.
        {"rectangular bars past the posts", -1, 20, 8, -2, {56, 56 + 1388.0 / 13}, 14, 1388.0 / 13 - 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int flags = sp.m_fill_flags;
        sp.m_fill_flags |= c.fill_flags;
        sp.m_r0b = c.r0b;
        BarRecord r(sp, c.width);
        const Field f = Bars(sp, r.g, c.field);
        ASSERT_EQ(f.stations.size(), c.count);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_NEAR(f.stations[i], c.first[i], 1e-9) << i;
        if (c.count > 0) {
            EXPECT_NEAR(f.gap, c.gap, 1e-9);
        }
        sp.m_fill_flags = flags;
        sp.m_r0b = -2;
    }
}

TEST_F(VertBars, FieldsThatDoNotExist)
{
    BarRecord r(sp);
    for (int a : {-2, 2, 7})
        EXPECT_EQ(sp.GetNextVertBeam(a, r.g, 0), -1) << a;
    EXPECT_EQ(sp.GetNextVertBeam(0, r.g, -1), 0);
    EXPECT_EQ(sp.GetNextVertBeam(0, r.g, 3), 0);
    sp.m_fill_flags |= 8;  // the bars ignore the posts
    EXPECT_EQ(sp.GetNextVertBeam(0, r.g, 0), -1);
    SidePartGeometry no_lines;
    EXPECT_EQ(sp.GetNextVertBeam(-1, no_lines, 0), -1);
    EXPECT_EQ(sp.CalcVertBeamOutline(100, no_lines), -1);
}

TEST_F(VertBars, NoSpacingGivesNoBars)
{
    // A bar of size 0 with no gap allowed, or a negative largest gap, would divide the field
    // by zero or into more bars than fit.
    struct Case {
        double size, dmax;
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{12.0, -50.0}, Case{12.0, -12.0}, Case{0.0, 0.0005}}) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.dmax);
        BarRecord r(sp);
        r.g.m_h = c.size;
        sp.m_fill_dmax = c.dmax;
        for (int a : {-1, 0, 1})
            EXPECT_EQ(sp.GetNextVertBeam(a, r.g, 0), 0) << a;
    }
}

TEST_F(VertBars, OutlineWithKinks)
{
    // Upper line rising 0.5 to a kink at 603, level after; lower line level up to 604, then
    // rising 0.5. A bar of 12 at 600 spans 594 to 606.
    const KCPointLine upper = Profile(sp, {{0, 1000}, {603, 1301.5}, {1500, 1301.5}});
    const KCPointLine lower = Profile(sp, {{0, 200}, {604, 200}, {1500, 648}});
    SidePartGeometry g;
    g.m_h = 12.0;
    g.m_line_a = &upper;
    g.m_line_b = &lower;
    ASSERT_EQ(sp.CalcVertBeamOutline(600, g), 0);
    EXPECT_NEAR(g.m_edge0.m_start.x, 594, 1e-9);
    EXPECT_NEAR(g.m_edge0.m_start.y, 1297, 1e-9);
    EXPECT_NEAR(g.m_edge0.m_end.y, 200, 1e-9);
    EXPECT_NEAR(g.m_edge1.m_start.y, 1301.5, 1e-9);
    EXPECT_NEAR(g.m_edge1.m_end.y, 201, 1e-9);
    EXPECT_EQ(g.m_outline_flags, 3);
    EXPECT_NEAR(g.m_edge2.m_start.x, 603, 1e-9);
    EXPECT_NEAR(g.m_edge2.m_end.x, 604, 1e-9);

    // In space (the line runs along +y from (1000, 0)); the lower kink is looked for behind
    // the upper one only.
    ASSERT_EQ(sp.CalcArcVertBeamOutline(600, g), 0);
    EXPECT_NEAR(g.m_edge0.m_start.x, 1000, 1e-9);
    EXPECT_NEAR(g.m_edge0.m_start.y, 594, 1e-9);
    EXPECT_NEAR(g.m_edge0.m_start.z, 1297, 1e-9);
    EXPECT_NEAR(g.m_edge1.m_end.y, 606, 1e-9);
    EXPECT_EQ(g.m_outline_flags, 3);
    EXPECT_NEAR(g.m_edge2.m_start.y, 603, 1e-9);
    EXPECT_NEAR(g.m_edge2.m_end.y, 604, 1e-9);
    const KCPointLine early = Profile(sp, {{0, 200}, {598, 200}, {1500, 651}});
    g.m_line_b = &early;
    ASSERT_EQ(sp.CalcArcVertBeamOutline(600, g), 0);
    EXPECT_EQ(g.m_outline_flags, 1);
    EXPECT_NEAR(g.m_edge2.m_end.y, 600, 1e-9);  // the middle of the bottom
    ASSERT_EQ(sp.CalcVertBeamOutline(600, g), 0);
    EXPECT_EQ(g.m_outline_flags, 3);
}

using BarSolid = PlacedRailing;

// Between two posts on the last flight of each side, the 3D bars stand in the fill plane (here
// the post line) at their stations, and a kink of the upper line inside a rectangular bar gives
// its solid a top of two planes meeting over the kink.
TEST_P(BarSolid, BetweenPostsAndKinked)
{
    const int f = Flights() - 1;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        ACBanisterSidePart& sp = Part(side, f);
        sp.m_dhr = 30.0;
        sp.m_dhr_post = 20.0;
        SetPosts(sp, {500.0, 942.4});
        BarRecord r(sp, 20.0);
        double px = 0, py = 0;
        sp.GetPostPlanPos(0, px, py);
        const double lx = sp.m_line.m_sin, ly = sp.m_line.m_cos;
        const double want[] = {618.2, 721.2, 824.2};
        for (int b = 0; b < 3; ++b) {
            ASSERT_EQ(sp.GetNextVertBeam3D(0, r.g, b), 3 - b);
            EXPECT_NEAR(r.g.m_station, want[b], 1e-9);
            EXPECT_NEAR(r.g.m_gap, 91.0, 1e-9);
            const BC3DPoint mid = (r.g.m_edge0.m_start + r.g.m_edge1.m_start) * 0.5;
            EXPECT_NEAR(mid.x, px + (want[b] - 500.0) * lx, 1e-6);
            EXPECT_NEAR(mid.y, py + (want[b] - 500.0) * ly, 1e-6);
        }

        const KCPointLine upper = Profile(sp, {{0, 1000}, {603, 1301.5}, {3000, 1301.5}});
        const KCPointLine lower = Profile(sp, {{0, 200}, {3000, 1700}});
        r.g.m_line_a = &upper;
        r.g.m_line_b = &lower;
        ASSERT_EQ(sp.CalcArcVertBeamOutline(600, r.g), 0);
        ASSERT_EQ(r.g.m_outline_flags, 1);
        BC3DExtrusionPathVert path;
        ASSERT_EQ(BuildVertBeam3D(r.g, path), 0);
        ASSERT_EQ(path.m_section_cnt, 6);
        const double ax = r.g.m_edge2.m_start.x - 3 * lx, ay = r.g.m_edge2.m_start.y - 3 * ly;  // axis at 600
        int under_kink = 0;
        for (int j = 0; j < 6; ++j) {
            const BC3DPoint& v = *path.GetVertex(0, j);
            const double s = 600 + (v.x - ax) * lx + (v.y - ay) * ly;
            EXPECT_NEAR(std::fabs((v.x - ax) * ly - (v.y - ay) * lx), 10.0, 1e-6) << j;
            under_kink += std::fabs(s - 603) < 1e-6;
            EXPECT_NEAR(v.z, s < 603 ? 1000 + 0.5 * s : 1301.5, 1e-6) << j << " at " << s;
            EXPECT_NEAR(path.GetVertex(1, j)->z, 200 + 0.5 * s, 1e-6) << j;
        }
        EXPECT_EQ(under_kink, 2);

        // A round bar under a plain slope: a circle of the bar's size, its top on the slope.
        const KCPointLine plain = Profile(sp, {{0, 1000}, {3000, 2500}});
        r.g.m_w = 0.0;
        r.g.m_line_a = &plain;
        ASSERT_EQ(sp.CalcArcVertBeamOutline(600, r.g), 0);
        ASSERT_EQ(r.g.m_outline_flags, 0);
        ASSERT_EQ(BuildVertBeam3D(r.g, path), 0);
        for (int j = 0; j < path.m_section_cnt; ++j) {
            const BC3DPoint& v = *path.GetVertex(0, j);
            EXPECT_NEAR(std::hypot(v.x - ax, v.y - ay), 6.0, 1e-6) << j;
            EXPECT_NEAR(v.z, 1000 + 0.5 * (600 + (v.x - ax) * lx + (v.y - ay) * ly), 1e-6) << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BarSolid, testing::ValuesIn(kRailingLayouts), RailingLayoutName);

}  // namespace
