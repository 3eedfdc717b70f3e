/*
 * Drives the fixed-function OpenGL state of the shaded 3D view. CreateRenderingContext sets a
 * pixel format on the window, creates its context, makes it current and builds the outline font,
 * and m_initialised then lets the scene calls run. InitMaterials gives the materials their
 * textures, SetViewport sets a square orthographic projection around the pan, and BeginScene
 * clears, lights and loads a model-view built from the kept rotation, zoom and pivot. For
 * printing, CreatePrintBitmap makes an off-screen surface with its own context and a pixel buffer
 * current, ReadPrintBitmap copies the drawing into the buffer, and DeletePrintBitmap frees both.
 */
#include "foundation/gl3d/BCOGL3D.h"

#include <GL/gl.h>

#include <cmath>
#include <new>
#include <numbers>

#include "foundation/geometry/BC3DLine.h"
#include "foundation/gl3d/BCOGLBatch.h"
#include "foundation/gl3d/BCOGLDrawable.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "foundation/gl3d/BCOGLTextureImage.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"

namespace {

// Largest side of the print picture.
constexpr int kMaxPrintSide = 16384;

}  // namespace

BCOGL3D::BCOGL3D() = default;

// Display lists belong to the current context, so the font lists are deleted only while the
// window's context is current. The window context itself is deleted whenever initialisation
// completed. m_saved_dc is only cleared, never made current.
BCOGL3D::~BCOGL3D()
{
    if (m_print_bitmap.hdc_mem || m_print_bitmap.hdib)
        DeletePrintBitmap();
    m_saved_dc = nullptr;
    if (m_window && m_initialised) {
        if (BCOGLDrawable::GetCurrent() == m_window && m_font_list > 0)
            glDeleteLists(static_cast<GLuint>(m_font_list), BC_OGL_FONT_GLYPHS);
        m_window->DeleteContext();
    }
    m_window = nullptr;
    m_initialised = 0;
}

int BCOGL3D::SetPixelFormat(BCOGLDrawable* window)
{
    if (!window)
        return 0;
    BCOGLPixelFormat request;
    request.draw_to_window = 1;
    request.double_buffer = 1;
    request.colour_bits = 24;
    request.depth_bits = 24;
    int index = window->ChoosePixelFormat(request);
    if (index == 0) {
        // Nothing fits the request: take what the drawable offers first.
        index = 1;
        if (!window->DescribePixelFormat(index)) {
            KCNotifyUser(u"2");
            return 0;
        }
    }
    m_pixel_format = index;
    if (!window->SetPixelFormat(index)) {
        KCNotifyUser(u"3");
        return 0;
    }
    return 1;
}

int BCOGL3D::SetPrintPixelFormat(BCOGLDrawable* surface)
{
    if (!surface)
        return 0;
    BCOGLPixelFormat request;
    request.draw_to_bitmap = 1;
    request.colour_bits = 24;
    request.depth_bits = 24;
    int index = surface->ChoosePixelFormat(request);
    if (index == 0) {
        index = 1;
        if (!surface->DescribePixelFormat(index)) {
            KCNotifyUser(u"2");
            return 0;
        }
    }
    if (!surface->SetPixelFormat(index)) {
        KCNotifyUser(u"3");
        return 0;
    }
    return 1;
}

// The pixel format must be set before the context is created, and the context must be current
// before BuildFont, whose glGenLists acts on the current context. Every failure after the context
// exists deletes it again. m_window and m_initialised are set only on full success, so the
// destructor deals with finished contexts alone.
int BCOGL3D::CreateRenderingContext(BCOGLDrawable* window)
{
    if (m_initialised)
        return 1;
    if (!window) {
        KCNotifyUser(u"CreateRenderingContext");
        return 0;
    }
    if (!SetPixelFormat(window)) {
        KCNotifyUser(u"SetPixelFormat");
        return 0;
    }
    if (!window->CreateContext() || !window->MakeCurrent()) {
        window->DeleteContext();
        KCNotifyUser(u"CreateRenderingContext");
        return 0;
    }
    m_font_list = BuildFont(window, m_glyph_metrics);
    if (m_font_list < 0) {
        KCNotifyUser(u"BCOGL3D::BuildFont");
        window->DeleteContext();
        return 0;
    }
    m_window = window;
    m_initialised = 1;
    return 1;
}

