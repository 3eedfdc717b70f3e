/*
 * Exercises BCOGL3D against a real off-screen EGL surface: viewport and projection sizing,
 * lighting switches, the scene matrix built from zoom, rotation increments and pivot, quad and
 * trapezoid texture coordinates, material textures, GL error naming, the print bitmap's layout and
 * the outline font's display lists. The OGLDevice fixture routes user notices and error traces
 * into recorders before it creates the rendering context, so tests can compare exact messages, and
 * TearDown detaches them. Tests named OGLDeviceBare build the device with no context, and
 * FakeDrawable drives the failure paths of pixel-format and context setup. A death test checks
 * that the renderer's threads are gone before the process's last exit handler runs.
 */
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "foundation/gl3d/BCOGLTextureImage.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"

namespace {

// Leaves no context current on this thread.
void ReleaseAnyContext()
{
    // eglGetCurrentDisplay gives EGL_NO_DISPLAY when nothing is current, and then there is nothing
    // to release.
    EGLDisplay d = eglGetCurrentDisplay();
    if (d != EGL_NO_DISPLAY)
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// The device on an off-screen stand-in for the view's window, with notices and traces recorded.
class OGLDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorders are installed before CreateRenderingContext so that any notice or trace it
        // emits is captured.
        KCSetUserNotifier(&notices);
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
        // A failed ASSERT here skips the test body, so no test runs GL calls without a context.
        ASSERT_EQ(BCOGLOffscreen::IsAvailable(), 1) << "no off-screen OpenGL (EGL) in this environment";
        ASSERT_EQ(ogl.CreateRenderingContext(&window), 1);
    }
    void TearDown() override
    {
        KCSetUserNotifier(nullptr);
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
    }
    // Only the Errors list of the captured output; tests compare its lines whole.
    const std::vector<std::u16string>& Errors() const { return sink.Lines(KCOutputList::Errors); }

    KCRecordingNotifier notices;
    KCCaptureSink sink;
    BCOGLOffscreen window{400, 300};
    BCOGL3D ogl;
};

TEST_F(OGLDevice, ViewportIsCentredSquareOfLargerSide)
{
    // Expected viewport: a square of the larger side, centred. For 800x600 the side is 800 and y
    // starts at -(800-600)/2 = -100, with 20000/800 = 25 units per pixel. A 0x0 request becomes a
    // 1x1 viewport, which gives 20000 units per pixel.
    struct Case {
        int w, h;
        GLint vp[4];
        double units;
    } cases[] = {{800, 600, {0, -100, 800, 800}, 25.0},
                 {600, 800, {-100, 0, 800, 800}, 25.0},
                 {0, 0, {0, 0, 1, 1}, 20000.0},
                 {400, 400, {0, 0, 400, 400}, 50.0}};
    for (const auto& c : cases) {
        ogl.SetViewport(c.w, c.h);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(vp[i], c.vp[i]) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(ogl.m_units_per_pixel, c.units);
    }
    // SetViewport has to leave the matrix mode on the modelview for the drawing that follows.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The pan moves the projection window rather than the modelview, so it shows in the projection
    // matrix's x offset.
    ogl.m_pan_x = 500;
    ogl.SetViewport(100, 100);
    double p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // Window x from -9500 to 10500: x = 500 maps to the centre.
    EXPECT_NEAR(p[0] * 500 + p[12], 0.0, 1e-6);
}

TEST(OGLDeviceBare, BeginSceneWithoutContextDoesNothing)
{
    // A device with no rendering context.
    BCOGL3D ogl;
    ogl.m_rot_inc_x = 10;
    // With no context, BeginScene keeps the rotation increment unconsumed and the rotation stays
    // identity.
    ogl.BeginScene(0);
    EXPECT_EQ(ogl.m_rot_inc_x, 10.0);
    EXPECT_EQ(ogl.m_rotation.m[1][1], 1.0);
    ogl.DrawPivotMarker(1);  // nothing to draw into, nothing happens
}

