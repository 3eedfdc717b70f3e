// The unrolled side view of one side of a spiral stair's railing.

#include "views/design/ICGDISpiralBanister.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "geometry/KISpiralBanister.h"
#include "geometry/KISpiralStrings.h"
#include "model/ACSpiralStair.h"
#include "model/railing/ACSpiralBanister.h"
#include "views/design/ICGDIStair.h"
#include "views/design/KCHitCode.h"

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kSilver = KC_RGB(192, 192, 192);
constexpr std::uint32_t kSelectedPost = KC_RGB(0xD8, 0x72, 0x66);
constexpr std::uint32_t kPaleHandrail = KC_RGB(0xF0, 0xF0, 0xF0);
constexpr std::uint32_t kFill = KC_BLUE;
constexpr std::uint32_t kStringer = KC_RGB(0xCC, 0xCC, 0xCC);
constexpr std::uint32_t kMarks = KC_RGB(0x64, 0xFF, 0x64);
constexpr std::uint32_t kCubeMet = KC_RGB(0, 255, 0);
constexpr std::uint32_t kCubeFails = KC_RGB(0xFF, 0x80, 0x80);
constexpr std::uint32_t kSteel = KC_RGB(102, 153, 204);
constexpr std::uint32_t kBars = KC_RGB(0x80, 0x80, 0xFF);
constexpr std::uint32_t kPanels = KC_RGB(0xC0, 0xC0, 0xFF);
constexpr std::uint32_t kGapLabel = KC_RGB(0xFF, 0x80, 0x40);
constexpr std::uint32_t kFrameJoined = KC_RGB(0x80, 0xFF, 0x40);
constexpr std::uint32_t kFrameOpen = KC_RGB(0xFF, 0x80, 0x40);

constexpr const char16_t* kStorey = u"Geschosshöhe";
constexpr const char16_t* kHandrailStart = u"Winkel der Handlauf-Oberseite zum\r\nAnfang der Stufenbegrenzung";
constexpr const char16_t* kHandrailEnd = u"Winkel der Handlauf-Oberseite zum\r\nEnde der Stufenbegrenzung";
constexpr const char16_t* kLowerBoomStart = u"Winkel der Untergurt-Oberseite zum\r\nAnfang der Stufenbegrenzung";
constexpr const char16_t* kLowerBoomEnd = u"Winkel der Untergurt-Oberseite zum\r\nEnde der Stufenbegrenzung";
constexpr const char16_t* kFootStart = u"Winkel der Fußleisten-Oberseite zum\r\nAnfang der Stufenbegrenzung";
constexpr const char16_t* kFootEnd = u"Winkel der Fußleisten-Oberseite zum\r\nEnde der Stufenbegrenzung";
constexpr const char16_t* kBetweenPosts = u"Winkel zwischen den Pfosten";
constexpr const char16_t* kFirstPost = u"Winkel des ersten Pfostens\r\nzur ersten Stufenvorderkante";
constexpr const char16_t* kLastPost =
    u"Winkel des letzten Pfostens\r\nzur Projektion der letzten\r\nStufenhinterkante";
constexpr const char16_t* kPostNosing = u"Winkel des Pfostens zur\r\nkorrespondierenden Stufenvorderkante";
constexpr const char16_t* kHandrailStep = u"seitlicher Abstand\r\nHandlauf / Stufe";
constexpr const char16_t* kHandrailPost = u"seitlicher Abstand\r\nHandlauf / Pfosten";
constexpr const char16_t* kHandrailPostUp = u"senkrechter Abstand\r\nHandlauf / Pfosten";
constexpr const char16_t* kFillPost = u"seitlicher Abstand\r\nFüllung / Pfosten";
constexpr const char16_t* kFootPost = u"seitlicher Abstand\r\nFußleiste / Pfosten";

bool Zero(double v) { return std::fabs(v) < 1e-6; }

// A non-zero `side` reads `m_sides[0]` and zero reads `m_sides[1]`. Every function below that
// takes a side goes through this for its `ACSpiralBanisterSP`.
const ACSpiralBanisterSP& SideOf(const ACSpiralBanister& b, int side) { return b.m_sides[side ? 0 : 1]; }

// Gives the station of the line's last point, or the line's `m_length` when it has no points. It
// serves as the far end of a path along the arc.
double LastStation(const KCPointLine& l)
{
    return l.m_points && l.m_npoints > 0 ? l.m_points[l.m_npoints - 1].station : l.m_length;
}

// Builds a straight `BCLine` from two end points. Every mark, frame line and hint line in this
// view is made this way.
BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

}  // namespace

// Starts at the requested kind and falls through to the next kind until one can be used; 0 means
// none can. The checks match the positions in DrawDistanceHints: hr = edge - dH, post = hr - dP,
// fill = post - dF, foot = post - dB. A kind is usable only where its element lies off the edge
// and off the element before it. Example: kind 1 with dH = 0 and dP = 20 goes on to kind 2, where
// dH + dP = 20 and dP = 20, so it returns 2.
int ICGDISpiralBanister::SelectLineKind(int kind, const ACSpiralBanisterSP& sp, int has_foot_bracket)
{
    const double dH = sp.m_dhr, dP = sp.m_dhr_post, dF = sp.m_post_fill_d, dB = sp.m_post_fb_d;
    if (kind == 1) {
        if (!Zero(dH))
            return 1;
        kind = 2;
    }
    if (kind == 2) {
        if (!Zero(dH + dP) && !Zero(dP))
            return 2;
        kind = 3;
    }
    if (kind == 3) {
        if (!Zero(dH + dP + dF) && !Zero(dF))
            return 3;
        kind = 4;
    }
    // The foot bracket also needs the caller's flag. A kind of 0, or any value above 4, returns 0.
    if (kind == 4)
        return !Zero(dH + dP + dB) && has_foot_bracket && !Zero(dB) ? 4 : 0;
    return 0;
}

