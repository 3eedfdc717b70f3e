#pragma once
// What the railing geometry of straight and spiral railings shares: moving member lines, the end
// cut of one member against another, and the cut lines of one piece of a member's path (the lines
// in which the piece's end faces cut the plane of the railing).

#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/ProfileRecord.h"

namespace ki_railing {

// Raises the line's height profile by d square to its segments (negative d lowers it); an end
// whose flag is 1 keeps its station and moves vertically, one whose flag is 0 moves square to its
// end segment.
inline void Raise(KCPointLine& line, double d, int keep_start = 1, int keep_end = 1)
{
    line.CopyOffsetHeightProfile(&line, d, keep_start, keep_end);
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
