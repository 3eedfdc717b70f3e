// The default control points of a railing side whose lines follow control points.
//
// The handrail is laid out from the safe one and thinned. The safe handrail stands at the height
// set over the nosing line of the side: a point over every nosing (and over the end of a long
// landing), one at each flight corner where the flights of the side meet, so that it follows the
// nosing line through the winders and round the corners; where the fill over the nosing line
// would let the 150 mm test cube through (a tread long for its rise), it dips between the
// nosings to hold the cube back. Then points are left out one at a time, the one whose removal
// changes the line least first (its neighbours may rise within their own rules to carry the line
// over a nosing line that bends down), and a removal is kept only while the handrail still keeps
// every rule, checked at every point of its line, of the lower fill line, of the nosing line and
// of the treads (and last, a point whose removal moves the line by less than kPrune is left out
// wherever that keeps every rule, so that the handrail has no joint that changes next to
// nothing):
// - over every nosing it lies between the height set and kBand above it;
// - over the nosing line it lies between kLineLow and kLineHigh everywhere, and at a corner over
//   the nosing line of each of its two flights too, as the railing report reads it (through the
//   nosings of a flight that a handrail distance cuts off at an inner corner);
// - the lower fill (parallel to it) lies on or above every tread and lets the test cube pass
//   beneath it on no flight where the safe handrail's fill holds it back (elsewhere no farther
//   than there);
// - it bends by at most kMaxKink anywhere and never runs downhill;
// - an end of a part's handrail lies high enough for the fill below it to stand on no tread at
//   the fill's end (a handrail distance that cuts a corner off ends the handrail over a winder
//   that the nosings beyond it climb past), and no piece climbs to it steeper than kSteepest;
// - over the steps of a flight with horizontal bars it climbs steeply enough to keep the bars
//   within kBarGap of each other.
// Where the safe handrail itself breaks a rule at some point (a stair the rules cannot be kept
// on), the thinned one breaks it there by no more. The flights of a side that follow each other
// run as one handrail: at each corner both end at the same height, except where that height would
// stand steeper than kSteepest over the nosings or put the fill into a tread within the band over
// the nosing line (of either flight); there the corner is left open and the flights are laid out
// each on its own.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <queue>
#include <utility>
#include <vector>

#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBand = 100.0;
constexpr double kLineLow = 900.0;
constexpr double kLineHigh = 1150.0;
constexpr double kMaxKink = 35.0 * kPi / 180.0;
constexpr double kCube = 150.0;
// The fill held back by a dip of the handrail passes this far below the test cube's corner.
constexpr double kCubeMargin = 0.5;
// A point whose removal moves the handrail by less than this is left out wherever the handrail
// still keeps every rule without it; where the test cube passes under the fill anyway, it may then
// pass this much farther.
constexpr double kPrune = 1.0;
// A level run after a flight's last nosing longer than this is a landing the handrail keeps its
// band over; round a corner it must also be longer than kLanding in all (a winder that turns the
// corner is shorter), and not be a winder the caller names (long on the outside only).
constexpr double kLandingEnd = 250.0;
constexpr double kLanding = 1000.0;
// Horizontal bars lie at most this far apart, square to them, where the flight climbs steeply
// enough for it (a little below the 120 of the railing checks).
constexpr double kBarGap = 115.0;
// Two points of the handrail closer than this along the side are one.
constexpr double kSamePoint = 1.0;
constexpr double kTolZ = 1e-6;
constexpr double kTolSlope = 1e-9;
// No piece of the handrail stands steeper than this: a handrail a workshop bends and a hand
// slides along.
constexpr double kSteepest = 80.0 * kPi / 180.0;
// The rise per run of a piece a hair less steep, laid where a piece must not stand steeper.
const double kReach = std::tan(kSteepest) * (1.0 - 1e-9);
constexpr int kMaxInterior = BAN_MAX_CONTROLS - 2;
// The straight pieces a side of one, two or three flights keeps at most with dips that hold the
// test cubes back.
constexpr int kSidePieces[3] = {4, 5, 8};

// A point on the side's developed run: the stations of each side part's line moved on by where
// the part's handrail starts after the one before.
struct RunPoint {
    double g, z;
    int part;
};

struct Tread {
    double g0, g1, z;
    int part;
    double relax;  // the least height of the safe handrail's fill over it, when below (else 0)
};

struct Cube {
    double g, top;  // the cube's upper corner towards the stair's start
    int part;
    double allowance;  // how far the fill may pass over it: as far as the safe fill at its flight's worst cube
    double pruning;    // the same when a point that changes the line by less than kPrune is left out
};

// The heights of the two knots beside one that is left out; rise < 0: the line between them as
// they are runs below the band over a nosing.
struct Option {
    double zl, zr, rise;
};

struct Knot {
    double g = 0.0, z = 0.0;
    double safe = 0.0;                  // its height on the safe handrail
    double lo = -1e300, hi = 1e300;     // the heights its own rules allow it
    bool fixed = false;                 // a flight corner or an end of the side's handrail
};

struct PartRun {
    double offset = 0.0;      // run of station 0
    double a = 0.0, b = 0.0;  // run of the handrail's start and end
    double c0 = 0.0, c1 = 0.0;  // stations of the end control points
    double set = 0.0;         // handrail height set over the nosings
    double fill = 0.0;        // the lower fill lies this far below the handrail
    double floor = 0.0, floor_from = 0.0, floor_to = 0.0;  // least slope over the steps (0 none)
};

double Slope(const Knot& p, const Knot& q)
{
    const double dg = q.g - p.g;
    return dg > kTolZ ? (q.z - p.z) / dg : 0.0;
}

double Kink(double s0, double s1) { return std::fabs(std::atan(s1) - std::atan(s0)); }

// Height at g of the line through the points (ascending g), running on with the slope of its end
// pieces beyond them.
template <class P>
double LineAt(const std::vector<P>& pts, double g)
{
    const std::size_t n = pts.size();
    if (n == 0)
        return 0.0;
    if (n == 1)
        return pts[0].z;
    std::size_t hi = static_cast<std::size_t>(
        std::lower_bound(pts.begin(), pts.end(), g, [](const P& p, double x) { return p.g < x; }) - pts.begin());
    hi = std::clamp<std::size_t>(hi, 1, n - 1);
    const P& p = pts[hi - 1];
    const P& q = pts[hi];
    const double dg = q.g - p.g;
    return dg > kTolZ ? p.z + (g - p.g) * (q.z - p.z) / dg : q.z;
}

