#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/draw2d/BCGDI.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCUnits.h"

namespace {

// A surface over a 400 × 300 image, zoom 1: model (0, 0) at device (200, 150), one device
// pixel is 5 model millimetres.
struct Scene {
    Scene() : gdi(std::make_unique<BCGDI>()), img(400, 300)
    {
        gdi->m_device_w = 400;
        gdi->m_device_h = 300;
        gdi->PrepareGraphics(&img.Graphics(), 1);
    }
    KCGraphics* G() { return &img.Graphics(); }
    std::uint32_t Px(int x, int y) const { return img.GetPixel(x, y); }
    // Whether any pixel of the column x between rows y0 and y1 has the colour.
    // (A line along a pixel edge may take either neighbour: columns x − 1 and x are looked at.)
    bool ColumnHas(int x, int y0, int y1, std::uint32_t rgb) const
    {
        for (int y = y0; y <= y1; ++y)
            if (img.GetPixel(x, y) == rgb || img.GetPixel(x - 1, y) == rgb)
                return true;
        return false;
    }
    int Count(std::uint32_t rgb) const
    {
        int n = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x)
                n += img.GetPixel(x, y) == rgb;
        return n;
    }
    std::unique_ptr<BCGDI> gdi;
    KCRasterImage img;
};

BCLine Line(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

constexpr std::uint32_t kRed = 0x0000FF;  // COLORREF
constexpr std::uint32_t kRedRgb = 0xFF0000;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlueRgb = 0x0000FF;

TEST(BCGDIPrimitives, ColoursFillsAndPenWidths)
{
    Scene s;
    s.gdi->DrawBand(s.G(), kRed, BCGDI_FILL | BCGDI_OUTLINE, 0, 0, kBlue, -500, 0, 200, 200);
    EXPECT_EQ(s.Px(100, 150), kRedRgb);
    EXPECT_TRUE(s.Px(80, 150) == kBlueRgb || s.Px(79, 150) == kBlueRgb);  // one-pixel outline
    EXPECT_NE(s.Px(82, 150), kBlueRgb);

    s.gdi->m_fill_alpha = 128;
    s.gdi->DrawBand(s.G(), kRed, BCGDI_FILL, 0, 0, 0, 500, 0, 200, 200);
    s.gdi->m_fill_alpha = 255;
    const std::uint32_t half = s.Px(300, 150);
    EXPECT_EQ(half >> 16, 0xFFu);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);

    // A one-shot width of 50 mm is 10 pixels; the next primitive is one pixel again.
    s.gdi->SetLineWidth(50);
    s.gdi->DrawLine(s.G(), Line(-900, 400, 900, 400), 0, kBlue);
    EXPECT_EQ(s.gdi->m_pen_width_once, 0.0f);
    int rows = 0;
    for (int y = 60; y < 100; ++y)
        rows += s.Px(200, y) == kBlueRgb;
    EXPECT_EQ(rows, 10);
    s.gdi->DrawLine(s.G(), Line(-900, -400, 900, -400), 0, kBlue);
    rows = 0;
    for (int y = 210; y < 250; ++y)
        rows += s.Px(200, y) == kBlueRgb;
    EXPECT_EQ(rows, 1);
}

// Lengths of the runs of drawn and empty pixels along row y from x0 to x1.
std::vector<int> Runs(const Scene& s, int y0, int y1, int x0, int x1, std::uint32_t rgb)
{
    std::vector<int> runs;
    bool on = true;
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        bool d = false;
        for (int y = y0; y <= y1; ++y)
            d = d || s.Px(x, y) == rgb;
        if (d == on) {
            ++n;
        } else {
            runs.push_back(n);
            on = d;
            n = 1;
        }
    }
    return runs;
}

