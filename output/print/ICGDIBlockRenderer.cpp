/*
 * Draws drawing blocks onto a print surface, for printing or for the export view at 1 : 20.
 * ColorNumberToRGB turns colour numbers into COLORREF-order values (red in the low byte), and the
 * renderer keeps a layer table, pen, text and dash state, and a stack of the blocks being walked.
 * WalkBlock refuses a block that inserts itself or nests too deep, then DrawObjects maps each
 * object kind to a surface call, recursing through inserts under a pushed transform. The print
 * flag chooses between full styles, layer colours, fills and every dimension and text kind, and
 * the export view's scaled sizes, solid lines and reduced set of kinds.
 */
#include "output/print/ICGDIBlockRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawdata/IDLayers.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/file/BCDrawBlock.h"

namespace {

// Each channel is masked to 8 bits, so 256 becomes 0; RGB(255, 0, 0) is 0x0000FF.
std::uint32_t RGB(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
           (static_cast<std::uint32_t>(b & 0xFF) << 16);
}

float ClampSize(float size, float at_most_zero)
{
    return size <= 0.0f ? at_most_zero : std::min(size, 200.0f);
}

// The export drawing is built at 1 : 20: its sizes are paper millimetres at that scale.
constexpr float EXPORT_SIZE_FACTOR = 20.0f;

}  // namespace

