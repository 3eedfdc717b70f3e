#pragma once
// The state the block renderers of the print pages and of the export view share: the layer
// table (colours of the 34 drawing layers), the pen, line style, text height, colour and fill
// switches and colours, and the drawing surface of the owning view; and the walk of a block.
// Also the conversion of the drawing data's colour numbers into RGB.

#include <cstdint>

#include "foundation/core/ICObject.h"

class BCDrawBlock;
class BCGDIPrintView;
class KCGraphics;

// COLORREF (0x00BBGGRR) of a drawing colour number (DXF colour index; 256: by layer, black).
std::uint32_t ColorNumberToRGB(std::int32_t number);

inline constexpr int IC_LAYER_COUNT = 34;

struct ICLayer {
    char m_name[32] = {};
    std::int32_t m_color = 7;
    char m_line_type[32] = {};
    std::int32_t m_extra[2] = {0, 0};
};

class ICGDIBlockRenderer : public ICObject {
public:
    ICGDIBlockRenderer();
    ~ICGDIBlockRenderer() override = default;

    // Fills the layer table: names and colours of the drawing layers, "CONTINUOUS" line types.
    void InitLayerTable();
    // Pen width in millimetres on paper: <= 0 becomes 0.05, above 200 becomes 200.
    void SetPenWidth(float width);
    // Text height in millimetres on paper: <= 0 becomes 0.5, above 200 becomes 200.
    void SetTextHeight(float height);
    // The surface's own dash pattern (dash <= 1: 6, gap <= 1: 3; a second pair when dash2 > 1,
    // gap2 <= 1 then being dash2); the line style becomes 5.
    void SetDashPattern(float dash, float gap, float dash2, float gap2);
    void SetLengthDimParams(float gap, float distance, float text_size);
    void SetAngleDimParams(float gap, float radius, float text_size);

    ICLayer m_layers[IC_LAYER_COUNT];
    float m_pen_width = 0.2f;
    int m_line_style = 0;
    float m_text_height = 2.5f;
    int m_color_on = 1;
    int m_fill_on = 1;
    std::uint32_t m_line_color = 0;
    std::uint32_t m_text_color = 0;
    std::uint32_t m_dim_color = 0;
    std::uint32_t m_fill_color = 0xFFFFFF;
    BCGDIPrintView* m_surface = nullptr;  // not owned

protected:
    // Walks a block in list order and draws its objects by the print rules (`print`) or the
    // export rules. A null entry ends the block; inserts nest through the surface's transforms,
    // and an insert whose transform cannot be pushed, whose block is null or already being
    // drawn (a block reaching itself) is skipped with a trace.
    void WalkBlock(KCGraphics* g, const BCDrawBlock* block, bool print);

private:
    std::uint32_t ObjectColour(std::int32_t number, std::int32_t layer, bool by_layer) const;
    void DrawObjects(KCGraphics* g, const BCDrawBlock* block, bool print);

    static constexpr int MAX_NESTING = 16;
    const BCDrawBlock* m_walking[MAX_NESTING] = {};
    int m_walk_depth = 0;
};
