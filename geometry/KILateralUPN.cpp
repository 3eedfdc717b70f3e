/*
 * Derives the U-channel stringer lines of each flight and side from a construction's stringer
 * lines, and serves them as developed side views: x is the station along the top line and y the
 * height. Create copies the construction's top lines and rebuilds the back-face top lines by
 * offsetting the front ones (BackFaces). It then derives each lower line beneath its top line
 * (DeriveLower), which records in m_lower_top the top point each lower point belongs to and leaves
 * its foot and end marks in m_value1 and m_value2. GetSegmentLine, GetSegmentOutline and
 * GetArcLine build their corners through Segment, which pairs TopCorner with LowerCorner and reads
 * those marks and the foot corners stored past a lower line's counted points. The segment queries
 * answer only once Create has set m_created, and they read the bound construction through
 * m_constr.
 */
#include "geometry/KILateralUPN.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BCGeom.h"
#include "model/ACConstr.h"

namespace {

// Below this a station difference, run, rise or cosine counts as zero.
constexpr double kTol = 1e-6;

// Types 1 and 2 both begin a sloped part, so the corner rules treat them alike.
bool Sloped(int type) { return type == 1 || type == 2; }

// Cosine, sine and the derived measures of a rise angle for a stringer of depth h.
struct Slope {
    double c = 1.0, s = 0.0, ch = 1.0, sh = 0.0, dv = 0.0, dm = 0.0;
    // Fills the cosine and sine, the half-angle cosine ch and sine sh, the vertical depth dv = h /
    // c and the mitre length dm = h / ch. Example: 60 degrees and h = 200 give c = 0.5, s = 0.866,
    // ch = 0.866, sh = 0.5, dv = 400 and dm = 230.9. When c is at or below kTol, dv falls back to
    // h; the max keeps rounding from producing the root of a negative number.
    void Set(double angle, double h)
    {
        c = std::cos(angle);
        s = std::sin(angle);
        ch = std::sqrt((1.0 + c) / 2.0);
        sh = std::sqrt(std::max(0.0, (1.0 - c) / 2.0));
        dv = c > kTol ? h / c : h;
        dm = ch > kTol ? h / ch : h;
    }
    // Rise per unit of run.
    double Tan() const { return c > kTol ? s / c : 0.0; }
};

// Station of a plan point along a line (its foot on the line, negative behind the start).
double Along(const BCLine& l, double x, double y) { return (x - l.m_x1) * l.m_sin + (y - l.m_y1) * l.m_cos; }

// Side 0 picks the inner sets and any other side the outer ones; back picks the back face.
int TopSet(int side, int back)
{
    return side == 0 ? (back ? KILATUPN_INNER_BACK_TOP : KILATUPN_INNER_TOP)
                     : (back ? KILATUPN_OUTER_BACK_TOP : KILATUPN_OUTER_TOP);
}

// Each lower set sits four past its top set, matching the layout of the KILATUPN_* constants
// (inner top 0 to inner lower 4, outer back top 3 to outer back lower 7).
int LowerSet(int side, int back) { return TopSet(side, back) + 4; }

}  // namespace

const KCPointLine* KILateralUPN::GetTopLine(int side, int flight, int back) const
{
    // The flight is bounded both by m_nflights and by the three stored flights; m_created is not
    // checked here.
    if (side < 0 || side > 1 || flight < 0 || flight >= m_nflights || flight >= 3)
        return nullptr;
    return &m_lines[TopSet(side, back)][flight];
}

const KCPointLine* KILateralUPN::GetLowerLine(int side, int flight, int back) const
{
    if (side < 0 || side > 1 || flight < 0 || flight >= m_nflights || flight >= 3)
        return nullptr;
    return &m_lines[LowerSet(side, back)][flight];
}

