// The plan drawer of stairs with winding steps: the common frame of its four operations, the
// steps, walls, walking line, construction and railing in the plan.

#include "views/design/ICGDIStair.h"

#include <algorithm>
#include <cmath>

#include "drawdata/IDDrawHelpers.h"
#include "drawdata/IDHandrailBand.h"
#include "foundation/core/KCText.h"
#include "geometry/KIBanister.h"
#include "geometry/KIFloorPlan.h"
#include "geometry/KIStep.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "model/railing/PostRecord.h"
#include "views/design/ICGDIBanister.h"
#include "views/design/ICStepSupports.h"
#include "views/design/KCHitCode.h"

namespace {

// Outline colour for everything not hovered or selected; hovered items switch to KC_RED.
constexpr std::uint32_t kBlack = 0;

// Builds a line from its two end points, as the nosing lines need.
BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

using iddraw::PointOrEnd;

// Uses the middle of the outline's bounding box, not its centroid, so on a winding step the point
// can sit off the step's visual middle.
void Centre(const BCArcLine& outline, double& x, double& y)
{
    double x0, y0, x1, y1;
    outline.GetBoundingBox(x0, y0, x1, y1);
    x = (x0 + x1) / 2.0;
    y = (y0 + y1) / 2.0;
}

}  // namespace

// With no stair the surface is prepared with a null box rather than a zero box, so nothing is
// fitted to the origin.
void ICGDIStair::Prepare(KCGraphics* g, int view_state, const ACStair* stair)
{
    double box[4] = {0, 0, 0, 0};
    if (stair)
        stair->m_shapes.GetBoundingBox(box[0], box[1], box[2], box[3]);
    PrepareSurface(g, view_state, 0, stair ? box : nullptr, KC_FIT_PLAN);
}

// The four public operations share Draw; only the step division passes on the walking-line measure
// switch, and the others pass 0.
void ICGDIStair::DrawTypeAndMeasures(KCGraphics* g, const ACStair* stair, int flags)
{
    Draw(g, stair, Op::Plan, 0, flags);
}

void ICGDIStair::DrawStepDivision(KCGraphics* g, const ACStair* stair, int with_wline_measures, int flags)
{
    Draw(g, stair, Op::Division, with_wline_measures, flags);
}

void ICGDIStair::DrawWinding(KCGraphics* g, const ACStair* stair, int flags)
{
    Draw(g, stair, Op::Winding, 0, flags);
}

void ICGDIStair::DrawConstruction(KCGraphics* g, const ACStair* stair, int flags)
{
    Draw(g, stair, Op::Construction, 0, flags);
}

