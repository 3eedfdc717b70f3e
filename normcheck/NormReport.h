#pragma once
// The report of a norm check: a flat array of 1000 entries. Entry 0 names the report (DIN 18065
// or DIN EN ISO 14122-3, the stair kind, stair or railing); in a DIN report a section entry is
// followed by its findings and, when it found nothing, by one "OK" entry; an ISO report holds
// findings only. Nothing reads a report but the report view, and a report is never stored.
//
// Also here: the vocabulary of entry ids with the German text the view shows for each (one data
// table), the notes of the finding flags, the DIN 18065 limit record of the four building
// classes and the class names.

#include <cstdint>
#include <string>
#include <string_view>

struct NormReportEntry {
    std::int32_t id = 0;
    std::int32_t flags = 0;   // head: report kind bits; findings: note bits
    std::int32_t side = 0;    // DIN railing head: railing check kind; ISO railing: 0 inner, 1 outer
    std::int32_t flight = 0;  // ISO railing: flight from 0
    std::int32_t index = 0;   // DIN head: building class; DIN findings: step, landing, flight or line from 0
    double value = 0.0;       // measured value, or the first limit of a section
    double limit = 0.0;       // violated limit, or the (second) limit of a section
};

// Entries of every report; a check writes at most this many.
inline constexpr int NORM_REPORT_SIZE = 1000;

// Report kinds (id of entry 0).
inline constexpr std::int32_t ACSTAIR_REP_DIN_18065 = 0x10000030;
inline constexpr std::int32_t ACSTAIR_REP_ISO_14122 = 0x10000010;

// Flags of entry 0: the stair kind bit plus the report bit.
inline constexpr std::int32_t NORM_KIND_WINDING = 0x1000000;      // stair with winding steps (1000)
inline constexpr std::int32_t NORM_KIND_RECT = 0x2000000;         // stair with rectangular steps (2000)
inline constexpr std::int32_t NORM_KIND_SPIRAL = 0x4000000;       // spiral stair (3000)
inline constexpr std::int32_t NORM_REPORT_STAIR = 1;
inline constexpr std::int32_t NORM_REPORT_RAILING = 2;              // DIN: railing check for workplaces
inline constexpr std::int32_t NORM_REPORT_RAILING_RESIDENTIAL = 4;  // DIN railing check for residential buildings

// DIN 18065 entries: section result, sections, warnings and hints.
inline constexpr std::int32_t NORM_DIN_OK = 0x100001;
inline constexpr std::int32_t NORM_DIN_GOINGS = 0x100002;
inline constexpr std::int32_t NORM_DIN_MEASURING_LINE = 0x100003;
inline constexpr std::int32_t NORM_DIN_TURN_LANDINGS = 0x100004;
inline constexpr std::int32_t NORM_DIN_FIRST_TRY = 0x100005;
inline constexpr std::int32_t NORM_DIN_SECOND_TRY = 0x100006;
inline constexpr std::int32_t NORM_DIN_LANDINGS = 0x100007;
inline constexpr std::int32_t NORM_DIN_RISES = 0x100008;
inline constexpr std::int32_t NORM_DIN_STEP_RULE = 0x100010;
inline constexpr std::int32_t NORM_DIN_UNDERCUTS = 0x100015;
inline constexpr std::int32_t NORM_DIN_LEAST_TREAD = 0x100016;
inline constexpr std::int32_t NORM_DIN_UNDERCUT_INNER = 0x100017;
inline constexpr std::int32_t NORM_DIN_UNDERCUT_OUTER = 0x100018;
inline constexpr std::int32_t NORM_DIN_WIDTHS = 0x100025;
inline constexpr std::int32_t NORM_DIN_WLINE_RADII = 0x100030;
inline constexpr std::int32_t NORM_DIN_HEADROOM = 0x100040;
inline constexpr std::int32_t NORM_DIN_MANY_RISES = 0x100060;
inline constexpr std::int32_t NORM_DIN_BOUNDARY_INNER = 0x1000001;
inline constexpr std::int32_t NORM_DIN_BOUNDARY_OUTER = 0x1000002;
inline constexpr std::int32_t NORM_DIN_RAILING_WIDTHS = 0x1000003;
inline constexpr std::int32_t NORM_DIN_RAILING_HEIGHTS = 0x1000005;
inline constexpr std::int32_t NORM_DIN_NO_HANDRAIL = 0x1000006;
inline constexpr std::int32_t NORM_DIN_HANDRAIL_HEIGHTS = 0x1000007;
inline constexpr std::int32_t NORM_DIN_HANDRAIL_WIDTHS = 0x1000008;
inline constexpr std::int32_t NORM_DIN_SIDE_DISTANCES = 0x1000009;
inline constexpr std::int32_t NORM_DIN_VERTICAL_BARS = 0x1000010;
inline constexpr std::int32_t NORM_DIN_HORIZONTAL_BARS = 0x1000011;
inline constexpr std::int32_t NORM_DIN_FILLS_OVER_STEPS = 0x1000012;
inline constexpr std::int32_t NORM_DIN_LOWER_EDGES_INNER = 0x1000015;
inline constexpr std::int32_t NORM_DIN_LOWER_EDGES_OUTER = 0x1000016;
inline constexpr std::int32_t NORM_DIN_FALL_HEIGHT = 0x1000020;
// The head height of a stair with winding or rectangular steps cannot be measured: the model
// holds the ceiling's thickness, not its opening.
inline constexpr std::int32_t NORM_DIN_HEADROOM_NOT_CHECKED = 0x100042;

