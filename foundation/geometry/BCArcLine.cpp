/*
 * Builds, edits, measures and transforms arc-line paths. A path is a chain of elements, each
 * starting where the one before ends: straights (a == 0, r is the length), pure turns (r == 0, a
 * is the turn) and circular arcs (radius r, signed sweep a, positive clockwise). A path can also
 * carry a point list whose records name the element they lie on. AppendElement is the one place
 * that derives an element's start, end, end direction and centre from the running end state
 * (m_end_x, m_end_y, m_end_angle), so SetStart, Reverse, MirrorX, MergeRuns and the offsets reset
 * that state and lay the elements again from their r and a. Storage goes through the BCRecordList
 * helpers with fixed capacities, and an append into a full list adds nothing. Points are placed by
 * station, by chord from the previous point or by ray intersection, and are measured back through
 * OffsetInElement.
 */
#include "foundation/geometry/BCArcLine.h"

#include "foundation/geometry/BCRecordList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/geometry/BCArc.h"
#include "foundation/geometry/BCGeom.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/core/KCOutput.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Length and angle tolerance used throughout: radii and turns below it become 0, and places closer
// than it count as the same.
constexpr double kTol = 1e-6;

// Doubles alike bit for bit.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// False for 0, NaN and either infinity.
bool NonZeroFinite(double x) { return x != 0.0 && std::isfinite(x); }

// A pi turned round: subtract pi from a non-negative angle, add it to a negative one.
double TurnedRound(double a)
{
    // Example: 0.5 becomes NormAngle(0.5 - pi), about -2.64, and -0.5 becomes about 2.64; Reverse
    // uses it to face back along the old end direction.
    return BCArcLine::NormAngle(a >= 0.0 ? a - kPi : a + kPi);
}

// The step after k lowerings of top by dec, each rounded as it is made (s = s - dec, k times),
// without making them one by one: within one binade of s every lowering takes off the same
// whole number of the binade's spacings (dec in spacings, rounded to the nearest, a tie to the
// even one once s is even), so the lowerings that stay inside it are taken at once and only a
// step into the next binade, or a tie from an odd s, is made as it stands.
double LoweredStep(double top, double dec, std::int64_t k)
{
    // The loop ends when every lowering is made or the step is no longer above 0, so a step that
    // reached 0 or below is returned as it is.
    double s = top;
    while (k > 0 && s > 0.0) {
        int e = 0;
        std::frexp(s, &e);
        // frexp gives s = m * 2^e with m in [0.5, 1), so the binade is [2^(e-1), 2^e) and a 53-bit
        // significand spaces it by 2^(e-53).
        const double u = std::ldexp(1.0, e - 53);  // spacing of s's binade [2^(e-1), 2^e)
        const double q = dec / u;                  // exact: u is a power of two
        // Subnormal steps, and a q so large that counting in whole spacings would not stay exact,
        // are lowered by one ordinary subtraction.
        if (!std::isnormal(s) || !std::isnormal(u) || !(q < 4e15)) {
            s -= dec;
            --k;
            continue;
        }
        // How many spacings s lies above the binade's lower bound; the parity of this count is the
        // parity of s's significand, which decides ties.
        const std::int64_t spacings = static_cast<std::int64_t>((s - std::ldexp(1.0, e - 1)) / u);
        const bool tie = q - std::floor(q) == 0.5;
        // Lowering j stays in the binade while (j - 1) d + q <= spacings.
        const std::int64_t room = spacings - static_cast<std::int64_t>(std::ceil(q));
        // A first lowering that could leave the binade, or a tie from an odd significand, is made
        // directly; e.g. s = 1.0 sits on its binade's bound (spacings 0), so room is negative and
        // s - dec is computed as it stands, landing in [0.5, 1).
        if (room < 0 || (tie && spacings % 2 != 0)) {
            s -= dec;
            --k;
            continue;
        }
        // s is a whole number of spacings, so s - dec rounds to s - d * u with d = q rounded half
        // to even, the same as the default rounding of the subtraction when s is even.
        const std::int64_t d = static_cast<std::int64_t>(std::nearbyint(q));
        if (d == 0)
            return s;  // a lowering no longer changes the step
        // The first lowering and room / d more fit before the exact value would drop below the
        // bound, hence room / d + 1.
        const std::int64_t j = std::min(k, room / d + 1);
        s -= static_cast<double>(j * d) * u;
        k -= j;
    }
    return s;
}

}  // namespace

// A pure turn has r == 0 and so length 0; an arc's length is |a| * r.
double BCArcLineElement::Length() const
{
    return a == 0.0 ? r : std::fabs(a) * r;
}

double BCArcLine::NormAngle(double a)
{
    return BCNormalizeAngle(a);
}

// A straight is copied field by field, keeping its stored direction, sine and cosine; an arc or a
// turn becomes the chord from its start to its end through SetFromPoints.
void BCLine::SetFromArcLineElement(const BCArcLineElement& e)
{
    if (e.a == 0.0) {
        m_x1 = e.sx;
        m_y1 = e.sy;
        m_x2 = e.ex;
        m_y2 = e.ey;
        m_angle = e.sa;
        m_length = e.r;
        m_sin = e.sin_sa;
        m_cos = e.cos_sa;
        return;
    }
    SetFromPoints(e.sx, e.sy, e.ex, e.ey);
}

