#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/railing/ACSpiralBanisterSP.h"
#include "tests/common/TraceCapture.h"
#include "tests/model/railing/SpiralRailing.h"

namespace {

using spiral_test::Treads;

struct Expected {
    double station, z;
    int type;
};

void ExpectPoints(const KCPointLine& line, const std::vector<Expected>& want)
{
    ASSERT_EQ(line.m_npoints, static_cast<int>(want.size()));
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(line.m_points[k].station, want[k].station, 1e-9) << k;
        EXPECT_NEAR(line.m_points[k].z, want[k].z, 1e-9) << k;
        EXPECT_EQ(line.m_points[k].type, want[k].type) << k;
    }
}

// --- Base lines over the nosings ---

struct LineCase {
    const char* name;
    KCPointLine in;
    std::vector<Expected> out;
};

class SpiralCalcLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SpiralCalcLine, FollowsTheNosings)
{
    const ACSpiralBanisterSP sp;
    KCPointLine out;
    ASSERT_EQ(sp.CalcLine(GetParam().in, out), 0);
    ExpectPoints(out, GetParam().out);
    EXPECT_EQ(out.m_user_d2, GetParam().out.back().z);
}

// Rise 180, tread depth 30, the first tread at 100; the standard going is 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpiralCalcLine,
    ::testing::Values(
        // two treads one going apart: slope, level to the rear edge
        LineCase{"TwoTreads", Treads({0, 250}), {{0, 100, 4}, {250, 280, 1}, {280, 280, 8}}},
        // a landing of 600: level to 500 + 600 - 250, then the standard slope
        LineCase{"Landing",
                 Treads({0, 250, 500, 1100, 1350}),
                 {{0, 100, 4}, {500, 460, 1}, {850, 460, 4}, {1350, 820, 1}, {1380, 820, 8}}},
        // a last going of 150: a jump at the front edge before to where the slope reaches on
        LineCase{"ShortLastGoing",
                 Treads({0, 250, 500, 650}),
                 {{0, 100, 4}, {500, 460, 2}, {500, 640 - 180 * 150.0 / 250.0, 4}, {650, 640, 1}, {680, 640, 8}}}),
    [](const auto& info) { return info.param.name; });

TEST(SpiralCalcLineRefused, ShortOrAliasedInput)
{
    kctest::TraceCapture trace;
    const ACSpiralBanisterSP sp;
    KCPointLine in = spiral_test::Developed({{0, 0}, {30, 0}, {250, 180}}), out;
    EXPECT_EQ(sp.CalcLine(in, out), -1);
    KCPointLine four = Treads({0, 250});
    EXPECT_EQ(sp.CalcLine(four, four), -1);
    EXPECT_TRUE(trace.Has(u"ACSpiralBanisterSP::CalcLine"));
}

// --- Offsets and fill lines of a computed railing ---

TEST(SpiralSideLines, FillOffsetsAtThePosts)
{
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanisterSP& sp = s.m_banister.m_sides[1];
    sp.m_d0b = 30.0;
    sp.m_d1b = 40.0;
    sp.m_r0b = sp.m_r1b = -3;
    sp.m_post_d = 42.4;
    ASSERT_EQ(sp.AddPost(0, 200.0), 1);
    EXPECT_EQ(sp.GetFillStartOffset(5.0), 0.0);  // one post: no end at a post
    ASSERT_EQ(sp.AddPost(0, 1500.0), 1);
    EXPECT_NEAR(sp.GetFillStartOffset(5.0), 5.0 - (21.2 + 200.0), 1e-9);
    EXPECT_NEAR(sp.GetFillEndOffset(5.0), 1500.0 - sp.m_fill_line.m_length - 21.2 + 5.0, 1e-9);
    // off the post axis the stored offsets hold
    sp.m_post_fill_d = 5.0;
    EXPECT_EQ(sp.GetFillStartOffset(5.0), 30.0);
    EXPECT_EQ(sp.GetFillEndOffset(5.0), 40.0);
    sp.m_r0fb = -3;
    sp.m_fb_dpost = 3.0;
    EXPECT_NEAR(sp.GetFBStartOffset(), 3.0 - 221.2, 1e-9);
    sp.m_post_fb_d = 10.0;
    EXPECT_EQ(sp.GetFBStartOffset(), sp.m_d0fb);
}

