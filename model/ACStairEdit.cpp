// Edits after the winder distribution: turning a single step edge, moving a winding zone's
// boundary by one step, a fresh distribution; and the walking-line values that project files
// keep (parameters, edge angles, base angles, rotations, tags).

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACPlaneMath.h"
#include "model/ACStair.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-6;

// A straight segment from (x1, y1) to (x2, y2). Stations are distances measured from the first
// point.
struct Seg {
    double x1, y1, x2, y2;
    double Length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// Station on the segment's line where the line through (px, py) with direction (dx, dy)
// crosses it; false when they are parallel.
bool CrossStation(const Seg& s, double px, double py, double dx, double dy, double& t)
{
    const double L = s.Length();
    if (L < kTol)
        return false;
    // A unit direction makes the station t a length along the segment, not a fraction of it.
    const double ux = (s.x2 - s.x1) / L, uy = (s.y2 - s.y1) / L;
    // Cross product of the segment direction and d; zero means the lines are parallel.
    const double den = ux * dy - uy * dx;
    if (std::fabs(den) < 1e-12)
        return false;
    // s.p1 + t u = p + k d
    t = ((px - s.x1) * dy - (py - s.y1) * dx) / den;
    return true;
}

// Station of the crossing with the line through two points, or false.
bool CrossThrough(const Seg& s, double ax, double ay, double bx, double by, double& t)
{
    if (std::hypot(bx - ax, by - ay) < kTol)
        return false;
    // The crossing counts only inside the segment, with kTol of slack at each end.
    return CrossStation(s, ax, ay, bx - ax, by - ay, t) && t >= -kTol && t <= s.Length() + kTol;
}

}  // namespace

// The segment along the inner side over which edge i may swing, shortened so that the edge
// cannot cross its neighbours. False when step i has no walking-line point.
static bool NosingSegment(const ACStair& st, int i, Seg& seg)
{
    // The segment first runs between the inner points of edges i−1 and i+1, or the inner side's
    // start or end when there is no such point. It is then cut where lines from the walking-line
    // point w reach the outer points of those edges. The crossing toward outer i−1 becomes the
    // end, and the crossing toward outer i+1 (or the outer end) becomes the start.
    const ACWLine& wl = st.m_wline;
    const BCArcLinePoint* w = wl.GetPoint(i);
    if (!w)
        return false;
    const BCArcLine& inner = st.m_shapes.m_inner_steps;
    const BCArcLine& outer = st.m_shapes.m_outer_steps;
    const BCArcLinePoint* a = inner.GetPoint(i - 1);
    const BCArcLinePoint* b = inner.GetPoint(i + 1);
    seg.x1 = a ? a->x : inner.m_start_x;
    seg.y1 = a ? a->y : inner.m_start_y;
    seg.x2 = b ? b->x : inner.m_end_x;
    seg.y2 = b ? b->y : inner.m_end_y;
    // A zero-length segment is still reported as found; the callers check its length.
    if (seg.Length() < kTol)
        return true;
    // Both cuts take their stations on the uncut segment, so the first cut cannot shift the
    // second.
    const Seg orig = seg;
    const double L = orig.Length();
    const double ux = (orig.x2 - orig.x1) / L, uy = (orig.y2 - orig.y1) / L;
    double t = 0.0;
    if (const BCArcLinePoint* o = outer.GetPoint(i - 1))
        if (CrossThrough(orig, w->x, w->y, o->x, o->y, t)) {
            seg.x2 = orig.x1 + t * ux;
            seg.y2 = orig.y1 + t * uy;
        }
    const BCArcLinePoint* on = outer.GetPoint(i + 1);
    const double ox = on ? on->x : outer.m_end_x;
    const double oy = on ? on->y : outer.m_end_y;
    if (CrossThrough(orig, w->x, w->y, ox, oy, t)) {
        seg.x1 = orig.x1 + t * ux;
        seg.y1 = orig.y1 + t * uy;
    }
    return true;
}

// Always returns 1. When step i has no walking-line point, length and position stay 0.
int ACStair::GetNosingRotationRange(int i, double& length, double& position)
{
    length = 0.0;
    position = 0.0;
    Seg seg{};
    if (!NosingSegment(*this, i, seg))
        return 1;
    length = seg.Length();
    const BCArcLinePoint* w = m_wline.GetPoint(i);
    double t = 0.0;
    // The current edge leaves w in direction (sin value, cos value), so value is an angle from the
    // y axis. Position is the station where this edge meets the segment.
    if (length >= kTol && CrossStation(seg, w->x, w->y, std::sin(w->value), std::cos(w->value), t) && t >= -kTol &&
        t <= length + kTol) {
        // Only the ray in front of the walking-line point counts.
        const double px = seg.x1 + t * (seg.x2 - seg.x1) / length, py = seg.y1 + t * (seg.y2 - seg.y1) / length;
        // A non-negative dot product with the edge direction means the crossing lies ahead of w.
        // Otherwise position stays 0.
        if ((px - w->x) * std::sin(w->value) + (py - w->y) * std::cos(w->value) >= 0.0)
            position = std::clamp(t, 0.0, length);
    }
    return 1;
}

