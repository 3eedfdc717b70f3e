// Builders of the stringer plates: sheet stringers (saddled or lateral) of stairs with winding
// or rectangular steps, lateral sheet stringers of stairs with rectangular steps, the spiral
// stair's stringers and its spindle tube. Each plate is its outline in the stringer's developed
// side view (x the station along the stair, y the height), with the step housings and the
// step-mount recesses as contours.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/geometry/KCStringsAL.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStrings.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDStringerPlate.h"
#include "parts/IDStructureShared.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSheetKind = 10;

void SetBlock(IDMemberLocation& l, int piece, int side)
{
    char block[ID_DRAWING_BLOCK_CAP];
    std::snprintf(block, sizeof block, "STRINGER_F%dS%d", piece, side);
    IDSetText(l.m_drawing_block, block);
}

// A closed four-cornered contour from (x1, y1) through the three further corners.
void Quad(BCArcLine& p, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    p.AllocElements(60);
    p.Clear();
    p.SetStart(x1, y1, kPi / 2.0);
    p.LineTo(x2, y2);
    p.LineTo(x3, y3);
    p.LineTo(x4, y4);
    p.LineTo(x1, y1);
}

// A step-mount recess from station s1 to s2 around the mount's centre height, with the mount's
// position as its text: the contour's id, or -1.
int AddRecess(IDExportMetaData& m, int member, const IDMemberLocation& mount, double s1, double s2, double hm,
              BCArcLine& contour)
{
    const double zm = mount.m_origin.z;
    Quad(contour, s1, zm + hm / 2.0, s2, zm + hm / 2.0, s2, zm - hm / 2.0, s1, zm - hm / 2.0);
    const IDMember* mm = m.GetMember(mount.m_member);
    return AddContourTo(m, member, ID_USAGE_STEP_MOUNT, contour, mm ? mm->m_position : nullptr);
}

// The location of a stringer plate: member, usage, keys 1, 2 and 4, drawing block; null when
// the append failed.
IDMemberLocation* StringerLocation(IDExportMetaData& m, int member, int usage, int piece, int side, int r)
{
    const int loc = m.AddMemberLocation();
    if (loc < 0)
        return nullptr;
    IDMemberLocation& l = *m.GetLocation(loc);
    l.m_member = member;
    l.m_usage = usage;
    l.m_keys[1] = piece;
    l.m_keys[2] = side;
    l.m_keys[4] = r;
    SetBlock(l, piece, side);
    return &l;
}

// The plate of a closed sheet outline: turned flattest (turn set) or as it lies, with the
// sheet's designation, standard and mass per area.
StringerPlate SheetPlate(const BCArcLine& work, bool turn, const char16_t* designation, const ProfileRecord& profile,
                         int material, int usage, int number)
{
    StringerPlate plate;
    plate.outline = &work;
    plate.x0 = work.m_start_x;
    plate.designation = designation;
    plate.standard = profile.m_standard;
    if (turn) {
        const SheetTurn t = FindSheetTurn(work);
        plate.width = t.width;
        plate.height = t.height;
    } else {
        double minx, miny, maxx, maxy;
        work.GetBoundingBox(minx, miny, maxx, maxy);
        plate.width = maxx - minx;
        plate.height = maxy - miny;
    }
    plate.length = plate.width;
    plate.material = material;
    plate.usage = usage;
    plate.number = number;
    plate.mass_per_area = profile.m_mass;
    return plate;
}

