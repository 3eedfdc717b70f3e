// The largest model of each kind: the backup an edit takes before it changes the stair (the whole
// model copied into its backup, CKalvornDoc::TakeBackup; the counters tell how often the copy
// allocates: the first copy into a fresh backup fills its point lists, every later copy must
// allocate nothing), and saving and loading it as a project file with its lists full (posts,
// railing control points, stringer control points); the load reads and recalculates the stair;
// entering the print views after an edit (the print data rebuilt).

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

#include "bench/BenchDocShell.h"
#include "document/CKalvornDoc.h"
#include "document/KCProjectFile.h"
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

// --- Project files ---

// Every side part of the flights gets posts up to its list (or as many as the free stations take)
// and, for the balanced railing, control points up to its list; both stringers get control points
// up to their lists.
void FillRailing(ACBanister& b, int nflights, bool controls)
{
    for (int k = 0; k < 6; ++k) {
        if (k % 3 >= nflights)
            continue;
        ACBanisterSidePart& sp = b.m_side_parts[k];
        const double len = sp.m_line.m_length;
        for (int i = 0; i < 4 * BAN_MAX_POSTS && sp.m_nposts < BAN_MAX_POSTS; ++i)
            sp.AddPost(0, len * (i + 0.5) / (4 * BAN_MAX_POSTS));
        for (int i = 0; controls && i < 4 * BAN_MAX_CONTROLS && sp.m_ncontrols < BAN_MAX_CONTROLS; ++i)
            sp.AddControlPoint(len * (i + 0.5) / (4 * BAN_MAX_CONTROLS));
    }
    b.Recalc(-1, -1);
}

void FillStringers(ACStrings (&strings)[2])
{
    for (ACStrings& s : strings) {
        if (s.m_nupper < 2)
            continue;
        const double a = s.m_upper[0].m_station, b = s.m_upper[s.m_nupper - 1].m_station;
        for (int i = 1; i < 4 * ACSTR_MAX_POINTS && (s.m_nupper < ACSTR_MAX_POINTS || s.m_nlower < ACSTR_MAX_POINTS); ++i)
            s.AddControlPoint(a + (b - a) * i / (4 * ACSTR_MAX_POINTS), i % 2 ? 1e6 : -1e6);
        s.Recalc();
    }
}

std::unique_ptr<ACStair> FullStair()
{
    auto s = LargestStair();
    if (s) {
        FillStringers(s->m_strings);
        s->CalculateBanister(0);
        FillRailing(s->m_banister, 3, true);
    }
    return s;
}

std::unique_ptr<ACRectStair> FullRectStair()
{
    auto s = LargestRectStair();
    if (s) {
        FillStringers(s->m_strings);
        FillRailing(s->m_banister, 3, false);
    }
    return s;
}

std::unique_ptr<ACSpiralStair> FullSpiralStair()
{
    auto s = LargestSpiralStair();
    if (s) {
        for (ACSpiralBanisterSP& sp : s->m_banister.m_sides)
            for (int k = 0; k < 4 * SPIRAL_MAX_POSTS && sp.m_nposts < SPIRAL_MAX_POSTS; ++k)
                sp.AddPost(0, sp.m_post_line.m_length * (k + 0.5) / (4 * SPIRAL_MAX_POSTS));
        s->m_banister.Recalc(1);
    }
    return s;
}

int KindOf(const ACStair*) { return KC_KIND_STAIR; }
int KindOf(const ACRectStair*) { return KC_KIND_RECT_STAIR; }
int KindOf(const ACSpiralStair*) { return KC_KIND_SPIRAL_STAIR; }

template <class Model>
int CountPosts(const Model& m)
{
    int n = 0;
    if constexpr (std::is_same_v<Model, ACSpiralStair>) {
        for (const ACSpiralBanisterSP& sp : m.m_banister.m_sides)
            n += sp.m_nposts;
    } else {
        for (const ACBanisterSidePart& sp : m.m_banister.m_side_parts)
            n += sp.m_nposts;
    }
    return n;
}

