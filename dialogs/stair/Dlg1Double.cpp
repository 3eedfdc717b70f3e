/*
 * Lays out the one-value dialog as an item table and drives it from its record. OnInitDialog fills
 * default texts where the record's text pointers are null, binds the value as a length or angle
 * field with the record's range, and sets the check box. ToggleCheck flips m_check and, depending
 * on which check mode is set, rewrites the field's text and enables or disables the field.
 */
#include "dialogs/stair/Dlg1Double.h"

namespace {

// 200 × 62 dialog units.
const KCDlgItem kRows[] = {
    {Dlg1Double::ID_LABEL, KCDlgKind::Label, u"Static", 7, 9, 124, 8},
    {Dlg1Double::ID_VALUE, KCDlgKind::Edit, u"", 134, 7, 59, 12, KC_DS_RIGHT},
    {Dlg1Double::ID_CHECK, KCDlgKind::CheckBox, u"Check1", 7, 25, 186, 10, KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"OK", 89, 41, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 143, 41, 50, 14},
};

}  // namespace

Dlg1Double::Dlg1Double(const Dlg1DoubleRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Werte eingeben", 200, 62, kRows), Dlg1DoubleRecord(record)
{
    BindClick(ID_CHECK, [this] { ToggleCheck(); });
}

bool Dlg1Double::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(m_caption ? m_caption : u"Werte eingeben");
    SetItemText(ID_LABEL, m_label ? m_label : u"Wert 1");
    SetItemText(ID_CHECK, m_check_text ? m_check_text : u"alle gleich setzen");
    // The kind and the range are the opener's, set after construction.
    DlgField& field = m_is_angle ? AddAngleField(ID_VALUE, m_value, m_min, m_max)
                                 : AddLengthField(ID_VALUE, m_value, m_min, m_max);
    field.ReadLimit(254);
    ShowField(ID_VALUE);
    if (m_show_check)
        SetCheck(ID_CHECK, m_check != 0 ? 1 : 0);
    else
        ShowItem(ID_CHECK, false);
    const bool ticked = m_check != 0;
    // With m_check_enables set and the box clear, the field starts disabled. With m_check_disables
    // or m_check_alt set, a ticked box disables it.
    const bool usable = !((m_check_enables && !ticked) || (m_check_disables && ticked) || (m_check_alt && ticked));
    EnableItem(ID_VALUE, usable);
    // A disabled field takes no focus (so OK never reads it).
    if (usable)
        FocusItem(ID_VALUE);
    return false;
}

void Dlg1Double::ShowValue(double value)
{
    SetItemText(ID_VALUE, FormatField(m_is_angle ? DlgFieldKind::Angle : DlgFieldKind::Length, value));
}

void Dlg1Double::ToggleCheck()
{
    const bool was_ticked = m_check != 0;
    m_check = was_ticked ? 0 : 1;
    SetCheck(ID_CHECK, m_check);
    if (m_check_enables) {
        // Unticking in the enabling mode shows m_min and disables the field.
        if (was_ticked)
            ShowValue(m_min);
        EnableItem(ID_VALUE, !was_ticked);
    } else if (m_check_disables) {
        if (was_ticked)
            ShowValue(m_min);
        EnableItem(ID_VALUE, was_ticked);
    } else if (m_check_alt) {
        // The alternative mode shows m_alt_value on every toggle, and the field is usable only
        // while the box is clear.
        ShowValue(m_alt_value);
        EnableItem(ID_VALUE, m_check == 0);
    }
    // Focus only goes to the field while it is enabled.
    if (GetItem(ID_VALUE)->IsEnabled())
        FocusItem(ID_VALUE);
}
