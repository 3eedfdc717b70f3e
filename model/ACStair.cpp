/*
 * Constructs, copies and defaults a winding stair, and holds the calculation steps that need only
 * its dimension record: the walking-area limits, the choice of the number of rises and the
 * walkability test. The constructor fixes its counters, texts and plan origin, then calls
 * SetDefaultValues and afterwards zeroes the flight limits that call set. Copying goes member
 * record by member record and then through CopyPlainValues, so both copy paths stay alike; the
 * kept construction copy is never copied.
 */
#include "model/ACStair.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/geometry/BCLine.h"
#include "foundation/core/KCOutput.h"
#include "model/ACLengthTolerance.h"
#include "model/ACPlaneMath.h"
#include "model/ProfileRecord.h"

ACStair::ACStair()
{
    m_constr.m_profile_type10_height = 0.0;
    for (ACStrings& s : m_strings)
        s.m_constr_mask = 2;
    m_constr_switch = 1;
    SetName(u"UNNAMED");
    SetSysInfo(u"NOT SPECIFIED HERE");
    m_nbanisters = 0;
    m_banister_valid = 0;
    m_meas_cnt = 0;
    m_even_rise = 0;
    std::fill(std::begin(m_meas_inner), std::end(m_meas_inner), 0.0);
    std::fill(std::begin(m_meas_outer), std::end(m_meas_outer), 0.0);
    std::fill(std::begin(m_meas_z), std::end(m_meas_z), 0.0);
    m_shapes.m_selected[0] = m_shapes.m_selected[1] = m_shapes.m_selected[2] = -1;
    m_x0 = m_y0 = m_z0 = m_a0 = 0.0;
    m_prj_data.ClearProject();
    m_prj_data.ClearOwner();
    m_info.m_nflights = 1;
    m_info.m_direction = 1;
    m_info.m_calc_mode = 1;
    m_info.m_use_walls = 0;
    // SetDefaultValues sets every flight limit to -50, and the loop below then sets them to 0, so
    // a new stair starts with zero flight limits.
    SetDefaultValues();
    for (int i = 0; i < 3; ++i) {
        m_dim.m_inner_fllim[i] = 0.0;
        m_dim.m_outer_fllim[i] = 0.0;
    }
    m_calc_state = 0;
}

// m_constr_keep is not in this list, so a copy starts without a kept construction.
ACStair::ACStair(const ACStair& other)
    : KCObject(other),
      m_banister(other.m_banister),
      m_strings{other.m_strings[0], other.m_strings[1]},
      m_prj_data(other.m_prj_data),
      m_constr(other.m_constr),
      m_info(other.m_info),
      m_dim(other.m_dim),
      m_shapes(other.m_shapes),
      m_wline(other.m_wline)
{
    // Runs after m_dim is copied, so the dimension values it copies overwrite those the record's
    // own copy gave.
    CopyPlainValues(other);
}

ACStair& ACStair::operator=(const ACStair& other)
{
    if (this == &other)
        return *this;
    KCObject::operator=(other);
    m_banister = other.m_banister;
    m_strings[0] = other.m_strings[0];
    m_strings[1] = other.m_strings[1];
    m_prj_data = other.m_prj_data;
    m_constr = other.m_constr;
    m_info = other.m_info;
    m_dim = other.m_dim;
    m_shapes = other.m_shapes;
    m_wline = other.m_wline;
    CopyPlainValues(other);
    return *this;
}

// Shared by the copy constructor and assignment: the counters, the fixed-size measured and text
// arrays, the plan origin, and the walking-line distances, flight limits and ceiling of the
// dimension record.
void ACStair::CopyPlainValues(const ACStair& o)
{
    m_constr_switch = o.m_constr_switch;
    m_meas_cnt = o.m_meas_cnt;
    m_even_rise = o.m_even_rise;
    std::copy(std::begin(o.m_meas_inner), std::end(o.m_meas_inner), m_meas_inner);
    std::copy(std::begin(o.m_meas_outer), std::end(o.m_meas_outer), m_meas_outer);
    std::copy(std::begin(o.m_meas_z), std::end(o.m_meas_z), m_meas_z);
    m_nbanisters = o.m_nbanisters;
    m_banister_valid = o.m_banister_valid;
    m_calc_state = o.m_calc_state;
    std::copy(std::begin(o.m_name), std::end(o.m_name), m_name);
    std::copy(std::begin(o.m_sys_info), std::end(o.m_sys_info), m_sys_info);
    m_x0 = o.m_x0;
    m_y0 = o.m_y0;
    m_z0 = o.m_z0;
    m_a0 = o.m_a0;
    for (int i = 0; i < 3; ++i) {
        m_dim.m_dwline[i] = o.m_dim.m_dwline[i];
        m_dim.m_outer_fllim[i] = o.m_dim.m_outer_fllim[i];
        m_dim.m_inner_fllim[i] = o.m_dim.m_inner_fllim[i];
    }
    m_dim.m_dceiling = o.m_dim.m_dceiling;
}

