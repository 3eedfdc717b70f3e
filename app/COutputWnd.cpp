/*
 * Builds the output pane as a notebook with its tabs at the bottom, holding two single-selection
 * list boxes. The first page is selected, and each list starts with a heading line. AppendLine and
 * ClearList reach a list through List(), which gives the info list for KCOutputList::Info and the
 * error list for any other value.
 */
#include "app/COutputWnd.h"

#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/ui/KCWxText.h"

COutputList::COutputList(wxWindow* parent, int id)
    : wxListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL | wxLB_ALWAYS_SB)
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // A right click only gives the list the focus: the lists have no context menu.
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { SetFocus(); });
    // The handler does not call Skip, so the event ends here and goes no further up the window
    // chain.
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
}

COutputWnd::COutputWnd(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 200))
{
    m_tabs = new wxNotebook(this, 1, wxDefaultPosition, wxSize(400, 200), wxNB_BOTTOM);
    m_info = new COutputList(m_tabs, 2);
    m_errors = new COutputList(m_tabs, 3);
    m_tabs->AddPage(m_info, wxString::FromUTF8("Informationsausgabe"), true);
    m_tabs->AddPage(m_errors, wxString::FromUTF8("Fehlermeldungen"));
    m_info->Append(wxString::FromUTF8("Informationen:"));
    m_errors->Append(wxString::FromUTF8("Fehlermeldungen:"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tabs, 1, wxEXPAND);
    SetSizer(sizer);
}

void COutputWnd::AppendLine(KCOutputList list, std::u16string_view line)
{
    COutputList* l = List(list);
    // Append returns the new item's index, and EnsureVisible scrolls to it; the first line after
    // the heading lands at index 1.
    const int at = l->Append(KCWx(line));
    l->EnsureVisible(at);
}

void COutputWnd::ClearList(KCOutputList list)
{
    // Clear also removes the heading, so a cleared list starts with no lines at all.
    List(list)->Clear();
}
