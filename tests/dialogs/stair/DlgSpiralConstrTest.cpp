// "Bauart Holm / Wange" of the spiral stair on the real widgets and the registered control.

#include "dialogs/stair/DlgSpiralConstr.h"

#include "tests/dialogs/stair/SpiralDialogFixture.h"

namespace {

using D = DlgSpiralConstr;
using kctest::RunModal;
using stairdlg::DisplayList;
using stairdlg::Region;
using Words = std::vector<std::int16_t>;

// Builds a construction record of the given type, subtype and focus field. The profile starts as
// the default construction profile for 3 and then gets kind 10. Distances 3, 4 and 5 get 2, 30 and
// 45, which the step distance, top and bottom fields show as "2.0 mm", "30.0 mm" and "45.0 mm".
DlgSpiralConstrRecord Record(int type, int subtype = 0, int focus = 0)
{
    DlgSpiralConstrRecord r;
    r.m_constr.m_type = type;
    r.m_constr.m_subtype = subtype;
    SetDefaultConstrProfile(3, r.m_constr.m_profile, 0);
    r.m_constr.m_profile.m_kind = 10;
    r.m_constr.m_dist[3] = 2.0;
    r.m_constr.m_dist[4] = 30.0;
    r.m_constr.m_dist[5] = 45.0;
    r.m_focus_field = focus;
    return r;
}

// A banister profile of kind 5, used as the browser's choice when a stringer stair is offered a
// profile that is not a sheet.
ProfileRecord Tube()
{
    ProfileRecord p;
    SetDefaultBanisterProfile(0, p);
    p.m_kind = 5;
    return p;
}

class SpiralConstr : public spiraltest::Fixture {};

TEST_F(SpiralConstr, OpeningTextsPicturesAndFields)
{
    // Type 3 selects the second radio button, subtype 1 ticks the spindle box, and focus field 1
    // puts the cursor into the step distance field.
    D d(Record(3, 1, 1));
    kctest::ShowDialog(d);
    EXPECT_EQ(KCFromUtf8(std::string(d.GetTitle().utf8_str())), u"Bauart Holm / Wange");
    EXPECT_EQ(d.GetItemText(D::ID_SPINDLE), u"Spindeltreppe\nfreitragend");
    EXPECT_EQ(d.GetItemText(D::ID_STRINGER), u"Wangentreppe\nseitliche Wange");
    EXPECT_EQ(d.GetItemText(D::ID_WITH_SPINDLE), u"innen nur mit Spindel");
    EXPECT_EQ(d.GetItemText(D::ID_STEP_DISTANCE_LABEL), u"Abstand Stufe / Wange");
    EXPECT_EQ(d.GetItemText(D::ID_DISTANCES_GROUP), u"Holm- / Wangenabstände");
    EXPECT_EQ(d.GetToolTip(D::ID_PICTURE), u"aktuell gewählte Bauart");
    EXPECT_EQ(d.GetFocusItem(), D::ID_STEP_DISTANCE) << "focus field 1";
    EXPECT_EQ(d.GetRadioGroup(D::ID_SPINDLE), 1);
    EXPECT_EQ(d.GetCheck(D::ID_WITH_SPINDLE), 1);
    EXPECT_EQ(d.GetItemText(D::ID_TOP), u"30.0 mm");
    EXPECT_EQ(d.GetItemText(D::ID_BOTTOM), u"45.0 mm");
    EXPECT_EQ(d.GetItemText(D::ID_STEP_DISTANCE), u"2.0 mm");
    EXPECT_EQ(d.GetItemRect(D::ID_TOP), wxRect(316, 105, 60, 18));
    EXPECT_EQ(d.GetItemRect(D::ID_BOTTOM), wxRect(440, 147, 60, 18));
    EXPECT_EQ(d.GetItemRect(D::ID_PICTURE), wxRect(340, 80, 128, 128));
    EXPECT_EQ(d.GetItemRect(D::ID_PICKER), wxRect(20, 288, 260, 72));
    // each type picture draws its construction at scale 1, the large one the chosen at scale 2
    const Words spindle = DisplayList(d, D::ID_PICTURE_SPINDLE);
    ASSERT_GE(spindle.size(), 7u);
    EXPECT_EQ(Words(spindle.begin(), spindle.begin() + 7), (Words{16, 1, 1, 576, 127, 0, -10}));
    EXPECT_EQ(Region(d, D::ID_PICTURE_SPINDLE, 0), (std::vector<int>{2, 0, 0, 63, 63}));
    EXPECT_EQ(Region(d, D::ID_PICTURE_STRINGER, 3), (std::vector<int>{2, 0, 0, 63, 63}));
    const Words large = DisplayList(d, D::ID_PICTURE);
    ASSERT_GE(large.size(), 3u);
    EXPECT_EQ(Words(large.begin(), large.begin() + 3), (Words{16, 2, 1}));
    EXPECT_EQ(Region(d, D::ID_PICKER, 0), (std::vector<int>{2, 0, 0, 259, 71}));
    stairdlg::ScreenshotAndFit(d, "DlgSpiralConstr",
                               {D::ID_STEP_DISTANCE_LABEL, D::ID_FREE_GROUP, D::ID_STRINGER_GROUP,
                                D::ID_DISTANCES_GROUP, D::ID_PROFILE_GROUP, KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                               {D::ID_SPINDLE, D::ID_STRINGER, D::ID_WITH_SPINDLE});
    // Help opens topic 18, which the fixture's help member records.
    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{18});
}

TEST_F(SpiralConstr, TypeSwitchesDefaultsAndTheSpindleBox)
{
    // an old stringer type opens as the stringer stair
    D old(Record(1, 0, 0));
    kctest::ShowDialog(old);
    EXPECT_EQ(old.m_constr.m_type, 3);
    EXPECT_EQ(old.GetRadioGroup(D::ID_SPINDLE), 1);

    // Type 4 is the spindle stair. Both distance fields and the profile picker are hidden, and the
    // profile group and spindle box are greyed, while the step distance field stays shown.
    D d(Record(4));
    d.m_constr.m_profile.m_kind = 7;  // whatever the spindle stair carried
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetRadioGroup(D::ID_SPINDLE), 0);
    EXPECT_FALSE(d.GetItem(D::ID_TOP)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_BOTTOM)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_PICKER)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_PROFILE_GROUP)->IsEnabled());
    EXPECT_FALSE(d.GetItem(D::ID_WITH_SPINDLE)->IsEnabled());
    EXPECT_TRUE(d.GetItem(D::ID_STEP_DISTANCE)->IsShown());
    stairdlg::ScreenshotAndFit(d, "DlgSpiralConstr-spindle", {D::ID_STEP_DISTANCE_LABEL, KC_IDOK}, {D::ID_SPINDLE});
    d.PressButton(D::ID_WITH_SPINDLE);  // greyed: nothing
    EXPECT_EQ(d.m_constr.m_subtype, 0);

    // Each pass switches to the stringer stair, which takes the default sheet profile and a
    // distance 5 of 20. In pass 1 this happens even after distance 5 was set to 70 and the kind to
    // 7. The subtype survives the trip through the spindle type, so the box goes from 0 to 1 in
    // pass 0 and from 1 to 0 in pass 1.
    ProfileRecord sheet;
    SetDefaultConstrProfile(3, sheet, 0);
    for (int round = 0; round < 2; ++round) {
        dlgtest::ClickPicture(d, D::ID_PICTURE_STRINGER, 30, 30);
        EXPECT_EQ(d.m_constr.m_type, 3);
        EXPECT_EQ(d.m_constr.m_profile.m_kind, sheet.m_kind);
        EXPECT_EQ(std::u16string(d.m_constr.m_profile.m_size), std::u16string(sheet.m_size));
        EXPECT_EQ(d.m_constr.m_dist[5], 20.0);
        EXPECT_TRUE(d.GetItem(D::ID_TOP)->IsShown());
        EXPECT_TRUE(d.GetItem(D::ID_PICKER)->IsShown());
        EXPECT_TRUE(d.GetItem(D::ID_WITH_SPINDLE)->IsEnabled());
        d.PressButton(D::ID_WITH_SPINDLE);
        EXPECT_EQ(d.m_constr.m_subtype, 1 - round);
        EXPECT_EQ(d.GetCheck(D::ID_WITH_SPINDLE), 1 - round);
        d.m_constr.m_dist[5] = 70.0;
        d.m_constr.m_profile.m_kind = 7;
        d.PressButton(D::ID_SPINDLE);
        EXPECT_EQ(d.m_constr.m_type, 4);
        EXPECT_FALSE(d.GetItem(D::ID_PICKER)->IsShown());
    }
}

