#pragma once
// The rules of the railing's small option dialogs, without their windows: the railing sides,
// the stairwell connections and the spiral railing's layout with its plan picture.

#include "commands/DlgBanInnerConnectRecord.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "commands/DlgSpiralBanDescrRecord.h"

class CPlotbadge;

// "Gleicher Geländertyp für beide Seiten" is offered only while both sides have a railing.
bool SidePartsSameTypeOffered(const DlgBanSidePartsRecord& r);

// "Handlauf als Krümmling" is marked for a stairwell value from 1000 on; marking gives 1000,
// clearing 0 (stored as the least value 1 by the opener).
bool InnerConnectWreathMarked(double wreath);
double InnerConnectWreathOf(int marked);

// The plan of the spiral stair with the ticked railings (flags 1 inner, 2 outer) in a picture
// set up for layout pictures: the plan as object 17; with `compose` also the display list that
// places it (scale 4/3, arrow and marker sizes 5, at (12, 12)). A click only replaces the
// object: the placement stays.
int SpiralLayoutFlags(const DlgSpiralBanDescrRecord& r);
void DrawSpiralLayoutPicture(CPlotbadge* ctrl, const DlgSpiralBanDescrRecord& r, bool compose);
