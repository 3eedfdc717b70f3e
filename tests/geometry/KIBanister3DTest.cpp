#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DPlane.h"
#include "geometry/KIBanister.h"
#include "tests/geometry/KIRailingFixtures.h"

namespace {

using kitest::StraightSide;

constexpr double kPi = std::numbers::pi;

// A table of path points written by hand into the object's table.
void Table(KIBanister& ki, int kind, std::initializer_list<KIBanPoint> points)
{
    ki.m_npoints = 0;
    for (const KIBanPoint& p : points)
        ki.AddPoint(p.type, p.index, p.x, p.y, p.z, p.da, p.a, p.r);
    ki.m_path_kind = kind;
}

KIBanPoint M(double x, double y, double z, int index = 0) { return {KIBAN_PT_MOVETO, index, x, y, z, 0, 0, 0}; }
KIBanPoint S(double x, double y, double z, int index = 0) { return {KIBAN_PT_STRGHTTO, index, x, y, z, 0, 0, 0}; }
KIBanPoint A(double x, double y, double z, double a, double r, int type = KIBAN_PT_ARCTO)
{
    return {type, 0, x, y, z, 0, a, r};
}

void ExpectPoint(const BC3DPoint& p, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
    EXPECT_NEAR(p.z, z, 1e-6) << what;
}

ProfileRecord RectProfile(double b, double h)
{
    ProfileRecord p{};
    p.m_kind = 1;
    p.m_b = b;
    p.m_h = h;
    return p;
}

TEST(KIBanister3D, HandrailRoundAnArcJoint)
{
    for (int dir : {1, -1}) {
        StraightSide r(2, dir);
        r.Part(0).m_r1 = 300.0;
        r.Recalc();
        const int n = r.ki.CalcHandrailPath(0);
        ASSERT_GT(n, 0);
        int k = -1;
        for (int i = 0; i < n; ++i)
            if (r.ki.m_points[i].type == KIBAN_PT_ARCTO)
                k = i;
        ASSERT_GT(k, 1);
        const KIBanPoint* t = r.ki.m_points.get();

        // Round: the arc by the 16 points of the bend through its ends.
        BC3DExtrusionPath path;
        ASSERT_EQ(r.ki.GetHandrail3DPath(path, 0, t, n), 0);
        EXPECT_EQ(path.GetRowCount(), n + 16);
        const double s1 = (t[k - 1].z - t[k - 2].z) / std::hypot(t[k - 1].x - t[k - 2].x, t[k - 1].y - t[k - 2].y);
        const double s2 = (t[k + 1].z - t[k].z) / std::hypot(t[k + 1].x - t[k].x, t[k + 1].y - t[k].y);
        BC3DPoint bend[20];
        const BC3DLine chord(BC3DPoint(t[k - 1].x, t[k - 1].y, t[k - 1].z), BC3DPoint(t[k].x, t[k].y, t[k].z));
        ASSERT_EQ(chord.CalcArcPoints(dir * 300.0, s1, s2, bend), 16);
        for (int i = 0; i < 16; ++i)
            ExpectPoint(path.m_path[k + i], bend[i].x, bend[i].y, bend[i].z, "bend");

        // Rectangular: the arc as one arc-line element, the sweep's rows following it.
        r.ban.m_prof_handrail[0] = RectProfile(40.0, 40.0);
        r.ki.Init(r.ban, nullptr, 1);
        const int m = r.ki.CalcHandrailPath(0);
        ASSERT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), m), 0);
        ASSERT_EQ(path.m_plan_cnt, 1);
        const BCArcLine& plan = *path.m_plan[0];
        ASSERT_EQ(plan.GetCount(), 1);
        EXPECT_EQ(plan.GetElement(0)->r, 300.0);
        EXPECT_NEAR(plan.GetElement(0)->a, dir * kPi / 2, 1e-12);
        EXPECT_NEAR(plan.m_end_x, r.ki.m_points[k].x, 1e-6);
        EXPECT_NEAR(plan.m_end_y, r.ki.m_points[k].y, 1e-6);
        EXPECT_EQ(path.GetRowCount(), m + 14);
    }
}

