// The handrail at the corners of the two- and three-flight winding stairs as made: each flight's
// handrail is a piece of its own, and the pieces meet at the corner point, the handrail running
// on round the corner. A fitter cuts both ends there on the bisector of the turn, in the vertical
// plane through the corner point: the plan bands (as the design plan and the printed floor plan
// draw them) share their end edge, w / cos(turn / 2) long, the 3D sweep ends in that plane, and
// so do the members' end cuts, whose cut angle in the parts list is the angle between the
// member's axis and that plane. A corner the user has split keeps its square ends.
//
// The checks are geometric only: they hold whatever height the corner point has.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "drawdata/IDHandrailBand.h"
#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DLinePair.h"
#include "geometry/KIBanister.h"
#include "geometry/KIStairAccess.h"
#include "model/railing/ACBanister.h"
#include "parts/IDExportMetaData.h"
#include "tests/model/RealStairs.h"
#include "tests/common/PlanPolygons.h"

namespace {

constexpr double kPi = std::numbers::pi;

using kctest::Area;
using kctest::Cross;
using kctest::OverlapArea;
using kctest::P2;

P2 Unit(double x, double y)
{
    const double l = std::hypot(x, y);
    return {x / l, y / l};
}

// A stair of the table with its access and parts model (the access let go before the stair).
struct Built {
    std::unique_ptr<ACStair> stair;
    KIStairAccess access;
    IDExportMetaData parts;
    bool ok = false;

