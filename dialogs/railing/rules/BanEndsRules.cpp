/*
 * Works out the controls and pictures of three endings dialogs: the boom ends, the handrail
 * endings, and the handrail end pictures of the spiral variant. Each boom end's kind is a positive
 * radius, 0 for a mitre, or one of the BAN_END_ values. BanBoomsUpdateEnds checks the kind against
 * m_allowed_ends and rewrites a refused radius or mitre to BAN_END_SQUARE in the record.
 * BanBoomsOpen adds the texts and placements shown once on opening on top of that result. Each
 * handrail end has a shape with an offset field, plus a crank field for cranked ends. The picture
 * functions build PbdCommandList display lists in small fixed coordinates and send them to a
 * CPlotbadge after DrawBanisterSymbol; a null control is ignored.
 */
#include "dialogs/railing/rules/BanEndsRules.h"

#include "dialogs/railing/rules/BanConstrRules.h"
#include "dialogs/stair/pictures/ACSymbol.h"
#include "dialogs/stair/pictures/BanisterPictures.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "foundation/core/KCText.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// One end's control ids and its bits in m_allowed_ends; kEnd[0] is the start and kEnd[1] the exit.
struct EndIds {
    int radius, radius_label, value, square, vertical, post, parallel;
    int radius_bit, mitre_bit, post_bit;
};

constexpr EndIds kEnd[2] = {
    {BAN_ENDS_START_RADIUS, BAN_ENDS_START_RADIUS_LABEL, BAN_ENDS_START_VALUE, BAN_ENDS_START_SQUARE,
     BAN_ENDS_START_VERTICAL, BAN_ENDS_START_POST, BAN_ENDS_START_PARALLEL, BAN_ALLOW_START_RADIUS,
     BAN_ALLOW_START_MITRE, BAN_ALLOW_START_POST},
    {BAN_ENDS_EXIT_RADIUS, BAN_ENDS_EXIT_RADIUS_LABEL, BAN_ENDS_EXIT_VALUE, BAN_ENDS_EXIT_SQUARE,
     BAN_ENDS_EXIT_VERTICAL, BAN_ENDS_EXIT_POST, BAN_ENDS_EXIT_PARALLEL, BAN_ALLOW_EXIT_RADIUS, BAN_ALLOW_EXIT_MITRE,
     BAN_ALLOW_EXIT_POST},
};

// These return references so callers can write the chosen end's member; any end other than 0 is
// the exit.
double& KindOf(DlgBanBoomsRecord& r, int end) { return end == 0 ? r.m_start_kind : r.m_exit_kind; }
double& OffsetOf(DlgBanBoomsRecord& r, int end) { return end == 0 ? r.m_start_offset : r.m_exit_offset; }

// Two decimals: 12.5 shows as "12.50°".
std::u16string DegreesText(double v) { return KCFormatString(u"%.2f°", v); }

}  // namespace

