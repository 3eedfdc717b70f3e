// A spiral railing side: its base lines over the nosings, the stringer top line, the start and
// end offsets of fill and foot bracket, the 3D lines of the elements, the fill word and the
// lowest member.

#include "model/railing/ACSpiralBanisterSP.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

// Class name handed to KCErrReturnI along with the method name and line, so each traced failure
// names where it came from.
constexpr const char16_t* kClass = u"ACSpiralBanisterSP";

// The end points snap onto their neighbours where they agree within 0.001.
void Snap(BCLinePoint& keep, BCLinePoint& moved)
{
    // Plan coordinates move only as a pair, so a point never takes one coordinate from its
    // neighbour and keeps its own other one. The height is matched separately, so two points at
    // one level get exactly equal z.
    if (std::fabs(keep.x - moved.x) < 0.001 && std::fabs(keep.y - moved.y) < 0.001) {
        moved.x = keep.x;
        moved.y = keep.y;
    }
    if (std::fabs(keep.z - moved.z) < 0.001)
        moved.z = keep.z;
}

// Raises `line` wherever it runs less than `gap` above `below` (both developed along the same
// line): at the stations of both lines and where the two cross, the line takes the higher of its
// own height and that of `below` plus the gap. A line that keeps the gap everywhere is left as
// it is.
void KeepAbove(KCPointLine& line, const KCPointLine& below, double gap)
{
    const int n = Count(line);
    // With fewer than two points on either line there is nothing to interpolate, and `line` stays
    // as it is.
    if (n < 2 || Count(below) < 2)
        return;
    const double s0 = Pt(line, 0).station, s1 = Pt(line, n - 1).station;
    std::vector<double> at;
    for (int i = 0; i < n; ++i)
        at.push_back(Pt(line, i).station);
    // Stations of `below` count only strictly inside the span of `line`, so the rebuilt line
    // neither grows nor shrinks.
    for (int i = 0; i < Count(below); ++i)
        if (Pt(below, i).station > s0 && Pt(below, i).station < s1)
            at.push_back(Pt(below, i).station);
    std::sort(at.begin(), at.end());
    // Positive where `line` lies too low: with `below` at 500, a gap of 80 and `line` at 560, it
    // is short by 20.
    auto short_of = [&](double s) { return below.GetZAtStation(s) + gap - line.GetZAtStation(s); };
    bool low = false;
    const std::size_t m = at.size();
    // The loop runs over the first m stations only. Crossings appended inside it are not scanned
    // again; they are sorted in by the second sort.
    for (std::size_t i = 0; i < m; ++i) {
        const double a = short_of(at[i]);
        low = low || a > 1e-6;
        if (i + 1 < m) {
            const double b = short_of(at[i + 1]);
            // A sign change beyond the tolerance means the lines cross between two stations, and
            // the crossing is interpolated linearly: a = 20 and b = -10 put it two thirds of the
            // way from at[i] to at[i + 1].
            if ((a > 1e-6 && b < -1e-6) || (a < -1e-6 && b > 1e-6))
                at.push_back(at[i] + (at[i + 1] - at[i]) * a / (a - b));
        }
    }
    // Where the gap holds at every station, the points and their types stay untouched.
    if (!low)
        return;
    std::sort(at.begin(), at.end());
    // A copy is needed because `line` is emptied next while its old heights are still read.
    const KCPointLine own(line);
    ClearPoints(line);
    for (const double s : at) {
        // Stations shared by both lines appear twice after sorting; only the first of such a pair
        // is kept.
        if (Count(line) > 0 && s - Last(line).station < 1e-6)
            continue;
        // For example, own height 560, `below` 500 and gap 80 put the point at 580.
        const double z = std::max(own.GetZAtStation(s), below.GetZAtStation(s) + gap);
        Push(line, line.XAtStation(s), line.YAtStation(s), z, s, 1, SPIRAL_PT_SLOPE);
    }
    // Every point is pushed as the start of a slope; where the next point has the same height, it
    // is marked as a level run instead.
    for (int i = 0; i + 1 < Count(line); ++i)
        if (std::fabs(Pt(line, i + 1).z - Pt(line, i).z) < 1e-6)
            Pt(line, i).type = SPIRAL_PT_LEVEL;
    Last(line).type = SPIRAL_PT_LAST;
}

}  // namespace

