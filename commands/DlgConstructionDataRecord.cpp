/*
 * Fills the construction data record from a stair with winding or rectangular steps, and hands the
 * edited construction copy back whole.
 */
#include "commands/DlgConstructionDataRecord.h"

void FillDlgConstructionData(const ACStair& stair, DlgConstructionDataRecord& rec)
{
    rec.m_flights = stair.m_info.m_nflights;
    rec.m_stair_rect = 0;
    rec.m_landings = 0;
    rec.m_constr = stair.m_constr;
}

void FillDlgConstructionData(const ACRectStair& stair, DlgConstructionDataRecord& rec)
{
    rec.m_flights = stair.m_info.m_nflights;
    rec.m_stair_rect = 1;
    // One flight with an m_nwlines of 1 gives 0; a second flight or a larger m_nwlines gives 1.
    rec.m_landings = (stair.m_info.m_nflights == 1 && stair.m_info.m_nwlines == 1) ? 0 : 1;
    rec.m_constr = stair.m_constr;
}

void ApplyDlgConstructionData(const DlgConstructionDataRecord& rec, ACConstr& constr)
{
    constr = rec.m_constr;
}
