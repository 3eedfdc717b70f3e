// The document's norm-check commands on real default stairs of every kind: the kind test, the
// parameter dialogs' presets and answers, the reports handed to the report window, the refused
// railing check, and a document left exactly as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "normcheck/DlgNormCheck1Record.h"
#include "normcheck/DlgNormCheck3Record.h"
#include "tests/commands/CommandFixture.h"
#include "tests/common/TestData.h"
#include "tests/common/TraceCapture.h"
#include "tests/normcheck/ReportText.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;
using namespace normtest;

namespace {

using Command = void (CKalvornDoc::*)();

// What the report window was given, kept after the run (the reports die with the command).
struct Window {
    DlgRichEditRecord rec;  // its report pointers are dangling after the run
    NormReportEntry stair_head{}, railing_head{};
    std::vector<std::string> lines;
};

class Checks {
public:
    explicit Checks(int kind, int nflights = 3) : m_doc(StairSetup{kind, nflights}) {}

    // Answers the DIN dialog with a class and a railing check kind, and keeps its presets.
    void AnswerDin(int cls, int railing_kind)
    {
        m_doc.m_runner.On<DlgNormCheck1Record>([this, cls, railing_kind](DlgNormCheck1Record& r) {
            m_din_presets.push_back(r);
            r.m_class = cls;
            r.m_railing_kind = railing_kind;
            return KC_IDOK;
        });
    }
    void AnswerIso()
    {
        m_doc.m_runner.On<DlgNormCheck3Record>([this](DlgNormCheck3Record& r) {
            m_iso_presets.push_back(r);
            return KC_IDOK;
        });
    }
    // Keeps what each report window shows; the window closes with OK.
    void WatchWindow()
    {
        m_doc.m_runner.On<DlgRichEditRecord>([this](DlgRichEditRecord& r) {
            Window w;
            w.rec = r;
            const NormReportEntry* stair = r.m_stair_report ? r.m_stair_report : r.m_spiral_stair_report;
            const NormReportEntry* railing = r.m_railing_report ? r.m_railing_report : r.m_spiral_railing_report;
            if (stair)
                w.stair_head = stair[0];
            if (railing)
                w.railing_head = railing[0];
            w.lines = ViewLines(r);
            m_windows.push_back(w);
            return KC_IDOK;
        });
    }

    // Runs the command and checks that the document is as it was: model and backup, undo, redo,
    // the modified flag, no refresh, the print data still bound.
    template <class Model>
    void Run(Command command, const Model* tag, const std::string& what)
    {
        CKalvornDoc& d = m_doc.Doc();
        const cmdtest::Snapshot<Model> before = cmdtest::Take(d, tag);
        (d.*command)();
        cmdtest::ExpectUnchanged(d, before, what);
        EXPECT_TRUE(m_doc.m_shell.m_events.empty()) << what;
        EXPECT_FALSE(doctest::PrintContextsCleared(d)) << what;
        EXPECT_EQ(d.m_view_request, 0) << what;
    }
    void RunAny(Command command, int kind, const std::string& what)
    {
        if (kind == KC_KIND_STAIR)
            Run(command, static_cast<const ACStair*>(nullptr), what);
        else if (kind == KC_KIND_RECT_STAIR)
            Run(command, static_cast<const ACRectStair*>(nullptr), what);
        else
            Run(command, static_cast<const ACSpiralStair*>(nullptr), what);
    }

    int& HasRailing(int kind)
    {
        CKalvornDoc& d = m_doc.Doc();
        return kind == KC_KIND_STAIR ? d.m_stair->m_nbanisters
               : kind == KC_KIND_RECT_STAIR ? d.m_rect_stair->m_nbanisters
                                            : d.m_spiral_stair->m_nbanisters;
    }