// The arc's point list and capacity are left as they are; only the geometry and the caller data
// change.
int BCArc::SetFromArcLineElement(const BCArcLineElement& e)
{
    if (e.a == 0.0 || e.r == 0.0)
        return 0;
    m_x1 = e.sx;
    m_y1 = e.sy;
    m_angle1 = e.sa;
    m_x2 = e.ex;
    m_y2 = e.ey;
    m_angle2 = e.ea;
    m_sweep = e.a;
    m_radius = e.r;
    m_length = std::fabs(e.a * e.r);
    m_cx = e.cx;
    m_cy = e.cy;
    m_sin = e.sin_sa;
    m_cos = e.cos_sa;
    m_user_d1 = 0.0;
    m_user_d2 = 0.0;
    m_user_i1 = 0;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Storage

void BCArcLine::InitRaw()
{
    // Sets every field to empty without freeing either list; operator= uses it on an object that
    // does not carry BC_OBJECT_MARKER, before anything is copied in.
    m_elements = nullptr;
    m_cnt = 0;
    m_start_x = m_start_y = m_start_angle = 0.0;
    m_end_x = m_end_y = m_end_angle = 0.0;
    m_data1 = m_data2 = 0;
    m_points = nullptr;
    m_point_cnt = 0;
    m_element_cap = 0;
    m_point_cap = 0;
    m_marker2 = BC_OBJECT_MARKER;
    m_element_store.Forget();
    m_point_store.Forget();
}

void BCArcLine::FreeArrays()
{
    BCFreeRecordList(m_elements, m_cnt, m_element_cap, m_element_store);
    BCFreeRecordList(m_points, m_point_cnt, m_point_cap, m_point_store);
}

// Only the element array, its capacity and its store change hands. The caller copies m_cnt and the
// end state itself, and the old array leaves with the working path when that path is destroyed.
void BCArcLine::SwapElementList(BCArcLine& work) noexcept
{
    std::swap(m_elements, work.m_elements);
    std::swap(m_element_cap, work.m_element_cap);
    m_element_store.Swap(work.m_element_store);
}

// The base part comes from BCObject's copy constructor; the rest comes from operator=, which first
// checks m_marker2.
BCArcLine::BCArcLine(const BCArcLine& other) : BCObject(other)
{
    *this = other;
}

BCArcLine::~BCArcLine()
{
    FreeArrays();
    // The marker is cleared once the lists are freed, so the object no longer reads as a live
    // path.
    m_marker2 = 0;
}

BCArcLine& BCArcLine::operator=(const BCArcLine& other)
{
    // This runs before the self-assignment test, so even a self-assignment resets an object that
    // lacks the marker.
    if (m_marker2 != BC_OBJECT_MARKER)
        InitRaw();
    if (this == &other)
        return *this;
    // Elements and end state go first, then the point list with its count and capacity.
    CopyElements(other);
    BCCopyRecordList(m_points, m_point_cnt, m_point_cap, m_point_store, other.m_points, other.m_point_cnt,
                     other.m_point_cap);
    return *this;
}

// Copies the start and end state, the two data values and the element list, but not the point
// list.
void BCArcLine::CopyElements(const BCArcLine& source)
{
    if (this == &source)
        return;
    m_start_x = source.m_start_x;
    m_start_y = source.m_start_y;
    m_start_angle = source.m_start_angle;
    m_end_x = source.m_end_x;
    m_end_y = source.m_end_y;
    m_end_angle = source.m_end_angle;
    m_data1 = source.m_data1;
    m_data2 = source.m_data2;
    BCCopyRecordList(m_elements, m_cnt, m_element_cap, m_element_store, source.m_elements, source.m_cnt,
                     source.m_element_cap);
}

// A full exchange of both lists and all state, record stores included; nothing is allocated or
// copied element by element.
void BCArcLine::Swap(BCArcLine& other) noexcept
{
    std::swap(m_elements, other.m_elements);
    std::swap(m_cnt, other.m_cnt);
    std::swap(m_start_x, other.m_start_x);
    std::swap(m_start_y, other.m_start_y);
    std::swap(m_start_angle, other.m_start_angle);
    std::swap(m_end_x, other.m_end_x);
    std::swap(m_end_y, other.m_end_y);
    std::swap(m_end_angle, other.m_end_angle);
    std::swap(m_data1, other.m_data1);
    std::swap(m_data2, other.m_data2);
    std::swap(m_points, other.m_points);
    std::swap(m_point_cnt, other.m_point_cnt);
    std::swap(m_element_cap, other.m_element_cap);
    std::swap(m_point_cap, other.m_point_cap);
    m_element_store.Swap(other.m_element_store);
    m_point_store.Swap(other.m_point_store);
}

// A list that already has capacity n is kept unchanged, with its elements, count and end state.
// Any other n reallocates, empties the path and puts start and end at the origin facing 0.
void BCArcLine::AllocElements(int n)
{
    if (m_elements && m_element_cap == n)
        return;
    BCAllocRecordList(m_elements, m_cnt, m_element_cap, m_element_store, n);
    m_cnt = 0;
    m_start_x = m_start_y = m_start_angle = 0.0;
    m_end_x = m_end_y = m_end_angle = 0.0;
}

// A list that already has the capacity is kept as it is, points and count included.
void BCArcLine::AllocPoints(int n)
{
    if (m_points && m_point_cap == n)
        return;
    BCAllocRecordList(m_points, m_point_cnt, m_point_cap, m_point_store, n);
}

// Empties both lists but keeps their capacities and the start; the end goes back onto the start.
void BCArcLine::Clear()
{
    m_cnt = 0;
    m_point_cnt = 0;
    m_end_x = m_start_x;
    m_end_y = m_start_y;
    m_end_angle = m_start_angle;
}

// ---------------------------------------------------------------------------------------
// Building

BCArcLineElement* BCArcLine::AppendElement(double r, double a, double extra, int type)
{
    // A missing or full list returns null with nothing changed.
    if (!m_elements || m_cnt >= m_element_cap)
        return nullptr;
    // The angle is normalised before the tolerance tests, so a turn of almost a full turn can fall
    // to 0. A radius below kTol, or NaN, becomes 0. Example: r = 5, a = 1e-7 becomes a straight of
    // length 5.
    a = NormAngle(a);
    if (!(r >= kTol))
        r = 0.0;
    if (std::fabs(a) < kTol)
        a = 0.0;
    BCArcLineElement& e = m_elements[m_cnt];
    // The element starts at the running end and faces the end direction, so callers set the end
    // state before appending when a path must start elsewhere.
    const double s = m_end_angle;
    // An element before that starts in this very direction (the straight before a turn) has the
    // sine and cosine already.
    double sin_s = 0.0, cos_s = 1.0;
    if (m_cnt > 0 && SameBits(m_elements[m_cnt - 1].sa, s)) {
        sin_s = m_elements[m_cnt - 1].sin_sa;
        cos_s = m_elements[m_cnt - 1].cos_sa;
    } else {
        sin_s = std::sin(s);
        cos_s = std::cos(s);
    }
    e.r = r;
    e.a = a;
    e.sx = m_end_x;
    e.sy = m_end_y;
    e.sa = s;
    e.sin_sa = sin_s;
    e.cos_sa = cos_s;
    e.extra = extra;
    e.type = type;
    // Directions are measured clockwise from +y, so travel is (sin, cos): r = 2 at s = pi/2 ends
    // at (sx + 2, sy).
    if (a == 0.0) {
        e.ex = e.sx + r * e.sin_sa;
        e.ey = e.sy + r * e.cos_sa;
        e.ea = s;
        e.cx = 0.0;
        e.cy = 0.0;
    } else if (r == 0.0 && NonZeroFinite(e.sx) && NonZeroFinite(e.sy) && std::isfinite(s) && std::isfinite(a)) {
        // A turn on the spot ends where it starts, its centre there too (a chord and radius of
        // 0 move no point off zero).
        e.ex = e.sx;
        e.ey = e.sy;
        e.ea = NormAngle(s + a);
        e.cx = e.sx;
        e.cy = e.sy;
    } else {
        // The end lies one chord away, along the start direction turned by half the sweep.
        // Example: s = 0, r = 1, a = pi/2 gives a chord of sqrt(2) at pi/4, ending at (sx + 1, sy
        // + 1) and facing pi/2.
        const double chord = std::fabs(2.0 * r * std::sin(a / 2.0));
        e.ex = e.sx + chord * std::sin(s + a / 2.0);
        e.ey = e.sy + chord * std::cos(s + a / 2.0);
        e.ea = NormAngle(s + a);
        // A clockwise arc has its centre to the right of travel, at (cos, -sin) * r from the
        // start. For s = 0, r = 1 that is (sx + 1, sy), one unit from the end point traced above.
        if (a > 0.0) {
            e.cx = e.sx + r * e.cos_sa;
            e.cy = e.sy - r * e.sin_sa;
        } else {
            e.cx = e.sx - r * e.cos_sa;
            e.cy = e.sy + r * e.sin_sa;
        }
    }
    // The next append starts from this element's end.
    m_end_x = e.ex;
    m_end_y = e.ey;
    m_end_angle = e.ea;
    ++m_cnt;
    return &e;
}

// Every element is laid again from the new start, read from its slot just before AppendElement
// overwrites it. All coordinates follow and r and a are kept, but each element's extra and type
// become 0.
void BCArcLine::SetStart(double x, double y, double angle)
{
    m_start_x = m_end_x = x;
    m_start_y = m_end_y = y;
    m_start_angle = m_end_angle = angle;
    const int n = m_cnt;
    m_cnt = 0;
    for (int i = 0; i < n; ++i) {
        const double r = m_elements[i].r;
        const double a = m_elements[i].a;
        AppendElement(r, a, 0.0, 0);
    }
}

// Both lists are emptied first; points that coincide within kTol return null and keep the old
// start.
BCArcLineElement* BCArcLine::SetLine(double x1, double y1, double x2, double y2)
{
    m_cnt = 0;
    m_point_cnt = 0;
    m_end_x = m_start_x;
    m_end_y = m_start_y;
    m_end_angle = m_start_angle;
    if (std::fabs(x2 - x1) < kTol && std::fabs(y2 - y1) < kTol)
        return nullptr;
    m_start_x = m_end_x = x1;
    m_start_y = m_end_y = y1;
    // Example: (0, 0) to (3, 4) starts facing atan2(3, 4), about 0.644, with one straight of
    // length 5.
    m_start_angle = m_end_angle = std::atan2(x2 - x1, y2 - y1);
    return AppendElement(std::hypot(x2 - x1, y2 - y1), 0.0, 0.0, 0);
}

// Returns 1 also when the point is already the end, with nothing added. On an empty path the start
// direction turns towards the point, so no turn element is needed; otherwise a turn above 1e-5
// comes first. Example: end (0, 0) facing 0, LineTo(3, 4) adds a turn of about 0.644 and a
// straight of 5.
int BCArcLine::LineTo(double x, double y, double extra, int type)
{
    const double dx = x - m_end_x;
    const double dy = y - m_end_y;
    const double dist = std::hypot(dx, dy);
    if ((x == m_end_x && y == m_end_y) || dist <= kTol)
        return 1;
    if (!m_elements || m_cnt >= m_element_cap)
        return 0;
    const double dir = std::atan2(dx, dy);
    if (m_cnt == 0) {
        m_start_angle = m_end_angle = dir;
    } else {
        const double turn = NormAngle(dir - m_end_angle);
        if (std::fabs(turn) > 0.00001) {
            AppendElement(0.0, turn, extra, type);
            // The straight needs a slot of its own after the turn.
            if (m_cnt >= m_element_cap)
                return 0;
        }
    }
    return AppendElement(dist, 0.0, extra, type) ? 1 : 0;
}

// As LineTo but with no room test: an append into a full list adds nothing, and no failure is
// reported.
void BCArcLine::LineToNoCheck(double x, double y, double extra, int type)
{
    const double dx = x - m_end_x;
    const double dy = y - m_end_y;
    const double dist = std::hypot(dx, dy);
    if ((x == m_end_x && y == m_end_y) || dist <= kTol)
        return;
    const double dir = std::atan2(dx, dy);
    if (m_cnt == 0) {
        m_start_angle = m_end_angle = dir;
    } else {
        const double turn = NormAngle(dir - m_end_angle);
        if (std::fabs(turn) > 0.00001)
            AppendElement(0.0, turn, extra, type);
    }
    AppendElement(dist, 0.0, extra, type);
}

// The test uses the normalised difference, so directions a full turn apart count as equal. A
// trailing pure turn is removed and replaced by one turn to the wanted direction, so repeated
// calls leave a single turn. Example: after a straight facing 0 and a turn of 0.3, TurnTo(0.5)
// drops the 0.3 and appends 0.5.
int BCArcLine::TurnTo(double angle)
{
    if (std::fabs(NormAngle(angle - m_end_angle)) < kTol)
        return 1;
    if (m_cnt == 0) {
        m_start_angle = m_end_angle = angle;
        return 1;
    }
    if (m_elements[m_cnt - 1].r == 0.0) {
        // Drop the last element only; the points stay.
        --m_cnt;
        m_end_x = m_cnt > 0 ? m_elements[m_cnt - 1].ex : m_start_x;
        m_end_y = m_cnt > 0 ? m_elements[m_cnt - 1].ey : m_start_y;
        m_end_angle = m_cnt > 0 ? m_elements[m_cnt - 1].ea : m_start_angle;
    }
    const double turn = NormAngle(angle - m_end_angle);
    // Removing a turn may already have brought the path to the wanted direction.
    if (std::fabs(turn) < kTol)
        return 1;
    return AppendElement(0.0, turn, 0.0, 0) ? 1 : 0;
}

int BCArcLine::TurnTowards(double x, double y)
{
    if (std::fabs(x - m_end_x) <= kTol && std::fabs(y - m_end_y) <= kTol)
        return 1;  // no direction to a point on the end
    return TurnTo(std::atan2(x - m_end_x, y - m_end_y));
}

// Both the end and (x, y) must lie R from the centre within kTol. The polar angles t and u are
// taken like directions, clockwise from +y, in [0, 2 pi), and w is the normalised clockwise angle
// from t to u.
int BCArcLine::ArcToAroundCentre(int clockwise, double x, double y, double cx, double cy)
{
    const double R = std::hypot(x - cx, y - cy);
    if (R < kTol || std::fabs(R - std::hypot(m_end_x - cx, m_end_y - cy)) > kTol)
        return 0;
    double t = std::atan2(m_end_x - cx, m_end_y - cy);
    if (t < 0.0)
        t += 2.0 * kPi;
    double u = std::atan2(x - cx, y - cy);
    if (u < 0.0)
        u += 2.0 * kPi;
    double w = u >= t ? u - t : 2.0 * kPi - (t - u);
    w = NormAngle(w);
    if (std::fabs(w) < kTol)
        return 0;
    // The shorter arc decides the side; a flag for the other side has no arc to give.
    if ((clockwise != 0) != (w > 0.0))
        return 0;
    if (!m_elements || m_cnt >= m_element_cap)
        return 0;
    // Clockwise travel faces a quarter turn on from the polar angle: at polar angle 0, with the
    // end straight above the centre, it faces pi/2, along +x.
    const double tangent = NormAngle(clockwise ? t + kPi / 2.0 : t - kPi / 2.0);
    // If the turn or the arc cannot be appended, the path goes back to its state before the call.
    const EndState before = SaveEnd();
    if (TurnTo(tangent) && AppendElement(R, w, 0.0, 0))
        return 1;
    RestoreEnd(before);
    return 0;
}

// Returns 1 for an empty other. Otherwise it joins this end to the other's start with LineTo and
// TurnTo, then lays the other's elements again from r and a (extra and type 0), so they follow on
// from this path's end.
int BCArcLine::Append(const BCArcLine& other)
{
    const int n = other.m_cnt;
    if (n == 0)
        return 1;
    const BCArcLine* src = &other;
    BCArcLine self_copy;
    // A path appended to itself is read from a copy, because the appends overwrite the slots being
    // read.
    if (this == &other) {
        self_copy.CopyElements(other);
        if (self_copy.m_cnt != n)
            return 0;
        src = &self_copy;
    }
    // A refused append leaves the path as it was.
    const EndState before = SaveEnd();
    // The room test keeps one slot spare beyond the n elements.
    if (LineTo(src->m_start_x, src->m_start_y) && TurnTo(src->m_start_angle) && m_cnt + n < m_element_cap) {
        for (int i = 0; i < n; ++i)
            AppendElement(src->m_elements[i].r, src->m_elements[i].a, 0.0, 0);
        return 1;
    }
    RestoreEnd(before);
    return 0;
}

// The last element is saved because TurnTo may drop a trailing turn whose slot a new turn then
// overwrites. The start angle is saved because LineTo on an empty path changes it.
BCArcLine::EndState BCArcLine::SaveEnd() const
{
    EndState s{m_cnt, {}, m_end_x, m_end_y, m_end_angle, m_start_angle};
    if (m_cnt > 0)
        s.last = m_elements[m_cnt - 1];
    return s;
}

// Writing back the saved last element restores a trailing turn that TurnTo removed; anything
// appended after it is cut off by the count.
void BCArcLine::RestoreEnd(const EndState& s)
{
    m_cnt = s.cnt;
    if (s.cnt > 0)
        m_elements[s.cnt - 1] = s.last;
    m_end_x = s.end_x;
    m_end_y = s.end_y;
    m_end_angle = s.end_angle;
    m_start_angle = s.start_angle;
}

// ---------------------------------------------------------------------------------------
// Queries

double BCArcLine::GetLength() const
{
    double l = 0.0;
    for (int i = 0; i < m_cnt; ++i)
        l += m_elements[i].Length();
    return l;
}

// An index out of range gives a box of just the path end. Otherwise the box starts from the
// element's end points and grows to the circle's extreme where the arc passes one: it reaches x =
// cx - r when the x part of travel goes from negative to positive between start and end, and
// likewise for the other three sides. Straights and pure turns keep the box of their end points.
void BCArcLine::GetElementBox(int n, double& xmin, double& ymin, double& xmax, double& ymax) const
{
    if (n < 0 || n >= m_cnt) {
        xmin = xmax = m_end_x;
        ymin = ymax = m_end_y;
        return;
    }
    const BCArcLineElement& e = m_elements[n];
    xmin = std::min(e.sx, e.ex);
    xmax = std::max(e.sx, e.ex);
    ymin = std::min(e.sy, e.ey);
    ymax = std::max(e.sy, e.ey);
    if (e.r > 0.0 && e.a != 0.0) {
        const double s0 = std::sin(e.sa), s1 = std::sin(e.ea);
        const double c0 = std::cos(e.sa), c1 = std::cos(e.ea);
        if (s0 < 0.0 && s1 > 0.0)
            xmin = std::min(xmin, e.cx - e.r);
        if (s0 > 0.0 && s1 < 0.0)
            xmax = std::max(xmax, e.cx + e.r);
        if (c0 < 0.0 && c1 > 0.0)
            ymin = std::min(ymin, e.cy - e.r);
        if (c0 > 0.0 && c1 < 0.0)
            ymax = std::max(ymax, e.cy + e.r);
    }
}

// An empty path gives the box of its start and end, taken without sorting.
void BCArcLine::GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    if (m_cnt == 0) {
        xmin = m_start_x;
        ymin = m_start_y;
        xmax = m_end_x;
        ymax = m_end_y;
        return;
    }
    GetElementBox(0, xmin, ymin, xmax, ymax);
    for (int i = 1; i < m_cnt; ++i) {
        double x0, y0, x1, y1;
        GetElementBox(i, x0, y0, x1, y1);
        xmin = std::min(xmin, x0);
        ymin = std::min(ymin, y0);
        xmax = std::max(xmax, x1);
        ymax = std::max(ymax, y1);
    }
}

