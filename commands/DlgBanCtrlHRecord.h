#pragma once
// The control lines dialog ("Optionen"): which of the two control lines the railing views draw
// above the step nosings, and their heights. Line 1 is the railing's first control height
// (bit 0 of its mask), line 2 the second (bit 1).

#include "document/KCDocServices.h"

class ACBanister;

struct DlgBanCtrlHRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanCtrlH"; }

    int m_ctrl_lines = 3;            // in, out: bit 0 line 1, bit 1 line 2
    double m_ctrl_height_1 = 1100.0;  // in, out: mm above the nosings
    double m_ctrl_height_2 = 900.0;   // in, out
};

void FillDlgBanCtrlH(const ACBanister& ban, DlgBanCtrlHRecord& rec);
void ApplyDlgBanCtrlH(const DlgBanCtrlHRecord& rec, ACBanister& ban);
