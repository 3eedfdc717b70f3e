/*
 * Builds a walking line at a fixed offset beside an inner path, places step points along it at a
 * given going and rise, and then spreads the winders over the path's turns. Init builds the
 * walking line and the offset path from the inner path, SetWLPoints places the steps and derives
 * the edge copy, inner crossings, element table and zones, and Balance then moves the inner
 * crossings zone by zone and turns each step edge towards its crossing. Every stage reads the
 * state the one before it left, so the calls must come in that order; a later SetWLPoints throws
 * away what Balance did. UpdateStepRecords adds per-step rotations to the base angles that Balance
 * stores last.
 */
#include "model/ACWLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/BCLine.h"
#include "foundation/core/KCOutput.h"
#include "model/ACPlaneMath.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Distance within which a step point counts as lying on an element's start or end point in
// BuildElementTable.
constexpr double kTol = 1e-6;

using acplane::Dist;
using acplane::Normalized;

// Index of a zone parameter in the compact array, or -1.
int ParamIndex(int pos)
{
    // Packs four ranges into one array of 15 slots: 8–11 go to 0–3, 16–19 to 4–7, 24–27 to 8–11
    // and 32–34 to 12–14. For example, position 17 maps to slot 5, and position 12 falls between
    // the ranges and gives -1.
    if (pos >= 8 && pos <= 11)
        return pos - 8;
    if (pos >= 16 && pos <= 19)
        return pos - 12;
    if (pos >= 24 && pos <= 27)
        return pos - 16;
    if (pos >= 32 && pos <= 34)
        return pos - 20;
    return -1;
}

// Direction of a path at a point lying on element e.
double TangentAt(const BCArcLine& path, const BCArcLinePoint& p)
{
    // A point whose element index is outside the path falls back to the path's start direction. A
    // straight, or an element without a positive radius, keeps one direction along its whole
    // length.
    if (p.elem < 0 || p.elem >= path.m_cnt)
        return path.m_start_angle;
    const BCArcLineElement& el = path.m_elements[p.elem];
    if (el.a == 0.0 || el.r <= 0.0)
        return el.sa;
    const double chord = Dist(el.sx, el.sy, p.x, p.y);
    // On an arc the chord from the element's start to the point subtends a central angle of
    // 2·asin(chord / 2r), and the tangent turns by that angle. With r = 100 and a chord of 100, q
    // is 0.5 and the tangent turns by π/3. The clamp keeps rounding from pushing q past ±1.
    const double q = std::clamp(chord / (2.0 * el.r), -1.0, 1.0);
    const double w = 2.0 * std::asin(q);
    return Normalized(el.a > 0.0 ? el.sa + w : el.sa - w);
}

// Inserts a point record at the front of a path's point list; false when it is full.
bool InsertFirstPoint(BCArcLine& path, const BCArcLinePoint& p)
{
    // The list must have room for one more record. The shift runs from the end so that no record
    // is overwritten before it has moved.
    if (!path.m_points || path.m_point_cnt >= path.m_point_cap)
        return false;
    for (int i = path.m_point_cnt; i > 0; --i)
        path.m_points[i] = path.m_points[i - 1];
    path.m_points[0] = p;
    ++path.m_point_cnt;
    return true;
}

// Gives every point of a path the index of an element it lies on. Points copied from a path
// built from the unmerged inner side keep indexes shifted by a constant, which no longer fit
// where a straight of length 0 was merged away.
void ReindexPoints(BCArcLine& path)
{
    for (int i = 0; i < path.m_point_cnt; ++i) {
        BCArcLinePoint& p = path.m_points[i];
        auto on = [&](int k) {
            const BCArcLineElement& el = path.m_elements[k];
            // An element of zero length never claims a point, so a point lying at the join with a
            // merged-away straight goes to a real neighbour.
            if (el.Length() <= 0.0)
                return false;
            return el.a == 0.0 ? path.IsPointOnLineElement(p.x, p.y, k) != 0 : path.IsPointOnArcElement(p.x, p.y, k) != 0;
        };
        // A point that already lies on its recorded element keeps that index. Otherwise the first
        // element holding it wins.
        if (p.elem >= 0 && p.elem < path.m_cnt && on(p.elem))
            continue;
        for (int k = 0; k < path.m_cnt; ++k) {
            if (on(k)) {
                p.elem = k;
                break;
            }
        }
        // A point found on no element keeps its old index, pulled into the valid range. An empty
        // path gives index 0.
        p.elem = std::clamp(p.elem, 0, std::max(0, path.m_cnt - 1));
    }
}

// Copies the elements of a path into a point path that may cross it.
void CopyPathInto(const BCArcLine& src, KCPointAL& dst)
{
    // The point list is emptied, so the copy holds elements only and its points can be added
    // afresh.
    dst.CopyElements(src);
    dst.m_point_cnt = 0;
}

// Cuts the path where the ray from (x, y) crosses its first elements; the crossing point is
// not kept. False when the ray misses them.
bool CutAtFirstRayCrossing(KCPointAL& path, double x, double y, double ray)
{
    // The search covers elements 0 to 3 of the path, starting at (x, y) in direction ray. After
    // the cut the path begins at the crossing, and the crossing record itself is dropped.
    if (!path.AddRayIntersectionPointInRange(0, 3, x, y, 0.0, ray, x, y))
        return false;
    path.CutAtFirstPoint();
    path.m_point_cnt = 0;
    return true;
}

}  // namespace

ACWLine::ACWLine()
{
    // Both helper paths get room for 16 elements before the first Init, and Reset(1) sets the user
    // settings to their defaults.
    m_offset_path.AllocElements(16);
    m_inner_path.AllocElements(16);
    for (int i = 0; i < ACWLINE_MAX_ZONES; ++i)
        m_zones[i] = ACWZone{};
    Reset(1);
}

int ACWLine::Fail(const char16_t* func, int line, int ival, double dval) const
{
    // Every error of the class goes through here with the class name, the function, a trace line
    // and two values. Callers pass on whatever it returns.
    return KCErrReturnB(u"ACWLine", func, line, ival, dval);
}

double ACWLine::Param(int pos) const
{
    // A position outside the four packed ranges reads as 0.0.
    const int i = ParamIndex(pos);
    return i < 0 ? 0.0 : m_params[i];
}

double* ACWLine::ParamSlot(int pos)
{
    // A position outside the ranges gives no slot, so callers must check for nullptr before
    // writing.
    const int i = ParamIndex(pos);
    return i < 0 ? nullptr : &m_params[i];
}

void ACWLine::Reset(int reset)
{
    // Clears the walking line and all four helper paths, together with their point lists, the
    // counters and the zone state. The step thresholds are set again on every call.
    Clear();
    m_point_cnt = 0;
    m_inner_path.Clear();
    m_inner_path.m_point_cnt = 0;
    m_offset_path.Clear();
    m_offset_path.m_point_cnt = 0;
    m_edge_copy.Clear();
    m_edge_copy.m_point_cnt = 0;
    m_inner_cross.Clear();
    m_inner_cross.m_point_cnt = 0;
    m_nzones = m_nturns = 0;
    m_method_flags = 0;
    m_built = 0;
    m_zones_valid = 0;
    m_total_turn = m_inner_len = 0.0;
    m_split_step = -1;
    m_first_going = m_going = m_rise_angle = m_step_rule = 0.0;
    for (ACWElement& e : m_etab)
        e = ACWElement{};
    m_thresholds[0] = 20.0;
    m_thresholds[1] = 50.0;
    m_thresholds[2] = 100.0;
    m_thresholds[3] = 200.0;
    // Rotations, winder parameters, end methods and balance modes survive a Reset(0). Only a full
    // reset returns them to their defaults.
    if (reset) {
        for (int i = 0; i < ACWLINE_MAX_STEPS; ++i)
            m_rotations[i] = 0.0;
        m_rot_valid = 0;
        for (int i = 0; i < 15; ++i)
            m_params[i] = (i < 4 || i >= 12) ? 50.0 : 30.0;
        m_end_method[0] = m_end_method[1] = 0;
        m_balance_mode[0] = m_balance_mode[1] = 1;
    }
}

int ACWLine::Init(const BCArcLine& inner, int reset, int direction, int dbtm_set, int dtop_set, double offset,
                  double first_going)
{
    // The sign of offset is dropped, and direction picks the side: any negative value means -1,
    // and everything else means +1.
    Reset(reset);
    m_offset = std::fabs(offset);
    m_first_going = first_going;
    m_direction = direction < 0 ? -1 : 1;
    m_dbtm_set = dbtm_set;
    m_dtop_set = dtop_set;
    m_reversed = 0;

    // The walking line runs at the offset on the outer side of the inner path.
    m_inner_path.CopyElements(inner);
    m_inner_path.m_point_cnt = 0;
    // This first parallel is built from the unmerged inner path and written into the walking line
    // itself, so the walking line keeps one element for each original element.
    if (!m_inner_path.CalcParallel(m_direction * m_offset, *this))
        return Fail(u"Init", 154, m_inner_path.m_cnt, m_offset);
    m_point_cnt = 0;

    // The inner path is copied again and merged, and the offset path is built from the merged
    // copy. Its element indexes can therefore differ from the walking line's, which is why
    // SetWLPoints reindexes the points.
    m_inner_path.CopyElements(inner);
    m_inner_path.m_point_cnt = 0;
    m_inner_path.MergeLines();
    if (m_inner_path.m_cnt > ACWLINE_MAX_ELEMENTS)
        return Fail(u"Init", 182, m_inner_path.m_cnt, 0.0);

    if (!m_inner_path.CalcParallel(m_direction * m_offset, m_offset_path))
        return Fail(u"Init", 200, m_inner_path.m_cnt, m_offset);
    m_inner_r = 0.0;
    // Each offset element keeps the radius (or length) of the inner element it came from in extra.
    // m_inner_r ends up as the inner radius of the last arc element that was found.
    for (int k = 0; k < m_offset_path.m_cnt && k < m_inner_path.m_cnt; ++k) {
        m_offset_path.m_elements[k].extra = m_inner_path.m_elements[k].r;
        if (m_offset_path.m_elements[k].a != 0.0 && m_offset_path.m_elements[k].r > 0.0)
            m_inner_r = m_inner_path.m_elements[k].r;
    }
    // SetWLPoints refuses to run until this flag is set.
    m_built = 1;
    return 1;
}

