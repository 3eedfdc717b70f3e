#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/draw2d/BCGDI.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCUnits.h"

namespace {

// 0x00RRGGBB of a COLORREF.
std::uint32_t Rgb(std::uint32_t colorref)
{
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

// A surface over a 400 × 300 image, zoom 1, centre 0: model (0, 0) lies at device (200, 150)
// and one device pixel is 5 model millimetres.
struct Scene {
    Scene() : gdi(std::make_unique<BCGDI>()), img(400, 300)
    {
        gdi->m_device_w = 400;
        gdi->m_device_h = 300;
        gdi->PrepareGraphics(&img.Graphics(), 1);
    }
    KCGraphics* G() { return &img.Graphics(); }
    std::unique_ptr<BCGDI> gdi;
    KCRasterImage img;
};

TEST(BCGDI, ArialResolvesToLiberationSans)
{
    EXPECT_EQ(KCResolveFontFamily("Arial"), "Liberation Sans");
}

TEST(BCGDI, DeviceAndModelConversionsInvertEachOther)
{
    auto gdi = std::make_unique<BCGDI>();
    gdi->m_device_w = 800;
    gdi->m_device_h = 600;
    struct View {
        float zoom, cx, cy;
    };
    const View views[] = {{1.0f, 0, 0}, {2.5f, 10, -20}, {0.1f, -300, 40}, {0.0f, 5, 5}};
    for (const View& v : views) {
        gdi->m_zoom = v.zoom;
        gdi->m_centre_x = v.cx;
        gdi->m_centre_y = v.cy;
        const double zoom = v.zoom > 0 ? v.zoom : 1.0;
        for (double x : {-1234.5, 0.0, 77.7, 2000.0}) {
            gdi->m_mouse_x = gdi->ModelToDeviceX(x);
            gdi->m_mouse_y = gdi->ModelToDeviceY(-x / 2);
            const double px = 1.0 / (0.2 * zoom);  // model millimetres of one pixel
            EXPECT_NEAR(gdi->DeviceToModelX(), x, px) << v.zoom;
            EXPECT_NEAR(gdi->DeviceToModelY(), -x / 2, px) << v.zoom;
        }
    }
    gdi->m_zoom = 1;
    gdi->m_centre_x = gdi->m_centre_y = 0;
    EXPECT_EQ(gdi->ModelToDeviceX(0), 400);
    EXPECT_EQ(gdi->ModelToDeviceY(100), 280);  // y upwards in the model
}

TEST(BCGDI, PrepareGraphicsStartsAPaint)
{
    Scene s;
    cairo_set_source_rgb(s.G()->Cairo(), 0, 0, 0);
    cairo_paint(s.G()->Cairo());
    s.gdi->m_dim_gap = s.gdi->m_angle_radius = s.gdi->m_angle_text_size = 1;
    s.gdi->AddLabel(0, 0, u"x", 0);
    s.gdi->BeginHitRegion(3);
    s.gdi->EndHitRegion();
    s.gdi->AddVertDim(1, 0, 0, 1, 50, 0, 0, 100, 100);
    s.gdi->m_dash_count = 4;

    s.gdi->PrepareGraphics(s.G(), 1);
    EXPECT_EQ(s.img.GetPixel(10, 10), 0xFFFFFFu);
    const float settings[6] = {s.gdi->m_dim_gap,   s.gdi->m_dim_distance, s.gdi->m_dim_text_size,
                               s.gdi->m_angle_gap, s.gdi->m_angle_radius, s.gdi->m_angle_text_size};
    const float expected[6] = {5, 50, 16, 5, 50, 16};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(settings[i], expected[i]) << i;
    EXPECT_EQ(s.gdi->m_label_count, 0);
    EXPECT_EQ(s.gdi->m_region_count, 0);
    EXPECT_EQ(s.gdi->m_dim_count, 1);  // the dimensions wait for DrawDimensions
    EXPECT_EQ(s.gdi->m_dash_count, 4);

    // Without the flag nothing is cleared.
    cairo_paint(s.G()->Cairo());
    s.gdi->PrepareGraphics(s.G(), 0);
    EXPECT_EQ(s.img.GetPixel(10, 10), 0u);
}

TEST(BCGDI, ZoomToExtents)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2, factor, max;
        float zoom, cx, cy;
        double min = 0.1;
    };
    // Device 400 × 300; zoom starts at 3.
    const Case cases[] = {
        {"thin keeps the zoom", 0, 0, 100, 0.0000005, 0.8, 1000, 3.0f, 10.0f, 0.0f},
        {"fits the smaller axis", 0, 0, 1000, 500, 1.0, 1000, 2.0f, 100.0f, -50.0f},
        {"factor after the lower bound", -1e6, -1e6, 1e6, 1e6, 0.8, 1000, 0.08f, 0.0f, 0.0f},
        {"maximum clamps", 0, 0, 1, 1, 0.8, 50, 50.0f, 0.1f, -0.1f},
        {"a lower bound given", -1e6, -1e6, 1e6, 1e6, 0.8, 1000, 0.0008f, 0.0f, 0.0f, 0.001},
        {"fits below the usual bound", 0, 0, 40000, 1000, 0.99, 1000, 0.0495f, 4000.0f, -100.0f, 1e-4},
    };
    for (const Case& c : cases) {
        auto gdi = std::make_unique<BCGDI>();
        gdi->m_device_w = 400;
        gdi->m_device_h = 300;
        gdi->m_zoom = 3;
        gdi->ZoomToExtents(c.x1, c.y1, c.x2, c.y2, c.factor, c.max, c.min);
        EXPECT_NEAR(gdi->m_zoom, c.zoom, 1e-6) << c.name;
        EXPECT_NEAR(gdi->m_centre_x, c.cx, 1e-5) << c.name;
        EXPECT_NEAR(gdi->m_centre_y, c.cy, 1e-5) << c.name;
    }
}

