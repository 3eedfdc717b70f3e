#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/KIBanister.h"
#include "tests/common/TraceCapture.h"
#include "tests/geometry/KIRailingFixtures.h"

namespace {

using kitest::StraightSide;

constexpr double kPi = std::numbers::pi;

void SetPosts(ACBanisterSidePart& sp, std::initializer_list<double> stations)
{
    sp.m_nposts = 0;
    for (double s : stations)
        sp.AddPost(0, s);
}

struct JointCase {
    int nflights;
    double end0, end1;  // end values of side parts 0 and 1
    int posts1;         // posts of side part 1
    int corner1;        // its corner posts
    int fill;           // fill word
    int expected;
};

TEST(KIBanisterIterations, JointFlagsOfFillAndFootBracket)
{
    const JointCase cases[] = {
        {2, 0.0, -1.0, 2, 0, 130, 1},      {2, 300.0, -1.0, 2, 0, 130, 9},   {2, -1.0, -1.0, 2, 0, 130, 0},
        {3, 0.0, 0.0, 2, 0, 130, 1 + 2},   {3, 0.0, 300.0, 2, 0, 130, 1 + 18}, {3, 300.0, 0.0, 2, 0, 130, 9 + 2},
        {3, -1.0, 0.0, 0, 0, 130, 2},      {3, 0.0, 0.0, 0, 0, 130, 1 + 2 + 4}, {3, 0.0, 0.0, 0, 1, 130, 1 + 2},
        {3, 0.0, 0.0, 2, 0, 130 | 8, 1 + 2 + 4},
    };
    for (const JointCase& c : cases) {
        StraightSide r(c.nflights);
        r.ban.m_fill[0] = c.fill;
        r.ki.Init(r.ban, nullptr, 1);
        r.Part(0).m_r1b = r.Part(0).m_r1fb = c.end0;
        r.Part(1).m_r1b = r.Part(1).m_r1fb = c.end1;
        r.Part(1).m_nposts = c.posts1;
        r.Part(1).m_corner_post = c.corner1;
        EXPECT_EQ(r.ki.GetFillJointFlags(), c.expected) << c.nflights << " " << c.end0 << " " << c.end1;
        EXPECT_EQ(r.ki.GetFBJointFlags(), c.expected) << c.nflights << " " << c.end0 << " " << c.end1;
        // Without the element on side part 1 nothing joins.
        r.Part(1).m_valid_mask = BAN_ELEM_HANDRAIL;
        EXPECT_EQ(r.ki.GetFillJointFlags(), 0);
        EXPECT_EQ(r.ki.GetFBJointFlags(), 0);
    }
    StraightSide one(1);
    EXPECT_EQ(one.ki.GetFillJointFlags(), 0);
}

TEST(KIBanisterIterations, HandlesTellTheIterationsApart)
{
    StraightSide r(2);
    KIBanister& ki = r.ki;
    const int h2d = ki.OpenVertBeams(0, 0);
    EXPECT_EQ(h2d, ki.m_it_serial);
    const int h3d = ki.OpenVertBeams(0, 1);
    EXPECT_EQ(ki.m_it_serial, h2d + 1);
    EXPECT_EQ(h3d, ki.m_it_serial + 19999);
    const int booms = ki.OpenBooms(1, 0, 0);
    EXPECT_EQ(booms, ki.m_it_serial + 9999);
    const int fbs = ki.OpenFBs(1, 1);
    EXPECT_EQ(fbs, ki.m_it_serial + 9999);
    EXPECT_EQ(fbs, booms + 1);
    const int booms2d = ki.OpenBooms(0, 1, 2);
    EXPECT_EQ(booms2d, ki.m_it_serial);
    const int fills = ki.OpenFills(1);
    EXPECT_EQ(fills, ki.m_it_serial);
    EXPECT_EQ(ki.OpenFills(2), -1);  // no such flight
    EXPECT_EQ(ki.OpenBooms(0, -1, 0), -1);

    // An older handle ends the running iteration; its own handle then finds nothing.
    int visible = 0;
    const int h = ki.OpenBooms(0, 0, 1);
    ASSERT_NE(ki.ReadNextBoom(h, visible), nullptr);
    EXPECT_EQ(ki.ReadNextBoom(h - 1, visible), nullptr);
    EXPECT_EQ(ki.ReadNextBoom(h, visible), nullptr);
    EXPECT_EQ(ki.m_it_lines[0], nullptr);
    // A 2D handle does not read a 3D iteration, nor a boom handle a bar iteration.
    const int b = ki.OpenVertBeams(0, 1);
    EXPECT_EQ(ki.ReadNextVertBeam(b), nullptr);
    const int f = ki.OpenFBs(0, 0);
    EXPECT_EQ(ki.ReadNextBoom(f, visible), nullptr);
    // The side-part record ends a running iteration.
    const int p = ki.OpenFills(0);
    ASSERT_NE(ki.GetSidePartData(0), nullptr);
    EXPECT_EQ(ki.ReadNextFill(p), nullptr);
    EXPECT_EQ(ki.m_geom.m_line_a, nullptr);
}

TEST(KIBanisterIterations, PiecesBetweenPosts)
{
    StraightSide r(1);
    ACBanisterSidePart& sp = r.Part(0);
    SetPosts(sp, {300.0, 700.0, 1100.0});
    sp.m_r1b = -3.0;  // the fill ends at the last post
    r.ki.Init(r.ban, nullptr, 1);
    const double face = r.ban.m_prof_post[0].m_h / 2.0;

    // Lower boom only: one piece before the first post and one between each pair of posts.
    const int h = r.ki.OpenBooms(0, 0, 1);
    int visible = 0;
    std::vector<int> segments;
    std::vector<std::pair<double, double>> ranges;
    while (SidePartGeometry* g = r.ki.ReadNextBoom(h, visible)) {
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(g->m_item, -1);
        segments.push_back(g->m_segment);
        const KCPointLine& l = *g->m_line_a;
        ranges.push_back({l.m_points[0].station, l.m_points[l.m_npoints - 1].station});
    }
    EXPECT_EQ(segments, (std::vector<int>{-1, 0, 1}));
    ASSERT_EQ(ranges.size(), 3u);
    // The fill starts 50 inside the line (start value -2, offset -50); post faces at +-21.2.
    EXPECT_NEAR(ranges[0].first, 50.0, 1e-9);
    EXPECT_NEAR(ranges[0].second, 300.0 - face, 1e-9);
    EXPECT_NEAR(ranges[1].first, 300.0 + face, 1e-9);
    EXPECT_NEAR(ranges[1].second, 700.0 - face, 1e-9);
    EXPECT_NEAR(ranges[2].second, 1100.0 - face, 1e-9);

    // Booms of a boom fill: upper, lower and four fill booms in each segment.
    const int all = r.ki.OpenBooms(0, 0, 0);
    std::vector<int> items;
    while (SidePartGeometry* g = r.ki.ReadNextBoom(all, visible))
        if (g->m_segment == 0)
            items.push_back(g->m_item);
    EXPECT_EQ(items, (std::vector<int>{-2, -1, 0, 1, 2, 3}));

    // The foot bracket keeps its own end value: a piece after the last post too.
    const int fb = r.ki.OpenFBs(0, 0);
    int pieces = 0;
    while (r.ki.ReadNextFB(fb, visible))
        ++pieces;
    EXPECT_EQ(pieces, 4);

    // Fill panels keep the fill delta from the posts; the empty stretch after the last post
    // gives none.
    const int fills = r.ki.OpenFills(0);
    std::vector<int> panels;
    double first_end = 0.0;
    while (SidePartGeometry* g = r.ki.ReadNextFill(fills)) {
        if (panels.empty())
            first_end = g->m_line_a->m_points[g->m_line_a->m_npoints - 1].station;
        panels.push_back(g->m_segment);
    }
    EXPECT_EQ(panels, (std::vector<int>{-1, 0, 1}));
    EXPECT_NEAR(first_end, 300.0 - face - r.ban.m_fill_delta[0], 1e-9);
}

TEST(KIBanisterIterations, WithoutPostsOnePiecePerMemberAndOnePanel)
{
    StraightSide r(1);
    r.Part(0).m_nposts = 0;
    r.ki.Init(r.ban, nullptr, 1);
    int visible = 0;
    auto count = [&](auto open, auto read) {
        const int h = open();
        int n = 0;
        while (read(h)) {
            EXPECT_EQ(r.ki.m_geom.m_segment, -1);
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count([&] { return r.ki.OpenBooms(0, 0, 0); }, [&](int h) { return r.ki.ReadNextBoom(h, visible); }), 6);
    EXPECT_EQ(count([&] { return r.ki.OpenBooms(0, 0, 2); }, [&](int h) { return r.ki.ReadNextBoom(h, visible); }), 2);
    EXPECT_EQ(count([&] { return r.ki.OpenFBs(0, 0); }, [&](int h) { return r.ki.ReadNextFB(h, visible); }), 1);
    EXPECT_EQ(count([&] { return r.ki.OpenFills(0); }, [&](int h) { return r.ki.ReadNextFill(h); }), 1);

    // In space each piece is a path in the table, with vertical cuts at the free ends (-2).
    const int h = r.ki.OpenBooms(1, 0, 1);
    int sc = -5, ec = -5, sj = -5, ej = -5;
    ASSERT_NE(r.ki.ReadNextBoom3DData(h, sc, ec, sj, ej), nullptr);
    EXPECT_EQ(r.ki.m_path_kind, 2);
    EXPECT_EQ(r.ki.m_boom_index, -1);
    EXPECT_EQ(r.ki.m_points[0].type, KIBAN_PT_MOVETO);
    EXPECT_GE(r.ki.m_npoints, 2);
    EXPECT_EQ(sc, 1);
    EXPECT_EQ(ec, 1);
    EXPECT_EQ(sj, -1);
    EXPECT_EQ(ej, -1);
    EXPECT_EQ(r.ki.ReadNextBoom3DData(h, sc, ec, sj, ej), nullptr);
}

TEST(KIBanisterIterations, BarsFieldByFieldThenTheJointBars)
{
    for (int dir : {1, -1}) {
        StraightSide r(2, dir);
        ACBanisterSidePart& sp = r.Part(0);
        r.ban.m_fill[0] = 4;  // vertical bars between two booms
        r.ki.Init(r.ban, nullptr, 1);
        // The side part's own distribution, field by field.
        SidePartGeometry g;
        KCPointLine upper, lower;
        std::vector<double> expected;
        {
            const int h = r.ki.OpenVertBeams(0, 0);
            g = r.ki.m_geom;
            upper = *g.m_line_a;
            lower = *g.m_line_b;
            g.m_line_a = &upper;
            g.m_line_b = &lower;
            r.ki.CloseIteration();
            EXPECT_GT(h, 0);
        }
        for (int a = -1; a < sp.m_nposts; ++a)
            for (int b = 0; sp.GetNextVertBeam(a, g, b) > 0; ++b)
                expected.push_back(g.m_station);
        ASSERT_FALSE(expected.empty());
        // A sharp corner: no joint path.
        const int h = r.ki.OpenVertBeams(0, 0);
        EXPECT_EQ(r.ki.m_it_arcs[0], nullptr);
        std::vector<double> got;
        while (SidePartGeometry* bar = r.ki.ReadNextVertBeam(h))
            got.push_back(bar->m_station);
        EXPECT_EQ(got, expected);
        // The 2D iteration stays open at the end of its joint bars; in space it closes.
        EXPECT_NE(r.ki.m_it_lines[0], nullptr);
        EXPECT_EQ(r.ki.ReadNextVertBeam(h), nullptr);
        const int h3 = r.ki.OpenVertBeams(0, 1);
        int bars = 0;
        while (SidePartGeometry* bar = r.ki.ReadNextVertBeam3DData(h3)) {
            EXPECT_EQ(bar->m_angle, sp.m_line.m_angle);
            ++bars;
        }
        EXPECT_EQ(bars, static_cast<int>(expected.size()));
        EXPECT_EQ(r.ki.m_it_lines[0], nullptr);
    }
}

// A joint path of exactly 1000 from the last post of flight 1 to the first post of flight 2: two
// stretches of 104.8 between the posts' faces (posts 42.4, bars 12) and, with the corner angle
// taken away, an "arc" of 790.4 that runs straight on.
class JointPath : public testing::Test {
protected:
    void SetUp() override
    {
        A.m_r1b = B.m_r0b = 790.4;
        A.m_angle1 = B.m_angle0 = 0.0;
        ASSERT_EQ(A.m_nposts, 3);  // 120, 1000 and 1880: at most 1200 apart
        ASSERT_EQ(B.m_nposts, 3);
        ASSERT_NEAR(A.m_posts[2].m_station, 1880.0, 1e-9);
        ASSERT_NEAR(B.m_posts[0].m_station, 120.0, 1e-9);
        r.ki.Init(r.ban, nullptr, 1);
    }
    StraightSide r{2};
    ACBanisterSidePart& A = r.Part(0);
    ACBanisterSidePart& B = r.Part(1);
};

TEST_F(JointPath, BarsAtTheFewestEqualStepsWithinTheLargestGap)
{
    // Pitch 100 + 12 = 112: 8 parts give steps of 125, 9 parts steps of 111.1.
    const double step = r.ki.GetVertBeamsArc0();
    EXPECT_NEAR(step, 1000.0 / 9.0, 0.02);
    const KCPointAL& path = *r.ki.m_it_arcs[0];
    EXPECT_NEAR(path.GetLength(), 1000.0, 1e-9);
    // Ten points, the first and the last (at the posts) dropped.
    ASSERT_EQ(path.GetPointCount(), 8);
    EXPECT_NEAR(path.GetPointStation(0), step, 1e-6);
    EXPECT_EQ(path.m_data1, 0);
    // The bars' elements: flight 1's stretch, the joint, flight 2's stretch.
    EXPECT_EQ(path.GetElement(0)->type, 0);
    EXPECT_EQ(path.GetElement(1)->type, -1);
    EXPECT_EQ(path.GetElement(2)->type, 1);
    EXPECT_NEAR(path.GetElement(1)->extra, 2000.0, 1e-9);  // the joint starts at flight 1's end
}

TEST_F(JointPath, ShortPathStartsAtOneStepAndNoPitchGivesNoBars)
{
    // Posts near the joint: 34.8 + 10 + 34.8 = 79.6, less than one pitch: one step.
    A.m_posts[2].m_station = 1950.0;
    B.m_posts[0].m_station = 50.0;
    A.m_r1b = B.m_r0b = 10.0;
    EXPECT_NEAR(r.ki.GetVertBeamsArc0(), 79.6, 1e-6);
    EXPECT_EQ(r.ki.m_it_arcs[0]->GetPointCount(), 0);  // both ends stand at posts

    // Bars of 12 with a largest gap of -12: no pitch to divide by.
    kctest::TraceCapture trace;
    A.m_fill_dmax = -12.0;
    EXPECT_EQ(r.ki.GetVertBeamsArc0(), -1.0);
    EXPECT_EQ(r.ki.m_it_arcs[0]->GetCount(), 0);
    EXPECT_EQ(r.ki.m_it_arcs[0]->GetPointCount(), 0);
    EXPECT_TRUE(trace.Has(u"GetVertBeamsArc0"));
    // And the bar iteration has no joint bars then.
    const int h = r.ki.OpenVertBeams(0, 0);
    while (SidePartGeometry* g = r.ki.ReadNextVertBeam(h))
        EXPECT_NE(g->m_segment, -2);
    EXPECT_EQ(r.ki.m_arc_bars0, 0);
}

TEST(KIBanisterIterations, BarsRunRoundAnArcJoint)
{
    for (int dir : {1, -1}) {
        StraightSide r(2, dir);
        r.ban.m_fill[0] = r.ban.m_fill[1] = 4;
        r.Part(0).m_r1b = 300.0;
        r.Recalc();
        ASSERT_EQ(r.Part(1).m_r0b, 300.0);
        ASSERT_EQ(r.ki.GetFillJointFlags() & 9, 9);
        // Posts clear of the bend (it starts 300 before flight 1's end).
        SetPosts(r.Part(0), {120.0, 1000.0});
        SetPosts(r.Part(1), {700.0, 1900.0});
        r.ki.Init(r.ban, nullptr, 1);

        // Flight 1: its fields, then the joint bars on its own stretch; the bars on the arc are
        // counted.
        const int h = r.ki.OpenVertBeams(0, 0);
        ASSERT_NE(r.ki.m_it_arcs[0], nullptr);
        const KCPointAL& path = *r.ki.m_it_arcs[0];
        EXPECT_GT(path.GetPointCount(), 0);
        int on_arc = 0, on_flight[2] = {0, 0};
        for (int i = 0; i < path.GetPointCount(); ++i) {
            const int id = path.GetElement(path.m_points[i].elem)->type;
            if (id < 0)
                ++on_arc;
            else
                ++on_flight[id];
        }
        EXPECT_EQ(r.ki.m_arc_bars0, on_arc);
        EXPECT_GT(on_arc, 0);
        int joint = 0;
        double last = -1e9;
        while (SidePartGeometry* g = r.ki.ReadNextVertBeam(h))
            if (g->m_segment == -2) {
                ++joint;
                EXPECT_EQ(g->m_part, 0);
                EXPECT_GT(g->m_station, last);
                last = g->m_station;
            }
        EXPECT_EQ(joint, on_flight[0]);

        // In space flight 1 hands out every bar of the path; those on the arc turn with it.
        const int points = path.GetPointCount();
        const int h3 = r.ki.OpenVertBeams(0, 1);  // a new joint path, the same bars
        ASSERT_NE(r.ki.m_it_arcs[0], nullptr);
        EXPECT_EQ(r.ki.m_it_arcs[0]->GetPointCount(), points);
        int in_space = 0;
        while (SidePartGeometry* g = r.ki.ReadNextVertBeam3DData(h3))
            if (g->m_segment == -2) {
                ++in_space;
                const double a = BCNormalizeAngle(g->m_angle - r.Part(0).m_line.m_angle);
                if (g->m_part == -1) {
                    EXPECT_GT(dir * a, 0.0);
                    EXPECT_LT(dir * a, kPi / 2);
                }
            }
        EXPECT_EQ(in_space, points);
        // Flight 2 starts joined: no bars of its own before its first post.
        const int h2 = r.ki.OpenVertBeams(1, 0);
        SidePartGeometry* first = r.ki.ReadNextVertBeam(h2);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first->m_segment, -1);
    }
}

TEST(KIBanisterIterations, JointBarsStandOnTheFillsArc)
{
    // The fill 50 off the side line: the bars on the joint stand on the booms' arc of 300.
    for (int dir : {1, -1})
        for (int side : {1, 0}) {
            StraightSide r(2, dir, side);
            r.ban.m_fill[0] = r.ban.m_fill[1] = 4;
            for (ACBanisterSidePart& sp : r.ban.m_side_parts)
                sp.m_dhr_post = 50.0;
            r.Part(0).m_r1b = 300.0;
            r.Recalc();
            SetPosts(r.Part(0), {120.0, 1000.0});
            SetPosts(r.Part(1), {1200.0, 1900.0});
            r.ki.Init(r.ban, nullptr, side);
            int s = 0, e = 0;
            const int n = r.ki.CalcBoomPath(0, -1, s, e);
            double cx = 0.0, cy = 0.0;
            int arcs = 0;
            for (int i = 1; i < n; ++i)
                if (r.ki.m_points[i].type == KIBAN_PT_ARCTO) {
                    ++arcs;
                    ASSERT_EQ(r.ki.GetArcCentre(r.ki.m_points[i - 1], r.ki.m_points[i], cx, cy), 1);
                }
            ASSERT_EQ(arcs, 1);
            const int h = r.ki.OpenVertBeams(0, 1);
            int on_arc = 0;
            while (SidePartGeometry* g = r.ki.ReadNextVertBeam3DData(h))
                if (g->m_segment == -2 && g->m_part == -1) {
                    ++on_arc;
                    const BC3DPoint mid = (g->m_edge0.m_start + g->m_edge1.m_start) * 0.5;
                    EXPECT_NEAR(std::hypot(mid.x - cx, mid.y - cy), 300.0, 1e-6) << dir << " " << side;
                }
            EXPECT_GT(on_arc, 0) << dir << " " << side;
        }
}

TEST(KIBanisterIterations, ABoomRunsOnIntoAFlightWithoutPosts)
{
    for (int dir : {1, -1}) {
        StraightSide r(2, dir);
        r.Part(0).m_r1b = 0.0;  // the fill joins at the corner
        r.Recalc();
        r.Part(1).m_nposts = 0;
        r.ki.Init(r.ban, nullptr, 1);
        int sc = 0, ec = 0, sj = 0, ej = 0;
        // Flight 2's boom belongs to flight 1's piece: nothing of its own.
        const int h2 = r.ki.OpenBooms(1, 1, 1);
        EXPECT_EQ(r.ki.ReadNextBoom3DData(h2, sc, ec, sj, ej), nullptr);
        // Flight 1's last piece runs on round the corner to flight 2's fill end.
        const int h = r.ki.OpenBooms(1, 0, 1);
        std::vector<int> segments;
        std::vector<KIBanPoint> last;
        while (SidePartGeometry* g = r.ki.ReadNextBoom3DData(h, sc, ec, sj, ej)) {
            segments.push_back(g->m_segment);
            last.assign(r.ki.m_points.get(), r.ki.m_points.get() + r.ki.m_npoints);
        }
        // Before the first post, between each two posts, and on from the last (three posts).
        EXPECT_EQ(segments, (std::vector<int>{-1, 0, 1, 2}));
        int corners = 0;
        for (const KIBanPoint& p : last)
            if (p.type == KIBAN_PT_CORNERTO) {
                ++corners;
                EXPECT_EQ(p.index & 3, 1);
                EXPECT_NEAR(p.a, dir * kPi / 2, 1e-12);
            }
        EXPECT_EQ(corners, 1);
        // The piece ends at flight 2's free end (-2: vertical), at no joint.
        const ACBanisterSidePart& B = r.Part(1);
        EXPECT_NEAR(last.back().da, B.m_line.m_length + B.GetFillEndOffset(B.m_dboompost0), 1e-6);
        EXPECT_EQ(ec, 1);
        EXPECT_EQ(ej, -1);
    }
}

}  // namespace
