// The side view of one stringer of a stair with winding steps.

#include "views/design/ICGDIStrings.h"

#include <algorithm>
#include <cmath>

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
    // Room for the floor build-up, the markers of the points and the pieces above the storey.
    x0 -= 600.0, x1 += 600.0;
    y0 -= 800.0;
    y1 = std::max(y1, stair.m_dim.m_storey_h + 1000.0 + (y1 - y0)) + 200.0;
    const int dir = stair.m_info.m_direction >= 0 ? 1 : -1;
    box[0] = dir > 0 ? x0 : -x1;
    box[2] = dir > 0 ? x1 : -x0;
    box[1] = y0;
    box[3] = y1;
    return true;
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
