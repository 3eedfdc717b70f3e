#pragma once
// The surface of the export view and of printed pages: drawings made to a scale. Line widths,
// text heights and dimension offsets are given in millimetres on paper and drawn as
// paper millimetres · paper scale model millimetres (0.2 · p · scale world units).
//
// Print texts use Arial of em size 18 under a transform scaled by scale · height / 64, so that
// a text of height h millimetres on paper has an em of 1.40625 · h millimetres on paper.
// Every operation leaves the graphics' world transform as it found it; none registers hit
// regions.

#include <algorithm>
#include <cstdint>

#include "foundation/draw2d/BCGDIDraw.h"

// A pen: colour (COLORREF), width in world units, dash style.
struct BCGDIPen {
    std::uint32_t colour = 0;
    double width = 1.0;
    int dash = 0;
};

class BCGDIPrintView : public BCGDIDraw {
public:
    BCGDIPrintView() = default;
    ~BCGDIPrintView() override = default;

    void SetLineWidthMM(float width);
    void DrawTextCenter(KCGraphics* g, std::uint32_t colour, const char16_t* text, int centre_vertically, double x,
                        double y, double height);
    void DrawTextLeft(KCGraphics* g, std::uint32_t colour, const char16_t* text, double x, double y, double height);
    void DrawTextRight(KCGraphics* g, std::uint32_t colour, const char16_t* text, double x, double y, double height);
    void DrawDimLen(KCGraphics* g, const BCLine& line, int direction, const char16_t* text, std::uint32_t colour,
                    int lines);
    void DrawDimLenAlignNear(KCGraphics* g, const BCLine& line, int direction, const char16_t* text,
                             std::uint32_t colour);
    void DrawDimLenAlignFar(KCGraphics* g, const BCLine& line, int direction, const char16_t* text,
                            std::uint32_t colour);
    void DrawDimTick(KCGraphics* g, const BCGDIPen& pen, const BCLine& line, double size);
    void DrawDimArcCurve(KCGraphics* g, const BCGDIPen& pen, const BCLine& first, const BCLine& second);
    // Angle dimensions; without a text (or with an empty one) the angle they span is written.
    void DrawDimArc2(KCGraphics* g, const BCLine& first, const BCLine& second, int side, std::uint32_t colour,
                     const char16_t* text = nullptr);
    void DrawDimArc3(KCGraphics* g, const BCLine& first, const BCLine& second, int side, std::uint32_t colour,
                     const char16_t* text = nullptr);

    using BCGDI::DrawDimTick;

    double m_paper_scale = 1.0;  // model millimetres per millimetre on paper
    // Thinnest line in millimetres on paper (pens and dimension lines): a picture that shows the
    // paper small draws its thin lines one pixel wide; 0 on paper.
    float m_min_line_width = 0.0f;
    char16_t m_last_dim_text[65] = {};  // the text of the last length or angle dimension drawn

private:
    // where: 0 the middle of the dimension line, -1 its start, 1 its end.
    void DrawDimLenAt(KCGraphics* g, const BCLine& line, int direction, const char16_t* text, std::uint32_t colour,
                      int lines, int where);
    void DrawPrintText(KCGraphics* g, std::uint32_t colour, const char16_t* text, double x, double y, double height,
                       int align, int valign);
    void DrawDimArc(KCGraphics* g, const BCLine& first, const BCLine& second, int side, std::uint32_t colour,
                    bool inside, const char16_t* text);
    BCGDIPen DimPen(std::uint32_t colour) const
    {
        return BCGDIPen{colour, 0.2 * std::max(0.1, static_cast<double>(m_min_line_width)) * m_paper_scale, 0};
    }
};