TEST(KIBanister3D, ArcLineArcRunIsOneCurve)
{
    StraightSide r(1);
    r.ban.m_inner_min_ala_len = 100.0;
    ASSERT_EQ(kitest::AppendArcLineArc(r.ki, 50.0, 1000.0), 1);
    ASSERT_EQ(r.Kinds(), (std::vector<int>{1, 2, 5, 2, 4, 2}));
    // Round: 32 points along the run (31 after its start), then the last straight's end.
    BC3DExtrusionPath path;
    ASSERT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), r.ki.m_npoints), 0);
    EXPECT_EQ(path.GetRowCount(), 2 + 31 + 1);
    ExpectPoint(path.m_path[1], 0, 1000, 1000, "run start");
    ExpectPoint(path.m_path[32], 650, 1000, 1000, "run end");
    // Point 15 of the run, 15 / 31 of its length (a quarter circle, 50, a quarter circle) along,
    // lies on the straight between the arcs.
    const double along = 15.0 * (300.0 * kPi + 50.0) / 31.0 - 150.0 * kPi;
    ExpectPoint(path.m_path[1 + 15], 300.0 + along, 1300, 1000, "on the straight");
    // Rectangular: one plan path of three elements.
    r.ban.m_prof_handrail[0] = RectProfile(40.0, 40.0);
    r.ki.Init(r.ban, nullptr, 1);
    kitest::AppendArcLineArc(r.ki, 50.0, 1000.0);
    ASSERT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), r.ki.m_npoints), 0);
    ASSERT_EQ(path.m_plan_cnt, 1);
    EXPECT_EQ(path.m_plan[0]->GetCount(), 3);
    EXPECT_EQ(path.m_plan_start[0], 2);

    // An arc right after the first point starts in the direction that makes its chord: a
    // quarter turn from (0, 0) to (300, 300) starts along +y.
    r.ki.m_npoints = 0;
    r.ki.AddPoint(KIBAN_PT_MOVETO, 0, 0, 0, 0, 0, 0, 0);
    r.ki.AddPoint(KIBAN_PT_ARCTO, 0, 300, 300, 100, 0, kPi / 2, 300);
    r.ki.AddPoint(KIBAN_PT_STRGHTTO, 0, 1300, 300, 100, 0, 0, 0);
    ASSERT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), 3), 0);
    const BCArcLine first_bend = *path.m_plan[0];
    EXPECT_NEAR(first_bend.m_start_angle, 0.0, 1e-12);
    EXPECT_NEAR(first_bend.m_end_x, 300.0, 1e-6);
    EXPECT_NEAR(first_bend.m_end_y, 300.0, 1e-6);
    // The slopes handed to the sweep: the chord's coming in, level going out.
    ASSERT_NE(first_bend.GetPoint(0), nullptr);
    EXPECT_NEAR(first_bend.GetPoint(0)->x, 100.0 / (300.0 * std::sqrt(2.0)), 1e-12);
    EXPECT_NEAR(first_bend.GetPoint(0)->y, 0.0, 1e-12);
    // Seventeen bends of a round handrail, 16 points each, do not fit a sweep of 256 points:
    // refused, not cut short.
    SetDefaultBanisterProfile(PROFILE_PART_HANDRAIL, r.ban.m_prof_handrail[0]);
    r.ki.Init(r.ban, nullptr, 1);
    r.ki.m_npoints = 0;
    r.ki.AddPoint(KIBAN_PT_MOVETO, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 1; i <= 17; ++i)
        r.ki.AddPoint(KIBAN_PT_ARCTO, 0, 0, 200.0 * i, 0, 0, i % 2 ? 0.04 : -0.04, 5000);
    EXPECT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), r.ki.m_npoints), -1);
    EXPECT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), 15), 0);
    // Refusals: no first MOVETO, an arc without radius.
    r.ki.m_points[0].type = KIBAN_PT_STRGHTTO;
    EXPECT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), 3), -1);
    r.ki.m_points[0].type = KIBAN_PT_MOVETO;
    r.ki.m_points[1].r = 0.0;
    EXPECT_EQ(r.ki.GetHandrail3DPath(path, 0, r.ki.m_points.get(), 3), -1);
}

