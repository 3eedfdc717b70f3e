/*
 * Builds the railing type dialog from a fixed control table and binds its controls to the record
 * members it inherits. Eight length fields are bound through pointers to members, six profile
 * pickers through kPickers, and the radios, type pictures and boxes through handlers. Every choice
 * first goes through a rule function that changes the record, then through UpdateControls, which
 * asks BanConstrUpdate for the controls' state, applies it and redraws the current type picture.
 * The joint buttons run the notches dialog, or the replacement set with SetNotchesRun, on a copy
 * of one distance and write it back only on OK.
 */
#include "dialogs/railing/DlgBanConstr.h"

#include "dialogs/railing/DlgStateApply.h"
#include "dialogs/stair/pictures/BanisterPictures.h"
#include "dialogs/stair/pictures/ProfilePictures.h"

namespace {

using D = DlgBanConstr;

// Template 436 × 260 dialog units: the type pictures with their radio buttons at the top left,
// the current type picture at the top right with the fields around it, the fill choices at the
// left, the section pictures along the bottom. Places the code sets are given again there.
const KCDlgItem kRows[] = {
    {BAN_CONSTR_TYPE_PIC0, KCDlgKind::Picture, nullptr, 10, 10, 72, 72, KC_DS_PIXELS},
    {BAN_CONSTR_TYPE_PIC1, KCDlgKind::Picture, nullptr, 120, 10, 72, 72, KC_DS_PIXELS},
    {BAN_CONSTR_TYPE_PIC2, KCDlgKind::Picture, nullptr, 230, 10, 72, 72, KC_DS_PIXELS},
    {BAN_CONSTR_NO_BOOM, KCDlgKind::Radio, u"", 10, 88, 100, 28, KC_DS_PIXELS | KC_DS_GROUP | KC_DS_MULTILINE},
    {BAN_CONSTR_LOWER_BOOM, KCDlgKind::Radio, u"", 120, 88, 100, 28, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_CONSTR_TWO_BOOMS, KCDlgKind::Radio, u"", 230, 88, 140, 38, KC_DS_PIXELS | KC_DS_MULTILINE},
    {BAN_CONSTR_FILL_LABEL, KCDlgKind::Label, u"", 10, 140, 120, 18, KC_DS_PIXELS},
    {BAN_CONSTR_FILL_NONE, KCDlgKind::Radio, u"", 20, 160, 150, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_CONSTR_FILL_AREA, KCDlgKind::Radio, u"", 20, 184, 150, 22, KC_DS_PIXELS},
    {BAN_CONSTR_FILL_VERTICAL, KCDlgKind::Radio, u"", 20, 208, 150, 22, KC_DS_PIXELS},
    {BAN_CONSTR_FILL_ALONG, KCDlgKind::Radio, u"", 20, 232, 150, 22, KC_DS_PIXELS},
    {BAN_CONSTR_CONTINUOUS, KCDlgKind::CheckBox, u"", 180, 160, 180, 22, KC_DS_PIXELS},
    {BAN_CONSTR_COUNT_LABEL, KCDlgKind::Label, u"", 180, 235, 60, 18, KC_DS_PIXELS},
    {BAN_CONSTR_COUNT, KCDlgKind::Edit, u"", 245, 232, 50, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_TYPE_PIC, KCDlgKind::Picture, nullptr, 450, 0, 200, 190, KC_DS_PIXELS},
    {BAN_CONSTR_NOTCH_LABEL, KCDlgKind::Label, u"", 400, 100, 80, 18, KC_DS_PIXELS},
    {BAN_CONSTR_MAX_LABEL, KCDlgKind::Label, u"", 450, 192, 30, 18, KC_DS_PIXELS},
    {BAN_CONSTR_AREA_POSTS, KCDlgKind::Edit, u"", 490, 190, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_BAR_GAP, KCDlgKind::Edit, u"", 490, 190, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_BOOM0_POST, KCDlgKind::Edit, u"", 560, 190, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_BOOM1_POST, KCDlgKind::Edit, u"", 560, 90, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_BAR_BOOM0, KCDlgKind::Edit, u"", 400, 50, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_AREA_UPPER, KCDlgKind::Edit, u"", 400, 78, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_AREA_LOWER, KCDlgKind::Edit, u"", 400, 128, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_BAR_BOOM1, KCDlgKind::Edit, u"", 400, 145, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_CONSTR_NOTCH_BOOM0_POST, KCDlgKind::Button, u"", 620, 190, 17, 17, KC_DS_PIXELS},
    {BAN_CONSTR_NOTCH_BOOM1_POST, KCDlgKind::Button, u"", 620, 90, 17, 17, KC_DS_PIXELS},
    {BAN_CONSTR_NOTCH_BAR_BOOM0, KCDlgKind::Button, u"", 382, 50, 17, 17, KC_DS_PIXELS},
    {BAN_CONSTR_NOTCH_BAR_BOOM1, KCDlgKind::Button, u"", 382, 145, 17, 17, KC_DS_PIXELS},
    {1541, KCDlgKind::Label, u"", 12, 297, 110, 15, KC_DS_PIXELS},
    {1526, KCDlgKind::Label, u"", 140, 297, 110, 15, KC_DS_PIXELS},
    {1527, KCDlgKind::Label, u"", 270, 297, 110, 15, KC_DS_PIXELS},
    {1528, KCDlgKind::Label, u"", 401, 297, 110, 15, KC_DS_PIXELS},
    {1529, KCDlgKind::Label, u"", 532, 297, 110, 15, KC_DS_PIXELS},
    {BAN_CONSTR_HANDRAIL_PIC, KCDlgKind::Picture, nullptr, 12, 315, 110, 54, KC_DS_PIXELS},
    {BAN_CONSTR_POST_PIC, KCDlgKind::Picture, nullptr, 140, 315, 110, 54, KC_DS_PIXELS},
    {BAN_CONSTR_BAR_PIC, KCDlgKind::Picture, nullptr, 270, 315, 110, 54, KC_DS_PIXELS},
    {BAN_CONSTR_LOWER_PIC, KCDlgKind::Picture, nullptr, 401, 315, 110, 54, KC_DS_PIXELS},
    {BAN_CONSTR_UPPER_PIC, KCDlgKind::Picture, nullptr, 532, 315, 110, 54, KC_DS_PIXELS},
    {BAN_CONSTR_FB_PIC, KCDlgKind::Picture, nullptr, 532, 230, 110, 54, KC_DS_PIXELS | KC_DS_HIDDEN},
    {BAN_CONSTR_FB_USED, KCDlgKind::CheckBox, u"", 380, 240, 100, 22, KC_DS_PIXELS | KC_DS_HIDDEN},
    {BAN_CONSTR_FB_CONTOUR, KCDlgKind::CheckBox, u"", 380, 264, 140, 22, KC_DS_PIXELS | KC_DS_HIDDEN},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 478, 392, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 564, 392, 80, 26, KC_DS_PIXELS},
};

