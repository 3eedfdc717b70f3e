/*
 * Runs the spiral stair's dimensions dialog. The constructor binds each length and angle field to
 * a record member with its range; fields whose values change the walking width redraw the step
 * picture through NewWalkWidth. OnInitDialog hides the four plan fields, and DrawPictures then
 * shows only those that SpiralDimPlaces gives a place for the current wall mode and construction
 * picture. The stair angle is either typed or computed from the step angle via m_stair, and
 * ByStepsSwitch keeps the field's read-only state in step with that. Changing the walking side or
 * returning from the step dialog redraws both pictures and the angle.
 */
#include "dialogs/stair/DlgSpiralDim.h"

#include "dialogs/stair/DlgSpiralSteps.h"
#include "dialogs/stair/pictures/ACSymbolSets.h"
#include "dialogs/stair/pictures/SpiralPictures.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

namespace {

using D = DlgSpiralDim;

constexpr char16_t kAskAdaptStepAngle[] = u"Der Stufenwinkel muss angepasst werden. Anpassen ?";
constexpr int kFieldW = 64, kFieldH = 18;

// Template 440 × 258 dialog units, places in client pixels: the plan at the left with the
// storey height over it (the other fields are placed by the plan), the step picture, the
// stair angle, the walking area and the buttons at the right. The pictures come first, so
// that the fields placed on them lie above them.
const KCDlgItem kRows[] = {
    {D::ID_PLAN, KCDlgKind::Picture, u"txt_pbd1", 0, 0, 350, 400, KC_DS_PIXELS},
    {D::ID_STEP, KCDlgKind::Picture, u"txt_pbd2", 398, 12, 250, 130, KC_DS_PIXELS},
    {D::ID_STOREY_LABEL, KCDlgKind::Label, u"", 6, 11, 112, 15, KC_DS_PIXELS},
    {D::ID_STOREY, KCDlgKind::Edit, u"", 120, 8, kFieldW, kFieldH, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_SPINDLE, KCDlgKind::Edit, u"", 163, 105, kFieldW, kFieldH, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_CEILING, KCDlgKind::Edit, u"", 163, 70, kFieldW, kFieldH, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_WALL, KCDlgKind::Edit, u"", 13, 339, kFieldW, kFieldH, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_INNER_WALL, KCDlgKind::Edit, u"", 333, 242, kFieldW, kFieldH, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_BY_STEPS, KCDlgKind::CheckBox, u"", 398, 156, 258, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_ANGLE_LABEL, KCDlgKind::Label, u"", 398, 192, 120, 18, KC_DS_PIXELS},
    {D::ID_ANGLE, KCDlgKind::Edit, u"", 540, 190, 90, kFieldH, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_INNER_WALKING, KCDlgKind::CheckBox, u"", 398, 222, 258, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"", 398, 330, 124, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 528, 330, 124, 26, KC_DS_PIXELS},
    {D::ID_HELP, KCDlgKind::Button, u"", 398, 364, 124, 26, KC_DS_PIXELS},
};

}  // namespace

DlgSpiralDim::DlgSpiralDim(const DlgSpiralDimRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 440, 258, kRows), DlgSpiralDimRecord(record)
{
    // A diameter or wall measure accepted changes the walking width the step picture shows.
    AddLengthField(ID_SPINDLE, m_spindle_d, 10.0, m_ceiling_d - 500.0).OnAccepted([this](double) { NewWalkWidth(); });
    // A smaller ceiling narrows the spindle's range; a spindle now too large stays until its
    // own field is left again.
    AddLengthField(ID_CEILING, m_ceiling_d, 1000.0, 20000.0).OnAccepted([this](double ceiling) {
        // The new ceiling diameter becomes the spindle's upper limit, always 500 less than the
        // ceiling. For example, a ceiling of 2000 allows a spindle of 10 to 1500.
        Field(ID_SPINDLE)->Limits(10.0, ceiling - 500.0);
        NewWalkWidth();
    });
    AddLengthField(ID_WALL, m_wall_distance, 0.0, 1000.0).OnAccepted([this](double) { NewWalkWidth(); });
    // The storey height feeds neither the walking width nor a picture, so it has no accept
    // handler.
    AddLengthField(ID_STOREY, m_storey_height, 100.0, 9000.0);
    AddLengthField(ID_INNER_WALL, m_inner_wall, 0.0, 1000.0).OnAccepted([this](double) { NewWalkWidth(); });
    // While the angle follows from the steps its field is read-only and not read back.
    AddAngleField(ID_ANGLE, m_stair_angle, 45.0, 720.0).When([this] { return m_by_steps == 0; });
    SetHelp(ID_HELP, HELP_CONTEXT);
    // Each check box re-reads its own state in its handler, so the handlers need no argument.
    BindClick(ID_BY_STEPS, [this] { ByStepsSwitch(); });
    BindClick(ID_INNER_WALKING, [this] { InnerWalkingSwitch(); });
    // A click anywhere on the step picture opens the step dialog.
    BindPictureClick(ID_STEP, DlgClickForm::WholePicture, [this](int) { EditSteps(); });
}

