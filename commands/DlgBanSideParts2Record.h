#pragma once
// The flights dialog of one railing side ("Grundeinstellungen"): which flights of the side
// carry a railing.

#include "commands/DlgBanRecalcMasks.h"
#include "document/KCDocServices.h"

class ACBanister;

struct DlgBanSideParts2Record : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanSideParts2"; }

    int m_nflights = 3;          // in: boxes of flights the stair lacks are hidden
    int m_flight_railing_1 = 1;  // in, out
    int m_flight_railing_2 = 1;  // in, out
    int m_flight_railing_3 = 1;  // in, out
};

// Side index: 0 inner, 1 outer.
void FillDlgBanSideParts2(const ACBanister& ban, int side, DlgBanSideParts2Record& rec);
// The side's new flight mask: exactly the checked flights that exist; the other side stays.
DlgBanRecalcMasks ApplyDlgBanSideParts2(const DlgBanSideParts2Record& rec, const ACBanister& ban, int side);
