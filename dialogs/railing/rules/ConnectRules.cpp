/*
 * Turns a joint's connection value into one of four kinds and back, and draws the joint as a
 * pictogram or a preview. Open must run first, because it sets the kind and the swap flag that
 * Choose and Ok rely on. While the dialog is open, the through profile's join length carries the
 * dialog's sign, and Ok restores the model's sign. Choose swaps the two lengths when the kind
 * moves between the two through kinds. DrawConnectionSymbol stores the joint in object 2 and, for
 * the preview, dimension marks in objects 20 to 22.
 */
#include "dialogs/railing/rules/ConnectRules.h"

#include "dialogs/stair/pictures/ACSymbol.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "dialogs/stair/pictures/PbdCommandList.h"

#include <algorithm>
#include <utility>

void DlgBanConnectRules::Open(DlgBanConnectRecord& r)
{
    // A negative value marks a through kind, and upper_through picks which one. Only that
    // profile's join length is negated.
    if (r.m_connection < 0.0) {
        if (r.m_upper_through) {
            m_connection_kind = CONNECT_UPPER_THROUGH;
            r.m_upper_join = -r.m_upper_join;
        } else {
            m_connection_kind = CONNECT_LOWER_THROUGH;
            r.m_lower_join = -r.m_lower_join;
        }
    } else {
        // Zero is a mitre and any positive value is an arc radius. Neither kind uses join lengths,
        // so both are zeroed.
        m_connection_kind = r.m_connection == 0.0 ? CONNECT_MITRE : CONNECT_ARC;
        r.m_lower_join = 0.0;
        r.m_upper_join = 0.0;
    }
    // The upper-through state counts as swapped, so choosing the lower kind later swaps the
    // lengths back.
    m_join_swapped = m_connection_kind == CONNECT_UPPER_THROUGH ? 1 : 0;
}

void DlgBanConnectRules::Choose(DlgBanConnectRecord& r, int kind)
{
    // Lengths swap only on a change between the two through kinds. Clicking the current kind again
    // leaves them as they are.
    switch (kind) {
    case CONNECT_LOWER_THROUGH:
        if (m_join_swapped) {
            std::swap(r.m_lower_join, r.m_upper_join);
            m_join_swapped = 0;
        }
        r.m_upper_through = 0;
        break;
    case CONNECT_UPPER_THROUGH:
        if (!m_join_swapped) {
            std::swap(r.m_lower_join, r.m_upper_join);
            m_join_swapped = 1;
        }
        r.m_upper_through = 1;
        break;
    case CONNECT_MITRE:
        // With m_no_mitre set, the click is ignored and the previous kind stays.
        if (r.m_no_mitre)
            return;
        break;
    case CONNECT_ARC:
        break;
    default:
        return;
    }
    m_connection_kind = kind;
}

// Example: a connection of 0 or -1 gives 100, and 50 gives 50.
double DlgBanConnectRules::RadiusReset(const DlgBanConnectRecord& r) const
{
    return r.m_connection > 0.0 ? r.m_connection : CONNECT_RADIUS_OFFERED;
}

void DlgBanConnectRules::Ok(DlgBanConnectRecord& r) const
{
    switch (m_connection_kind) {
    case CONNECT_LOWER_THROUGH:
        // Both through kinds store -1, and the through profile's length is negated back to the
        // model's sign.
        r.m_connection = -1.0;
        r.m_lower_join = -r.m_lower_join;
        break;
    case CONNECT_UPPER_THROUGH:
        r.m_connection = -1.0;
        r.m_upper_join = -r.m_upper_join;
        break;
    case CONNECT_MITRE:
        r.m_connection = 0.0;
        break;
    default:
        // This branch covers the arc and any unlisted kind value, including 0 before Open. The
        // clamp keeps the radius within 10 to 300, so a stored 0 becomes 10.
        r.m_connection = std::clamp(r.m_connection, CONNECT_RADIUS_MIN, CONNECT_RADIUS_MAX);
        break;
    }
}

std::u16string ConnectCaption(const DlgBanConnectRecord& r)
{
    if (r.m_is_handrail)
        return u"Handlaufverbindung setzen";
    if (r.m_is_foot_bracket)
        return u"Fußleistenverbindung setzen";
    return u"Gurt-/Stabverbindung setzen";
}