// Hints are cleared before the early returns, so a stair that cannot be drawn leaves none from the
// previous call. A failing floor plan (nonzero Create) also stops everything. Plan draws area,
// walking line and measures, with walls drawn over the railing. The other ops draw steps, walls,
// walking line, construction and step numbers, then one measure set. A calc state of 6 is needed
// for the construction.
void ICGDIStair::Draw(KCGraphics* g, const ACStair* stair, Op op, int with_wline_measures, int flags)
{
    m_hints.clear();
    if (!stair || !g || !m_gdi || stair->m_calc_state <= 0)
        return;
    KIFloorPlan fp;
    if (fp.Create(*stair) != 0)
        return;
    KIStep steps;
    steps.Create(stair);
    BCGDI& s = *m_gdi;
    // Calc mode 1 turns off measured mode: zones, winding markers, the walking-line parallel and
    // the step strip only appear then.
    const bool measured = stair->m_info.m_calc_mode != 1;

    if (op == Op::Plan) {
        DrawStairArea(g, fp);
        DrawWalkingLine(g, *stair, fp);
        if (stair->m_calc_state == 6)
            DrawConstructionInPlan(g, stair->m_constr, stair->m_info.m_nflights, stair->m_shapes.m_selected[2], false,
                                   &steps);
        PlanMeasures(g, fp, MeasureSet(*stair, fp, false));
        DrawPlanFinish(g, fp, stair->m_banister, stair->m_nbanisters > 0, &stair->m_shapes, flags);
        return;
    }

    // Steps go first so that walls, walking line and construction are painted over their fills.
    DrawSteps(g, *stair, fp, steps, measured);
    DrawWalls(g, fp);
    DrawWalkingLine(g, *stair, fp);
    for (const KCPointAL& line : fp.m_walking_area_lines) {
        if (line.GetCount() > 0)
            s.DrawArcLineWithMarks(g, line, BCGDI_OUTLINE | BCGDI_POINT_MARKS, KC_MAGENTA, KC_MAGENTA);
    }
    if (!measured) {
        // Only in mode 1: a grey parallel to the walking line, m_dwline[0] − 150 off it, on the
        // side given by the negated direction.
        BCArcLine parallel;
        if (stair->m_shapes.GetOffsetWLine(-stair->m_info.m_direction, 1, stair->m_dim.m_dwline[0] - 150.0,
                                           parallel) == 0 &&
            parallel.GetCount() > 0)
            s.DrawArcLineWithMarks(g, parallel, BCGDI_OUTLINE | BCGDI_POINT_MARKS, KC_LIGHT_GREY, KC_LIGHT_GREY);
    }
    if (stair->m_calc_state == 6)
        DrawConstructionInPlan(g, stair->m_constr, stair->m_info.m_nflights, stair->m_shapes.m_selected[2], true,
                               &steps);
    DrawStepNumbers(g, fp, steps.m_nsteps);

    // The strip needs step regions (0x2), a selected step and mode 1, and is never shown in the
    // construction op. When chosen it replaces the outer and walking-line measures.
    const bool strip = (m_mode & 0x2) && stair->m_shapes.m_selected[1] >= 0 && op != Op::Construction && !measured;
    // In division with measured mode, mode bit 0x40 shows only the step measuring variant with
    // true; otherwise grey outer dims and, when asked, the plain step measuring.
    if (measured && op == Op::Division) {
        if (m_mode & 0x40) {
            StepMeasuring(g, fp, true);
        } else {
            if (flags & KC_SHOW_OUTER_DIMS)
                PlanMeasures(g, fp, MeasureSet(*stair, fp, true));
            if (with_wline_measures == 1)
                StepMeasuring(g, fp, false);
        }
    } else if (strip) {
        DrawStepStrip(g, *stair);
    } else {
        if (flags & KC_SHOW_OUTER_DIMS)
            PlanMeasures(g, fp, MeasureSet(*stair, fp, true));
        if (op == Op::Division && with_wline_measures == 1)
            WalkingLineMeasures(g, fp);
    }
    if (op == Op::Construction)
        ConstructionMeasures(g, fp, stair->m_constr, stair->m_info.m_nflights, stair->m_info.m_direction);
    // DrawFinish, not DrawPlanFinish, because the walls were already drawn above.
    DrawFinish(g, stair->m_banister, stair->m_nbanisters > 0, &stair->m_shapes, flags);
}

// The second step path is copied and reversed so the two paths form one closed ring, along path 0
// and back along path 1. Both paths are needed.
void ICGDIPlanDrawer::DrawStairArea(KCGraphics* g, const KIFloorPlanBase& fp)
{
    if (!fp.m_step_paths[0] || !fp.m_step_paths[1])
        return;
    BCArcLine second;
    iddraw::CopyWithRoom(*fp.m_step_paths[1], second, 0);
    second.Reverse();
    m_gdi->DrawArcLineArea(g, *fp.m_step_paths[0], second, BCGDI_OUTLINE | BCGDI_FILL, -1, KC_AREA_OUTLINE,
                           KC_STEP_FILL);
}

// Order matters: railing, then walls on top of it, then labels, the measured line and last the
// hover tooltip, so the tooltip covers everything.
void ICGDIPlanDrawer::DrawPlanFinish(KCGraphics* g, const KIFloorPlanBase& fp, const ACBanister& railing,
                                     bool has_railing, const ACShapes* shapes, int flags)
{
    BCGDI& s = *m_gdi;
    if (has_railing && (flags & KC_SHOW_RAILING))
        DrawRailingInPlan(g, s, m_mode, railing, shapes);
    DrawWalls(g, fp);
    s.DrawLabels(g);
    if (s.m_measured_flag)
        DrawMeasuredLine(s.m_measured_line, m_mode, s, g, s.m_hover_id == KC_HIT_MEASURED_LINE ? KC_RED : kBlack);
    s.DrawHoverTooltip(g);
}

