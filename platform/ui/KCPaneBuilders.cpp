/*
 * Stores one builder set per view mode in a fixed array, and tags tree items with an integer code
 * held as their item data.
 */
#include "platform/ui/KCPaneBuilders.h"

#include "platform/ui/KCWxText.h"

namespace {
KCPaneBuilders g_builders[KC_PANE_MODES];
const KCPaneBuilders g_none;
}  // namespace

void KCSetPaneBuilders(int view_mode, KCPaneBuilders builders)
{
    if (view_mode >= 0 && view_mode < KC_PANE_MODES)
        g_builders[view_mode] = std::move(builders);
}

const KCPaneBuilders& KCGetPaneBuilders(int view_mode)
{
    // A mode outside 0..3 gets a shared empty set, so callers can test its functions without
    // checking bounds.
    return view_mode >= 0 && view_mode < KC_PANE_MODES ? g_builders[view_mode] : g_none;
}

wxTreeItemId KCAppendTreeItem(wxTreeCtrl& tree, const wxTreeItemId& parent, const std::u16string& text, int code,
                              int image)
{
    wxTreeItemId under = parent;
    if (!under.IsOk()) {
        // The panes' trees hide their root: items without a parent are its children.
        under = tree.GetRootItem();
        if (!under.IsOk())
            under = tree.AddRoot(wxEmptyString);
    }
    return tree.AppendItem(under, KCWx(text), image, image, new KCTreeCode(code));
}

int KCTreeItemCode(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return 0;
    // The cast yields null for item data of another type, and that case also answers 0.
    const auto* data = dynamic_cast<const KCTreeCode*>(tree.GetItemData(item));
    return data ? data->m_code : 0;
}
