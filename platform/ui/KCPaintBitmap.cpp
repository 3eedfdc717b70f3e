/*
 * Makes a fresh bitmap and either fills it with the ground colour or clears it to full
 * transparency. It then hands the painter a graphics context over it.
 */
#include "platform/ui/KCPaintBitmap.h"

#include <memory>

#include <wx/dcmemory.h>
#include <wx/image.h>

wxBitmap KCPaintBitmap(int width, int height, const wxColour* ground, const KCPainter& paint)
{
    wxBitmap bitmap;
    if (ground) {
        bitmap.Create(width, height, 24);
    } else {
        wxImage clear(width, height);
        clear.InitAlpha();
        // Every alpha is set to 0, so anything the painter leaves untouched stays transparent.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                clear.SetAlpha(x, y, 0);
        bitmap = wxBitmap(clear, 32);
    }
    wxMemoryDC dc(bitmap);
    if (ground) {
        dc.SetBackground(wxBrush(*ground));
        dc.Clear();
    }
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) {
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        paint(*gc, static_cast<double>(width), static_cast<double>(height));
    }
    // The context is destroyed and the bitmap deselected before it is returned, so the drawing is
    // complete in the bitmap.
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