// The set keeps pointers into fp, so it is only valid while that floor plan lives; Draw uses it at
// once.
ICPlanMeasureSet ICGDIStair::MeasureSet(const ACStair& stair, const KIFloorPlan& fp, bool grey) const
{
    ICPlanMeasureSet set;
    set.nflights = stair.m_info.m_nflights;
    set.dir = stair.m_info.m_direction;
    set.grey = grey;
    set.shortening[0] = &fp.m_bottom_copy;
    set.shortening[1] = &fp.m_top_copy;
    return set;
}

void ICGDIPlanDrawer::DrawFinish(KCGraphics* g, const ACBanister& railing, bool has_railing, const ACShapes* shapes,
                                 int flags)
{
    BCGDI& s = *m_gdi;
    if (has_railing && (flags & KC_SHOW_RAILING))
        DrawRailingInPlan(g, s, m_mode, railing, shapes);
    s.DrawLabels(g);
    if (s.m_measured_flag)
        DrawMeasuredLine(s.m_measured_line, m_mode, s, g, s.m_hover_id == KC_HIT_MEASURED_LINE ? KC_RED : kBlack);
    s.DrawHoverTooltip(g);
}

// Nothing below calc state 5 or without valid steps. Each step is filled by its zone (outside
// measured mode) and may show its headroom. Then come winding markers, the edited or special step
// drawn again on top, nosing lines and step mounts. Steps whose outline fails are skipped, not
// ended on.
void ICGDIStair::DrawSteps(KCGraphics* g, const ACStair& stair, const KIFloorPlan& fp, KIStep& steps, bool measured)
{
    if (stair.m_calc_state <= 4 || !steps.m_valid)
        return;
    BCGDI& s = *m_gdi;
    const int count = std::clamp(steps.m_nsteps, 0, ACSTAIR_STEP_VALUES_MAX);
    const int hover = s.m_hover_id;
    const bool regions = (m_mode & 0x2) != 0;
    const int edit = stair.m_shapes.m_selected[1];
    const int nzones = std::clamp(fp.m_nzones, 0, 4);
    // The first of at most four zones whose first..last range holds step i; zones with a negative
    // first step are unused.
    auto zone_of = [&](int i) {
        for (int z = 0; z < nzones; ++z)
            if (fp.m_zone_first[z] >= 0 && i >= fp.m_zone_first[z] && i <= fp.m_zone_last[z])
                return z;
        return -1;
    };
    BCArcLine out;
    for (int i = 0; i < count; ++i) {
        double h = 0.0;
        int rear = 0;
        if (!steps.GetStepOutline(i, out, h, rear))
            continue;
        const int code = regions ? KCMakeHitCode(1, i) : -1;
        const int z = measured ? -1 : zone_of(i);
        // The zone colour table is reached through the zone's index clamped to 0..4, not through
        // the zone number itself.
        const std::uint32_t fill = z >= 0 ? KC_ZONE_FILL[std::clamp(fp.m_zone_index[z], 0, 4)] : KC_STEP_FILL;
        // Headroom is storey height minus ceiling thickness minus the step's h: e.g. 2800 − 200 −
        // 1000 gives 1600.
        DrawStep(g, out, code, fill, stair.m_dim.m_storey_h - stair.m_dim.m_dceiling - h);
    }
    // Winding markers on the steps that bound an adjustable zone.
    if ((m_mode & 0x4) && !measured) {
        for (int z = 0; z < nzones; ++z) {
            const int first = fp.m_zone_first[z], last = fp.m_zone_last[z];
            // A zone needs at least two steps and a nonnegative place. Zone 3..7 gets + on steps 3
            // and 7 and − on 4 and 6. In a two-step zone, 3..4, the + and − markers fall on the
            // same two steps.
            if (first < 0 || last <= first || fp.m_zone_place[z] < 0)
                continue;
            const struct {
                int step;
                const char16_t* sign;
            } marks[4] = {{first, u"+"}, {last, u"+"}, {first + 1, u"-"}, {last - 1, u"-"}};
            for (const auto& m : marks) {
                double h = 0.0;
                int rear = 0;
                if (m.step < 0 || m.step >= count || !steps.GetStepOutline(m.step, out, h, rear))
                    continue;
                double cx, cy;
                Centre(out, cx, cy);
                // A marker is picked as its step (setting the winders needs the click).
                const int code = KCMakeHitCode(1, m.step);
                const std::uint32_t c = hover == code ? KC_RED : KC_BLUE;
                // A 100 × 100 box centred on the step, always hit-tested, even without step
                // regions.
                s.DrawBand(g, 0, BCGDI_OUTLINE | BCGDI_HIT, code, 0, c, cx - 50.0, cy + 50.0, 100.0, 100.0);
                s.DrawText(g, c, 0, -1, m.sign, 24, cx, cy);
            }
        }
    }
    // The step under edit hatched on top; else the special step once more.
    double h = 0.0;
    // h and rear are shared by the edit and special-step calls below.
    int rear = 0;
    // The special step (m_zone_split) is only redrawn when no step is under edit and not in
    // measured mode, so the hatching is never covered.
    if (!DrawStepUnderEdit(g, steps, edit, count) && !measured && fp.m_zone_split >= 0 && fp.m_zone_split < count &&
        steps.GetStepOutline(fp.m_zone_split, out, h, rear))
        s.DrawArcLine(g, out, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBlack, KC_SPECIAL_STEP);
    if (stair.m_dim.m_overlap > 1e-6)
        DrawNosingLines(g, fp);
    DrawStepMounts(g, steps, s);
}

