/*
 * Edits the construction type of the spiral stair in m_constr: a self-supporting spindle stair or
 * a stringer stair, its distances and, for the stringer, its profile. The constructor binds the
 * three length fields and the click handlers. OnInitDialog sets the texts and draws the two fixed
 * type pictures, then hands the stored type to SelectType. SelectType lays out the fields for the
 * type, redraws the large picture and calls DrawProfile, which shows or hides the profile picker.
 * ChooseProfile opens the profile browser and keeps its result only when the type allows that
 * profile.
 */
#include "dialogs/stair/DlgSpiralConstr.h"

#include "dialogs/stair/pictures/ProfilePictures.h"
#include "foundation/core/KCNotifier.h"

namespace {

using D = DlgSpiralConstr;

// Shown when a stringer stair gets a profile it does not accept.
constexpr char16_t kProfileRefused[] = u"Das ausgewählte Profil ist hier nicht erlaubt.";
// The only profile kind a stringer stair takes while m_any_profile is 0.
constexpr int kSheet = 10;

// Places in client pixels: the two constructions at the left, each a picture over its radio in
// a group box, the distances around the large picture at the right, the profile below.
// Pictures come first, so that the fields placed on them lie above them.
constexpr KCDlgItem kRows[] = {
    {D::ID_PICTURE_SPINDLE, KCDlgKind::Picture, nullptr, 40, 40, 64, 64, KC_DS_PIXELS},
    {D::ID_PICTURE_STRINGER, KCDlgKind::Picture, nullptr, 185, 40, 64, 64, KC_DS_PIXELS},
    {D::ID_PICTURE, KCDlgKind::Picture, nullptr, 340, 80, 128, 128, KC_DS_PIXELS | KC_DS_DISABLED},
    {D::ID_PICKER, KCDlgKind::Picture, nullptr, 20, 288, 260, 72, KC_DS_PIXELS},
    {D::ID_FREE_GROUP, KCDlgKind::GroupBox, u"", 10, 8, 135, 240, KC_DS_PIXELS},
    {D::ID_STRINGER_GROUP, KCDlgKind::GroupBox, u"", 152, 8, 138, 240, KC_DS_PIXELS},
    {D::ID_DISTANCES_GROUP, KCDlgKind::GroupBox, u"", 300, 8, 215, 240, KC_DS_PIXELS},
    {D::ID_PROFILE_GROUP, KCDlgKind::GroupBox, u"", 10, 262, 505, 110, KC_DS_PIXELS},
    {D::ID_SPINDLE, KCDlgKind::Radio, u"", 20, 108, 118, 36, KC_DS_PIXELS | KC_DS_GROUP | KC_DS_MULTILINE},
    {D::ID_STRINGER, KCDlgKind::Radio, u"", 165, 108, 118, 36, KC_DS_PIXELS | KC_DS_MULTILINE},
    {D::ID_WITH_SPINDLE, KCDlgKind::CheckBox, u"", 167, 150, 118, 36, KC_DS_PIXELS | KC_DS_MULTILINE},
    {D::ID_TOP, KCDlgKind::Edit, u"", 316, 105, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_BOTTOM, KCDlgKind::Edit, u"", 440, 147, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_STEP_DISTANCE_LABEL, KCDlgKind::Label, u"", 312, 218, 140, 18, KC_DS_PIXELS},
    {D::ID_STEP_DISTANCE, KCDlgKind::Edit, u"", 448, 216, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 384, 90, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 331, 384, 90, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 425, 384, 90, 26, KC_DS_PIXELS},
};

}  // namespace

