// The dimensions of the floor plan of stairs of kinds 1000 and 2000: plan dimensions with the
// landing angles and landing heights, walking-line, side-line and construction dimensions. All
// are length dimensions on layer 6 without a text of their own (the renderers write the
// measured length); distances are paper millimetres.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawdata/IDPlanRecord.h"
#include "drawdata/IDStairData.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

// Adds the dimensions of a stair floor plan to a drawing block. Every line is read from an
// IDPlanRecord, and most pass through Dim, which adds a length dimension on the floor-plan
// dimension layer; the landing angles are arc dimensions. The sign of the record's direction m_dir
// chooses the side each dimension stands on. AddPlanDimensions draws the plan, flight, wall and
// wall-distance lines, the landing angles, the landing heights for kinds other than 1000 and the
// overall construction lines. The walking-line, side-line and construction methods are separate
// entry points, and each returns at once on a null block.
constexpr int kLayer = ID_LAYER_FLOORPLAN_DIM;
constexpr double kPi = std::numbers::pi;
// The distance of the walking line's segment texts: 8/3 in single precision.
constexpr float kSegmentDistance = 8.0f / 3.0f;

// Builds a free line from two points. Its m_length is what the callers test before they add a
// dimension.
BCLine Between(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// A flight line moved sideways by -d times its dimension distance when that is positive.
BCLine FlightLine(const IDPlanRecord& plan, int f)
{
    BCLine l;
    l.CopyGeometry(plan.m_flight_lines[f]);
    const double dist = plan.m_flight_dim_distance[f];
    if (dist > 0.0)
        l.MoveParallel(-plan.m_dir * dist);
    return l;
}

// The 1e-6 tolerance lets a wall dimension be skipped when it would only repeat a flight dimension
// of the same length.
bool LengthsDiffer(const BCLine& a, const BCLine& b) { return std::fabs(a.m_length - b.m_length) > 1e-6; }

}  // namespace

// With text_only 0 the caller's line goes straight to AddDimLen. Otherwise a copy carries
// m_user_i2 = 1, so the flag is never set on the record's own line.
void IDStairData::Dim(BCDrawBlock* block, const BCLine& line, int side, float distance, BCDrawStyle* style,
                      int text_only)
{
    if (!text_only) {
        block->AddDimLen(kLayer, side, 0.0f, distance, nullptr, style, &line);
        return;
    }
    BCLine mark;
    mark.CopyGeometry(line);
    mark.m_user_i2 = 1;
    block->AddDimLen(kLayer, side, 0.0f, distance, nullptr, style, &mark);
}

// The order is fixed: line a, line b, then the side lines b and a when asked, and last the gap
// from a's end to b's start. The gap is therefore dimensioned even when with_side_lines is 0.
void IDStairData::AddOverallConstruction(BCDrawBlock* block, const IDPlanRecord& plan, int k, int side,
                                         float distance, BCDrawStyle* style, int with_side_lines)
{
    const BCLine& a = plan.m_construction_dim_lines_a[k];
    const BCLine& b = plan.m_construction_dim_lines_b[k];
    Dim(block, a, side, distance, style);
    Dim(block, b, side, distance, style);
    if (with_side_lines) {
        Dim(block, plan.m_side_dim_lines_b[k], side, distance, style);
        Dim(block, plan.m_side_dim_lines_a[k], side, distance, style);
    }
    Dim(block, Between(a.m_x2, a.m_y2, b.m_x1, b.m_y1), side, distance, style);
}

