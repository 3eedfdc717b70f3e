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

// Entries beyond a list's count are no part of the stair (a list that shrank may leave them as
// they were): the saved copy's are cleared as a read leaves them.
template <class Record>
void ClearBeyond(Record* records, int count, int capacity)
{
    for (int i = std::max(count, 0); i < capacity; ++i)
        records[i] = Record{};
}

void ClearUncounted(ACBanister& b, ACStrings (&strings)[2])
{
    for (ACBanisterSidePart& sp : b.m_side_parts) {
        ClearBeyond(sp.m_posts, sp.m_nposts, BAN_MAX_POSTS);
        ClearBeyond(sp.m_controls, sp.m_ncontrols, BAN_MAX_CONTROLS);
    }
    for (ACStrings& st : strings) {
        ClearBeyond(st.m_upper, st.m_nupper, ACSTR_MAX_POINTS);
        ClearBeyond(st.m_lower, st.m_nlower, ACSTR_MAX_POINTS);
    }
}

// Values that nothing reads in the stair's present state: a read leaves them as a new stair has
// them, an edit may leave there what an earlier state put. The saved copy takes the read's:
// - entries beyond a count (the steps of the walking line, the measures, the points of a
//   stringer's envelope, the walking lines of a stair with rectangular steps and what the
//   construction keeps of each);
// - the computed stringers of a construction that builds none (winding steps: saddled and lateral
//   stringers; rectangular steps: saddled stringers): a change to one that does builds them
//   anew (their stored values are in the file and compared there);
// - the walking line's layout by rise count (zones, rise, going, step angles) on a stair built
//   on measures, which has none: its path and settings are compared.
template <class T, std::size_t N>
void TakeBeyond(T (&saved)[N], const T (&read)[N], int count)
{
    for (std::size_t i = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N))); i < N; ++i)
        saved[i] = read[i];
}

void TakeUnreadStrings(ACStrings (&saved)[2], const ACStrings (&read)[2], bool built)
{
    for (int k = 0; k < 2; ++k) {
        if (!built)
            saved[k] = read[k];
        else
            TakeBeyond(saved[k].m_envelope, read[k].m_envelope, saved[k].m_nenvelope);
    }
}

void TakeUnread(ACStair& saved, const ACStair& read)
{
    ACWLine& w = saved.m_wline;
    const ACWLine& r = read.m_wline;
    if (saved.m_info.m_calc_mode == 0) {
        stair_compare::ExpectArcLinesSame(w, r, "read back measured walking line path");
        EXPECT_EQ(0, std::memcmp(w.m_params, r.m_params, sizeof w.m_params)) << "read back walking line settings";
        w = r;
    }
    const int n = w.m_point_cnt;
    TakeBeyond(w.m_base_angles, r.m_base_angles, n);
    TakeBeyond(w.m_rotations, r.m_rotations, n);
    TakeBeyond(w.m_tangents, r.m_tangents, n);
    TakeBeyond(w.m_inner_edge_angles, r.m_inner_edge_angles, n + 1);
    TakeBeyond(saved.m_meas_inner, read.m_meas_inner, saved.m_meas_cnt);
    TakeBeyond(saved.m_meas_outer, read.m_meas_outer, saved.m_meas_cnt);
    TakeBeyond(saved.m_meas_z, read.m_meas_z, saved.m_meas_cnt);
    TakeUnreadStrings(saved.m_strings, read.m_strings, saved.m_constr.m_type == 2 || saved.m_constr.m_type == 3);
}

void TakeUnread(ACRectStair& saved, const ACRectStair& read)
{
    const int n = std::clamp(saved.m_info.m_nwlines, 1, 3);
    for (int w = n; w < 3; ++w)
        saved.m_wlines[w] = read.m_wlines[w];
    for (int g = 0; g < 4; ++g)
        for (int w = n; w < 3; ++w)
            saved.m_wline_ends[3 * g + w] = read.m_wline_ends[3 * g + w];
    TakeBeyond(saved.m_shapes.m_plan_x, read.m_shapes.m_plan_x, 2 * (n - 1));
    TakeBeyond(saved.m_shapes.m_plan_y, read.m_shapes.m_plan_y, 2 * (n - 1));
    TakeBeyond(saved.m_shapes.m_plan_dir, read.m_shapes.m_plan_dir, 2 * (n - 1));
    ACConstr& c = saved.m_constr;
    const ACConstr& rc = read.m_constr;
    TakeBeyond(c.m_going, rc.m_going, n);
    TakeBeyond(c.m_rise_alpha, rc.m_rise_alpha, n);
    TakeBeyond(c.m_rise_sin, rc.m_rise_sin, n);
    TakeBeyond(c.m_rise_cos, rc.m_rise_cos, n);
    TakeUnreadStrings(saved.m_strings, read.m_strings, saved.m_constr.m_type == 2);
}

