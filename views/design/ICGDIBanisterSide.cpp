// The railing side views of stairs with winding or rectangular steps.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "drawdata/IDBarSection.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "geometry/KIBanister.h"
#include "geometry/KIBeam.h"
#include "geometry/KILateralUPN.h"
#include "model/ACConstr.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "model/ACStrings.h"
#include "model/ProfileRecord.h"
#include "model/railing/ACBanister.h"
#include "views/design/ICGDIBanister.h"
#include "views/design/ICGDIStair.h"
#include "views/design/KCHitCode.h"

namespace {

// Draws the side view of a stair railing, one side at a time, with up to three flights laid side
// by side along X and 1000 mm apart, and mirrors the view when the stair runs in the negative
// direction. ICSideViewOf turns either stair kind into an ICSideViewStair. Prepare sizes the
// surface from FlightLayout and GetViewExtents, and Draw passes to DrawSideView. DrawSideView
// draws, per flight, the support, the treads and the railing part, then the joints, the
// cross-section and the gap texts. DrawSidePart stores handrail ends in m_joint_x/m_joint_y for
// DrawJoints, and m_option picks the tread line. Hit codes pack a side base, a kind, 256 times a
// sub-kind and 65536 times an index.
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kSilver = KC_RGB(192, 192, 192);
constexpr std::uint32_t kLightGrey = KC_RGB(240, 240, 240);
constexpr std::uint32_t kGrey = KC_RGB(128, 128, 128);
constexpr std::uint32_t kGreen = KC_RGB(0, 255, 0);
constexpr std::uint32_t kYellow = KC_RGB(255, 255, 0);
constexpr std::uint32_t kSteel = KC_RGB(102, 153, 204);
constexpr std::uint32_t kPaleBlue = KC_RGB(200, 200, 255);
constexpr std::uint32_t kFixedPost = KC_RGB(160, 180, 180);
constexpr std::uint32_t kSelected = KC_RGB(216, 114, 102);
constexpr std::uint32_t kLightRed = KC_RGB(255, 128, 128);
constexpr std::uint32_t kBarBlue = KC_RGB(128, 128, 255);
constexpr std::uint32_t kPanelBlue = KC_RGB(192, 192, 255);
constexpr std::uint32_t kJointGreen = KC_RGB(128, 255, 64);
constexpr std::uint32_t kJointOrange = KC_RGB(255, 128, 64);
constexpr std::uint32_t kMarker = KC_RGB(100, 255, 100);

// Tooltip texts handed to the dimension hints and joint labels through m_pending_text; each is
// shown only while its hit code is pickable.
constexpr const char16_t* kHandrailStart = u"Abstand der Handlauf-Oberseite zum\r\nAnfang der Stufenbegrenzung";
constexpr const char16_t* kHandrailEnd = u"Abstand der Handlauf-Oberseite zum\r\nEnde der Stufenbegrenzung";
constexpr const char16_t* kLowerBoomStart = u"Abstand der Untergurt-Oberseite zum\r\nAnfang der Stufenbegrenzung";
constexpr const char16_t* kLowerBoomEnd = u"Abstand der Untergurt-Oberseite zum\r\nEnde der Stufenbegrenzung";
constexpr const char16_t* kFootStart = u"Abstand der Fußleisten-Oberseite zum\r\nAnfang der Stufenbegrenzung";
constexpr const char16_t* kFootEnd = u"Abstand der Fußleisten-Oberseite zum\r\nEnde der Stufenbegrenzung";
constexpr const char16_t* kBarGap = u"Abstand zwischen den\r\nsenkrechten Stäben";
constexpr const char16_t* kBetweenPosts = u"Abstand zwischen den Pfosten";
constexpr const char16_t* kFirstPost = u"Abstand des ersten Pfostens\r\nzur ersten Stufenvorderkante";
constexpr const char16_t* kLastPost =
    u"Abstand des letzten Pfostens\r\nzur Projektion der letzten\r\nStufenhinterkante";
constexpr const char16_t* kPostNosing = u"Abstand des Pfostens zur\r\nkorrespondierenden Stufenvorderkante";
constexpr const char16_t* kHandrailPost = u"seitlicher Abstand\r\nHandlauf / Pfosten";
constexpr const char16_t* kHandrailStep = u"seitlicher Abstand\r\nHandlauf / Stufe";
// Levels a dimension of the side view may move out where its text would stand on another.
constexpr int kDimRows = 3;
constexpr const char16_t* kHandrailPostUp = u"senkrechter Abstand\r\nHandlauf / Pfosten";
constexpr const char16_t* kFootPost = u"seitlicher Abstand\r\nFußleiste / Pfosten";
constexpr const char16_t* kFillPost = u"seitlicher Abstand\r\nFüllung / Pfosten";
constexpr const char16_t* kJoinHandrail = u"Klicken Sie hier, um die Verbindung\r\nder Handläufe zu setzen";
constexpr const char16_t* kJoinFill = u"Klicken Sie hier, um die Verbindung\r\nder Gurte / Stäbe zu setzen";
constexpr const char16_t* kJoinFoot = u"Klicken Sie hier, um die Verbindung\r\nder Fußleisten zu setzen";

// Tolerance test used wherever a distance or a slope counts as zero; values within 1e-6 either way
// qualify.
bool Zero(double v) { return std::fabs(v) <= 1e-6; }
// A line with a null point array or no points counts as empty; First and Last must only be called
// after this test passes.
bool HasPoints(const KCPointLine& l) { return l.m_points && l.m_npoints > 0; }
const BCLinePoint& First(const KCPointLine& l) { return l.m_points[0]; }
const BCLinePoint& Last(const KCPointLine& l) { return l.m_points[l.m_npoints - 1]; }
// Profile kinds 5 and 7 are drawn as circles of diameter m_h in the cross-section; a null profile
// is never round.
bool Round(const ProfileRecord* p) { return p && (p->m_kind == 5 || p->m_kind == 7); }
double Height(const ProfileRecord* p) { return p ? p->m_h : 0.0; }

// Builds a drawing segment from two end points, used for every straight stroke of the view.
BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// Side parts are stored six in a row: a nonzero side takes slots 0 to 2, side 0 takes slots 3 to
// 5. A flight outside 0..2 is clamped, so flight 5 on side 1 reads slot 2.
const ACBanisterSidePart& PartOf(const ACBanister& b, int side, int flight)
{
    return b.m_side_parts[(side ? 0 : 3) + std::clamp(flight, 0, 2)];
}

// Every per-flight array here holds three entries, so the flight count is clamped to 0..3 before
// any loop uses it.
int Flights(const ICSideViewStair& st) { return std::clamp(st.nflights, 0, 3); }

// The length of the railing line of a side part (the run of its flight along it).
double LineLength(const ACBanisterSidePart& sp)
{
    // When the line has points, the larger of its last station and its stored length is used, so a
    // stale m_length cannot cut the flight short.
    return HasPoints(sp.m_line) ? std::max(Last(sp.m_line).station, sp.m_line.m_length) : sp.m_line.m_length;
}

}  // namespace

// Fills a 96-character label with a joint's end mode. A positive radius gives an arc text with R,
// scaled by g_display_factor for inch display. Zero and negative radii each give their own fixed
// text. Example: r = 50 without inch gives R = 50.0.
void ICJointText(char16_t (&out)[96], double r, bool inch)
{
    if (r > 0.0) {
        if (inch)
            FormatText(out, 96, u"%s R = %.1f\"", u"Bogen mit", r * g_display_factor);
        else
            FormatText(out, 96, u"%s R = %.1f", u"Bogen mit", r);
    } else {
        FormatText(out, 96, r == 0.0 ? u"auf Gehrung" : u"offen");
    }
}

void ICStackJointLabels(double* top, int n, double line)
{
    int order[3] = {0, 1, 2};
    n = std::clamp(n, 0, 3);
    std::stable_sort(order, order + n, [&](int a, int b) { return top[a] > top[b]; });
    for (int i = 1; i < n; ++i) {
        const double lowest = top[order[i - 1]] - 3.0 * line;
        top[order[i]] = std::min(top[order[i]], lowest);
    }
}

