// The block renderers of the print pages and of the export view: colours, pens, line types,
// sizes, which kinds each draws, and how inserts nest, probed on the pixels of a small picture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/file/BCDrawBlock.h"
#include "output/print/ICGDIExportView.h"
#include "output/print/ICGDIPrintView.h"
#include "tests/common/TraceCapture.h"

namespace {

// Renders hand-built draw blocks with both the print renderer and the export renderer, then reads
// the resulting pixels to check colours, pen and text limits, which object kinds each renderer
// draws, and how inserted blocks nest. Canvas ties one BCGDIPrintView surface and one raster image
// to both renderers, and chooses which of them Draw calls. Each test builds a BCDrawBlock, draws
// it on fresh canvases, and checks pixels through At, Ink and InkHeight. The insert test also
// checks the graphics transform, the surface's stack depth and the captured trace lines.
constexpr int SIZE = 200;
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, RED = 0xFF0000;

BCLine Line(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// A picture of 200 x 200 pixels showing model (0..200, 0..200) at one pixel per millimetre
// (y up), drawn by the print or the export renderer at paper scale 1.
struct Canvas {
    explicit Canvas(bool print) : m_print(print)
    {
        surface.m_device_w = surface.m_device_h = SIZE;
        surface.m_zoom = 5.0f;
        surface.m_centre_x = 20.0f;
        surface.m_centre_y = -20.0f;
        surface.m_paper_scale = 1.0;
        surface.PrepareGraphics(&image.Graphics(), 1);
        // Both renderers share the one surface and graphics, so whichever one Draw picks paints
        // the same image.
        print_r.m_surface = export_r.m_surface = &surface;
        print_r.m_graphics = export_r.m_graphics = &image.Graphics();
    }
    void Draw(const BCDrawBlock* block)
    {
        if (m_print)
            print_r.DrawBlock(block);
        else
            export_r.DrawBlock(block);
    }
    ICGDIBlockRenderer& Renderer() { return m_print ? static_cast<ICGDIBlockRenderer&>(print_r) : export_r; }
    // 0xRRGGBB at model (x, y).
    std::uint32_t At(int x, int y) const { return image.GetPixel(x, SIZE - 1 - y); }
    // Counts the non-white pixels in the half-open box [x0, x1) × [y0, y1); with the default
    // arguments it covers the whole picture.
    int Ink(int x0 = 0, int y0 = 0, int x1 = SIZE, int y1 = SIZE) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y) != WHITE)
                    ++n;
        return n;
    }
    // Rows of model y with ink.
    int InkHeight() const
    {
        int rows = 0;
        for (int y = 0; y < SIZE; ++y)
            if (Ink(0, y, SIZE, y + 1))
                ++rows;
        return rows;
    }

    bool m_print;
    BCGDIPrintView surface;
    KCRasterImage image{SIZE, SIZE};
    ICGDIPrintView print_r;
    ICGDIExportView export_r;
};

BCDrawStyle Style(int colour, float size, int line_type = 0, int filled = 0, int fill_colour = 0)
{
    BCDrawStyle s;
    s.m_color = colour;
    s.m_size = size;
    s.m_line_type = line_type;
    s.m_filled = filled;
    s.m_fill_color = fill_colour;
    return s;
}

