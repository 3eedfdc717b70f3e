#pragma once
// The railings of the fake stair for parameterised tests: straight (one flight), L (two) and U
// (three flights), each turning right (dir 1) and left (dir -1).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"

struct RailingLayout {
    int nflights;
    int dir;
};

inline const RailingLayout kRailingLayouts[] = {{1, 1}, {1, -1}, {2, 1}, {2, -1}, {3, 1}, {3, -1}};

inline std::string RailingLayoutName(const testing::TestParamInfo<RailingLayout>& info)
{
    static const char* const kinds[] = {"", "Straight", "L", "U"};
    return std::string(kinds[info.param.nflights]) + (info.param.dir > 0 ? "Right" : "Left");
}

// A railing of n flights placed on the fake stair (Create with default posts); type 1 follows
// its control points.
inline void PlaceRailing(FakeStair& stair, ACBanister& ban, int nflights, int dir = 1, int type = 0)
{
    stair.nflights = nflights;
    stair.dir = dir;
    stair.type = type;
    ban.m_type = type;
    ban.InitFromNumberOfFlights(nflights);
    stair.Place(ban, 1);
}

// A railing placed on the fake stair of the layout.
class PlacedRailing : public testing::TestWithParam<RailingLayout> {
protected:
    void Place(int type = 0) { PlaceRailing(stair, ban, GetParam().nflights, GetParam().dir, type); }
    void SetUp() override { Place(); }

    int Flights() const { return stair.nflights; }
    // Side part of flight f on the inner (side index 0) or outer side.
    ACBanisterSidePart& Part(int side_index, int f) { return ban.m_side_parts[3 * side_index + f]; }
    // The posts of a side part replaced by posts at the given stations.
    static void SetPosts(ACBanisterSidePart& sp, std::initializer_list<double> stations)
    {
        sp.m_nposts = 0;
        for (double s : stations)
            sp.AddPost(0, s);
    }

    FakeStair stair;
    ACBanister ban;
};
