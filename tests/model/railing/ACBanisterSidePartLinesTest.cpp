#include <gtest/gtest.h>

#include <cmath>

#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"

namespace {

// --- Element lines on a flight without landing ---

class ElementLines : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        stair.dir = GetParam();
        stair.steps[0] = 8;
        stair.Place(ban, 1);
    }
    FakeStair stair;
    ACBanister ban;
};

TEST_P(ElementLines, HandrailAboveNosings)
{
    for (int i : {0, 3}) {
        ACBanisterSidePart& sp = ban.m_side_parts[i];
        sp.m_dhr = 40.0;
        KCPointLine top, nosing;
        ASSERT_EQ(sp.GetHandrail3DTopLine(top, 0), 1);
        sp.GetNosingLine(0.0, nosing);
        for (double s : {0.0, 500.0, 1000.0, 1750.0}) {
            EXPECT_NEAR(top.GetZAtStation(s) - nosing.GetZAtStation(s), 1000.0, 1e-6) << s;
        }
        // moved sideways towards the walking area's outside
        const double side = (i == 0 ? 1.0 : -1.0) * stair.dir * 40.0;
        EXPECT_NEAR(top.m_x1 - sp.m_line.m_x1, side, 1e-9);
    }
}

TEST_P(ElementLines, FillAndFootBracket)
{
    ACBanisterSidePart& sp = ban.m_side_parts[0];
    const double c = std::cos(std::atan2(175.0, 250.0));
    KCPointLine top, upper, lower, fb, nosing;
    ASSERT_EQ(sp.GetHandrail3DTopLine(top, 1), 1);
    ASSERT_EQ(sp.GetUpperFill3DLine(upper), 1);
    ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
    ASSERT_EQ(sp.GetLowerFB3DLine(fb), 1);
    sp.GetNosingLine(0.0, nosing);
    const double s = 800.0;  // on the slope
    EXPECT_NEAR(top.GetZAtStation(s) - upper.GetZAtStation(s), (100.0 + 48.3) / c, 1e-6);
    EXPECT_NEAR(lower.GetZAtStation(s) - nosing.GetZAtStation(s), 10.0 / c, 1e-6);
    EXPECT_NEAR(nosing.GetZAtStation(s) - fb.GetZAtStation(s), 150.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ElementLines, ::testing::Values(1, -1));

// Over the landing at the end of the first flight (stations 1500 to 2000 of its inner side,
// level at 7 rises) the lower fill keeps the landing distance above the nosing line, over the
// steps the step distance square to the slope.
TEST(ACBanisterSidePart, LowerFillOverALanding)
{
    for (double dlnd : {10.0, 60.0, -20.0}) {
        SCOPED_TRACE(dlnd);
        FakeStair stair;
        stair.nflights = 2;
        ACBanister ban;
        ban.InitFromNumberOfFlights(2);
        stair.Place(ban, 1);
        ACBanisterSidePart& sp = ban.m_side_parts[0];
        sp.m_lower_boom_dlnd = dlnd;
        KCPointLine lower, nosing;
        ASSERT_EQ(sp.GetLowerFill3DLine(lower), 1);
        sp.GetNosingLine(0.0, nosing);
        // Both lines run along +y: heights at a plan point.
        auto z_at = [](const KCPointLine& l, double y) { return l.GetZAtStation(y - l.m_y1); };
        EXPECT_NEAR(z_at(lower, 1800.0) - z_at(nosing, 1800.0), dlnd, 1e-6);
        EXPECT_NEAR(z_at(lower, 800.0) - z_at(nosing, 800.0), 10.0 / std::cos(std::atan2(175.0, 250.0)), 1e-6);
    }
}

TEST(ACBanisterSidePart, OverShortenedHandrail)
{
    FakeStair stair;
    stair.steps[0] = 2;
    ACBanister ban;
    stair.Place(ban, 0);
    ACBanisterSidePart& sp = ban.m_side_parts[0];
    sp.m_d0 = -400.0;
    sp.m_d1 = -400.0;
    KCPointLine top;
    EXPECT_EQ(sp.GetHandrail3DTopLine(top, 0), -1);
    EXPECT_EQ(sp.GetHandrail3DTopLine(top, 1), 1);
    EXPECT_GE(top.m_npoints, 2);
}

}  // namespace
