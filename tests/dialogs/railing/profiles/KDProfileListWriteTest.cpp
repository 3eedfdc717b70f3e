#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <pugixml.hpp>

#include "dialogs/railing/profiles/KDProfileList.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/TraceCapture.h"
#include "tests/dialogs/railing/profiles/ProfileFixture.h"

namespace {

using namespace kdtest;

// The values of each section of the lists of one Type and title, read with pugixml alone:
// one "name=text;..." line per section, in file order.
std::vector<std::string> Sections(const fs::path& file, int type, const char* title)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str()));
    std::vector<std::string> out;
    for (pugi::xml_node list : doc.document_element().child("Lists").children()) {
        if (list.child("Type").text().as_int() != type || std::strcmp(list.child("Title").text().get(), title) != 0)
            continue;
        for (pugi::xml_node s : list.child("Profiles").children("Profile")) {
            std::string line;
            for (pugi::xml_node v : s.children())
                line += std::string(v.name()) + "=" + v.text().get() + ";";
            out.push_back(line);
        }
    }
    return out;
}

bool SameEntries(const std::vector<CatalogueEntry>& a, const std::vector<CatalogueEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].m_kind != b[i].m_kind || a[i].m_index != b[i].m_index ||
            std::memcmp(a[i].m_list_title, b[i].m_list_title, sizeof a[i].m_list_title) != 0 ||
            std::memcmp(a[i].m_text, b[i].m_text, sizeof a[i].m_text) != 0 ||
            std::memcmp(a[i].m_int, b[i].m_int, sizeof a[i].m_int) != 0 ||
            std::memcmp(a[i].m_real, b[i].m_real, sizeof a[i].m_real) != 0)
            return false;
    }
    return true;
}

// A user file with two lists of Type 3, values outside the field sets, a list of kind 20 (no
// field set), steps, comments and an element the catalogue does not know.
constexpr std::string_view kUserFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- keep me -->
<Catalogue>
  <Settings>
    <Unit>mm</Unit>
  </Settings>
  <Lists>
    <List>
      <Type>3</Type>
      <Title>Werksnorm</Title>
      <Profiles>
        <Profile><S0>33x3</S0><S1>FL33X3</S1><D0>33.0</D0><D1>3.0</D1><D2>0.99</D2></Profile>
      </Profiles>
    </List>
    <List>
      <Type>3</Type>
      <Title>user</Title>
      <Profiles>
        <!-- inside -->
        <Profile><S0>45x7</S0><S1>FL45X7</S1><D0>45.0</D0><D1>7.0</D1><D2>3.15</D2></Profile>
      </Profiles>
    </List>
    <List>
      <Type>51</Type>
      <Title>user</Title>
      <Profiles>
        <Profile><S0>30-800x240</S0><D0>800.0</D0><D1>240.0</D1><D2>30.0</D2><D8>7.90</D8></Profile>
      </Profiles>
    </List>
    <List>
      <Type>20</Type>
      <Title>user</Title>
      <Profiles>
        <Profile><S0>Sonder</S0><S2>frei</S2><I3>4</I3><D7>2.5</D7></Profile>
      </Profiles>
    </List>
    <List>
      <Type>14</Type>
      <Title>user</Title>
      <Profiles/>
    </List>
    <List>
      <Type>1</Type>
      <Title>user</Title>
      <Profiles>
        <Profile><S0>70x30x3</S0><S1>RRO70X30X3</S1><D0>70.0</D0><D1>30.0</D1><D2>3.0</D2><D3>5.67</D3><S5>Notiz</S5><I0>2</I0><D9>0.125</D9></Profile>
      </Profiles>
    </List>
  </Lists>
</Catalogue>
)";