// The step is hit-tested only with mode bit 0x2. Then its hover turns the outline red and queues a
// headroom label, which DrawLabels paints later.
void ICGDIPlanDrawer::DrawStep(KCGraphics* g, const BCArcLine& outline, int code, std::uint32_t fill, double headroom)
{
    BCGDI& s = *m_gdi;
    const bool regions = (m_mode & 0x2) != 0;
    const bool hot = regions && s.m_hover_id == code;
    s.DrawArcLine(g, outline, BCGDI_OUTLINE | BCGDI_FILL | (regions ? BCGDI_HIT : 0), regions ? code : -1, 0,
                  hot ? KC_RED : kBlack, fill);
    if (hot) {
        double cx, cy;
        Centre(outline, cx, cy);
        char16_t text[128];
        FormatText(text, 128, KC_TEXT_HEADROOM, headroom);
        s.AddLabel(cx, cy, text, KC_HEADROOM);
    }
}

// Returns false, drawing nothing, when edit is outside 0..count−1 or its outline fails; the caller
// then falls back to the special step.
bool ICGDIPlanDrawer::DrawStepUnderEdit(KCGraphics* g, const KIStep& steps, int edit, int count)
{
    BCArcLine out;
    double h = 0.0;
    int rear = 0;
    if (edit < 0 || edit >= count || !steps.GetStepOutline(edit, out, h, rear))
        return false;
    const bool regions = (m_mode & 0x2) != 0;
    const int code = regions ? KCMakeHitCode(1, edit) : -1;
    m_gdi->DrawArcLineHatched(g, out, BCGDI_OUTLINE | (regions ? BCGDI_HIT : 0), code,
                              regions && m_gdi->m_hover_id == code ? KC_RED : kBlack);
    return true;
}

// Point i of paths 2 and 3 is the rear edge of step i − 1. Index 0, before the first step, gets
// the area colour and never takes the hover colour; the rest turn red with their step's hover.
void ICGDIPlanDrawer::DrawNosingLines(KCGraphics* g, const KIFloorPlanBase& fp)
{
    // The rear edges of the steps, dashed; the one before the first step lighter.
    const BCArcLine* r1 = fp.m_step_paths[2];
    const BCArcLine* r2 = fp.m_step_paths[3];
    if (!r1 || !r2)
        return;
    const bool regions = (m_mode & 0x2) != 0;
    for (int i = 0; i < r1->m_point_cnt && i < r2->m_point_cnt; ++i) {
        const int step = i - 1;
        const std::uint32_t c = i == 0                                                  ? KC_AREA_OUTLINE
                                : regions && m_gdi->m_hover_id == KCMakeHitCode(1, step) ? KC_RED
                                                                                        : KC_GREY;
        m_gdi->DrawLine(g, Between(r1->m_points[i].x, r1->m_points[i].y, r2->m_points[i].x, r2->m_points[i].y), 1, c);
    }
}

