/*
 * Writes the 3D device's print bitmap to an image file. The header's width, height and stride plus
 * the bitmap's BGR pixels form a KCPicture. That picture is converted to a cairo surface and
 * passed to SaveImage in the format chosen by the path's extension.
 */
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
    // Only ASCII A–Z are lowered, so ".JPG" matches "jpg".
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    if (ext == u"bmp")
        return 0;
    if (ext == u"gif")
        return 2;
    if (ext == u"tif" || ext == u"tiff")
        return 3;
    // Any other extension, or none at all, gives 1.
    return 1;  // JPEG
}

KCPicture KC3DPictureOf(const BCOGL3D& ogl)
{
    KCPicture p;
    const BCOGLBitmapHeader& h = ogl.m_print_header;
    p.m_width = h.m_width;
    p.m_height = h.m_height;
    p.m_stride = h.m_stride;
    p.m_bgr = ogl.m_print_bitmap.hdib;
    return p;
}

int KC3DSavePicture(const BCOGL3D& ogl, const std::u16string& path)
{
    cairo_surface_t* s = KCPictureToCairo(KC3DPictureOf(ogl));
    if (!s)
        return 0;
    const int ok = SaveImage(s, KC3DPictureFormat(path), path.c_str());
    cairo_surface_destroy(s);
    return ok;
}
