// Construction and tread commands of stairs with winding or rectangular steps.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

// Beam and stringer ends: no dialog, no backup; every click recalculates and refreshes.
TEST(CycleStringerEnd, LateralStringerEndsCycleThroughFiveStates)
{
    CommandDoc f({KC_KIND_RECT_STAIR, 2, 0, 3});
    CKalvornDoc& d = f.Doc();
    ACConstr& c = d.m_rect_stair->m_constr;
    c.m_ijoin[0] = 0;
    c.m_lnd_ijoin[0] = 0;
    const std::vector<std::pair<int, int>> cycle = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}};
    for (const auto& [count, bit] : cycle) {
        f.Reset();
        ASSERT_EQ(d.CycleStringerEnd(0), KC_CMD_DONE);
        EXPECT_EQ(c.m_ijoin[0], count);
        EXPECT_EQ(c.m_lnd_ijoin[0], bit);
        EXPECT_TRUE(f.RefreshedOnce());
        EXPECT_EQ(d.m_undo, 0);
    }
    c.m_lnd_ijoin[0] = 1;  // (0, 1) is not in the cycle: it goes on as (0, 0) would
    ASSERT_EQ(d.CycleStringerEnd(0), KC_CMD_DONE);
    EXPECT_EQ(c.m_ijoin[0], 1);
    EXPECT_EQ(c.m_lnd_ijoin[0], 0);
    // The outer stringer's joint: 0, 1, 2, 0.
    c.m_ojoin[0] = 1;
    ASSERT_EQ(d.CycleStringerEnd(1), KC_CMD_DONE);
    EXPECT_EQ(c.m_ojoin[0], 2);
    ASSERT_EQ(d.CycleStringerEnd(1), KC_CMD_DONE);
    EXPECT_EQ(c.m_ojoin[0], 0);
    // Turn 2 exists with three flights only.
    EXPECT_EQ(d.CycleStringerEnd(2), KC_CMD_NOT_DONE);
}

TEST(CycleStringerEnd, BeamJointAndEndAtBothTurns)
{
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        CommandDoc f({kind, 3, 0, 0});
        CKalvornDoc& d = f.Doc();
        ACConstr& c = kind == KC_KIND_STAIR ? d.m_stair->m_constr : d.m_rect_stair->m_constr;
        const std::string what = "kind " + std::to_string(kind);
        for (const int expect : {0, 1, 2, 3}) {
            ASSERT_EQ(d.CycleStringerEnd(1), KC_CMD_DONE) << what;
            EXPECT_EQ(c.m_bm_outer_joining[0], expect) << what;
        }
        ASSERT_EQ(d.CycleStringerEnd(2), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_bm_inner_joining[1], 0) << what;
        ASSERT_EQ(d.CycleStringerEnd(2), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_bm_inner_joining[1], 3) << what;
        ASSERT_EQ(d.CycleStringerEnd(3), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_bm_outer_joining[1], 0) << what;
        EXPECT_EQ(c.m_bm_outer_joining[0], 3) << what;
        EXPECT_EQ(d.m_undo, 0) << what;
    }
}

TEST(CycleStringerEnd, NothingForOneFlightOrSaddledStringers)
{
    const std::vector<StairSetup> setups = {
        {KC_KIND_STAIR, 1, 0, 0}, {KC_KIND_RECT_STAIR, 1, 0, 0}, {KC_KIND_RECT_STAIR, 2, 0, 2},
        {KC_KIND_STAIR, 2, 0, 2},  {KC_KIND_STAIR, 2, 0, 3},
    };
    for (const StairSetup& s : setups) {
        const std::string what = "kind " + std::to_string(s.kind) + ", flights " + std::to_string(s.nflights) +
                                 ", type " + std::to_string(s.constr_type);
        CommandDoc f(s);
        CKalvornDoc& d = f.Doc();
        if (s.kind == KC_KIND_STAIR) {
            const ACStair before(*d.m_stair);
            for (const int n : {0, 1})
                EXPECT_EQ(d.CycleStringerEnd(n), KC_CMD_NOT_DONE) << what;
            cmdtest::ExpectSame(*d.m_stair, before, what);
        } else {
            const ACRectStair before(*d.m_rect_stair);
            for (const int n : {0, 1})
                EXPECT_EQ(d.CycleStringerEnd(n), KC_CMD_NOT_DONE) << what;
            cmdtest::ExpectSame(*d.m_rect_stair, before, what);
        }
        EXPECT_FALSE(f.Refreshed()) << what;
    }
}

// Re-initialising the stringers asks first; it takes no backup.
TEST(ReinitStringers, AskedThenBuiltWithoutBackup)
{
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        const std::string what = "kind " + std::to_string(kind);
        CommandDoc f({kind, 2});
        CKalvornDoc& d = f.Doc();
        f.m_notes.m_answers = {KC_IDNO};
        EXPECT_EQ(d.ReinitStringers(), KC_CMD_NOT_DONE) << what;
        EXPECT_EQ(f.m_notes.m_texts,
                  std::vector<std::u16string>{u"Sind Sie sicher, dass Sie die Wangen neu initialisieren wollen ?"})
            << what;
        EXPECT_EQ(f.m_notes.m_types, std::vector<int>{KC_MB_YESNO}) << what;
        EXPECT_FALSE(f.Refreshed()) << what;
        f.m_notes.m_answers = {KC_IDYES};
        EXPECT_EQ(d.ReinitStringers(), KC_CMD_DONE) << what;
        EXPECT_TRUE(f.RefreshedOnce()) << what;
        EXPECT_EQ(d.m_undo, 0) << what;
    }
}

}  // namespace