// Needs valid steps with step mounts. Each step's pair of lines from CalcIStep is handed to the A
// calculation for side 0 and the B calculation for side 1. Each gives its mount lines as
// consecutive pairs of work lines, and at most three pairs are drawn.
void ICGDIPlanDrawer::DrawStepMounts(KCGraphics* g, KIStep& steps, BCGDI& gdi)
{
    if (!steps.m_valid || !steps.m_use_step_mount)
        return;
    BCArcLine first, second;
    for (int n = 0; n < steps.m_nsteps; ++n) {
        double h = 0.0;
        int arc = 0;
        if (!steps.CalcIStep(second, first, n, h, arc))
            continue;
        for (int side = 0; side < 2; ++side) {
            const int count =
                side == 0 ? steps.CalcMountLinesA(second, n, first) : steps.CalcMountLinesB(first, n, second);
            const BCLine* w = steps.WorkLines();
            for (int k = 0; w && k < std::min(count, 3); ++k)
                gdi.DrawLinePair(g, w[2 * k], w[2 * k + 1], BCGDI_OUTLINE, -1, KC_MOUNT);
        }
    }
}

// One wall line per flight, up to three, plus the end line when the floor plan has one.
void ICGDIPlanDrawer::DrawWalls(KCGraphics* g, const KIFloorPlanBase& fp)
{
    if (!fp.m_walls_present)
        return;
    for (int f = 0; f < std::clamp(fp.m_flight_count, 0, 3); ++f)
        m_gdi->DrawLine(g, fp.m_wall_lines[f], 0, KC_WALL);
    if (fp.m_wall_ends_present)
        m_gdi->DrawLine(g, fp.m_wall_end_along, 0, KC_WALL);
}

// The copy, made with room for 4 extra elements, is cut at its first point. It is then either
// extended to the end of the end line or cut at its last point. Selection 0 marks the walking line
// itself as selected, drawn red.
void ICGDIStair::DrawWalkingLine(KCGraphics* g, const ACStair& stair, const KIFloorPlan& fp)
{
    if (!fp.m_walking_line || fp.m_walking_line->GetCount() == 0)
        return;
    BCGDI& s = *m_gdi;
    BCArcLine copy;
    iddraw::CopyWithRoom(*fp.m_walking_line, copy, 4);
    if (copy.m_point_cnt > 0)
        copy.CutAtFirstPoint();
    if (fp.m_wline_end_present)
        copy.LineTo(fp.m_wline_end_line.m_x2, fp.m_wline_end_line.m_y2);
    else if (copy.m_point_cnt > 0)
        copy.CutAtLastPoint();
    DrawWalkingPath(g, copy, stair.m_shapes.m_selected[0] == 0 ? KC_RED : kBlack, false);
    // The walkability warning is pinned to the start of the drawn path.
    if (!stair.IsWithinWalkabilityLimits())
        s.AddLabel(copy.m_start_x, copy.m_start_y, KC_TEXT_WALKABILITY, KC_LABEL);
}

// A circle of radius 40 marks the start. The end arrow is a filled triangle with its tip on the
// end point and two corners 100 back at the end angle ± 0.6 rad, angles counted from +y. For angle
// 0 the corners are at (x − 56.5, y − 82.5) and (x + 56.5, y − 82.5).
void ICGDIPlanDrawer::DrawWalkingPath(KCGraphics* g, const BCArcLine& copy, std::uint32_t c, bool point_marks)
{
    BCGDI& s = *m_gdi;
    if (point_marks)
        s.DrawArcLineWithMarks(g, copy, BCGDI_OUTLINE | BCGDI_POINT_MARKS, c, c);
    else
        s.DrawArcLine(g, copy, BCGDI_OUTLINE, -1, 0, c, 0);
    s.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, c, copy.m_start_x, copy.m_start_y, 40.0);
    const double x = copy.m_end_x, y = copy.m_end_y, a = copy.m_end_angle;
    // The tip is repeated as the fourth point to close the polygon.
    const double pts[8] = {x,
                           y,
                           x - 100.0 * std::sin(a + 0.6),
                           y - 100.0 * std::cos(a + 0.6),
                           x - 100.0 * std::sin(a - 0.6),
                           y - 100.0 * std::cos(a - 0.6),
                           x,
                           y};
    s.DrawPolygon(g, pts, 4, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, c, c);
}

