#pragma once
// The colour row of a property grid as the program shows it: a drop-down of named colours, each
// with its German name and a swatch, and "mehr" for any other colour (the toolkit's colour
// dialog). A colour of the list reads by its name ("Weiß"), any other by its red, green and blue
// values ("(12,34,56)"); a typed name or "(r,g,b)" is taken as well. The value is a wxColour, so
// what the program stores of the colour does not change.

#include <span>

#include <wx/propgrid/advprops.h>

// A colour of the drop-down.
struct KCNamedColour {
    const char16_t* name;
    unsigned char red, green, blue;
};

// The named colours, in the order of the drop-down.
std::span<const KCNamedColour> KCNamedColours();

// The entry that opens the colour dialog.
inline constexpr const char16_t* KC_TEXT_MORE_COLOURS = u"mehr";

class KCColourProperty : public wxSystemColourProperty {
public:
    KCColourProperty(const wxString& label, const wxString& name, const wxColour& colour);

    // The colour of a named entry by its value (its place in KCNamedColours).
    wxColour GetColour(int value) const override;
    // The entry's name, or "(r,g,b)" for a colour without one.
    wxString ColourToString(const wxColour& colour, int index, int flags = 0) const override;

protected:
    wxVariant DoTranslateVal(wxColourPropertyValue& v) const override;
};
