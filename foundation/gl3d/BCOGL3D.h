#pragma once
// The OpenGL 1.1 device of the shaded 3D view: the rendering context on the view's drawable,
// an off-screen picture with its own context for printing, an outline font for 3D texts,
// 16 materials (13 of them textured), two lights, background, rotation, zoom and pivot, and
// the per-frame set-up of the fixed-function pipeline. Colours are 0x00BBGGRR words.
//
// The view calls CreateRenderingContext once, InitMaterials with the texture ids
// BC_OGL_TEXTURE_IDS (BCOGLTextureImage.h), SetViewport on every size change and per frame BeginScene, the solids,
// DrawPivotMarker and its buffer swap. For printing: DeletePrintBitmap, CreatePrintBitmap,
// InitMaterials for the new context, BeginScene and the solids, ReadPrintBitmap, then it makes
// its window current again.

#include <cstdint>

#include "foundation/geometry/BC3DMatrix.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/core/BCObject.h"

class BCOGLDrawable;
class BCOGLOffscreen;

struct BCOGL3DMaterial {
    std::int32_t m_texture_name = -1;  // -1: none
    float m_specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_shininess = 50.0f;
    float m_ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    float m_diffuse[4] = {0.4f, 0.4f, 0.4f, 1.0f};
};

// Metrics of one outline-font glyph, in ems (the font's em square is 1 unit).
struct BCOGLGlyphMetrics {
    float m_black_box_x = 0.0f;  // width and height of the glyph's ink
    float m_black_box_y = 0.0f;
    float m_origin_x = 0.0f;  // upper left corner of the ink relative to the pen position
    float m_origin_y = 0.0f;
    float m_cell_inc_x = 0.0f;  // advance of the pen
    float m_cell_inc_y = 0.0f;
};

// Header of the print picture: 24-bit pixels, BGR, bottom row first, rows of m_stride bytes.
struct BCOGLBitmapHeader {
    std::uint32_t m_size = 40;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::uint16_t m_planes = 1;
    std::uint16_t m_bit_count = 24;
    std::uint32_t m_compression = 0;
    std::uint32_t m_size_image = 0;  // m_stride * m_height
    std::int32_t m_stride = 0;       // bytes a row: 3 * width rounded up to a multiple of 4
};

// The off-screen picture: pixels (hdib), the off-screen surface (hdc_mem) and its context.
struct BCOGLPrintBitmap {
    unsigned char* hdib = nullptr;
    BCOGLOffscreen* hdc_mem = nullptr;
    int hrc_mem = 0;  // 1 while the surface's rendering context exists
};

inline constexpr int BC_OGL_MATERIALS = 16;
inline constexpr int BC_OGL_TEXTURES = 13;
inline constexpr int BC_OGL_FONT_GLYPHS = 256;

class BCOGL3D : public BCObject {
public:
    BCOGL3D();
    BCOGL3D(const BCOGL3D&) = delete;
    BCOGL3D& operator=(const BCOGL3D&) = delete;
    // The window given to CreateRenderingContext must still exist here.
    ~BCOGL3D() override;

    // Pixel format, rendering context made current and outline font on the window: 1 (at once
    // when already initialised), else 0 after a notice.
    int CreateRenderingContext(BCOGLDrawable* window);
    // Double-buffered window format, accepting what is offered: 1 or 0.
    int SetPixelFormat(BCOGLDrawable* window);
    // Format for drawing into the off-screen picture: 1 or 0.
    int SetPrintPixelFormat(BCOGLDrawable* surface);
    // 256 display lists, glyphs 0 to 254 of the outline font as polygons 0.1 em deep, each list
    // moving the pen by the glyph's advance; metrics (256 records) filled. The first list or -1.
    int BuildFont(BCOGLDrawable* dc, BCOGLGlyphMetrics* metrics);
    // Textures of materials 0 to 12 from the 13 texture ids: 1, or 0 at the first OpenGL error.
    int InitMaterials(const int ids[BC_OGL_TEXTURES]);
    // 0 when OpenGL reports no error; else the error line into the error list and 1.
    static int CheckGLError(const char16_t* label);

