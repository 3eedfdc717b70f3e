// The steps view ("Stufen"): a workshop drawing per step shape of the parts model, with the
// numbers of the steps cut to it and, by the mode, its dimensions (1) or its corner
// coordinates (2).

#include "drawdata/IDStepsView.h"

#include <cmath>
#include <numbers>

#include "drawdata/IDDrawHelpers.h"
#include "drawdata/IDMemberHelpers.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "parts/IDMemberReading.h"

namespace {

// Builds one workshop drawing block per step member of the parts model: the step outline, for
// spiral stairs its two step lines dash-dotted, a front triangle, the numbers of the steps using
// that shape, and dimensions in mode 1 or corner coordinates in mode 2. IDAddStepDrawings walks
// the members and stops when the registry gives no block. The dimensions of each block are spread
// into rows before the block is placed. Stairs and spiral stairs differ only in the spiral flag,
// and BuildStepsView hands the drawing to BuildView as a callback.
constexpr std::int32_t kLayerBlock = 2;
constexpr std::int32_t kLayerLines = 14;    // "steps_contur"
constexpr std::int32_t kLayerDims = 15;     // "steps_dim"
constexpr std::int32_t kLayerNumbers = 16;  // "steps_posnr"

// True when |a| is within 0.001 rad of pi/2 or 3pi/2; such corners get no coordinate box.
bool RightAngle(double a)
{
    const double x = std::fabs(a);
    return std::fabs(x - std::numbers::pi / 2.0) <= 0.001 || std::fabs(x - 1.5 * std::numbers::pi) <= 0.001;
}

// Straight line from an element's start to its end, so that arcs are dimensioned by their chord.
BCLine Chord(const BCArcLineElement& e) { return iddraw::FromTo(e.sx, e.sy, e.ex, e.ey); }
using iddraw::FromTo;

// Mode 1 of the stairs with winding or rectangular steps: the chords, and the angles of turns
// that are not right angles.
void StairDimensions(IDStairDataGeneral& d, BCDrawBlock* b, const BCArcLine& o, int dir)
{
    if (o.m_cnt >= 2)
        iddraw::PathDimensions(b, o, kLayerDims, -dir, d.m_text_25_extra);
}

// Mode 1 of the spiral stair: chords with the radius of arcs, the four edge offsets and the
// step angle.
void SpiralDimensions(IDStairDataGeneral& d, BCDrawBlock* b, const BCArcLine& o, const IDMember& m, int dir, int n)
{
    BCDrawStyle* s = d.m_text_25_extra;
    // The last element is left out, and so are elements with r equal to 0. Elements with a nonzero
    // a get a plain chord dimension at 13 on side -dir and one labelled with the radius at 8 on
    // side dir; the rest get a plain one at 8.
    for (int k = 0; k + 1 < o.m_cnt; ++k) {
        const BCArcLineElement& e = o.m_elements[k];
        if (e.r == 0.0)
            continue;
        const BCLine c = Chord(e);
        if (e.a != 0.0) {
            b->AddDimLen(kLayerDims, -dir, 0.0f, 13.0f, nullptr, s, &c);
            b->AddDimLen(kLayerDims, dir, 0.0f, 8.0f, KCFormatString(u"R %.0f", e.r).c_str(), s, &c);
        } else {
            b->AddDimLen(kLayerDims, dir, 0.0f, 8.0f, nullptr, s, &c);
        }
    }
    for (int line = 0; line < 2; ++line) {
        const BCLine& l = IDStepLine(m, line);
        const int sign = line == 0 ? -dir : dir;
        for (int end = 0; end < 2; ++end) {
            const double o_ = sign * IDStepEdgeOffset(m, 2 * line + end);
            const double x = end ? l.m_x2 : l.m_x1, y = end ? l.m_y2 : l.m_y1;
            // Square to the line, to the right of its direction for a positive offset.
            const BCLine dim = FromTo(x, y, x + o_ * std::cos(l.m_angle), y - o_ * std::sin(l.m_angle));
            b->AddDimLen(kLayerDims, sign, 0.0f, 8.0f, nullptr, s, &dim);
        }
    }
    const BCLine& l1 = IDStepLine(m, 0);
    const BCLine first = FromTo(l1.m_x2, l1.m_y2, l1.m_x1, l1.m_y1);
    const BCLine& second = IDStepLine(m, 1);
    b->AddDimArc3(kLayerDims, &first, &second, -dir, 0.0f, static_cast<float>(l1.m_length / n - 8.0), s);
}

// Mode 2: the chords of arcs and the coordinates of corners that are not right angles, boxed
// above the outline's parallel at 5 n.
void CornerCoordinates(IDStairDataGeneral& d, BCDrawBlock* b, const BCArcLine& o, int dir, int n)
{
    BCArcLine moved;
    moved.CopyElements(o);
    // The parallel at 5 n only locates the coordinate boxes and is not drawn. The x values count
    // from 0 for dir 1 and from the first element's end x for dir -1.
    moved.Offset(5.0 * n * dir);
    const double x0 = dir == 1 ? 0.0 : o.m_elements[0].ex;
    for (int k = 0; k + 1 < o.m_cnt; ++k) {
        const BCArcLineElement& e = o.m_elements[k];
        if (e.r != 0.0 && e.a != 0.0) {
            const BCLine c = Chord(e);
            b->AddDimLen(kLayerDims, -dir, 0.0f, 10.0f, nullptr, d.m_text_25_extra, &c);
        } else if (e.r == 0.0 && e.a != 0.0 && !RightAngle(e.a)) {
            const BCArcLineElement* at = moved.GetElement(k);
            // If the parallel has no element k, the original corner is used instead; the box
            // stands 20 above that point.
            const double tx = at ? at->sx : e.sx, ty = at ? at->sy : e.sy;
            b->AddTextCenterBox(kLayerDims, tx, ty + 20.0, d.m_text_25,
                                KCFormatString(u"%.0f/%.0f", e.sx - x0, e.sy).c_str());
        }
    }
}

}  // namespace

