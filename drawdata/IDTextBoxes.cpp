// Text boxes of a drawing as the page renderer places its texts (see IDTextBoxes.h).

#include "drawdata/IDTextBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/core/KCText.h"
#include "foundation/file/BCDrawBlock.h"
#include "foundation/geometry/BCGeom.h"
#include "foundation/geometry/BCLine.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The font's em in text heights: the print surface writes a text of height h with an em of
// 18 / 64 h in its world units of 0.2 model millimetres (its capitals stand h high).
constexpr double kEm = 18.0 / 64.0 / 0.2;


// Height of a text in style units: 0.5 for a null style or a size of zero or less, otherwise the
// size capped at 200. Every caller multiplies the result by n.
double StyleSize(const BCDrawStyle* s)
{
    const double h = s ? s->m_size : 0.0;
    return h <= 0.0 ? 0.5 : std::min(h, 200.0);
}

// A point of an inserted block in the frame of the block that inserts it.
struct Frame {
    // Origin, clockwise rotation and scale that map an inserted block's coordinates into the top
    // block's. Collect composes them level by level.
    double ox = 0.0, oy = 0.0, rot = 0.0, scale = 1.0;  // rot: radians, clockwise
    // Rotates (x, y) clockwise by rot, scales it and adds the origin. With rot = pi/2, scale 1 and
    // origin (0, 0), the point (1, 0) goes to (0, -1). x and y are copies, so X and Y may name the
    // same variables.
    void Apply(double x, double y, double& X, double& Y) const
    {
        const double c = std::cos(rot), s = std::sin(rot);
        X = ox + scale * (c * x + s * y);
        Y = oy + scale * (c * y - s * x);
    }
};

// Appends, in list order, a box for each text and each dimension text of the block, with corners
// mapped through f into the outermost block's frame. Inserted blocks are entered recursively with
// their composed frame, at most 16 levels below the start. Inserts of the block named skip are
// passed over with all their contents. With frames set, a centred boxed text gives its frame
// rather than its glyph box.
void Collect(const BCDrawBlock* block, int n, const Frame& f, std::vector<IDTextBox>& out, int depth,
             const char* skip, bool frames = false)
{
    if (!block || depth > 16)
        return;
    for (int i = 0; i < block->m_count; ++i) {
        // A null entry ends the list even before m_count.
        const BCDrawObject* o = block->m_list[i];
        if (!o)
            break;
        if (o->m_kind == BC_DRAW_INSERT_BLOCK) {
            const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
            if (skip && ins->m_block && std::strcmp(ins->m_block->m_name, skip) == 0)
                continue;
            Frame inner;
            // The inner origin is the insert point seen in the outer frame. The insert's rotation
            // in degrees adds to the outer one and its scale multiplies, a scale of 0 counting as
            // 1, so an outer 2 and an inner 0.5 give 1.
            f.Apply(ins->m_x, ins->m_y, inner.ox, inner.oy);
            inner.rot = f.rot + ins->m_rotation * kPi / 180.0;
            inner.scale = f.scale * (ins->m_scale == 0.0 ? 1.0 : ins->m_scale);
            Collect(ins->m_block, n, inner, out, depth + 1, skip, frames);
            continue;
        }
        IDTextBox box;
        if (o->m_kind >= BC_DRAW_TEXT_LEFT && o->m_kind <= BC_DRAW_TEXT_CENTER_BOX) {
            const auto* t = static_cast<const BCDrawTextLeft*>(o);
            const double h = StyleSize(t->m_style) * n;
            // The view ends where KCTextLength says the text ends, at most BC_DRAW_TEXT_CAP units.
            const std::u16string_view text(t->m_text, KCTextLength(t->m_text, BC_DRAW_TEXT_CAP));
            // Left texts start at their point, right texts end there, and the others are centred
            // on it.
            const int align = o->m_kind == BC_DRAW_TEXT_LEFT ? -1 : o->m_kind == BC_DRAW_TEXT_RIGHT ? 1 : 0;
            // Read along +x; a centred box stands half its height lower.
            const double y = o->m_kind == BC_DRAW_TEXT_CENTER_BOX ? t->m_y - 0.73 * h : t->m_y;
            // Direction pi/2 gives IDTextBoxAt a reading direction of +x for every plain text.
            box = frames && o->m_kind == BC_DRAW_TEXT_CENTER_BOX ? IDTextFrameAt(text, t->m_x, t->m_y, h)
                                                                 : IDTextBoxAt(text, t->m_x, y, kPi / 2, h, align);
            box.object = o;
        } else if (!IDDimTextBox(o, n, box)) {
            // Objects that are neither texts nor dimensions with a text give no box.
            continue;
        }
        // block is the block that holds the object directly, which for a nested insert is not the
        // block passed in.
        box.block = block;
        // Corners come out in the object's own block frame; this maps them into the caller's.
        for (int k = 0; k < 4; ++k)
            f.Apply(box.x[k], box.y[k], box.x[k], box.y[k]);
        out.push_back(std::move(box));
    }
}

