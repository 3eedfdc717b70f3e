// The measures that the railing checks of a spiral stair read from one side: slopes of the lower
// fill line, clear gaps of the fill, the 150 mm test cube and the height of the fill over the
// treads. Read-only: every line is built into a temporary.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/railing/ACRailingLineOps.h"
#include "model/railing/ACSpiralBanisterSP.h"

using namespace railing_ops;

bool ACSpiralBanisterSP::LowerFillSlopes(double& s0, double& s1, double least) const
{
    s0 = s1 = 0.0;
    KCPointLine line;
    if (GetLowerFill3DLine(line) == 0 || Count(line) < 2)
        return false;
    SlopeRange(line, least, s0, s1);
    return true;
}

int ACSpiralBanisterSP::GetLowerFillSlopeRange(double& smin, double& smax) const
{
    double s0 = 0.0, s1 = 0.0;
    const bool built = LowerFillSlopes(s0, s1);
    smin = s0;
    smax = s1;
    if (!built)
        return -1;
    int bits = 0;
    if (s0 == 0.0)
        bits |= 1;
    if (s1 == s0)
        bits |= 2;
    return bits;
}

namespace {

// Distance from the handrail top down to the upper fill line at slope cosine c.
double UpperDistance(int mb, double c, double dh, double hh)
{
    const double d = (mb & 1) ? dh : dh * c;
    return (mb & 4) ? d : d + hh;
}

// Distance from the handrail top down to the lower fill line at slope cosine c, without the
// level-run rule.
double LowerDistance(int mb, double c, double hs, double ds) { return (mb & 2) ? c * hs - ds : c * (hs - ds); }

}  // namespace

double ACSpiralBanisterSP::GetFillGapRange(double& flattest, int frame_only) const
{
    const int mb = m_measure_booms;
    const double lf = m_lower_fill_h;
    // Fill height between the upper and the lower fill line at slope cosine c; `level` where the
    // line has level runs.
    auto height = [&](double c, bool level, bool flattest_part) {
        if (mb & 0x40)
            return c * m_lower_boom_dlnd + lf;
        double l = LowerDistance(mb, c, m_hhr_step, m_lower_boom_dstep);
        if (level) {
            const double f = m_hhr_lnd - m_lower_boom_dlnd;
            l = flattest_part ? std::max(l, f) : std::min(l, f);
        }
        return l - UpperDistance(mb, c, m_upper_boom_dhandrail, m_handrail_h);
    };
    // A negative count of middle booms (from a file) counts as none.
    const int members = std::max(m_fill_nbeams, 0) + 2;
    // The slopes of the pieces of the lower fill line as long as one spacing of the fill members
    // or a landing: a shorter piece (a level tail at the end of the flight) leaves no opening of
    // its own.
    const double spacing = (height(1.0, false, true) - members * lf) / (members - 1) + lf;
    double s0 = 0.0, s1 = 0.0;
    LowerFillSlopes(s0, s1, std::min(spacing, kLandingRun));
    const int n = frame_only ? 2 : members;
    flattest = (height(std::cos(s0), s0 == 0.0, true) - n * lf) / (n - 1);
    return (height(std::cos(s1), s0 == 0.0, false) - n * lf) / (n - 1);
}

double ACSpiralBanisterSP::GetBoomHandrailGapRange(double& flattest) const
{
    double s0 = 0.0, s1 = 0.0;
    LowerFillSlopes(s0, s1);
    const double c0 = std::cos(s0), c1 = std::cos(s1);
    const int mb = m_measure_booms;
    const double hh = m_handrail_h;
    if (m_nbooms == 2) {
        double g0 = (mb & 1) ? m_upper_boom_dhandrail : c0 * m_upper_boom_dhandrail;
        double g1 = (mb & 1) ? m_upper_boom_dhandrail : c1 * m_upper_boom_dhandrail;
        if (mb & 4) {
            g0 -= hh;
            g1 -= hh;
        }
        flattest = g0;
        return g1;
    }
    if (mb & 0x40) {
        flattest = c0 * m_lower_boom_dlnd - hh;
        return c1 * m_lower_boom_dlnd - hh;
    }
    double g0 = LowerDistance(mb, c0, m_hhr_step, m_lower_boom_dstep) - hh;
    double g1 = LowerDistance(mb, c1, m_hhr_step, m_lower_boom_dstep) - hh;
    if (s0 == 0.0) {
        const double f = m_hhr_lnd - m_lower_boom_dlnd - hh - m_lower_fill_h;
        g0 = std::max(g0, f);
        g1 = std::min(g1, f);
    }
    flattest = g0 - m_lower_fill_h;
    return g1 - m_lower_fill_h;
}

double ACSpiralBanisterSP::GetBoomStringerGapRange(double& flattest) const
{
    double s0 = 0.0, s1 = 0.0;
    LowerFillSlopes(s0, s1);
    const double c0 = std::cos(s0), c1 = std::cos(s1);
    const int mb = m_measure_booms;
    if (mb & 0x40) {
        flattest = c0 * m_lower_boom_dlnd;
        return c1 * m_lower_boom_dlnd;
    }
    // The lower fill line's distance above the nosings, square to the slope, less the height of
    // the stringer top above them (none without a stringer).
    const double top = m_constr_type == 3 ? m_string_offset : 0.0;
    const double ds = m_lower_boom_dstep;
    flattest = (s0 == 0.0 ? m_lower_boom_dlnd : ((mb & 2) ? ds : c0 * ds)) - top;
    return ((mb & 2) ? ds : c1 * ds) - top;
}

