#pragma once
// Where a handrail is split at a turn and cut in plan, the two pieces meet on the bisector.

// The slant in plan of a handrail end cut at the turn `cut` (radians, signed as the turn, as
// ACBanister::GetHandrailPieceCutAngles gives it; 0 a square end): each end slants by half the
// turn, its longer edge outside. The plan band, the 3D sweep and the handrail members all cut
// by it.
inline double HandrailCutSlant(double cut) { return cut / 2.0; }