// Looks for a spot for two stacked texts, the second one pitch below the first, that overlaps no
// text frame already written to s. It tries the asked size, then 7/9 of it. If neither size fits
// anywhere, the asked position and size come back unchanged.
ICGapTextPlace ICPlaceGapTexts(KCGraphics* g, const BCGDI& s, const char16_t* first, const char16_t* second,
                               double x, double y, int inward, int size)
{
    const int dir = inward < 0 ? -1 : 1;
    // The frames of the texts written so far.
    std::vector<std::array<double, 4>> taken;
    // Each existing text box is reduced to its axis-aligned frame, min and max of its four
    // corners, and the count is capped at BCGDI_MAX_TEXTS.
    for (int i = 0; i < s.m_text_count && i < BCGDI_MAX_TEXTS; ++i) {
        const BCGDITextBox& t = s.m_texts[i];
        taken.push_back({*std::min_element(t.x, t.x + 4), *std::min_element(t.y, t.y + 4),
                         *std::max_element(t.x, t.x + 4), *std::max_element(t.y, t.y + 4)});
    }
    ICGapTextPlace asked;
    asked.x = x, asked.y = y, asked.size = size;
    // Example of the smaller try: size 18 gives 18 * 7 / 9 = 14 in integer arithmetic.
    for (const int tried : {size, size * 7 / 9}) {
        double w0 = 0, h0 = 0, w1 = 0, h1 = 0;
        s.TextExtent(g, first, tried, &w0, &h0);
        s.TextExtent(g, second, tried, &w1, &h1);
        const double h = std::max(h0, h1);
        // With no measurable height there is nothing to keep clear, so the asked place is returned
        // without searching.
        if (!(h > 0.0))
            return asked;
        // Air is the margin kept around every frame. Pitch is the mean text height plus 5 % of the
        // taller one, so the two lines nearly touch without overlapping.
        const double air = 0.1 * h, pitch = (h0 + h1) / 2.0 + 0.05 * h;
        if (tried == size)
            asked.pitch = pitch;
        // Strict overlap test of the candidate frame, grown by air, against every taken frame;
        // frames that only touch edges count as clear.
        auto clear = [&](double cx, double cy, double w, double th) {
            const double x0 = cx - w / 2 - air, x1 = cx + w / 2 + air, y0 = cy - th / 2 - air, y1 = cy + th / 2 + air;
            for (const auto& r : taken)
                if (x0 < r[2] && r[0] < x1 && y0 < r[3] && r[1] < y1)
                    return false;
            return true;
        };
        // Places under the asked one and beside it, half a text height apart, nearest first:
        // down to eight rows, inward up to about three text widths.
        const double step = h / 2.0;
        // Example: text 120 wide and 20 high gives step 10 and along = ceil(360 / 10) = 36, so 37
        // x 17 candidate spots.
        const int down = 16, along = static_cast<int>(std::ceil(3.0 * std::max(w0, w1) / step));
        std::vector<std::pair<int, int>> spots;
        for (int i = 0; i <= along; ++i)
            for (int j = 0; j <= down; ++j)
                spots.emplace_back(i, j);
        // Spots are ordered by squared grid distance from the asked place. The stable sort keeps
        // ties in loop order, smaller inward offset first.
        std::stable_sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
        });
        for (const auto& [i, j] : spots) {
            // Inward moves along X toward dir, and rows only go down, never above the asked
            // height.
            const double cx = x + dir * i * step, cy = y - j * step;
            if (clear(cx, cy, w0, h0) && clear(cx, cy - pitch, w1, h1))
                return {cx, cy, pitch, tried};
        }
    }
    return asked;
}

namespace {

// What both stair kinds hand the side view alike.
template <class Stair>
ICSideViewStair SideViewOf(const Stair& s)
{
    ICSideViewStair v;
    v.railing = &s.m_banister;
    v.shapes = &s.m_shapes;
    v.constr = &s.m_constr;
    v.strings = s.m_strings;
    v.turns = s.m_dim.m_a;
    v.nflights = s.m_info.m_nflights;
    v.dir = s.m_banister.m_dir >= 0 ? 1 : -1;
    v.has_railing = s.m_nbanisters > 0;
    v.storey_h = s.m_dim.m_storey_h;
    return v;
}

// The closed side outline of a post or vertical bar (four corners, two optional kinks) at the
// flight's origin X: the number of points written.
int OutlinePoints(const SidePartGeometry& o, int c, double X, double (&pts)[14])
{
    int k = 0;
    auto add = [&](const BC3DPoint& p) {
        pts[2 * k] = c * (X + p.x);
        pts[2 * k + 1] = p.y;
        ++k;
    };
    add(o.m_edge0.m_start);
    if (o.m_outline_flags & 1)
        add(o.m_edge2.m_start);
    add(o.m_edge1.m_start);
    add(o.m_edge1.m_end);
    if (o.m_outline_flags & 2)
        add(o.m_edge2.m_end);
    add(o.m_edge0.m_end);
    pts[2 * k] = pts[0], pts[2 * k + 1] = pts[1];
    return k + 1;
}

}  // namespace

ICSideViewStair ICSideViewOf(const ACStair& s) { return SideViewOf(s); }

// Only the rectangular-step kind marks the view as rect and passes the count of walking lines,
// which the lateral channel stringers need.
ICSideViewStair ICSideViewOf(const ACRectStair& s)
{
    ICSideViewStair v = SideViewOf(s);
    v.rect = 1;
    v.nwlines = s.m_info.m_nwlines;
    return v;
}

// Lays flights out left to right in flight order. Each origin follows the previous extent plus
// 1000 mm plus any handrail overhang before the new flight. Each extent is the origin plus the
// longer of the line length and the handrail end. Example: flight 0 of length 3000 with a 200 end
// overhang ends at 3200, and a following flight with a 150 start overhang begins at 4350.
int ICGDIBanister::FlightLayout(const ICSideViewStair& st, int side, double (&origin)[3], double (&length)[3],
                                double (&extent)[3])
{
    const int n = Flights(st);
    double end = 0.0;
    for (int k = 0; k < n; ++k) {
        const ACBanisterSidePart& sp = PartOf(*st.railing, side, k);
        const double L = LineLength(sp);
        // The handrail starts at station -s0 and ends at L + s1: a railing reaching before its
        // flight's start keeps the 1000 mm gap to the previous flight clear.
        const double before = std::max(sp.GetHandrailStartOffset(0), 0.0);
        const double after = L + std::max(sp.GetHandrailEndOffset(), 0.0);
        origin[k] = k == 0 ? 0.0 : end + 1000.0 + before;
        length[k] = L;
        extent[k] = origin[k] + std::max(L, after);
        end = extent[k];
    }
    return n;
}

// Returns false with box untouched when there is no railing or no flight. Otherwise the box covers
// every flight plus margins, in the view's mirrored coordinates.
bool ICGDIBanister::GetViewExtents(const ICSideViewStair& st, int side, double (&box)[4])
{
    if (!st.railing || Flights(st) < 1)
        return false;
    double origin[3], length[3], extent[3];
    const int n = FlightLayout(st, side, origin, length, extent);
    double top = 0.0;
    for (int k = 0; k < n; ++k) {
        const ACBanisterSidePart& sp = PartOf(*st.railing, side, k);
        if (HasPoints(sp.m_line))
            top = std::max(top, Last(sp.m_line).z + sp.m_hhr_step);
    }
    // Room for the cross-section before the start, the post distances below and the markers
    // above.
    const double x0 = -1000.0, x1 = extent[n - 1] + 300.0;
    // For a negative direction the X range is negated and swapped so box[0] stays the smaller
    // value. Example: extent 7000 gives -7300 to 1000.
    box[0] = st.dir > 0 ? x0 : -x1;
    box[2] = st.dir > 0 ? x1 : -x0;
    box[1] = -600.0;
    // The top reaches at least the storey height, so the control-point markers drawn above it fit.
    box[3] = std::max(top, st.storey_h) + 1000.0;
    return true;
}

// Surface 1 serves a nonzero side and surface 2 side 0. Without a railing or usable extents a null
// box is passed and the surface keeps its own fit.
void ICGDIBanister::PrepareSide(KCGraphics* g, int view_state, const ICSideViewStair& st, int side)
{
    double box[4] = {0, 0, 0, 0};
    const bool ok = st.has_railing && GetViewExtents(st, side, box);
    PrepareSurface(g, view_state, side ? 1 : 2, ok ? box : nullptr, KC_FIT_SIDE);
}

void ICGDIBanister::Prepare(KCGraphics* g, int view_state, const ACStair* stair, int side)
{
    if (stair)
        PrepareSide(g, view_state, ICSideViewOf(*stair), side);
    else
        PrepareSurface(g, view_state, side ? 1 : 2, nullptr, KC_FIT_SIDE);
}

void ICGDIBanister::Draw(KCGraphics* g, const ACStair* stair, int side, int flags)
{
    if (stair)
        DrawSideView(g, ICSideViewOf(*stair), side, flags);
}

void ICGDIRectBanister::Prepare(KCGraphics* g, int view_state, const ACRectStair* stair, int side)
{
    if (stair)
        PrepareSide(g, view_state, ICSideViewOf(*stair), side);
    else
        PrepareSurface(g, view_state, side ? 1 : 2, nullptr, KC_FIT_SIDE);
}

void ICGDIRectBanister::Draw(KCGraphics* g, const ACRectStair* stair, int side, int flags)
{
    if (stair)
        DrawSideView(g, ICSideViewOf(*stair), side, flags);
}

