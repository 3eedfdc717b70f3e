// The side view of one stringer of a stair with winding steps.

#include "views/design/ICGDIStrings.h"

#include <algorithm>
#include <cmath>

#include "geometry/KIStep.h"
#include "model/ACConstr.h"
#include "model/ACStair.h"
#include "model/ACStrings.h"
#include "views/design/ICGDIStair.h"
#include "views/design/KCHitCode.h"

namespace {

constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kStringer = KC_RGB(200, 200, 255);
constexpr std::uint32_t kStep = KC_RGB(192, 192, 192);
constexpr std::uint32_t kFloor = KC_RGB(200, 200, 200);
constexpr std::uint32_t kPoint = KC_RGB(128, 128, 255);
constexpr std::uint32_t kSelected = KC_RGB(216, 114, 102);
constexpr std::uint32_t kLabel = KC_RGB(255, 128, 128);
constexpr std::uint32_t kMount = KC_RGB(192, 100, 100);
constexpr std::uint32_t kMarkIdle = KC_RGB(240, 240, 240);
constexpr std::int32_t kPieceMarks = 0x1000;  // edge option: the pieces are marked
constexpr double kMarkApex = 6150.0;          // over the storey height
constexpr double kSpread = 20.0;  // the pieces above the storey drawn this far apart

constexpr std::int32_t kBend = 0x1000, kNotRounded = 0x2000, kProblem = 0x4000;

// The stringer of a side (1 inner) when the construction is one of stringers.
const ACStrings* StringerOf(const ACStair& stair, int side)
{
    const int type = stair.m_constr.m_type;
    return type == 2 || type == 3 ? &stair.m_strings[side ? 0 : 1] : nullptr;
}

BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

}  // namespace

bool ICGDIStrings::GetViewExtents(const ACStair& stair, int side, double (&box)[4])
{
    const ACStrings* s = StringerOf(stair, side);
    if (!s || s->m_upper_edge.GetCount() < 1)
        return false;
    double x0, y0, x1, y1, a0, b0, a1, b1;
    s->m_upper_edge.GetBoundingBox(x0, y0, x1, y1);
    if (s->m_lower_edge.GetCount() > 0) {
        s->m_lower_edge.GetBoundingBox(a0, b0, a1, b1);
        x0 = std::min(x0, a0), y0 = std::min(y0, b0), x1 = std::max(x1, a1), y1 = std::max(y1, b1);
    }
    // Room for the floor build-up, the markers of the points and the pieces above the storey,
    // and the piece marks' apex when they are drawn.
    x0 -= 600.0, x1 += 600.0;
    y0 -= 800.0;
    y1 = std::max(y1, stair.m_dim.m_storey_h + 1000.0 + (y1 - y0)) + 200.0;
    if (s->m_edge_options & kPieceMarks)
        y1 = std::max(y1, stair.m_dim.m_storey_h + kMarkApex + 200.0);
    const int dir = stair.m_info.m_direction >= 0 ? 1 : -1;
    box[0] = dir > 0 ? x0 : -x1;
    box[2] = dir > 0 ? x1 : -x0;
    box[1] = y0;
    box[3] = y1;
    return true;
}

double ICGDIStrings::StationOfPoint(const ACStrings& s, int section, double x, double y, double* off)
{
    const int k = std::clamp(section, 0, 4);
    const BCLine& l = s.m_flight_lines[std::clamp(s.m_continuous && s.m_side == 0 ? k / 2 : k, 0, 2)];
    const double dx = x - l.m_x1, dy = y - l.m_y1;
    if (off)
        *off = std::fabs(dx * l.m_cos - dy * l.m_sin);
    return s.m_section_station[k] + dx * l.m_sin + dy * l.m_cos;
}

