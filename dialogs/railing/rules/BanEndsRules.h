#pragma once
// What the rails and bars dialog ("Gurte / Stäbe", "Fußleiste") and the handrail endings
// dialog show and do, without their windows: which end kinds and fields show for the record's
// ends, the clicks on end kinds and shapes with the field that gets the focus, and the end
// pictures (command lists for the picture controls).

#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanHREndingsRecord.h"
#include "dialogs/railing/rules/DlgStateView.h"
#include "dialogs/stair/pictures/PbdCommandList.h"

class CPlotbadge;

enum BanBoomsId : int {
    BAN_ENDS_EXIT_LABEL = 1541, BAN_ENDS_START_LABEL = 1540,
    BAN_ENDS_EXIT_PIC_SQUARE = 1235, BAN_ENDS_EXIT_PIC_VERTICAL = 1560, BAN_ENDS_EXIT_PIC_POST = 1562,
    BAN_ENDS_START_PIC_SQUARE = 1289, BAN_ENDS_START_PIC_VERTICAL = 1234, BAN_ENDS_START_PIC_POST = 1561,
    BAN_ENDS_EXIT_SQUARE = 1126, BAN_ENDS_EXIT_VERTICAL = 1127, BAN_ENDS_EXIT_POST = 1431,
    BAN_ENDS_START_SQUARE = 1124, BAN_ENDS_START_VERTICAL = 1221, BAN_ENDS_START_POST = 1412,
    BAN_ENDS_EXIT_PARALLEL = 1254, BAN_ENDS_START_PARALLEL = 1255, BAN_ENDS_EXIT_NOT_BENT = 1257,
    BAN_ENDS_START_NOT_BENT = 1256, BAN_ENDS_EXIT_PIC = 1231, BAN_ENDS_START_PIC = 1285,
    BAN_ENDS_EXIT_RADIUS = 1066, BAN_ENDS_START_RADIUS = 1065, BAN_ENDS_EXIT_RADIUS_LABEL = 1543,
    BAN_ENDS_START_RADIUS_LABEL = 1542, BAN_ENDS_EXIT_VALUE = 1068, BAN_ENDS_START_VALUE = 1067,
    BAN_ENDS_BAR_LABEL = 1544, BAN_ENDS_BAR_FIELD = 1069,
};

inline constexpr double BAN_ENDS_RADIUS_MIN = 10.0, BAN_ENDS_RADIUS_MAX = 300.0;
inline constexpr double BAN_ENDS_OFFSET_MIN = -1500.0, BAN_ENDS_OFFSET_MAX = 5000.0;
inline constexpr double BAN_ENDS_SPIRAL_MIN = -300.0, BAN_ENDS_SPIRAL_MAX = 2000.0;

// Brings the end controls in line with the record (turning a radius or mitre that is not
// allowed into "90°").
DlgStateView BanBoomsUpdateEnds(DlgBanBoomsRecord& r);
// What opening adds: the bar field's label and text, the radius fields' texts, the parallel
// boxes hidden where the record says, the not-bent boxes and which "In letzten Pfosten" radio
// buttons are offered.
DlgStateView BanBoomsOpen(DlgBanBoomsRecord& r);
// The bar field's form: 2 the count (along-running bars), 4 the largest gap (vertical bars), 0 none.
int BanBoomsBarForm(const DlgBanBoomsRecord& r);
// A click on an end kind (-1, -2, -3) of the start (end 0) or the exit (1), by radio button
// or by pictogram; returns the field that then gets the focus (0: the focus stays).
int BanBoomsChooseEnd(DlgBanBoomsRecord& r, int end, int kind, bool pictogram);
// The bend bit a "nicht abknicken" box sets in the record's mode.
int BanBoomsBendBit(const DlgBanBoomsRecord& r, int end);
// The field the focus goes to at opening.
int BanBoomsFirstFocus(const DlgBanBoomsRecord& r);
// The value field of an end: which member it edits (the post distance for an end in the post).
double& BanBoomsValueMember(DlgBanBoomsRecord& r, int end);
bool BanBoomsValueIsAngle(const DlgBanBoomsRecord& r, int end);

