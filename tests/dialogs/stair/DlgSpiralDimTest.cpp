/*
 * Tests the spiral stair dimensions dialog against a real spiral stair built in SetUp. SetUp also
 * keeps a copy of that stair, and TearDown compares the two, so any write to the stair fails the
 * test. Each record is filled from the stair by FillDlgSpiralDim and then given a focus field, a
 * wall mode and a construction picture. The tests cover the opening texts and step picture texts,
 * how wall mode and the picture move and show fields, and the entry ranges. They also cover the
 * steps tickbox that drives the angle, the question when the walking side changes, the injected
 * steps runner, and OK taking an entry that still has focus.
 */
#include "dialogs/stair/DlgSpiralDim.h"

#include <cmath>
#include <memory>
#include <numbers>

#include <wx/textctrl.h>

#include "dialogs/stair/DlgSpiralSteps.h"
#include "tests/dialogs/stair/SpiralDialogFixture.h"
#include "tests/model/RealStairs.h"
#include "tests/model/StairCompare.h"

namespace {

using D = DlgSpiralDim;
using kctest::RunModal;
using spiraltest::PictureText;

class SpiralDim : public spiraltest::Fixture {
protected:
    void SetUp() override
    {
        spiraltest::Fixture::SetUp();
        stair = realstairs::SpiralStair(1, 4);
        copy = std::make_unique<ACSpiralStair>(*stair);
    }
    void TearDown() override
    {
        stair_compare::ExpectSpiralStairsEqual(*stair, *copy, "the dialog only reads the stair");
        spiraltest::Fixture::TearDown();
    }
    // Focus field 3 is the storey height field, as the opening test checks.
    DlgSpiralDimRecord Record(int focus = 3, int wall_mode = 0, int picture = 1)
    {
        DlgSpiralDimRecord r;
        FillDlgSpiralDim(*stair, focus, r);
        r.m_wall_mode = wall_mode;
        r.m_constr_picture = picture;
        return r;
    }
    // The largest and smallest step angle, worked from the walking area's radii.
    void Limits(const DlgSpiralDimRecord& r, double& largest, double& smallest) const
    {
        // GetWalkingAreaRadii returns the outer radius and writes the inner one to ri. Side 0 is
        // passed for the inner walking area and 1 for the outer one.
        double ri = 0.0;
        const double ro = stair->GetWalkingAreaRadii(r.m_inner_walking ? 0 : 1, r.m_ceiling_d, r.m_wall_distance,
                                                     r.m_spindle_d, r.m_inner_wall, ri);
        // An angle whose chord on radius r is c equals 2·asin(c / 2r). The largest angle gives a
        // 500 mm chord on the inner radius, and the smallest gives a 50 mm chord on the outer
        // radius, both turned into degrees. For ri = 500 the largest is 2·asin(0.5) = 60°.
        largest = 2.0 * std::asin(500.0 / (2.0 * ri)) * 180.0 / std::numbers::pi;
        smallest = 2.0 * std::asin(50.0 / (2.0 * ro)) * 180.0 / std::numbers::pi;
    }
    // The item is cast to a text control, so this helper only holds for the dialog's edit fields.
    static bool Editable(KCDialog& d, int id) { return static_cast<wxTextCtrl*>(d.GetItem(id))->IsEditable(); }

