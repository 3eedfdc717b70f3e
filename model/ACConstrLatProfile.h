#pragma once
// Lateral profile stringers: a stringer of the construction section beside each side of the
// steps, described per flight by the two lines of its vertical faces, each with a height
// profile (the outer stringer's top edge and step line, copied across to the inner stringer).

struct ACConstrInput;
class ACConstr;

// Plan lines of the four faces per flight, joints at the turns, then CalcOuter3DLine.
// 0 on success, negative on failure (traced).
int CalcLateralLines(const ACConstrInput& in, ACConstr& c);
// 1 when nothing changed, 0 when an inner joint kind or landing join was changed (the lines
// are then to be built again).
int CheckInnerProfileJoins(const ACConstrInput& in, ACConstr& c);
// Lengthens the inner lines across a landing where the landing join is set.
void ExtendInnerProfileAtLandings(const ACConstrInput& in, ACConstr& c);
// Top edge and step line of the outer stringer per flight. 0 or -1 (traced).
int CalcOuter3DLine(const ACConstrInput& in, ACConstr& c);
// Copies the outer profiles across the stair to the inner stringer; widths: 3 flight widths.
void CopyOuterProfileToInner(ACConstr& c, const double* widths);
// Trims the inner top edge at the turns. 1 on success, 0 on failure.
int CorrectInner3DLine(ACConstr& c);
