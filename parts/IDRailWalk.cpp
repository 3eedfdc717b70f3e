#include "parts/IDRailWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/KCText.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/ProfileRecord.h"
#include "model/railing/ACBanister.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDMemberGeometry.h"

namespace idrail {

const ACBanister* RailingOf(const KIStairAccess& access)
{
    if (!access.m_has_railing)
        return nullptr;
    if (access.m_stair)
        return &access.m_stair->m_banister;
    if (access.m_rect_stair)
        return &access.m_rect_stair->m_banister;
    return nullptr;
}

const ACSpiralBanister* RailingOf(const KISpiralStairAccess& access)
{
    if (!access.m_has_railing || !access.m_stair || !access.m_stair->m_banister_valid)
        return nullptr;
    return &access.m_stair->m_banister;
}

int RailingPiece(const ACBanister& ban, int s, int f)
{
    using Pieces = int (ACBanister::*)(int*, int) const;
    for (Pieces pieces : {&ACBanister::GetHandrailPieces, &ACBanister::GetFillPieces, &ACBanister::GetFBPieces}) {
        int masks[3] = {};
        const int n = (ban.*pieces)(masks, s);
        for (int i = 0; i < n && i < 3; ++i)
            if (f >= 0 && f < 3 && (masks[i] & (1 << f)))
                return i;
    }
    return 0;
}

namespace {

constexpr double kPi = std::numbers::pi;

enum class Piece { Straight, Corner, Bend, Transition };

bool IsJump(const KIBanPoint& p) { return p.type == KIBAN_PT_MOVETO; }
bool IsArcLineArc(const KIBanPoint& p) { return p.type == KIBAN_PT_ALNTO; }
int FlightOf(const KIBanPoint& p) { return p.index & 3; }

// Inclination of the piece from point i to point i + 1 in radians; 0 when the path has no such
// piece (before its start, after its end, or a jump).
double Inclination(const KIBanPoint* t, int count, int i)
{
    if (i < 0 || i + 1 >= count || IsJump(t[i + 1]))
        return 0.0;
    return std::atan2(t[i + 1].z - t[i].z, std::hypot(t[i + 1].x - t[i].x, t[i + 1].y - t[i].y));
}

// A straight piece at the end of a path shorter than this (mm) is no member a workshop cuts: it
// goes with the piece it ends (the level ends of 5 to 31 mm at the top of handrails and booms).
constexpr double kShortRailPiece = 50.0;

template <class Point>
double Distance3(const Point& a, const Point& b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

void ShiftX(BC3DLine& l, double dx)
{
    l.m_start.x += dx;
    l.m_end.x += dx;
}

// Joins the axis lines of a short piece (both in their member frames) to the piece it ends: after
// the piece, its far cut moves on by the short piece's length; before it, its start cut moves
// back, and the pair is shifted so that it starts at 0 again.
void JoinAfter(BC3DLinePair& axes, const BC3DLinePair& short_piece)
{
    BC3DLine far = short_piece.m_second;
    ShiftX(far, axes.m_second.m_start.x - short_piece.m_first.m_start.x);
    axes.m_second = far;
}

void JoinBefore(BC3DLinePair& axes, const BC3DLinePair& short_piece)
{
    const double length = short_piece.m_second.m_start.x - short_piece.m_first.m_start.x;
    BC3DLine start = short_piece.m_first;
    ShiftX(start, axes.m_first.m_start.x - short_piece.m_second.m_start.x);
    axes.m_first = start;
    ShiftX(axes.m_first, length);
    ShiftX(axes.m_second, length);
}

// Joins to `axes` (piece k's axis lines in its member frame) the short pieces before and after it
// that the path gives up as members of their own.
void JoinShortNeighbours(BC3DLinePair& axes, const FacesQuery& faces, int k, bool join_before, bool join_after)
{
    for (int side : {join_before ? -1 : 0, join_after ? 1 : 0}) {
        BC3DLinePair piece_axes;
        if (side == 0 || faces(k + side, piece_axes) < 0)
            continue;
        TransformLinePairToLocal(piece_axes, 0);
        if (side > 0)
            JoinAfter(axes, piece_axes);
        else
            JoinBefore(axes, piece_axes);
    }
}

// Per piece j of a path: 1 when it is a short end piece joined to the piece before it, -1 when
// joined to the piece after it, 0 otherwise. Only straight pieces join, and only to a straight
// piece or a corner that is itself not short.
template <class Point, class Plain, class Turn>
std::vector<int> ShortEnds(const Point* t, int count, const Plain& plain, const Turn& turn)
{
    std::vector<int> fold(std::max(count, 1), 0);
    const auto is_short = [&](int j) {
        return plain(j) && turn(j) == 0.0 && Distance3(t[j], t[j + 1]) < kShortRailPiece;
    };
    const auto starts = [&](int j) { return j == 0 || plain(j - 1) == false; };
    const auto ends = [&](int j) { return j + 2 >= count || plain(j + 1) == false; };
    for (int j = 0; j + 1 < count; ++j) {
        if (!is_short(j))
            continue;
        if (ends(j) && !starts(j) && !is_short(j - 1))
            fold[j] = 1;
        else if (starts(j) && !ends(j) && !is_short(j + 1))
            fold[j] = -1;
    }
    return fold;
}

// Turns the ends of both axis lines about the member's x axis by t radians.
void TurnAxisEnds(BC3DLinePair& axes, double t)
{
    for (BC3DPoint* p : {&axes.m_first.m_end, &axes.m_second.m_end}) {
        const double y = p->y * std::cos(t) + p->z * std::sin(t);
        const double z = p->z * std::cos(t) - p->y * std::sin(t);
        p->y = y;
        p->z = z;
    }
}

void SetJoints(IDMember& probe, int type, double rise)
{
    for (IDMemberJoint* j : {&probe.m_start_joint, &probe.m_end_joint}) {
        j->m_type = type;
        j->m_depth = j->m_width = j->m_size = 0.0;
    }
    probe.m_start_joint.m_size = rise;
}

void StartProbe(IDMember& probe, const RailElement& el)
{
    probe.SetDefaults();
    probe.m_cross_section = el.cross_section;
    probe.m_material = el.material;
    probe.m_usage = el.usage;
    probe.m_count = 1;
}

std::u16string_view ProfileText(const char16_t (&text)[32]) { return {text, KCTextLength(text, 32)}; }

// Appends the location of a piece from p0 to p1: its usage, origin and x point. Null when the
// append failed.
template <class Point>
IDMemberLocation* AppendLocation(IDExportMetaData& m, int usage, const Point& p0, const Point& p1)
{
    const int loc = m.AddMemberLocation();
    if (loc < 0)
        return nullptr;
    IDMemberLocation& l = *m.GetLocation(loc);
    l.m_usage = usage;
    l.m_origin.Set(p0.x, p0.y, p0.z);
    l.m_x_point.Set(p1.x, p1.y, p1.z);
    return &l;
}

// The y point of a piece's frame, 100 mm from its start: raised for an upright profile, to the
// left of the piece's plan direction for a turned one. A plumb piece (the rise of a handrail at a
// corner) has no plan direction: its y lies as the member's own axes lie (TransformLinePairToLocal),
// horizontal against the end line at its upper end (lower end when it runs down), that line taken
// mirrored when it points back over the piece; failing that, back along the path's plan direction.
// A turned profile takes a quarter turn to the left of that.
BC3DPoint FrameYPoint(const BC3DPoint& p0, const BC3DPoint& p1, const BC3DLinePair& axes, bool turned,
                      const BC3DPoint& path_dir)
{
    constexpr double kPlumb = 1e-6;
    double fx = p1.x - p0.x, fy = p1.y - p0.y;  // the direction "forward" in plan
    if (std::hypot(fx, fy) < kPlumb) {
        const bool up = p1.z >= p0.z;
        const BC3DLine& end = up ? axes.m_second : axes.m_first;
        const bool obtuse = (up ? axes.GetEndAngle() : axes.GetStartAngle()) > kPi / 2.0;
        const double sign = obtuse ? -1.0 : 1.0;
        fx = sign * (end.m_end.x - end.m_start.x);
        fy = sign * (end.m_end.y - end.m_start.y);
        if (std::hypot(fx, fy) < kPlumb) {
            fx = path_dir.x;
            fy = path_dir.y;
        }
        const double q = std::hypot(fx, fy);
        if (q < kPlumb)
            return BC3DPoint(p0.x - 100.0, p0.y, p0.z);  // a path of nothing but plumb pieces
        fx /= q;
        fy /= q;
        if (!turned)
            return BC3DPoint(p0.x - 100.0 * fx, p0.y - 100.0 * fy, p0.z);
    } else if (!turned) {
        return BC3DPoint(p0.x, p0.y, p0.z + 100.0);
    }
    const double q = std::hypot(fx, fy);
    return BC3DPoint(p0.x - 100.0 * fy / q, p0.y + 100.0 * fx / q, p0.z);
}

// The plan direction of the path at piece j: of the nearest piece before it that has one, else
// of the nearest after it; zero when none has.
BC3DPoint PathPlanDirection(const KIBanPoint* t, int count, int j)
{
    const auto plan = [&](int i) {
        return BC3DPoint(t[i + 1].x - t[i].x, t[i + 1].y - t[i].y, 0.0);
    };
    for (int i = j - 1; i >= 0 && !IsJump(t[i + 1]); --i)
        if (std::hypot(plan(i).x, plan(i).y) >= 1e-6)
            return plan(i);
    for (int i = j + 1; i + 1 < count && !IsJump(t[i + 1]); ++i)
        if (std::hypot(plan(i).x, plan(i).y) >= 1e-6)
            return plan(i);
    return BC3DPoint(0.0, 0.0, 0.0);
}

}  // namespace

bool FindOrAddProfile(IDExportMetaData& m, const ProfileRecord& profile, bool swap, RailElement& element)
{
    IDCrossSection probe;
    probe.SetFromProfile(profile);
    int cs = m.FindCrossSection(probe);
    if (cs < 0) {
        cs = m.AddCrossSection();
        if (cs < 0)
            return false;
        IDCrossSection& c = *m.GetCrossSection(cs);
        c.SetFromProfile(profile);
        if (swap)
            std::swap(c.m_size_a, c.m_size_b);
    }
    IDMaterial material;
    IDSetText(material.m_name, ProfileText(profile.m_material_name));
    int mat = m.FindMaterial(material);
    if (mat < 0) {
        mat = m.AddMaterial();
        if (mat < 0)
            return false;
        IDSetText(m.GetMaterial(mat)->m_name, ProfileText(profile.m_material_name));
    }
    element.profile = &profile;
    element.cross_section = cs;
    element.material = mat;
    return true;
}

int PlaceRailMember(IDExportMetaData& m, int location, IDMember& probe, int group, int element, int number,
                    RailCounters& counters)
{
    FormatText(probe.m_position, ID_POSITION_CAP, u"%d.%d.%d", group + 1, element, number);
    int added = 0;
    const int id = m.PlaceMember(location, probe, group, &added);
    if (id < 0)
        return -1;
    ++counters.Locations(group, element);
    if (added)
        ++counters.Members(group, element);
    return id;
}

int WalkRailPath(IDExportMetaData& m, const KIBanPoint* t, int count, const RailWalk& w, RailCounters& counters,
                 const FacesQuery& faces)
{
    if (!t || count < 2 || !w.element.profile)
        return 0;
    const bool handrail = w.kind == WalkKind::Handrail;
    const bool field = w.kind == WalkKind::Field;
    const ProfileRecord& profile = *w.element.profile;
    const bool turned = profile.m_rotated == 1;
    const int number = w.element.number;
    int group = w.group;
    int running = w.nflights * w.side + w.flight;  // handrail: the running flight index
    int k = -1;                                    // the piece's index without the jumps
    // The turn of piece j: a boom path's piece after a jump reads it from the jump point.
    const auto turn_of = [&](int j) { return w.kind == WalkKind::BoomPath && IsJump(t[j]) ? t[j] : t[j + 1]; };
    // A piece that can take or be a short end: no jump, no bend, no part of a transition.
    const auto plain = [&](int j) {
        if (j < 0 || j + 1 >= count || IsJump(t[j + 1]) || IsArcLineArc(t[j + 1]) || IsArcLineArc(t[j]) ||
            (j > 0 && IsArcLineArc(t[j - 1])))
            return false;
        const KIBanPoint& q = turn_of(j);
        return q.a == 0.0 || !(handrail ? q.r != 0.0 : q.r > 0.0);
    };
    const std::vector<int> fold = ShortEnds(t, count, plain, [&](int j) { return turn_of(j).a; });
    const auto advance = [&] {
        if (!field) {
            ++group;
            ++running;
        }
    };
    for (int j = 0; j + 1 < count; ++j) {
        const KIBanPoint& p0 = t[j];
        const KIBanPoint& p1 = t[j + 1];
        // A jump places nothing.
        if (IsJump(p1))
            continue;
        ++k;
        if (fold[j] != 0)
            continue;  // a short end, placed with the piece it ends
        double a = p1.a, r = p1.r;
        if (w.kind == WalkKind::BoomPath && IsJump(p0)) {
            a = p0.a;
            r = p0.r;
        }
        Piece piece = Piece::Straight;
        if (IsArcLineArc(p1)) {
            piece = Piece::Transition;
            advance();
        } else if (IsArcLineArc(p0)) {
            continue;  // the short straight, folded into the transition before
        } else if (j > 0 && IsArcLineArc(t[j - 1])) {
            advance();  // the second arc, folded as well; the next piece starts a group
            continue;
        } else if (a != 0.0 && (handrail ? r != 0.0 : r > 0.0)) {
            piece = Piece::Bend;
            advance();
        } else if (a != 0.0) {
            piece = Piece::Corner;
            advance();
        }

        BC3DLinePair axes;
        if (faces(k, axes) < 0)
            continue;
        // A transition takes the short straight and the second arc with it: its length is the
        // sum of the three, known before it is compared with the members already made.
        double folded = 0.0;
        int last = j + 1;  // the transition's last point
        if (piece == Piece::Transition) {
            bool complete = true;
            for (int f = 1; f <= 2 && j + f + 1 < count && !IsJump(t[j + f + 1]); ++f) {
                const KIBanPoint& q0 = t[j + f];
                const KIBanPoint& q1 = t[j + f + 1];
                BC3DLinePair fa;
                if (faces(k + f, fa) < 0) {
                    complete = false;
                    break;
                }
                TransformLinePairToLocal(fa, 0);
                folded += CalcMemberLength(q1.r, q1.a, std::fabs(q1.z - q0.z), fa);
                last = j + f + 1;
            }
            if (!complete)
                continue;
        }
        const int g = field && w.groups && w.groups[3 * w.side + FlightOf(p1)] >= 0
                          ? w.groups[3 * w.side + FlightOf(p1)]
                          : group;

        const bool join_after = j + 2 < count && fold[j + 1] == 1;
        const bool join_before = j > 0 && fold[j - 1] == -1;
        IDMemberLocation* at =
            AppendLocation(m, w.element.usage, join_before ? t[j - 1] : p0, join_after ? t[j + 2] : p1);
        if (!at)
            return -1;
        const int loc = at->m_id;
        {
            IDMemberLocation& l = *at;
            l.m_y_point = FrameYPoint(l.m_origin, l.m_x_point, axes, turned, PathPlanDirection(t, count, j));
            l.m_stations[0] = p0.da;
            if (piece == Piece::Corner) {
                const BC3DPoint& s1 = axes.m_first.m_start;
                const BC3DPoint& s2 = axes.m_second.m_start;
                l.m_stations[0] = p1.da - std::hypot(s2.x - s1.x, s2.y - s1.y);
            } else if (handrail && (piece == Piece::Bend || piece == Piece::Transition)) {
                l.m_stations[0] = 0.0;
            }
            l.m_stations[1] = p1.da;
            l.m_stations[2] = w.lateral;
            if (handrail) {
                l.m_keys[0] = running;
                l.m_keys[1] = running - w.nflights * w.side;
                l.m_keys[7] = j;
            } else {
                l.m_keys[0] = FlightOf(p1);
                l.m_keys[1] = field ? w.flight : FlightOf(p0);
                l.m_keys[5] = counters.Members(g, number);
                l.m_keys[7] = k;
                l.m_keys[8] = w.boom;
            }
            l.m_keys[2] = w.side;
            l.m_keys[3] = g;
            l.m_keys[4] = counters.Locations(g, number);
            l.m_keys[6] = w.piece;
        }

        IDMember probe;
        StartProbe(probe, w.element);
        probe.m_axes = axes;
        TransformLinePairToLocal(probe.m_axes, piece == Piece::Bend ? 1 : 0);
        JoinShortNeighbours(probe.m_axes, faces, k, join_before, join_after);
        if (turned)
            TurnAxisEnds(probe.m_axes, -kPi / 2.0);
        IDExportMetaData::SetStraightMemberValues(probe, profile.m_mass);
        double rise = 0.0;
        if (piece == Piece::Bend || piece == Piece::Transition) {
            // Bent members keep square cuts and carry the inclinations of the straight pieces
            // before and after them (radians); their weight follows the developed length.
            rise = t[last].z - p0.z;
            probe.m_length = probe.m_length2 = CalcMemberLength(p1.r, p1.a, std::fabs(p1.z - p0.z), probe.m_axes) + folded;
            probe.m_start_cut_angle = probe.m_end_cut_angle = 90.0;
            probe.m_start_cut_turn = Inclination(t, count, j - 1);
            probe.m_end_cut_turn = Inclination(t, count, piece == Piece::Bend ? j + 1 : j + 3);
            probe.m_weight = profile.m_mass * probe.m_length / 1000.0;
            probe.m_bend_angle1 = std::fabs(RadiansToDegreesSnapped(p1.a));
            probe.m_bend_radius1 = p1.r;
            if (piece == Piece::Bend) {
                FormatText(probe.m_remark, ID_TEXT_CAP, u"%s R%.0f / %.1f°", u"Bogen", p1.r, probe.m_bend_angle1);
            } else if (j + 3 < count) {
                probe.m_bend_angle2 = std::fabs(RadiansToDegreesSnapped(t[j + 3].a));
                probe.m_bend_radius2 = t[j + 3].r;
            }
        }
        if (turned) {
            TurnAxisEnds(probe.m_axes, kPi / 2.0);
            probe.m_size_choice = 1;
        }
        SetJoints(probe, w.joint_type, rise);
        if (PlaceRailMember(m, loc, probe, g, number, counters.Members(g, number) + 1, counters) < 0)
            return -1;
    }
    return 0;
}

int WalkSpiralPath(IDExportMetaData& m, const SpiralPathPoint* t, int count, const RailWalk& w,
                   RailCounters& counters, const FacesQuery& faces)
{
    if (!t || count < 2 || !w.element.profile)
        return 0;
    const bool handrail = w.kind == WalkKind::Handrail;
    const int number = w.element.number;
    const int g = w.group;
    int placed = 0;
    const std::vector<int> fold =
        ShortEnds(t, count, [&](int j) { return j >= 0 && j + 1 < count; }, [](int) { return 0.0; });
    for (int j = 0; j + 1 < count; ++j) {
        if (fold[j] != 0)
            continue;  // a short end, placed with the piece it ends
        BC3DLinePair axes;
        if (faces(j, axes) < 0)
            continue;
        const SpiralPathPoint& p0 = t[j];
        const SpiralPathPoint& p1 = t[j + 1];
        const bool join_after = j + 2 < count && fold[j + 1] == 1;
        const bool join_before = j > 0 && fold[j - 1] == -1;
        IDMemberLocation* at =
            AppendLocation(m, w.element.usage, join_before ? t[j - 1] : p0, join_after ? t[j + 2] : p1);
        if (!at)
            return -1;
        const int loc = at->m_id;
        {
            IDMemberLocation& l = *at;
            const BC3DPoint& e = axes.m_second.m_end;
            l.m_y_point.Set(e.x, e.y, e.z + 1000.0);
            l.m_stations[0] = handrail ? 0.0 : p0.w;
            l.m_stations[1] = p1.w;
            l.m_stations[2] = w.lateral;
            l.m_keys[0] = w.side;
            l.m_keys[1] = 0;
            l.m_keys[2] = w.side;
            l.m_keys[3] = g;
            l.m_keys[4] = counters.Locations(g, number);
            // A spiral side is one railing piece.
            l.m_keys[6] = w.piece;
            if (handrail) {
                l.m_keys[7] = j;
            } else {
                l.m_keys[5] = counters.Members(g, number);
                l.m_keys[7] = placed;
                l.m_keys[8] = w.boom;
            }
        }
        IDMember probe;
        StartProbe(probe, w.element);
        probe.m_axes = axes;
        TransformLinePairToLocal(probe.m_axes, 0);
        JoinShortNeighbours(probe.m_axes, faces, j, join_before, join_after);
        IDExportMetaData::SetStraightMemberValues(probe, w.element.profile->m_mass);
        SetJoints(probe, w.joint_type, 0.0);
        // The handrail counts every piece placed on the side, the booms their distinct members.
        const int n = handrail ? counters.Locations(g, number) + 1 : counters.Members(g, number) + 1;
        if (PlaceRailMember(m, loc, probe, g, number, n, counters) < 0)
            return -1;
        ++placed;
    }
    return 0;
}

}  // namespace idrail
