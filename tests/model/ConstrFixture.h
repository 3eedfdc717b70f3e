#pragma once
// A stair plan built by hand for the construction tests: straight flights joined by sharp
// turns, with straight steps square to each flight, and the ACConstrInput that points at it.

#include <cmath>
#include <string>
#include <vector>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "model/ACConstr.h"

struct ConstrPlan {
    struct Flight {
        double length = 4000.0;
        double width = 1000.0;
        int steps = 10;
    };

    // Flights (1 to 3), turn angles in degrees (positive: clockwise with dir +1), run
    // direction, going and rise of every step, overlap.
    ConstrPlan(std::vector<Flight> flights, std::vector<double> turns_deg = {}, int dir = 1, double going = 250.0,
               double rise = 180.0, double overlap = 30.0, double floor_z = 0.0)
        : m_flights(std::move(flights))
    {
        const int nf = static_cast<int>(m_flights.size());
        for (BCArcLine* p : {&m_outer_steps, &m_inner_steps, &m_outer_overlaps, &m_inner_overlaps}) {
            p->AllocElements(5);
            p->AllocPoints(128);
        }
        // Outer flight lines, each starting where the one before ends.
        double x = 0.0, y = 0.0, a = 0.0;
        for (int i = 0; i < nf; ++i) {
            if (i > 0)
                a += dir * turns_deg[i - 1] * std::acos(-1.0) / 180.0;
            m_lines[i].SetFromPointAngleLength(x, y, a, m_flights[i].length);
            x = m_lines[i].m_x2;
            y = m_lines[i].m_y2;
            m_width[i] = m_flights[i].width;
            m_inner_lines[i].CopyGeometry(m_lines[i]);
            m_inner_lines[i].MoveParallel(m_width[i] * dir);
        }
        for (int k = 0; k + 1 < nf; ++k) {
            m_turn_deg[k] = turns_deg[k];
            m_turn_rad[k] = dir * turns_deg[k] * std::acos(-1.0) / 180.0;
        }
        // Side outlines: straights joined by pure turns at the corners.
        m_outer_steps.SetStart(m_lines[0].m_x1, m_lines[0].m_y1, m_lines[0].m_angle);
        for (int i = 0; i < nf; ++i)
            m_outer_steps.LineTo(m_lines[i].m_x2, m_lines[i].m_y2);
        std::vector<double> cx, cy;
        for (int k = 0; k + 1 < nf; ++k) {
            double px, py;
            m_inner_lines[k].Intersect(m_inner_lines[k + 1], 0, px, py);
            cx.push_back(px);
            cy.push_back(py);
        }
        m_inner_steps.SetStart(m_inner_lines[0].m_x1, m_inner_lines[0].m_y1, m_inner_lines[0].m_angle);
        for (int k = 0; k + 1 < nf; ++k)
            m_inner_steps.LineTo(cx[k], cy[k]);
        m_inner_steps.LineTo(m_inner_lines[nf - 1].m_x2, m_inner_lines[nf - 1].m_y2);
        m_outer_overlaps.CopyElements(m_outer_steps);
        m_inner_overlaps.CopyElements(m_inner_steps);

        // Steps: spread over the part of each flight that lies clear of the turn corners.
        int j = 0;
        for (int i = 0; i < nf; ++i) {
            const BCLine& l = m_lines[i];
            double lo = 0.0, hi = l.m_length - 200.0;
            if (i > 0)
                lo = std::max(0.0, l.GetStationOfXY(cx[i - 1], cy[i - 1])) + 100.0;
            if (i + 1 < nf)
                hi = l.GetStationOfXY(cx[i], cy[i]) - 300.0;
            const double edge = l.m_angle + dir * std::acos(-1.0) / 2.0;
            const double step = m_flights[i].steps > 1 ? std::min(going, (hi - lo) / (m_flights[i].steps - 1)) : 0.0;
            for (int s = 0; s < m_flights[i].steps; ++s, ++j) {
                const double st = lo + s * step;
                const double ox = l.XAtStation(st), oy = l.YAtStation(st);
                const double ix = ox + m_width[i] * dir * l.m_cos, iy = oy - m_width[i] * dir * l.m_sin;
                const double z = floor_z + (j + 1) * rise;
                const double zprev = j == 0 ? floor_z : floor_z + j * rise;
                AddStep(m_outer_steps, ox, oy, z, 2 * i, edge, j | 0x200);
                AddStep(m_inner_steps, ix, iy, z, 2 * i, edge, j | 0x200);
                AddStep(m_outer_overlaps, ox + overlap * l.m_sin, oy + overlap * l.m_cos, zprev, 2 * i, edge,
                        j | 0x400);
                AddStep(m_inner_overlaps, ix + overlap * l.m_sin, iy + overlap * l.m_cos, zprev, 2 * i, edge,
                        j | 0x400);
            }
        }
        m_n = j;

        in.m_floor_z = floor_z;
        in.m_dir = dir;
        in.m_nflights = nf;
        in.m_nwlines = 1;
        in.m_flight_width = m_width;
        in.m_turn_deg = m_turn_deg;
        in.m_step_d = 40.0;
        for (int i = 0; i < 3; ++i) {
            in.m_overlap[i] = overlap;
            in.m_going[i] = going;
            in.m_pitch[i] = std::atan2(rise, going);
        }
        in.m_turn_rad[0] = m_turn_rad[0];
        in.m_turn_rad[1] = m_turn_rad[1];
        in.m_inner_steps = &m_inner_steps;
        in.m_outer_steps = &m_outer_steps;
        in.m_inner_overlaps = &m_inner_overlaps;
        in.m_outer_overlaps = &m_outer_overlaps;
        in.m_handover = m_handover;
        in.m_wline_count[0] = m_n;
        in.m_flight_lines = m_lines;
    }

    static void AddStep(BCArcLine& p, double x, double y, double z, int elem, double edge, int type)
    {
        BCArcLinePoint* r = p.AddPoint(x, y, z, elem);
        r->value = edge;
        r->data = type;
    }

    std::vector<Flight> m_flights;
    BCLine m_lines[3];
    BCLine m_inner_lines[3];
    double m_width[3] = {};
    double m_turn_deg[2] = {};
    double m_turn_rad[2] = {};
    std::int32_t m_handover[2] = {7, 9};
    BCArcLine m_outer_steps, m_inner_steps, m_outer_overlaps, m_inner_overlaps;
    int m_n = 0;
    ACConstrInput in;
};

// Helpers the construction tests share.
namespace constrtest {

inline std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The trace line of a failing computation that returns an int.
inline std::u16string Trace(const std::string& cls, const std::string& func, int line, int ival = 0)
{
    return U16("KCErrReturnI::" + cls + "::" + func + "::" + std::to_string(line) + "::int=" + std::to_string(ival) +
               ",double=0.0000000000");
}

// Signed distance of a point to the right of a line, and its station along the line.
inline double Side(const BCLine& l, double x, double y) { return (x - l.m_x1) * l.m_cos - (y - l.m_y1) * l.m_sin; }
inline double Along(const BCLine& l, double x, double y) { return (x - l.m_x1) * l.m_sin + (y - l.m_y1) * l.m_cos; }

}  // namespace constrtest
