/*
 * Derives a stair construction's geometry from the stair's input. Create checks the input, copies
 * the flight data, computes rise and step position data in CalcWLineData, then branches on m_type
 * into the saddled beam, lateral beam, saddled stringer, lateral profile or lateral string
 * computations. For beams and lateral profiles it finally sets each line's end height from its
 * last point. ResetGeometry sets the derived members back to those of a newly constructed record
 * and leaves the settings as they are. GetBanisterBaseLine turns a beam or stringer profile line
 * into a railing base line.
 */
#include "model/ACConstr.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/BCGeom.h"
#include "foundation/core/KCOutput.h"
#include "model/ACConstrBeams.h"
#include "model/ACConstrLatBeams.h"
#include "model/ACConstrLatProfile.h"
#include "model/ACConstrSaddledStr.h"

namespace {

constexpr const char16_t* kClass = u"ACConstr";

// Traces the class, the function, a tag number and two values through KCErrReturnI, handing it -1
// as the value to return.
int Fail(const char16_t* func, int line, int ival = 0, double dval = 0.0)
{
    return KCErrReturnI(kClass, func, line, ival, dval, -1);
}

// A copy of a path's start, end, ints and elements, without a first element that is not
// straight and without a last element that is a pure turn.
void CopyWithoutEndTurns(const BCArcLine& src, BCArcLine& dst, int& dropped_first)
{
    // dropped_first is 0 or 1, so callers can shift the element indexes of points by it.
    dropped_first = 0;
    dst.m_data1 = src.m_data1;
    dst.m_data2 = src.m_data2;
    int first = 0;
    int last = src.m_cnt - 1;
    if (src.m_cnt > 0 && !src.m_elements[0].IsStraight()) {
        first = 1;
        dropped_first = 1;
        // A path of a single curved element becomes an empty path that starts at the source's end
        // point and angle.
        if (src.m_cnt == 1) {
            dst.SetStart(src.m_end_x, src.m_end_y, src.m_end_angle);
            dst.Clear();
            return;
        }
    }
    // last >= first also skips an empty source (last = -1), which then yields an empty path at the
    // source's start.
    if (last >= first && src.m_elements[last].IsPureTurn())
        --last;
    // The copy starts where its first kept element starts, not at the source's start.
    if (first < src.m_cnt)
        dst.SetStart(src.m_elements[first].sx, src.m_elements[first].sy, src.m_elements[first].sa);
    else
        dst.SetStart(src.m_start_x, src.m_start_y, src.m_start_angle);
    dst.Clear();
    // Example: elements arc, line, line, turn keep line, line, with dropped_first set to 1.
    for (int i = first; i <= last; ++i) {
        const BCArcLineElement& e = src.m_elements[i];
        dst.AppendElement(e.r, e.a, e.extra, e.type);
    }
}

}  // namespace

ACConstr::ACConstr()
{
    // Allocates point storage for every edge line and extension piece and room for the lateral
    // lines. ResetGeometry builds its fresh copy through this constructor.
    SetDefaultConstrProfile(0, m_profile, 0);
    SetDefaultStepMountProfile(m_profile_step_mount);
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 3; ++i)
            Group(g)[i].AllocPoints();
    for (int k = 0; k < 2; ++k) {
        m_ext_c[k].AllocPoints();
        m_ext_d[k].AllocPoints();
    }
    m_lat_inner.AllocElements(ACCONSTR_LAT_ELEMENTS);
    m_lat_outer.AllocElements(ACCONSTR_LAT_ELEMENTS);
    m_lat_inner.AllocPoints(ACCONSTR_LAT_POINTS);
    m_lat_outer.AllocPoints(ACCONSTR_LAT_POINTS);
}

double ACConstr::ProfileWidth() const { return std::fabs(m_profile.m_b); }
double ACConstr::ProfileHeight() const { return std::fabs(m_profile.m_h); }

namespace {

// to = from, element by element for arrays (of arrays).
template <class T>
void Take(T& to, const T& from)
{
    to = from;
}

// Raw arrays cannot be assigned, so this overload copies element by element and recurses for
// nested arrays such as m_lp_lines[4][3].
template <class T, std::size_t N>
void Take(T (&to)[N], const T (&from)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        Take(to[i], from[i]);
}

}  // namespace