// Flight count is clamped to 1..3. Type 3 draws the two side stringer paths, each with a parallel
// at the profile width. Other types draw 2·n beams from edge-line pairs, with extensions, numbers
// and connection boxes. Beam regions follow mode bit 0x8, and the selected beam or hovered beam is
// red.
void ICGDIPlanDrawer::DrawConstructionInPlan(KCGraphics* g, const ACConstr& c, int nflights, int selected,
                                             bool numbers, const KIStep* steps)
{
    BCGDI& s = *m_gdi;
    const int n = std::clamp(nflights, 1, 3);
    const int hover = s.m_hover_id;
    const bool regions = (m_mode & 0x8) != 0;
    if (c.m_type == 3) {
        const double t = c.ProfileWidth();
        const BCArcLine* paths[2] = {&c.m_lat_inner, &c.m_lat_outer};
        for (int k = 0; k < 2; ++k) {
            const BCArcLine& p = *paths[k];
            if (p.GetCount() == 0)
                continue;
            // Both stringer paths share hit code 0 when regions are on.
            s.DrawArcLine(g, p, BCGDI_OUTLINE | (regions ? BCGDI_HIT : 0), 0, 0, KC_BEAM, 0);
            BCArcLine par;
            par.AllocElements(2 * p.GetCount() + 4);
            if (p.CalcParallel(t, par))
                s.DrawArcLine(g, par, BCGDI_OUTLINE, -1, 0, KC_BEAM, 0);
            if (!numbers)
                continue;
            // Segment numbers: the first stringer's on from the flight count, the second's from 1.
            for (int e = 0; e < p.GetCount(); ++e) {
                double x0, y0, x1, y1;
                p.GetElementBox(e, x0, y0, x1, y1);
                char16_t text[16];
                // With two flights the inner stringer's segments read 3, 4, … and the outer one's
                // 1, 2, ….
                FormatText(text, 16, u"%d", (k == 0 ? n + 1 : 1) + e);
                s.DrawText(g, KC_BLUE, 0, -1, text, 24, (x0 + x1) / 2.0, (y0 + y1) / 2.0);
            }
        }
        return;
    }
    // Outer beams are numbered 1..n and inner ones n+1..2n; with n = 2, beams 0..3 read 3, 1, 4,
    // 2.
    const int numbers_of[6] = {n + 1, 1, n + 2, 2, n + 3, 3};
    auto beam_colour = [&](int b) {
        return selected == b || (regions && hover == KCMakeHitCode(KC_HIT_BEAM, b)) ? KC_RED : KC_BEAM;
    };
    for (int b = 0; b < 2 * n; ++b) {
        // Even beams are the inner beams (edge lines a, b), odd ones the outer (c, d), as the
        // beam commands number them.
        const int f = b / 2;
        const BCLine& l1 = b % 2 == 0 ? c.m_beam_a[f] : c.m_beam_c[f];
        const BCLine& l2 = b % 2 == 0 ? c.m_beam_b[f] : c.m_beam_d[f];
        // A beam whose two edge lines are both under 1e-6 long is not drawn and gets no number.
        if (l1.m_length < 1e-6 && l2.m_length < 1e-6)
            continue;
        const int code = KCMakeHitCode(KC_HIT_BEAM, b);
        const std::uint32_t colour = beam_colour(b);
        s.DrawLinePair(g, l1, l2, BCGDI_OUTLINE | (regions ? BCGDI_HIT : 0), code, colour);
        // An outer beam's extension over a landing, with the beam that owns it.
        for (int k = 0; k < 2 && b % 2 == 1; ++k)
            if (c.m_ext_owner[k] == f && c.m_ext_c[k].m_length > 0.0)
                s.DrawLinePair(g, c.m_ext_c[k], c.m_ext_d[k], BCGDI_OUTLINE | (regions ? BCGDI_HIT : 0), code,
                               colour);
        if (numbers) {
            char16_t text[16];
            FormatText(text, 16, u"%d", numbers_of[b]);
            // The number sits at the mean of the four edge-line end points.
            s.DrawText(g, colour, 0, -1, text, 24, (l1.m_x1 + l1.m_x2 + l2.m_x1 + l2.m_x2) / 4.0,
                       (l1.m_y1 + l1.m_y2 + l2.m_y1 + l2.m_y2) / 4.0);
        }
        // The connection of the beams of a flight with the next one.
        if ((m_mode & 0x10) && b < 4 && (b < 2 ? n >= 2 : n == 3)) {
            const double x = (l1.m_x2 + l2.m_x2) / 2.0, y = (l1.m_y2 + l2.m_y2) / 2.0;
            s.DrawBand(g, colour, BCGDI_OUTLINE | BCGDI_FILL | BCGDI_HIT, code, 0, colour, x - 250.0, y + 250.0,
                       500.0, 500.0);
        }
    }
    if (steps)
        DrawStepSupports(g, c, n, *steps, beam_colour);
}

