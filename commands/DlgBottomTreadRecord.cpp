/*
 * Moves the start construction dialog's values between a construction and its record. Fill and
 * Apply pick the stringer or beam dimension fields by the same type test on the construction. A
 * record should therefore be applied to a construction of the type it was filled from.
 */
#include "commands/DlgBottomTreadRecord.h"

namespace {

bool Stringers(int type)
{
    return type == 2 || type == 3;
}

}  // namespace

void FillDlgBottomTread(const ACConstr& constr, int source, DlgBottomTreadRecord& rec)
{
    rec.m_constr_type = constr.m_type;
    rec.m_profile_kind = constr.m_profile.m_kind;
    rec.m_focus_buildup = source;
    rec.m_floor_buildup = constr.m_dfloor;
    rec.m_start_dim1 = Stringers(constr.m_type) ? constr.m_str_btm_dcut : constr.m_bm_btm_delta;
    rec.m_start_dim2 = Stringers(constr.m_type) ? constr.m_str_btm_dmiter : constr.m_bm_btm_dhor;
    // For example, type 2 with start option 3 gives 23. Apply reads back only 23 % 10 = 3, so the
    // type digits are never written.
    rec.m_option_code = constr.m_btmtread + 10 * constr.m_type;
}

void ApplyDlgBottomTread(const DlgBottomTreadRecord& rec, ACConstr& constr)
{
    constr.m_dfloor = rec.m_floor_buildup;
    if (Stringers(constr.m_type)) {
        constr.m_str_btm_dcut = rec.m_start_dim1;
        constr.m_str_btm_dmiter = rec.m_start_dim2;
    } else {
        constr.m_bm_btm_delta = rec.m_start_dim1;
        constr.m_bm_btm_dhor = rec.m_start_dim2;
    }
    constr.m_btmtread = rec.m_option_code % 10;
}
