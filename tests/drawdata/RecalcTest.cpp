#include <gtest/gtest.h>

#include <memory>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "parts/IDRecords.h"
#include "tests/common/ReplacedAllocation.h"
#include "tests/model/RealStairs.h"

namespace {

void SetViewsBuilt(IDStairDataGeneral& d)
{
    d.m_steps_built = d.m_stringers_built = d.m_parts_list_built = 1;
    d.m_banister_side_built = d.m_banister_parts_built = d.m_parts_list2_built = 1;
}

int ViewsBuilt(const IDStairDataGeneral& d)
{
    return d.m_steps_built + d.m_stringers_built + d.m_parts_list_built + d.m_banister_side_built +
           d.m_banister_parts_built + d.m_parts_list2_built;
}

// Recalc clears the views and rebuilds the parts model: 0 with the stair's run direction, or
// the build's failure (memory out) passed on with an empty parts model.
TEST(DrawingDataRecalc, RebuildsThePartsModelAndPassesAFailureOn)
{
    const auto stair = realstairs::Stair(2, -1, 0, 1);
    auto access = std::make_unique<KIStairAccess>();
    ASSERT_EQ(access->Create(stair.get()), 0);
    auto data = std::make_unique<IDStairData>();
    SetViewsBuilt(*data);
    EXPECT_EQ(data->Recalc(*access), 0);
    EXPECT_EQ(ViewsBuilt(*data), 0);
    EXPECT_EQ(data->m_parts.m_direction, -1);
    EXPECT_EQ(data->m_parts.m_members.m_capacity, 256);

    // A rebuild keeps the parts model's room; a first build has to make it, and memory is out.
    data = std::make_unique<IDStairData>();
    kctest::g_fail_allocations_from = sizeof(IDMember) * 200;
    const int failed = data->Recalc(*access);
    kctest::g_fail_allocations_from = SIZE_MAX;
    EXPECT_LT(failed, 0);
    EXPECT_EQ(data->m_parts.m_members.GetCount(), 0);
    EXPECT_EQ(data->m_parts.m_member_count, 0);

    const auto spiral = realstairs::SpiralStair(-1, 4, 1);
    auto spiral_access = std::make_unique<KISpiralStairAccess>();
    ASSERT_EQ(spiral_access->Create(spiral.get()), 0);
    auto spiral_data = std::make_unique<IDSpiralStairData>();
    SetViewsBuilt(*spiral_data);
    EXPECT_EQ(spiral_data->Recalc(*spiral_access), 0);
    EXPECT_EQ(ViewsBuilt(*spiral_data), 0);
    EXPECT_EQ(spiral_data->m_parts.m_direction, -1);
    spiral_data = std::make_unique<IDSpiralStairData>();
    kctest::g_fail_allocations_from = sizeof(IDMember) * 200;
    const int spiral_failed = spiral_data->Recalc(*spiral_access);
    kctest::g_fail_allocations_from = SIZE_MAX;
    EXPECT_LT(spiral_failed, 0);
    EXPECT_EQ(spiral_data->m_parts.m_member_count, 0);
}

}  // namespace
