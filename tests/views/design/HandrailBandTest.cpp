// The handrail band in the plan ends at the cut angles of its pieces, as on the printed floor
// plan: a two-flight stair turning 60°, its handrail split and cut in plan at the turn.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "drawdata/IDHandrailBand.h"
#include "drawdata/IDLayers.h"
#include "drawdata/IDStairData.h"
#include "foundation/file/BCDrawObject.h"
#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DLinePair.h"
#include "geometry/KIBanister.h"
#include "geometry/KIStairAccess.h"
#include "model/railing/ACBanister.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIStair.h"
#include "tests/common/PlanPolygons.h"

namespace {

using designtest::DesignView;

struct SplitStair {
    DesignView v{[] {
        cmdtest::StairSetup s;
        s.nflights = 2;
        s.constr_type = 0;
        return s;
    }()};
    bool ok = false;
    SplitStair()
    {
        ACStair& st = v.Stair();
        ACStairDim dim(st.m_dim);
        dim.m_a[0] = 60.0;
        if (st.RecalcFromNewDimensions(dim, 1, 1) != 0 || st.m_nbanisters <= 0)
            return;
        // Both sides: the handrail open at the end of flight 1 and cut in plan on both sides of
        // the joint.
        for (int s = 0; s < 2; ++s) {
            st.m_banister.m_side_parts[3 * s].m_r1 = -1.0;
            st.m_banister.m_side_parts[3 * s].m_cut_mask |= 2;
            st.m_banister.m_side_parts[3 * s + 1].m_cut_mask |= 1;
        }
        ok = true;
    }
};

// The print floor plan's railing lines (layer 5, plain lines) of the stair.
std::vector<BCLine> PrintedRailingLines(const ACStair& stair, std::unique_ptr<IDStairData>& data)
{
    std::vector<BCLine> out;
    KIStairAccess access;
    if (access.Create(&stair) != 0)
        return out;
    data = std::make_unique<IDStairData>();
    data->InitDrawing(50);
    data->BuildFloorPlan(1, 21000, 14850, access, 50, 1, 1, 1, 1);
    const BCDrawBlock* page = data->GetPage(0);
    for (int i = 0; page && i < page->m_count; ++i) {
        const BCDrawObject* o = page->m_list[i];
        if (o->m_kind != BC_DRAW_INSERT_BLOCK)
            continue;
        const BCDrawBlock* b = static_cast<const BCDrawInsertBlock*>(o)->m_block;
        if (!b || std::string(b->m_name) != "floorplan")
            continue;
        for (int k = 0; k < b->m_count; ++k) {
            const BCDrawObject* x = b->m_list[k];
            if (x->m_kind == BC_DRAW_LINE && x->m_attribute == ID_LAYER_FLOORPLAN_BANISTER)
                out.push_back(static_cast<const BCDrawLine*>(x)->m_line);
        }
    }
    return out;
}

bool Joins(const BCLine& l, double x1, double y1, double x2, double y2, double tol)
{
    auto near = [tol](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by) <= tol; };
    return (near(l.m_x1, l.m_y1, x1, y1) && near(l.m_x2, l.m_y2, x2, y2)) ||
           (near(l.m_x1, l.m_y1, x2, y2) && near(l.m_x2, l.m_y2, x1, y1));
}

