/*
 * Sets up the arc's point list with room for 128 points and empties it; assignment runs that setup
 * first when the target's marker is unset.
 */
#include "foundation/geometry/KCPointArc.h"

void KCPointArc::ResetPoints()
{
    m_marker3 = BC_OBJECT_MARKER;
    AllocPoints(KC_POINT_ARC_POINTS);
    m_npoints = 0;
}

KCPointArc& KCPointArc::operator=(const KCPointArc& other)
{
    if (m_marker3 != BC_OBJECT_MARKER)
        ResetPoints();
    BCArc::operator=(other);
    return *this;
}
