/*
 * Tests the key store: typed values (int, text, bytes) kept in per-area files under a
 * configuration home, with case-insensitive key and value names and a text format that round-trips
 * through KCKeyTree::Parse and Write. Covers profile helpers over a fixed product key, deletion,
 * and setting aside unreadable files as numbered copies. Also covers save failures that leave the
 * old file and the in-memory value as they were, two processes writing at once, a read-only
 * machine area taken from XDG_CONFIG_DIRS, size limits, and refusing a symlinked lock file or a
 * write-protected store. Most tests create their own kctest::ConfigHome so each works in its own
 * folder, and reporter callbacks collect the messages the store emits.
 */
#include "platform/KCKeyStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/KeyStoreFixture.h"

namespace {

namespace fs = std::filesystem;

// Whole-file read in binary; a missing file gives an empty string, which the tests compare
// against.
std::string ReadFile(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Creates any missing parent folders, then writes the text byte for byte.
void WriteFile(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// Short alias for the per-user area, which most tests use.
constexpr KCKeyArea U = KCKeyArea::User;
constexpr std::u16string_view kKey = u"Software\\KALVORN\\Test";

TEST(KCKeyStore, TypedValuesReadAsWrittenOrAsTheDefault)
{
    kctest::ConfigHome home("keys-typed");
    const std::uint8_t blob[] = {0, 1, 0, 255, 0};
    ASSERT_EQ(KCKeySetInt(U, kKey, u"Int", -123456), 1);
    ASSERT_EQ(KCKeySetText(U, kKey, u"Text", u"Geländer \"1\"\\2\n"), 1);
    ASSERT_EQ(KCKeySetBytes(U, kKey, u"Bytes", blob, sizeof blob), 1);
    // A bytes value of length zero is stored as a value of its own, distinct from a missing one.
    ASSERT_EQ(KCKeySetBytes(U, kKey, u"Empty", nullptr, 0), 1);

    struct Case {
        std::u16string_view name;
        std::int32_t as_int;
        std::u16string as_text;
        std::vector<std::uint8_t> as_bytes;  // {9} stands for "no bytes value"
    };
    // {9} is a sentinel: KCKeyGetBytes leaves its output as it was when there is no bytes value,
    // so {9} means untouched, while the "Empty" case expects it cleared to {}.
    const std::vector<std::uint8_t> none = {9};
    const Case cases[] = {
        {u"Int", -123456, u"def", none},
        {u"Text", 7, u"Geländer \"1\"\\2\n", none},
        {u"Bytes", 7, u"def", {0, 1, 0, 255, 0}},
        {u"Empty", 7, u"def", {}},
        {u"Missing", 7, u"def", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        // Each getter returns its default when the stored value is of another type or missing; the
        // getters do not convert between types.
        EXPECT_EQ(KCKeyGetInt(U, kKey, c.name, 7), c.as_int);
        EXPECT_EQ(KCKeyGetText(U, kKey, c.name, u"def"), c.as_text);
        std::vector<std::uint8_t> bytes = none;
        KCKeyGetBytes(U, kKey, c.name, bytes);
        EXPECT_EQ(bytes, c.as_bytes);
    }
    // The same from the file alone: the text a second process would read.
    KCKeyTree tree;
    std::string error;
    // Parsing the saved file directly shows the values were written to disk, not only held in
    // memory.
    ASSERT_TRUE(KCKeyTree::Parse(ReadFile(KCKeyStoreFile(U)), tree, error)) << error;
    ASSERT_NE(tree.Find(kKey, u"Bytes"), nullptr);
    EXPECT_EQ(tree.Find(kKey, u"Bytes")->bytes.size(), 5u);
    EXPECT_EQ(tree.Find(kKey, u"Text")->text, u"Geländer \"1\"\\2\n");
    // The other area is another file and knows nothing of these.
    EXPECT_EQ(KCKeyGetInt(KCKeyArea::Classes, kKey, u"Int", 5), 5);
    EXPECT_EQ(KCKeyStoreFile(U), home.Folder() / "user.keys");
    EXPECT_EQ(KCKeyStoreFile(KCKeyArea::Classes), home.Folder() / "classes.keys");
}

TEST(KCKeyStore, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    kctest::ConfigHome home("keys-case");
    ASSERT_EQ(KCKeySetInt(U, u"Software\\Über", u"Wert", 1), 1);
    // The second call names the same key and value in other case, including non-ASCII letters, so
    // it overwrites the value with 2 instead of adding a new one.
    ASSERT_EQ(KCKeySetInt(U, u"SOFTWARE\\üBER", u"WERT", 2), 1);
    EXPECT_EQ(KCKeyGetInt(U, u"software\\über", u"wert", 0), 2);
    const KCKeyTree tree = KCKeySnapshot(U);
    // Listings keep the spelling of the first write ("Software", "Über", "Wert") even when looked
    // up in another case.
    EXPECT_EQ(tree.SubKeys(u""), std::vector<std::u16string>{u"Software"});
    EXPECT_EQ(tree.SubKeys(u"software"), std::vector<std::u16string>{u"Über"});
    EXPECT_EQ(tree.ValueNames(u"Software\\Über"), std::vector<std::u16string>{u"Wert"});
    // Paths with an empty name inside, and names that are too long, are refused.
    for (const std::u16string_view bad : {u"", u"\\Software", u"Software\\", u"Software\\\\X"})
        EXPECT_EQ(KCKeySetInt(U, bad, u"x", 1), 0);
    // A single name may be at most 255 characters: 256 is refused with 0, and 255 is accepted.
    EXPECT_EQ(KCKeySetInt(U, std::u16string(256, u'k'), u"x", 1), 0);
    EXPECT_EQ(KCKeySetInt(U, std::u16string(255, u'k'), u"x", 1), 1);
}

TEST(KCKeyStore, TextsOfEveryKindSurviveTheFile)
{
    KCKeyTree tree;
    const std::u16string texts[] = {
        u"", u"plain", u"\"quoted\" \\ back", u"line\nbreak\r\ttab\x01\x7f", u"Maß Größe €",
        u"\U0001F600 astral", std::u16string{char16_t(0xD800), u'l', u'o'}, std::u16string{u'x', char16_t(0xDC00)},
    };
    // Appends 'n' and a letter per index so every name is distinct and non-empty, even for the
    // empty text.
    auto name_of = [](int i, const std::u16string& t) {
        std::u16string name = t;
        name += u'n';
        name += static_cast<char16_t>(u'a' + i);
        return name;
    };
    int i = 0;
    for (const auto& t : texts) {
        const std::u16string name = name_of(i++, t);
        // The key path itself holds a quote, a bracket and a backslash separator, so the writer's
        // escaping of key names is tested too.
        ASSERT_TRUE(tree.SetValue(u"K\\\"odd\" key]", name, KCKeyValue::Text(t)));
    }
    KCKeyTree back;
    std::string error;
    ASSERT_TRUE(KCKeyTree::Parse(tree.Write(), back, error)) << error;
    // Writing the parsed tree gives the same text, so Write and Parse are exact inverses for these
    // inputs.
    EXPECT_EQ(back.Write(), tree.Write());
    i = 0;
    for (const auto& t : texts) {
        // Looked up in other case to show the parsed tree keeps case-insensitive matching.
        const KCKeyValue* v = back.Find(u"k\\\"ODD\" KEY]", name_of(i++, t));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->text, t);
    }
}

TEST(KCKeyStore, ProfileSectionsLiveUnderTheProductKey)
{
    kctest::ConfigHome home("keys-profile");
    const char raw[] = {'a', 0, 'b'};
    ASSERT_EQ(KCWriteProfileInt(u"Settings", u"AppType", 2000), 1);
    ASSERT_EQ(KCWriteProfileString(u"Settings", u"Name", u"Treppe"), 1);
    ASSERT_EQ(KCWriteProfileBinary(u"Settings", u"Window", raw, sizeof raw), 1);
    EXPECT_EQ(KCGetProfileInt(u"settings", u"apptype", 1000), 2000);
    // Reading the text value "Name" as an int falls back to the default 1000.
    EXPECT_EQ(KCGetProfileInt(u"Settings", u"Name", 1000), 1000);
    EXPECT_EQ(KCGetProfileString(u"Settings", u"Name", u""), u"Treppe");
    EXPECT_EQ(KCGetProfileString(u"Other", u"Name", u"none"), u"none");
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(KCGetProfileBinary(u"Settings", u"Window", got));
    EXPECT_EQ(got, (std::vector<std::uint8_t>{'a', 0, 'b'}));
    // A binary read of an int value reports failure instead of converting.
    EXPECT_FALSE(KCGetProfileBinary(u"Settings", u"AppType", got));
    // The profile helpers store each section under "Software\KALVORN\Kalvorn6\Kalvorn6\<section>"
    // in the user area.
    EXPECT_EQ(KCKeyGetInt(U, u"Software\\KALVORN\\Kalvorn6\\Kalvorn6\\Settings", u"AppType", 0), 2000);
}

TEST(KCKeyStore, DeletingValuesAndTrees)
{
    kctest::ConfigHome home("keys-delete");
    ASSERT_EQ(KCKeySetInt(U, u"A\\B\\C", u"x", 1), 1);
    ASSERT_EQ(KCKeySetInt(U, u"A\\B", u"y", 2), 1);
    // Value names match without regard to case, and deleting a value already gone returns 0.
    EXPECT_EQ(KCKeyDeleteValue(U, u"A\\B", u"Y"), 1);
    EXPECT_EQ(KCKeyDeleteValue(U, u"A\\B", u"y"), 0);
    EXPECT_TRUE(KCKeyExists(U, u"a\\b\\c"));
    // Deleting a tree removes the key with all its subkeys (C here) but leaves the parent A in
    // place; deleting it again returns 0.
    EXPECT_EQ(KCKeyDeleteTree(U, u"A\\b"), 1);
    EXPECT_FALSE(KCKeyExists(U, u"A\\B"));
    EXPECT_TRUE(KCKeyExists(U, u"A"));
    EXPECT_EQ(KCKeyDeleteTree(U, u"A\\B"), 0);
}

TEST(KCKeyStore, AFileThatDoesNotParseIsSetAsideAndTheStoreStartsEmpty)
{
    // A valid header and one key, so each case below fails on its value line alone.
    const std::string good_head = "KALVORN KEYS 1\n[\"Software\"]\n";
    const std::string bad_files[] = {
        "garbage\n",
        "KALVORN KEYS 2\n",
        "KALVORN KEYS 1\n\"x\"=int:1\n",                  // value before any key
        good_head + "\"x\"=int:99999999999\n",            // out of range
        good_head + "\"x\"=int:\n",
        good_head + "\"x\"=text:\"open\n",
        good_head + "\"x\"=text:\"a\\q\"\n",              // unknown escape
        good_head + "\"x\"=text:\"\xC3\x28\"\n",          // not UTF-8
        good_head + "\"x\"=bytes:abc\n",
        good_head + "\"x\"=float:1\n",
        good_head + "\"" + std::string(16384, 'n') + "\"=int:1\n",
        "KALVORN KEYS 1\n[\"a\\\\\\\\b\"]\n",              // empty name inside the path
        "KALVORN KEYS 1\n[\"" + std::string(256, 'k') + "\"]\n",
        "",
    };
    int n = 0;
    for (const std::string& text : bad_files) {
        SCOPED_TRACE(n);
        // A fresh home per file, named by its index, so each bad file is met on a first load with
        // no cached store.
        kctest::ConfigHome home("keys-bad-" + std::to_string(n++));
        const fs::path file = KCKeyStoreFile(U);
        WriteFile(file, text);
        std::vector<std::string> reports;
        KCKeyStoreSetReporter([&](const std::string& r) { reports.push_back(r); });
        EXPECT_EQ(KCKeyGetInt(U, u"Software", u"x", -5), -5);
        KCKeyStoreSetReporter(nullptr);
        // The first read of an unparsable file triggers exactly one report, and the report names
        // the file.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
        EXPECT_FALSE(fs::exists(file));
        fs::path bad = file;
        bad += ".bad";
        EXPECT_EQ(ReadFile(bad), text);
        // The store works on, empty.
        EXPECT_EQ(KCKeySetInt(U, u"Software", u"y", 3), 1);
        EXPECT_EQ(KCKeyGetInt(U, u"Software", u"y", 0), 3);
    }
}

TEST(KCKeyStore, AFailedSaveLeavesTheOldFileByteIdentical)
{
    kctest::ConfigHome home("keys-failsave");
    ASSERT_EQ(KCKeySetText(U, kKey, u"Kept", u"old"), 1);
    const std::string before = ReadFile(KCKeyStoreFile(U));
    std::vector<std::string> reports;
    KCKeyStoreSetReporter([&](const std::string& r) { reports.push_back(r); });
    // Arms the save seam for the second save from now, so the next set succeeds and the one after
    // fails.
    KCKeyStoreFailNthSave(2);
    EXPECT_EQ(KCKeySetText(U, kKey, u"First", u"saved"), 1);
    const std::string middle = ReadFile(KCKeyStoreFile(U));
    // A failed save returns 0 and leaves the file as the previous save wrote it.
    EXPECT_EQ(KCKeySetText(U, kKey, u"Kept", u"new"), 0);
    KCKeyStoreSetReporter(nullptr);
    EXPECT_EQ(ReadFile(KCKeyStoreFile(U)), middle);
    EXPECT_NE(middle, before);
    // The failed set is undone in memory too, so a read still returns "old".
    EXPECT_EQ(KCKeyGetText(U, kKey, u"Kept", u""), u"old");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(KCKeyStoreLastError().find("nicht speichern"), std::string::npos);
    // No temporary ".kcsave" file is left behind in the folder after a failed save.
    for (const auto& e : fs::directory_iterator(home.Folder()))
        EXPECT_EQ(e.path().filename().string().find(".kcsave"), std::string::npos) << e.path();
    // The seam fired once and is off again.
    EXPECT_EQ(KCKeySetText(U, kKey, u"Kept", u"new"), 1);
}

// Parent and child each write 100 distinct values to the same key at the same time; none may be
// lost.
TEST(KCKeyStore, TwoProcessesWritingAtOnceLoseNothing)
{
    kctest::ConfigHome home("keys-two-processes");
    ASSERT_EQ(KCKeySetInt(U, kKey, u"start", 0), 1);
    auto write_many = [](const char16_t* prefix) {
        int failures = 0;
        for (int i = 0; i < 100; ++i) {
            std::u16string name = prefix;
            for (const char c : std::to_string(i))
                name += static_cast<char16_t>(c);
            failures += KCKeySetInt(U, kKey, name, i) ? 0 : 1;
        }
        return failures;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends with _exit so it runs no test framework teardown or atexit handlers of the
    // parent, and reports failures only through its exit status.
    if (child == 0)
        ::_exit(write_many(u"child") == 0 ? 0 : 1);
    EXPECT_EQ(write_many(u"parent"), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const KCKeyTree tree = KCKeySnapshot(U);
    // 100 child values + 100 parent values + the "start" value = 201 names.
    EXPECT_EQ(tree.ValueNames(kKey).size(), 201u);
    for (int i = 0; i < 100; ++i) {
        std::u16string n;
        for (const char c : std::to_string(i))
            n += static_cast<char16_t>(c);
        ASSERT_NE(tree.Find(kKey, u"child" + n), nullptr) << i;
        ASSERT_NE(tree.Find(kKey, u"parent" + n), nullptr) << i;
        EXPECT_EQ(tree.Find(kKey, u"child" + n)->number, i);
    }
}

// The written text depends only on the tree's content, not on the order the values were set.
TEST(KCKeyStore, EqualTreesWriteEqualFiles)
{
    KCKeyTree a;
    KCKeyTree b;
    ASSERT_TRUE(a.SetValue(u"X\\b", u"2", KCKeyValue::Int(2)));
    ASSERT_TRUE(a.SetValue(u"X\\a", u"1", KCKeyValue::Int(1)));
    ASSERT_TRUE(b.SetValue(u"X\\a", u"1", KCKeyValue::Int(1)));
    ASSERT_TRUE(b.SetValue(u"X\\b", u"2", KCKeyValue::Int(2)));
    EXPECT_EQ(a.Write(), b.Write());
    // Keys are written sorted, and the parent "X" appears as a key of its own with no values.
    // Backslashes in key names are doubled inside the quotes.
    EXPECT_EQ(a.Write(), "KALVORN KEYS 1\n[\"X\"]\n[\"X\\\\a\"]\n\"1\"=int:1\n[\"X\\\\b\"]\n\"2\"=int:2\n");
}

// The machine area: found in the first configuration folder that holds it (or where a test
// names it), read-only, and a file that does not parse is reported and stays where it is.
TEST(KCKeyStore, TheMachineAreaIsReadFromTheSystemFoldersOnly)
{
    // The Machine area is read-only to the program and located through XDG_CONFIG_DIRS.
    constexpr KCKeyArea M = KCKeyArea::Machine;
    const fs::path root = kctest::TempDir("keys-machine");
    KCKeyTree tree;
    ASSERT_TRUE(tree.SetValue(u"software\\autodesk\\autocad", u"acadlocation", KCKeyValue::Text(u"/opt/acad")));
    WriteFile(root / "second" / "kalvorn" / "machine.keys", tree.Write());
    WriteFile(root / "third" / "kalvorn" / "machine.keys", "garbage\n");
    // The relative entry is skipped, "first" has no file, so the lookup settles on "second";
    // "third" is not listed yet.
    const std::string dirs = "relative:" + (root / "first").string() + ":" + (root / "second").string();
    ::setenv("XDG_CONFIG_DIRS", dirs.c_str(), 1);
    // KCKeyStoreFile reports the file the search found.
    EXPECT_EQ(KCKeyStoreFile(M), root / "second" / "kalvorn" / "machine.keys");
    EXPECT_EQ(KCKeyGetText(M, u"Software\\Autodesk\\AutoCAD", u"acadlocation", u""), u"/opt/acad");
    EXPECT_TRUE(KCKeyExists(M, u"software\\autodesk"));
    // never written by the program
    EXPECT_EQ(KCKeySetText(M, u"software\\autodesk\\autocad", u"acadlocation", u"/x"), 0);
    // The refused write leaves the machine file byte-identical to what the test wrote.
    EXPECT_EQ(ReadFile(KCKeyStoreFile(M)), tree.Write());

    ::setenv("XDG_CONFIG_DIRS", (root / "third").c_str(), 1);
    std::vector<std::string> reports;
    KCKeyStoreSetReporter([&](const std::string& r) { reports.push_back(r); });
    EXPECT_EQ(KCKeyGetText(M, u"software\\autodesk\\autocad", u"acadlocation", u"-"), u"-");
    KCKeyStoreSetReporter(nullptr);
    // With only the garbage file on the path, the read falls back to its default and the failure
    // is reported once.
    EXPECT_EQ(reports.size(), 1u);
    // Unlike the user area, a machine file that does not parse is left in place, not moved aside.
    EXPECT_EQ(ReadFile(root / "third" / "kalvorn" / "machine.keys"), "garbage\n");

    // An explicit machine file wins over XDG_CONFIG_DIRS until it is cleared with an empty path.
    KCSetMachineKeyFile(root / "second" / "kalvorn" / "machine.keys");
    EXPECT_EQ(KCKeyGetText(M, u"software\\autodesk\\autocad", u"acadlocation", u""), u"/opt/acad");
    KCSetMachineKeyFile({});
    ::setenv("XDG_CONFIG_DIRS", (root / "none").c_str(), 1);
    // When no listed folder holds the file, the path is empty and no key exists.
    EXPECT_EQ(KCKeyStoreFile(M), fs::path());
    EXPECT_FALSE(KCKeyExists(M, u"software"));
    ::unsetenv("XDG_CONFIG_DIRS");
}

// The reader refuses files over KC_KEY_FILE_MAX; the writer never makes one: the value that
// would grow the file beyond it is refused, and everything stored before stays readable.
TEST(KCKeyStore, AValueThatWouldOutgrowWhatTheReaderTakesIsRefused)
{
    kctest::ConfigHome home("keys-too-large");
    // Each blob is KC_VALUE_SIZE_MAX bytes, so every value is as large as one value may be.
    const std::vector<std::uint8_t> mib(KC_VALUE_SIZE_MAX, 0x5A);  // 2 MiB of text each
    std::vector<std::string> reports;
    KCKeyStoreSetReporter([&](const std::string& r) { reports.push_back(r); });
    int stored = 0;
    for (int k = 0; k < 9; ++k)
        stored += KCKeySetBytes(U, kKey, u"Blob" + std::u16string(1, char16_t(u'0' + k)), mib.data(), mib.size());
    KCKeyStoreSetReporter(nullptr);
    // Seven blobs fit. The last two would push the file past KC_KEY_FILE_MAX, so each is refused
    // with one report.
    EXPECT_EQ(stored, 7);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("nimmt den Wert nicht auf"), std::string::npos) << reports[0];
    const std::string text = ReadFile(KCKeyStoreFile(U));
    // The saved file stays within the reader's limit and parses back with all seven values.
    EXPECT_LE(text.size(), KC_KEY_FILE_MAX);
    // the next start reads it all
    KCKeyTree tree;
    std::string why;
    EXPECT_TRUE(KCKeyTree::Parse(text, tree, why)) << why;
    EXPECT_EQ(tree.ValueNames(kKey).size(), 7u);
    // A small value still fits after the refusals.
    EXPECT_EQ(KCKeySetInt(U, kKey, u"Small", 1), 1);
}

TEST(KCKeyStore, EveryUnreadableFileIsKeptAsANumberedCopy)
{
    kctest::ConfigHome home("keys-bad-copies");
    const fs::path file = KCKeyStoreFile(U);
    KCKeyStoreSetReporter([](const std::string&) {});
    for (int k = 1; k <= 7; ++k) {
        // Each round writes a new unreadable file, which the next read sets aside.
        WriteFile(file, "garbage " + std::to_string(k) + "\n");
        EXPECT_EQ(KCKeyGetInt(U, u"Software", u"x", -5), -5);
    }
    KCKeyStoreSetReporter(nullptr);
    // The expected copy names below assume exactly five copy places.
    ASSERT_EQ(KC_KEY_BAD_COPIES, 5u);
    // the first four never replaced; the last place takes the newest
    const std::pair<const char*, const char*> copies[] = {
        {".bad", "garbage 1\n"},   {".bad.2", "garbage 2\n"}, {".bad.3", "garbage 3\n"},
        {".bad.4", "garbage 4\n"}, {".bad.5", "garbage 7\n"},
    };
    for (const auto& [suffix, text] : copies) {
        fs::path bad = file;
        bad += suffix;
        EXPECT_EQ(ReadFile(bad), text) << suffix;
    }
    fs::path sixth = file;
    sixth += ".bad.6";
    // No copy beyond KC_KEY_BAD_COPIES is ever created.
    EXPECT_FALSE(fs::exists(sixth));
}

// Both a dangling symlink and one pointing at an existing file are placed where the store's
// ".lock" file goes.
TEST(KCKeyStore, ALinkInPlaceOfTheLockFileIsRefused)
{
    struct Case {
        const char* name;
        bool target_exists;
    };
    for (const Case& c : {Case{"dangling", false}, Case{"to a file", true}}) {
        SCOPED_TRACE(c.name);
        kctest::ConfigHome home(std::string("keys-lock-link-") + c.name);
        const fs::path file = KCKeyStoreFile(U);
        fs::create_directories(file.parent_path());
        const fs::path target = home.Dir() / "elsewhere";
        if (c.target_exists)
            WriteFile(target, "keep");
        fs::path lock = file;
        lock += ".lock";
        // The lock path is "<store file>.lock".
        fs::create_symlink(target, lock);
        std::vector<std::string> reports;
        KCKeyStoreSetReporter([&](const std::string& r) { reports.push_back(r); });
        // The set fails with one report because the store cannot take its lock.
        EXPECT_EQ(KCKeySetInt(U, kKey, u"x", 1), 0);
        KCKeyStoreSetReporter(nullptr);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("lässt sich nicht sperren"), std::string::npos) << reports[0];
        // The link's target is neither created nor changed.
        EXPECT_EQ(fs::exists(target), c.target_exists);
        if (c.target_exists) {
            EXPECT_EQ(ReadFile(target), "keep");
        }
        // The store file is never written when locking fails.
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST(KCKeyStore, AWriteProtectedStoreIsNotReplaced)
{
    kctest::ConfigHome home("keys-read-only");
    ASSERT_EQ(KCKeySetInt(U, kKey, u"x", 1), 1);
    const fs::path file = KCKeyStoreFile(U);
    const std::string before = ReadFile(file);
    // Makes the store file read-only so the next save must be refused.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    std::vector<std::string> reports;
    KCKeyStoreSetReporter([&](const std::string& r) { reports.push_back(r); });
    EXPECT_EQ(KCKeySetInt(U, kKey, u"x", 2), 0);
    KCKeyStoreSetReporter(nullptr);
    // The refused save leaves the file as it was and keeps the old value 1 in memory.
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(KCKeyGetInt(U, kKey, u"x", 0), 1);
    ASSERT_EQ(reports.size(), 1u);
    // The report names the file and says it is write-protected.
    EXPECT_NE(reports[0].find(file.string() + " ist schreibgeschützt."), std::string::npos) << reports[0];
}

}  // namespace
