/*
 * Keeps the two control-point lists of a stringer (upper edge and lower edge) laid along a
 * reference tread profile and rebuilds the stringer from them. Each upper list starts with one end
 * record and each lower list with two, placed before the sorted records; adds go through
 * FindReference, which picks the list and the step a station and height belong to. CreateLateral
 * and CreateSaddled fill both lists from the profile, the edit methods add, select, move and
 * delete records, and every change that succeeds ends in Recalc. FinishStringer chooses between
 * rebuilding the lists and only moving the lower end records.
 */
#include "model/ACStrings.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/BCGeom.h"

namespace {

// Builds a point record; the caller decides which list it goes into and where.
ACStringsControlPoint Record(double station, double height, int flags, int ref, int tag)
{
    ACStringsControlPoint p;
    p.m_kind = ACSTR_POINT_KIND;
    p.m_flags = flags;
    p.m_ref = ref;
    p.m_tag = tag;
    p.m_station = station;
    p.m_height = height;
    return p;
}

// Inserts a record into list[first .. n-1] in station order.
void InsertSorted(ACStringsControlPoint* list, std::int32_t& n, int first, const ACStringsControlPoint& p)
{
    // Shifts larger stations up one slot; a record with an equal station lands after the ones
    // already there. The list needs room for n + 1 records.
    int i = n;
    while (i > first && list[i - 1].m_station > p.m_station) {
        list[i] = list[i - 1];
        --i;
    }
    list[i] = p;
    ++n;
}

}  // namespace

ACStrings::ACStrings()
{
    for (BCArcLine* p : {&m_ref_profile, &m_side_path, &m_railing_path}) {
        p->AllocElements(5);
        p->AllocPoints(ACSTR_PROFILE_POINTS);
    }
    m_upper_edge.AllocElements(512);
    m_lower_edge.AllocElements(512);
    m_work1.AllocElements(256);
    m_work2.AllocElements(256);
    for (int k = 0; k < 5; ++k) {
        m_upper_sections[k].AllocElements(512);
        m_lower_sections[k].AllocElements(512);
    }
}

double ACStrings::RefLength() const { return m_ref_profile.GetLength(); }

// Profile points alternate: even indexes are front points, odd ones rear points. Above the tread
// of the last front point at or before the station, it returns 1 with that step; otherwise it
// returns 0 with the step after the last rear point passed.
int ACStrings::FindReference(double station, double height, int& index) const
{
    const BCArcLine& r = m_ref_profile;
    int front = -1;
    for (int i = 0; i < r.m_point_cnt; i += 2)
        if (r.m_points[i].dist < station + BC_TOL)
            front = i;
    const double tread = front >= 0 ? r.m_points[front].z : m_base_h;
    // Example: front points at 0 and 250 and station 300 give front 2; a height above that point's
    // z returns step 1.
    if (height > tread) {
        index = front >= 0 ? front / 2 : -1;
        return 1;
    }
    int rear = -1;
    for (int i = 1; i < r.m_point_cnt; i += 2)
        if (station > r.m_points[i].dist + BC_TOL)
            rear = i;
    // Example: rear points at 250 (index 1) and 500 (index 3) and station 300 give rear 1, so step
    // 1.
    if (rear >= 0)
        index = (rear + 1) / 2;
    else
        index = (r.m_point_cnt > 0 && station < r.m_points[0].dist) ? -1 : 0;
    return 0;
}

int ACStrings::AddUpper(double station, int ref, int tag)
{
    // Index 0 holds the upper end record, so an empty list cannot take points.
    if (m_simple || m_nupper == 0 || m_nupper >= ACSTR_MAX_POINTS)
        return 0;
    if (ref == ACSTR_FREE)
        FindReference(station, m_base_h + m_storey_h + 1000000.0, ref);
    int same = 0;
    // Refuses a third record on the same step and any record closer than m_min_ctrl_dist to
    // another one.
    for (int i = 1; i < m_nupper; ++i) {
        if (m_upper[i].m_ref == ref)
            ++same;
        if (std::fabs(m_upper[i].m_station - station) < m_min_ctrl_dist)
            return 0;
    }
    if (same >= 2)
        return 0;
    if (m_nupper > 1 && station < m_upper[1].m_station + m_min_ctrl_dist)
        return 0;
    double h = m_base_h;
    if (ref >= 0 && 2 * ref < m_ref_profile.m_point_cnt)
        h = m_ref_profile.m_points[2 * ref].z;
    InsertSorted(m_upper, m_nupper, 1, Record(station, h, 0, ref, tag));
    return 1;
}

