#pragma once
// The floor plan of a stair as the floor-plan print page builds it: InitDrawing (n), the floor
// plan builder of the stair's kind with the plan options, and page 0 centred on the page except
// the stair information strip. Written as text, SVG or PNG; the page is an A3 sheet in
// landscape (420 x 297 mm) taken whole as the printable area, at scale 1:n.

#include <memory>
#include <string>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"

class KCGraphics;

namespace drawdump {

class Stairs;

struct PlanOptions {
    int scale = 50;          // 1 : scale
    int plan_type = 0;       // kinds 1000, 2000: 0 steps and construction, 1 steps, 2 construction
    int option5 = 1;         // plan dimensions
    int option6 = 1;         // walking area and walking line, or side lines
    int option7 = 1;         // construction dimensions
    int railing = 1;
    int centre = 1;
    int export_flags = 31;   // groups of the export drawing
    double paper_w = 420.0;  // mm
    double paper_h = 297.0;
    int view = 0;            // DDView: 0 the floor plan, or a print view of the drawing data
    int page = 0;            // the page written as PNG or SVG
};

class Plan {
public:
    // Builds the floor plan of the bound stair: the page count.
    int Build(const Stairs& stairs, const PlanOptions& options);

    // A print view (DDView) of the bound stair: Recalc (the parts model), then the view; or on
    // the parts model of the data as it stands (spiral: the spiral stair's data). The page count.
    int BuildView(const Stairs& stairs, const PlanOptions& options);
    int BuildViewOnParts(int spiral, const PlanOptions& options);

    const IDStairDataGeneral& Data() const;
    double PageWidth() const { return m_options.paper_w * m_options.scale; }
    double PageHeight() const { return m_options.paper_h * m_options.scale; }
    int Scale() const { return m_options.scale; }

    // Draws page `page` on a graphics of w x h device pixels showing the whole sheet. The
    // graphics' status tells about Cairo errors.
    void Render(KCGraphics& g, int page, int w, int h) const;
    // The pixels of one paper millimetre in a picture of w pixels across the sheet.
    double PixelsPerMillimetre(int w) const { return w / m_options.paper_w; }

    std::string Text(int page = 0) const;
    // 1, or 0 with a message.
    int WritePng(const std::string& path, double px_per_mm, std::string& error) const;
    int WriteSvg(const std::string& path, double px_per_mm, std::string& error) const;

    IDStairData m_stair_data;
    IDSpiralStairData m_spiral_data;

private:
    int m_spiral = 0;
    PlanOptions m_options;
};

}  // namespace drawdump
