#pragma once
// The spiral stair's step measures dialog as its opener (the spiral dimensions dialog) sees it:
// how the standard step's front and back edges run, their undercuts at the inner and outer ends,
// the step thickness and the standard step angle with its limits. Lengths in millimetres, angles
// in degrees.

#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

// How an edge of the step runs.
enum SpiralEdgeMode : int { SPIRAL_EDGE_PARALLEL = 0, SPIRAL_EDGE_TANGENTIAL = 1, SPIRAL_EDGE_FREE = 2 };

struct DlgSpiralStepsRecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralSteps"; }

    int m_focus_field = 5;         // in: the field focused first (0..5, see the dialog)
    double m_back_inner = 0.0;     // in, out: undercut at the back edge, inner end
    double m_front_inner = 0.0;    // in, out: undercut at the front edge, inner end
    double m_back_outer = 0.0;     // in, out: undercut at the back edge, outer end
    double m_front_outer = 0.0;    // in, out: undercut at the front edge, outer end
    double m_undercut_sum = 0.0;   // in, out: mean front plus mean back undercut
    double m_step_thickness = 0.0; // in, out
    double m_walk_width = 0.0;     // in: the width of the flight, shown in the plan
    double m_std_angle = 0.0;      // in, out: the standard step angle
    double m_max_angle = 180.0;    // in: its upper limit
    double m_min_angle = 0.0;      // in: its lower limit
    int m_back_mode = SPIRAL_EDGE_PARALLEL;   // in, out
    int m_front_mode = SPIRAL_EDGE_PARALLEL;  // in, out
    int m_post_variant = 1;        // in: 3 draws the centre post as a tube
    int m_from_steps = 0;          // in: the standard step angle is given (its field editable)
};

// The limits of the standard step angle from the walking area's limits: the angle at which a
// going of 500 mm fits the inner limit is the largest, the angle at which 50 mm fit the outer
// limit the smallest (2 asin(going / (2 r))). A going wider than the circle's diameter gives a
// half turn (180°), so that a narrow walking area still has limits; a limit of 0 or less gives
// 180° as the largest and 0° as the smallest angle.
void SpiralStepAngleLimits(double inner_limit, double outer_limit, double& max_angle, double& min_angle);

// The centre post drawn in the step picture: 3 a tube (stringer construction with an inner
// stringer), 2 the stringer construction carried by the spindle, 1 otherwise.
int SpiralPostVariant(const ACSpiralConstr& constr);

// The rule that keeps the measures consistent after every change: a parallel edge takes its
// outer undercut at the inner end too; the undercut sum is half the four undercuts.
void SyncSpiralStepMeasures(DlgSpiralStepsRecord& record);
