// Every stair a user can reach opens again. Random sequences of the user's own commands (new
// stairs of every kind and flight count, storey height, rises, direction and walls, landings,
// construction types, railing sides and flights, posts set, spread and deleted, control points,
// spiral angles and rise solutions, undo and redo) drive the document; after every step the
// stair is saved, read back and saved again: the read succeeds, the stair read equals the one
// saved in every value a part of the program reads (the second file shows the stored ones: it is
// the first byte for byte), and the norm reports (DIN 18065 and DIN EN ISO 14122-3, stair and
// railing) of the stair read are those of the stair saved, line for line.
//
// The test run plays a fixed seed. KALVORN_ROUNDTRIP_SECONDS=<s> plays sequences from a random
// seed (KALVORN_ROUNDTRIP_SEED=<n> sets it) for that long and prints its figures;
// KALVORN_ROUNDTRIP_SEQUENCE=<n> with it plays that sequence alone and prints what differs.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "commands/DlgBanPostsRecord.h"
#include "commands/DlgBanSideParts2Record.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "commands/DlgBanControlsRecord.h"
#include "commands/DlgConstructionRecord.h"
#include "commands/DlgSpiralBanDescrRecord.h"
#include "commands/DlgSpiralDimRecord.h"
#include "commands/DlgSpiralRisesRecord.h"
#include "document/DlgNewRecord.h"
#include "document/KCProjectFile.h"
#include "normcheck/NormChecks.h"
#include "normcheck/NormReportView.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/RoundTripCheck.h"
#include "tests/document/ProjectFileHelpers.h"

using cmdtest::CommandDoc;
using projtest::Bytes;