// Separating axis test of two convex quadrilaterals.
bool Apart(const IDTextBox& a, const IDTextBox& b)
{
    // Each edge of either quadrilateral gives a normal (-ey, ex) as axis; all eight corners are
    // projected onto it and the two ranges compared. Corners must run round each box in order, as
    // IDTextBoxAt, IDTextFrameAt and Shrunk keep them.
    for (const IDTextBox* p : {&a, &b}) {
        for (int k = 0; k < 4; ++k) {
            const double ex = p->x[(k + 1) % 4] - p->x[k], ey = p->y[(k + 1) % 4] - p->y[k];
            const double nx = -ey, ny = ex;
            double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
            for (int j = 0; j < 4; ++j) {
                const double va = a.x[j] * nx + a.y[j] * ny, vb = b.x[j] * nx + b.y[j] * ny;
                amin = std::min(amin, va), amax = std::max(amax, va);
                bmin = std::min(bmin, vb), bmax = std::max(bmax, vb);
            }
            // Ranges that merely touch count as apart, so boxes sharing an edge do not overlap.
            if (amax <= bmin || bmax <= amin)
                return true;
        }
    }
    // No axis separates them, which for convex shapes means they overlap.
    return false;
}

// Returns a copy of b whose sides move inwards by m, or outwards by -m for a negative m, which is
// how callers grow boxes by a margin. A square of side 10 with m = 1 becomes a square of side 8.
// With m = 6 every corner reaches the midpoints of its edges, so the box collapses to its centre.
IDTextBox Shrunk(const IDTextBox& b, double m)
{
    IDTextBox s = b;
    // Move each corner towards the centre along both edges that meet there.
    for (int k = 0; k < 4; ++k) {
        const int p = (k + 3) % 4, q = (k + 1) % 4;
        double dx = 0, dy = 0;
        for (int e : {p, q}) {
            const double ex = b.x[e] - b.x[k], ey = b.y[e] - b.y[k], l = std::hypot(ex, ey);
            // An edge no longer than 2m moves the corner only half its length, so opposite corners
            // meet and never cross.
            if (l > 2 * m) {
                dx += ex / l * m, dy += ey / l * m;
            } else {
                dx += ex / 2, dy += ey / 2;
            }
        }
        s.x[k] = b.x[k] + dx, s.y[k] = b.y[k] + dy;
    }
    return s;
}

}  // namespace

// Width of a text per unit of text height: the sum of per-character advances in ems, times kEm.
// Characters not listed take 0.556 em, and each UTF-16 unit counts as one character. Capitals with
// their own widths are tested before the general A to Z case. "ll" gives 0.444 em, times 1.40625,
// that is 0.624375 h.
double IDTextAdvance(std::u16string_view text)
{
    double em = 0.0;
    // (the advances of the font, in ems)
    for (char16_t c : text) {
        if (c == u'i' || c == u'l' || c == u'j' || c == u'\'')
            em += 0.222;
        else if (c == u'.' || c == u',' || c == u':' || c == u';' || c == u' ' || c == u'/' || c == u'!' ||
                 c == u'I' || c == u'f' || c == u't')
            em += 0.278;
        else if (c == u'(' || c == u')' || c == u'-' || c == u'r')
            em += 0.333;
        else if (c == u'\u00b0')
            em += 0.4;
        else if (c == u'c' || c == u'k' || c == u's' || c == u'v' || c == u'x' || c == u'y' || c == u'z')
            em += 0.5;
        else if (c == u'w')
            em += 0.722;
        else if (c == u'\u00d8' || c == u'm' || c == u'M')
            em += 0.833;
        else if (c == u'W')
            em += 0.944;
        else if (c == u'J')
            em += 0.5;
        else if (c == u'L')
            em += 0.556;
        else if (c == u'F' || c == u'T' || c == u'Z')
            em += 0.611;
        else if (c == u'C' || c == u'D' || c == u'H' || c == u'N' || c == u'R' || c == u'U')
            em += 0.722;
        else if (c == u'G' || c == u'O' || c == u'Q')
            em += 0.778;
        else if (c >= u'A' && c <= u'Z')
            em += 0.667;
        else
            em += 0.556;
    }
    return em * kEm;
}

