#pragma once
// The handrail of one side of a stair with winding or rectangular steps, measured along its whole
// lines: the handrail's 3D top line and the lower fill's 3D line of every flight of a run of
// side parts, joined over the flight corners, against the nosing line (the line through the
// nosings of the side, round the corners included) and the treads of the side lines.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/railing/ACBanister.h"
#include "model/railing/ACBanisterSidePart.h"

namespace handrail_walk {

inline constexpr double kPi = 3.14159265358979323846;

// One flight of a side: its handrail and lower fill lines, and where its stations lie on the
// side's developed run (the stations of the flight's side line moved on by `offset`).
struct Flight {
    const ACBanisterSidePart* sp = nullptr;
    KCPointLine handrail, fill;
    double offset = 0.0;
};

// The worst values of one side's default handrail (or of many, see Worst()).
struct Measures {
    double corner_step = 0.0;      // largest height step of the handrail at a flight corner
    double corner_gap = 0.0;       // largest plan gap there
    double over_line_lo = 1e300;   // least height of the handrail over the nosing line
    double over_line_hi = -1e300;  // greatest
    double band_lo = 1e300;        // least height over a nosing, less the height set
    double band_hi = -1e300;       // greatest
    double fill_depth = -1e300;    // deepest the lower fill runs below a tread's surface (< 0: above)
    double kink = 0.0;             // largest kink of the handrail in the side view, degrees
    double drop = 0.0;             // largest fall of the handrail along one of its pieces
    int pieces = 0;                // handrail pieces (straight members) of the side
    bool built = true;             // every line could be built
    std::string where;             // the stair the worst values were found on (set by Worst)

