// The lateral channel (U-section) stringers of stairs with rectangular steps: one straight bar
// member per segment of every stringer piece of both sides, with its end cuts (a plain mitre, a
// notch of two cuts, or a square end), the workshop's cut text, the step housings and
// step-mount recesses as contours and the bolt holes of grating steps.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/KCPointAL.h"
#include "geometry/KILateralUPN.h"
#include "geometry/KIStairAccess.h"
#include "model/ACRectStair.h"
#include "parts/IDChannelBar.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDMemberGeometry.h"
#include "parts/IDStringerPlate.h"
#include "parts/IDStructureShared.h"

namespace {

// Shared by the cut angles, which are computed in radians and stored in degrees.
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180.0 / kPi;
// Profiles of this kind give no channel stringer members.
constexpr int kSheetKind = 10;

// Callers treat a null result as an element that does not exist, so short paths fall back instead
// of being read past their counts.
const BCArcLineElement* El(const BCArcLine& p, int i) { return p.GetElement(i); }

void Trace(int line, int ival)
{
    // Reports the member function's name with a source line and an integer (the fallback count).
    KCErrMsg(u"IDExportMetaData", u"AddChannelStringerMembers", line, ival, 0.0);
}

// Turns a cut plane's frame point about y by a and then about x by b (degrees).
void TurnCutPoint(BC3DPoint& p, double a_deg, double b_deg)
{
    const double a = a_deg / kDeg, b = b_deg / kDeg;
    // For example a = 90, b = 0 turns (100, 0, 0) into (0, 0, -100); x and z are computed from the
    // old values before either is stored.
    const double x = p.x * std::cos(a) + p.z * std::sin(a);
    const double z = p.z * std::cos(a) - p.x * std::sin(a);
    p.x = x;
    p.z = z;
    const double y = p.y * std::cos(b) + p.z * std::sin(b);
    p.z = p.z * std::cos(b) - p.y * std::sin(b);
    p.y = y;
}

}  // namespace