DlgStateView BanBoomsUpdateEnds(DlgBanBoomsRecord& r)
{
    DlgStateView v;
    const int parallel[2] = {r.m_parallel_start, r.m_parallel_exit};
    // The parallel box is checked from the record and enabled only for a vertical end. Otherwise
    // it is unchecked and disabled.
    for (int end = 0; end < 2; ++end) {
        const bool vertical = KindOf(r, end) == BAN_END_VERTICAL;
        v.Check(kEnd[end].parallel, vertical ? parallel[end] : 0).Enable(kEnd[end].parallel, vertical);
    }
    for (int end = 0; end < 2; ++end) {
        v.Hide(kEnd[end].radius).Hide(kEnd[end].radius_label).Hide(kEnd[end].value);
        v.Check(kEnd[end].square, 0).Check(kEnd[end].vertical, 0).Check(kEnd[end].post, 0);
        v.Enable(kEnd[end].value);
    }
    // No fill means kNone without the area bit: 0x001 counts as no fill, 0x101 does not. The bar
    // fields hide then, and in foot bracket mode.
    const bool no_fill = (r.m_fill_flags & 1) && !(r.m_fill_flags & 0x100);
    const bool bars = r.m_ends_mode != BAN_ENDS_FOOT_BRACKET && !no_fill;
    v.Show(BAN_ENDS_BAR_LABEL, bars).Show(BAN_ENDS_BAR_FIELD, bars);
    if (!r.m_spiral) {
        v.Text(BAN_ENDS_START_RADIUS, DlgLengthText(r.m_start_kind));
        v.Text(BAN_ENDS_EXIT_RADIUS, DlgLengthText(r.m_exit_kind));
    }

    for (int end = 0; end < 2; ++end) {
        const EndIds& id = kEnd[end];
        double& kind = KindOf(r, end);
        // A positive kind shows only the radius when the end allows one; otherwise it becomes
        // BAN_END_SQUARE and falls through to the square case. A mitre (0) shows nothing when
        // allowed. Spiral ends skip both tests and keep their stored kind.
        if (!r.m_spiral && kind > 0.0) {
            if (r.m_allowed_ends & id.radius_bit) {
                v.Show(id.radius_label).Show(id.radius);
                continue;
            }
            kind = BAN_END_SQUARE;
        } else if (!r.m_spiral && kind == 0.0) {
            if (r.m_allowed_ends & id.mitre_bit)
                continue;
            kind = BAN_END_SQUARE;
        }
        // Square and vertical ends show their offset, in degrees on a spiral. An end in the post
        // shows the shared m_post_distance, which can be edited only with bit 0x80 of
        // m_fill_flags.
        if (kind == BAN_END_SQUARE || kind == BAN_END_VERTICAL) {
            const double offset = OffsetOf(r, end);
            v.Show(id.value).Text(id.value, r.m_spiral ? DegreesText(offset) : DlgLengthText(offset));
            v.Check(kind == BAN_END_SQUARE ? id.square : id.vertical, 1);
        } else if (kind == BAN_END_IN_POST) {
            v.Show(id.value).Text(id.value, DlgLengthText(r.m_post_distance));
            v.Check(id.post, 1).Enable(id.value, (r.m_fill_flags & 0x80) != 0);
        }
    }
    // Both ends in the post share m_post_distance (see BanBoomsValueMember), so only the start
    // field edits it.
    if (r.m_start_kind == BAN_END_IN_POST && r.m_exit_kind == BAN_END_IN_POST)
        v.Enable(BAN_ENDS_EXIT_VALUE, false);
    if (r.m_spiral)
        v.Hide(BAN_ENDS_START_RADIUS_LABEL).Hide(BAN_ENDS_EXIT_RADIUS_LABEL);
    return v;
}

int BanBoomsBarForm(const DlgBanBoomsRecord& r)
{
    // Bit 2 is tested before bit 4, so flags with both give 2.
    if (r.m_fill_flags & 2)
        return 2;
    if (r.m_fill_flags & 4)
        return 4;
    return 0;
}

DlgStateView BanBoomsOpen(DlgBanBoomsRecord& r)
{
    DlgStateView v = BanBoomsUpdateEnds(r);
    v.Text(BAN_ENDS_EXIT_LABEL, u"Enden im Austritt:").Text(BAN_ENDS_START_LABEL, u"Enden im Antritt:");
    const int form = BanBoomsBarForm(r);
    // Form 2 shows the bar count as m_middle_bars + 2, and form 4 the largest gap, each with its
    // own placement. Form 0 leaves the label and field as BanBoomsUpdateEnds set them.
    if (form == 2) {
        v.Text(BAN_ENDS_BAR_LABEL, u"Anzahl Stäbe:").Text(BAN_ENDS_BAR_FIELD, BanConstrCountText(r.m_middle_bars));
        v.Place(BAN_ENDS_BAR_LABEL, 25, 330, 90, 18).Place(BAN_ENDS_BAR_FIELD, 110, 330, 60, 18);
    } else if (form == 4) {
        v.Text(BAN_ENDS_BAR_LABEL, u"max. Abstand zwischen den Stäben:")
            .Text(BAN_ENDS_BAR_FIELD, DlgLengthText(r.m_bar_gap_max));
        v.Place(BAN_ENDS_BAR_LABEL, 25, 330, 290, 18).Place(BAN_ENDS_BAR_FIELD, 310, 330, 60, 18);
    }
    // Replaces the radius texts set by BanBoomsUpdateEnds, so a mitre or any non-positive kind
    // shows 0 rather than its stored number.
    if (!r.m_spiral) {
        v.Text(BAN_ENDS_START_RADIUS, DlgLengthText(r.m_start_kind > 0.0 ? r.m_start_kind : 0.0));
        v.Text(BAN_ENDS_EXIT_RADIUS, DlgLengthText(r.m_exit_kind > 0.0 ? r.m_exit_kind : 0.0));
    }
    if (r.m_spiral || r.m_hide_parallel_start)
        v.Hide(BAN_ENDS_START_PARALLEL);
    if (r.m_spiral || r.m_hide_parallel_exit)
        v.Hide(BAN_ENDS_EXIT_PARALLEL);
    v.Check(BAN_ENDS_START_NOT_BENT, (r.m_bend_mask & BanBoomsBendBit(r, 0)) ? 1 : 0);
    v.Check(BAN_ENDS_EXIT_NOT_BENT, (r.m_bend_mask & BanBoomsBendBit(r, 1)) ? 1 : 0);
    v.Enable(BAN_ENDS_START_POST, (r.m_allowed_ends & BAN_ALLOW_START_POST) != 0);
    v.Enable(BAN_ENDS_EXIT_POST, (r.m_allowed_ends & BAN_ALLOW_EXIT_POST) != 0);
    return v;
}

