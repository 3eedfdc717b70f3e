// The railing side view ("Geländer-Seitenansicht") of stairs of every kind:
// every railing piece unrolled into one plane, each part of it drawn from the parts model at its
// station along the railing and turned by its slope, the stringers and beams under it, the post
// chain, the overall length and the handrail slope, and the position numbers.
//
// Parts-model keys of railing locations: key 1 the flight, key 2 the side (0 outer, 1 inner); the
// first station is where the part starts along the railing part of its side and flight, measured
// from that flight's start, so one block holds the railing of one side and flight (a handrail
// running on over several flights is drawn flight by flight); a filling bar's values are its
// segment, its index in the segment and the clear gap.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/geometry/KCPointLine.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "geometry/KISpiralStairAccess.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "geometry/KIStairAccess.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int32_t kLayerStair = 23;
constexpr std::int32_t kLayerDim = 24;
constexpr std::int32_t kLayerPosNr = 11;
constexpr std::int32_t kLayerPlaced = 8;

// Outline layer of each railing part kind (1 handrail ... 10 bridge).
constexpr std::int32_t kPartLayer[11] = {0, 17, 21, 18, 19, 20, 20, 20, 22, 32, 33};

void SideDim(BCDrawBlock* block, BCDrawStyle* style, double offset, double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    block->AddDimLen(kLayerDim, 1, 0.0f, static_cast<float>(offset), nullptr, style, &l);
}

struct Post {
    double x, y, w;
};

// The treads under a railing piece of the flight: the railing's step line of the side (1 inner)
// taken in pairs of points (front and rear end of a tread), each pair measured from the line's
// start along the plan direction to its rear end, down by the step thickness t.
void AddRailingTreads(IDStairDataGeneral& d, BCDrawBlock* block, const ACBanister* railing, int side, int flight,
                      double t)
{
    KCPointLine lines[3];
    if (!railing || flight < 0 || flight > 2 ||
        railing->GetSideStepLines(side != 0 ? 1 : 0, lines[0], lines[1], lines[2], 0.0, 0.0, 0.0) < 0)
        return;
    const KCPointLine& line = lines[flight];
    const double x0 = line.m_x1, y0 = line.m_y1;
    for (int k = 0; k + 1 < line.m_npoints; k += 2) {
        const BCLinePoint& a = line.m_points[k];
        const BCLinePoint& b = line.m_points[k + 1];
        double ax = a.x - x0, ay = a.y - y0, bx = b.x - x0, by = b.y - y0;
        const double r = std::hypot(bx, by);
        if (r >= 1e-6) {
            const double c = bx / r, sn = by / r;
            const double tx = ax * c + ay * sn;
            ay = ay * c - ax * sn;
            ax = tx;
            bx = r;
            by = 0.0;
        }
        BCArcLine tread;
        tread.AllocElements(8);
        tread.SetStart(ax, a.z, 0.0);
        tread.LineTo(bx, b.z);
        tread.LineTo(bx, b.z - t);
        tread.LineTo(ax, a.z - t);
        tread.LineTo(ax, a.z);
        block->AddArcLine(&tread, kLayerStair, d.m_pen_c9_filled);
    }
}

// A position number to be written at a member: the member's start (station, height), slope and
// length in the side view.
struct Label {
    double station, z, slope, length;
    const char16_t* text;
};

// The band the page renderer draws round a boxed position number of text height h at (x, y).
IDTextBox LabelBand(const char16_t* text, double x, double y, double h)
{
    const double hw = static_cast<double>(KCTextLength(text, BC_DRAW_TEXT_CAP) / 2 + 1) * h * 0.8, hh = h * 0.5;
    IDTextBox b;
    const double xs[4] = {x - hw, x + hw, x + hw, x - hw}, ys[4] = {y - hh, y - hh, y + hh, y + hh};
    std::copy(xs, xs + 4, b.x);
    std::copy(ys, ys + 4, b.y);
    return b;
}