std::vector<ICMountStretch> ICGDIStrings::MountStretches(const ACStair& stair, const ACStrings& s)
{
    std::vector<ICMountStretch> out;
    const ACConstr& c = stair.m_constr;
    if (c.m_type != 3 || c.m_use_step_mount != 1)
        return out;
    KIStep steps;
    if (steps.Create(&stair) != 1 || !steps.m_valid)
        return out;
    const int sections = std::clamp(s.m_nsections, 1, 5);
    // The section whose flight line lies nearest, preferring one whose stretch holds the point.
    auto section_of = [&](double x, double y) {
        int best = 0;
        double best_off = 1e300;
        bool best_in = false;
        for (int k = 0; k < sections; ++k) {
            double off = 0.0;
            const double st = StationOfPoint(s, k, x, y, &off);
            const double lo = s.m_section_station[k];
            const double hi = k + 1 < sections ? s.m_section_station[k + 1] : 1e300;
            const bool in = st >= lo - 1.0 && st <= hi + 1.0;
            if ((in && !best_in) || (in == best_in && off < best_off - 1e-6)) {
                best = k;
                best_off = off;
                best_in = in;
            }
        }
        return best;
    };
    BCArcLine first, second;
    for (int i = 0; i < steps.m_nsteps; ++i) {
        double height = 0.0;
        int arc = 0;
        if (!steps.CalcIStep(second, first, i, height, arc))
            continue;
        // The inner stringer carries the mounts along the inner edges, the outer the outer.
        const int pieces = s.m_side == 0 ? steps.CalcMountLinesA(second, i, first) : steps.CalcMountLinesB(first, i, second);
        const BCLine* L = steps.WorkLines();
        if (pieces < 1 || !L)
            continue;
        for (int j = 0; j < std::min(pieces, 3); ++j) {
            const BCLine& a = L[2 * j];
            const BCLine& b = L[2 * j + 1];
            const int k = section_of((a.m_x1 + a.m_x2 + b.m_x1 + b.m_x2) / 4.0, (a.m_y1 + a.m_y2 + b.m_y1 + b.m_y2) / 4.0);
            const double a1 = StationOfPoint(s, k, a.m_x1, a.m_y1), a2 = StationOfPoint(s, k, a.m_x2, a.m_y2);
            const double b1 = StationOfPoint(s, k, b.m_x1, b.m_y1), b2 = StationOfPoint(s, k, b.m_x2, b.m_y2);
            const double from = std::max(std::min(a1, a2), std::min(b1, b2));
            const double to = std::min(std::max(a1, a2), std::max(b1, b2));
            if (to - from > 1e-6)
                out.push_back({i, from, to});
        }
    }
    return out;
}

std::vector<double> ICGDIStrings::PieceMarkStations(const ACStrings& s)
{
    std::vector<double> out;
    const int n = std::clamp(s.m_nsections, 0, 5);
    if (n < 1)
        return out;
    double station = s.m_section_station[0];
    for (int k = 0; k < n; ++k) {
        double end = 0.0;
        if (k + 1 < n) {
            end = s.m_section_station[k + 1];
        } else {
            end = -1e300;
            for (const BCArcLine* p : {&s.m_upper_sections[k], &s.m_lower_sections[k]})
                if (p->GetCount() > 0) {
                    double x0, y0, x1, y1;
                    p->GetBoundingBox(x0, y0, x1, y1);
                    end = std::max(end, x1);
                }
        }
        // No factor scales the sections: the lengths are drawn as they stand.
        const double length = end - s.m_section_station[k];
        if (!(length > 0.0))
            continue;
        station += length;
        out.push_back(station);
    }
    return out;
}

void ICGDIStrings::Prepare(KCGraphics* g, int view_state, const ACStair* stair, int side)
{
    double box[4] = {};
    const bool ok = stair && GetViewExtents(*stair, side, box);
    PrepareSurface(g, view_state, side ? 1 : 2, ok ? box : nullptr, KC_FIT_SIDE);
}

