/*
 * Fills an IDPlanRecord with the plan geometry of a stair access. Derive first resets the record,
 * then returns 0 when the access is not valid or holds neither stair kind. Otherwise it takes the
 * lines both plan kinds share through TakeCommon, then those of its own kind: an ACStair gives
 * kind 1000 with one walking line, and an ACRectStair gives kind 2000 with one to three. Several
 * fields are pointers into the access's floor plan, its construction or the stair, so they are
 * only good while those live.
 */
#include "drawdata/IDPlanRecord.h"

#include <algorithm>
#include <cmath>

#include "geometry/KIStairAccess.h"
#include "model/ACConstr.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"

namespace {

// What both kinds of plan geometry hold alike.
void TakeCommon(IDPlanRecord& r, const KIFloorPlanBase& fp)
{
    r.m_side_line_1 = fp.m_step_paths[0];
    r.m_side_line_2 = fp.m_step_paths[1];
    r.m_dashed_edge_line_1 = fp.m_step_paths[2];
    r.m_dashed_edge_line_2 = fp.m_step_paths[3];
    r.m_walls_present = fp.m_walls_present;
    r.m_extra_wall_line.CopyGeometry(fp.m_wall_end_along);
    r.m_extra_wall_present = fp.m_wall_ends_present;
    // The per-flight arrays hold three entries, so the count is kept within 0 to 3.
    r.m_flight_count = std::clamp(fp.m_flight_count, 0, 3);
    r.m_construction_type = fp.m_construction_type;
    // 1 when the floor plan has no walking-line end line, 0 when it has one.
    r.m_walking_line_cut = fp.m_wline_end_present ? 0 : 1;
    for (int f = 0; f < 3; ++f) {
        r.m_wall_lines[f].CopyGeometry(fp.m_wall_lines[f]);
        // The outer and inner flight-line arrays may be absent; then these lines keep the values
        // of the reset record.
        if (fp.m_outer_fl)
            r.m_flight_lines[f].CopyGeometry(fp.m_outer_fl[f]);
        if (fp.m_inner_fl)
            r.m_flight_lines_b[f].CopyGeometry(fp.m_inner_fl[f]);
        r.m_flight_dim_distance[f] = fp.m_wall_dist[f];
        r.m_wall_distance_lines[f].CopyGeometry(fp.m_wall_cross_lines[f]);
        r.m_side_dim_lines_a[f].CopyGeometry(fp.m_inner_cross_lines[f]);
        r.m_side_dim_lines_b[f].CopyGeometry(fp.m_outer_cross_lines[f]);
        r.m_construction_dim_lines_a[f].CopyGeometry(fp.m_inner_profile_lines[f]);
        r.m_construction_dim_lines_b[f].CopyGeometry(fp.m_outer_profile_lines[f]);
    }
    r.m_flight_side_lines[0].CopyGeometry(fp.m_bottom_line);
    r.m_flight_side_lines[1].CopyGeometry(fp.m_middle_line);
    r.m_flight_side_lines[2].CopyGeometry(fp.m_top_line);
    r.m_walking_line_dim_lines[0].CopyGeometry(fp.m_inner_limit_line);
    r.m_walking_line_dim_lines[1].CopyGeometry(fp.m_outer_limit_line);
    r.m_plan_dim_lines[3].CopyGeometry(fp.m_wall_end_along);
    r.m_plan_dim_lines[4].CopyGeometry(fp.m_wall_end_across);
    // The two wall-end dimensions along and across share one presence flag.
    r.m_plan_dim_present[3] = r.m_plan_dim_present[4] = fp.m_wall_ends_present;
    r.m_plan_dim_lines[5].CopyGeometry(fp.m_wline_end_line);
    r.m_plan_dim_present[5] = fp.m_wline_end_present;

    // Beam, landing-joint and stringer fields point into the construction and are set only when
    // there is one; otherwise they stay as the reset left them.
    if (const ACConstr* c = fp.m_constr) {
        for (int f = 0; f < 3; ++f) {
            r.m_beam_lines_0[f][0] = &c->m_beam_c[f];
            r.m_beam_lines_0[f][1] = &c->m_beam_d[f];
            r.m_beam_lines_1[f][0] = &c->m_beam_a[f];
            r.m_beam_lines_1[f][1] = &c->m_beam_b[f];
        }
        for (int k = 0; k < 2; ++k) {
            r.m_landing_joint_lines[k][0] = &c->m_ext_c[k];
            r.m_landing_joint_lines[k][1] = &c->m_ext_d[k];
            // A joint with a negative owner gets length 0; otherwise its length is the absolute
            // length of its c line.
            r.m_landing_joint_length[k] = c->m_ext_owner[k] >= 0 ? std::fabs(c->m_ext_c[k].m_length) : 0.0;
        }
        r.m_stringer_paths[0] = &c->m_lat_inner;
        r.m_stringer_paths[1] = &c->m_lat_outer;
        r.m_stringer_width = c->ProfileWidth();
    }
}

}  // namespace

