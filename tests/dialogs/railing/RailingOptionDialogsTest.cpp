// The railing's small dialogs, the spiral layout dialog and the profile connections dialog on
// the real widgets: members, texts, boxes shown and offered, fields, pictures, OK and Cancel.

#include "dialogs/railing/DlgBanConnect.h"
#include "dialogs/railing/DlgBanOptions.h"
#include "dialogs/railing/DlgSpiralBanDescr.h"
#include "dialogs/stair/pictures/BanisterPictures.h"

#include "tests/dialogs/stair/PlainDialogs.h"
#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using stairdlg::ClickAuto;

// Tests that drive the railing option dialogs, the spiral layout dialog and the profile
// connections dialog through their widgets. Each test fills a record or uses the default
// constructor, builds the dialog, shows it with kctest::ShowDialog, and only then presses buttons,
// clicks boxes and pictures, or types into fields. It then checks texts, shown and enabled states,
// field positions and the members written back. Most members are checked only after OK or Cancel,
// because several dialogs read their boxes only at OK. KeepShot keeps a picture of the dialog with
// the listed items, and LastMessage and help.topics give the message and help topics that were
// recorded.
class RailingOptions : public plaintest::PlainDialogs {};

// Four check box dialogs. Each one starts from its defaults or from a record, and its members are
// compared after a press or after OK.
TEST_F(RailingOptions, CheckBoxDialogs)
{
    // railing sides: the same type is offered only with both sides and keeps its member
    {
        DlgBanSideParts d;
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Grundeinstellungen"));
        EXPECT_TRUE(d.GetItem(DlgBanSideParts::ID_SAME_TYPE)->IsEnabled());
        // Unmarking the outer side sets m_outer_railing to 0 at once, without waiting for OK. The
        // same-type box is disabled but keeps its member at 1, so marking the outer side again
        // shows it marked.
        d.PressButton(DlgBanSideParts::ID_OUTER);
        EXPECT_EQ(d.m_outer_railing, 0);
        EXPECT_EQ(d.GetCheck(DlgBanSideParts::ID_OUTER), 0);
        EXPECT_FALSE(d.GetItem(DlgBanSideParts::ID_SAME_TYPE)->IsEnabled());
        EXPECT_EQ(d.m_same_type, 1);
        d.PressButton(DlgBanSideParts::ID_OUTER);
        EXPECT_TRUE(d.GetItem(DlgBanSideParts::ID_SAME_TYPE)->IsEnabled());
        EXPECT_EQ(d.GetCheck(DlgBanSideParts::ID_SAME_TYPE), 1);
        KeepShot(d, "side-parts",
                 {DlgBanSideParts::ID_INNER, DlgBanSideParts::ID_OUTER, DlgBanSideParts::ID_SAME_TYPE, DLG_BAN_HELP_ID});
        // Help is pressed while the dialog is still open, and the result checked next comes from
        // OK.
        d.PressButton(DLG_BAN_HELP_ID);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
    }
    // flights of one side: boxes of flights the stair lacks are hidden, their members kept
    for (int flights = 1; flights <= 3; ++flights) {
        // The box for flight 2 starts unmarked. With flights = 1 the boxes for flights 2 and 3 are
        // hidden, yet after OK m_flight_railing_2 stays 0 and m_flight_railing_3 stays 1. Only the
        // flight 1 box is pressed, and it moves from marked to 0.
        DlgBanSideParts2Record r;
        r.m_nflights = flights;
        r.m_flight_railing_2 = 0;
        DlgBanSideParts2 d(r);
        kctest::ShowDialog(d);
        EXPECT_TRUE(d.GetItem(DlgBanSideParts2::ID_FLIGHT_1)->IsShown());
        EXPECT_EQ(d.GetItem(DlgBanSideParts2::ID_FLIGHT_2)->IsShown(), flights >= 2);
        EXPECT_EQ(d.GetItem(DlgBanSideParts2::ID_FLIGHT_3)->IsShown(), flights >= 3);
        EXPECT_EQ(d.GetCheck(DlgBanSideParts2::ID_FLIGHT_2), 0);
        d.PressButton(DlgBanSideParts2::ID_FLIGHT_1);
        // Only the three-flight layout shows every box, so it is the one kept as a picture.
        if (flights == 3)
            KeepShot(d, "side-parts-2",
                     {DlgBanSideParts2::ID_FLIGHT_1, DlgBanSideParts2::ID_FLIGHT_2, DlgBanSideParts2::ID_FLIGHT_3});
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.m_flight_railing_1, 0);
        EXPECT_EQ(d.m_flight_railing_2, 0);
        EXPECT_EQ(d.m_flight_railing_3, 1);
    }
    // corner posts
    {
        // Both posts start unmarked, and pressing post 2-3 marks only that one.
        DlgBanCornerPosts d;
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetCheck(DlgBanCornerPosts::ID_POST_12), 0);
        EXPECT_EQ(d.GetCheck(DlgBanCornerPosts::ID_POST_23), 0);
        d.PressButton(DlgBanCornerPosts::ID_POST_23);
        KeepShot(d, "corner-posts", {DlgBanCornerPosts::ID_POST_12, DlgBanCornerPosts::ID_POST_23});
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.m_corner_post_12, 0);
        EXPECT_EQ(d.m_corner_post_23, 1);
        // The whole vector is compared, so any other topic recorded earlier in this test would
        // fail this check.
        EXPECT_EQ(help.topics, (std::vector<int>{63}));
    }
    {
        DlgBanCornerPostsRecord r;
        // With two flights there is no corner between flights 2 and 3, so its box is hidden.
        r.m_nflights = 2;
        DlgBanCornerPosts d(r);
        kctest::ShowDialog(d);
        EXPECT_FALSE(d.GetItem(DlgBanCornerPosts::ID_POST_23)->IsShown());
        d.PressButton(KC_IDCANCEL);
    }
}

