// The railing side dialogs on the real widgets: railing type, notches, rails and bars, foot
// bracket, spacing, handrail and handrail endings, one flow each through clicks and typed
// fields, with screenshots whose texts must fit their controls.

#include "dialogs/railing/DlgBanBooms.h"
#include "dialogs/railing/DlgBanConstr.h"
#include "dialogs/railing/DlgBanDist.h"
#include "dialogs/railing/DlgBanFB.h"
#include "dialogs/railing/DlgBanHREndings.h"
#include "dialogs/railing/DlgBanHandrail.h"
#include "dialogs/railing/DlgBanNotches.h"

#include <wx/textctrl.h>

#include "tests/dialogs/stair/PlainDialogs.h"
#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using stairdlg::ClickAuto;

class RailingSides : public plaintest::PlainDialogs {
protected:
    static ProfileRecord Section(int kind, double b, double h, double t = 0.0)
    {
        ProfileRecord p;
        p.m_kind = kind;
        p.m_b = b;
        p.m_h = h;
        p.m_t = t;
        return p;
    }
    bool Shown(KCDialog& d, int id) { return d.GetItem(id)->IsShown(); }
    bool Enabled(KCDialog& d, int id) { return d.GetItem(id)->IsEnabled(); }
    std::string Text(KCDialog& d, int id) { return KCToUtf8(d.GetItemText(id)); }
};