// Each support draws a start line and an end line in its beam's colour, so a hovered or selected
// beam also reddens its supports. A side whose rests flag is false gets the warning label. Type 1
// uses the beam text, other types the off-support text.
void ICGDIPlanDrawer::DrawStepSupports(KCGraphics* g, const ACConstr& c, int nflights, const KIStep& steps,
                                       const std::function<std::uint32_t(int)>& beam_colour)
{
    BCGDI& s = *m_gdi;
    const char16_t* warning = c.m_type == 1 ? KC_TEXT_BEAM_PROBLEM : KC_TEXT_STEP_OFF_SUPPORT;
    ICStepSupportResult r;
    for (int i = 0; i < steps.m_nsteps; ++i) {
        if (!ICCalcStepSupports(steps, c, nflights, i, r))
            continue;  // no outline or edges: no support, no label
        for (const ICStepSupport& p : r.supports) {
            const std::uint32_t colour = beam_colour(p.beam);
            s.DrawLine(g, p.start, 0, colour);
            s.DrawLine(g, p.end, 0, colour);
        }
        for (int side = 0; side < 2; ++side)
            if (!r.rests[side])
                s.AddLabel(r.label_x[side], r.label_y[side], warning, KC_LABEL);
    }
}

// Number i + 1 sits on the line from the midpoint of point i of both paths to the midpoint of
// point i + 1, eight ninths of the way along. Front midpoint (0, 0) and rear (900, 0) put it at
// (800, 0).
void ICGDIPlanDrawer::DrawStepNumbers(KCGraphics* g, const KIFloorPlanBase& fp, int count)
{
    const BCArcLine* a = fp.m_step_paths[0];
    const BCArcLine* b = fp.m_step_paths[1];
    if (!a || !b)
        return;
    for (int i = 0; i < count && i < a->m_point_cnt && i < b->m_point_cnt; ++i) {
        double ax, ay, bx, by, cx, cy, dx, dy;
        PointOrEnd(*a, i, ax, ay);
        PointOrEnd(*b, i, bx, by);
        PointOrEnd(*a, i + 1, cx, cy);
        PointOrEnd(*b, i + 1, dx, dy);
        const double fx = (ax + bx) / 2.0, fy = (ay + by) / 2.0;
        const double rx = (cx + dx) / 2.0, ry = (cy + dy) / 2.0;
        char16_t text[16];
        FormatText(text, 16, u"%d", i + 1);
        m_gdi->DrawText(g, KC_GREY, 0, -1, text, 18, (fx + 8.0 * rx) / 9.0, (fy + 8.0 * ry) / 9.0);
    }
}

void ICGDIStair::DrawStepStrip(KCGraphics* g, const ACStair& stair)
{
    BCLine lines[4];
    const int n = stair.m_shapes.GetStepStripOutline(stair.m_shapes.m_selected[1], lines, stair.m_info, 150.0,
                                                     stair.m_dim.m_dwline[0]);
    for (int i = 0; i < std::clamp(n, 0, 4); ++i)
        Hint(g, lines[i], i == 0 || i % 2 ? 1 : -1, KC_HIT_NO_PICK, 5.0, 50.0, 18.0, KC_RED, nullptr);
}

// The dimension style is set on the shared gdi first. The tooltip text is set only with mode bit
// 0x1 and cleared after, so later dimensions do not carry it.
void ICGDIPlanDrawer::DrawMeasuredLine(const BCLine& line, int mode, BCGDI& gdi, KCGraphics* g, std::uint32_t colour)
{
    gdi.m_dim_gap = 0.0f;
    gdi.m_dim_distance = 10.0f;
    gdi.m_dim_text_size = 18.0f;
    const int flags = BCGDI_OUTLINE | ((mode & 0x1) ? BCGDI_HIT : 0);
    gdi.m_pending_text = (mode & 0x1) ? KC_TEXT_MEASURED_LINE : nullptr;
    gdi.DrawLengthDimension(g, line, flags, 0, colour);
    gdi.m_pending_text = nullptr;
}

