/*
 * Builds the notebook's pages from the registered tab factories and reports each tab change to the
 * application. A tab without a factory, or whose factory returns null, gets a blank white panel
 * instead.
 */
#include "app/CKalvornView.h"

#include <wx/panel.h>

#include "app/core/KCAppState.h"
#include "platform/ui/KCTabView.h"

CKalvornView::CKalvornView(wxWindow* parent, KCAppState& app)
    : wxNotebook(parent, 1, wxDefaultPosition, wxDefaultSize, wxNB_TOP | wxNB_NOPAGETHEME), m_app(app)
{
    for (int i = 0; i < KC_TAB_VIEWS; ++i) {
        wxWindow* page = nullptr;
        if (const KCTabViewFactory& make = KCGetTabViewFactory(i))
            page = make(this);
        if (!page) {
            page = new wxPanel(this, wxID_ANY);
            page->SetBackgroundColour(*wxWHITE);
        }
        AddPage(page, wxString::FromUTF8(KC_TAB_LABELS[i]), i == 0);
    }
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        e.Skip();
        // Page-change events from notebooks inside a page travel up to this one, so only this
        // notebook's own changes set the view mode.
        if (e.GetEventObject() == this)
            m_app.OnActivateView(e.GetSelection());
    });
}

void CKalvornView::OnInitialUpdate()
{
    m_app.m_main_view = this;
}

void CKalvornView::UpdateAllViews(int hint)
{
    // Placeholder panels are not KCTabView and are skipped.
    for (std::size_t i = 0; i < GetPageCount(); ++i)
        if (auto* view = dynamic_cast<KCTabView*>(GetPage(i)))
            view->OnUpdate(hint);
}

void CKalvornView::SetActiveTab(int index)
{
    // Out-of-range and already selected tabs are ignored; SetSelection sends the page-changed
    // event, so OnActivateView runs as on a click.
    if (index >= 0 && index < static_cast<int>(GetPageCount()) && GetSelection() != index)
        SetSelection(static_cast<std::size_t>(index));
}