TEST_F(OGLDevice, LightsFollowTheOptions)
{
    // An intensity of 51 is stored as a diffuse of 51/255 = 0.2.
    ogl.m_light1_intensity = 51;
    // With options 0, lighting goes off and the stored diffuse keeps its earlier value.
    ogl.m_light_options = 0;
    glEnable(GL_LIGHTING);
    ogl.SetLights();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(ogl.m_light1_diffuse[0], 1.0f);  // untouched

    // With 1 | 0x10, lighting, light 0 and colour material are on and light 1 stays off; light 1's
    // intensity lands on GL_LIGHT0, while GL_LIGHT1 keeps a full diffuse.
    ogl.m_light_options = 1 | 0x10;
    ogl.SetLights();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FLOAT_EQ(ogl.m_light1_diffuse[0], 0.2f);
    float d[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, d);
    EXPECT_FLOAT_EQ(d[1], 0.2f);
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, d);
    EXPECT_FLOAT_EQ(d[0], 1.0f);  // light 2 at full intensity
    float shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(shininess, 50.0f);

    // SetDefaultLight switches lighting off but leaves light 0 and colour material enabled.
    ogl.SetDefaultLight();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
}

TEST_F(OGLDevice, BeginSceneLoadsZoomRotationAboutPivot)
{
    ogl.SetPivot(BC3DPoint(100, 200, 300));
    ogl.m_zoom = 2.0;
    ogl.m_rot_inc_x = 30;
    ogl.m_rot_inc_y = 45;
    ogl.m_rot_inc_z = 5;
    // BeginScene folds the increments into m_rotation and zeroes them all.
    ogl.BeginScene(0);
    EXPECT_EQ(ogl.m_rot_inc_x, 0.0);
    EXPECT_EQ(ogl.m_rot_inc_y, 0.0);
    EXPECT_EQ(ogl.m_rot_inc_z, 0.0);

    // The expected rotation is X by 30 degrees, then Y by 45 degrees, built with the same matrix
    // class.
    BC3DMatrix r, ry;
    r.SetRotationX(30 * M_PI / 180);
    ry.SetRotationY(45 * M_PI / 180);
    r.Multiply(ry);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(ogl.m_rotation.m[i][j], r.m[i][j], 1e-12);

    // The loaded modelview must map a point v to zoom times the rotation of (v - pivot).
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    const BC3DPoint v(40, -70, 900);
    BC3DPoint expect = v - BC3DPoint(100, 200, 300);
    r.TransformPoint(expect);
    expect = expect * 2.0;
    const double gx = mv[0] * v.x + mv[4] * v.y + mv[8] * v.z + mv[12];
    const double gy = mv[1] * v.x + mv[5] * v.y + mv[9] * v.z + mv[13];
    const double gz = mv[2] * v.x + mv[6] * v.y + mv[10] * v.z + mv[14];
    EXPECT_NEAR(gx, expect.x, 1e-3);  // OpenGL keeps the matrix in floats
    EXPECT_NEAR(gy, expect.y, 1e-3);
    EXPECT_NEAR(gz, expect.z, 1e-3);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint f = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &f);
    EXPECT_EQ(f, GL_LEQUAL);

    // The picking pass clears to black and draws flat colours; the normal pass clears to the
    // background.
    ogl.m_background = 0x00FF8000;  // blue 255, green 128, red 0
    // Sizes the viewport to the whole 400x300 surface before its pixels are read back.
    ogl.SetViewport(400, 300);
    ogl.BeginScene(0);
    unsigned char px[4];
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 0);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 255);
    ogl.BeginScene(1);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0] + px[1] + px[2], 0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST(OGLTexCoords, QuadAndTrapezoid)
{
    const double x[4] = {0, 1000, 1000, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 200, 200};
    // Width 1000 at 0.005 per unit gives s up to 5, and height 200 over the first argument of 200
    // gives t up to 1.
    const double* t = CalcQuadTexCoords(200, 0.005, x, y, z);
    const double rect[8] = {0, 0, 5, 0, 5, 1, 0, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(t[i], rect[i], 1e-12) << i;

    // A trapezoid whose top edge starts 100 to the right and one whose top starts 100 to the left.
    const double xs[4] = {0, 1000, 900, 100}, xl[4] = {0, 1000, 1100, -100};
    // With 0.01 per unit the height of 200 gives t = 2, and the top corners at x 100 and 900 give
    // s = 1 and 9.
    const double* a = CalcTrapezoidTexCoords(0.01, xs, y, z);
    EXPECT_NEAR(a[5], 2.0, 1e-12);  // h = 200
    EXPECT_NEAR(a[6], 1.0, 1e-9);
    EXPECT_NEAR(a[4], 9.0, 1e-9);
    const double* b = CalcTrapezoidTexCoords(0.01, xl, y, z);
    // Both calls return the same static array, so each result must be read or copied before the
    // next call.
    EXPECT_EQ(a, CalcTrapezoidTexCoords(0.01, xl, y, z));  // one static array, overwritten
    // With the top starting 100 to the left, the top corners give s = -1 and 11.
    EXPECT_NEAR(b[6], -1.0, 1e-9);
    EXPECT_NEAR(b[4], 11.0, 1e-9);
}

TEST_F(OGLDevice, MaterialsGetTheirTextures)
{
    // Loading the standard ids must fill 13 materials: the last texture is 256 wide, the others
    // 128, and material 13 gets no texture (-1).
    ASSERT_EQ(ogl.InitMaterials(BC_OGL_TEXTURE_IDS), 1);
    EXPECT_EQ(ogl.m_texture_count, 13);
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(glIsTexture(static_cast<GLuint>(ogl.m_materials[i].m_texture_name)));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ogl.m_materials[i].m_texture_name));
        GLint w = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        EXPECT_EQ(w, i == 12 ? 256 : 128);
    }
    EXPECT_EQ(ogl.m_materials[13].m_texture_name, -1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OGLDevice, InitMaterialsStopsAtFirstGLError)
{
    GLint max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
    BCOGLTextureImage wide;  // one row wider than OpenGL takes
    wide.m_width = 2 * max;
    wide.m_height = 1;
    // Rows are 3 bytes per pixel, rounded up to a multiple of 4.
    wide.m_stride = (3 * wide.m_width + 3) & ~3;
    wide.m_pixels.assign(static_cast<size_t>(wide.m_stride), 0);
    // Twice the maximum texture size makes the upload fail with GL_INVALID_VALUE.
    BCOGLSetTextureImage(9001, wide);
    int ids[13];
    for (int i = 0; i < 13; ++i)
        ids[i] = BC_OGL_TEXTURE_IDS[i];
    ids[3] = 9001;
    ids[1] = 12345;  // unknown: traced, no OpenGL error, loading goes on
    // Loading stops at index 3, the first GL error, so the count is 3; the unknown id at index 1
    // is only traced.
    EXPECT_EQ(ogl.InitMaterials(ids), 0);
    // Registers an empty image under 9001 again, so the oversized one does not stay registered.
    BCOGLSetTextureImage(9001, BCOGLTextureImage());
    EXPECT_EQ(ogl.m_texture_count, 3);
    ASSERT_EQ(Errors().size(), 3u);
    EXPECT_EQ(Errors()[0], u"SetTextureFromBitmapResource: HBITMAP == NULL");
    EXPECT_EQ(Errors()[1], u"BCOGL3D: Error GL_INVALID_VALUE (InitMaterials)");
    EXPECT_EQ(Errors()[2], u"InitMaterials: i = 3");
}

