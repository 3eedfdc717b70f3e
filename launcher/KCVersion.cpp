/*
 * Checks version texts one character at a time and compares two versions group by group as decimal
 * numbers without converting them to integers. Leading zeros are stripped from each group, so
 * group length decides first and equal lengths compare character by character. Because nothing is
 * parsed into an integer type, a group longer than any integer type can hold still compares
 * correctly.
 */
#include "launcher/KCVersion.h"

#include <vector>

namespace {

// The groups of a version, each without its leading zeros.
std::vector<std::string_view> Groups(std::string_view text)
{
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t dot = text.find('.');
        std::string_view g = text.substr(0, dot);
        // At least one character stays, so "000" becomes "0" and "007" becomes "7"; an empty group
        // from text such as "6..2", which KCVersionProblem refuses, stays empty.
        while (g.size() > 1 && g.front() == '0')
            g.remove_prefix(1);
        out.push_back(g);
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return out;
}

}  // namespace

bool KCIsVersion(std::string_view text)
{
    return KCVersionProblem(text) == nullptr;
}

const char* KCVersionProblem(std::string_view text)
{
    if (text.empty())
        return "the version is empty";
    if (text.size() > KC_VERSION_MAX_CHARS)
        return "the version is longer than 32 characters";
    // groups counts the dots plus one. digit_before is reset at each dot, so a leading dot or
    // "6..2" fails at the second dot, and "6.2." fails after the loop with "ends with a dot".
    int groups = 1;
    bool digit_before = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit_before = true;
        } else if (c == '.' && digit_before) {
            digit_before = false;
            ++groups;
        } else if (c == '.') {
            return "a dot of the version has no digit before it";
        } else {
            return "the version holds a character other than a digit or a dot";
        }
    }
    if (!digit_before)
        return "the version ends with a dot";
    if (groups > KC_VERSION_MAX_GROUPS)
        return "the version has more than six groups of digits";
    return nullptr;
}

int KCCompareVersions(std::string_view a, std::string_view b)
{
    const std::vector<std::string_view> ga = Groups(a);
    const std::vector<std::string_view> gb = Groups(b);
    for (std::size_t k = 0; k < ga.size() || k < gb.size(); ++k) {
        // A missing group counts as "0", so "6.2" against "6.2.0" ends by comparing "0" with "0"
        // and returns 0.
        const std::string_view x = k < ga.size() ? ga[k] : std::string_view("0");
        const std::string_view y = k < gb.size() ? gb[k] : std::string_view("0");
        // without leading zeros, the longer number is the greater
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        // Same-length digit strings compare lexically in numeric order: "12" against "19" gives
        // -1.
        if (const int c = x.compare(y); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}
