// Solids and fixed primitives of the 3D view, drawn in immediate mode into the current
// rendering context (or into the batch being gathered), in model millimetres.

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLBatch.h"

namespace {

// One point of an outline (records of x, y, z, w).
struct P {
    // w is not a homogeneous weight: DrawSolidFaces uses it, scaled, as the across coordinate of
    // the side faces' texture, while z gives the up coordinate.
    double x, y, z, w;
};

// An outline with n doubles holds n / 4 points, so i must be below that.
P At(const double* a, int i) { return {a[4 * i], a[4 * i + 1], a[4 * i + 2], a[4 * i + 3]}; }
// A point of the second side at the height of the first side's point.
P AtHeight(const double* a, int i, const double* h) { return {a[4 * i], a[4 * i + 1], h[4 * i + 2], a[4 * i + 3]}; }

// Only x, y and z are drawn; w is used for texturing alone.
void Vertex(const P& p) { bcogl::Vertex(p.x, p.y, p.z); }

void Normal(const P& a, const P& b, const P& c)
{
    // The corner order that callers pass is the only difference between the two sides of a solid.
    OGLNormalFromPoints(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
}

// Horizontal distance only: (0, 0, 5) to (3, 4, 0) gives 5.
double PlanDistance(const P& a, const P& b) { return std::hypot(a.x - b.x, a.y - b.y); }

void Colour(std::uint32_t c, unsigned char alpha)
{
    // The low byte is red, the next green, the third blue. The top byte is not used, and alpha is
    // passed in separately.
    bcogl::Colour(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
               static_cast<GLubyte>((c >> 16) & 0xFF), alpha);
}

// The faces of a solid between the outlines (counts in points here). flat: the two sides get
// one horizontal normal each instead of one per face.
void DrawSolidFaces(const BCOGL3D& ogl, const double* u1, const double* u2, int pu, const double* l2,
                    const double* l1, int pl, bool textured, bool flat)
{
    const double su = ogl.m_tex_scale_u, sv = ogl.m_tex_scale_v;
    // Untextured solids always close their ragged ends with triangles. Textured ones skip them
    // only when bit 0x10 of m_display_options is set.
    const bool closing = !(textured && (ogl.m_display_options & 0x10));
    // Quads join points 0..m−1 of both outlines. Points beyond m on the longer outline are fanned
    // to the other outline's last point.
    const int m = std::min(pu, pl);
    double side_normal[2] = {0.0, 0.0};
    if (flat) {
        // The flat normal lies across the plan chord from first to last point of whichever outline
        // of the first side is longer. (dx, dy) turns to (dy, −dx): a chord from (0, 0) to (10, 0)
        // gives the normal (0, −1, 0).
        const double cu = PlanDistance(At(u1, 0), At(u1, pu - 1));
        const double cl = PlanDistance(At(l1, 0), At(l1, pl - 1));
        const double* chord = cl >= cu ? l1 : u1;
        const int last = cl >= cu ? pl - 1 : pu - 1;
        const double len = std::max(cu, cl);
        // If both chords have zero length, the flat normal stays (0, 0, 0).
        if (len > 0.0) {
            const double dx = (chord[4 * last] - chord[0]) / len;
            const double dy = (chord[4 * last + 1] - chord[1]) / len;
            side_normal[0] = dy;
            side_normal[1] = -dx;
        }
    }

    // Both sides: side 0 from U1 and L1, side 1 from U2 and L2 in the opposite winding.
    for (int side = 0; side < 2; ++side) {
        const double* u = side == 0 ? u1 : u2;
        const double* l = side == 0 ? l1 : l2;
        // sign negates the flat normal and the across texture coordinate on the second side.
        const double sign = side == 0 ? 1.0 : -1.0;
        if (flat)
            bcogl::Normal(sign * side_normal[0], sign * side_normal[1], 0.0);
        auto face = [&](const P* corners, int n) {
            if (!flat)
                Normal(corners[0], corners[1], corners[2]);
            bcogl::Begin(n == 4 ? GL_QUADS : GL_TRIANGLES);
            for (int k = 0; k < n; ++k) {
                if (textured)
                    bcogl::TexCoord(sign * su * corners[k].w, sv * corners[k].z);
                Vertex(corners[k]);
            }
            bcogl::End();
        };
        // For example, pu = 5 and pl = 3 give m = 3: quads for i = 0 and 1, then triangles for k =
        // 2 and 3 that fan upper points 2 to 4 to the last lower point.
        for (int i = 0; i + 1 < m; ++i) {
            if (side == 0) {
                const P q[4] = {At(u, i + 1), At(u, i), At(l, i), At(l, i + 1)};
                face(q, 4);
            } else {
                // The corner order is reversed from side 0, so the second side's faces turn the
                // other way.
                const P q[4] = {At(u, i), At(u, i + 1), At(l, i + 1), At(l, i)};
                face(q, 4);
            }
        }
        if (!closing)
            continue;
        // With equal counts, both closing loops start at the last point and draw nothing.
        for (int k = m - 1; k + 1 < pu; ++k) {
            if (side == 0) {
                const P t[3] = {At(u, k + 1), At(u, k), At(l, pl - 1)};
                face(t, 3);
            } else {
                const P t[3] = {At(u, k), At(u, k + 1), At(l, pl - 1)};
                face(t, 3);
            }
        }
        for (int k = m - 1; k + 1 < pl; ++k) {
            if (side == 0) {
                const P t[3] = {At(u, pu - 1), At(l, k), At(l, k + 1)};
                face(t, 3);
            } else {
                const P t[3] = {At(u, pu - 1), At(l, k + 1), At(l, k)};
                face(t, 3);
            }
        }
    }

    // Start and end faces: the second side's corners at the first side's heights; texture
    // across from the second side (0) to the first (t), up from the lower edge (0) to H.
    auto end_face = [&](const P q[4], const double tc[8]) {
        // The normal comes from each face's own corners, even in flat mode.
        Normal(q[0], q[1], q[2]);
        bcogl::Begin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            if (textured)
                bcogl::TexCoord(tc[2 * k], tc[2 * k + 1]);
            Vertex(q[k]);
        }
        bcogl::End();
    };
    {
        // The second side's first points are lifted to the first side's heights. For example,
        // sides 200 apart in plan with su = 0.01 give a texture width t = 2.
        const P q[4] = {At(u1, 0), AtHeight(u2, 0, u1), AtHeight(l2, 0, l1), At(l1, 0)};
        const double t = su * PlanDistance(q[0], q[1]), h = sv * (q[0].z - q[3].z);
        const double tc[8] = {t, h, 0.0, h, 0.0, 0.0, t, 0.0};
        end_face(q, tc);
    }
    {
        // Same as the start face at the last points, with the corners in the opposite order so it
        // faces the other way.
        const P q[4] = {AtHeight(u2, pu - 1, u1), At(u1, pu - 1), At(l1, pl - 1), AtHeight(l2, pl - 1, l1)};
        const double t = su * PlanDistance(q[1], q[0]), h = sv * (q[1].z - q[2].z);
        const double tc[8] = {0.0, h, t, h, t, 0.0, 0.0, 0.0};
        end_face(q, tc);
    }

    // Top face along the upper edges.
    double along = 0.0;
    // along accumulates the longer of the two sides' edge lengths, scaled by sv, so the texture
    // runs on without a seam. For example, edges of 100 and 120 with sv = 0.01 advance it by 1.2.
    for (int k = 0; k + 1 < pu; ++k) {
        const P a = At(u1, k + 1), b = AtHeight(u2, k + 1, u1), c = AtHeight(u2, k, u1), d = At(u1, k);
        const double step = std::max(sv * PlanDistance(d, a), sv * PlanDistance(At(u2, k), At(u2, k + 1)));
        Normal(a, b, c);
        bcogl::Begin(GL_QUADS);
        if (textured)
            bcogl::TexCoord(su * PlanDistance(a, b), along + step);
        Vertex(a);
        if (textured)
            bcogl::TexCoord(0.0, along + step);
        Vertex(b);
        if (textured)
            bcogl::TexCoord(0.0, along);
        Vertex(c);
        if (textured)
            bcogl::TexCoord(su * PlanDistance(d, c), along);
        Vertex(d);
        bcogl::End();
        along += step;
    }
}

// Colour and material of a solid's faces; returns whether texturing is on.
bool BeginMaterial(const BCOGL3D& ogl, std::uint32_t colour, int material)
{
    // A material inside the table sets white and binds that material's texture. A negative texture
    // name binds 0.
    if (material >= 0 && material < BC_OGL_MATERIALS) {
        bcogl::Colour(255, 255, 255, 255);
        bcogl::Enable(GL_TEXTURE_2D);
        bcogl::BindTexture(static_cast<GLuint>(std::max(ogl.m_materials[material].m_texture_name, 0)));
        return true;
    }
    // −2 and below: the given colour at alpha 32 of 255, with standard alpha blending.
    if (material <= -2) {
        Colour(colour, 32);
        bcogl::Enable(GL_BLEND);
        bcogl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        Colour(colour, 255);  // -1, and a material beyond the table
    }
    // Returning false means no texture coordinates are emitted for the faces.
    return false;
}

// Must get the same material as the matching BeginMaterial; otherwise the texturing or blending it
// enabled stays on.
void EndMaterial(int material)
{
    if (material >= 0 && material < BC_OGL_MATERIALS)
        bcogl::Disable(GL_TEXTURE_2D);
    else if (material <= -2)
        bcogl::Disable(GL_BLEND);
}

bool ValidOutlines(const double* u1, const double* u2, int nu, const double* l2, const double* l1, int nl)
{
    // Four doubles, one point, per outline is the least accepted. Any remainder beyond a multiple
    // of four is dropped by the division by 4 at the callers.
    return u1 && u2 && l1 && l2 && nu >= 4 && nl >= 4;
}

}  // namespace

