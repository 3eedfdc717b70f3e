#pragma once
// The main window's construction tree and property grid in a test: an item found by its text,
// a real click of the pointer on it, and a row of the grid by its label.

#include <functional>

#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>

#include "app/CPropertiesWnd.h"
#include "app/TreeWnd.h"
#include "app/panes/KCConstructionTree.h"
#include "tests/app/AppFixture.h"

namespace apptest {

class TreeFixture : public AppFixture {
protected:
    void SetUp() override
    {
        KCResetTreeExpansion();
        dialogs.m_scripts["DlgNew"] = [](KCDialogRecord&) { return static_cast<int>(KC_IDOK); };
    }
    TreeWndCtrl& Tree() { return *Frame().m_wnd_tree->Tree(); }
    wxPropertyGrid& Grid() { return *Frame().m_wnd_properties->Grid(); }

    // The first item whose text matches, depth first; not valid when none.
    wxTreeItemId FindIf(const std::function<bool(const wxString&)>& match, wxTreeItemId from = wxTreeItemId())
    {
        wxTreeCtrl& t = Tree();
        if (!from.IsOk())
            from = t.GetRootItem();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = t.GetFirstChild(from, cookie); c.IsOk(); c = t.GetNextChild(from, cookie)) {
            if (match(t.GetItemText(c)))
                return c;
            if (const wxTreeItemId deeper = FindIf(match, c); deeper.IsOk())
                return deeper;
        }
        return {};
    }
    // The item with this text (first found, depth first); not valid when none.
    wxTreeItemId Find(const wxString& text, wxTreeItemId from = wxTreeItemId())
    {
        return FindIf([&text](const wxString& s) { return s == text; }, from);
    }
    // The item whose text ends with `tail` (the numbered groups).
    wxTreeItemId FindEnding(const wxString& tail, wxTreeItemId from = wxTreeItemId())
    {
        return FindIf([&tail](const wxString& s) { return s.EndsWith(tail); }, from);
    }
    wxTreeItemId Find(const char* utf8) { return Find(wxString::FromUTF8(utf8)); }

    // Whether the item of this text, scrolled into view, shows its text whole within the tree's
    // width.
    ::testing::AssertionResult ShowsWhole(const char* utf8)
    {
        const wxTreeItemId item = Find(utf8);
        if (!item.IsOk())
            return ::testing::AssertionFailure() << utf8 << " is not in the tree";
        Tree().EnsureVisible(item);
        kctest::Settle(50);
        wxRect r;
        if (!Tree().GetBoundingRect(item, r, true))
            return ::testing::AssertionFailure() << utf8 << " is not shown";
        if (r.GetRight() > Tree().GetClientSize().x)
            return ::testing::AssertionFailure() << utf8 << " ends at " << r.GetRight() << " of "
                                                 << Tree().GetClientSize().x << " px";
        return ::testing::AssertionSuccess();
    }

    // A real click of the pointer on the item's text.
    void Click(const wxTreeItemId& item)
    {
        wxRect r;
        ASSERT_TRUE(Tree().GetBoundingRect(item, r, true));
        wxUIActionSimulator sim;
        sim.MouseMove(Tree().ClientToScreen(wxPoint(r.x + 6, r.y + r.height / 2)));
        kctest::Settle(50);
        sim.MouseClick();
        kctest::Settle(150);
    }

    wxPGProperty* Row(const char* label) { return Grid().GetPropertyByLabel(wxString::FromUTF8(label)); }
};

}  // namespace apptest
