/*
 * Builds the connection dialog from a fixed control table and lets the user pick one of four
 * connection kinds, each by a radio or by its pictogram, both routed through Choose.
 * DlgBanConnectRules holds the chosen kind in m_rules. It is opened in OnInitDialog, changed in
 * Choose and committed at OnOK. The radius field's enabling and its reset both read m_rules, so
 * the rules must be opened before that field is shown. UpdatePreview redraws the preview for the
 * current kind and decides which of the radius and join length fields are visible.
 */
#include "dialogs/railing/DlgBanConnect.h"

#include "dialogs/stair/pictures/ACSymbol.h"

namespace {

using D = DlgBanConnect;

// Template 436 × 164 dialog units, places in client pixels: the four pictograms with their
// radios below them at the left, the preview at the right with the join length fields around
// it, the radius below it, the standard buttons in the bottom row.
const KCDlgItem kRows[] = {
    {D::ID_PICTO_LOWER, KCDlgKind::Picture, nullptr, 20, 60, 40, 40, KC_DS_PIXELS},
    {D::ID_PICTO_UPPER, KCDlgKind::Picture, nullptr, 120, 60, 40, 40, KC_DS_PIXELS},
    {D::ID_PICTO_MITRE, KCDlgKind::Picture, nullptr, 220, 60, 40, 40, KC_DS_PIXELS},
    {D::ID_PICTO_ARC, KCDlgKind::Picture, nullptr, 320, 60, 40, 40, KC_DS_PIXELS},
    {D::ID_LOWER, KCDlgKind::Radio, u"", 20, 100, 90, 40, KC_DS_PIXELS | KC_DS_GROUP | KC_DS_MULTILINE},
    {D::ID_UPPER, KCDlgKind::Radio, u"", 120, 100, 90, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {D::ID_MITRE, KCDlgKind::Radio, u"", 220, 100, 90, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {D::ID_ARC, KCDlgKind::Radio, u"", 320, 100, 90, 40, KC_DS_PIXELS | KC_DS_MULTILINE},
    {D::ID_PREVIEW, KCDlgKind::Picture, nullptr, 450, 20, 120, 120, KC_DS_PIXELS},
    {D::ID_RADIUS, KCDlgKind::Edit, u"", 480, 144, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_LOWER_JOIN, KCDlgKind::Edit, u"", 400, 44, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_UPPER_JOIN, KCDlgKind::Edit, u"", 480, 12, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 230, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 478, 230, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 564, 230, 80, 26, KC_DS_PIXELS},
};

// Ties each connection kind to its radio and its pictogram, so the constructor and OnInitDialog
// can walk all four in one loop.
struct KindRow {
    int kind, radio, pictogram;
};
constexpr KindRow kKinds[] = {
    {CONNECT_LOWER_THROUGH, D::ID_LOWER, D::ID_PICTO_LOWER},
    {CONNECT_UPPER_THROUGH, D::ID_UPPER, D::ID_PICTO_UPPER},
    {CONNECT_MITRE, D::ID_MITRE, D::ID_PICTO_MITRE},
    {CONNECT_ARC, D::ID_ARC, D::ID_PICTO_ARC},
};

}  // namespace

DlgBanConnect::DlgBanConnect(const DlgBanConnectRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 164, kRows), DlgBanConnectRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // A refused radius or join length keeps the dialog open at OK.
    SetRejectionFlag(&m_rejected);
    // The radius field is in effect only while the rules hold the arc kind. After each accepted
    // radius, its reset value is taken again from the rules, so it follows their new state rather
    // than staying at the offered radius.
    AddLengthField(ID_RADIUS, m_connection, CONNECT_RADIUS_MIN, CONNECT_RADIUS_MAX)
        .ResetTo(CONNECT_RADIUS_OFFERED)
        .When([this] { return m_rules.m_connection_kind == CONNECT_ARC; })
        .OnAccepted([this](double) { Field(ID_RADIUS)->ResetTo(m_rules.RadiusReset(*this)); });
    AddLengthField(ID_LOWER_JOIN, m_lower_join, CONNECT_JOIN_MIN, CONNECT_JOIN_MAX);
    AddLengthField(ID_UPPER_JOIN, m_upper_join, CONNECT_JOIN_MIN, CONNECT_JOIN_MAX);
    // The radio and the pictogram of a kind both lead to Choose, so the mitre refusal and the rule
    // update happen once, whichever is clicked.
    for (const KindRow& k : kKinds) {
        BindClick(k.radio, [this, kind = k.kind] { Choose(kind); });
        BindPictureClick(k.pictogram, DlgClickForm::WholePicture, [this, kind = k.kind](int) { Choose(kind); });
    }
}

bool DlgBanConnect::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(ConnectCaption(*this));
    SetItemText(ID_LOWER, u"unterer läuft durch");
    SetItemText(ID_UPPER, u"oberer läuft durch");
    SetItemText(ID_MITRE, u"auf Gehrung");
    SetItemText(ID_ARC, u"Bogen mit Radius:");
    // Clears the radio selection before the rules are opened; the real selection is set further
    // down from the kind the rules report.
    SetRadioGroup(ID_LOWER, -1);
    EnableItem(ID_MITRE, !m_no_mitre);
    for (const int id : {int(ID_RADIUS), int(ID_LOWER_JOIN), int(ID_UPPER_JOIN)})
        ShowItem(id, false);

