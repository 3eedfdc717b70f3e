#pragma once
// The step edges of a spiral stair on its inner and outer circle: each step adds its front and
// its rear corner to both arcs, at the height of its tread. The stair rebuilds the record
// before every railing calculation, and the railing keeps its own copy, from which it takes the
// arcs of every element.
//
// Arc points: x, y, height, the angle travelled from the arc's start (signed as the arc's sweep,
// so that developing the arc puts the points at increasing stations) and, in angle_from_start,
// the unwrapped polar angle about the centre.

#include <cstdint>

#include "foundation/core/KCObject.h"
#include "foundation/geometry/KCPointArc.h"

class ACSpiralStairShapes : public KCObject {
public:
    ACSpiralStairShapes() = default;
    ACSpiralStairShapes(const ACSpiralStairShapes&) = default;
    ACSpiralStairShapes& operator=(const ACSpiralStairShapes&) = default;

    // The arc of one side's step edges (outer 1 the outer, 0 the inner circle) moved radially by
    // `a` away from the walking area (outward on the outer side, toward the centre on the inner
    // side); a negative `a` moves it into the stair and recomputes the points where the step
    // edges cross the new circle. 0, or -1 (traced) when the arc cannot be moved so far.
    static int GetStepArc(KCPointArc& out, const ACSpiralStairShapes& shapes, int outer, double a);

    // Unwraps the polar angles of the arc's points (front and rear points separately) so that
    // they run on with the stair, and writes each point's angle travelled from the arc start.
    static void UnwrapPointAngles(KCPointArc& arc, int dir);

    double m_cx = 0.0;
    double m_cy = 0.0;
    double m_z0 = 0.0;        // base height
    double m_a0 = 0.0;        // start direction of the arcs
    std::int32_t m_dir = 1;   // run direction
    std::int32_t m_top_to_floor = 0;  // top-step switch of the stair
    double m_storey_h = 0.0;
    KCPointArc m_inner_arc;
    KCPointArc m_outer_arc;
    double m_inner_r = 0.0;
    double m_outer_r = 0.0;
    double m_rotation = 0.0;  // radians
};