    explicit Built(std::unique_ptr<ACStair> s) : stair(std::move(s))
    {
        ok = stair && access.Create(stair.get()) == 0;
        if (ok)
            parts.BuildFromStair(access);
    }
};

// One end of a handrail piece at a corner, as each consumer has it.
struct End {
    P2 plan_a, plan_b;                  // the plan band's end edge
    std::vector<BC3DPoint> face;        // the 3D sweep's end face
    BC3DLine cut;                       // the member's cut line there
    BC3DPoint axis;                     // the member piece's axis
    double list_angle = -1.0;           // the parts list's cut angle there
    BC3DPoint list_axis;                // the listed member's axis
};

// The end at the corner after flight k (end of piece k, or start of piece k + 1 when `start`)
// on a side, looked up in the plan band, the 3D sweep, the cut lines and the parts list.
void CornerEnd(const Built& b, int side, int k, bool start, P2 corner, End& e)
{
    const ACBanister& ban = b.stair->m_banister;
    const int piece = start ? k + 1 : k;
    const double w = ban.m_prof_handrail[side ? 0 : 1].m_b;
    BCArcLine line, l, r;
    line.AllocElements(8);
    double c0 = 0.0, c1 = 0.0;
    ASSERT_EQ(ban.GetHandrailPiecePlanLine(line, side, piece, &c0, &c1), 1);
    ASSERT_TRUE(IDHandrailBandSides(line, w, c0, c1, l, r));
    e.plan_a = start ? P2{l.m_start_x, l.m_start_y} : P2{l.m_end_x, l.m_end_y};
    e.plan_b = start ? P2{r.m_start_x, r.m_start_y} : P2{r.m_end_x, r.m_end_y};

    KIBanister g;
    ASSERT_EQ(g.Init(ban, &b.stair->m_shapes, side), 1);
    const int count = g.CalcHandrailPath(piece);
    ASSERT_GT(count, 1);
    BC3DExtrusionPath path;
    ASSERT_EQ(g.GetHandrail3DPath(path, piece, g.m_points.get(), g.m_npoints), 0);
    const int row = start ? 0 : path.GetRowCount() - 1;
    for (int j = 0; j < path.m_section_cnt; ++j) {
        const BC3DPoint* v = path.GetVertex(row, j);
        ASSERT_NE(v, nullptr);
        e.face.push_back(*v);
    }
    BC3DLinePair cuts;
    const KIBanPoint *p0 = nullptr, *p1 = nullptr;
    ASSERT_GE(g.GetPieceCutLines(start ? 0 : count - 2, cuts, p0, p1), 0);
    e.cut = start ? cuts.m_first : cuts.m_second;
    e.axis = BC3DPoint(p1->x - p0->x, p1->y - p0->y, p1->z - p0->z);

    // The listed handrail member of the side that starts (ends) nearest the corner.
    double best = 60.0;
    for (int i = 0; i < b.parts.m_locations.GetCount(); ++i) {
        const IDMemberLocation* at = b.parts.GetLocation(i);
        if (at->m_usage != ID_USAGE_HANDRAIL || at->m_keys[2] != side)
            continue;
        const BC3DPoint& p = start ? at->m_origin : at->m_x_point;
        const double d = std::hypot(p.x - corner.x, p.y - corner.y);
        const IDMember* m = b.parts.GetMember(at->m_member);
        if (d < best && m) {
            best = d;
            e.list_angle = start ? m->m_start_cut_angle : m->m_end_cut_angle;
            e.list_axis = at->m_x_point - at->m_origin;
        }
    }
}

// The angle (degrees) between a line and the upright plane of horizontal normal n.
double AngleToUprightPlane(const BC3DPoint& u, P2 n)
{
    return std::asin(std::min(1.0, std::fabs(u.x * n.x + u.y * n.y) / u.Length())) * 180.0 / kPi;
}

// The normal of the plane in which a member's end is cut: it holds the cut line and the line
// square to it and to the member's axis.
BC3DPoint CutPlaneNormal(const BC3DLine& cut, const BC3DPoint& axis)
{
    BC3DPoint d = cut.m_end - cut.m_start, across, n;
    BC3DPoint::CrossProduct(d, axis, across);
    BC3DPoint::CrossProduct(d, across, n);
    return n * (1.0 / n.Length());
}

TEST(HandrailCorner, JoinedCornersOfTheWindingDefaultsMeetOnTheBisector)
{
    int corners = 0;
    for (int nf : {2, 3})
        for (int dir : {1, -1}) {
            const Built b(realstairs::Stair(nf, dir, 0, 1));
            ASSERT_TRUE(b.ok);
            const ACBanister& ban = b.stair->m_banister;
            for (int side : {1, 0})
                for (int k = 0; k + 1 < nf; ++k) {
                    const std::string at = std::to_string(nf) + " flights dir " + std::to_string(dir) +
                                           (side ? " inner" : " outer") + " corner " + std::to_string(k + 1);
                    const double w = ban.m_prof_handrail[side ? 0 : 1].m_b;
                    BCLine s0, s1;
                    ban.m_side_parts[(side ? 0 : 3) + k].GetHandrailPlanSegment(&s0);
                    ban.m_side_parts[(side ? 0 : 3) + k + 1].GetHandrailPlanSegment(&s1);
                    const P2 c{s0.m_x2, s0.m_y2};
                    ASSERT_NEAR(std::hypot(s1.m_x1 - c.x, s1.m_y1 - c.y), 0.0, 1e-3) << at;
                    // The mitre's plane: upright through the corner, its normal the sum of the
                    // two pieces' directions in plan.
                    const P2 d0 = Unit(s0.m_x2 - s0.m_x1, s0.m_y2 - s0.m_y1);
                    const P2 d1 = Unit(s1.m_x2 - s1.m_x1, s1.m_y2 - s1.m_y1);
                    const P2 n = Unit(d0.x + d1.x, d0.y + d1.y);
                    const double turn = std::acos(std::clamp(d0.x * d1.x + d0.y * d1.y, -1.0, 1.0));
                    const auto off = [&](double x, double y) { return std::fabs((x - c.x) * n.x + (y - c.y) * n.y); };

                    End e[2];
                    CornerEnd(b, side, k, false, c, e[0]);
                    CornerEnd(b, side, k, true, c, e[1]);
                    if (HasFatalFailure())
                        return;
                    // Plan: one shared end edge on the bisector, w / cos(turn / 2) long; the
                    // bands overlap nowhere.
                    EXPECT_NEAR(std::hypot(e[0].plan_a.x - e[1].plan_a.x, e[0].plan_a.y - e[1].plan_a.y), 0.0, 0.01)
                        << at;
                    EXPECT_NEAR(std::hypot(e[0].plan_b.x - e[1].plan_b.x, e[0].plan_b.y - e[1].plan_b.y), 0.0, 0.01)
                        << at;
                    EXPECT_NEAR(std::hypot(e[0].plan_a.x - e[0].plan_b.x, e[0].plan_a.y - e[0].plan_b.y),
                                w / std::cos(turn / 2.0), 0.01)
                        << at;
                    for (const End& x : e) {
                        EXPECT_NEAR(off(x.plan_a.x, x.plan_a.y), 0.0, 0.01) << at;
                        EXPECT_NEAR(off(x.plan_b.x, x.plan_b.y), 0.0, 0.01) << at;
                    }
                    std::vector<P2> band[2];
                    for (int piece = 0; piece < 2; ++piece) {
                        BCArcLine line, l, r;
                        line.AllocElements(8);
                        double c0 = 0.0, c1 = 0.0;
                        ASSERT_EQ(ban.GetHandrailPiecePlanLine(line, side, k + piece, &c0, &c1), 1) << at;
                        ASSERT_TRUE(IDHandrailBandSides(line, w, c0, c1, l, r)) << at;
                        ASSERT_EQ(line.GetCount(), 1) << at;  // one flight, one straight
                        band[piece] = {{l.m_start_x, l.m_start_y},
                                       {l.m_end_x, l.m_end_y},
                                       {r.m_end_x, r.m_end_y},
                                       {r.m_start_x, r.m_start_y}};
                    }
                    EXPECT_NEAR(OverlapArea(band[0], band[1]), 0.0, 0.5) << at;

                    for (int i = 0; i < 2; ++i) {
                        const std::string what = at + (i ? " start" : " end");
                        // 3D: the sweep's end face in the mitre's plane.
                        ASSERT_FALSE(e[i].face.empty()) << what;
                        for (const BC3DPoint& v : e[i].face)
                            EXPECT_NEAR(off(v.x, v.y), 0.0, 0.01) << what << " sweep";
                        // The member's cut in the mitre's plane.
                        const BC3DPoint m = CutPlaneNormal(e[i].cut, e[i].axis);
                        EXPECT_NEAR(m.z, 0.0, 1e-6) << what << " member";
                        EXPECT_NEAR(m.x * n.y - m.y * n.x, 0.0, 1e-6) << what << " member";
                        EXPECT_NEAR(off(e[i].cut.m_start.x, e[i].cut.m_start.y), 0.0, 0.01) << what << " member";
                        // The parts list: the angle between the member's axis and the plane.
                        ASSERT_GE(e[i].list_angle, 0.0) << what << " listed";
                        EXPECT_NEAR(e[i].list_angle, AngleToUprightPlane(e[i].list_axis, n), 0.05) << what << " listed";
                    }
                    ++corners;
                }
        }
    EXPECT_EQ(corners, 12);
}

// The two-flight default with its handrail split by the user at the corner, the pieces 30 mm
// apart on both sides: both ends stay square to their pieces in plan and upright, in the plan
// bands, the 3D sweep and the parts list.
TEST(HandrailCorner, CornerSplitByTheUserKeepsItsSquareEnds)
{
    auto st = realstairs::Stair(2, 1, 0, 1);
    for (int side : {1, 0}) {
        double gaps[4] = {30.0, 30.0, 0.0, 0.0};
        st->m_banister.ApplyJointGaps(gaps, side, 0);
    }
    ASSERT_EQ(st->m_banister.Recalc(-1, -1), 0);
    const Built b(std::move(st));
    ASSERT_TRUE(b.ok);
    const ACBanister& ban = b.stair->m_banister;
    for (int side : {1, 0})
        for (bool start : {false, true}) {
            const std::string at = std::string(side ? "inner" : "outer") + (start ? " start" : " end");
            const double w = ban.m_prof_handrail[side ? 0 : 1].m_b;
            BCLine s;
            ban.m_side_parts[(side ? 0 : 3) + (start ? 1 : 0)].GetHandrailPlanSegment(&s);
            const P2 p = start ? P2{s.m_x1, s.m_y1} : P2{s.m_x2, s.m_y2};
            const P2 d = Unit(s.m_x2 - s.m_x1, s.m_y2 - s.m_y1);
            End e;
            CornerEnd(b, side, 0, start, p, e);
            if (HasFatalFailure())
                return;
            const auto along = [&](double x, double y) { return std::fabs((x - p.x) * d.x + (y - p.y) * d.y); };
            EXPECT_NEAR(std::hypot(e.plan_a.x - e.plan_b.x, e.plan_a.y - e.plan_b.y), w, 0.01) << at;
            EXPECT_NEAR(along(e.plan_a.x, e.plan_a.y), 0.0, 0.01) << at;
            for (const BC3DPoint& v : e.face)
                EXPECT_NEAR(along(v.x, v.y), 0.0, 0.01) << at << " sweep";
            // Upright in the member: its cut line plumb, the listed angle that of the axis to
            // the plumb.
            EXPECT_NEAR(std::hypot(e.cut.m_end.x - e.cut.m_start.x, e.cut.m_end.y - e.cut.m_start.y), 0.0, 1e-6) << at;
            ASSERT_GE(e.list_angle, 0.0) << at;
            EXPECT_NEAR(e.list_angle, AngleToUprightPlane(e.list_axis, d), 0.05) << at;
        }
}

}  // namespace
