/*
 * Checks that KDProfileList::ReadLists refuses a bad shipped or user catalogue file, whether it is
 * malformed, cut short, wrongly encoded, missing, a folder or too large. On refusal it returns -1,
 * traces the failing step and logs a German message with the file, line and column. A refused read
 * keeps nothing, so WriteData refuses too. A second test shows the opposite case: materials beyond
 * the limit are dropped with a trace while the read itself succeeds. Each case writes its files
 * into a fresh folder through CatalogueFiles, attaches them and captures traces only around the
 * read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "dialogs/railing/profiles/KDCatalogueFile.h"
#include "dialogs/railing/profiles/KDProfileList.h"
#include "tests/common/TraceCapture.h"
#include "tests/dialogs/railing/profiles/ProfileFixture.h"

namespace {

using namespace kdtest;

// How the bad file is made: None writes the case's text, Missing leaves it removed, Folder puts a
// directory in its place, Huge makes a sparse file one byte over the limit.
enum class Special { None, Missing, Folder, Huge };

struct RefuseCase {
    const char* name;
    bool shipped;            // the shipped file is the bad one, else the user's
    std::string text;        // its contents
    Special special;
    const char16_t* trace;   // the failing step's trace
    // Expected position in the message; the Missing, Folder and Huge cases expect 0, 0.
    int line, column;
    const char16_t* reason;
};

TEST(KDProfileListRefuse, BadFilesAreRefusedWithTheirPlaceAndNothingIsUsed)
{
    const RefuseCase cases[] = {
        {"not well-formed", false, "<C>\n<Lists>\n  <L>\n    <Type>1</Type>\n  </X>\n</Lists>\n</C>", Special::None,
         u"ReadLists::1::int=14", 5, 5, u"nicht wohlgeformt: End-Tag passt nicht zum Start-Tag"},
        {"cut in a tag", false, "<C><Lists><L><Type>1</Type><Ti", Special::None, u"ReadLists::1", 1, 31,
         u"Datei endet vorzeitig"},
        {"cut after a tag", false, "<C>\n<Lists>\n<L><Type>1</Type>", Special::None, u"ReadLists::1", 3, 18,
         u"Datei endet vorzeitig"},
        {"empty", false, "", Special::None, u"ReadLists::1", 1, 1, u"kein Dokumentelement"},
        {"no Lists", false, "<C>\n  <Listen/>\n</C>", Special::None, u"GetLists::2", 1, 1,
         u"Element \"Lists\" fehlt"},
        {"shipped without Materials", true, "<?xml version=\"1.0\"?>\n<C>\n<Lists/>\n</C>", Special::None,
         u"GetMaterials::3", 2, 1, u"Element \"Materials\" fehlt"},
        {"a list without Profiles", false, "<C>\n<Lists>\n<L><Type>3</Type></L>\n</Lists></C>", Special::None,
         u"GetParts::4", 3, 1, u"Liste ohne Element \"Profiles\""},
        {"unknown encoding", false, "<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?><C/>", Special::None,
         u"ReadLists::1", 1, 1, u"unbekannte Zeichenkodierung \"EBCDIC-US\""},
        {"UTF-16 big-endian", false, "\xFE\xFF\0<\0C\0/\0>", Special::None, u"ReadLists::1", 1, 1,
         u"unbekannte Zeichenkodierung \"UTF-16BE\""},
        {"bytes that are no UTF-8", true, "<C>\n<Lists>\xC3(</Lists></C>", Special::None, u"ReadLists::1", 2, 8,
         u"ungültige UTF-8-Bytefolge"},
        {"an unpaired surrogate in UTF-16", false, std::string("\xFF\xFE<\0C\0>\0\x00\xD8<\0/\0C\0>\0", 18),
         Special::None, u"ReadLists::1", 1, 4, u"ungepaartes UTF-16-Ersatzzeichen"},
        {"a byte beyond US-ASCII", false, "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<C>\xE4</C>", Special::None,
         u"ReadLists::1", 2, 4, u"Byte außerhalb von US-ASCII"},
        {"a control character in ISO-8859-1", true, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><C>\xE4\x02</C>",
         Special::None, u"ReadLists::1", 1, 48, u"unzulässiges Zeichen U+0002"},
        {"a control character", false, "<C><Lists>\x01</Lists></C>", Special::None, u"ReadLists::1", 1, 11,
         u"unzulässiges Zeichen U+0001"},
        {"missing", false, "", Special::Missing, u"ReadLists::1::int=2", 0, 0, u"Datei fehlt"},
        {"a folder", true, "", Special::Folder, u"ReadLists::1", 0, 0, u"keine gewöhnliche Datei"},
        {"over the size limit", false, "", Special::Huge, u"ReadLists::1::int=27", 0, 0, u"Datei größer als 32 MiB"},
    };
    // Each case starts from a fresh KDProfileList, so nothing carries over from an earlier refused
    // read.
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index in the array names its folder, so no two cases share files.
        const CatalogueFiles files(std::string("refuse-") + std::to_string(&c - cases), Fixture("shipped.xml"),
                                   Fixture("user.xml"));
        const fs::path bad = c.shipped ? files.shipped : files.user;
        // Removing first leaves the path free, which the Missing case relies on and
        // create_directory needs.
        fs::remove(bad);
        if (c.special == Special::None) {
            WriteBytes(bad, c.text);
        } else if (c.special == Special::Folder) {
            fs::create_directory(bad);
        } else if (c.special == Special::Huge) {
            WriteBytes(bad, "<C/>");
            fs::resize_file(bad, KD_CATALOGUE_FILE_LIMIT + 1);  // sparse: nothing is written
        }

        KDProfileList list;
        files.Attach(list);
        kctest::TraceCapture trace;
        EXPECT_EQ(list.ReadLists(1, 50), -1);
        // The whole trace key is the class prefix plus the case's step; on failure the first
        // captured error is printed to show what came instead.
        EXPECT_TRUE(trace.Has(std::u16string(u"KCErrReturnI::KDProfileList::") + c.trace)) << KCToUtf8(trace.Errors()[0]);
        // Besides the inner step, the read traces an outer step that tells which file failed: 5
        // for the shipped file, 6 for the user's.
        EXPECT_TRUE(trace.Has(c.shipped ? u"KCErrReturnI::KDProfileList::ReadLists::5"
                                        : u"KCErrReturnI::KDProfileList::ReadLists::6"));
        // The message is matched exactly, with the path as the test built it, e.g. "Zeile 5,
        // Spalte 5" for the mismatched end tag.
        const std::u16string line = KCFormatString(u"Profilliste %s, Zeile %d, Spalte %d: %s",
                                                   KCFromUtf8(bad.string()), c.line, c.column, c.reason);
        EXPECT_TRUE(trace.HasLine(line)) << KCToUtf8(line) << "\n got: " << KCToUtf8(trace.Errors()[0]);
        // Nothing of a refused catalogue is used.
        EXPECT_TRUE(list.m_entries.empty());
        EXPECT_TRUE(list.m_lists.empty());
        EXPECT_TRUE(list.m_materials.empty());
        // All four counters must sum to zero, so not even a partial count from the shipped file
        // survives a refused user file.
        EXPECT_EQ(list.m_entry_count[0] + list.m_entry_count[1] + list.m_list_count[0] + list.m_list_count[1], 0);
        // With nothing read, WriteData has nothing to save and must refuse as well.
        EXPECT_EQ(list.WriteData(), -1);
    }
}

// 105 materials go in, and only the first KD_MAX_MATERIALS are kept.
TEST(KDProfileListRefuse, MaterialsBeyondAHundredAreLeftOutWithATrace)
{
    std::string shipped = "<C><Lists/><Materials>";
    for (int i = 0; i < 105; ++i)
        shipped += "<Material><Title>M" + std::to_string(i) + "</Title><ID>" + std::to_string(i) +
                   "</ID><Rho>7.85</Rho></Material>";
    shipped += "</Materials></C>";
    const CatalogueFiles files("materials", shipped, Fixture("user.xml"));
    KDProfileList list;
    files.Attach(list);
    kctest::TraceCapture trace;
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    EXPECT_EQ(list.m_material_count, KD_MAX_MATERIALS);
    // The element count pins the limit at 100, and M99 as the last one kept shows the first
    // hundred are kept in file order.
    ASSERT_EQ(list.m_materials.size(), 100u);
    EXPECT_EQ(Text(list.m_materials[99].m_title), u"M99");
    // The trace carries how many materials the file held, 105, not how many were kept.
    EXPECT_TRUE(trace.Has(u"KCErrMsg::KDProfileList::GetMaterials::12::int=105"));
}

}  // namespace
