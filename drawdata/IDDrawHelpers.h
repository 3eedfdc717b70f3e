#pragma once
// Small helpers of the view builders.

#include <cmath>
#include <string>

#include "foundation/file/BCDrawBlock.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"

namespace iddraw {

// A line between two points added to the block.
inline int Line(BCDrawBlock* block, double x1, double y1, double x2, double y2, int layer, BCDrawStyle* style)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return block->AddLine(&l, layer, style);
}

// Point i of a path; its end beyond the last point.
inline void PointOrEnd(const BCArcLine& p, int i, double& x, double& y)
{
    if (i >= 0 && i < p.m_point_cnt) {
        x = p.m_points[i].x;
        y = p.m_points[i].y;
    } else {
        x = p.m_end_x;
        y = p.m_end_y;
    }
}

// A copy of the path with room for `extra` more elements (the copy keeps the source's points).
inline void CopyWithRoom(const BCArcLine& source, BCArcLine& out, int extra)
{
    out.AllocElements(source.m_cnt + extra);
    out.m_cnt = 0;
    for (int i = 0; i < source.m_cnt && i < out.m_element_cap; ++i)
        out.m_elements[i] = source.m_elements[i];
    out.m_cnt = out.m_element_cap >= source.m_cnt ? source.m_cnt : 0;
    out.m_start_x = source.m_start_x;
    out.m_start_y = source.m_start_y;
    out.m_start_angle = source.m_start_angle;
    out.m_end_x = source.m_end_x;
    out.m_end_y = source.m_end_y;
    out.m_end_angle = source.m_end_angle;
    out.m_data1 = source.m_data1;
    out.m_data2 = source.m_data2;
    if (source.m_point_cnt > 0) {
        out.AllocPoints(source.m_point_cnt);
        for (int i = 0; i < source.m_point_cnt && i < out.m_point_cap; ++i)
            out.m_points[i] = source.m_points[i];
        out.m_point_cnt = out.m_point_cap >= source.m_point_cnt ? source.m_point_cnt : 0;
    }
}

// The three lines of an arrow head at (x, y) pointing in the direction a (from +y, clockwise):
// the back corners 100 behind the tip, 0.6 to either side.
inline void Arrow(BCDrawBlock* block, double x, double y, double a, int layer, BCDrawStyle* style, double dx = 0.0,
                  double dy = 0.0)
{
    const double x1 = x - 100.0 * std::sin(a + 0.6), y1 = y - 100.0 * std::cos(a + 0.6);
    const double x2 = x - 100.0 * std::sin(a - 0.6), y2 = y - 100.0 * std::cos(a - 0.6);
    Line(block, x + dx, y + dy, x1 + dx, y1 + dy, layer, style);
    Line(block, x1 + dx, y1 + dy, x2 + dx, y2 + dy, layer, style);
    Line(block, x2 + dx, y2 + dy, x + dx, y + dy, layer, style);
}

}  // namespace iddraw
