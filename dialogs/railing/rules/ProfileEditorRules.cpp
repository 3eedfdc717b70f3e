/*
 * Turns catalogue entries into the editor's field texts and back. Two helpers read and write the
 * fixed 32-unit text slots, ProfileDimensionText formats a dimension, BuildProfileDesignation
 * rebuilds the size text and designation from D0 to D2, and ProfileEditorParseKey splits a column
 * key into type, value number and decimals. The edit model's FieldText and ReadField look up each
 * field's slot through its column key. ReadField stores the typed value and then rebuilds the
 * designation, so the texts always follow the dimensions.
 */
#include "dialogs/railing/rules/ProfileEditorRules.h"

#include "dialogs/railing/rules/DlgUnits.h"
#include "foundation/core/KCText.h"

#include <cmath>

namespace {

std::u16string Text32(const char16_t (&field)[32])
{
    // The length is taken within the slot's 32 units, so the string never reaches past the array.
    return std::u16string(field, KCTextLength(field, 32));
}

void SetText32(char16_t (&field)[32], std::u16string_view text)
{
    // Every unit is cleared before the copy, so no tail of a longer earlier text stays behind the
    // new one.
    for (char16_t& c : field)
        c = 0;
    KCCopyText(field, 32, text);
}

}  // namespace

std::u16string ProfileDimensionText(double value)
{
    // NaN or infinity is shown as "0" rather than as a formatted non-number.
    if (!std::isfinite(value))
        return u"0";
    // The value is rounded to hundredths and its trailing zeros and point are dropped: 48.30
    // becomes "48.3", and 60.00 becomes "60." and then "60".
    std::u16string t = KCFormatString(u"%.2f", std::round(value * 100.0) / 100.0);
    while (!t.empty() && t.back() == u'0')
        t.pop_back();
    if (!t.empty() && t.back() == u'.')
        t.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0", so it is replaced
    // by "0".
    if (t == u"-0")
        return std::u16string(1, u'0');
    return t;
}

bool BuildProfileDesignation(CatalogueEntry& e)
{
    const std::u16string a = ProfileDimensionText(e.m_real[0]);
    const std::u16string b = ProfileDimensionText(e.m_real[1]);
    const std::u16string c = ProfileDimensionText(e.m_real[2]);
    std::u16string size, name;
    switch (e.m_kind) {
    // For example, kind 1 with D0 60, D1 40 and D2 3 gives the size "60x40x3" and the name
    // "RRO60X40X3".
    case 1: size = a + u"x" + b + u"x" + c; name = u"RRO" + a + u"X" + b + u"X" + c; break;
    case 2: size = a + u"x" + b; name = u"QRO" + a + u"X" + b; break;
    // A flat up to 150 wide is named FL and a wider one BRFL: 160 by 8 gives "BRFL160X8".
    case 3: size = a + u"x" + b; name = (e.m_real[0] <= 150.0 ? u"FL" : u"BRFL") + a + u"X" + b; break;
    case 5: size = a + u"x" + b; name = u"RO" + a + u"X" + b; break;
    case 6: size = a; name = u"4KT" + a; break;
    case 7: size = a; name = u"RD" + a; break;
    case 8: size = a + u"x" + b + u"x" + c; name = u"L" + a + u"X" + b + u"X" + c; break;
    case 9: size = a + u"x" + a + u"x" + b; name = u"L" + a + u"X" + b; break;
    case 10:
        size = a;
        name = u"BL" + a;
        // A sheet's area is derived from its thickness: D0 5 gives D1 = 5 / 10 x 100 = 50.
        e.m_real[1] = e.m_real[0] / 10.0 * 100.0;
        break;
    case 11: size = u"T " + a; name = u"T" + a; break;
    case 12: size = u"U " + a; name = u"U" + a; break;
    case 13: size = u"IPE " + a; name = u"IPE" + a; break;
    case 14: size = u"IPB " + a; name = u"IPB" + a; break;
    // A grating step puts D2 first: D0 800, D1 270 and D2 30 give "30-800x270" and
    // "GIROSTU30-800x270".
    case 51: size = c + u"-" + a + u"x" + b; name = u"GIROSTU" + c + u"-" + a + u"x" + b; break;
    // Any other kind, 4 among them, keeps both texts unchanged.
    default: return false;
    }
    SetText32(e.m_text[0], size);
    SetText32(e.m_text[1], name);
    return true;
}