TEST(KDProfileListWrite, SectionsGoBackToTheirOwnListsAndNothingReadIsLost)
{
    const CatalogueFiles files("own-lists", kBareShipped, kUserFile);
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    ASSERT_EQ(list.m_entry_count[1], 4);

    // New sections: a flat into the first list "user" of Type 3 (not the first list of the
    // Type), a C-profile into the list of kind 14.
    CatalogueEntry& flat = AddSection(list, 3, u"60x6", u"user");
    flat.m_real[0] = 60;
    flat.m_real[1] = 6;
    flat.m_real[2] = 3.6;
    CatalogueEntry& c = AddSection(list, 14, u"C 100", u"user");
    KCCopyText(c.m_text[1], 32, u"C100");
    const double dims[6] = {100, 50, 20.25, 15, 3, 6.375};
    std::copy(std::begin(dims), std::end(dims), c.m_real);

    // A section of a kind without a list "user" in the user's file has nowhere to go: the
    // catalogue makes no list, it says so in a trace.
    AddSection(list, 6, u"12", u"user");
    kctest::TraceCapture trace;
    ASSERT_EQ(list.WriteData(), 0);
    EXPECT_TRUE(trace.Has(u"KCErrMsg::KDProfileList::WriteData::13::int=6,double=6.0"));
    ASSERT_EQ(list.DeleteEntry(6), 0);
    ASSERT_EQ(list.WriteData(), 0);
    const std::string first = ReadBytes(files.user);
    EXPECT_EQ(Sections(files.user, 3, "Werksnorm"),
              (std::vector<std::string>{"S0=33x3;S1=FL33X3;D0=33.0;D1=3.0;D2=0.99;"}));
    EXPECT_EQ(Sections(files.user, 3, "user"),
              (std::vector<std::string>{"S0=45x7;S1=FL45X7;D0=45.0;D1=7.0;D2=3.15;", "S0=60x6;S1=;D0=60.0;D1=6.0;D2=3.60;"}));
    // Kind 14 writes S0, S1 and D0 to D5 with the keys' decimals.
    EXPECT_EQ(Sections(files.user, 14, "user"),
              (std::vector<std::string>{"S0=C 100;S1=C100;D0=100.0;D1=50.0;D2=20.2;D3=15.0;D4=3.0;D5=6.38;"}));
    // Values outside the field set are written after it; a kind without a field set keeps all.
    EXPECT_EQ(Sections(files.user, 1, "user"),
              (std::vector<std::string>{"S0=70x30x3;S1=RRO70X30X3;D0=70.0;D1=30.0;D2=3.0;D3=5.67;S5=Notiz;I0=2;D9=0.125;"}));
    EXPECT_EQ(Sections(files.user, 20, "user"), (std::vector<std::string>{"S0=Sonder;S2=frei;I3=4;D7=2.5;"}));
    // The steps lie outside the range read: their list is as it was, not rewritten.
    EXPECT_EQ(Sections(files.user, 51, "user"), (std::vector<std::string>{"S0=30-800x240;D0=800.0;D1=240.0;D2=30.0;D8=7.90;"}));
    // What lies outside the rewritten sections stays.
    EXPECT_NE(first.find("<!-- keep me -->"), std::string::npos);
    EXPECT_NE(first.find("<!-- inside -->"), std::string::npos);
    EXPECT_NE(first.find("<Unit>mm</Unit>"), std::string::npos);
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    // Saving again, also after reading again, changes nothing: no section is doubled.
    ASSERT_EQ(list.WriteData(), 0);
    ASSERT_EQ(list.WriteData(), 0);
    EXPECT_EQ(ReadBytes(files.user), first);
    const std::vector<CatalogueEntry> before(list.m_entries.begin(), list.m_entries.end());
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    EXPECT_EQ(list.m_entry_count[1], 6);
    EXPECT_EQ(S(list.m_entries[4], 0), u"C 100");  // now in file order
    ASSERT_EQ(list.WriteData(), 0);
    EXPECT_EQ(ReadBytes(files.user), first);
}

TEST(KDProfileListWrite, OnlyTheListsOfTheRangeReadAreRewritten)
{
    const CatalogueFiles files("range", Fixture("shipped.xml"), Fixture("user.xml"));
    KDProfileList sections, steps;
    files.Attach(sections);
    files.Attach(steps);
    ASSERT_EQ(sections.ReadLists(1, 50), 0);
    const std::vector<CatalogueEntry> user_sections(sections.m_entries.begin() + 4, sections.m_entries.end());

    // Steps read, changed and saved: the sections of the user's file stay.
    ASSERT_EQ(steps.ReadLists(51, 51), 0);
    steps.m_entries[1].m_real[8] = 8.25;
    AddSection(steps, 51, u"30-600x240", u"user").m_real[8] = 6.0;
    ASSERT_EQ(steps.WriteData(), 0);
    ASSERT_EQ(sections.ReadLists(1, 50), 0);
    EXPECT_TRUE(SameEntries(std::vector<CatalogueEntry>(sections.m_entries.begin() + 4, sections.m_entries.end()),
                            user_sections));
    // Kind 51 writes S0, S1 and D0 to D8.
    EXPECT_EQ(Sections(files.user, 51, "user")[1],
              "S0=30-600x240;S1=;D0=0.0;D1=0.0;D2=0.0;D3=0.0;D4=0.0;D5=0.0;D6=0.0;D7=0.0;D8=6.00;");

    // And the other way round: sections saved, the steps stay.
    ASSERT_EQ(steps.ReadLists(51, 51), 0);
    const std::vector<CatalogueEntry> user_steps(steps.m_entries.begin() + 1, steps.m_entries.end());
    ASSERT_EQ(user_steps.size(), 2u);
    ASSERT_EQ(sections.DeleteEntry(6), 0);
    ASSERT_EQ(sections.WriteData(), 0);
    ASSERT_EQ(steps.ReadLists(51, 51), 0);
    EXPECT_TRUE(SameEntries(std::vector<CatalogueEntry>(steps.m_entries.begin() + 1, steps.m_entries.end()), user_steps));
    EXPECT_EQ(Sections(files.user, 3, "user").size(), 1u);
}

