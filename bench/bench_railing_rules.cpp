// The profile browser as the user meets it, without its window: opening it on the shipped
// catalogue (both files read, the sections ordered, the record matched, the lists filled), a
// click on a kind, on a material (the masses again) and on a column header.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "dialogs/railing/rules/ProfileBrowserRules.h"
#include "model/ProfileRecord.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = KC_SOURCE_DATA_DIR;

void Open(DlgProfilelistModel& m)
{
    m.m_mode = 1;
    SetDefaultBanisterProfile(PROFILE_PART_HANDRAIL, m.m_profile);
    m.m_path_shipped = kData / "database/profile.xml";
    m.m_path_user = kData / "database/profileuser.xml";
    m.Begin();
    if (m.OpenCatalogue() != DlgProfilelistModel::OpenResult::Opened)
        throw std::runtime_error("the shipped catalogue cannot be read");
    m.FillAll();
}

void BM_BrowserOpen(benchmark::State& state)
{
    for (auto _ : state) {
        DlgProfilelistModel m;
        Open(m);
        benchmark::DoNotOptimize(m.m_profile_row);
    }
}
BENCHMARK(BM_BrowserOpen)->Unit(benchmark::kMillisecond);

void BM_BrowserClicks(benchmark::State& state)
{
    DlgProfilelistModel m;
    Open(m);
    int kind = 0;
    for (auto _ : state) {
        kind = (kind + 1) % static_cast<int>(m.m_kind_rows.size());
        m.ChooseKind(kind);
        m.ChooseMaterial(m.m_material_row == 0 ? 1 : 0);
        m.SortByColumn(1);
        benchmark::DoNotOptimize(m.m_entry_of_row.size());
    }
}
BENCHMARK(BM_BrowserClicks)->Unit(benchmark::kMicrosecond);

}  // namespace
