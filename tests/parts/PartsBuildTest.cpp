#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "parts/IDExportMetaData.h"
#include "tests/common/ReplacedAllocation.h"
#include "tests/parts/PartsByHand.h"
#include "tests/parts/PartsCheck.h"
#include "tests/parts/PartsCompare.h"
#include "tests/parts/PartsFixture.h"

using namespace partstest;

namespace {

void Fill(IDExportMetaData& m, int n, int elements)
{
    ASSERT_EQ(FillModel(m, n, elements), 1);
    ASSERT_EQ(m.GetCrossSection(n - 1)->m_outline.m_cnt, elements);
}

// Every real stair builds: 0, the run direction of the stair, a consistent model, and the same
// model again when built a second time (also over a model filled before).
TEST(PartsBuild, EveryRealStair)
{
    for (const auto& s : AllBoundStairs()) {
        SCOPED_TRACE(s->name);
        IDExportMetaData parts;
        ASSERT_EQ(s->Build(parts), 0);
        const int access_dir = s->kind == 3000 ? s->spiral_access->m_info->m_direction : s->access->m_dir;
        EXPECT_EQ(parts.m_direction, access_dir);
        EXPECT_EQ(parts.m_direction, s->dir);
        const auto problems = CheckConsistency(parts);
        EXPECT_TRUE(problems.empty()) << problems.front();

        IDExportMetaData again;
        Fill(again, 3, 40);
        for (int k = 0; k < 6; ++k)
            again.m_group_location_counts[k] = again.m_group_member_counts[k] = 9;
        ASSERT_EQ(s->Build(again), 0);
        ExpectModelsEqual(again, parts, s->name);
        ASSERT_EQ(s->Build(again), 0);
        ExpectModelsEqual(again, parts, s->name + " rebuilt");
    }
}

// What a build keeps and what it starts anew, seen on a stair access that binds nothing (no
// builder finds a part): the railing groups and the stringer count stay, the group counts and
// every list start at 0, the direction is the access's.
TEST(PartsBuild, KeepsRailingGroupsAndStringerCount)
{
    const KIStairAccess unbound_stair;
    const KISpiralStairAccess unbound_spiral;
    for (int kind : {1000, 3000}) {
        IDExportMetaData m;
        Fill(m, 2, 4);
        for (int k = 0; k < 6; ++k) {
            m.m_railing_groups[k] = k % 2 ? -1 : k;
            m.m_group_location_counts[k] = 4;
            m.m_group_member_counts[k] = 5;
        }
        m.m_stringer_count = 7;
        m.m_direction = -1;
        EXPECT_EQ(kind == 1000 ? m.BuildFromStair(unbound_stair) : m.BuildFromSpiralStair(unbound_spiral), 0);
        EXPECT_EQ(m.m_direction, 1) << kind;
        EXPECT_EQ(m.m_stringer_count, 7) << kind;
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(m.m_railing_groups[k], k % 2 ? -1 : k) << kind;
            EXPECT_EQ(m.m_group_location_counts[k], 0) << kind;
            EXPECT_EQ(m.m_group_member_counts[k], 0) << kind;
        }
        EXPECT_EQ(m.m_member_count + m.m_location_count + m.m_cross_section_count + m.m_material_count, 0);
        EXPECT_EQ(m.m_cutout_count + m.m_hole_count + m.m_contour_count, 0);
        // Ids start again at 0 and every list has room.
        EXPECT_EQ(m.AddMember(), 0);
        EXPECT_EQ(m.AddContour(), 0);
        EXPECT_EQ(m.m_members.m_capacity, 256);
    }
}

// A filled model with outlines of 400 elements, rebuilt from a real stair of each kind over the
// storage of the old records: what is left equals a model built fresh (ids from 0, nothing of
// the old records); the sanitizers see no outline leak.
TEST(PartsBuild, RebuildFreesEveryRecord)
{
    for (int kind : {1000, 2000, 3000}) {
        const BoundStair* stair = nullptr;
        for (const auto& s : AllBoundStairs())
            if (s->kind == kind) {
                stair = s.get();
                break;
            }
        ASSERT_NE(stair, nullptr);
        IDExportMetaData filled;
        Fill(filled, 300, 400);
        ASSERT_EQ(filled.m_cross_sections.m_capacity, 512);
        ASSERT_EQ(stair->Build(filled), 0);
        IDExportMetaData fresh;
        ASSERT_EQ(stair->Build(fresh), 0);
        ExpectModelsEqual(filled, fresh, stair->name);
        EXPECT_TRUE(CheckConsistency(filled).empty());
    }
}

// Memory out while a build makes room for its lists (a model that never had any; a rebuild
// keeps the room it has): the build answers -1 and leaves the model empty; the next build with
// memory works.
TEST(PartsBuild, OutOfMemoryLeavesAnEmptyModel)
{
    const BoundStair& stair = *AllBoundStairs().front();
    IDExportMetaData m;
    m.m_stringer_count = 3;
    // The member list's room (256 members) cannot be had; smaller lists can.
    kctest::g_fail_allocations_from = sizeof(IDMember) * 200;
    const int result = stair.Build(m);
    kctest::g_fail_allocations_from = SIZE_MAX;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(m.m_members.GetCount() + m.m_locations.GetCount() + m.m_cross_sections.GetCount(), 0);
    EXPECT_EQ(m.m_cutouts.GetCount() + m.m_holes.GetCount() + m.m_contours.GetCount(), 0);
    EXPECT_EQ(m.m_member_count + m.m_location_count + m.m_cross_section_count + m.m_material_count, 0);
    EXPECT_EQ(m.m_cutout_count + m.m_hole_count + m.m_contour_count, 0);
    EXPECT_EQ(m.GetMember(0), nullptr);
    EXPECT_TRUE(CheckConsistency(m).empty());

    // The failed append of a list without room adds nothing; with memory back all is well.
    EXPECT_EQ(m.m_stringer_count, 3);
    EXPECT_EQ(stair.Build(m), 0);
    EXPECT_EQ(m.m_members.m_capacity, 256);
    EXPECT_TRUE(CheckConsistency(m).empty());
}

// Appends that meet a full list and no memory to grow it add nothing and answer -1.
TEST(PartsBuild, AppendWithoutMemoryToGrow)
{
    IDExportMetaData m;
    ASSERT_EQ(m.Reset(), 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(m.AddHole(), i);
    kctest::g_fail_allocations_from = sizeof(IDHole) * 300;
    const int id = m.AddHole();
    kctest::g_fail_allocations_from = SIZE_MAX;
    EXPECT_EQ(id, -1);
    EXPECT_EQ(m.m_hole_count, 256);
    EXPECT_EQ(m.m_holes.GetCount(), 256);
    EXPECT_EQ(m.AddHole(), 256);
}

}  // namespace