TEST(BlockRenderers, ColourNumbers)
{
    // Packs red into the low byte and blue into the high byte, the reverse of the canvas's
    // 0xRRGGBB; for example rgb(255, 0, 0) gives 0x0000FF.
    auto rgb = [](int r, int g, int b) { return static_cast<std::uint32_t>(r | g << 8 | b << 16); };
    const struct {
        int n;
        std::uint32_t colour;
    } cases[] = {{1, rgb(255, 0, 0)},     {5, rgb(0, 0, 255)},     {7, 0},
                 {256, 0},                {11, rgb(255, 127, 127)}, {18, rgb(76, 0, 0)},
                 {50, rgb(255, 255, 0)},  {90, rgb(0, 255, 0)},     {170, rgb(0, 0, 255)},
                 {250, rgb(51, 51, 51)},  {255, rgb(255, 255, 255)}, {-1, rgb(255, 0, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(ColorNumberToRGB(c.n), c.colour) << c.n;
}

TEST(BlockRenderers, PenAndTextClamps)
{
    ICGDIPrintView r;
    const struct {
        float in, pen, text;
    } cases[] = {{0.0f, 0.05f, 0.5f}, {-3.0f, 0.05f, 0.5f}, {0.35f, 0.35f, 0.35f}, {250.0f, 200.0f, 200.0f}};
    for (const auto& c : cases) {
        r.SetPenWidth(c.in);
        r.SetTextHeight(c.in);
        EXPECT_FLOAT_EQ(r.m_pen_width, c.pen) << c.in;
        EXPECT_FLOAT_EQ(r.m_text_height, c.text) << c.in;
    }
}

// One table over both renderers: what each draws of a block holding one object.
TEST(BlockRenderers, WhatEachRendererDraws)
{
    // Colour 256 and colour 7 are the two numbers the colour table maps to 0; dashed differs from
    // the others only in line type 5.
    BCDrawStyle by_layer = Style(256, 2.0f), dashed = Style(7, 2.0f, 5), text = Style(7, 2.5f);
    // A thin outline with filling switched on and fill colour 1, so the colour-off case can check
    // that the fill is dropped.
    BCDrawStyle filled = Style(7, 0.5f, 0, 1, 1);
    using Add = std::function<void(BCDrawBlock&)>;
    struct Case {
        const char* name;
        Add add;
        bool colour_on;
        std::function<void(const Canvas& print, const Canvas& exp)> check;
    };
    // A horizontal line at model y 100, so the point (100, 100) lies on it in every case that adds
    // it.
    const BCLine mid = Line(20, 100, 180, 100);
    const Case cases[] = {
        {"colour 256 on layer 17: red in print, black in export",
         [&](BCDrawBlock& b) { b.AddLine(&mid, 17, &by_layer); }, true,
         [](const Canvas& p, const Canvas& e) {
             EXPECT_EQ(p.At(100, 100), RED);
             EXPECT_EQ(e.At(100, 100), BLACK);
         }},
        {"colour off: black and not filled",
         [&](BCDrawBlock& b) {
             b.AddLine(&mid, 17, &by_layer);
             BCArcLine square;
             square.MoveTo(40, 120);
             square.LineTo(160, 120);
             square.LineTo(160, 180);
             square.LineTo(40, 180);
             square.LineTo(40, 120);
             b.AddArcLine(&square, 17, &filled);
         },
         false,
         [](const Canvas& p, const Canvas&) {
             EXPECT_EQ(p.At(100, 100), BLACK);
             // The point (100, 150) lies inside the square, which runs from x 40 to 160 and y 120
             // to 180.
             EXPECT_EQ(p.At(100, 150), WHITE) << "unfilled";
         }},
        {"line type 5: dashes in print, solid in export",
         [&](BCDrawBlock& b) { b.AddLine(&mid, 0, &dashed); }, true,
         [](const Canvas& p, const Canvas& e) {
             EXPECT_GT(p.Ink(20, 99, 180, 102), 0);
             // Checks a band three rows high around y 100; the print ink must be under 80 % of the
             // export's, which shows the dash gaps.
             EXPECT_LT(p.Ink(20, 99, 180, 102), e.Ink(20, 99, 180, 102) * 8 / 10) << "gaps in print";
             // Starts and stops 5 pixels inside the line's ends, so the line caps cannot decide
             // the result.
             for (int x = 25; x < 175; ++x)
                 ASSERT_NE(e.At(x, 100), WHITE) << "solid in export at " << x;
         }},
        {"a centred text is 20 times the size in export",
         [&](BCDrawBlock& b) { b.AddTextCenter(0, 100, 100, &text, u"Ab"); }, true,
         [](const Canvas& p, const Canvas& e) {
             EXPECT_GT(p.InkHeight(), 0);
             // The check is looser than the factor of 20 named in the case: more than 8 times as
             // many inked rows.
             EXPECT_GT(e.InkHeight(), 8 * p.InkHeight());
         }},
        {"a length dimension under 0.5 is skipped in print",
         [&](BCDrawBlock& b) {
             // Only 0.4 long, which is below the 0.5 limit, so the print view must leave the
             // picture empty.
             const BCLine short_line = Line(100, 100, 100.4, 100);
             b.AddDimLen(0, 1, 1.0f, 10.0f, u"", &text, &short_line);
         },
         true, [](const Canvas& p, const Canvas&) { EXPECT_EQ(p.Ink(), 0); }},
        {"a length dimension of 100 is drawn by both",
         [&](BCDrawBlock& b) {
             const BCLine l = Line(50, 60, 150, 60);
             b.AddDimLen(0, 1, 1.0f, 1.0f, u"", &text, &l);
         },
         true,
         [](const Canvas& p, const Canvas& e) {
             EXPECT_GT(p.Ink(), 0);
             EXPECT_GT(e.Ink(), 0);
         }},
    };
    // Each case gets a new block and two new canvases, so no ink or flag carries over from one
    // case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BCDrawBlock block;
        c.add(block);
        Canvas p(true), e(false);
        // The colour and fill flags are set on both renderers before either one draws, so both
        // read the same switches.
        p.Renderer().m_color_on = p.Renderer().m_fill_on = c.colour_on ? 1 : 0;
        e.Renderer().m_color_on = e.Renderer().m_fill_on = c.colour_on ? 1 : 0;
        p.Draw(&block);
        e.Draw(&block);
        c.check(p, e);
    }
}

TEST(BlockRenderers, KindsDrawnInPrintOnly)
{
    BCDrawStyle st = Style(7, 2.5f);
    const BCLine a = Line(40, 100, 160, 100), b = Line(40, 100, 140, 160);
    const std::pair<int, std::function<void(BCDrawBlock&)>> kinds[] = {
        {BC_DRAW_ELLIPTICAL_ARC, [&](BCDrawBlock& k) { k.AddEllipticalArc(0, 100, 100, 80, 40, 0, 180, &st); }},
        {BC_DRAW_DIM_LEN_ALIGN_NEAR, [&](BCDrawBlock& k) { k.AddDimLenAlignNear(0, 1, 1, 10, u"", &st, &a); }},
        {BC_DRAW_DIM_LEN_ALIGN_FAR, [&](BCDrawBlock& k) { k.AddDimLenAlignFar(0, 1, 1, 10, u"", &st, &a); }},
        {BC_DRAW_DIM_ARC1, [&](BCDrawBlock& k) { k.AddDimArc1(0, &a, &b, 1, 1, 20, u"", &st); }},
        {BC_DRAW_TEXT_LEFT, [&](BCDrawBlock& k) { k.AddTextLeft(0, 100, 100, &st, u"Links"); }},
        {BC_DRAW_TEXT_RIGHT, [&](BCDrawBlock& k) { k.AddTextRight(0, 100, 100, &st, u"Rechts"); }},
    };
    for (const auto& [kind, add] : kinds) {
        BCDrawBlock block;
        add(block);
        // Confirms that the Add call stored the expected kind as the first entry, so a failed ink
        // check points at the renderer and not at how the block was built.
        ASSERT_EQ(block.m_list[0]->m_kind, kind);
        Canvas p(true), e(false);
        p.Draw(&block);
        e.Draw(&block);
        EXPECT_GT(p.Ink(), 0) << "kind " << kind << " in print";
        EXPECT_EQ(e.Ink(), 0) << "kind " << kind << " in export";
    }
}

// Inserts: a null entry ends only its own block; nested rotated inserts restore the transform;
// an insert deeper than the surface's saved transforms, of a null block or of a block being
// drawn is skipped with a trace, and the parents go on where they were.
TEST(BlockRenderers, InsertsNestAndAreGuarded)
{
    BCDrawStyle st = Style(7, 2.0f);
    const BCLine after = Line(20, 20, 180, 20);   // drawn by the outer block after its inserts
    const BCLine cut = Line(20, 180, 180, 180);   // behind the null entry: never drawn
    const BCLine small = Line(0, 0, 10, 0);

    // The last block, chain[7], holds nothing; each of the others inserts the next one and then
    // adds a short line of its own.
    std::vector<std::unique_ptr<BCDrawBlock>> chain;  // chain[i] inserts chain[i + 1], rotated
    for (int i = 0; i < 8; ++i)
        chain.push_back(std::make_unique<BCDrawBlock>());
    for (int i = 0; i + 1 < 8; ++i) {
        chain[i]->AddInsertBlock(chain[i + 1].get(), 1, 1, 30, 1);
        chain[i]->AddLine(&small, 0, &st);
    }
    BCDrawBlock inner;
    inner.AddLine(&small, 0, &st);
    inner.AddLine(&cut, 0, &st);
    BCDrawBlock outer;
    outer.AddInsertBlock(&inner, 100, 100, 90, 1);
    outer.AddInsertBlock(chain[0].get(), 100, 100, 45, 1);
    outer.AddLine(&after, 0, &st);
    // a block inserting itself and an insert of no block (the model refuses both: forced here)
    BCDrawBlock self;
    self.AddInsertBlock(&inner, 0, 0, 0, 1);
    self.AddInsertBlock(&inner, 0, 0, 0, 1);
    outer.AddInsertBlock(&self, 0, 0, 0, 1);
    // The first entry now points back at self, so drawing self would start drawing self again.
    static_cast<BCDrawInsertBlock*>(self.m_list[0])->m_block = &self;
    static_cast<BCDrawInsertBlock*>(self.m_list[1])->m_block = nullptr;
    // The entry is freed before its slot is set to null, so the block keeps no pointer to freed
    // memory.
    delete inner.m_list[1];
    inner.m_list[1] = nullptr;  // a null entry ends this block's walk

    // Both renderers walk the same outer block; the trace capture and the canvas are new for each
    // renderer, so the counts below belong to one renderer.
    for (bool print : {true, false}) {
        SCOPED_TRACE(print ? "print" : "export");
        kctest::TraceCapture traces;
        Canvas c(print);
        // Checking the transform before and after, together with a stack depth of 0, shows that
        // every push made for an insert, including skipped ones, was undone.
        const cairo_matrix_t before = c.image.Graphics().GetTransform();
        c.Draw(&outer);
        const cairo_matrix_t end = c.image.Graphics().GetTransform();
        EXPECT_EQ(before.xx, end.xx);
        EXPECT_EQ(before.x0, end.x0);
        EXPECT_EQ(before.y0, end.y0);
        EXPECT_EQ(c.surface.m_stack_depth, 0);
        // The line at y 20 is the last entry of outer, so ink there shows the walk carried on
        // after all the inserts.
        EXPECT_EQ(c.At(100, 20), BLACK) << "the outer block goes on in place after its inserts";
        EXPECT_EQ(c.Ink(0, 170, SIZE, 190), 0) << "nothing behind the null entry";
        int nested = 0, itself = 0, no_block = 0;
        for (const auto& l : traces.Infos()) {
            nested += l.find(u"nested too deep") != std::u16string::npos;
            itself += l.find(u"inserts itself") != std::u16string::npos;
            no_block += l.find(u"insert without block") != std::u16string::npos;
        }
        // Each guard has to report exactly once; a count above 1 would mean a skipped insert was
        // reported again or walked more than once.
        EXPECT_EQ(nested, 1);
        EXPECT_EQ(itself, 1);
        EXPECT_EQ(no_block, 1);
    }
}

}  // namespace
