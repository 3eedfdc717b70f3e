#pragma once
// What the foot bracket, spacing and handrail dialogs show and do, without their windows: the
// controls' states for the record, the clicks, the landing distance and the pictures (command
// lists for the picture controls).

#include "commands/DlgBanDistRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "dialogs/railing/rules/DlgStateView.h"
#include "dialogs/stair/pictures/PbdCommandList.h"

class CPlotbadge;

// ---- Foot bracket

enum BanFBId : int {
    BAN_FB_USE = 1256, BAN_FB_CONTINUOUS = 1255, BAN_FB_PROFILE_LABEL = 1541, BAN_FB_PICKER = 1231,
    BAN_FB_TYPE_PIC = 1285, BAN_FB_DIST_PIC = 1250, BAN_FB_POST_DIST = 1065, BAN_FB_NOTCH = 3,
    BAN_FB_DIST_STEPS = 1066, BAN_FB_DIST_LANDING = 1067, BAN_FB_OVER_STEP = 1257, BAN_FB_PERPENDICULAR_BOX = 1254,
};
inline constexpr double BAN_FB_POST_MIN = -100.0, BAN_FB_POST_MAX = 100.0;
inline constexpr double BAN_FB_DIST_MIN = -500.0, BAN_FB_DIST_MAX = 1500.0;

// Marks, field texts, the post distance's visibility and what is enabled.
DlgStateView BanFBUpdate(const DlgBanFBRecord& r);
// "Fußleiste verwenden" and "durchgehend" after a click (the box's new state).
void BanFBSetUse(DlgBanFBRecord& r, bool checked);
void BanFBSetContinuous(DlgBanFBRecord& r, bool checked);
void BanFBSetMaskBit(DlgBanFBRecord& r, int bit, bool checked);
// The type picture (a lower boom and no fill, continuous with a continuous foot bracket).
void DrawFBTypePicture(CPlotbadge* ctrl, int fb_use);
// Object 5 of the distance picture: the steps and the reference line of the step distance.
PbdCommandList FBStairObject(int fb_mask);
// The display list of the distance picture after object 5 (the foot bracket and its dimensions).
PbdCommandList FBDistanceList(int fb_mask, int fb_use);
void DrawFBDistanceSymbol(CPlotbadge* ctrl, int fb_mask, int fb_use);

// ---- Spacing

enum BanDistId : int {
    BAN_DIST_SIDE_PIC = 1250, BAN_DIST_HEIGHT_PIC = 1231, BAN_DIST_ALIGN_LABEL = 1541, BAN_DIST_SYMMETRY = 1122,
    BAN_DIST_KINKS_TOP = 1123, BAN_DIST_FROM_TOP = 1255, BAN_DIST_UPPER = 1065, BAN_DIST_UPPER_PERP = 1256,
    BAN_DIST_LOWER = 1066, BAN_DIST_LOWER_PERP = 1254, BAN_DIST_BASELINE = 1257, BAN_DIST_LANDING = 1067,
    BAN_DIST_COMPUTE = 1556, BAN_DIST_HHR_LND = 1068, BAN_DIST_HHR_STEP = 1069,
};

struct BanDistLimits {
    double upper_min, upper_max, lower_min, lower_max, landing_min, landing_max, height_min, height_max;
};
BanDistLimits BanDistLimitsOf(const DlgBanDistRecord& r);

// Opening: the kink codes made equal (all 1 when the handrail has one, else all 0), the control
// point rules of the straight railing, texts, marks and what the booms leave shown.
DlgStateView BanDistOpen(DlgBanDistRecord& r);
// Straight with control points: the lower distance or the landing height, as the box says.
void BanDistControlPointUpdate(const DlgBanDistRecord& r, DlgStateView& v);
// Spiral: the landing field's place and what the hanging lower boom disables.
void BanDistLowerFromTopUpdate(const DlgBanDistRecord& r, DlgStateView& v);
// The spiral's box 1257: the landing value of the new state, remembered per state.
void BanDistSetLowerFromTop(DlgBanDistRecord& r, bool checked);
// Keeps the remembered value of the current state (the spiral's landing field stored).
void BanDistLandingStored(DlgBanDistRecord& r);
// The clicks on box 1254 (a control-point railing: the lower boom over the steps).
void BanDistSetLowerBox(DlgBanDistRecord& r, bool checked);
void BanDistSetKinks(DlgBanDistRecord& r, int code);
// The landing distance (button 1556).
double BanDistLandingDistance(const DlgBanDistRecord& r);
// The side view (picture 1250) and the height picture (1231).
void DrawDistSideView(CPlotbadge* ctrl, const DlgBanDistRecord& r);
PbdCommandList DistStairObject(const DlgBanDistRecord& r);
PbdCommandList DistSideViewList(const DlgBanDistRecord& r);
void DrawDistHeightPicture(CPlotbadge* ctrl, const DlgBanDistRecord& r);

// ---- Handrail

enum BanHandrailId : int {
    BAN_HR_SIDE_LABEL = 1552, BAN_HR_SECTION_PIC = 1289, BAN_HR_DHR = 1550, BAN_HR_DHR_POST = 1546,
    BAN_HR_POST_HR_DZ = 1547, BAN_HR_NOTCH = 3, BAN_HR_POST_FILL = 1548, BAN_HR_POST_FB = 1549,
    BAN_HR_POST_TOP = 1256,
};
inline constexpr double BAN_HR_LIMIT = 300.0, BAN_HR_SPIRAL_LIMIT = 200.0;

// The design places of the label, the picture, the five fields and the notch button.
DlgStateView BanHandrailPlaces(const DlgBanHandrailRecord& r);
// The field update (at opening and after the notches dialog); it may set the fill offset.
DlgStateView BanHandrailFieldUpdate(DlgBanHandrailRecord& r);
// After the handrail's offset was stored: vertical bars with one boom follow it.
bool BanHandrailDhrPostStored(DlgBanHandrailRecord& r);
int BanHandrailFocusField(const DlgBanHandrailRecord& r);
void DrawHandrailSection(CPlotbadge* ctrl, const DlgBanHandrailRecord& r);
