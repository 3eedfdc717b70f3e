// The winding options: what the dialog offers for a zone kind K, allowed methods A and state
// flags F, and what its OK writes into the walking line.

#include "commands/DlgBrngRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The exact option texts the layout gives; they are compared character for character, so any
// change to a text must be made here as well.
const std::u16string kClassic = u"klassisch einzeln viertelgewendelt verziehen";
const std::u16string kIncreasing = u"mit zunehmenden Breiten wendeln";
const std::u16string kDecreasing = u"mit abnehmenden Breiten wendeln";
const std::u16string kEqualInside = u"innen in gleiche Breiten aufteilen";
const std::u16string kJoined = u"zusammen mit zweitem Verziehungsbereich halb wendeln";

// kind, allowed and state are passed to DlgBrngLayoutOf unchanged; method is the option expected
// to be preselected.
struct LayoutCase {
    const char* name;
    int kind, allowed, state;
    std::vector<std::u16string> shown;  // texts of the shown options, in order
    std::vector<bool> enabled;          // of the shown options
    int method;
};

class DlgBrngLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(DlgBrngLayoutTest, OptionsAndPreselection)
{
    const LayoutCase& c = GetParam();
    const DlgBrngLayout l = DlgBrngLayoutOf(c.kind, c.allowed, c.state);
    std::vector<std::u16string> shown;
    std::vector<bool> enabled;
    // Only the slots marked shown are collected, so the text and enabled flag of hidden slots are
    // never checked.
    for (int i = 0; i < DLG_BRNG_OPTIONS; ++i)
        if (l.shown[i]) {
            shown.emplace_back(l.text[i]);
            enabled.push_back(l.enabled[i]);
        }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(l.method, c.method);
}

