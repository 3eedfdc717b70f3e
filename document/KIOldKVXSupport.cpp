/*
 * Imports an old project from a .kvx text file into this object's fields. LoadText reads the whole
 * file into one NUL-terminated buffer and normalises its blanks. FindSection and FindKey then
 * locate "[section]" headers and key lines by scanning that buffer, and ReadString, ReadInt and
 * ReadDouble build on them. ImportOldProject is the only caller that needs this order: load, read
 * the values into the record, then free the text. Any read made without loaded text returns
 * KIOLD_NO_TEXT.
 */
#include "document/KIOldKVXSupport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "foundation/core/KCText.h"
#include "platform/KCReadFile.h"
#include "platform/KCSafeSave.h"

namespace {

// Sections and keys as the old files hold them (Windows-1252: 0xDF is 'ß', 0xE4 'ä').
constexpr const char* kSecProgram = "Programminfo";
constexpr const char* kKeyProgram = "Programmname";
constexpr const char* kProgramName = "KALVORN St 3";
constexpr const char* kSecFile = "Dateiinfo";
constexpr const char* kKeyClient = "Client";
constexpr const char* kSecPaths = "Paths";
constexpr const char* kKeyOutputPath = "OutputPath";
constexpr const char* kSecTypes = "Typen";
constexpr const char* kKeyPlanType = "Grundri\xDF" "Typ";
constexpr const char* kSecWalkingLine = "Lauflinie";
constexpr const char* kKeyDirection = "Laufrichtung";
// The literal is split because 'e' is a hex digit and would otherwise be taken into the escape.
constexpr const char* kSecWalls = "Wandma\xDF" "e";
constexpr const char* kSecBuilding = "Geb\xE4" "udedaten";
constexpr const char* kSecSteps = "Stufen";

// ReadString copies at most this many characters and then writes a terminator after them, so a
// buffer of KIOLD_VALUE_CAP characters always has room.
constexpr std::size_t kValueMax = KIOLD_VALUE_CAP - 2;  // characters a value keeps

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Stair kind, flight count and landing code of a plan type; false for a type that is refused.
bool PlanType(int type, int& kind, int& flights, int& landing)
{
    struct Row {
        int first, last, kind, flights, landing;
    };
    static const Row rows[] = {
        {11, 11, 2000, 1, 0}, {12, 13, 2000, 2, 2}, {14, 14, 2000, 3, 5},
        {21, 22, 1000, 2, 0}, {23, 24, 1000, 3, 0}, {31, 31, 3000, 0, 0},
    };
    for (const Row& r : rows)
        if (type >= r.first && type <= r.last) {
            kind = r.kind;
            flights = r.flights;
            landing = r.landing;
            return true;
        }
    return false;
}

}  // namespace

KIOldKVXSupport::KIOldKVXSupport() = default;