TEST_F(RailingOptions, ControlLinesAndControlPoints)
{
    {
        DlgBanCtrlHRecord r;
        // A value of 2 marks only the second line box. Unmarking that box sets m_ctrl_lines to 0
        // at once.
        r.m_ctrl_lines = 2;
        DlgBanCtrlH d(r);
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Optionen"));
        EXPECT_EQ(d.GetCheck(DlgBanCtrlH::ID_LINE_1), 0);
        EXPECT_EQ(d.GetCheck(DlgBanCtrlH::ID_LINE_2), 1);
        EXPECT_EQ(d.GetItemText(DlgBanCtrlH::ID_HEIGHT_1), u"1100.0 mm");
        ClickAuto(d, DlgBanCtrlH::ID_LINE_2);
        EXPECT_EQ(d.m_ctrl_lines, 0);
        // 2500 lies above the 2000.0 mm limit, so the message is shown and both the field and the
        // member fall back to 900.0 mm.
        TypeAndLeave(d, DlgBanCtrlH::ID_HEIGHT_2, u"2500", true);
        EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -500.0 mm und 2000.0 mm liegen.");
        EXPECT_EQ(d.GetItemText(DlgBanCtrlH::ID_HEIGHT_2), u"900.0 mm");
        EXPECT_EQ(d.m_ctrl_height_2, 900.0);
        KeepShot(d, "control-lines", {DlgBanCtrlH::ID_HEADING, DlgBanCtrlH::ID_LINE_1, DlgBanCtrlH::ID_LINE_2});
        // 1000 lies inside the range and is taken, so after OK m_ctrl_height_1 is 1000.0 while
        // height 2 keeps 900.0.
        TypeAndLeave(d, DlgBanCtrlH::ID_HEIGHT_1, u"1000", false);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(d.m_ctrl_lines, 0);
        EXPECT_EQ(d.m_ctrl_height_1, 1000.0);
        EXPECT_EQ(d.m_ctrl_height_2, 900.0);
    }
    {
        DlgBanControlsRecord r;
        FillDlgBanControls(r);
        DlgBanControls d(r);
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetRadioGroup(DlgBanControls::ID_ENDS), 0);
        EXPECT_EQ(d.GetCheck(DlgBanControls::ID_BOTH_SIDES), 1);
        // Clicking the nosings choice moves the radio group from index 0 to 1, and OK stores that
        // index as m_ctrl_point_layout.
        ClickAuto(d, DlgBanControls::ID_NOSINGS);
        KeepShot(d, "control-points", {DlgBanControls::ID_ENDS, DlgBanControls::ID_NOSINGS, DlgBanControls::ID_BOTH_SIDES});
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.m_ctrl_point_layout, 1);
        EXPECT_EQ(d.m_both_sides, 1);
    }
    {
        DlgBanControls d;  // the constructor's values: nothing chosen
        kctest::ShowDialog(d);
        // A radio group with no choice reads -1, and OK passes that -1 through unchanged.
        EXPECT_EQ(d.GetRadioGroup(DlgBanControls::ID_ENDS), -1);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.m_ctrl_point_layout, -1);
    }
}

