#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/KIStrings.h"
#include "model/ACStrings.h"
#include "tests/common/TraceCapture.h"
#include "tests/geometry/GeometryFixture.h"

using namespace geomtest;

namespace {

// A developed path through the points; with straight_runs the points are joined by equal
// collinear straights (two per segment) and no turns.
void Path(BCArcLine& p, std::initializer_list<std::pair<double, double>> pts)
{
    p.AllocElements(64);
    auto it = pts.begin();
    p.SetStart(it->first, it->second, 0.0);
    p.Clear();
    for (++it; it != pts.end(); ++it)
        p.LineTo(it->first, it->second);
}

// A pair of stringers whose first (inner) one has one straight section along +y from the
// origin: upper edge rising from (0, 100) to (1500, 1100) in three collinear straights,
// lower edge back from (1500, 800) to (0, -200) in two; thickness 40.
struct HandStringers {
    ACStrings s[2];
    ACShapes shapes;
    ProfileRecord mount;

    explicit HandStringers(int dir, int saddled = 0)
    {
        ACStrings& a = s[0];
        a.m_side = 0;
        a.m_dir = dir;
        a.m_str_offset = 40.0;
        a.m_profile_mode = saddled;
        a.m_nsections = 1;
        a.m_flight_lines[0].SetFromPointAngleLength(0.0, 0.0, 0.0, 3000.0);
        BCArcLine& u = a.m_upper_sections[0];
        u.AllocElements(8);
        u.SetStart(0.0, 100.0, std::atan2(1500.0, 1000.0));
        u.Clear();
        for (int i = 0; i < 3; ++i)
            u.AppendElement(std::hypot(1500.0, 1000.0) / 3.0, 0.0);
        BCArcLine& l = a.m_lower_sections[0];
        l.AllocElements(8);
        l.SetStart(1500.0, 800.0, std::atan2(-1500.0, -1000.0));
        l.Clear();
        for (int i = 0; i < 2; ++i)
            l.AppendElement(std::hypot(1500.0, 1000.0) / 2.0, 0.0);
    }
    KIStrings Bound()
    {
        KIStrings k;
        EXPECT_EQ(k.Init(s, shapes, mount, 0), 1);
        return k;
    }
};

// The inner stringer of a stair with rounded turns: section 1 on a plan arc of the sweep
// (degrees), radius 500 about (500, 0), from the origin northwards.
struct ArcStringer {
    ACStrings s[2];
    ACShapes shapes;
    ProfileRecord mount;
    double len = 0.0;

    explicit ArcStringer(double sweep_deg, int dir = 1)
    {
        ACStrings& a = s[0];
        a.m_side = 0;
        a.m_dir = dir;
        a.m_continuous = 1;
        a.m_str_offset = 40.0;
        a.m_nsections = 3;
        const double sweep = sweep_deg * kPi / 180.0;
        a.m_turn_arcs[0].SetFromStartAngleRadiusSweep(0.0, 0.0, 0.0, 500.0, sweep);
        len = 500.0 * sweep;
        a.m_section_station[1] = 1000.0;
        Path(a.m_upper_sections[1], {{1000.0, 300.0}, {1000.0 + len, 300.0 + 0.5 * len}});
        Path(a.m_lower_sections[1], {{1000.0 + len, 0.5 * len}, {1000.0, 0.0}});
    }
};

}  // namespace

TEST(KIStrings, FaceOfAStraightSection)
{
    for (int dir : {1, -1}) {
        HandStringers h(dir);
        KIStrings k = h.Bound();
        // start, three upper ends, lower start, two lower ends, closing point: 8, more than the
        // element counts plus two
        ASSERT_EQ(k.CalcStringCoords(0, 0), 8);
        ASSERT_EQ(k.m_face1.size(), 8u);
        ASSERT_EQ(k.m_face2.size(), 8u);
        const double st[7] = {0.0, 500.0, 1000.0, 1500.0, 1500.0, 750.0, 0.0};
        const double z[7] = {100.0, 100.0 + 1000.0 / 3.0, 100.0 + 2000.0 / 3.0, 1100.0, 800.0, 300.0, -200.0};
        for (int i = 0; i < 7; ++i) {
            EXPECT_NEAR(k.m_face1[i].x, 0.0, kEps) << i;
            EXPECT_NEAR(k.m_face1[i].y, st[i], kEps) << i;
            EXPECT_NEAR(k.m_face1[i].z, z[i], kEps) << i;
            // the opposite face 40 to the left of the northward plan line for +1, right for -1
            EXPECT_NEAR(k.m_face2[i].x, -40.0 * dir, kEps) << i;
            EXPECT_NEAR(k.m_face2[i].y, st[i], kEps) << i;
            EXPECT_EQ(k.m_face2[i].z, k.m_face1[i].z) << i;
        }
        EXPECT_EQ(k.m_face1[7].y, k.m_face1[0].y);
        EXPECT_EQ(k.m_face1[7].z, k.m_face1[0].z);
        k.Clear();
        EXPECT_TRUE(k.m_face1.empty() && k.m_face2.empty());
    }
}

