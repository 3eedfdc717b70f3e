#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/KILateralUPN.h"
#include "model/ACConstr.h"
#include "tests/common/TraceCapture.h"
#include "tests/geometry/GeometryFixture.h"

using namespace geomtest;

namespace {

constexpr double kH = 200.0;    // stringer depth
constexpr double kW = 60.0;     // flange width
constexpr double kAlpha = 0.6;  // rise angle

struct TopPoint {
    double station, z;
    int type;
};

// A construction with U-channel stringers built by hand: every flight's lines run along +y from
// y = 5000 f, the outer front line at x = 0, the inner one at x = 1000, the back lines kW * dir to
// the left (-x), with a step point every 250 from station 50 (tread i at height 180 (i + 1)).
struct UPNConstr {
    ACConstr c;
    double turns[2] = {90.0, 90.0};
    int nflights = 1;
    int dir = 1;

    explicit UPNConstr(int flights = 1, int run_dir = 1) : nflights(flights), dir(run_dir)
    {
        c.m_type = 3;
        c.m_lat_profile = 1;
        c.m_str_height = kH;
        c.m_profile.m_b = kW;
        c.m_dir = dir;
        c.m_btmtread = 3;
        c.m_toptread = 2;
        c.m_overlap[0] = 30.0;
        c.m_floor_z = 0.0;
        c.m_dfloor = 150.0;
        for (int f = 0; f < 3; ++f) {
            c.m_wline_count[f] = 10;
            c.m_rise_alpha[f] = kAlpha;
        }
    }

    void Flight(int f, const std::vector<TopPoint>& pts, double len)
    {
        for (int side = 0; side < 2; ++side) {
            const double x = side == 0 ? 1000.0 : 0.0;
            KCPointLine& front = c.m_lp_lines[side == 0 ? 0 : 2][f];
            KCPointLine& back = c.m_lp_lines[side == 0 ? 1 : 3][f];
            front.SetFromPointAngleLength(x, 5000.0 * f, 0.0, len);
            front.m_npoints = 0;
            for (const TopPoint& p : pts)
                front.AddPoint(1, p.type, x, 5000.0 * f + p.station, p.z);
            const double xb = x - kW * dir;
            back.SetFromPointAngleLength(xb, 5000.0 * f, 0.0, len);
            back.m_npoints = 0;
            back.AddPoint(1, -1, xb, 5000.0 * f, 0.0);
            for (int i = 0; 50.0 + 250.0 * i < len; ++i)
                back.AddPoint(1, i, xb, 5000.0 * f + 50.0 + 250.0 * i, 180.0 * (i + 1));
        }
    }

    // A rising flight from the floor (height z0 at its start) to a level top end of length
    // `level`.
    void Rising(int f, double z0, double run, double level)
    {
        const double z1 = z0 + run * std::tan(kAlpha);
        Flight(f, {{0.0, z0, 1}, {run, z1, 3}, {run + level, z1, 3}}, run + level);
    }
};

// Corners of a closed path of straights: its start and every element end that moves on.
std::vector<std::pair<double, double>> Corners(const BCArcLine& p)
{
    std::vector<std::pair<double, double>> v{{p.m_start_x, p.m_start_y}};
    for (int i = 0; i < p.m_cnt; ++i) {
        const BCArcLineElement& e = p.m_elements[i];
        if (Dist(e.ex, e.ey, v.back().first, v.back().second) > 1e-9)
            v.emplace_back(e.ex, e.ey);
    }
    if (v.size() > 1 && Dist(v.front().first, v.front().second, v.back().first, v.back().second) < 1e-9)
        v.pop_back();  // closed back to the start
    return v;
}

double Area(const BCArcLine& p)
{
    const auto v = Corners(p);
    double a = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto& q = v[i];
        const auto& r = v[(i + 1) % v.size()];
        a += q.first * r.second - r.first * q.second;
    }
    return std::fabs(a) / 2.0;
}

bool HasCorner(const BCArcLine& p, double x, double y, double tol = 1e-6)
{
    for (const auto& c : Corners(p))
        if (Dist(c.first, c.second, x, y) < tol)
            return true;
    return false;
}