TEST(BCGDIPrimitives, DashStylesInMultiplesOfThePenWidth)
{
    struct Case {
        int dash;
        std::vector<int> runs;  // first runs, drawn and empty alternating, in pixels for a 2-pixel pen
    };
    const Case cases[] = {
        {1, {6, 2, 6, 2}}, {2, {2, 2, 2, 2}}, {3, {6, 2, 2, 2, 6}}, {4, {6, 2, 2, 2, 2, 2, 6}}, {5, {20, 10, 20}}};
    for (const Case& c : cases) {
        Scene s;
        s.gdi->m_dash[0] = 10;
        s.gdi->m_dash[1] = 5;
        s.gdi->SetLineWidth(10);  // 2 world units
        s.gdi->DrawLine(s.G(), Line(-500, 0, 900, 0), c.dash, kBlue);
        const std::vector<int> runs = Runs(s, 148, 152, 100, 380, kBlueRgb);
        ASSERT_GE(runs.size(), c.runs.size()) << c.dash;
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_EQ(runs[i], c.runs[i]) << "dash " << c.dash << " run " << i;
    }
    // Line pairs are always drawn solid, whatever dashes the surface holds.
    Scene s;
    s.gdi->m_dash[0] = 10;
    s.gdi->m_dash[1] = 5;
    s.gdi->SetLineWidth(10);
    s.gdi->DrawLinePair(s.G(), Line(-500, 0, 900, 0), Line(-500, 400, 900, 400), 0, 0, kBlue);
    for (int y : {150, 70}) {
        EXPECT_TRUE(Runs(s, y - 2, y + 2, 100, 370, kBlueRgb).empty()) << y;  // never a gap
        EXPECT_TRUE(s.ColumnHas(240, y - 2, y + 2, kBlueRgb)) << y;
    }
}

TEST(BCGDIPrimitives, ArcsTurnClockwiseForPositiveSweeps)
{
    Scene s;
    // Circle of radius 100 mm (20 pixels) round the origin; 0 degrees points to the right.
    s.gdi->DrawArc(s.G(), 0, 0, 200, 200, 0, 90, 0, kBlue);
    EXPECT_TRUE(s.ColumnHas(214, 160, 170, kBlueRgb));   // lower right: drawn
    EXPECT_FALSE(s.ColumnHas(214, 130, 140, kBlueRgb));  // upper right: not
    Scene n;
    n.gdi->DrawArc(n.G(), 0, 0, 200, 200, 0, -90, 0, kBlue);
    EXPECT_FALSE(n.ColumnHas(214, 160, 170, kBlueRgb));
    EXPECT_TRUE(n.ColumnHas(214, 130, 140, kBlueRgb));

    // Between two lines: from the first's direction (up) clockwise to the second's (right).
    Scene b;
    b.gdi->DrawArcBetweenLines(b.G(), Line(0, 0, 0, 100), Line(0, 0, 100, 0), 0, kBlue);
    EXPECT_TRUE(b.ColumnHas(214, 130, 140, kBlueRgb));    // upper right
    EXPECT_FALSE(b.ColumnHas(186, 130, 140, kBlueRgb));   // upper left
    EXPECT_FALSE(b.ColumnHas(214, 160, 170, kBlueRgb));   // lower right
}

TEST(BCGDIPrimitives, TextInsideAPushedBlockLeavesTheTransform)
{
    Scene s;
    ASSERT_EQ(s.gdi->PushTransform(s.G(), 300, 0, 0, 1), 1);
    EXPECT_EQ(s.gdi->DrawText(s.G(), 0, 0, 0, u"Text", 16, 0, 200), 1);
    s.gdi->DrawDimension(s.G(), Line(0, -300, 100, -300), nullptr, 0, 0, 1, 0, 0);
    s.gdi->DrawCircle(s.G(), kRed, BCGDI_FILL, 0, 0, 0, 0, 0, 20);
    s.gdi->PopTransform(s.G());
    EXPECT_EQ(s.Px(260, 150), kRedRgb);  // model (300, 0)
    EXPECT_NE(s.Px(200, 150), kRedRgb);
    EXPECT_EQ(s.gdi->DrawText(s.G(), 0, 0, 0, nullptr, 16, 0, 0), 0);
}

