#pragma once
// Builds the plan of a stair with winding steps the way the stair's recalculation does:
// dimensions, both sides on the flight route, the walking line with its step points, the
// winder distribution and the step points on both sides.

#include <cmath>

#include "model/ACStairDim.h"
#include "model/ACStairInfo.h"
#include "model/ACStairShapes.h"
#include "model/ACWLine.h"

namespace kctest {

struct PlanInput {
    int flights = 1;
    int direction = 1;
    double a1 = 90.0, a2 = 90.0;
    double dbtm = 0.0, dtop = 0.0;
    // Flight lengths, measured on the outer side with the turn squares: each turn takes the
    // width of the other flight (at a right turn) from the inner side.
    double l1 = 4000.0, l2 = 3000.0, l3 = 3000.0;
    double width = 1000.0;
    double storey_h = 2750.0;
    int top_exit = 0;
    double wline_dist = 450.0;
    double z0 = 0.0;
};

struct StairPlan {
    ACStairInfo info;
    ACStairDim dims;
    ACStairShapes shapes;
    ACWLine wl;
    double origin[4] = {0.0, 0.0, 0.0, 0.0};
    int nrises = 0;

    explicit StairPlan(const PlanInput& s)
    {
        info.m_nflights = s.flights;
        info.m_direction = s.direction;
        dims.SetDefaults(info);
        dims.m_l[0] = s.l1;
        dims.m_l[1] = s.l2;
        dims.m_l[2] = s.l3;
        dims.m_a[0] = s.a1;
        dims.m_a[1] = s.a2;
        dims.m_dbtm = s.dbtm;
        dims.m_dtop = s.dtop;
        dims.m_w[0] = dims.m_w[1] = dims.m_w[2] = s.width;
        dims.m_storey_h = s.storey_h;
        dims.m_top_to_floor = s.top_exit;
        dims.CalcDerivedDims(1, s.flights);
        origin[2] = s.z0;
        wline_dist = s.wline_dist;
    }

    // Both sides; the inner side is taken from the route and its overlap guide rebuilt.
    int Shapes()
    {
        const int r = shapes.InitShapes(info, origin, dims);
        if (r != 0)
            return r;
        shapes.m_inner_side.CopyElements(shapes.m_inner_route);
        shapes.BuildInnerOverlapGuide();
        return 0;
    }

    int WalkingLine(int reset = 1)
    {
        return wl.Init(shapes.m_inner_side, reset, info.m_direction, dims.m_dbtm > 0.0, dims.m_dtop > 0.0, wline_dist,
                       dims.m_gfirst[0]);
    }

    // Step points for n rises: as many goings as treads, evenly along the walking line.
    int Points(int n, int reset = 1)
    {
        nrises = n;
        const int c = n - (dims.m_top_to_floor == 1 ? 0 : 1);
        const double going = wl.FindStepForCount(c, dims.m_gfirst[0]);
        return wl.SetWLPoints(c - 1, reset, going, 0.0, origin[2], dims.m_storey_h / n);
    }

    int Steps()
    {
        wl.UpdateStepRecords();
        return shapes.SetStepsFromWLinePoints(wl.m_points, info, wl.m_point_cnt);
    }

    // The whole plan; 0 on success, else the step that failed (1 .. 5).
    int Build(int n)
    {
        if (Shapes() != 0)
            return 1;
        if (!WalkingLine())
            return 2;
        if (!Points(n))
            return 3;
        if (!wl.Balance())
            return 4;
        if (Steps() != 0)
            return 5;
        return 0;
    }

    double wline_dist = 450.0;
};

}  // namespace kctest
