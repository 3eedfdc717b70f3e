#pragma once
// The input of a page tab view (print or export view): its wx mouse, wheel, key, focus and
// view-command events handed to the sheet rules (KCSheetViewInput) on the view's surface, and
// the calls those rules make answered over the application: page steps through the document,
// the question through the user notifier, the status text and the view's repaint.

#include "foundation/draw2d/KCSheetViewInput.h"

class KCAppState;
class KCPageTabView;

class KCPageTabCalls : public KCSheetViewCalls {
public:
    KCPageTabCalls(KCAppState& app, KCPageTabView& view) : m_app(app), m_view(view) {}
    void MovePage(int step) override;
    bool AskYesNo(const char16_t* text) override;
    int* ViewState() override;
    void SetStatusText(const char16_t* text) override;
    void Repaint() override;

private:
    KCAppState& m_app;
    KCPageTabView& m_view;
};

class KCPageTabInput {
public:
    // Binds the view's events; `paged`: the print view's rules (page stepping).
    KCPageTabInput(KCPageTabView& view, KCAppState& app, bool paged);
    KCSheetViewInput& Rules() { return m_rules; }

private:
    void TakeSettings();

    KCPageTabView& m_view;
    KCAppState& m_app;
    KCPageTabCalls m_calls;
    KCSheetViewInput m_rules;
};
