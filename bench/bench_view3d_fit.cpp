// Fitting the stair into the 3D tab, as its first frame does (and "Alles zeigen"): the stair's
// outline measured through the 3D model's vertices as the screen sees them, for the document's
// new stair of each kind with one and with three flights (the spiral stair of two turns).
// Target: well under a frame of the view (16 ms).

#include <benchmark/benchmark.h>

#include "document/CKalvornDoc.h"
#include "tests/app/core/AppTestSupport.h"
#include "views/view3d/OGL3DViewCore.h"

namespace {

void Fit(benchmark::State& state, int kind, int nflights)
{
    apptest::RecordingApp app;
    app.m_app_type = kind;
    app.m_new_stair.m_nflights1 = app.m_new_stair.m_nflights2 = nflights;
    CKalvornDoc doc(&app);
    OGL3DViewCore core(app);
    core.LinkPartSlots();
    core.SetStandardView(2);
    if (!core.FitStair(1280, 800))
        state.SkipWithError("no stair to fit");
    for (auto _ : state)
        benchmark::DoNotOptimize(core.FitStair(1280, 800));
    state.counters["zoom"] = core.m_ogl.m_zoom;
}

void BM_FitWinding(benchmark::State& s) { Fit(s, 1000, 1); }
void BM_FitWindingThreeFlights(benchmark::State& s) { Fit(s, 1000, 3); }
void BM_FitRect(benchmark::State& s) { Fit(s, 2000, 1); }
void BM_FitRectThreeFlights(benchmark::State& s) { Fit(s, 2000, 3); }
void BM_FitSpiral(benchmark::State& s) { Fit(s, 3000, 1); }

}  // namespace

BENCHMARK(BM_FitWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitWindingThreeFlights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitRectThreeFlights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitSpiral)->Unit(benchmark::kMillisecond);
