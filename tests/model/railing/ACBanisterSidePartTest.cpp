#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "model/railing/ACBanisterSidePart.h"
#include "tests/common/TraceCapture.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct P {
    double station, z;
    int type;
};

// A side line along +y from the origin with the given points.
KCPointLine MakeLine(double length, const std::vector<P>& pts)
{
    KCPointLine l;
    l.SetFromPointAngleLength(0.0, 0.0, 0.0, length);
    for (const P& p : pts)
        l.AddPointAtStation(p.station, p.z, 1, p.type);
    l.UpdateSignedStations();
    if (!pts.empty()) {
        l.m_user_d1 = pts.front().z;
        l.m_user_d2 = pts.back().z;
    }
    return l;
}

std::vector<P> Points(const KCPointLine& l)
{
    std::vector<P> v;
    for (int i = 0; i < l.m_npoints; ++i)
        v.push_back({l.m_points[i].station, l.m_points[i].z, l.m_points[i].type});
    return v;
}

using kctest::TraceCapture;

TEST(ACBanisterSidePart, Defaults)
{
    const ACBanisterSidePart sp;
    EXPECT_EQ(sp.m_type, 100);
    EXPECT_EQ(sp.m_valid_mask, 7);
    EXPECT_EQ(sp.m_measure_booms, 3);  // the lower fill stands on the steps
    EXPECT_EQ(sp.m_post_measurement, 1);
    EXPECT_EQ(sp.m_fill_nbeams, 4);
    const double doubles[][2] = {
        {sp.m_r0, -1}, {sp.m_r1, -1}, {sp.m_hhr_lnd, 1000}, {sp.m_hhr_step, 1000},
        {sp.m_upper_boom_dhandrail, 100}, {sp.m_lower_boom_dstep, 10}, {sp.m_lower_boom_dlnd, 10},
        {sp.m_r0b, -2}, {sp.m_r1b, -2}, {sp.m_d0b, -50}, {sp.m_d1b, -50}, {sp.m_r0fb, -2}, {sp.m_r1fb, -2},
        {sp.m_fb_dstep, -150}, {sp.m_fb_dlnd, 0}, {sp.m_post_step_ds0, 20}, {sp.m_post_step_ds1, 20},
        {sp.m_post_step_ds2, 0}, {sp.m_post_step_dl, 100}, {sp.m_dstep_raster, 60}, {sp.m_min_dpost, 10},
        {sp.m_fill_dmax, 100},
    };
    for (const auto& d : doubles)
        EXPECT_EQ(d[0], d[1]);
    EXPECT_EQ(sp.m_nposts, 0);
    EXPECT_EQ(sp.m_ncontrols, 0);
    EXPECT_EQ(sp.m_line.m_npoints, 0);
    EXPECT_EQ(sizeof(PostRecord), 64u);
    EXPECT_EQ(sizeof(ControlRecord), 64u);
}

// --- Base lines from the steps ---

struct CalcLineCase {
    const char* name;
    std::vector<P> in;
    double length;
    int kind;
    int baseline, fb_mask, going_split;
    double overlap;
    std::vector<P> expected;
};

TEST(ACBanisterSidePart, CalcLineTable)
{
    const int N = 0x200;
    const CalcLineCase cases[] = {
        {"two points without nosing", {{0, 100, 0}, {1000, 100, 0}}, 1000, 1, 0, 0, -1, 0, {{0, 100, 0}, {1000, 100, 8}}},
        {"two nosings one going apart", {{0, 175, N}, {250, 350, N}, {500, 350, 0x400}}, 500, 1, 0, 0, -1, 0,
         {{0, 175, 4}, {250, 350, 0}, {500, 350, 8}}},
        {"after the going switch", {{0, 175, N}, {250, 350, N}, {500, 350, 0x400}}, 500, 1, 0, 0, 0, 0,
         {{0, 175, 5}, {250, 350, 0}, {500, 350, 8}}},
        {"landing longer than a going", {{0, 175, N}, {1000, 350, N}, {1250, 350, 0x400}}, 1250, 1, 0, 0, -1, 0,
         {{0, 175, 1}, {750, 175, 4}, {1000, 350, 0}, {1250, 350, 8}}},
        {"fill through the middle of the treads", {{0, 175, N}, {250, 350, N}, {500, 350, 0x400}}, 500, 2, 1, 0, -1,
         0, {{125, 175, 4}, {375, 350, 0}, {625, 350, 8}}},
        {"foot bracket at the rear edges", {{0, 175, N}, {250, 350, N}, {500, 350, 0x400}}, 500, 3, 0, 1, -1, 30,
         {{280, 175, 4}, {530, 350, 0}, {780, 350, 8}}},
    };
    for (const CalcLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ACBanisterSidePart sp;
        sp.m_going = 250.0;
        sp.m_overlap = c.overlap;
        sp.m_baseline = c.baseline;
        sp.m_fb_mask = c.fb_mask;
        sp.m_going_split = c.going_split;
        sp.m_line = MakeLine(c.length, c.in);
        KCPointLine out;
        ASSERT_EQ(sp.CalcLine(sp.m_line, out, c.kind), 0);
        const std::vector<P> got = Points(out);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].station, c.expected[i].station, 1e-9) << i;
            EXPECT_NEAR(got[i].z, c.expected[i].z, 1e-9) << i;
            EXPECT_EQ(got[i].type, c.expected[i].type) << i;
        }
    }
}

