/*
 * Handles the mouse, wheel, key and command events of the sheet views and turns them into changes
 * of the shared drawing surface and calls on KCSheetViewCalls. Each handler first copies Shift and
 * Ctrl from the event, stores the pointer position on the surface and updates the button and drag
 * state that later moves read. Mouse-mode tracking, pan and pad zoom, and the zoom and mode
 * commands are passed to the shared KCView handlers. With `m_paged`, clicks in the edge zones and
 * the page keys step pages, and a right-button release clears the mouse mode and the measurement.
 */
#include "foundation/draw2d/KCSheetViewInput.h"

#include <algorithm>

KCSheetViewInput::KCSheetViewInput(BCGDI& surface, KCSheetViewCalls& calls, bool paged)
    : m_s(surface), m_calls(calls), m_paged(paged)
{
}

void KCSheetViewInput::Modifiers(const KCMouseEvent& e)
{
    m_shift = e.shift ? 1 : 0;
    m_ctrl = e.ctrl ? 1 : 0;
}

void KCSheetViewInput::SetViewState(int state)
{
    if (int* v = m_calls.ViewState())
        *v = state;
}

void KCSheetViewInput::OnMouseMove(const KCMouseEvent& e)
{
    Modifiers(e);
    m_s.m_mouse_x = e.x;
    m_s.m_mouse_y = e.y;
    KCViewWriteStatus(m_s, m_calls);
    const int mode = m_s.m_mouse_mode;
    // A move right after a button release or a right press gets a zero step, so the jump from the
    // old drag point is not taken as a drag; every move then makes its point the next drag origin.
    const int dx = m_drag_valid ? e.x - m_drag_x : 0;
    const int dy = m_drag_valid ? e.y - m_drag_y : 0;
    m_drag_x = e.x;
    m_drag_y = e.y;
    m_drag_valid = 1;
    // Modes 1 to 49 are the tracking modes (measure, distance, line, zoom window) and follow the
    // pointer only while the left button is held; the pan mode (101) falls through to the pan
    // check below.
    if (mode >= 1 && mode <= 49 && m_button == 1) {
        // The band is drawn by the paint over the page: every mode repaints.
        m_s.TrackMouseMove(e.x, e.y);
        m_calls.Repaint();
        return;
    }
    if (KCViewPanOrPadZoom(m_s, m_calls, m_button, m_shift != 0, m_ctrl != 0, m_mpad_supp != 0, dx, dy))
        return;
    // A negative hit result is clamped to region 0, and the view repaints only when SetHoverRegion
    // returns true.
    const int hit = m_s.HitTest(static_cast<float>(ModelX(e.x)), static_cast<float>(ModelY(e.y)));
    if (m_s.SetHoverRegion(std::max(hit, 0)))
        m_calls.Repaint();
}

void KCSheetViewInput::OnLButtonDown(const KCMouseEvent& e)
{
    Modifiers(e);
    m_s.m_mouse_x = e.x;
    m_s.m_mouse_y = e.y;
    m_drag_x = e.x;
    m_drag_y = e.y;
    m_drag_valid = 1;
    m_button = 1;
    // Tracking starts only when a mouse mode is on; with no mode the release below hit-tests
    // instead.
    if (m_s.m_mouse_mode != KC_MOUSE_NONE)
        m_s.BeginMouseTrack(e.x, e.y);
}

void KCSheetViewInput::OnLButtonUp(const KCMouseEvent& e)
{
    Modifiers(e);
    m_s.m_mouse_x = e.x;
    m_s.m_mouse_y = e.y;
    m_button = 0;
    m_drag_valid = 0;
    const int mode = m_s.m_mouse_mode;
    if (mode != KC_MOUSE_NONE) {
        m_s.EndMouseTrack(e.x, e.y);
        // A finished zoom window sets view state 2, so the next paint fits the window just drawn.
        if (mode == KC_MOUSE_ZOOM_WINDOW)
            SetViewState(2);
        m_calls.Repaint();
        return;
    }
    if (m_paged) {
        const int width = static_cast<int>(m_s.m_device_w);
        // For a 1000-pixel-wide view the zone is 200: x < 200 steps back and x >= 800 steps
        // forward; at 300 pixels the zone is 150, so every click steps a page.
        const int zone = std::min(width / 2, KC_SHEET_PAGE_ZONE);
        if (e.x < zone)
            m_calls.MovePage(-1);
        else if (e.x >= width - zone)
            m_calls.MovePage(1);
    }
    // The page step does not return, so a click in a zone is also hit-tested; clicks with Shift or
    // Ctrl never ask about the measurement.
    if (m_shift || m_ctrl)
        return;
    const int hit = m_s.HitTest(static_cast<float>(ModelX(e.x)), static_cast<float>(ModelY(e.y)));
    if (hit == KC_SHEET_HIT_MEASUREMENT && m_calls.AskYesNo(KC_TEXT_DELETE_MEASURE)) {
        m_s.m_measured_flag = 0;
        m_calls.Repaint();
    }
}

