// Measures of one side of the railing for the railing checks, taken from the side part's
// settings and the side's profiles; nothing is built. Side index: 0 inner, nonzero outer.
//
// A range operation samples a clear height on the landings, on the steps of the flight's going
// and, where the flight has a second slope, on the steps of the second going; it returns the
// smallest sample and writes the largest.

#include <algorithm>
#include <cmath>

#include "model/railing/ACBanister.h"
#include "model/railing/FillMemberWidth.h"

namespace {

constexpr int kUpperSquare = 1;  // measuring bit: upper-boom distance square to the slope

// sample(sp, s, landing, slope, going) over the samples of the side part of flight f on the side
// (s its side index 0 or 1); 0 (and 0 largest) for a flight outside the three.
template <class Sample>
double SideRange(const ACBanister& ban, int f, int side, double& largest, Sample sample)
{
    largest = 0.0;
    if (f < 0 || f > 2)
        return 0.0;
    const int s = side ? 1 : 0;
    const ACBanisterSidePart& sp = ban.m_side_parts[3 * s + f];
    double lo = sample(sp, s, true, 0.0, 0.0);
    double hi = lo;
    auto add = [&](double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    add(sample(sp, s, false, sp.m_slope, sp.m_going));
    if (sp.m_slope2 != 0.0)
        add(sample(sp, s, false, sp.m_slope2, sp.m_going2));
    largest = hi;
    return lo;
}

// A step sample rises by half a going's slope when the fill's base line runs through the
// middle of the treads.
double Baseline(const ACBanisterSidePart& sp, double slope, double going)
{
    return sp.m_baseline == 1 ? std::sin(slope) * going / 2.0 : 0.0;
}

// Clear height between the lower fill line and the upper member; hr the handrail's height.
double ClearHeight(const ACBanisterSidePart& sp, double hr, bool landing, double slope, double going)
{
    const double u = sp.m_upper_boom_dhandrail;
    if (landing)
        return sp.m_hhr_lnd - hr - u - sp.m_lower_boom_dlnd;
    const double c = std::cos(slope);
    const double h = (sp.m_measure_booms & kUpperSquare) ? c * (sp.m_hhr_step - sp.m_lower_boom_dstep) - u - hr
                                                         : c * (sp.m_hhr_step - sp.m_lower_boom_dstep - u) - hr;
    return h + Baseline(sp, slope, going);
}

}  // namespace

double ACBanister::GetFillGapRange(int f, int side, double& largest) const
{
    return SideRange(*this, f, side, largest,
                     [this](const ACBanisterSidePart& sp, int s, bool landing, double slope, double going) {
                         const double t = m_prof_bar[s].m_h;
                         const int middle = std::max(sp.m_fill_nbeams, 0);  // a negative count from a file: none
                         return (ClearHeight(sp, m_prof_handrail[s].m_h, landing, slope, going) - t) / (middle + 1) -
                                t;
                     });
}

double ACBanister::GetBoomGapRange(int f, int side, double& largest) const
{
    return SideRange(*this, f, side, largest,
                     [this](const ACBanisterSidePart& sp, int s, bool landing, double slope, double going) {
                         const double members = (m_fill[s] & 2) ? 2.0 * m_prof_bar[s].m_h
                                                                : m_prof_lower_boom[s].m_h + m_prof_upper_boom[s].m_h;
                         return ClearHeight(sp, m_prof_handrail[s].m_h, landing, slope, going) - members;
                     });
}

double ACBanister::GetBoomHandrailGapRange(int f, int side, double& largest) const
{
    return SideRange(*this, f, side, largest,
                     [this](const ACBanisterSidePart& sp, int s, bool landing, double slope, double going) {
                         // No booms: the handrail heights; two: the upper boom's distance.
                         if (m_nbooms[s] == 0)
                             return landing ? sp.m_hhr_lnd : sp.m_hhr_step;
                         const double u = sp.m_upper_boom_dhandrail;
                         if (m_nbooms[s] == 2)
                             return landing || (sp.m_measure_booms & kUpperSquare) ? u : std::cos(slope) * u;
                         const double lower = (m_fill[s] & 2) ? m_prof_bar[s].m_h : m_prof_lower_boom[s].m_h;
                         const double hr = m_prof_handrail[s].m_h;
                         if (landing)
                             return sp.m_hhr_lnd - hr - lower - sp.m_lower_boom_dlnd;
                         return std::cos(slope) * (sp.m_hhr_step - sp.m_lower_boom_dstep) - lower - hr +
                                Baseline(sp, slope, going);
                     });
}

double ACBanister::GetBoomStringerGapRange(int f, int side, double& largest) const
{
    return SideRange(*this, f, side, largest,
                     [this](const ACBanisterSidePart& sp, int s, bool landing, double slope, double going) {
                         const bool lateral = sp.m_constr_type == 3;
                         if (landing)
                             return sp.m_lower_boom_dlnd - (lateral ? m_string_rise_lnd[s] : 0.0);
                         return std::cos(slope) * sp.m_lower_boom_dstep - (lateral ? m_string_rise_step[s] : 0.0) +
                                Baseline(sp, slope, going);
                     });
}

double ACBanister::GetFillMemberWidth(int side) const
{
    const int s = side ? 1 : 0;
    return RailingFillMemberWidth(m_nbooms[s], m_fill[s], m_prof_bar[s].m_b, m_prof_lower_boom[s].m_b,
                                  m_prof_upper_boom[s].m_b, m_fill_d[s]);
}

double ACBanister::GetFillClearance(int f, int side) const
{
    const ACBanisterSidePart& sp = m_side_parts[3 * (side ? 1 : 0) + std::clamp(f, 0, 2)];
    return sp.m_dhr + sp.m_dhr_post + sp.m_post_fill_d - GetFillMemberWidth(side) / 2.0;
}

double ACBanister::GetMinMemberClearance(int side) const
{
    const int s = side ? 1 : 0;
    double clearance = 1000.0;
    for (int f = 0; f < NFlights(); ++f) {
        const ACBanisterSidePart& sp = m_side_parts[3 * s + f];
        clearance = std::min({clearance, sp.m_dhr - m_prof_handrail[s].m_b / 2.0,
                              sp.m_dhr + sp.m_dhr_post - m_prof_post[s].m_b / 2.0, GetFillClearance(f, s)});
    }
    return clearance;
}

double ACBanister::GetUsableWidthBoundary(int side) const
{
    const int s = side ? 1 : 0;
    double position = 0.0, over_steps = 0.0, over_landings = 0.0;
    if (m_side_parts[3 * s].GetLowestMemberOffsets(position, over_steps, over_landings) == 1)
        return position - m_prof_fb[s].m_b / 2.0;
    const int fill = m_fill[s];
    if (fill & 1)
        return 1000000.0;
    double member;
    if (fill & 0x100)
        member = m_fill_d[s];
    else if (fill & 2)
        member = m_prof_bar[s].m_b;
    else
        member = m_prof_lower_boom[s].m_b;
    return position - member / 2.0;
}
