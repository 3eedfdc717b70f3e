#pragma once
// The plan lines the plan drawings need besides the steps: the walls beside each flight with
// their end lines, the traces of the load-bearing construction where it crosses the stair
// (cross lines and profile widths), the wall cross lines, the lines that dimension the walking
// area, the lines along the walking line's end, and the two boundary paths of the walking
// area; with references to the model data the same drawings show.
//
// The first side of the step outlines is the inner side (the bottom line runs from it to the
// second, outer side); the walls stand beside the outer side, at the wall distance from it.
// A cross position is where the construction crosses the stair: 1 the bottom line, 2 the top
// line of two flights or the middle line of three, 3 the top line of three flights.

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/geometry/KCPointAL.h"
#include "foundation/geometry/KCPointLine.h"
#include "geometry/KIObject.h"

class ACConstr;
class ACShapes;
class ACStair;
class ACRectStair;
class ACWLine;

// What both kinds of stair have in common: the lines computed the same way on both models.
class KIFloorPlanBase : public KIObject {
public:
    int m_valid = 0;
    BCLine m_wall_end_along;    // at the start of wall line 1, back along it
    BCLine m_wall_end_across;   // at the start of wall line 1, across the flight
    int m_wall_ends_present = 0;
    BCLine m_bottom_line;       // the stair's bottom edge, moved by the bottom offset
    BCLine m_middle_line;       // three flights: the cross line after turn 1, brought to the wall
    BCLine m_top_line;          // the stair's top edge
    BCLine m_wall_lines[3];
    const BCLine* m_outer_fl = nullptr;  // the step outlines' side lines per flight
    const BCLine* m_inner_fl = nullptr;
    BCLine m_wall_cross_lines[3];
    int m_walls_present = 0;
    BCLine m_outer_cross_lines[3];
    BCLine m_inner_cross_lines[3];
    int m_under_steps = 0;      // the construction runs under the steps (saddled)
    BCLine m_inner_profile_lines[3];
    BCLine m_outer_profile_lines[3];
    BCLine m_inner_limit_line;
    BCLine m_outer_limit_line;
    BCLine m_wline_end_line;    // between the walking line's end and its exit
    int m_wline_end_present = 0;
    double m_wall_dist[3] = {};
    double m_constr_width = 0.0;  // width of a construction beside the steps
    double m_bottom_offset = 0.0;
    const double* m_joint_tables[4] = {};  // the construction's corner points: inner x, y, outer x, y
    double m_turn_deg[2] = {};
    int m_flight_count = 0;
    int m_construction_type = 0;
    const ACConstr* m_constr = nullptr;   // its computed lines are drawn as they stand
    double m_profile_b = 0.0;             // the construction profile's width and height
    double m_profile_h = 0.0;
    // Step outline paths: first-side (inner) front, second-side (outer) front, inner rear,
    // outer rear.
    const BCArcLine* m_step_paths[4] = {};
    double m_cx = 0.0, m_cy = 0.0;  // centre of the step outlines' extent

protected:
    // The model values the common steps read.
    struct Input {
        int dir = 1;
        int nflights = 1;
        int walls = 0;
        const double* dwall = nullptr;  // 3
        const double* width = nullptr;  // 3
        const double* length = nullptr; // 3, flight lengths to the outer corners
        double ovl_wall = 0.0;          // the wall stands back from the stair's start by it
        double btm2_overlap = 0.0;      // taken off the beam start with bottom-tread setting 2
        double inner_fllim = 0.0;
        double outer_fllim = 0.0;
        const ACConstr* constr = nullptr;
        const BCLine* middle = nullptr; // the step outlines' cross line after turn 1
    };
    // The steps both kinds share, in the order of the computation: the construction's values
    // (bottom offset, width, under or beside the steps), the walls and wall line 1, the bottom
    // line moved by the bottom offset, the middle line brought to the wall (0, or -1 when its
    // auxiliary line misses), and the cross positions with the later wall lines and, at the
    // bottom line, the limit lines.
    // The turn angles and the references into the step outlines and the construction.
    void TakeShapes(const ACShapes& shapes, const ACConstr& constr, const double (&turn_deg)[2]);
    void ConstructionValues(const Input& in);
    void WallLines(const Input& in);
    void MoveBottomLine(const Input& in);
    int MiddleLine(const Input& in);
    void CrossPositions(const Input& in);

private:
    void CrossPosition(const Input& in, int k, const BCLine& line);
};

class KIFloorPlan : public KIFloorPlanBase {
public:
    // Binds the stair and computes everything: 0, or -1 (valid mirrors it).
    int Create(const ACStair& stair);

    BCLine m_bottom_copy;       // the step outlines' bottom and top line as they stand
    BCLine m_top_copy;
    BCLine m_wline_dist_line;   // the walking line's distance from the inner limit
    BCLine m_last_point_line;   // from the walking line's last point to the end line
    BCLine m_first_step_line;   // joins the walking line's first two points
    int m_first_step_present = 0;
    double m_shapes_points[4] = {};  // walking line start and exit point (x, y, x, y)
    BCLine m_outer_join_line;   // the outer beam's joining at turn 1
    double m_inner_r = 0.0;
    double m_step_d = 0.0;
    int m_walking_line_present = 0;
    const ACWLine* m_walking_line = nullptr;
    int m_top_to_floor = 0;
    // Winding zones of the walking line: first, last and middle step, place and index per
    // row (-1 where no zone), the split step, the number of zones.
    int m_zone_first[4] = {-1, -1, -1, -1};
    int m_zone_last[4] = {-1, -1, -1, -1};
    int m_zone_middle[4] = {-1, -1, -1, -1};
    int m_zone_place[4] = {-1, -1, -1, -1};
    int m_zone_index[4] = {-1, -1, -1, -1};
    int m_zone_split = -1;
    int m_nzones = 0;
    KCPointAL m_walking_area_lines[2];  // inner and outer boundary of the walking area
    const ACStair* m_stair = nullptr;

private:
    int CalcFloorPlan();
};
