/*
 * Asks whether to print the current page or all pages. OnInitDialog selects the radio button using
 * m_print_all as an index into the group. OnOK writes the chosen index back before closing.
 */
#include "dialogs/stair/DlgPrint.h"

namespace {

// 231 × 70 dialog units.
const KCDlgItem kRows[] = {
    {DlgPrint::ID_CURRENT_PAGE, KCDlgKind::Radio, u"Radio1", 7, 7, 217, 13, KC_DS_GROUP | KC_DS_AUTO},
    {DlgPrint::ID_ALL_PAGES, KCDlgKind::Radio, u"Radio2", 7, 29, 217, 13, KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"OK", 56, 49, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 125, 49, 50, 14},
};

}  // namespace

DlgPrint::DlgPrint(const DlgPrintRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Drucken", 231, 70, kRows), DlgPrintRecord(record)
{
}

bool DlgPrint::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // m_print_all 0 selects the first button (current page) and 1 selects the second (all pages).
    SetRadioGroup(ID_CURRENT_PAGE, m_print_all);
    SetCaption(u"Drucken");
    SetItemText(ID_CURRENT_PAGE, u"aktuelle Seite drucken");
    SetItemText(ID_ALL_PAGES, u"alles drucken");
    return true;
}

void DlgPrint::OnOK()
{
    // With neither chosen (a choice the opener did not offer) the member stays.
    if (const int chosen = GetRadioGroup(ID_CURRENT_PAGE); chosen >= 0)
        m_print_all = chosen;
    EndDialog(KC_IDOK);
}
