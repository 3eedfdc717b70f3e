// The measures of the plan drawer of stairs with winding steps: each a dimension of a floor-plan
// line with its German tooltip and, when the draw mode allows it, a region whose code names the
// measure (kind 2: measure number and flight; kinds 5 and 6: measured steps; 255: no pick).

#include <algorithm>
#include <cmath>

#include "geometry/KIFloorPlan.h"
#include "model/ACStair.h"
#include "views/design/ICGDIStair.h"
#include "views/design/KCHitCode.h"

namespace {

constexpr const char16_t* kShortStart = u"Verkürzung innen\r\nim Antritt";
constexpr const char16_t* kShortEnd = u"Verkürzung innen\r\nim Austritt";
constexpr const char16_t* kRunLength = u"Lauflänge (nur Stufen)";
constexpr const char16_t* kOuterLength = u"Aussenmaß inklusive\r\nHolme/Wangen";
constexpr const char16_t* kWallLength = u"Wandlänge";
constexpr const char16_t* kFirstOverhang = u"Überstand der ersten Stufe\r\nüber die Wand/Lochkante";
constexpr const char16_t* kWidth = u"Laufbreite (Stufen)";
constexpr const char16_t* kWidthOver = u"Breite über Holme/Wangen";
constexpr const char16_t* kStepsWall = u"Abstand Stufen/Wand";
constexpr const char16_t* kWallBeam = u"Abstand zwischen Wand und Holm/Wange";
constexpr const char16_t* kStepBeam = u"Abstand Stufe/Holm";
constexpr const char16_t* kStepStringer = u"Abstand Stufe/Wange";
constexpr const char16_t* kBeamDistance = u"Holm-/Wangenabstand";
constexpr const char16_t* kAngle1 = u"1. Treppenwinkel";
constexpr const char16_t* kAngle2 = u"2. Treppenwinkel";
constexpr const char16_t* kFirstGoing = u"erster Auftritt";
constexpr const char16_t* kLastGoing = u"letzter Auftritt";
constexpr const char16_t* kInnerLimit = u"innere Begrenzung\r\nder Laufbreite";
constexpr const char16_t* kOuterLimit = u"äussere Begrenzung\r\nder Laufbreite";
constexpr const char16_t* kWLineDistance = u"Abstand der Lauflinie von\r\nder inneren Begrenzung\r\nder Laufbreite";
constexpr const char16_t* kExtension = u"Holmverlängerung";
constexpr const char16_t* kStepMeasure = u"Stufenmaß";
constexpr const char16_t* kRest = u"Restmaß";
constexpr const char16_t* kMeasureHere = u"nächste Stufe ab\r\nhier messen";

BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

}  // namespace

// Sets the dimension gap, distance and text size on the shared BCGDI, where they stay until the
// next call changes them. A region is made only when draw-mode bit 0x1 is set; the default mode 33
// (0x21) has it. The measure turns red only when it has a region, its code is not 255, and that
// code is the hovered id. Every call adds one record to m_hints, whether or not it made a region.
void ICGDIPlanDrawer::Hint(KCGraphics* g, const BCLine& line, int side, int code, double offset, double distance,
                           double text, std::uint32_t colour, const char16_t* tooltip)
{
    BCGDI& s = *m_gdi;
    s.m_dim_gap = static_cast<float>(offset);
    s.m_dim_distance = static_cast<float>(distance);
    s.m_dim_text_size = static_cast<float>(text);
    const int flags = (m_mode & 0x1) ? BCGDI_OUTLINE | BCGDI_HIT : BCGDI_OUTLINE;
    const bool hot = (flags & BCGDI_HIT) && code != KC_HIT_NO_PICK && code == s.m_hover_id;
    const std::uint32_t c = hot ? KC_RED : colour;
    // The tooltip is attached only to a measure with a region. It is cleared right after drawing
    // so that later drawing does not pick it up.
    s.m_pending_text = (flags & BCGDI_HIT) ? tooltip : nullptr;
    s.DrawDimension(g, line, nullptr, flags, code, side, hot ? 1 : 0, c);
    s.m_pending_text = nullptr;
    // The record keeps the colour actually drawn, red when hovered, and the tooltip pointer as it
    // is. The tooltips are string literals, which live for the whole run.
    m_hints.push_back({code, line.m_length, c, tooltip, (flags & BCGDI_HIT) ? 1 : 0});
}

