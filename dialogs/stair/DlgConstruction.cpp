/*
 * Lets the user choose one of four construction types, through radios or type pictures, and a
 * profile, through the picker picture, editing the record's m_constr. SelectType is the central
 * step: it resets the type defaults when the type changes, sets the click regions, redraws the
 * profile and recomputes the space-need line. The outer-distance field applies only to the lateral
 * types 1 and 3, and each accepted value in it refreshes the space need. OK ends the dialog and
 * then adjusts two values that depend on the final type.
 */
#include "dialogs/stair/DlgConstruction.h"

#include "dialogs/stair/pictures/ProfilePictures.h"
#include "foundation/core/KCText.h"

namespace {

using D = DlgConstruction;

constexpr KCDlgItem kRows[] = {
    {D::ID_BEAMS, KCDlgKind::GroupBox, u"", 10, 6, 100, 172},
    {D::ID_STRINGERS, KCDlgKind::GroupBox, u"", 113, 6, 87, 172},
    {D::ID_PROFILE, KCDlgKind::GroupBox, u"", 203, 6, 185, 172},
    {1122, KCDlgKind::Radio, u"", 20, 66, 85, 20, KC_DS_GROUP},
    {1123, KCDlgKind::Radio, u"", 20, 134, 85, 20},
    {1124, KCDlgKind::Radio, u"", 117, 66, 80, 20},
    {1221, KCDlgKind::Radio, u"", 117, 134, 80, 20},
    {1285, KCDlgKind::Picture, nullptr, 40, 40, 64, 64, KC_DS_PIXELS},
    {1231, KCDlgKind::Picture, nullptr, 40, 150, 64, 64, KC_DS_PIXELS},
    {1232, KCDlgKind::Picture, nullptr, 185, 40, 64, 64, KC_DS_PIXELS},
    {1288, KCDlgKind::Picture, nullptr, 185, 150, 64, 64, KC_DS_PIXELS},
    {D::ID_PICKER, KCDlgKind::Picture, nullptr, 308, 28, 260, 72, KC_DS_PIXELS},
    {D::ID_OUTER_LABEL, KCDlgKind::Label, u"", 210, 68, 115, 10},
    {D::ID_OUTER, KCDlgKind::Edit, u"", 328, 66, 50, 12, KC_DS_RIGHT},
    {D::ID_SPACE, KCDlgKind::Label, u"", 210, 88, 170, 10},
    {D::ID_NOTICE, KCDlgKind::Label, u"", 210, 104, 170, 44},
    {KC_IDOK, KCDlgKind::Button, u"", 205, 184, 58, 14},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 267, 184, 58, 14},
    {D::ID_HELP, KCDlgKind::Button, u"", 329, 184, 58, 14},
};

// The same coordinates as the picture rows, applied again by PlacePicture in OnInitDialog.
constexpr int kPictureX[4] = {40, 40, 185, 185};
constexpr int kPictureY[4] = {40, 150, 40, 150};

}  // namespace

DlgConstruction::DlgConstruction(const DlgConstructionRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 395, 204, kRows), DlgConstructionRecord(record)
{
    // The outer distance is limited to 0 to 50; each accepted value recomputes the space need, so
    // the shown total follows the entry.
    AddLengthField(ID_OUTER, m_constr.m_dstep_beam, 0.0, 50.0).ReadLimit(254).OnAccepted([this](double) {
        ShowSpaceNeed();
    });
    SetHelp(ID_HELP, 30);
    for (int t = 0; t < 4; ++t) {
        BindClick(RADIOS[t], [this, t] { SelectType(t); });
        // A click on any region of a type picture selects the type captured for that picture, not
        // the region's number.
        BindPictureClick(PICTURES[t], DlgClickForm::AnyRegion, [this, t](int) { SelectType(t); });
    }
    BindPictureClick(ID_PICKER, DlgClickForm::WholePicture, [this](int) { ChooseProfile(); });
}

std::u16string DlgConstruction::SpaceNeedText(double millimetres)
{
    // The number is formatted first with one decimal and then inserted as text: 62.5 becomes
    // "Platzbedarf der Bauart: 62.5 mm".
    return KCFormatString(u"Platzbedarf der Bauart: %s mm", KCFormatString(u"%.1f", millimetres));
}

