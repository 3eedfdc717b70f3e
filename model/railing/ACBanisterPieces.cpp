// Continuous pieces of the railing elements along one side, and the joint gaps between
// flights.

#include <cmath>
#include <numbers>

#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"

namespace {

using Mode = double ACBanisterSidePart::*;

struct Element {
    int bit;
    Mode r0, r1;
};

constexpr Element kHandrail{BAN_ELEM_HANDRAIL, &ACBanisterSidePart::m_r0, &ACBanisterSidePart::m_r1};
constexpr Element kFill{BAN_ELEM_FILL, &ACBanisterSidePart::m_r0b, &ACBanisterSidePart::m_r1b};
constexpr Element kFB{BAN_ELEM_FOOT_BRACKET, &ACBanisterSidePart::m_r0fb, &ACBanisterSidePart::m_r1fb};

int Pieces(const ACBanisterSidePart* sp, const Element& el, int* masks)
{
    int m = 0;
    for (int f = 0; f < 3; ++f)
        if (sp[f].m_valid_mask & el.bit)
            m |= 1 << f;
    // joined[f]: the element runs on over the joint between flights f and f + 1.
    const bool joined[2] = {sp[0].*el.r1 >= 0.0, sp[1].*el.r1 >= 0.0};
    int out[3] = {0, 0, 0};
    int n = 0;
    // A flight joined to the present flight before it extends that piece; any other present
    // flight starts a piece of its own.
    for (int f = 0; f < 3; ++f) {
        if (!(m & (1 << f)))
            continue;
        if (f > 0 && (m & (1 << (f - 1))) && joined[f - 1])
            out[n - 1] |= 1 << f;
        else
            out[n++] = 1 << f;
    }
    if (masks)
        for (int i = 0; i < 3; ++i)
            masks[i] = out[i];
    return n;
}

// The three side parts of a side, one a flight: side 0 holds parts 3 to 5, any other side
// parts 0 to 2.
const ACBanisterSidePart* SideParts(const ACBanister& ban, int side) { return &ban.m_side_parts[side ? 0 : 3]; }

// The flight mask of handrail piece n of a side (n below 0 is taken as 0); false when the
// side has no such piece.
bool HandrailPiece(const ACBanisterSidePart* sp, int& n, int& mask)
{
    int masks[3];
    const int count = Pieces(sp, kHandrail, masks);
    if (n < 0)
        n = 0;
    if (n >= count)
        return false;
    mask = masks[n];
    return true;
}

int StartFlight(const ACBanisterSidePart* sp, int nflights, const Element& el, int f, int* last)
{
    if (f < 0 || f >= nflights)
        return -1;
    if (last)
        *last = -1;
    int start = -1;
    if (f == 0) {
        for (int k = 0; k < nflights; ++k)
            if (sp[k].m_valid_mask & el.bit) {
                start = k;
                break;
            }
    } else if (f == 1) {
        if ((sp[1].m_valid_mask & el.bit) && sp[1].*el.r0 < 0.0)
            start = 1;
        else if (nflights == 3 && sp[2].*el.r0 < 0.0)
            start = 2;
    } else if ((sp[2].m_valid_mask & el.bit) && sp[2].*el.r0 < 0.0) {
        start = 2;
    }
    if (start < 0)
        return -1;
    int cur = start;
    while ((sp[cur].m_valid_mask & el.bit) && sp[cur].*el.r1 >= 0.0 && cur + 1 < nflights)
        ++cur;
    if (last)
        *last = cur;
    return start;
}

void PieceFlights(const ACBanisterSidePart* sp, int nflights, const Element& el, int f, int* first, int* last)
{
    if (f < 0 || f >= nflights)
        return;
    int a = 0;
    int b = nflights - 1;
    if (nflights == 2) {
        if (f == 0 && sp[0].*el.r1 < 0.0)
            b = 0;
        if (f == 1 && sp[1].*el.r0 < 0.0)
            a = 1;
    } else if (nflights == 3) {
        if (f == 0) {
            if (sp[0].*el.r1 < 0.0)
                b = 0;
            else if (sp[1].*el.r1 < 0.0)
                b = 1;
        } else if (f == 1) {
            if (sp[1].*el.r0 < 0.0)
                a = 1;
            if (sp[1].*el.r1 < 0.0)
                b = 1;
        } else {
            if (sp[2].*el.r0 < 0.0)
                a = 2;
            else if (sp[1].*el.r0 < 0.0)
                a = 1;
        }
    }
    if (first)
        *first = a;
    if (last)
        *last = b;
}

// Two handrail ends closer than this in plan meet.
constexpr double kEndsMeet = 0.01;

// Whether the handrail runs on round the corner after flight k of a side although it is split
// there into two pieces (as the railing that follows control points has it at every corner):
// both flights carry it and show it, the corner turns (by less than a half turn), both ends
// there are plain vertical ends, the plan cut of these ends is not the user's to choose (where
// the stair offers it, the user's choice stands), and the pieces meet at the corner: their
// lines end and start at one point in plan, their heights there no further apart than the
// section is high. A fitter cuts such ends on the bisector of the turn, as the ends of a
// handrail split at a turn and cut in plan; pieces the user keeps apart keep square ends.
bool RunsOnRoundCorner(const ACBanisterSidePart* sp, int k, int nflights, double section_h)
{
    if (k < 0 || k + 1 >= nflights)
        return false;
    const ACBanisterSidePart& a = sp[k];
    const ACBanisterSidePart& b = sp[k + 1];
    if (!(a.m_valid_mask & BAN_ELEM_HANDRAIL) || !(b.m_valid_mask & BAN_ELEM_HANDRAIL) || ((a.m_mask | b.m_mask) & 2))
        return false;
    if (a.m_r1 >= 0.0 || a.m_angle1 < 1e-6 || a.m_angle1 > std::numbers::pi - 1e-6)
        return false;
    if (a.m_cr1 != 0.0 || b.m_cr0 != 0.0 || (a.m_cut_allow & 2) || (b.m_cut_allow & 1))
        return false;
    KCPointLine end, start;
    if (a.GetHandrail3DTopLine(end, 0) != 1 || b.GetHandrail3DTopLine(start, 0) != 1 ||
        railing_ops::Count(end) < 2 || railing_ops::Count(start) < 2)
        return false;
    const BCLinePoint& p = railing_ops::Last(end);
    const BCLinePoint& q = railing_ops::Pt(start, 0);
    return std::hypot(q.x - p.x, q.y - p.y) < kEndsMeet && std::fabs(q.z - p.z) < section_h;
}

}  // namespace