int CalcChannelBar(const BCArcLine& in0, const BCArcLine& in1, double H, double B, int direction, ChannelBar& bar)
{
    // The bar is reset first, so a call that returns 0 leaves a default bar (2-point ends,
    // 90-degree cuts).
    bar = ChannelBar();
    if (in0.GetCount() < 1 || in1.GetCount() < 1)
        return 0;
    double x0min, y0min, x0max, y0max, x1min, y1min, x1max, y1max;
    in0.GetBoundingBox(x0min, y0min, x0max, y0max);
    in1.GetBoundingBox(x1min, y1min, x1max, y1max);
    // The sign follows the run direction: with direction 1, x0min 20 and x1min 0 give a = 10, and
    // with any other direction a = -10.
    const double f = direction == 1 ? 0.5 : -0.5;
    bar.a = f * (x0min - x1min);
    bar.b = f * (x0max - x1max);
    const double a = bar.a, b = bar.b;

    // The axis path through the ends of the source's even elements, its ends moved by the
    // offsets.
    const BCArcLine& src = direction == 1 ? in1 : in0;
    const int n_src = src.GetCount();
    // Room for every source element plus the start and end.
    bar.axis.AllocElements(2 * n_src + 4);
    bar.axis.SetStart(src.m_start_x + a, src.m_start_y, src.m_start_angle);
    // Only the ends of every second source element are joined by lines. The ends of elements 0 and
    // 2 move by b, and those of the last and the third-last move by a; b wins where an index is
    // both (n_src 3 makes element 2 the last).
    for (int i = 0; i < n_src; i += 2) {
        const BCArcLineElement& el = *El(src, i);
        double x = el.ex;
        if ((i == 0 || i == 2) && std::fabs(b) >= 1e-6)
            x += b;
        else if ((i == n_src - 1 || i == n_src - 3) && std::fabs(a) >= 1e-6)
            x += a;
        bar.axis.LineTo(x, el.ey);
    }
    // A first point below y 10 makes the housings start with the second tread pair.
    bar.i0 = in0.GetPointCount() > 0 && in0.GetPoint(0)->y < 10.0 ? 2 : 0;

    bar.o0 = in0;
    bar.o1 = in1;
    const double before = bar.o0.m_start_angle;
    NormalArcLine(bar.axis);
    NormalArcLine(bar.o0);
    NormalArcLine(bar.o1);
    // The three paths are laid level by the same call; phi is read from o0's start-angle change
    // alone and is used later to turn values from the level frame back to the developed view.
    bar.phi = bar.o0.m_start_angle - before;
    double ymin, ymax;
    bar.axis.GetBoundingBox(bar.min_x, ymin, bar.max_x, ymax);

    const BCArcLine& p = bar.axis;
    const int n = p.GetCount();
    const BCArcLineElement* e0 = El(p, 0);
    if (!e0)
        return 0;
    const double h2 = H / 2.0;
    // e is the centre height: the first element's start y lowered by half the profile height.
    bar.e = e0->sy - h2;
    const double e = bar.e;

    // Start reference on the start edge at the centre height.
    const BCArcLineElement* last = El(p, n - 1);
    const BCArcLineElement* e_n3 = El(p, n - 3);
    bar.g = e0->sx;
    if (last && e > last->sy) {
        // Interpolates along the last element to height e. Example: e0 starts at (0, 100), last
        // starts at (-50, 0), H 100: e = 50 > 0, so g = 0 - 50 / 100 * (0 - -50) = -25.
        bar.g = e0->sx - h2 / (e0->sy - last->sy) * (e0->sx - last->sx);
    } else if (e_n3 && std::fabs(e_n3->ey - e_n3->sy) > 1e-9) {
        bar.g = e_n3->sx - h2 / (e_n3->ey - e_n3->sy) * (e_n3->sx - e_n3->ex);
    } else {
        // Neither element gives a slope, so g stays at the first element's start x.
        ++bar.fallbacks;
    }
    const double g = bar.g;

    // Start polygon.
    if (last && e_n3) {
        // The polygon holds 2 points; a third is added when element n-3 rises more than 1, and a
        // fourth when element n-5 is not flat as well.
        bar.px[0] = last->ex - g, bar.py[0] = last->ey - e;
        bar.px[1] = e_n3->ex - g, bar.py[1] = e_n3->ey - e;
        bar.ps = 2;
        const BCArcLineElement* e_n5 = El(p, n - 5);
        if (std::fabs(e_n3->ey - e_n3->sy) > 1.0 && e_n5 && n - 5 >= 0) {
            bar.px[2] = e_n5->ex - g, bar.py[2] = e_n5->ey - e;
            bar.ps = 3;
            const BCArcLineElement* e_n7 = El(p, n - 7);
            if (!(std::fabs(e_n5->ey - e_n5->sy) < 1e-6) && e_n7) {
                bar.px[3] = e_n7->ex - g, bar.py[3] = e_n7->ey - e;
                bar.ps = 4;
            }
        }
    } else {
        bar.ps = 0;
        ++bar.fallbacks;
    }

    // End reference and end polygon.
    const BCArcLineElement* e2 = El(p, 2);
    const BCArcLineElement* e4 = El(p, 4);
    bar.l = p.m_end_x;
    // The end reference mirrors the start: it interpolates along element 2, then element 4, else
    // it takes the first element's end x.
    if (e2 && e2->sy - h2 > e2->ey) {
        bar.l = e2->sx + h2 / (e2->sy - e2->ey) * (e2->ex - e2->sx);
    } else if (e4 && std::fabs(e4->sy - e4->ey) > 1e-9) {
        bar.l = e4->ex + h2 / (e4->sy - e4->ey) * (e4->sx - e4->ex);
    } else {
        bar.l = e0->ex;
        ++bar.fallbacks;
    }
    const double l = bar.l;
    // The end polygon has at most 3 points; the third comes from element 4 when it drops more than
    // 1.
    if (e2) {
        bar.qx[0] = e0->ex - l, bar.qy[0] = e0->ey - e;
        bar.qx[1] = e2->ex - l, bar.qy[1] = e2->ey - e;
        bar.pe = 2;
        if (e4 && std::fabs(e4->sy - e4->ey) > 1.0) {
            bar.qx[2] = e4->ex - l, bar.qy[2] = e4->ey - e;
            bar.pe = 3;
        }
    } else {
        bar.pe = 0;
        ++bar.fallbacks;
    }

    // Example: an axis x range of 1000 with a = 10 and b = -5 gives 1015.
    bar.length = std::fabs(bar.max_x - bar.min_x) + std::fabs(a) + std::fabs(b);
    bar.step_length = l - g;

    // Start cut.
    const BCArcLineElement* o1_last = El(bar.o1, bar.o1.GetCount() - 1);
    // A start of three or more points is cut as a notch by a cutout, and one of zero points stays
    // square, so neither gets a mitre here.
    if (bar.ps >= 3 || bar.ps == 0) {
        // square
    } else if (std::fabs(a) >= 1e-6 && o1_last && std::fabs(o1_last->sx - o1_last->ex) < 1e-6) {
        // Half the profile width over |a|: B 50 and a 25 give atan(1) = 45 degrees, turned 90 for
        // a positive a and -90 otherwise.
        bar.start_angle = std::atan((B / 2.0) / std::fabs(a)) * kDeg;
        bar.start_turn = a > 0.0 ? 90.0 : -90.0;
    } else if (std::fabs(a) < 1e-6) {
        // Horizontal run of the start polygon's first two points: H 100 and L 100 give 45 degrees
        // with turn 0; a negative L turns 180, and |L| up to 0.1 keeps 90 degrees.
        const double L = bar.px[0] - bar.px[1];
        if (H > 0.0 && std::fabs(L) > 0.1) {
            bar.start_angle = std::atan(H / std::fabs(L)) * kDeg;
            bar.start_turn = L > 0.1 ? 0.0 : 180.0;
        }
    } else if (o1_last) {
        const int k = bar.o1.GetCount() - 1;
        // Otherwise the rightmost point among o1's last element and o0's element with the same
        // index sets the plane's far corner at half the width, and the line pair gives the angle
        // and roll.
        double xs = o1_last->sx, ys = o1_last->sy;
        const auto take = [&](double x, double y) {
            if (x > xs)
                xs = x, ys = y;
        };
        take(o1_last->ex, o1_last->ey);
        if (const BCArcLineElement* o0k = El(bar.o0, k)) {
            take(o0k->sx, o0k->sy);
            take(o0k->ex, o0k->ey);
        } else {
            ++bar.fallbacks;
        }
        BC3DLinePair pair;
        pair.m_first = BC3DLine(0.0, 0.0, 0.0, xs - g, B / 2.0, ys - e);
        pair.m_second = BC3DLine(l - g, 0.0, 0.0, l - g, 100.0, 100.0);
        bar.start_angle = std::fabs(pair.GetStartAngle()) * kDeg;
        bar.start_turn = CalcStartLineRoll(pair) * kDeg * (a > 0.0 ? 1.0 : -1.0);
    }

    // End cut.
    const BCArcLineElement* o1_2 = El(bar.o1, 2);
    // The end cut mirrors the start cut, with the sign of b and the leftmost point of element 2 of
    // both outlines.
    if (bar.pe >= 3 || bar.pe == 0) {
        // square
    } else if (std::fabs(b) >= 1e-6 && o1_2 && std::fabs(o1_2->sx - o1_2->ex) < 1e-6) {
        bar.end_angle = std::atan((B / 2.0) / std::fabs(b)) * kDeg;
        bar.end_turn = b > 0.0 ? 90.0 : -90.0;
    } else if (std::fabs(b) < 1e-6) {
        const double v = bar.qx[0] - bar.qx[1];
        if (H > 0.0 && std::fabs(v) > 0.1) {
            bar.end_angle = std::atan(H / std::fabs(v)) * kDeg;
            // Here a positive run turns 180 and a negative one 0, the reverse of the start.
            bar.end_turn = v > 0.1 ? 180.0 : 0.0;
        }
    } else if (o1_2) {
        double xs = o1_2->sx, ys = o1_2->sy;
        const auto take = [&](double x, double y) {
            if (x < xs)
                xs = x, ys = y;
        };
        take(o1_2->ex, o1_2->ey);
        if (const BCArcLineElement* o0_2 = El(bar.o0, 2)) {
            take(o0_2->sx, o0_2->sy);
            take(o0_2->ex, o0_2->ey);
        } else {
            ++bar.fallbacks;
        }
        BC3DLinePair pair;
        pair.m_first = BC3DLine(0.0, 0.0, 0.0, 0.0, 100.0, 100.0);
        pair.m_second = BC3DLine(l - g, 0.0, 0.0, xs - g, B / 2.0, ys - e);
        bar.end_angle = std::fabs(pair.GetEndAngle()) * kDeg;
        bar.end_turn = CalcEndLineRoll(pair) * kDeg * (b > 0.0 ? 1.0 : -1.0);
    } else {
        ++bar.fallbacks;
    }
    return 1;
}

