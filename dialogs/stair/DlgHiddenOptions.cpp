#include "dialogs/stair/DlgHiddenOptions.h"

namespace {

using D = DlgHiddenOptions;

// 316 × 220 dialog units.
const KCDlgItem kRows[] = {
    {-1, KCDlgKind::Label, u"Program Info:", 7, 7, 60, 8},
    {D::ID_VERSION, KCDlgKind::Label, u"Statisch", 7, 22, 288, 23},
    {-1, KCDlgKind::Label, u"File Info:", 7, 55, 54, 8},
    {D::ID_FILE_INFO, KCDlgKind::Label, u"Statisch", 7, 69, 288, 23},
    {D::ID_DUMP_FILE_INFO, KCDlgKind::CheckBox, u"Dump File Info", 7, 101, 87, 12, KC_DS_AUTO},
    {D::ID_DOUBLE_BUFFER, KCDlgKind::CheckBox, u" GDI Double Buffering", 222, 101, 87, 12, KC_DS_AUTO},
    {D::ID_USE_3D_VIEW, KCDlgKind::CheckBox, u"Use 3D-View", 7, 121, 87, 12, KC_DS_AUTO},
    {D::ID_MOUSE_PAD, KCDlgKind::CheckBox, u"Mouse Pad Support", 222, 121, 87, 12, KC_DS_AUTO},
    {-1, KCDlgKind::Label, u"Dialog Correction", 151, 148, 73, 10},
    {D::ID_CORRECTION, KCDlgKind::Edit, u"", 231, 146, 78, 12, 0, D::CORRECTION_TEXT_MAX},
    {D::ID_USE_INCH, KCDlgKind::CheckBox, u"Use Inch", 7, 171, 87, 12, KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"OK", 85, 196, 63, 17, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 166, 196, 63, 17},
};

}  // namespace

DlgHiddenOptions::DlgHiddenOptions(const DlgHiddenOptionsRecord& record)
    : KCDialog(u"Advanced Setup", 316, 220, kRows), DlgHiddenOptionsRecord(record)
{
}

bool DlgHiddenOptions::OnInitDialog()
{
    SetItemText(ID_CORRECTION, m_correction_text.substr(0, CORRECTION_TEXT_MAX));
    SetItemText(ID_VERSION, m_version_text);
    if (m_has_file_info)
        SetItemText(ID_FILE_INFO, m_file_info);
    SetCheck(ID_DUMP_FILE_INFO, m_dump_file_info ? 1 : 0);
    SetCheck(ID_DOUBLE_BUFFER, m_double_buffer ? 1 : 0);
    SetCheck(ID_USE_3D_VIEW, m_use_3d_view ? 1 : 0);
    SetCheck(ID_MOUSE_PAD, m_mouse_pad ? 1 : 0);
    SetCheck(ID_USE_INCH, m_use_inch ? 1 : 0);
    // the field's text goes into the record when the field is left (the OK path leaves it too)
    BindKillFocus(ID_CORRECTION, [this] { m_correction_text = GetItemText(ID_CORRECTION).substr(0, CORRECTION_TEXT_MAX); });
    return true;
}

void DlgHiddenOptions::OnOK()
{
    m_dump_file_info = GetCheck(ID_DUMP_FILE_INFO);
    m_double_buffer = GetCheck(ID_DOUBLE_BUFFER);
    m_use_3d_view = GetCheck(ID_USE_3D_VIEW);
    m_mouse_pad = GetCheck(ID_MOUSE_PAD);
    m_use_inch = GetCheck(ID_USE_INCH);
    EndDialog(KC_IDOK);
}