    CommandDoc m_doc;
    std::vector<DlgNormCheck1Record> m_din_presets;
    std::vector<DlgNormCheck3Record> m_iso_presets;
    std::vector<Window> m_windows;
};

std::int32_t KindBit(int kind)
{
    return kind == KC_KIND_STAIR ? NORM_KIND_WINDING : kind == KC_KIND_RECT_STAIR ? NORM_KIND_RECT : NORM_KIND_SPIRAL;
}

struct CommandCase {
    const char* name;
    Command command;
    std::vector<int> kinds;
    bool din;
};

const CommandCase kCommands[] = {
    {"CheckNormDIN18065", &CKalvornDoc::CheckNormDIN18065, {KC_KIND_STAIR, KC_KIND_RECT_STAIR}, true},
    {"CheckNormISO14122", &CKalvornDoc::CheckNormISO14122, {KC_KIND_STAIR, KC_KIND_RECT_STAIR}, false},
    {"CheckSpiralNormDIN18065", &CKalvornDoc::CheckSpiralNormDIN18065, {KC_KIND_SPIRAL_STAIR}, true},
    {"CheckSpiralNormISO14122", &CKalvornDoc::CheckSpiralNormISO14122, {KC_KIND_SPIRAL_STAIR}, false},
};

// Every command on every kind, and a cancelled dialog.
TEST(NormCheckCommands, OnlyTheirKindsWithAModelAndNothingAfterCancel)
{
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        for (const CommandCase& c : kCommands) {
            const std::string what = std::string(c.name) + " on " + std::to_string(kind);
            Checks checks(kind);
            checks.WatchWindow();
            checks.RunAny(c.command, kind, what);
            const bool served = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
            // No script for the parameter dialog: it is cancelled, and no check runs.
            const std::vector<std::string> shown =
                served ? std::vector<std::string>{c.din ? "DlgNormCheck1" : "DlgNormCheck3"} : std::vector<std::string>{};
            EXPECT_EQ(checks.m_doc.m_runner.m_shown, shown) << what;
            EXPECT_TRUE(checks.m_windows.empty()) << what;
        }
    }
    // The kind in force without its model, and a document without an application object.
    Checks no_model(KC_KIND_STAIR);
    no_model.AnswerDin(0, 1);
    no_model.AnswerIso();
    no_model.m_doc.Doc().m_stair.reset();
    for (const CommandCase& c : kCommands)
        (no_model.m_doc.Doc().*c.command)();
    EXPECT_TRUE(no_model.m_doc.m_runner.m_shown.empty());
    CKalvornDoc bare(nullptr);
    cmdtest::ScriptedRunner runner;
    bare.SetServices({&runner, nullptr, nullptr});
    for (const CommandCase& c : kCommands)
        (bare.*c.command)();
    EXPECT_TRUE(runner.m_shown.empty());
}

struct KindCase {
    const char* name;
    int kind;
    Command din;
    Command iso;
};

const KindCase kKinds[] = {
    {"Winding", KC_KIND_STAIR, &CKalvornDoc::CheckNormDIN18065, &CKalvornDoc::CheckNormISO14122},
    {"Rectangular", KC_KIND_RECT_STAIR, &CKalvornDoc::CheckNormDIN18065, &CKalvornDoc::CheckNormISO14122},
    {"Spiral", KC_KIND_SPIRAL_STAIR, &CKalvornDoc::CheckSpiralNormDIN18065, &CKalvornDoc::CheckSpiralNormISO14122},
};

class NormCheckKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(NormCheckKinds, DinWithTheChosenClassAndRailingCheck)
{
    const KindCase& k = GetParam();
    Checks checks(k.kind);
    checks.AnswerDin(2, 0);
    checks.WatchWindow();
    ASSERT_EQ(checks.HasRailing(k.kind), 1);
    checks.RunAny(k.din, k.kind, "first run");
    checks.RunAny(k.din, k.kind, "second run");

    // The dialog starts at class 0 with the residential railing check, and then on the last
    // choice, which the application keeps.
    ASSERT_EQ(checks.m_din_presets.size(), 2u);
    EXPECT_EQ(checks.m_din_presets[0].m_class, 0);
    EXPECT_EQ(checks.m_din_presets[0].m_railing_kind, 1);
    EXPECT_EQ(checks.m_din_presets[1].m_class, 2);
    EXPECT_EQ(checks.m_din_presets[1].m_railing_kind, 0);
    for (const DlgNormCheck1Record& p : checks.m_din_presets)
        EXPECT_EQ(p.m_has_railing, 1);
    EXPECT_EQ(checks.m_doc.m_shell.m_din_class, 2);
    EXPECT_EQ(checks.m_doc.m_shell.m_din_railing_kind, 0);
    ASSERT_EQ(checks.m_windows.size(), 2u);
    const Window& w = checks.m_windows[0];
    EXPECT_EQ(w.rec.m_din_mode, 1);
    EXPECT_EQ(w.rec.m_norm_mode, 2);
    EXPECT_EQ(w.rec.m_caption_text, GetDinClassName(2));
    EXPECT_NE(w.rec.m_stair_report, nullptr);
    EXPECT_NE(w.rec.m_railing_report, nullptr);
    EXPECT_EQ(w.rec.m_spiral_stair_report, nullptr);
    EXPECT_EQ(w.rec.m_spiral_railing_report, nullptr);
    EXPECT_EQ(w.rec.m_railing_refused, 0);
    EXPECT_GT(w.rec.m_stair_count, 1);
    EXPECT_GT(w.rec.m_railing_count, 1);
    EXPECT_EQ(w.stair_head.id, ACSTAIR_REP_DIN_18065);
    EXPECT_EQ(w.stair_head.flags, KindBit(k.kind) | NORM_REPORT_STAIR);
    EXPECT_EQ(w.stair_head.index, 2);
    EXPECT_EQ(w.railing_head.id, ACSTAIR_REP_DIN_18065);
    EXPECT_EQ(w.railing_head.flags, KindBit(k.kind) | NORM_REPORT_RAILING);  // workplace
    EXPECT_EQ(w.railing_head.side, 0);
    EXPECT_EQ(w.railing_head.index, 2);

