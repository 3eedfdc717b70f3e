/*
 * Runs the notches dialog on its record. The value field is bound to m_value within the record's
 * m_min and m_max. The flush radio (index 0) and the extended radio (index 1) each set the group
 * and call Redraw, which enables the field only for extended. RunBanNotches lets a parent supply a
 * replacement run; otherwise it shows the dialog modally and copies its record back only on
 * KC_IDOK.
 */
#include "dialogs/railing/DlgBanNotches.h"

#include "model/ProfileRecord.h"

namespace {

using D = DlgBanNotches;

// Template 407 × 239 dialog units: the profile names at the left, the detail in the middle,
// the choices, the field and the note at the right, the standard buttons in the last row.
const KCDlgItem kRows[] = {
    {BAN_NOTCH_CONNECTING_LABEL, KCDlgKind::Label, u"", 10, 20, 135, 18, KC_DS_PIXELS},
    {BAN_NOTCH_CONNECTING_NAME, KCDlgKind::Label, u"", 10, 40, 135, 18, KC_DS_PIXELS},
    {BAN_NOTCH_NOTCHED_LABEL, KCDlgKind::Label, u"", 10, 260, 135, 18, KC_DS_PIXELS},
    {BAN_NOTCH_NOTCHED_NAME, KCDlgKind::Label, u"", 10, 280, 135, 18, KC_DS_PIXELS},
    {BAN_NOTCH_PICTURE, KCDlgKind::Picture, nullptr, 150, 10, 200, 300, KC_DS_PIXELS},
    {BAN_NOTCH_FLUSH, KCDlgKind::Radio, u"", 370, 20, 220, 22, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_GROUP},
    {BAN_NOTCH_EXTENDED, KCDlgKind::Radio, u"", 370, 50, 130, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {BAN_NOTCH_VALUE, KCDlgKind::Edit, u"", 505, 49, 90, 22, KC_DS_PIXELS},
    {BAN_NOTCH_REFRESH, KCDlgKind::Button, u"", 370, 84, 120, 26, KC_DS_PIXELS},
    {BAN_NOTCH_NOTE, KCDlgKind::Label, u"", 370, 126, 225, 150, KC_DS_PIXELS | KC_DS_MULTILINE},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 360, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 429, 360, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 515, 360, 80, 26, KC_DS_PIXELS},
};

}  // namespace

DlgBanNotches::DlgBanNotches(const DlgBanNotchesRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 407, 239, kRows), DlgBanNotchesRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The limits are read from the record at construction, so the caller sets m_min and m_max
    // before the dialog is built, as DlgBanHandrail::Notch does.
    AddLengthField(BAN_NOTCH_VALUE, m_value, m_min, m_max).ReadLimit(62).CheckWhileClosing();
    BindClick(BAN_NOTCH_FLUSH, [this] { ChooseFlush(); });
    BindClick(BAN_NOTCH_EXTENDED, [this] { ChooseExtended(); });
    BindClick(BAN_NOTCH_REFRESH, [this] { Redraw(); });
}

bool DlgBanNotches::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Aussparungen / Durchdringungen");
    SetItemText(BAN_NOTCH_CONNECTING_LABEL, BanNotchesConnectingLabel(m_mode));
    SetItemText(BAN_NOTCH_NOTCHED_LABEL, BanNotchesNotchedLabel(m_mode));
    SetItemText(BAN_NOTCH_CONNECTING_NAME, GetProfileShortName(m_connecting_profile));
    SetItemText(BAN_NOTCH_NOTCHED_NAME, GetProfileShortName(m_notched_profile));
    SetItemText(BAN_NOTCH_FLUSH, u"bündig anliegend");
    SetItemText(BAN_NOTCH_EXTENDED, u"verlängert um");
    SetItemText(BAN_NOTCH_REFRESH, u"Aktualisieren");
    SetItemText(BAN_NOTCH_NOTE,
                u"Alle Maßangaben beziehen sich auf rechtwinklige Verbindungen. Im schrägen Bereich werden alle "
                u"Stäbe automatisch entsprechend dem Steigungswinkel verlängert.");
    PlacePicture(BAN_NOTCH_PICTURE, 150, 10, 200, 300);
    // The dialog always opens on "verlängert um", whatever the value.
    SetRadioGroup(BAN_NOTCH_FLUSH, 1);
    Redraw();
    return true;
}

void DlgBanNotches::ChooseFlush()
{
    if (IsClosing())
        return;
    SetRadioGroup(BAN_NOTCH_FLUSH, 0);
    // The two profiles and m_value go to BanNotchesFlushValue before the redraw, so the detail
    // shows the value as it is after that call.
    BanNotchesFlushValue(m_connecting_profile, m_notched_profile, m_value);
    Redraw();
}

void DlgBanNotches::ChooseExtended()
{
    if (IsClosing())
        return;
    SetRadioGroup(BAN_NOTCH_FLUSH, 1);
    Redraw();
}

void DlgBanNotches::Redraw()
{
    ShowField(BAN_NOTCH_VALUE);
    // The field can be edited only while the extended radio (index 1) is selected. The detail is
    // drawn from the whole record.
    EnableItem(BAN_NOTCH_VALUE, GetRadioGroup(BAN_NOTCH_FLUSH) == 1);
    DrawNotchDetail(&Plotbadge(BAN_NOTCH_PICTURE), *this);
}

int RunBanNotches(wxWindow* parent, DlgBanNotchesRecord& record, const DlgBanNotchesRun& run)
{
    // A non-empty run replaces the dialog entirely and gets the caller's record directly.
    if (run)
        return run(record);
    // The dialog works on its own record; the caller's record changes only on KC_IDOK.
    DlgBanNotches d(record);
    const int answer = d.DoModal(parent);
    if (answer == KC_IDOK)
        record = d.Record();
    return answer;
}
