#include "normcheck/ui/DlgNormCheck3.h"

namespace {

using D = DlgNormCheck3;

// 438 × 113 dialog units, placed as the DIN check dialog: Help at the top right, OK at the
// bottom right, Cancel at the bottom left.
const KCDlgItem kRows[] = {
    {D::ID_TITLE, KCDlgKind::Label, u"", 7, 9, 360, 20},
    {KC_IDOK, KCDlgKind::Button, u"", 381, 92, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 7, 92, 50, 14},
    {D::ID_HELP, KCDlgKind::Button, u"", 381, 7, 50, 14},
};

}  // namespace

DlgNormCheck3::DlgNormCheck3(const DlgNormCheck3Record& record)
    : KCDialog(u"", 438, 113, kRows), DlgNormCheck3Record(record)
{
    SetHelpButton(ID_HELP, HELP_TOPIC);
}

bool DlgNormCheck3::OnInitDialog()
{
    SetCaption(u"Überprüfung nach DIN EN ISO 14122 (Ausgabe 02/2000)");
    SetItemText(ID_TITLE, u"Überprüfung mit Berücksichtigung DIN EN ISO 14122-3 für Treppen an maschinellen Anlagen");
    SetItemText(ID_HELP, u"Hilfe");
    SetItemText(KC_IDOK, u"OK");
    SetItemText(KC_IDCANCEL, u"Abbrechen");
    return true;
}