// 1 when the segment crosses the box grown by `margin` (a separating axis test).
bool SegmentCrossesBox(const BCLine& l, const IDTextBox& box, double margin)
{
    IDTextBox grown = box;
    double cx = 0.0, cy = 0.0;
    for (int k = 0; k < 4; ++k)
        cx += box.x[k] / 4.0, cy += box.y[k] / 4.0;
    for (int k = 0; k < 4; ++k) {
        const double dx = box.x[k] - cx, dy = box.y[k] - cy, r = std::hypot(dx, dy);
        if (r > 0.0)
            grown.x[k] += dx / r * margin, grown.y[k] += dy / r * margin;
    }
    IDTextBox seg;
    seg.x[0] = seg.x[3] = l.m_x1, seg.y[0] = seg.y[3] = l.m_y1;
    seg.x[1] = seg.x[2] = l.m_x2, seg.y[1] = seg.y[2] = l.m_y2;
    const auto apart = [&](double nx, double ny) {
        double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
        for (int j = 0; j < 4; ++j) {
            const double va = grown.x[j] * nx + grown.y[j] * ny, vb = seg.x[j] * nx + seg.y[j] * ny;
            a0 = std::min(a0, va), a1 = std::max(a1, va), b0 = std::min(b0, vb), b1 = std::max(b1, vb);
        }
        return a1 <= b0 || b1 <= a0;
    };
    for (int k = 0; k < 4; ++k)
        if (apart(-(grown.y[(k + 1) % 4] - grown.y[k]), grown.x[(k + 1) % 4] - grown.x[k]))
            return false;
    return !apart(-(l.m_y2 - l.m_y1), l.m_x2 - l.m_x1);
}

// Where the position numbers of a side view's members stand: each hangs on a thin leader from a
// point of its member (member point, leader end, number), by preference from the middle down to
// the right; where it would stand on a text written before (a neighbour's number, a dimension) or
// on a member, further points along the member, the other sides and then a longer leader are
// tried; where nothing is clear, the first place stays. With `within` (min x, min y, max x, max y)
// a number stands where the frame drawn round it lies inside that area, off the dimension lines
// too where it can, as long as such a place is clear; else as without it.
using LabelPlace = std::array<double, 6>;

