/*
 * Edits the landing-step mode and thickness held in m_constr, which must be filled before the
 * dialog opens because OnInitDialog reads both values from it. The four radios and the four
 * pictures all route through SelectMode. SelectMode stores the mode in m_constr.m_lnd_dstep_pos
 * and turns it into a radio index through kRadioOfMode, since the radio group's order differs from
 * the mode numbers. The "like the steps" check box drives ToggleThickness, which either writes the
 * -1 marker or brings back a positive thickness.
 */
#include "dialogs/stair/DlgConstr1.h"

namespace {

using D = DlgConstr1;

constexpr KCDlgItem kRows[] = {
    {D::PICTURES[0], KCDlgKind::Picture, nullptr, 10, 15, 64, 64, KC_DS_PIXELS},
    {D::PICTURES[1], KCDlgKind::Picture, nullptr, 197, 15, 64, 64, KC_DS_PIXELS},
    {D::PICTURES[2], KCDlgKind::Picture, nullptr, 10, 130, 64, 64, KC_DS_PIXELS},
    {D::PICTURES[3], KCDlgKind::Picture, nullptr, 197, 130, 64, 64, KC_DS_PIXELS},
    // the radio group in its order: top flush, like the steps, bottom flush, dimension entry
    {D::ID_TOP, KCDlgKind::Radio, u"", 7, 51, 100, 11, KC_DS_GROUP | KC_DS_AUTO},
    {D::ID_LIKE, KCDlgKind::Radio, u"", 7, 122, 100, 11, KC_DS_AUTO},
    {D::ID_BOTTOM, KCDlgKind::Radio, u"", 131, 51, 80, 11, KC_DS_AUTO},
    {D::ID_ENTRY, KCDlgKind::Radio, u"", 131, 122, 80, 11, KC_DS_AUTO},
    {D::ID_DIMENSION, KCDlgKind::Edit, u"", 91, 82, 40, 11, KC_DS_RIGHT},
    {D::ID_THICKNESS_LABEL, KCDlgKind::Label, u"", 7, 146, 72, 10},
    {D::ID_THICKNESS, KCDlgKind::Edit, u"", 80, 144, 42, 12, KC_DS_RIGHT},
    {D::ID_LIKE_STEPS, KCDlgKind::CheckBox, u"", 130, 145, 70, 11, KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"", 7, 166, 62, 14},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 76, 166, 62, 14},
    {D::ID_HELP, KCDlgKind::Button, u"", 145, 166, 62, 14},
};

// The same coordinates as the picture rows, applied again by PlacePicture in OnInitDialog.
constexpr int kPictureX[4] = {10, 197, 10, 197};
constexpr int kPictureY[4] = {15, 15, 130, 130};
// The radio group's index of each landing-step mode, and the mode of each picture.
constexpr int kRadioOfMode[4] = {1, 0, 2, 3};
// Example: picture 0 (top flush) gives mode 1, and kRadioOfMode[1] is 0, the first radio ID_TOP;
// mode 0 (like the steps) gives radio 1, ID_LIKE.
constexpr int kModeOfPicture[4] = {1, 2, 0, 3};

}  // namespace

DlgConstr1::DlgConstr1() : DlgParamBase(DlgFamily::Stair, u"", 215, 186, kRows)
{
    // The dimension may be negative, from -300 to 300; the thickness must lie between 1 and 300.
    AddLengthField(ID_DIMENSION, m_constr.m_lnd_dstep_top, -300.0, 300.0);
    AddLengthField(ID_THICKNESS, m_constr.m_lnd_step_d, 1.0, 300.0);
    SetHelp(ID_HELP, 18);
    BindClick(ID_TOP, [this] { SelectMode(1); });
    BindClick(ID_BOTTOM, [this] { SelectMode(2); });
    BindClick(ID_LIKE, [this] { SelectMode(0); });
    BindClick(ID_ENTRY, [this] { SelectMode(3); });
    for (int k = 0; k < 4; ++k)
        BindPictureClick(PICTURES[k], DlgClickForm::WholePicture, [this, k](int) { SelectMode(kModeOfPicture[k]); });
    BindClick(ID_LIKE_STEPS, [this] { ToggleThickness(); });
}

