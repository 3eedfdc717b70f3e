/*
 * Tests the dialog for spiral-stair step measures. It covers the front and back undercuts at their
 * outer and inner ends, the step thickness and the standard angle, with an edge mode for each
 * side. Fill gives every dialog the same starting values. The tests then check that a parallel
 * edge copies its outer undercut into the hidden inner one, that the section picture shows half
 * the sum of the four undercuts, which field takes the focus, and the accepted ranges.
 * m_from_steps decides whether the angle field can be edited at all.
 */
#include "dialogs/stair/DlgSpiralSteps.h"

#include <wx/textctrl.h>

#include "tests/dialogs/stair/SpiralDialogFixture.h"

namespace {

using D = DlgSpiralSteps;
using kctest::RunModal;
using stairdlg::Object;
using spiraltest::PictureText;

class SpiralSteps : public spiraltest::Fixture {
protected:
    // The opener's values: both edges parallel, undercuts 20 at the front and 25 at the back.
    static void Fill(DlgSpiralSteps& d)
    {
        // Both edges start parallel, so inner and outer start equal.
        d.m_front_outer = d.m_front_inner = 20.0;
        d.m_back_outer = d.m_back_inner = 25.0;
        // 45 = (20 + 20 + 25 + 25) / 2, the same formula the later checks use.
        d.m_undercut_sum = 45.0;
        d.m_step_thickness = 40.0;
        d.m_walk_width = 1000.0;
        d.m_std_angle = 24.0;
        // The angle limits are computed from 500 and 1000 rather than set; the range test expects
        // 2.865° to 60.000° from them.
        SpiralStepAngleLimits(500.0, 1000.0, d.m_max_angle, d.m_min_angle);
        d.m_front_mode = d.m_back_mode = SPIRAL_EDGE_PARALLEL;
        d.m_post_variant = 3;
        d.m_from_steps = 1;
        // With m_from_steps at 1, field 5 opens on the angle field.
        d.m_focus_field = 5;
    }
    void SetUp() override
    {
        spiraltest::Fixture::SetUp();
        Fill(d);
    }

    DlgSpiralSteps d;
};

TEST_F(SpiralSteps, ParallelEdgesTakeTheOuterUndercutAndTheSectionShowsTheSum)
{
    kctest::ShowDialog(d);
    EXPECT_EQ(KCFromUtf8(std::string(d.GetTitle().utf8_str())), u"Stufenmaße");
    EXPECT_EQ(d.GetItemText(D::ID_FRONT_OUTER), u"20.0 mm");
    EXPECT_EQ(d.GetItemText(D::ID_ANGLE), u"24.000°");
    EXPECT_EQ(d.GetFocusItem(), D::ID_ANGLE);
    EXPECT_FALSE(d.GetItem(D::ID_FRONT_INNER)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_BACK_INNER)->IsShown());
    // The section shows the 45 from Fill with two decimals.
    EXPECT_EQ(PictureText(d, D::ID_SECTION, 0), "45.00");
    EXPECT_EQ(PictureText(d, D::ID_PLAN, 0), "1000.0 mm");
    KeepShot(d, "DlgSpiralSteps",
             {D::ID_FRONT_LABEL, D::ID_BACK_LABEL, KC_IDOK, KC_IDCANCEL, D::ID_HELP, D::ID_FRONT_PARALLEL,
              D::ID_FRONT_TANGENTIAL, D::ID_FRONT_FREE, D::ID_BACK_PARALLEL, D::ID_BACK_TANGENTIAL, D::ID_BACK_FREE});

    TypeAndLeave(d, D::ID_FRONT_OUTER, u"35", false);
    EXPECT_EQ(d.m_front_outer, 35.0);
    EXPECT_EQ(d.m_front_inner, 35.0) << "the hidden inner end follows";
    // (35 + 35 + 25 + 25) / 2 = 60, which the section then shows as "60.00".
    EXPECT_EQ(d.m_undercut_sum, (35.0 + 35.0 + 25.0 + 25.0) / 2.0);
    EXPECT_EQ(PictureText(d, D::ID_SECTION, 0), "60.00");
    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{18});
}

