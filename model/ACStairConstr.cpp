// Last stage of the recalculation: the input of the load-bearing construction, the two
// stringers of saddled and lateral stringer constructions, and the hand-over to the railing.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACConstrSaddledStr.h"
#include "model/ACStair.h"


namespace {

constexpr double kPi = std::numbers::pi;

// Going and rise of the measured-value mode: going 240 and the storey over the steps.
void FlightRise(const ACStair& s, double& going, double& rise)
{
    if (s.m_info.m_calc_mode != 0) {
        going = s.m_wline.m_going;
        rise = s.m_wline.m_rise;
    } else {
        going = 240.0;
        rise = s.GetWLineRise();
    }
}

}  // namespace

int ACStair::RailingStepLines(const BCArcLine& first, const BCArcLine& second, int on_first, int dir,
                              KCPointLine& l1, KCPointLine& l2, KCPointLine& l3, double d1, double d2, double d3)
{
    return ACShapes::GetStepLines(u"ACStairShapes", first, second, on_first, dir, l1, l2, l3, d1, d2, d3);
}

void ACStair::FillConstrInput(ACConstrInput& in) const
{
    in = ACConstrInput();
    in.m_floor_z = m_z0;
    in.m_layout = 0;
    in.m_dir = m_info.m_direction;
    in.m_walls = m_info.m_use_walls;
    in.m_nflights = m_info.m_nflights;
    in.m_nwlines = 1;
    in.m_lat_profile = 0;
    in.m_flight_width = m_dim.m_w;
    in.m_turn_deg = m_dim.m_a;
    in.m_step_d = m_dim.m_step_d;
    const bool beams_out = m_constr.m_type == 0 || m_constr.m_type == 2;
    for (int i = 0; i < 3; ++i) {
        in.m_dwall[i] = m_dim.m_dwall[i] + (beams_out ? m_constr.m_douter_beam[i] : 0.0);
        in.m_overlap[i] = m_dim.m_overlap;
    }
    in.m_turn_rad[0] = m_dim.m_a_rad[0];
    in.m_turn_rad[1] = m_dim.m_a_rad[1];
    in.m_inner_r = m_dim.m_inner_r;
    in.m_inner_steps = &m_shapes.m_inner_steps;
    in.m_outer_steps = &m_shapes.m_outer_steps;
    in.m_inner_overlaps = &m_shapes.m_inner_overlaps;
    in.m_outer_overlaps = &m_shapes.m_outer_overlaps;
    const int nsteps = m_info.m_calc_mode == 1 ? m_wline.GetPointCount() : m_shapes.m_outer_steps.GetPointCount();
    double going = 0.0, rise = 0.0;
    FlightRise(*this, going, rise);
    for (int i = 0; i < 3; ++i) {
        in.m_wline_count[i] = nsteps;
        in.m_going[i] = going;
        in.m_pitch[i] = std::atan2(rise, going);
    }
    in.m_flight_lines = m_shapes.m_outer_fl;
}

namespace {

// Settings both stringer kinds share.
void SetCommon(const ACStair& st, ACStrings& s, int side, int saddled, int code)
{
    s.m_str_offset = st.m_constr.ProfileWidth();
    s.m_dir = st.m_info.m_direction;
    s.m_str_dist = st.m_constr.m_dstep_beam;
    s.m_profile_mode = saddled;
    s.m_side = side;
    s.m_tread_d = st.m_dim.m_step_d;
    s.m_base_h = st.m_z0;
    s.m_floor_offset = st.m_constr.m_dfloor;
    s.m_storey_h = st.m_dim.m_storey_h;
    s.m_top_exit = st.m_dim.m_top_to_floor;
    s.m_options = code;
}

// The plan paths of both stringers, built on copies of their current ones (whose room and
// contents the builders start from) and moved into the stringers once all are built.
struct StringerPaths {
    BCArcLine ref[2];
    BCArcLine side[2];
    BCArcLine railing;  // of the inner stringer, with railing set only
    bool with_railing;

