#pragma once
// The print view without its window: the surface, one page renderer per print view and stair
// kind, and the paint of the current page of the current print view of the document, as a
// preview on screen (Paint) or on a printer page (PrintPageToDC). The window (output/ui) and
// the page printer call it.

#include <string>

#include "foundation/draw2d/BCGDIPrintView.h"
#include "output/print/ICGDIPrintPages.h"
#include "output/print/KCPrintSettings.h"

class CKalvornDoc;
class KCGraphics;
struct KCPicture;
struct PageMetrics;

// What a paint reads besides the document: the application's print settings, its stair kind,
// and the 3D view's picture (null: none yet).
struct KCPrintPaintEnv {
    KCPrintSettings m_settings;
    int m_app_type = 1000;
    const KCPicture* m_3d_picture = nullptr;
};

// Page titles of the print views.
inline constexpr const char16_t* KC_PRINT_VIEW_TITLES[8] = {
    u"3D-Ansicht", u"Grundriss", u"Stufen", u"Wangen", u"Stückliste", u"Geländer-Seitenansicht", u"Geländerteile",
    u"Stückliste"};
inline constexpr const char16_t* KC_TEXT_HOLME = u"Holme";
inline constexpr const char16_t* KC_TEXT_PARTSLIST_NO_MITRE = u"ohne 2. Gehrung";
inline constexpr const char16_t* KC_TEXT_PARTSLIST_OVERALL = u"Längenangaben über alles";

class PrintViewCore {
public:
    PrintViewCore();
    virtual ~PrintViewCore() = default;
    PrintViewCore(const PrintViewCore&) = delete;
    PrintViewCore& operator=(const PrintViewCore&) = delete;

    // The preview of the current page on a graphics of w x h pixels (the paint's steps after
    // the double buffer): the document's view state is consumed. Draws nothing but grey when
    // the context cannot be drawn. 1 when a page was drawn.
    int Paint(KCGraphics* g, int w, int h, CKalvornDoc& doc, const KCPrintPaintEnv& env);
    // The current page on a printer page of the given metrics: 1 when drawn, 0 when the context
    // is not valid.
    int PrintPageToDC(KCGraphics* g, const PageMetrics& metrics, CKalvornDoc& doc, const KCPrintPaintEnv& env);

    // The title of the page shown ("Grundriss (1 / 1)"), as the last paint made it.
    const std::u16string& Title() const { return m_title; }
    // Page count and page of the last paint (arrows).
    int PageCount() const { return m_page_count; }
    int Page() const { return m_page; }
    // Whether the drawing of the last page painted or printed runs past the paper's printable
    // area or into the title block.
    bool TooLarge() const { return m_too_large; }
    // How many of the texts the surface kept of the last page are the frame's and title
    // block's (they come first).
    int FrameTexts() const { return m_frame_texts; }

    // The page arrows of the last paint on its window of w x h pixels: with at least two pages,
    // the left one (not on the first page) at x 100, the right one (not on the last) at x w - 100.
    void DrawPageArrows(cairo_t* cr, int w, int h) const;
    // The height of an arrow at x: h - 100, unless the arrow (40 x 40 pixels about its centre)
    // would stand on a text of the frame or title block of the last paint (the page title on a
    // wide sheet); then the nearest height above or below where it stands clear of them.
    int ArrowY(int x, int h) const;

    BCGDIPrintView m_surface;
    ICGDI3DPrint m_3d;
    ICGDIFloorPlan m_floor_plan;
    ICGDISteps m_steps;
    ICGDIBeamsStrings m_beams_strings;
    ICGDIPartList m_part_list;
    ICGDIBanUnfolding m_ban_unfolding;
    ICGDIBanParts m_ban_parts;
    ICGDIBanPartList m_ban_part_list;
    ICGDISpiralFloorPlan m_spiral_floor_plan;
    ICGDISpiralSteps m_spiral_steps;
    ICGDISpiralBeamsStrings m_spiral_beams_strings;
    ICGDISpiralPartList m_spiral_part_list;
    ICGDISpiralBanUnfolding m_spiral_ban_unfolding;
    ICGDISpiralBanParts m_spiral_ban_parts;
    ICGDISpiralBanPartList m_spiral_ban_part_list;
    int m_measure_mode = 1;

private:
    // Steps of both paints after the graphics exists: the page of the current view.
    int DrawCurrentPage(KCGraphics* g, CKalvornDoc& doc, const KCPrintPaintEnv& env, const PageMetrics* printer_page,
                        int view_state);
    ICGDIPrintView* Renderer(int view, bool spiral);

    std::u16string m_title;
    int m_page_count = 0;
    int m_page = 0;
    bool m_too_large = false;
    int m_frame_texts = 0;
};
