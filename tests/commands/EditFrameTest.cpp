// The frame every command shares: the kind test, the failure policies and their order, and the
// document accessors.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

// One row per command: the kinds it serves, and a call with fixed arguments whose result is
// compared only with the refusal, so the argument values need no meaning of their own.
struct KindCase {
    const char* name;
    std::vector<int> kinds;  // the kinds the command serves
    std::function<double(CKalvornDoc&)> call;
    // The call returns double, so each command's result is converted before the comparison. The
    // rows for ResetFixedLandingHeights and SwitchToMeasuredMode give 0.0 instead, so for them the
    // refusal shows only in the absent dialog, note, refresh and change.
    double refused = KC_CMD_NOT_DONE;  // its answer on another kind or without a model
};

// Builds the table from kind sets: both holds the stair and the rectangular stair, all adds the
// spiral stair, and k1000, k2000 and k3000 each hold one kind. OtherKindRefused tries every kind
// outside a row's set, so SetInnerRadius with k1000 is tried on the rectangular and the spiral
// kind, while a row with all is never tried there.
std::vector<KindCase> KindCases()
{
    using D = CKalvornDoc;
    const std::vector<int> both = {KC_KIND_STAIR, KC_KIND_RECT_STAIR};
    const std::vector<int> k1000 = {KC_KIND_STAIR};
    const std::vector<int> k2000 = {KC_KIND_RECT_STAIR};
    const std::vector<int> k3000 = {KC_KIND_SPIRAL_STAIR};
    const std::vector<int> all = {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR};
    return {
        {"SetDirection", all, [](D& d) { return d.SetDirection(-1); }},
        {"SetStartDirection", both, [](D& d) { return d.SetStartDirection(30.0); }},
        {"SetWalls", all, [](D& d) { return d.SetWalls(1); }},
        {"SetStoreyHeight", both, [](D& d) { return d.SetStoreyHeight(3000.0); }},
        {"SetStepThickness", both, [](D& d) { return d.SetStepThickness(50.0); }},
        {"SetUndercut", both, [](D& d) { return d.SetUndercut(40.0); }},
        {"SetInnerRadius", k1000, [](D& d) { return d.SetInnerRadius(100.0); }},
        {"SetRises", both, [](D& d) { return d.SetRises(17, 0); }},
        {"SetWalkingLineStepCount", k2000, [](D& d) { return d.SetWalkingLineStepCount(0, 5); }},
        {"SetEqualGoings", k2000, [](D& d) { return d.SetEqualGoings(0); }},
        {"SetLandingOption", both, [](D& d) { return d.SetLandingOption(1); }},
        {"SetStringerOptions", both, [](D& d) { return d.SetStringerOptions(2); }},
        {"ResetFixedLandingHeights", k2000, [](D& d) { return d.ResetFixedLandingHeights(); }, 0.0},
        {"SetSpiralStoreyHeight", k3000, [](D& d) { return d.SetSpiralStoreyHeight(3000.0); }},
        {"SetSpiralStepThickness", k3000, [](D& d) { return d.SetSpiralStepThickness(50.0); }},
        {"EditBanisterControlPointBySlider", k1000,
         [](D& d) { return d.EditBanisterControlPointBySlider(0, 0, 1); }},
        {"EditStringerControlPointBySlider", both,
         [](D& d) { return d.EditStringerControlPointBySlider(0, 1, 0); }},
        {"MoveStringerBySlider", both, [](D& d) { return d.MoveStringerBySlider(0); }},
        {"MoveWalkingLineBySlider", k1000, [](D& d) { return d.MoveWalkingLineBySlider(); }},
        {"RotateNosingBySlider", k1000, [](D& d) { return d.RotateNosingBySlider(3); }},
        {"EditWindingBySlider", k1000, [](D& d) { return d.EditWindingBySlider(2068); }},
        {"ReinitStringers", both, [](D& d) { return d.ReinitStringers(); }},
        {"CycleStringerEnd", both, [](D& d) { return d.CycleStringerEnd(1); }},
        {"SwitchRectStairDimensionMode", k2000, [](D& d) { return d.SwitchRectStairDimensionMode(); }},
        {"SwitchToMeasuredMode", k1000, [](D& d) { return d.SwitchToMeasuredMode(); }, 0.0},
        {"DeleteLastStep", k1000, [](D& d) { return d.DeleteLastStep(); }},
        {"DeleteAllSteps", k1000, [](D& d) { return d.DeleteAllSteps(); }},
        {"AppendMeasuredStep", k1000, [](D& d) { return d.AppendMeasuredStep(); }},
        {"EditStepMeasure", k1000, [](D& d) { return d.EditStepMeasure(1, 133, 0); }},
        {"EditStairMeasure", k1000, [](D& d) { return d.EditStairMeasure(1, 0); }},
        {"EditRectStairMeasure", k2000, [](D& d) { return d.EditRectStairMeasure(1, 0); }},
        {"EditWalkingLineDistance", k1000, [](D& d) { return d.EditWalkingLineDistance(); }},
        {"EditProjectData", all, [](D& d) { return d.EditProjectData(); }},
        {"EditConstruction", both, [](D& d) { return d.EditConstruction(); }},
        {"EditConstructionData", both, [](D& d) { return d.EditConstructionData(); }},
        {"EditLastStep", both, [](D& d) { return d.EditLastStep(); }},
        {"EditTopTread", both, [](D& d) { return d.EditTopTread(); }},
        {"EditBottomTread", both, [](D& d) { return d.EditBottomTread(0); }},
        {"EditStepsData", k2000, [](D& d) { return d.EditStepsData(0); }},
        {"EditStepGoing", k2000, [](D& d) { return d.EditStepGoing(0); }},
        {"EditStepMount", both, [](D& d) { return d.EditStepMount(); }},
        {"EditFlightLimits", both, [](D& d) { return d.EditFlightLimits(1); }},
    };
}