    StringerPaths(const ACStrings (&s)[2], bool with_railing_path) : with_railing(with_railing_path)
    {
        for (int i = 0; i < 2; ++i) {
            ref[i] = s[i].m_ref_profile;
            side[i] = s[i].m_side_path;
        }
        if (with_railing)
            railing = s[0].m_railing_path;
    }
    void MoveInto(ACStrings (&s)[2])
    {
        for (int i = 0; i < 2; ++i) {
            s[i].m_ref_profile.Swap(ref[i]);
            s[i].m_side_path.Swap(side[i]);
        }
        // A stringer that does not run on through the turns has no railing path: none of one
        // that did stays.
        // A stringer that does not run on through the turns has no railing path: nothing of one
        // that did stays.
        if (!with_railing) {
            railing = BCArcLine();
            railing.AllocElements(5);
            railing.AllocPoints(ACSTR_PROFILE_POINTS);
        }
        s[0].m_railing_path.Swap(railing);
    }
};

}  // namespace

// Only a saddled construction (type 2) whose step outlines are complete (state 5 or more) gets
// stringers; anything else returns -1 without touching them.
int ACStair::CalculateNewSaddledStrings(int reset)
{
    if (m_constr.m_type != 2 || m_calc_state < 5)
        return -1;
    // The paths are built on copies first: a failure leaves both stringers as they were.
    StringerPaths paths(m_strings, false);
    if (CalcSaddledStringerPaths(paths.ref, paths.side, m_constr) != 0)
        return -1;
    paths.MoveInto(m_strings);
    bool wall_h = false;
    // The wall-height flag is ignored here; both bottom ends of a saddled stringer use the mitre
    // distance.
    const int code = StringerBottomEndCode(m_constr.m_btmtread, false, wall_h);
    const double h = m_constr.m_str_btm_dmiter;
    for (int side = 0; side < 2; ++side) {
        ACStrings& s = m_strings[side];
        SetCommon(*this, s, side, 1, code);
        s.m_height_offset = 0.0;
        s.m_simple = 0;
        s.m_lower_par_dist = m_constr.m_toptread_strh;
    }
    for (ACStrings& s : m_strings)
        FinishStringer(s, reset, true, nullptr, h, h);
    return 0;
}

