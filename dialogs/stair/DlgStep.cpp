/*
 * Sets up the step going dialog: its help button and rejection flag at construction, and when it
 * opens its caption, label and a going field limited to m_min_going..GOING_MAX.
 */
#include "dialogs/stair/DlgStep.h"

namespace {

// 186 × 54 dialog units.
const KCDlgItem kRows[] = {
    {DlgStep::ID_LABEL, KCDlgKind::Label, u"Static", 7, 9, 92, 8},
    {DlgStep::ID_GOING, KCDlgKind::Edit, u"", 124, 7, 55, 12, KC_DS_RIGHT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 7, 29, 50, 17},
    {KC_IDOK, KCDlgKind::Button, u"OK", 68, 29, 50, 17, KC_DS_DEFAULT},
    {DlgStep::ID_HELP, KCDlgKind::Button, u"Hilfe", 129, 29, 50, 17},
};

}  // namespace

DlgStep::DlgStep(const DlgStepRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Auftritt setzen", 186, 54, kRows), DlgStepRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // Registered once here; OnInitDialog clears m_rejected, so each opening starts without a
    // refusal.
    SetRejectionFlag(&m_rejected);
}

bool DlgStep::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Auftritt setzen");
    SetItemText(ID_LABEL, u"Auftritt:");
    // Added at open, so the lower limit is the m_min_going of that moment.
    AddLengthField(ID_GOING, m_going, m_min_going, GOING_MAX);
    ShowField(ID_GOING);
    FocusItem(ID_GOING);
    m_rejected = 0;
    return false;
}
