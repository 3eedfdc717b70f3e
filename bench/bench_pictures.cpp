// The dialog pictures: what a dialog's set-up of a picture and an option change cost, against
// the graphic info control itself (called through its dispatch interface, as the program does).

#include "control/CPlotbadgeCtrl.h"
#include "dialogs/stair/pictures/ACSymbol.h"
#include "foundation/draw2d/KCGraphics.h"

#include <benchmark/benchmark.h>

namespace {

PbdCommandList OptionPicture(int option)
{
    PbdCommandList p;
    p.Object(6, 0, 0).Object(7, 60, 10).Object(option % 2 ? 3 : 1, 20, 30).Object(option % 2 ? 4 : 2, 20, 30);
    for (int k = 0; k < 8; ++k)
        p.Object(0, 10 + 6 * k, 40 - 4 * k);
    return p;
}

// Opening a dialog: binding the symbol to the control with the profile set, font and library.
void BM_InitProfileSymbol(benchmark::State& state)
{
    KCPtr<CPlotbadgeCtrl> control(new CPlotbadgeCtrl());
    CPlotbadge ctrl(control.get());
    ACSymbol sym;
    for (auto _ : state) {
        sym.InitProfileSymbol(&ctrl);
        benchmark::DoNotOptimize(sym.m_setup);
    }
}
BENCHMARK(BM_InitProfileSymbol)->Unit(benchmark::kMicrosecond);

// An option change: the picture composed anew with its dimension line, then painted at scale 2
// into 128 × 128 pixels (what the control's refresh asks of its window).
void BM_ComposeAndPaintOptionPicture(benchmark::State& state)
{
    KCPtr<CPlotbadgeCtrl> control(new CPlotbadgeCtrl());
    CPlotbadge ctrl(control.get());
    ACSymbol sym;
    sym.InitProfileSymbol(&ctrl);
    KCRasterImage image(128, 128);
    int option = 0;
    for (auto _ : state) {
        sym.ComposePicture(2, 0, 0, OptionPicture(option++), 1,
                           [](ACSymbol& s) { s.DrawDimLineHorz(2, 20, 50, 51, 50, 6, 1, 0); });
        control->Draw(image.Graphics().Cairo(), KCRect{0, 0, 128, 128});
        benchmark::DoNotOptimize(image.Surface());
    }
}
BENCHMARK(BM_ComposeAndPaintOptionPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
