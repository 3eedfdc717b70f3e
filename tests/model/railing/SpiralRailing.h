#pragma once
// Spiral railings for the tests: a computed spiral stair with its railing, and developed lines
// of treads written by hand.

#include <initializer_list>
#include <numbers>
#include <utility>

#include "foundation/geometry/KCPointLine.h"
#include "model/ACSpiralStair.h"

namespace spiral_test {

// A spiral stair with a railing: `treads` treads of `angle` degrees on a storey height of 3000
// (rise 3000 / (treads + 1)), outer diameter 2400, newel 125, the given edge distances (the same
// inside), run direction dir. The railing is computed.
inline ACSpiralStair MakeStair(int dir = 1, int treads = 15, double angle = 30.0, double edge = 20.0)
{
    ACSpiralStair s;
    s.m_info.m_direction = dir;
    s.m_nbanisters = 1;
    ACSpiralStairDim d(s.m_dim);
    d.m_storey_h = 3000.0;
    d.m_outer_d = 2400.0;
    ACSpiralStairSteps st(s.m_steps);
    st.m_nsteps = treads;
    st.SetCommonAngle(angle);
    st.FrontOuter() = st.RearOuter() = edge;
    s.SpiralRecalcFromNewDimensions(d, st, 1, 1);
    return s;
}

// A developed line along +x from the origin with points (station, height) in order.
inline KCPointLine Developed(std::initializer_list<std::pair<double, double>> points, double length = 5000.0)
{
    KCPointLine line;
    line.SetFromPointAngleLength(0.0, 0.0, std::numbers::pi / 2.0, length);
    for (const auto& [s, z] : points)
        line.AddPointAtStation(s, z, 1, 0);
    return line;
}

// Treads of a developed edge line `length` long: front edges at the given stations, each tread
// `depth` deep (its rear edge that much further on) and `rise` above the one before, the first
// at z0.
inline KCPointLine Treads(std::initializer_list<double> fronts, double rise = 180.0, double depth = 30.0,
                          double z0 = 100.0, double length = 5000.0)
{
    KCPointLine line;
    line.SetFromPointAngleLength(0.0, 0.0, std::numbers::pi / 2.0, length);
    double z = z0;
    for (double f : fronts) {
        line.AddPointAtStation(f, z, 1, 0);
        line.AddPointAtStation(f + depth, z, 1, 0);
        z += rise;
    }
    return line;
}

}  // namespace spiral_test
