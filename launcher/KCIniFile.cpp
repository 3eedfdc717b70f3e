/*
 * Parses INI text into one flat map: Load reads the file under a size limit and hands the bytes to
 * Parse, which splits lines, tracks the current section and stores each pair under the folded
 * section, a newline and the folded key. Find and Get build that same composite key from their
 * arguments, so lookups trim and fold exactly as parsing did.
 */
#include "launcher/KCIniFile.h"

#include <fstream>

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A trailing '\r' is dropped too, so CRLF files give the same lines as LF ones once Parse has
    // split at '\n'.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string KCIniFile::Fold(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool KCIniFile::Load(const std::filesystem::path& path)
{
    m_values.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // One byte beyond the limit is read, so an oversized file shows up as n > kMaxFileBytes: a
    // file of exactly 65536 bytes passes, one of 65537 is refused.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return false;
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n > kMaxFileBytes)
        return false;
    text.resize(n);
    Parse(text);
    return true;
}

void KCIniFile::Parse(std::string_view text)
{
    m_values.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string section;
    bool in_section = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A '[' line without ']' clears in_section, so pairs after it are skipped until the
            // next valid header, just as pairs before the first header are.
            in_section = close != std::string_view::npos;
            if (in_section)
                section = Fold(Trim(line.substr(1, close - 1)));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!in_section || eq == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty())
            continue;
        std::string_view value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        m_values.emplace(section + '\n' + Fold(key), std::string(value));
    }
}

std::optional<std::string> KCIniFile::Find(std::string_view section, std::string_view key) const
{
    const auto it = m_values.find(Fold(Trim(section)) + '\n' + Fold(Trim(key)));
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::string KCIniFile::Get(std::string_view section, std::string_view key, std::string_view def) const
{
    if (auto v = Find(section, key))
        return *v;
    return std::string(def);
}
