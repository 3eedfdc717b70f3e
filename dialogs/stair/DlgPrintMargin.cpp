/*
 * Edits four print margins. The constructor binds each margin to its record member with the range
 * 0 to MARGIN_MAX. OnInitDialog only sets the caption and labels and shows the bound values. There
 * is no OnOK of its own.
 */
#include "dialogs/stair/DlgPrintMargin.h"

namespace {

// 196 × 113 dialog units.
const KCDlgItem kRows[] = {
    {DlgPrintMargin::ID_LEFT_LABEL, KCDlgKind::Label, u"Static", 7, 9, 110, 11},
    {DlgPrintMargin::ID_RIGHT_LABEL, KCDlgKind::Label, u"Static", 7, 28, 110, 11},
    {DlgPrintMargin::ID_TOP_LABEL, KCDlgKind::Label, u"Static", 7, 48, 110, 11},
    {DlgPrintMargin::ID_BOTTOM_LABEL, KCDlgKind::Label, u"Static", 7, 69, 110, 11},
    {DlgPrintMargin::ID_LEFT, KCDlgKind::Edit, u"", 134, 7, 55, 12},
    {DlgPrintMargin::ID_RIGHT, KCDlgKind::Edit, u"", 134, 27, 55, 12},
    {DlgPrintMargin::ID_TOP, KCDlgKind::Edit, u"", 134, 47, 55, 12},
    {DlgPrintMargin::ID_BOTTOM, KCDlgKind::Edit, u"", 134, 67, 55, 12},
    {DlgPrintMargin::ID_HELP, KCDlgKind::Button, u"Hilfe", 7, 89, 54, 17},
    {KC_IDOK, KCDlgKind::Button, u"OK", 70, 89, 54, 17, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 135, 89, 54, 17},
};

}  // namespace

DlgPrintMargin::DlgPrintMargin(const DlgPrintMarginRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Druckränder setzen", 196, 113, kRows), DlgPrintMarginRecord(record)
{
    // The four fields differ only in their member and id, and all share the same range and read
    // limit. They are bound here, before the controls exist, and filled later by ShowFields.
    AddLengthField(ID_LEFT, m_margin_left, 0.0, MARGIN_MAX).ReadLimit(254);
    AddLengthField(ID_RIGHT, m_margin_right, 0.0, MARGIN_MAX).ReadLimit(254);
    AddLengthField(ID_TOP, m_margin_top, 0.0, MARGIN_MAX).ReadLimit(254);
    AddLengthField(ID_BOTTOM, m_margin_bottom, 0.0, MARGIN_MAX).ReadLimit(254);
}

bool DlgPrintMargin::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Druckränder setzen");
    SetItemText(ID_HELP, u"Hilfe");
    SetItemText(ID_LEFT_LABEL, u"Linker Rand");
    SetItemText(ID_RIGHT_LABEL, u"Rechter Rand");
    SetItemText(ID_TOP_LABEL, u"Oberer Rand");
    SetItemText(ID_BOTTOM_LABEL, u"Unterer Rand");
    // ShowFields writes the four members into their edits once the labels are in place.
    ShowFields();
    return true;
}
