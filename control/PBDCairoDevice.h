#pragma once
// The command lists' device over Cairo, keeping their pixel rules: shapes without
// antialiasing; a rectangle's right and bottom edge excluded; lines of 1-pixel pens on pixel
// centres; arcs counter-clockwise on screen; hatches as 8 × 8 patterns over a transparent
// background; a path bracket only builds the path. Texts are laid out with Pango; the faces
// "MS Sans Serif", "System" and "MS Shell Dlg" are drawn as Liberation Sans, sizes in points
// at 96 pixels an inch.

#include "control/PBDDevice.h"
#include "foundation/draw2d/KCGraphics.h"

#include <cairo.h>

#include <functional>
#include <memory>

typedef struct _PangoLayout PangoLayout;

class PBDCairoDevice : public PBDDevice {
public:
    // Draws into `cr` (whose current matrix maps device pixels); the state of `cr` is saved here
    // and restored by the destructor.
    explicit PBDCairoDevice(cairo_t* cr);
    ~PBDCairoDevice() override;
    PBDCairoDevice(const PBDCairoDevice&) = delete;
    PBDCairoDevice& operator=(const PBDCairoDevice&) = delete;

    void FillSolidRect(int left, int top, int right, int bottom, std::uint32_t color) override;
    void SetPen(const PBDPenSpec& pen) override;
    void SetBrush(const PBDBrushSpec& brush) override;
    void SetFont(const PBDFontSpec& font) override;
    void SetTextColor(std::uint32_t color) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int corner_w, int corner_h) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(const PBDPoint* points, int count) override;
    void Polyline(const PBDPoint* points, int count) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void ArcTo(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) override;
    void BezierTo(PBDPoint c1, PBDPoint c2, PBDPoint end) override;
    void TextOut(int x, int y, std::string_view utf8) override;
    void BeginPath() override;
    void CloseFigure() override;
    void EndPath() override;
    void FillPath() override;
    void StrokePath() override;
    void StrokeAndFillPath() override;
    void IntersectClipRect(int left, int top, int right, int bottom) override;
    void RemoveClip() override;

    // The face a font is drawn with.
    static std::string DrawnFace(const std::string& face);

private:
    // Adds a figure to the current path (pixel centres).
    void AddRect(double l, double t, double r, double b);
    void AddEllipse(double l, double t, double r, double b);
    void AddRoundRect(double l, double t, double r, double b, double cw, double ch);
    void AddPoints(const PBDPoint* p, int n, bool close);
    // Paints the current path: fill with the brush, then outline with the pen; clears it.
    void Paint(bool fill, bool stroke);
    // A figure: drawn at once (outlined, and filled when `fill`), or added to an open path.
    void Figure(bool fill, const std::function<void()>& add);
    // Paints the path that EndPath closed, once.
    void PaintClosedPath(bool fill, bool stroke);
    bool ApplyPen();
    bool ApplyBrush();
    // Runs `op` (which changes the clip) without losing a path under construction.
    void KeepPathAcross(const std::function<void()>& op);

    cairo_t* m_cr;
    std::unique_ptr<KCGraphics> m_graphics;
    PBDPenSpec m_pen;
    PBDBrushSpec m_brush;
    cairo_pattern_t* m_hatch = nullptr;
    PangoLayout* m_layout = nullptr;
    std::uint32_t m_text_color = 0;
    PBDPoint m_current;
    bool m_in_path = false;
    cairo_path_t* m_closed_path = nullptr;  // the path ended by EndPath, until it is used
};