int ACBanister::GetHandrailPieces(int* masks, int side) const
{
    return Pieces(SideParts(*this, side), kHandrail, masks);
}

int ACBanister::GetFillPieces(int* masks, int side) const { return Pieces(SideParts(*this, side), kFill, masks); }

int ACBanister::GetFBPieces(int* masks, int side) const { return Pieces(SideParts(*this, side), kFB, masks); }

int ACBanister::GetHandrailStartFlight(int f, int side, int* last) const
{
    return StartFlight(SideParts(*this, side), NFlights(), kHandrail, f, last);
}

int ACBanister::GetFillStartFlight(int f, int side, int* last) const
{
    return StartFlight(SideParts(*this, side), NFlights(), kFill, f, last);
}

int ACBanister::GetFBStartFlight(int f, int side, int* last) const
{
    return StartFlight(SideParts(*this, side), NFlights(), kFB, f, last);
}

void ACBanister::GetFillPieceFlights(int f, int* first, int* last, int side) const
{
    PieceFlights(SideParts(*this, side), NFlights(), kFill, f, first, last);
}

void ACBanister::GetFBPieceFlights(int f, int* first, int* last, int side) const
{
    PieceFlights(SideParts(*this, side), NFlights(), kFB, f, first, last);
}

int ACBanister::GetHandrailPieceCutAngles(int side, int n, double* cut0, double* cut1) const
{
    const ACBanisterSidePart* sp = SideParts(*this, side);
    int mask = 0;
    if (!HandrailPiece(sp, n, mask))
        return 0;
    double c0 = 0.0;
    double c1 = 0.0;
    int first = -1;
    int last = -1;
    for (int f = 0; f < 3; ++f)
        if (mask & (1 << f)) {
            if (first < 0)
                first = f;
            last = f;
        }
    // An end at a turn is cut in plan where the user has it cut, and where the piece meets the
    // next one as a handrail that runs on round the corner.
    const double section_h = m_prof_handrail[side ? 0 : 1].m_h;
    if (first > 0 && ((sp[first].m_cut_mask & 1) || RunsOnRoundCorner(sp, first - 1, NFlights(), section_h)))
        c0 = m_dir * sp[first - 1].m_angle1;
    if (last >= 0 && last < NFlights() - 1 &&
        ((sp[last].m_cut_mask & 2) || RunsOnRoundCorner(sp, last, NFlights(), section_h)))
        c1 = m_dir * sp[last].m_angle1;
    if (cut0)
        *cut0 = c0;
    if (cut1)
        *cut1 = c1;
    return 1;
}

