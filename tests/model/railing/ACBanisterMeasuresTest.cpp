#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"
#include "tests/model/railing/FakeStair.h"
#include "tests/model/railing/RailingLayouts.h"

namespace {

// The fake stair's flights rise 175 over goings of 250.
const double kSlope = std::atan2(175.0, 250.0);
const double kCos = std::cos(kSlope);

// --- Measures of a side part ---

// A straight flight (nosings every 250 from 0, each 175 higher, the first at 175; treads 40
// thick) with the defaults: bars of 12 along the handrail, four middle bars, the lower fill
// line 10 above the nosings square to the slope, the upper bar 100 below the handrail's
// underside square to the slope (measuring bits 3).
class SidePartMeasures : public testing::Test {
protected:
    void SetUp() override { stair.Place(ban, 1); }
    FakeStair stair;
    ACBanister ban;
    ACBanisterSidePart& sp = ban.m_side_parts[0];
};

TEST_F(SidePartMeasures, LowerFillSlopeRange)
{
    ASSERT_EQ(sp.m_measure_booms, 3);
    double lo = 9, hi = 9;
    // The fill runs on past the last nosing at the level of the last tread.
    EXPECT_EQ(sp.GetLowerFillSlopeRange(lo, hi), 1);
    EXPECT_EQ(lo, 0.0);
    EXPECT_NEAR(hi, kSlope, 1e-9);
    // Ending on the slope before the last nosing it has one slope.
    sp.m_d1b = -260.0;
    EXPECT_EQ(sp.GetLowerFillSlopeRange(lo, hi), 2);
    EXPECT_NEAR(lo, kSlope, 1e-9);
    EXPECT_EQ(lo, hi);
    // A fill shorter than nothing, or no side line: no line, both slopes level.
    sp.m_d0b = sp.m_d1b = -1000.0;
    EXPECT_EQ(sp.GetLowerFillSlopeRange(lo, hi), -1);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.0);
    ACBanisterSidePart empty;
    lo = hi = 9;
    EXPECT_EQ(empty.GetLowerFillSlopeRange(lo, hi), -1);
    EXPECT_EQ(lo + hi, 0.0);
}

TEST(SidePartMeasuresLanding, SlopeRangeWithALanding)
{
    FakeStair stair;
    ACBanister ban;
    PlaceRailing(stair, ban, 2);
    double lo = 9, hi = 9;
    for (int i : {0, 3}) {
        EXPECT_EQ(ban.m_side_parts[i].GetLowerFillSlopeRange(lo, hi), 1) << i;
        EXPECT_EQ(lo, 0.0);
        EXPECT_NEAR(hi, kSlope, 1e-9);
    }
}

