#pragma once
// The 3D view without its windows: the device (BCOGL3D) with its camera, the stair model
// (ICOGL3DStair), the binding of the part slots to the application's tables, the frame drawn
// from the document's stair and option words, and the rules of the mouse, the wheel, the keys,
// the standard views and the turning animation. The tab's window (OGL3DView) and the separate
// window (OGL3DWindow) hand their events here and do what the answers ask (repaint, timer).
// No wx: the frame is drawn into whatever context the caller has made current.

#include <string>

#include "foundation/gl3d/BCOGL3D.h"
#include "views/view3d/model/ICOGL3DBox.h"
#include "views/view3d/model/ICOGL3DCache.h"
#include "views/view3d/model/ICOGL3DStair.h"

class KCAppState;
class CKalvornDoc;

// 3D mouse modes of the application (m_3d_mouse_mode).
inline constexpr int KC_3D_MOUSE_NORMAL = 0;
inline constexpr int KC_3D_MOUSE_CHOOSER = 3;
inline constexpr int KC_3D_MOUSE_SPOT1 = 20;
inline constexpr int KC_3D_MOUSE_SPOT2 = 21;

// What a handler asks of the window that got the event.
enum class KC3DRepaint {
    Nothing,
    Repaint,       // invalidate without erasing, then paint
    RepaintErase,  // invalidate with erasing, then paint
};

enum class KC3DKey { Shift, Control, Home, Left, Right, Up, Down, Delete, PageUp, PageDown, Other };

// What a key of the tab asks for.
enum class KC3DKeyAction { Nothing, Home, StartLeft, StartRight, Stop };

// A mouse event in client pixels (y down).
struct KC3DMouse {
    int x = 0;
    int y = 0;
    bool left = false;
    bool middle = false;
    bool shift = false;
    bool ctrl = false;
};

// The last mouse position a window remembers.
struct KC3DPointer {
    int x = 0;
    int y = 0;
};

// A view's camera: the device's pivot, pan, zoom and orientation, and the view's fit state.
struct OGL3DCamera {
    double pivot[3] = {0.0, 0.0, 0.0};
    double pan[2] = {0.0, 0.0};
    double zoom = 1.0;
    BC3DMatrix rotation;
    bool fit_pending = true;
    int fitted_kind = 0;
};

class OGL3DViewCore {
public:
    explicit OGL3DViewCore(KCAppState& app);
    // Hands the application its own copies of the part tables back (the model's go away).
    ~OGL3DViewCore();
    OGL3DViewCore(const OGL3DViewCore&) = delete;
    OGL3DViewCore& operator=(const OGL3DViewCore&) = delete;

    // The application's part tables and the model's: an application material 0 below -2 (never
    // stored) takes the model's defaults, otherwise the model takes the application's 20
    // colours and materials; the application then edits the model's tables through its live
    // pointers.
    void LinkPartSlots();
    // The 13 material textures into the current context: 1, or 0 after the device's trace.
    int InitTextures();

    // --- The frame, into the current context (the viewport set by the caller) ---
    // Option words, background, lights, the scene set-up, light intensities, optionally the
    // texture scale (the application's / 25500), the stair of the current kind, the pivot
    // marker. No buffer swap.
    void DrawFrame(bool set_texture_scale);
    // The identification pass of picking (only while picking is on): black, unlit, the stair
    // once more without render flags, steps in their identification colours. True when drawn.
    bool DrawIdPass();
    // The status bar's sentence of the pivot, the zoom and the millimetres per pixel.
    std::u16string StatusText() const;
    // The stair of the current kind into the current context with the display mask and render
    // flags given: the model's result, or -1 without a stair. In the device's window context
    // the geometry is drawn from vertex arrays, gathered again only when the stair, its
    // change count, the option words or the part tables changed; any other context (the print
    // picture) gets it emitted directly.
    int DrawStairOfKind(int mask, int render);
    // The document told its views about a change (a KC_HINT_* value): a replaced stair is fitted
    // at the next frame. No hint itself makes a frame gather its geometry anew: that follows the
    // document's stair change count (CKalvornDoc::StairRevision), which counts every change of
    // the stair, also one announced like a view, print or export update, once; and the frame's
    // key covers the option words, the part tables and the highlight.
    void DocumentUpdated(int hint);
    // The device's rendering context goes or comes: the arrays gathered for it are forgotten.
    void ContextChanged() { m_frames.Forget(); }
    // How many times the frame geometry (the frame's or the identification pass's) was gathered
    // so far.
    int FrameBuilds() const { return m_frames.Builds(); }

