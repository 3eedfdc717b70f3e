/*
 * Tests the dialog that sets the angle of one spiral-stair step. Each test fills the dialog from
 * step 4 of a stair whose standard angle is 20.5°, then checks its texts, focus, range checks and
 * what ApplyDlgSpiralStepA makes of the result. The fixture copies the stair in SetUp and compares
 * it in TearDown, so a test that changes the stair must refresh that copy afterwards. Dialogs
 * built from d.Record() start from the same filled values as d.
 */
#include "dialogs/stair/DlgSpiralStepA.h"

#include <wx/textctrl.h>

#include "tests/dialogs/stair/SpiralDialogFixture.h"
#include "tests/model/StairCompare.h"

namespace {

using D = DlgSpiralStepA;
using kctest::RunModal;

class SpiralStepAngle : public spiraltest::Fixture {
protected:
    // The opener's values for step 4 of a stair with a standard angle of 20.5°.
    void SetUp() override
    {
        spiraltest::Fixture::SetUp();
        // Step 4 takes the common angle as well, so the dialog opens on 20.5.
        stair.m_steps.SetCommonAngle(20.5);
        stair.m_steps.m_step_alpha[4] = 20.5;
        // The copy is taken after the stair has been changed, so TearDown compares against exactly
        // what the filler read.
        copy = stair;
        // An ASSERT in SetUp aborts the test before any dialog is shown if filling does not report
        // SPIRAL_PICK_ANGLE.
        ASSERT_EQ(FillDlgSpiralStepA(stair, 4, d), SPIRAL_PICK_ANGLE);
    }
    void TearDown() override
    {
        stair_compare::ExpectSpiralStairsEqual(stair, copy, "the dialog only reads the stair");
        spiraltest::Fixture::TearDown();
    }

    ACSpiralStair stair;
    ACSpiralStair copy;
    DlgSpiralStepA d;
};

TEST_F(SpiralStepAngle, OpensWithTheAngleFocused)
{
    // Set to 1 beforehand so that the check further down shows that opening clears it.
    d.m_reset = 1;
    kctest::ShowDialog(d);
    EXPECT_EQ(KCFromUtf8(std::string(d.GetTitle().utf8_str())), u"Winkel setzen");
    EXPECT_EQ(d.GetItemText(D::ID_LABEL), u"Winkel:");
    EXPECT_EQ(d.GetItemText(D::ID_ANGLE), u"20.500°");
    EXPECT_EQ(d.GetItemText(D::ID_RESET), u"Rücksetzen");
    EXPECT_EQ(d.GetItemText(D::ID_HELP), u"Hilfe");
    EXPECT_EQ(d.GetFocusItem(), D::ID_ANGLE);
    long from = -1, to = -1;
    // "20.500°" has 7 characters, so a selection from 0 to 7 means the whole text is selected at
    // opening.
    static_cast<wxTextCtrl*>(d.GetItem(D::ID_ANGLE))->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 7);
    EXPECT_EQ(d.m_reset, 0);
    KeepShot(d, "DlgSpiralStepA", {D::ID_LABEL, D::ID_RESET, KC_IDOK, KC_IDCANCEL, D::ID_HELP});
    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{18});
}

TEST_F(SpiralStepAngle, NotBelowTheStandardAngleNorAboveAHalfTurn)
{
    struct Case {
        std::u16string typed;
        double angle;
        bool refused;
    };
    // 20,4995 passes although it is just below 20.5, while 20.498 is refused, so the lower bound
    // is met within a small tolerance. Both comma and dot are read as the decimal point. A refused
    // entry keeps 20.5.
    const Case cases[] = {
        {u"20,4995", 20.4995, false}, {u"20.498", 20.5, true}, {u"180", 180.0, false},
        {u"180,001", 20.5, true},     {u"45", 45.0, false},
    };
    for (const Case& c : cases) {
        notifier.m_messages.clear();
        // Each case gets a fresh dialog from the record, so an angle accepted in one case does not
        // carry over into the next.
        DlgSpiralStepA dlg(d.Record());
        kctest::ShowDialog(dlg);
        TypeAndLeave(dlg, D::ID_ANGLE, c.typed, c.refused);
        EXPECT_DOUBLE_EQ(dlg.m_angle, c.angle) << KCToUtf8(c.typed);
        if (c.refused) {
            EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 20.500° und 180.000° liegen.");
            EXPECT_EQ(dlg.GetItemText(D::ID_ANGLE), u"20.500°");
        } else {
            EXPECT_TRUE(notifier.m_messages.empty());
        }
    }
}

TEST_F(SpiralStepAngle, ResetClosesAsOkAndTheCopyTakesTheStandardAngle)
{
    stair.m_steps.m_step_type[4] = SPIRAL_STEP_OWN;  // a step with an angle of its own
    stair.m_steps.m_step_alpha[4] = 30.0;
    // The stair changed after SetUp, so the copy that TearDown checks must be refreshed.
    copy = stair;
    ASSERT_EQ(FillDlgSpiralStepA(stair, 4, d), SPIRAL_PICK_ANGLE);
    const int result = RunModal(d, [&] {
        d.SetItemText(D::ID_ANGLE, u"40");
        // Reset ends the dialog as OK. Applying then makes the step common with the standard 20.5
        // and ignores the typed 40.
        d.PressButton(D::ID_RESET);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_reset, 1);
    const ACSpiralStairSteps steps = ApplyDlgSpiralStepA(d, stair.m_steps, 4);
    EXPECT_EQ(steps.m_step_type[4], SPIRAL_STEP_COMMON);
    EXPECT_EQ(steps.m_step_alpha[4], 20.5);

    // an own angle typed and confirmed
    DlgSpiralStepA own(d.Record());
    // own is built from d's record after the reset run, so the reset flag is cleared before it
    // runs.
    own.m_reset = 0;
    const int ok = RunModal(own, [&] {
        // The focus comes first so that Enter checks and takes the focused field's "33,5" before
        // closing.
        kctest::SendFocus(own.GetItem(D::ID_ANGLE), wxEVT_SET_FOCUS);
        own.SetItemText(D::ID_ANGLE, u"33,5");
        own.PressEnter();
    });
    EXPECT_EQ(ok, KC_IDOK);
    EXPECT_EQ(own.m_reset, 0);
    const ACSpiralStairSteps own_steps = ApplyDlgSpiralStepA(own, stair.m_steps, 4);
    EXPECT_EQ(own_steps.m_step_type[4], SPIRAL_STEP_OWN);
    EXPECT_EQ(own_steps.m_step_alpha[4], 33.5);
}

}  // namespace
