/*
 * Opens the step angle dialog for a picked step and writes its result into a copy of the steps.
 */
#include "commands/DlgSpiralStepARecord.h"

#include <cmath>

namespace {
// Serves both as the margin below the standard angle and as the tolerance for snapping back to it.
constexpr double kSameAngle = 0.000001;
}

SpiralStepPick FillDlgSpiralStepA(const ACSpiralStair& stair, int index, DlgSpiralStepARecord& record)
{
    const ACSpiralStairSteps& st = stair.m_steps;
    if (index < 0 || index > st.m_nsteps - 1 || index >= ACSPIRAL_MAX_STEPS)
        return SPIRAL_PICK_NONE;
    // With 12 steps, index 11 returns the landing pick and leaves the record untouched.
    if (index == st.m_nsteps - 1)
        return SPIRAL_PICK_LANDING;
    record.m_angle = st.m_step_alpha[index];
    // The margin keeps the standard angle itself from falling below the limit.
    record.m_min_angle = st.CommonAngle() - kSameAngle;
    record.m_reset = 0;
    return SPIRAL_PICK_ANGLE;
}

ACSpiralStairSteps ApplyDlgSpiralStepA(const DlgSpiralStepARecord& record, const ACSpiralStairSteps& steps, int index)
{
    ACSpiralStairSteps copy(steps);
    // Unlike Fill, the last step is accepted here.
    if (index < 0 || index >= ACSPIRAL_MAX_STEPS || index >= steps.m_nsteps)
        return copy;
    const double standard = steps.CommonAngle();
    // With a standard of 15°, an entry of 15.0000005 snaps back to a standard step.
    if (record.m_reset == 1 || std::fabs(record.m_angle - standard) < kSameAngle) {
        copy.m_step_type[index] = SPIRAL_STEP_COMMON;
        copy.m_step_alpha[index] = standard;
    } else {
        copy.m_step_type[index] = SPIRAL_STEP_OWN;
        copy.m_step_alpha[index] = record.m_angle;
    }
    return copy;
}
