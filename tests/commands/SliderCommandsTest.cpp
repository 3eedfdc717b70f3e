// The slider commands: a fake dialog plays values through the record's live step, then answers
// OK or Cancel.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "commands/DlgSliderRecord.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

// One row of the parameterised test: the document to build, the command to call, the mode and
// range the slider dialog must receive, a value to play through the live step, an optional reader
// for the model value that value lands in, and an optional change the command makes to the model
// before it takes its backup.
struct SliderCase {
    const char* name;
    StairSetup setup;
    std::function<int(CKalvornDoc&)> call;
    int mode;
    double min, max, start;
    double play;  // a value inside the range that computes
    // The model's value the slider moves.
    std::function<double(CKalvornDoc&)> value;
    // What the command does to the model before it takes the backup (a selected step).
    std::function<void(CKalvornDoc&)> before_backup;
    // True: after Cancel the model equals the one before the command. False: after Cancel it
    // equals the prepared model, so the change made by before_backup (the nosing's selected step)
    // stays.
    bool cancel_clears_selection = true;
};

// Reads the extra height of control point 1 on side part 3. ExpectedRange also uses it as the
// start value that a railing control point dialog must show.
double RailingPoint(CKalvornDoc& d) { return d.m_stair->m_banister.m_side_parts[3].m_controls[1].m_extra_h; }

// The walking line and nosing rows give 0 for limits that ExpectedRange replaces from the model.
// Each play value lies inside its row's range, so every Apply computes.
std::vector<SliderCase> Cases()
{
    using D = CKalvornDoc;
    return {
        {"railing control point", {KC_KIND_STAIR, 2}, [](D& d) { return d.EditBanisterControlPointBySlider(1, 0, 0); },
         KC_SLIDER_RAILING_POINT, -500.0, 500.0, 0.0, 120.0, RailingPoint, {}},
        {"stringer control point, kind 1000", {KC_KIND_STAIR, 2},
         [](D& d) { return d.EditStringerControlPointBySlider(2, 0, 1); }, KC_SLIDER_STRINGER_POINT, -500.0, 500.0, 0.0,
         -40.0, [](D& d) { return d.m_stair->m_strings[1].m_lower[2].m_lift; }, {}},
        {"stringer control point, kind 2000", {KC_KIND_RECT_STAIR, 2},
         [](D& d) { return d.EditStringerControlPointBySlider(1, 1, 0); }, KC_SLIDER_STRINGER_POINT, -500.0, 500.0, 0.0,
         30.0, [](D& d) { return d.m_rect_stair->m_strings[0].m_upper[1].m_lift; }, {}},
        // Flight 1000 wide, the other side's stringer 100 from its edge, stringers 15 thick.
        {"stringer distance, kind 1000", {KC_KIND_STAIR, 2}, [](D& d) { return d.MoveStringerBySlider(3); },
         KC_SLIDER_STRINGER, 0.0, 870.0, 100.0, 150.0, [](D& d) { return d.m_stair->m_constr.m_douter_beam[1]; }, {}},
        {"stringer distance, kind 2000", {KC_KIND_RECT_STAIR, 3}, [](D& d) { return d.MoveStringerBySlider(4); },
         KC_SLIDER_STRINGER, 0.0, 870.0, 100.0, 60.0, [](D& d) { return d.m_rect_stair->m_constr.m_dinner_beam[2]; },
         {}},
        {"walking line", {KC_KIND_STAIR, 2}, [](D& d) { return d.MoveWalkingLineBySlider(); }, KC_SLIDER_WALKING_LINE,
         0.0, 0.0, 450.0, 480.0, [](D& d) { return d.m_stair->m_dim.m_dwline[0]; },
         [](D& d) { d.m_stair->m_shapes.m_selected[0] = 0; }},
        {"nosing", {KC_KIND_STAIR, 2}, [](D& d) { return d.RotateNosingBySlider(5); }, KC_SLIDER_NOSING, 0.0, 0.0, 0.0,
         200.0, {}, [](D& d) { d.m_stair->m_shapes.m_selected[0] = 5; }, false},
        {"winding balance", {KC_KIND_STAIR, 2}, [](D& d) { return d.EditWindingBySlider(2068); }, KC_SLIDER_WINDING,
         1.0, 100.0, 50.0, 70.0, [](D& d) { return d.m_stair->m_wline.Param(8); }, {}},
        {"zone balance", {KC_KIND_STAIR, 3}, [](D& d) { return d.EditWindingBySlider(2076); }, KC_SLIDER_WINDING, 0.0,
         100.0, 50.0, 40.0, [](D& d) { return d.m_stair->m_wline.Param(32); }, {}},
    };
}

