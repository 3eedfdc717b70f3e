/*
 * Holds six small railing option dialogs, each a DlgParamBase over its own record with a template
 * table below; all share one help id and the same button row. Most bind their check boxes to
 * record members through Toggle, so the member flips and the box is set from it. DlgBanCtrlH keeps
 * two bits of m_ctrl_lines instead. DlgBanControls and DlgBanInnerConnect read some controls only
 * in OnOK, before calling DlgParamBase::OnOK. Each OnInitDialog sets the caption and texts and
 * then shows the record's values.
 */
#include "dialogs/railing/DlgBanOptions.h"

#include "dialogs/railing/rules/RailingOptionRules.h"

namespace {

// Every dialog below passes this id to SetHelp and uses it for the help button of its row.
constexpr int H = DLG_BAN_HELP_ID;

// The standard buttons in the bottom row at `y`: help at the left, OK and Cancel at the right
// (or Cancel in the middle where the dialog says so).
#define KC_BUTTON_ROW(y, ok_x, cancel_x)                                               \
    {H, KCDlgKind::Button, u"", 10, y, 80, 26, KC_DS_PIXELS},                           \
        {KC_IDOK, KCDlgKind::Button, u"", ok_x, y, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT}, \
    {                                                                                   \
        KC_IDCANCEL, KCDlgKind::Button, u"", cancel_x, y, 80, 26, KC_DS_PIXELS          \
    }

// Template 317 × 102 dialog units.
const KCDlgItem kCtrlHRows[] = {
    {DlgBanCtrlH::ID_HEADING, KCDlgKind::Label, u"", 10, 12, 456, 18, KC_DS_PIXELS},
    {DlgBanCtrlH::ID_LINE_1, KCDlgKind::CheckBox, u"", 20, 42, 200, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {DlgBanCtrlH::ID_HEIGHT_1, KCDlgKind::Edit, u"", 226, 42, 110, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {DlgBanCtrlH::ID_LINE_2, KCDlgKind::CheckBox, u"", 20, 72, 200, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {DlgBanCtrlH::ID_HEIGHT_2, KCDlgKind::Edit, u"", 226, 72, 110, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    KC_BUTTON_ROW(128, 300, 386),
};

// Template 317 × 106 dialog units.
const KCDlgItem kControlsRows[] = {
    {DlgBanControls::ID_ENDS, KCDlgKind::Radio, u"", 20, 14, 440, 22, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_GROUP},
    {DlgBanControls::ID_NOSINGS, KCDlgKind::Radio, u"", 20, 40, 440, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {DlgBanControls::ID_BOTH_SIDES, KCDlgKind::CheckBox, u"", 20, 72, 440, 22, KC_DS_PIXELS | KC_DS_AUTO},
    KC_BUTTON_ROW(134, 300, 386),
};

// Template 316 × 122 dialog units.
const KCDlgItem kSidePartsRows[] = {
    {DlgBanSideParts::ID_INNER, KCDlgKind::CheckBox, u"", 20, 14, 440, 22, KC_DS_PIXELS},
    {DlgBanSideParts::ID_OUTER, KCDlgKind::CheckBox, u"", 20, 40, 440, 22, KC_DS_PIXELS},
    {DlgBanSideParts::ID_SAME_TYPE, KCDlgKind::CheckBox, u"", 20, 66, 440, 22, KC_DS_PIXELS},
    KC_BUTTON_ROW(160, 298, 384),
};

// Template 283 × 94 dialog units.
const KCDlgItem kSideParts2Rows[] = {
    {DlgBanSideParts2::ID_FLIGHT_1, KCDlgKind::CheckBox, u"", 20, 14, 380, 22, KC_DS_PIXELS},
    {DlgBanSideParts2::ID_FLIGHT_2, KCDlgKind::CheckBox, u"", 20, 40, 380, 22, KC_DS_PIXELS},
    {DlgBanSideParts2::ID_FLIGHT_3, KCDlgKind::CheckBox, u"", 20, 66, 380, 22, KC_DS_PIXELS},
    KC_BUTTON_ROW(116, 249, 335),
};

// Template 316 × 71 dialog units.
const KCDlgItem kCornerRows[] = {
    {DlgBanCornerPosts::ID_POST_12, KCDlgKind::CheckBox, u"", 20, 14, 440, 22, KC_DS_PIXELS},
    {DlgBanCornerPosts::ID_POST_23, KCDlgKind::CheckBox, u"", 20, 40, 440, 22, KC_DS_PIXELS},
    KC_BUTTON_ROW(78, 298, 384),
};

// Template 278 × 127 dialog units: help at the left, Cancel in the middle, OK at the right.
const KCDlgItem kInnerRows[] = {
    {DlgBanInnerConnect::ID_EXTENSION_LABEL, KCDlgKind::Label, u"", 10, 15, 270, 18, KC_DS_PIXELS},
    {DlgBanInnerConnect::ID_EXTENSION, KCDlgKind::Edit, u"", 290, 12, 116, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {DlgBanInnerConnect::ID_OFFSET_LABEL, KCDlgKind::Label, u"", 10, 45, 270, 18, KC_DS_PIXELS},
    {DlgBanInnerConnect::ID_OFFSET, KCDlgKind::Edit, u"", 290, 42, 116, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {DlgBanInnerConnect::ID_NO_HANDRAIL, KCDlgKind::CheckBox, u"", 20, 80, 180, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {DlgBanInnerConnect::ID_NO_FILL, KCDlgKind::CheckBox, u"", 20, 106, 180, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {DlgBanInnerConnect::ID_NO_FOOT_BRACKET, KCDlgKind::CheckBox, u"", 20, 132, 180, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {DlgBanInnerConnect::ID_WREATH, KCDlgKind::CheckBox, u"", 210, 80, 196, 22, KC_DS_PIXELS | KC_DS_AUTO},
    KC_BUTTON_ROW(170, 326, 168),
};

#undef KC_BUTTON_ROW

// A check box that inverts its member and shows it.
void Toggle(KCDialog& d, int id, int& member)
{
    // Used only for boxes without KC_DS_AUTO in their rows, so the box shows only what the member
    // holds. Any nonzero member becomes 0: a member of 2 clears the box.
    member = member ? 0 : 1;
    d.SetCheck(id, member);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control lines

DlgBanCtrlH::DlgBanCtrlH(const DlgBanCtrlHRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 317, 102, kCtrlHRows), DlgBanCtrlHRecord(record)
{
    // Both heights accept −500 to 2000 mm.
    SetHelp(H, HELP_CONTEXT);
    AddLengthField(ID_HEIGHT_1, m_ctrl_height_1, -500.0, 2000.0);
    AddLengthField(ID_HEIGHT_2, m_ctrl_height_2, -500.0, 2000.0);
    BindClick(ID_LINE_1, [this] { m_ctrl_lines = GetCheck(ID_LINE_1) ? (m_ctrl_lines | 1) : (m_ctrl_lines & ~1); });
    BindClick(ID_LINE_2, [this] { m_ctrl_lines = GetCheck(ID_LINE_2) ? (m_ctrl_lines | 2) : (m_ctrl_lines & ~2); });
}

bool DlgBanCtrlH::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Optionen");
    SetItemText(ID_HEADING, u"Kontrolllinien über den Stufenvorderkanten anzeigen");
    SetItemText(ID_LINE_1, u"1. Linie auf Höhe:");
    SetItemText(ID_LINE_2, u"2. Linie auf Höhe:");
    // The fields are shown before the boxes are set from bits 1 and 2; other bits of m_ctrl_lines
    // don't affect the boxes.
    ShowFields();
    SetCheck(ID_LINE_1, (m_ctrl_lines & 1) ? 1 : 0);
    SetCheck(ID_LINE_2, (m_ctrl_lines & 2) ? 1 : 0);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Control points

DlgBanControls::DlgBanControls(const DlgBanControlsRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 317, 106, kControlsRows), DlgBanControlsRecord(record)
{
    // Nothing is bound: the radio and the box are read only in OnOK, so Cancel leaves the record
    // as it was.
    SetHelp(H, HELP_CONTEXT);
}

bool DlgBanControls::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Kontrollpunkte initialisieren");
    SetItemText(ID_ENDS, u"Kontrollpunkt am Anfang und Ende jeden Laufes");
    SetItemText(ID_NOSINGS, u"Kontrollpunkt auf jeder Stufenvorderkante");
    SetItemText(ID_BOTH_SIDES, u"auf beide Treppenseiten anwenden");
    // Only layouts 0 (ends of each flight) and 1 (each nosing) select a radio; any other value is
    // passed as −1.
    SetRadioGroup(ID_ENDS, m_ctrl_point_layout == 0 || m_ctrl_point_layout == 1 ? m_ctrl_point_layout : -1);
    SetCheck(ID_BOTH_SIDES, m_both_sides ? 1 : 0);
    return true;
}

void DlgBanControls::OnOK()
{
    // The radio index and the box state are stored as read, before the base OnOK runs.
    m_ctrl_point_layout = GetRadioGroup(ID_ENDS);
    m_both_sides = GetCheck(ID_BOTH_SIDES);
    DlgParamBase::OnOK();
}

// ---------------------------------------------------------------------------------------------
// Railing sides

DlgBanSideParts::DlgBanSideParts(const DlgBanSidePartsRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 316, 122, kSidePartsRows), DlgBanSidePartsRecord(record)
{
    SetHelp(H, HELP_CONTEXT);
    BindClick(ID_INNER, [this] {
        Toggle(*this, ID_INNER, m_inner_railing);
        // After either side is flipped, SidePartsSameTypeOffered decides again whether the
        // same-type box is enabled, as it does at init.
        EnableItem(ID_SAME_TYPE, SidePartsSameTypeOffered(*this));
    });
    BindClick(ID_OUTER, [this] {
        Toggle(*this, ID_OUTER, m_outer_railing);
        EnableItem(ID_SAME_TYPE, SidePartsSameTypeOffered(*this));
    });
    BindClick(ID_SAME_TYPE, [this] { Toggle(*this, ID_SAME_TYPE, m_same_type); });
}

bool DlgBanSideParts::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Grundeinstellungen");
    SetItemText(ID_INNER, u"Geländer innen");
    SetItemText(ID_OUTER, u"Geländer aussen");
    SetItemText(ID_SAME_TYPE, u"Gleicher Geländertyp für beide Seiten");
    SetCheck(ID_INNER, m_inner_railing ? 1 : 0);
    SetCheck(ID_OUTER, m_outer_railing ? 1 : 0);
    SetCheck(ID_SAME_TYPE, m_same_type ? 1 : 0);
    EnableItem(ID_SAME_TYPE, SidePartsSameTypeOffered(*this));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Flights of one side

DlgBanSideParts2::DlgBanSideParts2(const DlgBanSideParts2Record& record)
    : DlgParamBase(DlgFamily::Railing, u"", 283, 94, kSideParts2Rows), DlgBanSideParts2Record(record)
{
    SetHelp(H, HELP_CONTEXT);
    BindClick(ID_FLIGHT_1, [this] { Toggle(*this, ID_FLIGHT_1, m_flight_railing_1); });
    BindClick(ID_FLIGHT_2, [this] { Toggle(*this, ID_FLIGHT_2, m_flight_railing_2); });
    BindClick(ID_FLIGHT_3, [this] { Toggle(*this, ID_FLIGHT_3, m_flight_railing_3); });
}

bool DlgBanSideParts2::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Grundeinstellungen");
    SetItemText(ID_FLIGHT_1, u"Geländer im 1. Lauf");
    SetItemText(ID_FLIGHT_2, u"Geländer im 2. Lauf");
    SetItemText(ID_FLIGHT_3, u"Geländer im 3. Lauf");
    SetCheck(ID_FLIGHT_1, m_flight_railing_1 ? 1 : 0);
    SetCheck(ID_FLIGHT_2, m_flight_railing_2 ? 1 : 0);
    SetCheck(ID_FLIGHT_3, m_flight_railing_3 ? 1 : 0);
    // The flight 1 box is always shown, flight 2 needs m_nflights ≥ 2 and flight 3 needs ≥ 3. A
    // hidden box's member is left as it was.
    ShowItem(ID_FLIGHT_2, m_nflights >= 2);
    ShowItem(ID_FLIGHT_3, m_nflights >= 3);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Corner posts

DlgBanCornerPosts::DlgBanCornerPosts(const DlgBanCornerPostsRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 316, 71, kCornerRows), DlgBanCornerPostsRecord(record)
{
    SetHelp(H, HELP_CONTEXT);
    BindClick(ID_POST_12, [this] { Toggle(*this, ID_POST_12, m_corner_post_12); });
    BindClick(ID_POST_23, [this] { Toggle(*this, ID_POST_23, m_corner_post_23); });
}

bool DlgBanCornerPosts::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Eckpfosten setzen");
    SetItemText(ID_POST_12, u"Eckpfosten zwischen 1. und 2. Lauf");
    SetItemText(ID_POST_23, u"Eckpfosten zwischen 2. und 3. Lauf");
    SetCheck(ID_POST_12, m_corner_post_12 ? 1 : 0);
    SetCheck(ID_POST_23, m_corner_post_23 ? 1 : 0);
    // The post between flights 1 and 2 needs two flights; the post between 2 and 3 needs three.
    ShowItem(ID_POST_12, m_nflights >= 2);
    ShowItem(ID_POST_23, m_nflights >= 3);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stairwell connections

DlgBanInnerConnect::DlgBanInnerConnect(const DlgBanInnerConnectRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 278, 127, kInnerRows), DlgBanInnerConnectRecord(record)
{
    SetHelp(H, HELP_CONTEXT);
    // Both length fields (−500 to 500 mm) depend on m_lengths_enabled through When.
    const auto enabled = [this] { return m_lengths_enabled != 0; };
    AddLengthField(ID_EXTENSION, m_handrail_extension, -500.0, 500.0).When(enabled);
    AddLengthField(ID_OFFSET, m_post_offset, -500.0, 500.0).When(enabled);
    // The wreath box is an auto box. Its state is turned into m_wreath by InnerConnectWreathOf,
    // and OnInitDialog reads it back with InnerConnectWreathMarked.
    BindClick(ID_WREATH, [this] { m_wreath = InnerConnectWreathOf(GetCheck(ID_WREATH)); });
}

bool DlgBanInnerConnect::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Verbindungen innen im Treppenauge");
    SetItemText(ID_EXTENSION_LABEL, u"Handlauf nach innen verlängern um:");
    SetItemText(ID_OFFSET_LABEL, u"Pfosten nach innen versetzen um:");
    SetItemText(ID_NO_HANDRAIL, u"Kein Handlauf");
    SetItemText(ID_NO_FILL, u"Keine Füllung");
    SetItemText(ID_NO_FOOT_BRACKET, u"Keine Fußleiste");
    SetItemText(ID_WREATH, u"Handlauf als Krümmling");
    SetCheck(ID_NO_HANDRAIL, m_no_handrail ? 1 : 0);
    SetCheck(ID_NO_FILL, m_no_fill ? 1 : 0);
    SetCheck(ID_NO_FOOT_BRACKET, m_no_foot_bracket ? 1 : 0);
    // With the lengths off, the labels and fields are disabled and the fields show "0.0 mm"; the
    // members themselves are not changed.
    if (m_lengths_enabled) {
        ShowField(ID_EXTENSION);
        ShowField(ID_OFFSET);
    } else {
        for (const int id : {int(ID_EXTENSION_LABEL), int(ID_EXTENSION), int(ID_OFFSET_LABEL), int(ID_OFFSET)})
            EnableItem(id, false);
        SetItemText(ID_EXTENSION, u"0.0 mm");
        SetItemText(ID_OFFSET, u"0.0 mm");
    }
    SetCheck(ID_WREATH, InnerConnectWreathMarked(m_wreath) ? 1 : 0);
    return true;
}

void DlgBanInnerConnect::OnOK()
{
    // These three auto boxes are read only here, so Cancel leaves their members unchanged.
    m_no_handrail = GetCheck(ID_NO_HANDRAIL);
    m_no_fill = GetCheck(ID_NO_FILL);
    m_no_foot_bracket = GetCheck(ID_NO_FOOT_BRACKET);
    DlgParamBase::OnOK();
}
