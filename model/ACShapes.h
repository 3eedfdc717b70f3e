#pragma once
// Common part of the step outlines of the stairs with winding or rectangular steps: the
// straight side line of every flight on both sides, the two side outlines with the front-edge
// point of every step, the two side outlines with the rear-edge (overlap) point of every step,
// the cross line after the first turn and the top edge.
//
// The outlines hold one element per flight and per turn: 0 first flight, 1 first turn,
// 2 second flight, 3 second turn, 4 third flight. A point record of an outline carries
// x, y, height (z), station, the edge angle (direction of the step edge through the point),
// a type word, a flag word and the index of its element.

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/core/KCObject.h"

class ACShapes : public KCObject {
public:
    ACShapes();
    ~ACShapes() override = default;

    // Angle between the front (rear) edge of step i and the side line at that step, on the
    // inner side (1) or the outer side (2); -1.0 for an index outside the point list.
    double GetFrontEdgeAngle1(int i) const;
    double GetFrontEdgeAngle2(int i) const;
    double GetRearEdgeAngle1(int i) const;
    double GetRearEdgeAngle2(int i) const;

    int m_nflights = 0;
    int m_direction = 1;           // +1: the stair turns clockwise, the inner side lies to the right
    BCLine m_outer_fl[3];          // outer side line of each flight; heights in the caller data
    BCLine m_inner_fl[3];          // inner side line of each flight
    BCArcLine m_outer_steps;       // outer outline, one point per step front edge
    BCArcLine m_inner_steps;       // inner outline, one point per step front edge
    BCArcLine m_outer_overlaps;    // outer outline, one point per step rear edge
    BCArcLine m_inner_overlaps;    // inner outline, one point per step rear edge
    BCLine m_cross_line;           // inner to outer side at the end of the first turn (three flights)
    BCLine m_end_edge;             // top edge, from the outer end to the inner end

private:
    double FrontEdgeAngle(const BCArcLine& path, int i, double extra) const;
    double RearEdgeAngle(const BCArcLine& steps, const BCArcLine& overlaps, int i, double extra) const;
};

// Start and end height of a flight line are its two caller doubles.
inline double FlightLineStartZ(const BCLine& l) { return l.m_user_d1; }
inline double FlightLineEndZ(const BCLine& l) { return l.m_user_d2; }
