#pragma once
// How closely a length (a going, a rise, a step rule, a height, a gap, a width) is compared with
// the limit of a norm: within half a millimetre of its limit it keeps the limit, as no drawing or
// measurement on site tells them apart. The walking rules of the plan and the norm reports use it
// both, so that a stair the report passes is not warned in the plan.

inline constexpr double AC_LENGTH_TOLERANCE = 0.5;

// `value` lies from `lo` to `hi` within the tolerance.
inline bool ACLengthWithin(double value, double lo, double hi)
{
    return value >= lo - AC_LENGTH_TOLERANCE && value <= hi + AC_LENGTH_TOLERANCE;
}
