/*
 * Gives helpers for property grid rows: a yes/no choice, an item id kept in a property's
 * client-data pointer, and a range check of a length typed as text.
 */
#include "platform/ui/KCPropertyGrid.h"

#include <cstdint>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "foundation/core/KCUnits.h"
#include "platform/ui/KCWxText.h"

wxPGProperty* AddYesNoProperty(wxPGProperty* parent, int value, int item_id, const std::u16string& name,
                               const std::u16string& description)
{
    wxPGChoices choices;
    choices.Add(KCWx(KC_TEXT_YES), 1);
    choices.Add(KCWx(KC_TEXT_NO), 0);
    // Any non-zero value selects Yes, so a value of 5 shows Yes.
    auto* p = new wxEnumProperty(KCWx(name), wxPG_LABEL, choices, value != 0 ? 1 : 0);
    p->SetHelpString(KCWx(description));
    KCSetPropertyItemId(p, item_id);
    if (wxPropertyGrid* grid = parent ? parent->GetGrid() : nullptr)
        grid->AppendIn(parent, p);
    return p;
}

int KCPropertyItemId(const wxPGProperty* property)
{
    // The id is the pointer value itself, passed through intptr_t, so no memory is owned. A null
    // property answers 0.
    return property ? static_cast<int>(reinterpret_cast<std::intptr_t>(property->GetClientData())) : 0;
}

void KCSetPropertyItemId(wxPGProperty* property, int item_id)
{
    property->SetClientData(reinterpret_cast<void*>(static_cast<std::intptr_t>(item_id)));
}

int CheckPropertyRange(wxPGProperty* property, double minimum, double maximum, double& value)
{
    if (!property)
        return 0;
    const wxVariant v = property->GetValue();
    // A value that is empty or not a string skips the check and answers 0.
    if (v.IsNull() || v.GetType() != "string")
        return 0;
    std::u16string text = KCFromWx(v.GetString());
    // The text is passed by reference to KCCheckLengthText, and it is written back into the
    // property whatever the check answered.
    const int ok = KCCheckLengthText(text, minimum, maximum, value);
    property->SetValueFromString(KCWx(text));
    return ok;
}