void ICGDIStrings::DrawPoints(KCGraphics* g, const ACStrings& s, int upper, int code)
{
    BCGDI& gdi = *m_gdi;
    const ACStringsControlPoint* points = upper ? s.m_upper : s.m_lower;
    const int n = std::clamp(upper ? s.m_nupper : s.m_nlower, 0, ACSTR_MAX_POINTS);
    const bool pick = (m_mode & 0x2) != 0;
    for (int i = upper ? 1 : 2; i < n; ++i) {
        const ACStringsControlPoint& p = points[i];
        const int id = code + 65536 * i;
        const std::uint32_t colour = pick && gdi.m_hover_id == id      ? KC_RED
                                     : (p.m_flags & ACSTR_SELECTED) ? kSelected
                                                                    : kPoint;
        const double x = m_dir * p.m_station, y = p.m_height + p.m_lift, tip = y + 500.0;
        const int hit = pick ? BCGDI_HIT : 0;
        const double tri[8] = {x, tip, x - 100.0, tip + 150.0, x + 100.0, tip + 150.0, x, tip};
        gdi.DrawPolygon(g, tri, 4, BCGDI_OUTLINE | BCGDI_FILL | hit, id, 0, kBlack, colour);
        gdi.DrawThinLine(g, Between(x, tip, x, y), hit, id, 5.0, colour);
        gdi.DrawCircle(g, colour, BCGDI_OUTLINE | BCGDI_FILL | hit, id, 0, colour, x, y, 5.0);
    }
}

