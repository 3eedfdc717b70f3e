#include <benchmark/benchmark.h>

#include "foundation/KCText.h"

static void BM_FormatTrace(benchmark::State& state)
{
    char16_t buf[258];
    for (auto _ : state) {
        auto n = FormatText(buf, 258, u"KCErrReturnI::%s::%s::%d::int=%d,double=%.10f", u"ACStair",
                            u"InitFromNewType", 287, 0, 0.0);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FormatTrace);

#include <cmath>
#include <numbers>

#include "foundation/BCArcLine.h"

namespace {

// A walking-line-like path: straight, quarter arc, straight, quarter arc, straight.
BCArcLine BenchPath()
{
    BCArcLine p;
    p.AllocElements(16);
    p.AllocPoints(128);
    p.SetStart(0, 0, 0);
    p.AppendElement(1200, 0);
    p.AppendElement(600, std::numbers::pi / 2);
    p.AppendElement(900, 0);
    p.AppendElement(600, std::numbers::pi / 2);
    p.AppendElement(1200, 0);
    return p;
}

}  // namespace

static void BM_ArcLineOffset(benchmark::State& state)
{
    const BCArcLine src = BenchPath();
    BCArcLine p(src);
    for (auto _ : state) {
        p = src;
        benchmark::DoNotOptimize(p.Offset(state.range(0)));
    }
}
BENCHMARK(BM_ArcLineOffset)->Arg(250)->Arg(-250);

static void BM_ArcLineRayIntersection(benchmark::State& state)
{
    BCArcLine p = BenchPath();
    for (auto _ : state) {
        p.m_point_cnt = 0;
        for (int i = 0; i < 16; ++i)
            benchmark::DoNotOptimize(p.AddRayIntersectionPoint(-100 + 150 * i, -100 + 200 * i, 0, std::numbers::pi / 4));
    }
}
BENCHMARK(BM_ArcLineRayIntersection);

static void BM_ArcLineFindStepForCount(benchmark::State& state)
{
    BCArcLine p = BenchPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.FindStepForCount(static_cast<int>(state.range(0)), 0));
}
BENCHMARK(BM_ArcLineFindStepForCount)->Arg(16)->Arg(20);
