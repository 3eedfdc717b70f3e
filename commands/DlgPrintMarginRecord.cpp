/*
 * Converts a printer slot's four margins between hundredths of a millimetre and the record's
 * millimetres, dropping fractions on the way back.
 */
#include "commands/DlgPrintMarginRecord.h"

#include <cmath>

double PrintMarginFromHundredths(int hundredths)
{
    return hundredths / 100.0;
}

int PrintMarginToHundredths(double millimetres)
{
    // For example, 12.75 mm floors to 12 and gives 1200, while −0.5 floors to −1 and gives −100.
    const double whole = std::floor(millimetres);
    // The negated test also catches NaN, whose comparisons are all false, before the cast to int.
    if (!(whole > -1e7 && whole < 1e7))
        return 0;
    return static_cast<int>(whole) * 100;
}

DlgPrintMarginRecord PrintMarginRecordFromSlot(int left, int right, int top, int bottom)
{
    DlgPrintMarginRecord record;
    record.m_margin_left = PrintMarginFromHundredths(left);
    record.m_margin_right = PrintMarginFromHundredths(right);
    record.m_margin_top = PrintMarginFromHundredths(top);
    record.m_margin_bottom = PrintMarginFromHundredths(bottom);
    return record;
}

void PrintMarginRecordToSlot(const DlgPrintMarginRecord& record, int& left, int& right, int& top, int& bottom)
{
    left = PrintMarginToHundredths(record.m_margin_left);
    right = PrintMarginToHundredths(record.m_margin_right);
    top = PrintMarginToHundredths(record.m_margin_top);
    bottom = PrintMarginToHundredths(record.m_margin_bottom);
}