TEST(ACBanisterSidePart, BaseLineFailures)
{
    TraceCapture trace;
    ACBanisterSidePart sp;
    sp.m_going = 250.0;
    KCPointLine out;
    sp.m_line = MakeLine(100, {{0, 0, 0}});
    EXPECT_EQ(sp.CalcLine(sp.m_line, out, 1), -1);
    sp.m_line = MakeLine(100, {{0, 0, 0}, {100, 0, 0}});
    EXPECT_EQ(sp.CalcLine(sp.m_line, sp.m_line, 1), -1);
    EXPECT_EQ(sp.CalcLineBalanced(1, out, sp.m_line, 1000.0), -1);  // no control points
    sp.ResetControlPoints(0);
    ASSERT_EQ(sp.m_ncontrols, 2);
    EXPECT_EQ(sp.CalcLineBalanced(1, out, sp.m_line, 1000.0), 0);
    EXPECT_EQ(trace.Errors().size(), 3u);
}

// --- Offsets, post range and validity ---

TEST(ACBanisterSidePart, Offsets)
{
    ACBanisterSidePart sp;
    sp.m_line = MakeLine(1000, {{0, 0, 0}, {1000, 0, 0}});
    sp.m_d0 = 12.0;
    sp.m_r0 = 0.0;  // a bend mode at a flight start without a corner
    EXPECT_EQ(sp.GetHandrailStartOffset(0), 12.0);
    sp.m_r0b = -3.0;
    sp.m_nposts = 1;
    EXPECT_EQ(sp.GetFillStartOffset(5.0), 0.0);
    sp.m_nposts = 0;
    sp.m_post_d = 42.4;
    double upper = 0.0;
    EXPECT_EQ(sp.GetPostRange(upper), -12.0);
    sp.m_d0 = 0.0;
    EXPECT_EQ(sp.GetPostRange(upper), 0.0);
    EXPECT_NEAR(upper, 1000.0 + 21.2, 1e-12);

    // Right turn at the end with the handrail 30 to the right: the meeting point lies 30 before
    // the corner on the inner side.
    sp.m_angle1 = kPi / 2.0;
    sp.m_r1 = 0.0;
    sp.m_dhr = 30.0;
    sp.m_dhr_next = 30.0;
    EXPECT_NEAR(sp.GetHandrailEndOffset(), -30.0, 1e-6);
    sp.m_side = 1;
    EXPECT_NEAR(sp.GetHandrailEndOffset(), 30.0, 1e-6);

    // The handrail's plan segment: the side line moved by the handrail distance, reaching the
    // start offset before its start and the end offset beyond its end (free ends here).
    ACBanisterSidePart seg;
    seg.m_line = MakeLine(1000, {{0, 0, 0}, {1000, 0, 0}});
    seg.m_d0 = 70.0;
    seg.m_d1 = 40.0;
    BCLine plan;
    ASSERT_EQ(seg.GetHandrailPlanSegment(&plan), 1);
    EXPECT_NEAR(plan.m_length, 1000.0 + 70.0 + 40.0, 1e-9);
    EXPECT_NEAR(plan.m_y1, -70.0, 1e-9);
    EXPECT_NEAR(plan.m_y2, 1040.0, 1e-9);
}