TEST(BCGDI, ViewSlots)
{
    Scene s;
    BCGDI& g = *s.gdi;
    g.m_zoom = 2;
    g.m_centre_x = 7;
    g.SelectViewSlot(20);
    EXPECT_EQ(g.m_view_slot, 15);
    EXPECT_EQ(g.m_zoom, 0.0f);  // never fitted
    EXPECT_EQ(g.m_slots[0].zoom, 2.0f);

    // An unfitted slot still converts and paints with zoom 1 and keeps its 0 for the view.
    g.m_mouse_x = 200;
    EXPECT_NEAR(g.DeviceToModelX(), 0.0, 1e-9);
    EXPECT_EQ(g.ModelToDeviceX(100), 220);
    g.PrepareGraphics(s.G(), 1);
    EXPECT_EQ(g.m_zoom, 0.0f);
    double x = 10, y = 10;
    cairo_user_to_device(s.G()->Cairo(), &x, &y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    g.DrawCircle(s.G(), 0x0000FF, BCGDI_FILL, 0, 0, 0, 0, 0, 50);
    EXPECT_EQ(s.img.GetPixel(200, 150), 0xFF0000u);

    g.SelectViewSlot(1);
    EXPECT_EQ(g.m_zoom, 1.0f);
    g.SelectViewSlot(0);
    EXPECT_EQ(g.m_zoom, 2.0f);
    EXPECT_EQ(g.m_centre_x, 7.0f);
}

TEST(BCGDI, TransformStack)
{
    Scene s;
    BCGDI& g = *s.gdi;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.PushTransform(s.G(), 0, 0, 0, 1), 1);
    EXPECT_EQ(g.PushTransform(s.G(), 0, 0, 0, 1), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.PopTransform(s.G()), 1);
    EXPECT_EQ(g.PopTransform(s.G()), 0);

    // A block placed at (200, 0), turned by 90 degrees clockwise: its +y points along +x.
    ASSERT_EQ(g.PushTransform(s.G(), 200, 0, 90, 1), 1);
    g.DrawCircle(s.G(), 0xFF0000, BCGDI_FILL, 0, 0, 0, 0, 100, 15);
    ASSERT_EQ(g.PopTransform(s.G()), 1);
    // Model (300, 0) is device (260, 150).
    EXPECT_EQ(s.img.GetPixel(260, 150), 0x0000FFu);
    EXPECT_EQ(s.img.GetPixel(240, 130), 0xFFFFFFu);
}

// Polygon points as a model region.
void AddRegion(BCGDI& g, int id, std::initializer_list<std::pair<float, float>> pts)
{
    BCGDIHitRegion* r = g.BeginHitRegion(id);
    for (auto [x, y] : pts)
        g.AddHitPoint(r, x, y);
    g.EndHitRegion();
}

