#pragma once
// Helpers of the member drawings that other views share: a line between two points and the
// dimensions of a path's elements.

#include <cstdint>
#include <string>

#include "foundation/file/BCDrawBlock.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"

namespace iddraw {

inline BCLine FromTo(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// The dimensions of a path's elements but the last: the chord of each straight or arc (offset
// 8), and the angle of each turn that is not a right angle between the chords of its two
// neighbours (above 90 degrees with its text at offset 10, below without at 8); a turn without
// an element before it gets none. All on the layer and side given, measured.
void PathDimensions(BCDrawBlock* block, const BCArcLine& path, std::int32_t layer, int side, BCDrawStyle* style);

// The side of an angle dimension between two lines (the first ending at the corner, the second
// starting there; inside: the angle between the legs themselves, else between their lines
// carried on) on which the page shows the angle itself rather than its reflex (over 180
// degrees): `side`, or the other one.
int ReadableAngleSide(const BCLine& first, const BCLine& second, int inside, int side);

// The label of a cut angle on a member drawing: the angle the fitter sets on the saw, the
// cut's slant from square (0 a square cut, as the saw's scale reads), and the edge of the
// drawing that the cut leaves short at this end: "32.0° oben kurz", "2.4° unten kurz".
std::u16string CutAngleText(double degrees, bool top_short);

// The cut-angle dimension of a member end whose axis runs along x: at the corner (cx, cy) of
// the cut from (ox, oy), between the cut carried on beyond the corner and the square line on
// the corner's edge (outside the member), labelled with CutAngleText; inward 1 when the member
// lies towards +x of the corner, -1 towards -x. The label says what the arc spans.
void AddCutAngle(BCDrawBlock* block, std::int32_t layer, double cx, double cy, double ox, double oy, int inward,
                 float offset, BCDrawStyle* style);

// Moves the block's last object, a length dimension, out by `step` paper mm at a time (at most
// `rows` times) until its text stands clear of every other text of the block at scale n; the
// offset it keeps.
float MoveDimClear(BCDrawBlock* block, int n, float step, int rows);

// 1 when a text of the style written at (x, y) (align -1 left, 0 centred, 1 right, reading
// along +x) would stand clear of every text of the block at scale n.
int TextClear(const BCDrawBlock* block, int n, const char16_t* text, double x, double y, const BCDrawStyle* style,
              int align);

}  // namespace iddraw
