#include "commands/DlgHiddenOptionsRecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

constexpr int kFactorMin = 501;
constexpr int kFactorMax = 1999;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The run of digits at `pos` as a number; a run too long for any factor reads as out of range.
long long ReadDigits(std::u16string_view text, std::size_t& pos)
{
    long long value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        if (value < 1'000'000'000)
            value = value * 10 + (text[pos] - u'0');
    return value;
}

}  // namespace

std::u16string KCFormatCorrectionText(int txt_mv, int txt_scl, int pbd_mv)
{
    std::u16string text;
    for (const int v : {txt_mv, txt_scl, pbd_mv}) {
        if (!text.empty())
            text += u',';
        for (const char c : std::to_string(v))
            text += static_cast<char16_t>(c);
    }
    return text;
}

int KCReadCorrectionText(std::u16string_view text, int& txt_mv, int& txt_scl, int& pbd_mv)
{
    std::array<std::optional<long long>, 3> numbers;
    std::size_t pos = 0;
    // the first: white space and a sign, then the digits (no digits: the value 0)
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    const long long first = ReadDigits(text, pos);
    numbers[0] = negative ? -first : first;
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        while (pos < text.size() && !IsDigit(text[pos]))
            ++pos;
        if (pos >= text.size())
            break;
        numbers[i] = ReadDigits(text, pos);
    }
    int replaced = 0;
    int* factors[3] = {&txt_mv, &txt_scl, &pbd_mv};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] && *numbers[i] >= kFactorMin && *numbers[i] <= kFactorMax) {
            *factors[i] = static_cast<int>(*numbers[i]);
            ++replaced;
        }
    }
    return replaced;
}

std::u16string KCShownSystemText(std::u16string_view stored)
{
    if (stored == u"NOT SPECIFIED HERE")
        return u"nicht angegeben";
    static constexpr std::pair<std::u16string_view, std::u16string_view> kKeys[] = {
        {u"DATE: ", u"Datum: "}, {u", TIME: ", u", Uhrzeit: "}, {u", SYSTEM: ", u", System: "},
        {u", VERSION: ", u", Version: "}};
    // Only the stored form is rewritten, key by key in its order; any other text stands as it is.
    if (!stored.starts_with(kKeys[0].first))
        return std::u16string(stored);
    std::u16string shown;
    std::size_t from = 0;
    for (const auto& [key, german] : kKeys) {
        const std::size_t at = stored.find(key, from);
        if (at == std::u16string_view::npos)
            break;
        shown.append(stored.substr(from, at - from)).append(german);
        from = at + key.size();
    }
    shown.append(stored.substr(from));
    return shown;
}
