#pragma once
// The geometry every member builder of the parts model shares: the cross-section kind of a
// catalogue profile, a member's own frame from its two axis lines, its length, its cut angles
// in degrees and the roll of an axis line about the member.
//
// Axis lines: a member carries two lines in a BC3DLinePair, one at each end, each running from
// the member's end across the section in the end's cut plane: the first line from S1 to E1 at
// the start, the second from S2 to E2 at the end. The member runs from S1 to S2; the angle at
// S1 between the first line and S2 is the start cut angle (pi/2 for a square cut), the angle at
// S2 between the second line and S1 the end cut angle.

#include <cstdint>

class BC3DLinePair;
class BC3DLine;

// Cross-section kind of a catalogue profile kind: 1, 2 -> 6 (rectangular tube); 3, 6, 10 -> 3
// (plate); 4 -> 2 (U section); 5 -> 5 (round tube); 7 -> 4 (round bar); 8, 9 -> 1; 11 -> 8;
// 12, 13 -> 0; 14 -> 7; any kind outside 1..14 -> 16 (kept in the model, not exported).
std::int32_t GetCrossSectionKind(std::int32_t profile_kind);

// Brings a member's axis lines into its own frame: S1 at the origin, S2 on +x at its distance
// from S1, the end lines in planes through x; each line keeps its length. An end line that
// makes an obtuse angle with the member is first mirrored through its start, so that both cut
// angles are at most pi/2 afterwards. The plan turn follows S2, or for a plumb member (S1 and
// S2 on one plan point) the end line at its upper end. With the turn flag set (bent members)
// the frame is further turned in plan by the angle between the first line and S2.
void TransformLinePairToLocal(BC3DLinePair& axes, int turn_flag);

// Length of a member. Bent (radius not 0): the arc length radius x |sweep|, combined with the
// rise as the hypotenuse when the rise is not 0 (1e-6). Straight (radius 0, axes in the member's
// frame): the overall length along x over both end lines and their mirror images.
double CalcMemberLength(double radius, double sweep, double rise, const BC3DLinePair& axes);

// Degrees of an angle in radians; within 1e-6 of 0, 90, 180, 270 or 360 it becomes exactly 0,
// 90, 180, 270 or 0. Other values (negative ones included) are returned as they are.
double RadiansToDegreesSnapped(double radians);

// Roll of an axis line about the member's x axis, in radians 0 .. 2 pi: the angle of its
// direction across the member from +y towards +z (0 along +y, pi/2 towards +z, pi along -y,
// 3 pi/2 towards -z); within 1e-6 of +y or -y exactly 0 or pi. A line with no extent across
// the member has roll 0.
double CalcLineRoll(const BC3DLine& line);
// The roll of the first (start) and of the second (end) axis line.
double CalcStartLineRoll(const BC3DLinePair& axes);
double CalcEndLineRoll(const BC3DLinePair& axes);
