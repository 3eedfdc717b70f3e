#include "geometry/KISpiralStrings.h"

#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/KCPointArc.h"
#include "model/ACSpiralStair.h"

namespace {

constexpr const char16_t* kClass = u"KISpiralStrings";
constexpr double kDeg = std::numbers::pi / 180.0;

template <class V>
bool Crossing(const V& a, const V& b, bool level, double at, V& out)
{
    const double pa = level ? a.y : a.x, pb = level ? b.y : b.x;
    if (pa == pb || (pa - at) * (pb - at) > 0.0)
        return false;
    const double t = (at - pa) / (pb - pa);
    out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    return true;
}

// Cuts the polyline (running up the stringer) at a level (height `at`) or a vertical (station
// `at`): from the first crossing on (keep_end) or up to the last crossing. False without one.
template <class V>
bool Cut(std::vector<V>& pts, bool level, double at, bool keep_end)
{
    const int n = static_cast<int>(pts.size());
    V c{};
    if (keep_end) {
        for (int k = 0; k + 1 < n; ++k)
            if (Crossing(pts[k], pts[k + 1], level, at, c)) {
                pts.erase(pts.begin(), pts.begin() + k + 1);
                pts.insert(pts.begin(), c);
                return true;
            }
    } else {
        for (int k = n - 2; k >= 0; --k)
            if (Crossing(pts[k], pts[k + 1], level, at, c)) {
                pts.erase(pts.begin() + k + 1, pts.end());
                pts.push_back(c);
                return true;
            }
    }
    return false;
}

}  // namespace

KISpiralStrings::KISpiralStrings()
{
    m_upper_steps.AllocElements(KC_STRINGS_AL_ELEMENTS);
    m_lower_steps.AllocElements(KC_STRINGS_AL_ELEMENTS);
}

