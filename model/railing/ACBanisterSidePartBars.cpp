// Vertical bars of a railing side part: the bars are spread field by field (fill start to the
// first post, post to post, last post to fill end, or the whole fill when it runs past the
// posts), evenly, so that no clear gap exceeds m_fill_dmax.

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

// Class name passed to KCErrReturnI when the upper or lower line is missing.
constexpr const char16_t* kClass = u"ACBanisterSidePart";

// Below this the bar size plus the largest gap gives no spacing to divide a field by.
constexpr double kMinPitch = 1e-3;

BC3DPoint Mid(const BC3DPoint& a, const BC3DPoint& b) { return (a + b) * 0.5; }

}  // namespace

// Both wrappers share VertBeam; the 3D one lays the bar's outline out in plan along the side line
// rather than on the developed run.
int ACBanisterSidePart::GetNextVertBeam(int a, SidePartGeometry& g, int b) const { return VertBeam(a, g, b, false); }

int ACBanisterSidePart::GetNextVertBeam3D(int a, SidePartGeometry& g, int b) const { return VertBeam(a, g, b, true); }

// Places bar b of field a and returns how many bars remain from b on, b included. It returns 0
// past the last bar or where the field has none, and -1 for a missing line or a field outside
// -1..posts-1. g.m_gap and the outline are written only for a bar that exists.
int ACBanisterSidePart::VertBeam(int a, SidePartGeometry& g, int b, bool in_space) const
{
    if (!g.m_line_a || !g.m_line_b)
        return KCErrReturnI(kClass, in_space ? u"GetNextVertBeam3D" : u"GetNextVertBeam", __LINE__, a, b, -1);
    const double s = GetFillStartOffset(0.0);
    const double e = GetFillEndOffset(0.0);
    const double length = LineLength();
    const double size = g.m_h;  // along the railing
    const double m = size / 2.0;
    const double o = m_post_d / 2.0;
    const double w = g.m_w;
    // A zero or negative width marks a round bar, whose fill ends reckon with half the lower
    // member's width instead of half the bar size.
    const bool round = w <= 0.0;
    const double lw = g.m_w3 != 0.0 ? g.m_w3 : g.m_h3;  // the lower member's width
    // With flag 8 the posts are ignored, so field -1 spans the whole fill.
    const int posts = (m_fill_flags & 8) ? 0 : PostCount();

    double c = 0.0, f = 0.0;
    bool bar_at_start = false, bar_at_end = false;
    // The fill's start and end; false when the fill bends round the corner there (no bars).
    auto fill_start = [&] {
        // A positive m_r0b bends the fill round the start, so this field gets no bars; a negative
        // one stands a bar on the fill's start.
        if (m_r0b > 0.0)
            return false;
        bar_at_start = m_r0b < 0.0;
        if (bar_at_start)
            c = (round ? lw / 2.0 : m) - s;
        else
            c = round ? -s : w / 2.0 - s - m;
        return true;
    };
    auto fill_end = [&] {
        if (m_r1b > 0.0)
            return false;
        bar_at_end = true;
        if (m_r1b < 0.0)
            f = e + length - (round ? lw / 2.0 : m);
        else
            f = round ? e + length : e + length - m + g.m_miter;
        return true;
    };
    if (a == -1) {
        if (!fill_start())
            return 0;
        if (posts > 0)
            f = m_posts[0].m_station - o + m;
        else if (!fill_end())
            return 0;
    } else if (a >= 0 && a < posts - 1) {
        // Post ends sit half a bar inside the post faces, so a bar one pitch v away leaves a clear
        // gap of v - size from the face, as between bars.
        c = m_posts[a].m_station + o - m;
        f = m_posts[a + 1].m_station - o + m;
    } else if (a >= 0 && a == posts - 1) {
        c = m_posts[a].m_station + o - m;
        if (!fill_end())
            return 0;
    } else {
        return -1;
    }

    const double pitch = size + m_fill_dmax;
    if (pitch < kMinPitch)
        return 0;
    // Fewest gaps that keep each within m_fill_dmax: f - c = 500, size 20 and m_fill_dmax 100 give
    // pitch 120 and 5 gaps.
    const double gaps = std::ceil((f - c) / pitch);
    if (gaps <= 0.0 || b < 0)
        return 0;
    // With neither end a bar (a field between posts) the 5 gaps hold 4 bars; a bar at the start
    // adds one.
    const double bars = gaps + (bar_at_start ? 1.0 : 0.0) - (bar_at_end ? 0.0 : 1.0);
    if (b >= bars)
        return 0;
    const double v = (f - c) / gaps;
    g.m_gap = v - size;
    // Continuing the example, v = 100 and bar b stands at c + 100 + 100b, so b = 0..3 give c + 100
    // to c + 400 with 80 clear between.
    const double x = (bar_at_start ? c : c + v) + v * b;
    g.m_station = x;
    if (in_space)
        CalcArcVertBeamOutline(x, g);
    else
        CalcVertBeamOutline(x, g);
    return static_cast<int>(bars - b);
}