TEST(HandrailBand, CutEndsLengthenOneSideAndShortenTheOther)
{
    SplitStair t;
    ASSERT_TRUE(t.ok);
    const ACBanister& rail = t.v.Stair().m_banister;
    int cut_ends = 0;
    for (int side : {1, 0}) {
        for (int piece = 0; piece < 3; ++piece) {
            BCArcLine line;
            line.AllocElements(8);
            double cut0 = 0.0, cut1 = 0.0;
            if (rail.GetHandrailPiecePlanLine(line, side, piece, &cut0, &cut1) <= 0 || line.GetCount() == 0)
                continue;
            const double w = rail.m_prof_handrail[side ? 0 : 1].m_b;
            BCArcLine a, b;
            ASSERT_TRUE(IDHandrailBandSides(line, w, cut0, cut1, a, b));
            const double c0 = IDHandrailCutTrim(w, cut0), c1 = IDHandrailCutTrim(w, cut1);
            EXPECT_NEAR(a.GetLength() - b.GetLength(), 2.0 * (c0 + c1), 0.01);
            // The ends of both sides lie on the cut line through the line's end, half the
            // width to each side measured square to the piece.
            for (int end = 0; end < 2; ++end) {
                const double cut = end ? cut1 : cut0;
                if (std::fabs(cut) < 1e-6)
                    continue;
                ++cut_ends;
                const double lx = end ? line.m_end_x : line.m_start_x, ly = end ? line.m_end_y : line.m_start_y;
                const double ax = end ? a.m_end_x : a.m_start_x, ay = end ? a.m_end_y : a.m_start_y;
                const double bx = end ? b.m_end_x : b.m_start_x, by = end ? b.m_end_y : b.m_start_y;
                EXPECT_NEAR((ax + bx) / 2.0, lx, 0.01);
                EXPECT_NEAR((ay + by) / 2.0, ly, 0.01);
                EXPECT_NEAR(std::hypot(ax - bx, ay - by), std::hypot(w, 2.0 * (end ? c1 : c0)), 0.01);
            }
        }
    }
    EXPECT_EQ(cut_ends, 4);  // both sides, both pieces meet at the turn
}

TEST(HandrailBand, PlanAndPrintedFloorPlanShareTheBandEnds)
{
    SplitStair t;
    ASSERT_TRUE(t.ok);
    const ACStair& st = t.v.Stair();
    std::unique_ptr<IDStairData> data;
    const std::vector<BCLine> printed = PrintedRailingLines(st, data);
    ASSERT_FALSE(printed.empty());
    int matched = 0, ends = 0;
    for (int side : {1, 0})
        for (int piece = 0; piece < 3; ++piece) {
            BCArcLine line;
            line.AllocElements(8);
            double cut0 = 0.0, cut1 = 0.0;
            if (st.m_banister.GetHandrailPiecePlanLine(line, side, piece, &cut0, &cut1) <= 0 || line.GetCount() == 0)
                continue;
            BCArcLine a, b;
            ASSERT_TRUE(IDHandrailBandSides(line, st.m_banister.m_prof_handrail[side ? 0 : 1].m_b, cut0, cut1, a, b));
            for (int end = 0; end < 2; ++end) {
                ++ends;
                const double ax = end ? a.m_end_x : a.m_start_x, ay = end ? a.m_end_y : a.m_start_y;
                const double bx = end ? b.m_end_x : b.m_start_x, by = end ? b.m_end_y : b.m_start_y;
                for (const BCLine& l : printed)
                    if (Joins(l, ax, ay, bx, by, 0.01)) {
                        ++matched;
                        break;
                    }
            }
        }
    EXPECT_EQ(ends, 8);
    EXPECT_EQ(matched, ends);

    // The design plan's band (its region, code 3, as the railing in the plan registers it when
    // it can be picked) follows the cut: just past the cut on the shortened side lies outside
    // the piece's band (in the next piece's, which meets it there), well inside the piece lies
    // inside. The plan registers the pieces' bands flight by flight, inner side first.
    t.v.Show(257, 0, KC_SHOW_RAILING);
    t.v.Doc().m_view_request = 1;
    t.v.Paint();
    t.v.m_view.m_gdi.m_region_count = 0;
    ICGDIPlanDrawer::DrawRailingInPlan(&t.v.m_image.Graphics(), t.v.m_view.m_gdi, 0x20, st.m_banister, &st.m_shapes);
    ASSERT_EQ(t.v.m_view.m_gdi.m_region_count, 4);
    int band = 0;  // the region of the first piece of the side
    auto in_band = [&](double x, double y) {
        const BCGDIHitRegion& r = t.v.m_view.m_gdi.m_regions[band];
        bool in = false;
        for (int a = 0, b = r.count - 1; a < r.count; b = a++)
            if ((r.y[a] > y) != (r.y[b] > y) && x < (r.x[b] - r.x[a]) * (y - r.y[a]) / (r.y[b] - r.y[a]) + r.x[a])
                in = !in;
        return r.id == KC_HIT_OPTION && in;
    };
    int tips = 0;
    for (int side : {1, 0}) {
        BCArcLine line;
        line.AllocElements(8);
        double cut0 = 0.0, cut1 = 0.0;
        if (st.m_banister.GetHandrailPiecePlanLine(line, side, 0, &cut0, &cut1) <= 0 || std::fabs(cut1) < 1e-6)
            continue;
        const double w = st.m_banister.m_prof_handrail[side ? 0 : 1].m_b;
        band = side ? 0 : 1;
        BCArcLine a, b;
        ASSERT_TRUE(IDHandrailBandSides(line, w, 0.0, cut1, a, b));
        const double c = std::fabs(IDHandrailCutTrim(w, cut1));
        ASSERT_GT(c, 1.0);
        const BCArcLine& shorter = a.GetLength() < b.GetLength() ? a : b;
        // Unit vectors along the piece's end and across it towards the shortened side.
        const double ux = std::sin(line.m_end_angle), uy = std::cos(line.m_end_angle);
        double vx = shorter.m_end_x - line.m_end_x + c * ux, vy = shorter.m_end_y - line.m_end_y + c * uy;
        const double vl = std::hypot(vx, vy);
        ASSERT_NEAR(vl, w / 2.0, 0.01);
        vx /= vl, vy /= vl;
        const double ex = line.m_end_x, ey = line.m_end_y;
        EXPECT_FALSE(in_band(ex - 0.3 * c * ux + 0.4 * w * vx, ey - 0.3 * c * uy + 0.4 * w * vy)) << side;
        EXPECT_TRUE(in_band(ex - 3.0 * c * ux + 0.4 * w * vx, ey - 3.0 * c * uy + 0.4 * w * vy)) << side;
        ++tips;
    }
    EXPECT_EQ(tips, 2);
}

