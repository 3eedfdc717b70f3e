/*
 * Keeps the view state of a 2D canvas and draws through cairo and Pango. Model coordinates are
 * scaled by 0.2 with y negated to give world units. PrepareGraphics builds the world matrix from
 * zoom and centre, and the device and model conversions invert it by hand; view slots save and
 * restore centre and zoom. Each paint collects hit regions, labels and text boxes in fixed tables
 * that PrepareGraphics empties, and these serve hit testing, tooltips and label placement. Mouse
 * tracking keeps a start and a last device position, updates measuring state and draws a rubber
 * band.
 */
#include "foundation/draw2d/BCGDI.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstring>
#include <numbers>
#include <vector>

#include "foundation/draw2d/KCGraphics.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

// The font of boxed texts and of the distance readout.
constexpr const char* kUiFont = "Liberation Sans";
constexpr double kUiFontPx = 12.0;

void CopyPending(char16_t* dst, std::size_t cap, const char16_t* src)
{
    // dst is always terminated; a null source leaves it empty, and at most cap source units are
    // read.
    dst[0] = 0;
    if (src)
        KCCopyText(dst, cap, std::u16string_view(src, KCTextLength(src, cap)));
}

// Lays out UTF-16 text in the 12-pixel UI font; the caller unrefs the layout.
PangoLayout* UiLayout(cairo_t* cr, const char16_t* text)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(kUiFont);
    pango_font_description_set_absolute_size(desc, kUiFontPx * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    const std::string utf8 = KCToUtf8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    return layout;
}

}  // namespace

BCGDI::BCGDI()
{
    cairo_matrix_init_identity(&m_world);
    for (cairo_matrix_t& m : m_stack)
        cairo_matrix_init_identity(&m);
    // Slots 0 to 3 start at zoom 1, the rest at zoom 0.
    for (int i = 0; i < BCGDI_VIEW_SLOTS; ++i)
        m_slots[i] = i < 4 ? BCGDIViewSlot{0.0f, 0.0f, 1.0f} : BCGDIViewSlot{0.0f, 0.0f, 0.0f};
}

BCGDI::~BCGDI() = default;

// --- View state ---

void BCGDI::SelectViewSlot(int n)
{
    n = std::clamp(n, 0, BCGDI_VIEW_SLOTS - 1);
    // The view is saved into the slot being left before the new one loads, so switching back
    // restores it.
    m_slots[m_view_slot] = BCGDIViewSlot{m_centre_x, m_centre_y, m_zoom};
    m_view_slot = n;
    m_centre_x = m_slots[n].centre_x;
    m_centre_y = m_slots[n].centre_y;
    m_zoom = m_slots[n].zoom;
}

void BCGDI::ZoomToExtents(double x1, double y1, double x2, double y2, double factor, double max_zoom, double min_zoom)
{
    // The centre moves to the box's midpoint in world units even when the box is too thin to set a
    // zoom.
    m_centre_x = static_cast<float>(0.2 * (x1 + x2) / 2.0);
    m_centre_y = static_cast<float>(-0.2 * (y1 + y2) / 2.0);
    const double dx = std::abs(x2 - x1);
    const double dy = std::abs(y2 - y1);
    if (dx < 1e-6 || dy < 1e-6)
        return;
    // The zoom fits both axes: an 800 × 600 device and a 1000 × 500 box give min(4, 6) = 4. It is
    // then raised to min_zoom, multiplied by factor and capped at max_zoom, in that order.
    double zoom = std::min(m_device_w / 0.2 / dx, m_device_h / 0.2 / dy);
    if (zoom < min_zoom)
        zoom = min_zoom;
    zoom *= factor;
    if (zoom > max_zoom)
        zoom = max_zoom;
    m_zoom = static_cast<float>(zoom);
}

