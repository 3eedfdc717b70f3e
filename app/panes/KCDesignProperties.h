#pragma once
// The properties pane of the design mode: the main parameters of the current stair that can be
// changed in place, the derived values that are only shown (goings, rises, step measures and
// pitch angles of the walking lines, headroom) and the switches of the design view's display
// flags. What the grid holds follows the stair kind and the document's selected view item; every
// row carries an item id (KCDesignApply.h) by which its edit is applied.

#include <string>

class CKalvornDoc;
class KCGridSink;

// Background of the group rows and of the description area.
inline constexpr int KC_GRID_BACKGROUND = 0xFEF1E7;

// The display flags of the design view (the document's m_view_sub_item).
inline constexpr int KC_DISPLAY_OUTER_DIMS = 0x1;
inline constexpr int KC_DISPLAY_RAILING = 0x2;
inline constexpr int KC_DISPLAY_CUBES = 0x4;

// Fills the grid (empty on entry): nothing without a document or without the model of the
// application's stair kind.
void FillPropertyGrid(KCGridSink& grid, CKalvornDoc* doc);

// Value texts: a length in the current unit with its unit ("%.1f mm"; inches with two decimals
// and the inch sign), and without it ("%.1f" / "%.2f").
std::u16string KCLengthText(double millimetres);
std::u16string KCLengthTextNoUnit(double millimetres);
// The start direction (radians) in degrees, "%.1f °".
std::u16string KCStartDirectionText(double radians);
