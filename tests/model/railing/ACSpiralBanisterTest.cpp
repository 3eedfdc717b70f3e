#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "model/railing/ACSpiralBanister.h"
#include "tests/common/TraceCapture.h"
#include "tests/model/railing/SpiralRailing.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A side with a post arc of the given radius (a quarter turn from the left of the centre) and
// its developed line, posts allowed from -100 to the line's length + 100.
void SetPostArc(ACSpiralBanisterSP& sp, double r)
{
    sp.m_post_arc.SetFromStartAngleRadiusSweep(-r, 0.0, 0.0, r, kPi / 2.0);
    sp.m_post_arc.UnrollToLine(sp.m_post_line);
    sp.m_post_range0 = -100.0;
    sp.m_post_range1 = sp.m_post_line.m_length + 100.0;
}

// --- Recalculation ---

TEST(SpiralRailingRecalc, LinesAndPostRangeOfBothSides)
{
    for (int dir : {1, -1}) {
        const ACSpiralStair s = spiral_test::MakeStair(dir);
        EXPECT_EQ(s.m_banister_valid, 1);
        const ACSpiralBanister& b = s.m_banister;
        EXPECT_EQ(b.m_dir, dir);
        for (int k = 0; k < 2; ++k) {
            const ACSpiralBanisterSP& sp = b.m_sides[k];
            EXPECT_EQ(sp.m_side, k);
            EXPECT_EQ(sp.m_edge_arc.m_radius, k ? s.m_dim.m_outer_r : s.m_dim.m_inner_r);
            EXPECT_EQ(sp.m_edge_line.m_npoints, 32);  // 15 treads and the top step
            EXPECT_NEAR(sp.m_post_range0, sp.m_post_line.m_points[0].station - 100.0, 1e-12);
            EXPECT_NEAR(sp.m_post_range1, sp.m_post_line.m_length + 100.0, 1e-12);
            EXPECT_NEAR(sp.m_post_line.m_length, sp.m_post_arc.m_radius * 450.0 * kPi / 180.0, 1e-9);
            EXPECT_EQ(sp.m_post_w, 0.0);  // the default post is round
            EXPECT_EQ(sp.m_post_d, b.m_prof_post[k].m_h);
            EXPECT_EQ(sp.m_fill_flags, 130);
            EXPECT_EQ(sp.m_constr_type, 3);
        }
    }
}

TEST(SpiralRailingRecalc, ArcsStandAtTheSidesDistances)
{
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanister& b = s.m_banister;
    for (ACSpiralBanisterSP& sp : b.m_sides) {
        sp.m_dhr = 20.0;
        sp.m_dhr_post = 25.0;
        sp.m_post_fb_d = 5.0;
    }
    b.m_fill[0] = b.m_fill[1] = 0x84;  // bars that may stand off the posts
    b.m_sides[0].m_post_fill_d = b.m_sides[1].m_post_fill_d = 15.0;
    ASSERT_EQ(b.Recalc(0), 0);
    for (int k = 0; k < 2; ++k) {
        const ACSpiralBanisterSP& sp = b.m_sides[k];
        const double sign = k ? 1.0 : -1.0;  // away from the walking area
        const double r = sp.m_edge_arc.m_radius;
        EXPECT_NEAR(sp.m_hr_arc.m_radius, r + sign * 20.0, 1e-9);
        EXPECT_NEAR(sp.m_post_arc.m_radius, r + sign * 45.0, 1e-9);
        EXPECT_NEAR(sp.m_fill_arc.m_radius, r + sign * 60.0, 1e-9);
        EXPECT_NEAR(sp.m_fb_arc.m_radius, r + sign * 50.0, 1e-9);
    }
}

TEST(SpiralRailingRecalc, FailingArcLeavesTheStagesBuiltSoFar)
{
    kctest::TraceCapture trace;
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanister& b = s.m_banister;
    const double outer_hr = b.m_sides[1].m_hr_arc.m_radius;
    const double outer_post = b.m_sides[1].m_post_arc.m_radius;
    b.m_sides[0].m_dhr = 30.0;
    b.m_sides[1].m_dhr = -(s.m_dim.m_outer_r - s.m_dim.m_inner_r) - 10.0;  // past the newel
    EXPECT_EQ(b.Recalc(0), -1);
    EXPECT_NEAR(b.m_sides[0].m_hr_arc.m_radius, s.m_dim.m_inner_r - 30.0, 1e-9);
    EXPECT_EQ(b.m_sides[1].m_hr_arc.m_radius, outer_hr);
    EXPECT_EQ(b.m_sides[1].m_post_arc.m_radius, outer_post);
    EXPECT_TRUE(trace.Has(u"ACSpiralBanister::RecalcLinesAndArcs"));
    // the stair keeps the railing and marks it not valid
    EXPECT_EQ(s.CalculateBanister(0), 0);
    EXPECT_EQ(s.m_banister_valid, 0);
    EXPECT_EQ(s.m_nbanisters, 1);
}