int BCOGL3D::CheckGLError(const char16_t* label)
{
    // glGetError hands back one pending flag per call; any further flags stay for the next check.
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR)
        return 0;
    const char16_t* fmt = u"BCOGL3D: unknown Error (%s)";
    switch (e) {
    case GL_INVALID_ENUM: fmt = u"BCOGL3D: Error GL_INVALID_ENUM (%s)"; break;
    case GL_INVALID_VALUE: fmt = u"BCOGL3D: Error GL_INVALID_VALUE (%s)"; break;
    case GL_INVALID_OPERATION: fmt = u"BCOGL3D: Error GL_INVALID_OPERATION (%s)"; break;
    case GL_STACK_OVERFLOW: fmt = u"BCOGL3D: Error GL_STACK_OVERFLOW (%s)"; break;
    case GL_STACK_UNDERFLOW: fmt = u"BCOGL3D: Error GL_STACK_UNDERFLOW (%s)"; break;
    case GL_OUT_OF_MEMORY: fmt = u"BCOGL3D: Error GL_OUT_OF_MEMORY (%s)"; break;
    default: break;
    }
    OutputErrorMessage(fmt, label ? label : u"");
    return 1;
}

int SetTextureFromBitmapResource(int resource_id, std::uint32_t texture_name)
{
    BCOGLTextureImage image;
    if (!BCOGLGetTextureImage(resource_id, image)) {
        OutputErrorMessage(u"SetTextureFromBitmapResource: HBITMAP == NULL");
        return -1;
    }
    // The product is computed in long long so stride times height cannot overflow int. The checks
    // require at least 3 bytes a pixel, rows padded to 4 bytes and a buffer holding every row.
    // Width 10 therefore needs a stride of 32 and 32·height bytes.
    const long long need = static_cast<long long>(image.m_stride) * image.m_height;
    if (image.m_width <= 0 || image.m_height <= 0 || image.m_stride < 3LL * image.m_width ||
        image.m_stride % 4 != 0 || static_cast<long long>(image.m_pixels.size()) < need) {
        OutputErrorMessage(u"SetTextureFromBitmapResource: no BITMAP");
        return -1;
    }
    // With alignment 4 and row length 0, GL reads each row as 3 × width bytes rounded up to a
    // multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, texture_name);
    if (BCOGL3D::CheckGLError(u"SetTextureFromBitmapResource: no binding"))
        return -1;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.m_width, image.m_height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                 image.m_pixels.data());
    // The minifying filter is set to GL_LINEAR because the default uses mipmaps. None are built
    // here, and the texture would then be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return 0;
}

int BCOGL3D::InitMaterials(const int ids[BC_OGL_TEXTURES])
{
    // The count is reset first and grows by one for each texture that passes CheckGLError. After a
    // failure at i it equals i, while material i already holds its new name. Materials 13 to 15
    // are not touched.
    m_texture_count = 0;
    if (!ids)
        return 0;
    for (int i = 0; i < BC_OGL_TEXTURES; ++i) {
        GLuint name = 0;
        glGenTextures(1, &name);
        m_materials[m_texture_count].m_texture_name = static_cast<std::int32_t>(name);
        SetTextureFromBitmapResource(ids[i], name);
        if (CheckGLError(u"InitMaterials")) {
            OutputErrorMessage(u"InitMaterials: i = %d", i);
            return 0;
        }
        ++m_texture_count;
    }
    return 1;
}

