#pragma once
// The option tables of the start construction dialog (data, no toolkit): where each option's
// picture and radio button stand for a construction type, and what each option code shows.

// Options 1 to 8 by construction type: the picture's and the radio button's place (design
// pixels at factor 1000; pictures 64 × 64, radio buttons 100 × 25 before scaling).
struct DlgBottomTreadPlace {
    int picture_x, picture_y;
    int radio_x, radio_y;
};

// How many options a construction type offers: 5 for the types 0 to 2, 8 for type 3, 0 else.
int DlgBottomTreadOptionCount(int constr_type);
// The place of an option shown for a type (option 1 to DlgBottomTreadOptionCount).
DlgBottomTreadPlace DlgBottomTreadPlacement(int constr_type, int option);

enum class DlgBottomTreadFocus { None, First, Second };

// One option code (construction type × 10 + option): its column (the group box it stands in),
// its radio text, its first field 1065 and second field 1066 (shown at their places, 62 × 18
// before scaling), whether the floor build-up field 1074 is enabled, and the field that gets
// the focus.
struct DlgBottomTreadOption {
    int code;
    const char16_t* column;
    const char16_t* radio_text;
    bool first;
    int first_x, first_y;
    bool second;
    int second_x, second_y;
    bool second_needs_sheet;  // the second field only while the second-field condition holds
    bool floor_enabled;
    DlgBottomTreadFocus focus;
};

// The option of a code, or null for codes the table does not list.
const DlgBottomTreadOption* DlgBottomTreadOptionOf(int code);

// The second-field condition: it holds unless lateral stringers (type 3) have a profile that
// is not a sheet (kind 10).
bool DlgBottomTreadSecondField(int constr_type, int profile_kind);