int KILateralUPN::Create(const double (&turn_angles)[2], const ACConstr& constr, int nflights, int nwlines)
{
    (void)turn_angles;
    m_constr = &constr;
    // Clamping to 0..3 keeps every per-flight loop inside the three-flight arrays.
    m_nflights = std::clamp(nflights, 0, 3);
    m_nwlines = nwlines;
    // Cleared before the kind check, so an early return leaves the object uncreated, while
    // m_constr and m_nflights already refer to the new input.
    m_created = 0;
    if (constr.m_type != 3 || !constr.m_lat_profile)
        return 0;
    for (int f = 0; f < 3; ++f)
        m_rise_alpha[f] = constr.m_rise_alpha[f];
    // m_flag_a switches the first flight's start to the floor-height rule in DeriveLower; m_flag_b
    // turns off the raised top end. The m_nflights > 0 test keeps the index off -1.
    m_flag_a = constr.m_wline_count[0] < 2 ? 1 : 0;
    m_flag_b = m_nflights > 0 && constr.m_wline_count[m_nflights - 1] < 1 ? 1 : 0;

    // A bottom-tread option from 1 to 8 picks the start and end modes from these tables; any other
    // value gives mode 0 for both.
    static constexpr int kStart[9] = {0, 3, 4, 1, 2, 0, 2, 2, 0};
    static constexpr int kEnd[9] = {0, 2, 2, 0, 0, 0, 1, 1, 1};
    const int b = constr.m_btmtread;
    m_start_mode = b >= 1 && b <= 8 ? kStart[b] : 0;
    m_end_mode = b >= 1 && b <= 8 ? kEnd[b] : 0;

    // These point at the construction's own back lines, not at the copies cleared below, so the
    // step marks in SegmentPath still see their points.
    m_inner_back_src = constr.m_lp_lines[1];
    m_outer_back_src = constr.m_lp_lines[3];
    // Only point counts and marks are cleared. The back-top lines therefore keep the
    // construction's ends, direction and length, which BackFaces snaps the joints to; the lower
    // lines take their geometry in DeriveLower.
    for (int f = 0; f < 3; ++f) {
        for (int g = 0; g < 4; ++g)
            m_lines[g][f] = constr.m_lp_lines[g][f];
        for (int set : {KILATUPN_INNER_BACK_TOP, KILATUPN_OUTER_BACK_TOP, KILATUPN_INNER_LOWER,
                        KILATUPN_INNER_BACK_LOWER, KILATUPN_OUTER_LOWER, KILATUPN_OUTER_BACK_LOWER}) {
            m_lines[set][f].m_npoints = 0;
            m_lines[set][f].m_value1 = m_lines[set][f].m_value2 = 0;
        }
    }

    // The foot distance: the overlap beyond the first tread's start on the outer back line,
    // measured along the outer top line.
    m_foot_dist = 0.0;
    // The outer back line's second point is pushed forward by the first overlap, in the inner back
    // top line's direction (only that line's direction is read, since its points are already
    // cleared). Its station on the outer top line becomes m_foot_dist. With fewer than two points
    // the distance stays 0, which rules out the cut foot in DeriveLower.
    const KCPointLine& ob = constr.m_lp_lines[3][0];
    if (ob.m_npoints >= 2) {
        const KCPointLine& ibt = m_lines[KILATUPN_INNER_BACK_TOP][0];
        const double px = ob.m_points[1].x + constr.m_overlap[0] * ibt.m_sin;
        const double py = ob.m_points[1].y + constr.m_overlap[0] * ibt.m_cos;
        m_foot_dist = Along(m_lines[KILATUPN_OUTER_TOP][0], px, py);
    }

    // Must run before DeriveLower, which derives the back lower lines from the back-top lines
    // built here.
    BackFaces();

    // Both faces of a side share the front top line's last index, by which GetSegmentCount counts
    // segments. The first lower line that fails aborts with a trace and leaves m_created at 0.
    for (int f = 0; f < m_nflights; ++f) {
        m_last_index[f][0] = m_lines[KILATUPN_INNER_TOP][f].m_npoints - 1;
        m_last_index[f][1] = m_lines[KILATUPN_OUTER_TOP][f].m_npoints - 1;
        for (int side = 0; side < 2; ++side)
            for (int back = 0; back < 2; ++back)
                if (!DeriveLower(f, TopSet(side, back), LowerSet(side, back)))
                    return KCErrReturnB(u"KILateralUPN", u"Create", __LINE__, f, 0.0);
    }
    m_created = 1;
    return 1;
}