TEST(SpiralSideLines, HandrailFillAndFootBracketAboveTheNosings)
{
    for (int dir : {1, -1}) {
        const ACSpiralStair s = spiral_test::MakeStair(dir);
        for (const ACSpiralBanisterSP& sp : s.m_banister.m_sides) {
            KCPointLine top, upper, lower, fb;
            ASSERT_EQ(sp.GetHandrail3DTopLine(top), 1);
            ASSERT_EQ(sp.GetUpperFill3DLine(upper), 1);
            ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
            ASSERT_EQ(sp.GetLowerFB3DLine(fb), 1);
            // in the middle of the flight, over the nosing line of the same radius
            KCPointLine nosing;
            ASSERT_EQ(sp.CalcLine(sp.m_hr_line, nosing), 0);
            const double mid = sp.m_hr_line.m_length / 2.0;
            EXPECT_NEAR(top.GetZAtStation(mid) - nosing.GetZAtStation(mid), 1000.0, 1e-6);
            ASSERT_EQ(sp.CalcLine(sp.m_fill_line, nosing), 0);
            const double fm = sp.m_fill_line.m_length / 2.0;
            const double slope = std::atan2(s.m_steps.m_rises[0], sp.m_fill_arc.m_radius * 30.0 * std::numbers::pi / 180.0);
            EXPECT_NEAR(lower.GetZAtStation(fm) - nosing.GetZAtStation(fm), 10.0, 1e-6);
            EXPECT_NEAR(top.GetZAtStation(mid) - upper.GetZAtStation(fm), (100.0 + 48.3) / std::cos(slope), 1e-6);
            EXPECT_NEAR(nosing.GetZAtStation(fm) - fb.GetZAtStation(fm), 150.0, 1e-6);
            EXPECT_NEAR(upper.m_length, sp.m_fill_line.m_length, 1e-9);
            // the top ends level at the floor above
            EXPECT_NEAR(top.m_points[top.m_npoints - 1].z, 3000.0 + 1000.0, 1e-9);
        }
    }
}

// Beside the newel of a stair turned only half round, the inner handrail rises at 86 degrees: its
// distance square below it would hang the upper fill some 2.3 m lower, under the lower fill and
// the floor. There the upper fill runs over the lower one by both members' heights, under the
// handrail; the outer side, at 42 degrees, keeps its upper fill square below the handrail.
TEST(SpiralSideLines, OnARailBesideTheNewelTheUpperFillRunsOverTheLowerOne)
{
    const ACSpiralStair s = spiral_test::MakeStair(1, 15, 12.0);
    const ACSpiralBanisterSP& inner = s.m_banister.m_sides[0];
    KCPointLine top, upper, lower;
    ASSERT_EQ(inner.GetHandrail3DTopLine(top), 1);
    ASSERT_EQ(inner.GetUpperFill3DLine(upper), 1);
    ASSERT_EQ(inner.GetLowerFill3DLine(lower), 1);
    const double rail = std::atan2(3000.0 / 16.0, inner.m_hr_arc.m_radius * 12.0 * std::numbers::pi / 180.0);
    ASSERT_GT(rail * 180.0 / std::numbers::pi, 85.0);
    const double both = inner.m_lower_fill_h + inner.m_upper_fill_h;
    ASSERT_GT(both, 0.0);
    const double k = inner.m_hr_line.m_length / inner.m_fill_line.m_length;
    double least = 1e300;
    for (int i = 0; i < upper.m_npoints; ++i) {
        const BCLinePoint& p = upper.m_points[i];
        const double over = p.z - lower.GetZAtStation(p.station);
        EXPECT_GE(over, both - 1e-6) << i;
        least = std::min(least, over);
        EXPECT_GE(p.z, 0.0) << i;
        EXPECT_LE(p.z, top.GetZAtStation(p.station * k) - inner.m_handrail_h) << i;
    }
    EXPECT_NEAR(least, both, 1e-6);
    for (int i = 0; i < lower.m_npoints; ++i)
        EXPECT_GE(upper.GetZAtStation(lower.m_points[i].station) - lower.m_points[i].z, both - 1e-6) << i;

    const ACSpiralBanisterSP& outer = s.m_banister.m_sides[1];
    ASSERT_EQ(outer.GetHandrail3DTopLine(top), 1);
    ASSERT_EQ(outer.GetUpperFill3DLine(upper), 1);
    const double slope = std::atan2(3000.0 / 16.0, outer.m_fill_arc.m_radius * 12.0 * std::numbers::pi / 180.0);
    const double mid = outer.m_hr_line.m_length / 2.0, fm = outer.m_fill_line.m_length / 2.0;
    EXPECT_NEAR(top.GetZAtStation(mid) - upper.GetZAtStation(fm), (100.0 + 48.3) / std::cos(slope), 1e-6);
}

