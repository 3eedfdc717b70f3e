#pragma once
// The design view's window: the first tab of the main view. It erases nothing, takes the keys,
// and hands every paint, mouse, wheel, key and view command to EditViewCore. With "SWDblBuf" 1
// the paint goes into an off-screen picture of the client size, which is then copied onto the
// window; with 0 straight onto the window.

#include <wx/window.h>

#include "platform/ui/KCTabView.h"
#include "views/design/EditViewCore.h"
#include "views/design/KCDocDesignCalls.h"

class KCAppState;

class EditView : public wxWindow, public KCTabView {
public:
    EditView(wxWindow* parent, KCAppState& app);

    void OnUpdate(int hint) override;
    EditViewCore& Core() { return m_core; }
    KCDocDesignCalls& Calls() { return m_calls; }

private:
    void TakeSettings();
    void OnPaint(wxPaintEvent& e);
    void OnMouse(wxMouseEvent& e);
    void OnKey(wxKeyEvent& e, bool down);

    KCAppState& m_app;
    KCDesignSettings m_settings;
    KCDocDesignCalls m_calls;
    EditViewCore m_core;
};

// Registers the design view as the window of the main view's first tab.
void KCRegisterDesignView(KCAppState& app);