void BCGDI::PrepareGraphics(KCGraphics* g, int clear)
{
    if (clear && g)
        g->Clear(0xFFFFFFFFu);
    // Each paint restarts with default dimension and angle styling and empty label, region and
    // text tables; stored dimensions are kept.
    m_dim_gap = 5.0f;
    m_dim_distance = 50.0f;
    m_dim_text_size = 16.0f;
    m_angle_gap = 5.0f;
    m_angle_radius = 50.0f;
    m_angle_text_size = 16.0f;
    m_label_count = 0;
    m_region_count = 0;
    m_text_count = 0;
    const double zoom = Zoom();
    // World point w lands at zoom * (w - centre) plus half the device size, so the centre sits
    // mid-device.
    cairo_matrix_init_scale(&m_world, zoom, zoom);
    cairo_matrix_translate(&m_world, m_device_w / (2.0 * zoom) - m_centre_x, m_device_h / (2.0 * zoom) - m_centre_y);
    if (g) {
        g->SetTransform(m_world);
        m_world_status = g->m_status;
    }
}

double BCGDI::DeviceToModelX() const
{
    const double zoom = Zoom();
    // The inverse of the world matrix and of the 0.2 model scale; the Y version negates its
    // result.
    return ((m_mouse_x / zoom) - (m_device_w / (2.0 * zoom) - m_centre_x)) / 0.2;
}

double BCGDI::DeviceToModelY() const
{
    const double zoom = Zoom();
    return -((m_mouse_y / zoom) - (m_device_h / (2.0 * zoom) - m_centre_y)) / 0.2;
}

int BCGDI::ModelToDeviceX(double x) const
{
    const double zoom = Zoom();
    // The cast truncates toward zero.
    return static_cast<int>(zoom * (m_device_w / (2.0 * zoom) - m_centre_x + 0.2 * x));
}

int BCGDI::ModelToDeviceY(double y) const
{
    const double zoom = Zoom();
    return static_cast<int>(zoom * (m_device_h / (2.0 * zoom) - m_centre_y - 0.2 * y));
}

void BCGDI::SetLineWidth(float width)
{
    // Sets the next outline's width only, scaled by 0.2; a negative width counts as 0, which gives
    // the default.
    m_pen_width_once = 0.2f * std::max(width, 0.0f);
    m_pen_width_base = 1.0f;
}

int BCGDI::PushTransform(KCGraphics* g, double x, double y, double angle, double scale)
{
    if (!g || m_stack_depth >= BCGDI_MAX_STACK)
        return 0;
    // Points are scaled first, then rotated by degrees, then moved to the model point. Returns 0
    // without saving when the stack is full, so only a 1 may be paired with PopTransform.
    m_stack[m_stack_depth++] = g->GetTransform();
    cairo_matrix_t m = g->GetTransform();
    cairo_matrix_translate(&m, 0.2 * x, -0.2 * y);
    cairo_matrix_rotate(&m, angle * std::numbers::pi / 180.0);
    cairo_matrix_scale(&m, scale, scale);
    g->SetTransform(m);
    return 1;
}

int BCGDI::PopTransform(KCGraphics* g)
{
    if (!g || m_stack_depth <= 0)
        return 0;
    g->SetTransform(m_stack[--m_stack_depth]);
    return 1;
}

// --- Hit regions ---

BCGDIHitRegion* BCGDI::BeginHitRegion(int id)
{
    // The pending text is cleared in every case. A region counts only after EndHitRegion, so one
    // begun without it is overwritten by the next.
    BCGDIHitRegion* r;
    if (m_region_count < BCGDI_MAX_REGIONS) {
        r = &m_regions[m_region_count];
        r->min_x = r->min_y = 1e8f;
        r->max_x = r->max_y = -1e8f;
        CopyPending(r->text, 128, m_pending_text);
    } else {
        // A full table: the last region is taken again.
        r = &m_regions[BCGDI_MAX_REGIONS - 1];
    }
    r->id = id;
    r->count = 0;
    m_pending_text = nullptr;
    return r;
}

void BCGDI::AddHitPoint(BCGDIHitRegion* r, float x, float y)
{
    // Points beyond the limit are dropped; each kept point widens the bounding box.
    if (!r || r->count >= BCGDI_MAX_REGION_POINTS)
        return;
    r->x[r->count] = x;
    r->y[r->count] = y;
    ++r->count;
    r->min_x = std::min(r->min_x, x);
    r->max_x = std::max(r->max_x, x);
    r->min_y = std::min(r->min_y, y);
    r->max_y = std::max(r->max_y, y);
}