// Choices 0 to 4 match the marker positions in DrawCrossSection: step edge, handrail, post, fill,
// foot bracket. Choice 1 always stands, and values outside 0..4 pass through unchanged. Others
// fall along the chain 2, 3, 4, then 0, which itself falls to 1 unless the handrail offset is
// negative. A zero post offset moves 2 on to 3, and a zero fill offset moves 3 on to 4. Choice 4
// also needs a foot bracket.
int ICGDIBanister::ValidateSectionLine(int line, const ACBanisterSidePart& sp, int has_foot_bracket)
{
    if (line < 0 || line > 4)
        return line;
    const double dH = sp.m_dhr, dP = sp.m_dhr_post, dF = sp.m_post_fill_d, dB = sp.m_post_fb_d;
    for (int guard = 0; guard < 8; ++guard) {
        switch (line) {
        case 1:
            return 1;
        case 0:
            return dH <= -1e-6 ? 0 : 1;
        case 2:
            // A summed offset that is not negative means the chosen line does not lie outward of
            // the step edge, so the choice falls back to 0.
            if (dH + dP > -1e-6)
                line = 0;
            else if (Zero(dP))
                line = 3;
            else
                return 2;
            break;
        case 3:
            if (dH + dP + dF > -1e-6)
                line = 0;
            else if (Zero(dF))
                line = 4;
            else
                return 3;
            break;
        default:
            if (dH + dP + dB > -1e-6 || !has_foot_bracket || Zero(dB))
                line = 0;
            else
                return 4;
            break;
        }
    }
    return 1;
}

void ICGDIBanister::DrawSideView(KCGraphics* g, const ICSideViewStair& st, int side, int flags)
{
    // Cleared first, so an early return leaves no flight bounds from an earlier drawing.
    SetFlightBounds(nullptr, 0);
    if (!g || !m_gdi || !st.railing || !st.has_railing)
        return;
    BCGDI& s = *m_gdi;
    const ACBanister& railing = *st.railing;
    m_dir = st.dir;
    std::fill(std::begin(m_joint_x), std::end(m_joint_x), 0.0);
    std::fill(std::begin(m_joint_y), std::end(m_joint_y), 0.0);
    KIBanister kb;
    // Drawing stops unless the railing geometry builds; Init must return exactly 1.
    if (kb.Init(railing, st.shapes, side ? 1 : 0) != 1)
        return;
    // Uses the smaller of the stair's flights and those the railing geometry built. A non-positive
    // count from the geometry leaves the stair's count alone.
    const int n = std::min(Flights(st), kb.m_nflights > 0 ? kb.m_nflights : Flights(st));

    // The lines along which the treads are drawn.
    const ACBanisterSidePart& first = PartOf(railing, side, 0);
    const KCPointLine* steps[3] = {&PartOf(railing, side, 0).m_line, &PartOf(railing, side, 1).m_line,
                                   &PartOf(railing, side, 2).m_line};
    KCPointLine fresh[3];
    // Railings that follow control points may draw treads along an offset line picked by m_option.
    // The validated choice is stored back, so the marker in DrawCrossSection shows the line
    // actually used.
    if (!st.rect && railing.m_type != 0) {
        m_option = ValidateSectionLine(m_option, first, kb.m_fb_valid != 0 && (first.m_valid_mask & 4));
        if (m_option != 1 && m_option >= 0 && m_option <= 4) {
            railing.GetOffsetStepLines(side ? 1 : 0, m_option, fresh[0], fresh[1], fresh[2]);
            // fresh is declared in this scope, so the pointers into it stay valid for the whole
            // drawing loop.
            for (int k = 0; k < 3; ++k)
                steps[k] = &fresh[k];
        }
    }

    // The gap test of a railing that follows control points runs along the fill line.
    KCPointLine fill_lines[3];
    const bool balanced = !st.rect && railing.m_type != 0;
    if (balanced && (flags & KC_SHOW_CUBES))
        railing.GetOffsetStepLines(side ? 1 : 0, 3, fill_lines[0], fill_lines[1], fill_lines[2]);

    double origin[3] = {}, length[3] = {}, extent[3] = {};
    FlightLayout(st, side, origin, length, extent);
    const int type = first.m_constr_type;
    double bounds[6] = {};
    // Lateral channel stringers of a stair with rectangular steps; a lateral stringer without the
    // channel profile is drawn as a stringer.
    std::unique_ptr<KILateralUPN> upn;
    // Only rectangular-step stairs with construction type 3 try the channel profile. If allocation
    // or Create fails, upn is reset and the flights fall back to DrawStringer.
    if (st.rect && type == 3 && st.constr && st.turns) {
        upn.reset(new (std::nothrow) KILateralUPN);
        const double(&turns)[2] = *reinterpret_cast<const double(*)[2]>(st.turns);
        if (upn && upn->Create(turns, *st.constr, Flights(st), st.nwlines) != 1)
            upn.reset();
    }
    // Construction types outside 0..3 get neither supports, treads, railing parts nor gap texts.
    if (type >= 0 && type <= 3) {
        for (int k = 0; k < n; ++k) {
            const ACBanisterSidePart& sp = PartOf(railing, side, k);
            const double x = origin[k];
            // Types 0 and 1 are drawn as beams, types 2 and 3 as stringers or channels.
            if (type <= 1)
                DrawBeams(g, st, k, side, x);
            else if (upn)
                DrawLateralUPN(g, *upn, k, side, x);
            else
                DrawStringer(g, st, k, side, x);
            DrawSteps(g, *steps[k], m_dir, sp.m_step_d, x);
            DrawSidePart(g, kb, st, k, side, flags, x, balanced ? fill_lines[k] : sp.m_line);
            // Each flight adds its start and end X, unmirrored, and the bounds are handed over
            // with the count so far after every flight.
            bounds[2 * k] = x;
            bounds[2 * k + 1] = x + length[k];
            SetFlightBounds(bounds, 2 * (k + 1));
        }
    }
    // Must follow the flight loop: DrawSidePart fills the joint points that DrawJoints connects.
    DrawJoints(g, st, side);
    DrawCrossSection(g, kb, st, side);
    // The gap texts of the fills come after every other text of the flights: they take a place
    // clear of those.
    if (type >= 0 && type <= 3) {
        for (int k = 0; k < n; ++k) {
            KCPointLine T, B;
            if (PartOf(railing, side, k).m_valid_mask != 0 && kb.GetSidePartLines(T, k, B) && HasPoints(T) &&
                HasPoints(B))
                DrawGapTexts(g, kb, st, k, side, origin[k], T);
        }
    }
    // The measured line uses its own fixed dimension gap, distance and text size, set right before
    // it is drawn.
    if (s.m_measured_flag) {
        s.m_dim_gap = 0.0f;
        s.m_dim_distance = 10.0f;
        s.m_dim_text_size = 18.0f;
        ICGDIPlanDrawer::DrawMeasuredLine(s.m_measured_line, 0x1, s, g,
                                          s.m_hover_id == KC_HIT_MEASURED_LINE ? KC_RED : kBlack);
    }
    // Rectangular-step stairs also get the first side part's raw railing line in red on top of the
    // drawing.
    if (st.rect) {
        const KCPointLine& line = PartOf(railing, side, 0).m_line;
        for (int i = 0; HasPoints(line) && i + 1 < line.m_npoints; ++i)
            s.DrawLine(g,
                       Between(m_dir * line.m_points[i].station, line.m_points[i].z,
                               m_dir * line.m_points[i + 1].station, line.m_points[i + 1].z),
                       0, KC_RED);
    }
    // Labels and the hover tooltip come last so they stand over everything drawn before.
    s.DrawLabels(g);
    s.DrawHoverTooltip(g);
}

// Points come in pairs, one pair per tread, and an odd trailing point is ignored. For a negative
// direction both ends are negated and swapped, so x0 stays the left end. Band thickness is the
// step thickness, but at least 1.
void ICGDIBanister::DrawSteps(KCGraphics* g, const KCPointLine& line, int dir, double band, double x)
{
    if (!line.m_points)
        return;
    for (int k = 0; k + 1 < line.m_npoints; k += 2) {
        const BCLinePoint& a = line.m_points[k];
        const BCLinePoint& c = line.m_points[k + 1];
        const double x0 = dir >= 1 ? x + a.station : -(x + c.station);
        const double x1 = dir >= 1 ? x + c.station : -(x + a.station);
        m_gdi->DrawLineBand(g, Between(x0, a.z, x1, a.z), std::max(band, 1.0), BCGDI_OUTLINE | BCGDI_FILL, -1, kBlack,
                            kSilver);
    }
}

