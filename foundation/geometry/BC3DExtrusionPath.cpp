/*
 * Builds the vertex rows of a swept solid. A rectangle or circle section is placed on the first
 * path segment, then carried along the path row by row, each row moved along its segment onto the
 * cut plane at the next joint or end. AddPathPoint collects points and up to two plan curves.
 * CalcSweep fills m_vertices and turns the path count into a row count. Its finish step hands each
 * recorded curve row to CalcRectEdgePaths, which inserts 14 rows that follow the curve.
 */
#include "foundation/geometry/BC3DExtrusionPath.h"

#include <cmath>
#include <algorithm>
#include <new>
#include <numbers>

#include "foundation/geometry/BC3DMatrix.h"
#include "foundation/geometry/BCArcLine.h"

namespace BC3DSweep {

// Steps of 2π/(n − 1) run from 0 to −2π, so point n − 1 repeats point 0; n = 16 gives 24° steps
// starting at (0, r).
bool CircleSection(BC3DPoint* pts, int n, double r)
{
    if (!pts || n < 7)
        return false;
    for (int i = 0; i < n; ++i) {
        const double a = -2.0 * std::numbers::pi * i / (n - 1);
        pts[i].Set(r * std::sin(a), r * std::cos(a), 0.0);
    }
    return true;
}

void PlaceSection(const BC3DPoint* section, int n, const BC3DLine& segment, BC3DPoint* row)
{
    for (int j = 0; j < n; ++j)
        row[j] = section[j];
    BC3DMatrix m;
    m.SetAlignToLine(segment);
    m.TransformPoints(row, n);
}

bool ProjectRow(const BC3DPoint* from, int n, const BC3DPoint& u, const BC3DPlane& plane, BC3DPoint* to)
{
    // Each vertex is read before it is written, so from and to may be the same row, which
    // CalcSweep uses for in-place end cuts.
    for (int j = 0; j < n; ++j) {
        const BC3DLine ray(10000.0, from[j], u);
        BC3DPoint hit;
        if (!plane.IntersectLine(ray, hit))
            return false;
        to[j] = hit;
    }
    return true;
}

}  // namespace BC3DSweep

using namespace BC3DSweep;

namespace {

// Such a segment has no plan direction to orient the section by.
bool PlanVertical(const BC3DPoint& a, const BC3DPoint& b)
{
    return std::fabs(b.x - a.x) < 1e-6 && std::fabs(b.y - a.y) < 1e-6;
}

BC3DPoint Direction(const BC3DLine& l)
{
    BC3DPoint u;
    l.GetDirection(u);
    return u;
}

}  // namespace

BC3DExtrusionPath::BC3DExtrusionPath()
{
    // A failed allocation leaves a null pointer, and for section and path a zero capacity; the
    // setters and CalcSweep test these before use.
    m_section = new (std::nothrow) BC3DPoint[BC_SWEEP_SECTION_CAP];
    m_path = new (std::nothrow) BC3DPoint[BC_SWEEP_PATH_CAP];
    m_vertices = new (std::nothrow) BC3DPoint[BC_SWEEP_SECTION_CAP * BC_SWEEP_PATH_CAP];
    m_section_cap = m_section ? BC_SWEEP_SECTION_CAP : 0;
    m_path_cap = m_path ? BC_SWEEP_PATH_CAP : 0;
    for (auto& p : m_plan) {
        p = new (std::nothrow) BCArcLine;
        if (p) {
            p->AllocElements(16);
            p->AllocPoints(128);
        }
    }
}

BC3DExtrusionPath::~BC3DExtrusionPath()
{
    delete[] m_section;
    delete[] m_path;
    delete[] m_vertices;
    delete m_plan[0];
    delete m_plan[1];
}

