// The railing in the floor plan of stairs of kinds 1000 and 2000: handrail band, posts, base
// plates and lateral mounts of both sides (layer 5).

#include <algorithm>
#include <cmath>

#include "drawdata/IDDrawHelpers.h"
#include "drawdata/IDHandrailBand.h"
#include "drawdata/IDStairData.h"
#include "geometry/KIBanister.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACBanisterSidePart.h"

using iddraw::Line;

namespace {

// Draws a stair's railing in plan onto a draw block, all on one layer. AddRailing needs both
// banisters bound, draws handrail band pieces 0 to 2 of each side, then each side's fixings and
// posts. A band is the handrail plan line widened to the profile's m_b and closed by two end
// lines. For each drawn flight, AddRailingSide draws either lateral mounts with optional base
// plates, or base plates with holes for mount types 17 and 18, and then the posts, skipping posts
// flagged POST_FLAG_NO_BODY.
constexpr int kLayer = ID_LAYER_FLOORPLAN_BANISTER;

// Draws a closed shape by joining each corner to the next and the fourth back to the first, so the
// corners must come in order around it.
void Rectangle(BCDrawBlock* block, const double (&x)[4], const double (&y)[4], BCDrawStyle* style)
{
    for (int i = 0; i < 4; ++i)
        Line(block, x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4], kLayer, style);
}

bool Skipped(const ACBanisterSidePart& sp, int i) { return (sp.m_posts[i].m_flags & POST_FLAG_NO_BODY) != 0; }

// Keeps loop indices into m_posts between 0 and BAN_MAX_POSTS - 1 even when m_nposts is negative
// or too large.
int Posts(const ACBanisterSidePart& sp) { return std::clamp(sp.m_nposts, 0, BAN_MAX_POSTS); }

}  // namespace

void IDStairData::AddRailing(BCDrawBlock* block, KIBanister& inner, KIBanister& outer)
{
    if (!block || !inner.m_bound || !outer.m_bound)
        return;
    for (int k = 0; k < 3; ++k) {
        AddHandrailBand(block, inner, k);
        AddHandrailBand(block, outer, k);
    }
    AddRailingSide(block, inner);
    AddRailingSide(block, outer);
}

void IDStairData::AddHandrailBand(BCDrawBlock* block, const KIBanister& side, int piece)
{
    if (!side.m_banister || !side.m_prof_handrail)
        return;
    BCArcLine line;
    line.AllocElements(16);
    double start = 0.0, end = 0.0;
    // The inner side asks for handrail side 1 and the outer for side 0; a piece whose plan line
    // can't be had draws nothing.
    if (!side.m_banister->GetHandrailPiecePlanLine(line, side.m_inner ? 1 : 0, piece, &start, &end))
        return;
    BCArcLine a, b;
    if (!IDHandrailBandSides(line, side.m_prof_handrail->m_b, start, end, a, b))
        return;
    block->AddArcLine(&a, kLayer, m_pen_c1);
    block->AddArcLine(&b, kLayer, m_pen_c1);
    Line(block, a.m_start_x, a.m_start_y, b.m_start_x, b.m_start_y, kLayer, m_pen_c1);
    Line(block, a.m_end_x, a.m_end_y, b.m_end_x, b.m_end_y, kLayer, m_pen_c1);
}