ACSpiralBanisterSP::ACSpiralBanisterSP() { m_post_radius = m_edge_arc.m_radius + m_dhr + m_dhr_post; }

int ACSpiralBanisterSP::CalcLine(const KCPointLine& in, KCPointLine& out) const
{
    const int n = Count(in);
    // `out` is emptied while `in` is still read, so the two may not be the same object.
    if (n < 4 || &in == &out)
        return KCErrReturnI(kClass, u"CalcLine", __LINE__, n, 0.0, -1);
    // Copying first gives `out` all the line data of `in`; only the points are then rebuilt.
    out = in;
    ClearPoints(out);

    // The standard going: the smallest distance of neighbouring front edges, the last pair left
    // out (past the last tread the top edge follows).
    double g = Pt(in, 2).station - Pt(in, 0).station;
    // Front edges sit at even indices. For n = 10 the pairs (0,2), (2,4) and (4,6) are compared,
    // and (6,8) is left out.
    for (int k = 1; 2 * k + 2 <= n - 3; ++k)
        g = std::fmin(g, Pt(in, 2 * k + 2).station - Pt(in, 2 * k).station);

    bool ok = true;
    int q = -1;  // previously used point
    for (int i = 0; i < n && ok; ++i) {
        // Only the front edges and the last point build the line; the odd points in between are
        // skipped.
        if (i % 2 != 0 && i != n - 1)
            continue;
        const BCLinePoint& p = Pt(in, i);
        if (q < 0) {
            ok = Push(out, p.x, p.y, p.z, p.station, 1, 0);
            q = i;
            continue;
        }
        const BCLinePoint& pq = Pt(in, q);
        if (std::fabs(p.z - pq.z) > 1e-6) {
            const double d = p.station - pq.station;
            const double c = d - g;
            // A going longer than standard gives a level run for the excess, then the standard
            // slope. With g = 250 and d = 300 from station 1000, the level run ends at 1050 at the
            // old height.
            if (c > 1e-6) {
                // A level run before the rise.
                Last(out).type = SPIRAL_PT_LEVEL;
                const double s = pq.station + c;
                ok = Push(out, out.XAtStation(s), out.YAtStation(s), pq.z, s, 1, SPIRAL_PT_SLOPE);
            } else if (std::fabs(c) <= 1e-6) {
                Last(out).type = SPIRAL_PT_SLOPE;
            } else {
                // A shorter step: a vertical jump at the previous front edge up to where the
                // standard slope reaches this one.
                Last(out).type = SPIRAL_PT_JUMP;
                // The jump lifts the line so the remaining d climbs at the standard slope. A rise
                // of 180 with g = 250 and d = 200 puts the jump top 144 below p, which is 36 above
                // pq. A zero going gives no jump height.
                const double z = g > 1e-6 ? p.z - std::fabs(p.z - pq.z) * d / g : pq.z;
                ok = Push(out, pq.x, pq.y, z, pq.station, 1, SPIRAL_PT_SLOPE);
            }
            ok = ok && Push(out, p.x, p.y, p.z, p.station, 1, 0);
        } else if (PlanDistance(p, Last(out)) > 1e-6) {
            Last(out).type = SPIRAL_PT_LEVEL;
            ok = Push(out, p.x, p.y, p.z, p.station, 1, 0);
        }
        q = i;
    }
    if (!ok)
        return KCErrReturnI(kClass, u"CalcLine", __LINE__, Count(out), 0.0, -1);
    Last(out).type = SPIRAL_PT_LAST;

    // Points inside a run of slopes go.
    for (int i = 1; i + 1 < Count(out); ++i)
        if (Pt(out, i - 1).type == SPIRAL_PT_SLOPE && Pt(out, i).type == SPIRAL_PT_SLOPE)
            Pt(out, i).flag = 0;
    DropUnflagged(out);
    DropRepeated(out);
    // The line may not start with a jump: the point below it goes, so the line begins at the
    // jump's top.
    if (Count(out) > 0 && (Pt(out, 0).type & SPIRAL_PT_JUMP))
        Remove(out, 0);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"CalcLine", __LINE__, Count(out), 0.0, -1);
    // A jump just before the end would finish the line in a vertical, so its lower point becomes
    // the end and the top is dropped.
    if (Pt(out, Count(out) - 2).type & SPIRAL_PT_JUMP) {
        Pt(out, Count(out) - 2).type = SPIRAL_PT_LAST;
        Remove(out, Count(out) - 1);
    }
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"CalcLine", __LINE__, Count(out), 0.0, -1);
    const int m = Count(out);
    // Both ends are snapped onto their neighbours, so tiny differences at the ends become exact
    // verticals or exact levels.
    Snap(Pt(out, 0), Pt(out, 1));
    Snap(Pt(out, m - 1), Pt(out, m - 2));
    out.UpdateSignedStations();
    out.m_user_d2 = Last(out).z;
    return 0;
}

