// The graphic info control: what a repaint and a mouse move cost.

#include "control/CPlotbadgeCtrl.h"
#include "control/PBDRecordingDevice.h"
#include "foundation/draw2d/KCGraphics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A display list of 1510 words much like a dialog picture: hatched and filled shapes, arrows,
// polylines, paths, objects and texts.
std::vector<std::int16_t> FullPicture()
{
    std::vector<std::int16_t> list;
    int k = 0;
    while (list.size() < 1450) {
        const std::int16_t x = static_cast<std::int16_t>(10 + (k * 37) % 260);
        const std::int16_t y = static_cast<std::int16_t>(10 + (k * 23) % 120);
        switch (k % 8) {
        case 0: list.insert(list.end(), {256, static_cast<std::int16_t>(k % 4), 320, 2, 721, x, y, static_cast<std::int16_t>(x + 30), static_cast<std::int16_t>(y + 20)}); break;
        case 1: list.insert(list.end(), {320, 5, 720, x, y, 12}); break;
        case 2: list.insert(list.end(), {750, x, y, x, static_cast<std::int16_t>(y + 40), 4}); break;
        case 3: list.insert(list.end(), {690, 4, x, y, static_cast<std::int16_t>(x + 10), static_cast<std::int16_t>(y + 15), static_cast<std::int16_t>(x + 20), y, static_cast<std::int16_t>(x + 30), static_cast<std::int16_t>(y + 15)}); break;
        case 4: list.insert(list.end(), {640, 652, x, y, 660, static_cast<std::int16_t>(x + 20), y, 660, static_cast<std::int16_t>(x + 20), static_cast<std::int16_t>(y + 20), 641, 642, 648, 643, 649}); break;
        case 5: list.insert(list.end(), {576, 1, x, y}); break;
        case 6: list.insert(list.end(), {512, static_cast<std::int16_t>(1 + k % 2), x, y}); break;
        default: list.insert(list.end(), {751, x, y, static_cast<std::int16_t>(x + 50), y, 3}); break;
        }
        ++k;
    }
    list.resize(1510, 1);  // padded with PBD_NOP
    return list;
}

KCPtr<CPlotbadgeCtrl> Filled()
{
    KCPtr<CPlotbadgeCtrl> c(new CPlotbadgeCtrl());
    c->PBDColor(32, 0xFEF1E7);
    c->PBDBrush(2, 4, 4);
    c->PBDText(1, u"Geländerpfosten", 2, 1);
    c->PBDText(2, u"h = 1000 mm", 1, 4);
    const std::vector<std::int16_t> object = {256, 1, 730, 4, 0, 0, 20, 0, 20, 10, 0, 10, 750, 0, 0, 20, 0, 3};
    c->PBDObject(1, object.data(), object.size(), static_cast<short>(object.size()), nullptr, 0);
    const auto list = FullPicture();
    c->PBDAdd(list.data(), list.size(), static_cast<short>(list.size()));
    return c;
}

// The paint that PBDRefresh asks of the site: the whole list on Cairo, 300 × 150 pixels.
void BM_PaintFullDisplayList(benchmark::State& state)
{
    auto c = Filled();
    KCRasterImage image(300, 150);
    for (auto _ : state) {
        c->Draw(image.Graphics().Cairo(), KCRect{0, 0, 300, 150});
        benchmark::DoNotOptimize(image.Surface());
    }
}
BENCHMARK(BM_PaintFullDisplayList)->Unit(benchmark::kMicrosecond);

// The interpretation alone, on the recording device.
void BM_InterpretFullDisplayList(benchmark::State& state)
{
    auto c = Filled();
    for (auto _ : state) {
        PBDRecordingDevice dev;
        c->OnDraw(dev, KCRect{0, 0, 300, 150});
        benchmark::DoNotOptimize(dev.calls.size());
    }
}
BENCHMARK(BM_InterpretFullDisplayList)->Unit(benchmark::kMicrosecond);

// A mouse move's hit test over 32 polygons of 31 points each, at a point outside all of them:
// every region is tried.
void BM_HitTest32Polygons(benchmark::State& state)
{
    PBDRegionTable regions;
    for (int id = 0; id < 32; ++id) {
        std::vector<std::int16_t> pts;
        for (int i = 0; i < 31; ++i) {
            const double a = i * 2 * 3.14159265358979 / 31;
            pts.push_back(static_cast<std::int16_t>(150 + (60 + id) * std::cos(a)));
            pts.push_back(static_cast<std::int16_t>(75 + (40 + id) * std::sin(a)));
        }
        regions.Define(id, pts.data(), pts.size(), 31, 0x20);
    }
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(regions.HitTest(x % 40, 5 + x % 20, true, false));
        ++x;
    }
}
BENCHMARK(BM_HitTest32Polygons);

}  // namespace
