#pragma once
// What the railing geometry of straight and spiral railings shares: the values of a railing side,
// the iteration handles, moving member lines, the end cut of one member against another, and the
// cut lines of one piece of a member's path (the lines in which the piece's end faces cut the
// plane of the railing). Both railings and both kinds of side name these values alike.

#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/ProfileRecord.h"
#include "model/railing/SidePartGeometry.h"

namespace ki_railing {

// The per-side values and profiles of side s of a railing for its geometry object; both booms take
// the bar profile when the fill word has bit 2 (the fill members are booms of the bar profile).
template <class Railing, class Geometry>
void TakeSideValues(const Railing& ban, int s, Geometry& g)
{
    g.m_fill = ban.m_fill[s];
    g.m_fill_delta = ban.m_fill_delta[s];
    g.m_fill_dlower = ban.m_fill_dlower[s];
    g.m_fill_dupper = ban.m_fill_dupper[s];
    g.m_nbooms = ban.m_nbooms[s];
    g.m_fb_valid = ban.m_fb_valid[s];
    g.m_mount_type = ban.m_mount_type[s];
    g.m_prof_handrail = &ban.m_prof_handrail[s];
    g.m_prof_post = &ban.m_prof_post[s];
    g.m_prof_bar = &ban.m_prof_bar[s];
    g.m_prof_upper_boom = (g.m_fill & 2) ? &ban.m_prof_bar[s] : &ban.m_prof_upper_boom[s];
    g.m_prof_lower_boom = (g.m_fill & 2) ? &ban.m_prof_bar[s] : &ban.m_prof_lower_boom[s];
    g.m_prof_fb = &ban.m_prof_fb[s];
    g.m_prof_footbridge = &ban.m_prof_footbridge[s];
    g.m_prof_base_plate = &ban.m_prof_base_plate[s];
}

// The sections of three members into the record: width (0 for round sections) and height.
inline void SetSections(SidePartGeometry& g, const ProfileRecord& first, const ProfileRecord& second,
                        const ProfileRecord& third)
{
    g.m_w = GetProfileWidth(first);
    g.m_h = first.m_h;
    g.m_w2 = GetProfileWidth(second);
    g.m_h2 = second.m_h;
    g.m_w3 = GetProfileWidth(third);
    g.m_h3 = third.m_h;
}

// Which iteration a geometry object runs, under which handle. An open operation takes the next
// serial number; its handle is that number plus an offset that tells 2D from 3D iterations.
struct IterationHandle {
    int kind = 0;  // 0 none
    int handle = 0;