bool DlgConstr1::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Besteck an Podesten");
    SetItemText(ID_TOP, u"Oberkante bündig");
    SetItemText(ID_BOTTOM, u"Unterkante bündig");
    SetItemText(ID_LIKE, u"wie Stufen");
    SetItemText(ID_ENTRY, u"Maßeingabe");
    SetItemText(ID_THICKNESS_LABEL, u"Stufenstärke Podest");
    SetItemText(ID_LIKE_STEPS, u"wie Stufen");
    PlaceControl(ID_DIMENSION, 136, 133, 60, 18);
    for (int k = 0; k < 4; ++k) {
        PlacePicture(PICTURES[k], kPictureX[k], kPictureY[k]);
        m_symbols[k].InitTreadSymbol(&Plotbadge(PICTURES[k]));
        // Pictures are drawn as landing-step variants 1 to 4, in the same order as PICTURES.
        m_symbols[k].DrawLandingStep(k + 1, 0);
        DefineClickRegion(PICTURES[k], 0);
    }
    // A thickness of zero or less means "like the steps", so the box starts ticked.
    m_thickness_like_steps = m_constr.m_lnd_step_d <= 0.0 ? 1 : 0;
    const int mode = m_constr.m_lnd_dstep_pos;
    // A stored mode outside 0 to 3 leaves no radio selected.
    m_mode_radio = mode >= 0 && mode <= 3 ? kRadioOfMode[mode] : -1;
    if (mode == 3) {
        ShowField(ID_DIMENSION);
        FocusItem(ID_DIMENSION);
    } else {
        ShowFieldNotApplicable(ID_DIMENSION);
    }
    SetRadioGroup(ID_TOP, m_mode_radio);
    SetCheck(ID_LIKE_STEPS, m_thickness_like_steps);
    // ToggleThickness reads the check box back, so it must follow SetCheck; it also sets the
    // thickness field's state for the opening view.
    ToggleThickness();
    // Returns false, the same value DlgConstruction returns after it has set the focus itself.
    return false;
}

void DlgConstr1::SelectMode(int mode)
{
    // An out-of-range mode changes neither m_constr nor the radios.
    if (mode < 0 || mode > 3)
        return;
    m_constr.m_lnd_dstep_pos = mode;
    SetRadioGroup(ID_TOP, kRadioOfMode[mode]);
    if (mode == 3) {
        ShowField(ID_DIMENSION);
        FocusItem(ID_DIMENSION);
    } else {
        ShowFieldNotApplicable(ID_DIMENSION);
    }
}

void DlgConstr1::ToggleThickness()
{
    m_thickness_like_steps = GetCheck(ID_LIKE_STEPS);
    // Reads the radio group on each check-box click too, so m_mode_radio stays current.
    m_mode_radio = GetRadioGroup(ID_TOP);
    if (m_thickness_like_steps) {
        ShowFieldNotApplicable(ID_THICKNESS);
        // -1 is the "like the steps" marker; the summary in DlgConstructionData shows "wie Stufen"
        // for any thickness that is not above zero.
        m_constr.m_lnd_step_d = -1.0;
        return;
    }
    // Unticking the box after the marker gives a default of 40 mm; a thickness that is already
    // positive is kept.
    if (m_constr.m_lnd_step_d <= 0.0)
        m_constr.m_lnd_step_d = 40.0;
    ShowField(ID_THICKNESS);
    FocusItem(ID_THICKNESS);
}

void DlgConstr1::OnOK()
{
    // When ConsumeRejection reports true, OK returns and the dialog stays open.
    if (ConsumeRejection())
        return;
    // The mode and thickness already sit in m_constr from the click handlers; these two members
    // are refreshed from the controls for the caller.
    m_mode_radio = GetRadioGroup(ID_TOP);
    m_thickness_like_steps = GetCheck(ID_LIKE_STEPS);
    EndDialog(KC_IDOK);
}