int ACBanisterSidePart::CalcVertBeamOutline(double x, SidePartGeometry& g) const
{
    if (!g.m_line_a || !g.m_line_b)
        return KCErrReturnI(kClass, u"CalcVertBeamOutline", __LINE__, 0, x, -1);
    const KCPointLine& upper = *g.m_line_a;
    const KCPointLine& lower = *g.m_line_b;
    const double x0 = x - g.m_h / 2.0;
    const double x1 = x + g.m_h / 2.0;
    // Edges 0 and 1 are the bar's two sides, each from the upper line down to the lower one, with
    // the third coordinate 0.
    g.m_edge0.SetCoords(x0, upper.GetZAtStation(x0), 0.0, x0, lower.GetZAtStation(x0), 0.0);
    g.m_edge1.SetCoords(x1, upper.GetZAtStation(x1), 0.0, x1, lower.GetZAtStation(x1), 0.0);
    // Edge 2 starts as the centre line; a line point within the bar's width replaces its upper or
    // lower end, and flag 1 or 2 records which.
    g.m_edge2.SetPoints(Mid(g.m_edge0.m_start, g.m_edge1.m_start), Mid(g.m_edge0.m_end, g.m_edge1.m_end));
    g.m_outline_flags = 0;
    const int i = upper.FindPointBetween(x0, x1);
    if (i >= 0) {
        g.m_edge2.m_start.Set(Pt(upper, i).station, Pt(upper, i).z, 0.0);
        g.m_outline_flags |= 1;
    }
    const int j = lower.FindPointBetween(x0, x1);
    if (j >= 0) {
        g.m_edge2.m_end.Set(Pt(lower, j).station, Pt(lower, j).z, 0.0);
        g.m_outline_flags |= 2;
    }
    return 0;
}

int ACBanisterSidePart::CalcArcVertBeamOutline(double x, SidePartGeometry& g) const
{
    if (!g.m_line_a || !g.m_line_b)
        return KCErrReturnI(kClass, u"CalcArcVertBeamOutline", __LINE__, 0, x, -1);
    const KCPointLine& upper = *g.m_line_a;
    const KCPointLine& lower = *g.m_line_b;
    auto at = [&](double station, double z) {
        return BC3DPoint(upper.m_x1 + station * m_line.m_sin, upper.m_y1 + station * m_line.m_cos, z);
    };
    const double x0 = x - g.m_h / 2.0;
    const double x1 = x + g.m_h / 2.0;
    g.m_edge0.SetPoints(at(x0, upper.GetZAtStation(x0)), at(x0, lower.GetZAtStation(x0)));
    g.m_edge1.SetPoints(at(x1, upper.GetZAtStation(x1)), at(x1, lower.GetZAtStation(x1)));
    g.m_edge2.SetPoints(Mid(g.m_edge0.m_start, g.m_edge1.m_start), Mid(g.m_edge0.m_end, g.m_edge1.m_end));
    g.m_outline_flags = 0;
    double from = x0;
    const int i = upper.FindPointBetween(x0, x1);
    if (i >= 0) {
        g.m_edge2.m_start = at(Pt(upper, i).station, Pt(upper, i).z);
        g.m_outline_flags |= 1;
        from = Pt(upper, i).station;
    }
    // The lower search starts at the upper point found, so the lower point never lies before it
    // along the side.
    const int j = lower.FindPointBetween(from, x1);
    if (j >= 0) {
        g.m_edge2.m_end = at(Pt(lower, j).station, Pt(lower, j).z);
        g.m_outline_flags |= 2;
    }
    return 0;
}