TEST(SpiralRailingRecalc, FillModesAndDistancesSettleInOneRecalculation)
{
    struct Case {
        int fill, nbooms;
        double post_fill_d;
        double want_d;
        int want_mode;
    };
    // dhr_post 25; the start mode is -3 before
    const Case cases[] = {
        {0x82, 2, 20.0, 20.0, -2},  // off the posts: an end at a post becomes a plain end
        {0x82, 2, 0.0, 0.0, -3},
        {0x02, 2, 20.0, 0.0, -3},   // may not stand off the posts
        {0x84, 1, 20.0, -25.0, -2}, // bars hanging from the handrail stand in its line
    };
    for (const Case& c : cases) {
        ACSpiralStair s = spiral_test::MakeStair();
        ACSpiralBanister& b = s.m_banister;
        ACSpiralBanisterSP& sp = b.m_sides[1];
        b.m_fill[1] = c.fill;
        b.m_nbooms[1] = c.nbooms;
        sp.m_dhr_post = 25.0;
        sp.m_post_fill_d = c.post_fill_d;
        sp.m_r0b = -3;
        ASSERT_EQ(b.Recalc(0), 0);
        EXPECT_EQ(sp.m_post_fill_d, c.want_d) << c.fill << " " << c.nbooms;
        EXPECT_EQ(sp.m_r0b, c.want_mode) << c.fill;
        // the lines were built with it, and a second recalculation changes nothing
        EXPECT_NEAR(sp.m_fill_arc.m_radius, sp.m_edge_arc.m_radius + 25.0 + c.want_d, 1e-9);
        const double radius = sp.m_fill_arc.m_radius;
        ASSERT_EQ(b.Recalc(0), 0);
        EXPECT_EQ(sp.m_fill_arc.m_radius, radius);
        EXPECT_EQ(sp.m_post_fill_d, c.want_d);
    }
}

TEST(SpiralRailingRecalc, JoinedSidesAndSidesWithoutElements)
{
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanister& b = s.m_banister;
    b.m_io_different = 0;
    b.m_sides[0].m_dhr = 55.0;
    b.m_sides[0].m_hhr_step = 900.0;
    b.m_sides[0].m_hhr_lnd = 1100.0;
    b.m_nbooms[0] = 1;
    SetDefaultBanisterProfile(PROFILE_PART_HANDRAIL, b.m_prof_handrail[0]);
    b.m_prof_handrail[0].m_h = 60.0;
    b.m_sides[1].m_valid_mask = 0;
    b.m_sides[1].AddPost(0, 100.0);
    b.m_sides[1].m_nposts = 1;
    ASSERT_EQ(b.Recalc(0), 0);
    EXPECT_EQ(b.m_sides[1].m_dhr, 55.0);
    EXPECT_EQ(b.m_sides[1].m_hhr_step, 900.0);
    EXPECT_EQ(b.m_sides[1].m_hhr_lnd, 1000.0);  // not joined
    EXPECT_EQ(b.m_nbooms[1], 1);
    EXPECT_EQ(b.m_sides[1].m_handrail_h, 60.0);
    EXPECT_EQ(b.m_sides[1].m_nposts, 0);
    // a side without a stringer finds its post feet on the treads
    s.m_constr.m_subtype = 1;
    ASSERT_EQ(s.ResetAndCalculateBanister(), 0);
    EXPECT_EQ(b.m_sides[0].m_constr_type, 4);
    EXPECT_EQ(b.m_sides[0].m_post_measurement, 2);
}

// --- Post operations of the railing ---