int KILateralUPN::BackFaces()
{
    // The back face lies one profile width m_b from the front; a negative construction direction
    // mirrors it to the other side.
    const double w = m_constr->m_profile.m_b;
    const int dir = m_constr->m_dir >= 0 ? 1 : -1;
    for (int side = 0; side < 2; ++side) {
        const int front_set = side == 0 ? KILATUPN_INNER_TOP : KILATUPN_OUTER_TOP;
        const int back_set = front_set + 1;
        // All three flights are offset, whatever m_nflights is; a flight without front points gets
        // an empty back line.
        for (int f = 0; f < 3; ++f) {
            // Along treats (m_sin, m_cos) as a line's direction. For a front line running along +y
            // (sin 0, cos 1) with dir 1, the offset is (-w, 0), to the left.
            const KCPointLine& front = m_lines[front_set][f];
            KCPointLine& back = m_lines[back_set][f];
            // The flange width to the left of the front line's direction.
            const double dx = -w * dir * front.m_cos, dy = w * dir * front.m_sin;
            back.m_npoints = 0;
            for (int i = 0; i < front.m_npoints; ++i) {
                const BCLinePoint& p = front.m_points[i];
                // Each point takes the front point's station before UpdateSignedStations runs.
                if (BCLinePoint* q = back.AddPoint(p.flag, p.type, p.x + dx, p.y + dy, p.z))
                    q->station = p.station;
            }
            back.UpdateSignedStations();
        }
        // Each back line ends and starts on its own line at the joints.
        for (int f = 0; f + 1 < m_nflights; ++f) {
            // At each joint the back line of flight f is made to end exactly at its line end, and
            // that of flight f + 1 to start at its line start, so the back faces of neighbouring
            // flights meet.
            KCPointLine& a = m_lines[back_set][f];
            KCPointLine& b = m_lines[back_set][f + 1];
            if (a.m_npoints >= 2) {
                BCLinePoint& last = a.m_points[a.m_npoints - 1];
                const BCLinePoint& prev = a.m_points[a.m_npoints - 2];
                const double diff = a.m_length - last.station;
                const double run = last.station - prev.station;
                const double rise = last.z - prev.z;
                // A rising last segment is lengthened to the line end along its slope. Example:
                // station 900 of length 1000, previous point at 600 and 150 lower: z rises by 150
                // * 100 / 300 = 50.
                if (std::fabs(diff) > kTol && rise > kTol && std::fabs(run) > kTol)
                    last.z += rise * diff / run;
                last.x = a.m_x2;
                last.y = a.m_y2;
                last.station = a.m_length;
            }
            if (b.m_npoints >= 2) {
                BCLinePoint& first = b.m_points[0];
                const BCLinePoint& next = b.m_points[1];
                const double run = next.station - first.station;
                const double rise = next.z - first.z;
                // The first point is brought back to station 0 along the first segment's rise.
                // Example: first station 100, next at 400 and 150 higher: z drops by 150 / 300 *
                // 100 = 50.
                if (std::fabs(first.station) > kTol && rise > kTol && std::fabs(run) > kTol)
                    first.z -= rise / run * first.station;
                first.x = b.m_x1;
                first.y = b.m_y1;
                first.station = 0.0;
            }
        }
    }
    return 1;
}