int BanBoomsChooseEnd(DlgBanBoomsRecord& r, int end, int kind, bool pictogram)
{
    const EndIds& id = kEnd[end == 0 ? 0 : 1];
    // Focus goes to the end's value field. On a spiral it goes to the bar field for the start and
    // to 0 for the exit.
    const int focus = r.m_spiral ? (end == 0 ? BAN_ENDS_BAR_FIELD : 0) : id.value;
    // A pictogram with kind −3 changes the end only when the end allows the post ending. Any other
    // pictogram is refused, leaving the record unchanged and returning 0, when m_corner_post_ends
    // has the end's bit (1 start, 2 exit).
    if (pictogram) {
        if (kind == -3) {
            if (r.m_allowed_ends & id.post_bit)
                KindOf(r, end) = BAN_END_IN_POST;
            return focus;
        }
        if (r.m_corner_post_ends & (end == 0 ? 1 : 2))
            return 0;
    }
    KindOf(r, end) = kind;
    return focus;
}

int BanBoomsBendBit(const DlgBanBoomsRecord& r, int end)
{
    const bool fb = r.m_ends_mode == BAN_ENDS_FOOT_BRACKET;
    // Start uses bit 4 and exit bit 8; in foot bracket mode they are 0x10 and 0x20.
    return end == 0 ? (fb ? 0x10 : 4) : (fb ? 0x20 : 8);
}

int BanBoomsFirstFocus(const DlgBanBoomsRecord& r)
{
    return r.m_picked_end == 0 ? BAN_ENDS_START_VALUE : BAN_ENDS_EXIT_VALUE;
}

double& BanBoomsValueMember(DlgBanBoomsRecord& r, int end)
{
    // Both ends in the post write the one m_post_distance; other ends write their own offset.
    return KindOf(r, end) == BAN_END_IN_POST ? r.m_post_distance : OffsetOf(r, end);
}

bool BanBoomsValueIsAngle(const DlgBanBoomsRecord& r, int end)
{
    const double kind = end == 0 ? r.m_start_kind : r.m_exit_kind;
    // Only spiral ends not in the post read as angles, matching the degree text BanBoomsUpdateEnds
    // shows.
    return r.m_spiral && kind != BAN_END_IN_POST;
}

// ---- End pictures

namespace {

// The command count is narrowed to short for PBDAdd.
void Send(CPlotbadge& c, const PbdCommandList& list) { c.PBDAdd(list.data(), static_cast<short>(list.size())); }

}  // namespace