// Bit 1 of flags draws the wireframe in m_wire_colour, and bit 2 draws the faces. The result is 0
// in every case, including rejected outlines.
int BCOGL3D::DrawOutlineSolid(const double* u1, const double* u2, int nu, const double* l2, const double* l1, int nl,
                              std::uint32_t colour, int material, int flags)
{
    if (!ValidOutlines(u1, u2, nu, l2, l1, nl))
        return 0;
    const int pu = nu / 4, pl = nl / 4;
    if (flags & 1) {
        Colour(m_wire_colour, 255);
        // Each side's loop runs along the upper outline, back along the lower one, and returns to
        // the first upper point.
        bcogl::Begin(GL_LINE_STRIP);
        for (int i = 0; i < pu; ++i)
            Vertex(At(u1, i));
        for (int i = pl - 1; i >= 0; --i)
            Vertex(At(l1, i));
        Vertex(At(u1, 0));
        bcogl::End();
        bcogl::Begin(GL_LINE_STRIP);
        for (int i = 0; i < pu; ++i)
            Vertex(AtHeight(u2, i, u1));
        for (int i = pl - 1; i >= 0; --i)
            Vertex(AtHeight(l2, i, l1));
        Vertex(AtHeight(u2, 0, u1));
        bcogl::End();
        // Rungs join each point of the first side to the matching point of the second side at the
        // first side's height.
        bcogl::Begin(GL_LINES);
        for (int i = 0; i < pu; ++i) {
            Vertex(At(u1, i));
            Vertex(AtHeight(u2, i, u1));
        }
        for (int i = 0; i < pl; ++i) {
            Vertex(At(l1, i));
            Vertex(AtHeight(l2, i, l1));
        }
        bcogl::End();
    }
    if (flags & 2) {
        const bool textured = BeginMaterial(*this, colour, material);
        DrawSolidFaces(*this, u1, u2, pu, l2, l1, pl, textured, false);
        EndMaterial(material);
    }
    // Does nothing while a batch is gathering.
    bcogl::Flush();
    return 0;
}