int BC3DExtrusionPath::SetRectSection(double w, double h)
{
    if (!m_section || m_section_cap < 4)
        return 0;
    // Vertices 0 and 1 lie at x = −h/2 and vertices 2 and 3 at +h/2; 0 and 3 are on the +w/2 side.
    // CalcRectEdgePaths depends on this order and on m_half_width.
    m_section[0].Set(-h / 2, w / 2, 0.0);
    m_section[1].Set(-h / 2, -w / 2, 0.0);
    m_section[2].Set(h / 2, -w / 2, 0.0);
    m_section[3].Set(h / 2, w / 2, 0.0);
    m_section_cnt = 4;
    m_rectangular = 1;
    m_half_width = w / 2;
    return 1;
}

int BC3DExtrusionPath::SetCircleSection(double r)
{
    if (!CircleSection(m_section, m_section_cap, r))
        return 0;
    // Every capacity point is used, so an allocated section gets 16 points.
    m_section_cnt = m_section_cap;
    m_rectangular = 0;
    m_half_width = 0.0;
    return 1;
}

BC3DPoint* BC3DExtrusionPath::AddPathPoint(double x, double y, double z, const BCArcLine* plan)
{
    if (m_locked || m_swept || !m_path || m_path_cnt >= m_path_cap)
        return nullptr;
    if (m_path_cnt > 0) {
        const BC3DPoint& prev = m_path[m_path_cnt - 1];
        if (std::fabs(x - prev.x) <= 1e-6 && std::fabs(y - prev.y) <= 1e-6 && std::fabs(z - prev.z) <= 1e-6)
            return nullptr;
    }
    BC3DPoint& p = m_path[m_path_cnt];
    p.Set(x, y, z);
    // The curve belongs to the segment ending at this point, whose index CalcSweep matches as k +
    // 1. Beyond two curves, the point is still added without its plan.
    if (plan && m_plan_cnt < 2 && m_plan[m_plan_cnt]) {
        *m_plan[m_plan_cnt] = *plan;
        m_plan_start[m_plan_cnt] = m_path_cnt;
        ++m_plan_cnt;
    }
    ++m_path_cnt;
    return &p;
}

