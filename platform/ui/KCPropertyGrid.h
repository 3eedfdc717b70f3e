#pragma once
// What every builder of the properties pane uses: the yes/no property and the range check of
// an edited length. The builders of the view modes (design, print, export, 3D) make their
// entries with these and recognise a changed property by its item id.

#include <string>

#include "foundation/core/KCUnits.h"

class wxPGProperty;

inline constexpr const char16_t* KC_TEXT_YES = u"Ja";
inline constexpr const char16_t* KC_TEXT_NO = u"Nein";

// Adds to `parent` (a group of a grid) a property `name` with the value "Ja" when `value` is not
// 0, else "Nein", the description, and `item_id` as its data; it offers exactly "Ja" and
// "Nein", in this order, and takes no free text. Returns the property (not added, and then the
// caller's, when `parent` is in no grid).
wxPGProperty* AddYesNoProperty(wxPGProperty* parent, int value, int item_id, const std::u16string& name,
                               const std::u16string& description);

// The item id a builder gave a property (0 for none).
int KCPropertyItemId(const wxPGProperty* property);
void KCSetPropertyItemId(wxPGProperty* property, int item_id);

// The check of an edited length: the property's text (at most 511 characters) is read as a
// length (a comma is a decimal point, a unit may follow) and written back in the current unit:
// a value in [minimum, maximum] becomes `value` (millimetres) and the answer is 1; otherwise
// the text shows `value` again, "Bitte geben Sie einen Wert zwischen %s und %s ein." names
// both limits in the current unit, and the answer is 0. A property whose value is not text
// answers 0 and is left alone.
int CheckPropertyRange(wxPGProperty* property, double minimum, double maximum, double& value);
// The same on a text, without a window: KCCheckLengthText (foundation/core/KCUnits.h).