int BCOGL3D::CreatePrintBitmap(BCOGLDrawable* window, int w, int h)
{
    (void)window;  // the off-screen surface needs nothing of the window
    if (m_print_bitmap.hdc_mem || m_print_bitmap.hdib)
        DeletePrintBitmap();
    m_print_header = BCOGLBitmapHeader();
    m_print_header.m_width = w;
    m_print_header.m_height = h;
    // Rows of a 24-bit picture are padded to 4 bytes.
    const long long stride = (3LL * w + 3) & ~3LL;
    m_print_header.m_stride = static_cast<std::int32_t>(stride);
    // The side limit keeps stride times height within 32 bits: at most 49152 · 16384 = 805,306,368
    // bytes.
    if (w <= 0 || h <= 0 || w > kMaxPrintSide || h > kMaxPrintSide) {
        KCNotifyUser(u"m_print_bitmap.hdib");
        return -1;
    }
    m_print_header.m_size_image = static_cast<std::uint32_t>(stride * h);
    m_print_bitmap.hdib = new (std::nothrow) unsigned char[static_cast<size_t>(stride * h)]();
    if (!m_print_bitmap.hdib) {
        KCNotifyUser(u"m_print_bitmap.hdib");
        return -1;
    }
    // Every later failure releases the surface with its context flag and then the pixels, leaving
    // no half-made picture.
    auto fail = [this](const char16_t* text) {
        delete m_print_bitmap.hdc_mem;
        m_print_bitmap.hdc_mem = nullptr;
        m_print_bitmap.hrc_mem = 0;
        delete[] m_print_bitmap.hdib;
        m_print_bitmap.hdib = nullptr;
        KCNotifyUser(text);
        return -1;
    };
    if (!BCOGLOffscreen::IsAvailable())
        return fail(u"m_print_bitmap.hdc_mem");
    m_print_bitmap.hdc_mem = new (std::nothrow) BCOGLOffscreen(w, h);
    if (!m_print_bitmap.hdc_mem)
        return fail(u"m_print_bitmap.hdc_mem");
    if (!SetPrintPixelFormat(m_print_bitmap.hdc_mem))
        return fail(u"Pixelformat");
    if (!m_print_bitmap.hdc_mem->CreateContext())
        return fail(u"m_print_bitmap.hrc_mem");
    m_print_bitmap.hrc_mem = 1;
    // The previously current drawable is noted only once the surface is current. The projection is
    // then set on the new context for the picture's size.
    BCOGLDrawable* saved = BCOGLDrawable::GetCurrent();
    if (!m_print_bitmap.hdc_mem->MakeCurrent())
        return fail(u"m_print_bitmap.hrc_mem");
    m_saved_dc = saved;
    SetViewport(w, h);
    return 0;
}

int BCOGL3D::ReadPrintBitmap()
{
    if (!m_print_bitmap.hdc_mem || !m_print_bitmap.hdib)
        return 0;
    return m_print_bitmap.hdc_mem->ReadPixelsBGR(m_print_bitmap.hdib, m_print_header.m_size_image);
}

void BCOGL3D::DeletePrintBitmap()
{
    delete m_print_bitmap.hdc_mem;  // with its rendering context
    m_print_bitmap.hdc_mem = nullptr;
    m_print_bitmap.hrc_mem = 0;
    delete[] m_print_bitmap.hdib;
    m_print_bitmap.hdib = nullptr;
    m_saved_dc = nullptr;
}

void BCOGL3D::SetViewport(int w, int h)
{
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    int side;
    // The viewport is a centred square of the larger side, so the picture is cropped rather than
    // stretched. For example, 800 × 600 gives side 800, viewport (0, -100, 800, 800) and 25 units
    // a pixel.
    if (w < h) {
        side = h;
        glViewport((w - h) / 2, 0, h, h);
    } else {
        side = w;
        glViewport(0, (h - w) / 2, w, w);
    }
    m_units_per_pixel = 20000.0 / side;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(m_pan_x - 10000.0, m_pan_x + 10000.0, m_pan_y - 10000.0, m_pan_y + 10000.0, -100000.0, 100000.0);
    glMatrixMode(GL_MODELVIEW);
}