std::vector<LabelPlace> LabelPlaces(IDStairDataGeneral& d, const BCDrawBlock* block, const std::vector<Label>& labels,
                                    int n, const double* within)
{
    constexpr double kFractions[] = {0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9};
    constexpr double kSides[][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    const double h = d.m_text_scaled_70->m_size * n;
    std::vector<IDTextBox> taken = IDCollectTextBoxes(block, n);
    std::vector<BCLine> members;
    for (const Label& l : labels) {
        BCLine axis;
        axis.SetFromPoints(l.station, l.z, l.station + std::cos(l.slope) * l.length, l.z + std::sin(l.slope) * l.length);
        members.push_back(axis);
    }
    // Where the numbers are held inside, they keep off the dimension lines too (the room is
    // tight there, and a number over a measure's line reads as part of it).
    std::vector<BCLine> dim_lines;
    for (int i = 0; within && i < block->m_count && block->m_list[i]; ++i) {
        const BCDrawObject* o = block->m_list[i];
        if (o->m_kind < BC_DRAW_DIM_LEN || o->m_kind > BC_DRAW_DIM_LEN_ALIGN_FAR)
            continue;
        const auto& dim = *static_cast<const BCDrawDimLen*>(o);
        if (dim.m_kind == BC_DRAW_DIM_LEN && dim.m_line.m_user_i2 != 0)
            continue;  // writes its text only
        BCLine line;
        line.CopyGeometry(dim.m_line);
        if (dim.m_side < 0)
            line.Reverse();
        line.MoveParallel(-dim.m_offset * n);
        dim_lines.push_back(line);
    }
    const auto inside = [within](const IDTextBox& b) {
        if (!within)
            return true;
        for (int k = 0; k < 4; ++k)
            if (b.x[k] < within[0] || b.y[k] < within[1] || b.x[k] > within[2] || b.y[k] > within[3])
                return false;
        return true;
    };
    std::vector<LabelPlace> places;
    for (const Label& l : labels) {
        LabelPlace at = {};
        bool found = false;
        // Inside and off the dimension lines, then inside, then anywhere.
        for (int tier = within ? 2 : 0; tier >= 0 && !found; --tier)
            for (int pass = 0; pass < 4 && !found; ++pass)
                for (int fi = 0; fi < 7 && !found; ++fi)
                    for (int si = 0; si < 4 && !found; ++si) {
                        const double reach = 1.0 + 0.8 * pass, f = kFractions[fi];
                        const double* side = kSides[si];
                        const double x1 = l.station + std::cos(l.slope) * l.length * f;
                        const double y1 = l.z + std::sin(l.slope) * l.length * f;
                        const LabelPlace place = {x1, y1, x1 + side[0] * 200.0 * reach, y1 + side[1] * 160.0 * reach,
                                                  x1 + side[0] * 255.0 * reach, y1 + side[1] * 215.0 * reach};
                        if (pass == 0 && fi == 0 && si == 0)
                            at = place;
                        const IDTextBox box = LabelBand(l.text, place[4], place[5], h);
                        bool clear = tier == 0 || inside(IDTextFrameAt(l.text, place[4], place[5], h));
                        for (std::size_t t = 0; clear && t < taken.size(); ++t)
                            clear = !IDTextBoxesOverlap(box, taken[t], -0.15 * h);
                        for (std::size_t k = 0; clear && k < members.size(); ++k)
                            clear = !SegmentCrossesBox(members[k], box, 0.15 * h);
                        for (std::size_t k = 0; clear && tier == 2 && k < dim_lines.size(); ++k)
                            clear = !SegmentCrossesBox(dim_lines[k], box, 0.15 * h);
                        if (clear) {
                            at = place;
                            found = true;
                        }
                    }
        taken.push_back(LabelBand(l.text, at[4], at[5], h));
        places.push_back(at);
    }
    return places;
}

// Writes the position numbers at their places: the leader and the boxed number.
void PlaceLabels(IDStairDataGeneral& d, BCDrawBlock* block, const std::vector<Label>& labels,
                 const std::vector<LabelPlace>& places)
{
    for (std::size_t i = 0; i < labels.size() && i < places.size(); ++i) {
        const LabelPlace& at = places[i];
        BCLine leader;
        leader.SetFromPoints(at[0], at[1], at[2], at[3]);
        block->AddLine(&leader, kLayerPosNr, d.m_pen_c7_w005);
        block->AddTextCenterBox(kLayerPosNr, at[4], at[5], d.m_text_scaled_70, labels[i].text);
    }
}

}  // namespace

