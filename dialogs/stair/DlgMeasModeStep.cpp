/*
 * Asks for the inner and outer measure of a step. OnInitDialog binds each field to its record
 * member, with that member's own minimum and maximum, and shows both. There is no OnOK of its own,
 * so the bound fields are what yield m_inner and m_outer.
 */
#include "dialogs/stair/DlgMeasModeStep.h"

namespace {

// 316 × 105 dialog units.
const KCDlgItem kRows[] = {
    {DlgMeasModeStep::ID_INNER_LABEL, KCDlgKind::Label, u"Static", 19, 19, 118, 13},
    {DlgMeasModeStep::ID_INNER, KCDlgKind::Edit, u"", 185, 17, 73, 15},
    {DlgMeasModeStep::ID_OUTER_LABEL, KCDlgKind::Label, u"Static", 20, 60, 118, 13},
    {DlgMeasModeStep::ID_OUTER, KCDlgKind::Edit, u"", 185, 53, 73, 15},
    {KC_IDOK, KCDlgKind::Button, u"OK", 205, 84, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 259, 84, 50, 14},
};

}  // namespace

DlgMeasModeStep::DlgMeasModeStep(const DlgMeasModeStepRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Werte eingeben", 316, 105, kRows), DlgMeasModeStepRecord(record)
{
}

bool DlgMeasModeStep::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Werte eingeben");
    SetItemText(ID_INNER_LABEL, u"Maß innen:");
    SetItemText(ID_OUTER_LABEL, u"Maß aussen:");
    // The fields are added here rather than in the constructor, and ShowFields comes after both so
    // that both show the record's values.
    AddLengthField(ID_INNER, m_inner, m_inner_min, m_inner_max).ReadLimit(254);
    AddLengthField(ID_OUTER, m_outer, m_outer_min, m_outer_max).ReadLimit(254);
    ShowFields();
    FocusItem(ID_INNER);
    return false;
}
