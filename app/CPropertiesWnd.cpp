#include "app/CPropertiesWnd.h"

#include <algorithm>

#include <wx/propgrid/manager.h>
#include <wx/settings.h>

#include "app/core/KCAppState.h"
#include "platform/ui/KCPaneBuilders.h"

CPropertiesWnd::CPropertiesWnd(wxWindow* parent, KCAppState& app)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 400)), m_app(app)
{
    m_manager = new wxPropertyGridManager(this, 2, wxDefaultPosition, wxSize(200, 400),
                                          wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER);
    m_manager->AddPage();
    SetPropListFont();
    m_manager->Bind(wxEVT_PG_CHANGED, &CPropertiesWnd::OnPropertyChanged, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
        SetPropListFont();
        e.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_manager->GetGrid()->SetFocus(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        AdjustLayout();
    });
    Rebuild();
}

void FitPropertyColumns(wxPropertyGrid& grid)
{
    grid.SetSplitterLeft(true);
    const int width = grid.GetClientSize().x;
    const int values = grid.GetTextExtent(wxString::FromUTF8("2750.0 mm")).x + 2 * grid.GetCharWidth();
    if (width > 0 && width - grid.GetSplitterPosition() < values)
        grid.SetSplitterPosition(std::max(width / 2, width - values));
}

wxPropertyGrid* CPropertiesWnd::Grid() const
{
    return m_manager->GetGrid();
}

void CPropertiesWnd::SetPropListFont()
{
    m_manager->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

void CPropertiesWnd::AdjustLayout()
{
    // The grid fills the pane; a pane not laid out yet (a few pixels) leaves it alone.
    const wxSize size = GetClientSize();
    if (size.x < 60 || size.y < 60)
        return;
    const bool width_changed = m_manager->GetSize().x != size.x;
    m_manager->SetSize(size);
    // A pane whose width changed places its splitter anew.
    if (width_changed)
        FitPropertyColumns(*m_manager->GetGrid());
    // The description area (made once the grid has its width: made at once, wx would lay it
    // out in a window of no width) takes ten rows when the pane has room for them, and on a low
    // screen no more than a sixth of the pane, at least three rows, so that the grid shows its
    // rows down to the walkability figures. A height the user dragged stays.
    if (!m_manager->HasFlag(wxPG_DESCRIPTION))
        m_manager->SetWindowStyleFlag(m_manager->GetWindowStyleFlag() | wxPG_DESCRIPTION);
    const int row = m_manager->GetGrid()->GetCharHeight();
    const int height = std::clamp(size.y / 6, 3 * row, 10 * row);
    if (size.y > 2 * height && (m_desc_height == 0 || m_manager->GetDescBoxHeight() == m_desc_height)) {
        m_manager->SetDescBoxHeight(height);
        m_desc_height = m_manager->GetDescBoxHeight();
    }
}

void CPropertiesWnd::Rebuild()
{
    wxPropertyGrid* grid = Grid();
    // The focus stays where it is: a view that moves a post with the arrow keys rebuilds the
    // grid at every key, and a grid that took the focus would take the next key.
    wxWindow* focus = wxWindow::FindFocus();
    const bool focus_here = focus && (focus == this || IsDescendant(focus));
    ++m_generation;
    grid->Clear();
    // The rows go without a selection event: the description box would go on showing the row
    // chosen last (of another tab's grid) until a row is chosen again.
    m_manager->SetDescription(wxEmptyString, wxEmptyString);
    const KCPaneBuilders& b = KCGetPaneBuilders(m_app.m_view_mode);
    if (m_app.m_document && b.m_fill_properties)
        b.m_fill_properties(*grid);
    grid->Refresh();
    grid->Update();
    if (focus && !focus_here && wxWindow::FindFocus() != focus && !focus->IsBeingDeleted())
        focus->SetFocus();
}

bool CPropertiesWnd::CommitTypedValue()
{
    wxPropertyGrid* grid = Grid();
    if (!grid->GetSelectedProperty() || !grid->GetEditorControl() || !grid->IsEditorsValueModified())
        return false;
    const int generation = m_generation;
    return grid->CommitChangesFromEditor() && generation == m_generation;
}

void CPropertiesWnd::AfterApply(std::function<void()> fn)
{
    CallAfter(std::move(fn));
}

void CPropertiesWnd::OnPropertyChanged(wxPropertyGridEvent& e)
{
    e.Skip();
    wxPGProperty* changed = e.GetProperty();
    if (!m_app.m_document || !changed)
        return;
    // The mode as it is now: the apply function of the mode whose grid was edited.
    const int mode = m_app.m_view_mode;
    const wxString name = changed->GetName();
    CallAfter([this, mode, name] {
        const KCPaneBuilders& b = KCGetPaneBuilders(mode);
        wxPGProperty* p = Grid()->GetPropertyByName(name);
        if (p && b.m_apply_property && m_app.m_document)
            b.m_apply_property(*p);
    });
}