// Station of a plan point along a side line extended backwards by 10,000 mm: the distance from
// the line's start to the point's foot on it, negative before the start.
double StationOn(const BCLine& line, const BC3DPoint& p)
{
    return (p.x - line.m_x1) * line.m_sin + (p.y - line.m_y1) * line.m_cos;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The turn of a sheet

namespace {

// The outline as the turn search reads it: the convex hull of its corners (the start and every
// element end; a turned box's extremes always lie on it) and its arcs, all relative to the start.
struct TurnShape {
    struct Arc {
        double cx, cy, r, from, sweep;
        // For the two height extremes (directions -a and pi - a from the centre): the ranges of
        // the turn a in which the arc passes through them.
        double lo[2][2], hi[2][2];
    };
    std::vector<std::pair<double, double>> hull;
    std::vector<Arc> arcs;
};

double Cross(const std::pair<double, double>& o, const std::pair<double, double>& a, const std::pair<double, double>& b)
{
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

// Direction t0 - a lies on the arc (from its start direction through its sweep) for a in
// [lo0, hi0] and [lo1, hi1]. At a range's ends the extreme is the arc's end, a corner already.
TurnShape::Arc ArcOf(const BCArcLineElement& e, double ox, double oy)
{
    TurnShape::Arc arc{e.cx - ox, e.cy - oy, e.r, std::atan2(e.sx - e.cx, e.sy - e.cy), e.a, {}, {}};
    const double two_pi = 2.0 * kPi;
    const auto wrap = [&](double d) {
        d = std::fmod(d, two_pi);
        return d < 0.0 ? d + two_pi : d;
    };
    for (int k = 0; k < 2; ++k) {
        const double t0 = k == 0 ? 0.0 : kPi;
        double* lo = arc.lo[k];
        double* hi = arc.hi[k];
        if (arc.sweep >= 0.0) {
            const double u = wrap(t0 - arc.from);
            lo[0] = u - arc.sweep, hi[0] = u;
            lo[1] = u + two_pi - arc.sweep, hi[1] = u + two_pi;
        } else {
            const double w = -arc.sweep, u = wrap(arc.from - t0);
            lo[0] = -two_pi, hi[0] = w - u;
            lo[1] = two_pi - u, hi[1] = w + two_pi - u;
        }
    }
    return arc;
}

TurnShape ShapeOf(const BCArcLine& p)
{
    TurnShape shape;
    const double ox = p.m_start_x, oy = p.m_start_y;
    std::vector<std::pair<double, double>> pts;
    pts.reserve(static_cast<std::size_t>(p.GetCount()) + 1);
    pts.emplace_back(0.0, 0.0);
    for (int i = 0; i < p.GetCount(); ++i) {
        const BCArcLineElement& e = *p.GetElement(i);
        pts.emplace_back(e.ex - ox, e.ey - oy);
        if (e.IsArc())
            shape.arcs.push_back(ArcOf(e, ox, oy));
    }
    // Andrew's monotone chain.
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) {
        shape.hull = pts;
        return shape;
    }
    std::vector<std::pair<double, double>> h(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0.0)
            --k;
        h[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0.0)
            --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    shape.hull = std::move(h);
    return shape;
}

// The box of the outline turned about its start by a (clockwise): from its hull corners and
// the extremes of its arcs.
struct TurnedBox {
    double xmin, xmax, ymin, ymax;
};

bool SweepHolds(double from, double sweep, double target)
{
    const double two_pi = 2.0 * kPi;
    double d = sweep >= 0.0 ? target - from : from - target;
    // Both angles lie within a few turns of 0: a few steps bring d into [0, 2 pi).
    if (!std::isfinite(d))
        return false;
    if (std::fabs(d) > 64.0 * kPi)
        d = std::fmod(d, two_pi);
    while (d < 0.0)
        d += two_pi;
    while (d >= two_pi)
        d -= two_pi;
    return d <= std::fabs(sweep);
}

// The turned box by a with its cosine and sine (the start always counts); with heights_only
// the x extent is left 0, without corners only the arcs count.
TurnedBox BoxTurned(const TurnShape& shape, double a, double c, double s, bool heights_only, bool corners)
{
    TurnedBox b{0.0, 0.0, 0.0, 0.0};
    const auto add = [&](double dx, double dy) {
        const double ty = c * dy - s * dx;
        b.ymin = std::min(b.ymin, ty);
        b.ymax = std::max(b.ymax, ty);
        if (!heights_only) {
            const double tx = c * dx + s * dy;
            b.xmin = std::min(b.xmin, tx);
            b.xmax = std::max(b.xmax, tx);
        }
    };
    if (corners)
        for (const auto& [x, y] : shape.hull)
            add(x, y);
    // Points of an arc at direction t from its centre lie at (sin t, cos t) x r; turned by a
    // they lie at direction t + a, extreme in y at t + a = 0 and pi, in x at +-pi/2: the
    // directions -a, pi - a, pi/2 - a and -pi/2 - a, whose sines and cosines are those of a.
    struct Target {
        double t, sin_t, cos_t;
    };
    const Target targets[4] = {{-a, -s, c}, {kPi - a, s, -c}, {kPi / 2.0 - a, c, s}, {-kPi / 2.0 - a, -c, -s}};
    for (const TurnShape::Arc& arc : shape.arcs)
        for (int k = 0; k < (heights_only ? 2 : 4); ++k)
            if (SweepHolds(arc.from, arc.sweep, targets[k].t))
                add(arc.cx + arc.r * targets[k].sin_t, arc.cy + arc.r * targets[k].cos_t);
    return b;
}

// The grid of the turn search: 0, 0.001, 0.002 ... below pi/2, with cosines and sines.
struct TurnGrid {
    std::vector<double> a, c, s;
    TurnGrid()
    {
        for (int i = 0;; ++i) {
            const double x = i * 0.001;
            if (!(x < kPi / 2.0))
                break;
            a.push_back(x);
            c.push_back(std::cos(x));
            s.push_back(std::sin(x));
        }
    }
};

}  // namespace

SheetTurn FindSheetTurn(const BCArcLine& outline)
{
    static const TurnGrid grid;
    const TurnShape shape = ShapeOf(outline);
    // Heights over the hull by two walking corners: on a convex outline the highest (lowest)
    // corner of each next turn lies at or beyond the last one's, so each walks on from there.
    const std::size_t n = shape.hull.size();
    const auto height_at = [&](std::size_t k, double c, double s) {
        return c * shape.hull[k].second - s * shape.hull[k].first;
    };
    std::size_t top = 0, bottom = 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (height_at(k, 1.0, 0.0) > height_at(top, 1.0, 0.0))
            top = k;
        if (height_at(k, 1.0, 0.0) < height_at(bottom, 1.0, 0.0))
            bottom = k;
    }
    const auto climb = [&](std::size_t& k, double c, double s, double sign) {
        for (bool moved = true; moved && n > 1;) {
            moved = false;
            for (std::size_t next : {(k + 1) % n, (k + n - 1) % n})
                if (sign * height_at(next, c, s) > sign * height_at(k, c, s)) {
                    k = next;
                    moved = true;
                    break;
                }
        }
    };
    std::size_t best = 0;
    double best_h = 0.0;
    for (std::size_t i = 0; i < grid.a.size(); ++i) {
        const double c = grid.c[i], s = grid.s[i];
        TurnedBox b{0.0, 0.0, 0.0, 0.0};
        if (n > 0) {
            climb(top, c, s, 1.0);
            climb(bottom, c, s, -1.0);
            b.ymax = height_at(top, c, s);
            b.ymin = height_at(bottom, c, s);
        }
        const double a = grid.a[i];
        for (const TurnShape::Arc& arc : shape.arcs) {
            // Highest point at direction -a: (-s, c) r; lowest at pi - a: (s, -c) r.
            if ((a >= arc.lo[0][0] && a <= arc.hi[0][0]) || (a >= arc.lo[0][1] && a <= arc.hi[0][1]))
                b.ymax = std::max(b.ymax, c * (arc.cy + arc.r * c) - s * (arc.cx - arc.r * s));
            if ((a >= arc.lo[1][0] && a <= arc.hi[1][0]) || (a >= arc.lo[1][1] && a <= arc.hi[1][1]))
                b.ymin = std::min(b.ymin, c * (arc.cy - arc.r * c) - s * (arc.cx + arc.r * s));
        }
        const double h = b.ymax - b.ymin;
        if (i == 0 || h < best_h) {
            best_h = h;
            best = i;
        }
    }
    const TurnedBox b = BoxTurned(shape, grid.a[best], grid.c[best], grid.s[best], false, true);
    SheetTurn t;
    t.angle = grid.a[best];
    t.width = b.xmax - b.xmin;
    t.height = b.ymax - b.ymin;
    return t;
}