double ACWLine::SquareEdge(int i) const
{
    // The edge of step i stands square to the walking line on the side given by m_direction. The
    // index is clamped so that it never reads outside the tangent table.
    return Normalized(m_direction * kPi / 2.0 + m_tangents[std::clamp(i, 0, ACWLINE_MAX_STEPS - 1)]);
}

// A turned edge belongs to a step the walking line has. Steps that a lower rise count took away
// take their rotations with them: a rise count raised again brings square edges back there, as
// the stair opened from its file has them (the file keeps one rotation per step).
static void ForgetRotationsBeyond(double (&rotations)[ACWLINE_MAX_STEPS], int points)
{
    std::fill(rotations + std::clamp(points, 0, ACWLINE_MAX_STEPS), rotations + ACWLINE_MAX_STEPS, 0.0);
}

int ACWLine::SetWLPoints(int count, int reset, double going, double first_dist, double base_z, double rise)
{
    // Init must have succeeded first. Every call drops the previous points, the end point and the
    // zones before placing anything.
    if (!m_built)
        return Fail(u"SetWLPoints", 251, count, going);
    m_point_cnt = 0;
    m_end_valid = 0;
    m_zones_valid = 0;
    m_nzones = m_nturns = 0;
    // A negative count keeps only the rise and clears the going, so no steps are placed and no
    // rotation survives.
    if (count < 0) {
        m_going = 0.0;
        m_rise = rise;
        m_step_rule = m_rise_angle = 0.0;
        ForgetRotationsBeyond(m_rotations, 0);
        return 1;
    }
    m_going = going;
    m_rise = rise;
    if (going != 0.0) {
        // For example, a rise of 175 and a going of 250 give a step rule of 600 and a rise angle
        // of atan(0.7), about 0.611 rad.
        m_step_rule = 2.0 * rise + going;
        m_rise_angle = std::atan(rise / going);
    } else {
        m_step_rule = m_rise_angle = 0.0;
    }

    // The end point is found on a reversed copy, taken one going in chord length from the top end.
    // It stays invalid when the going is not positive or the chord does not fit.
    if (going > 0.0) {
        // The point one going before the top end.
        BCArcLine rev;
        rev.CopyElements(*this);
        rev.AllocPoints(4);
        rev.m_point_cnt = 0;
        if (rev.Reverse()) {
            const BCArcLinePoint* p = rev.AddPointAtChordFromLast(going, 0.0);
            if (p) {
                m_end_x = p->x;
                m_end_y = p->y;
                m_end_valid = 1;
            }
        }
    }

    // A side keeps one record after its last step point, so one point less than the lists hold.
    const int room = ACWLINE_MAX_STEPS - 1;
    int n = count;
    double h = base_z + rise;
    // The first going is ignored here. count + 1 points are placed downwards from the top end,
    // starting at base_z + (count + 1)·rise. With count 3 and a rise of 175 they stand at base_z +
    // 700, 525, 350 and 175.
    if (m_reversed) {
        // Placed from the top down on the reversed path, then turned back.
        m_first_going = 0.0;
        if (count + 1 > room)
            return Fail(u"SetWLPoints", 410, count, going);
        Reverse();
        m_point_cnt = 0;
        double z = base_z + (count + 1) * rise;
        BCArcLinePoint* p = AddPoint(m_start_x, m_start_y, z, 0);
        for (int i = 0; p && i < count; ++i) {
            z -= rise;
            p = AddPointAtChordFromLast(going, z);
        }
        // On failure the path is still turned back, so the walking line never stays reversed.
        if (!p) {
            m_point_cnt = 0;
            ReverseWithPoints();
            return Fail(u"SetWLPoints", 419, m_point_cnt, going);
        }
        ReverseWithPoints();
    } else {
        // The first point lies at the start, or one chord of first_dist along. It stands one rise
        // above base_z, and each further going adds a rise.
        BCArcLinePoint* p = first_dist > 0.0 ? AddPointAtChordFromLast(first_dist, h) : AddPoint(m_start_x, m_start_y, h, 0);
        if (!p)
            return Fail(u"SetWLPoints", 344, 0, first_dist);
        // A positive first going replaces the ordinary going of the first step and counts as one
        // of the count steps.
        if (m_first_going > 0.0 && n > 0) {
            h += rise;
            if (m_point_cnt >= room || !AddPointAtChordFromLast(m_first_going, h))
                return Fail(u"SetWLPoints", 354, m_point_cnt, m_first_going);
            --n;
        }
        for (int i = 0; i < n; ++i) {
            h += rise;
            // The room check comes before each add, so a side never holds more than room points.
            if (m_point_cnt >= room || !AddPointAtChordFromLast(going, h))
                return Fail(u"SetWLPoints", 369, m_point_cnt, going);
        }
    }

    // Every step edge starts square to the walking line.
    for (int i = 0; i < m_point_cnt; ++i) {
        BCArcLinePoint& p = m_points[i];
        // Tangents are stored per step because SquareEdge and Balance later rebuild the square
        // edges from them. data is cleared on every step.
        m_tangents[i] = TangentAt(*this, p);
        p.value = SquareEdge(i);
        p.data = 0;
    }
    ForgetRotationsBeyond(m_rotations, m_point_cnt);

    // A path of a single element, or fewer than two steps, has no winders: the steps stay square
    // and the zones stay invalid.
    if (m_cnt <= 1 || m_point_cnt < 2)
        return 1;

    m_zones_valid = 1;
    // The edge copy has the offset path's merged elements and the walking line's steps. The points
    // keep element indexes from the unmerged path, so ReindexPoints must run before any index is
    // used.
    CopyPathInto(m_offset_path, m_edge_copy);
    if (!m_edge_copy.CopyPoints(*this))
        return Fail(u"SetWLPoints", 507, m_point_cnt, 0.0);
    ReindexPoints(m_edge_copy);
    // The inner crossings path starts as the whole merged inner path, with no points.
    CopyPathInto(m_inner_path, m_inner_cross);
    // The end-zone switches may still be turned off by PrepareEnds when an end arc is cut away.
    m_btm_zone = m_dbtm_set;
    m_top_zone = m_dtop_set;

    int top_adjusted = 0;
    if (!PrepareEnds(top_adjusted))
        return 0;

    if (!BuildElementTable())
        return 0;

    int arcs = 0;
    // Only arc elements become zones, so their number must fit the zone table.
    for (int k = 0; k < m_edge_copy.m_cnt; ++k)
        arcs += m_etab[k].m_kind == 1;
    if (arcs > ACWLINE_MAX_ZONES)
        return Fail(u"SetWLPoints", 921, arcs, 0.0);

    // reset decides whether the zones' before and after counts go back to their defaults or keep
    // the values they had.
    FindZones(reset);
    if (m_nzones == 0) {
        m_zones_valid = 0;
        return 1;
    }
    ApplyZoneLimits();
    return 1;
}