// Draws faces only, with one horizontal normal per side, and no wireframe.
void BCOGL3D::DrawOutlineSolidFlatSides(const double* u1, const double* u2, int nu, const double* l2, const double* l1,
                                        int nl, std::uint32_t colour, int material)
{
    if (!ValidOutlines(u1, u2, nu, l2, l1, nl))
        return;
    const bool textured = BeginMaterial(*this, colour, material);
    DrawSolidFaces(*this, u1, u2, nu / 4, l2, l1, nl / 4, textured, true);
    EndMaterial(material);
    bcogl::Flush();
}

// Always green, with 120 segments in the plane at height z. The angle runs from +y towards +x, so
// the first and the repeated last vertex are both (x, y + r).
void OGLDrawCircle(double x, double y, double r, double z)
{
    bcogl::Colour(0, 255, 0, 255);
    bcogl::Begin(GL_LINE_STRIP);
    for (int i = 0; i < 120; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 120.0;
        bcogl::Vertex(x + r * std::sin(a), y + r * std::cos(a), z);
    }
    bcogl::Vertex(x, y + r, z);
    bcogl::End();
    bcogl::Flush();
}

namespace {

// The six faces of a box, each: normal, colour, four corners (indices into the corner table,
// counter-clockwise seen from outside; the first two are the face's lower edge on the sides).
struct BoxFace {
    // Outward unit normal, set once for the whole face.
    double n[3];
    // Used only in coloured mode, so every face of the box shows a distinct fixed colour.
    unsigned char rgb[3];
    int c[4];
};

// Corners: bit 0 x max, bit 1 y max, bit 2 z max.
const BoxFace kBoxFaces[6] = {
    {{0, 0, -1}, {255, 0, 0}, {0, 2, 3, 1}},      // bottom
    {{0, 0, 1}, {0, 255, 0}, {4, 5, 7, 6}},       // top
    {{0, -1, 0}, {0, 0, 255}, {0, 1, 5, 4}},      // front, y min
    {{0, 1, 0}, {0, 255, 255}, {3, 2, 6, 7}},     // back, y max
    {{-1, 0, 0}, {0, 0, 0}, {2, 0, 4, 6}},        // left, x min
    {{1, 0, 0}, {255, 255, 255}, {1, 3, 7, 5}},   // right, x max
};

// (x, y) is the centre in plan and z the base. For example, i = 5 (bits 0 and 2) gives (x + width
// / 2, y − depth / 2, z + height).
void BoxCorner(int i, double x, double y, double z, double width, double depth, double height, double out[3])
{
    out[0] = (i & 1) ? x + width / 2 : x - width / 2;
    out[1] = (i & 2) ? y + depth / 2 : y - depth / 2;
    out[2] = (i & 4) ? z + height : z;
}

enum class BoxMode { Coloured, Textured };

void DrawBoxFaces(double x, double y, double z, double width, double depth, double height, BoxMode mode, double su,
                  double sv)
{
    for (int f = 0; f < 6; ++f) {
        const BoxFace& face = kBoxFaces[f];
        bcogl::Normal(face.n[0], face.n[1], face.n[2]);
        if (mode == BoxMode::Coloured)
            bcogl::Colour(face.rgb[0], face.rgb[1], face.rgb[2], 255);
        bcogl::Begin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            double p[3];
            BoxCorner(face.c[k], x, y, z, width, depth, height, p);
            if (mode == BoxMode::Textured) {
                // The bottom and top take plan coordinates, so their texture is anchored to model
                // positions. The sides start at 0 on each face.
                if (f < 2) {
                    bcogl::TexCoord(su * p[0], sv * p[1]);
                } else {
                    // Side corners run lower first, lower other, upper other, upper first:
                    // (0, 0) at the first lower corner, (0, sv h) above it, s across the
                    // width (also on the faces that span the depth).
                    static const double s[4] = {0, 1, 1, 0};
                    static const double t[4] = {0, 0, 1, 1};
                    // For example, width 600, height 2000 and su = sv = 0.001 give (0, 0), (0.6,
                    // 0), (0.6, 2), (0, 2).
                    bcogl::TexCoord(su * width * s[k], sv * height * t[k]);
                }
            }
            bcogl::Vertex(p[0], p[1], p[2]);
        }
        bcogl::End();
    }
    bcogl::Flush();
}

}  // namespace

