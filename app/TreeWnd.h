#pragma once
// The tree pane "Ansichten": a tree whose items carry item codes, rebuilt from scratch by the
// builder of the current view mode (KCGetPaneBuilders). Items act on mouse selection only:
//   - in the design mode every selection change first clears the document's selection marks;
//   - a selection made with the keyboard (or by the program) is undone at once: no item stays
//     selected and nothing runs;
//   - a mouse selection of an item whose code is not 0 runs the mode's dispatcher once;
//   - a right click removes the selection (no context menu).
// wx does not tell what caused a selection; a left button press over an item marks the next
// selection change as the mouse's.

#include <wx/panel.h>
#include <wx/treectrl.h>

class KCAppState;

class TreeWndCtrl : public wxTreeCtrl {
public:
    TreeWndCtrl(wxWindow* parent, KCAppState& app);
    // 0 while the tree is cleared and refilled or removes a selection itself.
    int m_accept_select = 1;
    // Removes the selection without running anything.
    void RemoveSelection();
    // wx's generic tree selects an item of its own at idle time while none is selected; that
    // choice is no user's and leaves the design view's selection (a post just picked to be
    // moved with the arrow keys) alone.
    void OnInternalIdle() override;

private:
    void OnSelChanged(wxTreeEvent& e);
    KCAppState& m_app;
    bool m_mouse_down = false;  // the next selection change comes from the mouse
    bool m_in_idle = false;
};

class TreeWnd : public wxPanel {
public:
    TreeWnd(wxWindow* parent, KCAppState& app);
    // Clears the tree and lets the current mode's builder fill it (modes 0 and 3 only while the
    // document holds a stair model).
    void Rebuild();
    // The tree fills the pane less one pixel on every side (the pane's frame).
    void AdjustLayout();
    TreeWndCtrl* Tree() const { return m_tree; }

private:
    KCAppState& m_app;
    TreeWndCtrl* m_tree = nullptr;
    wxImageList* m_images = nullptr;
};
