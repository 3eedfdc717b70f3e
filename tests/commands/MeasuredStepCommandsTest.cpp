// The measured-value mode of stairs with winding steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgMeasModeStepRecord.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;

namespace {

// Tests the measured-value mode commands of a stair with winding steps: switching into the mode,
// deleting the last or all measured steps, editing one step measure and appending a step. Each
// test builds a CommandDoc whose queued note answers reply to the confirmation questions and whose
// runner fills the dialog records. The assertions then read the stair's measured count and arrays,
// the reference picks, the undo counter and the refresh events. MeasuredDoc performs the confirmed
// switch and then resets the fixture, so later checks see only the command under test. kAskSwitch
// is the exact question the switch must show.
const std::u16string kAskSwitch =
    u"Möchten Sie in den Aufmaßmodus wechseln?\r\nBeachten Sie bitte, dass eine Rückkehr\r\nnicht möglich ist !";

// A stair of kind 1000 switched into the measured-value mode.
class MeasuredDoc : public CommandDoc {
public:
    // Two flights give more than two measured values after the switch, which the deletion test
    // asserts before it relies on it.
    MeasuredDoc() : CommandDoc({KC_KIND_STAIR, 2})
    {
        // The queued yes answers the switch's question; with no the switch returns 0 and the stair
        // keeps calc mode 1, as the first test shows.
        m_notes.m_answers = {KC_IDYES};
        EXPECT_EQ(Doc().SwitchToMeasuredMode(), 1);
        // Clears the notes, shell events and refresh records the switch left, so each test's
        // checks count only its own command.
        Reset();
    }
};

TEST(SwitchToMeasuredMode, AskedRebuildsTheTreeKeepsModified)
{
    CommandDoc f({KC_KIND_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    // Refused: the switch returns 0, the calc mode stays 1, nothing is refreshed and no undo entry
    // is made.
    f.m_notes.m_answers = {KC_IDNO};
    EXPECT_EQ(d.SwitchToMeasuredMode(), 0);
    EXPECT_EQ(d.m_stair->m_info.m_calc_mode, 1);
    EXPECT_FALSE(f.Refreshed());
    EXPECT_EQ(d.m_undo, 0);

    // Taken before the confirmed switch; the undo backup must equal this stair afterwards.
    const ACStair before(*d.m_stair);
    // The switch creates one measured value per point of the outer step polyline, checked against
    // m_meas_cnt below.
    const int steps = before.m_shapes.m_outer_steps.GetPointCount();
    f.Reset();
    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.SwitchToMeasuredMode(), 1);
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{kAskSwitch});
    EXPECT_EQ(d.m_stair->m_info.m_calc_mode, 0);
    EXPECT_EQ(d.m_stair->m_meas_cnt, steps);
    // The tree is rebuilt before the properties, and the views are refreshed last.
    EXPECT_EQ(f.m_shell.m_events, (std::vector<std::string>{"tree", "properties", "views 1"}));
    EXPECT_TRUE(doctest::PrintContextsCleared(d));
    // The stair changes, but the document is not marked modified by the switch.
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
    // Nonzero references on both sides: a confirmed deletion resets both to 0, a refused one
    // leaves them as they are.
    d.m_meas_pick[0] = 2;
    d.m_meas_pick[1] = 3;

    // With no, the count, the references and the views stay untouched.
    f.m_notes.m_answers = {KC_IDNO};
    EXPECT_EQ(d.DeleteLastStep(), KC_CMD_NOT_DONE);
    EXPECT_EQ(d.m_stair->m_meas_cnt, count);
    EXPECT_EQ(d.m_meas_pick[0], 2);
    EXPECT_FALSE(f.Refreshed());

    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.DeleteLastStep(), KC_CMD_DONE);
    EXPECT_EQ(f.m_notes.m_texts.back(), u"Letzte Stufe löschen ?");
    EXPECT_EQ(d.m_stair->m_meas_cnt, count - 1);
    // Both references are reset, not only the one on the side of the deleted step.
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
    // Deleting all steps keeps one measured value, the start edge, rather than none.
    EXPECT_EQ(d.m_stair->m_meas_cnt, 1);
    EXPECT_EQ(d.m_meas_pick[0], 0);
    EXPECT_EQ(d.m_meas_pick[1], 0);