TEST_F(SidePartMeasures, SlopedGaps)
{
    // Clear height of the fill at slope cosine c: 1000 c - 10 - (48.3 + 100); six members of 12
    // (two edge bars and four middle ones) leave five gaps, two members one.
    const double level = 1000 - 10 - 148.3, sloped = 1000 * kCos - 10 - 148.3;
    struct Case {
        const char* name;
        int nbeams, two, nbooms, bits;
        double h;  // reference height of the stringer gap
        double (*measure)(const ACBanisterSidePart&, double&, double);
        double at_steepest, at_flattest;
    };
    auto fill = [](const ACBanisterSidePart& s, double& out, double) { return s.GetFillGapRangeSloped(out, 0); };
    auto two = [](const ACBanisterSidePart& s, double& out, double) { return s.GetFillGapRangeSloped(out, 1); };
    auto handrail = [](const ACBanisterSidePart& s, double& out, double) { return s.GetBoomHandrailGapSloped(out); };
    auto stringer = [](const ACBanisterSidePart& s, double& out, double h) {
        return s.GetBoomStringerGapSloped(out, h);
    };
    const Case cases[] = {
        {"four middle bars", 4, 0, 2, 3, 0, fill, (sloped - 72) / 5, (level - 72) / 5},
        {"two members only", 4, 1, 2, 3, 0, two, sloped - 24, level - 24},
        {"a negative count from a file counts as none", -3, 0, 2, 3, 0, fill, sloped - 24, level - 24},
        {"upper distance vertical", 4, 0, 2, 2, 0, fill, (sloped + 100 - 100 * kCos - 72) / 5, (level - 72) / 5},
        {"below the handrail, two booms", 4, 0, 2, 3, 0, handrail, 100, 100},
        {"from the handrail top", 4, 0, 2, 7, 0, handrail, 100 - 48.3, 100 - 48.3},
        {"below the handrail, one boom", 4, 0, 1, 3, 0, handrail, 1000 * kCos - 10 - 48.3 - 12, 1000 - 10 - 48.3 - 12},
        {"boom over the steps", 4, 0, 2, 3, 0, stringer, 10, 10},
        {"boom over a stringer", 4, 0, 2, 3, 4, stringer, 6, 6},
        {"boom over a stringer, vertical", 4, 0, 2, 1, 4, stringer, 10 * kCos - 4, 6},
    };
    sp.m_d1b = -260.0;  // one slope: flattest and steepest are both the flight's
    double lo = 0, hi = 0;
    ASSERT_EQ(sp.GetLowerFillSlopeRange(lo, hi), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sp.m_fill_nbeams = c.nbeams;
        sp.m_nbooms = c.nbooms;
        sp.m_measure_booms = c.bits;
        double flat = 0.0;
        EXPECT_NEAR(c.measure(sp, flat, c.h), c.at_steepest, 1e-9);
        EXPECT_NEAR(flat, c.at_steepest, 1e-9);
        // With a level run the flattest segment is level.
        sp.m_d1b = -50.0;
        EXPECT_NEAR(c.measure(sp, flat, c.h), c.at_steepest, 1e-9);
        EXPECT_NEAR(flat, c.at_flattest, 1e-9);
        // Without a lower fill line both read the level values.
        sp.m_d0b = -1000.0;
        sp.m_d1b = -1000.0;
        EXPECT_NEAR(c.measure(sp, flat, c.h), c.at_flattest, 1e-9);
        EXPECT_NEAR(flat, c.at_flattest, 1e-9);
        sp.m_d0b = -50.0;
        sp.m_d1b = -260.0;
    }
}

// The gap of the fill at its flattest piece: a level tail shorter than one spacing of the fill
// members (six of 12 here: 153.9 apart level) leaves no opening of its own and reads the slope's
// gap; one as long as a landing (200) reads the level gap however far apart the members are.
TEST_F(SidePartMeasures, LevelTailsShorterThanTheMembersSpacing)
{
    const double level = 1000 - 10 - 148.3, sloped = 1000 * kCos - 10 - 148.3;
    struct Case {
        double tail;
        int nbeams;
        bool reads_level;
    } const cases[] = {{10.0, 4, false}, {150.0, 4, false}, {180.0, 4, true},  {200.0, 4, true},
                       {10.0, 0, false}, {180.0, 0, false}, {200.0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tail << " level at the end, " << c.nbeams << " middle bars");
        // The fill's level run past the last nosing, cut back to the tail.
        sp.m_d1b = 0.0;
        KCPointLine fill;
        ASSERT_EQ(sp.GetLowerFill3DLine(fill), 1);
        const double run = fill.m_points[fill.m_npoints - 1].station - fill.m_points[fill.m_npoints - 2].station;
        sp.m_d1b = c.tail - run;
        sp.m_fill_nbeams = c.nbeams;
        ASSERT_EQ(sp.GetLowerFill3DLine(fill), 1);
        const BCLinePoint& end = fill.m_points[fill.m_npoints - 1];
        const BCLinePoint& before = fill.m_points[fill.m_npoints - 2];
        ASSERT_NEAR(end.station - before.station, c.tail, 1e-6);
        ASSERT_NEAR(end.z, before.z, 1e-6);
        const int n = c.nbeams + 2;
        double flat = 0.0;
        EXPECT_NEAR(sp.GetFillGapRangeSloped(flat, 0), (sloped - n * 12.0) / (n - 1), 1e-9);
        EXPECT_NEAR(flat, ((c.reads_level ? level : sloped) - n * 12.0) / (n - 1), 1e-9);
    }
}

