/*
 * Builds plan and 3D geometry of the two stringers of a stair, index 0 the inner and 1 the outer,
 * from their ACStrings records. Init keeps pointers to both records, the shapes and the mount
 * profile, and every later call reads through them. CalcStringCoords fills two closed face
 * outlines for one section. SetWire3DCoords fills four rows of x, y, z, station values for the
 * upper and lower edges of both faces. Curved sections follow a turn arc sampled in tenths of a
 * degree; straight sections map their developed paths (station, height) onto a plan line. The
 * second face lies the stringer's thickness away.
 */
#include "geometry/KIStrings.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BCArc.h"
#include "model/ACShapes.h"
#include "model/ACStrings.h"

namespace {

constexpr double kTol = 1e-6;
constexpr double kChordDeg = 0.1;   // chords of developed arcs and points on plan arcs
constexpr double kRowStep = 10.0;   // most distance between the points of a row

// Sections 1 and 3 of an inner stringer that runs round its turns lie on plan arcs.
bool IsCurvedSection(const ACStrings& s, int section)
{
    // Only a continuous inner stringer runs round its turns, in sections 1 and 3. Every other
    // section is straight.
    return s.m_side == 0 && s.m_continuous && (section == 1 || section == 3);
}

// The plan line a straight section is mapped on (as ACStrings::GetPointAtX takes it).
const BCLine& PlanLine(const ACStrings& s, int section)
{
    const int k = s.m_side == 0 && s.m_continuous ? section / 2 : section;
    return s.m_flight_lines[std::clamp(k, 0, 2)];
}

// The plan arc of a curved section divided into parts of at most 0.1 degree: q + 1 points.
bool DividedArc(const ACStrings& s, int section, BCArc& arc)
{
    // Section 1 takes turn arc 0 and section 3 takes turn arc 1.
    arc = s.m_turn_arcs[std::clamp((section - 1) / 2, 0, 1)];
    const double deg = std::fabs(arc.m_sweep) * 180.0 / BC_PI;
    // A sweep of a whole number of tenths is not pushed one part up by rounding.
    const int q = std::max(1, static_cast<int>(std::ceil(deg / kChordDeg - 1e-9)));
    arc.AllocPoints(q + 2);
    // The division must succeed and give exactly q + 1 points. Otherwise the section fails.
    return arc.DivideIntoPoints(q) == 0 && arc.m_npoints == q + 1;
}

// The station of an arc point along the stringer.
double ArcStation(const BCArc& arc, const BCArcPoint& p, double start)
{
    // Arc length of the point's angle on the arc, added to the station where the section starts.
    return std::fabs(p.angle * arc.m_radius) + start;
}

// A plan point moved radially away from the arc's centre by t.
void AwayFromCentre(const BCArc& arc, double x, double y, double t, double& ox, double& oy)
{
    // The offset runs along the unit radius through the point, so the radius must be nonzero.
    ox = x + (x - arc.m_cx) / arc.m_radius * t;
    oy = y + (y - arc.m_cy) / arc.m_radius * t;
}

void PushRow(std::vector<double>& row, double x, double y, double z, double station)
{
    // One row entry is four doubles: plan x, plan y, height and station.
    row.insert(row.end(), {x, y, z, station});
}

// The joint elements a section carries for its lap joints: first and last of the upper path,
// first and last of the lower path reversed to run with the upper one.
void JointCounts(const ACStrings& s, int section, int (&c)[4])
{
    // m_joint_counts holds four blocks of five, one entry per section: upper at the head, upper at
    // the foot, lower at the head, lower at the foot.
    c[0] = s.m_joint_counts[5 + section];   // upper, at the section's foot
    c[1] = s.m_joint_counts[section];       // upper, at its head
    c[2] = s.m_joint_counts[15 + section];  // lower (running foot to head), at the foot
    c[3] = s.m_joint_counts[10 + section];  // lower, at the head
}

}  // namespace

int KIStrings::Init(const ACStrings (&strings)[2], const ACShapes& shapes, const ProfileRecord& mount_profile,
                    int use_step_mount)
{
    // The faces are emptied so that none from an earlier stringer survive a new Init. The result
    // is always 1.
    Clear();
    m_inner = &strings[0];
    m_outer = &strings[1];
    m_ninner = strings[0].m_nsections;
    m_nouter = strings[1].m_nsections;
    m_shapes = &shapes;
    m_mount_profile = &mount_profile;
    m_use_step_mount = use_step_mount;
    return 1;
}

