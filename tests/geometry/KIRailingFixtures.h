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