// The least slope of the handrail over a flight with a fill of horizontal bars that keeps the
// bars within kBarGap of each other, square to them; none where the flight's nosings climb too
// little for it (or it has a level run), or the bars lie close enough at any slope.
double BarFloor(const ACBanisterSidePart& sp, const std::vector<RunPoint>& nosings)
{
    if (!(sp.m_valid_mask & BAN_ELEM_FILL) || !(sp.m_fill_flags & 2) || nosings.size() < 2)
        return 0.0;
    for (std::size_t i = 0; i + 1 < nosings.size(); ++i)
        if (nosings[i + 1].z - nosings[i].z < 0.1 * (nosings[i + 1].g - nosings[i].g))
            return 0.0;
    const double climb = std::atan2(nosings.back().z - nosings.front().z, nosings.back().g - nosings.front().g);
    if (sp.GetFillGapAtSlope(0.0, 0) <= kBarGap || sp.GetFillGapAtSlope(climb, 0) > kBarGap)
        return 0.0;
    double lo = 0.0, hi = climb;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2.0;
        (sp.GetFillGapAtSlope(mid, 0) > kBarGap ? lo : hi) = mid;
    }
    return std::tan(hi);
}

class DefaultHandrail {
public:
    DefaultHandrail(ACBanisterSidePart* const* parts, int nparts, const KCPointLine* const* cube_lines, bool dips,
                    int winders)
        : m_parts(parts), m_n(nparts), m_cube_lines(cube_lines), m_dips(dips), m_winders(winders)
    {
    }

    // Lays the handrail out; false where the side has too few nosings to lay a handrail over.
    bool Make()
    {
        if (!Gather())
            return false;
        Thin();
        return true;
    }
    // Whether the safe handrail dips anywhere to hold a test cube back.
    bool Dips() const { return m_dipped; }
    // The corners (bit k: between parts k and k + 1) where the handrail joined at one height
    // holds its lower fill clear of the treads under the joint only above its band over the
    // nosing line.
    int UnclearCorners() const { return m_unclear; }
    // The straight handrail pieces of the side.
    int Pieces() const;
    // Sets the side parts' control points to the handrail laid out.
    void Lay();

private:
    ACBanisterSidePart* const* m_parts;
    int m_n;
    const KCPointLine* const* m_cube_lines;
    bool m_dips;
    int m_winders;  // the corners whose long level tread is a winder, not a landing
    int m_landings = 0;  // the corners the handrail runs level round over a landing
    bool m_dipped = false;
    int m_unclear = 0;
    std::vector<PartRun> m_run;
    std::vector<RunPoint> m_nosings;  // nosings and landing ends under the handrail, by run
    std::vector<RunPoint> m_outside;  // those beyond the ends of their part's handrail
    // Per part, by run: the nosing line of its flight as the railing report reads it, through
    // every nosing of the flight (those beyond the ends of its handrail too) and on to the
    // corners it shares with the parts beside it, at the heights the stair gives them.
    std::vector<std::vector<RunPoint>> m_flight_lines;
    std::vector<Tread> m_treads;      // by g0
    std::vector<Cube> m_cubes;        // by g
    std::vector<Knot> m_knots;        // the safe handrail's points, by run
    std::vector<double> m_kink;       // the kink each knot may have
    // Per entry of m_nosings: the least and greatest height of the handrail over it.
    std::vector<double> m_over_lo, m_over_hi;
    std::vector<int> m_prev, m_next;  // the knots kept, as a list (-1 none)
    double m_longest_tread = 0.0;

    bool Gather();
    bool Inside(int k, double g) const;
    double NosingLineAt(double g) const { return LineAt(m_nosings, g); }
    bool FlightLineAt(int k, double g, double& z) const;
    double SafeAt(double g) const;
    double SlopeOf(int a, double za, int b, double zb) const;
    bool SpanKeeps(int a, double za, int b, double zb) const;
    bool Keeps(int l, double zl, int r, double zr) const;
    void Options(int l, int r, std::vector<Option>& options) const;
    void Thin();
    void Prune();
    bool m_pruning = false;  // SpanKeeps holds the fill over the cubes to their pruning allowance
};

