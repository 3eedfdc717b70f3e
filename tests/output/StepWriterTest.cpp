// The exchange file of small models made by hand, statement by statement against texts worked
// out by hand; the header, the usage tags, the entity numbers the writer stores, the locale and
// the failures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include <unistd.h>
#include <fstream>
#include <functional>
#include <sstream>

#include "foundation/core/KCText.h"
#include "output/StepWriter.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/GermanLocale.h"
#include "tests/common/TestData.h"
#include "tests/common/TraceCapture.h"
#include "tests/common/step/StepCheck.h"
#include "tests/output/ExportModels.h"

namespace {

using namespace exporttest;

// 45 "$," and a closing "$);" leave every CROSS_SECTION parameter after the name unset.
const std::string kTail = [] {
    std::string t;
    for (int i = 0; i < 45; ++i)
        t += "$,";
    return t + "$);";
}();
// The material is added first in every case that uses it, so it is always entity #1.
const std::string kMaterial = "#1=MATERIAL(0,'S235JR',$,$,$,$,$,$,$,$);";
// The time from Header(), quoted. Location repeats it in each MEMBER_LOCATION.
const std::string kStamp = "'2026-03-04T05:06:07'";

// Each line, including the empty strings that separate groups of statements, gets CR LF.
std::string Join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// The lines between "DATA;" and the closing "ENDSEC;".
std::string DataSection(const std::string& text)
{
    // The first "DATA;\r\n" is 7 bytes long, hence b + 7. rfind finds the last ENDSEC, since the
    // header section closes with an ENDSEC of its own.
    const std::size_t b = text.find("DATA;\r\n");
    const std::size_t e = text.rfind("ENDSEC;\r\nEND-ISO-10303-21;\r\n");
    // A missing or misplaced marker yields a text no case expects, so the comparison fails instead
    // of substr throwing.
    if (b == std::string::npos || e == std::string::npos || e < b + 7)
        return "<no data section>";
    return text.substr(b + 7, e - b - 7);
}

std::string Write(IDExportMetaData& m, int kind = STEP_KIND_PLAIN)
{
    std::string out;
    // EXPECT rather than ASSERT, because gtest's ASSERT only returns from functions that return
    // void.
    EXPECT_EQ(WriteStepText(m, kind, Header(), out), 0);
    return out;
}

struct StepCase {
    const char* name;
    int kind;
    std::function<void(IDExportMetaData&)> build;
    std::vector<std::string> data;
    // A part of the one error line expected, or null for none.
    const char16_t* trace;  // a part of the one error line expected, or null for none
};

// A tube of 1000 mm with extras 5 and 7 at its ends (exchange length 1012).
int Tube(IDExportMetaData& m, int usage = ID_USAGE_HANDRAIL)
{
    Material(m, u"S235JR");
    // Material 0 and section 0 give the statements #1 and #2 of kMaterial and kTube.
    const int member = Member(m, Section(m, ID_SECTION_ROUND_TUBE, u"RR 42,4x2,6"), 0, usage, u"1.1.1");
    m.GetMember(member)->m_start_extra = 5.0;
    m.GetMember(member)->m_end_extra = 7.0;
    return member;
}
// The first parameter is the section's index in the model; the section-codes case shows this index
// running 0, 2, 3, 5 while the entity numbers run #1 to #4.
const std::string kTube = "#2=CROSS_SECTION(0,.RO.,$,'RR 42,4x2,6'," + kTail;

void CopedTube(IDExportMetaData& m, double origin_x)
{
    const int member = Tube(m);
    const int c = m.AddCutout();
    // The cutout's outline feeds the VERTEX list #3 to #9 of Coped, which closes back on #3.
    Outline(m.GetCutout(c)->m_outline, 0, 0, 90, {{40, 0}, {0, 90}, {30, 0}});
    // The origin, x point and y point are written unchanged as #11, #12 and #13, with x at
    // origin_x and the axes 100 along y and z.
    m.GetCutout(c)->m_origin = {origin_x, 0, 0};
    m.GetCutout(c)->m_x_point = {origin_x, 100, 0};
    m.GetCutout(c)->m_y_point = {origin_x, 0, 100};
    m.GetMember(member)->m_cutouts = {c};
}

std::vector<std::string> Coped(const char* reach, const char* origin_x)
{
    // Only the fifth and sixth vertices and the frame depend on the cutout's origin; the other
    // coordinates stay fixed.
    const std::string o = origin_x;
    return {kMaterial,
            "",
            kTube,
            "",
            "#3=VERTEX(0, 0.000000, 0.000000, 0.000000, 0.000000);",
            "#4=VERTEX(1, 40.000000, 0.000000, 0.000000, 0.000000);",
            "#5=VERTEX(2, 40.000000, 0.000000, -30.000000, 0.000000);",
            "#6=VERTEX(3, 40.000000, 0.000000, -130.000000, 0.000000);",
            std::string("#7=VERTEX(4, ") + reach + ", 0.000000, -130.000000, 0.000000);",
            std::string("#8=VERTEX(5, ") + reach + ", 0.000000, 100.000000, 0.000000);",
            "#9=VERTEX(6, 0.000000, 0.000000, 100.000000, 0.000000);",
            "#10=POLYLINE($, (#3,#4,#5,#6,#7,#8,#9,#3));",
            "#11=VERTEX(0, " + o + ", 0.000000, 0.000000, 0.000000);",
            "#12=VERTEX(0, " + o + ", 100.000000, 0.000000, 0.000000);",
            "#13=VERTEX(0, " + o + ", 0.000000, 100.000000, 0.000000);",
            "#14=CUTOUT(0,#10,#11,#12,#13,500.000000,-500.000000,.COPING.);",
            "#15=MEMBER(0,#2,#1,(#14),'1.1.1','$',LAENGEN_TYP(1012.000000),$,$,$);",
            ""};
}

// A location and its frame (the member's MEMBER is #member).
std::vector<std::string> Location(int n, int id, int member, const char* section, const std::string& origin,
                                  const std::string& x, const std::string& y)
{
    // Builds the "#k" reference text of entity k.
    const auto e = [](int k) {
        std::string r(1, '#');
        r += std::to_string(k);
        return r;
    };
    // Each location takes four numbers, the statement and the three vertices of its frame, so the
    // next location starts at n + 4 (4 and 8 in the U-section case).
    return {e(n) + "=MEMBER_LOCATION('" + std::to_string(id) + "',$," + kStamp + "," + e(member) + ",$,$,$," +
                e(n + 1) + "," + e(n + 2) + "," + e(n + 3) + "," + section +
                ",0.000000,0.000000,0.000000,0.000000,0.000000,$,$);",
            e(n + 1) + "=VERTEX(1, " + origin + ", 0.000000);",
            e(n + 2) + "=VERTEX(2, " + x + ", 0.000000);",
            e(n + 3) + "=VERTEX(3, " + y + ", 0.000000);",
            ""};
}

std::vector<std::string> Cat(std::vector<std::vector<std::string>> parts)
{
    // Joins the statement groups in order into one list of lines.
    std::vector<std::string> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The frame Place gives by default: the origin at zero, the x point 100 along x and the y point
// 100 along y.
const std::string P0 = "0.000000, 0.000000, 0.000000";
const std::string PX = "100.000000, 0.000000, 0.000000";
const std::string PY = "0.000000, 100.000000, 0.000000";

std::vector<StepCase> Cases()
{
    return {
        {"material with apostrophe backslash and umlaut", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) { Material(m, u"O'Neil\\gebürstet"); },
         {"#1=MATERIAL(0,'O''Neil\\\\geb\xFCrstet',$,$,$,$,$,$,$,$);", ""}, nullptr},
        {"section codes, kinds not exported left out", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             // Kind 0 and ID_SECTION_NOT_EXPORTED get no statement, yet the indices of the others
             // are kept in their first parameter.
             Section(m, ID_SECTION_U, u"U 100");
             Section(m, 0, u"Holz");
             Section(m, ID_SECTION_ROUND_BAR, u"RND 20");
             Section(m, ID_SECTION_ROUND_TUBE, u"RR 42,4x2,6");
             Section(m, ID_SECTION_NOT_EXPORTED, u"X");
             Section(m, ID_SECTION_RECT_TUBE, u"QR 40x40x3");
         },
         {"#1=CROSS_SECTION(0,.U.,$,'U 100'," + kTail, "", "#2=CROSS_SECTION(2,.RU.,$,'RND 20'," + kTail, "",
          "#3=CROSS_SECTION(3,.RO.,$,'RR 42,4x2,6'," + kTail, "", "#4=CROSS_SECTION(5,.M.,$,'QR 40x40x3'," + kTail,
          ""},
         nullptr},
        {"plate of four straights placed", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             Material(m, u"S235JR");
             const int cs = Section(m, ID_SECTION_PLATE, u"BL 10");
             // Four straights with 90-degree turns: 200 along x, then 100 toward -z, giving the
             // corners (0,0), (200,0), (200,-100) and (0,-100), closed back on #3.
             Outline(m.GetCrossSection(cs)->m_outline, 0, 0, 90,
                     {{200, 0}, {0, 90}, {100, 0}, {0, 90}, {200, 0}, {0, 90}, {100, 0}});
             // A plate's MEMBER names its POLYLINE_LIST #8 where other members have LAENGEN_TYP,
             // and its location starts at #10 with the .M. token.
             Place(m, Member(m, cs, 0, ID_USAGE_STEP, u"1"));
         },
         Cat({{kMaterial, "", "#2=CROSS_SECTION(0,.B.,$,'BL 10'," + kTail, "",
               "#3=VERTEX(0, 0.000000, 0.000000, 0.000000, 0.000000);",
               "#4=VERTEX(1, 200.000000, 0.000000, 0.000000, 0.000000);",
               "#5=VERTEX(2, 200.000000, 0.000000, -100.000000, 0.000000);",
               "#6=VERTEX(3, 0.000000, 0.000000, -100.000000, 0.000000);", "#7=POLYLINE(0,(#3,#4,#5,#6,#3));",
               "#8=POLYLINE_LIST(0,(#7));", "", "#9=MEMBER(0,#2,#1,$,'1','$',#8,$,$,$);", ""},
              Location(10, 0, 9, ".M.", P0, PX, PY)}),
         nullptr},
        {"arc and two trailing turns: the first vertex takes the arc's sweep", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             const int cs = Section(m, ID_SECTION_PLATE, u"BL 10");
             // The arc of 50 with 90 adds no vertex; its sweep goes into the fifth value of the
             // first vertex. The trailing turns of 30 and 60 add nothing.
             Outline(m.GetCrossSection(cs)->m_outline, 0, 0, 90, {{100, 0}, {50, 90}, {0, 30}, {0, 60}});
         },
         {"#1=CROSS_SECTION(0,.B.,$,'BL 10'," + kTail, "", "#2=VERTEX(0, 0.000000, 0.000000, 0.000000, 90.000000);",
          "#3=VERTEX(1, 100.000000, 0.000000, 0.000000, 0.000000);", "#4=POLYLINE(0,(#2,#3,#2));",
          "#5=POLYLINE_LIST(0,(#4));", ""},
         nullptr},
        {"plate outline of turns only: written without outline", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             Material(m, u"S235JR");
             const int cs = Section(m, ID_SECTION_PLATE, u"BL 10");
             // With no straight there is no polyline. The MEMBER gets LAENGEN_TYP, and one error
             // line names the section.
             Outline(m.GetCrossSection(cs)->m_outline, 0, 0, 90, {{0, 90}, {0, 90}});
             const int member = Member(m, cs, 0, ID_USAGE_STEP, u"1");
             // Plates take the step length alone.
             m.GetMember(member)->m_start_extra = 5.0;  // plates take the step length alone
         },
         {kMaterial, "", "#2=CROSS_SECTION(0,.B.,$,'BL 10'," + kTail, "",
          "#3=MEMBER(0,#2,#1,$,'1','$',LAENGEN_TYP(1000.000000),$,$,$);", ""},
         u"cross section 0: its outline holds only turns"},
        {"plain mitre cut", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             const int member = Tube(m);
             // A cutout without outline: a polyline of the single vertex #3 at zero, with the
             // default values 500, -500 and .MITER_SQUARE..
             const int c = m.AddCutout();
             // The frame of the cut is written as given: #5 at zero, then #6 and #7.
             m.GetCutout(c)->m_x_point = {0, -100, 0};
             m.GetCutout(c)->m_y_point = {0, 0, 100};
             m.GetMember(member)->m_cutouts = {c};
         },
         {kMaterial, "", kTube, "", "#3=VERTEX(0, 0.000000, 0.000000, 0.000000, 0.000000);", "#4=POLYLINE($, (#3));",
          "#5=VERTEX(0, 0.000000, 0.000000, 0.000000, 0.000000);",
          "#6=VERTEX(0, 0.000000, -100.000000, 0.000000, 0.000000);",
          "#7=VERTEX(0, 0.000000, 0.000000, 100.000000, 0.000000);",
          "#8=CUTOUT(0,#4,#5,#6,#7,500.000000,-500.000000,.MITER_SQUARE.);",
          "#9=MEMBER(0,#2,#1,(#8),'1.1.1','$',LAENGEN_TYP(1012.000000),$,$,$);", ""},
         nullptr},
        {"coped end", STEP_KIND_PLAIN, [](IDExportMetaData& m) { CopedTube(m, 800.0); },
         Coped("940.000000", "800.000000"), nullptr},
        {"coped end with its origin at 500 reaches back", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) { CopedTube(m, 500.0); }, Coped("-860.000000", "500.000000"), nullptr},
        {"hole, post with its usage tag", STEP_KIND_USAGE_TAGS,
         [](IDExportMetaData& m) { Hole(m, Tube(m, ID_USAGE_POST), 12.0, {100, 0, 0}); },
         {kMaterial, "", kTube, "", "#3=VERTEX(0, 100.000000, 0.000000, 0.000000, 0.000000);",
          "#4=VERTEX(0, 200.000000, 0.000000, 0.000000, 0.000000);",
          "#5=VERTEX(0, 100.000000, 100.000000, 0.000000, 0.000000);",
          "#6=HOLE(0,$,.DRILLING.,12.000000,$,$,#3,#4,#5,$);",
          "#7=MEMBER(0,#2,#1,(#6),'1.1.1',' # # #KC_USE_POSTS# ',LAENGEN_TYP(1012.000000),$,$,$);", ""},
         nullptr},
        {"the same post without usage tags", STEP_KIND_PLAIN, [](IDExportMetaData& m) { Tube(m, ID_USAGE_POST); },
         {kMaterial, "", kTube, "", "#3=MEMBER(0,#2,#1,$,'1.1.1','$',LAENGEN_TYP(1012.000000),$,$,$);", ""}, nullptr},
        {"usage outside 1..27 gets the empty tag", STEP_KIND_USAGE_TAGS, [](IDExportMetaData& m) { Tube(m, 0); },
         {kMaterial, "", kTube, "", "#3=MEMBER(0,#2,#1,$,'1.1.1',' # # #-# ',LAENGEN_TYP(1012.000000),$,$,$);", ""},
         nullptr},
        {"two locations of a U section name one MEMBER", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             Material(m, u"S235JR");
             const int member = Member(m, Section(m, ID_SECTION_U, u"U 200"), 0, ID_USAGE_CHANNEL_STRINGER, u"W1");
             Place(m, member);
             // The second frame is the default one raised by 50 in z. Both MEMBER_LOCATION
             // statements name #3, and their ids count 0 and 1.
             Place(m, member, {0, 0, 50}, {100, 0, 50}, {0, 100, 50});
         },
         Cat({{kMaterial, "", "#2=CROSS_SECTION(0,.U.,$,'U 200'," + kTail, "",
               "#3=MEMBER(0,#2,#1,$,'W1','$',LAENGEN_TYP(1000.000000),$,$,$);", ""},
              Location(4, 0, 3, ".NY.", P0, PX, PY),
              Location(8, 1, 3, ".NY.", "0.000000, 0.000000, 50.000000", "100.000000, 0.000000, 50.000000",
                       "0.000000, 100.000000, 50.000000")}),
         nullptr},
        {"section not exported: its hole stays, no MEMBER, no location", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             Material(m, u"S235JR");
             // Kind 0 is not exported, so the member has no MEMBER. Its hole statements are still
             // written, but no blank line follows them, and the location is dropped with one error
             // line.
             const int member = Member(m, Section(m, 0, u"Holz"), 0, ID_USAGE_STEP, u"1");
             Hole(m, member, 8.0, {0, 0, 0});
             Place(m, member);
         },
         {kMaterial, "", "#2=VERTEX(0, 0.000000, 0.000000, 0.000000, 0.000000);",
          "#3=VERTEX(0, 100.000000, 0.000000, 0.000000, 0.000000);",
          "#4=VERTEX(0, 0.000000, 100.000000, 0.000000, 0.000000);", "#5=HOLE(0,$,.DRILLING.,8.000000,$,$,#2,#3,#4,$);"},
         u"location 0: member 0 has no MEMBER statement"},
        {"member with a cross section outside its list left out", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             Tube(m);
             // Index 1 is past the single cross section; the material and the section are written,
             // the member is not.
             m.GetMember(0)->m_cross_section = 1;
         },
         {kMaterial, "", kTube, ""}, u"member 0 \"1.1.1\": cross section 1 or material 0 does not exist"},
        {"member with material -1 left out", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             Tube(m);
             // The same with material -1: only the MEMBER statement goes.
             m.GetMember(0)->m_material = -1;
         },
         {kMaterial, "", kTube, ""}, u"cross section 0 or material -1 does not exist"},
        {"location of a member outside its list left out", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) {
             Tube(m);
             Place(m, 0);
             // The location names member 3 of a model with one member. The member is written, the
             // location is not.
             m.GetLocation(0)->m_member = 3;
         },
         {kMaterial, "", kTube, "", "#3=MEMBER(0,#2,#1,$,'1.1.1','$',LAENGEN_TYP(1012.000000),$,$,$);", ""},
         u"location 0: member 3 does not exist"},
        {"hole id outside its list left out", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) { m.GetMember(Tube(m))->m_holes = {4}; },
         {kMaterial, "", kTube, "", "#3=MEMBER(0,#2,#1,$,'1.1.1','$',LAENGEN_TYP(1012.000000),$,$,$);", ""},
         u"hole 4 does not exist"},
        {"frame without x axis: the fallback frame", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) { Place(m, Tube(m), {10, 20, 30}, {10, 20, 30}, {10, 120, 30}); },
         Cat({{kMaterial, "", kTube, "", "#3=MEMBER(0,#2,#1,$,'1.1.1','$',LAENGEN_TYP(1012.000000),$,$,$);", ""},
              Location(4, 0, 3, ".M.", "10.000000, 20.000000, 30.000000", "110.000000, 20.000000, 30.000000",
                       "10.000000, 20.000000, 130.000000")}),
         u"location 0 of member 0 \"1.1.1\": its frame has no orientation"},
        {"frame with parallel axes: the fallback frame", STEP_KIND_PLAIN,
         [](IDExportMetaData& m) { Place(m, Tube(m), {0, 0, 0}, {0, 0, 100}, {0, 0, -50}); },
         Cat({{kMaterial, "", kTube, "", "#3=MEMBER(0,#2,#1,$,'1.1.1','$',LAENGEN_TYP(1012.000000),$,$,$);", ""},
              Location(4, 0, 3, ".M.", P0, PX, "0.000000, 0.000000, 100.000000")}),
         u"its frame has no orientation"},
    };
}

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepCases : public testing::TestWithParam<StepCase> {};

