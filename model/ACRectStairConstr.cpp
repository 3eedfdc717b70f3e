// Last stage of the rectangular stair's recalculation: the construction input, the saddled
// stringers and the hand-over to the railing.

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/ACConstrSaddledStr.h"
#include "model/ACRectStair.h"

namespace {

constexpr double kTol = 1e-6;

// Slope of a flight in radians: rise 180 over going 270 gives about 0.588.
double Pitch(double rise, double going) { return std::atan2(rise, going); }

}  // namespace

int ACRectStair::ConstructStair(int reset_railing, int strings_from_goings)
{
    // Steps must be complete (state 5 or more); otherwise nothing is changed.
    if (m_calc_state < 5)
        return -1;
    // These settings are forced on every build, whatever construction was handed in: a lateral
    // profile, step mounts only for type 3, and profile height 0.
    m_constr.m_lat_profile = 1;
    if (m_constr.m_type != 3)
        m_constr.m_use_step_mount = 0;
    m_constr.m_profile_type10_height = 0.0;
    // Both stringers lose their recalculated mark and edge options before the construction is
    // created.
    m_strings[0].m_recalculated = m_strings[1].m_recalculated = 0;
    ACConstrInput in;
    FillConstrInput(in);
    m_strings[0].m_edge_options = m_strings[1].m_edge_options = 0;
    const int r = m_constr.Create(in);
    // A failed construction returns its own code and leaves the state unchanged, so the railing is
    // not recomputed.
    if (r != 0) {
        OutputErrorMessage(u"CreateConstr() failed");
        return r;
    }
    // A stringer that cannot be built leaves the stair and its railing standing.
    if (m_constr.m_type == 2)
        CalculateNewSaddledStrings(strings_from_goings);
    // The state reaches 6 even when the saddled stringers failed, and the railing's outcome
    // changes only its valid flag.
    m_calc_state = 6;
    CalculateBanister(reset_railing);
    return 0;
}

void ACRectStair::FillConstrInput(ACConstrInput& in) const
{
    in = ACConstrInput();
    in.m_floor_z = m_z0;
    in.m_layout = m_info.m_layout;
    in.m_dir = m_info.m_direction;
    in.m_walls = m_info.m_use_walls;
    in.m_nflights = m_info.m_nflights;
    in.m_nwlines = m_info.m_nwlines;
    in.m_lat_profile = 1;
    in.m_flight_width = m_dim.m_w;
    in.m_turn_deg = m_dim.m_a;
    in.m_step_d = m_dim.m_step_d;
    // For beam types 0 and 2, the wall distance handed on includes each flight's outer beam
    // distance.
    const bool beams_out = m_constr.m_type == 0 || m_constr.m_type == 2;
    for (int i = 0; i < 3; ++i) {
        in.m_dwall[i] = m_dim.m_dwall[i] + (beams_out ? m_constr.m_douter_beam[i] : 0.0);
        in.m_overlap[i] = m_shapes.m_overlaps[i];
        in.m_wline_count[i] = m_wlines[i].m_point_cnt;
    }
    in.m_turn_rad[0] = m_dim.m_a_rad[0];
    in.m_turn_rad[1] = m_dim.m_a_rad[1];
    in.m_inner_r = 0.0;
    // in keeps pointers to this stair's step paths, so it is good only while those shapes are not
    // rebuilt.
    in.m_inner_steps = &m_shapes.m_inner_steps;
    in.m_outer_steps = &m_shapes.m_outer_steps;
    in.m_inner_overlaps = &m_shapes.m_inner_overlaps;
    in.m_outer_overlaps = &m_shapes.m_outer_overlaps;
    in.m_handover = m_shapes.m_handover;
    for (int f = 0; f < 3; ++f) {
        double g[2], r[2];
        // A flight whose going and rise cannot be read keeps the defaults of the fresh input.
        if (m_dim.GetGoingAndRise(f, g, r) < 0)
            continue;  // the construction reports the flight without going
        in.m_going[f] = g[0];
        in.m_pitch[f] = Pitch(r[0], g[0]);
        // Layout 1 takes both parts of flight 0 as slots 0 and 1 and reads no further flight.
        if (f == 0 && m_info.m_layout == 1) {
            in.m_going[1] = g[1];
            in.m_pitch[1] = Pitch(r[1], g[1]);
            break;
        }
    }
    in.m_flight_lines = m_shapes.m_outer_fl;
}