void ICGDIBanister::DrawBeams(KCGraphics* g, const ICSideViewStair& st, int flight, int side, double x)
{
    // A beam is built anew for each flight from the stair's turn values and construction; any
    // failed step leaves the flight without beams.
    if (!st.constr || !st.turns || flight >= Flights(st))
        return;
    auto beam = std::unique_ptr<KIBeam>(new (std::nothrow) KIBeam);
    const double(&turns)[2] = *reinterpret_cast<const double(*)[2]>(st.turns);
    if (!beam || beam->Init(turns, *st.constr, st.dir, Flights(st)) != 1 ||
        beam->CalcSegmentOutline(side ? 1 : 0, flight) != 1)
        return;
    // Each piece's side face unrolled along the beam's edge: x along it, z the height.
    for (int i = 0; i < beam->GetPieceCount(); ++i) {
        const BC3DFace& f = beam->GetFace(i, KIBEAM_FACE_SIDE1);
        double pts[10];
        for (int c = 0; c < 4; ++c) {
            pts[2 * c] = m_dir >= 1 ? x + f.x[c] : -(x + f.x[c]);
            pts[2 * c + 1] = f.z[c];
        }
        pts[8] = pts[0], pts[9] = pts[1];
        m_gdi->DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kSteel, kPaleBlue);
    }
}

void ICGDIBanister::DrawStringer(KCGraphics* g, const ICSideViewStair& st, int flight, int side, double x)
{
    if (!st.strings)
        return;
    // The stringer index is the reverse of the side: a nonzero side reads entry 0, side 0 reads
    // entry 1.
    const ACStrings& str = st.strings[side ? 0 : 1];
    const int n = Flights(st);
    // One section per flight, or one per flight and turn between them.
    int section = -1;
    // With n flights the stringer has either n sections or 2n - 1, flights alternating with turns.
    // Example: 3 flights with 5 sections put flight 2 on section 4. Any other count draws nothing.
    if (str.m_nsections == n)
        section = flight;
    else if (str.m_nsections == 2 * n - 1)
        section = 2 * flight;
    if (section < 0 || section >= 5)
        return;
    // Copies are moved and mirrored, so the stair's stringer data stays as it is.
    BCArcLine upper = str.m_upper_sections[section], lower = str.m_lower_sections[section];
    if (upper.GetCount() < 1 || lower.GetCount() < 1)
        return;
    // The section starts where its flight does.
    double x0, y0, x1, y1;
    upper.GetBoundingBox(x0, y0, x1, y1);
    const double shift = x0;
    // Both lines move by the same shift, taken from the upper line's left edge, so the lower line
    // keeps its place under the upper one.
    for (BCArcLine* p : {&upper, &lower}) {
        const BCArcLineElement* e = p->GetElement(0);
        p->MoveTo(e->sx - shift + x, e->sy);
        if (m_dir < 0)
            p->MirrorX();
    }
    m_gdi->DrawArcLineArea(g, upper, lower, BCGDI_OUTLINE | BCGDI_FILL, -1, kBlack, kPaleBlue);
}

// As with stringers, a nonzero side takes channel piece 0 and side 0 takes piece 1.
void ICGDIBanister::DrawLateralUPN(KCGraphics* g, const KILateralUPN& upn, int flight, int side, double x)
{
    BCArcLine piece;
    if (!upn.GetArcLine(piece, side ? 0 : 1, flight) || piece.GetCount() < 1)
        return;
    const BCArcLineElement* e = piece.GetElement(0);
    piece.MoveTo(e->sx + x, e->sy);
    if (m_dir < 0)
        piece.MirrorX();
    m_gdi->DrawArcLineWithMarks(g, piece, BCGDI_OUTLINE | BCGDI_FILL, kSteel, kPaleBlue);
}

// Adds a horizontal dimension from x1 to x2 at height y showing value. Mode bit 0x10 makes it
// pickable with its tooltip; the pending text is cleared afterwards so later elements do not
// inherit it.
void ICGDIBanister::EndHint(int code, const char16_t* tooltip, double x1, double x2, double y, double value,
                            int direction)
{
    BCGDI& s = *m_gdi;
    const bool pick = (m_mode & 0x10) != 0;
    s.m_pending_text = pick ? tooltip : nullptr;
    s.AddHorzDim(code, BCGDI_OUTLINE | (pick ? BCGDI_HIT : 0), s.m_hover_id == code ? KC_RED : KC_BLUE, direction,
                 200.0, x1, x2, y, value, 0);
    s.m_pending_text = nullptr;
}

