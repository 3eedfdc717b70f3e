/*
 * Binds the print and export access to either a general stair or a rectangular stair. Create and
 * CreateRect copy the stair's values, build its plan, its steps and then one construction part,
 * clearing the other stair pointer so InitBanister reads the banister of whichever was bound last.
 * Results follow the 0 / -1 rule, and m_valid is set only once every part has been built.
 */
#include "geometry/KIStairAccess.h"

#include "geometry/KIBanister.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"

KIStairAccess::~KIStairAccess()
{
    m_stair = nullptr;
    m_rect_stair = nullptr;
    m_valid = m_has_railing = 0;
    m_beams_valid = m_strings_valid = m_lat_upn_valid = 0;
}

// Construction types 0 and 1 get beams and any other type stringers; m_profile must already be
// set, since the stringers receive it after they initialise.
int KIStairAccess::BindBeamsOrStringers(const double (&turns)[2], const ACConstr& c, const ACStrings (&strings)[2],
                                        const ACShapes& shapes)
{
    if (c.m_type <= 1) {
        if (m_beams.Init(turns, c, m_dir, m_nflights) == 0)
            return -1;
        m_beams_valid = 1;
        return 0;
    }
    if (m_strings.Init(strings, shapes, c.m_profile_step_mount, c.m_use_step_mount) != 1)
        return -1;
    m_strings_valid = 1;
    m_strings.m_profile = m_profile;
    return 0;
}

int KIStairAccess::Create(const ACStair* stair)
{
    m_valid = 0;
    // Only a missing stair clears the railing flag; a later failure leaves it as the previous bind
    // set it.
    if (!stair) {
        m_has_railing = 0;
        return -1;
    }
    const ACStair& s = *stair;
    m_rect_stair = nullptr;
    m_stair = stair;
    m_nflights = s.m_info.m_nflights;
    m_dir = s.m_info.m_direction;
    m_nwlines = 1;
    m_layout = 0;
    m_storey_h = s.m_dim.m_storey_h;
    m_overlap = s.m_dim.m_overlap;
    m_step_d = s.m_dim.m_step_d;

    m_going[0] = s.GetWLineGoing();
    if (s.m_info.m_calc_mode == 1) {
        m_rise[0] = s.GetWLineRise();
    } else {
        // Measured values: the storey height over the rises, the exit onto the upper floor
        // counting as one unless the upper floor is the last tread.
        const int nrises = s.m_shapes.m_outer_steps.m_point_cnt + (s.m_dim.m_top_to_floor == 0 ? 1 : 0);
        // For example a storey of 2800 with 15 outer step points and the top not the floor gives
        // 16 rises of 175; with no rises the division is refused and the bind fails.
        if (nrises <= 0)
            return -1;
        m_rise[0] = m_storey_h / nrises;
    }

    m_profile = &s.m_constr.m_profile;
    m_profile_type10_height = s.m_constr.m_profile_type10_height;

    if (m_floor_plan.Create(s); m_floor_plan.m_valid == 0)
        return -1;
    if (m_steps.Create(stair) == 0)
        return -1;

    // The part flags are cleared just before binding, so only the part built for this stair ends
    // up flagged.
    m_beams_valid = m_strings_valid = m_lat_upn_valid = 0;
    if (BindBeamsOrStringers(s.m_dim.m_a, s.m_constr, s.m_strings, s.m_shapes) != 0)
        return -1;

    m_valid = 1;
    m_has_railing = s.m_nbanisters > 0 ? 1 : 0;
    return 0;
}

int KIStairAccess::CreateRect(const ACRectStair* stair)
{
    m_valid = 0;
    if (!stair) {
        m_has_railing = 0;
        return -1;
    }
    const ACRectStair& s = *stair;
    m_stair = nullptr;
    m_rect_stair = stair;
    m_nflights = s.m_info.m_nflights;
    m_nwlines = s.m_info.m_nwlines;
    m_layout = s.m_info.m_layout;
    m_dir = s.m_info.m_direction;
    m_storey_h = s.m_dim.m_storey_h;
    m_overlap = s.m_dim.m_overlap[0];
    m_step_d = s.m_dim.m_step_d;
    // At most three walking lines are copied; slots beyond m_nwlines keep their earlier values.
    for (int i = 0; i < m_nwlines && i < 3; ++i) {
        m_going[i] = s.m_dim.m_going_of_wline[i];
        m_rise[i] = s.m_dim.m_rise[i];
    }
    m_profile = &s.m_constr.m_profile;

    // The plan about the centre of the step outlines' bounding box.
    if (m_rect_floor_plan.Create(s); m_rect_floor_plan.m_valid == 0)
        return -1;
    if (m_steps.CreateRect(stair) == 0)
        return -1;

    m_beams_valid = m_strings_valid = m_lat_upn_valid = 0;
    const ACConstr& c = s.m_constr;
    // Type 2 reaches the stringer branch of BindBeamsOrStringers; types above 3 bind no
    // construction part and the bind still succeeds.
    if (c.m_type <= 2) {
        if (BindBeamsOrStringers(s.m_dim.m_a, c, s.m_strings, s.m_shapes) != 0)
            return -1;
    } else if (c.m_type == 3) {
        if (m_lat_upn.Create(s.m_dim.m_a, c, m_nflights, m_nwlines) != 1)
            return -1;
        m_lat_upn_valid = 1;
    }

    m_valid = 1;
    m_has_railing = s.m_nbanisters > 0 ? 1 : 0;
    return 0;
}

int KIStairAccess::InitBanister(KIBanister* banister, int side) const
{
    if (!banister || !m_has_railing)
        return 0;
    // The general stair is asked first; with neither bound, or a stair whose banister is not
    // valid, the result is 0.
    if (m_stair) {
        if (!m_stair->m_banister_valid)
            return 0;
        return banister->Init(m_stair->m_banister, &m_stair->m_shapes, side);
    }
    if (m_rect_stair) {
        if (!m_rect_stair->m_banister_valid)
            return 0;
        return banister->Init(m_rect_stair->m_banister, &m_rect_stair->m_shapes, side);
    }
    return 0;
}
