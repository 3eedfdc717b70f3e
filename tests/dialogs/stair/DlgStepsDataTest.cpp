// "Stufendaten wählen" on the real widgets and the registered control.

#include "dialogs/stair/DlgStepsData.h"

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgStepsData;
using stairdlg::ClickPicture;
using stairdlg::Control;
using stairdlg::Region;

class StepsData : public stairdlg::StairDialogTest {
protected:
    // Loads the default grating profile, chooses the kind (0 for the made-to-measure step, 1 for
    // the grating step), fills width, length and undercut, then shows the dialog.
    void Open(D& d, int grating)
    {
        SetDefaultGratingStep(d.m_grating_profile);
        d.m_grating_step = grating;
        d.m_step_width = 280.0;
        d.m_step_length = 1100.0;
        d.m_undercut = 40.0;
        kctest::ShowDialog(d);
    }
    // Reads a text slot of the picture control; slots 20, 21 and 22 carry the width, l1 and
    // designation texts, as the asserts show.
    static std::string Text(D& d, int slot) { return Control(d, D::ID_PICTURE)->Tables().texts[slot].text; }
    static int TextColor(D& d, int slot) { return Control(d, D::ID_PICTURE)->Tables().texts[slot].color; }
};

TEST_F(StepsData, TheTwoKindsOfStep)
{
    D d;
    Open(d, 0);
    EXPECT_EQ(d.GetRadioGroup(D::ID_MEASURED), 0);
    for (int id : {D::ID_WIDTH_LABEL, D::ID_LENGTH_LABEL, D::ID_WIDTH, D::ID_LENGTH})
        EXPECT_TRUE(d.GetItem(id)->IsEnabled()) << id;
    // The undercut field is disabled here and also in OnTheScreen with the grating step, so
    // neither kind enables it.
    EXPECT_FALSE(d.GetItem(D::ID_UNDERCUT)->IsEnabled());
    EXPECT_FALSE(d.GetItem(D::ID_EQUAL_UNDERCUTS)->IsShown());
    EXPECT_EQ(d.GetItemText(D::ID_WIDTH), u"280.0 mm");
    EXPECT_EQ(d.GetItemText(D::ID_LENGTH), u"1100.0 mm");
    EXPECT_EQ(d.GetItemText(D::ID_UNDERCUT), u"40.0 mm");
    // The picture shows the default grating profile's figures (b = 305), not the 280 in the width
    // field.
    EXPECT_EQ(Text(d, 20), "b = 305");
    EXPECT_EQ(Text(d, 21), "l1 = 70");
    EXPECT_EQ(Text(d, 22), "Bezeichnung: 30-1000x305");
    EXPECT_EQ(TextColor(d, 20), 2) << "grey while made to measure";
    // Region 10 has kind 0, so there is nothing to hit, and the click at (50, 50) starts no
    // browser.
    EXPECT_EQ(Region(d, D::ID_PICTURE, 10), std::vector<int>{0});
    ClickPicture(d, D::ID_PICTURE, 50, 50);
    EXPECT_TRUE(browser.runs.empty()) << "no choice while made to measure";

    d.PressButton(D::ID_GRATING);
    EXPECT_EQ(d.m_grating_step, 1);
    EXPECT_EQ(d.GetRadioGroup(D::ID_MEASURED), 1);
    for (int id : {D::ID_WIDTH_LABEL, D::ID_LENGTH_LABEL, D::ID_WIDTH, D::ID_LENGTH})
        EXPECT_FALSE(d.GetItem(id)->IsEnabled()) << id;
    for (int slot : {20, 21, 22})
        EXPECT_EQ(TextColor(d, slot), 0) << "black for the grating step";
    // After the switch, the clickable region spans 194 × 114 from the origin, which covers both
    // clicks in the browser test.
    EXPECT_EQ(Region(d, D::ID_PICTURE, 10), (std::vector<int>{2, 0, 0, 194, 114}));
    // the display list: the sketch at (55, 40), the three texts
    const auto list = stairdlg::DisplayList(d, D::ID_PICTURE);
    EXPECT_EQ(list, (std::vector<std::int16_t>{16, 1, 1, 576, 10, 55, 40, 32, 0, 0, 16, 1, 1, 512, 20, 100, 30, 512,
                                               21, 5, 95, 512, 22, 5, 4}));
    // The same sketch is 692 words when the symbol stores it as object 20; Object drops its
    // trailing zero word.
    EXPECT_EQ(stairdlg::Object(d, D::ID_PICTURE, 10).size(), 691u) << "the sketch, its end word not stored";

    // Switching back clears the region to kind 0 and greys the texts again.
    d.PressButton(D::ID_MEASURED);
    EXPECT_EQ(d.m_grating_step, 0);
    EXPECT_TRUE(d.GetItem(D::ID_WIDTH)->IsEnabled());
    EXPECT_EQ(Region(d, D::ID_PICTURE, 10), std::vector<int>{0});
    EXPECT_EQ(TextColor(d, 22), 2);

    // The all-lines box is a plain check box: the dialog sets its state on the press, and
    // afterwards both the member and the box read 0.
    d.PressButton(D::ID_ALL_LINES);
    EXPECT_EQ(d.m_all_lines_equal, 0);
    EXPECT_EQ(d.GetCheck(D::ID_ALL_LINES), 0);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
}

