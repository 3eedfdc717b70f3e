#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "parts/IDList.h"

namespace {

// A record of 72 bytes.
struct Rec72 {
    double v[9] = {};
};
static_assert(sizeof(Rec72) == 72);

Rec72 Make(int i)
{
    Rec72 r;
    for (int k = 0; k < 9; ++k)
        r.v[k] = i * 10.0 + k;
    return r;
}

TEST(IDList, NeverSetUpRefusesAndAnswersNull)
{
    IDList<Rec72> list;
    EXPECT_EQ(list.Add(Make(1)), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_capacity, 0);
    EXPECT_EQ(list.m_element_size, 0);
    // Set up but empty: still no record to hand out.
    ASSERT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(IDList, GrowsBy256KeepingTheRecords)
{
    IDList<Rec72> list;
    ASSERT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.m_element_size, 72);
    EXPECT_EQ(list.m_capacity, 256);
    EXPECT_EQ(list.m_count, 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(list.Add(Make(i)), 1);
    EXPECT_EQ(list.m_capacity, 256);
    ASSERT_EQ(list.Add(Make(256)), 1);
    EXPECT_EQ(list.m_capacity, 512);
    EXPECT_EQ(list.m_count, 257);
    for (int i = 0; i < 257; ++i)
        for (int k = 0; k < 9; ++k)
            ASSERT_EQ(list.GetAt(i)->v[k], i * 10.0 + k) << i;
    for (int i = 257; i < 600; ++i)
        list.Add(Make(i));
    EXPECT_EQ(list.m_capacity, 768);
}

TEST(IDList, GetAtClampsItsIndex)
{
    IDList<Rec72> list;
    list.Allocate();
    for (int i = 0; i < 3; ++i)
        list.Add(Make(i));
    EXPECT_EQ(list.GetAt(-5), list.GetAt(0));
    EXPECT_EQ(list.GetAt(3), list.GetAt(2));
    EXPECT_EQ(list.GetAt(1000), list.GetAt(2));
    EXPECT_EQ(list.GetAt(1000)->v[0], 20.0);
    EXPECT_EQ(list.GetAt(1)->v[0], 10.0);
}

TEST(IDList, AllocateEmptiesTheList)
{
    IDList<Rec72> list;
    list.Allocate();
    for (int i = 0; i < 300; ++i)
        list.Add(Make(i));
    ASSERT_EQ(list.m_capacity, 512);
    ASSERT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.m_capacity, 256);
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
}

// Clear keeps the storage: refilling up to the old count allocates nothing, and the records
// read are the new ones, also where a slot held a longer record before.
TEST(IDList, ClearKeepsTheStorageForTheNextFilling)
{
    IDList<std::string> never;
    ASSERT_EQ(never.Clear(), 1);  // a list without storage is set up as Allocate does
    EXPECT_EQ(never.m_capacity, 256);

    IDList<std::string> list;
    list.Allocate();
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(list.Add("old record " + std::to_string(i) + " longer than the short string buffer"), 1);
    const std::string* storage = list.m_data;
    ASSERT_EQ(list.Clear(), 1);
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_capacity, 768);
    EXPECT_EQ(list.GetAt(0), nullptr);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(list.Add("new " + std::to_string(i)), 1);
    EXPECT_EQ(list.m_data, storage);
    EXPECT_EQ(list.m_count, 700);
    for (int i : {0, 599, 699})
        EXPECT_EQ(*list.GetAt(i), "new " + std::to_string(i));
    EXPECT_EQ(list.GetAt(5000), list.GetAt(699));
}

// Records that own memory are copied as objects: growing the list leaves every record its own
// copy (a byte copy would share and then free the strings' memory, which the sanitizers catch).
TEST(IDList, RecordsAreCopiedAsObjects)
{
    struct Named {
        std::string name;
        std::unique_ptr<int> unused;  // not copyable by bytes either
        Named() = default;
        Named(const Named& o) : name(o.name) {}
        Named& operator=(const Named& o)
        {
            name = o.name;
            return *this;
        }
    };
    IDList<Named> list;
    list.Allocate();
    Named n;
    for (int i = 0; i < 300; ++i) {
        n.name = "member number " + std::to_string(i) + " with a name longer than the short string buffer";
        ASSERT_EQ(list.Add(n), 1);
    }
    EXPECT_EQ(list.GetAt(0)->name.substr(0, 15), "member number 0");
    EXPECT_EQ(list.GetAt(299)->name.substr(0, 17), "member number 299");
}

}  // namespace
