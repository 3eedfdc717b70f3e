#pragma once
// The handrail in plan as a band of its width: the piece's plan line moved half the width to
// each side, each side trimmed at the piece's cut ends. A cut end at the turn a lengthens the
// side outside the turn by c = (w/2)·tan(s) and shortens the other by c, s the end's slant
// (HandrailCutSlant, half the turn; |a| below 1e-6: a square end), so that two
// pieces meeting at the turn share their end edge on the bisector. The print floor plan and the
// design view draw the same band ends from it.

#include "foundation/geometry/BCArcLine.h"

// The trim of a cut end at the turn (radians) for the band width.
double IDHandrailCutTrim(double width, double angle);

// The two sides of the band: `left` moved by -w/2 (lengthened by the trims), `right` by +w/2
// (shortened); both run the line's way. False when an offset fails.
bool IDHandrailBandSides(const BCArcLine& line, double width, double cut0, double cut1, BCArcLine& left,
                         BCArcLine& right);