// On success `box` holds x-min, y-min, x-max, y-max of the unrolled view. It returns false,
// leaving `box` as it was, when the side's handrail line has no points.
bool ICGDISpiralBanister::GetViewExtents(const ACSpiralStair& stair, int side, double (&box)[4])
{
    const ACSpiralBanisterSP& sp = SideOf(stair.m_banister, side);
    const KCPointLine& hr = sp.m_hr_line;
    if (!hr.m_points || hr.m_npoints < 1)
        return false;
    // With a negative direction the view runs toward negative x. Example: length 3000 gives box[0]
    // = -3700 and box[2] = 1000 instead of -1000 and 3700.
    const int sign = stair.m_banister.m_dir >= 0 ? 1 : -1;
    const double length = LastStation(hr);
    // The highest point of the railing is the last handrail point's height plus the larger of the
    // landing and step handrail heights.
    const double top = hr.m_points[hr.m_npoints - 1].z + std::max(sp.m_hhr_lnd, sp.m_hhr_step);
    // Room for the cross-section before the start, the storey height after the end, the post
    // angles below and the option marker above.
    box[0] = std::min(-sign * 1000.0, sign * (length + 700.0));
    box[2] = std::max(-sign * 1000.0, sign * (length + 700.0));
    box[1] = -500.0;
    box[3] = std::max(top, stair.m_dim.m_storey_h) + 300.0;
    return true;
}

// Without a stair, without railings or without a usable handrail line, the surface is prepared
// with no extents. Side 1 uses view kind 1 and side 0 uses view kind 2.
void ICGDISpiralBanister::Prepare(KCGraphics* g, int view_state, const ACSpiralStair* stair, int side)
{
    double box[4] = {0, 0, 0, 0};
    const bool ok = stair && stair->m_nbanisters > 0 && GetViewExtents(*stair, side, box);
    PrepareSurface(g, view_state, side ? 1 : 2, ok ? box : nullptr, KC_FIT_SIDE);
}

// Unrolls a station measured on radius `r` onto the reference radius, so lines of different radii
// line up by angle, and mirrors it by `m_sign`. Example: station 500 on r = 1000 with reference
// 800 gives x = 400. A radius near zero maps to 0.
double ICGDISpiralBanister::X(double station, double r) const
{
    return std::fabs(r) > 1e-9 ? m_sign * station * m_ref_radius / r : 0.0;
}

// Draws one angle as a horizontal dimension whose value is `degrees`. When clickable it is
// hit-testable, turns red under the pointer and carries `tooltip`. The pending text is set only
// around this one call, so no later item picks it up.
void ICGDISpiralBanister::AngleHint(int code, int clickable, int direction, double x1, double x2, double y,
                                    double degrees, const char16_t* tooltip)
{
    BCGDI& s = *m_gdi;
    const bool hot = clickable && s.m_hover_id == code;
    s.m_pending_text = clickable ? tooltip : nullptr;
    s.AddHorzDim(code, BCGDI_OUTLINE | (clickable ? BCGDI_HIT : 0), hot ? KC_RED : KC_BLUE, direction, 200.0, x1, x2,
                 y, degrees, 3);
    s.m_pending_text = nullptr;
}

