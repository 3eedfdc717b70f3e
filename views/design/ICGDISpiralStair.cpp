// The plan drawer of spiral stairs: partial plans, circles, steps, arcs of the walking line and
// the width limits, the end arrow, step labels, stringers, railing and measures.

#include "views/design/ICGDISpiralStair.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawdata/IDSpiralStairData.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "geometry/KISpiralStep.h"
#include "model/ACSpiralStair.h"
#include "views/design/ICGDIStair.h"
#include "views/design/KCHitCode.h"

namespace {

// Constants of the plan drawer; angles throughout are radians measured from +y, so a point at
// angle a and radius r lies at (cx + r·sin a, cy + r·cos a).
constexpr double kPi = std::numbers::pi;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kSteel = KC_RGB(102, 153, 204);
constexpr std::uint32_t kSilver = KC_RGB(192, 192, 192);
constexpr std::uint32_t kStepFill = KC_RGB(255, 255, 185);
constexpr std::uint32_t kLandingFill = KC_RGB(163, 221, 252);
// Element room reserved once in the step outline; the same outline is refilled by CalcSpiralStep
// for every step.
constexpr int kOutlineRoom = 24;

// Tooltip texts of the dimension hints, handed to DrawHint, which shows them only while the hint
// regions are active (m_mode bit 0x1).
constexpr const char16_t* kStairwell = u"Durchmesser der Deckenöffnung";
constexpr const char16_t* kNewel = u"Durchmesser der Spindel";
constexpr const char16_t* kWidth = u"Laufbreite (wird berechnet)";
constexpr const char16_t* kInnerLimit = u"innere Begrenzung der nutzbaren Laufbreite";
constexpr const char16_t* kOuterLimit = u"äussere Begrenzung der nutzbaren Laufbreite";
constexpr const char16_t* kWLine = u"Abstand der Lauflinie von der inneren Begrenzung der nutzbaren Laufbreite";
constexpr const char16_t* kOuterWall = u"äusserer Wandabstand";
constexpr const char16_t* kOuterStringer = u"äusserer Abstand Stufe / Wange";
constexpr const char16_t* kInnerWall = u"innerer Wandabstand";
constexpr const char16_t* kInnerStringer = u"innerer Abstand Stufe / Wange";
constexpr const char16_t* kNewelDistance = u"Abstand Stufe / Spindel innen";

BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// An arc about (cx, cy) turning clockwise from the plan angle `from` to `to` (radians from +y).
void Arc(KCGraphics* g, BCGDI& gdi, double cx, double cy, double r, double from, double to, int dash,
         std::uint32_t colour)
{
    // A radius of zero or less (a limit that is absent) or an empty or reversed span draws
    // nothing, so callers must pass from < to; Range yields that ordering for either run
    // direction.
    if (r <= 0.0 || to - from <= 1e-9)
        return;
    BCLine first, second;
    first.SetFromPointAngleLength(cx, cy, from, r);
    second.SetFromPointAngleLength(cx, cy, to, r);
    gdi.DrawArcBetweenLines(g, first, second, dash, colour);
}

// Linear interpolation along the line: t = 0 gives its first point, t = 1 its second; the step
// labels use 0.2 and 0.8.
void AtFraction(const BCLine& l, double t, double& x, double& y)
{
    x = l.m_x1 + t * (l.m_x2 - l.m_x1);
    y = l.m_y1 + t * (l.m_y2 - l.m_y1);
}

}  // namespace

// --- Partial plans ---

