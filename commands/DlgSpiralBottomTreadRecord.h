#pragma once
// The spiral stair's start construction dialog ("Konstruktion im Antritt") as its opener sees
// it: where and how the stringer starts on the floor, its two end dimensions and the floor
// build-up. The option code is construction type × 10 + start option; a stored option below 3
// opens as 3 (the options 1 and 2 belong to stairs standing in front of the slab), except for a
// stringer stair in front of the slab, which offers those two only: it keeps 1 or 2, and any
// other option opens as 1.

#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

struct DlgSpiralBottomTreadRecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralBottomTread"; }

    int m_constr_type = 3;       // in: 3 stringer stair, 4 self-supporting spindle stair
    int m_profile_kind = 0;      // in: kind code of the stringer profile (10 a sheet)
    int m_front_only = 0;        // in: 1 only the options in front of the slab are offered
    double m_floor_buildup = 0;  // in, out: mm
    double m_start_dim1 = 0;     // in, out: mm
    double m_start_dim2 = 0;     // in, out: mm
    int m_option_code = 33;      // in, out
};

void FillDlgSpiralBottomTread(const ACSpiralStair& stair, DlgSpiralBottomTreadRecord& record);
// After OK: the three values and the start option (the code's last digit) into the construction;
// its type is not touched.
void ApplyDlgSpiralBottomTread(const DlgSpiralBottomTreadRecord& record, ACSpiralConstr& constr);
