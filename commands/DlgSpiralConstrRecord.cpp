/*
 * Fills the construction dialog record from a spiral stair and builds the construction the stair
 * is recalculated with after OK.
 */
#include "commands/DlgSpiralConstrRecord.h"

void FillDlgSpiralConstr(const ACSpiralStair& stair, int focus_field, DlgSpiralConstrRecord& record)
{
    // Points into the stair, so the stair must outlive the record.
    record.m_info = &stair.m_info;
    record.m_focus_field = focus_field;
    record.m_any_profile = 0;
    record.m_constr = stair.m_constr;
}

ACSpiralConstr DlgSpiralConstrResult(const DlgSpiralConstrRecord& record, const ACSpiralConstr& current)
{
    ACSpiralConstr c(record.m_constr);
    if (c.m_type != current.m_type) {
        c.m_btmtread = 3;
        c.m_toptread = 1;
        // Both the stringer type 3 and the spindle type 4 count as carried here.
        const bool carried = c.m_type > 1;
        c.m_dist[1] = carried ? 50.0 : 0.0;
        c.m_dist[2] = carried ? 300.0 : 0.0;
    }
    return c;
}