// The slope range over the pieces of a line at least so long: a piece of no length (the end of
// a line cut at a point it has) and a short level tail take no part; a line of short pieces
// only is measured on all of them.
TEST(SidePartMeasuresSlopes, PiecesShorterThanTheLeastLengthTakeNoPart)
{
    const double slope = std::atan2(750.0, 850.0);
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        double least, lo, hi;
    } const cases[] = {
        {"a piece of no length", {{50, 237.5}, {900, 987.5}, {900, 987.5}}, 165.9, slope, slope},
        {"the same counting every piece", {{50, 237.5}, {900, 987.5}, {900, 987.5}}, 0.0, 0.0, slope},
        {"a level tail of 20", {{50, 237.5}, {900, 987.5}, {920, 987.5}}, 165.9, slope, slope},
        {"a landing of 600", {{50, 237.5}, {900, 987.5}, {1500, 987.5}}, 165.9, 0.0, slope},
        {"short pieces only", {{0, 0}, {20, 0}, {40, 10}}, 165.9, 0.0, std::atan2(10.0, 20.0)},
    };
    for (const Case& c : cases) {
        KCPointLine line;
        line.SetFromPointAngleLength(0.0, 0.0, std::numbers::pi / 2.0, 2000.0);
        for (const auto& [st, z] : c.points)
            line.AddPointAtStation(st, z, 1, 0);
        double lo = 9.0, hi = 9.0;
        railing_ops::SlopeRange(line, c.least, lo, hi);
        EXPECT_NEAR(lo, c.lo, 1e-9) << c.name;
        EXPECT_NEAR(hi, c.hi, 1e-9) << c.name;
    }
}

// A side part with landings before and after its corner reads the level gap there.
TEST(SidePartMeasuresLanding, FillGapOnTheLanding)
{
    FakeStair stair;
    ACBanister ban;
    PlaceRailing(stair, ban, 2);
    const double level = 1000 - 10 - 148.3, sloped = 1000 * kCos - 10 - 148.3;
    for (int i : {0, 1, 3, 4}) {
        double flat = 0.0;
        EXPECT_NEAR(ban.m_side_parts[i].GetFillGapRangeSloped(flat, 0), (sloped - 72.0) / 5.0, 1e-9) << i;
        EXPECT_NEAR(flat, (level - 72.0) / 5.0, 1e-9) << i;
    }
}

TEST_F(SidePartMeasures, BalancedFillHangingFromTheMemberAbove)
{
    sp.m_ban_type = 1;
    sp.m_measure_booms = 0x41;
    sp.m_nbooms = 1;
    double flat = 0;
    // Without a line both slopes are level. A hanging fill's gap to the stringer is measured on
    // its line: without one there is no clear height, only the stringer's rise below 0.
    EXPECT_NEAR(sp.GetBoomStringerGapSloped(flat, 20), -20, 1e-9);
    EXPECT_NEAR(sp.GetBoomHandrailGapSloped(flat), 1000 - 48.3, 1e-9);
    EXPECT_NEAR(sp.GetFillGapRangeSloped(flat, 1), 1000 + 12 - 24, 1e-9);
}

TEST_F(SidePartMeasures, HeightsOverTheSteps)
{
    double largest = 0;
    EXPECT_NEAR(sp.GetHandrailHeightOverSteps(largest), 1000, 1e-9);
    EXPECT_NEAR(largest, 1000, 1e-9);
    sp.m_hhr_step = sp.m_hhr_lnd = 900;
    EXPECT_NEAR(sp.GetHandrailHeightOverSteps(largest), 900, 1e-9);
    sp.m_d0 = sp.m_d1 = -1000;  // a handrail shorter than nothing
    EXPECT_EQ(sp.GetHandrailHeightOverSteps(largest), 1000000);
    EXPECT_EQ(largest, -1000000);
    ACBanisterSidePart empty;
    EXPECT_EQ(empty.GetHandrailHeightOverSteps(largest), 1000000);

    // Half-way along the first tread the fill lies 0.7 x 125 above the first nosing, plus 10
    // square to the slope.
    EXPECT_NEAR(sp.GetLowerFillHeightOverSteps(sp.m_line), 87.5 + 10 / kCos, 1e-9);
    sp.m_lower_boom_dstep = -200;  // everywhere below the nosings
    EXPECT_EQ(sp.GetLowerFillHeightOverSteps(sp.m_line), 0.0);
    sp.m_lower_boom_dstep = 10;
    sp.m_d0b = sp.m_d1b = -1000;  // no fill line
    EXPECT_EQ(sp.GetLowerFillHeightOverSteps(sp.m_line), 0.0);
}

