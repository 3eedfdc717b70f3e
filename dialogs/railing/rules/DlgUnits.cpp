/*
 * Parses and formats lengths in millimetres for the dialog fields, and builds the range message
 * for a length that falls outside its limits.
 */
#include "dialogs/railing/rules/DlgUnits.h"

#include "foundation/core/KCText.h"

#include <algorithm>
#include <vector>

int DlgParseMillimetres(double minimum, double maximum, double current, std::u16string& text, double* result)
{
    DlgMillimetreScope mm;
    constexpr std::size_t kRead = 253;
    // The buffer is zero-filled and holds at least 254 units, so the copied text stays terminated
    // even when ParseLength rewrites it.
    std::vector<char16_t> buffer(std::max(kRead + 1, KC_LENGTH_TEXT_CAP), u'\0');
    KCCopyText(buffer.data(), kRead + 1, text);
    const int rc = ParseLength(minimum, maximum, current, buffer.data(), buffer.size(), result);
    // The caller's text is replaced with the buffer's contents after parsing.
    text.assign(buffer.data(), KCTextLength(buffer.data(), buffer.size()));
    return rc;
}

std::u16string DlgFormatMillimetres(double value)
{
    return KCFormatString(u"%.1f mm", value);
}

std::u16string DlgMillimetreRangeMessage(double minimum, double maximum)
{
    // Example: limits 10 and 300 appear as "10.0 mm" and "300.0 mm".
    return KCFormatString(u"Das Maß muss hier zwischen %s und %s liegen.", DlgFormatMillimetres(minimum),
                          DlgFormatMillimetres(maximum));
}