int IDPlanRecord::Derive(const KIStairAccess& access)
{
    *this = IDPlanRecord();
    if (!access.Valid())
        return 0;
    // Any direction below 1 counts as -1.
    m_dir = access.m_dir >= 1 ? 1 : -1;
    // The ACStair is tried first, so an access that holds both kinds is read as kind 1000.
    if (const ACStair* st = access.m_stair) {
        const KIFloorPlan& fp = access.m_floor_plan;
        m_kind = 1000;
        TakeCommon(*this, fp);
        m_nwlines = 1;
        m_walking_lines[0] = fp.m_walking_line;
        m_walking_line_end[0][0] = fp.m_wline_end_line.m_x2;
        m_walking_line_end[0][1] = fp.m_wline_end_line.m_y2;
        m_inner_r = fp.m_inner_r;
        m_walking_area_lines[0] = &fp.m_walking_area_lines[0];
        m_walking_area_lines[1] = &fp.m_walking_area_lines[1];
        m_plan_dim_lines[0].CopyGeometry(fp.m_bottom_copy);
        m_plan_dim_lines[1].CopyGeometry(fp.m_top_copy);
        m_plan_dim_present[0] = m_plan_dim_present[1] = 1;
        // The outer beams' joining line exists only for the joinings that build it.
        const int joining = st->m_constr.m_bm_outer_joining[0];
        m_plan_dim_lines[2].CopyGeometry(fp.m_outer_join_line);
        m_plan_dim_present[2] = joining == 1 || joining == 2 ? 1 : 0;
        m_walking_line_dim_lines[2].CopyGeometry(fp.m_wline_dist_line);
        return 1;
    }
    const ACRectStair* st = access.m_rect_stair;
    if (!st)
        return 0;
    const KIRectFloorPlan& fp = access.m_rect_floor_plan;
    m_kind = 2000;
    TakeCommon(*this, fp);
    // Clamped to 1..3 so that the loop stays inside the three-entry arrays and the index m_nwlines
    // - 1 below is never negative.
    m_nwlines = std::clamp(fp.m_nwlines, 1, 3);
    for (int i = 0; i < m_nwlines; ++i) {
        m_walking_lines[i] = fp.m_wlines[i];
        // m_wline_ends holds four groups of three, one entry per walking line: landing x, landing
        // y, end x, end y. For i = 1 it reads 7 and 10 here, and 1 and 4 for the landing point.
        m_walking_line_end[i][0] = st->m_wline_ends[6 + i];
        m_walking_line_end[i][1] = st->m_wline_ends[9 + i];
        m_landing_points[i][0] = st->m_wline_ends[i];
        m_landing_points[i][1] = st->m_wline_ends[3 + i];
    }
    // When an end line exists, its end point replaces the end that the stair gave for the last
    // walking line.
    if (fp.m_wline_end_present) {
        m_walking_line_end[m_nwlines - 1][0] = fp.m_wline_end_line.m_x2;
        m_walking_line_end[m_nwlines - 1][1] = fp.m_wline_end_line.m_y2;
    }
    for (int i = 0; i < 4; ++i)
        m_landing_dim_lines_a[i].CopyGeometry(fp.m_landing_corner_lines[i]);
    for (int i = 0; i < 3; ++i)
        m_landing_dim_lines_b[i].CopyGeometry(fp.m_landing_join_lines[i]);
    m_walking_area_lines[0] = &fp.m_walking_area_lines[0];
    m_walking_area_lines[1] = &fp.m_walking_area_lines[1];
    m_landing_shape = st->m_info.m_layout;
    m_landing_height[0] = st->m_dim.GetLandingHeight(0);
    m_landing_height[1] = st->m_dim.GetLandingHeight(1);
    // Without a valid lateral UPN, m_lat_upn stays null from the reset.
    if (access.m_lat_upn_valid)
        m_lat_upn = &access.m_lat_upn;
    return 1;
}