// A handrail on control points a user set: one of them half-way between the nosings at 500 and
// 750, 300 below the height set, the others at every place where the line through the nosings
// bends or meets that one. Every nosing still reads 1000, but between them the handrail comes
// down to 700 over the nosing line, and its lower fill, parallel to it 10 above the nosings,
// runs 202.5 into the tread of the nosing at 500 (0.7 x 125 higher at 625, less 10, less 300).
TEST_F(SidePartMeasures, WholeLinesDipBetweenTheNosings)
{
    sp.m_ban_type = 1;
    sp.m_ncontrols = 0;
    for (double s : {0.0, 600.0, 625.0, 650.0, 1250.0, 1500.0})
        ASSERT_EQ(sp.AddControlPoint(s), 1) << s;
    ASSERT_EQ(sp.m_ncontrols, 6);
    double largest = 0, at_nosings = 0;
    EXPECT_NEAR(sp.GetHandrailHeightOverSteps(at_nosings), 1000, 1e-9);
    EXPECT_NEAR(sp.GetHandrailHeightOverNosingLine(largest), 1000, 1e-9);
    EXPECT_NEAR(largest, 1000, 1e-9);
    EXPECT_NEAR(sp.GetLowerFillDepthBelowTreads(sp.m_line), -10, 1e-9);

    sp.m_controls[2].m_extra_h = -300;
    EXPECT_NEAR(sp.GetHandrailHeightOverSteps(at_nosings), 1000, 1e-9);
    EXPECT_NEAR(sp.GetHandrailHeightOverNosingLine(largest), 700, 1e-9);
    EXPECT_NEAR(largest, 1000, 1e-9);
    EXPECT_NEAR(sp.GetLowerFillDepthBelowNosings(), -10, 1e-9);
    EXPECT_NEAR(sp.GetLowerFillDepthBelowTreads(sp.m_line), 202.5, 1e-9);

    // Raised 300 instead: 1300 at most, the fill clear of every tread.
    sp.m_controls[2].m_extra_h = 300;
    EXPECT_NEAR(sp.GetHandrailHeightOverNosingLine(largest), 1000, 1e-9);
    EXPECT_NEAR(largest, 1300, 1e-9);
    EXPECT_NEAR(sp.GetLowerFillDepthBelowTreads(sp.m_line), -10, 1e-9);

    // No handrail or fill line, no measure.
    sp.m_ncontrols = 1;
    EXPECT_EQ(sp.GetHandrailHeightOverNosingLine(largest), 1000000);
    EXPECT_EQ(largest, -1000000);
    EXPECT_EQ(sp.GetLowerFillDepthBelowTreads(sp.m_line), railing_ops::kNoNosingBelow);
}

// A handrail that its end offsets end short of the flight's last nosings or start after its
// first (as a handrail off the edge ends where it meets the next flight's at an inner corner of
// winders) stands 1000 over every nosing it runs over. The nosings beyond its ends have no
// handrail over them: read at the height of its nearest end they gave as little as 755 after it
// and as much as 1420 before it.
TEST_F(SidePartMeasures, AHandrailEndingShortIsReadOverTheNosingsItRunsOver)
{
    struct Case {
        const char* name;
        double d0, d1;
    };
    const Case cases[] = {
        {"as laid out", 0.0, 0.0},
        {"ending one nosing short", 0.0, -400.0},
        {"ending two nosings short", 0.0, -600.0},
        {"starting three nosings late", -600.0, 0.0},
        {"short at both ends", -400.0, -400.0},
    };
    for (const Case& c : cases)
        for (int corners : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", corners " + std::to_string(corners));
            sp.m_d0 = c.d0;
            sp.m_d1 = c.d1;
            double largest = 0;
            EXPECT_NEAR(sp.GetHandrailHeightOverNosingLine(largest, corners), 1000, 1e-9);
            EXPECT_NEAR(largest, 1000, 1e-9);
        }
}