// Box of a text written from (x, y) in the given direction, taking (sin, cos) of the direction as
// the unit vector, so 0 points to +y and pi/2 to +x. Corners run start-bottom, end-bottom,
// end-top, start-top in reading order, a closed loop for Apart and Shrunk.
IDTextBox IDTextBoxAt(std::u16string_view text, double x, double y, double direction, double h, int align)
{
    // The renderer reads a text along its line, turned half round where the line points left
    // (or straight down), so that it never stands on its head.
    double a = BCNormalizeAngle(direction);
    // After normalising, an angle at or above pi is taken as -pi, so straight down falls in the
    // turned range.
    if (a >= kPi)
        a = -kPi;
    // along is false for angles from -pi up to just below 0, where the sine is negative and the
    // line points left; there the reading direction is reversed. Direction -pi/2 gives u = (-1,
    // 0), flipped to (1, 0).
    const bool along = !(a > -(kPi + 1e-6) && a < -1e-6);
    double ux = std::sin(direction), uy = std::cos(direction);
    if (!along)
        ux = -ux, uy = -uy;
    const double vx = -uy, vy = ux;  // up in reading direction
    const double w = IDTextAdvance(text) * h;
    // Along u, left alignment spans [0, w], right spans [-w, 0] and centred spans [-w/2, w/2];
    // along v the box runs from 0.25 h to 1.25 h. With h = 2, text "ll", left alignment and
    // direction pi/2, the box spans x to x + 1.24875 and y + 0.5 to y + 2.5.
    const double s0 = align < 0 ? 0.0 : align > 0 ? -w : -w / 2, s1 = s0 + w;
    const double t0 = 0.25 * h, t1 = 1.25 * h;
    IDTextBox b;
    const double ss[4] = {s0, s1, s1, s0}, tt[4] = {t0, t0, t1, t1};
    for (int k = 0; k < 4; ++k) {
        b.x[k] = x + ux * ss[k] + vx * tt[k];
        b.y[k] = y + uy * ss[k] + vy * tt[k];
    }
    b.text = std::u16string(text);
    return b;
}

// Axis-aligned frame of a boxed text centred on (x, y). Its half extents come from
// BCDrawTextCenterBox::FrameHalfExtents, and the frame has no direction.
IDTextBox IDTextFrameAt(std::u16string_view text, double x, double y, double h)
{
    // The copy gives FrameHalfExtents a terminated string, which a string_view does not promise.
    const std::u16string t(text);
    double hw = 0.0, hh = 0.0;
    BCDrawTextCenterBox::FrameHalfExtents(t.c_str(), h, hw, hh);
    IDTextBox b;
    const double xs[4] = {x - hw, x + hw, x + hw, x - hw}, ys[4] = {y - hh, y - hh, y + hh, y + hh};
    for (int k = 0; k < 4; ++k)
        b.x[k] = xs[k], b.y[k] = ys[k];
    b.text = t;
    return b;
}