TEST_P(StepCases, DataSectionAsWorkedByHand)
{
    const StepCase& c = GetParam();
    IDExportMetaData m;
    ASSERT_EQ(m.Reset(), 0);
    c.build(m);
    // The capture starts before the write, so every error line of this write is counted.
    kctest::TraceCapture traces;
    const std::string text = Write(m, c.kind);
    EXPECT_EQ(DataSection(text), Join(c.data));
    if (c.trace) {
        // Exactly one error line, so a second message would fail the case.
        ASSERT_EQ(traces.Errors().size(), 1u);
        EXPECT_TRUE(traces.Has(c.trace)) << KCToUtf8(traces.Errors()[0]);
    } else {
        EXPECT_TRUE(traces.Errors().empty()) << KCToUtf8(traces.Errors()[0]);
    }
    const kctest::step::CheckResult check = kctest::step::CheckStepText(text);
    EXPECT_TRUE(check.errors.empty()) << check.errors[0];
    EXPECT_EQ(check.entities, check.last_entity);  // numbered without gaps
    // The same bytes where the decimal point is a comma.
    kctest::GermanLocale german;
    IDExportMetaData again;
    ASSERT_EQ(again.Reset(), 0);
    c.build(again);
    EXPECT_EQ(Write(again, c.kind), text);
}

