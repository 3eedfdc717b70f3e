// Construction and tread commands of stairs with winding or rectangular steps.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/DlgBottomTreadRecord.h"
#include "commands/DlgConstructionDataRecord.h"
#include "commands/DlgConstructionRecord.h"
#include "commands/DlgFlightLimitsRecord.h"
#include "commands/DlgLastStepRecord.h"
#include "commands/DlgPrjDataRecord.h"
#include "commands/DlgStepMountRecord.h"
#include "commands/DlgStepRecord.h"
#include "commands/DlgStepsDataRecord.h"
#include "commands/DlgTopTreadRecord.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

// Beam and stringer ends: no dialog, no backup; every click recalculates and refreshes.
TEST(CycleStringerEnd, LateralStringerEndsCycleThroughFiveStates)
{
    // Two flights of stairs with rectangular steps and construction type 3. An nwlines of 0 lets
    // the fixture choose 2 walking lines, because the flight count is not 1.
    CommandDoc f({KC_KIND_RECT_STAIR, 2, 0, 3});
    CKalvornDoc& d = f.Doc();
    ACConstr& c = d.m_rect_stair->m_constr;
    // Both values start at 0, so the first click lands on the first pair of the cycle table.
    c.m_ijoin[0] = 0;
    c.m_lnd_ijoin[0] = 0;
    // Each pair is (m_ijoin[0], m_lnd_ijoin[0]) after one more click from (0, 0). The fifth click
    // returns to the start: (0,0) → (1,0) → (1,1) → (2,0) → (2,1) → (0,0).
    const std::vector<std::pair<int, int>> cycle = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}};
    for (const auto& [count, bit] : cycle) {
        // Clears the recorded shell events before each click, so RefreshedOnce judges the refresh
        // of this click alone.
        f.Reset();
        ASSERT_EQ(d.CycleStringerEnd(0), KC_CMD_DONE);
        EXPECT_EQ(c.m_ijoin[0], count);
        EXPECT_EQ(c.m_lnd_ijoin[0], bit);
        EXPECT_TRUE(f.RefreshedOnce());
        // m_undo stays 0 on every click, which shows that no backup is taken for stringer ends.
        EXPECT_EQ(d.m_undo, 0);
    }
    c.m_lnd_ijoin[0] = 1;  // (0, 1) is not in the cycle: it goes on as (0, 0) would
    // From the pair (0, 1), which is outside the cycle, a click gives (1, 0), the same as from (0,
    // 0).
    ASSERT_EQ(d.CycleStringerEnd(0), KC_CMD_DONE);
    EXPECT_EQ(c.m_ijoin[0], 1);
    EXPECT_EQ(c.m_lnd_ijoin[0], 0);
    // The outer stringer's joint: 0, 1, 2, 0.
    c.m_ojoin[0] = 1;
    // End 1 steps the outer joint of turn 0. From 1 it goes to 2, and the next click wraps it to
    // 0.
    ASSERT_EQ(d.CycleStringerEnd(1), KC_CMD_DONE);
    EXPECT_EQ(c.m_ojoin[0], 2);
    ASSERT_EQ(d.CycleStringerEnd(1), KC_CMD_DONE);
    EXPECT_EQ(c.m_ojoin[0], 0);
    // Turn 2 exists with three flights only.
    EXPECT_EQ(d.CycleStringerEnd(2), KC_CMD_NOT_DONE);
}

