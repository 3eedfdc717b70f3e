// The plan drawer of stairs with winding steps on real stairs: the regions with their codes
// and tooltips, the labels, the colours under the probe.

#include <cstdlib>

#include "tests/views/design/DesignFixture.h"

namespace {

using designtest::DesignView;

TEST(PlanDrawerPicture, WritesPictures)
{
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    for (int n = 1; n <= 3; ++n) {
        cmdtest::StairSetup setup;
        setup.nflights = n;
        setup.walls = 1;
        DesignView v(setup);
        for (int item : {256, 257, 258, 260, 261}) {
            v.Show(item, 0, KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS);
            v.Doc().m_view_request = 1;
            v.Paint();
            v.m_image.WritePng(std::string(dir) + "/plan" + std::to_string(n) + "_" + std::to_string(item) + ".png");
        }
    }
}

}  // namespace
