/*
 * Keeps a caller-owned Cairo context whose matrix at construction becomes a fixed device matrix,
 * plus a separate world matrix. Every transform change recomposes world then device into the
 * context. KCRasterImage owns an image surface, its context and a graphics on it, and destroys the
 * graphics before the context. Its pixel accessors read and write surface memory directly,
 * flushing before access and marking the surface dirty after writes. KCResolveFontFamily asks
 * Pango which family a name actually loads.
 */
#include "foundation/draw2d/KCGraphics.h"

#include <pango/pangocairo.h>

KCGraphics::KCGraphics(cairo_t* cr) : m_cr(cr)
{
    // cr's matrix at this moment becomes the device matrix, so the caller must have set it before
    // constructing.
    cairo_get_matrix(m_cr, &m_device);
    cairo_matrix_init_identity(&m_world);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    CheckStatus();
}

KCGraphics::~KCGraphics() = default;

void KCGraphics::Apply()
{
    cairo_matrix_t m;
    // cairo_matrix_multiply applies its first operand first, so world coordinates go through
    // m_world and then m_device.
    cairo_matrix_multiply(&m, &m_world, &m_device);
    cairo_set_matrix(m_cr, &m);
    CheckStatus();
}

void KCGraphics::SetTransform(const cairo_matrix_t& m)
{
    m_world = m;
    Apply();
}

void KCGraphics::ResetTransform()
{
    cairo_matrix_init_identity(&m_world);
    Apply();
}

void KCGraphics::Clear(std::uint32_t argb)
{
    // save and restore keep the cleared clip and the SOURCE operator from lasting past the call.
    // SOURCE replaces pixels rather than blending, so a transparent colour really clears, and
    // cairo_paint covers the whole target whatever the transform.
    cairo_save(m_cr);
    cairo_reset_clip(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(m_cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          ((argb >> 24) & 0xFF) / 255.0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    CheckStatus();
}

int KCGraphics::CheckStatus()
{
    const cairo_status_t s = cairo_status(m_cr);
    // Only failures are stored, so m_status keeps the last error even if later checks succeed.
    if (s != CAIRO_STATUS_SUCCESS)
        m_status = s;
    return s;
}

KCRasterImage::KCRasterImage(int width, int height, bool alpha)
    : m_width(width > 0 ? width : 1), m_height(height > 0 ? height : 1)
{
    m_surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, m_width, m_height);
    m_cr = cairo_create(m_surface);
    m_graphics = std::make_unique<KCGraphics>(m_cr);
    m_graphics->Clear(alpha ? 0x00000000u : 0xFFFFFFFFu);
}

KCRasterImage::~KCRasterImage()
{
    // The graphics holds the context pointer, so it is released before that context is destroyed.
    m_graphics.reset();
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

std::uint32_t KCRasterImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xFF000000u;
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // Each pixel is a native-endian 32-bit word, ARGB32 with premultiplied colour.
    const std::uint32_t v = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
    if (cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_RGB24)
        return v & 0xFFFFFFu;
    const unsigned a = v >> 24;
    if (a == 0)
        return 0;
    // Rounded unpremultiply. For example, alpha 128 and stored 64 gives (64·255 + 64) / 128 = 128.
    auto un = [a](unsigned c) { return (c * 255 + a / 2) / a; };
    return (un((v >> 16) & 0xFF) << 16) | (un((v >> 8) & 0xFF) << 8) | un(v & 0xFF);
}

int KCRasterImage::GetAlpha(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    if (cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_RGB24)
        return 255;
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    return static_cast<int>(*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) >> 24);
}

void KCRasterImage::SetPixel(int x, int y, std::uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    *reinterpret_cast<std::uint32_t*>(data + y * stride + 4 * x) = 0xFF000000u | (rgb & 0xFFFFFFu);
    cairo_surface_mark_dirty(m_surface);
}

int KCRasterImage::WritePng(const std::string& path) const
{
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

std::string KCResolveFontFamily(const char* family)
{
    std::string result;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    PangoFontDescription* desc = pango_font_description_from_string(family);
    pango_font_description_set_absolute_size(desc, 16 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(map, ctx, desc);
    // If no font loads, the result stays empty.
    if (font) {
        PangoFontDescription* got = pango_font_describe(font);
        if (const char* f = pango_font_description_get_family(got))
            result = f;
        pango_font_description_free(got);
        g_object_unref(font);
    }
    pango_font_description_free(desc);
    g_object_unref(ctx);
    return result;
}

