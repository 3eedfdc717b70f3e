#include <gtest/gtest.h>

#include <memory>

#include "dialogs/railing/profiles/KDProfileList.h"
#include "tests/common/GermanLocale.h"
#include "tests/common/TraceCapture.h"
#include "tests/dialogs/railing/profiles/ProfileFixture.h"

namespace {

using namespace kdtest;

struct ExpectedEntry {
    int kind;
    const char16_t* list_title;
    const char16_t* s0;
    const char16_t* s1;
    double d0, d1, d2, d3;
};

TEST(KDProfileListRead, ShippedThenUserSectionsOfTheRange)
{
    const CatalogueFiles files("read", Fixture("shipped.xml"), Fixture("user.xml"));
    KDProfileList list;
    files.Attach(list);
    kctest::TraceCapture trace;
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    EXPECT_TRUE(trace.Errors().empty());
    EXPECT_EQ(list.m_language, u"de");

    // Per file: the lists of Types 1 to 50 (the steps and the Type 77 list without sections
    // are left out), their sections, and the materials of the shipped file.
    EXPECT_EQ(list.m_list_count[0], 2);
    EXPECT_EQ(list.m_list_count[1], 2);
    EXPECT_EQ(list.m_entry_count[0], 4);
    EXPECT_EQ(list.m_entry_count[1], 3);
    ASSERT_EQ(list.m_entries.size(), 7u);
    ASSERT_EQ(list.m_lists.size(), 4u);

    const ExpectedEntry expected[] = {
        {1, u"EN 10210-2", u"60x40x4", u"RRO60X40X4", 60.0, 40.0, 4.0, 7.19},
        {1, u"EN 10210-2", u"50x30x4", u"", 50.0, 30.0, 0.0, 0.0},  // the first D0 counts
        {3, u"EN 10058", u"30x5", u"FL30X5", 30.0, 5.0, 1.5, 0.0},
        {3, u"EN 10058", u"", u"", 0.0, 0.0, 0.0, 0.0},
        {1, u"user", u"70x30x3", u"RRO70X30X3", 70.0, 30.0, 3.0, 5.67},
        {3, u"user", u"45x7", u"", 45.0, 7.0, 3.15, 0.0},
        {3, u"user", u"12x3", u"", 12.0, 3.0, 0.36, 0.0},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const CatalogueEntry& e = list.m_entries[i];
        EXPECT_EQ(e.m_index, i);
        EXPECT_EQ(e.m_kind, expected[i].kind);
        EXPECT_EQ(Text(e.m_list_title), expected[i].list_title);
        EXPECT_EQ(S(e, 0), expected[i].s0);
        EXPECT_EQ(S(e, 1), expected[i].s1);
        EXPECT_EQ(e.m_real[0], expected[i].d0);
        EXPECT_EQ(e.m_real[1], expected[i].d1);
        EXPECT_EQ(e.m_real[2], expected[i].d2);
        EXPECT_EQ(e.m_real[3], expected[i].d3);
        EXPECT_EQ(e.m_row, -1);
    }
    // Text and CDATA children join, white space is trimmed; other values keep what they read.
    EXPECT_EQ(S(list.m_entries[2], 4), u"Maße");
    EXPECT_EQ(list.m_entries[2].m_int[3], 7);
    EXPECT_EQ(list.m_entries[1].m_int[3], 0);

    EXPECT_EQ(list.m_lists[0].m_type, 1);
    EXPECT_EQ(list.m_lists[0].m_description, u"Warmgefertigte Hohlprofile");
    EXPECT_EQ(list.m_lists[0].m_name_long, u"Rechteckiges Hohlprofil");
    EXPECT_EQ(list.m_lists[1].m_title, u"EN 10058");
    EXPECT_EQ(list.m_lists[1].m_description, u"");
    EXPECT_EQ(list.m_lists[1].m_name_long, u"");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.m_lists[i].m_index, i);

    ASSERT_EQ(list.m_material_count, 2);
    EXPECT_EQ(Text(list.m_materials[1].m_title), u"1.4301");
    EXPECT_EQ(list.m_materials[1].m_id, 7);  // kept as read; the position is the number
    EXPECT_EQ(list.m_materials[1].m_rho, 7.9);

    // The step range reads only the steps, renumbered from 0.
    ASSERT_EQ(list.ReadLists(51, 51), 0);
    EXPECT_EQ(list.m_entry_count[0], 1);
    EXPECT_EQ(list.m_entry_count[1], 1);
    EXPECT_EQ(list.m_list_count[0], 1);
    EXPECT_EQ(list.m_list_count[1], 1);
    ASSERT_EQ(list.m_entries.size(), 2u);
    EXPECT_EQ(S(list.m_entries[0], 0), u"30-1000x305");
    EXPECT_EQ(list.m_entries[0].m_real[8], 12.4);
    EXPECT_EQ(list.m_entries[1].m_index, 1);
    EXPECT_EQ(list.m_entries[1].m_kind, 51);
    EXPECT_EQ(list.m_entries[1].m_real[3], 0.0);