int ACStrings::AddLower(double station, int ref, int tag)
{
    // Both lower end records at indexes 0 and 1 must exist first.
    if (m_nlower < 2 || m_nlower >= ACSTR_MAX_POINTS)
        return 0;
    if (ref == ACSTR_FREE)
        FindReference(station, m_base_h - 1000000.0, ref);
    int same = 0;
    for (int i = 2; i < m_nlower; ++i) {
        if (m_lower[i].m_ref == ref)
            ++same;
        if (std::fabs(m_lower[i].m_station - station) < m_min_ctrl_dist)
            return 0;
    }
    if (same >= 2)
        return 0;
    if (m_nlower > 2 && station < m_lower[2].m_station + m_min_ctrl_dist)
        return 0;
    // Below the tread it belongs to; before the first tread the lower floor, beyond the last one
    // the upper floor, the step the stair climbs last (a point there keeps the lower edge on the
    // flight's pitch up to the head cut instead of dropping it to the foot).
    double h = m_base_h - m_tread_d;
    if (ref >= 0 && 2 * ref + 1 < m_ref_profile.m_point_cnt)
        h = m_ref_profile.m_points[2 * ref + 1].z - m_tread_d;
    else if (ref >= 0 && m_ref_profile.m_point_cnt > 0)
        h = m_base_h + m_storey_h - m_tread_d;
    InsertSorted(m_lower, m_nlower, 2, Record(station, h, 0, ref, tag));
    return 1;
}

int ACStrings::AddControlPoint(double station, double height)
{
    int ref = -1;
    const int upper = FindReference(station, height, ref);
    const int ok = upper ? AddUpper(station, ref, 0) : AddLower(station, ref, 0);
    if (!ok)
        return 0;
    Recalc();
    return 1;
}

void ACStrings::SelectControlPoint(int i, int upper)
{
    DeselectAllControlPoints();
    // Selection is exclusive; an index out of range leaves nothing selected.
    if (upper && i >= 0 && i < m_nupper)
        m_upper[i].m_flags |= ACSTR_SELECTED;
    else if (!upper && i >= 0 && i < m_nlower)
        m_lower[i].m_flags |= ACSTR_SELECTED;
}

void ACStrings::DeselectAllControlPoints()
{
    for (int i = 0; i < m_nupper; ++i)
        m_upper[i].m_flags &= ~ACSTR_SELECTED;
    for (int i = 0; i < m_nlower; ++i)
        m_lower[i].m_flags &= ~ACSTR_SELECTED;
}

void ACStrings::DeleteSelectedControlPoints()
{
    // Records before first are always kept, and the flags of the first and last record are
    // cleared, so neither of them is ever removed.
    auto sweep = [](ACStringsControlPoint* list, std::int32_t& n, int first) {
        if (n < 1)
            return;
        list[0].m_flags &= ~ACSTR_SELECTED;
        list[n - 1].m_flags &= ~ACSTR_SELECTED;
        int w = first;
        for (int i = first; i < n; ++i) {
            const bool removable = i <= n - 2 && (list[i].m_flags & ACSTR_SELECTED);
            if (!removable)
                list[w++] = list[i];
        }
        // w never exceeds n; the list shrinks by the number of records dropped.
        n = std::min<std::int32_t>(n, w);
    };
    sweep(m_upper, m_nupper, 2);
    sweep(m_lower, m_nlower, 3);
    Recalc();
}

int ACStrings::SelectedIndex(int upper) const
{
    const ACStringsControlPoint* list = upper ? m_upper : m_lower;
    const int n = upper ? m_nupper : m_nlower;
    for (int i = 0; i < n; ++i)
        if (list[i].m_flags & ACSTR_SELECTED)
            return i;
    return -1;
}

int ACStrings::MoveSelectedControlPointBy(double x) { return MoveSelectedControlPointTo(1, x); }

