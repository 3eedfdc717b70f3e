// What a user's edit costs: the storey height typed into the properties pane (backup, whole
// recalculation, refresh) on the largest stair of each kind, an edit the stair cannot take
// (recalculation, restore, message), and one live step of the slider dialog (a beam distance,
// a winding value) as the stair follows the slider; a railing type confirmed and a post's
// distance from its nosing typed (backup, railing recalculation, refresh). The storey-height edit
// with the design view's repaint and the 3D frame that follow it is in bench_design.cpp.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchDocShell.h"
#include "bench/BenchLargestStair.h"
#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgSliderRecord.h"
#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "tests/commands/RailingTableRows.h"

namespace {

// Hands the slider dialog's record to a function that plays the slider.
class SliderPlayer : public KCDialogRunner {
public:
    int RunModal(KCDialogRecord& record) override
    {
        m_play(static_cast<DlgSliderRecord&>(record));
        return KC_IDOK;
    }
    std::function<void(DlgSliderRecord&)> m_play;
};

// A document whose stair is the largest of its kind (bench/BenchLargestStair.h).
struct LargestDoc {
    explicit LargestDoc(int kind)
    {
        KCSetUserNotifier(&notes);
        shell.m_app_type = kind;
        SetLargestNewStair(shell.m_new_stair);
        doc = std::make_unique<CKalvornDoc>(&shell);
        doc->SetServices({&runner, nullptr, nullptr});
        ok = EnlargeStair(*doc, kind);
    }
    ~LargestDoc() { KCSetUserNotifier(nullptr); }

