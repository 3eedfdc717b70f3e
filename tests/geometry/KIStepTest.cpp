#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/KIStep.h"
#include "tests/common/TraceCapture.h"
#include "tests/geometry/GeometryFixture.h"

using namespace geomtest;

namespace {

const BCArcLinePoint& Rear(const BCArcLine& rear, int n) { return rear.m_points[n + 1]; }

// Checks every step of a bound stair: the outline is closed and merged, starts at the outer
// front point, passes the inner front point, and its rear-edge element runs from the inner
// to the outer rear point; both edges run from their front point to their rear point.
void CheckAllSteps(const KIStep& k, const std::string& what)
{
    ASSERT_GT(k.m_nsteps, 0) << what;
    for (int n = 0; n < k.m_nsteps; ++n) {
        const std::string at = what + " step " + std::to_string(n);
        BCArcLine out;
        double z = 0.0;
        int rear = -1;
        ASSERT_EQ(k.GetStepOutline(n, out, z, rear), 1) << at;
        const BCArcLinePoint& sf = k.m_second_front->m_points[n];
        const BCArcLinePoint& ff = k.m_first_front->m_points[n];
        const BCArcLinePoint& fr = Rear(*k.m_first_rear, n);
        const BCArcLinePoint& sr = Rear(*k.m_second_rear, n);
        EXPECT_EQ(z, ff.z) << at;
        double ex, ey;
        WalkEnd(out, ex, ey);
        EXPECT_LT(Dist(ex, ey, out.m_start_x, out.m_start_y), kEps) << at << " closed";
        EXPECT_LT(Dist(out.m_start_x, out.m_start_y, sf.x, sf.y), kEps) << at;
        EXPECT_TRUE(Merged(out)) << at;
        // The front edge: the first element runs from the outer to (at least) the inner front point.
        ASSERT_GT(out.m_cnt, 0) << at;
        const BCArcLineElement& fe = out.m_elements[0];
        const double along = (ff.x - fe.sx) * std::sin(fe.sa) + (ff.y - fe.sy) * std::cos(fe.sa);
        const double across = (ff.x - fe.sx) * std::cos(fe.sa) - (ff.y - fe.sy) * std::sin(fe.sa);
        EXPECT_EQ(fe.a, 0.0) << at;
        EXPECT_NEAR(across, 0.0, kEps) << at;
        EXPECT_GT(along, 0.0) << at;
        EXPECT_LE(along, fe.r + kEps) << at;
        ASSERT_GE(rear, 0) << at;
        ASSERT_LT(rear, out.m_cnt) << at;
        const BCArcLineElement& re = out.m_elements[rear];
        EXPECT_EQ(re.a, 0.0) << at;
        EXPECT_LT(Dist(re.sx, re.sy, fr.x, fr.y), kEps) << at << " rear edge start";
        EXPECT_LT(Dist(re.ex, re.ey, sr.x, sr.y), kEps) << at << " rear edge end";

        BCArcLine first, second;
        int arc = -1;
        ASSERT_EQ(k.CalcIStep(second, first, n, z, arc), 1) << at;
        EXPECT_LT(Dist(first.m_start_x, first.m_start_y, ff.x, ff.y), kEps) << at;
        EXPECT_LT(Dist(second.m_start_x, second.m_start_y, sf.x, sf.y), kEps) << at;
        WalkEnd(second, ex, ey);
        EXPECT_LT(Dist(ex, ey, sr.x, sr.y), 1e-5) << at << " outer edge end";
        WalkEnd(first, ex, ey);
        // The corner rule of three flights with rectangular steps measures its last straight
        // from the front point.
        if (!(k.m_nflights == 3 && n == k.m_end_step1 && n + 1 == k.m_end_step2)) {
            EXPECT_LT(Dist(ex, ey, fr.x, fr.y), 1e-5) << at << " inner edge end";
        }
    }
}

}  // namespace

