#include "views/view3d/OGL3DPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "foundation/draw2d/KCImageFile.h"
#include "foundation/gl3d/BCOGL3D.h"

int KC3DPictureFormat(const std::u16string& path)
{
    const std::size_t dot = path.find_last_of(u'.');
    std::u16string ext = dot == std::u16string::npos ? u"" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    if (ext == u"bmp")
        return 0;
    if (ext == u"gif")
        return 2;
    if (ext == u"tif" || ext == u"tiff")
        return 3;
    return 1;  // JPEG
}

int KC3DSavePicture(const BCOGL3D& ogl, const std::u16string& path)
{
    const BCOGLBitmapHeader& h = ogl.m_print_header;
    const unsigned char* src = ogl.m_print_bitmap.hdib;
    if (!src || h.m_width <= 0 || h.m_height <= 0 || h.m_stride < 3 * h.m_width)
        return 0;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, h.m_width, h.m_height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return 0;
    }
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int dst_stride = cairo_image_surface_get_stride(s);
    // The picture's rows are BGR, bottom row first.
    for (int y = 0; y < h.m_height; ++y) {
        const unsigned char* row = src + static_cast<std::size_t>(h.m_height - 1 - y) * h.m_stride;
        auto* out = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::size_t>(y) * dst_stride);
        for (int x = 0; x < h.m_width; ++x)
            out[x] = (std::uint32_t{row[3 * x + 2]} << 16) | (std::uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
    }
    cairo_surface_mark_dirty(s);
    const int ok = SaveImage(s, KC3DPictureFormat(path), path.c_str());
    cairo_surface_destroy(s);
    return ok;
}