namespace {

using Rng = std::mt19937;

int Pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
double Between(Rng& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
template <class T>
T OneOf(Rng& rng, std::initializer_list<T> values)
{
    return values.begin()[Pick(rng, 0, static_cast<int>(values.size()) - 1)];
}

int Kind(CKalvornDoc& d) { return d.App()->m_app_type; }
int Flights(CKalvornDoc& d)
{
    if (Kind(d) == KC_KIND_STAIR)
        return d.m_stair->m_info.m_nflights;
    if (Kind(d) == KC_KIND_RECT_STAIR)
        return d.m_rect_stair->m_info.m_nflights;
    return 1;
}

// The railing view of one side, in the pick mode `pick` (the outer side's bit for the outer one).
void PickOnRailing(CKalvornDoc& d, int inner, int pick)
{
    d.SetViewItem(inner ? 512 : 513, 0);
    d.m_tree_command = pick | (inner ? 0 : 0x2000);
}

// A step: its name and what it does with the document (scripts of the dialogs it opens included).
struct Step {
    const char* name;
    std::function<void(CommandDoc&, Rng&)> run;
};

std::vector<Step> Steps()
{
    return {
        {"new stair",
         [](CommandDoc& c, Rng& rng) {
             const int kind = OneOf(rng, {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR});
             const int flights = kind == KC_KIND_SPIRAL_STAIR ? 1 : Pick(rng, 1, 3);
             const int landing = Pick(rng, 0, 1), measured = Pick(rng, 0, 4) == 0;
             c.m_runner.On<DlgNewRecord>([=](DlgNewRecord& r) {
                 r.m_stair_kind = kind;
                 r.m_nflights = flights;
                 r.m_landing = landing;
                 r.m_measured = measured;
                 return KC_IDOK;
             });
             c.Doc().OnNewDocument();
         }},
        {"storey height",
         [](CommandDoc& c, Rng& rng) {
             const double h = Between(rng, 2200.0, 3400.0);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR)
                 c.Doc().SetSpiralStoreyHeight(h);
             else
                 c.Doc().SetStoreyHeight(h);
         }},
        {"rises",
         [](CommandDoc& c, Rng& rng) {
             c.Doc().SetRises(Pick(rng, 10, 20), Pick(rng, 0, 1));
         }},
        {"direction", [](CommandDoc& c, Rng& rng) { c.Doc().SetDirection(OneOf(rng, {1, -1})); }},
        {"walls", [](CommandDoc& c, Rng& rng) { c.Doc().SetWalls(Pick(rng, 0, 1)); }},
        {"landing", [](CommandDoc& c, Rng& rng) { c.Doc().SetLandingOption(Pick(rng, 0, 1)); }},
        {"construction",
         [](CommandDoc& c, Rng& rng) {
             const int type = Pick(rng, 0, 3);
             c.m_runner.On<DlgConstructionRecord>([=](DlgConstructionRecord& r) {
                 r.m_constr.m_type = type;
                 return KC_IDOK;
             });
             c.Doc().EditConstruction();
         }},
        {"railing sides",
         [](CommandDoc& c, Rng& rng) {
             const int inner = Pick(rng, 0, 3) != 0, outer = Pick(rng, 0, 3) != 0, same = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanSidePartsRecord>([=](DlgBanSidePartsRecord& r) {
                 r.m_inner_railing = inner;
                 r.m_outer_railing = outer;
                 r.m_same_type = same;
                 return KC_IDOK;
             });
             c.m_runner.On<DlgSpiralBanDescrRecord>([=](DlgSpiralBanDescrRecord& r) {
                 r.m_inner_railing = inner;
                 r.m_outer_railing = outer;
                 r.m_io_different = !same;
                 return KC_IDOK;
             });
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR)
                 c.Doc().EditSpiralBanisterDescr();
             else
                 c.Doc().EditBanisterSideParts();
         }},
        {"railing flights",
         [](CommandDoc& c, Rng& rng) {
             const int m = Pick(rng, 0, 7);
             c.m_runner.On<DlgBanSideParts2Record>([=](DlgBanSideParts2Record& r) {
                 r.m_flight_railing_1 = m & 1;
                 r.m_flight_railing_2 = (m >> 1) & 1;
                 r.m_flight_railing_3 = (m >> 2) & 1;
                 return KC_IDOK;
             });
             c.Doc().EditBanisterSideParts2(Pick(rng, 0, 1));
         }},
        {"post set",
         [](CommandDoc& c, Rng& rng) {
             const int inner = Pick(rng, 0, 1);
             const double at = Between(rng, -300.0, 6000.0);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR) {
                 PickOnRailing(c.Doc(), inner, 2049);
                 c.Doc().EditSpiralBanisterItem(0, Pick(rng, 0, 3), at);
             } else {
                 PickOnRailing(c.Doc(), inner, 0x801);
                 const int f = Pick(rng, 0, Flights(c.Doc()) - 1);
                 if (Kind(c.Doc()) == KC_KIND_STAIR)
                     c.Doc().EditBanisterItem(0, f, at, 0.0);
                 else
                     c.Doc().EditRectBanisterItem(0, f, at, 0.0);
             }
         }},
        {"control point set",
         [](CommandDoc& c, Rng& rng) {
             PickOnRailing(c.Doc(), Pick(rng, 0, 1), 0x805);
             c.Doc().EditBanisterItem(0, Pick(rng, 0, Flights(c.Doc()) - 1), Between(rng, -300.0, 6000.0), 0.0);
         }},
        {"posts spread",
         [](CommandDoc& c, Rng& rng) {
             const int even = Pick(rng, 0, 1), raster = Pick(rng, 0, 1);
             const double step = Between(rng, 0.0, 400.0);
             c.m_runner.On<DlgBanPostsRecord>([=](DlgBanPostsRecord& r) {
                 r.m_distribute_evenly = even;
                 r.m_use_raster = raster;
                 r.m_raster = step;
                 return KC_IDOK;
             });
             const int inner = Pick(rng, 0, 1);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR) {
                 c.Doc().EditSpiralBanisterPostDistances(inner);
             } else {
                 PickOnRailing(c.Doc(), inner, 0x804);
                 const int f = Pick(rng, 0, Flights(c.Doc()) - 1);
                 if (Kind(c.Doc()) == KC_KIND_STAIR)
                     c.Doc().EditBanisterItem(1, f, 0.0, 0.0);
                 else
                     c.Doc().EditRectBanisterItem(1, f, 0.0, 0.0);
             }
         }},
        {"posts deleted",
         [](CommandDoc& c, Rng& rng) {
             const int inner = Pick(rng, 0, 1);
             c.m_notes.m_answers.push_back(KC_IDYES);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR) {
                 ACSpiralBanister& b = c.Doc().m_spiral_stair->m_banister;
                 const int n = b.m_sides[inner ? 0 : 1].m_nposts;
                 if (n > 0)
                     b.SelectPost(Pick(rng, 0, n - 1), inner);
                 PickOnRailing(c.Doc(), inner, 2050);
                 c.Doc().EditSpiralBanisterItem(1, 0, 0.0);
             } else {
                 ACBanister& b =
                     Kind(c.Doc()) == KC_KIND_STAIR ? c.Doc().m_stair->m_banister : c.Doc().m_rect_stair->m_banister;
                 b.SelectAllPostsOfFlight(Pick(rng, 0, Flights(c.Doc()) - 1), inner);
                 PickOnRailing(c.Doc(), inner, 0x802);
                 c.Doc().DeletePostOrControlPoint(2050);
             }
             c.m_notes.m_answers.clear();
             c.Doc().ClearSelection();
         }},
        {"control points",
         [](CommandDoc& c, Rng& rng) {
             const int layout = Pick(rng, 0, 1), both = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanControlsRecord>([=](DlgBanControlsRecord& r) {
                 r.m_ctrl_point_layout = layout;
                 r.m_both_sides = both;
                 return KC_IDOK;
             });
             c.Doc().EditBanisterControls(Pick(rng, 0, 1));
         }},
        {"spiral angle",
         [](CommandDoc& c, Rng& rng) {
             const double angle = Pick(rng, 0, 1) ? OneOf(rng, {45.0, 90.0, 200.0, 359.0, 360.0, 361.0, 540.0, 720.0})
                                                  : std::round(Between(rng, 45.0, 720.0));
             c.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& r) {
                 r.m_stair_angle = angle;
                 r.m_by_steps = 0;
                 return KC_IDOK;
             });
             c.Doc().EditSpiralDimensions(5);
         }},
        {"spiral solution",
         [](CommandDoc& c, Rng& rng) {
             const int row = Pick(rng, 0, 6);
             c.m_runner.On<DlgSpiralRisesRecord>([=](DlgSpiralRisesRecord& r) {
                 if (r.m_solutions.empty())
                     return KC_IDCANCEL;
                 r.m_choice = row % static_cast<int>(r.m_solutions.size());
                 return KC_IDOK;
             });
             c.Doc().EditSpiralRises();
         }},
        {"undo", [](CommandDoc& c, Rng&) { c.Doc().OnEditUndo(); }},
        {"redo", [](CommandDoc& c, Rng&) { c.Doc().OnEditRedo(); }},
    };
}