void BCGDI::AddHitPoint(BCGDIHitRegion* r, double x, double y)
{
    AddHitPoint(r, static_cast<float>(x), static_cast<float>(y));
}

void BCGDI::EndHitRegion()
{
    if (m_region_count < BCGDI_MAX_REGIONS)
        ++m_region_count;
}

int BCGDI::HitTest(float x, float y)
{
    // Newest regions are tested first, since they are drawn over earlier ones. The index found is
    // kept for the tooltip.
    for (int i = m_region_count - 1; i >= 0; --i) {
        const BCGDIHitRegion& r = m_regions[i];
        const int n = r.count;
        if (n < 3)
            continue;
        if (x < r.min_x || x > r.max_x || y < r.min_y || y > r.max_y)
            continue;
        // An even-odd count of edges crossing a ray to the right of the point. c holds the
        // vertical direction of the last non-horizontal edge, seeded from the closing edge. A
        // vertex exactly on the ray thus counts once where the outline passes through it, and not
        // where it turns back.
        int c = r.y[0] >= r.y[n - 1] ? 1 : -1;
        int k = 0;
        for (int j = 0; j < n; ++j) {
            const float px = r.x[j], py = r.y[j];
            const float qx = r.x[(j + 1) % n], qy = r.y[(j + 1) % n];
            // Horizontal edges are skipped; their neighbours decide.
            if (std::abs(qy - py) < 1e-6f)
                continue;
            const int w = qy > py ? 1 : -1;
            if ((y < py && y < qy) || (y > py && y > qy) || (x >= px && x >= qx)) {
                c = w;
            } else if (y == qy) {
                // An edge ending on the ray leaves the count to the edge starting there.
                c = w;
            } else if (y != py) {
                // The ray meets the edge strictly between its ends. It counts when the edge is
                // vertical or wholly right of the point; otherwise it counts when the crossing x
                // lies right of the point.
                if ((px == qx && x < px) || (x < px && x < qx))
                    ++k;
                else if (x < px + (qx - px) * (y - py) / (qy - py))
                    ++k;
            } else {
                // The edge starts on the ray; it counts only if the outline keeps its direction
                // through the vertex.
                if (x < px && w == c)
                    ++k;
                c = w;
            }
        }
        if (k & 1) {
            m_hover_index = i;
            return r.id;
        }
    }
    m_hover_index = -1;
    return -1;
}

int BCGDI::SetHoverRegion(int id)
{
    // Returns 1 only when the hovered id changes.
    if (id == m_hover_id)
        return 0;
    m_hover_id = id;
    return 1;
}

// --- Labels and boxed texts ---