TEST(SpiralSideLines, StringerTopLineFollowsTheEdge)
{
    const ACSpiralStair s = spiral_test::MakeStair();
    const ACSpiralBanisterSP& sp = s.m_banister.m_sides[1];
    KCPointLine nosing;
    ASSERT_EQ(sp.CalcLine(sp.m_edge_line, nosing), 0);
    const double mid = sp.m_edge_line.m_length / 2.0;
    const double slope = std::atan2(3000.0 / 16.0, sp.m_edge_arc.m_radius * 30.0 * std::numbers::pi / 180.0);
    EXPECT_NEAR(sp.m_string_line.GetZAtStation(mid) - nosing.GetZAtStation(mid), 20.0 / std::cos(slope), 1e-6);
}

TEST(SpiralSideLines, MiddleBoomsShareTheFill)
{
    ACSpiralBanisterSP sp;
    const KCPointLine upper = spiral_test::Developed({{0, 1000}, {1000, 1500}});
    const KCPointLine lower = spiral_test::Developed({{0, 0}, {1000, 500}});
    KCPointLine out;
    for (const auto& [i, percent] : {std::pair{0, 20.0}, {1, 40.0}, {2, 60.0}, {3, 80.0}, {9, 80.0}, {-2, 20.0}}) {
        ASSERT_EQ(sp.GetMiddleBeam3DLine(i, &lower, &upper, out), 1);
        EXPECT_NEAR(out.m_points[0].z, 1000.0 - 10.0 * percent, 1e-9) << i;
    }
    EXPECT_EQ(sp.GetMiddleBeam3DLine(0, nullptr, &upper, out), 0);
    sp.m_fill_nbeams = 0;
    EXPECT_EQ(sp.GetMiddleBeam3DLine(0, &lower, &upper, out), 0);
}

TEST(SpiralSideLines, LowerFillHangingFromTheHandrail)
{
    ACSpiralStair s = spiral_test::MakeStair();
    ACSpiralBanisterSP& sp = s.m_banister.m_sides[1];
    sp.m_measure_booms = 0x40;
    sp.m_nbooms = 1;
    sp.m_lower_boom_dlnd = 300.0;
    KCPointLine top, lower;
    ASSERT_EQ(sp.GetHandrail3DTopLine(top), 1);
    ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
    const double slope = std::atan2(3000.0 / 16.0, sp.m_hr_arc.m_radius * 30.0 * std::numbers::pi / 180.0);
    const double mid = sp.m_hr_line.m_length / 2.0;
    EXPECT_NEAR(top.GetZAtStation(mid) - lower.GetZAtStation(mid), 300.0 + sp.m_lower_fill_h / std::cos(slope), 1e-6);
}

TEST(SpiralSideLines, FillFlagsAndLowestMember)
{
    ACSpiralBanisterSP sp;
    sp.m_post_fill_d = 30.0;
    sp.m_r0b = sp.m_r1b = -3;
    int word = 0x84 | 8;
    sp.SetFillFlags(word);
    EXPECT_EQ(word, 0x8C);  // the fill runs past the posts
    EXPECT_EQ(sp.m_fill_flags, 0x8C);
    EXPECT_EQ(sp.m_r0b, -1);
    EXPECT_EQ(sp.m_r1b, -1);
    word = 0x82 | 8;
    sp.SetFillFlags(word);
    EXPECT_EQ(word, 0x82);

    double d = 0.0, hs = 0.0, hl = 0.0;
    sp.m_dhr = 40.0;
    EXPECT_EQ(sp.GetLowestMemberOffsets(d, hs, hl), 0);  // no foot bracket: the fill, whatever m_fb_dstep
    EXPECT_EQ(d, 70.0);
    EXPECT_EQ(hs, 10.0);
    sp.m_fb_valid = 1;
    sp.m_post_fb_d = 5.0;
    EXPECT_EQ(sp.GetLowestMemberOffsets(d, hs, hl), 1);
    EXPECT_EQ(d, 45.0);
    EXPECT_EQ(hs, -150.0);
    EXPECT_EQ(hl, 0.0);
}

