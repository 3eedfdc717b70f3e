/*
 * Turns the objects of a drawing block into calls on the print surface. DrawBlock walks the list,
 * recurses into inserted blocks inside a pushed transform, and for each kind sets the pen width,
 * dash or dimension settings on the surface before the matching draw call. Colour resolves a
 * colour number through the layer or through ColorNumberToRGB, and the size helpers give a missing
 * or non-positive style size a default.
 */
#include "tools/drawdump/DDRender.h"

#include <algorithm>
#include <cmath>

#include "drawdata/IDLayers.h"
#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/file/BCDrawBlock.h"

namespace drawdump {

namespace {

// Packs as 0x00BBGGRR with red in the low byte; each channel is masked to 8 bits first.
std::uint32_t RGB(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
           (static_cast<std::uint32_t>(b & 0xFF) << 16);
}

float PenWidth(const BCDrawStyle* s)
{
    // A null style or a size of 0 or less gives 0.05, and TextHeight below gives 0.5 the same way;
    // both cap at 200.
    const float w = s ? s->m_size : 0.0f;
    return w <= 0.0f ? 0.05f : std::min(w, 200.0f);
}

float TextHeight(const BCDrawStyle* s)
{
    const float h = s ? s->m_size : 0.0f;
    return h <= 0.0f ? 0.5f : std::min(h, 200.0f);
}

}  // namespace

std::uint32_t ColorNumberToRGB(std::int32_t number)
{
    const int n = std::abs(number);
    switch (n) {
    case 1: return RGB(255, 0, 0);
    case 2: return RGB(255, 255, 0);
    case 3: return RGB(0, 255, 0);
    case 4: return RGB(0, 255, 255);
    case 5: return RGB(0, 0, 255);
    case 6: return RGB(255, 0, 255);
    case 7: case 256: return RGB(0, 0, 0);
    case 8: return RGB(128, 128, 128);
    case 9: return RGB(192, 192, 192);
    case 250: return RGB(51, 51, 51);
    case 251: return RGB(91, 91, 91);
    case 252: return RGB(132, 132, 132);
    case 253: return RGB(173, 173, 173);
    case 254: return RGB(214, 214, 214);
    case 255: return RGB(255, 255, 255);
    default: break;
    }
    // Any other number outside 10 to 249, such as 0 or 300, is black.
    if (n < 10 || n > 249)
        return RGB(0, 0, 0);
    // Each ten numbers share a hue, 15 degrees apart: 0 for 10 to 19 up to 345 for 240 to 249. The
    // last digit picks the brightness b, and odd numbers use w = 0.5, which pulls each channel
    // halfway toward the largest one.
    const int d = n % 10;
    const double h = (n - d - 10) * 1.5;
    static constexpr double kBright[10] = {1.0, 1.0, 0.8, 0.8, 0.6, 0.6, 0.5, 0.5, 0.3, 0.3};
    const double b = kBright[d];
    const double w = n % 2 == 0 ? 1.0 : 0.5;
    double r = 0, g = 0, bl = 0;
    // Example 30: h = 30, so r = 1.5 clamps to 1, g = 0.5 and blue is 0; with v = 1, b = 1 and w =
    // 1 the result is (255, 127, 0), and 31 gives (255, 191, 127).
    if (h <= 120) {
        r = (120 - h) / 60, g = h / 60;
    } else if (h <= 240) {
        g = (240 - h) / 60, bl = (h - 120) / 60;
    } else {
        r = (h - 240) / 60, bl = (360 - h) / 60;
    }
    r = std::min(r, 1.0), g = std::min(g, 1.0), bl = std::min(bl, 1.0);
    const double v = std::max({r, g, bl});
    auto channel = [&](double c) { return static_cast<int>(b * (v - w * (v - c)) * 255.0); };
    return RGB(channel(r), channel(g), channel(bl));
}

std::uint32_t PrintRenderer::Colour(std::int32_t number, std::int32_t layer, bool by_layer) const
{
    // With colour off every object gets 0, which is black in this packing.
    if (!m_color_on)
        return 0;
    // Only callers passing by_layer turn 256 into the layer's colour; otherwise 256 is black from
    // the table.
    if (by_layer && number == 256)
        number = IDLayerColour(layer);
    return ColorNumberToRGB(number);
}

void PrintRenderer::SetPen(const BCDrawStyle* style) const
{
    m_surface.SetLineWidthMM(std::max(PenWidth(style), m_min_width));
}

void PrintRenderer::DrawBlock(const BCDrawBlock* block)
{
    if (!block)
        return;
    BCGDIPrintView& s = m_surface;
    KCGraphics* g = &m_g;
    // Stops at m_count or at the first null entry, so objects after a null entry are not drawn.
    for (int i = 0; i < block->m_count && block->m_list[i]; ++i) {
        const BCDrawObject* o = block->m_list[i];
        const std::int32_t layer = o->m_attribute;
        // Line type: 5 draws the page's own dash pattern.
        auto dash = [&](const BCDrawStyle* st) {
            const int t = st ? st->m_line_type : 0;
            if (t == 5) {
                s.m_dash[0] = 6.0f;
                s.m_dash[1] = 3.0f;
                s.m_dash_count = 2;
            }
            return t;
        };
        switch (o->m_kind) {
        case BC_DRAW_INSERT_BLOCK: {
            const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
            // The nested block is drawn, and the transform popped, only when the push succeeded.
            if (s.PushTransform(g, ins->m_x, ins->m_y, ins->m_rotation, 1.0)) {
                DrawBlock(ins->m_block);
                s.PopTransform(g);
            }
            break;
        }
        case BC_DRAW_LINE: {
            const auto* l = static_cast<const BCDrawLine*>(o);
            const BCLine copy(l->m_line);
            SetPen(l->m_style);
            s.DrawLine(g, copy, dash(l->m_style), Colour(l->m_style ? l->m_style->m_color : 7, layer, true));
            break;
        }
        case BC_DRAW_ARC_LINE: {
            const auto* p = static_cast<const BCDrawArcLine*>(o);
            const BCDrawStyle* st = p->m_style;
            // Fill goes to the table directly, so it ignores m_color_on; it is white with fill off
            // or no style, and the shape is filled only when fill is on and the style is marked
            // filled.
            const std::uint32_t fill = m_fill_on && st ? ColorNumberToRGB(st->m_fill_color) : 0xFFFFFF;
            const int flags = m_fill_on && st && st->m_filled ? BCGDI_FILL | BCGDI_OUTLINE : BCGDI_OUTLINE;
            SetPen(st);
            s.DrawArcLine(g, p->m_path, flags, 0, dash(st), Colour(st ? st->m_color : 7, layer, true), fill);
            break;
        }
        case BC_DRAW_CIRCLE: {
            const auto* c = static_cast<const BCDrawCircle*>(o);
            SetPen(c->m_style);
            s.DrawCircle(g, 0, BCGDI_OUTLINE, 0, dash(c->m_style),
                         Colour(c->m_style ? c->m_style->m_color : 7, layer, true), c->m_cx, c->m_cy, c->m_radius);
            break;
        }
        case BC_DRAW_ELLIPTICAL_ARC: {
            const auto* e = static_cast<const BCDrawEllipticalArc*>(o);
            SetPen(e->m_style);
            s.DrawArc(g, e->m_cx, e->m_cy, e->m_width, e->m_height, e->m_start, e->m_sweep, dash(e->m_style),
                      Colour(e->m_style ? e->m_style->m_color : 7, layer, true));
            break;
        }
        case BC_DRAW_DIM_LEN:
        case BC_DRAW_DIM_LEN_ALIGN_NEAR:
        case BC_DRAW_DIM_LEN_ALIGN_FAR: {
            const auto* d = static_cast<const BCDrawDimLen*>(o);
            if (d->m_line.m_length < 0.5)
                break;
            const std::uint32_t colour = Colour(d->m_style ? d->m_style->m_color : 7, layer, false);
            s.m_dim_gap = 1.0f;
            s.m_dim_distance = d->m_offset;
            s.m_dim_text_size = d->m_style ? d->m_style->m_size : 2.5f;
            const BCLine copy(d->m_line);
            // An empty text is passed as null.
            const char16_t* text = d->m_text[0] ? d->m_text : nullptr;
            // Plain length dimensions pass 1 as the last argument when the line's m_user_i2 is 0,
            // else 0.
            if (o->m_kind == BC_DRAW_DIM_LEN)
                s.DrawDimLen(g, copy, d->m_side, text, colour, copy.m_user_i2 == 0 ? 1 : 0);
            else if (o->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR)
                s.DrawDimLenAlignNear(g, copy, d->m_side, text, colour);
            else
                s.DrawDimLenAlignFar(g, copy, d->m_side, text, colour);
            break;
        }
        case BC_DRAW_DIM_ARC1:
        case BC_DRAW_DIM_ARC2:
        case BC_DRAW_DIM_ARC3: {
            const auto* d = static_cast<const BCDrawDimArc1*>(o);
            s.m_angle_gap = 1.0f;
            s.m_angle_radius = d->m_offset;
            s.m_angle_text_size = d->m_style ? d->m_style->m_size : 2.5f;
            const std::uint32_t colour = Colour(d->m_style ? d->m_style->m_color : 7, layer, false);
            // The three kinds share the BCDrawDimArc1 layout; ARC1 and ARC2 both draw through
            // DrawDimArc2.
            if (o->m_kind == BC_DRAW_DIM_ARC3)
                s.DrawDimArc3(g, d->m_line1, d->m_line2, d->m_side, colour);
            else
                s.DrawDimArc2(g, d->m_line1, d->m_line2, d->m_side, colour);
            break;
        }
        case BC_DRAW_TEXT_LEFT:
        case BC_DRAW_TEXT_RIGHT:
        case BC_DRAW_TEXT_CENTER:
        case BC_DRAW_TEXT_CENTER_BOX: {
            // All four text kinds are read through the BCDrawTextLeft layout.
            const auto* t = static_cast<const BCDrawTextLeft*>(o);
            const std::uint32_t colour = Colour(t->m_style ? t->m_style->m_color : 7, layer, false);
            const double h = TextHeight(t->m_style);
            if (o->m_kind == BC_DRAW_TEXT_LEFT) {
                s.DrawTextLeft(g, colour, t->m_text, t->m_x, t->m_y, h);
            } else if (o->m_kind == BC_DRAW_TEXT_RIGHT) {
                s.DrawTextRight(g, colour, t->m_text, t->m_x, t->m_y, h);
            } else if (o->m_kind == BC_DRAW_TEXT_CENTER) {
                s.DrawTextCenter(g, colour, t->m_text, 0, t->m_x, t->m_y, h);
            } else {
                // The frame around the text: the text's extent as the page layout counts it.
                s.DrawTextCenter(g, colour, t->m_text, 1, t->m_x, t->m_y, h);
                const double n = s.m_paper_scale;
                std::size_t c = 0;
                while (c < BC_DRAW_TEXT_CAP && t->m_text[c])
                    ++c;
                // The frame is sized from the character count, not measured glyphs: 5 characters
                // at h = 2.5 and 1:50 give hw = (5 / 2 + 1) × 2.5 × 0.8 × 50 = 300 with integer
                // halving, and hh = 62.5, a 600 × 125 band.
                const double hw = static_cast<double>(c / 2 + 1) * h * 0.8 * n;
                const double hh = h * 0.5 * n;
                // The frame pen is 0.18 mm, or m_min_width when that is wider.
                m_surface.SetLineWidthMM(std::max(0.18f, m_min_width));
                s.DrawBand(g, 0, BCGDI_OUTLINE, 0, 0, colour, t->m_x, t->m_y, 2 * hw, 2 * hh);
            }
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace drawdump
