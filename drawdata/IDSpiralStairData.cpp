/*
 * Builds the spiral stair's floor plan. BuildFloorPlan makes the "floorplan" block. For a valid
 * access with a bound stair, FillFloorPlan measures each step's turn, has SplitSubPlans cut the
 * turns into sub-plans, and draws walls, step outlines, flight-limit and walking-line arcs, the
 * arrow, step numbers and stringers, each shifted to its sub-plan; AddFloorPlanDimensions then
 * measures step 0. One KISpiralStep serves throughout: each CalcSpiralStep call loads step i into
 * it, so its fields are read right after the call for that step. Step numbers gather in
 * m_number_spots, which is cleared before and after they are spread.
 */
#include "drawdata/IDSpiralStairData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawdata/IDDrawHelpers.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KISpiralStep.h"
#include "model/ACSpiralStair.h"

using iddraw::Line;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180.0 / kPi;
constexpr double kSubPlanTurn = 4.71238898038469;  // 3 pi / 2
constexpr int kLayer = ID_LAYER_FLOORPLAN_STAIR;
constexpr int kOutlineRoom = 24;

// Taken absolute, so both turning directions give positive turns in radians for SplitSubPlans.
double StepAngle(const KISpiralStep& s) { return std::fabs(s.m_angle1 - s.m_angle0); }

// The point at a fraction of a line's length from its start.
void AtFraction(const BCLine& l, double t, double& x, double& y)
{
    x = l.m_x1 + t * l.m_length * l.m_sin;
    y = l.m_y1 + t * l.m_length * l.m_cos;
}

BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

}  // namespace

int IDSpiralStairData::Recalc(const KISpiralStairAccess& access)
{
    ClearViewsBuilt();
    return m_parts.BuildFromSpiralStair(access);
}

std::vector<IDSpiralStairData::SubPlan> IDSpiralStairData::SplitSubPlans(const std::vector<double>& angles,
                                                                         double outer_d)
{
    std::vector<SubPlan> plans(1);
    double sum = 0.0;
    for (int i = 0; i < static_cast<int>(angles.size()); ++i) {
        const double a = angles[i];
        // A sub-plan closes when the next step would take it past 270 degrees (1e-9 is allowed for
        // rounding), but only once it holds a step, so a single wider step still gets a sub-plan
        // of its own. With 16 steps of 22.5 degrees, steps 0 to 11 make 270, and step 12 opens
        // sub-plan 1, which ends with 90.
        if (sum + a > kSubPlanTurn + 1e-9 && i > plans.back().first_step) {
            plans.back().angle = sum;
            SubPlan next;
            next.first_step = i;
            plans.push_back(next);
            sum = a;
        } else {
            sum += a;
        }
    }
    plans.back().angle = sum;
    // An outer diameter of 1600 gives M = 2200, which puts sub-plan 2 at (2200, -2200).
    const double m = outer_d + 600.0;
    for (int k = 0; k < static_cast<int>(plans.size()); ++k) {
        if (k < 4) {
            static constexpr double kPlace[4][2] = {{0, 0}, {1, 0}, {1, -1}, {0, -1}};
            plans[k].dx = kPlace[k][0] * m;
            plans[k].dy = kPlace[k][1] * m;
        } else {
            // Beyond the two by two arrangement: on to the right, two sub-plans a column.
            plans[k].dx = (2 + (k - 4) / 2) * m;
            // For k = 4, 5, 6, 7 this gives (2M, 0), (2M, -M), (3M, 0), (3M, -M).
            plans[k].dy = -((k - 4) % 2) * m;
        }
    }
    return plans;
}

int IDSpiralStairData::BuildFloorPlan(double page_w, double page_h, const KISpiralStairAccess& access, int n,
                                      int construction_dims, int walking_area_dims, int)
{
    if (!StylesReady())
        return 0;
    BCDrawBlock* block = m_registry.AddBlock("floorplan");
    if (!block)
        return 0;
    for (double& d : block->m_d)
        d = 0.0;
    block->m_attribute = ID_LAYER_FLOORPLAN_STAIR;
    if (access.Valid() && access.m_stair)
        FillFloorPlan(access, construction_dims, walking_area_dims, block, n);
    return PlaceAndInsert(block, n, ID_PLACE_ROWS, page_w, page_h, ID_LAYER_FLOORPLAN_STAIR);
}