// Distances step outwards so that rows don't meet: plan lines at 8, flight sides and wall
// distances at 13, the first flight at 18 and its wall at 23. Later flights stand at 8 for kind
// 1000 and at 13 otherwise.
void IDStairData::AddPlanDimensions(BCDrawBlock* block, const IDPlanRecord& plan)
{
    if (!block)
        return;
    const int d = plan.m_dir;
    const int nf = plan.m_flight_count;
    const bool kind1000 = plan.m_kind == 1000;
    BCDrawStyle* st = m_text_25_extra;
    const BCLine* pl = plan.m_plan_dim_lines;

    if (kind1000) {
        BCLine first;
        // Kind 1000 moves the first plan line out by the first flight's dimension distance, as
        // FlightLine does, but into the local copy first.
        first.CopyGeometry(pl[0]);
        if (plan.m_flight_dim_distance[0] > 0.0)
            pl[0].CopyParallel(-d * plan.m_flight_dim_distance[0], first);
        Dim(block, first, -d, 8, st);
        if (pl[1].m_length > 0.1)
            Dim(block, pl[1], -d, 8, st);
        if (plan.m_plan_dim_present[2] && pl[2].m_length > 0.1)
            Dim(block, pl[2], d, 8, st);
    }
    if (plan.m_plan_dim_present[3])
        Dim(block, pl[3], d, 8, st);
    if (plan.m_plan_dim_present[4])
        Dim(block, pl[4], d, 8, st);
    if (pl[5].m_length > 0.5)
        Dim(block, pl[5], d, 8, st);

    // Flights, walls, flight sides and wall distances; the later flight lines of kind 2000 lie
    // further out.
    const float later = kind1000 ? 8.0f : 13.0f;
    Dim(block, FlightLine(plan, 0), d, 18, st);
    // The wall line is dimensioned only when its length differs from the flight's, and it stands
    // at 23, beyond the flight at 18.
    if (LengthsDiffer(plan.m_wall_lines[0], plan.m_flight_lines[0]))
        Dim(block, plan.m_wall_lines[0], d, 23, st);
    Dim(block, plan.m_flight_side_lines[0], d, 13, st);
    if (plan.m_walls_present)
        Dim(block, plan.m_wall_distance_lines[0], d, 13, st);
    // The landing angle between two wall lines: the first turned back square at its end, the
    // second square at its start.
    auto landing_angle = [&](int f) {
        BCLine a, b;
        a.CopyGeometry(plan.m_wall_lines[f]);
        a.Reverse();
        a.Rotate(-d * kPi / 2.0);
        a.Reverse();
        b.CopyGeometry(plan.m_wall_lines[f + 1]);
        b.Rotate(d * kPi / 2.0);
        block->AddDimArc2(kLayer, &a, &b, -d, 0.0f, 13.0f, nullptr, st);
    };
    if (nf >= 2) {
        Dim(block, FlightLine(plan, 1), d, later, st);
        if (LengthsDiffer(plan.m_wall_lines[1], plan.m_flight_lines[1]))
            Dim(block, plan.m_wall_lines[1], d, 13, st);
        Dim(block, plan.m_flight_side_lines[2], -d, 13, st);
        if (plan.m_walls_present) {
            BCLine w;
            w.CopyGeometry(plan.m_wall_distance_lines[nf - 1]);
            w.Reverse();
            Dim(block, w, d, 13, st);
        }
        landing_angle(0);
    }
    if (nf == 3) {
        Dim(block, FlightLine(plan, 2), d, later, st);
        if (LengthsDiffer(plan.m_wall_lines[2], plan.m_flight_lines[2]))
            Dim(block, plan.m_wall_lines[2], d, 13, st);
        Dim(block, plan.m_flight_side_lines[1], d, 13, st);
        if (plan.m_walls_present)
            Dim(block, plan.m_wall_distance_lines[1], d, 13, st);
        landing_angle(1);
    }

    if (!kind1000)
        AddLandingHeights(block, plan);

    // Construction types above 2 get no overall lines. Entry nf-1 is the last flight, placed on
    // the -d side: entry 1 with two flights, entry 2 with three, where entry 1 is added just
    // before it.
    if (plan.m_construction_type <= 2) {
        AddOverallConstruction(block, plan, 0, d, 8, st, 1);
        if (nf == 3)
            AddOverallConstruction(block, plan, 1, d, 8, st, 1);
        if (nf >= 2)
            AddOverallConstruction(block, plan, nf - 1, -d, 8, st, 1);
    }
}

