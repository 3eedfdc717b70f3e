// The 3D model's slots, hooks and drawers, and the emitters of slabs (steps, step mounts,
// walls, the cylinder wall).

#include "views/view3d/model/ICOGL3DStair.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "geometry/KISpiralBanister.h"
#include "model/ProfileRecord.h"

namespace {

struct SlotDefault {
    std::uint32_t colour;
    int material;
};

// Colour and material of every slot as a new model has them.
constexpr SlotDefault kSlotDefaults[IC_OGL_SLOTS] = {
    {0x000000, 0},   // 0 none
    {0x000000, 0},   // 1 none
    {0x0000FF, -1},  // 2 highlight of the picked step
    {0x000000, -1},  // 3 wire lines
    {0xC0C0C0, -1},  // 4 steps
    {0xCC9966, -1},  // 5 beams, lateral U-channel stringers
    {0xCC9966, -1},  // 6 stringers
    {0x664C33, -1},  // 7 spindle
    {0xB4FFB4, -1},  // 8 walls
    {0x000000, 0},   // 9 none
    {0xC0C0C0, -1},  // 10 posts, base plates drawn as extrusions
    {0x247FFF, -1},  // 11 handrail
    {0xFF8080, -1},  // 12 fill panels
    {0xFF8080, -1},  // 13 bars
    {0xFF8080, -1},  // 14 booms
    {0xFF8080, -1},  // 15 foot bracket
    {0x808080, -1},  // 16 base plates of post mounts
    {0xB4B4B4, -1},  // 17 webs of side-mounted posts
    {0xC8C8C8, -1},  // 18 screws
    {0x000000, 0},   // 19 step mounts
};

// Alpha of transparent parts.
constexpr unsigned char kGlassAlpha = 32;

// Scale of the drawers' texture coordinates, per millimetre.
constexpr double kDrawerTexScale = 0.005;

}  // namespace

ICOGLGrid ICOGLGridOf(const BC3DExtrusionPath& path)
{
    ICOGLGrid g;
    if (path.m_vertices && path.GetRowCount() > 0) {
        g.rows = path.GetRowCount();
        g.cols = path.m_section_cnt;
        g.v = path.m_vertices;
    }
    return g;
}

ICOGLGrid ICOGLGridOf(const BC3DExtrusionPathVert& path)
{
    ICOGLGrid g;
    if (path.m_vertices && path.m_path_cnt > 0) {
        g.rows = path.m_path_cnt;
        g.cols = path.m_section_cnt;
        g.v = path.m_vertices;
    }
    return g;
}

ICPostMount ICPostMountOf(const ProfileRecord& plate)
{
    ICPostMount m;
    m.arrangement = plate.m_hole_pattern;
    m.width = plate.m_extra_a;
    m.depth = plate.m_b;
    m.thickness = plate.m_h;
    m.x_offset = plate.m_extra_b;
    m.y_offset = plate.m_extra_c;
    m.screw_r = plate.m_hole_d / 2.0;
    return m;
}

ICOGL3DStair::ICOGL3DStair()
    : m_extrusion_drawer(&ICOGL3DStair::DrawExtrusionPlain),
      m_vert_extrusion_drawer(&ICOGL3DStair::DrawExtrusionPlain),
      m_edge_tube_drawer(&ICOGL3DStair::DrawEdgeTubePlain),
      m_gl(&ICOGLDefaultCalls())
{
    for (int s = 0; s < IC_OGL_SLOTS; ++s) {
        m_colors[s] = kSlotDefaults[s].colour;
        m_materials[s] = kSlotDefaults[s].material;
    }
}

// ---------------------------------------------------------------------------------------------
// Slots and hooks

int ICOGL3DStair::SlotTexture(int slot) const
{
    // Materials come from settings and project files: only the loaded textures bind.
    const int m = m_materials[slot];
    return m >= 0 && m < BC_OGL_TEXTURES ? m : -1;
}

bool ICOGL3DStair::SlotTransparent(int slot) const
{
    const int m = m_materials[slot];
    return m < 0 && m != -1;
}

