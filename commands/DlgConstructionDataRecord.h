#pragma once
// The construction data dialog's members: the distances of the steps, the fixed stringer
// height, the position of the steps in a lateral profile and the steps of the landings, edited
// on a copy of the stair's construction.

#include "document/KCDocServices.h"
#include "model/ACConstr.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"

struct DlgConstructionDataRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgConstructionData"; }

    int m_flights = 1;                  // flight count of the stair
    int m_stair_rect = 0;               // 1: rectangular steps only, 0: winding steps
    int m_landings = 0;                 // 1 when the stair has landings
    ACConstr m_constr;                  // the edited copy
    double m_fixed_height_last = 300.0; // fixed stringer height offered when the box is ticked
    int m_profile_pos = -1;             // the radio group of the position of the steps
};

void FillDlgConstructionData(const ACStair& stair, DlgConstructionDataRecord& rec);
// A stair with rectangular steps has landings unless it is one flight of one run of steps.
void FillDlgConstructionData(const ACRectStair& stair, DlgConstructionDataRecord& rec);
// The edited construction into `constr` (the copy the command recalculates the stair with).
void ApplyDlgConstructionData(const DlgConstructionDataRecord& rec, ACConstr& constr);
