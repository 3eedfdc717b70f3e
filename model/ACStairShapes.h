#pragma once
// Step outlines of a stair with winding steps: both stair sides laid on a flight route
// (straight flights joined by turn corners, optional start and end triangles), the
// front-edge point of every step on both sides, the rear-edge (overlap) point of every step,
// the flight lines with their heights, and the queries that turn them into the lines the
// railing, stringers, drawings and checks are built on.

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/geometry/KCPointAL.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/ACShapes.h"

class ACStairDim;
class ACStairInfo;

// Most step points a side holds: its list keeps one more record closing the side.
inline constexpr int ACSTAIR_MAX_STEPS = 127;

class ACStairShapes : public ACShapes {
public:
    ACStairShapes();
    ~ACStairShapes() override = default;

    // Builds both sides, the start and end lines, the flight lines, the outer overlap guide
    // and the end width. origin: x, y, base height, start angle. 0, or -1 on failure.
    int InitShapes(const ACStairInfo& info, const double (&origin)[4], const ACStairDim& dims);
    // Places the front-edge points of all steps from the walking-line points (x, y, height,
    // edge angle in the further double, type word), then the rear edges. 0 or -1.
    int SetStepsFromWLinePoints(const BCArcLinePoint* points, const ACStairInfo& info, int count);
    int AppendStepPointsFromWlineData(int type, double x, double y, double z, double angle, double edge_angle);
    int SetOverlaps();
    int SetOverlap(int i);
    // Replaces the sharp inner corners of two or three flights by arcs of the radius (lowered
    // to the limit first, and written back).
    void RoundInnerCorners(const double (&turn_angles)[2], int nflights, double limit, double& radius);
    void BuildInnerOverlapGuide();
    // Measured-value mode: point k at the given distance after point k - 1 on each side. 0 or -1.
    int SetStepsFromStations(const double* inner_dist, const double* outer_dist, const double* heights, int n);
    // Distances between consecutive step points on both sides and their heights; the arrays
    // need room for the point count. Returns the point count.
    int GetStepDistances(double* inner_dist, double* outer_dist, double* heights) const;

    // Queries (nothing in the model changes).
    // Side 0 inner, 1 outer: the outline with its tread profile, moved sideways. 0, or -1 when
    // the profile does not fit the output's point list.
    int GetSidePathWithStepPoints(int side, int direction, double distance, BCArcLine& out) const;
    int GetStepLines(const BCArcLine& first, const BCArcLine& second, int on_first, int direction, KCPointLine& line1,
                     KCPointLine& line2, KCPointLine& line3, double offset1, double offset2, double offset3) const;
    int GetNosingProfileLine(const KCPointLine& source, double height_offset, KCPointLine& out) const;
    int GetOffsetWLine(int direction, int with_points, double distance, BCArcLine& out) const;
    int GetOffsetWLineSimple(double distance, int direction, BCArcLine& out) const;
    int GetStepStripOutline(int i, BCLine (&lines)[4], const ACStairInfo& info, double b, double c) const;
    void GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const;
    void GetCenter(double& x, double& y) const;

    double m_overlap = 0.0;
    BCLine m_start_line;           // start triangle edge on the inner side, else a stub
    BCLine m_end_line;             // end triangle edge, pointing back, else a stub
    double m_end_width = 0.0;      // distance between the ends of the two sides
    KCPointAL m_outer_side;        // outer side with one front-edge point per step
    KCPointAL m_inner_side;        // inner side with one front-edge point per step
    KCPointAL m_outer_ovl_guide;   // outer side turned towards the inner end, rear-edge points
    KCPointAL m_inner_ovl_guide;   // inner side turned towards the outer end, rear-edge points
    int m_outer_corner1 = 0;
    int m_outer_corner2 = 0;
    int m_inner_corner1 = 0;
    int m_inner_corner2 = 0;
    double m_end_overlap = 0.0;
    BCArcLine m_inner_route;       // inner side as the flight route builds it

    int m_selected[3] = {-1, -1, -1};  // selected step indexes of the views
    double m_wl_x1 = 0.0;              // walking line start and end (copied in by the stair)
    double m_wl_y1 = 0.0;
    double m_wl_x2 = 0.0;
    double m_wl_y2 = 0.0;

private:
    int Fail(const char16_t* func, int line, int ival, double dval) const;
    void BuildOverlapGuide(const BCArcLine& side, double tx, double ty, KCPointAL& guide) const;
    void CopySideToOutline(const BCArcLine& side, const BCArcLine& pointsrc, int c1, int c2, int closing_mode,
                           BCArcLine& out) const;
};