// --- Measures ---

TEST(SpiralMeasures, GapsOfTheFill)
{
    // no lines: the slopes count as 0; handrail top to upper fill line 490, to the lower 990
    ACSpiralBanisterSP sp;
    sp.m_handrail_h = 0.0;
    sp.m_upper_boom_dhandrail = 490.0;
    sp.m_lower_fill_h = 12.0;
    double smin = 1.0, smax = 1.0;
    EXPECT_EQ(sp.GetLowerFillSlopeRange(smin, smax), -1);
    EXPECT_EQ(smin, 0.0);
    EXPECT_EQ(smax, 0.0);
    double flat = 0.0;
    EXPECT_NEAR(sp.GetFillGapRange(flat, 0), (500.0 - 6 * 12.0) / 5.0, 1e-9);
    EXPECT_NEAR(flat, 85.6, 1e-9);
    EXPECT_NEAR(sp.GetFillGapRange(flat, 1), 476.0, 1e-9);
    sp.m_fill_nbeams = -3;  // from a file: no middle booms
    EXPECT_NEAR(sp.GetFillGapRange(flat, 0), 476.0, 1e-9);
    // between the lower boom and a stringer 20 above the nosings: 10 - 20
    sp.m_constr_type = 3;
    sp.m_string_offset = 20.0;
    sp.m_lower_boom_dlnd = 10.0;
    EXPECT_NEAR(sp.GetBoomStringerGapRange(flat), -10.0, 1e-9);
    sp.m_lower_boom_dstep = 180.0;
    sp.m_lower_boom_dlnd = 160.0;
    EXPECT_NEAR(sp.GetBoomStringerGapRange(flat), 160.0, 1e-9);
    EXPECT_NEAR(flat, 140.0, 1e-9);
    sp.m_constr_type = 4;  // no stringer: to the treads
    EXPECT_NEAR(sp.GetBoomStringerGapRange(flat), 180.0, 1e-9);
}

TEST(SpiralMeasures, SlopesOfTheLowerFillLine)
{
    ACSpiralBanisterSP sp;
    sp.m_fill_line = Treads({0, 250, 500, 1100, 1350});
    double smin = 1.0, smax = 0.0;
    EXPECT_EQ(sp.GetLowerFillSlopeRange(smin, smax), 1);
    EXPECT_EQ(smin, 0.0);
    EXPECT_NEAR(smax, std::atan2(180.0, 250.0), 1e-9);
    sp.m_fill_line = Treads({0, 250, 500, 750});
    EXPECT_EQ(sp.GetLowerFillSlopeRange(smin, smax) & 2, 0);  // level at the top
    // with two booms the gap under the handrail is measured vertically, so square to a slope
    // it is shorter
    sp.m_nbooms = 2;
    sp.m_measure_booms = 0;
    double flat = 0.0;
    const double steep = sp.GetBoomHandrailGapRange(flat);
    const double c1 = std::cos(std::atan2(180.0, 250.0));
    EXPECT_NEAR(steep, c1 * 100.0, 1e-9);
    EXPECT_NEAR(flat, 100.0, 1e-9);
}