int BC3DExtrusionPath::CalcSweep(int start_mode, int end_mode, double start_angle, double end_angle)
{
    // Once swept the path count holds rows, not path points: a second sweep would run along them.
    if (m_locked || m_swept || !m_section || !m_path || !m_vertices || m_path_cnt < 2 || m_section_cnt < 3)
        return 0;
    // A sweep that failed part way may have recorded rows; only curves met in this sweep may keep
    // one.
    m_plan_row[0] = m_plan_row[1] = nullptr;
    if (std::fabs(start_angle) < 1e-6)
        start_angle = 0.0;
    if (std::fabs(end_angle) < 1e-6)
        end_angle = 0.0;
    const int n = m_section_cnt;
    const int cnt = m_path_cnt;
    constexpr double half_pi = std::numbers::pi / 2.0;

    // Row 0 on the first segment; a vertical first segment takes its turn from the second.
    BC3DLine seg(m_path[0], m_path[1]);
    // This is a local copy, so the turn below leaves m_section unchanged; the later placements
    // reuse the turned copy.
    BC3DPoint section[BC_SWEEP_SECTION_CAP];
    for (int j = 0; j < n; ++j)
        section[j] = m_section[j];
    if (PlanVertical(m_path[0], m_path[1])) {
        if (cnt < 3 || PlanVertical(m_path[1], m_path[2]))
            return 0;
        BC3DMatrix turn;
        turn.SetRotationZ(std::atan2(m_path[2].y - m_path[1].y, m_path[2].x - m_path[1].x));
        turn.TransformPoints(section, n);
    }
    PlaceSection(section, n, seg, Row(0));

    // Start cut.
    const double a1 = start_angle == 0.0 ? 0.0 : half_pi - start_angle;
    BC3DPlane plane;
    // In mode 0 with a square angle, row 0 keeps its placement square to the first segment.
    if (start_mode == 1) {
        BC3DLine s = seg;
        if (a1 != 0.0)
            s.RotateEndXY(a1);
        s.Reverse();
        plane.SetPerpendicularToLine(s, 1);
        if (!ProjectRow(Row(0), n, Direction(seg), plane, Row(0)))
            return 0;
    } else if (a1 != 0.0) {
        BC3DLine s = seg;
        s.Reverse();
        s.RotateStartXY(a1);
        plane.SetPerpendicularToLine(s, 0);
        if (!ProjectRow(Row(0), n, Direction(seg), plane, Row(0)))
            return 0;
    }

    // At the top of the loop, row == k − 1, so each path point yields one row and the row count
    // ends equal to cnt.
    int row = 0;  // the current row
    // The row count must be stored before CalcRectEdgePaths, which reads it. Curve 0 runs first
    // because its 14 inserted rows shift curve 1's recorded row. If either call fails, the sweep
    // still succeeds, with the plain chord band.
    auto finish = [&]() {
        m_path_cnt = row + 1;
        m_swept = 1;
        for (int j = 0; j < 2; ++j)
            if (j < m_plan_cnt && m_plan_row[j])
                CalcRectEdgePaths(j);
        return 1;
    };

    for (int k = 1; k <= cnt - 2;) {
        const BC3DLine prev(m_path[k - 1], m_path[k]);
        const BC3DLine next(m_path[k], m_path[k + 1]);
        const BC3DPoint u = Direction(prev);
        int curve = -1;
        // A match means the segment from k to k + 1 is the chord of a plan curve.
        for (int j = 0; j < m_plan_cnt; ++j)
            if (m_plan_start[j] == k + 1)
                curve = j;
        if (curve >= 0) {
            // Break: end the piece before the curve square to its last segment, upright.
            plane.SetPerpendicularToLine(prev, 1);
            if (!ProjectRow(Row(row), n, u, plane, Row(row + 1)))
                return 0;
            ++row;
            // The recorded row stands at path point k, where the curve begins.
            m_plan_row[curve] = Row(row);
            // k + 2 >= cnt means point k + 1 is the last path point.
            if (k + 2 >= cnt) {
                // The curve ends at the last path point: the closing row stands there, square
                // to the chord, cut by the end planes below.
                PlaceSection(section, n, next, Row(row + 1));
                ++row;
                BC3DLine last = next;
                const double b1 = end_angle == 0.0 ? 0.0 : -(half_pi - end_angle);
                if (b1 != 0.0)
                    last.RotateStartXY(b1);
                plane.SetPerpendicularToLine(last, end_mode == 1);
                if (!ProjectRow(Row(row), n, Direction(next), plane, Row(row)))
                    return 0;
                return finish();
            }
            // The chord is not swept: the piece after the curve starts at path k + 1, cut
            // upright square to its first segment.
            const BC3DLine after(m_path[k + 1], m_path[k + 2]);
            PlaceSection(section, n, after, Row(row + 1));
            ++row;
            BC3DLine through = after;
            through.Reverse();
            plane.SetPerpendicularToLine(through, 1);
            if (!ProjectRow(Row(row), n, Direction(after), plane, Row(row)))
                return 0;
            // This step covers joints k and k + 1 with two rows, which keeps row == k − 1.
            k += 2;
            continue;
        }
        const BC3DPoint c = Cross(u, Direction(next));
        // Three collinear points fix no plane, so a straight joint is cut square to the incoming
        // segment instead.
        if (std::fabs(c.x) < 1e-6 && std::fabs(c.y) < 1e-6 && std::fabs(c.z) < 1e-6) {
            plane.SetPerpendicularToLine(prev, 0);
        } else {
            plane.SetPoints(m_path[k], m_path[k - 1], m_path[k + 1]);
            plane.RebuildAxes();
        }
        // The row is carried along the incoming segment onto the joint's plane.
        if (!ProjectRow(Row(row), n, u, plane, Row(row + 1)))
            return 0;
        ++row;
        ++k;
    }

    // End cut on the last segment.
    BC3DLine last(m_path[cnt - 2], m_path[cnt - 1]);
    const BC3DPoint u = Direction(last);
    // Mirrors the start slant: an end angle of π/3 gives b1 = −π/6.
    const double b1 = end_angle == 0.0 ? 0.0 : -(half_pi - end_angle);
    if (b1 != 0.0)
        last.RotateStartXY(b1);
    plane.SetPerpendicularToLine(last, end_mode == 1);
    if (!ProjectRow(Row(row), n, u, plane, Row(row + 1)))
        return 0;
    ++row;
    return finish();
}