TEST(SpiralRailingPosts, AddAtAStationOfAnotherLine)
{
    ACSpiralBanister b;
    ACSpiralBanisterSP& inner = b.m_sides[0];
    SetPostArc(inner, 1100.0);
    inner.m_hr_arc.SetFromStartAngleRadiusSweep(-1000.0, 0.0, 0.0, 1000.0, kPi / 2.0);
    b.AddPostAt(1, 1, 500.0);  // side flag 1: the inner side
    ASSERT_EQ(inner.m_nposts, 1);
    EXPECT_NEAR(inner.m_posts[0].m_station, 550.0, 1e-9);
    EXPECT_EQ(inner.m_posts[0].m_flags, 0);
    EXPECT_EQ(b.m_sides[1].m_nposts, 0);
    // too close to it, or on a line without a radius: nothing
    b.AddPostAt(2, 1, 555.0);
    EXPECT_EQ(inner.m_nposts, 1);
    b.AddPostAt(3, 1, 900.0);  // the fill arc was never built
    EXPECT_EQ(inner.m_nposts, 1);
    inner.m_posts[0].m_flags = POST_FLAG_SELECTED;
    EXPECT_EQ(b.MoveSelectedPostTo(3, 1, 900.0), 0);
    EXPECT_NEAR(inner.m_posts[0].m_station, 550.0, 1e-9);
}

TEST(SpiralRailingPosts, MovesAreClampedAndKeepTheSelection)
{
    ACSpiralBanister b;
    ACSpiralBanisterSP& sp = b.m_sides[1];  // side flag 0
    SetPostArc(sp, 1000.0);
    EXPECT_EQ(b.MoveFirstPost(0, 100.0), -1);
    EXPECT_EQ(b.MoveLastPost(0, 100.0), -1);
    for (double x : {200.0, 300.0, 600.0})
        ASSERT_EQ(sp.AddPost(0, x), 1);
    const double w = b.m_prof_post[1].m_h, g = sp.m_min_dpost;
    // the middle post stops short of its neighbours
    EXPECT_EQ(b.MovePost(1, 0, 100.0), 1);
    EXPECT_NEAR(sp.m_posts[1].m_station, 200.0 + w + g, 1e-9);
    EXPECT_EQ(sp.m_posts[1].m_flags, POST_FLAG_SELECTED);
    EXPECT_EQ(b.MovePost(1, 0, 400.0), 0);
    EXPECT_NEAR(sp.m_posts[1].m_station, 400.0, 1e-9);
    // the first post stops at the range
    EXPECT_EQ(b.MoveFirstPost(0, -500.0), 1);
    EXPECT_NEAR(sp.m_posts[0].m_station, -100.0, 1e-9);
    EXPECT_EQ(b.MoveLastPost(0, 5000.0), 1);
    EXPECT_NEAR(sp.m_posts[2].m_station, sp.m_post_range1, 1e-9);
    EXPECT_EQ(b.MovePost(3, 0, 100.0), -1);
    // one selected post at a time
    b.SelectPost(0, 0);
    EXPECT_EQ(sp.m_posts[0].m_flags & POST_FLAG_SELECTED, POST_FLAG_SELECTED);
    EXPECT_EQ(sp.m_posts[1].m_flags & POST_FLAG_SELECTED, 0);
    b.SelectPost(7, 0);
    EXPECT_EQ(sp.m_posts[0].m_flags & POST_FLAG_SELECTED, POST_FLAG_SELECTED);
    EXPECT_EQ(b.MoveSelectedPostTo(2, 0, 250.0), 1);
    EXPECT_NEAR(sp.m_posts[0].m_station, 250.0, 1e-9);
}

// --- Measures of a side ---

TEST(SpiralRailingMeasures, ClearanceAndUsableWidth)
{
    ACSpiralBanister b;
    // the default handrail in the steps' edge reaches half its width into the stair
    EXPECT_NEAR(b.GetMinMemberClearance(0), -24.15, 1e-9);
    for (ACSpiralBanisterSP& sp : b.m_sides)
        sp.m_dhr = 2000.0;
    EXPECT_EQ(b.GetMinMemberClearance(1), 1000.0);
    b.m_sides[0].m_dhr = 50.0;
    b.m_sides[0].m_post_fill_d = 20.0;
    // bars of 12: the fill line less 6; the other side is not looked at
    EXPECT_NEAR(b.GetUsableWidthBoundary(0), 70.0 - 6.0, 1e-9);
    EXPECT_NEAR(b.GetUsableWidthBoundary(1), 2000.0 - 6.0, 1e-9);
    b.m_fill[0] = 1;
    EXPECT_EQ(b.GetUsableWidthBoundary(0), 1000000.0);
    b.m_sides[0].m_fb_valid = 1;
    b.m_sides[0].m_post_fb_d = 10.0;
    EXPECT_NEAR(b.GetUsableWidthBoundary(0), 60.0 - b.m_prof_fb[0].m_b / 2.0, 1e-9);
}