bool DefaultHandrail::Gather()
{
    m_run.assign(m_n, PartRun{});
    std::vector<std::vector<RunPoint>> own(m_n);  // each part's nosings
    for (int k = 0; k < m_n; ++k) {
        const ACBanisterSidePart& sp = *m_parts[k];
        const KCPointLine& line = sp.m_line;
        if (Count(line) < 2)
            return false;
        PartRun& r = m_run[k];
        // The handrail line runs from station -s to the line's length + e (its end offsets).
        const double s = sp.GetHandrailStartOffset(0);
        const double e = sp.GetHandrailEndOffset();
        r.offset = k == 0 ? 0.0 : m_run[k - 1].b + s;
        r.a = r.offset - s;
        r.b = std::max(r.a, r.offset + line.m_length + e);
        r.c0 = Pt(line, 0).station + 0.01;
        r.c1 = Last(line).station - 0.01;
        r.set = sp.m_hhr_step;
        r.fill = (sp.m_measure_booms & 0x40) ? sp.m_hhr_lnd + sp.m_lower_fill_h : sp.m_hhr_step - sp.m_lower_boom_dstep;
        if (!std::isfinite(r.a) || !std::isfinite(r.b) || !std::isfinite(r.set) || !std::isfinite(r.fill))
            return false;
        for (int i = 0; i < Count(line); i += 2)
            if (!ACBanisterSidePart::IsCornerPoint(line, i))
                own[k].push_back({Pt(line, i).station + r.offset, Pt(line, i).z, k});
    }
    // The end of a landing: after the side's last nosing, or running on level round a corner into
    // the next flight; the handrail keeps its band over it as over a nosing.
    for (int k = 0; k < m_n; ++k) {
        const KCPointLine& line = m_parts[k]->m_line;
        if (own[k].empty())
            continue;
        const RunPoint& last = own[k].back();
        const double end = Last(line).station + m_run[k].offset;
        if (k + 1 == m_n) {
            if (end - last.g > kLandingEnd)
                own[k].push_back({end, Last(line).z, k});
            continue;
        }
        if (m_winders & (1 << k))
            continue;
        const KCPointLine& next = m_parts[k + 1]->m_line;
        if (std::fabs(Last(line).z - last.z) > 1e-6 || std::fabs(Pt(next, 0).z - Last(line).z) > 1e-6)
            continue;
        double on = Last(next).station;
        for (int i = 0; i < Count(next); i += 2)
            if (!ACBanisterSidePart::IsCornerPoint(next, i)) {
                on = Pt(next, i).station;
                break;
            }
        const double before = end - last.g;
        if (before > kLandingEnd && before + on - Pt(next, 0).station > kLanding) {
            own[k].push_back({end, Last(line).z, k});
            m_landings |= 1 << k;
        }
    }
    m_flight_lines.assign(m_n, {});
    for (int k = 0; k < m_n; ++k) {
        const KCPointLine& line = m_parts[k]->m_line;
        const double offset = m_run[k].offset;
        std::vector<RunPoint>& fl = m_flight_lines[k];
        for (int i = 0; i < Count(line); i += 2)
            if (!ACBanisterSidePart::IsCornerPoint(line, i))
                fl.push_back({Pt(line, i).station + offset, Pt(line, i).z, k});
        std::stable_sort(fl.begin(), fl.end(), [](const RunPoint& a, const RunPoint& b) { return a.g < b.g; });
        const double start = Pt(line, 0).station + offset, end = Last(line).station + offset;
        if (k > 0 && (fl.empty() || start < fl.front().g))
            fl.insert(fl.begin(), {start, line.m_user_d1, k});
        if (k + 1 < m_n && (fl.empty() || end > fl.back().g))
            fl.push_back({end, line.m_user_d2, k});
    }
    for (int k = 0; k < m_n; ++k) {
        const PartRun& r = m_run[k];
        for (const RunPoint& p : own[k])
            (p.g >= r.a - 1e-9 && p.g <= r.b + 1e-9 ? m_nosings : m_outside).push_back(p);
    }
    std::stable_sort(m_nosings.begin(), m_nosings.end(), [](const RunPoint& a, const RunPoint& b) { return a.g < b.g; });
    if (m_nosings.empty())
        return false;

    // The rules over the nosings: over each the handrail lies in its band, and within the band
    // over the nosing line.
    for (const RunPoint& p : m_nosings) {
        const double set = m_run[p.part].set;
        m_over_lo.push_back(std::max(set, std::min(kLineLow, set)));
        m_over_hi.push_back(std::min(set + kBand, std::max(kLineHigh, set + kBand)));
    }
    const double first_nosing = m_nosings.front().g, last_nosing = m_nosings.back().g;
    auto line_lo = [&](double g, double set) {
        return g >= first_nosing && g <= last_nosing ? NosingLineAt(g) + std::min(kLineLow, set) : -1e300;
    };
    auto line_hi = [&](double g, double set) {
        return g >= first_nosing && g <= last_nosing ? NosingLineAt(g) + std::max(kLineHigh, set + kBand) : 1e300;
    };

    // The treads, each level from its nosing (or the corner) to the point after it, and the test
    // cubes of the lower fill at every step, as the railing checks place them.
    for (int k = 0; k < m_n; ++k) {
        const ACBanisterSidePart& sp = *m_parts[k];
        const PartRun& r = m_run[k];
        const KCPointLine& line = sp.m_line;
        for (int i = 0; i + 1 < Count(line); i += 2) {
            const Tread t{Pt(line, i).station + r.offset, Pt(line, i + 1).station + r.offset, Pt(line, i).z, k, 0.0};
            if (t.g1 <= t.g0)
                continue;
            m_longest_tread = std::max(m_longest_tread, t.g1 - t.g0);
            m_treads.push_back(t);
        }
        const KCPointLine* given = m_cube_lines ? m_cube_lines[k] : nullptr;
        const KCPointLine& steps = given && Count(*given) >= 3 ? *given : line;
        const int np = Count(steps);
        if (np >= 3) {
            const bool under_nosing = Pt(steps, 2).z - Pt(steps, 0).z - sp.m_step_d < kCube;
            for (int s = 0; under_nosing ? 2 * s < np - 2 : 2 * s + 1 < np - 2; ++s) {
                if (ACBanisterSidePart::IsCornerPoint(steps, 2 * s))
                    continue;
                double x = 0.0, z = 0.0;
                CubeAtStep(steps, under_nosing, s, x, z);
                m_cubes.push_back({x - kCube + r.offset, z + kCube, k, 0.0, 0.0});
            }
        }
    }
    std::stable_sort(m_treads.begin(), m_treads.end(), [](const Tread& a, const Tread& b) { return a.g0 < b.g0; });
    std::stable_sort(m_cubes.begin(), m_cubes.end(), [](const Cube& a, const Cube& b) { return a.g < b.g; });

    // The safe handrail: the height set over every nosing under it, and at the corners and the
    // ends over where the nosing line runs there.
    Knot start;
    start.g = m_run[0].a;
    start.fixed = true;
    m_knots.push_back(start);
    for (int k = 0; k < m_n; ++k) {
        const PartRun& r = m_run[k];
        for (std::size_t i = 0; i < m_nosings.size(); ++i) {
            const RunPoint& p = m_nosings[i];
            if (p.part != k || !Inside(k, p.g) || p.g <= m_knots.back().g + kSamePoint)
                continue;
            Knot q;
            q.g = p.g;
            q.z = p.z + r.set;
            q.lo = p.z + m_over_lo[i];
            q.hi = p.z + m_over_hi[i];
            m_knots.push_back(q);
        }
        Knot end;
        end.g = r.b;
        end.fixed = true;
        if (r.b > m_knots.back().g + kSamePoint || m_knots.size() == 1)
            m_knots.push_back(end);
        else
            m_knots.back() = end;
    }
    for (Knot& k : m_knots) {
        if (!k.fixed)
            continue;
        // The nosings beyond the ends of their part's handrail are measured at its end; over the
        // nosing line the corner keeps the band of the whole line.
        int part = 0;
        for (int p = 0; p < m_n; ++p)
            if (std::fabs(m_run[p].a - k.g) < 1e-6 || std::fabs(m_run[p].b - k.g) < 1e-6)
                part = p;
        double lo = -1e300, hi = 1e300;
        for (const RunPoint& q : m_outside) {
            const PartRun& r = m_run[q.part];
            if ((q.g < r.a && std::fabs(r.a - k.g) < 1e-6) || (q.g > r.b && std::fabs(r.b - k.g) < 1e-6)) {
                lo = std::max(lo, q.z + r.set);
                hi = std::min(hi, q.z + r.set + kBand);
            }
        }
        // A handrail that ends short of nosings (a handrail distance that cuts a corner off)
        // does not climb over them where it would have to stand up to: its end runs on over the
        // nosing line instead.
        if (lo > -1e299 || hi < 1e299) {
            const std::size_t at = static_cast<std::size_t>(&k - m_knots.data());
            const double reach = std::tan(kSteepest);
            for (std::size_t n : {at - 1, at + 1}) {
                if (n >= m_knots.size() || m_knots[n].fixed)
                    continue;
                const double room = reach * std::fabs(m_knots[n].g - k.g);
                if (lo > m_knots[n].z + room || hi < m_knots[n].z - room) {
                    lo = -1e300;
                    hi = 1e300;
                }
            }
        }
        const double set = m_run[part].set;
        double z = NosingLineAt(k.g) + set;
        if (lo <= hi)
            z = std::clamp(z, lo, hi);
        else
            z = (lo + hi) / 2.0;
        // At a corner between two parts the handrail keeps the band over the nosing line of
        // both flights as the railing report reads it: where the handrail ends short of a
        // flight's last nosings (a handrail distance that cuts off the winders of an inner
        // corner), that line runs up through them, not across the corner to the next flight's
        // nosings under the handrail. (Over a landing round the corner the handrail runs level
        // over the landing's end instead.)
        double flight_lo = -1e300, flight_hi = 1e300;
        for (int p = 0; p < m_n; ++p) {
            const PartRun& r = m_run[p];
            const bool ends = p + 1 < m_n && std::fabs(r.b - k.g) < 1e-6 && !(m_landings & (1 << p));
            const bool starts = p > 0 && std::fabs(r.a - k.g) < 1e-6 && !(m_landings & (1 << (p - 1)));
            double at = 0.0;
            if (!(ends || starts) || !FlightLineAt(p, k.g, at))
                continue;
            flight_lo = std::max(flight_lo, at + std::min(kLineLow, r.set));
            flight_hi = std::min(flight_hi, at + std::max(kLineHigh, r.set + kBand));
        }
        if (flight_lo <= flight_hi)
            z = std::clamp(z, flight_lo, flight_hi);
        // The lower fill stands on no tread below its ends (a handrail distance that cuts a
        // corner off ends the handrail and its fill over a winder the nosings beyond it climb
        // past): the handrail end lies as high over the tread under the fill's end as the fill
        // hangs below it, less what a piece as steep as the rules allow climbs between them.
        double clear = -1e300;
        for (int p = 0; p < m_n; ++p) {
            const PartRun& r = m_run[p];
            const bool ends = std::fabs(r.b - k.g) < 1e-6, starts = std::fabs(r.a - k.g) < 1e-6;
            if (!ends && !starts)
                continue;
            const ACBanisterSidePart& sp = *m_parts[p];
            if (!(sp.m_valid_mask & BAN_ELEM_FILL))
                continue;
            const double at = r.offset + (ends ? sp.m_line.m_length + sp.GetFillEndOffset(sp.m_dboompost0)
                                               : -sp.GetFillStartOffset(sp.m_dboompost0));
            if (!std::isfinite(at))
                continue;
            for (const Tread& t : m_treads)
                if (t.part == p && t.g0 <= at + 1e-6 && t.g1 >= at - 1e-6)
                    clear = std::max(clear, t.z + r.fill - kReach * std::fabs(at - k.g));
        }
        k.z = std::max(z, clear);
        k.lo = std::max({lo, line_lo(k.g, set), clear, flight_lo});
        k.hi = std::min({hi, line_hi(k.g, set), flight_hi});
        // A joint whose fill stays clear only above the band over the nosing line there (of
        // either flight), or so high that a piece from a nosing beside it within its band would
        // stand steeper than the rules allow, cannot join.
        double cap = std::min(line_hi(k.g, set), flight_hi);
        for (std::size_t i = 0; i < m_nosings.size(); ++i)
            cap = std::min(cap, m_nosings[i].z + m_over_hi[i] + kReach * std::fabs(k.g - m_nosings[i].g));
        for (int p = 0; p + 1 < m_n; ++p)
            if (std::fabs(m_run[p].b - k.g) < 1e-6 && clear > cap + kTolZ)
                m_unclear |= 1 << p;
    }

    // An end raised to keep its fill clear of a tread lifts the points before it within their
    // bands so that no piece climbs to it steeper than the rules allow, and the points after it
    // so that the handrail runs on uphill.
    for (std::size_t j = 0; j < m_knots.size(); ++j) {
        if (!m_knots[j].fixed)
            continue;
        for (std::size_t i = j; i-- > 0 && !m_knots[i].fixed;) {
            const double need = m_knots[i + 1].z - kReach * (m_knots[i + 1].g - m_knots[i].g);
            if (m_knots[i].z >= need)
                break;
            m_knots[i].z = std::min(need, m_knots[i].hi);
        }
        for (std::size_t i = j + 1; i < m_knots.size() && !m_knots[i].fixed; ++i) {
            if (m_knots[i].z >= m_knots[i - 1].z)
                break;
            m_knots[i].z = std::min(m_knots[i - 1].z, m_knots[i].hi);
        }
    }

    // Where the fill over the nosing line lets a test cube through (a tread long for its rise),
    // the safe handrail dips between the nosings to hold it back, as far as it can without
    // leaving the band over the nosing line, putting its fill into the tread, running downhill
    // or bending more than the rules allow.
    for (const Cube& c : m_cubes) {
        if (!m_dips)
            break;
        const PartRun& r = m_run[c.part];
        const std::size_t j = static_cast<std::size_t>(
            std::upper_bound(m_knots.begin(), m_knots.end(), c.g, [](double x, const Knot& k) { return x < k.g; }) -
            m_knots.begin());
        if (j == 0 || j >= m_knots.size() || !Inside(c.part, c.g) || c.g - m_knots[j - 1].g < kSamePoint ||
            m_knots[j].g - c.g < kSamePoint)
            continue;
        const double over = LineAt(m_knots, c.g);
        const double want = c.top + r.fill - kCubeMargin;
        if (want >= over)
            continue;
        double lowest = std::max(line_lo(c.g, r.set), m_knots[j - 1].z);
        for (const Tread& t : m_treads)
            if (t.part == c.part && t.g0 <= c.g && t.g1 >= c.g)
                lowest = std::max(lowest, t.z + r.fill);
        Knot dip;
        dip.g = c.g;
        dip.lo = lowest;
        dip.hi = line_hi(c.g, r.set);
        // The kinks at the dip and at the knots beside it, with the dip at height z: none over
        // the rules' limit where the line had none there.
        auto bends_within = [&](double z) {
            const Knot& p = m_knots[j - 1];
            const Knot& q = m_knots[j];
            Knot d = dip;
            d.z = z;
            const double s0 = Slope(p, d), s1 = Slope(d, q), straight = Slope(p, q);
            if (Kink(s0, s1) > kMaxKink)
                return false;
            // Nor a piece standing steeper than the rules allow where the line had none.
            const double steepest = std::max(std::tan(kSteepest), straight);
            if (s0 > steepest || s1 > steepest)
                return false;
            if (j >= 2) {
                const double before = Slope(m_knots[j - 2], p);
                if (Kink(before, s0) > std::max(kMaxKink, Kink(before, straight)))
                    return false;
            }
            if (j + 1 < m_knots.size()) {
                const double after = Slope(q, m_knots[j + 1]);
                if (Kink(s1, after) > std::max(kMaxKink, Kink(straight, after)))
                    return false;
            }
            return true;
        };
        double z = std::max(want, lowest);
        if (z >= over - kTolZ)
            continue;
        if (!bends_within(z)) {
            double ok = over, bad = z;
            for (int i = 0; i < 30; ++i) {
                const double mid = (ok + bad) / 2.0;
                (bends_within(mid) ? ok : bad) = mid;
            }
            z = ok;
        }
        if (z >= over - kTolZ)
            continue;
        dip.z = z;
        m_knots.insert(m_knots.begin() + static_cast<std::ptrdiff_t>(j), dip);
        m_dipped = true;
    }

    // Where the safe handrail breaks a rule of its own point, the point keeps it no worse.
    for (Knot& k : m_knots) {
        k.safe = k.z;
        k.lo = std::min(k.lo, k.z) - kTolZ;
        k.hi = std::max(k.hi, k.z) + kTolZ;
        if (!std::isfinite(k.z))
            return false;
    }
    const int nk = static_cast<int>(m_knots.size());
    m_kink.assign(nk, kMaxKink);
    for (int j = 1; j + 1 < nk; ++j)
        m_kink[j] = std::max(kMaxKink, Kink(Slope(m_knots[j - 1], m_knots[j]), Slope(m_knots[j], m_knots[j + 1])));
    for (std::size_t i = 0; i < m_nosings.size(); ++i) {
        const double over = SafeAt(m_nosings[i].g) - m_nosings[i].z;
        m_over_lo[i] = std::min(m_over_lo[i], over) - kTolZ;
        m_over_hi[i] = std::max(m_over_hi[i], over) + kTolZ;
    }
    for (Tread& t : m_treads) {
        // The safe fill's least height over it (its line bends only at its knots).
        const double fill = m_run[t.part].fill;
        double least = std::min(SafeAt(t.g0), SafeAt(t.g1)) - fill - t.z;
        for (const Knot& q : m_knots)
            if (q.g > t.g0 && q.g < t.g1)
                least = std::min(least, q.safe - fill - t.z);
        t.relax = std::min(0.0, least) - kTolZ;
    }
    // A flight whose treads are too long for their rise may let the cube through under the safe
    // handrail's fill: on it the cube may pass as far as it passes there at the worst step, on
    // any other flight nowhere.
    std::vector<double> worst(m_n, 0.0);
    for (const Cube& c : m_cubes)
        worst[c.part] = std::max(worst[c.part], SafeAt(c.g) - m_run[c.part].fill - c.top);
    // Leaving out a point that changes the line by less than kPrune, the fill may pass that much
    // farther on such a flight; on any other it still lets no cube through.
    for (Cube& c : m_cubes) {
        const double w = worst[c.part];
        c.allowance = w + kTolZ;
        c.pruning = (w > 0.0 ? w + kPrune : w) + kTolZ;
    }

    // The least slope over the steps of a flight with horizontal bars.
    for (int k = 0; k < m_n; ++k) {
        PartRun& pr = m_run[k];
        std::vector<RunPoint> mine;
        for (const RunPoint& p : m_nosings)
            if (p.part == k)
                mine.push_back(p);
        pr.floor = BarFloor(*m_parts[k], mine);
        if (pr.floor > 0.0) {
            pr.floor_from = mine.front().g;
            pr.floor_to = mine.back().g;
        }
    }
    return true;
}

