#pragma once
// Windowless controls: a component object that has no window of its own. Its host (the site)
// owns the window: it hands the control a Cairo context to paint into, passes mouse, key, focus
// and size messages on, and does for it what needs the window (repaint, mouse capture).
//
// The site keeps the last picture the control painted. Only a request of the control, the first
// show and a resize make it paint anew; a change of the overlay (an outline drawn over the
// picture, say) only composes the kept picture with the control's overlay again.

#include "platform/KCClassId.h"
#include "platform/KCTypeInfo.h"

#include <cstdint>
#include <span>
#include <vector>

typedef struct _cairo cairo_t;

struct KCRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Key state that comes with mouse messages.
inline constexpr unsigned KC_KEY_SHIFT = 0x1;
inline constexpr unsigned KC_KEY_CONTROL = 0x2;

// Mouse buttons (as the stock mouse events number them).
inline constexpr int KC_BUTTON_LEFT = 1;
inline constexpr int KC_BUTTON_RIGHT = 2;
inline constexpr int KC_BUTTON_MIDDLE = 4;

class KCControlSite {
public:
    // true: the control's picture is painted anew (its Draw runs before this returns) and shown;
    // false: the kept picture is shown again with the control's overlay.
    virtual void InvalidateControl(bool repaint_picture) = 0;
    // Takes the mouse capture (all mouse messages go to the control) or releases it.
    virtual void SetCapture(bool capture) = 0;
    virtual bool HasCapture() const = 0;

protected:
    ~KCControlSite() = default;
};

class KCWindowlessControl {
public:
    // The site lives until SetSite(nullptr) (or the control's end).
    virtual void SetSite(KCControlSite* site) = 0;
    // The client area's size in pixels.
    virtual void SetSize(int width, int height) = 0;
    // Paints the picture into `cr` within `bounds`.
    virtual void Draw(cairo_t* cr, const KCRect& bounds) = 0;
    // Paints what lies over the picture (nothing, or a highlight).
    virtual void DrawOverlay(cairo_t* cr, const KCRect& bounds) = 0;
    // Mouse messages in client pixels, with the key state (KC_KEY_*).
    virtual void MouseMove(int x, int y, unsigned keys) = 0;
    virtual void ButtonDown(int button, int x, int y, unsigned keys) = 0;
    virtual void ButtonUp(int button, int x, int y, unsigned keys) = 0;
    // Key messages: a key code going down or up, and a typed character.
    virtual void KeyDown(int key, unsigned keys) = 0;
    virtual void KeyUp(int key, unsigned keys) = 0;
    virtual void KeyChar(int ascii) = 0;
    virtual void FocusLost() = 0;
    // The site lost the capture to someone else.
    virtual void CaptureLost() = 0;

protected:
    ~KCWindowlessControl() = default;
};

// Saving and loading a control's persisted properties.
class KCPersistStream {
public:
    virtual KCResult Save(std::vector<std::uint8_t>& out) = 0;
    // Refuses (KC_E_READ_FAULT, nothing changed) a stream that is cut short or malformed.
    virtual KCResult Load(std::span<const std::uint8_t> data) = 0;

protected:
    ~KCPersistStream() = default;
};

inline constexpr KCClassId KC_IID_WINDOWLESS_CONTROL = KCMakeClassId("{5B1D7E42-0C8F-4A39-A6D2-91E3B47C0A15}");
inline constexpr KCClassId KC_IID_PERSIST_STREAM = KCMakeClassId("{C3A9E0D4-7F12-4B86-8E5A-3D61F0B29C77}");
