/*
 * Implements the PDF print device context. The constructor turns paper, orientation, resolution
 * and margins into device-pixel sizes and opens a Cairo PDF surface whose output streams through
 * Append into m_bytes. Calls run StartDoc (optional, before any page), then StartPage/EndPage
 * pairs that share one Cairo context, then EndDoc. EndDoc finishes the surface through Close and
 * passes the bytes to Deliver. After Close the surface is gone, so Ok fails and later calls are
 * refused.
 */
#include "foundation/draw2d/KCPdfPrintDC.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>

#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"

namespace {

// Millimetres to device pixels, rounded to the nearest: 210 mm at 300 dpi is 210/25.4·300 =
// 2480.3, so 2480.
int ToPixels(double mm, int dpi) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); }

}  // namespace

KCPdfPrintDC::KCPdfPrintDC(const KCDevMode& mode, const KCPaperMargins& margins)
{
    // An unknown paper id leaves these A4 sizes in place, since KCGetPaperSize writes only on
    // success.
    double w = 210.0, h = 297.0;
    KCGetPaperSize(mode.m_paper_id, &w, &h);
    KCPaperMargins m = margins;
    if (mode.m_orientation == 2) {
        std::swap(w, h);
        // the sheet turned a quarter to the left: its right edge lies on top
        m = KCPaperMargins{margins.m_top, margins.m_right, margins.m_bottom, margins.m_left};
    }
    // Resolutions outside 72..2400 fall back to 300.
    m_dpi = mode.m_resolution >= 72 && mode.m_resolution <= 2400 ? mode.m_resolution : 300;
    m_width_px = ToPixels(w, m_dpi);
    m_height_px = ToPixels(h, m_dpi);
    // Margins in 1/100 mm are clamped to 0..100 mm; 500 at 300 dpi is 5 mm, which is 59 pixels.
    auto px = [&](int hundredths) { return ToPixels(std::clamp(hundredths, 0, 10000) / 100.0, m_dpi); };
    m_offset_x = px(m.m_left);
    m_offset_y = px(m.m_top);
    // Margins wider than the sheet give an empty printable area rather than a negative one.
    m_printable_w = std::max(0, m_width_px - m_offset_x - px(m.m_right));
    m_printable_h = std::max(0, m_height_px - m_offset_y - px(m.m_bottom));
    // The document is kept in memory and delivered whole when it is complete.
    m_surface = cairo_pdf_surface_create_for_stream(&KCPdfPrintDC::Append, this, w / 25.4 * 72.0, h / 25.4 * 72.0);
}

KCPdfPrintDC::~KCPdfPrintDC()
{
    // Close runs only once; EndDoc has already closed the surface when m_done is set.
    if (!m_done)
        Close();
}

bool KCPdfPrintDC::Ok() const { return m_surface && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }

int KCPdfPrintDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case KC_HORZRES: return m_printable_w;
    case KC_VERTRES: return m_printable_h;
    case KC_PHYSICALWIDTH: return m_width_px;
    case KC_PHYSICALHEIGHT: return m_height_px;
    case KC_PHYSICALOFFSETX: return m_offset_x;
    case KC_PHYSICALOFFSETY: return m_offset_y;
    case KC_LOGPIXELSX:
    case KC_LOGPIXELSY: return m_dpi;
    default: return 0;
    }
}

int KCPdfPrintDC::StartDoc(std::u16string_view doc_name)
{
    // The title can only be set before the first page; a second StartDoc before any page replaces
    // it.
    if (!Ok() || m_done || m_pages > 0 || m_in_page)
        return 0;
    m_doc_name = std::u16string(doc_name);
    // the document's title is the job's name
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, KCToUtf8(m_doc_name).c_str());
    return 1;
}

KCGraphics* KCPdfPrintDC::StartPage()
{
    if (!Ok() || m_done)
        return nullptr;
    // One context serves every page. It is created on the first StartPage, scaled so one unit is
    // one device pixel (72/dpi points), and shifted by the offsets so (0, 0) is the printable
    // area's corner.
    if (!m_cr) {
        m_cr = cairo_create(m_surface);
        cairo_scale(m_cr, 72.0 / m_dpi, 72.0 / m_dpi);
        cairo_translate(m_cr, m_offset_x, m_offset_y);
        m_graphics = std::make_unique<KCGraphics>(m_cr);
    }
    m_graphics->ResetTransform();
    // Drops any clip left over from the previous page's drawing.
    cairo_reset_clip(m_cr);
    m_in_page = true;
    return m_graphics.get();
}

int KCPdfPrintDC::EndPage()
{
    if (!m_in_page)
        return 0;
    m_in_page = false;
    // cairo_show_page emits the page and starts a blank one on the same surface; the page is
    // counted even when the context then reports an error.
    cairo_show_page(m_cr);
    ++m_pages;
    return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

int KCPdfPrintDC::EndDoc()
{
    if (m_done)
        return 0;
    if (m_in_page)
        EndPage();
    // Close must run before Deliver, because finishing the surface pushes the last bytes through
    // Append into m_bytes. A document without a page is not delivered.
    const bool ok = Close() && m_pages > 0;
    // This is set whether or not closing succeeded, so a second EndDoc returns 0 and the
    // destructor does not close again.
    m_done = true;
    if (!ok)
        return 0;
    return Deliver(m_bytes) == 1 ? 1 : 0;
}

cairo_status_t KCPdfPrintDC::Append(void* self, const unsigned char* data, unsigned int length)
{
    // Cairo calls this as the surface writes; each chunk is appended in order and success is
    // always reported.
    auto& bytes = static_cast<KCPdfPrintDC*>(self)->m_bytes;
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool KCPdfPrintDC::Close()
{
    // Both pointers are nulled after destruction, so a repeated Close returns false and frees
    // nothing twice.
    bool ok = Ok();
    m_graphics.reset();
    if (m_cr) {
        ok = ok && cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(m_cr);
        m_cr = nullptr;
    }
    if (m_surface) {
        // Finishing before the status check also catches errors that arise only while the rest of
        // the document is written.
        cairo_surface_finish(m_surface);
        ok = ok && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
    return ok;
}