// --- Pieces meeting at a turn ---

using kctest::Area;
using kctest::Cross;
using kctest::OverlapArea;
using kctest::P2;

// A two-flight stair turning by `turn` degrees the `dir` way, its handrail split at the turn on
// both sides (the ends cut in plan, as the stair sets them where the turn is not square), with
// foot brackets; its booms run through (as a new stair's) or, with `field_booms`, between the
// posts. Booms and foot brackets end at the turn cut in plan, as a new stair's.
std::unique_ptr<ACStair> SplitAtTurn(double turn, int dir, bool field_booms = false)
{
    auto st = realstairs::Stair(2, dir, 0, 1);
    ACStairDim dim(st->m_dim);
    dim.m_a[0] = turn;
    EXPECT_EQ(st->RecalcFromNewDimensions(dim, 1, 1), 0);
    for (int s = 0; s < 2; ++s) {
        st->m_banister.m_side_parts[3 * s].m_r1 = -1.0;
        st->m_banister.m_fb_valid[s] = 1;
        if (field_booms)
            st->m_banister.m_fill[s] &= ~128;
    }
    EXPECT_EQ(st->m_banister.Recalc(-1, -1), 0);
    return st;
}

// One end of a boom or foot bracket piece at the turn: its sweep, the row at that end, the
// member's cut line there and the member's axis.
struct PieceEnd {
    BC3DExtrusionPath sweep;
    int row = 0;
    BC3DLine cut;
    BC3DPoint axis;
    bool ok = false;
};

