// The report record and its writer, the text table, the DIN limits and class names, and the head
// every check writes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "normcheck/NormReportWriter.h"
#include "tests/common/GermanLocale.h"
#include "tests/model/StairCompare.h"
#include "tests/normcheck/NormFixtures.h"

using namespace normtest;

namespace {

// Converts a UTF-16 text to UTF-8, so that results can be compared with narrow literals and a
// failing comparison prints readable text.
std::string U8(const std::u16string& s) { return KCToUtf8(s); }

// GetDinLimits returns the class it used: classes 0 to 3 keep their own limits, while 7 and -1 get
// class 0's number and limits, as the last two rows show.
TEST(DinLimits, ClassesFromTheLimitTexts)
{
    struct Case {
        int cls, used;
        double rise_min, rise_max, going_min, going_max, width;
    };
    const Case cases[] = {
        {0, 0, 140, 200, 230, 370, 800},  {1, 1, 140, 210, 210, 370, 500}, {2, 2, 140, 190, 260, 370, 1000},
        {3, 3, 140, 210, 210, 370, 500},  {7, 0, 140, 200, 230, 370, 800}, {-1, 0, 140, 200, 230, 370, 800},
    };
    kctest::GermanLocale german;  // the texts read the same under a decimal comma
    for (const Case& c : cases) {
        DinLimits l;
        // Preset to a value no class uses, to show that GetDinLimits fills the limits but leaves
        // the railing kind as it was.
        l.m_railing_kind = 5;
        EXPECT_EQ(GetDinLimits(c.cls, l), c.used) << c.cls;
        EXPECT_EQ(l.m_class, c.used) << c.cls;
        EXPECT_EQ(l.m_railing_kind, 5) << c.cls;
        EXPECT_EQ(l.m_rise_min, c.rise_min) << c.cls;
        EXPECT_EQ(l.m_rise_max, c.rise_max) << c.cls;
        EXPECT_EQ(l.m_going_min, c.going_min) << c.cls;
        EXPECT_EQ(l.m_going_max, c.going_max) << c.cls;
        EXPECT_EQ(l.m_width_min, c.width) << c.cls;
    }
    // These two entries of the text table are checked against the width limits of classes 2 and 3
    // above (1000 and 500).
    const char16_t* const* t = GetDinLimitTexts();
    EXPECT_EQ(std::u16string(t[14]), u"1000");
    EXPECT_EQ(std::u16string(t[19]), u"500");
}

// Classes outside 0 to 3 get class 0's name: 4 and -2 must return the same result as class 0.
TEST(DinLimits, ClassNames)
{
    EXPECT_EQ(U8(GetDinClassName(0)),
              "DIN 18065 (Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen, baurechtl. notw.)");
    EXPECT_EQ(U8(GetDinClassName(1)),
              "DIN 18065 (Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen, baurechtl. nicht notw.)");
    EXPECT_EQ(U8(GetDinClassName(2)), "DIN 18065 (Gebäude im Allgemeinen, baurechtl. notw.)");
    EXPECT_EQ(U8(GetDinClassName(3)), "DIN 18065 (Gebäude im Allgemeinen, baurechtl. nicht notw.)");
    EXPECT_EQ(GetDinClassName(4), GetDinClassName(0));
    EXPECT_EQ(GetDinClassName(-2), GetDinClassName(0));
    EXPECT_EQ(std::u16string(NORM_ISO_CAPTION), u"DIN EN ISO 14122-3");
}

// Pins each entry id to the kind its text carries. The fixtures' OpensGroup and ExpectOkRule rely
// on these kinds to split a report into sections.
TEST(NormTexts, EveryIdHasItsKind)
{
    using K = NormEntryKind;
    struct Case {
        std::int32_t id;
        K kind;
    };
    const Case cases[] = {
        {0x100001, K::Result},    {0x100002, K::Section},         {0x100003, K::Section},   {0x100004, K::Section},
        {0x100005, K::SubSection}, {0x100006, K::SubSection},     {0x100007, K::Section},   {0x100008, K::Section},
        {0x100010, K::Section},   {0x100015, K::Section},         {0x100016, K::Section},   {0x100017, K::Section},
        {0x100018, K::Section},   {0x100025, K::Section},         {0x100030, K::Section},   {0x100040, K::Section},
        {0x100060, K::Warning},   {0x1000001, K::BoundaryWarning}, {0x1000002, K::BoundaryWarning},
        {0x1000003, K::Section},  {0x1000005, K::Section},        {0x1000006, K::Warning},  {0x1000007, K::Section},
        {0x1000008, K::Section},  {0x1000009, K::Section},        {0x1000010, K::Section},  {0x1000011, K::Section},
        {0x1000015, K::Section},  {0x1000016, K::Section},        {0x1000020, K::Hint},     {0x200001, K::Finding},
        {0x200003, K::Finding},   {0x200004, K::Finding},         {0x200005, K::Finding},   {0x200006, K::Finding},
        {0x200007, K::Finding},   {0x200008, K::Finding},         {0x200009, K::Finding},   {0x200011, K::Finding},
        {0x200013, K::Finding},   {0x200014, K::Finding},         {0x200015, K::Finding},   {0x200016, K::Finding},
        {0x200017, K::Finding},   {0x200018, K::Finding},         {0x200025, K::Finding},   {0x200026, K::Finding},
        {0x200027, K::Finding},   {0x200028, K::Finding},         {0x200041, K::Finding},
        {0x200110, K::IsoStairFinding}, {0x200111, K::IsoStairFinding}, {0x200115, K::IsoStairFinding},
        {0x200125, K::IsoStairFinding}, {0x200140, K::IsoStairFinding}, {0x200141, K::IsoStairFinding},
        {53, K::IsoRailingFinding}, {54, K::IsoRailingFinding},   {55, K::IsoRailingFinding}, {80, K::IsoRailingFinding},
        {81, K::IsoRailingFinding}, {85, K::IsoRailingFinding},   {96, K::IsoRailingFinding}, {97, K::IsoRailingFinding},
        {98, K::IsoRailingFinding}, {102, K::IsoRailingFinding},  {103, K::IsoRailingFinding},
    };
    for (const Case& c : cases) {
        const NormEntryText* t = FindNormEntryText(c.id);
        // ASSERT ends this case here, so a missing text is never dereferenced on the next line.
        ASSERT_NE(t, nullptr) << std::hex << c.id;
        EXPECT_EQ(t->kind, c.kind) << std::hex << c.id;
    }
    // Ids without a text, such as the report head, give null; OpensGroup then treats them as plain
    // entries.
    EXPECT_EQ(FindNormEntryText(0x200002), nullptr);
    EXPECT_EQ(FindNormEntryText(ACSTAIR_REP_DIN_18065), nullptr);
}

// Arguments in the order of their placeholders, numbers with a decimal point in any locale.
TEST(NormTexts, FormattedWithTheirArguments)
{
    kctest::GermanLocale german;
    // `second` asks for the second line of a two-line text, and `chosen` fills a text placeholder,
    // as in the 0x1000015 row.
    struct Case {
        NormReportEntry e;
        bool second;
        const char* chosen;
        const char* text;
    };
    // Worked rows: in 0x200007, index 4 reads "5. Stufe" and 239.94 prints as 239.9. In row 80,
    // side 1 reads "aussen" and flight 1 reads "2. Lauf". In 0x200025, 150 mm prints as 15 cm.
    // Limits 230 and 370 print without decimals, but 2.5 keeps its point under the German locale.
    const Case cases[] = {
        {{0x100002, 0, 0, 0, 0, 230.0, 370.0}, false, "",
         "Prüfe Auftritte auf der Lauflinie (erlaubt sind 230 - 370 mm):"},
        {{0x100004, 0, 0, 0, 0, 0.0, 2.5}, false, "",
         "Prüfe Auftritte auf Wendepodesten (nötig sind mindestens 2.5 Auftritte):"},
        {{0x200007, 0, 0, 0, 4, 239.94, 590.0}, false, "", "Der Wert der 5. Stufe ist mit 239.9 zu klein."},
        {{0x200025, 0, 0, 0, 1, 150.0, 150.0}, false, "",
         "Ein Würfel mit einer Kantenlänge von 15 cm passt im 2. Lauf unter dem Untergurt hindurch"},
        {{0x200027, 0, 0, 0, 2, 10.0, -85.9375}, false, "",
         "Der maximale Untergurtabstand neben Stufen ist im 3. Lauf mit 10.0 zu groß. Höchstwert: -85.9"},
        {{0x1000001, 0, 0, 0, 0, -24.15, -50.0}, false, "",
         "Warnung: die für die Stufen eingestellte innere Begrenzung der Laufbreite beträgt -50 mm."},
        {{0x1000002, 0, 0, 0, 0, -24.15, -50.0}, true, "", "Das Geländer schränkt diese jedoch auf -24 mm ein."},
        {{0x1000015, 0, 0, 0, 0, -6.0, 0.0}, false, "x", "Prüfe Geländerunterkanten innen: x"},
        {{0x200140, 0, 0, 0, 0, 2299.0, 2300.0}, false, "",
         "Die lichte Kopfhöhe ist mit 2299.0 mm zu klein (Mindestwert: 2300.0 mm)\r\n"},
        {{80, 0, 1, 1, 0, 850.0, 900.0}, false, "",
         "Die Geländerhöhe ist aussen im 2. Lauf über den Stufen mit 850.0 mm zu niedrig. Mindestwert: 900.0 mm\r\n"},
        {{53, 0, 0, 0, 0, -24.15, 0.0}, false, "",
         "Die Begrenzung der nutzbaren Laufbreite ist innen mit -24.1 mm kleiner als der für die Treppe gewählte "
         "Wert von 0.0 mm\r\n"},
        {{102, 0, 0, 2, 0, 0.0, 0.0}, false, "", "Das Geländer besitzt innen im 3.Lauf keinen Kniegurt."},
        {{103, 0, 1, 0, 0, 0.0, 0.0}, false, "",
         "Da Handlauf und Gurte aussen nicht übereinander liegen ist eine Prüfung der Gurtabstände nicht möglich\r\n"},
        {{0x200001, 0, 0, 0, 0, 29.0, 0.0}, true, "", ""},  // no second line
    };
    // The last row asks for a second line of a text that has none, and must give an empty string.
    for (const Case& c : cases) {
        const NormEntryText* t = FindNormEntryText(c.e.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(U8(FormatNormText(*t, c.e, c.second, KCFromUtf8(c.chosen))), c.text) << std::hex << c.e.id;
    }
}

TEST(NormTexts, FlagNotesInViewOrder)
{
    // The five bits must come in view order. Every note has a DIN text, but only the third note
    // onward has an ISO text.
    const NormFlagNote* notes = GetNormFlagNotes();
    const std::int32_t bits[NORM_FLAG_NOTES] = {0x1, 0x10, 0x20, 0x40, 0x100};
    for (int i = 0; i < NORM_FLAG_NOTES; ++i) {
        EXPECT_EQ(notes[i].bit, bits[i]);
        EXPECT_NE(notes[i].din, nullptr);
        EXPECT_EQ(notes[i].iso != nullptr, i >= 2) << i;
    }
    EXPECT_EQ(U8(notes[1].din), "Kann bei der letzten Stufe auf FF ignoriert werden.");
    EXPECT_EQ(U8(notes[2].iso), "Wird hier bei der ersten Stufe ignoriert.\r\n");
    // These are the side words that formatted findings use for side 0 and side 1.
    EXPECT_EQ(std::u16string(NormSideWord(0)), u"innen");
    EXPECT_EQ(std::u16string(NormSideWord(1)), u"aussen");
}

// A full report takes no further entry; the section whose findings were dropped gets no "OK".
TEST(NormReportWriter, StopsAtTheLastEntry)
{
    Report r;
    // Filled with 7s, so the test can show that building the writer zeroes the whole array, first
    // entry and last.
    r.e.assign(NORM_REPORT_SIZE, NormReportEntry{7, 7, 7, 7, 7, 7.0, 7.0});
    // The writer takes a report, a head id, flags, a side and an index. The index comes back in
    // the head at entry 0, and the head makes the count start at 1.
    normcheck::ReportWriter w(r.data(), ACSTAIR_REP_DIN_18065, NORM_KIND_RECT + 1, 0, 2);
    EXPECT_EQ(w.Count(), 1);
    EXPECT_EQ(r.e[1].id, 0);  // zeroed
    EXPECT_EQ(r.e[NORM_REPORT_SIZE - 1].limit, 0.0);
    // Leaves exactly one free slot. Section takes it, so the three findings and the closing OK
    // find no room; the count stops at NORM_REPORT_SIZE and the section is the last entry.
    while (w.Count() < NORM_REPORT_SIZE - 1)
        w.Entry(NORM_DIN_NO_HANDRAIL);
    w.Section(NORM_DIN_GOINGS, 230.0, 370.0);
    for (int k = 0; k < 3; ++k)
        w.Finding(NORM_DIN_STEP_TOO_SMALL, 200.0, 230.0, k);
    w.EndSection();
    EXPECT_EQ(w.Count(), NORM_REPORT_SIZE);
    EXPECT_EQ(r.e[NORM_REPORT_SIZE - 1].id, NORM_DIN_GOINGS);
    EXPECT_EQ(r.e[0].id, ACSTAIR_REP_DIN_18065);
    EXPECT_EQ(r.e[0].index, 2);
}

// Every check zeroes its report, writes the head and returns its count.
TEST(NormChecks, HeadsOfAllChecks)
{
    // Stairs built through the fixtures, so each check reads a valid stair with its railing. resid
    // is class 2 with railing kind 1, and work is class 3 with railing kind 0.
    auto rect = RectStair(2, 2);
    auto wind = WindingStair(2);
    auto spiral = SpiralStair();
    const DinLimits resid = Limits(2, 1), work = Limits(3, 0);
    struct Case {
        const char* name;
        std::function<int(NormReportEntry*)> run;
        std::int32_t id, flags, side, index;
    };
    // In the head, a DIN report has the class of its limits as index (2 or 3), and an ISO report
    // has 0. Side is 1 only in the rect railing row, where the limits' railing kind is 1.
    const Case cases[] = {
        {"rect din", [&](NormReportEntry* r) { return CheckRectStairDin18065(*rect, resid, r); }, ACSTAIR_REP_DIN_18065,
         0x2000001, 0, 2},
        {"stair din", [&](NormReportEntry* r) { return CheckStairDin18065(*wind, work, r); }, ACSTAIR_REP_DIN_18065,
         0x1000001, 0, 3},
        {"spiral din", [&](NormReportEntry* r) { return CheckSpiralStairDin18065(r, *spiral, resid); },
         ACSTAIR_REP_DIN_18065, 0x4000001, 0, 2},
        {"rect railing din residential",
         [&](NormReportEntry* r) { return CheckRectStairBanisterDin18065(*rect, resid, r); }, ACSTAIR_REP_DIN_18065,
         0x2000004, 1, 2},
        {"stair railing din workplace", [&](NormReportEntry* r) { return CheckStairBanisterDin18065(*wind, work, r); },
         ACSTAIR_REP_DIN_18065, 0x1000002, 0, 3},
        {"spiral railing din workplace",
         [&](NormReportEntry* r) { return CheckSpiralStairBanisterDin18065(*spiral, work, r); }, ACSTAIR_REP_DIN_18065,
         0x4000002, 0, 3},
        {"rect iso", [&](NormReportEntry* r) { return CheckRectStairIso14122(*rect, r); }, ACSTAIR_REP_ISO_14122,
         0x2000001, 0, 0},
        {"stair iso", [&](NormReportEntry* r) { return CheckStairIso14122(*wind, r); }, ACSTAIR_REP_ISO_14122,
         0x1000001, 0, 0},
        {"spiral iso", [&](NormReportEntry* r) { return CheckSpiralStairIso14122(*spiral, r); }, ACSTAIR_REP_ISO_14122,
         0x4000001, 0, 0},
        {"rect railing iso", [&](NormReportEntry* r) { return CheckRectStairBanisterIso14122(*rect, r); },
         ACSTAIR_REP_ISO_14122, 0x2000002, 0, 0},
        {"stair railing iso", [&](NormReportEntry* r) { return CheckStairBanisterIso14122(*wind, r); },
         ACSTAIR_REP_ISO_14122, 0x1000002, 0, 0},
        {"spiral railing iso", [&](NormReportEntry* r) { return CheckSpiralStairBanisterIso14122(*spiral, r); },
         ACSTAIR_REP_ISO_14122, 0x4000002, 0, 0},
    };
    for (const Case& c : cases) {
        Report r;
        // Filled with 9s, so any entry past the returned count that the check failed to zero shows
        // up.
        r.e.assign(NORM_REPORT_SIZE, NormReportEntry{9, 9, 9, 9, 9, 9.0, 9.0});
        r.n = c.run(r.data());
        // A DIN report must hold more than its head, because each of its sections ends with a
        // finding or OK; an ISO report may be the head alone.
        ASSERT_GE(r.n, c.id == ACSTAIR_REP_DIN_18065 ? 2 : 1) << c.name;
        ASSERT_LE(r.n, NORM_REPORT_SIZE) << c.name;
        EXPECT_EQ(r.e[0].id, c.id) << c.name;
        EXPECT_EQ(r.e[0].flags, c.flags) << c.name;
        EXPECT_EQ(r.e[0].side, c.side) << c.name;
        EXPECT_EQ(r.e[0].index, c.index) << c.name;
        // Every unused entry up to the report size must be zeroed, not left as it was.
        for (int i = r.n; i < NORM_REPORT_SIZE; ++i)
            ASSERT_TRUE(r.e[i].id == 0 && r.e[i].flags == 0 && r.e[i].value == 0.0 && r.e[i].limit == 0.0)
                << c.name << " entry " << i;
        // Each written entry must have a text, or the report window could not show it.
        for (int i = 1; i < r.n; ++i)
            EXPECT_NE(FindNormEntryText(r.e[i].id), nullptr) << c.name << "\n" << r.Dump();
        // Only DIN reports follow the OK rule; ISO sections carry no OK entries.
        if (c.id == ACSTAIR_REP_DIN_18065)
            ExpectOkRule(r);
        // Without a report array, each check refuses with -1.
        EXPECT_EQ(c.run(nullptr), -1) << c.name;
    }
}

}  // namespace

namespace {

// The checks only read: the stair after all four checks equals its copy taken before.
TEST(NormChecks, LeaveTheStairAsItWas)
{
    using namespace stair_compare;
    // One report array is shared by all the checks below. Each check overwrites it, and its
    // content is never examined here.
    Report r;
    const DinLimits l = Limits(2);

    auto rect = RectStair(3, 3);
    // A copy taken before the checks, to compare each checked part with afterwards.
    const ACRectStair rect_before(*rect);
    CheckRectStairDin18065(*rect, l, r.data());
    CheckRectStairBanisterDin18065(*rect, l, r.data());
    CheckRectStairIso14122(*rect, r.data());
    CheckRectStairBanisterIso14122(*rect, r.data());
    // Compares the dimensions, the railing and the three walking lines built from RectStair(3, 3).
    ExpectRectDimsEqual(rect->m_dim, rect_before.m_dim, "rect");
    ExpectBanistersEqual(rect->m_banister, rect_before.m_banister, true, "rect");
    for (int w = 0; w < 3; ++w)
        ExpectPathsEqual(rect->m_wlines[w], rect_before.m_wlines[w], "rect walking line");

    auto wind = WindingStair(3);
    const ACStair wind_before(*wind);
    // The winding checks may read the inner side shape and the inner flight limits, so those are
    // compared too.
    CheckStairDin18065(*wind, l, r.data());
    CheckStairBanisterDin18065(*wind, l, r.data());
    CheckStairIso14122(*wind, r.data());
    CheckStairBanisterIso14122(*wind, r.data());
    ExpectBanistersEqual(wind->m_banister, wind_before.m_banister, true, "winding");
    ExpectPathsEqual(wind->m_wline, wind_before.m_wline, "winding walking line");
    ExpectPathsEqual(wind->m_shapes.m_inner_side, wind_before.m_shapes.m_inner_side, "winding inner side");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wind->m_dim.m_inner_fllim[i], wind_before.m_dim.m_inner_fllim[i]);