// DIN 18065 findings.
inline constexpr std::int32_t NORM_DIN_TOO_SMALL = 0x200001;
inline constexpr std::int32_t NORM_DIN_INNER_TOO_SMALL = 0x200003;
inline constexpr std::int32_t NORM_DIN_INNER_TOO_LARGE = 0x200004;
inline constexpr std::int32_t NORM_DIN_OUTER_TOO_SMALL = 0x200005;
inline constexpr std::int32_t NORM_DIN_OUTER_TOO_LARGE = 0x200006;
inline constexpr std::int32_t NORM_DIN_STEP_TOO_SMALL = 0x200007;
inline constexpr std::int32_t NORM_DIN_STEP_TOO_LARGE = 0x200008;
inline constexpr std::int32_t NORM_DIN_LANDING_TOO_SMALL = 0x200009;
inline constexpr std::int32_t NORM_DIN_FLIGHT_TOO_SMALL = 0x200011;
inline constexpr std::int32_t NORM_DIN_FLIGHT_INNER_TOO_SMALL = 0x200013;
inline constexpr std::int32_t NORM_DIN_FLIGHT_INNER_TOO_LARGE = 0x200014;
inline constexpr std::int32_t NORM_DIN_FLIGHT_OUTER_TOO_SMALL = 0x200015;
inline constexpr std::int32_t NORM_DIN_FLIGHT_OUTER_TOO_LARGE = 0x200016;
inline constexpr std::int32_t NORM_DIN_WLINE_TOO_SMALL = 0x200017;
inline constexpr std::int32_t NORM_DIN_WLINE_TOO_LARGE = 0x200018;
inline constexpr std::int32_t NORM_DIN_CUBE_PASSES = 0x200025;
inline constexpr std::int32_t NORM_DIN_LOWER_EDGE_ON_LANDINGS = 0x200026;
inline constexpr std::int32_t NORM_DIN_LOWER_EDGE_BESIDE_STEPS = 0x200027;
inline constexpr std::int32_t NORM_DIN_LOWER_EDGE_BESIDE_LANDINGS = 0x200028;
inline constexpr std::int32_t NORM_DIN_FILL_BELOW_NOSINGS_INNER = 0x200029;  // value: depth below the treads
inline constexpr std::int32_t NORM_DIN_FILL_BELOW_NOSINGS_OUTER = 0x20002A;
inline constexpr std::int32_t NORM_DIN_HEADROOM_UNKNOWN = 0x200041;

// DIN EN ISO 14122-3 stair findings.
inline constexpr std::int32_t NORM_ISO_STEP_RULE_TOO_SMALL = 0x200110;
inline constexpr std::int32_t NORM_ISO_STEP_RULE_TOO_LARGE = 0x200111;
inline constexpr std::int32_t NORM_ISO_UNDERCUT_TOO_SMALL = 0x200115;
inline constexpr std::int32_t NORM_ISO_WIDTH_TOO_SMALL = 0x200125;
inline constexpr std::int32_t NORM_ISO_HEADROOM_TOO_SMALL = 0x200140;
inline constexpr std::int32_t NORM_ISO_HEADROOM_UNKNOWN = 0x200141;
inline constexpr std::int32_t NORM_ISO_PITCH_TOO_STEEP = 0x200150;  // index: walking line
inline constexpr std::int32_t NORM_ISO_PITCH_TOO_FLAT = 0x200151;
inline constexpr std::int32_t NORM_ISO_CLIMB_TOO_HIGH = 0x200160;   // index: run between landings

