#pragma once
// What the railing commands of stairs with winding or rectangular steps share. A railing edit
// never fails: after its write-back the railing is recalculated with the command's flight masks
// (-1 keeps a side's flights), a joint left open is reported, and the model-changed refresh
// runs.

#include "document/CKalvornDoc.h"

#include <string>
#include <string_view>

class ACBanister;
class ACSpiralStair;

// The railing of the stair kind in force (1000 or 2000), or null (another kind, no model).
ACBanister* ActiveRailing(CKalvornDoc& doc);
// The railing of a stair with winding steps in force, or null.
ACBanister* ActiveStairRailing(CKalvornDoc& doc);
// The construction type of the stair in force (0 without a stair of kind 1000 or 2000).
int ActiveConstructionType(const CKalvornDoc& doc);

// Recalculation with the masks, the open-joint warning and the refresh; KC_CMD_DONE.
int FinishRailingEdit(CKalvornDoc& doc, ACBanister& ban, int inner_mask = -1, int outer_mask = -1);

// How far apart the handrail ends of the two flights at each corner of both sides lie (index
// side 0 inner, 1 outer; corner 0 after flight 1, 1 after flight 2); -1 where a flight of the
// corner has no handrail line.
struct HandrailCornerGaps {
    double gap[2][2] = {{-1.0, -1.0}, {-1.0, -1.0}};
};
HandrailCornerGaps MeasureHandrailCorners(const ACBanister& ban);
// After an edit: a corner whose handrail ends lie more than 1 mm further apart than before it
// (where a handrail along the nosing lines joined a rise apart, than the stair's rise now) has
// no room to join there; the handrail is left open at that corner (it ends at both
// flights), the railing recalculated and the joint reported in the open-joint word. A handrail
// along the nosing lines is held to more: with `steps_kept` (an edit of the railing alone) its
// ends keep the distance they had within 1 mm; at a corner without a handrail on both sides
// before the edit, and at one of a side with a handrail distance that joined neither flush nor
// one rise apart before, they join flush or one rise apart (or, the latter, keep their step).
// A corner opened for its step alone stays joined where a flight beside it is left without a
// post of its own. Returns the open-joint bits of the corners opened.
int OpenPartedHandrailCorners(ACBanister& ban, const HandrailCornerGaps& before, bool steps_kept = false);
// Of the handrail open-joint bits given, those whose corner's handrail ends still lie more than
// 1 mm apart on either side.
int StillApartHandrailCorners(const ACBanister& ban, int bits);
// The corners whose handrails joined before an edit and that its recalculation left open (a
// joint it cannot build), where both flights still carry a handrail: their open-joint bits.
int HandrailCornersLeftOpen(const ACBanister& before, const ACBanister& now);

// Side conventions of the commands: a side index (0 inner, 1 outer) from a side argument that
// is 0 for the inner side, and from one that is 1 for the inner side.
inline int SideIndexOf(int side) { return side == 0 ? 0 : 1; }
inline int SideIndexOfInner(int inner) { return inner != 0 ? 0 : 1; }
// The railing's side flag (1 inner, 0 outer) of a side index.
inline int SideFlagOf(int index) { return index == 0 ? 1 : 0; }

// The sides of a spiral stair's railing (sides[0] inner, sides[1] outer) keep their members
// clear of the newel and of the stringer on it, by the railing's clear gap: around a newel a
// side given that would reach closer moves by its handrail distance. The message that names each
// distance taken and the one it had, empty when nothing moved; the railing is to be recalculated
// afterwards. The message begins with `lead`.
std::u16string KeepSpiralSidesClear(ACSpiralStair& stair, const bool (&sides)[2], std::u16string_view lead);
// Which sides of a spiral stair around a newel keep that gap as they stand.
void SpiralSidesClear(const ACSpiralStair& stair, bool (&clear)[2]);