void ACConstr::ResetGeometry()
{
    // A whole default record serves as the source, so the reset values follow the constructor and
    // the member initializers. Settings, beam joins and the values copied from the input keep
    // their current values.
    const ACConstr fresh;
    Take(m_lp_ijoin, fresh.m_lp_ijoin);
    Take(m_lp_lnd_ijoin, fresh.m_lp_lnd_ijoin);
    Take(m_lp_lines, fresh.m_lp_lines);
    Take(m_beam_a, fresh.m_beam_a);
    Take(m_beam_b, fresh.m_beam_b);
    Take(m_beam_c, fresh.m_beam_c);
    Take(m_beam_d, fresh.m_beam_d);
    Take(m_ext_c, fresh.m_ext_c);
    Take(m_ext_d, fresh.m_ext_d);
    Take(m_ext_owner, fresh.m_ext_owner);
    Take(m_lat_inner, fresh.m_lat_inner);
    Take(m_lat_outer, fresh.m_lat_outer);
    Take(m_inner_corner_x, fresh.m_inner_corner_x);
    Take(m_inner_corner_y, fresh.m_inner_corner_y);
    Take(m_outer_corner_x, fresh.m_outer_corner_x);
    Take(m_outer_corner_y, fresh.m_outer_corner_y);
    Take(m_corner_dist, fresh.m_corner_dist);
    Take(m_inner_pass, fresh.m_inner_pass);
    Take(m_outer_pass, fresh.m_outer_pass);
    Take(m_second_start, fresh.m_second_start);
    Take(m_going, fresh.m_going);
    Take(m_rise_alpha, fresh.m_rise_alpha);
    Take(m_rise_sin, fresh.m_rise_sin);
    Take(m_rise_cos, fresh.m_rise_cos);
    Take(m_str_need, fresh.m_str_need);
    m_str_need_max = fresh.m_str_need_max;
    m_str_height = fresh.m_str_height;
    m_dstep = fresh.m_dstep;
    m_lnd_dstep = fresh.m_lnd_dstep;
    m_toptread_d = fresh.m_toptread_d;
}

int ACConstr::Create(const ACConstrInput& in)
{
    // Negative cuts and deltas become zero. Type 3 keeps a negative m_str_btm_dcut.
    if (m_type != 3 && m_str_btm_dcut < 0.0)
        m_str_btm_dcut = 0.0;
    if (m_bm_btm_delta < 0.0)
        m_bm_btm_delta = 0.0;

    // The input is outside data of this record: refuse what the computations cannot index.
    if (in.m_nflights < 1 || in.m_nflights > 3 || in.m_nwlines < 0 || in.m_nwlines > 3 || !in.m_flight_width ||
        !in.m_inner_steps || !in.m_outer_steps || !in.m_inner_overlaps || !in.m_outer_overlaps ||
        !in.m_flight_lines)
        return Fail(u"Create", 160, in.m_nflights);

    m_floor_z = in.m_floor_z;
    m_nflights = in.m_nflights;
    // Any negative direction becomes -1 and anything else +1, so the later shifts by d always use
    // ±1.
    m_dir = in.m_dir < 0 ? -1 : 1;
    m_layout = in.m_layout;
    // The flight widths come through the pointer checked above and must hold 3 values.
    for (int i = 0; i < 3; ++i) {
        m_flight_width[i] = in.m_flight_width[i];
        m_overlap[i] = in.m_overlap[i];
        m_wline_count[i] = in.m_wline_count[i];
    }
    m_step_d = in.m_step_d;
    // The inner step count is the point count of the inner step path, one point per step.
    m_inner_step_count = in.m_inner_steps->m_point_cnt;
    m_inner_r = in.m_inner_r;
    // Without handover counts the previous values stay.
    if (in.m_handover) {
        m_handover[0] = in.m_handover[0];
        m_handover[1] = in.m_handover[1];
    }
    m_lat_profile = in.m_lat_profile;
    // Example: two flights of type 3 with profile kind 10 leave m_join_flights at 0. Type 2 and
    // single flights never join.
    m_join_flights =
        (m_nflights >= 2 && (m_type == 0 || m_type == 1 || (m_type == 3 && m_profile.m_kind != 10))) ? 1 : 0;

    CalcWLineData(in);  // a failure leaves its error line and nothing else

    bool profiles = false;
    switch (m_type) {
    case 0:
        // Types 0 to 2 mark the landing step thickness as unset with -1.
        m_lnd_step_d = -1.0;
        m_bm_btm_delta = std::fabs(m_bm_btm_delta);
        if (CalcSaddleLines(in, *this) < 0)
            return Fail(u"Create", 183, m_type);
        break;
    case 1:
        m_lnd_step_d = -1.0;
        m_bm_btm_delta = std::fabs(m_bm_btm_delta);
        if (CalcLateralBeamLines(in, *this) < 0)
            return Fail(u"Create", 193, m_type);
        break;
    case 2:
        m_lnd_step_d = -1.0;
        m_str_btm_dcut = std::fabs(m_str_btm_dcut);
        if (CalcSaddledStrLines(in, *this) < 0)
            return Fail(u"Create", 203, m_type);
        break;
    case 3:
        if (m_lat_profile) {
            m_lp_ijoin[0] = m_ijoin[0];
            m_lp_ijoin[1] = m_ijoin[1];
            // A positive landing step thickness wins over the step thickness. When m_lnd_dstep is
            // at or below minus that value, as landing position 2 in CalcWLineData sets it, the
            // landing joins are taken; otherwise there are none.
            const double lnd_d = m_lnd_step_d > 0.0 ? m_lnd_step_d : m_step_d;
            if (m_lnd_dstep <= -lnd_d) {
                m_lp_lnd_ijoin[0] = m_lnd_ijoin[0];
                m_lp_lnd_ijoin[1] = m_lnd_ijoin[1];
            } else {
                m_lp_lnd_ijoin[0] = m_lp_lnd_ijoin[1] = 0;
            }
            if (CalcLateralLines(in, *this) < 0)
                return Fail(u"Create", 241, m_type);
            CopyOuterProfileToInner(*this, in.m_flight_width);
            // When the check returns 0, the lateral lines and the copy to the inner profile are
            // computed a second time.
            if (CheckInnerProfileJoins(in, *this) == 0) {
                if (CalcLateralLines(in, *this) < 0)
                    return Fail(u"Create", 254, m_type);
                CopyOuterProfileToInner(*this, in.m_flight_width);
            }
            ExtendInnerProfileAtLandings(in, *this);
            // Only a result of exactly 1 counts as success here.
            if (CorrectInner3DLine(*this) != 1)
                return Fail(u"Create", 265, 0);
            profiles = true;
        } else {
            m_lnd_step_d = -1.0;
            // Without lateral profiles, the landings use the flight step position, and the lines
            // are set off by m_dstep_beam with the section width.
            m_lnd_dstep = m_dstep;
            if (CalcLateralStringLines(in, m_lat_inner, m_lat_outer, m_dstep_beam, ProfileWidth()) < 0)
                return Fail(u"Create", 288, m_type);
        }
        break;
    default:
        return Fail(u"Create", 292, m_type);
    }
    // Types 0 to 2 refresh the edge lines; type 3 refreshes the profile lines only when profiles
    // were built.
    if (m_type == 0 || m_type == 1 || m_type == 2)
        RefreshBeamEndHeights();
    else if (profiles)
        RefreshProfileEndHeights();
    return 0;
}