    ASSERT_GE(w.lines.size(), 2u);
    EXPECT_EQ(w.lines[0], "black bu|Überprüfung nach DIN 18065 (Ausgabe 06/2011) als baurechtlich notwendige Treppe¶");
    EXPECT_EQ(w.lines[1], "black bu|für Gebäude im Allgemeinen:¶");
    EXPECT_EQ(std::count(w.lines.begin(), w.lines.end(), "black bu|Geländerprüfung für Arbeitsstätten:¶"), 1);
    // The same choice gives the same report.
    EXPECT_EQ(checks.m_windows[1].lines, w.lines);

    // A cancelled dialog keeps the last choice.
    checks.m_doc.m_runner.On<DlgNormCheck1Record>([](DlgNormCheck1Record& r) {
        r.m_class = 3;
        r.m_railing_kind = 1;
        return KC_IDCANCEL;
    });
    checks.RunAny(k.din, k.kind, "cancelled run");
    EXPECT_EQ(checks.m_windows.size(), 2u);
    EXPECT_EQ(checks.m_doc.m_shell.m_din_class, 2);
    EXPECT_EQ(checks.m_doc.m_shell.m_din_railing_kind, 0);
}

TEST_P(NormCheckKinds, IsoReportsInTheirSlots)
{
    const KindCase& k = GetParam();
    Checks checks(k.kind);
    checks.AnswerIso();
    checks.WatchWindow();
    checks.RunAny(k.iso, k.kind, "ISO");
    ASSERT_EQ(checks.m_iso_presets.size(), 1u);
    EXPECT_EQ(checks.m_iso_presets[0].m_has_railing, 1);
    ASSERT_EQ(checks.m_windows.size(), 1u);
    const Window& w = checks.m_windows[0];
    EXPECT_EQ(w.rec.m_din_mode, 0);
    EXPECT_EQ(w.rec.m_norm_mode, 5);
    EXPECT_EQ(w.rec.m_caption_text, u"DIN EN ISO 14122-3");
    const bool spiral = k.kind == KC_KIND_SPIRAL_STAIR;
    EXPECT_EQ(w.rec.m_stair_report != nullptr, !spiral);
    EXPECT_EQ(w.rec.m_railing_report != nullptr, !spiral);
    EXPECT_EQ(w.rec.m_spiral_stair_report != nullptr, spiral);
    EXPECT_EQ(w.rec.m_spiral_railing_report != nullptr, spiral);
    EXPECT_GE(w.rec.m_stair_count, 1);
    EXPECT_GE(w.rec.m_railing_count, 1);
    EXPECT_EQ(w.stair_head.id, ACSTAIR_REP_ISO_14122);
    EXPECT_EQ(w.stair_head.flags, KindBit(k.kind) | NORM_REPORT_STAIR);
    EXPECT_EQ(w.railing_head.id, ACSTAIR_REP_ISO_14122);
    EXPECT_EQ(w.railing_head.flags, KindBit(k.kind) | NORM_REPORT_RAILING);
    EXPECT_EQ(std::count(w.lines.begin(), w.lines.end(),
                         "black bu|Prüfung der aktuellen Treppe auf DIN EN ISO 14122-3:¶"), 1);
    EXPECT_EQ(std::count(w.lines.begin(), w.lines.end(),
                         "black bu|Prüfung des Geländers der aktuellen Treppe auf DIN EN ISO 14122-3:¶"), 1);
    EXPECT_EQ(std::count(w.lines.begin(), w.lines.end(), "black|¶Prüfe lichte Kopfhöhe...¶"), spiral ? 1 : 0);
}

