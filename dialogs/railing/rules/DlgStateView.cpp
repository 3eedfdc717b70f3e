/*
 * Text helpers for the dialog rules: a length in the current unit, and a whole number read from
 * the leading characters of a text, limited to a cap.
 */
#include "dialogs/railing/rules/DlgStateView.h"

#include "foundation/core/KCUnits.h"

#include <algorithm>

std::u16string DlgLengthText(double value)
{
    return FormatLength(value);
}

int DlgLeadingInt(std::u16string_view text, int cap)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long n = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        n = n * 10 + (text[i] - u'0');
        // Stopping once n passes cap keeps n within 10 × cap + 9, so it cannot overflow. Example:
        // "  -12abc" with cap 100 gives -12, and a long run of nines gives cap.
        if (n > cap) {
            n = cap + 1LL;  // beyond the cap; the rest of the digits cannot bring it back
            break;
        }
    }
    if (negative)
        return static_cast<int>(-std::min<long long>(n, cap));
    return static_cast<int>(std::min<long long>(n, cap));
}
