#pragma once
// What fills the tree pane and the properties pane in each view mode, and what their
// selections and edits run. The main frame's panes rebuild themselves from scratch after every
// change through the builders of the current view mode; the parts of the program that own a
// mode register theirs at start-up (design mode: the construction tree and the design
// properties; print and export: the print and export views; 3D: the 3D view). A mode without
// builders shows empty panes.
//
//   m_fill_tree        fills the tree (empty on entry); each item carries its item code as data
//                      (KCTreeItemCode), 0 for an item that runs nothing;
//   m_tree_select      a mouse selection of an item with a code other than 0;
//   m_fill_properties  fills the property grid (empty on entry);
//   m_apply_property   an edited property, after the grid's change event has returned (so it
//                      may rebuild the grid); it finds the property's item id with
//                      KCPropertyItemId.
// The tree builders of modes 0 and 3 run only while the document holds a stair model.

#include <functional>
#include <string>

#include <wx/treectrl.h>

class wxPGProperty;
class wxPropertyGrid;

struct KCPaneBuilders {
    std::function<void(wxTreeCtrl& tree)> m_fill_tree;
    std::function<void(int code, wxTreeCtrl& tree)> m_tree_select;
    std::function<void(wxPropertyGrid& grid)> m_fill_properties;
    std::function<void(wxPGProperty& changed)> m_apply_property;
};

inline constexpr int KC_PANE_MODES = 4;

// The builders of view mode 0..3 (replaced as a whole); other modes are ignored.
void KCSetPaneBuilders(int view_mode, KCPaneBuilders builders);
// The builders of a view mode (empty ones for an unknown mode).
const KCPaneBuilders& KCGetPaneBuilders(int view_mode);

// Tree items and their codes: an item's data is its code.
class KCTreeCode : public wxTreeItemData {
public:
    explicit KCTreeCode(int code) : m_code(code) {}
    int m_code;
};
// Adds an item under `parent` (at the top level when `parent` is not valid: under the tree's
// hidden root, made when missing) with its code and image (-1: none).
wxTreeItemId KCAppendTreeItem(wxTreeCtrl& tree, const wxTreeItemId& parent, const std::u16string& text, int code,
                              int image = -1);
// The code of an item; 0 for an item without data.
int KCTreeItemCode(const wxTreeCtrl& tree, const wxTreeItemId& item);
