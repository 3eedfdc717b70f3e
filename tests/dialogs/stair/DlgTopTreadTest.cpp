// "Konstruktion im Austritt" on the real widgets and the registered control.

#include "dialogs/stair/DlgTopTread.h"

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgTopTread;
using stairdlg::ClickAuto;
using stairdlg::DisplayList;
using stairdlg::Object;
using Words = std::vector<std::int16_t>;

class TopTread : public stairdlg::StairDialogTest {
protected:
    // A dialog for construction type `type`, exit level `ff` and exit option `option`.
    void Open(D& d, int type, int ff, int option, int flags = 0, double sheet_height = 0.0)
    {
        // The exit code packs type, exit level and option as hundreds, tens and units, so type 3,
        // level 1 and option 2 give 312. Bit 0 of `flags` ticks fittings-like and bit 1 one-rise,
        // so flags 2 sets only one-rise.
        constr.m_type = type;
        constr.m_toptread = option;
        // A non-zero sheet height hides the height field even with option 2, as the last
        // lateral-stringer case shows.
        constr.m_profile_type10_height = sheet_height;
        d.m_constr = &constr;
        d.m_constr_type = type;
        d.m_ff_level = ff;
        d.m_exit_code = option + 10 * ff + 100 * type;
        d.m_exit_measure = 20.0;
        d.m_exit_stringer_height = 200.0;
        d.m_fittings_like = flags & 1;
        d.m_one_rise = (flags >> 1) & 1;
        kctest::ShowDialog(d);
    }
    // The construction lives in the fixture, so the pointer stored in the dialog stays valid for
    // the whole test.
    ACConstr constr;
};

TEST_F(TopTread, OtherConstructionsShowPictureAndMeasureOnly)
{
    // These rectangles are given in dialog units and are the same for every non-lateral type
    // tested.
    const wxRect picture(KCDlgUnitsX(157), KCDlgUnitsY(16), KCDlgUnitsX(105), KCDlgUnitsY(87));
    const wxRect measure(KCDlgUnitsX(43), KCDlgUnitsY(61), KCDlgUnitsX(43), KCDlgUnitsY(12));
    for (const int type : {0, 1, 2, 4}) {
        SCOPED_TRACE(type);
        D d;
        // Level 1, option 1, with the one-rise flag; even so, none of the lateral-stringer
        // controls may show, and the code is 100 × type + 11.
        Open(d, type, 1, 1, 2);
        for (int id : {D::ID_FITTINGS, D::ID_ONE_RISE, D::ID_NO_MITER, D::ID_MITER, D::ID_HEIGHT, D::ID_HEIGHT_LABEL})
            EXPECT_FALSE(d.GetItem(id)->IsShown()) << id;
        EXPECT_EQ(d.GetItemRect(D::ID_PICTURE), picture);
        EXPECT_EQ(d.GetItemRect(D::ID_MEASURE), measure);
        EXPECT_EQ(d.GetItemText(D::ID_MEASURE), u"20.0 mm");
        EXPECT_TRUE(d.GetItem(D::ID_MEASURE)->IsEnabled());
        EXPECT_EQ(d.m_exit_code, 100 * type + 11);
        const Words list = DisplayList(d, D::ID_PICTURE);
        ASSERT_GE(list.size(), 7u);
        // Only the leading seven words of the display list are compared for these types.
        EXPECT_EQ(Words(list.begin(), list.begin() + 7), (Words{16, 2, 1, 576, 127, 0, 0}));
        d.PressButton(KC_IDCANCEL);
    }
}

