// The stringer view's step mounts under the treads and its piece marks.

#include <cstdlib>

#include "model/ACStair.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIStrings.h"

namespace {

using designtest::DesignView;

constexpr std::uint32_t kTreadPixel = 0xC0C0C0u;  // 192, 192, 192
constexpr std::uint32_t kMountPixel = 0xC06464u;  // 192, 100, 100

struct StringerStair : DesignView {
    explicit StringerStair(int flights, int type = 3)
        : DesignView([&] {
              cmdtest::StairSetup s;
              s.nflights = flights;
              s.constr_type = type;
              return s;
          }())
    {
    }
    void PaintStringer(int item)
    {
        Show(item, 0);
        Doc().m_view_request = 1;
        Paint();
    }
    const ACStrings& Inner() { return Stair().m_strings[0]; }
};

// The tread (front and rear station, height) that overlaps a stretch most.
struct Tread {
    double a = 0.0, b = 0.0, z = 0.0;
};
bool TreadOf(const ACStrings& s, double from, double to, Tread& t)
{
    double best = 0.0;
    const BCArcLine& p = s.m_ref_profile;
    for (int i = 0; p.m_points && i + 1 < p.m_point_cnt; i += 2) {
        const double a = std::min(p.m_points[i].dist, p.m_points[i + 1].dist);
        const double b = std::max(p.m_points[i].dist, p.m_points[i + 1].dist);
        const double o = std::min(b, to) - std::max(a, from);
        if (o > best) {
            best = o;
            t = {a, b, p.m_points[i].z};
        }
    }
    return best > 0.0;
}

struct MountCase {
    const char* name;
    int flights, type, use;
    double front, rear;
    int expect;  // 0 none, 1 the whole tread less the distances, 2 within the tread (winders)
};

class StringerMounts : public testing::TestWithParam<MountCase> {};

TEST_P(StringerMounts, TheBandCoversTheStretchBothEdgesShare)
{
    const MountCase& c = GetParam();
    StringerStair v(c.flights, c.type);
    ACConstr& constr = v.Stair().m_constr;
    constr.m_use_step_mount = c.use;
    StepMountFrontDistance(constr.m_profile_step_mount) = c.front;
    StepMountRearDistance(constr.m_profile_step_mount) = c.rear;
    const ACStrings& s = v.Inner();
    const std::vector<ICMountStretch> m = ICGDIStrings::MountStretches(v.Stair(), s);
    if (c.expect == 0) {
        EXPECT_TRUE(m.empty());
    } else {
        ASSERT_FALSE(m.empty());
        int shorter = 0, last = 0;
        for (const ICMountStretch& x : m)
            last = std::max(last, x.step);
        for (const ICMountStretch& x : m) {
            Tread t;
            ASSERT_TRUE(TreadOf(s, x.from, x.to, t)) << x.step;
            if (c.expect == 1) {
                // Square tread edges: the tread less the front and rear distances (the first
                // and last treads of the profile run a little longer than their steps).
                EXPECT_GE(x.from, t.a - 0.5) << x.step;
                EXPECT_LE(x.to, t.b + 0.5) << x.step;
                if (x.step > 0 && x.step + 1 < last)
                    EXPECT_NEAR(x.to - x.from, t.b - t.a - c.front - c.rear, 0.6) << x.step;
            } else {
                // Winders: within the tread up to the mapping onto the flight line at the turn.
                EXPECT_GE(x.from, t.a - 20.0) << x.step;
                EXPECT_LE(x.to, t.b + 20.0) << x.step;
                shorter += x.to - x.from < t.b - t.a - 1.0;
            }
        }
        if (c.expect == 2)
            EXPECT_GT(shorter, 0);  // a slanted tread edge shortens the band
    }

    // The middle of a tread: the mount's colour where a mount is, else the tread's.
    v.PaintStringer(1024);
    const double dir = v.Stair().m_info.m_direction >= 0 ? 1.0 : -1.0;
    const BCArcLine& p = s.m_ref_profile;
    ASSERT_GE(p.m_point_cnt, 2);
    int probed = 0;
    for (int i = 0; i + 1 < p.m_point_cnt; i += 2) {
        const double mid = (p.m_points[i].dist + p.m_points[i + 1].dist) / 2.0;
        bool mounted = false;
        for (const ICMountStretch& x : m) {
            Tread t;
            mounted = mounted || (mid > x.from + 5.0 && mid < x.to - 5.0 && TreadOf(s, x.from, x.to, t) &&
                                  t.z == p.m_points[i].z);
        }
        if (c.expect != 0 && !mounted)
            continue;
        const std::uint32_t px = v.m_image.GetPixel(v.Px(dir * mid), v.Py(p.m_points[i].z - s.m_tread_d / 2.0));
        if (px != kTreadPixel && px != kMountPixel)
            continue;  // a point marker or label over the tread
        ++probed;
        EXPECT_EQ(px, c.expect ? kMountPixel : kTreadPixel) << "tread " << i / 2;
    }
    EXPECT_GT(probed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    View, StringerMounts,
    testing::Values(MountCase{"StraightFlightNoDistances", 1, 3, 1, 0.0, 0.0, 1},
                    MountCase{"StraightFlightFrontAndRear", 1, 3, 1, 20.0, 10.0, 1},
                    MountCase{"Winders", 2, 3, 1, 0.0, 0.0, 2}, MountCase{"MountsOff", 1, 3, 0, 0.0, 0.0, 0},
                    MountCase{"SaddledStringers", 1, 2, 1, 0.0, 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The piece marks: none without the stringer's flag (a new stair has none); with it one mark per
// piece end, red while nothing is hovered, light grey else; the fit takes in their apex.
TEST(StringerPieceMarks, OnePerPieceEndWhenTheStringerAsksForThem)
{
    for (int flights : {1, 2, 3}) {
        StringerStair v(flights);
        ACStrings& s = v.Stair().m_strings[0];
        EXPECT_EQ(s.m_edge_options & 0x1000, 0) << flights;
        const std::vector<double> stations = ICGDIStrings::PieceMarkStations(s);
        ASSERT_EQ(static_cast<int>(stations.size()), s.m_nsections) << flights;
        for (size_t k = 0; k + 1 < stations.size(); ++k)
            EXPECT_NEAR(stations[k], s.m_section_station[k + 1], 1e-6);
        double x0, y0, x1, y1;
        s.m_upper_edge.GetBoundingBox(x0, y0, x1, y1);
        EXPECT_NEAR(stations.back(), x1, 1.0);

        const double storey = v.Stair().m_dim.m_storey_h;
        const double dir = v.Stair().m_info.m_direction >= 0 ? 1.0 : -1.0;
        auto inside = [&](double station) {
            return v.m_image.GetPixel(v.Px(dir * station), v.Py(storey + 6150.0 - 120.0));
        };
        v.PaintStringer(1024);
        for (double st : stations)
            EXPECT_NE(inside(st), 0xFF0000u) << flights;

        s.m_edge_options |= 0x1000;
        v.PaintStringer(1024);
        const int top = v.Py(storey + 6150.0);
        EXPECT_GE(top, 0);
        EXPECT_LT(top, designtest::kHeight);
        for (double st : stations)
            EXPECT_EQ(inside(st), 0xFF0000u) << flights << " at " << st;

        v.m_view.m_gdi.SetHoverRegion(17 + 65536);
        v.Paint();
        for (double st : stations)
            EXPECT_EQ(inside(st), 0xF0F0F0u) << flights << " at " << st;
    }
}

}  // namespace