void IDStairData::AddRailingSide(BCDrawBlock* block, KIBanister& side)
{
    const ACBanisterSidePart* parts = side.m_sideparts;
    const ProfileRecord* post = side.m_prof_post;
    if (!parts || !post)
        return;
    const int mount = side.m_mount_type;
    const ProfileRecord* plate = side.m_prof_base_plate;
    const ProfileRecord* web = side.m_prof_footbridge;

    // Flight p is drawn only if p is below m_nflights and bit p of m_flight_mask is set, e.g. mask
    // 5 gives flights 0 and 2.
    for (int p = 0; p < 3; ++p) {
        if (p >= side.m_nflights || !(side.m_flight_mask & (1 << p)))
            continue;
        const ACBanisterSidePart& sp = parts[p];
        // Fixing parts.
        if (mount & 0x20) {
            // Bit 0x20 gives lateral mounts: each is a rectangle from the post position along
            // direction a, taken as (sin a, cos a), of half width m across direction f, optionally
            // continued by a base plate.
            double half_width = 0.0, f = 0.0, q = 0.0, half_depth = 0.0, a = 0.0;
            const int r = sp.GetPostMountOffsets(half_width, f, q, half_depth, a);
            if (r == -1)
                q += post->m_b;
            const double pl = (mount & 0x10) && plate ? plate->m_b : 0.0;
            // No mount is drawn when r is 0 or the plate is wider than |q|; otherwise the mount
            // fills |q| less the plate, e.g. r = -1, q = -120, post width 40 and pl = 10 give |q|
            // = 80 and l = 70.
            if (r != 0 && !(pl > std::fabs(q))) {
                double m = web ? web->m_b / 2.0 : 0.0;
                double s = half_depth;
                double l = std::fabs(q) - pl;
                // Types 36 and 53 start at the post itself, reach half the post's m_h to each side
                // and run half a post width further.
                if (mount == 36 || mount == 53) {
                    m = post->m_h / 2.0;
                    s = 0.0;
                    l = std::fabs(q) - pl + post->m_b / 2.0;
                }
                const double ua = std::sin(a), va = std::cos(a);
                const double uf = std::sin(f), vf = std::cos(f);
                for (int i = 0; i < Posts(sp); ++i) {
                    if (Skipped(sp, i))
                        continue;
                    double px = 0.0, py = 0.0;
                    if (!sp.GetPostPlanPos(i, px, py))
                        continue;
                    const double sx = px + s * ua, sy = py + s * va;
                    const double ex = sx + l * ua, ey = sy + l * va;
                    // Type 51 has no mount body, only the plate when bit 0x10 is set and a plate
                    // profile exists.
                    if (mount != 51) {
                        const double x[4] = {sx + m * uf, ex + m * uf, ex - m * uf, sx - m * uf};
                        const double y[4] = {sy + m * vf, ey + m * vf, ey - m * vf, sy - m * vf};
                        Rectangle(block, x, y, m_pen_c3_w018);
                    }
                    if ((mount & 0x10) && plate) {
                        const double hl = plate->m_extra_a / 2.0;
                        const double gx = ex + pl * ua, gy = ey + pl * va;
                        const double x[4] = {ex + hl * uf, gx + hl * uf, gx - hl * uf, ex - hl * uf};
                        const double y[4] = {ey + hl * vf, gy + hl * vf, gy - hl * vf, ey - hl * vf};
                        Rectangle(block, x, y, m_pen_c3_w018);
                    }
                }
            }
        } else if ((mount == 17 || mount == 18) && plate) {
            KCPointLine top, lower;
            // For type 18 the plate is corrected for slope only when GetSidePartLines returns 1.
            const bool lines = mount == 18 && side.GetSidePartLines(top, p, lower) == 1;
            for (int i = 0; i < Posts(sp); ++i) {
                if (Skipped(sp, i))
                    continue;
                double across = plate->m_h, along = plate->m_extra_a;
                double e1 = plate->m_extra_b;
                const double e2 = plate->m_extra_c;
                const int pattern = plate->m_hole_pattern;
                if (pattern == 2)
                    std::swap(across, along);
                if (lines) {
                    SidePartGeometry g;
                    g.m_line_b = &lower;
                    if (sp.GetPostSideOutline(i, g) == 0) {
                        // The slope angle is the height difference of the two edge ends over the
                        // post's m_h; the along size and its edge distance shrink by cos t, e.g. t
                        // = 0.3 gives a factor of about 0.955.
                        const double d = g.m_edge1.m_end.y - g.m_edge0.m_end.y;
                        const double t = std::atan2(d, post->m_h);
                        if (std::fabs(t) > 1e-6) {
                            along *= std::cos(t);
                            e1 *= std::cos(t);
                        }
                    }
                }
                double x[4], y[4];
                sp.GetPostOutlineSized(x, y, across, along, i);
                Rectangle(block, x, y, m_pen_c3_w018);
                double hx[4], hy[4];
                // Holes sit at corners of a rectangle inset by the edge distances: pattern 1 uses
                // corners 0 and 1 of one that is 1 across, pattern 2 corners 0 and 2 of one that
                // is 1 along, pattern 3 all four; any other pattern uses row 3 and gets no holes.
                static constexpr int kHoles[4][4] = {{0, 1, -1, -1}, {0, 2, -1, -1}, {0, 1, 2, 3}, {-1, -1, -1, -1}};
                int row = 3;
                if (pattern == 1) {
                    sp.GetPostOutlineSized(hx, hy, 1.0, along - 2.0 * e1, i);
                    row = 0;
                } else if (pattern == 2) {
                    sp.GetPostOutlineSized(hx, hy, across - 2.0 * e2, 1.0, i);
                    row = 1;
                } else if (pattern == 3) {
                    sp.GetPostOutlineSized(hx, hy, across - 2.0 * e2, along - 2.0 * e1, i);
                    row = 2;
                }
                for (int c : kHoles[row])
                    if (c >= 0)
                        block->AddCircle(kLayer, hx[c], hy[c], plate->m_hole_d / 2.0, m_pen_c3_w018);
            }
        }
        // Posts.
        const bool round = post->m_kind == 5 || post->m_kind == 7 || post->m_b <= 0.0;
        // Posts of kind 5 or 7, or without a positive width m_b, become circles of diameter m_h;
        // the others are drawn as their outline. A post whose position or outline can't be had is
        // left out.
        for (int i = 0; i < Posts(sp); ++i) {
            if (Skipped(sp, i))
                continue;
            if (round) {
                double px = 0.0, py = 0.0;
                if (sp.GetPostPlanPos(i, px, py))
                    block->AddCircle(kLayer, px, py, post->m_h / 2.0, m_pen_c1);
            } else {
                double x[4], y[4];
                if (sp.GetPostOutline(i, x, y))
                    Rectangle(block, x, y, m_pen_c1);
            }
        }
    }
}
