// "Bauart Holm / Wange" (the kind) on the real widgets and the registered control.

#include "dialogs/stair/DlgConstruction.h"

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgConstruction;
using stairdlg::ClickPicture;
using stairdlg::DisplayList;
using stairdlg::Region;
using Words = std::vector<std::int16_t>;

// m_dstep_beam is the outer distance shown in ID_OUTER, 10 mm by default. A bottom distance of 35
// lets the type-change cases see whether a new type replaced it.
ACConstr Construction(int type, double outer = 10.0)
{
    ACConstr c;
    c.m_type = type;
    SetDefaultConstrProfile(type, c.m_profile, 0);
    c.m_dstep_beam = outer;
    c.m_dstep_btm = 35.0;
    return c;
}

// The space test reads this channel's width as 75, since 85 minus the outer distance of 10.
ProfileRecord Channel()
{
    ProfileRecord r;
    SetDefaultConstrProfile(3, r, 1);  // U 200
    return r;
}

class Construction_ : public stairdlg::StairDialogTest {};

// Type 1 ticks radio index 1. The four 64 by 64 pictures take their columns at x 40 and 185, and
// the profile picker sits at 308,28 with a size of 260 by 72.
TEST_F(Construction_, TypePicturesAndTheProfilePicker)
{
    D d;
    d.m_constr = Construction(1);
    kctest::ShowDialog(d);
    const wxPoint at[4] = {{40, 40}, {40, 150}, {185, 40}, {185, 150}};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(d.GetItemRect(D::PICTURES[t]), wxRect(at[t], wxSize(64, 64)));
        const Words list = DisplayList(d, D::PICTURES[t]);
        ASSERT_GE(list.size(), 10u);
        EXPECT_EQ(Words(list.begin(), list.begin() + 7), (Words{16, 1, 1, 576, 127, 0, -10}));
        EXPECT_EQ(Region(d, D::PICTURES[t], t), (std::vector<int>{2, 0, 0, 63, 63}));
    }
    EXPECT_EQ(d.GetItemRect(D::ID_PICKER), wxRect(308, 28, 260, 72));
    EXPECT_EQ(Region(d, D::ID_PICKER, 0), (std::vector<int>{2, 0, 0, 259, 71}));
    EXPECT_EQ(DisplayList(d, D::ID_PICKER),
              (Words{16, 1, 2, 576, 10, 10, 18, 32, 0, 0, 16, 1, 1, 512, 1, 35, 12, 512, 2, 35, 30}));
    EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), 1);
    EXPECT_EQ(d.GetItemText(D::RADIOS[3]), u"Wangentreppe\nseitliche Wange");
    EXPECT_EQ(d.GetItemText(D::ID_NOTICE),
              u"Änderungen verändern den Platzbedarf der Treppe. Bitte prüfen und korrigieren Sie bei Bedarf die "
              u"Treppenmaße.");
    d.PressButton(KC_IDCANCEL);
}

// A new type, picked by radio or by picture, replaces the user's kind 7 profile "40" with that
// type's default and resets the bottom distance: 20 for lateral stringers and 150 for saddled
// stringers. Saddled beams keep 35. Picking type 1 again keeps both the profile and the distance.
TEST_F(Construction_, ANewTypeTakesItsProfileAndBottomDistance)
{
    struct Case {
        const char* name;
        int to;
        bool by_picture;
        int kind;                 // of the profile after the change
        const char16_t* size;
        double dstep_btm;
    };
    const Case cases[] = {
        {"to lateral stringers", 3, false, 10, u"15", 20.0},
        {"to saddled stringers", 2, true, 10, u"15", 150.0},
        {"to saddled beams", 0, false, 1, u"60x40x4", 35.0},
        {"the same type", 1, true, 7, u"40", 35.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D d;
        d.m_constr = Construction(1);
        d.m_constr.m_profile.m_kind = 7;  // a profile of the user's, kept while the type stays
        SetProfileText(d.m_constr.m_profile.m_size, u"40");
        kctest::ShowDialog(d);
        if (c.by_picture)
            ClickPicture(d, D::PICTURES[c.to], 30, 30);
        else
            d.PressButton(D::RADIOS[c.to]);
        EXPECT_EQ(d.m_constr.m_type, c.to);
        EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), c.to);
        EXPECT_EQ(d.m_constr.m_profile.m_kind, c.kind);
        EXPECT_EQ(std::u16string(d.m_constr.m_profile.m_size), c.size);
        EXPECT_EQ(d.m_constr.m_dstep_btm, c.dstep_btm);
        d.PressButton(KC_IDCANCEL);
    }
}