TEST_F(OGLDevice, CheckGLErrorNamesTheError)
{
    // With no error pending, CheckGLError returns 0 and traces nothing.
    EXPECT_EQ(BCOGL3D::CheckGLError(u"none"), 0);
    struct Case {
        void (*provoke)();
        const char16_t* line;
    } cases[] = {
        {[] { glEnable(0x7FFF); }, u"BCOGL3D: Error GL_INVALID_ENUM (L)"},
        {[] { glLineWidth(-1.0f); }, u"BCOGL3D: Error GL_INVALID_VALUE (L)"},
        {[] { glEnd(); }, u"BCOGL3D: Error GL_INVALID_OPERATION (L)"},
        {[] {
             glMatrixMode(GL_MODELVIEW);
             // 100 pushes run past the modelview stack's depth and raise GL_STACK_OVERFLOW.
             for (int i = 0; i < 100; ++i)
                 glPushMatrix();
         },
         u"BCOGL3D: Error GL_STACK_OVERFLOW (L)"},
        {[] {
             glMatrixMode(GL_PROJECTION);
             // The projection stack holds only its base matrix, so this pop underflows.
             glPopMatrix();
             glMatrixMode(GL_MODELVIEW);
         },
         u"BCOGL3D: Error GL_STACK_UNDERFLOW (L)"},
    };
    for (const auto& c : cases) {
        // Clears the captured errors so that each case sees its own line only.
        sink.Lines(KCOutputList::Errors).clear();
        c.provoke();
        EXPECT_EQ(BCOGL3D::CheckGLError(u"L"), 1);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors()[0], c.line);
        // Drains every pending error so that none carries into the next case.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}

TEST_F(OGLDevice, PrintBitmapIsBottomUpBGRWithPaddedRows)
{
    // CreatePrintBitmap returns 0 on success; it makes the memory drawable current and remembers
    // the window as the saved drawable.
    ASSERT_EQ(ogl.CreatePrintBitmap(&window, 801, 600), 0);
    EXPECT_EQ(BCOGLDrawable::GetCurrent(), ogl.m_print_bitmap.hdc_mem);
    EXPECT_EQ(ogl.m_saved_dc, &window);
    EXPECT_EQ(ogl.m_print_header.m_width, 801);
    EXPECT_EQ(ogl.m_print_header.m_height, 600);
    EXPECT_EQ(ogl.m_print_header.m_bit_count, 24);
    // 801 pixels at 3 bytes is 2403, padded to 2404 so each row is a multiple of 4.
    EXPECT_EQ(ogl.m_print_header.m_stride, 2404);
    EXPECT_EQ(ogl.m_print_header.m_size_image, 2404u * 600u);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // The viewport is a square of the larger side, 801.
    EXPECT_EQ(vp[3], 801);

    // Background blue-ish; a red square in the lower left corner of the window.
    ogl.m_background = 0x00402010;
    ogl.BeginScene(0);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // With an identity modelview the quad spans the projection's left half, from -10000 to 0 on
    // both axes, and so covers the lower left quarter of the square viewport.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3ub(255, 0, 0);
    glBegin(GL_QUADS);
    glVertex3d(-10000, -10000, 0);
    glVertex3d(0, -10000, 0);
    glVertex3d(0, 0, 0);
    glVertex3d(-10000, 0, 0);
    glEnd();
    ASSERT_EQ(ogl.ReadPrintBitmap(), 1);
    const unsigned char* bits = ogl.m_print_bitmap.hdib;
    const int stride = ogl.m_print_header.m_stride;
    // The viewport is 801 square, centred: y from -100 to 700; model y = 0 is at row 300.
    const unsigned char* low = bits + 5 * stride + 3 * 5;  // row 5 from the bottom, pixel 5
    // Pixels are stored blue, green, red, so a red pixel reads 0, 0, 255.
    EXPECT_EQ(low[0], 0);
    EXPECT_EQ(low[1], 0);
    EXPECT_EQ(low[2], 255);
    // Row 590 lies above model y = 0 (row 300), so it shows the background.
    const unsigned char* high = bits + 590 * stride + 3 * 5;
    EXPECT_EQ(high[0], 0x40);
    EXPECT_EQ(high[1], 0x20);
    EXPECT_EQ(high[2], 0x10);
    // x = 800 lies right of model x = 0, so it is background too.
    const unsigned char* right = bits + 5 * stride + 3 * 800;  // last pixel of a row
    EXPECT_EQ(right[0], 0x40);

    // DeletePrintBitmap clears both handles and the saved drawable; ReadPrintBitmap then returns
    // 0.
    ogl.DeletePrintBitmap();
    EXPECT_EQ(ogl.m_print_bitmap.hdib, nullptr);
    EXPECT_EQ(ogl.m_print_bitmap.hdc_mem, nullptr);
    EXPECT_EQ(ogl.m_saved_dc, nullptr);
    EXPECT_EQ(ogl.ReadPrintBitmap(), 0);
    // After the print bitmap is gone, the window's own context must still make current and draw.
    ASSERT_EQ(window.MakeCurrent(), 1);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[1], 255);
    EXPECT_TRUE(notices.m_messages.empty());

    // A zero width fails with -1 and notifies the name of the allocation that failed, leaving hdib
    // null.
    EXPECT_EQ(ogl.CreatePrintBitmap(&window, 0, 10), -1);
    ASSERT_EQ(notices.m_messages.size(), 1u);
    EXPECT_EQ(notices.m_messages[0].text, u"m_print_bitmap.hdib");
    EXPECT_EQ(ogl.m_print_bitmap.hdib, nullptr);
}