void BCGDI::DrawBoxedText(KCGraphics* g, int ax, int ay, const char16_t* text, std::uint32_t fill, int lift,
                          int* box, bool draw)
{
    // Works in device pixels: the box sits on the anchor's side toward the device centre and is
    // moved lift pixels further vertically. box receives the outer edges; with draw false nothing
    // else happens.
    if (!g || !text || !text[0])
        return;
    cairo_t* cr = g->Cairo();
    // Every exit restores the world transform set aside here.
    const cairo_matrix_t saved = g->GetTransform();
    g->ResetTransform();
    cairo_save(cr);

    // Anchor 600 on an 800-wide device: sx is 1, bx is 580, and the box spans 580 - tw to 580.
    const int sx = ax > m_device_w / 2 ? 1 : -1;
    const int sy = ay > m_device_h / 2 ? 1 : -1;
    PangoLayout* layout = UiLayout(cr, text);
    // Text wraps at half the device width less 40, never under 1 pixel.
    const int wrap = std::max(1, static_cast<int>(m_device_w / 2) - 40);
    pango_layout_set_width(layout, wrap * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const int tw = logical.x + logical.width;  // from the rectangle's left edge
    const int th = logical.y + logical.height;

    const int bx = ax - 20 * sx;
    const int by = ay - (20 + lift) * sy;
    const int left = sx == 1 ? bx - tw : bx;
    const int top = sy == 1 ? by - th : by;
    const int right = left + tw;
    const int bottom = top + th;
    if (box) {
        // The box includes a 6-pixel margin around the text.
        box[0] = left - 6;
        box[1] = top - 6;
        box[2] = right + 6;
        box[3] = bottom + 6;
    }
    if (!draw) {
        g_object_unref(layout);
        cairo_restore(cr);
        g->SetTransform(saved);
        return;
    }

    // Rounded box with corner ellipses of 10 × 10 pixels, outlined with a 1-pixel black pen.
    const double l = left - 6 + 0.5, t = top - 6 + 0.5, r = right + 6 - 0.5, b = bottom + 6 - 0.5, rad = 5.0;
    // Half-pixel offsets put the 1-pixel outline on pixel centres.
    cairo_new_path(cr);
    cairo_arc(cr, r - rad, t + rad, rad, -std::numbers::pi / 2, 0);
    cairo_arc(cr, r - rad, b - rad, rad, 0, std::numbers::pi / 2);
    cairo_arc(cr, l + rad, b - rad, rad, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, l + rad, t + rad, rad, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, 0);
    cairo_stroke(cr);

    // The leader: from the box's corner to the anchor, and two short strokes at the anchor.
    auto line = [cr](double x1, double y1, double x2, double y2) {
        cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
        cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
        cairo_stroke(cr);
    };
    // The leader starts 5 pixels inside the box corner nearest the anchor.
    line(bx + 5 * sx, by + 5 * sy, ax, ay);
    line(ax, ay, ax, ay - 7 * sy);
    line(ax, ay, ax - 7 * sx, ay);

    cairo_move_to(cr, left, top);
    SetColour(cr, 0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);

    cairo_restore(cr);
    g->SetTransform(saved);
}

void BCGDI::DrawHoverTooltip(KCGraphics* g)
{
    if (m_hover_index < 0 || m_hover_index >= m_region_count)
        return;
    const BCGDIHitRegion& r = m_regions[m_hover_index];
    if (!r.text[0])
        return;
    // The region's bounds are converted as model coordinates; nothing shows until HitTest has
    // found a region.
    const int ax = (ModelToDeviceX(r.max_x) + ModelToDeviceX(r.min_x)) / 2;
    const int ay = (ModelToDeviceY(r.max_y) + ModelToDeviceY(r.min_y)) / 2;
    DrawBoxedText(g, ax, ay, r.text, 0xFEF1E7);
}

void BCGDI::AddLabel(double x, double y, const char16_t* text, std::uint32_t colour)
{
    // A full table reuses the last label; the text is cut to 127 units.
    BCGDILabel& l = m_labels[m_label_count < BCGDI_MAX_LABELS ? m_label_count : BCGDI_MAX_LABELS - 1];
    if (m_label_count < BCGDI_MAX_LABELS)
        ++m_label_count;
    l.x = x;
    l.y = y;
    l.colour = colour;
    l.text[0] = 0;
    if (text)
        KCCopyText(l.text, 128, std::u16string_view(text, KCTextLength(text, 128)));
}

void BCGDI::DrawLabel(int index, KCGraphics* g)
{
    if (index < 0 || index >= m_label_count)
        return;
    const BCGDILabel& l = m_labels[index];
    if (!l.text[0])
        return;
    DrawBoxedText(g, ModelToDeviceX(l.x), ModelToDeviceY(l.y), l.text, l.colour);
}

void BCGDI::DrawLabels(KCGraphics* g)
{
    if (!g)
        return;
    // The device rectangles taken: the texts of the paint, then each label placed.
    std::vector<std::array<int, 4>> taken;
    // Text boxes of the paint become device rectangles spanning their four corners.
    for (int i = 0; i < m_text_count; ++i) {
        const BCGDITextBox& t = m_texts[i];
        int r[4] = {1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
        for (int k = 0; k < 4; ++k) {
            const int x = ModelToDeviceX(t.x[k]), y = ModelToDeviceY(t.y[k]);
            r[0] = std::min(r[0], x), r[1] = std::min(r[1], y), r[2] = std::max(r[2], x), r[3] = std::max(r[3], y);
        }
        taken.push_back({r[0], r[1], r[2], r[3]});
    }
    // Clear means a gap of at least 4 pixels to every taken rectangle.
    const auto clear = [&](const int* r) {
        for (const auto& o : taken)
            if (r[0] < o[2] + 4 && o[0] < r[2] + 4 && r[1] < o[3] + 4 && o[1] < r[3] + 4)
                return false;
        return true;
    };
    const double zoom = Zoom();
    for (int i = 0; i < m_label_count; ++i) {
        const BCGDILabel& l = m_labels[i];
        if (!l.text[0])
            continue;
        const int ax = ModelToDeviceX(l.x), ay = ModelToDeviceY(l.y);
        int box[4] = {0, 0, 0, 0};
        DrawBoxedText(g, ax, ay, l.text, l.colour, 0, box, false);
        // A first measuring pass gives the row height, box height plus 4.
        const int row = box[3] - box[1] + 4;
        int lift = 0;
        // Tries lifts of 0 to 6 rows, such as 0, 34, …, 204 for a 30-pixel box, taking the first
        // clear one; with none clear the label stays at lift 0.
        for (int k = 0; k <= 6; ++k) {
            DrawBoxedText(g, ax, ay, l.text, l.colour, k * row, box, false);
            if (clear(box)) {
                lift = k * row;
                break;
            }
        }
        DrawBoxedText(g, ax, ay, l.text, l.colour, lift, box);
        // Later labels avoid the placed box.
        taken.push_back({box[0], box[1], box[2], box[3]});
        // kept with the texts of the paint, in world units
        const double wl = box[0] / zoom - (m_device_w / (2.0 * zoom) - m_centre_x);
        const double wr = box[2] / zoom - (m_device_w / (2.0 * zoom) - m_centre_x);
        const double wt = box[1] / zoom - (m_device_h / (2.0 * zoom) - m_centre_y);
        const double wb = box[3] / zoom - (m_device_h / (2.0 * zoom) - m_centre_y);
        // The edges come back through the world matrix's inverse scale and translation.
        const double xs[4] = {wl, wr, wr, wl}, ys[4] = {wt, wt, wb, wb};
        AddTextBox(xs, ys, l.text, 0, 0, 0);
    }
}

// --- Stored dimensions ---

void BCGDI::AddHorzDim(int id, int flags, std::uint32_t colour, int direction, double distance, double x1, double x2,
                       double y, double value, int format)
{
    // A full table drops the dimension silently.
    if (m_dim_count >= BCGDI_MAX_DIMS)
        return;
    // x1 moves 0.001 away from x2, so the span grows by 0.001 and equal ends still span 0.001; the
    // ends are stored in ascending order.
    x1 += x1 < x2 ? -0.001 : 0.001;
    BCGDIDimRecord& d = m_dims[m_dim_count++];
    d.id = id;
    d.format = format;
    d.flags = flags;
    d.colour = colour;
    d.direction = direction;
    d.distance = distance;
    d.x1 = std::min(x1, x2);
    d.y1 = y;
    d.x2 = std::max(x1, x2);
    d.y2 = y;
    d.value = value;
    // The dimension takes the pending text, which is then cleared.
    CopyPending(d.text, 128, m_pending_text);
    m_pending_text = nullptr;
}

void BCGDI::AddVertDim(int id, int flags, std::uint32_t colour, int direction, double distance, double x, double y1,
                       double y2, double value)
{
    // As AddHorzDim along y, with format always 0.
    if (m_dim_count >= BCGDI_MAX_DIMS)
        return;
    y1 += y1 < y2 ? -0.001 : 0.001;
    BCGDIDimRecord& d = m_dims[m_dim_count++];
    d.id = id;
    d.format = 0;
    d.flags = flags;
    d.colour = colour;
    d.direction = direction;
    d.distance = distance;
    d.x1 = x;
    d.y1 = std::min(y1, y2);
    d.x2 = x;
    d.y2 = std::max(y1, y2);
    d.value = value;
    CopyPending(d.text, 128, m_pending_text);
    m_pending_text = nullptr;
}

// --- Mouse tracking ---

bool BCGDI::BandVisible(int x, int y) const
{
    // Mode 4's rectangle needs both coordinates to differ from the start; other modes need one.
    if (m_mouse_mode == 4)
        return x != m_track_start_x && y != m_track_start_y;
    return x != m_track_start_x || y != m_track_start_y;
}

// What drawing the band at (x, y) does besides the picture: the measuring modes update the
// measured line, the readout mode its text.
void BCGDI::TrackBandState(int x, int y)
{
    if (m_mouse_mode < 1 || m_mouse_mode > 5 || !BandVisible(x, y))
        return;
    // Only modes 1 and 2 change state.
    if (m_mouse_mode != 1 && m_mouse_mode != 2)
        return;
    const double zoom = Zoom();
    auto mx = [&](int px) { return ((px / zoom) - (m_device_w / (2.0 * zoom) - m_centre_x)) / 0.2; };
    auto my = [&](int py) { return -((py / zoom) - (m_device_h / (2.0 * zoom) - m_centre_y)) / 0.2; };
    const double x0 = mx(m_track_start_x), y0 = my(m_track_start_y);
    const double x1 = mx(x), y1 = my(y);
    if (m_mouse_mode == 2) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double d = std::sqrt(dx * dx + dy * dy);
        // alpha runs from -180 to 180: a move from (0, 0) to (30, 40) gives d = 50 and alpha =
        // 53.130.
        const double alpha = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        // Inch mode multiplies each length by the display factor: 50 mm shows as 1.97.
        if (g_measuring_unit != 0)
            FormatText(m_track_text, 256, u"d = %.2f\", dx = %.2f\", dy = %.2f\"  alpha = %.3f°            ",
                       d * g_display_factor, std::abs(dx) * g_display_factor, std::abs(dy) * g_display_factor, alpha);
        else
            FormatText(m_track_text, 256, u"d = %.1f mm, dx = %.1f mm, dy = %.1f mm  alpha = %.3f°            ", d,
                       std::abs(dx), std::abs(dy), alpha);
    }
    m_measured_line.SetFromPoints(x0, y0, x1, y1);
    m_measured_flag = 1;
}

void BCGDI::BeginMouseTrack(int x, int y)
{
    m_last_track_x = m_track_start_x = x;
    m_last_track_y = m_track_start_y = y;
    // Start equals the point here, so no band is visible yet.
    TrackBandState(x, y);
}

void BCGDI::TrackMouseMove(int x, int y)
{
    // When the track is shown, the previous position is passed first, then the new one, which
    // becomes the last position.
    if (IsTrackShown())
        TrackBandState(m_last_track_x, m_last_track_y);
    TrackBandState(x, y);
    m_last_track_x = x;
    m_last_track_y = y;
}

void BCGDI::EndMouseTrack(int x, int y)
{
    if (!IsTrackShown())
        return;
    TrackBandState(m_last_track_x, m_last_track_y);
    m_track_end_x = x;
    m_track_end_y = y;
    // BCGDI_NO_TRACK marks that no band position is left to show.
    m_last_track_x = m_last_track_y = BCGDI_NO_TRACK;
}

void BCGDI::GetTrackRectModel(double* max_x, double* min_x, double* max_y, double* min_y) const
{
    const double zoom = Zoom();
    auto mx = [&](int px) { return ((px / zoom) - (m_device_w / (2.0 * zoom) - m_centre_x)) / 0.2; };
    auto my = [&](int py) { return -((py / zoom) - (m_device_h / (2.0 * zoom) - m_centre_y)) / 0.2; };
    // Gives the model bounds from start to end, set by EndMouseTrack; null outputs are skipped.
    const double x0 = mx(m_track_start_x), x1 = mx(m_track_end_x);
    const double y0 = my(m_track_start_y), y1 = my(m_track_end_y);
    if (max_x)
        *max_x = std::max(x0, x1);
    if (min_x)
        *min_x = std::min(x0, x1);
    if (max_y)
        *max_y = std::max(y0, y1);
    if (min_y)
        *min_y = std::min(y0, y1);
}

void BCGDI::DrawMouseTrack(KCGraphics* g) const
{
    // Only modes 2 to 5 draw a band, in device pixels.
    if (!g || !IsTrackShown() || m_mouse_mode < 2 || m_mouse_mode > 5)
        return;
    const int x = m_last_track_x, y = m_last_track_y;
    if (!BandVisible(x, y))
        return;
    cairo_t* cr = g->Cairo();
    const cairo_matrix_t saved = g->GetTransform();
    g->ResetTransform();
    cairo_save(cr);
    // The band inverts what lies under it: white subtracted is 255 − value.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.0);
    const double x0 = m_track_start_x + 0.5, y0 = m_track_start_y + 0.5;
    switch (m_mouse_mode) {
    case 2:
    case 3:
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x + 0.5, y + 0.5);
        break;
    case 4:
        cairo_rectangle(cr, std::min(x0, x + 0.5), std::min(y0, y + 0.5), std::abs(x - m_track_start_x),
                        std::abs(y - m_track_start_y));
        break;
    case 5: {
        const double dx = x - m_track_start_x, dy = y - m_track_start_y;
        // The radius is truncated to whole pixels; the new sub-path keeps the circle from joining
        // any current point.
        const int radius = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x0, y0, radius, 0, 2 * std::numbers::pi);
        break;
    }
    default:
        break;
    }
    cairo_stroke(cr);
    cairo_restore(cr);

    // The readout is drawn after the restore, so it paints normally rather than by difference,
    // over a white box at (30, 30).
    if (m_mouse_mode == 2 && m_track_text[0]) {
        cairo_save(cr);
        PangoLayout* layout = UiLayout(cr, m_track_text);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        cairo_rectangle(cr, 30, 30, logical.x + logical.width, logical.y + logical.height);
        cairo_set_source_rgb(cr, 1, 1, 1);  // opaque background
        cairo_fill(cr);
        cairo_move_to(cr, 30, 30);
        SetColour(cr, 0x0000FF);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        cairo_restore(cr);
    }
    g->SetTransform(saved);
}