// The order matters here. The post axes are cleared first, so they hold only this pass's posts
// even when drawing stops early. `m_option` is corrected before `m_ref_radius` is derived from it,
// so every `X()` call below uses the chosen element's radius.
void ICGDISpiralBanister::Draw(KCGraphics* g, const ACSpiralStair* stair, int side, int flags)
{
    m_post_axes.clear();
    if (!stair || !g || !m_gdi || stair->m_nbanisters <= 0)
        return;
    BCGDI& s = *m_gdi;
    const ACSpiralBanister& b = stair->m_banister;
    const ACSpiralBanisterSP& sp = SideOf(b, side);
    if (!m_geometry)
        m_geometry = std::make_unique<KISpiralBanister>();
    KISpiralBanister& geometry = *m_geometry;
    // The geometry object is created once and reused. If it cannot be initialised from the
    // railing, an error is reported and nothing is drawn.
    if (geometry.Init(side ? 1 : 0, b) != 1) {
        OutputErrorMessage(KC_TEXT_SPIRAL_BIND);
        return;
    }
    m_sign = b.m_dir >= 0 ? 1 : -1;
    // A foot-bracket kind is allowed only when the foot bracket is valid and bit 4 of the valid
    // mask is set.
    m_option = SelectLineKind(m_option, sp, sp.m_fb_valid != 0 && (sp.m_valid_mask & 4));
    m_ref_radius = b.GetArcRadius(m_option, sp);
    // A zero or NaN arc radius falls back to the step edge's radius, so `X()` never divides by it.
    if (!(std::fabs(m_ref_radius) > 1e-6))
        m_ref_radius = sp.m_edge_arc.m_radius;
    // Each side adds its own base to every hit code, so the two sides' hits never share a code.
    const int code_base = side ? 16 : 32;

    // A stringer that cannot be built leaves the view cleared.
    if (stair->m_constr.m_type > 2 && !DrawStringers(g, *stair, side))
        return;
    DrawSteps(g, *stair, sp);

    // Start and end marks of the reference line.
    const double re = sp.m_edge_arc.m_radius;
    // `end` is the x of the last step-edge station, the far end of the reference line.
    const double end = X(LastStation(sp.m_edge_line), re);
    const double h0 = sp.m_edge_line.m_npoints > 0 ? sp.m_edge_line.m_points[0].z : 0.0;
    // Two vertical marks, at the start and at the end, run from 100 above the handrail's step
    // height down to 0.
    for (double x : {0.0, end})
        s.DrawLine(g, Between(x, sp.m_hhr_step + h0 + 100.0, x, 0.0), 0, kMarks);

    // The storey height.
    {
        // The storey height stands 400 beyond the end, on the side the view runs toward.
        const double x = m_sign * (std::fabs(end) + 400.0);
        BCLine storey = Between(x, 0.0, x, stair->m_dim.m_storey_h);
        if (m_sign < 0)
            storey.Reverse();
        // The dimension style is read from the shared `BCGDI` state, so it is set just before this
        // call; the distance hints set their own values later.
        s.m_dim_gap = 0.0f;
        s.m_dim_distance = 10.0f;
        s.m_dim_text_size = 18.0f;
        s.m_pending_text = kStorey;
        s.DrawDimension(g, storey, nullptr, BCGDI_OUTLINE | BCGDI_HIT, 7685, 1, 0,
                        s.m_hover_id == 7685 ? KC_RED : KC_BLUE);
        s.m_pending_text = nullptr;
    }

    // Dimensions, hints and gap labels come before the labels and the tooltip, which are drawn
    // last so they lie over everything else.
    DrawSide(g, geometry, sp, side, flags);
    if (sp.m_valid_mask != 0)
        DrawDistanceHints(g, b, sp, side, code_base);
    // The gap labels of the fill come after every other text: they take a place clear of those.
    if (sp.m_valid_mask & 2)
        DrawGapLabels(g, sp, geometry.m_fill, code_base);

    // The measured line is drawn only while one is set, in red when hovered.
    if (s.m_measured_flag)
        ICGDIPlanDrawer::DrawMeasuredLine(s.m_measured_line, 0x1, s, g,
                                     s.m_hover_id == KC_HIT_MEASURED_LINE ? KC_RED : kBlack);
    s.DrawLabels(g);
    s.DrawHoverTooltip(g);
}

// The edge line holds two points per step, the front and the back of a tread. Each pair becomes a
// quadrilateral the step thickness `t` deep. A trailing odd point is ignored: seven points give
// three steps.
void ICGDISpiralBanister::DrawSteps(KCGraphics* g, const ACSpiralStair& stair, const ACSpiralBanisterSP& sp)
{
    const KCPointLine& line = sp.m_edge_line;
    const double r = sp.m_edge_arc.m_radius, t = stair.m_dim.m_step_d;
    if (!line.m_points)
        return;
    for (int k = 0; k + 1 < line.m_npoints; k += 2) {
        const BCLinePoint& a = line.m_points[k];
        const BCLinePoint& c = line.m_points[k + 1];
        const double xa = X(a.station, r), xc = X(c.station, r);
        const double pts[10] = {xa, a.z, xc, c.z, xc, c.z - t, xa, a.z - t, xa, a.z};
        m_gdi->DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kSilver, kSilver);
    }
}

// Returns false only when the stringers cannot be built; the caller then leaves the view empty. A
// stringer radius of zero draws nothing but still counts as success. Here the side index is passed
// inverted, as `side ? 0 : 1`.
bool ICGDISpiralBanister::DrawStringers(KCGraphics* g, const ACSpiralStair& stair, int side)
{
    KISpiralStrings strings;
    if (!strings.Create(stair, side ? 0 : 1, 0))
        return false;
    if (!(strings.m_r > 1e-6))
        return true;
    // The upper and lower stringer paths are walked alike. Elements that are null, or have a
    // non-zero `a` or a zero `r`, are skipped.
    for (const BCArcLine* path : {static_cast<const BCArcLine*>(&strings.m_upper),
                                  static_cast<const BCArcLine*>(&strings.m_lower)}) {
        for (int i = 0; i < path->GetCount(); ++i) {
            const BCArcLineElement* e = path->GetElement(i);
            if (!e || e->a != 0.0 || e->r == 0.0)
                continue;
            // Stations of the stringer's own radius put onto the reference radius.
            m_gdi->DrawLine(g, Between(X(e->sx, strings.m_r), e->sy, X(e->ex, strings.m_r), e->ey), 0, kStringer);
        }
    }
    return true;
}

// The bits of the valid mask select the parts: 1 the handrail, 2 the fill, 4 the foot bracket, and
// any bit the posts. The dimensions queued by the hints are flushed twice. The first flush covers
// the end angles and bar distances; the second covers the post angles added afterwards.
void ICGDISpiralBanister::DrawSide(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp, int side,
                                   int flags)
{
    BCGDI& s = *m_gdi;
    const int code_base = side ? 16 : 32;
    const int mask = sp.m_valid_mask;
    KCPointLine top, bottom;
    geometry.GetSidePartLines(top, bottom);
    // The dimension count is reset so the hints of this pass start an empty queue.
    s.m_dim_count = 0;

    // Handrail and the angles of its ends.
    const double rh = sp.m_hr_arc.m_radius;
    if ((mask & 1) && top.m_points && top.m_npoints > 0 && std::fabs(rh) > 1e-6) {
        // Bit 2 of the side's `m_mask` draws the handrail pale.
        const std::uint32_t colour = (sp.m_mask & 2) ? kPaleHandrail : KC_HANDRAIL;
        // The band is scaled by reference radius over handrail radius, the same factor `X()`
        // applies.
        s.DrawSpiralBanisterPathBand(g, top, bottom, m_sign, colour, colour, 0.0, 0.0, m_ref_radius / rh);
        EndAngleHints(top, sp.m_hr_line, rh, sp.m_d0, sp.m_d1, code_base + 5 + 0x600, kHandrailStart, kHandrailEnd);
    }
    if (mask & 2)
        DrawFill(g, geometry, sp, code_base);
    if ((mask & 4) && sp.m_fb_valid != 0)
        DrawFootBracket(g, geometry, sp, code_base);
    if (mask != 0)
        DrawPosts(g, geometry, sp, code_base);
    s.DrawDimensions(g);
    if (mask != 0) {
        DrawPostAngleHints(sp, code_base);
        s.DrawDimensions(g);
    }
    if (flags & KC_SHOW_CUBES)
        DrawGapTest(g, sp, code_base);
}

