/*
 * Decodes one UTF-8 code point with strict checks, and encodes one code point as UTF-8 or as
 * UTF-16. The decoder moves `pos` only on success, so a caller can handle a bad byte on its own
 * and go on. The encoders take the code point as given and check nothing.
 */
#include "platform/KCUtf.h"

bool KCNextUtf8(std::string_view s, std::size_t& pos, std::uint32_t& cp)
{
    if (pos >= s.size())
        return false;
    const auto c = static_cast<unsigned char>(s[pos]);
    int more = 0;
    std::uint32_t v = 0;
    // The lead byte fixes the length. A lone continuation byte (0x80–0xBF) and leads from 0xF8 up
    // fall to the final else and are refused.
    if (c < 0x80) {
        v = c;
    } else if ((c & 0xE0) == 0xC0) {
        v = c & 0x1Fu;
        more = 1;
    } else if ((c & 0xF0) == 0xE0) {
        v = c & 0x0Fu;
        more = 2;
    } else if ((c & 0xF8) == 0xF0) {
        v = c & 0x07u;
        more = 3;
    } else {
        return false;
    }
    // The last byte needed sits at pos+more. For example, a three-byte lead at pos 0 in a two-byte
    // string gives 0+2 >= 2, so the sequence is cut short.
    if (more > 0 && pos + static_cast<std::size_t>(more) >= s.size())
        return false;
    for (int k = 1; k <= more; ++k) {
        const auto cc = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(k)]);
        if ((cc & 0xC0) != 0x80)
            return false;
        v = (v << 6) | (cc & 0x3Fu);
    }
    // The smallest value each length may carry. C0 80 decodes to 0, which is below 0x80, so it is
    // rejected as over-long.
    static const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (v < least[more] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return false;
    cp = v;
    pos += static_cast<std::size_t>(more) + 1;
    return true;
}

void KCAppendUtf8(std::string& out, std::uint32_t c)
{
    // The branch is chosen by value. For example, U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void KCAppendUtf16(std::u16string& out, std::uint32_t cp)
{
    // Splits into a surrogate pair. For example, U+1F600 minus 0x10000 is 0xF600; 0xF600>>10 =
    // 0x3D gives D83D, and 0xF600&0x3FF = 0x200 gives DE00.
    if (cp >= 0x10000) {
        out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}
