/*
 * A wxWidgets window that passes paint, mouse, key, focus and view menu events to EditViewCore,
 * which does all the drawing and editing. The core reports back through m_calls, whose repaint,
 * status and 3D refresh callbacks are set here to refresh this window, write the app's first
 * status text and call the app's 3D window refresh hook. Before each update and paint, the three
 * display settings are copied from the app state into m_settings so the core always reads current
 * values. Painting goes through the Cairo context behind a wx graphics context, either directly or
 * via an off-screen KCRasterImage.
 */
#include "views/design/EditView.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <cairo.h>

#include "app/core/KCAppState.h"
#include "foundation/draw2d/KCGraphics.h"
#include "platform/ui/KCViewEvents.h"

// m_core is given references to m_calls and m_settings. Both are declared before it in the class,
// so they are fully built when the core is constructed. Reordering these members would hand the
// core unconstructed objects.
EditView::EditView(wxWindow* parent, KCAppState& app)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_app(app),
      m_calls(app),
      m_core(app, m_calls, m_settings)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);  // no erase
    TakeSettings();
    // Refresh(false) invalidates without erasing, and Update() paints at once. A repaint asked for
    // by the core during a drag is therefore shown before the next mouse event arrives.
    m_calls.m_repaint = [this] {
        Refresh(false);
        Update();
    };
    // A null text clears the status to an empty string rather than leaving the old text.
    m_calls.m_status = [this](const char16_t* text) { m_app.m_status_text1 = text ? text : u""; };
    m_calls.m_refresh_3d = [this] {
        if (m_app.m_refresh_3d_window)
            m_app.m_refresh_3d_window();
    };
    Bind(wxEVT_PAINT, &EditView::OnPaint, this);
    // Skip lets default size handling run. The core is only flagged here; its next Paint decides
    // whether a fitted view is fitted again.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        m_core.OnResize();
        Refresh(false);
    });
    // All button and wheel events share one handler, which tells them apart by event type.
    for (auto type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                      wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOUSEWHEEL})
        Bind(type, &EditView::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        m_core.OnMouseLeave();
        e.Skip();
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { OnKey(e, true); });
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) { OnKey(e, false); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        m_core.OnKillFocus();
        e.Skip();
    });
    // Bound over the id range from zoom-in to zoom-auto, so menu ids outside that range never
    // reach this handler. Within the range, only ids listed in KC_VIEW_COMMANDS are forwarded.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        for (int id : KC_VIEW_COMMANDS)
            if (KCWxCommandId(id) == e.GetId())
                m_core.OnCommand(id);
    }, KCWxCommandId(KC_ID_VIEW_ZOOM_IN), KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
    // Every command in the range is enabled. Only zoom, pan and measure also get a checked state,
    // taken from the core.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(true);
        for (int id : {KC_ID_VIEW_ZOOM, KC_ID_VIEW_PAN, KC_ID_VIEW_MEAS})
            if (KCWxCommandId(id) == e.GetId())
                e.Check(m_core.IsCommandChecked(id));
    }, KCWxCommandId(KC_ID_VIEW_ZOOM_IN), KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
}

// Called from the constructor, OnUpdate and OnPaint, so a setting changed in the app state takes
// effect at the next update or paint.
void EditView::TakeSettings()
{
    m_settings.sw_dbl_buf = m_app.m_sw_dbl_buf;
    m_settings.ogl_view = m_app.m_ogl_view;
    m_settings.mpad_supp = m_app.m_mpad_supp;
}

void EditView::OnUpdate(int hint)
{
    TakeSettings();
    m_core.OnUpdate(hint);
}

void EditView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    TakeSettings();
    const wxSize size = GetClientSize();
    // A window of zero width or height is still painted as at least 1x1, so the raster picture and
    // the core's device size are never zero.
    const int w = std::max(size.x, 1), h = std::max(size.y, 1);
    wxGraphicsContext* gc = wxGraphicsContext::Create(dc);
    // Without a graphics context or a Cairo native context, nothing is drawn for this paint.
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (cr) {
        // The core draws into a picture of the client size. It is flushed and copied with the
        // SOURCE operator, so its pixels replace the window's instead of blending. Save and
        // restore keep that operator from affecting later drawing on cr.
        if (m_settings.sw_dbl_buf) {
            KCRasterImage picture(w, h);
            m_core.Paint(&picture.Graphics(), w, h);
            cairo_surface_flush(picture.Surface());
            cairo_save(cr);
            cairo_set_source_surface(cr, picture.Surface(), 0, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            cairo_save(cr);
            KCGraphics graphics(cr);
            m_core.Paint(&graphics, w, h);
            cairo_restore(cr);
        }
    }
    // The context returned by Create is owned here and freed after each paint.
    delete gc;
}

void EditView::OnMouse(wxMouseEvent& e)
{
    const KCMouseEvent m = KCMouseOf(e);
    const wxEventType t = e.GetEventType();
    // Mere hovering takes the focus, so arrow and page keys reach the view without a click.
    if (t == wxEVT_MOTION) {
        if (!HasFocus())
            SetFocus();
        m_core.OnMouseMove(m);
    } else if (t == wxEVT_LEFT_DOWN) {
        SetFocus();
        m_core.OnLButtonDown(m);
    } else if (t == wxEVT_LEFT_UP) {
        m_core.OnLButtonUp(m);
    } else if (t == wxEVT_MIDDLE_DOWN) {
        m_core.OnMButtonDown(m);
    } else if (t == wxEVT_MIDDLE_UP) {
        m_core.OnMButtonUp(m);
    } else if (t == wxEVT_RIGHT_DOWN) {
        m_core.OnRButtonDown(m);
    } else if (t == wxEVT_RIGHT_UP) {
        m_core.OnRButtonUp(m);
    } else if (t == wxEVT_MOUSEWHEEL) {
        m_core.OnMouseWheel(e.GetWheelRotation(), m);
    }
    e.Skip();
}

void EditView::OnKey(wxKeyEvent& e, bool down)
{
    const KCKey key = KCKeyOf(e.GetKeyCode());
    if (down)
        m_core.OnKeyDown(key);
    else
        m_core.OnKeyUp(key);
    // The view's own keys stay with it: skipped, an arrow key would move the focus to the next
    // window (the properties pane, opening its drop-down).
    if (key == KCKey::Other || key == KCKey::Shift || key == KCKey::Control)
        e.Skip();
}

// The factory captures app by reference, so the app state must outlive every view it creates.
void KCRegisterDesignView(KCAppState& app)
{
    KCSetTabViewFactory(0, [&app](wxWindow* parent) -> wxWindow* { return new EditView(parent, app); });
}