    void Worst(const Measures& m, const std::string& at)
    {
        auto up = [&](double& a, double b) {
            if (b > a) {
                a = b;
                where = at;
            }
        };
        up(corner_step, m.corner_step);
        up(corner_gap, m.corner_gap);
        over_line_lo = std::min(over_line_lo, m.over_line_lo);
        up(over_line_hi, m.over_line_hi);
        band_lo = std::min(band_lo, m.band_lo);
        up(band_hi, m.band_hi);
        up(fill_depth, m.fill_depth);
        up(kink, m.kink);
        up(drop, m.drop);
        pieces = std::max(pieces, m.pieces);
        built = built && m.built;
    }
};

// Height of a polyline of (run, height) points at run g; level beyond its ends.
inline double At(const std::vector<std::pair<double, double>>& line, double g)
{
    if (line.empty())
        return 0.0;
    if (g <= line.front().first)
        return line.front().second;
    for (std::size_t i = 1; i < line.size(); ++i)
        if (g <= line[i].first) {
            const auto& a = line[i - 1];
            const auto& b = line[i];
            const double d = b.first - a.first;
            return d < 1e-9 ? b.second : a.second + (g - a.first) * (b.second - a.second) / d;
        }
    return line.back().second;
}

inline bool IsNosing(const KCPointLine& l, int i)
{
    return i % 2 == 0 && !ACBanisterSidePart::IsCornerPoint(l, i);
}

// Measures the handrail of the flights `from` .. `to` - 1 of one side, which follow each other.
// With `under_handrail`, only the nosings the handrail runs over (within its stations) count: a
// handrail moved off the stair edge cuts a short inner corner off and runs over none of the
// nosings there.
inline Measures MeasureRun(const ACBanister& b, int side, int from, int to, bool under_handrail = false)
{
    Measures m;
    std::vector<Flight> fl;
    for (int f = from; f < to; ++f) {
        Flight x;
        x.sp = &b.m_side_parts[3 * side + f];
        if (x.sp->GetHandrail3DTopLine(x.handrail, 0) != 1 || x.handrail.m_npoints < 2) {
            m.built = false;
            return m;
        }
        if ((x.sp->m_valid_mask & BAN_ELEM_FILL) && x.sp->GetLowerFill3DLine(x.fill) != 1)
            m.built = false;
        if (!fl.empty()) {
            const Flight& p = fl.back();
            const BCLinePoint& e = p.handrail.m_points[p.handrail.m_npoints - 1];
            const BCLinePoint& s = x.handrail.m_points[0];
            x.offset = p.offset + e.station - s.station;
            m.corner_step = std::max(m.corner_step, std::fabs(e.z - s.z));
            m.corner_gap = std::max(m.corner_gap, std::hypot(e.x - s.x, e.y - s.y));
        }
        fl.push_back(x);
    }
    // The handrail joined over the corners, and the nosing line, on the side's run.
    std::vector<std::pair<double, double>> rail, nosings;
    for (const Flight& x : fl) {
        for (int i = 0; i < x.handrail.m_npoints; ++i)
            rail.emplace_back(x.handrail.m_points[i].station + x.offset, x.handrail.m_points[i].z);
        const KCPointLine& l = x.sp->m_line;
        const double h0 = x.handrail.m_points[0].station, h1 = x.handrail.m_points[x.handrail.m_npoints - 1].station;
        for (int i = 0; i < l.m_npoints; i += 2)
            if (IsNosing(l, i) &&
                (!under_handrail || (l.m_points[i].station >= h0 - 1e-6 && l.m_points[i].station <= h1 + 1e-6))) {
                nosings.emplace_back(l.m_points[i].station + x.offset, l.m_points[i].z);
                // Over each nosing, on the flight's own line (as the railing checks read it).
                const double h = x.handrail.GetZAtStation(l.m_points[i].station) - l.m_points[i].z;
                m.band_lo = std::min(m.band_lo, h - x.sp->m_hhr_step);
                m.band_hi = std::max(m.band_hi, h - x.sp->m_hhr_step);
            }
        // The lower fill over the treads of its flight: each tread runs level from its nosing
        // (or from the corner) to the point after it.
        if (x.fill.m_npoints >= 2) {
            const double f0 = x.fill.m_points[0].station, f1 = x.fill.m_points[x.fill.m_npoints - 1].station;
            for (int i = 0; i + 1 < l.m_npoints; i += 2) {
                const double a = std::max(l.m_points[i].station, f0);
                const double c = std::min(l.m_points[i + 1].station, f1);
                if (c < a)
                    continue;
                const double z = l.m_points[i].z;
                std::vector<double> at{a, c};
                for (int j = 0; j < x.fill.m_npoints; ++j)
                    if (x.fill.m_points[j].station > a && x.fill.m_points[j].station < c)
                        at.push_back(x.fill.m_points[j].station);
                for (double s : at)
                    m.fill_depth = std::max(m.fill_depth, z - x.fill.GetZAtStation(s));
            }
        }
    }
    std::stable_sort(nosings.begin(), nosings.end());
    // Over the nosing line, at every point of both lines from the first nosing to the last.
    if (nosings.size() >= 2) {
        const double g0 = nosings.front().first, g1 = nosings.back().first;
        auto over = [&](double g) {
            if (g < g0 - 1e-9 || g > g1 + 1e-9)
                return;
            const double h = At(rail, g) - At(nosings, g);
            m.over_line_lo = std::min(m.over_line_lo, h);
            m.over_line_hi = std::max(m.over_line_hi, h);
        };
        for (const auto& p : rail)
            over(p.first);
        for (const auto& p : nosings)
            over(p.first);
    }
    // Kinks and falls in the side view; the pieces of straight handrail.
    double prev = 0.0;
    bool have = false;
    for (std::size_t i = 1; i < rail.size(); ++i) {
        const double dg = rail[i].first - rail[i - 1].first, dz = rail[i].second - rail[i - 1].second;
        // A tail of a hundredth of a millimetre where a line is extended to its end is no piece.
        if (dg < 1.0)
            continue;
        ++m.pieces;
        m.drop = std::max(m.drop, -dz);
        const double a = std::atan2(dz, dg);
        if (have)
            m.kink = std::max(m.kink, std::fabs(a - prev) * 180.0 / kPi);
        prev = a;
        have = true;
    }
    return m;
}

}  // namespace handrail_walk
