/*
 * Holds the colour, pen and brush tables of five symbol sets and loads one set into a control.
 * Each row is one index, with one entry per set in the columns profile, tread, layout, detail and
 * railing; an entry is listed with its values or unlisted (NC, NP, NB). LoadSymbolSet sends only
 * the listed entries of one column, colours first, then pens, then brushes, and the three
 * accessors hand out the same arrays read-only. Pens and brushes name a colour by its index in the
 * colour rows.
 */
#include "dialogs/stair/pictures/ACSymbolSets.h"

#include "dialogs/stair/pictures/CPlotbadge.h"

namespace {

// Marks an entry listed; the value is a COLORREF sent as is.
constexpr ACSymbolColorEntry C(std::uint32_t c)
{
    return {true, c};
}
// Unlisted: LoadSymbolSet sends nothing for that index in that set; NP and NB work the same way.
constexpr ACSymbolColorEntry NC{false, 0};

// Width, style and a colour index; e.g. pen 10 of the profile set is width 1, style 1, colour
// index 10.
constexpr ACSymbolPenEntry P(int width, int style, int color)
{
    return {true, width, style, color};
}
constexpr ACSymbolPenEntry NP{false, 0, 0, 0};

// Style and colour index; e.g. brush 14 is style 5 on colour 10 in the profile and tread sets,
// style 2 on colour 20 in layout, style 1 on colour 14 in detail and railing.
constexpr ACSymbolBrushEntry B(int style, int color)
{
    return {true, style, color};
}
constexpr ACSymbolBrushEntry NB{false, 0, 0};

// Colours (COLORREF)               profile        tread          layout         detail         railing
constexpr ACSymbolColorRow kColors[] = {
    {0, {C(0x000000), C(0x000000), C(0x000000), C(0x000000), C(0x000000)}},
    {1, {C(0xFFFFFF), C(0xFFFFFF), C(0xFFFFFF), C(0xFFFFFF), C(0xFFFFFF)}},
    {2, {C(0x808080), C(0x808080), C(0x808080), C(0x808080), C(0x808080)}},
    {3, {C(0xC0C0C0), C(0xC0C0C0), C(0xC0C0C0), C(0xC0C0C0), C(0xC0C0C0)}},
    {4, {C(0xF0F0F0), C(0xF0F0F0), C(0xF0F0F0), C(0xF0F0F0), C(0xF0F0F0)}},
    {5, {NC, NC, C(0x0000C8), C(0x0000C8), C(0x0000C8)}},
    {6, {NC, NC, NC, C(0x00C800), C(0x00C800)}},
    {7, {NC, NC, NC, C(0xC80000), C(0xC80000)}},
    {8, {NC, NC, NC, C(0x0000FA), C(0x0000FA)}},
    {9, {C(0xFF0000), NC, NC, NC, NC}},
    {10, {C(0x000000), C(0x000000), C(0xFF0000), C(0x247FFF), C(0x247FFF)}},
    {11, {C(0xFFFFFF), C(0xFFFFFF), C(0xB9FFFF), C(0xC8C8C8), C(0xC8C8C8)}},
    {12, {C(0x33CCFF), C(0x33CCFF), C(0xC0C0C0), C(0xCD7418), C(0xCD7418)}},
    {13, {C(0xCC9966), C(0xCC9966), C(0xFFFFFF), C(0xC08080), C(0xC08080)}},
    {14, {C(0x00FF00), NC, C(0x0000FF), C(0x80FFFF), C(0x80FFFF)}},
    {15, {C(0xB9FFFF), NC, C(0x0000FF), C(0x009696), C(0x009696)}},
    {16, {NC, NC, C(0xFFFFFF), NC, NC}},
    {17, {NC, NC, C(0xFF0000), NC, NC}},
    {18, {NC, NC, C(0xFCDDA3), NC, NC}},
    {19, {NC, NC, C(0x00FF00), NC, NC}},
    {20, {C(0x0000FF), NC, C(0x00FF00), C(0xFF0000), C(0xFF0000)}},
    {21, {C(0x00FF00), NC, C(0x000000), C(0xFCDDA3), C(0xFCDDA3)}},
    {22, {C(0xFF0000), NC, C(0xE2E2E2), C(0x00FF00), C(0x00FF00)}},
    {23, {NC, NC, C(0x000000), C(0x00FF00), C(0x00FF00)}},
    {24, {NC, NC, C(0xCC9966), C(0xCC9966), C(0xCC9966)}},
    {25, {NC, NC, C(0x247FFF), C(0x00FAFA), C(0x00FAFA)}},
    {26, {NC, NC, NC, C(0xFEF1E7), C(0xFEF1E7)}},
    {27, {NC, NC, NC, C(0xFE0000), C(0xFE0000)}},
    {28, {NC, NC, NC, C(0x33CCFF), C(0x33CCFF)}},
    {29, {NC, NC, NC, C(0xB9FFFF), NC}},
    // the picture's background; the railing set takes the dialogs' background colour
    {32, {C(0xFEF1E7), C(0xFEF1E7), C(0xFEF1E7), C(0xFEF1E7), C(AC_DIALOG_BACKGROUND)}},
};

// Pens (width, style, colour index)  profile     tread       layout      detail      railing
constexpr ACSymbolPenRow kPens[] = {
    {0, {P(0, 0, 10), P(0, 0, 10), P(0, 0, 10), P(0, 0, 10), P(0, 0, 10)}},
    {1, {NP, P(1, 1, 0), P(0, 1, 0), P(0, 1, 0), P(0, 1, 0)}},
    {2, {NP, NP, P(0, 1, 1), P(0, 1, 1), P(0, 1, 1)}},
    {3, {NP, NP, P(0, 1, 2), P(0, 1, 2), P(0, 1, 2)}},
    {4, {NP, NP, P(0, 1, 3), P(0, 1, 3), P(0, 1, 3)}},
    {5, {NP, NP, P(0, 1, 4), P(0, 1, 4), P(0, 1, 4)}},
    {6, {NP, NP, NP, P(0, 1, 5), P(0, 1, 5)}},
    {7, {NP, NP, NP, P(0, 1, 6), P(0, 1, 6)}},
    {8, {NP, NP, NP, P(0, 1, 7), P(0, 1, 7)}},
    {9, {P(2, 1, 10), NP, NP, P(0, 2, 0), P(0, 2, 0)}},
    {10, {P(1, 1, 10), P(1, 1, 10), P(1, 1, 10), P(1, 1, 10), P(1, 1, 0)}},
    {11, {P(1, 1, 11), P(1, 1, 11), P(1, 1, 12), P(1, 1, 0), P(1, 1, 0)}},
    {12, {P(1, 4, 10), P(1, 4, 10), P(1, 2, 14), P(1, 1, 12), P(1, 1, 0)}},
    {13, {P(1, 3, 10), P(1, 3, 10), P(1, 1, 15), P(1, 1, 13), P(1, 1, 0)}},
    {14, {NP, NP, P(1, 1, 17), P(1, 1, 0), P(1, 1, 0)}},
    {15, {NP, NP, P(1, 1, 19), P(1, 1, 15), P(1, 1, 15)}},
    {16, {NP, NP, P(1, 1, 21), P(3, 1, 3), P(3, 1, 3)}},
    {17, {NP, NP, P(1, 1, 23), P(2, 1, 8), P(2, 1, 8)}},
    {18, {NP, NP, P(1, 1, 25), P(1, 2, 6), P(1, 2, 6)}},
    {19, {NP, NP, NP, P(1, 2, 12), P(1, 2, 12)}},
    {20, {P(1, 1, 13), NP, NP, P(1, 2, 10), P(1, 2, 10)}},
    {21, {P(1, 1, 14), NP, NP, P(1, 1, 20), P(1, 1, 20)}},
    {22, {P(1, 1, 15), NP, NP, P(0, 3, 0), P(0, 3, 0)}},
};

// Brushes (style, colour index)       profile  tread    layout   detail   railing
constexpr ACSymbolBrushRow kBrushes[] = {
    {0, {B(0, 10), B(0, 10), B(0, 10), B(0, 10), B(0, 10)}},
    {10, {B(1, 10), B(1, 10), B(1, 11), B(1, 10), B(1, 10)}},
    {11, {B(1, 11), B(1, 11), B(0, 13), B(1, 11), B(1, 11)}},
    {12, {B(1, 12), B(1, 12), B(0, 13), B(1, 12), B(1, 12)}},
    {13, {B(1, 13), B(1, 13), B(1, 18), B(1, 13), B(1, 13)}},
    {14, {B(5, 10), B(5, 10), B(2, 20), B(1, 14), B(1, 14)}},
    {15, {B(2, 10), B(2, 10), B(5, 21), B(1, 15), B(1, 15)}},
    {16, {B(1, 14), NB, B(1, 24), B(1, 25), B(1, 25)}},
    {17, {B(1, 15), NB, B(1, 25), B(5, 0), B(5, 0)}},
    {18, {NB, NB, NB, B(2, 0), B(2, 0)}},
    {19, {NB, NB, NB, B(1, 26), B(1, 26)}},
    {20, {NB, NB, NB, B(1, 27), B(1, 27)}},
    {21, {NB, NB, NB, B(1, 28), B(1, 28)}},
    {22, {NB, NB, NB, B(1, 21), B(1, 21)}},
};

// Its own copy of the short narrowing used in ACSymbol.cpp, local to this unnamed namespace.
short Sh(int v)
{
    return static_cast<short>(v);
}

}  // namespace

