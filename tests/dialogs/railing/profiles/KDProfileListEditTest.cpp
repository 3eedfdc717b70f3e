#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialogs/railing/profiles/KDProfileList.h"
#include "tests/common/TraceCapture.h"
#include "tests/dialogs/railing/profiles/ProfileFixture.h"

namespace {

using namespace kdtest;

struct SortCase {
    int p, s, t;
    std::vector<int> ascending;
};

TEST(KDProfileListEdit, SortProfilesByTextOrDimensions)
{
    // position: S0, D0, D1, D2 (1 and 3 have equal dimensions, 2 and 4 equal texts)
    struct Row {
        const char16_t* s0;
        double d0, d1, d2;
    };
    const Row rows[] = {{u"b", 2, 1, 3}, {u"", 1, 2, 2}, {u"a", 2, 1, 1}, {u"B", 1, 2, 2}, {u"a", 3, 0, 1}};
    KDProfileList list;
    for (const Row& r : rows) {
        CatalogueEntry& e = AddSection(list, 3, r.s0, u"user");
        e.m_real[0] = r.d0;
        e.m_real[1] = r.d1;
        e.m_real[2] = r.d2;
    }
    const SortCase cases[] = {
        {0, 0, 0, {1, 3, 2, 4, 0}},  // code units: "" < "B" < "a" < "b"
        {1, 2, 3, {1, 3, 2, 0, 4}},
        {2, 1, 3, {4, 2, 0, 1, 3}},
        {3, 1, 2, {2, 4, 1, 3, 0}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << c.s << c.t);
        std::vector<int> order;
        ASSERT_EQ(list.SortProfiles(1, c.p, c.s, c.t, order), 0);
        EXPECT_EQ(order, c.ascending);
        std::vector<int> reversed(c.ascending.rbegin(), c.ascending.rend());
        ASSERT_EQ(list.SortProfiles(0, c.p, c.s, c.t, order), 0);
        EXPECT_EQ(order, reversed);
    }
    // Other keys leave the array as it is, reversed when descending.
    for (const SortCase& other : {SortCase{1, 1, 1, {}}, SortCase{0, 1, 2, {}}, SortCase{4, 1, 2, {}}}) {
        std::vector<int> order = {9, 8, 7};
        list.SortProfiles(1, other.p, other.s, other.t, order);
        EXPECT_EQ(order, (std::vector<int>{9, 8, 7}));
        list.SortProfiles(0, other.p, other.s, other.t, order);
        EXPECT_EQ(order, (std::vector<int>{7, 8, 9}));
    }

    // Descending is the exact reverse, ties included: two entries swap, four equal ones turn round.
    KDProfileList two, four;
    AddSection(two, 1, u"x", u"user").m_real[0] = 5;
    AddSection(two, 1, u"y", u"user").m_real[0] = 4;
    for (int i = 0; i < 4; ++i)
        AddSection(four, 1, u"same", u"user");
    std::vector<int> order;
    two.SortProfiles(0, 1, 2, 3, order);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    two.SortProfiles(1, 1, 2, 3, order);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
    four.SortProfiles(0, 0, 0, 0, order);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0}));
    four.SortProfiles(1, 3, 1, 2, order);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(KDProfileListEdit, AddAndDeleteRenumberAndKeepToTheUsersFile)
{
    const CatalogueFiles files("add-delete", Fixture("shipped.xml"), Fixture("user.xml"));
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 50), 0);

    ASSERT_EQ(list.AddUserEntry(), 0);
    ASSERT_EQ(list.m_entries.size(), 8u);
    EXPECT_EQ(list.m_entry_count[0], 4);
    EXPECT_EQ(list.m_entry_count[1], 4);
    EXPECT_EQ(list.m_entries[7].m_index, 7);
    EXPECT_TRUE(list.IsUserEntry(7));
    EXPECT_FALSE(list.IsUserEntry(3));

    ASSERT_EQ(list.DeleteEntry(5), 0);  // "45x7"
    ASSERT_EQ(list.m_entries.size(), 7u);
    EXPECT_EQ(list.m_entry_count[1], 3);
    EXPECT_EQ(S(list.m_entries[5], 0), u"12x3");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(list.m_entries[i].m_index, i);

    // A shipped section, or a position that holds none, is refused and nothing changes.
    kctest::TraceCapture trace;
    for (const int index : {0, 3, 7, -1}) {
        EXPECT_EQ(list.DeleteEntry(index), -1) << index;
        EXPECT_EQ(list.m_entries.size(), 7u);
        EXPECT_EQ(list.m_entry_count[0], 4);
    }
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::KDProfileList::DeleteEntry::11::int=3"));
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::KDProfileList::DeleteEntry::10::int=7"));
}

