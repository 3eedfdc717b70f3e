// Measures of a railing side part for the railing checks: slopes of the lower fill line, clear
// gaps of the fill, heights over the steps, the 150 mm test cube and the lowest member. They
// build temporary lines only; nothing in the side part changes.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

constexpr double kCube = 150.0;  // edge of the test cube

// Measuring bits of m_measure_booms.
constexpr int kUpperSquare = 1;
constexpr int kLowerSquare = 2;
constexpr int kFromHandrailTop = 4;
constexpr int kHanging = 0x40;

}  // namespace

int ACBanisterSidePart::GetLowerFillSlopeRange(double& smallest, double& largest) const
{
    // Both start level, so the sloped measures read level values when the line fails.
    smallest = 0.0;
    largest = 0.0;
    // A line whose trimmed length would be negative (-1) cannot be built either.
    KCPointLine fill;
    if (GetLowerFill3DLine(fill) != 1)
        return -1;
    SlopeRange(fill, 0.0, smallest, largest);
    return (smallest == 0.0 ? 1 : 0) | (smallest == largest ? 2 : 0);
}

double ACBanisterSidePart::GetFillGapAtSlope(double slope, int two_members) const
{
    const int bits = m_measure_booms;
    const int middle = m_fill_nbeams > 0 ? m_fill_nbeams : 0;  // a negative count from a file counts as none
    const int n = two_members ? 2 : middle + 2;
    const double c = std::cos(slope);
    const double upper = ((bits & kFromHandrailTop) ? 0.0 : m_handrail_h) +
                         ((bits & kUpperSquare) ? m_upper_boom_dhandrail : m_upper_boom_dhandrail * c);
    double height;
    if (bits & kHanging)
        height = m_hhr_lnd * c + m_lower_fill_h;
    else
        height = ((bits & kLowerSquare) ? m_hhr_step * c - m_lower_boom_dstep : (m_hhr_step - m_lower_boom_dstep) * c) -
                 upper;
    return (height - n * m_lower_fill_h) / (n - 1);
}

double ACBanisterSidePart::GetFillGapRangeSloped(double& at_smallest, int two_members) const
{
    // The slopes of the pieces of the lower fill line as long as one spacing of the fill members
    // or a landing: a shorter piece (where the line turns at the end of a flight) leaves no
    // opening of its own.
    double t1 = 0.0, t2 = 0.0;
    KCPointLine fill;
    if (GetLowerFill3DLine(fill) == 1)
        SlopeRange(fill, std::min(GetFillGapAtSlope(0.0, 0) + m_lower_fill_h, kLandingRun), t1, t2);
    at_smallest = GetFillGapAtSlope(t1, two_members);
    return GetFillGapAtSlope(t2, two_members);
}

double ACBanisterSidePart::GetBoomHandrailGapSloped(double& at_smallest) const
{
    double t1 = 0.0, t2 = 0.0;
    GetLowerFillSlopeRange(t1, t2);
    const int bits = m_measure_booms;
    auto gap = [&](double c) {
        if (m_nbooms == 2)
            return ((bits & kUpperSquare) ? m_upper_boom_dhandrail : m_upper_boom_dhandrail * c) -
                   ((bits & kFromHandrailTop) ? m_handrail_h : 0.0);
        if (bits & kHanging)
            return m_hhr_lnd * c - m_handrail_h;
        return ((bits & kLowerSquare) ? m_hhr_step * c - m_lower_boom_dstep : (m_hhr_step - m_lower_boom_dstep) * c) -
               m_handrail_h - m_lower_fill_h;
    };
    at_smallest = gap(std::cos(t1));
    return gap(std::cos(t2));
}

double ACBanisterSidePart::GetBoomStringerGapSloped(double& at_smallest, double h) const
{
    double t1 = 0.0, t2 = 0.0;
    GetLowerFillSlopeRange(t1, t2);
    const int bits = m_measure_booms;
    // A fill that hangs from above has no set distance from the steps: its clear height over the
    // nosings is measured on its line (the largest, vertical).
    double hanging = 0.0;
    if (m_ban_type && (bits & kHanging)) {
        KCPointLine fill;
        hanging = -1e300;
        if (GetLowerFill3DLine(fill) == 1 && Count(fill) >= 2) {
            const double s0 = Pt(fill, 0).station;
            const double s1 = Last(fill).station;
            for (int i = 0; i < Count(m_line); i += 2) {
                const BCLinePoint& p = Pt(m_line, i);
                if (p.station >= s0 && p.station <= s1)
                    hanging = std::max(hanging, fill.GetZAtStation(p.station) - p.z);
            }
        }
        if (hanging < -1e299)
            hanging = 0.0;
    }
    auto gap = [&](double c) {
        if (m_ban_type && (bits & kHanging))
            return hanging * c - h;
        // The lower fill line's distance above the steps less the stringer's rise.
        return ((bits & kLowerSquare) ? m_lower_boom_dstep : m_lower_boom_dstep * c) - h;
    };
    at_smallest = gap(std::cos(t1));
    return gap(std::cos(t2));
}