void BCOGL3D::SetLights()
{
    // With neither light bit set, lighting is switched off and no light or material state is
    // touched.
    if (!(m_light_options & 3)) {
        glDisable(GL_LIGHTING);
        return;
    }
    // Intensity 0 to 255 becomes the grey of diffuse and specular, overwriting those fields on
    // each call; 128 gives about 0.502.
    const float a = m_light1_intensity / 255.0f;
    for (int i = 0; i < 3; ++i)
        m_light1_diffuse[i] = m_light1_specular[i] = a;
    m_light1_diffuse[3] = m_light1_specular[3] = 1.0f;
    glLightfv(GL_LIGHT0, GL_AMBIENT, m_light1_ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, m_light1_diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, m_light1_specular);
    glLightfv(GL_LIGHT0, GL_POSITION, m_light1_position);
    const float b = m_light2_intensity / 255.0f;
    for (int i = 0; i < 3; ++i)
        m_light2_diffuse[i] = m_light2_specular[i] = b;
    m_light2_diffuse[3] = m_light2_specular[3] = 1.0f;
    glLightfv(GL_LIGHT1, GL_AMBIENT, m_light2_ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, m_light2_diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, m_light2_specular);
    glLightfv(GL_LIGHT1, GL_POSITION, m_light2_position);
    glEnable(GL_LIGHTING);
    const BCOGL3DMaterial& m = m_materials[0];
    glMaterialfv(GL_FRONT, GL_SPECULAR, m.m_specular);
    glMaterialf(GL_FRONT, GL_SHININESS, m.m_shininess);
    glMaterialfv(GL_FRONT, GL_AMBIENT, m.m_ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, m.m_diffuse);
    if (m_light_options & 0x10)
        glEnable(GL_COLOR_MATERIAL);
    else
        glDisable(GL_COLOR_MATERIAL);
    if (m_light_options & 1)
        glEnable(GL_LIGHT0);
    else
        glDisable(GL_LIGHT0);
    if (m_light_options & 2)
        glEnable(GL_LIGHT1);
    else
        glDisable(GL_LIGHT1);
}

// Sets up for the picking pass: light 0 shines white along +z (w 0 makes it directional) with a
// plain grey material. Lighting is switched off again at the end, so picking draws unlit colours.
void BCOGL3D::SetDefaultLight()
{
    const float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glDisable(GL_LIGHT2);
    glDisable(GL_LIGHT3);
    const float no_specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float mat_ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float mat_diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, no_specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
    glMaterialfv(GL_FRONT, GL_AMBIENT, mat_ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, mat_diffuse);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
}

void BCOGL3D::SetPivot(const BC3DPoint& p)
{
    m_pivot_x = p.x;
    m_pivot_y = p.y;
    m_pivot_z = p.z;
    // The pan returns to zero, but SetViewport builds the projection from it, so the change shows
    // only after SetViewport's next call.
    m_pan_x = 0.0;
    m_pan_y = 0.0;
}

