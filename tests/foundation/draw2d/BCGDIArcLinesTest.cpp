#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/draw2d/BCGDI.h"
#include "foundation/draw2d/KCGraphics.h"

namespace {

constexpr double kPi = std::numbers::pi;

// 400 × 300 pixels, zoom 1: model (0, 0) at device (200, 150), 5 mm a pixel.
struct Scene {
    Scene() : gdi(std::make_unique<BCGDI>()), img(400, 300)
    {
        gdi->m_device_w = 400;
        gdi->m_device_h = 300;
        gdi->PrepareGraphics(&img.Graphics(), 1);
    }
    KCGraphics* G() { return &img.Graphics(); }
    std::uint32_t Px(double mx, double my) const
    {
        return img.GetPixel(gdi->ModelToDeviceX(mx), gdi->ModelToDeviceY(my));
    }
    // Whether a pixel of the colour lies within 1 pixel of the model point.
    bool Near(double mx, double my, std::uint32_t rgb) const
    {
        const int x = gdi->ModelToDeviceX(mx), y = gdi->ModelToDeviceY(my);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.GetPixel(x + dx, y + dy) == rgb)
                    return true;
        return false;
    }
    std::unique_ptr<BCGDI> gdi;
    KCRasterImage img;
};

constexpr std::uint32_t kBlue = 0xFF0000, kBlueRgb = 0x0000FF;
constexpr std::uint32_t kRed = 0x0000FF, kRedRgb = 0xFF0000;

// From (0, 0) upwards: a straight of 200, a pure turn, then a clockwise quarter arc of radius
// 300 and a straight of 100; one point at (0, 100).
BCArcLine SamplePath()
{
    BCArcLine p;
    p.AllocElements(8);
    p.AllocPoints(4);
    p.SetStart(0, 0, 0);
    p.AppendElement(200, 0);
    p.AppendElement(0, 0.3);
    p.AppendElement(300, kPi / 2);
    p.AppendElement(100, 0);
    p.AddPoint(0, 100, 0, 0);
    return p;
}

TEST(BCGDIArcLines, ClockwiseArcsShowOnTheirSide)
{
    // A quarter circle from (0, 0) upwards, clockwise round (300, 0): its middle lies at
    // (300 − 212.1, 212.1).
    BCArcLine p;
    p.AllocElements(2);
    p.SetStart(0, 0, 0);
    p.AppendElement(300, kPi / 2);
    const double mx = 300 - 300 * std::cos(kPi / 4), my = 300 * std::sin(kPi / 4);
    Scene s;
    s.gdi->DrawArcLine(s.G(), p, BCGDI_OUTLINE, 0, 0, kBlue, 0);
    EXPECT_TRUE(s.Near(mx, my, kBlueRgb));
    EXPECT_FALSE(s.Near(-mx, my, kBlueRgb));
    EXPECT_TRUE(s.Near(300, 300, kBlueRgb));  // its end

    // Mirrored at the y axis.
    Scene m;
    m.gdi->DrawArcLine(m.G(), p, BCGDI_OUTLINE | BCGDI_MIRROR, 0, 0, kBlue, 0);
    EXPECT_TRUE(m.Near(-mx, my, kBlueRgb));
    EXPECT_FALSE(m.Near(mx, my, kBlueRgb));

    // Counter-clockwise.
    BCArcLine q;
    q.AllocElements(2);
    q.SetStart(0, 0, 0);
    q.AppendElement(300, -kPi / 2);
    Scene c;
    c.gdi->DrawArcLine(c.G(), q, BCGDI_OUTLINE, 0, 0, kBlue, 0);
    EXPECT_TRUE(c.Near(-mx, my, kBlueRgb));
    EXPECT_FALSE(c.Near(mx, my, kBlueRgb));
}

TEST(BCGDIArcLines, FillsOutlinesHitPointsAndMarks)
{
    const BCArcLine p = SamplePath();
    Scene s;
    s.gdi->DrawArcLine(s.G(), p, BCGDI_FILL | BCGDI_OUTLINE | BCGDI_HIT | BCGDI_POINT_MARKS | BCGDI_MIRROR, 9, 0,
                       kBlue, kRed);
    ASSERT_EQ(s.gdi->m_region_count, 1);
    const BCGDIHitRegion& r = s.gdi->m_regions[0];
    EXPECT_EQ(r.id, 9);
    EXPECT_EQ(r.count, 4);  // start and the ends of three elements; the turn adds none
    EXPECT_LT(r.min_x, -300);  // mirrored
    EXPECT_LE(r.max_x, 0);
    // Inside the figure, closed from its end back to its start.
    EXPECT_EQ(s.Px(-100, 250), kRedRgb);
    EXPECT_EQ(s.gdi->HitTest(-100, 250), 9);
    // The point circle lies at the unmirrored point (0, 100), radius 15 mm = 3 pixels.
    EXPECT_TRUE(s.Near(15, 100, kBlueRgb));
    EXPECT_TRUE(s.Near(0, 115, kBlueRgb));

    // Neither flag: nothing drawn.
    Scene n;
    n.gdi->DrawArcLine(n.G(), p, BCGDI_HIT, 1, 0, kBlue, kRed);
    EXPECT_EQ(n.Px(-100, 250), 0xFFFFFFu);
    EXPECT_EQ(n.Px(100, 250), 0xFFFFFFu);
    EXPECT_EQ(n.gdi->m_region_count, 1);
}