bool ACBanisterSidePart::IsCornerPoint(const KCPointLine& line, int i)
{
    // A step line marks its nosings; an even point without the mark is the corner where a flight
    // starts on a landing or on the last tread of the flight before: it lies under that tread or
    // landing, not under this flight's handrail and fill. A line without marks has no corners.
    const int n = Count(line);
    if (i < 0 || i >= n || (Pt(line, i).type & BAN_POINT_NOSING))
        return false;
    for (int k = 0; k < n; k += 2)
        if (Pt(line, k).type & BAN_POINT_NOSING)
            return true;
    return false;
}

double ACBanisterSidePart::GetHandrailHeightOverSteps(double& largest) const
{
    largest = -1000000.0;
    double smallest = 1000000.0;
    KCPointLine top;
    if (GetHandrail3DTopLine(top, 0) != 1)
        return 1000000.0;
    for (int i = 0; i < Count(m_line); i += 2) {
        if (IsCornerPoint(m_line, i))
            continue;
        const BCLinePoint& p = Pt(m_line, i);
        const double d = top.GetZAtStation(p.station) - p.z;
        smallest = std::min(smallest, d);
        largest = std::max(largest, d);
    }
    return smallest;
}

double ACBanisterSidePart::GetHandrailHeightOverNosingLine(double& largest, int corners) const
{
    largest = -1000000.0;
    KCPointLine top;
    if (GetHandrail3DTopLine(top, 0) != 1)
        return 1000000.0;
    // At a corner the nosing line runs on from the last nosing of one flight to the first of the
    // next at the corner's height (the ends of the side part's nosing line).
    NosingLineEnd before, after;
    if ((corners & 3) && Count(m_line) >= 2) {
        const KCPointLine& nosing = NosingLine();
        if (Count(nosing) >= 1) {
            if (corners & 1)
                before = {true, Pt(m_line, 0).station, Pt(nosing, 0).z};
            if (corners & 2)
                after = {true, Last(m_line).station, Last(nosing).z};
        }
    }
    double smallest = 1000000.0;
    if (!HeightOverNosingLine(top, m_line, [this](int i) { return IsCornerPoint(m_line, i); }, smallest, largest,
                              before, after)) {
        largest = -1000000.0;
        return 1000000.0;
    }
    return smallest;
}

double ACBanisterSidePart::GetLowerFillHeightOverSteps(const KCPointLine& steps) const
{
    KCPointLine fill;
    if (GetLowerFill3DLine(fill) != 1)
        return 0.0;
    const int n = Count(steps);
    for (int k = 0; 2 * k < n - 2; ++k) {
        const BCLinePoint& a = Pt(steps, 2 * k);
        const BCLinePoint& b = Pt(steps, 2 * k + 2);
        const double d = fill.GetZAtStation((a.station + b.station) / 2.0) - a.z;
        if (d > 0.0)
            return d;
    }
    return 0.0;
}

double ACBanisterSidePart::GetLowerFillDepthBelowNosings() const
{
    KCPointLine fill;
    if (GetLowerFill3DLine(fill) != 1)
        return kNoNosingBelow;
    return DepthBelowNosings(fill, m_line, [this](int i) { return IsCornerPoint(m_line, i); });
}

double ACBanisterSidePart::GetLowerFillDepthBelowTreads(const KCPointLine& steps) const
{
    KCPointLine fill;
    if (GetLowerFill3DLine(fill) != 1)
        return kNoNosingBelow;
    return DepthBelowTreads(fill, steps);
}

int ACBanisterSidePart::CheckGapBelowFill(const KCPointLine& steps) const
{
    const int n = Count(steps);
    if (n < 3)
        return 0;
    const bool under_nosing = Pt(steps, 2).z - Pt(steps, 0).z - m_step_d < kCube;
    KCPointLine fill;
    if (GetLowerFill3DLine(fill) != 1)
        return 0;
    for (int k = 0; under_nosing ? 2 * k < n - 2 : 2 * k + 1 < n - 2; ++k) {
        // The tread of a corner belongs to the flight before, whose fill closes it.
        if (IsCornerPoint(steps, 2 * k))
            continue;
        double s = 0.0, z = 0.0;
        CubeAtStep(steps, under_nosing, k, s, z);
        if (!fill.ProfileTouchesBox(s - kCube, s, z, z + kCube))
            return 0;
    }
    return 1;
}

int ACBanisterSidePart::GetGapCubeAtStep(int n, const KCPointLine& steps, const KCPointLine& fill, double& left,
                                         double& right, double& top) const
{
    const int count = Count(steps);
    if (count < 3 || n < 0 || 2 * n >= count - 2)
        return 0;
    const bool under_nosing = Pt(steps, 2).z - Pt(steps, 0).z - m_step_d < kCube;
    double s = 0.0, z = 0.0;
    CubeAtStep(steps, under_nosing, n, s, z);
    left = s - kCube;
    right = s;
    top = z + kCube;
    return fill.ProfileTouchesBox(left, right, z, top);
}

int ACBanisterSidePart::GetLowestMemberOffsets(double& position, double& over_steps, double& over_landings) const
{
    double p = m_post_fill_d + m_dhr + m_dhr_post;
    double s = m_lower_boom_dstep;
    double l = m_lower_boom_dlnd;
    int result = 0;
    if (m_fb_valid) {
        if (m_fb_dstep < s) {
            p = m_dhr_post + m_dhr + m_post_fb_d;
            s = m_fb_dstep;
            result = 1;
        }
        if (m_fb_dlnd < l)
            l = m_fb_dlnd;
    }
    position = p;
    over_steps = s;
    over_landings = l;
    return result;
}
