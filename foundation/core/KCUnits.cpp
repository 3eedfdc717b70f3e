/*
 * Holds the process-wide measuring unit with the display factor and format strings it selects,
 * formats lengths into two static buffers, and parses lengths, angles and scale texts.
 * SetMeasuringUnit switches the globals that FormatLength, FormatLength2 and ParseLength read, so
 * a change takes effect on their next call. Parsing copies the text with commas turned into
 * points, reads a number with ReadNumber, applies a unit suffix, checks the limits and writes the
 * text back in the display unit. KCCheckLengthText wraps ParseLength for a std::u16string and
 * passes a refusal message to KCNotifyUser.
 */
#include "foundation/core/KCUnits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

namespace {

constexpr double kMmPerInch = 25.4;

const char16_t* const kFmtLengthMm = u"%.1f mm";
const char16_t* const kFmtLengthInch = u"%.2f \"";
const char16_t* const kFmtWholeMm = u"%.0f";
const char16_t* const kFmtDecimalMm = u"%.1f";
const char16_t* const kFmtInch = u"%.2f";

// Result buffers of FormatLength and FormatLength2; each stays valid until its own function runs
// again.
char16_t g_length_text[KC_LENGTH_TEXT_CAP];
char16_t g_length_text2[KC_LENGTH_TEXT_CAP];

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The typed text with every comma turned into a decimal point; a text that is not terminated
// within its capacity is read up to the capacity.
std::u16string Normalised(const char16_t* text, std::size_t cap)
{
    std::u16string s(text, KCTextLength(text, cap));
    for (char16_t& c : s)
        if (c == u',')
            c = u'.';
    return s;
}

// Reads a decimal number (sign, digits, point, digits, exponent) at pos, as the C locale
// would, but never "inf", "nan" or hexadecimal. Without a number the value is 0 and pos stays.
double ReadNumber(const std::u16string& s, std::size_t& pos)
{
    std::size_t i = pos;
    std::string ascii;
    // std::from_chars refuses a leading '+', so only a minus sign is copied.
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            ascii += '-';
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ascii += static_cast<char>(s[i++]);
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ascii += static_cast<char>(s[i++]);
            ++digits;
        }
    }
    // Without digits (as in "." or "-") nothing is consumed, and pos stays at its start.
    if (digits == 0)
        return 0.0;
    bool negative_exponent = false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
            negative_exponent = s[j] == u'-';
            exp += static_cast<char>(s[j++]);
        }
        // The exponent is taken only when digits follow: "5e" reads 5 and leaves pos on the 'e'.
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                exp += static_cast<char>(s[j++]);
            ascii += exp;
            i = j;
        }
    }
    pos = i;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    (void)ptr;
    // On a range error from_chars leaves v untouched, so the value is set here from the exponent's
    // sign and the number's sign.
    if (ec == std::errc::result_out_of_range) {
        // Too large gives an infinity (refused by any limit), too small gives 0.
        v = negative_exponent ? 0.0 : std::numeric_limits<double>::infinity();
        if (!ascii.empty() && ascii[0] == '-')
            v = -v;
    }
    return v;
}

void SkipBlanks(const std::u16string& s, std::size_t& pos)
{
    while (pos < s.size() && IsBlank(s[pos]))
        ++pos;
}

}  // namespace

int g_measuring_unit = 0;
double g_display_factor = 1.0;
const char16_t* g_fmt_length_unit = kFmtLengthMm;
const char16_t* g_fmt_whole = kFmtWholeMm;
const char16_t* g_fmt_one_decimal = kFmtDecimalMm;
const char16_t* const g_unit_names[4] = {u"mm", u"cm", u"m", u"\""};

int SetMeasuringUnit(int unit)
{
    // Any non-zero unit counts as inches. In inch mode the whole and one-decimal formats both show
    // two decimals.
    const int wanted = unit != 0 ? 1 : 0;
    if (wanted == g_measuring_unit)
        return 0;
    g_measuring_unit = wanted;
    if (wanted) {
        g_display_factor = 1.0 / kMmPerInch;
        g_fmt_length_unit = kFmtLengthInch;
        g_fmt_whole = kFmtInch;
        g_fmt_one_decimal = kFmtInch;
    } else {
        g_display_factor = 1.0;
        g_fmt_length_unit = kFmtLengthMm;
        g_fmt_whole = kFmtWholeMm;
        g_fmt_one_decimal = kFmtDecimalMm;
    }
    return 1;
}

const char16_t* FormatLength(double length)
{
    // Example: 25.4 mm gives "25.4 mm" in millimetre mode and "1.00 \"" in inch mode.
    FormatText(g_length_text, KC_LENGTH_TEXT_CAP, g_fmt_length_unit, length * g_display_factor);
    return g_length_text;
}

const char16_t* FormatLength2(double length)
{
    FormatText(g_length_text2, KC_LENGTH_TEXT_CAP, g_fmt_length_unit, length * g_display_factor);
    return g_length_text2;
}

