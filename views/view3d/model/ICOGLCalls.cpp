/*
 * Builds the default ICOGLCalls table, which forwards each entry to OpenGL immediate mode or to
 * the device and OGLDraw* solids. The table is filled by position, so its order must match the
 * struct's field order. line_faces is null in it, so every line segment is drawn.
 */
#include "views/view3d/model/ICOGLCalls.h"

#include <GL/gl.h>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLBatch.h"

namespace {

void Begin(unsigned mode) { glBegin(mode); }
void End() { glEnd(); }
void Vertex(double x, double y, double z) { glVertex3d(x, y, z); }
void Normal(double x, double y, double z) { glNormal3d(x, y, z); }
void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { glColor4ub(r, g, b, a); }
void TexCoord(double s, double t) { glTexCoord2d(s, t); }
void Enable(unsigned cap) { glEnable(cap); }
void Disable(unsigned cap) { glDisable(cap); }
int IsEnabled(unsigned cap) { return glIsEnabled(cap) ? 1 : 0; }
void BlendFunc(unsigned src, unsigned dst) { glBlendFunc(src, dst); }
void CullFace(unsigned mode) { glCullFace(mode); }
// Repeat wrapping lets texture coordinates above 1, such as the panels' station-based u, tile the
// texture.
void BindTexture(unsigned name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
void PushMatrix() { glPushMatrix(); }
void PopMatrix() { glPopMatrix(); }
void Translate(double x, double y, double z) { glTranslated(x, y, z); }
void Rotate(double degrees, double x, double y, double z) { glRotated(degrees, x, y, z); }
void Flush() { glFlush(); }
int OutlineSolid(BCOGL3D& ogl, const double* u1, const double* u2, int nu, const double* l2, const double* l1, int nl,
                 std::uint32_t colour, int material, int flags)
{
    return ogl.DrawOutlineSolid(u1, u2, nu, l2, l1, nl, colour, material, flags);
}

// Lines are needed when pixels is 0 or less, or below the current pixels per unit. Example: with 4
// pixels per unit, a request of 2 gives 1 and a request of 6 gives 0.
int LineDetail(double pixels) { return pixels <= 0.0 || pixels < bcogl::PixelsPerUnit() ? 1 : 0; }

const ICOGLCalls kDefault = {Begin,     End,         Vertex,     Normal,      Colour,
                             TexCoord,  Enable,      Disable,    IsEnabled,   BlendFunc,
                             CullFace,  BindTexture, PushMatrix, PopMatrix,   Translate,
                             Rotate,    Flush,       OutlineSolid, OGLDrawBox, OGLDrawTexturedBox,
                             OGLDrawBoxOutline, OGLDrawHexPrism, OGLDrawTexturedHexPrism, OGLDrawHexPrismOutline,
                             OGLDrawCircle, LineDetail, nullptr};

}  // namespace

const ICOGLCalls& ICOGLDefaultCalls() { return kDefault; }