TEST_P(NormCheckKinds, StairWithoutRailingOneReport)
{
    const KindCase& k = GetParam();
    Checks checks(k.kind);
    checks.HasRailing(k.kind) = 0;
    checks.AnswerDin(1, 1);
    checks.AnswerIso();
    checks.WatchWindow();
    checks.RunAny(k.din, k.kind, "DIN");
    checks.RunAny(k.iso, k.kind, "ISO");
    ASSERT_EQ(checks.m_din_presets.size(), 1u);
    EXPECT_EQ(checks.m_din_presets[0].m_has_railing, 0);
    ASSERT_EQ(checks.m_iso_presets.size(), 1u);
    EXPECT_EQ(checks.m_iso_presets[0].m_has_railing, 0);
    ASSERT_EQ(checks.m_windows.size(), 2u);
    for (const Window& w : checks.m_windows) {
        EXPECT_TRUE(w.rec.m_stair_report || w.rec.m_spiral_stair_report);
        EXPECT_EQ(w.rec.m_railing_report, nullptr);
        EXPECT_EQ(w.rec.m_spiral_railing_report, nullptr);
        EXPECT_EQ(w.rec.m_railing_count, 0);
        EXPECT_EQ(w.rec.m_railing_refused, 0);
    }
    // One DIN report with the two headings of class 1.
    const std::vector<std::string>& din = checks.m_windows[0].lines;
    EXPECT_EQ(din.at(0), "black bu|Überprüfung nach DIN 18065 (Ausgabe 06/2011) als baurechtlich nicht notwendige Treppe¶");
    EXPECT_EQ(std::count_if(din.begin(), din.end(), [](const std::string& l) { return l.starts_with("black bu|"); }), 2);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, NormCheckKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A fill over the steps that runs below a tread's surface stands in the treads: the DIN report of
// every class says so in a section of its own (classes 2 and 3 also under the lower edges, which
// then show no "OK"), the ISO report among the gaps, each with the depth, the deepest anywhere
// along the fill. The default stairs of every kind have none; the stored stairs with winding steps
// keep the hanging fill they were saved with (two of them deepest between two nosings: 163.5 and
// 173.6, where the nosings alone read 152.3 and 164.7).
TEST(NormCheckCommands, FillsInTheTreadsOfDefaultAndStoredStairs)
{
    struct Case {
        const char* name;  // a stored project, or a default stair of the kind and flight count
        int kind;
        int nflights;
        // The depths below the nosings, by side ("innen", "aussen") and flight, as reported.
        std::vector<std::tuple<const char*, int, const char*>> fills;
    };
    const std::vector<Case> cases = {
        {"", KC_KIND_STAIR, 1, {}},
        {"", KC_KIND_STAIR, 2, {}},
        {"", KC_KIND_STAIR, 3, {}},
        {"", KC_KIND_RECT_STAIR, 1, {}},
        {"", KC_KIND_RECT_STAIR, 2, {}},
        {"", KC_KIND_RECT_STAIR, 3, {}},
        {"", KC_KIND_SPIRAL_STAIR, 1, {}},
        {"1000_one_flight_beams", KC_KIND_STAIR, 0, {{"innen", 1, "354.8"}, {"aussen", 1, "330.8"}}},
        {"1000_two_flights_lateral_beams_left", KC_KIND_STAIR, 0,
         {{"innen", 1, "202.4"}, {"innen", 2, "330.6"}, {"aussen", 1, "218.6"}, {"aussen", 2, "163.5"}}},
        {"1000_three_flights_saddled_stringers_rises", KC_KIND_STAIR, 0,
         {{"innen", 1, "238.0"}, {"innen", 2, "311.0"}, {"innen", 3, "334.1"},
          {"aussen", 1, "221.8"}, {"aussen", 2, "249.5"}, {"aussen", 3, "139.4"}}},
        {"1000_three_flights_lateral_stringers_rotations", KC_KIND_STAIR, 0,
         {{"innen", 1, "173.6"}, {"innen", 2, "323.3"}, {"innen", 3, "332.9"},
          {"aussen", 1, "289.3"}, {"aussen", 2, "247.3"}, {"aussen", 3, "164.7"}}},
        {"2000_one_flight_beams", KC_KIND_RECT_STAIR, 0, {}},
        {"2000_three_flights_two_landings_lateral_stringers", KC_KIND_RECT_STAIR, 0, {}},
        {"3000_stringers", KC_KIND_SPIRAL_STAIR, 0, {}},
        {"3000_own_step_angles_foot_brackets", KC_KIND_SPIRAL_STAIR, 0, {}},
    };
    const auto count = [](const std::vector<std::string>& lines, const std::string& what) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    const std::string section =
        "blue|Prüfe Füllungen über den Stufen (die Füllung darf nicht unter die Stufenkanten reichen):¶";
    for (const Case& c : cases) {
        const std::string what = *c.name ? c.name : std::to_string(c.kind) + " " + std::to_string(c.nflights);
        Checks checks(c.kind, std::max(c.nflights, 1));
        if (*c.name) {
            const std::string path = kctest::DataPath(std::string("projects/") + c.name + ".kc6");
            ASSERT_EQ(checks.m_doc.Doc().OnOpenDocument(KCFromUtf8(path).c_str()), 1) << what;
            checks.m_doc.Reset();
        }
        const bool spiral = c.kind == KC_KIND_SPIRAL_STAIR;
        checks.WatchWindow();
        for (int cls = 0; cls < DIN_CLASSES; ++cls) {
            checks.AnswerDin(cls, 1);
            checks.RunAny(spiral ? &CKalvornDoc::CheckSpiralNormDIN18065 : &CKalvornDoc::CheckNormDIN18065, c.kind,
                          what);
        }
        checks.AnswerIso();
        checks.RunAny(spiral ? &CKalvornDoc::CheckSpiralNormISO14122 : &CKalvornDoc::CheckNormISO14122, c.kind, what);
        ASSERT_EQ(checks.m_windows.size(), 5u) << what;
        for (int cls = 0; cls < DIN_CLASSES; ++cls) {
            const std::vector<std::string>& din = checks.m_windows[cls].lines;
            const auto at = std::find(din.begin(), din.end(), section);
            ASSERT_NE(at, din.end()) << what << " class " << cls;
            EXPECT_EQ(at[1] == "green b|OK¶", c.fills.empty()) << what << " class " << cls;
            const int per_fill = cls >= 2 ? 2 : 1;
            EXPECT_EQ(count(din, "Die Füllung reicht"), per_fill * static_cast<long>(c.fills.size()))
                << what << " class " << cls;
            for (const auto& [side, flight, depth] : c.fills)
                EXPECT_EQ(count(din, "red|Die Füllung reicht im " + std::to_string(flight) + ". Lauf " + side + " " +
                                         depth + " mm unter die Stufenkanten.¶"),
                          per_fill)
                    << what << " class " << cls << " " << side << " " << flight;
        }
        const std::vector<std::string>& iso = checks.m_windows[4].lines;
        EXPECT_EQ(count(iso, "Die Füllung reicht"), static_cast<long>(c.fills.size())) << what;
        for (const auto& [side, flight, depth] : c.fills)
            EXPECT_EQ(count(iso, std::string("red|Die Füllung reicht ") + side + " im " + std::to_string(flight) +
                                     ". Lauf " + depth + " mm unter die Stufenkanten.¶"),
                      1)
                << what << " " << side << " " << flight;
    }
}

// The stored spiral stairs whose inner bars overlap (their gap below 0) say so with the gap in the
// DIN report of every class, under the horizontal bars, which show no "OK" then, and among the
// gaps of the ISO report; one whose bars keep apart shows the section in classes 2 and 3 only.
TEST(NormCheckCommands, OverlappingBarsOfStoredSpiralStairs)
{
    struct Case {
        const char* name;
        const char* gap;  // of the inner bars as shown, none when they keep apart
    };
    const Case cases[] = {
        {"3000_spindle_left_posts", "-15.2"},
        {"3000_spiral_360", "-15.6"},
        {"3000_stringers", "-8.4"},
        {"3000_own_step_angles_foot_brackets", "-15.7"},
        {"3000_curved", nullptr},
    };
    const std::string section = "blue|Prüfe Abstände zwischen horizontalen Stäben (empfohlen sind maximal 120 mm):¶";
    for (const Case& c : cases) {
        const std::string what = c.name;
        Checks checks(KC_KIND_SPIRAL_STAIR, 1);
        const std::string path = kctest::DataPath(std::string("projects/") + c.name + ".kc6");
        ASSERT_EQ(checks.m_doc.Doc().OnOpenDocument(KCFromUtf8(path).c_str()), 1) << what;
        checks.m_doc.Reset();
        checks.WatchWindow();
        for (int cls = 0; cls < DIN_CLASSES; ++cls) {
            checks.AnswerDin(cls, 1);
            checks.RunAny(&CKalvornDoc::CheckSpiralNormDIN18065, KC_KIND_SPIRAL_STAIR, what);
        }
        checks.AnswerIso();
        checks.RunAny(&CKalvornDoc::CheckSpiralNormISO14122, KC_KIND_SPIRAL_STAIR, what);
        ASSERT_EQ(checks.m_windows.size(), 5u) << what;
        for (int cls = 0; cls < DIN_CLASSES; ++cls) {
            const std::vector<std::string>& din = checks.m_windows[cls].lines;
            const auto at = std::find(din.begin(), din.end(), section);
            if (!c.gap && cls < 2) {
                EXPECT_EQ(at, din.end()) << what << " class " << cls;
                continue;
            }
            ASSERT_NE(at, din.end()) << what << " class " << cls;
            std::vector<std::string> in;
            for (auto i = at + 1; i != din.end() && i->rfind("blue|", 0) != 0; ++i)
                in.push_back(*i);
            const std::string overlap = c.gap ? std::string("red|Der Wert im 1. Lauf innen ist mit ") + c.gap + " zu klein.¶" : "";
            EXPECT_EQ(std::count(in.begin(), in.end(), overlap), c.gap ? 1 : 0) << what << " class " << cls;
            if (c.gap)
                EXPECT_EQ(std::count(in.begin(), in.end(), "green b|OK¶"), 0) << what << " class " << cls;
        }
        const std::vector<std::string>& iso = checks.m_windows[4].lines;
        const auto gaps = std::find(iso.begin(), iso.end(), "black|¶Prüfe Gurt- und Stababstände...¶");
        ASSERT_NE(gaps, iso.end()) << what;
        const std::string line =
            c.gap ? std::string("red|Die Stäbe der Füllung überschneiden sich innen im 1. Lauf: ihr Abstand ist ") + c.gap +
                        " mm.¶"
                  : "";
        EXPECT_EQ(std::count(gaps, iso.end(), line), c.gap ? 1 : 0) << what;
        if (c.gap)
            EXPECT_EQ(std::count(gaps, iso.end(), "green b|OK¶"), 0) << what;
    }
}

// A railing check that refuses (a stair with winding steps whose railing does not follow control
// points, a stair with rectangular steps whose railing does): the window still shows the stair
// report, and says that the railing could not be checked; the error list names the check.
TEST(NormCheckCommands, RefusedRailingCheckKeepsTheStairReport)
{
    struct Case {
        int kind;
        int railing_type;
        const char16_t* check;
    };
    const Case cases[] = {
        {KC_KIND_STAIR, 0, u"CheckStairBanisterDin18065() failed"},
        {KC_KIND_RECT_STAIR, 1, u"CheckRectStairBanisterDin18065() failed"},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.kind);
        Checks checks(c.kind);
        CKalvornDoc& d = checks.m_doc.Doc();
        (c.kind == KC_KIND_STAIR ? d.m_stair->m_banister : d.m_rect_stair->m_banister).m_type = c.railing_type;
        checks.AnswerDin(0, 1);
        checks.WatchWindow();
        kctest::TraceCapture trace;
        checks.RunAny(&CKalvornDoc::CheckNormDIN18065, c.kind, what);
        ASSERT_EQ(checks.m_windows.size(), 1u) << what;
        const Window& w = checks.m_windows[0];
        EXPECT_NE(w.rec.m_stair_report, nullptr) << what;
        EXPECT_GT(w.rec.m_stair_count, 1) << what;
        EXPECT_EQ(w.rec.m_railing_report, nullptr) << what;
        EXPECT_EQ(w.rec.m_railing_refused, 1) << what;
        ASSERT_GE(w.lines.size(), 4u) << what;
        EXPECT_EQ(w.lines[0], "black bu|Überprüfung nach DIN 18065 (Ausgabe 06/2011) als baurechtlich notwendige Treppe¶");
        EXPECT_EQ(w.lines[w.lines.size() - 2], "black|¶") << what;
        EXPECT_EQ(w.lines.back(), "red|Das Geländer konnte nicht geprüft werden.¶") << what;
        EXPECT_TRUE(trace.HasLine(c.check)) << what;
    }
}

}  // namespace