TEST(KIStrings, CurvedSectionIsSampledEveryTenthOfADegree)
{
    ArcStringer a(90.05);
    KIStrings k;
    ASSERT_EQ(k.Init(a.s, a.shapes, a.mount, 1), 1);
    ASSERT_EQ(k.CalcStringCoords(0, 1), 1805);
    int lower = 0;
    EXPECT_EQ(k.SetWire3DCoords(0, 1, lower), 902 * 4);
    EXPECT_EQ(lower, 902 * 4);
    EXPECT_EQ(k.m_nlower, 902 * 4);
    // the face runs forward on the upper edge and back on the lower edge
    const double step = a.len / 901.0;
    for (int i : {0, 450, 901}) {
        EXPECT_NEAR(k.m_face1[i].z, 300.0 + 0.5 * i * step, 1e-6) << i;
        EXPECT_NEAR(k.m_face1[1803 - i].z, 0.5 * i * step, 1e-6) << i;
        EXPECT_NEAR(Dist(k.m_face1[i].x, k.m_face1[i].y, 500.0, 0.0), 500.0, 1e-6);
        // the opposite face radially outwards by the thickness
        EXPECT_NEAR(Dist(k.m_face2[i].x, k.m_face2[i].y, 500.0, 0.0), 540.0, 1e-6);
        // rows: computed ones first (side sign +1), station along the stringer
        EXPECT_NEAR(k.m_upper1[4 * i + 3], 1000.0 + i * step, 1e-6);
        EXPECT_NEAR(k.m_upper1[4 * i + 2], k.m_face1[i].z, 1e-9);
        EXPECT_NEAR(k.m_lower1[4 * i + 2], k.m_face1[1803 - i].z, 1e-9);
        EXPECT_NEAR(Dist(k.m_upper2[4 * i], k.m_upper2[4 * i + 1], 500.0, 0.0), 540.0, 1e-6);
    }
    EXPECT_EQ(k.m_face1.back().z, k.m_face1.front().z);
}

TEST(KIStrings, WireRowsOfAStraightSection)
{
    for (int dir : {1, -1}) {
        HandStringers h(dir);
        KIStrings k = h.Bound();
        int lower = -1;
        const int upper = k.SetWire3DCoords(0, 0, lower);
        // both edges divided alike: ceil(1802.8 / 10) parts
        const int n = static_cast<int>(std::ceil(std::hypot(1500.0, 1000.0) / 10.0)) + 1;
        ASSERT_EQ(upper, 4 * n);
        ASSERT_EQ(lower, 4 * n);
        const std::vector<double>& calc = dir < 1 ? k.m_upper2 : k.m_upper1;
        const std::vector<double>& moved = dir < 1 ? k.m_upper1 : k.m_upper2;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(calc[4 * i], 0.0, kEps);
            EXPECT_NEAR(calc[4 * i + 1], calc[4 * i + 3], kEps);  // plan y is the station here
            EXPECT_NEAR(moved[4 * i], -40.0 * dir, kEps);
            EXPECT_EQ(moved[4 * i + 2], calc[4 * i + 2]);
            if (i > 0) {
                EXPECT_LE(calc[4 * i + 3] - calc[4 * i - 1], 10.0 + 1e-9);
            }
        }
        // the lower rows run the same way as the upper ones
        const std::vector<double>& low = dir < 1 ? k.m_lower2 : k.m_lower1;
        EXPECT_NEAR(low[3], 0.0, kEps);
        EXPECT_NEAR(low[2], -200.0, kEps);
        EXPECT_NEAR(low[4 * n - 1], 1500.0, kEps);
    }
}

