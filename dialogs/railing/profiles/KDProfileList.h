#pragma once
// The steel-section catalogue: the shipped file "profile.xml" (read only) and the user's own
// "profileuser.xml" (read and rewritten), held in memory while the profile browser is open.
// Operations answer 0 (or a count) on success and -1 on failure; a failure also writes an
// error trace naming the operation and a line with file, line, column and reason into the
// output pane's error list.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "foundation/core/KCObject.h"

// One section of a list (or, in the browser, the section being chosen). Copied as a whole.
struct CatalogueEntry {
    int m_reserved = 0;  // the record's m_reserved0 while in the browser's selection
    int m_kind = 0;      // the Type of its list: the section kind
    int m_rotated = 0;   // selection only: "90° gedreht"
    int m_index = 0;     // position in the catalogue's entries, across both files
    int m_material = 0;  // selection only: material number
    int m_row = -1;      // row in the browser's section list, -1 when not shown
    double m_mass = 0.0; // mass per metre for the chosen material (a step: its weight)
    char16_t m_list_title[32] = {};
    char16_t m_material_title[32] = {};
    char16_t m_text[10][32] = {};  // S0 to S9: S0 the size, S1 the DSTV designation
    int m_int[10] = {};            // I0 to I9
    double m_real[10] = {};        // D0 to D9
};

// One list (a standard, or the user's list "user").
struct CatalogueList {
    int m_index = 0;  // position in the catalogue's lists
    int m_row = -1;   // row in the browser's list of lists
    int m_type = 0;   // section kind of all its sections
    std::u16string m_title;  // also the standard text of its sections; at most 255 units
    std::u16string m_description;
    std::u16string m_name_long;
};

struct CatalogueMaterial {
    int m_id = 0;        // the number as the file gives it; the browser goes by position
    double m_rho = 0.0;  // density, kg/dm³
    int m_row = -1;
    char16_t m_title[32] = {};
};

// A column by which a section kind is shown and stored. Key "Sn", "In" or "Dnp" (Dn with p
// decimals); width in pixels, 0 hidden, -1 ends the column list.
struct CatalogueColumn {
    std::u16string m_key;
    int m_width = -1;
    std::u16string m_title;
};

// The field set of a section kind, as a fixed table.
struct KDFieldColumn {
    const char16_t* key;
    int width;
    const char16_t* title;
};

// The columns of a kind (S0 and S1 first, the mass column last); empty for kinds without a set
// (0, 15 to 50, above 51).
std::span<const KDFieldColumn> KDProfileFieldSet(int kind);

inline constexpr int KD_MAX_MATERIALS = 100;
inline constexpr int KD_MAX_COLUMNS = 20;

class KDProfileList : public KCObject {
public:
    KDProfileList() = default;

    // Counting, each with one read of its file: sections and lists whose Type lies in
    // type_min..type_max, materials of the shipped file. The count, or -1.
    int GetPartsCount(const std::filesystem::path& path, int type_min, int type_max);
    int GetListsCount(const std::filesystem::path& path, int type_min, int type_max);
    int GetMaterialsCount();

    // Reads both files (one parse each) with the lists of Type type_min..type_max: the shipped
    // file's lists and sections first, then the user file's. On failure nothing changes.
    int ReadLists(int type_min, int type_max);

    // Fills `order` with the positions of all entries, ordered by the keys (p, s, t):
    // (0, 0, 0) S0 as text, (1, 2, 3) D0, D1, D2, (2, 1, 3) D1, D0, D2, (3, 1, 2) D2, D0, D1;
    // equal keys keep their positions' order. Direction 0 reverses the result; other keys leave
    // `order` as it is (reversed for direction 0).
    int SortProfiles(int direction, int p, int s, int t, std::vector<int>& order) const;

    // A new empty section at the end, in the user's file; the caller fills the last place.
    int AddUserEntry();
    // Removes a section of the user's file (a shipped one is refused).
    int DeleteEntry(int index);
    // Whether the entry at `index` comes from, and goes back to, the user's file.
    bool IsUserEntry(int index) const;

    // Writes the user's sections back into the user's file: only the lists of the Type range
    // read are rewritten, each section into the list it came from, a new one into the first
    // list "user" of its kind. A failed save leaves the file and the catalogue as they were.
    int WriteData();

    // "<prefix><S0> - <list title>"; empty for kinds outside 1 to 14 and 51.
    std::u16string GetEntryShortName(CatalogueEntry entry) const;

    // Puts the field set of a kind into m_columns (ended by width -1); returns its column count.
    int SetColumns(int kind);

    std::u16string m_language;
    std::filesystem::path m_path_shipped;
    std::filesystem::path m_path_user;
    int m_entry_count[2] = {0, 0};  // sections of the shipped and the user file
    int m_list_count[2] = {0, 0};
    int m_material_count = 0;
    std::vector<CatalogueEntry> m_entries;  // shipped first, then the user's
    std::vector<CatalogueList> m_lists;     // likewise
    std::vector<CatalogueMaterial> m_materials;
    CatalogueColumn m_columns[KD_MAX_COLUMNS];

private:
    bool m_read = false;  // ReadLists succeeded: the range below is what the lists hold
    int m_read_min = 0;
    int m_read_max = -1;
    std::vector<int> m_entry_list;  // per entry: position in m_lists of the list it was read from, -1 when new
};
