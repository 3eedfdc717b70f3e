#pragma once
// The print view: the main view's second tab "Druckansichten". It shows the current page of the
// current print view of the document on its printer slot's paper, with page arrows when the
// view has more than one page. It paints only in the print views (view mode 1).

#include "output/print/PrintViewCore.h"
#include "output/ui/KCPageTabInput.h"
#include "output/ui/KCPageTabView.h"

class KCAppState;

class PrintView : public KCPageTabView {
public:
    PrintView(wxWindow* parent, KCAppState& app);
    ~PrintView() override;

    // Repaints in the print views for hints below 9999.
    void OnUpdate(int hint) override;
    PrintViewCore& Core() { return m_core; }
    // The rules of the mouse, the wheel, the keys and the view commands.
    KCSheetViewInput& Input() { return m_input.Rules(); }
    KCAppState& App() { return m_app; }
    // What a paint reads of the application.
    KCPrintPaintEnv PaintEnv();

protected:
    void PaintPage(KCGraphics* g, int w, int h) override;
    void PaintOverlay(cairo_t* cr, int w, int h) override;

    KCAppState& m_app;
    PrintViewCore m_core;
    KCPageTabInput m_input{*this, m_app, true};
};

// Registers the print view as the window of the main view's second tab.
void KCRegisterPrintView(KCAppState& app);
// The print view of the program (null while none exists).
PrintView* KCGetPrintView();