PbdCommandList EndBandList(double kind, int side)
{
    PbdCommandList l;
    // The band fills the frame 11..51 of the option symbol. The exit (side 1) uses pen 1 and every
    // other side pen 13.
    const int pen = side == 1 ? 1 : 13;
    if (kind > 0.0) {
        // an L-shaped band with a rounded outer corner
        l.Pen(pen).Brush(13).Op(PbdOp::BeginPath).Op(PbdOp::MoveTo, {14, 49}).Op(PbdOp::LineTo, {14, 30});
        l.Op(PbdOp::BezierTo, {14, 20, 20, 14, 30, 14}).Op(PbdOp::LineTo, {49, 14}).Op(PbdOp::LineTo, {49, 22});
        l.Op(PbdOp::LineTo, {30, 22}).Op(PbdOp::BezierTo, {25, 22, 22, 25, 22, 30}).Op(PbdOp::LineTo, {22, 49});
        l.Op(PbdOp::CloseFigure).Op(PbdOp::EndPath).Op(PbdOp::StrokeFillPath);
        return l;
    }
    if (kind == 0.0) {
        // A mitre is drawn as an L-shaped polygon with a short diagonal from the outer corner
        // marking the joint.
        const int band[] = {14, 49, 14, 14, 49, 14, 49, 22, 22, 22, 22, 49};
        l.FilledPolygon(band, 13, pen).Pen(pen).Line(14, 14, 25, 25);
        return l;
    }
    if (kind == BAN_END_SQUARE || kind == BAN_END_VERTICAL) {
        // a band rising at 45°, its end at the lower left (start) or the upper right (exit)
        std::array<int, 8> band = {14, 42, 42, 14, 48, 20, 20, 48};
        // A vertical end turns the band's end edge upright: x 17 for the start, x 45 for the exit.
        // The square end stays across the band.
        if (kind == BAN_END_VERTICAL) {
            if (side == 0)
                band = {17, 39, 42, 14, 48, 20, 17, 51};
            else
                band = {14, 42, 45, 11, 45, 23, 20, 48};
        }
        l.FilledPolygon(band, 13, 1);
        return l;
    }
    // The post is a rectangle at the left (x 14..24) for the start or the right (37..48) for the
    // exit, with the band ending in it. Kinds not handled above give an empty list.
    if (kind == BAN_END_IN_POST) {
        if (side == 0) {
            l.Pen(1).Brush(11).Rectangle(14, 13, 24, 49);
            const int band[] = {24, 32, 42, 14, 48, 20, 24, 44};
            l.FilledPolygon(band, 13, 1);
        } else {
            l.Pen(1).Brush(11).Rectangle(37, 13, 48, 49);
            const int band[] = {14, 42, 37, 19, 37, 31, 20, 48};
            l.FilledPolygon(band, 13, 1);
        }
    }
    return l;
}

void DrawEndOptionSymbol(CPlotbadge* ctrl, double kind, int side, bool clickable)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    PbdCommandList l;
    l.Brush(0);
    // Pen 1 is set only for negative kinds; others draw the frame with the list's pen as it
    // stands.
    if (kind < 0.0)
        l.Pen(1);
    l.Rectangle(11, 11, 51, 51);
    l.Append(EndBandList(kind, side).words());
    if (clickable) {
        // A clickable option adds mouse region 0 from 9 to 52, just outside the frame at 11..51.
        const std::int16_t region[] = {9, 9, 52, 52};
        ctrl->PBDMRegion(0, region, 2);
    }
    Send(*ctrl, l);
    ctrl->PBDRefresh();
}

void DrawEndDetailSymbol(CPlotbadge* ctrl, double kind, int side)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    PbdCommandList object;
    // Kinds of 0 or more and the three BAN_END_ values get the band.
    if (kind >= 0.0 || kind == BAN_END_SQUARE || kind == BAN_END_VERTICAL || kind == BAN_END_IN_POST)
        object.Append(EndBandList(kind, side).words());
    if (kind == BAN_END_SQUARE || kind == BAN_END_VERTICAL) {
        // the reference line and the offset's dimension below the band
        const int end_x = side == 0 ? 17 : 45;
        const int ref_x = side == 0 ? 8 : 54;
        object.Pen(9).Line(ref_x, 8, ref_x, 60);
        object.Pen(1).Line(end_x, 50, end_x, 60).Line(ref_x, 56, end_x, 56);
        object.Line(ref_x - 2, 58, ref_x + 2, 54).Line(end_x - 2, 58, end_x + 2, 54);
        object.Brush(21).Rectangle((ref_x + end_x) / 2 - 4, 59, (ref_x + end_x) / 2 + 4, 64);
    } else if (kind == BAN_END_IN_POST) {
        // For an end in the post, the dimension runs at y 56 from the post face (24 or 37) to the
        // band end (27 or 34).
        const int face = side == 0 ? 24 : 37;
        const int end_x = side == 0 ? 27 : 34;
        object.Pen(1).Line(face, 50, face, 58).Line(end_x, 40, end_x, 58).Line(face, 56, end_x, 56);
    }
    // An empty object is given a lone MoveTo, so object 20 always holds at least one command.
    if (object.empty())
        object.Op(PbdOp::MoveTo, {0, 0});
    StoreObject(*ctrl, 20, object);
    PbdCommandList display;
    // The end detail is drawn through object 20 at Scale(7, 5), and the scale is set back to 1, 1
    // afterwards.
    display.Scale(7, 5).Object(20, 0, 0).Scale(1, 1);
    Send(*ctrl, display);
    ctrl->PBDRefresh();
}

// ---- Handrail endings