// One profile picker: its picture control, the record member it edits, the mode handed to the
// picker and its tooltip text.
struct PickerRow {
    int picture;
    ProfileRecord DlgBanConstrRecord::*record;
    int mode;
    const char16_t* tooltip;
};
const PickerRow kPickers[] = {
    {BAN_CONSTR_POST_PIC, &DlgBanConstrRecord::m_profile_post, 6, u"Profil für Pfosten setzen"},
    {BAN_CONSTR_BAR_PIC, &DlgBanConstrRecord::m_profile_beam, 5, u"Profil für Stäbe setzen"},
    {BAN_CONSTR_LOWER_PIC, &DlgBanConstrRecord::m_profile_lower_boom, 2, u"Profil für 1. Gurt setzen"},
    {BAN_CONSTR_UPPER_PIC, &DlgBanConstrRecord::m_profile_upper_boom, 3, u"Profil für 2. Gurt setzen"},
    {BAN_CONSTR_HANDRAIL_PIC, &DlgBanConstrRecord::m_profile_handrail, 1, u"Profil für den Handlauf setzen"},
    {BAN_CONSTR_FB_PIC, &DlgBanConstrRecord::m_profile_foot_bracket, 4, u"Profil für die Fußleiste setzen"},
};

}  // namespace

DlgBanConstr::DlgBanConstr(const DlgBanConstrRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgBanConstrRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // Pairs each field id with the record member it edits; all eight share the joint range, which
    // is also the range the notches dialog is given.
    const std::pair<int, double DlgBanConstrRecord::*> fields[] = {
        {BAN_CONSTR_AREA_POSTS, &DlgBanConstrRecord::m_fill_delta},
        {BAN_CONSTR_AREA_LOWER, &DlgBanConstrRecord::m_fill_dlower},
        {BAN_CONSTR_AREA_UPPER, &DlgBanConstrRecord::m_fill_dupper},
        {BAN_CONSTR_BAR_GAP, &DlgBanConstrRecord::m_fill_dmax},
        {BAN_CONSTR_BOOM0_POST, &DlgBanConstrRecord::m_dboompost0},
        {BAN_CONSTR_BOOM1_POST, &DlgBanConstrRecord::m_dboompost1},
        {BAN_CONSTR_BAR_BOOM0, &DlgBanConstrRecord::m_dbeamboom0},
        {BAN_CONSTR_BAR_BOOM1, &DlgBanConstrRecord::m_dbeamboom1},
    };
    for (const auto& [id, member] : fields)
        AddLengthField(id, this->*member, BAN_CONSTR_JOINT_MIN, BAN_CONSTR_JOINT_MAX);
    // The count is read when its field loses focus, not on every keystroke.
    BindKillFocus(BAN_CONSTR_COUNT, [this] { CountLeft(); });

    // The radio and the type picture of the same arrangement pass the same boom count, 0, 1 or 2,
    // to ChooseBooms.
    const std::pair<int, int> booms[] = {{BAN_CONSTR_NO_BOOM, 0}, {BAN_CONSTR_LOWER_BOOM, 1}, {BAN_CONSTR_TWO_BOOMS, 2}};
    for (const auto& [id, n] : booms)
        BindClick(id, [this, n = n] { ChooseBooms(n); });
    const std::pair<int, int> pictures[] = {{BAN_CONSTR_TYPE_PIC0, 0}, {BAN_CONSTR_TYPE_PIC1, 1}, {BAN_CONSTR_TYPE_PIC2, 2}};
    for (const auto& [id, n] : pictures)
        BindPictureClick(id, DlgClickForm::WholePicture, [this, n = n](int) { ChooseBooms(n); });
    // Each fill radio hands its own fill code to ChooseFill, which passes it to the rules as it
    // stands.
    const std::pair<int, int> fills[] = {{BAN_CONSTR_FILL_NONE, 1}, {BAN_CONSTR_FILL_AREA, 0x101},
                                         {BAN_CONSTR_FILL_VERTICAL, 4}, {BAN_CONSTR_FILL_ALONG, 2}};
    for (const auto& [id, f] : fills)
        BindClick(id, [this, f = f] { ChooseFill(f); });
    BindClick(BAN_CONSTR_CONTINUOUS, [this] {
        if (IsClosing())
            return;
        // The rules flip continuity in the record; the box's own check state is not read here.
        BanConstrToggleContinuous(*this);
        UpdateControls();
    });
    // Each joint button passes the member it edits by reference, together with the notched and the
    // connecting profile; Notch overwrites that member only when the notches dialog ends with OK.
    BindClick(BAN_CONSTR_NOTCH_BOOM0_POST, [this] { Notch(m_dboompost0, m_profile_lower_boom, m_profile_post, 6); });
    BindClick(BAN_CONSTR_NOTCH_BOOM1_POST, [this] { Notch(m_dboompost1, m_profile_upper_boom, m_profile_post, 5); });
    BindClick(BAN_CONSTR_NOTCH_BAR_BOOM0, [this] { Notch(m_dbeamboom0, m_profile_beam, m_profile_lower_boom, 3); });
    BindClick(BAN_CONSTR_NOTCH_BAR_BOOM1, [this] { Notch(m_dbeamboom1, m_profile_beam, m_profile_upper_boom, 4); });

    for (const PickerRow& p : kPickers) {
        DlgProfilePicker& picker = AddProfilePicker(p.picture, this->*p.record, p.mode)
                                       .Draw([](CPlotbadge& c, const ProfileRecord& r) { DrawProfilePicker(&c, r); });
        // Only the post picker checks a new section through BanConstrPostCheck before taking it.
        if (p.picture == BAN_CONSTR_POST_PIC)
            picker.Accept([this](const ProfileRecord& s) { return BanConstrPostCheck(*this, s); });
        // Changing either boom section runs UpdateControls again, so the state the rules compute
        // is applied at once.
        if (p.picture == BAN_CONSTR_LOWER_PIC || p.picture == BAN_CONSTR_UPPER_PIC)
            picker.OnChanged([this] { UpdateControls(); });
    }
}

