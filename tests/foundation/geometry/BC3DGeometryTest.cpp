#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/BC3DFace.h"
#include "foundation/geometry/BC3DLine.h"
#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/BC3DMatrix.h"
#include "foundation/geometry/BC3DPlane.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/core/KCNotifier.h"

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectPoint(const BC3DPoint& p, double x, double y, double z, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

TEST(BC3DValues, ConstructedDefaultsAndCopies)
{
    BC3DLine l;
    ExpectPoint(l.m_start, 0, 0, 0);
    ExpectPoint(l.m_end, 1, 0, 0);
    BC3DLinePair pair;
    ExpectPoint(pair.m_first.m_end, 0, 1, 0);
    ExpectPoint(pair.m_second.m_start, 1, 0, 0);
    BC3DPlane plane;
    ExpectPoint(plane.m_p3, 0, 1, 0);
    BC3DMatrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m.m[r][c], r == c ? 1.0 : 0.0);
    BC3DFace f;
    f.x[3] = 1;
    f.z[0] = 2;
    const BC3DFace g(f);
    EXPECT_EQ(g.x[3], 1.0);
    EXPECT_EQ(g.z[0], 2.0);
    EXPECT_EQ(g.y[2], 0.0);
    EXPECT_EQ(g.GetMarker(), BC_OBJECT_MARKER);
    const BC3DLine built(10.0, BC3DPoint(1, 2, 3), BC3DPoint(0, 0, 0.5));
    ExpectPoint(built.m_end, 1, 2, 8);
}

TEST(BC3DPoint, CrossProductIsSecondCrossFirst)
{
    BC3DPoint out;
    // x-axis and y-axis: x cross y would be +z; this operation gives y cross x.
    BC3DPoint::CrossProduct(BC3DPoint(1, 0, 0), BC3DPoint(0, 1, 0), out);
    ExpectPoint(out, 0, 0, -1);
    BC3DPoint::CrossProduct(BC3DPoint(1, 2, 3), BC3DPoint(-4, 5, 0.5), out);
    const BC3DPoint ref = Cross(BC3DPoint(-4, 5, 0.5), BC3DPoint(1, 2, 3));
    ExpectPoint(out, ref.x, ref.y, ref.z);
}