    QuietNotifier notes;
    NullShell shell;
    SliderPlayer runner;
    std::unique_ptr<CKalvornDoc> doc;
    bool ok = true;
};

// Runs one edit per iteration on the largest stair of the kind; `fails` tells which outcome
// each edit must have.
void RunEdits(benchmark::State& state, const std::function<int(CKalvornDoc&, int)>& edit, bool fails)
{
    LargestDoc f(static_cast<int>(state.range(0)));
    if (!f.ok) {
        state.SkipWithError("the stair does not compute");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        if ((edit(*f.doc, i++) != 0) != fails) {
            state.SkipWithError(fails ? "the edit did not fail" : "the edit failed");
            return;
        }
    }
}

// The storey height typed into the properties pane, 20 mm up and down by turns (every edit a
// change).
void BM_StoreyHeightEdit(benchmark::State& state)
{
    double h = 0.0;
    RunEdits(
        state,
        [&](CKalvornDoc& d, int i) {
            if (i == 0)
                h = StoreyHeight(d);
            return SetStoreyHeightOf(d, h + ((i & 1) ? 0.0 : 20.0));
        },
        false);
}
BENCHMARK(BM_StoreyHeightEdit)->Arg(KC_KIND_STAIR)->Arg(KC_KIND_RECT_STAIR)->Arg(KC_KIND_SPIRAL_STAIR)
    ->Unit(benchmark::kMillisecond);

// A storey height the stair cannot take: the recalculation fails, the backup comes back.
void BM_FailingEdit(benchmark::State& state)
{
    const bool spiral = state.range(0) == KC_KIND_SPIRAL_STAIR;
    RunEdits(
        state,
        [spiral](CKalvornDoc& d, int) { return spiral ? d.SetSpiralStoreyHeight(9500.0) : d.SetStoreyHeight(50000.0); },
        true);
}
BENCHMARK(BM_FailingEdit)->Arg(KC_KIND_STAIR)->Arg(KC_KIND_SPIRAL_STAIR)->Unit(benchmark::kMillisecond);

// One movement of the slider: the value written, the stair recalculated, the views told.
void PlaySlider(benchmark::State& state, LargestDoc& f, const std::function<int(CKalvornDoc&)>& open, double a,
                double b)
{
    if (!f.ok) {
        state.SkipWithError("the stair does not compute");
        return;
    }
    bool played = false;
    f.runner.m_play = [&](DlgSliderRecord& rec) {
        int i = 0;
        for (auto _ : state)
            rec.Apply((i++ & 1) ? a : b);
        played = true;
    };
    open(*f.doc);
    if (!played)
        state.SkipWithError("the slider dialog did not open");
}

// Mode 3: the distance of the first flight's inner stringer.
void BM_SliderStringerDistance(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    LargestDoc f(kind);
    PlaySlider(state, f, [](CKalvornDoc& d) { return d.MoveStringerBySlider(0); }, 120.0, 140.0);
}
BENCHMARK(BM_SliderStringerDistance)->Arg(KC_KIND_STAIR)->Arg(KC_KIND_RECT_STAIR)->Unit(benchmark::kMillisecond);

// Mode 6: the balance of the first winding zone.
void BM_SliderWinding(benchmark::State& state)
{
    LargestDoc f(KC_KIND_STAIR);
    PlaySlider(state, f, [](CKalvornDoc& d) { return d.EditWindingBySlider(2068); }, 40.0, 60.0);
}
BENCHMARK(BM_SliderWinding)->Unit(benchmark::kMillisecond);

// Answers OK to every dialog; the one-value dialog's value moves 5 mm up and back by turns.
class OkRunner : public KCDialogRunner {
public:
    int RunModal(KCDialogRecord& record) override
    {
        if (record.DialogName() == "Dlg1Double")
            static_cast<Dlg1DoubleRecord&>(record).m_value += (m_turn++ & 1) ? -5.0 : 5.0;
        return KC_IDOK;
    }
    int m_turn = 0;
};

// A railing command confirmed on the largest stair with both railings: the railing type
// (EditBanisterConstr) and the distance of the middle post of the inner flight 2 from its
// nosing (EditPostDistance, measure 3).
void RunRailingEdit(benchmark::State& state, const std::function<int(CKalvornDoc&)>& edit)
{
    LargestDoc f(static_cast<int>(state.range(0)));
    OkRunner runner;
    f.doc->SetServices({&runner, nullptr, nullptr});
    ACBanister& ban = f.doc->m_stair ? f.doc->m_stair->m_banister : f.doc->m_rect_stair->m_banister;
    const double l = ban.m_side_parts[1].m_line.m_length;
    ban.AddPostAt(1, 0, l / 2.0, 1);
    if (!f.ok || ban.GetInnerFlightMask() == 0 || ban.GetOuterFlightMask() == 0) {
        state.SkipWithError("the stair does not compute or lacks a railing side");
        return;
    }
    for (auto _ : state) {
        if (edit(*f.doc) != KC_CMD_DONE) {
            state.SkipWithError("the edit was not done");
            return;
        }
    }
}

void BM_RailingTypeEdit(benchmark::State& state)
{
    RunRailingEdit(state, [](CKalvornDoc& d) { return d.EditBanisterConstr(0); });
}
BENCHMARK(BM_RailingTypeEdit)->Arg(KC_KIND_STAIR)->Arg(KC_KIND_RECT_STAIR)->Unit(benchmark::kMillisecond);

void BM_PostDistanceEdit(benchmark::State& state)
{
    RunRailingEdit(state, [](CKalvornDoc& d) {
        const ACBanister& b = d.m_stair ? d.m_stair->m_banister : d.m_rect_stair->m_banister;
        return d.EditPostDistance(1, 1, b.m_side_parts[1].m_nposts / 2, 3);
    });
}
BENCHMARK(BM_PostDistanceEdit)->Arg(KC_KIND_STAIR)->Arg(KC_KIND_RECT_STAIR)->Unit(benchmark::kMillisecond);

// A spiral dialog closed with OK and its values as filled, on the spiral stair with as many
// treads as it holds and both railings: backup, write-back, recalculation, refresh.
void SpiralDialogOk(benchmark::State& state, const std::function<int(CKalvornDoc&)>& edit)
{
    LargestDoc f(KC_KIND_SPIRAL_STAIR);
    OkRunner ok;
    f.doc->SetServices({&ok, nullptr, nullptr});
    for (ACSpiralBanisterSP& sp : f.doc->m_spiral_stair->m_banister.m_sides)
        sp.m_valid_mask = 7;
    if (!f.ok || f.doc->m_spiral_stair->m_banister.Recalc(0) != 0 || edit(*f.doc) != KC_CMD_DONE) {
        state.SkipWithError("the spiral stair does not compute");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(edit(*f.doc));
    state.counters["treads"] = f.doc->m_spiral_stair->m_steps.m_nsteps;
}

void BM_SpiralDimensionsOk(benchmark::State& state)
{
    SpiralDialogOk(state, [](CKalvornDoc& d) { return d.EditSpiralDimensions(0); });
}
BENCHMARK(BM_SpiralDimensionsOk)->Unit(benchmark::kMillisecond);

void BM_SpiralRailingLayoutOk(benchmark::State& state)
{
    SpiralDialogOk(state, [](CKalvornDoc& d) { return d.EditSpiralBanisterDescr(); });
}
BENCHMARK(BM_SpiralRailingLayoutOk)->Unit(benchmark::kMillisecond);

void BM_SpiralRailingTypeOk(benchmark::State& state)
{
    SpiralDialogOk(state, [](CKalvornDoc& d) { return d.EditSpiralBanisterConstr(1); });
}
BENCHMARK(BM_SpiralRailingTypeOk)->Unit(benchmark::kMillisecond);

// The edits of the table of stairs reached by the handrail distances, the turn angles and the
// width of all flights (the handrail dialog's two top fields at -300, 150 or 300, the edge
// distance alone at 300; then every turn angle at 45 .. 135 and the width at 800 or 1200), on
// two and three flights with winding and with rectangular steps, made to the right: each
// command timed on its own (the stair as made restored, untimed, before each row). The counter
// "slowest_us" is the slowest command's quickest time over the iterations, "edit_us" the mean; the
// label names the slowest command. A rectangular stair's measure copying the whole stair beside
// its backup, and a refusal's search copying it afresh for each value tried: mean 1.0-1.8 ms,
// slowest 21-35 ms; the stair as it was read from the backup and the tries made on one copy:
// mean 0.23-0.37 ms, slowest 2.9-4.2 ms, a turn angle refused (same runs, the machine loaded).
class TableRunner : public KCDialogRunner {
public:
    int RunModal(KCDialogRecord& record) override
    {
        if (record.DialogName() == std::string_view("DlgBanHandrail")) {
            auto& r = static_cast<DlgBanHandrailRecord&>(record);
            r.m_dhr = m_edge;
            r.m_dhr_post = m_post;
        } else if (record.DialogName() == std::string_view("Dlg1Double")) {
            static_cast<Dlg1DoubleRecord&>(record).m_value = m_value;
        } else {
            return KC_IDCANCEL;
        }
        return KC_IDOK;
    }
    double m_edge = 0.0, m_post = 0.0, m_value = 0.0;
};

void BM_RailingTableEdits(benchmark::State& state)
{
    struct Doc {
        QuietNotifier notes;
        NullShell shell;
        TableRunner runner;
        std::unique_ptr<CKalvornDoc> doc;
        std::unique_ptr<ACStair> winding;
        std::unique_ptr<ACRectStair> rect;
        int nf = 0;
    };
    std::vector<std::unique_ptr<Doc>> docs;
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR})
        for (int nf : {2, 3}) {
            auto d = std::make_unique<Doc>();
            KCSetUserNotifier(&d->notes);
            d->shell.m_app_type = kind;
            d->shell.m_new_stair.m_nflights1 = d->shell.m_new_stair.m_nflights2 = nf;
            d->shell.m_new_stair.m_nwlines2 = nf;
            d->doc = std::make_unique<CKalvornDoc>(&d->shell);
            d->doc->SetServices({&d->runner, nullptr, nullptr});
            d->nf = nf;
            if (kind == KC_KIND_STAIR && d->doc->m_stair)
                d->winding = std::make_unique<ACStair>(*d->doc->m_stair);
            else if (kind == KC_KIND_RECT_STAIR && d->doc->m_rect_stair)
                d->rect = std::make_unique<ACRectStair>(*d->doc->m_rect_stair);
            else {
                state.SkipWithError("the stair cannot be made");
                KCSetUserNotifier(nullptr);
                return;
            }
            docs.push_back(std::move(d));
        }
    struct Dist {
        double edge, post;
    };
    const Dist dists[] = {{-300.0, -300.0}, {150.0, 150.0}, {300.0, 300.0}, {300.0, 0.0}};
    const double angles[] = {45.0, 60.0, 90.0, 120.0, 135.0};
    const double widths[] = {800.0, 1200.0};
    std::vector<double> quickest;
    std::vector<std::string> names;
    double total = 0.0;
    long count = 0;
    for (auto _ : state) {
        std::size_t k = 0;
        for (auto& d : docs) {
            KCSetUserNotifier(&d->notes);
            CKalvornDoc& doc = *d->doc;
            auto timed = [&](const std::function<void()>& edit, const auto& what) {
                const auto t0 = std::chrono::steady_clock::now();
                edit();
                const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
                if (k >= quickest.size()) {
                    quickest.push_back(us);
                    names.push_back(what());
                }
                quickest[k] = std::min(quickest[k], us);
                ++k;
                total += us;
                ++count;
            };
            for (const Dist& di : dists)
                for (double a : angles)
                    for (double w : widths) {
                        state.PauseTiming();
                        if (d->winding)
                            *doc.m_stair = *d->winding;
                        else
                            *doc.m_rect_stair = *d->rect;
                        state.ResumeTiming();
                        d->runner.m_edge = di.edge;
                        d->runner.m_post = di.post;
                        // The command, as the label names the slowest.
                        auto name = [&](const std::string& command) {
                            return std::string(d->winding ? "winding, " : "rectangular, ") + std::to_string(d->nf) +
                                   " flights, distances " + std::to_string(static_cast<int>(di.edge)) + "/" +
                                   std::to_string(static_cast<int>(di.post)) + ", angle " +
                                   std::to_string(static_cast<int>(a)) + ", width " +
                                   std::to_string(static_cast<int>(w)) + ": " + command;
                        };
                        timed([&] { doc.EditBanisterHandrail(0, 0); }, [&] { return name("distances"); });
                        for (int c = 0; c + 1 < d->nf; ++c) {
                            d->runner.m_value = a;
                            timed([&] { d->winding ? doc.EditStairMeasure(20 + c, 0) : doc.EditRectStairMeasure(20 + c, 0); },
                                  [&] { return name("angle " + std::to_string(c + 1)); });
                        }
                        d->runner.m_value = w;
                        timed([&] { d->winding ? doc.EditStairMeasure(7, 0) : doc.EditRectStairMeasure(7, 0); },
                              [&] { return name("width"); });
                    }
        }
    }
    KCSetUserNotifier(nullptr);
    const auto slowest = std::max_element(quickest.begin(), quickest.end());
    state.counters["slowest_us"] = slowest == quickest.end() ? 0.0 : *slowest;
    state.counters["edit_us"] = count ? total / count : 0.0;
    if (slowest != quickest.end())
        state.SetLabel(names[static_cast<std::size_t>(slowest - quickest.begin())]);
}
BENCHMARK(BM_RailingTableEdits)->Unit(benchmark::kMillisecond);