namespace {

struct HrIds {
    int square, vertical, cranked, offset, crank, parallel, not_bent;
};
constexpr HrIds kHr[2] = {
    {BAN_HR_START_SQUARE, BAN_HR_START_VERTICAL, BAN_HR_START_CRANKED, BAN_HR_START_OFFSET, BAN_HR_START_CRANK,
     BAN_HR_START_PARALLEL, BAN_HR_START_NOT_BENT},
    {BAN_HR_EXIT_SQUARE, BAN_HR_EXIT_VERTICAL, BAN_HR_EXIT_CRANKED, BAN_HR_EXIT_OFFSET, BAN_HR_EXIT_CRANK,
     BAN_HR_EXIT_PARALLEL, BAN_HR_EXIT_NOT_BENT},
};

// Maps a shape to its radio. Any other shape gives 0.
int ShapeId(const HrIds& id, int shape)
{
    switch (shape) {
    case HR_END_SQUARE:
        return id.square;
    case HR_END_VERTICAL:
        return id.vertical;
    case HR_END_CRANKED:
        return id.cranked;
    default:
        return 0;
    }
}

}  // namespace

std::u16string BanHREndingsCaption(const DlgBanHREndingsRecord& r)
{
    // A spiral always names the 1st handrail; otherwise m_handrail_no 0 gives "1.".
    const int n = r.m_spiral ? 1 : r.m_handrail_no + 1;
    return KCFormatString(r.m_inner_side ? u"Enden des %d. Handlaufes innen" : u"Enden des %d. Handlaufes aussen", n);
}

void BanHREndingsEndFields(const DlgBanHREndingsRecord& r, DlgStateView& v)
{
    const int shapes[2] = {r.m_start_shape, r.m_exit_shape};
    for (int end = 0; end < 2; ++end) {
        // All three shapes show the offset; only cranked shows the crank. Other shapes leave both
        // fields as they were.
        if (shapes[end] == HR_END_SQUARE || shapes[end] == HR_END_VERTICAL)
            v.Show(kHr[end].offset).Hide(kHr[end].crank);
        else if (shapes[end] == HR_END_CRANKED)
            v.Show(kHr[end].offset).Show(kHr[end].crank);
    }
}

DlgStateView BanHREndingsOpen(const DlgBanHREndingsRecord& r)
{
    DlgStateView v;
    v.Text(BAN_HR_EXIT_LABEL, u"Ausführung im Austritt:").Text(BAN_HR_START_LABEL, u"Ausführung im Antritt:");
    v.Show(BAN_HR_INVISIBLE, r.m_show_invisible != 0).Check(BAN_HR_INVISIBLE, r.m_invisible);
    // Offsets and cranks start hidden, so only BanHREndingsEndFields shows them.
    for (const HrIds& id : kHr)
        v.Hide(id.offset).Hide(id.crank);
    const int shapes[2] = {r.m_start_shape, r.m_exit_shape};
    const int parallel[2] = {r.m_parallel_start, r.m_parallel_exit};
    const int hide[2] = {r.m_hide_parallel_start, r.m_hide_parallel_exit};
    const double offsets[2] = {r.m_start_offset, r.m_exit_offset};
    const double cranks[2] = {r.m_start_crank, r.m_exit_crank};
    for (int end = 0; end < 2; ++end) {
        const HrIds& id = kHr[end];
        for (int s = HR_END_SQUARE; s <= HR_END_CRANKED; ++s)
            v.Check(ShapeId(id, s), shapes[end] == s ? 1 : 0);
        v.Text(id.offset, r.m_spiral ? KCFormatString(u"%.2f°", offsets[end]) : DlgLengthText(offsets[end]));
        v.Text(id.crank, DlgLengthText(cranks[end]));
        // Spiral ends hide the parallel and not-bent boxes and skip the rest of the loop.
        if (r.m_spiral) {
            v.Hide(id.parallel).Hide(id.not_bent);
            continue;
        }
        // Handrail ends use bits 1 (start) and 2 (exit) of m_bend_mask, unlike the boom bits of
        // BanBoomsBendBit.
        v.Check(id.not_bent, (r.m_bend_mask & (end == 0 ? 1 : 2)) ? 1 : 0);
        v.Show(id.parallel, !hide[end]);
        const bool vertical = shapes[end] == HR_END_VERTICAL;
        v.Check(id.parallel, vertical ? parallel[end] : 0).Enable(id.parallel, vertical);
    }
    BanHREndingsEndFields(r, v);
    return v;
}