int ACConstr::CalcWLineData(const ACConstrInput& in)
{
    // Example: 2 flights and 3 walking lines fill 3 entries. The clamp keeps the index within the
    // three-value arrays.
    const int count = std::clamp(std::max<int>(in.m_nflights, in.m_nwlines), 0, 3);
    for (int i = 0; i < count; ++i) {
        m_going[i] = in.m_going[i];
        m_rise_alpha[i] = in.m_pitch[i];
        m_rise_sin[i] = std::sin(m_rise_alpha[i]);
        m_rise_cos[i] = std::cos(m_rise_alpha[i]);
        // A pitch under 1e-6 rad in size or a going of at most 1e-6 stops with 0, leaving the
        // later entries as they were.
        if (std::fabs(m_rise_alpha[i]) < 1e-6 || m_going[i] <= 1e-6) {
            OutputErrorMessage(u"CalcWLineData: m_rise_alpha[%d]=%.1f, m_rise_alpha[%d]=%.1f", i, m_rise_alpha[i], i,
                               m_rise_alpha[i]);
            return 0;
        }
    }
    if (m_type != 3)
        return 1;

    const int nw = std::clamp<int>(in.m_nwlines, 0, 3);
    m_str_need_max = 0.0;
    for (int i = 0; i < 3; ++i)
        m_str_need[i] = 0.0;
    for (int i = 0; i < nw; ++i) {
        if (m_going[i] > 0.0 && m_rise_sin[i] > 0.0) {
            // Example: step thickness 40, overlap 10, going 250, sin 0.6 and cos 0.8 give 0.8·40 +
            // 260·0.6 = 188.
            m_str_need[i] = m_rise_cos[i] * in.m_step_d + (in.m_overlap[i] + m_going[i]) * m_rise_sin[i];
            m_str_need_max = std::max(m_str_need_max, m_str_need[i]);
        }
    }
    const bool sheet = m_profile.m_kind == 10;
    // Kind 10 builds the height from the need plus the top and bottom distances, e.g. 20 + 188 +
    // 20 = 228. Other kinds take the section height.
    m_str_height = sheet ? m_dstep_top + m_str_need_max + m_dstep_btm : std::fabs(m_profile.m_h);
    m_dstep = m_dstep_top;
    // Example with height 300 and need 188: position 0 centres the free room, giving 56; position
    // 2 gives 300 − 188 − 20 = 92. Other positions keep m_dstep_top.
    if (!sheet) {
        if (m_dstep_pos == 0)
            m_dstep = (m_str_height - m_str_need_max) * 0.5;
        else if (m_dstep_pos == 1)
            m_dstep = m_dstep_top;
        else if (m_dstep_pos == 2)
            m_dstep = m_str_height - m_str_need_max - m_dstep_btm;
    }
    const double lnd_d = m_lnd_step_d > 0.0 ? m_lnd_step_d : in.m_step_d;
    // Landing positions: 1 is zero, 2 is minus the landing step thickness, 3 is the landing top
    // distance, and any other value follows m_dstep.
    switch (m_lnd_dstep_pos) {
    case 1: m_lnd_dstep = 0.0; break;
    case 2: m_lnd_dstep = -lnd_d; break;
    case 3: m_lnd_dstep = m_lnd_dstep_top; break;
    default: m_lnd_dstep = m_dstep; break;
    }
    if (m_toptread_opt & 1) {
        m_toptread_d = m_layout != 0 ? m_lnd_dstep : m_dstep_top;
    } else if (m_toptread_opt & 2) {
        // The last walking line gives the tread value; with no walking lines index 0 is used.
        const int last = std::clamp(nw - 1, 0, 2);
        // Example: going 250 with sin 0.6 and cos 0.8 gives 187.5. When the cosine is about zero,
        // the stored m_toptread_val is used unchanged.
        if (std::fabs(m_rise_cos[last]) > 1e-12)
            m_toptread_val = m_going[last] * m_rise_sin[last] / m_rise_cos[last];
        m_toptread_d = m_toptread_val;
    } else {
        // No top tread value: what a fresh record holds, whatever an earlier run left.
        m_toptread_d = 0.0;
    }
    return 1;
}