TEST_F(RailingOptions, StairwellConnections)
{
    // Each case gives the stored wreath, the clicks on the wreath box, the wreath expected after
    // OK and the mark expected after the clicks. Only the number of clicks is used; their values
    // are never read.
    struct Case {
        double wreath;
        std::vector<int> clicks;
        double after;
        int marked;
    };
    // A wreath of 1000.0 or more opens marked. For example, 500.0 with one click becomes marked
    // and OK stores 1000.0. Two clicks leave the box unmarked and store 0.0, not the original
    // 500.0. 1200.0 with no click is kept as it was.
    const Case cases[] = {
        {500.0, {}, 500.0, 0},
        {500.0, {1, 1}, 0.0, 0},  // the opener stores 1.0
        {500.0, {1}, 1000.0, 1},
        {1200.0, {}, 1200.0, 1},  // the opener stores 1000.0
    };
    for (const Case& c : cases) {
        DlgBanInnerConnectRecord r;
        r.m_wreath = c.wreath;
        r.m_handrail_extension = 30.0;
        DlgBanInnerConnect d(r);
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetCheck(DlgBanInnerConnect::ID_WREATH), c.wreath >= 1000.0 ? 1 : 0);
        for (std::size_t i = 0; i < c.clicks.size(); ++i)
            ClickAuto(d, DlgBanInnerConnect::ID_WREATH);
        EXPECT_EQ(d.GetCheck(DlgBanInnerConnect::ID_WREATH), c.marked);
        // not layout 5: the lengths show 0.0 mm and are not edited
        EXPECT_EQ(d.GetItemText(DlgBanInnerConnect::ID_EXTENSION), u"0.0 mm");
        // Both the extension field and the offset label are disabled here.
        EXPECT_FALSE(d.GetItem(DlgBanInnerConnect::ID_EXTENSION)->IsEnabled());
        EXPECT_FALSE(d.GetItem(DlgBanInnerConnect::ID_OFFSET_LABEL)->IsEnabled());
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.m_wreath, c.after);
        // The extension field showed 0.0 mm, yet the member keeps its 30.0.
        EXPECT_EQ(d.m_handrail_extension, 30.0);
    }
    DlgBanInnerConnectRecord r;
    // Enabling the lengths makes the extension and offset fields editable. The offset shows the
    // stored -20.0 with its sign.
    r.m_lengths_enabled = 1;
    r.m_post_offset = -20.0;
    DlgBanInnerConnect d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetItemText(DlgBanInnerConnect::ID_OFFSET), u"-20.0 mm");
    // 600 lies above the 500.0 mm limit, so the message is shown. The next entry, 150, is taken.
    TypeAndLeave(d, DlgBanInnerConnect::ID_EXTENSION, u"600", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -500.0 mm und 500.0 mm liegen.");
    TypeAndLeave(d, DlgBanInnerConnect::ID_EXTENSION, u"150", false);
    // Only the no-handrail box is clicked, so after OK m_no_handrail is 1 and m_no_fill stays 0.
    ClickAuto(d, DlgBanInnerConnect::ID_NO_HANDRAIL);
    KeepShot(d, "stairwell",
             {DlgBanInnerConnect::ID_EXTENSION_LABEL, DlgBanInnerConnect::ID_OFFSET_LABEL,
              DlgBanInnerConnect::ID_NO_HANDRAIL, DlgBanInnerConnect::ID_NO_FILL,
              DlgBanInnerConnect::ID_NO_FOOT_BRACKET, DlgBanInnerConnect::ID_WREATH});
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.m_handrail_extension, 150.0);
    EXPECT_EQ(d.m_no_handrail, 1);
    EXPECT_EQ(d.m_no_fill, 0);
}

