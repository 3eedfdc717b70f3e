// The part-list files of small models made by hand, column by column against lines worked out
// by hand; the steps left out, the header of kind 203, overflowing fields and the safe save.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/core/KCText.h"
#include "output/PartListWriter.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/GermanLocale.h"
#include "tests/common/TestData.h"
#include "tests/common/TraceCapture.h"
#include "tests/output/ExportModels.h"

namespace {

using namespace exporttest;

// A line of 113 blanks with the texts placed at their first columns, and CR LF.
std::string Row(std::initializer_list<std::pair<int, std::string>> fields)
{
    // Each text overwrites blanks from its column, so a line keeps PARTLIST_LINE_WIDTH characters
    // as long as every text ends inside it. Numbers are given at the column where their
    // right-aligned text starts: "1.2.1" at 2 ends at column 6, where the seven characters of
    // "1.12.12" at 0 also end.
    std::string line(PARTLIST_LINE_WIDTH, ' ');
    for (const auto& [column, text] : fields)
        line.replace(static_cast<std::size_t>(column), text.size(), text);
    return line + "\r\n";
}

// 38 bytes: the comment line and an empty line, each closed by CR LF, with \xFC as a single byte.
// The readers test skips exactly these 38 bytes before the first part line of kind 203.
const std::string kMetallS = "# Exportinformationen f\xFCr Metall S\r\n\r\n";

// A tube member counted three times, cut at 45 degrees at its start, tilted by 90.
void Tube(IDExportMetaData& m)
{
    const int steel = Material(m, u"S235JR");
    const int cs = Section(m, ID_SECTION_ROUND_TUBE, u"RR 42,4x2,6", 42.4, 42.4);
    IDMember& r = *m.GetMember(Member(m, cs, steel, ID_USAGE_HANDRAIL, u"1.2.1"));
    r.m_count = 3;
    r.m_weight = 2.5;
    r.m_start_cut_angle = 45.0;
    r.m_start_cut_turn = 90.0;
}
// The count 3 ends at column 11, the weight 2.5 is written "2.50" with two decimals, 42.40 is the
// section's 42.4, the start cut angle 45 stands at 78 and its turn 90 at 92. The 90.00 at 85 and
// the 0.00 at 100 come from values Tube does not set.
const std::string kTube = Row({{2, "1.2.1"}, {11, "3"}, {12, "RR 42,4x2,6"}, {34, "S235JR"}, {48, "1000.00"},
                               {58, "2.50"}, {65, "0.00"}, {71, "42.40"}, {78, "45.00"}, {85, "90.00"},
                               {92, "90.00"}, {100, "0.00"}, {107, "0.00"}});

// A plate with the step usage, which the part list leaves out, although it still adds a material,
// a section and a member to the model.
void Step(IDExportMetaData& m)
{
    const int steel = Material(m, u"S235JR");
    Member(m, Section(m, ID_SECTION_PLATE, u"BL 40", 40.0, 300.0), steel, ID_USAGE_STEP, u"1");
}

// One model builder and the exact bytes the part list of that kind must hold for it.
struct ListCase {
    const char* name;
    int kind;
    std::function<void(IDExportMetaData&)> build;
    std::string text;
};

std::vector<ListCase> Cases()
{
    return {
        {"tube counted three times", PARTLIST_KIND_KOMET, Tube, kTube},
        {"kind 201 writes what 202 writes", PARTLIST_KIND_DSTV, Tube, kTube},
        {"kind 203 starts with its comment; steps left out", PARTLIST_KIND_METALL_S,
         [](IDExportMetaData& m) {
             // Steps before and after the tube show that leaving them out changes nothing in the
             // tube's line.
             Step(m);
             Tube(m);
             Step(m);
         },
         kMetallS + kTube},
        {"steps only: an empty file", PARTLIST_KIND_KOMET, Step, ""},
        {"steps only: the comment alone", PARTLIST_KIND_METALL_S, Step, kMetallS},
        {"plate: its size a at the end; texts cut and in Windows-1252", PARTLIST_KIND_KOMET,
         [](IDExportMetaData& m) {
             // The name is longer than the 14 columns of its field (34 to 47) and is cut to
             // "Edelstahl geb" plus the ü as one byte.
             const int mat = Material(m, u"Edelstahl gebürstet 1.4301");
             // The name is cut to its 22 columns (12 to 33), keeping "Blech 10x300x1000 S235". The
             // plate's 300 goes to the field ending at column 75, and its 10 to the last field,
             // ending at 110, where tube and bar have 0.00.
             const int cs = Section(m, ID_SECTION_PLATE, u"Blech 10x300x1000 S235JR gesch", 10.0, 300.0);
             Member(m, cs, mat, ID_USAGE_FILLING_PANEL, u"12");
             // Ø is written as one byte; ∅ has no Windows-1252 byte and becomes '?'. The expected
             // text splits "\xD8" "20" so the hex escape does not take in the digits.
             Member(m, Section(m, ID_SECTION_ROUND_BAR, u"RND Ø20 ∅", 20.0, 20.0), mat, ID_USAGE_FILLING_BAR, u"13");
         },
         Row({{5, "12"}, {11, "1"}, {12, "Blech 10x300x1000 S235"}, {34, "Edelstahl geb\xFC"}, {48, "1000.00"},
              {58, "1.00"}, {65, "0.00"}, {70, "300.00"}, {78, "90.00"}, {85, "90.00"}, {93, "0.00"}, {100, "0.00"},
              {106, "10.00"}}) +
             Row({{5, "13"}, {11, "1"}, {12, "RND \xD8" "20 ?"}, {34, "Edelstahl geb\xFC"}, {48, "1000.00"},
                  {58, "1.00"}, {65, "0.00"}, {71, "20.00"}, {78, "90.00"}, {85, "90.00"}, {93, "0.00"},
                  {100, "0.00"}, {107, "0.00"}})},
        {"wide numbers drop decimals, never a digit before the point", PARTLIST_KIND_KOMET,
         [](IDExportMetaData& m) {
             Tube(m);
             // Tube adds member 0, so this is the tube. Each value below just fills its field or
             // has to give up decimals to fit.
             IDMember& r = *m.GetMember(0);
             // With two decimals 12345.67 needs 8 characters; the 7-column length field gets
             // "12345.7", rounded to one decimal.
             r.m_length = 12345.67;
             // 1234567 fills the 7 columns of the weight field (55 to 61) with no point and no
             // decimals.
             r.m_weight = 1234567.0;
             // "-12.50" is right aligned to end at column 103, like the "0.00" it replaces.
             r.m_end_cut_turn = -12.5;
             // 99999 fills the count field, columns 7 to 11.
             r.m_count = 99999;
             // Seven characters fill the position field, columns 0 to 6.
             IDSetText(r.m_position, u"1.12.12");
         },
         Row({{0, "1.12.12"}, {7, "99999"}, {12, "RR 42,4x2,6"}, {34, "S235JR"}, {48, "12345.7"}, {55, "1234567"},
              {65, "0.00"}, {71, "42.40"}, {78, "45.00"}, {85, "90.00"}, {92, "90.00"}, {98, "-12.50"},
              {107, "0.00"}})},
        {"member with a cross section outside its list left out", PARTLIST_KIND_KOMET,
         [](IDExportMetaData& m) {
             Tube(m);
             Tube(m);
             // Member 0 now names cross section 7, which does not exist, so only member 1 is
             // written and the text is a single tube line.
             m.GetMember(0)->m_cross_section = 7;
         },
         kTube},
    };
}

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListCases : public testing::TestWithParam<ListCase> {};

TEST_P(ListCases, LinesAsWorkedByHand)
{
    const ListCase& c = GetParam();
    // The second pass runs under a German locale, and its decimal comma must not reach the file.
    for (int german = 0; german < 2; ++german) {
        // The locale object lives to the end of its pass, so the first pass uses the default
        // locale.
        std::unique_ptr<kctest::GermanLocale> locale;
        if (german)
            locale = std::make_unique<kctest::GermanLocale>();
        IDExportMetaData m;
        ASSERT_EQ(m.Reset(), 0);
        c.build(m);
        // Starting from "x" shows that the writer replaces the string rather than appending to it.
        std::string out = "x";
        ASSERT_EQ(WritePartListText(m, c.kind, out), 0);
        EXPECT_EQ(out, c.text) << (german ? "German locale" : "C locale");
    }
}

// Test names may hold only letters, digits and underscores, so every other character of the case
// name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Models, ListCases, testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A field that cannot hold its value fails the export with a message naming the member, and
// the previous file stays.
TEST(PartListWriter, OverflowFailsAndKeepsThePreviousFile)
{
    const std::string path = kctest::TempDir("part_list") + "/liste.dat";
    const std::u16string path16 = KCFromUtf8(path);
    IDExportMetaData m;
    // Member 20 is changed below, so this model has at least 21 members.
    ASSERT_EQ(FillMixed(m, 2), 1);
    // Any starting value will do; a successful write leaves the handle at -1.
    int handle = 3;
    ASSERT_EQ(WritePartListFile(handle, path16.c_str(), m, PARTLIST_KIND_KOMET), 0);
    EXPECT_EQ(handle, -1);
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    ASSERT_EQ(WritePartListText(m, PARTLIST_KIND_KOMET, text), 0);
    EXPECT_EQ(saved, text);
    ASSERT_FALSE(saved.empty());
    // Every line is PARTLIST_LINE_WIDTH characters followed by CR LF, and the size check after the
    // loop shows that no partial line is left at the end.
    for (std::size_t at = 0; at < saved.size(); at += PARTLIST_LINE_WIDTH + 2)
        ASSERT_EQ(saved.compare(at + PARTLIST_LINE_WIDTH, 2, "\r\n"), 0) << at;
    ASSERT_EQ(saved.size() % (PARTLIST_LINE_WIDTH + 2), 0u);

    const int member = 20;  // a filling bar
    // Each fault overflows one field of member 20: an 8-character position in 7 columns, a 6-digit
    // count in 5, a length and an angle that need 8 characters even without decimals, and two
    // values that are not numbers.
    const std::function<void(IDMember&)> faults[] = {
        [](IDMember& r) { IDSetText(r.m_position, u"1.12.123"); },
        [](IDMember& r) { r.m_count = 123456; },
        [](IDMember& r) { r.m_length = 12345678.0; },
        [](IDMember& r) { r.m_end_cut_angle = -1234567.0; },
        [](IDMember& r) { r.m_weight = std::nan(""); },
        [](IDMember& r) { r.m_start_cut_turn = INFINITY; },
    };
    for (const auto& fault : faults) {
        // The copy restores the member after each fault, so every failing write has only one
        // cause.
        IDMember keep = *m.GetMember(member);
        fault(*m.GetMember(member));
        kctest::TraceCapture traces;
        EXPECT_EQ(WritePartListFile(handle, path16.c_str(), m, PARTLIST_KIND_KOMET), -1);
        // The message must name member 20 and open the quote around its position; on failure the
        // first error line is printed.
        EXPECT_TRUE(traces.Has(u"WritePartListFile: member 20 \"")) << (traces.Errors().empty() ? "" : KCToUtf8(traces.Errors()[0]));
        std::ifstream again(path, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), saved);
        *m.GetMember(member) = keep;
    }
    EXPECT_EQ(WritePartListFile(handle, u"", m, PARTLIST_KIND_KOMET), -1);
    // A write that fails half way.
    {
        // The size limit holds only inside this block, so the files read afterwards are not
        // affected by it.
        kctest::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(WritePartListFile(handle, path16.c_str(), m, PARTLIST_KIND_METALL_S), -1);
    }
    // After the overflows and the broken write, the file still holds what the first, successful
    // write saved.
    std::ifstream last(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(last)), std::istreambuf_iterator<char>()), saved);
}

}  // namespace