TEST_F(OGLDevice, OutlineFontHasGlyphListsAndMetrics)
{
    // The font is a block of 255 display lists starting at m_font_list; metrics are in em units.
    ASSERT_GT(ogl.m_font_list, 0);
    const GLuint base = static_cast<GLuint>(ogl.m_font_list);
    for (GLuint i = 0; i < 255; ++i)
        ASSERT_TRUE(glIsList(base + i)) << i;
    const BCOGLGlyphMetrics& a = ogl.m_glyph_metrics['A'];
    EXPECT_NEAR(a.m_cell_inc_x, 0.667, 0.01);  // metric-compatible with the usual sans face
    EXPECT_GT(a.m_black_box_y, 0.6f);
    EXPECT_LT(a.m_black_box_y, 0.8f);
    const BCOGLGlyphMetrics& space = ogl.m_glyph_metrics[' '];
    EXPECT_NEAR(space.m_cell_inc_x, 0.278, 0.01);
    EXPECT_EQ(space.m_black_box_x, 0.0f);

    // Draw "H" in feedback mode: polygons on the front (z 0), the back (z -0.1) and the sides.
    std::vector<GLfloat> fb(1 << 16);
    // Feedback mode records the polygons the list would draw, with window x, y and z for each
    // vertex (GL_3D).
    glFeedbackBuffer(static_cast<GLsizei>(fb.size()), GL_3D, fb.data());
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 2, -1, 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCallList(base + 'H');
    const GLint n = glRenderMode(GL_RENDER);
    ASSERT_GT(n, 0);
    int polygons = 0, front = 0, back = 0;
    for (GLint i = 0; i < n;) {
        // Each record is a polygon token, a vertex count, then three floats per vertex.
        const GLint token = static_cast<GLint>(fb[static_cast<size_t>(i)]);
        ASSERT_EQ(token, GL_POLYGON_TOKEN);
        const int count = static_cast<int>(fb[static_cast<size_t>(i) + 1]);
        bool all_front = true, all_back = true;
        for (int k = 0; k < count; ++k) {
            // Window z: depth range 0..1 over -1..1 ortho: z 0 -> 0.5, z -0.1 -> 0.55.
            const double wz = fb[static_cast<size_t>(i) + 2 + 3 * k + 2];
            all_front = all_front && std::fabs(wz - 0.5) < 1e-4;
            all_back = all_back && std::fabs(wz - 0.55) < 1e-4;
        }
        front += all_front;
        back += all_back;
        ++polygons;
        // Skips the token, the count and the vertices to reach the next record.
        i += 2 + 3 * count;
    }
    EXPECT_GE(front, 4);  // an H is at least four triangles
    EXPECT_EQ(front, back);
    EXPECT_EQ(polygons - front - back, 12 * 2);  // 12 sides, each quad split in two triangles
    // The list moves the pen by the advance.
    double mv[16];
    // After the glyph's list has run, the modelview's x translation equals that glyph's advance.
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    EXPECT_NEAR(mv[12], ogl.m_glyph_metrics['H'].m_cell_inc_x, 1e-6);
}