TEST_F(SpiralSteps, AFreeEdgeShowsItsInnerFieldAndParallelCopiesTheOuterValue)
{
    // Because the front edge is parallel, opening replaces this stored 12 with the outer 20.
    d.m_front_inner = 12.0;  // as stored, not yet made parallel
    kctest::ShowDialog(d);
    EXPECT_EQ(d.m_front_inner, 20.0) << "parallel at opening";
    d.PressButton(D::ID_FRONT_FREE);
    EXPECT_EQ(d.m_front_mode, SPIRAL_EDGE_FREE);
    // Index 2 is the third radio of the front group, the free one.
    EXPECT_EQ(d.GetRadioGroup(D::ID_FRONT_PARALLEL), 2);
    EXPECT_TRUE(d.GetItem(D::ID_FRONT_INNER)->IsShown());
    EXPECT_EQ(d.GetItemText(D::ID_FRONT_INNER), u"20.0 mm") << "with its last value";
    EXPECT_EQ(Object(d, D::ID_PLAN, 1).size(), 26u) << "the freely chosen edge's drawing";
    TypeAndLeave(d, D::ID_FRONT_INNER, u"8", false);
    EXPECT_EQ(d.m_front_inner, 8.0);
    EXPECT_EQ(d.m_front_outer, 20.0);
    // Only the front inner end changed: (8 + 20 + 25 + 25) / 2 = 39.
    EXPECT_EQ(d.m_undercut_sum, (8.0 + 20.0 + 25.0 + 25.0) / 2.0);
    TypeAndLeave(d, D::ID_FRONT_OUTER, u"30", false);
    // On a free edge, editing the outer end leaves the inner end alone.
    EXPECT_EQ(d.m_front_inner, 8.0) << "a free edge keeps its inner end";

    d.PressButton(D::ID_FRONT_PARALLEL);
    EXPECT_FALSE(d.GetItem(D::ID_FRONT_INNER)->IsShown());
    // Switching back to parallel overwrites the inner 8 with the current outer 30.
    EXPECT_EQ(d.m_front_inner, 30.0);
    // the plan follows the modes: back edge tangential from (160, 185), front parallel from
    // (160, 235)
    d.PressButton(D::ID_BACK_TANGENTIAL);
    const auto back = Object(d, D::ID_PLAN, 2);
    const auto front = Object(d, D::ID_PLAN, 1);
    EXPECT_EQ(std::vector<int>(back.begin(), back.end()),
              (std::vector<int>{256, 10, 640, 652, 160, 185, 660, 460, 140, 642, 649}));
    EXPECT_EQ(std::vector<int>(front.begin(), front.end()),
              (std::vector<int>{256, 10, 640, 652, 160, 235, 660, 460, 300, 642, 649}));
    // Unlike parallel, tangential does not copy the outer value into the inner end.
    EXPECT_EQ(d.m_back_inner, 25.0) << "tangential keeps the inner end";
}

TEST_F(SpiralSteps, ModesOutsideTheRadiosMarkNone)
{
    // Both values lie outside the three radio indices, so neither group shows a selection.
    d.m_front_mode = 3;
    d.m_back_mode = -1;
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetRadioGroup(D::ID_FRONT_PARALLEL), -1);
    EXPECT_EQ(d.GetRadioGroup(D::ID_BACK_PARALLEL), -1);
}

