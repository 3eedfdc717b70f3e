#pragma once
// The step support dialog's members: whether the steps rest on supports, their profile, and
// how the supports are cut and set back from the step's edges. The support settings travel in
// the profile record (StepMountFrontDistance, StepMountRearDistance, StepMountSquareEnds of
// model/ProfileRecord.h).

#include "document/KCDocServices.h"
#include "model/ACConstr.h"

struct DlgStepMountRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgStepMount"; }

    DlgStepMountRecord() { SetDefaultStepMountProfile(m_support_profile); }
    ProfileRecord m_support_profile;  // the support profile with its settings
    int m_use_supports = 0;           // 1: the steps rest on supports
};

void FillDlgStepMount(const ACConstr& constr, DlgStepMountRecord& rec);
void ApplyDlgStepMount(const DlgStepMountRecord& rec, ACConstr& constr);