// Spans over the static constexpr arrays, valid for the whole run; rows are in ascending index
// order with gaps, e.g. colours jump from 29 to 32 and brushes from 0 to 10.
std::span<const ACSymbolColorRow> ACSymbolColorTable()
{
    return kColors;
}

std::span<const ACSymbolPenRow> ACSymbolPenTable()
{
    return kPens;
}

std::span<const ACSymbolBrushRow> ACSymbolBrushTable()
{
    return kBrushes;
}

// The enum's value picks the column, so the tables' column order must follow ACSymbolSet. E.g. for
// the tread set it sends colours 0 to 4, 10 to 13 and 32, pens 0, 1 and 10 to 13, and brushes 0
// and 10 to 15.
void LoadSymbolSet(CPlotbadge& ctrl, ACSymbolSet set)
{
    const auto s = static_cast<std::size_t>(set);
    for (const ACSymbolColorRow& row : kColors)
        if (row.sets[s].listed)
            ctrl.PBDColor(Sh(row.index), static_cast<std::int32_t>(row.sets[s].colorref));
    for (const ACSymbolPenRow& row : kPens)
        if (const ACSymbolPenEntry& p = row.sets[s]; p.listed)
            ctrl.PBDPen(Sh(row.index), Sh(p.width), Sh(p.style), Sh(p.color));
    for (const ACSymbolBrushRow& row : kBrushes)
        if (const ACSymbolBrushEntry& b = row.sets[s]; b.listed)
            ctrl.PBDBrush(Sh(row.index), Sh(b.style), Sh(b.color));
}
