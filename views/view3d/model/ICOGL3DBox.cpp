/*
 * Measures a stair by running the 3D model's drawing code against a call table whose only effect
 * is to grow a box. Vertex, solid, box, prism and circle calls add points. Each point is mapped by
 * the top of a private matrix stack, which push, pop, translate and rotate update as OpenGL would;
 * the other calls do nothing. ICOGL3DMeasure puts this table, cleared picking flags and, if the
 * model has none, a device of its own into the model, runs the draw with the faces flag, then
 * restores all of them. The box and the stack live in one global Measure, so a nested call is
 * refused.
 */
#include "views/view3d/model/ICOGL3DBox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "foundation/geometry/BC3DMatrix.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "views/view3d/model/ICOGL3DStair.h"

void ICOGL3DBox::Add(double x, double y, double z)
{
    // Each axis is compared on its own; from the ±1e300 start, the first point sets both min and
    // max.
    min.x = std::min(min.x, x);
    min.y = std::min(min.y, y);
    min.z = std::min(min.z, z);
    max.x = std::max(max.x, x);
    max.y = std::max(max.y, y);
    max.z = std::max(max.z, z);
}

namespace {

// The model-view matrix as OpenGL keeps it: p' = m p, a call multiplies on the right.
struct Affine {
    // Rows of a 3x4 affine matrix; the fourth row is implied as 0 0 0 1.
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    // With that implied row, n's translation goes through this matrix's linear part, and this
    // matrix's own translation is added once. Example: this translates by (5,0,0) and n by
    // (0,2,0), so r's translation is (5,2,0).
    void Apply(const Affine& n)  // this = this * n
    {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * n.m[0][j] + m[i][1] * n.m[1][j] + m[i][2] * n.m[2][j] + (j == 3 ? m[i][3] : 0.0);
        *this = r;
    }
};

// One measurement at a time: the call table holds plain functions.
struct Measure {
    ICOGL3DBox box;
    // Starts with one identity; PopMatrix never removes this bottom entry.
    std::vector<Affine> stack{Affine()};
};

// The frame as the bottom of the matrix stack.
Affine AffineOf(const BC3DMatrix& f)
{
    Affine a;
    // Only the first three rows of the frame are taken, as an affine map.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            a.m[i][j] = f.m[i][j];
    return a;
}
// Non-null only while ICOGL3DMeasure's draw runs; the plain functions of the table reach the box
// through it.
Measure* g_measure = nullptr;

void Add(double x, double y, double z)
{
    // Each vertex is mapped by the current top of the stack, so the transforms the model set for
    // its mounts place it as it would be drawn.
    const Affine& a = g_measure->stack.back();
    g_measure->box.Add(a.m[0][0] * x + a.m[0][1] * y + a.m[0][2] * z + a.m[0][3],
                       a.m[1][0] * x + a.m[1][1] * y + a.m[1][2] * z + a.m[1][3],
                       a.m[2][0] * x + a.m[2][1] * y + a.m[2][2] * z + a.m[2][3]);
}

// Only positions count: begin, end, normals, colours, textures and state calls do nothing.
void Begin(unsigned) {}
void End() {}
void Normal(double, double, double) {}
void Colour(unsigned char, unsigned char, unsigned char, unsigned char) {}
void TexCoord(double, double) {}
void Enable(unsigned) {}
void Disable(unsigned) {}
// Reports every capability as off.
int IsEnabled(unsigned) { return 0; }
void BlendFunc(unsigned, unsigned) {}
void CullFace(unsigned) {}
void BindTexture(unsigned) {}
void Flush() {}

void PushMatrix() { g_measure->stack.push_back(g_measure->stack.back()); }
void PopMatrix()
{
    // An unbalanced pop leaves the frame at the bottom in place.
    if (g_measure->stack.size() > 1)
        g_measure->stack.pop_back();
}
void Translate(double x, double y, double z)
{
    Affine t;
    t.m[0][3] = x, t.m[1][3] = y, t.m[2][3] = z;
    g_measure->stack.back().Apply(t);
}
void Rotate(double degrees, double x, double y, double z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    // A zero axis leaves the matrix as it was instead of dividing by zero.
    if (len == 0.0)
        return;
    x /= len, y /= len, z /= len;
    // This is the axis-angle matrix as glRotate builds it. Example: 90 degrees about z gives c = 0
    // and s = 1, so (1,0,0) maps to (0,1,0).
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a), k = 1.0 - c;
    Affine r;
    r.m[0][0] = x * x * k + c, r.m[0][1] = x * y * k - z * s, r.m[0][2] = x * z * k + y * s;
    r.m[1][0] = y * x * k + z * s, r.m[1][1] = y * y * k + c, r.m[1][2] = y * z * k - x * s;
    r.m[2][0] = z * x * k - y * s, r.m[2][1] = z * y * k + x * s, r.m[2][2] = z * z * k + c;
    g_measure->stack.back().Apply(r);
}