// Whether a control point may stand at run g on part k: inside its side line and its handrail,
// clear of their ends.
bool DefaultHandrail::Inside(int k, double g) const
{
    const PartRun& r = m_run[k];
    const double st = g - r.offset;
    return g > r.a + kSamePoint && g < r.b - kSamePoint && st > r.c0 + kSamePoint && st < r.c1 - kSamePoint;
}

// The height at run g of part k's flight nosing line as the railing report reads it; false
// where g lies outside it (the report reads the handrail only between its ends).
bool DefaultHandrail::FlightLineAt(int k, double g, double& z) const
{
    const std::vector<RunPoint>& fl = m_flight_lines[static_cast<std::size_t>(k)];
    if (fl.empty() || g < fl.front().g - 1e-6 || g > fl.back().g + 1e-6)
        return false;
    z = fl.back().z;
    for (std::size_t i = 1; i < fl.size(); ++i) {
        const RunPoint& a = fl[i - 1];
        const RunPoint& b = fl[i];
        if (g <= b.g) {
            z = b.g - a.g < 1e-6 ? std::max(a.z, b.z) : a.z + (std::max(g, a.g) - a.g) * (b.z - a.z) / (b.g - a.g);
            break;
        }
    }
    return true;
}

// The safe handrail's height at g.
double DefaultHandrail::SafeAt(double g) const
{
    const std::size_t n = m_knots.size();
    if (n == 0)
        return 0.0;
    if (n == 1)
        return m_knots[0].safe;
    std::size_t hi = static_cast<std::size_t>(
        std::lower_bound(m_knots.begin(), m_knots.end(), g, [](const Knot& k, double x) { return k.g < x; }) -
        m_knots.begin());
    hi = std::clamp<std::size_t>(hi, 1, n - 1);
    const Knot& p = m_knots[hi - 1];
    const Knot& q = m_knots[hi];
    const double dg = q.g - p.g;
    return dg > kTolZ ? p.safe + (g - p.g) * (q.safe - p.safe) / dg : q.safe;
}