bool DlgBanConstr::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Geländer-Typ");
    SetToolTip(BAN_CONSTR_TYPE_PIC, u"Aktueller Geländer-Typ");
    for (const PickerRow& p : kPickers)
        SetToolTip(p.picture, p.tooltip);
    const std::pair<int, const char16_t*> texts[] = {
        {BAN_CONSTR_NO_BOOM, u"ohne Gurt"},
        {BAN_CONSTR_LOWER_BOOM, u"mit Untergurt"},
        {BAN_CONSTR_TWO_BOOMS, u"mit Unter- und Obergurt bzw. mindestens 2 Stäben"},
        {BAN_CONSTR_FILL_LABEL, u"Füllung:"},
        {BAN_CONSTR_FILL_NONE, u"keine"},
        {BAN_CONSTR_FILL_AREA, u"Flächenfüllung"},
        {BAN_CONSTR_FILL_VERTICAL, u"senkrechte Stäbe"},
        {BAN_CONSTR_FILL_ALONG, u"mitlaufende Stäbe"},
        {BAN_CONSTR_COUNT_LABEL, u"Anzahl:"},
        {BAN_CONSTR_NOTCH_LABEL, u"Ausklinkungen"},
        {BAN_CONSTR_MAX_LABEL, u"max."},
        {1526, u"Pfosten"},
        {1527, u"Stäbe"},
        {1528, u"Untergurt"},
        {1529, u"Obergurt"},
        {1541, u"Handlauf"},
        {BAN_CONSTR_FB_USED, u"Fußleiste"},
        {BAN_CONSTR_FB_CONTOUR, u"Kontur anzeigen"},
    };
    for (const auto& [id, text] : texts)
        SetItemText(id, text);
    for (int id : {BAN_CONSTR_NOTCH_BOOM0_POST, BAN_CONSTR_NOTCH_BOOM1_POST, BAN_CONSTR_NOTCH_BAR_BOOM0,
                   BAN_CONSTR_NOTCH_BAR_BOOM1})
        SetItemText(id, u">");
    // The three type pictures get fixed places in a row, 110 pixels apart, each 72 × 72 as in the
    // template.
    const int places[3][2] = {{10, 10}, {120, 10}, {230, 10}};
    for (int n = 0; n < 3; ++n) {
        // Relies on the three type picture ids following each other, so PIC0 + 1 and PIC0 + 2 are
        // the second and third pictures.
        const int id = BAN_CONSTR_TYPE_PIC0 + n;
        PlacePicture(id, places[n][0], places[n][1], 72, 72);
        DrawBanisterTypeSymbol(0, 8, &Plotbadge(id), n, 0, 0, 1, 1, 8, 1);
        // The region runs from pixel 0 to 71 in both directions, which covers the whole 72 × 72
        // picture.
        const std::int16_t corners[] = {0, 0, 71, 71};
        Plotbadge(id).PBDMRegion(0, corners, 2);
        Plotbadge(id).PBDRefresh();
    }
    PlacePicture(BAN_CONSTR_TYPE_PIC, 450, 0, 200, 190);
    for (const PickerRow& p : kPickers)
        DrawPicker(p.picture);
    // The contour box is enabled only with a valid foot bracket; it is still hidden below.
    EnableItem(BAN_CONSTR_FB_CONTOUR, m_fb_valid != 0);
    UpdateControls();
    for (int id : {BAN_CONSTR_FB_PIC, BAN_CONSTR_FB_USED, BAN_CONSTR_FB_CONTOUR})
        ShowItem(id, false);
    return true;
}