// Returns 1 when (x, y) lies within kTol of element n's box; returns 0, also for an index out of
// range.
int BCArcLine::IsInElementBox(int n, double x, double y) const
{
    if (n < 0 || n >= m_cnt)
        return 0;
    double x0, y0, x1, y1;
    GetElementBox(n, x0, y0, x1, y1);
    return (x >= x0 - kTol && x <= x1 + kTol && y >= y0 - kTol && y <= y1 + kTol) ? 1 : 0;
}

// Compares (x, y) with the point d from the start along the element's direction, so the test holds
// within kTol only on the ray through the start, and the box test limits it to the segment.
// Example: start (0, 0) facing 0, point (0, 3) gives q = (0, 3) and 1; point (1, 3) gives q of
// about (0, 3.16) and 0.
int BCArcLine::IsPointOnLineElement(double x, double y, int n) const
{
    if (!IsInElementBox(n, x, y))
        return 0;
    const BCArcLineElement& e = m_elements[n];
    const double d = std::hypot(x - e.sx, y - e.sy);
    const double qx = e.sx + d * e.sin_sa;
    const double qy = e.sy + d * e.cos_sa;
    return std::hypot(x - qx, y - qy) <= kTol ? 1 : 0;
}

// Only the distance to the centre is tested; the arc's span is limited only by its box.
int BCArcLine::IsPointOnArcElement(double x, double y, int n) const
{
    if (!IsInElementBox(n, x, y))
        return 0;
    const BCArcLineElement& e = m_elements[n];
    return std::fabs(std::hypot(x - e.cx, y - e.cy) - e.r) <= kTol ? 1 : 0;
}

// A polyline here has an odd count of elements, alternating straights longer than kTol with pure
// turns of at least kTol, and starts and ends with a straight. Straight, turn, straight passes; a
// single turn does not.
int BCArcLine::IsPolyline() const
{
    if (m_cnt % 2 != 1)
        return 0;
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        if (i % 2 == 0) {
            if (e.a != 0.0 || !(e.r > kTol))
                return 0;
        } else if (e.r != 0.0 || std::fabs(e.a) < kTol) {
            return 0;
        }
    }
    return 1;
}

// Compares this path's elements with the first m_cnt of other, r within tol_r and a within tol_a.
// Other may be longer, and an empty path equals any other.
int BCArcLine::ElementsEqual(double tol_r, double tol_a, const BCArcLine& other) const
{
    if (m_cnt == 0)
        return 1;
    if (other.m_cnt < m_cnt)
        return 0;
    for (int i = 0; i < m_cnt; ++i) {
        if (std::fabs(m_elements[i].r - other.m_elements[i].r) > tol_r ||
            std::fabs(m_elements[i].a - other.m_elements[i].a) > tol_a)
            return 0;
    }
    return 1;
}

// Area enclosed by the path taken as closed back to its start. The polygon through the start and
// the element ends (repeats within kTol dropped) is summed by the shoelace formula, then each
// arc's circular segment is added or removed. Returns -1 when the work arrays cannot be allocated.
double BCArcLine::CalcArea() const
{
    // Room for the start, one end per element and a closing vertex.
    const std::size_t cap = static_cast<std::size_t>(m_cnt) + 2;
    std::unique_ptr<double[]> vx(new (std::nothrow) double[cap]);
    std::unique_ptr<double[]> vy(new (std::nothrow) double[cap]);
    if (!vx || !vy)
        return -1.0;
    std::size_t nv = 0;
    vx[nv] = m_start_x;
    vy[nv] = m_start_y;
    ++nv;
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        if (std::hypot(e.ex - vx[nv - 1], e.ey - vy[nv - 1]) > kTol) {
            vx[nv] = e.ex;
            vy[nv] = e.ey;
            ++nv;
        }
    }
    if (std::hypot(vx[nv - 1] - m_start_x, vy[nv - 1] - m_start_y) > kTol) {
        vx[nv] = m_start_x;
        vy[nv] = m_start_y;
        ++nv;
    }
    double S = 0.0;
    for (std::size_t k = 0; k + 1 < nv; ++k)
        S += (vx[k] - vx[k + 1]) * (vy[k] + vy[k + 1]) / 2.0;
    // T is the total turning and gives the loop's sense: with T at or above 0 (clockwise),
    // clockwise arcs bulge out and add their segment, and anticlockwise arcs remove theirs.
    double T = 0.0;
    double G = 0.0;
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        T += e.a;
        if (e.a != 0.0 && e.r > 0.0) {
            const double l = std::hypot(e.ex - e.sx, e.ey - e.sy);
            // The segment is the sector minus the triangle over the chord l. For r = 1 and a =
            // pi/2, l = sqrt(2) and seg = pi/4 - 0.5, about 0.285. The max keeps rounding from
            // producing a negative root.
            const double seg = e.r * e.r * std::fabs(e.a) / 2.0 - (l / 2.0) * std::sqrt(std::max(0.0, e.r * e.r - l * l / 4.0));
            G += e.a > 0.0 ? seg : -seg;
        }
    }
    return T >= 0.0 ? std::fabs(S) + G : std::fabs(S) - G;
}

// ---------------------------------------------------------------------------------------
// Editing

void BCArcLine::RemoveFirstElements(int n)
{
    // Later elements shift down with their coordinates unchanged, the start moves onto the new
    // first element and the end stays. Removing as many elements as there are, or more, empties
    // the path and the point list.
    if (n < 1)
        return;
    if (n < m_cnt) {
        std::copy(m_elements + n, m_elements + m_cnt, m_elements);
        m_cnt -= n;
        m_start_x = m_elements[0].sx;
        m_start_y = m_elements[0].sy;
        m_start_angle = m_elements[0].sa;
        // The points follow their elements; points on removed elements go to the new first.
        for (int i = 0; i < m_point_cnt; ++i)
            m_points[i].elem = std::max(0, m_points[i].elem - n);
    } else {
        m_cnt = 0;
        m_point_cnt = 0;
        m_end_x = m_start_x;
        m_end_y = m_start_y;
        m_end_angle = m_start_angle;
    }
}

// The end moves onto the new last element; points are left as they are unless the whole path goes.
void BCArcLine::RemoveLastElements(int n)
{
    if (n <= 0)
        return;
    if (n < m_cnt) {
        m_cnt -= n;
        m_end_x = m_elements[m_cnt - 1].ex;
        m_end_y = m_elements[m_cnt - 1].ey;
        m_end_angle = m_elements[m_cnt - 1].ea;
    } else {
        m_cnt = 0;
        m_point_cnt = 0;
        m_end_x = m_start_x;
        m_end_y = m_start_y;
        m_end_angle = m_start_angle;
    }
}

// Drops one leading and one trailing element shorter than kTol (pure turns and near-empty
// straights), never going below one element.
void BCArcLine::TrimZeroEnds()
{
    if (m_cnt < 2)
        return;
    if (m_elements[0].r < kTol)
        RemoveFirstElements(1);
    if (m_cnt >= 2 && m_elements[m_cnt - 1].r < kTol)
        RemoveLastElements(1);
}

