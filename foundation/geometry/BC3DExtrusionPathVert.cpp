#include "foundation/geometry/BC3DExtrusionPathVert.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DLine.h"
#include "foundation/geometry/BC3DMatrix.h"

using namespace BC3DSweep;

BC3DExtrusionPathVert::BC3DExtrusionPathVert()
{
    m_section = new (std::nothrow) BC3DPoint[BC_SWEEP_SECTION_CAP];
    m_path = new (std::nothrow) BC3DPoint[BC_SWEEP_VERT_PATH_CAP];
    m_vertices = new (std::nothrow) BC3DPoint[BC_SWEEP_SECTION_CAP * BC_SWEEP_VERT_PATH_CAP];
    m_section_cap = m_section ? BC_SWEEP_SECTION_CAP : 0;
    m_path_cap = m_path ? BC_SWEEP_VERT_PATH_CAP : 0;
}

BC3DExtrusionPathVert::~BC3DExtrusionPathVert()
{
    delete[] m_section;
    delete[] m_path;
    delete[] m_vertices;
}

int BC3DExtrusionPathVert::SetRectSection(double a, double b)
{
    if (!m_section || m_section_cap < 4)
        return 0;
    m_section[0].Set(a / 2, -b / 2, 0.0);
    m_section[1].Set(a / 2, b / 2, 0.0);
    m_section[2].Set(-a / 2, b / 2, 0.0);
    m_section[3].Set(-a / 2, -b / 2, 0.0);
    m_section_cnt = 4;
    m_rectangular = 1;
    m_half_width = a / 2;
    return 1;
}

int BC3DExtrusionPathVert::SetCircleSection(double r)
{
    if (!CircleSection(m_section, m_section_cap, r))
        return 0;
    m_section_cnt = m_section_cap;
    m_rectangular = 0;
    m_half_width = 0.0;
    return 1;
}

int BC3DExtrusionPathVert::NotchRectSection(double c, double d)
{
    if (!(c > 0.0) || !m_rectangular || m_section_cnt != 4 || !m_section || m_section_cap < 9)
        return 0;
    const BC3DPoint p0 = m_section[0], p1 = m_section[1], p2 = m_section[2], p3 = m_section[3];
    if (d <= 0.0 || std::fabs(d - c) < 1e-9) {
        const BC3DPoint out[6] = {p0, p0 + BC3DPoint(0, c, 0), p1, p2, p3 + BC3DPoint(0, c, 0), p3};
        for (int i = 0; i < 6; ++i)
            m_section[i] = out[i];
        m_section_cnt = 6;
        return 1;
    }
    // Two kinks: vertices under both, in order along the sides; both must lie inside them.
    const double side = p1.y - p0.y;
    if (c >= side || d >= side)
        return 0;
    const double near = std::min(c, d), far = std::max(c, d);
    const BC3DPoint out[8] = {p0, p0 + BC3DPoint(0, near, 0), p0 + BC3DPoint(0, far, 0), p1,
                              p2, p3 + BC3DPoint(0, far, 0),  p3 + BC3DPoint(0, near, 0), p3};
    for (int i = 0; i < 8; ++i)
        m_section[i] = out[i];
    m_section_cnt = 8;
    return 1;
}

namespace {

// Slope of a plane from its first to its third point (height over plan distance); false when the
// two points lie one above the other.
bool PlaneSlope(const BC3DPlane& plane, double& slope)
{
    const double run = std::hypot(plane.m_p3.x - plane.m_p1.x, plane.m_p3.y - plane.m_p1.y);
    if (run < 1e-9)
        return false;
    slope = (plane.m_p3.z - plane.m_p1.z) / run;
    return true;
}

// Row `from` moved straight up or down onto the plane, and onto the second plane when there is
// one. The two planes meet at a kink, each running from its first to its third point, the first
// plane before the kink: where the second is the steeper (the kink bends upwards) the cut is the
// higher of the two planes, else the lower. Planes without a slope between those points fall back
// to: the lower height when the first plane slopes (its first and third points differ in height
// by 1e-6 or more), the higher one otherwise.
bool CutRow(const BC3DPoint* from, int n, const BC3DPlane& plane, const BC3DPlane* second, BC3DPoint* to)
{
    const BC3DPoint up(0.0, 0.0, 1.0);
    BC3DPoint first[BC_SWEEP_SECTION_CAP];
    if (!ProjectRow(from, n, up, plane, first))
        return false;
    if (second) {
        BC3DPoint other[BC_SWEEP_SECTION_CAP];
        if (!ProjectRow(from, n, up, *second, other))
            return false;
        double s1 = 0.0, s2 = 0.0;
        const bool lower = PlaneSlope(plane, s1) && PlaneSlope(*second, s2)
                               ? s2 <= s1
                               : std::fabs(plane.m_p1.z - plane.m_p3.z) >= 1e-6;
        for (int j = 0; j < n; ++j)
            if (lower ? other[j].z < first[j].z : other[j].z > first[j].z)
                first[j] = other[j];
    }
    for (int j = 0; j < n; ++j)
        to[j] = first[j];
    return true;
}

}  // namespace

int BC3DExtrusionPathVert::CalcSweep(const BC3DPlane* bottom, const BC3DPlane* bottom2, const BC3DPlane* top,
                                     const BC3DPlane* top2, double x, double y, double angle)
{
    if (m_section_cnt < 3 || !bottom || !top || !m_section || !m_path || !m_vertices || m_path_cap < 2)
        return 0;
    const int n = m_section_cnt;
    m_path[0].Set(x, y, 0.0);
    m_path[1].Set(x, y, 1000.0);
    m_path_cnt = 2;
    BC3DPoint section[BC_SWEEP_SECTION_CAP];
    for (int j = 0; j < n; ++j)
        section[j] = m_section[j];
    BC3DMatrix turn;
    turn.SetRotationZ(angle);
    turn.TransformPoints(section, n);
    BC3DPoint* row0 = m_vertices;
    BC3DPoint* row1 = m_vertices + n;
    BC3DPoint* row2 = m_vertices + 2 * n;
    PlaceSection(section, n, BC3DLine(m_path[0], m_path[1]), row0);
    if (!CutRow(row0, n, *bottom, bottom2, row1) || !CutRow(row0, n, *top, top2, row2))
        return 0;
    for (int j = 0; j < n; ++j)
        row0[j] = row2[j];
    return 1;
}

const BC3DPoint* BC3DExtrusionPathVert::GetVertex(int r, int j) const
{
    if (!m_vertices || r < 0 || r >= m_path_cnt || j < 0 || j >= m_section_cnt)
        return nullptr;
    return m_vertices + static_cast<long>(r) * m_section_cnt + j;
}