int ACStair::CalculateNewLateralStrings(int reset)
{
    // Lateral stringers need construction type 3 and complete step outlines.
    if (m_constr.m_type != 3 || m_calc_state < 5)
        return -1;
    const double width = m_constr.ProfileWidth();
    const double gap = m_constr.m_dstep_beam;
    const int dir = m_info.m_direction;
    // A rounded inner side (inner radius above 0) makes the inner stringer run on through the
    // turns. It then needs a railing path, laid at the middle of the profile, gap plus half its
    // width from the steps.
    const bool rounded = m_dim.m_inner_r > 0.0;
    StringerPaths paths(m_strings, rounded);
    if (rounded && m_shapes.GetSidePathWithStepPoints(0, dir, gap + width / 2.0, paths.railing) != 0) {
        OutputErrorMessage(u"CalculateNewLateralStrings [inner 0]");
        return -1;
    }
    struct PathJob {
        int side;
        double d;
        BCArcLine* out;
        const char16_t* msg;
    };
    // The reference and side faces change places between the sides. With width 60 and gap 10, the
    // inner reference lies 70 and its side face 10 from the steps, while the outer reference lies
    // 10 and its side face 70.
    const PathJob jobs[4] = {
        {0, gap + width, &paths.ref[0], u"CalculateNewLateralStrings [inner 1]"},
        {0, gap, &paths.side[0], u"CalculateNewLateralStrings [inner 2]"},
        {1, gap, &paths.ref[1], u"CalculateNewLateralStrings [outer 1]"},
        {1, gap + width, &paths.side[1], u"CalculateNewLateralStrings [outer 2]"},
    };
    // The first path that fails returns before MoveInto, so neither stringer is changed.
    for (const PathJob& j : jobs) {
        if (m_shapes.GetSidePathWithStepPoints(j.side, dir, j.d, *j.out) != 0) {
            OutputErrorMessage(j.msg);
            return -1;
        }
    }
    paths.MoveInto(m_strings);
    bool wall_h = false;
    const int code = StringerBottomEndCode(m_constr.m_btmtread, true, wall_h);
    double h = m_constr.m_str_btm_dmiter;
    // When the bottom end code asks for a wall height, the bottom cut is measured from the wall
    // overlap instead of the mitre.
    if (wall_h)
        h = m_dim.m_ovl_wall + m_constr.m_str_btm_dcut;
    double top = 0.0;
    // Top offset: at floor level it is the top step distance (option 1) or the top tread value;
    // otherwise it is 0 (option 2) or the tread value less the rise, so 200 with a rise of 180
    // gives 20.
    if (m_dim.m_top_to_floor)
        top = m_constr.m_toptread_opt == 1 ? m_constr.m_dstep_top : m_constr.m_toptread_val;
    else
        top = m_constr.m_toptread_opt == 2 ? 0.0 : m_constr.m_toptread_val - GetWLineRise();
    double height = 0.0;
    int use_profile = 0;
    // A kind-10 profile without its own height takes the top-tread stringer height as its parallel
    // distance and is not marked simple.
    if (m_constr.m_profile.m_kind == 10) {
        if (m_constr.m_profile_type10_height > 0.0) {
            height = m_constr.m_profile_type10_height;
            use_profile = 1;
        } else {
            height = m_constr.m_toptread_strh;
        }
    } else {
        height = m_constr.ProfileHeight();
        use_profile = 1;
    }
    for (int side = 0; side < 2; ++side) {
        ACStrings& s = m_strings[side];
        SetCommon(*this, s, side, 0, code);
        s.m_height_offset = top;
        s.m_simple = use_profile;
        s.m_lower_par_dist = height;
        s.m_continuous = side == 0 && rounded ? 1 : 0;
    }
    const double dcut = m_constr.m_str_btm_dcut;
    for (ACStrings& s : m_strings)
        FinishStringer(s, reset, false, nullptr, -dcut, h - dcut);
    return 0;
}


double ACStair::GetBeamOffset(int flight, int side) const
{
    // The flight index is clamped into the existing flights, so an index that is too large reads
    // the last flight.
    const int nf = std::clamp(m_info.m_nflights, 1, 3);
    flight = std::clamp(flight, 0, nf - 1);
    const int type = m_constr.m_type;
    const double dir = m_info.m_direction;
    const double pw = m_constr.ProfileWidth();
    // The simple lateral stringers (type 3) build no beam faces: there is nothing to measure on
    // (the face lines would be empty or left from an earlier construction type).
    if (type != 0 && type != 1 && type != 2)
        return 0.0;
    double e = 0.0;
    const BCLine* beam = nullptr;
    // Side 1 is the inner side. Type 1 moves by the profile width plus the step gap; types 0 and 2
    // move by that flight's beam distance, signed by the run direction.
    if (side == 1) {
        if (type == 1)
            e = dir * (pw + m_constr.m_dstep_beam);
        else
            e = -dir * m_constr.m_dinner_beam[flight];
        // The inner beam's face away from the middle of the flight, on which the moved point lies.
        beam = &m_constr.m_beam_a[flight];
    } else {
        if (type == 1)
            e = -dir * (pw + m_constr.m_dstep_beam);
        else
            e = dir * m_constr.m_douter_beam[flight];
        beam = &m_constr.m_beam_d[flight];  // the outer beam's outer face
    }
    // The start of the side's flight line is moved by e along (cos a, -sin a), and the negated
    // station of that point on the chosen beam face is returned.
    const BCLine& l = side == 1 ? m_shapes.m_inner_fl[flight] : m_shapes.m_outer_fl[flight];
    const double a = l.m_angle;
    const double x = l.m_x1 + e * std::cos(a);
    const double y = l.m_y1 - e * std::sin(a);
    return -beam->GetStationOfXY(x, y);
}