ICSpiralPlans ICSpiralPlans::Of(const ACSpiralStair& stair, KISpiralStep& step)
{
    // The centre defaults to the stair origin and is replaced by the first step that can be
    // computed; steps that fail keep a span of 0. The pitch is the outer diameter plus 600, e.g.
    // 2000 → 2600.
    ICSpiralPlans p;
    p.dir = stair.m_info.m_direction >= 0 ? 1 : -1;
    p.pitch = std::fabs(stair.m_dim.m_outer_d) + 600.0;
    p.cx = stair.m_x0;
    p.cy = stair.m_y0;
    const int n = std::clamp(stair.m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    std::vector<double> angles(n, 0.0);
    // Start angle used when no step can be computed.
    double start = p.dir * -kPi / 2.0;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (!step.CalcSpiralStep(i, nullptr, nullptr, nullptr))
            continue;
        angles[i] = std::fabs(step.m_angle1 - step.m_angle0);
        if (first) {
            start = step.m_angle0;  // the first step's front boundary
            p.cx = step.m_cx;
            p.cy = step.m_cy;
            first = false;
        }
    }
    // Each partial plan starts where the previous one ended: with dir −1, start 1.0 and spans 3.0
    // and 2.5, the plans start at 1.0 and −2.0.
    for (const IDSpiralStairData::SubPlan& s : IDSpiralStairData::SplitSubPlans(angles, std::fabs(stair.m_dim.m_outer_d))) {
        Plan plan;
        plan.first_step = s.first_step;
        plan.total = s.angle;
        plan.dx = s.dx;
        plan.dy = s.dy;
        plan.start = start;
        start += p.dir * s.angle;
        p.plans.push_back(plan);
    }
    return p;
}

// Linear scan for the last plan whose first step is at or before `step`; earlier steps fall into
// plan 0. It also returns 0 when there are no plans, so indexing with it needs at least one plan.
int ICSpiralPlans::PlanOf(int step) const
{
    int k = 0;
    while (k + 1 < Count() && step >= plans[k + 1].first_step)
        ++k;
    return k;
}

int ICSpiralPlans::PlanOfTurn(double turn) const
{
    double sum = 0.0;
    for (int k = 0; k + 1 < Count(); ++k) {
        sum += plans[k].total;
        if (turn <= sum + 1e-9)
            return k;
    }
    return std::max(Count() - 1, 0);
}

void ICSpiralPlans::Range(int k, double before, double after, double& from, double& to) const
{
    const Plan& p = plans[k];
    // The extension before the start applies only to the first plan, the one after the end only to
    // the last.
    const double lead = k == 0 ? before : 0.0;
    const double tail = k == Count() - 1 ? after : 0.0;
    if (dir > 0) {
        from = p.start - lead;
        to = p.start + p.total + tail;
    } else {
        from = p.start - p.total - tail;
        to = p.start + lead;
    }
}

// --- Drawer ---

void ICGDISpiralStair::Prepare(KCGraphics* g, int view_state, const ACSpiralStair* stair)
{
    double box[4] = {0, 0, 0, 0};
    if (stair) {
        // The partial plans that exist with room for the measures above and beside them.
        KISpiralStep step;
        step.Init(stair);
        const ICSpiralPlans plans = ICSpiralPlans::Of(*stair, step);
        // The box covers the first circle plus a 300 margin; each partial plan widens it to the
        // left, right and bottom, while the top stays at the first circle's top.
        const double r = std::fabs(stair->m_dim.m_outer_d) / 2.0;
        box[0] = plans.cx - r - 300.0, box[2] = plans.cx + r + 300.0;
        box[1] = plans.cy - r - 300.0, box[3] = plans.cy + r + 300.0;
        for (const ICSpiralPlans::Plan& p : plans.plans) {
            box[0] = std::min(box[0], plans.cx + p.dx - r - 300.0);
            box[2] = std::max(box[2], plans.cx + p.dx + r + 300.0);
            box[1] = std::min(box[1], plans.cy + p.dy - r - 300.0);
        }
    }
    // Without a stair no box is passed.
    PrepareSurface(g, view_state, 0, stair ? box : nullptr, KC_FIT_SIDE);
}

