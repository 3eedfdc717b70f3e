#include "views/view3d/OGL3DView.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "views/view3d/OGL3DPicture.h"
#include "app/CKalvornApp.h"
#include "app/core/KCAppState.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "platform/ui/KCViewEvents.h"
#include "platform/ui/KCWxText.h"
#include "views/view3d/OGL3DCanvas.h"
#include "views/view3d/OGL3DWindow.h"

void KCRegister3DPanes();

namespace {

constexpr int kTimerId = 1;

// The 3D view of the program (null while none exists).
OGL3DView* g_3d_view = nullptr;

wxColour Colour(int c)
{
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

KC3DKey KC3DKeyOf(int code)
{
    switch (code) {
    case WXK_SHIFT: return KC3DKey::Shift;
    case WXK_CONTROL: return KC3DKey::Control;
    case WXK_HOME: return KC3DKey::Home;
    case WXK_LEFT: return KC3DKey::Left;
    case WXK_RIGHT: return KC3DKey::Right;
    case WXK_UP: return KC3DKey::Up;
    case WXK_DOWN: return KC3DKey::Down;
    case WXK_DELETE: return KC3DKey::Delete;
    case WXK_PAGEUP: return KC3DKey::PageUp;
    case WXK_PAGEDOWN: return KC3DKey::PageDown;
    default: return KC3DKey::Other;
    }
}

OGL3DView::OGL3DView(wxWindow* parent, KCAppState& app)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), m_app(app), m_core(app),
      m_timer(this, kTimerId)
{
    // The part tables are bound at once: a project opened before the tab is first shown edits the
    // model's tables.
    m_core.LinkPartSlots();
    m_core.m_stair3d.m_ogl = &m_core.m_ogl;
    g_3d_view = this;
    if (m_app.m_ogl_view == 1) {
        m_canvas = new OGL3DCanvas(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_canvas, 1, wxEXPAND);
        SetSizer(sizer);
        m_canvas->m_paint = [this] { PaintFrame(); };
        for (auto type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                          wxEVT_MOUSEWHEEL})
            m_canvas->Bind(type, &OGL3DView::OnMouse, this);
        m_canvas->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { OnKey(e, true); });
        m_canvas->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) { OnKey(e, false); });
    } else {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintHint(); });
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
            e.Skip();
            ShowSeparateWindow();
            Refresh();
        });
    }
    // "Alles zeigen": the whole stair in the orientation as it is.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { FitStair(); }, KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_canvas != nullptr); },
         KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
    Bind(wxEVT_TIMER, [this](wxTimerEvent& e) {
        if (e.GetId() != kTimerId || !m_core.Turning())
            return;
        m_core.Tick();
        Repaint();
    });
}

OGL3DView::~OGL3DView()
{
    if (g_3d_view == this)
        g_3d_view = nullptr;
    m_timer.Stop();
    DestroySeparateWindow();
    // The main window may be destroyed after the application object (its deletion is deferred).
    if (static_cast<KCAppState*>(KCGetApp()) != &m_app) {
        m_core.m_app_gone = true;
        return;
    }
    if (m_app.m_3d_print_picture == &m_core.m_ogl) {
        m_app.m_3d_print_picture = nullptr;
        m_app.m_3d_picture = KCPicture();
    }
    // The device's context on the canvas goes with the device (the canvas outlives it).
}

void OGL3DView::Repaint()
{
    if (m_canvas) {
        m_canvas->Refresh(false);
        m_canvas->Update();
    } else {
        Refresh(false);
        Update();
    }
}

void OGL3DView::InitialUpdate()
{
    if (!m_first_update)
        return;
    m_first_update = 0;
    if (m_app.m_ogl_view != 1 || !m_canvas)
        return;
    m_core.ContextChanged();
    if (!m_core.m_ogl.CreateRenderingContext(m_canvas)) {
        m_init_failed = true;
        KCNotifyUser(u"Error: OGL Init()");
        return;
    }
    m_core.InitTextures();
}

void OGL3DView::PaintFrame()
{
    if (m_app.m_view_mode != KC_VIEW_MODE_3D)
        return;
    InitialUpdate();
    if (!m_core.m_ogl.m_initialised || !m_canvas->MakeCurrent())
        return;
    const wxSize s = m_canvas->GetClientSize();
    // A stair seen for the first time fills the tab (before the viewport takes the pan).
    m_core.FitIfNew(s.x, s.y);
    m_core.m_ogl.SetViewport(s.x, s.y);
    m_core.DrawFrame(true);
    m_canvas->SwapBuffers();
    // The identification image stays in the back buffer for the hover test.
    m_core.DrawIdPass();
    m_app.m_status_text1 = m_core.StatusText();
}

