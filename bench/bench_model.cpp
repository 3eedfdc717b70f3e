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

// ---------------------------------------------------------------------------------------------
// Plan of a stair with winding steps: outlines, walking line, winders and step points.

#include "tests/model/StairPlanFixture.h"

static void BM_StairPlanThreeFlights(benchmark::State& state)
{
    kctest::PlanInput in;
    in.flights = 3;
    in.l1 = 2500.0;
    in.l2 = 2000.0;
    in.l3 = 2500.0;
    for (auto _ : state) {
        kctest::StairPlan p(in);
        benchmark::DoNotOptimize(p.Build(16));
    }
}
BENCHMARK(BM_StairPlanThreeFlights);

static void BM_WinderBalance(benchmark::State& state)
{
    kctest::PlanInput in;
    in.flights = 2;
    in.l1 = in.l2 = 3000.0;
    kctest::StairPlan p(in);
    p.Shapes();
    p.WalkingLine();
    p.Points(16);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.wl.Balance());
    }
}
BENCHMARK(BM_WinderBalance);