int ACWLine::PrepareEnds(int& top_adjusted)
{
    // Works on the edge copy only. The walking line's own steps stay as SetWLPoints placed them.
    KCPointAL& ec = m_edge_copy;
    top_adjusted = 0;
    m_first_step_sw = 0;
    const double g = m_going;
    if (m_reversed)
        return PrepareEndsReversed();

    // Bottom: a first going much longer than the others is left out of the winders; the
    // edge copy starts one going below the second step instead.
    if (m_first_going > g + 3.0 && ec.m_point_cnt >= 2) {
        ec.RemoveFirstPoint();
        bool inserted = false;
        if (!InsertGoingBeforeFirst(ec.m_points[0].z, inserted))
            return 0;
        if (inserted)
            m_first_step_sw = 1;
    }

    // Top: a point at the end itself, or one going after the last step point.
    if (ec.m_point_cnt > 0) {
        const BCArcLinePoint last = ec.m_points[ec.m_point_cnt - 1];
        const double d = Dist(last.x, last.y, ec.m_end_x, ec.m_end_y);
        // The last step lies within a going plus 3 of the end. If it is more than 1 away, a
        // closing point is added at the end itself, on the last element and square to the end
        // direction. At 1 or less, the last step already counts as the end.
        if (d <= g + 3.0) {
            if (d > 1.0) {
                BCArcLinePoint* p = ec.AddPoint(ec.m_end_x, ec.m_end_y, last.z + m_rise, ec.m_cnt - 1);
                if (!p)
                    return Fail(u"SetWLPoints", 741, ec.m_point_cnt, d);
                p->value = Normalized(m_direction * kPi / 2.0 + ec.m_end_angle);
                top_adjusted = 1;
            }
        } else {
            // When the end is farther away, the closing point is set one going on and the edge
            // copy is cut there. If that cut removes elements, the top arc is gone and no top zone
            // remains.
            BCArcLinePoint* p = ec.AddPointAtChordFromLast(g, last.z + m_rise);
            if (p) {
                p->value = Normalized(m_direction * kPi / 2.0 + TangentAt(ec, *p));
                const int before = ec.m_cnt;
                ec.CutAtLastPoint();
                if (ec.m_cnt < before)
                    m_top_zone = 0;
                top_adjusted = 1;
            }
        }
    }

    // The inner crossings path is cut where the moved end edges cross the inner path. The
    // inner path itself stays as built: the next placement (another number of rises) starts
    // from the whole of it again.
    if (m_first_step_sw || top_adjusted) {
        KCPointAL inner;
        CopyPathInto(m_inner_path, inner);
        if (m_first_step_sw) {
            const double ray = Normalized(m_direction * kPi / 2.0 + ec.m_start_angle);
            if (!CutAtFirstRayCrossing(inner, ec.m_start_x, ec.m_start_y, ray))
                return Fail(u"SetWLPoints", 734, 0, ray);
        }
        if (top_adjusted) {
            const BCArcLinePoint& p = ec.m_points[ec.m_point_cnt - 1];
            // The moved top edge is searched within three elements of the point's element on
            // either side, along the point's edge direction.
            if (!inner.AddRayIntersectionPointInRange(p.elem - 3, p.elem + 3, p.x, p.y, 0.0, p.value, p.x, p.y))
                return Fail(u"SetWLPoints", 754, p.elem, p.value);
            inner.CutAtLastPoint();
            inner.m_point_cnt = 0;
        }
        CopyPathInto(inner, m_inner_cross);
    }
    return 1;
}

// A walking line placed from the top down has its free end at the bottom: the bottom end
// is prepared the way the top end is in the normal direction. The point added before the
// first step point shifts the edge copy by one against the walking line (first-step switch).
int ACWLine::PrepareEndsReversed()
{
    // With no steps there is nothing to prepare. Otherwise the distance from the first step to the
    // bottom end decides, with the same tolerances of 1 and going plus 3 as the top end in
    // PrepareEnds.
    KCPointAL& ec = m_edge_copy;
    const double g = m_going;
    if (ec.m_point_cnt <= 0)
        return 1;
    const BCArcLinePoint first = ec.m_points[0];
    const double d = Dist(first.x, first.y, ec.m_start_x, ec.m_start_y);
    bool added = false;
    if (d <= g + 3.0) {
        if (d > 1.0) {
            BCArcLinePoint np{};
            np.x = ec.m_start_x;
            np.y = ec.m_start_y;
            np.z = first.z - m_rise;
            np.elem = 0;
            np.value = Normalized(m_direction * kPi / 2.0 + ec.m_start_angle);
            // The inserted bottom point lies on element 0, one rise below the first step and
            // square to the start direction.
            if (!InsertFirstPoint(ec, np))
                return Fail(u"SetWLPoints", 720, ec.m_point_cnt, d);
            added = true;
        }
    } else if (!InsertGoingBeforeFirst(first.z, added)) {
        return 0;
    }
    if (!added)
        return 1;
    // The edge copy now has one point more in front than the walking line, so every step index is
    // shifted by one (see FindZoneOfStep, GetZoneTable and SetEdgeFromCrossing).
    m_first_step_sw = 1;
    KCPointAL inner;
    CopyPathInto(m_inner_path, inner);
    const BCArcLinePoint& p = ec.m_points[0];
    if (!CutAtFirstRayCrossing(inner, p.x, p.y, p.value))
        return Fail(u"SetWLPoints", 734, 0, p.value);
    CopyPathInto(inner, m_inner_cross);
    return 1;
}

// Inserts a point one going before the first step point, found along the reversed path (z:
// height of the first step point), and cuts the edge copy there. Returns 0 on failure; a
// path without room below leaves inserted false.
int ACWLine::InsertGoingBeforeFirst(double z, bool& inserted)
{
    // Nothing is inserted when the reversed path has no room for a going below the first step.
    // That is not an error: the function returns 1 with inserted still false.
    KCPointAL& ec = m_edge_copy;
    const double g = m_going;
    inserted = false;
    BCArcLine rev;
    rev.CopyElements(ec);
    rev.AllocPoints(4);
    rev.m_point_cnt = 0;
    // The station is forward along the edge copy, so on the reversed copy the same spot lies at
    // length minus station.
    const double st = ec.GetPointStation(0);
    const BCArcLinePoint* q = nullptr;
    if (rev.Reverse() && rev.AddPointAfterLast(rev.GetLength() - st, z))
        q = rev.AddPointAtChordFromLast(g, z - m_rise);
    if (!q)
        return 1;
    BCArcLinePoint np = *q;
    // Element index back in the forward direction.
    np.elem = ec.m_cnt - 1 - q->elem;
    np.data = 0;
    np.value = Normalized(m_direction * kPi / 2.0 + TangentAt(ec, np));
    if (!InsertFirstPoint(ec, np))
        return Fail(u"SetWLPoints", 720, ec.m_point_cnt, g);
    const int before = ec.m_cnt;
    // Cutting at the new first point removes what lies below it. If whole elements go, the bottom
    // arc is gone and the bottom zone switch is cleared.
    ec.CutAtFirstPoint();
    if (ec.m_cnt < before)
        m_btm_zone = 0;
    inserted = true;
    return 1;
}

int ACWLine::BuildElementTable()
{
    KCPointAL& ec = m_edge_copy;
    const int cnt = ec.m_cnt;
    // Both end elements need a positive r. A straight of zero length anywhere in between also
    // fails, in the loop below.
    if (cnt <= 0 || ec.m_elements[0].r <= 0.0 || ec.m_elements[cnt - 1].r <= 0.0)
        return Fail(u"SetWLPoints", 765, cnt, 0.0);
    if (cnt > ACWLINE_MAX_ELEMENTS)
        return Fail(u"SetWLPoints", 182, cnt, 0.0);
    m_inner_len = 0.0;
    m_total_turn = 0.0;
    for (int k = 0; k < ACWLINE_MAX_ELEMENTS; ++k)
        m_etab[k] = ACWElement{};
    for (int k = 0; k < cnt; ++k) {
        const BCArcLineElement& el = ec.m_elements[k];
        if (el.r <= 0.0 && el.a == 0.0)
            return Fail(u"SetWLPoints", 784, k, 0.0);
        ACWElement& t = m_etab[k];
        if (el.r > 0.0 && el.a != 0.0) {
            t.m_kind = 1;
            // The inner length adds arcs at their radius less the offset. For example, r = 1100,
            // an offset of 300 and a = π/2 give 800·π/2, about 1256.6. Straights add their length
            // r unchanged.
            m_inner_len += std::fabs((el.r - m_offset) * el.a);
            m_total_turn += std::fabs(el.a);
        } else {
            t.m_kind = 0;
            m_inner_len += el.r;
        }
        t.m_length = el.r;
        t.m_sweep = std::fabs(el.a);
        t.m_cx = t.m_kind == 1 ? el.cx : 0.0;
        t.m_cy = t.m_kind == 1 ? el.cy : 0.0;
        // m_mx, m_my is the midpoint of the element's chord. Together with the centre it gives the
        // turn's bisector in BalanceClassic1.
        t.m_mx = (el.sx + el.ex) / 2.0;
        t.m_my = (el.sy + el.ey) / 2.0;
    }

    const int N = ec.m_point_cnt;
    if (N > ACWLINE_MAX_STEPS)
        return Fail(u"SetWLPoints", 369, N, 0.0);
    // The crossings are rebuilt here, so inner crossing i always belongs to edge-copy point i.
    // Each one is searched within three elements of the point's own element, along its edge
    // direction.
    m_inner_cross.m_point_cnt = 0;
    for (int i = 0; i < N; ++i) {
        const BCArcLinePoint& p = ec.m_points[i];
        // The edge angles are saved so that Balance can restore them before each new distribution.
        m_inner_edge_angles[i] = p.value;
        if (p.elem < 0 || p.elem > cnt - 1)
            return Fail(u"SetWLPoints", 816, i, static_cast<double>(p.elem));
        if (!m_inner_cross.AddRayIntersectionPointInRange(p.elem - 3, p.elem + 3, p.x, p.y, p.z, p.value, p.x, p.y))
            return Fail(u"SetWLPoints", 824, i, p.value);
        ACWElement& t = m_etab[p.elem];
        t.m_last = i;
        // m_first is taken only while still negative, so it keeps the lowest point index on the
        // element, and m_last keeps the highest.
        if (t.m_first < 0)
            t.m_first = i;
    }
    // A point is in the first half when its chord (on a straight) or its central angle (on an arc)
    // is under half the element's length or sweep. The loop runs upwards, so m_middle ends as the
    // last such point; on a 90° arc with points at 10°, 40° and 70°, the middle is the 40° point.
    for (int i = 0; i < N; ++i) {
        const BCArcLinePoint& p = ec.m_points[i];
        const BCArcLineElement& el = ec.m_elements[p.elem];
        const double chord = Dist(el.sx, el.sy, p.x, p.y);
        bool first_half;
        if (el.a == 0.0)
            first_half = chord < el.r / 2.0;
        else
            first_half = 2.0 * std::asin(std::clamp(chord / (2.0 * el.r), -1.0, 1.0)) < std::fabs(el.a) / 2.0;
        if (first_half)
            m_etab[p.elem].m_middle = i;
    }
    for (int k = 0; k < cnt; ++k) {
        ACWElement& t = m_etab[k];
        const BCArcLineElement& el = ec.m_elements[k];
        if (t.m_first < 0) {
            // An element with no step borrows the last step of the element before it, which is
            // already adjusted, or step 0 for the first element.
            t.m_first = k == 0 ? 0 : m_etab[k - 1].m_last;
            t.m_last = t.m_first;
        } else {
            const BCArcLinePoint& pf = ec.m_points[t.m_first];
            const bool at_start = std::fabs(pf.x - el.sx) < kTol && std::fabs(pf.y - el.sy) < kTol;
            // When the first point is not at the element's start, the range moves back one step,
            // because the going that enters the element begins at the point before it.
            if (!at_start && t.m_first != 0)
                --t.m_first;
            const BCArcLinePoint& pl = ec.m_points[t.m_last];
            const bool at_end = std::fabs(pl.x - el.ex) < kTol && std::fabs(pl.y - el.ey) < kTol;
            // A last point sitting exactly on the element's end belongs to the next element's
            // start, so the range stops one step earlier.
            if (at_end && t.m_last != 0)
                --t.m_last;
        }
        // The last point has no going after it, so no range may start or end on it.
        if (t.m_first == N - 1)
            --t.m_first;
        if (t.m_last == N - 1)
            --t.m_last;
        // The middle step is kept inside the element's range.
        t.m_middle = std::min(std::max(t.m_middle, t.m_first), t.m_last);
    }
    return 1;
}