DlgSpiralConstr::DlgSpiralConstr(const DlgSpiralConstrRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 350, 256, kRows), DlgSpiralConstrRecord(record)
{
    // Top and bottom distances range from -100 to 1000; the step distance ranges from 0 to 5.
    AddLengthField(ID_TOP, m_constr.m_dist[4], -100.0, 1000.0);
    AddLengthField(ID_BOTTOM, m_constr.m_dist[5], -100.0, 1000.0);
    AddLengthField(ID_STEP_DISTANCE, m_constr.m_dist[3], 0.0, 5.0);
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The radio buttons and their pictures both lead to SelectType.
    BindClick(ID_SPINDLE, [this] { SelectType(TYPE_SPINDLE); });
    BindClick(ID_STRINGER, [this] { SelectType(TYPE_STRINGER); });
    BindPictureClick(ID_PICTURE_SPINDLE, DlgClickForm::AnyRegion, [this](int) { SelectType(TYPE_SPINDLE); });
    BindPictureClick(ID_PICTURE_STRINGER, DlgClickForm::AnyRegion, [this](int) { SelectType(TYPE_STRINGER); });
    BindClick(ID_WITH_SPINDLE, [this] { ToggleSpindle(); });
    // A click anywhere on the picker opens the profile browser.
    BindPictureClick(ID_PICKER, DlgClickForm::WholePicture, [this](int) { ChooseProfile(); });
}

bool DlgSpiralConstr::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetToolTip(ID_PICTURE, u"aktuell gewählte Bauart");
    SetCaption(u"Bauart Holm / Wange");
    SetDefaultButton(KC_IDOK);
    SetItemText(ID_SPINDLE, u"Spindeltreppe\r\nfreitragend");
    SetItemText(ID_STRINGER, u"Wangentreppe\r\nseitliche Wange");
    SetItemText(ID_FREE_GROUP, u"frei");
    SetItemText(ID_STRINGER_GROUP, u"Wange");
    SetItemText(ID_DISTANCES_GROUP, u"Holm- / Wangenabstände");
    SetItemText(ID_PROFILE_GROUP, u"Profil");
    SetItemText(ID_STEP_DISTANCE_LABEL, u"Abstand Stufe / Wange");
    SetItemText(ID_WITH_SPINDLE, u"innen nur mit Spindel");

    // m_symbol draws the large picture, which SelectType redraws on each change; the two small
    // pictures are drawn once below with their fixed types.
    m_symbol.InitProfileSymbol(&Plotbadge(ID_PICTURE));
    PlacePicture(ID_PICTURE_SPINDLE, 40, 40);
    PlacePicture(ID_PICTURE_STRINGER, 185, 40);
    m_symbol_spindle.InitProfileSymbol(&Plotbadge(ID_PICTURE_SPINDLE));
    m_symbol_stringer.InitProfileSymbol(&Plotbadge(ID_PICTURE_STRINGER));
    m_symbol_spindle.DrawConstructionKind(TYPE_SPINDLE, 0, 0, -10, 1);
    m_symbol_stringer.DrawConstructionKind(TYPE_STRINGER, 0, 0, -10, 1);

    // Another type (1, an old stringer stair) opens as the stringer stair.
    if (m_constr.m_type != TYPE_STRINGER && m_constr.m_type != TYPE_SPINDLE)
        m_constr.m_type = TYPE_STRINGER;
    // Only subtype 1 checks the box; any other value leaves it unchecked.
    SetCheck(ID_WITH_SPINDLE, m_constr.m_subtype == 1 ? 1 : 0);
    // Because the type was converted above, an old type arrives here as a stringer already, so its
    // profile and bottom distance are not reset.
    SelectType(m_constr.m_type);
    // With m_focus_field 1 the step distance gets the focus, and false keeps it there; otherwise
    // true.
    if (m_focus_field == 1) {
        FocusItem(ID_STEP_DISTANCE);
        return false;
    }
    return true;
}