// Draws the strip between two lines of radius `r`. It skips when either line has no point array,
// the first line is empty or `r` is near zero.
void ICGDISpiralBanister::Band(KCGraphics* g, const KCPointLine& first, const KCPointLine& second, double r,
                               std::uint32_t outline, std::uint32_t fill)
{
    if (first.m_points && second.m_points && first.m_npoints > 0 && std::fabs(r) > 1e-6)
        m_gdi->DrawSpiralBanisterPathBand(g, first, second, m_sign, outline, fill, 0.0, 0.0, m_ref_radius / r);
}

// Walks either the foot-bracket pieces or the boom pieces through the geometry's iterator. Only
// visible pieces with both outline lines are drawn. `CloseIteration` runs even when opening
// returned no handle.
void ICGDISpiralBanister::DrawPieces(KCGraphics* g, KISpiralBanister& geometry, bool foot, double r)
{
    const int h = foot ? geometry.OpenFBs(0) : geometry.OpenBooms(0, 0);
    int visible = 0;
    if (h > 0)
        while (const SidePartGeometry* piece = foot ? geometry.ReadNextFB(h, visible) : geometry.ReadNextBoom(h, visible))
            if (visible && piece->m_line_a && piece->m_line_b)
                Band(g, *piece->m_line_a, *piece->m_line_b, r, kFill, kFill);
    geometry.CloseIteration();
}

// The start hint spans from x 0 to the band's first point, at that point's height. The end hint
// spans from the band's last point to the end of `line`. Each angle is an arc distance over the
// radius, in degrees: d0 = 100 on r = 1000 gives about 5.73°. The hints are clickable only in mode
// bit 0x10, and the end code is the start code plus 0x100.
void ICGDISpiralBanister::EndAngleHints(const KCPointLine& band, const KCPointLine& line, double r, double d0,
                                        double d1, int code_start, const char16_t* start_text,
                                        const char16_t* end_text)
{
    if (!band.m_points || band.m_npoints < 1 || !(std::fabs(r) > 1e-6))
        return;
    const int hints = (m_mode & 0x10) != 0;
    const BCLinePoint& first = band.m_points[0];
    const BCLinePoint& last = band.m_points[band.m_npoints - 1];
    AngleHint(code_start, hints, 1, 0.0, X(first.station, r), first.z, d0 / r * kDeg, start_text);
    AngleHint(code_start + 0x100, hints, 1, X(last.station, r), X(LastStation(line), r), last.z, d1 / r * kDeg,
              end_text);
}

