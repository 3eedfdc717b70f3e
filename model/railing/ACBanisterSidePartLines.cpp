// The 3D lines of the elements of a railing side part: handrail top, upper and lower fill,
// middle booms and foot bracket, each a plan line with a height profile.

#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

// Class name passed to KCErrReturnI by every error return below, with the method name, the source
// line, the flight and a value for the report; the last argument is what the method returns.
constexpr const char16_t* kClass = u"ACBanisterSidePart";

// Drops points whose station does not grow.
void Clean(KCPointLine& line)
{
    // A non-growing pair loses its earlier point and the same index is tested again, so the later
    // point survives: stations 0, 5, 3, 8 become 0, 3, 8.
    int j = 1;
    while (j < Count(line) - 1) {
        if (Pt(line, j - 1).station >= Pt(line, j).station)
            Remove(line, j - 1);
        else
            ++j;
    }
    // The loop never compares the last two points, so here the last one is dropped instead, but
    // only while three or more remain; a two-point line is kept as it is.
    const int n = Count(line);
    if (n >= 3 && Pt(line, n - 1).station <= Pt(line, n - 2).station)
        Remove(line, n - 1);
}

// Drops the first point when SamePlan holds for it and the second point, so the later of the two
// is kept.
void RemoveFirstIfSamePlan(KCPointLine& line)
{
    if (Count(line) >= 2 && SamePlan(Pt(line, 0), Pt(line, 1)))
        Remove(line, 0);
}

}  // namespace

void ACBanisterSidePart::SideMove(KCPointLine& line, double d) const
{
    // To the right of the line on the inner side, to the left on the outer side.
    const double move = d * SideSign();
    if (move != 0.0)
        line.MoveParallel(move);
}

int ACBanisterSidePart::Trim(KCPointLine& line, double s, double e) const
{
    // Fails without touching the line when the offsets take away more than its length: LineLength
    // 1000, s -600 and e -500 sum to -100, so it returns 0.
    if (s + LineLength() + e < 0.0)
        return 0;
    line.CutFrontAtStation(-s);
    line.CutEndAtStation(e);
    return 1;
}

void ACBanisterSidePart::LandingStart(KCPointLine& line, double h) const
{
    // Only a side part flagged to start on a landing, with a nonzero m_angle0 and a non-empty side
    // line, gets the extra first point, set h above the side line's first point.
    if (m_lnd_start && m_angle0 != 0.0 && Count(m_line) > 0)
        line.ModifyFirstAndInsertZPoint(Pt(m_line, 0).z + h);
}

void ACBanisterSidePart::EndPieces(KCPointLine& line, double r0, double r1, int b0, int b1) const
{
    // b0 and b1 pick this member's bend bits: 1 and 2 for the handrail, 4 and 8 for the fill, 0x10
    // and 0x20 for the foot bracket. A negative end radius with its bit set drops that horizontal
    // end piece.
    if (r0 < 0.0 && (m_bend_mask & b0))
        line.RemoveHorizontalStart();
    if (r1 < 0.0 && (m_bend_mask & b1))
        line.RemoveHorizontalEnd();
}