// The stair read equals the one saved, as the round trip of the fixtures compares them: a
// railing whose joints were opened at its last computation is recalculated first, the spiral
// stair's derived flight limits are computed again; what nothing reads is left out (above).
void ExpectReadAsSaved(CKalvornDoc& doc, const KCLoadedProject& loaded)
{
    stair_compare::ToleranceScope tolerance(1e-6);
    if (loaded.m_kind == KC_KIND_STAIR) {
        ACStair saved(*doc.m_stair);
        TakeUnread(saved, *loaded.m_stair);
        ClearUncounted(saved.m_banister, saved.m_strings);
        if (saved.m_banister.m_open_joints != 0)
            saved.m_banister.Recalc(-1, -1);
        stair_compare::ExpectWholeStairsEqual(saved, *loaded.m_stair, "read back");
    } else if (loaded.m_kind == KC_KIND_RECT_STAIR) {
        ACRectStair saved(*doc.m_rect_stair);
        TakeUnread(saved, *loaded.m_rect_stair);
        ClearUncounted(saved.m_banister, saved.m_strings);
        if (saved.m_banister.m_open_joints != 0)
            saved.m_banister.Recalc(-1, -1);
        stair_compare::ExpectRectStairsEqual(saved, *loaded.m_rect_stair, "read back");
    } else {
        ACSpiralStair saved(*doc.m_spiral_stair);
        for (ACSpiralBanisterSP& side : saved.m_banister.m_sides)
            ClearBeyond(side.m_posts, side.m_nposts, SPIRAL_MAX_POSTS);
        saved.SpiralRecalcFlight(0);
        stair_compare::ExpectSpiralStairsEqual(saved, *loaded.m_spiral_stair, "read back");
    }
}

// The norm reports a user gets of a stair, as their text: DIN 18065 in building class 0 and
// DIN EN ISO 14122-3, each of the stair and of its railing.
struct ReportChecks {
    std::function<int(const DinLimits&, NormReportEntry*)> din, din_railing;
    std::function<int(NormReportEntry*)> iso, iso_railing;
};

std::string ReportsText(const ReportChecks& c, bool spiral)
{
    std::vector<NormReportEntry> stair(NORM_REPORT_SIZE), railing(NORM_REPORT_SIZE);
    std::u16string text;
    for (int din = 1; din >= 0; --din) {
        DlgRichEditRecord rec;
        rec.m_din_mode = din;
        int n = 0, m = 0;
        if (din) {
            DinLimits limits;
            GetDinLimits(0, limits);
            rec.m_norm_mode = 0;
            rec.m_caption_text = GetDinClassName(0);
            n = c.din(limits, stair.data());
            m = c.din_railing(limits, railing.data());
        } else {
            rec.m_norm_mode = 5;
            rec.m_caption_text = u"DIN EN ISO 14122-3";
            n = c.iso(stair.data());
            m = c.iso_railing(railing.data());
        }
        (spiral && !din ? rec.m_spiral_stair_report : rec.m_stair_report) = stair.data();
        rec.m_stair_count = n;
        (spiral && !din ? rec.m_spiral_railing_report : rec.m_railing_report) = railing.data();
        rec.m_railing_count = std::max(m, 0);
        rec.m_railing_refused = m < 0;
        NormTextRecorder sink;
        NormReportView(rec, sink).ShowReports();
        text += sink.Text();
    }
    return projtest::Narrow(text);
}

std::string ReportsText(const ACStair& s)
{
    return ReportsText({[&](const DinLimits& l, NormReportEntry* r) { return CheckStairDin18065(s, l, r); },
                        [&](const DinLimits& l, NormReportEntry* r) { return CheckStairBanisterDin18065(s, l, r); },
                        [&](NormReportEntry* r) { return CheckStairIso14122(s, r); },
                        [&](NormReportEntry* r) { return CheckStairBanisterIso14122(s, r); }},
                       false);
}

std::string ReportsText(const ACRectStair& s)
{
    return ReportsText({[&](const DinLimits& l, NormReportEntry* r) { return CheckRectStairDin18065(s, l, r); },
                        [&](const DinLimits& l, NormReportEntry* r) { return CheckRectStairBanisterDin18065(s, l, r); },
                        [&](NormReportEntry* r) { return CheckRectStairIso14122(s, r); },
                        [&](NormReportEntry* r) { return CheckRectStairBanisterIso14122(s, r); }},
                       false);
}