TEST(KIStrings, SecondFaceLiesOnTheStringersOtherFace)
{
    // Lateral stringers (and the inner one round rounded turns) and saddled stringers, both
    // sides and run directions: the opposite face of every section lies on the side path the
    // stair laid at the profile width from the stringer's reference line.
    struct Case {
        int type;
        double r;
    };
    for (const Case c : {Case{3, 300.0}, Case{2, 0.0}}) {
        for (int dir : {1, -1}) {
            const auto st = Stair(3, dir, c.r, c.type);
            KIStrings k;
            ASSERT_EQ(k.Init(st->m_strings, st->m_shapes, st->m_constr.m_profile_step_mount, 1), 1);
            for (int side = 0; side < 2; ++side) {
                const ACStrings& s = st->m_strings[side];
                EXPECT_EQ(KIStrings::Thickness(s), st->m_constr.ProfileWidth());
                const bool cont = side == 0 && s.m_continuous;
                ASSERT_GE(s.m_nsections, 1);
                for (int sec = 0; sec < s.m_nsections; ++sec) {
                    const std::string at = "type " + std::to_string(c.type) + " dir " + std::to_string(dir) +
                                           " side " + std::to_string(side) + " section " + std::to_string(sec);
                    ASSERT_GT(k.CalcStringCoords(side, sec), 3) << at;
                    const BCArcLineElement& e = s.m_side_path.m_elements[cont ? sec : 2 * sec];
                    for (const BC3DPoint& p : k.m_face2) {
                        if (e.a == 0.0) {
                            BCLine l;
                            l.SetFromPoints(e.sx, e.sy, e.ex, e.ey);
                            EXPECT_NEAR(SideOf(l, p.x, p.y), 0.0, 1e-6) << at;
                        } else {
                            EXPECT_NEAR(Dist(p.x, p.y, e.cx, e.cy), e.r, 1e-6) << at;
                        }
                    }
                    int lower;
                    EXPECT_GT(k.SetWire3DCoords(side, sec, lower), 0) << at;
                    EXPECT_GT(lower, 0) << at;
                }
            }
        }
    }
}

TEST(KIStrings, SectionIndexIsKeptWithinTheSections)
{
    const auto st = Stair(3, 1, 300.0, 3);
    KIStrings k;
    ASSERT_EQ(k.Init(st->m_strings, st->m_shapes, st->m_constr.m_profile_step_mount, 1), 1);
    ASSERT_EQ(k.m_ninner, 5);
    for (const auto& [given, kept] : {std::pair{9, 4}, {5, 4}, {-3, 0}}) {
        const int n = k.CalcStringCoords(0, given);
        const std::vector<BC3DPoint> face = k.m_face1;
        ASSERT_EQ(k.CalcStringCoords(0, kept), n) << given;
        for (std::size_t i = 0; i < face.size(); ++i)
            ASSERT_TRUE(face[i].x == k.m_face1[i].x && face[i].z == k.m_face1[i].z) << given;
        int lo1, lo2;
        EXPECT_EQ(k.SetWire3DCoords(1, given, lo1), k.SetWire3DCoords(1, std::clamp(given, 0, 2), lo2)) << given;
        EXPECT_EQ(lo1, lo2);
    }
    // A stringer side without sections gives nothing.
    ACStrings none[2];
    KIStrings e;
    e.Init(none, st->m_shapes, st->m_constr.m_profile_step_mount, 1);
    EXPECT_EQ(e.CalcStringCoords(0, 0), 0);
    EXPECT_TRUE(e.m_face1.empty());
    int lower = 7;
    EXPECT_EQ(e.SetWire3DCoords(1, 0, lower), -1);
    EXPECT_EQ(lower, 0);
}

