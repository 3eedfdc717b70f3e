// The report text: DIN 18065 reports entry by entry with their headings, the DIN EN ISO 14122-3
// writers section by section, and what the window writes for a run. Small hand-made reports,
// their lines written out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/common/GermanLocale.h"
#include "tests/common/TraceCapture.h"
#include "tests/normcheck/ReportText.h"

using namespace normtest;

namespace {

// kDin and kIso are the head ids that decide which writer handles a report. A DIN record that is
// given a report headed kIso has it written by the ISO stair writer, as
// AnotherHeadIsWrittenAsAnIsoStairReport checks.
constexpr std::int32_t kDin = ACSTAIR_REP_DIN_18065;
constexpr std::int32_t kIso = ACSTAIR_REP_ISO_14122;

// Builds a stair entry in brace order: id, flags second, two zeros, the zero-based step or landing
// index fifth, then value and limit. The two zeros are the slots that R fills with side and
// flight. An index of 2 is written as "3. Stufe", and landing index 0 as "1. Podest".
NormReportEntry E(std::int32_t id, double value = 0.0, double limit = 0.0, std::int32_t index = 0,
                  std::int32_t flags = 0)
{
    return {id, flags, 0, 0, index, value, limit};
}
// An ISO railing entry.
NormReportEntry R(std::int32_t id, int side, int flight, double value = 0.0, double limit = 0.0)
{
    // Fills only the side and flight slots and leaves flags and index at zero, so a railing entry
    // built here carries no notes. In the expected text side 0 reads "innen", side 1 reads
    // "aussen", and flight 0 reads "1. Lauf".
    return {id, 0, side, flight, 0, value, limit};
}

// cls is used twice, as the norm mode and as the class whose name becomes the caption. A null
// pointer leaves that report's pointer and count unset: DinRecord(nullptr, &railing) writes the
// railing report alone, and with both null nothing is written.
DlgRichEditRecord DinRecord(const HandReport* stair, const HandReport* railing, int cls = 0)
{
    DlgRichEditRecord r;
    // m_din_mode 1 sends the record to the DIN writers; IsoRecord sets 0 for the ISO writers.
    r.m_din_mode = 1;
    r.m_norm_mode = cls;
    r.m_caption_text = GetDinClassName(cls);
    if (stair) {
        r.m_stair_report = stair->data();
        r.m_stair_count = stair->n;
    }
    if (railing) {
        r.m_railing_report = railing->data();
        r.m_railing_count = railing->n;
    }
    return r;
}

DlgRichEditRecord IsoRecord()
{
    DlgRichEditRecord r;
    r.m_din_mode = 0;
    // Norm mode 5 is the mode in which RailingSections expects every railing section. With mode 2
    // only the boundary lines appear.
    r.m_norm_mode = 5;
    r.m_caption_text = NORM_ISO_CAPTION;
    return r;
}

// Each expected line is a run's colour and style letters before the bar and its text after it,
// ending in ¶. kEmpty is the blank run that opens each check, and kOk is the line a check with no
// findings ends on.
const std::string kEmpty = "black|¶";
const std::string kOk = "green b|OK¶";

TEST(DinReportText, StairReportEntryByEntry)
{
    // Limits in the blue headings drop trailing zeros (230, 2.5), while findings get one decimal:
    // 225.46 is written as "225.5" and 12 as "12.0". The negative limit -37.0 is written as
    // "mindestens 0 mm". NOTE_LANDING | NOTE_FIRST on the step adds two italic note lines, with
    // the first-step note before the landing note. Entry 0x123 adds its two notes after the
    // MANY_RISES line, MAY_IGNORE before LAST.
    const HandReport stair(kDin, NORM_KIND_RECT | NORM_REPORT_STAIR, 0,
                           {
                               E(NORM_DIN_GOINGS, 230, 370),
                               E(NORM_DIN_STEP_TOO_SMALL, 225.46, 230, 2, NORM_NOTE_LANDING | NORM_NOTE_FIRST),
                               E(NORM_DIN_RISES, 140, 200),
                               E(NORM_DIN_OK),
                               E(NORM_DIN_TURN_LANDINGS, 0, 2.5),
                               E(NORM_DIN_FIRST_TRY),
                               E(NORM_DIN_LANDING_TOO_SMALL, 1.8, 2.5, 0),
                               E(NORM_DIN_SECOND_TRY),
                               E(NORM_DIN_OK),
                               E(NORM_DIN_LEAST_TREAD, 0, -37.0),  // the going alone is enough
                               E(NORM_DIN_OK),
                               E(NORM_DIN_UNDERCUTS, 0, 30),
                               E(NORM_DIN_TOO_SMALL, 12, 18, 0, NORM_NOTE_LAST_ON_FLOOR),
                               E(NORM_DIN_MANY_RISES),
                               E(0x123, 1, 2, 0, NORM_NOTE_LAST | NORM_NOTE_MAY_IGNORE),  // no text of its own
                           });
    // FIRST_TRY and SECOND_TRY are written as blue sub-headings inside the turn-landing check. The
    // failing first try ends with kEmpty before the second try, whose OK ends the check.
    const std::vector<std::string> expected = {
        "black bu|Überprüfung nach DIN 18065 (Ausgabe 06/2011) als baurechtlich notwendige Treppe¶",
        "black bu|für Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen:¶",
        kEmpty,
        "blue|Prüfe Auftritte auf der Lauflinie (erlaubt sind 230 - 370 mm):¶",
        "red|Der Wert der 3. Stufe ist mit 225.5 zu klein.¶",
        "black i|Kann hier bei der ersten Stufe ignoriert werden.¶",
        "black i|Der Auftritt ist größer als zwei Standardauftritte und wird als Podest aufgefasst.¶",
        kEmpty,
        "blue|Prüfe Steigungen (erlaubt sind 140 - 200 mm):¶",
        kOk,
        kEmpty,
        "blue|Prüfe Auftritte auf Wendepodesten (nötig sind mindestens 2.5 Auftritte):¶",
        "blue|1. Versuch: auf einer Lauflinie in der Mitte des Gehbereiches:¶",
        "red|Der Wert am 1. Podest ist mit 1.8 zu klein.¶",
        kEmpty,
        "blue|2. Versuch: auf einer Lauflinie aussen im Gehbereich:¶",
        kOk,
        kEmpty,
        "blue|Prüfe Unterschneidungen wegen Mindesttrittfläche (nötig sind mindestens 0 mm):¶",
        kOk,
        kEmpty,
        "blue|Prüfe Unterschneidungen (nötig sind mindestens 30 mm):¶",
        "red|Der Wert ist mit 12.0 zu klein.¶",
        "black i|Kann bei der letzten Stufe auf FF ignoriert werden.¶",
        kEmpty,
        "red|Die Treppe besitzt Läufe mit mehr als 18 Steigungen. Bitte, prüfen Sie ob dort ein Zwischenpodest "
        "notwendig ist.¶",
        "black i|Kann hier möglicherweise ignoriert werden.¶",
        "black i|Kann hier bei der letzten Stufe ignoriert werden.¶",
    };
    // The same lines are expected again inside the German locale scope, so the number text does
    // not follow the locale.
    EXPECT_EQ(ViewLines(DinRecord(&stair, nullptr)), expected);
    {
        kctest::GermanLocale german;  // numbers keep their point
        EXPECT_EQ(ViewLines(DinRecord(&stair, nullptr)), expected);
    }
}

TEST(DinReportText, HeadingsOfTheBuildingClass)
{
    struct Case {
        // shown is the class the view is expected to store in m_shown_class after writing the
        // heading.
        int index;  // of the report head
        int shown;
        const char* title;
        const char* group;
    };
    // Classes 0 to 3 pick the title and the building group. The head index 9 is written and stored
    // as 3, and -4 as 0, so out-of-range classes clamp to the nearest end.
    const Case cases[] = {
        {0, 0, "als baurechtlich notwendige Treppe", "für Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen:"},
        {1, 1, "als baurechtlich nicht notwendige Treppe",
         "für Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen:"},
        {2, 2, "als baurechtlich notwendige Treppe", "für Gebäude im Allgemeinen:"},
        {3, 3, "als baurechtlich nicht notwendige Treppe", "für Gebäude im Allgemeinen:"},
        {9, 3, "als baurechtlich nicht notwendige Treppe", "für Gebäude im Allgemeinen:"},
        {-4, 0, "als baurechtlich notwendige Treppe",
         "für Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen:"},
    };
    for (const Case& c : cases) {
        const HandReport stair(kDin, NORM_KIND_SPIRAL | NORM_REPORT_STAIR, c.index, {});
        DlgRichEditRecord rec = DinRecord(&stair, nullptr);
        // Preset to -1 so the check on m_shown_class proves that ShowReports wrote the class.
        rec.m_shown_class = -1;
        NormTextRecorder sink;
        NormReportView(rec, sink).ShowReports();
        // With no entries, exactly the two heading runs appear: no blank run and no OK.
        EXPECT_EQ(RunLines(sink.m_runs),
                  (std::vector<std::string>{
                      std::string("black bu|Überprüfung nach DIN 18065 (Ausgabe 06/2011) ") + c.title + "¶",
                      std::string("black bu|") + c.group + "¶"}))
            << c.index;
        EXPECT_EQ(rec.m_shown_class, c.shown) << c.index;
    }
}

TEST(DinReportText, RailingReportAfterTheStairReportOrAlone)
{
    // The stair is class 2, so its headings are "notwendige Treppe" and "für Gebäude im
    // Allgemeinen".
    const HandReport stair(kDin, NORM_KIND_WINDING | NORM_REPORT_STAIR, 2,
                           {E(NORM_DIN_WIDTHS, 0, 1000), E(NORM_DIN_OK)});
    // The inner boundary value 80 exceeds the set 50 and produces a two-line warning; the outer
    // entry, with the same numbers, produces nothing. LOWER_EDGE_BESIDE_STEPS at index 1 is
    // written for the 2. Lauf, with 512.34 as "512.3" and its limit also with one decimal,
    // "500.0".
    const HandReport railing(kDin, NORM_KIND_WINDING | NORM_REPORT_RAILING_RESIDENTIAL, 2,
                             {
                                 E(NORM_DIN_BOUNDARY_INNER, 80, 50, 0),
                                 E(NORM_DIN_BOUNDARY_OUTER, 80, 50, 1),  // more room than set: no text
                                 E(NORM_DIN_RAILING_HEIGHTS, 0, 900),
                                 E(NORM_DIN_OK),
                                 E(NORM_DIN_LOWER_EDGES_INNER, 1),
                                 E(NORM_DIN_LOWER_EDGE_BESIDE_STEPS, 512.34, 500, 1),
                                 E(NORM_DIN_LOWER_EDGES_OUTER, -1),
                                 E(NORM_DIN_CUBE_PASSES, 0, 0, 0),
                                 E(NORM_DIN_NO_HANDRAIL),
                                 E(NORM_DIN_FALL_HEIGHT, 0, 1100),
                             },
                             1);
    const std::vector<std::string> stair_lines = {
        "black bu|Überprüfung nach DIN 18065 (Ausgabe 06/2011) als baurechtlich notwendige Treppe¶",
        "black bu|für Gebäude im Allgemeinen:¶",
        kEmpty,
        "blue|Prüfe nutzbare Laufbreiten (nötig sind mindestens 1000 mm):¶",
        kOk,
    };
    // The railing part opens with kEmpty and its own heading. NORM_REPORT_RAILING_RESIDENTIAL
    // gives "Wohngebäude", and NORM_REPORT_RAILING gives "Arbeitsstätten". FALL_HEIGHT is written
    // in magenta as a note carrying its limit of 1100.
    const std::vector<std::string> railing_lines = {
        kEmpty,
        "black bu|Geländerprüfung für Wohngebäude:¶",
        kEmpty,
        "red|Warnung: die für die Stufen eingestellte innere Begrenzung der Laufbreite beträgt 50 mm.¶",
        "red|Das Geländer schränkt diese jedoch auf 80 mm ein.¶",
        kEmpty,
        "blue|Prüfe Geländerhöhen (nötig sind mindestens 900 mm):¶",
        kOk,
        kEmpty,
        "blue|Prüfe Geländerunterkanten innen: die Unterkante wird dabei als neben den Stufen liegend angesehen¶",
        "blue|(zur Prüfung an den Stufen wird also die Verbindungslinie der Auftrittsmitten verwendet)¶",
        "red|Der maximale Untergurtabstand neben Stufen ist im 2. Lauf mit 512.3 zu groß. Höchstwert: 500.0¶",
        kEmpty,
        "blue|Prüfe Geländerunterkanten aussen: die Unterkante wird dabei als über den Stufen liegend angesehen¶",
        "blue|(zur Prüfung an den Stufen wird also ein Würfel mit 15 cm kantenlänge verwendet)¶",
        "red|Ein Würfel mit einer Kantenlänge von 15 cm passt im 1. Lauf unter dem Untergurt hindurch¶",
        kEmpty,
        "red|Die Treppe sollte wenigstens an einer Seite einen Handlauf besitzen¶",
        kEmpty,
        "magenta|Hinweis: Sofern irgendwo Absturzhöhen von mehr als 12 Metern vorliegen, muss die Geländerhöhe "
        "mindestens 1100 mm betragen¶",
    };
    // When both reports are present, the railing lines follow the stair lines directly, with no
    // second pair of class headings.
    std::vector<std::string> both = stair_lines;
    both.insert(both.end(), railing_lines.begin(), railing_lines.end());
    EXPECT_EQ(ViewLines(DinRecord(&stair, &railing, 2)), both);

    // Alone, the railing report gets the two headings of the class.
    std::vector<std::string> alone(stair_lines.begin(), stair_lines.begin() + 2);
    alone.insert(alone.end(), railing_lines.begin(), railing_lines.end());
    EXPECT_EQ(ViewLines(DinRecord(nullptr, &railing, 2)), alone);

    // The railing check for workplaces.
    const HandReport workplace(kDin, NORM_KIND_RECT | NORM_REPORT_RAILING, 2, {});
    // The workplace report has no entries, so its heading is the last run and the only one checked
    // here.
    EXPECT_EQ(ViewLines(DinRecord(&stair, &workplace, 2)).back(), "black bu|Geländerprüfung für Arbeitsstätten:¶");
}

TEST(DinReportText, NothingWithoutCaptionReportCountOrNormMode)
{
    const HandReport stair(kDin, NORM_KIND_RECT | NORM_REPORT_STAIR, 0, {E(NORM_DIN_WIDTHS, 0, 800), E(NORM_DIN_OK)});
    // Each change is applied alone to a record that would otherwise be written in full. Both a
    // missing caption and a bad count or mode must suppress all output.
    struct Case {
        const char* name;
        void (*change)(DlgRichEditRecord&);
    };
    const Case cases[] = {
        {"no caption", [](DlgRichEditRecord& r) { r.m_caption_text.clear(); }},
        {"count 0", [](DlgRichEditRecord& r) { r.m_stair_count = 0; }},
        {"negative count", [](DlgRichEditRecord& r) { r.m_stair_count = -1; }},
        {"norm mode 7", [](DlgRichEditRecord& r) { r.m_norm_mode = 7; }},
        {"norm mode -1", [](DlgRichEditRecord& r) { r.m_norm_mode = -1; }},
    };
    for (const Case& c : cases) {
        DlgRichEditRecord rec = DinRecord(&stair, nullptr);
        c.change(rec);
        EXPECT_TRUE(ViewLines(rec).empty()) << c.name;
    }
    // No report: nothing either.
    DlgRichEditRecord rec = DinRecord(nullptr, nullptr);
    NormTextRecorder sink;
    // Calling the DIN writer directly with a null report and a count of 5 must still write no run.
    NormReportView(rec, sink).ShowDinReport(nullptr, 5, true);
    EXPECT_TRUE(sink.m_runs.empty());
    // Norm mode 6 is still shown.
    rec = DinRecord(&stair, nullptr);
    // Modes 7 and -1 write nothing, but 6 still gives the five stair lines: two headings, kEmpty,
    // the width heading and OK.
    rec.m_norm_mode = 6;
    EXPECT_EQ(ViewLines(rec).size(), 5u);
}

TEST(DinReportText, AnotherHeadIsWrittenAsAnIsoStairReport)
{
    // Collects trace lines so the test can check the message that the DIN writer logs when a
    // report's head is not kIso's counterpart kDin.
    kctest::TraceCapture trace;
    const HandReport iso(kIso, NORM_KIND_RECT | NORM_REPORT_STAIR, 0, {E(NORM_ISO_UNDERCUT_TOO_SMALL, 5, 10, 1)});
    // A kIso report is put in the DIN stair slot with class 1, so the heading takes the DIN class
    // name as its caption.
    DlgRichEditRecord din = DinRecord(&iso, nullptr, 1);
    NormTextRecorder as_din;
    NormReportView(din, as_din).ShowReports();
    EXPECT_TRUE(trace.HasLine(u"ShowDinReport: report[0].id != ACSTAIR_REP_DIN_18065"));

    NormTextRecorder as_iso;
    NormReportView(din, as_iso).ShowIsoStairReport(iso.data(), iso.n);
    // ShowReports must write the same runs as calling the ISO stair writer directly on the same
    // entries.
    EXPECT_EQ(RunLines(as_din.m_runs), RunLines(as_iso.m_runs));
    // The second run is the heading, and it carries the record's caption (the DIN class name), not
    // the ISO norm name.
    EXPECT_EQ(RunLine(as_din.m_runs.at(1)), "black bu|Prüfung der aktuellen Treppe auf " +
                                                 KCToUtf8(GetDinClassName(1)) + ":¶");
}

TEST(IsoReportText, StairSections)
{
    // Entries marked NOTE_FIRST or NOTE_LAST are written in black, not red. The first step gets
    // only the first-step note; step 10, flagged LAST | LANDING, gets the landing line. 670.26 at
    // index 4 is written for the 5. Stufe as "670.3".
    const HandReport stair(kIso, NORM_KIND_RECT | NORM_REPORT_STAIR, 0,
                           {
                               E(NORM_ISO_STEP_RULE_TOO_SMALL, 580, 600, 0, NORM_NOTE_FIRST | NORM_NOTE_LANDING),
                               E(NORM_ISO_STEP_RULE_TOO_LARGE, 670.26, 660, 4),
                               E(NORM_ISO_STEP_RULE_TOO_LARGE, 661, 660, 9, NORM_NOTE_LAST | NORM_NOTE_LANDING),
                               E(NORM_ISO_PITCH_TOO_STEEP, 47.73, 45, 0),
                               E(NORM_ISO_CLIMB_TOO_HIGH, 3150, 3000, 1),
                               E(NORM_ISO_UNDERCUT_TOO_SMALL, 5, 10, 0),
                               E(NORM_ISO_UNDERCUT_TOO_SMALL, 5, 10, 1),
                               E(NORM_ISO_UNDERCUT_TOO_SMALL, 5, 10, 2),
                           });
    DlgRichEditRecord rec = IsoRecord();
    rec.m_stair_report = stair.data();
    rec.m_stair_count = stair.n;
    // Section headings are black runs whose text starts with ¶. The order is step rules, pitch,
    // height between landings, undercuts, then widths. A section that has entries ends without OK;
    // the widths section has none and ends with kOk.
    const std::vector<std::string> expected = {
        kEmpty,
        "black bu|Prüfung der aktuellen Treppe auf DIN EN ISO 14122-3:¶",
        "black|¶Prüfe Schrittmaße...¶",
        "black|Das Schrittmaß der 1. Stufe ist mit 580.0 mm zu klein (Mindestwert: 600.0 mm)¶",
        "black|Wird hier bei der ersten Stufe ignoriert.¶",
        "red|Das Schrittmaß der 5. Stufe ist mit 670.3 mm zu groß (Maximalwert: 660.0 mm)¶",
        "black|Das Schrittmaß der 10. Stufe ist mit 661.0 mm zu groß (Maximalwert: 660.0 mm)¶",
        "black|Der Auftritt ist größer als zwei Standardauftritte und wird als Podest aufgefasst.¶",
        "black|¶Prüfe Neigungen...¶",
        "red|Die Neigung der 1. Lauflinie ist mit 47.7° zu steil (Höchstwert: 45.0°)¶",
        "black|¶Prüfe Höhen zwischen Podesten...¶",
        "red|Der 2. Lauf überwindet ohne Podest 3150.0 mm Höhe (Höchstwert: 3000.0 mm)¶",
        "black|¶Prüfe Unterschneidungen...¶",
        "red|Die Unterschneidung der 1. Stufe ist mit 5.0 mm zu klein (Mindestwert: 10.0 mm)¶",
        "red|Die Unterschneidung der 2. Stufe ist mit 5.0 mm zu klein (Mindestwert: 10.0 mm)¶",
        "red|Die Unterschneidung der 3. Stufe ist mit 5.0 mm zu klein (Mindestwert: 10.0 mm)¶",
        "black|¶Prüfe nutzbare Laufbreiten...¶",
        kOk,
    };
    EXPECT_EQ(ViewLines(rec), expected);
    // This locale stays active for the rest of the test; the second check expects the same lines.
    kctest::GermanLocale german;
    EXPECT_EQ(ViewLines(rec), expected);
}

TEST(IsoReportText, SpiralStairHeadroomIsTheLastSection)
{
    // Spiral report with one noted step finding, a flat pitch, a narrow width and an unknown
    // headroom.
    const HandReport unknown(kIso, NORM_KIND_SPIRAL | NORM_REPORT_STAIR, 0,
                             {
                                 E(NORM_ISO_STEP_RULE_TOO_SMALL, 590, 600, 0, NORM_NOTE_FIRST),
                                 E(NORM_ISO_PITCH_TOO_FLAT, 18.4, 20, 0),
                                 E(NORM_ISO_WIDTH_TOO_SMALL, 420, 600, 0),
                                 E(NORM_ISO_HEADROOM_UNKNOWN),
                             });
    DlgRichEditRecord rec = IsoRecord();
    rec.m_spiral_stair_report = unknown.data();
    rec.m_stair_count = unknown.n;
    // The step section holds only a black, ignorable finding, yet it still ends with kOk. The
    // headroom section comes last and appears only for the spiral report.
    EXPECT_EQ(ViewLines(rec), (std::vector<std::string>{
                                  kEmpty,
                                  "black bu|Prüfung der aktuellen Treppe auf DIN EN ISO 14122-3:¶",
                                  "black|¶Prüfe Schrittmaße...¶",
                                  "black|Das Schrittmaß der 1. Stufe ist mit 590.0 mm zu klein (Mindestwert: 600.0 mm)¶",
                                  "black|Wird hier bei der ersten Stufe ignoriert.¶",
                                  kOk,
                                  "black|¶Prüfe Neigungen...¶",
                                  "red|Die Neigung der 1. Lauflinie ist mit 18.4° zu flach (Mindestwert: 20.0°)¶",
                                  "black|¶Prüfe Höhen zwischen Podesten...¶",
                                  kOk,
                                  "black|¶Prüfe Unterschneidungen...¶",
                                  kOk,
                                  "black|¶Prüfe nutzbare Laufbreiten...¶",
                                  "red|Die nutzbare Laufbreite des 1. Laufes ist mit 420.0 mm zu klein (Mindestwert: "
                                  "600.0 mm)¶",
                                  "black|¶Prüfe lichte Kopfhöhe...¶",
                                  "red|Die lichte Kopfhöhe konnte nicht berechnet werden.¶",
                              }));

    // Only the last line is checked: the headroom finding, with 2150 and its limit at one decimal.
    const HandReport low(kIso, NORM_KIND_SPIRAL | NORM_REPORT_STAIR, 0, {E(NORM_ISO_HEADROOM_TOO_SMALL, 2150, 2300)});
    rec.m_spiral_stair_report = low.data();
    rec.m_stair_count = low.n;
    EXPECT_EQ(ViewLines(rec).back(), "red|Die lichte Kopfhöhe ist mit 2150.0 mm zu klein (Mindestwert: 2300.0 mm)¶");

    // The spiral stair writer needs the norm's name; the other stair writer does not.
    rec.m_caption_text.clear();
    EXPECT_TRUE(ViewLines(rec).empty());
    rec.m_stair_report = low.data();
    rec.m_spiral_stair_report = nullptr;
    EXPECT_EQ(ViewLines(rec).at(1), "black bu|Prüfung der aktuellen Treppe auf :¶");
}

TEST(IsoReportText, RailingSections)
{
    // One entry per section, on varying sides and flights. The boundary value 12.5 is below the
    // set 20 and is written as a finding. NO_TOE_PLATE on side 1, flight 0 is written for "aussen
    // im 1. Lauf".
    const HandReport railing(kIso, NORM_KIND_WINDING | NORM_REPORT_RAILING, 0,
                             {
                                 R(NORM_ISO_BOUNDARY_INNER, 0, 0, 12.5, 20),
                                 R(NORM_ISO_RAILING_WIDTH, 0, 0, 400, 600),
                                 R(NORM_ISO_HEIGHT_STEPS_LOW, 1, 0, 850, 900),
                                 R(NORM_ISO_NO_TOE_PLATE, 1, 0, 0, 100),
                                 R(NORM_ISO_TOE_PLATE_LOW, 0, 1, 80, 100),
                                 R(NORM_ISO_GAP_BOOM_HANDRAIL, 0, 1, 520, 500),
                                 R(NORM_ISO_NO_KNEE_RAIL, 1, 2),
                             });
    DlgRichEditRecord rec = IsoRecord();
    rec.m_railing_report = railing.data();
    rec.m_railing_count = railing.n;
    // Railing sections in order: boundaries, heights, toe plates on landings, then gaps. Each
    // opens with a black ¶ heading; red findings follow, and no OK is written where a section has
    // entries.
    const std::vector<std::string> expected = {
        kEmpty,
        "black bu|Prüfung des Geländers der aktuellen Treppe auf DIN EN ISO 14122-3:¶",
        "black|¶Prüfe die Begrenzungen der nutzbaren Laufbreiten...¶",
        "red|Die Begrenzung der nutzbaren Laufbreite ist innen mit 12.5 mm kleiner als der für die Treppe gewählte "
        "Wert von 20.0 mm¶",
        "red|Die nutzbaren Laufbreite ist mit 400.0 mm zu klein. Mindestwert 600.0 mm¶",
        "black|¶Prüfe Geländerhöhen und -abstände...¶",
        "red|Die Geländerhöhe ist aussen im 1. Lauf über den Stufen mit 850.0 mm zu niedrig. Mindestwert: 900.0 mm¶",
        "black|¶Prüfe Fußleisten auf Podesten...¶",
        "red|Das Geländer besitzt aussen im 1. Lauf über Podesten keine Fußleiste. Mindesthöhe: 100.0 mm¶",
        "red|Die Fußleiste ist innen im 2. Lauf über Podesten mit 80.0 mm zu niedrig. Mindestwert: 100.0 mm¶",
        "black|¶Prüfe Gurt- und Stababstände...¶",
        "red|Der maximale Abstand zwischen Gurt und Handlauf ist innen im 2. Lauf mit 520.0 zu groß. Höchstwert: "
        "500.0¶",
        "red|Das Geländer besitzt aussen im 3.Lauf keinen Kniegurt.¶",
    };
    EXPECT_EQ(ViewLines(rec), expected);

    // Outside norm mode 5 only the boundaries are shown.
    rec.m_norm_mode = 2;
    // The five lines are kEmpty, the heading, the boundary section heading and its two findings.
    EXPECT_EQ(ViewLines(rec), std::vector<std::string>(expected.begin(), expected.begin() + 5));

    // A railing without findings: every section "OK".
    const HandReport clean(kIso, NORM_KIND_RECT | NORM_REPORT_RAILING, 0, {});
    // Mode 5 is restored before the entry-free report, so all four sections are written.
    rec.m_norm_mode = 5;
    rec.m_railing_report = clean.data();
    rec.m_railing_count = clean.n;
    // Each section heading of the earlier expectation is followed directly by kOk.
    EXPECT_EQ(ViewLines(rec), (std::vector<std::string>{kEmpty, expected[1], expected[2], kOk, expected[5], kOk,
                                                        expected[7], kOk, expected[10], kOk}));
}

TEST(IsoReportText, SpiralRailingSidesWhoseBoomsCannotBeChecked)
{
    struct Case {
        const char* name;
        std::vector<NormReportEntry> entries;
        // gap_lines are the lines expected after the gap section heading.
        std::vector<std::string> gap_lines;
    };
    const std::string outer_103 =
        "red|Da Handlauf und Gurte aussen nicht übereinander liegen ist eine Prüfung der Gurtabstände nicht möglich¶";
    const std::string inner_103 =
        "red|Da Handlauf und Gurte innen nicht übereinander liegen ist eine Prüfung der Gurtabstände nicht möglich¶";
    const std::string inner_97 =
        "red|Der maximale Abstand zwischen Gurt und Wange ist innen im 1. Lauf mit 550.0 zu groß. Höchstwert: 500.0¶";
    const std::string outer_102 = "red|Das Geländer besitzt aussen im 1.Lauf keinen Kniegurt.¶";
    // In the outer case, NOT_ABOVE_EACH_OTHER on side 1 drops the outer handrail gap of 600. The
    // inner stringer gap of 550 and the outer knee rail line remain, and outer_103 leads although
    // it is listed third. When both sides are flagged, every gap finding is dropped, and the inner
    // line comes before the outer one although the outer entry is listed first.
    const Case cases[] = {
        {"outer side",
         {R(NORM_ISO_GAP_BOOM_HANDRAIL, 1, 0, 600, 500), R(NORM_ISO_GAP_BOOM_STRINGER, 0, 0, 550, 500),
          R(NORM_ISO_NOT_ABOVE_EACH_OTHER, 1, 0), R(NORM_ISO_NO_KNEE_RAIL, 1, 0)},
         {outer_103, inner_97, outer_102}},
        {"both sides, inner first",
         {R(NORM_ISO_NOT_ABOVE_EACH_OTHER, 1, 0), R(NORM_ISO_NOT_ABOVE_EACH_OTHER, 0, 0),
          R(NORM_ISO_GAP_BOOM_STRINGER, 0, 0, 550, 500), R(NORM_ISO_GAP_BOOMS, 1, 0, 700, 500)},
         {inner_103, outer_103}},
    };
    for (const Case& c : cases) {
        // The case's entries are copied into an empty spiral railing report, since a case's entry
        // list cannot be passed to the constructor's initializer list.
        HandReport railing(kIso, NORM_KIND_SPIRAL | NORM_REPORT_RAILING, 0, {});
        for (const NormReportEntry& e : c.entries)
            railing.e[railing.n++] = e;
        DlgRichEditRecord rec = IsoRecord();
        rec.m_spiral_railing_report = railing.data();
        rec.m_railing_count = railing.n;
        // The other three sections have no entries here, so each ends with kOk before the gap
        // section.
        std::vector<std::string> expected = {
            kEmpty,
            "black bu|Prüfung des Geländers der aktuellen Treppe auf DIN EN ISO 14122-3:¶",
            "black|¶Prüfe die Begrenzungen der nutzbaren Laufbreiten...¶",
            kOk,
            "black|¶Prüfe Geländerhöhen und -abstände...¶",
            kOk,
            "black|¶Prüfe Fußleisten auf Podesten...¶",
            kOk,
            "black|¶Prüfe Gurt- und Stababstände...¶",
        };
        expected.insert(expected.end(), c.gap_lines.begin(), c.gap_lines.end());
        EXPECT_EQ(ViewLines(rec), expected) << c.name;
    }
}

TEST(ReportWindowText, RunsOfAllReportsInOrder)
{
    // Both reports are empty. The stair gives kEmpty, the heading and five sections of heading
    // plus OK, which makes 12 lines; the railing gives kEmpty, the heading and four such sections,
    // which makes 10.
    const HandReport stair(kIso, NORM_KIND_RECT | NORM_REPORT_STAIR, 0, {});
    const HandReport railing(kIso, NORM_KIND_RECT | NORM_REPORT_RAILING, 0, {});
    DlgRichEditRecord rec = IsoRecord();
    rec.m_stair_report = stair.data();
    rec.m_stair_count = stair.n;
    rec.m_railing_report = railing.data();
    rec.m_railing_count = railing.n;
    const std::vector<std::string> lines = ViewLines(rec);
    ASSERT_EQ(lines.size(), 12u + 10u);
    EXPECT_EQ(lines[1], "black bu|Prüfung der aktuellen Treppe auf DIN EN ISO 14122-3:¶");
    // Index 13 is the railing heading: the 12 stair lines come first, then the railing's kEmpty.
    EXPECT_EQ(lines[13], "black bu|Prüfung des Geländers der aktuellen Treppe auf DIN EN ISO 14122-3:¶");

    // A railing check that refused: the stair report, then the line that says so.
    rec.m_railing_report = nullptr;
    // With no railing report but m_railing_refused set, the 12 stair lines are followed by kEmpty
    // and a red line, 14 in total.
    rec.m_railing_refused = 1;
    const std::vector<std::string> refused = ViewLines(rec);
    ASSERT_EQ(refused.size(), 14u);
    EXPECT_EQ(refused[12], kEmpty);
    EXPECT_EQ(refused[13], "red|Das Geländer konnte nicht geprüft werden.¶");

    // A refused railing after a DIN stair gives the five stair lines plus kEmpty and the red line,
    // 7 in total.
    const HandReport din(kDin, NORM_KIND_WINDING | NORM_REPORT_STAIR, 0, {E(NORM_DIN_WIDTHS, 0, 800), E(NORM_DIN_OK)});
    DlgRichEditRecord d = DinRecord(&din, nullptr);
    d.m_railing_refused = 1;
    const std::vector<std::string> din_lines = ViewLines(d);
    ASSERT_EQ(din_lines.size(), 7u);
    EXPECT_EQ(din_lines[4], kOk);
    EXPECT_EQ(din_lines[6], "red|Das Geländer konnte nicht geprüft werden.¶");

    // The recorder's text is the runs' texts in order.
    NormTextRecorder sink;
    NormReportView(d, sink).ShowReports();
    // rfind with position 0 finds only a match at the start, so this checks that the text begins
    // with the first DIN heading.
    EXPECT_EQ(sink.Text().rfind(u"Überprüfung nach DIN 18065 (Ausgabe 06/2011) als", 0), 0u);
    // Each ¶ in the run lines stands where the recorder's text has "\r\n": the OK line, the blank
    // run and the refusal line give "OK\r\n\r\n...\r\n".
    EXPECT_TRUE(sink.Text().ends_with(u"OK\r\n\r\nDas Geländer konnte nicht geprüft werden.\r\n"));
}

}  // namespace
