/*
 * Encodes a packed 8-bit RGB image, three bytes per pixel with rows stored top first, into BMP,
 * JPEG, GIF, TIFF or PNG, chosen by an index from 0 to 4. Encode checks the buffer's size first
 * and then dispatches to one encoder, and each encoder returns 1 on success and 0 on any failure.
 * KCGetImageEncoder hands out the encoder installed with KCSetImageEncoder, or a built-in
 * KCLibImageEncoder when none is installed.
 */
#include "foundation/draw2d/KCImageEncoder.h"

#include <cairo.h>
#include <gif_lib.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unordered_map>

// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

KCImageEncoder* g_encoder = nullptr;

// The index order here has to match the cases in Encode.
const char16_t* const kMimeTypes[] = {u"image/bmp", u"image/jpeg", u"image/gif", u"image/tiff", u"image/png"};
constexpr int kEncoderCount = 5;

bool Valid(const KCRgbImage& im)
{
    // Rejects empty images and buffers of the wrong size, so the encoders can index rows freely. A
    // 4 × 2 image, for example, needs 24 bytes.
    return im.m_width > 0 && im.m_height > 0 &&
           im.m_rgb.size() == static_cast<std::size_t>(im.m_width) * static_cast<std::size_t>(im.m_height) * 3;
}