// The range of the walking line and of the nosing come from the model.
void ExpectedRange(const SliderCase& c, CKalvornDoc& d, double& min, double& max, double& start)
{
    // Start from the table's values, then let the model override the modes whose range depends on
    // the stair.
    min = c.min;
    max = c.max;
    start = c.start;
    // The walking line limits replace both min and max. The nosing range replaces max and start,
    // and its min stays 0 from the table.
    if (c.mode == KC_SLIDER_WALKING_LINE)
        d.m_stair->GetWLineDistanceLimits(min, max);
    if (c.mode == KC_SLIDER_NOSING)
        d.m_stair->GetNosingRotationRange(5, max, start);
    // A control point starts at its stored extra height (the default railing sets one).
    if (c.mode == KC_SLIDER_RAILING_POINT)
        start = c.value(d);
}

// Element 2 of the selection array, returned by reference so the test can set it. The two stair
// kinds keep it in different members, and the overload is picked by the model type.
int& SelectedStep(ACStair& s) { return s.m_shapes.m_selected[2]; }
int& SelectedStep(ACRectStair& s) { return s.m_info.m_selected[2]; }

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderTest : public testing::TestWithParam<SliderCase> {};

template <class Model>
void RunModes(const SliderCase& c)
{
    // A typed null pointer used only to select the Model overloads of cmdtest::Current and
    // cmdtest::Take.
    const Model* tag = nullptr;
    // Each answer runs on a fresh document, so no scenario inherits state from the previous one.
    for (const char* answer : {"cancel after moves", "ok after moves", "ok without moves"}) {
        const std::string what = std::string(c.name) + ", " + answer;
        CommandDoc f(c.setup);
        CKalvornDoc& d = f.Doc();
        // Only the first letter matters: "cancel after moves" gives false, both "ok" answers give
        // true.
        const bool ok = answer[0] == 'o';
        const bool moves = std::string(answer) != "ok without moves";
        double min = 0, max = 0, start = 0;
        ExpectedRange(c, d, min, max, start);
        // The handler compares the record's placement flag with this value, then sets it to 1.
        // After the command the shell must hold 1 in every scenario, which shows the flag is
        // written back on Cancel as well as OK.
        f.m_shell.m_dlg_sl_valid = ok ? 1 : 0;
        // A picked step that OK must clear.
        if (!moves)
            SelectedStep(cmdtest::Current(d, tag)) = 1;
        // Clears recorded events and counters so that the checks below see only what the command
        // does.
        f.Reset();
        auto before = cmdtest::Take(d, tag);
        Model prepared = before.model;  // the model as the dialog opens on it
        // Builds the expected backup by applying before_backup to the live model and copying the
        // result, then puts the original back. The command itself must make that change, and the
        // backup must equal prepared.
        if (c.before_backup) {
            Model& m = cmdtest::Current(d, tag);
            const Model keep(m);
            c.before_backup(d);
            prepared = m;
            m = keep;
        }

        // -1 is a sentinel: if it remains, the dialog handler never ran.
        int seen_valid = -1;
        double seen_value = 0.0;
        f.m_runner.On<DlgSliderRecord>([&](DlgSliderRecord& r) {
            EXPECT_EQ(r.m_mode, c.mode) << what;
            EXPECT_NEAR(r.m_min, min, 1e-9) << what;
            EXPECT_NEAR(r.m_max, max, 1e-9) << what;
            EXPECT_NEAR(r.m_value, start, 1e-9) << what;
            EXPECT_EQ(r.m_placement, &f.m_shell.m_dlg_sl_placement) << what;
            EXPECT_EQ(r.m_document, &d) << what;
            // The backup is taken before the dialog opens.
            EXPECT_EQ(d.m_undo, 1) << what;
            cmdtest::ExpectSame(cmdtest::Take(d, tag).backup, prepared, what + " (backup at opening)");
            seen_valid = r.m_placement_valid;
            r.m_placement_valid = 1;
            if (moves) {
                // Plays a value 10 above play and then play itself. The model must end at play, so
                // each live step computes from the value it is given and does not add on to the
                // previous step.
                r.Apply(c.play + 10.0);
                r.Apply(c.play);
                // Read inside the handler, while the dialog is still open: the live step must
                // already have written the value into the model.
                if (c.value)
                    seen_value = c.value(d);
            }
            return ok ? KC_IDOK : KC_IDCANCEL;
        });

        const int result = c.call(d);
        // Exactly one dialog, the slider; ASSERT_EQ ends RunModes here if not.
        ASSERT_EQ(f.m_runner.m_shown, std::vector<std::string>{"DlgSlider"}) << what;
        EXPECT_EQ(seen_valid, ok ? 1 : 0) << what;
        EXPECT_EQ(f.m_shell.m_dlg_sl_valid, 1) << what;
        EXPECT_EQ(d.m_redo, 0) << what;
        EXPECT_TRUE(f.m_notes.m_texts.empty()) << what;
        if (moves && c.value) {
            // Exact equality: the applied value is stored unchanged.
            EXPECT_EQ(seen_value, c.play) << what;
        }
        if (!ok) {
            EXPECT_EQ(result, KC_CMD_NOT_DONE) << what;
            EXPECT_EQ(d.m_undo, 0) << what;
            // Cancel restores the model as it was before the command. For the nosing row the
            // selected step set before the backup remains.
            cmdtest::ExpectSame(cmdtest::Current(d, tag), c.cancel_clears_selection ? before.model : prepared,
                                what + " (model)");
            // Cancel still refreshes the views; this must be the last shell event.
            EXPECT_EQ(f.m_shell.m_events.back(), "views 2") << what;
            // The remaining checks apply only to OK.
            continue;
        }
        EXPECT_EQ(result, KC_CMD_DONE) << what;
        EXPECT_EQ(d.m_undo, 1) << what;
        // After OK the backup, which undo returns to, is still the model as the dialog opened on
        // it.
        cmdtest::ExpectSame(cmdtest::Take(d, tag).backup, prepared, what + " (backup)");
        if (!moves) {
            // OK without moves clears the picked step to -1. Once the same is done to the original
            // copy, the two must match, which shows no value was applied.
            EXPECT_EQ(SelectedStep(cmdtest::Current(d, tag)), -1) << what;
            SelectedStep(before.model) = -1;
            cmdtest::ExpectSame(cmdtest::Current(d, tag), before.model, what + " (nothing applied)");
        } else if (c.value) {
            // After OK the last applied value stays in the model.
            EXPECT_EQ(c.value(d), c.play) << what;
        }
    }
}