// With beams (type 0), end 1 works on the outer joining of turn 0, end 2 on the inner joining of
// turn 1, and end 3 on the outer joining of turn 1. The stair kinds with winding and with
// rectangular steps behave alike.
TEST(CycleStringerEnd, BeamJointAndEndAtBothTurns)
{
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        CommandDoc f({kind, 3, 0, 0});
        CKalvornDoc& d = f.Doc();
        // Picks the construction of the kind in force. The assertions below read the fields
        // through this reference after each command.
        ACConstr& c = kind == KC_KIND_STAIR ? d.m_stair->m_constr : d.m_rect_stair->m_constr;
        const std::string what = "kind " + std::to_string(kind);
        // Four clicks on end 1 read 0, 1, 2 and 3 in turn, so m_bm_outer_joining[0] is left at 3.
        for (const int expect : {0, 1, 2, 3}) {
            ASSERT_EQ(d.CycleStringerEnd(1), KC_CMD_DONE) << what;
            EXPECT_EQ(c.m_bm_outer_joining[0], expect) << what;
        }
        // End 2 changes the inner joining of turn 1. Its first click gives 0 and its second gives
        // 3, so this field does not step 0, 1, 2, 3 as the outer joining did.
        ASSERT_EQ(d.CycleStringerEnd(2), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_bm_inner_joining[1], 0) << what;
        ASSERT_EQ(d.CycleStringerEnd(2), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_bm_inner_joining[1], 3) << what;
        ASSERT_EQ(d.CycleStringerEnd(3), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_bm_outer_joining[1], 0) << what;
        // End 3 touches only turn 1, so turn 0 keeps the 3 left by the loop above.
        EXPECT_EQ(c.m_bm_outer_joining[0], 3) << what;
        // Beam ends take no backup either.
        EXPECT_EQ(d.m_undo, 0) << what;
    }
}

// Each setup must refuse ends 0 and 1. Two are single flights with beams, and three have two
// flights with construction type 2 or 3. Note that a winding stair with type 3 refuses here, while
// the rectangular type 3 stair of the first test cycles.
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
            // A whole copy taken before the clicks, so a refused command that still touched a
            // field would show up.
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
        // The constructor ends with Reset, so any shell event here would have come from a refused
        // click.
        EXPECT_FALSE(f.Refreshed()) << what;
    }
}

// Re-initialising the stringers asks first; it takes no backup.
TEST(ReinitStringers, AskedThenBuiltWithoutBackup)
{
    // Re-initialising is checked for both stair kinds with two flights and the default
    // construction type.
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        const std::string what = "kind " + std::to_string(kind);
        CommandDoc f({kind, 2});
        CKalvornDoc& d = f.Doc();
        // The answer queue makes the notifier return No for the single question that is asked.
        f.m_notes.m_answers = {KC_IDNO};
        EXPECT_EQ(d.ReinitStringers(), KC_CMD_NOT_DONE) << what;
        // Exactly one message is shown, with this text and Yes/No buttons. A No leaves the stair
        // without a refresh.
        EXPECT_EQ(f.m_notes.m_texts,
                  std::vector<std::u16string>{u"Sind Sie sicher, dass Sie die Wangen neu initialisieren wollen ?"})
            << what;
        EXPECT_EQ(f.m_notes.m_types, std::vector<int>{KC_MB_YESNO}) << what;
        EXPECT_FALSE(f.Refreshed()) << what;
        // With Yes, the stringers are rebuilt and refreshed once, but m_undo stays 0, so no backup
        // is taken.
        f.m_notes.m_answers = {KC_IDYES};
        EXPECT_EQ(d.ReinitStringers(), KC_CMD_DONE) << what;
        EXPECT_TRUE(f.RefreshedOnce()) << what;
        EXPECT_EQ(d.m_undo, 0) << what;
    }
}

// ---------------------------------------------------------------------------------------------
// Construction kind