int ACStair::SetNosingRotation(int i, double& length, double position)
{
    Seg seg{};
    if (!NosingSegment(*this, i, seg))
        return 0;
    length = seg.Length();
    if (length < kTol)
        return 0;
    // Example: position 900 on a 600 mm segment becomes 600, the segment's end.
    const double d = std::clamp(position, 0.0, length);
    const double px = seg.x1 + d * (seg.x2 - seg.x1) / length;
    const double py = seg.y1 + d * (seg.y2 - seg.y1) / length;
    const int n = std::min(m_wline.m_edge_copy.GetPointCount(), ACSTAIR_STEP_VALUES_MAX);
    // Edge 0, and indices at or beyond n, store no rotation, but the steps are still rebuilt.
    if (i > 0 && i < n) {
        const BCArcLinePoint* w = m_wline.GetPoint(i);
        // The rotation is kept relative to the step's base angle. atan2(dx, dy) measures from the
        // y axis, like the getter's direction.
        m_wline.m_rotations[i] = acplane::Normalized(std::atan2(px - w->x, py - w->y) - m_wline.m_base_angles[i]);
        m_wline.m_rot_valid = 1;
    }
    // Step records first, then steps, then construction and banister, each built from the one
    // before.
    m_wline.UpdateStepRecords();
    SetSteps();
    CalculateConstructionAndBanister(0, 1);
    return 1;
}

// Each output array needs room for ACWLINE_MAX_ZONES entries. Returns the number of valid zones,
// or 0 when the zones are not valid.
int ACStair::GetWindingZoneTable(int* first, int* last, int* middle, int* place, int* index, int& split) const
{
    int table[ACWLINE_MAX_ZONES][5];
    m_wline.GetZoneTable(table, split);
    const int nz = m_wline.m_zones_valid ? std::clamp(m_wline.m_nzones, 0, ACWLINE_MAX_ZONES) : 0;
    for (int z = 0; z < ACWLINE_MAX_ZONES; ++z) {
        first[z] = table[z][0];
        last[z] = table[z][1];
        middle[z] = table[z][2];
        place[z] = table[z][3];
        index[z] = z < nz ? table[z][4] : z;  // rows not in use carry their own number
    }
    return nz;
}

