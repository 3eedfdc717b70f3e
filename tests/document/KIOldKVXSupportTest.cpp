// Import of old text projects: a table of files written as Windows-1252 bytes, each a change of
// one complete old project, run in the C and in the German locale.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "document/KIOldKVXSupport.h"
#include "foundation/core/KCText.h"
#include "tests/common/GermanLocale.h"
#include "tests/common/TestData.h"

namespace {

using Lines = std::vector<std::string>;

// A complete old project of plan type 21 (two flights with winding steps), as its program wrote
// it: CR LF line ends, Windows-1252 ('ß' 0xDF, 'ä' 0xE4, 'ü' 0xFC).
Lines BaseProject()
{
    // Each case changes only a few lines of this base, so its expected values follow from the base
    // lines: the base case expects lengths 3000 and 2500 from bo and bl, widths from sb, wall
    // angles from winl and winr.
    return {
        "[Programminfo]",
        "Programmname=KALVORN St 3",
        "Version=3.1",
        "[Dateiinfo]",
        "Client=3",
        "[Paths]",
        "OutputPath=C:\\Ausgabe\\M\xFC" "ller",
        "[Typen]",
        "Grundri\xDF" "Typ=21",
        "[Lauflinie]",
        "Laufrichtung=-1",
        "[Wandma\xDF" "e]",
        "winl=80",
        "winr=100",
        "bo=3000",
        "bl=2500",
        "br=2000",
        "dSpindel=200",
        "dWand=2400",
        "[Geb\xE4" "udedaten]",
        "gh=2800",
        "[Stufen]",
        "sd=50",
        "us=20",
        "sb=900",
    };
}

// The line end is a parameter so one case can write the project with LF only and check that it
// still imports.
std::string Join(const Lines& lines, const char* eol = "\r\n")
{
    std::string text;
    for (const std::string& l : lines)
        text += l + eol;
    return text;
}

// The line of `key` (at a line start, followed by '=') replaced by `line`, or dropped when
// `line` is empty.
void SetLine(Lines& lines, const std::string& key, const std::string& line)
{
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (it->rfind(key + "=", 0) == 0) {
            if (line.empty())
                lines.erase(it);
            else
                *it = line;
            return;
        }
    // A key the base project lacks is a mistake in the table itself, reported as a test failure
    // instead of a silent no-op.
    ADD_FAILURE() << "no line " << key;
}

void Set(Lines& lines, const std::string& key, const std::string& value) { SetLine(lines, key, key + "=" + value); }
void Drop(Lines& lines, const std::string& key) { SetLine(lines, key, ""); }

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    // The directory is made once and reused, so a later case writing the same file name overwrites
    // the earlier file.
    static const std::string dir = kctest::TempDir("kvx");
    const std::string path = dir + "/" + name;
    // Binary mode keeps CR LF and the Windows-1252 bytes exactly as given, with no conversion of
    // line ends.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// One row of the import table: the edit applied to the base lines, the expected return of
// ImportOldProject (0 or -1), and an optional check of the parsed fields.
struct Case {
    const char* name;
    std::function<void(Lines&)> edit;  // null: the base project
    int result;
    std::function<void(const KIOldKVXSupport&)> check;
    const char* file = "projekt.kvx";
    const char* eol = "\r\n";
};

void ExpectLengths(const KIOldKVXSupport& k, double l1, double l2, double l3)
{
    EXPECT_EQ(k.m_lengths[0], l1);
    EXPECT_EQ(k.m_lengths[1], l2);
    EXPECT_EQ(k.m_lengths[2], l3);
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"base project", nullptr, 0,
         [](const KIOldKVXSupport& k) {
             EXPECT_EQ(k.m_kind, 1000);
             EXPECT_EQ(k.m_type, 2);
             EXPECT_EQ(k.m_landing_code, 0);
             EXPECT_EQ(k.m_run_direction, -1);
             ExpectLengths(k, 3000.0, 2500.0, 4000.0);
             EXPECT_EQ(k.m_widths[0], 900.0);
             EXPECT_EQ(k.m_widths[2], 900.0);
             EXPECT_EQ(k.m_wall_angles[0], 80.0);
             EXPECT_EQ(k.m_wall_angles[1], 100.0);
             EXPECT_EQ(k.m_storey_height, 2800.0);
             EXPECT_EQ(k.m_step_thickness, 50.0);
             EXPECT_EQ(k.m_undercut, 20.0);
             EXPECT_EQ(k.m_client, 3);
             EXPECT_EQ(std::u16string(k.m_output_path), u"C:\\Ausgabe\\Müller");
             // Only the last 12 characters are compared because the temp directory varies; the
             // full path is kept, not just the file name.
             EXPECT_EQ(std::u16string(k.m_path).substr(std::u16string(k.m_path).size() - 12), u"/projekt.kvx");
             // After a finished import the loaded text is no longer held.
             EXPECT_EQ(k.Text(), nullptr) << "the text is released";
         }},
        {"name in capitals", nullptr, 0, nullptr, "PROJEKT.KVX"},
        {"name in mixed case", nullptr, -1,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_client, 0); }, "projekt.Kvx"},
        {"umlaut in the file name", nullptr, 0, nullptr, "Müller.kvx"},
        {"LF line ends", nullptr, 0, [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_storey_height, 2800.0); },
         "lf.kvx", "\n"},
        {"tab before and after '='", [](Lines& l) { SetLine(l, "Programmname", "Programmname\t=\tKALVORN St 3"); },
         0, nullptr},
        {"blanks around the value", [](Lines& l) { SetLine(l, "gh", "gh  =   2750"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_storey_height, 2750.0); }},
        {"program name in other letters", [](Lines& l) { Set(l, "Programmname", "kalvorn St 3"); }, -1, nullptr},
        {"no program name", [](Lines& l) { Drop(l, "Programmname"); }, -1, nullptr},
        {"plan type 13 exchanges the first two lengths",
         [](Lines& l) {
             Set(l, "Grundri\xDF" "Typ", "13");
             Set(l, "bo", "2000");
             Set(l, "bl", "3000");
         },
         0,
         [](const KIOldKVXSupport& k) {
             EXPECT_EQ(k.m_kind, 2000);
             EXPECT_EQ(k.m_type, 2);
             EXPECT_EQ(k.m_landing_code, 2);
             ExpectLengths(k, 3000.0, 2000.0, 4000.0);
         }},
        {"plan type 24 reads bl, bo, br", [](Lines& l) { Set(l, "Grundri\xDF" "Typ", "24"); }, 0,
         [](const KIOldKVXSupport& k) {
             EXPECT_EQ(k.m_type, 3);
             ExpectLengths(k, 2500.0, 3000.0, 2000.0);
         }},
        {"plan type 14", [](Lines& l) { Set(l, "Grundri\xDF" "Typ", "14"); }, 0,
         [](const KIOldKVXSupport& k) {
             EXPECT_EQ(k.m_kind, 2000);
             EXPECT_EQ(k.m_landing_code, 5);
         }},
        {"spiral stair reads the two diameters only",
         [](Lines& l) {
             Set(l, "Grundri\xDF" "Typ", "31");
             Set(l, "bo", "-5");
             Drop(l, "bl");
         },
         0,
         [](const KIOldKVXSupport& k) {
             EXPECT_EQ(k.m_kind, 3000);
             EXPECT_EQ(k.m_type, 0);
             ExpectLengths(k, 200.0, 2400.0, 4000.0);
         }},
        {"plan type 15", [](Lines& l) { Set(l, "Grundri\xDF" "Typ", "15"); }, -1, nullptr},
        {"plan type 32", [](Lines& l) { Set(l, "Grundri\xDF" "Typ", "32"); }, -1, nullptr},
        {"plan type 10", [](Lines& l) { Set(l, "Grundri\xDF" "Typ", "10"); }, -1, nullptr},
        {"plan type out of range", [](Lines& l) { Set(l, "Grundri\xDF" "Typ", "99999999999"); }, -1, nullptr},
        {"no plan type", [](Lines& l) { Drop(l, "Grundri\xDF" "Typ"); }, -1, nullptr},
        {"any other direction turns right", [](Lines& l) { Set(l, "Laufrichtung", "0"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_run_direction, 1); }},
        {"wall angles only inside 45..135",
         [](Lines& l) {
             Set(l, "winl", "30");
             Set(l, "winr", "135");
         },
         0,
         [](const KIOldKVXSupport& k) {
             EXPECT_EQ(k.m_wall_angles[0], 90.0);
             EXPECT_EQ(k.m_wall_angles[1], 90.0);
         }},
        {"wall angle 46", [](Lines& l) { Set(l, "winl", "46"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_wall_angles[0], 46.0); }},
        {"a decimal wall angle", [](Lines& l) { Set(l, "winr", "97.5"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_wall_angles[1], 97.5); }},
        {"step thickness 1 and negative overlap take their defaults",
         [](Lines& l) {
             Set(l, "sd", "1");
             Set(l, "us", "-5");
         },
         0,
         [](const KIOldKVXSupport& k) {
             EXPECT_EQ(k.m_step_thickness, 40.0);
             EXPECT_EQ(k.m_undercut, 30.0);
         }},
        {"a longer key is not the key", [](Lines& l) { SetLine(l, "sd", "sdx=5"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_step_thickness, 40.0); }},
        {"no step width", [](Lines& l) { Drop(l, "sb"); }, -1,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_client, 0) << "the client is kept only on success"; }},
        {"only a longer step-width key", [](Lines& l) { SetLine(l, "sb", "sbreit=900"); }, -1, nullptr},
        {"no storey height", [](Lines& l) { Drop(l, "gh"); }, -1, nullptr},
        {"negative storey height", [](Lines& l) { Set(l, "gh", "-1"); }, -1, nullptr},
        {"storey height beyond any number", [](Lines& l) { Set(l, "gh", "1e999"); }, -1, nullptr},
        {"a missing first length", [](Lines& l) { Drop(l, "bo"); }, -1, nullptr},
        // The value's leading number; a value that does not begin with one reads as 0.
        {"storey height with a comma", [](Lines& l) { Set(l, "gh", "2800,5"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_storey_height, 2800.0); }},
        {"storey height with a plus sign", [](Lines& l) { Set(l, "gh", "+2,8e3"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_storey_height, 2.0); }},
        {"storey height that is no number", [](Lines& l) { Set(l, "gh", "inf"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_storey_height, 0.0); }},
        {"a key only in a later section",
         [](Lines& l) {
             Drop(l, "gh");
             l.push_back("gh=2800");
         },
         -1, nullptr},
        {"an output path longer than the record holds",
         [](Lines& l) { Set(l, "OutputPath", "C:\\" + std::string(1000, 'x')); }, 0,
         [](const KIOldKVXSupport& k) {
             // A 1000-character path is cut to 260 characters and stays terminated inside the
             // record.
             EXPECT_EQ(std::u16string(k.m_output_path).size(), 260u);
             EXPECT_EQ(k.m_output_path[KIOLD_PATH_CAP - 1], u'\0');
         }},
        {"no output path", [](Lines& l) { Drop(l, "OutputPath"); }, 0,
         [](const KIOldKVXSupport& k) { EXPECT_EQ(k.m_output_path[0], u'\0'); }},
    };
    return cases;
}

