#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCPrinter.h"
#include "foundation/core/KCText.h"
#include "tests/common/TestData.h"

namespace {

BCLine Line(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// A print surface over an 800 × 600 image: model (0, 0) at device (400, 300).
struct Page {
    explicit Page(double scale, float zoom = 1.0f) : view(std::make_unique<BCGDIPrintView>()), img(800, 600)
    {
        view->m_device_w = 800;
        view->m_device_h = 600;
        view->m_zoom = zoom;
        view->m_paper_scale = scale;
        view->PrepareGraphics(&img.Graphics(), 1);
    }
    KCGraphics* G() { return &img.Graphics(); }
    // Rows and columns that hold a pixel of the colour.
    void Extent(std::uint32_t rgb, int* top, int* bottom, int* left, int* right) const
    {
        *top = *left = 100000;
        *bottom = *right = -1;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x)
                if (img.GetPixel(x, y) == rgb) {
                    *top = std::min(*top, y);
                    *bottom = std::max(*bottom, y);
                    *left = std::min(*left, x);
                    *right = std::max(*right, x);
                }
    }
    std::unique_ptr<BCGDIPrintView> view;
    KCRasterImage img;
};

// Zoomed so deep that one letter would be higher than the window many times over: the text is
// left out (the font engine takes no font of that size), the lines around it are drawn.
TEST(BCGDIPrintView, TextFarHigherThanTheWindowIsLeftOut)
{
    for (float zoom : {5.0f, 100.0f, 500.0f}) {
        SCOPED_TRACE(zoom);
        Page p(20, zoom);
        p.view->DrawTextLeft(p.G(), 0, u"H", 0, 0, 2.5);
        int top, bottom, left, right;
        p.Extent(0, &top, &bottom, &left, &right);
        if (zoom < 10.0f)
            EXPECT_GE(bottom, 0);
        else
            EXPECT_EQ(bottom, -1);
    }
}

TEST(BCGDIPrintView, TextHeightFollowsThePaperScale)
{
    // Scale 20, height 2.5: em 70.3125 model mm = 14.0625 world units, 70.3 pixels at zoom 5.
    // A capital H of Liberation Sans is 0.688 em high: about 48 pixels.
    Page p(20, 5.0f);
    p.view->DrawTextLeft(p.G(), 0, u"H", 0, 0, 2.5);
    int top, bottom, left, right;
    p.Extent(0, &top, &bottom, &left, &right);
    ASSERT_GE(bottom, 0);
    EXPECT_NEAR(bottom - top + 1, 70.3125 * 0.2 * 5 * 1409.0 / 2048.0, 2.0);
    EXPECT_GE(left, 400);  // begins at the point
    EXPECT_LE(bottom, 300);  // stands on it

    Page r(20, 5.0f);
    r.view->DrawTextRight(r.G(), 0, u"H", 0, 0, 2.5);
    r.Extent(0, &top, &bottom, &left, &right);
    EXPECT_LE(right, 400);

    Page c(20, 5.0f);
    c.view->DrawTextCenter(c.G(), 0, u"H", 1, 0, 0, 2.5);
    c.Extent(0, &top, &bottom, &left, &right);
    EXPECT_NEAR((left + right) / 2.0, 400, 3);
    EXPECT_LT(top, 300);
    EXPECT_GT(bottom, 290);

    Page n(20);
    n.view->DrawTextCenter(n.G(), 0, nullptr, 0, 0, 0, 2.5);
    n.Extent(0, &top, &bottom, &left, &right);
    EXPECT_LT(bottom, 0);
}

TEST(BCGDIPrintView, LineWidthsOnPaper)
{
    Page p(50);
    p.view->SetLineWidthMM(0.35f);
    EXPECT_NEAR(p.view->m_pen_width_once, 3.5, 1e-6);
    p.view->SetLineWidthMM(-1.0f);
    EXPECT_EQ(p.view->m_pen_width_once, 0.0f);

    // The dimension pen is 0.1 mm on paper: 1 world unit at scale 50, 4 pixels at zoom 4.
    // Distance 1 mm on paper: the dimension line lies 50 model mm above, device row 260.
    Page e(50, 4.0f);
    e.view->m_dim_distance = 1.0f;
    e.view->m_dim_gap = 0.0f;
    e.view->DrawDimLen(e.G(), Line(-500, 0, 500, 0), 1, u"1000", 0xFF0000, 1);
    int rows = 0;
    for (int y = 250; y < 270; ++y)
        rows += e.img.GetPixel(100, y) == 0x0000FF;
    EXPECT_EQ(rows, 4);

    // Without the lines flag only the text is drawn.
    Page t(50, 4.0f);
    t.view->m_dim_distance = 1.0f;
    t.view->DrawDimLen(t.G(), Line(-500, 0, 500, 0), 1, u"1000", 0xFF0000, 0);
    rows = 0;
    for (int y = 250; y < 270; ++y)
        rows += t.img.GetPixel(100, y) == 0x0000FF;
    EXPECT_EQ(rows, 0);
    int top, bottom, left, right;
    t.Extent(0x0000FF, &top, &bottom, &left, &right);
    EXPECT_GE(bottom, 0);
    EXPECT_LE(bottom, 260);
    EXPECT_EQ(std::u16string(t.view->m_last_dim_text), u"1000");
    t.view->DrawDimLen(t.G(), Line(-500, 0, 500, 0), 1, nullptr, 0xFF0000, 0);
    EXPECT_EQ(std::u16string(t.view->m_last_dim_text), u"1000");
}

TEST(BCGDIPrintView, AngleDimensionsInsideTheCorner)
{
    // First line along +y into the corner, second leaving it along +x.
    const BCLine first = Line(0, -1000, 0, 0), second = Line(0, 0, 1000, 0);
    struct Case {
        int side;
        const char16_t* text;
    };
    for (const Case c : {Case{1, u"90.0°"}, Case{0, u"270.0°"}}) {
        Page p(20);
        p.view->DrawDimArc3(p.G(), first, second, c.side, 0);
        EXPECT_EQ(std::u16string(p.view->m_last_dim_text), c.text);
        EXPECT_EQ(p.view->m_dim_gap, 5.0f);
        EXPECT_EQ(p.view->m_dim_distance, 50.0f);
        EXPECT_EQ(p.view->m_dim_text_size, 16.0f);
    }
    Page o(20);
    o.view->DrawDimArc2(o.G(), first, second, 1, 0);
    EXPECT_EQ(std::u16string(o.view->m_last_dim_text), u"90.0°");
    // A dimension's own text (a member's cut label) is written as it stands; an empty one is
    // no text. The value written is the one the drawing model's text and the DXF give.
    o.view->DrawDimArc2(o.G(), first, second, 1, 0, u"32.0° oben kurz");
    EXPECT_EQ(std::u16string(o.view->m_last_dim_text), u"32.0° oben kurz");
    o.view->DrawDimArc2(o.G(), first, second, 0, 0, u"");
    EXPECT_EQ(std::u16string(o.view->m_last_dim_text), u"270.0°");
    EXPECT_NEAR(BCDimArcDegrees(first, second, 0, false), 270.0, 1e-9);
}

// Without a surface the dimension calls draw nothing and keep the last dimension text; with
// one and no text the length is written in whole millimetres.
TEST(BCGDIPrintView, DimensionsWithoutASurface)
{
    Page p(20);
    const BCLine l = Line(0, 0, 1000, 300);  // 1044.03 long
    p.view->DrawDimLen(nullptr, l, 1, u"x", 0, 1);
    p.view->DrawDimLenAlignNear(nullptr, l, -1, u"x", 0);
    p.view->DrawDimLenAlignFar(nullptr, l, 1, nullptr, 0);
    p.view->DrawDimArc2(nullptr, Line(0, -1000, 0, 0), l, 0, 0);
    p.view->DrawDimArc3(nullptr, Line(0, -1000, 0, 0), l, 1, 0);
    EXPECT_EQ(std::u16string(p.view->m_last_dim_text), u"");
    EXPECT_EQ(p.view->m_dim_gap, 5.0f);
    EXPECT_EQ(p.view->m_dim_text_size, 16.0f);
    p.view->DrawDimLen(p.G(), l, 1, nullptr, 0, 1);
    EXPECT_EQ(std::u16string(p.view->m_last_dim_text), u"1044");
    p.view->DrawDimLen(nullptr, l, 1, u"x", 0, 1);
    EXPECT_EQ(std::u16string(p.view->m_last_dim_text), u"1044");
}

TEST(BCGDIPrintView, EveryOperationKeepsTheTransform)
{
    Page p(20);
    ASSERT_EQ(p.view->PushTransform(p.G(), 100, 50, 30, 2), 1);
    const cairo_matrix_t before = p.G()->GetTransform();
    const BCLine l = Line(0, 0, 1000, 300);
    p.view->DrawTextCenter(p.G(), 0, u"A", 0, 10, 10, 3.5);
    p.view->DrawTextLeft(p.G(), 0, u"A", 10, 10, 3.5);
    p.view->DrawTextRight(p.G(), 0, u"A", 10, 10, 3.5);
    p.view->DrawDimLen(p.G(), l, 1, nullptr, 0, 1);
    p.view->DrawDimLenAlignNear(p.G(), l, -1, u"x", 0);
    p.view->DrawDimLenAlignFar(p.G(), l, 1, u"x", 0);
    p.view->DrawDimArc2(p.G(), Line(0, -1000, 0, 0), l, 0, 0);
    p.view->DrawDimArc3(p.G(), Line(0, -1000, 0, 0), l, 1, 0);
    const cairo_matrix_t after = p.G()->GetTransform();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(p.view->PopTransform(p.G()), 1);
}

TEST(BCGDIPrintView, OnePagePdf)
{
    const std::string path = kctest::TempDir("printview") + "/plan.pdf";
    auto dc = KCCreatePrinterDC(KC_PDF_PRINTER_NAME, nullptr, KCFromUtf8(path).c_str());
    ASSERT_TRUE(dc);
    PageMetrics m;
    ASSERT_EQ(GetPageMetrics(&m, dc.get()), 0);
    KCGraphics* g = dc->StartPage();
    ASSERT_TRUE(g);
    auto view = std::make_unique<BCGDIPrintView>();
    view->m_device_w = static_cast<float>(m.m_horz_res);
    view->m_device_h = static_cast<float>(m.m_vert_res);
    view->m_paper_scale = 20;
    view->ZoomToExtents(-2000, -2000, 2000, 2000, 0.8, 1000);
    view->PrepareGraphics(g, 1);
    view->SetLineWidthMM(0.5f);
    view->DrawBand(g, 0xE0E0E0, BCGDI_FILL | BCGDI_OUTLINE, 0, 0, 0, 0, 0, 3000, 2000);
    view->DrawDimLen(g, Line(-1500, -1000, 1500, -1000), -1, nullptr, 0, 1);
    view->DrawTextCenter(g, 0, u"Grundriss 1:20", 0, 0, 1200, 5);
    EXPECT_EQ(g->m_status, 0);
    EXPECT_EQ(dc->EndPage(), 1);
    EXPECT_EQ(dc->EndDoc(), 1);
    std::ifstream f(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
}

}  // namespace
