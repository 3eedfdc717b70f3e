#pragma once
// Pictures the programs draw themselves: a fresh bitmap painted through a graphics context
// (antialiased), on a ground colour or transparent.

#include <functional>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/graphics.h>

using KCPainter = std::function<void(wxGraphicsContext& gc, double width, double height)>;

// A bitmap of `width` × `height` pixels filled with `ground` (24 bits), or transparent (32 bits
// with alpha) when `ground` is null, with `paint` drawn on it.
wxBitmap KCPaintBitmap(int width, int height, const wxColour* ground, const KCPainter& paint);