// Every piece's outline closes, and its segment outlines tile it (their areas add up to its).
void CheckPieces(const KILateralUPN& u, const std::string& where)
{
    for (int side = 0; side < 2; ++side)
        for (int f = 0; f < u.GetPieceCount(); ++f) {
            BCArcLine piece;
            ASSERT_EQ(u.GetArcLine(piece, side, f), 1) << where << " side " << side << " flight " << f;
            const int k = u.GetSegmentCount(side, f);
            if (k <= 0)
                continue;
            double x, y;
            WalkEnd(piece, x, y);
            EXPECT_NEAR(x, piece.m_start_x, 1e-6) << where;
            EXPECT_NEAR(y, piece.m_start_y, 1e-6) << where;
            double sum = 0.0;
            for (int j = 0; j < k; ++j) {
                KCPointAL seg;
                ASSERT_EQ(u.GetSegmentOutline(side, f, j, seg, 0), 1) << where << " segment " << j;
                sum += Area(seg);
                for (int back = 0; back < 2; ++back) {
                    KCPointAL line;
                    ASSERT_EQ(u.GetSegmentLine(side, f, j, line, back), 1) << where << " segment " << j;
                    WalkEnd(line, x, y);
                    EXPECT_NEAR(Dist(x, y, line.m_start_x, line.m_start_y), 0.0, 1e-6) << where;
                }
            }
            EXPECT_NEAR(sum, Area(piece), 1e-6 * std::max(1.0, Area(piece))) << where << " side " << side
                                                                              << " flight " << f;
            KCPointAL past;
            EXPECT_EQ(u.GetSegmentLine(side, f, k, past, 0), 0) << where;
        }
}

}  // namespace

TEST(KILateralUPN, StartAndEndModes)
{
    struct Case {
        int btm, start, end;
    };
    const std::vector<Case> cases = {{1, 3, 2}, {2, 4, 2}, {3, 1, 0}, {4, 2, 0}, {5, 0, 0}, {6, 2, 1},
                                     {7, 2, 1}, {8, 0, 1}, {0, 0, 0}, {9, 0, 0}, {-1, 0, 0}};
    for (const Case& t : cases) {
        UPNConstr uc;
        uc.Rising(0, 150.0, 2000.0, 300.0);
        uc.c.m_btmtread = t.btm;
        uc.c.m_wline_count[0] = 1;  // no foot: the first point alone
        KILateralUPN u;
        ASSERT_EQ(u.Create(uc.turns, uc.c, 1, 1), 1) << t.btm;
        EXPECT_EQ(u.m_start_mode, t.start) << t.btm;
        EXPECT_EQ(u.m_end_mode, t.end) << t.btm;
        EXPECT_EQ(u.GetPieceCount(), 1);
    }
}

TEST(KILateralUPN, OtherConstructionsGiveNoPieces)
{
    kctest::TraceCapture trace;
    UPNConstr uc;
    uc.Rising(0, 150.0, 2000.0, 300.0);
    for (int variant = 0; variant < 2; ++variant) {
        UPNConstr other = uc;
        if (variant == 0)
            other.c.m_type = 2;
        else
            other.c.m_lat_profile = 0;
        KILateralUPN u;
        EXPECT_EQ(u.Create(other.turns, other.c, 1, 1), 0);
        EXPECT_EQ(u.GetPieceCount(), 0);
        KCPointAL path;
        EXPECT_EQ(u.GetSegmentLine(0, 0, 0, path, 0), 0);
        EXPECT_EQ(path.m_cnt, 0);
        BCArcLine piece;
        EXPECT_EQ(u.GetArcLine(piece, 0, 0), 0);
    }
    EXPECT_TRUE(trace.Errors().empty());
    EXPECT_TRUE(trace.Infos().empty());
}