// Moves the boundary of a winding zone at step s by one step (see the rules in order).
static void EditZone(ACWLine& wl, ACWZone* zone, int s)
{
    // The zone must be one of the first m_nzones entries of wl.m_zones. Its index comes from
    // pointer difference, and anything outside that range changes nothing.
    if (!wl.m_zones_valid || !zone)
        return;
    const int nz = std::clamp(wl.m_nzones, 0, ACWLINE_MAX_ZONES);
    const int idx = static_cast<int>(zone - wl.m_zones);
    if (idx < 0 || idx >= nz)
        return;
    ACWZone& z = *zone;
    ACWZone* prev = idx > 0 ? &wl.m_zones[idx - 1] : nullptr;
    ACWZone* next = idx + 1 < nz ? &wl.m_zones[idx + 1] : nullptr;
    const int N = wl.m_edge_copy.GetPointCount();
    const int F = z.m_first, L = z.m_last;
    const bool top_with_turn = z.m_kind == ACWZONE_TOP && wl.m_nturns >= 1;
    const bool btm_with_turn = z.m_kind == ACWZONE_BOTTOM && wl.m_nturns >= 1;

    // Takes one step from the previous zone if its range reaches step reach. It comes from a
    // positive after count; failing that, a bottom zone starting below s may drop to a negative
    // after count.
    auto shrink_prev_after = [&](int reach) {
        if (!prev || prev->To() < reach)
            return;
        if (prev->m_after >= 1)
            prev->m_after -= 1;
        else if (prev->m_kind == ACWZONE_BOTTOM && prev->m_first < s)
            prev->m_after -= 1;
    };

    // Only the first matching rule applies, in this order: s on the lower boundary at step N−2; s
    // on the upper boundary (grow after); s on the lower boundary elsewhere (grow before); s on
    // the last step inside the upper end (shrink after); s on the first step inside the lower end
    // (shrink before). Growing needs the count to be below its maximum.
    if (s == N - 2 && s == F - z.m_before && z.m_before < z.m_max_before) {
        if (top_with_turn) {
            // A top zone behind a turn grows only when the previous zone ends below s + 1. The
            // neighbour itself is left alone.
            if (!prev || prev->To() < s + 1)
                z.m_before += 1;
        } else {
            z.m_before += 1;
            shrink_prev_after(s - 1);
        }
    } else if (s == L + z.m_after && z.m_after < z.m_max_after) {
        if (btm_with_turn) {
            // Likewise, a bottom zone before a turn grows only when the next zone starts above s +
            // 1.
            if (!next || s + 1 < next->From())
                z.m_after += 1;
        } else {
            z.m_after += 1;
            if (next) {
                if (z.m_kind == ACWZONE_TURN_FIRST) {
                    if (next->From() <= s) {
                        if (next->m_before > 0)
                            next->m_before -= 1;
                        wl.m_split_step = s + 1;
                    }
                } else if (z.m_kind != ACWZONE_BOTTOM && next->From() <= s + 1) {
                    if (next->m_before >= 1)
                        next->m_before -= 1;
                    else if (next->m_kind == ACWZONE_TOP && next->m_last > s)
                        next->m_before -= 1;
                }
            }
        }
    } else if (s == F - z.m_before && z.m_before < z.m_max_before) {
        if (top_with_turn) {
            if (!prev || prev->To() < s + 1)
                z.m_before += 1;
        } else {
            z.m_before += 1;
            if (prev) {
                // A later-turn zone takes the step only from a positive after count of a previous
                // zone reaching s.
                if (z.m_kind == ACWZONE_TURN_LATER) {
                    if (prev->To() >= s && prev->m_after >= 1)
                        prev->m_after -= 1;
                } else {
                    shrink_prev_after(s - 1);
                }
            }
        }
    } else if (z.m_after > 0 && s == L + z.m_after - 1) {
        z.m_after -= 1;
        // Giving back a step restores one step of a negative before count in a following top zone.
        if (next && next->m_kind == ACWZONE_TOP && next->m_before < 0)
            next->m_before += 1;
    } else if (z.m_before > 0 && s == F - z.m_before + 1) {
        z.m_before -= 1;
        if (prev && prev->m_kind == ACWZONE_BOTTOM && prev->m_after < 0)
            prev->m_after += 1;
    }

    // Split step between two turns.
    wl.m_split_step = -1;
    // Recomputed after every edit: with exactly two turn zones where the first ends at the step
    // the second starts on, that shared step is the split step.
    if (wl.m_nturns == 2) {
        ACWZone* t1 = nullptr;
        ACWZone* t2 = nullptr;
        for (int k = 0; k < nz; ++k) {
            ACWZone& c = wl.m_zones[k];
            if (c.m_kind != ACWZONE_TURN && c.m_kind != ACWZONE_TURN_FIRST && c.m_kind != ACWZONE_TURN_LATER)
                continue;
            (t1 ? t2 : t1) = &c;
        }
        if (t1 && t2 && t1->To() == t2->From())
            wl.m_split_step = t2->From();
    }
}

static void ClearRotations(ACWLine& wl)
{
    // Rotations belong to the old edges, so a new distribution drops them all.
    std::fill(std::begin(wl.m_rotations), std::end(wl.m_rotations), 0.0);
    wl.m_rot_valid = 0;
}

int ACStair::ChangeWindingZoneAtStep(ACWZone* zone, int s)
{
    EditZone(m_wline, zone, s);
    // Returns -5 when balancing fails, -6 when the steps cannot be set, -7 when construction
    // fails, and 0 on success.
    if (!m_wline.Balance())
        return -5;
    ClearRotations(m_wline);
    if (SetSteps() != 0)
        return -6;
    if (CalculateConstructionAndBanister(0, 1) != 0)
        return -7;
    return 0;
}

// Returns 1 only when balancing, steps and construction all succeed; otherwise 0.
int ACStair::RebalanceAndRecalc()
{
    if (!m_wline.Balance())
        return 0;
    ClearRotations(m_wline);
    if (SetSteps() != 0)
        return 0;  // the steps could not be rebuilt: the command restores its copy
    return CalculateConstructionAndBanister(0, 1) == 0 ? 1 : 0;
}

// --- Saved walking-line parameters ---