int DlgSpiralDim::FocusFieldId(int focus_field)
{
    // The index order must match the record's m_focus_field numbering. For example, 2 gives
    // ID_WALL and 5 gives ID_ANGLE, while 6 or -1 gives 0.
    static constexpr int kIds[] = {ID_SPINDLE, ID_CEILING, ID_WALL, ID_STOREY, ID_INNER_WALL, ID_ANGLE};
    return focus_field >= 0 && focus_field <= 5 ? kIds[focus_field] : 0;
}

bool DlgSpiralDim::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    m_dlg_colour = AC_DIALOG_BACKGROUND;
    SetToolTip(ID_CEILING, u"Deckendurchmesser");
    SetToolTip(ID_STOREY, u"Geschosshöhe");
    SetToolTip(KC_IDOK, u"Übernehmen der Maße");
    SetToolTip(KC_IDCANCEL, u"Abbrechen und die alten Maße beibehalten");
    SetToolTip(ID_HELP, u"Hier rufen sie die Online-Hilfe zu diesem Dialogfenster auf");
    // These four fields start hidden; DrawPictures shows again only those that have a place in the
    // current mode.
    for (const int id : {ID_SPINDLE, ID_CEILING, ID_WALL, ID_INNER_WALL})
        ShowItem(id, false);
    PlacePicture(ID_PLAN, 0, 0, 350, 400);
    // a little wider than the template's, for the whole text
    PlaceControl(ID_STOREY_LABEL, 6, 11, 112, 15);
    SetItemText(ID_STOREY_LABEL, u"Geschosshöhe FF-FF:");
    PlaceControl(ID_STOREY, 120, 8, kFieldW, kFieldH);
    ShowField(ID_STOREY);
    SetItemText(ID_BY_STEPS, u"Konstruktion nach Steigungen und Stufenmaßen");
    SetItemText(ID_ANGLE_LABEL, u"Treppenwinkel:");
    SetItemText(ID_INNER_WALKING, u"Gehbereich innen (Bogentreppe):");
    SetCheck(ID_INNER_WALKING, m_inner_walking ? 1 : 0);
    SetDefaultButton(KC_IDOK);
    // DrawPictures places the plan fields, so it must run before the focus check below, which only
    // focuses a shown field.
    DrawPictures();
    // The box must be checked before ByStepsSwitch, because that method reads the box to set
    // m_by_steps and the angle field's read-only state.
    SetCheck(ID_BY_STEPS, m_by_steps ? 1 : 0);
    ByStepsSwitch();
    if (const int id = FocusFieldId(m_focus_field); id && GetItem(id) && GetItem(id)->IsShown())
        FocusItem(id);
    return false;
}

void DlgSpiralDim::DrawPictures()
{
    SetCaption(m_wall_mode ? u"Spindeltreppe nach Wandmaßen" : u"Spindeltreppe nach Maßen");
    const SpiralDimFieldPlaces at = SpiralDimPlaces(m_wall_mode, m_constr_picture);
    // Construction picture 3 labels the spindle field as an inner diameter; any other picture
    // labels it as the spindle tube.
    const char16_t* spindle_tip = m_constr_picture == 3 ? u"Innendurchmesser" : u"Spindelrohr";
    const auto place = [&](int id, int x, int y, const char16_t* tip) {
        // A negative x means this field has no place in the current mode, so it stays hidden as
        // OnInitDialog left it.
        if (x < 0)
            return;
        ShowItem(id, true);
        if (tip)
            SetToolTip(id, tip);
        PlaceControl(id, x, y, kFieldW, kFieldH);
        ShowField(id);
    };
    place(ID_SPINDLE, at.spindle_x, at.spindle_y, spindle_tip);
    place(ID_CEILING, at.ceiling_x, at.ceiling_y, nullptr);
    place(ID_WALL, at.wall_x, at.wall_y, u"Äußerer Wandabstand");
    place(ID_INNER_WALL, at.inner_wall_x, at.inner_wall_y, u"Innere Wanddicke");
    // The plan is drawn after the fields are placed, with the same mode and picture that chose
    // their places.
    DrawSpiralDimPlan(&Plotbadge(ID_PLAN), m_dlg_colour, m_wall_mode, m_constr_picture);
    DrawStepPicture();
}

