/*
 * Hosts the third tab's window: in the export view mode it has its core paint the current
 * document's export drawing, and otherwise it clears to white. A file-level pointer keeps the live
 * instance for KCGetExportView.
 */
#include "output/ui/ExportView.h"

#include "app/core/KCAppState.h"
#include "document/CKalvornDoc.h"
#include "foundation/draw2d/KCGraphics.h"

namespace {

ExportView* g_export_view = nullptr;

}  // namespace

ExportView::ExportView(wxWindow* parent, KCAppState& app)
    : KCPageTabView(parent, m_core.m_surface, &app.m_sw_dbl_buf), m_app(app)
{
    g_export_view = this;
}

ExportView::~ExportView()
{
    // The pointer is cleared only if it still names this view, so a view created later keeps its
    // registration.
    if (g_export_view == this)
        g_export_view = nullptr;
}

void ExportView::OnUpdate(int)
{
    if (m_app.m_view_mode == KC_VIEW_MODE_EXPORT)
        Refresh(false);
}

void ExportView::PaintPage(KCGraphics* g, int w, int h)
{
    if (m_app.m_view_mode != KC_VIEW_MODE_EXPORT || !m_app.m_document) {
        g->Clear(0xFFFFFFFF);
        return;
    }
    CKalvornDoc& doc = *m_app.m_document;
    // the first drawing shown fills the window
    if (!m_fitted)
        doc.m_view_request |= 1;
    std::u16string status;
    // This is read before Paint, so the status text follows the request as it stood when this
    // paint began.
    const bool zoom_window = doc.m_view_request == 2;
    if (m_core.Paint(g, w, h, doc, m_app.m_app_type, &status)) {
        // m_fitted turns true only when a paint draws, so the fit request (bit 1) is raised again
        // on every paint until one succeeds.
        m_fitted = true;
        ++m_drawn_paints;
    }
    if (zoom_window)
        m_app.m_status_text1 = status;
}

void KCRegisterExportView(KCAppState& app)
{
    KCSetTabViewFactory(2, [&app](wxWindow* parent) -> wxWindow* { return new ExportView(parent, app); });
}

ExportView* KCGetExportView() { return g_export_view; }
