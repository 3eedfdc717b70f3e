/*
 * Connects the design view's tree pane and property pane to the document through three adapters:
 * KCWxTree over a wxTreeCtrl, KCWxGrid over a wxPropertyGrid and KCWxRow over one property. Each
 * adapter works with plain ints and UTF-16 text, so FillConstructionTree,
 * OnConstructionTreeSelect, FillPropertyGrid and ApplyPropertyChange can use them as their sinks.
 * Tree items and grid groups get handles that are their 1-based position in the adapter's own
 * list, with 0 meaning none. KCRegisterDesignPanes installs four callbacks for
 * KC_VIEW_MODE_DESIGN; each one builds a fresh adapter around the control it is given and looks up
 * the document through the app at the time it is called.
 */
#include "app/KCDesignPanes.h"

#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include "app/CKalvornApp.h"
#include "app/CMainFrame.h"
#include "app/CPropertiesWnd.h"
#include "app/TreeWnd.h"
#include "app/panes/KCConstructionTree.h"
#include "app/panes/KCDesignApply.h"
#include "app/panes/KCDesignCommands.h"
#include "app/panes/KCDesignProperties.h"
#include "document/CKalvornDoc.h"
#include "platform/ui/KCPaneBuilders.h"
#include "platform/ui/KCPropertyGrid.h"
#include "platform/ui/KCWxText.h"