TEST(BCGDIArcLines, ConstructionLines)
{
    BCArcLine p;
    p.AllocElements(2);
    p.SetStart(0, 0, 0);
    p.AppendElement(500, kPi / 2);
    Scene s;
    s.gdi->m_construction_lines = 1;
    s.gdi->SetLineWidth(25);  // 5 pixels, meant for the path
    s.gdi->DrawArcLine(s.G(), p, BCGDI_OUTLINE, 0, 0, kBlue, 0);
    // The radius from the centre (500, 0) to the start runs along y = 0, red and dashed.
    int red = 0;
    for (int x = 220; x < 300; ++x)
        red += s.img.GetPixel(x, 149) == kRedRgb || s.img.GetPixel(x, 150) == kRedRgb;
    EXPECT_GT(red, 40);
    EXPECT_LT(red, 70);
    // The path kept its width.
    const double mx = 500 - 500 * std::cos(kPi / 4), my = 500 * std::sin(kPi / 4);
    EXPECT_TRUE(s.Near(mx + 7, my + 7, kBlueRgb));
}

TEST(BCGDIArcLines, HatchedFillIsTranslucentLightYellow)
{
    const BCArcLine p = SamplePath();
    Scene s;
    s.gdi->DrawBand(s.G(), kBlue, BCGDI_FILL, 0, 0, 0, 0, 0, 4000, 4000);
    s.gdi->m_fill_alpha = 128;
    s.gdi->DrawArcLineHatched(s.G(), p, BCGDI_FILL | BCGDI_OUTLINE, 0, 0);
    s.gdi->m_fill_alpha = 255;
    // 0xFFFFB9 at alpha 128 over blue: red and green half, blue nearly full; the same all over.
    const std::uint32_t c = s.Px(100, 250);
    EXPECT_NEAR(static_cast<int>(c >> 16), 128, 2);
    EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 220, 3);
    for (double x = 60; x <= 140; x += 5)
        for (double y = 230; y <= 270; y += 5)
            EXPECT_EQ(s.Px(x, y), c) << x << "," << y;
}

TEST(BCGDIArcLines, AreaBetweenTwoPaths)
{
    BCArcLine a, b;
    a.AllocElements(2);
    b.AllocElements(2);
    a.SetStart(0, 0, kPi / 2);
    a.AppendElement(500, 0);  // (0, 0) → (500, 0)
    b.SetStart(500, 200, -kPi / 2);
    b.AppendElement(500, 0);  // (500, 200) → (0, 200)
    Scene s;
    s.gdi->DrawArcLineArea(s.G(), a, b, BCGDI_FILL | BCGDI_HIT | BCGDI_MIRROR, 4, 0, kRed);
    EXPECT_EQ(s.Px(-250, 100), kRedRgb);
    EXPECT_EQ(s.Px(250, 100), 0xFFFFFFu);
    ASSERT_EQ(s.gdi->m_region_count, 1);
    EXPECT_EQ(s.gdi->m_regions[0].count, 5);
    EXPECT_EQ(s.gdi->HitTest(-250, 100), 4);
}

TEST(BCGDIArcLines, MarksAndArrow)
{
    const BCArcLine p = SamplePath();
    Scene s;
    s.gdi->DrawArcLineWithMarks(s.G(), p, BCGDI_OUTLINE | BCGDI_HIT | BCGDI_POINT_MARKS | BCGDI_START_END_MARKS,
                                kBlue, 0);
    ASSERT_EQ(s.gdi->m_region_count, 1);
    EXPECT_EQ(s.gdi->m_regions[0].id, 0);
    EXPECT_TRUE(s.Near(40, 0, kBlueRgb));    // start circle, radius 40
    EXPECT_TRUE(s.Near(-10, 100, kBlueRgb)); // point mark, radius 10
    // The arrow head at the end: the path ends at (300 + 100·sin(α), …) heading along α.
    const double a = p.m_end_angle;
    const double bx = p.m_end_x - 90 * std::sin(a), by = p.m_end_y - 90 * std::cos(a);
    const double nx = std::cos(a), ny = -std::sin(a);
    EXPECT_TRUE(s.Near(bx + 50 * nx, by + 50 * ny, kBlueRgb) || s.Near(bx + 55 * nx, by + 55 * ny, kBlueRgb));
}

}  // namespace