TEST(KILateralUPN, LowerLines)
{
    // Flight 1 (the first with its own first point rule aside) carries the shapes under test.
    const double tan_half = std::tan(kAlpha / 2.0);
    UPNConstr uc(2);
    uc.Rising(0, 150.0, 2000.0, 300.0);

    struct Case {
        const char* name;
        std::vector<TopPoint> top;
        std::vector<std::pair<double, double>> lower;  // station, height
    };
    const std::vector<Case> cases = {
        {"level throughout", {{0, 1500, 3}, {400, 1500, 3}, {1000, 1500, 3}}, {{0, 1300}, {400, 1300}, {1000, 1300}}},
        {"level to rising",
         {{0, 1500, 3}, {400, 1500, 1}, {1400, 1500 + 1000 * std::tan(kAlpha), 3}, {1800, 1500 + 1000 * std::tan(kAlpha), 3}},
         {{0, 1300},
          {400 + kH * tan_half, 1300},
          {1400 + kH * tan_half, 1300 + 1000 * std::tan(kAlpha)},
          {1800, 1300 + 1000 * std::tan(kAlpha)}}},
        // The top point at the foot of the vertical part has no lower corner of its own.
        {"vertical to level",
         {{0, 1500, 3}, {400, 1500, 4}, {400, 1700, 3}, {1000, 1700, 3}},
         {{0, 1300}, {400 + kH, 1500}, {1000, 1500}}},
    };
    for (const Case& t : cases) {
        UPNConstr c = uc;
        double len = t.top.back().station;
        c.Flight(1, t.top, len);
        KILateralUPN u;
        ASSERT_EQ(u.Create(c.turns, c.c, 2, 1), 1) << t.name;
        for (int set : {KILATUPN_INNER_LOWER, KILATUPN_OUTER_LOWER}) {
            const KCPointLine& l = u.m_lines[set][1];
            ASSERT_EQ(l.m_npoints, static_cast<int>(t.lower.size())) << t.name;
            for (int i = 0; i < l.m_npoints; ++i) {
                EXPECT_NEAR(l.m_points[i].station, t.lower[i].first, 1e-6) << t.name << " point " << i;
                EXPECT_NEAR(l.m_points[i].z, t.lower[i].second, 1e-6) << t.name << " point " << i;
            }
        }
        CheckPieces(u, t.name);
    }
}

TEST(KILateralUPN, BackFacesLieLeftOfTheFrontAndMeetAtTheJoints)
{
    for (int dir : {1, -1}) {
        UPNConstr uc(2, dir);
        uc.Flight(0, {{0, 150, 1}, {2000, 150 + 2000 * std::tan(kAlpha), 1}}, 2000.0);
        uc.Flight(1, {{0, 1500, 1}, {1000, 1500 + 1000 * std::tan(kAlpha), 3}, {1300, 1500 + 1000 * std::tan(kAlpha), 3}},
                  1300.0);
        // The construction's back line of flight 1 ends 20 before its front; the back line of
        // flight 2 starts 30 earlier.
        for (int g : {1, 3}) {
            KCPointLine& b0 = uc.c.m_lp_lines[g][0];
            b0.SetLength(b0.m_length - 20.0);
            KCPointLine& b1 = uc.c.m_lp_lines[g][1];
            b1.SetFromPointAngleLength(b1.m_x1, b1.m_y1 - 30.0, 0.0, b1.m_length + 30.0);
        }
        KILateralUPN u;
        ASSERT_EQ(u.Create(uc.turns, uc.c, 2, 1), 1);
        for (int side = 0; side < 2; ++side) {
            const KCPointLine& front = u.m_lines[side == 0 ? KILATUPN_INNER_TOP : KILATUPN_OUTER_TOP][0];
            const KCPointLine& back0 = u.m_lines[side == 0 ? KILATUPN_INNER_BACK_TOP : KILATUPN_OUTER_BACK_TOP][0];
            const KCPointLine& back1 = u.m_lines[side == 0 ? KILATUPN_INNER_BACK_TOP : KILATUPN_OUTER_BACK_TOP][1];
            // Every inner point: kW * dir to the left (-x for a line along +y).
            EXPECT_NEAR(back0.m_points[0].x, front.m_points[0].x - kW * dir, 1e-9);
            EXPECT_NEAR(back0.m_points[0].y, front.m_points[0].y, 1e-9);
            // Snapped: flight 1's last point at its back line's end, the slope continued back;
            // flight 2's first point at its back line's start, the slope continued down.
            const BCLinePoint& last = back0.m_points[back0.m_npoints - 1];
            EXPECT_NEAR(last.x, back0.m_x2, 1e-9);
            EXPECT_NEAR(last.y, back0.m_y2, 1e-9);
            EXPECT_NEAR(last.z, 150.0 + 1980.0 * std::tan(kAlpha), 1e-6);
            const BCLinePoint& first = back1.m_points[0];
            EXPECT_NEAR(first.y, back1.m_y1, 1e-9);
            EXPECT_NEAR(first.z, 1500.0 - 30.0 * std::tan(kAlpha), 1e-6);
        }
        CheckPieces(u, "dir " + std::to_string(dir));
    }
}