// Angle measures use a fixed gap of 20, radius of 250 and text size of 18. Unlike Hint, no flags
// reach DrawAngleDimension, so regions are dropped afterwards instead of being left out while
// drawing.
void ICGDIPlanDrawer::AngleHint(KCGraphics* g, const BCLine& first, const BCLine& second, int code, int direction,
                                std::uint32_t colour, const char16_t* tooltip)
{
    BCGDI& s = *m_gdi;
    s.m_angle_gap = 20.0f;
    s.m_angle_radius = 250.0f;
    s.m_dim_text_size = 18.0f;
    const bool regions = (m_mode & 0x1) != 0;
    const bool hot = regions && code != KC_HIT_NO_PICK && code == s.m_hover_id;
    const std::uint32_t c = hot ? KC_RED : colour;
    const int regions_before = s.m_region_count;
    s.m_pending_text = regions ? tooltip : nullptr;
    s.DrawAngleDimension(g, first, second, direction, code, hot ? 1 : 0, c);
    s.m_pending_text = nullptr;
    // Resetting the region count discards any regions DrawAngleDimension added, while the drawn
    // arc stays.
    if (!regions)
        s.m_region_count = regions_before;  // drawn, but nothing to pick
    // The recorded length is the absolute angle difference, for example 90 for flights at 0 and
    // 90.
    m_hints.push_back({code, std::abs(second.m_angle - first.m_angle), c, tooltip, regions ? 1 : 0});
}