// The bits of `geometry.m_fill` choose what is drawn. 0x80 gives booms running through along the
// fill lines, otherwise boom pieces between posts. 2 adds middle beams, 4 vertical bars, and 1
// together with 0x100 panels.
void ICGDISpiralBanister::DrawFill(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp,
                                   int code_base)
{
    BCGDI& s = *m_gdi;
    const double rf = sp.m_fill_arc.m_radius;
    const int fill = geometry.m_fill;
    KCPointLine lower, upper;
    const bool has_lower = sp.GetLowerFill3DLine(lower) != 0 && lower.m_points;
    const bool has_upper = sp.GetUpperFill3DLine(upper) != 0 && upper.m_points;
    // The fill's lower and upper lines, thin.
    for (const KCPointLine* line : {&lower, &upper}) {
        if (!line->m_points)
            continue;
        for (int k = 0; k + 1 < line->m_npoints; ++k) {
            const BCLinePoint& a = line->m_points[k];
            const BCLinePoint& c = line->m_points[k + 1];
            s.DrawLine(g, Between(X(a.station, rf), a.z, X(c.station, rf), c.z), 0, kFill);
        }
    }
    const double hl = geometry.m_prof_lower_boom ? geometry.m_prof_lower_boom->m_h : 0.0;
    const double hu = geometry.m_prof_upper_boom ? geometry.m_prof_upper_boom->m_h : 0.0;
    const int nbooms = geometry.m_nbooms;
    if (fill & 0x80) {
        // Booms running past the posts: the lower one above the lower fill line, the upper one
        // below the upper fill line, the middle ones between their centre lines.
        KCPointLine edge, lower_mid, upper_mid;
        // The lower boom needs at least one boom and the upper needs two. Each boom is a strip of
        // its profile height inside the fill line.
        if (has_lower && nbooms >= 1) {
            edge.CopyOffsetHeightProfile(&lower, hl, 1, 1);
            Band(g, lower, edge, rf, kFill, kFill);
            EndAngleHints(lower, sp.m_fill_line, rf, sp.m_d0b, sp.m_d1b, code_base + 5 + 0x800,
                          kLowerBoomStart, kLowerBoomEnd);
        }
        if (has_upper && nbooms >= 2) {
            edge.CopyOffsetHeightProfile(&upper, -hu, 1, 1);
            Band(g, edge, upper, rf, kFill, kFill);
        }
        // The middle beams run between the half-height centre lines of the two booms; each is
        // drawn as a strip of the bar profile height around its own line.
        if ((fill & 2) && has_lower && has_upper) {
            lower_mid.CopyOffsetHeightProfile(&lower, hl / 2.0, 1, 1);
            upper_mid.CopyOffsetHeightProfile(&upper, -hu / 2.0, 1, 1);
            const double hm = geometry.m_prof_bar ? geometry.m_prof_bar->m_h : 0.0;
            for (int i = 0; i < geometry.m_fill_nbeams; ++i) {
                KCPointLine mid, a, c;
                if (!sp.GetMiddleBeam3DLine(i, &lower_mid, &upper_mid, mid))
                    continue;
                a.CopyOffsetHeightProfile(&mid, -hm / 2.0, 1, 1);
                c.CopyOffsetHeightProfile(&mid, hm / 2.0, 1, 1);
                Band(g, a, c, rf, kFill, kFill);
            }
        }
    } else if (nbooms > 0 || (fill & 2)) {
        DrawPieces(g, geometry, false, rf);  // boom pieces between the posts
        if (has_lower)
            EndAngleHints(lower, sp.m_fill_line, rf, sp.m_d0b, sp.m_d1b, code_base + 5 + 0x800, kLowerBoomStart,
                          kLowerBoomEnd);
    }
    // Vertical bars, or panels.
    if (fill & 4) {
        const int h = geometry.OpenVertBeams(0);
        // `segment` starts at -2, which matches no bar, so the first bar gets no distance.
        int segment = -2;
        double gap = 0.0, after = 0.0;  // the last bar's clear distance and its far edge
        if (h > 0)
            while (const SidePartGeometry* bar = geometry.ReadNextVertBeam(h)) {
                double pts[14];
                const int n = OutlinePoints(*bar, rf, pts);
                s.DrawPolygon(g, pts, n, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBars, kBars);
                // The clear distance to the previous bar of the same gap between two posts.
                const double before = X(bar->m_edge0.m_start.x, rf);
                // This dimension runs from the previous bar's far edge to this bar's near edge.
                // Its value is the previous bar's `m_gap`.
                if (bar->m_segment == segment)
                    s.AddHorzDim(code_base + 5 + 0xC00, BCGDI_OUTLINE, KC_BLUE, -1, 200.0, after, before,
                                 bar->m_edge0.m_end.y, gap, 0);
                segment = bar->m_segment;
                gap = bar->m_gap;
                after = X(bar->m_edge1.m_start.x, rf);
            }
        geometry.CloseIteration();
    } else if ((fill & 1) && (fill & 0x100)) {
        const int h = geometry.OpenFills();
        if (h > 0)
            while (const SidePartGeometry* panel = geometry.ReadNextFill(h)) {
                if (!panel->m_line_a || !panel->m_line_b)
                    continue;
                // The panel is drawn nearly transparent, and the alpha is put back to 255 so fills
                // drawn later stay opaque.
                s.m_fill_alpha = 32;
                Band(g, *panel->m_line_a, *panel->m_line_b, rf, kPanels, kPanels);
                s.m_fill_alpha = 255;
            }
        geometry.CloseIteration();
    }
    // The frame of the fill: vertical lines between its upper line (the upper boom's centre
    // line, or the handrail's underside) and the lower boom's centre line at the points of both,
    // green where both lines have a point, orange where only one has.
    if (has_lower) {
        KCPointLine top_line, bottom_line, hr_top;
        bottom_line.CopyOffsetHeightProfile(&lower, hl / 2.0, 1, 1);
        double ru = rf;
        // The upper boom's centre line is used with panels, or with through booms when there are
        // two or more. Otherwise the handrail's lower line from `GetSidePartLines` is used, with
        // the handrail's arc radius.
        bool from_top = (fill & 0x100) || ((fill & 0x80) && nbooms >= 2);
        if (from_top && has_upper) {
            top_line.CopyOffsetHeightProfile(&upper, -hu / 2.0, 1, 1);
        } else {
            geometry.GetSidePartLines(hr_top, top_line);
            ru = sp.m_hr_arc.m_radius;
            from_top = false;
        }
        // On the handrail line, the first point is left out when `m_cr0` is positive.
        const int skip = !from_top && sp.m_cr0 > 0.0 ? 1 : 0;
        if (top_line.m_points && bottom_line.m_points && std::fabs(ru) > 1e-6 && std::fabs(rf) > 1e-6) {
            // Upper stations are rescaled to the same angle on the fill radius: with rf = 900 and
            // ru = 1000, station 1000 becomes 900.
            const double k = rf / ru;  // stations of the upper line onto the fill line
            // Two stations count as the same point when they differ by 0.5 or less.
            auto has_point = [](const KCPointLine& line, double station) {
                for (int i = 0; i < line.m_npoints; ++i)
                    if (std::fabs(line.m_points[i].station - station) <= 0.5)
                        return true;
                return false;
            };
            KCPointLine upper_on_fill;
            upper_on_fill.CopyOffsetHeightProfile(&top_line, 0.0, 1, 1);
            for (int i = 0; i < upper_on_fill.m_npoints; ++i)
                upper_on_fill.m_points[i].station *= k;
            auto frame = [&](double station) {
                const double x = X(station, rf);
                const bool both = has_point(upper_on_fill, station) && has_point(bottom_line, station);
                s.DrawLine(g, Between(x, upper_on_fill.GetZAtStation(station), x, bottom_line.GetZAtStation(station)),
                           0, both ? kFrameJoined : kFrameOpen);
            };
            // Every upper point gets a frame line. Lower points are added only where no upper
            // point matches, so a shared station is drawn once.
            for (int i = skip; i < upper_on_fill.m_npoints; ++i)
                frame(upper_on_fill.m_points[i].station);
            for (int i = 0; i < bottom_line.m_npoints; ++i)
                if (!has_point(upper_on_fill, bottom_line.m_points[i].station))
                    frame(bottom_line.m_points[i].station);
        }
    }
}