// For a length or arc dimension, fills box with its text and returns 1. Returns 0 and leaves box
// untouched for null, for other kinds and for length dimensions measuring under 0.5. The box's
// corners are in the dimension's block frame.
int IDDimTextBox(const BCDrawObject* o, int n, IDTextBox& box)
{
    if (!o)
        return 0;
    if (o->m_kind == BC_DRAW_DIM_LEN || o->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR ||
        o->m_kind == BC_DRAW_DIM_LEN_ALIGN_FAR) {
        const auto* d = static_cast<const BCDrawDimLen*>(o);
        if (d->m_line.m_length < 0.5)
            return 0;
        // These three steps match DimLine, so the text sits on the line that IDSpreadDimensions
        // tests.
        BCLine b;
        b.CopyGeometry(d->m_line);
        if (d->m_side < 0)
            b.Reverse();
        b.MoveParallel(-d->m_offset * n);
        std::u16string text(d->m_text, KCTextLength(d->m_text, BC_DRAW_DIM_TEXT_CAP));
        // A dimension without its own text writes its measured length with no decimals: 1234.6
        // gives "1235".
        if (text.empty())
            text = KCFormatString(u"%.0f", d->m_line.m_length);
        double a = BCNormalizeAngle(b.m_angle);
        if (a >= kPi)
            a = -kPi;
        // turned repeats IDTextBoxAt's test and is true when the text reads along the line. The
        // alignments below make a text anchored at either end run from that end towards the other,
        // whichever way it reads.
        const bool turned = !(a > -(kPi + 1e-6) && a < -1e-6);
        double x = (b.m_x1 + b.m_x2) / 2, y = (b.m_y1 + b.m_y2) / 2;
        int align = 0;
        if (o->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR)
            x = b.m_x1, y = b.m_y1, align = turned ? -1 : 1;
        else if (o->m_kind == BC_DRAW_DIM_LEN_ALIGN_FAR)
            x = b.m_x2, y = b.m_y2, align = turned ? 1 : -1;
        box = IDTextBoxAt(text, x, y, b.m_angle, StyleSize(d->m_style) * n, align);
        box.object = o;
        return 1;
    }
    // From the end of l1 and the start of l2, r1 and r2 reach out by the offset times n: away from
    // the lines, or back along them for the ARC3 kind. The text stands on the chord between their
    // far ends, moved parallel by q and centred on its midpoint.
    if (o->m_kind >= BC_DRAW_DIM_ARC1 && o->m_kind <= BC_DRAW_DIM_ARC3) {
        const auto* d = static_cast<const BCDrawDimArc1*>(o);
        const bool inside = o->m_kind == BC_DRAW_DIM_ARC3;
        const double r = d->m_offset * n;
        const BCLine& l1 = d->m_line1;
        const BCLine& l2 = d->m_line2;
        BCLine r1, r2;
        r1.SetFromPointAngleLength(l1.m_x2, l1.m_y2, BCNormalizeAngle(inside ? l1.m_angle + kPi : l1.m_angle), r);
        r2.SetFromPointAngleLength(l2.m_x1, l2.m_y1, BCNormalizeAngle(inside ? l2.m_angle : l2.m_angle + kPi), r);
        // A side below 1 takes r1 first; the chord's direction and the sign of its shift follow
        // that choice.
        const BCLine& first = d->m_side < 1 ? r1 : r2;
        const BCLine& second = d->m_side < 1 ? r2 : r1;
        const double mx = (first.m_x2 + second.m_x2) / 2, my = (first.m_y2 + second.m_y2) / 2;
        // q is the distance from l1's end to first's far end, minus the distance from l1's end to
        // the chord's midpoint.
        const double q = std::hypot(first.m_x2 - l1.m_x2, first.m_y2 - l1.m_y2) - std::hypot(mx - l1.m_x2, my - l1.m_y2);
        BCLine t;
        if (d->m_side < 1) {
            t.SetFromPoints(second.m_x2, second.m_y2, first.m_x2, first.m_y2);
            if (q != 0)
                t.MoveParallel(q);
        } else {
            t.SetFromPoints(first.m_x2, first.m_y2, second.m_x2, second.m_y2);
            if (q != 0)
                t.MoveParallel(-q);
        }
        // A negative side reverses the chord, so the text reads the other way along it.
        if (d->m_side < 0)
            t.Reverse();
        box = IDTextBoxAt(BCDimArcText(*d), (t.m_x1 + t.m_x2) / 2, (t.m_y1 + t.m_y2) / 2,
                          t.m_angle, StyleSize(d->m_style) * n, 0);
        box.object = o;
        return 1;
    }
    return 0;
}

// Text boxes of the block and of everything inserted in it, in the top block's frame; inserts of
// the block named skip are left out.
std::vector<IDTextBox> IDCollectTextBoxes(const BCDrawBlock* block, int n, const char* skip)
{
    std::vector<IDTextBox> out;
    Collect(block, n, Frame{}, out, 0, skip);
    return out;
}

// As IDCollectTextBoxes, but centred boxed texts give their frames.
std::vector<IDTextBox> IDCollectLabelFrames(const BCDrawBlock* block, int n, const char* skip)
{
    std::vector<IDTextBox> out;
    Collect(block, n, Frame{}, out, 0, skip, true);
    return out;
}

// Returns 1 when the boxes overlap after each is shrunk by margin on every side. A negative margin
// grows both, so two boxes must stand more than twice its size apart to count as clear; at 0,
// boxes that only touch are clear.
int IDTextBoxesOverlap(const IDTextBox& a, const IDTextBox& b, double margin)
{
    return Apart(Shrunk(a, margin), Shrunk(b, margin)) ? 0 : 1;
}

// Tests each unordered pair once, so k boxes take k(k-1)/2 tests. Each overlap is reported as the
// two texts in UTF-8, joined by " | ".
std::vector<std::string> IDTextOverlaps(const BCDrawBlock* block, int n, double margin)
{
    const std::vector<IDTextBox> boxes = IDCollectTextBoxes(block, n);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (IDTextBoxesOverlap(boxes[i], boxes[j], margin))
                out.push_back(KCToUtf8(boxes[i].text) + " | " + KCToUtf8(boxes[j].text));
    return out;
}