// --- Helpers of the primitives ---

void BCGDI::SetColour(cairo_t* cr, std::uint32_t colour, int alpha)
{
    // Alpha of 255 or more gives an opaque source; lower values scale to 0..1.
    if (alpha >= 255)
        cairo_set_source_rgb(cr, KCColorR(colour), KCColorG(colour), KCColorB(colour));
    else
        cairo_set_source_rgba(cr, KCColorR(colour), KCColorG(colour), KCColorB(colour), alpha / 255.0);
}

double BCGDI::TakePenWidth()
{
    // The one-shot width, else 1 / zoom, one device pixel under the world matrix. Both are reset,
    // so SetLineWidth(2) gives 0.4 for one stroke only.
    const double w = m_pen_width_once > 0.0f ? m_pen_width_once : m_pen_width_base / Zoom();
    m_pen_width_once = 0.0f;
    m_pen_width_base = 1.0f;
    return w;
}

void BCGDI::SetDash(cairo_t* cr, int dash, double width, bool custom) const
{
    double d[6];
    int n = 0;
    // Patterns are multiples of the pen width: style 1 at width 0.5 gives 1.5 on, 0.5 off. Style 5
    // takes up to five custom entries with negatives as 0; other styles are solid.
    switch (dash) {
    case 1:
        d[0] = 3, d[1] = 1, n = 2;
        break;
    case 2:
        d[0] = 1, d[1] = 1, n = 2;
        break;
    case 3:
        d[0] = 3, d[1] = 1, d[2] = 1, d[3] = 1, n = 4;
        break;
    case 4:
        d[0] = 3, d[1] = 1, d[2] = 1, d[3] = 1, d[4] = 1, d[5] = 1, n = 6;
        break;
    case 5:
        if (custom) {
            n = std::clamp(m_dash_count, 0, 5);
            for (int i = 0; i < n; ++i)
                d[i] = m_dash[i] > 0.0f ? m_dash[i] : 0.0;
        }
        break;
    default:
        break;
    }
    for (int i = 0; i < n; ++i)
        d[i] *= width;
    // An all-zero pattern would draw nothing; solid instead.
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += d[i];
    cairo_set_dash(cr, d, sum > 0 ? n : 0, 0);
}