// The save, open and second save of a stair, and the comparison of the stair read with the
// one saved, are in RoundTripCheck.h.
using namespace roundtrip;

struct Figures {
    long sequences = 0;
    long steps = 0;
    std::vector<std::string> failures;
    struct Differing {
        long steps = 0;
        std::string first;  // the first sequence and step that showed it
    };
    std::map<std::string, Differing> differing;  // steps whose stair read differed, by the first field
};

// When the stair read is compared whole with the one saved as well: after every step, or after
// the last step of each sequence (the test run's share of the time).
enum class Whole { AfterEveryStep, AtTheEnd };

// Plays `sequences` sequences (or until `until`) of up to `length` steps from `seed`.

Figures Play(unsigned seed, long sequences, std::chrono::steady_clock::time_point until, int length, Whole whole)
{
    Figures fig;
    Rng rng(seed);
    const std::vector<Step> steps = Steps();
    SecondSave again;
    const char* one = std::getenv("KALVORN_ROUNDTRIP_SEQUENCE");  // plays that sequence alone
    while (fig.sequences < sequences && std::chrono::steady_clock::now() < until) {
        const unsigned start = one ? static_cast<unsigned>(std::strtoul(one, nullptr, 10)) : static_cast<unsigned>(rng());
        if (one && fig.sequences > 0)
            break;
        Rng seq(start);
        CommandDoc c({OneOf(seq, {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}), Pick(seq, 1, 3)});
        c.Doc().OnNewDocument();
        std::string path;
        const int n = Pick(seq, 1, length);
        for (int i = 0; i < n; ++i) {
            const Step& s = steps[static_cast<std::size_t>(Pick(seq, 0, static_cast<int>(steps.size()) - 1))];
            path += std::string(i ? ", " : "") + s.name;
            s.run(c, seq);
            ++fig.steps;
            if (one)
                std::printf("step %d: %s (kind %d, %d flights%s)\n", i + 1, s.name, Kind(c.Doc()), Flights(c.Doc()),
                            Kind(c.Doc()) == KC_KIND_STAIR && c.Doc().m_stair->m_info.m_calc_mode == 0 ? ", measured" : "");
            std::string field;
            const bool compare = whole == Whole::AfterEveryStep || i + 1 == n;
            const std::string fault = RoundTrip(c.Doc(), again, compare ? &field : nullptr);
            if (!field.empty()) {
                Figures::Differing& d = fig.differing[field];
                if (d.steps++ == 0)
                    d.first = "sequence " + std::to_string(start) + ", step " + std::to_string(i + 1) + " (" + path + ")";
            }
            if (!fault.empty()) {
                std::ostringstream o;
                o << "sequence " << start << " (" << path << "): " << fault;
                fig.failures.push_back(o.str());
                break;
            }
        }
        ++fig.sequences;
    }
    return fig;
}

}  // namespace

