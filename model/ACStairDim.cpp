/*
 * Holds the entered and derived dimensions of a stair with one to three flights and up to two
 * turns. SetDefaults fills the entered values for a flight count and then calls CalcDerivedDims.
 * CalcDerivedDims uses CalcFreeLengths to take each turn's corner distances off the flight
 * lengths, then derives the largest inner radius, the range of rises and the overlap along an
 * oblique bottom edge. ApplyTurnOffsets shifts flight lengths by the same kind of corner
 * distances. Each Add call is undone by its Remove call as long as angles, widths, wall distances
 * and m_ovl_wall stay the same in between.
 */
#include "model/ACStairDim.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "foundation/geometry/BCLine.h"
#include "model/ACStairInfo.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A rounded rise count that stays a sane int for any storey height (NaN gives 0).
int RiseCount(double v)
{
    // NaN is the only value unequal to itself. Converting NaN, or a double beyond the int range,
    // to int is undefined behaviour, hence the early 0 and the clamp to plus or minus a million.
    if (!(v == v))
        return 0;
    constexpr double lim = 1.0e6;
    return static_cast<int>(std::clamp(v, -lim, lim));
}

// Where two legs offset by d1 and d2 meet around a turn of t radians: r before the corner
// along the first leg, o after it along the second.
void CornerDistances(double t, double d1, double d2, double& r, double& o)
{
    // o starts at 0 and is passed by reference to CalcOffsetCornerDistances, whose return value
    // becomes r.
    o = 0.0;
    r = CalcOffsetCornerDistances(t, d1, d2, o);
}

// One term of the largest inner radius: a free length shared by the half-turn tangents.
double RadiusTerm(double free_len, double tan_sum)
{
    // A tangent sum of about 0 (no turn) sets no limit on the radius. HUGE_VAL lets std::min pick
    // the other terms, and CalcDerivedDims turns a result that is still infinite into 0. Example:
    // a free length of 2000 with a 90° turn, tan 45° = 1, allows a radius of 2000.
    if (std::fabs(tan_sum) < 1e-12)
        return HUGE_VAL;
    return free_len / tan_sum;
}

}  // namespace

ACStairDim::ACStairDim()
{
    // Every array gets entries for three flights. m_a_rad starts at pi/2 to match the 90° turns,
    // and m_glast starts at -1, the automatic last going.
    for (int i = 0; i < 3; ++i) {
        m_l[i] = 4000.0;
        m_w[i] = 1000.0;
        m_gfirst[i] = 0.0;
        m_dwall[i] = 50.0;
        m_free_l[i] = 0.0;
        m_dwline[i] = 0.0;
        m_outer_fllim[i] = 0.0;
        m_inner_fllim[i] = 0.0;
    }
    m_a[0] = m_a[1] = 90.0;
    m_dbtm = 0.0;
    m_dtop = 0.0;
    m_inner_r = 0.0;
    m_storey_h = 2750.0;
    m_overlap = 30.0;
    m_top_to_floor = 0;
    m_glast = -1.0;
    m_step_d = 40.0;
    m_ovl_wall = 30.0;
    m_nrises = 20;
    m_a_rad[0] = m_a_rad[1] = kPi / 2.0;
    m_corner_d = 1000.0;
    m_max_inner_r = 0.0;
    m_min_rises = 0;
    m_max_rises = 0;
    m_mid_rises = 0;
    m_dceiling = 0.0;
}

// Delegating to the default constructor gives the fields that CopyDims leaves out (walking-line
// distances, flight limits, ceiling thickness) their default values.
ACStairDim::ACStairDim(const ACStairDim& src) : ACStairDim()
{
    CopyDims(src);
}

ACStairDim& ACStairDim::operator=(const ACStairDim& src)
{
    if (this != &src)
        CopyDims(src);
    return *this;
}

