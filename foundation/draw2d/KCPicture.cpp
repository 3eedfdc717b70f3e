/*
 * Copies a KCPicture record into a new Cairo RGB24 image surface, flipping its bottom-up BGR rows
 * into top-down rows.
 */
#include "foundation/draw2d/KCPicture.h"

#include <climits>

cairo_surface_t* KCPictureToCairo(const KCPicture& p)
{
    // Sizes above 32767 are refused before Cairo is asked. A stride below 3 bytes per pixel would
    // make the rows overlap.
    if (!p.m_bgr || p.m_width <= 0 || p.m_height <= 0 || p.m_width > 32767 || p.m_height > 32767 ||
        p.m_stride < 3 * p.m_width)
        return nullptr;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.m_width, p.m_height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    // Flushing before and marking dirty after writing the data directly follows Cairo's rule for
    // direct pixel access.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < p.m_height; ++y) {
        // rows are stored bottom-up
        const std::uint8_t* src = p.m_bgr + static_cast<std::size_t>(p.m_height - 1 - y) * p.m_stride;
        auto* dst = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < p.m_width; ++x) {
            const std::uint8_t b = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
            // Each word holds R, G and B in bits 16, 8 and 0; the top byte is set to 0xFF, which
            // RGB24 ignores.
            dst[x] = 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
        }
    }
    cairo_surface_mark_dirty(image);
    return image;
}