int ACConstr::CalcLateralStringLines(const ACConstrInput& in, BCArcLine& inner, BCArcLine& outer, double gap,
                                     double width)
{
    // Builds one line: ensures room, copies the step path without its end turns, merges elements,
    // then interleaves each step point with its overlap point lowered by the step thickness.
    auto build = [&](const BCArcLine& steps, const BCArcLine& overlaps, BCArcLine& line) {
        // Elements are allocated only when the line has none; points only when the room is below
        // two per step.
        if (!line.m_elements)
            line.AllocElements(std::max(ACCONSTR_LAT_ELEMENTS, steps.m_cnt));
        if (line.m_point_cap < 2 * steps.m_point_cnt)
            line.AllocPoints(std::max(ACCONSTR_LAT_POINTS, 2 * steps.m_point_cnt));
        int dropped = 0;
        CopyWithoutEndTurns(steps, line, dropped);
        line.MergeElements();
        line.m_point_cnt = 0;
        const int last_elem = std::max(0, line.m_cnt - 1);
        for (int j = 0; j < steps.m_point_cnt; ++j) {
            const BCArcLinePoint& p = steps.m_points[j];
            // Element indexes shift by the dropped element and are clamped, e.g. with dropped 1,
            // index 3 becomes 2 and index 0 stays 0.
            line.AddPoint(p.x, p.y, p.z, std::clamp(p.elem - dropped, 0, last_elem));
            if (j < overlaps.m_point_cnt) {
                const BCArcLinePoint& q = overlaps.m_points[j];
                line.AddPoint(q.x, q.y, q.z - in.m_step_d, std::clamp(q.elem - dropped, 0, last_elem));
            }
        }
    };
    const double d = m_dir;
    build(*in.m_inner_steps, *in.m_inner_overlaps, inner);
    // Example: gap 10 and width 80 give 90 for rectangular steps (radius 0) but 50 with an inner
    // radius of 200.
    const double v = width < in.m_inner_r ? gap + width / 2.0 : gap + width;
    // Points and elements move by the same distance towards the inner side. A non-zero Offset
    // result fails with a tag that tells the two cases apart.
    inner.OffsetPoints(v * d);
    if (inner.Offset(v * d) != 0) {
        if (width < in.m_inner_r)
            return Fail(u"CalcLateralStringLines", 536);
        return Fail(u"CalcLateralStringLines", 548, inner.m_cnt, v * d);
    }
    build(*in.m_outer_steps, *in.m_outer_overlaps, outer);
    // The outer line moves by the gap the other way.
    outer.OffsetPoints(-gap * d);
    if (outer.Offset(-gap * d) != 0)
        return Fail(u"CalcLateralStringLines", 578);
    return 0;
}