void ACStairDim::CopyDims(const ACStairDim& src)
{
    for (int i = 0; i < 3; ++i) {
        m_l[i] = src.m_l[i];
        m_w[i] = src.m_w[i];
        m_gfirst[i] = src.m_gfirst[i];
        m_dwall[i] = src.m_dwall[i];
        m_free_l[i] = src.m_free_l[i];
    }
    for (int i = 0; i < 2; ++i) {
        m_a[i] = src.m_a[i];
        m_a_rad[i] = src.m_a_rad[i];
    }
    m_dbtm = src.m_dbtm;
    m_dtop = src.m_dtop;
    m_inner_r = src.m_inner_r;
    m_storey_h = src.m_storey_h;
    m_overlap = src.m_overlap;
    m_top_to_floor = src.m_top_to_floor;
    m_glast = src.m_glast;
    m_step_d = src.m_step_d;
    m_ovl_wall = src.m_ovl_wall;
    m_nrises = src.m_nrises;
    m_corner_d = src.m_corner_d;
    m_max_inner_r = src.m_max_inner_r;
    m_min_rises = src.m_min_rises;
    m_max_rises = src.m_max_rises;
    m_mid_rises = src.m_mid_rises;
}

int ACStairDim::SetDefaults(const ACStairInfo& info)
{
    m_storey_h = 2750.0;
    m_top_to_floor = 0;
    for (int i = 0; i < 3; ++i) {
        m_gfirst[i] = 0.0;
        m_w[i] = 1000.0;
        m_dwall[i] = 50.0;
    }
    m_glast = -1.0;
    // Only a single flight gets 500 mm offsets at the bottom and top. All fields up to the switch
    // are written even when the flight count is rejected below.
    const double offset = info.m_nflights == 1 ? 500.0 : 0.0;
    m_dbtm = offset;
    m_dtop = offset;
    m_overlap = 30.0;
    m_a[0] = m_a[1] = 90.0;
    m_step_d = 40.0;
    switch (info.m_nflights) {
    case 1:
        m_l[0] = 4000.0;
        break;
    case 2:
        m_l[0] = m_l[1] = 3000.0;
        break;
    case 3:
        m_l[0] = 1900.0;
        m_l[1] = 3000.0;
        m_l[2] = 1500.0;
        break;
    default:
        return 0;
    }
    CalcDerivedDims(info.m_calc_mode, info.m_nflights);
    return 1;
}

void ACStairDim::CalcDerivedDims(int mode, int nflights)
{
    // In measured-value mode (0) every going is reset to 0, and the last going stops being
    // automatic.
    if (mode == 0) {
        m_glast = 0.0;
        for (double& g : m_gfirst)
            g = 0.0;
    }
    m_free_l[0] = 0.0;
    m_max_inner_r = 0.0;
    // Offsets under 5 mm count as none, so the overlap and radius terms below see exactly 0.
    if (m_dbtm < 5.0)
        m_dbtm = 0.0;
    if (m_dtop < 5.0)
        m_dtop = 0.0;

    if (nflights == 1) {
        m_free_l[0] = m_l[0];
        m_a[0] = m_a[1] = 0.0;
        m_a_rad[0] = m_a_rad[1] = 0.0;
    } else if (nflights == 2) {
        const double t1 = m_a[0] * kPi / 180.0;
        m_a_rad[0] = t1;
        m_a_rad[1] = 0.0;
        m_a[1] = 0.0;
        CalcFreeLengths(2, m_free_l, &m_corner_d);
        // The rounded corner's tangent length, r·tan(t/2), must fit into each flight's free length
        // less its end offset. Example: a 90° turn with free lengths 2400 and 2600 and no offsets
        // gives min 2400 / tan 45°, which is 2400.
        m_max_inner_r = RadiusTerm(std::min(m_free_l[0] - m_dbtm, m_free_l[1] - m_dtop), std::tan(t1 / 2.0));
    } else if (nflights == 3) {
        const double t1 = m_a[0] * kPi / 180.0;
        const double t2 = m_a[1] * kPi / 180.0;
        m_a_rad[0] = t1;
        m_a_rad[1] = t2;
        CalcFreeLengths(3, m_free_l, &m_corner_d);
        const double h1 = std::tan(t1 / 2.0);
        const double h2 = std::tan(t2 / 2.0);
        // The middle flight carries the tangents of both turns, so its term divides by h1 + h2.
        // With two 90° turns and 2000 mm free, that term is 1000.
        m_max_inner_r = std::min({RadiusTerm(m_free_l[0] - m_dbtm, h1), RadiusTerm(m_free_l[1], h1 + h2),
                                  RadiusTerm(m_free_l[2] - m_dtop, h2)});
    }
    m_max_inner_r = std::fabs(m_max_inner_r);
    // A turn of 0 leaves no room for a rounded corner.
    if (!std::isfinite(m_max_inner_r))
        m_max_inner_r = 0.0;

    // Range of rises: between 300 and 100 mm, the middle from the comfortable 190..140 mm.
    const double h = m_storey_h;
    // Example, storey 2750: rises of at most 300 mm give 9, rises of at least 100 mm give 28. The
    // middle is (14 + 20) / 2 = 17, which is then clamped into 9..28.
    m_min_rises = RiseCount(std::floor(h / 300.0));
    m_max_rises = RiseCount(std::ceil(h / 100.0));
    // Measured mode, or a storey under 300 mm, sets the minimum to 1 when the upper floor is the
    // last tread, and to 2 otherwise.
    if (m_min_rises < 1 || mode == 0)
        m_min_rises = m_top_to_floor ? 1 : 2;
    m_max_rises = std::max(m_max_rises, m_min_rises);
    m_mid_rises = (RiseCount(std::floor(h / 190.0)) + RiseCount(std::ceil(h / 140.0))) / 2;
    m_mid_rises = std::min(std::max(m_mid_rises, m_min_rises), m_max_rises);

    // Along an oblique bottom edge the overlap is measured on the slant. With width 1000 and
    // offset 1000 the edge lies at 45°, so 30 becomes 30 / sin 45° ≈ 42.4.
    if (m_dbtm != 0.0)
        m_ovl_wall = m_overlap / std::sin(std::atan2(m_w[0], m_dbtm));
    else
        m_ovl_wall = m_overlap;
}

