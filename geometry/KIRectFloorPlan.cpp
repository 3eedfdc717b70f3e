/*
 * Computes the plan lines of a stair with rectangular steps from its shapes, dimensions and
 * walking lines. Create binds the stair and takes the centre of its outlines. CalcFloorPlan then
 * fills an Input from the stair's values and runs the base-class steps in a fixed order:
 * construction values, wall lines, bottom line, middle line and cross positions. It follows them
 * with the walking-line end line, the landing lines and the walking-area lines. The plan keeps
 * pointers into the bound stair (m_stair, m_wline_ends, m_wlines), and m_valid is 1 only after a
 * full run.
 */
#include "geometry/KIRectFloorPlan.h"

#include <algorithm>

#include "model/ACRectStair.h"

namespace {

// Length given to the landing lines reset at the start of each computation, and added to every
// landing distance in LandingLines.
constexpr double kOverlap = 0.0001;

}  // namespace

int KIRectFloorPlan::Create(const ACRectStair& stair)
{
    m_stair = &stair;
    // The centre is taken only here, so CalcFloorPlan called on its own reuses the centre from the
    // last Create.
    stair.m_shapes.GetCenter(m_cx, m_cy);
    return CalcFloorPlan();
}

int KIRectFloorPlan::CalcFloorPlan()
{
    // Cleared first so that a run ending in -1 leaves the plan marked invalid; it is set to 1 only
    // on the last step.
    m_valid = 0;
    if (!m_stair)
        return -1;
    const ACRectStair& st = *m_stair;
    const ACRectStairShapes& sh = st.m_shapes;
    const ACRectStairDim& dim = st.m_dim;
    const ACRectStairInfo& info = st.m_info;
    const ACConstr& c = st.m_constr;
    // Any direction of 1 or more gives 1, anything else (0 included) gives -1; d is the sign of
    // the walking-area offsets below.
    const int d = info.m_direction >= 1 ? 1 : -1;

    // Resets every landing line to a tiny line at the origin, so lines that LandingLines leaves
    // unset for this flight and landing count do not keep an earlier run's values.
    for (BCLine& l : m_landing_corner_lines)
        l.SetFromPointAngleLength(0.0, 0.0, 0.0, kOverlap);
    for (BCLine& l : m_landing_join_lines)
        l.SetFromPointAngleLength(0.0, 0.0, 0.0, kOverlap);
    TakeShapes(sh, c, dim.m_a);
    m_turn_rad[0] = dim.m_a_rad[0];
    m_turn_rad[1] = dim.m_a_rad[1];
    // Slot i points at the i-th group of three values in the stair's array, indices 3i to 3i + 2.
    for (int i = 0; i < 4; ++i)
        m_wline_ends[i] = st.m_wline_ends + 3 * i;

    Input in;
    in.dir = d;
    in.nflights = sh.m_nflights;
    in.walls = info.m_use_walls;
    in.dwall = dim.m_dwall;
    in.width = dim.m_w;
    in.length = dim.m_l;
    in.ovl_wall = dim.m_common_overlap;
    in.btm2_overlap = dim.m_common_overlap;
    in.inner_fllim = info.m_inner_fllim[0];
    in.outer_fllim = info.m_outer_fllim[0];
    in.constr = &c;
    in.middle = &sh.m_cross_line;
    ConstructionValues(in);
    WallLines(in);
    m_bottom_line.SetFromPoints(sh.m_inner_steps.m_start_x, sh.m_inner_steps.m_start_y, sh.m_outer_steps.m_start_x,
                                sh.m_outer_steps.m_start_y);
    MoveBottomLine(in);
    m_top_line.SetFromPoints(sh.m_inner_steps.m_end_x, sh.m_inner_steps.m_end_y, sh.m_outer_steps.m_end_x,
                             sh.m_outer_steps.m_end_y);
    // On failure the bottom and top lines already set stay, but m_valid remains 0.
    if (MiddleLine(in) != 0)
        return -1;

    // The end line of the last walking line, started afresh on every computation.
    m_nwlines = std::clamp(info.m_nwlines, 0, 3);
    // With no walking lines the last index is still 0; with three it is 2.
    const int last = std::max(0, m_nwlines - 1);
    const KCPointAL& wl = st.m_wlines[last];
    m_wline_end_line.SetFromPointAngleLength(wl.m_end_x, wl.m_end_y, wl.m_end_angle, 0.0);
    m_wline_end_present = 0;
    if (wl.m_point_cnt > 0) {
        const BCArcLinePoint& q = wl.m_points[wl.m_point_cnt - 1];
        // With no positive last going the line runs from the last point to the walking line's end.
        // Otherwise it runs to the stored end x / end y of that line; for last = 1 these are array
        // entries 7 and 10.
        if (dim.m_glast <= 0.0)
            m_wline_end_line.SetFromPoints(q.x, q.y, wl.m_end_x, wl.m_end_y);
        else
            m_wline_end_line.SetFromPoints(q.x, q.y, st.m_wline_ends[6 + last], st.m_wline_ends[9 + last]);
        m_wline_end_present = 1;
    }

    CrossPositions(in);
    m_nlandings = info.m_nlandings;
    LandingLines();

    m_flight_count = sh.m_nflights;
    m_constr = &c;
    for (int i = 0; i < 3; ++i)
        m_wlines[i] = &st.m_wlines[std::clamp(i, 0, std::max(0, m_nwlines - 1))];

    sh.GetOffsetWLine(d, in.inner_fllim, m_walking_area_lines[0]);
    BCArcLine& outer = m_walking_area_lines[1];
    outer.CopyElements(sh.m_outer_steps);
    // The copied outer front path keeps its elements but not its points before it is offset,
    // against the sign of d, by the outer limit.
    outer.m_point_cnt = 0;
    outer.Offset(-d * in.outer_fllim);
    m_valid = 1;
    return 0;
}