void ICGDISpiralStair::Draw(KCGraphics* g, const ACSpiralStair* stair, int flags)
{
    if (!stair || !g || !m_gdi)
        return;
    BCGDI& s = *m_gdi;
    const ACSpiralStair& st = *stair;
    KISpiralStep step;
    step.Init(stair);
    const ICSpiralPlans plans = ICSpiralPlans::Of(st, step);
    const int dir = plans.dir;
    // The step count is clamped to the array size, so a negative or oversized count cannot index
    // past the step tables.
    const int n = std::clamp(st.m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    const double D = std::fabs(st.m_dim.m_outer_d), Ds = std::fabs(st.m_dim.m_inner_d);
    const int type = st.m_constr.m_type;
    const int subtype = st.m_constr.m_subtype;
    // Each partial plan draws its circle about the common centre shifted by that plan's offset.
    auto centre_x = [&](int k) { return plans.cx + plans.plans[k].dx; };
    auto centre_y = [&](int k) { return plans.cy + plans.plans[k].dy; };

    // Stairwell and newel.
    for (int k = 0; k < plans.Count(); ++k) {
        const double x = centre_x(k), y = centre_y(k);
        // With walls, the stairwell circle is drawn and the newel as a wall circle for type 3
        // subtype 0, otherwise steel for types 3 and 4; without walls only the steel newel circle
        // of type 4 or subtype 1 appears.
        if (st.m_info.m_use_walls) {
            s.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, KC_WALL, x, y, D / 2.0);
            if (type == 3 && subtype == 0)
                s.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, KC_WALL, x, y, Ds / 2.0);
            else if (type == 4 || type == 3)
                s.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, kSteel, x, y, Ds / 2.0);
        } else if (type == 4 || subtype == 1) {
            s.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, kSteel, x, y, Ds / 2.0);
        }
    }

    // Steps.
    BCArcLine outline;
    outline.AllocElements(kOutlineRoom);
    for (int j = 0; j < n; ++j) {
        if (!step.CalcSpiralStep(j, &outline, nullptr, nullptr))
            continue;
        const ICSpiralPlans::Plan& p = plans.plans[plans.PlanOf(j)];
        // The computed outline is in the stair's own coordinates and is shifted into its partial
        // plan through its start point.
        outline.MoveTo(outline.m_start_x + p.dx, outline.m_start_y + p.dy);
        // Exit steps get the landing fill and are never drawn as selected.
        const bool landing = st.m_steps.m_step_type[j] == SPIRAL_STEP_EXIT;
        DrawStep(g, outline, j, landing ? kLandingFill : kStepFill, !landing && j == st.m_selected);
    }

    // Width limits, walking-area bounds and walking line, plan by plan.
    const double* wl = st.m_steps.m_dwline;
    for (int k = 0; k < plans.Count(); ++k) {
        double from = 0, to = 0;
        // No lead or tail here: the arcs of each plan cover only that plan's own span.
        plans.Range(k, 0.0, 0.0, from, to);
        const double x = centre_x(k), y = centre_y(k);
        // Index 1 of the limit tables is the usable width limit (solid magenta), index 2 the
        // walking-area bound (dashed silver).
        Arc(g, s, x, y, st.m_steps.m_outer_fllim[1], from, to, 0, KC_MAGENTA);
        Arc(g, s, x, y, st.m_steps.m_inner_fllim[1], from, to, 0, KC_MAGENTA);
        Arc(g, s, x, y, st.m_steps.m_outer_fllim[2], from, to, 1, kSilver);
        Arc(g, s, x, y, st.m_steps.m_inner_fllim[2], from, to, 1, kSilver);
        Arc(g, s, x, y, wl[1], from, to, 0, kBlack);
        if (k == 0) {
            const double a = plans.plans[0].start;
            // A 20-radius circle marks where the walking line starts in the first plan.
            s.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, kBlack, x + wl[1] * std::sin(a), y + wl[1] * std::cos(a), 20.0);
            // A stair edited out of every norm says so at the start of its walking line.
            if (!st.IsWithinWalkabilityLimits())
                s.AddLabel(x + wl[1] * std::sin(a), y + wl[1] * std::cos(a), KC_TEXT_WALKABILITY, KC_LABEL);
        }
    }

    // The arrow at the end of the walking line: on the last step, or the last but one when
    // the top step is the floor above or a landing step.
    const int last = n - 1;
    // With a single step that reaches the floor or is an exit step, ref becomes −1 and no arrow is
    // drawn.
    const int ref = (st.m_dim.m_top_to_floor || (last >= 0 && st.m_steps.m_step_type[last] == SPIRAL_STEP_EXIT))
                        ? last - 1
                        : last;
    if (ref >= 0 && plans.Count() > 0 && step.CalcSpiralStep(ref, nullptr, nullptr, nullptr)) {
        // The radial from the centre to the rear edge's end, set to the walking line's radius, so
        // its tip lies on the walking line.
        BCLine radial = Between(step.m_cx, step.m_cy, step.m_rear.m_x2, step.m_rear.m_y2);
        radial.SetLength(wl[1]);
        // Tangent of the walking line in the run direction; the two wings lie 100 back, 0.6 rad to
        // either side of it.
        const double a = radial.m_angle + dir * kPi / 2.0;
        const double tx = radial.m_x2, ty = radial.m_y2;
        const double x1 = tx - 100.0 * std::sin(a + 0.6), y1 = ty - 100.0 * std::cos(a + 0.6);
        const double x2 = tx - 100.0 * std::sin(a - 0.6), y2 = ty - 100.0 * std::cos(a - 0.6);
        const ICSpiralPlans::Plan& p = plans.plans[plans.PlanOf(ref)];
        for (const BCLine& l : {Between(tx, ty, x1, y1), Between(x1, y1, x2, y2), Between(x2, y2, tx, ty)}) {
            BCLine moved(l);
            // The arrow is computed in stair coordinates and moved into the plan of its reference
            // step.
            moved.Move(p.dx, p.dy);
            s.DrawLine(g, moved, 0, kBlack);
        }
    }

    // Step labels, the height on the last step.
    for (int j = 0; j < n; ++j) {
        const ICSpiralPlans::Plan& p = plans.plans[plans.PlanOf(j)];
        // Only the last step shows its height, and only when m_lndtop is at least 1.
        DrawStepLabels(g, st, step, j, j == last && st.m_dim.m_lndtop >= 1, p.dx, p.dy);
    }

    // Stringers.
    if (type == 3 && plans.Count() > 0) {
        const double gap = st.m_constr.Clearance();
        const double t = std::fabs(st.m_constr.StringerThickness());
        const double ro = st.m_dim.m_outer_r, ri = st.m_dim.m_inner_r;
        double end_outer = 0.0, end_inner = 0.0;
        // Below m_lndtop 2 the stringers end at the last step's rear angle offsets (0 if that step
        // cannot be computed); otherwise at the landing angle, degrees to radians negated, e.g. 30
        // → −0.5236.
        if (st.m_dim.m_lndtop < 2) {
            if (last >= 0 && step.CalcSpiralStep(last, nullptr, nullptr, nullptr)) {
                end_outer = step.m_outer_rear_da;
                end_inner = step.m_inner_rear_da;
            }
        } else {
            end_outer = end_inner = -st.m_dim.m_alndtop * kPi / 180.0;
        }
        // The outer arcs take their start extension from GetInnerEdgeFactor, the inner arcs from
        // GetOuterEdgeFactor; Range applies them to the first plan only.
        const double lead_outer = st.GetInnerEdgeFactor(), lead_inner = st.GetOuterEdgeFactor();
        for (int k = 0; k < plans.Count(); ++k) {
            const double x = centre_x(k), y = centre_y(k);
            double from = 0, to = 0;
            plans.Range(k, lead_outer, end_outer, from, to);
            // Each stringer is two arcs, its faces: outer at ro + gap and ro + gap + t, inner
            // (subtype 0 only) at ri − gap and ri − gap − t.
            Arc(g, s, x, y, ro + gap, from, to, 0, kSteel);
            Arc(g, s, x, y, ro + gap + t, from, to, 0, kSteel);
            if (subtype == 0) {
                plans.Range(k, lead_inner, end_inner, from, to);
                Arc(g, s, x, y, ri - gap, from, to, 0, kSteel);
                Arc(g, s, x, y, ri - gap - t, from, to, 0, kSteel);
            }
        }
    }

    if ((flags & KC_SHOW_RAILING) && st.m_nbanisters > 0)
        DrawRailingPlan(g, s, st.m_banister, plans);

    DrawDimensionHints(g, st, step);
    // Queued labels, such as the walkability note, are drawn after all geometry and hints.
    s.DrawLabels(g);

    // The line of the measuring mode can always be picked.
    if (s.m_measured_flag)
        ICGDIPlanDrawer::DrawMeasuredLine(s.m_measured_line, 0x1, s, g,
                                     s.m_hover_id == KC_HIT_MEASURED_LINE ? KC_RED : kBlack);
    // The hover tooltip is drawn last so it stays above everything.
    s.DrawHoverTooltip(g);
}