// The pictogram of an end kind (60 × 60; side 0 start, 1 exit) and the large picture (100 × 100).
void DrawEndOptionSymbol(CPlotbadge* ctrl, double kind, int side, bool clickable);
void DrawEndDetailSymbol(CPlotbadge* ctrl, double kind, int side);
PbdCommandList EndBandList(double kind, int side);

// ---- Handrail endings

enum BanHREndingsId : int {
    BAN_HR_EXIT_PIC = 1231, BAN_HR_START_PIC = 1285,
    BAN_HR_EXIT_ICON_SQUARE = 1234, BAN_HR_EXIT_ICON_VERTICAL = 1290, BAN_HR_EXIT_ICON_CRANKED = 1291,
    BAN_HR_START_ICON_SQUARE = 1232, BAN_HR_START_ICON_VERTICAL = 1288, BAN_HR_START_ICON_CRANKED = 1289,
    BAN_HR_EXIT_SQUARE = 1221, BAN_HR_EXIT_VERTICAL = 1410, BAN_HR_EXIT_CRANKED = 1125,
    BAN_HR_START_SQUARE = 1122, BAN_HR_START_VERTICAL = 1123, BAN_HR_START_CRANKED = 1124,
    BAN_HR_START_OFFSET = 1065, BAN_HR_START_CRANK = 1066, BAN_HR_EXIT_OFFSET = 1067, BAN_HR_EXIT_CRANK = 1068,
    BAN_HR_START_PARALLEL = 1255, BAN_HR_EXIT_PARALLEL = 1254, BAN_HR_START_NOT_BENT = 1256,
    BAN_HR_EXIT_NOT_BENT = 1257, BAN_HR_INVISIBLE = 1549, BAN_HR_EXIT_LABEL = 1541, BAN_HR_START_LABEL = 1540,
};

inline constexpr double BAN_HR_CRANK_MAX = 2000.0, BAN_HR_SPIRAL_CRANK_MAX = 500.0;
inline constexpr double BAN_HR_SPIRAL_START_MIN = -180.0, BAN_HR_SPIRAL_START_MAX = 180.0;
inline constexpr double BAN_HR_SPIRAL_EXIT_MIN = -500.0, BAN_HR_SPIRAL_EXIT_MAX = 5000.0;

std::u16string BanHREndingsCaption(const DlgBanHREndingsRecord& r);
// Marks, fields and boxes at opening.
DlgStateView BanHREndingsOpen(const DlgBanHREndingsRecord& r);
// Which offset and crank fields show for the shapes (both twins: an unknown shape leaves them).
void BanHREndingsEndFields(const DlgBanHREndingsRecord& r, DlgStateView& v);
// A shape chosen at the start (0) or the exit (1): marks, the parallel box, the fields; returns
// the field that gets the focus.
int BanHREndingsChooseShape(DlgBanHREndingsRecord& r, int end, int shape, DlgStateView& v);
int BanHREndingsFirstFocus(const DlgBanHREndingsRecord& r);

// The side view of a handrail end: small (a 40 × 40 pictogram with one hot region) or large.
void DrawHandrailEndSymbol(int shape, CPlotbadge* ctrl, int end, bool large);
PbdCommandList HandrailEndOutline(int shape, int end);
// The spiral twin's pictures: the large start and exit pictures (111 × 111) and the pictograms
// (75 × 75, one hot region with the id shape − 2).
PbdCommandList SpiralHandrailEndList(int shape, int end);
PbdCommandList SpiralHandrailIconList(int shape, int end);
void DrawSpiralHandrailStartSymbol(CPlotbadge* ctrl, int shape);
void DrawSpiralHandrailExitSymbol(CPlotbadge* ctrl, int shape);
void DrawSpiralHandrailEndIcon(CPlotbadge* ctrl, int shape, int end);
// The spiral twin's places of the labels, pictograms, radio buttons, large pictures and fields.
DlgStateView BanSpiralHREndingsPlaces();