void KIRectFloorPlan::LandingLines()
{
    const ACRectStair& st = *m_stair;
    const ACRectStairShapes& sh = st.m_shapes;
    const ACRectStairDim& dim = st.m_dim;
    const BCArcLine& outer = sh.m_outer_steps;
    // Point counts of the first two walking lines, 0 for a line that is absent; they index the
    // outer front path below, where an index out of range (p = 0 gives -1) falls back to the
    // path's end.
    const int p = m_nwlines >= 1 ? st.m_wlines[0].m_point_cnt : 0;
    const int q = m_nwlines >= 2 ? st.m_wlines[1].m_point_cnt : 0;
    // Point k of the outer front path, its end where it has no point k.
    auto point = [&outer](int k, double& x, double& y) {
        if (k >= 0 && k < outer.m_point_cnt) {
            x = outer.m_points[k].x;
            y = outer.m_points[k].y;
        } else {
            x = outer.m_end_x;
            y = outer.m_end_y;
        }
    };
    // A landing distance; a negative one stands for the going of the walking line that meets
    // that corner.
    static constexpr int kWLineOfCorner[4] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i)
        m_dlnd[i] = dim.m_dlnd[i] >= 0.0 ? dim.m_dlnd[i] : dim.m_going_of_wline[kWLineOfCorner[i]];
    // back and forward differ only in the sign of the length given to SetLength.
    auto back = [&sh](BCLine& l, int corner, double len) {
        l.SetFromPointAngleLength(sh.m_plan_x[corner], sh.m_plan_y[corner], sh.m_plan_dir[corner], 0.0);
        l.SetLength(-len);
    };
    auto forward = [&sh](BCLine& l, int corner, double len) {
        l.SetFromPointAngleLength(sh.m_plan_x[corner], sh.m_plan_y[corner], sh.m_plan_dir[corner], 0.0);
        l.SetLength(len);
    };
    auto join_to_corner = [&](BCLine& l, int k, int corner) {
        double x, y;
        point(k, x, y);
        l.SetFromPoints(x, y, sh.m_plan_x[corner], sh.m_plan_y[corner]);
    };
    auto join_from_corner = [&](BCLine& l, int corner, int k) {
        double x, y;
        point(k, x, y);
        l.SetFromPoints(sh.m_plan_x[corner], sh.m_plan_y[corner], x, y);
    };

    const int nf = sh.m_nflights;
    if (nf == 1 && m_nwlines == 2) {
        const BCLine& f1 = sh.m_outer_fl[0];
        m_landing_corner_lines[0].SetFromPointAngleLength(f1.m_x1, f1.m_y1, f1.m_angle, 0.0);
        m_landing_corner_lines[0].SetLength(dim.m_ld);
        forward(m_landing_corner_lines[1], 0, dim.m_lw);
    } else if (nf == 2 || (nf == 3 && m_nlandings == 1) || (nf == 3 && m_nlandings == 2)) {
        back(m_landing_corner_lines[0], 0, m_dlnd[0] + kOverlap);
        forward(m_landing_corner_lines[1], 1, m_dlnd[1] + kOverlap);
        if (nf == 3 && m_nlandings == 2) {
            back(m_landing_corner_lines[2], 2, m_dlnd[2] + kOverlap);
            forward(m_landing_corner_lines[3], 3, m_dlnd[3] + kOverlap);
            join_from_corner(m_landing_join_lines[2], 3, p + q);
        }
    } else {
        // Other flight and landing counts keep the reset lines and set no join lines.
        return;
    }
    join_to_corner(m_landing_join_lines[0], p - 1, 0);
    join_from_corner(m_landing_join_lines[1], 1, p);
}