void ACWLine::FindZones(int reset)
{
    for (int i = 0; i < ACWLINE_MAX_ZONES; ++i) {
        ACWZone& z = m_zones[i];
        const int before = z.m_before, after = z.m_after;
        z = ACWZone{};
        z.m_index = i;
        z.m_place = i;
        // Without reset, each zone keeps the before and after counts stored in its slot, matched
        // by slot position rather than by arc.
        if (!reset) {
            z.m_before = before;
            z.m_after = after;
        }
    }
    m_nzones = 0;
    m_nturns = 0;
    const KCPointAL& ec = m_edge_copy;
    const int cnt = ec.m_cnt;
    int last_turn = -1;
    for (int k = 0; k < cnt && m_nzones < ACWLINE_MAX_ZONES; ++k) {
        if (m_etab[k].m_kind != 1)
            continue;
        ACWZone& z = m_zones[m_nzones];
        z.m_elem = k;
        z.m_first = m_etab[k].m_first;
        z.m_middle = m_etab[k].m_middle;
        z.m_last = m_etab[k].m_last;
        z.m_turn = m_etab[k].m_sweep;
        // A zone records the length of an adjacent straight on each side, or 0 where the neighbour
        // is another arc or the path's end.
        z.m_straight_before = (k > 0 && m_etab[k - 1].m_kind == 0) ? m_etab[k - 1].m_length : 0.0;
        z.m_straight_after = (k + 1 < cnt && m_etab[k + 1].m_kind == 0) ? m_etab[k + 1].m_length : 0.0;
        // An arc counts as an end zone only at the path's first or last element and only while
        // that end's switch is on. Every other arc is a turn.
        if (k == 0 && m_btm_zone) {
            z.m_kind = ACWZONE_BOTTOM;
            z.m_place = 2;
            z.m_inner_arc = 0.0;
        } else if (k == cnt - 1 && m_top_zone) {
            z.m_kind = ACWZONE_TOP;
            z.m_place = 3;
            z.m_inner_arc = 0.0;
        } else {
            // Every turn measures its inner arc with m_inner_r, the radius kept by Init.
            z.m_inner_arc = std::fabs(m_inner_r * z.m_turn);
            z.m_place = m_nturns;
            // A lone turn is ACWZONE_TURN. When another turn follows, the one before becomes
            // ACWZONE_TURN_FIRST and the new one ACWZONE_TURN_LATER, so with three turns the first
            // two end as TURN_FIRST.
            if (last_turn < 0) {
                z.m_kind = ACWZONE_TURN;
            } else {
                z.m_kind = ACWZONE_TURN_LATER;
                m_zones[last_turn].m_kind = ACWZONE_TURN_FIRST;
            }
            last_turn = m_nzones;
            ++m_nturns;
        }
        ++m_nzones;
    }

    // Room before and after each zone.
    const int n = ec.m_point_cnt - 2;
    for (int i = 0; i < m_nzones; ++i) {
        ACWZone& z = m_zones[i];
        const ACWZone* prev = i > 0 ? &m_zones[i - 1] : nullptr;
        const ACWZone* next = i + 1 < m_nzones ? &m_zones[i + 1] : nullptr;
        switch (z.m_kind) {
        case ACWZONE_TURN_LATER:
            // A later turn may reach back to one step past the previous zone's last step. For
            // example, a previous last of 5 and a first of 11 leave 5 steps.
            z.m_max_before = std::max(0, z.m_first - (prev ? prev->m_last : -1) - 1);
            z.m_max_after = n - z.m_last;
            break;
        case ACWZONE_TURN:
            z.m_max_before = z.m_first;
            z.m_max_after = n - z.m_last;
            break;
        case ACWZONE_TURN_FIRST:
            z.m_max_before = z.m_first;
            // A turn or bottom zone with a zone after it may reach up to one step before that
            // zone's first step. Otherwise it may reach the top of the walking line.
            z.m_max_after = next ? std::max(0, next->m_first - z.m_last - 1) : n - z.m_last;
            break;
        case ACWZONE_BOTTOM:
            z.m_max_before = 0;
            z.m_max_after = next ? std::max(0, next->m_first - z.m_last - 1) : n - z.m_last;
            break;
        case ACWZONE_TOP:
            z.m_max_before = prev ? std::max(0, z.m_first - prev->m_last - 1) : z.m_first;
            z.m_max_after = 0;
            break;
        default:
            break;
        }
        z.m_max_before = std::max(0, z.m_max_before);
        z.m_max_after = std::max(0, z.m_max_after);
        // The defaults are 0/1 for the bottom zone, 1/0 for the top zone and 2/2 for each turn.
        if (reset) {
            if (z.m_kind == ACWZONE_BOTTOM) {
                z.m_before = 0;
                z.m_after = 1;
            } else if (z.m_kind == ACWZONE_TOP) {
                z.m_before = 1;
                z.m_after = 0;
            } else {
                z.m_before = 2;
                z.m_after = 2;
            }
        }
    }
}

void ACWLine::ApplyZoneLimits()
{
    if (m_nzones <= 0)
        return;
    // The side of an end zone that faces a turn may be negative: the end zone then gives up
    // steps of its own arc to the turn (its end lies before the turn's start).
    for (int i = 0; i < m_nzones; ++i) {
        ACWZone& z = m_zones[i];
        // All other sides are raised to at least 0, and every side is then cut to its room.
        const int before = z.m_kind == ACWZONE_TOP ? z.m_before : std::max(z.m_before, 0);
        const int after = z.m_kind == ACWZONE_BOTTOM ? z.m_after : std::max(z.m_after, 0);
        z.m_before = std::min(before, z.m_max_before);
        z.m_after = std::min(after, z.m_max_after);
    }
    const int u = HasBottomZone() ? 1 : 0;
    if (m_nturns == 2 && u + 1 < m_nzones) {
        ACWZone& t1 = m_zones[u];
        ACWZone& t2 = m_zones[u + 1];
        // Two turns share the gap between them. When their requests exceed room + 1, the side
        // asking for less (or the same) gets room/2 + 1 and the other gets the rest, so together
        // they take exactly room + 1. A room of 5 gives 3 and 3.
        const int room = t1.m_max_after;
        if (room + 1 < t1.m_after + t2.m_before) {
            const int d = room / 2 + 1;
            if (t2.m_before <= t1.m_after) {
                t2.m_before = d;
                t1.m_after = room - d + 1;
            } else {
                t1.m_after = d;
                t2.m_before = room - d + 1;
            }
            t1.m_after = std::max(0, t1.m_after);
            t2.m_before = std::max(0, t2.m_before);
        }
    }
    if (m_nturns == 1 || m_nturns == 2) {
        const ACWZone& first = m_zones[u];
        const ACWZone& last = m_zones[u + m_nturns - 1];
        // A bottom zone that reaches into the first turn is cut back: its after count becomes the
        // turn's From() minus its own m_last minus 1.
        if (u == 1) {
            ACWZone& b = m_zones[0];
            if (first.From() <= b.To())
                b.m_after = first.From() - b.m_last - 1;
        }
        // The top zone is treated the same way against the last turn. Its before count becomes its
        // m_first minus the turn's To() minus 1.
        if (HasTopZone() && m_nzones - 1 > u + m_nturns - 1) {
            ACWZone& t = m_zones[m_nzones - 1];
            if (t.From() <= last.To() + 1)
                t.m_before = t.m_first - last.To() - 1;
        }
    }
    // With no turns, the bottom and top zones share the bottom zone's room, split in halves
    // without overlap. The side asking for less gets room/2 and the other the rest; a room of 7
    // gives 3 and 4.
    if (m_nturns == 0 && m_nzones == 2) {
        ACWZone& z0 = m_zones[0];
        ACWZone& z1 = m_zones[1];
        const int room = z0.m_max_after;
        if (room < z0.m_after + z1.m_before) {
            if (z1.m_before <= z0.m_after) {
                z1.m_before = room / 2;
                z0.m_after = room - room / 2;
            } else {
                z0.m_after = room / 2;
                z1.m_before = room - room / 2;
            }
        }
    }
    m_split_step = -1;
    // When the second turn's From() equals the first turn's To(), that step belongs to both turns
    // and is recorded as the split step.
    if (m_nturns == 2 && u + 1 < m_nzones && m_zones[u + 1].From() == m_zones[u].To())
        m_split_step = m_zones[u].To();
}