TEST(BCGDI, HitTestCrossings)
{
    auto g = std::make_unique<BCGDI>();
    AddRegion(*g, 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    AddRegion(*g, 2, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    // A diamond: vertices at the ray's height on its left (0, 5) and right (10, 5), a top (5, 10)
    // and a bottom (5, 0).
    AddRegion(*g, 3, {{30, 5}, {35, 10}, {40, 5}, {35, 0}});
    // A shape whose left vertex (50, 5) lies on a monotone part of the boundary.
    AddRegion(*g, 4, {{50, 0}, {60, 0}, {60, 10}, {55, 10}, {50, 5}, {52, 2}});
    struct Case {
        float x, y;
        int id;
    };
    const Case cases[] = {
        {7, 7, 2},      // overlap: the later region wins
        {2, 2, 1},      {12, 12, 2}, {20, 20, -1},
        {35, 5, 3},     // inside the diamond, the ray passes the right vertex once
        {33, 5, 3},     {29, 5, -1},  // ray through both side vertices: two crossings
        {35, 10, -1},   // at the top vertex: a local top counts none
        {35, 0, -1},    // at the bottom vertex
        {58, 5, 4},     {49, 5, -1},
        {55, 0.0f, -1}, // on a horizontal edge's height at the bottom: no crossing counted
        {2, 0.0f, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g->HitTest(c.x, c.y), c.id) << c.x << "," << c.y;
        if (c.id >= 0)
            EXPECT_EQ(g->m_regions[g->m_hover_index].id, c.id);
        else
            EXPECT_EQ(g->m_hover_index, -1);
    }
    // A vertex at the ray's height where the boundary passes through counts one crossing: a
    // point left of the monotone vertex (50, 5) of region 4 at its height sees that vertex and
    // the right edge.
    EXPECT_EQ(g->HitTest(49.5f, 5.0f), -1);
    EXPECT_EQ(g->HitTest(50.5f, 5.0f), 4);

    EXPECT_EQ(g->SetHoverRegion(3), 1);
    EXPECT_EQ(g->SetHoverRegion(3), 0);
}

TEST(BCGDI, TablesRefuseOrReplaceWhenFull)
{
    auto g = std::make_unique<BCGDI>();
    for (int i = 0; i < 512; ++i)
        AddRegion(*g, i, {{0, 0}, {1, 0}, {1, 1}});
    AddRegion(*g, 9999, {{100, 100}, {110, 100}, {110, 110}});
    EXPECT_EQ(g->m_region_count, 512);
    EXPECT_EQ(g->m_regions[511].id, 9999);
    EXPECT_EQ(g->HitTest(108, 102), 9999);

    BCGDIHitRegion* r = g->BeginHitRegion(1);
    for (int i = 0; i < 129; ++i)
        g->AddHitPoint(r, static_cast<float>(i), 0.0f);
    EXPECT_EQ(r->count, 128);
    EXPECT_EQ(r->max_x, 127.0f);

    for (int i = 0; i < 257; ++i)
        g->AddLabel(i, 0, i == 256 ? u"last" : u"x", 0);
    EXPECT_EQ(g->m_label_count, 256);
    EXPECT_EQ(std::u16string(g->m_labels[255].text), u"last");
    EXPECT_EQ(g->m_labels[255].x, 256.0);

    const std::u16string long_text(300, u'a');
    g->AddLabel(0, 0, long_text.c_str(), 0);
    EXPECT_EQ(std::u16string(g->m_labels[255].text).size(), 127u);

    g->m_pending_text = u"Tip";
    g->AddHorzDim(1, 0, 0, 1, 50, 100, 20, 5, 80, 1);
    EXPECT_EQ(g->m_pending_text, nullptr);
    EXPECT_DOUBLE_EQ(g->m_dims[0].x1, 20.0);
    EXPECT_DOUBLE_EQ(g->m_dims[0].x2, 100.001);
    EXPECT_EQ(std::u16string(g->m_dims[0].text), u"Tip");
    g->AddVertDim(2, 0, 0, 1, 50, 0, 10, 30, 20);
    EXPECT_DOUBLE_EQ(g->m_dims[1].y1, 9.999);
    EXPECT_EQ(g->m_dims[1].format, 0);
    for (int i = 2; i < 70; ++i)
        g->AddHorzDim(i, 0, 0, 1, 50, 0, 10, 0, 10, 0);
    EXPECT_EQ(g->m_dim_count, 64);
    EXPECT_EQ(g->m_dims[63].id, 63);
}

// Bounding box of the pixels of a colour.
struct Box {
    int l = 10000, t = 10000, r = -1, b = -1;
};
Box FindColour(const KCRasterImage& img, std::uint32_t rgb)
{
    Box box;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.GetPixel(x, y) == rgb) {
                box.l = std::min(box.l, x);
                box.t = std::min(box.t, y);
                box.r = std::max(box.r, x);
                box.b = std::max(box.b, y);
            }
    return box;
}

TEST(BCGDI, BoxedTextsLieTowardsTheMiddle)
{
    struct Case {
        double x, y;  // model anchor
        bool box_left, box_below;
    };
    // Device 400 × 300, model (0, 0) at the middle.
    const Case cases[] = {{500, 400, true, true}, {-500, 400, false, true}, {500, -400, true, false},
                          {-500, -400, false, false}};
    for (const Case& c : cases) {
        Scene s;
        s.gdi->AddLabel(c.x, c.y, u"Label text", 0x80FFFF);
        s.gdi->DrawLabels(s.G());
        const Box box = FindColour(s.img, Rgb(0x80FFFF));
        ASSERT_GE(box.r, 0);
        const int ax = s.gdi->ModelToDeviceX(c.x), ay = s.gdi->ModelToDeviceY(c.y);
        if (c.box_left)
            EXPECT_LE(box.r, ax - 20 + 6) << c.x;
        else
            EXPECT_GE(box.l, ax + 20 - 6) << c.x;
        if (c.box_below)
            EXPECT_GE(box.t, ay + 20 - 6) << c.y;
        else
            EXPECT_LE(box.b, ay - 20 + 6) << c.y;
        EXPECT_EQ(s.img.GetPixel(ax, ay), 0u);  // the leader reaches the anchor
    }

    // A long text wraps at half the view's width less 40 pixels.
    Scene s;
    s.gdi->AddLabel(-900, 700, u"ein sehr langer Text mit vielen Wörtern, der umbrochen werden muss, weil er "
                               u"so lang ist", 0x80FFFF);
    s.gdi->DrawLabel(0, s.G());
    const Box box = FindColour(s.img, Rgb(0x80FFFF));
    EXPECT_LE(box.r - box.l, 160 + 12);
    EXPECT_GT(box.b - box.t, 30);

    // Nothing for an index out of range or an empty text.
    Scene e;
    e.gdi->AddLabel(0, 0, nullptr, 0x80FFFF);
    e.gdi->DrawLabel(0, e.G());
    e.gdi->DrawLabel(5, e.G());
    EXPECT_LT(FindColour(e.img, Rgb(0x80FFFF)).r, 0);
}

TEST(BCGDI, HoverTooltip)
{
    Scene s;
    s.gdi->m_pending_text = u"Stufe 3";
    s.gdi->DrawBand(s.G(), 0xCCCCCC, BCGDI_FILL | BCGDI_HIT, 42, 0, 0, 200, 100, 100, 100);
    EXPECT_EQ(s.gdi->HitTest(210, 110), 42);
    s.gdi->DrawHoverTooltip(s.G());
    const Box box = FindColour(s.img, Rgb(0xFEF1E7));
    ASSERT_GE(box.r, 0);
    // The band's middle is device (240, 130): right half, upper half → box left and below.
    EXPECT_LE(box.r, 240 - 14);
    EXPECT_GE(box.t, 130 + 14);

    Scene n;
    n.gdi->DrawBand(n.G(), 0xCCCCCC, BCGDI_FILL | BCGDI_HIT, 42, 0, 0, 200, 100, 100, 100);
    n.gdi->HitTest(210, 110);
    n.gdi->DrawHoverTooltip(n.G());  // no text: nothing
    EXPECT_LT(FindColour(n.img, Rgb(0xFEF1E7)).r, 0);
}

TEST(BCGDI, RubberBands)
{
    Scene s;
    BCGDI& g = *s.gdi;
    // The scene: a grey field.
    g.DrawBand(s.G(), 0x808080, BCGDI_FILL, 0, 0, 0, 0, 0, 2000, 1500);
    KCRasterImage scene(400, 300);
    cairo_set_source_surface(scene.Graphics().Cairo(), s.img.Surface(), 0, 0);
    cairo_paint(scene.Graphics().Cairo());
    auto repaint = [&] {
        cairo_t* cr = s.G()->Cairo();
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, scene.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        g.DrawMouseTrack(s.G());
    };

    // Mode 1: nothing drawn; the measured line follows.
    g.m_mouse_mode = 1;
    g.BeginMouseTrack(200, 150);
    EXPECT_EQ(g.m_measured_flag, 0);
    g.TrackMouseMove(220, 150);
    EXPECT_EQ(g.m_measured_flag, 1);
    EXPECT_NEAR(g.m_measured_line.m_length, 100.0, 1e-9);
    repaint();
    EXPECT_EQ(s.img.GetPixel(210, 150), 0x808080u);
    g.EndMouseTrack(220, 150);

    // Mode 3: an inverted line while shown; the scene comes back after the end.
    g.m_mouse_mode = 3;
    g.BeginMouseTrack(100, 100);
    g.TrackMouseMove(160, 100);
    repaint();
    EXPECT_EQ(s.img.GetPixel(130, 100), 0x7F7F7Fu);
    g.EndMouseTrack(170, 100);
    EXPECT_EQ(g.m_track_end_x, 170);
    EXPECT_EQ(g.IsTrackShown(), 0);
    repaint();
    EXPECT_EQ(s.img.GetPixel(130, 100), 0x808080u);

    // Without a band shown the end keeps the previous one.
    g.EndMouseTrack(5, 5);
    EXPECT_EQ(g.m_track_end_x, 170);

    // Mode 4 needs both coordinates to differ.
    g.m_mouse_mode = 4;
    g.BeginMouseTrack(100, 100);
    g.TrackMouseMove(100, 200);
    repaint();
    EXPECT_EQ(s.img.GetPixel(100, 150), 0x808080u);
    g.TrackMouseMove(150, 200);
    repaint();
    EXPECT_EQ(s.img.GetPixel(100, 150), 0x7F7F7Fu);
    EXPECT_EQ(s.img.GetPixel(125, 200), 0x7F7F7Fu);
    g.EndMouseTrack(150, 200);
    double max_x, min_x, max_y, min_y;
    g.GetTrackRectModel(&max_x, &min_x, &max_y, &min_y);
    EXPECT_DOUBLE_EQ(max_x, -250.0);
    EXPECT_DOUBLE_EQ(min_x, -500.0);
    EXPECT_DOUBLE_EQ(max_y, 250.0);
    EXPECT_DOUBLE_EQ(min_y, -250.0);

    // Mode 5: a circle around the start.
    g.m_mouse_mode = 5;
    g.BeginMouseTrack(200, 150);
    g.TrackMouseMove(230, 190);  // radius 50
    repaint();
    EXPECT_EQ(s.img.GetPixel(250, 150), 0x7F7F7Fu);
    EXPECT_EQ(s.img.GetPixel(200, 150), 0x808080u);
    g.EndMouseTrack(230, 190);

    // Mode 2: the readout in red at (30, 30).
    g.m_mouse_mode = 2;
    g.m_measured_flag = 0;
    g.BeginMouseTrack(200, 150);
    g.TrackMouseMove(230, 110);  // dx = 150 mm, dy = 200 mm
    EXPECT_EQ(std::u16string(g.m_track_text),
              u"d = 250.0 mm, dx = 150.0 mm, dy = 200.0 mm  alpha = 53.130°            ");
    EXPECT_EQ(g.m_measured_flag, 1);
    repaint();
    EXPECT_EQ(FindColour(s.img, 0xFF0000).l >= 30, true);
    EXPECT_LE(FindColour(s.img, 0xFF0000).t, 45);
    SetMeasuringUnit(1);
    g.TrackMouseMove(200, 100);
    SetMeasuringUnit(0);
    EXPECT_EQ(std::u16string(g.m_track_text),
              u"d = 9.84\", dx = 0.00\", dy = 9.84\"  alpha = 90.000°            ");
    g.EndMouseTrack(200, 100);
    repaint();
    EXPECT_LT(FindColour(s.img, 0xFF0000).r, 0);
    EXPECT_EQ(s.img.GetPixel(200, 120), 0x808080u);
}

}  // namespace