// Checks one refusal on a fresh two-flight document of the given kind: the answer equals the row's
// refusal, no dialog ran, no note was shown, no refresh happened, and the snapshot taken before
// the call still matches. Model must be the model type of that kind.
template <class Model>
void ExpectRefused(const KindCase& c, int kind)
{
    const std::string what = std::string(c.name) + " on kind " + std::to_string(kind);
    CommandDoc f({kind, 2});
    CKalvornDoc& d = f.Doc();
    // Only its type Model is passed on to Take; the pointer itself is null.
    const Model* tag = nullptr;
    const auto before = cmdtest::Take(d, tag);
    EXPECT_EQ(c.call(d), c.refused) << what;
    EXPECT_TRUE(f.m_runner.m_shown.empty()) << what;
    EXPECT_TRUE(f.m_notes.m_texts.empty()) << what;
    EXPECT_FALSE(f.Refreshed()) << what;
    cmdtest::ExpectUnchanged(d, before, what);
}

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class KindTest : public testing::TestWithParam<KindCase> {};

// Another stair kind in force: the refusal, no dialog, nothing changed.
TEST_P(KindTest, OtherKindRefused)
{
    const KindCase& c = GetParam();
    // Every kind the row does not serve must refuse; the served kinds are skipped here and covered
    // by NoModelRefused.
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        if (std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end())
            continue;
        // The snapshot type must match the kind in force, since the fixture of that kind holds
        // that kind's model.
        if (kind == KC_KIND_STAIR)
            ExpectRefused<ACStair>(c, kind);
        else if (kind == KC_KIND_RECT_STAIR)
            ExpectRefused<ACRectStair>(c, kind);
        else
            ExpectRefused<ACSpiralStair>(c, kind);
    }
}

// The kind served but its model missing: the refusal, no dialog, no refresh.
TEST_P(KindTest, NoModelRefused)
{
    const KindCase& c = GetParam();
    for (const int kind : c.kinds) {
        const std::string what = std::string(c.name) + " without a model of kind " + std::to_string(kind);
        CommandDoc f({kind, 2});
        CKalvornDoc& d = f.Doc();
        // All three models are dropped, not just the served one, so the refusal has to come from
        // the missing model of the kind in force; the undo counter must stay 0.
        d.m_stair.reset();
        d.m_rect_stair.reset();
        d.m_spiral_stair.reset();
        EXPECT_EQ(c.call(d), c.refused) << what;
        EXPECT_TRUE(f.m_runner.m_shown.empty()) << what;
        EXPECT_TRUE(f.m_notes.m_texts.empty()) << what;
        EXPECT_FALSE(f.Refreshed()) << what;
        EXPECT_EQ(d.m_undo, 0) << what;
    }
}