const char16_t* ChannelCutText(int ps, int pe)
{
    // A 3-point polygon at an end is a notch; the text names the side(s) with one.
    if (ps == 3 && pe == 3)
        return u"li und re 2 Schnitte";
    if (ps == 3)
        return u"li 2 Schnitte";
    if (pe == 3)
        return u"re 2 Schnitte";
    return u"";
}

// ---------------------------------------------------------------------------------------------

namespace {

// Holds references for one member's housings and recesses; it must not outlive the loop pass that
// builds it.
struct ChannelContext {
    IDExportMetaData& m;
    const KIStairAccess& access;
    const ProfileRecord& profile;
    int member;
    const ChannelBar& bar;
    int side, piece;
};

// The tread housings and grating holes of a bar from its first outline's tread points.
int AddHousings(const ChannelContext& c, BCArcLine& contour)
{
    const ChannelBar& bar = c.bar;
    const double phi = bar.phi, g = bar.g, e = bar.e;
    double ref_depth = -1.0;
    const ProfileRecord* grating = nullptr;
    if (const ACRectStair* rs = c.access.m_rect_stair) {
        const int wl = std::clamp(c.piece, 0, std::clamp(rs->m_dim.m_nwlines, 1, 3) - 1);
        double depths[3] = {}, lengths[3] = {};
        rs->m_dim.GetWLineGoings(depths, lengths);
        ref_depth = depths[wl];
        // A standard step of kind 51 on that line is taken as grating.
        if (rs->m_dim.m_use_stdstep[wl] && rs->m_dim.m_stdstep[wl].m_kind == 51)
            grating = &rs->m_dim.m_stdstep[wl];
    }
    const IDMember& mem = *c.m.GetMember(c.member);
    const double length = mem.m_length;
    double xs = 10000.0, xe = -10000.0;
    // xs is the leftmost start-polygon x and xe the rightmost end-polygon x; tread housings are
    // clipped to this span.
    for (int j = 0; j < std::min(bar.ps, 4); ++j)
        xs = std::min(xs, g + bar.px[j]);
    for (int j = 0; j < std::min(bar.pe, 3); ++j)
        xe = std::max(xe, bar.l + bar.qx[j]);
    // Rounded down to even so that points pair up: 7 points give 6, three treads.
    const int np = bar.o0.GetPointCount() & ~1;
    for (int i = bar.i0; i + 1 < np; i += 2) {
        const BCArcLinePoint p = *bar.o0.GetPoint(i), q = *bar.o0.GetPoint(i + 1);
        const double tread = std::hypot(q.x - p.x, q.y - p.y);
        // A tread matches the grating when its length equals the grating's m_h, or when m_h equals
        // the line's going.
        if (grating && (std::fabs(tread - grating->m_h) < 1e-6 || std::fabs(grating->m_h - ref_depth) < 1e-6)) {
            const double d[2] = {grating->m_l2, grating->m_l2 + grating->m_l1};
            const double dh = grating->m_extra_a;
            double hx[2], hz[2];
            for (int j = 0; j < 2; ++j) {
                // The two holes lie along the tread at m_l2 and m_l2 + m_l1, and dh below it,
                // turned by phi and taken relative to (g, e).
                hx[j] = p.x + d[j] * std::cos(phi) - dh * std::sin(phi) - g;
                hz[j] = p.y - dh * std::cos(phi) - d[j] * std::sin(phi) - e;
            }
            // A grating whose holes fall outside the member's length gets neither housing nor
            // holes.
            if (!(hx[1] >= 0.0 && hx[0] <= length))
                continue;
            GratingHousing(contour, p.x, p.y, *grating);
            contour.RotateAbout(p.x, p.y, phi);
            contour.MoveTo(contour.m_start_x - g, contour.m_start_y - e);
            if (AddContourTo(c.m, c.member, ID_USAGE_STEP, contour, nullptr) < 0)
                return -1;
            for (int j = 0; j < 2; ++j)
                if (AddGratingHole(c.m, c.member, hx[j], hz[j], grating->m_extra_b) < 0)
                    return -1;
            continue;
        }
        // A plain housing is a rectangle as long as the clipped tread and m_step_d deep.
        double p1x = p.x, p1y = p.y, q1x = q.x, q1y = q.y;
        const double slope = std::fabs(q.x - p.x) > 1e-9 ? (q.y - p.y) / (q.x - p.x) : 0.0;
        // Clipping follows the tread's slope: p (0, 0), q (300, 30) and xs 50 give slope 0.1 and a
        // start of (50, 5).
        if (p.x < xs) {
            p1x = xs;
            p1y = p.y + (xs - p.x) * slope;
        }
        if (q.x > xe) {
            q1x = xe;
            q1y = p.y + (xe - p.x) * slope;
        }
        const double w = std::hypot(q1x - p1x, q1y - p1y);
        contour.AllocElements(60);
        contour.Clear();
        contour.SetStart(p1x, p1y, kPi / 2.0);
        contour.AppendElement(w, 0.0);
        contour.AppendElement(0.0, kPi / 2.0);
        contour.AppendElement(c.access.m_step_d, 0.0);
        contour.AppendElement(0.0, kPi / 2.0);
        contour.AppendElement(w, 0.0);
        contour.LineTo(p1x, p1y);
        // The contour is turned about its own start by phi and then shifted into the bar frame
        // relative to (g, e).
        contour.RotateAbout(p1x, p1y, phi);
        contour.MoveTo(contour.m_start_x - g, contour.m_start_y - e);
        if (AddContourTo(c.m, c.member, ID_USAGE_STEP, contour, nullptr) < 0)
            return -1;
    }
    return 0;
}

// The recesses of the step mounts of this side and piece.
int AddRecesses(const ChannelContext& c, BCArcLine& contour)
{
    const ChannelBar& bar = c.bar;
    const double phi = bar.phi;
    // Without a mount profile the recess has depth 0.
    const double hm = c.access.m_steps.m_mount_profile ? c.access.m_steps.m_mount_profile->m_h : 0.0;
    const BCLine* lines =
        c.side == 0 ? c.access.m_rect_floor_plan.m_outer_fl : c.access.m_rect_floor_plan.m_inner_fl;
    const KCPointLine* edge = c.access.m_lat_upn.GetTopLine(c.side == 0 ? 1 : 0, c.piece, c.side == 0 ? 0 : 1);
    // Floor-plan lines exist for pieces 0 to 2 only, so later pieces get no recesses.
    if (!lines || !edge || c.piece >= 3)
        return 0;
    const BCLine& J = lines[c.piece];
    // The distance from the floor line's end to the edge's start, less the line's length, is added
    // to both mount stations.
    const double dd = std::hypot(J.m_x2 - edge->m_x1, J.m_y2 - edge->m_y1) - J.m_length;
    for (int li = 0; li < c.m.m_location_count; ++li) {
        const IDMemberLocation mount = *c.m.GetLocation(li);
        // Only step mounts whose keys name this side (key 2) and this piece (key 1) are used.
        if (mount.m_usage != ID_USAGE_STEP_MOUNT || mount.m_keys[2] != c.side || mount.m_keys[1] != c.piece)
            continue;
        const double zc = mount.m_origin.z + hm / 2.0;
        BCLine t1, t2;
        t1.SetFromPoints(1000.0, 1000.0, mount.m_stations[0] + dd, zc);
        t2.SetFromPoints(1000.0, 1000.0, mount.m_stations[1] + dd, zc);
        // Both ends are turned about (1000, 1000) by phi, the same pivot the bar was laid level
        // about.
        t1.RotateAbout(1000.0, 1000.0, phi);
        t2.RotateAbout(1000.0, 1000.0, phi);
        double x1 = t1.m_x2, z1 = t1.m_y2, x2 = t2.m_x2, z2 = t2.m_y2;
        // A mount wholly outside the axis x range is skipped; one that overlaps is cut to the
        // range along its slope tan(phi).
        if (x2 < bar.min_x || x1 > bar.max_x)
            continue;
        if (x1 < bar.min_x) {
            z1 -= std::tan(phi) * (bar.min_x - x1);
            x1 = bar.min_x;
        }
        if (x2 > bar.max_x) {
            z2 += std::tan(phi) * (x2 - bar.max_x);
            x2 = bar.max_x;
        }
        const double w = std::hypot(x2 - x1, z2 - z1);
        contour.AllocElements(60);
        contour.Clear();
        contour.SetStart(x1, z1, kPi / 2.0);
        contour.AppendElement(w, 0.0);
        contour.AppendElement(0.0, kPi / 2.0);
        contour.AppendElement(hm, 0.0);
        contour.AppendElement(0.0, kPi / 2.0);
        contour.AppendElement(w, 0.0);
        contour.LineTo(x1, z1);
        contour.RotateAbout(x1, z1, phi);
        contour.MoveTo(x1 - bar.g, z1 - bar.e);
        const IDMember* mm = c.m.GetMember(mount.m_member);
        // The recess carries the mount member's position text when that member exists.
        if (AddContourTo(c.m, c.member, ID_USAGE_STEP_MOUNT, contour, mm ? mm->m_position : nullptr) < 0)
            return -1;
    }
    return 0;
}

// The start and end cutouts of a bar: a mitre's plane, or a notch at an end of three points.
int AddBarCutouts(IDExportMetaData& m, int member, const ChannelBar& bar)
{
    for (int end = 0; end < 2; ++end) {
        // r is read before AddCutout and rr after it, so the writes below go through a reference
        // taken after the cutout was added.
        IDMember& r = *m.GetMember(member);
        const double angle = end == 0 ? r.m_start_cut_angle : r.m_end_cut_angle;
        // Flipped cuts add 180 degrees to the turn.
        const double turn = (end == 0 ? r.m_start_cut_turn : r.m_end_cut_turn) + (r.m_cuts_flipped ? 180.0 : 0.0);
        const int points = end == 0 ? bar.ps : bar.pe;
        const bool flipped = r.m_cuts_flipped != 0;
        // A square end without a notch needs no cutout.
        if (angle == 90.0 && points < 3)
            continue;
        const int id = m.AddCutout();
        if (id < 0)
            return -1;
        IDCutout& c = *m.GetCutout(id);
        c.m_outline.AllocElements(16);
        if (end == 0) {
            c.m_outline.SetStart(bar.px[0], bar.py[0], 0.0);
            for (int j = 1; j < std::min(points, 4); ++j)
                c.m_outline.LineTo(bar.px[j], bar.py[j]);
        } else {
            c.m_outline.SetStart(bar.qx[0], bar.qy[0], 0.0);
            for (int j = 1; j < std::min(points, 3); ++j)
                c.m_outline.LineTo(bar.qx[j], bar.qy[j]);
        }
        IDMember& rr = *m.GetMember(member);
        // A mitre is a plane through the origin: its x point lies along -y at the start (+y at the
        // end) and its y point along z; both are turned by 90 - angle about y and by -turn about
        // x, so an angle of 45 at the start turns 45.
        if (angle != 90.0) {
            c.m_origin.Set(0.0, 0.0, 0.0);
            c.m_x_point.Set(0.0, end == 0 ? -100.0 : 100.0, 0.0);
            c.m_y_point.Set(0.0, 0.0, 100.0);
            const double about_y = end == 0 ? 90.0 - angle : -(90.0 - angle);
            TurnCutPoint(c.m_x_point, about_y, -turn);
            TurnCutPoint(c.m_y_point, about_y, -turn);
        } else {
            // A notch cuts with a plane at x 500 at the start or 0 at the end, extent ±500, and
            // gives the member 500 extra at that end.
            const double x = end == 0 ? 500.0 : 0.0;
            c.m_origin.Set(x, 0.0, 0.0);
            c.m_x_point.Set(x + 100.0, 0.0, 0.0);
            c.m_y_point.Set(x, 0.0, flipped ? -100.0 : 100.0);
            c.m_extent1 = -500.0;
            c.m_extent2 = 500.0;
            (end == 0 ? rr.m_start_extra : rr.m_end_extra) = 500.0;
        }
        // End points move by step length plus start extra; the start pass runs first, so a start
        // notch's 500 is already included.
        if (end == 1)
            for (BC3DPoint* pt : {&c.m_origin, &c.m_x_point, &c.m_y_point})
                pt->x += rr.m_step_length + rr.m_start_extra;
        rr.m_cutouts.push_back(id);
    }
    return 0;
}

}  // namespace