namespace {

// Buffer positions of the 15 real zone parameters: three groups of four and one of three, starting
// at 8, 16, 24 and 32.
constexpr int kZoneParamPos[15] = {8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27, 32, 33, 34};

// The integer walking-line parameters, each with its position in the parameter buffer.
template <class WLine, class F>
void ForWLineIntParams(WLine& w, F f)
{
    // The same position map serves both reading and writing, since the template takes a const or a
    // non-const walking line.
    f(4, w.m_balance_mode[0]);
    f(5, w.m_balance_mode[1]);
    f(9, w.m_end_method[0]);
    f(10, w.m_end_method[1]);
    for (int z = 0; z < ACWLINE_MAX_ZONES; ++z) {
        f(32 + z, w.m_zones[z].m_before);
        f(64 + z, w.m_zones[z].m_after);
    }
}

// The real walking-line parameters, each with its position in the parameter buffer.
template <class WLine, class F>
void ForWLineDoubleParams(WLine& w, F f)
{
    for (int k = 0; k < 15; ++k)
        f(kZoneParamPos[k], w.m_params[k]);
    for (int k = 0; k < 4; ++k)
        f(64 + k, w.m_thresholds[k]);
}

}  // namespace

int ACStair::GetWLineIntParams(int* buf, int n) const
{
    n = std::clamp(n, 0, ACSTAIR_WLINE_PARAMS);
    std::fill(buf, buf + n, 0);
    ForWLineIntParams(m_wline, [&](int pos, int v) {
        if (pos < n)
            buf[pos] = v;
    });
    return 1;
}

int ACStair::SetWLineIntParams(const int* buf, int n)
{
    n = std::clamp(n, 0, ACSTAIR_WLINE_PARAMS);
    ForWLineIntParams(m_wline, [&](int pos, int& v) {
        if (pos < n)
            v = buf[pos];
    });
    return 1;
}

int ACStair::GetWLineDoubleParams(double* buf, int n) const
{
    n = std::clamp(n, 0, ACSTAIR_WLINE_PARAMS);
    std::fill(buf, buf + n, 50.0);
    ForWLineDoubleParams(m_wline, [&](int pos, double v) {
        if (pos < n)
            buf[pos] = v;
    });
    return 1;
}

int ACStair::SetWLineDoubleParams(const double* buf, int n)
{
    n = std::clamp(n, 0, ACSTAIR_WLINE_PARAMS);
    ForWLineDoubleParams(m_wline, [&](int pos, double& v) {
        if (pos < n)
            v = buf[pos];
    });
    return 1;
}

// --- Per-step values ---

namespace {

// Values to write: the step count for solutions, the measured count otherwise, at most 128.
int StepValueCount(const ACStair& s)
{
    // Calculation mode 1 writes one value per walking-line point; other modes write one per
    // measured step.
    const int n = s.m_info.m_calc_mode == 1 ? s.m_wline.GetPointCount() : s.m_meas_cnt;
    return std::clamp(n, 0, ACSTAIR_STEP_VALUES_MAX);
}

template <class Get>
int CopyOut(const ACStair& s, double* buf, Get get)
{
    const int n = StepValueCount(s);
    // Example: 12 measured steps and 10 walking-line points write 12 values, the last two being 0.
    const int have = std::clamp(s.m_wline.GetPointCount(), 0, ACSTAIR_STEP_VALUES_MAX);
    for (int i = 0; i < n; ++i)
        buf[i] = i < have ? get(i) : 0.0;
    return n;
}

}  // namespace

int ACStair::GetStepEdgeAngles(double* buf) const
{
    return CopyOut(*this, buf, [&](int i) { return m_wline.m_points[i].value; });
}

int ACStair::GetStepBaseAngles(double* buf) const
{
    return CopyOut(*this, buf, [&](int i) { return m_wline.m_base_angles[i]; });
}

int ACStair::GetStepRotations(double* buf) const
{
    return CopyOut(*this, buf, [&](int i) { return m_wline.m_rotations[i]; });
}

namespace {

// Number of step points taking values, or -1 when fewer values are given.
int StepPointsFor(const ACWLine& wl, int count)
{
    const int n = std::clamp(wl.GetPointCount(), 0, ACSTAIR_STEP_VALUES_MAX);
    // A negative result makes the setters' loops skip and return -1, so too short a buffer changes
    // nothing.
    return count < n ? -1 : n;
}

}  // namespace

int ACStair::SetStepEdgeAngles(const double* values, int count)
{
    const int n = StepPointsFor(m_wline, count);
    for (int i = 0; i < n; ++i)
        m_wline.m_points[i].value = values[i];
    return n;
}

int ACStair::SetStepBaseAngles(const double* values, int count)
{
    const int n = StepPointsFor(m_wline, count);
    for (int i = 0; i < n; ++i)
        m_wline.m_base_angles[i] = values[i];
    return n;
}

int ACStair::SetStepRotations(const double* values, int count)
{
    const int n = StepPointsFor(m_wline, count);
    for (int i = 0; i < n; ++i)
        m_wline.m_rotations[i] = values[i];
    return n;
}

int ACStair::SetStepIntProps(const int* values, int count)
{
    const int n = StepPointsFor(m_wline, count);
    for (int i = 0; i < n; ++i)
        m_wline.m_points[i].data = values[i];
    return n;
}