INSTANTIATE_TEST_SUITE_P(Models, StepCases, testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(StepWriter, EmptyModelIsTheHeaderAndTheFrame)
{
    // Header() holds the time that gives the stamp "2026-03-04T05:06:07" below.
    StepHeader h = Header();
    // The title is cut at 31 characters, then ' and \ are doubled; umlauts and the dash stay
    // single Windows-1252 bytes.
    h.m_title = u"O'Brien\\Süd–Treppe 0123456789ABCDEF";
    // An empty organisation is written as ''.
    h.m_organisation = u"";
    IDExportMetaData m;
    ASSERT_EQ(m.Reset(), 0);
    std::string out;
    ASSERT_EQ(WriteStepText(m, STEP_KIND_USAGE_TAGS, h, out), 0);
    EXPECT_EQ(out, "ISO-10303-21;\r\n\r\nHEADER;\r\n"
                   "FILE_DESCRIPTION(('KALVORN 3D Treppendaten'),'4;5');\r\n"
                   "FILE_NAME('O''Brien\\\\S\xFC"
                   "d\x96Treppe 0123456789AB','2026-03-04T05:06:07',(''),(''),'','KALVORN KALVORN 6.0.4','');\r\n"
                   "FILE_SCHEMA(('PSS_2000_04'));\r\nENDSEC;\r\n\r\nDATA;\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
    EXPECT_TRUE(kctest::step::CheckStepText(out).errors.empty());
    // A fresh model that was never built writes the same.
    IDExportMetaData fresh;
    // A model never Reset writes an empty data section too.
    ASSERT_EQ(WriteStepText(fresh, STEP_KIND_PLAIN, Header(), out), 0);
    EXPECT_EQ(DataSection(out), "");
}

TEST(StepWriter, HeaderTakesTheLocalTime)
{
    // Time 0 is turned into the local calendar time, so the hour matches localtime_r and not UTC
    // wherever the zone has an offset.
    const StepHeader h = StepHeaderAt(u"T", u"O", 0);
    std::tm t{};
    const std::time_t zero = 0;
    localtime_r(&zero, &t);
    EXPECT_EQ(h.m_year, t.tm_year + 1900);
    EXPECT_EQ(h.m_hour, t.tm_hour);
    EXPECT_EQ(h.m_title, u"T");
    EXPECT_EQ(h.m_organisation, u"O");
}

TEST(StepWriter, UsageTags)
{
    const std::map<int, const char*> tags = {
        {1, " # # #KC_USE_HANDRAIL# "},      {2, " # # #KC_USE_POSTS# "},         {3, " # # #KC_USE_UPPERBOOM# "},
        {4, " # # #KC_USE_LOWERBOOM# "},     {5, " # # #KC_USE_FILLING_VERT# "},  {6, " # # #KC_USE_FILLING_BOOM# "},
        {7, " # # #KC_USE_FILLING_PLANE# "}, {8, " # # #KC_USE_FOOTBRACKET# "},   {9, " # # #KC_USE_BASEPLATE# "},
        {10, " # # #KC_USE_BRIDGE# "},       {21, " # # #KC_USE_STEP# "},         {22, " # # #KC_USE_BEAM# "},
        {23, " # # #KC_USE_STRINGER# "},     {24, " # # #KC_USE_STRINGER_SAD# "}, {25, " # # #KC_USE_STRINGER_UPN# "},
        {27, " # # #KC_USE_STEPMOUNT# "}};
    // Usage runs from -1 to 29 and GetUsageTag gets usage - 1, so index 0 gives the tag of usage
    // 1. Usages 11 to 20, 26 and those at or below 0 or above 27 get ' # # #-# '.
    for (int usage = -1; usage <= 29; ++usage) {
        // The longest tag, " # # #KC_USE_FILLING_PLANE# ", has 28 characters, so with its
        // terminator it fills all 29 bytes. The 'x' fill makes a tag without a terminator fail
        // STREQ.
        char buf[29];
        std::memset(buf, 'x', sizeof buf);
        GetUsageTag(usage - 1, buf);
        const auto t = tags.find(usage);
        EXPECT_STREQ(buf, t == tags.end() ? " # # #-# " : t->second) << usage;
    }
}

TEST(StepWriter, WriteFileLineEndsWithCrLf)
{
    int fds[2];
    // A pipe captures the bytes without a file; a return of 1 means a line was written.
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(WriteFileLine("DATA;", fds[1]), 1);
    EXPECT_EQ(WriteFileLine("", fds[1]), 1);
    ::close(fds[1]);
    char buf[16] = {};
    EXPECT_EQ(::read(fds[0], buf, sizeof buf), 9);
    EXPECT_STREQ(buf, "DATA;\r\n\r\n");
    ::close(fds[0]);
    // A handle of -1 gives -1.
    EXPECT_EQ(WriteFileLine("DATA;", -1), -1);
}

// The entity numbers the writer stores point at the statements that carry them.
TEST(StepWriter, EntityNumbersWrittenBackIntoTheModel)
{
    IDExportMetaData m;
    ASSERT_EQ(FillMixed(m, 2), 1);
    // The write must replace this number with that of the member's new MEMBER statement.
    m.GetMember(0)->m_step_entity = 77;  // a stale number from an earlier file goes
    // Kind 0 is not exported, so this section and its member get no statement.
    const int hidden = Section(m, 0, u"Holz");
    const int wood = Member(m, hidden, 0, ID_USAGE_STEP, u"H");
    const std::string text = Write(m);
    const kctest::step::CheckResult check = kctest::step::CheckStepText(text);
    ASSERT_TRUE(check.errors.empty()) << check.errors[0];
    ASSERT_EQ(check.entities, check.last_entity);
    const auto keyword = [&](int entity) {
        return entity >= 1 && entity <= check.entities ? check.keywords[entity - 1] : std::string("<none>");
    };
    EXPECT_EQ(keyword(m.GetMaterial(0)->m_entity), "MATERIAL");
    for (int i = 0; i < m.m_cross_section_count; ++i) {
        const IDCrossSection& cs = *m.GetCrossSection(i);
        EXPECT_EQ(keyword(cs.m_entity), i == hidden ? "<none>" : "CROSS_SECTION") << i;
        // Only plates have a POLYLINE_LIST; every other section must leave m_list_entity at a
        // number with no statement.
        EXPECT_EQ(keyword(cs.m_list_entity), cs.m_kind == ID_SECTION_PLATE ? "POLYLINE_LIST" : "<none>") << i;
    }
    for (int i = 0; i < m.m_member_count; ++i)
        EXPECT_EQ(keyword(m.GetMember(i)->m_step_entity), i == wood ? "<none>" : "MEMBER") << i;
    // The hidden member's number is reset to -1.
    EXPECT_EQ(m.GetMember(wood)->m_step_entity, -1);
}

TEST(StepWriter, FileIsSavedSafely)
{
    const std::string dir = kctest::TempDir("step_writer");
    const std::string path = dir + "/treppe.stp";
    const std::u16string path16 = KCFromUtf8(path);
    IDExportMetaData m;
    ASSERT_EQ(FillMixed(m, 1), 1);
    // Any starting value will do; a successful write leaves the handle at -1.
    int handle = 5;
    ASSERT_EQ(WriteStepFile(path16.c_str(), handle, m, STEP_KIND_PLAIN, Header()), 0);
    EXPECT_EQ(handle, -1);
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, Write(m));

    // A value that is not a finite number fails the export and leaves the file as it was.
    m.GetLocation(3)->m_place_values[2] = std::nan("");
    kctest::TraceCapture traces;
    EXPECT_EQ(WriteStepFile(path16.c_str(), handle, m, STEP_KIND_PLAIN, Header()), -1);
    EXPECT_TRUE(traces.Has(u"location 3 of member 3 \"1\": a value is not a finite number"));
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), saved);
    // Starting from "x" shows that a failing WriteStepText empties the string.
    std::string out = "x";
    EXPECT_EQ(WriteStepText(m, STEP_KIND_PLAIN, Header(), out), -1);
    EXPECT_TRUE(out.empty());

    // A write that fails half way.
    m.GetLocation(3)->m_place_values[2] = 0.0;
    {
        // The limit holds only inside this block, so the reads after it are not affected.
        kctest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(WriteStepFile(path16.c_str(), handle, m, STEP_KIND_USAGE_TAGS, Header()), -1);
    }
    std::ifstream third(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(third)), std::istreambuf_iterator<char>()), saved);

    // No folder to write into, and no path.
    EXPECT_EQ(WriteStepFile(KCFromUtf8(dir + "/missing/t.stp").c_str(), handle, m, STEP_KIND_PLAIN, Header()), -1);
    EXPECT_EQ(handle, -1);
    // An empty path and a null path fail as well.
    EXPECT_EQ(WriteStepFile(u"", handle, m, STEP_KIND_PLAIN, Header()), -1);
    EXPECT_EQ(WriteStepFile(nullptr, handle, m, STEP_KIND_PLAIN, Header()), -1);
}

}  // namespace