TEST(KILateralUPN, CutAndRaisedEnds)
{
    // A level top end shorter than h tan(alpha / 2) is cut: the last segment is the triangle
    // under it, and the piece ends in a vertical edge below the top end.
    const double tan_a = std::tan(kAlpha);
    const double short_end = 30.0;
    ASSERT_LT(short_end, kH * std::tan(kAlpha / 2.0));
    {
        UPNConstr uc;
        uc.Rising(0, 150.0, 2000.0, short_end);
        KILateralUPN u;
        ASSERT_EQ(u.Create(uc.turns, uc.c, 1, 1), 1);
        const KCPointLine& l = u.m_lines[KILATUPN_OUTER_LOWER][0];
        EXPECT_EQ(l.m_value2, 1);
        const double ze = 150.0 + 2000.0 * tan_a;
        const double send = 2000.0 + short_end;
        // Lower point n-2: the slope's lower edge where it meets the vertical below the top end.
        EXPECT_NEAR(l.m_points[1].station, send, 1e-6);
        EXPECT_NEAR(l.m_points[1].z, ze - kH / std::cos(kAlpha) + short_end * tan_a, 1e-6);
        // Lower point n-1: the mitre through the top corner meets that vertical.
        EXPECT_NEAR(l.m_points[2].z, ze - short_end * std::sin(kAlpha) / (1.0 - std::cos(kAlpha)), 1e-6);
        ASSERT_EQ(u.GetSegmentCount(1, 0), 2);
        KCPointAL tri;
        ASSERT_EQ(u.GetSegmentLine(1, 0, 1, tri, 0), 1);
        EXPECT_EQ(tri.m_end_kind, KILATUPN_END_CUT);
        EXPECT_EQ(Corners(tri).size(), 3u);
        KCPointAL before;
        ASSERT_EQ(u.GetSegmentLine(1, 0, 0, before, 0), 1);
        EXPECT_EQ(before.m_end_kind, KILATUPN_END_TOP);
        EXPECT_TRUE(HasCorner(before, send, ze)) << "the segment line runs on to the top end";
        ASSERT_EQ(u.GetSegmentOutline(1, 0, 0, before, 0), 1);
        EXPECT_FALSE(HasCorner(before, send, ze)) << "the outline stops at the mitre";
        BCArcLine piece;
        ASSERT_EQ(u.GetArcLine(piece, 1, 0), 1);
        EXPECT_TRUE(HasCorner(piece, send, ze));
        EXPECT_TRUE(HasCorner(piece, send, l.m_points[1].z));
        CheckPieces(u, "cut end");
    }
    // Top-tread option 1 raises the end of a longer level top end along the slope: the last
    // segment is then part of the one before.
    {
        UPNConstr uc;
        uc.Rising(0, 150.0, 2000.0, 300.0);
        uc.c.m_toptread = 1;
        KILateralUPN u;
        ASSERT_EQ(u.Create(uc.turns, uc.c, 1, 1), 1);
        const KCPointLine& l = u.m_lines[KILATUPN_INNER_LOWER][0];
        EXPECT_EQ(l.m_value2, 2);
        const double d = 300.0 - kH * std::tan(kAlpha / 2.0);
        EXPECT_NEAR(l.m_points[2].z, 150.0 + 2000.0 * tan_a - kH + d * tan_a, 1e-6);
        EXPECT_EQ(u.GetSegmentCount(0, 0), 1);
        KCPointAL path;
        EXPECT_EQ(u.GetSegmentLine(0, 0, 1, path, 0), 0);
        ASSERT_EQ(u.GetSegmentLine(0, 0, 0, path, 0), 1);
        EXPECT_EQ(path.m_end_kind, KILATUPN_END_TOP);
        CheckPieces(u, "raised end");
    }
}