TEST(KIBanister3D, BoomPathSweptPieceByPieceAtItsBreaks)
{
    StraightSide r(1);
    Table(r.ki, 2, {M(0, 0, 0), S(0, 1000, 500), M(0, 1500, 700), S(0, 2500, 1200)});
    const ProfileRecord& boom = r.ban.m_prof_lower_boom[0];
    BC3DExtrusionPath path;
    const KIBanPoint* t = r.ki.m_points.get();
    EXPECT_EQ(r.ki.GetBoom3DPath(-1, boom, path, t, 4, 1, 1, -1, 0), 2);
    EXPECT_EQ(path.GetRowCount(), 2);
    EXPECT_EQ(r.ki.GetBoom3DPath(-1, boom, path, t + 2, 2, 1, 1, -1, 0), 0);
    EXPECT_EQ(path.GetRowCount(), 2);
    EXPECT_NEAR(path.m_path[0].y, 1500.0, 1e-9);
    // A joint selector slants the end face in plan by half the turn of that joint where the
    // flight's end is cut in plan there, and leaves it square elsewhere.
    StraightSide two(2);
    Table(two.ki, 2, {M(0, 0, 0), S(0, 1000, 500)});
    two.ban.m_corner_angle[0] = kPi / 4;
    for (const auto& [mask, slant] : {std::pair{8, kPi / 8}, std::pair{0, 0.0}}) {
        two.Part(0).m_cut_mask = mask;
        EXPECT_EQ(two.ki.GetBoom3DPath(-1, boom, path, two.ki.m_points.get(), 2, 1, 1, 0, 0), 0);
        const BC3DPoint* a = path.GetVertex(1, 0);
        const BC3DPoint* b = path.GetVertex(1, 1);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(std::fabs(b->y - a->y), std::tan(slant) * std::fabs(b->x - a->x), 1e-6) << mask;
    }
    EXPECT_EQ(r.ki.GetBoom3DPath(-1, boom, path, t, 0, 1, 1, -1, 0), 0);  // nothing to sweep
}

TEST(KIBanister3D, VerticalExtrusionBetweenPlanes)
{
    auto plane = [](BC3DPoint a, BC3DPoint b, BC3DPoint c) {
        BC3DPlane p;
        p.SetPoints(a, b, c);
        return p;
    };
    const BC3DPlane bottom = plane({100, 200, 0}, {101, 200, 0}, {100, 201, 0});
    const BC3DPlane top = plane({100, 200, 1000}, {101, 200, 1000}, {100, 201, 1000.5});
    BC3DExtrusionPath path;
    ASSERT_EQ(MakeVertExtrusionPath(path, bottom, top, RectProfile(40, 20), 0), 2);
    ASSERT_EQ(path.GetRowCount(), 2);
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (int j = 0; j < 4; ++j) {
        const BC3DPoint* v0 = path.GetVertex(0, j);
        const BC3DPoint* v1 = path.GetVertex(1, j);
        EXPECT_NEAR(v0->z, 0.0, 1e-9);
        // The top ring lies in the sloped top plane.
        EXPECT_NEAR(v1->z, 1000.0 + 0.5 * (v1->y - 200.0), 1e-9);
        EXPECT_NEAR(v1->x, v0->x, 1e-9);
        xmin = std::min(xmin, v0->x);
        xmax = std::max(xmax, v0->x);
        ymin = std::min(ymin, v0->y);
        ymax = std::max(ymax, v0->y);
    }
    // Width by height, or turned by a quarter.
    const double w = xmax - xmin, h = ymax - ymin;
    ASSERT_EQ(MakeVertExtrusionPath(path, bottom, top, RectProfile(40, 20), 1), 2);
    const double w2 = std::fabs(path.GetVertex(0, 0)->x - path.GetVertex(0, 2)->x);
    const double h2 = std::fabs(path.GetVertex(0, 0)->y - path.GetVertex(0, 2)->y);
    EXPECT_NEAR(w * h, 800.0, 1e-9);
    EXPECT_NEAR(w2, h, 1e-9);
    EXPECT_NEAR(h2, w, 1e-9);
    // A round profile gives a circle of its height.
    ProfileRecord round = RectProfile(0, 42.4);
    round.m_kind = 5;
    ASSERT_EQ(MakeVertExtrusionPath(path, bottom, top, round, 0), 2);
    EXPECT_NEAR(std::hypot(path.GetVertex(0, 3)->x - 100, path.GetVertex(0, 3)->y - 200), 21.2, 1e-9);
    // A plane that holds the axis: the corners' lines miss it.
    const BC3DPlane upright = plane({100, 200, 1000}, {100, 201, 1000}, {100, 200, 1001});
    EXPECT_EQ(MakeVertExtrusionPath(path, bottom, upright, RectProfile(40, 20), 0), 0);
}

