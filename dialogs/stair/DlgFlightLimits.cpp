/*
 * Edits one limit of the usable walking width. The constructor ties the help button to its
 * context. OnInitDialog picks the inner or outer wording from m_inner and binds the limit field to
 * m_limit. The field's opening millimetre text leaves m_limit unchanged until the user edits it.
 */
#include "dialogs/stair/DlgFlightLimits.h"

#include "foundation/core/KCText.h"

namespace {

// 200 × 62 dialog units.
const KCDlgItem kRows[] = {
    {DlgFlightLimits::ID_LABEL, KCDlgKind::Label, u"Static", 7, 9, 186, 8},
    {DlgFlightLimits::ID_LIMIT, KCDlgKind::Edit, u"", 133, 22, 60, 12, KC_DS_RIGHT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 7, 41, 58, 14},
    {KC_IDOK, KCDlgKind::Button, u"OK", 71, 41, 58, 14, KC_DS_DEFAULT},
    {DlgFlightLimits::ID_HELP, KCDlgKind::Button, u"Hilfe", 135, 41, 58, 14},
};

}  // namespace

DlgFlightLimits::DlgFlightLimits(const DlgFlightLimitsRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 200, 62, kRows), DlgFlightLimitsRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
}

bool DlgFlightLimits::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // Any nonzero m_inner selects the inner wording, and the same text serves as both caption and
    // label.
    const char16_t* title = m_inner != 0 ? u"Innere Begrenzung der nutzbaren Laufbreite"
                                         : u"Äussere Begrenzung der nutzbaren Laufbreite";
    SetCaption(title);
    SetItemText(ID_LABEL, title);
    const std::u16string opening = KCFormatString(u"%.0f mm", m_limit);
    // The range runs from -200 to the record's m_limit_max. The field keeps the exact value while
    // it shows the text set next, so a limit of 1234.6 opens as "1235 mm" and still returns 1234.6
    // if left untouched.
    AddLengthField(ID_LIMIT, m_limit, -200.0, m_limit_max).KeepWhileShowing(opening);
    SetItemText(ID_LIMIT, opening);
    FocusItem(ID_LIMIT);
    return false;
}