int ACStair::CopyStringLinesToBanister(int value, int side)
{
    if (m_constr.m_type != 3)
        return value;
    // Side 0 writes the inner parts 0..2 and any other side writes the outer parts 3..5; the
    // result is that of the last flight copied.
    int r = side == 0 ? 0 : 3;
    const int nf = std::clamp(m_info.m_nflights, 1, 3);
    for (int f = 0; f < nf; ++f)
        r = m_strings[side == 0 ? 0 : 1].CopyFlightLineToRailing(f, m_banister.m_side_parts[(side == 0 ? 0 : 3) + f].m_string_line);
    return r;
}

int ACStair::RailingOnMovedStringer(int value, int side)
{
    if (m_constr.m_type != 3)
        return value;
    // A stair built on measures lays its railing lines on its step outlines, not on the stringers.
    int r = value;
    // Side -1 runs k over 0 and 1, any other side only over itself.
    if (m_info.m_calc_mode != 0)
        for (int k = side < 0 ? 0 : side; k <= (side < 0 ? 1 : side); ++k)
            r = CopyStringLinesToBanister(value, k);
    // The railing is recalculated only while the stair has one, whatever the copy returned.
    if (m_nbanisters > 0)
        m_banister.Recalc(-1, -1);
    return r;
}

void ACStair::CalculateBanister(int reset_posts)
{
    if (m_nbanisters <= 0)
        return;
    ACBanister& b = m_banister;
    const int nf = std::clamp(m_info.m_nflights, 1, 3);
    const int type = m_constr.m_type;
    const int dir = m_info.m_direction;
    b.m_dir = dir;
    b.m_nflights = nf;
    b.m_corner_angle[0] = m_dim.m_a_rad[0];
    b.m_corner_angle[1] = m_dim.m_a_rad[1];
    b.m_hr_base = m_dim.m_storey_h;
    b.m_type = 1;
    b.m_stair_code = 0;
    b.m_mid_offset = BanisterCornerDistance(nf, m_dim);
    b.m_right_corners = BanisterSquareTurns(nf, m_dim);

    // Parts are indexed side·3 + flight. All six are reset here, even those of flights the stair
    // does not have; their lines are emptied at the end.
    for (int k = 0; k < 6; ++k) {
        ACBanisterSidePart& sp = b.m_side_parts[k];
        sp.m_ban_type = 1;
        sp.m_side = k < 3 ? 0 : 1;
        sp.m_flight = k % 3;
        sp.m_dir = dir;
        sp.m_overlap = sp.m_overlap2 = m_dim.m_overlap;
        sp.m_step_d = m_dim.m_step_d;
        sp.m_angle0 = sp.m_angle1 = 0.0;
        sp.m_cut_mask = 0;
    }
    // Joins flight f_end to the next one on both sides. A square turn (within 1e-9 of π/2) leaves
    // both cut masks alone; any other turn cuts the end of the earlier part (42) and the start of
    // the later one (21).
    auto corner = [&](int f_end, double angle, int mask_end, bool or_end) {
        for (int side = 0; side < 2; ++side) {
            ACBanisterSidePart& a = b.m_side_parts[side * 3 + f_end];
            ACBanisterSidePart& c = b.m_side_parts[side * 3 + f_end + 1];
            a.m_angle1 = angle;
            c.m_angle0 = angle;
            if (std::fabs(angle - kPi / 2.0) > 1e-9) {
                a.m_cut_mask = or_end ? (a.m_cut_mask | mask_end) : mask_end;
                c.m_cut_mask = 21;
            }
        }
    };
    if (nf >= 2)
        corner(0, m_dim.m_a_rad[0], 42, false);
    // With three non-square turns the middle part already got 21 from the first corner, so OR-ing
    // 42 gives it 63 at both ends; after a square first turn it gets 42 only.
    if (nf >= 3)
        corner(1, m_dim.m_a_rad[1], 42, true);
    for (ACBanisterSidePart& sp : b.m_side_parts)
        sp.m_cut_allow = sp.m_cut_mask;

    KCPointLine lines[2][3];
    // Fills lines[side][flight] from the step outlines, with RailingStepLines building each side's
    // step lines.
    m_shapes.HandSidesToRailing(u"ACStairShapes", dir, b, &ACStair::RailingStepLines, lines);

    double going = 0.0, rise = 0.0;
    FlightRise(*this, going, rise);
    const double pw = m_constr.ProfileWidth();
    for (int f = 0; f < nf; ++f) {
        for (int side = 0; side < 2; ++side) {
            ACBanisterSidePart& sp = b.m_side_parts[side * 3 + f];
            sp.m_line = lines[side][f];
            sp.m_step_line = lines[side][f];
            sp.m_lnd_start = 0;
            sp.m_going = going;
            sp.m_going2 = 0.0;
            sp.m_going_split = -1;
            sp.m_slope = std::atan2(rise, going);
            sp.m_constr_type = type;
            // Under a lateral stringer the railing base line is the stringer's flight line
            // (non-zero calculation mode) or the nosing line lowered by the top step distance. A
            // rounded inner side sets post measurement 2 and clears bit 4 of the post ending.
            if (type == 3) {
                if (m_info.m_calc_mode != 0)
                    m_strings[side].CopyFlightLineToRailing(f, sp.m_string_line);
                else
                    m_shapes.GetNosingProfileLine(sp.m_step_line, m_constr.m_dstep_top, sp.m_string_line);
                if (m_dim.m_inner_r > 0.0) {
                    sp.m_post_measurement = 2;
                    sp.m_post_ending &= ~4;
                }
            } else {
                // Other constructions start from the step line, which GetBanisterBaseLine then
                // replaces with the beam base line (the inner flag is 1 for side 0).
                sp.m_string_line = sp.m_step_line;
                m_constr.GetBanisterBaseLine(f, sp.m_step_line, side == 0 ? 1 : 0, sp.m_string_line);
            }
            // Railing line distance from the stair edge.
            double d = 0.0;
            // Beam constructions (0, 2) place the support at the negated beam distance; the others
            // place it a profile width plus the step gap away.
            if (type == 0 || type == 2)
                d = side == 0 ? -m_constr.m_dinner_beam[f] : -m_constr.m_douter_beam[f];
            else
                d = pw + m_constr.m_dstep_beam;
            sp.m_support_pos = d;
            sp.m_support_w = pw;
        }
    }
    // Only lateral stringers raise the railing over the steps and landings by their stringer
    // distances; every other type uses 0.
    if (type == 3) {
        b.m_string_rise_step[0] = b.m_string_rise_step[1] = m_constr.m_dstep;
        b.m_string_rise_lnd[0] = b.m_string_rise_lnd[1] = m_constr.m_lnd_dstep;
    } else {
        b.m_string_rise_step[0] = b.m_string_rise_step[1] = 0.0;
        b.m_string_rise_lnd[0] = b.m_string_rise_lnd[1] = 0.0;
    }
    // Parts of flights the stair does not have lose their lines, so none are left from a stair
    // with more flights.
    for (int f = nf; f < 3; ++f)
        for (int side = 0; side < 2; ++side) {
            ACBanisterSidePart& sp = b.m_side_parts[side * 3 + f];
            sp.m_line = KCPointLine();
            sp.m_step_line = KCPointLine();
            sp.m_string_line = KCPointLine();
        }
    // A railing that cannot follow the stair stays with its settings (and is saved with
    // them); it is only marked invalid until a later recalculation succeeds.
    m_banister_valid = b.Create(reset_posts) ? 1 : 0;
}

