#pragma once
// The step support dialog's members: whether the steps rest on supports, their profile, and
// how the supports are cut and set back from the step's edges. The support settings travel in
// the profile record: its cut field (m_hole_pattern, 0 = cut parallel to the step's front and
// back edges), the distance from the front edge (m_extra_a) and from the back edge
// (m_extra_b); m_extra_c and m_hole_d are kept as they are.

#include "model/ACConstr.h"

struct DlgStepMountRecord {
    DlgStepMountRecord() { SetDefaultStepMountProfile(m_support_profile); }
    ProfileRecord m_support_profile;  // the support profile with its settings
    int m_use_supports = 0;           // 1: the steps rest on supports
};

void FillDlgStepMount(const ACConstr& constr, DlgStepMountRecord& rec);
void ApplyDlgStepMount(const DlgStepMountRecord& rec, ACConstr& constr);
