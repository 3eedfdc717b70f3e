/*
 * Holds a class id as its four fields, compared member by member, and reads it from text at
 * compile time or run time; KCMakeClassId turns a malformed literal into a compile error.
 */
#pragma once
// Class and interface identifiers of the component layer: 128-bit ids written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex when printed; either case is read).

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

struct KCClassId {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const KCClassId&, const KCClassId&) = default;
    friend constexpr auto operator<=>(const KCClassId&, const KCClassId&) = default;

    // Reads "{8-4-4-4-12}"; false (out unchanged) for anything else.
    static constexpr bool Parse(std::string_view text, KCClassId& out);
    static bool Parse(std::u16string_view text, KCClassId& out);

    std::string ToString() const;
    std::u16string ToText16() const;
};

constexpr bool KCClassId::Parse(std::string_view t, KCClassId& out)
{
    // 38 = 32 hex digits + 4 dashes + 2 braces; the dashes sit at 9, 14, 19 and 24.
    if (t.size() != 38 || t[0] != '{' || t[37] != '}' || t[9] != '-' || t[14] != '-' || t[19] != '-' || t[24] != '-')
        return false;
    std::uint8_t bytes[16] = {};
    int n = 0;
    for (std::size_t i = 1; i < 37; ++i) {
        if (i == 9 || i == 14 || i == 19 || i == 24)
            continue;
        const char c = t[i];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return false;
        // n counts the 32 digits; digits 2k and 2k+1 form byte k, high nibble first: "A1" gives
        // 0x0A, then 0x0A*16+1 = 0xA1.
        bytes[n / 2] = static_cast<std::uint8_t>(bytes[n / 2] * 16 + d);
        ++n;
    }
    KCClassId id;
    // The bytes go in text order, most significant first.
    id.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
    id.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    id.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int k = 0; k < 8; ++k)
        id.data4[k] = bytes[8 + k];
    out = id;
    return true;
}

// An id from a literal, checked when compiled.
consteval KCClassId KCMakeClassId(const char* text)
{
    KCClassId id;
    std::size_t n = 0;
    while (text[n])
        ++n;
    if (!KCClassId::Parse(std::string_view(text, n), id))
        throw "malformed class id";
    return id;
}