int KILateralUPN::DeriveLower(int f, int top_set, int lower_set)
{
    const ACConstr& c = *m_constr;
    KCPointLine& T = m_lines[top_set][f];
    KCPointLine& L = m_lines[lower_set][f];
    // map[k] will hold the index of the top point that lower point k belongs to; LowerCorner finds
    // lower corners through it.
    std::int16_t* map = m_lower_top[lower_set - 4][f];
    // The lower line takes the top line's geometry but none of its points. An empty top line
    // leaves it empty and counts as success.
    L.CopyGeometry(T);
    L.m_npoints = 0;
    L.m_value1 = L.m_value2 = 0;
    const int n = T.m_npoints;
    if (n == 0)
        return 1;
    const double h = c.m_str_height;
    const double floor = c.m_floor_z;
    Slope a;
    a.Set(m_rise_alpha[f], h);

    // A lower point beneath top point i, `forward` along the line and `down` below it.
    auto add = [&](int i, double forward, double down) {
        const BCLinePoint& t = T.m_points[i];
        // forward moves along the top line's direction (m_sin, m_cos). The map entry is written
        // only when AddPoint succeeds, so it stays aligned with the point count.
        if (L.AddPoint(0, t.type, t.x + forward * T.m_sin, t.y + forward * T.m_cos, t.z - down))
            map[L.m_npoints - 1] = static_cast<std::int16_t>(i);
    };

    // First point.
    const int t0 = T.m_points[0].type;
    // A later flight's first point drops h under a horizontal start and dv under a type 1 slope; a
    // start of type 2 or 4 gets no lower point of its own.
    if (f > 0) {
        if (t0 == 3)
            add(0, 0.0, h);
        else if (t0 == 1)
            add(0, 0.0, a.dv);
    } else {
        const int m = m_start_mode;
        // Start mode 0 on a slope puts the lower point at the top point's height, h / s forward,
        // where the lower edge dv below comes up to it. Example: 30 degrees and h = 200 give 400.
        // Mode 2 goes h forward; modes 1, 3 and 4 drop by last_drop.
        auto by_mode = [&](double last_drop) {
            if (m == 0 && a.s > kTol)
                add(0, h / a.s, 0.0);
            else if (m == 0)
                add(0, 0.0, a.dv);  // a level first flight: h / s has no meaning
            else if (m == 2)
                add(0, h, 0.0);
            else
                add(0, 0.0, last_drop);
        };
        // With m_flag_a, the start rule applies only when the outer top line's second point stands
        // more than h above the floor (end mode 0), or more than h plus m_dfloor (end mode 1). It
        // then drops h rather than dv. Otherwise, and in any case in end mode 2, the point drops
        // straight down by h.
        if (!m_flag_a) {
            by_mode(a.dv);
        } else {
            const KCPointLine& ot = m_lines[KILATUPN_OUTER_TOP][0];
            const double above = ot.m_npoints >= 2 ? ot.m_points[1].z - floor : 0.0;
            if ((above > h && m_end_mode == 0) || (above > h + c.m_dfloor && m_end_mode == 1))
                by_mode(h);
            else
                add(0, 0.0, h);
        }
    }

    // Corners.
    for (int j = 1; j <= n - 2; ++j) {
        // A corner's lower point depends on the type before it and its own type. A change between
        // horizontal and sloped is mitred dm * sh forward and h down (30 degrees, h = 200: 200 *
        // tan 15 = 53.6). A vertical before a slope or a horizontal goes h forward. Horizontal to
        // horizontal drops straight down. Other pairs, such as slope to slope, get no lower point.
        const int tp = T.m_points[j - 1].type, tj = T.m_points[j].type;
        // From such a change on, the second rise angle also serves the last point and the end
        // rules below.
        if (m_nflights == 1 && m_nwlines == 2 && tp == 3 && tj == 2)
            a.Set(m_rise_alpha[1], h);  // the second walking line's slope from here on
        if ((tp == 3 && Sloped(tj)) || (Sloped(tp) && tj == 3))
            add(j, a.dm * a.sh, h);
        else if (tp == 4 && Sloped(tj))
            add(j, h, h * (a.ch - a.sh) / (a.ch + a.sh));
        else if (tp == 4 && tj == 3)
            add(j, h, h);
        else if (tp == 3 && tj == 3)
            add(j, 0.0, h);
    }
    // Last point.
    if (n >= 2)
        add(n - 1, 0.0, T.m_points[n - 1].type == 3 ? h : a.dv);
    // The last point above drops h under a horizontal part and dv otherwise. Stations are
    // refreshed here because the cut-end test compares them.
    L.UpdateSignedStations();

    // Index of the lower point of top point i, or -1.
    auto lower_of = [&](int i) {
        for (int k = 0; k < L.m_npoints; ++k)
            if (map[k] == i)
                return k;
        return -1;
    };

    // Cut end: the last lower segment would run backwards.
    const int m = L.m_npoints;
    // m is the count before the foot corners, which are later stored past it uncounted. A cut end
    // applies when the lower point of the second-last top point lies past the last lower point, so
    // the last lower segment would run backwards. That point then takes the top end point's
    // position and station, both heights are rebuilt from the top's last segment length, and bit 1
    // is set. A level slope (c = 1) is skipped, since 1 - c divides.
    const int ln2 = n >= 2 ? lower_of(n - 2) : -1;
    if (ln2 >= 0 && ln2 < m - 1) {
        BCLinePoint& p2 = L.m_points[ln2];
        BCLinePoint& p1 = L.m_points[m - 1];
        const BCLinePoint& te = T.m_points[n - 1];
        if (p2.station - p1.station > kTol && 1.0 - a.c > 1e-12) {
            const double len = te.station - T.m_points[n - 2].station;
            p2.x = te.x;
            p2.y = te.y;
            p2.station = te.station;
            p2.z = te.z - a.dv + len * a.Tan();
            p1.z = te.z - len * a.s / (1.0 - a.c);
            L.m_value2 = 1;
        }
    }
    // Raised end: a short level top end carries the slope's lower edge on.
    if (f == m_nflights - 1 && !m_flag_b && c.m_toptread == 1 && n >= 2 && T.m_points[n - 2].type == 3 && ln2 >= 0 &&
        ln2 < m - 1) {
        // Stations are refreshed because a cut end may have moved a point. Example: d = 300 at 30
        // degrees rises 173, which is below h - 10 = 190 for h = 200, so the last lower point is
        // raised by 173 and bit 2 is set; GetSegmentCount then counts one segment fewer.
        L.UpdateSignedStations();
        const double d = L.m_points[m - 1].station - L.m_points[ln2].station;
        if (d > kTol && d * a.Tan() < h - 10.0) {
            L.m_points[m - 1].z += d * a.Tan();
            L.m_value2 |= 2;
        }
    }

    // Foot at the floor.
    if (f == 0 && c.m_btmtread < 4 && !m_flag_a && m >= 2) {
        // The first lower segment is cut with the floor at t = (floor - z0) / dz, accepted up to
        // 10000 length units beyond either end. Example: heights 300 and 900 over 1000 of station,
        // with the floor at 0, give t = -0.5 and a foot station 500 before the first point. A
        // level segment, a crossing farther out or no room for four more corners returns 0, and
        // Create traces it.
        BCLinePoint& l0 = L.m_points[0];
        const BCLinePoint& l1 = L.m_points[1];
        const double dz = l1.z - l0.z, ds = l1.station - l0.station;
        const double len = std::hypot(ds, dz);
        if (std::fabs(dz) < 1e-9 || len < 1e-9)
            return 0;  // parallel to the floor
        const double t = (floor - l0.z) / dz;
        if (t < -10000.0 / len || t > 1.0 + 10000.0 / len)
            return 0;  // no crossing within the lengthened segment
        if (m + 4 > KCPointLine::kCapacity)
            return 0;  // no room for the foot corners
        const double si = l0.station + t * ds;
        l0.x = L.XAtStation(si);
        l0.y = L.YAtStation(si);
        l0.z = floor;
        l0.station = si;
        // The four foot corners go into the entries after the m counted points, where Segment
        // reads them as F0..F3 without changing the count.
        BCLinePoint* foot = L.m_points + m;
        BCLinePoint& top0 = T.m_points[0];
        auto at_floor = [&](BCLinePoint p) {
            p.z = floor;
            return p;
        };
        // The floor foot is marked -3, with a message, when it lies before the line start or the
        // top start lies below the floor; otherwise it is marked 3. Its corners are the floor
        // under the top start, the top start, the first lower point now on the floor, and the
        // floor under the top start again.
        auto check = [&]() {
            const bool bad = si < -kTol || top0.z < floor - kTol;
            if (bad)
                OutputMessage(KILATUPN_FOOT_MESSAGE);
            L.m_value1 = bad ? -3 : 3;
            foot[0] = at_floor(top0);
            foot[1] = top0;
            foot[2] = l0;
            foot[3] = at_floor(top0);
        };
        // Modes 3 and 4 cut the foot at m_foot_dist when the floor crossing lies beyond it. The
        // first lower point is pulled back to that station along its slope, the top start is moved
        // forward and up by the same distance, and the mark is 1 (mode 3) or 2 (mode 4). Otherwise
        // mode 3 falls back to a floor foot and mode 4 keeps no foot; mode 1 gives a floor foot,
        // modes 0 and 2 none.
        const int mode = m_start_mode;
        if (mode == 3 || mode == 4) {
            const double e = si - m_foot_dist;
            if (e > kTol && m_foot_dist > 0.0) {
                l0.station = si - e;
                l0.x = L.XAtStation(l0.station);
                l0.y = L.YAtStation(l0.station);
                l0.z -= e * a.Tan();
                L.m_value1 = mode == 3 ? 1 : 2;
                BCLinePoint q = top0;
                q.x += m_foot_dist * T.m_sin;
                q.y += m_foot_dist * T.m_cos;
                q.z += m_foot_dist * a.Tan();
                q.station = top0.station + m_foot_dist;
                foot[0] = top0;
                foot[1] = q;
                foot[2] = at_floor(q);
                foot[3] = at_floor(top0);
                // The top line's first point itself is replaced, so later outlines start at the
                // cut.
                top0 = q;
                top0.station = std::hypot(q.x - T.m_x1, q.y - T.m_y1);
            } else if (mode == 3) {
                check();
            }
        } else if (mode == 1) {
            check();
        }
    }
    return 1;
}