int KISpiralStrings::Create(const ACSpiralStair& stair, int side, int ignore_clearance)
{
    const ACSpiralConstr& c = stair.m_constr;
    const ACSpiralStairDim& dim = stair.m_dim;
    const ACSpiralStairSteps& st = stair.m_steps;
    m_valid = 0;
    m_side = side ? 1 : 0;
    m_stair = &stair;
    m_profile = &c.m_profile;
    m_b = ignore_clearance ? 0.0 : std::fabs(c.StringerThickness());
    m_dist = ignore_clearance ? 0.0 : c.Clearance();
    m_exit_mode = dim.m_lndtop;
    const int style = c.m_string_style;
    m_bottom = style >= 6 ? -c.m_dist[0] : 0.0;
    m_cut_bottom = (style == 5 || style == 8) ? 0 : 1;
    m_cut_level = (style == 4 || style == 7) ? 1 : 0;
    for (BCArcLine* l : {static_cast<BCArcLine*>(&m_upper), static_cast<BCArcLine*>(&m_lower), &m_upper_steps,
                         &m_lower_steps}) {
        l->SetStart(0.0, 0.0, 0.0);
        l->Clear();
    }
    if (!stair.SpiralCalcStep(m_step0, 0))
        return KCErrReturnI(kClass, u"Create", 84, 0, 0.0, 0);

    // The stringer's centre line: from the boundary it stands at (the diameter, less the wall
    // distance or plus the inner addition where the flight calculation takes them), its distance
    // and, beside the steps, half its width into the stair's outside.
    const bool walls = stair.m_info.m_use_walls != 0;
    const bool outer = m_side == 1;
    m_lateral_outer = outer && c.m_type == 3 && c.m_subtype == 0 ? 1 : 0;
    m_lateral_inner = !outer && c.m_type == 3 ? 1 : 0;
    if (outer) {
        m_r = dim.m_outer_d / 2.0 - (walls ? dim.m_dwall : 0.0) - m_dist - (m_lateral_outer ? m_b / 2.0 : 0.0);
    } else {
        const bool inner_add = walls && c.m_type == 3 && c.m_subtype == 0;
        m_r = dim.m_inner_d / 2.0 + (inner_add ? dim.m_inner_add : 0.0) + m_dist + (m_lateral_inner ? m_b / 2.0 : 0.0);
    }
    m_turn = 2.0 * std::numbers::pi * m_r;
    m_two_turns = 4.0 * std::numbers::pi * m_r;
    const double r = m_r;

    // The stringer's slope and its width square to it: from its top edge, a1 above the nosings,
    // to a2 below the rear underside of the tread before.
    const double rise = st.m_rises[0];
    const double t = dim.m_step_d;
    const double f = std::atan2(rise, r * st.CommonAngle() * kDeg);
    const double big_r = outer ? dim.m_outer_r : dim.m_inner_r;
    const double u = outer ? m_step0.m_outer_front_da : m_step0.m_inner_front_da;
    const double l = outer ? m_step0.m_outer_rear_da : m_step0.m_inner_rear_da;
    const double a1 = c.m_dist[4], a2 = c.m_dist[5];
    m_width = -1.0;
    if (big_r > 1e-9) {
        const double x = r * (a1 * std::sin(f) / big_r + u + l + a2 * std::sin(f) / big_r);
        const double y = -(a1 * std::cos(f) + rise + t + a2 * std::cos(f));
        if (std::fabs(x * std::cos(f) + y * std::sin(f)) <= 100000.0)
            m_width = std::fabs(x * std::sin(f) - y * std::cos(f));
    }
    if (!(m_width > 0.0))
        return KCErrReturnI(kClass, u"Create", outer ? 152 : 276, 0, m_width, 0);
    m_start_offset = r * u;

    // The treads as the stringer meets them: tops from the front corners, undersides to the
    // rear corners, one rise apart.
    const int n = std::min(st.m_nsteps, ACSPIRAL_MAX_STEPS);
    if (n < 1)
        return KCErrReturnI(kClass, u"Create", __LINE__, n, 0.0, 0);
    m_upper_steps.SetStart(-r * u, rise, std::numbers::pi / 2.0);
    m_lower_steps.SetStart(0.0, rise - t, std::numbers::pi / 2.0);
    std::vector<P> nosings{{-r * u, rise}};
    double p = 0.0, h = rise;
    for (int i = 0; i + 1 < n; ++i) {
        p += r * st.m_step_alpha[i] * kDeg;
        m_upper_steps.LineTo(p - r * u, h);
        m_lower_steps.LineTo(p + r * l, h - t);
        h += rise;
        m_upper_steps.LineTo(p - r * u, h);
        m_lower_steps.LineTo(p + r * l, h - t);
        nosings.push_back({p - r * u, h});
    }
    const double last = st.m_step_alpha[n - 1] * kDeg;
    if (outer || m_exit_mode <= 1)
        p += r * last;
    m_upper_steps.LineTo(p + r * l, h);
    m_lower_steps.LineTo(p + r * l, h - t);
    if (dim.m_top_to_floor == 0)
        nosings.push_back({nosings.back().x + r * last, h + rise});

    if ((outer ? m_lateral_outer : m_lateral_inner) &&
        !BuildOutline(rise, f, nosings, r * (dim.m_rotation * kDeg - last)))
        return 0;
    m_valid = 1;
    return 1;
}

