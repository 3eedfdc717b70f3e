/*
 * Copies a spiral stair's exit settings into the dialog record and writes the answered record
 * back. Fill reads the construction and the dimensions and keeps a pointer to the construction.
 * Apply writes the option, offset and fixing bit into a construction and returns a changed copy of
 * the dimensions.
 */
#include "commands/DlgSpiralTopTreadRecord.h"

int SpiralTopTreadCode(int option, int top_to_floor, int constr_type)
{
    // Option 1, floor level 0, type 3 give 301; option 2, floor level 1, type 3 give 312. The
    // digits stay apart only while option and floor level lie in 0 to 9.
    return option + 10 * top_to_floor + 100 * constr_type;
}

void FillDlgSpiralTopTread(const ACSpiralStair& stair, DlgSpiralTopTreadRecord& record)
{
    const ACSpiralConstr& c = stair.m_constr;
    record.m_constr = &c;
    record.m_top_to_floor = stair.m_dim.m_top_to_floor;
    record.m_tread_code = SpiralTopTreadCode(c.m_toptread, record.m_top_to_floor, c.m_type);
    record.m_last_step_width = stair.m_dim.m_dlndtop;
    // A stair whose offset was never set offers the default; the stair keeps its value until OK.
    record.m_tread_offset = c.m_toptread_val == ACSPIRAL_TOPTREAD_VAL_UNSET ? ACSPIRAL_TOPTREAD_VAL : c.m_toptread_val;
    record.m_min_width = 50.0;
    record.m_like_steps = (c.m_toptread_opt & 1) != 0 ? 1 : 0;
}

ACSpiralStairDim ApplyDlgSpiralTopTread(const DlgSpiralTopTreadRecord& record, ACSpiralConstr& constr,
                                        const ACSpiralStairDim& dim)
{
    // Only the last digit goes back, so 312 stores option 2. The level and the type digits are
    // read from their own fields.
    constr.m_toptread = record.m_tread_code % 10;
    constr.m_toptread_val = record.m_tread_offset;
    constr.m_toptread_opt = (constr.m_toptread_opt & ~1) | (record.m_like_steps ? 1 : 0);
    ACSpiralStairDim copy(dim);
    copy.m_dlndtop = record.m_last_step_width;
    copy.m_top_to_floor = record.m_top_to_floor;
    return copy;
}