std::u16string IDStepNumberRuns(const std::vector<int>& numbers)
{
    std::u16string text;
    if (numbers.empty())
        return text;
    text = KCFormatString(u"%d", numbers[0]);
    bool open = false;
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (numbers[i] == numbers[i - 1] + 1) {
            open = true;
            continue;
        }
        if (open)
            text += KCFormatString(u"-%d", numbers[i - 1]);
        open = false;
        text += KCFormatString(u",%d", numbers[i]);
    }
    if (open)
        text += KCFormatString(u"-%d", numbers.back());
    return text;
}

int IDAddStepDrawing(IDStairDataGeneral& d, const IDMember& m, int spiral, double page_w, double page_h, int n,
                     int mode, int placing)
{
    const IDExportMetaData& parts = d.m_parts;
    const IDCrossSection* cs = parts.GetCrossSection(m.m_cross_section);
    if (!cs || cs->m_outline.m_cnt < 1) {
        OutputErrorMessage(u"IDStairData::AddStepDrawings: step member %d has no outline", m.m_id);
        // A member without an outline is reported but returns 1, so the caller goes on with the
        // next step.
        return 1;
    }
    const BCArcLine& outline = cs->m_outline;
    const int dir = parts.m_direction == -1 ? -1 : 1;

    BCDrawBlock* b = d.m_registry.AddBlock(KCToCp1252(m.m_block_name).c_str());
    if (!b) {
        OutputErrorMessage(u"IDStairData::AddStepDrawings: the registry holds no further block");
        // Returning 0 ends the caller's loop over members.
        return 0;
    }
    b->m_d[0] = b->m_d[1] = b->m_d[2] = b->m_d[3] = 0.0;
    b->m_attribute = kLayerBlock;
    b->AddArcLine(&outline, kLayerLines, d.m_pen_c5_w035);

    if (spiral) {
        for (int k = 0; k < 2; ++k) {
            const BCLine& l = IDStepLine(m, k);
            // Each step line is extended by 3 n beyond both ends along its (sin, cos) direction,
            // e.g. by 6 at n = 2.
            const double e = 3.0 * n;
            const BCLine longer = FromTo(l.m_x1 - e * l.m_sin, l.m_y1 - e * l.m_cos, l.m_x2 + e * l.m_sin,
                                         l.m_y2 + e * l.m_cos);
            b->AddLine(&longer, kLayerLines, d.m_pen_c7_dashdot);
        }
    }

    // Front mark: a triangle over the middle of the first element.
    const BCArcLineElement& e0 = outline.m_elements[0];
    // The triangle's apex is 60 above the first element's midpoint, and its base is 80 wide at 20
    // above; the numbers follow at 70.
    const double x = (e0.sx + e0.ex) / 2.0, y = e0.sy;
    iddraw::Line(b, x, y + 60.0, x - 40.0, y + 20.0, kLayerLines, d.m_pen_c7_w018);
    iddraw::Line(b, x - 40.0, y + 20.0, x + 40.0, y + 20.0, kLayerLines, d.m_pen_c7_w018);
    iddraw::Line(b, x + 40.0, y + 20.0, x, y + 60.0, kLayerLines, d.m_pen_c7_w018);

    // The numbers of the steps cut to this shape, in location order.
    std::vector<int> numbers;
    // Taking the smaller of the two counts keeps GetLocation within both.
    const int locations = std::min(parts.m_location_count, parts.m_locations.GetCount());
    for (int i = 0; i < locations; ++i) {
        const IDMemberLocation* l = parts.GetLocation(i);
        if (l && l->m_usage == ID_USAGE_STEP && l->m_member == m.m_id)
            numbers.push_back(IDStepNumber(*l));
    }
    b->AddTextCenter(kLayerNumbers, x, y + 70.0, n == 1 ? d.m_text_scaled_100_c254 : d.m_text_scaled_100,
                     IDStepNumberRuns(numbers).c_str());

    // Every entry added from here on is a dimension or coordinate box, and IDSpreadDimensions is
    // given this index as the first of them.
    const int first_dimension = b->m_count;
    if (mode == 1) {
        if (spiral)
            SpiralDimensions(d, b, outline, m, dir, n);
        else
            StairDimensions(d, b, outline, dir);
    } else if (mode == 2) {
        CornerCoordinates(d, b, outline, dir, n);
    }
    // Dimensions of short edges, whose texts would stand on each other or on an angle, take
    // further rows.
    IDSpreadDimensions(b, n, first_dimension, 5.0f, 3);
    d.PlaceAndInsert(b, n, placing, page_w, page_h, kLayerBlock);
    return 1;
}

