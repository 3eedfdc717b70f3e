// The measured-value mode of stairs with winding steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;

namespace {

const std::u16string kAskSwitch =
    u"Möchten Sie in den Aufmaßmodus wechseln?\r\nBeachten Sie bitte, dass eine Rückkehr\r\nnicht möglich ist !";

// A stair of kind 1000 switched into the measured-value mode.
class MeasuredDoc : public CommandDoc {
public:
    MeasuredDoc() : CommandDoc({KC_KIND_STAIR, 2})
    {
        m_notes.m_answers = {KC_IDYES};
        EXPECT_EQ(Doc().SwitchToMeasuredMode(), 1);
        Reset();
    }
};

TEST(SwitchToMeasuredMode, AskedRebuildsTheTreeKeepsModified)
{
    CommandDoc f({KC_KIND_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    f.m_notes.m_answers = {KC_IDNO};
    EXPECT_EQ(d.SwitchToMeasuredMode(), 0);
    EXPECT_EQ(d.m_stair->m_info.m_calc_mode, 1);
    EXPECT_FALSE(f.Refreshed());
    EXPECT_EQ(d.m_undo, 0);

    const ACStair before(*d.m_stair);
    const int steps = before.m_shapes.m_outer_steps.GetPointCount();
    f.Reset();
    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.SwitchToMeasuredMode(), 1);
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{kAskSwitch});
    EXPECT_EQ(d.m_stair->m_info.m_calc_mode, 0);
    EXPECT_EQ(d.m_stair->m_meas_cnt, steps);
    EXPECT_EQ(f.m_shell.m_events, (std::vector<std::string>{"tree", "properties", "views 1"}));
    EXPECT_TRUE(doctest::PrintContextsCleared(d));
    EXPECT_EQ(d.IsModified(), 0);
    EXPECT_EQ(d.m_undo, 1);
    cmdtest::ExpectSame(*d.m_stair_backup, before, "backup");
}

TEST(DeleteSteps, LastAndAllAskedAndTheReferencesReset)
{
    MeasuredDoc f;
    CKalvornDoc& d = f.Doc();
    const int count = d.m_stair->m_meas_cnt;
    ASSERT_GT(count, 2);
    d.m_meas_pick[0] = 2;
    d.m_meas_pick[1] = 3;

    f.m_notes.m_answers = {KC_IDNO};
    EXPECT_EQ(d.DeleteLastStep(), KC_CMD_NOT_DONE);
    EXPECT_EQ(d.m_stair->m_meas_cnt, count);
    EXPECT_EQ(d.m_meas_pick[0], 2);
    EXPECT_FALSE(f.Refreshed());

    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.DeleteLastStep(), KC_CMD_DONE);
    EXPECT_EQ(f.m_notes.m_texts.back(), u"Letzte Stufe löschen ?");
    EXPECT_EQ(d.m_stair->m_meas_cnt, count - 1);
    EXPECT_EQ(d.m_meas_pick[0], 0);
    EXPECT_EQ(d.m_meas_pick[1], 0);
    EXPECT_TRUE(f.RefreshedOnce());
    EXPECT_EQ(d.m_undo, 1);

    d.m_meas_pick[0] = 1;
    d.m_meas_pick[1] = 1;
    f.Reset();
    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.DeleteAllSteps(), KC_CMD_DONE);
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{u"Alle Stufen löschen ?"});
    EXPECT_EQ(d.m_stair->m_meas_cnt, 1);
    EXPECT_EQ(d.m_meas_pick[0], 0);
    EXPECT_EQ(d.m_meas_pick[1], 0);

    // One measured step left: the deletions ask nothing and change nothing.
    const ACStair before(*d.m_stair);
    f.Reset();
    EXPECT_EQ(d.DeleteLastStep(), KC_CMD_NOT_DONE);
    EXPECT_EQ(d.DeleteAllSteps(), KC_CMD_NOT_DONE);
    EXPECT_TRUE(f.m_notes.m_texts.empty());
    EXPECT_FALSE(f.Refreshed());
    cmdtest::ExpectSame(*d.m_stair, before, "one measured step");
}

}  // namespace