// ---------------------------------------------------------------------------------------------
// Cut lines

struct CutCase {
    const char* name;
    int kind;  // path kind
    std::vector<KIBanPoint> points;
    int piece;
    double cr0, r0b, r1b;  // free-end values of the side part
    int flags;             // -1: refused
    BC3DPoint start_dir;   // direction of the start cut (unit), and its length
    double start_len;
    BC3DPoint end_dir;
    double end_len;
};

// Round handrail 48.3 (t = h = 48.3); bar-profile booms (m_w = m_h = 12) for boom paths.
const double kHalf = 48.3 / 2.0;
const double kSlope = std::atan2(700.0, 1000.0);

std::vector<CutCase> CutCases()
{
    const BC3DPoint down(0, 0, -1);
    const double c = std::cos(kSlope), s = std::sin(kSlope);
    return {
        // Level start: vertical 200 down, square (flag 1): half the height. The end mitres
        // between a level piece and a rising one.
        {"level start", 1, {M(0, 0, 1000), S(0, 1000, 1000), S(0, 2000, 1700)}, 0, 0, -2, -2, 1, down, kHalf,
         BC3DPoint(0, 0, 0), 0},
        // Sloped start with no end piece: the vertical line, its length over the sine of its
        // angle to the piece (cos of the slope); the free end likewise.
        {"sloped start, vertical", 1, {M(0, 0, 1000), S(0, 1000, 1700)}, 0, 0, -2, -2, 0, down, kHalf / c, down,
         kHalf / c},
        // With an end piece the start is cut square: towards z0 - l² / dz at the next point.
        {"sloped start, square", 1, {M(0, 0, 1000), S(0, 1000, 1700)}, 0, 10, -2, -2, 1, BC3DPoint(0, s, -c), kHalf,
         down, kHalf / c},
        // Collinear pieces: the cut square to them in their vertical plane (flag 2).
        {"collinear", 1, {M(0, 0, 1000), S(0, 1000, 1700), S(0, 2000, 2400)}, 0, 0, -2, -2, 2, down, kHalf / c,
         BC3DPoint(0, s, -c), kHalf},
        // An arc piece between inner points: radial at both ends, flags 1, 2 and 4; level radial
        // lines take half the width (the height for a round section).
        {"arc piece",
         1,
         {M(0, 0, 0), S(0, 1700, 0), A(300, 2000, 0, kPi / 2, 300), S(1300, 2000, 0)},
         1, 0, -2, -2, 7, BC3DPoint(1, 0, 0), kHalf, BC3DPoint(0, -1, 0), kHalf},
        // Boom paths: the free end values of the side part of the piece's first point.
        {"boom free end refused", 2, {M(0, 0, 0), S(0, 1000, 700)}, 0, 0, -2, 0, -1, down, 0, down, 0},
        {"boom free end square", 2, {M(0, 0, 0), S(0, 1000, 700)}, 0, 0, -3, -1, 2, down, 6.0 / c,
         BC3DPoint(0, s, -c), 6.0},
        {"three breaks", 2, {M(0, 0, 0), S(0, 1, 0), M(0, 2, 0), S(0, 3, 0), M(0, 4, 0), S(0, 5, 0), M(0, 6, 0), S(0, 7, 0)},
         0, 0, -2, -2, -1, down, 0, down, 0},
        // Piece 1 of a path with one break: the piece after the break, both ends free and level.
        {"after a break", 2, {M(0, 0, 0), S(0, 1000, 0), M(0, 1500, 0), S(0, 2500, 0)}, 1, 0, -2, -2, 3, down, 6.0,
         down, 6.0},
    };
}