TEST(ACBanisterSidePart, Validity)
{
    ACBanisterSidePart sp;
    sp.m_line = MakeLine(300, {{0, 0, 0}, {300, 0, 0}});
    EXPECT_EQ(sp.IsValid(), 1);
    sp.m_d0 = -200.0;
    sp.m_d1 = -150.0;
    EXPECT_EQ(sp.IsValid(), 0);
    sp.m_valid_mask = 0;
    EXPECT_EQ(sp.IsValid(), 1);
}

TEST(ACBanisterSidePart, FillFlagsAndCutMask)
{
    ACBanisterSidePart sp;
    sp.m_post_fill_d = 20.0;
    sp.m_r0b = -3.0;
    int word = 0x84 | 8;
    sp.SetFillFlags(word);
    EXPECT_EQ(word, 0x84 | 8);
    EXPECT_EQ(sp.m_fill_flags, 0x84 | 8);
    EXPECT_EQ(sp.m_r0b, -1.0);
    sp.m_post_fill_d = 0.0;
    sp.SetFillFlags(word);
    EXPECT_EQ(word, 0x84);

    sp.m_cut_mask = 63;
    sp.m_cut_allow = 0x3F & ~0x20;
    sp.m_r0b = -2.0;
    sp.m_r1b = -1.0;
    sp.m_r0fb = -2.0;
    sp.m_cr0 = 1.0;
    sp.UpdateCutMask();
    EXPECT_EQ(sp.m_cut_mask, 2 | 4 | 0x10);
}

// --- Posts and control points ---

ACBanisterSidePart PostSide()
{
    ACBanisterSidePart sp;
    sp.m_line = MakeLine(1000, {{0, 175, 0x200}, {250, 175, 0x400}, {250, 350, 0x200}, {500, 350, 0x400},
                                {500, 525, 0x200}, {1000, 525, 0x400}});
    sp.m_step_line = sp.m_line;
    sp.m_post_d = 40.0;
    double upper = 0.0;
    sp.GetPostRange(upper);
    return sp;
}

TEST(ACBanisterSidePart, PostInsertion)
{
    ACBanisterSidePart sp = PostSide();
    for (int i = 0; i < BAN_MAX_POSTS; ++i)
        ASSERT_EQ(sp.AddPost(0, i * 5.0), 1);
    EXPECT_EQ(sp.AddPost(0, 10.0), 0);
    EXPECT_EQ(sp.m_nposts, BAN_MAX_POSTS);

    sp = PostSide();
    sp.m_flight = 2;
    sp.AddPost(0, 300.0);
    sp.AddPost(0x800, 300.0);
    sp.AddPost(0, 5000.0);  // clamped into the post range
    ASSERT_EQ(sp.m_nposts, 3);
    EXPECT_EQ(sp.m_posts[0].m_flags, 0x800 | 2);
    EXPECT_EQ(sp.m_posts[0].m_word, POST_RECORD_WORD);
    EXPECT_EQ(sp.m_posts[2].m_station, sp.m_post_range1);
    EXPECT_EQ(sp.m_posts[0].m_length_below, 100.0);
    EXPECT_NEAR(sp.m_posts[0].m_y, 300.0, 1e-12);
}

TEST(ACBanisterSidePart, PostFootWithoutStringerLine)
{
    // No stringer line: every measurement takes the step below the post.
    for (int measurement : {0, 1, 2, 3}) {
        SCOPED_TRACE(measurement);
        ACBanisterSidePart sp = PostSide();
        sp.m_post_measurement = measurement;
        sp.m_constr_type = 3;
        sp.AddPost(0, 400.0);
        EXPECT_NEAR(sp.m_posts[0].m_z, 350.0 - 20.0, 1e-12);
    }
}