// Names each instantiated test after its command; the names in KindCases are unique identifiers,
// as gtest needs for parameter names.
std::string KindCaseName(const testing::TestParamInfo<KindCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Commands, KindTest, testing::ValuesIn(KindCases()), KindCaseName);

// The kind test itself: the application's kind in force and its model.
TEST(KindTestMethod, KindInForceAndItsModel)
{
    // IsActiveKind answers true only for the kind in force while its model exists. The other
    // kinds, the value 0, the same kind after its model is reset, and a document built with a null
    // argument all answer false.
    CommandDoc f({KC_KIND_RECT_STAIR, 1});
    CKalvornDoc& d = f.Doc();
    EXPECT_TRUE(d.IsActiveKind(KC_KIND_RECT_STAIR));
    EXPECT_FALSE(d.IsActiveKind(KC_KIND_STAIR));
    EXPECT_FALSE(d.IsActiveKind(KC_KIND_SPIRAL_STAIR));
    EXPECT_FALSE(d.IsActiveKind(0));
    d.m_rect_stair.reset();
    EXPECT_FALSE(d.IsActiveKind(KC_KIND_RECT_STAIR));
    CKalvornDoc headless(nullptr);
    EXPECT_FALSE(headless.IsActiveKind(KC_KIND_STAIR));
}

// ---------------------------------------------------------------------------------------------
// Failure policies

TEST(FailPolicy, MessageByPolicyAndCode)
{
    // One expectation per policy and code; an empty text means the policy shows nothing for that
    // code.
    struct Row {
        KCFailPolicy policy;
        int code;
        std::u16string text;  // empty: no message
    };
    // ByCode picks a text per code and shows nothing for -99. FixedText shows the same text for
    // -21 and -99 alike. WalkingLine shows its own text even for -7, which ByCode maps to another
    // message. Silent shows nothing, even for -21.
    const std::vector<Row> rows = {
        {KCFailPolicy::ByCode, -21, std::u16string(KC_TEXT_OUTLINES_FAILED)},
        {KCFailPolicy::ByCode, -3,
         u"Bei den gewählten Treppenmaßen und der gewählten DIN ist\r\ndie Lauflinie zu kurz für eine Unterteilung in "
         u"Auftritte.\r\nBitte versuchen Sie es mit veränderten Werten erneut."},
        {KCFailPolicy::ByCode, -7,
         u"Bei der Berechnung der Unterkonstruktion ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es mit "
         u"veränderten Werten erneut."},
        {KCFailPolicy::ByCode, -99, u""},
        {KCFailPolicy::FixedText, -21, std::u16string(KC_TEXT_RECALC_FAILED)},
        {KCFailPolicy::FixedText, -99, std::u16string(KC_TEXT_RECALC_FAILED)},
        {KCFailPolicy::WalkingLine, -7, std::u16string(KC_TEXT_WLINE_TOO_SHORT)},
        {KCFailPolicy::Silent, -21, u""},
    };
    for (const Row& r : rows) {
        cmdtest::ScriptedNotifier notes;
        // A fresh notifier per row keeps the rows apart. It is unset before the loop body ends
        // because notes is destroyed there, and the global would otherwise point at a dead object
        // for the next row or test.
        KCSetUserNotifier(&notes);
        ShowFailMessage(r.policy, r.code);
        KCSetUserNotifier(nullptr);
        // No message is compared against an empty vector and a message against exactly one entry,
        // so a second note would also fail the row.
        const std::vector<std::u16string> expect = r.text.empty() ? std::vector<std::u16string>{}
                                                                  : std::vector<std::u16string>{r.text};
        EXPECT_EQ(notes.m_texts, expect) << "policy " << static_cast<int>(r.policy) << " code " << r.code;
    }
}