// Returns null when the path cannot be converted or the bounded read fails. The copy gets a
// terminator because every scanner below stops at '\0', so a NUL byte inside the file ends the
// text early.
std::unique_ptr<char[]> KIOldKVXSupport::ReadWholeFile(std::u16string_view path)
{
    std::filesystem::path p;
    std::string bytes;
    if (!KCPathFromUtf16(path, p) || !KCReadFileBounded(p, KIOLD_MAX_FILE, bytes))
        return nullptr;
    std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
    std::memcpy(text.get(), bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    return text;
}

// The old text is freed first, so a refused path leaves nothing loaded. Only the ".kvx" and ".KVX"
// spellings pass, and the size test demands at least one character before the extension. Tabs
// become spaces before collapsing so that mixed runs shrink to one blank, and collapsing runs
// first so that at most one blank follows a line break.
int KIOldKVXSupport::LoadText(std::u16string_view path)
{
    FreeText();
    if (path.size() < 5 || !(path.ends_with(u".kvx") || path.ends_with(u".KVX")))
        return -1;
    m_text = ReadWholeFile(path);
    if (!m_text)
        return -1;
    for (char* p = m_text.get(); *p; ++p)
        if (*p == '\t')
            *p = ' ';
    CollapseBlanks();
    RemoveLineStartBlanks();
    return 0;
}

// Works in place, because the write position never passes the read position. For example, "a   b"
// becomes "a b", and a single leading blank is kept.
void KIOldKVXSupport::CollapseBlanks()
{
    if (!m_text)
        return;
    char* out = m_text.get();
    for (const char* in = m_text.get(); *in; ++in)
        if (*in != ' ' || out == m_text.get() || out[-1] != ' ')
            *out++ = *in;
    *out = '\0';
}

// Drops the one blank that may follow a CR LF pair, so "x\r\n y" becomes "x\r\ny". A blank after a
// lone LF stays. This relies on CollapseBlanks having left at most one blank there.
void KIOldKVXSupport::RemoveLineStartBlanks()
{
    if (!m_text)
        return;
    char* out = m_text.get();
    char prev = '\0';
    for (const char* in = m_text.get(); *in; ++in) {
        *out++ = *in;
        if (prev == '\r' && *in == '\n' && in[1] == ' ')
            ++in;
        prev = *in;
    }
    *out = '\0';
}

void KIOldKVXSupport::FreeText() { m_text.reset(); }

// Returns a pointer to the section name just past the '['. Only the name's length is compared, so
// the first header that begins with the name matches.
const char* KIOldKVXSupport::FindSection(const char* name) const
{
    if (!m_text || !name)
        return nullptr;
    const std::size_t n = std::strlen(name);
    // A line start: the text's start, or behind one CR and one LF.
    auto header = [&](const char* q) -> const char* {
        if (*q == '\r')
            ++q;
        if (*q == '\n')
            ++q;
        return *q == '[' && std::strncmp(q + 1, name, n) == 0 ? q + 1 : nullptr;
    };
    const char* p = m_text.get();
    if (const char* s = header(p))
        return s;
    for (; *p; ++p)
        if (IsLineBreak(*p))
            if (const char* s = header(p))
                return s;
    return nullptr;
}

// Scans line by line from the section and stops at the next line that starts with '['. Keys are
// found only at a line start, which holds because line-start blanks were removed.
const char* KIOldKVXSupport::FindKey(const char* section, const char* key) const
{
    if (!m_text || !section || !key)
        return nullptr;
    const std::size_t n = std::strlen(key);
    for (const char* p = section; *p; ++p) {
        if (!IsLineBreak(*p))
            continue;
        const char* line = p + 1;
        if (*line == '\n')
            ++line;
        if (*line == '[')
            return nullptr;
        // The whole key: "sd" does not find "sdx=5".
        if (std::strncmp(line, key, n) == 0 && (line[n] == ' ' || line[n] == '='))
            return line;
    }
    return nullptr;
}

// Skips blanks, any number of '=' signs and blanks again, then copies up to the line end. For
// example, "sd = 40" yields "40". Trailing blanks stay in the value.
int KIOldKVXSupport::ReadString(const char* section, const char* key, char* buffer) const
{
    if (!m_text || !section || !key || !buffer)
        return KIOLD_NO_TEXT;
    const char* s = FindSection(section);
    if (!s)
        return KIOLD_NO_SECTION;
    const char* p = FindKey(s, key);
    if (!p)
        return KIOLD_NO_KEY;
    p += std::strlen(key);
    while (*p == ' ')
        ++p;
    while (*p == '=')
        ++p;
    while (*p == ' ')
        ++p;
    std::size_t n = 0;
    while (n < kValueMax && p[n] && !IsLineBreak(p[n])) {
        buffer[n] = p[n];
        ++n;
    }
    buffer[n] = '\0';
    return KIOLD_FOUND;
}

namespace {

// The leading number of a value: 0 when the value does not begin with a decimal number (no
// "inf", "nan" or hexadecimal), false when the number is out of range.
template <class T>
bool LeadingNumber(const char* value, T& v)
{
    v = T(0);
    const char* p = value[0] == '+' ? value + 1 : value;
    const char* digits = *p == '-' ? p + 1 : p;
    const bool number = (*digits >= '0' && *digits <= '9') ||
                        (std::is_floating_point_v<T> && *digits == '.' && digits[1] >= '0' && digits[1] <= '9');
    if (!number)
        return true;
    // from_chars stops at the first character that does not fit, so "12.5" read as an int gives 12
    // and "40mm" gives 40. A plus sign was skipped above because from_chars rejects it.
    const auto [end, ec] = std::from_chars(p, p + std::strlen(p), v);
    (void)end;
    return ec != std::errc::result_out_of_range;
}

// An overflowing number returns def and reports KIOLD_NO_KEY. A value that is not a number at all
// is still KIOLD_FOUND and reads as 0, not as def, so "sd = abc" gives 0.
template <class T>
T ReadNumber(const KIOldKVXSupport& k, const char* section, const char* key, T def, int* result)
{
    char value[KIOLD_VALUE_CAP];
    int code = k.ReadString(section, key, value);
    T v = def;
    if (code == KIOLD_FOUND && !LeadingNumber(value, v))
        code = KIOLD_NO_KEY;
    if (result)
        *result = code;
    return code == KIOLD_FOUND ? v : def;
}

}  // namespace

int KIOldKVXSupport::ReadInt(const char* section, const char* key, int def, int* result) const
{
    return ReadNumber(*this, section, key, def, result);
}

double KIOldKVXSupport::ReadDouble(const char* section, const char* key, double def, int* result) const
{
    return ReadNumber(*this, section, key, def, result);
}

void KIOldKVXSupport::ClearRecord()
{
    m_client = 0;
    std::fill(std::begin(m_path), std::end(m_path), u'\0');
    std::fill(std::begin(m_output_path), std::end(m_output_path), u'\0');
    m_kind = m_type = m_landing_code = m_run_direction = 0;
    m_storey_height = m_undercut = m_step_thickness = 0.0;
    std::fill(std::begin(m_lengths), std::end(m_lengths), 0.0);
    std::fill(std::begin(m_widths), std::end(m_widths), 0.0);
    std::fill(std::begin(m_wall_angles), std::end(m_wall_angles), 0.0);
}

// Fields are written as they are read, so a refused file can leave some of them changed. m_client
// is reset first and takes the file's value only on success. A missing program name becomes
// "default", which never matches, so the file is refused.
int KIOldKVXSupport::ImportOldProject(std::u16string_view path)
{
    KCCopyText(m_path, KIOLD_PATH_CAP, path);
    m_client = 0;
    if (LoadText(path) != 0)
        return -1;

    char value[KIOLD_VALUE_CAP];
    if (ReadString(kSecProgram, kKeyProgram, value) != KIOLD_FOUND)
        std::strcpy(value, "default");
    if (std::strcmp(value, kProgramName) != 0)
        return -1;

    int code = 0;
    const int client = ReadInt(kSecFile, kKeyClient, 0, &code);

    m_output_path[0] = u'\0';
    if (ReadString(kSecPaths, kKeyOutputPath, value) == KIOLD_FOUND)
        KCCopyText(m_output_path, KIOLD_PATH_CAP, KCFromCp1252(value));

    const int plan = ReadInt(kSecTypes, kKeyPlanType, -1, &code);
    // Out-of-range plan values are refused before the table is consulted. Note that PlanType
    // writes the flight count into m_type.
    if (plan < 11 || plan > 31 || !PlanType(plan, m_kind, m_type, m_landing_code))
        return -1;

    // Only an exact -1 gives -1. Any other value, or a missing key, gives 1.
    m_run_direction = ReadInt(kSecWalkingLine, kKeyDirection, 1, &code) == -1 ? -1 : 1;

    const char* wall_keys[2] = {"winl", "winr"};
    for (int i = 0; i < 2; ++i) {
        const double a = ReadDouble(kSecWalls, wall_keys[i], -1.0, &code);
        // A missing angle reads as -1, and any angle not strictly between 45 and 135 becomes 90.
        m_wall_angles[i] = a > 45.0 && a < 135.0 ? a : 90.0;
    }

    // A required value: missing (read as -1) or below 0 refuses the file.
    bool refused = false;
    auto required = [&](const char* section, const char* key) {
        const double v = ReadDouble(section, key, -1.0, &code);
        if (v < 0.0)
            refused = true;
        return v;
    };
    std::fill(std::begin(m_lengths), std::end(m_lengths), 4000.0);
    static const char* const length_keys[4][3] = {
        {"dSpindel", "dWand", nullptr}, {"bo", nullptr, nullptr}, {"bo", "bl", nullptr}, {"bl", "bo", "br"}};
    // m_type is 0 to 3 for every table row and picks the row of length keys. For example, plan 31
    // (0 flights) reads dSpindel and dWand, and plan 11 reads only bo, so the other lengths keep
    // 4000.
    if (m_type > 3)
        return -1;
    for (int i = 0; i < 3 && length_keys[m_type][i]; ++i)
        m_lengths[i] = required(kSecWalls, length_keys[m_type][i]);
    if (refused)
        return -1;
    // With bo 1000 and bl 2000, plan 13 ends with 2000 then 1000.
    if (plan == 13 || plan == 22)
        std::swap(m_lengths[0], m_lengths[1]);

    m_storey_height = required(kSecBuilding, "gh");
    if (refused)
        return -1;
    const double sd = ReadDouble(kSecSteps, "sd", -1.0, &code);
    // A thickness of 1 or less, or a missing one, takes 40. An undercut below 0, or a missing one,
    // takes 30.
    m_step_thickness = sd > 1.0 ? sd : 40.0;
    const double us = ReadDouble(kSecSteps, "us", -1.0, &code);
    m_undercut = us >= 0.0 ? us : 30.0;
    const double sb = required(kSecSteps, "sb");
    if (refused)
        return -1;
    // The single step width is copied into every width entry.
    std::fill(std::begin(m_widths), std::end(m_widths), sb);

    FreeText();
    m_client = client;
    return 0;
}
