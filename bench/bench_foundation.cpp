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