TEST(KILateralUPN, Feet)
{
    const double tan_a = std::tan(kAlpha);
    const double dv = kH / std::cos(kAlpha);
    // Bottom tread 3: a floor foot; the top line starting below the floor fails the check, once
    // for every lower line derived.
    {
        kctest::TraceCapture trace;
        UPNConstr uc;
        uc.Rising(0, -50.0, 2000.0, 300.0);
        KILateralUPN u;
        ASSERT_EQ(u.Create(uc.turns, uc.c, 1, 1), 1);
        int bad = 0;
        for (int set = KILATUPN_INNER_LOWER; set <= KILATUPN_OUTER_BACK_LOWER; ++set)
            bad += u.m_lines[set][0].m_value1 == -3;
        EXPECT_EQ(bad, 4);
        ASSERT_EQ(trace.Infos().size(), 4u);
        EXPECT_EQ(trace.Infos()[0], std::u16string(KILATUPN_FOOT_MESSAGE));
        CheckPieces(u, "failed foot");
    }
    {
        kctest::TraceCapture trace;
        UPNConstr uc;
        uc.Rising(0, 150.0, 2000.0, 300.0);
        KILateralUPN u;
        ASSERT_EQ(u.Create(uc.turns, uc.c, 1, 1), 1);
        EXPECT_TRUE(trace.Infos().empty());
        const KCPointLine& l = u.m_lines[KILATUPN_OUTER_LOWER][0];
        EXPECT_EQ(l.m_value1, 3);
        const double si = (dv - 150.0) / tan_a;
        EXPECT_NEAR(l.m_points[0].station, si, 1e-6);
        EXPECT_NEAR(l.m_points[0].z, 0.0, 1e-9);
        const BCLinePoint* foot = l.m_points + l.m_npoints;
        EXPECT_NEAR(foot[0].z, 0.0, 1e-9);
        EXPECT_NEAR(foot[1].z, 150.0, 1e-9);
        EXPECT_NEAR(foot[2].station, si, 1e-6);
        CheckPieces(u, "floor foot");
    }
    // Bottom treads 1 and 2 cut the foot at the foot distance (the first tread's start, 50,
    // plus the overlap 30) where the floor crossing lies beyond it.
    for (int btm : {1, 2}) {
        UPNConstr uc;
        uc.Rising(0, 150.0, 2000.0, 300.0);
        uc.c.m_btmtread = btm;
        KILateralUPN u;
        ASSERT_EQ(u.Create(uc.turns, uc.c, 1, 1), 1);
        EXPECT_NEAR(u.m_foot_dist, 80.0, 1e-9);
        const KCPointLine& l = u.m_lines[KILATUPN_INNER_LOWER][0];
        const KCPointLine& t = u.m_lines[KILATUPN_INNER_TOP][0];
        EXPECT_EQ(l.m_value1, btm == 1 ? 1 : 2);
        const double si = (dv - 150.0) / tan_a;
        EXPECT_NEAR(l.m_points[0].station, 80.0, 1e-6);
        EXPECT_NEAR(l.m_points[0].z, -(si - 80.0) * tan_a, 1e-6);
        const BCLinePoint* foot = l.m_points + l.m_npoints;
        const double qz = 150.0 + 80.0 * tan_a;
        EXPECT_NEAR(foot[0].station, 0.0, 1e-6);
        EXPECT_NEAR(foot[0].z, 150.0, 1e-9);
        EXPECT_NEAR(foot[1].station, 80.0, 1e-6);
        EXPECT_NEAR(foot[1].z, qz, 1e-9);
        EXPECT_NEAR(foot[2].station, 80.0, 1e-6);
        EXPECT_NEAR(foot[2].z, 0.0, 1e-9);
        EXPECT_NEAR(foot[3].station, 0.0, 1e-6);
        EXPECT_NEAR(foot[3].z, 0.0, 1e-9);
        EXPECT_NEAR(t.m_points[0].station, 80.0, 1e-6);
        EXPECT_NEAR(t.m_points[0].z, qz, 1e-9);
        KCPointAL seg;
        ASSERT_EQ(u.GetSegmentLine(0, 0, 0, seg, 0), 1);
        EXPECT_EQ(Corners(seg).size(), btm == 1 ? 6u : 5u);
        CheckPieces(u, "cut foot " + std::to_string(btm));
    }
    // A first lower segment parallel to the floor cannot make a foot.
    {
        kctest::TraceCapture trace;
        UPNConstr uc;
        uc.c.m_rise_alpha[0] = 0.0;
        uc.Flight(0, {{0, 500, 3}, {1000, 500, 3}}, 1000.0);
        KILateralUPN u;
        EXPECT_EQ(u.Create(uc.turns, uc.c, 1, 1), 0);
        EXPECT_EQ(u.GetPieceCount(), 0);
        EXPECT_TRUE(trace.Has(u"KILateralUPN::Create"));
    }
}

