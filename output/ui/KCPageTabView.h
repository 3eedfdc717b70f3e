#pragma once
// The base of the print and export views' windows: a tab of the main view drawing through a
// print surface (BCGDIPrintView). It erases nothing, keeps the surface's client size, and paints through an off-screen picture of the client size
// with "SWDblBuf" 1 (straight onto the window with 0). A view draws its page in PaintPage and
// may draw over the copied picture in PaintOverlay.

#include <cairo.h>
#include <wx/window.h>

#include <memory>

#include "foundation/draw2d/BCGDIPrintView.h"
#include "platform/ui/KCTabView.h"

class KCGraphics;
class KCRasterImage;

class KCPageTabView : public wxWindow, public KCTabView {
public:
    // `double_buffer` points at the application's "SWDblBuf" (null: always buffered).
    KCPageTabView(wxWindow* parent, BCGDIPrintView& surface, const int* double_buffer);
    ~KCPageTabView() override;

    // Mouse, wheel, keys and view commands: KCPageTabInput (output/ui/KCPageTabInput.h).
    BCGDIPrintView& Surface() { return m_surface; }
    // Paints now (Refresh and Update).
    void Repaint();

protected:
    // Draws the view on a graphics of w x h pixels.
    virtual void PaintPage(KCGraphics* g, int w, int h) = 0;
    // Draws on the window after the page (arrows, rubber bands).
    virtual void PaintOverlay(cairo_t* cr, int w, int h);
    // The paint onto a window's Cairo context of w x h pixels: through the off-screen picture
    // or straight, then the overlay.
    void PaintInto(cairo_t* cr, int w, int h);

    BCGDIPrintView& m_surface;
    const int* m_double_buffer;

private:
    void OnPaint(wxPaintEvent& e);
    void OnSize(wxSizeEvent& e);

    std::unique_ptr<KCRasterImage> m_buffer;  // the off-screen picture, kept while the size holds
};
