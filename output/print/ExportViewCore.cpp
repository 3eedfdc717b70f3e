#include "output/print/ExportViewCore.h"

#include <algorithm>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t RED = 0x0000FF;  // as COLORREF
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t CLEAR_WHITE = 0xFFFFFFFF;
// The export drawing is built at 1 : 20; its texts are written at that size.
constexpr int kExportViewScale = 20;
// The fit shows the whole drawing however large it is against the window (a spiral stair's
// railing parts make it some 40 m wide): its zoom is not held at the 2D views' smallest zoom,
// only kept above nothing for a window without size.
constexpr double kExportFitZoomMin = 1e-4;

}  // namespace

bool KCExportViewDraws(int kind)
{
    return kind == 0 || (kind >= 100 && kind <= 102) || (kind >= 201 && kind <= 203) || (kind >= 301 && kind <= 304) ||
           kind == 651 || kind == 652 || kind == 654 || kind == 655;
}

ExportViewCore::ExportViewCore()
{
    m_kc4.m_surface = &m_surface;
    m_spiral.m_surface = &m_surface;
}

int ExportViewCore::Paint(KCGraphics* g, int w, int h, CKalvornDoc& doc, int app_type, std::u16string* status)
{
    m_surface.m_device_w = static_cast<float>(w);
    m_surface.m_device_h = static_cast<float>(h);
    if (!g)
        return 0;
    const int view_state = doc.m_view_request;
    const bool spiral = app_type == KC_KIND_SPIRAL_STAIR;
    ICGDIExportView& renderer = spiral ? static_cast<ICGDIExportView&>(m_spiral) : m_kc4;
    IDStairDataGeneral& data = spiral ? static_cast<IDStairDataGeneral&>(doc.m_spiral_stair_data) : doc.m_stair_data;
    int drawn = 0;
    if (KCExportViewDraws(doc.m_export_kind) && doc.BuildExportDrawing(doc.m_export_flags)) {
        // Fitted to what is drawn (a spiral plan reaches left of the origin and beyond the
        // columns' width), with the origin mark.
        constexpr double mark = 50.0;  // half the origin mark
        double box[4] = {-mark, -mark, std::max(data.m_total_width, mark), std::max(data.m_total_height, mark)};
        if (BCDrawBlock* page = data.GetPage(0)) {
            data.CalcDrawnExtents(page, kExportViewScale);
            const double* d = page->m_d;
            if (d[0] <= d[2] && d[1] <= d[3]) {
                box[0] = std::min(d[0], -mark);
                box[1] = std::min(d[1], -mark);
                box[2] = std::max(d[2], mark);
                box[3] = std::max(d[3], mark);
            }
        }
        BeginExportPage(box[0], box[1], box[2], box[3], g, renderer, view_state);
        renderer.DrawDataBlocks(data);
        EndExportPage(renderer);
        drawn = 1;
    } else {
        g->Clear(CLEAR_WHITE);
    }
    if (view_state == 2 && status)
        *status = KCFormatString(u"%.1f / %.1f (%.1f)", m_surface.DeviceToModelX(), m_surface.DeviceToModelY(),
                                 static_cast<double>(m_surface.m_zoom));
    doc.m_view_request = 0;
    return drawn;
}

void ExportViewCore::BeginExportPage(double x1, double y1, double x2, double y2, KCGraphics* g,
                                     ICGDIExportView& renderer, int view_state)
{
    renderer.m_graphics = g;
    m_surface.m_paper_scale = 1.0;
    renderer.m_color_on = 1;
    renderer.m_fill_on = 1;
    if (view_state & 1) {
        m_surface.ZoomToExtents(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), 0.99, 1000.0,
                                kExportFitZoomMin);
    } else if (view_state & 2) {
        double max_x = 0, min_x = 0, max_y = 0, min_y = 0;
        m_surface.GetTrackRectModel(&max_x, &min_x, &max_y, &min_y);
        m_surface.ZoomToExtents(min_x, min_y, max_x, max_y, 0.95, 1000.0);
    }
    m_surface.PrepareGraphics(g, 0);
    // at 1 : 1 a pen of tenths of a millimetre is far below a pixel: no line is thinner than one
    m_surface.m_min_line_width = static_cast<float>(1.0 / (0.2 * std::max(m_surface.m_zoom, 1e-6f)));
    renderer.SetLengthDimParams(10.0f, 100.0f, 50.0f);
    renderer.SetAngleDimParams(20.0f, 200.0f, 50.0f);
    m_surface.m_fill_alpha = 255;
    g->Clear(CLEAR_WHITE);
    // the origin mark: 100 mm square around the origin
    m_surface.DrawBand(g, WHITE, BCGDI_FILL | BCGDI_OUTLINE, 0, 0, GREEN, 0.0, 0.0, 100.0, 100.0);
}

void ExportViewCore::EndExportPage(ICGDIExportView& renderer)
{
    if (renderer.m_graphics && m_surface.m_measured_flag) {
        BCGDIPrintView& s = m_surface;
        s.m_dim_gap = 0.0f;
        s.m_dim_distance = 10.0f;
        s.m_dim_text_size = 18.0f;
        s.m_pending_text = u"letztes Maß der Funktion >>Messen<<";
        s.DrawLengthDimension(renderer.m_graphics, s.m_measured_line, 5, 0, s.m_hover_id == 10 ? RED : BLACK);
        s.m_pending_text = nullptr;
    }
    renderer.m_graphics = nullptr;
}
