#pragma once
// Fields that read and show millimetres whatever unit the user chose: while a scope lives,
// typed lengths without a unit are millimetres and lengths are written "%.1f mm" (a typed unit
// still counts). The previous unit comes back when the scope ends.

#include "foundation/core/KCUnits.h"

#include <cstddef>
#include <string>

class DlgMillimetreScope {
public:
    DlgMillimetreScope() : m_unit(g_measuring_unit) { SetMeasuringUnit(0); }
    ~DlgMillimetreScope() { SetMeasuringUnit(m_unit); }
    DlgMillimetreScope(const DlgMillimetreScope&) = delete;
    DlgMillimetreScope& operator=(const DlgMillimetreScope&) = delete;

private:
    int m_unit;
};

// ParseLength in millimetres: the text (at most 253 characters read) is rewritten as
// "%.1f mm" of the value read, or of `current` when it is out of range. 0, -1 or 1 as
// ParseLength answers.
int DlgParseMillimetres(double minimum, double maximum, double current, std::u16string& text, double* result);
// "%.1f mm".
std::u16string DlgFormatMillimetres(double value);
// "Das Maß muss hier zwischen %s und %s liegen." with the limits in millimetres.
std::u16string DlgMillimetreRangeMessage(double minimum, double maximum);
