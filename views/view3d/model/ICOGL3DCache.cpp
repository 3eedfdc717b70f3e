/*
 * Caches the stair frame's geometry as batches, keyed by the inputs that shape what the model
 * emits. ICOGL3DFrameKeyOf copies into a key the stair, kind, revision, mask, render flags,
 * picking state, lighting, highlight, and the colours, materials and options of both the model and
 * the device. ICOGL3DCache::Draw keeps one entry for the ordinary frame and one for the
 * identification pass. When the key differs, it routes the model's calls into a batch through a
 * gathering table, and it then draws the batch's passes. Forget drops both entries.
 */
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
    // The picking state is part of the key because it changes what the model emits.
    k.pick = model.m_pick_enabled;
    k.id_pass = model.m_id_pass;
    // Transparent fill panels draw their preview unlit and then restore the lighting they found.
    k.lit = model.m_gl->is_enabled(GL_LIGHTING);
    // The hover highlight colours the frame's steps only.
    if (model.m_pick_enabled && !model.m_id_pass)
        std::memcpy(k.highlight.data(), model.m_highlight, k.highlight.size());
    // Copied whole, so any edit made through the application's live pointers to the part tables
    // changes the key.
    std::memcpy(k.colours.data(), model.m_colors, sizeof(model.m_colors));
    std::memcpy(k.materials.data(), model.m_materials, sizeof(model.m_materials));
    k.wire = model.m_wire_color;
    // Without a device, these fields keep the key's defaults.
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

// The batch being gathered while a list is compiled, and the model's own table for its solids.
BCOGLBatch* g_batch = nullptr;
// Set only while Draw gathers; it holds the model's own table so the model's solids still run
// their code.
const ICOGLCalls* g_calls = nullptr;

// Unchecked, so it is valid only during gathering.
BCOGLBatch& B() { return *g_batch; }

void Begin(unsigned mode) { B().Begin(mode); }
void End() { B().End(); }
void Vertex(double x, double y, double z) { B().Vertex(x, y, z); }
void Normal(double x, double y, double z) { B().Normal(x, y, z); }
void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { B().Colour(r, g, b, a); }
void TexCoord(double s, double t) { B().TexCoord(s, t); }
void Enable(unsigned cap) { B().Enable(cap); }
void Disable(unsigned cap) { B().Disable(cap); }
int IsEnabled(unsigned cap) { return B().IsEnabled(cap) ? 1 : 0; }
void BlendFunc(unsigned src, unsigned dst) { B().BlendFunc(src, dst); }
void CullFace(unsigned mode) { B().CullFace(mode); }
void BindTexture(unsigned name) { B().BindTexture(name); }
void PushMatrix() { B().PushMatrix(); }
void PopMatrix() { B().PopMatrix(); }
void Translate(double x, double y, double z) { B().Translate(x, y, z); }
void Rotate(double degrees, double x, double y, double z) { B().Rotate(degrees, x, y, z); }
void Flush() {}  // nothing to flush while gathering
// The device's solids emit into the batch (its target) through the model's own table.
int OutlineSolid(BCOGL3D& ogl, const double* u1, const double* u2, int nu, const double* l2, const double* l1, int nl,
                 std::uint32_t colour, int material, int flags)
{
    return g_calls->outline_solid(ogl, u1, u2, nu, l2, l1, nl, colour, material, flags);
}
void Box(double x, double y, double z, double w, double d, double h) { g_calls->box(x, y, z, w, d, h); }
void TexturedBox(double x, double y, double z, double w, double d, double h, const BCOGL3D& ogl)
{
    g_calls->textured_box(x, y, z, w, d, h, ogl);
}
void BoxOutline(double x, double y, double z, double w, double d, double h) { g_calls->box_outline(x, y, z, w, d, h); }
void HexPrism(double x, double y, double z, double r, double h) { g_calls->hex_prism(x, y, z, r, h); }
void TexturedHexPrism(double x, double y, double z, double r, double h, const BCOGL3D& ogl)
{
    g_calls->textured_hex_prism(x, y, z, r, h, ogl);
}
void HexPrismOutline(double x, double y, double z, double r, double h) { g_calls->hex_prism_outline(x, y, z, r, h); }
void Circle(double x, double y, double r, double z) { g_calls->circle(x, y, r, z); }
// Every line is gathered with its need and the faces beside it; a frame draws those its scale
// needs and its direction of view shows.
int LineDetail(double pixels)
{
    B().LineDetail(pixels);
    // Returns 1 for every line, so the choice of which lines are drawn is left to the batch at
    // draw time.
    return 1;
}
void LineFaces(const double* a, const double* b) { B().LineFaces(a, b); }

const ICOGLCalls kGathering = {Begin,      End,         Vertex,     Normal,      Colour,      TexCoord,
                               Enable,     Disable,     IsEnabled,  BlendFunc,   CullFace,    BindTexture,
                               PushMatrix, PopMatrix,   Translate,  Rotate,      Flush,       OutlineSolid,
                               Box,        TexturedBox, BoxOutline, HexPrism,    TexturedHexPrism,
                               HexPrismOutline, Circle,     LineDetail,  LineFaces};

}  // namespace

int ICOGL3DCache::Draw(const ICOGL3DFrameKey& key, ICOGL3DStair& model, const std::function<int()>& emit)
{
    // Entry 1 holds the identification pass and entry 0 the ordinary frame, so alternating the two
    // on each paint rebuilds neither.
    Entry& e = m_entries[key.id_pass ? 1 : 0];
    if (!e.valid || !(e.key == key)) {
        // The batch of the last gathering is gathered into anew: its storage is kept.
        auto batch = e.batch ? std::move(e.batch) : std::make_unique<BCOGLBatch>();
        // The entry is cleared first and is marked valid only after the new key is stored.
        e = Entry();
        ++m_builds;
        batch->Start();
        g_batch = batch.get();
        // The model's table is saved here and restored after emit.
        g_calls = model.m_gl;
        model.m_gl = &kGathering;
        BCOGLBatch::SetTarget(batch.get());
        // emit's result is stored and returned by later draws with the same key, which do not call
        // emit.
        e.result = emit();
        BCOGLBatch::SetTarget(nullptr);
        model.m_gl = g_calls;
        g_batch = nullptr;
        g_calls = nullptr;
        e.batch = std::move(batch);
        e.key = key;
        e.valid = true;
    }
    // Every draw, cached or not, replays all passes, with a glFlush before each pass after the
    // first.
    for (int p = 0, n = e.batch->Passes(); p < n; ++p) {
        if (p > 0)
            glFlush();
        e.batch->DrawPass(p);
    }
    return e.result;
}

// Release does the same as Forget.
void ICOGL3DCache::Release() { Forget(); }

void ICOGL3DCache::Forget()
{
    // Resetting the entries drops their batches; the next Draw of each kind gathers anew.
    for (Entry& e : m_entries)
        e = Entry();
}