const ACWZone* ACWLine::FindZoneOfStep(int step) const
{
    if (!m_zones_valid)
        return nullptr;
    // In a reversed line with the first-step switch, walking-line step i is edge-copy point i + 1.
    if (m_first_step_sw && m_reversed)
        ++step;
    for (int i = 0; i < m_nzones; ++i)
        if (step >= m_zones[i].From() && step <= m_zones[i].To())
            return &m_zones[i];
    return nullptr;
}

void ACWLine::GetZoneTable(int (&table)[ACWLINE_MAX_ZONES][5], int& split) const
{
    // Rows are reported in walking-line step numbers. Unused rows and all rows of invalid zones
    // are filled with -1.
    const int shift = (m_first_step_sw && m_reversed) ? 1 : 0;
    for (int i = 0; i < ACWLINE_MAX_ZONES; ++i) {
        if (i < m_nzones && m_zones_valid) {
            const ACWZone& z = m_zones[i];
            table[i][0] = z.From() - shift;
            table[i][1] = z.To() - shift;
            // A middle step forced by BalanceClassic2 replaces every zone's own middle in the
            // table.
            table[i][2] = (m_middle_override >= 1 ? m_middle_override : z.m_middle) - shift;
            table[i][3] = z.m_place;
            table[i][4] = z.m_index;
        } else {
            for (int k = 0; k < 5; ++k)
                table[i][k] = -1;
        }
    }
    // split reports -1 after the joined-turns method, -2 after the equidistant spread over all
    // zones, the shared step if there is one, and -3 otherwise.
    if (m_method_flags & 0x1000)
        split = -1;
    else if (m_method_flags & 0x4000000)
        split = -2;
    else
        split = m_split_step >= 0 ? m_split_step - shift : -3;
}

void ACWLine::UpdateStepRecords()
{
    // Only valid rotations are applied. Each step's edge becomes its base angle from Balance plus
    // its own rotation.
    if (!m_rot_valid)
        return;
    for (int i = 0; i < m_point_cnt && i < ACWLINE_MAX_STEPS; ++i)
        m_points[i].value = Normalized(m_base_angles[i] + m_rotations[i]);
}

// ---------------------------------------------------------------------------------------
// Winder distribution

namespace {

// What a winder method may change, kept so that a failed method can be undone.
struct EdgeSnapshot {
    // Copies of the inner crossings, the edge copy's points and the walking line's steps, which
    // are the lists a winder method can move.
    std::vector<BCArcLinePoint> cross, edges, steps;
};

EdgeSnapshot TakeSnapshot(const ACWLine& w)
{
    EdgeSnapshot s;
    s.cross.assign(w.m_inner_cross.m_points, w.m_inner_cross.m_points + w.m_inner_cross.m_point_cnt);
    s.edges.assign(w.m_edge_copy.m_points, w.m_edge_copy.m_points + w.m_edge_copy.m_point_cnt);
    s.steps.assign(w.m_points, w.m_points + w.m_point_cnt);
    return s;
}

void RestoreSnapshot(ACWLine& w, const EdgeSnapshot& s)
{
    // Only the crossings' count is written back. The other two lists are copied over in place,
    // which relies on a method not changing their counts.
    std::copy(s.cross.begin(), s.cross.end(), w.m_inner_cross.m_points);
    w.m_inner_cross.m_point_cnt = static_cast<int>(s.cross.size());
    std::copy(s.edges.begin(), s.edges.end(), w.m_edge_copy.m_points);
    std::copy(s.steps.begin(), s.steps.end(), w.m_points);
}

}  // namespace

void ACWLine::SetEdgeFromCrossing(int i)
{
    // Index i must be valid in both the edge copy and the crossings, or nothing changes.
    if (i < 0 || i >= m_edge_copy.m_point_cnt || i >= m_inner_cross.m_point_cnt)
        return;
    const BCArcLinePoint& e = m_edge_copy.m_points[i];
    const BCArcLinePoint& c = m_inner_cross.m_points[i];
    // The edge direction runs from the edge point to its crossing, computed with atan2 given the x
    // difference first.
    const double angle = std::atan2(c.x - e.x, c.y - e.y);
    m_edge_copy.m_points[i].value = angle;
    // In a reversed line with the first-step switch, edge-copy point 0 has no step, so its angle
    // reaches only the edge copy.
    const int k = (m_reversed && m_first_step_sw) ? i - 1 : i;
    if (k >= 0 && k < m_point_cnt)
        m_points[k].value = angle;
}

void ACWLine::CopyBaseAngles()
{
    // Balance stores the edge angles here last. UpdateStepRecords later adds rotations to these.
    for (int i = 0; i < m_point_cnt && i < ACWLINE_MAX_STEPS; ++i)
        m_base_angles[i] = m_points[i].value;
}

int ACWLine::RangeOk(const ACWZone& z) const
{
    // A zone needs point To() + 1 in both the edge copy and the crossings, because its last going
    // ends there.
    return z.m_first >= 0 && z.m_last >= 0 && z.From() >= 0 && z.To() < m_edge_copy.m_point_cnt - 1 &&
           z.To() + 1 < m_inner_cross.m_point_cnt;
}

int ACWLine::BalanceEquidistant1(ACWZone& z)
{
    if (!RangeOk(z))
        return 0;
    const int from = z.From(), to = z.To();
    const int m = to - from + 1;
    // L is the zone's length along the inner path. Each of the m crossings after the zone's start
    // gets an increment of L/m, and the m increments add up to L: with L = 1200 and m = 4, each
    // going is 300.
    const double L = std::fabs(m_inner_cross.GetPointStation(to + 1) - m_inner_cross.GetPointStation(from));
    for (int i = from + 1; i <= to + 1; ++i) {
        m_inner_cross.MovePoint(i, L / m);
        SetEdgeFromCrossing(i);
    }
    return 1;
}

namespace {

// The concave mapping of parameter p (percent) takes cumulative distances x (the last is
// the total W) onto a total of L so that the increments shrink as x grows. It exists only when
// L is shorter than W (a chord cannot be longer than the path it spans) and, for p > 0, when
// L < W cos(phi).
bool MappingFits(double W, double L, double p)
{
    // Both lengths must be positive and L shorter than W.
    if (!(W > 0.0) || !(L > 0.0) || !(L < W))
        return false;
    // phi grows with p from 0 to acos(L/W) minus 0.1. For example, W = 1000, L = 800 and p = 50
    // give phi of about 0.272, and since cos(phi) is about 0.963, 800 < 963 fits.
    const double phi = (std::acos(L / W) - 0.1) * std::clamp(p, 0.0, 100.0) / 100.0;
    return std::fabs(phi) < 1e-12 || L < W * std::cos(phi);
}

void ConcaveMap(double* x, int n, double W, double L, double p)
{
    const double phi = (std::acos(L / W) - 0.1) * std::clamp(p, 0.0, 100.0) / 100.0;
    // At phi = 0 each distance maps to x·W·L / (W·L + x·(W − L)). It sends 0 to 0 and W to L; with
    // W = 1000 and L = 800, x = 500 maps to about 444.4, more than half of L.
    if (std::fabs(phi) < 1e-12) {
        // The limit of the mapping for phi -> 0.
        for (int i = 0; i < n; ++i)
            x[i] = x[i] * W * L / (W * L + x[i] * (W - L));
        return;
    }
    const double s = std::sin(phi), c = std::cos(phi);
    // With L < W·cos(phi) the denominator is negative, so K is negative. K − s·x then never
    // reaches zero for any x from 0 to W, and x = W still maps to exactly L.
    const double K = W * s * L / (L - W * c);
    for (int i = 0; i < n; ++i)
        x[i] = K * c * x[i] / (K - s * x[i]);
}

}  // namespace

int ACWLine::MapDistances(const char16_t* func, int line_too_long, double* x, int n, double L, double p)
{
    // The last distance is the total that the mapping squeezes onto L, so x must hold at least one
    // value.
    const double W = x[n - 1];
    if (!MappingFits(W, L, p))
        return Fail(func, line_too_long, n, W);
    ConcaveMap(x, n, W, L, p);
    return 1;
}

