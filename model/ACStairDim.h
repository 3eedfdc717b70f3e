#pragma once
// Dimensions of a stair with winding steps: what the user enters (storey height, flight
// lengths, widths and turn angles, offsets at the bottom and top edge, overlap, goings,
// number of rises) and what is derived from them (turn angles in radians, free lengths,
// the largest inner radius, the range of rises, the overlap along an oblique bottom edge).

#include "foundation/core/KCObject.h"

class ACStairInfo;

class ACStairDim : public KCObject {
public:
    ACStairDim();
    // Copies take every field up to and including the three derived rise counts; the
    // walking-line distances, flight limits and ceiling thickness stay with the target.
    ACStairDim(const ACStairDim& src);
    ACStairDim& operator=(const ACStairDim& src);
    ~ACStairDim() override = default;

    // Default dimensions for the info record's flight count; 0 for a count outside 1..3
    // (the lengths are then left as they were), else 1.
    int SetDefaults(const ACStairInfo& info);
    // Derives the dependent values for a calculation mode (0 = measured values) and a
    // flight count.
    void CalcDerivedDims(int mode, int nflights);
    // Straight length of each flight outside its turns: a flight length is measured on the
    // outer side with its turn squares included, so each turn takes its corner distances
    // (from the turn angle and the widths of the two flights) from the flights it joins.
    // Also gives the length the first turn takes from flight 2. Fills as many entries as
    // there are flights (1..3); other counts leave everything as it was.
    void CalcFreeLengths(int nflights, double (&free)[3], double* corner_d = nullptr) const;

    // Conversion between the stair's own flight lengths and lengths measured at the walls.
    void AddTurnOffsets(const ACStairInfo& info);
    void RemoveTurnOffsets(const ACStairInfo& info);
    void AddTurnOffsetsForWidth(double width, const ACStairInfo& info);
    void RemoveTurnOffsetsForWidth(double width, const ACStairInfo& info);

    // Overlap to use at the top edge of flight i (0..2): lengthened along an oblique top
    // edge when the last going is automatic.
    double GetTopOverlap(int i) const;

    // Entered values (lengths mm, angles degrees).
    double m_l[3];           // DIM_L flight lengths
    double m_w[3];           // DIM_W flight widths
    double m_a[2];           // DIM_A turn angles after flight 1 and 2
    double m_dbtm;           // DIM_DBTM bottom offset (oblique bottom edge), start triangle length
    double m_dtop;           // DIM_DTOP top offset, end triangle length
    double m_inner_r;        // GLOBAL_INNER_R inner radius at the turns (set by the stair)
    double m_storey_h;       // DIM_STOREY_H
    double m_gfirst[3];      // DIM_GFIRST first going of each flight (only the first is used)
    double m_overlap;        // DIM_OVERLAP
    int m_top_to_floor;      // DIM_TOP_TO_FLOOR 1: the upper floor is the last tread
    double m_glast;          // DIM_GLAST -1 automatic, > 0 going of the last step
    double m_step_d;         // DIM_STEP_D step thickness
    double m_ovl_wall;       // DIM_OVL_WALL overlap along an oblique bottom edge (derived)
    double m_dwall[3];       // DIM_DWALL distance of each flight from its wall
    int m_nrises;            // DIM_NRISES

    // Derived values.
    double m_a_rad[2];       // turn angles in radians
    double m_free_l[3];      // straight length of each flight outside its turns
    double m_corner_d;       // length taken from flight 2 by the first turn
    double m_max_inner_r;    // largest inner radius the flights allow
    int m_min_rises;
    int m_max_rises;
    int m_mid_rises;

    // Values of the stair that holds the record; not copied.
    double m_dwline[3];      // GLOBAL_DWLINE walking-line distances
    double m_outer_fllim[3]; // GLOBAL_OUTER_FLLIM
    double m_inner_fllim[3]; // GLOBAL_INNER_FLLIM
    double m_dceiling;       // GLOBAL_DCEILING ceiling thickness

private:
    void CopyDims(const ACStairDim& src);
    void ApplyTurnOffsets(double sign, bool for_width, double width, const ACStairInfo& info);
};