// Draws one flight's railing part at origin X along the tread line steps: handrail, posts, fill,
// foot bracket, control points, gap cubes and joint labels. The end hints gathered on the way are
// drawn by DrawDimensionsApart before the post dimensions start a new set. T and B are the
// handrail's top and bottom lines.
void ICGDIBanister::DrawSidePart(KCGraphics* g, KIBanister& kb, const ICSideViewStair& st, int b, int side,
                                 int flags, double X, const KCPointLine& steps)
{
    const ACBanister& railing = *st.railing;
    const ACBanisterSidePart& sp = PartOf(railing, side, b);
    if (sp.m_valid_mask == 0)
        return;
    BCGDI& s = *m_gdi;
    // Base of every hit code of this side: 16 for a nonzero side, 32 for side 0.
    const int S = side ? 16 : 32;
    const int c = m_dir;
    const double L = LineLength(sp);
    auto vx = [&](double station) { return c * (X + station); };
    // Dimensions gathered for this flight start from an empty list, so hints of earlier flights
    // are not spread again.
    s.m_dim_count = 0;
    KCPointLine T, B;
    kb.GetSidePartLines(T, b, B);
    const bool lines = HasPoints(T) && HasPoints(B);

    // The handrail axis at the joints to the neighbouring flights.
    if (lines) {
        // Slot layout: 2b is the end of flight b and 2b - 1 the start of flight b. Slots 0/1 join
        // flights 0 and 1, slots 2/3 join flights 1 and 2. Each point is the midpoint of the
        // handrail's top and bottom lines.
        if (b >= 1 && b <= 2) {
            m_joint_x[2 * b - 1] = vx((First(T).station + First(B).station) / 2.0);
            m_joint_y[2 * b - 1] = (First(T).z + First(B).z) / 2.0;
        }
        if (b + 1 < Flights(st) && b <= 1) {
            m_joint_x[2 * b] = vx((Last(T).station + Last(B).station) / 2.0);
            m_joint_y[2 * b] = (Last(T).z + Last(B).z) / 2.0;
        }
    }

    // Handrail.
    if ((sp.m_valid_mask & 1) && lines) {
        // Mask bit 2 greys out the handrail.
        const std::uint32_t colour = (sp.m_mask & 2) ? kLightGrey : KC_HANDRAIL;
        s.DrawBanisterPathBand(g, T, B, c, colour, colour, X, 0.0);
        // A negative end radius means a straight free end, whose overhang is offered as a
        // dimension. Example: a handrail starting at station -150 shows 150 between 0 and -150.
        if (sp.m_r0 < 0.0)
            EndHint(S + 5 + 6 * 256 + 65536 * b, kHandrailStart, vx(0.0), vx(First(T).station), First(T).z,
                    -First(T).station, 1);
        if (sp.m_r1 < 0.0)
            EndHint(S + 5 + 7 * 256 + 65536 * b, kHandrailEnd, vx(Last(T).station), vx(L), Last(T).z,
                    Last(T).station - L, 1);
    }

    // Posts with their plates.
    if (const SidePartGeometry* data = kb.GetSidePartData(b)) {
        const int np = std::clamp(sp.m_nposts, 0, BAN_MAX_POSTS);
        for (int n = 0; n < np; ++n) {
            SidePartGeometry pg = *data;
            // The shared part geometry is copied per post because GetPostSideOutline overwrites
            // it; a negative result skips that post.
            if (sp.GetPostSideOutline(n, pg) < 0)
                continue;
            const int pflags = sp.m_posts[n].m_flags;
            const bool fixed = (pflags & POST_FLAG_CORNER) != 0;
            const int code = S + 1 + 256 * b + 65536 * n;
            // Corner posts are never pickable. Fill colour goes hover-and-pickable first, then
            // corner, then selected, then plain.
            const bool pick = (m_mode & 0x1) && !fixed;
            const std::uint32_t fill = s.m_hover_id == code && pick ? KC_RED
                                       : fixed                      ? kFixedPost
                                       : (pflags & POST_FLAG_SELECTED) ? kSelected
                                                                       : kSilver;
            double pts[14];
            const int k = OutlinePoints(pg, c, X, pts);
            s.DrawPolygon(g, pts, k, BCGDI_OUTLINE | BCGDI_FILL | (pick ? BCGDI_HIT : 0), code, 0, kBlack, fill);
            const double fx = vx(pg.m_origin.x), fy = pg.m_origin.y;
            s.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, kBlack, fx, fy, 10.0);
            // Mount bit 0x10 with a base plate profile draws a plate. Bit 0x20 draws it from the
            // side; otherwise it is tilted by the slope of the post's edge0 over the post profile
            // height, at least 1, and negated when mirrored.
            if ((kb.m_mount_type & 0x10) && kb.m_prof_base_plate) {
                if (kb.m_mount_type & 0x20) {
                    DrawSidePlateView(g, s, *kb.m_prof_base_plate, fx, fy);
                } else {
                    double a = std::atan2(pg.m_edge0.m_end.y - pg.m_edge0.m_start.y,
                                          std::max(Height(kb.m_prof_post), 1.0));
                    if (c < 1)
                        a = -a;
                    DrawBasePlateView(g, s, *kb.m_prof_base_plate, fx, fy, a);
                }
            }
        }
    }

    if (sp.m_valid_mask & 2)
        DrawFill(g, kb, sp, b, S, X, T, B);

    // Foot bracket.
    if ((sp.m_valid_mask & 4) && kb.m_fb_valid != 0) {
        KCPointLine lower, top, bottom;
        if (sp.GetLowerFB3DLine(lower) >= 0 && HasPoints(lower)) {
            top.CopyOffsetHeightProfile(&lower, Height(kb.m_prof_fb), 1, 1);
            // Foot bracket bands are drawn at alpha 64; alpha returns to 255 right after so later
            // fills are opaque.
            s.m_fill_alpha = 64;
            // State 2 draws one band offset from the lower line by the profile height. Other
            // states read the pieces one by one, and CloseIteration runs even when opening gave no
            // handle.
            if (kb.m_fb_valid == 2) {
                bottom.CopyOffsetHeightProfile(&top, -Height(kb.m_prof_fb), sp.m_r0fb != -1.0, sp.m_r1fb != -1.0);
                s.DrawBanisterPathBand(g, top, bottom, c, KC_BLUE, KC_BLUE, X, 0.0);
            } else {
                const int h = kb.OpenFBs(0, b);
                int visible = 0;
                if (h > 0)
                    while (const SidePartGeometry* piece = kb.ReadNextFB(h, visible))
                        if (visible && piece->m_line_a && piece->m_line_b)
                            s.DrawBanisterPathBand(g, *piece->m_line_a, *piece->m_line_b, c, KC_BLUE, KC_BLUE, X, 0.0);
                kb.CloseIteration();
            }
            s.m_fill_alpha = 255;
            if (HasPoints(top)) {
                if (sp.m_r0fb < 0.0)
                    EndHint(S + 5 + 10 * 256 + 65536 * b, kFootStart, vx(0.0), vx(First(top).station),
                            First(top).z, -First(top).station, -1);
                if (sp.m_r1fb < 0.0)
                    EndHint(S + 5 + 11 * 256 + 65536 * b, kFootEnd, vx(Last(top).station), vx(L), Last(top).z,
                            Last(top).station - L, -1);
            }
        }
    }

    // Control points and control heights of a railing that follows them.
    if (!st.rect && railing.m_type != 0) {
        const int nc = std::clamp(sp.m_ncontrols, 0, BAN_MAX_CONTROLS);
        // Control markers sit 500 above storey height plus handrail height, so they clear the
        // whole drawing.
        const double H = st.storey_h + sp.m_hhr_step + 500.0;
        for (int i = 0; i < nc; ++i) {
            const ControlRecord& cp = sp.m_controls[i];
            const int code = S + 2 + 256 * b + 65536 * i;
            const bool pick = (m_mode & 0x2) != 0;
            const std::uint32_t colour = pick && s.m_hover_id == code ? KC_RED
                                         : (cp.m_flags & CONTROL_FLAG_SELECTED) ? kSelected
                                                                               : kSilver;
            const double x = vx(cp.m_station);
            const double tri[8] = {x, H, x - 100.0, H + 150.0, x + 100.0, H + 150.0, x, H};
            const int hit = pick ? BCGDI_HIT : 0;
            s.DrawPolygon(g, tri, 4, BCGDI_OUTLINE | BCGDI_FILL | hit, code, 0, kBlack, colour);
            // The pickable area is a 20-wide strip from just below zero up to the marker, so the
            // whole vertical line can be clicked.
            if (pick) {
                BCGDIHitRegion* r = s.BeginHitRegion(code);
                s.AddHitPoint(r, x - 10.0, -10.0);
                s.AddHitPoint(r, x + 10.0, -10.0);
                s.AddHitPoint(r, x + 10.0, H + 10.0);
                s.AddHitPoint(r, x - 10.0, H + 10.0);
                s.EndHitRegion();
            }
            s.DrawLine(g, Between(x, H, x, 0.0), 1, colour);
            s.DrawCircle(g, colour, BCGDI_OUTLINE | BCGDI_FILL | hit, code, 0, kBlack, x,
                         cp.m_height + cp.m_extra_h, 10.0);
        }
        // Each of the two mask bits adds a nosing line at its own control height.
        for (int bit = 0; bit < 2; ++bit) {
            if (!(railing.m_ctrl_mask & (1 << bit)))
                continue;
            KCPointLine nosing;
            if (sp.GetNosingLine(bit ? railing.m_ctrl_h1 : railing.m_ctrl_h0, nosing) < 0 || !HasPoints(nosing) ||
                nosing.m_npoints < 2)
                continue;
            for (int i = 0; i + 1 < nosing.m_npoints; ++i)
                s.DrawLine(g,
                           Between(vx(nosing.m_points[i].station), nosing.m_points[i].z,
                                   vx(nosing.m_points[i + 1].station), nosing.m_points[i + 1].z),
                           0, kSilver);
        }
    }

    // The 150 mm gap test under the lower fill line.
    if (flags & KC_SHOW_CUBES) {
        KCPointLine lower;
        if (sp.GetLowerFill3DLine(lower) >= 0 && HasPoints(lower)) {
            const KCPointLine& line = steps;
            // Two tread-line points make one tread, and the last tread gets no box. A zero-width
            // result is skipped. Each box is 150 high under the returned top, green when the test
            // passes and light red when it does not.
            const int pairs = line.m_npoints / 2;
            for (int k = 0; k + 1 < pairs; ++k) {
                double s0 = 0, s1 = 0, top = 0;
                const int passes = sp.GetGapCubeAtStep(k, line, lower, s0, s1, top);
                if (s1 == s0)
                    continue;
                const int code = S + 8 + 256 * k + 65536 * b;
                const std::uint32_t colour = s.m_hover_id == code ? KC_RED : passes ? kGreen : kLightRed;
                const double x0 = vx(s0), x1 = vx(s1);
                const double pts[10] = {x0, top - 150.0, x1, top - 150.0, x1, top, x0, top, x0, top - 150.0};
                s.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL | BCGDI_HIT, code, 0, colour, colour);
            }
        }
    }

    // The connection texts are drawn before the dimensions, so the dimension texts are placed
    // around them.
    if (lines)
        DrawConnectionTexts(g, kb, st, b, side, X, T);
    s.DrawDimensionsApart(g, kDimRows);
    DrawPostDimensions(g, sp, b, S, X);
}