void OGL3DView::PaintHint()
{
    wxPaintDC dc(this);
    if (m_app.m_view_mode != KC_VIEW_MODE_3D)
        return;
    dc.SetBackground(wxBrush(Colour(m_app.m_bg_color_3d)));
    dc.Clear();
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT));
    dc.DrawText(KCWx(KC3DWindowShown() ? KC_TEXT_3D_IN_WINDOW : KC_TEXT_3D_CLICK), 20, 30);
    Refresh3DWindow();
}

void OGL3DView::OnUpdate(int hint)
{
    // The 3D geometry follows every change of the stair, also one made in another view; a view,
    // print or export update only repaints.
    m_core.DocumentUpdated(hint);
    if (m_app.m_view_mode != KC_VIEW_MODE_3D) {
        StopTurning();
        return;
    }
    if (hint == KC_HINT_3D_PICTURE) {
        BuildPrintBitmap();
        return;
    }
    m_core.Recentre();
    Repaint();
    Refresh3DWindow();
}

void OGL3DView::SetStandardView(int code)
{
    m_core.SetStandardView(code);
    Repaint();
}

void OGL3DView::FitStair()
{
    if (!m_canvas)
        return;
    const wxSize s = m_canvas->GetClientSize();
    if (m_core.FitStair(s.x, s.y))
        Repaint();
}

void OGL3DView::StartTurning(int direction)
{
    StopTurning();
    m_core.StartTurning(direction);
    m_timer.Start(m_core.m_timer_interval);
}

void OGL3DView::StopTurning()
{
    m_timer.Stop();
    m_core.StopTurning();
}

void OGL3DView::ShowSeparateWindow()
{
    if (m_app.m_ogl_view != 0 || KC3DWindowShown())
        return;
    m_core.m_stair3d.m_ogl = &m_core.m_ogl;
    m_core.LinkPartSlots();
    CreateSeparateWindow(m_core);
    if (OGL3DWindow* w = KC3DWindow()) {
        w->Iconize(true);
        w->Show();
        w->Iconize(false);
        w->Raise();
        KC3DSetWindowShown();
        w->Repaint();
    }
}

void OGL3DView::OnMouse(wxMouseEvent& e)
{
    e.Skip();
    const wxEventType t = e.GetEventType();
    const wxSize s = m_canvas->GetClientSize();
    if (t == wxEVT_LEFT_DOWN || t == wxEVT_MIDDLE_DOWN) {
        m_canvas->SetFocus();
        m_core.m_last = {e.GetX(), e.GetY()};
        return;
    }
    if (t == wxEVT_LEFT_UP) {
        m_core.m_last = {0, 0};
        if (m_app.m_3d_mouse_mode == KC_3D_MOUSE_CHOOSER)
            SetStandardView(OGL3DViewCore::StandardViewCode(s.x, s.y, e.GetX(), e.GetY()));
        return;
    }
    if (t == wxEVT_MIDDLE_UP) {
        m_core.m_last = {0, 0};
        return;
    }
    if (t == wxEVT_MOUSEWHEEL) {
        m_core.Wheel(e.GetWheelRotation());
        Repaint();
        return;
    }
    if (KC3DMouseMove(m_core, *m_canvas, m_core.m_last, e))
        Repaint();
}

bool KC3DMouseMove(OGL3DViewCore& core, OGL3DCanvas& canvas, KC3DPointer& last, const wxMouseEvent& e)
{
    bool repaint = false;
    // The hover test first, on the identification image in the back buffer.
    if (core.m_ogl.m_initialised && canvas.MakeCurrent()) {
        unsigned char rgb[3];
        canvas.ReadBackPixel(e.GetX(), e.GetY(), rgb);
        repaint = core.Hover(rgb) != KC3DRepaint::Nothing;
    }
    const int mode = core.m_app.m_3d_mouse_mode;
    if (mode == 1 || mode == 2 || mode == KC_3D_MOUSE_CHOOSER)
        return repaint;
    const KC3DMouse m{e.GetX(), e.GetY(), e.LeftIsDown(), e.MiddleIsDown(), e.ShiftDown(), e.ControlDown()};
    const wxSize s = canvas.GetClientSize();
    if (core.Drag(last, m, s.x, s.y) == KC3DRepaint::Nothing)
        return repaint;
    if ((mode == KC_3D_MOUSE_SPOT1 || mode == KC_3D_MOUSE_SPOT2) && canvas.MakeCurrent())
        core.m_ogl.SetLights();
    return true;
}