TEST(BCGDIPrimitives, TextIsCentredAndRegistersItsBox)
{
    Scene s;
    s.gdi->DrawText(s.G(), 0, BCGDI_HIT, 7, u"HHHH", 20, 100, -100);
    ASSERT_EQ(s.gdi->m_region_count, 1);
    const BCGDIHitRegion& r = s.gdi->m_regions[0];
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.id, 7);
    EXPECT_NEAR((r.min_x + r.max_x) / 2, 100, 1e-3);
    EXPECT_NEAR((r.min_y + r.max_y) / 2, -100, 1e-3);
    // Arial of em 20 world units: the box is about 1.15 em high (in model: / 0.2).
    EXPECT_NEAR(r.max_y - r.min_y, 20 * 1.15 / 0.2, 10);
    EXPECT_GT(r.max_x - r.min_x, r.max_y - r.min_y);
    // Ink around the text's centre, device (220, 170).
    int ink = 0;
    for (int y = 160; y < 180; ++y)
        for (int x = 200; x < 240; ++x)
            ink += s.Px(x, y) == 0;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(s.gdi->HitTest(100, -100), 7);
}

TEST(BCGDIPrimitives, DimensionSidesAndText)
{
    // Horizontal line to the right at model y 0: the dimension line lies 50 mm to the left of
    // the direction (above, device row 140), or below with the direction -1.
    struct Case {
        int direction;
        int row;
    };
    for (const Case c : {Case{1, 140}, Case{-1, 160}}) {
        Scene s;
        s.gdi->DrawDimension(s.G(), Line(-200, 0, 200, 0), u"400", BCGDI_OUTLINE | BCGDI_HIT, 5, c.direction, 0,
                             kBlue);
        EXPECT_TRUE(s.ColumnHas(235, c.row - 1, c.row + 1, kBlueRgb)) << c.direction;
        EXPECT_FALSE(s.ColumnHas(235, 300 - c.row - 1, 300 - c.row + 1, kBlueRgb)) << c.direction;
        // Extension lines from 5 mm off the line to 10 mm beyond the dimension line.
        EXPECT_TRUE(s.ColumnHas(160, std::min(c.row, 150), std::max(c.row, 150), kBlueRgb));
        ASSERT_EQ(s.gdi->m_region_count, 1);
        const BCGDIHitRegion& r = s.gdi->m_regions[0];
        // The text stands on the dimension line, upright, above it.
        EXPECT_NEAR(r.min_y, c.direction > 0 ? 50 : -50, 0.5);
        EXPECT_GT(r.max_x - r.min_x, r.max_y - r.min_y);
    }
    // Without flag 1 only the text.
    Scene t;
    t.gdi->DrawDimension(t.G(), Line(-200, 0, 200, 0), u"400", 0, 0, 1, 0, kBlue);
    EXPECT_FALSE(t.ColumnHas(235, 130, 160, kBlueRgb));
    EXPECT_FALSE(t.ColumnHas(160, 130, 160, kBlueRgb));
    EXPECT_GT(t.Count(kBlueRgb), 10);
}

TEST(BCGDIPrimitives, DimensionTextTurnsToReadFromLeftToRight)
{
    struct Case {
        double x2, y2;
        bool upright;  // the text box is wider than high
        int edge;      // the box's edge on the dimension line: 0 bottom (min y), 1 right (max x)
        double at;     // where that edge lies
    };
    // Lines from the origin; the dimension line lies 50 mm to the left of the direction. Along
    // −x and +x (turned by 0 and 360 degrees) the text stands upright on it; along ±y it turns
    // by 270 degrees and reads upwards, its foot to the right.
    const Case cases[] = {{-400, 0, true, 0, -50}, {400, 0, true, 0, 50}, {0, 400, false, 1, -50},
                          {0, -400, false, 1, 50}};
    for (const Case& c : cases) {
        Scene s;
        s.gdi->DrawDimension(s.G(), Line(0, 0, c.x2, c.y2), u"400", BCGDI_HIT, 1, 1, 0, 0);
        const BCGDIHitRegion& r = s.gdi->m_regions[0];
        EXPECT_EQ((r.max_x - r.min_x) > (r.max_y - r.min_y), c.upright) << c.x2 << "," << c.y2;
        EXPECT_NEAR(c.edge == 0 ? r.min_y : r.max_x, c.at, 0.01) << c.x2 << "," << c.y2;
    }
}