// Distances of the edge copy's points over zone z (downwards: from the top end), mapped onto
// the length of the inner path over the zone. lines: the trace lines of a zone without steps,
// a zone out of range, no distances and a mapping that does not fit. Returns 0 on failure.
int ACWLine::ZoneDistances(const char16_t* func, const int (&lines)[4], const ACWZone& z, double p, bool downwards,
                           double* x, int& n)
{
    // lines gives the trace line for each of the four failures in turn.
    if (z.m_first < 0 || z.m_last < 0)
        return Fail(func, lines[0], z.m_first, z.m_last);
    if (!RangeOk(z))
        return Fail(func, lines[1], z.To(), m_edge_copy.m_point_cnt);
    const int from = z.From(), to = z.To();
    // L is always taken along the crossings from the zone's start to the point after its end. The
    // edge-copy distances run from either end, depending on downwards.
    const double L = std::fabs(m_inner_cross.GetPointStation(to + 1) - m_inner_cross.GetPointStation(from));
    // n is the count of distances that GetPointDistances returns, and it must be at least 1.
    n = downwards ? m_edge_copy.GetPointDistances(to + 1, x, from) : m_edge_copy.GetPointDistances(from, x, to + 1);
    if (n < 1)
        return Fail(func, lines[2], n, L);
    return MapDistances(func, lines[3], x, n, L, p);
}

int ACWLine::BalanceIncr1(ACWZone& z, double p)
{
    double x[ACWLINE_MAX_STEPS + 2];
    int n = 0;
    if (!ZoneDistances(u"BalanceIncr1", {2813, 2828, 2845, 2860}, z, p, true, x, n))
        return 0;
    const int from = z.From();
    // Goings grow towards the top: the increments from the far end backwards.
    for (int j = 0; j < n - 1; ++j) {
        const int i = from + 1 + j;
        const double inc = x[n - 1 - j] - x[n - 2 - j];
        m_inner_cross.MovePoint(i, inc);
        SetEdgeFromCrossing(i);
    }
    return 1;
}

int ACWLine::BalanceDecr1(ACWZone& z, double p)
{
    double x[ACWLINE_MAX_STEPS + 2];
    int n = 0;
    if (!ZoneDistances(u"BalanceDecr1", {3047, 3062, 3079, 3094}, z, p, false, x, n))
        return 0;
    const int from = z.From();
    double prev = 0.0;
    // The distances run upwards from the zone's start, so the lowest crossing gets the largest
    // mapped increment and the goings shrink towards the top.
    for (int j = 0; j < n; ++j) {
        const int i = from + 1 + j;
        m_inner_cross.MovePoint(i, x[j] - prev);
        prev = x[j];
        SetEdgeFromCrossing(i);
    }
    return 1;
}

int ACWLine::EvenSpread(int first_moved, int m, double d)
{
    // The moved crossings must lie inside the list, and crossing 0 is never moved. Each of the m
    // crossings gets an increment of d/m.
    if (m < 1 || first_moved < 1 || first_moved + m - 1 >= m_inner_cross.m_point_cnt)
        return 0;
    for (int i = first_moved; i < first_moved + m; ++i) {
        m_inner_cross.MovePoint(i, d / m);
        SetEdgeFromCrossing(i);
    }
    return 1;
}

int ACWLine::BalanceDbtm(ACWZone& z, double p)
{
    // A bottom zone that covers no going needs no distribution, which counts as success.
    if (z.m_last + z.m_after <= 0)
        return 1;
    // A bottom zone must not reach below its first step.
    if (z.m_kind != ACWZONE_BOTTOM || z.m_before > 0)
        return Fail(u"BalanceDbtm", 2700, z.m_kind, z.m_before);
    if (m_end_method[0] == 1) {
        m_method_flags |= 0x20000;
        return BalanceIncr1(z, p);
    }
    m_method_flags |= 0x10000;
    // The even spread uses the straight distance between the zone's first crossing and the
    // crossing m goings on, not the length along the path. For example, m = 3 and d = 840 give 280
    // for each going.
    const int m = z.m_last - z.m_first + 1 + z.m_after;
    const int first = std::max(z.m_first, 0);
    if (first + m >= m_inner_cross.m_point_cnt)
        return Fail(u"BalanceDbtm", 2712, m, 0.0);
    const BCArcLinePoint& a = m_inner_cross.m_points[first];
    const BCArcLinePoint& b = m_inner_cross.m_points[first + m];
    const double d = Dist(a.x, a.y, b.x, b.y);
    if (!EvenSpread(first + 1, m, d))
        return Fail(u"BalanceDbtm", 2718, m, d);
    return 1;
}

int ACWLine::BalanceDtop(ACWZone& z, double p)
{
    // A top zone whose start lies past its last step needs nothing.
    if (z.From() > z.m_last)
        return 1;
    if (z.m_kind != ACWZONE_TOP || z.m_after > 0)
        return Fail(u"BalanceDtop", 2740, z.m_kind, z.m_after);
    if (m_end_method[1] == 1) {
        m_method_flags |= 0x200000;
        return BalanceDecr1(z, p);
    }
    m_method_flags |= 0x100000;
    // The top zone counts back m goings from the last crossing and spreads the straight distance
    // between the two evenly.
    const int m = z.m_last - z.m_first + 1 + z.m_before;
    const int last = m_inner_cross.m_point_cnt - 1;
    if (m < 1 || last - m < 0)
        return Fail(u"BalanceDtop", 2750, m, 0.0);
    const BCArcLinePoint& a = m_inner_cross.m_points[last - m];
    const BCArcLinePoint& b = m_inner_cross.m_points[last];
    const double d = Dist(a.x, a.y, b.x, b.y);
    if (!EvenSpread(last - m + 1, m, d))
        return Fail(u"BalanceDtop", 2757, m, d);
    return 1;
}

int ACWLine::ClassicCore(const char16_t* func, const int (&lines)[4], int from, int to, int M, double E, double a,
                         double b, double c, int split, double t1, double t2, double u)
{
    // The zone is split at the middle step M. The first half runs from `from` up to a share E of
    // M's going, where the turn's bisector crosses that going, and the second half runs from the
    // zone's end down over the rest.
    const double g = m_going;
    a = std::clamp(a, 0.0, 100.0);
    // D is M's going measured along the inner crossings, and E divides it between the two halves'
    // inner lengths L1 and L2. t2 and t1 lengthen them when a shared step is split.
    const double D = std::fabs(m_inner_cross.GetPointStation(M + 1) - m_inner_cross.GetPointStation(M));
    const double L1 =
        std::fabs(m_inner_cross.GetPointStation(M) - m_inner_cross.GetPointStation(from)) + E * D + t2;
    const double L2 =
        std::fabs(m_inner_cross.GetPointStation(to + 1) - m_inner_cross.GetPointStation(M + 1)) + (1.0 - E) * D + t1;
    // Q rises linearly from 0 at a = 0 to E at a = 50, and then to 1 at a = 100. With E = 0.4, a =
    // 25 gives 0.2 and a = 75 gives 0.7.
    const double Q = a <= 50.0 ? a * E / 50.0 : 2.0 * E - 1.0 + a * (1.0 - E) / 50.0;

    // First half: from the start of the zone up to the middle step and a share Q of its going.
    double x1[ACWLINE_MAX_STEPS + 4];
    int n1 = 0;
    // In split mode 2 the first half starts with an extra 0 for the shared step, and every
    // distance is then pushed on by t2.
    if (split == 2)
        x1[n1++] = 0.0;
    double tmp[ACWLINE_MAX_STEPS + 2];
    const int k1 = m_edge_copy.GetPointDistances(from, tmp, M);
    for (int i = 0; i < k1; ++i)
        x1[n1++] = tmp[i];
    if (split == 2)
        for (int i = 0; i < n1; ++i)
            x1[i] += t2;
    // The first half ends with a share Q of the going beyond the middle step; the second half gets
    // the remaining 1 − Q.
    x1[n1] = (n1 > 0 ? x1[n1 - 1] : 0.0) + Q * g;
    ++n1;
    if (n1 < 1)
        return Fail(func, lines[0], n1, 0.0);
    const double W1 = x1[n1 - 1];
    // The failure message carries the first half's mapping parameter, total and count before the
    // error is passed on.
    if (!MappingFits(W1, L1, b)) {
        OutputErrorMessage(u"param2=%.1f, e=%.1f, n1=%d, m_going=%.1f", b, W1, n1, g);
        return Fail(func, lines[1], n1, W1);
    }
    ConcaveMap(x1, n1, W1, L1, b);

    // Second half: from the end of the zone down to the step after the middle.
    double x2[ACWLINE_MAX_STEPS + 4];
    int n2 = 0;
    // Split mode 1 gives the second half the extra leading 0 and shifts its distances by t1
    // instead.
    if (split == 1)
        x2[n2++] = 0.0;
    const int k2 = m_edge_copy.GetPointDistances(to + 1, tmp, M + 1);
    for (int i = 0; i < k2; ++i)
        x2[n2++] = tmp[i];
    x2[n2] = (n2 > 0 ? x2[n2 - 1] : 0.0) + (1.0 - Q) * g;
    ++n2;
    if (split == 1)
        for (int i = 0; i < n2; ++i)
            x2[i] += t1;
    if (n2 < 1)
        return Fail(func, lines[2], n2, 0.0);
    if (!MapDistances(func, lines[3], x2, n2, L2, c))
        return 0;

    // Placement: from the start of the zone up to the middle step ...
    auto inc1 = [&](int j) { return x1[j] - (j > 0 ? x1[j - 1] : 0.0); };
    auto inc2 = [&](int j) { return x2[j] - (j > 0 ? x2[j - 1] : 0.0); };
    // Crossings are placed upwards from the one after the zone's start, one mapped increment each.
    int i = from + 1;
    int j = 0;
    // In split mode 2 the zone's own first crossing is moved as well, by what is left of the
    // shared going after t2 and the shortfall u, plus the first mapped distance.
    if (split == 2) {
        m_inner_cross.MovePoint(from, (g - t2 - u) + x1[0]);
        SetEdgeFromCrossing(from);
        j = 1;
    }
    for (; j < n1 - 1; ++j, ++i) {
        m_inner_cross.MovePoint(i, inc1(j));
        SetEdgeFromCrossing(i);
    }
    // ... the middle step takes both mapped shares of its going ...
    m_inner_cross.MovePoint(M + 1, inc1(n1 - 1) + inc2(n2 - 1));
    SetEdgeFromCrossing(M + 1);
    // ... and the rest of the zone from the middle outwards; the first increment of the
    // second half stays as the gap below the next crossing.
    i = M + 2;
    // The second half's increments are used from its middle end outwards, so the mapping's largest
    // increments land on the goings next to the middle step.
    for (int k = n2 - 2; k >= 1; --k, ++i) {
        m_inner_cross.MovePoint(i, inc2(k));
        SetEdgeFromCrossing(i);
    }
    return 1;
}