// Saving: the header and the records into the write buffer, as the save command does before it
// writes the file.
template <class Model>
void SaveProject(benchmark::State& state, std::unique_ptr<Model> model)
{
    if (!model) {
        state.SkipWithError("the stair does not compute");
        return;
    }
    NullShell shell;
    shell.m_app_type = KindOf(model.get());
    CKalvornDoc doc(&shell);
    const int posts = CountPosts(*model);
    doc.ReplaceStair(std::move(model));
    std::size_t bytes = 0;
    for (auto _ : state) {
        BCTreeFile tree;
        if (!KCWriteProject(doc, tree).Ok()) {
            state.SkipWithError("the save failed");
            return;
        }
        bytes = BCTF_HEADER_SIZE + BCTF_RECORD_SIZE * static_cast<std::size_t>(BCTreeFile::RecordVal(tree.GetRecords()));
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["posts"] = posts;
}

// Loading: header, tree check, records and the recalculation of the stair and its railing.
template <class Model>
void LoadProject(benchmark::State& state, std::unique_ptr<Model> model)
{
    if (!model) {
        state.SkipWithError("the stair does not compute");
        return;
    }
    NullShell shell;
    shell.m_app_type = KindOf(model.get());
    CKalvornDoc doc(&shell);
    doc.ReplaceStair(std::move(model));
    BCTreeFile tree;
    if (!KCWriteProject(doc, tree).Ok()) {
        state.SkipWithError("the save failed");
        return;
    }
    const std::size_t bytes =
        BCTF_HEADER_SIZE + BCTF_RECORD_SIZE * static_cast<std::size_t>(BCTreeFile::RecordVal(tree.GetRecords()));
    for (auto _ : state) {
        KCLoadedProject loaded;
        if (!KCReadProjectFromMemory(tree.GetBuffer(), bytes, loaded).Ok()) {
            state.SkipWithError("the load failed");
            return;
        }
        benchmark::DoNotOptimize(loaded.m_kind);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Print contexts that bind their stair access as the printing's own refresh does.
class BindingContexts : public KCPrintContextOps {
public:
    void Refresh(PrintContext& pc) override
    {
        if (auto* kc = dynamic_cast<PrintContextKCStair*>(&pc))
            kc->m_access_valid = (kc->m_stair ? kc->m_stair_access.Create(kc->m_stair)
                                              : kc->m_stair_access.CreateRect(kc->m_rect_stair)) == 0;
        else if (auto* sp = dynamic_cast<PrintContextKCSpiral*>(&pc))
            sp->m_access_valid = sp->m_stair_access.Create(sp->m_spiral_stair) == 0;
    }
    int UpdateView(PrintContext&, int) override { return 0; }
    int BuildView(PrintContext&, int, int) override { return 0; }
};

// Entering the print views after an edit: the binding cleared, the stair access bound again, the
// drawing data recalculated and the steps and stringers views built (A4 portrait at 1:20).
template <class Model>
void RecalcPrintData(benchmark::State& state, std::unique_ptr<Model> model)
{
    if (!model) {
        state.SkipWithError("the stair does not compute");
        return;
    }
    NullShell shell;
    shell.m_app_type = KindOf(model.get());
    auto doc = std::make_unique<CKalvornDoc>(&shell);
    doc->ReplaceStair(std::move(model));
    BindingContexts contexts;
    KCDocServices services;
    services.m_print_contexts = &contexts;
    doc->SetServices(services);
    PrintContext& pc = doc->CurrentPrintContext();
    pc.m_scale = 20;
    pc.m_page_width = 190.0 * 20;
    pc.m_page_height = 257.0 * 20;
    for (auto _ : state) {
        doc->ClearPrintBinding();
        if (doc->RecalcPrintData() != 1) {
            state.SkipWithError("the print data failed");
            return;
        }
    }
    state.counters["pages"] = pc.m_pages[PRINT_VIEW_STEPS].m_count + pc.m_pages[PRINT_VIEW_STRINGERS].m_count;
}

}  // namespace

static void BM_BackupStair(benchmark::State& state) { BackupCopy(state, LargestStair()); }
BENCHMARK(BM_BackupStair);

static void BM_BackupRectStair(benchmark::State& state) { BackupCopy(state, LargestRectStair()); }
BENCHMARK(BM_BackupRectStair);

static void BM_BackupSpiralStair(benchmark::State& state) { BackupCopy(state, LargestSpiralStair()); }
BENCHMARK(BM_BackupSpiralStair);

static void BM_SaveStair(benchmark::State& state) { SaveProject(state, FullStair()); }
BENCHMARK(BM_SaveStair);
static void BM_SaveRectStair(benchmark::State& state) { SaveProject(state, FullRectStair()); }
BENCHMARK(BM_SaveRectStair);
static void BM_SaveSpiralStair(benchmark::State& state) { SaveProject(state, FullSpiralStair()); }
BENCHMARK(BM_SaveSpiralStair);

static void BM_LoadStair(benchmark::State& state) { LoadProject(state, FullStair()); }
BENCHMARK(BM_LoadStair)->Unit(benchmark::kMillisecond);
static void BM_LoadRectStair(benchmark::State& state) { LoadProject(state, FullRectStair()); }
BENCHMARK(BM_LoadRectStair)->Unit(benchmark::kMillisecond);
static void BM_LoadSpiralStair(benchmark::State& state) { LoadProject(state, FullSpiralStair()); }
BENCHMARK(BM_LoadSpiralStair)->Unit(benchmark::kMillisecond);

static void BM_RecalcPrintDataStair(benchmark::State& state) { RecalcPrintData(state, LargestStair()); }
BENCHMARK(BM_RecalcPrintDataStair)->Unit(benchmark::kMillisecond);
static void BM_RecalcPrintDataRectStair(benchmark::State& state) { RecalcPrintData(state, LargestRectStair()); }
BENCHMARK(BM_RecalcPrintDataRectStair)->Unit(benchmark::kMillisecond);
static void BM_RecalcPrintDataSpiralStair(benchmark::State& state) { RecalcPrintData(state, LargestSpiralStair()); }
BENCHMARK(BM_RecalcPrintDataSpiralStair)->Unit(benchmark::kMillisecond);
