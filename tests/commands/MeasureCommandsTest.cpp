// Measure commands of the plan, the walking-line distance and the dimension mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;

namespace {

// Answered No, the switch changes nothing, the undo state included; Yes switches both ways.
TEST(SwitchRectStairDimensionMode, AskedBothWays)
{
    CommandDoc f({KC_KIND_RECT_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    const ACRectStair before(*d.m_rect_stair);
    f.m_notes.m_answers = {KC_IDNO};
    EXPECT_EQ(d.SwitchRectStairDimensionMode(), KC_CMD_NOT_DONE);
    EXPECT_EQ(f.m_notes.m_texts,
              std::vector<std::u16string>{u"In den Modus für die Konstruktion nach Stufen wechseln ?"});
    EXPECT_EQ(f.m_notes.m_types, std::vector<int>{KC_MB_YESNO});
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_FALSE(f.Refreshed());
    cmdtest::ExpectSame(*d.m_rect_stair, before, "answered No");

    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.SwitchRectStairDimensionMode(), KC_CMD_DONE);
    EXPECT_EQ(d.m_rect_stair->m_dim.m_mode, 1);
    EXPECT_EQ(d.m_undo, 1);
    EXPECT_TRUE(f.RefreshedOnce());
    // The stair keeps its steps: the step mode starts from the division it had.
    EXPECT_EQ(d.m_rect_stair->m_dim.m_steps_descr_count, before.m_dim.m_steps_descr_count);
    EXPECT_EQ(d.m_rect_stair->m_dim.m_l[0], before.m_dim.m_l[0]);

    f.Reset();
    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.SwitchRectStairDimensionMode(), KC_CMD_DONE);
    EXPECT_EQ(f.m_notes.m_texts,
              std::vector<std::u16string>{u"In den Modus für die Konstruktion nach Aussenmaßen wechseln ?"});
    EXPECT_EQ(d.m_rect_stair->m_dim.m_mode, 0);
}

}  // namespace