// Each run of straights merges into one, and each run of arcs or turns of equal radius into one
// with the summed sweep. Mode 0 ends a run where the turning sense changes; modes 1 and 2 do not.
// Straights of total length 0 are dropped except in mode 2. The path is laid again from its start,
// each merged element keeping the extra and type of the first of its run, and the last element
// appended is returned.
BCArcLineElement* BCArcLine::MergeRuns(int mode)
{
    const int n = m_cnt;
    m_cnt = 0;
    m_end_x = m_start_x;
    m_end_y = m_start_y;
    m_end_angle = m_start_angle;
    BCArcLineElement* last = nullptr;
    int i = 0;
    // Elements are read ahead of the slot written next, so the chain is rebuilt in place.
    while (i < n) {
        // Taken by value, because the write slot m_cnt never passes i and may be slot i itself.
        const BCArcLineElement first = m_elements[i];
        int j = i + 1;
        if (first.a == 0.0) {
            double len = first.r;
            while (j < n && m_elements[j].a == 0.0)
                len += m_elements[j++].r;
            if (len == 0.0 && mode != 2) {
                i = j;
                continue;
            }
            last = AppendElement(len, 0.0, first.extra, first.type);
        } else {
            double sum = first.a;
            while (j < n && m_elements[j].a != 0.0 && m_elements[j].r == first.r) {
                const double a = m_elements[j].a;
                // Example: turns of 0.3 and -0.1 stay two elements in mode 0 and become one turn
                // of 0.2 in modes 1 and 2.
                if (mode == 0 && ((a > 0.0) != (first.a > 0.0)))
                    break;
                // An arc element turns at most half a turn; a pure turn may wrap.
                if (first.r > 0.0 && std::fabs(sum + a) > kPi + 1e-12)
                    break;
                sum += a;
                ++j;
            }
            last = AppendElement(first.r, sum, first.extra, first.type);
        }
        i = j;
    }
    // A path whose every element was dropped keeps one straight of length 0.
    if (m_cnt == 0 && mode != 2)
        last = AppendElement(0.0, 0.0, 0.0, 0);
    return last;
}

void BCArcLine::MergeElements()
{
    if (m_cnt >= 2)
        MergeRuns(0);
}

void BCArcLine::MergeElementsDropEmpty()
{
    if (m_cnt >= 2)
        MergeRuns(1);
}

// With fewer than two elements nothing merges, and the last element, or null, is returned.
BCArcLineElement* BCArcLine::MergeElementsKeepData()
{
    if (m_cnt >= 2)
        return MergeRuns(2);
    return m_cnt > 0 ? &m_elements[m_cnt - 1] : nullptr;
}

// Joins each run of straights into one (runs of length 0 vanish) and copies arcs and turns across
// unchanged. A run of straights has no turn inside it, so the merged straight ends where the run
// did and the copied elements' stored coordinates still follow on. Merged straights get extra and
// type 0.
void BCArcLine::MergeLines()
{
    if (m_cnt < 2)
        return;
    const int n = m_cnt;
    m_cnt = 0;
    m_end_x = m_start_x;
    m_end_y = m_start_y;
    m_end_angle = m_start_angle;
    int i = 0;
    while (i < n) {
        if (m_elements[i].a == 0.0) {
            double len = 0.0;
            while (i < n && m_elements[i].a == 0.0)
                len += m_elements[i++].r;
            if (len != 0.0)
                AppendElement(len, 0.0, 0.0, 0);
        } else {
            m_elements[m_cnt] = m_elements[i];
            m_end_x = m_elements[m_cnt].ex;
            m_end_y = m_elements[m_cnt].ey;
            m_end_angle = m_elements[m_cnt].ea;
            ++m_cnt;
            ++i;
        }
    }
}

// The new start is the old end facing the opposite way, and the elements follow in reverse order
// with their turns negated and their extra and type kept: straight 5, turn +pi/2, straight 3
// becomes straight 3, turn -pi/2, straight 5. Returns 0 with the path unchanged only when the work
// copy cannot be allocated; the point list is not touched.
int BCArcLine::Reverse()
{
    const int n = m_cnt;
    std::unique_ptr<BCArcLineElement[]> work;
    if (n > 0) {
        work.reset(new (std::nothrow) BCArcLineElement[static_cast<std::size_t>(n)]);
        if (!work)
            return 0;
        std::copy(m_elements, m_elements + n, work.get());
    }
    const double sx = m_end_x, sy = m_end_y;
    const double sa = TurnedRound(m_end_angle);
    m_start_x = m_end_x = sx;
    m_start_y = m_end_y = sy;
    m_start_angle = m_end_angle = sa;
    m_cnt = 0;
    for (int i = n - 1; i >= 0; --i)
        AppendElement(work[i].r, -work[i].a, work[i].extra, work[i].type);
    return 1;
}

// After the geometry is reversed, the point records swap places end for end, and each point's
// element index k becomes count - 1 - k, where element k now sits. The coordinates stay, since the
// geometry itself is the same.
int BCArcLine::ReverseWithPoints()
{
    if (!Reverse())
        return 0;
    const int n = m_point_cnt;
    for (int j = 0; j < n / 2; ++j) {
        BCArcLinePoint& p = m_points[j];
        BCArcLinePoint& q = m_points[n - 1 - j];
        std::swap(p.x, q.x);
        std::swap(p.y, q.y);
        std::swap(p.z, q.z);
        std::swap(p.value, q.value);
        std::swap(p.data, q.data);
        std::swap(p.flag, q.flag);
        std::swap(p.elem, q.elem);
    }
    for (int j = 0; j < n; ++j)
        m_points[j].elem = m_cnt - 1 - m_points[j].elem;
    return 1;
}

// Returns a copy with every arc replaced by chords of at most d degrees each: ceil(|a| in degrees
// / d) chords, a half chord turn before the first and after the last, and a whole chord turn
// between them. Example: a = pi/2, d = 30 gives 3 chords of 2r sin(pi/12) with turns of pi/12,
// pi/6, pi/6 and pi/12. Returns null for d not above 0, more than 1e7 chords on one arc, a list
// too large or a failed allocation.
std::unique_ptr<BCArcLine> BCArcLine::CreatePolygonized(double d) const
{
    if (!(d > 0.0))
        return nullptr;
    auto chords_of = [d](const BCArcLineElement& e) {
        return std::ceil(std::fabs(e.a) * 180.0 / (d * kPi));
    };
    // Ten spare slots, plus 2n + 2 per arc (an arc needs 2n + 1) and one per other element.
    long long room = 10;
    bool has_arc = false;
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        if (e.r >= kTol && std::fabs(e.a) >= kTol) {
            has_arc = true;
            const double n = chords_of(e);
            if (!(n <= 1e7))
                return nullptr;  // a chord angle too small to give a path
            room += 2LL * static_cast<long long>(n) + 2;
        } else {
            room += 1;
        }
    }
    std::unique_ptr<BCArcLine> out(new (std::nothrow) BCArcLine);
    if (!out)
        return nullptr;
    // Without an arc the result is a plain copy, point list included; with arcs the points are not
    // carried over.
    if (!has_arc) {
        *out = *this;
        if (m_elements && !out->m_elements)
            return nullptr;
        return out;
    }
    if (room > 0x7fffffff)
        return nullptr;
    out->AllocElements(static_cast<int>(room));
    if (!out->m_elements)
        return nullptr;
    out->m_data1 = m_data1;
    out->m_data2 = m_data2;
    // SetStart on the empty list only places the start.
    out->SetStart(m_start_x, m_start_y, m_start_angle);
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        const bool has_r = e.r >= kTol;
        const bool has_a = std::fabs(e.a) >= kTol;
        // Elements with neither a length nor a turn of at least kTol are left out.
        if (has_r && !has_a) {
            out->AppendElement(e.r, 0.0, e.extra, e.type);
        } else if (!has_r && has_a) {
            out->AppendElement(0.0, e.a, e.extra, e.type);
        } else if (has_r && has_a) {
            const int n = static_cast<int>(chords_of(e));
            const double chord = 2.0 * e.r * std::sin(std::fabs(e.a) / (2.0 * n));
            out->AppendElement(0.0, e.a / (2.0 * n), e.extra, e.type);
            for (int k = 0; k < n; ++k) {
                if (k > 0)
                    out->AppendElement(0.0, e.a / n, e.extra, e.type);
                out->AppendElement(chord, 0.0, e.extra, e.type);
            }
            out->AppendElement(0.0, e.a / (2.0 * n), e.extra, e.type);
        }
    }
    // Merges neighbouring turns, such as a closing half chord turn and a turn element that follows
    // the arc.
    out->MergeElements();
    return out;
}

// ---------------------------------------------------------------------------------------
// Transforms

void BCArcLine::MoveTo(double x, double y)
{
    // The path is laid again from the new start (SetStart resets extra and type), and the points
    // move by the same offset when a point list exists.
    const double dx = x - m_start_x;
    const double dy = y - m_start_y;
    SetStart(x, y, m_start_angle);
    if (m_point_cap != 0) {
        for (int i = 0; i < m_point_cnt; ++i) {
            m_points[i].x += dx;
            m_points[i].y += dy;
        }
    }
}

// Rotates clockwise by angle, in line with directions measured clockwise from +y: a point one unit
// above the centre turned by pi/2 lands one unit to its right, and the start direction grows by
// angle.
void BCArcLine::RotateAbout(double cx, double cy, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    auto turn = [&](double& px, double& py) {
        const double dx = px - cx, dy = py - cy;
        px = cx + (c * dx + s * dy);
        py = cy + (c * dy - s * dx);
    };
    double x = m_start_x, y = m_start_y;
    turn(x, y);
    SetStart(x, y, NormAngle(m_start_angle + angle));
    if (m_point_cap != 0) {
        for (int i = 0; i < m_point_cnt; ++i)
            turn(m_points[i].x, m_points[i].y);
    }
}

// Mirrors in the y axis: x changes sign, and so does every direction and turn, because directions
// are measured from +y. Example: a start facing pi/2 (+x) now faces -pi/2.
void BCArcLine::MirrorX()
{
    m_start_x = m_end_x = -m_start_x;
    m_end_y = m_start_y;
    m_start_angle = m_end_angle = -m_start_angle;
    const int n = m_cnt;
    m_cnt = 0;
    for (int i = 0; i < n; ++i) {
        const BCArcLineElement e = m_elements[i];
        AppendElement(e.r, -e.a, e.extra, e.type);
    }
    if (m_point_cap != 0) {
        for (int i = 0; i < m_point_cnt; ++i)
            m_points[i].x = -m_points[i].x;
    }
}

