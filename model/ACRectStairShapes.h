#pragma once
// Step outlines of a stair with rectangular steps: straight flights joined by sharp turns.
// Both step paths hold one straight element per flight and one corner (a turn on the spot)
// per turn: element 0 flight 1, 1 turn 1, 2 flight 2, 3 turn 2, 4 flight 3. The outer path
// runs the flight lengths to the outer corners, the inner path the inner lengths. Besides the
// base's paths and lines the record keeps the turn and landing points of the plan (taken on
// the outer side), the hand-over counts for the construction, the landing heights and the
// overlap of every flight.

#include <cstdint>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/KCPointAL.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/ACShapes.h"

class ACRectStairDim;
class ACRectStairInfo;

class ACRectStairShapes : public ACShapes {
public:
    ACRectStairShapes();
    ~ACRectStairShapes() override = default;

    // placement: start x, start y, floor height, start direction. Step paths, flight lines,
    // overlap paths, end edge, plan points, cross line and overlaps; 0, or -1 (traced) when the
    // dimensions do not fit or a route operation fails.
    int InitShapes(const double (&placement)[4], const ACRectStairInfo& info, const ACRectStairDim& dims);
    // The two step paths and the flight lines from the lengths; returns the flight count.
    int BuildSidePaths(const double (&placement)[4], const ACRectStairInfo& info, const ACRectStairDim& dims);
    // Adds the front edge of one step on both step paths: on element elem, the given distances
    // from the element's start. 0, or -1 when the element or the room is missing.
    int AddStepPoints(int elem, double inner_dist, double outer_dist, double z, double edge, int type);
    // After the step points: joint heights of the flight lines at the landings, hand-over
    // counts, landing heights, then the overlaps. 0 or -1.
    int SetRectStepsFromWLinePoints(const ACRectStairInfo& info, const KCPointAL (&wlines)[3], const int (&counts)[3]);
    // The overlap paths (rear edges) from the step paths and the closing records. 0 or -1 with
    // the overlap paths unchanged.
    int SetOverlaps();
    // Closing records of both step paths at the top, e the end overlap.
    void SetEndRecords(double e);

    // Queries (nothing changes).
    int GetSidePathWithStepPoints(int side, int direction, double distance, BCArcLine& out) const;
    static int GetStepLines(const BCArcLine& first, const BCArcLine& second, int on_first, int direction,
                            KCPointLine& line1, KCPointLine& line2, KCPointLine& line3, double offset1,
                            double offset2, double offset3);
    // A path parallel to the inner step path at direction * distance. 0.
    int GetOffsetWLine(int direction, double distance, BCArcLine& out) const;
    void GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const;
    void GetCenter(double& x, double& y) const;

    double m_plan_x[4] = {0.0, 0.0, 0.0, 0.0};    // turn and landing points of the outer side
    double m_plan_y[4] = {0.0, 0.0, 0.0, 0.0};
    double m_plan_dir[4] = {0.0, 0.0, 0.0, 0.0};  // direction of the outer side there
    std::int32_t m_handover[2] = {-1, -1};        // index of the last step point before landing 1, 2
    double m_lnd_height[2] = {0.0, 0.0};          // heights of landing 1 and 2
    double m_overlaps[3] = {0.0, 0.0, 0.0};       // overlap of each flight
    double m_end_overlap = 0.0;                   // the top floor's edge stands back by this

private:
    int Fail(const char16_t* func, int line, int ival, double dval) const;
};