namespace {

bool IsLength(const BCDrawObject* o)
{
    return o && (o->m_kind == BC_DRAW_DIM_LEN || o->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR ||
                 o->m_kind == BC_DRAW_DIM_LEN_ALIGN_FAR);
}

// Two length dimensions are the same when kind, side, offset and m_user_i2 match exactly, the
// measured line's ends agree within 1e-6 and their capped texts are equal. The style is not
// compared.
bool SameDimension(const BCDrawDimLen& a, const BCDrawDimLen& b)
{
    const auto near = [](double u, double v) { return std::fabs(u - v) < 1e-6; };
    return a.m_kind == b.m_kind && a.m_side == b.m_side && a.m_offset == b.m_offset &&
           a.m_line.m_user_i2 == b.m_line.m_user_i2 && near(a.m_line.m_x1, b.m_line.m_x1) &&
           near(a.m_line.m_y1, b.m_line.m_y1) && near(a.m_line.m_x2, b.m_line.m_x2) &&
           near(a.m_line.m_y2, b.m_line.m_y2) &&
           std::u16string_view(a.m_text, KCTextLength(a.m_text, BC_DRAW_DIM_TEXT_CAP)) ==
               std::u16string_view(b.m_text, KCTextLength(b.m_text, BC_DRAW_DIM_TEXT_CAP));
}

// Texts of two dimensions keep this much air between them (paper mm).
constexpr double kDimensionAir = 0.4;

// The dimension line of a length dimension: the measured line moved out by the offset.
BCLine DimLine(const BCDrawDimLen& d, int n)
{
    // Same steps as IDDimTextBox, so the line and the text placed on it agree.
    BCLine b;
    b.CopyGeometry(d.m_line);
    if (d.m_side < 0)
        b.Reverse();
    b.MoveParallel(-d.m_offset * n);
    return b;
}

// A dimension of the first kind whose measured line carries a second extra word writes only its
// text.
bool DrawsLine(const BCDrawDimLen& d) { return d.m_kind != BC_DRAW_DIM_LEN || d.m_line.m_user_i2 == 0; }

// Whether the line lies on one of the lines (parallel, within half a paper millimetre across and
// sharing more than half a millimetre along).
bool OnLine(const BCLine& a, const std::vector<BCLine>& lines, int n)
{
    // Lines count as parallel when the cross product of their directions stays within 1e-3, which
    // also accepts lines running opposite ways.
    for (const BCLine& b : lines) {
        if (std::fabs(a.m_sin * b.m_cos - a.m_cos * b.m_sin) > 1e-3)
            continue;
        // Distance of a's start from b's line, and the overlap along it.
        const double across = (a.m_x1 - b.m_x1) * b.m_cos - (a.m_y1 - b.m_y1) * b.m_sin;
        // a's start must lie within 0.5 n of b's line; (cos, -sin) is the normal to b's direction
        // (sin, cos).
        if (std::fabs(across) > 0.5 * n)
            continue;
        const double s1 = (a.m_x1 - b.m_x1) * b.m_sin + (a.m_y1 - b.m_y1) * b.m_cos;
        const double s2 = (a.m_x2 - b.m_x1) * b.m_sin + (a.m_y2 - b.m_y1) * b.m_cos;
        // Overlap of a's span [s1, s2] with b's span [0, b.m_length]. With n = 1, b from (0, 0)
        // along +x with length 10 and a from (8, 0.2) to (14, 0.2): across is -0.2, s1 = 8, s2 =
        // 14 and the overlap is min(14, 10) - max(8, 0) = 2, so a lies on b.
        if (std::min(std::max(s1, s2), b.m_length) - std::max(std::min(s1, s2), 0.0) > 0.5 * n)
            return true;
    }
    return false;
}

}  // namespace