int IDStairDataGeneral::AddRailingPieces(const RailingSideSetup& setup, double page_w, double page_h, int n,
                                         int dims, int pos_numbers, int substructure, int pack)
{
    if (!StylesReady())
        return 0;
    IDExportMetaData& m = m_parts;
    const int dir = setup.dir;

    const int per_side = std::max(setup.pieces_per_side, 1);
    for (int piece = 0; piece < 2 * per_side; ++piece) {
        BCDrawBlock* block = nullptr;
        std::vector<Post> posts;
        std::set<int> labelled;
        std::vector<Label> labels;
        double last_slope = 0.0;
        int slope_changes = 0;
        double S0 = 0.0, S1 = 0.0, Z = 0.0;
        bool have_line = false;
        bool mirror = false;
        int treads = 0;
        for (int i = 0; i < m.m_locations.GetCount(); ++i) {
            const IDMemberLocation* l = m.GetLocation(i);
            if (!l || l->m_usage < ID_USAGE_HANDRAIL || l->m_usage > ID_USAGE_BRIDGE)
                continue;
            // One block holds one side and flight only: the inner side is steeper on a winding
            // stair, and every flight's stations start from 0.
            if (l->m_keys[1] != piece % per_side || (l->m_keys[2] != 0) != (piece >= per_side))
                continue;
            const IDMember* member = m.GetMember(l->m_member);
            const int side = l->m_keys[2], flight = l->m_keys[1];
            if (!member || !setup.bind(side))
                continue;
            mirror = (side == 0 && dir == 1) || (side != 0 && dir == -1);
            if (!block) {
                block = NewViewBlock("Banister_%i", piece);
                if (!block)
                    return 0;
                if (substructure)
                    treads = setup.substructure(block, flight, side, mirror);
                if (dims && setup.side_lines(side, flight, S0, S1, Z)) {
                    have_line = true;
                    SideDim(block, m_text_25_extra, 13.0, S0, Z, S1, Z);
                }
            }
            const double dx = l->m_x_point.x - l->m_origin.x, dy = l->m_x_point.y - l->m_origin.y;
            const int kind = l->m_usage;
            // The unrolling factor of the part (1 but on the spiral stair).
            const double f = setup.factor ? setup.factor(kind, side, treads) : 1.0;
            const double s0 = std::atan2(l->m_x_point.z - l->m_origin.z, std::hypot(dx, dy));
            double s = std::atan2(l->m_x_point.z - l->m_origin.z, f * std::hypot(dx, dy));
            const double station = l->m_stations[0], x = f * station, z = l->m_origin.z;
            BCDrawBlock* part = NewViewBlock("BAN_PART_%d", i);
            if (!part)
                return 0;
            const IDCrossSection* cs = m.GetCrossSection(member->m_cross_section);
            const double a = cs ? cs->m_size_a : 0.0, b = cs ? cs->m_size_b : 0.0;
            switch (kind) {
            case ID_USAGE_FILLING_PANEL:
                if (cs)
                    part->AddArcLine(&cs->m_outline, kPartLayer[kind], m_pen_c5_w035);
                if (!setup.turn_panels)
                    s = 0.0;
                break;
            case ID_USAGE_BRIDGE: {
                // Round sections as circles, others as the rectangle b x a (turned: a x b).
                const bool round = cs && (cs->m_kind == ID_SECTION_ROUND_BAR || cs->m_kind == ID_SECTION_ROUND_TUBE);
                if (round) {
                    block->AddCircle(kPartLayer[kind], x, z, a / 2.0, m_pen_layer_dashed);
                } else {
                    const bool turned = setup.swap_turned && member->m_size_choice == 1;
                    const double w = turned ? a : b, h = turned ? b : a;
                    BCArcLine r;
                    r.AllocElements(8);
                    r.SetStart(x - w / 2.0, z - h / 2.0, kPi / 2.0);
                    r.LineTo(x + w / 2.0, z - h / 2.0);
                    r.LineTo(x + w / 2.0, z + h / 2.0);
                    r.LineTo(x - w / 2.0, z + h / 2.0);
                    r.LineTo(x - w / 2.0, z - h / 2.0);
                    block->AddArcLine(&r, kPartLayer[kind], m_pen_layer_dashed);
                }
                BCLine c1, c2;
                c1.SetFromPoints(x - b / 2.0 - n, z, x + b / 2.0 + n, z);
                c2.SetFromPoints(x, z - a / 2.0 - n, x, z + a / 2.0 + n);
                block->AddLine(&c1, kPartLayer[kind], m_pen_c7_dashdot);
                block->AddLine(&c2, kPartLayer[kind], m_pen_c7_dashdot);
                break;
            }
            case ID_USAGE_POST:
            case ID_USAGE_FILLING_BAR:
                DrawPostMember(*member, part, kPartLayer[kind], kLayerDim, 0, 0, 0, n);
                break;
            case ID_USAGE_BASE_PLATE:
                DrawPlateMember(part, *member, kPartLayer[kind], kLayerDim, setup.plate_view(side), 0, n);
                break;
            default: {
                // Unrolled on the spiral stair: the axis stretched as its run along the railing.
                IDMember unrolled;
                const IDMember* drawn = member;
                if (f != 1.0) {
                    unrolled = *member;
                    const double k = std::hypot(f * std::cos(s0), std::sin(s0));
                    for (BC3DLine* axis : {&unrolled.m_axes.m_first, &unrolled.m_axes.m_second}) {
                        axis->m_start.x *= k;
                        axis->m_end.x *= k;
                    }
                    unrolled.m_length *= k;
                    drawn = &unrolled;
                }
                // Booms and handrails of a mirrored side in their tilted form; foot brackets never.
                const int view = kind != ID_USAGE_FOOT_BRACKET && setup.tilt_mirrored && mirror ? 2 : 0;
                DrawStraightMember(*drawn, kPartLayer[kind], part, kLayerDim, view, 0, 1, n);
                break;
            }
            }
            if (kind == ID_USAGE_HANDRAIL && s != 0.0 && s != kPi / 2.0 && s != last_slope) {
                ++slope_changes;
                last_slope = s;
            }
            if (kind == ID_USAGE_POST)
                posts.push_back({station, z, a});
            if (kind == ID_USAGE_UPPER_BOOM && dims && setup.upper_boom_gap) {
                // From the boom's upper face to the handrail, at right angles to the boom.
                const double gap = setup.upper_boom_gap(side), h = a / 2.0;
                SideDim(block, m_text_25_extra, 8.0, x - std::sin(s) * h, z + std::cos(s) * h, x - std::sin(s) * gap,
                        z + std::cos(s) * gap);
            }
            if (kind == ID_USAGE_FILLING_BAR && dims && l->m_values[1] == 0.0) {
                const double L = member->m_length, g = l->m_values[2];
                const double y1 = z + std::sin(s) * L / 2.0;
                const double x1 = station + std::cos(s) * L / 2.0 + (l->m_values[0] < 0.0 ? a / 2.0 : -a / 2.0);
                SideDim(block, m_text_25_extra, 8.0, x1, y1, l->m_values[0] < 0.0 ? x1 + g : x1 - g, y1);
            }
            CalcBlockExtents(part, n, -1, 0.0, 0.0, 0.0);
            part->m_attribute = kLayerPlaced;
            block->AddInsertBlock(part, x, z, -s * 180.0 / kPi, 1.0);
            if (pos_numbers == 1 && labelled.insert(member->m_id).second)
                labels.push_back({station, z, s, member->m_length, member->m_position});
        }
        if (!block)
            continue;
        // The lowest post foot; a piece without posts measures at its own lowest point.
        double foot = 0.0;
        if (!posts.empty()) {
            foot = posts[0].y;
            for (const Post& p : posts)
                foot = std::min(foot, p.y);
        } else {
            CalcBlockExtents(block, n, -1, 0.0, 0.0, 0.0);
            foot = block->m_d[1] <= block->m_d[3] ? block->m_d[1] : 0.0;
        }
        if (dims) {
            for (std::size_t k = 0; k < posts.size(); ++k) {
                const Post& p = posts[k];
                SideDim(block, m_text_25_extra, 8.0, p.x + p.w / 2.0, foot, p.x - p.w / 2.0, foot);
                if (k > 0) {
                    const Post& q = posts[k - 1];
                    SideDim(block, m_text_25_extra, 8.0, p.x - p.w / 2.0, foot, q.x + q.w / 2.0, foot);
                    SideDim(block, m_text_25_extra, 8.0, q.x, Z, p.x, Z);
                }
            }
            if (!posts.empty() && have_line) {
                const Post& f = posts.front();
                const Post& e = posts.back();
                SideDim(block, m_text_25_extra, 8.0, f.x - f.w / 2.0, foot, S0, foot);
                SideDim(block, m_text_25_extra, 8.0, S0, Z, f.x, Z);
                SideDim(block, m_text_25_extra, 8.0, S1, foot, e.x + e.w / 2.0, foot);
                SideDim(block, m_text_25_extra, 8.0, e.x, Z, S1, Z);
            }
            if (last_slope > 0.001 && slope_changes == 1) {
                BCLine a, b;
                a.SetFromPoints(S1 - 20.0 * n, foot, S1 - 18.0 * n, foot);
                b.SetFromPoints(S1 - 18.0 * n, foot, S1 - 20.0 * n, foot);
                b.RotateAbout(b.m_x1, b.m_y1, -last_slope);
                block->AddDimArc2(kLayerDim, &a, &b, 1, 0.0f, 8.0f, nullptr, m_text_25_extra);
            }
        }
        if (dims)
            IDSpreadDimensions(block, n, 0, 5.0f, 3);
        std::vector<LabelPlace> places = LabelPlaces(*this, block, labels, n, nullptr);
        // A drawing that fits its page with its measures but whose position numbers would reach
        // past the page: the numbers keep inside the room the page leaves round the drawing, an
        // equal share on either side (a paper millimetre clear of the frame), where they find a
        // clear place there.
        CalcDrawnExtents(block, n);
        const double* e = block->m_d;
        if (!labels.empty() && e[0] <= e[2] && e[1] <= e[3]) {
            const double h = m_text_scaled_70->m_size * n, room_w = page_w - 2.0 * n, room_h = page_h - 2.0 * n;
            double box[4] = {e[0], e[1], e[2], e[3]};
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const IDTextBox b = IDTextFrameAt(labels[i].text, places[i][4], places[i][5], h);
                for (int k = 0; k < 4; ++k) {
                    box[0] = std::min(box[0], b.x[k]), box[1] = std::min(box[1], b.y[k]);
                    box[2] = std::max(box[2], b.x[k]), box[3] = std::max(box[3], b.y[k]);
                }
            }
            const double w = e[2] - e[0], hgt = e[3] - e[1];
            if ((box[2] - box[0] > room_w || box[3] - box[1] > room_h) && w < room_w && hgt < room_h) {
                const double sx = (room_w - w) / 2.0, sy = (room_h - hgt) / 2.0;
                const double within[4] = {e[0] - sx, e[1] - sy, e[2] + sx, e[3] + sy};
                places = LabelPlaces(*this, block, labels, n, within);
            }
        }
        PlaceLabels(*this, block, labels, places);
        if (mirror && !(block = MirroredBlock(block)))
            return 0;
        PlaceFinished(block, n, pack ? ID_PLACE_ROWS : ID_PLACE_PAGE, page_w, page_h, kLayerPlaced);
    }
    return 0;
}

