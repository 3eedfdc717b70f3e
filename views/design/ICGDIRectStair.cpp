// The plan drawer of stairs with rectangular steps only: the frame of its three operations, the
// steps with their landing steps, the walking lines of the flights, the construction in the plan
// and the landing measures.

#include "views/design/ICGDIRectStair.h"

#include <algorithm>

#include "drawdata/IDDrawHelpers.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "geometry/KILateralUPN.h"
#include "geometry/KIRectFloorPlan.h"
#include "geometry/KIStep.h"
#include "model/ACRectStair.h"
#include "views/design/KCHitCode.h"

namespace {

constexpr std::uint32_t kBlack = 0;

constexpr const char16_t* kLandingInnerLength = u"Innenlänge des Podestes";
constexpr const char16_t* kResultingExtension = u"sich hier ergebende Podestverlängerung";
constexpr const char16_t* kLandingDistance = u"Podestabstand";
constexpr const char16_t* kLandingLength = u"Podestlänge";
constexpr const char16_t* kExtensionBefore = u"Verlängerung\r\nvor Podest";
constexpr const char16_t* kExtensionAfter = u"Verlängerung\r\nnach Podest";

BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

}  // namespace

void ICGDIRectStair::Prepare(KCGraphics* g, int view_state, const ACRectStair* stair)
{
    double box[4] = {0, 0, 0, 0};
    if (stair)
        stair->m_shapes.GetBoundingBox(box[0], box[1], box[2], box[3]);
    PrepareSurface(g, view_state, 0, stair ? box : nullptr, KC_FIT_PLAN);
}

void ICGDIRectStair::DrawTypeAndMeasures(KCGraphics* g, const ACRectStair* stair, int flags)
{
    Draw(g, stair, Op::Plan, 0, flags);
}

void ICGDIRectStair::DrawStepDivision(KCGraphics* g, const ACRectStair* stair, int variant, int flags)
{
    Draw(g, stair, Op::Division, variant, flags);
}

void ICGDIRectStair::DrawConstruction(KCGraphics* g, const ACRectStair* stair, int flags)
{
    Draw(g, stair, Op::Construction, 0, flags);
}

void ICGDIRectStair::LandingSteps(const ACRectStair& stair, int (&steps)[2])
{
    const int nwlines = stair.m_info.m_nwlines;
    steps[0] = nwlines >= 2 ? stair.m_shapes.m_handover[0] : -1;
    steps[1] = nwlines >= 3 ? stair.m_shapes.m_handover[1] : -1;
}

void ICGDIRectStair::Draw(KCGraphics* g, const ACRectStair* stair, Op op, int variant, int flags)
{
    m_hints.clear();
    if (!stair || !g || !m_gdi || stair->m_calc_state <= 0)
        return;
    KIRectFloorPlan fp;
    if (fp.Create(*stair) != 0)
        return;
    KIStep steps;
    steps.CreateRect(stair);
    BCGDI& s = *m_gdi;
    const bool railing = stair->m_nbanisters > 0;

    if (op == Op::Plan) {
        DrawStairArea(g, fp);
        DrawSteps(g, *stair, fp, steps, true);
        DrawWalkingLines(g, *stair, fp, false, false);
        DrawConstructionInPlan(g, *stair, false, steps);
        PlanMeasures(g, *stair, fp, false);
        DrawPlanFinish(g, fp, stair->m_banister, railing, &stair->m_shapes, flags);
        return;
    }

    DrawSteps(g, *stair, fp, steps, false);
    DrawWalls(g, fp);
    DrawWalkingLines(g, *stair, fp, true, op == Op::Division);
    for (const BCArcLine& line : fp.m_walking_area_lines) {
        if (line.GetCount() > 0)
            s.DrawArcLineWithMarks(g, line, BCGDI_OUTLINE | BCGDI_POINT_MARKS, KC_MAGENTA, KC_MAGENTA);
    }
    DrawConstructionInPlan(g, *stair, true, steps);
    if (stair->m_calc_state > 4 && steps.m_valid)
        DrawStepNumbers(g, fp, steps.m_nsteps);

    if (op == Op::Division) {
        // A step under edit with the steps clickable keeps the view free of measures.
        const bool editing = (m_mode & 0x2) && stair->m_info.m_selected[1] >= 0;
        if (!editing) {
            if (flags & KC_SHOW_OUTER_DIMS)
                PlanMeasures(g, *stair, fp, true);
            if (m_mode & 0x1) {
                if (variant == 2) {
                    LandingHeights(g, *stair, fp, true);
                } else {
                    WalkingLineMeasures(g, *stair, fp);
                    LandingMeasures(g, *stair, fp);
                }
            }
        }
    } else {
        if (flags & KC_SHOW_OUTER_DIMS)
            PlanMeasures(g, *stair, fp, true);
        if (stair->m_calc_state == 6)
            ConstructionMeasures(g, fp, stair->m_constr, stair->m_info.m_nflights, stair->m_info.m_direction);
    }
    DrawFinish(g, stair->m_banister, railing, &stair->m_shapes, flags);
}