void IDSpiralStairData::AddStepOutline(BCDrawBlock* block, KISpiralStep& step, int i, double dx, double dy)
{
    BCArcLine outline;
    outline.AllocElements(kOutlineRoom);
    if (!step.CalcSpiralStep(i, &outline, nullptr, nullptr))
        return;
    // The outline is calculated at the stair's place; setting its start off by the sub-plan's
    // offset puts it into its sub-plan.
    outline.MoveTo(outline.m_start_x + dx, outline.m_start_y + dy);
    block->AddArcLine(&outline, kLayer, m_pen_c7_w018);
}

void IDSpiralStairData::AddStepMarks(BCDrawBlock* block, KISpiralStep& step, int i, int exit, double dx, double dy)
{
    double height = 0.0;
    // Only the height is read from the call, but the call also loads the step's edges, points and
    // middle line used below; a failed step gets no marks.
    if (!step.CalcSpiralStep(i, nullptr, &height, nullptr))
        return;
    for (const BCLine* edge : {&step.m_front, &step.m_rear}) {
        BCLine axis;
        axis.CopyGeometry(*edge);
        axis.SetLength(axis.m_length + 100.0);
        axis.Move(dx, dy);
        block->AddLine(&axis, kLayer, m_pen_c7_dashdot);
    }
    // The rear edge lies under the next step: drawn over in white, then dashed.
    const double p2x = step.m_x[2] + dx, p2y = step.m_y[2] + dy;
    const double p3x = step.m_x[3] + dx, p3y = step.m_y[3] + dy;
    Line(block, p2x, p2y, p3x, p3y, kLayer, m_pen_c255);
    Line(block, p2x, p2y, p3x, p3y, kLayer, m_pen_c7_dashed);
    double x, y;
    AtFraction(step.m_middle, 0.2, x, y);
    if (block->AddTextCenter(kLayer, x + dx, y + dy, m_text_25, KCFormatString(u"%d", i + 1).c_str())) {
        // Round a small newel the numbers would run together: they move out along their steps,
        // all alike where that is enough, at most to two thirds of the way (with 0.4 mm of air
        // between two, as they have no frame; the numbers of the default stair at 1 : 20 have
        // that and stay).
        IDNumberSpot spot;
        // The text just added is the block's last entry. With hi at 0.45 of the middle line, a
        // number that starts a fifth of the way along can move out to 0.65 of the way.
        spot.text = static_cast<BCDrawTextLeft*>(block->m_list[block->m_count - 1]);
        spot.x = x + dx, spot.y = y + dy;
        spot.ux = step.m_middle.m_sin, spot.uy = step.m_middle.m_cos;
        spot.hi = 0.45 * step.m_middle.m_length;
        spot.rows = false;
        m_number_spots.push_back(spot);
    }
    if (exit) {
        // Only the step passed as exit (the top step when a top landing is set) shows its height,
        // at four fifths of the middle line, beyond the 0.65 a number can reach.
        AtFraction(step.m_middle, 0.8, x, y);
        const std::u16string text = KCFormatString(u"Höhe ü. FF: %s", FormatLength(height));
        block->AddTextCenter(kLayer, x + dx, y + dy, m_text_25, text.c_str());
    }
}