// A measure shorter than its text (a stringer's distance of 40 or 15) writes the text beyond
// its second tick, on its line, instead of over its ticks; a measure with room keeps it in the
// middle.
TEST(BCGDIPrimitives, DimensionTextWiderThanItsMeasureStandsBeyondItsTicks)
{
    struct Case {
        double x2, y2;  // from the origin
        bool beyond;
    };
    const Case cases[] = {{40, 0, true}, {-40, 0, true}, {0, 15, true}, {0, -15, true}, {400, 0, false}};
    for (const Case& c : cases) {
        Scene s;
        s.gdi->DrawDimension(s.G(), Line(0, 0, c.x2, c.y2), nullptr, BCGDI_OUTLINE | BCGDI_HIT, 1, 1, 0, 0);
        ASSERT_EQ(s.gdi->m_region_count, 1);
        const BCGDIHitRegion& r = s.gdi->m_regions[0];
        // the text's extent along the measured line, from its start
        const double len = std::hypot(c.x2, c.y2), ux = c.x2 / len, uy = c.y2 / len;
        double lo = 1e9, hi = -1e9;
        for (int k = 0; k < r.count; ++k) {
            const double along = r.x[k] * ux + r.y[k] * uy;
            lo = std::min(lo, along), hi = std::max(hi, along);
        }
        const double tick = 2.5 * s.gdi->m_dim_text_size / 2.0;  // a tick's reach along the line
        if (c.beyond) {
            EXPECT_GE(lo, len + tick - 0.5) << c.x2 << "," << c.y2 << ": " << lo << ".." << hi;
        } else {
            EXPECT_NEAR((lo + hi) / 2.0, len / 2.0, 1.0) << c.x2 << "," << c.y2;
        }
    }
}

TEST(BCGDIPrimitives, LengthDimensionRegistersId10)
{
    Scene s;
    s.gdi->DrawLengthDimension(s.G(), Line(0, 0, 300, 400), BCGDI_OUTLINE | BCGDI_HIT, 0, 0);
    ASSERT_EQ(s.gdi->m_region_count, 1);
    EXPECT_EQ(s.gdi->m_regions[0].id, 10);
    // "500 (36.9°)" is far wider than "500".
    Scene t;
    t.gdi->DrawDimension(t.G(), Line(0, 0, 300, 400), nullptr, BCGDI_HIT, 1, 0, 0, 0);
    const BCGDIHitRegion& a = s.gdi->m_regions[0];
    const BCGDIHitRegion& b = t.gdi->m_regions[0];
    EXPECT_GT(std::hypot(a.x[1] - a.x[0], a.y[1] - a.y[0]), 2.5 * std::hypot(b.x[1] - b.x[0], b.y[1] - b.y[0]));
}

TEST(BCGDIPrimitives, TicksCrossAt45Degrees)
{
    Scene s;
    // Line up the y axis to (0, 100) = device (200, 130); tick size 100 mm: 10 pixels each way.
    s.gdi->DrawDimTick(s.G(), Line(0, 0, 0, 100), 0, kBlue, 100);
    EXPECT_TRUE(s.ColumnHas(200, 121, 123, kBlueRgb));  // the line goes on half the size
    EXPECT_FALSE(s.ColumnHas(200, 110, 118, kBlueRgb));
    EXPECT_TRUE(s.ColumnHas(205, 124, 126, kBlueRgb));  // upper right half of the tick
    EXPECT_TRUE(s.ColumnHas(195, 134, 136, kBlueRgb));  // lower left half
    EXPECT_FALSE(s.ColumnHas(205, 133, 137, kBlueRgb));
}

