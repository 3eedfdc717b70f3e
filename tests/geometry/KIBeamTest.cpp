#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/BC3DPoint.h"
#include "geometry/KIBeam.h"
#include "model/ACConstr.h"
#include "tests/geometry/GeometryFixture.h"

using namespace geomtest;

namespace {

constexpr double kH = 100.0;     // profile height
constexpr double kB = 40.0;      // profile width
constexpr double kRise = 180.0;
constexpr double kGoing = 250.0;
constexpr double kMitre = 40.0;  // plan distance of a corner pair

// A construction built by hand: each flight's beam edge lines run along +y (flight f starting
// at y = 5000 f), the side-1 pair at x = 2000, the side-0 pair at x = 0; the second edge of a
// pair lies at x - kB (left of the first), or at x + kB with second_right. Sawtooth points:
// pair m at station gap + m going (even point: underside of the level piece before it, odd
// point kMitre further: top of the level piece after it).
struct BeamConstr {
    ACConstr c;
    double turns[2] = {90.0, 90.0};
    int nflights = 2;
    int dir = 1;

    BeamConstr(int flights, int pairs, double start_gap = 100.0, double end_gap = 100.0, bool second_right = false)
        : nflights(flights)
    {
        c.m_profile.m_h = kH;
        c.m_profile.m_b = kB;
        c.m_btmtread = 3;
        for (int f = 0; f < 3; ++f)
            for (int g = 0; g < 4; ++g) {
                const double x = (g < 2 ? 2000.0 : 0.0) + (g % 2 ? (second_right ? kB : -kB) : 0.0);
                Edge(c.Group(g)[f], x, 5000.0 * f, pairs, start_gap, end_gap, f * 2000.0);
            }
    }

    static void Edge(BCLine& l, double x, double y, int pairs, double start_gap, double end_gap, double z0)
    {
        const double len = start_gap + (pairs > 0 ? (pairs - 1) * kGoing + kMitre : 0.0) + end_gap;
        l.SetFromPointAngleLength(x, y, 0.0, len);
        l.m_user_d1 = z0;
        l.AllocPoints();
        l.m_npoints = 0;
        for (int m = 0; m < pairs; ++m) {
            const double s = start_gap + m * kGoing;
            l.AddPoint(1, m, x, y + s, z0 + m * kRise - kH)->station = s;
            l.AddPoint(1, m, x, y + s + kMitre, z0 + (m + 1) * kRise)->station = s + kMitre;
        }
    }

    // A landing beam k after flight `owner`, along +x at y = 5000 (owner + 1) - 300; the
    // second line kB to the left (+y) of the first.
    void Landing(int k, int owner, double len = 1500.0, bool second_right = false)
    {
        const double y = 5000.0 * (k + 1) - 300.0;
        c.m_ext_c[k].SetFromPointAngleLength(-2000.0, y, BC_PI / 2.0, len);
        c.m_ext_d[k].SetFromPointAngleLength(-2000.0, y + (second_right ? -kB : kB), BC_PI / 2.0, len);
        c.m_ext_c[k].m_user_d1 = c.m_ext_d[k].m_user_d1 = 1500.0 + 2000.0 * k;
        c.m_ext_owner[k] = owner;
    }