ProfileEditorKey ProfileEditorParseKey(std::u16string_view key)
{
    ProfileEditorKey k;
    // A key needs at least two units with a digit second. Otherwise type stays 0, and FieldText
    // and ReadField treat the column as unreadable.
    if (key.size() < 2 || key[1] < u'0' || key[1] > u'9')
        return k;
    if (key[0] != u'S' && key[0] != u'I' && key[0] != u'D')
        return k;
    k.type = static_cast<char>(key[0]);
    k.index = key[1] - u'0';
    // Only a D key reads a third digit as decimals: "D82" is value 8 with 2 decimals, while "D8"
    // has 0 decimals.
    if (k.type == 'D' && key.size() >= 3 && key[2] >= u'0' && key[2] <= u'9')
        k.decimals = key[2] - u'0';
    return k;
}

int DlgProfilelistEditModel::UsedFields() const
{
    int n = 0;
    // The set ends at the first column of width -1, or after all eleven columns.
    while (n < PROFILE_EDITOR_FIELDS && m_columns[n].m_width != -1)
        ++n;
    return n;
}

int DlgProfilelistEditModel::ShownFields() const
{
    int n = 0;
    // Counting also stops at a sheet's area column, so that column and any after it are never
    // shown.
    while (n < PROFILE_EDITOR_FIELDS && m_columns[n].m_width != -1 && m_columns[n].m_title != u"Masse kg/m²")
        ++n;
    return n;
}

std::u16string DlgProfilelistEditModel::FieldText(int i) const
{
    if (i < 0 || i >= UsedFields())
        return {};
    const ProfileEditorKey k = ProfileEditorParseKey(m_columns[i].m_key);
    switch (k.type) {
    case 'S': return Text32(m_entry.m_text[k.index]);
    case 'I': return KCFormatString(u"%i", m_entry.m_int[k.index]);
    // A number is shown with its column's decimals, so 3.456 under a key with 2 decimals shows
    // "3.46".
    case 'D': return KCFormatString(u"%.*f", k.decimals, m_entry.m_real[k.index]);
    default: return {};
    }
}

int DlgProfilelistEditModel::ReadField(int i, std::u16string_view typed, double minimum, double maximum,
                                       std::u16string& shown)
{
    // The stored text is taken first, so a refused or unreadable input leaves the field showing
    // the stored value.
    shown = FieldText(i);
    if (i < 0 || i >= UsedFields())
        return 0;
    const ProfileEditorKey k = ProfileEditorParseKey(m_columns[i].m_key);
    if (k.type == 0)
        return 0;
    if (k.type == 'S') {
        // Texts are stored without a range check and do not trigger a rebuild of the designation.
        SetText32(m_entry.m_text[k.index], typed);
        shown = FieldText(i);
        return 0;
    }
    const double current = k.type == 'I' ? m_entry.m_int[k.index] : m_entry.m_real[k.index];
    std::u16string text(typed);
    double value = 0.0;
    // The stored value serves as the reset value. A nonzero result returns at once with nothing
    // stored.
    const int rc = DlgParseMillimetres(minimum, maximum, current, text, &value);
    if (rc != 0)
        return rc;
    if (k.type == 'I')
        m_entry.m_int[k.index] = static_cast<int>(value);
    else
        m_entry.m_real[k.index] = value;
    // The rebuild may rewrite S0, S1 and a sheet's D1. `shown` is read afterwards, so it matches
    // what was stored.
    BuildProfileDesignation(m_entry);
    shown = FieldText(i);
    return 0;
}
