#pragma once
// What the command interpreter draws on: a device with the drawing model of the command lists
// (pixel coordinates, y downwards; rectangles given with their right and bottom edge excluded;
// one current pen, brush, font and text colour; a path bracket; a clip rectangle).
// Two devices: Cairo (PBDCairoDevice) and a recording one for tests (PBDRecordingDevice).

#include <cstdint>
#include <string>
#include <string_view>

struct PBDPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PBDPoint&) const = default;
};

// A pen: style code (PBD_PS_*), width in pixels (0 draws as 1), colour as COLORREF (0x00BBGGRR).
struct PBDPenSpec {
    int style = 0;
    int width = 1;
    std::uint32_t color = 0;
};

// A brush: kind (PBD_BRUSH_*), hatch style (PBD_HS_*), colour.
struct PBDBrushSpec {
    int kind = 0;
    int hatch = 0;
    std::uint32_t color = 0xFFFFFF;
};

// A font: face (UTF-8), size in points (at 96 pixels an inch), weight and styles.
struct PBDFontSpec {
    std::string face;
    double points = 8.0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

class PBDDevice {
public:
    virtual ~PBDDevice() = default;

    virtual void FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color) = 0;
    virtual void SetPen(const PBDPenSpec& pen) = 0;
    virtual void SetBrush(const PBDBrushSpec& brush) = 0;
    virtual void SetFont(const PBDFontSpec& font) = 0;
    virtual void SetTextColor(std::uint32_t color) = 0;

    // Closed figures: outlined with the pen and filled with the brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int corner_w, int corner_h) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Polygon(const PBDPoint* points, int count) = 0;
    // Open figures: drawn with the pen.
    virtual void Polyline(const PBDPoint* points, int count) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // A line from the current point to the arc's start, then the arc counter-clockwise (on
    // screen) on the ellipse in the rectangle, between the rays from its centre through the two
    // points; the arc's end becomes the current point.
    virtual void ArcTo(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) = 0;
    virtual void BezierTo(PBDPoint c1, PBDPoint c2, PBDPoint end) = 0;
    virtual void TextOut(int x, int y, std::string_view utf8) = 0;

    // Path bracket: between BeginPath and EndPath the drawing calls only build the path.
    virtual void BeginPath() = 0;
    virtual void CloseFigure() = 0;
    virtual void EndPath() = 0;
    virtual void FillPath() = 0;
    virtual void StrokePath() = 0;
    virtual void StrokeAndFillPath() = 0;

    // Narrows the drawable area to its intersection with a rectangle; RemoveClip makes the
    // whole device drawable again.
    virtual void IntersectClipRect(int left, int top, int right, int bottom) = 0;
    virtual void RemoveClip() = 0;
};