// Labels the smallest and largest gap between horizontal bars; the largest comes back through the
// out parameter. When the post-to-fill and handrail-to-post distances do not sum to zero, both
// labels get a question mark suffix.
void ICGDISpiralBanister::DrawGapLabels(KCGraphics* g, const ACSpiralBanisterSP& sp, int fill, int code_base)
{
    // The smallest and largest gap of horizontal bars.
    if (!(fill & 2))
        return;
    BCGDI& s = *m_gdi;
    double largest = 0.0;
    const double smallest = sp.GetFillGapRange(largest, 0);
    const bool odd = !Zero(sp.m_post_fill_d + sp.m_dhr_post);
    const int hints = (m_mode & 0x10) != 0;
    const double values[2] = {smallest, largest};
    char16_t text[2][96];
    for (int i = 0; i < 2; ++i) {
        const std::u16string length = FormatLength(values[i]);
        FormatText(text[i], 96, i ? (odd ? u"max=%s ???" : u"max=%s") : (odd ? u"min=%s ???" : u"min=%s"),
                   length.c_str());
    }
    // Under the handrail at the start, moved under or on along the railing where other texts stand.
    const ICGapTextPlace at = ICPlaceGapTexts(g, s, text[0], text[1], m_sign * 300.0, sp.m_hhr_step - 80.0, m_sign);
    for (int i = 0; i < 2; ++i) {
        const int code = code_base + 4 + (i ? 0x500 : 0x400);
        s.DrawText(g, hints && s.m_hover_id == code ? KC_RED : kGapLabel, hints ? BCGDI_HIT : 0, code, text[i],
                   at.size, at.x, at.y - at.pitch * i);
    }
}

// A foot bracket with `m_fb_valid` equal to 2 is one strip the profile height above its lower
// line; any other valid kind is drawn piece by piece. It returns early when there is no lower
// line.
void ICGDISpiralBanister::DrawFootBracket(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp,
                                          int code_base)
{
    const double rb = sp.m_fb_arc.m_radius;
    KCPointLine lower;
    if (sp.GetLowerFB3DLine(lower) == 0 || !lower.m_points)
        return;
    if (sp.m_fb_valid == 2) {
        KCPointLine top;
        top.CopyOffsetHeightProfile(&lower, geometry.m_prof_fb ? geometry.m_prof_fb->m_h : 0.0, 1, 1);
        Band(g, lower, top, rb, kFill, kFill);
    } else {
        DrawPieces(g, geometry, true, rb);
    }
    EndAngleHints(lower, sp.m_fb_line, rb, sp.m_d0fb, sp.m_d1fb, code_base + 5 + 0xA00, kFootStart, kFootEnd);
}

// Builds a closed outline from four to six corners plus a repeat of the first, so at most 7 points
// fill the 14 doubles. x is unrolled from the point's x as a station and y is its height. With no
// outline flags there are 4 corners plus the repeat, so it returns 5.
int ICGDISpiralBanister::OutlinePoints(const SidePartGeometry& outline, double r, double (&pts)[14]) const
{
    int k = 0;
    auto add = [&](const BC3DPoint& p) {
        pts[2 * k] = X(p.x, r);
        pts[2 * k + 1] = p.y;
        ++k;
    };
    add(outline.m_edge0.m_start);
    if (outline.m_outline_flags & 1)
        add(outline.m_edge2.m_start);
    add(outline.m_edge1.m_start);
    add(outline.m_edge1.m_end);
    if (outline.m_outline_flags & 2)
        add(outline.m_edge2.m_end);
    add(outline.m_edge0.m_end);
    pts[2 * k] = pts[0], pts[2 * k + 1] = pts[1];
    return k + 1;
}

// Each post starts from a copy of the shared side-part data, filled in by `GetPostSideOutline`; a
// negative result skips the post. The hit code puts the post index above the low 16 bits.
void ICGDISpiralBanister::DrawPosts(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp,
                                    int code_base)
{
    const SidePartGeometry* data = geometry.GetSidePartData();
    if (!data)
        return;
    BCGDI& s = *m_gdi;
    const double rp = sp.m_post_arc.m_radius;
    const int np = std::clamp(sp.m_nposts, 0, SPIRAL_MAX_POSTS);
    for (int n = 0; n < np; ++n) {
        SidePartGeometry pg = *data;
        if (sp.GetPostSideOutline(pg, n) < 0)
            continue;
        const int post_flags = sp.m_posts[n].m_flags;
        const int code = code_base + 1 + 65536 * n;
        // Posts are clickable only in mode bit 1 and never when flagged as a corner. A hovered
        // post is red, a selected one has its own colour, and all others are silver.
        const bool clickable = (m_mode & 0x1) && !(post_flags & POST_FLAG_CORNER);
        const std::uint32_t fill = clickable && s.m_hover_id == code ? KC_RED
                                   : (post_flags & POST_FLAG_SELECTED) ? kSelectedPost
                                                                       : kSilver;
        double pts[14];
        const int k = OutlinePoints(pg, rp, pts);
        s.DrawPolygon(g, pts, k, BCGDI_OUTLINE | BCGDI_FILL | (clickable ? BCGDI_HIT : 0), code, 0, kBlack, fill);
        const double fx = X(pg.m_origin.x, rp), fy = pg.m_origin.y;
        s.DrawCircle(g, fill, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, fill, fx, fy, 10.0);
        // The post axis is marked with a circle of radius 10 and kept in `m_post_axes` for this
        // pass.
        m_post_axes.emplace_back(fx, fy);
        // The post's plate: face-on when mounted at the side, else edge-on under the post,
        // tilted by its seat.
        const int mount = geometry.m_mount_type;
        if ((mount & 0x10) && geometry.m_prof_base_plate) {
            if (mount & 0x20) {
                DrawSidePlateView(g, s, *geometry.m_prof_base_plate, fx, fy);
            } else {
                const double height = geometry.m_prof_post ? geometry.m_prof_post->m_h : sp.m_post_d;
                // The tilt comes from the height difference of the outline's two bottom ends over
                // the post height, which is kept at least 1. It is mirrored with the view.
                double a = -std::atan2(pg.m_edge1.m_end.y - pg.m_edge0.m_end.y, std::max(height, 1.0));
                if (m_sign < 0)
                    a = -a;
                DrawBasePlateView(g, s, *geometry.m_prof_base_plate, fx, fy, a);
            }
        }
    }
}

