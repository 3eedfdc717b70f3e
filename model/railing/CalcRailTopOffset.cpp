/*
 * Solves for the lower member's landing distance: the vertical gap between the upper reference and
 * the lower member is taken on the landing (a - b) and over the flight (cc - d), and V is shifted
 * by their difference so both gaps come out equal.
 */
#include "model/railing/CalcRailTopOffset.h"

#include <cmath>

double CalcRailTopOffset(const RailTopOffsetInput& in)
{
    bool p1 = (in.measure_flags & BAN_MEASURE_UPPER_PERPENDICULAR) != 0;
    const bool p2 = (in.measure_flags & BAN_MEASURE_LOWER_PERPENDICULAR) != 0;
    bool p4 = (in.measure_flags & BAN_MEASURE_FROM_HANDRAIL_TOP) != 0;
    double t = in.upper_dhandrail;
    const double p = in.handrail_h;
    const double q = in.lower_h;
    // No upper boom and no area fill: the handrail itself is the upper reference.
    if (in.nbooms != 2 && (in.fill & 0x100) == 0) {
        p1 = true;
        p4 = false;
        t = -q / 2.0;
    }
    const double c = std::cos(in.pitch);
    // Turns a distance measured at right angles to the pitch into a vertical one; a cosine of 0
    // uses 1.
    const double r = c == 0.0 ? 1.0 : 1.0 / c;
    const double a = p4 ? in.hhr_lnd - t : in.hhr_lnd - p - t;
    double cc;
    if (p4)
        cc = p1 ? in.hhr_step - t * r : in.hhr_step - t;
    else
        cc = p1 ? in.hhr_step - (t + p) * r : in.hhr_step - t - p * r;
    const double b = in.lower_dlnd + q;
    const double d = p2 ? (q + in.lower_dstep) * r : in.lower_dstep + q * r;
    double result = in.lower_dlnd + (a - b) - (cc - d);
    const double tn = std::tan(in.pitch);
    // Measured from the tread-centre line, the result drops by half a going's rise, e.g.
    // tan(pitch) 0.6 and going 250 take off 75.
    if (in.baseline == 1 && tn != 0.0)
        result -= tn * in.going / 2.0;
    return result;
}