KILateralUPN::Corner KILateralUPN::TopCorner(int side, int flight, int back, int i) const
{
    const BCLinePoint& p = m_lines[TopSet(side, back)][flight].m_points[i];
    return {p.station, p.z};
}

KILateralUPN::Corner KILateralUPN::LowerCorner(int side, int flight, int back, int i) const
{
    const int set = LowerSet(side, back);
    const KCPointLine& L = m_lines[set][flight];
    const std::int16_t* map = m_lower_top[set - 4][flight];
    for (int k = 0; k < L.m_npoints; ++k)
        if (map[k] == i)
            return {L.m_points[k].station, L.m_points[k].z};
    // No corner of its own: the lower edge where the top point stands.
    const double s = m_lines[TopSet(side, back)][flight].m_points[i].station;
    return {s, L.GetZAtStation(s)};
}

int KILateralUPN::GetSegmentCount(int side, int flight) const
{
    if (!m_created || side < 0 || side > 1 || flight < 0 || flight >= m_nflights)
        return -1;
    const int k = m_last_index[flight][side];
    // Segments run between top points, so a piece whose last index is k has k of them. It has one
    // fewer when the front lower line's end was raised, because the last top segment is folded
    // into the one before it. Both faces use the front's mark. Example: 6 top points give 5, or 4
    // when raised.
    return (m_lines[LowerSet(side, 0)][flight].m_value2 & 2) ? k - 1 : k;
}

