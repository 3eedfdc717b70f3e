#pragma once
// A reader of INI files ("[section]" lines and "key=value" lines), for the update information
// the server sends. Section and key names compare without regard to ASCII case; blanks around
// names and values are dropped, and one pair of quotes around a value too; lines that begin
// with ';' are comments. The first of two equal keys counts. Values are the file's bytes.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KCIniFile {
public:
    // The largest file read; bigger files are refused.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // Reads a file; false (the reader empty) when it cannot be read or is over kMaxFileBytes.
    bool Load(const std::filesystem::path& path);
    // Reads a text.
    void Parse(std::string_view text);

    // The value of a key, or nothing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // The value of a key, or `def`.
    std::string Get(std::string_view section, std::string_view key, std::string_view def) const;

private:
    static std::string Fold(std::string_view name);
    // folded "section\nkey" -> value
    std::map<std::string, std::string> m_values;
};