// ---------------------------------------------------------------------------------------
// Parallels

int BCArcLine::CalcParallel(double d, BCArcLine& target) const
{
    // A target that is this path is filled from a copy of it. The target gets this path's
    // capacity, is emptied and starts d to the left of the start, at (-cos, sin) * d. Straights
    // keep their length, and every arc's radius grows by |d| whatever its sense or the sign of d.
    // Returns 0 when an append fails, 1 otherwise.
    if (&target == this) {
        BCArcLine copy(*this);
        return copy.CalcParallel(d, target);
    }
    target.AllocElements(m_element_cap);
    target.Clear();
    target.m_data1 = m_data1;
    target.m_data2 = m_data2;
    const double x = m_start_x - d * std::cos(m_start_angle);
    const double y = m_start_y + d * std::sin(m_start_angle);
    target.SetStart(x, y, m_start_angle);
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        const double r = e.a != 0.0 ? e.r + std::fabs(d) : e.r;
        if (!target.AppendElement(r, e.a, e.extra, e.type))
            return 0;
    }
    return 1;
}

// Shifts the path d to the right of travel, or to the left for negative d. An arc turning towards
// that side loses |d| from its radius, one turning away gains it, and an arc with radius below |d|
// becomes a corner. Returns 0 on success or when there is nothing to do, and -1 on failure with
// the path unchanged; the point list stays as it is.
int BCArcLine::Offset(double d)
{
    // A first arc too small for the offset has no straight before it to shorten into a corner, so
    // it is refused before any work.
    if (m_cnt > 0 && m_elements[0].a != 0.0 && std::fabs(d) > m_elements[0].r)
        return -1;
    if (m_cnt == 0 || d == 0.0)
        return 0;
    const double ad = std::fabs(d);
    // The parallel is built into a working path and replaces this one only when complete.
    BCArcLine work;
    work.AllocElements(m_element_cap);
    if (!work.m_elements)
        return -1;
    work.m_start_x = work.m_end_x = m_start_x + d * std::cos(m_start_angle);
    work.m_start_y = work.m_end_y = m_start_y - d * std::sin(m_start_angle);
    work.m_start_angle = work.m_end_angle = m_start_angle;

    auto towards = [d](double a) { return d > 0.0 ? a > 0.0 : a < 0.0; };
    bool after_corner = false;  // the last element appended is a corner turn made here
    double corner_r = 0.0;      // radius of the element that became that corner
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        if (e.a == 0.0) {
            double len = e.r;
            // The straight after a corner starts where the two offset straights meet, so it
            // changes by the same amount as the straight before it.
            if (after_corner) {
                const double theta = work.m_elements[work.m_cnt - 1].a;
                const double corr = std::fabs(std::tan(theta / 2.0)) * (ad - corner_r);
                len = towards(theta) ? len - corr : len + corr;
            }
            if (!work.AppendElement(len, 0.0, 0.0, 0))
                return -1;
            after_corner = false;
        } else if (e.r < ad) {
            // The element shrinks to a corner: the straight before it meets the next one.
            if (work.m_cnt == 0 || work.m_elements[work.m_cnt - 1].a != 0.0)
                return -1;
            const double prev = work.m_elements[work.m_cnt - 1].r;
            // Example: straight 10, arc r = 1, a = pi/2 clockwise, straight 10, d = 2: corr =
            // tan(pi/4) * (2 - 1) = 1, so the result is straight 9, turn pi/2, straight 9.
            const double corr = std::fabs(std::tan(e.a / 2.0)) * (ad - e.r);
            work.RemoveLastElements(1);
            if (!work.AppendElement(towards(e.a) ? prev - corr : prev + corr, 0.0, 0.0, 0))
                return -1;
            if (!work.AppendElement(0.0, e.a, 0.0, 0))
                return -1;
            after_corner = true;
            corner_r = e.r;
        } else {
            const double r = towards(e.a) ? e.r - ad : e.r + ad;
            if (!work.AppendElement(r, e.a, 0.0, 0))
                return -1;
            after_corner = false;
        }
    }
    // The old element list goes to work and is freed with it; the new count and end state are
    // copied across.
    SwapElementList(work);
    m_cnt = work.m_cnt;
    m_start_x = work.m_start_x;
    m_start_y = work.m_start_y;
    m_start_angle = work.m_start_angle;
    m_end_x = work.m_end_x;
    m_end_y = work.m_end_y;
    m_end_angle = work.m_end_angle;
    return 0;
}

// Offsets a path of straights and pure turns by d to the right of travel, working on a merged copy
// of the source. Each turn becomes a vertex on its bisector, d / cos(a/2) from the corner, joined
// up with LineTo. Returns -1, with this path untouched, for any arc, a failed LineTo or a failed
// allocation. Returns 0 on success, with the point list emptied. When match is given, *match is 1
// if the result has as many elements as the merged source with exactly the same turns; extra and
// type are copied across element by element until a turn differs.
int BCArcLine::SetParallelPolyline(const BCArcLine& source, double d, int* match)
{
    BCArcLine src;
    src.CopyElements(source);
    if (source.m_elements && !src.m_elements)
        return -1;
    src.MergeElements();

    // The parallel is built into a working path that replaces this one only on success.
    BCArcLine work;
    work.AllocElements(m_element_cap);
    if (m_element_cap > 0 && !work.m_elements)
        return -1;
    work.m_data1 = source.m_data1;
    work.m_data2 = source.m_data2;

    auto set_start = [&work](double x, double y, double angle, double dist) {
        work.m_start_x = work.m_end_x = x + dist * std::cos(angle);
        work.m_start_y = work.m_end_y = y - dist * std::sin(angle);
        work.m_start_angle = work.m_end_angle = angle;
    };
    auto finish = [&]() {
        SwapElementList(work);
        m_cnt = work.m_cnt;
        m_point_cnt = 0;
        m_start_x = work.m_start_x;
        m_start_y = work.m_start_y;
        m_start_angle = work.m_start_angle;
        m_end_x = work.m_end_x;
        m_end_y = work.m_end_y;
        m_end_angle = work.m_end_angle;
        m_data1 = work.m_data1;
        m_data2 = work.m_data2;
        return 0;
    };

    if (match)
        *match = 0;
    const int n = src.m_cnt;
    if (n == 0) {
        set_start(src.m_start_x, src.m_start_y, src.m_start_angle, d);
        return finish();
    }
    const BCArcLineElement& first = src.m_elements[0];
    if (first.IsArc())
        return -1;
    int walk = 0;
    double angle = src.m_start_angle;
    // A leading pure turn only sets the starting direction, to its end angle.
    if (first.IsPureTurn()) {
        angle = first.ea;
        if (n == 1) {
            set_start(src.m_start_x, src.m_start_y, angle, d);
            return finish();
        }
        walk = 1;
    }
    if (src.m_elements[walk].a != 0.0)
        return -1;
    set_start(src.m_start_x, src.m_start_y, angle, d);
    for (int i = walk; i < n - 1; ++i) {
        const BCArcLineElement& e = src.m_elements[i];
        if (e.a == 0.0)
            continue;
        if (e.r != 0.0)
            return -1;
        // Example: facing 0, a turn of pi/2 at the corner and d = 1 give k = sqrt(2) at phi =
        // pi/4, so the vertex is (sx + 1, sy - 1), inside the right-hand corner.
        const double phi = NormAngle(e.sa + e.a / 2.0);
        const double k = d / std::cos(e.a / 2.0);
        if (!work.LineTo(e.sx + k * std::cos(phi), e.sy - k * std::sin(phi)))
            return -1;
    }
    const BCArcLineElement& last = src.m_elements[n - 1];
    if (last.IsArc())
        return -1;
    // A trailing turn is not offset as a corner; the end is moved square to the direction the turn
    // starts from.
    const double dir = last.a == 0.0 ? src.m_end_angle : last.sa;
    if (!work.LineTo(src.m_end_x + d * std::cos(dir), src.m_end_y - d * std::sin(dir)))
        return -1;

    if (match) {
        int ok = work.m_cnt == n ? 1 : 0;
        for (int i = 0; ok && i < n; ++i) {
            if (work.m_elements[i].a != src.m_elements[i].a) {
                ok = 0;
                break;
            }
            work.m_elements[i].extra = src.m_elements[i].extra;
            work.m_elements[i].type = src.m_elements[i].type;
        }
        *match = ok;
    }
    return finish();
}

// ---------------------------------------------------------------------------------------
// Points

void BCCubicSpline::SetHermite(double y0, double m0, double y1, double m1, double length)
{
    // Fits c0 + c1 t + c2 t^2 + c3 t^3 on [0, L] to the given values and slopes at both ends.
    // Example: y0 = 0, m0 = 0, y1 = 1, m1 = 0, L = 1 give c2 = 3 and c3 = -2. A length of 0 leaves
    // the line y0 + m0 t.
    const double L = std::fabs(length);
    m_length = L;
    m_start_value = y0;
    m_end_value = y1;
    m_start_slope = m0;
    m_end_slope = m1;
    m_c0 = y0;
    m_c1 = m0;
    if (L == 0.0) {
        m_c2 = m_c3 = 0.0;
        return;
    }
    m_c2 = (3.0 * y1 - L * m1 - 2.0 * L * m0 - 3.0 * y0) / (L * L);
    m_c3 = (y1 - L * L * m_c2 - L * m0 - y0) / (L * L * L);
}

namespace {

// Position at length u from the start of element e (u on the element).
void PointOnElement(const BCArcLineElement& e, double u, double& x, double& y)
{
    // u is taken to lie on the element and is not checked; a pure turn has only its start.
    if (e.r == 0.0) {
        x = e.sx;
        y = e.sy;
        return;
    }
    if (e.a == 0.0) {
        x = e.sx + u * e.sin_sa;
        y = e.sy + u * e.cos_sa;
        return;
    }
    // Travelling u along an arc turns it by u / r, so the point lies a chord of 2r sin(u / 2r)
    // away, along the start direction turned by half that angle in the arc's sense.
    const double half = u / (2.0 * e.r);
    const double chord = 2.0 * e.r * std::sin(half);
    const double dir = e.a > 0.0 ? e.sa + half : e.sa - half;
    x = e.sx + chord * std::sin(dir);
    y = e.sy + chord * std::cos(dir);
}

// The clamp keeps rounding past ±1, such as a chord a hair longer than the diameter, from
// producing NaN.
double SafeAsin(double v)
{
    return std::asin(std::clamp(v, -1.0, 1.0));
}

}  // namespace