void OGL3DView::OnKey(wxKeyEvent& e, bool down)
{
    const KC3DKey key = KC3DKeyOf(e.GetKeyCode());
    if (!down) {
        m_core.KeyUp(key);
        return;
    }
    switch (m_core.KeyDown(key)) {
    case KC3DKeyAction::Home:
        OnUpdate(0);
        break;
    case KC3DKeyAction::StartLeft:
        StartTurning(1);
        break;
    case KC3DKeyAction::StartRight:
        StartTurning(-1);
        break;
    case KC3DKeyAction::Stop:
        StopTurning();
        break;
    case KC3DKeyAction::Nothing:
        e.Skip();
        break;
    }
}

// --- Print picture ---------------------------------------------------------------------------

void OGL3DView::BuildPrintBitmap()
{
    StopTurning();
    const wxSize client = GetClientSize();
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                        ? 0u
                                        : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                              .GetGeometry();
    int bw = 0, bh = 0;
    KC3DPrintBitmapSize(client.x, client.y, screen.width, screen.height, bw, bh);
    BCOGL3D& ogl = m_core.m_ogl;
    ogl.DeletePrintBitmap();
    // the page's record pointed at the pixels just deleted: no picture until the new one is made
    if (m_app.m_3d_print_picture == &ogl)
        m_app.m_3d_picture = KCPicture();
    // The window's context is released first (one current context a thread, across GLX and
    // EGL) and made current again at the end.
    BCOGLDrawable* saved = BCOGLDrawable::GetCurrent();
    if (saved)
        saved->ReleaseCurrent();
    if (ogl.CreatePrintBitmap(m_canvas, bw, bh) != 0) {
        KCNotifyUser(u"Anlegen des 3D-Bitmaps");
        if (saved)
            saved->MakeCurrent();
        return;
    }
    // The picture's context gets textures of its own; the window's names come back afterwards.
    BCOGL3DMaterial window_materials[BC_OGL_MATERIALS];
    std::copy(std::begin(ogl.m_materials), std::end(ogl.m_materials), window_materials);
    const std::int32_t window_textures = ogl.m_texture_count;
    m_core.InitTextures();
    RenderPrintBitmap();
    glFinish();
    ogl.ReadPrintBitmap();
    std::copy(std::begin(window_materials), std::end(window_materials), ogl.m_materials);
    ogl.m_texture_count = window_textures;
    // The picture's context goes; its pixels stay.
    delete ogl.m_print_bitmap.hdc_mem;
    ogl.m_print_bitmap.hdc_mem = nullptr;
    ogl.m_print_bitmap.hrc_mem = 0;
    ogl.m_saved_dc = nullptr;
    if (saved)
        saved->MakeCurrent();
    m_app.m_3d_print_picture = &ogl;
    m_app.m_3d_picture = KC3DPictureOf(ogl);
    m_app.m_3d_picture_kind = m_app.m_app_type;
    m_app.m_3d_picture_revision = m_app.m_document ? m_app.m_document->StairRevision() : 0;
}

void OGL3DView::TakePicture()
{
    if (!m_app.m_document)
        return;
    // one try a state of the stair: a picture that cannot be made is not asked for at every paint
    // of the page
    const int kind = m_app.m_app_type;
    const unsigned revision = m_app.m_document->StairRevision();
    if (m_picture_tried && m_picture_tried_kind == kind && m_picture_tried_revision == revision)
        return;
    m_picture_tried = true;
    m_picture_tried_kind = kind;
    m_picture_tried_revision = revision;
    // The camera the tab takes when it is chosen: its first frame fits the stair when it was
    // replaced or not shown yet (the notebook lays out a tab that was never shown as well), then
    // the tab's update re-centres it on the stair. The tab gets its camera back, so that it
    // moves there itself and shows the stair as the page does.
    const wxSize client = GetClientSize();
    const OGL3DCamera camera = m_core.Camera();
    m_core.FitIfNew(client.x, client.y);
    m_core.Recentre();
    BuildPrintBitmap();
    m_core.SetCamera(camera);
}

void OGL3DView::RenderPrintBitmap()
{
    // The frame as on the screen, in the picture's viewport, with the texture scale of the last
    // screen frame. The device draws only once its window's context exists.
    BCOGL3D& ogl = m_core.m_ogl;
    const std::int32_t ready = ogl.m_initialised;
    ogl.m_initialised = 1;
    m_core.DrawFrame(false);
    ogl.m_initialised = ready;
}

void KCRegister3DView(KCAppState& app)
{
    KCSetTabViewFactory(3, [&app](wxWindow* parent) -> wxWindow* { return new OGL3DView(parent, app); });
    app.m_refresh_3d_window = [] { Refresh3DWindow(); };
    app.m_take_3d_picture = [] {
        if (g_3d_view)
            g_3d_view->TakePicture();
    };
    KCRegister3DPanes();
}
