/*
 * Text forms of class ids: the UTF-16 reader narrows to ASCII and reuses the constexpr reader, and
 * the writers print the braced upper-case form.
 */
#include "platform/KCClassId.h"

#include <cstdio>

bool KCClassId::Parse(std::u16string_view text, KCClassId& out)
{
    if (text.size() != 38)
        return false;
    std::string narrow(38, ' ');
    for (std::size_t i = 0; i < 38; ++i) {
        // A unit above 0x7F is rejected, as the cast would cut it to one byte.
        if (text[i] > 0x7F)
            return false;
        narrow[i] = static_cast<char>(text[i]);
    }
    return Parse(std::string_view(narrow), out);
}

std::string KCClassId::ToString() const
{
    // 38 characters plus the terminator fit.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(data1),
                  unsigned{data2}, unsigned{data3}, unsigned{data4[0]}, unsigned{data4[1]}, unsigned{data4[2]},
                  unsigned{data4[3]}, unsigned{data4[4]}, unsigned{data4[5]}, unsigned{data4[6]}, unsigned{data4[7]});
    return buf;
}

std::u16string KCClassId::ToText16() const
{
    const std::string s = ToString();
    return std::u16string(s.begin(), s.end());
}