// Moves each length dimension at index from or later out row by row, to offset start + step * row
// for up to rows rows, until its text and line stand clear; then does the same for arc dimensions
// there. Returns how many changed their offset. Unless keep is set, it first deletes repeated and
// zero-length dimensions in that range, so the block must own its objects. Dimensions before from
// and all other texts serve only as obstacles.
int IDSpreadDimensions(BCDrawBlock* block, int n, int from, float step, int rows, int frames, int keep)
{
    if (!block)
        return 0;
    from = std::max(from, 0);
    // Repeats go (the plan dimensions and the construction dimensions share lines).
    int kept = from;
    // Compacts in place: survivors keep their order and move down to kept. Each dimension is
    // compared only with those already kept, so the first of equal dimensions stays and later ones
    // are deleted.
    for (int i = from; i < block->m_count; ++i) {
        BCDrawObject* o = block->m_list[i];
        // A length dimension of nothing ("0") says nothing either.
        bool repeat = !keep && IsLength(o) && static_cast<const BCDrawDimLen*>(o)->m_line.m_length < 0.5;
        if (!keep && IsLength(o))
            for (int j = from; j < kept && !repeat; ++j)
                repeat = IsLength(block->m_list[j]) && SameDimension(*static_cast<const BCDrawDimLen*>(o),
                                                                     *static_cast<const BCDrawDimLen*>(block->m_list[j]));
        if (repeat)
            delete o;
        else
            block->m_list[kept++] = o;
    }
    // Entries past the new count are cleared so the deleted objects are no longer reached through
    // the list.
    for (int i = kept; i < block->m_count; ++i)
        block->m_list[i] = nullptr;
    block->m_count = kept;

    // Texts that stay where they are: every text but the dimensions', and the dimensions before
    // `from`.
    std::vector<IDTextBox> placed;
    // Boxes are collected after the compaction, so deleted dimensions are gone; frames picks label
    // frames for boxed texts.
    for (const IDTextBox& b : frames ? IDCollectLabelFrames(block, n) : IDCollectTextBoxes(block, n)) {
        bool movable = false;
        for (int i = from; i < block->m_count && !movable; ++i)
            movable = block->m_list[i] == b.object && IsLength(b.object);
        if (!movable)
            placed.push_back(b);
    }
    const double margin = kDimensionAir * n;
    // The dimension lines drawn so far: a dimension that would lie on another one's line (a
    // chain moved out onto the row of its overall length) takes the next row too.
    std::vector<BCLine> lines;
    // The drawn lines of dimensions before from are obstacles for the lines of the moved ones.
    for (int i = 0; i < from; ++i)
        if (IsLength(block->m_list[i]) && DrawsLine(*static_cast<const BCDrawDimLen*>(block->m_list[i])))
            lines.push_back(DimLine(*static_cast<const BCDrawDimLen*>(block->m_list[i]), n));
    // Inner rows first, so that a chain moved out pushes its overall length further out.
    std::vector<BCDrawDimLen*> order;
    for (int i = from; i < block->m_count; ++i)
        if (IsLength(block->m_list[i]))
            order.push_back(static_cast<BCDrawDimLen*>(block->m_list[i]));
    std::stable_sort(order.begin(), order.end(),
                     [](const BCDrawDimLen* a, const BCDrawDimLen* b) { return a->m_offset < b->m_offset; });
    int moved = 0;
    for (BCDrawDimLen* d : order) {
        IDTextBox box;
        // A dimension without text (length under 0.5) is left out entirely: it adds no box and no
        // line.
        if (!IDDimTextBox(d, n, box))
            continue;
        const float start = d->m_offset;
        for (int row = 0; row <= rows; ++row) {
            // Row 0 is the current offset. With offset 10, step 5 and rows 2 it tries 10, 15 and
            // 20, and returns to 10 when all are blocked.
            d->m_offset = start + step * row;
            // Recomputes the box for this offset. Only the measured length decides whether a box
            // is written, so it is written for every offset.
            IDDimTextBox(d, n, box);
            // A row is clear when the drawn line lies on no earlier line and the text comes within
            // the margin of no placed box.
            bool clear = !(DrawsLine(*d) && OnLine(DimLine(*d, n), lines, n));
            for (std::size_t t = 0; clear && t < placed.size(); ++t)
                clear = !IDTextBoxesOverlap(box, placed[t], -margin);
            if (clear)
                break;
            if (row == rows)
                d->m_offset = start, IDDimTextBox(d, n, box);  // no room: it stays
        }
        moved += d->m_offset != start;
        // Moved or not, the dimension becomes an obstacle for those further out.
        placed.push_back(box);
        if (DrawsLine(*d))
            lines.push_back(DimLine(*d, n));
    }
    // An angle whose text stands on another text takes a larger radius, row by row.
    for (int i = from; i < block->m_count; ++i) {
        BCDrawObject* o = block->m_list[i];
        if (!o || o->m_kind < BC_DRAW_DIM_ARC1 || o->m_kind > BC_DRAW_DIM_ARC3)
            continue;
        auto* d = static_cast<BCDrawDimArc1*>(o);
        std::vector<IDTextBox> others;
        // Boxes are collected anew for each arc, so they include length dimensions and earlier
        // arcs at their current places. Only texts are checked here, not lines.
        for (const IDTextBox& b : frames ? IDCollectLabelFrames(block, n) : IDCollectTextBoxes(block, n))
            if (b.object != o)
                others.push_back(b);
        const float start = d->m_offset;
        for (int row = 0; row <= rows; ++row) {
            d->m_offset = start + step * row;
            IDTextBox box;
            IDDimTextBox(d, n, box);
            bool clear = true;
            for (std::size_t t = 0; clear && t < others.size(); ++t)
                clear = !IDTextBoxesOverlap(box, others[t], -margin);
            if (clear)
                break;
            // After the last row the offset goes back, so a blocked arc keeps its radius.
            if (row == rows)
                d->m_offset = start;  // no room: it stays
        }
        moved += d->m_offset != start;
    }
    return moved;
}