int ACStrings::MoveSelectedControlPointTo(int relative, double x)
{
    // The upper list is searched first, and only one selected record moves.
    for (int upper = 1; upper >= 0; --upper) {
        const int i = SelectedIndex(upper);
        if (i < 0)
            continue;
        ACStringsControlPoint* list = upper ? m_upper : m_lower;
        const int n = upper ? m_nupper : m_nlower;
        const int first = upper ? 1 : 2;  // first movable record
        const double s = relative ? list[i].m_station + x : x;
        const double sp = m_min_ctrl_dist;
        // Records in front of first are end records and move with no range or spacing checks.
        if (i >= first) {
            // The new station must stay within the profile length widened by the two allowed
            // overhangs, keep m_min_ctrl_dist to both neighbours and to every other record, and
            // stay inside the list's first and last record.
            if (s < -m_max_ctrl_dist0 || s > RefLength() + m_max_ctrl_dist1)
                return 0;
            const double below = i > first ? list[i - 1].m_station : -1000000.0;
            const double above = i < n - 1 ? list[i + 1].m_station : 1000000.0;
            if (s < below + sp || s > above - sp)
                return 0;
            if (i > first && s < list[first].m_station + sp)
                return 0;
            if (i < n - 1 && s > list[n - 1].m_station - sp)
                return 0;
            for (int j = first; j < n; ++j)
                if (j != i && std::fabs(list[j].m_station - s) < sp)
                    return 0;
        }
        const double delta = s - list[i].m_station;
        list[i].m_station = s;
        // The two lower end records move as a pair: moving record 0 from -100 to -50 moves record
        // 1 from 200 to 250.
        if (!upper && i == 0 && n > 1)
            list[1].m_station += delta;
        Recalc();
        return 1;
    }
    return 0;
}

int ACStrings::CreateLateral(double a, double b)
{
    // Both lists are rebuilt from scratch; earlier user points are lost.
    m_nupper = m_nlower = 0;
    const BCArcLine& r = m_ref_profile;
    const double len = RefLength();
    m_upper[m_nupper++] = Record(len, m_base_h, ACSTR_UPPER_END, ACSTR_FREE, 0);
    // The default points are placed even in simple mode, which only refuses the user's adds.
    const int simple = m_simple;
    m_simple = 0;
    AddUpper(-300.0, ACSTR_FREE, 0);
    m_simple = simple;
    // Simple mode adds only one point, at the second-to-last profile point; otherwise there is one
    // point on each front point.
    if (m_simple) {
        if (r.m_point_cnt >= 2) {
            m_simple = 0;
            AddUpper(r.m_points[r.m_point_cnt - 2].dist, ACSTR_FREE, 0);
            m_simple = simple;
        }
    } else {
        for (int i = 0; i < r.m_point_cnt; i += 2)
            AddUpper(r.m_points[i].dist, ACSTR_FREE, 0);
    }
    // Moves record 1 onto the line through records 2 and 3 at record 1's height. Example: base 0,
    // p at (0, 170) and q at (250, 340) give 0 + (0 - 170) * 250 / 170 = -250.
    if (m_nupper > 3 && std::fabs(m_upper[3].m_height - m_upper[2].m_height) > BC_TOL) {
        const ACStringsControlPoint &p = m_upper[2], &q = m_upper[3];
        m_upper[1].m_station =
            p.m_station + (m_upper[1].m_height - p.m_height) * (q.m_station - p.m_station) / (q.m_height - p.m_height);
    }

    m_lower[m_nlower++] = Record(a, m_base_h, ACSTR_LOWER_END, ACSTR_FREE, 0);
    m_lower[m_nlower++] = Record(b, m_base_h, ACSTR_LOWER_END, ACSTR_FREE, 0);
    AddLower(-30.0, ACSTR_FREE, 0);
    // last_rear becomes the highest odd index, the rear point of the last step; it is skipped
    // unless there is a top exit.
    int last_rear = r.m_point_cnt - 1;
    if (last_rear % 2 == 0)
        --last_rear;
    for (int i = 1; i < r.m_point_cnt; i += 2)
        if (m_top_exit != 0 || i != last_rear)
            AddLower(r.m_points[i].dist, ACSTR_FREE, 0);
    if (m_nlower < 4)
        AddLower(RefLength(), ACSTR_FREE, 0);
    // Moves record 2 to where the line through records 3 and 4 reaches record 2's height plus
    // m_tread_d.
    if (m_nlower > 4 && std::fabs(m_lower[4].m_height - m_lower[3].m_height) > BC_TOL) {
        const ACStringsControlPoint &p = m_lower[3], &q = m_lower[4];
        const double target = m_lower[2].m_height + m_tread_d;
        m_lower[2].m_station =
            p.m_station + (target - p.m_height) * (q.m_station - p.m_station) / (q.m_height - p.m_height);
    }
    return Recalc();
}