void ICGDIRectStair::DrawSteps(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, KIStep& steps,
                               bool landings_only)
{
    if (stair.m_calc_state <= 4 || !steps.m_valid)
        return;
    const int count = std::max(steps.m_nsteps, 0);
    int landing[2];
    LandingSteps(stair, landing);
    const double clear = stair.m_dim.m_storey_h - stair.m_dceiling;
    BCArcLine out;
    for (int i = 0; i < count; ++i) {
        const bool is_landing = i == landing[0] || i == landing[1];
        if (landings_only && !is_landing)
            continue;
        double h = 0.0;
        int rear = 0;
        if (!steps.GetStepOutline(i, out, h, rear))
            continue;
        DrawStep(g, out, KCMakeHitCode(1, i), is_landing ? KC_LANDING_FILL : KC_STEP_FILL, clear - h);
    }
    if (!landings_only) {
        DrawStepUnderEdit(g, steps, stair.m_info.m_selected[1], count);
        // Every step edge gets its nosing line, with or without a nosing.
        DrawNosingLines(g, fp);
    }
    DrawStepMounts(g, steps, *m_gdi);
}

void ICGDIRectStair::DrawWalkingLines(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, bool marks,
                                      bool labels)
{
    const int n = std::clamp(fp.m_nwlines, 0, 3);
    for (int w = 0; w < n; ++w) {
        const KCPointAL& line = stair.m_wlines[w];
        if (line.GetCount() == 0)
            continue;
        // Each walking line from its first point; the last one on to the exit.
        BCArcLine copy;
        iddraw::CopyWithRoom(line, copy, 4);
        if (copy.m_point_cnt > 0)
            copy.CutAtFirstPoint();
        if (w == n - 1 && fp.m_wline_end_present)
            copy.LineTo(fp.m_wline_end_line.m_x2, fp.m_wline_end_line.m_y2);
        else if (copy.m_point_cnt > 0)
            copy.CutAtLastPoint();
        const std::uint32_t plain = marks ? KC_GREY : kBlack;
        DrawWalkingPath(g, copy, stair.m_info.m_selected[0] == w ? KC_RED : plain, marks);
        if (labels && !stair.IsWithinWalkabilityLimits(w))
            m_gdi->AddLabel(copy.m_start_x, copy.m_start_y, KC_TEXT_WALKABILITY, KC_LABEL);
    }
}

void ICGDIRectStair::DrawConstructionInPlan(KCGraphics* g, const ACRectStair& stair, bool numbers,
                                            const KIStep& steps)
{
    if (stair.m_calc_state != 6)
        return;
    const ACConstr& c = stair.m_constr;
    const int n = std::clamp(stair.m_info.m_nflights, 1, 3);
    const int selected = stair.m_info.m_selected[2];
    if (c.m_type != 3) {
        ICGDIPlanDrawer::DrawConstructionInPlan(g, c, n, selected, numbers, steps.m_valid ? &steps : nullptr);
        return;
    }
    // Lateral stringers: the channel's two top edges of each flight and side, numbered and
    // picked as the beams are (even inner, odd outer).
    KILateralUPN upn;
    if (upn.Create(stair.m_dim.m_a, c, n, stair.m_info.m_nwlines) != 1)
        return;
    BCGDI& s = *m_gdi;
    const bool regions = (m_mode & 0x8) != 0;
    const int numbers_of[6] = {n + 1, 1, n + 2, 2, n + 3, 3};
    for (int b = 0; b < 2 * n; ++b) {
        const int f = b / 2, side = b % 2;
        const BCLine* front = upn.GetTopLine(side, f, 0);
        const BCLine* back = upn.GetTopLine(side, f, 1);
        if (!front || !back || (front->m_length < 1e-6 && back->m_length < 1e-6))
            continue;
        const int code = KCMakeHitCode(KC_HIT_BEAM, b);
        const std::uint32_t colour = selected == b || (regions && s.m_hover_id == code) ? KC_RED : KC_BEAM;
        s.DrawLinePair(g, *front, *back, BCGDI_OUTLINE | (regions ? BCGDI_HIT : 0), code, colour);
        if (numbers) {
            char16_t text[16];
            FormatText(text, 16, u"%d", numbers_of[b]);
            s.DrawText(g, colour, 0, -1, text, 24, (front->m_x1 + front->m_x2 + back->m_x1 + back->m_x2) / 4.0,
                       (front->m_y1 + front->m_y2 + back->m_y1 + back->m_y2) / 4.0);
        }
    }
}

