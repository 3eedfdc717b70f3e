/*
 * Fills the exit dialog record from a stair's construction and writes the answer back into a
 * construction. Both Fill overloads share the unnamed Fill and differ only in m_landing_fittings.
 * Apply replaces the two lowest flag bits and keeps the rest.
 */
#include "commands/DlgTopTreadRecord.h"

namespace {

void Fill(const ACConstr& constr, int ff_level, DlgTopTreadRecord& rec)
{
    rec.m_constr = &constr;
    rec.m_constr_type = constr.m_type;
    rec.m_ff_level = ff_level;
    // Type 3, finished-floor level 1 and option 2 give 312. ApplyDlgTopTread reads back only the
    // last digit.
    rec.m_exit_code = constr.m_toptread + 10 * ff_level + 100 * constr.m_type;
    rec.m_exit_measure = constr.m_toptread_val;
    rec.m_exit_stringer_height = constr.m_toptread_strh;
    // Bit 0 and bit 1 become separate 0/1 flags; any higher bits are left for Apply to keep.
    rec.m_fittings_like = constr.m_toptread_opt & 0x1;
    rec.m_one_rise = (constr.m_toptread_opt >> 1) & 0x1;
}

}  // namespace

void FillDlgTopTread(const ACStair& stair, DlgTopTreadRecord& rec)
{
    Fill(stair.m_constr, stair.m_dim.m_top_to_floor, rec);
    rec.m_landing_fittings = 0;
}

void FillDlgTopTread(const ACRectStair& stair, DlgTopTreadRecord& rec)
{
    Fill(stair.m_constr, stair.m_dim.m_top_to_floor, rec);
    rec.m_landing_fittings = stair.m_info.m_nlandings >= 1 ? 1 : 0;
}

void ApplyDlgTopTread(const DlgTopTreadRecord& rec, ACConstr& constr)
{
    constr.m_toptread = rec.m_exit_code % 10;
    constr.m_toptread_val = rec.m_exit_measure;
    constr.m_toptread_strh = rec.m_exit_stringer_height;
    // Clearing with ~0x3 keeps bit 2 and up, then sets each of the low two bits only when its flag
    // is nonzero.
    constr.m_toptread_opt = (constr.m_toptread_opt & ~0x3) | (rec.m_fittings_like ? 0x1 : 0) | (rec.m_one_rise ? 0x2 : 0);
}
