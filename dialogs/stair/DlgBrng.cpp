/*
 * Builds the winder-distribution dialog from a fixed row table of five radio buttons and three
 * buttons. On open, the record computes a layout from the zone's kind and allowed flags and from
 * the walking line's method flags, and that layout gives each radio's text, visibility, enabled
 * state and the starting method. Each radio click keeps m_method in step, and OK passes m_method
 * to the record's write function.
 */
#include "dialogs/stair/DlgBrng.h"

namespace {

constexpr KCDlgItem kRows[] = {
    {1122, KCDlgKind::Radio, u"", 10, 10, 200, 12, KC_DS_GROUP},
    {1123, KCDlgKind::Radio, u"", 10, 26, 200, 12},
    {1124, KCDlgKind::Radio, u"", 10, 42, 200, 12},
    {1221, KCDlgKind::Radio, u"", 10, 58, 200, 12},
    {1410, KCDlgKind::Radio, u"", 10, 74, 200, 12},
    {KC_IDOK, KCDlgKind::Button, u"", 10, 98, 64, 14},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 80, 98, 64, 14},
    {DlgBrng::ID_HELP, KCDlgKind::Button, u"", 150, 98, 64, 14},
};

}  // namespace

DlgBrng::DlgBrng(const DlgBrngRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 224, 120, kRows), DlgBrngRecord(record)
{
    SetHelp(ID_HELP, 34);
    for (int i = 0; i < DLG_BRNG_OPTIONS; ++i)
        BindClick(RADIOS[i], [this, i] {
            SetRadioGroup(RADIOS[0], i);
            m_method = i;
        });
}

bool DlgBrng::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Verziehungsoptionen");
    // A missing zone or walking line counts as kind, flags and state 0 for the layout.
    const int kind = m_zone ? m_zone->m_kind : 0;
    const int allowed = m_zone ? m_zone->m_flags : 0;
    const int state = m_wline ? m_wline->m_method_flags : 0;
    const DlgBrngLayout layout = DlgBrngLayoutOf(kind, allowed, state);
    for (int i = 0; i < DLG_BRNG_OPTIONS; ++i) {
        // A null text becomes empty, so that radio carries no label.
        SetItemText(RADIOS[i], layout.text[i] ? layout.text[i] : u"");
        ShowItem(RADIOS[i], layout.shown[i]);
        EnableItem(RADIOS[i], layout.enabled[i]);
    }
    m_method = layout.method;
    SetRadioGroup(RADIOS[0], m_method);
    return true;
}

void DlgBrng::OnOK()
{
    // With no zone or no walking line, OK closes the dialog without writing anything.
    if (m_zone && m_wline)
        DlgBrngWrite(m_zone->m_kind, m_method, *m_wline);
    EndDialog(KC_IDOK);
}