    // One measured step left: the deletions ask nothing and change nothing.
    const ACStair before(*d.m_stair);
    // With only the start edge left, both deletions return before asking anything, and the stair
    // must be unchanged.
    f.Reset();
    EXPECT_EQ(d.DeleteLastStep(), KC_CMD_NOT_DONE);
    EXPECT_EQ(d.DeleteAllSteps(), KC_CMD_NOT_DONE);
    EXPECT_TRUE(f.m_notes.m_texts.empty());
    EXPECT_FALSE(f.Refreshed());
    cmdtest::ExpectSame(*d.m_stair, before, "one measured step");
}

// A reference pick sets that side's reference step alone and marks the project modified.
TEST(EditStepMeasure, ReferencePickOfOneSide)
{
    MeasuredDoc f;
    CKalvornDoc& d = f.Doc();
    const ACStair before(*d.m_stair);
    const int undo = d.m_undo;
    // The call stores its first argument as side 1's reference and leaves side 0 at 0. It opens no
    // dialog, makes no undo entry and leaves the stair unchanged, yet marks the project modified.
    EXPECT_EQ(d.EditStepMeasure(4, 133, 1), KC_CMD_DONE);
    EXPECT_EQ(d.m_meas_pick[0], 0);
    EXPECT_EQ(d.m_meas_pick[1], 4);
    EXPECT_EQ(d.IsModified(), 1);
    EXPECT_TRUE(f.RefreshedOnce());
    EXPECT_TRUE(f.m_runner.m_shown.empty());
    EXPECT_EQ(d.m_undo, undo);
    cmdtest::ExpectSame(*d.m_stair, before, "reference pick");
}

// Entry 0 (the start edge) edits entry 1; beyond the last step, the last; the limits of the
// entry in the label.
TEST(EditStepMeasure, EntryClampedLimitsInTheLabel)
{
    MeasuredDoc f;
    CKalvornDoc& d = f.Doc();
    ACStair& s = *d.m_stair;
    // Index 0 is the start edge, so the editable entries run from 1 to last.
    const int last = s.m_meas_cnt - 1;
    struct Row {
        int entry, edited, side;
    };
    // The inner side's entry 0 is clamped to 1, and the outer side's entry 500, beyond every step,
    // to last.
    for (const Row& r : {Row{0, 1, 0}, Row{500, last, 1}}) {
        const std::string what = "entry " + std::to_string(r.entry);
        double lower = 0.0;
        // Returns the upper limit and writes the lower one; the dialog must offer exactly this
        // range and show it in its label.
        const double upper = s.MeasValGetStepLimits(r.edited, r.side, lower);
        const double old = (r.side == 0 ? s.m_meas_inner : s.m_meas_outer)[r.edited];
        // The midpoint lies inside the offered range, so the value is taken without correction.
        const double wanted = (lower + upper) / 2.0;
        const std::u16string label =
            KCFormatString(u"Stufenmaß (%s - %s):", FormatLength(lower), FormatLength2(upper));
        f.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& rec) {
            EXPECT_EQ(std::u16string(rec.m_caption), u"Stufenmaß setzen") << what;
            EXPECT_EQ(std::u16string(rec.m_label), label) << what;
            EXPECT_EQ(rec.m_value, old) << what;
            EXPECT_EQ(rec.m_min, lower) << what;
            EXPECT_EQ(rec.m_max, upper) << what;
            rec.m_value = wanted;
            return KC_IDOK;
        });
        const ACStair before(s);
        // With first argument 2 the command opens the dialog and writes the entered value, unlike
        // the reference pick.
        EXPECT_EQ(d.EditStepMeasure(2, r.entry, r.side), KC_CMD_DONE) << what;
        // The entry takes the value, the next one the difference; the other steps stay.
        const double* vals = r.side == 0 ? s.m_meas_inner : s.m_meas_outer;
        const double* was = r.side == 0 ? before.m_meas_inner : before.m_meas_outer;
        ASSERT_EQ(s.m_meas_cnt, last + 1) << what;
        EXPECT_NEAR(vals[r.edited], wanted, 1e-9) << what;
        for (int k = 1; k <= last; ++k)
            if (k != r.edited && k != r.edited + 1) {
                EXPECT_EQ(vals[k], was[k]) << what << " k " << k;
            }
        // The last entry has no next one to take the difference.
        if (r.edited < last) {
            // Example: old values 200 and 210 with wanted 190 give the next entry 210 + 200 − 190
            // = 220, so the two still sum to 410.
            EXPECT_NEAR(vals[r.edited + 1], was[r.edited + 1] + was[r.edited] - wanted, 1e-9) << what;
        }
        EXPECT_EQ(d.m_undo, 1) << what;
    }
}