// A side switched on beside a newel or a stringer that stands `room` beyond the steps' edge:
// its widest member (the 48.3 handrail) keeps 10 clear of it. A side already that far on the
// steps, one with room enough beyond the edge, and a side without railing stay where they are;
// posts and fill go with the handrail.
TEST(SpiralRailingMeasures, ASideKeepsClearOfTheNewel)
{
    struct Case {
        double dhr, room;
        int mask;
        double expect;
        int moved;
    } const cases[] = {
        {0.0, 0.0, 7, -34.15, 1},    // on the newel: onto the steps by half the handrail and the gap
        {0.0, 30.0, 7, -4.15, 1},    // a clearance too small for half the handrail and the gap
        {0.0, 34.15, 7, 0.0, 0},     // just room enough
        {0.0, 60.0, 7, 0.0, 0},
        {-100.0, 0.0, 7, -100.0, 0},  // already further on the steps
        {0.0, 0.0, 0, 0.0, 0},       // no railing on that side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.dhr << ", room " << c.room << ", mask " << c.mask);
        ACSpiralBanister b;
        ACSpiralBanisterSP& sp = b.m_sides[0];
        sp.m_dhr = c.dhr;
        sp.m_dhr_post = 0.0;
        sp.m_valid_mask = c.mask;
        const ACSpiralBanisterSP outer(b.m_sides[1]);
        EXPECT_EQ(b.KeepSideClear(0, c.room), c.moved);
        EXPECT_NEAR(sp.m_dhr, c.expect, 1e-9);
        EXPECT_EQ(sp.m_dhr_post, 0.0);
        if (c.mask != 0) {
            EXPECT_LE(b.GetMemberReach(0), c.room - SPIRAL_SIDE_CLEAR_GAP + 1e-9);
        }
        EXPECT_EQ(b.m_sides[1].m_dhr, outer.m_dhr);
    }
}

// The outer side reaches across the steps (400 wide from the outer edge at 500 to the inner edge
// at 100) toward what stands `room` beyond the inner edge: a side whose members would come
// closer to it than 10 moves back toward its own edge by as much; one clear of it, and a side
// without railing, stay. The inner side is not moved.
TEST(SpiralRailingMeasures, AnOuterSideKeepsClearAcrossTheSteps)
{
    struct Case {
        double dhr, room;
        int mask;
        double expect;
        int moved;
    } const cases[] = {
        {-400.0, 0.0, 7, -400.0 + 24.15 + 10.0, 1},  // the handrail on the inner edge
        {-400.0, 30.0, 7, -400.0 + 24.15 - 20.0, 1}, // a stringer 30 beyond the edge leaves 30 more
        {-300.0, 0.0, 7, -300.0, 0},
        {-400.0, 0.0, 0, -400.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.dhr << ", room " << c.room << ", mask " << c.mask);
        ACSpiralBanister b;
        b.m_sides[0].m_edge_arc.m_radius = 100.0;
        b.m_sides[1].m_edge_arc.m_radius = 500.0;
        ACSpiralBanisterSP& sp = b.m_sides[1];
        sp.m_dhr = c.dhr;
        sp.m_dhr_post = 0.0;
        sp.m_valid_mask = c.mask;
        const double inner = b.m_sides[0].m_dhr;
        const double over = b.GetSideCloserThanClear(1, c.room);
        if (c.moved)
            EXPECT_NEAR(over, c.expect - c.dhr, 1e-9);
        else
            EXPECT_LE(over, 1e-6);
        EXPECT_EQ(b.KeepSideClear(1, c.room), c.moved);
        EXPECT_NEAR(sp.m_dhr, c.expect, 1e-9);
        if (c.mask != 0) {
            EXPECT_LE(b.GetSideCloserThanClear(1, c.room), 1e-9);
            EXPECT_LE(b.GetMemberReachOnto(1), 400.0 + c.room - SPIRAL_SIDE_CLEAR_GAP + 1e-9);
        }
        EXPECT_EQ(b.m_sides[0].m_dhr, inner);
    }
}

}  // namespace