TEST(KDProfileListWrite, AShippedListTitledUserStaysShipped)
{
    const std::string shipped =
        "<C><Materials><M><Title>S235JR</Title><ID>0</ID><Rho>7.85</Rho></M></Materials><Lists>"
        "<L><Type>3</Type><Title>user</Title><Profiles><Profile><S0>SHIP</S0></Profile></Profiles></L></Lists></C>";
    const std::string user = "<C><Lists><L><Type>3</Type><Title>user</Title><Profiles><P><S0>45x7</S0></P>"
                             "</Profiles></L></Lists></C>";
    const CatalogueFiles files("shipped-user", shipped, user);
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    ASSERT_EQ(list.m_entries.size(), 2u);
    EXPECT_EQ(Text(list.m_entries[0].m_list_title), u"user");  // the browser shows both under "user"

    kctest::TraceCapture trace;
    EXPECT_EQ(list.DeleteEntry(0), -1);
    EXPECT_FALSE(list.IsUserEntry(0));
    AddSection(list, 3, u"50x5", u"user");
    ASSERT_EQ(list.WriteData(), 0);
    EXPECT_EQ(Sections(files.user, 3, "user"),
              (std::vector<std::string>{"S0=45x7;S1=;D0=0.0;D1=0.0;D2=0.00;", "S0=50x5;S1=;D0=0.0;D1=0.0;D2=0.00;"}));
    EXPECT_EQ(Sections(files.shipped, 3, "user"), (std::vector<std::string>{"S0=SHIP;"}));
}

TEST(KDProfileListWrite, ControlCharactersAreLeftOutWithATrace)
{
    const CatalogueFiles files("control", kBareShipped, "<C><Lists><L><Type>3</Type><Title>user</Title><Profiles/></L></Lists></C>");
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    AddSection(list, 3, u"ab\x01" u"c\td\x1F", u"user");
    KCCopyText(list.m_entries[0].m_text[1], 32, u"FL\x0B" u"1");
    kctest::TraceCapture trace;
    ASSERT_EQ(list.WriteData(), 0);
    EXPECT_TRUE(trace.Has(u"KCErrMsg::KDProfileList::WriteData::14::int=0"));
    EXPECT_EQ(S(list.m_entries[0], 0), u"ab\x01" u"c\td\x1F");  // the catalogue keeps its texts
    KDProfileList again;
    files.Attach(again);
    ASSERT_EQ(again.ReadLists(1, 50), 0);
    ASSERT_EQ(again.m_entries.size(), 1u);
    EXPECT_EQ(S(again.m_entries[0], 0), u"abcd");
    EXPECT_EQ(S(again.m_entries[0], 1), u"FL1");
}

TEST(KDProfileListWrite, AFailedSaveChangesNeitherFileNorCatalogue)
{
    const CatalogueFiles files("failed-save", Fixture("shipped.xml"), Fixture("user.xml"));
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    AddSection(list, 3, u"99x9", u"user");
    const std::string old_bytes = ReadBytes(files.user);
    const std::vector<CatalogueEntry> before = list.m_entries;

    // The file size limit stops the write (CI runs as root, so permissions would not).
    kctest::TraceCapture trace;
    int rc = 0;
    {
        kctest::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.Ok());
        rc = list.WriteData();
    }

    EXPECT_EQ(rc, -1);
    EXPECT_EQ(ReadBytes(files.user), old_bytes);
    EXPECT_TRUE(SameEntries(list.m_entries, before));
    EXPECT_EQ(list.m_entry_count[1], 4);
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::KDProfileList::WriteData::9::int=27"));  // EFBIG
    EXPECT_TRUE(trace.Has(u"Profilliste " + KCFromUtf8(files.user.string()) + u", Zeile 0, Spalte 0: Speichern fehlgeschlagen"));

    // Without the limit the same save goes through.
    ASSERT_EQ(list.WriteData(), 0);
    EXPECT_EQ(Sections(files.user, 3, "user").size(), 3u);
}