    std::unique_ptr<KIBeam> Bound()
    {
        auto b = std::make_unique<KIBeam>();
        EXPECT_EQ(b->Init(turns, c, dir, nflights), 1);
        return b;
    }
};

std::vector<int> Kinds(const KIBeam& b)
{
    std::vector<int> k;
    for (int i = 0; i < b.m_npieces; ++i)
        k.push_back(b.GetPieceKind(i));
    return k;
}

BC3DPoint Corner(const BC3DFace& f, int k) { return {f.x[k], f.y[k], f.z[k]}; }

// Newell's normal of a face from its corner order (counter-clockwise seen from its tip).
BC3DPoint Normal(const BC3DFace& f)
{
    BC3DPoint n;
    for (int i = 0; i < 4; ++i) {
        const BC3DPoint a = Corner(f, i), b = Corner(f, (i + 1) % 4);
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

}  // namespace

TEST(KIBeam, PieceKinds)
{
    struct Case {
        const char* name;
        int pairs;
        double start_gap, end_gap;
        std::vector<int> kinds;
    };
    const std::vector<Case> cases = {
        {"six points, both gaps", 3, 100.0, 100.0, {4, 7, 6, 7, 6, 7, 2}},
        {"six points, no gaps", 3, 0.0, 0.0, {5, 6, 7, 6, 3}},
        {"six points, start gap", 3, 100.0, 0.0, {4, 7, 6, 7, 6, 3}},
        {"six points, end gap", 3, 0.0, 100.0, {5, 6, 7, 6, 7, 2}},
        {"two points, both gaps: one rise", 1, 100.0, 100.0, {4, 7, 2}},
        {"two points, end gap", 1, 0.0, 100.0, {5, 2}},
        {"two points, start gap", 1, 100.0, 0.0, {4, 3}},
        {"two points, no gaps", 1, 0.0, 0.0, {3}},
        {"no points", 0, 100.0, 100.0, {0}},
    };
    for (const Case& t : cases) {
        BeamConstr bc(2, t.pairs, t.start_gap, t.end_gap);
        bc.Landing(0, 0);  // side 0, segment 0: one landing piece after the flight pieces
        auto b = bc.Bound();
        for (int side : {1, 0}) {
            ASSERT_EQ(b->CalcSegmentParts(side, 0), 1) << t.name;
            std::vector<int> expect = t.kinds;
            if (side == 0 && t.pairs > 0)
                expect.push_back(0);
            EXPECT_EQ(Kinds(*b), expect) << t.name << " side " << side;
            if (side == 0 && t.pairs > 0) {
                EXPECT_TRUE(b->m_piece_flags[b->m_npieces - 1] & BEAM_LANDING1) << t.name;
            }
        }
    }
}

TEST(KIBeam, SegmentsThatBuildNothing)
{
    BeamConstr bc(2, 3);
    KIBeam unbound;
    EXPECT_EQ(unbound.CalcSegmentParts(0, 0), 0);
    EXPECT_EQ(unbound.CalcSegmentOutline(0, 0), 0);
    EXPECT_EQ(unbound.CalcSegment3D(0, 0), 0);

    auto b = bc.Bound();
    ASSERT_EQ(b->CalcSegmentParts(0, 0), 1);
    EXPECT_EQ(b->CalcSegmentParts(0, 2), 0) << "segment at the flight count";
    EXPECT_EQ(b->m_npieces, 0);
    EXPECT_EQ(b->CalcSegment3D(1, -1), 0);

    // Three points; four against six.
    bc.c.m_beam_c[0].m_npoints = 3;
    EXPECT_EQ(b->CalcSegmentParts(0, 0), 0);
    EXPECT_EQ(b->CalcSegmentOutline(0, 0), 0);
    EXPECT_EQ(b->m_npieces, 0);
    bc.c.m_beam_c[0].m_npoints = 4;
    EXPECT_EQ(b->CalcSegment3D(0, 0), 0);
    EXPECT_EQ(b->m_npieces, 0);
}

TEST(KIBeam, FullEdgeLinesStayWithinThePieceTable)
{
    BeamConstr bc(2, 64);  // 128 points
    bc.Landing(0, 0);
    bc.Landing(1, 0);
    auto b = bc.Bound();
    ASSERT_EQ(b->CalcSegmentParts(0, 0), 1);
    EXPECT_EQ(b->m_npieces, 131);
    ASSERT_EQ(b->CalcSegment3D(0, 0), 1);
    EXPECT_EQ(b->m_npieces, 131);
}

TEST(KIBeam, StartGapAndStartDrop)
{
    // Gap test: both start points closer than 0.5 to the first points mean no gap.
    struct Gap {
        double e, f;
        int first_kind;
    };
    for (const Gap& g : {Gap{0.4, 0.4, 5}, Gap{0.5, 0.0, 4}, Gap{0.0, 0.5, 4}}) {
        BeamConstr bc(1, 2, 0.0, 100.0);
        // Move the line starts back, the points stay.
        auto shift = [](BCLine& l, double d) {
            const double len = l.m_length + d;
            const double x = l.m_x1, y = l.m_y1 - d;
            BCLinePoint pts[4];
            std::copy(l.m_points, l.m_points + l.m_npoints, pts);
            const int n = l.m_npoints;
            l.SetFromPointAngleLength(x, y, 0.0, len);
            std::copy(pts, pts + n, l.m_points);
        };
        shift(bc.c.m_beam_c[0], g.e);
        shift(bc.c.m_beam_d[0], g.f);
        auto b = bc.Bound();
        ASSERT_EQ(b->CalcSegmentParts(0, 0), 1);
        EXPECT_EQ(b->GetPieceKind(0), g.first_kind) << g.e << " " << g.f;
    }

    // Start drop on segment 0 only: code 3 none, code 1 the start value, others the floor
    // build-up. The first rise's first side face starts at the lowered pair-0 height.
    struct Drop {
        int code;
        int segment;
        double drop;
    };
    for (const Drop& d : {Drop{3, 0, 0.0}, Drop{1, 0, 25.0}, Drop{2, 0, 150.0}, Drop{0, 0, 150.0}, Drop{1, 1, 0.0},
                          Drop{2, 1, 0.0}}) {
        BeamConstr bc(2, 2, 0.0, 100.0);
        bc.c.m_btmtread = d.code;
        bc.c.m_bm_btm_delta = 25.0;
        bc.c.m_dfloor = 150.0;
        auto b = bc.Bound();
        ASSERT_EQ(b->CalcSegmentParts(1, d.segment), 1);
        ASSERT_EQ(b->GetPieceKind(0), KIBEAM_KIND_START_RISE);
        const double e0 = bc.c.m_beam_a[d.segment].m_points[0].z;
        const BC3DFace& side = b->GetFace(0, KIBEAM_FACE_SIDE1);
        EXPECT_NEAR(side.z[0], e0 - d.drop, kEps) << "code " << d.code << " segment " << d.segment;
        EXPECT_NEAR(side.z[1], e0 - d.drop, kEps);
        // The rise above keeps its plain heights.
        EXPECT_NEAR(b->GetFace(2, KIBEAM_FACE_SIDE1).z[3], bc.c.m_beam_a[d.segment].m_points[3].z, kEps);
    }
}

TEST(KIBeam, RaisedStartOfLateralBeams)
{
    // A first point flagged -1 on a lateral beam lets the first rise start one profile height
    // higher; saddled beams keep the plain height.
    for (int type : {0, 1}) {
        BeamConstr bc(1, 2, 0.0, 100.0);
        bc.c.m_type = type;
        bc.c.m_beam_a[0].m_points[0].flag = -1;
        auto b = bc.Bound();
        ASSERT_EQ(b->CalcSegmentParts(1, 0), 1);
        const double e0 = bc.c.m_beam_a[0].m_points[0].z;
        EXPECT_NEAR(b->GetFace(0, KIBEAM_FACE_SIDE1).z[0], type == 1 ? e0 + kH : e0, kEps) << type;
    }
}

TEST(KIBeam, PieceCornersOfTheExportBuilder)
{
    // One rise with both gaps: start level, rise, end level, worked from the rules by hand.
    BeamConstr bc(1, 1, 100.0, 100.0);
    auto b = bc.Bound();
    ASSERT_EQ(b->CalcSegmentParts(1, 0), 1);
    ASSERT_EQ(Kinds(*b), (std::vector<int>{4, 7, 2}));
    // E along x = 2000, F along x = 1960; E[0] at y 100 z -100, E[1] at y 140 z 180; E.e at y 240.
    const BC3DFace& top4 = b->GetFace(0, KIBEAM_FACE_TOP);
    const double want4[4][3] = {{1960, 0, 0}, {2000, 0, 0}, {2000, 100, 0}, {1960, 100, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(top4.x[k], want4[k][0], kEps);
        EXPECT_NEAR(top4.y[k], want4[k][1], kEps);
        EXPECT_NEAR(top4.z[k], want4[k][2], kEps);
    }
    const BC3DFace& side7 = b->GetFace(1, KIBEAM_FACE_SIDE1);
    const double want7[4][3] = {{2000, 100, 0}, {2000, 140, -100}, {2000, 140, 80}, {2000, 100, 180}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(side7.y[k], want7[k][1], kEps);
        EXPECT_NEAR(side7.z[k], want7[k][2], kEps);
    }
    const BC3DFace& bottom2 = b->GetFace(2, KIBEAM_FACE_BOTTOM);
    const double want2[4][3] = {{2000, 140, 80}, {2000, 240, 80}, {1960, 240, 80}, {1960, 140, 80}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(bottom2.x[k], want2[k][0], kEps);
        EXPECT_NEAR(bottom2.y[k], want2[k][1], kEps);
        EXPECT_NEAR(bottom2.z[k], want2[k][2], kEps);
    }
}

TEST(KIBeam, CutAngles)
{
    // b = 40, so a difference of 40 in the edge lengths cuts at 45 degrees.
    struct Case {
        const char* name;
        int nflights;
        int segment;
        int dir;
        double delta;        // second minus first edge length
        double start, end;   // expected cut angles
    };
    const std::vector<Case> cases = {
        {"segment 0, longer second edge", 2, 0, 1, 40.0, 0.0, -45.0},
        {"segment 0, dir -1", 2, 0, -1, 40.0, 0.0, 45.0},
        {"segment 0, shorter second edge", 2, 0, 1, -40.0, 0.0, 45.0},
        {"segment 1 of two", 2, 1, 1, 40.0, 45.0, 0.0},
        {"segment 1 of two, dir -1, shorter", 2, 1, -1, -40.0, 45.0, 0.0},
        {"segment 2", 3, 2, 1, 40.0, 45.0, 0.0},
        {"segment 2, dir -1", 3, 2, -1, 40.0, -45.0, 0.0},
        {"within 0.01", 2, 0, 1, 0.01, 0.0, 0.0},
        {"within -0.01", 2, 1, 1, -0.01, 0.0, 0.0},
        {"one flight", 1, 0, 1, 40.0, 0.0, 0.0},
    };
    for (const Case& t : cases) {
        BeamConstr bc(t.nflights, 2);
        bc.dir = t.dir;
        BCLine& f = bc.c.m_beam_d[t.segment];
        f.SetLength(f.m_length + t.delta);
        auto b = bc.Bound();
        ASSERT_EQ(b->CalcSegmentParts(0, t.segment), 1) << t.name;
        EXPECT_NEAR(b->m_cut_start, t.start, 1e-9) << t.name;
        EXPECT_NEAR(b->m_cut_end, t.end, 1e-9) << t.name;
        const int last = b->m_npieces - 1;
        EXPECT_NEAR(b->GetStartCutAngle(0), t.start, 1e-9) << t.name;
        EXPECT_NEAR(b->GetEndCutAngle(last), t.end, 1e-9) << t.name;
        EXPECT_EQ((b->m_piece_flags[0] & BEAM_CUT_START) != 0, t.start != 0.0) << t.name;
        EXPECT_EQ((b->m_piece_flags[last] & BEAM_CUT_END) != 0, t.end != 0.0) << t.name;
        // Only the first and last piece carry the segment's cuts.
        for (int i = 1; i < last; ++i)
            EXPECT_EQ(b->m_piece_flags[i] & (BEAM_CUT_START | BEAM_CUT_END), 0) << t.name;
        // The outline builder computes the same cuts from the plan lines.
        ASSERT_EQ(b->CalcSegmentOutline(0, t.segment), 1);
        EXPECT_NEAR(b->m_cut_start, t.start, 1e-9) << t.name;
        EXPECT_NEAR(b->m_cut_end, t.end, 1e-9) << t.name;
    }
}

TEST(KIBeam, CutAnglesOfTheMiddleOfThreeFlights)
{
    // Recorded start points: A (side 1) at station 40 on its first edge, B at station 0 on the
    // second, so the start cut is -45 dir; at the end A lies 40 closer to its end than B.
    for (int dir : {1, -1}) {
        BeamConstr bc(3, 2);
        bc.dir = dir;
        const BCLine& e = bc.c.m_beam_a[1];
        const BCLine& f = bc.c.m_beam_b[1];
        bc.c.m_second_start[0] = e.m_x1;
        bc.c.m_second_start[1] = e.m_y1 + 40.0;
        bc.c.m_second_start[2] = f.m_x1;
        bc.c.m_second_start[3] = f.m_y1;
        // Side 0 (C, D): the other way round.
        bc.c.m_second_start[4] = bc.c.m_beam_c[1].m_x1;
        bc.c.m_second_start[5] = bc.c.m_beam_c[1].m_y1;
        bc.c.m_second_start[6] = bc.c.m_beam_d[1].m_x1;
        bc.c.m_second_start[7] = bc.c.m_beam_d[1].m_y1 + 40.0;
        auto b = bc.Bound();
        ASSERT_EQ(b->CalcSegmentParts(1, 1), 1);
        EXPECT_NEAR(b->m_cut_start, -45.0 * dir, 1e-9);
        EXPECT_NEAR(b->m_cut_end, -45.0 * dir, 1e-9);  // delta e = 40
        ASSERT_EQ(b->CalcSegmentParts(0, 1), 1);
        EXPECT_NEAR(b->m_cut_start, 45.0 * dir, 1e-9);
        EXPECT_NEAR(b->m_cut_end, 45.0 * dir, 1e-9);
    }
}

TEST(KIBeam, LandingPiecesTakeTheirFlightEndsCut)
{
    struct Case {
        double turn;
        bool cut_bits;
    };
    for (const Case& t : {Case{90.0, false}, Case{89.9, true}, Case{90.1, true}}) {
        // Landing 1 with segment 0 takes the end cut, landing 2 with segment 2 the start cut.
        BeamConstr bc(3, 2);
        bc.turns[0] = bc.turns[1] = t.turn;
        bc.Landing(0, 0);
        bc.Landing(1, 2);
        bc.c.m_beam_d[0].SetLength(bc.c.m_beam_d[0].m_length + 40.0);
        bc.c.m_beam_d[2].SetLength(bc.c.m_beam_d[2].m_length + 40.0);
        auto b = bc.Bound();
        for (int seg : {0, 2}) {
            ASSERT_EQ(b->CalcSegmentParts(0, seg), 1);
            const int n = b->m_npieces - 1;
            const int flags = b->m_piece_flags[n];
            EXPECT_TRUE(flags & (seg == 0 ? BEAM_LANDING1 : BEAM_LANDING2));
            EXPECT_EQ(b->GetPieceKind(n), 0);
            EXPECT_EQ((flags & BEAM_CUT_START) != 0, t.cut_bits) << t.turn;
            EXPECT_EQ((flags & BEAM_CUT_END) != 0, t.cut_bits) << t.turn;
            const double want = t.cut_bits ? (seg == 0 ? -45.0 : 45.0) : 0.0;
            EXPECT_NEAR(b->GetStartCutAngle(n), want, 1e-9);
            EXPECT_NEAR(b->GetEndCutAngle(n), want, 1e-9);
        }
        // Side 1 has no landing pieces.
        ASSERT_EQ(b->CalcSegmentParts(1, 0), 1);
        EXPECT_EQ(b->m_npieces, 5);
    }
}

TEST(KIBeam, CutAngleQueriesOutsideThePieces)
{
    BeamConstr bc(2, 2);
    bc.c.m_beam_d[0].SetLength(bc.c.m_beam_d[0].m_length + 40.0);
    KIBeam unbound;
    EXPECT_EQ(unbound.GetStartCutAngle(0), 0.0);
    EXPECT_EQ(unbound.GetEndCutAngle(0), 0.0);
    auto b = bc.Bound();
    ASSERT_EQ(b->CalcSegmentParts(0, 0), 1);
    const int n = b->m_npieces;
    EXPECT_NE(b->GetEndCutAngle(n - 1), 0.0);
    EXPECT_EQ(b->GetEndCutAngle(n), 0.0);
    EXPECT_EQ(b->GetEndCutAngle(-1), 0.0);
    EXPECT_EQ(b->GetEndCutAngle(0), 0.0) << "no cut bit";
    EXPECT_EQ(b->GetStartCutAngle(n - 1), 0.0) << "no start cut bit";
}

TEST(KIBeam, Outline)
{
    // Without points: one rectangle per face from x 0 to the edge length, at the line's height
    // and h below.
    BeamConstr bc(2, 0);
    auto b = bc.Bound();
    ASSERT_EQ(b->CalcSegmentOutline(1, 1), 1);
    ASSERT_EQ(b->m_npieces, 1);
    const double len = bc.c.m_beam_a[1].m_length;
    const double z = bc.c.m_beam_a[1].m_user_d1;
    const BC3DFace& side = b->GetFace(0, KIBEAM_FACE_SIDE1);
    const double want[4][2] = {{0, z - kH}, {len, z - kH}, {len, z}, {0, z}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(side.x[k], want[k][0], kEps);
        EXPECT_NEAR(side.y[k], 0.0, kEps);
        EXPECT_NEAR(side.z[k], want[k][1], kEps);
    }
    const BC3DFace& side2 = b->GetFace(0, KIBEAM_FACE_SIDE2);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(side2.y[k], kB, kEps);

    // With points: the developed corners lie at their plan distance from the line start.
    // A landing beam built with the flight after it (landing 1 with segment 1) starts at
    // negative x, one built with the flight before it (landing 2 with segment 1) at positive x.
    BeamConstr bp(2, 2);
    bp.Landing(0, 1);
    bp.Landing(1, 1);
    auto bo = bp.Bound();
    ASSERT_EQ(bo->CalcSegmentOutline(0, 1), 1);
    EXPECT_EQ(Kinds(*bo), (std::vector<int>{4, 7, 6, 7, 2, 0, 0}));
    EXPECT_NEAR(bo->GetFace(0, KIBEAM_FACE_TOP).x[2], 100.0, kEps);  // E[0]
    const BC3DFace& l1 = bo->GetFace(5, KIBEAM_FACE_SIDE1);
    const BC3DFace& l2 = bo->GetFace(6, KIBEAM_FACE_SIDE1);
    EXPECT_TRUE(bo->m_piece_flags[5] & BEAM_LANDING1);
    EXPECT_TRUE(bo->m_piece_flags[6] & BEAM_LANDING2);
    EXPECT_LT(l1.x[0], 0.0);
    EXPECT_GT(l2.x[0], 0.0);
    const BCLine& e1 = bp.c.m_beam_c[1];
    const BCLine& ext = bp.c.m_ext_c[0];
    EXPECT_NEAR(l1.x[0], -Dist(ext.m_x1, ext.m_y1, e1.m_x1, e1.m_y1), kEps);
    EXPECT_NEAR(l1.x[2] - l1.x[0], 1500.0, kEps);  // the landing's own length
}

TEST(KIBeam, Faces3DPointOutward)
{
    // The second edge left of the first (for dir -1 the builder swaps the edge blocks, so the
    // blocks are laid out the other way round); every face of every kind, landings included.
    for (int dir : {1, -1}) {
        for (double start_gap : {0.0, 100.0}) {
            for (double end_gap : {0.0, 100.0}) {
                for (int pairs : {1, 3}) {
                    BeamConstr bc(2, pairs, start_gap, end_gap, dir < 0);
                    bc.dir = dir;
                    bc.Landing(0, 0, 1500.0, dir < 0);
                    bc.Landing(1, 1, 1500.0, dir < 0);
                    auto b = bc.Bound();
                    for (int side : {0, 1})
                        for (int seg : {0, 1}) {
                            ASSERT_EQ(b->CalcSegment3D(side, seg), 1);
                            for (int n = 0; n < b->m_npieces; ++n) {
                                BC3DPoint centre;
                                for (int f = 0; f < 4; ++f)
                                    for (int k = 0; k < 4; ++k)
                                        centre = centre + Corner(b->GetFace(n, f), k) * (1.0 / 16.0);
                                for (int f = 0; f < 4; ++f) {
                                    const BC3DFace& face = b->GetFace(n, f);
                                    const BC3DPoint nrm = Normal(face);
                                    if (nrm.Length() < 1.0)
                                        continue;  // a face of no area
                                    BC3DPoint mid;
                                    for (int k = 0; k < 4; ++k)
                                        mid = mid + Corner(face, k) * 0.25;
                                    EXPECT_GT(nrm.Dot(mid - centre), 0.0)
                                        << "dir " << dir << " gaps " << start_gap << "/" << end_gap << " pairs "
                                        << pairs << " side " << side << " seg " << seg << " piece " << n << " kind "
                                        << b->GetPieceKind(n) << " flags " << b->m_piece_flags[n] << " face " << f;
                                }
                            }
                        }
                }
            }
        }
    }
}

TEST(KIBeam, Build3DTakesTheCutsHeld)
{
    BeamConstr bc(2, 2);
    bc.c.m_beam_d[0].SetLength(bc.c.m_beam_d[0].m_length + 40.0);
    auto b = bc.Bound();
    ASSERT_EQ(b->CalcSegment3D(0, 0), 1);
    for (int i = 0; i < b->m_npieces; ++i)
        EXPECT_EQ(b->m_piece_flags[i] & (BEAM_CUT_START | BEAM_CUT_END), 0) << "fresh object";
    for (int build = 0; build < 2; ++build) {
        ASSERT_EQ(build == 0 ? b->CalcSegmentParts(0, 0) : b->CalcSegmentOutline(0, 0), 1);
        EXPECT_TRUE(b->m_piece_flags[b->m_npieces - 1] & BEAM_CUT_END) << build;
    }
    // A copy keeps the cuts and builds the same 3D pieces with them.
    KIBeam copy = *b;
    ASSERT_EQ(copy.CalcSegment3D(0, 0), 1);
    EXPECT_TRUE(copy.m_piece_flags[copy.m_npieces - 1] & BEAM_CUT_END);
}

TEST(KIBeam, BuildsEveryBeamOfComputedStairs)
{
    for (int nf = 1; nf <= 3; ++nf)
        for (int dir : {1, -1})
            for (int type : {0, 1}) {
                auto s = Stair(nf, dir, 0.0, type);
                auto b = std::make_unique<KIBeam>();
                ASSERT_EQ(b->Init(s->m_dim.m_a, s->m_constr, dir, nf), 1);
                for (int side : {0, 1})
                    for (int seg = 0; seg < nf; ++seg) {
                        const std::string where = Where(1000, nf, dir) + " type " + std::to_string(type);
                        ASSERT_EQ(b->CalcSegmentParts(side, seg), 1) << where;
                        EXPECT_GT(b->m_npieces, 0) << where;
                        ASSERT_EQ(b->CalcSegmentOutline(side, seg), 1) << where;
                        ASSERT_EQ(b->CalcSegment3D(side, seg), 1) << where;
                    }
            }
}
