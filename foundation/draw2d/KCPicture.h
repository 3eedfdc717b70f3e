#pragma once
// A picture handed between views as a plain record: width and height in pixels, the byte
// distance of two rows, and 24-bit BGR rows from the bottom row up (the 3D view's print
// picture). The record does not own its pixels.

#include <cairo.h>

#include <cstdint>

struct KCPicture {
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;                      // bytes per row, at least 3 · width
    const std::uint8_t* m_bgr = nullptr;   // m_height rows, bottom row first
};

// A Cairo RGB image of the picture (the caller destroys it); null when the record is empty or
// its sizes do not fit.
cairo_surface_t* KCPictureToCairo(const KCPicture& picture);