int ACSpiralBanisterSP::CalcStringerTopLine()
{
    if (CalcLine(m_edge_line, m_string_line) != 0)
        return 0;
    SquareMove(m_string_line, m_string_offset);
    return 1;
}

double ACSpiralBanisterSP::GetFillStartOffset(double overlap) const
{
    // Mode -3 with the fill on the post line ends the fill at the first post. Overlap 20, post
    // depth 40 and a post at station 150 give 20 - 170 = -150, so the front is cut at 150, 20 into
    // the post from its face at 170. With fewer than two posts the offset is 0.
    if (m_r0b == -3 && std::fabs(m_post_fill_d) < 1e-6)
        return m_nposts >= 2 ? overlap - (m_post_d / 2.0 + m_posts[0].m_station) : 0.0;
    return m_d0b;
}

double ACSpiralBanisterSP::GetFillEndOffset(double overlap) const
{
    // The mirror case at the last post: its near face plus the overlap, less the fill line's
    // length. A last post at 2000, length 2200, depth 40 and overlap 20 give -200.
    if (m_r1b == -3 && std::fabs(m_post_fill_d) < 1e-6)
        return m_nposts >= 2 ? m_posts[m_nposts - 1].m_station - m_fill_line.m_length - m_post_d / 2.0 + overlap : 0.0;
    return m_d1b;
}

double ACSpiralBanisterSP::GetFBStartOffset() const
{
    if (m_r0fb == -3 && std::fabs(m_post_fb_d) < 1e-6)
        return m_nposts >= 2 ? m_fb_dpost - (m_post_d / 2.0 + m_posts[0].m_station) : 0.0;
    return m_d0fb;
}

double ACSpiralBanisterSP::GetFBEndOffset() const
{
    if (m_r1fb == -3 && std::fabs(m_post_fb_d) < 1e-6)
        return m_nposts >= 2 ? m_posts[m_nposts - 1].m_station - m_fb_line.m_length - m_post_d / 2.0 + m_fb_dpost
                             : 0.0;
    return m_d1fb;
}

int ACSpiralBanisterSP::GetHandrail3DTopLine(KCPointLine& out) const
{
    if (CalcLine(m_hr_line, out) != 0 || Count(out) < 2)
        return KCErrReturnI(kClass, u"GetHandrail3DTopLine", __LINE__, Count(out), 0.0, 0);
    // A first point at the same plan place as the second is dropped before cutting.
    if (SamePlan(Pt(out, 0), Pt(out, 1)))
        Remove(out, 0);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetHandrail3DTopLine", __LINE__, Count(out), 0.0, 0);
    out.CutFrontAtStation(-m_d0);
    out.CutEndAtStation(m_d1);
    out.ExtendLastSlopeToEnd();
    // Every point is raised by the height over the steps; level points then get the difference to
    // the landing height, so 900 and 1000 add 100 more on level runs. If that fails, -1 is
    // returned and the line stays as built.
    AddZ(out, m_hhr_step);
    if (std::fabs(m_hhr_lnd - m_hhr_step) > 1e-6 && !out.DisplaceZOfHorizPoints(m_hhr_lnd - m_hhr_step))
        return KCErrReturnI(kClass, u"GetHandrail3DTopLine", __LINE__, Count(out), 0.0, -1);
    out.m_value1 = m_hr_line.m_value1;
    // In m_bend_mask, bits 1 and 2 belong to the handrail's ends, 4 and 8 to the fill's, and 0x10
    // and 0x20 to the foot bracket's.
    MergeLevelEnds(out, m_bend_mask & 1, m_bend_mask & 2);
    return 1;
}

