#pragma once
// The document's commands as the construction tree and the properties pane of the design mode
// call them: one call record (command, an int argument, a number) run by a command set. The
// document's set (KCDocCommands) runs them on CKalvornDoc; a command that did nothing (or one
// the set does not know) answers KC_CMD_NOT_DONE. Tests run a recording set.

#include <string>

class CKalvornDoc;

enum class KCCmd {
    // View item (arg the view item code, value 1 to fit at the next paint) and display flags.
    SetViewItem,
    SetViewSubItem,
    // Construction tree.
    EditConstruction,
    EditConstructionData,
    SwitchRectStairDimensionMode,
    CopyPostsToOtherSide,  // arg: 1 from the inner side
    EditProjectData,
    EditSpiralDimensions,
    EditSpiralConstruction,
    EditBottomTread,  // arg: 0 from the tree
    EditSpiralBottomTread,
    EditTopTread,
    EditSpiralTopTread,
    EditLastStep,
    EditSpiralRises,
    EditStepMount,
    EditSpiralLanding,
    MoveWalkingLineBySlider,
    EditStepsData,  // arg: walking line 0..2
    SwitchToMeasuredMode,
    AppendMeasuredStep,
    DeleteLastStep,
    DeleteAllSteps,
    EditBanisterSideParts,
    EditSpiralBanisterDescr,
    EditBanisterInnerConnect,
    EditBanisterCornerPosts,  // arg: side
    EditBanisterSideParts2,
    EditBanisterConstr,
    EditSpiralBanisterConstr,
    EditBanisterHandrail,
    EditSpiralBanisterHandrail,
    EditBanisterDist,
    EditSpiralBanisterDist,
    EditBanisterPostFixing,
    EditSpiralBanisterPostFixing,
    EditBanisterFB,
    EditSpiralBanisterFB,
    EditBanisterControls,  // arg: 1 inner side
    EditBanisterControlHeights,
    ImportBanisterParameters,
    EditBanisterMount,
    ReinitStringers,
    CheckNormDIN18065,
    CheckNormISO14122,
    CheckSpiralNormDIN18065,
    CheckSpiralNormISO14122,
    BuildSampleStair,
    EditWindingBySlider,  // arg: the tree code 0x814..0x81C
    // Properties pane.
    SetDirection,        // arg: +1 or -1
    SetStartDirection,   // value: degrees
    SetWalls,            // arg: 0 or 1
    SetStoreyHeight,     // value: millimetres
    SetSpiralStoreyHeight,
    SetCeilingThickness,  // answers the thickness stored (KCCmdCall::m_value_out)
    SetStepThickness,
    SetSpiralStepThickness,
    SetUndercut,
    SetInnerRadius,
    SetRises,                 // arg: number of rises (-1 keeps it), arg2: strategy
    SetWalkingLineStepCount,  // arg: walking line 0..2, arg2: number of steps
    SetEqualGoings,
    SetStringerOptions,  // arg: the stringers' flag word
    Count
};

struct KCCmdCall {
    KCCmd cmd = KCCmd::Count;
    int arg = 0;
    int arg2 = 0;
    double value = 0.0;
};

// The command's name ("EditBanisterConstr").
const char* KCCmdName(KCCmd cmd);
// The call as it reads: the name with its arguments ("EditBanisterConstr(0)",
// "SetStoreyHeight(3000.0)", "SetRises(20, 0)").
std::string KCCmdText(const KCCmdCall& call);

class KCDesignCommands {
public:
    virtual ~KCDesignCommands() = default;
    // Runs the command: 0 done, else its own result (SwitchToMeasuredMode: 1 switched). A result
    // that is a number (SetCeilingThickness) goes to `value_out` when given.
    virtual int Run(const KCCmdCall& call, double* value_out = nullptr) = 0;
};

// The commands of the document.
class KCDocCommands : public KCDesignCommands {
public:
    explicit KCDocCommands(CKalvornDoc& doc) : m_doc(doc) {}
    int Run(const KCCmdCall& call, double* value_out = nullptr) override;

private:
    CKalvornDoc& m_doc;
};