// Handrails are drawn as translucent bands per flight, outer side first. Then each side with
// railing elements draws plates, post bodies and, for mount types with bit 0x20, side mountings.
// Option regions follow mode bit 0x20.
void ICGDIPlanDrawer::DrawRailingInPlan(KCGraphics* g, BCGDI& gdi, int mode, const ACBanister& railing,
                                        const ACShapes* shapes)
{
    const int nf = std::clamp(railing.m_nflights, 0, 3);
    const bool region = (mode & 0x20) != 0;
    const std::uint32_t fill = region && gdi.m_hover_id == KC_HIT_OPTION ? KC_RED : KC_HANDRAIL;
    for (int f = 0; f < nf; ++f) {
        for (int side : {1, 0}) {
            BCArcLine piece;
            piece.AllocElements(8);  // three flights and two bends
            double cut0 = 0.0, cut1 = 0.0;
            if (railing.GetHandrailPiecePlanLine(piece, side, f, &cut0, &cut1) <= 0 || piece.GetCount() == 0)
                continue;
            // Both sides trimmed at the piece's cut ends, as the printed floor plan draws them.
            BCArcLine a, b;
            // Side 1 takes the width of handrail profile 0 and side 0 that of profile 1.
            if (!IDHandrailBandSides(piece, railing.m_prof_handrail[side ? 0 : 1].m_b, cut0, cut1, a, b))
                continue;
            b.Reverse();
            // Alpha is set to 64 only for the band and put back to 255, so later fills stay
            // opaque.
            gdi.m_fill_alpha = 64;
            gdi.DrawArcLineArea(g, a, b, BCGDI_OUTLINE | BCGDI_FILL | (region ? BCGDI_HIT : 0), KC_HIT_OPTION,
                                KC_HANDRAIL, fill);
            gdi.m_fill_alpha = 255;
        }
    }
    for (int s = 0; s < 2; ++s) {
        if (!railing.HasRailingElements(s))
            continue;
        const int type = railing.m_mount_type[s];
        const ProfileRecord& post = railing.m_prof_post[s];
        // Plates on sloped post feet need the side's railing geometry.
        KIBanister geometry;
        // Only type 18 uses the railing geometry, and only when Init returns 1. Otherwise the
        // sloped plates get no side-part lines.
        const bool sloped = type == 18 && geometry.Init(railing, shapes, s == 0 ? 1 : 0) == 1;
        for (int f = 0; f < nf; ++f) {
            // Side parts are stored three per side: side s, flight f is at 3·s + f.
            const ACBanisterSidePart& part = railing.m_side_parts[3 * s + f];
            SidePartGeometry lines;
            if (sloped)
                if (const SidePartGeometry* data = geometry.GetSidePartData(f))
                    lines = *data;
            const int np = std::clamp(part.m_nposts, 0, BAN_MAX_POSTS);
            for (int n = 0; n < np; ++n) {
                if (part.m_posts[n].m_flags & POST_FLAG_NO_BODY)
                    continue;
                if (type == 17)
                    ICGDIBanister::DrawBasePlatePlan(g, gdi, railing.m_prof_base_plate[s], part, n);
                else if (type == 18)
                    ICGDIBanister::DrawSlopedBasePlatePlan(g, gdi, railing.m_prof_base_plate[s], part, n, post.m_h,
                                                           sloped ? &lines : nullptr);
                // Posts with a height and a kind other than 5 or 7 are drawn as their four-corner
                // outline. All others become a filled circle with a diameter equal to the
                // profile's b.
                if (post.m_h > 0.0 && post.m_kind != 5 && post.m_kind != 7) {
                    double x[4], y[4];
                    if (part.GetPostOutline(n, x, y)) {
                        const double pts[10] = {x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], x[0], y[0]};
                        gdi.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, KC_AREA_OUTLINE,
                                        KC_AREA_OUTLINE);
                    }
                } else {
                    double x = 0, y = 0;
                    if (part.GetPostPlanPos(n, x, y))
                        gdi.DrawCircle(g, KC_AREA_OUTLINE, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, KC_AREA_OUTLINE, x, y,
                                       post.m_b / 2.0);
                }
            }
        }
        if (type & 0x20)
            ICGDIBanister::DrawSideMountPlan(g, gdi, railing, s);
    }
}
