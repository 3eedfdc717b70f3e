#pragma once
// The record through which a railing side part, or one member of it (a post, a vertical bar, a
// boom, a fill panel, a foot bracket piece), is handed out: section sizes, the two lines of the
// member, its outline corners and a few numbers. The railing model fills it for its post and bar
// bodies; the railing geometry objects fill their own for every member they iterate over.
//
// Outline of a vertical bar or post: start of m_edge0, [start of m_edge2], start of m_edge1,
// end of m_edge1, [end of m_edge2], end of m_edge0, back to the start; the bracketed corners are
// used when m_outline_flags has 1 (start of m_edge2) or 2 (end of m_edge2).

#include "foundation/geometry/BC3DLine.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/geometry/KCPointLine.h"

struct SidePartGeometry {
    double m_w = 0.0, m_h = 0.0;    // section of the current member: width across, height along
    double m_w2 = 0.0, m_h2 = 0.0;  // a second section
    double m_w3 = 0.0, m_h3 = 0.0;  // a third section
    // Two lines of the current member; owned by whoever filled the record.
    const KCPointLine* m_line_a = nullptr;
    const KCPointLine* m_line_b = nullptr;
    int m_outline_flags = 0;  // 1: start of m_edge2 used, 2: end of m_edge2 used
    int m_part = 0;           // side part of the current member
    int m_segment = 0;
    int m_item = 0;
    double m_gap = 0.0;      // clear distance from the current vertical bar to the next one
    double m_miter = 0.0;    // sideways shift of the bars at a joint
    double m_angle = 0.0;    // plan direction of the current member (radians, from +y)
    double m_station = 0.0;  // station of the current post or bar
    BC3DPoint m_origin{0.0, 0.0, 0.0};
    BC3DLine m_edge0{0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    BC3DLine m_edge1{0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    BC3DLine m_edge2{0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
};