    // The dialog reads stair. copy is taken in SetUp, before any test step, and TearDown compares
    // the two.
    std::unique_ptr<ACSpiralStair> stair;
    std::unique_ptr<ACSpiralStair> copy;
};

TEST_F(SpiralDim, OpeningTextsFieldsAndPictures)
{
    D d(Record());
    kctest::ShowDialog(d);
    EXPECT_EQ(KCFromUtf8(std::string(d.GetTitle().utf8_str())), u"Spindeltreppe nach Maßen");
    EXPECT_EQ(d.GetItemText(D::ID_STOREY_LABEL), u"Geschosshöhe FF-FF:");
    EXPECT_EQ(d.GetItemText(D::ID_BY_STEPS), u"Konstruktion nach Steigungen und Stufenmaßen");
    EXPECT_EQ(d.GetItemText(D::ID_ANGLE_LABEL), u"Treppenwinkel:");
    EXPECT_EQ(d.GetItemText(D::ID_INNER_WALKING), u"Gehbereich innen (Bogentreppe):");
    EXPECT_EQ(d.GetItemText(D::ID_STOREY), KCFormatString(u"%.1f mm", stair->m_dim.m_storey_h));
    EXPECT_EQ(d.GetItemText(D::ID_CEILING), KCFormatString(u"%.1f mm", stair->m_dim.m_outer_d));
    EXPECT_EQ(d.GetItemText(D::ID_SPINDLE), KCFormatString(u"%.1f mm", stair->m_dim.m_inner_d));
    EXPECT_EQ(d.GetFocusItem(), D::ID_STOREY) << "focus field 3";
    EXPECT_EQ(plaintest::Selection(d, D::ID_STOREY).first, 0);
    EXPECT_EQ(d.GetDefaultButton(), KC_IDOK);
    // the step picture's six texts
    const double* e = d.m_step_data;
    EXPECT_EQ(PictureText(d, D::ID_STEP, 0), KCToUtf8(KCFormatString(u"%.1f mm", e[SPIRAL_DATA_WALK_WIDTH])));
    EXPECT_EQ(PictureText(d, D::ID_STEP, 3), KCToUtf8(KCFormatString(u"%.1f mm", e[SPIRAL_DATA_FRONT_OUTER])));
    EXPECT_EQ(PictureText(d, D::ID_STEP, 4), KCToUtf8(KCFormatString(u"%.1f mm", e[SPIRAL_DATA_BACK_OUTER])));
    EXPECT_EQ(PictureText(d, D::ID_STEP, 5), KCToUtf8(KCFormatString(u"%.2f°", d.m_step_angle)));
    // Text 1 stays empty unless the front edge is freely chosen; the steps picture test below
    // checks the free case.
    if (d.m_front_edge_mode != SPIRAL_EDGE_FREE)
        EXPECT_EQ(PictureText(d, D::ID_STEP, 1), "");
    stairdlg::ScreenshotAndFit(d, "DlgSpiralDim", {D::ID_STOREY_LABEL, D::ID_ANGLE_LABEL, KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                               {D::ID_BY_STEPS, D::ID_INNER_WALKING});
    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{18});
}

TEST_F(SpiralDim, FieldsByModeAndConstruction)
{
    struct Case {
        int wall_mode, picture;
        const char16_t* caption;
        bool wall, inner_wall;
        wxRect spindle, ceiling;
        const char16_t* spindle_tip;
    };
    // The expected field rectangles are given relative to this point. Wall mode lifts the spindle
    // field from cy - 135 to cy - 155 and the ceiling field from cy - 170 to cy - 180.
    const int cx = 193, cy = 240;
    const Case cases[] = {
        {0, 1, u"Spindeltreppe nach Maßen", false, false, {cx - 30, cy - 135, 64, 18}, {cx - 30, cy - 170, 64, 18},
         u"Spindelrohr"},
        {0, 3, u"Spindeltreppe nach Maßen", false, false, {cx - 30, cy - 135, 64, 18}, {cx - 30, cy - 170, 64, 18},
         u"Innendurchmesser"},
        {1, 1, u"Spindeltreppe nach Wandmaßen", true, false, {cx - 30, cy - 155, 64, 18}, {cx - 30, cy - 180, 64, 18},
         u"Spindelrohr"},
        {1, 2, u"Spindeltreppe nach Wandmaßen", true, false, {cx - 30, cy - 155, 64, 18}, {cx - 30, cy - 180, 64, 18},
         u"Spindelrohr"},
        {1, 3, u"Spindeltreppe nach Wandmaßen", true, true, {cx - 30, cy - 155, 64, 18}, {cx - 30, cy - 180, 64, 18},
         u"Innendurchmesser"},
    };
    for (const Case& c : cases) {
        // The trace reads as two digits, for example 13 for wall mode 1 with picture 3.
        SCOPED_TRACE(c.wall_mode * 10 + c.picture);
        D d(Record(9, c.wall_mode, c.picture));
        kctest::ShowDialog(d);
        EXPECT_EQ(KCFromUtf8(std::string(d.GetTitle().utf8_str())), c.caption);
        EXPECT_EQ(d.GetFocusItem(), 0) << "focus field 9 names no field";
        EXPECT_EQ(d.GetItemRect(D::ID_SPINDLE), c.spindle);
        EXPECT_EQ(d.GetItemRect(D::ID_CEILING), c.ceiling);
        EXPECT_EQ(d.GetToolTip(D::ID_SPINDLE), c.spindle_tip);
        EXPECT_EQ(d.GetItem(D::ID_WALL)->IsShown(), c.wall);
        EXPECT_EQ(d.GetItem(D::ID_INNER_WALL)->IsShown(), c.inner_wall);
        // The wall field sits at cy + 99 with picture 1 and at cy + 102 otherwise. The inner wall
        // field is shown only in wall mode with picture 3.
        if (c.wall)
            EXPECT_EQ(d.GetItemRect(D::ID_WALL), wxRect(cx - 180, c.picture == 1 ? cy + 99 : cy + 102, 64, 18));
        if (c.inner_wall) {
            EXPECT_EQ(d.GetItemRect(D::ID_INNER_WALL), wxRect(cx + 140, cy + 2, 64, 18));
            stairdlg::ScreenshotAndFit(d, "DlgSpiralDim-walls", {KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                                       {D::ID_BY_STEPS, D::ID_INNER_WALKING});
        }
    }
}

TEST_F(SpiralDim, EditChecks)
{
    struct Case {
        int id;
        const char16_t* text;
        bool accepted;
        double D::*member;
        double value;  // the member after the entry
    };
    // The cases run in order on one dialog, so each sees the values the earlier ones left. With
    // the ceiling at 2500 a spindle of 2000 is taken, but once the ceiling drops to 2000 the same
    // spindle is refused and 1500 is taken.
    DlgSpiralDimRecord r = Record();
    r.m_ceiling_d = 2500.0;
    r.m_spindle_d = 200.0;
    const Case cases[] = {
        {D::ID_SPINDLE, u"2000", true, &D::m_spindle_d, 2000.0},
        {D::ID_SPINDLE, u"2001", false, &D::m_spindle_d, 2000.0},
        {D::ID_SPINDLE, u"9", false, &D::m_spindle_d, 2000.0},
        {D::ID_CEILING, u"999", false, &D::m_ceiling_d, 2500.0},
        {D::ID_CEILING, u"2000", true, &D::m_ceiling_d, 2000.0},  // the spindle of 2000 stays ...
        {D::ID_SPINDLE, u"2000", false, &D::m_spindle_d, 2000.0},  // ... until its field is left
        {D::ID_SPINDLE, u"1500", true, &D::m_spindle_d, 1500.0},
        {D::ID_STOREY, u"9001", false, &D::m_storey_height, r.m_storey_height},
        {D::ID_STOREY, u"2800", true, &D::m_storey_height, 2800.0},
        {D::ID_ANGLE, u"44", false, &D::m_stair_angle, r.m_stair_angle},
        {D::ID_ANGLE, u"720", true, &D::m_stair_angle, 720.0},
    };
    D d(r);
    kctest::ShowDialog(d);
    for (const Case& c : cases) {
        SCOPED_TRACE(KCToUtf8(c.text));
        notifier.m_messages.clear();
        // The last argument is true exactly for the entries expected to be refused. A refused
        // entry leaves the member at its previous value.
        TypeAndLeave(d, c.id, c.text, !c.accepted);
        EXPECT_EQ(notifier.m_messages.size(), c.accepted ? 0u : 1u);
        EXPECT_EQ(d.*c.member, c.value);
    }
    // 721 lies one degree above the upper bound the message names.
    TypeAndLeave(d, D::ID_ANGLE, u"721", true);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 45.000° und 720.000° liegen.");
    // wall mode: the wall and inner wall fields
    D w(Record(0, 1, 3));
    kctest::ShowDialog(w);
    TypeAndLeave(w, D::ID_WALL, u"1001", true);
    TypeAndLeave(w, D::ID_INNER_WALL, u"120", false);
    EXPECT_EQ(w.m_inner_wall, 120.0);
    // inch mode: the stair angle is read in degrees
    SetMeasuringUnit(1);
    D inch(Record());
    kctest::ShowDialog(inch);
    TypeAndLeave(inch, D::ID_ANGLE, u"90", false);
    EXPECT_EQ(inch.m_stair_angle, 90.0);
}

TEST_F(SpiralDim, TheAngleFollowsTheStepsWhileTicked)
{
    // Focus field 5 is the angle field. With by_steps 0 the angle is editable and shows the stored
    // 300.
    DlgSpiralDimRecord r = Record(5);
    r.m_by_steps = 0;
    r.m_stair_angle = 300.0;
    D d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetItemText(D::ID_ANGLE), u"300.00°");
    EXPECT_TRUE(Editable(d, D::ID_ANGLE));
    EXPECT_EQ(d.GetFocusItem(), D::ID_ANGLE);
    // Ticking makes the field read-only and fills it with the stair's total rotation for the
    // current step angle, leaving m_stair_angle untouched.
    stairdlg::ClickAuto(d, D::ID_BY_STEPS);
    EXPECT_EQ(d.m_by_steps, 1);
    EXPECT_FALSE(Editable(d, D::ID_ANGLE));
    EXPECT_EQ(d.GetItemText(D::ID_ANGLE), KCFormatString(u"%.2f°", stair->GetTotalRotation(d.m_step_angle)));
    // the read-only field is not read back
    TypeAndLeave(d, D::ID_ANGLE, u"100", false);
    EXPECT_EQ(d.m_stair_angle, 300.0);
    // Unticking shows the stored 300.00° again and makes the field editable.
    stairdlg::ClickAuto(d, D::ID_BY_STEPS);
    EXPECT_EQ(d.m_by_steps, 0);
    EXPECT_TRUE(Editable(d, D::ID_ANGLE));
    EXPECT_EQ(d.GetItemText(D::ID_ANGLE), u"300.00°");
}

TEST_F(SpiralDim, TheWalkingAreaSideAdaptsTheStepAngleAfterTheQuestion)
{
    DlgSpiralDimRecord r = Record();
    // Both sides' limits are worked from the same record. The inner side allows the larger largest
    // angle because its radius is smaller, so 500 / 2r is bigger.
    double outer_largest = 0.0, outer_smallest = 0.0, inner_largest = 0.0, inner_smallest = 0.0;
    r.m_inner_walking = 0;
    Limits(r, outer_largest, outer_smallest);
    r.m_inner_walking = 1;
    Limits(r, inner_largest, inner_smallest);
    ASSERT_GT(inner_largest, outer_largest) << "the inner area lies on the smaller radius";
    // on the inner side an angle the outer area cannot take; the box goes to the outer side
    r.m_step_angle = 0.5 * (inner_largest + outer_largest);
    struct Case {
        int answer;
        int ticked;
        double angle;
    };
    // Answering No keeps the box ticked and the angle. Yes unticks the box and pulls the angle to
    // 0.1 below the outer side's largest.
    const Case cases[] = {{KC_IDNO, 1, r.m_step_angle}, {KC_IDYES, 0, outer_largest - 0.1}};
    for (const Case& c : cases) {
        D d(r);
        kctest::ShowDialog(d);
        notifier.m_messages.clear();
        notifier.m_answer = c.answer;
        stairdlg::ClickAuto(d, D::ID_INNER_WALKING);
        // Exactly one question is asked in both cases.
        EXPECT_EQ(Messages(), std::vector<std::string>{"Der Stufenwinkel muss angepasst werden. Anpassen ?"});
        EXPECT_EQ(d.GetCheck(D::ID_INNER_WALKING), c.ticked);
        EXPECT_EQ(d.m_inner_walking, c.ticked);
        EXPECT_NEAR(d.m_step_angle, c.angle, 1e-9);
        EXPECT_EQ(PictureText(d, D::ID_STEP, 5), KCToUtf8(KCFormatString(u"%.2f°", c.angle)));
    }
    // an angle both areas take: no question
    notifier.m_messages.clear();
    // outer_largest - 1 lies below both largest angles and, as the assertion checks, above both
    // smallest ones, so switching to the inner side needs no change.
    r.m_inner_walking = 0;
    r.m_step_angle = outer_largest - 1.0;
    ASSERT_GT(r.m_step_angle, std::max(outer_smallest, inner_smallest));
    D d(r);
    kctest::ShowDialog(d);
    stairdlg::ClickAuto(d, D::ID_INNER_WALKING);
    EXPECT_TRUE(notifier.m_messages.empty());
    EXPECT_EQ(d.m_inner_walking, 1);
    EXPECT_EQ(d.m_step_angle, outer_largest - 1.0);
}

TEST_F(SpiralDim, TheStepPictureOpensTheStepMeasures)
{
    DlgSpiralDimRecord r = Record();
    r.m_by_steps = 1;
    double largest = 0.0, smallest = 0.0;
    Limits(r, largest, smallest);
    for (const int answer : {KC_IDCANCEL, KC_IDOK}) {
        D d(r);
        DlgSpiralStepsRecord seen;
        // The runner stands in for the modal steps dialog. It records the record that dialog was
        // built with, edits the angle and the front edge, and returns the chosen button.
        d.m_steps_runner = [&](DlgSpiralSteps& steps) {
            seen = steps.Record();
            steps.m_std_angle = seen.m_std_angle - 2.0;
            steps.m_front_mode = SPIRAL_EDGE_FREE;
            steps.m_front_inner = 33.0;
            return answer;
        };
        kctest::ShowDialog(d);
        const std::vector<std::int16_t> before = stairdlg::DisplayList(d, D::ID_STEP);
        dlgtest::ClickPicture(d, D::ID_STEP, 50, 50);
        // The steps dialog opens at focus field 5. It carries the dimension dialog's angle, outer
        // front edge, construction picture and steps flag, plus the angle limits that Limits works
        // out.
        EXPECT_EQ(seen.m_focus_field, 5);
        EXPECT_EQ(seen.m_std_angle, r.m_step_angle);
        EXPECT_EQ(seen.m_front_outer, r.m_step_data[SPIRAL_DATA_FRONT_OUTER]);
        EXPECT_EQ(seen.m_post_variant, r.m_constr_picture);
        EXPECT_EQ(seen.m_from_steps, 1);
        EXPECT_NEAR(seen.m_max_angle, largest, 1e-9);
        EXPECT_NEAR(seen.m_min_angle, smallest, 1e-9);
        // Cancel leaves the angle, the edge mode and the step picture's display list as they were
        // before the click.
        if (answer == KC_IDCANCEL) {
            EXPECT_EQ(d.m_step_angle, r.m_step_angle);
            EXPECT_EQ(d.m_front_edge_mode, r.m_front_edge_mode);
            EXPECT_EQ(stairdlg::DisplayList(d, D::ID_STEP), before);
            continue;
        }
        // OK takes the runner's values: the angle 2 lower and the free front edge with its 33 mm.
        // The angle field then shows the new total rotation, and focus moves to OK.
        EXPECT_EQ(d.m_step_angle, r.m_step_angle - 2.0);
        EXPECT_EQ(d.m_front_edge_mode, SPIRAL_EDGE_FREE);
        EXPECT_EQ(d.m_step_data[SPIRAL_DATA_FRONT_INNER], 33.0);
        EXPECT_EQ(PictureText(d, D::ID_STEP, 1), "33.0 mm") << "a freely chosen edge shows its dimension";
        EXPECT_EQ(d.GetItemText(D::ID_ANGLE), KCFormatString(u"%.2f°", stair->GetTotalRotation(d.m_step_angle)));
        EXPECT_EQ(d.GetFocusItem(), KC_IDOK);
    }
}

// A diameter or wall measure accepted shows the walking width it gives in the step picture; a
// value refused or the storey height leaves it as it was.
TEST_F(SpiralDim, TheStepPictureShowsTheWalkingWidthOfTheNewMeasures)
{
    struct Case {
        int wall_mode, picture, id;
        const char16_t* text;
        bool accepted;
    };
    const Case cases[] = {
        {0, 1, D::ID_CEILING, u"2000", true},   {0, 1, D::ID_CEILING, u"3000", true},
        {0, 1, D::ID_SPINDLE, u"300", true},    {0, 1, D::ID_CEILING, u"999", false},
        {0, 1, D::ID_STOREY, u"2800", true},    {1, 1, D::ID_WALL, u"120", true},
        {1, 3, D::ID_INNER_WALL, u"150", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KCToUtf8(c.text));
        D d(Record(3, c.wall_mode, c.picture));
        kctest::ShowDialog(d);
        const std::string before = PictureText(d, D::ID_STEP, 0);
        notifier.m_messages.clear();
        TypeAndLeave(d, c.id, c.text, !c.accepted);
        double inner = 0.0;
        // The expected walking width is the usable outer radius minus the inner one, worked from
        // the dialog's members after the entry.
        const double outer = stair->GetUsableRadii(d.m_ceiling_d, d.m_wall_distance, d.m_spindle_d, d.m_inner_wall, inner);
        const std::string want = KCToUtf8(KCFormatString(u"%.1f mm", outer - inner));
        // The storey height and refused entries leave text 0 as before. Diameter entries must
        // change it, while wall entries only have to match the width worked out above.
        const bool moves = c.accepted && c.id != D::ID_STOREY;
        EXPECT_EQ(PictureText(d, D::ID_STEP, 0), moves ? want : before);
        if (moves && c.id != D::ID_WALL && c.id != D::ID_INNER_WALL) {
            EXPECT_NE(want, before);
        }
        if (c.id == D::ID_CEILING && c.accepted && c.text == std::u16string_view(u"2000"))
            stairdlg::ScreenshotAndFit(d, "DlgSpiralDim-narrower", {KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                                       {D::ID_BY_STEPS, D::ID_INNER_WALKING});
    }
}

TEST_F(SpiralDim, OkTakesTheAcceptedValuesCancelNone)
{
    for (const int button : {KC_IDOK, KC_IDCANCEL}) {
        D d(Record());
        // The storey field is set but never left, so only the check OK runs on the focused field
        // can take the 2990.
        const int result = RunModal(d, [&] {
            d.SetItemText(D::ID_STOREY, u"2990");  // still focused: OK checks it
            d.PressButton(button);
        });
        EXPECT_EQ(result, button);
        if (button == KC_IDOK)
            EXPECT_EQ(d.Record().m_storey_height, 2990.0);
    }
}

}  // namespace