int ACRectStair::CalculateNewSaddledStrings(int strings_from_goings)
{
    // Only a type-2 construction over complete steps builds saddled stringers.
    if (m_constr.m_type != 2 || m_calc_state <= 4)
        return -1;
    // The paths are built apart first: a failure leaves both stringers as they were. The
    // stringers are then finished in place, so that each keeps the room of its last rebuild.
    if (CalcSaddledStringerPaths(m_strings, m_constr) != 0)
        return -1;
    bool wall_height = false;
    // The wall-height flag this call reports is not used; its code becomes every stringer's
    // options.
    const int options = StringerBottomEndCode(m_constr.m_btmtread, false, wall_height);
    const double miter = m_constr.m_str_btm_dmiter;
    for (int side = 0; side < 2; ++side) {
        ACStrings& s = m_strings[side];
        s.m_str_offset = m_constr.ProfileWidth();
        s.m_str_dist = m_constr.m_dstep_beam;
        s.m_dir = m_info.m_direction;
        s.m_profile_mode = 1;
        s.m_no_cut = 1;
        s.m_edge_options = 0;
        s.m_side = side;
        s.m_continuous = 0;
        s.m_tread_d = m_dim.m_step_d;
        s.m_reserved_d = 0.0;
        s.m_base_h = m_z0;
        s.m_storey_h = m_dim.m_storey_h;
        s.m_top_exit = m_dim.m_top_to_floor;
        s.m_floor_offset = m_constr.m_dfloor;
        s.m_lower_dist = m_constr.m_dstep_btm;
        s.m_lower_par_dist = m_constr.m_toptread_strh;
        s.m_upper_dist = 0.0;
        s.m_simple = 0;
        s.m_options = options;
        FinishStringer(s, strings_from_goings, true, m_dim.m_going_of_wline, 0.0, miter);
    }
    return 0;
}

double ACRectStair::GetBanisterStartOffset(int flight, int side) const
{
    const int nf = std::clamp(m_info.m_nflights, 1, 3);
    const int f = std::clamp(flight, 0, nf - 1);
    const int type = m_constr.m_type;
    const double d = m_info.m_direction;
    const double w = m_constr.ProfileWidth();
    double e = 0.0;
    const BCLine* edge = nullptr;
    if (type == 0 || type == 1 || type == 2) {
        edge = side == 0 ? &m_constr.m_beam_a[f] : &m_constr.m_beam_d[f];
        // Type 1 shifts by the step-beam distance plus the profile width, in opposite directions
        // per side. Types 0 and 2 shift by the flight's inner or outer beam distance, signed by
        // the run direction.
        if (type == 1)
            e = side == 0 ? d * (m_constr.m_dstep_beam + w) : -d * (m_constr.m_dstep_beam + w);
        else
            e = side == 0 ? -d * m_constr.m_dinner_beam[f] : d * m_constr.m_douter_beam[f];
    } else if (type == 3) {
        edge = &m_constr.m_lp_lines[side == 0 ? 0 : 2][f];
        e = side == 0 ? d * (m_constr.m_dstep_beam + w) : -d * m_constr.m_dstep_beam;
    } else {
        // Types other than 0..3 have no edge line and give offset 0.
        return 0.0;
    }
    // The start of the stair's own side line is moved square by e: with m_cos 1 and m_sin 0, an e
    // of 40 gives (x1 + 40, y1).
    const BCLine& l = side == 0 ? m_shapes.m_inner_fl[f] : m_shapes.m_outer_fl[f];
    // Square to the line by e (positive to the right).
    const double x = l.m_x1 + e * l.m_cos;
    const double y = l.m_y1 - e * l.m_sin;
    // CalculateBanister adds the negated station to every point of the lateral profile line, so
    // the line's stations count from this start.
    return -edge->GetStationOfXY(x, y);
}

