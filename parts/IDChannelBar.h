#pragma once
// The geometry of one channel stringer bar: one segment of a lateral channel stringer, from the
// segment's two outlines in the stringer's developed side view (along the side's first and
// second edge line), the profile's height and width and the run direction.

#include "foundation/geometry/BCArcLine.h"

struct ChannelBar {
    double a = 0.0, b = 0.0;  // end offsets: half the difference of the outlines' start and end x
    double phi = 0.0;         // pitch: the turn that laid the bar level
    BCArcLine axis;           // the axis path, laid level (turned about (1000, 1000) by phi)
    BCArcLine o0, o1;         // the two outlines, laid level with their tread points
    double min_x = 0.0, max_x = 0.0;  // the axis path's x range
    double g = 0.0, e = 0.0;  // the start reference point (centre line)
    double l = 0.0;           // the end reference on the centre line
    int ps = 2, pe = 2;       // points of the start and end polygon
    double px[4] = {}, py[4] = {};  // start polygon, relative to (g, e)
    double qx[3] = {}, qy[3] = {};  // end polygon, relative to (l, e)
    int i0 = 0;               // first tread pair with a housing
    // Cut angles (degrees, 90 square) and turns; the end turn before its final negation.
    double start_angle = 90.0, start_turn = 0.0;
    double end_angle = 90.0, end_turn = 0.0;
    double length = 0.0;      // overall length |max x - min x| + |a| + |b|
    double step_length = 0.0; // l - g
    // Parts that could not be formed from the outlines (too few elements, a zero denominator)
    // and were taken square or from the path's ends instead.
    int fallbacks = 0;
};

// Computes the bar of a segment: 1, or 0 when an outline is empty. Outlines of any element
// count are read only within their counts; what cannot be formed becomes a square end.
int CalcChannelBar(const BCArcLine& o0, const BCArcLine& o1, double h, double b, int direction, ChannelBar& bar);

// The workshop's cut text of a bar: a notch (three points) at the start, the end or both; a
// start or end of two or four points gives none.
const char16_t* ChannelCutText(int ps, int pe);