void DlgSpiralDim::DrawStepPicture()
{
    const double* e = m_step_data;
    const SpiralDimStepTexts texts{e[SPIRAL_DATA_WALK_WIDTH],  e[SPIRAL_DATA_FRONT_INNER], e[SPIRAL_DATA_BACK_INNER],
                                   e[SPIRAL_DATA_FRONT_OUTER], e[SPIRAL_DATA_BACK_OUTER],  m_step_angle};
    DrawSpiralDimStep(&Plotbadge(ID_STEP), m_dlg_colour, m_front_edge_mode, m_back_edge_mode, m_constr_picture,
                      texts);
}

void DlgSpiralDim::NewWalkWidth()
{
    // Without a stair the previous walking width stays and nothing is redrawn.
    if (!m_stair)
        return;
    double inner = 0.0;
    // GetUsableRadii returns the outer radius and writes the inner one through its last argument.
    // The walking width is their difference: outer 1000 and inner 150 give 850.
    const double outer = m_stair->GetUsableRadii(m_ceiling_d, m_wall_distance, m_spindle_d, m_inner_wall, inner);
    m_step_data[SPIRAL_DATA_WALK_WIDTH] = outer - inner;
    DrawStepPicture();
}

void DlgSpiralDim::ShowAngle()
{
    // The computed rotation is shown only when both the steps mode is on and a stair exists;
    // otherwise the typed angle is shown. Either value is written with two decimals, for example
    // "270.00°".
    const double angle = m_by_steps && m_stair ? m_stair->GetTotalRotation(m_step_angle) : m_stair_angle;
    SetItemText(ID_ANGLE, KCFormatString(u"%.2f°", angle));
}

void DlgSpiralDim::ByStepsSwitch()
{
    m_by_steps = GetCheck(ID_BY_STEPS) ? 1 : 0;
    SetReadOnly(ID_ANGLE, m_by_steps != 0);
    ShowAngle();
}

bool DlgSpiralDim::StepAngleLimits(double& largest, double& smallest) const
{
    if (!m_stair)
        return false;
    double inner = 0.0;
    // Passing 0 selects the inner walking side when the box is checked, and 1 selects the other
    // side.
    const double outer = m_stair->GetWalkingAreaRadii(m_inner_walking ? 0 : 1, m_ceiling_d, m_wall_distance,
                                                      m_spindle_d, m_inner_wall, inner);
    SpiralStepAngleLimits(inner, outer, largest, smallest);
    return true;
}

void DlgSpiralDim::InnerWalkingSwitch()
{
    m_inner_walking = GetCheck(ID_INNER_WALKING) ? 1 : 0;
    double largest = 0.0, smallest = 0.0;
    // Only a step angle outside the limits of the newly chosen walking side triggers the question.
    if (StepAngleLimits(largest, smallest) && (m_step_angle > largest || m_step_angle < smallest)) {
        if (KCNotifyUser(kAskAdaptStepAngle, u"", KC_MB_YESNO) != KC_IDYES) {
            // On "No" the flag and the box are switched back, and the pictures and angle stay as
            // they were.
            m_inner_walking = m_inner_walking ? 0 : 1;
            SetCheck(ID_INNER_WALKING, m_inner_walking);
            return;
        }
        // The step angle is moved just inside the violated limit. For example, with a largest
        // angle of 30, a step angle of 32 becomes 29.9; with a smallest angle of 10, a step angle
        // of 8 becomes 10.1.
        m_step_angle = m_step_angle > largest ? largest - 0.1 : smallest + 0.1;
    }
    DrawPictures();
    ShowAngle();
}

void DlgSpiralDim::EditSteps()
{
    // This blocks opening the step dialog from a picture click that arrives while this dialog is
    // closing.
    if (IsClosing())
        return;
    DlgSpiralStepsRecord steps;
    SpiralStepDataToSteps(*this, steps);
    if (!StepAngleLimits(steps.m_max_angle, steps.m_min_angle)) {
        // Without a stair, the step dialog gets the wide range of 0 to 180.
        steps.m_max_angle = 180.0;
        steps.m_min_angle = 0.0;
    }
    DlgSpiralSteps d(steps);
    // If a test has set a runner, the runner answers in place of the modal dialog.
    const int answer = m_steps_runner ? m_steps_runner(d) : d.DoModal(this);
    if (answer != KC_IDOK)
        return;
    // Only OK copies the step values back; redrawing and the angle then follow the new step angle.
    SpiralStepDataFromSteps(d.Record(), *this);
    DrawPictures();
    ShowAngle();
    FocusItem(KC_IDOK);
}