int KILateralUPN::Segment(int side, int flight, int j, int back, int outline, SegmentCorners& out) const
{
    const int k = GetSegmentCount(side, flight);
    if (k < 0 || j < 0 || j >= k)
        return 0;
    const KCPointLine& T = m_lines[TopSet(side, back)][flight];
    const KCPointLine& L = m_lines[LowerSet(side, back)][flight];
    const int n = T.m_npoints, m = L.m_npoints;
    if (j + 1 >= n || m < 1)
        return 0;
    const int foot = L.m_value1, endm = L.m_value2;
    auto Tc = [&](int i) { return TopCorner(side, flight, back, i); };
    auto Lc = [&](int i) { return LowerCorner(side, flight, back, i); };
    auto Fc = [&](int i) { return Corner{L.m_points[m + i].station, L.m_points[m + i].z}; };
    const Corner last_lower{L.m_points[m - 1].station, L.m_points[m - 1].z};

    // A row runs forward along the top and back along the lower edge. At most six corners, plus
    // one inserted below, fit into c[10].
    Corner row[6];
    int nrow = 0;
    out.end_kind = KILATUPN_END_LOWER;
    const bool first = flight == 0 && j == 0;
    // The first segment of the first flight takes the foot corners. A cut foot runs from F0 to F2,
    // with F3 added for mark 1. A floor foot starts at the top start and closes over F0.
    if (first && (foot == 1 || foot == 2)) {
        row[nrow++] = Fc(0);
        row[nrow++] = Tc(1);
        row[nrow++] = Lc(1);
        row[nrow++] = Lc(0);
        row[nrow++] = Fc(2);
        if (foot == 1)
            row[nrow++] = Fc(3);
    } else if (first && (foot == 3 || foot == -3)) {
        row[nrow++] = Tc(0);
        row[nrow++] = Tc(1);
        row[nrow++] = Lc(1);
        row[nrow++] = Lc(0);
        row[nrow++] = Fc(0);
    } else if (j == k - 1 && (endm & 1)) {
        // A cut last segment is the triangle of its two top corners and the last lower point.
        row[nrow++] = Tc(j);
        row[nrow++] = Tc(j + 1);
        row[nrow++] = last_lower;
        out.end_kind = KILATUPN_END_CUT;
    } else {
        row[nrow++] = Tc(j);
        row[nrow++] = Tc(j + 1);
        row[nrow++] = Lc(j + 1);
        row[nrow++] = Lc(j);
    }

    out.n = 0;
    // lower_from is the index in out.c where the lower corners begin; GetArcLine uses it to add
    // only the first segment's lower and foot corners.
    out.lower_from = 2;
    // Example: the row Tc j, Tc j+1, Lc j+1, Lc j becomes Tc j, Tc j+1, Tc n-1, last lower, Lc j,
    // with Lc j+1 dropped.
    if (flight == m_nflights - 1 && j == k - 1 && (endm & 2)) {
        // Carried on over the raised top end; the row's third corner is left out.
        out.c[out.n++] = row[0];
        out.c[out.n++] = row[1];
        out.c[out.n++] = Tc(n - 1);
        out.c[out.n++] = last_lower;
        out.lower_from = 3;
        for (int i = 3; i < nrow; ++i)
            out.c[out.n++] = row[i];
        out.end_kind = KILATUPN_END_TOP;
    } else if (j == k - 2 && (endm & 1)) {
        // Before a cut end: on to the top end (or, within the piece, to the mitre).
        out.c[out.n++] = row[0];
        out.c[out.n++] = row[1];
        // This corner is the only difference between the line and the outline of this segment.
        out.c[out.n++] = outline ? last_lower : Tc(n - 1);
        out.lower_from = 3;
        for (int i = 2; i < nrow; ++i)
            out.c[out.n++] = row[i];
        out.end_kind = KILATUPN_END_TOP;
    } else {
        for (int i = 0; i < nrow; ++i)
            out.c[out.n++] = row[i];
    }

    // The back face of a later flight is shifted by the previous flight's difference of back
    // and front line lengths.
    if (back && flight > 0) {
        const int p = flight - 1;
        const int front_set = TopSet(side, 0), back_set = TopSet(side, 1);
        const double dx = m_lines[back_set][p].m_length - m_lines[front_set][p].m_length;
        for (int i = 0; i < out.n; ++i)
            out.c[i].x -= dx;
    }
    return 1;
}

