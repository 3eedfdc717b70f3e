/*
 * Hosts a component control in a window. It first creates the window, then the control by class id
 * or ProgID, then attaches it. Attach makes this window the site when the control is windowless,
 * passes the size and subscribes to the control's notifications, which leave as KC_EVT_CONTROL
 * events with copied arguments. Mouse, key, focus, capture and size messages are forwarded to a
 * windowless control. Painting composes a kept Cairo picture with the control's overlay, and the
 * picture is redrawn only on request or after a resize. The destructor undoes the attach steps in
 * reverse before releasing the control.
 */
#include "platform/ui/KCControlHost.h"

#include <wx/dcclient.h>

wxDEFINE_EVENT(KC_EVT_CONTROL, KCControlEvent);

// ---------------------------------------------------------------------------------------------
// Events

KCControlEvent::KCControlEvent(const KCControlEvent& o)
    : wxCommandEvent(o), m_dispid(o.m_dispid), m_args(o.m_args), m_shorts(o.m_shorts), m_longs(o.m_longs)
{
    // The copied vectors own new storage, but the copied arguments still point into the source
    // event's arrays. Repoint moves those pointers to this event's copies.
    Repoint();
}

void KCControlEvent::Set(int dispid, std::span<const KCVariant> args)
{
    m_dispid = dispid;
    // A caller's arrays are valid only during the call, while the event may be kept or copied, so
    // the arrays are copied here. There is one vector per argument, empty for the others, so the
    // indexes match m_args.
    m_args.assign(args.begin(), args.end());
    m_shorts.clear();
    m_longs.clear();
    for (const KCVariant& a : m_args) {
        m_shorts.emplace_back(a.shorts && a.type == KCVarType::ShortArray ? std::vector<std::int16_t>(a.shorts, a.shorts + a.length)
                                                                          : std::vector<std::int16_t>());
        m_longs.emplace_back(a.longs && a.type == KCVarType::LongArray ? std::vector<std::int32_t>(a.longs, a.longs + a.length)
                                                                       : std::vector<std::int32_t>());
    }
    Repoint();
}

void KCControlEvent::Repoint()
{
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        // Null arrays stay null, so a handler still sees a null array as null.
        if (m_args[i].type == KCVarType::ShortArray && m_args[i].shorts)
            m_args[i].shorts = m_shorts[i].data();
        if (m_args[i].type == KCVarType::LongArray && m_args[i].longs)
            m_args[i].longs = m_longs[i].data();
    }
}

// ---------------------------------------------------------------------------------------------
// The site the control sees

class KCControlHost::Site : public KCControlSite {
public:
    // The control's view of the host: each call is passed on to the window that owns this object
    // through m_site.
    explicit Site(KCControlHost& host) : m_host(host) {}
    void InvalidateControl(bool repaint_picture) override { m_host.InvalidateControl(repaint_picture); }
    void SetCapture(bool capture) override
    {
        // Captures or releases only on a change, so capture calls stay paired however often the
        // control asks.
        if (capture && !m_host.HasCapture())
            m_host.CaptureMouse();
        else if (!capture && m_host.HasCapture())
            m_host.ReleaseMouse();
    }
    bool HasCapture() const override { return m_host.HasCapture(); }

private:
    KCControlHost& m_host;
};

// ---------------------------------------------------------------------------------------------
// Window

KCControlHost::KCControlHost(wxWindow* parent, wxWindowID id, const KCClassId& clsid, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Create(parent, id, clsid, pos, size, style);
}

KCControlHost::KCControlHost(wxWindow* parent, wxWindowID id, std::u16string_view progid, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Create(parent, id, progid, pos, size, style);
}

KCControlHost::~KCControlHost()
{
    // The site is detached and the subscription ended before the control is released, so no later
    // call from the control reaches this destroyed window.
    if (HasCapture())
        ReleaseMouse();
    if (m_windowless)
        m_windowless->SetSite(nullptr);
    if (m_control && m_cookie)
        m_control->Unsubscribe(m_cookie);
    m_control.Reset();
    if (m_picture)
        cairo_surface_destroy(m_picture);
}