int KISpiralStrings::BuildOutline(double /*rise*/, double f, const std::vector<P>& nosings, double x_top)
{
    const ACSpiralConstr& c = m_stair->m_constr;
    const bool outer = m_side == 1;
    const double big_r = outer ? m_stair->m_dim.m_outer_r : m_stair->m_dim.m_inner_r;
    const double a1 = c.m_dist[4];
    const double dir_x = std::cos(f), dir_y = std::sin(f);
    // The top edge: a1 above the nosing line, square to it, started far below the foot.
    std::vector<P> up;
    const double ox = -a1 * std::sin(f) * m_r / big_r, oy = a1 * std::cos(f);
    up.push_back({nosings.front().x + ox - 10000.0 * dir_x, nosings.front().y + oy - 10000.0 * dir_y});
    for (const P& q : nosings)
        up.push_back({q.x + ox, q.y + oy});
    if (m_exit_mode > 1)
        up.push_back({up.back().x + 10000.0 * dir_x, up.back().y + 10000.0 * dir_y});

    BCArcLine path, parallel;
    path.AllocElements(KC_STRINGS_AL_ELEMENTS);
    parallel.AllocElements(KC_STRINGS_AL_ELEMENTS);
    path.SetStart(up.front().x, up.front().y, 0.0);
    path.Clear();
    for (std::size_t k = 1; k < up.size(); ++k)
        path.LineTo(up[k].x, up[k].y);
    if (parallel.SetParallelPolyline(path, m_width) != 0)
        return KCErrReturnI(kClass, u"Create", __LINE__, path.GetCount(), m_width, 0);
    std::vector<P> low{{parallel.m_start_x, parallel.m_start_y}};
    for (int k = 0; k < parallel.GetCount(); ++k) {
        const BCArcLineElement& e = parallel.m_elements[k];
        if (e.IsStraight())
            low.push_back({e.ex, e.ey});
    }

    // The top: with an exit step the edge ends above its front edge; the lower edge is cut
    // below the top edge's end.
    if (m_exit_mode > 1 && !Cut(up, false, x_top, false))
        return KCErrReturnI(kClass, u"Create", __LINE__, 0, x_top, 0);
    if (!Cut(low, false, up.back().x, false))
        return KCErrReturnI(kClass, u"Create", __LINE__, 0, up.back().x, 0);
    // The foot.
    if (m_cut_bottom) {
        const double xb = -m_start_offset - c.m_dist[2];
        if (!Cut(up, false, xb, true))
            return KCErrReturnI(kClass, u"Create", 381, 0, xb, 0);
        if (m_cut_level ? !Cut(low, true, m_bottom, true) : !Cut(low, false, xb, true))
            return KCErrReturnI(kClass, u"Create", m_cut_level ? 392 : 415, 0, xb, 0);
    } else {
        if (!Cut(up, true, m_bottom, true))
            return KCErrReturnI(kClass, u"Create", 430, 0, m_bottom, 0);
        if (!Cut(low, true, m_bottom, true))
            return KCErrReturnI(kClass, u"Create", 437, 0, m_bottom, 0);
    }

    m_upper.SetStart(up.front().x, up.front().y, 0.0);
    m_upper.Clear();
    for (std::size_t k = 1; k < up.size(); ++k)
        m_upper.LineTo(up[k].x, up[k].y);
    // The lower outline closes the stringer: from its foot along the bottom, up the lower edge
    // and the top cut.
    m_lower.SetStart(up.front().x, up.front().y, 0.0);
    m_lower.Clear();
    for (const P& q : low)
        m_lower.LineTo(q.x, q.y);
    m_lower.LineTo(up.back().x, up.back().y);
    return 1;
}

int KISpiralStrings::WireArcParts(double sweep)
{
    const double parts = std::floor(std::fabs(sweep) / kDeg / 5.0);
    return parts > 126.0 ? 126 : static_cast<int>(parts);
}

int KISpiralStrings::WireArcCount(double rotation)
{
    return rotation > 0.0 ? static_cast<int>(std::ceil(rotation / 3.041592653589793)) : 0;
}

