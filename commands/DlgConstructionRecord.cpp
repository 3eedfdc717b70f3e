/*
 * Fills the construction kind record and turns it back into the construction to recalculate with.
 */
#include "commands/DlgConstructionRecord.h"

void FillDlgConstruction(const ACConstr& constr, int stair_rect, DlgConstructionRecord& rec)
{
    rec.m_focus_field = 0;
    rec.m_stair_rect = stair_rect;
    rec.m_constr = constr;
}

ACConstr DlgConstructionResult(const DlgConstructionRecord& rec, const ACConstr& current)
{
    ACConstr c = rec.m_constr;
    // With the same type, the copy is returned as edited, start and exit options included.
    if (c.m_type == current.m_type)
        return c;
    c.m_btmtread = 3;
    c.m_toptread = 1;
    if (c.m_type == 2 || c.m_type == 3) {
        c.m_str_btm_dcut = 50.0;
        c.m_str_btm_dmiter = 200.0;
    } else {
        c.m_bm_btm_delta = 0.0;
        c.m_bm_btm_dhor = 0.0;
    }
    return c;
}