// With one measured value (the start edge) there is no step to edit.
TEST(EditStepMeasure, NothingBelowTwoMeasuredValues)
{
    MeasuredDoc f;
    CKalvornDoc& d = f.Doc();
    f.m_notes.m_answers = {KC_IDYES};
    // After deleting all steps only the start edge is left, so the edit returns not done without a
    // dialog or a refresh.
    ASSERT_EQ(d.DeleteAllSteps(), KC_CMD_DONE);
    f.Reset();
    EXPECT_EQ(d.EditStepMeasure(1, 1, 0), KC_CMD_NOT_DONE);
    EXPECT_TRUE(f.m_runner.m_shown.empty());
    EXPECT_FALSE(f.Refreshed());
}

// A step appended from the references; a measure that does not fit puts the stair back with the
// fixed text.
TEST(AppendMeasuredStep, FromTheReferencesOrRefused)
{
    MeasuredDoc f;
    CKalvornDoc& d = f.Doc();
    const int count = d.m_stair->m_meas_cnt;
    f.m_notes.m_answers = {KC_IDYES};
    // Removing the last step first makes room, so a successful append brings the count back to its
    // original value.
    ASSERT_EQ(d.DeleteLastStep(), KC_CMD_DONE);
    f.Reset();
    const ACStair before(*d.m_stair);
    f.m_runner.On<DlgMeasModeStepRecord>([](DlgMeasModeStepRecord& r) {
        EXPECT_EQ(r.m_inner_max, 10000.0);
        r.m_inner = 150.0;
        r.m_outer = 300.0;
        return KC_IDOK;
    });
    EXPECT_EQ(d.AppendMeasuredStep(), KC_CMD_DONE);
    EXPECT_EQ(d.m_stair->m_meas_cnt, count);
    EXPECT_EQ(d.m_undo, 1);
    EXPECT_TRUE(f.RefreshedOnce());

    // The stair after the good append; the refused append must put the stair back to exactly this.
    const ACStair appended(*d.m_stair);
    f.Reset();
    f.m_runner.On<DlgMeasModeStepRecord>([](DlgMeasModeStepRecord& r) {
        r.m_inner = 9000.0;  // far beyond the end of the inner side
        r.m_outer = 9000.0;
        return KC_IDOK;
    });
    // 9000 stays under the dialog's maximum but does not fit the stair, so the recalculation
    // fails. The command returns failed, shows the recalc-failed text and restores the stair, with
    // no undo entry and no refresh.
    EXPECT_EQ(d.AppendMeasuredStep(), KC_CMD_FAILED);
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_RECALC_FAILED)});
    cmdtest::ExpectSame(*d.m_stair, appended, "refused step");
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_FALSE(f.Refreshed());
    (void)before;
}

}  // namespace