// A post's angle is its station over the post radius. `x_of` multiplies an angle by the reference
// radius, which matches `X()`. The hints lie 300 below zero. They cover each pair of neighbouring
// posts, the first post to the start and the last post to the edge line's end. They are clickable
// in mode bit 0x20.
void ICGDISpiralBanister::DrawPostAngleHints(const ACSpiralBanisterSP& sp, int code_base)
{
    const double rp = sp.m_post_arc.m_radius, re = sp.m_edge_arc.m_radius;
    const int np = std::clamp(sp.m_nposts, 0, SPIRAL_MAX_POSTS);
    if (np == 0 || !(std::fabs(rp) > 1e-6) || !(std::fabs(re) > 1e-6))
        return;
    const int clickable = (m_mode & 0x20) != 0;
    const int base = code_base + 6;
    auto angle = [&](int n) { return sp.m_posts[n].m_station / rp; };
    auto x_of = [&](double a) { return m_sign * a * m_ref_radius; };
    for (int i = 1; i < np; ++i)
        AngleHint(base + 0xD00 + 65536 * (i - 1), clickable, -1, x_of(angle(i - 1)), x_of(angle(i)), -300.0,
                  std::fabs(angle(i) - angle(i - 1)) * kDeg, kBetweenPosts);
    const double end = LastStation(sp.m_edge_line) / re;
    AngleHint(base + 0x1000, clickable, -1, x_of(angle(0)), 0.0, -300.0, angle(0) * kDeg, kFirstPost);
    AngleHint(base + 0x1300, clickable, -1, x_of(angle(np - 1)), x_of(end), -300.0,
              std::fabs(end - angle(np - 1)) * kDeg, kLastPost);
    // Each post to the last nosing at or before it.
    const KCPointLine& edge = sp.m_edge_line;
    for (int i = 0; i < np && edge.m_points; ++i) {
        const BCLinePoint* nosing = nullptr;
        for (int k = 0; k < edge.m_npoints; k += 2)
            if (edge.m_points[k].station / re <= angle(i) + 1e-9)
                nosing = &edge.m_points[k];
        if (!nosing)
            continue;
        const double a = nosing->station / re;
        AngleHint(base + 0x1600 + 65536 * i, clickable, -1, x_of(angle(i)), x_of(a), nosing->z,
                  std::fabs(angle(i) - a) * kDeg, kPostNosing);
    }
}

// Draws one 150-high square per tested step, green where the lower fill line reaches into it and
// light red otherwise. With 10 edge points there are 5 pairs, `steps` is 4, and steps 0 to 2 are
// tested. Squares of zero width are skipped.
void ICGDISpiralBanister::DrawGapTest(KCGraphics* g, const ACSpiralBanisterSP& sp, int code_base)
{
    KCPointLine lower;
    if (sp.GetLowerFill3DLine(lower) == 0)
        return;
    BCGDI& s = *m_gdi;
    const double rf = sp.m_fill_arc.m_radius;
    const int steps = sp.m_edge_line.m_npoints / 2 - 1;
    for (int i = 0; i + 1 < steps; ++i) {
        double s0 = 0, s1 = 0, top = 0;
        // 1: the lower fill line reaches into the square: the cube cannot slip under the fill,
        // the test is met.
        const int touches = sp.GetGapCubeAtStep(i, lower, s0, s1, top);
        if (s1 == s0)
            continue;
        const int code = code_base + 8 + 65536 + 256 * i;
        const std::uint32_t colour = s.m_hover_id == code ? KC_RED : touches ? kCubeMet : kCubeFails;
        const double x0 = X(s0, rf), x1 = X(s1, rf);
        const double pts[10] = {x0, top - 150.0, x1, top - 150.0, x1, top, x0, top, x0, top - 150.0};
        s.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL | BCGDI_HIT, code, 0, colour, colour);
    }
}