void DlgSpiralConstr::SelectType(int type)
{
    // Type 0 counts as the spindle stair; any type other than the two known ones changes nothing.
    if (type == 0)
        type = TYPE_SPINDLE;
    if (type != TYPE_STRINGER && type != TYPE_SPINDLE)
        return;
    const int before = m_constr.m_type;
    // Clears both radios and greys the checkbox first; only the stringer branch re-enables the
    // checkbox.
    SetRadioGroup(ID_SPINDLE, -1);
    EnableItem(ID_WITH_SPINDLE, false);
    if (type == TYPE_STRINGER) {
        // Only a switch from another type resets the profile to the stringer default and the
        // bottom distance to 20.0; selecting the stringer again keeps the values entered.
        if (before != TYPE_STRINGER) {
            SetDefaultConstrProfile(TYPE_STRINGER, m_constr.m_profile, 0);
            m_constr.m_dist[5] = 20.0;
        }
        m_constr.m_type = TYPE_STRINGER;
        ShowItem(ID_TOP, true);
        ShowItem(ID_BOTTOM, true);
        ShowField(ID_TOP);
        ShowField(ID_BOTTOM);
        PlaceControl(ID_TOP, 316, 105, 60, 18);
        PlaceControl(ID_BOTTOM, 440, 147, 60, 18);
        // Index 1 of the group is the stringer radio, and index 0 below is the spindle radio.
        SetRadioGroup(ID_SPINDLE, 1);
        EnableItem(ID_WITH_SPINDLE, true);
    } else {
        m_constr.m_type = TYPE_SPINDLE;
        // The spindle stair shows only the step distance; the subtype stays as it was.
        ShowItem(ID_TOP, false);
        ShowItem(ID_BOTTOM, false);
        SetRadioGroup(ID_SPINDLE, 0);
    }
    PlacePicture(ID_PICTURE, 340, 80, 128, 128);
    ShowItem(ID_STEP_DISTANCE, true);
    ShowItem(ID_STEP_DISTANCE_LABEL, true);
    ShowField(ID_STEP_DISTANCE);
    // Redraws the large picture for the new type, then resets the click regions and the profile
    // area.
    m_symbol.DrawConstructionKind(m_constr.m_type, 1, 0, -10, 2);
    DefineClickRegion(ID_PICTURE_SPINDLE, 0);
    DefineClickRegion(ID_PICTURE_STRINGER, 3);
    DrawProfile();
}

void DlgSpiralConstr::ToggleSpindle()
{
    if (m_constr.m_type != TYPE_STRINGER)
        return;  // greyed: a spindle stair stands on its spindle anyway
    // Any subtype other than 1 becomes 1.
    m_constr.m_subtype = m_constr.m_subtype == 1 ? 0 : 1;
    SetCheck(ID_WITH_SPINDLE, m_constr.m_subtype);
}

void DlgSpiralConstr::DrawProfile()
{
    // The spindle stair has no profile: the picker is hidden and its group greyed.
    if (m_constr.m_type == TYPE_SPINDLE) {
        ShowItem(ID_PICKER, false);
        EnableItem(ID_PROFILE_GROUP, false);
        return;
    }
    EnableItem(ID_PROFILE_GROUP, true);
    ShowItem(ID_PICKER, true);
    CPlotbadge& picker = Plotbadge(ID_PICKER);
    // The symbol is attached to the picker again before each redraw.
    m_symbol_picker.InitProfileSymbol(&picker);
    PlacePicture(ID_PICKER, 20, 288, 260, 72);
    DrawProfilePicker(&picker, m_constr.m_profile);
    DefineClickRegion(ID_PICKER, 0);
}

void DlgSpiralConstr::ChooseProfile()
{
    // A spindle stair offers no profile, so a click changes nothing.
    if (m_constr.m_type == TYPE_SPINDLE)
        return;
    DlgProfileBrowserRun run;
    run.m_mode = 0;
    run.m_sub_kind = m_constr.m_type;
    run.m_profile = m_constr.m_profile;
    // Nothing changes when the browser returns false.
    if (BrowseProfile(run)) {
        // A stringer stair with m_any_profile 0 accepts only the kSheet kind; any other choice
        // shows the message and keeps the old profile.
        if (m_constr.m_type == TYPE_STRINGER && m_any_profile == 0 && run.m_profile.m_kind != kSheet)
            KCNotifyUser(kProfileRefused, u"", KC_MB_OK);
        else
            m_constr.m_profile = run.m_profile;
    }
    // The picker is redrawn whether or not the profile changed.
    DrawProfile();
}