void IDSpiralStairData::FillFloorPlan(const KISpiralStairAccess& access, int construction_dims,
                                      int walking_area_dims, BCDrawBlock* block, double n)
{
    const ACSpiralStair& st = *access.m_stair;
    KISpiralStep step;
    if (!step.Init(&st))
        return;
    const int dir = st.m_info.m_direction >= 1 ? 1 : -1;
    const int nsteps = std::clamp(st.m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    const double D = st.m_dim.m_outer_d, d = st.m_dim.m_inner_d;
    const int type = st.m_constr.m_type;
    const int spindle_only = st.m_constr.m_subtype;

    // Step angles; a step whose geometry fails turns by nothing.
    std::vector<double> angles(nsteps, 0.0);
    std::vector<int> valid(nsteps, 0);
    // The centre comes from the last step that calculates, or the stair's origin when none does;
    // failed steps keep turn 0 and are skipped when drawing.
    double cx = st.m_x0, cy = st.m_y0;
    for (int i = 0; i < nsteps; ++i) {
        valid[i] = step.CalcSpiralStep(i, nullptr, nullptr, nullptr);
        if (valid[i]) {
            angles[i] = StepAngle(step);
            cx = step.m_cx;
            cy = step.m_cy;
        }
    }
    std::vector<SubPlan> plans = SplitSubPlans(angles, D);
    const int nplans = static_cast<int>(plans.size());
    // Returns the last sub-plan whose first step is not past i; first steps ascend, so the walk
    // can stop there.
    auto plan_of = [&](int i) {
        int k = 0;
        while (k + 1 < nplans && i >= plans[k + 1].first_step)
            ++k;
        return k;
    };

    // Walls and spindle.
    for (const SubPlan& p : plans) {
        const double x = cx + p.dx, y = cy + p.dy;
        // With walls, type 3 that is not spindle-only draws the inner circle as a wall, while type
        // 4 and spindle-only type 3 draw it as the spindle. Without walls, only type 4 or a
        // spindle-only stair shows it.
        if (st.m_info.m_use_walls) {
            block->AddCircle(kLayer, x, y, D / 2.0, m_pen_c3_w035);
            if (type == 3 && !spindle_only)
                block->AddCircle(kLayer, x, y, d / 2.0, m_pen_c3_w035);
            else if (type == 4 || (type == 3 && spindle_only))
                block->AddCircle(kLayer, x, y, d / 2.0, m_pen_c5_w025);
        } else if (type == 4 || spindle_only) {
            block->AddCircle(kLayer, x, y, d / 2.0, m_pen_c5_w025);
        }
    }

    for (int i = 0; i < nsteps; ++i)
        if (valid[i])
            AddStepOutline(block, step, i, plans[plan_of(i)].dx, plans[plan_of(i)].dy);

    // Flight limits and walking line, each sub-plan's arcs going on from the previous ones.
    const double* wl = st.m_steps.m_dwline;
    const double* outer = st.m_steps.m_outer_fllim;
    const double* inner = st.m_steps.m_inner_fllim;
    // Angles are in degrees, starting at -180 for direction 1 and at 0 otherwise, and each sweep
    // is signed by the direction; adding the sweep carries one sub-plan's end into the next. A
    // first sub-plan of 270 degrees in direction 1 ends at 90, where sub-plan 1 starts.
    double start = dir >= 1 ? -180.0 : 0.0;
    for (int k = 0; k < nplans; ++k) {
        const double sweep = dir * plans[k].angle * kDeg;
        const double x = cx + plans[k].dx, y = cy + plans[k].dy;
        auto arc = [&](double r, BCDrawStyle* style) {
            block->AddEllipticalArc(kLayer, x, y, 2.0 * r, 2.0 * r, start, sweep, style);
        };
        arc(outer[1], m_pen_c6_dashed);
        arc(inner[1], m_pen_c6_dashed);
        arc(outer[2], m_pen_c9_dashed);
        arc(inner[2], m_pen_c9_dashed);
        arc(wl[1], m_pen_c7_w018);
        // The start circle is drawn in sub-plan 0 only, at walking-line radius on the centre's
        // horizontal, where the walking-line arc begins.
        if (k == 0)
            block->AddCircle(kLayer, cx - dir * wl[1], cy, 20.0, m_pen_c7_w018);
        start += sweep;
    }

    // Arrow on the walking line at the last step (the last but one when the top step is the
    // floor above); none without such a step.
    const int ref = st.m_dim.m_top_to_floor ? nsteps - 2 : nsteps - 1;
    if (ref >= 0 && step.CalcSpiralStep(ref, nullptr, nullptr, nullptr)) {
        // Cut to walking-line length, the radial line towards the rear edge's end finishes on the
        // walking line. A quarter turn in the stair's direction gives the arrow's tangent, and the
        // arrow is shifted to the last sub-plan.
        BCLine radial = Between(step.m_cx, step.m_cy, step.m_rear.m_x2, step.m_rear.m_y2);
        radial.SetLength(wl[1]);
        const double a = radial.m_angle + dir * kPi / 2.0;
        const SubPlan& last = plans.back();
        iddraw::Arrow(block, radial.m_x2, radial.m_y2, a, kLayer, m_pen_c7_w018, last.dx, last.dy);
    }

    // Cleared first so that no spots from an earlier plan join in, and cleared again after
    // spreading, as the spots point into this block's texts.
    m_number_spots.clear();
    for (int i = 0; i < nsteps; ++i)
        if (valid[i])
            AddStepMarks(block, step, i, i == nsteps - 1 && st.m_dim.m_lndtop > 0 ? 1 : 0, plans[plan_of(i)].dx,
                         plans[plan_of(i)].dy);
    IDSpreadNumbers(block, static_cast<int>(n), m_number_spots, {m_text_25, m_text_18}, 0.4, 1);
    m_number_spots.clear();

    // Stringers.
    if (type == 3) {
        double overrun = 0.0;
        if (nsteps > 0 && valid[nsteps - 1] && step.CalcSpiralStep(nsteps - 1, nullptr, nullptr, nullptr))
            overrun = step.m_outer_rear_da;
        // Only this local copy of the sub-plans changes. Top landings 0 and 1 lengthen the last
        // stringer arc by the last step's outer rear overrun; 2 and 3 shorten it by the landing
        // angle, turned from degrees to radians; other values leave it unchanged.
        const int landing = st.m_dim.m_lndtop;
        if (landing == 0 || landing == 1)
            plans.back().angle += overrun;
        else if (landing == 2 || landing == 3)
            plans.back().angle -= st.m_dim.m_alndtop / kDeg;
        const double offset = st.GetInnerEdgeFactor() * kDeg;
        const double gap = st.m_constr.Clearance();
        const double t = std::fabs(st.m_constr.StringerThickness());
        const double ro = st.m_dim.m_outer_r, ri = st.m_dim.m_inner_r;
        // Stringer arcs start offset by the inner-edge factor, in degrees, and run on across
        // sub-plans in the same way as the walking line.
        double s = dir >= 1 ? -180.0 - offset : offset;
        for (const SubPlan& p : plans) {
            const double sweep = dir * p.angle * kDeg;
            const double x = cx + p.dx, y = cy + p.dy;
            auto arc = [&](double r) { block->AddEllipticalArc(kLayer, x, y, 2.0 * r, 2.0 * r, s, sweep, m_pen_c5_w035); };
            // The outer stringer lies between clearance and clearance plus thickness outside the
            // outer radius. The inner one mirrors it inside the inner radius and is left out for a
            // spindle-only stair.
            arc(ro + gap);
            arc(ro + gap + t);
            if (!spindle_only) {
                arc(ri - gap);
                arc(ri - gap - t);
            }
            s += sweep;
        }
    }

    AddFloorPlanDimensions(construction_dims, walking_area_dims, block, n, access);
}

void IDSpiralStairData::AddFloorPlanDimensions(int construction_dims, int walking_area_dims, BCDrawBlock* block,
                                               double n, const KISpiralStairAccess& access)
{
    if (!block || !access.m_stair)
        return;
    const ACSpiralStair& st = *access.m_stair;
    KISpiralStep step;
    if (!step.Init(&st) || !step.CalcSpiralStep(0, nullptr, nullptr, nullptr))
        return;
    const int dir = st.m_info.m_direction >= 1 ? 1 : -1;
    // Measures use step 0's centre without any sub-plan offset, so all dimensions sit in sub-plan
    // 0.
    const double cx = step.m_cx, cy = step.m_cy;
    const double D = st.m_dim.m_outer_d, d = st.m_dim.m_inner_d;
    const double e1x = step.m_front.m_x1, e1y = step.m_front.m_y1;
    const double e2x = step.m_front.m_x2, e2y = step.m_front.m_y2;
    BCDrawStyle* style = m_text_25_extra;
    auto dim = [&](const BCLine& l, int layer, int side, float offset) {
        block->AddDimLen(layer, side, 0.0f, offset, nullptr, style, &l);
    };
    const int Lf = ID_LAYER_FLOORPLAN_DIM;

    dim(Between(cx - D / 2.0, cy + D / 2.0, cx + D / 2.0, cy + D / 2.0), ID_LAYER_STEPS_DIM, 1, 13);
    dim(Between(cx - d / 2.0, cy + D / 2.0, cx + d / 2.0, cy + D / 2.0), ID_LAYER_STEPS_DIM, 1, 8);

    if (walking_area_dims) {
        const double in = st.m_steps.m_inner_fllim[0];
        const double out = st.m_steps.m_outer_fllim[0];
        const double wld = st.m_steps.m_dwline[0];
        // Walking-area rows lie 13 n and 18 n below the front edge's ends, which is 260 and 360 at
        // n = 20.
        double y = e1y - 13.0 * n;
        if (in > 0.0)
            dim(Between(e1x + dir * in, y, e1x, y), Lf, dir, 8);
        else
            dim(Between(e1x, y, in == 0.0 ? e1x - dir * 0.0001 : e1x + dir * in, y), Lf, dir, 8);
        y = e2y - 13.0 * n;
        if (out > 0.0)
            dim(Between(e2x, y, e2x - dir * out, y), Lf, dir, 8);
        else
            dim(Between(out == 0.0 ? e2x + dir * 0.0001 : e2x - dir * out, y, e2x, y), Lf, dir, 8);
        y = e2y - 18.0 * n;
        const double x0 = e2x - dir * out;
        dim(Between(x0 + dir * wld, y, x0, y), Lf, dir, 8);
    }

    if (construction_dims) {
        dim(Between(e1x, e1y, e2x, e2y), Lf, dir, 13);
        const double wall = st.m_dim.m_dwall;
        const double tw = st.m_dim.m_inner_add;
        const double t = std::fabs(st.m_constr.StringerThickness());
        const double gap = st.m_constr.Clearance() + 0.0001;
        const int ok = st.m_outer_kind, ik = st.m_inner_kind;
        // Outer kinds 2 and 3 measure the wall inward from the outer circle. Kind 3 measures the
        // clearance after wall and stringer, kind 1 after the stringer alone.
        if (ok == 2 || ok == 3) {
            const double x = cx - dir * D / 2.0;
            dim(Between(x, cy, x + dir * wall, cy), Lf, -dir, 13);
        }
        if (ok == 3) {
            const double x0 = cx - dir * (D / 2.0 - wall - t);
            dim(Between(x0, cy, x0 + dir * gap, cy), Lf, -dir, 8);
        } else if (ok == 1) {
            const double x0 = cx - dir * (D / 2.0 - t);
            dim(Between(x0, cy, x0 + dir * gap, cy), Lf, dir, 8);
        }
        // Inner kind 2 measures the added width outside the inner circle and the clearance past it
        // and the stringer. Kinds 1 and 0 measure only the clearance, kind 1 past the stringer and
        // kind 0 at the circle.
        if (ik == 2) {
            dim(Between(cx - dir * (d / 2.0 + tw), cy, cx - dir * d / 2.0, cy), Lf, -dir, 13);
            const double w = dir * (d / 2.0 + tw + t);
            dim(Between(cx - w - dir * gap, cy, cx - w, cy), Lf, dir, 8);
        } else if (ik == 1) {
            const double X = cx - dir * (d / 2.0 + t);
            dim(Between(X - dir * gap, cy, X, cy), Lf, dir, 8);
        } else if (ik == 0) {
            const double X = cx - dir * d / 2.0;
            dim(Between(X - dir * gap, cy, X, cy), Lf, dir, 8);
        }
    }
}