// Writes little endian, the byte order of BMP headers.
void Put16(std::vector<std::uint8_t>& b, unsigned v)
{
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// 24-bit uncompressed BMP, rows bottom up, each padded to 4 bytes.
int EncodeBmp(const KCRgbImage& im, const std::string& path)
{
    // Rows are rounded up to 4 bytes. For example, width 5 needs 15 bytes, padded to 16.
    const std::uint32_t row = (static_cast<std::uint32_t>(im.m_width) * 3 + 3) & ~3u;
    const std::uint32_t data = row * static_cast<std::uint32_t>(im.m_height);
    std::vector<std::uint8_t> b;
    b.reserve(54 + data);
    b.push_back('B');
    b.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, which is also where the pixel
    // data starts.
    Put32(b, 54 + data);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(im.m_width));
    // A positive height declares bottom-up rows, which is why the loop below starts from the last
    // image row.
    Put32(b, static_cast<std::uint32_t>(im.m_height));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, data);
    Put32(b, 3780);  // 96 dpi in pixels per metre
    Put32(b, 3780);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = im.m_height - 1; y >= 0; --y) {
        const std::uint8_t* p = im.m_rgb.data() + static_cast<std::size_t>(y) * im.m_width * 3;
        for (int x = 0; x < im.m_width; ++x, p += 3) {
            // BMP stores each pixel as blue, green, red.
            b.push_back(p[2]);
            b.push_back(p[1]);
            b.push_back(p[0]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(im.m_width) * 3; pad < row; ++pad)
            b.push_back(0);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose's result counts too, since buffered writes can fail only when the file is closed.
    return (std::fclose(f) == 0 && ok) ? 1 : 0;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo)
{
    // libjpeg expects error_exit never to return, so control jumps back to the setjmp in
    // EncodeJpegFile.
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void JpegSilent(j_common_ptr) {}

// Only plain data lives in this function, so that the jump back on an error skips no destructor.
int EncodeJpegFile(const KCRgbImage& im, FILE* f)
{
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegSilent;
    // setjmp returns nonzero only after an error has jumped back here. The compressor's memory is
    // then released and 0 is returned.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return 0;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(im.m_width);
    cinfo.image_height = static_cast<JDIMENSION>(im.m_height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The const_cast is needed only because libjpeg's row type is not const.
        JSAMPROW row = const_cast<JSAMPROW>(im.m_rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * im.m_width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 1;
}

int EncodeJpeg(const KCRgbImage& im, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    const int ok = EncodeJpegFile(im, f);
    return (std::fclose(f) == 0 && ok) ? 1 : 0;
}

// GIF with an exact palette when the picture has at most 256 colours, else a quantised one.
int EncodeGif(const KCRgbImage& im, const std::string& path)
{
    const std::size_t n = static_cast<std::size_t>(im.m_width) * im.m_height;
    std::vector<GifByteType> index(n);
    std::vector<GifColorType> palette;
    std::unordered_map<std::uint32_t, int> seen;
    bool exact = true;
    // Collects each distinct colour into the palette and each pixel's palette index, stopping
    // early if a 257th colour turns up.
    for (std::size_t i = 0; i < n && exact; ++i) {
        const std::uint8_t* p = im.m_rgb.data() + 3 * i;
        const std::uint32_t key = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        auto it = seen.find(key);
        if (it == seen.end()) {
            if (palette.size() == 256) {
                exact = false;
                break;
            }
            it = seen.emplace(key, static_cast<int>(palette.size())).first;
            palette.push_back(GifColorType{p[0], p[1], p[2]});
        }
        index[i] = static_cast<GifByteType>(it->second);
    }
    // Quantisation needs separate red, green and blue planes. It refills index and palette, and
    // size carries the palette size in and out.
    if (!exact) {
        std::vector<GifByteType> r(n), g(n), b(n);
        for (std::size_t i = 0; i < n; ++i) {
            r[i] = im.m_rgb[3 * i];
            g[i] = im.m_rgb[3 * i + 1];
            b[i] = im.m_rgb[3 * i + 2];
        }
        int size = 256;
        palette.assign(256, GifColorType{0, 0, 0});
        if (GifQuantizeBuffer(static_cast<unsigned>(im.m_width), static_cast<unsigned>(im.m_height), &size, r.data(),
                              g.data(), b.data(), index.data(), palette.data()) != GIF_OK)
            return 0;
    }
    // The palette is padded to a power of two, as a GIF colour table requires. For example, 5
    // colours give bits = 3 and 8 entries. The minimum is 1 bit.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size()))
        ++bits;
    palette.resize(std::size_t(1) << bits, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(1 << bits, palette.data());
    if (!map)
        return 0;
    int error = 0;
    // false means an existing file is overwritten.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return 0;
    }
    bool ok = EGifPutScreenDesc(gif, im.m_width, im.m_height, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, im.m_width, im.m_height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < im.m_height; ++y)
        ok = EGifPutLine(gif, index.data() + static_cast<std::size_t>(y) * im.m_width, im.m_width) == GIF_OK;
    // The file is closed even after a failed write, and a failed close also counts as failure.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    return ok ? 1 : 0;
}

int EncodeTiff(const KCRgbImage& im, const std::string& path)
{
    // Null handlers silence libtiff's messages for the whole process, not only for this call.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t)
        return 0;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(im.m_width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(im.m_height));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    bool ok = true;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(im.m_width) * 3);
    for (int y = 0; ok && y < im.m_height; ++y) {
        // Each row is copied into a scratch buffer because TIFFWriteScanline takes a non-const
        // buffer, not the image's own bytes.
        std::memcpy(row.data(), im.m_rgb.data() + static_cast<std::size_t>(y) * row.size(), row.size());
        ok = TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0) >= 0;
    }
    TIFFClose(t);
    return ok ? 1 : 0;
}

int EncodePng(const KCRgbImage& im, const std::string& path)
{
    // RGB24 ignores each pixel word's top byte.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, im.m_width, im.m_height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return 0;
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < im.m_height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + y * stride);
        const std::uint8_t* p = im.m_rgb.data() + static_cast<std::size_t>(y) * im.m_width * 3;
        for (int x = 0; x < im.m_width; ++x, p += 3)
            out[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    // Needed after writing the surface's memory directly, before Cairo reads it for the PNG.
    cairo_surface_mark_dirty(s);
    const int ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS ? 1 : 0;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int KCLibImageEncoder::GetEncoderCount() const { return kEncoderCount; }

std::u16string KCLibImageEncoder::GetMimeType(int clsid) const
{
    // Out-of-range indices give an empty string.
    if (clsid < 0 || clsid >= kEncoderCount)
        return {};
    return kMimeTypes[clsid];
}

int KCLibImageEncoder::Encode(int clsid, const KCRgbImage& image, const std::string& path) const
{
    if (!Valid(image))
        return 0;
    switch (clsid) {
    case 0:
        return EncodeBmp(image, path);
    case 1:
        return EncodeJpeg(image, path);
    case 2:
        return EncodeGif(image, path);
    case 3:
        return EncodeTiff(image, path);
    case 4:
        return EncodePng(image, path);
    default:
        return 0;
    }
}

// Only the pointer is stored and nothing here deletes it, so the encoder must outlive its
// installation. Passing null brings back the built-in encoder.
void KCSetImageEncoder(KCImageEncoder* encoder) { g_encoder = encoder; }

KCImageEncoder& KCGetImageEncoder()
{
    // Built on first use and shared by every caller that has no installed encoder.
    static KCLibImageEncoder lib;
    return g_encoder ? *g_encoder : lib;
}