// Slope of the piece from knot a at height za to knot b at height zb.
double DefaultHandrail::SlopeOf(int a, double za, int b, double zb) const
{
    const double dg = m_knots[b].g - m_knots[a].g;
    return dg > kTolZ ? (zb - za) / dg : 0.0;
}

// Whether the handrail straight from knot a at height za to knot b at height zb keeps every rule
// of the stretch between them: over the nosings, the lower fill on the treads and over the test
// cubes, never downhill, and over the steps of a flight with horizontal bars no flatter than they
// need. Where the safe handrail there is itself flatter, no flatter than it.
bool DefaultHandrail::SpanKeeps(int a, double za, int b, double zb) const
{
    const Knot& p = m_knots[a];
    const Knot& q = m_knots[b];
    const double dg = q.g - p.g;
    if (dg <= kTolZ)
        return false;
    const double slope = (zb - za) / dg;
    auto at = [&](double g) { return za + (g - p.g) * slope; };
    double flattest = 1e300;
    for (int j = a; j < b; ++j) {
        const Knot& u = m_knots[j];
        const Knot& v = m_knots[j + 1];
        if (v.g - u.g > kTolZ)
            flattest = std::min(flattest, (v.safe - u.safe) / (v.g - u.g));
    }
    if (slope < std::min(0.0, flattest) - kTolSlope)
        return false;
    for (int k = 0; k < m_n; ++k) {
        const PartRun& run = m_run[k];
        if (run.floor > 0.0 && p.g >= run.floor_from - 1.0 && q.g <= run.floor_to + 1.0 &&
            slope < std::min(run.floor, flattest) - kTolSlope)
            return false;
    }
    auto nosing = std::lower_bound(m_nosings.begin(), m_nosings.end(), p.g,
                                   [](const RunPoint& n, double x) { return n.g < x; });
    for (; nosing != m_nosings.end() && nosing->g <= q.g; ++nosing) {
        const std::size_t i = static_cast<std::size_t>(nosing - m_nosings.begin());
        const double over = at(nosing->g) - nosing->z;
        if (over < m_over_lo[i] || over > m_over_hi[i])
            return false;
    }
    auto tread = std::lower_bound(m_treads.begin(), m_treads.end(), p.g - m_longest_tread,
                                  [](const Tread& t, double x) { return t.g0 < x; });
    for (; tread != m_treads.end() && tread->g0 <= q.g; ++tread) {
        const double g0 = std::max(tread->g0, p.g), g1 = std::min(tread->g1, q.g);
        if (g1 < g0)
            continue;
        const double lowest = std::min(at(g0), at(g1)) - m_run[tread->part].fill - tread->z;
        if (lowest < tread->relax)
            return false;
    }
    auto cube = std::lower_bound(m_cubes.begin(), m_cubes.end(), p.g, [](const Cube& c, double x) { return c.g < x; });
    for (; cube != m_cubes.end() && cube->g <= q.g; ++cube)
        if (at(cube->g) - m_run[cube->part].fill - cube->top > (m_pruning ? cube->pruning : cube->allowance))
            return false;
    return true;
}