// Posts on a lateral stringer stand the posts' distance below its top line, square to its
// slope; their feet follow every change of that line and distance, a point moved in place, a
// new slope, and a copy of the side part changed on its own keeps apart from the original.
TEST(ACBanisterSidePart, PostFeetFollowTheStringerLine)
{
    // A stringer rising from z0 at the slope m, a point halfway on it.
    auto stringer = [](double z0, double m) {
        return MakeLine(1000, {{0, z0, 0}, {500, z0 + 500 * m, 0}, {1000, z0 + 1000 * m, 0}});
    };
    auto foot = [](double z0, double m, double d, double s) { return z0 + m * s - d * std::sqrt(1.0 + m * m); };
    const double stations[] = {150.0, 400.0, 500.0, 820.0};
    ACBanisterSidePart sp = PostSide();
    sp.m_constr_type = 3;
    sp.m_post_measurement = 1;
    sp.m_string_line = stringer(200.0, 0.7);
    for (double s : stations)
        ASSERT_EQ(sp.AddPost(0, s), 1);
    auto expect_feet = [&](const ACBanisterSidePart& part, double z0, double m, const char* what) {
        ASSERT_EQ(part.m_nposts, 4) << what;
        for (int i = 0; i < part.m_nposts; ++i)
            EXPECT_NEAR(part.m_posts[i].m_z, foot(z0, m, part.m_post_step_ds0, stations[i]), 1e-9) << what << " " << i;
    };
    expect_feet(sp, 200.0, 0.7, "placed");
    const ACBanisterSidePart before(sp);

    // The same line raised in place, point by point, then given another slope.
    for (int i = 0; i < sp.m_string_line.m_npoints; ++i)
        sp.m_string_line.m_points[i].z += 100.0;
    sp.UpdatePosts();
    expect_feet(sp, 300.0, 0.7, "raised");
    for (int i = 0; i < sp.m_string_line.m_npoints; ++i)
        sp.m_string_line.m_points[i].z = 300.0 + 0.5 * sp.m_string_line.m_points[i].station;
    sp.UpdatePosts();
    expect_feet(sp, 300.0, 0.5, "another slope");
    sp.m_post_step_ds0 = 45.0;
    sp.UpdatePosts();
    expect_feet(sp, 300.0, 0.5, "another distance");

    // The copy taken before keeps the first line; changed on its own, it follows its own.
    ACBanisterSidePart copy(before);
    copy.UpdatePosts();
    expect_feet(copy, 200.0, 0.7, "copy");
    copy.m_string_line = stringer(0.0, 0.6);
    copy.UpdatePosts();
    expect_feet(copy, 0.0, 0.6, "copy changed");
    sp.UpdatePosts();
    expect_feet(sp, 300.0, 0.5, "original after the copy changed");
}

TEST(ACBanisterSidePart, DistributePosts)
{
    ACBanisterSidePart sp = PostSide();
    sp.AddPost(0, 100.0);
    sp.AddPost(0, 900.0);
    EXPECT_EQ(sp.DistributePosts(1), 0.0);
    EXPECT_EQ(sp.m_posts[0].m_station, 100.0);
    EXPECT_EQ(sp.m_posts[1].m_station, 900.0);
    sp.AddPost(0x1000, 200.0);
    EXPECT_EQ(sp.DistributePosts(1), 400.0);
    EXPECT_EQ(sp.m_posts[1].m_station, 500.0);
    EXPECT_EQ(sp.m_posts[1].m_flags & 0x1000, 0x1000);
    // Aligned to the steps: the middle post moves behind the last step point before it.
    EXPECT_EQ(sp.DistributePosts(2), 400.0);
    EXPECT_EQ(sp.m_posts[1].m_station, 500.0 + 60.0);
}

TEST(ACBanisterSidePart, PostPositionsAndDeletion)
{
    ACBanisterSidePart sp = PostSide();
    sp.AddPost(0, 300.0);
    EXPECT_EQ(sp.IsPostPosFree(300.0 + 49.0), 0);
    EXPECT_EQ(sp.IsPostPosFree(300.0 + 51.0), 1);
    EXPECT_EQ(sp.IsPostPosFree(-10.0), 0);
    sp.m_corner_post = 2;
    EXPECT_EQ(sp.IsPostPosFree(600.0), 0);

    sp.m_posts[0].m_flags |= POST_FLAG_SELECTED | POST_FLAG_CORNER;
    sp.AddPost(POST_FLAG_SELECTED, 700.0);
    sp.DeleteSelectedPosts();
    ASSERT_EQ(sp.m_nposts, 1);
    EXPECT_EQ(sp.m_posts[0].m_station, 300.0);
}