TEST_F(SidePartMeasures, TestCube)
{
    // Treads 175 apart and 40 thick leave 135: the cube stands on each tread against the next
    // nosing, and the fill 10 above the nosing line crosses every one.
    EXPECT_EQ(sp.CheckGapBelowFill(sp.m_line), 1);
    sp.m_lower_boom_dstep = 200;  // high above: the cube passes under it
    EXPECT_EQ(sp.CheckGapBelowFill(sp.m_line), 0);
    sp.m_lower_boom_dstep = 10;
    sp.m_d0b = sp.m_d1b = -1000;  // no fill line is no finding
    EXPECT_EQ(sp.CheckGapBelowFill(sp.m_line), 0);
    KCPointLine two;
    two.SetFromPointAngleLength(0, 0, 0, 100);
    two.AddPointAtStation(0, 0, 1, 0);
    two.AddPointAtStation(100, 0, 1, 0);
    EXPECT_EQ(sp.CheckGapBelowFill(two), 0);

    // A step line whose points between the nosings lie half-way: nosings at 0, 250, 500, 750
    // (175, 350, 525, 700).
    KCPointLine steps;
    steps.SetFromPointAngleLength(0, 0, 0, 750);
    for (int k = 0; k < 4; ++k) {
        steps.AddPointAtStation(250.0 * k, 175.0 * (k + 1), 1, 0x200);
        if (k < 3)
            steps.AddPointAtStation(250.0 * k + 125, 175.0 * (k + 1), 1, 0x400);
    }
    steps.UpdateSignedStations();
    // The fill level at 300 up to 250, rising to 900 at 500, level after.
    KCPointLine fill;
    fill.SetFromPointAngleLength(0, 0, 0, 750);
    fill.AddPointAtStation(0, 300, 1, 0);
    fill.AddPointAtStation(250, 300, 1, 0);
    fill.AddPointAtStation(500, 900, 1, 0);
    fill.AddPointAtStation(750, 900, 1, 0);
    fill.UpdateSignedStations();
    struct Case {
        double step_d;
        int n;
        int result;  // 1 where the fill comes down into the cube's stations below its top
        double left, right, top;
    };
    const Case cases[] = {
        {40, 0, 1, 100, 250, 325},  // against the next nosing, on tread 0
        {40, 1, 0, 350, 500, 500},
        {40, 2, 0, 600, 750, 675},
        {20, 0, 1, -25, 125, 325},  // open risers of 155: at the point between the nosings
        {20, 1, 1, 225, 375, 500},
        {20, 2, 0, 475, 625, 675},
        {40, 3, 0, 0, 0, 0},  // beyond the last tread
        {40, -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step_d << " " << c.n);
        sp.m_step_d = c.step_d;
        double left = 0, right = 0, top = 0;
        EXPECT_EQ(sp.GetGapCubeAtStep(c.n, steps, fill, left, right, top), c.result);
        EXPECT_NEAR(left, c.left, 1e-9);
        EXPECT_NEAR(right, c.right, 1e-9);
        EXPECT_NEAR(top, c.top, 1e-9);
    }
}

TEST(SidePartMeasuresLowest, LowestMember)
{
    struct Case {
        int fb_valid;
        double fb_dstep, fb_dlnd;
        int result;
        double position, over_steps, over_landings;
    };
    // Fill line at 5 + 20 + 30 = 55, the foot bracket's at 5 + 20 + 40 = 65.
    const Case cases[] = {
        {0, -150, 0, 0, 55, 10, 10},
        {1, -150, 0, 1, 65, -150, 0},
        {1, 20, 5, 0, 55, 10, 5},
        {2, 20, 15, 0, 55, 10, 10},
    };
    for (const Case& c : cases) {
        ACBanisterSidePart sp;
        sp.m_dhr = 5;
        sp.m_dhr_post = 20;
        sp.m_post_fill_d = 30;
        sp.m_post_fb_d = 40;
        sp.m_fb_valid = c.fb_valid;
        sp.m_fb_dstep = c.fb_dstep;
        sp.m_fb_dlnd = c.fb_dlnd;
        double p = 0, s = 0, l = 0;
        EXPECT_EQ(sp.GetLowestMemberOffsets(p, s, l), c.result);
        EXPECT_EQ(p, c.position);
        EXPECT_EQ(s, c.over_steps);
        EXPECT_EQ(l, c.over_landings);
    }
}

// --- Measures of a railing side ---

using RailingMeasures = PlacedRailing;