TEST(BCGDIPrimitives, AngleDimension)
{
    Scene s;
    // Corner at the origin: along +y into it, then along +x out of it.
    s.gdi->DrawAngleDimension(s.G(), Line(0, -300, 0, 0), Line(0, 0, 300, 0), 1, 33, 0, kBlue);
    EXPECT_EQ(s.gdi->m_dim_gap, 5.0f);
    EXPECT_EQ(s.gdi->m_dim_distance, 50.0f);
    ASSERT_EQ(s.gdi->m_region_count, 1);
    EXPECT_EQ(s.gdi->m_regions[0].id, 33);
    EXPECT_GT(s.Count(kBlueRgb), 20);
}

TEST(BCGDIPrimitives, HitRegionsOfShapes)
{
    Scene s;
    const double tri[6] = {0, 0, 100, 0, 50, 80};
    s.gdi->DrawPolygon(s.G(), tri, 3, BCGDI_FILL | BCGDI_HIT, 1, 0, 0, kRed);
    EXPECT_EQ(s.gdi->m_regions[0].count, 4);
    s.gdi->DrawThinLine(s.G(), Line(0, 0, 100, 0), BCGDI_HIT, 2, 0.0, 0);
    EXPECT_EQ(s.gdi->m_region_count, 1);
    s.gdi->DrawThinLine(s.G(), Line(0, 0, 100, 0), BCGDI_HIT, 2, 10.0, 0);
    EXPECT_EQ(s.gdi->m_region_count, 2);
    EXPECT_EQ(s.gdi->m_regions[1].count, 5);
    EXPECT_EQ(s.gdi->HitTest(50, 8), 2);
    s.gdi->DrawCircle(s.G(), 0, BCGDI_HIT, 3, 0, 0, 500, 500, 50);
    EXPECT_EQ(s.gdi->m_regions[2].count, 5);
    EXPECT_EQ(s.gdi->HitTest(540, 540), 3);
    s.gdi->DrawLinePair(s.G(), Line(0, 300, 100, 300), Line(0, 400, 100, 400), BCGDI_HIT | BCGDI_END_CONNECTIONS, 4,
                        kBlue);
    EXPECT_EQ(s.gdi->HitTest(50, 350), 4);
    EXPECT_TRUE(s.ColumnHas(200, 68, 72, kBlueRgb));  // the end connection at x = 0
    s.gdi->DrawLineBand(s.G(), Line(-600, -200, -400, -200), 100, BCGDI_FILL | BCGDI_HIT, 5, 0, kRed);
    EXPECT_EQ(s.gdi->HitTest(-500, -250), 5);
    EXPECT_EQ(s.Px(100, 200), kRedRgb);
    EXPECT_EQ(s.gdi->m_region_count, 5);
    // A polygon without points adds no region.
    s.gdi->DrawPolygon(s.G(), tri, 0, BCGDI_FILL | BCGDI_HIT, 6, 0, 0, kRed);
    s.gdi->DrawPolygon(s.G(), nullptr, 3, BCGDI_FILL | BCGDI_HIT, 6, 0, 0, kRed);
    EXPECT_EQ(s.gdi->m_region_count, 5);
    EXPECT_EQ(s.gdi->HitTest(50, 30), 1);
}

TEST(BCGDIPrimitives, Bitmaps)
{
    KCCaptureSink sink;
    KCSetOutputSink(&sink);
    KCSetOutputEnabled(1);
    Scene s;
    KCRasterImage narrow(9, 200);
    s.gdi->DrawBitmap(s.G(), narrow.Surface(), 0, 0, 100, 100);
    ASSERT_EQ(sink.Lines(KCOutputList::Errors).size(), 1u);
    EXPECT_EQ(sink.Lines(KCOutputList::Errors)[0], u"DrawBitmap: bmw = 9, bmh = 200");
    s.gdi->DrawBitmap(s.G(), nullptr, 0, 0, 100, 100);
    EXPECT_EQ(sink.Lines(KCOutputList::Errors)[1].substr(0, 19), u"DrawBitmap: state =");

    KCRasterImage red(20, 20);
    cairo_set_source_rgb(red.Graphics().Cairo(), 1, 0, 0);
    cairo_paint(red.Graphics().Cairo());
    // Lower left corner at model (100, 100), 200 × 100 mm: device x 220..260, y 110..130.
    s.gdi->DrawBitmap(s.G(), red.Surface(), 100, 100, 200, 100);
    EXPECT_EQ(s.Px(240, 120), kRedRgb);
    EXPECT_NE(s.Px(240, 105), kRedRgb);
    EXPECT_NE(s.Px(215, 120), kRedRgb);
    KCSetOutputSink(nullptr);
    KCSetOutputEnabled(0);
}