TEST(KDProfileListEdit, ShortNames)
{
    struct Case {
        int kind;
        const char16_t* size;
        double d0;
        const char16_t* title;
        const char16_t* expected;
    };
    const Case cases[] = {
        {1, u"60x40x4", 60, u"EN 10210-2", u"RRo 60x40x4 - EN 10210-2"},
        {2, u"50x50x4", 50, u"EN 10210-2", u"QRo 50x50x4 - EN 10210-2"},
        {3, u"200x10", 200, u"EN 10058", u"BrFl 200x10 - EN 10058"},
        {3, u"150x10", 150, u"EN 10058", u"Fl 150x10 - EN 10058"},  // only above 150 a wide flat
        {3, u"30x5", 30, u"user", u"Fl 30x5 - user"},
        {4, u"U 200", 200, u"DIN 1026-1", u"U 200 - DIN 1026-1"},
        {5, u"48.3x3.2", 48.3, u"EN 10210-2", u"Ro 48.3x3.2 - EN 10210-2"},
        {6, u"12", 12, u"EN 10059", u"4kt 12 - EN 10059"},
        {7, u"12", 12, u"EN 10060", u"Rnd 12 - EN 10060"},
        {10, u"15", 15, u"EN 10029", u"Bl 15 - EN 10029"},
        {14, u"C 100", 100, u"user", u"C 100 - user"},
        {51, u"30-1000x305", 1000, u"DIN 24531-1", u"St 30-1000x305 - DIN 24531-1"},
        {15, u"x", 1, u"user", u""},
        {50, u"x", 1, u"user", u""},
        {0, u"x", 1, u"user", u""},
        {52, u"x", 1, u"user", u""},
    };
    KDProfileList list;
    for (const Case& c : cases) {
        CatalogueEntry e;
        e.m_kind = c.kind;
        e.m_real[0] = c.d0;
        KCCopyText(e.m_text[0], 32, c.size);
        KCCopyText(e.m_list_title, 32, c.title);
        EXPECT_EQ(list.GetEntryShortName(e), c.expected) << c.kind;
    }
}

TEST(KDProfileListEdit, ColumnsOfAKind)
{
    KDProfileList list;
    struct Case {
        int kind, count;
        const char16_t* last_key;
        const char16_t* last_title;
        int last_width;
    };
    const Case cases[] = {
        {1, 6, u"D32", u"Masse kg/m", 71},  {2, 5, u"D22", u"Masse kg/m", 71},  {3, 5, u"D22", u"Masse kg/m", 71},
        {5, 5, u"D22", u"Masse kg/m", 71},  {6, 4, u"D12", u"Masse kg/m", 71},  {7, 4, u"D12", u"Masse kg/m", 71},
        {10, 4, u"D12", u"Masse kg/m²", 75}, {14, 8, u"D52", u"Masse kg/m", 71}, {51, 11, u"D82", u"Gewicht", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(list.SetColumns(c.kind), c.count);
        EXPECT_EQ(list.m_columns[0].m_key, u"S0");
        EXPECT_EQ(list.m_columns[0].m_title, u"Nennmaß");
        EXPECT_EQ(list.m_columns[1].m_width, 0);
        EXPECT_EQ(list.m_columns[c.count - 1].m_key, c.last_key);
        EXPECT_EQ(list.m_columns[c.count - 1].m_title, c.last_title);
        EXPECT_EQ(list.m_columns[c.count - 1].m_width, c.last_width);
        EXPECT_EQ(list.m_columns[c.count].m_width, -1);
    }
    EXPECT_EQ(list.SetColumns(20), 0);
    EXPECT_EQ(list.m_columns[0].m_width, -1);
}

}  // namespace
