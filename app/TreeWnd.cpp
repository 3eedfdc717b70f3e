#include "app/TreeWnd.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "app/KCAppPictures.h"
#include "app/core/KCAppState.h"
#include "app/panes/KCConstructionTree.h"
#include "document/CKalvornDoc.h"
#include "platform/ui/KCPaneBuilders.h"

TreeWndCtrl::TreeWndCtrl(wxWindow* parent, KCAppState& app)
    : wxTreeCtrl(parent, 2, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_NONE),
      m_app(app)
{
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        int flags = 0;
        m_mouse_down = HitTest(e.GetPosition(), flags).IsOk();
        e.Skip();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        m_mouse_down = false;
        e.Skip();
    });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { RemoveSelection(); });
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, [this](wxTreeEvent&) { RemoveSelection(); });
    Bind(wxEVT_TREE_ITEM_MENU, [](wxTreeEvent&) {});
    Bind(wxEVT_TREE_SEL_CHANGED, &TreeWndCtrl::OnSelChanged, this);
    // The expander buttons of the design tree's remembered groups count as a click on them.
    const auto expansion = [this](wxTreeEvent& e, bool expanded) {
        e.Skip();
        if (m_accept_select && m_app.m_view_mode == KC_VIEW_MODE_DESIGN)
            KCTreeGroupExpanded(KCTreeItemCode(*this, e.GetItem()), expanded);
    };
    Bind(wxEVT_TREE_ITEM_EXPANDED, [expansion](wxTreeEvent& e) { expansion(e, true); });
    Bind(wxEVT_TREE_ITEM_COLLAPSED, [expansion](wxTreeEvent& e) { expansion(e, false); });
}

void TreeWndCtrl::RemoveSelection()
{
    m_accept_select = 0;
    Unselect();
    m_accept_select = 1;
}

void TreeWndCtrl::OnInternalIdle()
{
    m_in_idle = true;
    wxTreeCtrl::OnInternalIdle();
    m_in_idle = false;
}

void TreeWndCtrl::OnSelChanged(wxTreeEvent& e)
{
    // The selection the tree makes by itself when idle goes at once, and leaves a pending
    // mouse press to the click it belongs to.
    if (m_in_idle) {
        RemoveSelection();
        return;
    }
    const bool mouse = m_mouse_down;
    m_mouse_down = false;
    if (!m_accept_select)
        return;
    if (!mouse) {
        // The tree's own change (a refill, the keyboard): the tree keeps no selection, and the
        // design view keeps what was picked in it.
        RemoveSelection();
        return;
    }
    // An item clicked in the design tree starts afresh: the marks picked in the view go.
    if (m_app.m_view_mode == KC_VIEW_MODE_DESIGN && m_app.m_document)
        m_app.m_document->ClearSelection();
    const wxTreeItemId item = e.GetItem();
    const int code = KCTreeItemCode(*this, item);
    if (!item.IsOk() || code == 0)
        return;
    const int mode = m_app.m_view_mode;
    const KCPaneBuilders& b = KCGetPaneBuilders(mode);
    if (!b.m_tree_select)
        return;
    if (mode == KC_VIEW_MODE_EXPORT && !m_app.m_document)
        return;
    b.m_tree_select(code, *this);
}

TreeWnd::TreeWnd(wxWindow* parent, KCAppState& app)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200)), m_app(app)
{
    m_tree = new TreeWndCtrl(this, app);
    m_images = KCMakeTreeImages();
    m_tree->AssignImageList(m_images);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        const wxSize s = GetClientSize();
        dc.DrawRectangle(0, 0, s.x, s.y);
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { AdjustLayout(); });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_tree->SetFocus(); });
    Rebuild();
}

void TreeWnd::AdjustLayout()
{
    const wxSize s = GetClientSize();
    m_tree->SetSize(1, 1, std::max(0, s.x - 2), std::max(0, s.y - 2));
    Refresh();
}

void TreeWnd::Rebuild()
{
    m_tree->m_accept_select = 0;
    m_tree->Freeze();
    m_tree->DeleteAllItems();
    const int mode = m_app.m_view_mode;
    const KCPaneBuilders& b = KCGetPaneBuilders(mode);
    bool build = m_app.m_document != nullptr && b.m_fill_tree;
    if (build && (mode == KC_VIEW_MODE_DESIGN || mode == KC_VIEW_MODE_3D))
        build = m_app.m_document->HasModel();
    if (build)
        b.m_fill_tree(*m_tree);
    // A new root is selected by the tree itself: a refilled tree holds no selection.
    m_tree->Unselect();
    m_tree->Thaw();
    m_tree->m_accept_select = 1;
}
