#pragma once
// What the print margins dialog asks and answers: the four page margins of a printer slot, in
// millimetres (0 to 200 each). A printer slot keeps its margins in hundredths of a millimetre;
// the functions below are the printer set-up's way in and out: hundredths / 100 in, and only
// the whole millimetres back (floor(mm) × 100).

#include "document/KCDocServices.h"

struct DlgPrintMarginRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgPrintMargin"; }

    double m_margin_left = 0.0;
    double m_margin_right = 0.0;
    double m_margin_top = 0.0;
    double m_margin_bottom = 0.0;
};

// hundredths / 100.
double PrintMarginFromHundredths(int hundredths);
// floor(millimetres) × 100; a value that is not a number or lies beyond ±10 km gives 0.
int PrintMarginToHundredths(double millimetres);

// The record of a slot's four margins (hundredths of a millimetre), and back.
DlgPrintMarginRecord PrintMarginRecordFromSlot(int left, int right, int top, int bottom);
void PrintMarginRecordToSlot(const DlgPrintMarginRecord& record, int& left, int& right, int& top, int& bottom);