bool ConnectFieldPositions(bool second_joint, bool mirrored, int kind, int (&lower)[2], int (&upper)[2])
{
    // For the other kinds both arrays are left untouched.
    if (kind != CONNECT_LOWER_THROUGH && kind != CONNECT_UPPER_THROUGH)
        return false;
    // rows: (first, unmirrored), (second, mirrored), (first, mirrored), (second, unmirrored);
    // columns: kind 1 lower, kind 1 upper, kind 2 lower, kind 2 upper
    static constexpr int kPositions[4][4][2] = {
        {{400, 44}, {480, 12}, {400, 70}, {456, 12}},
        {{504, 12}, {560, 70}, {486, 12}, {560, 44}},
        {{560, 44}, {480, 12}, {560, 70}, {504, 12}},
        {{455, 12}, {400, 70}, {480, 12}, {400, 44}},
    };
    // Example: a first, mirrored joint of kind 2 gives row 2 and column 2, so lower is (560, 70)
    // and upper is (504, 12).
    const int row = !second_joint ? (mirrored ? 2 : 0) : (mirrored ? 1 : 3);
    const int col = kind == CONNECT_LOWER_THROUGH ? 0 : 2;
    lower[0] = kPositions[row][col][0];
    lower[1] = kPositions[row][col][1];
    upper[0] = kPositions[row][col + 1][0];
    upper[1] = kPositions[row][col + 1][1];
    return true;
}

namespace {

constexpr int kHandrailColor = 10;
constexpr int kOtherColor = 12;
constexpr int kJointObject = 2;

void Store(CPlotbadge& c, int object, const PbdCommandList& l)
{
    // Both the object number and the list length are cast to short, so a list must fit that range.
    c.PBDObject(static_cast<short>(object), l.data(), static_cast<short>(l.size()));
}

void Add(CPlotbadge& c, const PbdCommandList& l)
{
    c.PBDAdd(l.data(), static_cast<short>(l.size()));
}

// A filled and stroked closed path through the points.
void Outline(PbdCommandList& l, std::initializer_list<int> xy)
{
    l.Op(PbdOp::BeginPath);
    const int* p = xy.begin();
    l.Op(PbdOp::MoveTo, {p[0], p[1]});
    // After the first pair, points are read two values at a time, so an odd trailing value is
    // dropped. At least one pair is required.
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2)
        l.Op(PbdOp::LineTo, {p[i], p[i + 1]});
    l.Op(PbdOp::CloseFigure).Op(PbdOp::EndPath).Op(PbdOp::StrokeFillPath);
}

// The joint in object units 0 to 39: the lower profile along y and the upper along x at the
// first joint, the other way round at the second.
PbdCommandList JointObject(bool second_joint, bool handrail, int kind_value)
{
    PbdCommandList l;
    l.Pen(1).Brush(handrail ? kHandrailColor : kOtherColor);
    switch (kind_value) {
    case -2:
    case -1: {
        // the profile that runs through reaches into the corner, the other stops short of it
        const bool x_leg_through = (kind_value == -1) != second_joint;
        if (x_leg_through)
            l.Rectangle(10, 5, 39, 16).Rectangle(5, 21, 16, 39);
        else
            l.Rectangle(21, 5, 39, 16).Rectangle(5, 10, 16, 39);
        break;
    }
    case 0:
        // The L-shaped outline plus a diagonal line through the corner square.
        Outline(l, {5, 5, 39, 5, 39, 16, 16, 16, 16, 39, 5, 39});
        l.Line(5, 5, 16, 16);
        break;
    case 1:
        // The rounded corner is drawn with two Bézier segments, and the small cross marks the
        // point (22, 22).
        l.Op(PbdOp::BeginPath).Op(PbdOp::MoveTo, {5, 39}).Op(PbdOp::LineTo, {5, 22});
        l.Op(PbdOp::BezierTo, {5, 12, 5, 5, 22, 5});
        l.Op(PbdOp::LineTo, {39, 5}).Op(PbdOp::LineTo, {39, 16}).Op(PbdOp::LineTo, {22, 16});
        l.Op(PbdOp::BezierTo, {22, 16, 16, 16, 16, 22});
        l.Op(PbdOp::LineTo, {16, 39}).Op(PbdOp::CloseFigure).Op(PbdOp::EndPath).Op(PbdOp::StrokeFillPath);
        l.Line(20, 22, 24, 22).Line(22, 24, 22, 20);
        break;
    // Other values give a list that only sets pen and brush.
    default:
        break;
    }
    return l;
}