    // The counting operations agree, each with its own read.
    EXPECT_EQ(list.GetPartsCount(files.shipped, 1, 50), 4);
    EXPECT_EQ(list.GetListsCount(files.user, 1, 60), 3);
    EXPECT_EQ(list.GetMaterialsCount(), 2);
}

TEST(KDProfileListRead, TextsAreCutTo31UnitsNeverInsideASurrogatePair)
{
    // 30 units, then a character outside the BMP (two units), then more.
    const std::string thirty = "Flachst\xC3\xA4" "be warmgewalzt EN 1005";  // "ä" is one unit
    const std::string smiley = "\xF0\x9F\x98\x80";
    const std::string long_title = thirty + smiley + " und mehr";
    const std::string user = "<C><Lists><L><Type>3</Type><Title>" + long_title + "</Title><Profiles><P><S0>" +
                             thirty + "x" + smiley + "</S0></P><P><S0>" + thirty + smiley + "</S0></P></Profiles>"
                             "</L></Lists></C>";
    const CatalogueFiles files("cut", kBareShipped, user);
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    ASSERT_EQ(list.m_entries.size(), 2u);
    const std::u16string head = KCFromUtf8(thirty);
    ASSERT_EQ(head.size(), 30u);
    EXPECT_EQ(list.m_lists[0].m_title, KCFromUtf8(long_title));  // list texts keep up to 255 units
    EXPECT_EQ(Text(list.m_entries[0].m_list_title), head);        // the pair does not fit into 31
    EXPECT_EQ(S(list.m_entries[0], 0), head + u"x");
    EXPECT_EQ(S(list.m_entries[1], 0), head);
}

TEST(KDProfileListRead, NumbersReadAndWriteAlikeInAnyLocale)
{
    struct Case {
        const char* text;
        double value;
    };
    // Texts that are no number read 0; a number reads as far as it goes.
    const Case cases[] = {{"1.50", 1.5}, {"+2.25", 2.25}, {" 0.05 ", 0.05}, {"1e2", 100.0}, {"12abc", 12.0},
                          {"1,50", 1.0}, {"abc", 0.0},    {"", 0.0},        {"inf", 0.0},   {"-3.5", -3.5}};
    std::string sections;
    for (const Case& c : cases)
        sections += std::string("<Profile><S0>x</S0><D0>") + c.text + "</D0><D1>2.25</D1><D2>0.5</D2></Profile>";
    const std::string user = "<C><Lists><L><Type>3</Type><Title>user</Title><Profiles>" + sections +
                             "</Profiles></L></Lists></C>";
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German locale" : "C locale");
        std::unique_ptr<kctest::GermanLocale> locale;
        if (german)
            locale = std::make_unique<kctest::GermanLocale>();
        const CatalogueFiles files(german ? "numbers-de" : "numbers-c", kBareShipped, user);
        KDProfileList list;
        files.Attach(list);
        ASSERT_EQ(list.ReadLists(1, 50), 0);
        ASSERT_EQ(list.m_entries.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(list.m_entries[i].m_real[0], cases[i].value) << cases[i].text;
            EXPECT_EQ(list.m_entries[i].m_real[2], 0.5);
        }
        // Written with the keys' decimals and a decimal point: "%.1f" of 2.25 is 2.2 (an exact
        // tie goes to even), and what was written reads and writes again to the same text.
        ASSERT_EQ(list.WriteData(), 0);
        const std::string first = ReadBytes(files.user);
        EXPECT_NE(first.find("<D0>1.5</D0>"), std::string::npos);
        EXPECT_NE(first.find("<D1>2.2</D1>"), std::string::npos);
        EXPECT_NE(first.find("<D2>0.50</D2>"), std::string::npos);
        EXPECT_EQ(first.find(','), std::string::npos);
        ASSERT_EQ(list.ReadLists(1, 50), 0);
        EXPECT_EQ(list.m_entries[0].m_real[1], 2.2);
        ASSERT_EQ(list.WriteData(), 0);
        EXPECT_EQ(ReadBytes(files.user), first);
    }
}

TEST(KDProfileListRead, FailedReadKeepsWhatWasThere)
{
    const CatalogueFiles files("keep", Fixture("shipped.xml"), Fixture("user.xml"));
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 50), 0);
    WriteBytes(files.user, "<Catalogue><Lists><List><Type>1</Type></List></Lists></Catalogue>");
    kctest::TraceCapture trace;
    EXPECT_EQ(list.ReadLists(1, 50), -1);
    EXPECT_EQ(list.m_entries.size(), 7u);
    EXPECT_EQ(list.m_entry_count[1], 3);
    EXPECT_EQ(S(list.m_entries[6], 0), u"12x3");
}

}  // namespace