// Draws the fill between handrail and step line: booms, horizontal bars, vertical bars or panels,
// and green or orange alignment lines. Fill bits: 1 plain lines or panels, 2 bars between booms, 4
// vertical bars, 0x80 booms as bands, 0x100 panels.
void ICGDIBanister::DrawFill(KCGraphics* g, KIBanister& kb, const ACBanisterSidePart& sp, int b, int S, double X,
                             const KCPointLine& T, const KCPointLine& B)
{
    BCGDI& s = *m_gdi;
    const int c = m_dir;
    const int fill = kb.m_fill, nbooms = kb.m_nbooms;
    const double L = LineLength(sp);
    auto vx = [&](double station) { return c * (X + station); };
    const double hl = Height(kb.m_prof_lower_boom), hu = Height(kb.m_prof_upper_boom);
    // An end radius of exactly -1 leaves that end of an offset band open.
    const bool f0 = sp.m_r0b != -1.0, f1 = sp.m_r1b != -1.0;

    KCPointLine lower, U, A, lower_bottom, upper, upper_bottom, A2;
    const bool has_lower = sp.GetLowerFill3DLine(lower) >= 0 && HasPoints(lower);
    if (has_lower) {
        // From the lower fill line: U is the lower boom's top, A its axis, and lower_bottom its
        // bottom, rebuilt from U with the end flags.
        U.CopyOffsetHeightProfile(&lower, hl, 1, 1);
        A.CopyOffsetHeightProfile(&lower, hl / 2.0, 1, 1);
        lower_bottom.CopyOffsetHeightProfile(&U, -hl, f0, f1);
    }
    const bool has_upper = sp.GetUpperFill3DLine(upper) >= 0 && HasPoints(upper);
    if (has_upper) {
        // From the upper fill line, which is the upper boom's top: upper_bottom is its bottom and
        // A2 its axis.
        upper_bottom.CopyOffsetHeightProfile(&upper, -hu, f0, f1);
        A2.CopyOffsetHeightProfile(&upper, -hu / 2.0, 1, 1);
    }
    auto profile = [&](const KCPointLine& line, std::uint32_t colour) {
        for (int i = 0; HasPoints(line) && i + 1 < line.m_npoints; ++i)
            s.DrawLine(g,
                       Between(vx(line.m_points[i].station), line.m_points[i].z, vx(line.m_points[i + 1].station),
                               line.m_points[i + 1].z),
                       0, colour);
    };
    auto lower_hints = [&]() {
        if (!HasPoints(U))
            return;
        if (sp.m_r0b < 0.0)
            EndHint(S + 5 + 8 * 256 + 65536 * (b + 4), kLowerBoomStart, vx(0.0), vx(First(U).station), First(U).z,
                    -First(U).station, 1);
        if (sp.m_r1b < 0.0)
            EndHint(S + 5 + 9 * 256 + 65536 * (b + 4), kLowerBoomEnd, vx(Last(U).station), vx(L), Last(U).z,
                    Last(U).station - L, 1);
    };

    // With no booms or a single one, fill bit 1 shows the missing boom as a plain line. Real booms
    // are drawn as bands only with bit 0x80.
    if (nbooms < 1) {
        if (fill & 1)
            profile(lower, KC_BLUE);
    } else if ((fill & 0x80) && has_lower) {
        s.DrawBanisterPathBand(g, U, lower_bottom, c, KC_BLUE, KC_BLUE, X, 0.0);
        lower_hints();
    }
    if (nbooms < 2) {
        if (fill & 1)
            profile(upper, kGrey);
    } else if ((fill & 0x80) && has_upper) {
        s.DrawBanisterPathBand(g, upper, upper_bottom, c, KC_BLUE, KC_BLUE, X, 0.0);
    }

    // Booms and bars.
    if (nbooms != 0) {
        // Bars are spread evenly between the two boom axes. Example: 3 bars lie at 25, 50 and 75
        // %. At most 64 bars are drawn.
        if ((fill & 2) && (fill & 0x80)) {
            const double hm = Height(kb.m_prof_bar);
            const int nb = std::clamp(kb.m_fill_nbeams, 0, 64);
            for (int i = 1; i <= nb && HasPoints(A) && HasPoints(A2); ++i) {
                KCPointLine mid, top, bottom;
                KCPointLine::CombineByPercent(A, A2, 100.0 * i / (nb + 1), mid);
                top.CopyOffsetHeightProfile(&mid, hm / 2.0, 1, 1);
                bottom.CopyOffsetHeightProfile(&mid, -hm / 2.0, 1, 1);
                if (HasPoints(top) && HasPoints(bottom))
                    s.DrawBanisterPathBand(g, top, bottom, c, KC_BLUE, KC_BLUE, X, 0.0);
            }
        } else if ((fill & 2) || !(fill & 0x80)) {
            // Otherwise the booms come from the geometry iteration: no count with bars, nbooms
            // without.
            const int h = kb.OpenBooms(0, b, (fill & 2) ? 0 : nbooms);
            int visible = 0;
            if (h > 0)
                while (const SidePartGeometry* boom = kb.ReadNextBoom(h, visible))
                    if (visible && boom->m_line_a && boom->m_line_b)
                        s.DrawBanisterPathBand(g, *boom->m_line_a, *boom->m_line_b, c, KC_BLUE, KC_BLUE, X, 0.0);
            kb.CloseIteration();
            lower_hints();
        }
    }

    // Vertical bars, or panels.
    if (fill & 4) {
        const int h = kb.OpenVertBeams(b, 0);
        if (h > 0)
            while (const SidePartGeometry* bar = kb.ReadNextVertBeam(h)) {
                double pts[14];
                const int k = OutlinePoints(*bar, c, X, pts);
                s.DrawPolygon(g, pts, k, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBarBlue, kBarBlue);
                // The clear spacing to the next bar of the same field.
                if (bar->m_gap > 0.0) {
                    const double x0 = bar->m_edge1.m_start.x;
                    s.AddHorzDim(S + 5 + 12 * 256 + 65536 * b, BCGDI_OUTLINE, KC_BLUE, -1, 200.0, vx(x0),
                                 vx(x0 + bar->m_gap), bar->m_edge0.m_start.y, bar->m_gap, 0);
                }
            }
        kb.CloseIteration();
    } else if ((fill & 1) && (fill & 0x100)) {
        const int h = kb.OpenFills(b);
        if (h > 0)
            while (const SidePartGeometry* panel = kb.ReadNextFill(h))
                if (panel->m_line_a && panel->m_line_b) {
                    // Panels are drawn at alpha 32, reset to 255 after each panel.
                    s.m_fill_alpha = 32;
                    s.DrawBanisterPathBand(g, *panel->m_line_a, *panel->m_line_b, c, kPanelBlue, kPanelBlue, X, 0.0);
                    s.m_fill_alpha = 255;
                }
        kb.CloseIteration();
    }

    // Alignment lines between the upper line and the lower boom's axis.
    KCPointLine upper_line;
    // The upper reference is the upper boom's axis, or else the handrail bottom line with its
    // first point dropped, and only when m_cr0 is positive.
    if (nbooms == 2 || (fill & 0x100)) {
        upper_line.CopyOffsetHeightProfile(&A2, 0.0, 1, 1);
    } else if (sp.m_cr0 > 0.0 && HasPoints(B)) {
        upper_line.CopyOffsetHeightProfile(&B, 0.0, 1, 1);
        if (upper_line.m_npoints > 0) {
            for (int i = 1; i < upper_line.m_npoints; ++i)
                upper_line.m_points[i - 1] = upper_line.m_points[i];
            --upper_line.m_npoints;
        }
    }
    (void)T;
    if (HasPoints(upper_line) && HasPoints(A)) {
        const KCPointLine& up = upper_line;
        // Green marks points at nearly the same station, within 0.5; orange marks a shifted pair.
        auto join = [&](const BCLinePoint& p, const BCLinePoint& q) {
            s.DrawLine(g, Between(vx(p.station), p.z, vx(q.station), q.z), 0,
                       std::fabs(p.station - q.station) < 0.5 ? kJointGreen : kJointOrange);
        };
        join(A.m_points[0], up.m_points[0]);
        int ia = 1, iu = 1;
        if (A.m_npoints >= 2 && up.m_npoints >= 2) {
            const bool flat_a = std::fabs(A.m_points[1].z - A.m_points[0].z) <= 1e-6;
            const bool flat_u = std::fabs(up.m_points[1].z - up.m_points[0].z) <= 1e-6;
            // When only one line starts flat, the one whose second station is smaller has an extra
            // leading point. That point is joined to the other line's first point, and pairing
            // goes on one index later. Leftover points join the other line's last point.
            if (flat_a != flat_u) {
                if (A.m_points[1].station <= up.m_points[1].station) {
                    join(A.m_points[1], up.m_points[0]);
                    ia = 2;
                } else {
                    join(A.m_points[0], up.m_points[1]);
                    iu = 2;
                }
            }
            for (; ia < A.m_npoints && iu < up.m_npoints; ++ia, ++iu)
                join(A.m_points[ia], up.m_points[iu]);
            for (; ia < A.m_npoints; ++ia)
                join(A.m_points[ia], Last(up));
            for (; iu < up.m_npoints; ++iu)
                join(Last(A), up.m_points[iu]);
        } else if (up.m_npoints < 2) {
            for (int i = 1; i < A.m_npoints; ++i)
                join(A.m_points[i], up.m_points[0]);
        } else {
            for (int i = 1; i < up.m_npoints; ++i)
                join(A.m_points[0], up.m_points[i]);
        }
    }
}