TEST(BCGDIPrimitives, BanisterBands)
{
    BCLine top = Line(0, 0, 1000, 0), bottom = Line(0, 0, 1000, 0);
    top.AllocPoints();
    bottom.AllocPoints();
    top.AddPointAtStation(0, 400, 1, 0);
    top.AddPointAtStation(500, 600, 1, 0);
    bottom.AddPointAtStation(0, 300, 1, 0);
    bottom.AddPointAtStation(500, 500, 1, 0);
    Scene s;
    s.gdi->DrawBanisterPathBand(s.G(), top, bottom, 1, kBlue, kRed, 100, -1000);
    // Between stations 0 and 500 (x 100 to 600), z 300..600 less 1000 (y −700 to −400).
    EXPECT_EQ(s.Px(200 + (350) / 5, 150 + 550 / 5), kRedRgb);
    Scene m;
    m.gdi->DrawSpiralBanisterPathBand(m.G(), top, bottom, 0, kBlue, kRed, 100, -1000, 2.0);
    // Mirrored: x = −(100 + 2 · station): station 100 lies at −300.
    EXPECT_EQ(m.Px(200 - 300 / 5, 150 + 580 / 5), kRedRgb);
    EXPECT_NE(m.Px(200 + 300 / 5, 150 + 580 / 5), kRedRgb);
}

TEST(BCGDIPrimitives, StoredDimensions)
{
    Scene s;
    s.gdi->m_dim_gap = 1;
    s.gdi->DrawDimensions(s.G());
    EXPECT_EQ(s.gdi->m_dim_gap, 5.0f);
    EXPECT_EQ(s.gdi->m_region_count, 0);

    // A format outside 0 to 3 prints as format 0: its text box is as wide as format 0's.
    const int formats[] = {0, 1, 7};
    for (int i = 0; i < 3; ++i)
        s.gdi->AddHorzDim(20 + i, BCGDI_HIT, 0, 1, 100, 0, 500, 200 * i, 1234.56, formats[i]);
    s.gdi->m_pending_text = u"Maß";
    s.gdi->AddVertDim(30, BCGDI_OUTLINE, kBlue, 1, 80, -500, 0, 100, 100);
    s.gdi->DrawDimensions(s.G());
    EXPECT_EQ(s.gdi->m_dim_count, 0);
    EXPECT_EQ(s.gdi->m_dim_distance, 80.0f);
    ASSERT_EQ(s.gdi->m_region_count, 3);
    auto width = [&](int i) { return s.gdi->m_regions[i].max_x - s.gdi->m_regions[i].min_x; };
    EXPECT_NEAR(width(2), width(0), 1e-3);
    EXPECT_GT(width(1), width(0) * 1.2);
    // The tooltip of a record without a hit region does not reach a later region.
    EXPECT_EQ(s.gdi->m_pending_text, nullptr);
    EXPECT_EQ(s.gdi->m_regions[0].text[0], 0);
}

