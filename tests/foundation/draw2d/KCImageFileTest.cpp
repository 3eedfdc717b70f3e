/*
 * Checks the image saving layer end to end. FindImageEncoders and FindEncoderForMimeType report
 * which of the five formats can be written, SaveImage writes a raster image in each format, and
 * small readers built on cairo, libjpeg, giflib, libtiff and a hand-written BMP parser load each
 * file back so its size and colours can be compared. Each test sends KC output to a capture sink
 * so that SaveImage's error lines can be checked. TearDown drops the sink and any installed
 * encoder, so later tests see the library encoders again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cairo.h>
#include <gif_lib.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <jpeglib.h>

#include "tests/common/TestData.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCImageEncoder.h"
#include "foundation/draw2d/KCImageFile.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"

namespace {

// A picture read back from a file: size and 0x00RRGGBB pixels.
struct Picture {
    // Width and height stay 0 and px stays empty when a reader fails, so the size assertions catch
    // an unreadable file.
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    // Pixels are stored row by row: (x, y) is at y * w + x.
    std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// Parses only the fields it needs: the 'BM' signature, the pixel data offset at byte 10, the
// little-endian width and height at bytes 18 and 22, and the bit count at byte 28.
Picture ReadBmp(const std::string& path)
{
    Picture p;
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return p;
    auto u32 = [&](std::size_t o) { return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (b[o + 3] << 24); };
    const int off = u32(10);
    p.w = u32(18);
    p.h = u32(22);
    // Anything but 24 bits per pixel gives a fresh empty Picture, so the width and height already
    // read are discarded too.
    if ((b[28] | (b[29] << 8)) != 24)
        return Picture();
    // Each row is padded to a multiple of 4 bytes: a 37-pixel row is 111 bytes, so (111 + 3) & ~3
    // gives 112.
    const int row = (p.w * 3 + 3) & ~3;
    p.px.resize(static_cast<std::size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // BMP rows run bottom-up and each pixel is stored as B, G, R, so the row index is
            // mirrored and the three bytes are reassembled as 0x00RRGGBB.
            const std::size_t o = off + static_cast<std::size_t>(p.h - 1 - y) * row + 3 * x;
            p.px[y * p.w + x] = (b[o + 2] << 16) | (b[o + 1] << 8) | b[o];
        }
    return p;
}

Picture ReadPng(const std::string& path)
{
    Picture p;
    // On failure cairo returns an error surface rather than null, so the status is checked and the
    // surface is destroyed on both paths.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        p.w = cairo_image_surface_get_width(s);
        p.h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                p.px.push_back(reinterpret_cast<const std::uint32_t*>(d + y * stride)[x] & 0xFFFFFF);
    }
    cairo_surface_destroy(s);
    return p;
}

Picture ReadJpeg(const std::string& path)
{
    Picture p;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return p;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // Set after the header is read and before decompression starts, so libjpeg delivers three
    // bytes per pixel whatever colour space the file uses.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    p.w = static_cast<int>(cinfo.output_width);
    p.h = static_cast<int>(cinfo.output_height);
    std::vector<unsigned char> row(static_cast<std::size_t>(p.w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        // One scanline per call into the reused row buffer, which is then unpacked into the
        // picture.
        jpeg_read_scanlines(&cinfo, &r, 1);
        for (int x = 0; x < p.w; ++x)
            p.px.push_back((row[3 * x] << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2]);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return p;
}

Picture ReadGif(const std::string& path)
{
    Picture p;
    int err = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &err);
    if (!g)
        return p;
    if (DGifSlurp(g) == GIF_OK && g->ImageCount >= 1) {
        const SavedImage& im = g->SavedImages[0];
        // A frame's own colour map takes precedence over the global screen map.
        const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : g->SColorMap;
        p.w = im.ImageDesc.Width;
        p.h = im.ImageDesc.Height;
        // RasterBits holds one palette index per pixel, in row order, for the first frame only.
        for (int i = 0; i < p.w * p.h; ++i) {
            const GifColorType c = map->Colors[im.RasterBits[i]];
            p.px.push_back((c.Red << 16) | (c.Green << 8) | c.Blue);
        }
    }
    DGifCloseFile(g, &err);
    return p;
}

Picture ReadTiff(const std::string& path)
{
    Picture p;
    TIFF* t = TIFFOpen(path.c_str(), "r");
    if (!t)
        return p;
    std::uint32_t w = 0, h = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(w) * h);
    // With ORIENTATION_TOPLEFT the raster comes back top row first, in the same order as Picture;
    // the final 0 asks libtiff not to stop at the first error.
    if (TIFFReadRGBAImageOriented(t, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        p.w = static_cast<int>(w);
        p.h = static_cast<int>(h);
        for (std::uint32_t v : raster)
            p.px.push_back((TIFFGetR(v) << 16) | (TIFFGetG(v) << 8) | TIFFGetB(v));
    }
    TIFFClose(t);
    return p;
}

// Compares blue, green and red (shifts 0, 8 and 16) separately and ignores the top byte. For
// example, 0xF08020 and 0xE88A20 differ by 8 in red and 10 in green, so they match at tolerance 16
// but not at 8.
bool Near(std::uint32_t a, std::uint32_t b, int tol)
{
    for (int s = 0; s <= 16; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tol)
            return false;
    return true;
}

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
        // Removes any encoder a test installed so that it cannot affect later tests.
        KCSetImageEncoder(nullptr);
    }
    const std::vector<std::u16string>& Errors() const { return sink.Lines(KCOutputList::Errors); }
    KCCaptureSink sink;
};

TEST_F(ImageFileTest, AllFiveEncodersExist)
{
    // Puts a value other than 1 into the GIF slot, so the loop below proves that FindImageEncoders
    // rewrites the table instead of returning old contents.
    g_image_encoder_flags[2] = 7;
    int* flags = FindImageEncoders();
    // FindImageEncoders returns the global flag table itself, not a copy.
    ASSERT_EQ(flags, g_image_encoder_flags);
    for (int i = 0; i < KC_IMAGE_FORMAT_COUNT; ++i)
        EXPECT_EQ(flags[i], 1) << i;
    int clsid = -1;
    // On success the lookup fills clsid, and GetMimeType maps that id back to the same MIME type.
    EXPECT_EQ(FindEncoderForMimeType(u"image/gif", &clsid), 1);
    EXPECT_EQ(KCGetImageEncoder().GetMimeType(clsid), u"image/gif");
    EXPECT_EQ(FindEncoderForMimeType(u"image/PNG", &clsid), 0);  // case-sensitive
    EXPECT_EQ(FindEncoderForMimeType(u"image/webp", &clsid), 0);
}

TEST_F(ImageFileTest, SavedFilesReadBackWithSizeAndColour)
{
    // 37 × 23, white with an orange block and a blue band, plus a gradient strip so that
    // the GIF encoder has to quantise.
    KCRasterImage img(37, 23);
    for (int y = 4; y < 14; ++y)
        for (int x = 5; x < 20; ++x)
            img.SetPixel(x, y, 0xF08020);
    for (int y = 17; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            img.SetPixel(x, y, 0x1040C0);
    for (int x = 0; x < 37; ++x)
        for (int y = 0; y < 2; ++y)
            img.SetPixel(x, y, static_cast<std::uint32_t>((x * 7) << 16 | (y * 100) << 8 | (255 - x * 6)));
    const std::string dir = kctest::TempDir("imagefile");
    struct Case {
        int fmt;
        const char* name;
        Picture (*read)(const std::string&);
        int tol;
    };
    // Lossless BMP, TIFF and PNG must match exactly; JPEG compression and GIF palette quantisation
    // are allowed 24 and 16 per channel.
    const Case cases[] = {{0, "v.bmp", ReadBmp, 0},
                          {1, "v.jpg", ReadJpeg, 24},
                          {2, "v.gif", ReadGif, 16},
                          {3, "v.tif", ReadTiff, 0},
                          {4, "v.png", ReadPng, 0}};
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        ASSERT_EQ(SaveImage(img.Surface(), c.fmt, KCFromUtf8(path).c_str()), 1) << c.name;
        const Picture p = c.read(path);
        ASSERT_EQ(p.w, 37) << c.name;
        ASSERT_EQ(p.h, 23) << c.name;
        // The probes are (12, 9) inside the orange block (x 5..19, y 4..13), (30, 8) in the white
        // area, and (18, 20) in the blue band (rows 17..22). All three lie clear of the gradient
        // in rows 0 and 1.
        EXPECT_TRUE(Near(p.At(12, 9), 0xF08020, c.tol)) << c.name << std::hex << " " << p.At(12, 9);
        EXPECT_TRUE(Near(p.At(30, 8), 0xFFFFFF, c.tol)) << c.name << std::hex << " " << p.At(30, 8);
        EXPECT_TRUE(Near(p.At(18, 20), 0x1040C0, c.tol)) << c.name << std::hex << " " << p.At(18, 20);
    }
    // Five successful saves must not write a single error line.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ImageFileTest, FailuresAreTracedAndLeaveOldFile)
{
    KCRasterImage img(12, 12);
    const std::string dir = kctest::TempDir("imagefail");
    const std::u16string path = KCFromUtf8(dir + "/x.png");
    // Format indices outside 0..4 return 0, and each one adds an "fmt_ix" error line.
    EXPECT_EQ(SaveImage(img.Surface(), 5, path.c_str()), 0);
    EXPECT_EQ(SaveImage(img.Surface(), -1, path.c_str()), 0);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[0], u"SaveImage: fmt_ix");
    EXPECT_EQ(Errors()[1], u"SaveImage: fmt_ix");

    EXPECT_EQ(SaveImage(nullptr, 4, path.c_str()), 0);
    // Only the prefix is compared, because the line goes on with a state value.
    EXPECT_EQ(Errors().back().substr(0, 18), u"SaveImage: state =");

    // A file that cannot be written keeps what was there.
    ASSERT_EQ(SaveImage(img.Surface(), 4, path.c_str()), 1);
    const std::u16string bad = KCFromUtf8(dir + "/missing/x.png");
    // The parent directory does not exist, so the write fails. The check that follows shows that
    // the 12 × 12 file saved just before is still there.
    EXPECT_EQ(SaveImage(img.Surface(), 4, bad.c_str()), 0);
    EXPECT_EQ(Errors().back(), u"SaveImage: state");
    EXPECT_EQ(ReadPng(dir + "/x.png").w, 12);

    // A write-protected picture is not replaced; the error list says why.
    KCRasterImage other(20, 20);
    // Makes the saved file read-only, so the 20 × 20 image below must not replace it.
    ASSERT_EQ(::chmod((dir + "/x.png").c_str(), 0444), 0);
    EXPECT_EQ(SaveImage(other.Surface(), 4, path.c_str()), 0);
    ASSERT_GE(Errors().size(), 2u);
    // The read-only message naming the path is the second-to-last error line, because a further
    // line follows it.
    EXPECT_EQ(Errors()[Errors().size() - 2], KCFromUtf8(dir + "/x.png ist schreibgeschützt."));
    EXPECT_EQ(ReadPng(dir + "/x.png").w, 12);
}

// Encoders installed by another layer replace the library ones.
class PngOnlyEncoder : public KCImageEncoder {
public:
    int GetEncoderCount() const override { return 1; }
    std::u16string GetMimeType(int) const override { return u"image/png"; }
    // Ignores the requested id, counts the call, and delegates to the library encoder with format
    // 4 (PNG). calls is mutable because Encode is const.
    int Encode(int, const KCRgbImage& image, const std::string& path) const override
    {
        ++calls;
        return KCLibImageEncoder().Encode(4, image, path);
    }
    mutable int calls = 0;
};

TEST_F(ImageFileTest, InstalledEncoderSetIsUsed)
{
    PngOnlyEncoder enc;
    KCSetImageEncoder(&enc);
    int* flags = FindImageEncoders();
    // With the installed set, only the PNG slot is flagged.
    EXPECT_EQ(flags[0] + flags[1] + flags[2] + flags[3], 0);
    EXPECT_EQ(flags[4], 1);
    KCRasterImage img(10, 10);
    const std::string dir = kctest::TempDir("imageenc");
    // JPEG has no id in the installed set, so SaveImage fails with the "clsid" line and the
    // encoder is not called.
    EXPECT_EQ(SaveImage(img.Surface(), 1, KCFromUtf8(dir + "/x.jpg").c_str()), 0);
    EXPECT_EQ(Errors().back(), u"SaveImage: clsid");
    EXPECT_EQ(SaveImage(img.Surface(), 4, KCFromUtf8(dir + "/x.png").c_str()), 1);
    EXPECT_EQ(enc.calls, 1);
    // Uninstalling and rescanning restores the global flag table to the library set before
    // TearDown runs.
    KCSetImageEncoder(nullptr);
    FindImageEncoders();
}

}  // namespace