int ACBanisterSidePart::GetHandrail3DTopLine(KCPointLine& out, int plain) const
{
    // The balanced variant is given the step height here; the CalcLine profile gets it added after
    // trimming.
    const int r = m_ban_type ? CalcLineBalanced(1, out, m_line, m_hhr_step) : CalcLine(m_line, out, 1);
    if (r == -1 || Count(out) < 2)
        return KCErrReturnI(kClass, u"GetHandrail3DTopLine", __LINE__, m_flight, Count(out), 0);
    RemoveFirstIfSamePlan(out);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetHandrail3DTopLine", __LINE__, m_flight, Count(out), 0);
    SideMove(out, m_dhr);
    // With plain set the line keeps the side line's full length, so callers building the fill from
    // it trim by their own offsets.
    if (!plain) {
        const double s = GetHandrailStartOffset(0);
        const double e = GetHandrailEndOffset();
        if (!Trim(out, s, e))
            return KCErrReturnI(kClass, u"GetHandrail3DTopLine", __LINE__, m_flight, s + LineLength() + e, -1);
    }
    out.ExtendLastSlopeToEnd();
    if (!m_ban_type) {
        // Every point is raised by the step height, then only the level points move by the
        // difference to the landing height. With step 900 and landing 1000, level points end at
        // 1000; a difference under 1e-6 skips the shift.
        AddZ(out, m_hhr_step);
        if (std::fabs(m_hhr_lnd - m_hhr_step) > 1e-6 && !out.DisplaceZOfHorizPoints(m_hhr_lnd - m_hhr_step))
            return KCErrReturnI(kClass, u"GetHandrail3DTopLine", __LINE__, m_flight, Count(out), 0);
        LandingStart(out, m_hhr_lnd);
    }
    EndPieces(out, m_r0, m_r1, 1, 2);
    return 1;
}

int ACBanisterSidePart::GetUpperFill3DLine(KCPointLine& out) const
{
    if (GetHandrail3DTopLine(out, 1) == 0)
        return KCErrReturnI(kClass, u"GetUpperFill3DLine", __LINE__, m_flight, Count(out), 0);
    Clean(out);
    // With bit 4 the boom distance counts from the handrail top; otherwise the handrail height is
    // taken off as well.
    const double t = (m_measure_booms & 4) ? 0.0 : m_handrail_h;
    // Bit 1 moves the whole drop square to the slope; without it only t moves square, and the boom
    // distance comes off vertically.
    if (m_measure_booms & 1) {
        SquareMove(out, -(m_upper_boom_dhandrail + t));
    } else {
        SquareMove(out, -t);
        AddZ(out, -m_upper_boom_dhandrail);
    }
    Clean(out);
    // The handrail line already carries m_dhr, so the fill ends at m_dhr + m_dhr_post +
    // m_post_fill_d, the same side offset the lower fill uses.
    SideMove(out, m_post_fill_d + m_dhr_post);
    const double s = GetFillStartOffset(m_dboompost1);
    const double e = GetFillEndOffset(m_dboompost1);
    if (!Trim(out, s, e))
        return KCErrReturnI(kClass, u"GetUpperFill3DLine", __LINE__, m_flight, s + LineLength() + e, 0);
    // The landing point drops by the same amount as the line: the landing handrail height less t
    // and the boom distance.
    if (!m_ban_type)
        LandingStart(out, m_hhr_lnd - t - m_upper_boom_dhandrail);
    EndPieces(out, m_r0b, m_r1b, 4, 8);
    return 1;
}

int ACBanisterSidePart::GetLowerFill3DLine(KCPointLine& out) const
{
    if (m_ban_type)
        return GetLowerFill3DLineBalanced(out);
    // With bit 2 the step distance is applied square to the slope before trimming, so nothing is
    // added vertically afterwards.
    const double d = (m_measure_booms & 2) ? 0.0 : m_lower_boom_dstep;
    if (CalcLine(m_line, out, 2) == -1 || Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, m_flight, Count(out), 0);
    Clean(out);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, m_flight, Count(out), 0);
    if (m_measure_booms & 2)
        SquareMove(out, m_lower_boom_dstep);
    SideMove(out, m_dhr_post + m_dhr + m_post_fill_d);
    const double s = GetFillStartOffset(m_dboompost0);
    const double e = GetFillEndOffset(m_dboompost0);
    if (!Trim(out, s, e))
        return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, m_flight, s + LineLength() + e, -1);
    AddZ(out, d);
    if (std::fabs(m_lower_boom_dlnd - m_lower_boom_dstep) > 1e-6 &&
        !out.DisplaceZOfHorizPoints(m_lower_boom_dlnd - m_lower_boom_dstep))
        return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, m_flight, Count(out), 0);
    LandingStart(out, m_lower_boom_dlnd);
    EndPieces(out, m_r0b, m_r1b, 4, 8);
    return 1;
}