bool KCControlHost::CreateWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // wxWANTS_CHARS lets keys such as Tab and the arrows reach OnKey. Background erasing is off
    // because OnPaint covers the whole client area.
    if (!wxWindow::Create(parent, id, pos, size, style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, &KCControlHost::OnPaint, this);
    Bind(wxEVT_SIZE, &KCControlHost::OnSize, this);
    // Only these seven mouse types are forwarded. Double-clicks and the wheel are not bound, so
    // the control never sees them.
    for (const auto& t : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                          wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP})
        Bind(t, &KCControlHost::OnMouse, this);
    Bind(wxEVT_KILL_FOCUS, &KCControlHost::OnKillFocus, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &KCControlHost::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &KCControlHost::OnKey, this);
    Bind(wxEVT_KEY_UP, &KCControlHost::OnKey, this);
    Bind(wxEVT_CHAR, &KCControlHost::OnKey, this);
    return true;
}

bool KCControlHost::Create(wxWindow* parent, wxWindowID id, const KCClassId& clsid, const wxPoint& pos,
                           const wxSize& size, long style)
{
    return CreateWith(parent, id, pos, size, style,
                      [&](KCDispatch** out, std::string* error) { return KCCreateInstance(clsid, out, error); });
}

bool KCControlHost::Create(wxWindow* parent, wxWindowID id, std::u16string_view progid, const wxPoint& pos,
                           const wxSize& size, long style)
{
    return CreateWith(parent, id, pos, size, style, [&](KCDispatch** out, std::string* error) {
        return KCCreateInstanceByProgID(progid, out, error);
    });
}

bool KCControlHost::CreateWith(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const std::function<KCResult(KCDispatch**, std::string*)>& create)
{
    // Only a window failure returns false. A control that cannot be created still gives true, with
    // m_result and m_error telling why, and the host shows an empty frame.
    if (!CreateWindow(parent, id, pos, size, style))
        return false;
    m_result = create(m_control.Receive(), &m_error);
    Attach();
    return true;
}

void KCControlHost::Attach()
{
    if (!m_control)
        return;
    // A null answer means the control is not windowless: then there is no site and no input is
    // forwarded, but notifications are still subscribed.
    m_windowless = static_cast<KCWindowlessControl*>(m_control->Query(KC_IID_WINDOWLESS_CONTROL));
    if (m_windowless) {
        m_site = std::make_unique<Site>(*this);
        m_windowless->SetSite(m_site.get());
        const wxSize client = GetClientSize();
        // Gives the control the client size before its first Draw.
        m_windowless->SetSize(client.x, client.y);
    }
    m_control->Subscribe(
        [this](int dispid, std::span<const KCVariant> args) {
            // The event is handled at once and carries the host's id. Since Set copies the
            // arguments, a handler may keep or queue the event.
            KCControlEvent event(KC_EVT_CONTROL, GetId());
            event.SetEventObject(this);
            event.Set(dispid, args);
            HandleWindowEvent(event);
        },
        &m_cookie);
}

KCResult KCControlHost::Invoke(int dispid, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant* result)
{
    // Without a control, every call fails with KC_E_FAIL.
    return m_control ? m_control->Invoke(dispid, kind, args, result) : KC_E_FAIL;
}

// Paints the picture anew: the parent's background, then the control.
void KCControlHost::PaintPicture()
{
    const wxSize client = GetClientSize();
    // At least 1×1, so a window with client size 0×30 still gets a 1×30 surface.
    const int w = std::max(client.x, 1);
    const int h = std::max(client.y, 1);
    // The surface is kept while its size matches, and made anew after a resize.
    if (!m_picture || cairo_image_surface_get_width(m_picture) != w || cairo_image_surface_get_height(m_picture) != h) {
        if (m_picture)
            cairo_surface_destroy(m_picture);
        m_picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    }
    cairo_t* cr = cairo_create(m_picture);
    // RGB24 has no alpha, so the parent's colour is painted first, and areas the control leaves
    // untouched look like the parent.
    const wxColour bg = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    cairo_set_source_rgb(cr, bg.Red() / 255.0, bg.Green() / 255.0, bg.Blue() / 255.0);
    cairo_paint(cr);
    if (m_windowless)
        m_windowless->Draw(cr, KCRect{0, 0, w, h});
    cairo_destroy(cr);
    m_picture_valid = true;
}

