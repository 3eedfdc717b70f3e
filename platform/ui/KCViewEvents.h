#pragma once
// The wx events of the 2D views (design, print, export) as the views' plain input: the key code
// as a KCKey and a mouse event as a KCMouseEvent.

#include <wx/defs.h>
#include <wx/event.h>

#include "foundation/draw2d/KCViewHandlers.h"

// The main frame forwards the view commands with their ids cut to 15 bits.
inline constexpr int KCWxCommandId(int command)
{
    return command & 0x7FFF;
}

// The view commands every 2D view handles, in id order from the first to the last.
inline constexpr int KC_VIEW_COMMANDS[] = {KC_ID_VIEW_ZOOM_IN, KC_ID_VIEW_PAN, KC_ID_VIEW_MEAS, KC_ID_VIEW_ZOOM_OUT,
                                           KC_ID_VIEW_ZOOM, KC_ID_VIEW_ZOOM_AUTO};

inline KCKey KCKeyOf(int code)
{
    switch (code) {
    case WXK_SHIFT:
        return KCKey::Shift;
    case WXK_CONTROL:
        return KCKey::Control;
    case WXK_PAGEUP:
        return KCKey::PageUp;
    case WXK_PAGEDOWN:
        return KCKey::PageDown;
    case WXK_HOME:
        return KCKey::Home;
    case WXK_END:
        return KCKey::End;
    case WXK_LEFT:
        return KCKey::Left;
    case WXK_RIGHT:
        return KCKey::Right;
    case WXK_UP:
        return KCKey::Up;
    case WXK_DOWN:
        return KCKey::Down;
    case WXK_DELETE:
        return KCKey::Delete;
    default:
        return KCKey::Other;
    }
}

inline KCMouseEvent KCMouseOf(const wxMouseEvent& e)
{
    KCMouseEvent m;
    m.x = e.GetX();
    m.y = e.GetY();
    m.shift = e.ShiftDown();
    m.ctrl = e.ControlDown();
    return m;
}
