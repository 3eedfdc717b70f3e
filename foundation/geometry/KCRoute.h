#pragma once
// Flight route: lays the two side lines of a stair's flights together, element by element,
// so that they stay a given width apart and turn together at the corners.
//
// The guide path begins at the start point given to the route; the offset path runs at the
// route's width beside it, to the right of the guide path's direction for side +1 and to the
// left for side -1. Corners turn towards the same side. The route does not own the paths;
// the caller sets both pointers, the side and state 0, and hands over two empty paths.

#include <cstdint>

#include "foundation/core/KCObject.h"

class BCArcLine;

class KCRoute : public KCObject {
public:
    BCArcLine* m_offset_path = nullptr;
    BCArcLine* m_guide_path = nullptr;
    std::int32_t m_state = 0;  // 0 before the start, 1 after a start, 2 after an end
    double m_width = 0.0;      // distance between the end points of the two paths
    std::int32_t m_side = 1;   // +1 or -1

    // All operations return 1 on success and 0 on failure (after an error trace).
    int StartWithStdBehaviour(double w, double x, double y, double angle);
    // The first step is a triangle of leg a and width b with its point on the offset side;
    // (px, py) receive that point when given.
    int StartWithTriangle(double a, double b, double x, double y, double angle, double* px = nullptr,
                          double* py = nullptr);
    int AppendStraightElement(double length, int type);
    // Both paths turn by |angle| towards the side; the width changes to |e|.
    int AppendCornerElement(double angle, double e, int type);
    int EndWithStdBehaviour();
    // The last step is a triangle whose point lies on the offset side. With all three outputs
    // given they receive the point and direction the offset path would reach with a straight
    // of the same length.
    int EndWithTriangle(double length, double* x = nullptr, double* y = nullptr, double* angle = nullptr);

private:
    void UpdateWidth();
};
