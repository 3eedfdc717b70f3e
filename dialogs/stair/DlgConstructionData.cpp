/*
 * Shows the detail data of the chosen construction: a detail picture with the top and bottom
 * distance fields placed over it according to the type. For lateral stringers (type 3) it adds the
 * fixed-height box or the position radios and the landing-step summary. The row table starts most
 * items hidden, and ArrangeFields hides them again and re-places them from m_constr, m_stair_rect,
 * m_landings and m_flights on each call. Clicking the summary opens DlgConstr1 on a copy of
 * m_constr; on OK the copy comes back and the summary is redrawn.
 */
#include "dialogs/stair/DlgConstructionData.h"

#include "foundation/core/KCText.h"

namespace {

using D = DlgConstructionData;

constexpr KCDlgItem kRows[] = {
    {D::ID_DETAIL, KCDlgKind::Picture, nullptr, 150, 80, 128, 128, KC_DS_PIXELS},
    {D::ID_TOP, KCDlgKind::Edit, u"", 10, 10, 40, 11, KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_BOTTOM, KCDlgKind::Edit, u"", 10, 30, 40, 11, KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_FIXED, KCDlgKind::CheckBox, u"", 220, 18, 90, 12, KC_DS_AUTO | KC_DS_HIDDEN},
    {D::ID_HEIGHT, KCDlgKind::Edit, u"", 220, 33, 45, 12, KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_MIDDLE, KCDlgKind::Radio, u"", 220, 55, 80, 11, KC_DS_GROUP | KC_DS_AUTO | KC_DS_HIDDEN},
    {D::ID_UPPER, KCDlgKind::Radio, u"", 220, 68, 80, 11, KC_DS_AUTO | KC_DS_HIDDEN},
    {D::ID_LOWER, KCDlgKind::Radio, u"", 220, 81, 80, 11, KC_DS_AUTO | KC_DS_HIDDEN},
    {D::ID_SUMMARY, KCDlgKind::Picture, nullptr, 55, 180, 284, 64, KC_DS_PIXELS},
    {D::ID_SUMMARY_TEXT, KCDlgKind::Label, u"", 37, 154, 190, 30, KC_DS_HIDDEN},
    {KC_IDOK, KCDlgKind::Button, u"", 150, 192, 52, 14},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 206, 192, 52, 14},
    {D::ID_HELP, KCDlgKind::Button, u"", 262, 192, 52, 14},
};

// Names of landing modes 0 to 2; mode 3 shows its dimension instead of a name.
constexpr const char16_t* kModeNames[3] = {u"wie Stufen", u"Oberkante bündig", u"Unterkante bündig"};

}  // namespace

DlgConstructionDataShift DlgConstructionDataLayout(int stair_rect, int profile_kind, int constr_type, int landings)
{
    // First value: -270 for a rectangular stair (1) with a profile other than kind 10, -160
    // otherwise. Second value: 0 for type 3 with landings, 60 otherwise.
    return {stair_rect == 1 && profile_kind != 10 ? -270 : -160, constr_type == 3 && landings ? 0 : 60};
}

std::u16string DlgConstructionDataSummary(int mode, double dimension, double thickness)
{
    // A thickness above zero shows millimetres with one decimal; zero or below, including the -1
    // marker from DlgConstr1, reads "wie Stufen".
    const std::u16string line = thickness > 0.0 ? KCFormatString(u"%s: %.1f mm", u"Podeststufenstärke", thickness)
                                                : KCFormatString(u"%s: %s", u"Podeststufenstärke", u"wie Stufen");
    // Example: mode 3 with dimension 25 gives "Besteck an Podesten: 25.0 mm", then an empty line,
    // then the thickness line.
    if (mode == 3)
        return KCFormatString(u"%s: %.1f mm\r\n\r\n%s", u"Besteck an Podesten", dimension, line);
    // A mode outside 0 to 3 falls back to the name "wie Stufen".
    const char16_t* name = mode >= 0 && mode <= 2 ? kModeNames[mode] : kModeNames[0];
    return KCFormatString(u"%s: %s\r\n\r\n%s", u"Besteck an Podesten", name, line);
}