void ACStairDim::CalcFreeLengths(int nflights, double (&free)[3], double* corner_d) const
{
    if (nflights == 1) {
        free[0] = m_l[0];
        return;
    }
    if (nflights != 2 && nflights != 3)
        return;
    double r1, o1;
    // The first turn takes r1 off the end of flight 1 and o1 off the start of flight 2.
    CornerDistances(m_a[0] * kPi / 180.0, m_w[0], m_w[1], r1, o1);
    free[0] = m_l[0] - r1;
    free[1] = m_l[1] - o1;
    if (corner_d)
        *corner_d = o1;
    if (nflights == 3) {
        double r2, o2;
        CornerDistances(m_a[1] * kPi / 180.0, m_w[1], m_w[2], r2, o2);
        free[1] -= r2;
        free[2] = m_l[2] - o2;
    }
}

double ACStairDim::GetTopOverlap(int i) const
{
    i = std::clamp(i, 0, 2);
    // Only an automatic last going with a top offset lengthens the overlap. Example: offset 500
    // over width 1000 gives atan 0.5 ≈ 26.6°, and 30 / cos 26.6° ≈ 33.5.
    if (m_glast == -1.0 && m_dtop > 0.0)
        return m_overlap / std::cos(std::fabs(std::atan(m_dtop / m_w[i])));
    return m_overlap;
}

void ACStairDim::ApplyTurnOffsets(double sign, bool for_width, double width, const ACStairInfo& info)
{
    const int n = info.m_nflights;
    if (n == 2 || n == 3) {
        double r, o;
        // The width variant uses one width on both sides of each turn; the wall variant uses each
        // flight's own wall distance.
        const double d1 = for_width ? width : m_dwall[0];
        const double d2 = for_width ? width : m_dwall[1];
        CornerDistances(m_a[0] * kPi / 180.0, d1, d2, r, o);
        m_l[0] += sign * r;
        m_l[1] += sign * o;
        if (n == 3) {
            const double d3 = for_width ? width : m_dwall[2];
            CornerDistances(m_a[1] * kPi / 180.0, d2, d3, r, o);
            m_l[1] += sign * r;
            m_l[2] += sign * o;
        }
    }
    // Only the wall variant also moves flight 1 by m_ovl_wall, in the direction opposite to sign.
    if (!for_width)
        m_l[0] -= sign * m_ovl_wall;
}

void ACStairDim::AddTurnOffsets(const ACStairInfo& info)
{
    ApplyTurnOffsets(1.0, false, 0.0, info);
}

void ACStairDim::RemoveTurnOffsets(const ACStairInfo& info)
{
    ApplyTurnOffsets(-1.0, false, 0.0, info);
}

void ACStairDim::AddTurnOffsetsForWidth(double width, const ACStairInfo& info)
{
    ApplyTurnOffsets(1.0, true, width, info);
}

void ACStairDim::RemoveTurnOffsetsForWidth(double width, const ACStairInfo& info)
{
    ApplyTurnOffsets(-1.0, true, width, info);
}
