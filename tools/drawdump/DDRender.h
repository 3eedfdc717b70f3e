#pragma once
// The print renderer of the drawing dump: walks a page block and draws each object through the
// print surface (BCGDIPrintView) as the print pages do: colours by number (256: the colour of
// the object's layer for lines, paths, circles and arcs, black for dimensions and texts),
// pen widths and text heights from the style records, line types as dash styles, inserts as
// pushed transforms.

#include <cstdint>

class BCDrawBlock;
struct BCDrawStyle;
class BCGDIPrintView;
class KCGraphics;

namespace drawdump {

// COLORREF (0x00BBGGRR) of a drawing colour number (DXF colour index).
std::uint32_t ColorNumberToRGB(std::int32_t number);

class PrintRenderer {
public:
    PrintRenderer(BCGDIPrintView& surface, KCGraphics& g) : m_surface(surface), m_g(g) {}
    // Draws every object of the block in list order, inserted blocks through their inserts.
    void DrawBlock(const BCDrawBlock* block);

    int m_color_on = 1;
    int m_fill_on = 1;
    // Thinnest pen, paper mm: a picture of few pixels per millimetre draws its thin pens one
    // pixel wide (shapes are drawn without antialiasing: a thinner line could miss every pixel).
    float m_min_width = 0.0f;

private:
    std::uint32_t Colour(std::int32_t number, std::int32_t layer, bool by_layer) const;
    void SetPen(const BCDrawStyle* style) const;

    BCGDIPrintView& m_surface;
    KCGraphics& m_g;
};

}  // namespace drawdump