int ACBanister::GetHandrailPiecePlanLine(BCArcLine& out, int side, int n, double* cut0, double* cut1) const
{
    const ACBanisterSidePart* sp = SideParts(*this, side);
    int mask = 0;
    if (!HandrailPiece(sp, n, mask))
        return 0;
    out.Clear();
    bool started = false;
    int prev = -1;
    for (int f = 0; f < 3; ++f) {
        if (!(mask & (1 << f)))
            continue;
        BCLine seg;
        sp[f].GetHandrailPlanSegment(&seg);
        if (!started) {
            out.SetStart(seg.m_x1, seg.m_y1, seg.m_angle);
            started = true;
        } else {
            out.AppendElement(sp[prev].m_r1, m_dir * sp[prev].m_angle1, 0.0, 0);
        }
        out.AppendElement(seg.m_length, 0.0, 0.0, 0);
        prev = f;
    }
    return GetHandrailPieceCutAngles(side, n, cut0, cut1);
}

int ACBanister::BoomProfilesDiffer(int side_index) const
{
    const int s = side_index == 0 ? 0 : 1;
    if ((m_fill[s] & 2) || m_nbooms[s] < 2)
        return 0;
    const ProfileRecord& u = m_prof_upper_boom[s];
    const ProfileRecord& l = m_prof_lower_boom[s];
    return (u.m_kind != l.m_kind || u.m_h != l.m_h || u.m_b != l.m_b) ? 1 : 0;
}

namespace {

// The values both directions of the joint-gap conversion share for one joint.
struct JointFrame {
    double s;        // sine of the corner angle
    double h;        // half profile width over the sine
    double m1, m2;   // set-backs from the corner along the two legs
    bool measured;   // measurement bit of the joint
};

}  // namespace

static bool MakeJointFrame(const ACBanister& ban, int side, int element, int joint, JointFrame& jf)
{
    const int s = side ? 0 : 1;
    const ACBanisterSidePart& a = ban.m_side_parts[3 * s + joint - 1];
    const ACBanisterSidePart& b = ban.m_side_parts[3 * s + joint];
    const double angle = ban.m_corner_angle[joint - 1];
    jf.s = std::sin(angle);
    // At a half turn the legs are parallel and no gap can be measured across them.
    if (std::fabs(jf.s) < 1e-6)
        return false;
    double d1, d2, width;
    int bit;
    if (element == 0) {
        d1 = a.m_dhr;
        d2 = b.m_dhr;
        width = GetProfileWidth(ban.m_prof_handrail[s]);
        bit = joint == 1 ? 1 : 2;
    } else if (element == 1) {
        d1 = a.m_dhr + a.m_dhr_post + a.m_post_fill_d;
        d2 = b.m_dhr + b.m_dhr_post + b.m_post_fill_d;
        width = GetProfileWidth((ban.m_fill[s] & 2) ? ban.m_prof_bar[s] : ban.m_prof_lower_boom[s]);
        bit = joint == 1 ? 4 : 8;
    } else {
        d1 = a.m_dhr + a.m_dhr_post + a.m_post_fb_d;
        d2 = b.m_dhr + b.m_dhr_post + b.m_post_fb_d;
        width = GetProfileWidth(ban.m_prof_fb[s]);
        bit = joint == 1 ? 16 : 32;
    }
    jf.h = width / 2.0 / jf.s;
    jf.m1 = CalcOffsetCornerDistances(angle, d1, d2, jf.m2);
    jf.measured = (ban.m_corner_measurement[s] & bit) != 0;
    return true;
}

