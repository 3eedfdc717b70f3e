/*
 * Second tab's window: in print mode it paints the document's current print page through its core,
 * with print settings, the application type and a 3D picture, and then draws the page arrows over
 * it; outside print mode it clears to grey. A file-level pointer keeps the live instance for
 * KCGetPrintView.
 */
#include "output/ui/PrintView.h"

#include "app/core/KCAppState.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCPicture.h"

namespace {

PrintView* g_print_view = nullptr;

}  // namespace

PrintView::PrintView(wxWindow* parent, KCAppState& app)
    : KCPageTabView(parent, m_core.m_surface, &app.m_sw_dbl_buf), m_app(app)
{
    g_print_view = this;
}

PrintView::~PrintView()
{
    if (g_print_view == this)
        g_print_view = nullptr;
}

KCPrintPaintEnv PrintView::PaintEnv()
{
    KCPrintPaintEnv env;
    env.m_settings = m_app.PrintSettings();
    env.m_app_type = m_app.m_app_type;
    // the 3D page: the picture of the stair as it is now, taken afresh when the stair changed
    // since the last one (or there is none yet)
    if (m_app.m_view_mode == KC_VIEW_MODE_PRINT && m_app.m_document &&
        m_app.m_document->CurrentPrintContext().m_view == PRINT_VIEW_3D)
        env.m_3d_picture = m_app.Picture3D();
    else
        env.m_3d_picture = m_app.m_3d_picture.m_bgr ? &m_app.m_3d_picture : nullptr;
    return env;
}

void PrintView::OnUpdate(int hint)
{
    // Hints of 9999 and above never repaint this view.
    if (m_app.m_view_mode == KC_VIEW_MODE_PRINT && hint < 9999)
        Refresh(false);
}

void PrintView::PaintPage(KCGraphics* g, int w, int h)
{
    if (m_app.m_view_mode != KC_VIEW_MODE_PRINT || !m_app.m_document) {
        g->Clear(0xFFC8C8C8);
        return;
    }
    // Read before Paint; when it is 2 the status text gets the surface's device-to-model x and y
    // and the zoom, one decimal each.
    const int view_state = m_app.m_document->m_view_request;
    m_core.Paint(g, w, h, *m_app.m_document, PaintEnv());
    if (view_state == 2) {
        const BCGDIPrintView& s = m_core.m_surface;
        m_app.m_status_text1 = KCFormatString(u"%.1f / %.1f (%.1f)", s.DeviceToModelX(), s.DeviceToModelY(),
                                              static_cast<double>(s.m_zoom));
    }
}

void PrintView::PaintOverlay(cairo_t* cr, int w, int h)
{
    if (m_app.m_view_mode != KC_VIEW_MODE_PRINT)
        return;
    // Arrows are drawn in the overlay, on the window after the page copy.
    m_core.DrawPageArrows(cr, w, h);
}

void KCRegisterPrintView(KCAppState& app)
{
    KCSetTabViewFactory(1, [&app](wxWindow* parent) -> wxWindow* { return new PrintView(parent, app); });
}

PrintView* KCGetPrintView() { return g_print_view; }