    m_rules.Open(*this);
    Field(ID_RADIUS)->ResetTo(m_rules.RadiusReset(*this));
    // Only the arc kind gets the live field value; for the other kinds the radius field is filled
    // with the offered radius as text.
    if (m_rules.m_connection_kind == CONNECT_ARC)
        ShowField(ID_RADIUS);
    else
        SetItemText(ID_RADIUS, FieldText(ID_RADIUS, CONNECT_RADIUS_OFFERED));
    // The radio index is the kind minus one: kind 1 selects the first radio of the group starting
    // at ID_LOWER, and kind 4 selects the fourth.
    SetRadioGroup(ID_LOWER, m_rules.m_connection_kind - 1);

    const bool second = DlgBanConnectRules::SecondJoint(*this);
    const bool mirrored = DlgBanConnectRules::Mirrored(*this);
    for (const int id : {int(ID_PICTO_LOWER), int(ID_PICTO_UPPER), int(ID_PICTO_MITRE), int(ID_PICTO_ARC), int(ID_PREVIEW)}) {
        ACSymbol symbol;
        symbol.InitLayoutSymbol(&Plotbadge(id));
    }
    for (const KindRow& k : kKinds)
        DrawConnectionSymbol(second, mirrored, &Plotbadge(k.pictogram), false, m_is_handrail != 0, 0, 0, k.kind - 3);
    // With the mitre unavailable, its pictogram loses its region, like the foot bracket picker
    // when unused.
    if (m_no_mitre)
        Plotbadge(ID_PICTO_MITRE).PBDMRegion(0, nullptr, 0);
    UpdatePreview();
    return true;
}

void DlgBanConnect::Choose(int kind)
{
    if (IsClosing())
        return;
    // The mitre radio is disabled when m_no_mitre is set, but its pictogram is not, so this check
    // is what stops a pictogram click.
    if (kind == CONNECT_MITRE && m_no_mitre)
        return;
    m_rules.Choose(*this, kind);
    // The radio follows the kind the rules now hold, not the requested one, so the selection
    // always matches m_rules.
    SetRadioGroup(ID_LOWER, m_rules.m_connection_kind - 1);
    UpdatePreview();
}

void DlgBanConnect::UpdatePreview()
{
    const int kind = m_rules.m_connection_kind;
    // Writes the current join lengths into both fields before they are moved or shown.
    ShowField(ID_LOWER_JOIN);
    ShowField(ID_UPPER_JOIN);
    const bool second = DlgBanConnectRules::SecondJoint(*this);
    const bool mirrored = DlgBanConnectRules::Mirrored(*this);
    DrawConnectionSymbol(second, mirrored, &Plotbadge(ID_PREVIEW), true, m_is_handrail != 0, 10, 10, kind - 3);
    int lower[2] = {0, 0}, upper[2] = {0, 0};
    // The join fields are moved beside the preview's dimension marks only when positions are
    // returned; otherwise they keep their last place.
    if (ConnectFieldPositions(second, mirrored, kind, lower, upper)) {
        PlaceControl(ID_LOWER_JOIN, lower[0], lower[1], 60, 18);
        PlaceControl(ID_UPPER_JOIN, upper[0], upper[1], 60, 18);
    }
    // A kind outside the four cases leaves every field's visibility as it was.
    switch (kind) {
    case CONNECT_LOWER_THROUGH:
    case CONNECT_UPPER_THROUGH:
        ShowItem(ID_RADIUS, false);
        ShowItem(ID_LOWER_JOIN, true);
        ShowItem(ID_UPPER_JOIN, true);
        break;
    case CONNECT_MITRE:
        for (const int id : {int(ID_RADIUS), int(ID_LOWER_JOIN), int(ID_UPPER_JOIN)})
            ShowItem(id, false);
        break;
    case CONNECT_ARC:
        PlaceControl(ID_RADIUS, 480, 144, 60, 18);
        ShowItem(ID_RADIUS, true);
        ShowItem(ID_LOWER_JOIN, false);
        ShowItem(ID_UPPER_JOIN, false);
        break;
    default: break;
    }
}

void DlgBanConnect::OnOK()
{
    // A field that refused its text sets m_rejected through the flag given in the constructor;
    // that press is used up and the dialog stays open.
    if (ConsumeRejection())
        return;
    if (m_rules.m_connection_kind == CONNECT_ARC) {
        // the radius field's text counts also when it was never left (its offered 100.0 mm)
        if (CheckField(ID_RADIUS) != 0) {
            m_rejected = 0;
            FlushReports();
            return;
        }
    }
    // The rules take over the chosen kind and values only after every check has passed.
    m_rules.Ok(*this);
    EndDialog(KC_IDOK);
}
