#pragma once
// The plan lines of a stair with rectangular steps, computed as for the stair with winding
// steps (see KIFloorPlan.h), with the landing lines in place of the walking-line lines of
// that kind.

#include "geometry/KIFloorPlan.h"

class KIRectFloorPlan : public KIFloorPlanBase {
public:
    // Binds the stair, takes the centre of its outlines and computes: 0 or -1.
    int Create(const ACRectStair& stair);
    // Computes everything for the bound stair (its centre set before): 0 or -1.
    int CalcFloorPlan();

    BCLine m_landing_corner_lines[4];
    int m_nlandings = 0;
    BCLine m_landing_join_lines[3];
    const double* m_wline_ends[4] = {};  // the stair's walking-line start x, start y, end x, end y
    double m_turn_rad[2] = {};
    int m_nwlines = 0;
    const KCPointAL* m_wlines[3] = {};
    double m_dlnd[4] = {};     // the landing distances as laid out (a negative one: the going)
    BCArcLine m_walking_area_lines[2];
    const ACRectStair* m_stair = nullptr;

private:
    void LandingLines();
};