int IDStairData::AddBanisterSideDrawings(double page_w, double page_h, const KIStairAccess& access, int n, int dims,
                                         int pos_numbers, int substructure, int pack)
{
    if (!access.Valid())
        return 0;
    // One bound railing geometry per side serves every location of that side.
    std::unique_ptr<KIBanister> sides[2];
    int bound[2] = {0, 0};
    auto geometry = [&](int side) -> KIBanister* {
        const int k = side != 0 ? 1 : 0;
        if (bound[k] == 0) {
            sides[k] = std::make_unique<KIBanister>();
            bound[k] = access.InitBanister(sides[k].get(), k) ? 1 : -1;  // 1 inner, 0 outer
        }
        return bound[k] == 1 ? sides[k].get() : nullptr;
    };
    const ACBanister* railing = access.m_stair        ? &access.m_stair->m_banister
                                : access.m_rect_stair ? &access.m_rect_stair->m_banister
                                                      : nullptr;
    RailingSideSetup setup;
    setup.dir = access.m_dir;
    setup.bind = [&](int side) { return geometry(side) != nullptr; };
    setup.substructure = [&](BCDrawBlock* block, int flight, int side, bool mirror) {
        DrawBeamParts(block, 23, kLayerDim, flight, side, n, 0, 0, 0, 0, nullptr, 0);
        DrawStringer(block, 23, kLayerDim, flight, side, n, 0, 0, 0, 0, 0, nullptr, 0);
        IDExportMetaData& m = m_parts;
        for (int j = 0; j < m.m_locations.GetCount(); ++j) {
            const IDMemberLocation* c = m.GetLocation(j);
            if (!c || c->m_usage != ID_USAGE_CHANNEL_STRINGER || c->m_keys[2] != side || c->m_keys[1] != flight)
                continue;
            BCDrawBlock* part = NewViewBlock("STR_BAN_PART_%d", c->m_keys[4]);
            if (!part)
                return 0;
            DrawStringerPart(part, nullptr, 23, kLayerDim, c->m_keys[4], n, 0, 0, 0, 0, mirror ? 2 : 0);
            part->m_attribute = kLayerPlaced;
            const double dx = c->m_side_view_end.x - c->m_side_view_start.x;
            const double dy = c->m_side_view_end.y - c->m_side_view_start.y;
            block->AddInsertBlock(part, c->m_side_view_start.x, c->m_side_view_start.y,
                                  dx != 0.0 ? -std::atan(dy / dx) * 180.0 / kPi : 0.0, 1.0);
        }
        AddRailingTreads(*this, block, railing, side, flight, access.m_step_d);
        return 0;
    };
    setup.side_lines = [&](int side, int flight, double& s0, double& s1, double& z) {
        KIBanister* ban = geometry(side);
        KCPointLine top, lower;
        if (!ban || !ban->GetSidePartLines(top, flight, lower) || top.m_npoints < 1)
            return false;
        s0 = top.m_points[0].station;
        s1 = top.m_points[top.m_npoints - 1].station;
        z = top.m_points[top.m_npoints - 1].z;
        return true;
    };
    setup.upper_boom_gap = [&](int side) {
        const KIBanister* ban = geometry(side);
        return ban ? ban->m_sideparts[0].m_upper_boom_dhandrail : 0.0;
    };
    setup.swap_turned = true;
    setup.tilt_mirrored = true;
    setup.plate_view = [&](int side) {
        const KIBanister* ban = geometry(side);
        return ban && (ban->m_mount_type & 0x30) == 0x30 ? 0 : 1;
    };
    return AddRailingPieces(setup, page_w, page_h, n, dims, pos_numbers, substructure, pack);
}

