#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "tests/common/TraceCapture.h"
#include "tests/geometry/KIRailingFixtures.h"

namespace {

using kitest::SpiralSide;
using kitest::StraightSide;

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// Binding

TEST(KIRailingGeometry, UnboundObjectsAnswerWithTheirFailureValuesAndWriteNothing)
{
    KIBanister ki;
    KISpiralBanister sk;
    const double sentinel = 77.0;
    double w = sentinel, d = sentinel;
    int s = 5, e = 5, v = 5, j0 = 5, j1 = 5;
    KCPointLine top, low;
    top.SetFromPointAngleLength(0, 0, 0, 100);
    top.AddPointAtStation(10, 20, 1, 0);
    const KCPointLine kept(top);
    BC3DExtrusionPath path;
    path.SetRectSection(10, 10);
    path.AddPathPoint(0, 0, 0);
    KIBanPoint table[2] = {{KIBAN_PT_MOVETO, 0, 0, 0, 0, 0, 0, 0}, {KIBAN_PT_STRGHTTO, 4, 0, 100, 0, 0, 0, 0}};
    KCPointAL arc;
    BC3DLinePair cuts;
    const KIBanPoint* p0 = table;
    const KIBanPoint* p1 = table;
    const SpiralPathPoint* q0 = nullptr;
    const SpiralPathPoint* q1 = nullptr;
    const ProfileRecord profile{};

    struct Case {
        std::string name;
        std::function<bool()> answers;
    };
    const std::vector<Case> cases = {
        {"GetSidePartData", [&] { return ki.GetSidePartData(0) == nullptr; }},
        {"GetSidePartLines", [&] { return ki.GetSidePartLines(top, 0, low) == 0; }},
        {"CalcMemberEndCut", [&] { return ki.CalcMemberEndCut(5, 1, w, d) == -1; }},
        {"CalcHandrailPath", [&] { return ki.CalcHandrailPath(0) == -1; }},
        {"CalcBoomPath", [&] { return ki.CalcBoomPath(0, -1, s, e) == -1; }},
        {"AddLinePoints", [&] { return ki.AddLinePoints(KIBAN_PT_MOVETO, 0, 0, 0, top) == 0; }},
        {"AddPoint", [&] { return ki.AddPoint(KIBAN_PT_MOVETO, 0, 1, 2, 3, 0, 0, 0) == 0; }},
        {"GetLowerFBLine", [&] { return ki.GetLowerFBLine(0, top) == 0; }},
        {"GetFillJointFlags", [&] { return ki.GetFillJointFlags() == 0 && ki.GetFBJointFlags() == 0; }},
        {"OpenVertBeams", [&] { return ki.OpenVertBeams(0, 0) == -1 && ki.OpenVertBeams(0, 1) == -1; }},
        {"OpenBooms", [&] { return ki.OpenBooms(0, 0, 0) == -1; }},
        {"OpenFBs", [&] { return ki.OpenFBs(1, 0) == -1; }},
        {"OpenFills", [&] { return ki.OpenFills(0) == -1; }},
        {"ReadNextVertBeam", [&] { return !ki.ReadNextVertBeam(0) && !ki.ReadNextVertBeam3DData(19999); }},
        {"ReadNextBoom", [&] { return !ki.ReadNextBoom(0, v) && !ki.ReadNextBoom3DData(9999, s, e, j0, j1); }},
        {"ReadNextFB", [&] { return !ki.ReadNextFB(0, v) && !ki.ReadNextFB3DData(9999, s, e, j0, j1); }},
        {"ReadNextFill", [&] { return !ki.ReadNextFill(0); }},
        {"GetVertBeamsArc", [&] { return ki.GetVertBeamsArc0() == -1.0 && ki.GetVertBeamsArc1() == -1.0; }},
        {"ReadNextArcVertBeam", [&] { return !ki.ReadNextArcVertBeam(0, arc) && !ki.ReadNextArcVertBeam3DData(arc); }},
        {"GetHandrail3DPath", [&] { return ki.GetHandrail3DPath(path, 0, table, 2) == -1; }},
        {"GetBoom3DPath", [&] { return ki.GetBoom3DPath(-1, profile, path, table, 2, 1, 1, -1, 0) == 0; }},
        {"GetPieceCutLines",
         [&] {
             return ki.GetPieceCutLines(0, cuts, p0, p1) == -1 && ki.GetBoomPathPieceCutLines(0, cuts, p0, p1) == -1 &&
                    ki.GetFBPathPieceCutLines(0, cuts, p0, p1) == -1 &&
                    ki.GetBoomPieceCutLinesWithEnds(0, cuts, p0, p1, 1, 1) == -1 &&
                    ki.GetFBPieceCutLinesWithEnds(0, cuts, p0, p1, 1, 1) == -1;
         }},
        {"spiral GetSidePartData", [&] { return sk.GetSidePartData() == nullptr; }},
        {"spiral GetSidePartLines", [&] { return sk.GetSidePartLines(top, low) == 0; }},
        {"spiral CalcMemberEndCut", [&] { return sk.CalcMemberEndCut(5, 1, w, d) == -1; }},
        {"spiral CalcHandrailPath", [&] { return sk.CalcHandrailPath(0) == -1 && sk.CalcHandrailPath(1) == -1; }},
        {"spiral CalcBoomPath", [&] { return sk.CalcBoomPath(-1, s, e, 0) == -1; }},
        {"spiral GetHandrail3DPath", [&] { return sk.GetHandrail3DPath(path) == -1; }},
        {"spiral GetBoom3DPath", [&] { return sk.GetBoom3DPath(profile, path, 1, 1) == -1; }},
        {"spiral cut lines",
         [&] {
             return sk.GetPieceCutLines(0, cuts, q0, q1) == -1 && sk.GetBoomPathPieceCutLines(0, cuts, q0, q1) == -1 &&
                    sk.GetFBPathPieceCutLines(0, cuts, q0, q1) == -1 &&
                    sk.GetBoomPieceCutLinesWithEnds(0, cuts, q0, q1, 1, 1) == -1 &&
                    sk.GetFBPieceCutLinesWithEnds(0, cuts, q0, q1, 1, 1) == -1;
         }},
        {"spiral opens",
         [&] { return sk.OpenVertBeams(0) == -1 && sk.OpenFills() == -1 && sk.OpenBooms(1, 0) == -1 && sk.OpenFBs(0) == -1; }},
        {"spiral reads",
         [&] {
             return !sk.ReadNextVertBeam(0) && !sk.ReadNextVertBeam3DData(19999) && !sk.ReadNextFill(0) &&
                    !sk.ReadNextBoom(0, v) && !sk.ReadNextBoom3DData(9999, s, e, 0) && !sk.ReadNextFB(0, v) &&
                    !sk.ReadNextFB3DData(9999, s, e, 1);
         }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.answers()) << c.name;

    // Nothing was written.
    EXPECT_EQ(w, sentinel);
    EXPECT_EQ(d, sentinel);
    EXPECT_EQ(s, 5);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(j0, 5);
    EXPECT_EQ(j1, 5);
    EXPECT_EQ(top.m_npoints, kept.m_npoints);
    EXPECT_EQ(top.m_points[0].z, 20.0);
    EXPECT_EQ(low.m_npoints, 0);
    EXPECT_EQ(path.m_path_cnt, 1);
    EXPECT_EQ(p0, table);
    EXPECT_EQ(q0, nullptr);
    EXPECT_EQ(ki.m_npoints, 0);
    EXPECT_EQ(ki.m_path_kind, 0);
    EXPECT_EQ(sk.m_npoints, 0);
    EXPECT_EQ(sk.m_path_kind, 0);
}

TEST(KIBanister, BindingTakesTheSideItsFlightsAndItsProfiles)
{
    for (int n = 1; n <= 3; ++n) {
        StraightSide r(n);
        KIBanister& ki = r.ki;
        EXPECT_EQ(ki.m_bound, 1);
        EXPECT_EQ(ki.m_nflights, n);
        EXPECT_EQ(ki.m_flight_mask, (1 << n) - 1) << n;
        EXPECT_EQ(ki.m_sideparts, &r.ban.m_side_parts[0]);
        for (int f = 0; f < 3; ++f) {
            // Only the flights of the railing fill their entries.
            EXPECT_EQ(ki.m_top_lines[f].m_npoints > 0, f < n) << n << " " << f;
            EXPECT_EQ(ki.m_flight_lines[f][0], f < n ? &r.Part(f).m_line : nullptr);
            EXPECT_EQ(ki.m_flight_lines[f][2], f < n ? &r.Part(f).m_string_line : nullptr);
        }
        // The outer side without railing elements: no flights in the mask, bound all the same.
        for (int f = 3; f < 6; ++f)
            r.ban.m_side_parts[f].m_valid_mask = 0;
        KIBanister outer;
        EXPECT_EQ(outer.Init(r.ban, nullptr, 0), 1);
        EXPECT_EQ(outer.m_bound, 1);
        EXPECT_EQ(outer.m_side, 1);
        EXPECT_EQ(outer.m_flight_mask, 0);
        EXPECT_EQ(outer.m_sideparts, &r.ban.m_side_parts[3]);
    }

    // The fill word's bit 2: both booms take the bar profile (and so the bar's height).
    StraightSide r(2);
    r.ban.m_fill[0] = 2 | 128;
    r.ki.Init(r.ban, nullptr, 1);
    EXPECT_EQ(r.ki.m_prof_upper_boom, &r.ban.m_prof_bar[0]);
    EXPECT_EQ(r.ki.m_prof_lower_boom, &r.ban.m_prof_bar[0]);
    r.ban.m_fill[0] = 4;
    r.ki.Init(r.ban, nullptr, 1);
    EXPECT_EQ(r.ki.m_prof_upper_boom, &r.ban.m_prof_upper_boom[0]);
    EXPECT_EQ(r.ki.m_prof_lower_boom, &r.ban.m_prof_lower_boom[0]);
    EXPECT_EQ(r.ki.m_fill, 4);

    // Binding again drops the path.
    ASSERT_GT(r.ki.CalcHandrailPath(0), 0);
    EXPECT_EQ(r.ki.m_path_kind, 1);
    r.ki.Init(r.ban, nullptr, 1);
    EXPECT_EQ(r.ki.m_path_kind, 0);
}

TEST(KIBanister, SidePartLinesHangAVerticalEndPiece)
{
    StraightSide r(1);
    ACBanisterSidePart& sp = r.Part(0);
    const double h = r.ban.m_prof_handrail[0].m_h;
    KCPointLine top, lower;
    ASSERT_EQ(r.ki.GetSidePartLines(top, 0, lower), 1);
    const KCPointLine plain = top;
    ASSERT_GE(plain.m_npoints, 2);
    // Kept ends stay at their stations; the lowered line lies a handrail height below.
    EXPECT_NEAR(lower.m_points[0].station, plain.m_points[0].station, 1e-9);
    EXPECT_NEAR(lower.m_points[lower.m_npoints - 1].station, plain.m_points[plain.m_npoints - 1].station, 1e-9);
    EXPECT_NEAR(lower.m_points[lower.m_npoints - 1].z, plain.m_points[plain.m_npoints - 1].z - h, 1e-9);

    // A free start with an end piece of 100: a first point 100 below the old first point.
    sp.m_r0 = -1.0;
    sp.m_cr0 = 100.0;
    ASSERT_EQ(r.ki.GetSidePartLines(top, 0, lower), 1);
    ASSERT_EQ(top.m_npoints, plain.m_npoints + 1);
    EXPECT_EQ(top.m_points[0].x, plain.m_points[0].x);
    EXPECT_EQ(top.m_points[0].y, plain.m_points[0].y);
    EXPECT_NEAR(top.m_points[0].z, plain.m_points[0].z - 100.0, 1e-9);
    // The lowered line keeps the vertical end piece (its first two points share their plan
    // place), moved square to it by the handrail height into the bend, at the piece's foot.
    ASSERT_EQ(lower.m_npoints, top.m_npoints);
    EXPECT_NEAR(lower.m_points[0].station, lower.m_points[1].station, 1e-9);
    EXPECT_NEAR(lower.m_points[0].station, top.m_points[0].station + h, 1e-9);
    EXPECT_NEAR(lower.m_points[0].z, top.m_points[0].z, 1e-9);

    // Both values below 0: the start of the lowered line is cut square to its slope.
    sp.m_cr0 = -1.0;
    ASSERT_EQ(r.ki.GetSidePartLines(top, 0, lower), 1);
    ASSERT_EQ(top.m_npoints, plain.m_npoints);
    const double u = std::atan2(top.m_points[1].z - top.m_points[0].z,
                                top.m_points[1].station - top.m_points[0].station);
    EXPECT_NEAR(lower.m_points[0].station, top.m_points[0].station + h * std::sin(u), 1e-6);
    EXPECT_NEAR(lower.m_points[0].z, top.m_points[0].z - h * std::cos(u), 1e-6);

    // The side-part record: sections and the two lines, valid while the "iteration" lasts.
    SidePartGeometry* g = r.ki.GetSidePartData(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_h, r.ban.m_prof_post[0].m_h);
    EXPECT_EQ(g->m_w2, 0.0);  // round handrail
    EXPECT_EQ(g->m_h2, r.ki.m_prof_lower_boom->m_h);
    EXPECT_EQ(g->m_angle, sp.m_line.m_angle);
    ASSERT_NE(g->m_line_b, nullptr);
    EXPECT_EQ(g->m_line_b->m_npoints, lower.m_npoints);
    EXPECT_EQ(r.ki.GetSidePartData(1), nullptr);  // no such flight
    KCPointLine unused;
    EXPECT_EQ(r.ki.GetSidePartLines(unused, 3, unused), 0);
}

// ---------------------------------------------------------------------------------------------
// End cuts

struct EndCutCase {
    const char* name;
    int fill, nbooms;
    double dbeamboom0, dbeamboom1, dboompost0, post_hr_dz;
    int member, other;
    int result;
    double depth, width;  // 77: untouched
};

// Round bar 12 (g 6), round handrail 48.3 (R 24.15), round post 42.4, lower boom a flat 30 wide
// and 5 high.
const EndCutCase kEndCuts[] = {
    // Saddle of the bar in the handrail: depth 0.3 below 24.15 - sqrt(24.15² - 6²) = 0.757,
    // width 2 sqrt(36 - 48 * 0.3).
    {"bar into round handrail", 4, 1, 0.3, 0, 0, 0, 5, 1, 1, 0.3, 2.0 * std::sqrt(36.0 - 48.0 * 0.3)},
    {"bar deeper than the saddle", 4, 1, 2.0, 0, 0, 0, 5, 1, -1, 2.0, -1.0},
    {"bars do not meet the posts", 4, 1, 0.3, 0, 0, 0, 5, 6, 0, 0.0, 77.0},
    {"bars of a boom fill meet the posts only", 2 | 4, 1, 0.3, 0, 5.0, 0, 5, 1, 0, 0.0, 77.0},
    // Boom of the bar profile into a round post (R 21.2): 5 is deeper than 21.2 - sqrt(21.2² - 36).
    {"bar boom into the post", 2, 2, 0, 0, 5.0, 0, 5, 6, -1, 5.0, -1.0},
    // Lower boom (half width 15) 0.1 into the post: within 21.2 - sqrt(21.2² - 15²) = 6.22.
    {"lower boom into the post", 4, 2, 0, 0, 0.1, 0, 2, 6, 1, 0.1, 2.0 * std::sqrt(225.0 - 42.3 * 0.1)},
    {"bar into the flat lower boom", 4, 2, 0, 3.0, 0, 0, 5, 2, -1, 3.0, -1.0},
    {"no upper boom with one boom", 4, 1, 0.3, 0, 0, 0, 5, 3, 0, 0.0, 77.0},
    {"post ending below the handrail", 4, 1, 0, 0, 0, 10.0, 6, 1, 0, 0.0, 77.0},
    {"post touching the handrail", 4, 1, 0, 0, 0, 0.0, 6, 1, 0, 0.0, -1.0},
    // Post (g 21.2) 20 into the handrail: no saddle fits.
    {"post into the handrail", 4, 1, 0, 0, 0, -20.0, 6, 1, -1, 20.0, -1.0},
    {"the handrail is not cut", 4, 1, 0.3, 0, 0, 0, 1, 6, 0, 0.0, 77.0},
};

TEST(KIRailingGeometry, MemberEndCutsOfBothRailings)
{
    for (const EndCutCase& c : kEndCuts) {
        StraightSide r(1);
        SpiralSide sr;
        ACSpiralBanister& sb = sr.stair.m_banister;
        const int s = sr.ki.m_side;
        r.ban.m_fill[0] = sb.m_fill[s] = c.fill;
        r.ban.m_nbooms[0] = sb.m_nbooms[s] = c.nbooms;
        r.ban.m_dbeamboom0[0] = sb.m_dbeamboom0[s] = c.dbeamboom0;
        r.ban.m_dbeamboom1[0] = sb.m_dbeamboom1[s] = c.dbeamboom1;
        r.ban.m_dboompost0[0] = sb.m_dboompost0[s] = c.dboompost0;
        r.Part(0).m_post_hr_dz = sr.Side().m_post_hr_dz = c.post_hr_dz;
        r.ki.Init(r.ban, nullptr, 1);
        sr.ki.Init(0, sb);
        double width = 77.0, depth = 77.0;
        EXPECT_EQ(r.ki.CalcMemberEndCut(c.member, c.other, width, depth), c.result) << c.name;
        EXPECT_NEAR(depth, c.depth, 1e-9) << c.name;
        EXPECT_NEAR(width, c.width, 1e-9) << c.name;
        width = depth = 77.0;
        EXPECT_EQ(sr.ki.CalcMemberEndCut(c.member, c.other, width, depth), c.result) << "spiral " << c.name;
        EXPECT_NEAR(depth, c.depth, 1e-9) << "spiral " << c.name;
        EXPECT_NEAR(width, c.width, 1e-9) << "spiral " << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Point paths

TEST(KIBanisterPaths, OneFlightIsAMoveAndStraightsWithRunningIndexWords)
{
    for (int dir : {1, -1}) {
        StraightSide r(1, dir);
        const int n = r.ki.CalcHandrailPath(0);
        const KCPointLine& top = r.ki.m_top_lines[0];
        ASSERT_EQ(n, top.m_npoints);
        EXPECT_EQ(r.ki.m_path_kind, 1);
        EXPECT_EQ(r.ki.m_path_first, &r.Part(0));
        EXPECT_EQ(r.ki.m_path_last, &r.Part(0));
        for (int i = 0; i < n; ++i) {
            const KIBanPoint& p = r.ki.m_points[i];
            EXPECT_EQ(p.type, i == 0 ? KIBAN_PT_MOVETO : KIBAN_PT_STRGHTTO) << i;
            EXPECT_EQ(p.index, 4 * i);
            // The axis: half the handrail's height below its top, the ends at their stations.
            EXPECT_NEAR(p.da, top.m_points[i].station, i == 0 || i == n - 1 ? 1e-9 : 20.0);
        }
        // The level end lies exactly half a height lower.
        EXPECT_NEAR(r.ki.m_points[n - 1].z, top.m_points[n - 1].z - 48.3 / 2.0, 1e-9);
    }
}

TEST(KIBanisterPaths, FlightsJoinAtACornerOrAnArc)
{
    for (int dir : {1, -1})
        for (int side : {1, 0}) {
            StraightSide r(2, dir, side);
            // At a corner of equal heights the second flight's first point is dropped and its
            // second point turns by the first corner angle.
            const int n0 = r.ki.m_top_lines[0].m_npoints;
            const int n1 = r.ki.m_top_lines[1].m_npoints;
            ASSERT_EQ(r.ki.CalcHandrailPath(0), n0 + n1 - 1);
            const KIBanPoint& corner = r.ki.m_points[n0];
            EXPECT_EQ(corner.type, KIBAN_PT_CORNERTO);
            EXPECT_EQ(corner.index, 1);
            EXPECT_NEAR(corner.a, dir * kPi / 2.0, 1e-12);
            EXPECT_EQ(r.ki.m_points[n0 + 1].index, 1 + 4);
            EXPECT_EQ(r.ki.m_path_last, &r.Part(1));

            // An arc of 300 at the joint: one arc point at the second flight's first point.
            r.Part(0).m_r1 = 300.0;
            r.Recalc();
            ASSERT_EQ(r.Part(1).m_r0, 300.0);
            const int m0 = r.ki.m_top_lines[0].m_npoints;
            ASSERT_EQ(r.ki.CalcHandrailPath(0), m0 + r.ki.m_top_lines[1].m_npoints);
            int arcs = 0;
            for (int i = 0; i < r.ki.m_npoints; ++i)
                if (r.ki.m_points[i].type == KIBAN_PT_ARCTO) {
                    ++arcs;
                    EXPECT_EQ(i, m0);
                    EXPECT_EQ(r.ki.m_points[i].r, 300.0);
                    EXPECT_NEAR(r.ki.m_points[i].a, dir * kPi / 2.0, 1e-12);
                    EXPECT_EQ(r.ki.m_points[i].x, r.ki.m_top_lines[1].m_points[0].x);
                    EXPECT_EQ(r.ki.m_points[i].y, r.ki.m_top_lines[1].m_points[0].y);
                }
            EXPECT_EQ(arcs, 1);
            // The arc's centre lies 300 from both of its ends.
            double cx = 0.0, cy = 0.0;
            EXPECT_EQ(r.ki.GetArcCentre(r.ki.m_points[m0 - 1], r.ki.m_points[m0], cx, cy), 1);
            EXPECT_NEAR(std::hypot(r.ki.m_points[m0].x - cx, r.ki.m_points[m0].y - cy), 300.0, 1e-6);
            EXPECT_NEAR(std::hypot(r.ki.m_points[m0 - 1].x - cx, r.ki.m_points[m0 - 1].y - cy), 300.0, 1e-6);
        }
}

TEST(KIBanisterPaths, ThreeFlightsAndTheMaskWord)
{
    StraightSide r(3);
    const int n = r.ki.CalcHandrailPath(0);
    ASSERT_GT(n, 0);
    std::vector<int> corners;
    for (int i = 0; i < n; ++i)
        if (r.ki.m_points[i].type == KIBAN_PT_CORNERTO)
            corners.push_back(r.ki.m_points[i].index & 3);
    EXPECT_EQ(corners, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.ki.m_path_last, &r.Part(2));
    // Searching from a flight that continues the piece finds none.
    EXPECT_EQ(r.ki.CalcHandrailPath(1), -1);
    EXPECT_EQ(r.ki.m_path_kind, 0);
    EXPECT_EQ(r.ki.CalcHandrailPath(-1), -1);
    // Bit 2 of the first side part's mask: no handrail path.
    r.Part(0).m_mask = 2;
    EXPECT_EQ(r.ki.CalcHandrailPath(0), 0);
    EXPECT_EQ(r.ki.m_path_kind, 0);
}

TEST(KIBanisterPaths, ALowerFollowingFlightIsRaisedOnTheInnerSideOnly)
{
    for (int side : {1, 0}) {
        StraightSide r(2, 1, side);
        // Flight 2 rising from 300 below flight 1's end: top 1900 at its start, 2600 at 1000.
        const double end = r.ki.m_top_lines[0].m_points[r.ki.m_top_lines[0].m_npoints - 1].z;
        KCPointLine& next = r.ki.m_top_lines[1];
        next.m_npoints = 0;
        next.AddPointAtStation(0.0, end - 300.0, 1, 0);
        next.AddPointAtStation(1000.0, end + 400.0, 1, 0);
        const int n0 = r.ki.m_top_lines[0].m_npoints;
        ASSERT_GT(r.ki.CalcHandrailPath(0), n0);
        const double half = 48.3 / 2.0;
        const double a_end = end - half;  // the level end of flight 1's axis
        // Flight 2's axis: the top lowered square to its slope 0.7.
        const double start = end - 300.0 - half * std::sqrt(1.0 + 0.49);
        const KIBanPoint& p = r.ki.m_points[n0];
        EXPECT_EQ(p.type, KIBAN_PT_CORNERTO);
        if (side == 1) {
            // Cut off level at flight 1's end height: the first point dropped as a corner of
            // equal height, the inserted point where the slope reaches that height turns.
            EXPECT_NEAR(p.z, a_end, 1e-9);
            EXPECT_NEAR(p.da, (a_end - start) / 0.7, 1e-6);
        } else {
            EXPECT_NEAR(p.z, start, 1e-9);
            EXPECT_NEAR(p.da, 0.0, 1e-9);
        }
    }
}

TEST(KIBanisterPaths, AppendedLinesMergeArcsAndMarkArcLineArcRuns)
{
    StraightSide r(1);
    r.ban.m_inner_min_ala_len = 100.0;
    KIBanister& ki = r.ki;
    const auto line = [](std::initializer_list<std::pair<double, double>> xy) { return kitest::PlanLine(xy); };
    // Arc r 300, a straight of 50 and an arc: the first arc starts an arc-line-arc run.
    ASSERT_EQ(kitest::AppendArcLineArc(ki, 50.0), 1);
    EXPECT_EQ(r.Kinds(), (std::vector<int>{1, 2, 5, 2, 4, 2}));
    EXPECT_EQ(ki.m_points[5].index, 2 + 4);
    // With a straight of 100 the arcs stay single arcs.
    ASSERT_EQ(kitest::AppendArcLineArc(ki, 100.0), 1);
    EXPECT_EQ(r.Kinds(), (std::vector<int>{1, 2, 4, 2, 4, 2}));
    // An arc right after an arc of the same radius replaces it with the summed sweep; of another
    // radius it stays.
    ki.m_npoints = 0;
    ki.AddLinePoints(KIBAN_PT_MOVETO, 0, 0, 0, line({{0, 0}, {0, 1000}}));
    ki.AddLinePoints(KIBAN_PT_ARCTO, 1, 0.3, 300, line({{100, 1200}}));
    ki.AddLinePoints(KIBAN_PT_ARCTO, 2, 0.4, 300, line({{200, 1300}}));
    ASSERT_EQ(ki.m_npoints, 3);
    EXPECT_NEAR(ki.m_points[2].a, 0.7, 1e-12);
    EXPECT_EQ(ki.m_points[2].index, 2);
    ki.AddLinePoints(KIBAN_PT_ARCTO, 2, 0.4, 200, line({{300, 1300}}));
    EXPECT_EQ(ki.m_npoints, 4);

    // The table holds 128 points: a line that does not fit writes nothing and fails.
    ki.m_npoints = 0;
    KCPointLine many;
    many.SetFromPointAngleLength(0, 0, 0, 10000);
    for (int i = 0; i < 100; ++i)
        many.AddPoint(1, 0, 0, i * 10.0, 0.0);
    ASSERT_EQ(ki.AddLinePoints(KIBAN_PT_MOVETO, 0, 0, 0, many), 1);
    const KIBanPoint last = ki.m_points[99];
    EXPECT_EQ(ki.AddLinePoints(KIBAN_PT_STRGHTTO, 1, 0, 0, many), 0);
    EXPECT_EQ(ki.m_npoints, 100);
    EXPECT_EQ(ki.m_points[99].y, last.y);
    for (int i = 100; i < KIBAN_MAX_POINTS; ++i)
        EXPECT_EQ(ki.AddPoint(KIBAN_PT_STRGHTTO, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(ki.AddPoint(KIBAN_PT_STRGHTTO, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(ki.m_npoints, KIBAN_MAX_POINTS);
    DumpPoints(ki.m_points.get(), ki.m_npoints);  // formats, shows nothing
}

TEST(KIBanisterPaths, ArcCentres)
{
    StraightSide r(1);
    // A quarter turn to the right from (1000, 1700) heading +y to (1300, 2000): centre to the
    // right; turning left the other way round.
    KIBanPoint p{KIBAN_PT_STRGHTTO, 0, 1000, 1700, 0, 0, 0, 0};
    KIBanPoint q{KIBAN_PT_ARCTO, 0, 1300, 2000, 0, 0, kPi / 2, 300};
    double cx = 0.0, cy = 0.0;
    EXPECT_EQ(r.ki.GetArcCentre(p, q, cx, cy), 1);
    EXPECT_NEAR(cx, 1300, 1e-9);
    EXPECT_NEAR(cy, 1700, 1e-9);
    q.a = -kPi / 2;
    r.ki.GetArcCentre(p, q, cx, cy);
    EXPECT_NEAR(cx, 1000, 1e-9);
    EXPECT_NEAR(cy, 2000, 1e-9);
    // A radius below half the chord has no centre: the chord's midpoint, traced.
    kctest::TraceCapture trace;
    q.r = 200;
    EXPECT_EQ(r.ki.GetArcCentre(p, q, cx, cy), 0);
    EXPECT_NEAR(cx, 1150, 1e-9);
    EXPECT_NEAR(cy, 1850, 1e-9);
    EXPECT_TRUE(trace.Has(u"GetArcCentre"));
}

TEST(KIBanisterPaths, BoomAndFootBracketPaths)
{
    StraightSide r(1);
    KIBanister& ki = r.ki;
    int s = -5, e = -5;
    // Fill boom 7 of 4 is boom 3, at 4/5 of the way from the lower boom's axis to the upper one's.
    ASSERT_GT(ki.CalcBoomPath(0, 3, s, e), 0);
    EXPECT_EQ(ki.m_path_kind, 2);
    EXPECT_EQ(ki.m_boom_index, 0);
    const std::vector<KIBanPoint> boom3(ki.m_points.get(), ki.m_points.get() + ki.m_npoints);
    ASSERT_EQ(ki.CalcBoomPath(0, 7, s, e), static_cast<int>(boom3.size()));
    for (size_t i = 0; i < boom3.size(); ++i)
        EXPECT_EQ(ki.m_points[i].z, boom3[i].z);
    const int n = ki.CalcBoomPath(0, -1, s, e);
    EXPECT_EQ(ki.m_boom_index, -1);
    const double lower = ki.m_points[n - 1].z;
    ki.CalcBoomPath(0, -2, s, e);
    EXPECT_EQ(ki.m_boom_index, -2);
    const double upper = ki.m_points[ki.m_npoints - 1].z;
    EXPECT_NEAR(boom3.back().z - lower, 0.8 * (upper - lower), 1e-9);
    // The record takes the member's width, or its height for a round member.
    EXPECT_EQ(ki.m_geom.m_w, 12.0);
    EXPECT_EQ(ki.m_geom.m_h, 12.0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 1);

    // A fill ending on the slope with the end value -1: end flag 0, the end cut square to the
    // slope: the axis ends half a height times the slope's sine past the fill's end.
    ACBanisterSidePart& sp = r.Part(0);
    sp.m_d1b = -400.0;
    ki.Init(r.ban, nullptr, 1);
    const int m = ki.CalcBoomPath(0, -1, s, e);
    const double fill_end = sp.m_line.m_length - 400.0;
    EXPECT_NEAR(ki.m_points[m - 1].da, fill_end, 1e-9);
    sp.m_r1b = -1.0;
    ASSERT_EQ(ki.CalcBoomPath(0, -1, s, e), m);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 0);
    const double slope = std::atan2(r.stair.rise, r.stair.going);
    EXPECT_NEAR(ki.m_points[m - 1].da, fill_end + 6.0 * std::sin(slope), 1e-6);

    // The foot bracket's path.
    sp.m_r0fb = -1.0;
    ASSERT_GT(ki.CalcBoomPath(0, -3, s, e), 0);
    EXPECT_EQ(ki.m_path_kind, 3);
    EXPECT_EQ(ki.m_boom_index, -3);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ki.m_geom.m_w, 10.0);
    EXPECT_EQ(ki.m_geom.m_h, 100.0);

    // No fill on the side: no piece, an empty table.
    for (int f = 0; f < 3; ++f)
        r.ban.m_side_parts[f].m_valid_mask = BAN_ELEM_HANDRAIL;
    EXPECT_EQ(ki.CalcBoomPath(0, -1, s, e), 0);
    EXPECT_EQ(ki.m_npoints, 0);
    EXPECT_EQ(ki.m_path_kind, 0);
    EXPECT_EQ(ki.CalcBoomPath(-1, -1, s, e), -1);
    EXPECT_EQ(ki.CalcBoomPath(0, -4, s, e), -1);
}

TEST(KIBanisterPaths, JoinedBoomsRunRoundTheCorner)
{
    for (double joint : {0.0, 300.0}) {
        StraightSide r(2);
        r.Part(0).m_r1b = joint;
        r.Recalc();
        int s = 0, e = 0;
        const int n = r.ki.CalcBoomPath(0, -1, s, e);
        ASSERT_GT(n, 0);
        int joints = 0;
        for (int i = 1; i < n; ++i) {
            const KIBanPoint& p = r.ki.m_points[i];
            if (p.type == KIBAN_PT_STRGHTTO)
                continue;
            ++joints;
            EXPECT_EQ(p.type, joint == 0.0 ? KIBAN_PT_CORNERTO : KIBAN_PT_ARCTO);
            EXPECT_EQ(p.r, joint);
            EXPECT_EQ(p.index & 3, 1);
        }
        EXPECT_EQ(joints, 1) << joint;
        // Searching from flight 2 finds no piece of its own.
        EXPECT_EQ(r.ki.CalcBoomPath(1, -1, s, e), 0);
    }
}

}  // namespace
