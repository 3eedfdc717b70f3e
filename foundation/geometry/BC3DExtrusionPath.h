#pragma once
// Sweeps of a plane cross-section (up to 16 points) along a polyline in space (up to 256
// points): one row of section vertices per path point, with mitre cuts at the joints, slanted
// or vertical cuts at the ends, and rows that follow the curve in plan where a plan path was
// given with a path point. The 3D view draws each pair of consecutive rows as a band of quads
// (vertex j to j + 1, the last back to the first).
//
// Section coordinates: x points up and y sideways (to the left of the path's plan direction)
// once the section is placed on a path segment; z = 0.

#include <cstdint>

#include "foundation/geometry/BC3DLine.h"
#include "foundation/geometry/BC3DPlane.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/core/BCObject.h"

class BCArcLine;

inline constexpr int BC_SWEEP_SECTION_CAP = 16;
inline constexpr int BC_SWEEP_PATH_CAP = 256;

class BC3DExtrusionPath : public BCObject {
public:
    BC3DExtrusionPath();
    BC3DExtrusionPath(const BC3DExtrusionPath&) = delete;
    BC3DExtrusionPath& operator=(const BC3DExtrusionPath&) = delete;
    ~BC3DExtrusionPath() override;

    // A w wide, h high rectangle: 1, or 0 when the section capacity is below 4.
    int SetRectSection(double w, double h);
    // A circle of radius r through all capacity points, the first and last coinciding at
    // (0, r): 1, or 0 when the capacity is below 7.
    int SetCircleSection(double r);
    // Adds a path point, with the plan path of the curve from the previous point to this one
    // when given (two at most are kept). The stored point, or null when locked, full, already
    // swept, or within 1e-6 of the previous point in x, y and z (merged).
    BC3DPoint* AddPathPoint(double x, double y, double z, const BCArcLine* plan = nullptr);
    // Sweeps the section along the path. Start and end modes 1 cut vertically; the angles
    // (radians, 0 = square) slant the end cuts in plan. 1 done, 0 refused or failed. A path is
    // swept once: afterwards the path count holds the number of rows and a further sweep is
    // refused until the path is emptied.
    int CalcSweep(int start_mode, int end_mode, double start_angle, double end_angle);
    // Drops the path points, the rows of a sweep and the plan paths, so that the object can take
    // a new path and be swept again; the section and the capacities stay.
    void EmptyPath();
    // Fills the rows between the recorded row of plan path j and the row after it with 14 rows
    // along the offset curves of a rectangular section. 1 done, 0 not possible.
    int CalcRectEdgePaths(int j);

    // Vertex j of row r after a sweep (null out of range).
    const BC3DPoint* GetVertex(int r, int j) const;
    int GetRowCount() const { return m_swept ? m_path_cnt : 0; }

    std::int32_t m_section_cnt = 0;
    std::int32_t m_path_cnt = 0;
    BC3DPoint* m_section = nullptr;
    BC3DPoint* m_path = nullptr;
    std::int32_t m_locked = 0;
    BC3DPoint* m_vertices = nullptr;  // row r, vertex j at r * m_section_cnt + j
    std::int32_t m_section_cap = 0;
    std::int32_t m_path_cap = 0;
    double m_half_width = 0.0;
    std::int32_t m_rectangular = 0;
    std::int32_t m_plan_start[2] = {0, 0};
    std::int32_t m_plan_cnt = 0;
    BCArcLine* m_plan[2] = {nullptr, nullptr};
    BC3DPoint* m_plan_row[2] = {nullptr, nullptr};
    std::int32_t m_swept = 0;

private:
    BC3DPoint* Row(int r) { return m_vertices + static_cast<long>(r) * m_section_cnt; }
};

// Helpers shared with the vertical sweep.
namespace BC3DSweep {
// The circle section into pts (n points); false when n < 7.
bool CircleSection(BC3DPoint* pts, int n, double r);
// Copies the section into row and places it on the segment: origin at its start, the section's
// plane square to it.
void PlaceSection(const BC3DPoint* section, int n, const BC3DLine& segment, BC3DPoint* row);
// Moves every vertex along u onto the plane; false when a line along u misses it.
bool ProjectRow(const BC3DPoint* from, int n, const BC3DPoint& u, const BC3DPlane& plane, BC3DPoint* to);
}  // namespace BC3DSweep
