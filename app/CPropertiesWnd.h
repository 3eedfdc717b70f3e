#pragma once
// The properties pane "Eigenschaften": one property grid (no header, a description area of ten
// rows) that is rebuilt from scratch by the builder of the current view mode
// (KCGetPaneBuilders). An edited property is handed to the mode's apply function after the
// grid's change event has returned: the apply function may rebuild the grid, which must not
// happen inside the grid's own event.

#include <functional>

#include <wx/panel.h>

class KCAppState;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPropertyGridManager;

// Places the grid's splitter: the labels are shown whole while the values keep room for a
// figure with its unit ("2750.0 mm"); on a narrow pane the values keep that room and the labels
// take the rest, at least half of the grid.
void FitPropertyColumns(wxPropertyGrid& grid);

class CPropertiesWnd : public wxPanel {
public:
    CPropertiesWnd(wxWindow* parent, KCAppState& app);

    // Empties the grid and, when the document exists, lets the current mode's builder fill it.
    void Rebuild();
    // The grid fills the pane.
    void AdjustLayout();
    wxPropertyGrid* Grid() const;
    // The number of rebuilds so far: a property read before a later rebuild no longer exists.
    int Generation() const { return m_generation; }
    wxPropertyGridManager* Manager() const { return m_manager; }
    // A value typed into the grid's editor and not confirmed yet is confirmed, as a click
    // elsewhere does; true when that changed a property (its apply function then runs after
    // the events queued now: run what follows through AfterApply).
    bool CommitTypedValue();
    // Runs `fn` after the apply functions queued so far.
    void AfterApply(std::function<void()> fn);

private:
    void OnPropertyChanged(wxPropertyGridEvent& e);
    void SetPropListFont();

    KCAppState& m_app;
    wxPropertyGridManager* m_manager = nullptr;
    int m_desc_height = 0;  // the description area's height set last (0 none yet)
    int m_generation = 0;
};
