// The export view's paint without a window: the export drawing of a real stair built at every
// paint, fitted by the view state, over the origin mark; nothing but white for a kind the view
// does not draw.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/draw2d/KCGraphics.h"
#include "output/print/ExportViewCore.h"
#include "tests/output/print/PrintFixture.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF, GREEN = 0x00FF00;

struct ExportPaint {
    explicit ExportPaint(int kind = 1000, int w = 1280, int h = 800) : doc(kind), image(w, h), w(w), h(h)
    {
        EXPECT_EQ(doc.doc->RecalcPrintData(), 1);
    }
    int Paint(int kind, int flags, int view_state)
    {
        doc.doc->m_export_kind = kind;
        doc.doc->m_export_flags = flags;
        doc.doc->m_view_request = view_state;
        image.Graphics().Clear(0xFF808080);
        return core.Paint(&image.Graphics(), w, h, *doc.doc, doc.shell.m_app_type, &status);
    }
    std::uint32_t At(double x, double y) const
    {
        return image.GetPixel(core.m_surface.ModelToDeviceX(x), core.m_surface.ModelToDeviceY(y));
    }
    // Whether a pixel within one of the model point's is green (a one-pixel line).
    bool GreenAt(double x, double y) const
    {
        const int cx = core.m_surface.ModelToDeviceX(x), cy = core.m_surface.ModelToDeviceY(y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.GetPixel(cx + dx, cy + dy) == GREEN)
                    return true;
        return false;
    }
    // The box of the pixels that are not white: left, top, right, bottom (-1 when none).
    std::array<int, 4> Drawn() const
    {
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (image.GetPixel(x, y) != WHITE) {
                    if (box[0] < 0 || x < box[0]) box[0] = x;
                    if (box[1] < 0 || y < box[1]) box[1] = y;
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }
    printtest::PrintDoc doc;
    ExportViewCore core;
    KCRasterImage image;
    int w, h;
    std::u16string status;
};

// Fitted, the whole drawing shows (the spiral plan reaches left of the origin): nothing drawn
// touches the window's edges, and the drawing fills the window in its tighter direction; also in
// the window the program's export tab has beside its panes and in a small one, where the default
// spiral's drawing (some 40 m wide with its railing parts) needs a zoom below the 2D views'
// smallest.
TEST(ExportViewPaint, FitsTheDrawingOverTheOriginMark)
{
    struct Window {
        int w, h;
    };
    for (const Window win : {Window{1280, 800}, Window{624, 604}, Window{400, 300}})
        for (int kind : {1000, 2000, 3000})
            for (int flags : {0x1F, 1}) {
                SCOPED_TRACE(std::to_string(kind) + " groups " + std::to_string(flags) + " in " +
                             std::to_string(win.w) + " x " + std::to_string(win.h));
                ExportPaint p(kind, win.w, win.h);
                ASSERT_EQ(p.Paint(100, flags, 1), 1);
                EXPECT_EQ(p.doc.doc->m_view_request, 0) << "the paint consumes the view state";
                const IDStairDataGeneral& data = p.doc.Data();
                ASSERT_GT(data.m_total_width, 1000.0);
                ASSERT_GT(data.m_total_height, 1000.0);
                // the drawn box fills the window in its tighter direction
                const double* d = data.GetPage(0)->m_d;
                const double w = p.core.m_surface.ModelToDeviceX(d[2]) - p.core.m_surface.ModelToDeviceX(d[0]);
                const double h = p.core.m_surface.ModelToDeviceY(d[1]) - p.core.m_surface.ModelToDeviceY(d[3]);
                const double fill = std::max(w / win.w, h / win.h);
                EXPECT_GT(fill, 0.9);
                EXPECT_LE(fill, 0.99 + 2.0 / win.w);
                // the green origin mark
                EXPECT_TRUE(p.GreenAt(-50, -25));
                EXPECT_TRUE(p.GreenAt(-25, -50));
                const auto box = p.Drawn();
                EXPECT_GT(std::max((box[2] - box[0]) / double(win.w), (box[3] - box[1]) / double(win.h)), 0.9)
                    << "the drawing spreads over the window";
                EXPECT_GT(box[0], 0) << "cut at the left";
                EXPECT_GT(box[1], 0) << "cut at the top";
                EXPECT_LT(box[2], win.w - 1) << "cut at the right";
                EXPECT_LT(box[3], win.h - 1) << "cut at the bottom";
            }
}

TEST(ExportViewPaint, NoGroupOrAnotherKind)
{
    ExportPaint p;
    ASSERT_EQ(p.Paint(100, 0x1F, 1), 1);
    // no group: only the origin mark (an empty drawing leaves the zoom as it was)
    p.core.m_surface.m_zoom = 20.0f;
    ASSERT_EQ(p.Paint(100, 0x40, 1), 1);
    const auto box = p.Drawn();
    ASSERT_GE(box[0], 0);
    const int x1 = p.core.m_surface.ModelToDeviceX(-50), x2 = p.core.m_surface.ModelToDeviceX(50);
    const int y1 = p.core.m_surface.ModelToDeviceY(50), y2 = p.core.m_surface.ModelToDeviceY(-50);
    EXPECT_GE(box[0], x1 - 1);
    EXPECT_LE(box[2], x2 + 1);
    EXPECT_GE(box[1], y1 - 1);
    EXPECT_LE(box[3], y2 + 1);
    // the square from -50 to 50 outlined green and filled white
    EXPECT_TRUE(p.GreenAt(-50, 0));
    EXPECT_TRUE(p.GreenAt(50, 0));
    EXPECT_TRUE(p.GreenAt(0, -50));
    EXPECT_EQ(p.At(-25, -25), WHITE);
    EXPECT_EQ(p.At(25, 25), WHITE);

    // kinds the view does not draw: the cleared window alone; each kind of the list draws
    for (int kind : {105, 200, 401, 653, 702}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(p.Paint(kind, 0x1F, 1), 0);
        EXPECT_EQ(p.Drawn()[0], -1);
    }
    for (int kind : {0, 100, 102, 201, 203, 301, 302, 304, 651, 655})
        EXPECT_TRUE(KCExportViewDraws(kind)) << kind;

    // the zoom window state reports the mouse position and zoom
    p.status.clear();
    p.Paint(100, 0x1F, 2);
    EXPECT_NE(p.status.find(u" / "), std::u16string::npos);
}

// Each paint builds the drawing of the stair as it is now.
TEST(ExportViewPaint, EachPaintBuildsTheCurrentStair)
{
    ExportPaint p(1000);
    ASSERT_EQ(p.Paint(100, 1, 1), 1);
    const double before = p.doc.Data().m_total_width;
    ASSERT_EQ(p.Paint(100, 1 | 2 | 4, 1), 1);
    EXPECT_GT(p.doc.Data().m_total_width, before) << "more groups, more columns";
}

}  // namespace
