#pragma once
// The stringer of a spiral stair on one side, developed (unrolled) onto the plane of its centre
// radius r: x is the station along the stringer (r times the angle from the stair's start), y the
// height above the stair's foot. Create builds the upper and lower step lines (the treads' tops
// and undersides as the stringer meets them) and, for a stringer that runs beside the steps on
// that side, its outline: the upper outline from the stringer's foot to its top, the lower
// outline from the same foot along the bottom cut, up the lower edge and the top cut.

#include <vector>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/KCStringsAL.h"
#include "geometry/KIObject.h"
#include "model/ProfileRecord.h"
#include "model/SpiralStepLines.h"

class ACSpiralStair;
class KCPointArc;

class KISpiralStrings : public KIObject {
public:
    KISpiralStrings();

    // Binds the stringer of one side (0 inner, 1 outer); with ignore_clearance set the profile
    // width and the stringer's distance from the boundary count as 0. 1, or 0 (traced).
    int Create(const ACSpiralStair& stair, int side, int ignore_clearance);

    // The stringer's two faces for the 3D view, as pairs of plan arcs about the stair's centre
    // (inner face, outer face) from the stringer's foot to its top, each point at the height of
    // the upper outline (inner face) or the lower outline (outer face) where it stands. count:
    // the room of both arrays on entry, the pairs written on return. 1, or 0 with nothing
    // written when not built, for the outer side of any stringer but one beside the steps, or
    // when the pairs would not fit.
    int GetWire3DLines(KCPointArc* inner, KCPointArc* outer, int& count) const;
    // Parts an arc of the sweep is divided into (one per 5 degrees, at most 126), and the
    // number of further arcs a rotation is split into (each below pi - 0.1).
    static int WireArcParts(double sweep);
    static int WireArcCount(double rotation);
    // Height of a developed outline at a station: the start height before its start, the end
    // height beyond its end, else on the last element that holds the station (upright ones
    // left out); tol widens the outline's ends.
    static double HeightAt(const BCArcLine& outline, double station, double tol);

    // Installs the spiral stair's access to the stringer geometry (the start of the lower
    // outline and the radius it is developed on); the program calls it once at start-up.
    static void Install();
    static int EdgeValues(const ACSpiralStair& stair, int outer, int ignore_clearance, double& start_x,
                          double& radius);

    int m_side = 0;
    int m_valid = 0;
    double m_r = 0.0;     // centre line of the stringer
    double m_b = 0.0;     // profile width
    double m_dist = 0.0;  // distance of the stringer from the stair's boundary
    const ProfileRecord* m_profile = nullptr;
    KCStringsAL m_upper;
    KCStringsAL m_lower;
    BCArcLine m_upper_steps;
    BCArcLine m_lower_steps;
    double m_value0 = 0.0;
    double m_turn = 3000.0;       // 2 pi r after Create
    double m_two_turns = 6000.0;  // 4 pi r after Create
    double m_width = 0.0;         // developed width of the stringer, square to its slope
    double m_bottom = 0.0;        // height of the bottom cut
    int m_cut_bottom = 0;         // the foot is cut square (styles other than 5 and 8)
    int m_cut_level = 0;          // the lower edge ends level (styles 4 and 7)
    double m_start_offset = 0.0;  // r times the upper start angle
    int m_lateral_inner = 0;
    int m_lateral_outer = 0;
    int m_exit_mode = 0;
    SpiralStepLines m_step0;
    const ACSpiralStair* m_stair = nullptr;

private:
    struct P {
        double x, y;
    };
    int BuildOutline(double rise, double slope, const std::vector<P>& nosings, double x_top);
};