// What the model holds while the message shows: the dialog commands put the backup back first
// (policies by code and walking line), the fixed text comes first, and the setters of kind 1000
// show their message before they restore.
TEST(FailPolicy, OrderSeenWhileTheMessageShows)
{
    // restored_at_message tells whether the model already holds the backup when the message
    // appears.
    struct Row {
        const char* name;
        std::function<void(CKalvornDoc&)> fail;
        bool restored_at_message;
    };
    // Each row fails through FinishEdit directly, with a policy and a code.
    const std::vector<Row> rows = {
        {"dialog command, by code", [](CKalvornDoc& d) { FinishEdit(d, -21, KCFailPolicy::ByCode); }, true},
        {"dialog command, walking line", [](CKalvornDoc& d) { FinishEdit(d, -3, KCFailPolicy::WalkingLine); },
         true},
        {"fixed text", [](CKalvornDoc& d) { FinishEdit(d, -1, KCFailPolicy::FixedText); }, false},
    };
    for (const Row& r : rows) {
        CommandDoc f({KC_KIND_STAIR, 2});
        CKalvornDoc& d = f.Doc();
        const double storey = d.m_stair->m_dim.m_storey_h;
        ASSERT_TRUE(d.TakeBackup());
        // The change after the backup is what the failure has to take back. With the by-code row
        // the message sees the original height; with the fixed-text row it still sees 3333.
        d.m_stair->m_dim.m_storey_h = 3333.0;
        double seen = 0.0;
        // The hook runs when the message appears and records the storey height at that moment,
        // which tells the two orders apart.
        f.m_notes.m_on_message = [&](std::u16string_view) { seen = d.m_stair->m_dim.m_storey_h; };
        r.fail(d);
        EXPECT_EQ(seen, r.restored_at_message ? storey : 3333.0) << r.name;
        // Whatever the order, every row ends with the original height, no undo step and no
        // refresh.
        EXPECT_EQ(d.m_stair->m_dim.m_storey_h, storey) << r.name;
        EXPECT_EQ(d.m_undo, 0) << r.name;
        EXPECT_FALSE(f.Refreshed()) << r.name;
    }
    // A setter of kind 1000: the message while the stair that failed is still there.
    CommandDoc f({KC_KIND_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    const double overlap = d.m_stair->m_dim.m_overlap;
    double seen = 0.0;
    f.m_notes.m_on_message = [&](std::u16string_view) { seen = d.m_stair->m_dim.m_overlap; };
    EXPECT_NE(d.SetUndercut(-100.0), 0);
    EXPECT_EQ(seen, -100.0);
    EXPECT_EQ(d.m_stair->m_dim.m_overlap, overlap);
}

// ---------------------------------------------------------------------------------------------
// Accessors

TEST(Accessors, OpenConnectionsWarning)
{
    // A zero argument shows nothing. The value 0x200 shows the open-connections text once, in a
    // box of type KC_MB_OK.
    CommandDoc f;
    f.Doc().WarnOpenConnections(0);
    EXPECT_TRUE(f.m_notes.m_texts.empty());
    f.Doc().WarnOpenConnections(0x200);
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_OPEN_CONNECTIONS)});
    EXPECT_EQ(f.m_notes.m_types, std::vector<int>{KC_MB_OK});
}

TEST(Accessors, StairDescriptionOfTheKindInForce)
{
    // For each kind, the description is the m_sys_info pointer of whichever model the setup holds.
    // EXPECT_EQ on pointers compares addresses, so the text must be that model's own buffer.
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        CommandDoc f({kind, 1});
        CKalvornDoc& d = f.Doc();
        const char16_t* text = d.GetStairDescription();
        ASSERT_NE(text, nullptr) << kind;
        if (d.m_stair) {
            EXPECT_EQ(text, d.m_stair->m_sys_info);
        }
        if (d.m_rect_stair) {
            EXPECT_EQ(text, d.m_rect_stair->m_sys_info);
        }
        if (d.m_spiral_stair) {
            EXPECT_EQ(text, d.m_spiral_stair->m_sys_info);
        }
    }
    // Kind 2000 in force, only a kind-1000 model: none.
    CommandDoc f({KC_KIND_STAIR, 1});
    // Only the shell's app type changes. The stair model still exists, yet with the rectangular
    // kind in force the description is nullptr, so it follows the kind in force and not the models
    // held.
    f.m_shell.m_app_type = KC_KIND_RECT_STAIR;
    EXPECT_EQ(f.Doc().GetStairDescription(), nullptr);
}