TEST_F(RailingOptions, SpiralLayout)
{
    DlgSpiralBanDescrRecord r;
    r.m_inner_railing = 1;
    DlgSpiralBanDescr d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Lage und Verbindungen von Geländern"));
    // The picture's display list is kept so it can be compared again after the clicks.
    const std::vector<std::int16_t> display = stairdlg::DisplayList(d, DlgSpiralBanDescr::ID_PICTURE);
    EXPECT_EQ(display, (std::vector<std::int16_t>{16, 4, 3, 32, 5, 5, 576, 17, 12, 12}));
    const PbdCommandList inner = GetBanisterLayoutShape(1);
    // With only the inner railing marked, object 17 of the picture holds layout shape 1, word for
    // word.
    const auto object = stairdlg::Object(d, DlgSpiralBanDescr::ID_PICTURE, 17);
    EXPECT_EQ(object, std::vector<std::int16_t>(inner.words().begin(), inner.words().end()));
    // a click redefines the plan only
    ClickAuto(d, DlgSpiralBanDescr::ID_OUTER);
    // Clicking outer and then inner leaves only the outer railing marked. Object 17 becomes shape
    // 2, and the display list stays the same.
    ClickAuto(d, DlgSpiralBanDescr::ID_INNER);
    const PbdCommandList outer = GetBanisterLayoutShape(2);
    EXPECT_EQ(stairdlg::Object(d, DlgSpiralBanDescr::ID_PICTURE, 17),
              std::vector<std::int16_t>(outer.words().begin(), outer.words().end()));
    EXPECT_EQ(stairdlg::DisplayList(d, DlgSpiralBanDescr::ID_PICTURE), display);
    // This box is not written to its member when clicked.
    ClickAuto(d, DlgSpiralBanDescr::ID_IO_DIFFERENT);
    EXPECT_EQ(d.m_io_different, 0) << "read at OK";
    KeepShot(d, "spiral-layout",
             {DlgSpiralBanDescr::ID_IO_DIFFERENT, DlgSpiralBanDescr::ID_INNER, DlgSpiralBanDescr::ID_OUTER});
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.m_io_different, 1);
    EXPECT_EQ(d.m_inner_railing, 0);
    EXPECT_EQ(d.m_outer_railing, 1);
}

// ---------------------------------------------------------------------------------------------
// Profile connections

using C = DlgBanConnect;

// Builds a connection record with direction 1. A connection of -1.0 opens as a through joint, a
// positive value opens as an arc with that radius, and 0.0 is what a mitre stores.
DlgBanConnectRecord Joint(double connection, double lower, double upper, int upper_through = 0)
{
    DlgBanConnectRecord r;
    r.m_connection = connection;
    r.m_lower_join = lower;
    r.m_upper_join = upper;
    r.m_upper_through = upper_through;
    r.m_direction = 1;
    return r;
}

