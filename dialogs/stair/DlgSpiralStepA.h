#pragma once
// The step angle dialog of the spiral stair: the angle of one step, not below the standard step
// angle (a thousandth of a degree is let through), or "Rücksetzen" back to the standard angle.

#include "commands/DlgSpiralStepARecord.h"
#include "dialogs/railing/DlgParamBase.h"

class DlgSpiralStepA : public DlgParamBase, public DlgSpiralStepARecord {
public:
    enum : int {
        IDD = 427,
        ID_HELP = 3,
        ID_LABEL = 1436,
        ID_ANGLE = 1065,
        ID_RESET = 1358,
        HELP_CONTEXT = 18,
    };

    explicit DlgSpiralStepA(const DlgSpiralStepARecord& record = {});

    const DlgSpiralStepARecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};
