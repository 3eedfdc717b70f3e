#pragma once
// The construction kind dialog's members: beams or stringers, saddled or lateral, their profile
// and the outer distance of the steps, edited on a copy of the stair's construction.

#include "document/KCDocServices.h"
#include "model/ACConstr.h"

struct DlgConstructionRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgConstruction"; }

    int m_focus_field = 0;  // 1: start with the focus in the outer-distance field (the command: 0)
    int m_stair_rect = 0;   // 1 for a stair with rectangular steps only (not read by the dialog)
    ACConstr m_constr;      // the edited copy
};

void FillDlgConstruction(const ACConstr& constr, int stair_rect, DlgConstructionRecord& rec);
// The construction the stair is recalculated with after OK: the dialog's copy; when its type
// differs from `current`'s, the start option becomes 3, the exit option 1, and the start
// dimensions of the new family take their defaults (stringers 50 and 200, beams 0 and 0).
ACConstr DlgConstructionResult(const DlgConstructionRecord& rec, const ACConstr& current);