TEST(BC3DPoint, ElevationAndBisector)
{
    struct Case {
        BC3DPoint v;
        double e;
    } cases[] = {{{0, 0, -5}, -kPi / 2}, {{0, 0, 5}, kPi / 2}, {{0, 0, 0}, 0.0}, {{1, 0, 1}, kPi / 4}, {{3, 4, 0}, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(BC3DPoint::GetElevationAngle(c.v), c.e, 1e-12);

    BC3DPoint out(7, 7, 7);
    // Ray V->A along +x, B at distance 2 on +y: midpoint of (2,0,0) and (0,2,0).
    EXPECT_EQ(BC3DPoint::BisectorPoint(BC3DPoint(10, 0, 0), BC3DPoint(0, 0, 0), BC3DPoint(0, 2, 0), out), 1);
    ExpectPoint(out, 1, 1, 0);
    BC3DPoint keep(7, 7, 7);
    EXPECT_EQ(BC3DPoint::BisectorPoint(BC3DPoint(0, 0, 0), BC3DPoint(0, 0, 0), BC3DPoint(0, 2, 0), keep), 0);
    ExpectPoint(keep, 7, 7, 7);
}

TEST(BC3DLine, DirectionLengthAndDistance)
{
    BC3DLine zero(5, 5, 5, 5, 5, 5);
    BC3DPoint v(9, 9, 9);
    EXPECT_EQ(zero.GetDirection(v), 1.0);
    ExpectPoint(v, 0, 0, 0);
    zero.SetLength(100);
    ExpectPoint(zero.m_end, 5, 5, 5);

    BC3DLine l(0, 0, 0, 100, 0, 0);
    BC3DPoint foot;
    EXPECT_EQ(l.DistanceToPoint(BC3DPoint(40, 0, 0), foot), 0.0);
    ExpectPoint(foot, 40, 0, 0);
    EXPECT_NEAR(l.DistanceToPoint(BC3DPoint(150, 3, 4), foot), 5.0, 1e-12);
    ExpectPoint(foot, 150, 0, 0);  // on the extension beyond the end
    EXPECT_NEAR(l.DistanceToPoint(BC3DPoint(-20, 0, 7), foot), 7.0, 1e-12);
    ExpectPoint(foot, -20, 0, 0);

    BC3DLine s(1, 1, 1, 4, 5, 1);
    EXPECT_NEAR(s.GetDirection(v), 5.0, 1e-12);
    ExpectPoint(v, 0.6, 0.8, 0);
    s.SetLength(10);
    ExpectPoint(s.m_end, 7, 9, 1);
    s.Reverse();
    ExpectPoint(s.m_start, 7, 9, 1);
    s.Move(BC3DPoint(0, 0, 2));
    ExpectPoint(s.m_end, 1, 1, 3);
}

TEST(BC3DLine, AnglesAndPlanTurns)
{
    BC3DLine l(0, 0, 0, 10, 0, 0);
    EXPECT_NEAR(l.AngleToPoint(BC3DPoint(0, 5, 0)), kPi / 2, 1e-12);
    EXPECT_NEAR(l.AngleToPoint(BC3DPoint(20, 0, 0)), 0.0, 1e-7);  // straight on, no NaN
    EXPECT_NEAR(l.AngleToPoint(BC3DPoint(-3, 0, 0)), kPi, 1e-7);
    EXPECT_EQ(l.AngleToPoint(BC3DPoint(0, 0, 0)), 0.0);

    BC3DLinePair pair;  // (0,0,0)-(0,1,0) and (1,0,0)-(1,1,0): a square's corners
    EXPECT_NEAR(pair.GetStartAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(pair.GetEndAngle(), kPi / 2, 1e-12);

    // A positive turn is clockwise seen from above: +y turns towards +x.
    BC3DLine t(0, 0, 5, 0, 10, 7);
    t.RotateEndXY(kPi / 2);
    ExpectPoint(t.m_end, 10, 0, 7);
    BC3DLine u(0, 10, 5, 0, 0, 7);
    u.RotateStartXY(kPi / 2);
    ExpectPoint(u.m_start, 10, 0, 5);
}

TEST(BC3DMatrix, MultiplyAppliesArgumentAfterThis)
{
    BC3DMatrix m;
    m.SetRotationZ(-kPi / 2);  // turns +x onto +y
    BC3DMatrix t;
    t.SetTranslation(BC3DPoint(100, 0, 0));
    m.Multiply(t);
    BC3DPoint p(1, 0, 0);
    m.TransformPoint(p);
    ExpectPoint(p, 100, 1, 0);

    double cm[16];
    m.GetColumnMajor(cm);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(cm[4 * c + r], m.m[r][c]);
    EXPECT_EQ(cm[12], 100.0);

    BC3DMatrix x, y;
    x.SetRotationX(kPi / 2);
    y.SetRotationY(kPi / 2);
    BC3DPoint a(0, 1, 0), b(0, 0, 1);
    x.TransformPoint(a);
    ExpectPoint(a, 0, 0, -1);
    y.TransformPoint(b);
    ExpectPoint(b, 1, 0, 0);

    BC3DMatrix zd;
    zd.SetRotationZToDirection(BC3DPoint(0, 5, 3));
    BC3DPoint d(0, 5, 3);
    zd.TransformPoint(d);
    ExpectPoint(d, 5, 0, 3);
    zd.SetRotationZToDirection(BC3DPoint(0, 0, 3));
    EXPECT_EQ(zd.m[0][0], 1.0);
    BC3DMatrix yd;
    yd.SetRotationYToDirection(BC3DPoint(0, 2, 4));
    BC3DPoint e(0, 2, 4);
    yd.TransformPoint(e);
    ExpectPoint(e, 4, 2, 0);

    BC3DLine line(1, 1, 1, 2, 3, 4);
    BC3DPoint pts[2] = {line.m_start, line.m_end};
    m.TransformLine(line);
    m.TransformPoints(pts, 2);
    ExpectPoint(line.m_end, pts[1].x, pts[1].y, pts[1].z);
}

// The aligned frame: origin at the start, local -z along the line, +y to the left in plan,
// +x upwards square to the line.
TEST(BC3DMatrix, AlignToLine)
{
    struct Case {
        BC3DLine line;
        BC3DPoint minus_z, plus_y, plus_x;
    } cases[] = {
        {{10, 20, 30, 110, 20, 30}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{10, 20, 30, 10, 120, 30}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 0, 0, 100, 0, 100}, {std::sqrt(0.5), 0, std::sqrt(0.5)}, {0, 1, 0}, {-std::sqrt(0.5), 0, std::sqrt(0.5)}},
        // Vertical lines: azimuth 0, elevation +-pi/2.
        {{0, 0, 0, 0, 0, 50}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 0, 0, 0, 0, -50}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        BC3DMatrix m;
        m.SetAlignToLine(c.line);
        BC3DPoint o(0, 0, 0), z(0, 0, -1), y(0, 1, 0), x(1, 0, 0);
        m.TransformPoint(o);
        m.TransformPoint(z);
        m.TransformPoint(y);
        m.TransformPoint(x);
        const BC3DPoint& s = c.line.m_start;
        ExpectPoint(o, s.x, s.y, s.z);
        ExpectPoint(z - o, c.minus_z.x, c.minus_z.y, c.minus_z.z, 1e-12);
        ExpectPoint(y - o, c.plus_y.x, c.plus_y.y, c.plus_y.z, 1e-12);
        ExpectPoint(x - o, c.plus_x.x, c.plus_x.y, c.plus_x.z, 1e-12);
    }
}

TEST(BC3DMatrix, AlignToNaNLineIsReportedAndKeepsMatrix)
{
    KCRecordingNotifier rec;
    KCSetUserNotifier(&rec);
    BC3DMatrix m;
    m.SetTranslation(BC3DPoint(1, 2, 3));
    m.SetAlignToLine(BC3DLine(0, 0, 0, std::nan(""), 0, 0));
    KCSetUserNotifier(nullptr);
    ASSERT_EQ(rec.m_messages.size(), 1u);
    EXPECT_EQ(rec.m_messages[0].text, u"NaN");
    EXPECT_EQ(m.m[0][3], 1.0);
    EXPECT_EQ(m.m[0][0], 1.0);
}

// Every row of the direction table, with and without the vertical flag.
TEST(BC3DPlane, PerpendicularToLineTable)
{
    struct Case {
        BC3DPoint d;
        BC3DPoint va, vb;
        BC3DPoint vb_vertical;
    } cases[] = {
        {{3, 4, 0}, {-0.8, 0.6, 0}, {0, 0, 1}, {0, 0, 1}},
        {{2, 3, 6}, {-3.0 / 7, 2.0 / 7, 0}, {-6.0 / 7, 0, 2.0 / 7}, {0, 0, 1}},
        {{5, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}},
        {{3, 0, 4}, {0, 1, 0}, {-0.8, 0, 0.6}, {0, 0, 1}},
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {{0, 0, -5}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {{0, 5, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}},
        {{0, 3, 4}, {1, 0, 0}, {0, -0.8, 0.6}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        for (int vertical = 0; vertical < 2; ++vertical) {
            const BC3DPoint e(10, 20, 30);
            BC3DLine line(e - c.d, e);
            BC3DPlane plane;
            plane.SetPerpendicularToLine(line, vertical);
            const BC3DPoint& vb = vertical ? c.vb_vertical : c.vb;
            ExpectPoint(plane.m_p1, 10, 20, 30);
            ExpectPoint(plane.m_p2 - e, 1000 * c.va.x, 1000 * c.va.y, 1000 * c.va.z, 1e-9);
            ExpectPoint(plane.m_p3 - e, 1000 * vb.x, 1000 * vb.y, 1000 * vb.z, 1e-9);
        }
    }
}

TEST(BC3DPlane, IntersectAxesAndMitre)
{
    BC3DPlane p;  // z = 0
    BC3DPoint out(1, 1, 1);
    EXPECT_EQ(p.IntersectLine(BC3DLine(0, 0, 5, 10, 0, 5), out), 0);
    ExpectPoint(out, 1, 1, 1);
    EXPECT_EQ(p.IntersectLine(BC3DLine(10, 10, 10, 11, 10, 9), out), 1);
    ExpectPoint(out, 20, 10, 0, 1e-9);  // on the extension

    BC3DPlane q;
    q.SetPoints(BC3DPoint(1, 1, 1), BC3DPoint(1, 1, 1), BC3DPoint(1, 4, 1));
    BC3DPoint u, w;
    q.GetAxes(u, w);
    ExpectPoint(u, 0, 0, 0);
    ExpectPoint(w, 0, 1, 0);
    BC3DPoint np;
    p.GetNormalPoint(5, np);
    ExpectPoint(np, 0, 0, 5);

    // A right-angled corner in plan: the mitre plane holds the vertical and the 45 degree bisector.
    BC3DPlane m;
    m.SetPoints(BC3DPoint(0, 0, 0), BC3DPoint(-100, 0, 0), BC3DPoint(0, 100, 0));
    EXPECT_EQ(m.RebuildAxes(), 1);
    BC3DPoint n;
    m.GetNormal(n);
    EXPECT_NEAR(std::fabs(n.x), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(std::fabs(n.y), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(n.z, 0.0, 1e-9);
    BC3DPlane bad;
    bad.SetPoints(BC3DPoint(0, 0, 0), BC3DPoint(0, 0, 0), BC3DPoint(0, 1, 0));
    EXPECT_EQ(bad.RebuildAxes(), 0);
    ExpectPoint(bad.m_p3, 0, 1, 0);
}

}  // namespace

namespace {

// Distance from c to the line through a and b, in plan.
double PlanDistanceToLine(double cx, double cy, const BC3DPoint& a, const BC3DPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((cx - a.x) * dy - (cy - a.y) * dx) / std::hypot(dx, dy);
}

TEST(BC3DLineArc, FlatArcPolylineTouchesTheArc)
{
    BC3DPoint pts[16];
    const BC3DLine flat(0, 0, 50, 1000, 0, 50);
    EXPECT_EQ(flat.CalcArcPoints(500, 0, 0, pts), -1);  // chord not shorter than 2r
    EXPECT_EQ(flat.CalcArcPoints(-500, 0, 0, pts), -1);
    EXPECT_EQ(flat.CalcArcPoints(600, 0, 0, nullptr), -1);
    EXPECT_EQ(flat.CalcArcPoints(1e-7, 0, 0, pts), -1);
    EXPECT_EQ(BC3DLine(5, 5, 0, 5, 5, 0).CalcArcPoints(600, 0, 0, pts), -1);  // no chord

    // Chord along +x: a positive radius puts the centre to the right (at negative y).
    const double cy = std::sqrt(600.0 * 600.0 - 500.0 * 500.0);
    for (double radius : {600.0, -600.0}) {
        ASSERT_EQ(flat.CalcArcPoints(radius, 0, 0, pts), 16);
        const double centre_y = radius > 0 ? -cy : cy;
        std::vector<BC3DPoint> poly{flat.m_start};
        poly.insert(poly.end(), pts, pts + 16);
        poly.push_back(flat.m_end);
        for (size_t k = 0; k + 1 < poly.size(); ++k)
            EXPECT_NEAR(PlanDistanceToLine(500, centre_y, poly[k], poly[k + 1]), 600.0, 1e-6) << k;
        for (const auto& p : pts) {
            EXPECT_EQ(p.z, 50.0);
            EXPECT_GT(p.x, 0.0);
            EXPECT_LT(p.x, 1000.0);
            EXPECT_GT(radius > 0 ? p.y : -p.y, 0.0);  // bulging away from the centre
        }
    }
}

TEST(BC3DLineArc, RisingArcPointsLieOnTheArc)
{
    BC3DPoint pts[16];
    // Ends 1e-5 apart in height: the rising variant, 17 equal parts on the arc itself.
    const BC3DLine slight(0, 0, 0, 1000, 0, 1e-5);
    ASSERT_EQ(slight.CalcArcPoints(600, 0, 0, pts), 16);
    const double cy = -std::sqrt(600.0 * 600.0 - 500.0 * 500.0);
    const double phi = 2 * std::asin(500.0 / 600.0);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(std::hypot(pts[k].x - 500, pts[k].y - cy), 600.0, 1e-9);
        // Angle from the start, seen from the centre.
        const double a0 = std::atan2(0 - cy, 0 - 500), ak = std::atan2(pts[k].y - cy, pts[k].x - 500);
        EXPECT_NEAR(std::fabs(ak - a0), (k + 1) * phi / 17, 1e-9);
    }

    // Heights follow the cubic with the given end slopes: rising 170 over the arc with zero
    // slopes passes half way at the middle.
    const BC3DLine rising(0, 0, 0, 1000, 0, 170);
    ASSERT_EQ(rising.CalcArcPoints(600, 0, 0, pts), 16);
    EXPECT_NEAR(pts[7].z + pts[8].z, 170.0, 1e-9);  // symmetric about the middle
    EXPECT_LT(pts[0].z, 170.0 / 17);                // starts flat
    ASSERT_EQ(rising.CalcRisingArcPoints(-600, 0.2, 0.2, pts), 16);
    EXPECT_LT(pts[0].y, 0.0);  // centre to the left, the arc bulging to the right

    // A chord of 2r or more has no arc: refused, not a NaN.
    EXPECT_EQ(rising.CalcRisingArcPoints(500, 0, 0, pts), -1);
    EXPECT_EQ(rising.CalcRisingArcPoints(400, 0, 0, pts), -1);
}

}  // namespace