// Whether the handrail keeps every rule with the knots between l and r left out and l and r at
// the heights zl and zr: the stretches that change, the heights l and r may have, and the kinks
// at l, at r and at their neighbours.
bool DefaultHandrail::Keeps(int l, double zl, int r, double zr) const
{
    const Knot& kl = m_knots[l];
    const Knot& kr = m_knots[r];
    if (zl < kl.lo || zl > kl.hi || zr < kr.lo || zr > kr.hi)
        return false;
    const bool moved_l = zl != kl.z, moved_r = zr != kr.z;
    const int pl = m_prev[l], nr = m_next[r];
    if (!SpanKeeps(l, zl, r, zr))
        return false;
    if (moved_l && pl >= 0 && !SpanKeeps(pl, m_knots[pl].z, l, zl))
        return false;
    if (moved_r && nr >= 0 && !SpanKeeps(r, zr, nr, m_knots[nr].z))
        return false;
    const double s = SlopeOf(l, zl, r, zr);
    if (pl >= 0) {
        const double before = SlopeOf(pl, m_knots[pl].z, l, zl);
        if (Kink(before, s) > m_kink[l] + 1e-9)
            return false;
        const int ppl = m_prev[pl];
        if (moved_l && ppl >= 0 && Kink(SlopeOf(ppl, m_knots[ppl].z, pl, m_knots[pl].z), before) > m_kink[pl] + 1e-9)
            return false;
    }
    if (nr >= 0) {
        const double after = SlopeOf(r, zr, nr, m_knots[nr].z);
        if (Kink(s, after) > m_kink[r] + 1e-9)
            return false;
        const int nnr = m_next[nr];
        if (moved_r && nnr >= 0 && Kink(after, SlopeOf(nr, m_knots[nr].z, nnr, m_knots[nnr].z)) > m_kink[nr] + 1e-9)
            return false;
    }
    return true;
}

// The heights the knots l and r may take when the knots between them are left out, the least
// rise first: as they are, or, where the line between them runs below the band over a nosing
// between them (the nosing line bends down there), risen within their own rules to carry it: the
// far one, the near one or both alike.
void DefaultHandrail::Options(int l, int r, std::vector<Option>& options) const
{
    const Knot& kl = m_knots[l];
    const Knot& kr = m_knots[r];
    const double dg = kr.g - kl.g;
    options.clear();
    options.push_back({kl.z, kr.z, 0.0});
    double shift = 0.0, far = kr.z, near = kl.z;
    auto nosing = std::upper_bound(m_nosings.begin(), m_nosings.end(), kl.g,
                                   [](double x, const RunPoint& n) { return x < n.g; });
    for (; dg > kTolZ && nosing != m_nosings.end() && nosing->g < kr.g; ++nosing) {
        const double lo = nosing->z + m_over_lo[static_cast<std::size_t>(nosing - m_nosings.begin())] + kTolZ;
        const double w = (nosing->g - kl.g) / dg;
        const double z = kl.z + w * (kr.z - kl.z);
        if (z >= lo)
            continue;
        shift = std::max(shift, lo - z);
        if (w > 1e-9)
            far = std::max(far, kl.z + (lo - kl.z) / w);
        if (w < 1.0 - 1e-9)
            near = std::max(near, (lo - w * kr.z) / (1.0 - w));
    }
    if (shift > 0.0) {
        options[0].rise = -1.0;  // the line as it is runs below the band
        options.push_back({kl.z, far, far - kr.z});
        options.push_back({near, kr.z, near - kl.z});
        options.push_back({kl.z + shift, kr.z + shift, 2.0 * shift});
        std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.rise < b.rise; });
    }
}

// Leaves out, one at a time and the least change first, every knot whose removal moves the line
// by less than kPrune (at the knot, and where its neighbours rise) and keeps every rule; over a
// test cube that passes under the fill anyway the fill may pass that much farther.
void DefaultHandrail::Prune()
{
    m_pruning = true;
    std::vector<Option> options;
    for (;;) {
        int best = -1;
        Option chosen{0.0, 0.0, 0.0};
        double least = kPrune;
        for (int j = m_next[0]; j >= 0 && m_next[j] >= 0; j = m_next[j]) {
            if (m_knots[j].fixed)
                continue;
            const int l = m_prev[j], r = m_next[j];
            const Knot& kl = m_knots[l];
            const Knot& kr = m_knots[r];
            const double dg = kr.g - kl.g;
            if (dg <= kTolZ)
                continue;
            const double w = (m_knots[j].g - kl.g) / dg;
            Options(l, r, options);
            for (const Option& o : options) {
                if (o.rise < 0.0 || !(std::isfinite(o.zl) && std::isfinite(o.zr)))
                    continue;
                const double moved = std::max({std::fabs(o.zl - kl.z), std::fabs(o.zr - kr.z),
                                               std::fabs(o.zl + w * (o.zr - o.zl) - m_knots[j].z)});
                if (moved < least && Keeps(l, o.zl, r, o.zr)) {
                    least = moved;
                    best = j;
                    chosen = o;
                }
            }
        }
        if (best < 0)
            break;
        const int l = m_prev[best], r = m_next[best];
        m_knots[l].z = chosen.zl;
        m_knots[r].z = chosen.zr;
        m_next[l] = r;
        m_prev[r] = l;
    }
    m_pruning = false;
}

