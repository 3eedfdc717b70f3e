#pragma once
// The layout of a stair with rectangular steps: how many flights, how many runs of steps
// (walking lines, separated by landings), to which side it turns, whether it stands between
// walls, and what follows from the first two: the number of landings and the layout code the
// construction and the railing are told.

#include "foundation/core/KCObject.h"

class ACRectStairInfo : public KCObject {
public:
    // Landing count and layout code from flight and walking-line count; the walking-line count
    // is repaired where the flights do not allow it. Any other flight count only clears the
    // layout code.
    void Reset()
    {
        switch (m_nflights) {
        case 1:
            if (m_nwlines == 1) {
                m_nlandings = 0;
                m_layout = 0;
            } else {
                m_nwlines = 2;  // a straight flight with a landing in it
                m_nlandings = 1;
                m_layout = 1;
            }
            break;
        case 2:
            m_nwlines = 2;
            m_nlandings = 1;
            m_layout = 2;
            break;
        case 3:
            if (m_nwlines == 3) {
                m_nlandings = 2;  // a landing at each turn, steps in the middle flight
                m_layout = 6;
            } else {
                m_nwlines = 2;  // one landing through the middle flight
                m_nlandings = 1;
                m_layout = 5;
            }
            break;
        default:
            m_layout = 0;
            break;
        }
    }

    int m_nflights = 1;       // 1..3
    int m_nwlines = 1;        // 1..3
    int m_direction = 1;      // +1: every turn turns clockwise, -1: anticlockwise
    int m_use_walls = 0;      // the stair stands between walls
    int m_nlandings = 0;      // 0, 1 or 2
    int m_layout = 0;         // 0, 1, 2, 5 or 6
    int m_selected[3] = {-1, -1, -1};  // selection indices of the views
    double m_dwline[3] = {0.0, 0.0, 0.0};     // walking-line distances (kept for the project file)
    double m_inner_fllim[3] = {0.0, 0.0, 0.0};  // flight limits, inner side
    double m_outer_fllim[3] = {0.0, 0.0, 0.0};  // flight limits, outer side
};
