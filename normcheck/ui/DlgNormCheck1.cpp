#include "normcheck/ui/DlgNormCheck1.h"

#include "normcheck/NormReport.h"

namespace {

using D = DlgNormCheck1;

// The column heads "min" and "max" have no id of their own in the program; here they get ids
// that no other control uses.
enum : int { ID_HEAD_0 = 30001, ID_HEAD_1, ID_HEAD_2, ID_HEAD_3, ID_HEAD_4 };

// Columns of the limit table (dialog units): rise min, rise max, going min, going max, width.
constexpr int kColX[5] = {190, 232, 280, 322, 370};
constexpr int kColW = 38;
constexpr int kRowY[4] = {68, 84, 114, 130};

constexpr KCDlgItem Field(int id, int col, int row)
{
    return {id, KCDlgKind::Edit, u"", kColX[col], kRowY[row], col == 4 ? 50 : kColW, 12, KC_DS_READONLY | KC_DS_RIGHT};
}

// 438 × 222 dialog units. The class radios and their rows of limits in the order of the rows;
// OK, Cancel and Help last, so that the first class radio has the focus when the dialog opens.
const KCDlgItem kRows[] = {
    {D::ID_TITLE, KCDlgKind::Label, u"", 7, 9, 360, 10},
    {D::ID_RISE, KCDlgKind::Label, u"", kColX[0], 32, kColX[1] + kColW - kColX[0], 9, KC_DS_CENTER},
    {D::ID_GOING, KCDlgKind::Label, u"", kColX[2], 32, kColX[3] + kColW - kColX[2], 9, KC_DS_CENTER},
    {D::ID_WIDTH, KCDlgKind::Label, u"", kColX[4], 32, 50, 9, KC_DS_CENTER},
    {ID_HEAD_0, KCDlgKind::Label, u"min", kColX[0], 43, kColW, 9, KC_DS_CENTER},
    {ID_HEAD_1, KCDlgKind::Label, u"max", kColX[1], 43, kColW, 9, KC_DS_CENTER},
    {ID_HEAD_2, KCDlgKind::Label, u"min", kColX[2], 43, kColW, 9, KC_DS_CENTER},
    {ID_HEAD_3, KCDlgKind::Label, u"max", kColX[3], 43, kColW, 9, KC_DS_CENTER},
    {ID_HEAD_4, KCDlgKind::Label, u"min", kColX[4], 43, 50, 9, KC_DS_CENTER},
    {D::ID_RESIDENTIAL, KCDlgKind::Label, u"", 7, 56, 360, 9},
    {D::ID_CLASS_0, KCDlgKind::Radio, u"", 14, 68, 170, 12, KC_DS_GROUP | KC_DS_AUTO},
    Field(1103, 0, 0), Field(1104, 1, 0), Field(1105, 2, 0), Field(1112, 3, 0), Field(1106, 4, 0),
    {D::ID_CLASS_1, KCDlgKind::Radio, u"", 14, 84, 170, 12, KC_DS_AUTO},
    Field(1099, 0, 1), Field(1100, 1, 1), Field(1101, 2, 1), Field(1111, 3, 1), Field(1102, 4, 1),
    {D::ID_GENERAL, KCDlgKind::Label, u"", 7, 102, 360, 9},
    {D::ID_CLASS_2, KCDlgKind::Radio, u"", 14, 114, 170, 12, KC_DS_AUTO},
    Field(1107, 0, 2), Field(1108, 1, 2), Field(1109, 2, 2), Field(1113, 3, 2), Field(1110, 4, 2),
    {D::ID_CLASS_3, KCDlgKind::Radio, u"", 14, 130, 170, 12, KC_DS_AUTO},
    Field(1118, 0, 3), Field(1117, 1, 3), Field(1116, 2, 3), Field(1114, 3, 3), Field(1115, 4, 3),
    {D::ID_RAILING_LABEL, KCDlgKind::Label, u"", 7, 162, 100, 9},
    {D::ID_WORKPLACE, KCDlgKind::Radio, u"", 110, 160, 80, 12, KC_DS_GROUP | KC_DS_AUTO},
    {D::ID_RESIDENTIAL_RAILING, KCDlgKind::Radio, u"", 195, 160, 80, 12, KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"", 381, 201, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 7, 201, 50, 14},
    {D::ID_HELP, KCDlgKind::Button, u"", 381, 7, 50, 14},
};

}  // namespace

const int DlgNormCheck1::kLimitIds[4][5] = {
    {1103, 1104, 1105, 1112, 1106},
    {1099, 1100, 1101, 1111, 1102},
    {1107, 1108, 1109, 1113, 1110},
    {1118, 1117, 1116, 1114, 1115},
};

DlgNormCheck1::DlgNormCheck1(const DlgNormCheck1Record& record)
    : KCDialog(u"", 438, 222, kRows), DlgNormCheck1Record(record)
{
    SetHelpButton(ID_HELP, HELP_TOPIC);
}

bool DlgNormCheck1::OnInitDialog()
{
    SetCaption(u"Überprüfung nach DIN 18065 (Ausgabe 06/2011)");
    SetItemText(ID_TITLE, u"Überprüfung mit Berücksichtigung der DIN 18065 (Ausgabe 06/2011)");
    SetItemText(ID_RESIDENTIAL, u"Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen");
    SetItemText(ID_GENERAL, u"Gebäude im Allgemeinen");
    SetItemText(ID_CLASS_0, u"1 baurechtlich notwendig");
    SetItemText(ID_CLASS_1, u"2 baurechtlich nicht notwendig");
    SetItemText(ID_CLASS_2, u"3 baurechtlich notwendig");
    SetItemText(ID_CLASS_3, u"4 baurechtlich nicht notwendig");
    SetItemText(ID_RISE, u"Steigung");
    SetItemText(ID_GOING, u"Auftritt");
    SetItemText(ID_WIDTH, u"Laufbreite");
    SetItemText(ID_RAILING_LABEL, u"Geländer überprüfen auf:");
    SetItemText(ID_WORKPLACE, u"Arbeitsstätte");
    SetItemText(ID_RESIDENTIAL_RAILING, u"Wohngebäude");
    SetItemText(ID_HELP, u"Hilfe");
    SetItemText(KC_IDOK, u"OK");
    SetItemText(KC_IDCANCEL, u"Abbrechen");

    // The limit texts as they stand, so that the table shows the numbers the check uses.
    const char16_t* const* limits = GetDinLimitTexts();
    for (int cls = 0; cls < DIN_CLASSES; ++cls)
        for (int col = 0; col < 5; ++col)
            SetItemText(kLimitIds[cls][col], limits[5 * cls + col]);

    SetRadioGroup(ID_CLASS_0, m_class);
    SetRadioGroup(ID_WORKPLACE, m_railing_kind);
    if (!m_has_railing)
        for (int id : {ID_WORKPLACE, ID_RESIDENTIAL_RAILING, ID_RAILING_LABEL})
            ShowItem(id, false);
    return true;
}

void DlgNormCheck1::OnOK()
{
    m_class = GetRadioGroup(ID_CLASS_0);
    m_railing_kind = GetRadioGroup(ID_WORKPLACE);
    EndDialog(KC_IDOK);
}
