/*
 * Draws the floor plan of stairs of kinds 1000 and 2000 from an IDPlanRecord, plus the information
 * strip beside it. BuildFloorPlan derives the record and adds the railing on request. Then, by
 * plan type, it draws steps and walking lines (types 0 and 1) and construction (types 0 and 2):
 * stringers, lateral profiles or beams, each numbered through AddConstructionLabel and PlaceLabel.
 * Dimensions come last, so spreading and taking in can start at the first of them. m_plan_scale is
 * set before any drawing, because number spreading and PlaceLabel read it; after placing,
 * BuildStairInfo adds the strip to the last page.
 */
#include "drawdata/IDStairData.h"
#include "drawdata/IDTextBoxes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "drawdata/IDDrawHelpers.h"
#include "drawdata/IDPlanRecord.h"
#include "foundation/core/KCText.h"
#include "geometry/KIBanister.h"
#include "geometry/KILateralUPN.h"
#include "geometry/KIStairAccess.h"

using iddraw::Line;

namespace {

std::u16string Number(int k) { return KCFormatString(u"%d", k); }

// The midpoint of an element's start and end.
void ElementMid(const BCArcLineElement& e, double& x, double& y)
{
    x = (e.sx + e.ex) / 2.0;
    y = (e.sy + e.ey) / 2.0;
}

using iddraw::PointOrEnd;

// Air between the frames of two labels of the plan (paper mm).
constexpr double kLabelAir = 0.25;

}  // namespace

int IDStairData::Recalc(const KIStairAccess& access)
{
    ClearViewsBuilt();
    return m_parts.BuildFromStair(access);
}

void IDStairData::BuildFloorPlan(int railing, double page_w, double page_h, const KIStairAccess& access, int n,
                                 int plan_type, int option5, int option6, int option7)
{
    if (!StylesReady())
        return;
    BCDrawBlock* block = m_registry.AddBlock("floorplan");
    if (!block)
        return;
    block->m_attribute = ID_LAYER_FLOORPLAN_STAIR;
    for (double& d : block->m_d)
        d = 0.0;

    auto plan = std::make_unique<IDPlanRecord>();
    // A record that doesn't derive leaves the block empty; the block is still placed and the strip
    // still added.
    if (plan->Derive(access)) {
        if (railing) {
            auto inner = std::make_unique<KIBanister>();
            auto outer = std::make_unique<KIBanister>();
            // The railing needs both banisters, with index 1 going into inner and 0 into outer.
            if (access.InitBanister(inner.get(), 1) && access.InitBanister(outer.get(), 0))
                AddRailing(block, *inner, *outer);
        }
        const bool kind1000 = plan->m_kind == 1000;
        // Set before drawing, since step-number spreading and PlaceLabel read the scale from it.
        m_plan_scale = n;
        if (plan_type == 0 || plan_type == 1)
            AddStepsAndWalkingLine(block, *plan, plan_type, option6);
        if (plan_type == 0 || plan_type == 2)
            AddConstruction(block, *plan);
        // Entries from this index on are dimensions; the spreading and taking in below start here.
        const int first_dimension = block->m_count;
        if (plan_type == 0 && option5)
            AddPlanDimensions(block, *plan);
        if (plan_type == 0 && option6 && kind1000)
            AddWalkingLineDimensions(block, *plan);
        if (plan_type == 0 && option7)
            AddConstructionDimensions(block, *plan, 0);
        if (plan_type == 1 && option6)
            AddSideLineDimensions(block, *plan);
        if (plan_type == 2 && option7)
            AddConstructionDimensions(block, *plan, 1);
        // Dimensions too close for their texts at this scale take further rows.
        IDSpreadDimensions(block, n, first_dimension, 5.0f, 3, 1);
        // A plan a little larger than the page's window (its outer measures on the frame) takes
        // them in where the rows nearer the stair are free.
        const double air = 2.0 * ID_FRAME_AIR * n;
        // The window is the page less twice the frame air, at scale n.
        TakeDimensionsIn(block, n, first_dimension, page_w - air, page_h - air, 5.0f, 8.0f);
    }

    // A plan that can't be placed gets no information strip.
    if (!PlaceAndInsert(block, n, ID_PLACE_ROWS, page_w, page_h, ID_LAYER_FLOORPLAN_STAIR))
        return;
    BuildStairInfo(page_w, page_h, access, n);
}

