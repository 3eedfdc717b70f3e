/*
 * Builds the stringer's upper and lower edges from the control points, closes their foot ends and
 * splits them into sections. Rebuild saves the small results, swaps the edge and section paths
 * with spare ones, then runs one build: from the profile, simple, along the treads or standard.
 * Each build draws the upper edge, then the lower edge (which reads the upper edge's end height),
 * then EndTreatment, then a split. The split reads the reference profile's element count: 1 gives
 * one section; 3 or 5 give flights and turns, cut at the turn stations or lap-jointed by
 * SplitJointed. GetPointAtX and CopyFlightLineToRailing map section stations back to plan points
 * on the flight lines.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/geometry/BCGeom.h"
#include "foundation/geometry/BCPathJoints.h"
#include "foundation/core/KCOutput.h"
#include "model/ACStrings.h"

namespace {

// Output when an edge's envelope cannot be rounded; the build then goes on with the edge
// unrounded.
constexpr const char16_t* kNotRounded = u"Wangenoberseite konnte nicht gerundet werden";

// A cut by x: -1 and 1 (x outside the path) change nothing; the codes from -1000 down fail.
bool CutFailed(int r) { return r <= -1000; }

// Gives the path its start at (x, y) with angle 0 and drops its elements, so the next LineTo runs
// from (x, y).
void StartPath(BCArcLine& p, double x, double y)
{
    p.SetStart(x, y, 0.0);
    p.Clear();
}

// A polyline of rows drawn into a path, each element typed with its row's tag.
void DrawRows(BCArcLine& p, const std::vector<BCPolylinePoint>& rows, const std::vector<int>& tags, int n)
{
    // Row 0 becomes the start and rows 1 to n - 1 the elements, so n rows give n - 1 elements. The
    // tag index is clamped to the last tag, so a short tags vector still serves every row.
    StartPath(p, rows[0].x, rows[0].y);
    for (int i = 1; i < n; ++i)
        p.LineToNoCheck(rows[i].x, rows[i].y, 0.0, tags[std::min<int>(i, static_cast<int>(tags.size()) - 1)]);
}

// Length along a path element: straights their length, arcs radius times |sweep|.
double ElementLength(const BCArcLineElement& e) { return e.IsArc() ? e.r * std::fabs(e.a) : e.r; }

// Cuts the path's start side so that it starts where it falls to y (the path reversed, cut,
// turned back).
int CutStartAtHeight(BCArcLine& p, double y)
{
    // A failed reverse returns -1 before anything is cut.
    if (!p.Reverse())
        return -1;
    const int r = RestrictFallingArcLineEndToY(p, y);
    // Turns the path back to its own direction whether or not the cut succeeded.
    p.Reverse();
    return r < 0 ? -1 : 0;
}

// Appends points to a path with LineTo; returns the number of elements added.
int AppendPoints(BCArcLine& p, std::initializer_list<std::pair<double, double>> pts)
{
    // The count comes from m_cnt before and after. SplitJointed stores it so that
    // CopyFlightLineToRailing can skip the lap-joint elements again.
    const int before = p.m_cnt;
    for (const auto& q : pts)
        p.LineTo(q.first, q.second);
    return p.m_cnt - before;
}

// Copies a path's start and elements into dst within dst's own room (the envelope work path
// is larger than the edges).
void CopyPathKeepRoom(BCArcLine& dst, const BCArcLine& src)
{
    // Appending element by element keeps dst's own element room instead of taking src's.
    dst.SetStart(src.m_start_x, src.m_start_y, src.m_start_angle);
    dst.Clear();
    for (int i = 0; i < src.m_cnt; ++i)
        dst.AppendElement(src.m_elements[i].r, src.m_elements[i].a, src.m_elements[i].extra, src.m_elements[i].type);
}

// dst becomes src as far as a path is read: its ends, data and elements in use, taken into
// dst's own room when both rooms are alike and neither carries points; else a whole copy.
void CopyInUse(BCArcLine& dst, const BCArcLine& src)
{
    // A self-copy returns at once, so the std::copy below never overlaps.
    if (&dst == &src)
        return;
    // The fast copy moves only elements and header fields. So a dst without room, rooms of
    // different size, or a path with points takes a full assignment.
    if (!dst.m_elements || dst.m_element_cap != src.m_element_cap || src.m_points || dst.m_points) {
        dst = src;
        return;
    }
    // Only the first m_cnt elements are copied; those beyond keep what dst held before and lie
    // outside the count.
    std::copy(src.m_elements, src.m_elements + src.m_cnt, dst.m_elements);
    dst.m_cnt = src.m_cnt;
    dst.m_start_x = src.m_start_x;
    dst.m_start_y = src.m_start_y;
    dst.m_start_angle = src.m_start_angle;
    dst.m_end_x = src.m_end_x;
    dst.m_end_y = src.m_end_y;
    dst.m_end_angle = src.m_end_angle;
    dst.m_data1 = src.m_data1;
    dst.m_data2 = src.m_data2;
    dst.m_point_cnt = src.m_point_cnt;
}

// Rows of the control points first to first + n - 1 (each raised by its lift), tagged with the
// point's index, and one spare row at the end whose tag repeats the last.
void ControlRows(const ACStringsControlPoint* points, int first, int n, std::vector<BCPolylinePoint>& rows,
                 std::vector<int>& tags)
{
    // n + 1 rows: the callers hand n + 1 to InterpolateTable as the table's room. With first 2 and
    // n 3, the rows come from points 2 to 4 and the tags read 2, 3, 4, 4.
    rows.assign(static_cast<std::size_t>(n) + 1, BCPolylinePoint{});
    tags.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        rows[i].x = points[first + i].m_station;
        rows[i].y = points[first + i].m_height + points[first + i].m_lift;
        tags[i] = first + i;
    }
    tags[n] = first + n - 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Edges

int ACStrings::BuildUpperEdge(int& rounded)
{
    // Set first, so every early return reports 1; only the rounding steps below set 0.
    rounded = 1;
    // Point 0 is left out of the polyline; its station is only the final cut. With m_nupper 4, n
    // is 3 and the rows come from points 1 to 3.
    const int n = m_nupper - 1;
    if (n < 1)
        return -1;
    std::vector<BCPolylinePoint> rows;
    std::vector<int> tags;
    ControlRows(m_upper, 1, n, rows, tags);
    // The negative distance offsets to the opposite side from the lower edge, which BuildLowerEdge
    // offsets by +m_lower_dist.
    if (OffsetPolyline(rows.data(), n, -m_upper_dist, BC_TOL) < 0)
        return -1;
    // Cuts the rows where they reach the stair's top height (base plus storey plus offset); m is
    // the number of rows kept.
    const int m = InterpolateTable(n, m_base_h + m_storey_h + m_height_offset, rows.data(), n + 1);
    if (m < 1)
        return -1;
    BCArcLine& e = m_upper_edge;
    DrawRows(e, rows, tags, m);
    // A horizontal run 10000 past the last row, so the cut at RefLength has path to cut even when
    // the rows end short of it.
    e.LineToNoCheck(e.m_end_x + 10000.0, e.m_end_y, 0.0, tags[std::max(0, m - 1)]);
    if (CutFailed(RestrictRisingArcLineEndToX(1090, e, RefLength())))
        return -1;
    // Offsetting moves the start off point 1's height, so the start is cut back to that height
    // (lift included).
    if (m_upper_dist != 0.0 && CutStartAtHeight(e, m_upper[1].m_height + m_upper[1].m_lift) < 0)
        return -1;
    // Rounding runs only with option bit 0x2 and outside simple mode; bits 4 to 6 give the joint
    // flags.
    if ((m_edge_options & 0x2) && !m_simple) {
        MarkPathJointFlags(e, (m_edge_options >> 4) & 7);
        // The rounded path replaces the edge only when the envelope has more than two elements and
        // rounding succeeds. Otherwise the edge stays as offset and rounded becomes 0.
        if (CalcPolylineEnvelope(m_work1, e, m_envelope, &m_nenvelope) >= 0) {
            if (m_work1.m_cnt <= 2 || RoundPolylineEnvelope(m_work1) < 0) {
                OutputErrorMessage(kNotRounded);
                rounded = 0;
            } else {
                CopyPathKeepRoom(e, m_work1);
            }
        } else {
            rounded = 0;
        }
    }
    e.MergeElements();
    // The final end cut is at control point 0's station.
    if (CutFailed(RestrictRisingArcLineEndToX(1071, e, m_upper[0].m_station)))
        return -1;
    return 0;
}

int ACStrings::BuildLowerEdge(int round, double start_height, double end_height)
{
    // Lower points 0 and 1 are skipped; EndTreatment uses their stations to cut the foot. The rows
    // start at point 2, so at least three points are needed.
    const int n = m_nlower - 2;
    if (n < 1)
        return -1;
    std::vector<BCPolylinePoint> rows;
    std::vector<int> tags;
    ControlRows(m_lower, 2, n, rows, tags);
    if (OffsetPolyline(rows.data(), n, m_lower_dist, BC_TOL) < 0)
        return -1;
    int m = n;
    // Without m_no_cut and outside profile mode the rows are cut at a height. With m_extend that
    // height is the top height less m_lower_par_dist (base 0, storey 2800, par 20 gives 2780). If
    // the stair ends below the floor, it is no higher than the last row.
    if (!m_no_cut && !m_profile_mode) {
        double v = end_height;
        if (m_extend) {
            v = m_base_h + m_storey_h + m_height_offset - m_lower_par_dist;
            if (m_top_exit == 0)
                v = std::min(v, rows[n - 1].y);
        }
        m = InterpolateTable(n, v, rows.data(), n + 1);
        if (m < 1)
            return -1;
    }
    BCArcLine& e = m_lower_edge;
    DrawRows(e, rows, tags, m);
    e.LineToNoCheck(e.m_end_x + 10000.0, e.m_end_y, 0.0, tags[std::max(0, m - 1)]);
    if (CutFailed(RestrictRisingArcLineEndToX(1091, e, RefLength())))
        return -1;
    if (m_lower_dist != 0.0 && CutStartAtHeight(e, start_height) < 0)
        return -1;
    // Rounding mode starts at 4 and adds 1, 2 and 4 for bits 0x100, 0x200 and 0x400; 0x100 with
    // 0x400 gives 9.
    if (round && (m_edge_options & 0x2) && !m_simple) {
        int mode = (m_edge_options & 0x100) ? 5 : 4;
        if (m_edge_options & 0x200)
            mode += 2;
        if (m_edge_options & 0x400)
            mode += 4;
        MarkPathJointFlags(e, mode);
        if (CalcPolylineEnvelope(m_work1, e, m_envelope, &m_nenvelope) >= 0) {
            if (m_work1.m_cnt < 3 || RoundPolylineEnvelope(m_work1) < 0)
                OutputErrorMessage(kNotRounded);
            else
                CopyPathKeepRoom(e, m_work1);
        }
    } else {
        // Without rounding, including when round is 0, the envelope is only the edge's start,
        // flagged 8192.
        m_nenvelope = 1;
        m_envelope[0] = BCCriticalPoint{e.m_start_x, e.m_start_y, 8192};
    }
    e.MergeElements();
    if (CutFailed(RestrictRisingArcLineEndToX(1072, e, m_upper[0].m_station)))
        return -1;
    return 0;
}

int ACStrings::BuildLowerParallel(double distance)
{
    // Rows are the upper edge's start and the end of each element longer than BC_TOL, so
    // degenerate elements add no duplicate rows.
    const BCArcLine& u = m_upper_edge;
    std::vector<BCPolylinePoint> rows;
    rows.push_back({u.m_start_x, u.m_start_y, 0, 0});
    for (int i = 0; i < u.m_cnt; ++i)
        if (ElementLength(u.m_elements[i]) > BC_TOL)
            rows.push_back({u.m_elements[i].ex, u.m_elements[i].ey, 0, 0});
    // Without m_extend a level last step is dropped, since the end is then set by cutting at the
    // upper edge's end height.
    if (!m_extend && rows.size() >= 2 && std::fabs(rows.back().y - rows[rows.size() - 2].y) < BC_TOL)
        rows.pop_back();
    int n = static_cast<int>(rows.size());
    if (OffsetPolyline(rows.data(), n, distance, BC_TOL) < 0)
        return -1;
    // One more row of room for InterpolateTable.
    rows.resize(static_cast<std::size_t>(n) + 1);
    if (!m_extend) {
        n = InterpolateTable(n, u.m_end_y, rows.data(), n + 1);
        if (n < 1)
            return -1;
    }
    // All elements are tagged 0.
    std::vector<int> tags(static_cast<std::size_t>(n) + 1, 0);
    BCArcLine& e = m_lower_edge;
    DrawRows(e, rows, tags, n);
    // Only an extended edge gets the horizontal run; otherwise it already ends at the upper edge's
    // end height.
    if (m_extend)
        e.LineToNoCheck(e.m_end_x + 10000.0, e.m_end_y);
    if (CutFailed(RestrictRisingArcLineEndToX(1092, e, RefLength())))
        return -1;
    // The start is cut where the offset edge reaches the base height.
    if (distance != 0.0 && CutStartAtHeight(e, m_base_h) < 0)
        return -1;
    e.MergeElements();
    if (CutFailed(RestrictRisingArcLineEndToX(1073, e, m_upper[0].m_station)))
        return -1;
    return 0;
}

// Both edges are reversed so that the cuts act on their foot ends. The upper edge is turned back
// at the end; the lower edge stays reversed and from here runs from the head back to the foot. Cut
// codes are code, code + 1 and code + 2.
int ACStrings::EndTreatment(int code)
{
    BCArcLine& up = m_upper_edge;
    BCArcLine& lo = m_lower_edge;
    if (!up.Reverse() || !lo.Reverse())
        return -1;
    if ((m_options & (0x4 | 0x8)) && m_nlower > 0 && CutFailed(RestrictRisingArcLineEndToX(code, up, m_lower[0].m_station)))
        return -1;
    if ((m_options & (0x400 | 0x800)) && m_nlower > 1 &&
        CutFailed(RestrictRisingArcLineEndToX(code + 1, lo, m_lower[1].m_station)))
        return -1;
    if (!up.Reverse())
        return -1;
    // Closing height: the base, lowered by the floor offset when bit 0x2 or 0x8 is set.
    const double h = m_base_h - ((m_options & (0x2 | 0x8)) ? m_floor_offset : 0.0);
    // With bit 0x1000 in profile mode, a final straight is replaced by one 100000 long and cut at
    // lower point 0's station. Outside profile mode the edge is cut at point 1's station and
    // dropped vertically to the base height.
    if (m_options & 0x1000) {
        if (m_profile_mode) {
            if (lo.m_cnt > 0 && lo.m_elements[lo.m_cnt - 1].IsStraight())
                lo.RemoveLastElements(1);
            lo.AppendElement(100000.0, 0.0);
            if (m_nlower > 0 && CutFailed(RestrictRisingArcLineEndToX(code + 2, lo, m_lower[0].m_station)))
                return -1;
        } else {
            if (m_nlower > 1 && CutFailed(RestrictRisingArcLineEndToX(code + 2, lo, m_lower[1].m_station)))
                return -1;
            if (std::fabs(lo.m_end_y - m_base_h) > BC_TOL)
                lo.LineTo(lo.m_end_x, m_base_h);
        }
    } else if (lo.m_end_y > h + BC_TOL) {
        lo.LineTo(lo.m_end_x, h);
    }
    // When the lower edge ends past the upper edge's start station, a level line brings it back
    // there, closing the foot.
    if (up.m_start_x < lo.m_end_x - BC_TOL)
        lo.LineTo(up.m_start_x, lo.m_end_y);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Builds

int ACStrings::BuildStandard()
{
    // Reset so the loop below reads only envelope points this build wrote.
    m_nenvelope = 0;
    int rounded = 1;
    // At least three lower points, since BuildLowerEdge reads m_lower[2] and needs one row.
    if (BuildUpperEdge(rounded) < 0 || m_nlower < 3)
        return -1;
    // The lower edge is rounded only if the upper edge was, and it is cut at the upper edge's end
    // height.
    if (BuildLowerEdge(rounded, m_lower[2].m_height + m_lower[2].m_lift, m_upper_edge.m_end_y) < 0)
        return -1;
    if (EndTreatment(1001) < 0)
        return -1;
    // Envelope points not strictly inside the upper edge's stations (by BC_TOL) lose flag 0x1000.
    for (int i = 0; i < m_nenvelope; ++i) {
        const double x = m_envelope[i].x;
        if (!(x > m_upper_edge.m_start_x + BC_TOL && x < m_upper_edge.m_end_x - BC_TOL))
            m_envelope[i].flag &= ~0x1000;
    }
    // The split's 1 or 0 becomes 0 or -1.
    return SplitIntoSections() ? 0 : -1;
}

int ACStrings::BuildSimple(double distance)
{
    // The lower edge is the upper one offset by distance, without rounding.
    int rounded = 1;
    if (BuildUpperEdge(rounded) < 0 || BuildLowerParallel(distance) < 0 || EndTreatment(1004) < 0)
        return -1;
    return SplitIntoSections() ? 0 : -1;
}

int ACStrings::BuildAlongTreads()
{
    // Reset so a failure before BuildLowerEdge leaves no envelope from an earlier build.
    m_nenvelope = 0;
    if (m_nupper < 2 || m_nlower < 3)
        return -1;
    const BCArcLine& r = m_ref_profile;
    BCArcLine& w = m_work2;
    // Built in m_work2 and then copied into the upper edge's own room.
    StartPath(w, m_upper[1].m_station, m_upper[1].m_height);
    // Steps along the tread fronts: a line to each front point (even index), then level to 0.1
    // before the next front. Fronts (0, 200) and (250, 400) give (0, 200), (249.9, 200), (250,
    // 400).
    for (int i = 0; i < r.m_point_cnt; i += 2) {
        const BCArcLinePoint& p = r.m_points[i];
        w.LineTo(p.dist, p.z);
        if (i + 2 < r.m_point_cnt)
            w.LineTo(r.m_points[i + 2].dist - 0.1, p.z);
    }
    if (w.Offset(-m_upper_dist) < 0)
        return -1;
    w.MergeElements();
    if (m_upper_dist != 0.0 && CutStartAtHeight(w, m_upper[1].m_height + m_upper[1].m_lift) < 0)
        return -1;
    CopyPathKeepRoom(m_upper_edge, w);
    m_upper_edge.MergeElements();
    if (CutFailed(RestrictRisingArcLineEndToX(1007, m_upper_edge, m_upper[0].m_station)))
        return -1;
    if (BuildLowerEdge(1, m_lower[2].m_height + m_lower[2].m_lift, m_upper_edge.m_end_y) < 0)
        return -1;
    if (EndTreatment(1008) < 0)
        return -1;
    return SplitIntoSections() ? 0 : -1;
}

int ACStrings::BuildFromProfile(double height)
{
    m_nenvelope = 0;
    const BCArcLine& r = m_ref_profile;
    if (r.m_point_cnt < 2 || m_nupper < 1)
        return -1;
    BCArcLine& e = m_upper_edge;
    // The upper edge is the reference profile lowered by the tread depth, point by point.
    StartPath(e, r.m_points[0].dist, r.m_points[0].z - m_tread_d);
    for (int i = 1; i < r.m_point_cnt; ++i)
        e.LineTo(r.m_points[i].dist, r.m_points[i].z - m_tread_d);
    e.MergeElements();
    if (CutFailed(RestrictRisingArcLineEndToX(1011, e, m_upper[0].m_station)))
        return -1;
    // In profile mode BuildLowerEdge keeps all rows; height is where its start is cut.
    if (BuildLowerEdge(1, height, e.m_end_y) < 0)
        return -1;
    if (EndTreatment(1012) < 0)
        return -1;
    return SplitProfileIntoSections() ? 0 : -1;
}

void ACStrings::SwapResultPaths(bool fresh)
{
    // The spare paths are made on first use, since a copied stringer starts without them.
    if (!m_spare.m_paths)
        m_spare.m_paths = std::make_unique<ACStringsSpare::Paths>();
    ACStringsSpare::Paths& spare = *m_spare.m_paths;
    auto swap = [fresh](BCArcLine& cur, BCArcLine& sp) {
        // A fresh spare gets the current room and ends, so a build that leaves a path empty finds
        // it where a rebuild in place would.
        if (fresh) {
            if (sp.m_element_cap != cur.m_element_cap && cur.m_element_cap > 0)
                sp.AllocElements(cur.m_element_cap);
            // A section the rebuild leaves empty keeps the place where it started.
            sp.m_start_x = cur.m_start_x;
            sp.m_start_y = cur.m_start_y;
            sp.m_start_angle = cur.m_start_angle;
            sp.m_end_x = cur.m_end_x;
            sp.m_end_y = cur.m_end_y;
            sp.m_end_angle = cur.m_end_angle;
            sp.m_data1 = cur.m_data1;
            sp.m_data2 = cur.m_data2;
        }
        // Without fresh this is a plain swap, which brings the previous paths back after a failed
        // build.
        cur.Swap(sp);
    };
    for (int i = 0; i < 5; ++i) {
        swap(m_upper_sections[i], spare.upper_sections[i]);
        swap(m_lower_sections[i], spare.lower_sections[i]);
    }
    swap(m_upper_edge, spare.upper_edge);
    swap(m_lower_edge, spare.lower_edge);
}

int ACStrings::Rebuild()
{
    // The edges and sections are built into the spare paths, which change places with the
    // current ones first; a failed rebuild changes them back. The smaller results are built in
    // place and a copy of the previous ones comes back when a step fails. Either way a failed
    // rebuild keeps the previous edges and sections.
    struct Results {
        std::int32_t nsections;
        std::int32_t joint_counts[20];
        BCLine flight_lines[3];
        BCArc turn_arcs[2];
        double section_station[5], corner_dist[4];
        BCCriticalPoint envelope[BC_MAX_CRITICAL_POINTS];
        std::int32_t nenvelope;
    };
    Results k;
    k.nsections = m_nsections;
    std::copy(std::begin(m_joint_counts), std::end(m_joint_counts), k.joint_counts);
    for (int i = 0; i < 3; ++i)
        k.flight_lines[i] = m_flight_lines[i];
    for (int i = 0; i < 2; ++i)
        k.turn_arcs[i] = m_turn_arcs[i];
    std::copy(std::begin(m_section_station), std::end(m_section_station), k.section_station);
    std::copy(std::begin(m_corner_dist), std::end(m_corner_dist), k.corner_dist);
    std::copy(std::begin(m_envelope), std::end(m_envelope), k.envelope);
    k.nenvelope = m_nenvelope;
    // From here the builds write into the former spare paths; the previous ones wait in the spare.
    SwapResultPaths(true);

    int r;
    if (m_profile_mode) {
        // In profile mode the lower edge starts at the base height, lowered by the floor offset
        // when any bit of 0x1A00 is set.
        r = BuildFromProfile(m_base_h - ((m_options & 0x1A00) ? m_floor_offset : 0.0));
    } else {
        if (m_nupper > 1)
            m_upper[1].m_height = m_base_h - ((m_options & 0xA) ? m_floor_offset : 0.0);
        // Simple mode comes first, then edge option 0x4 (along the treads), else the standard
        // build.
        if (m_simple)
            r = BuildSimple(m_lower_par_dist);
        else if (m_edge_options & 0x4)
            r = BuildAlongTreads();
        else
            r = BuildStandard();
    }
    if (r >= 0)
        return 0;
    // Failure: the previous paths come back and the saved small results are copied back.
    SwapResultPaths(false);
    m_nsections = k.nsections;
    std::copy(std::begin(k.joint_counts), std::end(k.joint_counts), m_joint_counts);
    for (int i = 0; i < 3; ++i)
        m_flight_lines[i] = k.flight_lines[i];
    for (int i = 0; i < 2; ++i)
        m_turn_arcs[i] = k.turn_arcs[i];
    std::copy(std::begin(k.section_station), std::end(k.section_station), m_section_station);
    std::copy(std::begin(k.corner_dist), std::end(k.corner_dist), m_corner_dist);
    std::copy(std::begin(k.envelope), std::end(k.envelope), m_envelope);
    m_nenvelope = k.nenvelope;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Sections

int ACStrings::CutPart(const BCArcLine& src, double x1, double x2, BCArcLine& dst, int code) const
{
    // The part of a path between the stations x1 < x2, in the path's own direction.
    CopyInUse(dst, src);
    // A path running towards lower stations has x1 at its far end. For a lower edge from 3000 down
    // to 0 with x1 1000 and x2 2000, the end is cut at 1000, then the reversed path at 2000,
    // leaving 2000 down to 1000.
    const bool rising = src.m_end_x >= src.m_start_x;
    const double first = rising ? x1 : x2;  // reached first along the path
    const double second = rising ? x2 : x1;
    if (CutFailed(RestrictRisingArcLineEndToX(code, dst, second)))
        return -1;
    if (!dst.Reverse())
        return -1;
    if (CutFailed(RestrictRisingArcLineEndToX(code + 1, dst, first)))
        return -1;
    return dst.Reverse() ? 0 : -1;
}

void ACStrings::ClearSections()
{
    // Nothing of an earlier split stays, whatever the stringer was before (jointed or running on
    // through the turns, with other flights): sections it does not fill are empty and start at
    // 0, turns without lap joints have no corner distances, flights and turns it lacks no lines.
    for (int k = 0; k < 5; ++k) {
        for (BCArcLine* a : {&m_upper_sections[k], &m_lower_sections[k]}) {
            // Both edge paths of the section start at 0 with no elements and zero data.
            a->m_start_x = a->m_start_y = a->m_start_angle = 0.0;
            a->m_data1 = a->m_data2 = 0;
            a->Clear();
        }
        m_section_station[k] = 0.0;
    }
    std::fill(std::begin(m_joint_counts), std::end(m_joint_counts), 0);
    std::fill(std::begin(m_corner_dist), std::end(m_corner_dist), 0.0);
    std::fill(std::begin(m_flight_lines), std::end(m_flight_lines), BCLine{});
    std::fill(std::begin(m_turn_arcs), std::end(m_turn_arcs), BCArc{});
}

void ACStrings::ClearResults()
{
    // Clears the sections as ClearSections does, then empties the edges and the envelope too.
    ClearSections();
    m_nsections = 0;
    for (BCArcLine* a : {&m_upper_edge, &m_lower_edge}) {
        a->m_start_x = a->m_start_y = a->m_start_angle = 0.0;
        a->m_data1 = a->m_data2 = 0;
        a->Clear();
    }
    std::fill(std::begin(m_envelope), std::end(m_envelope), BCCriticalPoint{});
    m_nenvelope = 0;
}

int ACStrings::SplitIntoSections()
{
    const BCArcLine& r = m_ref_profile;
    const int E = r.m_cnt;
    // Any other count returns 0 before anything is cleared, so the previous sections stay.
    if (E != 1 && E != 3 && E != 5)
        return 0;
    ClearSections();
    // One flight: the whole edges are the only section.
    if (E == 1) {
        CopyInUse(m_upper_sections[0], m_upper_edge);
        CopyInUse(m_lower_sections[0], m_lower_edge);
        m_flight_lines[0].SetFromArcLineElement(r.m_elements[0]);
        m_nsections = 1;
        return 1;
    }
    // On the inner side running on, each flight and each turn is its own section. Stations are
    // sums of element lengths: straights their length, arcs radius times sweep.
    if (m_side == 0 && m_continuous) {
        double L[5] = {};
        for (int k = 0; k < E; ++k)
            L[k] = ElementLength(r.m_elements[k]);
        const double end = std::max(m_upper_edge.m_end_x, m_lower_edge.m_start_x) + 1.0;
        std::vector<double> st;
        if (E == 3) {
            m_nsections = 3;
            st = {0.0, L[0], L[0] + L[1]};
            m_flight_lines[0].SetFromArcLineElement(r.m_elements[0]);
            const BCArcLineElement& t = r.m_elements[1];
            m_turn_arcs[0].SetFromStartAngleRadiusSweep(t.sx, t.sy, t.sa, t.r, t.a);
            m_flight_lines[1].SetFromArcLineElement(r.m_elements[2]);
        } else if (L[2] < BC_TOL) {
            m_nsections = 3;
            const BCArcLineElement& t = r.m_elements[1];
            const double sweep = t.a + r.m_elements[3].a;
            st = {0.0, L[0], L[0] + std::fabs(sweep) * t.r};
            m_flight_lines[0].SetFromArcLineElement(r.m_elements[0]);
            m_turn_arcs[0].SetFromStartAngleRadiusSweep(t.sx, t.sy, t.sa, t.r, sweep);
            m_flight_lines[1].SetFromArcLineElement(r.m_elements[4]);
        } else {
            m_nsections = 5;
            st = {0.0, L[0], L[0] + L[1], L[0] + L[1] + L[2], L[0] + L[1] + L[2] + L[3]};
            for (int k = 0; k < 3; ++k)
                m_flight_lines[k].SetFromArcLineElement(r.m_elements[2 * k]);
            for (int k = 0; k < 2; ++k) {
                const BCArcLineElement& t = r.m_elements[2 * k + 1];
                m_turn_arcs[k].SetFromStartAngleRadiusSweep(t.sx, t.sy, t.sa, t.r, t.a);
            }
        }
        for (int k = 0; k < m_nsections; ++k) {
            m_section_station[k] = st[k];
            // The first section starts at -1e9 and the last ends 1e9 past the edges' far ends, so
            // they take whatever lies beyond the profile.
            const double a = k == 0 ? -1e9 : st[k];
            const double b = k + 1 < m_nsections ? st[k + 1] : end + 1e9;
            // Cut codes 1015 + 2k and 1025 + 2k; CutPart also uses each code plus one.
            if (CutPart(m_upper_edge, a, b, m_upper_sections[k], 1015 + 2 * k) < 0 ||
                CutPart(m_lower_edge, a, b, m_lower_sections[k], 1025 + 2 * k) < 0)
                return 0;
        }
        return 1;
    }
    return SplitJointed(E);
}

int ACStrings::SplitProfileIntoSections()
{
    const BCArcLine& r = m_ref_profile;
    const int E = r.m_cnt;
    if (E != 1 && E != 3 && E != 5)
        return 0;
    if (E == 1) {
        // Reset for the call and restored after it, so the stringer's setting is not changed.
        const int keep = m_continuous;
        m_continuous = 0;
        const int res = SplitIntoSections();
        m_continuous = keep;
        return res;
    }
    ClearSections();
    // Three or five elements always give lap-jointed sections here, even when running on.
    return SplitJointed(E);
}

int ACStrings::SplitJointed(int E)
{
    const BCArcLine& r = m_ref_profile;
    // 3 elements give 2 flights and 5 give 3; flight lines come from the even elements.
    const int nf = (E + 1) / 2;
    m_nsections = nf;
    double st[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < nf; ++k) {
        m_flight_lines[k].SetFromArcLineElement(r.m_elements[2 * k]);
        // Flight stations add only the flight lengths, not the turns: flights 1200 and 900 give
        // stations 0, 1200, 2100.
        if (k > 0)
            st[k] = st[k - 1] + ElementLength(r.m_elements[2 * k - 2]);
        m_section_station[k] = st[k];
    }
    for (int k = 0; k + 1 < nf; ++k) {
        const double turn = std::fabs(r.m_elements[2 * k + 1].a);
        double after = 0.0;
        // Per turn: index k from m_str_offset, index 2 + k from m_str_dist; the second result of
        // the call is not used.
        m_corner_dist[k] = CalcOffsetCornerDistances(turn, m_str_offset, m_str_offset, after);
        m_corner_dist[2 + k] = CalcOffsetCornerDistances(turn, m_str_dist, m_str_dist, after);
    }
    for (int k = 0; k < nf; ++k) {
        const double a = k == 0 ? -1e9 : st[k];
        const double b = k + 1 < nf ? st[k + 1] : 1e9;
        if (CutPart(m_upper_edge, a, b, m_upper_sections[k], 1040 + 2 * k) < 0 ||
            CutPart(m_lower_edge, a, b, m_lower_sections[k], 1050 + 2 * k) < 0)
            return 0;
    }
    // Lap joints: the earlier flight reaches c beyond the corner in its top and bottom third,
    // the later one c back in its middle third.
    for (int k = 0; k + 1 < nf; ++k) {
        const double x = st[k + 1];
        const double c = m_corner_dist[k];
        BCArcLine& u0 = m_upper_sections[k];
        BCArcLine& l0 = m_lower_sections[k];  // runs from x back down
        BCArcLine& u1 = m_upper_sections[k + 1];
        BCArcLine& l1 = m_lower_sections[k + 1];  // runs back down to x
        // The lower section k runs from x back down, so its start is its height at the corner. yu
        // 1000 and yl 700 give t 100, and u0 gains (x + c, 1000), (x + c, 900), (x, 900).
        const double yu = u0.m_end_y;
        const double yl = l0.m_start_y;
        const double t = (yu - yl) / 3.0;
        // Joint counts: [k] and [10 + k] are elements added at the ends of flight k's upper and
        // lower sections. [5 + k + 1] and [15 + k + 1] are added at the starts of flight k + 1's
        // sections.
        m_joint_counts[k] = AppendPoints(u0, {{x + c, yu}, {x + c, yu - t}, {x, yu - t}});
        if (!l0.Reverse())
            return 0;
        m_joint_counts[10 + k] = AppendPoints(l0, {{x + c, yl}, {x + c, yl + t}, {x, yl + t}});
        l0.Reverse();
        if (!u1.Reverse())
            return 0;
        // Appended to the reversed upper section, so after turning back the two elements lie at
        // its start.
        m_joint_counts[5 + k + 1] = AppendPoints(u1, {{x, yu - t}, {x - c, yu - t}});
        u1.Reverse();
        // The lower section of the later flight already ends at x, so no reverse is needed.
        m_joint_counts[15 + k + 1] = AppendPoints(l1, {{x, yl + t}, {x - c, yl + t}});
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Plan points and the railing's flight line

void ACStrings::GetPointAtX(double station, double& x, double& y, int section) const
{
    // Section is clamped to 0 to 4.
    const int k = std::clamp(section, 0, 4);
    const double d = station - m_section_station[k];
    const BCLine& l = m_flight_lines[std::clamp(m_continuous && m_side == 0 ? k / 2 : k, 0, 2)];
    // Within BC_TOL of the section's station, the point is exactly the line's first point.
    if (std::fabs(d) < BC_TOL) {
        x = l.m_x1;
        y = l.m_y1;
        return;
    }
    x = l.m_x1 + d * l.m_sin;
    y = l.m_y1 + d * l.m_cos;
}

int ACStrings::CopyFlightLineToRailing(int flight, BCLine& line) const
{
    // A negative flight reads flight 0.
    const int f = std::max(flight, 0);
    const bool continuous = m_side == 0 && m_continuous;
    const BCArcLine& path = continuous ? m_railing_path : m_ref_profile;
    if (path.m_cnt < 1)
        return 0;
    // Flights are the path's even elements; on the inner side running on, sections alternate with
    // turns, so flight f is section 2f.
    int elem = 2 * f;
    int section = continuous ? 2 * f : f;
    // A flight beyond the path takes the last element and the last section.
    if (elem >= path.m_cnt) {
        elem = path.m_cnt - 1;
        section = std::max(0, m_nsections - 1);
    }
    section = std::clamp(section, 0, 4);
    const BCArcLineElement& e = path.m_elements[elem];
    // Nothing of the line before stays: a flight of no length has no direction of its own, and
    // one without points no end heights.
    line.CopyGeometry(BCLine());
    line.SetFromPoints(e.sx, e.sy, e.ex, e.ey);
    line.AllocPoints();
    line.m_npoints = 0;
    // S is the station where the flight starts along the path. For flights 1 and 2 it is moved by
    // the corner distances of the turn before. The points' stations are then relative to it.
    double S = 0.0;
    for (int i = 0; i < elem; ++i)
        S += ElementLength(path.m_elements[i]);
    if (f == 1 || f == 2) {
        const int k = f - 1;
        if (m_side == 0 && !continuous)
            S -= m_corner_dist[2 + k] + m_corner_dist[k];
        else if (m_side == 0)
            S -= m_corner_dist[2 + k] + m_corner_dist[k] / 2.0;
        else
            S += m_corner_dist[2 + k];
    }
    // Points come from the upper section without its lap-joint elements. With 10 elements, 2 added
    // at the start and 3 at the end, they are element 2's start and the ends of elements 2 to 6.
    const BCArcLine& u = m_upper_sections[section];
    const int first = m_joint_counts[5 + section];
    const int last = u.m_cnt - m_joint_counts[section];
    if (first < u.m_cnt) {
        auto add = [&](double sx, double sy) {
            double px, py;
            GetPointAtX(sx, px, py, section);
            if (BCLinePoint* p = line.AddPoint(1, 0, px, py, sy))
                p->station = sx - S;
        };
        add(u.m_elements[first].sx, u.m_elements[first].sy);
        for (int i = first; i < last; ++i)
            add(u.m_elements[i].ex, u.m_elements[i].ey);
    }
    // The end heights go into the user values. The line is then shifted along its own direction
    // until the first point's station on it equals the station stored with that point.
    if (line.m_npoints > 0) {
        line.m_user_d1 = line.m_points[0].z;
        line.m_user_d2 = line.m_points[line.m_npoints - 1].z;
        const BCLinePoint& p0 = line.m_points[0];
        const double diff = line.GetStationOfXY(p0.x, p0.y) - p0.station;
        if (std::fabs(diff) > BC_TOL) {
            const double dx = diff * line.m_sin, dy = diff * line.m_cos;
            line.m_x1 += dx;
            line.m_y1 += dy;
            line.m_x2 += dx;
            line.m_y2 += dy;
        }
    }
    return 0;
}
