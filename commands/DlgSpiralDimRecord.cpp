/*
 * Moves the spiral stair's dimensions between the model and the dimensions dialog record, and
 * hands the step measures on to the step measures dialog and back. Fill reads the stair, the two
 * step-data functions copy between the two dialog records, and Apply builds copies of the
 * dimensions and steps for the recalculation, so the stair is untouched until the command uses the
 * result.
 */
#include "commands/DlgSpiralDimRecord.h"

int SpiralConstrPicture(const ACSpiralConstr& constr)
{
    // Same mapping as SpiralPostVariant; the value becomes the steps dialog's post variant.
    if (constr.m_type == 3)
        return constr.m_subtype ? 2 : 3;
    return 1;
}

void FillDlgSpiralDim(const ACSpiralStair& stair, int focus_field, DlgSpiralDimRecord& record)
{
    const ACSpiralStairDim& d = stair.m_dim;
    const ACSpiralStairSteps& st = stair.m_steps;
    record.m_stair = &stair;
    // The record's flag is the inverse of the stair's m_is_spiral, and ApplyDlgSpiralDim inverts
    // it back.
    record.m_inner_walking = stair.m_is_spiral == 0 ? 1 : 0;
    record.m_by_steps = stair.m_from_steps;
    record.m_stair_angle = d.m_rotation;
    record.m_storey_height = d.m_storey_h;
    record.m_wall_distance = d.m_dwall;
    record.m_inner_wall = d.m_inner_add;
    record.m_ceiling_d = d.m_outer_d;
    record.m_spindle_d = d.m_inner_d;
    record.m_constr_picture = SpiralConstrPicture(stair.m_constr);
    record.m_focus_field = focus_field;
    // Any nonzero wall use counts, so the record knows only whether walls are used, not which.
    record.m_wall_mode = stair.m_info.m_use_walls != 0 ? 1 : 0;
    record.m_front_edge_mode = st.FrontMode();
    record.m_back_edge_mode = st.RearMode();
    double* e = record.m_step_data;
    // Taken from the dimensions but never written back by ApplyDlgSpiralDim.
    e[SPIRAL_DATA_WALK_WIDTH] = d.m_walk_w;
    e[SPIRAL_DATA_BACK_INNER] = st.RearInner();
    e[SPIRAL_DATA_FRONT_INNER] = st.FrontInner();
    e[SPIRAL_DATA_BACK_OUTER] = st.RearOuter();
    e[SPIRAL_DATA_FRONT_OUTER] = st.FrontOuter();
    // Equals half the four undercuts, as SyncSpiralStepMeasures computes it: front outer 20, rear
    // outer 30, front inner 10, rear inner 20 give 25 + 15 = 40.
    e[SPIRAL_DATA_UNDERCUT_SUM] = (st.FrontOuter() + st.RearOuter()) / 2.0 + (st.FrontInner() + st.RearInner()) / 2.0;
    e[SPIRAL_DATA_STEP_THICKNESS] = d.m_step_d;
    record.m_step_angle = st.CommonAngle();
}

void SpiralStepDataToSteps(const DlgSpiralDimRecord& record, DlgSpiralStepsRecord& steps)
{
    const double* e = record.m_step_data;
    // Focus always starts in field 5, whatever the dimensions dialog's own focus.
    steps.m_focus_field = 5;
    steps.m_walk_width = e[SPIRAL_DATA_WALK_WIDTH];
    steps.m_back_inner = e[SPIRAL_DATA_BACK_INNER];
    steps.m_front_inner = e[SPIRAL_DATA_FRONT_INNER];
    steps.m_back_outer = e[SPIRAL_DATA_BACK_OUTER];
    steps.m_front_outer = e[SPIRAL_DATA_FRONT_OUTER];
    steps.m_undercut_sum = e[SPIRAL_DATA_UNDERCUT_SUM];
    steps.m_step_thickness = e[SPIRAL_DATA_STEP_THICKNESS];
    steps.m_std_angle = record.m_step_angle;
    steps.m_front_mode = record.m_front_edge_mode;
    steps.m_back_mode = record.m_back_edge_mode;
    steps.m_post_variant = record.m_constr_picture;
    steps.m_from_steps = record.m_by_steps;
}

// Walk width is not taken back; the steps record holds it and the post variant as inputs only.
void SpiralStepDataFromSteps(const DlgSpiralStepsRecord& steps, DlgSpiralDimRecord& record)
{
    double* e = record.m_step_data;
    e[SPIRAL_DATA_BACK_INNER] = steps.m_back_inner;
    e[SPIRAL_DATA_FRONT_INNER] = steps.m_front_inner;
    e[SPIRAL_DATA_BACK_OUTER] = steps.m_back_outer;
    e[SPIRAL_DATA_FRONT_OUTER] = steps.m_front_outer;
    e[SPIRAL_DATA_UNDERCUT_SUM] = steps.m_undercut_sum;
    e[SPIRAL_DATA_STEP_THICKNESS] = steps.m_step_thickness;
    record.m_step_angle = steps.m_std_angle;
    record.m_front_edge_mode = steps.m_front_mode;
    record.m_back_edge_mode = steps.m_back_mode;
    // The steps dialog's flag replaces the dimensions dialog's own.
    record.m_by_steps = steps.m_from_steps;
}

SpiralDimResult ApplyDlgSpiralDim(const DlgSpiralDimRecord& record, const ACSpiralStair& stair)
{
    // Starting from copies keeps every value the dialog does not show, such as the walk width, as
    // stored.
    SpiralDimResult r{ACSpiralStairDim(stair.m_dim), ACSpiralStairSteps(stair.m_steps), record.m_by_steps,
                      record.m_inner_walking == 0 ? 1 : 0};
    r.dim.m_rotation = record.m_stair_angle;
    r.dim.m_storey_h = record.m_storey_height;
    r.dim.m_dwall = record.m_wall_distance;
    r.dim.m_inner_add = record.m_inner_wall;
    r.dim.m_outer_d = record.m_ceiling_d;
    r.dim.m_inner_d = record.m_spindle_d;
    const double* e = record.m_step_data;
    // The step thickness lives in the dimensions, the undercuts and edge modes in the steps.
    r.dim.m_step_d = e[SPIRAL_DATA_STEP_THICKNESS];
    r.steps.RearInner() = e[SPIRAL_DATA_BACK_INNER];
    r.steps.FrontInner() = e[SPIRAL_DATA_FRONT_INNER];
    r.steps.RearOuter() = e[SPIRAL_DATA_BACK_OUTER];
    r.steps.FrontOuter() = e[SPIRAL_DATA_FRONT_OUTER];
    r.steps.FrontMode() = record.m_front_edge_mode;
    r.steps.RearMode() = record.m_back_edge_mode;
    // Without m_by_steps the typed step angle is dropped and the steps keep their common angle.
    if (record.m_by_steps)
        r.steps.SetCommonAngle(record.m_step_angle);
    return r;
}