// ---------------------------------------------------------------------------------------------
// Stair information strip

void IDStairData::BuildStairInfo(double page_w, double, const KIStairAccess& access, int n)
{
    // The strip joins the last page made, so it has to follow the plan's placing.
    BCDrawBlock* page = GetPage(m_last_page);
    if (!page || !StylesReady())
        return;
    BCDrawBlock* block = m_registry.AddBlock("stairinfo");
    if (!block)
        return;
    block->m_attribute = ID_LAYER_PAGE;
    // The strip is 250 paper mm wide at scale n, and narrower only on a narrower page.
    const double w = std::min(250.0 * n, page_w);
    Line(block, 0.0, 5.0 * n, w, 5.0 * n, ID_LAYER_PAGE, m_pen_c7_w035);
    Line(block, 0.0, 5.0 * n, 0.0, 0.0, ID_LAYER_PAGE, m_pen_c7_w035);
    Line(block, 0.0, 0.0, 1.0, 1.0, ID_LAYER_PAGE, m_pen_c7_w018);

    // Counts outside 1..3 are pulled in: 0 prints one value, and 4 or more print three.
    const int nw = std::clamp(access.m_nwlines, 1, 3);
    const double* rise = access.m_rise;
    const double* going = access.m_going;
    std::u16string texts[5];
    switch (nw) {
    case 1:
        texts[0] = KCFormatString(u"%s %.1f", u"Steigung:", rise[0]);
        texts[1] = KCFormatString(u"%s %.1f", u"Auftritt:", going[0]);
        break;
    case 2:
        texts[0] = KCFormatString(u"%s %.1f/%.1f", u"Steigungen:", rise[0], rise[1]);
        texts[1] = KCFormatString(u"%s %.1f/%.1f", u"Auftritte:", going[0], going[1]);
        break;
    default:
        texts[0] = KCFormatString(u"%s %.1f/%.1f/%.1f", u"Steigungen:", rise[0], rise[1], rise[2]);
        texts[1] = KCFormatString(u"%s %.1f/%.1f/%.1f", u"Auftritte:", going[0], going[1], going[2]);
        break;
    }
    texts[2] = KCFormatString(u"%s %.0f", u"Geschoßhöhe:", access.m_storey_h);
    texts[3] = KCFormatString(u"%s %.0f", u"Stufendicke:", access.m_step_d);
    // Without a profile, the label gets an empty designation.
    const char16_t* profile = access.m_profile ? access.m_profile->m_designation : u"";
    texts[4] = KCFormatString(u"%s %s", u"Profil:", profile);
    // Column starts are in paper mm, multiplied by n; all texts stand on one row 1 mm up.
    static constexpr double kColumns[5] = {2.0, 40.0, 80.0, 110.0, 140.0};
    for (int i = 0; i < 5; ++i)
        block->AddTextLeft(ID_LAYER_PAGE, kColumns[i] * n, 1.0 * n, m_text_18, texts[i].c_str());

    // Extents are taken while the page attribute is still set. Inserted at page_w - w, the strip,
    // which starts at x 0, ends at the page's right edge.
    CalcBlockExtents(block, n, -1, 0.0, 0.0, 0.0);
    block->m_attribute = ID_LAYER_DEFPOINTS;
    page->AddInsertBlock(block, page_w - w, 0.0, 0.0, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Steps and walking lines

void IDStairData::AddStepsAndWalkingLine(BCDrawBlock* block, const IDPlanRecord& plan, int plan_type, int option6)
{
    const int L = ID_LAYER_FLOORPLAN_STAIR;
    const BCArcLine* s1 = plan.m_side_line_1;
    const BCArcLine* s2 = plan.m_side_line_2;
    // Both side lines are required, because the step edges and numbers come from them.
    if (!block || !s1 || !s2)
        return;
    block->AddArcLine(s2, L, m_pen_c7_w025);
    block->AddArcLine(s1, L, m_pen_c7_w025);
    // Joining corresponding points of the two side lines gives the step edges, up to the shorter
    // point count; the two ends are then joined to close the last step.
    for (int i = 0; i < s2->m_point_cnt && i < s1->m_point_cnt; ++i)
        Line(block, s2->m_points[i].x, s2->m_points[i].y, s1->m_points[i].x, s1->m_points[i].y, L, m_pen_c7_w025);
    Line(block, s2->m_end_x, s2->m_end_y, s1->m_end_x, s1->m_end_y, L, m_pen_c7_w025);
    // Only the second dashed path is tested here; the first is checked in the loop, so if either
    // is missing no dashed edges are drawn.
    if (const BCArcLine* d1 = plan.m_dashed_edge_line_1; const BCArcLine* d2 = plan.m_dashed_edge_line_2) {
        for (int i = 0; d1 && i < d2->m_point_cnt && i < d1->m_point_cnt; ++i)
            Line(block, d2->m_points[i].x, d2->m_points[i].y, d1->m_points[i].x, d1->m_points[i].y, L,
                 m_pen_c7_dashed);
    }

    if (plan_type == 0) {
        for (int k = 0; k < plan.m_nwlines && k < 3; ++k) {
            const BCArcLine* wl = plan.m_walking_lines[k];
            if (!wl)
                continue;
            BCArcLine copy;
            // The path is drawn from a copy with room added, so cutting and extending leave the
            // record's path as it is.
            iddraw::CopyWithRoom(*wl, copy, 4);
            // The first point is dropped. Each line but the last loses its last point too, and so
            // does the last line when the walking line is cut; an uncut last line runs on to its
            // stored end.
            if (copy.m_point_cnt > 0)
                copy.CutAtFirstPoint();
            const bool last = k == plan.m_nwlines - 1;
            if (plan.m_walking_line_cut || !last)
                copy.CutAtLastPoint();
            else
                copy.LineTo(plan.m_walking_line_end[k][0], plan.m_walking_line_end[k][1]);
            block->AddArcLine(&copy, L, m_pen_c7_w018);
            // Small circles mark the inner points, a larger one the start, and an arrow the end.
            for (int i = 1; i < copy.m_point_cnt; ++i)
                block->AddCircle(L, copy.m_points[i].x, copy.m_points[i].y, 15.0, m_pen_c7_w018);
            block->AddCircle(L, copy.m_start_x, copy.m_start_y, 40.0, m_pen_c7_w018);
            iddraw::Arrow(block, copy.m_end_x, copy.m_end_y, copy.m_end_angle, L, m_pen_c7_w018);
        }
    }

    // Step numbers, a quarter of the way from the second side line to the first. Where the
    // steps are too narrow on paper for their frames side by side, a number takes the row beside
    // its place across the step, and where that is not enough either, all take a smaller size.
    std::vector<IDNumberSpot> spots;
    for (int i = 0; i < s1->m_point_cnt; ++i) {
        double ax, ay, bx, by, cx, cy, dx, dy;
        PointOrEnd(*s1, i, ax, ay);
        PointOrEnd(*s1, i + 1, bx, by);
        PointOrEnd(*s2, i, cx, cy);
        PointOrEnd(*s2, i + 1, dx, dy);
        const double m1x = (ax + bx) / 2.0, m1y = (ay + by) / 2.0;
        const double m2x = (cx + dx) / 2.0, m2y = (cy + dy) / 2.0;
        // The number goes three quarters of the way from the first side's midpoint to the
        // second's: midpoints (0, 0) and (1000, 0) put it at (750, 0).
        const double x = (m1x + 3.0 * m2x) / 4.0, y = (m1y + 3.0 * m2y) / 4.0;
        // A number that can't be added gets no spot.
        if (!block->AddTextCenterBox(L, x, y, m_text_35, Number(i + 1).c_str()))
            continue;
        IDNumberSpot spot;
        spot.text = static_cast<BCDrawTextLeft*>(block->m_list[block->m_count - 1]);
        spot.x = x, spot.y = y;
        const double across = std::hypot(m1x - m2x, m1y - m2y);
        if (across > 1e-6) {
            // Moves run from the second side towards the first; with 1000 across, the number can
            // shift between 50 and 950 from the second side.
            spot.ux = (m1x - m2x) / across, spot.uy = (m1y - m2y) / across;
            // (inside the step: between a twentieth of the way from either side line)
            spot.lo = -0.2 * across, spot.hi = 0.7 * across;
        }
        spots.push_back(spot);
    }
    IDSpreadNumbers(block, m_plan_scale, spots, {m_text_35, m_text_25, m_text_18}, kLabelAir);

    if (plan_type == 0) {
        // Wall lines are drawn per flight only where the plan has walls; the extra wall line also
        // needs its own flag.
        if (plan.m_walls_present) {
            for (int f = 0; f < plan.m_flight_count; ++f)
                block->AddLine(&plan.m_wall_lines[f], ID_LAYER_FLOORPLAN_WALLS, m_pen_c3_w035);
            if (plan.m_extra_wall_present)
                block->AddLine(&plan.m_extra_wall_line, ID_LAYER_FLOORPLAN_WALLS, m_pen_c3_w035);
        }
        if (option6) {
            for (const BCArcLine* p : plan.m_walking_area_lines)
                if (p)
                    block->AddArcLine(p, ID_LAYER_FLOORPLAN_WALKINGAREA, m_pen_c6_dashed);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Construction

void IDStairData::AddConstruction(BCDrawBlock* block, const IDPlanRecord& plan)
{
    if (!block)
        return;
    // Construction type 3 draws stringers for kind 1000 and lateral profiles otherwise; every
    // other type draws beams.
    if (plan.m_construction_type == 3) {
        if (plan.m_kind == 1000)
            AddStringers(block, plan);
        else
            AddLateralProfiles(block, plan);
        return;
    }
    AddBeams(block, plan);
}

void IDStairData::AddStringers(BCDrawBlock* block, const IDPlanRecord& plan)
{
    const int L = ID_LAYER_FLOORPLAN_BEAMS;
    const BCArcLine* first = plan.m_stringer_paths[0];
    const BCArcLine* second = plan.m_stringer_paths[1];
    if (!first || !second)
        return;
    const double w = plan.m_stringer_width;
    const double d = plan.m_dir;
    const int nf = plan.m_flight_count;
    // A width below the inner radius counts as round. The first path is then offset by w d / 2
    // before the second edge goes a further -d w, and numbering follows the element lengths.
    const bool round = w < plan.m_inner_r;

    BCArcLine a(*first);
    if (round)
        a.Offset(w * d * 0.5);
    BCArcLine b(a);
    b.Offset(-d * w);
    block->AddArcLine(&a, L, m_pen_c5_w025);
    block->AddArcLine(&b, L, m_pen_c5_w025);
    if (round) {
        int number = nf + 1;
        // Each element longer than 0.1 takes the next number, counting from nf + 1.
        for (int i = 0; i < b.m_cnt; ++i) {
            const BCArcLineElement& e = b.m_elements[i];
            if (e.Length() > 0.1) {
                double x, y;
                ElementMid(e, x, y);
                AddConstructionLabel(block, x, y, e.sx, e.sy, e.ex, e.ey, number++);
            } else if (nf == 3 && i == 2) {
                --number;
            }
        }
    } else {
        // Otherwise every second element is numbered: elements 0, 2 and 4 of a two-flight stair
        // get 3, 4 and 5.
        for (int i = 0; i < b.m_cnt; i += 2) {
            const BCArcLineElement& e = b.m_elements[i];
            double x, y;
            ElementMid(e, x, y);
            AddConstructionLabel(block, x, y, e.sx, e.sy, e.ex, e.ey, i / 2 + nf + 1);
        }
    }

    // The second stringer is drawn as given together with an offset copy; its elements 0, 2 and 4
    // get 1, 2 and 3, below the first stringer's numbers.
    BCArcLine c(*second);
    c.Offset(-d * w);
    block->AddArcLine(second, L, m_pen_c5_w025);
    block->AddArcLine(&c, L, m_pen_c5_w025);
    for (int i = 0; i < second->m_cnt; i += 2) {
        const BCArcLineElement& e = second->m_elements[i];
        double x, y;
        ElementMid(e, x, y);
        AddConstructionLabel(block, x, y, e.sx, e.sy, e.ex, e.ey, i / 2 + 1);
    }
}

void IDStairData::AddLateralProfiles(BCDrawBlock* block, const IDPlanRecord& plan)
{
    const KILateralUPN* upn = plan.m_lat_upn;
    if (!upn)
        return;
    const int L = ID_LAYER_FLOORPLAN_BEAMS;
    const int nf = plan.m_flight_count;
    for (int f = 0; f < nf; ++f) {
        // Plan side 0 is the outer stringer, side 1 the inner one.
        for (int side = 0; side < 2; ++side) {
            const int upn_side = side == 0 ? 1 : 0;
            const BCLine* e1 = upn->GetTopLine(upn_side, f, 0);
            const BCLine* e2 = upn->GetTopLine(upn_side, f, 1);
            if (!e1 || !e2)
                continue;
            block->AddLine(e1, L, m_pen_c5_w025);
            block->AddLine(e2, L, m_pen_c5_w025);
            Line(block, e1->m_x1, e1->m_y1, e2->m_x1, e2->m_y1, L, m_pen_c5_w025);
            Line(block, e1->m_x2, e1->m_y2, e2->m_x2, e2->m_y2, L, m_pen_c5_w025);
            // The label goes at the mean of the four end points.
            const double x = (e1->m_x1 + e1->m_x2 + e2->m_x1 + e2->m_x2) / 4.0;
            const double y = (e1->m_y1 + e1->m_y2 + e2->m_y1 + e2->m_y2) / 4.0;
            // Inner profiles take 1 to nf and outer ones nf + 1 to 2 nf, so two flights give 1, 2
            // inside and 3, 4 outside.
            const int number = side == 0 ? nf + f + 1 : f + 1;
            AddConstructionLabel(block, x, y, e1->m_x1, e1->m_y1, e1->m_x2, e1->m_y2, number);
        }
    }
}

void IDStairData::AddConstructionLabel(BCDrawBlock* block, double x, double y, double x1, double y1, double x2,
                                       double y2, int number)
{
    const std::u16string text = Number(number);
    // No block, or no text added, means no label.
    if (!block || !block->AddTextCenterBox(ID_LAYER_FLOORPLAN_BEAMS, x, y, m_text_50, text.c_str()))
        return;
    auto* label = static_cast<BCDrawTextLeft*>(block->m_list[block->m_count - 1]);
    const double run = std::hypot(x2 - x1, y2 - y1);
    // A zero-length line or a missing style leaves the label where it was added. Otherwise it may
    // move along the line up to 0.4 of the line's length either way.
    if (run < 1e-6 || !m_text_50)
        return;
    PlaceLabel(block, label, x, y, (x2 - x1) / run, (y2 - y1) / run, 0.4 * run, ID_LAYER_FLOORPLAN_BEAMS,
               m_pen_c5_w018, 1);
}

int IDStairData::PlaceLabel(BCDrawBlock* block, BCDrawTextLeft* label, double x, double y, double ux, double uy,
                            double reach, int layer, BCDrawStyle* pen, int texts_only)
{
    const int n = m_plan_scale;
    const std::u16string text(label->m_text);
    // The texts drawn so far (the dimensions find their rows later), a boxed one by its frame.
    std::vector<IDTextBox> texts, framed;
    // Frames of the other text objects go into framed and their text boxes into texts; the label
    // itself and objects of other kinds are left out.
    for (const IDTextBox& t : IDCollectLabelFrames(block, n)) {
        if (t.object == label || t.object->m_kind < BC_DRAW_TEXT_LEFT || t.object->m_kind > BC_DRAW_TEXT_CENTER_BOX)
            continue;
        framed.push_back(t);
    }
    for (const IDTextBox& t : IDCollectTextBoxes(block, n))
        if (t.object != label && t.object->m_kind >= BC_DRAW_TEXT_LEFT && t.object->m_kind <= BC_DRAW_TEXT_CENTER_BOX)
            texts.push_back(t);
    // The height is in drawing units, and the search moves in half-heights: at size 5 and n = 20,
    // h = 100 and the steps are 50.
    const double h = (label->m_style ? label->m_style->m_size : 0.0) * n;
    const auto frame_clear = [&](double cx, double cy) {
        const IDTextBox frame = IDTextFrameAt(text, cx, cy, h);
        for (const IDTextBox& t : framed)
            if (IDTextBoxesOverlap(frame, t, -kLabelAir * n))
                return false;
        return true;
    };
    const auto put = [&](double cx, double cy) { label->m_x = cx, label->m_y = cy; };
    const double step = 0.5 * h;
    // Along its line, the nearest place where its frame stands clear.
    for (int k = 0; k * step <= reach; ++k)
        for (double s : {k * step, -k * step})
            if (frame_clear(x + ux * s, y + uy * s)) {
                // Returns 0 when placed on its line, trying 0, +step, -step, +2 step and so on up
                // to reach.
                put(x + ux * s, y + uy * s);
                return 0;
            }
    // Beside its line, the nearest such place (at most six text heights off), with a short
    // leader line from its place on the line to its frame.
    struct Place {
        double s, d, far;
    };
    // Candidates lie along (s) and across (d) the line, up to 12 half-heights to either side; the
    // stable sort by distance keeps generation order among equal distances.
    std::vector<Place> places;
    for (int j = 1; j <= 12; ++j)
        for (int k = 0; k * step <= reach; ++k)
            for (double s : {k * step, -k * step})
                for (double d : {j * step, -j * step})
                    places.push_back({s, d, std::hypot(s, d)});
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.far < b.far; });
    for (const Place& p : places) {
        const double ax = x + ux * p.s, ay = y + uy * p.s;
        // Across is the line's direction turned a quarter, (-uy, ux), times d.
        const double cx = ax - uy * p.d, cy = ay + ux * p.d;
        if (!frame_clear(cx, cy))
            continue;
        put(cx, cy);
        double hw = 0.0, hh = 0.0;
        BCDrawTextCenterBox::FrameHalfExtents(label->m_text, h, hw, hh);
        const double dx = ax - cx, dy = ay - cy;
        // f scales the way from frame centre to line point down to the frame's edge. Half extents
        // of 100 by 40 with the point 150 off along y give f = 40 / 150, so the leader stops 40
        // from the centre. An f of 1 or more puts the point inside the frame, so no leader is
        // drawn.
        const double f = std::min(std::fabs(dx) > 1e-9 ? hw / std::fabs(dx) : 1e300,
                                  std::fabs(dy) > 1e-9 ? hh / std::fabs(dy) : 1e300);
        if (f < 1.0)
            Line(block, ax, ay, cx + dx * f, cy + dy * f, layer, pen);
        // Returns 1 when placed beside its line, with a leader where needed.
        return 1;
    }
    if (!texts_only)
        return -1;
    // A cramped plan: the nearest place along the line where its text stands 1 mm clear of the
    // texts.
    for (int k = 0; k * step <= reach; ++k)
        for (double s : {k * step, -k * step}) {
            const double cx = x + ux * s, cy = y + uy * s;
            // (a boxed text stands half its height lower)
            const IDTextBox box = IDTextBoxAt(text, cx, cy - 0.73 * h, std::numbers::pi / 2, h, 0);
            bool clear = true;
            for (const IDTextBox& t : texts)
                clear = clear && !IDTextBoxesOverlap(box, t, -0.5 * n);
            if (clear) {
                put(cx, cy);
                return 0;
            }
        }
    // Returns -1 when nothing is found; the label keeps the place it was added at.
    return -1;
}

void IDStairData::AddBeams(BCDrawBlock* block, const IDPlanRecord& plan)
{
    const int L = ID_LAYER_FLOORPLAN_BEAMS;
    const int nf = plan.m_flight_count;
    const int type = plan.m_construction_type;
    // A beam is its two edge lines closed at both ends; with either line missing it draws nothing.
    auto beam = [&](const BCLine* const (&lines)[2], int number) {
        const BCLine* e1 = lines[0];
        const BCLine* e2 = lines[1];
        if (!e1 || !e2)
            return;
        block->AddLine(e1, L, m_pen_c5_w025);
        block->AddLine(e2, L, m_pen_c5_w025);
        Line(block, e1->m_x1, e1->m_y1, e2->m_x1, e2->m_y1, L, m_pen_c5_w025);
        Line(block, e1->m_x2, e1->m_y2, e2->m_x2, e2->m_y2, L, m_pen_c5_w025);
        // Edge points pair up to the shorter count. Type 2 joins each pair by a cross line. Types
        // 0 and 1 take pairs k, k + 1 and draw both diagonals and both cross lines, leaving any
        // odd last point over. Other types draw no inner lines.
        const int m = std::min(e1->m_npoints, e2->m_npoints);
        if (e1->m_points && e2->m_points) {
            const BCLinePoint* p = e1->m_points;
            const BCLinePoint* q = e2->m_points;
            if (type == 2) {
                for (int k = 0; k < m; ++k)
                    Line(block, p[k].x, p[k].y, q[k].x, q[k].y, L, m_pen_c5_w025);
            } else if (type == 0 || type == 1) {
                for (int k = 0; k + 1 < m; k += 2) {
                    Line(block, q[k].x, q[k].y, p[k + 1].x, p[k + 1].y, L, m_pen_c5_w025);
                    Line(block, p[k].x, p[k].y, q[k + 1].x, q[k + 1].y, L, m_pen_c5_w025);
                    Line(block, p[k].x, p[k].y, q[k].x, q[k].y, L, m_pen_c5_w025);
                    Line(block, p[k + 1].x, p[k + 1].y, q[k + 1].x, q[k + 1].y, L, m_pen_c5_w025);
                }
            }
        }
        // The label goes halfway between the first line's start and the second's end and can move
        // along the first line.
        AddConstructionLabel(block, (e1->m_x1 + e2->m_x2) / 2.0, (e1->m_y1 + e2->m_y2) / 2.0, e1->m_x1, e1->m_y1,
                             e1->m_x2, e1->m_y2, number);
    };
    for (int f = 0; f < nf; ++f) {
        beam(plan.m_beam_lines_0[f], nf + f + 1);
        if (f >= 1 && plan.m_landing_joint_length[f - 1] > 0.0) {
            for (const BCLine* j : plan.m_landing_joint_lines[f - 1])
                if (j)
                    block->AddLine(j, L, m_pen_c5_w025);
        }
        beam(plan.m_beam_lines_1[f], f + 1);
    }
}