// Returns 1 when dimension d stands clear in the block: its text comes within the margin of no
// other text, and its drawn line lies on no other drawn length dimension line. Neither the text
// nor the line may reach the keep_out rectangle once it is grown by the margin. Returns 0 for a
// null block or d, or for a kind that is neither a length nor an arc.
int IDDimensionStandsClear(const BCDrawBlock* block, int n, const BCDrawObject* d, const double keep_out[4],
                           int frames)
{
    const bool length = IsLength(d);
    if (!block || !d || (!length && (d->m_kind < BC_DRAW_DIM_ARC1 || d->m_kind > BC_DRAW_DIM_ARC3)))
        return 0;
    const double margin = kDimensionAir * n;
    IDTextBox box;
    // A dimension that writes no text, such as a length under 0.5, skips the text tests.
    const bool writes = IDDimTextBox(d, n, box) != 0;
    if (writes)
        for (const IDTextBox& other : frames ? IDCollectLabelFrames(block, n) : IDCollectTextBoxes(block, n))
            if (other.object != d && IDTextBoxesOverlap(box, other, -margin))
                return 0;
    const bool draws_line = length && DrawsLine(*static_cast<const BCDrawDimLen*>(d));
    BCLine line;
    if (draws_line) {
        std::vector<BCLine> lines;
        // This scan stops at the first null entry.
        for (int i = 0; i < block->m_count && block->m_list[i]; ++i) {
            const BCDrawObject* o = block->m_list[i];
            if (o != d && IsLength(o) && DrawsLine(*static_cast<const BCDrawDimLen*>(o)))
                lines.push_back(DimLine(*static_cast<const BCDrawDimLen*>(o), n));
        }
        line = DimLine(*static_cast<const BCDrawDimLen*>(d), n);
        if (OnLine(line, lines, n))
            return 0;
    }
    // keep_out holds min x, min y, max x, max y. Without it, or with a max below its min, the area
    // test is skipped and d counts as clear.
    if (!keep_out || keep_out[0] > keep_out[2] || keep_out[1] > keep_out[3])
        return 1;
    IDTextBox area;
    const double ax[4] = {keep_out[0], keep_out[2], keep_out[2], keep_out[0]};
    const double ay[4] = {keep_out[1], keep_out[1], keep_out[3], keep_out[3]};
    std::copy(ax, ax + 4, area.x);
    std::copy(ay, ay + 4, area.y);
    if (writes && IDTextBoxesOverlap(box, area, -margin))
        return 0;
    if (!draws_line)
        return 1;
    // the dimension line as a thin strip
    IDTextBox strip;
    // The line becomes a rectangle 0.02 n across, so that Apart has an area to test. (cos, -sin)
    // points across the line, so with n = 1 a line along +x gets edges 0.01 below and above it.
    const double e = 0.01 * n, px = line.m_cos * e, py = -line.m_sin * e;
    const double sx[4] = {line.m_x1 + px, line.m_x2 + px, line.m_x2 - px, line.m_x1 - px};
    const double sy[4] = {line.m_y1 + py, line.m_y2 + py, line.m_y2 - py, line.m_y1 - py};
    std::copy(sx, sx + 4, strip.x);
    std::copy(sy, sy + 4, strip.y);
    return IDTextBoxesOverlap(strip, area, -margin) ? 0 : 1;
}

namespace {

// The room a number takes at (x, y): the frame of a boxed one, the box of any other.
IDTextBox NumberExtent(const BCDrawTextLeft* t, double x, double y, int n)
{
    // Uses the text's current style, so callers set the style before measuring. A boxed text gives
    // its frame; any other gives its box reading along +x with its own alignment.
    const std::u16string_view text(t->m_text, KCTextLength(t->m_text, BC_DRAW_TEXT_CAP));
    const double h = StyleSize(t->m_style) * n;
    if (t->m_kind == BC_DRAW_TEXT_CENTER_BOX)
        return IDTextFrameAt(text, x, y, h);
    const int align = t->m_kind == BC_DRAW_TEXT_LEFT ? -1 : t->m_kind == BC_DRAW_TEXT_RIGHT ? 1 : 0;
    return IDTextBoxAt(text, x, y, kPi / 2, h, align);
}

}  // namespace