int ParseLength(double minimum, double maximum, double current, char16_t* text, std::size_t cap, double* result)
{
    const bool inches = g_measuring_unit != 0;
    double v = current;
    // A null or empty text keeps the current value.
    if (text && cap > 0 && text[0] != 0) {
        const std::u16string s = Normalised(text, cap);
        std::size_t pos = 0;
        SkipBlanks(s, pos);
        v = ReadNumber(s, pos);
        SkipBlanks(s, pos);
        // The suffix may follow blanks. Without one, the display unit applies: 2 in inch mode
        // gives 50.8 mm.
        const char16_t u = pos < s.size() ? s[pos] : 0;
        const char16_t next = pos + 1 < s.size() ? s[pos + 1] : 0;
        // Suffixes scale to millimetres: "12,5 cm" gives 125 and "1,5 m" gives 1500.
        if (u == u'"' || u == u'I' || u == u'i') {
            v *= kMmPerInch;
        } else if (u == u'C' || u == u'Z' || u == u'c' || u == u'z') {
            v *= 10.0;
        } else if (u == u'M' || u == u'm') {
            // An 'm' followed by another 'm' or by 'i' leaves the number unscaled; any other 'm'
            // means metres.
            if (!(next == u'M' || next == u'm' || next == u'I' || next == u'i'))
                v *= 1000.0;
        } else if (inches) {
            v *= kMmPerInch;
        }
    }
    // The number written back is always in the display unit, so its name is the display
    // unit's whatever unit was typed.
    const char16_t* unit_name = g_unit_names[inches ? KC_UNIT_INCH : KC_UNIT_MM];
    int rc = 0;
    // Comparisons with NaN are false, so a NaN passes both limit tests and is caught by the
    // self-comparison.
    if (v < minimum)
        rc = -1;
    else if (v > maximum)
        rc = 1;
    else if (!(v == v))  // not a number: refuse as out of range
        rc = 1;
    // A refused value writes the current value back, so the field never keeps an out-of-range
    // text.
    const double shown = rc == 0 ? v : current;
    if (text && cap > 0)
        FormatText(text, cap, inches ? u"%.2f %s" : u"%.1f %s", shown * g_display_factor, unit_name);  // as every inch figure
    if (rc == 0 && result)
        *result = v;
    return rc;
}

int ParseAngle(double minimum, double maximum, double current, char16_t* text, std::size_t cap, double* result)
{
    double v = 0.0;
    if (text && cap > 0) {
        const std::u16string s = Normalised(text, cap);
        std::size_t pos = 0;
        SkipBlanks(s, pos);
        v = ReadNumber(s, pos);
    }
    int rc = 0;
    if (v < minimum)
        rc = -1;
    else if (v > maximum)
        rc = 1;
    if (text && cap > 0)
        FormatText(text, cap, u"%.3f°", rc == 0 ? v : current);
    if (rc == 0 && result)
        *result = v;
    return rc;
}

int ParseNumberAfterColon(const char16_t* text)
{
    if (!text)
        return -1;
    std::u16string_view s(text);
    std::size_t pos = 0;
    bool negative = false;
    // After a colon, every non-digit is skipped, so a sign there is ignored: "1:-50" gives 50.
    // Without a colon, a sign after leading blanks is honoured.
    if (const std::size_t colon = s.find(u':'); colon != std::u16string_view::npos) {
        pos = colon + 1;
        while (pos < s.size() && !IsDigit(s[pos]))
            ++pos;
    } else {
        while (pos < s.size() && IsBlank(s[pos]))
            ++pos;
        if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-'))
            negative = s[pos++] == u'-';
    }
    long long n = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        // Accumulation stops once n passes 1000, so long digit runs cannot overflow: "1:123456"
        // stops at 1234 and is then capped to 100.
        if (n <= 1000)  // anything above the limit stays above it
            n = n * 10 + (s[pos] - u'0');
        ++pos;
    }
    if (negative)
        n = -n;
    // 0, a negative number and a text without digits all give -1.
    if (n <= 0)
        return -1;
    return n > 100 ? 100 : static_cast<int>(n);
}

int KCCheckLengthText(std::u16string& text, double minimum, double maximum, double& value)
{
    constexpr std::size_t cap = 512;
    char16_t buf[cap];
    // The 512-unit buffer cuts the text to 511 units before ParseLength rewrites it.
    KCCopyText(buf, cap, text);
    double result = value;
    const int rc = ParseLength(minimum, maximum, value, buf, cap, &result);
    text = buf;
    if (rc == 0) {
        value = result;
        return 1;
    }
    // The two limits go through separate buffers, so neither overwrites the other before the
    // message is built.
    const std::u16string lo = FormatLength(minimum);
    const std::u16string hi = FormatLength2(maximum);
    KCNotifyUser(KCFormatString(u"Bitte geben Sie einen Wert zwischen %s und %s ein.", lo, hi));
    return 0;
}