TEST_P(RailingMeasures, GapRanges)
{
    // Defaults: handrail 48.3 high 1000 over steps and landings, upper bar 100 below it square
    // to the slope, lower fill line 10 over the steps and landings, bars of 12, four middle
    // bars. Clear heights: landing 1000 - 48.3 - 100 - 10 = 841.7; steps
    // cos a (1000 - 10) - 100 - 48.3.
    const double land = 841.7, step = kCos * 990 - 148.3;
    const double step_vertical = kCos * 890 - 48.3;
    const double a2 = std::atan2(175.0, 300.0);
    const double step2 = std::cos(a2) * 990 - 148.3;
    auto gap = [](double h, int n) { return (h - 12) / (n + 1) - 12; };
    struct Case {
        const char* name;
        int bits, nbeams, baseline;
        double slope2;
        double smallest, largest;
    };
    const Case cases[] = {
        {"landing and steps", 3, 4, 0, 0, gap(step, 4), 153.94},
        {"upper distance vertical", 2, 4, 0, 0, gap(step_vertical, 4), 153.94},
        {"the default word 67 measures square", 67, 4, 0, 0, gap(step, 4), 153.94},
        {"fill base line mid-tread", 3, 4, 1, 0, gap(step + std::sin(kSlope) * 125, 4), 153.94},
        {"second going", 3, 4, 0, a2, gap(step, 4), 153.94},
        {"negative middle count", 3, -1, 0, 0, gap(step, 0), gap(land, 0)},
    };
    for (int side : {0, 1}) {
        for (int f = 0; f < Flights(); ++f) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << " side " << side << " flight " << f);
                ACBanisterSidePart& sp = Part(side, f);
                sp.m_measure_booms = c.bits;
                sp.m_fill_nbeams = c.nbeams;
                sp.m_baseline = c.baseline;
                sp.m_slope2 = c.slope2;
                sp.m_going2 = 300;
                double largest = 0;
                EXPECT_NEAR(ban.GetFillGapRange(f, side, largest), c.smallest, 1e-9);
                EXPECT_NEAR(largest, c.largest, 1e-9);
                if (c.slope2 != 0) {
                    EXPECT_GT(gap(step2, 4), c.smallest);  // the flatter going gives a third sample
                    sp.m_slope2 = 1.0;
                    EXPECT_NEAR(ban.GetFillGapRange(f, side, largest), gap(std::cos(1.0) * 990 - 148.3, 4), 1e-9);
                }
                sp.m_slope2 = 0;
                sp.m_baseline = 0;
            }
            ACBanisterSidePart& sp = Part(side, f);
            sp.m_measure_booms = 3;
            sp.m_fill_nbeams = 4;
            double largest = 0;
            // Two bars of 12 as the members of the fill of bars along the handrail.
            EXPECT_NEAR(ban.GetBoomGapRange(f, side, largest), step - 24, 1e-9);
            EXPECT_NEAR(largest, land - 24, 1e-9);
            ban.m_fill[side] = 4;  // booms: 5 + 5
            EXPECT_NEAR(ban.GetBoomGapRange(f, side, largest), step - 10, 1e-9);
            ban.m_fill[side] = 130;

            // Over the steps 10 cos a, over the landings 10; less a lateral stringer's rises.
            EXPECT_NEAR(ban.GetBoomStringerGapRange(f, side, largest), 10 * kCos, 1e-9);
            EXPECT_NEAR(largest, 10, 1e-9);
            sp.m_constr_type = 3;
            ban.m_string_rise_step[side] = 5;
            ban.m_string_rise_lnd[side] = 3;
            EXPECT_NEAR(ban.GetBoomStringerGapRange(f, side, largest), 10 * kCos - 5, 1e-9);
            EXPECT_NEAR(largest, 7, 1e-9);
            sp.m_constr_type = 0;
        }
    }
}

TEST_P(RailingMeasures, BoomHandrailGap)
{
    struct Case {
        const char* name;
        int nbooms, bits;
        double hhr_step;
        double smallest, largest;
    };
    const double step_one = kCos * 990 - 12 - 48.3;
    const Case cases[] = {
        {"no booms", 0, 3, 900, 900, 1000},
        {"two booms, square", 2, 3, 1000, 100, 100},
        {"two booms, vertical", 2, 2, 1000, 100 * kCos, 100},
        {"one boom", 1, 3, 1000, step_one, 1000 - 48.3 - 12 - 10},
        {"one boom, bits unused", 1, 0, 1000, step_one, 1000 - 48.3 - 12 - 10},
    };
    for (int side : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " side " << side);
            ACBanisterSidePart& sp = Part(side, 0);
            ban.m_nbooms[side] = c.nbooms;
            sp.m_measure_booms = c.bits;
            sp.m_hhr_step = c.hhr_step;
            double largest = 0;
            EXPECT_NEAR(ban.GetBoomHandrailGapRange(0, side, largest), c.smallest, 1e-9);
            EXPECT_NEAR(largest, c.largest, 1e-9);
        }
    }
    double largest = 7;
    EXPECT_EQ(ban.GetBoomHandrailGapRange(3, 0, largest), 0.0);
    EXPECT_EQ(largest, 0.0);
    EXPECT_EQ(ban.GetFillGapRange(-1, 1, largest), 0.0);
}

