#pragma once
// A print device context that draws its pages into a PDF document in memory, one page of the
// settings' paper in their orientation, in device pixels of their resolution. What becomes of
// the document when it is complete (a file, a print job) is the subclass's Deliver.

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/draw2d/KCPrinter.h"

// Unprintable borders of a sheet in 1/100 mm, as the paper lies in portrait.
struct KCPaperMargins {
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

class KCPdfPrintDC : public KCPrintDC {
public:
    // The printable area is the sheet less `margins` (turned with the sheet in landscape);
    // device pixel (0, 0) is its upper left corner.
    explicit KCPdfPrintDC(const KCDevMode& mode, const KCPaperMargins& margins = {});
    ~KCPdfPrintDC() override;
    KCPdfPrintDC(const KCPdfPrintDC&) = delete;
    KCPdfPrintDC& operator=(const KCPdfPrintDC&) = delete;

    bool Ok() const;
    int GetDeviceCaps(int index) const override;
    int StartDoc(std::u16string_view doc_name) override;
    KCGraphics* StartPage() override;
    int EndPage() override;
    // Completes the document and hands it to Deliver: 1 when delivered; 0 without a page, on a
    // drawing failure or when Deliver fails. A second call gives 0.
    int EndDoc() override;

    const std::u16string& DocName() const { return m_doc_name; }
    int PageCount() const { return m_pages; }

protected:
    // The complete document: 1 when it was delivered.
    virtual int Deliver(const std::vector<unsigned char>& pdf) = 0;

private:
    static cairo_status_t Append(void* self, const unsigned char* data, unsigned int length);
    bool Close();

    std::vector<unsigned char> m_bytes;
    std::u16string m_doc_name;
    int m_dpi = 300;
    int m_width_px = 0;   // the sheet
    int m_height_px = 0;
    int m_offset_x = 0;   // sheet edge to the printable area
    int m_offset_y = 0;
    int m_printable_w = 0;
    int m_printable_h = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    std::unique_ptr<KCGraphics> m_graphics;
    bool m_in_page = false;
    bool m_done = false;
    int m_pages = 0;
};