void ICGDIStrings::Draw(KCGraphics* g, const ACStair* stair, int side)
{
    if (!g || !m_gdi || !stair)
        return;
    const ACStrings* str = StringerOf(*stair, side);
    if (!str)
        return;
    const ACStrings& s = *str;
    BCGDI& gdi = *m_gdi;
    m_dir = stair->m_info.m_direction >= 0 ? 1 : -1;
    const int mirror = m_dir < 0 ? BCGDI_MIRROR : 0;
    const int S = side ? 16 : 32;
    const double storey = stair->m_dim.m_storey_h;

    // The stringer between its upper and lower edge, section by section (the sections tile it
    // with the saddles cut out).
    const int pieces = std::clamp(s.m_nsections, 0, 5);
    for (int k = 0; k < pieces; ++k)
        if (s.m_upper_sections[k].GetCount() > 0 && s.m_lower_sections[k].GetCount() > 0)
            gdi.DrawArcLineArea(g, s.m_upper_sections[k], s.m_lower_sections[k], BCGDI_OUTLINE | BCGDI_FILL | mirror,
                                -1, kBlack, kStringer);

    // Labels at points left unrounded, bends and problems; the end records carry those bits
    // as their record marks, so only the points between them are read.
    for (int i = 1; i + 1 < std::clamp(s.m_nupper, 0, ACSTR_MAX_POINTS); ++i) {
        const ACStringsControlPoint& p = s.m_upper[i];
        if ((p.m_flags & ACSTR_UPPER_END) == ACSTR_UPPER_END || (p.m_flags & ACSTR_LOWER_END) == ACSTR_LOWER_END)
            continue;
        const double x = m_dir * p.m_station, y = p.m_height + p.m_lift;
        if (p.m_flags & kNotRounded) {
            gdi.AddLabel(x, y, KC_TEXT_NOT_ROUNDED, kLabel);
            break;
        }
        if (p.m_flags & kBend)
            gdi.AddLabel(x, y, KC_TEXT_BEND_POINT, kLabel);
        if (p.m_flags & kProblem)
            gdi.AddLabel(x, y, KC_TEXT_PROBLEM_POINT, kLabel);
    }

    // The pieces once more above the storey, spread apart from the middle one.
    for (int k = 0; k < pieces; ++k) {
        BCArcLine upper = s.m_upper_sections[k], lower = s.m_lower_sections[k];
        if (upper.GetCount() < 1 || lower.GetCount() < 1)
            continue;
        const double shift = kSpread * (2 * k - (pieces - 1));  // -s, +s; -2s .. +2s
        for (BCArcLine* p : {&upper, &lower}) {
            const BCArcLineElement* e = p->GetElement(0);
            p->MoveTo(e->sx + shift * m_dir, e->sy + storey + 1000.0);
        }
        gdi.DrawArcLineArea(g, upper, lower, BCGDI_OUTLINE | BCGDI_FILL | mirror, -1, kBlack, kStringer);
    }

    // Floor levels and the floor build-up.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    s.m_upper_edge.GetBoundingBox(x0, y0, x1, y1);
    const double length = std::max(x1, 0.0);
    gdi.SetLineWidth(0.0f);
    for (double h : {0.0, storey})
        gdi.DrawLine(g, Between(-500.0 * m_dir, h, (length + 500.0) * m_dir, h), 1, kFloor);
    const double buildup = s.m_floor_offset;
    if (std::fabs(buildup) > 0.0)
        gdi.DrawLine(g, Between(-500.0 * m_dir, -buildup, (length + 500.0) * m_dir, -buildup), 1, kStringer);

    // The treads resting on it: front edges at the even points of the tread profile.
    const BCArcLine& profile = s.m_ref_profile;
    for (int i = 0; profile.m_points && i + 1 < profile.m_point_cnt; i += 2) {
        const BCArcLinePoint& front = profile.m_points[i];
        const BCArcLinePoint& rear = profile.m_points[i + 1];
        const double a = m_dir * front.dist, b = m_dir * rear.dist;
        gdi.DrawLineBand(g, Between(std::min(a, b), front.z, std::max(a, b), front.z), std::max(s.m_tread_d, 1.0),
                         BCGDI_OUTLINE | BCGDI_FILL, -1, kBlack, kStep);
    }

    // The step mounts under the treads: the stretch of a mount piece within its tread, at the
    // tread's height and thickness.
    for (const ICMountStretch& m : MountStretches(*stair, s)) {
        double z = 0.0, overlap = 0.0;
        bool found = false;
        for (int i = 0; profile.m_points && i + 1 < profile.m_point_cnt; i += 2) {
            const double a = std::min(profile.m_points[i].dist, profile.m_points[i + 1].dist);
            const double b = std::max(profile.m_points[i].dist, profile.m_points[i + 1].dist);
            const double o = std::min(b, m.to) - std::max(a, m.from);
            if (o > overlap) {
                overlap = o;
                z = profile.m_points[i].z;
                found = true;
            }
        }
        if (!found)
            continue;
        const double a = m_dir * m.from, b = m_dir * m.to;
        gdi.DrawLineBand(g, Between(std::min(a, b), z, std::max(a, b), z), std::max(s.m_tread_d, 1.0),
                         BCGDI_OUTLINE | BCGDI_FILL, -1, kMount, kMount);
    }

    // Control points: the upper edge's from the second on, the lower edge's from the third on.
    if (!(s.m_options & 0x8000)) {
        DrawPoints(g, s, 1, S + 1);
    }
    DrawPoints(g, s, 0, S + 2);

    // The floor build-up, a dimension that opens its edit.
    {
        const int code = S + 3 + 256;
        const bool pick = (m_mode & 0x20) != 0;
        gdi.m_pending_text = u"Fußbodenaufbau";
        gdi.AddVertDim(code, BCGDI_OUTLINE | (pick ? BCGDI_HIT : 0), gdi.m_hover_id == code ? KC_RED : KC_BLUE,
                       m_dir, 200.0, -500.0 * m_dir, -std::max(buildup, 1e-3), 0.0, buildup);
        gdi.m_pending_text = nullptr;
        gdi.DrawDimensions(g);
    }

    // Piece marks, when the stringer asks for them: at the end of every piece a triangle, red
    // while nothing is hovered, with a dotted line down past the lower floor.
    if (s.m_edge_options & kPieceMarks) {
        const double apex = storey + kMarkApex, base = apex - 150.0;
        const std::uint32_t fill = gdi.m_hover_id <= 0 ? KC_RED : kMarkIdle;  // 0 before the first move
        for (double station : PieceMarkStations(s)) {
            const double x = m_dir * station;
            const double tri[8] = {x, apex, x - 100.0, base, x + 100.0, base, x, apex};
            gdi.DrawPolygon(g, tri, 4, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, KC_RED, fill);
            gdi.SetLineWidth(0.0f);
            gdi.DrawLine(g, Between(x, base, x, -500.0), 2, KC_RED);
        }
    }

    if (gdi.m_measured_flag) {
        gdi.m_dim_gap = 0.0f;
        gdi.m_dim_distance = 10.0f;
        gdi.m_dim_text_size = 18.0f;
        ICGDIPlanDrawer::DrawMeasuredLine(gdi.m_measured_line, 0x1, gdi, g,
                                          gdi.m_hover_id == KC_HIT_MEASURED_LINE ? KC_RED : kBlack);
    }
    gdi.DrawLabels(g);
    gdi.DrawHoverTooltip(g);
}