TEST_P(SliderTest, CancelRestoresOkKeepsTheBackupBefore)
{
    const SliderCase& c = GetParam();
    // The stair kind picks the model type that RunModes compares.
    if (c.setup.kind == KC_KIND_STAIR)
        RunModes<ACStair>(c);
    else
        RunModes<ACRectStair>(c);
}

// Each instance is named by cmdtest::CaseName, so a failure names the row.
INSTANTIATE_TEST_SUITE_P(Sliders, SliderTest, testing::ValuesIn(Cases()), cmdtest::CaseName<SliderCase>);

}  // namespace

namespace {

// Refusals come before the dialog and before the backup.
TEST(SliderRefusals, NoDialogNoBackup)
{
    // A command the document must refuse. prepare optionally breaks the model before the counters
    // are reset.
    struct Refusal {
        const char* name;
        StairSetup setup;
        std::function<void(CKalvornDoc&)> prepare;
        std::function<int(CKalvornDoc&)> call;
    };
    using D = CKalvornDoc;
    const std::vector<Refusal> cases = {
        {"stringer of flight 3 on two flights", {KC_KIND_STAIR, 2}, {}, [](D& d) { return d.MoveStringerBySlider(4); }},
        {"stringer n = 6", {KC_KIND_RECT_STAIR, 3}, {}, [](D& d) { return d.MoveStringerBySlider(6); }},
        {"stringer n = -1", {KC_KIND_RECT_STAIR, 3}, {}, [](D& d) { return d.MoveStringerBySlider(-1); }},
        {"stringer without room", {KC_KIND_STAIR, 2}, [](D& d) { d.m_stair->m_constr.m_douter_beam[0] = 970.0; },
         [](D& d) { return d.MoveStringerBySlider(0); }},
        {"railing control point beyond the list", {KC_KIND_STAIR, 2}, {},
         [](D& d) { return d.EditBanisterControlPointBySlider(BAN_MAX_CONTROLS, 0, 1); }},
        {"railing control point of kind 2000", {KC_KIND_RECT_STAIR, 2}, {},
         [](D& d) { return d.EditBanisterControlPointBySlider(0, 0, 1); }},
        {"stringer control point beyond the list", {KC_KIND_STAIR, 2}, {},
         [](D& d) { return d.EditStringerControlPointBySlider(2, 1, 0); }},
        {"stringer 2", {KC_KIND_STAIR, 2}, {}, [](D& d) { return d.EditStringerControlPointBySlider(0, 1, 2); }},
        {"walking line in the measured mode", {KC_KIND_STAIR, 2}, [](D& d) { d.m_stair->m_info.m_calc_mode = 0; },
         [](D& d) { return d.MoveWalkingLineBySlider(); }},
        {"nosing beyond the steps", {KC_KIND_STAIR, 2}, {}, [](D& d) { return d.RotateNosingBySlider(100); }},
        {"winding code 2077", {KC_KIND_STAIR, 2}, {}, [](D& d) { return d.EditWindingBySlider(2077); }},
        {"winding on the spiral stair", {KC_KIND_SPIRAL_STAIR, 1}, {}, [](D& d) { return d.EditWindingBySlider(2068); }},
    };
    // A refusal returns NOT_DONE before any dialog opens, any backup is taken or any view is
    // refreshed.
    for (const Refusal& c : cases) {
        CommandDoc f(c.setup);
        CKalvornDoc& d = f.Doc();
        if (c.prepare)
            c.prepare(d);
        f.Reset();
        EXPECT_EQ(c.call(d), KC_CMD_NOT_DONE) << c.name;
        EXPECT_TRUE(f.m_runner.m_shown.empty()) << c.name;
        EXPECT_EQ(d.m_undo, 0) << c.name;
        EXPECT_FALSE(f.Refreshed()) << c.name;
    }
}

// The range of a beam or stringer distance: the flight width less the other side's distance
// less twice the section's thickness, in whole millimetres.
TEST(SliderStringerRange, WidthLessOtherSideLessTwoSections)
{
    // Flight 1 is 1200 wide, the other side's distance there is 100, and the section is 40 thick:
    // 1200 - 100 - 2·40 = 1020.
    CommandDoc f({KC_KIND_RECT_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    ACRectStair& s = *d.m_rect_stair;
    s.m_dim.m_w[1] = 1200.0;
    s.m_constr.m_dinner_beam[1] = 100.0;
    s.m_constr.m_profile.m_b = 40.0;
    double max = -1.0;
    // The handler only records the range and cancels, which is why each call returns NOT_DONE.
    f.m_runner.On<DlgSliderRecord>([&](DlgSliderRecord& r) {
        max = r.m_max;
        return KC_IDCANCEL;
    });
    EXPECT_EQ(d.MoveStringerBySlider(3), KC_CMD_NOT_DONE);
    EXPECT_EQ(max, 1020.0);
    // A thickness of 40.4 gives 1200 - 100 - 80.8 = 1019.2, which becomes the whole 1019.
    s.m_constr.m_profile.m_b = 40.4;
    EXPECT_EQ(d.MoveStringerBySlider(3), KC_CMD_NOT_DONE);
    EXPECT_EQ(max, 1019.0);
}

// Every winding item moves the parameter that the distribution in use reads: the steps change.
TEST(SliderWinding, EachItemMovesTheParameterTheDistributionReads)
{
    // One winding slider item, with the stair that makes its parameter matter: flight count,
    // balance modes of both turns, end zone method, the flag in m_method_flags whose distribution
    // reads the parameter, and the slider minimum.
    struct Item {
        int code;
        int param;
        int nflights;
        int mode0, mode1;  // balance modes of the two turns
        int curved_ends;   // 1: both end zones curved (their distributions read parameters)
        int method;        // the distribution flag that reads the parameter
        double min;
    };
    const Item items[] = {
        {2068, 8, 2, ACWBAL_CLASSIC, ACWBAL_CLASSIC, 0, 0x1, 1.0},
        {2069, 24, 2, ACWBAL_INCREASING, ACWBAL_CLASSIC, 0, 0x2, 1.0},
        {2070, 16, 2, ACWBAL_DECREASING, ACWBAL_CLASSIC, 0, 0x4, 1.0},
        {2071, 9, 3, ACWBAL_CLASSIC, ACWBAL_CLASSIC, 0, 0x100, 1.0},
        {2072, 25, 3, ACWBAL_CLASSIC, ACWBAL_CLASSIC, 0, 0x100, 1.0},
        {2073, 17, 3, ACWBAL_CLASSIC, ACWBAL_DECREASING, 0, 0x400, 1.0},
        {2074, 26, 1, ACWBAL_CLASSIC, ACWBAL_CLASSIC, 1, 0x20000, 1.0},
        {2075, 19, 1, ACWBAL_CLASSIC, ACWBAL_CLASSIC, 1, 0x200000, 1.0},
        {2076, 32, 3, ACWBAL_CLASSIC, ACWBAL_CLASSIC, 0, 0x200, 0.0},
    };
    for (const Item& it : items) {
        const std::string what = "code " + std::to_string(it.code);
        CommandDoc f({KC_KIND_STAIR, it.nflights});
        CKalvornDoc& d = f.Doc();
        ACStair& s = *d.m_stair;
        s.m_wline.m_balance_mode[0] = it.mode0;
        s.m_wline.m_balance_mode[1] = it.mode1;
        s.m_wline.m_end_method[0] = s.m_wline.m_end_method[1] = it.curved_ends;
        // The stair must recalc and use the expected distribution. Otherwise moving the parameter
        // could leave the steps where they are and the test would prove nothing.
        ASSERT_EQ(s.RebalanceAndRecalc(), 1) << what;
        ASSERT_TRUE(s.m_wline.m_method_flags & it.method) << what << " flags " << s.m_wline.m_method_flags;
        const ACStair before(s);
        const double start = s.m_wline.Param(it.param);
        // Moves 30 toward the middle of the 1 to 100 range so play stays inside it. For example,
        // start 50 gives 80, and start 75 gives 45.
        const double play = start > 60.0 ? start - 30.0 : start + 30.0;
        f.m_runner.On<DlgSliderRecord>([&](DlgSliderRecord& r) {
            EXPECT_EQ(r.m_min, it.min) << what;
            EXPECT_EQ(r.m_max, 100.0) << what;
            EXPECT_EQ(r.m_value, start) << what;
            EXPECT_EQ(r.m_winding_item, it.code) << what;
            // The record must point at the model's storage of this parameter, which is where the
            // live step writes.
            EXPECT_EQ(r.m_winding_value, s.m_wline.ParamSlot(it.param)) << what;
            r.Apply(play);
            return KC_IDOK;
        });
        ASSERT_EQ(d.EditWindingBySlider(it.code), KC_CMD_DONE) << what;
        EXPECT_EQ(s.m_wline.Param(it.param), play) << what;
        double moved = 0.0;
        // The largest change of any base angle. Above 1e-6, the recalculated steps really moved.
        for (int i = 0; i < ACWLINE_MAX_STEPS; ++i)
            moved = std::max(moved, std::fabs(s.m_wline.m_base_angles[i] - before.m_wline.m_base_angles[i]));
        EXPECT_GT(moved, 1e-6) << what;
    }
}

// OK after a value that could not be computed: the last value that computed is applied to the
// stair before the dialog; without one the stair before the dialog comes back.
TEST(SliderFailedStep, OkKeepsTheLastValueThatComputed)
{
    for (const bool good_first : {true, false}) {
        const std::string what = good_first ? "a good value first" : "only the failing value";
        CommandDoc f({KC_KIND_STAIR, 2});
        CKalvornDoc& d = f.Doc();
        ACStair& s = *d.m_stair;
        const ACStair before(s);
        // The expected stair: the walking line distance 480 applied directly to a copy with step 0
        // selected, recalculated, and then every selection cleared, as the command leaves them
        // after OK.
        ACStair expect(s);
        expect.m_shapes.m_selected[0] = 0;
        expect.m_dim.m_dwline[0] = 480.0;
        ASSERT_EQ(expect.RecalcFromNewWLineDistance(), 0);
        for (int& sel : expect.m_shapes.m_selected)
            sel = -1;
        f.m_runner.On<DlgSliderRecord>([&](DlgSliderRecord& r) {
            if (good_first)
                r.Apply(480.0);
            r.Apply(5000.0);  // beyond the walking area: the steps cannot be placed
            return KC_IDOK;
        });
        f.Reset();
        const int result = d.MoveWalkingLineBySlider();
        // The failing value raises exactly one note in both runs.
        EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_RECALC_FAILED)}) << what;
        // With a good value first, OK keeps the 480 stair and one undo step. With only the failing
        // value, the command fails, takes no undo step and puts the stair back unchanged.
        if (good_first) {
            EXPECT_EQ(result, KC_CMD_DONE) << what;
            EXPECT_EQ(d.m_undo, 1) << what;
            cmdtest::ExpectSame(s, expect, what);
        } else {
            EXPECT_EQ(result, KC_CMD_FAILED) << what;
            EXPECT_EQ(d.m_undo, 0) << what;
            cmdtest::ExpectSame(s, before, what);
        }
        // Success and failure both end with a views refresh.
        EXPECT_EQ(f.m_shell.m_events.back(), "views 2") << what;
    }
}

}  // namespace