// The storey height typed into the properties pane, 20 mm up, on every stair of the railing table
// (tests/commands/RailingTableRows.h: 3,486 stairs at the wide distances and 2,988 at the small
// ones, each after its edits): backup, whole recalculation with the railing, refresh. Each stair
// is made by its edits (untimed) and its storey height changed three times, the stair as edited
// restored (untimed) before each. The counter "slowest_us" is the slowest stair's quickest time,
// "height_us" the mean of all changes, "refused" the stairs whose recalculation refuses the
// height; the label names the slowest stair.
// (The stairs are made anew rather than kept: a copy of each would take gigabytes.) With a copy of
// the whole rectangular stair beside its backup: mean 3.8-7.3 ms, slowest 18-33 ms (rectangular
// stairs); without: mean 0.18-0.23 ms, slowest 0.36-0.45 ms (same runs, the machine loaded).
void BM_RailingTableStoreyHeight(benchmark::State& state)
{
    using namespace railing_table;
    struct Doc {
        QuietNotifier notes;
        NullShell shell;
        TableRunner runner;
        std::unique_ptr<CKalvornDoc> doc;
        std::unique_ptr<ACStair> winding;  // the stair as made
        std::unique_ptr<ACRectStair> rect;
        Type type;
        Made made;
    };
    struct Editor {
        Doc& d;
        void SetDistances(const Distances& di)
        {
            d.runner.m_edge = di.edge;
            d.runner.m_post = di.post;
            d.doc->EditBanisterHandrail(0, 0);
        }
        void Measure(int code, double value)
        {
            d.runner.m_value = value;
            if (d.doc->m_stair)
                d.doc->EditStairMeasure(code, 0);
            else
                d.doc->EditRectStairMeasure(code, 0);
        }
    };
    std::vector<std::unique_ptr<Doc>> docs;
    for (const Type& type : kTypes)
        for (Made made : kMades) {
            auto d = std::make_unique<Doc>();
            KCSetUserNotifier(&d->notes);
            d->type = type;
            d->made = made;
            d->shell.m_app_type = type.kind;
            SetNewStair(d->shell.m_new_stair, type, made);
            d->doc = std::make_unique<CKalvornDoc>(&d->shell);
            d->doc->SetServices({&d->runner, nullptr, nullptr});
            CKalvornDoc& doc = *d->doc;
            if (made == Made::RightThenLeft)
                doc.SetDirection(-1);
            if (type.kind == KC_KIND_STAIR && doc.m_stair)
                d->winding = std::make_unique<ACStair>(*doc.m_stair);
            else if (type.kind == KC_KIND_RECT_STAIR && doc.m_rect_stair)
                d->rect = std::make_unique<ACRectStair>(*doc.m_rect_stair);
            else {
                state.SkipWithError("the stair cannot be made");
                KCSetUserNotifier(nullptr);
                return;
            }
            docs.push_back(std::move(d));
        }
    ACStair edited_winding;
    ACRectStair edited_rect;
    std::string slowest_row;
    double slowest = 0.0, total = 0.0;
    long count = 0, stairs = 0, refused = 0;
    for (auto _ : state) {
        for (auto& d : docs) {
            KCSetUserNotifier(&d->notes);
            CKalvornDoc& doc = *d->doc;
            std::vector<Row> rows = Rows(d->type.kind, d->type.nf, d->made, kWideDistances);
            const std::vector<Row> small = Rows(d->type.kind, d->type.nf, d->made, kSmallDistances);
            rows.insert(rows.end(), small.begin(), small.end());
            for (const Row& r : rows) {
                state.PauseTiming();
                if (d->winding)
                    *doc.m_stair = *d->winding;
                else
                    *doc.m_rect_stair = *d->rect;
                Editor e{*d};
                Play(e, r);
                if (d->winding)
                    edited_winding = *doc.m_stair;
                else
                    edited_rect = *doc.m_rect_stair;
                const double h = StoreyHeight(doc) + 20.0;
                double quickest = 1e300;
                bool done = true;
                for (int k = 0; k < 3; ++k) {
                    if (k > 0) {
                        if (d->winding)
                            *doc.m_stair = edited_winding;
                        else
                            *doc.m_rect_stair = edited_rect;
                    }
                    state.ResumeTiming();
                    const auto t0 = std::chrono::steady_clock::now();
                    const int code = doc.SetStoreyHeight(h);
                    const auto t1 = std::chrono::steady_clock::now();
                    state.PauseTiming();
                    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
                    done = done && code == KC_CMD_DONE;
                    quickest = std::min(quickest, us);
                    total += us;
                    ++count;
                }
                state.ResumeTiming();
                ++stairs;
                refused += done ? 0 : 1;
                if (quickest > slowest) {
                    slowest = quickest;
                    slowest_row = r.Name();
                }
            }
        }
    }
    KCSetUserNotifier(nullptr);
    state.counters["stairs"] = static_cast<double>(stairs);
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["slowest_us"] = slowest;
    state.counters["height_us"] = count ? total / count : 0.0;
    state.SetLabel(slowest_row);
}
BENCHMARK(BM_RailingTableStoreyHeight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
