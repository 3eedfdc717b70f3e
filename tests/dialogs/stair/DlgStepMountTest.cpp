// "Stufenauflagen" on the real widgets and the registered control.

#include "dialogs/stair/DlgStepMount.h"

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgStepMount;
using stairdlg::ClickAuto;
using stairdlg::ClickPicture;
using stairdlg::DisplayList;
using stairdlg::Region;

// Fixture for the step-support dialog. Its tests check the enable state, the cut box, the distance
// ranges and picking a profile.
class StepMount : public stairdlg::StairDialogTest {
protected:
    // Sets the use flag, the hole pattern and the four profile distances before showing the
    // dialog, so every test starts from extra_a 15 and extra_b 25.
    void Open(D& d, int use, int cut)
    {
        d.m_use_supports = use;
        // The cut box shows the inverse of this value: pattern 0 is ticked and pattern 1 is not.
        d.m_support_profile.m_hole_pattern = cut;
        d.m_support_profile.m_extra_a = 15.0;
        d.m_support_profile.m_extra_b = 25.0;
        d.m_support_profile.m_extra_c = 7.0;
        d.m_support_profile.m_hole_d = 9.0;
        kctest::ShowDialog(d);
    }
};

TEST_F(StepMount, UseCutDistancesAndIcon)
{
    D d;
    EXPECT_EQ(std::u16string(d.m_support_profile.m_size), u"30x5") << "the default support profile";
    Open(d, 0, 0);
    EXPECT_EQ(d.GetCheck(D::ID_USE), 0);
    EXPECT_EQ(d.GetCheck(D::ID_CUT), 1);
    EXPECT_EQ(d.ShownIcon(), DLG_ICON_CUT_PARALLEL);
    // While the supports are off, the cut box and both distance fields are disabled.
    for (int id : {D::ID_CUT, D::ID_FRONT, D::ID_BACK})
        EXPECT_FALSE(d.GetItem(id)->IsEnabled()) << id;
    EXPECT_EQ(d.GetItemText(D::ID_FRONT), u"15.0 mm");
    EXPECT_EQ(d.GetItemText(D::ID_BACK), u"25.0 mm");

    ClickAuto(d, D::ID_USE);
    EXPECT_EQ(d.m_use_supports, 1);
    for (int id : {D::ID_CUT, D::ID_FRONT, D::ID_BACK})
        EXPECT_TRUE(d.GetItem(id)->IsEnabled()) << id;
    // Unticking the cut box stores pattern 1 and switches to the not-cut icon; ticking it again
    // restores pattern 0.
    ClickAuto(d, D::ID_CUT);
    EXPECT_EQ(d.m_support_profile.m_hole_pattern, 1);
    EXPECT_EQ(d.GetCheck(D::ID_CUT), 0);
    EXPECT_EQ(d.ShownIcon(), DLG_ICON_NOT_CUT);
    ClickAuto(d, D::ID_CUT);
    EXPECT_EQ(d.ShownIcon(), DLG_ICON_CUT_PARALLEL);

    TypeAndLeave(d, D::ID_BACK, u"40", false);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_EQ(d.m_use_supports, 1);
    EXPECT_EQ(d.m_support_profile.m_hole_pattern, 0);
    EXPECT_EQ(d.m_support_profile.m_extra_b, 40.0);
}

TEST_F(StepMount, ADistanceOutOfRangeKeepsTheOldValue)
{
    D d;
    Open(d, 1, 0);
    // 150 is above the 100 mm limit. The field goes back to the kept 15 instead of being clamped
    // to 100.
    TypeAndLeave(d, D::ID_FRONT, u"150", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 0.0 mm und 100.0 mm liegen.");
    EXPECT_EQ(d.GetItemText(D::ID_FRONT), u"15.0 mm") << "the field shows the value kept, not 100";
    EXPECT_EQ(d.m_support_profile.m_extra_a, 15.0);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.m_support_profile.m_extra_a, 15.0);
}

TEST_F(StepMount, ANewProfileKeepsTheSupportSettings)
{
    D d;
    Open(d, 0, 1);
    EXPECT_EQ(d.GetToolTip(D::ID_PROFILE), u"Profil für Stufenauflagen setzen");
    EXPECT_EQ(DisplayList(d, D::ID_PROFILE),
              (std::vector<std::int16_t>{16, 1, 2, 576, 10, 10, 18, 32, 0, 0, 16, 1, 1, 512, 1, 35, 12, 512, 2, 35, 30}));
    EXPECT_EQ(Region(d, D::ID_PROFILE, 0), (std::vector<int>{2, 0, 0, 109, 53}));

    ProfileRecord angle;
    angle.m_kind = 8;
    SetProfileText(angle.m_size, u"40x40x4");
    angle.m_hole_pattern = 0;
    angle.m_extra_a = 99.0;
    browser.chosen = angle;
    ClickPicture(d, D::ID_PROFILE, 20, 20);  // clickable while the supports are off
    ASSERT_EQ(browser.runs.size(), 1u);
    EXPECT_EQ(browser.runs[0].m_mode, 8);
    EXPECT_EQ(browser.runs[0].m_sub_kind, 0);
    EXPECT_EQ(browser.runs[0].m_sheet_only, 0);
    EXPECT_EQ(d.m_support_profile.m_kind, 8);
    EXPECT_EQ(std::u16string(d.m_support_profile.m_size), u"40x40x4");
    // The new kind and size are taken, but the pattern and the four distances stay those of the
    // dialog, so the browser's pattern 0 and extra_a 99 are dropped.
    EXPECT_EQ(d.m_support_profile.m_hole_pattern, 1);
    EXPECT_EQ(d.m_support_profile.m_extra_a, 15.0);
    EXPECT_EQ(d.m_support_profile.m_extra_b, 25.0);
    EXPECT_EQ(d.m_support_profile.m_extra_c, 7.0);
    EXPECT_EQ(d.m_support_profile.m_hole_d, 9.0);
    EXPECT_EQ(d.ShownIcon(), DLG_ICON_NOT_CUT);
    // The profile control's second text shows the new size.
    EXPECT_EQ(stairdlg::Control(d, D::ID_PROFILE)->Tables().texts[1].text, "40x40x4");

    // After a cancelled browser run, the profile stays as it was.
    browser.answer = KC_IDCANCEL;
    ClickPicture(d, D::ID_PROFILE, 20, 20);
    EXPECT_EQ(d.m_support_profile.m_kind, 8);
    d.PressButton(KC_IDCANCEL);
}

TEST_F(StepMount, OnTheScreen)
{
    D d;
    Open(d, 1, 0);
    EXPECT_EQ(d.GetItemText(D::ID_CUT), u"parallel zur Stufenvorder- und -hinterkante abschneiden");
    stairdlg::ScreenshotAndFit(d, "step-mount",
                               {D::ID_BACK_LABEL, D::ID_FRONT_LABEL, D::ID_PROFILE_LABEL, D::ID_HELP, KC_IDOK,
                                KC_IDCANCEL},
                               {D::ID_USE, D::ID_CUT});
    d.PressButton(KC_IDCANCEL);
}

}  // namespace