void KCSheetViewInput::OnMButtonDown(const KCMouseEvent& e)
{
    Modifiers(e);
    // While the left button is held it owns the pointer, so the middle button neither starts a
    // drag nor changes m_button.
    if (m_button == 1)
        return;
    m_drag_x = e.x;
    m_drag_y = e.y;
    m_drag_valid = 1;
    m_button = 2;
}

void KCSheetViewInput::OnMButtonUp(const KCMouseEvent& e)
{
    Modifiers(e);
    // Only the release of a middle-button drag ends it.
    if (m_button != 2)
        return;
    m_button = 0;
    m_drag_valid = 0;
}

void KCSheetViewInput::OnRButtonDown(const KCMouseEvent& e)
{
    Modifiers(e);
    if (m_button == 1)
        return;
    // The right button drops the drag origin, so moves while it is held produce no pan step.
    m_drag_valid = 0;
    m_button = 3;
}

void KCSheetViewInput::OnRButtonUp(const KCMouseEvent& e)
{
    Modifiers(e);
    if (m_button == 1)
        return;
    m_button = 0;
    m_drag_valid = 0;
    // In both views the release asks for a fit at the next paint; only the print view also drops
    // the mode and the measurement.
    SetViewState(1);
    if (!m_paged)
        return;
    m_s.m_mouse_mode = KC_MOUSE_NONE;
    m_s.m_measured_flag = 0;
    m_calls.Repaint();
}

void KCSheetViewInput::OnMouseWheel(int delta, const KCMouseEvent& e)
{
    Modifiers(e);
    // The wheel zooms about the last stored mouse position and does nothing while the left button
    // is held.
    KCViewOnMouseWheel(m_s, m_calls, delta, m_button == 1);
}

void KCSheetViewInput::OnKeyDown(KCKey key)
{
    switch (key) {
    case KCKey::Shift:
        m_shift = 1;
        return;
    case KCKey::Control:
        m_ctrl = 1;
        return;
    default:
        break;
    }
    if (!m_paged)
        return;
    switch (key) {
    case KCKey::PageUp:
        m_calls.MovePage(-1);
        break;
    case KCKey::PageDown:
        m_calls.MovePage(1);
        break;
    case KCKey::Home:
        // A step of ±1000 reaches the first or last page because MovePage clamps the step.
        m_calls.MovePage(-1000);
        break;
    case KCKey::End:
        m_calls.MovePage(1000);
        break;
    default:
        break;
    }
}

void KCSheetViewInput::OnKeyUp(KCKey key)
{
    if (key == KCKey::Shift)
        m_shift = 0;
    else if (key == KCKey::Control)
        m_ctrl = 0;
}

void KCSheetViewInput::OnKillFocus()
{
    // Clears both modifiers, so a Shift or Ctrl released while another window has the focus does
    // not stay held.
    m_shift = m_ctrl = 0;
}

void KCSheetViewInput::OnCommand(int id)
{
    switch (id) {
    case KC_ID_VIEW_ZOOM_IN:
        KCViewOnZoomIn(m_s, m_calls);
        break;
    case KC_ID_VIEW_ZOOM_OUT:
        KCViewOnZoomOut(m_s, m_calls);
        break;
    case KC_ID_VIEW_ZOOM:
        KCViewToggleMode(m_s, KC_MOUSE_ZOOM_WINDOW);
        break;
    case KC_ID_VIEW_ZOOM_AUTO:
        // ViewState may be null without a document; the handler then only repaints.
        KCViewOnZoomAuto(m_calls, m_calls.ViewState());
        break;
    case KC_ID_VIEW_PAN:
        KCViewOnPan(m_s);
        break;
    case KC_ID_VIEW_MEAS:
        KCViewToggleMode(m_s, m_measure_mode);
        break;
    default:
        break;
    }
}

bool KCSheetViewInput::IsCommandChecked(int id) const
{
    switch (id) {
    case KC_ID_VIEW_ZOOM:
        return KCViewIsModeOn(m_s, KC_MOUSE_ZOOM_WINDOW);
    case KC_ID_VIEW_PAN:
        return KCViewOnUpdatePan(m_s);
    case KC_ID_VIEW_MEAS:
        return KCViewIsModeOn(m_s, m_measure_mode);
    default:
        return false;
    }
}
