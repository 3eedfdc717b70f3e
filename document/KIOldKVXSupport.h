#pragma once
// Import of old text projects (".kvx"): INI-style files of the program's earlier generation,
// in Windows-1252. The import area reads the plan type, the run direction, the wall measures,
// the storey height and the step values into a small record; the document's old-project
// command builds a stair from it. A file the import refuses is then tried as a project file,
// whose checks give the message the user sees: the import itself shows nothing.
//
// The text is read whole (a regular file of at most 1 MiB), tabs become blanks, runs of blanks
// become one, and the blank right after each line break (CR LF) is removed. Sections and keys
// are 8-bit texts (Windows-1252, as the file holds them).

#include <cstddef>
#include <memory>
#include <string_view>

#include "geometry/KIObject.h"

inline constexpr int KIOLD_PATH_CAP = 261;            // path and output path, terminator included
inline constexpr std::size_t KIOLD_VALUE_CAP = 1024;  // value buffer of ReadString
inline constexpr std::size_t KIOLD_MAX_FILE = 1u << 20;

// Results of ReadString (and the result codes of ReadInt and ReadDouble).
inline constexpr int KIOLD_FOUND = 0;
inline constexpr int KIOLD_NO_SECTION = 1;
inline constexpr int KIOLD_NO_KEY = 2;    // also a number out of range in ReadInt and ReadDouble
inline constexpr int KIOLD_NO_TEXT = -1;  // no text loaded, or an argument missing

class KIOldKVXSupport : public KIObject {
public:
    KIOldKVXSupport();
    ~KIOldKVXSupport() override = default;
    // The import area owns its text buffer.
    KIOldKVXSupport(const KIOldKVXSupport&) = delete;
    KIOldKVXSupport& operator=(const KIOldKVXSupport&) = delete;

    // Fills the record from the old project at `path`: 0, or -1 when the file is no usable old
    // project (the record may then be partly filled; m_client is 0).
    int ImportOldProject(std::u16string_view path);

    // Loads and normalises the text of a file whose name ends in ".kvx" or ".KVX" (at least 5
    // characters): 0, or -1 (an earlier text is released either way).
    int LoadText(std::u16string_view path);
    // The whole regular file of at most 1 MiB, NUL-terminated; null otherwise.
    static std::unique_ptr<char[]> ReadWholeFile(std::u16string_view path);
    // In place: every run of blanks becomes one blank; the blank right after each CR LF pair
    // is removed.
    void CollapseBlanks();
    void RemoveLineStartBlanks();
    void FreeText();
    const char* Text() const { return m_text.get(); }

    // Position after the '[' of the first section header at a line start that begins with
    // `name`; null when there is none.
    const char* FindSection(const char* name) const;
    // Start of the line of `key` within the section that begins at `section` (a blank or '='
    // follows the key's characters); null when the section ends first.
    const char* FindKey(const char* section, const char* key) const;
    // The value of the key (after blanks, '=' and blanks; at most 1022 characters, up to the
    // line's end) into `buffer` of KIOLD_VALUE_CAP bytes: KIOLD_FOUND, KIOLD_NO_SECTION,
    // KIOLD_NO_KEY or KIOLD_NO_TEXT.
    int ReadString(const char* section, const char* key, char* buffer) const;
    // The value's leading number (a decimal integer; a decimal number with '.' and an optional
    // exponent), 0 when the value does not begin with one; the default when the value is missing
    // or its number is out of range. `result` (optional) gets the ReadString result, or
    // KIOLD_NO_KEY for a number out of range.
    int ReadInt(const char* section, const char* key, int def, int* result) const;
    double ReadDouble(const char* section, const char* key, double def, int* result) const;

    // Every value of the record 0, the paths empty (the text buffer stays).
    void ClearRecord();

    // --- The record ---
    int m_client = 0;                         // [Dateiinfo] Client, set by a successful import
    char16_t m_path[KIOLD_PATH_CAP] = {};     // the imported path, cut to 260 characters
    char16_t m_output_path[KIOLD_PATH_CAP] = {};  // [Paths] OutputPath, cut to 260 characters
    int m_kind = 1000;                        // stair kind from the plan type
    int m_type = 2;                           // flight count (0 for the spiral stair)
    int m_landing_code = 0;                   // 0, 2 or 5
    int m_run_direction = 1;                  // 1 or -1
    double m_storey_height = 2750.0;
    double m_lengths[3] = {4000.0, 4000.0, 4000.0};  // wall lengths; spiral: newel and wall diameter
    double m_widths[3] = {1000.0, 1000.0, 1000.0};   // flight widths
    double m_wall_angles[2] = {90.0, 90.0};           // left and right, degrees
    double m_undercut = 30.0;                 // overlap of the steps
    double m_step_thickness = 40.0;

private:
    std::unique_ptr<char[]> m_text;
};