void ICOGL3DStair::BindTexture(int material)
{
    if (m_ogl && material >= 0 && material < BC_OGL_TEXTURES)
        m_gl->bind_texture(static_cast<unsigned>(std::max(m_ogl->m_materials[material].m_texture_name, 0)));
    m_extrusion_drawer = &ICOGL3DStair::DrawExtrusionTextured;
    m_vert_extrusion_drawer = &ICOGL3DStair::DrawVertExtrusionTextured;
    m_edge_tube_drawer = &ICOGL3DStair::DrawEdgeTubeTextured;
}

void ICOGL3DStair::UseUntexturedDrawers()
{
    m_extrusion_drawer = &ICOGL3DStair::DrawExtrusionPlain;
    m_vert_extrusion_drawer = &ICOGL3DStair::DrawExtrusionPlain;
    m_edge_tube_drawer = &ICOGL3DStair::DrawEdgeTubePlain;
}

void ICOGL3DStair::BeginSlot(int slot)
{
    const int t = SlotTexture(slot);
    if (t >= 0)
        BindTexture(t);
    else
        UseUntexturedDrawers();
}

void ICOGL3DStair::DrawSlotExtrusion(int slot, std::uint32_t colour, const BC3DExtrusionPath& path, int render)
{
    BeginSlot(slot);
    (this->*m_extrusion_drawer)(ICOGLGridOf(path), colour, render);
    UseUntexturedDrawers();
}

void ICOGL3DStair::Colour(std::uint32_t c, unsigned char alpha)
{
    m_gl->colour(static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                 static_cast<unsigned char>((c >> 16) & 0xFF), alpha);
}