TEST_F(SpiralSteps, FocusAndTheAngleField)
{
    struct Case {
        int from_steps, focus_field;
        int focused;
        bool read_only;
    };
    // When the angle is editable, fields 5, 9 and -1 all focus the angle. When the angle is
    // read-only, 5 and 9 move the focus to the back outer undercut instead. Field 2 focuses the
    // front outer undercut and field 4 the thickness in every case.
    const Case cases[] = {
        {1, 5, D::ID_ANGLE, false},       {1, 9, D::ID_ANGLE, false},     {1, -1, D::ID_ANGLE, false},
        {1, 2, D::ID_FRONT_OUTER, false}, {1, 4, D::ID_THICKNESS, false}, {0, 5, D::ID_BACK_OUTER, true},
        {0, 9, D::ID_BACK_OUTER, true},   {0, 4, D::ID_THICKNESS, true},
    };
    for (const Case& c : cases) {
        DlgSpiralSteps dlg;
        Fill(dlg);
        dlg.m_from_steps = c.from_steps;
        dlg.m_focus_field = c.focus_field;
        kctest::ShowDialog(dlg);
        EXPECT_EQ(dlg.GetFocusItem(), c.focused) << c.from_steps << "/" << c.focus_field;
        EXPECT_EQ(!static_cast<wxTextCtrl*>(dlg.GetItem(D::ID_ANGLE))->IsEditable(), c.read_only);
        if (c.read_only) {
            // the total angle is given: the field checks nothing
            TypeAndLeave(dlg, D::ID_ANGLE, u"500", false);
            EXPECT_EQ(dlg.m_std_angle, 24.0);
            EXPECT_TRUE(notifier.m_messages.empty());
        }
    }
}

TEST_F(SpiralSteps, RangesOfTheMeasuresAndTheAngle)
{
    struct Case {
        int field;
        std::u16string typed;
        // A pointer to member lets each case name the field whose value is read back.
        double D::*member;
        double value;
        std::u16string message;  // empty: accepted
    };
    const std::u16string undercut = u"Das Maß muss hier zwischen 0.0 mm und 100.0 mm liegen.";
    // Bounds are inclusive: 100 and 5 and 60 are accepted, while 100,1, -1, 4,9, 60,1 and 2,8 are
    // refused. A refused entry keeps the value from Fill.
    const Case cases[] = {
        {D::ID_FRONT_OUTER, u"100", &D::m_front_outer, 100.0, u""},
        {D::ID_BACK_OUTER, u"100,1", &D::m_back_outer, 25.0, undercut},
        {D::ID_BACK_OUTER, u"-1", &D::m_back_outer, 25.0, undercut},
        {D::ID_THICKNESS, u"5", &D::m_step_thickness, 5.0, u""},
        {D::ID_THICKNESS, u"4,9", &D::m_step_thickness, 40.0,
         u"Das Maß muss hier zwischen 5.0 mm und 150.0 mm liegen."},
        {D::ID_ANGLE, u"60", &D::m_std_angle, 60.0, u""},
        {D::ID_ANGLE, u"60,1", &D::m_std_angle, 24.0, u"Das Maß muss hier zwischen 2.865° und 60.000° liegen."},
        {D::ID_ANGLE, u"2,8", &D::m_std_angle, 24.0, u"Das Maß muss hier zwischen 2.865° und 60.000° liegen."},
    };
    for (const Case& c : cases) {
        notifier.m_messages.clear();
        DlgSpiralSteps dlg;
        Fill(dlg);
        kctest::ShowDialog(dlg);
        TypeAndLeave(dlg, c.field, c.typed, !c.message.empty());
        EXPECT_EQ(dlg.*c.member, c.value) << KCToUtf8(c.typed);
        EXPECT_EQ(KCToUtf8(LastMessage()), KCToUtf8(c.message));
    }
}

TEST_F(SpiralSteps, OkChecksTheFocusedFieldFirst)
{
    const int result = RunModal(d, [&] {
        // The focus comes first so that Enter checks the back outer field before the dialog
        // closes.
        kctest::SendFocus(d.GetItem(D::ID_BACK_OUTER), wxEVT_SET_FOCUS);
        d.SetItemText(D::ID_BACK_OUTER, u"30");
        d.PressEnter();
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_back_outer, 30.0);
    // The back edge is parallel, so the inner end follows. The sum becomes (20 + 20 + 30 + 30) / 2
    // = 50.
    EXPECT_EQ(d.m_back_inner, 30.0);
    EXPECT_EQ(d.m_undercut_sum, 50.0);
}

}  // namespace
