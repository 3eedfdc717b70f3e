/*
 * Checks the launcher's version strings and its ini reader against tables of inputs and expected
 * results. The version checks look at form, the reason a form is refused, and ordering. The ini
 * checks look at sections, keys and values, and at the file size limit. Each table row is traced
 * into its failure message, so a failing row names its input.
 */
#include "launcher/KCIniFile.h"
#include "launcher/KCVersion.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/common/TestData.h"

namespace {

// Valid forms are one to six dot-separated groups of digits, at most 32 characters long, with
// leading zeros allowed. The two long rows sit on either side of that length: 32 characters pass
// and 33 fail.
TEST(KCVersion, FormAndOrder)
{
    const struct {
        const char* text;
        bool valid;
    } forms[] = {
        {"6", true},         {"6.2.10", true},     {"1.2.3.4.5.6", true},       {"06.002", true},
        {"", false},         {"?", false},         {"6.2.x", false},            {"../../x", false},
        {"6..2", false},     {".6", false},        {"6.", false},               {"1.2.3.4.5.6.7", false},
        {"6.2 ", false},     {"v6", false},        {"6/2", false},
        {"12345678901234567890123456789012", true},
        {"123456789012345678901234567890123", false},
        {"1234567890123456789012345678901234567890", false},
    };
    for (const auto& f : forms) {
        EXPECT_EQ(KCIsVersion(f.text), f.valid) << '"' << f.text << '"';
        // KCVersionProblem must return null for exactly the forms that KCIsVersion accepts, so the
        // two functions never disagree.
        EXPECT_EQ(KCVersionProblem(f.text) == nullptr, f.valid) << '"' << f.text << '"';
    }
    // the reasons the release tool gives
    const struct {
        const char* text;
        const char* problem;
    } problems[] = {
        {"", "the version is empty"},
        {"6.2.x", "the version holds a character other than a digit or a dot"},
        {"6..2", "a dot of the version has no digit before it"},
        {"6.", "the version ends with a dot"},
        {"1.2.3.4.5.6.7", "the version has more than six groups of digits"},
        {"123456789012345678901234567890123", "the version is longer than 32 characters"},
    };
    // A form with several faults is not covered here, so the rows say nothing about which reason
    // wins; each row has one fault.
    for (const auto& p : problems)
        EXPECT_STREQ(KCVersionProblem(p.text), p.problem) << '"' << p.text << '"';

    // Groups compare by number, not as text: "6.2.10" is above "6.2.9". Missing groups count as
    // zero, so "6.2" equals "6.2.0". Leading zeros are ignored. A twenty-digit group, more than a
    // 64-bit integer holds, still orders correctly.
    const struct {
        const char* a;
        const char* b;
        int order;
    } orders[] = {
        {"6.2.10", "6.2.9", 1}, {"6.2.9", "6.2.10", -1}, {"6.2", "6.2.0", 0},    {"6.2.0.0", "6.2", 0},
        {"6.2.1", "6.2", 1},    {"7", "6.99.99", 1},     {"06.2", "6.2", 0},     {"6.0.4", "6.2.10", -1},
        {"10.0", "9.9", 1},     {"99999999999999999999.1", "99999999999999999999.0", 1},
    };
    for (const auto& o : orders) {
        EXPECT_EQ(KCCompareVersions(o.a, o.b), o.order) << o.a << " : " << o.b;
        // Swapping the arguments must negate the result, so the comparison is antisymmetric for
        // every row.
        EXPECT_EQ(KCCompareVersions(o.b, o.a), -o.order) << o.b << " : " << o.a;
    }
}

TEST(KCIniFile, SectionsKeysAndValues)
{
    KCIniFile ini;
    // The text mixes CRLF and LF line ends and starts with extra bytes before its first comment
    // line. A key before the first section and a line with no '=' must both be ignored.
    ini.Parse("\xEF\xBB\xBF; update information\r\n"
              "Version=1.0\r\n"  // outside any section: not read
              "[Other]\r\nVersion=2.0\r\n"
              "[ kalvorn 5 ]\r\n"
              "  VERSION =  6.2.10  \r\n"
              "Readme1=\"quoted text\"\r\n"
              "readme2=a=b\r\n"
              "Readme1=second\r\n"
              "no equals sign\n"
              "Readme3=\n"
              "[broken\n"
              "Readme4=after a broken section line\n");
    // Section and key names match without regard to case or surrounding spaces, and values are
    // trimmed. A quoted value loses its quotes. Only the first '=' splits a line ("a=b"). The
    // first Readme1 wins over the later one. An empty value differs from an absent key. After an
    // unclosed "[broken" line, keys no longer belong to the previous section.
    EXPECT_EQ(ini.Get("KALVORN 5", "Version", "?"), "6.2.10");
    EXPECT_EQ(ini.Get("KALVORN 5", "Readme1", ""), "quoted text");
    EXPECT_EQ(ini.Get("KALVORN 5", "README2", ""), "a=b");
    EXPECT_EQ(ini.Get("KALVORN 5", "Readme3", "def"), "");
    EXPECT_EQ(ini.Get("KALVORN 5", "Readme4", "def"), "def");
    EXPECT_EQ(ini.Get("Other", "Version", "?"), "2.0");
    EXPECT_EQ(ini.Get("Missing", "Version", "?"), "?");
}

TEST(KCIniFile, FilesOverTheLimitAreRefused)
{
    const std::string dir = kctest::TempDir("ini-limit");
    const std::string small = dir + "/small.ini";
    const std::string big = dir + "/big.ini";
    std::string text = "[KALVORN 5]\nVersion=6.2\n";
    // The ';' padding makes the small file exactly kMaxFileBytes long and the big one a byte
    // longer, so the limit is inclusive.
    std::ofstream(small) << text << std::string(KCIniFile::kMaxFileBytes - text.size(), ';');
    std::ofstream(big) << text << std::string(KCIniFile::kMaxFileBytes - text.size() + 1, ';');
    KCIniFile ini;
    ASSERT_TRUE(ini.Load(small));
    EXPECT_EQ(ini.Get("KALVORN 5", "Version", "?"), "6.2");
    EXPECT_FALSE(ini.Load(big));
    // A refused Load also drops the values of the earlier successful Load.
    EXPECT_EQ(ini.Get("KALVORN 5", "Version", "?"), "?");
    EXPECT_FALSE(ini.Load(dir + "/missing.ini"));
}

}  // namespace
