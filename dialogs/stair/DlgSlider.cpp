/*
 * Runs the live slider dialog. ModeCaption decides whether the mode is active. OnInitDialog clamps
 * the start value, builds the slider at the matching position and restores the stored window
 * place. From then on each slider move, including the "V" button, goes through SlideTo, which
 * works out the value, shows it and hands it to Apply. OK and Cancel first store the window
 * rectangle in m_placement and then let the base class end the dialog.
 */
#include "dialogs/stair/DlgSlider.h"

#include <algorithm>
#include <cmath>

#include <wx/display.h>
#include <wx/slider.h>

#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

// 292 × 81 dialog units; the slider (15, 28, 262, 24) is made in code.
const KCDlgItem kRows[] = {
    {DlgSlider::ID_MIDDLE, KCDlgKind::Button, u"V", 135, 10, 23, 13},
    {DlgSlider::ID_VALUE, KCDlgKind::Edit, u"", 213, 7, 56, 13, KC_DS_RIGHT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 7, 60, 58, 14},
    {KC_IDOK, KCDlgKind::Button, u"OK", 117, 60, 58, 14, KC_DS_DEFAULT},
    {DlgSlider::ID_HELP, KCDlgKind::Button, u"Hilfe", 227, 60, 58, 14},
};

}  // namespace

DlgSlider::DlgSlider(const DlgSliderRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Dialog", 292, 81, kRows), DlgSliderRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // "V" goes through MoveSlider, so position 500 changes the value exactly as a drag would.
    BindClick(ID_MIDDLE, [this] { MoveSlider(POSITIONS / 2); });
}

std::u16string DlgSlider::ModeCaption() const
{
    // A mode is active only when the objects it needs are present; the stringer mode needs none.
    // An empty caption makes the dialog inactive.
    switch (m_mode) {
    case KC_SLIDER_RAILING_POINT:
        return m_banister && m_banister_point ? std::u16string(Caption(m_mode)) : std::u16string();
    case KC_SLIDER_STRINGER_POINT:
        return m_stringer && m_stringer_point ? std::u16string(Caption(m_mode)) : std::u16string();
    case KC_SLIDER_STRINGER:
        return std::u16string(Caption(m_mode));
    case KC_SLIDER_WALKING_LINE:
    case KC_SLIDER_NOSING:
        return m_stair ? std::u16string(Caption(m_mode)) : std::u16string();
    case KC_SLIDER_WINDING:
        return m_stair && m_winding_value ? std::u16string(Caption(m_mode)) : std::u16string();
    case MODE_LIGHT1:
        return u"Helligkeit Licht 1";
    case MODE_LIGHT2:
        return u"Helligkeit Licht 2";
    case MODE_TEXTURE_X:
        return u"Texturskalierung X";
    case MODE_TEXTURE_Y:
        return u"Texturskalierung Y";
    default:
        return {};
    }
}

bool DlgSlider::OnInitDialog()
{
    DlgParamBase::OnInitDialog();  // "OK", "Abbrechen", "Hilfe"

    const std::u16string caption = ModeCaption();
    m_active = !caption.empty();
    if (m_active) {
        SetCaption(caption);
        // m_winding_value is not null here, because ModeCaption returns a caption for this mode
        // only when it is set.
        if (m_mode == KC_SLIDER_WINDING)
            m_value = *m_winding_value;
    }
    // The span is negative when m_max < m_min; the clamp below uses the smaller and larger bound,
    // so it works in either order.
    m_span = m_max - m_min;
    m_value = std::clamp(m_value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_active) {
        ShowValue();
        // The field only displays the value; it cannot be typed into.
        EnableItem(ID_VALUE, false);
    }

    // Example: min 0, max 200, value 50 gives floor(50 * 1000 / 200) = 250. A span of zero or less
    // starts at 0.
    int start = 0;
    if (m_span > 0.0)
        start = std::clamp(static_cast<int>(std::floor((m_value - m_min) * POSITIONS / m_span)), 0, POSITIONS);
    m_slider = new wxSlider(this, ID_SLIDER, start, 0, POSITIONS,
                            wxPoint(KCDlgUnitsX(15), KCDlgUnitsY(28)),
                            wxSize(KCDlgUnitsX(262), KCDlgUnitsY(24)),
                            wxSL_HORIZONTAL | wxSL_BOTH | wxSL_AUTOTICKS);
    m_slider->SetTick(POSITIONS / 2);
    // Each slider event sends the current position through SlideTo; an inactive dialog ignores it.
    m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { SlideTo(m_slider->GetValue()); });

    // The place of the last slider dialog; DoModal centres the window before it is shown, so the
    // place is set again when it appears.
    ApplyPlacement();
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        if (e.IsShown())
            ApplyPlacement();
        // Skip lets the default show handling run as well.
        e.Skip();
    });
    FocusItem(KC_IDOK, false);
    // Returns false so the focus set on OK is not moved again.
    return false;
}

int DlgSlider::SliderPosition() const { return m_slider ? m_slider->GetValue() : 0; }

void DlgSlider::MoveSlider(int position)
{
    if (!m_slider)
        return;
    m_slider->SetValue(std::clamp(position, 0, POSITIONS));
    SlideTo(m_slider->GetValue());
}

void DlgSlider::SlideTo(int position)
{
    if (!m_active)
        return;
    // Example: with min 0 and max 200, position 250 gives 250 * 200 / 1000 + 0 = 50.
    const double value = position * m_span / POSITIONS + m_min;
    // An unchanged value is not applied again.
    if (value == m_value)
        return;
    m_value = value;
    ShowValue();
    Apply(value);
}

void DlgSlider::ShowValue()
{
    // Lengths in the display unit; the 3D settings as plain numbers.
    if (m_mode >= MODE_LIGHT1)
        SetItemText(ID_VALUE, KCFormatString(u"%.1f", m_value));
    else
        SetItemText(ID_VALUE, FormatField(DlgFieldKind::Length, m_value));
}

void DlgSlider::StorePlacement()
{
    // With no m_placement, nothing is stored and m_placement_valid keeps its value.
    if (!m_placement)
        return;
    const wxRect r = GetRect();
    m_placement->m_left = r.x;
    m_placement->m_top = r.y;
    m_placement->m_right = r.x + r.width;
    m_placement->m_bottom = r.y + r.height;
    // Marks the place as known for the next slider dialog's ApplyPlacement.
    m_placement_valid = 1;
}

void DlgSlider::ApplyPlacement()
{
    if (!m_placement || !m_placement_valid)
        return;
    const KCWindowRect& p = *m_placement;
    // An empty or inverted rectangle is ignored and the dialog stays centred.
    if (p.m_right <= p.m_left || p.m_bottom <= p.m_top)
        return;
    // A place kept from another screen layout that no display shows leaves the dialog centred.
    const wxPoint centre((p.m_left + p.m_right) / 2, (p.m_top + p.m_bottom) / 2);
    if (wxDisplay::GetFromPoint(centre) == wxNOT_FOUND)
        return;
    SetSize(p.m_left, p.m_top, p.m_right - p.m_left, p.m_bottom - p.m_top);
}

void DlgSlider::OnOK()
{
    // The rectangle is read while the window still exists, before the base class ends the dialog.
    StorePlacement();
    DlgParamBase::OnOK();
}

void DlgSlider::OnCancel()
{
    StorePlacement();
    DlgParamBase::OnCancel();
}