void KCControlHost::Compose(cairo_t* cr)
{
    // The picture is painted lazily: on the first show and after OnSize invalidates it.
    if (!m_picture_valid)
        PaintPicture();
    // Save and restore keep the picture source from leaking into the overlay's drawing.
    cairo_save(cr);
    cairo_set_source_surface(cr, m_picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    const wxSize client = GetClientSize();
    if (m_windowless) {
        m_windowless->DrawOverlay(cr, KCRect{0, 0, client.x, client.y});
    } else {
        // No control: an empty frame keeps the place visible.
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_set_line_width(cr, 1.0);
        // The half-pixel offset puts the 1-pixel line on pixel centres: for a 100×50 client, the
        // rectangle 0.5, 0.5, 99, 49 covers columns 0 and 99.
        cairo_rectangle(cr, 0.5, 0.5, client.x - 1.0, client.y - 1.0);
        cairo_stroke(cr);
    }
}

cairo_surface_t* KCControlHost::RenderShown()
{
    const wxSize client = GetClientSize();
    // The returned surface is not kept here, so the caller owns it and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(client.x, 1), std::max(client.y, 1));
    cairo_t* cr = cairo_create(s);
    Compose(cr);
    cairo_destroy(cr);
    return s;
}

void KCControlHost::InvalidateControl(bool repaint_picture)
{
    // The repaint runs before the call returns, as the site promises. Update then shows it without
    // waiting for the event loop.
    if (repaint_picture)
        PaintPicture();
    Refresh(false);
    Update();
}

void KCControlHost::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    // When the DC gives no Cairo context, nothing is painted.
    if (cr)
        Compose(cr);
}

void KCControlHost::OnSize(wxSizeEvent& e)
{
    const wxSize client = GetClientSize();
    if (m_windowless)
        m_windowless->SetSize(client.x, client.y);
    // Only marks the picture stale. The next Compose paints it at the new size.
    m_picture_valid = false;  // a resize paints the picture anew
    Refresh(false);
    e.Skip();
}

unsigned KCControlHost::Keys(const wxMouseEvent& e) const
{
    // Only Shift and Control are passed on; Alt is not.
    return (e.ShiftDown() ? KC_KEY_SHIFT : 0u) | (e.ControlDown() ? KC_KEY_CONTROL : 0u);
}

void KCControlHost::OnMouse(wxMouseEvent& e)
{
    // Skipped first, so default handling goes on even without a windowless control.
    e.Skip();
    if (!m_windowless)
        return;
    const int x = e.GetX();
    const int y = e.GetY();
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_MOTION)
        m_windowless->MouseMove(x, y, Keys(e));
    else if (t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN) {
        // Taking focus on a press is what later sends keys to OnKey.
        if (AcceptsFocus())
            SetFocus();
        const int button = t == wxEVT_LEFT_DOWN ? KC_BUTTON_LEFT : t == wxEVT_RIGHT_DOWN ? KC_BUTTON_RIGHT : KC_BUTTON_MIDDLE;
        m_windowless->ButtonDown(button, x, y, Keys(e));
    } else {
        // Only the three release types remain here, because just these seven types are bound.
        const int button = t == wxEVT_LEFT_UP ? KC_BUTTON_LEFT : t == wxEVT_RIGHT_UP ? KC_BUTTON_RIGHT : KC_BUTTON_MIDDLE;
        m_windowless->ButtonUp(button, x, y, Keys(e));
    }
}

void KCControlHost::OnKillFocus(wxFocusEvent& e)
{
    e.Skip();
    if (m_windowless)
        m_windowless->FocusLost();
}

void KCControlHost::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Not skipped, so the loss is handled here and only reported to the control.
    if (m_windowless)
        m_windowless->CaptureLost();
}

void KCControlHost::OnKey(wxKeyEvent& e)
{
    e.Skip();
    if (!m_windowless)
        return;
    const unsigned keys = (e.ShiftDown() ? KC_KEY_SHIFT : 0u) | (e.ControlDown() ? KC_KEY_CONTROL : 0u);
    if (e.GetEventType() == wxEVT_KEY_DOWN)
        m_windowless->KeyDown(e.GetKeyCode(), keys);
    else if (e.GetEventType() == wxEVT_KEY_UP)
        m_windowless->KeyUp(e.GetKeyCode(), keys);
    else if (e.GetKeyCode() > 0 && e.GetKeyCode() < 256)
        m_windowless->KeyChar(e.GetKeyCode());
}