namespace {

// A colour value with red in the low byte.
wxColour Colour(int c)
{
    // The channels are unpacked in blue-green-red byte order: 0xFF8040 gives red 0x40, green 0x80,
    // blue 0xFF.
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

CKalvornDoc* Document()
{
    CKalvornApp* app = KCGetApp();
    // Null while no app is running; the callbacks below check for this where they need the
    // document.
    return app ? app->m_document : nullptr;
}

}  // namespace

// --- Tree ----------------------------------------------------------------------------------------

wxTreeItemId KCWxTree::Id(int item) const
{
    // Handle n maps to m_items[n − 1]. Zero, negatives and handles past the list give an invalid
    // id, which the methods below treat as nothing to do.
    return item > 0 && item <= static_cast<int>(m_items.size()) ? m_items[item - 1] : wxTreeItemId();
}

int KCWxTree::Adopt(const wxTreeItemId& item)
{
    // An invalid id gets no handle, so 0 always means no item. Otherwise the handle is the new
    // size: the third adopted item is 3.
    if (!item.IsOk())
        return 0;
    m_items.push_back(item);
    return static_cast<int>(m_items.size());
}

void KCWxTree::Clear()
{
    m_tree.DeleteAllItems();
    // Clears both together, so no handle survives its deleted item.
    m_items.clear();
}

void KCWxTree::SetBackground(int colour)
{
    m_tree.SetBackgroundColour(Colour(colour));
}

int KCWxTree::AddItem(int parent, std::u16string_view text, int image, int selected_image, int code)
{
    const wxTreeItemId id = KCAppendTreeItem(m_tree, Id(parent), std::u16string(text), code, image);
    // The append call takes only the normal image; the selected image is set separately, and only
    // when it differs.
    if (selected_image != image)
        m_tree.SetItemImage(id, selected_image, wxTreeItemIcon_Selected);
    return Adopt(id);
}

void KCWxTree::SetBold(int item)
{
    if (const wxTreeItemId id = Id(item); id.IsOk())
        m_tree.SetItemBold(id, true);
}

void KCWxTree::Expand(int item)
{
    if (const wxTreeItemId id = Id(item); id.IsOk())
        m_tree.Expand(id);
}

void KCWxTree::Collapse(int item)
{
    if (const wxTreeItemId id = Id(item); id.IsOk())
        m_tree.Collapse(id);
}

bool KCWxTree::IsExpanded(int item) const
{
    const wxTreeItemId id = Id(item);
    return id.IsOk() && m_tree.IsExpanded(id);
}

void KCWxTree::Unselect()
{
    // The program's own tree control has its own way to drop the selection; any other tree uses
    // the plain wx call.
    if (auto* own = dynamic_cast<TreeWndCtrl*>(&m_tree))
        own->RemoveSelection();
    else
        m_tree.Unselect();
}

void KCWxTree::Refill()
{
    // Not inside the tree's own event: its items are still in use there.
    m_tree.CallAfter([] {
        // The app is looked up again when the call runs, since it may be gone by then.
        if (CKalvornApp* app = KCGetApp())
            app->RefreshTreePane();
    });
}

// --- Grid ----------------------------------------------------------------------------------------

void KCWxGrid::SetColours(int group_background, int description_background)
{
    m_grid.SetCaptionBackgroundColour(Colour(group_background));
    // The description area belongs to the grid's manager, which paints its background; wx offers
    // no colour of that area itself.
    if (auto* manager = dynamic_cast<wxPropertyGridManager*>(m_grid.GetParent()))
        manager->SetBackgroundColour(Colour(description_background));
}

int KCWxGrid::AddGroup(std::u16string_view label)
{
    // Categories are named by the group count before the append, g0 for the first; the handle
    // returned is the count afterwards, 1 for that first group.
    wxPGProperty* group = m_grid.Append(new wxPropertyCategory(KCWx(label), wxString::Format("g%zu", m_groups.size())));
    m_groups.push_back(group);
    return static_cast<int>(m_groups.size());
}

void KCWxGrid::AddRow(int group, const KCGridRow& row)
{
    // An unknown group handle drops the row.
    if (group < 1 || group > static_cast<int>(m_groups.size()))
        return;
    wxPGProperty* parent = m_groups[group - 1];
    // Names are unique in the grid (labels repeat: "Auftritt" of every walking line).
    const wxString name = wxString::Format("r%d", ++m_rows);
    if (row.state == KCRowState::YesNo) {
        // Yes/no rows take 1 only when the value is exactly "Ja"; any other text counts as 0.
        AddYesNoProperty(parent, row.value == u"Ja" ? 1 : 0, row.item_id, row.label, row.description);
        return;
    }
    wxPGProperty* p = nullptr;
    // An editable row with options becomes a combo that still accepts free text; an editable row
    // without options falls through to a plain text row.
    if (row.state == KCRowState::Editable && !row.options.empty()) {
        wxPGChoices choices;
        for (const auto& o : row.options)
            choices.Add(KCWx(o));
        p = new wxEditEnumProperty(KCWx(row.label), name, choices, KCWx(row.value));
    } else if (row.state == KCRowState::Choice) {
        wxPGChoices choices;
        int selected = 0;
        for (std::size_t i = 0; i < row.options.size(); ++i) {
            choices.Add(KCWx(row.options[i]), static_cast<int>(i));
            // Each option's value is its index. With duplicate labels the last match is selected;
            // with no match, the first option.
            if (row.options[i] == row.value)
                selected = static_cast<int>(i);
        }
        p = new wxEnumProperty(KCWx(row.label), name, choices, selected);
    } else {
        p = new wxStringProperty(KCWx(row.label), name, KCWx(row.value));
    }
    p->SetHelpString(KCWx(row.description));
    KCSetPropertyItemId(p, row.item_id);
    m_grid.AppendIn(parent, p);
    // Applied after AppendIn, once the property is in the grid: display rows are read-only and
    // also greyed out, while read-only rows stay enabled.
    if (row.state == KCRowState::Display || row.state == KCRowState::ReadOnly)
        m_grid.SetPropertyReadOnly(p, true);
    if (row.state == KCRowState::Display)
        m_grid.EnableProperty(p, false);
}

// --- Row -----------------------------------------------------------------------------------------

int KCWxRow::ItemId() const
{
    // The id that AddRow stored on the property through KCSetPropertyItemId.
    return KCPropertyItemId(&m_p);
}

bool KCWxRow::IsText() const
{
    // Text rows, and the yes/no rows, whose choice is read by its text.
    const wxVariant v = m_p.GetValue();
    // A property with no value is never text. Any enum property counts, so the choice rows are
    // read by their label as well.
    return !v.IsNull() && (v.GetType() == "string" || dynamic_cast<const wxEnumProperty*>(&m_p) != nullptr);
}

std::u16string KCWxRow::Text() const
{
    return KCFromWx(m_p.GetValueAsString());
}

void KCWxRow::SetText(std::u16string_view text)
{
    m_p.SetValueFromString(KCWx(text));
}

int KCWxRow::PaneGeneration() const
{
    CKalvornApp* app = KCGetApp();
    // 0 whenever the app, the main frame or the properties window is missing.
    return app && app->m_main_frame && app->m_main_frame->m_wnd_properties
               ? app->m_main_frame->m_wnd_properties->Generation()
               : 0;
}

// --- Registration --------------------------------------------------------------------------------

void KCRegisterDesignPanes()
{
    const KCPaneBuilders& now = KCGetPaneBuilders(KC_VIEW_MODE_DESIGN);
    // Returns if any design builder is already set, so a second call never replaces them.
    if (now.m_fill_tree || now.m_tree_select || now.m_fill_properties || now.m_apply_property)
        return;
    KCPaneBuilders b;
    b.m_fill_tree = [](wxTreeCtrl& tree) {
        KCWxTree sink(tree);
        FillConstructionTree(sink, Document());
    };
    b.m_tree_select = [](int code, wxTreeCtrl& tree) {
        CKalvornDoc* doc = Document();
        if (!doc)
            return;
        KCWxTree sink(tree);
        // The current selection gets its handle in this fresh adapter; with nothing selected the
        // handle is 0.
        const int item = sink.Adopt(tree.GetSelection());
        KCDocCommands commands(*doc);
        OnConstructionTreeSelect(code, sink, item, doc, commands);
    };
    b.m_fill_properties = [](wxPropertyGrid& grid) {
        KCWxGrid sink(grid);
        FillPropertyGrid(sink, Document());
        // The columns are fitted after the rows are in, so they cover the filled content.
        FitPropertyColumns(grid);
    };
    b.m_apply_property = [](wxPGProperty& p) {
        CKalvornDoc* doc = Document();
        if (!doc)
            return;
        KCWxRow row(p);
        KCDocCommands commands(*doc);
        ApplyPropertyChange(row, doc, commands);
    };
    KCSetPaneBuilders(KC_VIEW_MODE_DESIGN, std::move(b));
}