void OGLDrawBox(double x, double y, double z, double width, double depth, double height)
{
    DrawBoxFaces(x, y, z, width, depth, height, BoxMode::Coloured, 0, 0);
}

// No colour is set; the current colour and the texture the caller bound are used.
void OGLDrawTexturedBox(double x, double y, double z, double width, double depth, double height, const BCOGL3D& ogl)
{
    DrawBoxFaces(x, y, z, width, depth, height, BoxMode::Textured, ogl.m_tex_scale_u, ogl.m_tex_scale_v);
}

void OGLDrawBoxOutline(double x, double y, double z, double width, double depth, double height)
{
    // The order 0, 1, 3, 2 walks the rectangle's rim. Plain bit order would cross it diagonally
    // between corners 1 and 2.
    static const int loop[4] = {0, 1, 3, 2};
    double p[3];
    for (int level = 0; level < 2; ++level) {
        bcogl::Begin(GL_LINE_LOOP);
        for (int k : loop) {
            BoxCorner(k | (level ? 4 : 0), x, y, z, width, depth, height, p);
            bcogl::Vertex(p[0], p[1], p[2]);
        }
        bcogl::End();
    }
    bcogl::Begin(GL_LINES);
    for (int k : loop) {
        BoxCorner(k, x, y, z, width, depth, height, p);
        bcogl::Vertex(p[0], p[1], p[2]);
        BoxCorner(k | 4, x, y, z, width, depth, height, p);
        bcogl::Vertex(p[0], p[1], p[2]);
    }
    bcogl::End();
    bcogl::Flush();
}