int IDSpiralStairData::AddBanisterSideDrawings(double page_w, double page_h, const KISpiralStairAccess& access,
                                               int n, int dims, int pos_numbers, int substructure, int pack)
{
    if (!access.Valid() || !access.m_stair)
        return 0;
    const ACSpiralStair& stair = *access.m_stair;
    std::unique_ptr<KISpiralBanister> sides[2];
    int bound[2] = {0, 0};
    auto geometry = [&](int side) -> KISpiralBanister* {
        const int k = side != 0 ? 1 : 0;
        if (bound[k] == 0) {
            sides[k] = std::make_unique<KISpiralBanister>();
            bound[k] = sides[k]->Init(k, stair.m_banister) ? 1 : -1;  // 1 inner, 0 outer
        }
        return bound[k] == 1 ? sides[k].get() : nullptr;
    };
    // The side part of a parts-model side (0 outer): the railing keeps the inner side first.
    auto side_part = [&](int side) -> const ACSpiralBanisterSP& { return stair.m_banister.m_sides[side != 0 ? 0 : 1]; };
    RailingSideSetup setup;
    setup.pieces_per_side = 1;
    setup.dir = stair.m_info.m_direction;
    setup.bind = [&](int side) { return geometry(side) != nullptr; };
    setup.substructure = [&](BCDrawBlock* block, int flight, int side, bool) {
        if (DrawStringer(block, 23, kLayerDim, flight, side, n, 0, 0, 0, 0, 0, nullptr, 1))
            return 0;
        // No stringer: the treads from the step points of the side's edge line, unrolled.
        const KCPointLine& line = side_part(side).m_edge_line;
        const double t = access.m_step_d;
        for (int k = 0; k + 1 < line.m_npoints; k += 2) {
            const BCLinePoint& a = line.m_points[k];
            const BCLinePoint& b = line.m_points[k + 1];
            BCArcLine tread;
            tread.AllocElements(8);
            tread.SetStart(a.y, a.z, 0.0);
            tread.LineTo(b.y, b.z);
            tread.LineTo(b.y, b.z - t);
            tread.LineTo(a.y, a.z - t);
            tread.LineTo(a.y, a.z);
            block->AddArcLine(&tread, kLayerStair, m_pen_c9_filled);
        }
        return 1;
    };
    setup.side_lines = [&](int side, int, double& s0, double& s1, double& z) {
        KISpiralBanister* ban = geometry(side);
        KCPointLine top, lower;
        if (!ban || !ban->GetSidePartLines(top, lower) || top.m_npoints < 1)
            return false;
        s0 = top.m_points[0].station;
        s1 = top.m_points[top.m_npoints - 1].station;
        z = top.m_points[top.m_npoints - 1].z;
        return true;
    };
    // f = D' / (2 (r + o)): D' the stair's diameter when the treads were drawn, else less the
    // construction profile's width; o the part's distance from the handrail line outwards.
    setup.factor = [&](int kind, int side, int treads) {
        const ACSpiralBanisterSP& sp = side_part(side);
        double o = sp.m_dhr;
        if (kind != ID_USAGE_HANDRAIL)
            o += sp.m_dhr_post;
        if (kind != ID_USAGE_HANDRAIL && kind != ID_USAGE_POST)
            o += sp.m_post_fill_d;
        const double d = stair.m_dim.m_outer_d - (treads || !access.m_profile ? 0.0 : access.m_profile->m_b);
        const double r = stair.m_dim.m_outer_r + o;
        return r > 1e-9 ? d / (2.0 * r) : 1.0;
    };
    setup.upper_boom_gap = [&](int side) { return side_part(side).m_upper_boom_dhandrail; };
    setup.turn_panels = true;
    setup.plate_view = [&](int side) {
        const KISpiralBanister* ban = geometry(side);
        return ban && (ban->m_mount_type & 0x30) == 0x30 ? 0 : 1;
    };
    return AddRailingPieces(setup, page_w, page_h, n, dims, pos_numbers, substructure, pack);
}

int IDSpiralStairData::BuildBanisterSideView(double page_w, double page_h, const KISpiralStairAccess& access, int n,
                                             int dims, int pos_numbers, int substructure, int pack, int centre)
{
    return BuildView(ID_VIEW_BANISTER_SIDE, page_w, page_h, n, centre, [&] {
        AddBanisterSideDrawings(page_w, page_h, access, n, dims, pos_numbers, substructure, pack);
    });
}

int IDStairData::BuildBanisterSideView(double page_w, double page_h, const KIStairAccess& access, int n, int dims,
                                       int pos_numbers, int substructure, int pack, int centre)
{
    return BuildView(ID_VIEW_BANISTER_SIDE, page_w, page_h, n, centre, [&] {
        AddBanisterSideDrawings(page_w, page_h, access, n, dims, pos_numbers, substructure, pack);
        AddBanisterFrontDrawings(access, page_w, page_h, n, dims, pack);
    });
}
