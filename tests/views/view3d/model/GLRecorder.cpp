/*
 * Implements the recording call table: anonymous-namespace functions stand in for each GL and
 * device call and write into the single Recorder reached through g_rec. Begin snapshots the
 * enabled states, cull mode, bound texture and current colour into a new Prim; Vertex and TexCoord
 * add to the last Prim only while one is open; the rest update state or append an Event.
 * Primitives and events share one seq counter, so their relative order survives. A Recorder must
 * exist before any call arrives.
 */
#include "GLRecorder.h"

#include <gtest/gtest.h>

namespace gltest {

namespace {

Recorder* g_rec = nullptr;

Recorder& R() { return *g_rec; }

// Packs the current colour as 0xBBGGRR without alpha; e.g. r=0x10, g=0, b=0x30 gives 0x300010.
std::uint32_t Cur() { return R().colour[0] | (R().colour[1] << 8) | (R().colour[2] << 16); }

void Ev(const char* name, std::vector<double> args = {})
{
    R().events.push_back({R().seq++, name, Cur(), std::move(args)});
}

void Begin(unsigned mode)
{
    EXPECT_FALSE(R().in_prim) << "begin inside begin";
    R().in_prim = true;
    Prim p;
    p.seq = R().seq++;
    p.mode = mode;
    p.texture = R().Enabled(GL_TEXTURE_2D);
    p.blend = R().Enabled(GL_BLEND);
    p.cull = R().Enabled(GL_CULL_FACE);
    p.lighting = R().Enabled(GL_LIGHTING);
    p.cull_mode = R().cull_mode;
    p.bound = R().bound;
    // Vertex overwrites this at the first vertex, so a colour set between Begin and the first
    // Vertex is the one kept.
    std::copy(R().colour, R().colour + 4, p.rgba);
    R().prims.push_back(p);
}
void End()
{
    EXPECT_TRUE(R().in_prim) << "end without begin";
    R().in_prim = false;
}
void Vertex(double x, double y, double z)
{
    // The empty check guards back(), since Clear empties prims without resetting in_prim.
    if (R().prims.empty() || !R().in_prim) {
        ADD_FAILURE() << "vertex outside begin/end";
        return;
    }
    Prim& p = R().prims.back();
    if (p.vertices == 0)
        std::copy(R().colour, R().colour + 4, p.rgba);
    ++p.vertices;
    p.x.push_back(x);
    p.y.push_back(y);
    p.z.push_back(z);
}
// Normals are not recorded.
void Normal(double, double, double) {}
void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    R().colour[0] = r, R().colour[1] = g, R().colour[2] = b, R().colour[3] = a;
}
void TexCoord(double, double)
{
    if (!R().prims.empty() && R().in_prim)
        ++R().prims.back().tex_coords;
}
void Enable(unsigned cap) { R().enabled.insert(cap); }
void Disable(unsigned cap) { R().enabled.erase(cap); }
int IsEnabled(unsigned cap) { return R().Enabled(cap) ? 1 : 0; }
void BlendFunc(unsigned s, unsigned d) { Ev("blend_func", {double(s), double(d)}); }
void CullFace(unsigned mode) { R().cull_mode = mode; }
void BindTexture(unsigned name)
{
    R().bound = name;
    Ev("bind_texture", {double(name)});
}
// matrix_depth is not bounded; tests expect it back at 0 after a draw.
void Push() { ++R().matrix_depth; Ev("push"); }
void Pop() { --R().matrix_depth; Ev("pop"); }
void Translate(double x, double y, double z) { Ev("translate", {x, y, z}); }
void Rotate(double a, double x, double y, double z) { Ev("rotate", {a, x, y, z}); }
void Flush() { ++R().flushes; }
// Only the counts, colour, material and flags are kept; the point arrays are ignored and 0 is
// always returned.
int OutlineSolid(BCOGL3D&, const double*, const double*, int nu, const double*, const double*, int nl, std::uint32_t c,
                 int material, int flags)
{
    Ev("outline_solid", {double(nu), double(nl), double(c), double(material), double(flags)});
    return 0;
}
void Box(double x, double y, double z, double w, double d, double h) { Ev("box", {x, y, z, w, d, h}); }
void TexBox(double x, double y, double z, double w, double d, double h, const BCOGL3D&)
{
    Ev("textured_box", {x, y, z, w, d, h});
}
void BoxOutline(double x, double y, double z, double w, double d, double h) { Ev("box_outline", {x, y, z, w, d, h}); }
void Hex(double x, double y, double z, double r, double h) { Ev("hex_prism", {x, y, z, r, h}); }
void TexHex(double x, double y, double z, double r, double h, const BCOGL3D&) { Ev("textured_hex_prism", {x, y, z, r, h}); }
void HexOutline(double x, double y, double z, double r, double h) { Ev("hex_prism_outline", {x, y, z, r, h}); }
void Circle(double x, double y, double r, double z) { Ev("circle", {x, y, r, z}); }

}  // namespace

// The braced list fills m_calls by position, so its order must follow the member order of
// ICOGLCalls.
Recorder::Recorder()
    : m_calls{Begin,     End,         Vertex,    Normal,    Colour,    TexCoord,     Enable,     Disable,
              IsEnabled, BlendFunc,   CullFace,  BindTexture, Push,    Pop,          Translate,  Rotate,
              Flush,     OutlineSolid, Box,      TexBox,    BoxOutline, Hex,         TexHex,     HexOutline,
              Circle}
{
    EXPECT_EQ(g_rec, nullptr) << "one recorder at a time";
    g_rec = this;
}

// Resetting g_rec lets the next Recorder pass the constructor's check.
Recorder::~Recorder() { g_rec = nullptr; }

// Enabled states, colour, bound texture, matrix depth, seq and in_prim are kept, so state carries
// across draws.
void Recorder::Clear()
{
    prims.clear();
    events.clear();
    flushes = 0;
}

int Recorder::CountColour(std::uint32_t c) const
{
    int n = 0;
    // Primitives without vertices are skipped, since their rgba is only the colour at Begin.
    for (const Prim& p : prims)
        if (p.vertices > 0 && p.Colour() == c)
            ++n;
    return n;
}

int Recorder::CountEvents(const std::string& name) const
{
    int n = 0;
    for (const Event& e : events)
        if (e.name == name)
            ++n;
    return n;
}

}  // namespace gltest