    // --- Camera ---
    // The pivot to the stair's centre, no pan (orientation and zoom stay).
    void Recentre();
    // The box of the stair of the current kind as the frame draws it (the document's display
    // mask), in model millimetres or mapped by the frame given; empty without a stair.
    ICOGL3DBox StairBox(const BC3DMatrix* frame = nullptr);
    // The whole stair in a client of w x h pixels, in the orientation as it is: the pivot in the
    // middle of what the screen shows of it, no pan, and the zoom that leaves a twentieth of the
    // client free on the tighter side. False, and the camera as it was, when nothing is drawn.
    bool FitStair(int w, int h);
    // The stair was replaced (new, open): the next frame fits it.
    void StairReplaced() { m_fit_pending = true; }
    // The camera (pivot, pan, zoom, orientation and whether a fit is due), taken and put back.
    OGL3DCamera Camera() const;
    void SetCamera(const OGL3DCamera& camera);
    // Before a frame in a client of w x h pixels: fits the stair when none was fitted yet, the
    // stair was replaced or its kind changed since. True when it fitted; a client below 50
    // pixels either way (not laid out yet) waits for the next frame.
    bool FitIfNew(int w, int h);
    // The cell of a click in the client's thirds: top row 2 1 8, middle 3 0 7, bottom 4 5 6.
    static int StandardViewCode(int w, int h, int x, int y);
    // Recentre, then the orientation of the code: 1..8 an elevation turned by (code-1) x 45
    // degrees about the vertical, any other code the plan from above.
    void SetStandardView(int code);
    // Delta 0 or below enlarges by 5 %, above 0 shrinks by 5 %; never below 0.01.
    void Wheel(int delta);
    // The pixel under the mouse (RGB of the identification image): what to repaint.
    KC3DRepaint Hover(const unsigned char rgb[3]);
    // A move after the hover test: spot lights, pan, turn by the mouse mode; `last` is the
    // window's own last position. Repaint when something changed.
    KC3DRepaint Drag(KC3DPointer& last, const KC3DMouse& m, int w, int h);
    // Keys of the tab: Shift and Ctrl remembered; with neither held Home, Left, Right, Delete.
    KC3DKeyAction KeyDown(KC3DKey key);
    void KeyUp(KC3DKey key);
    // Keys of the separate window: the pivot moves by 10 mm; true when the window repaints.
    bool WindowKey(KC3DKey key);

    // --- Turning animation (the window keeps the timer) ---
    void StartTurning(int direction);
    void StopTurning();
    bool Turning() const { return m_timer_mode == 1; }
    // One tick: the turn increment of this frame.
    void Tick();

    KCAppState& m_app;
    // The application went away before the view (its window is destroyed later): the destructor
    // leaves it alone.
    bool m_app_gone = false;
    int m_timer_mode = 0;
    int m_timer_interval = 0;
    int m_timer_direction = 1;
    bool m_shift = false;
    bool m_ctrl = false;
    KC3DPointer m_last;  // the tab's
    BCOGL3D m_ogl;
    ICOGL3DStair m_stair3d;

private:
    CKalvornDoc* Doc() const;

    ICOGL3DCache m_frames;
    bool m_fit_pending = true;
    int m_fitted_kind = 0;
};

// The size of the print picture: the view's aspect ratio at the size of the screen.
void KC3DPrintBitmapSize(int w, int h, int screen_w, int screen_h, int& bw, int& bh);