namespace {

void HexCorners(double x, double y, double r, double vx[7], double vy[7])
{
    // g is r√3 / 2. For example, r = 2 gives about 1.732. Corners lie at x ± r on the centre line
    // and at x ± r / 2 above and below it.
    const double g = std::sqrt(r * r - (r / 2) * (r / 2));
    const double cx[6] = {x - r, x - r / 2, x + r / 2, x + r, x + r / 2, x - r / 2};
    const double cy[6] = {y, y - g, y - g, y, y + g, y + g};
    for (int i = 0; i < 6; ++i) {
        vx[i] = cx[i];
        vy[i] = cy[i];
    }
    // The seventh entry repeats the first, so corner i + 1 exists for i = 5.
    vx[6] = vx[0];
    vy[6] = vy[0];
}

void DrawHex(double x, double y, double z, double r, double h, const BCOGL3D* ogl)
{
    double vx[7], vy[7];
    HexCorners(x, y, r, vx, vy);
    // A null ogl means no texture coordinates are emitted.
    const double su = ogl ? ogl->m_tex_scale_u : 0.0, sv = ogl ? ogl->m_tex_scale_v : 0.0;
    bcogl::Normal(0.0, 0.0, 1.0);
    // The top face is six triangles from the centre at height z + h.
    bcogl::Begin(GL_TRIANGLES);
    for (int i = 0; i < 6; ++i) {
        const double tx[3] = {x, vx[i], vx[i + 1]}, ty[3] = {y, vy[i], vy[i + 1]};
        for (int k = 0; k < 3; ++k) {
            if (ogl)
                bcogl::TexCoord(su * tx[k], sv * ty[k]);
            bcogl::Vertex(tx[k], ty[k], z + h);
        }
    }
    bcogl::End();
    for (int i = 0; i < 6; ++i) {
        const double qx[4] = {vx[i], vx[i + 1], vx[i + 1], vx[i]};
        const double qy[4] = {vy[i], vy[i + 1], vy[i + 1], vy[i]};
        const double qz[4] = {z, z, z + h, z + h};
        // Each side's width equals r for this hexagon, so s runs from 0 to su × r. t runs from 0
        // at the base down to −sv × h at the top.
        const double ts[4] = {0.0, 0.0, su * r, su * r};
        const double tt[4] = {0.0, -sv * h, -sv * h, 0.0};
        OGLNormalFromPoints(qx[0], qy[0], qz[0], qx[1], qy[1], qz[1], qx[2], qy[2], qz[2]);
        bcogl::Begin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            if (ogl)
                bcogl::TexCoord(ts[k], tt[k]);
            bcogl::Vertex(qx[k], qy[k], qz[k]);
        }
        bcogl::End();
    }
    bcogl::Flush();
}

}  // namespace

// Draws with the current colour and no texture coordinates.
void OGLDrawHexPrism(double x, double y, double z, double r, double h) { DrawHex(x, y, z, r, h, nullptr); }

void OGLDrawTexturedHexPrism(double x, double y, double z, double r, double h, const BCOGL3D& ogl)
{
    DrawHex(x, y, z, r, h, &ogl);
}

void OGLDrawHexPrismOutline(double x, double y, double z, double r, double h)
{
    double vx[7], vy[7];
    HexCorners(x, y, r, vx, vy);
    // Top loop first, then bottom, then the six vertical edges.
    for (double level : {z + h, z}) {
        bcogl::Begin(GL_LINE_LOOP);
        for (int i = 0; i < 6; ++i)
            bcogl::Vertex(vx[i], vy[i], level);
        bcogl::End();
    }
    bcogl::Begin(GL_LINES);
    for (int i = 0; i < 6; ++i) {
        bcogl::Vertex(vx[i], vy[i], z);
        bcogl::Vertex(vx[i], vy[i], z + h);
    }
    bcogl::End();
    bcogl::Flush();
}
