/*
 * Builds the drawing data of one stair for a chosen view and writes one page of it as text, SVG or
 * PNG. Build picks the spiral or the general data from the stair's kind, copies the options with
 * the scale at least 1, and fills the pages; views it does not build itself go to BuildView.
 * Render fits the whole sheet into a w by h picture, and the writers size that picture from the
 * paper and px_per_mm. Everything after Build reads what the last Build left.
 */
#include "tools/drawdump/DDPlan.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawdata/IDDrawingText.h"
#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCImageFile.h"
#include "output/print/ICGDIPrintView.h"
#include "platform/KCSafeSave.h"
#include "tools/drawdump/DDStairs.h"
#include "tools/drawdump/DDViews.h"

namespace drawdump {

int Plan::Build(const Stairs& stairs, const PlanOptions& options)
{
    // Every other view number, unknown ones included, is handed to BuildView.
    if (options.view != DD_VIEW_PLAN && options.view != DD_VIEW_STRINGERS && options.view != DD_VIEW_EXPORT &&
        options.view != DD_VIEW_BANISTER_SIDES)
        return BuildView(stairs, options);
    m_options = options;
    // A scale below 1 becomes 1; at the default A3 and 1:50, PageWidth() is 420 × 50 = 21000 and
    // PageHeight() is 297 × 50 = 14850.
    if (m_options.scale < 1)
        m_options.scale = 1;
    const int n = m_options.scale;
    const double w = PageWidth(), h = PageHeight();
    m_spiral = stairs.Kind() == 3000 ? 1 : 0;
    IDStairDataGeneral& data = m_spiral ? static_cast<IDStairDataGeneral&>(m_spiral_data) : m_stair_data;
    if (options.view == DD_VIEW_STRINGERS) {
        // The print view "Wangen"/"Holme": dimensions, no step dimensions, beams not laid flat,
        // position numbers, post positions, several blocks per page, centred.
        if (m_spiral) {
            m_spiral_data.Recalc(*stairs.m_spiral_access);
            return m_spiral_data.BuildStringersView(w, h, n, 1, 0, 0, 1, 1, 1, options.centre);
        }
        m_stair_data.Recalc(*stairs.m_access);
        return m_stair_data.BuildStringersView(w, h, n, 1, 0, 0, 1, 1, 1, options.centre);
    }
    if (options.view == DD_VIEW_BANISTER_SIDES) {
        // "Geländer-Seitenansicht": dimensions, position numbers, substructure, packed.
        if (m_spiral) {
            m_spiral_data.Recalc(*stairs.m_spiral_access);
            return m_spiral_data.BuildBanisterSideView(w, h, *stairs.m_spiral_access, n, 1, 1, 1, 1, options.centre);
        }
        m_stair_data.Recalc(*stairs.m_access);
        return m_stair_data.BuildBanisterSideView(w, h, *stairs.m_access, n, 1, 1, 1, 1, options.centre);
    }
    if (options.view == DD_VIEW_EXPORT) {
        if (m_spiral) {
            m_spiral_data.Recalc(*stairs.m_spiral_access);
            m_spiral_data.BuildExportDrawing(*stairs.m_spiral_access, options.export_flags);
        } else {
            m_stair_data.Recalc(*stairs.m_access);
            m_stair_data.BuildExportDrawing(*stairs.m_access, options.export_flags);
        }
        // The sheet is scaled so that the whole export drawing fits on it.
        const double sx = data.m_total_width / m_options.paper_w, sy = data.m_total_height / m_options.paper_h;
        m_options.scale = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
        return data.GetPageCount();
    }
    // The drawing is reset at 1:n before the builder adds to it; the spiral builder takes neither
    // plan_type nor option5, and the two builders order their arguments differently.
    data.InitDrawing(n);
    if (m_spiral)
        m_spiral_data.BuildFloorPlan(w, h, *stairs.m_spiral_access, n, options.option7, options.option6,
                                     options.railing);
    else
        m_stair_data.BuildFloorPlan(options.railing, w, h, *stairs.m_access, n, options.plan_type, options.option5,
                                    options.option6, options.option7);
    if (options.centre)
        data.CentrePage(n, w, h, "stairinfo");
    return data.GetPageCount();
}

const IDStairDataGeneral& Plan::Data() const
{
    // Before any Build m_spiral is 0, so the general stair data is returned.
    return m_spiral ? static_cast<const IDStairDataGeneral&>(m_spiral_data) : m_stair_data;
}

void Plan::Render(KCGraphics& g, int page, int w, int h) const
{
    auto surface = std::make_unique<BCGDIPrintView>();
    surface->m_device_w = static_cast<float>(w);
    surface->m_device_h = static_cast<float>(h);
    surface->m_paper_scale = m_options.scale;
    // The sheet fills the picture: model (0, 0) at its lower left corner.
    surface->m_zoom = static_cast<float>(w / (0.2 * PageWidth()));
    surface->m_centre_x = static_cast<float>(0.2 * PageWidth() / 2.0);
    surface->m_centre_y = static_cast<float>(-0.2 * PageHeight() / 2.0);
    // One device pixel in paper millimetres: 1680 pixels across 420 mm is 4 per mm, so no pen is
    // thinner than 0.25 mm.
    surface->m_min_line_width = static_cast<float>(1.0 / PixelsPerMillimetre(w));
    surface->PrepareGraphics(&g, 1);
    ICGDIPrintView renderer;
    renderer.m_surface = surface.get();
    renderer.m_graphics = &g;
    renderer.DrawBlock(Data().GetPage(page));
}

std::string Plan::Text(int page) const { return IDDrawingText(Data(), page); }

int Plan::WritePng(const std::string& path, double px_per_mm, std::string& error) const
{
    // The picture follows the paper, not the scale: at 4 px per mm it is 1680 × 1188.
    const int w = static_cast<int>(std::lround(m_options.paper_w * px_per_mm));
    const int h = static_cast<int>(std::lround(m_options.paper_h * px_per_mm));
    KCRasterImage image(w, h);
    Render(image.Graphics(), m_options.page, w, h);
    if (image.Graphics().m_status != 0) {
        error = "drawing failed (Cairo status " + std::to_string(image.Graphics().m_status) + ")";
        return 0;
    }
    FindImageEncoders();
    if (!SaveImage(image.Surface(), 4, KCFromUtf8(path).c_str())) {
        error = "cannot write " + path;
        return 0;
    }
    return 1;
}

int Plan::WriteSvg(const std::string& path, double px_per_mm, std::string& error) const
{
    const int w = static_cast<int>(std::lround(m_options.paper_w * px_per_mm));
    const int h = static_cast<int>(std::lround(m_options.paper_h * px_per_mm));
    std::string svg;
    // Cairo hands the SVG over in pieces; each is appended to the string named by the closure.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(append, &svg, w, h);
    cairo_t* cr = cairo_create(surface);
    int status = 0;
    {
        KCGraphics g(cr);
        Render(g, m_options.page, w, h);
        status = g.m_status;
    }
    cairo_destroy(cr);
    // Finishing flushes the rest of the SVG into the string; the surface's own status is consulted
    // only when drawing itself succeeded.
    cairo_surface_finish(surface);
    if (status == 0)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != 0) {
        error = "drawing failed (Cairo status " + std::to_string(status) + ")";
        return 0;
    }
    if (!KCSafeSaveBytes(path, svg.data(), svg.size())) {
        error = "cannot write " + path;
        return 0;
    }
    return 1;
}

}  // namespace drawdump
