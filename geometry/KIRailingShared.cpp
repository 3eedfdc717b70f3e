#include "geometry/KIRailingShared.h"

#include <cmath>

namespace ki_railing {

namespace {

constexpr double kTol = 1e-6;
// Length of the auxiliary vertical cut line below a member's end.
constexpr double kDrop = 200.0;

double PlanDistance(const BC3DPoint& a, const BC3DPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The direction square to the piece a -> b in its vertical plane, pointing down (for a level piece
// straight down). The piece must not be vertical.
BC3DPoint SquareDown(const BC3DPoint& a, const BC3DPoint& b)
{
    const double l = PlanDistance(a, b);
    const double dz = b.z - a.z;
    const double ux = (b.x - a.x) / l, uy = (b.y - a.y) / l;
    return BC3DPoint(ux * dz, uy * dz, -l);
}

}  // namespace

int MemberEndCut(int member, int other, const EndCutValues& v, double& cut_width, double& depth)
{
    depth = 0.0;
    double c = 0.0;
    bool meets = true;
    if (member == 2 && other == 6)
        c = v.dboompost0;
    else if (member == 3 && other == 6)
        c = v.dboompost1;
    else if (member == 5 && (v.fill & 2)) {
        // Booms of the bar profile: they meet the posts only.
        meets = other == 6;
        c = v.dboompost0;
    } else if (member == 5 && (v.fill & 4) && other == 1 && v.nbooms == 1)
        c = v.dbeamboom0;
    else if (member == 5 && (v.fill & 4) && other == 2 && (v.nbooms == 1 || v.nbooms == 2))
        c = v.dbeamboom1;
    else if (member == 5 && (v.fill & 4) && other == 3 && v.nbooms == 2)
        c = v.dbeamboom0;
    else if (member == 6 && other == 1 && v.post_hr_dz <= 0.0)
        c = -v.post_hr_dz;
    else
        meets = false;
    if (!meets)
        return 0;
    auto section = [&](int code) -> const ProfileRecord* {
        switch (code) {
        case 1:
            return v.handrail;
        case 2:
            return v.lower_boom;
        case 3:
            return v.upper_boom;
        case 5:
            return v.bar;
        default:
            return v.post;
        }
    };
    const ProfileRecord* pk = section(member);
    const ProfileRecord* po = section(other);
    depth = c;
    cut_width = -1.0;
    if (c < kTol || !pk || !po)
        return 0;
    const double w = GetProfileWidth(*pk);
    if (GetProfileWidth(*po) == 0.0) {
        // Onto a round member of radius r: the saddle's width at depth c over the member's half
        // width g, and whether the whole end fits into the round.
        const double r = po->m_h / 2.0;
        const double g = (w == 0.0 ? pk->m_h : w) / 2.0;
        const double q = g * g - (2.0 * r - c) * c;
        if (q >= 0.0)
            cut_width = 2.0 * std::sqrt(q);
        if (r >= g && c - kTol < r - std::sqrt(r * r - g * g))
            return 1;
    }
    return -1;
}

bool FreeEndCut(const BC3DPoint& end, const BC3DPoint& inner, const BC3DPoint* beyond, FreeCut mode,
                BC3DLine& line, bool& square)
{
    square = true;
    const double l = PlanDistance(end, inner);
    if (l < kTol) {
        // A vertical piece: a level line towards the rest of the member.
        if (!beyond || PlanDistance(inner, *beyond) < kTol)
            return false;
        line.SetPoints(end, BC3DPoint(beyond->x, beyond->y, end.z));
        return true;
    }
    if (std::fabs(inner.z - end.z) < kTol) {
        line.SetPoints(end, BC3DPoint(end.x, end.y, end.z - kDrop));
        return true;
    }
    switch (mode) {
    case FreeCut::Square:
        line.SetPoints(end, end + SquareDown(end, inner));
        return true;
    case FreeCut::Vertical:
        square = false;
        line.SetPoints(end, BC3DPoint(end.x, end.y, end.z - kDrop));
        return true;
    case FreeCut::Refused:
        break;
    }
    return false;
}

bool MitreCut(const BC3DPoint& before, const BC3DPoint& at, const BC3DPoint& after, BC3DLine& line, bool& square)
{
    square = false;
    BC3DPoint b;
    if (!BC3DPoint::BisectorPoint(before, at, after, b))
        return false;
    if (Distance(b, at) >= kTol) {
        line.SetPoints(at, b);
        return true;
    }
    // The pieces run on in one line: no angle to halve; the cut stands square to them.
    const BC3DPoint& other = PlanDistance(at, after) >= kTol ? after : before;
    if (PlanDistance(at, other) < kTol)
        return false;
    square = true;
    line.SetPoints(at, at + SquareDown(at, other));
    return true;
}

void RadialCut(const BC3DPoint& at, double cx, double cy, BC3DLine& line)
{
    line.SetPoints(at, BC3DPoint(cx, cy, at.z));
}

void SetCutLengths(BC3DLinePair& cuts, int flags, double width, double height)
{
    auto size = [&](const BC3DLine& l) {
        return std::fabs(l.m_end.z - l.m_start.z) > kTol ? height / 2.0 : width / 2.0;
    };
    double l0 = size(cuts.m_first);
    double l1 = size(cuts.m_second);
    if (!(flags & 1)) {
        const double s = std::sin(cuts.GetStartAngle());
        if (std::fabs(s) > kTol)
            l0 /= std::fabs(s);
    }
    if (!(flags & 2)) {
        const double s = std::sin(cuts.GetEndAngle());
        if (std::fabs(s) > kTol)
            l1 /= std::fabs(s);
    }
    cuts.m_first.SetLength(l0);
    cuts.m_second.SetLength(l1);
}

}  // namespace ki_railing