// The flight count is clamped to 1..3 and f is the last flight's index, so 5 flights give n 3 and
// f 2. A grey set makes every code 255, and so no measure can be picked.
void ICGDIPlanDrawer::PlanMeasures(KCGraphics* g, const KIFloorPlanBase& fp, const ICPlanMeasureSet& set)
{
    const int n = std::clamp(set.nflights, 1, 3);
    const int f = n - 1;
    const int d = set.dir >= 0 ? 1 : -1;
    const bool grey = set.grey;
    const std::uint32_t blue = grey ? KC_GREY : KC_BLUE;
    auto code = [grey](int measure, int index) { return grey ? KC_HIT_NO_PICK : KCMakeHitCode(2, measure, index); };
    // Lengths that follow from the steps only show what they are.
    const std::uint32_t length_colour = set.lengths_fixed ? KC_GREY : blue;
    // Only the flight lengths follow lengths_fixed. Widths, wall distances and angles keep the
    // set's own colour and codes.
    auto length_code = [&](int index) { return set.lengths_fixed ? KC_HIT_NO_PICK : code(1, index); };
    const bool walls = fp.m_walls_present != 0;
    const bool beam_outline = fp.m_under_steps != 0;  // the construction runs under the steps
    const double cw = fp.m_constr_width;
    const int type = fp.m_construction_type;
    // Without outer floor lines nothing is drawn and nothing is recorded.
    if (!fp.m_outer_fl)
        return;
    const BCLine* fl = fp.m_outer_fl;
    // With a construction beside the steps the outer measures stand on the outline moved by its
    // width; an outline that no longer has one straight per flight gives no measures at all.
    if (cw > 0.0 && fp.m_step_paths[1]) {
        const BCArcLine& side = *fp.m_step_paths[1];
        BCArcLine outline;
        outline.AllocElements(2 * side.GetCount() + 4);
        // Each flight gives one straight, with one arc between neighbours. Two flights give 3
        // elements, and (3+1)/2 = 2 matches n; any other count, or a failed parallel, ends the
        // measures before any is drawn.
        if (!side.CalcParallel(-d * cw, outline) || (outline.GetCount() + 1) / 2 != n)
            return;
    }

    // The start and end shortenings are picked as measures 9 and 10 with index 0.
    if (set.shortening[0])
        Hint(g, *set.shortening[0], d, code(9, 0), 5, 50, 18, blue, kShortStart);
    if (set.shortening[1])
        Hint(g, *set.shortening[1], d, code(10, 0), 5, 50, 18, blue, kShortEnd);
    // The run length stands just beyond the flight's wall distance, grey and not pickable.
    Hint(g, fl[0], d, KC_HIT_NO_PICK, fp.m_wall_dist[0] + 20, fp.m_wall_dist[0] + 100, 18, KC_GREY, kRunLength);
    // With a construction beside the steps and walls present, the grey outer length takes distance
    // 220. The pickable length then moves out to 340 and is labelled as the wall length.
    const bool outer_first = cw > 0.0 && walls;
    if (outer_first)
        Hint(g, fl[0], d, KC_HIT_NO_PICK, 20, 220, 18, KC_GREY, kOuterLength);
    const double length_distance = outer_first ? 340 : 220;
    Hint(g, fl[0], d, length_code(0), 20, length_distance, 18, length_colour, outer_first ? kWallLength : kOuterLength);
    if (walls && fp.m_wall_ends_present)
        Hint(g, fp.m_wall_end_along, d, KC_HIT_NO_PICK, 20, length_distance, 18, KC_GREY, kFirstOverhang);
    // The first flight's width is measure 2, index 0. The width over the construction is added
    // only when the construction does not run under the steps.
    Hint(g, fp.m_bottom_line, d, code(2, 0), 500, 600, 18, blue, kWidth);
    if (!beam_outline)
        Hint(g, fp.m_outer_cross_lines[0], d, KC_HIT_NO_PICK, 500, 720, 18, KC_GREY, kWidthOver);

    // The lines across the last flight run the same way as those across the first: their
    // measures stand on the other side, beyond the stair's end, not on its steps.
    auto across = [&](int k) { return k > 0 && k == f ? -d : d; };
    // The distances of a flight from its wall, and of the construction from the wall.
    auto wall_measures = [&](int k, double off4, double dist4, double off5, double dist5) {
        // Without walls a flight gets no wall measures. With the construction under the steps only
        // the steps-to-wall distance (measure 4) is drawn.
        if (!walls)
            return;
        const BCLine& cross = fp.m_wall_cross_lines[k];
        const int side = across(k);
        Hint(g, cross, side, code(4, k), off4, dist4, 18, blue, kStepsWall);
        if (beam_outline)
            return;
        const double wd = fp.m_wall_dist[k];
        // Construction width 60 against wall distance 40 gives a red overlap of 20, and the
        // in-wall label at the cross line's start. The 1e-3 minimum keeps equal widths from making
        // a zero-length measure.
        if (cw > wd) {
            // The construction reaches into the wall: the overlap in red.
            BCLine overlap(cross);
            overlap.SetLength(std::max(cw - wd, 1e-3));
            Hint(g, overlap, side, code(5, k), off5, dist5, 18, KC_RED, kWallBeam);
            m_gdi->AddLabel(cross.m_x1, cross.m_y1, KC_TEXT_IN_WALL, KC_LABEL);
        } else {
            BCLine rest(cross);
            // The reversals around SetLength shorten the line from the end opposite to the one the
            // overlap keeps. Wall distance 100 and width 60 leave a measure of 40.
            rest.Reverse();
            rest.SetLength(std::max(wd - cw, 1e-3));
            rest.Reverse();
            Hint(g, rest, side, code(5, k), off5, dist5, 18, blue, kWallBeam);
        }
    };
    // These distances are never pickable. Under the steps both profile lines are measured. Types 1
    // and 3 get only the inner one, with the beam or stringer tooltip, and other types get none.
    auto beam_distances = [&](int k, double off, double dist) {
        const int side = across(k);
        if (beam_outline) {
            Hint(g, fp.m_inner_profile_lines[k], side, KC_HIT_NO_PICK, off, dist, 18, KC_GREY, kBeamDistance);
            Hint(g, fp.m_outer_profile_lines[k], side, KC_HIT_NO_PICK, off, dist, 18, KC_GREY, kBeamDistance);
        } else if (type == 1 || type == 3) {
            Hint(g, fp.m_inner_profile_lines[k], side, KC_HIT_NO_PICK, off, dist, 18, KC_GREY,
                 type == 1 ? kStepBeam : kStepStringer);
        }
    };
    wall_measures(0, 120, 220, 20, 80);
    beam_distances(0, 300, 400);

    // A later flight gets its own run length only when it does not start where the one before
    // ends.
    for (int k = 1; k < n; ++k) {
        const BCLine& prev = fl[k - 1];
        if (std::hypot(fl[k].m_x1 - prev.m_x2, fl[k].m_y1 - prev.m_y2) > 1e-6)
            Hint(g, fl[k], d, KC_HIT_NO_PICK, fp.m_wall_dist[k] + 20, fp.m_wall_dist[k] + 100, 18, KC_GREY,
                 kRunLength);
    }
    if (n >= 2) {
        // Each flight's length carries its own flight index, so that a click opens that length.
        Hint(g, fl[f], d, length_code(f), 20, length_distance, 18, length_colour,
             outer_first ? kWallLength : kOuterLength);
        if (n == 3)
            Hint(g, fl[1], d, length_code(1), 20, length_distance, 18, length_colour,
                 outer_first ? kWallLength : kOuterLength);
        // The last flight's width stands on the far side (-d) and carries index f, so a click
        // edits that flight's width.
        Hint(g, fp.m_top_line, -d, code(2, f), 500, 600, 18, blue, kWidth);
        if (!beam_outline)
            Hint(g, fp.m_outer_cross_lines[f], -d, KC_HIT_NO_PICK, 500, 720, 18, KC_GREY, kWidthOver);
        wall_measures(f, 100, 200, 20, 80);
        beam_distances(f, 300, 400);
        if (n == 3) {
            // The middle flight's measures are pushed out to 700/800 so they stand clear of those
            // of the first and last flights.
            Hint(g, fp.m_middle_line, d, code(2, 1), 700, 800, 18, blue, kWidth);
            if (!beam_outline)
                Hint(g, fp.m_outer_cross_lines[1], d, KC_HIT_NO_PICK, 700, 920, 18, KC_GREY, kWidthOver);
            wall_measures(1, 350, 520, 350, 400);
            beam_distances(1, 500, 600);
        }
        // Each angle between the two flights its turn joins (the first and second turn angle).
        AngleHint(g, fl[0], fl[1], code(3, 0), d, blue, kAngle1);
        if (n == 3)
            AngleHint(g, fl[1], fl[2], code(3, 1), d, blue, kAngle2);
    }
}