void DefaultHandrail::Thin()
{
    const int nk = static_cast<int>(m_knots.size());
    m_prev.resize(nk);
    m_next.resize(nk);
    for (int j = 0; j < nk; ++j) {
        m_prev[j] = j - 1;
        m_next[j] = j + 1 < nk ? j + 1 : -1;
    }
    // How much leaving knot j out changes the line: its height off the line between its
    // neighbours.
    auto change = [&](int j) {
        const Knot& p = m_knots[m_prev[j]];
        const Knot& q = m_knots[m_next[j]];
        const double dg = q.g - p.g;
        const double z = dg > kTolZ ? p.z + (m_knots[j].g - p.g) * (q.z - p.z) / dg : p.z;
        return std::fabs(m_knots[j].z - z);
    };
    struct Entry {
        double change;
        int knot, version;
        bool operator>(const Entry& o) const { return change > o.change || (change == o.change && knot > o.knot); }
    };
    std::vector<int> version(nk, 0);
    std::vector<bool> gone(nk, false);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    auto offer = [&](int j) {
        if (j < 0 || m_knots[j].fixed || gone[j] || m_prev[j] < 0 || m_next[j] < 0)
            return;
        queue.push({change(j), j, ++version[j]});
    };
    for (int j = 0; j < nk; ++j)
        offer(j);
    // A knot whose removal breaks a rule is tried again once a neighbour has changed.
    std::vector<Option> options;
    while (!queue.empty()) {
        const Entry e = queue.top();
        queue.pop();
        if (gone[e.knot] || e.version != version[e.knot])
            continue;
        const int l = m_prev[e.knot], r = m_next[e.knot];
        Options(l, r, options);
        bool done = false;
        for (const Option& o : options) {
            if (o.rise < 0.0 || !(std::isfinite(o.zl) && std::isfinite(o.zr)) || !Keeps(l, o.zl, r, o.zr))
                continue;
            m_knots[l].z = o.zl;
            m_knots[r].z = o.zr;
            gone[e.knot] = true;
            m_next[l] = r;
            m_prev[r] = l;
            done = true;
            break;
        }
        if (!done)
            continue;
        offer(m_prev[l]);
        offer(l);
        offer(r);
        offer(m_next[r]);
    }
    Prune();
    // No side part takes more control points than it has room for: the ones that change its
    // line least go, rules or not (a side line of very many steps).
    for (int k = 0; k < m_n; ++k) {
        for (;;) {
            int count = 0, best = -1;
            double least = 1e300;
            for (int j = 0; j >= 0; j = m_next[j]) {
                if (m_knots[j].fixed || m_knots[j].g <= m_run[k].a || m_knots[j].g >= m_run[k].b)
                    continue;
                ++count;
                const double c = change(j);
                if (c < least) {
                    least = c;
                    best = j;
                }
            }
            if (count <= kMaxInterior || best < 0)
                break;
            const int l = m_prev[best], r = m_next[best];
            m_next[l] = r;
            m_prev[r] = l;
        }
    }
}

int DefaultHandrail::Pieces() const
{
    int pieces = 0;
    for (int j = 0; j >= 0 && m_next[j] >= 0; j = m_next[j])
        if (m_knots[m_next[j]].g - m_knots[j].g > kSamePoint)
            ++pieces;
    return pieces;
}

void DefaultHandrail::Lay()
{
    std::vector<Knot> kept;
    for (int j = 0; j >= 0; j = m_next[j])
        kept.push_back(m_knots[j]);
    for (int k = 0; k < m_n; ++k) {
        ACBanisterSidePart& sp = *m_parts[k];
        const PartRun& r = m_run[k];
        // The handrail of this part: the knots from its start to its end.
        std::vector<Knot> own;
        for (const Knot& q : kept)
            if (q.g >= r.a - 1e-6 && q.g <= r.b + 1e-6)
                own.push_back(q);
        const bool line_of_its_own = own.size() >= 2 && own.back().g - own.front().g > kSamePoint;
        auto height = [&](double g) { return line_of_its_own ? LineAt(own, g) : LineAt(kept, g); };
        // Each control point: its station and the run its height is read at. Where the handrail
        // ends short of its side line's end (a corner whose inner side the handrail distance cuts
        // off), a control point stands at the handrail's end and the line runs on level from it to
        // the side line's end: the fill and the posts read the line there, and a line running on
        // with the slope of the handrail's last piece would carry them far off the stair.
        std::vector<std::pair<double, double>> points;
        const double sa = r.a - r.offset, sb = r.b - r.offset;
        const bool ordered = sb > sa + kSamePoint;  // a handrail of a length of its own
        const bool starts_inside = ordered && sa > r.c0 + kSamePoint && sa < r.c1 - kSamePoint;
        const bool ends_inside = ordered && sb < r.c1 - kSamePoint && sb > r.c0 + kSamePoint;
        std::size_t interior = 0;
        for (const Knot& q : own)
            if (q.g > r.a + 1e-6 && q.g < r.b - 1e-6)
                ++interior;
        const bool room = interior + 2 + (starts_inside ? 1 : 0) + (ends_inside ? 1 : 0) <=
                          static_cast<std::size_t>(BAN_MAX_CONTROLS);
        if (room && starts_inside) {
            points.emplace_back(r.c0, r.a);
            points.emplace_back(r.a - r.offset, r.a);
        } else {
            points.emplace_back(r.c0, r.c0 + r.offset);
        }
        for (const Knot& q : own)
            if (q.g > r.a + 1e-6 && q.g < r.b - 1e-6)
                points.emplace_back(q.g - r.offset, q.g);
        if (room && ends_inside) {
            points.emplace_back(r.b - r.offset, r.b);
            points.emplace_back(r.c1, r.b);
        } else {
            // Beyond its last control point the handrail line runs on level to its end. Where it
            // reaches past the side line round an outer corner, that point takes the height of
            // the corner, where the next flight's handrail starts; at the side's last end (a
            // handrail moved out past the stair edge reaches past the last tread) it keeps the
            // height the handrail has there, as over the nosings before it (within kSamePoint of
            // the line's end either is the same point).
            const double end = r.c1 + r.offset;
            const bool corner = k + 1 < m_n;
            points.emplace_back(r.c1, r.b > end && (corner || r.b < end + kSamePoint) ? r.b : end);
        }
        sp.m_ncontrols = 0;
        for (const auto& [x, g] : points) {
            ControlRecord& c = sp.m_controls[sp.m_ncontrols++];
            c = ControlRecord{};
            c.m_word = CONTROL_RECORD_WORD;
            c.m_flags = sp.m_flight;
            c.m_station = x;
            c.m_height = sp.GetHandrailHeightAt(x);
            c.m_extra_h = height(g) - r.set - c.m_height;
        }
    }
    // The handrail line leaves out a control point within a tenth of a millimetre of the line
    // between its neighbours: measured on the lines themselves, no nosing of the side has the
    // handrail below the height set.
    double deficit = 0.0;
    for (int k = 0; k < m_n; ++k) {
        double greatest = 0.0;
        const double least = m_parts[k]->GetHandrailHeightOverSteps(greatest);
        if (least < 1e5)
            deficit = std::max(deficit, m_run[k].set - least);
    }
    if (deficit > 0.0 && deficit < 0.2)
        for (int k = 0; k < m_n; ++k)
            for (int j = 0; j < m_parts[k]->m_ncontrols; ++j)
                m_parts[k]->m_controls[j].m_extra_h += deficit;
}