TEST_F(RailingSides, RailingType)
{
    DlgBanConstrRecord r;
    r.m_nbooms = 2;
    r.m_fill = 2 | 0x80;
    r.m_fill_nbeams = 3;
    r.m_corner_posts = r.m_round_posts_only = 1;
    r.m_profile_upper_boom = Section(3, 40.0, 5.0);
    r.m_fb_valid = 2;
    DlgBanConstr d(r);
    std::vector<DlgBanNotchesRecord> notches;
    d.SetNotchesRun([&](DlgBanNotchesRecord& n) {
        notches.push_back(n);
        n.m_value = 25.0;
        return KC_IDOK;
    });
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Geländer-Typ"));
    EXPECT_EQ(Text(d, BAN_CONSTR_CONTINUOUS), "durchgehende Stäbe");
    EXPECT_EQ(d.GetCheck(BAN_CONSTR_CONTINUOUS), 1);
    EXPECT_EQ(Text(d, BAN_CONSTR_COUNT), "5");
    EXPECT_FALSE(Shown(d, BAN_CONSTR_FB_USED)) << "the foot bracket has its own dialog";
    KeepShot(d, "railing-type-along",
             {BAN_CONSTR_NO_BOOM, BAN_CONSTR_LOWER_BOOM, BAN_CONSTR_TWO_BOOMS, BAN_CONSTR_FILL_NONE, BAN_CONSTR_FILL_AREA,
              BAN_CONSTR_FILL_VERTICAL, BAN_CONSTR_FILL_ALONG, BAN_CONSTR_CONTINUOUS, BAN_CONSTR_COUNT_LABEL});

    // the count: leading digits, bounded
    TypeAndLeave(d, BAN_CONSTR_COUNT, u"60", false);
    EXPECT_EQ(Text(d, BAN_CONSTR_COUNT), "52");
    EXPECT_EQ(d.m_fill_nbeams, 50);
    TypeAndLeave(d, BAN_CONSTR_COUNT, u"abc", false);
    EXPECT_EQ(d.m_fill_nbeams, 0);

    // one boom: along-running bars are dropped with their continuity
    d.PressButton(BAN_CONSTR_LOWER_BOOM);
    EXPECT_EQ(d.m_fill, 1);
    EXPECT_EQ(Text(d, BAN_CONSTR_CONTINUOUS), "durchgehende Gurte");
    EXPECT_EQ(d.GetCheck(BAN_CONSTR_CONTINUOUS), 0);
    EXPECT_TRUE(Shown(d, BAN_CONSTR_BOOM0_POST));
    EXPECT_TRUE(Shown(d, BAN_CONSTR_NOTCH_BOOM0_POST));
    EXPECT_FALSE(Enabled(d, BAN_CONSTR_FILL_ALONG));

    // two booms, vertical bars: the joints around the current type picture
    d.PressButton(BAN_CONSTR_TWO_BOOMS);
    d.PressButton(BAN_CONSTR_FILL_VERTICAL);
    EXPECT_EQ(d.m_fill, 4);
    EXPECT_TRUE(Shown(d, BAN_CONSTR_BOOM1_POST)) << "the booms differ";
    TypeAndLeave(d, BAN_CONSTR_BAR_BOOM0, u"150", false);
    EXPECT_EQ(d.m_dbeamboom0, 150.0);
    TypeAndLeave(d, BAN_CONSTR_BAR_BOOM0, u"150.1", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -60.0 mm und 150.0 mm liegen.");
    EXPECT_EQ(d.m_dbeamboom0, 150.0);
    TypeAndLeave(d, BAN_CONSTR_BAR_BOOM1, u"-60", false);
    EXPECT_EQ(d.m_dbeamboom1, -60.0);
    KeepShot(d, "railing-type-vertical",
             {BAN_CONSTR_NOTCH_LABEL, BAN_CONSTR_MAX_LABEL, BAN_CONSTR_BAR_BOOM0, BAN_CONSTR_BOOM0_POST, 1526, 1527, 1528,
              1529, 1541});

    // a joint through the notches dialog
    d.PressButton(BAN_CONSTR_NOTCH_BOOM0_POST);
    ASSERT_EQ(notches.size(), 1u);
    EXPECT_EQ(notches[0].m_mode, 6);
    EXPECT_EQ(notches[0].m_notched_profile.m_b, d.m_profile_lower_boom.m_b);
    EXPECT_EQ(notches[0].m_min, -60.0);
    EXPECT_EQ(d.m_dboompost0, 25.0);
    EXPECT_EQ(Text(d, BAN_CONSTR_BOOM0_POST), "25.0 mm");

    // the post picker: corner posts admit only round sections here
    browser.chosen = Section(1, 40.0, 40.0);
    dlgtest::ClickPicture(d, BAN_CONSTR_POST_PIC, 20, 20);
    ASSERT_TRUE(kctest::WaitFor([&] { return !notifier.m_messages.empty() && LastMessage() != u"Das Maß muss hier zwischen -60.0 mm und 150.0 mm liegen."; }));
    EXPECT_EQ(LastMessage(), u"Wenn Eckpfosten verwendet werden, sind hier für Pfosten nur runde Profile erlaubt.");
    EXPECT_EQ(d.m_profile_post.m_kind, r.m_profile_post.m_kind);
    ASSERT_FALSE(browser.runs.empty());
    EXPECT_EQ(browser.runs.back().m_mode, 6);

    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_EQ(d.m_fb_valid, 2);
}

TEST_F(RailingSides, Notches)
{
    DlgBanNotchesRecord r;
    r.m_connecting_profile = Section(5, 42.4, 42.4, 3.2);
    r.m_notched_profile = Section(3, 30.0, 5.0, 5.0);
    r.m_mode = 6;
    r.m_value = 3.0;
    {
        DlgBanNotches d(r);
        kctest::ShowDialog(d);
        EXPECT_EQ(Text(d, BAN_NOTCH_CONNECTING_LABEL), "Pfosten:");
        EXPECT_EQ(Text(d, BAN_NOTCH_NOTCHED_LABEL), "Untergurt:");
        EXPECT_TRUE(Enabled(d, BAN_NOTCH_VALUE));
        d.SetRadioGroup(BAN_NOTCH_FLUSH, 0);
        d.PressButton(BAN_NOTCH_FLUSH);
        EXPECT_NEAR(d.m_value, 6.219, 0.001);
        EXPECT_EQ(Text(d, BAN_NOTCH_VALUE), "6.2 mm");
        EXPECT_FALSE(Enabled(d, BAN_NOTCH_VALUE));
        d.SetRadioGroup(BAN_NOTCH_FLUSH, 1);
        d.PressButton(BAN_NOTCH_EXTENDED);
        EXPECT_TRUE(Enabled(d, BAN_NOTCH_VALUE));
        EXPECT_EQ(Text(d, BAN_NOTCH_VALUE), "6.2 mm");
        KeepShot(d, "notches", {BAN_NOTCH_FLUSH, BAN_NOTCH_EXTENDED, BAN_NOTCH_REFRESH, BAN_NOTCH_CONNECTING_LABEL,
                                BAN_NOTCH_NOTCHED_LABEL});
        d.PressButton(KC_IDCANCEL);
    }
    // a value typed and confirmed with Enter arrives
    DlgBanNotches d(r);
    const int answer = kctest::RunModal(d, [&] {
        kctest::SendFocus(d.GetItem(BAN_NOTCH_VALUE), wxEVT_SET_FOCUS);
        d.FocusItem(BAN_NOTCH_VALUE);
        d.SetItemText(BAN_NOTCH_VALUE, u"12");
        d.PressEnter();
    });
    EXPECT_EQ(answer, KC_IDOK);
    EXPECT_EQ(d.m_value, 12.0);
}

TEST_F(RailingSides, RailsAndBars)
{
    DlgBanBoomsRecord r;
    r.m_fill_flags = 4 | 0x80;
    r.m_start_kind = r.m_exit_kind = -3.0;
    r.m_allowed_ends = BAN_ALLOW_START_POST | BAN_ALLOW_EXIT_POST;
    r.m_post_distance = 5.0;
    r.m_bar_gap_max = 110.0;
    r.m_hide_parallel_start = 1;
    DlgBanBooms d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Gurte / Stäbe"));
    EXPECT_EQ(d.GetFocusItem(), BAN_ENDS_START_VALUE);
    EXPECT_FALSE(Enabled(d, BAN_ENDS_EXIT_VALUE)) << "one post distance for both ends";
    EXPECT_EQ(Text(d, BAN_ENDS_BAR_LABEL), "max. Abstand zwischen den Stäben:");
    EXPECT_EQ(Text(d, BAN_ENDS_BAR_FIELD), "110.0 mm");
    static_cast<wxTextCtrl*>(d.GetItem(BAN_ENDS_START_VALUE))->SetValue("7.5 mm");
    EXPECT_EQ(Text(d, BAN_ENDS_EXIT_VALUE), "7.5 mm") << "mirrored while typed";
    KeepShot(d, "rails-and-bars",
             {BAN_ENDS_START_SQUARE, BAN_ENDS_START_VERTICAL, BAN_ENDS_START_POST, BAN_ENDS_EXIT_NOT_BENT,
              BAN_ENDS_EXIT_PARALLEL, BAN_ENDS_BAR_LABEL});

    // "vertikal" at the start, its offset field; the exit keeps the post
    d.PressButton(BAN_ENDS_START_VERTICAL);
    EXPECT_EQ(d.m_start_kind, -2.0);
    EXPECT_EQ(d.GetCheck(BAN_ENDS_START_VERTICAL), 1);
    EXPECT_TRUE(Enabled(d, BAN_ENDS_EXIT_VALUE));
    TypeAndLeave(d, BAN_ENDS_START_VALUE, u"6000", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -1500.0 mm und 5000.0 mm liegen.");
    TypeAndLeave(d, BAN_ENDS_START_VALUE, u"-40", false);
    EXPECT_EQ(d.m_start_offset, -40.0);
    ClickAuto(d, BAN_ENDS_EXIT_NOT_BENT);
    EXPECT_EQ(d.m_bend_mask, 8);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);

    // the spiral twin shows its offsets in degrees
    DlgBanBoomsRecord s;
    s.m_spiral = 1;
    s.m_fill_flags = 1;
    s.m_start_kind = -1.0;
    s.m_exit_kind = -2.0;
    s.m_start_offset = 12.5;
    DlgBanBooms sd(s);
    kctest::ShowDialog(sd);
    EXPECT_EQ(Text(sd, BAN_ENDS_START_VALUE), "12.50°");
    kctest::SendFocus(sd.GetItem(BAN_ENDS_START_VALUE), wxEVT_KILL_FOCUS);
    kctest::Settle(30);
    EXPECT_EQ(Text(sd, BAN_ENDS_START_VALUE), "12.500°");
    EXPECT_FALSE(Shown(sd, BAN_ENDS_BAR_FIELD));
    sd.PressButton(KC_IDCANCEL);
}

TEST_F(RailingSides, FootBracket)
{
    DlgBanFBRecord r;
    r.m_fb_use = 0;
    r.m_fb_profile = Section(3, 100.0, 10.0);
    DlgBanFB d(r);
    d.SetNotchesRun([](DlgBanNotchesRecord& n) {
        EXPECT_EQ(n.m_mode, 7);
        n.m_value = 25.0;
        return KC_IDOK;
    });
    kctest::ShowDialog(d);
    EXPECT_TRUE(Enabled(d, BAN_FB_USE));
    for (int id : {BAN_FB_CONTINUOUS, BAN_FB_POST_DIST, BAN_FB_DIST_STEPS, BAN_FB_DIST_LANDING, BAN_FB_NOTCH})
        EXPECT_FALSE(Enabled(d, id)) << id;
    dlgtest::ClickPicture(d, BAN_FB_PICKER, 20, 20);
    kctest::Settle(30);
    EXPECT_TRUE(browser.runs.empty()) << "the picker is inert without a foot bracket";

    ClickAuto(d, BAN_FB_USE);
    EXPECT_EQ(d.m_fb_use, 1);
    ClickAuto(d, BAN_FB_CONTINUOUS);
    EXPECT_EQ(d.m_fb_use, 2);
    EXPECT_FALSE(Shown(d, BAN_FB_POST_DIST));
    EXPECT_FALSE(Shown(d, BAN_FB_NOTCH));
    ClickAuto(d, BAN_FB_USE);
    EXPECT_EQ(d.m_fb_use, 0);
    EXPECT_EQ(d.GetCheck(BAN_FB_CONTINUOUS), 0);
    ClickAuto(d, BAN_FB_USE);
    EXPECT_EQ(d.m_fb_use, 1);
    EXPECT_TRUE(Shown(d, BAN_FB_POST_DIST));

    d.PressButton(BAN_FB_NOTCH);
    EXPECT_EQ(Text(d, BAN_FB_POST_DIST), "25.0 mm");
    TypeAndLeave(d, BAN_FB_POST_DIST, u"120", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -100.0 mm und 100.0 mm liegen.");
    TypeAndLeave(d, BAN_FB_DIST_LANDING, u"1600", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -500.0 mm und 1500.0 mm liegen.");
    ClickAuto(d, BAN_FB_OVER_STEP);
    EXPECT_EQ(d.m_fb_mask, 1);
    KeepShot(d, "foot-bracket", {BAN_FB_USE, BAN_FB_CONTINUOUS, BAN_FB_OVER_STEP, BAN_FB_PERPENDICULAR_BOX,
                                 BAN_FB_PROFILE_LABEL});
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.m_post_distance, 25.0);
}

TEST_F(RailingSides, Spacing)
{
    DlgBanDistRecord r;
    r.m_fill = 4;
    r.m_nbooms = 2;
    r.m_upper_perpendicular = 1;
    r.m_handrail_h = r.m_lower_member_h = 40.0;
    r.m_align_handrail = 2;
    r.m_align_lower = 1;
    r.m_lower_boom_dlnd = 300.0;
    {
        DlgBanDist d(r);
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Abstände / Stäbe"));
        d.PressButton(BAN_DIST_COMPUTE);
        EXPECT_EQ(Text(d, BAN_DIST_LANDING), "10.0 mm");
        TypeAndLeave(d, BAN_DIST_LOWER, u"2600", true);
        EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -500.0 mm und 2500.0 mm liegen.");
        KeepShot(d, "spacing", {BAN_DIST_FROM_TOP, BAN_DIST_UPPER_PERP, BAN_DIST_LOWER_PERP, BAN_DIST_BASELINE});
        d.PressButton(KC_IDOK);
        EXPECT_EQ(d.GetResult(), KC_IDOK);
        EXPECT_EQ(BanDistAlignWord(d), 1 + 8 + 64);
        EXPECT_EQ(d.m_lower_boom_dlnd, 10.0);
    }
    // the spiral twin: the lower boom hanging below the upper reference
    r.m_spiral = 1;
    DlgBanDist d(r);
    kctest::ShowDialog(d);
    ClickAuto(d, BAN_DIST_BASELINE);
    EXPECT_EQ(Text(d, BAN_DIST_LANDING), "900.0 mm");
    EXPECT_FALSE(Enabled(d, BAN_DIST_LOWER));
    EXPECT_FALSE(Enabled(d, BAN_DIST_LOWER_PERP));
    TypeAndLeave(d, BAN_DIST_LANDING, u"850", false);
    ClickAuto(d, BAN_DIST_BASELINE);
    EXPECT_EQ(Text(d, BAN_DIST_LANDING), "300.0 mm");
    ClickAuto(d, BAN_DIST_BASELINE);
    EXPECT_EQ(Text(d, BAN_DIST_LANDING), "850.0 mm");
    KeepShot(d, "spacing-spiral", {BAN_DIST_BASELINE, BAN_DIST_LOWER_PERP});
    TypeAndLeave(d, BAN_DIST_UPPER, u"2600", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -500.0 mm und 1000.0 mm liegen.");
    d.PressButton(KC_IDCANCEL);
}

TEST_F(RailingSides, Handrail)
{
    DlgBanHandrailRecord r;
    r.m_fill = 4;
    r.m_nbooms = 1;
    r.m_dhr_post = 10.0;
    r.m_fb_valid = 1;
    r.m_focus_field = BAN_HR_FOCUS_POST_HR_DZ;
    r.m_inner_side = 1;
    r.m_mirrored = 1;
    r.m_post_top_straight = 1;
    r.m_post_profile = Section(5, 42.4, 42.4);
    r.m_handrail_profile = Section(5, 42.4, 42.4);
    DlgBanHandrail d(r);
    d.SetNotchesRun([](DlgBanNotchesRecord& n) {
        EXPECT_EQ(n.m_mode, 1);
        EXPECT_EQ(n.m_value, -2.0) << "the gap goes in negated";
        EXPECT_EQ(n.m_max, 100.0);
        n.m_value = 25.0;
        return KC_IDOK;
    });
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetFocusItem(), BAN_HR_POST_HR_DZ);
    EXPECT_EQ(Text(d, BAN_HR_SIDE_LABEL), "Innen:");
    EXPECT_FALSE(Enabled(d, BAN_HR_POST_FILL));
    EXPECT_EQ(Text(d, BAN_HR_POST_FILL), "-10.0 mm");
    EXPECT_TRUE(Shown(d, BAN_HR_POST_FB));
    EXPECT_FALSE(Enabled(d, BAN_HR_POST_FB));
    TypeAndLeave(d, BAN_HR_DHR_POST, u"40", false);
    EXPECT_EQ(Text(d, BAN_HR_POST_FILL), "-40.0 mm");
    TypeAndLeave(d, BAN_HR_DHR, u"350", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -300.0 mm und 300.0 mm liegen.");
    d.PressButton(BAN_HR_NOTCH);
    EXPECT_EQ(d.m_post_hr_dz, -25.0);
    KeepShot(d, "handrail", {BAN_HR_POST_TOP, BAN_HR_SIDE_LABEL});
    ClickAuto(d, BAN_HR_POST_TOP);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.m_post_top_straight, 0);
    EXPECT_EQ(d.m_post_fill_d, -40.0);

    // Enter while a field holds a new entry: the entry is checked and stored
    r.m_focus_field = BAN_HR_FOCUS_DHR;
    DlgBanHandrail e(r);
    const int answer = kctest::RunModal(e, [&] {
        e.SetItemText(BAN_HR_DHR, u"77");
        e.PressEnter();
    });
    EXPECT_EQ(answer, KC_IDOK);
    EXPECT_EQ(e.m_dhr, 77.0);
}

TEST_F(RailingSides, HandrailEndings)
{
    DlgBanHREndingsRecord r;
    r.m_start_shape = HR_END_CRANKED;
    r.m_start_crank = 150.0;
    r.m_exit_shape = HR_END_VERTICAL;
    r.m_exit_crank = 200.0;
    r.m_inner_side = 1;
    r.m_handrail_no = 0;
    r.m_picked_end = 1;
    DlgBanHREndings d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Enden des 1. Handlaufes innen"));
    EXPECT_EQ(d.GetFocusItem(), BAN_HR_EXIT_OFFSET);
    EXPECT_EQ(d.GetCheck(BAN_HR_START_CRANKED), 1);
    EXPECT_EQ(Text(d, BAN_HR_START_CRANK), "150.0 mm");
    EXPECT_FALSE(Shown(d, BAN_HR_INVISIBLE));
    EXPECT_TRUE(Enabled(d, BAN_HR_EXIT_PARALLEL));
    EXPECT_FALSE(Enabled(d, BAN_HR_START_PARALLEL));
    KeepShot(d, "handrail-endings", {BAN_HR_START_SQUARE, BAN_HR_START_VERTICAL, BAN_HR_START_CRANKED,
                                     BAN_HR_START_NOT_BENT, BAN_HR_EXIT_PARALLEL, BAN_HR_START_LABEL});
    d.PressButton(BAN_HR_START_SQUARE);
    EXPECT_FALSE(Shown(d, BAN_HR_START_CRANK));
    EXPECT_EQ(d.GetFocusItem(), BAN_HR_START_OFFSET);
    TypeAndLeave(d, BAN_HR_START_OFFSET, u"6000", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -1500.0 mm und 5000.0 mm liegen.");
    d.PressButton(BAN_HR_START_CRANKED);
    EXPECT_EQ(Text(d, BAN_HR_START_CRANK), "150.0 mm");
    TypeAndLeave(d, BAN_HR_START_CRANK, u"0", true);
    EXPECT_EQ(d.m_start_crank, 150.0) << "a crank of 0 would mean vertical";
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
    EXPECT_EQ(HandrailCrankValue(d.m_start_shape, d.m_start_crank), 150.0);

    // the spiral twin: offsets as angles, no options
    r.m_spiral = 1;
    r.m_start_offset = 10.0;
    r.m_exit_offset = 400.0;
    DlgBanHREndings s(r);
    kctest::ShowDialog(s);
    EXPECT_EQ(s.GetTitle(), wxString::FromUTF8("Enden des 1. Handlaufes innen"));
    EXPECT_EQ(Text(s, BAN_HR_START_OFFSET), "10.00°");
    EXPECT_FALSE(Shown(s, BAN_HR_START_NOT_BENT));
    EXPECT_FALSE(Shown(s, BAN_HR_EXIT_PARALLEL));
    KeepShot(s, "handrail-endings-spiral", {BAN_HR_START_SQUARE, BAN_HR_START_VERTICAL, BAN_HR_START_CRANKED,
                                            BAN_HR_EXIT_LABEL, BAN_HR_START_LABEL});
    TypeAndLeave(s, BAN_HR_START_OFFSET, u"200", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen -180.000° und 180.000° liegen.");
    TypeAndLeave(s, BAN_HR_EXIT_OFFSET, u"4000", false);
    EXPECT_EQ(s.m_exit_offset, 4000.0) << "the exit reaches -500..5000°";
    s.PressButton(KC_IDCANCEL);
}

}  // namespace
