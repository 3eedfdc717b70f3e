#pragma once
// The sweep of a vertical prism (a post): a section (up to 16 points) stood upright at a plan
// point and cut at the bottom and the top by one or two planes each. After the sweep row 0
// holds the section on the top planes and row 1 on the bottom planes.

#include <cstdint>

#include "foundation/geometry/BC3DPlane.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/core/BCObject.h"

inline constexpr int BC_SWEEP_VERT_PATH_CAP = 5;

class BC3DExtrusionPathVert : public BCObject {
public:
    BC3DExtrusionPathVert();
    BC3DExtrusionPathVert(const BC3DExtrusionPathVert&) = delete;
    BC3DExtrusionPathVert& operator=(const BC3DExtrusionPathVert&) = delete;
    ~BC3DExtrusionPathVert() override;

    // An a x b rectangle (a along the section's x): 1, or 0 when the capacity is below 4.
    int SetRectSection(double a, double b);
    int SetCircleSection(double r);
    // Adds vertices where a kinked top or bottom cuts the rectangle's sides that run along y:
    // with d <= 0 (or d = c) one vertex on each of them at distance c from the side P3-P0 (six
    // points); with d > 0 a second one at distance d, for a second kink (eight points, in order
    // along the sides). 1 done, 0 refused (c <= 0, not a 4-point rectangle, capacity below 9,
    // or with d > 0 a distance not inside the sides).
    int NotchRectSection(double c, double d);
    // Stands the section, turned by angle about z, at (x, y) and cuts it by the bottom plane
    // (and a second one) and the top plane (and a second one). 1 done, 0 refused or failed.
    int CalcSweep(const BC3DPlane* bottom, const BC3DPlane* bottom2, const BC3DPlane* top, const BC3DPlane* top2,
                  double x, double y, double angle);

    const BC3DPoint* GetVertex(int r, int j) const;

    std::int32_t m_section_cnt = 0;
    std::int32_t m_path_cnt = 0;
    BC3DPoint* m_section = nullptr;
    BC3DPoint* m_path = nullptr;
    std::int32_t m_locked = 0;
    BC3DPoint* m_vertices = nullptr;
    std::int32_t m_section_cap = 0;
    std::int32_t m_path_cap = 0;
    double m_half_width = 0.0;
    std::int32_t m_rectangular = 0;
};
