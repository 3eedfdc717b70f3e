// The post mountings in plan: base plates with their holes, plates on sloped post feet, and the
// brackets and plates of posts mounted at the side.

#include "model/railing/PostRecord.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIBanister.h"

namespace {

using designtest::DesignView;

double Dist(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

class PostPlates : public testing::Test {
protected:
    void SetUp() override
    {
        ACBanister& r = v.Stair().m_banister;
        part = &r.m_side_parts[0];
        ASSERT_GT(part->m_nposts, 0);
        plate = r.m_prof_base_plate[0];
        ASSERT_DOUBLE_EQ(plate.m_extra_a, 120.0);  // P
        ASSERT_DOUBLE_EQ(plate.m_extra_b, 20.0);   // g
        ASSERT_DOUBLE_EQ(plate.m_extra_c, 20.0);   // q
        ASSERT_DOUBLE_EQ(plate.m_h, 100.0);        // h
    }
    DesignView v;
    ACBanisterSidePart* part = nullptr;
    ProfileRecord plate;
};

TEST_F(PostPlates, HoleLayoutsAndSizes)
{
    struct {
        int layout, holes;
        double a, b;     // plate along and across
        double spacing;  // distance of the first two holes
    } cases[] = {
        {1, 2, 120, 100, 80},                   // A - 2g along
        {2, 2, 100, 120, std::hypot(80.0, 1)},  // B - 2q across, corners 1 and 3 of a 1 mm strip
        {3, 4, 120, 100, 0},
        {0, 0, 120, 100, 0},
    };
    for (const auto& c : cases) {
        plate.m_hole_pattern = c.layout;
        ICPlateShape s;
        EXPECT_EQ(ICBasePlateShape(*part, 0, plate, 1.0, s), c.holes) << c.layout;
        EXPECT_DOUBLE_EQ(s.a, c.a) << c.layout;
        EXPECT_DOUBLE_EQ(s.b, c.b) << c.layout;
        const double sides[2] = {Dist(s.x[0], s.y[0], s.x[1], s.y[1]), Dist(s.x[1], s.y[1], s.x[2], s.y[2])};
        EXPECT_NEAR(std::min(sides[0], sides[1]), std::min(c.a, c.b), 1e-6) << c.layout;
        EXPECT_NEAR(std::max(sides[0], sides[1]), std::max(c.a, c.b), 1e-6) << c.layout;
        EXPECT_DOUBLE_EQ(s.hole_r, 6.5);
        if (c.layout == 1 || c.layout == 2) {
            EXPECT_NEAR(Dist(s.hx[0], s.hy[0], s.hx[1], s.hy[1]), c.spacing, 1e-6) << c.layout;
        }
        if (c.layout == 3) {
            // B - 2q by A - 2g
            const double d01 = Dist(s.hx[0], s.hy[0], s.hx[1], s.hy[1]);
            const double d12 = Dist(s.hx[1], s.hy[1], s.hx[2], s.hy[2]);
            EXPECT_NEAR(std::min(d01, d12), 60.0, 1e-6);
            EXPECT_NEAR(std::max(d01, d12), 80.0, 1e-6);
        }
    }
}

TEST_F(PostPlates, ASlopedFootShortensAAndTheHoleDistance)
{
    plate.m_hole_pattern = 1;
    ICPlateShape s;
    ASSERT_EQ(ICBasePlateShape(*part, 0, plate, 0.5, s), 2);
    EXPECT_DOUBLE_EQ(s.a, 60.0);
    EXPECT_NEAR(Dist(s.hx[0], s.hy[0], s.hx[1], s.hy[1]), (120.0 - 2 * 20.0) * 0.5, 1e-6);
    // No side outline: the plate lies flat.
    EXPECT_DOUBLE_EQ(ICPostFootCos(*part, 0, 100.0, nullptr), 1.0);
}

TEST_F(PostPlates, APostWithoutBodyGetsNoPlate)
{
    part->m_posts[0].m_flags |= POST_FLAG_NO_BODY;
    ICPlateShape s;
    EXPECT_EQ(ICBasePlateShape(*part, 0, plate, 1.0, s), -1);
    ICSideMountShape m;
    EXPECT_EQ(ICSideMountShapeOf(v.Stair().m_banister, 0, *part, 0, m), 0);
}

TEST_F(PostPlates, SideMountsByMountType)
{
    ACBanister& r = v.Stair().m_banister;
    // A post 180 beside the face of a 50 mm member: p = 200, half width 20.
    part->m_support_w = 50.0;
    part->m_support_pos = 0.0;
    part->m_dhr = 0.0;
    part->m_dhr_post = 200.0;
    part->m_post_w = part->m_post_d = 40.0;
    r.m_prof_post[0].m_b = 40.0;
    r.m_prof_post[0].m_h = 60.0;
    r.m_prof_footbridge[0].m_b = 30.0;
    r.m_prof_base_plate[0].m_b = 8.0;
    const double d = 180.0;
    struct {
        int type;
        double plate_b;
        int result, bracket, plate;
        double half_width, length;
    } cases[] = {
        {0x30, 8, 1, 1, 1, 15, d - 8},        // bracket and plate
        {51, 8, 1, 0, 1, 15, d - 8},          // the plate, no bracket
        {36, 8, 1, 1, 0, 30, d + 20},         // half the post height, plus half the post width
        {53, 8, 1, 1, 1, 30, d - 8 + 20},
        {0x30, 500, 0, 0, 0, 0, 0},           // plate thicker than the lateral offset
        {0x10, 8, 0, 0, 0, 0, 0},             // no side mounting bit
    };
    for (const auto& c : cases) {
        r.m_mount_type[0] = c.type;
        r.m_prof_base_plate[0].m_b = c.plate_b;
        ICSideMountShape s;
        ASSERT_EQ(ICSideMountShapeOf(r, 0, *part, 0, s), c.result) << c.type;
        if (!c.result)
            continue;
        EXPECT_EQ(s.bracket, c.bracket) << c.type;
        EXPECT_EQ(s.plate, c.plate) << c.type;
        EXPECT_DOUBLE_EQ(s.half_width, c.half_width) << c.type;
        EXPECT_DOUBLE_EQ(s.along, 0.0) << c.type;
        EXPECT_NEAR(Dist(s.bx[0], s.by[0], s.bx[1], s.by[1]), 2 * c.half_width, 1e-6) << c.type;
        EXPECT_NEAR(Dist(s.bx[1], s.by[1], s.bx[2], s.by[2]), c.length, 1e-6) << c.type;
        if (c.plate) {
            EXPECT_NEAR(Dist(s.px[0], s.py[0], s.px[1], s.py[1]), 120.0, 1e-6) << c.type;  // P across
            EXPECT_NEAR(Dist(s.px[1], s.py[1], s.px[2], s.py[2]), c.plate_b, 1e-6) << c.type;
        }
    }
    // A post standing on its member has no side mounting.
    part->m_dhr_post = 10.0;
    r.m_mount_type[0] = 0x30;
    ICSideMountShape s;
    EXPECT_EQ(ICSideMountShapeOf(r, 0, *part, 0, s), 0);
}

TEST_F(PostPlates, ThePlanShowsThePlatesOfItsMountType)
{
    ACBanister& r = v.Stair().m_banister;
    const ACBanisterSidePart& p = r.m_side_parts[0];
    double x = 0, y = 0;
    ASSERT_TRUE(p.GetPostPlanPos(0, x, y));
    v.Show(258, 0, KC_SHOW_RAILING);
    v.Doc().m_view_request = 1;
    r.m_mount_type[0] = 17;
    v.Paint();
    // The plate reaches beyond the post: a pixel between post and plate edge is yellowish.
    ICPlateShape s;
    ASSERT_GE(ICBasePlateShape(p, 0, r.m_prof_base_plate[0], 1.0, s), 0);
    const double cx = (s.x[0] + s.x[1]) / 2 * 0.9 + x * 0.1, cy = (s.y[0] + s.y[1]) / 2 * 0.9 + y * 0.1;
    const std::uint32_t with = v.m_image.GetPixel(v.Px(cx), v.Py(cy));
    r.m_mount_type[0] = 0;
    v.Paint();
    const std::uint32_t without = v.m_image.GetPixel(v.Px(cx), v.Py(cy));
    EXPECT_NE(with, without);
}

}  // namespace
