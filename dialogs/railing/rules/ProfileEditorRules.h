#pragma once
// What the profile editor ("Profil bearbeiten") shows and does, without its window: one entry
// of the catalogue laid out by the column set of its section kind, a field per column (the two
// texts, then the numbers), the check of a field when it is left and at OK, and the size text
// and designation built again from the dimensions after every accepted number.
//
// Numbers read and show as millimetre values whatever unit the user chose (a typed unit
// counts); they are written back with the decimals of their column.

#include "dialogs/railing/profiles/KDProfileList.h"

#include <string>
#include <string_view>

// Columns the editor takes: the largest column set (a grating step: S0, S1, D0 to D8).
inline constexpr int PROFILE_EDITOR_FIELDS = 11;
// Limits of a number when its field is left, and at OK.
inline constexpr double PROFILE_EDITOR_MIN = 0.0;
inline constexpr double PROFILE_EDITOR_OK_MIN = 0.5;
inline constexpr double PROFILE_EDITOR_MAX = 5000.0;

// A dimension in its shortest form with at most two decimals: 60 "60", 48.3 "48.3", 2.5 "2.5",
// 3.25 "3.25", 100 "100".
std::u16string ProfileDimensionText(double value);

// Builds the size text S0 and the designation S1 from D0, D1 and D2 by section kind (a sheet
// also gets its area D1 = D0 / 10 x 100); texts are cut to 31 units. false for the kinds that
// keep their texts (among them 4).
bool BuildProfileDesignation(CatalogueEntry& entry);

// One column of a field set as the editor reads it.
struct ProfileEditorKey {
    char type = 0;     // 'S', 'I', 'D', or 0 for a key the editor cannot read
    int index = 0;     // the value number 0..9
    int decimals = 0;  // D keys
};
ProfileEditorKey ProfileEditorParseKey(std::u16string_view key);

class DlgProfilelistEditModel {
public:
    CatalogueEntry m_entry;
    CatalogueColumn m_columns[PROFILE_EDITOR_FIELDS];

    // Columns up to the end of the set (width -1): the fields that OK checks.
    int UsedFields() const;
    // Fields shown: up to the end of the set or to the first area column of a sheet ("Masse
    // kg/m²"), which is never shown.
    int ShownFields() const;
    // The text field i shows.
    std::u16string FieldText(int i) const;
    // Reads what was typed into field i: a text is stored (at most 31 units); a number is read
    // between `minimum` and `maximum` with the stored value as reset value and stored (an I
    // value cut to a whole number), and the size text and designation are built again. 0
    // accepted, -1 below, 1 above (nothing stored). `shown` gets the text the field shows
    // afterwards (the stored value, or the reset value when refused).
    int ReadField(int i, std::u16string_view typed, double minimum, double maximum, std::u16string& shown);
};