TEST(KIStep, BindingAndRefusals)
{
    kctest::TraceCapture trace;
    KIStep k;
    EXPECT_EQ(k.Create(nullptr), 0);
    EXPECT_TRUE(trace.HasLine(u"KCErrReturnI::KIStep::Create::52::int=0,double=0.0000000000"));
    EXPECT_EQ(k.CreateRect(nullptr), 0);
    EXPECT_TRUE(trace.HasLine(u"KCErrReturnI::KIStep::Create::102::int=0,double=0.0000000000"));
    EXPECT_EQ(k.m_valid, 0);

    // Unbound, or an index out of range: the outline's outputs stay as they were.
    BCArcLine out, a, b;
    out.AllocElements(4);
    out.SetStart(1.0, 2.0, 0.5);
    double z = 123.0;
    int rear = 77, arc = 5;
    EXPECT_EQ(k.GetStepOutline(0, out, z, rear), 0);
    EXPECT_EQ(k.CalcIStep(b, a, 0, z, arc), 0);
    const auto stair = Stair(2, 1);
    ASSERT_EQ(k.Create(stair.get()), 1);
    for (int n : {-1, k.m_nsteps}) {
        trace.sink.Lines(KCOutputList::Errors).clear();
        EXPECT_EQ(k.GetStepOutline(n, out, z, rear), 0) << n;
        EXPECT_EQ(k.CalcIStep(b, a, n, z, arc), 0) << n;
        EXPECT_TRUE(trace.HasLine(u"CalcIStep 0")) << n;
    }
    EXPECT_EQ(out.m_cnt, 0);
    EXPECT_EQ(out.m_start_x, 1.0);
    EXPECT_EQ(out.m_start_angle, 0.5);
    EXPECT_EQ(z, 123.0);
    EXPECT_EQ(rear, 77);
    EXPECT_EQ(arc, 5);
}

TEST(KIStep, OutlinesAndEdgesOfEveryStep)
{
    for (int dir : {1, -1}) {
        for (int nf = 1; nf <= 3; ++nf) {
            for (double r : {0.0, 300.0}) {
                if (nf == 1 && r > 0.0)
                    continue;
                const auto s = Stair(nf, dir, r);
                KIStep k;
                ASSERT_EQ(k.Create(s.get()), 1);
                EXPECT_EQ(k.m_end_step1, -1);
                EXPECT_EQ(k.m_nsteps, s->m_shapes.m_outer_steps.m_point_cnt);
                CheckAllSteps(k, Where(1000, nf, dir) + " r " + std::to_string(r));
            }
            for (int nw = 1; nw <= nf; ++nw) {
                const auto s = RectStair(nf, nw, dir);
                KIStep k;
                ASSERT_EQ(k.CreateRect(s.get()), 1);
                EXPECT_EQ(k.m_end_step1, s->m_shapes.m_handover[0]);
                CheckAllSteps(k, Where(2000, nf, dir) + " wlines " + std::to_string(nw));
            }
        }
    }
}

TEST(KIStep, OneFlightEdgesAreStraightsInTheStartDirection)
{
    for (int dir : {1, -1}) {
        const auto s = Stair(1, dir);
        KIStep k;
        ASSERT_EQ(k.Create(s.get()), 1);
        const double a = s->m_shapes.m_outer_steps.m_start_angle;
        for (int n = 0; n < k.m_nsteps; ++n) {
            BCArcLine first, second;
            double z;
            int arc;
            ASSERT_EQ(k.CalcIStep(second, first, n, z, arc), 1);
            const BCArcLinePoint& ff = s->m_shapes.m_inner_steps.m_points[n];
            const BCArcLinePoint& fr = Rear(s->m_shapes.m_inner_overlaps, n);
            const BCArcLinePoint& sf = s->m_shapes.m_outer_steps.m_points[n];
            const BCArcLinePoint& sr = Rear(s->m_shapes.m_outer_overlaps, n);
            for (const BCArcLine* e : {&first, &second}) {
                ASSERT_EQ(e->m_cnt, 1);
                EXPECT_EQ(e->m_elements[0].a, 0.0);
                EXPECT_NEAR(e->m_start_angle, a, 1e-12);
            }
            EXPECT_NEAR(first.m_elements[0].r, Dist(ff.x, ff.y, fr.x, fr.y), kEps);
            EXPECT_NEAR(second.m_elements[0].r, Dist(sf.x, sf.y, sr.x, sr.y), kEps);
            EXPECT_EQ(arc, 0);
        }
    }
}

