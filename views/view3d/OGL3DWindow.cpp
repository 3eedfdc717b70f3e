/*
 * Keeps the single separate 3D window in file-scope state and passes its paint, mouse, key, move
 * and size events to the shared OGL3DViewCore. When the device has no context, the next paint
 * creates one on this window's canvas, sets the fixed GL state and loads the textures. Every paint
 * then fits the stair if needed, draws, swaps, runs the identification pass and sets the status
 * text. DestroySeparateWindow clears the globals and releases the device before it detaches the
 * window, so the later wx destruction leaves the core's device alone.
 */
#include "views/view3d/OGL3DWindow.h"

#include <GL/gl.h>

#include "app/core/KCAppState.h"
#include "views/view3d/OGL3DCanvas.h"
#include "views/view3d/OGL3DView.h"

namespace {

// The live window, or null; only CreateSeparateWindow sets it, and DestroySeparateWindow or the
// window's own destructor clears it.
OGL3DWindow* g_3dwin = nullptr;
// Refresh3DWindow repaints only while this is true.
bool g_3dwin_shown = false;
// True from DestroySeparateWindow until the next CreateSeparateWindow, so the move and size events
// of a closing window store no rectangle.
bool g_3dwin_closing = false;

}  // namespace

OGL3DWindow* KC3DWindow()
{
    return g_3dwin;
}

bool KC3DWindowShown()
{
    return g_3dwin_shown;
}

void KC3DSetWindowShown()
{
    // The flag counts only while a window exists; with none, this resets it.
    g_3dwin_shown = g_3dwin != nullptr;
}

OGL3DWindow::OGL3DWindow(OGL3DViewCore& core)
    : wxFrame(nullptr, wxID_ANY, "OpenGL",
              wxPoint(core.m_app.m_3d_win_rect[0], core.m_app.m_3d_win_rect[1]),
              wxSize(core.m_app.m_3d_win_rect[2], core.m_app.m_3d_win_rect[3])),
      m_core(core)
{
    m_canvas = new OGL3DCanvas(this);
    m_canvas->m_paint = [this] { Paint(); };
    for (auto type : {wxEVT_MOTION, wxEVT_LEFT_UP, wxEVT_MIDDLE_UP, wxEVT_MOUSEWHEEL, wxEVT_LEFT_DOWN,
                      wxEVT_MIDDLE_DOWN})
        m_canvas->Bind(type, &OGL3DWindow::OnMouse, this);
    // Keys reach the core only while the window is attached; a key the core does not take is
    // skipped so default handling still sees it.
    m_canvas->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (!m_detached && m_core.WindowKey(KC3DKeyOf(e.GetKeyCode())))
            Repaint();
        else
            e.Skip();
    });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
        e.Skip();
        StoreRect();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        StoreRect();
        // Refreshes without erasing, so the canvas repaints at its new size.
        m_canvas->Refresh(false);
    });
    // The title bar's close takes the same path as the application's, so the device is released
    // before the window goes.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) { DestroySeparateWindow(); });
}

OGL3DWindow::~OGL3DWindow()
{
    ReleaseDevice();
    // The globals are cleared only if they still point at this window.
    if (g_3dwin == this) {
        g_3dwin = nullptr;
        g_3dwin_shown = false;
    }
}

void OGL3DWindow::StoreRect()
{
    // A minimised window's screen rectangle is not its normal place, so it is not stored.
    if (m_detached || g_3dwin_closing || IsIconized())
        return;
    const wxRect r = GetScreenRect();
    int* rect = m_core.m_app.m_3d_win_rect;
    rect[0] = r.x, rect[1] = r.y, rect[2] = r.width, rect[3] = r.height;
}

void OGL3DWindow::Repaint()
{
    m_canvas->Refresh(false);
    // Update paints at once instead of waiting for the event loop.
    m_canvas->Update();
}

void OGL3DWindow::Paint()
{
    if (m_detached)
        return;
    BCOGL3D& ogl = m_core.m_ogl;
    if (!ogl.m_initialised) {
        // The device's context is made in this window (the tab has none in this mode).
        m_core.ContextChanged();
        ogl.CreateRenderingContext(m_canvas);
        BCOGL3D::CheckGLError(u"3D-WIN");
        // Creation can fail; the next paint tries again.
        if (!ogl.m_initialised)
            return;
        glShadeModel(GL_SMOOTH);
        glClearColor(0.90588236f, 0.94509804f, 0.99607843f, 1.0f);
        glClearDepth(1.0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glEnable(GL_NORMALIZE);
        m_core.InitTextures();
    }
    // Another view may have made its own context current since the last paint.
    if (!m_canvas->MakeCurrent())
        return;
    const wxSize s = m_canvas->GetClientSize();
    // Fits before the viewport and the frame are set, so the first frame after a stair is replaced
    // already shows it whole.
    m_core.FitIfNew(s.x, s.y);
    ogl.SetViewport(s.x, s.y);
    m_core.DrawFrame(false);
    m_canvas->SwapBuffers();
    ++m_paints;
    // Drawn after the swap, so the picture on screen is the ordinary frame and not the
    // identification colours.
    m_core.DrawIdPass();
    m_core.m_app.m_status_text1 = m_core.StatusText();
}

void OGL3DWindow::OnMouse(wxMouseEvent& e)
{
    // Skipped first so the canvas's default handling runs whichever branch returns.
    e.Skip();
    if (m_detached)
        return;
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_LEFT_DOWN || t == wxEVT_MIDDLE_DOWN) {
        // A press only takes the focus, so the canvas then gets the keys.
        m_canvas->SetFocus();
        return;
    }
    if (t == wxEVT_LEFT_UP || t == wxEVT_MIDDLE_UP) {
        Repaint();
        return;
    }
    if (t == wxEVT_MOUSEWHEEL) {
        m_core.Wheel(e.GetWheelRotation());
        Repaint();
        return;
    }
    // Uses this window's own last position, kept apart from the tab's.
    if (KC3DMouseMove(m_core, *m_canvas, m_last, e))
        Repaint();
}

int CreateSeparateWindow(OGL3DViewCore& core)
{
    // At most one window exists; a second call leaves the existing one.
    if (g_3dwin)
        return 0;
    g_3dwin = new OGL3DWindow(core);
    g_3dwin_closing = false;
    return 0;
}

void Refresh3DWindow()
{
    if (g_3dwin && g_3dwin_shown)
        g_3dwin->Repaint();
}

void DestroySeparateWindow()
{
    // Set first, so the events raised while hiding and destroying store no rectangle.
    g_3dwin_closing = true;
    OGL3DWindow* w = g_3dwin;
    if (!w)
        return;
    g_3dwin = nullptr;
    g_3dwin_shown = false;
    // Released before m_detached is set, because ReleaseDevice does nothing on a detached window.
    w->ReleaseDevice();
    w->m_detached = true;  // destroyed later by wx, perhaps after the view and its device
    w->Hide();
    w->Destroy();
}

void OGL3DWindow::ReleaseDevice()
{
    if (m_detached)
        return;
    // The device's context lives on this window's canvas: released with it, and the device no
    // longer ready for drawing (the next window makes a new one).
    BCOGL3D& ogl = m_core.m_ogl;
    // A context made on another window is left alone.
    if (ogl.m_window == m_canvas) {
        m_canvas->DeleteContext();
        m_core.ContextChanged();
        ogl.m_window = nullptr;
        // Clearing the ready flag makes the next Paint of any window create a context anew.
        ogl.m_initialised = 0;
        ogl.m_font_list = -1;
    }
}