TEST_P(RailingMeasures, MemberClearanceAndUsableWidth)
{
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        // With the handrail on the stair edge its half width reaches into the stair.
        EXPECT_NEAR(ban.GetMinMemberClearance(side), -24.15, 1e-9);
        // The fill of bars along the handrail bounds the usable width: fill line less 6.
        EXPECT_NEAR(ban.GetUsableWidthBoundary(side), -6.0, 1e-9);
    }
    // Moving the outer side out changes only the outer side's measures.
    for (int f = 0; f < Flights(); ++f) {
        Part(1, f).m_dhr = 50;
        Part(1, f).m_dhr_post = 30;
    }
    ban.m_prof_post[1].m_b = 60;  // a post of 60 across
    EXPECT_NEAR(ban.GetMinMemberClearance(1), 50 - 24.15, 1e-9);
    EXPECT_NEAR(ban.GetUsableWidthBoundary(1), 80 - 6, 1e-9);
    EXPECT_NEAR(ban.GetMinMemberClearance(0), -24.15, 1e-9);
    EXPECT_NEAR(ban.GetUsableWidthBoundary(0), -6.0, 1e-9);
    // Far outside the clearance stops at 1000.
    for (int f = 0; f < Flights(); ++f)
        Part(1, f).m_dhr = 5000;
    EXPECT_EQ(ban.GetMinMemberClearance(1), 1000.0);
}

TEST(RailingMeasuresWidth, FillAndFootBracket)
{
    // The post line 100 out, the fill line 30 beyond it, the foot bracket 40 beyond it.
    struct Case {
        const char* name;
        int fill, nbooms, fb_valid;
        double clearance, boundary;
    };
    const Case cases[] = {
        {"bars along the handrail", 130, 2, 0, 100 - 24.15, 130 - 6},
        {"vertical bars between booms", 4, 2, 0, 100 - 24.15, 130 - 15},
        {"surface fill", 0x101, 2, 0, 100 - 24.15, 1000000},
        {"surface fill word without kind", 0x100, 2, 0, 100 - 24.15, 130 - 5},
        {"no fill members", 1, 0, 0, 100 - 24.15, 1000000},
        {"foot bracket lowest", 130, 2, 1, 100 - 24.15, 140 - 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStair stair;
        ACBanister ban;
        stair.Place(ban, 1);
        ban.m_fill[0] = c.fill;
        ban.m_nbooms[0] = c.nbooms;
        ACBanisterSidePart& sp = ban.m_side_parts[0];
        sp.m_dhr = 100;
        sp.m_post_fill_d = 30;
        sp.m_post_fb_d = 40;
        sp.m_fb_valid = c.fb_valid;
        EXPECT_NEAR(ban.GetMinMemberClearance(0), c.clearance, 1e-9);
        EXPECT_NEAR(ban.GetUsableWidthBoundary(0), c.boundary, 1e-9);
    }
    // The widest fill member sets the clearance of a fill that reaches into the stair.
    FakeStair stair;
    ACBanister ban;
    stair.Place(ban, 1);
    ACBanisterSidePart& sp = ban.m_side_parts[0];
    sp.m_dhr = 100;
    sp.m_post_fill_d = -90;
    ban.m_fill[0] = 4;
    ban.m_prof_bar[0].m_b = 40;
    EXPECT_NEAR(ban.GetMinMemberClearance(0), 10 - 20, 1e-9);  // max(30, 30, 40) / 2
    ban.m_fill[0] = 1;
    ban.m_nbooms[0] = 0;
    ban.m_fill_d[0] = 50;
    EXPECT_NEAR(ban.GetMinMemberClearance(0), 10 - 25, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RailingMeasures, testing::ValuesIn(kRailingLayouts), RailingLayoutName);

}  // namespace