std::string ReportsText(const ACSpiralStair& s)
{
    return ReportsText({[&](const DinLimits& l, NormReportEntry* r) { return CheckSpiralStairDin18065(r, s, l); },
                        [&](const DinLimits& l, NormReportEntry* r) { return CheckSpiralStairBanisterDin18065(s, l, r); },
                        [&](NormReportEntry* r) { return CheckSpiralStairIso14122(s, r); },
                        [&](NormReportEntry* r) { return CheckSpiralStairBanisterIso14122(s, r); }},
                       true);
}

// The first line in which two report texts differ, both ways, or "".
std::string FirstDifferentLine(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string l, m;
    while (true) {
        const bool more_a = static_cast<bool>(std::getline(x, l)), more_b = static_cast<bool>(std::getline(y, m));
        if (!more_a && !more_b)
            return "";
        if (!more_a)
            l.clear();
        if (!more_b)
            m.clear();
        if (l != m)
            return "\"" + l + "\" / \"" + m + "\"";
    }
}

// The document that saves the stair read a second time, kept over a run (a stair of the kind
// it holds takes its place without a default stair being built first).
struct SecondSave {
    doctest::FakeShell shell;
    CKalvornDoc doc{&shell};
};

// The field a compare message names ("read back stringer 0 m_top_exit"), without indices.
std::string FieldOf(const std::string& message)
{
    const std::size_t at = message.find("read back");
    std::string f = message.substr(at == std::string::npos ? 0 : at);
    f = f.substr(0, f.find_first_of(":\n"));
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '[') {
            out += "[]";
            i = f.find(']', i);
            if (i == std::string::npos)
                break;
        } else {
            out += f[i];
        }
    }
    return out;
}

// Save, read, save: "" when the read succeeds and the second file is the first byte for byte,
// else what failed. The stair read is compared whole with the one saved as well: its stored
// values are those of the file (the second save shows it), but a read computes the derived
// values anew where an edit may have left them otherwise; `differing` (when given) receives
// the first field that differed ("" when none did).
std::string RoundTrip(CKalvornDoc& doc, SecondSave& again, std::string* differing)
{
    const Bytes first = projtest::SaveBytes(doc);
    if (first.empty())
        return "the save failed";
    KCLoadedProject loaded;
    const KCProjectFileResult r = KCReadProjectFromMemory(first.data(), first.size(), loaded);
    if (!r.Ok())
        return "refused: " + projtest::Narrow(KCProjectFileMessage(r)) + " " + projtest::Narrow(r.m_label);
    if (differing) {
        testing::TestPartResultArray found;
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &found);
        ExpectReadAsSaved(doc, loaded);
        differing->clear();
        if (found.size() > 0)
            *differing = FieldOf(found.GetTestPartResult(0).message());
        if (std::getenv("KALVORN_ROUNDTRIP_SEQUENCE"))  // one sequence replayed: every field that differs
            for (int i = 0; i < found.size(); ++i) {
                const std::string m = found.GetTestPartResult(i).message();
                const std::size_t at = m.find("read back");
                std::printf("  %s\n", m.substr(at == std::string::npos ? 0 : at, m.find('\n', at) - at).c_str());
            }
    }
    // What the norm checks report of the stair opened is what they reported of the stair saved.
    std::string reports;
    if (loaded.m_kind == KC_KIND_STAIR)
        reports = FirstDifferentLine(ReportsText(*doc.m_stair), ReportsText(*loaded.m_stair));
    else if (loaded.m_kind == KC_KIND_RECT_STAIR)
        reports = FirstDifferentLine(ReportsText(*doc.m_rect_stair), ReportsText(*loaded.m_rect_stair));
    else
        reports = FirstDifferentLine(ReportsText(*doc.m_spiral_stair), ReportsText(*loaded.m_spiral_stair));
    if (!reports.empty())
        return "the norm reports differ after the open: " + reports;
    bool put = false;
    if (loaded.m_kind == KC_KIND_STAIR)
        put = again.doc.ReplaceStair(std::move(loaded.m_stair));
    else if (loaded.m_kind == KC_KIND_RECT_STAIR)
        put = again.doc.ReplaceStair(std::move(loaded.m_rect_stair));
    else
        put = again.doc.ReplaceStair(std::move(loaded.m_spiral_stair));
    if (!put)
        return "the stair read cannot be put in place";
    again.doc.m_3d = doc.m_3d;
    if (const Bytes second = projtest::SaveBytes(again.doc); second != first) {
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        return "the second save differs from byte " + std::to_string(at);
    }
    return "";
}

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