TEST(KIStep, InnerEdgeOnOneArcIsOneArcOverTheChord)
{
    for (int dir : {1, -1}) {
        const auto s = Stair(2, dir, 300.0);
        const ACStairShapes& sh = s->m_shapes;
        KIStep k;
        ASSERT_EQ(k.Create(s.get()), 1);
        int found = 0;
        for (int n = 0; n < k.m_nsteps; ++n) {
            const BCArcLinePoint& ff = sh.m_inner_steps.m_points[n];
            const BCArcLinePoint& fr = Rear(sh.m_inner_overlaps, n);
            if (ff.elem != 1 || fr.elem != 1)
                continue;
            ++found;
            BCArcLine first, second;
            double z;
            int arc = 0;
            ASSERT_EQ(k.CalcIStep(second, first, n, z, arc), 1);
            ASSERT_EQ(first.m_cnt, 1) << n;
            const BCArcLineElement& e = first.m_elements[0];
            const BCArcLineElement& turn = sh.m_inner_steps.m_elements[1];
            EXPECT_EQ(e.r, turn.r);
            EXPECT_GT(e.a * turn.a, 0.0) << "turns as the corner";
            EXPECT_NEAR(std::fabs(2.0 * e.r * std::sin(e.a / 2.0)), Dist(ff.x, ff.y, fr.x, fr.y), kEps);
            EXPECT_EQ(arc, 1);
            // and the outline follows the same arc
            BCArcLine out;
            int rear;
            ASSERT_EQ(k.GetStepOutline(n, out, z, rear), 1);
            int arcs = 0;
            for (int i = 0; i < out.m_cnt; ++i)
                arcs += out.m_elements[i].a != 0.0 && out.m_elements[i].r > 0.0;
            EXPECT_EQ(arcs, 1) << n;
        }
        EXPECT_GT(found, 0);
    }
}