TEST(KIBanister3D, PieceCutLines)
{
    for (const CutCase& c : CutCases()) {
        StraightSide r(1);
        ACBanisterSidePart& sp = r.Part(0);
        sp.m_cr0 = c.cr0;
        sp.m_r0b = c.r0b;
        sp.m_r1b = c.r1b;
        r.ki.m_path_first = r.ki.m_path_last = &sp;
        r.ki.m_geom.m_w = r.ki.m_geom.m_h = 12.0;
        r.ki.m_npoints = 0;
        for (const KIBanPoint& p : c.points)
            r.ki.AddPoint(p.type, p.index, p.x, p.y, p.z, p.da, p.a, p.r);
        r.ki.m_path_kind = c.kind;
        BC3DLinePair cuts;
        const KIBanPoint* first = nullptr;
        const KIBanPoint* second = nullptr;
        const int flags = c.kind == 1 ? r.ki.GetPieceCutLines(c.piece, cuts, first, second)
                                      : r.ki.GetBoomPathPieceCutLines(c.piece, cuts, first, second);
        ASSERT_EQ(flags, c.flags) << c.name;
        if (flags < 0)
            continue;
        // The piece's points: skipping the break for piece 1 after a break.
        const int k = c.name == std::string("after a break") ? 2 : c.piece;
        EXPECT_EQ(first, &r.ki.m_points[k]) << c.name;
        EXPECT_EQ(second, &r.ki.m_points[k + 1]) << c.name;
        ExpectPoint(cuts.m_first.m_start, first->x, first->y, first->z, c.name);
        ExpectPoint(cuts.m_second.m_start, second->x, second->y, second->z, c.name);
        BC3DPoint u;
        if (c.start_len > 0.0) {
            EXPECT_NEAR(cuts.m_first.GetDirection(u), c.start_len, 1e-6) << c.name;
            ExpectPoint(u, c.start_dir.x, c.start_dir.y, c.start_dir.z, c.name);
        }
        if (c.end_len > 0.0) {
            EXPECT_NEAR(cuts.m_second.GetDirection(u), c.end_len, 1e-6) << c.name;
            ExpectPoint(u, c.end_dir.x, c.end_dir.y, c.end_dir.z, c.name);
        }
    }
}

TEST(KIBanister3D, CutLinesAskForTheirPathAndPiece)
{
    StraightSide r(1);
    Table(r.ki, 2, {M(0, 0, 0), S(0, 1000, 0), S(0, 2000, 500)});
    BC3DLinePair cuts;
    const KIBanPoint* a = nullptr;
    const KIBanPoint* b = nullptr;
    EXPECT_EQ(r.ki.GetPieceCutLines(0, cuts, a, b), -1);  // not a handrail path
    EXPECT_EQ(r.ki.GetFBPathPieceCutLines(0, cuts, a, b), -1);
    EXPECT_EQ(r.ki.GetBoomPathPieceCutLines(2, cuts, a, b), -1);
    EXPECT_EQ(r.ki.GetBoomPathPieceCutLines(-1, cuts, a, b), -1);
    // The caller's free ends: 1 vertical, 0 square, others refused; the lower boom's section
    // (m_w3, m_h3) for a fill of neither boom bit.
    r.ban.m_fill[0] = 4;
    r.ki.Init(r.ban, nullptr, 1);
    Table(r.ki, 2, {M(0, 0, 0), S(0, 1000, 0), S(0, 2000, 500)});
    r.ki.m_boom_index = -1;
    r.ki.m_geom.m_w = r.ki.m_geom.m_h = 12.0;
    r.ki.m_geom.m_w3 = 30.0;
    r.ki.m_geom.m_h3 = 5.0;
    EXPECT_EQ(r.ki.GetBoomPieceCutLinesWithEnds(1, cuts, a, b, 1, 0), 2);
    BC3DPoint u;
    EXPECT_NEAR(cuts.m_second.GetDirection(u), 2.5, 1e-9);
    EXPECT_EQ(r.ki.GetBoomPieceCutLinesWithEnds(1, cuts, a, b, 1, 3), -1);
    EXPECT_EQ(r.ki.GetBoomPieceCutLinesWithEnds(0, cuts, a, b, 1, 3), 1);  // level start, mitre end
    r.ki.m_path_kind = 3;
    r.ki.m_boom_index = -3;
    EXPECT_EQ(r.ki.GetFBPieceCutLinesWithEnds(1, cuts, a, b, 0, 1), 0);
    EXPECT_NEAR(cuts.m_second.GetDirection(u), 2.5 / std::cos(std::atan2(500.0, 1000.0)), 1e-9);
}

}  // namespace