int IDAddStepDrawings(IDStairDataGeneral& d, int spiral, double page_w, double page_h, int n, int mode, int placing)
{
    // n is at least 1, as it divides the radius of the step angle and scales the offsets and
    // extensions.
    if (n < 1)
        n = 1;
    const IDExportMetaData& parts = d.m_parts;
    const int members = std::min(parts.m_member_count, parts.m_members.GetCount());
    for (int i = 0; i < members; ++i) {
        const IDMember* m = parts.GetMember(i);
        // A drawing that returns 0 stops the loop; this function returns 0 in every case.
        if (m && m->m_usage == ID_USAGE_STEP && !IDAddStepDrawing(d, *m, spiral, page_w, page_h, n, mode, placing))
            break;
    }
    return 0;
}

int IDStairData::AddStepDrawings(double page_w, double page_h, int n, int mode, int placing)
{
    return IDAddStepDrawings(*this, 0, page_w, page_h, n, mode, placing);
}

int IDSpiralStairData::AddStepDrawings(double page_w, double page_h, int n, int mode, int placing)
{
    return IDAddStepDrawings(*this, 1, page_w, page_h, n, mode, placing);
}

int IDStairData::BuildStepsView(double page_w, double page_h, int n, int mode, int placing, int centre)
{
    return BuildView(ID_VIEW_STEPS, page_w, page_h, n, centre,
                     [&] { AddStepDrawings(page_w, page_h, n, mode, placing); });
}

int IDSpiralStairData::BuildStepsView(double page_w, double page_h, int n, int mode, int placing, int centre)
{
    return BuildView(ID_VIEW_STEPS, page_w, page_h, n, centre,
                     [&] { AddStepDrawings(page_w, page_h, n, mode, placing); });
}
