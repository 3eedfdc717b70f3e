// The steel-section catalogue as the profile browser uses it: opening reads both files,
// a click on a column header orders the sections, closing after a change writes the user's file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "dialogs/railing/profiles/KDProfileList.h"

namespace {

namespace fs = std::filesystem;

// A catalogue of `sections` sections in lists of 100, spread over the kinds 1, 3 and 5.
std::string Catalogue(int sections, bool materials)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Catalogue>\n";
    if (materials)
        xml += "  <Materials>\n    <Material>\n      <Title>S235JR</Title>\n      <ID>0</ID>\n"
               "      <Rho>7.85</Rho>\n    </Material>\n  </Materials>\n";
    xml += "  <Lists>\n";
    const int kinds[3] = {1, 3, 5};
    for (int first = 0; first < sections; first += 100) {
        const int kind = kinds[(first / 100) % 3];
        xml += "    <List>\n      <Type>" + std::to_string(kind) + "</Type>\n      <Title>" +
               (materials ? "Norm " + std::to_string(first / 100) : std::string("user")) +
               "</Title>\n      <Description>\n        <de>Beschreibung</de>\n      </Description>\n"
               "      <NameLong>\n        <de>Profil</de>\n      </NameLong>\n      <Profiles>\n";
        for (int i = first; i < first + 100 && i < sections; ++i) {
            const std::string h = std::to_string(20 + i % 200), b = std::to_string(10 + i % 97);
            xml += "        <Profile>\n          <S0>" + h + "x" + b + "x4</S0>\n          <S1>RRO" + h + "X" + b +
                   "X4</S1>\n          <D0>" + h + ".0</D0>\n          <D1>" + b + ".0</D1>\n"
                   "          <D2>4.0</D2>\n          <D3>7.19</D3>\n        </Profile>\n";
        }
        xml += "      </Profiles>\n    </List>\n";
    }
    xml += "  </Lists>\n</Catalogue>\n";
    return xml;
}

struct Files {
    Files(int shipped_sections, int user_sections)
    {
        dir = fs::temp_directory_path() / ("kalvorn-bench-profiles-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "profile.xml") << Catalogue(shipped_sections, true);
        std::ofstream(dir / "profileuser.xml") << Catalogue(user_sections, false);
    }
    ~Files() { fs::remove_all(dir); }
    void Attach(KDProfileList& list) const
    {
        list.m_path_shipped = dir / "profile.xml";
        list.m_path_user = dir / "profileuser.xml";
    }
    fs::path dir;
};

// Opening the browser on a catalogue of 10,000 shipped sections.
void BM_ReadLists10000(benchmark::State& state)
{
    const Files files(10000, 100);
    for (auto _ : state) {
        KDProfileList list;
        files.Attach(list);
        if (list.ReadLists(1, 50) != 0)
            state.SkipWithError("ReadLists failed");
        benchmark::DoNotOptimize(list.m_entries.data());
    }
    state.SetItemsProcessed(state.iterations() * 10100);
}
BENCHMARK(BM_ReadLists10000)->Unit(benchmark::kMillisecond);

// A click on "Höhe h" in a list of 10,000 sections.
void BM_SortProfiles10000(benchmark::State& state)
{
    const Files files(10000, 100);
    KDProfileList list;
    files.Attach(list);
    list.ReadLists(1, 50);
    std::vector<int> order;
    for (auto _ : state) {
        list.SortProfiles(1, 1, 2, 3, order);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortProfiles10000)->Unit(benchmark::kMillisecond);

// Closing the browser after a change: the user's file of 1,000 sections is written again.
void BM_WriteData1000(benchmark::State& state)
{
    const Files files(1000, 1000);
    KDProfileList list;
    files.Attach(list);
    list.ReadLists(1, 50);
    for (auto _ : state) {
        if (list.WriteData() != 0)
            state.SkipWithError("WriteData failed");
    }
}
BENCHMARK(BM_WriteData1000)->Unit(benchmark::kMillisecond);

}  // namespace
