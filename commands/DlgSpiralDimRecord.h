#pragma once
// The spiral stair's dimensions dialog as its opener sees it: storey height, ceiling opening and
// spindle diameters, the wall measures, the stair angle typed or following from the steps, the
// side of the walking area, and the step measures it hands on to the step measures dialog.
// Lengths in millimetres, angles in degrees.

#include "commands/DlgSpiralStepsRecord.h"
#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

// Entries of m_step_data.
enum SpiralStepDataEntry : int {
    SPIRAL_DATA_WALK_WIDTH = 0,   // shown only
    SPIRAL_DATA_BACK_INNER = 1,   // back-edge dimension (a freely chosen back edge)
    SPIRAL_DATA_FRONT_INNER = 2,  // front-edge dimension (a freely chosen front edge)
    SPIRAL_DATA_BACK_OUTER = 3,
    SPIRAL_DATA_FRONT_OUTER = 4,
    SPIRAL_DATA_UNDERCUT_SUM = 5, // half the sum of entries 1 to 4, shown only
    SPIRAL_DATA_STEP_THICKNESS = 6,
    SPIRAL_DATA_COUNT = 7,
};

struct DlgSpiralDimRecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralDim"; }

    const ACSpiralStair* m_stair = nullptr;  // in: the model, read only
    double m_stair_angle = 90.0;   // in, out: total rotation, 45..720
    int m_by_steps = 0;            // in, out: 1 the stair angle follows from the steps
    int m_focus_field = 0;         // in: 0 spindle, 1 ceiling, 2 wall, 3 storey height, 4 inner wall, 5 angle
    double m_spindle_d = 200.0;    // in, out
    double m_wall_distance = 50.0; // in, out
    double m_storey_height = 2750.0;  // in, out
    double m_ceiling_d = 2500.0;   // in, out
    double m_inner_wall = 50.0;    // in, out
    double m_step_data[SPIRAL_DATA_COUNT] = {};  // in, out (entries 0 and 5 shown only)
    double m_step_angle = 0.0;     // in, out: taken back only with m_by_steps
    int m_front_edge_mode = SPIRAL_EDGE_PARALLEL;  // in, out
    int m_back_edge_mode = SPIRAL_EDGE_PARALLEL;   // in, out
    int m_constr_picture = 1;      // in: 1 spindle stair, 2 stringer with spindle, 3 stringer without
    int m_wall_mode = 0;           // in: 1 the stair is measured from its walls
    int m_inner_walking = 0;       // in, out: the walking area on the inner side (curved stair)
};

// The picture of the construction: type 3 carried by the spindle 2, type 3 otherwise 3, else 1.
int SpiralConstrPicture(const ACSpiralConstr& constr);

void FillDlgSpiralDim(const ACSpiralStair& stair, int focus_field, DlgSpiralDimRecord& record);

// The step measures dialog opened from the dimensions dialog, and what it hands back.
void SpiralStepDataToSteps(const DlgSpiralDimRecord& record, DlgSpiralStepsRecord& steps);
void SpiralStepDataFromSteps(const DlgSpiralStepsRecord& steps, DlgSpiralDimRecord& record);

// After OK: the dimension copy and the steps copy the stair is recalculated with, and the two
// options (keep the step count; walking-area rule 1 around a newel, 0 curved).
struct SpiralDimResult {
    ACSpiralStairDim dim;
    ACSpiralStairSteps steps;
    int from_steps = 0;
    int is_spiral = 1;
};
SpiralDimResult ApplyDlgSpiralDim(const DlgSpiralDimRecord& record, const ACSpiralStair& stair);
