#pragma once
// The colour, pen and brush sets that the picture set-up routines load into a graphic info
// control, side by side in one table: the profile, tread, layout, detail and railing sets.
// Slots a set does not list keep the control's defaults.

#include <array>
#include <cstdint>
#include <span>

class CPlotbadge;

enum class ACSymbolSet : int { Profile = 0, Tread = 1, Layout = 2, Detail = 3, Railing = 4 };
inline constexpr int AC_SYMBOL_SETS = 5;

// The dialogs' background colour (COLORREF 0x00BBGGRR: red 231, green 241, blue 254).
inline constexpr std::uint32_t AC_DIALOG_BACKGROUND = 0xFEF1E7;

// One row per slot index; an entry of a set that leaves the slot alone is `listed = false`.
struct ACSymbolColorEntry {
    bool listed;
    std::uint32_t colorref;
};
struct ACSymbolPenEntry {
    bool listed;
    int width, style, color;
};
struct ACSymbolBrushEntry {
    bool listed;
    int style, color;
};
struct ACSymbolColorRow {
    int index;
    std::array<ACSymbolColorEntry, AC_SYMBOL_SETS> sets;
};
struct ACSymbolPenRow {
    int index;
    std::array<ACSymbolPenEntry, AC_SYMBOL_SETS> sets;
};
struct ACSymbolBrushRow {
    int index;
    std::array<ACSymbolBrushEntry, AC_SYMBOL_SETS> sets;
};

std::span<const ACSymbolColorRow> ACSymbolColorTable();
std::span<const ACSymbolPenRow> ACSymbolPenTable();
std::span<const ACSymbolBrushRow> ACSymbolBrushTable();

// Sends a set to the control: its colours, then its pens, then its brushes, each by
// ascending slot.
void LoadSymbolSet(CPlotbadge& ctrl, ACSymbolSet set);
