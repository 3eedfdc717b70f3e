#pragma once
// The start construction dialog's members: how the construction of a stair with winding or
// rectangular steps starts on the floor. The opener fills them from the stair's construction
// and writes them back after OK; backup, recalculation and messages are the command's.

#include "document/KCDocServices.h"
#include "model/ACConstr.h"

struct DlgBottomTreadRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBottomTread"; }

    int m_constr_type = 0;       // construction type 0 to 3, selects the variant
    int m_profile_kind = 0;      // kind code of the construction's profile (10 a sheet)
    int m_focus_buildup = 0;     // 1: start with the focus in the floor build-up field
    double m_floor_buildup = 0;  // thickness of the floor build-up, mm
    double m_start_dim1 = 0;     // first dimension of the end, mm (stringers: cut, beams: delta)
    double m_start_dim2 = 0;     // second dimension of the end, mm (stringers: miter, beams: horizontal)
    int m_option_code = 0;       // construction type × 10 + start option (1 to 9), in and out
};

// `source`: 0 from the construction tree, 1 from a stringer view (the focus starts in the floor
// build-up field). The two dimensions are those of the construction's family.
void FillDlgBottomTread(const ACConstr& constr, int source, DlgBottomTreadRecord& rec);
// The floor build-up, the two dimensions into the same family's fields and the start option
// (the code's last digit).
void ApplyDlgBottomTread(const DlgBottomTreadRecord& rec, ACConstr& constr);