TEST(ACBanisterSidePart, CornerPosts)
{
    ACBanisterSidePart sp = PostSide();
    sp.m_angle0 = kPi / 2.0;
    sp.m_corner_post = 1;
    sp.UpdateCornerPosts();
    ASSERT_EQ(sp.m_nposts, 1);
    EXPECT_EQ(sp.m_posts[0].m_flags & POST_FLAG_CORNER, POST_FLAG_CORNER);
    EXPECT_EQ(sp.m_r0b, -3.0);
    // The corner goes: the corner post goes with it, and with fewer than 2 posts the fill end
    // at a post becomes a free end.
    sp.m_angle0 = 0.0;
    sp.UpdateCornerPosts();
    EXPECT_EQ(sp.m_nposts, 0);
    sp.UpdatePosts();
    EXPECT_EQ(sp.m_r0b, -1.0);
}

// A post range that shrank clamps the posts beyond it onto its end: they become one post there,
// the corner post where one of them is one, and a side never holds two posts at one station.
TEST(ACBanisterSidePart, PostsClampedOntoOneStationBecomeOne)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, int>> posts;  // station, flags
        double upper;                                // the post range's new end
        std::vector<std::pair<double, int>> left;
    };
    const std::vector<Case> cases = {
        {"two beyond the end", {{100, 0}, {600, 0}, {900, 0}}, 400.0, {{100, 0}, {400, 0}}},
        {"the corner post stays", {{100, 0}, {600, 0}, {900, POST_FLAG_CORNER}}, 400.0,
         {{100, 0}, {400, POST_FLAG_CORNER}}},
        {"all on the end", {{500, 0}, {600, 0}, {900, 0}}, 300.0, {{300, 0}}},
        {"range large enough", {{100, 0}, {600, 0}}, 900.0, {{100, 0}, {600, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ACBanisterSidePart sp = PostSide();
        for (const auto& [station, flags] : c.posts)
            ASSERT_EQ(sp.AddPost(flags, station), 1);
        sp.m_post_range1 = c.upper;
        sp.UpdatePosts();
        ASSERT_EQ(sp.m_nposts, static_cast<int>(c.left.size()));
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(sp.m_posts[i].m_station, c.left[i].first);
            EXPECT_EQ(sp.m_posts[i].m_flags & POST_FLAG_CORNER, c.left[i].second);
        }
        EXPECT_EQ(sp.m_posts[sp.m_nposts].m_word, 0);  // nothing left beyond the count
    }
}

TEST(ACBanisterSidePart, ControlPoints)
{
    ACBanisterSidePart sp = PostSide();
    for (int i = 0; i < BAN_MAX_CONTROLS; ++i)
        ASSERT_EQ(sp.AddControlPoint(i * 50.0), 1);
    EXPECT_EQ(sp.AddControlPoint(975.0), 0);

    sp.m_ncontrols = 0;
    ASSERT_EQ(sp.AddControlPoint(100.0), 1);
    EXPECT_EQ(sp.AddControlPoint(100.5), 0);
    ASSERT_EQ(sp.AddControlPoint(5000.0), 1);  // clamped to the line's end
    EXPECT_EQ(sp.m_controls[1].m_station, 1000.0);
    EXPECT_EQ(sp.AddControlPoint(999.5), 0);
    EXPECT_NEAR(sp.m_controls[0].m_height, 175.0 + 175.0 * 100.0 / 250.0, 1e-9);

    // Steps: the last point is no nosing, so one point near the end.
    sp.SetControlPointsAtSteps();
    ASSERT_EQ(sp.m_ncontrols, 4);
    EXPECT_NEAR(sp.m_controls[3].m_station, 999.99, 1e-9);
    for (int i = 0; i < sp.m_ncontrols; ++i)
        sp.m_controls[i].m_flags |= CONTROL_FLAG_SELECTED;
    sp.DeleteSelectedControlPoints();
    ASSERT_EQ(sp.m_ncontrols, 2);
    EXPECT_EQ(sp.m_controls[0].m_flags & CONTROL_FLAG_SELECTED, 0);
    EXPECT_NEAR(sp.m_controls[1].m_station, 999.99, 1e-9);
}

TEST(ACBanisterSidePart, ControlPointsOnEmptyLine)
{
    ACBanisterSidePart sp;
    sp.ResetControlPoints(0);
    EXPECT_EQ(sp.m_ncontrols, 0);
    sp.m_ncontrols = 1;
    sp.UpdateEndControlPoints();  // nothing to move with one control point
    EXPECT_EQ(sp.m_controls[0].m_station, 0.0);
    EXPECT_EQ(sp.AddControlPoint(10.0), 0);
}

// The nosing line of PostSide: from (0, 175) up to (500, 525) at the slope 0.7, then level;
// before its start it goes on at the slope of its first segment.
double PostSideNosingZ(double s) { return s < 500.0 ? 175.0 + 0.7 * s : 525.0; }

TEST(ACBanisterSidePart, EndControlPointsFollowTheSideLine)
{
    ACBanisterSidePart sp = PostSide();
    for (double s : {100.0, 300.0, 600.0, 800.0})
        ASSERT_EQ(sp.AddControlPoint(s), 1);
    sp.m_controls[0].m_height = sp.m_controls[3].m_height = 0.0;
    sp.UpdateEndControlPoints();
    ASSERT_EQ(sp.m_ncontrols, 4);
    // The ends sit 0.01 inside the side line at the nosing line's height; the others stay.
    const double expected[4][2] = {
        {0.01, PostSideNosingZ(0.01)}, {300.0, PostSideNosingZ(300.0)}, {600.0, 525.0}, {999.99, 525.0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(sp.m_controls[i].m_station, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(sp.m_controls[i].m_height, expected[i][1], 1e-9) << i;
    }
    // A side line shortened to its first two steps: the last control point follows its end.
    sp.m_line = MakeLine(500, {{0, 175, 0x200}, {250, 175, 0x400}, {250, 350, 0x200}, {500, 350, 0x400}});
    sp.UpdateEndControlPoints();
    EXPECT_NEAR(sp.m_controls[3].m_station, 499.99, 1e-9);
    EXPECT_NEAR(sp.m_controls[3].m_height, 350.0, 1e-9);
    EXPECT_NEAR(sp.m_controls[0].m_height, 175.0 + 0.7 * 0.01, 1e-9);
    // A single control point is no pair of ends: it stays where it is.
    sp.m_ncontrols = 1;
    sp.m_controls[0].m_station = 300.0;
    sp.UpdateEndControlPoints();
    EXPECT_EQ(sp.m_controls[0].m_station, 300.0);
}

TEST(ACBanisterSidePart, HandrailHeightWithoutASideLine)
{
    ACBanisterSidePart sp;
    EXPECT_EQ(sp.GetHandrailHeightAt(100.0), 0.0);
    sp.m_line = MakeLine(1000, {{0, 175, 0x200}});
    EXPECT_EQ(sp.GetHandrailHeightAt(100.0), 0.0);
    sp = PostSide();
    for (double s : {-50.0, 0.0, 250.0, 499.0, 700.0, 1000.0, 1500.0})
        EXPECT_NEAR(sp.GetHandrailHeightAt(s), PostSideNosingZ(s), 1e-9) << s;
}

// The handrail height at a station follows every change of the side line: its points moved
// in place, its end heights, a copy changed on its own.
TEST(ACBanisterSidePart, HandrailHeightFollowsTheSideLine)
{
    ACBanisterSidePart sp = PostSide();
    const double stations[] = {0.0, 100.0, 260.0, 499.0, 700.0, 1000.0};
    for (double s : stations)
        ASSERT_NEAR(sp.GetHandrailHeightAt(s), PostSideNosingZ(s), 1e-9) << s;
    const ACBanisterSidePart before(sp);
    for (int i = 0; i < sp.m_line.m_npoints; ++i)
        sp.m_line.m_points[i].z += 100.0;
    sp.m_line.m_user_d1 += 100.0;
    sp.m_line.m_user_d2 += 100.0;
    for (double s : stations)
        EXPECT_NEAR(sp.GetHandrailHeightAt(s), PostSideNosingZ(s) + 100.0, 1e-9) << s;
    // The start height alone (the line's first point stands at it).
    sp.m_line.m_user_d1 -= 100.0;
    EXPECT_NEAR(sp.GetHandrailHeightAt(0.0), PostSideNosingZ(0.0), 1e-9);
    EXPECT_NEAR(sp.GetHandrailHeightAt(700.0), PostSideNosingZ(700.0) + 100.0, 1e-9);
    ACBanisterSidePart copy(before);
    for (double s : stations)
        EXPECT_NEAR(copy.GetHandrailHeightAt(s), PostSideNosingZ(s), 1e-9) << s;
    copy.m_line.m_points[copy.m_line.m_npoints - 1].z = 725.0;
    copy.m_line.m_user_d2 = 725.0;
    EXPECT_NEAR(copy.GetHandrailHeightAt(1000.0), 725.0, 1e-9);
    EXPECT_NEAR(sp.GetHandrailHeightAt(1000.0), PostSideNosingZ(1000.0) + 100.0, 1e-9);
}

// Control points at 100, 400 and 900 (on the nosing line, the middle one raised by 30) give
// the base lines of the balanced railing: kind 1 types its points with the control point's
// index, kinds 2 and 3 type the first 0, the inner ones 4 and the last with the last index.
TEST(ACBanisterSidePart, BalancedBaseLineTypes)
{
    ACBanisterSidePart sp = PostSide();
    for (double s : {100.0, 400.0, 900.0})
        ASSERT_EQ(sp.AddControlPoint(s), 1);
    sp.m_controls[1].m_extra_h = 30.0;
    const double z[3] = {1000.0 + 245.0, 1000.0 + 455.0 + 30.0, 1000.0 + 525.0};
    struct Case {
        int kind;
        std::vector<int> types;
    };
    const Case cases[] = {{1, {0, 1, 2}}, {2, {0, 4, 2}}, {3, {0, 4, 2}}, {4, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        KCPointLine out;
        ASSERT_EQ(sp.CalcLineBalanced(c.kind, out, sp.m_line, 1000.0), 0);
        ASSERT_EQ(out.m_npoints, static_cast<int>(c.types.size()));
        for (int i = 0; i < out.m_npoints; ++i) {
            EXPECT_EQ(out.m_points[i].type, c.types[i]) << i;
            EXPECT_NEAR(out.m_points[i].z, z[i], 1e-9) << i;
            EXPECT_NEAR(out.m_points[i].station, sp.m_controls[i].m_station, 1e-9) << i;
        }
    }
}

// A side line that lost its last points (as when a stair gets fewer steps) gives the base
// line of a line made with those points only.
TEST(ACBanisterSidePart, CalcLineAfterTheSideLineWasShortened)
{
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        ACBanisterSidePart sp = PostSide();
        sp.m_going = 250.0;
        KCPointLine out;
        ASSERT_EQ(sp.CalcLine(sp.m_line, out, kind), 0);
        sp.m_line.m_npoints = 4;
        sp.m_line.m_user_d2 = 350.0;
        ASSERT_EQ(sp.CalcLine(sp.m_line, out, kind), 0);
        ACBanisterSidePart fresh = PostSide();
        fresh.m_going = 250.0;
        fresh.m_line =
            MakeLine(1000, {{0, 175, 0x200}, {250, 175, 0x400}, {250, 350, 0x200}, {500, 350, 0x400}});
        KCPointLine want;
        ASSERT_EQ(fresh.CalcLine(fresh.m_line, want, kind), 0);
        const std::vector<P> got = Points(out), exp = Points(want);
        ASSERT_EQ(got.size(), exp.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].station, exp[i].station) << i;
            EXPECT_EQ(got[i].z, exp[i].z) << i;
            EXPECT_EQ(got[i].type, exp[i].type) << i;
        }
        EXPECT_EQ(exp.back().z, 350.0);
    }
}

// The lower fill line of a balanced railing (railing type set, two control points). With the
// measuring bit 0x40 it hangs from the member above: from the handrail top line with one boom
// (moved aside by the post and fill distances), from the upper fill line with two booms, each
// lowered by the landing handrail height and by the fill member's height square to the slope;
// without it, it runs the lower boom distance above the control points.
TEST(ACBanisterSidePart, BalancedLowerFill)
{
    struct Case {
        const char* what;
        int measure, nbooms;
    };
    const Case cases[] = {
        {"hanging from the handrail, one boom", 0x40 | 1, 1},
        {"hanging from the upper boom, two booms", 0x40 | 1, 2},
        {"above the control points", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ACBanisterSidePart sp = PostSide();
        sp.m_ban_type = 1;
        sp.m_dir = 1;
        sp.m_measure_booms = c.measure;
        sp.m_nbooms = c.nbooms;
        sp.m_hhr_lnd = 900.0;
        sp.m_lower_fill_h = 30.0;
        sp.m_dhr = 40.0;
        sp.m_dhr_post = 25.0;
        sp.m_post_fill_d = 15.0;
        sp.ResetControlPoints(0);
        ASSERT_EQ(sp.m_ncontrols, 2);
        KCPointLine lower, above;
        ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
        // Heights at a plan point in the middle of the flight (the lines run along +y).
        auto z_at = [](const KCPointLine& l, double y) { return l.GetZAtStation(y - l.m_y1); };
        const double y = 500.0;
        const ControlRecord& a = sp.m_controls[0];
        const ControlRecord& b = sp.m_controls[1];
        const double slope = (b.m_height - a.m_height) / (b.m_station - a.m_station);
        const double across = 30.0 * std::sqrt(1.0 + slope * slope);  // 30 square to the slope
        if (c.measure & 0x40) {
            ASSERT_EQ(c.nbooms == 2 ? sp.GetUpperFill3DLine(above) : sp.GetHandrail3DTopLine(above, 1), 1);
            EXPECT_NEAR(z_at(lower, y), z_at(above, y) - 900.0 - across, 1e-6);
            // Moved on aside, the way the handrail distance moves the handrail.
            EXPECT_NEAR(lower.m_x1 - above.m_x1, c.nbooms == 2 ? 0.0 : 15.0 + 25.0, 1e-9);
        } else {
            const double zc = a.m_height + (y - a.m_station) * slope;
            EXPECT_NEAR(z_at(lower, y), zc + 10.0, 1e-6);
        }
    }
}
TEST(ACBanisterSidePart, MiddleBooms)
{
    ACBanisterSidePart sp;
    KCPointLine a = MakeLine(1000, {{0, 1000, 0}, {1000, 1000, 0}});
    KCPointLine b = MakeLine(1000, {{0, 0, 0}, {1000, 0, 0}});
    KCPointLine out;
    const double expected[][2] = {{0, 200}, {3, 800}, {7, 800}, {-2, 200}, {1, 400}};
    for (const auto& e : expected) {
        ASSERT_EQ(sp.GetMiddleBeam3DLine(static_cast<int>(e[0]), &a, &b, out), 1);
        EXPECT_NEAR(out.GetZAtStation(500.0), e[1], 1e-9) << e[0];
    }
    EXPECT_EQ(sp.GetMiddleBeam3DLine(0, nullptr, &b, out), 0);
    sp.m_fill_nbeams = 0;
    EXPECT_EQ(sp.GetMiddleBeam3DLine(0, &a, &b, out), 0);
}

TEST(ACBanisterSidePart, LowerBoomLandingOffset)
{
    // Level flight, upper boom from the handrail underside, all distances vertical: the
    // landing distance equals the step distance.
    EXPECT_NEAR(ACBanisterSidePart::CalcLowerBoomLandingOffset(130, 2, 0, 0, 48.3, 5.0, 0.0, 250.0, 1000.0,
                                                               1000.0, 100.0, 10.0),
                10.0, 1e-9);
    // Slope: lower distances square to the slope grow by 1/cos.
    const double a = std::atan2(175.0, 250.0);
    const double k = 1.0 / std::cos(a);
    const double got = ACBanisterSidePart::CalcLowerBoomLandingOffset(130, 2, 3, 0, 48.3, 5.0, a, 250.0, 1000.0,
                                                                      1000.0, 100.0, 10.0);
    EXPECT_NEAR(got, (1000.0 - 48.3 - 100.0) - 5.0 - (1000.0 - 148.3 * k) + 15.0 * k, 1e-9);
    // The upper boom measured from the handrail's top (bit 4): vertically, or square to the
    // slope with bit 1; the lower member vertically: P = 900, L = 10 + 5k.
    EXPECT_NEAR(ACBanisterSidePart::CalcLowerBoomLandingOffset(130, 2, 4, 0, 48.3, 5.0, a, 250.0, 1000.0, 1000.0,
                                                               100.0, 10.0),
                900.0 - 5.0 - (1000.0 - 100.0) + 10.0 + 5.0 * k, 1e-9);
    EXPECT_NEAR(ACBanisterSidePart::CalcLowerBoomLandingOffset(130, 2, 5, 0, 48.3, 5.0, a, 250.0, 1000.0, 1000.0,
                                                               100.0, 10.0),
                900.0 - 5.0 - (1000.0 - 100.0 * k) + 10.0 + 5.0 * k, 1e-9);
}

}  // namespace