int KILateralUPN::SegmentPath(int side, int flight, int j, KCPointAL& path, int back, int outline) const
{
    // Emptied first, so any failure hands back an empty path.
    path.Reset();
    SegmentCorners sc;
    if (!Segment(side, flight, j, back, outline, sc))
        return 0;
    const KCPointLine& T = m_lines[TopSet(side, back)][flight];
    const int t = T.m_points[j].type;
    // The start direction follows the type of top point j: pi/2 minus the rise angle on a slope,
    // pi/2 on a horizontal part, and 0 otherwise.
    const double start_dir = Sloped(t) ? BCNormalizeAngle(BC_PI / 2.0 - m_rise_alpha[flight]) : t == 3 ? BC_PI / 2.0 : 0.0;
    path.SetStart(sc.c[0].x, sc.c[0].z, start_dir);
    bool ok = true;
    // Every corner is tried even after a LineTo fails, and the path closes back to the first
    // corner.
    for (int i = 1; i < sc.n; ++i)
        ok = path.LineTo(sc.c[i].x, sc.c[i].z) && ok;
    ok = path.LineTo(sc.c[0].x, sc.c[0].z) && ok;
    path.m_end_kind = sc.end_kind;
    if (!ok) {
        path.Reset();
        return 0;
    }

    // Step marks: the treads that reach into the outline's x range.
    double xmin = sc.c[0].x, xmax = sc.c[0].x;
    for (int i = 1; i < sc.n; ++i) {
        xmin = std::min(xmin, sc.c[i].x);
        xmax = std::max(xmax, sc.c[i].x);
    }
    // Treads come from the side's construction back line and are placed by their stations on the
    // front top line, whichever face is drawn. A tread is marked when its start lies in [xmin,
    // xmax) or it spans xmin. Its two points are the start and the end plus the first overlap,
    // both at the tread start's height.
    const KCPointLine& steps = (side == 0 ? m_inner_back_src : m_outer_back_src)[flight];
    const KCPointLine& front = m_lines[TopSet(side, 0)][flight];
    const double overlap = m_constr->m_overlap[0];
    for (int i = 1; i < steps.m_npoints; ++i) {
        const BCLinePoint& p0 = steps.m_points[i - 1];
        const BCLinePoint& p1 = steps.m_points[i];
        const double s0 = Along(front, p0.x, p0.y);
        const double s1 = Along(front, p1.x, p1.y);
        if ((xmin <= s0 && s0 < xmax) || (s0 <= xmin && xmin <= s1)) {
            for (double x : {s0, s1 + overlap}) {
                if (BCArcLinePoint* q = path.AddPoint(x, p0.z, 0.0, 0))
                    q->data = p0.type;
            }
        }
    }
    return 1;
}