TEST(KDProfileListWrite, RefusedWhenTheUsersListsChangedOrNothingWasRead)
{
    const CatalogueFiles files("changed", Fixture("shipped.xml"), Fixture("user.xml"));
    KDProfileList list;
    files.Attach(list);
    kctest::TraceCapture trace;
    EXPECT_EQ(list.WriteData(), -1);  // nothing read: nothing is known of the lists
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::KDProfileList::WriteData::7"));
    EXPECT_EQ(ReadBytes(files.user), Fixture("user.xml"));

    ASSERT_EQ(list.ReadLists(1, 50), 0);
    const std::string changed = "<C><Lists><L><Type>3</Type><Title>user</Title><Profiles/></L></Lists></C>";
    WriteBytes(files.user, changed);
    EXPECT_EQ(list.WriteData(), -1);
    EXPECT_EQ(ReadBytes(files.user), changed);
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::KDProfileList::WriteData::8"));
    EXPECT_TRUE(trace.Has(u"Zeile 1, Spalte 11: Datei wurde seit dem Lesen verändert"));

    // The catalogue never makes the user's file.
    fs::remove(files.user);
    EXPECT_EQ(list.WriteData(), -1);
    EXPECT_FALSE(fs::exists(files.user));
}

// A user file with one section "Maß ä" in one encoding.
struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string kept;         // what the saved file begins with: mark and declaration
    std::string sharp_s;      // "ß" as the file holds it
    std::string new_section;  // "Ω€" as the file holds it
};

std::string Utf16Le(const std::string& utf8)
{
    std::string out;
    for (char16_t c : KCFromUtf8(utf8)) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

TEST(KDProfileListWrite, EncodingsAreReadIntactAndKept)
{
    const std::string body = "<C><Lists><L><Type>3</Type><Title>user</Title><Profiles><P><S0>%S0%</S0></P>"
                             "</Profiles></L></Lists></C>";
    auto with = [&](const std::string& decl, const std::string& s0) {
        std::string text = body;
        text.replace(text.find("%S0%"), 4, s0);
        return decl + text;
    };
    const std::string utf8_decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::string utf16_decl = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    const std::string latin1_decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const std::string ascii_decl = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>";
    const EncodingCase cases[] = {
        {"UTF-8", with(utf8_decl, "Ma\xC3\x9F \xC3\xA4"), utf8_decl + "\n<C>", "\xC3\x9F", "\xCE\xA9\xE2\x82\xAC"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + with("", "Ma\xC3\x9F \xC3\xA4"), "\xEF\xBB\xBF<C>", "\xC3\x9F",
         "\xCE\xA9\xE2\x82\xAC"},
        {"UTF-16LE with mark", "\xFF\xFE" + Utf16Le(with(utf16_decl, "Ma\xC3\x9F \xC3\xA4")),
         "\xFF\xFE" + Utf16Le(utf16_decl + "\n<C>"), Utf16Le("\xC3\x9F"), Utf16Le("\xCE\xA9\xE2\x82\xAC")},
        {"ISO-8859-1", with(latin1_decl, "Ma\xDF \xE4"), latin1_decl + "\n<C>", "\xDF", "&#937;&#8364;"},
        {"windows-1252", with("<?xml version='1.0' encoding='windows-1252'?>", "Ma\xDF \xE4"),
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<C>", "\xDF", "&#937;\x80"},
        {"US-ASCII", with(ascii_decl, "Ma&#223; &#xE4;"), ascii_decl + "\n<C>", "&#223;", "&#937;&#8364;"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueFiles files(std::string("enc-") + std::to_string(&c - cases), kBareShipped, c.bytes);
        KDProfileList list;
        files.Attach(list);
        ASSERT_EQ(list.ReadLists(1, 50), 0);
        ASSERT_EQ(list.m_entries.size(), 1u);
        EXPECT_EQ(S(list.m_entries[0], 0), u"Maß ä");
        AddSection(list, 3, u"Ω€", u"user");
        ASSERT_EQ(list.WriteData(), 0);

        const std::string saved = ReadBytes(files.user);
        EXPECT_EQ(saved.substr(0, c.kept.size()), c.kept);  // the mark and the declared encoding stay
        EXPECT_NE(saved.find(c.sharp_s), std::string::npos);
        EXPECT_NE(saved.find(c.new_section), std::string::npos);
        KDProfileList again;
        files.Attach(again);
        ASSERT_EQ(again.ReadLists(1, 50), 0);
        ASSERT_EQ(again.m_entries.size(), 2u);
        EXPECT_EQ(S(again.m_entries[0], 0), u"Maß ä");
        EXPECT_EQ(S(again.m_entries[1], 0), u"Ω€");
    }
}

}  // namespace