TEST(Accessors, ModifiedAfterAnEditUntilSaved)
{
    // IsModified is 0 on a fresh document, becomes nonzero after a successful setter, and returns
    // to 0 once SetModifiedFlag(0) clears it.
    CommandDoc f({KC_KIND_RECT_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    EXPECT_EQ(d.IsModified(), 0);
    ASSERT_EQ(d.SetStoreyHeight(2900.0), 0);
    EXPECT_NE(d.IsModified(), 0);
    d.SetModifiedFlag(0);
    EXPECT_EQ(d.IsModified(), 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The states a dialog command leaves: one table of sequences of cancelled, failed and
// successful commands and undo, run on both kinds through a measure of the plan.

namespace {

// The four steps a sequence can take: a cancelled dialog, a dialog answered with a value that
// fails, one answered with a value that is taken, and undo.
enum class Act { Cancel, Fail, Ok, Undo };

struct ActSequence {
    const char* name;
    std::vector<Act> acts;
};

// A measure command of the kind, answered by the fake dialog: the length of flight 1 for kind
// 1000 (100 mm is too short for the outlines), a stringer distance for kind 2000 (a distance that
// is no number cannot be built).
struct MeasureCommand {
    int kind;
    int code;
    // Two accepted values alternate, so two successes in a row store different models and undo to
    // the first can be told apart from staying at the second.
    double ok_values[2];
    // Typed for a Fail step; the command must answer KC_CMD_FAILED for it.
    double failing;
    int Run(CKalvornDoc& d) const
    {
        // The code selects the measure within the kind's command; the second argument is 0 in
        // every call here.
        return kind == KC_KIND_STAIR ? d.EditStairMeasure(code, 0) : d.EditRectStairMeasure(code, 0);
    }
};

// Runs one sequence on a fresh document and keeps a mirror of what the document should hold:
// expect, undone, and the undo and redo counts the frame should show after each step.
template <class Model>
void RunActs(const ActSequence& seq, const MeasureCommand& cmd)
{
    const Model* tag = nullptr;
    CommandDoc f({cmd.kind, 2});
    CKalvornDoc& d = f.Doc();
    Model expect = cmdtest::Current(d, tag);  // the model after each step
    Model undone = expect;                    // what undo would bring back
    int undo = 0, redo = 0, oks = 0;
    for (std::size_t i = 0; i < seq.acts.size(); ++i) {
        const Act act = seq.acts[i];
        const std::string what = std::string(seq.name) + ", kind " + std::to_string(cmd.kind) + ", step " +
                                 std::to_string(i + 1);
        // Reset comes before each step, so checks such as RefreshedOnce and the count of one note
        // apply to this step alone.
        f.Reset();
        const auto before = cmdtest::Take(d, tag);
        double value = 0.0;
        int answer = KC_IDOK;
        // Cancel answers KC_IDCANCEL with value 0, and Fail types the failing value. Ok types the
        // accepted values in turn: for kind 1000 the first Ok types 3400 and the second 3600. Undo
        // leaves the defaults, which only a dialog would read.
        if (act == Act::Cancel)
            answer = KC_IDCANCEL;
        else if (act == Act::Fail)
            value = cmd.failing;
        else if (act == Act::Ok)
            value = cmd.ok_values[oks++ % 2];
        // The handler captures value and answer by reference; both live until the end of this
        // step, after the command has run.
        f.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& r) {
            r.m_value = value;
            return answer;
        });
        switch (act) {
        case Act::Cancel:
            // A cancel returns NOT_DONE and leaves model, backup and counters as they were, so an
            // earlier undo or redo survives it.
            EXPECT_EQ(cmd.Run(d), KC_CMD_NOT_DONE) << what;
            cmdtest::ExpectUnchanged(d, before, what);
            EXPECT_FALSE(f.Refreshed()) << what;
            break;
        case Act::Fail:
            // A failure puts the model back to what it was before the step and shows exactly one
            // note. It also clears both undo and redo, so the mirror drops them.
            EXPECT_EQ(cmd.Run(d), KC_CMD_FAILED) << what;
            cmdtest::ExpectSame(cmdtest::Current(d, tag), before.model, what + " (restored)");
            EXPECT_EQ(f.m_notes.m_texts.size(), 1u) << what;
            EXPECT_FALSE(f.Refreshed()) << what;
            EXPECT_EQ(d.IsModified(), 0) << what;
            undo = redo = 0;
            break;
        case Act::Ok:
            // A success refreshes once. The old expectation becomes what undo brings back, and the
            // backup must already hold it.
            EXPECT_EQ(cmd.Run(d), KC_CMD_DONE) << what;
            EXPECT_TRUE(f.RefreshedOnce()) << what;
            undone = expect;
            expect = cmdtest::Current(d, tag);
            cmdtest::ExpectSame(cmdtest::Take(d, tag).backup, undone, what + " (backup)");
            undo = 1;
            redo = 0;
            break;
        case Act::Undo:
            // Undo is sent in every case, but only with an undo step does the model swap back and
            // redo become available. In Ok, Fail, Undo the failure cleared undo, so the model
            // stays at the first success.
            d.OnEditUndo();
            if (undo) {
                std::swap(expect, undone);
                undo = 0;
                redo = 1;
            }
            cmdtest::ExpectSame(cmdtest::Current(d, tag), expect, what + " (after undo)");
            break;
        }
        // After every step, the frame's counters must match the mirror.
        EXPECT_EQ(d.m_undo, undo) << what;
        EXPECT_EQ(d.m_redo, redo) << what;
    }
}

TEST(FrameStates, SequencesOfCommands)
{
    using A = Act;
    const std::vector<ActSequence> seqs = {
        {"cancel changes nothing", {A::Cancel}},
        {"cancel after a success keeps its undo", {A::Ok, A::Cancel, A::Undo}},
        {"cancel after undo keeps redo", {A::Ok, A::Undo, A::Cancel}},
        {"a failure leaves the stair as before, no undo", {A::Fail}},
        {"a failure after a success disables undo", {A::Ok, A::Fail, A::Undo}},
        {"two successes: undo returns to the first", {A::Ok, A::Ok, A::Undo}},
    };
    const MeasureCommand kind1000{KC_KIND_STAIR, 1, {3400.0, 3600.0}, 100.0};
    const MeasureCommand kind2000{KC_KIND_RECT_STAIR, 45, {120.0, 140.0}, std::nan("")};
    // Every sequence runs on both kinds, each with its own model type, command code and values.
    for (const ActSequence& s : seqs) {
        RunActs<ACStair>(s, kind1000);
        RunActs<ACRectStair>(s, kind2000);
    }
}

// What the model holds while the message of a failed dialog command shows: the restored stair.
TEST(FrameStates, DialogCommandsRestoreBeforeTheirMessage)
{
    CommandDoc f({KC_KIND_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    const double length = d.m_stair->m_dim.m_l[0];
    double seen = 0.0;
    // The hook records the length of flight 1 while the message shows. It must equal the length
    // before the command, so the restore comes before the message.
    f.m_notes.m_on_message = [&](std::u16string_view) { seen = d.m_stair->m_dim.m_l[0]; };
    f.m_runner.On<Dlg1DoubleRecord>([](Dlg1DoubleRecord& r) {
        r.m_value = 100.0;
        return KC_IDOK;
    });
    EXPECT_EQ(d.EditStairMeasure(1, 0), KC_CMD_FAILED);
    ASSERT_EQ(f.m_notes.m_texts.size(), 1u);
    // Only the beginning of the text is checked. starts_with on std::u16string needs C++20, and
    // KCToUtf8 makes the text printable in a failure.
    EXPECT_TRUE(f.m_notes.m_texts[0].starts_with(u"Die Länge des 1. Laufes von 100 mm ist zu klein"))
        << KCToUtf8(f.m_notes.m_texts[0]);
    EXPECT_EQ(seen, length);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Commands whose recalculation may fail on a stair that cannot be computed any more (prepared
// here by breaking one value behind the model's back): the stair as it was, the kind's message,
// no refresh. Commands with a backup step turn undo off; those without leave backup and undo.

namespace {

// One broken stair per command: the setup, the value broken behind the model, the command, its
// result, the last note it must show, and whether it takes a backup step.
struct BrokenCase {
    const char* name;
    StairSetup setup;
    std::function<void(CKalvornDoc&)> breaks;
    std::function<int(CKalvornDoc&)> call;
    int result;
    std::u16string message;
    bool takes_backup;
};

const std::u16string kFatal = u"Bei der Berechnung ist ein fataler Fehler aufgetreten.";

// Each helper breaks one value without recalculating: a first flight of 100 mm, or a NaN as the
// first entry of m_dinner_beam.
void ShortFirstFlight(CKalvornDoc& d) { d.m_stair->m_dim.m_l[0] = 100.0; }
void UnbuildableBeam1000(CKalvornDoc& d) { d.m_stair->m_constr.m_dinner_beam[0] = std::nan(""); }
void UnbuildableBeam2000(CKalvornDoc& d) { d.m_rect_stair->m_constr.m_dinner_beam[0] = std::nan(""); }

TEST(FailedRecalculation, StairKeptKindsMessageNoRefresh)
{
    using D = CKalvornDoc;
    const std::u16string outlines(KC_TEXT_OUTLINES_FAILED);
    const std::u16string fixed(KC_TEXT_RECALC_FAILED);
    // The direction row breaks the stair like the start-direction row yet answers KC_CMD_NOT_DONE.
    // The rises row breaks m_calc_state instead of a measure.
    const std::vector<BrokenCase> cases = {
        {"start direction", {KC_KIND_STAIR, 2}, ShortFirstFlight, [](D& d) { return d.SetStartDirection(45.0); },
         KC_CMD_FAILED, outlines, true},
        {"direction", {KC_KIND_STAIR, 2}, ShortFirstFlight, [](D& d) { return d.SetDirection(-1); },
         KC_CMD_NOT_DONE, outlines, true},
        {"rises of kind 1000", {KC_KIND_STAIR, 2}, [](D& d) { d.m_stair->m_calc_state = 0; },
         [](D& d) { return d.SetRises(12, 0); }, KC_CMD_FAILED, kFatal, false},
        {"stringers re-initialised, kind 1000", {KC_KIND_STAIR, 2}, UnbuildableBeam1000,
         [](D& d) {
             // The fixture's notifier is reached through the global one and cast to
             // ScriptedNotifier, which it must be; the queued Yes answers a question the command
             // may ask.
             cmdtest::ScriptedNotifier* n = static_cast<cmdtest::ScriptedNotifier*>(KCGetUserNotifier());
             n->m_answers = {KC_IDYES};
             return d.ReinitStringers();
         },
         KC_CMD_FAILED, kFatal, false},
        {"beam end, kind 2000", {KC_KIND_RECT_STAIR, 2, 0, 0}, UnbuildableBeam2000,
         [](D& d) { return d.CycleStringerEnd(1); }, KC_CMD_FAILED, fixed, false},
        {"beam end, kind 1000", {KC_KIND_STAIR, 2, 0, 0}, UnbuildableBeam1000,
         [](D& d) { return d.CycleStringerEnd(0); }, KC_CMD_FAILED, kFatal, false},
    };
    for (const BrokenCase& c : cases) {
        CommandDoc f(c.setup);
        CKalvornDoc& d = f.Doc();
        // An earlier edit left a backup: commands without a backup step must keep it.
        ASSERT_TRUE(d.TakeBackup()) << c.name;
        // The break comes after the backup, so the backup keeps the unbroken stair.
        c.breaks(d);
        f.Reset();
        // The copies are taken after the break and after Reset, so "the stair as it was" means the
        // broken stair, not the original.
        std::unique_ptr<ACStair> before1000 = d.m_stair ? std::make_unique<ACStair>(*d.m_stair) : nullptr;
        std::unique_ptr<ACRectStair> before2000 =
            d.m_rect_stair ? std::make_unique<ACRectStair>(*d.m_rect_stair) : nullptr;
        EXPECT_EQ(c.call(d), c.result) << c.name;
        // Only the last note is compared, since a command may show others first, such as the
        // question answered Yes; at least one note must exist.
        const std::vector<std::u16string> texts(f.m_notes.m_texts.end() - 1, f.m_notes.m_texts.end());
        EXPECT_EQ(texts, std::vector<std::u16string>{c.message}) << c.name;
        if (before1000)
            cmdtest::ExpectSame(*d.m_stair, *before1000, c.name);
        else
            cmdtest::ExpectSame(*d.m_rect_stair, *before2000, c.name);
        // With takes_backup the undo count must be 0; without it, the 1 left by TakeBackup above
        // must remain.
        EXPECT_EQ(d.m_undo, c.takes_backup ? 0 : 1) << c.name;
        EXPECT_FALSE(f.Refreshed()) << c.name;
        EXPECT_EQ(d.IsModified(), 0) << c.name;
    }
}

}  // namespace
