#pragma once
// The drawing data of stairs with winding steps (kind 1000) and with rectangular steps (kind
// 2000): the floor plan with its railing, construction, dimensions and stair information
// strip. The further views (steps, stringers and beams, railing sides) join it as entry points
// running the entry sequence of IDStairDataGeneral::BuildView.
//
// Floor plan (the floor-plan print page and the export drawing):
//   InitDrawing (n); BuildFloorPlan (...); [CentrePage (n, W, H, "stairinfo")]
// BuildFloorPlan draws into the block "floorplan" (layer 1), places it on a page (rows, gap 5)
// and adds the block "stairinfo" in the lower right corner of that page.
//
// Plan types: 0 steps and construction, 1 steps only, 2 construction only. Options: 5 the plan
// dimensions (type 0); 6 the walking area and the walking-line dimensions (type 0) or the
// side-line dimensions (type 1); 7 the construction dimensions (types 0 and 2).

#include "drawdata/IDStairDataGeneral.h"

class KIBanister;
class KIStairAccess;
struct IDPlanRecord;

class IDStairData : public IDStairDataGeneral {
public:
    // Clears the six view-built flags and rebuilds the parts model from the stair bound to the
    // access. 0, or -1 when memory ran out (the parts model is then empty).
    int Recalc(const KIStairAccess& access);

    // The floor plan; expects InitDrawing (n). A stair access that is not valid gives an empty
    // plan (and no railing); the railing is drawn only when both of its sides bind.
    void BuildFloorPlan(int railing, double page_w, double page_h, const KIStairAccess& access, int n, int plan_type,
                        int option5, int option6, int option7);
    // The stair information strip on the last page: rises, goings, storey height, step
    // thickness and construction profile, 250 mm on paper wide (or the page width), at the
    // page's lower right corner. Needs a page (nothing is drawn without one).
    void BuildStairInfo(double page_w, double page_h, const KIStairAccess& access, int n);

    // The steps view ("Stufen"): InitDrawing, AddStepDrawings, page 0 centred when asked.
    // Result: the page count.
    int BuildStepsView(double page_w, double page_h, int n, int mode, int placing, int centre);
    // A block per step shape of the parts model (outline, front mark, step numbers; mode 1
    // dimensions, mode 2 corner coordinates), placed by the placing mode. Result 0.
    int AddStepDrawings(double page_w, double page_h, int n, int mode, int placing);

    // The stringers and beams ("Wangen"/"Holme"): beams, stringers or channel pieces, then the
    // step mounts, placed on pages of page_w x page_h.
    int AddStringerDrawings(double page_w, double page_h, int n, int dims, int step_mode, int lay_flat,
                            int pos_numbers, int posts, int pack);
    int BuildStringersView(double page_w, double page_h, int n, int dims, int step_mode, int lay_flat,
                           int pos_numbers, int posts, int pack, int centre);
    // The export drawing: the groups of the flags as columns on page 0 at 1:20. 0.
    int BuildExportDrawing(const KIStairAccess& access, int flags);
    // The railing side view: one block "Banister_%i" per railing piece (0 to 5) with its parts
    // unrolled, the stringers and beams under it (substructure), post chain, overall length
    // and handrail slope (dimensions) and position numbers (exactly 1). Pack 0: a page per piece.
    int AddBanisterSideDrawings(double page_w, double page_h, const KIStairAccess& access, int n, int dims,
                                int pos_numbers, int substructure, int pack);
    int BuildBanisterSideView(double page_w, double page_h, const KIStairAccess& access, int n, int dims,
                              int pos_numbers, int substructure, int pack, int centre);
    // The railing cross-sections: a block "Banister_front_%d" per flight, the outer side left,
    // the inner side mirrored right, each numbered in the order drawn. Placed after the side
    // views (pack 0: a page each).
    int AddBanisterFrontDrawings(const KIStairAccess& access, double page_w, double page_h, int n, int dims,
                                 int pack);

    // --- Parts of the floor plan (into the block; the record from IDPlanRecord::Derive) ---
    void AddStepsAndWalkingLine(BCDrawBlock* block, const IDPlanRecord& plan, int plan_type, int option6);
    void AddConstruction(BCDrawBlock* block, const IDPlanRecord& plan);
    // Inner side first, then the outer side.
    void AddRailing(BCDrawBlock* block, KIBanister& inner, KIBanister& outer);
    void AddPlanDimensions(BCDrawBlock* block, const IDPlanRecord& plan);
    void AddWalkingLineDimensions(BCDrawBlock* block, const IDPlanRecord& plan);
    void AddSideLineDimensions(BCDrawBlock* block, const IDPlanRecord& plan);
    // Kind 1000: variant 0 text only on the measured lines, variant 1 with dimension lines.
    void AddConstructionDimensions(BCDrawBlock* block, const IDPlanRecord& plan, int variant);

private:
    void AddBeams(BCDrawBlock* block, const IDPlanRecord& plan);
    void AddStringers(BCDrawBlock* block, const IDPlanRecord& plan);
    void AddLateralProfiles(BCDrawBlock* block, const IDPlanRecord& plan);
    // The number of a beam, stringer or profile at (x, y) on the run (x1, y1)-(x2, y2) of its
    // member: where its frame would stand on a text already drawn or on the frame of a step
    // number, it slides along the run, half its height at a time, to the nearest place clear of
    // them (at most 0.4 of the run either way); where the run has no such place, beside it with a
    // leader line; where a cramped plan has neither, to the nearest place along the run where its
    // text stands clear of the texts; else it stays at (x, y) (PlaceLabel).
    void AddConstructionLabel(BCDrawBlock* block, double x, double y, double x1, double y1, double x2, double y2,
                              int number);
    // Places the boxed `label` of the plan where its frame stands clear of the texts drawn so far
    // (a boxed one by its frame): at (x, y) on its line (direction ux, uy) or the nearest place
    // along the line, half its height at a time, at most `reach` either way; where the line has
    // no such place, the nearest one beside it, with a leader line (layer, pen) from the line to
    // the frame; with `texts_only`, where there is none either, the nearest place along the line
    // where its text stands clear of the texts. 0 on the line, 1 with a leader, -1 left at (x, y).
    int PlaceLabel(BCDrawBlock* block, BCDrawTextLeft* label, double x, double y, double ux, double uy,
                   double reach, int layer, BCDrawStyle* pen, int texts_only);
    void AddRailingSide(BCDrawBlock* block, KIBanister& side);
    void AddHandrailBand(BCDrawBlock* block, const KIBanister& side, int piece);
    void AddLandingHeights(BCDrawBlock* block, const IDPlanRecord& plan);
    // The overall construction lines of entry k of the line triples: the two profile lines and
    // the line between them, with the two cross lines when asked.
    void AddOverallConstruction(BCDrawBlock* block, const IDPlanRecord& plan, int k, int side, float distance,
                                BCDrawStyle* style, int with_side_lines);
    // A length dimension of the floor plan (layer 6, no text).
    void Dim(BCDrawBlock* block, const BCLine& line, int side, float distance, BCDrawStyle* style,
             int text_only = 0);

    int m_plan_scale = 20;  // the scale of the floor plan being built
};
