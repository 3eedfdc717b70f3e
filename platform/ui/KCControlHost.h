#pragma once
// A window that hosts a windowless component control (the graphic info control, say), created
// by class id or ProgID through the component layer. The window is the control's site: it keeps
// the last picture the control painted and shows it with the control's overlay, passes mouse,
// key, focus and size messages on, takes and releases the mouse capture for it, and handles
// the loss of the capture.
//
// The control's events come to subscribers of the control (Control()->Subscribe) and, as
// KC_EVT_CONTROL command events with the window's id, to the window and its parents.

#include "platform/KCComponent.h"
#include "platform/KCWindowless.h"

#include <wx/event.h>
#include <wx/window.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An event of a hosted control: its dispatch id and its arguments (arrays copied).
class KCControlEvent : public wxCommandEvent {
public:
    KCControlEvent(wxEventType type = wxEVT_NULL, int window_id = 0) : wxCommandEvent(type, window_id) {}
    KCControlEvent(const KCControlEvent& o);
    wxEvent* Clone() const override { return new KCControlEvent(*this); }

    int GetDispId() const { return m_dispid; }
    const std::vector<KCVariant>& GetArgs() const { return m_args; }
    void Set(int dispid, std::span<const KCVariant> args);

private:
    void Repoint();

    int m_dispid = 0;
    std::vector<KCVariant> m_args;
    std::vector<std::vector<std::int16_t>> m_shorts;
    std::vector<std::vector<std::int32_t>> m_longs;
};

wxDECLARE_EVENT(KC_EVT_CONTROL, KCControlEvent);

class KCControlHost : public wxWindow {
public:
    KCControlHost() = default;
    KCControlHost(wxWindow* parent, wxWindowID id, const KCClassId& clsid, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
    KCControlHost(wxWindow* parent, wxWindowID id, std::u16string_view progid, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
    ~KCControlHost() override;

    // Creates the window and the control in it. The window is made also when the control cannot
    // be created: it then shows an empty frame, and CreationResult / CreationError tell why.
    bool Create(wxWindow* parent, wxWindowID id, const KCClassId& clsid, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, std::u16string_view progid, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    KCDispatch* Control() const { return m_control.get(); }
    KCResult CreationResult() const { return m_result; }
    const std::string& CreationError() const { return m_error; }

    // Calls the control by dispatch id (KC_E_FAIL when there is none).
    KCResult Invoke(int dispid, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant* result = nullptr);

    // What the window shows: the kept picture with the overlay, as an RGB image surface of the
    // client size (the caller destroys it).
    cairo_surface_t* RenderShown();

private:
    class Site;

    bool CreateWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateWith(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                    const std::function<KCResult(KCDispatch**, std::string*)>& create);
    void Attach();
    void PaintPicture();
    void Compose(cairo_t* cr);
    void InvalidateControl(bool repaint_picture);
    unsigned Keys(const wxMouseEvent& e) const;

    void OnPaint(wxPaintEvent& e);
    void OnSize(wxSizeEvent& e);
    void OnMouse(wxMouseEvent& e);
    void OnKillFocus(wxFocusEvent& e);
    void OnCaptureLost(wxMouseCaptureLostEvent& e);
    void OnKey(wxKeyEvent& e);

    KCPtr<KCDispatch> m_control;
    KCWindowlessControl* m_windowless = nullptr;
    std::unique_ptr<Site> m_site;
    int m_cookie = 0;
    KCResult m_result = KC_E_FAIL;
    std::string m_error;
    cairo_surface_t* m_picture = nullptr;
    bool m_picture_valid = false;
};