void IDStairData::AddLandingHeights(BCDrawBlock* block, const IDPlanRecord& plan)
{
    // Shape 0 draws nothing. One or two flights draw whatever the other shape values are. With
    // three flights only shapes 3 to 6 draw anything.
    const int shape = plan.m_landing_shape;
    if (shape == 0)
        return;
    const int d = plan.m_dir;
    const int nf = plan.m_flight_count;
    BCDrawStyle* st = m_text_25_extra;
    const BCLine* a = plan.m_landing_dim_lines_a;
    const BCLine* b = plan.m_landing_dim_lines_b;
    // A landing height at (x, y) on the line from (x1, y1) to (x2, y2): where it would stand on a
    // number or another height, the nearest clear place along that line or beside it.
    auto height_on = [&](int i, double x, double y, double x1, double y1, double x2, double y2) {
        // Each height is a boxed, centred text. If the block does not add it, nothing is placed.
        // The new text is the last entry of the block's list, and PlaceLabel may then slide it up
        // to half the run either way.
        const std::u16string text = KCFormatString(u"Höhe: %s", FormatLength(plan.m_landing_height[i]));
        if (!block->AddTextCenterBox(kLayer, x, y, m_text_25, text.c_str()))
            return;
        auto* label = static_cast<BCDrawTextLeft*>(block->m_list[block->m_count - 1]);
        const double run = std::hypot(x2 - x1, y2 - y1);
        if (run > 1e-6)
            PlaceLabel(block, label, x, y, (x2 - x1) / run, (y2 - y1) / run, 0.5 * run, kLayer, m_pen_c7_w018, 0);
    };
    // A free height gets a horizontal run of length 1, so its reach is 0.5 either way.
    auto height = [&](int i, double x, double y) { height_on(i, x, y, x, y, x + 1.0, y); };
    // The landing edge after flight k: between the ends of its two flight lines.
    auto edge = [&](int i, int k) {
        const BCLine& a = plan.m_flight_lines[k];
        const BCLine& b = plan.m_flight_lines_b[k];
        height_on(i, (a.m_x2 + b.m_x2) / 2.0, (a.m_y2 + b.m_y2) / 2.0, a.m_x2, a.m_y2, b.m_x2, b.m_y2);
    };
    // A b line is dimensioned only above the threshold. With two or three flights the threshold is
    // the matching a line plus 1: for a[0] of 1200, b[0] must exceed 1201.
    auto dim_if_longer = [&](const BCLine& l, double than) {
        if (l.m_length > than)
            Dim(block, l, d, 8, st);
    };
    if (nf == 1) {
        height(0, (plan.m_walking_line_end[0][0] + plan.m_landing_points[1][0]) / 2.0,
               (plan.m_walking_line_end[0][1] + plan.m_landing_points[1][1]) / 2.0);
        // With one flight the threshold is a fixed 1.0, and the height stands midway between the
        // walking line's end and landing point 1.
        dim_if_longer(b[0], 1.0);
        dim_if_longer(b[1], 1.0);
        Dim(block, a[0], d, 8, st);
        Dim(block, a[1], d, 8, st);
    } else if (nf == 2) {
        edge(0, 0);
        dim_if_longer(b[0], a[0].m_length + 1.0);
        dim_if_longer(b[1], a[1].m_length + 1.0);
        Dim(block, a[0], d, 8, st);
        Dim(block, a[1], d, 8, st);
    } else if (shape == 6) {
        edge(0, 0);
        edge(1, 1);
        dim_if_longer(b[0], a[0].m_length + 1.0);
        dim_if_longer(b[1], a[1].m_length + 1.0);
        // Shape 6 compares b[2] with a[3], and it dimensions all four a lines.
        dim_if_longer(b[2], a[3].m_length + 1.0);
        for (int i = 0; i < 4; ++i)
            Dim(block, a[i], d, 8, st);
    } else if (shape >= 3 && shape <= 5) {
        // Shapes 3 and 4 mark the landing edge after flight 0 or after flight 1. Shape 5 puts the
        // height midway between the first flight's end and the start of b[1].
        if (shape == 3)
            edge(0, 0);
        else if (shape == 4)
            edge(0, 1);
        else
            height(0, (plan.m_flight_lines[0].m_x2 + b[1].m_x1) / 2.0, (plan.m_flight_lines[0].m_y2 + b[1].m_y1) / 2.0);
        dim_if_longer(b[0], a[0].m_length + 1.0);
        dim_if_longer(b[1], a[1].m_length + 1.0);
        Dim(block, a[0], d, 8, st);
        Dim(block, a[1], d, 8, st);
    }
}