int ACStair::SetDefaultValues()
{
    m_x0 = m_y0 = m_z0 = m_a0 = 0.0;
    for (int i = 0; i < 2; ++i) {
        m_constr.m_bm_outer_joining[i] = 3;
        m_constr.m_bm_inner_joining[i] = 3;
        m_constr.m_bm_outer_len[i] = 0.0;
    }
    m_dim.m_dceiling = 250.0;
    for (int i = 0; i < 3; ++i) {
        m_dim.m_inner_fllim[i] = -50.0;
        m_dim.m_outer_fllim[i] = -50.0;
        m_dim.m_dwline[i] = 300.0;
    }
    m_dim.m_inner_r = 0.0;
    // A default profile is set only for construction types 0 to 3; any other type keeps its
    // profile.
    if (m_constr.m_type >= 0 && m_constr.m_type <= 3)
        SetDefaultConstrProfile(m_constr.m_type, m_constr.m_profile, 0);
    // On failure the error carries the flight count, and the defaults set above stay in place.
    if (!m_dim.SetDefaults(m_info))
        return KCErrReturnB(u"ACStair", u"SetDefaultValues", 1362, m_info.m_nflights, 0.0);
    return 1;
}

void ACStair::SetText(char16_t* buf, std::u16string_view text)
{
    // The whole buffer is zeroed first and at most 255 characters are copied, so the last element
    // always stays a terminator: a 300-character text keeps its first 255.
    std::memset(buf, 0, sizeof(char16_t) * ACSTAIR_TEXT_CAP);
    const std::size_t n = std::min<std::size_t>(text.size(), ACSTAIR_TEXT_CAP - 1);
    std::copy_n(text.data(), n, buf);
}

void ACStair::SetName(std::u16string_view text) { SetText(m_name, text); }

void ACStair::SetSysInfo(std::u16string_view text) { SetText(m_sys_info, text); }

void ACStair::UpdateTurnAngle()
{
    m_a0 = acplane::StartDirection(m_info.m_nflights, m_info.m_direction, m_dim.m_a[0]);
}

void ACStair::GetWLineDistanceLimits(double& dmin, double& dmax) const
{
    const int n = std::clamp(m_info.m_nflights, 1, 3);
    double lo = 0.0, hi = 0.0;
    for (int i = 0; i < n; ++i) {
        // Each flight's walking width is its width plus the first inner and outer limits. Widths
        // 900 and 1100 with limits -50 give 800 and 1000, so lo 800, hi 1000, dmin 320, dmax 520;
        // the line below then raises dmin to 400.
        const double e = m_dim.m_w[i] + m_dim.m_inner_fllim[0] + m_dim.m_outer_fllim[0];
        if (i == 0 || e < lo)
            lo = e;
        if (i == 0 || e > hi)
            hi = e;
    }
    if (lo >= 1000.0) {
        dmin = 400.0;
        dmax = 600.0;
    } else {
        dmin = 2.0 / 5.0 * lo;
        dmax = 2.0 / 5.0 * lo + 1.0 / 5.0 * hi;
    }
    // With unequal flights, dmin is taken again from the widest: 400 once it reaches 1000.
    if (hi > lo)
        dmin = hi >= 1000.0 ? 400.0 : 2.0 / 5.0 * lo;
}

int ACStair::FindBestNRises(BCArcLine& wline, double first_going, const ACStairDim& dim)
{
    const double H = dim.m_storey_h;
    const double L = wline.GetLength();
    // Measuring a going along the walking line is by far the dearest step here, and the later
    // passes only widen the limits: a going once measured for a tread count is kept for them.
    double goings[128];
    bool measured[128] = {};
    // Pass 1 wants a rise of 140..190, a going of 260..370 and a step rule of 590..650. Pass 2
    // allows rises up to 210 and goings from 230. Pass 3 drops the step rule. The first n that
    // passes wins, so fewer rises are preferred.
    for (int pass = 1; pass <= 3; ++pass) {
        for (int n = 1; n <= 127; ++n) {
            // With the top step at floor level every rise has a tread; otherwise there is one
            // tread fewer than rises.
            const int t = dim.m_top_to_floor == 1 ? n : n - 1;
            if (t < 1)
                continue;  // no tread to measure a going on
            const double h = H / n;
            const double hmax = pass == 1 ? 190.0 : 210.0;
            if (h < 140.0 || h > hmax)
                continue;
            const double gmin = pass == 1 ? 260.0 : 230.0;
            // The going found never exceeds the even division of the walking line: when that
            // is already too short, there is nothing to measure.
            const double longest = L / t;
            // Storey 2800 and n 16 give h 175; with 15 treads on a 3900 walking line the longest
            // going is 260, and 2·175+260 = 610, so a going is measured.
            if (longest < gmin || (pass < 3 && 2.0 * h + longest < 590.0))
                continue;
            if (!measured[t]) {
                goings[t] = wline.FindStepForCount(t, first_going);
                measured[t] = true;
            }
            const double g = goings[t];
            if (g < gmin || g > 370.0)
                continue;
            const double rule = 2.0 * h + g;
            if (pass < 3 && (rule < 590.0 || rule > 650.0))
                continue;
            return n;
        }
    }
    return dim.m_mid_rises;
}

int ACStair::IsWithinWalkabilityLimits(double rise, double going, double step_rule)
{
    // Each bound is tested through ACLengthWithin, so values just outside a range by less than the
    // tolerance still count.
    return ACLengthWithin(step_rule, 590.0, 650.0) && ACLengthWithin(rise, 140.0, 210.0) &&
                   ACLengthWithin(going, 210.0, 370.0)
               ? 1
               : 0;
}

double ACStair::BanisterCornerDistance(int nflights, const ACStairDim& dim)
{
    return RailingCornerWidth(nflights, dim.m_a, dim.m_w);
}

int ACStair::BanisterSquareTurns(int nflights, const ACStairDim& dim)
{
    return RailingSquareTurns(nflights, dim.m_a);
}
