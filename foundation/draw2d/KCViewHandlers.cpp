/*
 * Implements the shared view handlers as free functions over a BCGDI surface, plus the button and
 * modifier bookkeeping of KCViewPointer. Pixel-to-model conversion uses the surface zoom, the
 * device size and the centre offsets, and model values are world units over kUnit. The zoom steps
 * share Stepped, which keeps the zoom from falling below KC_VIEW_ZOOM_MIN. Every change the user
 * should see ends in host.Repaint(), and the wheel also rewrites the status text.
 */
#include "foundation/draw2d/KCViewHandlers.h"

#include <algorithm>

#include "foundation/core/KCText.h"

namespace {

// World units per model millimetre.
constexpr double kUnit = 0.2;

double ZoomOf(const BCGDI& s)
{
    // A zoom of zero or below counts as 1, so the divisions by the zoom below never divide by zero
    // or flip the sign.
    return s.m_zoom > 0.0f ? s.m_zoom : 1.0;
}

// A zoom step from z: not below the smallest zoom of the handlers, unless z is below it already
// (a view fitted to a drawing larger than the handlers reach), where a step out keeps z.
double Stepped(double z, double step)
{
    // At z = 0.5 a step of 0.9 gives 0.45. At z = 0.105 it gives max(0.0945, 0.1) = 0.1. At z =
    // 0.05 it gives max(0.045, 0.05) = 0.05, so the zoom stays, while a step of 1.1 still raises
    // it to 0.055.
    return std::max(z * step, std::min(KC_VIEW_ZOOM_MIN, z));
}

}  // namespace

void KCViewPointer::Modifiers(const KCMouseEvent& e)
{
    m_shift = e.shift ? 1 : 0;
    m_ctrl = e.ctrl ? 1 : 0;
}

void KCViewPointer::DragFrom(const KCMouseEvent& e)
{
    m_drag_x = e.x;
    m_drag_y = e.y;
    m_drag_valid = 1;
}

bool KCViewPointer::KeyDown(KCKey key)
{
    if (key == KCKey::Shift)
        m_shift = 1;
    else if (key == KCKey::Control)
        m_ctrl = 1;
    else
        return false;
    return true;
}

void KCViewPointer::KeyUp(KCKey key)
{
    if (key == KCKey::Shift)
        m_shift = 0;
    else if (key == KCKey::Control)
        m_ctrl = 0;
}

bool KCViewPointer::MButtonDown(const KCMouseEvent& e)
{
    Modifiers(e);
    if (m_button == 1)
        return false;
    DragFrom(e);
    m_button = 2;
    return true;
}

void KCViewPointer::MButtonUp(const KCMouseEvent& e)
{
    Modifiers(e);
    if (m_button == 1)
        return;
    m_drag_valid = 0;
    m_button = 0;
}

bool KCViewPointer::RButtonDown(const KCMouseEvent& e)
{
    Modifiers(e);
    if (m_button == 1)
        return false;
    m_drag_valid = 0;
    m_button = 3;
    return true;
}

double KCViewModelX(const BCGDI& s, int x)
{
    const double z = ZoomOf(s);
    // With device width 800, zoom 2 and centre_x 0, pixel 400 gives 200 − 200 = 0, and pixel 500
    // gives 50 world units, which is 250 mm.
    return (x / z - (s.m_device_w / (2.0 * z) - s.m_centre_x)) / kUnit;
}

double KCViewModelY(const BCGDI& s, int y)
{
    const double z = ZoomOf(s);
    // Negated because pixel y grows downwards and model y grows upwards.
    return -(y / z - (s.m_device_h / (2.0 * z) - s.m_centre_y)) / kUnit;
}

void KCViewWriteStatus(const BCGDI& s, KCViewHost& host)
{
    // 128 characters hold the host's 127-character limit plus the terminator.
    char16_t text[128];
    FormatText(text, 128, u"%.1f / %.1f (%.1f)", KCViewModelX(s, s.m_mouse_x), KCViewModelY(s, s.m_mouse_y),
               static_cast<double>(s.m_zoom));
    host.SetStatusText(text);
}

