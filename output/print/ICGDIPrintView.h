#pragma once
// The page renderer of the print pages: the page geometry of a printer slot (paper, printable
// area, margins), the scale, the frame with its title block, the drawing window the page's
// blocks may use, and the block renderer of the print pages (colours by layer, line types,
// sizes as given). A page is drawn between a begin and an end call, for the preview on screen
// (the paper on grey) or for a printer page (the printable area mapped onto the device).

#include <cstdint>
#include <string>

#include "foundation/draw2d/KCPrinter.h"
#include "model/ACProjectData.h"
#include "output/print/ICGDIBlockRenderer.h"

class BCDrawBlock;
class IDStairDataGeneral;
class KCGraphics;
struct PrintViewPages;

class ICGDIPrintView : public ICGDIBlockRenderer {
public:
    ICGDIPrintView();
    ~ICGDIPrintView() override = default;

    // Scale and margins (1/100 mm) of the next page: a scale above 0 is shown ("Maßstab"); 0
    // draws at 1 : 1 and -1 at 1 : 50, both without a scale cell.
    void SetPageLayout(int scale, int left, int right, int top, int bottom);

    // The preview: the window cleared grey, the paper white, the frame (a thin one when the title
    // block is off). view_state 1 fits the paper, 2 the last zoom-window track.
    void BeginPreviewPage(const char16_t* title, const char16_t* subtitle, KCGraphics* g, int view_state,
                          const PageMetrics& metrics, int colour, int title_block);
    // Draws the last measurement's label, then ends the page.
    void EndPreviewPage();
    // A printer page: the surface shows the printable area exactly (its view saved and restored
    // at the end), the page white, the frame only with the title block.
    void BeginPrinterPage(const char16_t* title, const PageMetrics& metrics, KCGraphics* g, int colour,
                          int title_block, const char16_t* subtitle);
    void EndPrinterPage();

    // The frame and title block; `simple` draws the thin frame only.
    void DrawFrame(int simple);
    // Draws the page block of the view's current page.
    void DrawPage(const PrintViewPages& pages, const IDStairDataGeneral& data);
    // Draws every object of a block in list order; inserts nest through the surface's
    // transforms (a refused push, a null block or a block already being drawn is skipped).
    void DrawBlock(const BCDrawBlock* block);
    // Whether a drawing of the model box (min x, min y, max x, max y) stays on the paper of the
    // page begun: inside the paper's printable area and, with the title block, clear of it. An
    // empty box fits.
    bool DrawingFits(const double box[4]) const;
    // A message of the page drawn in red above the title block (the page is drawn without its
    // content), or `above_frame` in the paper's top margin when it has room. With the box of the
    // page's drawing (model min x, min y, max x, max y) the message keeps clear of it: in the
    // top margin, else in the bottom margin, else in the top margin on a white ground. Empty:
    // none.
    void DrawPageMessage(const char16_t* text, bool above_frame = false, const double* drawing = nullptr);

    int m_scale = 20;
    PageMetrics m_metrics;
    double m_margin_left = 10.0;  // millimetres
    double m_margin_right = 10.0;
    double m_margin_top = 10.0;
    double m_margin_bottom = 10.0;
    // The surface's view kept over a printer page.
    float m_saved_client_w = 0.0f;
    float m_saved_client_h = 0.0f;
    float m_saved_zoom = 0.0f;
    float m_saved_centre_x = 0.0f;
    float m_saved_centre_y = 0.0f;
    // The owner block receives the application's owner texts at every frame.
    ACProjectData m_owner;
    // The project data the frame prints (the current stair's); null prints no project.
    const ACProjectData* m_project = nullptr;
    // The application's eleven owner texts and web address (null: empty).
    const std::u16string* m_owner_texts = nullptr;
    const std::u16string* m_web_address = nullptr;
    // The drawing window of the page, model millimetres.
    double m_window_left = 0.0;
    double m_window_bottom = 0.0;
    double m_window_right = 0.0;
    double m_window_top = 0.0;
    double m_origin_x = 0.0;
    double m_origin_y = 0.0;
    const char16_t* m_title = nullptr;
    const char16_t* m_subtitle = nullptr;
    int m_scaled = 1;
    KCGraphics* m_graphics = nullptr;

private:
    void BeginPage(const char16_t* title, const char16_t* subtitle, KCGraphics* g, const PageMetrics& metrics,
                   int colour, int title_block);

    int m_title_block = 1;
};