PbdCommandList Empty()
{
    PbdCommandList l;
    // Storing this list replaces an object's earlier drawing with nothing visible.
    l.Op(PbdOp::MoveTo, {0, 0});
    return l;
}

}  // namespace

void DrawConnectionSymbol(bool second_joint, bool mirrored, CPlotbadge* ctrl, bool large, bool handrail, int x, int y,
                          int kind_value, bool place)
{
    if (!ctrl)
        return;
    CPlotbadge& c = *ctrl;
    // JointObject's Brush(10) and Brush(12) refer to the brush numbers defined here.
    c.PBDColor(kHandrailColor, 0x247FFF);
    c.PBDColor(kOtherColor, 0xCD7418);
    c.PBDPen(kHandrailColor, 1, 1, kHandrailColor);
    c.PBDPen(kOtherColor, 1, 1, kOtherColor);
    c.PBDBrush(kHandrailColor, 1, kHandrailColor);
    c.PBDBrush(kOtherColor, 1, kOtherColor);
    Store(c, kJointObject, JointObject(second_joint, handrail, kind_value));

    if (!large) {
        const std::int16_t whole[] = {0, 0, 39, 39};
        // One hot region covers the whole 40 × 40 pictogram.
        c.PBDMRegion(0, whole, 2);
        PbdCommandList frame;
        frame.Brush(0).Rectangle(0, 0, 39, 39);
        Add(c, frame);
        c.PBDRefresh();
        PbdCommandList joint;
        // Mirroring negates the x scale, and the placement is shifted by the object's width of 39.
        if (mirrored)
            joint.Op(PbdOp::ScaleX, {-1, 1});
        else
            joint.Scale(1, 1);
        // The trailing Scale(1, 1) restores unit scale for anything added later.
        joint.Op(PbdOp::ScaleY, {1, 1}).Object(kJointObject, x + (mirrored ? -39 : 0), y).Scale(1, 1);
        Add(c, joint);
        c.PBDRefresh();
        return;
    }

    // the dimension marks of the join lengths (kinds 1 and 2) or of the radius (kind 4)
    if (kind_value == -2 || kind_value == -1) {
        const int corner = mirrored ? 88 : 30;
        const int across = mirrored ? 68 : 50;
        DrawSymbolDimLineHorz(&c, 20, corner, 30, across, 30, -15, 20, 0, 1.0, 0);
        DrawSymbolDimLineVert(&c, 21, corner, 50, corner, 30, mirrored ? 15 : -15, 21, 0, 1.0, 0);
        Store(c, 22, Empty());
    } else if (kind_value == 1) {
        Store(c, 20, Empty());
        Store(c, 21, Empty());
        DrawSymbolDimLineHorz(&c, 22, mirrored ? 77 : 42, 105, mirrored ? 55 : 64, 105, 10, 20, 0, 1.0, 0);
    } else {
        // All three are blanked so that marks from a previous kind do not stay under the
        // persistent placements.
        for (const int object : {20, 21, 22})
            Store(c, object, Empty());
    }
    if (place) {
        PbdCommandList display;
        // The dimension objects are placed at unit scale at (x - 10, y - 10), and the joint is
        // placed at double scale.
        display.Scale(1, 1).Object(20, x - 10, y - 10).Object(21, x - 10, y - 10).Object(22, x - 10, y - 10);
        if (mirrored)
            display.Op(PbdOp::ScaleX, {-2, 1});
        else
            display.Scale(2, 1);
        display.Op(PbdOp::ScaleY, {2, 1}).Object(kJointObject, mirrored ? -(x + 39) : x, y).Scale(1, 1);
        Add(c, display);
    }
    c.PBDRefresh();
}
