/*
 * Tests printf-style formatting into UTF-16 through KCFormatString and FormatText, together with
 * the UTF-8 and CP1252 conversions. For numbers, the output is compared with snprintf in the C
 * locale, and the same expectations must still hold while a German locale with a decimal comma is
 * in force. Further cases cover dropping the sign of a negative zero, string and char arguments,
 * '*' widths, missing arguments, cutting output to a buffer's capacity without splitting a
 * surrogate pair, and replacing characters that cannot be converted.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "foundation/core/KCText.h"
#include "tests/common/GermanLocale.h"

namespace {

// Copies each byte into one char16_t. This is only correct for ASCII, which is all the snprintf
// references contain.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// is_double chooses whether d or i is passed to the format.
struct NumberCase {
    const char* fmt;
    double d;
    int i;
    bool is_double;
};

// Formats as C-locale printf does; compared in the C and the German locale.
const NumberCase kNumberCases[] = {
    {"%.10f", 0.0, 0, true},          {"%.10f", -1234.56789012345, 0, true}, {"%08.2f", 3.14159, 0, true},
    {"%08.2f", -3.14159, 0, true},    {"%.2g", 0.000123456, 0, true},        {"%.2g", 123456.0, 0, true},
    {"%g", 100000.0, 0, true},        {"%g", 1e-5, 0, true},                 {"%e", 12345.678, 0, true},
    {"%E", -0.5, 0, true},            {"%+.1f", 2.25, 0, true},              {"% .3f", 2.0, 0, true},
    {"%-10.1f|", 12.5, 0, true},      {"%10.1f|", 12.5, 0, true},            {"%.0f", 2.5, 0, true},
    {"%.0f", 3.5, 0, true},           {"%.1f mm", 1200.0, 0, true},          {"%.3f", 30.5, 0, true},
    {"%f", 1e20, 0, true},            {"%.2f \"", 2.0, 0, true},             {"%G", 1e-10, 0, true},
    {"%08.8i", 0, 42, false},         {"%08.8i", 0, -42, false},             {"%02d", 0, 7, false},
    {"%02d", 0, 123, false},          {"%d", 0, -2147483647 - 1, false},     {"%+d", 0, 5, false},
    {"% d", 0, 5, false},             {"%-5d|", 0, 5, false},                {"%05d", 0, -5, false},
    {"%x", 0, 255, false},            {"%X", 0, -1, false},                  {"%u", 0, 4000000, false},
    {"%.0d|", 0, 0, false},           {"%#x", 0, 255, false},                {"%5.3d|", 0, 7, false},
};

// Produces the reference text with snprintf. It is called only while the C locale is set.
std::string CFormat(const NumberCase& c)
{
    char buf[256];
    if (c.is_double)
        std::snprintf(buf, sizeof buf, c.fmt, c.d);
    else
        std::snprintf(buf, sizeof buf, c.fmt, c.i);
    return buf;
}

std::u16string Ours(const NumberCase& c)
{
    const std::u16string fmt = Widen(c.fmt);
    return c.is_double ? KCFormatString(fmt.c_str(), c.d) : KCFormatString(fmt.c_str(), c.i);
}

TEST(KCFormat, NumbersMatchCLocalePrintfInBothLocales)
{
    // The expected strings are built before the German locale is installed; snprintf called after
    // that would write "1,5" instead of "1.5".
    std::setlocale(LC_ALL, "C");
    std::vector<std::string> expected;
    for (const auto& c : kNumberCases)
        expected.push_back(CFormat(c));
    for (std::size_t k = 0; k < std::size(kNumberCases); ++k)
        EXPECT_EQ(Ours(kNumberCases[k]), Widen(expected[k])) << kNumberCases[k].fmt;

    kctest::GermanLocale german;
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // This check proves the locale really changed, so the second loop shows that KCFormatString
    // does not depend on the locale.
    ASSERT_STREQ(probe, "1,5") << "the German locale is not in force";
    for (std::size_t k = 0; k < std::size(kNumberCases); ++k)
        EXPECT_EQ(Ours(kNumberCases[k]), Widen(expected[k])) << kNumberCases[k].fmt;
}

// A number that prints as zero has no minus sign (a plan or a dialog never reads "-0.0 mm");
// any digit that is not zero keeps it.
TEST(KCFormat, NegativeZeroPrintsWithoutSign)
{
    struct Case {
        const char16_t* fmt;
        double v;
        const char16_t* want;
    };
    // The sign is dropped only when every printed digit is zero. For example, -0.04 with "%.1f"
    // rounds to "0.0", but -0.05 rounds to "-0.1" and keeps its minus. Width, zero padding and the
    // '+' and ' ' flags still apply.
    const Case cases[] = {
        {u"%.1f mm", -0.0, u"0.0 mm"},   {u"%.1f mm", -0.04, u"0.0 mm"}, {u"%.2f°", -0.004, u"0.00°"},
        {u"%.0f", -0.4, u"0"},           {u"%6.1f|", -0.01, u"   0.0|"}, {u"%06.1f", -0.01, u"0000.0"},
        {u"%+.1f", -0.01, u"+0.0"},      {u"% .1f", -0.0, u" 0.0"},      {u"%.2e", -0.0, u"0.00e+00"},
        {u"%g", -0.0, u"0"},             {u"%.1f", -0.05, u"-0.1"},      {u"%.2f", -0.006, u"-0.01"},
        {u"%.3f", -0.0004, u"0.000"},    {u"%.1f", -2.0, u"-2.0"},       {u"%.2e", -1e-30, u"-1.00e-30"},
        {u"%g", -1e-5, u"-1e-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KCFormatString(c.fmt, c.v), c.want) << KCToUtf8(c.fmt) << " " << c.v;
}

TEST(KCFormat, StringsCharsAndPercent)
{
    // %s accepts both a char16_t pointer and a std::u16string. %c accepts both a char16_t and a
    // char.
    EXPECT_EQ(KCFormatString(u"%s::%s::%d", u"ACStair", std::u16string(u"Grün"), 3), u"ACStair::Grün::3");
    EXPECT_EQ(KCFormatString(u"[%5s][%-5s][%.2s]", u"ab", u"ab", u"abcdef"), u"[   ab][ab   ][ab]");
    EXPECT_EQ(KCFormatString(u"%c%c 100%%", u'Ä', 'b'), u"Äb 100%");
    EXPECT_EQ(KCFormatString(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    // A plain char string is read as UTF-8.
    EXPECT_EQ(KCFormatString(u"%s|%s", "utf8 ä"), u"utf8 ä|");  // a missing argument writes nothing
    // Each '*' takes its width from the int argument that comes before the value.
    EXPECT_EQ(KCFormatString(u"%*d|%-*d|", 4, 1, 3, 2), u"   1|2  |");
    EXPECT_EQ(KCFormatString(u"%ld %lu %lf", 5L, 6UL, 0.5), u"5 6 0.500000");
}

TEST(KCFormat, CutsToCapacityAndTerminates)
{
    char16_t buf[8];
    // A capacity of 8 leaves room for 7 characters plus the terminator. The return value is the
    // number of characters written.
    EXPECT_EQ(FormatText(buf, 8, u"%s", u"0123456789"), 7u);
    EXPECT_EQ(std::u16string(buf), u"0123456");
    // A capacity of 1 holds only the terminator.
    EXPECT_EQ(FormatText(buf, 1, u"abc"), 0u);
    EXPECT_EQ(buf[0], 0);
    // A surrogate pair at the cut is dropped whole.
    const std::u16string emoji = u"abcdef\U0001F600";
    // The emoji takes two UTF-16 units at positions 6 and 7. Only one unit would fit, so both are
    // left out and 6 characters are written.
    EXPECT_EQ(FormatText(buf, 8, u"%s", emoji), 6u);
    EXPECT_EQ(std::u16string(buf), u"abcdef");
    EXPECT_EQ(FormatText(buf, 0, u"abc"), 0u);
}

TEST(KCText, ConversionsRoundTrip)
{
    const std::u16string text = u"Stufe Ä ö ü ß € \U0001F600";
    EXPECT_EQ(KCFromUtf8(KCToUtf8(text)), text);
    EXPECT_EQ(KCToUtf8(u"Maß"), "Ma\xC3\x9F");
    // An invalid byte and a truncated sequence each become U+FFFD.
    EXPECT_EQ(KCFromUtf8("\xFF" "a"), u"\uFFFD" u"a");
    EXPECT_EQ(KCFromUtf8("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(KCToCp1252(u"Maß €"), "Ma\xDF \x80");
    EXPECT_EQ(KCFromCp1252("Ma\xDF \x80"), u"Maß €");
    // A character that CP1252 cannot hold becomes '?'.
    EXPECT_EQ(KCToCp1252(u"\u4E2D"), "?");
    char16_t name[256];
    // Of 300 characters, 255 are copied, and the terminator fills the 256th slot.
    EXPECT_EQ(KCCopyText(name, 256, std::u16string(300, u'x')), 255u);
    EXPECT_EQ(KCTextLength(name), 255u);
}

}  // namespace