// The record is zeroed before the fields are set, so value, data, flag and dist read 0; elem is
// not checked against the element count.
BCArcLinePoint* BCArcLine::AddPoint(double x, double y, double z, int elem)
{
    if (!m_points || m_point_cap < 1)
        return nullptr;
    BCArcLinePoint* p = nullptr;
    if (m_point_cnt < m_point_cap) {
        p = &m_points[m_point_cnt++];
    } else if (m_point_cap == 1) {
        p = &m_points[0];  // a list of one point is overwritten
    } else {
        return nullptr;
    }
    *p = BCArcLinePoint{};
    p->x = x;
    p->y = y;
    p->z = z;
    p->elem = elem;
    return p;
}

void BCArcLine::RemoveFirstPoint()
{
    if (m_point_cnt < 1)
        return;
    // Later points shift down one place; their element indices stay.
    std::copy(m_points + 1, m_points + m_point_cnt, m_points);
    --m_point_cnt;
}

// For a straight, returns the distance from its start. For an arc, returns the signed angle from
// its start to the point, 2 asin(c / 2r) with the sweep's sign, so only up to half a turn can be
// told apart. Returns 0 for a pure turn or an index out of range. Example: r = 1 and a point a
// quarter turn on give c = sqrt(2) and w = pi/2.
double BCArcLine::OffsetInElement(int k, double x, double y) const
{
    if (k < 0 || k >= m_cnt)
        return 0.0;
    const BCArcLineElement& e = m_elements[k];
    const double c = std::hypot(x - e.sx, y - e.sy);
    if (e.a == 0.0)
        return c;
    if (e.r == 0.0)
        return 0.0;
    const double w = 2.0 * SafeAsin(c / (2.0 * e.r));
    return e.a > 0.0 ? w : -w;
}

// Picks the first element whose end station reaches t, so a station on a boundary belongs to the
// element before it, and a station past the end by no more than kTol lands on the last element.
// Fails for t below 0 or NaN, for an empty path, and when the chosen element is a pure turn, e.g.
// t = 0 on a path that starts with a turn.
bool BCArcLine::PlaceAtDistance(double t, double& x, double& y, int& elem) const
{
    if (m_cnt == 0 || !(t >= 0.0))
        return false;
    double cum = 0.0;
    int k = -1;
    for (int i = 0; i < m_cnt; ++i) {
        const double end = cum + m_elements[i].Length();
        if (t <= end) {
            k = i;
            break;
        }
        cum = end;
    }
    if (k < 0) {
        if (t > cum + kTol)
            return false;
        k = m_cnt - 1;  // within the tolerance of the end
    }
    const BCArcLineElement& e = m_elements[k];
    if (e.IsPureTurn())
        return false;
    PointOnElement(e, std::min(t - cum, e.Length()), x, y);
    elem = k;
    return true;
}

// Returns the element index, or -1 when the station cannot be placed or the list is full; the
// station is stored in dist.
int BCArcLine::AddPointAtStation(double distance)
{
    double x, y;
    int k;
    if (!PlaceAtDistance(distance, x, y, k))
        return -1;
    if (m_point_cnt >= m_point_cap)
        return -1;
    BCArcLinePoint* p = AddPoint(x, y, 0.0, k);
    if (!p)
        return -1;
    p->dist = distance;
    return k;
}

// Replaces the point list with n + 1 points at equal stations, growing the list when needed, and
// returns the part length. Example: L = 10, n = 4 gives points at 0, 2.5, 5, 7.5 and 10 and
// returns 2.5. The end points are the path's own start and end, the last with dist = L. Returns -1
// for no elements, n below 1, a length below kTol or a point that cannot be placed.
double BCArcLine::AddDividingPoints(int n)
{
    if (m_cnt == 0 || n < 1 || n >= 0x7fffffff)
        return -1.0;
    const double L = GetLength();
    if (L < kTol)
        return -1.0;
    if (m_point_cap < n + 1)
        AllocPoints(n + 1);
    if (!m_points || m_point_cap < n + 1)
        return -1.0;
    m_point_cnt = 0;
    const double part = L / n;
    AddPoint(m_start_x, m_start_y, 0.0, 0);
    for (int i = 1; i < n; ++i) {
        if (AddPointAtStation(i * part) < 0) {
            OutputErrorMessage(u"AddDividingPoints d = %.1f, i = %d", part, i);
            return -1.0;
        }
    }
    BCArcLinePoint* p = AddPoint(m_end_x, m_end_y, 0.0, m_cnt - 1);
    if (!p)
        return -1.0;
    p->dist = L;
    return part;
}

// Example: length 10 and step 3 give ceil(3.33) = 4. A step below kTol, or NaN, counts as kTol,
// and the result is capped at the int range.
int BCArcLine::CountDivisions(double step) const
{
    if (!(step >= kTol))
        step = kTol;
    const double n = std::ceil(GetLength() / step);
    return n > 2147483647.0 ? 2147483647 : static_cast<int>(n);
}

// n is the number of points, so there are n - 1 parts: n = 5 gives 4 parts of L / 4. The two ends
// get the given heights exactly, and interior point i gets the spline's value at station i * part.
// Returns 0, or -1 when the division fails.
int BCArcLine::AddDividingPointsWithSpline(int n, double start_h, double end_h, double start_slope, double end_slope)
{
    const double L = GetLength();
    BCCubicSpline spline;
    spline.SetHermite(start_h, start_slope, end_h, end_slope, L);
    const double part = AddDividingPoints(n - 1);
    if (part < 0.0)
        return -1;
    m_points[0].z = start_h;
    m_points[m_point_cnt - 1].z = end_h;
    for (int i = 1; i < m_point_cnt - 1; ++i)
        m_points[i].z = spline.GetValue(i * part);
    return 0;
}

// Places a point distance further along the path than the last point, or than the start, walking
// on element by element. h is the last point's length into its element, for an arc r times its
// angle, and elements shorter than kTol, pure turns among them, are skipped. Example: last point 2
// into a straight of 5, distance 4, then a turn and a straight of 6: the first straight has only 3
// left, so 1 remains and the point goes 1 into the second straight.
BCArcLinePoint* BCArcLine::AddPointAfterLast(double distance, double z)
{
    if (m_cnt == 0)
        return nullptr;
    int k = 0;
    double h = 0.0;
    double px = m_start_x, py = m_start_y;
    if (!LastPointPlace(k, px, py))
        return nullptr;
    if (m_point_cnt > 0) {
        const BCArcLineElement& e = m_elements[k];
        const double o = OffsetInElement(k, px, py);
        h = e.a == 0.0 ? o : e.r * std::fabs(o);
    }
    // A negative distance counts as 0 and puts the new point on the last point's place.
    double l = std::max(distance, 0.0);
    if (l < kTol)
        return AddPoint(px, py, z, k);
    for (int j = k; j < m_cnt; ++j) {
        const BCArcLineElement& e = m_elements[j];
        if (e.r < kTol) {
            h = 0.0;
            continue;
        }
        const double m = e.Length();
        // Within kTol of the element's end the point goes onto this element, clamped to its end.
        if (m + kTol > h + l) {
            double x, y;
            PointOnElement(e, std::min(h + l, m), x, y);
            return AddPoint(x, y, z, j);
        }
        l -= m - h;
        h = 0.0;
    }
    // A distance past the end gives the path's end point.
    return AddPoint(m_end_x, m_end_y, z, m_cnt - 1);
}

// Restarts the point list at the path's start and adds points each a straight distance step from
// the one before, the first one optionally at distance first, until the list is full or no further
// point fits. On return, step holds the straight distance from the last point to the path's end,
// and the result counts every chord as step. With no elements, no point list or a step not above
// 0, both step and the result are 0.
double BCArcLine::DivideByStep(double first, double& step)
{
    m_point_cnt = 0;
    if (!(step > 0.0) || m_cnt == 0 || !AddPoint(m_start_x, m_start_y, 0.0, 0)) {
        step = 0.0;
        return 0.0;
    }
    const double g = step;
    if (first > 0.0 && m_point_cnt < m_point_cap)
        AddPointAtChordFromLast(first, 0.0);
    while (m_point_cnt < m_point_cap && AddPointAtChordFromLast(g, 0.0)) {
    }
    const BCArcLinePoint& last = m_points[m_point_cnt - 1];
    step = std::hypot(m_end_x - last.x, m_end_y - last.y);
    return (m_point_cnt - 1) * g;
}

// Returns the step found, 0 for a path shorter than kTol, or -1 when no step of the grid gives
// exactly n parts, when the list is too small, or when the grid would exceed about 1e15 steps.
double BCArcLine::FindStepForCount(int n, double first)
{
    const double L = GetLength();
    if (L < kTol)
        return 0.0;
    // The list has to hold n + 1 points, or no trial can ever reach n parts.
    if (n < 1 || n > m_point_cap - 1)
        return -1.0;
    if (first < 0.0)
        first = 0.0;
    // The steps tried are L / n lowered by 0.1 / n at a time while above 0; the first that
    // gives at least n parts decides: exactly n parts give that step, more give none. Lowering
    // the step never gives fewer parts, so that step of the grid is found without walking down
    // to it: from a guess the first trial allows, the search widens until steps on both sides
    // of it are known and then halves the interval, every trial near the answer. The grid's
    // steps are the very values of a walk down it, and the last trial is always the deciding
    // one, which leaves the point list as the walk would.
    const double top = L / n;
    const double dec = 0.1 / n;
    if (!(top > 0.0) || !(top / dec < 1e15))
        return -1.0;
    // step_at(k) is the step after k lowerings, equal to what k rounded subtractions would reach.
    auto step_at = [&](std::int64_t k) { return LoweredStep(top, dec, k); };
    std::int64_t tried = -1;
    double rest = 0.0;  // straight distance the last trial left to the end
    // Each trial runs a full division; rest receives the straight distance it left, and tried
    // records which step the point list now holds.
    auto parts_at = [&](std::int64_t k) {
        rest = step_at(k);
        DivideByStep(first, rest);
        tried = k;
        return m_point_cnt - 1;
    };
    // The grid ends with its last step above 0; steps well before top / dec are all above 0.
    const double grid = top / dec;
    auto last_step = [&] {
        // Starts just past the last step a plain count allows and steps back until the step is
        // above 0.
        std::int64_t k = static_cast<std::int64_t>(std::ceil(grid)) + 2;
        while (k > 0 && !(step_at(k) > 0.0))
            --k;
        return k;
    };
    // Invariant from here on: trial lo gives fewer than n parts and trial hi at least n.
    std::int64_t lo = 0;  // fewer than n parts
    std::int64_t hi = 0;  // at least n parts
    // If the top step already gives n or more parts, the answer is settled at k = 0.
    int parts = parts_at(0);
    if (parts < n) {
        // Where the step should lie: the chords of the first trial and what was left of the path
        // shared among as many chords as are wanted.
        const int fixed = first > 0.0 ? 1 : 0;
        const int have = parts - fixed, want = n - fixed;
        std::int64_t guess = 1;
        if (have >= 0 && want > 0) {
            // Example: L = 10, n = 4 and no first chord give top = 2.5 and dec = 0.025. A first
            // trial of 3 chords leaving rest = 2.4 gives est = (2.5 - (7.5 + 2.4) / 4) / 0.025 =
            // 1, so the guess stays at 1.
            const double est = (top - (have * top + rest) / want) / dec;
            if (est > 1.0 && est < grid)
                guess = static_cast<std::int64_t>(est);
        }
        auto clamp_last = [&](std::int64_t k) {
            // Near the end of the grid, a trial may not go past the last step above 0.
            if (static_cast<double>(k) > grid - 2.0)
                k = std::min(k, last_step());
            return k;
        };
        // Widen from the guess until the steps on both sides are known.
        hi = clamp_last(guess);
        if (hi <= lo)
            return -1.0;
        parts = parts_at(hi);
        std::int64_t width = 4;
        // The guess already gives enough parts, so the search widens back towards larger steps,
        // doubling the stride, until one gives too few or the bound lo is reached.
        if (parts >= n) {
            while (hi - lo > 1) {
                const std::int64_t k = std::max(lo, hi - width);
                if (k == lo)
                    break;
                const int p = parts_at(k);
                if (p < n) {
                    lo = k;
                    break;
                }
                hi = k;
                parts = p;
                width *= 2;
            }
        } else {
            // Too few parts, so the search moves on to smaller steps with doubling strides; if the
            // grid ends first, no step gives n parts.
            for (;;) {
                lo = hi;
                hi = clamp_last(lo + width);
                if (hi <= lo)
                    return -1.0;
                parts = parts_at(hi);
                if (parts >= n)
                    break;
                width *= 2;
            }
        }
        // Narrow down to the first of them.
        while (hi - lo > 1) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            const int p = parts_at(mid);
            if (p >= n) {
                hi = mid;
                parts = p;
            } else {
                lo = mid;
            }
        }
        // The last trial may have been a step with too few parts, so the deciding step is run
        // again to make the point list match the answer.
        if (tried != hi)
            parts = parts_at(hi);
    }
    // More than n parts at the first step that reaches n means no step of the grid gives exactly
    // n.
    return parts == n ? step_at(hi) : -1.0;
}