// A drawable that claims success but never makes a context current, or offers no format.
class FakeDrawable : public BCOGLDrawable {
public:
    // Returns index 3 unless a test changes it, and SetPixelFormat records the index it receives.
    int ChoosePixelFormat(const BCOGLPixelFormat&) override { return choose; }
    int DescribePixelFormat(int) override { return describe; }
    int SetPixelFormat(int index) override
    {
        set = index;
        return 1;
    }
    int CreateContext() override { return 1; }
    void DeleteContext() override { ++deleted; }
    int MakeCurrent() override
    {
        // Releases whatever is current and still reports success, so GL calls made after it have
        // no context.
        ReleaseAnyContext();
        return 1;
    }
    void ReleaseCurrent() override {}
    int GetWidth() const override { return 1; }
    int GetHeight() const override { return 1; }
    int choose = 3, describe = 1, set = 0, deleted = 0;
};

TEST(OGLDeviceBare, FailuresOfContextAndFontAreNotified)
{
    KCRecordingNotifier notices;
    KCSetUserNotifier(&notices);
    {
        FakeDrawable fake;
        BCOGL3D ogl;
        // Font building fails with no current context: the context is deleted once, m_initialised
        // stays 0 and one notice names BuildFont.
        EXPECT_EQ(ogl.CreateRenderingContext(&fake), 0);  // no context current: no font lists
        EXPECT_EQ(fake.set, 3);
        EXPECT_EQ(ogl.m_pixel_format, 3);
        EXPECT_EQ(fake.deleted, 1);
        EXPECT_EQ(ogl.m_initialised, 0);
        ASSERT_EQ(notices.m_messages.size(), 1u);
        EXPECT_EQ(notices.m_messages[0].text, u"BCOGL3D::BuildFont");
    }
    {
        notices.m_messages.clear();
        FakeDrawable fake;
        // When ChoosePixelFormat returns 0, SetPixelFormat falls back to format 1.
        fake.choose = 0;  // nothing fits: the first format is taken
        BCOGL3D ogl;
        EXPECT_EQ(ogl.SetPixelFormat(&fake), 1);
        EXPECT_EQ(fake.set, 1);
        fake.describe = 0;  // and not even that one exists
        // When DescribePixelFormat also returns 0, setup fails and notifies "2" and then
        // "SetPixelFormat".
        EXPECT_EQ(ogl.CreateRenderingContext(&fake), 0);
        ASSERT_EQ(notices.m_messages.size(), 2u);
        EXPECT_EQ(notices.m_messages[0].text, u"2");
        EXPECT_EQ(notices.m_messages[1].text, u"SetPixelFormat");
    }
    KCSetUserNotifier(nullptr);
}


