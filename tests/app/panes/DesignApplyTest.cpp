// Edits of the design mode's properties pane: how a typed text is read and checked, which command
// it runs, and what the row shows after a refusal.

#include "tests/app/panes/PaneFixture.h"

#include "foundation/core/KCUnits.h"

using namespace panetest;

namespace {

using Lines = std::vector<std::string>;

constexpr int K1 = KC_KIND_STAIR;
constexpr int K2 = KC_KIND_RECT_STAIR;
constexpr int K3 = KC_KIND_SPIRAL_STAIR;

struct ReadCase {
    const char* name;
    int kind;
    int id;
    std::u16string text;
    Lines calls;
    std::u16string message;  // empty: none
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, RunsTheCommandWithTheValueRead)
{
    const ReadCase& c = GetParam();
    PaneDoc d({c.kind, 3, 0, 2}, [](CKalvornDoc& doc) {
        doc.m_stair_ref.m_view_sub_item = 0x7;
        if (doc.m_stair)
            doc.m_stair->m_strings[0].m_edge_options = 0x4;
    });
    RecordingRow row = d.Row(c.id, c.text);
    ApplyPropertyChange(row, &d.Doc(), d.m_commands);
    // The view flags go on to the document: leave them out of the calls compared.
    EXPECT_EQ(d.m_commands.m_calls, c.calls);
    if (c.message.empty())
        EXPECT_TRUE(d.m_notes.m_texts.empty());
    else
        EXPECT_EQ(d.m_notes.m_texts, std::vector<std::u16string>{c.message});
}

const std::u16string kStoreyRange = u"Bitte geben Sie einen Wert zwischen 100.0 mm und 9000.0 mm ein.";

INSTANTIATE_TEST_SUITE_P(
    Rows, Reading,
    testing::Values(
        ReadCase{"Direction1", K1, 1, u"1", {"SetDirection(1)"}, u""},
        ReadCase{"DirectionRight", K2, 1, u"1: rechts", {"SetDirection(1)"}, u""},
        ReadCase{"Direction1x", K3, 1, u"1x", {"SetDirection(1)"}, u""},
        ReadCase{"DirectionWordRight", K1, 1, u"rechts", {"SetDirection(-1)"}, u""},
        ReadCase{"Direction2", K1, 1, u"2", {"SetDirection(-1)"}, u""},
        ReadCase{"Strategy3", K2, 13, u"3: Typ C", {"SetRises(-1, 2)"}, u""},
        ReadCase{"Strategy6", K2, 13, u"6", {"SetRises(-1, 5)"}, u""},
        ReadCase{"Strategy0", K2, 13, u"0", {"SetRises(-1, 5)"}, u""},
        ReadCase{"StrategyLetter", K2, 13, u"x", {"SetRises(-1, 5)"}, u""},
        ReadCase{"StrategyOnWinding", K1, 13, u"3", {}, u""},
        ReadCase{"Storey100", K1, 4, u"100", {"SetStoreyHeight(100.0)"}, u""},
        ReadCase{"Storey9000", K2, 4, u"9000", {"SetStoreyHeight(9000.0)"}, u""},
        ReadCase{"StoreyComma", K1, 4, u"2500,5", {"SetStoreyHeight(2500.5)"}, u""},
        ReadCase{"StoreyBelow", K1, 4, u"99.9", {}, kStoreyRange},
        ReadCase{"StoreyAbove", K2, 4, u"9000.1", {}, kStoreyRange},
        ReadCase{"SpiralStorey", K3, 4, u"3000", {"SetSpiralStoreyHeight(3000.0)"}, u""},
        ReadCase{"SpiralStoreyAbove", K3, 4, u"9001", {}, kStoreyRange},
        ReadCase{"StepThickness0", K1, 6, u"0", {}, u"Bitte geben Sie einen Wert zwischen 1.0 mm und 150.0 mm ein."},
        ReadCase{"SpiralStepThickness", K3, 6, u"50", {"SetSpiralStepThickness(50.0)"}, u""},
        ReadCase{"Undercut0", K2, 7, u"0", {"SetUndercut(0.0)"}, u""},
        ReadCase{"Ceiling0", K1, 5, u"0", {"SetCeilingThickness(0.0)"}, u""},
        ReadCase{"InnerRadius", K1, 8, u"120", {"SetInnerRadius(120.0)"}, u""},
        ReadCase{"InnerRadiusOnRect", K2, 8, u"120", {}, u""},
        ReadCase{"WallsYes", K1, 3, u"Ja", {"SetWalls(1)"}, u""},
        ReadCase{"WallsLowercase", K3, 3, u"ja", {"SetWalls(0)"}, u""},
        ReadCase{"OuterDimsOff", K1, 22, u"Nein", {"SetViewSubItem(6)"}, u""},
        ReadCase{"RailingOn", K3, 20, u"Ja", {"SetViewSubItem(7)"}, u""},
        ReadCase{"CubesOnSpiral", K3, 21, u"Ja", {}, u""},
        ReadCase{"RoundStringers", K1, 30, u"Ja", {"SetStringerOptions(6)"}, u""},
        ReadCase{"StairShapedTopOff", K1, 31, u"Nein", {"SetStringerOptions(0)"}, u""},
        ReadCase{"RisesHuge", K1, 9, u"99999999999", {"SetRises(2147483647, 0)"}, u""},
        ReadCase{"RisesNoDigits", K2, 9, u"abc", {"SetRises(0, 0)"}, u""},
        ReadCase{"RisesSigned", K2, 9, u"  -12x", {"SetRises(-12, 0)"}, u""},
        ReadCase{"StepCountLine2", K2, 11, u"7", {"SetWalkingLineStepCount(1, 7)"}, u""},
        ReadCase{"StepCountOnWinding", K1, 10, u"7", {}, u""},
        ReadCase{"EqualGoingsOff", K2, 14, u"Nein", {"SetEqualGoings(0)"}, u""},
        ReadCase{"StartDirection", K1, 2, u"10", {"SetStartDirection(10.0)"}, u""},
        ReadCase{"StartDirectionRefused", K2, 2, u"400", {},
                 u"Bitte geben Sie einen Wert zwischen -360.0 ° und 360.0 ° ein."},
        ReadCase{"StartDirectionOnSpiral", K3, 2, u"10", {}, u""},
        ReadCase{"ShownOnly", K1, 0, u"5", {}, u""},
        ReadCase{"UnknownId", K1, 40, u"5", {}, u""}),
    [](const testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

TEST(DesignApply, StartDirectionIsAnAngleAlsoInInches)
{
    PaneDoc d;
    SetMeasuringUnit(1);
    RecordingRow row = d.Row(2, u"10");
    ApplyPropertyChange(row, &d.Doc(), d.m_commands);
    SetMeasuringUnit(0);
    EXPECT_EQ(d.m_commands.m_calls, Lines{"SetStartDirection(10.0)"});
    EXPECT_EQ(row.m_text, u"10.0 °");
}

TEST(DesignApply, RowThatIsNoTextOrDocumentWithoutModelRunsNothing)
{
    PaneDoc d;
    RecordingRow row = d.Row(4, u"3000");
    row.m_is_text = false;
    ApplyPropertyChange(row, &d.Doc(), d.m_commands);
    d.m_shell.m_app_type = K2;  // no model of that kind
    row.m_is_text = true;
    ApplyPropertyChange(row, &d.Doc(), d.m_commands);
    ApplyPropertyChange(row, nullptr, d.m_commands);
    EXPECT_TRUE(d.m_commands.m_calls.empty());
    EXPECT_EQ(row.m_sets, 0);
}

// A refused command whose result the row does not read: without a rebuild of its own the pane is
// rebuilt, so that it shows the model and not the typed text.
TEST(DesignApply, FailedCommandWithoutRebuildRefreshesThePane)
{
    struct Case {
        int kind;
        int id;
        std::u16string text;
        KCCmd cmd;
    };
    const Case cases[] = {{K1, 1, u"2", KCCmd::SetDirection},     {K2, 3, u"Ja", KCCmd::SetWalls},
                          {K1, 9, u"12", KCCmd::SetRises},        {K2, 13, u"2", KCCmd::SetRises},
                          {K2, 14, u"Nein", KCCmd::SetEqualGoings}, {K1, 31, u"Ja", KCCmd::SetStringerOptions}};
    for (const Case& c : cases) {
        PaneDoc d({c.kind});
        RecordingRow row = d.Row(c.id, c.text);
        d.m_commands.m_results[c.cmd] = KC_CMD_FAILED;
        ApplyPropertyChange(row, &d.Doc(), d.m_commands);
        EXPECT_EQ(d.m_shell.m_events, Lines{"properties"}) << c.id;
        EXPECT_EQ(row.m_sets, 0) << c.id;
        // Done: the command refreshed what it changed.
        d.Reset();
        d.m_commands.m_results[c.cmd] = KC_CMD_DONE;
        ApplyPropertyChange(row, &d.Doc(), d.m_commands);
        EXPECT_TRUE(d.m_shell.m_events.empty()) << c.id;
    }
}

// --- With the document's commands ----------------------------------------------------------------

struct RestoreCase {
    const char* name;
    cmdtest::StairSetup setup;
    int id;
    std::u16string text;
    std::u16string row_after;
    bool message;
};

class Restoring : public testing::TestWithParam<RestoreCase> {};

TEST_P(Restoring, RowShowsTheModelAfterARefusal)
{
    const RestoreCase& c = GetParam();
    PaneDoc d(c.setup);
    d.m_commands.m_forward_all = true;
    RecordingRow row = d.Row(c.id, c.text);
    const int before = d.Generation();
    ApplyPropertyChange(row, &d.Doc(), d.m_commands);
    EXPECT_EQ(d.Generation(), before) << "the pane was not rebuilt";
    EXPECT_EQ(row.m_text, c.row_after);
    EXPECT_EQ(d.m_notes.m_texts.size(), c.message ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    RealCommands, Restoring,
    testing::Values(
        // The range check passes 600, the stair refuses more than 500: the old undercut.
        RestoreCase{"RectUndercut600", {K2, 1, 1, 2}, 7, u"600", u"30.0", true},
        // Fewer rises than the stair allows: the model's number again.
        RestoreCase{"RectRises5", {K2, 1, 1, 2}, 9, u"5", u"16", true},
        // Walking line 2 cannot take 500 steps: its own count again.
        RestoreCase{"RectStepsOfLine2", {K2, 3, 3, 2}, 11, u"500", u"1", true},
        // The ceiling is stored and shown; nothing is rebuilt.
        RestoreCase{"Ceiling1000", {K1, 3, 0, 2}, 5, u"1000", u"1000.0 mm", false},
        RestoreCase{"RectCeilingAbove", {K2, 1, 1, 2}, 5, u"1000,0", u"1000.0 mm", false}),
    [](const testing::TestParamInfo<RestoreCase>& i) { return std::string(i.param.name); });

TEST(DesignApply, RefusedUndercutNamesTheStairsOwnLimit)
{
    PaneDoc d({K2, 1, 1, 2});
    d.m_commands.m_forward_all = true;
    RecordingRow row = d.Row(7, u"600");
    ApplyPropertyChange(row, &d.Doc(), d.m_commands);
    EXPECT_EQ(d.m_notes.m_texts,
              std::vector<std::u16string>{u"Die Unterschneidung von 600 mm ist zu groß für die Treppe. Der größte "
                                          u"Wert, mit dem sich die Treppe berechnen lässt, ist 500 mm. Die alten "
                                          u"Maße werden beibehalten."});
    EXPECT_EQ(d.Doc().m_rect_stair->m_dim.m_common_overlap, 30.0);
}

TEST(DesignApply, CommandThatRebuiltThePaneLeavesTheOldRowAlone)
{
    PaneDoc d({K1, 3, 0, 2});
    d.m_commands.m_forward_all = true;
    RecordingRow row = d.Row(4, u"3000");
    ApplyPropertyChange(row, &d.Doc(), d.m_commands);
    EXPECT_EQ(d.Doc().m_stair->m_dim.m_storey_h, 3000.0);
    EXPECT_EQ(d.Generation(), 1);
    EXPECT_EQ(row.m_sets, 1);  // only the range check's own rewrite
    EXPECT_EQ(row.m_text, u"3000.0 mm");
}

}  // namespace

// The norm-check items run the checks: each asks for its parameters first (cancelled here) and
// changes nothing; the spiral checks answer a spiral stair the same way.
TEST(DesignCommands, NormChecksOpenTheirDialogAndChangeNothing)
{
    struct Case {
        int kind;
        KCCmd cmd;
    };
    const Case cases[] = {{K1, KCCmd::CheckNormDIN18065},
                          {K2, KCCmd::CheckNormISO14122},
                          {KC_KIND_SPIRAL_STAIR, KCCmd::CheckSpiralNormDIN18065},
                          {KC_KIND_SPIRAL_STAIR, KCCmd::CheckSpiralNormISO14122}};
    for (const Case& c : cases) {
        PaneDoc d({c.kind});
        EXPECT_EQ(d.m_real.Run(KCCmdCall{c.cmd}), KC_CMD_DONE) << KCCmdName(c.cmd);
        EXPECT_EQ(d.m_runner.m_shown.size(), 1u) << KCCmdName(c.cmd);
        EXPECT_FALSE(d.Doc().IsModified()) << KCCmdName(c.cmd);
        EXPECT_TRUE(d.m_shell.m_events.empty()) << KCCmdName(c.cmd);
    }
}