// --- Measures ---

ICPlanMeasureSet ICGDIRectStair::MeasureSet(const ACRectStair& stair, bool grey) const
{
    ICPlanMeasureSet set;
    set.nflights = stair.m_info.m_nflights;
    set.dir = stair.m_info.m_direction;
    set.grey = grey;
    set.lengths_fixed = stair.m_dim.m_mode == 1;
    return set;
}

void ICGDIRectStair::PlanMeasures(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, bool grey)
{
    ICGDIPlanDrawer::PlanMeasures(g, fp, MeasureSet(stair, grey));
    // The landing through the middle flight of a stair dimensioned by its steps: its inner length.
    if (stair.m_info.m_nflights == 3 && stair.m_info.m_nlandings == 1 && stair.m_dim.m_mode == 1 && fp.m_inner_fl)
        Hint(g, fp.m_inner_fl[1], stair.m_info.m_direction >= 0 ? 1 : -1,
             grey ? KC_HIT_NO_PICK : KCMakeHitCode(2, 17, 0), 20, 250, 18, grey ? KC_GREY : KC_BLUE,
             kLandingInnerLength);
}

void ICGDIRectStair::WalkingLineMeasures(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp)
{
    const int d = stair.m_info.m_direction >= 0 ? 1 : -1;
    const int last = std::clamp(fp.m_nwlines, 1, 3) - 1;
    const KCPointAL& wl = stair.m_wlines[last];
    if (!fp.m_wline_end_present || wl.m_point_cnt == 0) {
        LastGoingAndLimits(g, fp, nullptr, nullptr, d);
        return;
    }
    // The last going: from the last step edge to the walking line's end; what lies beyond it up
    // to the exit only shows its length.
    const BCArcLinePoint& q = wl.m_points[wl.m_point_cnt - 1];
    const BCLine last_going = Between(q.x, q.y, wl.m_end_x, wl.m_end_y);
    const BCLine rest = Between(wl.m_end_x, wl.m_end_y, fp.m_wline_end_line.m_x2, fp.m_wline_end_line.m_y2);
    LastGoingAndLimits(g, fp, &last_going, &rest, d);
}

void ICGDIRectStair::LandingMiddle(const ACRectStair& stair, const KIRectFloorPlan& fp, int i, double& x, double& y)
{
    const int nf = stair.m_info.m_nflights;
    if (nf == 1) {
        // Between the first walking line's end and the second one's start.
        x = (stair.m_wline_ends[6] + stair.m_wline_ends[1]) / 2.0;
        y = (stair.m_wline_ends[9] + stair.m_wline_ends[4]) / 2.0;
    } else if (nf == 3 && stair.m_info.m_nlandings == 1) {
        // The landing through the middle flight: from the first flight's outer end to the
        // start of the last flight's steps.
        x = (fp.m_outer_fl[0].m_x2 + fp.m_landing_join_lines[1].m_x1) / 2.0;
        y = (fp.m_outer_fl[0].m_y2 + fp.m_landing_join_lines[1].m_y1) / 2.0;
    } else {
        // The landing at the end of flight i: between the ends of its two sides.
        const int f = std::clamp(i, 0, nf - 1);
        x = (fp.m_outer_fl[f].m_x2 + fp.m_inner_fl[f].m_x2) / 2.0;
        y = (fp.m_outer_fl[f].m_y2 + fp.m_inner_fl[f].m_y2) / 2.0;
    }
}