void DlgBanConstr::UpdateControls()
{
    // The rules compute the whole control state from the record. Applying it may show controls, so
    // the foot bracket controls are hidden again afterwards.
    const DlgStateView v = BanConstrUpdate(*this);
    DlgApplyState(*this, v);
    for (int id : {BAN_CONSTR_FB_PIC, BAN_CONSTR_FB_USED, BAN_CONSTR_FB_CONTOUR})
        ShowItem(id, false);
    // The current type picture is drawn from the boom count and the fill code; the third argument
    // is 1 exactly when the fill code has bit 2 set.
    DrawBanisterTypeSymbol(1, 5, &Plotbadge(BAN_CONSTR_TYPE_PIC), m_nbooms, m_fill, (m_fill & 2) ? 1 : 0, 28, 10, 5, 0);
    Plotbadge(BAN_CONSTR_TYPE_PIC).PBDRefresh();
}

void DlgBanConstr::ChooseBooms(int nbooms)
{
    if (IsClosing())
        return;
    BanConstrChooseBooms(*this, nbooms);
    UpdateControls();
}

void DlgBanConstr::ChooseFill(int fill)
{
    if (IsClosing())
        return;
    BanConstrChooseFill(*this, fill);
    UpdateControls();
}

void DlgBanConstr::CountLeft()
{
    // The field can lose focus while the dialog closes or before it is shown; in either case the
    // count is left untouched.
    if (IsClosing() || !IsShown())
        return;
    // The text is parsed into the stored count and written back in that count's own form, so the
    // field shows what was stored.
    m_fill_nbeams = BanConstrCountOf(GetItemText(BAN_CONSTR_COUNT));
    SetItemText(BAN_CONSTR_COUNT, BanConstrCountText(m_fill_nbeams));
}

void DlgBanConstr::Notch(double& value, const ProfileRecord& notched, const ProfileRecord& connecting, int mode)
{
    if (IsClosing())
        return;
    // The notches dialog works on a copy, with the same joint range the length fields use.
    DlgBanNotchesRecord n;
    n.m_notched_profile = notched;
    n.m_connecting_profile = connecting;
    n.m_mode = mode;
    n.m_value = value;
    n.m_min = BAN_CONSTR_JOINT_MIN;
    n.m_max = BAN_CONSTR_JOINT_MAX;
    // Any answer but OK leaves the member and the controls unchanged.
    if (RunBanNotches(this, n, m_notches_run) != KC_IDOK)
        return;
    value = n.m_value;
    // The new distance is stored before UpdateControls, so the applied state and the picture
    // reflect it.
    UpdateControls();
}