// The pieces ending (a) and starting (b) at the turn meet on the mitre line through the corner,
// square to the sum of their directions in plan there: the sweeps' end faces lie in its upright
// plane, and so do the members' end cuts.
void ExpectMeetOnTheMitre(const PieceEnd& a, const PieceEnd& b, const std::string& at)
{
    ASSERT_TRUE(a.ok && b.ok) << at;
    const int n = a.sweep.GetRowCount();
    ASSERT_GE(n, 2) << at;
    ASSERT_GE(b.sweep.GetRowCount(), 2) << at;
    const BC3DPoint& c = a.sweep.m_path[n - 1];
    const auto unit = [](const BC3DPoint& p, const BC3DPoint& q) {
        const double l = std::hypot(q.x - p.x, q.y - p.y);
        return P2{(q.x - p.x) / l, (q.y - p.y) / l};
    };
    const P2 da = unit(a.sweep.m_path[n - 2], c), db = unit(b.sweep.m_path[0], b.sweep.m_path[1]);
    const P2 m = unit(BC3DPoint(0.0, 0.0, 0.0), BC3DPoint(da.x + db.x, da.y + db.y, 0.0));  // normal
    const auto off = [&](const BC3DPoint& p) { return std::fabs((p.x - c.x) * m.x + (p.y - c.y) * m.y); };
    for (const PieceEnd* e : {&a, &b}) {
        const char* which = e == &a ? " end" : " start";
        for (int j = 0; j < e->sweep.m_section_cnt; ++j) {
            const BC3DPoint* v = e->sweep.GetVertex(e->row, j);
            ASSERT_NE(v, nullptr);
            EXPECT_NEAR(off(*v), 0.0, 0.01) << at << which << " sweep " << j;
        }
        BC3DPoint d = e->cut.m_end - e->cut.m_start, x, nrm;
        BC3DPoint::CrossProduct(d, e->axis, x);
        BC3DPoint::CrossProduct(d, x, nrm);
        const double nl = nrm.Length();
        ASSERT_GT(nl, 1e-9) << at;
        EXPECT_NEAR(nrm.z / nl, 0.0, 1e-6) << at << which << " member";
        EXPECT_NEAR((nrm.x * m.y - nrm.y * m.x) / nl, 0.0, 1e-6) << at << which << " member";
        EXPECT_NEAR(off(e->cut.m_start), 0.0, 0.01) << at << which << " member";
    }
}

// The ends at the turn of boom `b` (-1 lower, -2 upper, -3 foot bracket) of a side, as the 3D
// view sweeps them and the parts cut them: the pieces through the posts before and after the
// turn, or those between the last post before it and the first post after it.
void BoomEndsAtTheTurn(KIBanister& g, int b, bool field, PieceEnd& a, PieceEnd& e)
{
    const bool fb = b == -3;
    const ProfileRecord& prof = fb ? *g.m_prof_fb : b == -2 ? *g.m_prof_upper_boom : *g.m_prof_lower_boom;
    BC3DLinePair cuts;
    const KIBanPoint *p0 = nullptr, *p1 = nullptr;
    const auto axis = [&] { return BC3DPoint(p1->x - p0->x, p1->y - p0->y, p1->z - p0->z); };
    for (int f = 0; f < 2 && !field; ++f) {
        PieceEnd& at = f == 0 ? a : e;
        int sf = 0, ef = 0;
        const int c = g.CalcBoomPath(f, b, sf, ef);
        if (c < 2 || g.GetBoom3DPath(-2, prof, at.sweep, g.m_points.get(), c, sf, ef, -2, fb ? 1 : 0) != 0)
            return;
        at.row = f == 0 ? at.sweep.GetRowCount() - 1 : 0;
        const int k = f == 0 ? c - 2 : 0;
        at.ok = (fb ? g.GetFBPathPieceCutLines(k, cuts, p0, p1) : g.GetBoomPathPieceCutLines(k, cuts, p0, p1)) >= 0;
        at.cut = f == 0 ? cuts.m_second : cuts.m_first;
        at.axis = axis();
    }
    for (int f = 0; f < 2 && field; ++f) {
        PieceEnd& at = f == 0 ? a : e;
        const int h = fb ? g.OpenFBs(1, f) : g.OpenBooms(1, f, g.m_nbooms);
        int sc = 0, ec = 0, sj = -1, ej = -1;
        while (h > 0 && !at.ok) {
            const SidePartGeometry* piece = fb ? g.ReadNextFB3DData(h, sc, ec, sj, ej) : g.ReadNextBoom3DData(h, sc, ec, sj, ej);
            if (!piece)
                break;
            if ((!fb && piece->m_item != b) || (f == 0 ? ej : sj) != 0)
                continue;
            const int c = g.m_npoints;
            if (c < 2 || g.GetBoom3DPath(sj, prof, at.sweep, g.m_points.get(), c, sc, ec, ej, fb ? 1 : 0) != 0)
                break;
            at.row = f == 0 ? at.sweep.GetRowCount() - 1 : 0;
            const int k = f == 0 ? c - 2 : 0;
            at.ok = (fb ? g.GetFBPieceCutLinesWithEnds(k, cuts, p0, p1, sc, ec)
                        : g.GetBoomPieceCutLinesWithEnds(k, cuts, p0, p1, sc, ec)) >= 0;
            at.cut = f == 0 ? cuts.m_second : cuts.m_first;
            at.axis = axis();
        }
        g.CloseIteration();
    }
}