void ICGDIRectStair::PlaceLandingHeight(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp,
                                        const char16_t* text, double& x, double& y)
{
    // The landing of a straight stair lies on its walking line, whose arrow ends there: the
    // text stands beside the line. Elsewhere it stays in the landing's middle while that is
    // free. Then it moves across the flight, a text's height and a half at a time, to the
    // nearest place clear of the step numbers and measures drawn.
    const BCGDI& s = *m_gdi;
    double ux = 0.0, uy = 1.0;
    const BCLine& side = fp.m_outer_fl[0];
    if (side.m_length > 1e-6)
        ux = side.m_cos, uy = -side.m_sin;
    const bool straight = stair.m_info.m_nflights == 1;
    const double step = 130.0;  // a text of size 15, at the plan's usual scale, and a half
    for (int k = straight ? 1 : 0; k <= 6; ++k)
        for (int sign : {1, -1}) {
            const double px = x + sign * k * step * ux, py = y + sign * k * step * uy;
            if (s.TextFreeAt(g, text, 15, px, py, 10.0)) {
                x = px;
                y = py;
                return;
            }
        }
    if (straight)
        x += step * ux, y += step * uy;
}

void ICGDIRectStair::LandingHeights(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, bool pickable)
{
    if (!fp.m_outer_fl || !fp.m_inner_fl)
        return;
    BCGDI& s = *m_gdi;
    const int count = std::clamp(stair.m_info.m_nlandings, 0, 2);
    for (int i = 0; i < count; ++i) {
        const double h = stair.m_dim.GetLandingHeight(i);
        double x = 0, y = 0;
        LandingMiddle(stair, fp, i, x, y);
        char16_t text[KC_LENGTH_TEXT_CAP + 8];
        FormatText(text, KC_LENGTH_TEXT_CAP + 8, u"Höhe: %s", FormatLength(h));
        PlaceLandingHeight(g, stair, fp, text, x, y);
        const int code = pickable ? KCMakeHitCode(2, 13, 2 * i) : KC_HIT_NO_PICK;
        const bool hot = pickable && s.m_hover_id == code;
        const std::uint32_t colour = hot ? KC_RED : pickable ? KC_BLUE : KC_GREY;
        s.m_pending_text = KC_TEXT_LANDING_HEIGHT;
        s.DrawText(g, colour, BCGDI_HIT, code, text, 15, x, y);
        s.m_pending_text = nullptr;
        m_hints.push_back({code, h, colour, KC_TEXT_LANDING_HEIGHT, 1});
    }
}

void ICGDIRectStair::LandingMeasures(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp)
{
    const int nf = stair.m_info.m_nflights;
    const int nl = stair.m_info.m_nlandings;
    if (nl <= 0 || nf < 1 || nf > 3)
        return;
    const int d = stair.m_info.m_direction >= 0 ? 1 : -1;
    const BCLine* corner = fp.m_landing_corner_lines;
    const BCLine* join = fp.m_landing_join_lines;
    LandingHeights(g, stair, fp, false);
    if (nf == 1) {
        for (int k = 0; k < 2; ++k)
            if (join[k].m_length > 1.0)
                Hint(g, join[k], d, KC_HIT_NO_PICK, 100, 240, 18, KC_GREY, kResultingExtension);
        if (stair.m_dim.m_mode == 0)
            Hint(g, corner[0], d, KCMakeHitCode(2, 15), 100, 120, 18, KC_BLUE, kLandingDistance);
        Hint(g, corner[1], d, KCMakeHitCode(2, 16), 100, 120, 18, KC_BLUE, kLandingLength);
        return;
    }
    // Where the steps end further from the turn than the extension set, the extension that
    // results shows as well (the second landing's after-extension is compared with the third
    // join).
    const int corners = nl == 2 && nf == 3 ? 4 : 2;
    static constexpr int kCornerOfJoin[3] = {0, 1, 3};
    for (int k = 0; k < (corners == 4 ? 3 : 2); ++k)
        if (join[k].m_length > corner[kCornerOfJoin[k]].m_length + 1.0)
            Hint(g, join[k], d, KC_HIT_NO_PICK, 100, 240, 18, KC_GREY, kResultingExtension);
    for (int k = 0; k < corners; ++k)
        Hint(g, corner[k], d, KCMakeHitCode(2, 14, k), 100, 120, 18, KC_BLUE,
             k % 2 == 0 ? kExtensionBefore : kExtensionAfter);
}