// For example, "first_zone_nothing_allowed" (kind 3, nothing allowed, state 0x2) still shows four
// options but enables only the fourth and preselects 1; the bottom zone (0x100) shows only two
// options, the top zone (0x200) two others, and kind 0x400 shows none with method 0.
INSTANTIATE_TEST_SUITE_P(
    Zones, DlgBrngLayoutTest,
    testing::Values(
        LayoutCase{"first_zone_without_joined_method", 3, 0x31, 0, {kClassic, kIncreasing, kDecreasing, kEqualInside},
                   {true, true, true, true}, 0},
        LayoutCase{"first_zone_joined", 5, 0x1031, 0x1000,
                   {kClassic, kIncreasing, kDecreasing, kEqualInside, kJoined}, {true, true, true, true, true}, 4},
        LayoutCase{"first_zone_nothing_allowed", 3, 0, 0x2, {kClassic, kIncreasing, kDecreasing, kEqualInside},
                   {false, false, false, true}, 1},
        LayoutCase{"first_zone_equal_inside", 3, 0x31, 0x1000000 | 0x1000,
                   {kClassic, kIncreasing, kDecreasing, kEqualInside}, {true, true, true, true}, 3},
        LayoutCase{"first_zone_first_rule_wins", 3, 0x31, 0x1 | 0x4, {kClassic, kIncreasing, kDecreasing, kEqualInside},
                   {true, true, true, true}, 0},
        LayoutCase{"second_zone_decreasing", 7, 0x1001, 0x400 | 0x2,
                   {kClassic, kIncreasing, kDecreasing, kEqualInside, kJoined}, {true, false, false, true, true}, 2},
        LayoutCase{"second_zone_classic", 7, 0x1001, 0x100 | 0x2000000,
                   {kClassic, kIncreasing, kDecreasing, kEqualInside, kJoined}, {true, false, false, true, true}, 0},
        LayoutCase{"second_zone_no_rule_for_increasing", 7, 0x11, 0x2, {kClassic, kIncreasing, kDecreasing, kEqualInside},
                   {true, true, false, true}, 0},
        LayoutCase{"bottom_zone_neither_flag", 0x100, 0x110, 0, {kIncreasing, kEqualInside}, {true, true}, 0},
        LayoutCase{"bottom_zone_even", 0x100, 0x110, 0x10000, {kIncreasing, kEqualInside}, {true, true}, 1},
        LayoutCase{"bottom_zone_curved", 0x100, 0x110, 0x30000, {kIncreasing, kEqualInside}, {true, true}, 0},
        LayoutCase{"top_zone_even", 0x200, 0x120, 0x100000, {kDecreasing, kEqualInside}, {true, true}, 1},
        LayoutCase{"top_zone_curved", 0x200, 0x120, 0x200000, {kDecreasing, kEqualInside}, {true, true}, 0},
        LayoutCase{"other_kind", 0x400, 0xFFFF, 0xFFFFFFF, {}, {}, 0}),
    [](const testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST(DlgBrngWrite, EachOptionGoesIntoItsZoneOrSwitch)
{
    // Two balance modes and two end methods are preset on a walking line, then DlgBrngWrite is
    // called with a zone kind and an option, and all four values are checked afterwards.
    struct WriteCase {
        const char* name;
        int modes_before[2];
        int ends_before[2];
        int kind, method;
        int modes_after[2];
        int ends_after[2];
    };
    // Traced: kind 3 with option 3 turns modes {1,1} into {256,1}; option 4 of kind 5 sets both to
    // 4096; kind 7 writes the second mode and, after a joined setting, resets the first to 1;
    // kinds 0x100 and 0x200 change only end method 0 or 1; kind 0x400 and option 5 change nothing.
    const WriteCase cases[] = {
        {"first zone, fourth option", {1, 1}, {0, 0}, 3, 3, {256, 1}, {0, 0}},
        {"first zone, joined", {16, 32}, {0, 0}, 5, 4, {4096, 4096}, {0, 0}},
        {"first zone after joined", {4096, 4096}, {0, 0}, 5, 0, {1, 1}, {0, 0}},
        {"second zone decreasing after joined", {4096, 4096}, {0, 0}, 7, 2, {1, 32}, {0, 0}},
        {"second zone keeps the first", {16, 1}, {0, 0}, 7, 1, {16, 16}, {0, 0}},
        {"bottom zone curved", {1, 1}, {0, 1}, 0x100, 0, {1, 1}, {1, 1}},
        {"bottom zone even", {1, 1}, {1, 1}, 0x100, 1, {1, 1}, {0, 1}},
        {"top zone curved", {1, 1}, {0, 0}, 0x200, 0, {1, 1}, {0, 1}},
        {"other kind", {16, 32}, {1, 1}, 0x400, 0, {16, 32}, {1, 1}},
        {"option out of range", {16, 32}, {1, 1}, 3, 5, {16, 32}, {1, 1}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh line for each case, so no case sees another's writes.
        auto wline = std::make_unique<ACWLine>();
        wline->m_balance_mode[0] = c.modes_before[0];
        wline->m_balance_mode[1] = c.modes_before[1];
        wline->m_end_method[0] = c.ends_before[0];
        wline->m_end_method[1] = c.ends_before[1];
        DlgBrngWrite(c.kind, c.method, *wline);
        EXPECT_EQ(wline->m_balance_mode[0], c.modes_after[0]);
        EXPECT_EQ(wline->m_balance_mode[1], c.modes_after[1]);
        EXPECT_EQ(wline->m_end_method[0], c.ends_after[0]);
        EXPECT_EQ(wline->m_end_method[1], c.ends_after[1]);
    }
}

// One stair with two zones: a turn zone over steps 3..6 and a zone of kind 0x400 over steps 9..10.
TEST(DlgBrngRecord, TheOpenerRunsTheDialogOnlyForTurnsAndEndZones)
{
    auto stair = std::make_unique<ACStair>();
    ACWLine& w = stair->m_wline;
    w.m_zones_valid = 1;
    w.m_nzones = 2;
    w.m_zones[0].m_kind = ACWZONE_TURN;
    w.m_zones[0].m_flags = 0x31;
    w.m_zones[0].m_first = 3;
    w.m_zones[0].m_last = 6;
    w.m_zones[1].m_kind = 0x400;
    w.m_zones[1].m_first = 9;
    w.m_zones[1].m_last = 10;
    DlgBrngRecord rec;
    // Preset to a value other than 0, so the check below shows that the fill overwrites the
    // method.
    rec.m_method = 3;
    // Step 4 falls in the turn zone: the fill returns 1, points at that zone and its walking line,
    // and resets the method to 0.
    EXPECT_EQ(FillDlgBrng(*stair, 4, rec), 1);
    EXPECT_EQ(rec.m_zone, &w.m_zones[0]);
    EXPECT_EQ(rec.m_wline, &w);
    EXPECT_EQ(rec.m_method, 0);
    // Step 9 finds the second zone, but for that kind the fill returns 0 and leaves the walking
    // line null.
    EXPECT_EQ(FillDlgBrng(*stair, 9, rec), 0) << "a zone the dialog does not act on";
    EXPECT_EQ(rec.m_zone, &w.m_zones[1]);
    EXPECT_EQ(rec.m_wline, nullptr);
    // Step 7 lies between the two zones, so no zone is found and the zone pointer is cleared.
    EXPECT_EQ(FillDlgBrng(*stair, 7, rec), 0) << "no zone";
    EXPECT_EQ(rec.m_zone, nullptr);
}

}  // namespace
