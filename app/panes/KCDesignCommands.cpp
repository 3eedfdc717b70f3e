/*
 * Names each design command and runs a call record on the document. The name table is indexed by
 * the command's enum value, and ArgsOf decides which fields of the record KCCmdText prints.
 * KCDocCommands::Run sends each command to one document method and turns that method's answer into
 * the result the caller sees. Most results are passed on unchanged. Calls with no answer report
 * KC_CMD_DONE, boolean answers become done or not done, and a command outside the switch falls to
 * KC_CMD_NOT_DONE.
 */
#include "app/panes/KCDesignCommands.h"

#include <array>

#include "commands/KCEditFrame.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"

namespace {

// Indexed by the numeric value of KCCmd, so the names must stay in the enum's order. The array's
// size is tied to KCCmd::Count, so listing more names than there are commands fails to compile.
constexpr std::array<const char*, static_cast<std::size_t>(KCCmd::Count)> kNames = {
    "SetViewItem", "SetViewSubItem", "EditConstruction", "EditConstructionData", "SwitchRectStairDimensionMode",
    "CopyPostsToOtherSide", "EditProjectData", "EditSpiralDimensions", "EditSpiralConstruction", "EditBottomTread",
    "EditSpiralBottomTread", "EditTopTread", "EditSpiralTopTread", "EditLastStep", "EditSpiralRises", "EditStepMount",
    "EditSpiralLanding", "MoveWalkingLineBySlider", "EditStepsData", "SwitchToMeasuredMode", "AppendMeasuredStep",
    "DeleteLastStep", "DeleteAllSteps", "EditBanisterSideParts", "EditSpiralBanisterDescr",
    "EditBanisterInnerConnect", "EditBanisterCornerPosts", "EditBanisterSideParts2", "EditBanisterConstr",
    "EditSpiralBanisterConstr", "EditBanisterHandrail", "EditSpiralBanisterHandrail", "EditBanisterDist",
    "EditSpiralBanisterDist", "EditBanisterPostFixing", "EditSpiralBanisterPostFixing", "EditBanisterFB",
    "EditSpiralBanisterFB", "EditBanisterControls", "EditBanisterControlHeights", "ImportBanisterParameters",
    "EditBanisterMount", "ReinitStringers", "CheckNormDIN18065", "CheckNormISO14122", "CheckSpiralNormDIN18065",
    "CheckSpiralNormISO14122", "BuildSampleStair", "EditWindingBySlider", "SetDirection", "SetStartDirection",
    "SetWalls", "SetStoreyHeight", "SetSpiralStoreyHeight", "SetCeilingThickness", "SetStepThickness",
    "SetSpiralStepThickness", "SetUndercut", "SetInnerRadius", "SetRises", "SetWalkingLineStepCount",
    "SetEqualGoings", "SetStringerOptions",
};

// How many fields of a call its text shows: None shows nothing, Int shows arg, Two shows arg and
// arg2, and Number shows value with one decimal.
enum class Args { None, Int, Two, Number };

// Every command not listed here prints as "Name()", even if Run reads an argument for it. A
// command that gains an argument has to be added to the right group to show that argument in its
// text.
Args ArgsOf(KCCmd c)
{
    switch (c) {
    case KCCmd::SetViewItem:
    case KCCmd::SetRises:
    case KCCmd::SetWalkingLineStepCount:
        return Args::Two;
    case KCCmd::SetStartDirection:
    case KCCmd::SetStoreyHeight:
    case KCCmd::SetSpiralStoreyHeight:
    case KCCmd::SetCeilingThickness:
    case KCCmd::SetStepThickness:
    case KCCmd::SetSpiralStepThickness:
    case KCCmd::SetUndercut:
    case KCCmd::SetInnerRadius:
        return Args::Number;
    case KCCmd::SetViewSubItem:
    case KCCmd::CopyPostsToOtherSide:
    case KCCmd::EditBottomTread:
    case KCCmd::EditStepsData:
    case KCCmd::EditBanisterCornerPosts:
    case KCCmd::EditBanisterSideParts2:
    case KCCmd::EditBanisterConstr:
    case KCCmd::EditSpiralBanisterConstr:
    case KCCmd::EditBanisterHandrail:
    case KCCmd::EditSpiralBanisterHandrail:
    case KCCmd::EditBanisterDist:
    case KCCmd::EditSpiralBanisterDist:
    case KCCmd::EditBanisterPostFixing:
    case KCCmd::EditSpiralBanisterPostFixing:
    case KCCmd::EditBanisterFB:
    case KCCmd::EditSpiralBanisterFB:
    case KCCmd::EditBanisterControls:
    case KCCmd::EditBanisterMount:
    case KCCmd::EditWindingBySlider:
    case KCCmd::SetDirection:
    case KCCmd::SetWalls:
    case KCCmd::SetEqualGoings:
    case KCCmd::SetStringerOptions:
        return Args::Int;
    default:
        return Args::None;
    }
}

}  // namespace

