#pragma once
// The spiral railing layout dialog ("Lage und Verbindungen von Geländern"): whether the spiral
// stair has an inner railing (at the newel) and an outer one, and whether the two sides have
// measures and profiles of their own.

#include "document/KCDocServices.h"

class ACSpiralBanister;

struct DlgSpiralBanDescrRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralBanDescr"; }

    int m_io_different = 0;   // in, out
    int m_inner_railing = 0;  // in, out
    int m_outer_railing = 0;  // in, out
};

void FillDlgSpiralBanDescr(const ACSpiralBanister& ban, DlgSpiralBanDescrRecord& rec);
// A ticked side gets handrail, fill and foot bracket (7), an unticked one nothing.
void ApplyDlgSpiralBanDescr(const DlgSpiralBanDescrRecord& rec, ACSpiralBanister& ban);
