#include "model/ACSpiralStair.h"

#include <algorithm>
#include <cstring>

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"

namespace {

ACSpiralStringsFunction g_spiral_strings = nullptr;

}  // namespace

void ACSetSpiralStringsFunction(ACSpiralStringsFunction fn) { g_spiral_strings = fn; }

ACSpiralStringsFunction ACGetSpiralStringsFunction() { return g_spiral_strings; }

ACSpiralConstr::ACSpiralConstr() { SetDefaultConstrProfile(3, m_profile, 0); }

ACSpiralStairSteps::ACSpiralStairSteps()
{
    for (ProfileRecord& r : m_std_step)
        SetDefaultGratingStep(r);
}

void ACSpiralStairSteps::SetCommonAngle(double a)
{
    for (ProfileRecord& r : m_std_step)
        r.m_l1 = a;
}

ACSpiralStair::ACSpiralStair()
{
    SetName(u"UNNAMED");
    SetSysInfo(u"NOT SPECIFIED HERE");
    m_prj_data.ClearProject();
    m_prj_data.ClearOwner();
    m_steps.m_dceiling = 250.0;
    SpiralSetDefaultValues();
    // A new stair starts without walking-line corrections: the defaults' -50 served only their
    // own first calculation, so the corrections, the usable radii and the walking-area bounds
    // are cleared. The flight is then laid out again on the whole usable width, with the
    // division whose step rule is nearest 630, so that the stair keeps its walking line and
    // its rises at the first edit.
    for (int i = 0; i < 3; ++i)
        m_steps.m_outer_fllim[i] = m_steps.m_inner_fllim[i] = 0.0;
    if (SpiralRecalcFlight(1) == 0)
        ApplySolutionNearest(630.0);
    m_calc_state = 0;
}

void ACSpiralStair::SetName(std::u16string_view text)
{
    std::memset(m_name, 0, sizeof m_name);
    std::copy_n(text.data(), std::min<std::size_t>(text.size(), ACSPIRAL_TEXT_CAP - 1), m_name);
}

void ACSpiralStair::SetSysInfo(std::u16string_view text)
{
    std::memset(m_sys_info, 0, sizeof m_sys_info);
    std::copy_n(text.data(), std::min<std::size_t>(text.size(), ACSPIRAL_TEXT_CAP - 1), m_sys_info);
}

int ACSpiralStair::SpiralSetDefaultValues()
{
    m_x0 = m_y0 = m_z0 = m_a0 = 0.0;

    ACSpiralStairDim& d = m_dim;
    const bool spiral = m_is_spiral != 0;
    // Two turns of a spiral climb 5500; a quarter turn of a curved stair on its wide walking
    // radius would need rises of 229 mm for that, so a new curved stair climbs one storey of 2750.
    d.m_storey_h = spiral ? 5500.0 : 2750.0;
    d.m_outer_d = spiral ? 2200.0 : 6000.0;
    d.m_inner_d = spiral ? 125.0 : 4000.0;
    d.m_walk_w = 1000.0;
    d.m_lndtop = 0;
    d.m_rotation = spiral ? 720.0 : 90.0;
    d.m_alndtop = 90.0;
    d.m_dlndtop = 1000.0;
    d.m_dwall = 50.0;
    d.m_inner_add = 10.0;
    d.m_top_to_floor = 0;
    d.m_step_d = 40.0;

    if (m_constr.m_type != 3 && m_constr.m_type != 4) {
        m_constr.m_type = 3;
        m_constr.m_subtype = 0;
    } else if (m_constr.m_subtype != 0) {
        m_constr.m_subtype = 1;
    }
    const double dist[6] = {150.0, 50.0, 300.0, 0.0, 20.0, 20.0};
    std::copy(std::begin(dist), std::end(dist), m_constr.m_dist);

    ACSpiralStairSteps& s = m_steps;
    s.m_rises[0] = s.m_rises[1] = s.m_rises[2] = 343.75;
    for (ProfileRecord& r : s.m_std_step) {
        r = ProfileRecord{};
        SetProfileText(r.m_size, u"SpiralStep");
    }
    s.m_nsteps = 15;
    s.SetCommonAngle(d.m_rotation / s.m_nsteps);
    s.FrontOuter() = s.FrontInner() = s.RearOuter() = s.RearInner() = 20.0;
    s.FrontMode() = s.RearMode() = 0;
    for (int i = 0; i < ACSPIRAL_MAX_STEPS; ++i) {
        s.m_step_type[i] = SPIRAL_STEP_COMMON;
        s.m_step_alpha[i] = s.CommonAngle();
        s.m_step_data[i] = 0.0;
    }
    for (double* side : {s.m_outer_fllim, s.m_inner_fllim})
        side[0] = side[1] = side[2] = -50.0;

    if (SpiralRecalcFlight(1) != 0)
        return KCErrReturnB(u"ACSpiralStair", u"SpiralSetDefaultValues", __LINE__, 0, 0.0);

    if (m_from_steps) {
        int first = 0, last = 0, dd = 0;
        SolutionRange(first, last, dd);
        if (s.m_nsteps > last)
            s.m_nsteps = last;
        if (s.m_nsteps < first)
            s.m_nsteps = first;
    }
    int count = 0;
    const std::unique_ptr<SpiralSolution[]> sol = SpiralGetSolutions(0.0, count);
    if (!sol || count == 0) {
        KCNotifyUser(u"SpiralSetDefaultValues: error 1");
        return 0;
    }
    if (m_from_steps) {
        const int d = m_dim.m_top_to_floor == 0 ? 1 : 0;
        for (int k = 0; k < count; ++k)
            if (sol[k].m_rises == s.m_nsteps + d)
                return ApplySolution(sol[k]) == 0 ? 1 : 0;
        KCNotifyUser(u"SpiralSetDefaultValues: error 2");
        return 0;
    }
    return ApplySolutionNearest(630.0) == 0 ? 1 : 0;
}