// Cuts the path at the last point: the elements after the point's element go, and that element is
// laid again to end at the point, as a straight of the chord's length, an arc of the angle the
// chord spans, or a whole pure turn. A point exactly at its element's start counts as the end of
// the element before, skipping back over pure turns, and its element index is updated. Returns the
// new last element, or null with nothing changed when there is no element, no point, or the
// point's element is out of range. Example: a point 3 into a straight of 5 leaves a straight of 3.
BCArcLineElement* BCArcLine::CutAtLastPoint()
{
    if (m_cnt == 0 || m_point_cnt == 0)
        return nullptr;
    BCArcLinePoint& p = m_points[m_point_cnt - 1];
    int k = p.elem;
    if (k < 0 || k >= m_cnt)
        return nullptr;
    if (p.x == m_elements[k].sx && p.y == m_elements[k].sy) {
        k = std::max(k - 1, 0);
        while (k > 0 && m_elements[k].r == 0.0)
            --k;
    }
    p.elem = k;
    const BCArcLineElement e = m_elements[k];
    m_cnt = k;
    m_end_x = k > 0 ? m_elements[k - 1].ex : m_start_x;
    m_end_y = k > 0 ? m_elements[k - 1].ey : m_start_y;
    m_end_angle = k > 0 ? m_elements[k - 1].ea : m_start_angle;
    const double c = std::hypot(p.x - e.sx, p.y - e.sy);
    if (e.a == 0.0)
        return AppendElement(c, 0.0, e.extra, e.type);
    if (e.r == 0.0)
        return AppendElement(0.0, e.a, e.extra, e.type);
    const double w = 2.0 * SafeAsin(c / (2.0 * e.r));
    return AppendElement(e.r, e.a > 0.0 ? w : -w, e.extra, e.type);
}

// Cuts the path at the first point: the elements before the point's element are shifted out, point
// indices follow, and that element is laid again from the point to its old end. The direction at
// the point comes from the remaining angle, ea minus w for a clockwise arc. A point exactly at its
// element's end counts as the start of the next element, skipping pure turns but not past the last
// element. Later elements keep their stored coordinates and the path keeps its end, except when
// only one element remains and its new end is used.
void BCArcLine::CutAtFirstPoint()
{
    if (m_cnt == 0 || m_point_cnt == 0)
        return;
    BCArcLinePoint& p = m_points[0];
    int k = p.elem;
    if (k < 0 || k >= m_cnt)
        return;
    if (p.x == m_elements[k].ex && p.y == m_elements[k].ey && k < m_cnt - 1) {
        ++k;
        while (k < m_cnt - 1 && m_elements[k].r == 0.0)
            ++k;
    }
    p.elem = k;
    const BCArcLineElement e = m_elements[k];
    const double c = std::hypot(e.ex - p.x, e.ey - p.y);
    double dir = e.sa;
    double rest_a = e.a;
    if (e.IsArc()) {
        const double w = 2.0 * SafeAsin(c / (2.0 * e.r));
        dir = NormAngle(e.a > 0.0 ? e.ea - w : e.ea + w);
        rest_a = e.a > 0.0 ? w : -w;
    }
    if (k > 0) {
        std::copy(m_elements + k, m_elements + m_cnt, m_elements);
        m_cnt -= k;
        for (int i = 0; i < m_point_cnt; ++i)
            m_points[i].elem = std::max(0, m_points[i].elem - k);
    }
    // The first element is laid again from the point to its old end; the later elements
    // and the path's end stay as they are.
    const int cnt = m_cnt;
    const double ex = m_end_x, ey = m_end_y, ea = m_end_angle;
    m_start_x = m_end_x = p.x;
    m_start_y = m_end_y = p.y;
    m_start_angle = m_end_angle = dir;
    m_cnt = 0;
    if (e.a == 0.0)
        AppendElement(c, 0.0, 0.0, 0);
    else
        AppendElement(e.r, rest_a, 0.0, 0);
    m_cnt = cnt;
    if (cnt > 1) {
        m_end_x = ex;
        m_end_y = ey;
        m_end_angle = ea;
    }
}

// ---------------------------------------------------------------------------------------
// Measuring points

double BCArcLine::GetPointStation(int n) const
{
    // Station of point n, with n clamped into the list: the lengths of all elements before its
    // own, plus its length into that element, for an arc r times the angle from its start.
    // Example: a straight of 4, then an arc with r = 2 and a point a quarter turn into it: 4 + 2 *
    // pi/2, about 7.14. Returns -1 with no points or when the point's element is out of range.
    if (m_point_cnt < 1)
        return -1.0;
    n = std::clamp(n, 0, m_point_cnt - 1);
    const BCArcLinePoint& p = m_points[n];
    if (p.elem < 0 || p.elem >= m_cnt)
        return -1.0;
    double s = 0.0;
    for (int i = 0; i < p.elem; ++i)
        s += m_elements[i].Length();
    const BCArcLineElement& e = m_elements[p.elem];
    const double o = OffsetInElement(p.elem, p.x, p.y);
    return s + (e.a == 0.0 ? o : e.r * std::fabs(o));
}

// Unsigned difference of the two stations; -1 for an index out of range or a point without a
// station.
double BCArcLine::GetDistanceBetweenPoints(int m, int n) const
{
    if (m < 0 || m >= m_point_cnt || n < 0 || n >= m_point_cnt)
        return -1.0;
    const double a = GetPointStation(m);
    const double b = GetPointStation(n);
    if (a < 0.0 || b < 0.0)
        return -1.0;
    return std::fabs(a - b);
}

// The raw offset: a length on a straight, a signed angle on an arc.
double BCArcLine::GetPointOffsetInElement(int n) const
{
    if (n < 0 || n >= m_point_cnt)
        return 0.0;
    const BCArcLinePoint& p = m_points[n];
    return OffsetInElement(p.elem, p.x, p.y);
}

// Direction of travel at point n: on an arc, the start direction plus the signed angle reached; on
// a straight or a turn, its start direction. Example: a point a quarter turn into a clockwise arc
// starting at 0 gives pi/2. Returns 0 for an index out of range.
double BCArcLine::GetPointAngle(int n) const
{
    if (n < 0 || n >= m_point_cnt)
        return 0.0;
    const BCArcLinePoint& p = m_points[n];
    if (p.elem < 0 || p.elem >= m_cnt)
        return 0.0;
    const BCArcLineElement& e = m_elements[p.elem];
    if (e.IsArc())
        return NormAngle(e.sa + OffsetInElement(p.elem, p.x, p.y));
    return NormAngle(e.sa);
}

// Moves each point d to the right of travel at that point, by (cos, -sin) * d as in Offset; points
// whose element is out of range stay, and the elements are not changed.
void BCArcLine::OffsetPoints(double d)
{
    for (int i = 0; i < m_point_cnt; ++i) {
        BCArcLinePoint& p = m_points[i];
        if (p.elem < 0 || p.elem >= m_cnt)
            continue;
        const double phi = GetPointAngle(i);
        p.x += d * std::cos(phi);
        p.y -= d * std::sin(phi);
    }
}

// Shifts point n by d along its element's start direction, which on an arc is the start tangent
// rather than the arc itself. Returns 1 when the point still lies on the element as
// IsPointOnLineElement tests it, 0 when not, and -1 with nothing moved for a bad index.
int BCArcLine::MovePointAlong(double d, int n)
{
    if (n < 0 || n >= m_point_cnt)
        return -1;
    BCArcLinePoint& p = m_points[n];
    if (p.elem < 0 || p.elem >= m_cnt)
        return -1;
    const BCArcLineElement& e = m_elements[p.elem];
    p.x += d * e.sin_sa;
    p.y += d * e.cos_sa;
    return IsPointOnLineElement(p.x, p.y, p.elem);
}

// ---------------------------------------------------------------------------------------
// Intersections along the path