int ACBanisterSidePart::GetLowerFill3DLineBalanced(KCPointLine& out) const
{
    double d;
    if (m_measure_booms & 0x40) {
        // The lower fill hangs from the member above it.
        if (m_nbooms == 2) {
            if (GetUpperFill3DLine(out) == 0)
                return KCErrReturnI(kClass, u"GetLowerFill3DLineBalanced", __LINE__, m_flight, Count(out), 0);
            d = 0.0;
        } else {
            if (GetHandrail3DTopLine(out, 1) == 0)
                return KCErrReturnI(kClass, u"GetLowerFill3DLineBalanced", __LINE__, m_flight, Count(out), 0);
            d = m_post_fill_d + m_dhr_post;
        }
        AddZ(out, -m_hhr_lnd);
        SquareMove(out, -m_lower_fill_h);
    } else {
        if (CalcLineBalanced(2, out, m_line, m_lower_boom_dstep) == -1)
            return KCErrReturnI(kClass, u"GetLowerFill3DLineBalanced", __LINE__, m_flight, Count(out), 0);
        d = m_dhr_post + m_dhr + m_post_fill_d;
    }
    Clean(out);
    SideMove(out, d);
    const double s = GetFillStartOffset(m_dboompost0);
    const double e = GetFillEndOffset(m_dboompost0);
    if (!Trim(out, s, e))
        return KCErrReturnI(kClass, u"GetLowerFill3DLineBalanced", __LINE__, m_flight, s + LineLength() + e, -1);
    EndPieces(out, m_r0b, m_r1b, 4, 8);
    return 1;
}

int ACBanisterSidePart::GetMiddleBeam3DLine(int n, const KCPointLine* a, const KCPointLine* b,
                                            KCPointLine& out) const
{
    if (m_fill_nbeams < 1 || !a || !b)
        return KCErrReturnI(kClass, u"GetMiddleBeam3DLine", __LINE__, m_flight, m_fill_nbeams, 0);
    if (n < 0)
        n = 0;
    if (n > m_fill_nbeams - 1)
        n = m_fill_nbeams - 1;
    // Spreads the members evenly between B and A: with three members, n of 0, 1 and 2 give 25, 50
    // and 75 percent. An out-of-range n is clamped first.
    const double percent = (n + 1) * 100.0 / (m_fill_nbeams + 1);
    // Heights that share of the way from B's profile to A's, on A's plan line.
    if (KCPointLine::CombineByPercent(*b, *a, percent, out) == 0)
        return KCErrReturnI(kClass, u"GetMiddleBeam3DLine", __LINE__, m_flight, percent, 0);
    // Plan geometry, values and signed stations come from A, so the blend changes only the
    // heights.
    out.CopyGeometry(*a);
    out.m_value1 = a->m_value1;
    out.m_value2 = a->m_value2;
    out.UpdateSignedStations();
    return 1;
}

int ACBanisterSidePart::GetLowerFB3DLine(KCPointLine& out) const
{
    if (m_ban_type)
        return GetLowerFB3DLineBalanced(out);
    const double d = (m_fb_mask & 2) ? 0.0 : m_fb_dstep;
    if (CalcLine(m_line, out, 3) == -1 || Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, m_flight, Count(out), 0);
    RemoveFirstIfSamePlan(out);
    Clean(out);
    if (m_fb_mask & 2)
        SquareMove(out, m_fb_dstep);
    SideMove(out, m_dhr_post + m_dhr + m_post_fb_d);
    const double s = GetFBStartOffset();
    const double e = GetFBEndOffset();
    if (!Trim(out, s, e))
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, m_flight, s + LineLength() + e, 0);
    AddZ(out, d);
    if (std::fabs(m_fb_dlnd - m_fb_dstep) > 1e-6 && !out.DisplaceZOfHorizPoints(m_fb_dlnd - m_fb_dstep))
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, m_flight, Count(out), 0);
    LandingStart(out, m_fb_dlnd);
    EndPieces(out, m_r0fb, m_r1fb, 0x10, 0x20);
    // After EndPieces an end point can share its station with its neighbour to within 1e-6. Such a
    // point is removed at either end, and fewer than two points left is an error.
    if (Count(out) >= 2 && std::fabs(Pt(out, 0).station - Pt(out, 1).station) < 1e-6)
        Remove(out, 0);
    const int n = Count(out);
    if (n >= 2 && std::fabs(Pt(out, n - 1).station - Pt(out, n - 2).station) < 1e-6)
        Remove(out, n - 1);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, m_flight, Count(out), 0);
    return 1;
}

