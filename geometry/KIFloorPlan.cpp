/*
 * Builds the plan geometry a stair's floor plan is drawn from: the wall lines, the bottom, middle
 * and top cross lines with their beam and profile pieces, the flight limits and the walking-line
 * lines. KIFloorPlan::Create reads the stair's winding zones and centre, then runs CalcFloorPlan.
 * CalcFloorPlan fills an Input from the stair's dimensions and calls the shared KIFloorPlanBase
 * steps in a fixed order. ConstructionValues sets the width and bottom offset that WallLines and
 * MoveBottomLine read, and WallLines places the first wall line that MiddleLine and CrossPositions
 * extend and intersect. m_valid is set to 1 only after every step has succeeded.
 */
#include "geometry/KIFloorPlan.h"

#include <cmath>
#include <numbers>

#include "model/ACConstr.h"
#include "model/ACShapes.h"
#include "model/ACStair.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Added to the length of a line that must meet another, so that it reaches slightly past the other
// line.
constexpr double kOverlap = 0.0001;  // lines that must meet overlap by this

double Norm(double a) { return BCArcLine::NormAngle(a); }

// A line from a point in a direction with a signed length: a negative one runs backwards from
// the point and ends there.
void SetSigned(BCLine& l, double x, double y, double angle, double length)
{
    // Placed with zero length first, so the signed SetLength alone decides on which side of the
    // point the line lies.
    l.SetFromPointAngleLength(x, y, angle, 0.0);
    l.SetLength(length);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The steps both kinds share

void KIFloorPlanBase::TakeShapes(const ACShapes& sh, const ACConstr& c, const double (&turn_deg)[2])
{
    // The step and overlap paths are kept as pointers to members of the shapes, so the shapes must
    // outlive this object.
    m_turn_deg[0] = turn_deg[0];
    m_turn_deg[1] = turn_deg[1];
    m_step_paths[0] = &sh.m_inner_steps;
    m_step_paths[1] = &sh.m_outer_steps;
    m_step_paths[2] = &sh.m_inner_overlaps;
    m_step_paths[3] = &sh.m_outer_overlaps;
    m_outer_fl = sh.m_outer_fl;
    m_inner_fl = sh.m_inner_fl;
    m_joint_tables[0] = c.m_inner_corner_x;
    m_joint_tables[1] = c.m_inner_corner_y;
    m_joint_tables[2] = c.m_outer_corner_x;
    m_joint_tables[3] = c.m_outer_corner_y;
}

// Resets the offset, width and under-steps flag, then sets them by construction type. Types 1 and
// 3 put the beams beside the steps and add the step gap to the profile width, so profile 60 and
// gap 10 give 70. Type 2 keeps the defaults.
void KIFloorPlanBase::ConstructionValues(const Input& in)
{
    const ACConstr& c = *in.constr;
    m_construction_type = c.m_type;
    m_profile_b = c.ProfileWidth();
    // Only the size of the profile height is used; its sign is dropped.
    m_profile_h = std::fabs(c.m_profile.m_h);
    m_bottom_offset = 0.0;
    m_constr_width = 0.0;
    m_under_steps = 1;
    switch (c.m_type) {
    case 1: {
        switch (c.m_btmtread) {
        case 1:
            m_bottom_offset = 0.0;
            break;
        case 2:
            // Not clamped, unlike the other codes: an overlap larger than the horizontal distance
            // gives a negative offset.
            m_bottom_offset = c.m_bm_btm_dhor - in.btm2_overlap;
            break;
        case 3:
        case 4:
            m_bottom_offset = c.m_dstep_btm > 0.0 ? c.m_dstep_btm : 0.0;
            break;
        default: {
            // The two distances are added and clamped at 0, so 30 and -40 give 0.
            const double sum = c.m_bm_btm_dhor + c.m_dstep_btm;
            m_bottom_offset = sum > 0.0 ? sum : 0.0;
            break;
        }
        }
        m_under_steps = 0;
        m_constr_width = m_profile_b + c.m_dstep_beam;
        break;
    }
    case 3:
        m_under_steps = 0;
        m_constr_width = m_profile_b + c.m_dstep_beam;
        break;
    case 2:
        break;
    default:
        if (c.m_btmtread == 2 || c.m_btmtread == 5)
            m_bottom_offset = c.m_bm_btm_dhor;
        break;
    }
}

void KIFloorPlanBase::WallLines(const Input& in)
{
    m_walls_present = in.walls ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        m_wall_dist[i] = in.walls ? in.dwall[i] : m_constr_width;
    BCLine& w1 = m_wall_lines[0];
    w1.CopyGeometry(m_outer_fl[0]);
    // The sign -dir makes the run direction decide on which side of the outer flight line the wall
    // lies.
    w1.MoveParallel(-in.dir * m_wall_dist[0]);
    m_wall_ends_present = m_walls_present;
    if (!m_walls_present)
        return;
    // The start is cut back by ovl_wall while the end is kept. The along line then covers the
    // removed part backwards, plus kOverlap. The across line spans the wall distance plus the
    // first flight's width.
    w1.SetLengthKeepEnd(w1.m_length - in.ovl_wall);
    m_wall_end_along.SetFromPointAngleLength(w1.m_x1, w1.m_y1, Norm(w1.m_angle + kPi), in.ovl_wall + kOverlap);
    m_wall_end_across.SetFromPointAngleLength(w1.m_x1, w1.m_y1, Norm(w1.m_angle + in.dir * kPi / 2.0),
                                              m_wall_dist[0] + in.width[0]);
}

void KIFloorPlanBase::MoveBottomLine(const Input& in)
{
    // This moves the line to the same side as the wall lines, using the offset set by
    // ConstructionValues.
    const double move = -in.dir * m_bottom_offset;
    if (move != 0.0)
        m_bottom_line.MoveParallel(move);
}

// Only a three-flight stair gets a middle line; other stairs return 0. A square turn shifts the
// copy aside, a sharper turn moves its start and a wider turn moves its end. The result is -1 when
// the perpendicular finds no intersection.
int KIFloorPlanBase::MiddleLine(const Input& in)
{
    if (in.nflights != 3)
        return 0;
    BCLine& m = m_middle_line;
    m.CopyGeometry(*in.middle);
    const double a = m_turn_deg[0];
    if (a == 90.0) {
        m.MoveParallel(-in.dir * (in.width[0] + m_wall_dist[0]));
        return 0;
    }
    BCLine aux;
    aux.AllocPoints();
    if (a < 90.0) {
        // Made 20000 long so that the perpendicular reaches the line it has to cut.
        aux.SetFromPointAngleLength(m.m_x1, m.m_y1, Norm(m.m_angle - in.dir * kPi / 2.0), 20000.0);
        BCLine through;
        through.SetFromPointAngleLength(m_wall_lines[0].m_x1, m_wall_lines[0].m_y1, m.m_angle, 1.0);
        const BCLinePoint* p = aux.AddIntersectionPoint(through, 0.0);
        if (!p)
            return -1;
        m.SetStartPoint(p->x, p->y);
        return 0;
    }
    // Reversing makes the end the start that SetStartPoint moves. Both exits reverse again, so the
    // line keeps its direction.
    m.Reverse();
    aux.SetFromPointAngleLength(m.m_x1, m.m_y1, Norm(m.m_angle + in.dir * kPi / 2.0), 20000.0);
    const BCLinePoint* p = aux.AddIntersectionPoint(m_wall_lines[0], 0.0);
    if (!p) {
        m.Reverse();
        return -1;
    }
    m.SetStartPoint(p->x, p->y);
    m.Reverse();
    return 0;
}

// Under the steps, the cross pieces cover the first and last beam distances of the line, with the
// profile width b inward of each. Beside the steps, gaps of m_dstep_beam lie beyond both ends,
// with the profiles beyond the gaps. Every piece runs in the line's direction.
void KIFloorPlanBase::CrossPosition(const Input& in, int k, const BCLine& line)
{
    const ACConstr& c = *in.constr;
    const double b = m_profile_b;
    const double a = line.m_angle;
    BCLine& inner = m_inner_cross_lines[k];
    BCLine& outer = m_outer_cross_lines[k];
    BCLine& inner_p = m_inner_profile_lines[k];
    BCLine& outer_p = m_outer_profile_lines[k];
    if (m_under_steps) {
        inner.CopyGeometry(line);
        inner.SetLength(c.m_dinner_beam[k] + kOverlap);
        outer.CopyGeometry(line);
        // Reverse, shorten and reverse keeps the end point, so the outer piece is the last part of
        // the line.
        outer.Reverse();
        outer.SetLength(c.m_douter_beam[k] + kOverlap);
        outer.Reverse();
        inner_p.SetFromPointAngleLength(inner.m_x2, inner.m_y2, a, b);
        outer_p.SetFromPointAngleLength(outer.m_x1, outer.m_y1, Norm(a + kPi), b);
        outer_p.Reverse();
    } else {
        const double gap = c.m_dstep_beam + kOverlap;
        outer.SetFromPointAngleLength(line.m_x2, line.m_y2, a, gap);
        inner.SetFromPointAngleLength(line.m_x1, line.m_y1, Norm(a + kPi), gap);
        inner.Reverse();
        inner_p.SetFromPointAngleLength(inner.m_x1, inner.m_y1, Norm(a + kPi), b);
        inner_p.Reverse();
        outer_p.SetFromPointAngleLength(outer.m_x2, outer.m_y2, a, b);
    }
    // Runs outward from the line's end by the wall distance of flight k, plus kOverlap.
    if (m_walls_present)
        m_wall_cross_lines[k].SetFromPointAngleLength(line.m_x2, line.m_y2, a, in.dwall[k] + kOverlap);
}

void KIFloorPlanBase::CrossPositions(const Input& in)
{
    const BCLine& btm = m_bottom_line;
    CrossPosition(in, 0, btm);
    // A positive inner_fllim of 50 gives length -49.9999: a line lying before the bottom line's
    // start and ending at it.
    SetSigned(m_inner_limit_line, btm.m_x1, btm.m_y1, btm.m_angle, kOverlap - in.inner_fllim);
    SetSigned(m_outer_limit_line, btm.m_x2, btm.m_y2, btm.m_angle, in.outer_fllim + kOverlap);
    // The walls turn with the flights, each meeting the next at the offset corner.
    for (int t = 0; t + 1 < in.nflights && t < 2; ++t) {
        // For two flights only t 0 runs, and it uses the top line. For three flights, t 0 uses the
        // middle line and t 1 the top line. Wall t grows by e1, and wall t+1 starts at its end,
        // turned by dir times the turn.
        const double turn = m_turn_deg[t] * kPi / 180.0;
        double e2 = 0.0;
        const double e1 = CalcOffsetCornerDistances(turn, m_wall_dist[t], m_wall_dist[t + 1], e2);
        BCLine& w = m_wall_lines[t];
        w.SetLength(w.m_length + e1);
        m_wall_lines[t + 1].SetFromPointAngleLength(w.m_x2, w.m_y2, Norm(m_outer_fl[t].m_angle + in.dir * turn),
                                                    in.length[t + 1] + e2);
        const BCLine& line = t + 2 == in.nflights ? m_top_line : m_middle_line;
        CrossPosition(in, t + 1, line);
    }
}

// ---------------------------------------------------------------------------------------------
// Stairs with winding steps

int KIFloorPlan::Create(const ACStair& stair)
{
    // The stair is kept by pointer; CalcFloorPlan reads everything from it.
    m_stair = &stair;
    m_nzones = stair.GetWindingZoneTable(m_zone_first, m_zone_last, m_zone_middle, m_zone_place, m_zone_index,
                                         m_zone_split);
    stair.m_shapes.GetCenter(m_cx, m_cy);
    return CalcFloorPlan();
}

int KIFloorPlan::CalcFloorPlan()
{
    // Cleared first, so the early -1 return leaves the plan marked invalid.
    m_valid = 0;
    const ACStair& st = *m_stair;
    const ACStairShapes& sh = st.m_shapes;
    const ACStairDim& dim = st.m_dim;
    const ACConstr& c = st.m_constr;
    // Any direction below 1 counts as -1.
    const int d = st.m_info.m_direction >= 1 ? 1 : -1;

    TakeShapes(sh, c, dim.m_a);
    m_inner_r = dim.m_inner_r;
    m_step_d = dim.m_step_d;
    m_shapes_points[0] = sh.m_wl_x1;
    m_shapes_points[1] = sh.m_wl_y1;
    m_shapes_points[2] = sh.m_wl_x2;
    m_shapes_points[3] = sh.m_wl_y2;
    m_bottom_copy.CopyGeometry(sh.m_start_line);
    m_top_copy.CopyGeometry(sh.m_end_line);
    const int joining = c.m_bm_outer_joining[0];
    if (joining == 1 || joining == 2) {
        // Through the outer corner of the outer beams' faces, square to the flight it joins.
        const int f = joining == 1 ? 1 : 0;
        // A stored length of 0 is passed on as 0.001.
        const double len = c.m_bm_outer_len[0];
        m_outer_join_line.SetThroughPointAngle(c.m_douter_beam[f], c.m_outer_corner_x[3], c.m_outer_corner_y[3],
                                               Norm(sh.m_outer_fl[f].m_angle - d * kPi / 2.0),
                                               len == 0.0 ? 0.001 : len);
    }

    Input in;
    in.dir = d;
    in.nflights = sh.m_nflights;
    in.walls = st.m_info.m_use_walls;
    in.dwall = dim.m_dwall;
    in.width = dim.m_w;
    in.length = dim.m_l;
    in.ovl_wall = dim.m_ovl_wall;
    in.btm2_overlap = dim.m_overlap;
    in.inner_fllim = dim.m_inner_fllim[0];
    in.outer_fllim = dim.m_outer_fllim[0];
    in.constr = &c;
    in.middle = &sh.m_cross_line;
    // Order matters. WallLines reads the width set here, MoveBottomLine reads the offset, and
    // MiddleLine reads the wall line placed by WallLines.
    ConstructionValues(in);
    WallLines(in);
    // Runs from the start line's first point to the outer steps' start, then is moved by the
    // bottom offset.
    m_bottom_line.SetFromPoints(sh.m_start_line.m_x1, sh.m_start_line.m_y1, sh.m_outer_steps.m_start_x,
                                sh.m_outer_steps.m_start_y);
    MoveBottomLine(in);
    m_top_line.SetFromPoints(sh.m_end_line.m_x1, sh.m_end_line.m_y1, sh.m_outer_steps.m_end_x,
                             sh.m_outer_steps.m_end_y);
    // On failure the cross positions and walking-line lines are not computed.
    if (MiddleLine(in) != 0)
        return -1;

    // Walking-line lines; the end line starts afresh on every computation.
    const ACWLine& wl = st.m_wline;
    const BCArcLine& path = wl;
    m_wline_end_line.SetFromPointAngleLength(path.m_end_x, path.m_end_y, path.m_end_angle, 0.0);
    m_wline_end_present = 0;
    if (wl.m_end_valid) {
        // With a positive m_glast, the line runs from the path end to the shapes' second
        // walking-line point. Otherwise it runs from wl.m_end_x and wl.m_end_y to the path end.
        if (dim.m_glast > 0.0)
            m_wline_end_line.SetFromPoints(path.m_end_x, path.m_end_y, sh.m_wl_x2, sh.m_wl_y2);
        else
            m_wline_end_line.SetFromPoints(wl.m_end_x, wl.m_end_y, path.m_end_x, path.m_end_y);
        m_wline_end_present = 1;
    }
    // Joins the last walking-line point to the end line's start. With no points, it becomes a
    // kOverlap-long piece from the path start toward its end.
    if (wl.m_point_cnt > 0) {
        const BCArcLinePoint& q = wl.m_points[wl.m_point_cnt - 1];
        m_last_point_line.SetFromPoints(q.x, q.y, m_wline_end_line.m_x1, m_wline_end_line.m_y1);
    } else {
        m_last_point_line.SetFromPoints(path.m_start_x, path.m_start_y, path.m_end_x, path.m_end_y);
        m_last_point_line.SetLength(kOverlap);
    }
    m_first_step_present = wl.m_point_cnt >= 2 ? 1 : 0;
    if (m_first_step_present)
        m_first_step_line.SetFromPoints(wl.m_points[0].x, wl.m_points[0].y, wl.m_points[1].x, wl.m_points[1].y);

    CrossPositions(in);
    // The walking line's distance, measured from the inner limit.
    const BCLine& lim = m_inner_limit_line;
    // With inner_fllim 50, the start of the limit line lies 49.9999 before the bottom start. The
    // walking-line distance dwline[0] is measured from that point.
    const bool from_start = in.inner_fllim >= 0.0;
    SetSigned(m_wline_dist_line, from_start ? lim.m_x1 : lim.m_x2, from_start ? lim.m_y1 : lim.m_y2,
              m_bottom_line.m_angle, dim.m_dwline[0]);

    m_flight_count = sh.m_nflights;
    m_constr = &c;
    m_walking_line = &wl;
    m_walking_line_present = 1;
    m_top_to_floor = dim.m_top_to_floor;

    // The walking area is bounded by the walking line offset by the inner and the outer flight
    // limit.
    sh.GetOffsetWLine(d, 0, in.inner_fllim, m_walking_area_lines[0]);
    sh.GetOffsetWLineSimple(in.outer_fllim, d, m_walking_area_lines[1]);
    m_valid = 1;
    return 0;
}
