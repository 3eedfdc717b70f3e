#pragma once
// The pictures of steel sections: the profile picker (a section's outline with its size and
// material, one hot region), the canned outlines of the section kinds, and the dimensioned
// side view of a grating step that the step dialogs and the profile browser show.

#include "dialogs/stair/pictures/CPlotbadge.h"
#include "dialogs/stair/pictures/PbdCommandList.h"
#include "model/ProfileRecord.h"

#include <cstdint>
#include <span>

// Words of the dimensioned grating-step sketch, its end word included.
inline constexpr int PBD_SKETCH_WORDS = 692;
// Words of its vertex table (the step's side plate and grating, the end word included).
inline constexpr int PBD_SKETCH_TABLE_WORDS = 331;

// Draws the picker of a section into a control set up by ACSymbol::InitProfileSymbol: its size
// (text 1) and material (text 2), both size 1 in colour 22, its outline as object 10 at 3/2,
// and the whole picker as hot region 0, (0, 0) with width 109 and height 53. Nothing without a
// control.
void DrawProfilePicker(CPlotbadge* ctrl, const ProfileRecord& rec);

// The outline of a section kind, top left at (0, 0) at unit scale, behind a header of pen 10,
// brush 13 and the scale num/den; kinds without an outline give the header alone.
PbdCommandList GetProfileShape(int kind, int num, int den);

// The side view of a grating step with seven dimension lines (text slots 0 to 6: l3, n, b, h,
// l2, l1, d) and texts 8 to 10, ending with a 0 word: 692 words, the same at every call.
PbdCommandList GetDimensionedProfileSketch();

// The vertex table of the sketch: a complete command list at unit scale, its 0 end word
// included.
std::span<const std::int16_t> ProfileSketchTable();
