/*
 * Draws the launcher's pictures, the start page's background and the window icon as vector shapes
 * through a wxGraphicsContext onto freshly made bitmaps. Every shape is placed in fractions of the
 * width and height it is given, so a picture fits whatever rectangle its dialog item has.
 * KCDrawLauncherPicture picks one painter per picture kind and draws on a white ground. The
 * background and the icon reuse the same Draw helper.
 */
#include "launcher/ui/KCLauncherPictures.h"

#include "platform/ui/KCPaintBitmap.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

namespace {

// Colours shared by several pictures; the folder picture uses its own.
const wxColour kSteel(0x3C, 0x5A, 0x78);
const wxColour kTread(0x9C, 0x6B, 0x3E);
const wxColour kLight(0xDD, 0xE8, 0xF4);
const wxColour kAccent(0x1F, 0x6F, 0xC5);

// Draws through a graphics context onto a fresh bitmap filled with `ground`.
template <class Paint>
wxBitmap Draw(int width, int height, const wxColour& ground, Paint paint)
{
    return KCPaintBitmap(width, height, &ground, paint);
}

void StandardStairs(wxGraphicsContext& gc, double w, double h)
{
    // side view: a stringer rising to the right, treads, a handrail on posts
    const int steps = 6;
    // For a 60 by 60 picture: x0=7.2, y0=55.2, x1=52.8, y1=18, so rise=6.2 and go=7.6.
    const double x0 = w * 0.12, y0 = h * 0.92, x1 = w * 0.88, y1 = h * 0.30;
    const double rise = (y0 - y1) / steps, go = (x1 - x0) / steps;
    gc.SetPen(wxPen(kSteel, 3));
    // The stringer stops 0.6 of a rise below the top, under the last tread.
    gc.StrokeLine(x0, y0, x1, y1 + rise * 0.6);
    gc.SetPen(wxPen(kTread, 3));
    for (int k = 0; k < steps; ++k) {
        // Each tread sits half a rise below its step's top and is 5% longer than a run so that
        // neighbouring treads overlap. For k=0 at 60 by 60 it runs from x 7.2 to 15.18 at y 52.1.
        const double y = y0 - rise * (k + 1) + rise * 0.5;
        const double x = x0 + go * k;
        gc.StrokeLine(x, y, x + go * 1.05, y);
    }
    gc.SetPen(wxPen(kSteel, 2));
    // Posts stand on every other tread, k = 0, 2 and 4, each 0.22 of the height tall.
    for (int k = 0; k < steps; k += 2) {
        const double x = x0 + go * (k + 0.5);
        const double y = y0 - rise * (k + 1) + rise * 0.5;
        gc.StrokeLine(x, y, x, y - h * 0.22);
    }
    // The rail joins the post tops from the middle of the first tread to the middle of the sixth,
    // so it reaches past the last post.
    gc.StrokeLine(x0 + go * 0.5, y0 - rise * 0.5 - h * 0.22, x0 + go * (steps - 0.5),
                  y0 - rise * steps + rise * 0.5 - h * 0.22);
}

void SpiralStairs(wxGraphicsContext& gc, double w, double h)
{
    // The radius is 0.42 of the smaller side, so the circle fits a rectangle that is not square.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
    gc.SetPen(wxPen(kSteel, 2));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    gc.SetPen(wxPen(kTread, 2));
    for (int k = 0; k < 12; ++k) {
        // Twelve treads at π/6 apart fill the whole circle. The hub disc drawn afterwards covers
        // their inner ends at 0.15 of the radius.
        const double a = k * M_PI / 6;
        gc.StrokeLine(cx + r * 0.15 * std::cos(a), cy + r * 0.15 * std::sin(a), cx + r * std::cos(a),
                      cy + r * std::sin(a));
    }
    gc.SetBrush(wxBrush(kSteel));
    gc.DrawEllipse(cx - r * 0.15, cy - r * 0.15, r * 0.3, r * 0.3);
}

void Measurement(wxGraphicsContext& gc, double w, double h)
{
    gc.SetPen(wxPen(kSteel, 2));
    const double y = h * 0.5;
    gc.StrokeLine(w * 0.1, y, w * 0.9, y);
    for (int k = 0; k <= 10; ++k) {
        // Eleven ticks 0.08w apart run from 0.1w to 0.9w; those at k = 0, 5 and 10 are twice as
        // tall.
        const double x = w * 0.1 + w * 0.08 * k;
        gc.StrokeLine(x, y, x, y - (k % 5 == 0 ? h * 0.12 : h * 0.06));
    }
    gc.SetPen(wxPen(kAccent, 2));
    gc.StrokeLine(w * 0.1, y + h * 0.15, w * 0.9, y + h * 0.15);
}

void Book(wxGraphicsContext& gc, double w, double h, bool railing)
{
    // The cover fills 64% of the width and 80% of the height; its spine band is 12% of the cover's
    // width.
    const double bx = w * 0.18, by = h * 0.1, bw = w * 0.64, bh = h * 0.8;
    gc.SetPen(wxPen(kSteel, 2));
    gc.SetBrush(wxBrush(kLight));
    gc.DrawRoundedRectangle(bx, by, bw, bh, 3);
    gc.SetBrush(wxBrush(kAccent));
    gc.DrawRectangle(bx, by, bw * 0.12, bh);
    gc.SetPen(wxPen(kSteel, 1));
    const double lx = bx + bw * 0.25, rx = bx + bw * 0.88;
    for (int k = 0; k < 5; ++k) {
        const double y = by + bh * (0.15 + 0.08 * k);
        gc.StrokeLine(lx, y, rx, y);
    }
    // a small stair, or a railing, on the cover
    gc.SetPen(wxPen(railing ? kSteel : kTread, 2));
    const double sy = by + bh * 0.85, sx = lx;
    if (railing) {
        gc.StrokeLine(sx, sy - bh * 0.25, rx, sy - bh * 0.25);
        for (int k = 0; k < 5; ++k) {
            // Five posts are spaced evenly from sx to rx because k/4 runs from 0 to 1.
            const double x = sx + (rx - sx) * k / 4;
            gc.StrokeLine(x, sy, x, sy - bh * 0.25);
        }
    } else {
        double x = sx, y = sy;
        const double step = (rx - sx) / 4;
        for (int k = 0; k < 4; ++k) {
            // Four steps, each rising 0.6 of its run, climbing to the right from the cover's lower
            // line.
            gc.StrokeLine(x, y, x, y - step * 0.6);
            gc.StrokeLine(x, y - step * 0.6, x + step, y - step * 0.6);
            x += step;
            y -= step * 0.6;
        }
    }
}

void OpenProject(wxGraphicsContext& gc, double w, double h)
{
    gc.SetPen(wxPen(wxColour(0xA0, 0x7A, 0x1E), 1));
    gc.SetBrush(wxBrush(wxColour(0xF2, 0xC6, 0x4D)));
    wxGraphicsPath back = gc.CreatePath();
    back.MoveToPoint(w * 0.08, h * 0.2);
    back.AddLineToPoint(w * 0.4, h * 0.2);
    back.AddLineToPoint(w * 0.48, h * 0.3);
    back.AddLineToPoint(w * 0.92, h * 0.3);
    back.AddLineToPoint(w * 0.92, h * 0.85);
    back.AddLineToPoint(w * 0.08, h * 0.85);
    back.CloseSubpath();
    gc.DrawPath(back);
    gc.SetBrush(wxBrush(wxColour(0xF8, 0xDA, 0x7E)));
    // The front flap is drawn after the back and lies over it, leaving the back's tab visible.
    wxGraphicsPath front = gc.CreatePath();
    front.MoveToPoint(w * 0.2, h * 0.42);
    front.AddLineToPoint(w * 0.98, h * 0.42);
    front.AddLineToPoint(w * 0.9, h * 0.85);
    front.AddLineToPoint(w * 0.08, h * 0.85);
    front.CloseSubpath();
    gc.DrawPath(front);
}

}  // namespace