// Steps are pickable only while the region bit 0x2 of m_mode is set; the hovered step is outlined
// red, a selected one hatched instead of filled.
void ICGDISpiralStair::DrawStep(KCGraphics* g, const BCArcLine& outline, int j, std::uint32_t fill, bool selected)
{
    BCGDI& s = *m_gdi;
    const int code = KCMakeHitCode(1, j);
    const bool regions = (m_mode & 0x2) != 0;
    const std::uint32_t line = regions && s.m_hover_id == code ? KC_RED : kBlack;
    const int hit = regions ? BCGDI_HIT : 0;
    if (selected)
        s.DrawArcLineHatched(g, outline, BCGDI_OUTLINE | BCGDI_FILL | hit, code, line);
    else
        s.DrawArcLine(g, outline, BCGDI_OUTLINE | BCGDI_FILL | hit, code, 0, line, fill);
}

void ICGDISpiralStair::DrawStepLabels(KCGraphics* g, const ACSpiralStair& stair, KISpiralStep& step, int j,
                                      bool with_height, double dx, double dy)
{
    double height = 0.0;
    SpiralStepLines sl;
    // Both the step and its reference lines must compute, or the step gets no labels.
    if (!step.CalcSpiralStep(j, nullptr, &height, nullptr) || !stair.SpiralCalcStep(sl, j))
        return;
    BCGDI& s = *m_gdi;
    BCLine front(step.m_front), rear(step.m_rear);
    BCLine refs = Between(sl.m_front_ref_x, sl.m_front_ref_y, sl.m_rear_ref_x, sl.m_rear_ref_y);
    for (BCLine* l : {&front, &rear, &refs})
        l->Move(dx, dy);
    s.DrawLine(g, front, 2, kSilver);
    s.DrawLine(g, rear, 2, kSilver);
    s.DrawLine(g, refs, 3, kSilver);
    double x = 0, y = 0;
    char16_t text[80];
    AtFraction(step.m_middle, 0.2, x, y);
    // Step numbers are shown 1-based.
    FormatText(text, 80, u"%d", j + 1);
    s.DrawText(g, kBlack, 0, -1, text, 18, x + dx, y + dy);
    if (with_height) {
        AtFraction(step.m_middle, 0.8, x, y);
        FormatText(text, 80, u"Höhe ü. FF: %s", FormatLength(height));
        s.DrawText(g, kBlack, 0, -1, text, 18, x + dx, y + dy);
    }
}