// DIN EN ISO 14122-3 railing findings (side and flight are used).
inline constexpr std::int32_t NORM_ISO_BOUNDARY_INNER = 53;
inline constexpr std::int32_t NORM_ISO_BOUNDARY_OUTER = 54;
inline constexpr std::int32_t NORM_ISO_RAILING_WIDTH = 55;
inline constexpr std::int32_t NORM_ISO_HEIGHT_STEPS_LOW = 80;
inline constexpr std::int32_t NORM_ISO_HEIGHT_STEPS_HIGH = 81;
inline constexpr std::int32_t NORM_ISO_HEIGHT_LANDINGS_LOW = 85;
inline constexpr std::int32_t NORM_ISO_GAP_BOOM_HANDRAIL = 96;
inline constexpr std::int32_t NORM_ISO_GAP_BOOM_STRINGER = 97;
inline constexpr std::int32_t NORM_ISO_GAP_BOOMS = 98;
inline constexpr std::int32_t NORM_ISO_NO_KNEE_RAIL = 102;
inline constexpr std::int32_t NORM_ISO_NOT_ABOVE_EACH_OTHER = 103;
inline constexpr std::int32_t NORM_ISO_NO_TOE_PLATE = 104;   // beside a landing
inline constexpr std::int32_t NORM_ISO_TOE_PLATE_LOW = 105;
inline constexpr std::int32_t NORM_ISO_FILL_BELOW_NOSINGS = 106;  // value: depth below the treads
inline constexpr std::int32_t NORM_ISO_FILL_OVERLAP = 107;         // value: the gap, below 0

// Note bits of findings: each set bit adds its note line.
inline constexpr std::int32_t NORM_NOTE_MAY_IGNORE = 0x1;
inline constexpr std::int32_t NORM_NOTE_LAST_ON_FLOOR = 0x10;
inline constexpr std::int32_t NORM_NOTE_FIRST = 0x20;
inline constexpr std::int32_t NORM_NOTE_LAST = 0x40;
inline constexpr std::int32_t NORM_NOTE_LANDING = 0x100;

// How the view shows an entry.
enum class NormEntryKind : int {
    Result,          // "OK"
    Section,
    SubSection,      // shown without the empty line before it
    Warning,
    BoundaryWarning, // two lines with index 0, none with any other index
    Hint,
    Finding,
    IsoStairFinding,
    IsoRailingFinding,
};

// One row of the text table. `args` names the printf arguments of `text` in their order:
// 'i' index + 1, 'v' value, 'l' limit, 's' the side word of `side`, 'f' flight + 1, 't' a text
// the view chooses (the lower-edge sections). `second` is the second line of a boundary warning
// (argument: value).
struct NormEntryText {
    std::int32_t id;
    NormEntryKind kind;
    const char16_t* text;
    const char* args;
    const char16_t* second;
};

// The row of a DIN or an ISO id (the two vocabularies share no id), or null.
const NormEntryText* FindNormEntryText(std::int32_t id);

// Notes of the flag bits, in the order the view writes them (DIN view; the ISO view has notes
// for 0x20, 0x40 and 0x100 only, null for the others).
struct NormFlagNote {
    std::int32_t bit;
    const char16_t* din;
    const char16_t* iso;
};
inline constexpr int NORM_FLAG_NOTES = 5;
const NormFlagNote* GetNormFlagNotes();

// "innen" for side 0, "aussen" for any other.
const char16_t* NormSideWord(int side);

// The entry's text (the row's `text`, or its `second` line) with its arguments filled in;
// numbers as the C locale writes them whatever the process locale. `chosen` fills a 't'.
std::u16string FormatNormText(const NormEntryText& row, const NormReportEntry& e, bool second = false,
                              std::u16string_view chosen = {});

// The caption of every ISO report.
inline constexpr const char16_t* NORM_ISO_CAPTION = u"DIN EN ISO 14122-3";

// --- DIN 18065 limits ---

// Building classes: 0 and 1 residential buildings with up to two flats, 2 and 3 buildings in
// general; 0 and 2 stairs required by building law, 1 and 3 not.
inline constexpr int DIN_CLASSES = 4;

struct DinLimits {
    std::int32_t m_class = 0;         // building class 0..3
    std::int32_t m_railing_kind = 0;  // railing check: 0 workplace, 1 residential building
    double m_going_min = 0.0;
    double m_going_max = 0.0;
    double m_rise_min = 0.0;
    double m_rise_max = 0.0;
    double m_width_min = 0.0;         // least usable width
};

// The limit texts, five per class: rise min, rise max, going min, going max, usable width min.
inline constexpr int DIN_LIMIT_TEXTS = 20;
const char16_t* const* GetDinLimitTexts();

// Fills the class and the five limits from the limit texts; a class outside 0..3 becomes 0.
// Returns the class used; the railing check kind is left as it was.
int GetDinLimits(int cls, DinLimits& limits);

// The class name (the report window's caption); a class outside 0..3 gives class 0's.
const char16_t* GetDinClassName(int cls);
