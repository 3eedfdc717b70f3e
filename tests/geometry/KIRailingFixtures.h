#pragma once
// Railing geometry objects bound to the railings of the test stairs: a straight railing of the
// fake stair (one to three flights) and a spiral railing of a computed spiral stair.

#include <gtest/gtest.h>

#include <vector>

#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "model/ACSpiralStair.h"
#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"
#include "tests/model/railing/RailingLayouts.h"
#include "tests/model/railing/SpiralRailing.h"

namespace kitest {

// A railing of n flights on the fake stair and a geometry object bound to one of its sides
// (1 inner, 0 outer).
struct StraightSide {
    FakeStair stair;
    ACBanister ban;
    KIBanister ki;

    explicit StraightSide(int nflights, int dir = 1, int side = 1)
    {
        PlaceRailing(stair, ban, nflights, dir);
        ki.Init(ban, nullptr, side);
    }
    // Side part of flight f of the bound side.
    ACBanisterSidePart& Part(int f) { return ban.m_side_parts[(ki.m_inner ? 0 : 3) + f]; }
    // Recalculates the railing after a change of its values and binds again.
    void Recalc()
    {
        EXPECT_EQ(ban.Recalc(-1, -1), 0);
        ki.Init(ban, nullptr, ki.m_inner);
    }
    std::vector<int> Kinds() const
    {
        std::vector<int> out;
        for (int i = 0; i < ki.m_npoints; ++i)
            out.push_back(ki.m_points[i].type);
        return out;
    }
};

// A plan line through the given points (x, y) at height z, for appending to a path by hand.
inline KCPointLine PlanLine(std::initializer_list<std::pair<double, double>> xy, double z = 0.0)
{
    KCPointLine l;
    l.SetFromPointAngleLength(0, 0, 0, 10000);
    for (const auto& [x, y] : xy)
        l.AddPoint(1, 0, x, y, z);
    return l;
}

// A path written by hand at height z: a straight along +y to (0, 1000), a right quarter arc of
// 300, a straight of `between` along +x, a right quarter arc of 300 and a straight along -y. 1
// when every line was appended.
inline int AppendArcLineArc(KIBanister& ki, double between, double z = 0.0)
{
    constexpr double quarter = 1.5707963267948966;
    const double x = 300.0 + between;
    ki.m_npoints = 0;
    return ki.AddLinePoints(KIBAN_PT_MOVETO, 0, 0, 0, PlanLine({{0, 0}, {0, 1000}}, z)) &&
           ki.AddLinePoints(KIBAN_PT_ARCTO, 1, quarter, 300, PlanLine({{300, 1300}, {x, 1300}}, z)) &&
           ki.AddLinePoints(KIBAN_PT_ARCTO, 2, quarter, 300, PlanLine({{x + 300, 1000}, {x + 300, 0}}, z));
}

// The side of the spiral test stair (15 treads of 30 degrees) and a geometry object bound to it.
struct SpiralSide {
    ACSpiralStair stair = spiral_test::MakeStair();
    KISpiralBanister ki;

    explicit SpiralSide(int side = 0) { ki.Init(side, stair.m_banister); }
    ACSpiralBanisterSP& Side() { return stair.m_banister.m_sides[ki.m_side]; }
    // Posts at the given stations of the post line (the existing ones removed).
    void SetPosts(std::initializer_list<double> stations)
    {
        Side().m_nposts = 0;
        for (double s : stations)
            Side().AddPost(0, s);
    }
};

}  // namespace kitest
