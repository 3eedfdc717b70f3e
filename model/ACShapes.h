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
#include "foundation/geometry/KCPointLine.h"
#include "model/railing/ACBanister.h"

// Point types on the side paths: front edge of step i, rear edge of step i, a point moved
// onto the end of its element, a line end added to close a tread.
inline constexpr int ACSTEP_FRONT = 0x200;
inline constexpr int ACSTEP_REAR = 0x400;
inline constexpr int ACSTEP_CLOSE = 0x800;
inline constexpr int ACSTEP_MOVED = 0x1000;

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

    // Side 0 inner, 1 outer: the step path with the front and rear edge of every step (its
    // tread profile), moved sideways by the distance. 0, or -1 when the profile does not fit
    // the output's point list. Failures are traced under the class name cls.
    int GetSidePathWithStepPoints(const char16_t* cls, int side, int direction, double distance,
                                  BCArcLine& out) const;
    // The step lines of one side from two side paths with their tread profiles: the side's line
    // of every flight with the step edges on it. 0, or -1 (traced under cls) for paths that do
    // not match or hold other than 1, 3 or 5 elements.
    static int GetStepLines(const char16_t* cls, const BCArcLine& first, const BCArcLine& second, int on_first,
                            int direction, KCPointLine& line1, KCPointLine& line2, KCPointLine& line3, double offset1,
                            double offset2, double offset3);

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

    // Hands both side paths with their tread profile to the stair's railing together with the
    // stair's step-line builder, and gives back the step lines of both sides built from them
    // (lines[0] inner, lines[1] outer; flights 1 to 3).
    void HandSidesToRailing(const char16_t* cls, int direction, ACBanister& railing, ACStepLinesFunction builder,
                            KCPointLine (&lines)[2][3]) const;
    // Plan extent of two paths: the start of every element and the end of the last; a path
    // without elements adds nothing (minima start at 1e8, maxima at -1e8).
    static void GetPathsBoundingBox(const BCArcLine& a, const BCArcLine& b, double& xmin, double& ymin, double& xmax,
                                    double& ymax);

private:
    double FrontEdgeAngle(const BCArcLine& path, int i, double extra) const;
    double RearEdgeAngle(const BCArcLine& steps, const BCArcLine& overlaps, int i, double extra) const;
};

// Start and end height of a flight line are its two caller doubles.
inline double FlightLineStartZ(const BCLine& l) { return l.m_user_d1; }
inline double FlightLineEndZ(const BCLine& l) { return l.m_user_d2; }

// What the stairs tell their railing about the turns: the corner width (the width of flight 1,
// or with more flights and a first turn other than 90 degrees that turn's corner distance),
// and 1 when the turns are square (the first, and the second of three flights).
double RailingCornerWidth(int nflights, const double (&turn_deg)[2], const double (&widths)[3]);
int RailingSquareTurns(int nflights, const double (&turn_deg)[2]);