double KISpiralStrings::HeightAt(const BCArcLine& o, double s, double tol)
{
    if (o.m_cnt == 0 || s < o.m_start_x - tol)
        return o.m_start_y;
    if (s > o.m_end_x + tol)
        return o.m_end_y;
    for (int k = o.m_cnt - 1; k >= 0; --k) {
        const BCArcLineElement& e = o.m_elements[k];
        const double lo = std::min(e.sx, e.ex), hi = std::max(e.sx, e.ex);
        if (hi - lo < 1e-9 || s < lo - 1e-6 || s > hi + 1e-6)
            continue;
        return e.sy + (e.ey - e.sy) * (s - e.sx) / (e.ex - e.sx);
    }
    return s < o.m_start_x ? o.m_start_y : o.m_end_y;
}

int KISpiralStrings::GetWire3DLines(KCPointArc* inner, KCPointArc* outer, int& count) const
{
    if (!m_valid || !m_stair || !inner || !outer || count < 1)
        return 0;
    const ACSpiralStair& st = *m_stair;
    const bool is_outer = m_side == 1;
    if (is_outer && !m_lateral_outer)
        return 0;
    if (m_upper.GetCount() < 1 || !(m_r > 1e-9))
        return 0;
    // The faces about the stair's centre: the outer one at the boundary less the stringer's
    // distance, the inner one a stringer width inside it (on the inner side the other way).
    double c = 0.0, b = 0.0;
    if (is_outer) {
        b = m_r + (m_lateral_outer ? m_b / 2.0 : 0.0);
        c = b - m_b;
    } else {
        c = m_r - (m_lateral_inner ? m_b / 2.0 : 0.0);
        b = c + m_b;
    }
    const double d = st.m_info.m_direction >= 1 ? 1.0 : -1.0;
    const double edge = is_outer ? st.GetOuterEdgeFactor() : st.GetInnerEdgeFactor();
    // Developed angles run from the stair's start (the front line of step 0) with the run.
    const BCArcLineElement& e0 = m_upper.m_elements[0];
    const double first = (e0.ex - e0.sx) / m_r;
    const double start = -edge;
    // The rest reaches the upper outline's end: the stair's rotation and the two edge values
    // (before the start, beyond the top).
    const double rest = m_upper.m_end_x / m_r - (start + first);
    const int arcs = WireArcCount(rest);
    if (arcs + 1 > count || !(c > 1e-9) || !(first > 1e-9))
        return 0;

    auto build = [&](double from, double sweep, int k) {
        const double s0 = m_step0.m_angle0 + d * from;
        for (int f = 0; f < 2; ++f) {
            KCPointArc& arc = f == 0 ? inner[k] : outer[k];
            const double r = f == 0 ? c : b;
            arc.ResetPoints();
            arc.SetFromStartAngleRadiusSweep(m_step0.m_cx + r * std::sin(s0), m_step0.m_cy + r * std::cos(s0),
                                             BCArcLine::NormAngle(s0 + d * std::numbers::pi / 2.0), r, d * sweep);
            arc.DivideIntoPointsWithAngles(WireArcParts(sweep));
            for (int i = 0; i < arc.m_npoints; ++i) {
                BCArcPoint& p = arc.m_points[i];
                const double s = m_r * (from + p.angle_from_start);
                if (f == 0)
                    p.z = HeightAt(m_upper, s, 1e-6);
                else
                    p.z = m_cut_level && k == 0 ? m_lower.m_start_y : HeightAt(m_lower, s, 0.0);
            }
        }
    };
    build(start, first, 0);
    for (int k = 1; k <= arcs; ++k)
        build(start + first + (k - 1) * rest / arcs, rest / arcs, k);
    count = arcs + 1;
    return 1;
}

int KISpiralStrings::EdgeValues(const ACSpiralStair& stair, int outer, int ignore_clearance, double& start_x,
                                double& radius)
{
    KISpiralStrings s;
    if (!s.Create(stair, outer, ignore_clearance) || s.m_lower.GetCount() == 0)
        return 0;
    start_x = s.m_lower.m_start_x;
    radius = s.m_r;
    return 1;
}

void KISpiralStrings::Install() { ACSetSpiralStringsFunction(&KISpiralStrings::EdgeValues); }
