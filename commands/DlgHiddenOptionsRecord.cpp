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

// A build date as the compiler writes it ("Dec 16 2026", "Sep  8 2012") in the program's own
// form "16.12.2026"; any other text stands as it is.
std::u16string ShownDate(std::u16string_view date)
{
    static constexpr std::u16string_view kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                      u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    if (date.size() != 11 || date[3] != u' ' || date[6] != u' ')
        return std::u16string(date);
    int month = 0;
    while (month < 12 && date.substr(0, 3) != kMonths[month])
        ++month;
    const std::u16string_view day = date.substr(4, 2), year = date.substr(7, 4);
    const bool day_ok = IsDigit(day[1]) && (day[0] == u' ' || IsDigit(day[0]));
    const bool year_ok = IsDigit(year[0]) && IsDigit(year[1]) && IsDigit(year[2]) && IsDigit(year[3]);
    if (month == 12 || !day_ok || !year_ok)
        return std::u16string(date);
    std::u16string shown;
    shown += day[0] == u' ' ? u'0' : day[0];
    shown += day[1];
    shown += u'.';
    shown += static_cast<char16_t>(u'0' + (month + 1) / 10);
    shown += static_cast<char16_t>(u'0' + (month + 1) % 10);
    shown += u'.';
    shown += year;
    return shown;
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
    // The value after the date key is the build date, written as the program writes dates.
    std::u16string shown;
    std::size_t from = 0;
    bool date = false;
    auto value = [&](std::u16string_view v) { shown.append(date ? ShownDate(v) : std::u16string(v)); };
    for (const auto& [key, german] : kKeys) {
        const std::size_t at = stored.find(key, from);
        if (at == std::u16string_view::npos)
            break;
        value(stored.substr(from, at - from));
        shown.append(german);
        date = key == kKeys[0].first;
        from = at + key.size();
    }
    value(stored.substr(from));
    return shown;
}
