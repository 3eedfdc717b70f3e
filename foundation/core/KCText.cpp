/*
 * Turns a UTF-16 printf-style format and a list of typed arguments into UTF-16 text without
 * consulting the process locale, and converts between UTF-16, UTF-8 and Windows-1252.
 * KCFormatStringV scans the format and builds a FieldFormat from its flags, width and precision,
 * skipping length modifiers. It hands each conversion to a formatter that reads its KCFmtArg
 * through AsSigned, AsUnsigned or AsDouble, splits the result into a sign or prefix and a body,
 * and lets EmitField pad it. One cursor hands out the arguments in order: a '*' width, then a '*'
 * precision, then the value. A missing argument reads as zero or as empty text.
 */
#include "foundation/core/KCText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Flags and sizes of one conversion. A width of 0 means no minimum field; a precision of -1 means
// none was given, while a lone '.' gives 0.
struct FieldFormat {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = 0;
    int precision = -1;
};

void Pad(std::u16string& out, std::size_t n, char16_t c) { out.append(n, c); }

// Places body (sign or prefix first, then digits) into a field of the field width.
void EmitField(std::u16string& out, const FieldFormat& sp, std::u16string_view prefix, std::u16string_view digits,
               bool zero_pad_allowed)
{
    const std::size_t len = prefix.size() + digits.size();
    const std::size_t width = sp.width > 0 ? static_cast<std::size_t>(sp.width) : 0;
    // Example with width 6, prefix "-" and digits "42": fill is 3, giving "-42   " when
    // left-justified, "-00042" when zero padded and "   -42" otherwise. A body already as wide as
    // the field gets no fill.
    const std::size_t fill = width > len ? width - len : 0;
    if (sp.left) {
        out.append(prefix);
        out.append(digits);
        Pad(out, fill, u' ');
    } else if (sp.zero && zero_pad_allowed) {
        out.append(prefix);
        Pad(out, fill, u'0');
        out.append(digits);
    } else {
        Pad(out, fill, u' ');
        out.append(prefix);
        out.append(digits);
    }
}

// Copies each byte as one UTF-16 unit, so it is only fit for ASCII text such as the digits
// std::to_chars writes.
std::u16string Widen(std::string_view s)
{
    return std::u16string(s.begin(), s.end());
}

// Reads an argument as a signed integer for %d, %i and '*' sizes. A missing argument and the
// string kinds give 0; a double is truncated toward zero.
long long AsSigned(const KCFmtArg* a)
{
    if (!a)
        return 0;
    switch (a->kind) {
    case KCFmtArg::Kind::Int: return a->i;
    case KCFmtArg::Kind::UInt:
    case KCFmtArg::Kind::Char: return static_cast<long long>(a->u);
    case KCFmtArg::Kind::Double:
        if (!std::isfinite(a->d))
            return 0;
        // NaN and infinities give 0. The clamp keeps the value inside the range of long long,
        // whose conversion from a larger double is undefined: 1e20 becomes 9200000000000000000.
        return static_cast<long long>(std::clamp(a->d, -9.2e18, 9.2e18));
    default: return 0;
    }
}

// Reads an argument as an unsigned integer for %u, %x, %X, %o and %c; a missing argument and the
// string kinds give 0.
unsigned long long AsUnsigned(const KCFmtArg* a)
{
    if (!a)
        return 0;
    switch (a->kind) {
    case KCFmtArg::Kind::Int:
        // The system's ints are 32-bit: -1 prints as ffffffff, as printf does.
        if (a->i >= INT32_MIN && a->i <= INT32_MAX)
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(a->i));
        // A value outside 32 bits keeps its 64-bit two's-complement form.
        return static_cast<unsigned long long>(a->i);
    case KCFmtArg::Kind::UInt:
    case KCFmtArg::Kind::Char: return a->u;
    // A double is first truncated and clamped by AsSigned; the signed result then wraps modulo
    // 2^64.
    case KCFmtArg::Kind::Double: return static_cast<unsigned long long>(AsSigned(a));
    default: return 0;
    }
}

double AsDouble(const KCFmtArg* a)
{
    if (!a)
        return 0.0;
    switch (a->kind) {
    case KCFmtArg::Kind::Double: return a->d;
    case KCFmtArg::Kind::Int: return static_cast<double>(a->i);
    case KCFmtArg::Kind::UInt:
    case KCFmtArg::Kind::Char: return static_cast<double>(a->u);
    default: return 0.0;
    }
}

