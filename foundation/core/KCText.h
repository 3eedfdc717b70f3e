#pragma once
// UTF-16 texts and locale-independent printf-style formatting.
//
// Stored wide texts are UTF-16 (char16_t); wchar_t is 32-bit here and never used.
// Formatting never depends on the process locale: numbers are written as the C locale's
// printf writes them, except that a real number that prints as zero has no minus sign ("0.0",
// never "-0.0").

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of a printf-style format, typed at the call site.
struct KCFmtArg {
    enum class Kind { Int, UInt, Double, Str16, Str8, Char };
    Kind kind;
    union {
        long long i;
        unsigned long long u;
        double d;
        const char16_t* s16;
        const char* s8;
    };

    KCFmtArg(char16_t c) : kind(Kind::Char), u(c) {}
    KCFmtArg(char c) : kind(Kind::Int), i(c) {}
    KCFmtArg(bool b) : kind(Kind::Int), i(b ? 1 : 0) {}
    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T>)
    KCFmtArg(T v) : kind(Kind::Int), i(v) {}
    template <class T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, char16_t> &&
                 !std::is_same_v<T, bool>)
    KCFmtArg(T v) : kind(Kind::UInt), u(v) {}
    template <class T>
        requires std::is_enum_v<T>
    KCFmtArg(T v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
    KCFmtArg(double v) : kind(Kind::Double), d(v) {}
    KCFmtArg(float v) : kind(Kind::Double), d(v) {}
    KCFmtArg(const char16_t* s) : kind(Kind::Str16), s16(s) {}
    KCFmtArg(char16_t* s) : kind(Kind::Str16), s16(s) {}
    KCFmtArg(const std::u16string& s) : kind(Kind::Str16), s16(s.c_str()) {}
    KCFmtArg(const char* s) : kind(Kind::Str8), s8(s) {}
};

// Formats into buf (capacity cap, terminator included). Supports the flags - 0 + blank and #,
// width and precision (also *), length modifiers (ignored), and the conversions
// d i u x X o f F e E g G c s %. "%s" takes a UTF-16 string (a char* is read as UTF-8).
// An over-long result is cut, never inside a surrogate pair; the buffer is always
// terminated when cap > 0. Returns the length written, without the terminator.
std::size_t KCFormatV(char16_t* buf, std::size_t cap, const char16_t* fmt, std::span<const KCFmtArg> args);

// The same into a string, uncut.
std::u16string KCFormatStringV(const char16_t* fmt, std::span<const KCFmtArg> args);

template <class... A>
std::size_t FormatText(char16_t* buf, std::size_t cap, const char16_t* fmt, const A&... args)
{
    const KCFmtArg list[sizeof...(A) + 1] = {KCFmtArg(args)..., KCFmtArg(0)};
    return KCFormatV(buf, cap, fmt, std::span<const KCFmtArg>(list, sizeof...(A)));
}

template <class... A>
std::u16string KCFormatString(const char16_t* fmt, const A&... args)
{
    const KCFmtArg list[sizeof...(A) + 1] = {KCFmtArg(args)..., KCFmtArg(0)};
    return KCFormatStringV(fmt, std::span<const KCFmtArg>(list, sizeof...(A)));
}

// Copies src into a fixed buffer of cap units (terminator included), cutting it to cap - 1
// units, never inside a surrogate pair. Returns the length written.
std::size_t KCCopyText(char16_t* dst, std::size_t cap, std::u16string_view src);

// Length of a terminated UTF-16 text, at most cap (for fixed buffers that may lack one).
std::size_t KCTextLength(const char16_t* s, std::size_t cap = SIZE_MAX);

std::string KCToUtf8(std::u16string_view s);
std::u16string KCFromUtf8(std::string_view s);

// Windows-1252, the 8-bit text of old project and export files.
std::string KCToCp1252(std::u16string_view s);
std::u16string KCFromCp1252(std::string_view s);