void RunCases()
{
    // Every case starts from a fresh base project and a fresh importer, so no row depends on what
    // an earlier row left behind.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Lines lines = BaseProject();
        if (c.edit)
            c.edit(lines);
        const std::string path = WriteFile(c.file, Join(lines, c.eol));
        KIOldKVXSupport k;
        EXPECT_EQ(k.ImportOldProject(KCFromUtf8(path)), c.result);
        if (c.check)
            c.check(k);
    }
}

TEST(KIOldKVXSupport, ImportTable) { RunCases(); }

TEST(KIOldKVXSupport, ImportTableInTheGermanLocale)
{
    // The German locale uses a comma as its decimal separator; running the same table there checks
    // that values such as "97.5" and "2800" parse the same in either locale.
    kctest::GermanLocale german;
    RunCases();
}

TEST(KIOldKVXSupport, FilesThatCannotBeReadWhole)
{
    const std::string text = Join(BaseProject());
    std::string full = text;
    // Padding with blanks makes the file exactly KIOLD_MAX_FILE bytes, the largest that still
    // imports; the next file is one byte over.
    full.resize(KIOLD_MAX_FILE, ' ');  // trailing blanks after the last line
    const std::string fits = WriteFile("full.kvx", full);
    const std::string over = WriteFile("over.kvx", full + " ");
    // The directory of the written files is found through a dummy file, so the folder, missing
    // file and FIFO all sit next to the real files.
    const std::filesystem::path dir = std::filesystem::path(WriteFile("dummy", "")).parent_path();
    std::filesystem::create_directory(dir / "folder.kvx");
    const std::string fifo = dir / "pipe.kvx";
    // A named pipe has no fixed size; opening it for reading could block until a writer appears,
    // and the row below expects a refusal instead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        std::string path;
        int result;
    };
    const Row rows[] = {
        {fits, 0},
        {over, -1},
        {dir / "folder.kvx", -1},
        {dir / "missing.kvx", -1},
        {fifo, -1},  // refused without waiting for a writer
    };
    for (const Row& r : rows) {
        KIOldKVXSupport k;
        EXPECT_EQ(k.ImportOldProject(KCFromUtf8(r.path)), r.result) << r.path;
        // ReadWholeFile accepts and refuses exactly the same files as the import, returning null
        // for each refused one.
        EXPECT_EQ(KIOldKVXSupport::ReadWholeFile(KCFromUtf8(r.path)) != nullptr, r.result == 0) << r.path;
    }
    // The whole file, NUL-terminated.
    const std::string small = WriteFile("small.kvx", std::string("a\0b", 3));
    const std::unique_ptr<char[]> buf = KIOldKVXSupport::ReadWholeFile(KCFromUtf8(small));
    ASSERT_TRUE(buf);
    EXPECT_EQ(std::memcmp(buf.get(), "a\0b\0", 4), 0);
}