// Two handrail pieces split at a turn meet on its bisector, each end slanting by half the turn,
// its longer edge outside: their plan bands share the end edge, w / cos(turn / 2) long, and
// overlap nowhere; the 3D sweep ends in that edge's upright plane, and so do the cut lines of
// the handrail members at the turn. Booms and foot brackets split and cut in plan there meet
// alike.
TEST(HandrailBand, PiecesSplitAtATurnMeetOnTheBisector)
{
    for (double turn : {30.0, 45.0, 60.0, 120.0})
        for (int dir : {1, -1}) {
            const std::string what = std::to_string(static_cast<int>(turn)) + (dir > 0 ? " right" : " left");
            const auto st = SplitAtTurn(turn, dir);
            const ACBanister& rail = st->m_banister;
            for (int side : {1, 0}) {
                const std::string at = what + (side ? " inner" : " outer");
                const double w = rail.m_prof_handrail[side ? 0 : 1].m_b;
                ASSERT_GT(w, 0.0) << at;
                BCArcLine line[2], a[2], b[2];
                double cut[2][2] = {};
                for (int piece = 0; piece < 2; ++piece) {
                    line[piece].AllocElements(8);
                    ASSERT_EQ(rail.GetHandrailPiecePlanLine(line[piece], side, piece, &cut[piece][0], &cut[piece][1]), 1)
                        << at;
                    ASSERT_TRUE(IDHandrailBandSides(line[piece], w, cut[piece][0], cut[piece][1], a[piece], b[piece]));
                }
                ASSERT_GT(std::fabs(cut[0][1]), 1e-6) << at;
                ASSERT_GT(std::fabs(cut[1][0]), 1e-6) << at;
                // The shared edge: the first piece's end edge is the second piece's start edge.
                const P2 ea{a[0].m_end_x, a[0].m_end_y}, eb{b[0].m_end_x, b[0].m_end_y};
                EXPECT_NEAR(std::hypot(a[1].m_start_x - ea.x, a[1].m_start_y - ea.y), 0.0, 0.01) << at;
                EXPECT_NEAR(std::hypot(b[1].m_start_x - eb.x, b[1].m_start_y - eb.y), 0.0, 0.01) << at;
                EXPECT_NEAR(std::hypot(ea.x - eb.x, ea.y - eb.y), w / std::cos(turn / 2.0 * std::numbers::pi / 180.0),
                            0.01)
                    << at;
                std::vector<P2> band[2];
                for (int piece = 0; piece < 2; ++piece)
                    band[piece] = {{a[piece].m_start_x, a[piece].m_start_y},
                                   {a[piece].m_end_x, a[piece].m_end_y},
                                   {b[piece].m_end_x, b[piece].m_end_y},
                                   {b[piece].m_start_x, b[piece].m_start_y}};
                EXPECT_NEAR(OverlapArea(band[0], band[1]), 0.0, 0.5) << at;

                // Distance in plan of a point from the shared edge's line, and the angle of a
                // plane (given by its normal) to the upright plane through the edge.
                const double ex = (eb.x - ea.x) / std::hypot(eb.x - ea.x, eb.y - ea.y);
                const double ey = (eb.y - ea.y) / std::hypot(eb.x - ea.x, eb.y - ea.y);
                const auto off_edge = [&](double x, double y) { return std::fabs((x - ea.x) * ey - (y - ea.y) * ex); };
                KIBanister g;
                ASSERT_EQ(g.Init(rail, &st->m_shapes, side), 1) << at;
                for (int piece = 0; piece < 2; ++piece) {
                    const int count = g.CalcHandrailPath(piece);
                    ASSERT_GT(count, 1) << at;
                    BC3DExtrusionPath path;
                    ASSERT_EQ(g.GetHandrail3DPath(path, piece, g.m_points.get(), g.m_npoints), 0) << at;
                    const int row = piece == 0 ? path.GetRowCount() - 1 : 0;
                    for (int j = 0; j < path.m_section_cnt; ++j) {
                        const BC3DPoint* v = path.GetVertex(row, j);
                        ASSERT_NE(v, nullptr);
                        EXPECT_NEAR(off_edge(v->x, v->y), 0.0, 0.01) << at << " sweep " << piece << " " << j;
                    }
                    // The member piece at the turn: its cut line and the line square to it and
                    // to the axis span the upright plane through the edge.
                    BC3DLinePair cuts;
                    const KIBanPoint *p0 = nullptr, *p1 = nullptr;
                    const int k = piece == 0 ? count - 2 : 0;
                    ASSERT_GE(g.GetPieceCutLines(k, cuts, p0, p1), 0) << at;
                    const BC3DLine& l = piece == 0 ? cuts.m_second : cuts.m_first;
                    BC3DPoint d = l.m_end - l.m_start, u(p1->x - p0->x, p1->y - p0->y, p1->z - p0->z), e, n;
                    BC3DPoint::CrossProduct(d, u, e);
                    BC3DPoint::CrossProduct(d, e, n);
                    const double nl = n.Length();
                    ASSERT_GT(nl, 1e-9) << at;
                    EXPECT_NEAR(n.z / nl, 0.0, 1e-6) << at << " member " << piece;
                    EXPECT_NEAR((n.x * ex + n.y * ey) / nl, 0.0, 1e-6) << at << " member " << piece;
                    EXPECT_NEAR(off_edge(l.m_start.x, l.m_start.y), 0.0, 0.01) << at << " member " << piece;
                }
            }
            const auto field = SplitAtTurn(turn, dir, true);
            for (const ACStair* s : {st.get(), field.get()})
                for (int side : {1, 0})
                    for (int b : {-1, -2, -3}) {
                        const std::string at = what + (s == st.get() ? " through" : " between posts") +
                                               (side ? " inner" : " outer") +
                                               (b == -3 ? " foot bracket" : b == -2 ? " upper boom" : " lower boom");
                        KIBanister g;
                        ASSERT_EQ(g.Init(s->m_banister, &s->m_shapes, side), 1) << at;
                        PieceEnd a, e;
                        BoomEndsAtTheTurn(g, b, s != st.get(), a, e);
                        ExpectMeetOnTheMitre(a, e, at);
                    }
        }
}

}  // namespace