void BC3DExtrusionPath::EmptyPath()
{
    m_path_cnt = 0;
    m_swept = 0;
    m_plan_cnt = 0;
    m_plan_start[0] = m_plan_start[1] = 0;
    m_plan_row[0] = m_plan_row[1] = nullptr;
}

int BC3DExtrusionPath::CalcRectEdgePaths(int j)
{
    if (j < 0 || j > 1 || !m_rectangular || m_section_cnt != 4 || !m_vertices || !m_plan[j] || !m_plan_row[j])
        return 0;
    const int rows = m_path_cnt;
    // With the capacity of 256, only sweeps of up to 239 rows have room for the 14 inserted rows.
    if (rows + 16 >= m_path_cap)
        return 0;
    // The row stride is 4 here because the section count is checked to be 4.
    const int r = static_cast<int>((m_plan_row[j] - m_vertices) / 4);
    if (r < 0 || r + 1 >= rows)  // no row after the curve to end at
        return 0;
    const BCArcLine& plan = *m_plan[j];
    double s0 = 0.0, s1 = 0.0;
    if (const BCArcLinePoint* p = plan.GetPoint(0)) {
        s0 = p->x;
        s1 = p->y;
    }
    const BC3DPoint* R = Row(r);
    const BC3DPoint* R2 = Row(r + 1);
    // Vertices on the same side of the section (0 and 3, or 1 and 2) take the same offset.
    const double offsets[4] = {m_half_width, -m_half_width, m_half_width, -m_half_width};
    BCArcLine copies[4];
    for (int c = 0; c < 4; ++c) {
        copies[c] = plan;
        if (copies[c].Offset(offsets[c]) < 0)
            return 0;
        // Copies 0 and 1 take their heights from vertex 0's edge and copies 2 and 3 from vertex
        // 2's edge, rising from row r to row r + 1.
        const int v = c < 2 ? 0 : 2;
        // Points 1 to 14 of each copy become the new rows, so at least 16 points are required.
        if (copies[c].AddDividingPointsWithSpline(16, R[v].z, R2[v].z, s0, s1) < 0 || copies[c].GetPointCount() < 16)
            return 0;
    }
    // Make room: the rows from R' on move back by 14.
    std::copy_backward(Row(r + 1), Row(rows), Row(rows + 14));
    // Vertices 0 and 1 take the lower copies, swapped so that each vertex gets its own side's
    // offset.
    static const int from_copy[4] = {1, 0, 2, 3};  // vertex -> offset copy
    for (int i = 1; i <= 14; ++i) {
        BC3DPoint* row = Row(r + i);
        for (int v = 0; v < 4; ++v) {
            const BCArcLinePoint* p = copies[from_copy[v]].GetPoint(i);
            row[v].Set(p->x, p->y, p->z);
        }
    }
    m_path_cnt = rows + 14;
    // Curve 1's row lies after the inserted rows, so it moves by 14 rows of 4 vertices.
    if (j == 0 && m_plan_row[1] && m_plan_row[1] > m_plan_row[0])
        m_plan_row[1] += 14 * 4;
    return 1;
}

const BC3DPoint* BC3DExtrusionPath::GetVertex(int r, int j) const
{
    if (!m_swept || !m_vertices || r < 0 || r >= m_path_cnt || j < 0 || j >= m_section_cnt)
        return nullptr;
    // For example, row 3, vertex 2 of a 4-point section is element 14.
    return m_vertices + static_cast<long>(r) * m_section_cnt + j;
}
