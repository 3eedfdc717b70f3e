#pragma once
// The plan lines the floor plan of a stair of kind 1000 or 2000 draws and dimensions, gathered
// from the stair access's plan geometry (KIFloorPlan or KIRectFloorPlan), its construction and
// its model under the names the floor plan builder uses:
//
//   side lines 1, 2            the step outlines' front paths, first (inner) and second side
//   dashed edge lines 1, 2     the step outlines' rear (overlap) paths
//   walking lines              kind 1000: the walking line; kind 2000: one to three
//   walking line cut           the plan geometry has no walking-line end line
//   walking line end           kind 1000: the end of that end line; kind 2000: the last
//                              walking line's end line's end, the model's end points else
//   wall lines, walls present  the plan geometry's wall lines and walls switch
//   extra wall line            the wall end line along the wall (present with the wall ends)
//   walking area lines         the plan geometry's two boundary paths
//   beam lines 0 / 1           per flight the construction's edge lines c, d / a, b
//   landing joint lines        per turn the outer beam's extension lines, with their length
//                              (0 where the turn has none)
//   stringer paths, width      the construction's lateral stringer lines and profile width
//   plan dim lines 1 to 6      bottom and top line copies, outer-beam joining line, the wall
//                              end lines along and across, the walking-line end line
//   flight lines               the first-side (outer) flight lines, their dimension distances
//                              the wall distances; kind 2000 also the second side's (lines b)
//   flight side lines          the bottom, middle and top line
//   wall distance lines        the wall cross lines
//   side dim lines a / b       the inner / outer cross lines
//   construction dim lines a/b the inner / outer profile lines
//   walking line dim lines     the inner-limit, outer-limit and walking-line distance lines
//   landing points             the start points of the walking lines (kind 2000)
//   landing dim lines a / b    the landing corner / joining lines (kind 2000)
//   landing shape, heights     the layout code of kind 2000 (0 without landing) and the heights
//                              of the first and second landing
//
// Paths are referred to in the model or the plan geometry and stay valid while the stair access
// is bound and its stair unchanged; lines are copied.

#include <cstdint>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"

class KILateralUPN;
class KIStairAccess;

struct IDPlanRecord {
    // Fills the record from a valid stair access: 1, or 0 (the record left empty) when the
    // access is not valid.
    int Derive(const KIStairAccess& access);

    std::int32_t m_kind = 0;  // 1000 or 2000; 0 when not derived
    std::int32_t m_dir = 1;
    const BCArcLine* m_side_line_1 = nullptr;
    const BCArcLine* m_side_line_2 = nullptr;
    const BCArcLine* m_dashed_edge_line_1 = nullptr;
    const BCArcLine* m_dashed_edge_line_2 = nullptr;
    std::int32_t m_nwlines = 0;
    const BCArcLine* m_walking_lines[3] = {};
    std::int32_t m_walking_line_cut = 0;
    double m_walking_line_end[3][2] = {};
    std::int32_t m_walls_present = 0;
    BCLine m_wall_lines[3];
    BCLine m_extra_wall_line;
    std::int32_t m_extra_wall_present = 0;
    const BCArcLine* m_walking_area_lines[2] = {};
    std::int32_t m_flight_count = 0;
    std::int32_t m_construction_type = 0;
    const BCLine* m_beam_lines_0[3][2] = {};
    const BCLine* m_beam_lines_1[3][2] = {};
    const BCLine* m_landing_joint_lines[2][2] = {};
    double m_landing_joint_length[2] = {};
    const BCArcLine* m_stringer_paths[2] = {};
    double m_stringer_width = 0.0;
    double m_inner_r = 0.0;
    const KILateralUPN* m_lat_upn = nullptr;  // kind 2000, construction type 3
    BCLine m_plan_dim_lines[6];
    std::int32_t m_plan_dim_present[6] = {};
    BCLine m_flight_lines[3];
    double m_flight_dim_distance[3] = {};
    BCLine m_flight_lines_b[3];
    BCLine m_flight_side_lines[3];
    BCLine m_wall_distance_lines[3];
    BCLine m_side_dim_lines_a[3];
    BCLine m_side_dim_lines_b[3];
    BCLine m_construction_dim_lines_a[3];
    BCLine m_construction_dim_lines_b[3];
    BCLine m_walking_line_dim_lines[3];
    double m_landing_points[3][2] = {};
    std::int32_t m_landing_shape = 0;
    double m_landing_height[2] = {};
    BCLine m_landing_dim_lines_a[4];
    BCLine m_landing_dim_lines_b[3];
};
