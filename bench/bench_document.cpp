// The backup an edit takes before it changes the stair: the whole model of the current kind
// copied into its backup (CKalvornDoc::TakeBackup), for the largest model of each kind. The
// counters tell how often the copy allocates: the first copy into a fresh backup fills its
// point lists; every later copy must allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchDocShell.h"
#include "document/CKalvornDoc.h"
#include "tests/common/ReplacedAllocation.h"

namespace {

// Three flights of 7000, 4000 and 7000 climbing 5000 in 31 rises, lateral stringers, railing.
std::unique_ptr<ACStair> LargestStair()
{
    auto s = std::make_unique<ACStair>();
    s->m_constr.m_type = 3;
    s->m_nbanisters = 1;
    s->InitFromNewType(3, 1, 1, 0);
    ACStairDim dim(s->m_dim);
    dim.m_storey_h = 5000.0;
    dim.m_l[0] = dim.m_l[2] = 7000.0;
    dim.m_l[1] = 4000.0;
    if (s->RecalcFromNewDimensions(dim, 1, 1) != 0)
        return nullptr;
    return s;
}

// Three flights with two landings, saddled stringers, railing.
std::unique_ptr<ACRectStair> LargestRectStair()
{
    auto s = std::make_unique<ACRectStair>();
    s->m_constr.m_type = 2;
    s->m_nbanisters = 1;
    if (s->InitFromNewType(3, 0, 3, 1) != 0)
        return nullptr;
    return s;
}

// The most treads the spiral holds, ten posts a side.
std::unique_ptr<ACSpiralStair> LargestSpiralStair()
{
    auto s = std::make_unique<ACSpiralStair>();
    s->m_nbanisters = 1;
    s->ResetAndCalculateBanister();
    ACSpiralStairSteps steps(s->m_steps);
    steps.m_nsteps = s->MaxTreads();
    steps.SetCommonAngle(720.0 / steps.m_nsteps);
    if (s->SpiralRecalcFromNewDimensions(s->m_dim, steps, 1, 1) != 0)
        return nullptr;
    for (ACSpiralBanisterSP& sp : s->m_banister.m_sides)
        for (int k = 0; k < 10; ++k)
            sp.AddPost(0, sp.m_post_line.m_length * k / 9.0);
    return s;
}

template <class Model>
void BackupCopy(benchmark::State& state, std::unique_ptr<Model> model)
{
    if (!model) {
        state.SkipWithError("the stair does not compute");
        return;
    }
    NullShell shell;
    CKalvornDoc doc(&shell);
    doc.ReplaceStair(std::move(model));
    const std::size_t before_first = kctest::g_allocation_count;
    doc.TakeBackup();
    state.counters["allocs_first_copy"] = static_cast<double>(kctest::g_allocation_count - before_first);
    const std::size_t before = kctest::g_allocation_count;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.TakeBackup());
    }
    state.counters["allocs_per_copy"] =
        benchmark::Counter(static_cast<double>(kctest::g_allocation_count - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

static void BM_BackupStair(benchmark::State& state) { BackupCopy(state, LargestStair()); }
BENCHMARK(BM_BackupStair);

static void BM_BackupRectStair(benchmark::State& state) { BackupCopy(state, LargestRectStair()); }
BENCHMARK(BM_BackupRectStair);

static void BM_BackupSpiralStair(benchmark::State& state) { BackupCopy(state, LargestSpiralStair()); }
BENCHMARK(BM_BackupSpiralStair);
