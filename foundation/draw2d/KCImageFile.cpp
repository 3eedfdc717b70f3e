/*
 * Saves a Cairo image surface as an image file. SaveImage converts the surface to straight 8-bit
 * RGB, looks up the encoder for the chosen format index in the installed encoder set, and has that
 * encoder write through a safe save, so the file appears only when it is complete.
 * FindEncoderForMimeType is the lookup shared by SaveImage and FindImageEncoders.
 * FindImageEncoders records in g_image_encoder_flags which of the five formats the current encoder
 * set can write.
 */
#include "foundation/draw2d/KCImageFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/draw2d/KCImageEncoder.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "platform/KCSafeSave.h"

// Indexed by format number in the header's order; SaveImage and FindImageEncoders both index this
// table with the same numbers.
const char16_t* const g_image_mime_types[KC_IMAGE_FORMAT_COUNT] = {u"image/bmp", u"image/jpeg", u"image/gif",
                                                                   u"image/tiff", u"image/png"};

int g_image_encoder_flags[KC_IMAGE_FORMAT_COUNT] = {0, 0, 0, 0, 0};

int FindEncoderForMimeType(const char16_t* mime, int* clsid)
{
    if (!mime)
        return 0;
    // The encoder set is fetched anew on each call, so a set installed since the last call is the
    // one searched.
    const KCImageEncoder& enc = KCGetImageEncoder();
    const std::u16string_view want(mime);
    const int n = enc.GetEncoderCount();
    for (int i = 0; i < n; ++i) {
        if (enc.GetMimeType(i) == want) {
            if (clsid)
                *clsid = i;
            return 1;
        }
    }
    return 0;
}

int* FindImageEncoders()
{
    for (int i = 0; i < KC_IMAGE_FORMAT_COUNT; ++i) {
        int clsid = 0;
        // Each call overwrites all five flags, so they describe the encoder set as it was at this
        // call.
        g_image_encoder_flags[i] = FindEncoderForMimeType(g_image_mime_types[i], &clsid) ? 1 : 0;
    }
    return g_image_encoder_flags;
}

namespace {

// The surface's pixels as 8-bit RGB; a Cairo status (0 on success).
int ToRgb(cairo_surface_t* s, KCRgbImage& out)
{
    if (!s)
        return CAIRO_STATUS_NULL_POINTER;
    if (const cairo_status_t st = cairo_surface_status(s); st != CAIRO_STATUS_SUCCESS)
        return st;
    if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return CAIRO_STATUS_SURFACE_TYPE_MISMATCH;
    // Only 32-bit image surfaces are read; each pixel must be one 4-byte word.
    const cairo_format_t fmt = cairo_image_surface_get_format(s);
    if (fmt != CAIRO_FORMAT_RGB24 && fmt != CAIRO_FORMAT_ARGB32)
        return CAIRO_STATUS_INVALID_FORMAT;
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    if (w <= 0 || h <= 0)
        return CAIRO_STATUS_INVALID_SIZE;
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    out.m_width = w;
    out.m_height = h;
    // The output has no row padding, w·h·3 bytes, sized in size_t so large surfaces do not
    // overflow int.
    out.m_rgb.resize(static_cast<std::size_t>(w) * h * 3);
    std::uint8_t* p = out.m_rgb.data();
    for (int y = 0; y < h; ++y) {
        // Pixels are read as native 32-bit words, so R, G and B sit in bits 16, 8 and 0 on any
        // byte order; stride may be wider than w·4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x, p += 3) {
            const std::uint32_t v = row[x];
            unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            // ARGB32 stores premultiplied colour, and dividing by alpha with rounding restores
            // straight colour: a=128, r=64 gives (64·255+64)/128 = 128. Fully transparent pixels
            // become black, and opaque pixels are taken as stored.
            if (fmt == CAIRO_FORMAT_ARGB32) {
                const unsigned a = v >> 24;
                if (a == 0) {
                    r = g = b = 0;
                } else if (a < 255) {
                    r = (r * 255 + a / 2) / a;
                    g = (g * 255 + a / 2) / a;
                    b = (b * 255 + a / 2) / a;
                }
            }
            // The clamp covers a stored channel larger than its alpha, which the division would
            // push past 255.
            p[0] = static_cast<std::uint8_t>(r > 255 ? 255 : r);
            p[1] = static_cast<std::uint8_t>(g > 255 ? 255 : g);
            p[2] = static_cast<std::uint8_t>(b > 255 ? 255 : b);
        }
    }
    return 0;
}

}  // namespace

int SaveImage(cairo_surface_t* bitmap, int fmt_ix, const char16_t* file)
{
    // The unsigned cast makes a negative index fail the same test as one past the end.
    if (static_cast<unsigned>(fmt_ix) >= KC_IMAGE_FORMAT_COUNT) {
        OutputErrorMessage(u"SaveImage: fmt_ix");
        return 0;
    }
    KCRgbImage image;
    // A non-zero result is a Cairo status, and its number goes into the error line.
    if (const int state = ToRgb(bitmap, image); state != 0) {
        OutputErrorMessage(u"SaveImage: state = %d", state);
        return 0;
    }
    int clsid = 0;
    if (!FindEncoderForMimeType(g_image_mime_types[fmt_ix], &clsid)) {
        OutputErrorMessage(u"SaveImage: clsid");
        return 0;
    }
    std::filesystem::path path;
    if (!file || !KCPathFromUtf16(file, path)) {
        OutputErrorMessage(u"SaveImage: state");
        return 0;
    }
    // The encoders write by file name: they get the safe save's temporary file by its
    // descriptor's name, so a picture appears only when it is complete.
    const auto encode = [&](int fd) {
        // Any Encode result other than 1 makes the lambda report failure to KCSafeSave.
        return KCGetImageEncoder().Encode(clsid, image, "/proc/self/fd/" + std::to_string(fd)) == 1;
    };
    int error = 0;
    // Every failing branch ends with the generic SaveImage line, so a 0 result always comes with
    // at least one line in the error list.
    if (!KCSafeSave(path, encode, &error)) {
        if (error != EIO)  // a failure of the file, not of the encoder: the user's line first
            OutputErrorMessage(u"%s", KCFromUtf8(KCSaveErrorText(path, error)));
        OutputErrorMessage(u"SaveImage: state");
        return 0;
    }
    return 1;
}
