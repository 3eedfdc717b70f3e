#pragma once
// The two stringers of a stair with winding or rectangular steps as point lists in space: for
// one stringer side and one section, the closed outline of the stringer's face and of its
// opposite face, and the lower and upper edges of both faces as matching rows of points (the
// 3D view builds the stringer bodies from them).
//
// A stringer section is held in developed coordinates (x the station along the stringer, y
// the height) and mapped to plan by its plan line; the inner stringer of a stair with rounded
// turns runs on plan arcs in sections 1 and 3. The opposite face lies the stringer thickness
// away: on a straight section to the left of the plan line for run direction +1 and to the
// right for -1 (where the stringer's other face lies on either side), on an arc section
// radially away from the arc's centre.
//
// Rows hold four doubles per point: plan x, plan y, height, station.

#include <vector>

#include "foundation/geometry/BC3DPoint.h"
#include "foundation/geometry/BCArcLine.h"
#include "geometry/KIObject.h"
#include "model/ProfileRecord.h"

class ACShapes;
class ACStrings;

class KIStrings : public KIObject {
public:
    // Binds the model's pair of stringers (0 inner, 1 outer); 1.
    int Init(const ACStrings (&strings)[2], const ACShapes& shapes, const ProfileRecord& mount_profile,
             int use_step_mount);
    // Frees the two face outlines.
    void Clear();

    // The closed face outline of a section (the section index kept within the side's
    // sections) and the opposite face; the number of points of each.
    int CalcStringCoords(int side, int section);
    // The upper and lower rows of both faces of a section, at most 10 mm apart: the number of
    // doubles of each upper row, the lower rows' in lower_count; -1 on failure (with a message).
    int SetWire3DCoords(int side, int section, int& lower_count);
    // The upper path of a saddled section gets one point above every point of the lower path,
    // on the tread it sits under; 0, or -1 (with a message).
    static int SetUpperSaddledPointsFromLower(BCArcLine& upper, const BCArcLine& lower);

    // The stringer's thickness and the side sign of its opposite face (+1: to the left of the
    // plan line).
    static double Thickness(const ACStrings& s);
    static int SideSign(const ACStrings& s);

    std::vector<BC3DPoint> m_face1;   // face outline
    std::vector<BC3DPoint> m_face2;   // the opposite face
    std::vector<double> m_upper1;     // rows: computed ones in the first arrays for side sign +1
    std::vector<double> m_upper2;
    std::vector<double> m_lower1;
    std::vector<double> m_lower2;
    int m_nupper = 0;  // doubles in each upper row
    int m_nlower = 0;
    const ProfileRecord* m_profile = nullptr;  // the construction's profile, set by the stair access
    int m_use_step_mount = 0;
    const ProfileRecord* m_mount_profile = nullptr;
    const ACShapes* m_shapes = nullptr;
    int m_ninner = 0;  // section counts
    int m_nouter = 0;
    const ACStrings* m_inner = nullptr;
    const ACStrings* m_outer = nullptr;

private:
    // The stringer of the side and the section clamped into its sections; null without one.
    const ACStrings* Section(int side, int& section) const;
};
