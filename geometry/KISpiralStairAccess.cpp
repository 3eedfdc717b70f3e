/*
 * Fills a flat view of one ACSpiralStair: Create keeps pointers into the stair, copies its
 * dimensions, and sets up the step and string helpers. The destructor only drops the pointers and
 * flags.
 */
#include "geometry/KISpiralStairAccess.h"

#include "model/ACSpiralStair.h"

KISpiralStairAccess::~KISpiralStairAccess()
{
    m_info = nullptr;
    m_dim = nullptr;
    m_profile = nullptr;
    m_dwline = m_outer_fllim = m_inner_fllim = nullptr;
    m_stair = nullptr;
    m_valid = m_has_railing = 0;
}

int KISpiralStairAccess::Create(const ACSpiralStair* stair)
{
    // Cleared first, so every failure below leaves m_valid at 0.
    m_valid = 0;
    if (!stair) {
        m_has_railing = 0;
        return -1;
    }
    const ACSpiralStair& s = *stair;
    m_stair = stair;
    m_info = &s.m_info;
    m_dim = &s.m_dim;
    m_storey_h = s.m_dim.m_storey_h;
    m_step_d = s.m_dim.m_step_d;
    m_min_going = s.GetMinGoing();
    m_rise = s.m_steps.m_rises[0];
    m_profile = &s.m_constr.m_profile;
    m_constr_type = s.m_constr.m_type;
    m_constr_subtype = s.m_constr.m_subtype;
    m_dwline = s.m_steps.m_dwline;
    m_outer_fllim = s.m_steps.m_outer_fllim;
    m_inner_fllim = s.m_steps.m_inner_fllim;
    m_side_codes[0] = s.m_inner_kind;
    m_side_codes[1] = s.m_outer_kind;

    m_floor_plan.m_valid = 1;
    m_steps.Init(stair);
    // A failure here returns -1 with the pointers above already stored but m_valid still 0.
    if (m_strings.Create(s, 0, 0) == 0)
        return -1;

    m_valid = 1;
    m_has_railing = s.m_nbanisters > 0 ? 1 : 0;
    return 0;
}