// ---------------------------------------------------------------------------------------------
// Shared by the plate builders

int AddStringerPlate(IDExportMetaData& m, const StringerPlate& plate)
{
    const int section = m.AddCrossSection();
    if (section < 0)
        return -1;
    {
        IDCrossSection& cs = *m.GetCrossSection(section);
        cs.m_kind = ID_SECTION_PLATE;
        CopyOutline(*plate.outline, cs.m_outline);
        cs.m_outline.MoveTo(cs.m_outline.m_start_x - plate.x0, cs.m_outline.m_start_y);
        IDSetText(cs.m_designation, plate.designation);
        IDSetText(cs.m_standard, plate.standard);
        cs.m_size_a = plate.height;
        cs.m_size_b = plate.width;
    }
    const int member = m.AddMember();
    if (member < 0)
        return -1;
    IDMember& r = *m.GetMember(member);
    r.m_cross_section = section;
    r.m_material = plate.material;
    r.m_usage = plate.usage;
    IDSetText(r.m_block_name, plate.block);
    FormatText(r.m_position, ID_POSITION_CAP, u"%d", plate.number);
    r.m_count = 1;
    r.m_length = r.m_length2 = r.m_step_length = plate.length;
    r.m_area = m.GetCrossSection(section)->m_outline.CalcArea();
    r.m_weight = r.m_area / 1e6 * plate.mass_per_area;
    return member;
}