// From beams to stringers: the start and exit options and the start distances of the new family;
// the stringer view falls back to the plan unless the new type keeps stringers beside the steps.
TEST(EditConstruction, ChangedTypeTakesItsDefaultsAndTheViewFollows)
{
    // Row pairs the new construction type with the view item expected afterwards. 256 stands for
    // the plan that the stringer view falls back to.
    struct Row {
        int new_type;
        int view_after;
    };
    // Type 2 sends the view back to 256 and raises a view request. Type 3 keeps the stringer view
    // 1024.
    for (const Row& r : {Row{2, 256}, Row{3, 1024}}) {
        const std::string what = "new type " + std::to_string(r.new_type);
        CommandDoc f({KC_KIND_RECT_STAIR, 2, 0, 0});
        CKalvornDoc& d = f.Doc();
        // Starts in the stringer view, so a fallback to 256 can be seen afterwards.
        d.SetViewItem(1024, 0);
        ACConstr& c = d.m_rect_stair->m_constr;
        // Tread codes that the new family's defaults must replace: 5 and 2 become 3 and 1.
        c.m_btmtread = 5;
        c.m_toptread = 2;
        // Reset after the setup, so that only the command's own events and flags are checked.
        f.Reset();
        // The script checks what the opener filled in: focus 0, the rectangular flag, and type 0.
        // It then picks the new type and its profile and writes start distances, which the command
        // must replace.
        f.m_runner.On<DlgConstructionRecord>([&](DlgConstructionRecord& rec) {
            EXPECT_EQ(rec.m_focus_field, 0) << what;
            EXPECT_EQ(rec.m_stair_rect, 1) << what;
            EXPECT_EQ(rec.m_constr.m_type, 0) << what;
            rec.m_constr.m_type = r.new_type;
            SetDefaultConstrProfile(r.new_type, rec.m_constr.m_profile, 0);
            rec.m_constr.m_str_btm_dcut = 11.0;
            rec.m_constr.m_str_btm_dmiter = 22.0;
            return KC_IDOK;
        });
        EXPECT_EQ(d.EditConstruction(), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_type, r.new_type) << what;
        // Although the dialog returned 11 and 22, the command takes the stringer defaults 50 and
        // 200, plus tread codes 3 and 1, because the type changed.
        EXPECT_EQ(c.m_str_btm_dcut, 50.0) << what;
        EXPECT_EQ(c.m_str_btm_dmiter, 200.0) << what;
        EXPECT_EQ(c.m_btmtread, 3) << what;
        EXPECT_EQ(c.m_toptread, 1) << what;
        EXPECT_EQ(d.m_stair_ref.m_view_item, r.view_after) << what;
        // A view request is raised only when the view fell back to the plan.
        EXPECT_EQ(d.m_view_request, r.view_after == 256 ? 1 : 0) << what;
        EXPECT_EQ(f.m_shell.m_events.back(), "views 2") << what;
        // Unlike the end cycling, this command takes a backup, so m_undo reads 1.
        EXPECT_EQ(d.m_undo, 1) << what;
    }
}

// With the type left at 2, nothing is reset to defaults, and the values typed in the dialog are
// written back as they are.
TEST(EditConstruction, SameTypeTakesTheDialogsValues)
{
    CommandDoc f({KC_KIND_STAIR, 2, 0, 2});
    CKalvornDoc& d = f.Doc();
    f.m_runner.On<DlgConstructionRecord>([](DlgConstructionRecord& rec) {
        // A stair with winding steps opens the dialog with m_stair_rect 0.
        EXPECT_EQ(rec.m_stair_rect, 0);
        rec.m_constr.m_str_btm_dcut = 60.0;
        rec.m_constr.m_dinner_beam[0] = 120.0;
        return KC_IDOK;
    });
    EXPECT_EQ(d.EditConstruction(), KC_CMD_DONE);
    EXPECT_EQ(d.m_stair->m_constr.m_str_btm_dcut, 60.0);
    EXPECT_EQ(d.m_stair->m_constr.m_dinner_beam[0], 120.0);
}

