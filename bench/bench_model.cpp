#include <benchmark/benchmark.h>

#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"

// ---------------------------------------------------------------------------------------------
// Railing of a stair with three flights and two landings.

namespace {

struct ThreeFlightRailing {
    FakeStair stair;
    ACBanister ban;
    ThreeFlightRailing()
    {
        stair.nflights = 3;
        stair.steps[0] = stair.steps[1] = stair.steps[2] = 8;
        ban.InitFromNumberOfFlights(3);
        stair.Place(ban, 1);
    }
};

}  // namespace

static void BM_BanisterRecalc(benchmark::State& state)
{
    ThreeFlightRailing r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.ban.Recalc(-1, -1));
    }
}
BENCHMARK(BM_BanisterRecalc);

static void BM_BanisterCreate(benchmark::State& state)
{
    ThreeFlightRailing r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.ban.Create(1));
    }
}
BENCHMARK(BM_BanisterCreate);
