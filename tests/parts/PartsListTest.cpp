/*
 * Tests the parts list's cut calculation and its row sorting. CalcMemberCuts runs for every row of
 * a hand-worked table against a model whose cross-section index equals its kind, once with the
 * flag clear and once with it set. SortPartsListRows is checked for its key order, its comparison
 * by code unit, its handling of equal rows, and its results on null and empty input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDPartsList.h"

namespace {

// A model whose cross section i has kind i (0 .. 16).
struct KindsModel {
    IDExportMetaData m;
    KindsModel()
    {
        EXPECT_EQ(m.Reset(), 0);
        // Sections are added in order after Reset, so index i has kind i, and a member picks a
        // kind by setting m_cross_section to that number. Indices past 16 have no section.
        for (int kind = 0; kind <= 16; ++kind)
            m.GetCrossSection(m.AddCrossSection())->m_kind = kind;
    }
};

// One hand-worked case: the cut angles and turns in degrees, the flipped switch, and the expected
// results. The start and end outputs must equal v and t when the flag is clear, and start_flag and
// end_flag when it is set. code, arc and fifth must match in both runs.
struct CutRow {
    const char* what;
    int kind;
    double start, start_turn, end, end_turn;
    int flipped;
    int code;                        // 0: none written
    double v, t, arc, fifth;         // flag clear
    double start_flag, end_flag;     // flag set
};

// Worked by hand from the rules of each group.
const CutRow kCutRows[] = {
    // Two square ends in every group.
    {"square plate", 3, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square kind 0", 0, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square rectangular tube", 6, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square kind 1", 1, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square kind 9", 9, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square U section", 2, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square kind 7", 7, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square kind 8", 8, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square round bar", 4, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    {"square round tube", 5, 90, 0, 90, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    // No group: no code, everything 0 (the flag changes nothing).
    {"kind 16", 16, 60, 90, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"kind 10", 10, 90, 0, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // A cut of 0 degrees ends like two square ends.
    {"plate cut at 0", 3, 0, 0, 45, 0, 0, 20, 0, 0, 0, 0, 90, 90},
    // Plates and rectangular tubes.
    {"tube start 45 turned 90, square end", 6, 45, 90, 90, 0, 0, 32, 0, 0, 90, 0, 90, 90},
    {"plate square start, end 45", 3, 90, 0, 45, 0, 0, 22, 0, 45, 0, 0, 90, 45},
    {"tube 60 turned 180 / 60 turned 90", 6, 60, 180, 60, 90, 0, 38, 30, 30, -90, 0, 60, 60},
    {"tube 60 / 60 turned 90 / 270", 6, 60, 90, 60, 270, 0, 28, 30, 30, 90, 0, 60, 60},
    {"tube 60 / 45 turned 90 / 0 (swapped)", 6, 60, 90, 45, 0, 0, 38, 45, 30, -90, 0, 45, 60},
    {"plate 60 / 45 both turned 0", 3, 60, 0, 45, 0, 0, 27, 30, -45, 0, 0, 60, -45},
    {"plate 60 / 45 both turned 180, flipped", 3, 60, 180, 45, 180, 1, 27, 30, -45, 0, 0, 60, -45},
    {"tube start 60 turned 45 keeps its turn", 6, 60, 45, 90, 0, 0, 0, 45, 45, 45, 45, 45, 45},
    {"plate 60 turned 180 / 60 turned 45: turn kept, folded", 0, 60, 180, 60, 45, 0, 0, 0, 0, 0, 0, 90, 90},
    // Kinds 1 and 9.
    {"kind 9, 60 / 60 both turned 0", 9, 60, 0, 60, 0, 0, 26, -30, 30, 0, 0, -60, 60},
    {"kind 1, start 60 turned 180, square end", 1, 60, 180, 90, 0, 0, 24, 30, 0, 0, 0, 60, 90},
    {"kind 1, start 60 turned 0, square end", 1, 60, 0, 90, 0, 0, 25, -30, 0, 0, 0, -60, 90},
    // U sections.
    {"U square start, end 60 turned 180", 2, 90, 0, 60, 180, 0, 23, 0, -30, 0, 0, 90, -60},
    {"U start 60 turned 0, square end", 2, 60, 0, 90, 0, 0, 23, 0, -30, 0, 0, 90, -60},
    {"U start 60 turned 0, square end, flipped", 2, 60, 0, 90, 0, 1, 22, 0, 30, 0, 0, 90, 60},
    {"kind 7, 60 / 60 turned 0 / 90: turn kept", 7, 60, 0, 60, 90, 0, 0, 0, 0, 0, 0, 90, 90},
    {"U 60 / 60 turned 0 / 180", 2, 60, 0, 60, 180, 0, 29, -30, -30, 0, 0, -60, -60},
    // Round sections.
    {"round tube 60 / 60 turned 0 / 90", 5, 60, 0, 60, 90, 0, 38, 30, 30, 90, 0, 60, 60},
    {"round bar 45 / 45 turned 0 / 180", 4, 45, 0, 45, 180, 0, 28, 45, 45, 0, 0, 45, 45},
    {"round bar start 45, square end", 4, 45, 0, 90, 0, 0, 22, 0, 45, 0, 0, 90, 45},
};

TEST(PartsListCuts, CutCodesAndAngles)
{
    KindsModel model;
    for (const CutRow& r : kCutRows) {
        IDMember member;
        member.m_cross_section = r.kind;
        member.m_start_cut_angle = r.start;
        member.m_start_cut_turn = r.start_turn;
        member.m_end_cut_angle = r.end;
        member.m_end_cut_turn = r.end_turn;
        member.m_cuts_flipped = r.flipped;
        // Each row runs twice on the same member, first with the flag clear and then with it set.
        for (int flag : {0, 1}) {
            int code = 0;
            // The outputs start at -1, which no row expects, so any value the call leaves
            // unwritten fails its expectation. code starts at 0, which rows without a code expect.
            double start = -1, end = -1, arc = -1, fifth = -1;
            EXPECT_EQ(CalcMemberCuts(member, code, start, model.m, end, arc, fifth, flag), 0);
            const std::string what = std::string(r.what) + (flag ? " (flag)" : "");
            EXPECT_EQ(code, r.code) << what;
            EXPECT_NEAR(start, flag ? r.start_flag : r.v, 1e-9) << what;
            EXPECT_NEAR(end, flag ? r.end_flag : r.t, 1e-9) << what;
            EXPECT_NEAR(arc, r.arc, 1e-9) << what;
            EXPECT_NEAR(fifth, r.fifth, 1e-9) << what;
        }
    }
    // The code is written only where a rule gives one.
    IDMember kept;
    kept.m_cross_section = 6;
    kept.m_start_cut_angle = 60.0;
    kept.m_start_cut_turn = 45.0;
    // Seeded with 99 so that a call that writes no code can be told from one that writes 0. This
    // is the table's "keeps its turn" tube case, listed there with code 0.
    int code = 99;
    double s, e, a, f;
    CalcMemberCuts(kept, code, s, model.m, e, a, f, 0);
    EXPECT_EQ(code, 99);
    // A member without a cross section of the model gives nothing.
    kept.m_cross_section = 40;
    code = 0;
    CalcMemberCuts(kept, code, s, model.m, e, a, f, 1);
    EXPECT_EQ(code, 0);
    // The four outputs are checked together through their sum.
    EXPECT_EQ(s + e + a + f, 0.0);
}

// Builds a sort row with up to four keys. Keys not given default to empty text.
PartsListSortRow Row(int index, std::u16string k1, std::u16string k2 = u"", std::u16string k3 = u"",
                     std::u16string k4 = u"")
{
    PartsListSortRow r;
    r.m_index = index;
    r.m_key1 = std::move(k1);
    r.m_key2 = std::move(k2);
    r.m_key3 = std::move(k3);
    r.m_key4 = std::move(k4);
    return r;
}

// Sorts a copy of the rows and returns their indices in the new order, so each case reads as the
// expected permutation.
std::vector<int> Order(std::vector<PartsListSortRow> rows)
{
    EXPECT_EQ(SortPartsListRows(rows.data(), static_cast<int>(rows.size())), 0);
    std::vector<int> out;
    for (const PartsListSortRow& r : rows)
        out.push_back(r.m_index);
    return out;
}

TEST(PartsListSort, RowOrder)
{
    struct Case {
        const char* what;
        std::vector<PartsListSortRow> rows;
        std::vector<int> order;
    };
    // Keys compare by UTF-16 code unit from the first unit: 0002 comes before 0010 at the third
    // unit, Z (0x5A) before a (0x61), and a prefix before the longer text. With the units
    // unsigned, z (0x7A) comes before ä (0xE4), then 0xD800, then 0xFF01, which gives the order 1,
    // 0, 3, 2.
    const std::vector<Case> cases = {
        {"zero-padded numbers by value", {Row(0, u"0010"), Row(1, u"0002")}, {1, 0}},
        {"upper case before lower case", {Row(0, u"a"), Row(1, u"Z")}, {1, 0}},
        {"a text that ends first is smaller", {Row(0, u"abc"), Row(1, u"ab")}, {1, 0}},
        {"code units unsigned", {Row(0, u"\u00E4"), Row(1, u"z"), Row(2, u"\uFF01"), Row(3, u"\xD800")}, {1, 0, 3, 2}},
        {"equal key 1, key 2 decides", {Row(0, u"1", u"b"), Row(1, u"1", u"a"), Row(2, u"0", u"z")}, {2, 1, 0}},
        {"keys 3 and 4", {Row(0, u"1", u"a", u"x", u"2"), Row(1, u"1", u"a", u"x", u"1"), Row(2, u"1", u"a", u"w")},
         {2, 1, 0}},
        // A selection sort: the smallest row is exchanged to the front, equal rows may turn round.
        {"equal rows are not kept in order", {Row(1, u"B"), Row(2, u"B"), Row(3, u"A")}, {3, 2, 1}},
        {"one row", {Row(7, u"x")}, {7}},
        {"already sorted", {Row(0, u"1"), Row(1, u"2"), Row(2, u"3")}, {0, 1, 2}},
    };
    // For B1, B2, A3 the smallest row, A3, is exchanged with the front, giving A3, B2, B1. B2 is
    // not larger than B1, so it stays where it is, and the order is 3, 2, 1.
    for (const Case& c : cases)
        EXPECT_EQ(Order(c.rows), c.order) << c.what;

    // The keys travel with the index.
    std::vector<PartsListSortRow> rows = {Row(0, u"b", u"two", u"x", u"y"), Row(1, u"a", u"one", u"p", u"q")};
    // The sort moves whole rows, so every key stays with its index.
    SortPartsListRows(rows.data(), 2);
    EXPECT_EQ(rows[0].m_index, 1);
    EXPECT_EQ(rows[0].m_key2, u"one");
    EXPECT_EQ(rows[0].m_key4, u"q");
    EXPECT_EQ(rows[1].m_key3, u"x");
    // No rows, or none at all.
    EXPECT_EQ(SortPartsListRows(nullptr, 5), 0);
    // A count of 0 also gives 0 and leaves the rows as the sort above left them.
    EXPECT_EQ(SortPartsListRows(rows.data(), 0), 0);
    EXPECT_EQ(rows[0].m_index, 1);
}

}  // namespace