int ACSpiralBanisterSP::GetUpperFill3DLine(KCPointLine& out) const
{
    // Only 0 stops here; a -1 from the handrail still leaves a usable line.
    if (GetHandrail3DTopLine(out) == 0)
        return KCErrReturnI(kClass, u"GetUpperFill3DLine", __LINE__, Count(out), 0.0, 0);
    DropNonRising(out, true);
    LowerToUpperFill(out, m_measure_booms, m_upper_boom_dhandrail, m_handrail_h);
    DropNonRising(out, false);
    // Carried over to the fill's radius.
    out.ScaleLength(m_fill_line.m_length);
    // After scaling, the line is shifted in plan so its start point matches the fill line's.
    out.Move(m_fill_line.m_x1 - out.m_x1, m_fill_line.m_y1 - out.m_y1);
    out.CutFrontAtStation(-GetFillStartOffset(m_dboompost1));
    out.CutEndAtStation(GetFillEndOffset(m_dboompost1));
    MergeLevelEnds(out, m_bend_mask & 4, m_bend_mask & 8);
    // On a rail so steep that its distance square below the handrail would hang the upper fill
    // under the lower one (beside the newel, a small stair turned far), the upper fill runs over
    // the lower fill by both members' heights there: the two frame the fill in their order.
    if (!(m_measure_booms & 0x40)) {
        KCPointLine lower;
        // If the lower line cannot be built, the upper fill stays as it is.
        if (GetLowerFill3DLine(lower) != 0)
            KeepAbove(out, lower, m_lower_fill_h + m_upper_fill_h);
    }
    return 1;
}

int ACSpiralBanisterSP::GetLowerFill3DLine(KCPointLine& out) const
{
    // Bit 0x40 hangs the lower fill below the upper element instead of building it over the
    // nosings.
    const bool hangs = (m_measure_booms & 0x40) != 0;
    double a = 0.0;
    if (hangs) {
        // With one boom the upper element is the handrail; otherwise it is the upper fill.
        const int r = m_nbooms == 1 ? GetHandrail3DTopLine(out) : GetUpperFill3DLine(out);
        if (r == 0)
            return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, Count(out), 0.0, 0);
        KCPointLine lowered;
        out.CopyWithSegmentOffsets(lowered, nullptr, -m_lower_boom_dlnd);
        out = lowered;
        SquareMove(out, -m_lower_fill_h);
    } else {
        // Without bit 2, the step height a is added vertically after cutting. With it, the height
        // is applied square to the slope further down and a stays 0.
        a = (m_measure_booms & 2) ? 0.0 : m_lower_boom_dstep;
        if (CalcLine(m_fill_line, out) != 0)
            return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, Count(out), 0.0, 0);
    }
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, Count(out), 0.0, 0);
    DropNonRising(out, true);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, Count(out), 0.0, 0);
    if (!hangs && (m_measure_booms & 2))
        SquareMove(out, m_lower_boom_dstep);
    out.CutFrontAtStation(-GetFillStartOffset(m_dboompost0));
    out.CutEndAtStation(GetFillEndOffset(m_dboompost0));
    // A hanging line already takes its heights from the upper element; only a line over the
    // nosings gets the step and landing heights.
    if (!hangs) {
        AddZ(out, a);
        if (std::fabs(m_lower_boom_dlnd - m_lower_boom_dstep) > 1e-6 &&
            !out.DisplaceZOfHorizPoints(m_lower_boom_dlnd - m_lower_boom_dstep))
            return KCErrReturnI(kClass, u"GetLowerFill3DLine", __LINE__, Count(out), 0.0, -1);
    }
    MergeLevelEnds(out, m_bend_mask & 4, m_bend_mask & 8);
    return 1;
}

