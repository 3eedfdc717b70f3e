#include "commands/DlgStepsDataRecord.h"

#include <algorithm>

int FillDlgStepsData(const ACRectStair& stair, int line, DlgStepsDataRecord& rec)
{
    line = std::clamp(line, 0, std::clamp(stair.m_info.m_nwlines, 1, 3) - 1);
    rec.m_grating_profile =
        stair.m_dim.GetStepData(line, rec.m_step_length, rec.m_step_width, rec.m_grating_step, rec.m_all_lines_equal);
    rec.m_undercut = stair.m_dim.m_overlap[line];
    return line;
}

int ApplyDlgStepsData(const DlgStepsDataRecord& rec, int line, ACRectStair& stair)
{
    // Any nonzero answer of SetStepData, whatever its value, becomes -1.
    return stair.m_dim.SetStepData(rec.m_all_lines_equal, rec.m_step_length, rec.m_step_width, line, rec.m_grating_step,
                                   rec.m_grating_profile) == 0
               ? 0
               : -1;
}
