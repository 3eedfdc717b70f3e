// "Austrittsniveau und Größe der letzten Stufe" on the real widgets.

#include "dialogs/stair/DlgLastStep.h"

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgLastStep;
using stairdlg::ClickPicture;
using stairdlg::DisplayList;
using stairdlg::Object;
using stairdlg::Region;
using Words = std::vector<std::int16_t>;

// This is the message shown when the dialog raises the width to the smallest one allowed for the
// level.
constexpr char16_t kChanged[] = u"Die Breite der letzten Stufe wurde geändert";

class LastStep : public stairdlg::StairDialogTest {
protected:
    // m_exit_code packs the type and level as 100*type+10*ff_level+2, so type 3 at level 0 gives
    // 302. m_min_width 50.0 is the width the dialog raises to below the ceiling.
    void Open(D& d, int ff_level, double width, int type = 3)
    {
        d.m_constr_type = type;
        d.m_exit_code = 100 * type + 10 * ff_level + 2;
        d.m_ff_level = ff_level;
        d.m_last_width = width;
        d.m_min_width = 50.0;
        kctest::ShowDialog(d);
    }
};

TEST_F(LastStep, OpeningByExitLevelAndWidth)
{
    struct Case {
        const char* name;
        int ff_level;
        double width;
        double width_after;
        bool message;
        int radio;
        const char16_t* field;
        bool field_enabled;
    };
    // A width of 30 below the ceiling is raised to 50 with one message, while at the floor 30
    // stays. Width 0 selects the second radio and -1 the third; both leave the field empty and
    // disabled.
    const Case cases[] = {
        {"narrow below the ceiling", 0, 30.0, 50.0, true, 0, u"50.0 mm", true},
        {"narrow at the floor", 1, 30.0, 30.0, false, 0, u"30.0 mm", true},
        {"typed", 0, 280.0, 280.0, false, 0, u"280.0 mm", true},
        {"one going", 0, 0.0, 0.0, false, 1, u"", false},
        {"going and undercut", 1, -1.0, -1.0, false, 2, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.m_messages.clear();
        D d;
        Open(d, c.ff_level, c.width);
        EXPECT_EQ(d.m_last_width, c.width_after);
        ASSERT_EQ(notifier.m_messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(LastMessage(), kChanged);
        }
        // ff_level 0 checks the ceiling box and 1 checks the floor box.
        EXPECT_EQ(d.GetCheck(D::ID_CEILING), c.ff_level == 0 ? 1 : 0);
        EXPECT_EQ(d.GetCheck(D::ID_FLOOR), c.ff_level);
        EXPECT_EQ(d.GetRadioGroup(D::ID_ENTRY), c.radio);
        EXPECT_EQ(d.GetItemText(D::ID_WIDTH), c.field);
        EXPECT_EQ(d.GetItem(D::ID_WIDTH)->IsEnabled(), c.field_enabled);
        d.PressButton(KC_IDCANCEL);
    }
    // the width part hidden
    D hidden;
    // m_hide_width hides the width field, its label and the three radios, but the level choice
    // stays visible.
    hidden.m_hide_width = 1;
    Open(hidden, 0, 0.0);
    for (int id : {D::ID_WIDTH, D::ID_ENTRY, D::ID_GOING, D::ID_GOING_UNDERCUT, D::ID_WIDTH_LABEL})
        EXPECT_FALSE(hidden.GetItem(id)->IsShown()) << id;
    EXPECT_TRUE(hidden.GetItem(D::ID_CEILING)->IsShown());
    hidden.PressButton(KC_IDCANCEL);
}

TEST_F(LastStep, TheExitLevelSetsTheSmallestWidth)
{
    D d;
    Open(d, 1, 30.0);
    // At floor level the lower bound is 20, so 20 passes and 19 is refused with the 20.0–5000.0 mm
    // range.
    TypeAndLeave(d, D::ID_WIDTH, u"20", false);
    EXPECT_EQ(d.m_last_width, 20.0) << "20 is enough at finished-floor level";
    TypeAndLeave(d, D::ID_WIDTH, u"19", true);
    EXPECT_EQ(LastMessage(), u"Der Wert muss zwischen 20.0 und 5000.0 mm liegen.");
    notifier.m_messages.clear();
    // Switching to the ceiling raises the width of 20 to 50, gives the changed message and moves
    // the focus back to the width field.
    d.PressButton(D::ID_CEILING);
    EXPECT_EQ(d.m_ff_level, 0);
    EXPECT_EQ(d.m_last_width, 50.0);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(LastMessage(), kChanged);
    EXPECT_EQ(d.GetItemText(D::ID_WIDTH), u"50.0 mm");
    EXPECT_EQ(d.GetFocusItem(), D::ID_WIDTH);
    TypeAndLeave(d, D::ID_WIDTH, u"40", true);
    EXPECT_EQ(LastMessage(), u"Der Wert muss zwischen 50.0 und 5000.0 mm liegen.");
    d.PressButton(D::ID_FLOOR);
    EXPECT_EQ(d.m_ff_level, 1);
    EXPECT_EQ(d.GetCheck(D::ID_CEILING), 0);

    // the radio buttons: a width typed again starts from the smallest one
    d.PressButton(D::ID_GOING);
    EXPECT_EQ(d.m_last_width, 0.0);
    EXPECT_FALSE(d.GetItem(D::ID_WIDTH)->IsEnabled());
    d.PressButton(D::ID_ENTRY);
    EXPECT_EQ(d.m_last_width, 50.0);
    EXPECT_EQ(d.GetItemText(D::ID_WIDTH), u"50.0 mm");
    d.PressButton(KC_IDCANCEL);
}

TEST_F(LastStep, ARejectedWidthKeepsTheDialogOpen)
{
    D d;
    // The dialog is run without Open: only the type and width are set.
    d.m_constr_type = 1;
    d.m_last_width = 300.0;
    const int result = kctest::RunModal(d, [&] {
        d.FocusItem(D::ID_WIDTH);
        d.SetItemText(D::ID_WIDTH, u"10");
        d.PressButton(KC_IDOK);
        // A result of 0 means no end code yet. m_width_rejected is back to 0 once the rejection is
        // handled, so the second OK, with 260, can close the dialog. One message in all.
        EXPECT_EQ(d.GetResult(), 0) << "still open";
        EXPECT_EQ(d.m_width_rejected, 0) << "the flag is cleared";
        d.FocusItem(D::ID_WIDTH);
        d.SetItemText(D::ID_WIDTH, u"260");
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_last_width, 260.0);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(LastMessage(), u"Der Wert muss zwischen 50.0 und 5000.0 mm liegen.");
}

TEST_F(LastStep, ThePicturesChooseTheLevelOnALeftClickOnTheirRegion)
{
    D d;
    Open(d, 0, 300.0);
    EXPECT_EQ(d.GetItemRect(D::ID_CEILING_PICTURE), wxRect(152, 30, 70, 70));
    EXPECT_EQ(d.GetItemRect(D::ID_FLOOR_PICTURE), wxRect(152, 140, 70, 70));
    // Region 1 belongs to the ceiling picture and region 2 to the floor picture. Each spans 0 to
    // 69, the full 70-pixel square.
    EXPECT_EQ(Region(d, D::ID_CEILING_PICTURE, 1), (std::vector<int>{2, 0, 0, 69, 69}));
    EXPECT_EQ(Region(d, D::ID_FLOOR_PICTURE, 2), (std::vector<int>{2, 0, 0, 69, 69}));
    // lateral stringers: the exit one rise below and flush with the slab, scale 1, placed at x 10
    EXPECT_EQ(DisplayList(d, D::ID_CEILING_PICTURE), (Words{16, 1, 1, 576, 127, 10, 0, 576, 126, 10, 0, 16, 1, 1}));
    EXPECT_TRUE(Object(d, D::ID_CEILING_PICTURE, 126).empty()) << "no dimension line";
    EXPECT_EQ(Object(d, D::ID_CEILING_PICTURE, 127)[1], 36);
    EXPECT_EQ(Object(d, D::ID_FLOOR_PICTURE, 127)[3], 7) << "the stringer flush with the slab";

    // A right click is ignored, while a left click at (30, 30) falls inside region 2 and picks the
    // floor.
    ClickPicture(d, D::ID_FLOOR_PICTURE, 30, 30, KC_BUTTON_RIGHT);
    EXPECT_EQ(d.m_ff_level, 0) << "the right button does nothing";
    ClickPicture(d, D::ID_FLOOR_PICTURE, 30, 30);
    EXPECT_EQ(d.m_ff_level, 1);
    EXPECT_EQ(d.GetCheck(D::ID_FLOOR), 1);
    // beside the region: pixel coordinates, nothing chosen
    const std::int16_t corner[] = {0, 0, 9, 9};
    // Region 1 is shrunk to 0..9. A click at (1, 40) then lies outside it and changes nothing,
    // while (5, 5) lies inside and picks the ceiling.
    d.Plotbadge(D::ID_CEILING_PICTURE).PBDMRegion(1, corner, 2);
    ClickPicture(d, D::ID_CEILING_PICTURE, 1, 40);
    EXPECT_EQ(d.m_ff_level, 1);
    ClickPicture(d, D::ID_CEILING_PICTURE, 5, 5);
    EXPECT_EQ(d.m_ff_level, 0);
    d.PressButton(KC_IDCANCEL);
}

TEST_F(LastStep, OnTheScreen)
{
    D d;
    Open(d, 0, 300.0, 0);
    // With type 0 the list has 10 words, against the 14 seen for type 3 above.
    EXPECT_EQ(DisplayList(d, D::ID_CEILING_PICTURE).size(), 10u) << "saddled beams have no overlay slot";
    EXPECT_EQ(d.GetItemText(D::ID_CEILING), u"letzte Stufe eine Steigung vor Decke");
    stairdlg::ScreenshotAndFit(d, "last-step", {D::ID_WIDTH_LABEL, D::ID_HELP, KC_IDOK, KC_IDCANCEL},
                               {D::ID_ENTRY, D::ID_GOING, D::ID_GOING_UNDERCUT});
    d.PressButton(KC_IDCANCEL);
}

}  // namespace
