// The 3D print picture written as an image file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/core/KCText.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "views/view3d/OGL3DPicture.h"

namespace {

TEST(Picture, FormatFollowsTheExtension)
{
    struct Case {
        const char16_t* path;
        int format;
    };
    for (const Case& c : std::vector<Case>{{u"a.bmp", 0}, {u"a.BMP", 0}, {u"b.jpg", 1}, {u"b.jpeg", 1},
                                           {u"c.gif", 2}, {u"d.tif", 3}, {u"d.TIFF", 3}, {u"e", 1},
                                           {u"dir.gif/e.txt", 1}})
        EXPECT_EQ(KC3DPictureFormat(c.path), c.format) << KCToUtf8(c.path);
}

TEST(Picture, WritesThePixelsTopRowFirst)
{
    BCOGL3D ogl;
    EXPECT_EQ(KC3DSavePicture(ogl, u"/tmp/never.bmp"), 0);  // no picture yet
    // 3 x 2 pixels, BGR, bottom row first, rows padded to 12 bytes: bottom red, top blue.
    ogl.m_print_header.m_width = 3;
    ogl.m_print_header.m_height = 2;
    ogl.m_print_header.m_stride = 12;
    std::vector<unsigned char> px(24, 0);
    for (int x = 0; x < 3; ++x) {
        px[3 * x + 2] = 255;       // bottom row: red
        px[12 + 3 * x + 0] = 255;  // top row: blue
    }
    ogl.m_print_bitmap.hdib = px.data();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kc_view3d_picture";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "p.bmp";
    EXPECT_EQ(KC3DSavePicture(ogl, KCFromUtf8(file.string())), 1);
    ogl.m_print_bitmap.hdib = nullptr;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    const auto i32 = [&](int at) {
        return static_cast<std::int32_t>(bmp[at] | (bmp[at + 1] << 8) | (bmp[at + 2] << 16) | (bmp[at + 3] << 24));
    };
    EXPECT_EQ(i32(18), 3);
    const int h = i32(22);
    EXPECT_EQ(std::abs(h), 2);
    // The first stored row is the bottom one for a positive height: red (B G R = 0 0 255).
    const int offset = i32(10);
    const int bottom = h > 0 ? offset : offset + 12;
    EXPECT_EQ(bmp[bottom], 0);
    EXPECT_EQ(bmp[bottom + 2], 255);
    std::filesystem::remove_all(dir);
}

}  // namespace