void ACConstr::RefreshBeamEndHeights()
{
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < 3; ++i) {
            BCLine& l = Group(g)[i];
            // The end height becomes the last point's height, or the start height when the line
            // has no points.
            l.m_user_d2 = l.m_npoints > 0 ? l.m_points[l.m_npoints - 1].z : l.m_user_d1;
        }
    }
}

void ACConstr::RefreshProfileEndHeights()
{
    for (auto& group : m_lp_lines)
        for (KCPointLine& l : group)
            l.m_user_d2 = l.m_npoints > 0 ? l.m_points[l.m_npoints - 1].z : l.m_user_d1;
}

int ACConstr::GetBanisterBaseLine(int flight, const BCLine& source, int side, BCLine& target) const
{
    // Flight indexes outside 0..2 are clamped.
    const int i = std::clamp(flight, 0, 2);
    const double d = m_dir;
    const double w = ProfileWidth();
    target.AllocPoints();
    target.m_npoints = 0;
    double s;
    // Type 1 sets off by section width plus m_dstep_beam; the other types use the beam distance of
    // the flight, inner for side 1 and outer otherwise, with the sign from d.
    if (side == 1)
        s = m_type == 1 ? (w + m_dstep_beam) * d : -d * m_dinner_beam[i];
    else
        s = m_type == 1 ? -(w + m_dstep_beam) * d : d * m_douter_beam[i];
    target.MoveParallel(s);

    const BCLinePoint* p = source.m_points;
    // A single point is no profile: it is treated like a line without points.
    const int n = source.m_npoints >= 2 && p ? source.m_npoints : 0;
    if (m_type == 0 || m_type == 1) {
        if (n == 0) {
            target.AddPointSigned(0, source.m_x1, source.m_y1, source.m_user_d1);
            target.AddPointSigned(0, source.m_x2, source.m_y2, source.m_user_d2);
        } else {
            // Flights after the first begin at the line's start point, at the first point's height
            // plus the section height.
            if (i > 0) {
                const double z = p[0].z + ProfileHeight();
                target.AddPointSigned(0, source.m_x1, source.m_y1, z);
                target.AddPointSigned(0, p[0].x, p[0].y, z);
            }
            // Example with n = 5: (p0, p1.z), (p2, p1.z), (p2, p3.z), (p4, p3.z), then (p3, p4.z)
            // from the line after the loop.
            for (int j = 0; j + 2 <= n - 1; j += 2) {
                target.AddPointSigned(0, p[j].x, p[j].y, p[j + 1].z);
                target.AddPointSigned(1, p[j + 2].x, p[j + 2].y, p[j + 1].z);
            }
            target.AddPointSigned(0, p[n - 2].x, p[n - 2].y, p[n - 1].z);
        }
    } else if (m_type == 2) {
        if (n == 0) {
            target.AddPointSigned(0, source.m_x1, source.m_y1, source.m_user_d1);
            target.AddPointSigned(0, source.m_x2, source.m_y2, source.m_user_d2);
        } else {
            // When the line's start lies more than BC_TOL from the first point, the start is added
            // at the start height. When that height differs from the last point's height, a point
            // at p0 with the start height follows.
            if (std::fabs(source.m_x1 - p[0].x) > BC_TOL || std::fabs(source.m_y1 - p[0].y) > BC_TOL) {
                target.AddPointSigned(0, source.m_x1, source.m_y1, source.m_user_d1);
                if (std::fabs(source.m_user_d1 - p[n - 1].z) > BC_TOL)
                    target.AddPointSigned(0, p[0].x, p[0].y, source.m_user_d1);
            }
            // Each point's height is held up to the next point's plan position, which is added
            // with flag 1.
            for (int j = 0; j <= n - 2; ++j) {
                target.AddPointSigned(0, p[j].x, p[j].y, p[j].z);
                target.AddPointSigned(1, p[j + 1].x, p[j + 1].y, p[j].z);
            }
            target.AddPointSigned(1, p[n - 1].x, p[n - 1].y, p[n - 1].z);
        }
    } else {
        return -1;  // lateral stringers carry the railing themselves
    }
    target.MoveParallel(-s);
    // Stations are updated only after the shift back.
    target.UpdateSignedStations();
    return 0;
}
