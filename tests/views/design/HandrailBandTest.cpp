// The handrail band in the plan ends at the cut angles of its pieces, as on the printed floor
// plan: a two-flight stair turning 60°, its handrail split and cut in plan at the turn.

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "drawdata/IDHandrailBand.h"
#include "drawdata/IDLayers.h"
#include "drawdata/IDStairData.h"
#include "foundation/file/BCDrawObject.h"
#include "geometry/KIStairAccess.h"
#include "model/railing/ACBanister.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIStair.h"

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
    // every band, well inside the piece lies inside.
    t.v.Show(257, 0, KC_SHOW_RAILING);
    t.v.Doc().m_view_request = 1;
    t.v.Paint();
    t.v.m_view.m_gdi.m_region_count = 0;
    ICGDIPlanDrawer::DrawRailingInPlan(&t.v.m_image.Graphics(), t.v.m_view.m_gdi, 0x20, st.m_banister, &st.m_shapes);
    auto in_band = [&](double x, double y) {
        const BCGDI& g = t.v.m_view.m_gdi;
        for (int i = 0; i < g.m_region_count; ++i) {
            const BCGDIHitRegion& r = g.m_regions[i];
            if (r.id != KC_HIT_OPTION)
                continue;
            bool in = false;
            for (int a = 0, b = r.count - 1; a < r.count; b = a++)
                if ((r.y[a] > y) != (r.y[b] > y) && x < (r.x[b] - r.x[a]) * (y - r.y[a]) / (r.y[b] - r.y[a]) + r.x[a])
                    in = !in;
            if (in)
                return true;
        }
        return false;
    };
    int tips = 0;
    for (int side : {1, 0}) {
        BCArcLine line;
        line.AllocElements(8);
        double cut0 = 0.0, cut1 = 0.0;
        if (st.m_banister.GetHandrailPiecePlanLine(line, side, 0, &cut0, &cut1) <= 0 || std::fabs(cut1) < 1e-6)
            continue;
        const double w = st.m_banister.m_prof_handrail[side ? 0 : 1].m_b;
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

}  // namespace
