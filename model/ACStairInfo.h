#pragma once
// The few numbers that tell what kind of stair with winding steps is built: how many
// flights, to which side it turns, how the steps are computed and whether it stands
// between walls.

#include "foundation/core/KCObject.h"

class ACStairInfo : public KCObject {
public:
    int m_nflights = 1;   // 1, 2 or 3
    int m_direction = 1;  // +1: every turn turns clockwise, -1: anticlockwise
    int m_calc_mode = 1;  // 1: rises chosen from solutions, winders balanced; otherwise measured values
    int m_use_walls = 0;  // the stair stands between walls
};
