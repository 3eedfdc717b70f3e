#pragma once
// The dimensions dialog of the spiral stair ("Spindeltreppe nach Maßen" or, for a stair
// measured from its walls, "Spindeltreppe nach Wandmaßen"): storey height, ceiling opening and
// spindle (or inner) diameter, in wall mode the outer wall distance and, without spindle, the
// inner wall thickness, each field placed on the plan picture at its dimension line; the stair
// angle, typed or following from the steps; the walking area on the inner side. A click on the
// small step picture opens the step measures dialog. The members are the record's
// (commands/DlgSpiralDimRecord.h).

#include "commands/DlgSpiralDimRecord.h"
#include "dialogs/railing/DlgParamBase.h"

#include <cstdint>
#include <functional>

class DlgSpiralSteps;

class DlgSpiralDim : public DlgParamBase, public DlgSpiralDimRecord {
public:
    enum : int {
        IDD = 422,
        ID_HELP = 1443,
        ID_BY_STEPS = 1256,
        ID_INNER_WALKING = 1257,
        ID_ANGLE_LABEL = 1291,
        ID_ANGLE = 1069,
        ID_INNER_WALL = 1068,
        ID_STOREY_LABEL = 1020,
        ID_STOREY = 1067,
        ID_WALL = 1066,
        ID_CEILING = 1065,
        ID_SPINDLE = 1079,
        ID_PLAN = 1250,
        ID_STEP = 1231,
        HELP_CONTEXT = 18,
    };

    explicit DlgSpiralDim(const DlgSpiralDimRecord& record = {});

    const DlgSpiralDimRecord& Record() const { return *this; }

    // The edit that m_focus_field names (0..5), or 0.
    static int FocusFieldId(int focus_field);

    // The stair angle from the steps or typed (the box's state).
    void ByStepsSwitch();
    // The walking area's side from the box; a step angle the area cannot take is adapted after
    // a question, or the box goes back.
    void InnerWalkingSwitch();
    // The step measures dialog.
    void EditSteps();
    // Caption, plan and step pictures, the fields of the mode at their places.
    void DrawPictures();
    // The step picture with the walking width and the step measures.
    void DrawStepPicture();
    // The walking width of the dialog's diameters and wall measures, into the step picture.
    void NewWalkWidth();
    // The largest and smallest step angle the walking area of the dialog's measures takes;
    // false without a stair.
    bool StepAngleLimits(double& largest, double& smallest) const;

    std::uint32_t m_dlg_colour = 0;  // the dialogs' background, taken when the dialog opens
    // Runs the step measures dialog (tests answer it; by default modal over this dialog).
    std::function<int(DlgSpiralSteps&)> m_steps_runner;

protected:
    bool OnInitDialog() override;

private:
    void ShowAngle();
};