int ACStrings::CreateSaddled(const double* depths, double a, double b)
{
    m_nupper = m_nlower = 0;
    const BCArcLine& r = m_ref_profile;
    m_upper[m_nupper++] = Record(RefLength(), m_base_h, ACSTR_UPPER_END, ACSTR_FREE, 0);
    const int simple = m_simple;
    m_simple = 0;
    AddUpper(-300.0, ACSTR_FREE, 0);
    m_simple = simple;
    m_lower[m_nlower++] = Record(a, m_base_h, ACSTR_LOWER_END, ACSTR_FREE, 0);
    m_lower[m_nlower++] = Record(b, m_base_h, ACSTR_LOWER_END, ACSTR_FREE, 0);
    // Each lower point carries its profile element as tag, so the depth lookup below can pick a
    // depth per element.
    if (r.m_point_cnt > 0)
        AddLower(r.m_points[0].dist, -1, r.m_points[0].elem);
    for (int i = 1; i < r.m_point_cnt; i += 2)
        AddLower(r.m_points[i].dist, ACSTR_FREE, r.m_points[i].elem);
    if (m_nlower < 4)
        AddLower(RefLength(), ACSTR_FREE, 0);
    if (depths) {
        // The tag picks one of three depths (tag / 2, clamped to 0..2); a zero depth falls back to
        // depths[0].
        auto depth = [&](int tag) {
            const double v = depths[std::clamp(tag / 2, 0, 2)];
            return v == 0.0 ? depths[0] : v;
        };
        const int last = m_nlower - 1;
        const ACStringsControlPoint tail = m_lower[last];
        // Walks backwards, so each insert lands after index i and leaves the records still to
        // visit in place; it adds a point one depth after each record whose gap to the next is
        // wider than that depth.
        for (int i = last - 1; i >= 2; --i) {
            const double dp = depth(m_lower[i].m_tag);
            if (m_lower[i + 1].m_station - m_lower[i].m_station > dp + BC_TOL)
                AddLower(m_lower[i].m_station + dp, ACSTR_FREE, m_lower[i].m_tag);
        }
        // tail is copied before the loop, so the last point follows the record that was last
        // before any inserts.
        AddLower(tail.m_station + depth(tail.m_tag), ACSTR_FREE, tail.m_tag);
    }
    return Recalc();
}

// m_recalculated is set even when Rebuild fails.
int ACStrings::Recalc()
{
    const int r = Rebuild();
    m_recalculated = 1;
    return r;
}

// Maps the bottom tread option to an end code; only lateral options 1 and 2 set wall_height.
// Values out of range get the default code.
int StringerBottomEndCode(int btmtread, bool lateral, bool& wall_height)
{
    wall_height = false;
    if (!lateral) {
        switch (btmtread) {
        case 1: return 4100;
        case 2: return 260;
        case 3: return 1028;
        case 4: return 8200;
        default: return 2056;
        }
    }
    switch (btmtread) {
    case 1: wall_height = true; return 4100;
    case 2: wall_height = true; return 4097;
    case 3: return 260;
    case 4: return 1028;
    case 5: return 257;
    case 6: return 8200;
    case 7: return 2056;
    default: return 514;
    }
}

void FinishStringer(ACStrings& s, int reset, bool saddled, const double* depths, double a, double b)
{
    int r = 0;
    // Without reset the user's control points stay, and only the two lower end records move to a
    // and b.
    if (reset) {
        r = saddled ? s.CreateSaddled(depths, a, b) : s.CreateLateral(a, b);
    } else {
        if (s.m_nlower >= 2) {
            s.m_lower[0].m_station = a;
            s.m_lower[1].m_station = b;
        }
        r = s.Recalc();
    }
    // The edges kept by a failed rebuild belong to the construction before: a stringer that
    // cannot be built on the new one has none, as the same stair opened from its file has none.
    if (r != 0)
        s.ClearResults();
}