bool DlgConstruction::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Bauart Holm / Wange");
    SetDefaultButton(KC_IDOK);
    SetItemText(ID_BEAMS, u"Holm");
    SetItemText(ID_STRINGERS, u"Wange");
    SetItemText(ID_PROFILE, u"Profil");
    SetItemText(RADIOS[0], u"Zweiholmtreppe\r\naufgesattelt");
    SetItemText(RADIOS[1], u"Zweiholmtreppe\r\nseitliche Wange");
    SetItemText(RADIOS[2], u"Wangentreppe\r\naufgesattelt");
    SetItemText(RADIOS[3], u"Wangentreppe\r\nseitliche Wange");
    for (int t = 0; t < 4; ++t) {
        PlacePicture(PICTURES[t], kPictureX[t], kPictureY[t]);
        m_symbols[t].InitProfileSymbol(&Plotbadge(PICTURES[t]));
        m_symbols[t].DrawConstructionKind(t, 0, 0, -10, 1);
    }
    DrawProfile();
    // The stored type equals m_constr.m_type, so no defaults are reset here; the call only sets
    // the radio, the regions, the profile and the space need.
    SelectType(m_constr.m_type);
    // If m_focus_field is set, the focus goes to the outer field and false is returned; otherwise
    // true is returned.
    if (m_focus_field) {
        FocusItem(ID_OUTER);
        return false;
    }
    return true;
}

void DlgConstruction::SelectType(int type)
{
    // Clears the group first, so a type outside 0 to 3 leaves no radio selected.
    SetRadioGroup(RADIOS[0], -1);
    if (type >= 0 && type < 4)
        SetRadioGroup(RADIOS[0], type);
    // Only a real change replaces the profile and the bottom distance, so selecting the current
    // type again keeps the edits. Example: 0 to 2 sets 150, 0 to 1 or 3 sets 20, and 2 to 0 leaves
    // the bottom distance unchanged.
    if (type != m_constr.m_type) {
        SetDefaultConstrProfile(type, m_constr.m_profile, 0);
        if (type == 1 || type == 3)
            m_constr.m_dstep_btm = 20.0;
        else if (type == 2)
            m_constr.m_dstep_btm = 150.0;
        m_constr.m_type = type;
    }
    for (int t = 0; t < 4; ++t)
        DefineClickRegion(PICTURES[t], t);
    DrawProfile();
    ShowSpaceNeed();
}

void DlgConstruction::DrawProfile()
{
    ShowItem(ID_PICKER, true);
    CPlotbadge& picker = Plotbadge(ID_PICKER);
    // Sets up the picker symbol and places the picker again on every redraw, then draws the
    // current profile and makes the whole picker clickable.
    m_symbol_picker.InitProfileSymbol(&picker);
    PlacePicture(ID_PICKER, 308, 28, 260, 72);
    DrawProfilePicker(&picker, m_constr.m_profile);
    DefineClickRegion(ID_PICKER, 0);
}

void DlgConstruction::ShowSpaceNeed()
{
    SetItemText(ID_OUTER_LABEL, u"Aussenabstand zu den Stufen:");
    const bool lateral = m_constr.m_type == 1 || m_constr.m_type == 3;
    double need = 0.0;
    EnableItem(ID_OUTER_LABEL, lateral);
    if (lateral) {
        ShowField(ID_OUTER);
        // Example: a profile width of 40 with an outer distance of 12 shows 52.0 mm. Types 0 and 2
        // keep a need of 0 and show 0.0 mm.
        need = GetProfileWidth(m_constr.m_profile) + m_constr.m_dstep_beam;
    } else {
        ShowFieldNotApplicable(ID_OUTER);
    }
    SetItemText(ID_SPACE, SpaceNeedText(need));
    SetItemText(ID_NOTICE, u"Änderungen verändern den Platzbedarf der Treppe. Bitte prüfen und korrigieren Sie bei "
                           u"Bedarf die Treppenmaße.");
}

void DlgConstruction::ChooseProfile()
{
    DlgProfileBrowserRun run;
    run.m_mode = 0;
    run.m_sub_kind = m_constr.m_type;
    run.m_profile = m_constr.m_profile;
    // If the browser returns false, the profile, the picture and the space need all stay as they
    // were.
    if (!BrowseProfile(run))
        return;
    m_constr.m_profile = run.m_profile;
    DrawProfile();
    ShowSpaceNeed();
}

void DlgConstruction::OnOK()
{
    if (ConsumeRejection())
        return;
    // The adjustments after EndDialog still land in m_constr, which Record() returns.
    EndDialog(KC_IDOK);
    // Type 3 with a profile other than kind 10 resets the profile position to 0; this is the same
    // case in which DlgBottomTreadSecondField is false.
    if (m_constr.m_type == 3 && m_constr.m_profile.m_kind != 10)
        m_constr.m_dstep_pos = 0;
    // For types 0 to 2, the types for which DlgBottomTreadOptionCount gives 5 options, a value
    // above 5 becomes 3.
    if (m_constr.m_type >= 0 && m_constr.m_type <= 2 && m_constr.m_btmtread > 5)
        m_constr.m_btmtread = 3;
}