DlgConstructionData::DlgConstructionData(const DlgConstructionDataRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 320, 210, kRows), DlgConstructionDataRecord(record)
{
    AddLengthField(ID_TOP, m_constr.m_dstep_top, -100.0, 1000.0);
    AddLengthField(ID_BOTTOM, m_constr.m_dstep_btm, -100.0, 1000.0);
    // The fixed height must lie between 10 and 1000; both distances may go down to -100.
    AddLengthField(ID_HEIGHT, m_constr.m_profile_type10_height, 10.0, 1000.0);
    SetHelp(ID_HELP, 53);
    BindClick(ID_FIXED, [this] { ToggleFixedHeight(); });
    BindClick(ID_MIDDLE, [this] { FollowPosition(0); });
    BindClick(ID_UPPER, [this] { FollowPosition(1); });
    BindClick(ID_LOWER, [this] { FollowPosition(2); });
    BindPictureClick(ID_SUMMARY, DlgClickForm::WholePicture, [this](int) { EditLandingSteps(); });
}

bool DlgConstructionData::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Bauart Holm / Wange");
    SetDefaultButton(KC_IDOK);
    SetItemText(ID_FIXED, u"Feste Wangenhöhe:");
    m_symbol_detail.InitProfileSymbol(&Plotbadge(ID_DETAIL));
    m_symbol_summary.InitTreadSymbol(&Plotbadge(ID_SUMMARY));
    ArrangeFields();
    return true;
}

void DlgConstructionData::ArrangeFields()
{
    const int type = m_constr.m_type;
    const DlgConstructionDataShift s = DlgConstructionDataLayout(m_stair_rect, m_constr.m_profile.m_kind, type, m_landings);
    // Hides every optional item first, so items from an earlier call or another type do not stay
    // visible.
    for (const int id : {ID_TOP, ID_BOTTOM, ID_HEIGHT, ID_FIXED, ID_MIDDLE, ID_UPPER, ID_LOWER, ID_SUMMARY_TEXT})
        ShowItem(id, false);
    const int pos = m_constr.m_dstep_pos;
    // A stored position outside 0 to 2 clears the radio group.
    SetRadioGroup(ID_MIDDLE, pos >= 0 && pos <= 2 ? pos : -1);
    Plotbadge(ID_SUMMARY).PBDMRegion(0, nullptr, 0);
    ShowItem(ID_SUMMARY, false);

    // Every field gets the same 60 × 18 size and is both enabled as a field and made visible.
    auto field = [this](int id, int x, int y) {
        PlaceControl(id, x, y, 60, 18);
        ShowField(id);
        ShowItem(id, true);
    };
    // Type 0 places no field, type 2 only the bottom one, and types 1 and 3 both; for type 3 the
    // later steps may hide them again.
    switch (type) {
    case 1:
        field(ID_TOP, s.a + 291, s.r + 45);
        field(ID_BOTTOM, s.a + 350, s.r + 20);
        break;
    case 2:
        field(ID_BOTTOM, s.a + 410, s.r + 85);
        break;
    case 3:
        field(ID_TOP, s.a + 286, s.r + 45);
        field(ID_BOTTOM, s.a + 410, s.r + 87);
        break;
    default:
        break;
    }
    PlacePicture(ID_DETAIL, s.a + 310, s.r + 20, 128, 128);
    if (type == 3) {
        // While Sheet() is false, the stored position decides which distance field stays visible.
        if (!Sheet())
            FollowPosition(pos);
        // Stair kind 0 gets the fixed-height box; other kinds get the summary, and only with
        // landings or a single flight.
        if (m_stair_rect == 0) {
            ShowItem(ID_FIXED, true);
            // A positive height means the height is fixed; it is remembered so that unticking and
            // ticking the box again restores it.
            if (m_constr.m_profile_type10_height > 0.0) {
                SetCheck(ID_FIXED, 1);
                m_fixed_height_last = m_constr.m_profile_type10_height;
                ShowField(ID_HEIGHT);
                ShowItem(ID_HEIGHT, true);
            } else {
                SetCheck(ID_FIXED, 0);
            }
            // Overrides what FollowPosition showed: the bottom field is visible only while Sheet()
            // holds.
            ShowItem(ID_BOTTOM, Sheet());
        } else if (m_landings || m_flights == 1) {
            LandingSummary();
        }
    }
    m_symbol_detail.DrawConstructionKind(type, 1, 0, -10, 2);
}

