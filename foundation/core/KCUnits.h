#pragma once
// The process-wide measuring unit, length formatting for messages, and the parsers of
// lengths and angles typed into dialog fields.
//
// Lengths are millimetres everywhere inside the program. The display factor turns them into
// the unit the user sees: 1 in millimetre mode, 1/25.4 in inch mode. Typed texts accept a
// comma as decimal point and a unit suffix, and never depend on the process locale.

#include <cstddef>
#include <string>

// 0 millimetres, 1 inches.
extern int g_measuring_unit;
// A displayed number is the millimetre value times this factor.
extern double g_display_factor;
// Display formats of the current unit: a length with its unit ("%.1f mm" / "%.2f \""), a whole
// number ("%.0f" / "%.2f") and a number with one decimal ("%.1f" / "%.2f").
extern const char16_t* g_fmt_length_unit;
extern const char16_t* g_fmt_whole;
extern const char16_t* g_fmt_one_decimal;

// Unit names by unit code.
enum KCUnitCode : int { KC_UNIT_MM = 0, KC_UNIT_CM = 1, KC_UNIT_M = 2, KC_UNIT_INCH = 3 };
extern const char16_t* const g_unit_names[4];

inline constexpr std::size_t KC_LENGTH_TEXT_CAP = 64;

// Selects millimetres (0) or inches (any other value). Returns 0 when that unit is already
// the current one (nothing changes), else 1.
int SetMeasuringUnit(int unit);

// Formats a length (millimetres) in the display unit with its unit name. The text lives in a
// buffer of 64 characters of its own, valid until the next call of the same function; the two
// functions let a message show two lengths.
const char16_t* FormatLength(double length);
const char16_t* FormatLength2(double length);

// Reads a typed length: a number with a comma or point as decimal point and an optional unit
// ("mm", "cm"/"z", "m", inch mark or "i"; none: the display unit). Returns 0 and writes the
// value (millimetres) to result when it lies within [minimum, maximum]; -1 below, 1 above the
// limits (result untouched). The text (capacity cap, terminator included) is rewritten in the
// display unit: with the value read, or with the current value when it is out of range. An
// empty text stands for the current value.
int ParseLength(double minimum, double maximum, double current, char16_t* text, std::size_t cap, double* result);

// The same for an angle in degrees without unit; an empty text reads as 0. The text is
// rewritten as "%.3f°" with the value read, or with the current value when out of range.
int ParseAngle(double minimum, double maximum, double current, char16_t* text, std::size_t cap, double* result);

// The check of an edited length (the properties pane's rows): `text` (at most 511 characters)
// is read as a length (a comma is a decimal point, a unit may follow) and written back in the
// current unit: a value in [minimum, maximum] becomes `value` (millimetres) and the answer is 1;
// otherwise the text shows `value` again, "Bitte geben Sie einen Wert zwischen %s und %s ein."
// names both limits in the current unit, and the answer is 0.
int KCCheckLengthText(std::u16string& text, double minimum, double maximum, double& value);

// The whole number after the first colon of a scale text ("1:50" gives 50), or of the whole
// text when it has no colon; at most 100; -1 when it is not positive.
int ParseNumberAfterColon(const char16_t* text);