TEST(KILateralUPN, SegmentLinesCarryStepMarksAndShiftTheBackFaces)
{
    UPNConstr uc(3);
    uc.Rising(0, 150.0, 2000.0, 0.0);
    uc.Rising(1, 1500.0, 1000.0, 0.0);
    uc.Rising(2, 2300.0, 1000.0, 300.0);
    // Back lines of flights 1 and 2 longer than their fronts by 10 and 25.
    for (int g : {1, 3}) {
        uc.c.m_lp_lines[g][0].SetLength(uc.c.m_lp_lines[g][0].m_length + 10.0);
        uc.c.m_lp_lines[g][1].SetLength(uc.c.m_lp_lines[g][1].m_length + 25.0);
    }
    KILateralUPN u;
    ASSERT_EQ(u.Create(uc.turns, uc.c, 3, 1), 1);
    for (int f = 0; f < 3; ++f) {
        KCPointAL front, back;
        ASSERT_EQ(u.GetSegmentLine(1, f, 0, front, 0), 1);
        ASSERT_EQ(u.GetSegmentLine(1, f, 0, back, 1), 1);
        const double shift = f == 0 ? 0.0 : f == 1 ? 10.0 : 25.0;  // the third flight takes the second's lines
        if (f > 0) {
            EXPECT_NEAR(back.m_start_x, front.m_start_x - shift, 1e-6) << f;
        }
        // Step marks in pairs, each pair at one tread height from its start to its end plus the
        // overlap, carrying the tread's type.
        ASSERT_GT(front.m_point_cnt, 0) << f;
        ASSERT_EQ(front.m_point_cnt % 2, 0);
        for (int i = 0; i < front.m_point_cnt; i += 2) {
            const BCArcLinePoint& a = front.m_points[i];
            const BCArcLinePoint& b = front.m_points[i + 1];
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.data, b.data);
            EXPECT_NEAR(b.x - a.x, a.data < 0 ? 50.0 + 30.0 : 280.0, 1e-6);
        }
    }
    KCPointAL path;
    EXPECT_EQ(u.GetSegmentLine(2, 0, 0, path, 0), 0);
    EXPECT_EQ(u.GetSegmentLine(0, 3, 0, path, 0), 0);
    EXPECT_EQ(u.GetSegmentLine(0, 0, -1, path, 0), 0);
    EXPECT_EQ(path.m_cnt, 0);
}

TEST(KILateralUPN, NormalArcLine)
{
    BCArcLine p;
    p.AllocElements(8);
    p.SetStart(100.0, 200.0, 0.0);
    p.Clear();
    p.LineTo(400.0, 200.0);
    p.LineTo(400.0, 500.0);
    ASSERT_NEAR(p.m_start_angle, kPi / 2.0, 1e-12);
    BCArcLine q = p;
    NormalArcLine(q);
    EXPECT_EQ(q.m_start_x, 100.0);
    EXPECT_EQ(q.m_start_y, 200.0);
    ASSERT_EQ(q.m_cnt, p.m_cnt);
    for (int i = 0; i < p.m_cnt; ++i) {
        EXPECT_NEAR(q.m_elements[i].ex, p.m_elements[i].ex, 1e-9);
        EXPECT_NEAR(q.m_elements[i].ey, p.m_elements[i].ey, 1e-9);
    }
    // A path rising at 30 degrees is turned about (1000, 1000) to run horizontally.
    BCArcLine r;
    r.AllocElements(8);
    r.SetStart(0.0, 0.0, 0.0);
    r.Clear();
    r.LineTo(std::cos(kPi / 6.0) * 100.0, std::sin(kPi / 6.0) * 100.0);
    NormalArcLine(r);
    EXPECT_NEAR(r.m_start_angle, kPi / 2.0, 1e-12);
    EXPECT_NEAR(Dist(r.m_start_x, r.m_start_y, 1000.0, 1000.0), std::hypot(1000.0, 1000.0), 1e-9);
}

TEST(KILateralUPN, EveryLayoutOfComputedStairs)
{
    struct Layout {
        int nflights, nwlines;
    };
    for (const Layout& l : {Layout{1, 1}, Layout{1, 2}, Layout{2, 2}, Layout{3, 2}, Layout{3, 3}})
        for (int dir : {1, -1})
            for (int btm : {1, 2, 3, 4, 6}) {
                auto s = RectStair(l.nflights, l.nwlines, dir, 3);
                ACConstr c = s->m_constr;
                c.m_btmtread = btm;
                ASSERT_EQ(s->RecalcFromNewConstr(c), 0);
                KILateralUPN u;
                const std::string where = Where(2000, l.nflights, dir) + " walking lines " +
                                          std::to_string(l.nwlines) + " bottom " + std::to_string(btm);
                ASSERT_EQ(u.Create(s->m_dim.m_a, s->m_constr, s->m_info.m_nflights, s->m_info.m_nwlines), 1) << where;
                EXPECT_EQ(u.GetPieceCount(), l.nflights);
                CheckPieces(u, where);
            }
}