TEST_F(RailingOptions, ConnectionsThroughAndBack)
{
    C d(Joint(-1.0, -60.0, 20.0));
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Handlaufverbindung setzen"));
    // Since upper_through is 0, the lower profile is the one that runs through. Its join of -60.0
    // is shown without its sign, as 60.0 mm.
    EXPECT_EQ(d.Kind(), CONNECT_LOWER_THROUGH);
    EXPECT_EQ(d.GetRadioGroup(C::ID_LOWER), 0);
    EXPECT_EQ(d.GetItemText(C::ID_LOWER_JOIN), u"60.0 mm");
    EXPECT_EQ(d.GetItemText(C::ID_UPPER_JOIN), u"20.0 mm");
    EXPECT_FALSE(d.GetItem(C::ID_RADIUS)->IsShown());
    // the first joint of direction 1 is drawn unmirrored: the fields of the four-row table's first row
    EXPECT_EQ(d.GetItemRect(C::ID_LOWER_JOIN).GetPosition(), wxPoint(400, 44));
    EXPECT_EQ(d.GetItemRect(C::ID_UPPER_JOIN).GetPosition(), wxPoint(480, 12));
    // Making the upper profile run through exchanges the two join texts and moves the fields to
    // other places in the table.
    d.PressButton(C::ID_UPPER);
    EXPECT_EQ(d.GetItemText(C::ID_LOWER_JOIN), u"20.0 mm");
    EXPECT_EQ(d.GetItemText(C::ID_UPPER_JOIN), u"60.0 mm");
    EXPECT_EQ(d.GetItemRect(C::ID_LOWER_JOIN).GetPosition(), wxPoint(400, 70));
    EXPECT_EQ(d.GetItemRect(C::ID_UPPER_JOIN).GetPosition(), wxPoint(456, 12));
    d.PressButton(C::ID_UPPER);  // marked already: no exchange
    EXPECT_EQ(d.GetItemText(C::ID_LOWER_JOIN), u"20.0 mm");
    KeepShot(d, "connections", {C::ID_LOWER, C::ID_UPPER, C::ID_MITRE, C::ID_ARC, C::ID_HELP, KC_IDOK, KC_IDCANCEL});
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    // Through joints keep -1.0. The sign follows the profile that runs through, so m_upper_join
    // becomes -60.0 and m_lower_join becomes 20.0.
    EXPECT_EQ(d.m_connection, -1.0);
    EXPECT_EQ(d.m_upper_through, 1);
    EXPECT_EQ(d.m_upper_join, -60.0);
    EXPECT_EQ(d.m_lower_join, 20.0);
}

// Joints of no length (stored with either sign, or a hair below zero) read "0.0 mm", never
// "-0.0 mm", whichever profile runs through.
TEST_F(RailingOptions, ConnectionJointsOfNoLengthReadZero)
{
    // The third pair is rounded to one decimal: -0.01 and 0.04 both come to zero. Pressing each
    // button in turn checks both profiles running through.
    for (const auto& [lower, upper] : {std::pair{-0.0, -0.0}, std::pair{0.0, -0.0}, std::pair{-0.01, 0.04}}) {
        C d(Joint(-1.0, lower, upper));
        kctest::ShowDialog(d);
        for (const int button : {C::ID_LOWER, C::ID_UPPER}) {
            d.PressButton(button);
            EXPECT_EQ(d.GetItemText(C::ID_LOWER_JOIN), u"0.0 mm") << lower << " " << upper;
            EXPECT_EQ(d.GetItemText(C::ID_UPPER_JOIN), u"0.0 mm") << lower << " " << upper;
        }
        if (lower == -0.01)
            KeepShot(d, "connections-zero", {C::ID_LOWER, C::ID_UPPER});
    }
}