TEST(KIOldKVXSupport, TextIsNormalisedAndReadByKey)
{
    // The section holds leading blanks, tabs around '=' and a double blank in the value, so the
    // loaded text shows what normalisation does; the second section's value is longer than the
    // value buffer.
    const std::string path =
        WriteFile("read.kvx", "[Eins]\r\n  a \t=\t 1  2\r\nab=2\r\n[Zwei]\r\nb=" + std::string(1500, 'y') + "\r\n");
    KIOldKVXSupport k;
    char value[KIOLD_VALUE_CAP];
    EXPECT_EQ(k.ReadString("Eins", "a", value), KIOLD_NO_TEXT) << "nothing loaded";
    ASSERT_EQ(k.LoadText(KCFromUtf8(path)), 0);
    // After loading, leading blanks are gone, the blanks and tabs around '=' are removed and the
    // inner run of blanks becomes one blank.
    EXPECT_EQ(std::string(k.Text()).substr(0, 23), "[Eins]\r\na = 1 2\r\nab=2\r\n");
    EXPECT_EQ(k.ReadString("Eins", "a", value), KIOLD_FOUND);
    EXPECT_STREQ(value, "1 2");
    EXPECT_EQ(k.ReadString("Eins", "ab", value), KIOLD_FOUND);
    EXPECT_STREQ(value, "2");
    EXPECT_EQ(k.ReadString("Drei", "a", value), KIOLD_NO_SECTION);
    EXPECT_EQ(k.ReadString("Zwei", "a", value), KIOLD_NO_KEY);
    // "b" exists only in [Zwei]; the search in [Eins] stops at the next section header and reports
    // no key.
    EXPECT_EQ(k.ReadString("Eins", "b", value), KIOLD_NO_KEY) << "the next section ends the search";
    EXPECT_EQ(k.ReadString("Zwei", "b", value), KIOLD_FOUND);
    // The 1500-character value is cut to KIOLD_VALUE_CAP - 2 characters.
    EXPECT_EQ(std::strlen(value), KIOLD_VALUE_CAP - 2);
    // Only as many characters as the requested name has are compared, so "Ein" finds the section
    // [Eins].
    EXPECT_EQ(k.ReadString("Ein", "a", value), KIOLD_FOUND) << "a section name is compared for its length";
    // A null section, key or output buffer returns the same code as having no text loaded.
    EXPECT_EQ(k.ReadString(nullptr, "a", value), KIOLD_NO_TEXT);
    EXPECT_EQ(k.ReadString("Eins", nullptr, value), KIOLD_NO_TEXT);
    EXPECT_EQ(k.ReadString("Eins", "a", nullptr), KIOLD_NO_TEXT);
    int code = -5;
    // ReadInt takes the leading number of "1 2", giving 1, and reports the code through the
    // pointer.
    EXPECT_EQ(k.ReadInt("Eins", "a", 7, &code), 1);
    EXPECT_EQ(code, KIOLD_FOUND);
    EXPECT_EQ(k.ReadInt("Eins", "x", 7, &code), 7);
    EXPECT_EQ(code, KIOLD_NO_KEY);
    // A found value that holds no number reads as 0.0 rather than the default, and the code is
    // still KIOLD_FOUND.
    EXPECT_EQ(k.ReadDouble("Zwei", "b", 7.5, &code), 0.0) << "no number";
    EXPECT_EQ(code, KIOLD_FOUND);
    // The code pointer may be null; a missing section then just returns the default.
    EXPECT_EQ(k.ReadDouble("Drei", "b", 7.5, nullptr), 7.5);
    k.FreeText();
    // Once the text is freed, every read returns its default with KIOLD_NO_TEXT.
    EXPECT_EQ(k.ReadInt("Eins", "a", 7, &code), 7);
    EXPECT_EQ(code, KIOLD_NO_TEXT);
}

}  // namespace