void IDStairData::AddWalkingLineDimensions(BCDrawBlock* block, const IDPlanRecord& plan)
{
    if (!block)
        return;
    const int d = plan.m_dir;
    // Each walking-line dimension line stands at 18. Each segment of the first walking line then
    // gets a text-only mark at 8/3, so a walking line with fewer than two points adds no segments.
    for (const BCLine& l : plan.m_walking_line_dim_lines)
        Dim(block, l, d, 18, m_text_25_extra);
    const BCArcLine* wl = plan.m_walking_lines[0];
    if (!wl)
        return;
    for (int i = 1; i < wl->m_point_cnt; ++i) {
        const BCArcLinePoint& p = wl->m_points[i - 1];
        const BCArcLinePoint& q = wl->m_points[i];
        Dim(block, Between(p.x, p.y, q.x, q.y), d, kSegmentDistance, m_text_25_extra, 1);
    }
}

void IDStairData::AddSideLineDimensions(BCDrawBlock* block, const IDPlanRecord& plan)
{
    if (!block)
        return;
    const int d = plan.m_dir;
    const int nf = plan.m_flight_count;
    for (int s = 0; s < 2; ++s) {
        const BCArcLine* line = s == 0 ? plan.m_side_line_1 : plan.m_side_line_2;
        if (!line)
            continue;
        // The turns where a segment is split: the first element that turns, with three flights
        // also the second.
        int found[2] = {-1, -1};
        // The turn search runs only with two or more flights. It also skips kind 1000's first side
        // line unless the inner radius exceeds 1, and a NaN radius skips it as well.
        const bool search = nf >= 2 && !(plan.m_kind == 1000 && s == 0 && !(plan.m_inner_r > 1.0));
        if (search) {
            int count = 0;
            // Elements with a nonzero a count as turns. The first one is kept, or the first two
            // with three flights; -1 means none was found.
            for (int j = 0; j < line->m_cnt && count < (nf == 3 ? 2 : 1); ++j)
                if (line->m_elements[j].a != 0.0)
                    found[count++] = j;
        }
        // A segment whose points lie on elements e1 and e2 is split at the end point of the first
        // found turn j with e1 <= j < e2. Only that one split is made: with points on elements 0
        // and 4 and found {2, 3}, only element 2 splits it. Pieces of 1e-6 or less are dropped.
        auto segment = [&](double x1, double y1, int e1, double x2, double y2, int e2) {
            for (int j : found) {
                if (j >= 0 && j >= e1 && j < e2) {
                    const BCArcLineElement& e = line->m_elements[j];
                    const BCLine a = Between(x1, y1, e.ex, e.ey);
                    const BCLine b = Between(e.ex, e.ey, x2, y2);
                    if (a.m_length > 1e-6)
                        Dim(block, a, d, 8, m_text_25_extra);
                    if (b.m_length > 1e-6)
                        Dim(block, b, d, 8, m_text_25_extra);
                    return;
                }
            }
            const BCLine whole = Between(x1, y1, x2, y2);
            if (whole.m_length > 1e-6)
                Dim(block, whole, d, 8, m_text_25_extra);
        };
        const BCArcLinePoint* p = line->m_points;
        for (int k = 1; k < line->m_point_cnt; ++k)
            segment(p[k - 1].x, p[k - 1].y, p[k - 1].elem, p[k].x, p[k].y, p[k].elem);
        // The tail from the last point to the line's end uses m_cnt as its upper element bound, so
        // a turn past the last point still splits the tail.
        if (line->m_point_cnt > 0) {
            const BCArcLinePoint& last = p[line->m_point_cnt - 1];
            segment(last.x, last.y, last.elem, line->m_end_x, line->m_end_y, line->m_cnt);
        }
    }
}

