/*
 * Builds the colour row from a fixed table of named colours. The constructor replaces the base
 * class's entries with the German names, using each name's table index as its value, and adds the
 * "mehr" entry. GetColour maps an index back to red, green and blue. ColourToString writes a
 * colour with no entry as "(r,g,b)", and DoTranslateVal keeps the row's value a plain wxColour.
 */
#include "platform/ui/KCColourProperty.h"

#include "platform/ui/KCWxText.h"

namespace {

// An entry's value is its index in this table, and GetColour reads the table by that index. The
// order here is therefore the drop-down order, and the two must stay together.
const KCNamedColour kNamed[] = {
    {u"Schwarz", 0, 0, 0},       {u"Dunkelgrau", 64, 64, 64},  {u"Grau", 128, 128, 128},
    {u"Hellgrau", 192, 192, 192}, {u"Weiß", 255, 255, 255},    {u"Dunkelrot", 128, 0, 0},
    {u"Rot", 255, 0, 0},         {u"Orange", 255, 128, 0},     {u"Braun", 128, 64, 0},
    {u"Gelb", 255, 255, 0},      {u"Oliv", 128, 128, 0},       {u"Dunkelgrün", 0, 128, 0},
    {u"Grün", 0, 255, 0},        {u"Petrol", 0, 128, 128},     {u"Türkis", 0, 255, 255},
    {u"Dunkelblau", 0, 0, 128},  {u"Blau", 0, 0, 255},         {u"Violett", 128, 0, 128},
    {u"Magenta", 255, 0, 255},
};

// The base would take its entries from a table of untranslated 8-bit texts (through a cache);
// it gets an empty one, and the entries are made from the German names.
const char* const kNoEntries[] = {nullptr};
// Handed to the base as its choices, so its own lookup stays empty. The real entries are assigned
// in the constructor.
wxPGChoices g_no_entries;

}  // namespace

std::span<const KCNamedColour> KCNamedColours() { return kNamed; }

KCColourProperty::KCColourProperty(const wxString& label, const wxString& name, const wxColour& colour)
    : wxSystemColourProperty(label, name, kNoEntries, nullptr, &g_no_entries, colour)
{
    wxPGChoices entries;
    // Values 0 to 18 follow kNamed. "mehr" gets wxPG_COLOUR_CUSTOM, the base's value for a colour
    // with no entry.
    for (std::size_t i = 0; i < std::size(kNamed); ++i)
        entries.Add(KCWx(kNamed[i].name), static_cast<int>(i));
    entries.Add(KCWx(KC_TEXT_MORE_COLOURS), wxPG_COLOUR_CUSTOM);
    m_choices.Assign(entries);
    // A colour that is not ok starts as white. OnSetValue then lets the base match the value to an
    // entry.
    m_value = WXVARIANT(colour.IsOk() ? colour : *wxWHITE);
    OnSetValue();
}

wxColour KCColourProperty::GetColour(int value) const
{
    // Any value outside the table, wxPG_COLOUR_CUSTOM included, yields an invalid wxColour.
    if (value < 0 || value >= static_cast<int>(std::size(kNamed)))
        return wxColour();
    const KCNamedColour& c = kNamed[value];
    return wxColour(c.red, c.green, c.blue);
}

wxString KCColourProperty::ColourToString(const wxColour& colour, int index, int flags) const
{
    // wxNOT_FOUND means no entry has this colour, so for example 12, 34, 56 reads "(12,34,56)".
    if (index == wxNOT_FOUND)
        return wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue());
    return wxSystemColourProperty::ColourToString(colour, index, flags);
}

// Passes on only the colour, so the stored value is a wxColour rather than the base's compound
// value.
wxVariant KCColourProperty::DoTranslateVal(wxColourPropertyValue& v) const { return WXVARIANT(v.m_colour); }