int KILateralUPN::GetSegmentLine(int side, int flight, int j, KCPointAL& path, int back) const
{
    return SegmentPath(side, flight, j, path, back, 0);
}

int KILateralUPN::GetSegmentOutline(int side, int flight, int j, KCPointAL& path, int back) const
{
    return SegmentPath(side, flight, j, path, back, 1);
}

int KILateralUPN::GetArcLine(BCArcLine& path, int side, int flight) const
{
    const int k = GetSegmentCount(side, flight);
    if (k < 0)
        return 0;
    // The room grows with the segment count: k = 3 asks for 72 elements.
    const int need = 4 * (2 * k + 12);
    if (path.m_element_cap < need)
        path.AllocElements(need);
    // Counts are reset but the previous start is kept, so an empty piece returns an empty path
    // with its old start.
    path.m_cnt = 0;
    path.m_point_cnt = 0;
    path.SetStart(path.m_start_x, path.m_start_y, path.m_start_angle);
    if (k == 0)
        return 1;
    SegmentCorners first, last;
    // The middle segments are built only to check that each one exists; their corners are not
    // used.
    if (!Segment(side, flight, 0, 0, 1, first) || !Segment(side, flight, k - 1, 0, 1, last))
        return 0;
    for (int j = 1; j + 1 < k; ++j) {
        SegmentCorners sc;
        if (!Segment(side, flight, j, 0, 1, sc))
            return 0;
    }
    path.SetStart(first.c[0].x, first.c[0].z, 0.0);
    bool ok = true;
    auto to = [&](Corner c) { ok = path.LineTo(c.x, c.z) && ok; };
    if (k == 1) {
        for (int i = 1; i < first.n; ++i)
            to(first.c[i]);
        to(first.c[0]);
        return ok ? 1 : 0;
    }
    // The outline runs along top corners 1..k, round the top end by its kind, and back along lower
    // corners down to 1. It then goes over the first segment's corners past lower_from. Example: a
    // plain first segment Tc0, Tc1, Lc1, Lc0 has lower_from 2, so only Lc0 is added, since Lc1
    // already came from the loop.
    const int n = m_lines[TopSet(side, 0)][flight].m_npoints;
    for (int i = 0; i < k; ++i)
        to(TopCorner(side, flight, 0, i + 1));
    int back_from = k - 1;
    // A cut end turns down at the lower corner of top point k - 1, so the walk back starts one
    // point earlier.
    if (last.end_kind == KILATUPN_END_LOWER) {
        to(LowerCorner(side, flight, 0, k));
    } else if (last.end_kind == KILATUPN_END_TOP) {
        to(TopCorner(side, flight, 0, n - 1));
        to(last.c[3]);  // the raised end
    } else {
        to(LowerCorner(side, flight, 0, k - 1));
        back_from = k - 2;
    }
    for (int i = back_from; i >= 1; --i)
        to(LowerCorner(side, flight, 0, i));
    for (int i = first.lower_from + 1; i < first.n; ++i)
        to(first.c[i]);
    to(first.c[0]);
    return ok ? 1 : 0;
}

void NormalArcLine(BCArcLine& path)
{
    // A path already starting at pi/2 is left alone; the exact comparison means any leftover
    // angle, however small, still rotates it.
    const double turn = BCNormalizeAngle(BC_PI / 2.0 - path.m_start_angle);
    if (turn != 0.0)
        path.RotateAbout(1000.0, 1000.0, turn);
}