void KIStrings::Clear()
{
    m_face1.clear();
    m_face2.clear();
}

double KIStrings::Thickness(const ACStrings& s) { return s.m_str_offset; }

// Direction 1 or more counts as +1, anything else as -1.
int KIStrings::SideSign(const ACStrings& s) { return s.m_dir >= 1 ? 1 : -1; }

const ACStrings* KIStrings::Section(int side, int& section) const
{
    const ACStrings* s = side == 0 ? m_inner : m_outer;
    if (!s)
        return nullptr;
    // A section index out of range is clamped into the stringer's sections, at most five, and
    // written back. Example: a request for section 7 on three sections returns section 2.
    const int n = std::clamp(s->m_nsections, 0, 5);
    if (n < 1)
        return nullptr;
    section = std::clamp(section, 0, n - 1);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Face outlines

int KIStrings::CalcStringCoords(int side, int section)
{
    // The faces are cleared first, so any failure leaves both empty.
    Clear();
    const ACStrings* sp = Section(side, section);
    if (!sp)
        return 0;
    const ACStrings& s = *sp;
    const double t = Thickness(s);
    const BCArcLine& upper = s.m_upper_sections[section];
    const BCArcLine& lower = s.m_lower_sections[section];

    if (IsCurvedSection(s, section)) {
        BCArc arc;
        if (!DividedArc(s, section, arc))
            return 0;
        const double st = s.m_section_station[section];
        const int n = arc.m_npoints;
        // Upper heights run forward, lower heights backward, and the first point repeats to close:
        // 2n + 1 points.
        m_face1.reserve(2 * n + 1);
        for (int i = 0; i < n; ++i) {
            const BCArcPoint& p = arc.m_points[i];
            // The developed path's x is the station and its y the height, so GetYAtX gives the
            // height at the point's station.
            m_face1.emplace_back(p.x, p.y, upper.GetYAtX(ArcStation(arc, p, st)));
        }
        for (int i = n - 1; i >= 0; --i) {
            const BCArcPoint& p = arc.m_points[i];
            m_face1.emplace_back(p.x, p.y, lower.GetYAtX(ArcStation(arc, p, st)));
        }
        m_face1.push_back(m_face1.front());
        m_face2.reserve(m_face1.size());
        for (const BC3DPoint& p : m_face1) {
            double x, y;
            // The second face keeps the heights and moves each point radially outward by the
            // thickness.
            AwayFromCentre(arc, p.x, p.y, t, x, y);
            m_face2.emplace_back(x, y, p.z);
        }
        return static_cast<int>(m_face1.size());
    }

    // Arcs in the developed paths become chords of 0.1 degree before they are mapped to the plan.
    const std::unique_ptr<BCArcLine> u = upper.CreatePolygonized(kChordDeg);
    const std::unique_ptr<BCArcLine> l = lower.CreatePolygonized(kChordDeg);
    if (!u || !l)
        return 0;
    // The start and the element ends of both paths and the closing point.
    m_face1.reserve(static_cast<std::size_t>(u->m_cnt) + l->m_cnt + 3);
    auto add = [&](double x, double h) {
        double px, py;
        s.GetPointAtX(x, px, py, section);
        m_face1.emplace_back(px, py, h);
    };
    // Both paths are walked in their own direction from their first point. Only elements with a
    // positive length add an end point.
    for (const BCArcLine* path : {u.get(), l.get()}) {
        if (path->m_cnt > 0)
            add(path->m_elements[0].sx, path->m_elements[0].sy);
        else
            add(path->m_start_x, path->m_start_y);
        for (int i = 0; i < path->m_cnt; ++i)
            if (path->m_elements[i].r > 0.0)
                add(path->m_elements[i].ex, path->m_elements[i].ey);
    }
    m_face1.push_back(m_face1.front());

    const BCLine& plan = PlanLine(s, section);
    const double sgn = SideSign(s);
    // The second face is the first one shifted by the thickness along the plan line's m_cos and
    // m_sin, with the sign of the stringer's direction.
    const double dx = -sgn * t * plan.m_cos, dy = sgn * t * plan.m_sin;
    m_face2.reserve(m_face1.size());
    for (const BC3DPoint& p : m_face1)
        m_face2.emplace_back(p.x + dx, p.y + dy, p.z);
    return static_cast<int>(m_face1.size());
}

// ---------------------------------------------------------------------------------------------
// Wire rows

int KIStrings::SetWire3DCoords(int side, int section, int& lower_count)
{
    m_nupper = m_nlower = 0;
    lower_count = 0;
    // Swapping with empty vectors releases the memory of the old rows as well as their contents.
    for (std::vector<double>* v : {&m_upper1, &m_upper2, &m_lower1, &m_lower2})
        std::vector<double>().swap(*v);
    const ACStrings* sp = Section(side, section);
    if (!sp)
        return -1;
    const ACStrings& s = *sp;
    const double t = Thickness(s);
    const int sgn = SideSign(s);
    // For a stringer of direction +1, rows 1 hold the points on the paths and rows 2 the shifted
    // ones; -1 swaps them.
    std::vector<double>& up_calc = sgn < 1 ? m_upper2 : m_upper1;
    std::vector<double>& up_move = sgn < 1 ? m_upper1 : m_upper2;
    std::vector<double>& lo_calc = sgn < 1 ? m_lower2 : m_lower1;
    std::vector<double>& lo_move = sgn < 1 ? m_lower1 : m_lower2;

    if (IsCurvedSection(s, section)) {
        BCArc arc;
        if (!DividedArc(s, section, arc))
            return -1;
        const double st = s.m_section_station[section];
        const BCArcLine& upper = s.m_upper_sections[section];
        const BCArcLine& lower = s.m_lower_sections[section];
        for (std::vector<double>* v : {&up_calc, &up_move, &lo_calc, &lo_move})
            v->reserve(4 * static_cast<std::size_t>(arc.m_npoints));
        for (int i = 0; i < arc.m_npoints; ++i) {
            const BCArcPoint& p = arc.m_points[i];
            // Every arc point adds one entry of the same station to each of the four rows.
            const double station = ArcStation(arc, p, st);
            const double zu = upper.GetYAtX(station), zl = lower.GetYAtX(station);
            double mx, my;
            AwayFromCentre(arc, p.x, p.y, t, mx, my);
            PushRow(up_calc, p.x, p.y, zu, station);
            PushRow(lo_calc, p.x, p.y, zl, station);
            PushRow(up_move, mx, my, zu, station);
            PushRow(lo_move, mx, my, zl, station);
        }
    } else {
        // Working copies, so that reversing and trimming never change the stringer's own sections.
        BCArcLine upper(s.m_upper_sections[section]);
        BCArcLine lower(s.m_lower_sections[section]);
        // The lower path is reversed to run from foot to head like the upper one.
        // SetUpperSaddledPointsFromLower depends on this.
        if (!lower.Reverse())
            return -1;
        // Stringers other than the continuous inner one drop the elements taken up by their lap
        // joints at both ends.
        if (!(s.m_side == 0 && s.m_continuous)) {
            int c[4];
            JointCounts(s, section, c);
            upper.RemoveFirstElements(c[0]);
            upper.RemoveLastElements(c[1]);
            lower.RemoveFirstElements(c[2]);
            lower.RemoveLastElements(c[3]);
        }
        // In profile mode only the lower path is divided, and the upper points are put above its
        // points on the treads. Otherwise both paths get the same number of divisions, the larger
        // of their own counts.
        if (s.m_profile_mode) {
            const int n = lower.CountDivisions(kRowStep);
            if (lower.AddDividingPoints(n) < 0.0) {
                OutputErrorMessage(u"KIStrings::SetWire3DCoords 1a");
                return -1;
            }
            if (SetUpperSaddledPointsFromLower(upper, lower) != 0) {
                OutputErrorMessage(u"KIStrings::SetWire3DCoords 1b");
                return -1;
            }
        } else {
            const int n = std::max(upper.CountDivisions(kRowStep), lower.CountDivisions(kRowStep));
            if (upper.AddDividingPoints(n) < 0.0 || lower.AddDividingPoints(n) < 0.0) {
                OutputErrorMessage(u"KIStrings::SetWire3DCoords 1");
                return -1;
            }
        }
        const BCLine& plan = PlanLine(s, section);
        const double dx = -sgn * t * plan.m_cos, dy = sgn * t * plan.m_sin;
        auto rows = [&](const BCArcLine& path, std::vector<double>& calc, std::vector<double>& moved) {
            calc.reserve(4 * static_cast<std::size_t>(path.m_point_cnt));
            moved.reserve(4 * static_cast<std::size_t>(path.m_point_cnt));
            for (int i = 0; i < path.m_point_cnt; ++i) {
                const BCArcLinePoint& p = path.m_points[i];
                double px, py;
                // A path point's x is its station and its y its height, and GetPointAtX places the
                // station in the plan.
                s.GetPointAtX(p.x, px, py, section);
                PushRow(calc, px, py, p.y, p.x);
                PushRow(moved, px + dx, py + dy, p.y, p.x);
            }
        };
        rows(upper, up_calc, up_move);
        rows(lower, lo_calc, lo_move);
    }
    // The counts are numbers of doubles, four per point. Example: 51 upper points give 204.
    m_nupper = static_cast<int>(up_calc.size());
    m_nlower = static_cast<int>(lo_calc.size());
    lower_count = m_nlower;
    return m_nupper;
}

int KIStrings::SetUpperSaddledPointsFromLower(BCArcLine& upper, const BCArcLine& lower)
{
    // Upper gets exactly one point per lower point, at the lower point's station.
    const int n = lower.m_point_cnt;
    if (upper.m_point_cap < n)
        upper.AllocPoints(n);
    upper.m_point_cnt = 0;
    // The lower path must run forward in x, so it must already be reversed.
    if (lower.m_end_x < lower.m_start_x) {
        OutputErrorMessage(u"SetUpperSaddledPointsFromLower 0");
        return -1;
    }
    enum { kInside = 0, kBefore = 1, kAfter = 2 };
    std::vector<int> elem(static_cast<std::size_t>(n), -1), mark(static_cast<std::size_t>(n), kInside);
    int first_tread = -1, last_tread = -1, from = 0;
    // Lower stations rise, so each search for a tread starts where the last one was found. A tread
    // is an element with no change in height.
    for (int i = 0; i < n; ++i) {
        const double x = lower.m_points[i].x;
        if (x < upper.m_start_x + kTol) {
            mark[i] = kBefore;
            continue;
        }
        for (int k = from; k < upper.m_cnt; ++k) {
            const BCArcLineElement& e = upper.m_elements[k];
            if (std::fabs(e.ey - e.sy) >= kTol)
                continue;
            if (first_tread < 0)
                first_tread = k;
            last_tread = k;
            // The point belongs to the tread whose span contains its station. A station on the end
            // of a tread, within the tolerance, belongs to it.
            if (e.sx < x && e.ex + kTol > x) {
                elem[i] = k;
                from = k;
                break;
            }
        }
        // A point past the upper end that found no tread is marked after. An unmatched point
        // inside the span stays inside and fails below.
        if (elem[i] < 0 && x > upper.m_end_x)
            mark[i] = kAfter;
    }
    if (first_tread < 0) {
        OutputErrorMessage(u"SetUpperSaddledPointsFromLower 1");
        return -1;
    }
    for (int i = 0; i < n; ++i) {
        if (elem[i] >= 0)
            continue;
        if (mark[i] == kBefore) {
            // The search for an after point has run to the path's end, so last_tread is the last
            // tread of the path.
            elem[i] = first_tread;
        } else if (mark[i] == kAfter) {
            elem[i] = last_tread;
        } else {
            OutputErrorMessage(u"SetUpperSaddledPointsFromLower 2 (%d,%d)", i, mark[i]);
            return -1;
        }
    }
    for (int i = 0; i < n; ++i) {
        // Each point takes the height of its tread's start. A failed AddPoint stops the loop, and
        // the count check below reports it.
        BCArcLinePoint* p = upper.AddPoint(lower.m_points[i].x, upper.m_elements[elem[i]].sy, 0.0, elem[i]);
        if (!p)
            break;
    }
    if (upper.m_point_cnt != n) {
        OutputErrorMessage(u"SetUpperSaddledPointsFromLower 3");
        return -1;
    }
    // The step corners: where the tread changes, the points move onto the riser.
    for (int i = 0; i + 1 < n; ++i) {
        BCArcLinePoint& a = upper.m_points[i];
        BCArcLinePoint& b = upper.m_points[i + 1];
        if (a.elem != b.elem) {
            a.x = upper.m_elements[a.elem].ex;
            b.x = upper.m_elements[b.elem].sx;
        }
    }
    return 0;
}
