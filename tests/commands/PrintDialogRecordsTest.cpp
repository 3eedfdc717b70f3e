#include "commands/DlgPartListParamsRecord.h"
#include "commands/DlgPrintMarginRecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A printer slot's margins (hundredths of a millimetre) as the margins dialog shows them, and
// what a confirmed entry leaves in the slot: only whole millimetres.
TEST(PrintMarginRecord, HundredthsInWholeMillimetresOut)
{
    struct In {
        int hundredths;
        double millimetres;
    };
    for (const In& c : {In{0, 0.0}, In{1000, 10.0}, In{1270, 12.7}, In{2540, 25.4}, In{1050, 10.5}, In{20000, 200.0}})
        EXPECT_DOUBLE_EQ(PrintMarginFromHundredths(c.hundredths), c.millimetres) << c.hundredths;

    struct Out {
        double millimetres;
        int hundredths;
    };
    const Out out[] = {
        {12.7, 1200},   // typed 12.7: 12 mm stay
        {25.4, 2500},   // one inch typed in inch mode
        {10.5, 1000},   // an opening value with a fraction loses it
        {0.0, 0},        {0.99, 0},     {199.99, 19900}, {200.0, 20000},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e12, 0},
    };
    for (const Out& c : out)
        EXPECT_EQ(PrintMarginToHundredths(c.millimetres), c.hundredths) << c.millimetres;

    const DlgPrintMarginRecord r = PrintMarginRecordFromSlot(1000, 1270, 2540, 5);
    EXPECT_DOUBLE_EQ(r.m_margin_left, 10.0);
    EXPECT_DOUBLE_EQ(r.m_margin_right, 12.7);
    EXPECT_DOUBLE_EQ(r.m_margin_top, 25.4);
    EXPECT_DOUBLE_EQ(r.m_margin_bottom, 0.05);
    int left = -1, right = -1, top = -1, bottom = -1;
    PrintMarginRecordToSlot(r, left, right, top, bottom);
    EXPECT_EQ(left, 1000);
    EXPECT_EQ(right, 1200);
    EXPECT_EQ(top, 2500);
    EXPECT_EQ(bottom, 0);
}

// PrViewPLParams: bit 0 the length option, bit 1 the angle option.
TEST(PartListParamsRecord, TwoBitsOfTheSetting)
{
    struct Case {
        int setting;
        int length, angle;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 1, 1}}) {
        const DlgPartListParamsRecord r = UnpackPartListParams(c.setting);
        EXPECT_EQ(r.m_length_option, c.length) << c.setting;
        EXPECT_EQ(r.m_angle_option, c.angle) << c.setting;
        EXPECT_EQ(PackPartListParams(r), c.setting);
    }
    // bits beyond the two are no options
    const DlgPartListParamsRecord high = UnpackPartListParams(4 + 2);
    EXPECT_EQ(high.m_length_option, 0);
    EXPECT_EQ(high.m_angle_option, 1);
}

}  // namespace