void ACBanister::CalcJointGaps(double* gaps, int side, int element) const
{
    for (int i = 0; i < 4; ++i)
        gaps[i] = 0.0;
    if (NFlights() < 2)
        return;
    const int s = side ? 0 : 1;
    for (int j = 1; j <= NFlights() - 1; ++j) {
        JointFrame jf;
        if (!MakeJointFrame(*this, side, element, j, jf))
            continue;
        const ACBanisterSidePart& a = m_side_parts[3 * s + j - 1];
        const ACBanisterSidePart& b = m_side_parts[3 * s + j];
        double e1, e2;
        if (element == 0) {
            e1 = a.GetHandrailEndOffset();
            e2 = b.GetHandrailStartOffset(0);
        } else if (element == 1) {
            e1 = a.GetFillEndOffset(a.m_dboompost0);
            e2 = b.GetFillStartOffset(b.m_dboompost0);
        } else {
            e1 = a.GetFBEndOffset();
            e2 = b.GetFBStartOffset();
        }
        double g1, g2;
        if (side) {
            g1 = jf.measured ? jf.s * (-jf.m1 - jf.h - e1) : jf.s * (e1 + jf.m1 - jf.h);
            g2 = jf.measured ? jf.s * (e2 - jf.h + jf.m2) : jf.s * (-jf.h - jf.m2 - e2);
        } else {
            g1 = jf.measured ? jf.s * (jf.m1 - jf.h - e1) : jf.s * (e1 - jf.m1 - jf.h);
            g2 = jf.measured ? jf.s * (e2 - jf.h - jf.m2) : jf.s * (jf.m2 - jf.h - e2);
        }
        gaps[2 * j - 2] = g1;
        gaps[2 * j - 1] = g2;
    }
}

void ACBanister::ApplyJointGaps(const double* gaps, int side, int element)
{
    if (NFlights() < 2)
        return;
    const int s = side ? 0 : 1;
    for (int j = 1; j <= NFlights() - 1; ++j) {
        JointFrame jf;
        if (!MakeJointFrame(*this, side, element, j, jf))
            continue;
        const double g1 = gaps[2 * j - 2] / jf.s;
        const double g2 = gaps[2 * j - 1] / jf.s;
        double end, start;
        if (side) {
            end = jf.measured ? -jf.m1 - jf.h - g1 : g1 + jf.h - jf.m1;
            start = jf.measured ? g2 + jf.h - jf.m2 : -jf.h - jf.m2 - g2;
        } else {
            end = jf.measured ? jf.m1 - jf.h - g1 : g1 + jf.m1 + jf.h;
            start = jf.measured ? g2 + jf.h + jf.m2 : jf.m2 - jf.h - g2;
        }
        ACBanisterSidePart& a = m_side_parts[3 * s + j - 1];
        ACBanisterSidePart& b = m_side_parts[3 * s + j];
        if (element == 0) {
            a.m_d1 = end;
            b.m_d0 = start;
        } else if (element == 1) {
            a.m_d1b = end;
            b.m_d0b = start;
        } else {
            a.m_d1fb = end;
            b.m_d0fb = start;
        }
    }
}

void ACBanister::RecalcJoints()
{
    if (NFlights() < 2)
        return;
    m_corner_measurement[0] = 63;
    m_corner_measurement[1] = 63;
    const double zero[4] = {0.0, 0.0, 0.0, 0.0};
    for (int element = 0; element < 3; ++element)
        for (int side = 1; side >= 0; --side)
            ApplyJointGaps(zero, side, element);
}