TEST(EditConstructionData, DataOfTheKindAndTheViewBelowStringers)
{
    // A rectangular stair of one flight, one walking line and saddled stringers (type 2).
    CommandDoc f({KC_KIND_RECT_STAIR, 1, 1, 2});
    CKalvornDoc& d = f.Doc();
    // A stringer view other than 1024 is set first, to show that this command leaves the view as
    // it is.
    d.SetViewItem(1025, 0);
    f.m_runner.On<DlgConstructionDataRecord>([](DlgConstructionDataRecord& rec) {
        EXPECT_EQ(rec.m_stair_rect, 1);
        EXPECT_EQ(rec.m_flights, 1);
        EXPECT_EQ(rec.m_landings, 0);  // one flight of one run of steps
        rec.m_constr.m_dstep_btm = 35.0;
        return KC_IDOK;
    });
    EXPECT_EQ(d.EditConstructionData(), KC_CMD_DONE);
    EXPECT_EQ(d.m_rect_stair->m_constr.m_dstep_btm, 35.0);
    EXPECT_EQ(d.m_stair_ref.m_view_item, 1025);  // saddled stringers keep their view
}

// ---------------------------------------------------------------------------------------------
// Start, exit, last step: what the dialogs get and what comes back

TEST(TreadCommands, CodesInAndOptionsBack)
{
    // Both stair kinds with two flights and saddled stringers run the start, exit and last-step
    // commands one after the other on the same construction.
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        const std::string what = "kind " + std::to_string(kind);
        CommandDoc f({kind, 2, 0, 2});
        CKalvornDoc& d = f.Doc();
        ACConstr& c = kind == KC_KIND_STAIR ? d.m_stair->m_constr : d.m_rect_stair->m_constr;
        // Start code 3 and exit code 2, with exit flag 0x4, a bit that none of these dialogs sets.
        c.m_btmtread = 3;
        c.m_toptread = 2;
        c.m_toptread_opt = 0x4;
        // Start: type x 10 + option in; the last digit back; the stringer family's distances.
        f.m_runner.On<DlgBottomTreadRecord>([&](DlgBottomTreadRecord& r) {
            // 23 = type 2 × 10 + start option 3. The focus is on the build-up, and the first start
            // distance is the stringer cut, because type 2 is a stringer type.
            EXPECT_EQ(r.m_option_code, 23) << what;
            EXPECT_EQ(r.m_focus_buildup, 1) << what;
            EXPECT_EQ(r.m_start_dim1, c.m_str_btm_dcut) << what;
            // Only the last digit, 5, comes back as m_btmtread. The distance 40 goes to the
            // stringer cut.
            r.m_option_code = 25;
            r.m_start_dim1 = 40.0;
            return KC_IDOK;
        });
        EXPECT_EQ(d.EditBottomTread(1), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_btmtread, 5) << what;
        EXPECT_EQ(c.m_str_btm_dcut, 40.0) << what;
        // Exit: type x 100 + level x 10 + option in, the last digit back; bits 0 and 1 of the
        // exit flags set from the dialog, the others kept.
        f.m_runner.On<DlgTopTreadRecord>([&](DlgTopTreadRecord& r) {
            // 202 = type 2 × 100 + floor level 0 × 10 + exit option 2.
            EXPECT_EQ(r.m_exit_code, 202) << what;
            // The last digit of 201 makes m_toptread 1. m_fittings_like sets bit 0 and m_one_rise
            // sets bit 1, so 0x4 | 0x1 | 0x2 = 0x7.
            r.m_exit_code = 201;
            r.m_fittings_like = 1;
            r.m_one_rise = 1;
            r.m_exit_measure = 25.0;
            return KC_IDOK;
        });
        EXPECT_EQ(d.EditTopTread(), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_toptread, 1) << what;
        EXPECT_EQ(c.m_toptread_opt, 0x7) << what;
        EXPECT_EQ(c.m_toptread_val, 25.0) << what;
        // Last step at the finished floor: the exit flags and measure are cleared.
        f.m_runner.On<DlgLastStepRecord>([&](DlgLastStepRecord& r) {
            // The exit edit above left the code at 201. The minimum last width offered is 50.
            EXPECT_EQ(r.m_exit_code, 201) << what;
            EXPECT_EQ(r.m_min_width, 50.0) << what;
            // A floor level of 1 and option 2 (from 212). The command then clears the exit flags
            // and measure, and sets m_top_to_floor to 1.
            r.m_ff_level = 1;
            r.m_exit_code = 212;
            return KC_IDOK;
        });
        EXPECT_EQ(d.EditLastStep(), KC_CMD_DONE) << what;
        EXPECT_EQ(c.m_toptread, 2) << what;
        EXPECT_EQ(c.m_toptread_opt, 0) << what;
        EXPECT_EQ(c.m_toptread_val, 0.0) << what;
        const int top_to_floor = kind == KC_KIND_STAIR ? d.m_stair->m_dim.m_top_to_floor
                                                       : d.m_rect_stair->m_dim.m_top_to_floor;
        EXPECT_EQ(top_to_floor, 1) << what;
        // After all three commands, m_undo reads 1.
        EXPECT_EQ(d.m_undo, 1) << what;
    }
}

