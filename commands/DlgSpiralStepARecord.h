#pragma once
// The spiral stair's step angle dialog as its opener sees it: the angle of one step, which may
// not fall below the standard step angle, or the step set back to the standard angle.

#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

struct DlgSpiralStepARecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralStepA"; }

    double m_angle = 0.0;      // in, out: the step's angle (degrees)
    double m_min_angle = 0.0;  // in: the lower limit, the standard step angle less 0.000001
    int m_reset = 0;           // out: 1 when the step goes back to the standard angle
};

// What a pick of step `index` opens.
enum SpiralStepPick : int {
    SPIRAL_PICK_NONE = -1,     // no such step: nothing opens
    SPIRAL_PICK_ANGLE = 0,     // the step angle dialog, its record filled
    SPIRAL_PICK_LANDING = 1,   // the last step: the exit landing is edited instead
};

// Fills the record for a step of the stair.
SpiralStepPick FillDlgSpiralStepA(const ACSpiralStair& stair, int index, DlgSpiralStepARecord& record);

// After OK: a copy of the steps record with the step's angle set. A reset, or an angle within
// 0.000001° of the standard angle, makes it a standard step again (no own angle, the standard
// angle); any other angle becomes the step's own. An index outside the steps changes nothing.
ACSpiralStairSteps ApplyDlgSpiralStepA(const DlgSpiralStepARecord& record, const ACSpiralStairSteps& steps, int index);