TEST_F(TopTread, LateralStringersMovePictureAndMeasureWithTheVariant)
{
    struct Case {
        int ff, option;
        double sheet_height;
        wxRect picture;
        wxRect measure;
        bool one_rise_shown;
        int radio;
        bool height_shown;
    };
    // For type 3 the rectangles depend only on the exit level: level 0 puts the picture at y 35
    // and the measure at y 90, level 1 at 60 and 65. One-rise shows only on level 0. Option 2
    // selects the miter radio (index 1) and shows the height unless a sheet height is set.
    const Case cases[] = {
        {0, 1, 0.0, {160, 35, 128, 128}, {98, 90, 60, 18}, true, 0, false},
        {0, 2, 0.0, {160, 35, 128, 128}, {98, 90, 60, 18}, true, 1, true},
        {1, 1, 0.0, {160, 60, 128, 120}, {98, 65, 60, 18}, false, 0, false},
        {1, 2, 0.0, {160, 60, 128, 120}, {98, 65, 60, 18}, false, 1, true},
        {1, 2, 300.0, {160, 60, 128, 120}, {98, 65, 60, 18}, false, 1, false},
    };
    for (const Case& c : cases) {
        // The trace shows the exit code, such as 312, with the sheet height.
        SCOPED_TRACE(testing::Message() << 300 + 10 * c.ff + c.option << " sheet height " << c.sheet_height);
        D d;
        Open(d, 3, c.ff, c.option, 0, c.sheet_height);
        EXPECT_EQ(d.GetItemRect(D::ID_PICTURE), c.picture);
        EXPECT_EQ(d.GetItemRect(D::ID_MEASURE), c.measure);
        EXPECT_TRUE(d.GetItem(D::ID_MEASURE)->IsShown());
        EXPECT_TRUE(d.GetItem(D::ID_FITTINGS)->IsShown());
        EXPECT_EQ(d.GetItem(D::ID_ONE_RISE)->IsShown(), c.one_rise_shown);
        EXPECT_EQ(d.GetRadioGroup(D::ID_NO_MITER), c.radio);
        EXPECT_EQ(d.GetItemText(D::ID_NO_MITER), u"ohne Gehrung (falls möglich)");
        EXPECT_EQ(d.GetItem(D::ID_HEIGHT)->IsShown(), c.height_shown);
        EXPECT_EQ(d.GetItem(D::ID_HEIGHT_LABEL)->IsShown(), c.height_shown);
        // The display list is identical in every case; only the control placement varies.
        EXPECT_EQ(DisplayList(d, D::ID_PICTURE), (Words{16, 2, 1, 576, 127, 0, 0, 576, 126, 0, 0, 16, 1, 1}));
        d.PressButton(KC_IDCANCEL);
    }
}

TEST_F(TopTread, TheMiterOptionRedrawsThePicture)
{
    D d;
    Open(d, 3, 1, 2);
    // The dialog opens as code 312, the miter option.
    EXPECT_EQ(Object(d, D::ID_PICTURE, 127)[1], 38) << "312: the longer stringer end";
    // No-miter switches to option 1 and code 311, hides the height field and redraws object 127
    // with a different second word.
    d.PressButton(D::ID_NO_MITER);
    EXPECT_EQ(d.m_exit_option, 1);
    EXPECT_EQ(d.m_exit_code, 311);
    EXPECT_EQ(Object(d, D::ID_PICTURE, 127)[1], 36);
    EXPECT_FALSE(d.GetItem(D::ID_HEIGHT)->IsShown());
    EXPECT_EQ(d.GetRadioGroup(D::ID_NO_MITER), 0);
    d.PressButton(D::ID_MITER);
    EXPECT_EQ(d.m_exit_code, 312);
    EXPECT_TRUE(d.GetItem(D::ID_HEIGHT)->IsShown());
    // The height field shows the exit stringer height of 200 that Open set.
    EXPECT_EQ(d.GetItemText(D::ID_HEIGHT), u"200.0 mm");
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    // The units digit of the code holds the option, 2 for miter.
    EXPECT_EQ(d.m_exit_code % 10, 2);
}

