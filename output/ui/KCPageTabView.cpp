/*
 * Base window for the page tabs. On a size event it stores the client size in the print surface;
 * on a paint it has the subclass draw its page, either into a cached raster image that is then
 * copied to the window or straight onto the window's Cairo context, and then the overlay. The
 * cached image is made again only when the size changes.
 */
#include "output/ui/KCPageTabView.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <algorithm>

#include "foundation/draw2d/KCGraphics.h"

KCPageTabView::KCPageTabView(wxWindow* parent, BCGDIPrintView& surface, const int* double_buffer)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_surface(surface),
      m_double_buffer(double_buffer)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);  // no erase
    Bind(wxEVT_PAINT, &KCPageTabView::OnPaint, this);
    Bind(wxEVT_SIZE, &KCPageTabView::OnSize, this);
}

KCPageTabView::~KCPageTabView() = default;

void KCPageTabView::PaintOverlay(cairo_t*, int, int) {}

void KCPageTabView::Repaint()
{
    Refresh(false);
    Update();
}

void KCPageTabView::OnSize(wxSizeEvent& e)
{
    e.Skip();
    const wxSize size = GetClientSize();
    // Clamped to 1, so a 0 x 0 client still gives the surface a device size of 1 x 1.
    m_surface.m_device_w = static_cast<float>(std::max(size.x, 1));
    m_surface.m_device_h = static_cast<float>(std::max(size.y, 1));
    Refresh(false);
}

void KCPageTabView::PaintInto(cairo_t* cr, int w, int h)
{
    if (!cr)
        return;
    m_surface.m_device_w = static_cast<float>(w);
    m_surface.m_device_h = static_cast<float>(h);
    // A null setting pointer or any nonzero value paints through the buffer.
    if (!m_double_buffer || *m_double_buffer) {
        if (!m_buffer || m_buffer->Width() != w || m_buffer->Height() != h)
            m_buffer = std::make_unique<KCRasterImage>(w, h);
        PaintPage(&m_buffer->Graphics(), w, h);
        cairo_surface_flush(m_buffer->Surface());
        cairo_save(cr);
        cairo_set_source_surface(cr, m_buffer->Surface(), 0, 0);
        // SOURCE replaces the window's pixels instead of blending them, so old content cannot show
        // through.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        // Painting straight frees the buffer; switching back makes a new one.
        m_buffer.reset();
        cairo_save(cr);
        {
            KCGraphics graphics(cr);
            PaintPage(&graphics, w, h);
        }
        cairo_restore(cr);
    }
    // The overlay goes onto the window after the copy, so it never becomes part of the cached
    // image.
    cairo_save(cr);
    PaintOverlay(cr, w, h);
    cairo_restore(cr);
}

void KCPageTabView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const int w = std::max(size.x, 1), h = std::max(size.y, 1);
    wxGraphicsContext* gc = wxGraphicsContext::Create(dc);
    PaintInto(gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr, w, h);
    delete gc;
}