// A missing stair, or a direction of 0 or more, counts as direction 1. The first going is pickable
// as measure 11.
void ICGDIStair::WalkingLineMeasures(KCGraphics* g, const KIFloorPlan& fp)
{
    const int d = fp.m_stair && fp.m_stair->m_info.m_direction < 0 ? -1 : 1;
    if (fp.m_first_step_present)
        Hint(g, fp.m_first_step_line, d, KCMakeHitCode(2, 11), 20, 200, 18, KC_BLUE, kFirstGoing);
    const bool end = fp.m_wline_end_present != 0;
    // Without a walking-line end neither the last going nor its rest is drawn, but the limits
    // still are.
    LastGoingAndLimits(g, fp, end ? &fp.m_last_point_line : nullptr, end ? &fp.m_wline_end_line : nullptr, d);
    Hint(g, fp.m_wline_dist_line, d, KCMakeHitCode(2, 8), 100, 200, 18, KC_BLUE, kWLineDistance);
}

void ICGDIPlanDrawer::LastGoingAndLimits(KCGraphics* g, const KIFloorPlanBase& fp, const BCLine* last_going,
                                         const BCLine* rest, int d)
{
    if (last_going)
        Hint(g, *last_going, d, KCMakeHitCode(2, 12), 20, 200, 18, KC_BLUE, kLastGoing);
    // A rest of 0.5 or less is left out. A longer one is grey, not pickable and has no tooltip.
    if (rest && rest->m_length > 0.5)
        Hint(g, *rest, d, KC_HIT_NO_PICK, 20, 200, 18, KC_GREY, nullptr);
    LimitMeasures(g, fp, d, 18);
}

void ICGDIPlanDrawer::LimitMeasures(KCGraphics* g, const KIFloorPlanBase& fp, int d, double text)
{
    // Both limits are measure 7; index 0 picks the inner limit and index 3 the outer.
    Hint(g, fp.m_inner_limit_line, d, KCMakeHitCode(2, 7, 0), 120, 220, text, KC_BLUE, kInnerLimit);
    Hint(g, fp.m_outer_limit_line, d, KCMakeHitCode(2, 7, 3), 120, 220, text, KC_BLUE, kOuterLimit);
}

// Draw-mode bit 0x10 greys these measures and removes their codes. Inner profile lines take index
// k and outer ones k+3, so three flights use 0..2 and 3..5.
void ICGDIPlanDrawer::ConstructionMeasures(KCGraphics* g, const KIFloorPlanBase& fp, const ACConstr& c, int nflights,
                                           int dir)
{
    const int n = std::clamp(nflights, 1, 3);
    const int f = n - 1;
    const int d = dir >= 0 ? 1 : -1;
    const bool grey = (m_mode & 0x10) != 0;
    const std::uint32_t colour = grey ? KC_GREY : KC_BLUE;
    auto code = [grey](int measure, int index) { return grey ? KC_HIT_NO_PICK : KCMakeHitCode(2, measure, index); };
    const int type = fp.m_construction_type;
    const bool beam_outline = fp.m_under_steps != 0;
    if (type == 1 || type == 3) {
        Hint(g, fp.m_inner_profile_lines[0], d, code(6, 0), 300, 400, 18, colour,
             type == 1 ? kStepBeam : kStepStringer);
    } else if (beam_outline) {
        Hint(g, fp.m_inner_profile_lines[0], d, code(6, 0), 300, 400, 18, colour, kBeamDistance);
        Hint(g, fp.m_outer_profile_lines[0], d, code(6, 3), 300, 400, 18, colour, kBeamDistance);
        if (n >= 2) {
            // Across the last flight: beyond the stair's end, as its width.
            Hint(g, fp.m_inner_profile_lines[f], -d, code(6, f), 300, 400, 18, colour, kBeamDistance);
            Hint(g, fp.m_outer_profile_lines[f], -d, code(6, f + 3), 300, 400, 18, colour, kBeamDistance);
        }
        if (n == 3) {
            Hint(g, fp.m_inner_profile_lines[1], d, code(6, 1), 500, 600, 18, colour, kBeamDistance);
            Hint(g, fp.m_outer_profile_lines[1], d, code(6, 4), 500, 600, 18, colour, kBeamDistance);
        }
    }
    // The beam extensions at the landings stay pickable.
    if (beam_outline || type == 1) {
        // There is one extension per landing between flights, and an owner below 0 means that
        // landing has none. A zero length is raised to 0.001 so the measure can still be drawn and
        // picked.
        for (int k = 0; k < n - 1; ++k) {
            if (c.m_ext_owner[k] < 0)
                continue;
            BCLine ext(c.m_ext_c[k]);
            if (ext.m_length < 1e-3)
                ext.SetLength(0.001);
            Hint(g, ext, d, KCMakeHitCode(2, 19, k), 50, 100, 18, KC_BLUE, kExtension);
        }
    }
}