// Formats %d, %i, %u, %x, %X and %o. Only d and i carry a sign: '-' wins over '+', and '+' wins
// over ' '.
void FormatInteger(std::u16string& out, const FieldFormat& sp, char conv, const KCFmtArg* a)
{
    std::u16string_view prefix;
    // 72 chars hold any 64-bit value; the longest output is base 8, at 22 digits.
    char digits[72];
    char* end = digits;
    bool zero_value = false;
    if (conv == 'd' || conv == 'i') {
        const long long v = AsSigned(a);
        // The magnitude is negated in unsigned arithmetic, so the smallest long long, whose
        // positive value does not fit, still yields 9223372036854775808.
        unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        end = std::to_chars(digits, digits + sizeof digits, mag).ptr;
        zero_value = v == 0;
        if (v < 0)
            prefix = u"-";
        else if (sp.plus)
            prefix = u"+";
        else if (sp.space)
            prefix = u" ";
    } else {
        const unsigned long long v = AsUnsigned(a);
        const int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X') ? 16 : 10;
        end = std::to_chars(digits, digits + sizeof digits, v, base).ptr;
        zero_value = v == 0;
        if (conv == 'X')
            std::transform(digits, end, digits, [](char c) { return static_cast<char>(std::toupper(c)); });
        // As in printf, '#' adds 0x or 0X only to a non-zero hexadecimal value.
        if (sp.alt && !zero_value && base == 16)
            prefix = conv == 'X' ? u"0X" : u"0x";
    }
    std::u16string body = Widen(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    // Precision is the minimum digit count: "%.4d" of 42 gives "0042". A precision of 0 prints no
    // digits at all for a zero value.
    if (sp.precision >= 0) {
        if (sp.precision == 0 && zero_value)
            body.clear();
        else if (body.size() < static_cast<std::size_t>(sp.precision))
            body.insert(0, static_cast<std::size_t>(sp.precision) - body.size(), u'0');
    }
    // The alternate octal form only guarantees a leading zero: "%#o" of 8 gives "010", and "%#.0o"
    // of 0 gives "0" rather than nothing.
    if (conv == 'o' && sp.alt && (body.empty() || body[0] != u'0'))
        body.insert(0, 1, u'0');
    // Zero padding applies only without a precision, so "%05.2d" of 7 gives "   07".
    EmitField(out, sp, prefix, body, sp.precision < 0);
}

void FormatFloat(std::u16string& out, const FieldFormat& sp, char conv, const KCFmtArg* a)
{
    const double v = AsDouble(a);
    const bool upper = conv == 'F' || conv == 'E' || conv == 'G';
    const char lower = static_cast<char>(std::tolower(conv));
    std::u16string_view prefix;
    std::u16string body;
    // signbit also catches -0.0. A NaN never gets a minus sign, even with its sign bit set.
    if (std::signbit(v) && !std::isnan(v))
        prefix = u"-";
    else if (sp.plus)
        prefix = u"+";
    else if (sp.space)
        prefix = u" ";
    const double mag = std::fabs(v);
    bool finite = std::isfinite(v);
    if (!finite) {
        body = std::isnan(v) ? u"nan" : u"inf";
    } else {
        // The default precision is 6, and requests are capped at 1000 digits.
        const int precision = std::min(sp.precision < 0 ? 6 : sp.precision, 1000);
        const std::chars_format fmt = lower == 'f'   ? std::chars_format::fixed
                                      : lower == 'e' ? std::chars_format::scientific
                                                     : std::chars_format::general;
        // The 400 spare chars cover the 309 integer digits of the largest double in fixed
        // notation, plus the point, so to_chars cannot run out of room.
        std::string buf(static_cast<std::size_t>(precision) + 400, '\0');
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), mag, fmt, precision);
        buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
        // With '#' and precision 0, f and e still show a decimal point, inserted before any
        // exponent: "%#.0e" of 3 gives "3.e+00".
        if (sp.alt && lower != 'g' && precision == 0 && buf.find('.') == std::string::npos) {
            const std::size_t epos = std::min(buf.find('e'), buf.size());
            buf = buf.substr(0, epos) + "." + buf.substr(epos);
        }
        body = Widen(buf);
        // A number that prints as zero reads as zero: "0.0", never "-0.0".
        const std::size_t mantissa = std::min(buf.find('e'), buf.size());
        // Only the mantissa is checked for characters other than '0' and '.'. So -0.0001 with
        // "%.2f" prints "0.00", and its minus gives way to '+' or ' ' when those flags are set.
        if (prefix == u"-" && buf.find_first_not_of("0.", 0) >= mantissa)
            prefix = sp.plus ? u"+" : (sp.space ? u" " : u"");
    }
    // Upper-case conversions raise every letter, including "inf", "nan" and the exponent's "e".
    if (upper)
        std::transform(body.begin(), body.end(), body.begin(),
                       [](char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; });
    EmitField(out, sp, prefix, body, finite);
}

