// Where the handrail of one flight runs on round the corner into the next, split there into two
// pieces that meet at the corner point, both ends are cut in plan on the bisector of the turn;
// ends the user keeps apart, shapes otherwise or has a choice about keep theirs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "model/railing/ACBanister.h"
#include "tests/model/RealStairs.h"

namespace {

constexpr double kPi = std::numbers::pi;

const char* SideName(int side) { return side ? "inner" : "outer"; }

// The cut angles at the corner after flight k of a side: the end cut of the piece that ends
// there and the start cut of the piece after it (the pieces of a side are one a flight here).
void CornerCuts(const ACBanister& ban, int side, int k, double& end, double& start)
{
    double c0 = 9.0, c1 = 9.0;
    end = start = 9.0;
    ASSERT_EQ(ban.GetHandrailPieceCutAngles(side, k, &c0, &c1), 1);
    end = c1;
    ASSERT_EQ(ban.GetHandrailPieceCutAngles(side, k + 1, &c0, &c1), 1);
    start = c0;
}

// The handrail's plan segments of flights k and k + 1 of a side meet at the corner.
bool EndsMeet(const ACBanister& ban, int side, int k)
{
    const ACBanisterSidePart* sp = &ban.m_side_parts[side ? 0 : 3];
    BCLine a, b;
    sp[k].GetHandrailPlanSegment(&a);
    sp[k + 1].GetHandrailPlanSegment(&b);
    return std::hypot(b.m_x1 - a.m_x2, b.m_y1 - a.m_y2) < 1e-3;
}

TEST(HandrailCornerCut, JoinedCornersOfTheWindingDefaultsAreCutOnTheBisector)
{
    int corners = 0;
    for (int nf : {2, 3})
        for (int dir : {1, -1}) {
            const auto st = realstairs::Stair(nf, dir, 0, 1);
            const ACBanister& ban = st->m_banister;
            for (int side : {1, 0}) {
                ASSERT_EQ(ban.GetHandrailPieces(nullptr, side), nf);  // split at every corner
                for (int k = 0; k + 1 < nf; ++k) {
                    const std::string at = std::to_string(nf) + " flights dir " + std::to_string(dir) + " " +
                                           SideName(side) + " corner " + std::to_string(k + 1);
                    ASSERT_TRUE(EndsMeet(ban, side, k)) << at;
                    const double turn = dir * ban.m_side_parts[(side ? 0 : 3) + k].m_angle1;
                    ASSERT_NEAR(std::fabs(turn), kPi / 2.0, 1e-9) << at;
                    double end = 0.0, start = 0.0;
                    CornerCuts(ban, side, k, end, start);
                    EXPECT_NEAR(end, turn, 1e-12) << at;
                    EXPECT_NEAR(start, turn, 1e-12) << at;
                    ++corners;
                }
                // The free ends of the side stay as they are.
                double c0 = 9.0, c1 = 9.0;
                ASSERT_EQ(ban.GetHandrailPieceCutAngles(side, 0, &c0, &c1), 1);
                EXPECT_EQ(c0, 0.0);
                ASSERT_EQ(ban.GetHandrailPieceCutAngles(side, nf - 1, &c0, &c1), 1);
                EXPECT_EQ(c1, 0.0);
            }
        }
    EXPECT_EQ(corners, 12);
}

// The two-flight default with one change at its corner, on both sides: the corner's cut (the
// turn, or 0 for square ends) on both pieces.
TEST(HandrailCornerCut, EndsKeptApartOrShapedOtherwiseKeepTheirCut)
{
    struct Case {
        const char* what;
        double turn;  // the corner's turn in degrees
        std::function<void(ACBanister&, int side)> edit;
        bool cut;
    };
    const auto part = [](ACBanister& b, int side, int k) -> ACBanisterSidePart& {
        return b.m_side_parts[(side ? 0 : 3) + k];
    };
    const Case cases[] = {
        {"as made", 90.0, [](ACBanister&, int) {}, true},
        {"the pieces 30 apart", 90.0,
         [](ACBanister& b, int side) {
             double gaps[4] = {30.0, 30.0, 0.0, 0.0};
             b.ApplyJointGaps(gaps, side, 0);
         },
         false},
        {"flight 1 ending square", 90.0, [&](ACBanister& b, int side) { part(b, side, 0).m_cr1 = -1.0; }, false},
        {"flight 2 starting cranked", 90.0, [&](ACBanister& b, int side) { part(b, side, 1).m_cr0 = 100.0; }, false},
        {"flight 2's handrail 100 higher", 90.0,
         [&](ACBanister& b, int side) {
             ACBanisterSidePart& sp = part(b, side, 1);
             for (int j = 0; j < sp.m_ncontrols; ++j)
                 sp.m_controls[j].m_extra_h += 100.0;
         },
         false},
        // Where the turn is not square the stair leaves the plan cut to the user.
        {"turning 60, cut", 60.0, [](ACBanister&, int) {}, true},
        {"turning 60, the user's ends square", 60.0,
         [&](ACBanister& b, int side) {
             part(b, side, 0).m_cut_mask &= ~2;
             part(b, side, 1).m_cut_mask &= ~1;
         },
         false},
    };
    for (const Case& c : cases)
        for (int dir : {1, -1})
            for (int side : {1, 0}) {
                const std::string at = std::string(c.what) + " dir " + std::to_string(dir) + " " + SideName(side);
                auto st = realstairs::Stair(2, dir, 0, 1);
                if (c.turn != 90.0) {
                    ACStairDim dim(st->m_dim);
                    dim.m_a[0] = c.turn;
                    ASSERT_EQ(st->RecalcFromNewDimensions(dim, 1, 1), 0) << at;
                }
                ACBanister& ban = st->m_banister;
                c.edit(ban, side);
                double end = 0.0, start = 0.0;
                CornerCuts(ban, side, 0, end, start);
                const double expected = c.cut ? dir * c.turn * kPi / 180.0 : 0.0;
                EXPECT_NEAR(end, expected, 1e-9) << at;
                EXPECT_NEAR(start, expected, 1e-9) << at;
            }
}

}  // namespace