void DlgConstructionData::LandingSummary()
{
    // The position radios appear only on a rectangular stair whose profile is not a sheet.
    const bool radios = m_stair_rect == 1 && !Sheet();
    if (radios) {
        SetItemText(ID_MIDDLE, u"mittig");
        SetItemText(ID_UPPER, u"oben");
        SetItemText(ID_LOWER, u"unten");
        FollowPosition(m_profile_pos);
    }
    for (const int id : {ID_MIDDLE, ID_UPPER, ID_LOWER})
        ShowItem(id, radios);
    m_profile_pos = m_constr.m_dstep_pos;
    SetRadioGroup(ID_MIDDLE, m_profile_pos >= 0 && m_profile_pos <= 2 ? m_profile_pos : -1);
    // Without landings the summary picture and its text stay hidden.
    if (!m_landings) {
        ShowItem(ID_SUMMARY, false);
        ShowItem(ID_SUMMARY_TEXT, false);
        return;
    }
    PlacePicture(ID_SUMMARY, 55, 180, 284, 64);
    ShowItem(ID_SUMMARY, true);
    // Maps the landing mode to the picture variant that DlgConstr1 draws for it: like the steps 3,
    // top 1, bottom 2, entry 4; an unknown mode draws 3.
    constexpr int kPictureOfMode[4] = {3, 1, 2, 4};
    const int mode = m_constr.m_lnd_dstep_pos;
    m_symbol_summary.DrawLandingStep(mode >= 0 && mode <= 3 ? kPictureOfMode[mode] : 3, 110);
    SetItemText(ID_SUMMARY_TEXT, DlgConstructionDataSummary(mode, m_constr.m_lnd_dstep_top, m_constr.m_lnd_step_d));
    ShowItem(ID_SUMMARY_TEXT, true);
    DefineClickRegion(ID_SUMMARY, 0);
}

void DlgConstructionData::FollowPosition(int position)
{
    // -1, meaning no radio selected, and other values outside 0 to 2 leave both fields as they
    // are.
    if (position < 0 || position > 2)
        return;
    // Middle (0) hides both fields, upper (1) shows only the top field, lower (2) shows only the
    // bottom field.
    ShowItem(ID_TOP, position == 1);
    ShowItem(ID_BOTTOM, position == 2);
}

void DlgConstructionData::ToggleFixedHeight()
{
    if (!GetCheck(ID_FIXED)) {
        ShowItem(ID_HEIGHT, false);
        return;
    }
    // Re-ticking the box after the height was cleared brings back the last fixed height.
    if (m_constr.m_profile_type10_height <= 0.0)
        m_constr.m_profile_type10_height = m_fixed_height_last;
    ShowField(ID_HEIGHT);
    ShowItem(ID_HEIGHT, true);
}

void DlgConstructionData::EditLandingSteps()
{
    // No nested dialog is opened while this one is closing.
    if (IsClosing())
        return;
    DlgConstr1 d;
    d.m_constr = m_constr;
    // When m_constr1_runner is set, it is called in place of DoModal and its return value is taken
    // as the result.
    const int result = m_constr1_runner ? m_constr1_runner(d) : d.DoModal(this);
    // On Cancel, m_constr stays untouched, because DlgConstr1 edited a copy.
    if (result != KC_IDOK)
        return;
    m_constr = d.m_constr;
    LandingSummary();
}

void DlgConstructionData::OnOK()
{
    if (ConsumeRejection())
        return;
    // Read before EndDialog, while the radios can still be queried.
    m_profile_pos = GetRadioGroup(ID_MIDDLE);
    EndDialog(KC_IDOK);
    // a position no radio button gives leaves the stored one
    if (m_constr.m_type == 3 && !Sheet() && m_profile_pos >= 0 && m_profile_pos <= 2)
        m_constr.m_dstep_pos = m_profile_pos;
    // Types 0 to 2 get the same bottom-tread reset as in DlgConstruction.
    if (m_constr.m_type >= 0 && m_constr.m_type <= 2 && m_constr.m_btmtread > 5)
        m_constr.m_btmtread = 3;
    // An unticked box stores 0, which ArrangeFields reads as "no fixed height".
    if (!GetCheck(ID_FIXED))
        m_constr.m_profile_type10_height = 0.0;
}