// Values above 0x10FFFF and surrogate code points become U+FFFD. Code points from 0x10000 up are
// split into a pair: U+1F600 gives 0xD83D 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// A UTF-8 argument is decoded first, and a null string prints "(null)". A number or a missing
// argument prints only the padding.
void FormatString(std::u16string& out, const FieldFormat& sp, const KCFmtArg* a)
{
    std::u16string text;
    if (a && a->kind == KCFmtArg::Kind::Str16)
        text = a->s16 ? std::u16string(a->s16) : std::u16string(u"(null)");
    else if (a && a->kind == KCFmtArg::Kind::Str8)
        text = a->s8 ? KCFromUtf8(a->s8) : std::u16string(u"(null)");
    if (sp.precision >= 0 && text.size() > static_cast<std::size_t>(sp.precision)) {
        std::size_t n = static_cast<std::size_t>(sp.precision);
        // Precision counts UTF-16 units. A cut that would keep a lone high surrogate drops it too,
        // so "%.1s" of a character above U+FFFF gives empty text.
        if (n > 0 && IsHighSurrogate(text[n - 1]))
            --n;
        text.resize(n);
    }
    FieldFormat s = sp;
    // Text fields pad with spaces even under the '0' flag.
    s.zero = false;
    EmitField(out, s, u"", text, false);
}

void FormatChar(std::u16string& out, const FieldFormat& sp, const KCFmtArg* a)
{
    std::u16string text;
    // The mask keeps 21 bits. A char of -1 reads as 0xFFFFFFFF, masks to 0x1FFFFF and prints
    // U+FFFD.
    AppendCodePoint(text, static_cast<char32_t>(AsUnsigned(a) & 0x1FFFFF));
    FieldFormat s = sp;
    s.zero = false;
    EmitField(out, s, u"", text, false);
}

}  // namespace

std::u16string KCFormatStringV(const char16_t* fmt, std::span<const KCFmtArg> args)
{
    std::u16string out;
    if (!fmt)
        return out;
    std::size_t next = 0;
    // Past the last argument it returns null, which every reader turns into 0 or empty text.
    auto take = [&]() -> const KCFmtArg* { return next < args.size() ? &args[next++] : nullptr; };
    for (const char16_t* p = fmt; *p;) {
        if (*p != u'%') {
            out.push_back(*p++);
            continue;
        }
        const char16_t* start = p++;
        FieldFormat sp;
        for (;; ++p) {
            if (*p == u'-') sp.left = true;
            else if (*p == u'+') sp.plus = true;
            else if (*p == u' ') sp.space = true;
            else if (*p == u'0') sp.zero = true;
            else if (*p == u'#') sp.alt = true;
            else break;
        }
        if (*p == u'*') {
            const long long w = AsSigned(take());
            // A negative '*' width means left-justify with its magnitude, as in printf. Widths are
            // capped at 4096, also while digits are read, so the int cannot overflow.
            if (w < 0) {
                sp.left = true;
                sp.width = static_cast<int>(std::min(-w, 4096ll));
            } else {
                sp.width = static_cast<int>(std::min(w, 4096ll));
            }
            ++p;
        } else {
            while (*p >= u'0' && *p <= u'9') {
                sp.width = std::min(sp.width * 10 + (*p - u'0'), 4096);
                ++p;
            }
        }
        // A '.' without digits sets precision 0; a negative '*' precision counts as none.
        if (*p == u'.') {
            ++p;
            sp.precision = 0;
            if (*p == u'*') {
                const long long pr = AsSigned(take());
                sp.precision = pr < 0 ? -1 : static_cast<int>(std::min(pr, 4096ll));
                ++p;
            } else {
                while (*p >= u'0' && *p <= u'9') {
                    sp.precision = std::min(sp.precision * 10 + (*p - u'0'), 4096);
                    ++p;
                }
            }
        }
        // Length modifiers are skipped because each KCFmtArg already carries its type.
        while (*p == u'h' || *p == u'l' || *p == u'L' || *p == u'q' || *p == u'j' || *p == u'z' || *p == u't' ||
               *p == u'I')
            ++p;
        const char16_t conv = *p;
        // A format that ends inside a conversion gets the unfinished spec copied literally, and
        // formatting stops. Arguments taken by '*' stay consumed.
        if (conv == 0) {
            out.append(start, p);
            break;
        }
        ++p;
        switch (conv) {
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
            FormatInteger(out, sp, static_cast<char>(conv), take());
            break;
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
            FormatFloat(out, sp, static_cast<char>(conv), take());
            break;
        case u's': case u'S':
            FormatString(out, sp, take());
            break;
        case u'c': case u'C':
            FormatChar(out, sp, take());
            break;
        // '%%' takes no argument, and any width given before it is ignored.
        case u'%':
            out.push_back(u'%');
            break;
        // An unknown conversion is copied literally with its flags and takes no argument beyond
        // its '*' sizes.
        default:
            out.append(start, p);
            break;
        }
    }
    return out;
}