int AddContourTo(IDExportMetaData& m, int member, int usage, const BCArcLine& outline, const char16_t* text)
{
    const int id = m.AddContour();
    if (id < 0)
        return -1;
    IDContour& c = *m.GetContour(id);
    c.m_usage = usage;
    c.m_outline = outline;
    c.m_origin.Set(0.0, 0.0, 0.0);
    if (text)
        IDSetText(c.m_text, text);
    m.GetMember(member)->m_contours.push_back(id);
    return id;
}

// ---------------------------------------------------------------------------------------------
// Counting the pieces

int CountStringerPieces(const KIStairAccess& access)
{
    if (!access.Valid())
        return 0;
    if (access.m_strings_valid) {
        const KIStrings& s = access.m_strings;
        int n = 0;
        for (const ACStrings* str : {s.m_outer, s.m_inner})
            if (str)
                n += std::clamp(str->m_nsections, 0, 5);
        return n;
    }
    if (access.m_lat_upn_valid && access.m_profile) {
        const KILateralUPN& upn = access.m_lat_upn;
        if (access.m_profile->m_kind == kSheetKind)
            return 2 * upn.GetPieceCount();
        int n = 0;
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < upn.GetPieceCount(); ++k)
                n += std::max(0, upn.GetSegmentCount(side == 0 ? 1 : 0, k));
        return n;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Sheet stringers

int IDExportMetaData::AddStringerMembers(const KIStairAccess& access)
{
    if (!access.Valid() || !access.m_strings_valid || !access.m_strings.m_profile)
        return 0;
    const ProfileRecord profile = *access.m_strings.m_profile;
    const int material = NewMaterial(*this, profile.m_material_name);
    if (material < 0)
        return -1;
    const double t = profile.m_b;
    const double hm = access.m_steps.m_mount_profile ? access.m_steps.m_mount_profile->m_h : 0.0;
    const BCLine* side_lines[2] = {access.m_floor_plan.m_outer_fl, access.m_floor_plan.m_inner_fl};
    if (access.m_rect_stair) {
        side_lines[0] = access.m_rect_floor_plan.m_outer_fl;
        side_lines[1] = access.m_rect_floor_plan.m_inner_fl;
    }
    char16_t designation[ID_NAME_CAP];
    FormatText(designation, ID_NAME_CAP, u"BL%.0f", t);
    KIStrings coords = access.m_strings;
    BCArcLine work, contour;
    int r = 0;
    for (int side = 0; side < 2; ++side) {
        const ACStrings* str = side == 0 ? access.m_strings.m_outer : access.m_strings.m_inner;
        if (!str)
            continue;
        const int npieces = std::clamp(str->m_nsections, 0, 5);
        for (int k = 0; k < npieces; ++k) {
            const BCArcLine& upper = str->m_upper_sections[k];
            const BCArcLine& lower = str->m_lower_sections[k];
            work.AllocElements(upper.GetCount() + lower.GetCount() + 8);
            work.CopyElements(upper);
            if (work.GetCount() < 1 || !work.Append(lower))
                continue;
            work.LineTo(work.m_start_x, work.m_start_y);
            const double x0 = work.m_start_x;
            double minx, miny, maxx, maxy;
            work.GetBoundingBox(minx, miny, maxx, maxy);
            const StringerPlate plate =
                SheetPlate(work, true, designation, profile, material,
                           str->m_profile_mode ? ID_USAGE_SADDLED_STRINGER : ID_USAGE_STRINGER, r + 1);
            const int member = AddStringerPlate(*this, plate);
            if (member < 0)
                return -1;

            // Step housings: pairs of step points, a joint between two pieces keeping one sheet
            // thickness free.
            const BCArcLine& steps = str->m_ref_profile;
            const double d = str->m_tread_d;
            for (int i = 0; i + 1 < steps.GetPointCount(); i += 2) {
                double s1 = steps.GetPoint(i)->dist, z1 = steps.GetPoint(i)->z;
                double s2 = steps.GetPoint(i + 1)->dist, z2 = steps.GetPoint(i + 1)->z;
                if (!(s2 >= minx + t && s1 <= maxx - t))
                    continue;
                s1 = std::max(s1, k == 0 ? minx : minx + t);
                s2 = std::min(s2, k + 1 == npieces ? maxx : maxx - t);
                Quad(contour, s1 - x0, z1, s2 - x0, z2, s2 - x0, z2 - d, s1 - x0, z1 - d);
                if (AddContourTo(*this, member, ID_USAGE_STEP, contour, nullptr) < 0)
                    return -1;
            }
            // Step-mount recesses of this side and piece.
            const double lo = minx - x0, hi = maxx - x0;
            for (int li = 0; li < m_location_count; ++li) {
                const IDMemberLocation mount = *GetLocation(li);
                if (mount.m_usage != ID_USAGE_STEP_MOUNT || mount.m_keys[2] != side || mount.m_keys[1] != k)
                    continue;
                double s1 = mount.m_stations[0], s2 = mount.m_stations[1];
                if (!(s2 >= lo + t && s1 <= hi - t))
                    continue;
                s1 = std::max(s1, k == 0 ? lo : lo + t);
                s2 = std::min(s2, k + 1 == npieces ? hi : hi - t);
                if (AddRecess(*this, member, mount, s1, s2, hm, contour) < 0)
                    return -1;
            }

            IDMemberLocation* lp = StringerLocation(*this, member, plate.usage, k, side, r);
            if (!lp)
                return -1;
            IDMemberLocation& l = *lp;
            // Frame: the piece's start in plan (middle of its two faces), x along the plan
            // tangent there.
            if (coords.CalcStringCoords(side == 0 ? 1 : 0, k) > 1 && !coords.m_face2.empty()) {
                const BC3DPoint o = (coords.m_face1[0] + coords.m_face2[0]) * 0.5;
                l.m_origin.Set(o.x, o.y, 0.0);
                const std::size_t n = std::min(coords.m_face1.size(), coords.m_face2.size());
                for (std::size_t j = 1; j < n; ++j) {
                    const BC3DPoint q = (coords.m_face1[j] + coords.m_face2[j]) * 0.5;
                    const double len = std::hypot(q.x - o.x, q.y - o.y);
                    if (len > 1.0) {
                        l.m_x_point.Set(o.x + 100.0 * (q.x - o.x) / len, o.y + 100.0 * (q.y - o.y) / len, 0.0);
                        break;
                    }
                }
                l.m_y_point = l.m_origin;
                l.m_y_point.z += 100.0;
            }
            if (side_lines[side] && access.m_nflights > 0) {
                const BCLine& line = side_lines[side][std::clamp(k, 0, std::min(access.m_nflights, 3) - 1)];
                l.m_stations[0] = StationOn(line, l.m_origin);
                l.m_stations[1] = l.m_stations[0] + (maxx - minx);
            }
            ++r;
        }
    }
    m_stringer_count = r;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Lateral sheet stringers of stairs with rectangular steps

namespace {

// The rect stair's grating step of a flight, or null when the flight has none.
const ProfileRecord* GratingOfFlight(const KIStairAccess& access, int flight, double& reference_depth)
{
    const ACRectStair* rs = access.m_rect_stair;
    reference_depth = -1.0;
    if (!rs)
        return nullptr;
    const int wl = std::clamp(flight, 0, std::clamp(rs->m_dim.m_nwlines, 1, 3) - 1);
    double depths[3] = {}, lengths[3] = {};
    rs->m_dim.GetWLineGoings(depths, lengths);
    reference_depth = depths[wl];
    if (!rs->m_dim.m_use_stdstep[wl] || rs->m_dim.m_stdstep[wl].m_kind != 51)
        return nullptr;
    return &rs->m_dim.m_stdstep[wl];
}

}  // namespace

// The side plate of a grating step with its 30 x 30 chamfer and the line of the grating's top
// band, from the tread's front point p.
void GratingHousing(BCArcLine& out, double px, double py, const ProfileRecord& g)
{
    const double h = g.m_h, side = g.m_t, grating = g.m_area;
    out.AllocElements(60);
    out.Clear();
    out.SetStart(px, py, kPi / 2.0);
    out.AppendElement(h, 0.0);
    out.AppendElement(0.0, kPi / 2.0);
    out.AppendElement(side - 30.0, 0.0);
    out.AppendElement(0.0, kPi / 4.0);
    out.AppendElement(30.0 / std::sin(kPi / 4.0), 0.0);
    out.AppendElement(0.0, kPi / 4.0);
    out.AppendElement(h - 30.0, 0.0);
    out.AppendElement(0.0, kPi / 2.0);
    out.AppendElement(side - grating, 0.0);
    out.AppendElement(0.0, kPi / 2.0);
    out.AppendElement(h, 0.0);
    out.AppendElement(0.0, kPi);
    out.AppendElement(h, 0.0);
    out.LineTo(px, py);
}

int AddGratingHole(IDExportMetaData& m, int member, double x, double z, double diameter)
{
    const int id = m.AddHole();
    if (id < 0)
        return -1;
    IDHole& h = *m.GetHole(id);
    h.m_usage = ID_USAGE_STEP;
    h.m_diameter = diameter;
    h.m_origin.Set(x, -100.0, z);
    h.m_x_point.Set(0.0, -100.0, 0.0);
    h.m_y_point.Set(0.0, -100.0, 0.0);
    m.GetMember(member)->m_holes.push_back(id);
    return id;
}

int IDExportMetaData::AddLateralStringerMembers(const KIStairAccess& access)
{
    if (!access.Valid() || !access.m_lat_upn_valid || !access.m_profile || access.m_profile->m_kind != kSheetKind)
        return 0;
    const KILateralUPN& upn = access.m_lat_upn;
    const ProfileRecord profile = *access.m_profile;
    const int material = NewMaterial(*this, profile.m_material_name);
    if (material < 0)
        return -1;
    const double t = profile.m_b, d = access.m_step_d;
    const double hm = access.m_steps.m_mount_profile ? access.m_steps.m_mount_profile->m_h : 0.0;
    char16_t designation[ID_NAME_CAP];
    FormatText(designation, ID_NAME_CAP, u"BL%.0f", t);
    KCStringsAL outline;
    KCPointAL segment;
    BCArcLine contour;
    int r = 0;
    for (int side = 0; side < 2; ++side) {
        const int geo_side = side == 0 ? 1 : 0;
        for (int k = 0; k < upn.GetPieceCount(); ++k) {
            if (!upn.GetArcLine(outline, geo_side, k) || outline.GetCount() < 1) {
                OutputErrorMessage(u"Seitenwange %d, Teil %d: kein Umriss", side, k + 1);
                continue;
            }
            double minx, miny, maxx, maxy;
            outline.GetBoundingBox(minx, miny, maxx, maxy);
            const StringerPlate plate = SheetPlate(outline, false, designation, profile, material, ID_USAGE_STRINGER, r + 1);
            const int member = AddStringerPlate(*this, plate);
            if (member < 0)
                return -1;

            // Housings from the tread pairs of the piece's segments (each tread once).
            double ref_depth = -1.0;
            const ProfileRecord* grating = GratingOfFlight(access, k, ref_depth);
            const int nseg = upn.GetSegmentCount(geo_side, k);
            double last_px = -1e300;
            for (int s = 0; s < nseg; ++s) {
                if (!upn.GetSegmentLine(geo_side, k, s, segment, 0)) {
                    OutputErrorMessage(u"Seitenwange %d, Teil %d, Abschnitt %d: keine Stufenlinie", side, k + 1, s + 1);
                    continue;
                }
                const int np = segment.GetPointCount();
                const int i0 = np > 0 && segment.GetPoint(0)->y < 1.0 ? 2 : 0;
                for (int i = i0; i + 1 < np; i += 2) {
                    const BCArcLinePoint p = *segment.GetPoint(i), q = *segment.GetPoint(i + 1);
                    if (std::fabs(p.x - last_px) < 1e-6)
                        continue;
                    last_px = p.x;
                    const double tread = std::hypot(q.x - p.x, q.y - p.y);
                    if (grating && (std::fabs(tread - grating->m_h) < 1e-6 || std::fabs(grating->m_h - ref_depth) < 1e-6)) {
                        GratingHousing(contour, p.x, p.y, *grating);
                        if (AddContourTo(*this, member, ID_USAGE_STEP, contour, nullptr) < 0)
                            return -1;
                        const double e = grating->m_l2, a = grating->m_l1, g = grating->m_extra_a;
                        if (AddGratingHole(*this, member, p.x + e, p.y - g, grating->m_extra_b) < 0 ||
                            AddGratingHole(*this, member, p.x + a + e, p.y - g, grating->m_extra_b) < 0)
                            return -1;
                        continue;
                    }
                    if (!(q.x >= minx && p.x <= maxx))
                        continue;
                    const double px = std::max(p.x, minx), qx = std::min(q.x, maxx);
                    Quad(contour, px, p.y, qx, p.y, qx, p.y - d, px, p.y - d);
                    if (AddContourTo(*this, member, ID_USAGE_STEP, contour, nullptr) < 0)
                        return -1;
                }
            }
            for (int li = 0; li < m_location_count; ++li) {
                const IDMemberLocation mount = *GetLocation(li);
                if (mount.m_usage != ID_USAGE_STEP_MOUNT || mount.m_keys[2] != side || mount.m_keys[1] != k)
                    continue;
                if (AddRecess(*this, member, mount, mount.m_stations[0], mount.m_stations[1], hm, contour) < 0)
                    return -1;
            }

            IDMemberLocation* lp = StringerLocation(*this, member, ID_USAGE_STRINGER, k, side, r);
            if (!lp)
                return -1;
            IDMemberLocation& l = *lp;
            const KCPointLine* front = upn.GetTopLine(geo_side, k, 0);
            const KCPointLine* back = upn.GetTopLine(geo_side, k, 1);
            if (front && back) {
                l.m_origin.Set((front->m_x1 + back->m_x1) / 2.0, (front->m_y1 + back->m_y1) / 2.0, 0.0);
                l.m_x_point.Set((front->m_x2 + back->m_x2) / 2.0, (front->m_y2 + back->m_y2) / 2.0, 0.0);
                l.m_y_point = l.m_origin;
                l.m_y_point.z += 100.0;
            }
            const BCLine* lines = side == 0 ? access.m_rect_floor_plan.m_outer_fl : access.m_rect_floor_plan.m_inner_fl;
            if (lines && access.m_nflights > 0) {
                l.m_stations[0] = StationOn(lines[std::clamp(k, 0, std::min(access.m_nflights, 3) - 1)], l.m_origin);
                l.m_stations[1] = l.m_stations[0] + plate.length;
            }
            ++r;
        }
    }
    m_stringer_count = r;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The spiral stair's stringers and spindle

namespace {

// A frame on a circle about the spiral stair's centre: origin on radius radius at the plan
// angle of developed station x (x / r from the stair's start, with the run), x point 100 along
// the tangent there, y point raised 100.
void SpiralFrame(IDMemberLocation& l, const KISpiralStrings& s, int dir, double radius, double x)
{
    const double d = dir >= 1 ? 1.0 : -1.0;
    const double a = s.m_step0.m_angle0 + (s.m_r > 1e-9 ? d * x / s.m_r : 0.0);
    l.m_origin.Set(s.m_step0.m_cx + radius * std::sin(a), s.m_step0.m_cy + radius * std::cos(a), 0.0);
    const double t = a + d * kPi / 2.0;
    l.m_x_point.Set(l.m_origin.x + 100.0 * std::sin(t), l.m_origin.y + 100.0 * std::cos(t), 0.0);
    l.m_y_point = l.m_origin;
    l.m_y_point.z += 100.0;
}

}  // namespace

int IDExportMetaData::AddSpiralStringerMembers(const KISpiralStairAccess& access)
{
    if (!access.Valid() || !access.m_stair || access.m_constr_type != 3)
        return 0;
    const ACSpiralStair& stair = *access.m_stair;
    const ProfileRecord profile = stair.m_constr.m_profile;
    const int material = NewMaterial(*this, profile.m_material_name);
    if (material < 0)
        return -1;
    char16_t designation[ID_NAME_CAP];
    FormatText(designation, ID_NAME_CAP, u"BL%.0f", profile.m_b);
    const int count = access.m_constr_subtype ? 1 : 2;
    BCArcLine work, lower, contour;
    int r = 0;
    for (int s = 0; s < count; ++s) {
        const auto geo = std::make_unique<KISpiralStrings>();
        if (!geo->Create(stair, 1 - s, 0) || geo->m_upper.GetCount() < 1)
            continue;
        work.AllocElements(geo->m_upper.GetCount() + geo->m_lower.GetCount() + 8);
        work.CopyElements(geo->m_upper);
        lower.AllocElements(geo->m_lower.GetCount() + 4);
        lower.CopyElements(geo->m_lower);
        if (!lower.Reverse() || !work.Append(lower))
            continue;
        work.LineTo(work.m_start_x, work.m_start_y);
        const double x0 = work.m_start_x;
        const StringerPlate plate = SheetPlate(work, true, designation, profile, material, ID_USAGE_STRINGER, r + 1);
        const int member = AddStringerPlate(*this, plate);
        if (member < 0)
            return -1;
        const BCArcLine& a = geo->m_upper_steps;
        const BCArcLine& b = geo->m_lower_steps;
        for (int i = 0; i < a.GetCount() && i < b.GetCount(); i += 4) {
            const double x1 = a.GetElement(i)->sx, y1 = a.GetElement(i)->sy;
            const double x2 = b.GetElement(i)->ex, y2 = b.GetElement(i)->ey;
            Quad(contour, x1 - x0, y1, x2 - x0, y1, x2 - x0, y2, x1 - x0, y2);
            if (AddContourTo(*this, member, ID_USAGE_STEP, contour, nullptr) < 0)
                return -1;
        }
        IDMemberLocation* lp = StringerLocation(*this, member, ID_USAGE_STRINGER, 0, s, r);
        if (!lp)
            return -1;
        IDMemberLocation& l = *lp;
        SpiralFrame(l, *geo, m_direction, geo->m_r, x0);
        ++r;
    }
    return 0;
}

int IDExportMetaData::AddSpindleMembers(const KISpiralStairAccess& access)
{
    if (!access.Valid() || !access.m_stair)
        return 0;
    int v = -1;
    if (access.m_constr_type == 4 && !access.m_constr_subtype)
        v = 0;
    else if (access.m_constr_type == 3 && access.m_constr_subtype)
        v = 1;
    if (v < 0)
        return 0;
    const ACSpiralStair& stair = *access.m_stair;
    const ProfileRecord profile = stair.m_constr.m_profile;
    const int material = NewMaterial(*this, u"S235JR");
    if (material < 0)
        return -1;
    const auto geo = std::make_unique<KISpiralStrings>();
    if (!geo->Create(stair, 0, 0))
        return 0;
    const double D = stair.m_dim.m_inner_d, H = stair.m_dim.m_storey_h;
    const double P = kPi * D;
    BCArcLine tube, contour;
    tube.AllocElements(8);
    tube.SetStart(0.0, 0.0, kPi / 2.0);
    tube.LineTo(P, 0.0);
    tube.LineTo(P, H + 1000.0);
    tube.LineTo(0.0, H + 1000.0);
    tube.LineTo(0.0, 0.0);

    StringerPlate plate;
    plate.outline = &tube;
    plate.designation = u"Spindel";
    plate.standard = u" ";
    plate.width = P;
    plate.height = profile.m_b;
    plate.length = H + 1000.0;
    plate.material = material;
    plate.usage = ID_USAGE_STRINGER;
    plate.block = u"Spindelrohr";
    plate.number = v + 1;
    plate.mass_per_area = profile.m_mass;
    const int member = AddStringerPlate(*this, plate);
    if (member < 0)
        return -1;
    {
        IDMember& m = *GetMember(member);
        m.m_length2 = m.m_step_length = H + 1000.0;
        m.m_weight = m.m_area / 1e6 * profile.m_mass;
    }
    // Housings: stations along the stringer's radius, brought onto the tube's circumference and
    // wrapped into the sheet; a housing across the seam becomes two contours.
    const double scale = geo->m_r > 1e-9 ? (D / 2.0) / geo->m_r : 1.0;
    const BCArcLine& a = geo->m_upper_steps;
    const BCArcLine& b = geo->m_lower_steps;
    for (int i = 0; i < a.GetCount() && i < b.GetCount(); i += 4) {
        double x1 = a.GetElement(i)->sx * scale, x2 = b.GetElement(i)->ex * scale;
        const double y1 = a.GetElement(i)->sy, y2 = b.GetElement(i)->ey;
        if (x2 < x1)
            std::swap(x1, x2);
        const double w = std::min(x2 - x1, P);
        x1 = std::fmod(x1, P);
        if (x1 < 0.0)
            x1 += P;
        x2 = x1 + w;
        const double pieces[2][2] = {{x1, std::min(x2, P)}, {0.0, x2 - P}};
        for (int j = 0; j < (x2 > P + 1e-9 ? 2 : 1); ++j) {
            Quad(contour, pieces[j][0], y1, pieces[j][1], y1, pieces[j][1], y2, pieces[j][0], y2);
            if (AddContourTo(*this, member, ID_USAGE_STEP, contour, nullptr) < 0)
                return -1;
        }
    }
    IDMemberLocation* lp = StringerLocation(*this, member, ID_USAGE_STRINGER, 0, 1, v);
    if (!lp)
        return -1;
    IDMemberLocation& l = *lp;
    SpiralFrame(l, *geo, m_direction, D / 2.0, 0.0);
    return 0;
}
