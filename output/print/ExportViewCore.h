#pragma once
// The export view without its window: the surface, the export renderers of both stair families,
// and the paint of the export drawing that an export would write, built anew from the current
// stair and the export options at every paint, at 1 : 20 with the origin mark.

#include <string>

#include "foundation/draw2d/BCGDIPrintView.h"
#include "output/print/ICGDIExportView.h"

class CKalvornDoc;
class KCGraphics;

// Whether the export view draws for an export kind (0, the DXF kinds, the part lists, the
// ISO 10303-21 kinds and the hand-over targets).
bool KCExportViewDraws(int export_kind);

class ExportViewCore {
public:
    ExportViewCore();
    ExportViewCore(const ExportViewCore&) = delete;
    ExportViewCore& operator=(const ExportViewCore&) = delete;

    // The export drawing on a graphics of w x h pixels for the stair kind `app_type`: cleared
    // white, then, when the kind's stair access is bound and the export kind draws, the drawing
    // built and drawn over the origin mark. The document's view state is consumed (1 fits the
    // drawing, 2 the last zoom window, which also writes the status text). 1 when drawn.
    int Paint(KCGraphics* g, int w, int h, CKalvornDoc& doc, int app_type, std::u16string* status = nullptr);

    // The steps around the drawing: the fit by the view state (bit 0 fits the rectangle whole,
    // at whatever zoom that takes), the surface prepared, the window cleared white and the origin
    // mark; then the last measurement's label.
    void BeginExportPage(double x1, double y1, double x2, double y2, KCGraphics* g, ICGDIExportView& renderer,
                         int view_state);
    void EndExportPage(ICGDIExportView& renderer);

    BCGDIPrintView m_surface;
    double m_unused = 1.0;
    ICGDIExportKC4Stair m_kc4;
    ICGDIExportSpiral m_spiral;
    int m_measure_mode = 1;
};