// Whether the handrail of side part p and that of the next part q, joined at one height at their
// corner, would stand steeper than kSteepest between the last nosing under p's handrail and the
// first under q's, at the heights set over them.
bool TooSteepToJoin(const ACBanisterSidePart& p, const ACBanisterSidePart& q)
{
    const KCPointLine& lp = p.m_line;
    const KCPointLine& lq = q.m_line;
    if (Count(lp) < 2 || Count(lq) < 2)
        return false;
    const double end = lp.m_length + p.GetHandrailEndOffset();
    const double start = -q.GetHandrailStartOffset(0);
    const BCLinePoint* last = nullptr;
    for (int i = 0; i < Count(lp); i += 2)
        if (!ACBanisterSidePart::IsCornerPoint(lp, i) && Pt(lp, i).station <= end + 1e-9)
            last = &Pt(lp, i);
    const BCLinePoint* first = nullptr;
    for (int i = 0; i < Count(lq) && !first; i += 2)
        if (!ACBanisterSidePart::IsCornerPoint(lq, i) && Pt(lq, i).station >= start - 1e-9)
            first = &Pt(lq, i);
    if (!last || !first)
        return false;
    const double run = (end - last->station) + (first->station - start);
    const double rise = (first->z + q.m_hhr_step) - (last->z + p.m_hhr_step);
    if (!std::isfinite(run) || !std::isfinite(rise))
        return false;
    return std::atan2(rise, std::max(run, 0.0)) > kSteepest;
}

}  // namespace

void ACBanisterSidePart::SetDefaultControlPoints()
{
    ACBanisterSidePart* self = this;
    SetDefaultControlPoints(&self, 1, nullptr);
}

double ACBanisterSidePart::CornerTreadLength(const ACBanisterSidePart& p, const ACBanisterSidePart& q)
{
    const KCPointLine& line = p.m_line;
    const KCPointLine& next = q.m_line;
    if (Count(line) < 2 || Count(next) < 1)
        return 0.0;
    int last = -1;
    for (int i = 0; i < Count(line); i += 2)
        if (!IsCornerPoint(line, i))
            last = i;
    if (last < 0 || std::fabs(Last(line).z - Pt(line, last).z) > 1e-6 || std::fabs(Pt(next, 0).z - Last(line).z) > 1e-6)
        return 0.0;
    double on = Last(next).station;
    for (int i = 0; i < Count(next); i += 2)
        if (!IsCornerPoint(next, i)) {
            on = Pt(next, i).station;
            break;
        }
    return Last(line).station - Pt(line, last).station + on - Pt(next, 0).station;
}

int ACBanisterSidePart::SetDefaultControlPoints(ACBanisterSidePart* const* parts, int nparts,
                                                const KCPointLine* const* cube_lines, int winders)
{
    if (!parts || nparts < 1)
        return 0;
    // A corner the handrail cannot turn at one height without a standing piece (a handrail
    // distance that cuts off the winders of a short inner side): the flights on either side are
    // laid out each on its own, and their handrails end at the corner.
    for (int k = 0; k + 1 < nparts; ++k)
        if (TooSteepToJoin(*parts[k], *parts[k + 1])) {
            const int before = SetDefaultControlPoints(parts, k + 1, cube_lines, winders);
            const int after = SetDefaultControlPoints(parts + k + 1, nparts - k - 1,
                                                      cube_lines ? cube_lines + k + 1 : nullptr, winders >> (k + 1));
            return before | (1 << k) | (after << (k + 1));
        }
    // Every part starts with its two end points at the height set; they stay where the side has
    // too few nosings for a handrail of its own.
    for (int k = 0; k < nparts; ++k) {
        parts[k]->ResetControlPoints(0);
        if (parts[k]->m_ncontrols < 2)
            return 0;
    }
    // The handrail holds the test cubes back with dips between the nosings where the side keeps
    // few pieces with them; where it would take more, the cube passes as it passes under the fill
    // over the nosing line.
    DefaultHandrail dipping(parts, nparts, cube_lines, true, winders);
    if (!dipping.Make())
        return 0;
    // A corner where the lower fill, clear of the treads under the joint, would put the handrail
    // over the band above the nosing line (a handrail distance that cuts off the winders of a short
    // inner side: the treads either side of the joint lie farther apart in height than the band
    // allows) is left open, and the flights on either side are laid out each on its own.
    if (const int unclear = dipping.UnclearCorners())
        for (int k = 0; k + 1 < nparts; ++k)
            if (unclear & (1 << k)) {
                const int before = SetDefaultControlPoints(parts, k + 1, cube_lines, winders);
                const int after = SetDefaultControlPoints(parts + k + 1, nparts - k - 1,
                                                          cube_lines ? cube_lines + k + 1 : nullptr, winders >> (k + 1));
                return before | (1 << k) | (after << (k + 1));
            }
    if (dipping.Dips() && dipping.Pieces() > kSidePieces[std::min(nparts, 3) - 1]) {
        DefaultHandrail plain(parts, nparts, cube_lines, false, winders);
        if (plain.Make() && plain.Pieces() < dipping.Pieces()) {
            plain.Lay();
            return 0;
        }
    }
    dipping.Lay();
    return 0;
}