TEST(KIStrings, SaddledRowsSitOnTheTreads)
{
    // A stepped upper edge: treads from 100 to 350 at 200 and from 350 to 600 at 380.
    BCArcLine upper;
    Path(upper, {{100.0, 200.0}, {350.0, 200.0}, {350.0, 380.0}, {600.0, 380.0}});
    BCArcLine lower;
    Path(lower, {{0.0, -100.0}, {700.0, 300.0}});
    lower.AllocPoints(8);
    for (double x : {0.0, 50.0, 200.0, 400.0, 700.0})
        lower.AddPoint(x, -100.0 + x * 4.0 / 7.0, 0.0, 0);
    ASSERT_EQ(KIStrings::SetUpperSaddledPointsFromLower(upper, lower), 0);
    ASSERT_EQ(upper.m_point_cnt, 5);
    // before the start: the first tread; beyond the end: the last one; at the change of tread
    // both neighbours move onto the riser
    const double x[5] = {0.0, 50.0, 350.0, 350.0, 700.0};
    const double y[5] = {200.0, 200.0, 200.0, 380.0, 380.0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(upper.m_points[i].x, x[i], kEps) << i;
        EXPECT_NEAR(upper.m_points[i].y, y[i], kEps) << i;
    }

    kctest::TraceCapture trace;
    // No level element at all.
    BCArcLine slope;
    Path(slope, {{0.0, 0.0}, {500.0, 300.0}});
    EXPECT_EQ(KIStrings::SetUpperSaddledPointsFromLower(slope, lower), -1);
    EXPECT_TRUE(trace.HasLine(u"SetUpperSaddledPointsFromLower 1"));
    // A lower outline running backwards, through the wire rows of a saddled section (whose
    // lower edge the rows reverse).
    HandStringers h(1, 1);
    Path(h.s[0].m_upper_sections[0], {{0.0, 100.0}, {700.0, 100.0}});
    Path(h.s[0].m_lower_sections[0], {{0.0, -100.0}, {700.0, -100.0}});
    KIStrings k = h.Bound();
    int lo = 0;
    EXPECT_EQ(k.SetWire3DCoords(0, 0, lo), -1);
    ASSERT_GE(trace.Errors().size(), 2u);
    const auto& e = trace.Errors();
    EXPECT_EQ(e[e.size() - 2], u"SetUpperSaddledPointsFromLower 0");
    EXPECT_EQ(e.back(), u"KIStrings::SetWire3DCoords 1b");
    // The right way round it sits one row point above every lower one.
    Path(h.s[0].m_lower_sections[0], {{700.0, -100.0}, {0.0, -100.0}});
    const int up = k.SetWire3DCoords(0, 0, lo);
    EXPECT_EQ(up, lo);
    EXPECT_EQ(up, 4 * 71);
    EXPECT_NEAR(k.m_upper1[2], 100.0, kEps);
}

TEST(KIStrings, LapJointsAreLeftOutOfTheRows)
{
    // The outer stringer of three flights is lapped at each turn; its rows end where the
    // sections meet, the faces take the laps in.
    const auto st = Stair(3, 1, 0.0, 3);
    const ACStrings& s = st->m_strings[1];
    ASSERT_EQ(s.m_nsections, 3);
    KIStrings k;
    ASSERT_EQ(k.Init(st->m_strings, st->m_shapes, st->m_constr.m_profile_step_mount, 1), 1);
    for (int sec = 0; sec < 3; ++sec) {
        int lower;
        const int n = k.SetWire3DCoords(1, sec, lower) / 4;
        ASSERT_GT(n, 1) << sec;
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i < n; ++i) {
            lo = std::min(lo, k.m_upper1[4 * i + 3]);
            hi = std::max(hi, k.m_upper1[4 * i + 3]);
        }
        if (sec > 0) {
            EXPECT_NEAR(lo, s.m_section_station[sec], 1e-6) << sec;
        }
        if (sec < 2) {
            EXPECT_NEAR(hi, s.m_section_station[sec + 1], 1e-6) << sec;
        }
        ASSERT_GT(k.CalcStringCoords(1, sec), 0);
        double fhi = -1e9;
        for (const BC3DPoint& p : k.m_face1)
            fhi = std::max(fhi, st->m_shapes.m_outer_fl[sec].GetStationOfXY(p.x, p.y));
        if (sec < 2) {
            EXPECT_GT(fhi, st->m_shapes.m_outer_fl[sec].m_length) << "the lap reaches past the corner";
        }
    }
}