TEST_F(StepsData, TheGratingStepComesFromTheBrowser)
{
    D d;
    Open(d, 1);
    ProfileRecord other;
    SetDefaultGratingStep(other);
    other.m_h = 240.0;
    SetProfileText(other.m_size, u"30-800x240");
    // The fake browser hands back `chosen`; the first click copies its height 240 and designation
    // into the grating profile and the picture texts.
    browser.chosen = other;
    ClickPicture(d, D::ID_PICTURE, 150, 100);
    ASSERT_EQ(browser.runs.size(), 1u);
    // The browser is asked for profile kind 51 and sub-kind 0, with the sheet-only option off.
    EXPECT_EQ(browser.runs[0].m_profile.m_kind, 51);
    EXPECT_EQ(browser.runs[0].m_sub_kind, 0);
    EXPECT_EQ(browser.runs[0].m_sheet_only, 0);
    EXPECT_EQ(d.m_grating_profile.m_h, 240.0);
    EXPECT_EQ(Text(d, 20), "b = 240");
    EXPECT_EQ(Text(d, 22), "Bezeichnung: 30-800x240");

    // With Cancel as the answer, the changed height 999 must not reach the record or the picture.
    browser.answer = KC_IDCANCEL;
    browser.chosen.m_h = 999.0;
    ClickPicture(d, D::ID_PICTURE, 10, 10);
    EXPECT_EQ(browser.runs.size(), 2u);
    EXPECT_EQ(d.m_grating_profile.m_h, 240.0) << "Cancel keeps the record";
    EXPECT_EQ(Text(d, 20), "b = 240");

    // the fields are not checked while the grating step is chosen
    TypeAndLeave(d, D::ID_WIDTH, u"50", false);
    EXPECT_TRUE(notifier.m_messages.empty());
    // 50 is below the width's lower bound of 100, yet no message appears and the member stays 280:
    // with the grating step chosen, the field is neither checked nor stored.
    EXPECT_EQ(d.m_step_width, 280.0);
    d.PressButton(KC_IDCANCEL);
}

TEST_F(StepsData, RangesAndTheInchDisplay)
{
    D d;
    Open(d, 0);
    // 50 is below the width's 100 mm bound, so the member keeps 280.
    TypeAndLeave(d, D::ID_WIDTH, u"50", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 100.0 mm und 5000.0 mm liegen.");
    EXPECT_EQ(d.m_step_width, 280.0);
    TypeAndLeave(d, D::ID_LENGTH, u"5", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 10.0 mm und 5000.0 mm liegen.");
    // "1,2 m" is read as 1200 mm, inside the length's range of 10 to 5000.
    TypeAndLeave(d, D::ID_LENGTH, u"1,2 m", false);
    EXPECT_EQ(d.m_step_length, 1200.0);
    d.PressButton(KC_IDCANCEL);

    SetMeasuringUnit(1);
    D inch;
    Open(inch, 1);
    // 280 / 25.4 ≈ 11.02 and 40 / 25.4 ≈ 1.57, shown with two decimals in inches.
    EXPECT_EQ(inch.GetItemText(D::ID_WIDTH), u"11.02 \"");
    EXPECT_EQ(inch.GetItemText(D::ID_UNDERCUT), u"1.57 \"");
    EXPECT_EQ(Text(inch, 20), "b = 305") << "the picture keeps millimetres";
    EXPECT_EQ(Text(inch, 21), "l1 = 70");
    inch.PressButton(KC_IDCANCEL);
}

TEST_F(StepsData, OnTheScreen)
{
    D d;
    Open(d, 1);
    const wxImage shot = stairdlg::ScreenshotAndFit(
        d, "steps-data", {D::ID_WIDTH_LABEL, D::ID_LENGTH_LABEL, D::ID_UNDERCUT_LABEL, KC_IDOK, KC_IDCANCEL, D::ID_HELP},
        {D::ID_MEASURED, D::ID_GRATING, D::ID_ALL_LINES});
    // the disabled fields in the dialog colour
    for (int id : {D::ID_WIDTH, D::ID_UNDERCUT}) {
        const wxRect r = d.GetItemRect(id);
        // A pixel 4 px inside the right edge, at mid height, must show the dialog's disabled-field
        // colour.
        EXPECT_EQ(kctest::Rgb(shot, r.x + r.width - 4, r.y + r.height / 2), 0xE7F1FEu) << id;
    }
    d.PressButton(KC_IDCANCEL);
}

}  // namespace
