#pragma once
// The tabbed main view: a notebook with the four views "Entwurfsansichten", "Druckansichten",
// "Exportansicht" and "3D-Ansicht" (tabs on top). The selected tab is the program's view mode:
// every change of the tab goes to KCAppState::OnActivateView. Each tab's window comes from the
// factory registered for it (KCSetTabViewFactory; the program registers all four at start-up).

#include <wx/notebook.h>

class KCAppState;

inline constexpr const char* KC_TAB_LABELS[4] = {"Entwurfsansichten", "Druckansichten", "Exportansicht", "3D-Ansicht"};

class CKalvornView : public wxNotebook {
public:
    CKalvornView(wxWindow* parent, KCAppState& app);
    // The first update: the view registers itself as the application's main view.
    void OnInitialUpdate();
    // Every view that listens (KCTabView) gets the hint.
    void UpdateAllViews(int hint);
    // Makes tab `index` the selected one (as a click on it would).
    void SetActiveTab(int index);

private:
    KCAppState& m_app;
};
