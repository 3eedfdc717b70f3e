/*
 * Copies the support profile and the supports flag between construction and record, both ways,
 * unchecked.
 */
#include "commands/DlgStepMountRecord.h"

void FillDlgStepMount(const ACConstr& constr, DlgStepMountRecord& rec)
{
    rec.m_support_profile = constr.m_profile_step_mount;
    rec.m_use_supports = constr.m_use_step_mount;
}

void ApplyDlgStepMount(const DlgStepMountRecord& rec, ACConstr& constr)
{
    constr.m_profile_step_mount = rec.m_support_profile;
    constr.m_use_step_mount = rec.m_use_supports;
}