int ACWLine::BalanceClassic1(ACWZone& z, int split, double a, double b, double c, double share)
{
    // Only zone kinds with the lowest bit set are accepted.
    if (!(z.m_kind & 1))
        return Fail(u"BalanceClassic1", 2098, z.m_kind, 0.0);
    if (z.m_first < 0 || z.m_last < 0)
        return Fail(u"BalanceClassic1", 2102, z.m_first, z.m_last);
    b = std::clamp(b, 0.0, 100.0);
    c = std::clamp(c, 0.0, 100.0);
    share = std::clamp(share, 0.0, 100.0);
    const double g = m_going;
    int from = z.From(), to = z.To();
    double t1 = 0.0, t2 = 0.0, u = 0.0;
    // Split mode 1 leaves the shared step to the next zone and keeps share percent of a going for
    // this zone. With share 40 and a going of 250, t1 is 100.
    if (split == 1) {
        --to;
        t1 = share * g / 100.0;
    } else if (split == 2) {
        if (from < 0 || from + 1 >= m_inner_cross.m_point_cnt)
            return Fail(u"BalanceClassic1", 2142, from, 0.0);
        const BCArcLinePoint& p0 = m_inner_cross.m_points[from];
        const BCArcLinePoint& p1 = m_inner_cross.m_points[from + 1];
        // Split mode 2 starts one step later. u is how far the shared step's crossing distance
        // falls short of a going, and t2 takes the rest of the going after the share, 150 in the
        // same example. With the same share, t1 + t2 is one going.
        u = g - Dist(p0.x, p0.y, p1.x, p1.y);
        ++from;
        t2 = g - share * g / 100.0;
    }
    // After the split adjustments, the middle step must still lie within the zone, and the zone's
    // end must leave room for the point after it.
    const int M = z.m_middle;
    if (!(from <= M && M <= to && to < m_edge_copy.m_point_cnt - 1 && from >= 0 && to + 1 < m_inner_cross.m_point_cnt))
        return Fail(u"BalanceClassic1", 2142, M, static_cast<double>(to));
    if (!(g > 0.0) || z.m_elem < 0 || z.m_elem >= ACWLINE_MAX_ELEMENTS)
        return Fail(u"BalanceClassic1", 2152, M, g);

    // Where the bisector of the turn crosses the middle step's going.
    const BCArcLinePoint& pm = m_edge_copy.m_points[M];
    const BCArcLinePoint& pn = m_edge_copy.m_points[M + 1];
    const ACWElement& el = m_etab[z.m_elem];
    BCLine chord, bisector;
    // The chord through the middle step's two edge points is intersected with the line from the
    // arc's centre through its chord midpoint.
    chord.SetFromPoints(pm.x, pm.y, pn.x, pn.y);
    bisector.SetFromPoints(el.m_cx, el.m_cy, el.m_mx, el.m_my);
    double px, py;
    if (chord.Intersect(bisector, 1, px, py) != 1)
        return Fail(u"BalanceClassic1", 2152, M, 0.0);
    // E is where that crossing lies along the middle going, as a fraction of the going: 100 from
    // the step point with a going of 250 gives 0.4.
    const double E = Dist(px, py, pm.x, pm.y) / g;
    static const int lines[4] = {2191, 2231, 2264, 2299};
    return ClassicCore(u"BalanceClassic1", lines, from, to, M, E, a, b, c, split, t1, t2, u);
}

int ACWLine::BalanceClassic2(ACWZone& z1, ACWZone& z2, double a, double b, double c)
{
    // Both zones must be turns, and their arcs must be adjacent or have exactly one element
    // between them.
    if (!(z1.m_kind & 1) || !(z2.m_kind & 1))
        return Fail(u"BalanceClassic2", 2425, z1.m_kind, z2.m_kind);
    if (z1.m_first < 0 || z1.m_last < 0 || z2.m_first < 0 || z2.m_last < 0)
        return Fail(u"BalanceClassic2", 2429, z1.m_first, z2.m_first);
    if (z2.m_elem != z1.m_elem + 1 && z2.m_elem != z1.m_elem + 2)
        return Fail(u"BalanceClassic2", 2434, z2.m_elem, z1.m_elem);
    const KCPointAL& ec = m_edge_copy;
    const int N = ec.m_point_cnt;
    const int L = z1.m_last;
    if (z1.m_elem < 0 || z2.m_elem >= ec.m_cnt || L + 2 >= N)
        return Fail(u"BalanceClassic2", 2434, z2.m_elem, static_cast<double>(N));
    const BCArcLineElement& arc1 = ec.m_elements[z1.m_elem];
    const BCArcLineElement& arc2 = ec.m_elements[z2.m_elem];
    // (rx, ry) is the midpoint between the first arc's end and the second arc's start. For
    // adjacent arcs it is their shared point.
    const double rx = (arc1.ex + arc2.sx) / 2.0, ry = (arc1.ey + arc2.sy) / 2.0;
    int M;
    const bool room = z1.m_max_after != 0;
    // Without room between the turns, the middle step is the first turn's last step. When the
    // second turn starts one step later, it is whichever of those two steps lies nearer the join.
    if (!room) {
        if (z2.m_max_before != 0)
            return Fail(u"BalanceClassic2", 2453, z2.m_max_before, 0.0);
        if (z2.m_first == L) {
            M = L;
        } else if (z2.m_first == L + 1) {
            const BCArcLinePoint& a2 = ec.m_points[L + 2];
            const BCArcLinePoint& a0 = ec.m_points[L];
            M = Dist(rx, ry, a2.x, a2.y) < Dist(rx, ry, a0.x, a0.y) ? L + 1 : L;
        } else {
            return Fail(u"BalanceClassic2", 2479, z2.m_first, static_cast<double>(L));
        }
    } else {
        // With room, both turns must report the same gap, with one element between them, and that
        // element's middle step becomes the middle.
        if (z1.m_max_after != z2.m_max_before || z2.m_elem != z1.m_elem + 2)
            return Fail(u"BalanceClassic2", 2487, z1.m_max_after, z2.m_max_before);
        M = m_etab[z1.m_elem + 1].m_middle;
    }
    // The forced middle step is what GetZoneTable reports for every zone until the next Balance.
    m_middle_override = M;
    const int from = z1.From(), to = z2.To();
    if (!(from < M && M < to && to < N - 1 && from >= 0 && to + 1 < m_inner_cross.m_point_cnt) || !(m_going > 0.0))
        return Fail(u"BalanceClassic2", 2501, M, static_cast<double>(to));

    const BCArcLinePoint& pm = ec.m_points[M];
    const BCArcLinePoint& pn = ec.m_points[M + 1];
    double px = rx, py = ry;
    // E is measured at the middle element's chord midpoint when there is room. When both turns
    // meet on one step, it is measured where the line through the join, square to the first arc's
    // end direction, crosses the middle going. Otherwise it is measured at the join itself.
    if (room) {
        const ACWElement& mid = m_etab[z1.m_elem + 1];
        px = mid.m_mx;
        py = mid.m_my;
    } else if (M == L && L == z2.m_first) {
        const double sq = Normalized(arc1.ea + kPi / 2.0);
        BCLine chord, cross;
        chord.SetFromPoints(pm.x, pm.y, pn.x, pn.y);
        cross.SetThroughPointAngle(10000.0, rx, ry, sq, 10000.0);
        if (chord.Intersect(cross, 1, px, py) != 1)
            return Fail(u"BalanceClassic2", 2530, M, 0.0);
    }
    const double E = Dist(px, py, pm.x, pm.y) / m_going;
    static const int lines[4] = {2586, 2601, 2624, 2639};
    return ClassicCore(u"BalanceClassic2", lines, from, to, M, E, a, std::clamp(b, 0.0, 100.0),
                       std::clamp(c, 0.0, 100.0), 0, 0.0, 0.0, 0.0);
}