TEST_F(SpiralConstr, AStringerStairTakesSheetsOnly)
{
    struct Case {
        int any_profile;
        bool refused;
    };
    // Without m_any_profile the tube is refused with one message, and the profile keeps kind 10
    // from Record. With it, the tube's kind 5 is taken. Either way the browser runs once and is
    // asked for sub kind 3.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        DlgSpiralConstrRecord r = Record(3);
        r.m_any_profile = c.any_profile;
        D d(r);
        kctest::ShowDialog(d);
        notifier.m_messages.clear();
        browser.runs.clear();
        browser.chosen = Tube();
        dlgtest::ClickPicture(d, D::ID_PICKER, 100, 30);
        ASSERT_EQ(browser.runs.size(), 1u);
        EXPECT_EQ(browser.runs[0].m_sub_kind, 3);
        EXPECT_EQ(notifier.m_messages.size(), c.refused ? 1u : 0u);
        if (c.refused)
            EXPECT_EQ(LastMessage(), u"Das ausgewählte Profil ist hier nicht erlaubt.");
        EXPECT_EQ(d.m_constr.m_profile.m_kind, c.refused ? 10 : 5);
    }
}

TEST_F(SpiralConstr, EditChecksAndClosing)
{
    struct Case {
        int id;
        const char16_t* text;
        bool accepted;
        int index;
        double value;
    };
    // The cases mark the ranges. The step distance takes 0 and 5 but not 5.5, the top takes -100
    // but not 1001, and the bottom takes 1000 but not -101. A refused entry leaves the last
    // accepted value, so the 5.5 case still reads 5.0 and the 1001 case reads -100.0.
    const Case cases[] = {
        {D::ID_STEP_DISTANCE, u"0", true, 3, 0.0},   {D::ID_STEP_DISTANCE, u"5", true, 3, 5.0},
        {D::ID_STEP_DISTANCE, u"5.5", false, 3, 5.0}, {D::ID_TOP, u"-100", true, 4, -100.0},
        {D::ID_TOP, u"1001", false, 4, -100.0},       {D::ID_BOTTOM, u"-101", false, 5, 45.0},
        {D::ID_BOTTOM, u"1000", true, 5, 1000.0},
    };
    D d(Record(3));
    kctest::ShowDialog(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(KCToUtf8(c.text));
        notifier.m_messages.clear();
        // The last argument is true exactly for the entries expected to be refused.
        TypeAndLeave(d, c.id, c.text, !c.accepted);
        EXPECT_EQ(notifier.m_messages.size(), c.accepted ? 0u : 1u);
        EXPECT_EQ(d.m_constr.m_dist[c.index], c.value);
    }
    // Both OK and Cancel end the modal run with their own id, and in both cases the record
    // afterwards holds type 3 from the stringer button pressed first.
    for (const int button : {KC_IDOK, KC_IDCANCEL}) {
        D run(Record(4));
        EXPECT_EQ(RunModal(run, [&] {
                      run.PressButton(D::ID_STRINGER);
                      run.PressButton(button);
                  }),
                  button);
        EXPECT_EQ(run.Record().m_constr.m_type, 3);
    }
}

}  // namespace
