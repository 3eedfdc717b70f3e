#include "views/view3d/model/ICOGL3DCache.h"

#include <GL/gl.h>

#include <cstring>

ICOGL3DFrameKey ICOGL3DFrameKeyOf(ICOGL3DStair& model, int kind, const void* stair, unsigned revision, int mask,
                                  int render)
{
    ICOGL3DFrameKey k;
    k.stair = stair;
    k.kind = kind;
    k.revision = revision;
    k.mask = mask;
    k.render = render;
    k.pick = model.m_pick_enabled;
    k.id_pass = model.m_id_pass;
    // Transparent fill panels draw their preview unlit and then restore the lighting they found.
    k.lit = model.m_gl->is_enabled(GL_LIGHTING);
    // The hover highlight colours the frame's steps only.
    if (model.m_pick_enabled && !model.m_id_pass)
        std::memcpy(k.highlight.data(), model.m_highlight, k.highlight.size());
    std::memcpy(k.colours.data(), model.m_colors, sizeof(model.m_colors));
    std::memcpy(k.materials.data(), model.m_materials, sizeof(model.m_materials));
    k.wire = model.m_wire_color;
    if (const BCOGL3D* ogl = model.m_ogl) {
        k.display_options = ogl->m_display_options;
        std::memcpy(k.device_materials.data(), ogl->m_materials, sizeof(ogl->m_materials));
        k.tex_scale_u = ogl->m_tex_scale_u;
        k.tex_scale_v = ogl->m_tex_scale_v;
        k.device_wire = ogl->m_wire_colour;
    }
    return k;
}

namespace {

// The compile in progress: the model's own table, the lists made so far and the vertices of
// the current piece.
struct Compile {
    const ICOGLCalls* calls = nullptr;
    std::vector<unsigned>* lists = nullptr;
    long vertices = 0;
    long primitives = 0;
    bool inside = false;  // between begin and end
    bool failed = false;
};
Compile* g_compile = nullptr;

// A new piece when the current one is full; only between primitives.
void Cut(long coming)
{
    Compile& c = *g_compile;
    if (c.inside || c.failed || c.vertices == 0 ||
        (c.vertices + coming <= ICOGL3DCache::kPieceVertices && c.primitives < ICOGL3DCache::kPiecePrimitives)) {
        c.vertices += coming;
        ++c.primitives;
        return;
    }
    const unsigned list = glGenLists(1);
    if (list == 0) {
        c.failed = true;
        c.vertices += coming;
        return;
    }
    glEndList();
    c.lists->push_back(list);
    glNewList(list, GL_COMPILE);
    c.vertices = coming;
    c.primitives = 1;
}

const ICOGLCalls& C() { return *g_compile->calls; }

void Begin(unsigned mode)
{
    Cut(0);
    g_compile->inside = true;
    C().begin(mode);
}
void End()
{
    C().end();
    g_compile->inside = false;
}
void Vertex(double x, double y, double z)
{
    ++g_compile->vertices;
    C().vertex(x, y, z);
}
void Normal(double x, double y, double z) { C().normal(x, y, z); }
void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { C().colour(r, g, b, a); }
void TexCoord(double s, double t) { C().tex_coord(s, t); }
void Enable(unsigned cap) { C().enable(cap); }
void Disable(unsigned cap) { C().disable(cap); }
int IsEnabled(unsigned cap) { return C().is_enabled(cap); }
void BlendFunc(unsigned src, unsigned dst) { C().blend_func(src, dst); }
void CullFace(unsigned mode) { C().cull_face(mode); }
void BindTexture(unsigned name) { C().bind_texture(name); }
void PushMatrix() { C().push_matrix(); }
void PopMatrix() { C().pop_matrix(); }
void Translate(double x, double y, double z) { C().translate(x, y, z); }
void Rotate(double degrees, double x, double y, double z) { C().rotate(degrees, x, y, z); }
void Flush() {}  // nothing to flush while compiling
int OutlineSolid(BCOGL3D& ogl, const double* u1, const double* u2, int nu, const double* l2, const double* l1, int nl,
                 std::uint32_t colour, int material, int flags)
{
    Cut(2L * (nu + nl));
    return C().outline_solid(ogl, u1, u2, nu, l2, l1, nl, colour, material, flags);
}
void Box(double x, double y, double z, double w, double d, double h)
{
    Cut(24);
    C().box(x, y, z, w, d, h);
}
void TexturedBox(double x, double y, double z, double w, double d, double h, const BCOGL3D& ogl)
{
    Cut(24);
    C().textured_box(x, y, z, w, d, h, ogl);
}
void BoxOutline(double x, double y, double z, double w, double d, double h)
{
    Cut(24);
    C().box_outline(x, y, z, w, d, h);
}
void HexPrism(double x, double y, double z, double r, double h)
{
    Cut(36);
    C().hex_prism(x, y, z, r, h);
}
void TexturedHexPrism(double x, double y, double z, double r, double h, const BCOGL3D& ogl)
{
    Cut(36);
    C().textured_hex_prism(x, y, z, r, h, ogl);
}
void HexPrismOutline(double x, double y, double z, double r, double h)
{
    Cut(36);
    C().hex_prism_outline(x, y, z, r, h);
}
void Circle(double x, double y, double r, double z)
{
    Cut(64);
    C().circle(x, y, r, z);
}

const ICOGLCalls kCompiling = {Begin,     End,         Vertex,     Normal,      Colour,      TexCoord,
                               Enable,    Disable,     IsEnabled,  BlendFunc,   CullFace,    BindTexture,
                               PushMatrix, PopMatrix,  Translate,  Rotate,      Flush,       OutlineSolid,
                               Box,       TexturedBox, BoxOutline, HexPrism,    TexturedHexPrism,
                               HexPrismOutline, Circle};

}  // namespace

int ICOGL3DCache::Draw(const ICOGL3DFrameKey& key, ICOGL3DStair& model, const std::function<int()>& emit)
{
    Entry& e = m_entries[key.id_pass ? 1 : 0];
    if (!e.valid || !(e.key == key)) {
        for (unsigned list : e.lists)
            glDeleteLists(list, 1);
        e = Entry();
        const unsigned first = glGenLists(1);
        if (first == 0)
            return emit();  // no list to be had: draw as it comes
        ++m_builds;
        e.lists.push_back(first);
        Compile compile;
        compile.calls = model.m_gl;
        compile.lists = &e.lists;
        g_compile = &compile;
        model.m_gl = &kCompiling;
        glNewList(first, GL_COMPILE);
        e.result = emit();
        glEndList();
        model.m_gl = compile.calls;
        g_compile = nullptr;
        e.key = key;
        e.valid = true;
    }
    for (unsigned list : e.lists) {
        glCallList(list);
        glFlush();
    }
    return e.result;
}

void ICOGL3DCache::Release()
{
    for (Entry& e : m_entries)
        for (unsigned list : e.lists)
            glDeleteLists(list, 1);
    Forget();
}

void ICOGL3DCache::Forget()
{
    for (Entry& e : m_entries)
        e = Entry();
}
