#pragma once
// A device that writes down every call as a line of text ("Rectangle(0,0,21,11)"), for tests
// and for looking at what a command list does.

#include "control/PBDDevice.h"

#include <string>
#include <vector>

class PBDRecordingDevice : public PBDDevice {
public:
    std::vector<std::string> calls;

    // The calls whose text begins with `prefix`.
    std::vector<std::string> Only(std::string_view prefix) const;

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
};
