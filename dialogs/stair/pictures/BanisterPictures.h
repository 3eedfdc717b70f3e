#pragma once
// The railing pictures of the railing dialogs: the railing symbol library that a control gets
// (a field of railing between two posts with booms, bars, joint marks, and the post mountings),
// the railing type picture, the base plate picture and the plan of a spiral stair's railings.
// They take the control directly (no ACSymbol); a null control draws nothing.
//
// Vocabulary: boom kind 0 no boom, 1 lower boom only, 2 lower and upper boom; fill flags
// 1 no fill, 0x101 area fill, 4 vertical bars, 2 bars running along between the booms, each
// with 0x80 when the booms (or bars running along) run through the posts.

#include "dialogs/stair/pictures/CPlotbadge.h"
#include "dialogs/stair/pictures/PbdCommandList.h"

// Fill flags of a railing side.
inline constexpr int BAN_FILL_NONE = 1;
inline constexpr int BAN_FILL_ALONG = 2;
inline constexpr int BAN_FILL_VERTICAL = 4;
inline constexpr int BAN_FILL_CONTINUOUS = 0x80;
inline constexpr int BAN_FILL_AREA = 0x101;

// Objects of the railing symbol library (unit scale).
inline constexpr int BAN_SYMBOL_OBJECTS = 26;
PbdCommandList BanisterSymbolObject(int index);

// Resets the control, loads the railing set and stores the library's objects 0 to 25. It draws
// nothing; the railing dialogs compose their pictures from these objects.
void DrawBanisterSymbol(CPlotbadge* ctrl);

// The railing type picture at the origin (x, y), scaled num / den. The button form is the small
// symbol of a boom kind (the fill is not looked at; `along_bars` picks pen and brush 11); the
// full form shows boom kind and fill, and picture form 1 adds the joint marks.
void DrawBanisterTypeSymbol(int picture_form, int x, CPlotbadge* ctrl, int boom_kind, int fill, int along_bars,
                            int num, int den, int y, int button_form);
// Its display list.
PbdCommandList BanisterTypeList(int picture_form, int x, int boom_kind, int fill, int along_bars, int num, int den,
                                int y, int button_form);

// The base plate picture of a post mounting type (5, 6, 7 the hole patterns; 11, 12, 13 the
// same dimensioned, with the plate height `length` as text 1) at (x, y), scaled num / den.
// Another type leaves the picture empty.
void DrawBanisterMountSymbol(CPlotbadge* ctrl, int type, int num, int den, double length, int x, int y);

// The plan of a spiral stair with its walking line about (120, 80), for the spiral railing
// layout: flag 2 adds the outer railing, flag 1 the railing at the newel. The caller stores
// the list as an object.
PbdCommandList GetBanisterLayoutShape(int flags);