void KCViewOnMouseWheel(BCGDI& s, KCViewHost& host, int delta, bool left_down)
{
    if (left_down)
        return;
    const int px = s.m_mouse_x, py = s.m_mouse_y;
    const double mx = KCViewModelX(s, px), my = KCViewModelY(s, py);
    // A positive delta zooms out (× 0.9) and any other delta zooms in (× 1.1).
    const double nz = Stepped(ZoomOf(s), delta > 0 ? 0.9 : 1.1);
    s.m_zoom = static_cast<float>(nz);
    // The offsets that put (mx, my) under (px, py) again.
    s.m_centre_x = static_cast<float>(kUnit * mx - (px - s.m_device_w / 2.0) / nz);
    s.m_centre_y = static_cast<float>(-kUnit * my - (py - s.m_device_h / 2.0) / nz);
    KCViewWriteStatus(s, host);
    host.Repaint();
}

void KCViewOnZoomIn(BCGDI& s, KCViewHost& host)
{
    // Zoom in has no upper limit and no Stepped floor.
    s.m_zoom = static_cast<float>(ZoomOf(s) * 1.1);
    host.Repaint();
}

void KCViewOnZoomOut(BCGDI& s, KCViewHost& host)
{
    s.m_zoom = static_cast<float>(Stepped(ZoomOf(s), 0.9));
    host.Repaint();
}

void KCViewOnZoomAuto(KCViewHost& host, int* view_state)
{
    if (view_state)
        *view_state = 1;
    host.Repaint();
}

bool KCViewOnCommand(BCGDI& s, KCViewHost& host, int id, int* view_state)
{
    switch (id) {
    case KC_ID_VIEW_ZOOM_IN:
        KCViewOnZoomIn(s, host);
        return true;
    case KC_ID_VIEW_ZOOM_OUT:
        KCViewOnZoomOut(s, host);
        return true;
    case KC_ID_VIEW_ZOOM:
        KCViewToggleMode(s, KC_MOUSE_ZOOM_WINDOW);
        return true;
    case KC_ID_VIEW_PAN:
        KCViewOnPan(s);
        return true;
    case KC_ID_VIEW_ZOOM_AUTO:
        KCViewOnZoomAuto(host, view_state);
        return true;
    default:
        return false;
    }
}

bool KCViewIsCommandChecked(const BCGDI& s, int id, int measure_mode)
{
    switch (id) {
    case KC_ID_VIEW_ZOOM:
        return KCViewIsModeOn(s, KC_MOUSE_ZOOM_WINDOW);
    case KC_ID_VIEW_PAN:
        return KCViewOnUpdatePan(s);
    case KC_ID_VIEW_MEAS:
        return KCViewIsModeOn(s, measure_mode);
    default:
        return false;
    }
}

void KCViewToggleMode(BCGDI& s, int mode)
{
    // Choosing the mode that is already on turns it off; choosing any other mode replaces the
    // current one.
    s.m_mouse_mode = s.m_mouse_mode != mode ? mode : KC_MOUSE_NONE;
}

void KCViewOnPan(BCGDI& s)
{
    KCViewToggleMode(s, KC_MOUSE_PAN);
}

bool KCViewIsModeOn(const BCGDI& s, int mode)
{
    return s.m_mouse_mode == mode;
}

bool KCViewOnUpdatePan(const BCGDI& s)
{
    return KCViewIsModeOn(s, KC_MOUSE_PAN);
}

bool KCViewPanOrPadZoom(BCGDI& s, KCViewHost& host, int button, bool shift, bool ctrl, bool mpad_supp, int dx,
                        int dy)
{
    const double z = ZoomOf(s);
    // The pan test comes first, so with mouse-pad support and both Shift and Ctrl held the drag
    // pans. A 10-pixel move right at zoom 2 lowers centre_x by 5, so the content follows the
    // pointer.
    if (button == 2 || (mpad_supp && shift) || (button == 1 && s.m_mouse_mode == KC_MOUSE_PAN)) {
        s.m_centre_x -= static_cast<float>(dx / z);
        s.m_centre_y -= static_cast<float>(dy / z);
        host.Repaint();
        return true;
    }
    if (mpad_supp && ctrl) {
        // Only the sign of dx picks the step, and dy is ignored: right zooms out by 0.9, left or
        // no move zooms in by 1.1.
        s.m_zoom = static_cast<float>(Stepped(z, dx > 0 ? 0.9 : 1.1));
        host.Repaint();
        return true;
    }
    return false;
}