// The device's solid between two outlines (records of x, y, z, w): the second side is drawn at
// the heights of the first; nothing for fewer than one point a side.
int OutlineSolid(BCOGL3D&, const double* u1, const double* u2, int nu, const double* l2, const double* l1, int nl,
                 std::uint32_t, int, int flags)
{
    // Needs one of the two low flag bits and at least one full record on each side; nu and nl
    // count doubles, four for each point.
    if (!(flags & 3) || !u1 || !u2 || !l1 || !l2 || nu < 4 || nl < 4)
        return 0;
    // nu / 4 drops a partial record at the end.
    for (int i = 0; i < nu / 4; ++i) {
        Add(u1[4 * i], u1[4 * i + 1], u1[4 * i + 2]);
        Add(u2[4 * i], u2[4 * i + 1], u1[4 * i + 2]);
    }
    for (int i = 0; i < nl / 4; ++i) {
        Add(l1[4 * i], l1[4 * i + 1], l1[4 * i + 2]);
        Add(l2[4 * i], l2[4 * i + 1], l1[4 * i + 2]);
    }
    return 0;
}
// A box centred on (x, y) in plan, from z up by height.
void Box(double x, double y, double z, double width, double depth, double height)
{
    // Bit 0 of i picks the x side, bit 1 the y side and bit 2 the top, giving the 8 corners.
    for (int i = 0; i < 8; ++i)
        Add(i & 1 ? x + width / 2 : x - width / 2, i & 2 ? y + depth / 2 : y - depth / 2, i & 4 ? z + height : z);
}
void TexturedBox(double x, double y, double z, double width, double depth, double height, const BCOGL3D&)
{
    Box(x, y, z, width, depth, height);
}
// The corners of the device's hexagonal prism.
void HexPrism(double x, double y, double z, double r, double h)
{
    // g is the apothem. Example: r 10 gives g ≈ 8.66 and corners at x−10, x−5, x+5 and x+10.
    const double g = r * std::sqrt(3.0) / 2.0;
    const double cx[6] = {x - r, x - r / 2, x + r / 2, x + r, x + r / 2, x - r / 2};
    const double cy[6] = {y, y - g, y - g, y, y + g, y + g};
    for (int i = 0; i < 6; ++i) {
        Add(cx[i], cy[i], z);
        Add(cx[i], cy[i], z + h);
    }
}
void TexturedHexPrism(double x, double y, double z, double r, double h, const BCOGL3D&) { HexPrism(x, y, z, r, h); }
// The device's circle: 120 chords.
void Circle(double x, double y, double r, double z)
{
    // The angles step by 3 degrees, so the extremes at 0, 90, 180 and 270 degrees are among the
    // points and the box holds the whole circle.
    for (int i = 0; i < 120; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 120.0;
        Add(x + r * std::sin(a), y + r * std::cos(a), z);
    }
}

// The order must match ICOGLCalls' fields. The outline variants measure as their solids, and line
// detail and line faces are left null.
const ICOGLCalls kMeasure = {Begin,        End,         Add,        Normal,      Colour,     TexCoord,  Enable,
                             Disable,      IsEnabled,   BlendFunc,  CullFace,    BindTexture, PushMatrix, PopMatrix,
                             Translate,    Rotate,      Flush,      OutlineSolid, Box,        TexturedBox, Box,
                             HexPrism,     TexturedHexPrism, HexPrism, Circle,
                             nullptr,      nullptr};  // every line: the box takes the faces only

}  // namespace

ICOGL3DBox ICOGL3DMeasure(ICOGL3DStair& model, const std::function<void(int render)>& draw, const BC3DMatrix* frame)
{
    // A call made during a measurement gets an empty box instead of replacing the global state.
    if (g_measure)
        return {};
    Measure measure;
    if (frame)
        measure.stack.back() = AffineOf(*frame);
    std::unique_ptr<BCOGL3D> own;
    BCOGL3D* const device = model.m_ogl;
    if (!device) {
        // The model's solids take a device; this temporary one is freed on return, after the
        // model's pointer is restored.
        own = std::make_unique<BCOGL3D>();
        model.m_ogl = own.get();
    }
    const ICOGLCalls* const calls = model.m_gl;
    const int pick = model.m_pick_enabled, id_pass = model.m_id_pass;
    model.m_gl = &kMeasure;
    // Picking and the identification pass are switched off so the draw takes its ordinary path.
    model.m_pick_enabled = model.m_id_pass = 0;
    g_measure = &measure;
    draw(2);  // faces: they hold every vertex the wire lines join
    g_measure = nullptr;
    model.m_gl = calls;
    model.m_pick_enabled = pick;
    model.m_id_pass = id_pass;
    model.m_ogl = device;
    return measure.box;
}

ICOGL3DBox ICOGL3DStairBox(ICOGL3DStair& model, const ACStair* stair, int mask, const BC3DMatrix* frame)
{
    // Without a stair the box is empty and the model is not run.
    if (!stair)
        return {};
    return ICOGL3DMeasure(model, [&](int render) { model.DrawStair(stair, mask, render); }, frame);
}

ICOGL3DBox ICOGL3DStairBox(ICOGL3DStair& model, const ACRectStair* stair, int mask, const BC3DMatrix* frame)
{
    if (!stair)
        return {};
    return ICOGL3DMeasure(model, [&](int render) { model.DrawRectStair(stair, mask, render); }, frame);
}

ICOGL3DBox ICOGL3DStairBox(ICOGL3DStair& model, const ACSpiralStair* stair, int mask, const BC3DMatrix* frame)
{
    if (!stair)
        return {};
    return ICOGL3DMeasure(model, [&](int render) { model.DrawSpiralStair(stair, mask, render); }, frame);
}