// Writes the shape into the record and updates the radios and the parallel box as BanHREndingsOpen
// does. Returns the field to focus: the crank for a cranked end, otherwise the offset.
int BanHREndingsChooseShape(DlgBanHREndingsRecord& r, int end, int shape, DlgStateView& v)
{
    const HrIds& id = kHr[end == 0 ? 0 : 1];
    (end == 0 ? r.m_start_shape : r.m_exit_shape) = shape;
    for (int s = HR_END_SQUARE; s <= HR_END_CRANKED; ++s)
        v.Check(ShapeId(id, s), s == shape ? 1 : 0);
    const bool vertical = shape == HR_END_VERTICAL;
    v.Check(id.parallel, vertical ? (end == 0 ? r.m_parallel_start : r.m_parallel_exit) : 0);
    v.Enable(id.parallel, vertical);
    BanHREndingsEndFields(r, v);
    return shape == HR_END_CRANKED ? id.crank : id.offset;
}

int BanHREndingsFirstFocus(const DlgBanHREndingsRecord& r)
{
    return r.m_picked_end != 0 ? BAN_HR_EXIT_OFFSET : BAN_HR_START_OFFSET;
}

PbdCommandList HandrailEndOutline(int shape, int end)
{
    // Outlines indexed by end, then by shape. Shapes other than vertical and cranked use the
    // square outline.
    static const std::vector<int> kOutlines[2][3] = {
        {{39, 0, 31, 0, 5, 26, 13, 34, 47, 0}, {39, 0, 31, 0, 13, 18, 13, 34, 47, 0}, {32, 0, 16, 0, 5, 11, 5, 34, 16, 34, 16, 16}},
        {{0, 39, 0, 31, 26, 5, 34, 13, 0, 47},
         {0, 39, 0, 31, 26, 5, 26, 21, 0, 47},
         {0, 32, 0, 16, 11, 5, 34, 5, 34, 34, 23, 34, 23, 16, 16, 16}},
    };
    const int e = end == 0 ? 0 : 1;
    const int s = shape == HR_END_VERTICAL ? 1 : shape == HR_END_CRANKED ? 2 : 0;
    PbdCommandList l;
    l.FilledPolygon(kOutlines[e][s], 10, 10);
    // A cranked outline adds the bend line(s): one for the start and two for the exit.
    if (shape == HR_END_CRANKED) {
        l.Pen(10).Line(16, 16, e == 0 ? 5 : 11, e == 0 ? 11 : 5);
        if (e == 1)
            l.Line(23, 16, 34, 5);
    }
    return l;
}

void DrawHandrailEndSymbol(int shape, CPlotbadge* ctrl, int end, bool large)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    PbdCommandList step;
    const int edge[] = {-30, 0, 30, 0, 30, 8, -30, 8};
    // Object 3 is the step edge and object 2 the handrail outline.
    step.Pen(10).Brush(21).PolygonPath(edge).Op(PbdOp::StrokeFillPath);
    StoreObject(*ctrl, 3, step);
    StoreObject(*ctrl, 2, HandrailEndOutline(shape, end));
    PbdCommandList empty;
    empty.Op(PbdOp::MoveTo, {0, 0});
    const bool start = end == 0;
    const bool cranked = shape == HR_END_CRANKED;
    if (start) {
        const int x1 = shape == HR_END_VERTICAL ? 43 : 35;
        // Dimension offsets are written as differences: 89 − 79 is 10, and 19 − 29 is −10. The
        // crank dimension is drawn only for cranked shapes.
        DrawSymbolDimLineHorz(ctrl, 20, x1, cranked ? 39 : 40, 55, 79, 89 - 79, 20, 0, 1.0, 0);
        if (cranked)
            DrawSymbolDimLineVert(ctrl, 21, 29, 12, 29, 34, 19 - 29, 21, 0, 1.0, 0);
    } else {
        DrawSymbolDimLineHorz(ctrl, 20, cranked ? 34 : 25, cranked ? 40 : 28, 15, 84, 94 - 84, 20, 0, 1.0, 0);
        if (cranked)
            DrawSymbolDimLineVert(ctrl, 21, 38, 5, 38, 34, 48 - 38, 21, 0, 1.0, 0);
    }
    // Objects left undrawn get a lone MoveTo, so the display list can name 21 and 22 for every
    // shape.
    if (!cranked)
        StoreObject(*ctrl, 21, empty);
    StoreObject(*ctrl, 22, empty);
    PbdCommandList display;
    // The large picture shows the dimensions, the outline shifted 30 for the start, and the step.
    // The small one registers region 0 over 0..39 and shows only the outline in a frame.
    if (large) {
        display.Scale(1, 1).Object(20, 0, 0).Object(21, 0, 0).Object(22, 0, 0);
        display.Scale(1, 1).Object(2, start ? 30 : 0, 0).Object(3, start ? 85 : -15, start ? 65 : 70).Scale(1, 1);
    } else {
        const std::int16_t region[] = {0, 0, 39, 39};
        ctrl->PBDMRegion(0, region, 2);
        display.Scale(1, 1).Object(2, 0, 0).Scale(1, 1).Brush(0).Rectangle(0, 0, 39, 39);
    }
    ctrl->PBDAdd(display.data(), static_cast<short>(display.size()));
    ctrl->PBDRefresh();
}

