#pragma once
// The export view: the main view's third tab "Exportansicht". It shows the export drawing of the
// current stair as an export would write it, built anew at every paint from the export options;
// zoom, pan and measure work as in the print view, without page steps. It paints only in the
// export view (view mode 2).

#include "output/print/ExportViewCore.h"
#include "output/ui/KCPageTabInput.h"
#include "output/ui/KCPageTabView.h"

class KCAppState;

class ExportView : public KCPageTabView {
public:
    ExportView(wxWindow* parent, KCAppState& app);
    ~ExportView() override;

    // Repaints in the export view, whatever the hint.
    void OnUpdate(int hint) override;
    ExportViewCore& Core() { return m_core; }
    KCSheetViewInput& Input() { return m_input.Rules(); }
    // The number of paints that drew the export drawing.
    int DrawnPaints() const { return m_drawn_paints; }

protected:
    void PaintPage(KCGraphics* g, int w, int h) override;

    KCAppState& m_app;
    ExportViewCore m_core;
    KCPageTabInput m_input{*this, m_app, false};
    bool m_fitted = false;
    int m_drawn_paints = 0;
};

// Registers the export view as the window of the main view's third tab.
void KCRegisterExportView(KCAppState& app);
// The export view of the program (null while none exists).
ExportView* KCGetExportView();