double ACSpiralBanisterSP::CubeLength() const
{
    // The cube's 150 mm width is a chord of the fill arc; below a radius of 75 it spans half
    // the circle.
    const double r = m_fill_arc.m_radius;
    if (r <= 75.0)
        return std::numbers::pi * r;
    return 2.0 * r * std::asin(75.0 / r);
}

void ACSpiralBanisterSP::CubeBox(int k, double g, double& a0, double& a1, double& z) const
{
    const KCPointLine& f = m_fill_line;
    // A small open riser keeps the cube on the tread against the next riser, a larger one lets
    // it stand at the back of the tread.
    CubeAtStep(f, Pt(f, 2).z - Pt(f, 0).z - m_step_d < 150.0, k, a1, z);
    a0 = a1 - g;
}

int ACSpiralBanisterSP::CheckGapBelowFill() const
{
    const int n = Count(m_fill_line);
    if (n < 3)
        return 0;
    const double g = CubeLength();
    KCPointLine lower;
    if (GetLowerFill3DLine(lower) == 0)
        return 0;
    for (int k = 0; 2 * k < n - 2; ++k) {
        double a0 = 0.0, a1 = 0.0, z = 0.0;
        CubeBox(k, g, a0, a1, z);
        if (!lower.ProfileTouchesBox(a0, a1, z, z + 150.0))
            return 0;
    }
    return 1;
}

int ACSpiralBanisterSP::GetGapCubeAtStep(int n, const KCPointLine& lower, double& s0, double& s1, double& top) const
{
    const int count = Count(m_fill_line);
    if (count < 3 || n < 0 || 2 * n >= count - 2)
        return 0;
    double z = 0.0;
    CubeBox(n, CubeLength(), s0, s1, z);
    top = z + 150.0;
    return lower.ProfileTouchesBox(s0, s1, z, z + 150.0) ? 1 : 0;
}

double ACSpiralBanisterSP::GetLowerFillHeightOverSteps() const
{
    KCPointLine lower;
    if (GetLowerFill3DLine(lower) == 0)
        return 0.0;
    const KCPointLine& f = m_fill_line;
    for (int k = 0; 2 * k < Count(f) - 2; ++k) {
        const double s = (Pt(f, 2 * k).station + Pt(f, 2 * k + 2).station) / 2.0;
        const double h = lower.GetZAtStation(s) - Pt(f, 2 * k).z;
        if (h > 0.0)
            return h;
    }
    return 0.0;
}

double ACSpiralBanisterSP::GetLowerFillDepthBelowNosings() const
{
    KCPointLine lower;
    if (GetLowerFill3DLine(lower) == 0)
        return kNoNosingBelow;
    return DepthBelowNosings(lower, m_fill_line, [](int) { return false; });
}

double ACSpiralBanisterSP::GetLowerFillDepthBelowTreads() const
{
    KCPointLine lower;
    if (GetLowerFill3DLine(lower) == 0)
        return kNoNosingBelow;
    return DepthBelowTreads(lower, m_fill_line);
}

double ACSpiralBanisterSP::GetUpperFillOverHandrail(double& handrail_deg, double& fill_deg) const
{
    handrail_deg = fill_deg = 0.0;
    KCPointLine hr, upper;
    if ((m_valid_mask & 3) != 3 || GetHandrail3DTopLine(hr) == 0 || GetUpperFill3DLine(upper) == 0 || Count(hr) < 2 ||
        Count(upper) < 2 || !(m_hr_line.m_length > 1e-9))
        return -1e300;
    auto steepest = [](const KCPointLine& l) {
        double deg = 0.0;
        for (int i = 1; i < Count(l); ++i) {
            const double ds = std::fabs(Pt(l, i).station - Pt(l, i - 1).station);
            const double dz = Pt(l, i).z - Pt(l, i - 1).z;
            if (ds > 1e-6 || std::fabs(dz) > 1e-6)
                deg = std::max(deg, std::atan2(dz, ds) * 180.0 / std::numbers::pi);
        }
        return deg;
    };
    handrail_deg = steepest(hr);
    fill_deg = steepest(upper);
    const double to_hr = m_hr_line.m_length / std::max(1e-9, m_fill_line.m_length);
    const double h0 = Pt(hr, 0).station, h1 = Last(hr).station;
    const double f0 = Pt(upper, 0).station, f1 = Last(upper).station;
    double worst = -1e300;
    auto at = [&](double s_hr) {
        const double s_fill = s_hr / to_hr;
        if (s_hr < h0 - 1e-6 || s_hr > h1 + 1e-6 || s_fill < f0 - 1e-6 || s_fill > f1 + 1e-6)
            return;
        worst = std::max(worst, upper.GetZAtStation(s_fill) - (hr.GetZAtStation(s_hr) - m_handrail_h));
    };
    for (int i = 0; i < Count(hr); ++i)
        at(Pt(hr, i).station);
    for (int i = 0; i < Count(upper); ++i)
        at(Pt(upper, i).station * to_hr);
    return worst;
}
