#pragma once
// The width of a railing side's fill members that faces the stair, the same for the railings of
// all stair kinds: by the number of booms, the fill word (bit 1 booms only or a surface, 2 bars
// along the handrail, 4 vertical bars), the widths of the bars and of the lower and upper boom,
// and the fill width of the side.

#include <algorithm>

inline double RailingFillMemberWidth(int nbooms, int fill, double bar, double lower_boom, double upper_boom,
                                     double fill_d)
{
    if (nbooms <= 0)
        return fill_d;
    double c;
    if (fill & 2)
        c = bar;
    else if (nbooms == 1)
        c = lower_boom;
    else
        c = std::max(lower_boom, upper_boom);
    if (fill & 4)
        c = std::max(c, bar);
    else if (fill & 1)
        c = std::max(c, fill_d);
    return c;
}