// ---- The spiral twin's handrail end pictures

namespace {

void Filled(PbdCommandList& l, std::initializer_list<int> xy)
{
    // Two passes over the same points: a fill with pen 0, then the outline with pen 1.
    const std::vector<int> points(xy);
    l.Pen(0).Brush(10).PolygonPath(points).Op(PbdOp::FillPath);
    l.Pen(1).Brush(0).PolygonPath(points).Op(PbdOp::StrokePath);
}

void Tick(PbdCommandList& l, int x1, int y1, int x2, int y2) { l.Line(x1, y1, x2, y2); }

void StepAndEdge(PbdCommandList& l)
{
    // The reference line at x 58 and the step below it.
    l.Pen(9).Line(58, 57, 58, 119);
    l.Pen(1).Brush(21).Rectangle(58, 119, 111, 132);
}

}  // namespace

PbdCommandList SpiralHandrailEndList(int shape, int end)
{
    PbdCommandList l;
    // Start pictures draw the offset dimension at y 33 between x 29 and 58. Cranked starts add the
    // crank dimension at x 20, spanning 53 to 95 like the outline's lower leg.
    l.Scale(80, 100);
    const bool cranked = shape == HR_END_CRANKED;
    if (end == 0) {
        l.Pen(1);
        if (cranked) {
            l.Line(16, 53, 27, 53).Line(16, 95, 27, 95).Line(20, 49, 20, 99);
            Tick(l, 24, 99, 16, 91);
            Tick(l, 24, 57, 16, 49);
        }
        l.Line(29, 28, 29, 51).Line(58, 28, 58, 39).Line(24, 33, 63, 33);
        Tick(l, 24, 28, 34, 38);
        Tick(l, 53, 28, 63, 38);
        if (shape == HR_END_VERTICAL)
            Filled(l, {121, 17, 29, 53, 29, 71, 121, 35});
        else if (cranked)
            Filled(l, {121, 17, 29, 53, 29, 95, 47, 95, 47, 64, 121, 35});
        else
            Filled(l, {121, 17, 29, 53, 36, 69, 121, 35});
        StepAndEdge(l);
        return l;
    }
    if (shape == HR_END_VERTICAL)
        Filled(l, {16, 65, 58, 33, 86, 33, 86, 51, 63, 51, 16, 86});
    else if (cranked)
        Filled(l, {16, 65, 58, 33, 106, 33, 106, 77, 88, 77, 88, 51, 63, 51, 16, 86});
    else
        Filled(l, {16, 65, 67, 26, 77, 41, 16, 86});
    StepAndEdge(l);
    l.Pen(1);
    // The exit dimension ends at the outline's right edge: 67 for square, 86 for vertical, 106 for
    // cranked.
    const int x1 = shape == HR_END_SQUARE ? 57 : 58;
    const int x2 = shape == HR_END_SQUARE ? 67 : cranked ? 106 : 86;
    const int y = shape == HR_END_SQUARE ? 19 : 21;
    l.Line(x1, y - 4, x1, y + 6).Line(x2, y - 4, x2, y + 6).Line(x1 - 4, y, x2 + 4, y);
    Tick(l, x1 - 3, y + 3, x1 + 3, y - 3);
    Tick(l, x2 - 3, y + 3, x2 + 3, y - 3);
    // The crank dimension at x 118 spans 33 to 77, the depth of the cranked exit outline.
    if (cranked) {
        l.Line(114, 33, 122, 33).Line(114, 77, 122, 77).Line(118, 29, 118, 81);
        Tick(l, 115, 36, 121, 30);
        Tick(l, 115, 80, 121, 74);
    }
    return l;
}

