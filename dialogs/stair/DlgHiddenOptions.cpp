/*
 * Shows the advanced settings. OnInitDialog copies the record's correction text (cut to
 * CORRECTION_TEXT_MAX), the version text, the optional file info and five switches into the
 * controls. OnOK reads the five check boxes back before closing. The correction text travels
 * separately, through a kill-focus handler that writes the field into m_correction_text each time
 * it loses the focus.
 */
#include "dialogs/stair/DlgHiddenOptions.h"

namespace {

using D = DlgHiddenOptions;

// 316 × 220 dialog units.
const KCDlgItem kRows[] = {
    {-1, KCDlgKind::Label, u"Programminfo:", 7, 7, 80, 8},
    {D::ID_VERSION, KCDlgKind::Label, u"Statisch", 7, 22, 288, 23},
    {-1, KCDlgKind::Label, u"Dateiinfo:", 7, 55, 80, 8},
    {D::ID_FILE_INFO, KCDlgKind::Label, u"Statisch", 7, 69, 288, 23},
    {D::ID_DUMP_FILE_INFO, KCDlgKind::CheckBox, u"Gelesene Dateien protokollieren", 7, 101, 140, 12, KC_DS_AUTO},
    {D::ID_DOUBLE_BUFFER, KCDlgKind::CheckBox, u"2D-Ansichten gepuffert zeichnen", 160, 101, 149, 12, KC_DS_AUTO},
    {D::ID_USE_3D_VIEW, KCDlgKind::CheckBox, u"3D-Ansicht als Tab", 7, 121, 140, 12, KC_DS_AUTO},
    {D::ID_MOUSE_PAD, KCDlgKind::CheckBox, u"Touchpad-Unterstützung", 160, 121, 149, 12, KC_DS_AUTO},
    {-1, KCDlgKind::Label, u"Dialogkorrektur:", 151, 148, 76, 10},
    {D::ID_CORRECTION, KCDlgKind::Edit, u"", 231, 146, 78, 12, 0, D::CORRECTION_TEXT_MAX},
    {D::ID_USE_INCH, KCDlgKind::CheckBox, u"Maße in Zoll", 7, 171, 140, 12, KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"OK", 85, 196, 63, 17, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 166, 196, 63, 17},
};

}  // namespace

// It derives from KCDialog directly rather than DlgParamBase, so no length fields or help button
// are set up here. The layout comes from kRows alone.
DlgHiddenOptions::DlgHiddenOptions(const DlgHiddenOptionsRecord& record)
    : KCDialog(u"Erweiterte Einstellungen", 316, 220, kRows), DlgHiddenOptionsRecord(record)
{
}

bool DlgHiddenOptions::OnInitDialog()
{
    // Cutting to CORRECTION_TEXT_MAX keeps the shown text within the same constant that kRows
    // passes for the edit.
    SetItemText(ID_CORRECTION, m_correction_text.substr(0, CORRECTION_TEXT_MAX));
    SetItemText(ID_VERSION, KCShownSystemText(m_version_text));
    // Without file info, the label keeps the "Statisch" text it has in kRows.
    if (m_has_file_info)
        SetItemText(ID_FILE_INFO, KCShownSystemText(m_file_info));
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
    // Only the check boxes are read here, because the correction text was already stored by the
    // kill-focus handler bound in OnInitDialog.
    m_dump_file_info = GetCheck(ID_DUMP_FILE_INFO);
    m_double_buffer = GetCheck(ID_DOUBLE_BUFFER);
    m_use_3d_view = GetCheck(ID_USE_3D_VIEW);
    m_mouse_pad = GetCheck(ID_MOUSE_PAD);
    m_use_inch = GetCheck(ID_USE_INCH);
    EndDialog(KC_IDOK);
}
