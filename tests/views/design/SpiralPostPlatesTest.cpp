// The plates of a spiral railing's posts in its side view: edge-on under a post on top (mount
// type 17), face-on at a post mounted at the side (51), none without a plate (0); both sides and
// both run directions.

#include "model/ACSpiralStair.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDISpiralBanister.h"

namespace {

using designtest::DesignView;

struct PlateCase {
    int mount;
    int dir;
    int item;
};

std::string Name(const testing::TestParamInfo<PlateCase>& info)
{
    return "mount" + std::to_string(info.param.mount) + (info.param.dir > 0 ? "_up_" : "_down_") +
           std::to_string(info.param.item);
}

class SpiralPostPlates : public testing::TestWithParam<PlateCase> {};

TEST_P(SpiralPostPlates, EveryPostCarriesItsPlate)
{
    const PlateCase& c = GetParam();
    realstairs::SpiralCase sc{"curved", c.dir, 3, 0, nullptr};
    auto stair = realstairs::BuildSpiralStair(sc);
    ASSERT_TRUE(stair);
    realstairs::AddSpiralPosts(*stair, 4);
    for (int s = 0; s < 2; ++s) {
        stair->m_banister.m_mount_type[s] = c.mount;
        stair->m_banister.m_prof_base_plate[s].m_b = 30.0;  // thick enough to probe edge-on
    }
    DesignView v(cmdtest::StairSetup{KC_KIND_SPIRAL_STAIR, 1, 0, 3});
    *v.Doc().m_spiral_stair = *stair;
    v.Show(c.item, 0, 0);
    v.Doc().m_view_request = 1;
    v.Paint();
    const auto& axes = v.m_view.m_spiral_banister.m_post_axes;
    ASSERT_EQ(static_cast<int>(axes.size()), 4);
    for (const auto& [x, y] : axes) {
        // Edge-on the plate lies under the axis point, face-on it stands around it.
        const std::uint32_t under = v.m_image.GetPixel(v.Px(x), v.Py(y - 15.0));
        const std::uint32_t above = v.m_image.GetPixel(v.Px(x), v.Py(y + 40.0));
        const int r = static_cast<int>(above >> 16), g = static_cast<int>((above >> 8) & 255),
                  b = static_cast<int>(above & 255);
        if (c.mount == 17) {
            EXPECT_EQ(under, 0xFFFF00u) << x;
        } else if (c.mount == 51) {
            EXPECT_NE(under, 0xFFFF00u) << x;
            EXPECT_EQ(r, g) << x;  // yellow at alpha 64 over the post
            EXPECT_LT(b, r - 30) << x;
        } else {
            EXPECT_NE(under, 0xFFFF00u) << x;
            EXPECT_EQ(b, r) << x;
        }
    }
}

std::vector<PlateCase> Cases()
{
    std::vector<PlateCase> out;
    for (int mount : {17, 51, 0})
        for (int dir : {1, -1})
            for (int item : {512, 513})
                out.push_back({mount, dir, item});
    return out;
}

INSTANTIATE_TEST_SUITE_P(SideView, SpiralPostPlates, testing::ValuesIn(Cases()), Name);

}  // namespace