wxBitmap KCDrawLauncherPicture(KCLauncherPicture picture, int width, int height)
{
    return Draw(width, height, *wxWHITE, [picture](wxGraphicsContext& gc, double w, double h) {
        // A value matched by no case leaves only the white ground.
        switch (picture) {
        case KCLauncherPicture::StandardStairs: StandardStairs(gc, w, h); break;
        case KCLauncherPicture::SpiralStairs: SpiralStairs(gc, w, h); break;
        case KCLauncherPicture::Measurement: Measurement(gc, w, h); break;
        case KCLauncherPicture::Manual: Book(gc, w, h, false); break;
        case KCLauncherPicture::RailingGuide: Book(gc, w, h, true); break;
        case KCLauncherPicture::OpenProject: OpenProject(gc, w, h); break;
        }
    });
}

wxBitmap KCDrawStartBackground(int width, int height)
{
    return Draw(width, height, wxColour(0xE7, 0xF1, 0xFE), [](wxGraphicsContext& gc, double w, double h) {
        // The gradient rectangle covers the whole bitmap, so the ground colour passed to Draw does
        // not show; the gradient runs from white at the top to light blue at the bottom.
        gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, 0, h, wxColour(0xFF, 0xFF, 0xFF), wxColour(0xC9, 0xDD, 0xF5)));
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.DrawRectangle(0, 0, w, h);
        // a band under the name, and the name
        gc.SetBrush(wxBrush(kAccent));
        // The band is 3 pixels high, starts at 20% of the height and spans 62% of the width.
        gc.DrawRectangle(0, h * 0.2, w * 0.62, 3);
        gc.SetFont(wxFont(wxFontInfo(26).FaceName("Liberation Sans").Bold()), kSteel);
        gc.DrawText(wxString::FromUTF8("KALVORN 6"), w * 0.04, h * 0.07);
    });
}

wxIcon KCStartIcon()
{
    wxIcon icon;
    // The icon is the standard stair picture drawn at 32 by 32.
    icon.CopyFromBitmap(KCDrawLauncherPicture(KCLauncherPicture::StandardStairs, 32, 32));
    return icon;
}