// The sign is ignored, so -3 and 3 give the same green; 1 to 9, 256 and 250 to 255 come from the
// table, 10 to 249 are computed, and every other number (0 among them) is black.
std::uint32_t ColorNumberToRGB(std::int32_t number)
{
    const int n = number < 0 ? -number : number;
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
    if (n < 10 || n > 249)
        return RGB(0, 0, 0);
    // The tens choose the hue in steps of 15 degrees (10 gives 0, 249 gives 345), the last digit
    // the brightness, and an odd number mixes halfway to white. Example 24: d = 4, h = 15, b =
    // 0.6, w = 1; r = 1, g = 0.25, giving RGB(153, 38, 0). For 25 (w = 0.5) the result is RGB(153,
    // 95, 76).
    const int d = n % 10;
    const double h = (n - d - 10) * 1.5;
    static constexpr double kBright[10] = {1.0, 1.0, 0.8, 0.8, 0.6, 0.6, 0.5, 0.5, 0.3, 0.3};
    const double b = kBright[d];
    const double w = n % 2 == 0 ? 1.0 : 0.5;
    double r = 0, g = 0, bl = 0;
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

ICGDIBlockRenderer::ICGDIBlockRenderer() { InitLayerTable(); }

// Layers past ID_LAYER_COUNT get an empty name; every layer takes IDLayerColour and the CONTINUOUS
// line type.
void ICGDIBlockRenderer::InitLayerTable()
{
    for (int i = 0; i < IC_LAYER_COUNT; ++i) {
        ICLayer& l = m_layers[i];
        std::strncpy(l.m_name, i < ID_LAYER_COUNT ? g_id_layers[i].name : "", sizeof l.m_name - 1);
        l.m_color = IDLayerColour(i);
        std::strncpy(l.m_line_type, "CONTINUOUS", sizeof l.m_line_type - 1);
        l.m_extra[0] = l.m_extra[1] = 0;
    }
}

// The clamped width is kept even without a surface; it reaches the surface only when one is bound.
void ICGDIBlockRenderer::SetPenWidth(float width)
{
    m_pen_width = ClampSize(width, 0.05f);
    if (m_surface)
        m_surface->SetLineWidthMM(m_pen_width);
}

void ICGDIBlockRenderer::SetTextHeight(float height) { m_text_height = ClampSize(height, 0.5f); }

// The style becomes 5 before the surface check. A dash or gap of 1 or less falls back to 6 and 3;
// the second pair is used only when dash2 exceeds 1, its gap defaulting to dash2.
void ICGDIBlockRenderer::SetDashPattern(float dash, float gap, float dash2, float gap2)
{
    m_line_style = 5;
    if (!m_surface)
        return;
    m_surface->m_dash[0] = dash <= 1.0f ? 6.0f : dash;
    m_surface->m_dash[1] = gap <= 1.0f ? 3.0f : gap;
    m_surface->m_dash_count = 2;
    if (dash2 > 1.0f) {
        m_surface->m_dash[2] = dash2;
        m_surface->m_dash[3] = gap2 <= 1.0f ? dash2 : gap2;
        m_surface->m_dash_count = 4;
    }
}

void ICGDIBlockRenderer::SetLengthDimParams(float gap, float distance, float text_size)
{
    if (!m_surface)
        return;
    m_surface->m_dim_gap = gap;
    m_surface->m_dim_distance = distance;
    m_surface->m_dim_text_size = text_size;
}

void ICGDIBlockRenderer::SetAngleDimParams(float gap, float radius, float text_size)
{
    if (!m_surface)
        return;
    m_surface->m_angle_gap = gap;
    m_surface->m_angle_radius = radius;
    m_surface->m_angle_text_size = text_size;
}

// With colour off every object is 0 (black). Number 256 by layer takes the layer's colour, or 7
// for a layer outside the table; 256 not by layer also ends black through ColorNumberToRGB.
std::uint32_t ICGDIBlockRenderer::ObjectColour(std::int32_t number, std::int32_t layer, bool by_layer) const
{
    if (!m_color_on)
        return 0;
    if (by_layer && number == 256)
        number = layer >= 0 && layer < IC_LAYER_COUNT ? m_layers[layer].m_color : 7;
    return ColorNumberToRGB(number);
}

// m_walking holds the blocks open on the current path, so only a block inserting itself (directly
// or through others) is refused, not one inserted twice side by side. The cursor is reset before
// and after the walk.
void ICGDIBlockRenderer::WalkBlock(KCGraphics* g, const BCDrawBlock* block, bool print)
{
    if (!m_surface || !g)
        return;
    if (!block) {
        OutputMessage(u"DrawBlock: no block");
        return;
    }
    for (int i = 0; i < m_walk_depth; ++i) {
        if (m_walking[i] == block) {
            OutputMessage(u"DrawBlock: block %s inserts itself", KCFromUtf8(block->m_name));
            return;
        }
    }
    if (m_walk_depth >= MAX_NESTING) {
        OutputMessage(u"DrawBlock: blocks nested too deep");
        return;
    }
    m_walking[m_walk_depth++] = block;
    const_cast<BCDrawBlock*>(block)->m_cursor = 0;
    DrawObjects(g, block, print);
    const_cast<BCDrawBlock*>(block)->m_cursor = 0;
    --m_walk_depth;
}

void ICGDIBlockRenderer::DrawObjects(KCGraphics* g, const BCDrawBlock* block, bool print)
{
    BCGDIPrintView& s = *m_surface;
    // Export sizes are paper millimetres at 1 : 20, so they are multiplied by 20; printing uses
    // them as they are.
    const float size_factor = print ? 1.0f : EXPORT_SIZE_FACTOR;
    // Layer colours are honoured only when printing; an object without a style is drawn in colour
    // 7.
    auto colour_of = [&](const BCDrawStyle* st, std::int32_t layer, bool by_layer) {
        return ObjectColour(st ? st->m_color : 7, layer, print && by_layer);
    };
    // Pen width and line type of a line or curve; the line style handed to the surface.
    auto pen = [&](const BCDrawStyle* st) {
        SetPenWidth(st ? st->m_size : 0.0f);
        if (!print) {
            m_line_style = 0;
            return 0;
        }
        const int type = st ? st->m_line_type : 0;
        if (type == 5)
            SetDashPattern(6.0f, 3.0f, 0.0f, 0.0f);
        else
            m_line_style = type;
        return m_line_style;
    };
    for (int i = 0; i < block->m_count; ++i) {
        const BCDrawObject* o = block->m_list[i];
        // A null entry ends the list, even when m_count is larger.
        if (!o)
            break;  // the end of this block's walk; the caller's goes on
        const std::int32_t layer = o->m_attribute;
        switch (o->m_kind) {
        case BC_DRAW_INSERT_BLOCK: {
            const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
            if (!ins->m_block) {
                OutputMessage(u"DrawBlock: insert without block");
                break;
            }
            // The insert is drawn at scale 1 under its offset and rotation; a failed push skips
            // it, and each successful push is popped after the walk.
            if (!s.PushTransform(g, ins->m_x, ins->m_y, ins->m_rotation, 1.0)) {
                OutputMessage(u"DrawBlock: insert %s nested too deep", KCFromUtf8(ins->m_block->m_name));
                break;
            }
            WalkBlock(g, ins->m_block, print);
            s.PopTransform(g);
            break;
        }
        case BC_DRAW_LINE: {
            const auto* l = static_cast<const BCDrawLine*>(o);
            m_line_color = colour_of(l->m_style, layer, true);
            const int style = pen(l->m_style);
            const BCLine copy(l->m_line);
            s.DrawLine(g, copy, style, m_line_color);
            break;
        }
        case BC_DRAW_ARC_LINE: {
            const auto* p = static_cast<const BCDrawArcLine*>(o);
            const BCDrawStyle* st = p->m_style;
            m_line_color = colour_of(st, layer, true);
            const int style = pen(st);
            int flags = BCGDI_OUTLINE;
            if (print) {
                // Without fills or a style the fill colour is white; the fill flag is added only
                // for a filled style.
                m_fill_color = m_fill_on && st ? ColorNumberToRGB(st->m_fill_color) : 0xFFFFFF;
                if (m_fill_on && st && st->m_filled)
                    flags |= BCGDI_FILL;
            }
            s.DrawArcLine(g, p->m_path, flags, 0, style, m_line_color, m_fill_color);
            break;
        }
        case BC_DRAW_CIRCLE: {
            const auto* c = static_cast<const BCDrawCircle*>(o);
            m_line_color = colour_of(c->m_style, layer, true);
            const int style = pen(c->m_style);
            s.DrawCircle(g, 0, BCGDI_OUTLINE, 0, style, m_line_color, c->m_cx, c->m_cy, c->m_radius);
            break;
        }
        // Elliptical arcs are printed only, never drawn in the export view.
        case BC_DRAW_ELLIPTICAL_ARC: {
            if (!print)
                break;
            const auto* e = static_cast<const BCDrawEllipticalArc*>(o);
            m_line_color = colour_of(e->m_style, layer, true);
            const int style = pen(e->m_style);
            s.DrawArc(g, e->m_cx, e->m_cy, e->m_width, e->m_height, e->m_start, e->m_sweep, style, m_line_color);
            break;
        }
        case BC_DRAW_DIM_LEN:
        case BC_DRAW_DIM_LEN_ALIGN_NEAR:
        case BC_DRAW_DIM_LEN_ALIGN_FAR: {
            // The export view draws only plain length dimensions; printing skips lines shorter
            // than 0.5.
            if (!print && o->m_kind != BC_DRAW_DIM_LEN)
                break;
            const auto* d = static_cast<const BCDrawDimLen*>(o);
            if (print && d->m_line.m_length < 0.5)
                break;
            m_dim_color = colour_of(d->m_style, layer, false);
            // Without a style the text size is 2.5, so 50 in the export view; the offset is scaled
            // by the same factor.
            SetLengthDimParams(1.0f, d->m_offset * size_factor, (d->m_style ? d->m_style->m_size : 2.5f) * size_factor);
            const BCLine copy(d->m_line);
            // An empty text is handed on as null.
            const char16_t* text = d->m_text[0] ? d->m_text : nullptr;
            if (!print)
                s.DrawDimLen(g, copy, d->m_side, text, m_dim_color, 1);
            else if (o->m_kind == BC_DRAW_DIM_LEN)
                s.DrawDimLen(g, copy, d->m_side, text, m_dim_color, copy.m_user_i2 == 0 ? 1 : 0);
            else if (o->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR)
                s.DrawDimLenAlignNear(g, copy, d->m_side, text, m_dim_color);
            else
                s.DrawDimLenAlignFar(g, copy, d->m_side, text, m_dim_color);
            break;
        }
        case BC_DRAW_DIM_ARC1:
        case BC_DRAW_DIM_ARC2:
        case BC_DRAW_DIM_ARC3: {
            // The export view skips kind 1; kinds 1 and 2 both go through DrawDimArc2, only kind 3
            // through DrawDimArc3.
            if (!print && o->m_kind == BC_DRAW_DIM_ARC1)
                break;
            const auto* d = static_cast<const BCDrawDimArc1*>(o);
            m_dim_color = colour_of(d->m_style, layer, false);
            SetAngleDimParams(1.0f, d->m_offset * size_factor, (d->m_style ? d->m_style->m_size : 2.5f) * size_factor);
            const std::u16string text = BCDimArcText(*d);
            if (o->m_kind == BC_DRAW_DIM_ARC3)
                s.DrawDimArc3(g, d->m_line1, d->m_line2, d->m_side, m_dim_color, text.c_str());
            else
                s.DrawDimArc2(g, d->m_line1, d->m_line2, d->m_side, m_dim_color, text.c_str());
            break;
        }
        case BC_DRAW_TEXT_LEFT:
        case BC_DRAW_TEXT_RIGHT:
        case BC_DRAW_TEXT_CENTER:
        case BC_DRAW_TEXT_CENTER_BOX: {
            // The export view draws centred texts and boxed texts only.
            if (!print && (o->m_kind == BC_DRAW_TEXT_LEFT || o->m_kind == BC_DRAW_TEXT_RIGHT))
                break;
            const auto* t = static_cast<const BCDrawTextLeft*>(o);
            m_text_color = colour_of(t->m_style, layer, false);
            SetTextHeight(t->m_style ? t->m_style->m_size : 0.0f);
            // Printing uses the clamped height (a size of 0 gives 0.5); the export view uses the
            // raw style size times 20, so 2.5 gives 50.
            const double h = print ? m_text_height : (t->m_style ? t->m_style->m_size : 0.0f) * size_factor;
            if (o->m_kind == BC_DRAW_TEXT_LEFT) {
                s.DrawTextLeft(g, m_text_color, t->m_text, t->m_x, t->m_y, h);
            } else if (o->m_kind == BC_DRAW_TEXT_RIGHT) {
                s.DrawTextRight(g, m_text_color, t->m_text, t->m_x, t->m_y, h);
            } else if (o->m_kind == BC_DRAW_TEXT_CENTER) {
                s.DrawTextCenter(g, m_text_color, t->m_text, 0, t->m_x, t->m_y, h);
            } else {
                s.DrawTextCenter(g, m_text_color, t->m_text, 1, t->m_x, t->m_y, h);
                // The box around the text: its extent as the page layout counts it.
                double hw = 0.0, hh = 0.0;
                // The half extents are taken at the height times the paper scale, and the 0.18 mm
                // pen set for the box stays on the surface until the next pen width is set.
                BCDrawTextCenterBox::FrameHalfExtents(t->m_text, h * s.m_paper_scale, hw, hh);
                s.SetLineWidthMM(0.18f);
                s.DrawBand(g, 0, BCGDI_OUTLINE, 0, 0, m_text_color, t->m_x, t->m_y, 2 * hw, 2 * hh);
            }
            break;
        }
        default:
            break;
        }
    }
}
