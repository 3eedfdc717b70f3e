/*
 * Turns the argument list into a KCCommandLine. SwitchOf sorts each argument into a print switch,
 * a "/pt" switch, one of the other switches or a plain argument. The first plain argument becomes
 * the file. After "/pt", the next plain argument becomes the printer. Any of the other switches
 * discards the file, so a new project is made.
 */
#include "app/core/KCCommandLine.h"

#include <array>
#include <string_view>

namespace {

enum class Switch { None, Print, PrintTo, Other };

// Only ASCII A to Z are folded; any other character is compared as it is.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualsNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

Switch SwitchOf(const std::u16string& arg)
{
    // A lone "/" or "-" is too short to be a switch, so it counts as a plain argument and can
    // become the file.
    if (arg.size() < 2 || (arg[0] != u'/' && arg[0] != u'-'))
        return Switch::None;
    const std::u16string_view name = std::u16string_view(arg).substr(1);
    if (EqualsNoCase(name, u"p"))
        return Switch::Print;
    if (EqualsNoCase(name, u"pt"))
        return Switch::PrintTo;
    static constexpr std::array<std::u16string_view, 7> others = {
        u"dde", u"automation", u"embedding", u"register", u"regserver", u"unregister", u"unregserver"};
    for (std::u16string_view o : others)
        if (EqualsNoCase(name, o))
            return Switch::Other;
    return Switch::None;
}

}  // namespace

KCCommandLine KCParseCommandLine(const std::vector<std::u16string>& args)
{
    KCCommandLine line;
    bool other = false;
    bool print_to = false;
    int params = 0;  // plain arguments after the file (printer name, driver, port)
    for (const std::u16string& arg : args) {
        switch (SwitchOf(arg)) {
        case Switch::Print:
            break;
        case Switch::PrintTo:
            print_to = true;
            break;
        case Switch::Other:
            other = true;
            break;
        case Switch::None:
            // Under "/pt", only the first plain argument after the file is kept as the printer;
            // driver and port are counted but dropped.
            if (line.m_file.empty())
                line.m_file = arg;
            else if (print_to && params++ == 0)
                line.m_printer = arg;
            break;
        }
    }
    // For example, {"/p", "a.stp"} gives FileOpen with "a.stp", while {"/dde", "a.stp"} gives
    // FileNew with an empty file.
    if (!line.m_file.empty() && !other)
        line.m_command = KCCommandLine::Command::FileOpen;
    else
        line.m_file.clear();
    return line;
}