// Only a flight followed by a valid one gets labels; they stand 500 beyond the flight's end.
void ICGDIBanister::DrawConnectionTexts(KCGraphics* g, KIBanister& kb, const ICSideViewStair& st, int b, int side,
                                        double X, const KCPointLine& T)
{
    const ACBanister& railing = *st.railing;
    const ACBanisterSidePart& sp = PartOf(railing, side, b);
    BCGDI& s = *m_gdi;
    const int S = side ? 16 : 32;
    const double L = LineLength(sp);
    if (b + 1 >= Flights(st))
        return;
    const ACBanisterSidePart& next = PartOf(railing, side, b + 1);
    if (next.m_valid_mask == 0)
        return;
    const bool pick = (m_mode & 0x8) != 0;
    // Inch display, measuring unit 3, applies only to stairs without rectangular steps.
    const bool inch = !st.rect && g_measuring_unit == 3;
    const double M = m_dir * (X + L + 500.0);
    const double end_z = HasPoints(sp.m_line) ? Last(sp.m_line).z : 0.0;
    auto text = [&](int code, const char16_t* tooltip, const char16_t* t, double y) {
        s.m_pending_text = pick ? tooltip : nullptr;
        s.DrawText(g, pick && s.m_hover_id == code ? KC_RED : KC_BLUE, pick ? BCGDI_HIT : 0, code, t, 18, M, y);
        s.m_pending_text = nullptr;
    };
    // The labels of the joint, each at its own height, then stacked so that none stands on another:
    // the handrail's name at the handrail's end, the end mode of the fill 500 mm (with a foot
    // bracket, else 100 mm) and of the foot bracket 0 mm over the line's end.
    struct Label {
        int code;
        const char16_t* tooltip;
        const char16_t* name;
        double r;
        double z;        // the name's height, less one line where `lifted`
        bool lifted;
    } labels[3];
    int n = 0;
    if ((sp.m_valid_mask & 1) && (next.m_valid_mask & 1))
        labels[n++] = {S + 4 + 256 + 65536 * b, kJoinHandrail, u"Handlauf:", sp.m_r1, Last(T).z, false};
    if ((sp.m_valid_mask & 2) && (next.m_valid_mask & 2))
        labels[n++] = {S + 4 + 512 + 65536 * b, kJoinFill,
                       kb.m_nbooms == 0 ? u"Füllung:" : (kb.m_fill & 2) ? u"Stäbe:" : u"Gurte:", sp.m_r1b,
                       (kb.m_fb_valid ? 500.0 : 100.0) + end_z, true};
    if ((sp.m_valid_mask & 4) && (next.m_valid_mask & 4) && kb.m_fb_valid)
        labels[n++] = {S + 4 + 768 + 65536 * b, kJoinFoot, u"Fußleiste:", sp.m_r1fb, end_z, true};
    // A label's two lines one text frame and a little air apart, so that their frames keep clear.
    char16_t kind[3][96];
    // The line height is the fixed joint line or 1.05 times the tallest label text, whichever is
    // larger. Example: texts 24 high give 25.2.
    double line = kICJointLine;
    for (int i = 0; i < n; ++i) {
        ICJointText(kind[i], labels[i].r, inch);
        for (const char16_t* t : {labels[i].name, static_cast<const char16_t*>(kind[i])}) {
            double w = 0.0, h = 0.0;
            s.TextExtent(g, t, 18, &w, &h);
            line = std::max(line, 1.05 * h);
        }
    }
    double top[3];
    for (int i = 0; i < n; ++i)
        top[i] = labels[i].z + (labels[i].lifted ? line : 0.0);
    ICStackJointLabels(top, n, line);
    for (int i = 0; i < n; ++i) {
        text(labels[i].code, labels[i].tooltip, labels[i].name, top[i]);
        text(labels[i].code, labels[i].tooltip, kind[i], top[i] - line);
    }
}

// The smallest and largest clear gaps between bars, written 300 before the flight's end. They are
// drawn after every other flight text so ICPlaceGapTexts can avoid those.
void ICGDIBanister::DrawGapTexts(KCGraphics* g, KIBanister& kb, const ICSideViewStair& st, int b, int side,
                                 double X, const KCPointLine& T)
{
    const ACBanister& railing = *st.railing;
    const ACBanisterSidePart& sp = PartOf(railing, side, b);
    BCGDI& s = *m_gdi;
    const int S = side ? 16 : 32;
    const double L = LineLength(sp);
    const double end_z = HasPoints(sp.m_line) ? Last(sp.m_line).z : 0.0;
    if ((sp.m_valid_mask & 2) && (kb.m_fill & 2)) {
        double largest = 0.0, smallest = 0.0;
        if (!st.rect && railing.m_type != 0)
            smallest = sp.GetFillGapRangeSloped(largest, 0);
        else
            smallest = railing.GetFillGapRange(b, side ? 0 : 1, largest);
        // The asked height is midway between the handrail end and the railing line end, each
        // lowered by 80.
        const double y0 = ((Last(T).z - 80.0) + end_z - 80.0) / 2.0;
        const double x = m_dir * (X + L - 300.0);
        const double values[2] = {smallest, largest};
        char16_t t[2][96];
        for (int i = 0; i < 2; ++i)
            FormatText(t[i], 96, i ? u"max=%s" : u"min=%s", FormatLength(values[i]));
        // Near the end of the flight, moved under or back along the flight where other texts stand.
        const ICGapTextPlace at = ICPlaceGapTexts(g, s, t[0], t[1], x, y0, -m_dir);
        for (int i = 0; i < 2; ++i) {
            const int code = S + 4 + 256 * (4 + i) + 65536 * b;
            s.DrawText(g, s.m_hover_id == code ? KC_RED : kGrey, 0, code, t[i], at.size, at.x, at.y - at.pitch * i);
        }
    }
}

// Post spacing, first and last post distances, and post to tread distances, all pickable with mode
// bit 0x20. A dimension is grey when its post is a corner post.
void ICGDIBanister::DrawPostDimensions(KCGraphics* g, const ACBanisterSidePart& sp, int b, int S, double X)
{
    BCGDI& s = *m_gdi;
    s.m_dim_count = 0;
    const int np = std::clamp(sp.m_nposts, 0, BAN_MAX_POSTS);
    const KCPointLine& R = sp.m_line;
    const bool pick = (m_mode & 0x20) != 0;
    auto vx = [&](double station) { return m_dir * (X + station); };
    auto fixed = [&](int n) { return (sp.m_posts[n].m_flags & POST_FLAG_CORNER) != 0; };
    auto hint = [&](int code, bool grey, const char16_t* tooltip, double x1, double x2, double y, double value) {
        s.m_pending_text = pick ? tooltip : nullptr;
        s.AddHorzDim(code, BCGDI_OUTLINE | (pick ? BCGDI_HIT : 0),
                     s.m_hover_id == code ? KC_RED : grey ? kGrey : KC_BLUE, -1, 200.0, x1, x2, y, value, 0);
        s.m_pending_text = nullptr;
    };
    // Post stations are read unclamped; only indexes below the clamped count are used.
    auto P = [&](int n) { return sp.m_posts[n].m_station; };
    for (int n = 0; n + 1 < np; ++n)
        hint(S + 6 + (13 + b) * 256 + 65536 * n, fixed(n + 1), kBetweenPosts, vx(P(n)), vx(P(n + 1)), -300.0,
             std::fabs(P(n) - P(n + 1)));
    if (np > 0 && HasPoints(R)) {
        hint(S + 6 + (16 + b) * 256, fixed(0), kFirstPost, vx(P(0)), vx(First(R).station), -300.0,
             P(0) - First(R).station);
        hint(S + 6 + (19 + b) * 256, fixed(np - 1), kLastPost, vx(P(np - 1)), vx(Last(R).station), -300.0,
             Last(R).station - P(np - 1));
        for (int n = 0; n < np; ++n) {
            // Scans tread start points, every second point, up to the post. E is the last start
            // not beyond it, or 0 when that is the first one. Example: starts 0, 280, 560 and a
            // post at 400 give E = 280 and 120.
            int i = 0;
            while (i < R.m_npoints && R.m_points[i].station <= P(n))
                i += 2;
            const double E = i >= 4 ? R.m_points[i - 2].station : 0.0;
            const double foot = sp.m_posts[n].m_z - sp.m_posts[n].m_length_below;
            hint(S + 6 + (22 + b) * 256 + 65536 * n, fixed(n), kPostNosing, vx(P(n)), vx(E), foot - 300.0, P(n) - E);
        }
    }
    s.DrawDimensionsApart(g, kDimRows);
}

// Joins handrail ends across the gaps; the colour reports the rise from one end to the next. Above
// 5 is green, above 0 yellow, otherwise red. Without the middle handrail, flight 0's end is joined
// straight to flight 2's start.
void ICGDIBanister::DrawJoints(KCGraphics* g, const ICSideViewStair& st, int side)
{
    const int n = Flights(st);
    if (n < 2)
        return;
    auto has = [&](int k) { return (PartOf(*st.railing, side, k).m_valid_mask & 1) != 0; };
    auto joint = [&](int end, int start) {
        const double x1 = m_joint_x[end], y1 = m_joint_y[end], x2 = m_joint_x[start], y2 = m_joint_y[start];
        const double rise = y2 - y1;
        const std::uint32_t colour = rise > 5.0 ? kGreen : rise > 0.0 ? kYellow : KC_RED;
        m_gdi->SetLineWidth(0.0f);
        m_gdi->DrawLine(g, Between(x1, y1, x2, y2), 1, colour);
    };
    if (has(0) && has(1))
        joint(0, 1);
    if (n >= 3 && has(2)) {
        if (has(1))
            joint(2, 3);
        else if (has(0))
            joint(0, 3);
    }
}

