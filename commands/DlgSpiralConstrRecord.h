#pragma once
// The spiral stair's construction dialog ("Bauart Holm / Wange") as its opener sees it: a
// self-supporting spindle stair (type 4) or a stair with a lateral stringer (type 3), edited on
// a copy of the stair's construction.

#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

struct DlgSpiralConstrRecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralConstr"; }

    const ACSpiralStairInfo* m_info = nullptr;  // in: run direction and walls, read only
    int m_focus_field = 0;  // in: 1 the focus starts in the step distance field
    int m_any_profile = 0;  // in: 0 a stringer stair takes sheet profiles only
    ACSpiralConstr m_constr;  // in, out: the edited copy
};

void FillDlgSpiralConstr(const ACSpiralStair& stair, int focus_field, DlgSpiralConstrRecord& record);
// The construction the stair is recalculated with after OK: the dialog's copy; when its type
// differs from `current`'s, the bottom option becomes 3, the top option 1, and the second and
// third bottom values 50 and 300 for the stringer and spindle types (above 1), 0 and 0 otherwise.
ACSpiralConstr DlgSpiralConstrResult(const DlgSpiralConstrRecord& record, const ACSpiralConstr& current);
