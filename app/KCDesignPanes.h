#pragma once
// The design mode's panes in the main frame: the construction tree and the design properties
// (app/panes) written into the real wxTreeCtrl and wxPropertyGrid, their clicks and edits run on
// the document's commands.

#include <string_view>
#include <vector>

#include <wx/treectrl.h>

#include "app/panes/KCPaneSinks.h"

class wxPGProperty;
class wxPropertyGrid;

// The tree of the tree pane. Items added through it get handles 1, 2, ...; Adopt gives an
// existing item (the clicked one) a handle.
class KCWxTree : public KCTreeSink {
public:
    explicit KCWxTree(wxTreeCtrl& tree) : m_tree(tree) {}
    int Adopt(const wxTreeItemId& item);
    void Clear() override;
    void SetBackground(int colour) override;
    int AddItem(int parent, std::u16string_view text, int image, int selected_image, int code) override;
    void SetBold(int item) override;
    void Expand(int item) override;
    void Collapse(int item) override;
    bool IsExpanded(int item) const override;
    void Unselect() override;
    void Refill() override;

private:
    wxTreeItemId Id(int item) const;
    wxTreeCtrl& m_tree;
    std::vector<wxTreeItemId> m_items;
};

// The property grid of the properties pane: a group is a category, a row a text property
// (options: typed text or one of them; choice rows: one of them only; yes/no: "Ja" or "Nein"
// only; read-only rows not edited; display rows read-only and disabled) with its item id as
// client data.
class KCWxGrid : public KCGridSink {
public:
    explicit KCWxGrid(wxPropertyGrid& grid) : m_grid(grid) {}
    void SetColours(int group_background, int description_background) override;
    int AddGroup(std::u16string_view label) override;
    void AddRow(int group, const KCGridRow& row) override;

private:
    wxPropertyGrid& m_grid;
    std::vector<wxPGProperty*> m_groups;
    int m_rows = 0;
};

// An edited property; the pane generation is that of the main frame's properties pane.
class KCWxRow : public KCPropertyRow {
public:
    explicit KCWxRow(wxPGProperty& p) : m_p(p) {}
    int ItemId() const override;
    bool IsText() const override;
    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    int PaneGeneration() const override;

private:
    wxPGProperty& m_p;
};

// Registers the design mode's builders (KCSetPaneBuilders) unless the mode has some already.
void KCRegisterDesignPanes();