void ICGDISpiralStair::DrawHint(KCGraphics* g, const BCLine& line, int direction, int code, double offset,
                                const char16_t* tooltip, double distance)
{
    BCGDI& s = *m_gdi;
    // The dimension settings live on the shared drawing state and are set anew before every hint.
    s.m_dim_gap = static_cast<float>(offset);
    s.m_dim_distance = static_cast<float>(distance);
    s.m_dim_text_size = 18.0f;
    const bool regions = (m_mode & 0x1) != 0;
    const int flags = BCGDI_OUTLINE | (regions ? BCGDI_HIT : 0);
    const bool hot = regions && code == s.m_hover_id;
    // The tooltip is attached only for this dimension and cleared afterwards so it cannot carry
    // over to later drawing.
    s.m_pending_text = regions ? tooltip : nullptr;
    s.DrawDimension(g, line, nullptr, flags, code, direction, hot ? 1 : 0, hot ? KC_RED : KC_BLUE);
    s.m_pending_text = nullptr;
}

void ICGDISpiralStair::DrawDimensionHints(KCGraphics* g, const ACSpiralStair& st, KISpiralStep& step)
{
    // Hints are placed about the stair origin, not shifted into partial plans; d mirrors their
    // horizontal direction.
    const double cx = st.m_x0, cy = st.m_y0;
    const int d = st.m_info.m_direction >= 0 ? 1 : -1;
    const double D = std::fabs(st.m_dim.m_outer_d), Ds = std::fabs(st.m_dim.m_inner_d);
    const double sd = st.m_constr.Clearance(), t = std::fabs(st.m_constr.StringerThickness());
    const double wo = st.m_dim.m_dwall, wi = st.m_dim.m_inner_add;
    // Gives a zero-valued measure a non-degenerate line.
    constexpr double kTiny = 0.0001;

    // The stairwell diameter stands 300 below the circle's top, the newel diameter at the top.
    DrawHint(g, Between(cx - D / 2.0, cy + D / 2.0 - 300.0, cx + D / 2.0, cy + D / 2.0 - 300.0), d,
             KCMakeHitCode(2, 1, 0), 20, kStairwell);
    DrawHint(g, Between(cx - Ds / 2.0, cy + D / 2.0, cx + Ds / 2.0, cy + D / 2.0), d, KCMakeHitCode(2, 1, 1), 20,
             kNewel);
    if (step.CalcSpiralStep(0, nullptr, nullptr, nullptr)) {
        // The first step's front edge runs from its inner end (x1) to its outer end (x2).
        const double xi = step.m_front.m_x1, yi = step.m_front.m_y1;
        const double xo = step.m_front.m_x2, yo = step.m_front.m_y2;
        DrawHint(g, step.m_front, d, KCMakeHitCode(2, 2, 0), 20, kWidth);
        const double gi = st.m_steps.m_inner_fllim[0];
        // The sign of the limit decides the order of the end points: with d = 1, gi = 50 the line
        // runs from xi + 50 to xi, with gi = −50 from xi to xi − 50.
        const BCLine inner = gi > 0.0   ? Between(xi + d * gi, yi, xi, yi)
                             : gi < 0.0 ? Between(xi, yi, xi + d * gi, yi)
                                        : Between(xi, yi, xi - d * kTiny, yi);
        DrawHint(g, inner, d, KCMakeHitCode(2, 7, 0), 20, kInnerLimit);
        const double h = st.m_steps.m_outer_fllim[0];
        const BCLine outer = h > 0.0   ? Between(xo, yo, xo - d * h, yo)
                             : h < 0.0 ? Between(xo - d * h, yo, xo, yo)
                                       : Between(xo + d * kTiny, yo, xo, yo);
        DrawHint(g, outer, d, KCMakeHitCode(2, 7, 1), 20, kOuterLimit);
        // B is the outer end moved in by the outer limit; the walking-line distance is measured
        // from there.
        const double B = xo - d * h;
        DrawHint(g, Between(B + d * st.m_steps.m_dwline[0], yo, B, yo), d, KCMakeHitCode(2, 8, 0), 20, kWLine);
    }
    const int ok = st.m_outer_kind;
    // Outer kinds 2 and 3 show the wall gap at the outer circle, 400 out from the line.
    if (ok == 2 || ok == 3) {
        const double H = cx - d * D / 2.0;
        DrawHint(g, Between(H, cy, H + d * wo, cy), d, KCMakeHitCode(2, 4, 1), -400, kOuterWall);
    }
    // Kind 3 measures the step-to-stringer clearance inside wall gap and stringer, kind 1 inside
    // the stringer alone.
    if (ok == 3) {
        const double K = cx - d * (D / 2.0 - wo - t);
        DrawHint(g, Between(K, cy, K + d * (sd + kTiny), cy), d, KCMakeHitCode(2, 6, 1), -400, kOuterStringer);
    } else if (ok == 1) {
        const double K = cx - d * (D / 2.0 - t);
        DrawHint(g, Between(K, cy, K + d * (sd + kTiny), cy), d, KCMakeHitCode(2, 6, 1), 20, kOuterStringer);
    }
    const int ik = st.m_inner_kind;
    // The inner hints share the far offset whenever the outer side shows wall hints.
    const double inner_offset = ok >= 2 ? -400 : 20;
    if (ik == 2) {
        const double I = cx - d * Ds / 2.0;
        DrawHint(g, Between(I - d * wi, cy, I, cy), d, KCMakeHitCode(2, 4, 0), -400, kInnerWall);
        const double L = cx - d * (Ds / 2.0 + wi + t);
        DrawHint(g, Between(L - d * (sd + kTiny), cy, L, cy), d, KCMakeHitCode(2, 6, 0), -400, kInnerStringer);
    } else if (ik == 1 || ik == 0) {
        // Below the first step's front, a row under its width: above it the step numbers
        // stand round the newel.
        const double I = cx - d * (Ds / 2.0 + (ik == 1 ? t : 0.0));
        // Drawn with the reversed direction and a distance of 350 so the hint stands clear of the
        // step numbers.
        DrawHint(g, Between(I - d * (sd + kTiny), cy, I, cy), -d, KCMakeHitCode(2, 6, 0), inner_offset,
                 ik == 1 ? kInnerStringer : kNewelDistance, 350.0);
    }
}
