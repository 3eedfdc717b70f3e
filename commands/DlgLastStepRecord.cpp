/*
 * Fills the last step record from a stair's construction and dimensions, and writes it back. For
 * winding steps the values go into a dimensions copy; for rectangular steps they go straight into
 * the stair. The exit code is packed on fill, and only its last digit is read back.
 */
#include "commands/DlgLastStepRecord.h"

namespace {

void Fill(const ACConstr& constr, int ff_level, double last_width, DlgLastStepRecord& rec)
{
    rec.m_constr = &constr;
    rec.m_constr_type = constr.m_type;
    rec.m_ff_level = ff_level;
    rec.m_last_width = last_width;
    // For example, type 1, exit level 1 and exit option 2 give 100 + 10 + 2 = 112.
    rec.m_exit_code = constr.m_toptread + 10 * ff_level + 100 * constr.m_type;
    rec.m_min_width = 50.0;
}

void ClearExitSettings(ACConstr& constr)
{
    constr.m_toptread_opt = 0;
    constr.m_toptread_val = 0.0;
}

}  // namespace

void FillDlgLastStep(const ACStair& stair, DlgLastStepRecord& rec)
{
    Fill(stair.m_constr, stair.m_dim.m_top_to_floor, stair.m_dim.m_glast, rec);
    rec.m_hide_width = stair.m_info.m_calc_mode != 1 ? 1 : 0;
}

void FillDlgLastStep(const ACRectStair& stair, DlgLastStepRecord& rec)
{
    Fill(stair.m_constr, stair.m_dim.m_top_to_floor, stair.m_dim.m_glast, rec);
    rec.m_hide_width = 0;
}

DlgLastStepRecalc ApplyDlgLastStep(const DlgLastStepRecord& rec, ACStair& stair, ACStairDim& dim)
{
    stair.m_constr.m_toptread = rec.m_exit_code % 10;
    const bool level_changed = rec.m_ff_level != stair.m_dim.m_top_to_floor;
    // Outside the solutions mode the width is hidden, so only the level is taken, and Dimensions
    // is returned even when nothing changed.
    if (stair.m_info.m_calc_mode != 1) {
        dim.m_top_to_floor = rec.m_ff_level;
        if (level_changed && rec.m_ff_level == 1)
            ClearExitSettings(stair.m_constr);
        return DlgLastStepRecalc::Dimensions;
    }
    // The width is compared exactly as a double. With both level and width unchanged, the
    // construction alone is recalculated.
    if (!level_changed && rec.m_last_width == stair.m_dim.m_glast)
        return DlgLastStepRecalc::Construction;
    dim.m_top_to_floor = rec.m_ff_level;
    dim.m_glast = rec.m_last_width;
    if (rec.m_ff_level == 1)
        ClearExitSettings(stair.m_constr);
    return DlgLastStepRecalc::Dimensions;
}

int ApplyDlgLastStep(const DlgLastStepRecord& rec, ACRectStair& stair)
{
    stair.m_constr.m_toptread = rec.m_exit_code % 10;
    if (rec.m_ff_level == stair.m_dim.m_top_to_floor && rec.m_last_width == stair.m_dim.m_glast)
        return 0;
    // The change is made on a copy, so a width refused by SetGLast leaves the stair's dimensions
    // and exit settings untouched.
    ACRectStairDim dim = stair.m_dim;
    dim.m_top_to_floor = rec.m_ff_level;
    if (dim.SetGLast(rec.m_last_width) != 0)
        return -1;
    if (rec.m_ff_level == 1)
        ClearExitSettings(stair.m_constr);
    stair.m_dim = dim;
    return 0;
}