double BCArcLine::GetYAtX(double x) const
{
    // Treats the path as running one way in x from start to end: an x before the start or past the
    // end, within kTol, returns the start's or end's y. The first element whose x span holds x
    // gives the answer: a pure turn or vertical element gives its start y, and a straight
    // interpolates linearly.
    const bool forward = m_end_x >= m_start_x;
    if (forward) {
        if (x < m_start_x + kTol)
            return m_start_y;
        if (x > m_end_x - kTol)
            return m_end_y;
    } else {
        if (x > m_start_x - kTol)
            return m_start_y;
        if (x < m_end_x + kTol)
            return m_end_y;
    }
    for (int i = 0; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        // The span test expects every element to run in the same x sense as the whole path.
        const bool inside = forward ? (x >= e.sx - kTol && x <= e.ex + kTol) : (x <= e.sx + kTol && x >= e.ex - kTol);
        if (!inside)
            continue;
        if (e.r == 0.0 || std::fabs(e.sx - e.ex) < kTol)
            return e.sy;
        // Example: a straight from (0, 0) to (4, 2) gives 0.5 at x = 1.
        if (e.a == 0.0)
            return e.sy + (e.ey - e.sy) * (x - e.sx) / (e.ex - e.sx);
        double x1, y1, x2, y2;
        // The line through (x, cy) at angle 0 is cut with the arc's circle, and a hit inside the
        // element's box is taken; otherwise the element's start y is returned.
        const int n = IntersectLineCircle(x, e.cy, 0.0, e.cx, e.cy, e.r, &x1, &y1, &x2, &y2);
        if (n == 1)
            return y1;
        if (n == 2) {
            if (IsInElementBox(i, x1, y1))
                return y1;
            if (IsInElementBox(i, x2, y2))
                return y2;
        }
        return e.sy;
    }
    return forward ? m_end_y : m_start_y;
}

// Finds where element n meets the circle of the given radius about (cx, cy); returns 1 with the
// point and its offset in the element, else 0. An index out of range or a pure turn has no hit. An
// arc is tested with IntersectCircleCircle, a vertical straight with the line-equation form (its
// slope would be infinite), and any other straight with its slope and intercept.
int BCArcLine::IntersectElementWithCircle(int n, double cx, double cy, double radius, double& x, double& y,
                                          double& offset) const
{
    if (n < 0 || n >= m_cnt)
        return 0;
    const BCArcLineElement& e = m_elements[n];
    if (e.r == 0.0)
        return 0;
    double x1, y1, x2, y2;
    int hits = 0;
    if (e.a != 0.0) {
        hits = IntersectCircleCircle(e.cx, e.cy, e.r, cx, cy, radius, &x1, &y1, &x2, &y2);
        // For a result of 3, the outputs are set to the element's start with offset 0, and 0 is
        // returned.
        if (hits == 3) {
            x = e.sx;
            y = e.sy;
            offset = 0.0;
            return 0;
        }
    } else if (std::fabs(e.sx - e.ex) < kTol) {
        hits = IntersectLineEquationCircle(1.0, 0.0, e.sx, cx, cy, radius, &x1, &y1, &x2, &y2);
    } else {
        const double m = (e.ey - e.sy) / (e.ex - e.sx);
        hits = IntersectSlopeLineCircle(m, e.sy - m * e.sx, cx, cy, radius, &x1, &y1, &x2, &y2);
    }
    // The box is worked out once for both hits (an arc's box takes four trigonometric calls).
    double bx0, by0, bx1, by1;
    GetElementBox(n, bx0, by0, bx1, by1);
    auto in_box = [&](double px, double py) {
        return px >= bx0 - kTol && px <= bx1 + kTol && py >= by0 - kTol && py <= by1 + kTol;
    };
    // Hits outside the element's box, widened by kTol, are dropped; for a straight with two hits
    // in its box, the first one is taken.
    const bool in1 = hits >= 1 && in_box(x1, y1);
    const bool in2 = hits == 2 && in_box(x2, y2);
    if (!in1 && !in2)
        return 0;
    bool take_first = in1;
    if (in1 && in2 && e.a != 0.0) {
        // Both on the arc: the one reached first from the element's start.
        take_first = std::fabs(OffsetInElement(n, x1, y1)) <= std::fabs(OffsetInElement(n, x2, y2));
    }
    x = take_first ? x1 : x2;
    y = take_first ? y1 : y2;
    offset = OffsetInElement(n, x, y);
    return 1;
}

// Adds a point whose straight distance from the last point, or the start, is g, going forward
// along the path; g below 0 counts as 0 and repeats the last place. The point is first sought on
// the last point's own element, then where each later element meets the circle of radius g about
// the last point. Returns null when no such point lies before the path's end.
BCArcLinePoint* BCArcLine::AddPointAtChordFromLast(double g, double z)
{
    if (m_cnt == 0)
        return nullptr;
    int k = 0;
    double px = m_start_x, py = m_start_y;
    if (!LastPointPlace(k, px, py))
        return nullptr;
    g = std::max(g, 0.0);
    if (g == 0.0)
        return AddPoint(px, py, z, k);
    const BCArcLineElement& e = m_elements[k];
    if (e.r > 0.0) {
        const double o = OffsetInElement(k, px, py);
        if (e.a != 0.0) {
            // A chord of g fits only when it is at most the diameter; it advances the angle by 2
            // asin(g / 2r), e.g. pi/3 for r = 5 and g = 5, and the new angle must stay within the
            // sweep plus kTol.
            if (2.0 * e.r >= g) {
                const double w = 2.0 * SafeAsin(g / (2.0 * e.r));
                const double ang = e.a > 0.0 ? o + w : o - w;
                if (std::fabs(ang) <= std::fabs(e.a) + kTol) {
                    // The position comes from the start by chord and half angle, as for an
                    // element's end; ang carries the sweep's sign.
                    const double c = 2.0 * e.r * std::sin(std::fabs(ang) / 2.0);
                    return AddPoint(e.sx + c * std::sin(e.sa + ang / 2.0), e.sy + c * std::cos(e.sa + ang / 2.0), z, k);
                }
            }
        } else if (o + g <= e.r + kTol) {
            // On a straight, the point goes g further along when that stays within its length plus
            // kTol.
            return AddPoint(px + g * e.sin_sa, py + g * e.cos_sa, z, k);
        }
    }
    for (int j = k + 1; j < m_cnt; ++j) {
        if (m_elements[j].r == 0.0)
            continue;
        double x, y, off;
        if (IntersectElementWithCircle(j, px, py, g, x, y, off))
            return AddPoint(x, y, z, j);
    }
    return nullptr;
}

// Adds the point where the ray from (x, y) at angle first meets the path, or for backward the ray
// pointing the opposite way, searching from the last point's element on. A point within 0.01 of an
// element's start or end is added as (x, y) itself. On an arc with two good hits, the later one
// along the element is dropped when it would be recorded first; otherwise both are added and the
// second is returned. On a straight, a point on it is added as itself, otherwise the crossing of
// the two lines is used, or for a parallel ray within 0.01 of the line the element's nearer end.
BCArcLinePoint* BCArcLine::AddRayPoint(double x, double y, double z, double angle, bool backward)
{
    const double dx = std::sin(angle), dy = std::cos(angle);
    // The hit lies on the wanted side of (x, y): the unit vector towards it (or from it, for
    // the backward ray) is close to the ray's direction.
    auto direction_ok = [&](double hx, double hy) {
        double vx = backward ? x - hx : hx - x;
        double vy = backward ? y - hy : hy - y;
        const double len = std::hypot(vx, vy);
        if (len == 0.0)
            return true;
        vx /= len;
        vy /= len;
        // Each component of the unit vector must be within 0.2 of the ray's; a hit at (x, y)
        // itself, with length 0, always passes.
        return std::fabs(vx - dx) < 0.2 && std::fabs(vy - dy) < 0.2;
    };
    int k = 0;
    // Without points the search starts at the first element; a last point whose element is out of
    // range gives null.
    if (m_point_cnt > 0) {
        k = m_points[m_point_cnt - 1].elem;
        if (k < 0 || k >= m_cnt)
            return nullptr;
    }
    for (int i = k; i < m_cnt; ++i) {
        const BCArcLineElement& e = m_elements[i];
        if (e.r == 0.0)
            continue;
        if (std::hypot(x - e.sx, y - e.sy) <= 0.01 || std::hypot(x - e.ex, y - e.ey) <= 0.01)
            return AddPoint(x, y, z, i);
        if (e.a != 0.0) {
            double x1, y1, x2, y2;
            const int n = IntersectLineCircle(x, y, angle, e.cx, e.cy, e.r, &x1, &y1, &x2, &y2);
            const bool q1 = n >= 1 && IsInElementBox(i, x1, y1) && direction_ok(x1, y1);
            const bool q2 = n == 2 && IsInElementBox(i, x2, y2) && direction_ok(x2, y2);
            if (!q1 && !q2)
                continue;
            BCArcLinePoint* first = q1 ? AddPoint(x1, y1, z, i) : nullptr;
            if (!q2)
                return first;
            const double o1 = first ? OffsetInElement(i, x1, y1) : 0.0;
            const double o2 = OffsetInElement(i, x2, y2);
            if (first && ((o1 > 0.0 && o2 > 0.0 && o2 < o1) || (o1 < 0.0 && o2 < 0.0 && o2 > o1))) {
                // The second hit comes first along the element: only it stays.
                *first = BCArcLinePoint{};
                first->x = x2;
                first->y = y2;
                first->z = z;
                first->elem = i;
                return first;
            }
            BCArcLinePoint* second = AddPoint(x2, y2, z, i);
            return second ? second : first;
        }
        if (IsPointOnLineElement(x, y, i))
            return AddPoint(x, y, z, i);
        double hx, hy;
        if (IntersectLinesPointAngle(e.sx, e.sy, e.sa, x, y, angle, hx, hy)) {
            if (IsInElementBox(i, hx, hy) && direction_ok(hx, hy))
                return AddPoint(hx, hy, z, i);
        } else if (std::fabs((x - e.sx) * dy - (y - e.sy) * dx) < 0.01) {
            const bool start_nearer = std::hypot(x - e.sx, y - e.sy) <= std::hypot(x - e.ex, y - e.ey);
            const double nx = start_nearer ? e.sx : e.ex;
            const double ny = start_nearer ? e.sy : e.ey;
            if (direction_ok(nx, ny))
                return AddPoint(nx, ny, z, i);
        }
    }
    return nullptr;
}

BCArcLinePoint* BCArcLine::AddRayIntersectionPoint(double x, double y, double z, double angle)
{
    return AddRayPoint(x, y, z, angle, false);
}

BCArcLinePoint* BCArcLine::AddBackRayIntersectionPoint(double x, double y, double z, double angle)
{
    return AddRayPoint(x, y, z, angle, true);
}

// Gives the last point's element and place. With no point, k, x and y keep what the caller set
// (callers preset element 0 and the path start). Returns false when the last point's element is
// out of range.
bool BCArcLine::LastPointPlace(int& k, double& x, double& y) const
{
    if (m_point_cnt <= 0)
        return true;  // no point yet: the caller's start values stand
    const BCArcLinePoint& last = m_points[m_point_cnt - 1];
    if (last.elem < 0 || last.elem >= m_cnt)
        return false;
    k = last.elem;
    x = last.x;
    y = last.y;
    return true;
}