    int Begin(int& serial, int k, int offset)
    {
        ++serial;
        kind = k;
        handle = serial + offset;
        return handle;
    }
    bool Is(int k, int h) const { return kind != 0 && kind == k && handle == h; }
    void Clear() { kind = handle = 0; }
};

// Raises the line's height profile by d square to its segments (negative d lowers it); an end
// whose flag is 1 keeps its station and moves vertically, one whose flag is 0 moves square to its
// end segment.
inline void Raise(KCPointLine& line, double d, int keep_start = 1, int keep_end = 1)
{
    line.CopyOffsetHeightProfile(&line, d, keep_start, keep_end);
}

// The edges of a member of height h from its axis: the upper edge to `top`, the lower edge to
// `axis`, whose ends keep their stations or are cut square to the slope as the flags say.
inline void MemberEdges(KCPointLine& axis, KCPointLine& top, double h, int keep_start, int keep_end)
{
    top = axis;
    Raise(top, h / 2.0);
    axis = top;
    Raise(axis, -h, keep_start, keep_end);
}

// Cuts a member's axis to the stations from..to; an end whose flag is 0 is cut square to the
// slope (the top edge is cut there and the axis taken back from it), the others vertically.
inline void ClipAxis(KCPointLine& axis, double h, double from, double to, int keep_start, int keep_end)
{
    if (keep_start && keep_end) {
        axis.ClipPointsToStations(1, 1, from, to);
        return;
    }
    Raise(axis, h / 2.0);
    axis.ClipPointsToStations(1, 1, from, to);
    Raise(axis, -h / 2.0, keep_start, keep_end);
}

// What the end cut of one railing member against another reads of a railing side.
struct EndCutValues {
    int fill = 0;
    int nbooms = 0;
    double dboompost0 = 0.0, dboompost1 = 0.0;  // lower / upper boom into the posts
    double dbeamboom0 = 0.0, dbeamboom1 = 0.0;  // bars into the member above / the lower boom
    double post_hr_dz = 0.0;                    // post top below the handrail's underside
    const ProfileRecord* handrail = nullptr;
    const ProfileRecord* lower_boom = nullptr;
    const ProfileRecord* upper_boom = nullptr;
    const ProfileRecord* bar = nullptr;
    const ProfileRecord* post = nullptr;
};

// The end of member `member` where it meets member `other` (codes 1 handrail, 2 lower boom,
// 3 upper boom, 5 bar, 6 post): depth = the overlap into the other member, width = the width of a
// saddle cut onto a round member (-1 for none). 1 the end is cut as a saddle, -1 a straight cut of
// that depth, 0 no cut: an overlap below 1e-6, or members that do not meet (depth 0, width
// untouched).
int MemberEndCut(int member, int other, const EndCutValues& v, double& cut_width, double& depth);

// The end-cut values of side s of a railing and its geometry object's profiles.
template <class Railing, class Geometry>
EndCutValues EndCutValuesOf(const Railing& ban, int s, const Geometry& g, double post_hr_dz)
{
    EndCutValues v;
    v.fill = g.m_fill;
    v.nbooms = g.m_nbooms;
    v.dboompost0 = ban.m_dboompost0[s];
    v.dboompost1 = ban.m_dboompost1[s];
    v.dbeamboom0 = ban.m_dbeamboom0[s];
    v.dbeamboom1 = ban.m_dbeamboom1[s];
    v.post_hr_dz = post_hr_dz;
    v.handrail = g.m_prof_handrail;
    v.lower_boom = g.m_prof_lower_boom;
    v.upper_boom = g.m_prof_upper_boom;
    v.bar = g.m_prof_bar;
    v.post = g.m_prof_post;
    return v;
}

// The upper and lower line of the fill panels of a side: the fill's lines kept clear of the lower
// boom (when there is one) and of the upper boom (when there are two) by the given distances.
// False when a line cannot be built.
template <class Side, class Geometry>
bool FillPanelLines(const Side& sp, const Geometry& g, KCPointLine& upper, KCPointLine& lower)
{
    if (!sp.GetLowerFill3DLine(lower) || !sp.GetUpperFill3DLine(upper))
        return false;
    if (g.m_nbooms >= 1)
        Raise(lower, g.m_fill_dlower + g.m_prof_lower_boom->m_h);
    if (g.m_nbooms == 2)
        Raise(upper, -(g.m_prof_upper_boom->m_h + g.m_fill_dupper));
    return true;
}

// The next fill panel of a side from `segment` on (-1 before the first post, k between posts k and
// k + 1, the last after the last post): its station range on the fill line, between the posts'
// faces less `face` (post stations scaled by `scale` onto the fill line), from the fill's start to
// its end without posts; empty ranges are passed over. False when no panel is left; `segment`
// then stands past the last one.
template <class Side>
bool NextPanel(const Side& sp, int posts, double scale, double length, double face, int& segment, double& from,
               double& to)
{
    for (; segment < posts || (posts == 0 && segment == -1); ++segment) {
        from = -sp.GetFillStartOffset(0.0);
        to = length + sp.GetFillEndOffset(0.0);
        if (posts > 0) {
            if (segment >= 0)
                from = scale * sp.m_posts[segment].m_station + face;
            if (segment < posts - 1)
                to = scale * sp.m_posts[segment + 1].m_station - face;
        }
        if (to > from)
            return true;
    }
    return false;
}

// The top line of fill boom b of a side (a bar-sized member): the b-th of the evenly spaced booms
// between the axes of the upper and the lower boom, half a bar height up.
template <class Side, class Geometry, class Middle>
void FillBoomTop(const Side& sp, const Geometry& g, int b, Middle middle, KCPointLine& out)
{
    KCPointLine upper, lower;
    sp.GetUpperFill3DLine(upper);
    Raise(upper, -g.m_prof_upper_boom->m_h / 2.0);
    sp.GetLowerFill3DLine(lower);
    Raise(lower, g.m_prof_lower_boom->m_h / 2.0);
    middle(b, upper, lower, out);
    Raise(out, g.m_prof_bar->m_h / 2.0);
}

// How a free end of a member is cut where it is neither level nor vertical.
enum class FreeCut { Square, Vertical, Refused };

// The cut line at a free end `end` of the piece from `end` to `inner`; `beyond` is the point after
// `inner` (null when there is none), which gives the direction of a level cut at a vertical
// piece. A vertical piece is cut level, a level piece vertically, a sloped piece as `mode` says.
// False when the cut cannot be made; `square` tells whether the line is square to the piece.
bool FreeEndCut(const BC3DPoint& end, const BC3DPoint& inner, const BC3DPoint* beyond, FreeCut mode,
                BC3DLine& line, bool& square);

// The mitre cut at `at` between the pieces from `before` and to `after`: the line towards the
// bisector of the angle; where the pieces run on in one line, the line square to them in their
// vertical plane (`square` set). False when two of the points coincide.
bool MitreCut(const BC3DPoint& before, const BC3DPoint& at, const BC3DPoint& after, BC3DLine& line, bool& square);

// The radial line from `at` to the arc's centre in plan, at the height of `at`.
void RadialCut(const BC3DPoint& at, double cx, double cy, BC3DLine& line);

// Sets the lengths of both cut lines: half the member's height where the line is not level, else
// half its width (t), lengthened by 1 / sin of the line's angle to the piece unless the cut is
// square (flags 1 start, 2 end).
void SetCutLengths(BC3DLinePair& cuts, int flags, double width, double height);

inline BC3DPoint At(const auto& p) { return BC3DPoint(p.x, p.y, p.z); }

// The cut lines of the piece from point k to k + 1 of a path of c points (kind 1 starts a path or
// a piece after a break): mitres at inner points, radial lines at the ends of arcs (is_arc(i):
// point i ends an arc; centre(i, cx, cy): the centre of the arc ending at point i), free ends cut
// as the modes say. Flags: 1 / 2 the start / end cut is square or radial, 4 the piece is part of
// an arc; -1 when a cut cannot be made. The lengths are not set.
template <class Point, class IsArc, class Centre>
int PieceCutLines(const Point* t, int c, int k, FreeCut start_mode, FreeCut end_mode, IsArc is_arc, Centre centre,
                  BC3DLinePair& cuts)
{
    int flags = 0;
    bool square = false;
    double cx = 0.0, cy = 0.0;
    const bool free_start = k == 0 || t[k].type == 1;
    const bool free_end = k + 2 == c || t[k + 2].type == 1;
    if (!free_start) {
        if (is_arc(k)) {
            centre(k, cx, cy);
            RadialCut(At(t[k]), cx, cy, cuts.m_first);
            flags |= 1;
        } else if (is_arc(k + 1)) {
            centre(k + 1, cx, cy);
            RadialCut(At(t[k]), cx, cy, cuts.m_first);
            flags |= 1 | 4;
        } else {
            if (!MitreCut(At(t[k - 1]), At(t[k]), At(t[k + 1]), cuts.m_first, square))
                return -1;
            flags |= square ? 1 : 0;
        }
    } else {
        const bool beyond = k + 2 < c && t[k + 2].type != 1;
        const BC3DPoint after = beyond ? At(t[k + 2]) : BC3DPoint();
        if (!FreeEndCut(At(t[k]), At(t[k + 1]), beyond ? &after : nullptr, start_mode, cuts.m_first, square))
            return -1;
        flags |= square ? 1 : 0;
    }
    if (!free_end) {
        if (is_arc(k + 1)) {
            centre(k + 1, cx, cy);
            RadialCut(At(t[k + 1]), cx, cy, cuts.m_second);
            flags |= 2 | 4;
        } else if (is_arc(k + 2)) {
            centre(k + 2, cx, cy);
            RadialCut(At(t[k + 1]), cx, cy, cuts.m_second);
            flags |= 2;
        } else {
            if (!MitreCut(At(t[k]), At(t[k + 1]), At(t[k + 2]), cuts.m_second, square))
                return -1;
            flags |= square ? 2 : 0;
        }
    } else {
        const bool beyond = k >= 1 && t[k].type != 1;
        const BC3DPoint before = beyond ? At(t[k - 1]) : BC3DPoint();
        if (!FreeEndCut(At(t[k + 1]), At(t[k]), beyond ? &before : nullptr, end_mode, cuts.m_second, square))
            return -1;
        flags |= square ? 2 : 0;
    }
    return flags;
}

}  // namespace ki_railing