int IDExportMetaData::AddChannelStringerMembers(const KIStairAccess& access)
{
    // Invalid access, no lateral channel data, no profile or a sheet profile give 0 with nothing
    // added.
    if (!access.Valid() || !access.m_lat_upn_valid || !access.m_profile || access.m_profile->m_kind == kSheetKind)
        return 0;
    const KILateralUPN& upn = access.m_lat_upn;
    const ProfileRecord profile = *access.m_profile;
    int material = -1;
    const int section = ProfileSection(*this, profile, false, material);
    if (section < 0)
        return -1;
    const bool u_section = GetCrossSection(section)->m_kind == ID_SECTION_U;
    const double H = profile.m_h, B = profile.m_b;

    KCPointAL seg0, seg1;
    BCArcLine contour;
    ChannelBar bar;
    int r = 0;
    for (int side = 0; side < 2; ++side) {
        // Output side 0 reads geometry side 1, and side 1 reads side 0.
        const int geo_side = side == 0 ? 1 : 0;
        for (int k = 0; k < upn.GetPieceCount(); ++k) {
            // A negative segment count is treated as 0.
            const int nseg = std::max(0, upn.GetSegmentCount(geo_side, k));
            double c = 0.0;
            for (int s = 0; s < nseg; ++s) {
                // The outline along the second edge line goes into seg1 and the one along the
                // first into seg0; a failed segment is reported and skipped without a position
                // number.
                if (!upn.GetSegmentLine(geo_side, k, s, seg1, 1) || !upn.GetSegmentLine(geo_side, k, s, seg0, 0) ||
                    !CalcChannelBar(seg0, seg1, H, B, m_direction, bar)) {
                    OutputErrorMessage(u"Seitenwange %d, Teil %d, Abschnitt %d: kein Umriss", side, k + 1, s + 1);
                    continue;
                }
                if (bar.fallbacks > 0)
                    Trace(__LINE__, bar.fallbacks);
                if (s == 0) {
                    double x0a, y0a, x0b, y0b, x1a, y1a, x1b, y1b;
                    seg0.GetBoundingBox(x0a, y0a, x0b, y0b);
                    seg1.GetBoundingBox(x1a, y1a, x1b, y1b);
                    // c is taken from the piece's first segment only and later offsets every
                    // segment's origin by c / 2.
                    c = x0a - x1a;
                }
                const int member = AddMember();
                if (member < 0)
                    return -1;
                {
                    IDMember& pr = *GetMember(member);
                    pr.m_usage = ID_USAGE_CHANNEL_STRINGER;
                    pr.m_count = 1;
                    pr.m_cross_section = section;
                    pr.m_material = material;
                    IDSetText(pr.m_block_name, u"Wange");
                    // Positions count on over all pieces and both sides, starting at 1.
                    FormatText(pr.m_position, ID_POSITION_CAP, u"%d", r + 1);
                    pr.m_length = pr.m_length2 = bar.length;
                    pr.m_step_length = bar.step_length;
                    // Example: a step length of 2000 with m_mass 10 gives 20.
                    pr.m_weight = std::fabs(bar.step_length) * profile.m_mass / 1000.0;
                    pr.m_end_offset_a = bar.a;
                    pr.m_end_offset_b = bar.b;
                    pr.m_start_joint.m_type = 0;
                    pr.m_start_joint.m_depth = pr.m_start_joint.m_width = pr.m_start_joint.m_size = 0.0;
                    pr.m_start_cut_angle = bar.start_angle;
                    pr.m_start_cut_turn = bar.start_turn;
                    pr.m_end_cut_angle = bar.end_angle;
                    pr.m_end_cut_turn = bar.end_turn;
                    if (u_section)
                        pr.m_cuts_flipped = side == 0 ? (m_direction != -1) : (m_direction != 1);
                    IDSetText(pr.m_remark, ChannelCutText(bar.ps, bar.pe));
                }
                const ChannelContext ctx{*this, access, profile, member, bar, side, k};
                // Housings and recesses are added before the end turn is negated below; the
                // cutouts come after it and see the negated value.
                if (AddHousings(ctx, contour) < 0 || AddRecesses(ctx, contour) < 0)
                    return -1;
                {
                    IDMember& pr = *GetMember(member);
                    pr.m_end_cut_turn = -pr.m_end_cut_turn;
                    // -180 becomes 180, so a half turn is always written positive.
                    if (pr.m_start_cut_turn == -180.0)
                        pr.m_start_cut_turn = 180.0;
                    if (pr.m_end_cut_turn == -180.0)
                        pr.m_end_cut_turn = 180.0;
                    // -0.0 compares equal to 0.0, so the assignment replaces a negative zero with
                    // a positive one.
                    if (pr.m_end_cut_turn == 0.0)
                        pr.m_end_cut_turn = 0.0;  // no -0
                }
                if (AddBarCutouts(*this, member, bar) < 0)
                    return -1;

                const int loc = AddMemberLocation();
                if (loc < 0)
                    return -1;
                const IDMember& pr = *GetMember(member);
                IDMemberLocation& l = *GetLocation(loc);
                l.m_member = member;
                l.m_usage = ID_USAGE_CHANNEL_STRINGER;
                char block[ID_DRAWING_BLOCK_CAP];
                // The block name uses the zero-based piece and side.
                std::snprintf(block, sizeof block, "STRINGER_F%dS%d", k, side);
                IDSetText(l.m_drawing_block, block);
                l.m_keys[0] = side;
                l.m_keys[1] = k;
                // Key 2 repeats the side, as AddRecesses reads it on step-mount locations.
                l.m_keys[2] = side;
                l.m_keys[4] = r;
                // A start notch's 500 extra gives -500 here.
                l.m_place_values[1] = -pr.m_start_extra;
                if (u_section) {
                    l.m_place_values[0] = pr.m_cuts_flipped ? 180.0 : 0.0;
                    l.m_place_values[3] = pr.m_cuts_flipped ? -B / 2.0 : B / 2.0;
                }
                // Start point in the developed view, turned back from the level bar.
                BCLine back;
                back.SetFromPoints(1000.0, 1000.0, bar.g, bar.e);
                // Turning (g, e) back by -phi about the same pivot gives the start in the
                // developed view.
                back.RotateAbout(1000.0, 1000.0, -bar.phi);
                const double xs0 = back.m_x2, zs0 = back.m_y2;
                const double sl = pr.m_step_length;
                l.m_side_view_start.Set(xs0, zs0, 0.0);
                l.m_side_view_end.Set(xs0 + sl * std::cos(bar.phi), zs0 + sl * std::sin(bar.phi), 0.0);
                const KCPointLine* e1 = upn.GetTopLine(geo_side, k, 0);
                const KCPointLine* e2 = upn.GetTopLine(geo_side, k, 1);
                if (e1 && e2) {
                    const double mx = (e1->m_x1 + e2->m_x1) / 2.0, my = (e1->m_y1 + e2->m_y1) / 2.0;
                    const double ds = e1->m_sin, dc = e1->m_cos;
                    const double t = xs0 + c / 2.0;
                    // The origin lies on the midpoint of the two top lines' starts, moved by t
                    // along the first line's direction, with sin going to x and cos to y.
                    l.m_origin.Set(mx + t * ds, my + t * dc, zs0);
                    l.m_x_point.Set(l.m_origin.x + sl * std::cos(bar.phi) * ds, l.m_origin.y + sl * std::cos(bar.phi) * dc,
                                    l.m_origin.z + sl * std::sin(bar.phi));
                    l.m_y_point = l.m_x_point;
                    l.m_y_point.z += 100.0;
                }
                const BCLine* lines = side == 0 ? access.m_rect_floor_plan.m_outer_fl : access.m_rect_floor_plan.m_inner_fl;
                if (lines && k < 3) {
                    const BCLine& line = lines[k];
                    // Stations project the origin onto the floor line; the end station adds the
                    // length times cos(phi).
                    l.m_stations[0] = (l.m_origin.x - line.m_x1) * line.m_sin + (l.m_origin.y - line.m_y1) * line.m_cos;
                    l.m_stations[1] = l.m_stations[0] + pr.m_length * std::cos(bar.phi);
                }
                ++r;
            }
        }
    }
    // The count covers only members made, not skipped segments.
    m_stringer_count = r;
    return 0;
}