// Returns the corner count of one vertical bar seen end-on and centred on x 0, or 0 without a bar
// profile. Heights come from the step height h plus the part's distances to handrail and booms.
int ICGDIBanister::CrossSectionBar(const KIBanister& kb, const ACBanisterSidePart& sp, double h, double (&pts)[14])
{
    if (!kb.m_prof_bar)
        return 0;
    const ProfileRecord* hp = kb.m_prof_handrail;
    const double top = h + sp.m_hhr_step;
    IDBarSectionInput in;
    in.bar = kb.m_prof_bar;
    in.lower = kb.m_prof_lower_boom;
    in.upper = kb.m_prof_upper_boom;
    in.handrail = hp;
    in.two_booms = kb.m_nbooms >= 2;
    in.filling_booms = (kb.m_fill & 2) != 0;
    in.upper_gap = kb.m_banister ? kb.m_banister->m_dbeamboom0[std::clamp(kb.m_side, 0, 1)] : 0.0;
    in.handrail_bottom = top - Height(hp);
    in.upper_centre = in.handrail_bottom - sp.m_upper_boom_dhandrail - Height(kb.m_prof_upper_boom) / 2.0;
    in.lower_centre = h + sp.m_lower_boom_dlnd + Height(kb.m_prof_lower_boom) / 2.0;
    IDBarEnd bottom, top_end;
    IDBarSectionEnds(kb, in, bottom, top_end);
    const double w = IDBarSectionWidth(*kb.m_prof_bar);
    return IDBarSectionOutline(-w / 2.0, w / 2.0, bottom, top_end, pts);
}

// Draws the section through the first flight's start on the far side of the origin from the
// flight. Here x counts 300 for the step edge, minus handrail, post, fill and foot bracket
// offsets. Also draws the pickable lateral distances and the tread line marker.
void ICGDIBanister::DrawCrossSection(KCGraphics* g, KIBanister& kb, const ICSideViewStair& st, int side)
{
    BCGDI& s = *m_gdi;
    const ACBanisterSidePart& sp = PartOf(*st.railing, side, 0);
    const int S = side ? 16 : 32;
    const double M = -m_dir;
    auto u = [&](double v) { return M * v; };
    const double h = HasPoints(sp.m_line) ? First(sp.m_line).z : 0.0;
    const double t = sp.m_step_d;
    const double xH = 300.0 - sp.m_dhr, xP = xH - sp.m_dhr_post, xF = xP - sp.m_post_fill_d,
                 xB = xP - sp.m_post_fb_d;
    const ProfileRecord* hp = kb.m_prof_handrail;
    const double hr_h = Height(hp);
    // A round post's width is taken as the larger of its profile width and its diameter.
    const double post_w = kb.m_prof_post ? std::max(GetProfileWidth(*kb.m_prof_post), kb.m_prof_post->m_kind == 5 ||
                                                                                         kb.m_prof_post->m_kind == 7
                                                                                     ? kb.m_prof_post->m_h
                                                                                     : 0.0)
                                         : 0.0;
    // The post runs from below the step's underside, by its two post distances, up to m_post_hr_dz
    // under the handrail.
    const double yD = h - t - sp.m_post_step_ds0 - sp.m_post_step_dl;
    const double top = h + sp.m_hhr_step;
    const double yG = top - hr_h - sp.m_post_hr_dz;
    s.m_dim_count = 0;
    auto rect = [&](double x0, double x1, double y0, double y1, std::uint32_t outline, std::uint32_t fill) {
        const double a = u(x0), c = u(x1);
        const double pts[10] = {a, y0, c, y0, c, y1, a, y1, a, y0};
        s.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, outline, fill);
    };
    auto member = [&](const ProfileRecord* p, double x, double y, std::uint32_t colour) {
        if (!p || p->m_h <= 0.0)
            return;
        if (Round(p))
            s.DrawCircle(g, colour, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBlack, u(x), y, p->m_h / 2.0);
        else {
            const double w = std::max(GetProfileWidth(*p), 1.0);
            rect(x - w / 2.0, x + w / 2.0, y - p->m_h / 2.0, y + p->m_h / 2.0, kBlack, colour);
        }
    };
    // Post, handrail, booms, foot bracket, bars.
    if (post_w > 0.0)
        rect(xP - post_w / 2.0, xP + post_w / 2.0, yD, yG, kBlack, kSilver);
    member(hp, xH, top - hr_h / 2.0, KC_HANDRAIL);
    const double upper_c = top - hr_h - sp.m_upper_boom_dhandrail - Height(kb.m_prof_upper_boom) / 2.0;
    const double lower_c = h + sp.m_lower_boom_dlnd + Height(kb.m_prof_lower_boom) / 2.0;
    if (kb.m_nbooms == 2)
        member(kb.m_prof_upper_boom, xF, upper_c, KC_BLUE);
    if (kb.m_nbooms >= 1)
        member(kb.m_prof_lower_boom, xF, lower_c, KC_BLUE);
    if (kb.m_fb_valid)
        member(kb.m_prof_fb, xB, h + sp.m_fb_dlnd + Height(kb.m_prof_fb) / 2.0, KC_BLUE);
    if (kb.m_fill & 2) {
        const int n = std::clamp(sp.m_fill_nbeams, 0, 64);
        for (int i = 1; i <= n; ++i)
            member(kb.m_prof_bar, xF, lower_c + (upper_c - lower_c) * i / (n + 1), KC_BLUE);
    }
    if (kb.m_fill & 4) {
        // One vertical bar end-on, from the lower boom up to the upper boom or the handrail,
        // notched onto round neighbours.
        double pts[14];
        const int corners = CrossSectionBar(kb, sp, h, pts);
        // Only X is shifted, and corners + 1 points are mapped so the closing point moves with the
        // rest.
        for (int i = 0; i < corners + 1; ++i)
            pts[2 * i] = u(xF + pts[2 * i]);
        if (corners >= 4)
            s.DrawPolygon(g, pts, corners + 1, BCGDI_OUTLINE, -1, 0, kBlack, 0);
    }
    // A piece of the first step.
    {
        const double pts[10] = {u(500.0), h, u(300.0), h, u(300.0), h - t, u(500.0), h - t, u(500.0), h};
        s.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kSilver, kSilver);
        s.DrawPolyline(g, pts, 4, 0, kBlack);
    }
    // The lateral distances, each a hint that opens its edit.
    auto hint = [&](int code, double x1, double x2, double y, double value, int direction, double distance,
                    const char16_t* tooltip) {
        s.m_pending_text = tooltip;
        const double a = u(x1), c = u(x2);
        s.AddHorzDim(code, BCGDI_OUTLINE | BCGDI_HIT, s.m_hover_id == code ? KC_RED : KC_BLUE, direction, distance,
                     std::min(a, c), std::max(a, c), y, value, 0);
        s.m_pending_text = nullptr;
    };
    hint(S + 7 + 26 * 256, xP, xH, top, sp.m_dhr_post, 1, 200.0, kHandrailPost);
    hint(S + 7 + 25 * 256, xH, 300.0, top, sp.m_dhr, 1, 400.0, kHandrailStep);
    s.m_pending_text = kHandrailPostUp;
    {
        const int code = S + 7 + 27 * 256;
        s.AddVertDim(code, BCGDI_OUTLINE | BCGDI_HIT, s.m_hover_id == code ? KC_RED : KC_BLUE, m_dir, 200.0,
                     u(xP - post_w / 2.0), yG, std::max(top - hr_h, yG + 1e-3), sp.m_post_hr_dz);
    }
    s.m_pending_text = nullptr;
    if (kb.m_fb_valid)
        hint(S + 7 + 29 * 256, xB, xP, yD, sp.m_post_fb_d, -1, 400.0, kFootPost);
    hint(S + 7 + 28 * 256, xF, xP, yD, sp.m_post_fill_d, -1, 200.0, kFillPost);
    s.DrawDimensionsApart(g, kDimRows);

    // The marker over the line the treads are drawn along: a click moves it on.
    if (st.railing->m_type != 0) {
        // Indexed by m_option as validated by ValidateSectionLine; the value is clamped to 0..4
        // before use.
        const double v_of[5] = {300.0, xH, xP, xF, xB};
        const double x = u(v_of[std::clamp(m_option, 0, 4)]);
        const std::uint32_t colour = s.m_hover_id == KC_HIT_OPTION ? KC_RED : kMarker;
        const double tri[8] = {x, yG + 800.0, x - 100.0, yG + 950.0, x + 100.0, yG + 950.0, x, yG + 800.0};
        s.DrawPolygon(g, tri, 4, BCGDI_OUTLINE | BCGDI_FILL | BCGDI_HIT, KC_HIT_OPTION, 0, kBlack, colour);
        s.DrawLine(g, Between(x, yG + 800.0, x, 0.0), 1, colour);
    }
}