    // Makes an off-screen picture of w x h pixels current for drawing: 0, or -1 after a notice.
    int CreatePrintBitmap(BCOGLDrawable* window, int w, int h);
    // Copies what was drawn into the picture's pixels (while the picture is current): 1 or 0.
    int ReadPrintBitmap();
    void DeletePrintBitmap();

    void SetViewport(int w, int h);
    void SetLights();
    void SetDefaultLight();
    void SetPivot(const BC3DPoint& p);
    void BeginScene(int picking);
    void DrawPivotMarker(int show);

    // Solids and primitives (see BCOGL3DSolids.cpp). Outlines are records of four doubles
    // (x, y, z, w), w being the texture parameter along the outline.
    int DrawOutlineSolid(const double* u1, const double* u2, int nu, const double* l2, const double* l1, int nl,
                         std::uint32_t colour, int material, int flags);
    void DrawOutlineSolidFlatSides(const double* u1, const double* u2, int nu, const double* l2, const double* l1,
                                   int nl, std::uint32_t colour, int material);

    std::int32_t m_display_options = 0;  // bit 0x10: no textured closing triangles
    std::uint32_t m_wire_colour = 0;
    std::int32_t m_light1_intensity = 255;
    std::int32_t m_light2_intensity = 255;
    BCOGL3DMaterial m_materials[BC_OGL_MATERIALS];
    std::int32_t m_texture_count = 0;
    double m_tex_scale_u = 0.005;
    double m_tex_scale_v = 0.005;
    double m_units_per_pixel = 1.0;
    double m_pan_x = 0.0;
    double m_pan_y = 0.0;
    std::uint32_t m_background = 0xFFFFFF;
    double m_rot_inc_x = 0.0;  // degrees, applied and cleared by BeginScene
    double m_rot_inc_y = 0.0;
    double m_rot_inc_z = 0.0;
    double m_zoom = 1.0;
    double m_pivot_x = 0.0;
    double m_pivot_y = 0.0;
    double m_pivot_z = 0.0;
    BC3DMatrix m_rotation;
    std::int32_t m_light_options = 0;  // bit 0 light 1, bit 1 light 2, bit 4 colour material
    float m_light1_position[4] = {100000.0f, 100000.0f, 100000.0f, 1.0f};
    float m_light1_ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_light1_diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_light1_specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_light2_position[4] = {-100000.0f, 100000.0f, 100000.0f, 1.0f};
    float m_light2_ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    float m_light2_diffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_light2_specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    BCOGLBitmapHeader m_print_header;
    BCOGLDrawable* m_saved_dc = nullptr;  // current when the print picture was made current
    BCOGLPrintBitmap m_print_bitmap;
    std::int32_t m_initialised = 0;
    std::int32_t m_pixel_format = 0;
    BCOGLDrawable* m_window = nullptr;  // the drawable holding the window's rendering context
    std::int32_t m_font_list = -1;
    BCOGLGlyphMetrics m_glyph_metrics[BC_OGL_FONT_GLYPHS];
};

// Loads the image of a texture id (BCOGLTextureImage) as the texture image of texture_name:
// 0, or -1 after a trace.
int SetTextureFromBitmapResource(int resource_id, std::uint32_t texture_name);

// The current normal (p1 - p2) x (p2 - p3), not normalised.
void OGLNormalFromPoints(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                         double z3);
// Texture coordinates (s, t pairs for P0 to P3) of a quad of height h at scale f. The result
// lives in a static array that the next call overwrites.
const double* CalcQuadTexCoords(double h, double f, const double x[4], const double y[4], const double z[4]);
// The same with h = the distance of P3 from the line P0-P1 (its own static array).
const double* CalcTrapezoidTexCoords(double f, const double x[4], const double y[4], const double z[4]);

void OGLDrawCircle(double x, double y, double r, double z);
void OGLDrawBox(double x, double y, double z, double width, double depth, double height);
void OGLDrawTexturedBox(double x, double y, double z, double width, double depth, double height, const BCOGL3D& ogl);
void OGLDrawBoxOutline(double x, double y, double z, double width, double depth, double height);
void OGLDrawHexPrism(double x, double y, double z, double r, double h);
void OGLDrawTexturedHexPrism(double x, double y, double z, double r, double h, const BCOGL3D& ogl);
void OGLDrawHexPrismOutline(double x, double y, double z, double r, double h);