void ICOGL3DStair::Normal(const BC3DPoint& a, const BC3DPoint& b, const BC3DPoint& c)
{
    const BC3DPoint u(a.x - b.x, a.y - b.y, a.z - b.z), v(b.x - c.x, b.y - c.y, b.z - c.z);
    m_gl->normal(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

// ---------------------------------------------------------------------------------------------
// Drawers

namespace {

// Which side of a grid closed round its columns is its outside: GL_BACK when every face turns
// its front (counter-clockwise side) away from the axis through its rows' centres, GL_FRONT
// when every face turns it towards the axis, else 0. Seen from outside, the faces of a tube
// whose culled side (GL_BACK or GL_FRONT) the viewer sees lie behind its others.
unsigned HiddenSide(const ICOGLGrid& g)
{
    if (g.cols < 3 || g.rows < 2)
        return 0;
    int out = 0, in = 0;
    std::vector<BC3DPoint> centre(static_cast<std::size_t>(g.rows));
    for (int r = 0; r < g.rows; ++r) {
        BC3DPoint c(0.0, 0.0, 0.0);
        for (int k = 0; k < g.cols; ++k) {
            const BC3DPoint& p = g.v[r * g.cols + k];
            c.x += p.x, c.y += p.y, c.z += p.z;
        }
        centre[static_cast<std::size_t>(r)] = BC3DPoint(c.x / g.cols, c.y / g.cols, c.z / g.cols);
    }
    for (int r = 0; r + 1 < g.rows; ++r) {
        const BC3DPoint& c0 = centre[static_cast<std::size_t>(r)];
        const BC3DPoint& c1 = centre[static_cast<std::size_t>(r) + 1];
        for (int c = 0; c < g.cols; ++c) {
            const int d = (c + 1) % g.cols;
            const BC3DPoint& a = g.v[r * g.cols + c];
            const BC3DPoint& b = g.v[r * g.cols + d];
            const BC3DPoint& e = g.v[(r + 1) * g.cols + d];
            const BC3DPoint& f = g.v[(r + 1) * g.cols + c];
            const BC3DPoint u(b.x - a.x, b.y - a.y, b.z - a.z), v(e.x - b.x, e.y - b.y, e.z - b.z);
            const BC3DPoint n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
            const BC3DPoint m((a.x + b.x + e.x + f.x) / 4.0 - (c0.x + c1.x) / 2.0,
                              (a.y + b.y + e.y + f.y) / 4.0 - (c0.y + c1.y) / 2.0,
                              (a.z + b.z + e.z + f.z) / 4.0 - (c0.z + c1.z) / 2.0);
            const double dot = n.x * m.x + n.y * m.y + n.z * m.z;
            if (dot > 0.0)
                ++out;
            else if (dot < 0.0)
                ++in;
            if (out > 0 && in > 0)
                return 0;
        }
    }
    return out > 0 && in == 0 ? GL_BACK : in > 0 && out == 0 ? GL_FRONT : 0;
}

}  // namespace

void ICOGL3DStair::GridQuads(const ICOGLGrid& g, bool textured)
{
    // A tube seen from outside hides its back faces behind its front ones: they are culled
    // but within its end rows, where the open end may show them.
    const unsigned hidden = g.rows > 3 ? HiddenSide(g) : 0;
    auto rows = [&](int from, int to) {
        m_gl->begin(GL_QUADS);
        for (int r = from; r < to; ++r) {
            for (int c = 0; c < g.cols; ++c) {
                const int d = (c + 1) % g.cols;
                const BC3DPoint q[4] = {g.v[r * g.cols + c], g.v[r * g.cols + d], g.v[(r + 1) * g.cols + d],
                                        g.v[(r + 1) * g.cols + c]};
                Normal(q[0], q[1], q[2]);
                if (textured) {
                    const double x[4] = {q[0].x, q[1].x, q[2].x, q[3].x};
                    const double y[4] = {q[0].y, q[1].y, q[2].y, q[3].y};
                    const double z[4] = {q[0].z, q[1].z, q[2].z, q[3].z};
                    const double* st = CalcTrapezoidTexCoords(kDrawerTexScale, x, y, z);
                    for (int k = 0; k < 4; ++k) {
                        m_gl->tex_coord(st[2 * k], st[2 * k + 1]);
                        Vertex(q[k]);
                    }
                } else {
                    for (const BC3DPoint& p : q)
                        Vertex(p);
                }
            }
        }
        m_gl->end();
    };
    if (hidden == 0) {
        rows(0, g.rows - 1);
        return;
    }
    rows(0, 1);
    m_gl->enable(GL_CULL_FACE);
    m_gl->cull_face(hidden);
    rows(1, g.rows - 2);
    m_gl->disable(GL_CULL_FACE);
    rows(g.rows - 2, g.rows - 1);
}

namespace {

// Lines that lie closer together on the screen than this merge into one band of pixels.
constexpr double kMergingPixels = 1.0;

// The longest chord of the grid's rows between columns `step` apart, from a column that is a
// multiple of `step`.
double Chord(const ICOGLGrid& g, int step)
{
    double longest = 0.0;  // squared
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; c += step) {
            const BC3DPoint& a = g.v[r * g.cols + c];
            const BC3DPoint& b = g.v[r * g.cols + (c + step) % g.cols];
            const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
            longest = std::max(longest, dx * dx + dy * dy + dz * dz);
        }
    return std::sqrt(longest);
}

}  // namespace

bool ICOGL3DStair::LinesNeeded(double pixels)
{
    return !m_gl->line_detail || m_gl->line_detail(pixels) != 0;
}

void ICOGL3DStair::GridWire(const ICOGLGrid& g, bool faces_drawn)
{
    Colour(m_wire_color);
    // With its faces drawn, a tube hides the lines on its far side: each line tells the faces
    // beside it, so that a frame may leave out those whose faces both turn away from the
    // viewer. Not within the end rows, where the open end may show them (as with the faces).
    const unsigned hidden = faces_drawn && m_gl->line_faces && g.rows > 3 ? HiddenSide(g) : 0;
    std::vector<BC3DPoint> outward;
    if (hidden) {
        const double sign = hidden == GL_BACK ? 1.0 : -1.0;
        outward.resize(static_cast<std::size_t>((g.rows - 1) * g.cols));
        for (int r = 0; r + 1 < g.rows; ++r)
            for (int c = 0; c < g.cols; ++c) {
                const BC3DPoint& a = g.v[r * g.cols + c];
                const BC3DPoint& b = g.v[r * g.cols + (c + 1) % g.cols];
                const BC3DPoint& e = g.v[(r + 1) * g.cols + (c + 1) % g.cols];
                const BC3DPoint u(b.x - a.x, b.y - a.y, b.z - a.z), v(e.x - b.x, e.y - b.y, e.z - b.z);
                outward[static_cast<std::size_t>(r * g.cols + c)] =
                    BC3DPoint(sign * (u.y * v.z - u.z * v.y), sign * (u.z * v.x - u.x * v.z),
                              sign * (u.x * v.y - u.y * v.x));
            }
    }
    // The faces beside the next segment: faces (r1, c1) and (r2, c2), rows of faces counted
    // between rows of vertices.
    auto beside = [&](int r1, int c1, int r2, int c2) {
        const BC3DPoint& a = outward[static_cast<std::size_t>(r1 * g.cols + c1)];
        const BC3DPoint& b = outward[static_cast<std::size_t>(r2 * g.cols + c2)];
        const double na[3] = {a.x, a.y, a.z}, nb[3] = {b.x, b.y, b.z};
        m_gl->line_faces(na, nb);
    };
    auto rings = [&](int from, int to) {
        for (int r = from; r < to; ++r)
            for (int c = 0; c < g.cols; ++c) {
                if (hidden && r >= 2 && r < g.rows - 2)
                    beside(r - 1, c, r, c);
                Vertex(g.v[r * g.cols + c]);
                Vertex(g.v[r * g.cols + (c + 1) % g.cols]);
            }
    };
    // The lines along the grid at columns first, first + step, ...
    auto along = [&](int first, int step) {
        for (int r = 0; r + 1 < g.rows; ++r)
            for (int c = first; c < g.cols; c += step) {
                if (hidden && r >= 1 && r < g.rows - 2)
                    beside(r, (c + g.cols - 1) % g.cols, r, c);
                Vertex(g.v[r * g.cols + c]);
                Vertex(g.v[(r + 1) * g.cols + c]);
            }
    };
    // The lines along a tube lie a chord of its section apart. Where that chord spans less
    // than a pixel on the screen they merge into one band, which every other line (or every
    // fourth) covers as well, with the rings between the ends inside it. So each line says
    // from which scale it is needed; every coarsest-th line along the tube and the end rings
    // are always drawn.
    int coarsest = 1;
    while (g.cols % (2 * coarsest) == 0 && g.cols / (2 * coarsest) >= 4)
        coarsest *= 2;
    if (coarsest == 1) {
        m_gl->begin(GL_LINES);
        rings(0, g.rows);
        along(0, 1);
        m_gl->end();
        return;
    }
    auto need = [&](int step) {
        if (!m_gl->line_detail)
            return 0.0;
        const double chord = Chord(g, step);
        return chord > 0.0 ? kMergingPixels / chord : 0.0;
    };
    m_gl->begin(GL_LINES);
    rings(0, 1);
    rings(std::max(g.rows - 1, 1), g.rows);
    along(0, coarsest);
    m_gl->end();
    // Columns k, 3k, 5k, ... are needed where the lines 2k apart would no longer merge.
    for (int k = coarsest / 2; k >= 1; k /= 2)
        if (LinesNeeded(need(2 * k))) {
            m_gl->begin(GL_LINES);
            along(k, 2 * k);
            m_gl->end();
        }
    if (g.rows > 2 && LinesNeeded(need(2))) {
        m_gl->begin(GL_LINES);
        rings(1, g.rows - 1);
        m_gl->end();
    }
    LinesNeeded(0.0);
}

void ICOGL3DStair::DrawExtrusionPlain(const ICOGLGrid& grid, std::uint32_t colour, int render)
{
    if (render == 0 || !grid.v || grid.cols < 2)
        return;
    if (render & 2) {
        Colour(colour);
        GridQuads(grid, false);
    }
    if (render & 1)
        GridWire(grid, (render & 2) != 0);
}

void ICOGL3DStair::DrawExtrusionTextured(const ICOGLGrid& grid, std::uint32_t /*colour*/, int render)
{
    if (render == 0 || !grid.v || grid.cols < 2)
        return;
    if (render & 2) {
        m_gl->colour(255, 255, 255, 255);
        m_gl->enable(GL_TEXTURE_2D);
        GridQuads(grid, true);
        m_gl->disable(GL_TEXTURE_2D);
    }
    if (render & 1)
        GridWire(grid, (render & 2) != 0);
}

void ICOGL3DStair::DrawVertExtrusionTextured(const ICOGLGrid& grid, std::uint32_t colour, int render)
{
    DrawExtrusionTextured(grid, colour, render);
}

void ICOGL3DStair::DrawEdgeTubePlain(const ICOGLGrid& grid, std::uint32_t colour, int render)
{
    DrawExtrusionPlain(grid, colour, render);
    m_gl->flush();
}

void ICOGL3DStair::DrawEdgeTubeTextured(const ICOGLGrid& grid, std::uint32_t colour, int render)
{
    DrawExtrusionTextured(grid, colour, render);
    m_gl->flush();
}

// ---------------------------------------------------------------------------------------------
// Steps and step mounts

void ICOGL3DStair::DrawStep(int i, const double* a, int na, int direction, int render, double top, double bottom,
                            const double* b, int nb)
{
    if ((render == 0 && !m_pick_enabled) || !a || !b || na < 1 || nb < 1 || na + nb < 3)
        return;
    int texture = -1;
    bool glass = false;
    if (m_pick_enabled) {
        render |= 2;
        if (m_id_pass) {
            m_gl->colour(4, static_cast<unsigned char>(i & 0xFF), 0, 255);
        } else {
            const bool hot = m_highlight[0] == 4 && m_highlight[1] == (i & 0xFF) && m_highlight[2] == 0;
            Colour(m_colors[hot ? IC_SLOT_HIGHLIGHT : IC_SLOT_STEPS]);
        }
    } else {
        texture = SlotTexture(IC_SLOT_STEPS);
        glass = texture < 0 && SlotTransparent(IC_SLOT_STEPS);
    }
    // The two edges in face order.
    const double* p = direction < 1 ? a : b;
    const double* q = direction < 1 ? b : a;
    const int np = direction < 1 ? na : nb;
    const int nq = direction < 1 ? nb : na;
    const double ox = a[0], oy = a[1];
    double ux = b[0] - a[0], uy = b[1] - a[1];
    const double ul = std::hypot(ux, uy);
    if (ul > 1e-9) {
        ux /= ul;
        uy /= ul;
    } else {
        ux = 1.0;
        uy = 0.0;
    }
    const double su = m_ogl ? m_ogl->m_tex_scale_u : kDrawerTexScale;
    const double sv = m_ogl ? m_ogl->m_tex_scale_v : kDrawerTexScale;
    auto vtx = [&](const double* e, int k, double z) {
        if (texture >= 0) {
            const double dx = e[2 * k] - ox, dy = e[2 * k + 1] - oy;
            m_gl->tex_coord(su * (dx * ux + dy * uy), sv * (-dx * uy + dy * ux));
        }
        m_gl->vertex(e[2 * k], e[2 * k + 1], z);
    };

    if (render & 2) {
        if (!m_pick_enabled) {
            if (texture >= 0) {
                m_gl->colour(255, 255, 255, 255);
                m_gl->enable(GL_TEXTURE_2D);
                m_gl->bind_texture(static_cast<unsigned>(
                    m_ogl ? std::max(m_ogl->m_materials[texture].m_texture_name, 0) : 0));
            } else if (glass) {
                Colour(m_colors[IC_SLOT_STEPS], kGlassAlpha);
                m_gl->enable(GL_BLEND);
                m_gl->blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                Colour(m_colors[IC_SLOT_STEPS]);
            }
        }
        const int m = std::min(np, nq);
        for (int level = 0; level < 2; ++level) {
            const double z = level == 0 ? top : bottom;
            m_gl->normal(0.0, 0.0, level == 0 ? 1.0 : -1.0);
            m_gl->begin(GL_QUADS);
            for (int k = 0; k + 1 < m; ++k) {
                vtx(p, k, z);
                vtx(p, k + 1, z);
                vtx(q, k + 1, z);
                vtx(q, k, z);
            }
            m_gl->end();
            if (np != nq) {
                // The extra points of the longer edge fan to the last point of the shorter.
                const double* l = np > nq ? p : q;
                const double* s = np > nq ? q : p;
                const int nl = std::max(np, nq), ns = m;
                m_gl->begin(GL_TRIANGLES);
                for (int k = ns - 1; k + 1 < nl; ++k) {
                    vtx(l, k, z);
                    vtx(l, k + 1, z);
                    vtx(s, ns - 1, z);
                }
                m_gl->end();
            }
        }
        // Side faces: every segment of both edges, and the two ends.
        auto side = [&](const double* e1, int k1, const double* e2, int k2) {
            const double dx = e2[2 * k2] - e1[2 * k1], dy = e2[2 * k2 + 1] - e1[2 * k1 + 1];
            m_gl->normal(dy, -dx, 0.0);
            vtx(e1, k1, bottom);
            vtx(e2, k2, bottom);
            vtx(e2, k2, top);
            vtx(e1, k1, top);
        };
        m_gl->begin(GL_QUADS);
        for (int k = 0; k + 1 < np; ++k)
            side(p, k, p, k + 1);
        for (int k = 0; k + 1 < nq; ++k)
            side(q, k + 1, q, k);
        side(q, 0, p, 0);
        side(p, np - 1, q, nq - 1);
        m_gl->end();
        if (texture >= 0)
            m_gl->disable(GL_TEXTURE_2D);
        if (glass)
            m_gl->disable(GL_BLEND);
    }
    if ((render & 1) && !m_id_pass) {
        Colour(m_wire_color);
        for (double z : {top, bottom}) {
            m_gl->begin(GL_LINE_LOOP);
            for (int k = 0; k < np; ++k)
                m_gl->vertex(p[2 * k], p[2 * k + 1], z);
            for (int k = nq - 1; k >= 0; --k)
                m_gl->vertex(q[2 * k], q[2 * k + 1], z);
            m_gl->end();
        }
        m_gl->begin(GL_LINES);
        for (const double* e : {p, q})
            for (int k = 0, n = e == p ? np : nq; k < n; ++k) {
                m_gl->vertex(e[2 * k], e[2 * k + 1], bottom);
                m_gl->vertex(e[2 * k], e[2 * k + 1], top);
            }
        m_gl->end();
    }
}

void ICOGL3DStair::DrawStepMount(int render, double top, double bottom, const BCLine& line1, const BCLine& line2)
{
    if (render == 0 && !m_pick_enabled)
        return;
    if (m_pick_enabled)
        render |= 2;
    // Plan corners: the first line forward, the second backward.
    const double cx[4] = {line1.m_x1, line1.m_x2, line2.m_x2, line2.m_x1};
    const double cy[4] = {line1.m_y1, line1.m_y2, line2.m_y2, line2.m_y1};
    const int texture = m_pick_enabled ? -1 : SlotTexture(IC_SLOT_STEP_MOUNTS);
    const double su = m_ogl ? m_ogl->m_tex_scale_u : kDrawerTexScale;
    const double sv = m_ogl ? m_ogl->m_tex_scale_v : kDrawerTexScale;
    if (render & 2) {
        if (texture >= 0) {
            m_gl->colour(255, 255, 255, 255);
            m_gl->enable(GL_TEXTURE_2D);
            m_gl->bind_texture(
                static_cast<unsigned>(m_ogl ? std::max(m_ogl->m_materials[texture].m_texture_name, 0) : 0));
        } else {
            Colour(m_colors[IC_SLOT_STEP_MOUNTS]);
        }
        // Counter-clockwise corners seen from above, whatever order the lines come in.
        double area = 0.0;
        for (int k = 0; k < 4; ++k)
            area += cx[k] * cy[(k + 1) % 4] - cx[(k + 1) % 4] * cy[k];
        int o[4] = {0, 1, 2, 3};
        if (area < 0.0)
            std::swap(o[1], o[3]);
        auto v = [&](int k, double z, double s, double t) {
            if (texture >= 0)
                m_gl->tex_coord(s, t);
            m_gl->vertex(cx[k], cy[k], z);
        };
        m_gl->begin(GL_QUADS);
        m_gl->normal(0.0, 0.0, 1.0);
        for (int k = 0; k < 4; ++k)
            v(o[k], top, su * cx[o[k]], sv * cy[o[k]]);
        m_gl->normal(0.0, 0.0, -1.0);
        for (int k = 3; k >= 0; --k)
            v(o[k], bottom, su * cx[o[k]], sv * cy[o[k]]);
        for (int k = 0; k < 4; ++k) {
            const int a = o[k], b = o[(k + 1) % 4];
            const double len = std::hypot(cx[b] - cx[a], cy[b] - cy[a]);
            m_gl->normal(cy[b] - cy[a], -(cx[b] - cx[a]), 0.0);
            v(a, bottom, 0.0, 0.0);
            v(b, bottom, su * len, 0.0);
            v(b, top, su * len, sv * (top - bottom));
            v(a, top, 0.0, sv * (top - bottom));
        }
        m_gl->end();
        if (texture >= 0)
            m_gl->disable(GL_TEXTURE_2D);
    }
    if ((render & 1) && !m_id_pass) {
        Colour(m_colors[IC_SLOT_WIRE]);
        for (double z : {top, bottom}) {
            m_gl->begin(GL_LINE_LOOP);
            for (int k = 0; k < 4; ++k)
                m_gl->vertex(cx[k], cy[k], z);
            m_gl->end();
        }
        m_gl->begin(GL_LINES);
        for (int k = 0; k < 4; ++k) {
            m_gl->vertex(cx[k], cy[k], bottom);
            m_gl->vertex(cx[k], cy[k], top);
        }
        m_gl->end();
    }
}

// ---------------------------------------------------------------------------------------------
// Walls

void ICOGL3DStair::DrawWalls(int count, int direction, double height, const BCLine* walls)
{
    if (!walls || count <= 0)
        return;
    m_gl->enable(GL_CULL_FACE);
    m_gl->cull_face(GL_BACK);
    const int texture = SlotTexture(IC_SLOT_WALLS);
    if (texture >= 0) {
        m_gl->colour(255, 255, 255, 255);
        m_gl->enable(GL_TEXTURE_2D);
        m_gl->bind_texture(static_cast<unsigned>(m_ogl ? std::max(m_ogl->m_materials[texture].m_texture_name, 0) : 0));
    } else {
        Colour(m_colors[IC_SLOT_WALLS]);
    }
    const double s = m_ogl ? m_ogl->m_tex_scale_u : kDrawerTexScale;
    const double t = m_ogl ? m_ogl->m_tex_scale_v : kDrawerTexScale;
    m_gl->begin(GL_QUADS);
    for (int w = 0; w < count && w < 3; ++w) {
        const BCLine& l = walls[w];
        double x0 = l.m_x1, y0 = l.m_y1, x1 = l.m_x2, y1 = l.m_y2;
        if (direction >= 0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const double len = std::hypot(x1 - x0, y1 - y0);
        m_gl->normal(y1 - y0, -(x1 - x0), 0.0);
        const double tc[4][2] = {{0.0, 0.0}, {0.0, t * height}, {s * len, t * height}, {s * len, 0.0}};
        const double pt[4][3] = {{x0, y0, 0.0}, {x0, y0, height}, {x1, y1, height}, {x1, y1, 0.0}};
        for (int k = 0; k < 4; ++k) {
            if (texture >= 0)
                m_gl->tex_coord(tc[k][0], tc[k][1]);
            m_gl->vertex(pt[k][0], pt[k][1], pt[k][2]);
        }
    }
    m_gl->end();
    if (texture >= 0)
        m_gl->disable(GL_TEXTURE_2D);
    m_gl->disable(GL_CULL_FACE);
}

void ICOGL3DStair::DrawCylinderWall(std::uint32_t colour, int render, double cx, double cy, double r, double z0,
                                    double z1)
{
    constexpr int kSegments = 20;
    double x[kSegments + 1], y[kSegments + 1];
    for (int k = 0; k <= kSegments; ++k) {
        const double a = 2.0 * std::numbers::pi * k / kSegments;
        x[k] = cx + r * std::sin(a);
        y[k] = cy + r * std::cos(a);
    }
    if (render & 2) {
        Colour(colour);
        m_gl->begin(GL_QUADS);
        for (int k = 0; k < kSegments; ++k) {
            const double mx = (x[k] + x[k + 1]) / 2.0 - cx, my = (y[k] + y[k + 1]) / 2.0 - cy;
            m_gl->normal(mx, my, 0.0);
            m_gl->vertex(x[k], y[k], z0);
            m_gl->vertex(x[k], y[k], z1);
            m_gl->vertex(x[k + 1], y[k + 1], z1);
            m_gl->vertex(x[k + 1], y[k + 1], z0);
        }
        m_gl->end();
    }
    if (render & 1) {
        Colour(m_colors[IC_SLOT_WIRE]);
        m_gl->begin(GL_LINES);
        for (int k = 0; k < kSegments; ++k) {
            m_gl->vertex(x[k], y[k], z0);
            m_gl->vertex(x[k], y[k], z1);
        }
        m_gl->end();
        for (double z : {z0, z1}) {
            m_gl->begin(GL_LINE_LOOP);
            for (int k = 0; k < kSegments; ++k)
                m_gl->vertex(x[k], y[k], z);
            m_gl->end();
        }
    }
    m_gl->flush();
}
