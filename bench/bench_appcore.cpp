// The application shell's settings as a start and an end of the program handle them: reading
// the section "Settings" from the key store, and writing it back (one change of the key store
// file), against writing each value with its own change.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/core/KCAppState.h"
#include "platform/KCKeyStore.h"

namespace {

class BenchApp : public KCAppState {
public:
    void RefreshTreePane() override {}
    void RefreshPropertiesPane() override {}
    void UpdateAllViews(int) override {}
    void ActivateDesignViews() override {}
    bool HasMainWindow() const override { return false; }
};

// A configuration folder of its own with every setting stored once.
void PrepareStore()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const auto dir = std::filesystem::temp_directory_path() / ("kc-bench-app-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    BenchApp app;
    app.m_printer[0].m_device_name = u"Büro";
    app.m_printer[0].m_driver_name = u"cups";
    KCKeyStoreProfile profile;
    app.WriteSettings(profile);
}

void BM_ReadSettingsAtStart(benchmark::State& state)
{
    PrepareStore();
    for (auto _ : state) {
        BenchApp app;
        KCKeyStoreProfile profile;
        app.ReadSettings(profile, u"/opt/kalvorn");
        benchmark::DoNotOptimize(app.m_app_type);
    }
}
BENCHMARK(BM_ReadSettingsAtStart)->Unit(benchmark::kMillisecond);

void BM_WriteSettingsAtExit(benchmark::State& state)
{
    PrepareStore();
    BenchApp app;
    for (auto _ : state) {
        KCKeyStoreProfile profile;
        benchmark::DoNotOptimize(app.WriteSettings(profile));
    }
}
BENCHMARK(BM_WriteSettingsAtExit)->Unit(benchmark::kMillisecond);

// The same values, each stored by a change of its own (what a profile without batching does).
class EachValueProfile : public KCRecordingProfile {
public:
    int Flush() override
    {
        for (const auto& w : m_writes)
            KCKeyUpdate(KCKeyArea::User, [&](KCKeyTree& tree) {
                return tree.SetValue(KCProfileSectionPath(w.section), w.entry, w.value);
            });
        m_writes.clear();
        return 1;
    }
};

void BM_WriteSettingsValueByValue(benchmark::State& state)
{
    PrepareStore();
    BenchApp app;
    for (auto _ : state) {
        EachValueProfile profile;
        benchmark::DoNotOptimize(app.WriteSettings(profile));
    }
}
BENCHMARK(BM_WriteSettingsValueByValue)->Unit(benchmark::kMillisecond);

}  // namespace