TEST(KIStep, CornerStepOfThreeFlightsWithRectangularSteps)
{
    // The step before walking line 2 made the only step of that walking line: the corner rule.
    const auto s = RectStair(3, 3, 1);
    ACRectStair& st = *s;
    const ACRectStairShapes& sh = st.m_shapes;
    for (int n : {sh.m_handover[0], sh.m_handover[0] + 1}) {
        st.m_shapes.m_handover[0] = n;
        st.m_shapes.m_handover[1] = n + 1;
        KIStep k;
        ASSERT_EQ(k.CreateRect(&st), 1);
        BCArcLine first, second;
        double z;
        int arc;
        ASSERT_EQ(k.CalcIStep(second, first, n, z, arc), 1);
        const BCArcLinePoint& ff = sh.m_inner_steps.m_points[n];
        const BCArcLinePoint& fr = Rear(sh.m_inner_overlaps, n);
        const double c = Dist(ff.x, ff.y, fr.x, fr.y);
        const BCArcLineElement& e1 = sh.m_inner_steps.m_elements[1];
        if (ff.elem == 0) {
            // Along flight 1 to the corner (here the front point itself), the corner's turn,
            // then the front-to-rear distance.
            ASSERT_EQ(first.m_cnt, 2);
            EXPECT_EQ(first.m_elements[0].r, 0.0);
            EXPECT_NEAR(first.m_elements[0].a, e1.a, 1e-12);
            EXPECT_NEAR(first.m_elements[1].r, c, kEps);
        } else {
            ASSERT_EQ(first.m_cnt, 1);
            EXPECT_NEAR(first.m_start_angle, sh.m_inner_steps.m_elements[ff.elem].ea, 1e-12);
            EXPECT_NEAR(first.m_elements[0].r, c, kEps);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Step mounts, on edges laid out by hand: a step 1000 wide across x, front edge at y = 0.

namespace {

struct MountCase {
    const char* name;
    int dir;
    std::vector<std::pair<double, double>> edge;  // first-side edge from y = 0 up
    int expected;
};

// The first-side edge through the given points and the second-side edge a straight 1000 to
// the side (left for dir +1, where the outer side lies).
void Edges(const MountCase& c, BCArcLine& first, BCArcLine& second)
{
    first.AllocElements(16);
    second.AllocElements(16);
    first.SetStart(c.edge[0].first, c.edge[0].second, 0.0);
    first.Clear();
    for (std::size_t i = 1; i < c.edge.size(); ++i)
        first.LineTo(c.edge[i].first, c.edge[i].second);
    const double ox = -1000.0 * c.dir;
    second.SetStart(ox, 0.0, 0.0);
    second.Clear();
    second.LineTo(ox, first.m_end_y);
}

struct Bound {
    std::unique_ptr<ACStair> stair = Stair(1, 1);
    ProfileRecord mount;
    KIStep k;
    explicit Bound(int dir, double f = 0.0, double r = 0.0, double beam = 0.0, int square = 0)
    {
        EXPECT_EQ(k.Create(stair.get()), 1);
        SetDefaultStepMountProfile(mount);
        mount.m_extra_a = f;
        mount.m_extra_b = r;
        mount.m_hole_pattern = square;
        k.m_mount_profile = &mount;
        k.m_dir = dir;
        k.m_dstep_beam = beam;
    }
};

}  // namespace

TEST(KIStep, MountPiecesByEdgeShape)
{
    const std::vector<MountCase> cases = {
        {"straight", 1, {{0, 0}, {0, 300}}, 1},
        {"one corner", 1, {{0, 0}, {0, 200}, {100, 300}}, 2},
        {"two corners", -1, {{0, 0}, {0, 100}, {-100, 200}, {-100, 300}}, 3},
        {"two counted elements", 1, {{0, 0}, {0, 300}}, 0},
    };
    for (const MountCase& c : cases) {
        Bound b(c.dir);
        BCArcLine first, second;
        Edges(c, first, second);
        if (c.expected == 0)
            first.AppendElement(200.0, 0.5);  // straight then arc
        const int pieces = b.k.CalcMountLinesA(second, 0, first);
        ASSERT_EQ(pieces, c.expected) << c.name;
        if (pieces == 0)
            continue;
        const BCLine* L = b.k.WorkLines();
        // The first piece starts on the step front, the last ends on the step rear.
        for (int j = 0; j < 2; ++j) {
            EXPECT_NEAR(SideOf(L[6], L[j].m_x1, L[j].m_y1), 0.0, kEps) << c.name;
            EXPECT_NEAR(SideOf(L[7], L[2 * (pieces - 1) + j].m_x2, L[2 * (pieces - 1) + j].m_y2), 0.0, kEps)
                << c.name;
        }
        // Neighbouring pieces meet on the corner's bisector.
        for (int p = 0; p + 1 < pieces; ++p) {
            for (int j = 0; j < 2; ++j) {
                const BCLine& a = L[2 * p + j];
                const BCLine& n = L[2 * (p + 1) + j];
                EXPECT_LT(Dist(a.m_x2, a.m_y2, n.m_x1, n.m_y1), kEps) << c.name;
                EXPECT_NEAR(SideOf(L[10 + p], a.m_x2, a.m_y2), 0.0, kEps) << c.name;
            }
        }
        // The bar lies on the step's side of the edge, one bar width (30) from it.
        const int e = (c.dir < 0) == (pieces == 1) ? 0 : 1;  // the line that is the edge itself
        EXPECT_NEAR(L[e].m_x1, c.edge[0].first, kEps) << c.name;
        EXPECT_NEAR(L[1 - e].m_x1, c.edge[0].first - 30.0 * c.dir, kEps) << c.name;
    }
    // Four counted elements: two straights, a corner and an arc.
    Bound b(1);
    BCArcLine first, second;
    Edges({"four", 1, {{0, 0}, {0, 200}, {100, 300}}, 0}, first, second);
    first.AppendElement(100.0, 0.3);
    EXPECT_EQ(b.k.CalcMountLinesA(second, 0, first), 0);
}

TEST(KIStep, MountLimitsShiftAndEnds)
{
    const MountCase two = {"two corners", -1, {{0, 0}, {0, 100}, {-100, 200}, {-100, 300}}, 3};
    // Front and rear distances: with direction -1 the front limit moves by -f, the rear limit
    // by +r (into the step both times); with +1 the other way round.
    for (int dir : {-1, 1}) {
        MountCase c = two;
        c.dir = dir;
        for (auto& p : c.edge)
            p.first *= -dir;
        Bound b(dir, 20.0, 10.0);
        BCArcLine first, second;
        Edges(c, first, second);
        ASSERT_EQ(b.k.CalcMountLinesA(second, 0, first), 3);
        const BCLine* L = b.k.WorkLines();
        EXPECT_NEAR(SideOf(L[6], L[8].m_x1, L[8].m_y1), dir * 20.0, kEps) << dir;
        EXPECT_NEAR(SideOf(L[7], L[9].m_x1, L[9].m_y1), -dir * 10.0, kEps) << dir;
        EXPECT_NEAR(L[0].m_y1, 20.0, kEps) << dir;
        EXPECT_NEAR(L[5].m_y2, 290.0, kEps) << dir;
    }

    // A step-beam distance of 1e-6 moves nothing; a larger one moves the first-side pieces to
    // the first side (x d).
    const MountCase straight = {"straight", 1, {{0, 0}, {0, 300}}, 1};
    for (double beam : {1e-6, 15.0}) {
        Bound b(1, 0.0, 0.0, beam);
        BCArcLine first, second;
        Edges(straight, first, second);
        ASSERT_EQ(b.k.CalcMountLinesA(second, 0, first), 1);
        const BCLine* L = b.k.WorkLines();
        const double moved = beam > 1e-6 ? beam : 0.0;
        EXPECT_NEAR(L[1].m_x1, moved, kEps) << beam;
        EXPECT_NEAR(L[0].m_x1, -30.0 + moved, kEps) << beam;
    }

    // An oblique rear edge: without square ends the mount follows it, with them the end of the
    // pair is cut square to the bar.
    for (int square : {0, 1}) {
        Bound b(1, 0.0, 0.0, 0.0, square);
        BCArcLine first, second;
        Edges(straight, first, second);
        second.Clear();
        second.LineTo(-1000.0, 400.0);  // the rear edge rises towards the second side
        ASSERT_EQ(b.k.CalcMountLinesA(second, 0, first), 1);
        const BCLine* L = b.k.WorkLines();
        // rear edge from (0, 300) to (-1000, 400): at x = -30 it lies at y = 303
        if (square == 0) {
            EXPECT_NEAR(L[0].m_y2, 303.0, kEps);
            EXPECT_NEAR(L[1].m_y2, 300.0, kEps);
        } else {
            EXPECT_NEAR(L[0].m_y2, 300.0, kEps);
            EXPECT_NEAR(L[1].m_y2, 300.0, kEps);
        }
    }
}

TEST(KIStep, MissedCapLeavesThatLine)
{
    kctest::TraceCapture trace;
    Bound b(1);
    BCArcLine first, second;
    Edges({"straight", 1, {{0, 0}, {0, 300}}, 1}, first, second);
    ASSERT_EQ(b.k.CalcMountLinesA(second, 0, first), 1);
    BCLine* L = b.k.m_work.get();
    // Line B starts on line A's own line: the start cap runs along A, which therefore has no
    // crossing with it; B is moved.
    L[0].SetFromPoints(0.0, 0.0, 0.0, 100.0);
    L[1].SetFromPoints(0.0, -50.0, 10.0, 100.0);
    const BCLine before = L[0];
    EXPECT_EQ(b.k.MoveParallelMountLines(0, 1, 0, 5.0), 1);
    EXPECT_TRUE(trace.HasLine(u"MoveParallelMountLines 0,0"));
    EXPECT_FALSE(trace.Has(u"MoveParallelMountLines 1,"));
    EXPECT_EQ(L[0].m_x1, before.m_x1);
    EXPECT_EQ(L[0].m_y2, before.m_y2);
    EXPECT_GT(L[1].m_x2, 11.0);  // moved 5 to the right of its own direction
    // Counts outside 1..3 do nothing.
    EXPECT_EQ(b.k.MoveParallelMountLines(0, 4, 0, 5.0), 4);
    EXPECT_EQ(b.k.CutMountLinesSquare(0, 0), 0);
}

TEST(KIStep, CopiesKeepTheirOwnWorkLines)
{
    Bound b(1);
    BCArcLine first, second;
    Edges({"straight", 1, {{0, 0}, {0, 300}}, 1}, first, second);
    ASSERT_EQ(b.k.CalcMountLinesA(second, 0, first), 1);
    KIStep copy(b.k);
    EXPECT_EQ(copy.WorkLines(), nullptr);
    EXPECT_EQ(copy.m_valid, 1);
    EXPECT_EQ(copy.m_mount_profile, &b.mount);
    const BCLine kept = b.k.WorkLines()[0];
    Edges({"one corner", 1, {{0, 0}, {0, 200}, {100, 300}}, 2}, first, second);
    ASSERT_EQ(copy.CalcMountLinesA(second, 0, first), 2);
    EXPECT_NE(copy.WorkLines(), b.k.WorkLines());
    EXPECT_EQ(b.k.WorkLines()[0].m_x2, kept.m_x2);
    EXPECT_EQ(b.k.WorkLines()[0].m_y2, kept.m_y2);
    KIStep assigned;
    assigned = copy;
    EXPECT_EQ(assigned.WorkLines(), nullptr);
}