// The space need is the profile width plus the outer distance: 25 for type 3 at 10 mm, 75 plus 10
// makes 85 for the channel, and 95 once the distance is 20. The browser records a run in mode 0
// for sub-kind 3, started from the current size "15".
TEST_F(Construction_, TheSpaceNeedFollowsTypeProfileAndOuterDistance)
{
    D d;
    d.m_constr = Construction(3, 10.0);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetItemText(D::ID_OUTER_LABEL), u"Aussenabstand zu den Stufen:");
    EXPECT_EQ(d.GetItemText(D::ID_OUTER), u"10.0 mm");
    EXPECT_EQ(d.GetItemText(D::ID_SPACE), u"Platzbedarf der Bauart: 25.0 mm");

    // a channel chosen in the picker: its width 75 plus the distance
    browser.chosen = Channel();
    ClickPicture(d, D::ID_PICKER, 200, 60);
    ASSERT_EQ(browser.runs.size(), 1u);
    EXPECT_EQ(browser.runs[0].m_mode, 0);
    EXPECT_EQ(browser.runs[0].m_sub_kind, 3);
    EXPECT_EQ(std::u16string(browser.runs[0].m_profile.m_size), u"15");
    EXPECT_EQ(d.GetItemText(D::ID_SPACE), u"Platzbedarf der Bauart: 85.0 mm");
    // a cancelled choice changes nothing
    browser.answer = KC_IDCANCEL;
    ClickPicture(d, D::ID_PICKER, 5, 5);
    // Kind 4 is the channel's, taken from the first pick; the cancelled second pick leaves it
    // unchanged.
    EXPECT_EQ(d.m_constr.m_profile.m_kind, 4);

    TypeAndLeave(d, D::ID_OUTER, u"20", false);
    EXPECT_EQ(d.GetItemText(D::ID_SPACE), u"Platzbedarf der Bauart: 95.0 mm");
    TypeAndLeave(d, D::ID_OUTER, u"60", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 0.0 mm und 50.0 mm liegen.");
    // The rejected 60 leaves the last accepted 20 stored.
    EXPECT_EQ(d.m_constr.m_dstep_beam, 20.0);

    // saddled: no outer distance, no space need
    d.PressButton(D::RADIOS[2]);
    EXPECT_EQ(d.GetItemText(D::ID_OUTER), u"");
    EXPECT_FALSE(d.GetItem(D::ID_OUTER)->IsEnabled());
    EXPECT_FALSE(d.GetItem(D::ID_OUTER_LABEL)->IsEnabled());
    EXPECT_EQ(d.GetItemText(D::ID_SPACE), u"Platzbedarf der Bauart: 0.0 mm");
    d.PressButton(KC_IDCANCEL);

    // in inch mode the field shows inches, the space need millimetres
    SetMeasuringUnit(1);
    D inch;
    inch.m_constr = Construction(3, 10.0);
    kctest::ShowDialog(inch);
    EXPECT_EQ(inch.GetItemText(D::ID_OUTER), u"0.39 \"");
    EXPECT_EQ(inch.GetItemText(D::ID_SPACE), u"Platzbedarf der Bauart: 25.0 mm");
    inch.PressButton(KC_IDCANCEL);
}

// OK adjusts the stored options. Type 2 turns a bottom tread option of 7 into 3, and a type 3
// channel turns step position 2 into 0. Type 0 and a type 3 non-channel profile keep theirs.
TEST_F(Construction_, OkCorrectsStartOptionAndStepPosition)
{
    struct Case {
        int type;
        bool channel;
        int btmtread, dstep_pos;
        int btmtread_after, dstep_pos_after;
    };
    const Case cases[] = {
        {2, false, 7, 2, 3, 2},
        {0, false, 5, 1, 5, 1},
        {3, true, 8, 2, 8, 0},
        {3, false, 6, 2, 6, 2},
    };
    for (const Case& c : cases) {
        D d;
        d.m_constr = Construction(c.type);
        if (c.channel)
            d.m_constr.m_profile = Channel();
        d.m_constr.m_btmtread = c.btmtread;
        d.m_constr.m_dstep_pos = c.dstep_pos;
        kctest::ShowDialog(d);
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(d.m_constr.m_btmtread, c.btmtread_after) << c.type;
        EXPECT_EQ(d.m_constr.m_dstep_pos, c.dstep_pos_after) << c.type;
    }
}

TEST_F(Construction_, OnTheScreen)
{
    D d;
    d.m_constr = Construction(3, 10.0);
    // Field 1 puts the first focus on ID_OUTER, as the next check confirms.
    d.m_focus_field = 1;
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetFocusItem(), D::ID_OUTER);
    stairdlg::ScreenshotAndFit(d, "construction-kind",
                               {D::ID_BEAMS, D::ID_STRINGERS, D::ID_PROFILE, D::ID_OUTER_LABEL, D::ID_SPACE, KC_IDOK,
                                KC_IDCANCEL, D::ID_HELP},
                               {D::RADIOS[0], D::RADIOS[1], D::RADIOS[2], D::RADIOS[3]});
    d.PressButton(KC_IDCANCEL);
}

}  // namespace
