/*
 * Lays out and draws a print page. SetPageLayout fixes scale and margins; BeginPreviewPage or
 * BeginPrinterPage (both through BeginPage) then store the graphics, set the origin and colour
 * switches, map the paper or the printable area onto the surface, draw the frame and derive the
 * drawing window the page's blocks use. EndPreviewPage or EndPrinterPage close the page and clear
 * m_graphics. All positions are model millimetres, paper millimetres times m_scale. DrawFrame,
 * DrawingFits and DrawPageMessage read the origin, margins and metrics a begin call set, and the
 * drawing calls do nothing without its graphics.
 */
#include "output/print/ICGDIPrintView.h"

#include <algorithm>

#include "document/PrintContext.h"
#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/geometry/BCLine.h"
#include "output/print/PrintDevice.h"

namespace {

constexpr std::uint32_t BLACK = 0;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t RED = 0x0000FF;  // COLORREF
constexpr std::uint32_t PREVIEW_GREY = 0xFFC8C8C8;
// Height of the title block on paper; the drawing window starts above it.
constexpr double TITLE_BLOCK_MM = 20.0;
// Width of the title block when the frame is wider than this; a narrower frame gets a full-width
// block.
constexpr double TITLE_BLOCK_WIDTH_MM = 250.0;

// The program and version the footer names.
constexpr const char16_t* VERSION_NAME = u"KALVORN 6.0.4";

// Text of field `field` (1..15) of a block: the project block, or the owner block.
const char16_t* FieldText(const ACProjectData& data, int field, bool owner)
{
    // An index outside 1..FIELD_COUNT yields an empty text, so callers may test the first
    // character without a null check.
    if (field < 1 || field > ACProjectData::FIELD_COUNT)
        return u"";
    ACProjectData::Field table[ACProjectData::FIELD_COUNT];
    // The field-table getters are not const, hence the cast on the const project data.
    auto& d = const_cast<ACProjectData&>(data);
    if (owner)
        d.GetFieldTable2(table);
    else
        d.GetFieldTable1(table);
    // A field without text also reads as empty.
    return table[field - 1].text ? table[field - 1].text : u"";
}

BCLine Line(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

}  // namespace

ICGDIPrintView::ICGDIPrintView() : m_metrics(KCDefaultPageMetrics()) {}

// Margins arrive in hundredths of a millimetre: 1500 becomes 15.0 mm. Any negative scale, not only
// -1, gives 1 : 50; m_scaled decides whether DrawFrame writes the scale cell.
void ICGDIPrintView::SetPageLayout(int scale, int left, int right, int top, int bottom)
{
    m_margin_left = left / 100.0;
    m_margin_right = right / 100.0;
    m_margin_top = top / 100.0;
    m_margin_bottom = bottom / 100.0;
    if (scale > 0) {
        m_scale = scale;
        m_scaled = 1;
    } else if (scale == 0) {
        m_scale = 1;
        m_scaled = 0;
    } else {
        m_scale = 50;
        m_scaled = 0;
    }
}

void ICGDIPrintView::BeginPage(const char16_t* title, const char16_t* subtitle, KCGraphics* g,
                               const PageMetrics& metrics, int colour, int title_block)
{
    // Title and subtitle are kept as pointers, so their texts must outlive the page.
    m_graphics = g;
    m_title = title;
    m_subtitle = subtitle;
    m_title_block = title_block ? 1 : 0;
    const double n = m_scale;
    m_origin_x = 0.0;
    // With the title block the origin drops 20 mm: at scale 20 it is -400, so the window's bottom,
    // origin plus 400, lands on model y 0.
    m_origin_y = m_title_block ? -TITLE_BLOCK_MM * n : 0.0;
    m_metrics = metrics;
    // The 3D page reads this paper scale to size its 10 mm border.
    if (m_surface)
        m_surface->m_paper_scale = n;
    // Colour on leaves the line, text and dimension colours as they were; colour off forces them
    // to black.
    if (colour) {
        m_color_on = 1;
        m_fill_on = 1;
    } else {
        m_color_on = 0;
        m_fill_on = 0;
        m_line_color = m_text_color = m_dim_color = BLACK;
    }
    m_fill_color = WHITE;
    if (m_surface)
        m_surface->m_fill_alpha = 255;
}

void ICGDIPrintView::BeginPreviewPage(const char16_t* title, const char16_t* subtitle, KCGraphics* g, int view_state,
                                      const PageMetrics& metrics, int colour, int title_block)
{
    BeginPage(title, subtitle, g, metrics, colour, title_block);
    if (!m_surface || !g)
        return;
    BCGDIPrintView& s = *m_surface;
    const double n = m_scale;
    const double x0 = m_origin_x, y0 = m_origin_y;
    // The paper rectangle lies a margin left of and below the origin. At scale 20, 10 mm margins,
    // 297 by 210 paper and the title block: left -200, bottom -600, right 5740, top 3600.
    const double left = x0 - n * m_margin_left;
    const double bottom = y0 - n * m_margin_bottom;
    const double right = left + n * m_metrics.m_paper_width;
    const double top = bottom + n * m_metrics.m_paper_height;
    // Bit 1 wins when both bits are set; with neither the surface keeps its current zoom.
    if (view_state & 1) {
        s.ZoomToExtents(left, bottom, right, top, 0.98, 1000.0);
    } else if (view_state & 2) {
        double max_x = 0, min_x = 0, max_y = 0, min_y = 0;
        s.GetTrackRectModel(&max_x, &min_x, &max_y, &min_y);
        s.ZoomToExtents(min_x, min_y, max_x, max_y, 0.95, 1000.0);
    }
    s.PrepareGraphics(g, 0);
    // The paper is shown small: a line thinner than a pixel is drawn one pixel wide, so that
    // the preview shows every line the printed page has.
    s.m_min_line_width = static_cast<float>(1.0 / (0.2 * n * std::max(s.m_zoom, 1e-6f)));
    // The dimension parameters are reset on every page, so a change made while drawing one page
    // does not carry over to the next.
    SetLengthDimParams(1.0f, 10.0f, 2.5f);
    SetAngleDimParams(2.0f, 20.0f, 3.0f);
    g->Clear(PREVIEW_GREY);
    // The white band is centred on the paper rectangle and has its size.
    s.DrawBand(g, WHITE, BCGDI_FILL, 0, 0, WHITE, (left + right) / 2, (bottom + top) / 2, right - left, top - bottom);
    DrawFrame(m_title_block ? 0 : 1);
    // With the title block the window starts 20 mm above the origin. With 297 mm paper, 10 mm
    // margins and scale 20, the right edge lies at origin plus 5540.
    m_window_left = x0;
    m_window_bottom = y0 + (m_title_block ? TITLE_BLOCK_MM * n : 0.0);
    m_window_right = x0 + n * (m_metrics.m_paper_width - m_margin_left - m_margin_right);
    m_window_top = y0 + n * (m_metrics.m_paper_height - m_margin_top - m_margin_bottom);
}

void ICGDIPrintView::EndPreviewPage()
{
    // Only a measurement the surface has flagged is drawn; it turns red while the surface's hover
    // id is 10.
    if (m_surface && m_graphics && m_surface->m_measured_flag) {
        BCGDIPrintView& s = *m_surface;
        s.m_dim_gap = 0.0f;
        s.m_dim_distance = 10.0f;
        s.m_dim_text_size = 18.0f;
        s.m_pending_text = u"letztes Maß der Funktion >>Messen<<";
        s.DrawLengthDimension(m_graphics, s.m_measured_line, 5, 0, s.m_hover_id == 10 ? RED : BLACK);
        // The pending text is cleared again so that later dimensions do not carry this label.
        s.m_pending_text = nullptr;
    }
    // The graphics are cleared whether or not a label was drawn, so drawing calls after the end do
    // nothing.
    m_graphics = nullptr;
}

void ICGDIPrintView::BeginPrinterPage(const char16_t* title, const PageMetrics& metrics, KCGraphics* g, int colour,
                                      int title_block, const char16_t* subtitle)
{
    BeginPage(title, subtitle, g, metrics, colour, title_block);
    if (!m_surface || !g)
        return;
    BCGDIPrintView& s = *m_surface;
    // The surface switches to the printer's resolution below; EndPrinterPage puts this screen view
    // back.
    m_saved_client_w = s.m_device_w;
    m_saved_client_h = s.m_device_h;
    m_saved_zoom = s.m_zoom;
    m_saved_centre_x = s.m_centre_x;
    m_saved_centre_y = s.m_centre_y;
    s.m_device_w = static_cast<float>(m_metrics.m_horz_res);
    s.m_device_h = static_cast<float>(m_metrics.m_vert_res);
    const double n = m_scale;
    // The printable area starts the device's own margin inside the paper edge: a 5 mm device
    // margin under a 10 mm page margin gives left = origin - 5 * n.
    const double left = n * (m_metrics.m_left_margin - m_margin_left) + m_origin_x;
    const double bottom = n * (m_metrics.m_bottom_margin - m_margin_bottom) + m_origin_y;
    // Zooming with a factor of 1.0 maps the printable area exactly onto the device.
    s.ZoomToExtents(left, bottom, left + n * m_metrics.m_printable_width, bottom + n * m_metrics.m_printable_height,
                    1.0, 1000.0);
    s.PrepareGraphics(g, 1);
    s.m_min_line_width = 0.0f;  // on paper every pen keeps its width
    SetLengthDimParams(1.0f, 10.0f, 2.5f);
    SetAngleDimParams(2.0f, 20.0f, 3.0f);
    // Without the title block the printed page has no frame at all, unlike the preview's thin one.
    if (m_title_block)
        DrawFrame(0);
    m_window_left = m_origin_x;
    m_window_bottom = m_origin_y + (m_title_block ? TITLE_BLOCK_MM * n : 0.0);
    m_window_right = m_origin_x + n * (m_metrics.m_paper_width - m_margin_left - m_margin_right);
    m_window_top = m_origin_y + n * (m_metrics.m_paper_height - m_margin_top - m_margin_bottom);
}

void ICGDIPrintView::EndPrinterPage()
{
    // Without a surface nothing was saved, so nothing is restored.
    if (m_surface) {
        m_surface->m_device_w = m_saved_client_w;
        m_surface->m_device_h = m_saved_client_h;
        m_surface->m_zoom = m_saved_zoom;
        m_surface->m_centre_x = m_saved_centre_x;
        m_surface->m_centre_y = m_saved_centre_y;
    }
    m_graphics = nullptr;
}

void ICGDIPrintView::DrawFrame(int simple)
{
    if (!m_surface || !m_graphics)
        return;
    BCGDIPrintView& s = *m_surface;
    KCGraphics* g = m_graphics;
    const double n = m_scale;
    const double x0 = m_origin_x, y0 = m_origin_y;
    // Right and top edges of the frame: the paper less its margins, from the origin.
    const double xr = x0 + n * (m_metrics.m_paper_width - m_margin_left - m_margin_right);
    const double yt = y0 + n * (m_metrics.m_paper_height - m_margin_top - m_margin_bottom);

    // The application's owner texts go into the owner block (cut to its fields).
    ACProjectData::Field owner[ACProjectData::FIELD_COUNT];
    m_owner.GetFieldTable2(owner);
    // Owner texts 0..10 fill fields 2..12; field 1 is left as it was. owner_text(k) reads field k
    // + 1, so owner_text(1) is the first owner text.
    for (int i = 0; i < 11; ++i)
        ACProjectData::SetField(owner[i + 1], m_owner_texts ? std::u16string_view(m_owner_texts[i]) : u"");
    auto owner_text = [this](int k) { return FieldText(m_owner, k + 1, true); };
    // project_field(k) reads field k itself, unlike owner_text.
    auto project_field = [this](int k) { return m_project ? FieldText(*m_project, k, false) : u""; };
    // Null and empty texts are skipped, so unset fields leave their place blank.
    auto text = [&](const char16_t* t, double x, double y, double h) {
        if (t && t[0])
            s.DrawTextLeft(g, BLACK, t, x, y, h);
    };
    auto line = [&](double x1, double y1, double x2, double y2, float pen) {
        s.SetLineWidthMM(pen);
        s.DrawLine(g, Line(x1, y1, x2, y2), 0, BLACK);
    };
    const double rect[8] = {x0, y0, xr, y0, xr, yt, x0, yt};
    // The simple frame returns before any title block is drawn.
    if (simple) {
        s.SetLineWidthMM(0.2f);
        s.DrawPolygon(g, rect, 4, BCGDI_OUTLINE, 0, 1, BLACK, WHITE);
        return;
    }
    s.SetLineWidthMM(0.7f);
    s.DrawPolygon(g, rect, 4, BCGDI_OUTLINE, 0, 0, BLACK, WHITE);
    const double yh = y0 + TITLE_BLOCK_MM * n;
    double xl = x0;
    // On a 277 mm wide frame (297 mm paper, 10 mm margins) the block takes the rightmost 250 mm
    // and gets a corner line; a narrower frame gets a line across its whole width.
    if (xr - x0 > TITLE_BLOCK_WIDTH_MM * n) {
        xl = xr - TITLE_BLOCK_WIDTH_MM * n;
        const double corner[6] = {xl, y0, xl, yh, xr, yh};
        s.SetLineWidthMM(0.7f);
        s.DrawPolyline(g, corner, 3, 0, BLACK);
    } else {
        line(x0, yh, xr, yh, 0.7f);
    }
    const double w = xr - xl;
    // The block is split into three equal columns.
    const double c1 = xl + w / 3.0, c2 = xl + 2.0 * w / 3.0;
    line(c1, y0, c1, yh, 0.35f);
    line(c2, y0, c2, yh, 0.35f);

    // Column 1: the owner.
    text(owner_text(1), xl + n, yh - 5.0 * n, 2.5);
    text(owner_text(2), xl + n, yh - 8.2 * n, 2.0);
    {
        // The address joins owner texts 3, 5 and 6, that is owner texts 2, 4 and 5 of the
        // application.
        const std::u16string address = KCFormatString(u"%s, %s %s", std::u16string(owner_text(3)),
                                                      std::u16string(owner_text(5)), std::u16string(owner_text(6)));
        // Without any of the three texts the line stays empty (no lone separators).
        if (owner_text(3)[0] || owner_text(5)[0] || owner_text(6)[0])
            text(address.c_str(), xl + n, yh - 11.7 * n, 2.0);
    }
    text(owner_text(8), xl + n, yh - 15.2 * n, 2.0);
    text(owner_text(11), xl + w / 6.0, yh - 15.2 * n, 2.0);
    text(owner_text(10), xl + n, yh - 18.7 * n, 2.0);
    text(owner_text(9), xl + w / 6.0, yh - 18.7 * n, 2.0);

    // The footer: program, version and web address.
    std::u16string footer = u"KALVORN ";
    footer += VERSION_NAME;
    if (m_web_address && !m_web_address->empty()) {
        footer += u" - ";
        footer += *m_web_address;
    }
    s.DrawTextRight(g, BLACK, footer.c_str(), xr - n, yh - 2.5 * n, 1.0);

    // Column 3: title, subtitle and the notes.
    // A long title ("Geländer-Seitenansicht (3 / 4)") is written smaller to stay in its column.
    {
        // (the advance table reads a few per cent short for long lower-case words: a tenth spare)
        const double advance = m_title ? 1.1 * IDTextAdvance(m_title) * n : 0.0;
        // room / advance is the text height that just fits, capped at 3.5 mm. A room of 81 mm and
        // a spare-included advance of 30 per millimetre of height give 2.7 mm.
        const double room = xr - c2 - 2.0 * n;
        text(m_title, c2 + n, yh - 8.0 * n, advance > 0.0 ? std::min(3.5, room / advance) : 3.5);
    }
    text(m_subtitle, c2 + n, yh - 10.0 * n, 1.5);
    text(u"Alle Angaben sind auf Plausibilität zu prüfen.", c2 + n, yh - 12.0 * n, 1.2);
    text(u"Statische Aspekte werden nicht berücksichtigt.", c2 + n, yh - 14.0 * n, 1.2);

    // Column 2: the project.
    text(u"Projektnummer: ", c1 + n, yh - 3.0 * n, 1.5);
    text(project_field(9), c1 + n, yh - 6.0 * n, 2.0);
    text(u"Projekt:", c1 + n, yh - 9.0 * n, 1.5);
    text(project_field(2), c1 + n, yh - 12.0 * n, 2.0);
    text(project_field(4), c1 + n, yh - 15.0 * n, 2.0);
    {
        const std::u16string place =
            KCFormatString(u"%s %s", std::u16string(project_field(6)), std::u16string(project_field(7)));
        if (project_field(6)[0] || project_field(7)[0])
            text(place.c_str(), c1 + n, yh - 18.0 * n, 2.0);
    }

    // Column 3 foot: date, editor and scale. The cells are 20 / 3.5 = 5.7 mm high; a label and
    // its value each keep their line's full height apart from each other and from the lines
    // round the cell (the frame's lower edge is 0.7 mm wide).
    const double ys = y0 + (yh - y0) / 3.5;
    const double label_y = ys - 2.4 * n;
    const double value_y = ys - 5.05 * n;
    line(c2, ys, xr, ys, 0.35f);
    // The foot is split at 30 % and 70 % of column 3's width into date, editor and scale cells.
    const double d1 = c2 + 0.3 * (xr - c2), d2 = c2 + 0.7 * (xr - c2);
    line(d1, y0, d1, ys, 0.35f);
    line(d2, y0, d2, ys, 0.35f);
    text(u"Datum", c2 + n, label_y, 1.5);
    text(project_field(10), c2 + n, value_y, 2.0);
    text(u"Bearbeiter", d1 + n, label_y, 1.5);
    text(project_field(11), d1 + n, value_y, 2.0);
    // Unscaled pages (layout scale 0 or negative) get no scale text in the third cell.
    if (m_scaled) {
        text(u"Maßstab", d2 + n, label_y, 1.5);
        const std::u16string scale = KCFormatString(u"1 : %d", m_scale);
        text(scale.c_str(), d2 + n, value_y, 2.0);
    }
}

bool ICGDIPrintView::DrawingFits(const double box[4]) const
{
    // A box whose minimum exceeds its maximum counts as empty and therefore fits.
    if (box[0] > box[2] || box[1] > box[3])
        return true;  // nothing measurable
    const double n = m_scale;
    const double x0 = m_origin_x, y0 = m_origin_y;
    // The printable area of the paper, in model millimetres (as a printer page maps it).
    const double left = n * (m_metrics.m_left_margin - m_margin_left) + x0;
    const double bottom = n * (m_metrics.m_bottom_margin - m_margin_bottom) + y0;
    const double right = left + n * m_metrics.m_printable_width;
    const double top = bottom + n * m_metrics.m_printable_height;
    // The tolerance grows with the scale so that edges touching the area still fit.
    const double eps = 1e-6 * n;
    if (box[0] < left - eps || box[1] < bottom - eps || box[2] > right + eps || box[3] > top + eps)
        return false;
    if (!m_title_block)
        return true;
    // The title block: the frame's lower 20 mm, its rightmost 250 mm on a wide frame.
    const double xr = x0 + n * (m_metrics.m_paper_width - m_margin_left - m_margin_right);
    const double xl = xr - x0 > TITLE_BLOCK_WIDTH_MM * n ? xr - TITLE_BLOCK_WIDTH_MM * n : x0;
    const double yh = y0 + TITLE_BLOCK_MM * n;
    // The box reaches into the block when its bottom lies below the block's top and it overlaps
    // the block's x range.
    const bool into_block = box[1] < yh - eps && box[2] > xl + eps && box[0] < xr - eps;
    return !into_block;
}

void ICGDIPrintView::DrawPage(const PrintViewPages& pages, const IDStairDataGeneral& data)
{
    // A page number outside the data's pages draws nothing.
    if (pages.m_page < 0 || pages.m_page >= data.GetPageCount())
        return;
    DrawBlock(data.GetPage(pages.m_page));
}

// The print rules apply: colours by layer and sizes as given.
void ICGDIPrintView::DrawBlock(const BCDrawBlock* block) { WalkBlock(m_graphics, block, true); }

void ICGDIPrintView::DrawPageMessage(const char16_t* message, bool above_frame, const double* drawing)
{
    if (!m_surface || !m_graphics || !message || !message[0])
        return;
    constexpr double h = 3.5;
    const double n = m_scale;
    // above the frame the line needs 8 mm of the top margin
    const bool above = above_frame && m_margin_top >= 8.0;
    if (!above) {
        m_surface->DrawTextLeft(m_graphics, RED, message, m_window_left + 5.0 * n, m_window_top - 10.0 * n, h);
        return;
    }
    // The ink of the line written at (x, y): 0.25 to 1.25 heights above y.
    const double width = IDTextAdvance(message) * h * n;
    const double x = m_window_left;
    auto clear = [&](double y) {
        // Without a drawing box, or with an empty one, every position is clear; otherwise the ink
        // must keep 1 mm away from the box.
        if (!drawing || drawing[0] > drawing[2] || drawing[1] > drawing[3])
            return true;
        const double gap = n;
        return x + width + gap < drawing[0] || x - gap > drawing[2] || y + 1.25 * h * n + gap < drawing[1] ||
               y + 0.25 * h * n - gap > drawing[3];
    };
    // First choice: 2 mm above the window's top edge, inside the top margin.
    const double top = m_window_top + 2.0 * n;
    // the bottom margin, 1.5 mm under the frame, when it has the room
    const double bottom = m_origin_y - 1.5 * n - 1.25 * h * n;
    // The bottom margin is used only when it holds 1.5 + 3.5 + 1.5 = 6.5 mm.
    const bool bottom_room = m_margin_bottom >= 1.5 + h + 1.5;
    double y = top;
    bool ground = false;
    // The top is kept when clear, then the bottom margin is tried; failing both, the message stays
    // at the top on a white ground.
    if (!clear(top)) {
        if (bottom_room && clear(bottom))
            y = bottom;
        else
            ground = true;
    }
    if (ground) {
        // The white ground reaches 0.5 mm beyond the text's ink on every side.
        const double x0 = x - 0.5 * n, x1 = x + width + 0.5 * n;
        const double y0 = y + 0.25 * h * n - 0.5 * n, y1 = y + 1.25 * h * n + 0.5 * n;
        const double box[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
        m_surface->DrawPolygon(m_graphics, box, 4, BCGDI_FILL, 0, 0, WHITE, WHITE);
    }
    m_surface->DrawTextLeft(m_graphics, RED, message, x, y, h);
}
