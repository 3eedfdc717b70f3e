/*
 * Tests parsing of typed lengths and angles and the formatting of lengths in the current measuring
 * unit. ParseLength and ParseAngle read the field text in place and accept a comma or a dot as the
 * decimal mark. ParseLength also takes unit suffixes. Both check the value against inclusive
 * limits, return 0, -1 below the minimum or 1 above the maximum, and rewrite the field as the
 * value formatted, or as the current value when rejected. SetMeasuringUnit changes the global
 * factor and format strings that FormatLength uses. Every table runs in both the C and the German
 * locale.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/core/KCUnits.h"
#include "tests/common/GermanLocale.h"

namespace {

// unit is the measuring unit for the case: 0 is millimetres and any other value is inches. When rc
// is not 0, result must stay untouched.
struct LengthCase {
    int unit;
    const char16_t* typed;
    double minimum, maximum, current;
    int rc;
    double value;  // expected result when rc == 0
    const char16_t* rewritten;
};

// For example, "1,2 m" reads the comma as a decimal mark and the "m" as metres, giving 1200 mm,
// rewritten as "1200.0 mm". "0,2 m" gives 200, which is over the limit of 100, so rc is 1 and the
// text shows the current value, 50. With inches, a bare "2" means 50.8 mm.
const LengthCase kLengthCases[] = {
    {0, u"12,5", 0, 1e6, 0, 0, 12.5, u"12.5 mm"},
    {0, u"12.5", 0, 1e6, 0, 0, 12.5, u"12.5 mm"},
    {0, u"1,2 m", 0, 1e6, 0, 0, 1200, u"1200.0 mm"},
    {0, u"3 cm", 0, 1e6, 0, 0, 30, u"30.0 mm"},
    {0, u"3z", 0, 1e6, 0, 0, 30, u"30.0 mm"},
    {0, u"2 mi", 0, 1e6, 0, 0, 2, u"2.0 mm"},
    {0, u"2 MM", 0, 1e6, 0, 0, 2, u"2.0 mm"},
    {0, u"1\"", 0, 1e6, 0, 0, 25.4, u"25.4 mm"},
    {0, u"1 i", 0, 1e6, 0, 0, 25.4, u"25.4 mm"},
    {0, u" \t7  ", 0, 1e6, 0, 0, 7, u"7.0 mm"},
    {0, u"abc", -1, 1e6, 9, 0, 0, u"0.0 mm"},           // no number reads as 0
    {0, u"", 0, 1e6, 42, 0, 42, u"42.0 mm"},           // empty keeps the current value
    {0, u"5", 10, 100, 50, -1, 0, u"50.0 mm"},
    {0, u"100", 10, 100, 50, 0, 100, u"100.0 mm"},     // limits are inclusive
    {0, u"10", 10, 100, 50, 0, 10, u"10.0 mm"},
    {0, u"0,2 m", 10, 100, 50, 1, 0, u"50.0 mm"},
    {0, u"1e999", 0, 1e6, 50, 1, 0, u"50.0 mm"},
    {0, u"nan", -1, 1e6, 50, 0, 0, u"0.0 mm"},         // no locale tricks: not a number reads 0
    {1, u"2", 0, 1e6, 0, 0, 50.8, u"2.00 \""},
    {1, u"2 mm", 0, 1e6, 0, 0, 2, u"0.08 \""},
    {1, u"", 0, 1e6, 25.4, 0, 25.4, u"1.00 \""},
    {1, u"1", 50, 100, 76.2, -1, 0, u"3.00 \""},
};

void RunLengthTable()
{
    for (const LengthCase& c : kLengthCases) {
        SetMeasuringUnit(c.unit);
        char16_t text[64];
        std::u16string typed(c.typed);
        // The copy includes the terminator. Every typed text is far shorter than the 64 units
        // available.
        std::memcpy(text, typed.c_str(), (typed.size() + 1) * sizeof(char16_t));
        // The sentinel shows that a rejected value leaves result unchanged.
        double result = -12345.0;
        const int rc = ParseLength(c.minimum, c.maximum, c.current, text, 64, &result);
        const std::string label = "typed '" + std::string(typed.begin(), typed.end()) + "' unit " + std::to_string(c.unit);
        EXPECT_EQ(rc, c.rc) << label;
        EXPECT_EQ(std::u16string(text), std::u16string(c.rewritten)) << label;
        if (c.rc == 0)
            EXPECT_NEAR(result, c.value, 1e-9) << label;
        else
            EXPECT_EQ(result, -12345.0) << label;
    }
    // Resets the unit to millimetres so the tables that follow, and the other locale's test, start
    // from 0.
    SetMeasuringUnit(0);
}

struct AngleCase {
    const char16_t* typed;
    int rc;
    double value;
    const char16_t* rewritten;
};

// The limits are 0 to 90 and the current value is 45. Unlike a length, an empty angle reads as 0
// instead of keeping the current value.
const AngleCase kAngleCases[] = {
    {u"30,5", 0, 30.5, u"30.500°"},
    {u" 30.5°", 0, 30.5, u"30.500°"},
    {u"95", 1, 0, u"45.000°"},
    {u"-1", -1, 0, u"45.000°"},
    {u"90", 0, 90, u"90.000°"},
    {u"", 0, 0, u"0.000°"},
};

void RunAngleTable()
{
    for (const AngleCase& c : kAngleCases) {
        char16_t text[32];
        std::u16string typed(c.typed);
        std::memcpy(text, typed.c_str(), (typed.size() + 1) * sizeof(char16_t));
        double result = -1.0;
        EXPECT_EQ(ParseAngle(0, 90, 45, text, 32, &result), c.rc);
        EXPECT_EQ(std::u16string(text), std::u16string(c.rewritten));
        EXPECT_EQ(result, c.rc == 0 ? c.value : -1.0);
    }
}

void RunFormatTable()
{
    // SetMeasuringUnit returns 1 when the unit changes and 0 when it was already set. Switching to
    // inches sets the display factor to 1/25.4 and "%.2f" as the whole-number format.
    EXPECT_EQ(SetMeasuringUnit(0), 0);
    EXPECT_EQ(std::u16string(FormatLength(1234.56)), u"1234.6 mm");
    EXPECT_EQ(SetMeasuringUnit(1), 1);
    EXPECT_EQ(SetMeasuringUnit(1), 0);
    EXPECT_EQ(g_measuring_unit, 1);
    EXPECT_DOUBLE_EQ(g_display_factor, 1.0 / 25.4);
    const char16_t* a = FormatLength(25.4);
    const char16_t* b = FormatLength2(50.8);
    EXPECT_EQ(std::u16string(a), u"1.00 \"");  // the second buffer leaves the first alone
    EXPECT_EQ(std::u16string(b), u"2.00 \"");
    EXPECT_EQ(std::u16string(g_fmt_whole), u"%.2f");
    EXPECT_EQ(SetMeasuringUnit(7), 0);  // any non-zero unit is inches
    EXPECT_EQ(SetMeasuringUnit(0), 1);
    EXPECT_EQ(g_display_factor, 1.0);
    EXPECT_EQ(std::u16string(g_fmt_one_decimal), u"%.1f");
}

TEST(KCUnits, TablesInCLocale)
{
    RunLengthTable();
    RunAngleTable();
    RunFormatTable();
}

TEST(KCUnits, TablesInGermanLocale)
{
    kctest::GermanLocale german;
    RunLengthTable();
    RunAngleTable();
    RunFormatTable();
}

TEST(KCUnits, ScaleNumberAfterColon)
{
    // Takes the number after the colon, or the whole text when there is no colon. Zero, a missing
    // number, a negative number or null gives -1. Both 250 and an overflowing number come back as
    // 100.
    EXPECT_EQ(ParseNumberAfterColon(u"1:250"), 100);
    EXPECT_EQ(ParseNumberAfterColon(u"1:50"), 50);
    EXPECT_EQ(ParseNumberAfterColon(u"1: 20"), 20);
    EXPECT_EQ(ParseNumberAfterColon(u"1:0"), -1);
    EXPECT_EQ(ParseNumberAfterColon(u"1:"), -1);
    EXPECT_EQ(ParseNumberAfterColon(u"25"), 25);
    EXPECT_EQ(ParseNumberAfterColon(u"-3"), -1);
    EXPECT_EQ(ParseNumberAfterColon(u"1:99999999999999999999"), 100);
    EXPECT_EQ(ParseNumberAfterColon(nullptr), -1);
}

TEST(KCUnits, RewrittenTextsStayWithinTheirCapacity)
{
    // A field of 6 characters: "1200.0 mm" is cut, terminated, and nothing beyond is touched.
    char16_t text[8] = u"1,2 m";
    text[6] = u'X';
    text[7] = u'Y';
    double result = 0;
    // With a capacity of 6, "1200.0 mm" is cut to five characters plus the terminator. The guard
    // values at 6 and 7 show that nothing is written beyond the capacity.
    EXPECT_EQ(ParseLength(0, 1e6, 0, text, 6, &result), 0);
    EXPECT_EQ(result, 1200.0);
    EXPECT_EQ(std::u16string(text), u"1200.");
    EXPECT_EQ(text[6], u'X');
    EXPECT_EQ(text[7], u'Y');

    char16_t angle[8] = u"30,5";
    angle[5] = u'X';
    angle[7] = u'Y';
    // With a capacity of 5, "30.500°" is cut to "30.5".
    EXPECT_EQ(ParseAngle(0, 90, 45, angle, 5, &result), 0);
    EXPECT_EQ(result, 30.5);
    EXPECT_EQ(std::u16string(angle), u"30.5");
    EXPECT_EQ(angle[5], u'X');
    EXPECT_EQ(angle[7], u'Y');

    // An unterminated field is read only up to its capacity.
    char16_t raw[4] = {u'1', u'2', u'3', u'4'};
    // The array has no terminator, so a capacity of 3 reads only "123".
    EXPECT_EQ(ParseLength(0, 1e6, 0, raw, 3, &result), 0);
    EXPECT_EQ(result, 123.0);
}

}  // namespace