PbdCommandList SpiralHandrailIconList(int shape, int end)
{
    PbdCommandList l;
    const bool start_cranked = end == 0 && shape == HR_END_CRANKED;
    l.Brush(0).Pen(1);
    // A cranked start's frame sits one pixel further left, as does its mouse region in
    // DrawSpiralHandrailEndIcon (x 1 against 2).
    if (start_cranked)
        l.Rectangle(3, 4, 67, 68);
    else
        l.Rectangle(4, 4, 68, 68);
    if (end == 0) {
        if (shape == HR_END_SQUARE) {
            Filled(l, {43, 16, 55, 27, 23, 60, 12, 48});
        } else if (shape == HR_END_VERTICAL) {
            Filled(l, {24, 37, 45, 15, 56, 26, 24, 59});
            l.Pen(1).Line(23, 37, 23, 59);
        } else {
            // The cranked start icon is drawn as two filled parts, the sloping run and the upright
            // leg.
            Filled(l, {50, 14, 60, 24, 28, 44, 12, 38});
            Filled(l, {12, 38, 28, 44, 28, 65, 12, 65});
        }
    } else if (shape == HR_END_SQUARE) {
        Filled(l, {12, 47, 43, 16, 55, 28, 23, 60});
    } else if (shape == HR_END_VERTICAL) {
        Filled(l, {14, 61, 46, 39, 62, 39, 62, 19, 41, 19, 7, 42});
    } else {
        Filled(l, {10, 60, 27, 43, 47, 43, 47, 61, 63, 61, 63, 25, 20, 25, 6, 39});
    }
    return l;
}

void DrawSpiralHandrailStartSymbol(CPlotbadge* ctrl, int shape)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    const PbdCommandList l = SpiralHandrailEndList(shape, 0);
    ctrl->PBDAdd(l.data(), static_cast<short>(l.size()));
    ctrl->PBDRefresh();
}

void DrawSpiralHandrailExitSymbol(CPlotbadge* ctrl, int shape)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    const PbdCommandList l = SpiralHandrailEndList(shape, 1);
    ctrl->PBDAdd(l.data(), static_cast<short>(l.size()));
    ctrl->PBDRefresh();
}

void DrawSpiralHandrailEndIcon(CPlotbadge* ctrl, int shape, int end)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    const bool start_cranked = end == 0 && shape == HR_END_CRANKED;
    const int x = start_cranked ? 1 : 2;
    const std::int16_t region[] = {static_cast<std::int16_t>(x), 2, static_cast<std::int16_t>(x + 67), 69};
    // The region is numbered shape − 2 and spans x..x + 67 by 2..69: 1..68 for a cranked start.
    ctrl->PBDMRegion(static_cast<short>(shape - 2), region, 2);
    const PbdCommandList l = SpiralHandrailIconList(shape, end);
    ctrl->PBDAdd(l.data(), static_cast<short>(l.size()));
    ctrl->PBDRefresh();
}

DlgStateView BanSpiralHREndingsPlaces()
{
    DlgStateView v;
    v.Place(BAN_HR_EXIT_LABEL, 360, 40, 160, 18).Place(BAN_HR_START_LABEL, 360, 220, 160, 18);
    // Three icon columns at x 30, 120 and 210. Exit icons sit at y 60 with radios at 146, start
    // icons at 250 with radios at 336. The cranked exit icon is 76 high instead of 75.
    const int xs[3] = {30, 120, 210};
    const int exit_icons[3] = {BAN_HR_EXIT_ICON_SQUARE, BAN_HR_EXIT_ICON_VERTICAL, BAN_HR_EXIT_ICON_CRANKED};
    const int start_icons[3] = {BAN_HR_START_ICON_SQUARE, BAN_HR_START_ICON_VERTICAL, BAN_HR_START_ICON_CRANKED};
    const int exit_radios[3] = {BAN_HR_EXIT_SQUARE, BAN_HR_EXIT_VERTICAL, BAN_HR_EXIT_CRANKED};
    const int start_radios[3] = {BAN_HR_START_SQUARE, BAN_HR_START_VERTICAL, BAN_HR_START_CRANKED};
    for (int i = 0; i < 3; ++i) {
        v.Place(exit_icons[i], xs[i], 60, 75, i == 2 ? 76 : 75).Place(start_icons[i], xs[i], 250, 75, 75);
        v.Place(exit_radios[i], xs[i], 146, 70, 15).Place(start_radios[i], xs[i], 336, 70, 15);
    }
    v.Place(BAN_HR_EXIT_PIC, 365, 70, 111, 111).Place(BAN_HR_START_PIC, 365, 250, 111, 111);
    v.Place(BAN_HR_EXIT_OFFSET, 400, 58, 60, 18).Place(BAN_HR_EXIT_CRANK, 470, 106, 60, 18);
    v.Place(BAN_HR_START_OFFSET, 375, 242, 60, 18).Place(BAN_HR_START_CRANK, 310, 300, 60, 18);
    return v;
}