// Only the exit option changed in the solutions mode: the construction alone is built again.
TEST(EditLastStep, OnlyTheOptionRebuildsTheConstruction)
{
    // A winding stair with two flights and the default construction type 2.
    CommandDoc f({KC_KIND_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    // The expected stair is built directly: toptread 1, recalculated from the construction alone
    // through RecalcFromNewConstr.
    ACStair expect(*d.m_stair);
    expect.m_constr.m_toptread = 1;
    const ACConstr constr(expect.m_constr);
    ASSERT_EQ(expect.RecalcFromNewConstr(constr), 0);
    f.m_runner.On<DlgLastStepRecord>([](DlgLastStepRecord& r) {
        // Keeps the type and level digits and sets only the option to 1, for example 202 → 201.
        // The level and width stay as they were.
        r.m_exit_code = r.m_exit_code / 10 * 10 + 1;
        return KC_IDOK;
    });
    EXPECT_EQ(d.EditLastStep(), KC_CMD_DONE);
    // The command's result must equal the construction-only recalculation in every compared field.
    cmdtest::ExpectSame(*d.m_stair, expect, "construction only");
}

// A last going the dimensions refuse: the backup back, the message of its own.
TEST(EditLastStep, RefusedWidthOfKind2000)
{
    CommandDoc f({KC_KIND_RECT_STAIR, 1});
    CKalvornDoc& d = f.Doc();
    const ACRectStair before(*d.m_rect_stair);
    f.m_runner.On<DlgLastStepRecord>([](DlgLastStepRecord& r) {
        // A last going of 20000 that the dimension calculation refuses.
        r.m_last_width = 20000.0;
        return KC_IDOK;
    });
    // The refused command returns NOT_DONE, shows this one message, restores the stair from the
    // backup, leaves m_undo at 0, and sends no refresh.
    EXPECT_EQ(d.EditLastStep(), KC_CMD_NOT_DONE);
    EXPECT_EQ(f.m_notes.m_texts,
              std::vector<std::u16string>{u"Fehler beim Setzen der letzten Stufe. Die alten Werte werden beibehalten."});
    cmdtest::ExpectSame(*d.m_rect_stair, before, "restored");
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_FALSE(f.Refreshed());
}

// ---------------------------------------------------------------------------------------------
// Steps of stairs with rectangular steps

TEST(EditStepsData, LineClampedAndStepDataApplied)
{
    CommandDoc f({KC_KIND_RECT_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    ACRectStair& s = *d.m_rect_stair;
    s.m_dim.m_overlap[1] = 35.0;
    s.m_dim.m_mode = 1;  // step data belong to the mode by steps
    f.m_runner.On<DlgStepsDataRecord>([](DlgStepsDataRecord& r) {
        EXPECT_EQ(r.m_undercut, 35.0);  // walking line 5 is line 1 of two
        r.m_all_lines_equal = 0;
        r.m_step_width = 300.0;
        return KC_IDOK;
    });
    EXPECT_EQ(d.EditStepsData(5), KC_CMD_DONE);
    EXPECT_EQ(s.m_dim.m_step_depth[1], 300.0);
    EXPECT_EQ(s.m_dim.m_step_depth[0], 305.0);
}

// The going of a step: at least the step's width (a grating's dimension b) less the undercut
// less 1; a landing is not a step; the last step opens the last-step dialog.
TEST(EditStepGoing, LowerLimitLandingAndLastStep)
{
    CommandDoc f({KC_KIND_RECT_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    ACRectStairDim& dim = d.m_rect_stair->m_dim;
    // Step 0 gets a width of 290. The flight after the landing uses the grating step.
    dim.m_step_depth[0] = 290.0;
    dim.m_use_stdstep[1] = 1;  // the grating step: 305 deep
    double min = 0.0;
    // Records the lower limit offered and cancels, so each call returns NOT_DONE and changes
    // nothing.
    f.m_runner.On<DlgStepRecord>([&](DlgStepRecord& r) {
        min = r.m_min_going;
        return KC_IDCANCEL;
    });
    EXPECT_EQ(d.EditStepGoing(0), KC_CMD_NOT_DONE);
    // The minimum going is 290 − 30 − 1 = 259, that is, the width less the undercut of 30 less 1.
    EXPECT_EQ(min, 290.0 - 30.0 - 1.0);
    // Searches the step description for the first landing entry. With two flights the test takes
    // one to exist.
    int landing = 0;
    while (!IsLandingEntry(dim.m_steps_descr_kind[landing]))
        ++landing;
    // The step after the landing is bounded by the grating's 305: 305 − 30 − 1 = 274.
    EXPECT_EQ(d.EditStepGoing(landing + 1), KC_CMD_NOT_DONE);
    EXPECT_EQ(min, 305.0 - 30.0 - 1.0);
    // Clears the shown dialogs, so the next check sees only what the landing opened.
    f.m_runner.m_shown.clear();
    EXPECT_EQ(d.EditStepGoing(landing), KC_CMD_NOT_DONE);
    // A landing entry opens no dialog at all.
    EXPECT_TRUE(f.m_runner.m_shown.empty());
    // The last entry opens DlgLastStep instead of the step dialog. It has no script, so it is
    // cancelled.
    EXPECT_EQ(d.EditStepGoing(dim.m_steps_descr_count - 1), KC_CMD_NOT_DONE);
    EXPECT_EQ(f.m_runner.m_shown, std::vector<std::string>{"DlgLastStep"});
    // Every call was cancelled or refused, so no backup was taken.
    EXPECT_EQ(d.m_undo, 0);
}

TEST(EditStepMount, WrittenBackWithoutBackup)
{
    // A winding stair with two flights and construction type 3.
    CommandDoc f({KC_KIND_STAIR, 2, 0, 3});
    CKalvornDoc& d = f.Doc();
    // m_use_supports comes back as m_use_step_mount, and the support profile as
    // m_profile_step_mount.
    f.m_runner.On<DlgStepMountRecord>([](DlgStepMountRecord& r) {
        r.m_use_supports = 1;
        r.m_support_profile.m_extra_a = 33.0;
        return KC_IDOK;
    });
    EXPECT_EQ(d.EditStepMount(), KC_CMD_DONE);
    EXPECT_EQ(d.m_stair->m_constr.m_use_step_mount, 1);
    EXPECT_EQ(d.m_stair->m_constr.m_profile_step_mount.m_extra_a, 33.0);
    // The step mount is written back without a backup, with just the single model-changed refresh.
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_TRUE(f.RefreshedOnce());
}

// ---------------------------------------------------------------------------------------------
// Flight limits, project data

TEST(EditFlightLimits, OuterBoundByTheWallsAndAllFlightsAlike)
{
    // Three flights with type 2 and walls option 1, for both stair kinds.
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        const std::string what = "kind " + std::to_string(kind);
        CommandDoc f({kind, 3, 0, 2, 1});
        CKalvornDoc& d = f.Doc();
        // Wall distances per flight are 55, 40 and 70. The outer limit must be bounded by the
        // smallest of them.
        double* walls = kind == KC_KIND_STAIR ? d.m_stair->m_dim.m_dwall : d.m_rect_stair->m_dim.m_dwall;
        walls[0] = 55.0;
        walls[1] = 40.0;
        walls[2] = 70.0;
        double bound = 0.0;
        // Index 0 edits the outer limit (m_inner 0). A negative limit of −80 is accepted.
        f.m_runner.On<DlgFlightLimitsRecord>([&](DlgFlightLimitsRecord& r) {
            EXPECT_EQ(r.m_inner, 0) << what;
            bound = r.m_limit_max;
            r.m_limit = -80.0;
            return KC_IDOK;
        });
        EXPECT_EQ(d.EditFlightLimits(0), KC_CMD_DONE) << what;
        // The bound offered is 40, the smallest wall distance.
        EXPECT_EQ(bound, 40.0) << what;
        // The stair with rectangular steps keeps its flight limits in m_info, and the winding
        // stair keeps them in m_dim.
        const double* inner = kind == KC_KIND_STAIR ? d.m_stair->m_dim.m_inner_fllim : d.m_rect_stair->m_info.m_inner_fllim;
        const double* outer = kind == KC_KIND_STAIR ? d.m_stair->m_dim.m_outer_fllim : d.m_rect_stair->m_info.m_outer_fllim;
        // The one value is written to all three flights' outer limits, and the inner limits stay
        // equal to each other.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(outer[i], -80.0) << what;
            EXPECT_EQ(inner[i], inner[0]) << what;
        }
        EXPECT_EQ(d.m_undo, 1) << what;
        // The inner limit is bound by 60 alone.
        f.m_runner.On<DlgFlightLimitsRecord>([&](DlgFlightLimitsRecord& r) {
            bound = r.m_limit_max;
            return KC_IDCANCEL;
        });
        EXPECT_EQ(d.EditFlightLimits(1), KC_CMD_NOT_DONE) << what;
        EXPECT_EQ(bound, 60.0) << what;
    }
}

TEST(EditProjectData, TextsBackMarkedModifiedNoUndo)
{
    // Project data work the same for all three stair kinds, the spiral stair included.
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        const std::string what = "kind " + std::to_string(kind);
        CommandDoc f({kind, 1});
        CKalvornDoc& d = f.Doc();
        f.m_runner.On<DlgPrjDataRecord>([](DlgPrjDataRecord& r) {
            // The field table is filled from the record's project data, and SetField through entry
            // 1 changes the text that the command writes back.
            ACProjectData::Field fields[ACProjectData::FIELD_COUNT];
            r.m_project_data.GetFieldTable1(fields);
            ACProjectData::SetField(fields[1], u"Neubau Lager 3");
            return KC_IDOK;
        });
        EXPECT_EQ(d.EditProjectData(), KC_CMD_DONE) << what;
        // Picks the model of whichever kind exists, because the chain takes the first non-null
        // pointer.
        ACProjectData& pd = d.m_stair        ? d.m_stair->m_prj_data
                            : d.m_rect_stair ? d.m_rect_stair->m_prj_data
                                             : d.m_spiral_stair->m_prj_data;
        ACProjectData::Field fields[ACProjectData::FIELD_COUNT];
        pd.GetFieldTable1(fields);
        EXPECT_EQ(std::u16string(fields[1].text), u"Neubau Lager 3") << what;
        // The document is marked modified, but there is neither undo nor refresh.
        EXPECT_EQ(d.IsModified(), 1) << what;
        EXPECT_EQ(d.m_undo, 0) << what;
        EXPECT_FALSE(f.Refreshed()) << what;
    }
}

}  // namespace