int ACWLine::Balance()
{
    // Every distribution starts without a forced middle step.
    m_middle_override = -1;
    // With no zones the steps keep the square edges SetWLPoints gave them, and these become the
    // base angles.
    if (!m_zones_valid) {
        CopyBaseAngles();
        return 1;
    }
    KCPointAL& ec = m_edge_copy;
    const int N = ec.m_point_cnt;
    // Steps and edge angles are put back to their square and saved states, and the crossings are
    // searched anew, so repeated calls always start from the same layout.
    for (int i = 0; i < m_point_cnt && i < ACWLINE_MAX_STEPS; ++i)
        m_points[i].value = SquareEdge(i);
    m_inner_cross.m_point_cnt = 0;
    for (int i = 0; i < N && i < ACWLINE_MAX_STEPS; ++i) {
        BCArcLinePoint& p = ec.m_points[i];
        p.value = m_inner_edge_angles[i];
        if (!m_inner_cross.AddRayIntersectionPointInRange(p.elem - 3, p.elem + 3, p.x, p.y, p.z, p.value, p.x, p.y))
            return Fail(u"Balance", 1652, i, p.value);
    }
    if (m_nzones == 0) {
        CopyBaseAngles();
        return 1;
    }

    // Limits run again because zone sides may have changed since SetWLPoints.
    ApplyZoneLimits();
    const int bottom = HasBottomZone();
    // The bottom zone is placed 2, the turns are numbered from 0, and the top zone is placed 3.
    for (int i = 0; i < m_nzones; ++i)
        m_zones[i].m_place = bottom ? (i == 0 ? 2 : i - 1) : i;
    if (HasTopZone())
        m_zones[m_nzones - 1].m_place = 3;

    const double T20 = m_thresholds[0], T100 = m_thresholds[2], T200 = m_thresholds[3];
    // avg is the inner length per going. For example, 3000 over 14 points gives 3000 / 12 = 250.
    const double avg = N > 2 ? m_inner_len / (N - 2) : 0.0;
    m_method_flags = 0;
    // Goings under the first threshold get no winders: all zones are placed 3 and the edges stay
    // square.
    if (avg < T20) {
        for (int i = 0; i < m_nzones; ++i)
            m_zones[i].m_place = 3;
        CopyBaseAngles();
        return 1;
    }
    if (avg < T100) {
        for (int i = 0; i < m_nzones; ++i)
            m_zones[i].m_place = 2;
        // One equidistant spread covers everything. The first zone's copy gets an after count of
        // the last zone's To() minus its own m_last.
        ACWZone all = m_zones[0];
        const ACWZone& last = m_zones[m_nzones - 1];
        all.m_after = last.To() - all.m_last;
        if (!BalanceEquidistant1(all))
            return g_debug_switch ? Fail(u"Balance", 1737, all.From(), all.To()) : 0;
        m_method_flags |= 0x4000000;
        CopyBaseAngles();
        return 1;
    }

    // A method whose failure does not stop the distribution leaves its zone square.
    auto soft = [&](auto&& method) {
        // A soft method that fails puts back the snapshot taken before it and leaves its zone as
        // it was at the start.
        const EdgeSnapshot snap = TakeSnapshot(*this);
        if (method())
            return true;
        RestoreSnapshot(*this, snap);
        return false;
    };
    // The trace lines for the end-zone failures are picked by the number of turns.
    const int top_line = m_nturns == 1 ? 1888 : (m_nturns == 2 ? 2057 : 1776);
    const int btm_line = m_nturns == 1 ? 1877 : (m_nturns == 2 ? 2047 : 1766);

    // With no turns only the two end zones below can take part.
    if (m_nturns == 0) {
        if (m_nzones > 2)
            return Fail(u"Balance", 1753, m_nzones, 0.0);
    } else if (m_nturns == 1) {
        ACWZone& t = m_zones[bottom ? 1 : 0];
        // Each side of the turn counts its straight plus half the inner arc. For example, no
        // straight and an inner arc of 300 give 150.
        const double h = t.m_inner_arc / 2.0;
        const double before = t.m_straight_before + h, after = t.m_straight_after + h;
        if (before >= T100 && after >= T100)
            t.m_flags |= 0x1;
        if (before < T200)
            t.m_flags |= 0x10;
        if (after < T200)
            t.m_flags |= 0x20;
        const int m = m_balance_mode[0];
        // The first matching branch wins. Classic needs both sides at least T100, and increasing
        // is chosen whenever the side before is short. With neither mode nor length matching, the
        // turn stays square.
        if (m == ACWBAL_EQUIDISTANT) {
            if (!BalanceEquidistant1(t))
                return Fail(u"Balance", 1830, t.m_index, 0.0);
            m_method_flags |= 0x1000000;
        } else if ((t.m_flags & 0x1) && m == ACWBAL_CLASSIC) {
            if (!BalanceClassic1(t, 0, Param(8), Param(16), Param(24), 0.0))
                return Fail(u"Balance", 1842, t.m_index, 0.0);
            m_method_flags |= 0x1;
        } else if (before < T100 || m == ACWBAL_INCREASING) {
            if (!BalanceIncr1(t, Param(24)))
                return Fail(u"Balance", 1854, t.m_index, 0.0);
            m_method_flags |= 0x2;
        } else if (after < T100 || m == ACWBAL_DECREASING) {
            // Only the decreasing method is soft; a failure in any other method stops Balance.
            if (soft([&] { return BalanceDecr1(t, Param(16)); }))
                m_method_flags |= 0x4;
        }
    } else {
        const int u = bottom ? 1 : 0;
        ACWZone& t1 = m_zones[u];
        ACWZone& t2 = m_zones[u + 1];
        // Only the outer sides of the two turns are judged against the thresholds. The space
        // between them is judged by the room in steps.
        const double before1 = t1.m_straight_before + t1.m_inner_arc / 2.0;
        const double after2 = t2.m_inner_arc / 2.0 + t2.m_straight_after;
        if (before1 >= T100)
            t1.m_flags |= 0x1;
        if (after2 >= T100)
            t2.m_flags |= 0x1;
        if (before1 < T200)
            t1.m_flags |= 0x10;
        if (after2 < T200)
            t2.m_flags |= 0x20;
        const int room = t1.m_max_after;
        // A gap of fewer than 6 steps is marked on both turns.
        if (room < 6) {
            t1.m_flags |= 0x1000;
            t2.m_flags |= 0x1000;
        }
        const int m1 = m_balance_mode[0], m2 = m_balance_mode[1];
        // Without a gap, or when asked, both turns are balanced as one zone. The gap is split
        // between them, and the first turn's place is shared.
        if (room == 0 || m1 == ACWBAL_JOIN_TURNS) {
            t2.m_place = t1.m_place;
            t2.m_before = room / 2;
            t1.m_after = room - t2.m_before;
            if (soft([&] { return BalanceClassic2(t1, t2, Param(8), Param(16), Param(24)); }))
                m_method_flags |= 0x1000;
        } else {
            // Here the first turn has no decreasing branch and the second turn has no increasing
            // branch. A turn that matches none of its branches stays square.
            int classic_split1 = 0;
            if (m1 == ACWBAL_EQUIDISTANT) {
                if (!BalanceEquidistant1(t1))
                    return Fail(u"Balance", 1952, t1.m_index, 0.0);
                m_method_flags |= 0x1000000;
            } else if ((t1.m_flags & 0x1) && m1 == ACWBAL_CLASSIC) {
                // The first turn splits its classic distribution only when ApplyZoneLimits found a
                // shared step. The second splits only if the first did, so the two halves of the
                // shared going add up.
                const int split = m_split_step > 0 ? 1 : 0;
                if (!BalanceClassic1(t1, split, Param(8), Param(16), Param(24), Param(32)))
                    return Fail(u"Balance", 1972, t1.m_index, 0.0);
                m_method_flags |= 0x1;
                if (split) {
                    m_method_flags |= 0x200;
                    classic_split1 = 1;
                }
            } else if (before1 < T100 || m1 == ACWBAL_INCREASING) {
                if (!BalanceIncr1(t1, Param(24)))
                    return Fail(u"Balance", 1986, t1.m_index, 0.0);
                m_method_flags |= 0x2;
            }
            if (m2 == ACWBAL_EQUIDISTANT) {
                if (!BalanceEquidistant1(t2))
                    return Fail(u"Balance", 1999, t2.m_index, 0.0);
                m_method_flags |= 0x2000000;
            } else if ((t2.m_flags & 0x1) && m2 == ACWBAL_CLASSIC) {
                const int split = (m_split_step > 0 && classic_split1) ? 2 : 0;
                // The second turn reads its own parameter set; only the share of the shared step
                // is common to both turns.
                if (!BalanceClassic1(t2, split, Param(9), Param(17), Param(25), Param(32)))
                    return Fail(u"Balance", 2019, t2.m_index, 0.0);
                m_method_flags |= 0x100;
            } else if (after2 < T100 || m2 == ACWBAL_DECREASING) {
                if (soft([&] { return BalanceDecr1(t2, Param(17)); }))
                    m_method_flags |= 0x400;
            }
        }
    }

    // End zones.
    if (bottom) {
        // End zones are balanced last, after the turns. Their flags are set outright, replacing
        // anything set before.
        m_zones[0].m_flags = 0x110;
        if (!BalanceDbtm(m_zones[0], Param(26)))
            return Fail(u"Balance", btm_line, 0, 0.0);
    }
    if (HasTopZone()) {
        ACWZone& t = m_zones[m_nzones - 1];
        t.m_flags = 0x120;
        if (!BalanceDtop(t, Param(19)))
            return Fail(u"Balance", top_line, m_nzones - 1, 0.0);
    }
    // The final edge angles become the base for later rotations.
    CopyBaseAngles();
    return 1;
}