// The threads of this process.
int ThreadCount()
{
    int n = 0;
    // Each entry of /proc/self/task is one thread of the process.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(OffscreenDeathTest, TheRendererEndsItsThreadsBeforeTheProcessEnds)
{
    // A process that drew off-screen and ends, one surface destroyed before and one still
    // holding its current context: by the time the last exit handler runs (registered before
    // the display was first used), the renderer's worker threads have ended and only the main
    // thread is left, and nothing failed on the way.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit handler ends the child with 0 only if the main thread is the only one left,
    // otherwise with 10 plus the thread count; 3 means setup failed.
    EXPECT_EXIT(
        {
            std::atexit([] { std::_Exit(ThreadCount() == 1 ? 0 : 10 + ThreadCount()); });
            for (int kept : {0, 1}) {
                // Made with new so the second surface can be left undeleted, with its context
                // still current at exit.
                auto* surface = new BCOGLOffscreen(64, 48);
                BCOGLPixelFormat format;
                const int index = surface->ChoosePixelFormat(format);
                if (!surface->SetPixelFormat(index) || !surface->CreateContext() || !surface->MakeCurrent())
                    std::_Exit(3);
                glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                // glFinish makes the clear actually run before the surface is deleted or the
                // process exits.
                glFinish();
                if (!kept)
                    delete surface;
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
