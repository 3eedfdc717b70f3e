// The railing items of the construction tree run the document's railing commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/panes/KCDesignCommands.h"
#include "commands/KCEditFrame.h"
#include "tests/commands/CommandFixture.h"

namespace {

// Each railing command runs with its argument; a dialog case expects exactly that dialog and
// `KC_CMD_NOT_DONE`, while the null case expects one question text.
TEST(RailingItems, EachCommandOpensItsDialogOrAsks)
{
    struct Case {
        KCCmd cmd;
        int arg;
        const char* dialog;  // null: a question
    };
    const Case cases[] = {
        {KCCmd::EditBanisterSideParts, 0, "DlgBanSideParts"},
        {KCCmd::EditBanisterInnerConnect, 0, "DlgBanInnerConnect"},
        {KCCmd::EditBanisterCornerPosts, 1, "DlgBanCornerPosts"},
        {KCCmd::EditBanisterSideParts2, 0, "DlgBanSideParts2"},
        {KCCmd::EditBanisterConstr, 1, "DlgBanConstr"},
        {KCCmd::EditBanisterHandrail, 0, "DlgBanHandrail"},
        {KCCmd::EditBanisterDist, 1, "DlgBanDist"},
        {KCCmd::EditBanisterPostFixing, 0, "DlgBanPosts"},
        {KCCmd::EditBanisterFB, 1, "DlgBanFB"},
        {KCCmd::EditBanisterControls, 1, "DlgBanControls"},
        {KCCmd::EditBanisterControlHeights, 0, "DlgBanCtrlH"},
        {KCCmd::EditBanisterMount, 0, "DlgBanMount"},
        {KCCmd::CopyPostsToOtherSide, 1, nullptr},
    };
    // A single document and command set serve every case; `Reset` between them keeps each check to
    // its own command.
    cmdtest::CommandDoc c(cmdtest::StairSetup{KC_KIND_STAIR, 3});
    KCDocCommands commands(c.Doc());
    for (const Case& k : cases) {
        c.Reset();
        // Any question is answered with `KC_IDNO`, so the copy command only asks and changes
        // nothing.
        c.m_notes.m_answers = {KC_IDNO};
        const int r = commands.Run({k.cmd, k.arg});
        if (k.dialog) {
            EXPECT_EQ(c.m_runner.m_shown, std::vector<std::string>{k.dialog}) << KCCmdName(k.cmd);
            // The scripted runner cancels the dialog, so the command reports `KC_CMD_NOT_DONE`.
            EXPECT_EQ(r, KC_CMD_NOT_DONE) << KCCmdName(k.cmd);  // cancelled
        } else {
            EXPECT_EQ(c.m_notes.m_texts.size(), 1u) << KCCmdName(k.cmd);
        }
    }
}

// The spiral stair's railing items run its own commands; over a stair of kind 1000 they open
// nothing.
TEST(RailingItems, SpiralCommandsOpenTheirDialogs)
{
    struct Case {
        KCCmd cmd;
        int arg;
        const char* dialog;
    };
    const Case cases[] = {
        {KCCmd::EditSpiralBanisterDescr, 0, "DlgSpiralBanDescr"},
        {KCCmd::EditSpiralBanisterConstr, 1, "DlgBanConstr"},
        {KCCmd::EditSpiralBanisterHandrail, 0, "DlgBanHandrail"},
        {KCCmd::EditSpiralBanisterDist, 1, "DlgBanDist"},
        {KCCmd::EditSpiralBanisterPostFixing, 0, "DlgBanPosts"},
        {KCCmd::EditSpiralBanisterFB, 1, "DlgBanFB"},
    };
    {
        // The spiral stair shows each command's own dialog once and reports `KC_CMD_NOT_DONE`
        // after the cancel.
        cmdtest::CommandDoc spiral(cmdtest::StairSetup{KC_KIND_SPIRAL_STAIR, 1, 0, 3});
        KCDocCommands commands(spiral.Doc());
        for (const Case& k : cases) {
            spiral.Reset();
            EXPECT_EQ(commands.Run({k.cmd, k.arg}), KC_CMD_NOT_DONE) << KCCmdName(k.cmd);  // cancelled
            EXPECT_EQ(spiral.m_runner.m_shown, std::vector<std::string>{k.dialog}) << KCCmdName(k.cmd);
        }
    }
    // On a stair of kind `KC_KIND_STAIR` the spiral commands still return `KC_CMD_NOT_DONE` but
    // show nothing; without `Reset`, the empty check covers every command run up to that point.
    cmdtest::CommandDoc stair(cmdtest::StairSetup{KC_KIND_STAIR, 3});
    KCDocCommands commands(stair.Doc());
    for (const Case& k : cases) {
        EXPECT_EQ(commands.Run({k.cmd, k.arg}), KC_CMD_NOT_DONE) << KCCmdName(k.cmd);
        EXPECT_TRUE(stair.m_runner.m_shown.empty()) << KCCmdName(k.cmd);
    }
}

}  // namespace