// Drawn apart, a dimension whose text would stand on a text written before it (a free text or
// the text of a dimension drawn before it in the same call) takes the next level out, a text
// height further from what it measures; one that stands clear keeps its level, and one with no
// clear level within reach keeps the level asked. Its value and the points it measures stay.
TEST(BCGDIPrimitives, DimensionsDrawnApartTakeTheNextClearLevel)
{
    // A dimension of 0..40 along y 0, 100 mm over it (its text beyond the second tick, over x 40
    // onwards), and what stands there before it.
    struct Case {
        const char* name;
        bool text_there;       // a free text where the dimension's text would stand
        double band;           // a free text over this many mm upwards from there, 0 none
        int twin;              // a second dimension of the same measure 30 mm further off
        int rows;
        int want_level;        // of the (last) dimension
    };
    const Case cases[] = {
        {"clear", false, 0.0, 0, 3, 0},
        {"on_a_text", true, 0.0, 0, 3, 1},
        {"on_a_text_no_rows", true, 0.0, 0, 0, 0},
        {"twin_dimension", false, 0.0, 1, 3, 1},
        {"band_of_two_levels", true, 190.0, 0, 3, 3},
        {"nothing_clear", true, 2000.0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        Scene s;
        BCGDI& g = *s.gdi;
        g.m_dim_text_size = 18.0f;
        // Where the text stands at the asked level: draw it once alone and take its box.
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        {
            Scene probe;
            probe.gdi->m_dim_text_size = 18.0f;
            probe.gdi->AddHorzDim(1, BCGDI_OUTLINE, kBlue, 1, 100.0, 0.0, 40.0, 0.0, 40.0, 0);
            probe.gdi->DrawDimensions(probe.G());
            ASSERT_EQ(probe.gdi->m_text_count, 1);
            const BCGDITextBox& t = probe.gdi->m_texts[0];
            x0 = *std::min_element(t.x, t.x + 4), x1 = *std::max_element(t.x, t.x + 4);
            y0 = *std::min_element(t.y, t.y + 4), y1 = *std::max_element(t.y, t.y + 4);
        }
        const double h = y1 - y0;
        if (c.text_there)
            g.DrawText(s.G(), kBlue, 0, -1, u"Stäbe:", 18, (x0 + x1) / 2.0, (y0 + y1) / 2.0 + c.band / 2.0);
        if (c.band > 0.0) {
            // Widen the free text to a band: its box stretched over the band's height.
            BCGDITextBox& t = g.m_texts[g.m_text_count - 1];
            for (int i = 0; i < 4; ++i)
                t.y[i] = t.y[i] < (y0 + y1) / 2.0 + c.band / 2.0 ? y0 : y1 + c.band;
        }
        const int before = g.m_text_count;
        g.AddHorzDim(1, BCGDI_OUTLINE, kBlue, 1, 100.0, 0.0, 40.0, 0.0, 40.0, 0);
        if (c.twin)
            g.AddHorzDim(2, BCGDI_OUTLINE, kBlue, 1, 130.0, 0.0, 40.0, 0.0, 40.0, 0);
        g.DrawDimensionsApart(s.G(), c.rows);
        ASSERT_EQ(g.m_text_count, before + 1 + c.twin) << c.name;
        const BCGDITextBox& t = g.m_texts[g.m_text_count - 1];
        EXPECT_EQ(std::u16string(t.text), u"40") << c.name;
        EXPECT_NEAR(*std::min_element(t.x, t.x + 4), x0, 1e-6) << c.name << ": along the line it stays";
        const double lifted = *std::min_element(t.y, t.y + 4) - (c.twin ? y0 + 30.0 : y0);
        EXPECT_NEAR(lifted, c.want_level * 1.1 * h, 0.5) << c.name;
        // Every text of the call clear of the texts before it, where a level was clear.
        if (c.want_level > 0 || !c.text_there)
            for (int i = before; i < g.m_text_count; ++i)
                for (int j = 0; j < i; ++j) {
                    const BCGDITextBox& a = g.m_texts[i];
                    const BCGDITextBox& b = g.m_texts[j];
                    const bool apart = *std::max_element(a.x, a.x + 4) <= *std::min_element(b.x, b.x + 4) ||
                                       *std::max_element(b.x, b.x + 4) <= *std::min_element(a.x, a.x + 4) ||
                                       *std::max_element(a.y, a.y + 4) <= *std::min_element(b.y, b.y + 4) ||
                                       *std::max_element(b.y, b.y + 4) <= *std::min_element(a.y, a.y + 4);
                    EXPECT_TRUE(apart) << c.name << ": text " << i << " on " << j;
                }
    }
}

}  // namespace
