#include "commands/DlgSpiralBottomTreadRecord.h"

#include <algorithm>

namespace {
constexpr int kWallsFrontOnly = 3;
constexpr int kFirstOption = 3;
constexpr int kStringerStair = 3;
}  // namespace

void FillDlgSpiralBottomTread(const ACSpiralStair& stair, DlgSpiralBottomTreadRecord& record)
{
    const ACSpiralConstr& c = stair.m_constr;
    record.m_constr_type = c.m_type;
    record.m_profile_kind = c.m_profile.m_kind;
    record.m_front_only = stair.m_info.m_use_walls == kWallsFrontOnly ? 1 : 0;
    record.m_floor_buildup = c.m_dist[0];
    record.m_start_dim1 = c.m_dist[1];
    record.m_start_dim2 = c.m_dist[2];
    // A stringer stair standing in front of the slab keeps its option there (1 or 2; any other
    // opens as 1): raised to 3 it would show an option the dialog withholds, and OK would store it.
    int option = std::max<int>(c.m_btmtread, kFirstOption);
    if (record.m_front_only && c.m_type == kStringerStair)
        option = c.m_btmtread == 1 || c.m_btmtread == 2 ? c.m_btmtread : 1;
    record.m_option_code = option + 10 * c.m_type;
}

void ApplyDlgSpiralBottomTread(const DlgSpiralBottomTreadRecord& record, ACSpiralConstr& constr)
{
    constr.m_dist[0] = record.m_floor_buildup;
    constr.m_dist[1] = record.m_start_dim1;
    constr.m_dist[2] = record.m_start_dim2;
    constr.m_btmtread = record.m_option_code % 10;
}