// The fill's gap at its flattest piece: the 30 mm level tail behind the last tread leaves no
// opening of its own and reads the slope's gap; a landing reads the level gap.
TEST(SpiralMeasures, FillGapOverPiecesAsLongAsTheMembersSpacing)
{
    const double c = std::cos(std::atan2(180.0, 250.0));
    // Handrail top to the lower fill line 990 (square to the slope: 990 c), to the upper one
    // 100 + 48.3; six members of 12.
    const double level = (990.0 - 148.3 - 72.0) / 5.0, sloped = (990.0 * c - 148.3 - 72.0) / 5.0;
    struct Case {
        const char* name;
        KCPointLine fill;
        double flattest;
    } const cases[] = {{"level tail", Treads({0, 250, 500, 750}, 180.0, 30.0, 100.0, 780.0), sloped},
                       {"landing", Treads({0, 250, 500, 1100, 1350}, 180.0, 30.0, 100.0, 1380.0), level}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ACSpiralBanisterSP sp;
        sp.m_fill_line = k.fill;
        sp.m_handrail_h = 48.3;
        sp.m_lower_fill_h = 12.0;
        double flat = 0.0;
        EXPECT_NEAR(sp.GetFillGapRange(flat, 0), sloped, 1e-9);
        EXPECT_NEAR(flat, k.flattest, 1e-9);
    }
}

struct CubeCase {
    double rise;
    bool against_riser;
};

TEST(SpiralMeasures, TestCubeUnderTheFill)
{
    for (const CubeCase c : {CubeCase{180.0, true}, CubeCase{200.0, false}}) {
        ACSpiralBanisterSP sp;
        sp.m_step_d = 40.0;
        sp.m_fill_line = Treads({0, 250, 500, 750}, c.rise, 240.0);
        sp.m_fill_arc.SetFromStartAngleRadiusSweep(-1000.0, 0.0, 0.0, 1000.0, 1.0);
        const double g = 2000.0 * std::asin(0.075);
        KCPointLine lower;
        ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
        double s0 = 0.0, s1 = 0.0, top = 0.0;
        EXPECT_EQ(sp.GetGapCubeAtStep(1, lower, s0, s1, top), 1);
        if (c.against_riser) {
            EXPECT_NEAR(s1, 500.0, 1e-9);  // the next tread's front edge
            EXPECT_NEAR(top, 100.0 + c.rise + 150.0, 1e-9);
        } else {
            EXPECT_NEAR(s1, 490.0, 1e-9);  // the tread's rear edge
            EXPECT_NEAR(top, 100.0 + c.rise + 150.0, 1e-9);
        }
        EXPECT_NEAR(s1 - s0, g, 1e-9);
        // the fill line 10 above the nosings leaves no room anywhere
        EXPECT_EQ(sp.CheckGapBelowFill(), 1);
        // out of the treads: nothing written
        s0 = s1 = top = -1.0;
        EXPECT_EQ(sp.GetGapCubeAtStep(3, lower, s0, s1, top), 0);
        EXPECT_EQ(s0, -1.0);
        EXPECT_EQ(sp.GetGapCubeAtStep(-1, lower, s0, s1, top), 0);
        // raised 400, the cube fits under it
        sp.m_lower_boom_dstep = sp.m_lower_boom_dlnd = 400.0;
        EXPECT_EQ(sp.CheckGapBelowFill(), 0);
        EXPECT_NEAR(sp.GetLowerFillHeightOverSteps(), 400.0 + 0.5 * c.rise, 1e-9);
    }
}

TEST(SpiralMeasures, CubeLengthOnTheFillArc)
{
    // 150.14 at a radius of 1000; from 75 down the cube spans half the circle (235.6 at 75)
    const double pi = std::numbers::pi;
    for (const auto& [r, g] : {std::pair{1000.0, 2000.0 * std::asin(0.075)}, {75.0, 75.0 * pi}, {50.0, 50.0 * pi}}) {
        ACSpiralBanisterSP sp;
        sp.m_step_d = 40.0;
        sp.m_fill_line = Treads({0, 250, 500});
        sp.m_fill_arc.SetFromStartAngleRadiusSweep(-r, 0.0, 0.0, r, 1.0);
        KCPointLine lower;
        ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
        double s0 = 0.0, s1 = 0.0, top = 0.0;
        sp.GetGapCubeAtStep(0, lower, s0, s1, top);
        EXPECT_NEAR(s1 - s0, g, 1e-9) << r;
    }
}

TEST(SpiralMeasures, NoTreadsNoCube)
{
    ACSpiralBanisterSP sp;
    EXPECT_EQ(sp.CheckGapBelowFill(), 0);
    EXPECT_EQ(sp.GetLowerFillHeightOverSteps(), 0.0);
}

}  // namespace