void BCOGL3D::BeginScene(int picking)
{
    if (!m_initialised)
        return;
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Picking clears to black and turns lighting off through the default light, so the drawn
    // colours reach the buffer unshaded.
    if (picking) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetDefaultLight();
    } else {
        // The background word is 0x00BBGGRR: 0x00FF8000 gives red 0, green about 0.502 and blue 1.
        glClearColor((m_background & 0xFF) / 255.0f, ((m_background >> 8) & 0xFF) / 255.0f,
                     ((m_background >> 16) & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetLights();
    }
    constexpr double deg = std::numbers::pi / 180.0;
    BC3DMatrix r;
    // The pending x and y increments are multiplied into the kept rotation once and then cleared,
    // so turns accumulate across frames.
    r.SetRotationX(m_rot_inc_x * deg);
    m_rotation.Multiply(r);
    r.SetRotationY(m_rot_inc_y * deg);
    m_rotation.Multiply(r);
    m_rot_inc_x = m_rot_inc_y = m_rot_inc_z = 0.0;

    // v -> zoom * R * (v - pivot)
    BC3DMatrix mv;
    mv.SetTranslation(BC3DPoint(-m_zoom * m_pivot_x, -m_zoom * m_pivot_y, -m_zoom * m_pivot_z));
    mv.Multiply(m_rotation);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            mv.m[i][j] *= m_zoom;
    double cm[16];
    mv.GetColumnMajor(cm);
    glLoadMatrixd(cm);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The zoom scales normals too through the model-view, so GL_NORMALIZE brings them back to unit
    // length for lighting. This also covers unnormalised normals such as those from
    // OGLNormalFromPoints.
    glEnable(GL_NORMALIZE);
    glLineWidth(0.001f);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDisable(GL_BLEND);
}

void BCOGL3D::DrawPivotMarker(int show)
{
    if (!m_initialised || !show)
        return;
    const double x = m_pivot_x, y = m_pivot_y, z = m_pivot_z;
    glBegin(GL_LINES);
    glColor3ub(255, 0, 0);
    glVertex3d(x, y, z);
    glVertex3d(x + 1000.0, y, z);
    glColor3ub(0, 255, 0);
    glVertex3d(x, y, z);
    glVertex3d(x, y + 1000.0, z);
    glColor3ub(0, 0, 255);
    glVertex3d(x, y, z);
    glVertex3d(x, y, z + 1000.0);
    glEnd();
    glFlush();
}

void OGLNormalFromPoints(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                         double z3)
{
    const BC3DPoint a(x1 - x2, y1 - y2, z1 - z2);
    const BC3DPoint b(x2 - x3, y2 - y3, z2 - z3);
    const BC3DPoint n = Cross(a, b);
    bcogl::Normal(n.x, n.y, n.z);
}

namespace {

// P0 and P1 lie on t = 0, and P2 and P3 lie on t = f·h. s shifts the top edge by the horizontal
// run k of edge P0-P3, with its sign taken from whichever candidate diagonal, c or d, is nearer to
// the measured P0-P2. For P0 (0,0,0), P1 (4,0,0), P2 (5,2,0), P3 (1,2,0), h 2 and f 1: k is 1 and
// d = √29 equals d02, so s = 1 and P2 and P3 map to (5, 2) and (1, 2).
void QuadTexCoords(double h, double f, const double x[4], const double y[4], const double z[4], double out[8])
{
    const BC3DPoint p0(x[0], y[0], z[0]), p1(x[1], y[1], z[1]), p2(x[2], y[2], z[2]), p3(x[3], y[3], z[3]);
    const double d01 = Distance(p0, p1), d02 = Distance(p0, p2), d03 = Distance(p0, p3), d23 = Distance(p2, p3);
    double s = 0.0;
    // When P0-P3 is as long as the height, P3 lies straight above P0 and s stays 0. fmax keeps the
    // root defined when d03 comes out slightly under h.
    if (std::fabs(d03 - h) >= 1e-6) {
        const double k = std::sqrt(std::fmax(d03 * d03 - h * h, 0.0));
        const double c = std::hypot(d23 - k, h);
        const double d = std::hypot(d23 + k, h);
        s = f * k;
        if (std::fabs(d02 - d) > std::fabs(d02 - c))
            s = -s;
    }
    out[0] = 0.0;
    out[1] = 0.0;
    out[2] = f * d01;
    out[3] = 0.0;
    out[4] = s + f * d23;
    out[5] = f * h;
    out[6] = s;
    out[7] = f * h;
}

}  // namespace

const double* CalcQuadTexCoords(double h, double f, const double x[4], const double y[4], const double z[4])
{
    // The returned pointer stays valid, but the next call rewrites its values.
    static double coords[8];
    QuadTexCoords(h, f, x, y, z, coords);
    return coords;
}

const double* CalcTrapezoidTexCoords(double f, const double x[4], const double y[4], const double z[4])
{
    static double coords[8];
    const BC3DLine base(x[0], y[0], z[0], x[1], y[1], z[1]);
    BC3DPoint foot;
    const double h = base.DistanceToPoint(BC3DPoint(x[3], y[3], z[3]), foot);
    QuadTexCoords(h, f, x, y, z, coords);
    return coords;
}