void BCGDI::FillAndStroke(KCGraphics* g, int flags, std::uint32_t fill, std::uint32_t outline, int dash,
                          bool custom_dash)
{
    cairo_t* cr = g->Cairo();
    if (flags & BCGDI_FILL) {
        SetColour(cr, fill, m_fill_alpha);
        // The fill preserves the path so the outline strokes the same one.
        cairo_fill_preserve(cr);
    }
    if (flags & BCGDI_OUTLINE) {
        // Only an outline consumes the one-shot width; a fill alone leaves it for the next
        // outline.
        const double w = TakePenWidth();
        cairo_set_line_width(cr, w);
        SetDash(cr, dash, w, custom_dash);
        SetColour(cr, outline);
        cairo_stroke_preserve(cr);
        // Clearing the dash keeps later strokes solid.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_new_path(cr);
    g->CheckStatus();
}

namespace {

PangoLayout* ArialLayout(cairo_t* cr, const char* utf8, double size)
{
    // Hinting is off so extents scale linearly with size; sizes below 0.01 are raised to it.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), opts);
    cairo_font_options_destroy(opts);
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_from_string("Arial");
    pango_font_description_set_absolute_size(desc, std::max(size, 0.01) * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8, -1);
    return layout;
}

}  // namespace

void BCGDI::MeasureText(KCGraphics* g, const char* utf8, double size, double* w, double* h) const
{
    *w = *h = 0.0;
    // w and h must not be null; both stay 0 when nothing can be measured.
    if (!g || size <= 0.0)
        return;
    // Measured in device pixels at the current zoom and brought back to world units. A text far
    // larger than any window (a zoom deep into a drawing) is measured at a size the font engine
    // takes and scaled: without hinting its extents grow with the size.
    constexpr double kLargestMeasured = 1024.0;  // px
    const double zoom = Zoom();
    const double px = size * zoom;
    if (!(px > 0.0) || !std::isfinite(px))
        return;
    const double measured = std::min(px, kLargestMeasured);
    cairo_t* cr = g->Cairo();
    cairo_save(cr);
    // The identity matrix makes the extents device pixels.
    cairo_identity_matrix(cr);
    PangoLayout* layout = ArialLayout(cr, utf8, measured);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    cairo_restore(cr);
    // Size 10 at zoom 200 is 2000 px, measured at 1024, so scale = 2000 / 1024 / 200 turns the
    // extents into world units.
    const double scale = px / measured / zoom;
    *w = logical.width / double(PANGO_SCALE) * scale;
    *h = logical.height / double(PANGO_SCALE) * scale;
}

void BCGDI::ShowText(KCGraphics* g, const char* utf8, double size, double x, double y, int align, int valign)
{
    cairo_t* cr = g->Cairo();
    // A text higher than most windows (a zoom deep into a drawing) shows nothing readable, and
    // the font engine fails on such sizes (and keeps what it took): it is left out. The largest
    // text of a print page at 1200 dpi stays far below.
    constexpr double kLargestShown = 1024.0;  // px
    double dx = size, dy = 0.0;
    // The size goes through the current transform, rotation and scale included; a NaN fails the
    // test and is skipped too.
    cairo_user_to_device_distance(cr, &dx, &dy);
    if (!(std::hypot(dx, dy) <= kLargestShown))
        return;
    PangoLayout* layout = ArialLayout(cr, utf8, size);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double lw = logical.width / double(PANGO_SCALE);
    const double lh = logical.height / double(PANGO_SCALE);
    // valign 1 subtracts half the logical height from y and 2 the whole; align below 0 puts x at
    // the left edge, above 0 at the right, 0 at the centre.
    y -= valign == 1 ? lh / 2 : valign == 2 ? lh : 0.0;
    const double lx = logical.x / double(PANGO_SCALE), ly = logical.y / double(PANGO_SCALE);
    const double left = align < 0 ? x : align > 0 ? x - lw : x - lw / 2;
    // Subtracting the logical offsets puts the rectangle's corner, not the layout origin, at
    // (left, y).
    cairo_move_to(cr, left - lx, y - ly);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_new_path(cr);
}