// A stair "nach Aufmaß" after the edits that lay out its steps anew opens with the steps it was
// saved with, and its second save is the first.
TEST(ReachableStairs, MeasuredStairOpensAsSaved)
{
    struct Case {
        const char* name;
        int measured;
        std::function<void(CommandDoc&)> edit;
    };
    const Case cases[] = {
        {"new rise count", 1, [](CommandDoc& c) { EXPECT_EQ(c.Doc().SetRises(12, 0), KC_CMD_DONE); }},
        {"rise count after steps measured", 1,
         [](CommandDoc& c) {
             c.Doc().SetRises(17, 0);
             c.Doc().SetRises(13, 1);
         }},
        {"measured mode chosen for a computed stair", 0,
         [](CommandDoc& c) {
             c.m_notes.m_answers.push_back(KC_IDYES);
             EXPECT_EQ(c.Doc().SwitchToMeasuredMode(), 1);
         }},
    };
    SecondSave again;
    for (const Case& k : cases)
        for (int flights = 1; flights <= 3; ++flights) {
            SCOPED_TRACE(std::string(k.name) + ", " + std::to_string(flights) + " flights");
            CommandDoc c({KC_KIND_STAIR, flights});
            c.m_runner.On<DlgNewRecord>([&](DlgNewRecord& r) {
                r.m_stair_kind = KC_KIND_STAIR;
                r.m_nflights = flights;
                r.m_measured = k.measured;
                return KC_IDOK;
            });
            c.Doc().OnNewDocument();
            c.Doc().OnNewDocument();
            k.edit(c);
            const ACStair& s = *c.Doc().m_stair;
            ASSERT_EQ(s.m_info.m_calc_mode, 0);
            const Bytes f = projtest::SaveBytes(c.Doc());
            KCLoadedProject loaded;
            ASSERT_TRUE(KCReadProjectFromMemory(f.data(), f.size(), loaded).Ok());
            for (int side = 0; side < 2; ++side) {
                const BCArcLine& saved = side ? s.m_shapes.m_outer_steps : s.m_shapes.m_inner_steps;
                const BCArcLine& read = side ? loaded.m_stair->m_shapes.m_outer_steps : loaded.m_stair->m_shapes.m_inner_steps;
                ASSERT_EQ(read.GetPointCount(), saved.GetPointCount()) << side;
                for (int i = 0; i < saved.GetPointCount(); ++i) {
                    EXPECT_NEAR(read.GetPoint(i)->x, saved.GetPoint(i)->x, 1e-6) << side << " " << i;
                    EXPECT_NEAR(read.GetPoint(i)->y, saved.GetPoint(i)->y, 1e-6) << side << " " << i;
                    EXPECT_NEAR(read.GetPoint(i)->z, saved.GetPoint(i)->z, 1e-6) << side << " " << i;
                }
            }
            EXPECT_DOUBLE_EQ(loaded.m_stair->GetWLineRise(), s.GetWLineRise());
            EXPECT_EQ(RoundTrip(c.Doc(), again, nullptr), "");
        }
}

TEST(ReachableStairs, OpenAgainAsSaved)
{
    const char* seconds = std::getenv("KALVORN_ROUNDTRIP_SECONDS");
    const auto now = std::chrono::steady_clock::now();
    Figures fig;
    if (seconds && std::atoi(seconds) > 0) {
        const char* given = std::getenv("KALVORN_ROUNDTRIP_SEED");
        const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
        fig = Play(seed, 1L << 60, now + std::chrono::seconds(std::atoi(seconds)), 12, Whole::AfterEveryStep);
        std::printf("seed %u: %ld sequences, %ld steps, %zu failures\n", seed, fig.sequences, fig.steps,
                    fig.failures.size());
        for (const std::string& f : fig.failures)
            std::printf("%s\n", f.c_str());
        for (const auto& [field, d] : fig.differing)
            std::printf("derived value differing after a read: %s (%ld steps; first: %s)\n", field.c_str(), d.steps,
                        d.first.c_str());
    } else {
        fig = Play(20261215u, 2000, now + std::chrono::hours(1), 8, Whole::AtTheEnd);
    }
    for (std::size_t i = 0; i < fig.failures.size() && i < 20; ++i)
        ADD_FAILURE() << fig.failures[i];
    EXPECT_TRUE(fig.failures.empty()) << fig.failures.size() << " of " << fig.sequences << " sequences failed";
    for (const auto& [field, d] : fig.differing)
        ADD_FAILURE() << "the stair read differs from the one saved in " << field << " (" << d.steps
                      << " steps; first: " << d.first << ")";
}