// Tries the styles in sizes in order and returns the index of the first at which every number
// finds a clear place, or else the last index, keeping that size's placement as far as it went.
// Each number moves along (ux, uy) by a distance within [lo, hi]. Its room must clear the block's
// other texts and the numbers already placed, with both boxes grown by air times n. The texts'
// style and position are changed.
int IDSpreadNumbers(const BCDrawBlock* block, int n, const std::vector<IDNumberSpot>& spots,
                    const std::vector<BCDrawStyle*>& sizes, double air, int together)
{
    // Without spots or sizes nothing moves and 0 is returned.
    if (spots.empty() || sizes.empty())
        return 0;
    // The other texts of the block stay where they are.
    std::vector<IDTextBox> fixed;
    // Obstacles are the label frames of plain texts only; dimension texts and the spots' own texts
    // are left out.
    for (const IDTextBox& b : IDCollectLabelFrames(block, n)) {
        bool own = false;
        for (const IDNumberSpot& s : spots)
            own |= b.object == s.text;
        if (!own && b.object && b.object->m_kind >= BC_DRAW_TEXT_LEFT && b.object->m_kind <= BC_DRAW_TEXT_CENTER_BOX)
            fixed.push_back(b);
    }
    const double margin = -air * n;
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        const bool last = size + 1 == sizes.size();
        for (const IDNumberSpot& s : spots) {
            // Each size starts afresh from the spots' points, undoing the previous size's moves.
            s.text->m_style = sizes[size];
            s.text->m_x = s.x, s.text->m_y = s.y;
        }
        if (together) {
            // All the same distance out, the least at which each stands clear (a ring of numbers
            // round a newel stays a ring).
            const double step = 0.5 * StyleSize(sizes[size]) * n;
            // Distances grow by half a text height, with k from 0 to 64.
            for (int k = 0; k <= 64; ++k) {
                const double d = k * step;
                // (a number on a short step goes no further than its step allows)
                const auto out = [d](const IDNumberSpot& s) {
                    // Each spot's range, widened to include 0, limits its distance: with lo = -3,
                    // hi = 2 and d = 3, that spot stays at 2.
                    return std::clamp(d, std::min(s.lo, 0.0), std::max(s.hi, 0.0));
                };
                bool further = false;
                // When every spot is held back by its range, further rows change nothing and the
                // search stops.
                for (const IDNumberSpot& s : spots)
                    further |= out(s) == d;
                if (!further)
                    break;
                // Numbers are tested in spot order, each against the fixed texts and the numbers
                // before it.
                std::vector<IDTextBox> placed = fixed;
                bool clear = true;
                for (std::size_t i = 0; clear && i < spots.size(); ++i) {
                    const IDNumberSpot& s = spots[i];
                    const IDTextBox at = NumberExtent(s.text, s.x + s.ux * out(s), s.y + s.uy * out(s), n);
                    for (std::size_t t = 0; clear && t < placed.size(); ++t)
                        clear = !IDTextBoxesOverlap(at, placed[t], margin);
                    placed.push_back(at);
                }
                // If no common distance clears, the spots are placed one by one below.
                if (!clear)
                    continue;
                for (const IDNumberSpot& s : spots)
                    s.text->m_x = s.x + s.ux * out(s), s.text->m_y = s.y + s.uy * out(s);
                return static_cast<int>(size);
            }
        }
        // One by one, each number takes the first clear distance in the order 0, +step, -step, +2
        // step, -2 step and so on, kept within [lo, hi].
        std::vector<IDTextBox> placed = fixed;
        bool all = true;
        for (const IDNumberSpot& s : spots) {
            const IDTextBox own = NumberExtent(s.text, s.x, s.y, n);
            // A row: the extent of the number along its direction, and the air.
            double lo = 1e300, hi = -1e300;
            for (int k = 0; k < 4; ++k) {
                const double a = own.x[k] * s.ux + own.y[k] * s.uy;
                lo = std::min(lo, a), hi = std::max(hi, a);
            }
            // A number on rows moves a whole row, its extent along its direction plus the air; the
            // others move by half a text height.
            const double step = s.rows ? hi - lo + air * n : 0.5 * StyleSize(sizes[size]) * n;
            // Rows are searched to k = 1 at the first size and to k = 2 at later ones, so the next
            // size is tried before a number moves further. At the last size, or without rows, up
            // to 64 steps are searched.
            const int reach = s.rows && !last ? (size == 0 ? 1 : 2) : 64;
            bool found = false;
            for (int k = 0; k <= reach && !found; ++k)
                for (const int sign : {1, -1}) {
                    if (k == 0 && sign < 0)
                        continue;
                    const double d = sign * k * step;
                    if (d < s.lo - 1e-9 || d > s.hi + 1e-9)
                        continue;
                    const IDTextBox at = NumberExtent(s.text, s.x + s.ux * d, s.y + s.uy * d, n);
                    bool clear = true;
                    for (std::size_t t = 0; clear && t < placed.size(); ++t)
                        clear = !IDTextBoxesOverlap(at, placed[t], margin);
                    if (!clear)
                        continue;
                    s.text->m_x = s.x + s.ux * d, s.text->m_y = s.y + s.uy * d;
                    found = true;
                    break;
                }
            all &= found;
            // Before the last size, one number without room ends this size and the next size is
            // tried.
            if (!found && !last)
                break;
            // A number without room stays at its spot's point and still counts as an obstacle for
            // the rest.
            placed.push_back(NumberExtent(s.text, s.text->m_x, s.text->m_y, n));
        }
        // At the last size the result is returned even if some numbers found no room.
        if (all || last)
            return static_cast<int>(size);
    }
    return 0;
}