void ACRectStair::CalculateBanister(int reset_railing)
{
    // Without a railing nothing is set, and m_banister_valid keeps its last value.
    if (m_nbanisters <= 0)
        return;
    ACBanister& b = m_banister;
    const int nf = std::clamp(m_info.m_nflights, 1, 3);
    const int dir = m_info.m_direction;
    const int type = m_constr.m_type;
    const int layout = m_info.m_layout;
    b.m_type = 0;
    b.m_stair_code = layout;
    b.m_dir = dir;
    b.m_nflights = nf;
    b.m_corner_angle[0] = m_dim.m_a_rad[0];
    b.m_corner_angle[1] = m_dim.m_a_rad[1];
    b.m_hr_base = m_dim.m_storey_h;
    b.m_mid_offset = RailingCornerWidth(nf, m_dim.m_a, m_dim.m_w);
    b.m_right_corners = RailingSquareTurns(nf, m_dim.m_a);

    for (int k = 0; k < 6; ++k) {
        ACBanisterSidePart& sp = b.m_side_parts[k];
        // Side parts 0..2 are the inner side of flights 0..2 and parts 3..5 the outer side; each
        // starts with square corners and no cut.
        const int f = k % 3;
        sp.m_ban_type = b.m_type;
        sp.m_side = k < 3 ? 0 : 1;
        sp.m_flight = f;
        sp.m_dir = dir;
        sp.m_overlap = sp.m_overlap2 = m_shapes.m_overlaps[f];
        sp.m_step_d = m_dim.m_step_d;
        sp.m_angle0 = sp.m_angle1 = 0.0;
        sp.m_cut_mask = 0;
        // The landing runs between the inner sides of flights 1 and 3.
        sp.m_lnd_start = layout == 5 && (k == 0 || k == 2) ? 1 : 0;
    }
    // Turn t joins flight t and t + 1: the parts before it end at the corner, those after it
    // start there; corners other than square are cut (42 before, 21 after, 63 both).
    for (int t = 0; t + 1 < nf; ++t) {
        const double angle = m_dim.m_a_rad[t];
        const bool cut = std::fabs(m_dim.m_a[t] - 90.0) > kTol;
        for (int side = 0; side < 2; ++side) {
            ACBanisterSidePart& before = b.m_side_parts[side * 3 + t];
            ACBanisterSidePart& after_part = b.m_side_parts[side * 3 + t + 1];
            before.m_angle1 = angle;
            after_part.m_angle0 = angle;
            if (cut) {
                before.m_cut_mask |= 42;
                after_part.m_cut_mask |= 21;
            }
        }
    }
    for (ACBanisterSidePart& sp : b.m_side_parts)
        sp.m_cut_allow = sp.m_cut_mask;

    KCPointLine lines[2][3];
    m_shapes.HandSidesToRailing(u"ACRectStairShapes", dir, b, &ACRectStairShapes::GetStepLines, lines);

    double goings[3][2], rises[3][2];
    // A flight without going and rise ends the hand-over before Create, leaving the valid flag as
    // it was.
    for (int f = 0; f < nf; ++f) {
        if (m_dim.GetGoingAndRise(f, goings[f], rises[f]) < 0) {
            OutputErrorMessage(u"CalculateBanister(): going / rise");
            return;
        }
    }
    // Only layout 1 with a landing height of 0 or more splits flight 0 at its hand-over (at least
    // 0); every other part gets -1.
    const bool split = layout == 1 && m_dim.m_lnd_h[0] >= 0.0;
    for (int f = 0; f < nf; ++f) {
        for (int side = 0; side < 2; ++side) {
            ACBanisterSidePart& sp = b.m_side_parts[side * 3 + f];
            sp.m_line = lines[side][f];
            sp.m_step_line = lines[side][f];
            sp.m_going = goings[f][0];
            sp.m_slope = Pitch(rises[f][0], goings[f][0]);
            sp.m_going2 = 0.0;
            sp.m_slope2 = 0.0;
            // Layout 1 gives every flight the second going and slope of its own index, with flight
            // 1's overlap as the second overlap.
            if (layout == 1) {
                sp.m_going2 = goings[f][1];
                sp.m_slope2 = Pitch(rises[f][1], goings[f][1]);
                sp.m_overlap2 = m_shapes.m_overlaps[1];
            }
            sp.m_going_split = split && f == 0 ? std::max(m_shapes.m_handover[0], 0) : -1;
            sp.m_constr_type = type;
            if (type == 3) {
                // The lateral profile line of the flight, its stations from the flight's start.
                sp.m_string_line = m_constr.m_lp_lines[side == 0 ? 0 : 2][f];
                sp.m_string_line.RemoveDuplicatePoints();
                // The copied profile line loses its duplicate points, and each of its stations is
                // shifted by the start offset of that flight and side.
                const double offset = GetBanisterStartOffset(f, side);
                for (int j = 0; j < sp.m_string_line.m_npoints; ++j)
                    sp.m_string_line.m_points[j].station += offset;
            } else {
                sp.m_string_line = sp.m_step_line;
                // Other types start from the step line and let the construction build the base
                // line, passing 1 for the inner side and 0 for the outer.
                m_constr.GetBanisterBaseLine(f, sp.m_step_line, side == 0 ? 1 : 0, sp.m_string_line);
            }
        }
    }
    for (int s = 0; s < 2; ++s) {
        // Only type 3 hands the construction's step and landing rises to the railing; every other
        // type gets 0.
        b.m_string_rise_step[s] = type == 3 ? m_constr.m_dstep : 0.0;
        b.m_string_rise_lnd[s] = type == 3 ? m_constr.m_lnd_dstep : 0.0;
    }
    // Parts of flights the stair lacks are emptied, with no posts or controls, so nothing of a
    // former layout reaches Create.
    for (int f = nf; f < 3; ++f)
        for (int side = 0; side < 2; ++side) {
            ACBanisterSidePart& sp = b.m_side_parts[side * 3 + f];
            sp.m_line = KCPointLine();
            sp.m_step_line = KCPointLine();
            sp.m_string_line = KCPointLine();
            sp.m_nposts = 0;
            sp.m_ncontrols = 0;
        }
    // A railing that cannot follow the stair keeps its settings; it is only marked invalid
    // until a later recalculation succeeds.
    m_banister_valid = b.Create(reset_railing) ? 1 : 0;
    if (!m_banister_valid)
        OutputErrorMessage(u"m_banister.Create() == FALSE");
}