// Outside editing the limits are drawn with text size 12, and the measured pieces are drawn grey.
void ICGDIStair::StepMeasuring(KCGraphics* g, const KIFloorPlan& fp, bool for_editing)
{
    const int d = fp.m_stair && fp.m_stair->m_info.m_direction < 0 ? -1 : 1;
    if (!for_editing)
        LimitMeasures(g, fp, d, 12);
    // The measured steps lie on the two sides' step points (inner first).
    const BCArcLine* paths[2] = {fp.m_step_paths[0], fp.m_step_paths[1]};
    if (!paths[0] || !paths[1])
        return;
    // Both sides are cut to the shorter point count, so inner piece i and outer piece i are
    // measured together. For example, 8 and 10 points give 7 pieces on each side.
    const int shorter = std::min(paths[0]->m_point_cnt, paths[1]->m_point_cnt);
    for (int s = 0; s < 2; ++s) {
        const BCArcLine& limit = *paths[s];
        // Kind 5 is the inner side and kind 6 the outer side. The inner side's measures stand on
        // -d and the outer side's on d.
        const int kind = 5 + s;
        const int side = s == 0 ? -d : d;
        const int pts = shorter;
        // The measured pieces: clickable with their step while editing, grey otherwise.
        for (int i = 0; i + 1 < pts; ++i) {
            const BCLine piece = Between(limit.m_points[i].x, limit.m_points[i].y, limit.m_points[i + 1].x,
                                         limit.m_points[i + 1].y);
            if (for_editing)
                Hint(g, piece, side, KCMakeHitCode(kind, i, 0), 10, 30, 12, KC_BLUE, kStepMeasure);
            else
                Hint(g, piece, side, KC_HIT_NO_PICK, 10, 30, 12, KC_GREY, kStepMeasure);
        }
        // Editing shows only the pieces. An empty side gets no start marker.
        if (for_editing || limit.m_point_cnt == 0)
            continue;
        // From the measuring start on: the next step and the rest of the side.
        int& start = m_meas[s];
        // The start is kept within the side's points and raised to at least the last shared point.
        // With 8 shared points it becomes at least 7, and the value is written back to m_meas for
        // the next paint.
        start = std::clamp(start, 0, std::max(0, limit.m_point_cnt - 1));
        start = std::max(start, std::max(0, pts - 1));
        const BCArcLinePoint& p = limit.m_points[start];
        m_gdi->AddLabel(p.x, p.y, kMeasureHere, KC_LABEL);
        // The next step from the start is pickable with second 0x85 when the side has a point
        // beyond the start.
        if (start + 1 < limit.m_point_cnt) {
            const BCArcLinePoint& q = limit.m_points[start + 1];
            Hint(g, Between(p.x, p.y, q.x, q.y), side, KCMakeHitCode(kind, start, 0x85), 10, 30, 18, KC_BLUE,
                 kStepMeasure);
        }
        // The rest runs from the start point to the side's end point. It is drawn only when longer
        // than 1e-3.
        const BCLine rest = Between(p.x, p.y, limit.m_end_x, limit.m_end_y);
        if (rest.m_length > 1e-3)
            Hint(g, rest, side, KCMakeHitCode(kind, 2), 10, 30, 18, KC_BLUE, kRest);
    }
}