std::size_t KCFormatV(char16_t* buf, std::size_t cap, const char16_t* fmt, std::span<const KCFmtArg> args)
{
    // The whole result is formatted first and then cut, so the return value is the length kept,
    // not the full length.
    return KCCopyText(buf, cap, KCFormatStringV(fmt, args));
}

std::size_t KCCopyText(char16_t* dst, std::size_t cap, std::u16string_view src)
{
    // Nothing is written when dst is null or cap is 0; otherwise dst is always terminated.
    if (!dst || cap == 0)
        return 0;
    std::size_t n = std::min(src.size(), cap - 1);
    // A cut that falls inside a pair drops the high surrogate: cap 3 with "a" followed by a pair
    // keeps only "a".
    if (n < src.size() && n > 0 && IsHighSurrogate(src[n - 1]))
        --n;
    if (n)
        std::memmove(dst, src.data(), n * sizeof(char16_t));
    dst[n] = 0;
    return n;
}

std::size_t KCTextLength(const char16_t* s, std::size_t cap)
{
    if (!s)
        return 0;
    std::size_t n = 0;
    while (n < cap && s[n])
        ++n;
    return n;
}

// A valid pair is combined into one code point, and a lone surrogate becomes U+FFFD. Example:
// U+00E9 gives C3 A9.
std::string KCToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// A byte that cannot start a sequence gives one U+FFFD, and decoding resumes at the next byte.
std::u16string KCFromUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { AppendCodePoint(out, 0xFFFD); ++i; continue; }
        // A sequence cut off by the end of the input gives one U+FFFD and ends decoding.
        if (extra > 0 && i + extra >= s.size()) {
            AppendCodePoint(out, 0xFFFD);
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A bad continuation byte gives U+FFFD for the lead byte only; the offending byte is read
        // again as a possible lead.
        if (!ok) { AppendCodePoint(out, 0xFFFD); ++i; continue; }
        AppendCodePoint(out, cp);
        i += extra + 1;
    }
    return out;
}

namespace {
// Windows-1252 code points of the bytes 0x80 to 0x9F (0 where the byte is undefined).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

// Writes one byte per UTF-16 unit.
std::string KCToCp1252(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        // Units below 0x80 and from 0xA0 to 0xFF keep their value as the byte. All others are
        // searched in the table, and one it does not hold becomes '?'.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] && kCp1252High[k] == c)
                mapped = static_cast<char>(0x80 + k);
        out.push_back(mapped);
    }
    return out;
}

std::u16string KCFromCp1252(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Only bytes 0x80 to 0x9F go through the table. A byte whose entry is 0 becomes the code
        // point of the same value, and every other byte maps to itself.
        if (c >= 0x80 && c < 0xA0)
            out.push_back(kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : static_cast<char16_t>(c));
        else
            out.push_back(c);
    }
    return out;
}
