// The vocabulary of the norm-check reports and the DIN 18065 limits of the building classes.

#include "normcheck/NormReport.h"

#include <charconv>
#include <span>
#include <vector>

#include "foundation/core/KCText.h"

namespace {

using K = NormEntryKind;

// Each row gives an entry id, its kind, a text with printf-style placeholders, an argument string
// and an optional second text. Each letter of the argument string names the report field that
// fills the next placeholder: i the index plus one, f the flight plus one, v the value, l the
// limit, s the side word, t the text the caller chose. So the letters must match the placeholders
// in count, order and type: %d for i and f, a float format for v and l, %s for s and t. Lookup
// stops at the first row with an id, so a repeated id would never reach its later rows.
constexpr NormEntryText kTexts[] = {
    // DIN 18065: section result, sections, warnings, hints.
    {NORM_DIN_OK, K::Result, u"OK", "", nullptr},
    {NORM_DIN_GOINGS, K::Section, u"Prüfe Auftritte auf der Lauflinie (erlaubt sind %.0f - %.0f mm):", "vl", nullptr},
    {NORM_DIN_MEASURING_LINE, K::Section, u"Prüfe Auftritte auf der Messlinie (nötig sind mindestens %.0f mm):", "l",
     nullptr},
    {NORM_DIN_TURN_LANDINGS, K::Section,
     u"Prüfe Auftritte auf Wendepodesten (nötig sind mindestens %.1f Auftritte):", "l", nullptr},
    {NORM_DIN_FIRST_TRY, K::SubSection, u"1. Versuch: auf einer Lauflinie in der Mitte des Gehbereiches:", "", nullptr},
    {NORM_DIN_SECOND_TRY, K::SubSection, u"2. Versuch: auf einer Lauflinie aussen im Gehbereich:", "", nullptr},
    {NORM_DIN_LANDINGS, K::Section,
     u"Prüfe Auftritte auf Zwischenpodesten und verbreiterten Stufen (nötig sind mindestens %.1f Auftritte):", "l",
     nullptr},
    {NORM_DIN_RISES, K::Section, u"Prüfe Steigungen (erlaubt sind %.0f - %.0f mm):", "vl", nullptr},
    {NORM_DIN_STEP_RULE, K::Section, u"Prüfe Schrittmaßregel (erlaubt sind %.0f - %.0f mm):", "vl", nullptr},
    {NORM_DIN_UNDERCUTS, K::Section, u"Prüfe Unterschneidungen (nötig sind mindestens %.0f mm):", "l", nullptr},
    {NORM_DIN_LEAST_TREAD, K::Section,
     u"Prüfe Unterschneidungen wegen Mindesttrittfläche (nötig sind mindestens %.0f mm):", "l", nullptr},
    {NORM_DIN_UNDERCUT_INNER, K::Section, u"Prüfe Unterschneidungen innen (nötig sind mindestens %.0f mm):", "l",
     nullptr},
    {NORM_DIN_UNDERCUT_OUTER, K::Section, u"Prüfe Unterschneidungen aussen (nötig sind mindestens %.0f mm):", "l",
     nullptr},
    {NORM_DIN_WIDTHS, K::Section, u"Prüfe nutzbare Laufbreiten (nötig sind mindestens %.0f mm):", "l", nullptr},
    {NORM_DIN_WLINE_RADII, K::Section, u"Prüfe Lauflinienradien (nötig sind mindestens %.0f mm):", "l", nullptr},
    {NORM_DIN_HEADROOM, K::Section, u"Prüfe Kopfhöhen (nötig sind mindestens %.0f mm):", "l", nullptr},
    {NORM_DIN_MANY_RISES, K::Warning,
     u"Die Treppe besitzt Läufe mit mehr als 18 Steigungen. Bitte, prüfen Sie ob dort ein Zwischenpodest notwendig "
     u"ist.",
     "", nullptr},
    {NORM_DIN_BOUNDARY_INNER, K::BoundaryWarning,
     u"Warnung: die für die Stufen eingestellte innere Begrenzung der Laufbreite beträgt %.0f mm.", "l",
     u"Das Geländer schränkt diese jedoch auf %.0f mm ein."},
    {NORM_DIN_BOUNDARY_OUTER, K::BoundaryWarning,
     u"Warnung: die für die Stufen eingestellte äussere Begrenzung der Laufbreite beträgt %.0f mm.", "l",
     u"Das Geländer schränkt diese jedoch auf %.0f mm ein."},
    {NORM_DIN_RAILING_WIDTHS, K::Section,
     u"Prüfe nutzbare Laufbreiten mit den Werten des Geländers (nötig sind mindestens %.0f mm):", "l", nullptr},
    {NORM_DIN_RAILING_HEIGHTS, K::Section, u"Prüfe Geländerhöhen (nötig sind mindestens %.0f mm):", "l", nullptr},
    {NORM_DIN_NO_HANDRAIL, K::Warning, u"Die Treppe sollte wenigstens an einer Seite einen Handlauf besitzen", "",
     nullptr},
    {NORM_DIN_HANDRAIL_HEIGHTS, K::Section, u"Prüfe Handlaufhöhen (erlaubt sind %.0f - %.0f mm):", "vl", nullptr},
    {NORM_DIN_HANDRAIL_WIDTHS, K::Section, u"Prüfe Handlaufbreiten (erlaubt sind %.0f - %.0f mm):", "vl", nullptr},
    {NORM_DIN_SIDE_DISTANCES, K::Section,
     u"Prüfe Abstände für Geländer neben Stufen (erlaubt sind %.0f - %.0f mm):", "vl", nullptr},
    {NORM_DIN_VERTICAL_BARS, K::Section,
     u"Prüfe Abstände zwischen vertikalen Stäben (erlaubt sind maximal %.0f mm):", "l", nullptr},
    {NORM_DIN_HORIZONTAL_BARS, K::Section,
     u"Prüfe Abstände zwischen horizontalen Stäben (empfohlen sind maximal %.0f mm):", "l", nullptr},
    {NORM_DIN_FILLS_OVER_STEPS, K::Section,
     u"Prüfe Füllungen über den Stufen (die Füllung darf nicht unter die Stufenkanten reichen):", "", nullptr},
    {NORM_DIN_LOWER_EDGES_INNER, K::Section, u"Prüfe Geländerunterkanten innen: %s", "t", nullptr},
    {NORM_DIN_LOWER_EDGES_OUTER, K::Section, u"Prüfe Geländerunterkanten aussen: %s", "t", nullptr},
    {NORM_DIN_FALL_HEIGHT, K::Hint,
     u"Hinweis: Sofern irgendwo Absturzhöhen von mehr als 12 Metern vorliegen, muss die Geländerhöhe mindestens "
     u"%.0f mm betragen",
     "l", nullptr},
    {NORM_DIN_HEADROOM_NOT_CHECKED, K::Hint,
     u"Hinweis: Kopfhöhe nicht geprüft (die Treppe kennt die Deckendicke, aber nicht die Deckenöffnung)", "",
     nullptr},

    // DIN 18065: findings.
    {NORM_DIN_TOO_SMALL, K::Finding, u"Der Wert ist mit %.1f zu klein.", "v", nullptr},
    {NORM_DIN_INNER_TOO_SMALL, K::Finding, u"Der Wert ist innen mit %.1f zu klein.", "v", nullptr},
    {NORM_DIN_INNER_TOO_LARGE, K::Finding, u"Der Wert ist innen mit %.1f zu groß.", "v", nullptr},
    {NORM_DIN_OUTER_TOO_SMALL, K::Finding, u"Der Wert ist aussen mit %.1f zu klein.", "v", nullptr},
    {NORM_DIN_OUTER_TOO_LARGE, K::Finding, u"Der Wert ist aussen mit %.1f zu groß.", "v", nullptr},
    {NORM_DIN_STEP_TOO_SMALL, K::Finding, u"Der Wert der %d. Stufe ist mit %.1f zu klein.", "iv", nullptr},
    {NORM_DIN_STEP_TOO_LARGE, K::Finding, u"Der Wert der %d. Stufe ist mit %.1f zu groß.", "iv", nullptr},
    {NORM_DIN_LANDING_TOO_SMALL, K::Finding, u"Der Wert am %d. Podest ist mit %.1f zu klein.", "iv", nullptr},
    {NORM_DIN_FLIGHT_TOO_SMALL, K::Finding, u"Der Wert im %d. Lauf ist mit %.1f zu klein.", "iv", nullptr},
    {NORM_DIN_FLIGHT_INNER_TOO_SMALL, K::Finding, u"Der Wert im %d. Lauf innen ist mit %.1f zu klein.", "iv", nullptr},
    {NORM_DIN_FLIGHT_INNER_TOO_LARGE, K::Finding, u"Der Wert im %d. Lauf innen ist mit %.1f zu groß.", "iv", nullptr},
    {NORM_DIN_FLIGHT_OUTER_TOO_SMALL, K::Finding, u"Der Wert im %d. Lauf aussen ist mit %.1f zu klein.", "iv",
     nullptr},
    {NORM_DIN_FLIGHT_OUTER_TOO_LARGE, K::Finding, u"Der Wert im %d. Lauf aussen ist mit %.1f zu groß.", "iv", nullptr},
    {NORM_DIN_WLINE_TOO_SMALL, K::Finding, u"Der Wert auf der %d. Lauflinie ist mit %.1f zu klein.", "iv", nullptr},
    {NORM_DIN_WLINE_TOO_LARGE, K::Finding, u"Der Wert auf der %d. Lauflinie ist mit %.1f zu groß.", "iv", nullptr},
    {NORM_DIN_CUBE_PASSES, K::Finding,
     u"Ein Würfel mit einer Kantenlänge von 15 cm passt im %d. Lauf unter dem Untergurt hindurch", "i", nullptr},
    {NORM_DIN_LOWER_EDGE_ON_LANDINGS, K::Finding,
     u"Der maximale Untergurtabstand auf Podesten ist im %d. Lauf mit %.1f zu groß. Höchstwert: %.1f", "ivl", nullptr},
    {NORM_DIN_LOWER_EDGE_BESIDE_STEPS, K::Finding,
     u"Der maximale Untergurtabstand neben Stufen ist im %d. Lauf mit %.1f zu groß. Höchstwert: %.1f", "ivl", nullptr},
    {NORM_DIN_LOWER_EDGE_BESIDE_LANDINGS, K::Finding,
     u"Der maximale Untergurtabstand neben Podesten ist im %d. Lauf mit %.1f zu groß. Höchstwert: %.1f", "ivl",
     nullptr},
    {NORM_DIN_FILL_BELOW_NOSINGS_INNER, K::Finding,
     u"Die Füllung reicht im %d. Lauf innen %.1f mm unter die Stufenkanten.", "iv", nullptr},
    {NORM_DIN_FILL_BELOW_NOSINGS_OUTER, K::Finding,
     u"Die Füllung reicht im %d. Lauf aussen %.1f mm unter die Stufenkanten.", "iv", nullptr},
    {NORM_DIN_HEADROOM_UNKNOWN, K::Finding, u"Die Kopfhöhe konnte nicht berechnet werden.", "", nullptr},

    // DIN EN ISO 14122-3: stair findings.
    {NORM_ISO_STEP_RULE_TOO_SMALL, K::IsoStairFinding,
     u"Das Schrittmaß der %d. Stufe ist mit %.1f mm zu klein (Mindestwert: %.1f mm)\r\n", "ivl", nullptr},
    {NORM_ISO_STEP_RULE_TOO_LARGE, K::IsoStairFinding,
     u"Das Schrittmaß der %d. Stufe ist mit %.1f mm zu groß (Maximalwert: %.1f mm)\r\n", "ivl", nullptr},
    {NORM_ISO_UNDERCUT_TOO_SMALL, K::IsoStairFinding,
     u"Die Unterschneidung der %d. Stufe ist mit %.1f mm zu klein (Mindestwert: %.1f mm)", "ivl", nullptr},
    {NORM_ISO_WIDTH_TOO_SMALL, K::IsoStairFinding,
     u"Die nutzbare Laufbreite des %d. Laufes ist mit %.1f mm zu klein (Mindestwert: %.1f mm)\r\n", "ivl", nullptr},
    {NORM_ISO_HEADROOM_TOO_SMALL, K::IsoStairFinding,
     u"Die lichte Kopfhöhe ist mit %.1f mm zu klein (Mindestwert: %.1f mm)\r\n", "vl", nullptr},
    {NORM_ISO_HEADROOM_UNKNOWN, K::IsoStairFinding, u"Die lichte Kopfhöhe konnte nicht berechnet werden.\r\n", "",
     nullptr},
    {NORM_ISO_PITCH_TOO_STEEP, K::IsoStairFinding,
     u"Die Neigung der %d. Lauflinie ist mit %.1f° zu steil (Höchstwert: %.1f°)\r\n", "ivl", nullptr},
    {NORM_ISO_PITCH_TOO_FLAT, K::IsoStairFinding,
     u"Die Neigung der %d. Lauflinie ist mit %.1f° zu flach (Mindestwert: %.1f°)\r\n", "ivl", nullptr},
    {NORM_ISO_CLIMB_TOO_HIGH, K::IsoStairFinding,
     u"Der %d. Lauf überwindet ohne Podest %.1f mm Höhe (Höchstwert: %.1f mm)\r\n", "ivl", nullptr},

    // DIN EN ISO 14122-3: railing findings.
    {NORM_ISO_BOUNDARY_INNER, K::IsoRailingFinding,
     u"Die Begrenzung der nutzbaren Laufbreite ist %s mit %.1f mm kleiner als der für die Treppe gewählte Wert von "
     u"%.1f mm\r\n",
     "svl", nullptr},
    {NORM_ISO_BOUNDARY_OUTER, K::IsoRailingFinding,
     u"Die Begrenzung der nutzbaren Laufbreite ist %s mit %.1f mm kleiner als der für die Treppe gewählte Wert von "
     u"%.1f mm\r\n",
     "svl", nullptr},
    {NORM_ISO_RAILING_WIDTH, K::IsoRailingFinding,
     u"Die nutzbaren Laufbreite ist mit %.1f mm zu klein. Mindestwert %.1f mm\r\n", "vl", nullptr},
    {NORM_ISO_HEIGHT_STEPS_LOW, K::IsoRailingFinding,
     u"Die Geländerhöhe ist %s im %d. Lauf über den Stufen mit %.1f mm zu niedrig. Mindestwert: %.1f mm\r\n", "sfvl",
     nullptr},
    {NORM_ISO_HEIGHT_STEPS_HIGH, K::IsoRailingFinding,
     u"Die Geländerhöhe ist %s im %d. Lauf über den Stufen mit %.1f mm zu hoch. Höchstwert: %.1f mm\r\n", "sfvl",
     nullptr},
    {NORM_ISO_HEIGHT_LANDINGS_LOW, K::IsoRailingFinding,
     u"Die Geländerhöhe ist %s im %d. Lauf über Podesten mit %.1f mm zu niedrig. Mindestwert: %.1f mm\r\n", "sfvl",
     nullptr},
    {NORM_ISO_GAP_BOOM_HANDRAIL, K::IsoRailingFinding,
     u"Der maximale Abstand zwischen Gurt und Handlauf ist %s im %d. Lauf mit %.1f zu groß. Höchstwert: %.1f\r\n",
     "sfvl", nullptr},
    {NORM_ISO_GAP_BOOM_STRINGER, K::IsoRailingFinding,
     u"Der maximale Abstand zwischen Gurt und Wange ist %s im %d. Lauf mit %.1f zu groß. Höchstwert: %.1f\r\n",
     "sfvl", nullptr},
    {NORM_ISO_GAP_BOOMS, K::IsoRailingFinding,
     u"Der maximale Abstand zwischen den Gurten ist %s im %d. Lauf mit %.1f zu groß. Höchstwert: %.1f\r\n", "sfvl",
     nullptr},
    {NORM_ISO_NO_KNEE_RAIL, K::IsoRailingFinding, u"Das Geländer besitzt %s im %d.Lauf keinen Kniegurt.", "sf",
     nullptr},
    {NORM_ISO_NO_TOE_PLATE, K::IsoRailingFinding,
     u"Das Geländer besitzt %s im %d. Lauf über Podesten keine Fußleiste. Mindesthöhe: %.1f mm\r\n", "sfl", nullptr},
    {NORM_ISO_TOE_PLATE_LOW, K::IsoRailingFinding,
     u"Die Fußleiste ist %s im %d. Lauf über Podesten mit %.1f mm zu niedrig. Mindestwert: %.1f mm\r\n", "sfvl",
     nullptr},
    {NORM_ISO_FILL_BELOW_NOSINGS, K::IsoRailingFinding,
     u"Die Füllung reicht %s im %d. Lauf %.1f mm unter die Stufenkanten.\r\n", "sfv", nullptr},
    {NORM_ISO_FILL_OVERLAP, K::IsoRailingFinding,
     u"Die Stäbe der Füllung überschneiden sich %s im %d. Lauf: ihr Abstand ist %.1f mm.\r\n", "sfv", nullptr},
    {NORM_ISO_NOT_ABOVE_EACH_OTHER, K::IsoRailingFinding,
     u"Da Handlauf und Gurte %s nicht übereinander liegen ist eine Prüfung der Gurtabstände nicht möglich\r\n", "s",
     nullptr},
};

// Each note has a text and an optional second text; the first two have none. GetNormFlagNotes
// hands out this array, so callers must index it below NORM_FLAG_NOTES.
constexpr NormFlagNote kNotes[NORM_FLAG_NOTES] = {
    {NORM_NOTE_MAY_IGNORE, u"Kann hier möglicherweise ignoriert werden.", nullptr},
    {NORM_NOTE_LAST_ON_FLOOR, u"Kann bei der letzten Stufe auf FF ignoriert werden.", nullptr},
    {NORM_NOTE_FIRST, u"Kann hier bei der ersten Stufe ignoriert werden.", u"Wird hier bei der ersten Stufe ignoriert.\r\n"},
    {NORM_NOTE_LAST, u"Kann hier bei der letzten Stufe ignoriert werden.", u"Wird hier bei der letzten Stufe ignoriert.\r\n"},
    {NORM_NOTE_LANDING, u"Der Auftritt ist größer als zwei Standardauftritte und wird als Podest aufgefasst.",
     u"Der Auftritt ist größer als zwei Standardauftritte und wird als Podest aufgefasst.\r\n"},
};

// Rise min, rise max, going min, going max, usable width min of classes 0 to 3.
constexpr const char16_t* kLimitTexts[DIN_LIMIT_TEXTS] = {
    u"140", u"200", u"230", u"370", u"800",   //
    u"140", u"210", u"210", u"370", u"500",   //
    u"140", u"190", u"260", u"370", u"1000",  //
    u"140", u"210", u"210", u"370", u"500",
};

// Indexed only through ValidClass, in the same class order as the five-value groups of
// kLimitTexts.
constexpr const char16_t* kClassNames[DIN_CLASSES] = {
    u"DIN 18065 (Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen, baurechtl. notw.)",
    u"DIN 18065 (Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen, baurechtl. nicht notw.)",
    u"DIN 18065 (Gebäude im Allgemeinen, baurechtl. notw.)",
    u"DIN 18065 (Gebäude im Allgemeinen, baurechtl. nicht notw.)",
};

// Folds any class outside 0 to DIN_CLASSES - 1 back to 0: for example -1 or 4 become class 0. This
// keeps the table lookups below in range, and it makes an unknown class get the limits and name of
// class 0.
int ValidClass(int cls) { return cls >= 0 && cls < DIN_CLASSES ? cls : 0; }

// A limit text as a number, whatever the process locale.
double LimitValue(const char16_t* text)
{
    // std::from_chars reads only narrow characters, so the UTF-16 text is converted first. Unlike
    // strtod, it ignores the locale, so a decimal point is read the same everywhere.
    const std::string s = KCToUtf8(text);
    double v = 0.0;
    // On a parse failure, from_chars leaves v unchanged, so a text that does not start with a
    // number gives 0.0. Leading blanks are not skipped either, so " 140" would also give 0.0.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

// A linear search over the whole table, in table order. An unknown id gives nullptr, which the
// caller must check. A pointer it returns refers to the constant table and stays valid for the
// whole run.
const NormEntryText* FindNormEntryText(std::int32_t id)
{
    for (const NormEntryText& row : kTexts)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Returns the start of the fixed notes array. The count NORM_FLAG_NOTES is the only bound on it.
const NormFlagNote* GetNormFlagNotes() { return kNotes; }

// Only side 0 counts as inner; 1 and any other value, negative ones too, give the outer word.
const char16_t* NormSideWord(int side) { return side == 0 ? u"innen" : u"aussen"; }

// Builds the text of one report entry. With `second` it uses the row's second text and fills its
// single placeholder with the entry's value. A row without a second text gives an empty string, so
// the caller can always ask for it. Without `second` it walks the row's argument letters in order.
// For example, a row with "iv" and an entry with index 4 and value 185.3 fills "%d. Stufe" with 5
// and the %.1f with the value.
std::u16string FormatNormText(const NormEntryText& row, const NormReportEntry& e, bool second,
                              std::u16string_view chosen)
{
    // The view need not end in a null character, but a 't' argument needs a null-terminated
    // pointer. The copy gives one, and it lives until the format call below has returned.
    const std::u16string text(chosen);
    std::vector<KCFmtArg> args;
    const char16_t* fmt = row.text;
    if (second) {
        if (!row.second)
            return {};
        fmt = row.second;
        // The second texts in the table, those of the boundary warnings, each have one
        // placeholder, and it takes the entry's value: for example the width the railing leaves.
        args.emplace_back(e.value);
    } else {
        for (const char* a = row.args; *a; ++a) {
            switch (*a) {
            // Index and flight are stored counting from zero and shown counting from one.
            case 'i': args.emplace_back(e.index + 1); break;
            case 'f': args.emplace_back(e.flight + 1); break;
            case 'v': args.emplace_back(e.value); break;
            case 'l': args.emplace_back(e.limit); break;
            // The side word comes from NormSideWord, so only side 0 reads as inner.
            case 's': args.emplace_back(NormSideWord(e.side)); break;
            case 't': args.emplace_back(text.c_str()); break;
            default: break;
            }
        }
    }
    // The arguments go over as a span over the vector, in the order of the letters. The vector and
    // the copied text live until this call has finished.
    return KCFormatStringV(fmt, std::span<const KCFmtArg>(args.data(), args.size()));
}

// Returns the whole table of DIN_LIMIT_TEXTS texts, not the texts of one class: five per class, in
// the order rise min, rise max, going min, going max, width min.
const char16_t* const* GetDinLimitTexts() { return kLimitTexts; }

// Fills all five limits of one class from its texts and returns the class actually used. The
// caller can tell from the returned value that an invalid class fell back to 0.
int GetDinLimits(int cls, DinLimits& limits)
{
    cls = ValidClass(cls);
    // Each class owns five consecutive texts. Class 2, for example, starts at text 10, which gives
    // rise 140 to 190, going 260 to 370 and width 1000.
    const char16_t* const* t = kLimitTexts + 5 * cls;
    // m_class records the folded class, not the one asked for, so the limits and their class
    // always agree.
    limits.m_class = cls;
    limits.m_rise_min = LimitValue(t[0]);
    limits.m_rise_max = LimitValue(t[1]);
    limits.m_going_min = LimitValue(t[2]);
    limits.m_going_max = LimitValue(t[3]);
    limits.m_width_min = LimitValue(t[4]);
    return cls;
}

// An invalid class gets the name of class 0, the same fallback GetDinLimits applies, so the name
// and the limits shown agree.
const char16_t* GetDinClassName(int cls) { return kClassNames[ValidClass(cls)]; }