// Draws the railing's cross-section before the view's start, with the distances as hints.
// Positions are measured inward from `edge` = 300, and `u` negates them by the view's direction.
// Example: dH = 50, dP = 30 and dF = 40 give hr = 250, post = 220 and fill = 180, which lie at x
// -250, -220 and -180 with a positive direction.
void ICGDISpiralBanister::DrawDistanceHints(KCGraphics* g, const ACSpiralBanister& railing,
                                            const ACSpiralBanisterSP& sp, int side, int code_base)
{
    BCGDI& s = *m_gdi;
    const int k = side ? 0 : 1;
    const double dH = sp.m_dhr, dP = sp.m_dhr_post, dF = sp.m_post_fill_d, dB = sp.m_post_fb_d;
    auto u = [&](double v) { return -m_sign * v; };  // the section lies before the view's start
    const double edge = 300.0, hr = edge - dH, post = hr - dP, fill = post - dF, foot = post - dB;
    const double hH = sp.m_hhr_step;
    const ProfileRecord& hp = railing.m_prof_handrail[k];
    // A handrail profile of kind 5 or 7 is drawn as a circle, whose width is at least its height.
    const double hr_w = std::max(GetProfileWidth(hp), hp.m_kind == 5 || hp.m_kind == 7 ? hp.m_h : 0.0);
    const double hr_h = std::max(hp.m_h, 1.0);
    const double post_w = std::max(sp.m_post_d, 1.0);
    // The post ends below the handrail's underside by the post-to-handrail distance.
    const double post_top = hH - hr_h - sp.m_post_hr_dz;
    auto band = [&](double v0, double v1, double y0, double y1, std::uint32_t outline, std::uint32_t fill) {
        const double a = u(v0), c = u(v1);
        const double pts[10] = {a, y0, c, y0, c, y1, a, y1, a, y0};
        s.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, outline, fill);
    };
    // The tread, the stringer beside it, the post, the handrail, the fill and the foot bracket.
    band(edge, edge + 400.0, -std::max(sp.m_step_d, 1.0), 0.0, kSilver, kSilver);
    if (sp.m_support_w > 0.0)
        band(edge - sp.m_support_pos, edge - sp.m_support_pos + sp.m_support_w, -300.0, 0.0, kSteel, kSteel);
    band(post - post_w / 2.0, post + post_w / 2.0, 0.0, post_top, kSilver, kSilver);
    if (hp.m_kind == 5 || hp.m_kind == 7)
        s.DrawCircle(g, KC_HANDRAIL, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, KC_HANDRAIL, u(hr), hH - hr_w / 2.0,
                     hr_w / 2.0);
    else
        band(hr - hr_w / 2.0, hr + hr_w / 2.0, hH - hr_h, hH, KC_HANDRAIL, KC_HANDRAIL);
    const bool has_fill = (sp.m_valid_mask & 2) != 0;
    const bool has_foot = (sp.m_valid_mask & 4) != 0 && sp.m_fb_valid != 0;
    if (has_fill)
        band(fill - 5.0, fill + 5.0, sp.m_lower_fill_h, std::max(sp.m_upper_fill_h, sp.m_lower_fill_h + 10.0),
             kFill, kFill);
    if (has_foot)
        band(foot - 5.0, foot + 5.0, 0.0, std::max(railing.m_prof_fb[k].m_h, 10.0), kFill, kFill);

    // The distances, each a hint that opens its edit.
    s.m_dim_gap = 5.0f;
    s.m_dim_text_size = 18.0f;
    auto hint = [&](int code, BCLine line, int direction, double distance, const char16_t* tooltip) {
        // A zero distance still gets a dimension 1e-4 long, so it can be drawn and clicked.
        if (line.m_length < 1e-4)
            line.SetLength(1e-4);
        s.m_dim_distance = static_cast<float>(distance);
        const bool hot = s.m_hover_id == code;
        s.m_pending_text = tooltip;
        s.DrawDimension(g, line, nullptr, BCGDI_OUTLINE | BCGDI_HIT, code, direction, hot ? 1 : 0,
                        hot ? KC_RED : KC_BLUE);
        s.m_pending_text = nullptr;
    };
    auto across = [&](double v0, double v1, double y) {
        const double a = u(v0), c = u(v1);
        // The line is ordered left to right, whatever the view's direction. Equal ends are moved
        // 1e-4 apart.
        return Between(std::min(a, c), y, std::max(a, c) + (a == c ? 1e-4 : 0.0), y);
    };
    hint(code_base + 5 + 0x1A00, across(post, hr, hH), 1, 200.0, kHandrailPost);
    hint(code_base + 5 + 0x1900, across(hr, edge, hH), 1, 400.0, kHandrailStep);
    hint(code_base + 5 + 0x1B00, Between(u(post), post_top, u(post), hH - hr_h + 1e-4), 1, 200.0, kHandrailPostUp);
    if (has_foot)
        hint(code_base + 5 + 0x1D00, across(post, foot, 0.0), -1, 400.0, kFootPost);
    if (has_fill)
        hint(code_base + 5 + 0x1C00, across(post, fill, 0.0), -1, 200.0, kFillPost);

    // The option marker over the element of the reference line: a click moves to the next.
    const double v_of[5] = {edge, hr, post, fill, foot};
    // `m_option` is clamped to 0 to 4 and picks the edge, handrail, post, fill or foot position.
    // The triangle's tip stands 800 above the handrail, and a line runs from it down to 0.
    const double x = u(v_of[std::clamp(m_option, 0, 4)]);
    const double tip = hH + 800.0;
    const std::uint32_t colour = s.m_hover_id == KC_HIT_OPTION ? KC_RED : kMarks;
    const double tri[8] = {x, tip, x - 100.0, tip + 150.0, x + 100.0, tip + 150.0, x, tip};
    s.DrawPolygon(g, tri, 4, BCGDI_OUTLINE | BCGDI_FILL | BCGDI_HIT, KC_HIT_OPTION, 0, kBlack, colour);
    s.DrawLine(g, Between(x, tip, x, 0.0), 1, colour);
}
