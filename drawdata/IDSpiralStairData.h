#pragma once
// The drawing data of the spiral stair (kind 3000): the floor plan. The further views join it
// as entry points running the entry sequence of IDStairDataGeneral::BuildView.
//
// A spiral stair turns through more than a full circle, so its plan is split into sub-plans of
// at most 270 degrees each, drawn side by side: sub-plan 0 at the stair's place, 1 at (M, 0),
// 2 at (M, -M), 3 at (0, -M), and any further ones on to the right in columns of two, (2M, 0),
// (2M, -M), (3M, 0), ..., with M = outer diameter + 600. Each sub-plan's walking line, flight
// limits and stringers continue where the previous sub-plan's ended.

#include <vector>

#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"

class KISpiralStairAccess;
class KISpiralStep;

class IDSpiralStairData : public IDStairDataGeneral {
public:
    // One sub-plan: its turn (radians, the sum of its step angles), its first step and its place.
    struct SubPlan {
        double angle = 0.0;
        int first_step = 0;
        double dx = 0.0;
        double dy = 0.0;
    };

    // Clears the six view-built flags and rebuilds the parts model from the spiral stair bound
    // to the access. 0, or -1 when memory ran out (the parts model is then empty).
    int Recalc(const KISpiralStairAccess& access);

    // The floor plan into the block "floorplan" (layer 1), placed on a page (rows, gap 5).
    // Expects InitDrawing (n). The railing flag has no effect. The insert's result: 1 done, 0 not
    // (no page could be made). An access that is not valid gives an empty block.
    int BuildFloorPlan(double page_w, double page_h, const KISpiralStairAccess& access, int n, int construction_dims,
                       int walking_area_dims, int railing);
    // The steps view of the spiral stair, as IDStairData's, with the steps' edge lines and
    // edge offsets.
    int BuildStepsView(double page_w, double page_h, int n, int mode, int placing, int centre);
    int AddStepDrawings(double page_w, double page_h, int n, int mode, int placing);
    void FillFloorPlan(const KISpiralStairAccess& access, int construction_dims, int walking_area_dims,
                       BCDrawBlock* block, double n);
    void AddStepOutline(BCDrawBlock* block, KISpiralStep& step, int i, double dx, double dy);
    void AddStepMarks(BCDrawBlock* block, KISpiralStep& step, int i, int exit, double dx, double dy);
    void AddFloorPlanDimensions(int construction_dims, int walking_area_dims, BCDrawBlock* block, double n,
                                const KISpiralStairAccess& access);

    // One block per stringer of the spiral stair, placed on pages of page_w x page_h.
    int AddStringerDrawings(double page_w, double page_h, int n, int dims, int step_mode, int lay_flat,
                            int pos_numbers, int posts, int pack);
    int BuildStringersView(double page_w, double page_h, int n, int dims, int step_mode, int lay_flat,
                           int pos_numbers, int posts, int pack, int centre);
    // The export drawing: the groups of the flags as columns on page 0 at 1:20. 0.
    int BuildExportDrawing(const KISpiralStairAccess& access, int flags);
    // The railing side view of the spiral stair: railing piece 0, its parts unrolled by the
    // factor D / (2 (r + o)); under it the stringer, or the treads where it has none.
    int AddBanisterSideDrawings(double page_w, double page_h, const KISpiralStairAccess& access, int n, int dims,
                                int pos_numbers, int substructure, int pack);
    int BuildBanisterSideView(double page_w, double page_h, const KISpiralStairAccess& access, int n, int dims,
                              int pos_numbers, int substructure, int pack, int centre);

    // The sub-plans of step angles (radians) for an outer diameter.
    static std::vector<SubPlan> SplitSubPlans(const std::vector<double>& step_angles, double outer_d);

private:
    // The step numbers of the plan being filled, each free to move out along its step.
    std::vector<IDNumberSpot> m_number_spots;
};