TEST_F(TopTread, TheFittingBoxesExcludeEachOtherAndLeaveNoMeasure)
{
    D d;
    // Code 301 with no box ticked.
    Open(d, 3, 0, 1);
    EXPECT_EQ(d.GetItemText(D::ID_FITTINGS), u"Besteck wie Stufen");
    EXPECT_EQ(d.GetItemText(D::ID_ONE_RISE), u"eine Steigung");
    // ClickAuto toggles the state first and then notifies, as a user's click would.
    ClickAuto(d, D::ID_ONE_RISE);
    EXPECT_EQ(d.m_one_rise, 1);
    // While a box is ticked, the measure reads "0 mm" and is disabled, but m_exit_measure keeps
    // 20, as the end of the test checks.
    EXPECT_EQ(d.GetItemText(D::ID_MEASURE), u"0 mm");
    EXPECT_FALSE(d.GetItem(D::ID_MEASURE)->IsEnabled());
    // Ticking fittings-like unticks one-rise, so at most one box is ticked; the measure still
    // reads "0 mm".
    ClickAuto(d, D::ID_FITTINGS);
    EXPECT_EQ(d.GetCheck(D::ID_ONE_RISE), 0);
    EXPECT_EQ(d.GetItemText(D::ID_MEASURE), u"0 mm");
    // Unticking fittings-like leaves no box ticked, so the measure returns to 20.0 mm, is enabled
    // and takes focus.
    ClickAuto(d, D::ID_FITTINGS);
    EXPECT_EQ(d.GetItemText(D::ID_MEASURE), u"20.0 mm");
    EXPECT_TRUE(d.GetItem(D::ID_MEASURE)->IsEnabled());
    EXPECT_EQ(d.GetFocusItem(), D::ID_MEASURE);
    // an option change keeps "0 mm" while a box is ticked
    ClickAuto(d, D::ID_ONE_RISE);
    // One-rise is ticked again, then the option changes to miter.
    d.PressButton(D::ID_MITER);
    EXPECT_EQ(d.GetItemText(D::ID_MEASURE), u"0 mm");
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.m_one_rise, 1);
    EXPECT_EQ(d.m_fittings_like, 0);
    EXPECT_EQ(d.m_exit_measure, 20.0) << "the measure is kept";

    // opened with the second flag: "0 mm" from the start; with landings the other text
    D e;
    // With landing fittings set, the fittings box reads "wie Podeste" instead of "wie Stufen".
    e.m_landing_fittings = 1;
    // Flags 2 ticks one-rise on opening.
    Open(e, 3, 0, 2, 2);
    EXPECT_EQ(e.GetItemText(D::ID_MEASURE), u"0 mm");
    EXPECT_FALSE(e.GetItem(D::ID_MEASURE)->IsEnabled());
    EXPECT_EQ(e.GetItemText(D::ID_FITTINGS), u"Besteck wie Podeste");
    e.PressButton(KC_IDCANCEL);
}

TEST_F(TopTread, ARejectedMeasureKeepsTheDialogOpen)
{
    // The members are set directly rather than through Open because RunModal shows the dialog
    // itself; exit level and code keep their defaults.
    D d;
    constr.m_type = 3;
    constr.m_toptread = 1;
    d.m_constr = &constr;
    d.m_constr_type = 3;
    d.m_exit_measure = 20.0;
    const int result = kctest::RunModal(d, [&] {
        d.FocusItem(D::ID_MEASURE);
        // 400 is above the upper limit of 300 mm, so OK is refused, and a result of 0 means the
        // dialog is still open.
        d.SetItemText(D::ID_MEASURE, u"400");
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), 0) << "still open";
        d.FocusItem(D::ID_MEASURE);
        // -150 lies within -200 to 300, so this OK closes the dialog; only the first refusal
        // produced a message.
        d.SetItemText(D::ID_MEASURE, u"-150");
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(LastMessage(), u"Der Wert muss zwischen -200.0 und 300.0 mm liegen.");
    EXPECT_EQ(d.m_exit_measure, -150.0);
}

TEST_F(TopTread, OnTheScreen)
{
    D d;
    Open(d, 3, 0, 2);
    const wxImage shot = stairdlg::ScreenshotAndFit(d, "top-tread", {D::ID_HEIGHT_LABEL, D::ID_HELP, KC_IDOK, KC_IDCANCEL},
                                                    {D::ID_FITTINGS, D::ID_ONE_RISE, D::ID_NO_MITER, D::ID_MITER});
    // the check boxes stand beside the picture, not under it
    for (int id : {D::ID_FITTINGS, D::ID_ONE_RISE})
        EXPECT_LE(d.GetItemRect(id).GetRight(), d.GetItemRect(D::ID_PICTURE).GetLeft()) << id;
    (void)shot;
    d.PressButton(KC_IDCANCEL);
}

}  // namespace