// Count, or any value cast outside the enum, reads "?" instead of indexing past the table.
const char* KCCmdName(KCCmd cmd)
{
    const auto i = static_cast<std::size_t>(cmd);
    return i < kNames.size() ? kNames[i] : "?";
}

// The argument group of the command picks the form. For example, {CopyPostsToOtherSide, arg 1}
// gives "CopyPostsToOtherSide(1)" and {SetStartDirection, value 45} gives
// "SetStartDirection(45.0)".
std::string KCCmdText(const KCCmdCall& c)
{
    std::string s = KCCmdName(c.cmd);
    switch (ArgsOf(c.cmd)) {
    case Args::None:
        return s + "()";
    case Args::Int:
        return s + "(" + std::to_string(c.arg) + ")";
    case Args::Two:
        return s + "(" + std::to_string(c.arg) + ", " + std::to_string(c.arg2) + ")";
    case Args::Number:
        // The number is formatted as UTF-16 text and converted to UTF-8, because the result is a
        // std::string.
        return s + "(" + KCToUtf8(KCFormatString(u"%.1f", c.value)) + ")";
    }
    // Reached only if ArgsOf answered a value outside its four enumerators; the bare name is
    // returned then.
    return s;
}

// Most document answers are returned as they are, so results other than done or not done (for
// example SwitchToMeasuredMode's 1) reach the caller. Only SetCeilingThickness writes to
// value_out, and only when the pointer is not null.
int KCDocCommands::Run(const KCCmdCall& c, double* value_out)
{
    CKalvornDoc& d = m_doc;
    switch (c.cmd) {
    // The view item calls ignore any answer from the document and always report done; SetViewItem
    // passes arg2 along with arg.
    case KCCmd::SetViewItem:
        d.SetViewItem(c.arg, c.arg2);
        return KC_CMD_DONE;
    case KCCmd::SetViewSubItem:
        d.SetViewSubItem(c.arg);
        return KC_CMD_DONE;
    case KCCmd::EditConstruction:
        return d.EditConstruction();
    case KCCmd::EditConstructionData:
        return d.EditConstructionData();
    case KCCmd::SwitchRectStairDimensionMode:
        return d.SwitchRectStairDimensionMode();
    case KCCmd::EditProjectData:
        return d.EditProjectData();
    case KCCmd::EditBottomTread:
        return d.EditBottomTread(c.arg);
    case KCCmd::EditTopTread:
        return d.EditTopTread();
    case KCCmd::EditLastStep:
        return d.EditLastStep();
    case KCCmd::EditStepMount:
        return d.EditStepMount();
    case KCCmd::MoveWalkingLineBySlider:
        return d.MoveWalkingLineBySlider();
    case KCCmd::EditStepsData:
        return d.EditStepsData(c.arg);
    case KCCmd::SwitchToMeasuredMode:
        return d.SwitchToMeasuredMode();
    case KCCmd::AppendMeasuredStep:
        return d.AppendMeasuredStep();
    case KCCmd::DeleteLastStep:
        return d.DeleteLastStep();
    case KCCmd::DeleteAllSteps:
        return d.DeleteAllSteps();
    case KCCmd::ReinitStringers:
        return d.ReinitStringers();
    case KCCmd::EditWindingBySlider:
        return d.EditWindingBySlider(c.arg);
    case KCCmd::SetDirection:
        return d.SetDirection(c.arg);
    case KCCmd::SetStartDirection:
        return d.SetStartDirection(c.value);
    case KCCmd::SetWalls:
        return d.SetWalls(c.arg);
    case KCCmd::SetStoreyHeight:
        return d.SetStoreyHeight(c.value);
    case KCCmd::SetSpiralStoreyHeight:
        return d.SetSpiralStoreyHeight(c.value);
    // The document answers the thickness it stored, not a result code. That number goes to
    // value_out for the caller to show, and the call itself always reports done.
    case KCCmd::SetCeilingThickness: {
        const double t = d.SetCeilingThickness(c.value);
        if (value_out)
            *value_out = t;
        return KC_CMD_DONE;
    }
    case KCCmd::SetStepThickness:
        return d.SetStepThickness(c.value);
    case KCCmd::SetSpiralStepThickness:
        return d.SetSpiralStepThickness(c.value);
    case KCCmd::SetUndercut:
        return d.SetUndercut(c.value);
    case KCCmd::SetInnerRadius:
        return d.SetInnerRadius(c.value);
    case KCCmd::SetRises:
        return d.SetRises(c.arg, c.arg2);
    case KCCmd::SetWalkingLineStepCount:
        return d.SetWalkingLineStepCount(c.arg, c.arg2);
    case KCCmd::SetEqualGoings:
        return d.SetEqualGoings(c.arg);
    case KCCmd::SetStringerOptions:
        return d.SetStringerOptions(c.arg);
    // The norm checks change nothing and show their reports themselves.
    case KCCmd::CheckNormDIN18065:
        d.CheckNormDIN18065();
        return KC_CMD_DONE;
    case KCCmd::CheckNormISO14122:
        d.CheckNormISO14122();
        return KC_CMD_DONE;
    case KCCmd::CheckSpiralNormDIN18065:
        d.CheckSpiralNormDIN18065();
        return KC_CMD_DONE;
    case KCCmd::CheckSpiralNormISO14122:
        d.CheckSpiralNormISO14122();
        return KC_CMD_DONE;
    // Reports done whatever the copy did, like the norm checks above.
    case KCCmd::CopyPostsToOtherSide:
        d.CopyPostsToOtherSide(c.arg);
        return KC_CMD_DONE;
    case KCCmd::EditBanisterSideParts:
        return d.EditBanisterSideParts();
    case KCCmd::EditBanisterInnerConnect:
        return d.EditBanisterInnerConnect();
    case KCCmd::EditBanisterCornerPosts:
        return d.EditBanisterCornerPosts(c.arg);
    case KCCmd::EditBanisterSideParts2:
        return d.EditBanisterSideParts2(c.arg);
    case KCCmd::EditBanisterConstr:
        return d.EditBanisterConstr(c.arg);
    case KCCmd::EditBanisterHandrail:
        // The document's second argument is always 0 here; the record's arg2 is not passed on. The
        // spiral handrail call below does the same.
        return d.EditBanisterHandrail(c.arg, 0);
    case KCCmd::EditBanisterDist:
        return d.EditBanisterDist(c.arg);
    case KCCmd::EditBanisterPostFixing:
        return d.EditBanisterPostFixing(c.arg);
    case KCCmd::EditBanisterFB:
        return d.EditBanisterFB(c.arg);
    case KCCmd::EditSpiralBanisterDescr:
        return d.EditSpiralBanisterDescr();
    case KCCmd::EditSpiralBanisterConstr:
        return d.EditSpiralBanisterConstr(c.arg);
    case KCCmd::EditSpiralBanisterHandrail:
        return d.EditSpiralBanisterHandrail(c.arg, 0);
    case KCCmd::EditSpiralBanisterDist:
        return d.EditSpiralBanisterDist(c.arg);
    case KCCmd::EditSpiralBanisterPostFixing:
        return d.EditSpiralBanisterPostFixing(c.arg);
    case KCCmd::EditSpiralBanisterFB:
        return d.EditSpiralBanisterFB(c.arg);
    case KCCmd::EditBanisterControls:
        return d.EditBanisterControls(c.arg);
    case KCCmd::EditBanisterControlHeights:
        return d.EditBanisterControlHeights();
    case KCCmd::EditBanisterMount:
        return d.EditBanisterMount(c.arg);
    case KCCmd::EditSpiralDimensions:
        return d.EditSpiralDimensions(c.arg);
    case KCCmd::EditSpiralConstruction:
        return d.EditSpiralConstruction(c.arg);
    case KCCmd::EditSpiralBottomTread:
        return d.EditSpiralBottomTread();
    case KCCmd::EditSpiralTopTread:
        return d.EditSpiralTopTread();
    case KCCmd::EditSpiralRises:
        return d.EditSpiralRises();
    case KCCmd::EditSpiralLanding:
        return d.EditSpiralLanding();
    // These two document calls answer true or false, which are mapped to the two result codes
    // here.
    case KCCmd::BuildSampleStair:
        return d.BuildSampleStair() ? KC_CMD_DONE : KC_CMD_NOT_DONE;
    case KCCmd::ImportBanisterParameters:
        return d.ImportBanisterParameters() ? KC_CMD_DONE : KC_CMD_NOT_DONE;
    // Taken by KCCmd::Count and by any value outside the enum.
    default:
        return KC_CMD_NOT_DONE;
    }
}
