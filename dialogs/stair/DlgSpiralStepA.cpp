#include "dialogs/stair/DlgSpiralStepA.h"

#include "foundation/core/KCText.h"

namespace {

using D = DlgSpiralStepA;

// Template 226 × 54 dialog units: label and field above with help at the right; Cancel, OK and
// the reset button below.
const KCDlgItem kRows[] = {
    {D::ID_LABEL, KCDlgKind::Label, u"Static", 7, 9, 40, 8},
    {D::ID_ANGLE, KCDlgKind::Edit, u"", 50, 7, 80, 12, KC_DS_RIGHT},
    {D::ID_HELP, KCDlgKind::Button, u"IDC_DLG_HELP", 169, 6, 50, 14},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 7, 33, 60, 14},
    {KC_IDOK, KCDlgKind::Button, u"OK", 73, 33, 60, 14, KC_DS_DEFAULT},
    {D::ID_RESET, KCDlgKind::Button, u"Button1", 159, 33, 60, 14},
};

constexpr double kTolerance = 0.001;

}  // namespace

DlgSpiralStepA::DlgSpiralStepA(const DlgSpiralStepARecord& record)
    : DlgParamBase(DlgFamily::Railing, u"Dialog", 226, 54, kRows), DlgSpiralStepARecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    AddAngleField(ID_ANGLE, m_angle, 0.0, 180.0);
    BindClick(ID_RESET, [this] {
        m_reset = 1;
        PressButton(KC_IDOK);
    });
}

bool DlgSpiralStepA::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Winkel setzen");
    SetItemText(ID_LABEL, u"Winkel:");
    SetItemText(ID_RESET, u"Rücksetzen");
    // The field lets a thousandth of a degree below the standard angle through; the message
    // names the standard angle itself.
    Field(ID_ANGLE)
        ->Limits(m_min_angle - kTolerance, 180.0)
        .Message(KCFormatString(u"Das Maß muss hier zwischen %.3f° und %.3f° liegen.", m_min_angle, 180.0));
    ShowField(ID_ANGLE);
    FocusItem(ID_ANGLE);
    m_reset = 0;
    return false;
}