void IDStairData::AddConstructionDimensions(BCDrawBlock* block, const IDPlanRecord& plan, int variant)
{
    if (!block)
        return;
    const int d = plan.m_dir;
    const int nf = plan.m_flight_count;
    // Kinds other than 1000 draw only the overall construction lines and ignore variant: entry 0
    // without side lines, the middle and last entries with them.
    if (plan.m_kind != 1000) {
        BCDrawStyle* st = m_text_25_extra;
        AddOverallConstruction(block, plan, 0, d, 8, st, 0);
        if (nf == 3)
            AddOverallConstruction(block, plan, 1, d, 8, st, 1);
        if (nf >= 2)
            AddOverallConstruction(block, plan, nf - 1, -d, 8, st, 1);
        return;
    }
    const int text_only = variant == 0 ? 1 : 0;
    const float dist = variant == 0 ? 0.0f : 8.0f;
    BCDrawStyle* st = variant == 0 ? m_text_18_extra : m_text_25_extra;
    if (plan.m_construction_type == 0 || plan.m_construction_type == 1) {
        for (int f = 0; f < nf; ++f) {
            // For construction types 0 and 1, each of a flight's two beam line sets is read
            // through its first entry, and a null first entry skips that set.
            for (const BCLine* const* lines : {plan.m_beam_lines_0[f], plan.m_beam_lines_1[f]}) {
                const BCLine* e = lines[0];
                if (!e)
                    continue;
                // A beam line without a point array counts as having no points, so it gets no
                // piece dimensions.
                const int np = e->m_points ? e->m_npoints : 0;
                auto part = [&](double x1, double y1, double x2, double y2) {
                    const BCLine l = Between(x1, y1, x2, y2);
                    if (l.m_length > 1e-6)
                        Dim(block, l, d, dist, st, text_only);
                };
                // Points are taken two apart, with start-to-first and last-to-end pieces added
                // after. For np 5 the pieces are p0-p2, p2-p4, start-p0 and p4-end.
                for (int k = 0; k + 2 < np; k += 2)
                    part(e->m_points[k].x, e->m_points[k].y, e->m_points[k + 2].x, e->m_points[k + 2].y);
                if (np > 0) {
                    part(e->m_x1, e->m_y1, e->m_points[0].x, e->m_points[0].y);
                    part(e->m_points[np - 1].x, e->m_points[np - 1].y, e->m_x2, e->m_y2);
                }
                // Variant 1 also dimensions the whole beam at 13, outside its pieces at 8.
                if (variant == 1 && e->m_length > 1e-6)
                    Dim(block, *e, d, 13, st);
            }
        }
    }
    if (variant == 1) {
        AddOverallConstruction(block, plan, 0, d, 8, st, 0);
        // With three flights the middle entry stands at 13; the first and last entries stand at 8,
        // the last on the -d side.
        if (nf == 3)
            AddOverallConstruction(block, plan, 1, d, 13, st, 0);
        if (nf >= 2)
            AddOverallConstruction(block, plan, nf - 1, -d, 8, st, 0);
    }
}