int ACBanisterSidePart::GetLowerFB3DLineBalanced(KCPointLine& out) const
{
    if (GetUpperFill3DLine(out) == 0)
        return KCErrReturnI(kClass, u"GetLowerFB3DLineBalanced", __LINE__, m_flight, Count(out), 0);
    if (CalcLineBalanced(3, out, m_line, m_fb_dstep) == -1)
        return KCErrReturnI(kClass, u"GetLowerFB3DLineBalanced", __LINE__, m_flight, Count(out), 0);
    Clean(out);
    // The foot bracket takes m_post_fb_d where the fill takes m_post_fill_d.
    SideMove(out, m_dhr_post + m_dhr + m_post_fb_d);
    const double s = GetFBStartOffset();
    const double e = GetFBEndOffset();
    if (!Trim(out, s, e))
        return KCErrReturnI(kClass, u"GetLowerFB3DLineBalanced", __LINE__, m_flight, s + LineLength() + e, 0);
    EndPieces(out, m_r0fb, m_r1fb, 0x10, 0x20);
    return 1;
}

int ACBanisterSidePart::GetHandrailPlanSegment(BCLine* out) const
{
    if (!out)
        return 0;
    out->CopyGeometry(m_line);
    const double move = m_dhr * SideSign();
    if (move != 0.0)
        out->MoveParallel(move);
    const double s = GetHandrailStartOffset(0);
    // The start offset changes the length while the end point stays, and the end offset while the
    // start stays. Only a null out returns 0.
    if (s != 0.0)
        out->SetLengthKeepEnd(out->m_length + s);
    const double e = GetHandrailEndOffset();
    if (e != 0.0)
        out->SetLength(out->m_length + e);
    return 1;
}

double ACBanisterSidePart::CalcLowerBoomLandingOffset(int fill, int nbooms, int bits, int baseline, double c,
                                                      double d, double a, double g, double hl, double hs,
                                                      double u, double w)
{
    // When the handrail is the upper member, u becomes -d/2 and the measure is taken square to the
    // slope rather than from the handrail top.
    if (nbooms != 2 && !(fill & 0x100)) {
        // The handrail is the upper member.
        u = -d / 2.0;
        bits &= ~4;
        bits |= 1;
    }
    const double ca = std::cos(a);
    // k turns a vertical measure into one square to the slope; a zero cosine falls back to 1.
    const double k = ca == 0.0 ? 1.0 : 1.0 / ca;
    const double p = (bits & 4) ? hl - u : hl - c - u;
    double q;
    if (bits & 4)
        q = (bits & 1) ? hs - u * k : hs - u;
    else
        q = (bits & 1) ? hs - (u + c) * k : hs - u - c * k;
    const double l = (bits & 2) ? (d + w) * k : w + d * k;
    // At a zero angle with bits 0, k is 1 and the sum reduces to hl - hs + w: landing height less
    // step height plus w.
    double result = p - d - q + l;
    const double ta = std::tan(a);
    // With baseline set and a nonzero tangent, the result drops by half of g times the tangent.
    if (baseline && ta != 0.0)
        result -= ta * g / 2.0;
    return result;
}
