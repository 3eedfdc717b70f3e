// The layout of a DXF file: HEADER, the tables, the tick block, the sections and their ends,
// line ends and group code forms; and what a failed write leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <charconv>
#include <cmath>
#include <random>
#include <regex>

#include "foundation/core/KCText.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/TestData.h"
#include "tests/output/DxfFixture.h"

namespace {

using namespace dxftest;
using Lines_t = std::vector<std::string>;

// The lines of a table from its " 0" / "TABLE" to its "ENDTAB".
Lines_t TableLines(const Lines_t& l, const std::string& kind)
{
    // Looks for the four-line table head " 0", "TABLE", " 2", kind. When no such table exists the
    // result is empty, so the callers' comparisons fail rather than index out of range.
    for (std::size_t i = 0; i + 3 < l.size(); ++i)
        if (l[i] == " 0" && l[i + 1] == "TABLE" && l[i + 2] == " 2" && l[i + 3] == kind) {
            // The first "ENDTAB" at or after the table head closes it; the slice includes that
            // line.
            const std::size_t end = Find(l, "ENDTAB", i);
            return Lines_t(l.begin() + static_cast<long>(i), l.begin() + static_cast<long>(end) + 1);
        }
    return {};
}

// Name and colour of each LAYER record.
std::vector<std::pair<std::string, int>> LayerRecords(const Lines_t& l)
{
    std::vector<std::pair<std::string, int>> out;
    const Lines_t t = TableLines(l, "LAYER");
    // A LAYER record is read at fixed offsets: " 0" LAYER " 2" name " 70" flags " 62" colour " 6"
    // line type. Hence i + 9 must be inside the table.
    for (std::size_t i = 0; i + 9 < t.size(); ++i)
        if (t[i] == " 0" && t[i + 1] == "LAYER") {
            // EXPECT rather than ASSERT, so a malformed record is reported but the name and colour
            // are still collected and compared.
            EXPECT_EQ(t[i + 4], " 70");
            EXPECT_EQ(t[i + 6], " 62");
            EXPECT_EQ(t[i + 8], " 6");
            EXPECT_EQ(t[i + 9], "CONTINUOUS");
            out.emplace_back(t[i + 3], std::stoi(t[i + 7]));
        }
    return out;
}

// Each test starts from one block "floorplan" holding a single line on layer 21, inserted once on
// the page, and writes `d.data` with the flags and version it needs.
class DxfLayout : public testing::Test {
protected:
    void SetUp() override
    {
        BCDrawBlock* plan = d.Block("floorplan", 1);
        BCLine l;
        l.SetFromPoints(0, 0, 100, 0);
        // Layer 21 is the one the tests below find written as "banister_post", or as
        // "KOERPERKANTEN" when 0x20 is set.
        plan->AddLine(&l, 21, d.Style(7));
        d.page->AddInsertBlock(plan, 0, 0, 0, 1);
    }
    Drawing d;
    DxfWriter w;
};

TEST_F(DxfLayout, HeaderOfVersion1009)
{
    const Lines_t l = Lines(Write(w, d.data, 0x1F, 1009));
    const Lines_t expected = {
        " 0",  "SECTION", " 2",  "HEADER",  " 9",  "$ACADVER",  " 1",  "AC1009", " 9",  "$FILLMODE",  " 70", "1",
        " 9",  "$QTEXTMODE", " 70", "0",   " 9",  "$LTSCALE",  " 40", "25",     " 9",  "$ATTMODE",   " 70", "1",
        " 9",  "$DIMASO", " 70", "1",      " 9",  "$PDMODE",   " 70", "0",      " 9",  "$PDSIZE",    " 40", "0.0",
        " 9",  "$SPLFRAME", " 70", "0",    " 9",  "$TILEMODE", " 70", "1",      " 9",  "$VISRETAIN", " 70", "0",
        " 9",  "$LUPREC", " 70", "0",      " 9",  "$PSLTSCALE", " 70", "1",     " 0",  "ENDSEC",     " 0",  "SECTION",
        " 2",  "TABLES"};
    // Guards the slice below against a file shorter than the expected header.
    ASSERT_GE(l.size(), expected.size());
    EXPECT_EQ(Lines_t(l.begin(), l.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(DxfLayout, LayerTableInTableOrder)
{
    const Lines_t l = Lines(Write(w, d.data, 0x1F, 1009));
    const Lines_t t = TableLines(l, "LAYER");
    // The table head's " 70" "50" sits at indexes 4 and 5, after " 0" TABLE " 2" LAYER.
    ASSERT_GE(t.size(), 6u);
    EXPECT_EQ(t[4], " 70");
    EXPECT_EQ(t[5], "50");
    // All 34 layer records, in the order the table must list them, with the colour of each.
    const std::vector<std::pair<std::string, int>> expected = {
        {"DEFPOINTS", 7},
        {"floorplan_stair", 5},
        {"floorplan_beams", 7},
        {"floorplan_walls", 7},
        {"floorplan_walkingarea", 5},
        {"floorplan_banister", 7},
        {"floorplan_dim", 7},
        {"floorplan_posnr", 7},
        {"beams_contur", 5},
        {"beams_steps", 5},
        {"beams_dim", 7},
        {"beams_posnr", 7},
        {"partslist_contur", 5},
        {"partslist_text", 7},
        {"steps_contur", 5},
        {"steps_dim", 7},
        {"steps_posnr", 7},
        {"banister_handrail", 5},
        {"banister_upperbeam", 7},
        {"banister_lowerbeam", 7},
        {"banister_filling", 5},
        {"banister_post", 7},
        {"banister_footbracket", 7},
        {"banister_stair", 5},
        {"banister_dim", 7},
        {"banister_posnr", 7},
        {"banisterparts_contur", 5},
        {"banisterparts_dim", 7},
        {"banisterparts_posnr", 7},
        {"partslistbanister_contur", 7},
        {"partslistbanister_text", 7},
        {"0", 7},
        {"banister_baseplate", 7},
        {"banister_bridge", 7},
    };
    EXPECT_EQ(LayerRecords(l), expected);
    // The line on layer 21, in the block, names its layer.
    const std::size_t in_block = Find(l, "LINE", Find(l, "floorplan"));
    ASSERT_NE(in_block, std::string::npos);
    EXPECT_EQ(l[in_block + 2], "banister_post");
}

// With the MegaCAD names each name is defined once, with the colour of its first record; the
// spiral stair keeps its names.
TEST_F(DxfLayout, MegacadLayerNamesOnceEach)
{
    // The same fixture with 0x20 added.
    const Lines_t l = Lines(Write(w, d.data, 0x1F | 0x20, 1009));
    // The 34 names fold into five, each written once, and layer 21 joins "KOERPERKANTEN".
    const std::vector<std::pair<std::string, int>> expected = {
        {"DEFPOINTS", 7}, {"KOERPERKANTEN", 5}, {"SCHMALE_VOLLINIEN", 7}, {"BEMASSUNG", 7}, {"0", 7}};
    EXPECT_EQ(LayerRecords(l), expected);
    EXPECT_EQ(l[Find(l, "LINE", Find(l, "floorplan")) + 2], "KOERPERKANTEN");

    // The extra argument `true` writes the same data as a spiral stair. That file keeps all 34
    // names even with 0x20.
    const Lines_t spiral = Lines(Write(w, d.data, 0x1F | 0x20, 1009, true));
    EXPECT_EQ(LayerRecords(spiral).size(), 34u);
    EXPECT_EQ(spiral[Find(spiral, "LINE", Find(spiral, "floorplan")) + 2], "banister_post");
}

TEST_F(DxfLayout, StyleAndDimensionStyle)
{
    const Lines_t l = Lines(Write(w, d.data, 0x1F, 1009));
    // The STYLE table's reals are written as short forms ("0", "1", "2.5"), unlike the fixed
    // six-decimal reals of DIMSTYLE below.
    const Lines_t style = {" 0",  "TABLE", " 2",  "STYLE",    " 70", "50",  " 0",  "STYLE", " 2",  "STANDARD",
                           " 70", "0",     " 40", "0",        " 41", "1",   " 50", "0",     " 71", "0",
                           " 42", "2.5",   " 3",  "arial.ttf", " 4", "",    " 0",  "ENDTAB"};
    EXPECT_EQ(TableLines(l, "STYLE"), style);

    Lines_t dim = {" 0", "TABLE", " 2", "DIMSTYLE", " 70", "4",        " 0", "DIMSTYLE", " 2", "kcSTANDARD",
                   " 70", "0",    " 3", "",         " 4",  "",         " 5", "",         " 6", "_OBLIQUE",
                   " 7", "_OBLIQUE"};
    // DIMSTYLE reals are written with six decimals, first codes 40 to 48 and then 140 to 147.
    const std::pair<const char*, const char*> doubles[] = {
        {" 40", "20.000000"},  {" 41", "2.000000"},  {" 42", "1.000000"},  {" 43", "7.000000"},
        {" 44", "1.000000"},   {" 45", "0.000000"},  {" 46", "0.500000"},  {" 47", "0.000000"},
        {" 48", "0.000000"},   {" 140", "2.500000"}, {" 141", "4.000000"}, {" 142", "2.000000"},
        {" 143", "1.000000"},  {" 144", "1.000000"}, {" 145", "1.000000"}, {" 146", "1.000000"},
        {" 147", "1.000000"}};
    // The integer groups follow all the reals, first 71 to 78 and then 170 to 178.
    const std::pair<const char*, const char*> ints[] = {
        {" 71", "0"},  {" 72", "0"},  {" 73", "0"},  {" 74", "0"},  {" 75", "0"},  {" 76", "0"},
        {" 77", "1"},  {" 78", "4"},  {" 170", "0"}, {" 171", "2"}, {" 172", "1"}, {" 173", "0"},
        {" 174", "0"}, {" 175", "0"}, {" 176", "0"}, {" 177", "0"}, {" 178", "0"}};
    for (const auto& [code, value] : doubles)
        dim.insert(dim.end(), {code, value});
    for (const auto& [code, value] : ints)
        dim.insert(dim.end(), {code, value});
    // The copy is taken before "ENDTAB" is appended, so the version 1015 expectation can add group
    // 179 ahead of its own "ENDTAB".
    Lines_t with179 = dim;
    dim.insert(dim.end(), {" 0", "ENDTAB"});
    EXPECT_EQ(TableLines(l, "DIMSTYLE"), dim);
    // Group 179 only above 1014.
    with179.insert(with179.end(), {" 179", "1", " 0", "ENDTAB"});
    EXPECT_EQ(TableLines(Lines(Write(w, d.data, 0x1F, 1015)), "DIMSTYLE"), with179);
    // Index 7 is the $ACADVER value, so version 1015 names itself "AC1015".
    EXPECT_EQ(Lines(Write(w, d.data, 0x1F, 1015))[7], "AC1015");
}

// Every line type the drawing data lists is defined: dash patterns for the dashed, dotted and
// dash-dotted lines, "NONE" and "SOLID" continuous.
TEST_F(DxfLayout, LineTypesOfTheDrawingData)
{
    const Lines_t t = TableLines(Lines(Write(w, d.data, 0x1F, 1009)), "LTYPE");
    Lines_t expected = {" 0",  "TABLE", " 2",  "LTYPE", " 70", "50", " 0",  "LTYPE", " 2",  "CONTINUOUS",
                        " 70", "0",     " 3",  "durchgezogene Linie", " 72", "65", " 73", "0", " 40", "0"};
    // Appends one LTYPE record. Group 73 is the number of dash lengths and 40 is their total
    // length, given by the caller. For example, DASHED 6 and -2 total 8, and DASHDOT 6, -2, 0 and
    // -2 total 10.
    auto dashed = [&](const char* name, const char* description, std::initializer_list<const char*> dashes,
                      const char* total) {
        expected.insert(expected.end(), {" 0", "LTYPE", " 2", name, " 70", "0", " 3", description, " 72", "65",
                                         " 73", std::to_string(dashes.size()), " 40", total});
        for (const char* dash : dashes)
            expected.insert(expected.end(), {" 49", dash});
    };
    dashed("DASHED", "gestrichelte Linie", {"6.000000", "-2.000000"}, "8.000000");
    dashed("DOT", "gepunktete Linie", {"0.000000", "-2.000000"}, "2.000000");
    dashed("DASHDOT", "Strichpunktlinie", {"6.000000", "-2.000000", "0.000000", "-2.000000"}, "10.000000");
    // "NONE" and "SOLID" are written exactly like CONTINUOUS: no dashes and total 0.
    for (const char* name : {"NONE", "SOLID"})
        expected.insert(expected.end(), {" 0", "LTYPE", " 2", name, " 70", "0", " 3", "durchgezogene Linie", " 72",
                                         "65", " 73", "0", " 40", "0"});
    expected.insert(expected.end(), {" 0", "ENDTAB"});
    EXPECT_EQ(t, expected);
}

TEST_F(DxfLayout, BasicVariantStartsWithTheBlocks)
{
    // Version 0 is the basic variant. It opens directly with the BLOCKS section and holds neither
    // HEADER nor TABLES.
    const Lines_t l = Lines(Write(w, d.data, 0x1F, 0));
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(Lines_t(l.begin(), l.begin() + 4), (Lines_t{" 0", "SECTION", " 2", "BLOCKS"}));
    EXPECT_EQ(Find(l, "HEADER"), std::string::npos);
    EXPECT_EQ(Find(l, "TABLES"), std::string::npos);
}

// Both versions, any flags: CR LF after every line, the tick block, the ends of the sections,
// group codes with one leading blank but for the bare forms of the format.
TEST_F(DxfLayout, LinesEndsAndGroupCodeForms)
{
    // A group code line is either one blank followed by digits, or one of the bare forms listed
    // below.
    const std::regex blank_code(" [0-9]+");
    const std::regex bare_code("0|10|20|30|41|42|43|50");
    // Two versions times four flag sets makes eight files. The last flag set has no bit of 0x1F.
    for (int version : {0, 1009})
        for (int flags : {0x1F, 0x1F | 0x20, 0x1F | 0x80, 0x20 | 0x80}) {
            SCOPED_TRACE("version " + std::to_string(version) + " flags " + std::to_string(flags));
            const std::string text = Write(w, d.data, flags, version);
            // Keeps the substr below in range.
            ASSERT_GE(text.size(), 2u);
            EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
            std::size_t bare_lf = 0;
            for (std::size_t i = 0; i < text.size(); ++i)
                bare_lf += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
            EXPECT_EQ(bare_lf, 0u);
            const Lines_t l = Lines(text);
            // Code and value lines come in pairs, so an odd count means a lost or extra line.
            ASSERT_EQ(l.size() % 2, 0u);
            // The file must end with a bare "0" before ENDSEC and before EOF.
            const Lines_t tail(l.end() - 4, l.end());
            EXPECT_EQ(tail, (Lines_t{"0", "ENDSEC", "0", "EOF"}));
            for (std::size_t i = 0; i < l.size(); i += 2)
                EXPECT_TRUE(std::regex_match(l[i], blank_code) || std::regex_match(l[i], bare_code))
                    << "line " << i + 1 << ": \"" << l[i] << "\"";
            // Bare "0" only before the two last section ends.
            for (std::size_t i = 0; i + 4 < l.size(); i += 2)
                EXPECT_NE(l[i], "0") << "line " << i + 1;

            // The tick block "_OBLIQUE" comes first in BLOCKS in every variant. Its base point
            // uses the bare codes 10, 20 and 30, and it holds one line from (-10, -10) to (10, 10)
            // on layer 0 with colour 256.
            const Lines_t oblique = {" 0",  "BLOCK", " 8",  "0",        " 2",  "_OBLIQUE", " 70", "64",
                                     "10",  "0.000000", "20", "0.000000", "30", "0.000000", " 3",  "_OBLIQUE",
                                     " 0",  "LINE", " 8",  "0",        " 6",  "CONTINUOUS", " 62", "256",
                                     " 10", "-10.000000", " 20", "-10.000000", " 30", "0.000000",
                                     " 11", "10.000000", " 21", "10.000000", " 31", "0.000000",
                                     " 0",  "ENDBLK", " 8",  "0"};
            // The block starts on the line right after "BLOCKS".
            const std::size_t at = Find(l, "BLOCKS") + 1;
            ASSERT_LE(at + oblique.size(), l.size());
            EXPECT_EQ(Lines_t(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(at + oblique.size())),
                      oblique);
        }
}

// Flags without a group bit: the tick block alone, no INSERT.
TEST_F(DxfLayout, NoGroupBitNoBlockNoInsert)
{
    // None of these flag values has a bit of 0x1F set.
    for (int flags : {0, 0x20, 0x40, 0x80, 0xE0}) {
        const Lines_t l = Lines(Write(w, d.data, flags, 1009));
        std::size_t blocks = 0;
        // Counts the lines that are exactly "BLOCK" from the BLOCKS section on. "ENDBLK" lines are
        // not counted, so the tick block alone gives one.
        for (std::size_t i = Find(l, "BLOCKS"); i < l.size(); ++i)
            blocks += l[i] == "BLOCK";
        EXPECT_EQ(blocks, 1u) << flags;
        EXPECT_EQ(Find(l, "INSERT"), std::string::npos) << flags;
        // The ENTITIES section holds no LINE either, so the fixture's line is not written at all.
        EXPECT_EQ(Find(l, "LINE", Find(l, "ENTITIES")), std::string::npos) << flags;
        // The tally describes the writer's last write and counts the tick block as its one block.
        EXPECT_EQ(w.m_tally.blocks, 1);
        EXPECT_EQ(w.m_tally.inserts, 0);
    }
}

// No export block: -1 and no file. A file that cannot be written: -1, and a file already there
// keeps its bytes.
TEST_F(DxfLayout, FailuresLeaveNoFileOrThePreviousOne)
{
    const std::string dir = kctest::TempDir("dxf_layout");
    const std::string path = dir + "/drawing.dxf";
    const std::u16string path16(path.begin(), path.end());

    // Default-constructed data, a null pointer and empty spiral data all return -1, and none of
    // them creates the file.
    IDStairData empty;
    EXPECT_EQ(w.WriteStairFile(0x1F, &empty, 1009, path16.c_str()), -1);
    EXPECT_EQ(w.WriteStairFile(0x1F, nullptr, 1009, path16.c_str()), -1);
    IDSpiralStairData empty_spiral;
    EXPECT_EQ(w.WriteSpiralFile(0x1F, &empty_spiral, 1009, path16.c_str()), -1);
    EXPECT_FALSE(std::filesystem::exists(path));

    // The path puts a directory under "drawing.dxf", which does not exist, so the file cannot be
    // opened.
    const std::u16string missing_dir = path16 + u"/x/y.dxf";
    EXPECT_EQ(w.WriteStairFile(0x1F, &d.data, 1009, missing_dir.c_str()), -1);

    {
        // The temporary stream is flushed and closed at the end of the statement, before the
        // writer runs.
        std::ofstream(path, std::ios::binary) << "previous";
    }
    {
        // While `limit` lives, files cannot grow beyond 512 bytes. The write therefore fails
        // partway, and the test checks that "previous" survives it.
        kctest::FileSizeLimit limit(512);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(w.WriteStairFile(0x1F, &d.data, 1009, path16.c_str()), -1);
    }
    std::ifstream f(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), "previous");

    // Without the limit the same call succeeds, and the file on disk equals the text the fixture's
    // `Write` returns.
    ASSERT_EQ(w.WriteStairFile(0x1F, &d.data, 1009, path16.c_str()), 0);
    std::ifstream g(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(g), {});
    EXPECT_EQ(text, Write(w, d.data, 0x1F, 1009));
}

}  // namespace

namespace {

// Reals as the landed formatter writes "%f", whatever the size; what rounds to zero is written
// without a sign. A table through the file, and values of every size, many close to a half of
// the last digit, against the exact conversion.
TEST(DxfReals, AsTheFormatterWritesThem)
{
    // Zero, both signs, tiny values on either side of 5e-7, values just below a carry such as
    // 359.9999996 and 999999.9999995, and very large magnitudes up to 2e15.
    const double values[] = {0.0,     1.0,        -1.0,         0.1,          1234.4,      -617.2,
                             2.5e-7,  -4.9e-7,    5.1e-7,       -5.1e-7,      0.0000015,   123456.7890125,
                             1e14,    -98765.4321, 0.4142135624, -0.4142135624, 359.9999996, 1e-300,
                             999999.9999995, -1e6, 2e15};
    for (double v : values) {
        Drawing d;
        BCDrawBlock* b = d.Block("floorplan", 1);
        d.page->AddInsertBlock(b, 0, 0, 0, 1);
        // The circle's third value is written under group 40 of the CIRCLE, so that group's value
        // line shows how `v` is formatted.
        b->AddCircle(1, 0, 0, v, d.Style(7));
        DxfWriter w;
        const Lines_t l = Lines(Write(w, d.data, 0x1F, 0));
        const std::size_t at = Find(l, " 40", Find(l, "CIRCLE"));
        ASSERT_NE(at, std::string::npos);
        // Values below 5e-7 in magnitude must be "0.000000" with no sign. Everything else must
        // match what `KCFormatString` produces for "%f".
        const std::string expected = std::fabs(v) < 5e-7 ? "0.000000" : KCToUtf8(KCFormatString(u"%f", v));
        EXPECT_EQ(l[at + 1], expected) << v;
    }

    // The fixed seed makes the 200000 values the same on every run.
    std::mt19937_64 random(46);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-8, 8);
    std::uniform_int_distribution<long long> millionths(-999999999999LL, 999999999999LL);
    char got[64], exact[64];
    for (int i = 0; i < 200000; ++i) {
        double v;
        if (i % 2)
            v = unit(random) * std::pow(10.0, exponent(random));
        else  // at a half of the last digit, or a hair beside it
            v = (static_cast<double>(millionths(random)) + 0.5) / 1e6 + unit(random) * 1e-12 * (i % 4 == 0);
        const std::string g(got, DxfFormatReal(got, v));
        // `to_chars` in fixed form with six digits rounds the exact binary value correctly. Tiny
        // values are replaced by 0 so the expectation never carries a minus sign.
        const double z = std::fabs(v) < 5e-7 ? 0.0 : v;
        const std::string e(exact, std::to_chars(exact, exact + 64, z, std::chars_format::fixed, 6).ptr);
        // ASSERT stops at the first mismatch instead of reporting thousands. The hexfloat form
        // shows the exact bits of the failing value.
        ASSERT_EQ(g, e) << std::hexfloat << v;
    }
}

}  // namespace