TEST_F(RailingOptions, ConnectionsArcMitreAndRefusedRadius)
{
    {
        // An arc of 80.0 shows its radius and hides the join fields.
        C d(Joint(80.0, 5.0, 6.0));
        kctest::ShowDialog(d);
        EXPECT_EQ(d.Kind(), CONNECT_ARC);
        EXPECT_EQ(d.GetItemText(C::ID_RADIUS), u"80.0 mm");
        EXPECT_TRUE(d.GetItem(C::ID_RADIUS)->IsShown());
        EXPECT_FALSE(d.GetItem(C::ID_LOWER_JOIN)->IsShown());
        // Choosing lower through from an arc shows both joins as 0.0 mm, not the stored 5.0 and
        // 6.0.
        d.PressButton(C::ID_LOWER);
        EXPECT_EQ(d.GetItemText(C::ID_LOWER_JOIN), u"0.0 mm");
        EXPECT_EQ(d.GetItemText(C::ID_UPPER_JOIN), u"0.0 mm");
        // Clicking the mitre picture selects the mitre, and OK then stores 0.0.
        dlgtest::ClickPicture(d, C::ID_PICTO_MITRE, 20, 20);
        EXPECT_EQ(d.Kind(), CONNECT_MITRE);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.m_connection, 0.0);
    }
    {
        // a joint that ran through: the arc takes the offered 100.0 mm without typing
        C d(Joint(-1.0, -60.0, 20.0));
        kctest::ShowDialog(d);
        // A through joint offers an arc radius of 100.0 mm, and choosing the arc picture stores
        // it.
        EXPECT_EQ(d.GetItemText(C::ID_RADIUS), u"100.0 mm");
        dlgtest::ClickPicture(d, C::ID_PICTO_ARC, 20, 20);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(d.m_connection, 100.0);
    }
    {
        // a refused radius: the field shows the offered radius again, OK stays open until the
        // radius is taken
        C d(Joint(-1.0, -60.0, 20.0));
        kctest::ShowDialog(d);
        d.PressButton(C::ID_ARC);
        // 5 lies below the 10.0 mm limit, so the message is shown and the field returns to the
        // offered 100.0 mm.
        TypeAndLeave(d, C::ID_RADIUS, u"5", true);
        EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 10.0 mm und 300.0 mm liegen.");
        EXPECT_EQ(d.GetItemText(C::ID_RADIUS), u"100.0 mm");
        kctest::SendFocus(d.GetItem(C::ID_RADIUS), wxEVT_SET_FOCUS);
        // 400 lies above 300.0 mm and is put in while the field has focus, without leaving it. The
        // first OK therefore refuses it and leaves m_connection unchanged. The second OK stores
        // the radius the field then shows.
        d.SetItemText(C::ID_RADIUS, u"400");
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), 0) << "a refused radius keeps the dialog open";
        EXPECT_EQ(d.m_connection, -1.0);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(d.m_connection, 100.0) << "the radius the field shows";
    }
}

TEST_F(RailingOptions, ConnectionsWithoutMitre)
{
    DlgBanConnectRecord r = Joint(0.0, 0.0, 0.0);
    // With the mitre forbidden, the mitre button is disabled. Neither pressing it nor clicking the
    // mitre picture changes the kind chosen by the lower button.
    r.m_no_mitre = 1;
    r.m_is_handrail = 0;
    r.m_is_foot_bracket = 1;
    // first_joint = 0 makes this the second joint of direction 1. A foot bracket, not a handrail,
    // gives the other title.
    r.m_first_joint = 0;
    C d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Fußleistenverbindung setzen"));
    EXPECT_FALSE(d.GetItem(C::ID_MITRE)->IsEnabled());
    d.PressButton(C::ID_LOWER);
    d.PressButton(C::ID_MITRE);
    dlgtest::ClickPicture(d, C::ID_PICTO_MITRE, 20, 20);
    EXPECT_EQ(d.Kind(), CONNECT_LOWER_THROUGH);
    // the second joint of direction 1 is drawn mirrored: the table's second row
    EXPECT_EQ(d.GetItemRect(C::ID_LOWER_JOIN).GetPosition(), wxPoint(504, 12));
    EXPECT_EQ(d.GetItemRect(C::ID_UPPER_JOIN).GetPosition(), wxPoint(560, 70));
    // Cancel closes the dialog with KC_IDCANCEL as its result.
    d.PressButton(KC_IDCANCEL);
    EXPECT_EQ(d.GetResult(), KC_IDCANCEL);
}

}  // namespace