int ACSpiralBanisterSP::GetMiddleBeam3DLine(int i, const KCPointLine* lower, const KCPointLine* upper,
                                            KCPointLine& out) const
{
    const int n = m_fill_nbeams;
    if (n < 1 || !lower || !upper)
        return KCErrReturnI(kClass, u"GetMiddleBeam3DLine", __LINE__, n, 0.0, 0);
    // Indices out of range are clamped to the first or last beam.
    i = i < 0 ? 0 : (i > n - 1 ? n - 1 : i);
    // The beams split the space between the two lines into n + 1 equal parts: with 4 beams, at 20,
    // 40, 60 and 80 percent.
    if (KCPointLine::CombineByPercent(*upper, *lower, (i + 1) * 100.0 / (n + 1), out) == 0)
        return KCErrReturnI(kClass, u"GetMiddleBeam3DLine", __LINE__, i, 0.0, 0);
    return 1;
}

int ACSpiralBanisterSP::GetLowerFB3DLine(KCPointLine& out) const
{
    // As with the lower fill, bit 2 of m_fb_mask applies the step height square to the slope;
    // otherwise c adds it vertically.
    const double c = (m_fb_mask & 2) ? 0.0 : m_fb_dstep;
    if (CalcLine(m_fb_line, out) != 0 || Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, Count(out), 0.0, 0);
    if (SamePlan(Pt(out, 0), Pt(out, 1)))
        Remove(out, 0);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, Count(out), 0.0, 0);
    DropNonRising(out, true);
    if (m_fb_mask & 2)
        SquareMove(out, m_fb_dstep);
    out.CutFrontAtStation(-GetFBStartOffset());
    out.CutEndAtStation(GetFBEndOffset());
    AddZ(out, c);
    if (std::fabs(m_fb_dlnd - m_fb_dstep) > 1e-6 && !out.DisplaceZOfHorizPoints(m_fb_dlnd - m_fb_dstep))
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, Count(out), 0.0, -1);
    // A level end is merged only when its end mode is negative and the matching bend bit is set.
    MergeLevelEnds(out, m_r0fb < 0 && (m_bend_mask & 0x10), m_r1fb < 0 && (m_bend_mask & 0x20));
    DropSameStationEnds(out);
    if (Count(out) < 2)
        return KCErrReturnI(kClass, u"GetLowerFB3DLine", __LINE__, Count(out), 0.0, 0);
    return 1;
}

void ACSpiralBanisterSP::SetFillFlags(int& fill_word)
{
    // Bit 8 is cleared first, so it is set only when this call finds the fill running past the
    // posts.
    fill_word &= ~8;
    if ((m_valid_mask & 2) && (fill_word & 4) && (fill_word & 0x80) && std::fabs(m_post_fill_d) > 1e-6) {
        // The fill runs past the posts: it cannot end at one.
        fill_word |= 8;
        // An end mode of -3 becomes -1 when the fill runs past the posts.
        if (m_r0b == -3)
            m_r0b = -1;
        if (m_r1b == -3)
            m_r1b = -1;
    }
    // The caller's word and m_fill_flags end up with the same value.
    m_fill_flags = fill_word;
}

int ACSpiralBanisterSP::GetLowestMemberOffsets(double& distance, double& h_step, double& h_lnd) const
{
    // The lower fill is the default, so its distance is that of m_fill_line from the steps' edge.
    distance = m_dhr + m_dhr_post + m_post_fill_d;
    h_step = m_lower_boom_dstep;
    h_lnd = m_lower_boom_dlnd;
    int result = 0;
    if (m_fb_valid != 0) {
        // The foot bracket wins only when it sits lower over the nosings, for example -150 against
        // the fill's 10; only then is the result 1.
        if (m_lower_boom_dstep > m_fb_dstep) {
            distance = m_dhr + m_dhr_post + m_post_fb_d;
            h_step = m_fb_dstep;
            result = 1;
        }
        // The landing height is chosen separately, so it may come from the foot bracket even when
        // the result is 0.
        if (m_lower_boom_dlnd > m_fb_dlnd)
            h_lnd = m_fb_dlnd;
    }
    return result;
}