    auto spiral = SpiralStair();
    const ACSpiralStair spiral_before(*spiral);
    // The spiral DIN stair check takes the report as its first argument, unlike the other checks.
    CheckSpiralStairDin18065(r.data(), *spiral, l);
    CheckSpiralStairBanisterDin18065(*spiral, l, r.data());
    CheckSpiralStairIso14122(*spiral, r.data());
    CheckSpiralStairBanisterIso14122(*spiral, r.data());
    // Compares both railing sides of the spiral stair: fill line, handrail line and post count.
    for (int s = 0; s < 2; ++s) {
        const ACSpiralBanisterSP& a = spiral->m_banister.m_sides[s];
        const ACSpiralBanisterSP& b = spiral_before.m_banister.m_sides[s];
        ExpectLinesEqual(a.m_fill_line, b.m_fill_line, "spiral fill line");
        ExpectLinesEqual(a.m_hr_line, b.m_hr_line, "spiral handrail line");
        EXPECT_EQ(a.m_nposts, b.m_nposts);
    }
    // The step angles are compared over the full capacity ACSPIRAL_MAX_STEPS, not only the 15
    // treads in use.
    for (int i = 0; i < ACSPIRAL_MAX_STEPS; ++i)
        EXPECT_EQ(spiral->m_steps.m_step_alpha[i], spiral_before.m_steps.m_step_alpha[i]);
    EXPECT_EQ(spiral->m_steps.m_dwline[1], spiral_before.m_steps.m_dwline[1]);
}

}  // namespace
