#include "foundation/draw2d/KCViewHandlers.h"

#include <algorithm>

#include "foundation/core/KCText.h"

namespace {

// World units per model millimetre.
constexpr double kUnit = 0.2;

double ZoomOf(const BCGDI& s)
{
    return s.m_zoom > 0.0f ? s.m_zoom : 1.0;
}

}  // namespace

double KCViewModelX(const BCGDI& s, int x)
{
    const double z = ZoomOf(s);
    return (x / z - (s.m_device_w / (2.0 * z) - s.m_centre_x)) / kUnit;
}

double KCViewModelY(const BCGDI& s, int y)
{
    const double z = ZoomOf(s);
    return -(y / z - (s.m_device_h / (2.0 * z) - s.m_centre_y)) / kUnit;
}

void KCViewWriteStatus(const BCGDI& s, KCViewHost& host)
{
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
    const double nz = std::max(ZoomOf(s) * (delta > 0 ? 0.9 : 1.1), KC_VIEW_ZOOM_MIN);
    s.m_zoom = static_cast<float>(nz);
    // The offsets that put (mx, my) under (px, py) again.
    s.m_centre_x = static_cast<float>(kUnit * mx - (px - s.m_device_w / 2.0) / nz);
    s.m_centre_y = static_cast<float>(-kUnit * my - (py - s.m_device_h / 2.0) / nz);
    KCViewWriteStatus(s, host);
    host.Repaint();
}

void KCViewOnZoomIn(BCGDI& s, KCViewHost& host)
{
    s.m_zoom = static_cast<float>(ZoomOf(s) * 1.1);
    host.Repaint();
}

void KCViewOnZoomOut(BCGDI& s, KCViewHost& host)
{
    s.m_zoom = static_cast<float>(std::max(ZoomOf(s) * 0.9, KC_VIEW_ZOOM_MIN));
    host.Repaint();
}

void KCViewOnZoomAuto(KCViewHost& host, int* view_state)
{
    if (view_state)
        *view_state = 1;
    host.Repaint();
}

void KCViewToggleMode(BCGDI& s, int mode)
{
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
    if (button == 2 || (mpad_supp && shift) || (button == 1 && s.m_mouse_mode == KC_MOUSE_PAN)) {
        s.m_centre_x -= static_cast<float>(dx / z);
        s.m_centre_y -= static_cast<float>(dy / z);
        host.Repaint();
        return true;
    }
    if (mpad_supp && ctrl) {
        s.m_zoom = static_cast<float>(std::max(z * (dx > 0 ? 0.9 : 1.1), KC_VIEW_ZOOM_MIN));
        host.Repaint();
        return true;
    }
    return false;
}
