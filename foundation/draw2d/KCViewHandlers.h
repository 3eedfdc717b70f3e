#pragma once
// The view commands and pointer rules that the design view, the print view and the export view
// share, over the views' drawing surface: pixel to model, the status text of the pointer, the
// wheel zoom about the pointer, zoom in and out, the automatic zoom, the pan and measure toggles
// and the drag that pans or, with mouse-pad support, zooms. Each view keeps its own surface and
// pointer state and hands them in; what a handler changes outside the surface goes through the
// view's KCViewHost.

#include "foundation/draw2d/BCGDI.h"

// View commands (menu and toolbar ids).
inline constexpr int KC_ID_VIEW_ZOOM_IN = 32783;
inline constexpr int KC_ID_VIEW_ZOOM_OUT = 32790;
inline constexpr int KC_ID_VIEW_ZOOM = 32791;  // zoom window
inline constexpr int KC_ID_VIEW_PAN = 32787;
inline constexpr int KC_ID_VIEW_MEAS = 32788;
inline constexpr int KC_ID_VIEW_ZOOM_AUTO = 32792;

// Mouse modes of the surface.
inline constexpr int KC_MOUSE_NONE = 0, KC_MOUSE_MEASURE = 1, KC_MOUSE_DISTANCE = 2, KC_MOUSE_LINE = 3,
                     KC_MOUSE_ZOOM_WINDOW = 4, KC_MOUSE_PAN = 101;

// A mouse event of a view: the client pixel and the modifier keys held.
struct KCMouseEvent {
    int x = 0;
    int y = 0;
    bool shift = false;
    bool ctrl = false;
};

// The keys the views act on.
enum class KCKey { Shift, Control, PageUp, PageDown, Home, End, Left, Right, Up, Down, Delete, Other };

// The pointer state a 2D view keeps between its events: the button held, Shift and Ctrl, and the
// last point of a drag.
struct KCViewPointer {
    int m_button = 0;  // 0 none, 1 left, 2 middle, 3 right
    int m_shift = 0;
    int m_ctrl = 0;
    int m_drag_x = 0, m_drag_y = 0;
    int m_drag_valid = 0;

    // Shift and Ctrl as a mouse event reports them.
    void Modifiers(const KCMouseEvent& e);
    // The drag goes on from e.
    void DragFrom(const KCMouseEvent& e);
    // Shift and Ctrl by their keys (true for either of them), and none once the focus is gone.
    bool KeyDown(KCKey key);
    void KeyUp(KCKey key);
    void KillFocus() { m_shift = m_ctrl = 0; }
    // The middle button starts and ends a pan drag, the right button ends a drag; all are ignored
    // while the left button is held. MButtonDown true when the drag started, RButtonDown when
    // the right button counts as held.
    bool MButtonDown(const KCMouseEvent& e);
    void MButtonUp(const KCMouseEvent& e);
    bool RButtonDown(const KCMouseEvent& e);
};

// The smallest zoom the handlers set; a view fitted below it (the export view fits a drawing of
// any size) keeps its zoom on a step out.
inline constexpr double KC_VIEW_ZOOM_MIN = 0.1;

inline constexpr const char16_t* KC_TEXT_DELETE_MEASURE = u"Maß löschen ?";

// What a view offers the shared handlers.
class KCViewHost {
public:
    virtual ~KCViewHost() = default;
    // The status text of the main frame (at most 127 characters).
    virtual void SetStatusText(const char16_t* text) = 0;
    // Paints the view at once (invalidate without erasing, then update).
    virtual void Repaint() = 0;
};

// Model coordinates (millimetres, y upwards) of a client pixel under the surface's zoom and
// offsets.
double KCViewModelX(const BCGDI& s, int x);
double KCViewModelY(const BCGDI& s, int y);

// "%.1f / %.1f (%.1f)": the model point of the last stored mouse position and the zoom.
void KCViewWriteStatus(const BCGDI& s, KCViewHost& host);

// The wheel: ignored while the left button is down; a positive delta zooms by 0.9, any other by
// 1.1, never below 0.1 (a zoom below that stays on a step out), keeping the model point under the
// stored mouse position; then the status text and a repaint.
void KCViewOnMouseWheel(BCGDI& s, KCViewHost& host, int delta, bool left_down);

// Zoom × 1.1 (no upper limit) or × 0.9 (not below 0.1; a zoom below that stays), then a
// repaint.
void KCViewOnZoomIn(BCGDI& s, KCViewHost& host);
void KCViewOnZoomOut(BCGDI& s, KCViewHost& host);

// The automatic zoom: the document's view state (may be null) becomes 1, fit at the next paint;
// then a repaint.
void KCViewOnZoomAuto(KCViewHost& host, int* view_state);

// The view commands every 2D view handles alike: zoom in, zoom out, zoom window, pan and the
// automatic zoom (the document's view state may be null). False for any other id: the measure
// command is the view's own.
bool KCViewOnCommand(BCGDI& s, KCViewHost& host, int id, int* view_state);
// Whether zoom window, pan or measure (switching `measure_mode` on) shows ticked.
bool KCViewIsCommandChecked(const BCGDI& s, int id, int measure_mode);

// A mouse-mode command: mode `mode` when another one is on, else none. The pan command toggles
// KC_MOUSE_PAN, the measure command the view's measuring mode, the zoom window KC_MOUSE_ZOOM_WINDOW.
void KCViewToggleMode(BCGDI& s, int mode);
void KCViewOnPan(BCGDI& s);
// Whether a mode command shows ticked.
bool KCViewIsModeOn(const BCGDI& s, int mode);
bool KCViewOnUpdatePan(const BCGDI& s);

// The pointer moved by (dx, dy) pixels with `button` held (0 none, 1 left, 2 middle, 3 right):
// the middle button, mouse-pad support with Shift, or the left button in the pan mode pan by the
// movement over the zoom; else mouse-pad support with Ctrl zooms by 1.1 for a movement to the left
// (or none) and 0.9 to the right, never below 0.1 (a zoom below that stays on a step out). Either
// repaints; true when one of them ran.
bool KCViewPanOrPadZoom(BCGDI& s, KCViewHost& host, int button, bool shift, bool ctrl, bool mpad_supp, int dx,
                        int dy);
