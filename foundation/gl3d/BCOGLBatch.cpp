/*
 * Records immediate-mode drawing calls into a batch and replays them later as indexed vertex
 * arrays. Each bcogl wrapper at the end routes to the batch installed by SetTarget, or straight to
 * OpenGL when none is set. Start clears the batch and takes a snapshot of the GL state. Each
 * Begin/Vertex/End primitive is then turned into triangles, line segments or points; its vertices
 * are stored once in a shared array through a hash table, and its indices go into a group keyed by
 * render state. Groups sit in epochs that keep blended work in call order. Draw (or Passes
 * followed by DrawPass for each pass) filters detailed lines against the current view, splits the
 * groups into passes, issues glDrawElements and finally restores the GL state the gathered calls
 * left behind.
 */
#include "foundation/gl3d/BCOGLBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

// The single current target, shared by every bcogl wrapper; while it is null, the wrappers call
// OpenGL directly.
BCOGLBatch* g_target = nullptr;

// Maps a GL primitive mode to a kind: 0 for areas (every mode that is not a line or point mode), 1
// for lines, 2 for points. The kind indexes kModeOfKind and decides how End splits the primitive.
int KindOf(unsigned mode)
{
    switch (mode) {
    case GL_POINTS: return 2;
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP: return 1;
    default: return 0;
    }
}

constexpr GLenum kModeOfKind[3] = {GL_TRIANGLES, GL_LINES, GL_POINTS};

// Column-major identity. Start copies it into m_matrix, and PopMatrix compares against it byte for
// byte to restore the m_identity shortcut.
constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A hash of the 36 bytes of a vertex.
std::uint32_t VertexHash(const void* v)
{
    // Hashes the raw bytes: the first 32 bytes as four 64-bit words, then the last 4 bytes. memcpy
    // avoids assuming any alignment. Equal bytes always give equal hashes, but 0.0 and -0.0 differ
    // in their bytes and so count as different vertices.
    std::uint64_t w[4];
    std::uint32_t last;
    std::memcpy(w, v, sizeof(w));
    std::memcpy(&last, static_cast<const char*>(v) + sizeof(w), sizeof(last));
    std::uint64_t h = (0x9E3779B97F4A7C15ull ^ last) * 0xFF51AFD7ED558CCDull;
    for (std::uint64_t x : w)
        h = (h ^ (h >> 32) ^ x) * 0xFF51AFD7ED558CCDull;
    // Only the top 32 bits are kept; the slot is then chosen with a power-of-two mask on this
    // value.
    return static_cast<std::uint32_t>(h >> 32);
}

// Key 0 hashes to 0 and is never stored, because 0 marks an empty slot in the segment table.
std::size_t SegmentHash(std::uint64_t key)
{
    const std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

// The current matrices and viewport: how many pixels a unit of the model spans at most
// (infinity under a perspective projection), and, under a parallel one, the unit direction
// towards the viewer in the model (0 otherwise).
struct View {
    // Stays 0 only when the View is default-constructed; CurrentView always sets it.
    double pixels_per_unit = 0.0;
    // Zero under perspective, so every facing test in Passes comes out 0, which is never below the
    // threshold, and no line is dropped for facing away.
    float toward[3] = {0.0f, 0.0f, 0.0f};
};

// Reads the live GL matrices and viewport even while a batch is the target, so it needs a current
// context whose matrices match the ones the batch will be drawn with.
View CurrentView()
{
    GLdouble m[16], p[16];
    GLint vp[4] = {0, 0, 1, 1};
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, vp);
    // Rows of the clip matrix P * M (both column major): row r, column c at c[4 * c + r].
    double c[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += p[4 * k + row] * m[4 * col + k];
            c[4 * col + row] = s;
        }
    View view;
    const double w = c[15];
    // A clip-space w that depends on x, y or z means a perspective projection, and w equal to 0
    // cannot be scaled. In both cases the scale is infinite, so every detail threshold in Passes
    // is met.
    if (c[3] != 0.0 || c[7] != 0.0 || c[11] != 0.0 || w == 0.0) {
        view.pixels_per_unit = std::numeric_limits<double>::infinity();
        return view;
    }
    // A model vector u moves (a . u, b . u) pixels; the longest move of a unit vector is the
    // larger singular value of the rows a and b.
    const double sx = vp[2] / (2.0 * std::fabs(w)), sy = vp[3] / (2.0 * std::fabs(w));
    const double a[3] = {c[0] * sx, c[4] * sx, c[8] * sx}, b[3] = {c[1] * sy, c[5] * sy, c[9] * sy};
    const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2], bb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
    const double ab = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    // Gives the larger eigenvalue root of the 2×2 matrix [[aa, ab], [ab, bb]]. For example, a =
    // (2,0,0) and b = (0,1,0) give aa = 4, bb = 1, ab = 0, so sqrt((5 + 3) / 2) = 2 pixels per
    // unit.
    view.pixels_per_unit = std::sqrt((aa + bb + std::sqrt((aa - bb) * (aa - bb) + 4.0 * ab * ab)) / 2.0);
    // Eye z grows towards the viewer: the modelview matrix's third row.
    const double len = std::sqrt(m[2] * m[2] + m[6] * m[6] + m[10] * m[10]);
    if (len > 0.0)
        for (int i = 0; i < 3; ++i)
            view.toward[i] = static_cast<float>(m[2 + 4 * i] / len);
    return view;
}

// Clamps to [0, 1] and rounds. For example, 0.5 gives 127.5, which rounds to 128.
unsigned char ToByte(float f)
{
    return static_cast<unsigned char>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

// Fields of a disabled feature are ignored. Two untextured states with different bound names
// therefore compare equal and share a group, as do two unblended states with different blend
// functions.
bool BCOGLBatch::State::operator==(const State& o) const
{
    return texture == o.texture && blend == o.blend && cull == o.cull && lighting == o.lighting &&
           (!texture || texture_name == o.texture_name) &&
           (!blend || (blend_src == o.blend_src && blend_dst == o.blend_dst)) && (!cull || cull_mode == o.cull_mode);
}

BCOGLBatch* BCOGLBatch::Target() { return g_target; }
void BCOGLBatch::SetTarget(BCOGLBatch* batch) { g_target = batch; }

// Must be called before any gathering. It also resets the matrix, detail, texture flag and draw
// order left from the previous batch.
void BCOGLBatch::Start()
{
    // The table is made as large as the last gathering needed: a batch gathered anew after an
    // edit places its vertices without growing it again.
    std::size_t slots = std::size_t{1} << 12;
    // Reads the previous vertex count before the clear below, so the clear cannot move above this
    // loop. The table starts at 4096 slots and doubles until it is at least twice count + 1. For
    // example, 3000 kept vertices need 6002, so 8192 slots.
    while (slots < 2 * (m_vertices.size() + 1))
        slots *= 2;
    m_vertices.clear();
    // Index 0 marks an empty slot. Stored indices are one-based.
    m_slots.assign(slots, Slot{0, 0});
    m_epochs.clear();
    m_prim.clear();
    m_stack.clear();
    m_inside = false;
    m_textured = false;
    std::memcpy(m_matrix, kIdentity, sizeof(m_matrix));
    m_identity = true;
    m_detail = 0.0f;
    m_order.clear();

    State s;
    // The snapshot becomes both the starting state and the state that Enable, BlendFunc and the
    // rest then edit. m_start is applied again at the end of the last pass when no piece was
    // drawn.
    s.texture = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    s.cull = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    s.lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    GLint v = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    s.texture_name = static_cast<unsigned>(v);
    glGetIntegerv(GL_BLEND_SRC, &v);
    s.blend_src = static_cast<unsigned>(v);
    glGetIntegerv(GL_BLEND_DST, &v);
    s.blend_dst = static_cast<unsigned>(v);
    glGetIntegerv(GL_CULL_FACE_MODE, &v);
    s.cull_mode = static_cast<unsigned>(v);
    m_start = m_state = s;

    // Seeds m_current with GL's current colour, normal and texture coordinate, so vertices given
    // before any Colour, Normal or TexCoord call carry what direct GL would have used.
    GLfloat f[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glGetFloatv(GL_CURRENT_COLOR, f);
    for (int i = 0; i < 4; ++i)
        m_current.c[i] = ToByte(f[i]);
    f[0] = f[1] = 0.0f, f[2] = 1.0f;
    glGetFloatv(GL_CURRENT_NORMAL, f);
    std::memcpy(m_current.n, f, sizeof(m_current.n));
    f[0] = f[1] = 0.0f;
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, f);
    std::memcpy(m_current.t, f, sizeof(m_current.t));
}

// Keeps the table at most half full, so the linear probes in Keep stay short and always reach an
// empty slot. For example, 4096 slots with 2000 vertices and 100 more: 2 × 2101 = 4202 > 4096, so
// the table grows to 8192.
void BCOGLBatch::Reserve(std::size_t more)
{
    if (2 * (m_vertices.size() + more + 1) <= m_slots.size())
        return;
    // Grow and place the kept vertices anew by their hashes.
    std::size_t size = m_slots.size() * 2;
    while (2 * (m_vertices.size() + more + 1) > size)
        size *= 2;
    std::vector<Slot> slots(size, Slot{0, 0});
    const std::size_t mask = slots.size() - 1;
    for (const Slot& s : m_slots) {
        if (!s.index)
            continue;
        // Each entry is re-placed using its stored hash, so no vertex bytes are rehashed. Linear
        // probing wraps around through the mask.
        std::size_t k = s.hash & mask;
        while (slots[k].index)
            k = (k + 1) & mask;
        slots[k] = s;
    }
    m_slots.swap(slots);
}

// Returns the zero-based index of a byte-identical vertex that is already kept, or appends v and
// returns its new index. The probe stops only at a match or an empty slot, so End calls Reserve
// first.
std::uint32_t BCOGLBatch::Keep(const Vtx& v, std::uint32_t hash)
{
    static_assert(sizeof(Vtx) == 36);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t k = hash & mask;
    while (const std::uint32_t s = m_slots[k].index) {
        if (m_slots[k].hash == hash && std::memcmp(&m_vertices[s - 1], &v, sizeof(Vtx)) == 0)
            return s - 1;
        k = (k + 1) & mask;
    }
    m_vertices.push_back(v);
    m_slots[k] = Slot{hash, static_cast<std::uint32_t>(m_vertices.size())};
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

// Adds line segments to a group, each with a detail threshold in need and six floats for two face
// normals. In unblended groups, an undirected segment is kept only once. The kept segment's
// position i indexes need[i], faces[6i..6i+5] and the index pair at 2i, and Passes relies on that
// alignment.
void BCOGLBatch::Segments(Group& g, const std::uint32_t* ends, const float* faces, std::size_t count)
{
    std::vector<std::uint32_t>& out = g.indices;
    if (m_detail > 0.0f)
        g.detailed = true;
    constexpr float kNone[6] = {0, 0, 0, 0, 0, 0};
    // Blended lines skip deduplication and only drop zero-length segments. They get zero faces, so
    // the facing test never hides them.
    if (g.state.blend) {
        // Blended lines darken where they are drawn again: kept as they come; what hides them
        // is not known.
        for (std::size_t i = 0; i < count; ++i)
            if (ends[2 * i] != ends[2 * i + 1]) {
                out.insert(out.end(), {ends[2 * i], ends[2 * i + 1]});
                g.need.push_back(m_detail);
                g.faces.insert(g.faces.end(), kNone, kNone + 6);
            }
        return;
    }
    if (faces)
        g.detailed = true;
    // The segment table grows the same way as the vertex table: at most half full, at least 256
    // slots. segment_at runs in parallel and maps a slot to the segment's position.
    if (2 * (g.segment_count + count + 1) > g.segments.size()) {
        std::size_t size = std::max<std::size_t>(256, 2 * g.segments.size());
        while (2 * (g.segment_count + count + 1) > size)
            size *= 2;
        std::vector<std::uint64_t> table(size, 0);
        std::vector<std::uint32_t> at(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t i = 0; i < g.segments.size(); ++i) {
            const std::uint64_t kept = g.segments[i];
            if (!kept)
                continue;
            std::size_t k = SegmentHash(kept) & mask;
            while (table[k])
                k = (k + 1) & mask;
            table[k] = kept;
            at[k] = g.segment_at[i];
        }
        g.segments.swap(table);
        g.segment_at.swap(at);
    }
    const std::size_t mask = g.segments.size() - 1;
    m_keys.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = ends[2 * i], b = ends[2 * i + 1];
        // 0 for a segment that goes nowhere; else b > a, never 0.
        m_keys[i] = a == b ? 0 : a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
        // The first loop only builds keys and prefetches their slots; the second loop does the
        // probing.
        __builtin_prefetch(&g.segments[SegmentHash(m_keys[i]) & mask]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t key = m_keys[i];
        if (!key)
            continue;
        std::size_t k = SegmentHash(key) & mask;
        bool seen = false;
        while (const std::uint64_t kept = g.segments[k]) {
            if (kept == key) {
                seen = true;
                break;
            }
            k = (k + 1) & mask;
        }
        const float* f = faces ? faces + 6 * i : kNone;
        if (seen) {
            const std::size_t at = g.segment_at[k];
            // A repeated segment keeps the smaller threshold, so it appears at the lesser zoom of
            // its two uses. Differing face normals are zeroed, which keeps the segment visible
            // from every side.
            g.need[at] = std::min(g.need[at], m_detail);
            float* kept = &g.faces[6 * at];
            if (!std::equal(kept, kept + 6, f))
                std::fill(kept, kept + 6, 0.0f);
            continue;
        }
        g.segments[k] = key;
        g.segment_at[k] = static_cast<std::uint32_t>(g.need.size());
        ++g.segment_count;
        // The pair goes in as given, not in key order.
        out.insert(out.end(), {ends[2 * i], ends[2 * i + 1]});
        g.need.push_back(m_detail);
        g.faces.insert(g.faces.end(), f, f + 6);
    }
}

// Blended primitives must draw in call order, so they may join only the group just before them.
// Opaque primitives join any matching group of the current unblended epoch. For example, opaque A,
// blended B, opaque C make three epochs, so C is not drawn before B.
BCOGLBatch::Group& BCOGLBatch::GroupFor(int kind)
{
    if (m_state.blend) {
        // In order: joins only the group just before it.
        if (!m_epochs.empty() && m_epochs.back().blend) {
            Group& last = m_epochs.back().groups.back();
            if (last.kind == kind && last.state == m_state)
                return last;
        } else {
            m_epochs.emplace_back().blend = true;
        }
        Group& g = m_epochs.back().groups.emplace_back();
        g.state = m_state;
        g.kind = kind;
        return g;
    }
    if (m_epochs.empty() || m_epochs.back().blend)
        m_epochs.emplace_back();
    Epoch& e = m_epochs.back();
    for (Group& g : e.groups)
        if (g.kind == kind && g.state == m_state)
            return g;
    Group& g = e.groups.emplace_back();
    g.state = m_state;
    g.kind = kind;
    return g;
}

// A Begin without End discards the vertices gathered since the earlier Begin.
void BCOGLBatch::Begin(unsigned mode)
{
    m_mode = mode;
    m_inside = true;
    m_prim.clear();
    m_prim_faces.clear();
}

// An End without Begin does nothing. Primitives too short to draw anything (under 1 point, 2 line
// vertices or 3 area vertices) are dropped before any vertex is kept.
void BCOGLBatch::End()
{
    if (!m_inside)
        return;
    m_inside = false;
    const int n = static_cast<int>(m_prim.size());
    const int kind = KindOf(m_mode);
    if (n < (kind == 2 ? 1 : kind == 1 ? 2 : 3))
        return;
    // The table is far larger than the caches: the slots of all the primitive's vertices are
    // fetched together before they are looked at.
    const std::size_t un = static_cast<std::size_t>(n);
    // Reserve runs before the hashes are masked, since growing the table changes the mask.
    Reserve(un);
    m_idx.resize(un);
    std::uint32_t* idx = m_idx.data();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = 0; i < un; ++i) {
        idx[i] = VertexHash(&m_prim[i]);
        __builtin_prefetch(&m_slots[idx[i] & mask]);
    }
    for (std::size_t i = 0; i < un; ++i)
        idx[i] = Keep(m_prim[i], idx[i]);
    Group& group = GroupFor(kind);
    std::vector<std::uint32_t>& out = group.indices;
    auto tri = [&](int a, int b, int c) { out.insert(out.end(), {idx[a], idx[b], idx[c]}); };
    // A quad a b c d splits as the rasteriser splits quads it is given.
    auto quad = [&](int a, int b, int c, int d) {
        tri(a, b, d);
        tri(b, c, d);
    };
    switch (m_mode) {
    case GL_POINTS: out.insert(out.end(), idx, idx + n); break;
    case GL_LINES:
        // Pads the face list with zeros to six floats per segment, so segments drawn without
        // LineFaces after the last recorded one get zero faces.
        if (!m_prim_faces.empty())
            m_prim_faces.resize(6 * (un / 2), 0.0f);
        Segments(group, idx, m_prim_faces.empty() ? nullptr : m_prim_faces.data(), un / 2);
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        m_ends.clear();
        for (int i = 0; i + 1 < n; ++i)
            m_ends.insert(m_ends.end(), {idx[i], idx[i + 1]});
        // A loop adds the closing segment from the last vertex back to the first.
        if (m_mode == GL_LINE_LOOP)
            m_ends.insert(m_ends.end(), {idx[n - 1], idx[0]});
        Segments(group, m_ends.data(), nullptr, m_ends.size() / 2);
        break;
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3)
            tri(i, i + 1, i + 2);
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4)
            quad(i, i + 1, i + 2, i + 3);
        break;
    // Odd triangles swap their first two corners, so every triangle keeps the strip's winding.
    case GL_TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                tri(i, i + 1, i + 2);
            else
                tri(i + 1, i, i + 2);
        break;
    case GL_QUAD_STRIP:
        // Vertices 0 1 2 3 become quad(0, 1, 3, 2), that is, triangles (0, 1, 2) and (1, 3, 2).
        for (int i = 0; i + 3 < n; i += 2)
            quad(i, i + 1, i + 3, i + 2);
        break;
    // Any other mode is fanned from the first vertex.
    default:  // GL_TRIANGLE_FAN, GL_POLYGON
        for (int i = 1; i + 1 < n; ++i)
            tri(0, i, i + 1);
        break;
    }
}

// w = 1 applies the translation column, for points; w = 0 leaves it out, for directions. Only the
// top three rows are used, and there is no divide.
void BCOGLBatch::Transform(const double in[3], double w, double out[3]) const
{
    const double* m = m_matrix;  // column major, as OpenGL keeps it
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * w;
}

// Vertices outside Begin/End are ignored. Under a non-identity matrix, the position and the
// current normal are stored already transformed, so every group can share one array drawn with no
// matrix of its own.
void BCOGLBatch::Vertex(double x, double y, double z)
{
    if (!m_inside)
        return;
    Vtx v = m_current;
    if (m_identity) {
        v.p[0] = static_cast<float>(x), v.p[1] = static_cast<float>(y), v.p[2] = static_cast<float>(z);
    } else {
        const double in[3] = {x, y, z};
        double p[3];
        Transform(in, 1.0, p);
        const double nin[3] = {m_current.n[0], m_current.n[1], m_current.n[2]};
        double n[3];
        Transform(nin, 0.0, n);
        for (int i = 0; i < 3; ++i) {
            v.p[i] = static_cast<float>(p[i]);
            v.n[i] = static_cast<float>(n[i]);
        }
    }
    m_prim.push_back(v);
}

void BCOGLBatch::Normal(double x, double y, double z)
{
    m_current.n[0] = static_cast<float>(x), m_current.n[1] = static_cast<float>(y),
    m_current.n[2] = static_cast<float>(z);
}

void BCOGLBatch::Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    m_current.c[0] = r, m_current.c[1] = g, m_current.c[2] = b, m_current.c[3] = a;
}

void BCOGLBatch::TexCoord(double s, double t)
{
    m_current.t[0] = static_cast<float>(s), m_current.t[1] = static_cast<float>(t);
    // Once any texture coordinate is given, DrawPass enables the texture-coordinate array for the
    // whole batch.
    m_textured = true;
}

// Only these four capabilities are tracked. Any other is ignored, not passed on to GL.
void BCOGLBatch::Enable(unsigned cap)
{
    switch (cap) {
    case GL_TEXTURE_2D: m_state.texture = true; break;
    case GL_BLEND: m_state.blend = true; break;
    case GL_CULL_FACE: m_state.cull = true; break;
    case GL_LIGHTING: m_state.lighting = true; break;
    default: break;
    }
}

void BCOGLBatch::Disable(unsigned cap)
{
    switch (cap) {
    case GL_TEXTURE_2D: m_state.texture = false; break;
    case GL_BLEND: m_state.blend = false; break;
    case GL_CULL_FACE: m_state.cull = false; break;
    case GL_LIGHTING: m_state.lighting = false; break;
    default: break;
    }
}

bool BCOGLBatch::IsEnabled(unsigned cap) const
{
    switch (cap) {
    case GL_TEXTURE_2D: return m_state.texture;
    case GL_BLEND: return m_state.blend;
    case GL_CULL_FACE: return m_state.cull;
    case GL_LIGHTING: return m_state.lighting;
    // Capabilities the batch does not track are answered from the live GL state.
    default: return glIsEnabled(cap) == GL_TRUE;
    }
}

void BCOGLBatch::BlendFunc(unsigned src, unsigned dst)
{
    m_state.blend_src = src;
    m_state.blend_dst = dst;
}

void BCOGLBatch::CullFace(unsigned mode) { m_state.cull_mode = mode; }

// Segments gathered after this call carry the value and show only where the view spans more pixels
// per unit than this. A value of zero or below means always shown.
void BCOGLBatch::LineDetail(double pixels) { m_detail = pixels > 0.0 ? static_cast<float>(pixels) : 0.0f; }

// Must come inside GL_LINES before the segment's first vertex, when an even number of vertices has
// been gathered. The normals turn with the batch matrix like vertex normals. A zero normal leaves
// nothing recorded for the segment.
void BCOGLBatch::LineFaces(const double a[3], const double b[3])
{
    if (!m_inside || m_mode != GL_LINES || m_prim.size() % 2 != 0)
        return;
    // Unit normals, turned as the vertices that follow are.
    float n[6] = {};
    for (int k = 0; k < 2; ++k) {
        const double* in = k == 0 ? a : b;
        double t[3] = {in[0], in[1], in[2]};
        if (!m_identity)
            Transform(in, 0.0, t);
        const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
        if (len == 0.0)
            return;
        for (int i = 0; i < 3; ++i)
            n[3 * k + i] = static_cast<float>(t[i] / len);
    }
    // Pads with zeros for the earlier segments (six floats each, three per vertex) that had no
    // faces, so this segment's normals land at six times its position.
    m_prim_faces.resize(3 * m_prim.size(), 0.0f);
    m_prim_faces.insert(m_prim_faces.end(), n, n + 6);
}

void BCOGLBatch::BindTexture(unsigned name) { m_state.texture_name = name; }

// The stack is flat, 16 doubles per saved matrix.
void BCOGLBatch::PushMatrix() { m_stack.insert(m_stack.end(), m_matrix, m_matrix + 16); }

void BCOGLBatch::PopMatrix()
{
    // A pop with nothing saved is ignored.
    if (m_stack.size() < 16)
        return;
    std::memcpy(m_matrix, m_stack.data() + m_stack.size() - 16, sizeof(m_matrix));
    m_stack.resize(m_stack.size() - 16);
    m_identity = std::memcmp(m_matrix, kIdentity, sizeof(m_matrix)) == 0;
}

// Post-multiplies (m = m × b), so the last transform given is applied first to the vertices, as in
// OpenGL.
void BCOGLBatch::Multiply(const double b[16])
{
    double r[16];
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += m_matrix[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    std::memcpy(m_matrix, r, sizeof(r));
    m_identity = false;
}

void BCOGLBatch::Translate(double x, double y, double z)
{
    const double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    Multiply(t);
}

// A zero axis leaves the matrix unchanged. For 90° about z, c = 0 and s = 1, so the first column
// becomes (0, 1, 0) and the x axis turns onto y.
void BCOGLBatch::Rotate(double degrees, double x, double y, double z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0)
        return;
    x /= len, y /= len, z /= len;
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a), k = 1.0 - c;
    const double r[16] = {x * x * k + c,     y * x * k + z * s, x * z * k - y * s, 0,
                          x * y * k - z * s, y * y * k + c,     y * z * k + x * s, 0,
                          x * z * k + y * s, y * z * k - x * s, z * z * k + c,     0,
                          0,                 0,                 0,                 1};
    Multiply(r);
}

// Counts all gathered indices, including lines that Passes may later hide.
long BCOGLBatch::Indices() const
{
    long n = 0;
    for (const Epoch& e : m_epochs)
        for (const Group& g : e.groups)
            n += static_cast<long>(g.indices.size());
    return n;
}

long BCOGLBatch::Segments() const
{
    long n = 0;
    for (const Epoch& e : m_epochs)
        for (const Group& g : e.groups)
            n += g.kind == 1 ? static_cast<long>(g.indices.size() / 2) : 0;
    return n;
}

// Counts segments in each line group's Drawn() list, so the result depends on the last filtering
// by Passes.
long BCOGLBatch::DrawnSegments() const
{
    long n = 0;
    for (const Epoch& e : m_epochs)
        for (const Group& g : e.groups)
            n += g.kind == 1 ? static_cast<long>(g.Drawn().size() / 2) : 0;
    return n;
}

// Recomputes the order, so it reflects the current filtering rather than m_order.
int BCOGLBatch::Draws() const { return static_cast<int>(Order().size()); }

// Within an unblended epoch, all triangle groups come first, then line groups, then point groups;
// a blended epoch keeps its groups in call order. A new pass starts when lines or points follow
// triangles, or when the pass is full.
std::vector<BCOGLBatch::Piece> BCOGLBatch::Order() const
{
    constexpr std::size_t per = kLinesPerPass;
    std::vector<Piece> order;
    int pass = 0, last_kind = 0;
    std::size_t lines = 0;  // line (or face) indices in the pass so far
    for (const Epoch& e : m_epochs)
        for (int kind = 0; kind < 3; ++kind)
            for (const Group& g : e.groups) {
                const std::vector<std::uint32_t>& indices = g.Drawn();
                if ((!e.blend && g.kind != kind) || (e.blend && kind > 0) || indices.empty())
                    continue;
                if (g.kind != 0 && last_kind == 0 && !order.empty())
                    ++pass, lines = 0;
                last_kind = g.kind;
                // Whole primitives in a pass.
                const std::size_t limit = g.kind == 0 ? kFacesPerPass : per, unit = 3 - g.kind;
                for (std::size_t first = 0; first < indices.size();) {
                    std::size_t room = lines < limit ? (limit - lines) / unit * unit : 0;
                    if (room == 0)
                        ++pass, lines = 0, room = limit;
                    const std::size_t count = std::min(indices.size() - first, room);
                    order.push_back({&g, first, count, pass});
                    first += count;
                    lines += count;
                }
            }
    return order;
}

// Must run before DrawPass, which only reads m_order. The return value is at least 1, even for an
// empty batch.
int BCOGLBatch::Passes()
{
    const View view = CurrentView();
    const double scale = view.pixels_per_unit;
    const float* toward = view.toward;
    // A segment is left out where both its faces turn away by more than a hair: an edge seen
    // almost edge-on may still show at the outline.
    constexpr float kAway = -0.01f;
    for (Epoch& e : m_epochs)
        for (Group& g : e.groups) {
            if (!g.detailed)
                continue;
            g.shown.clear();
            for (std::size_t i = 0; i < g.need.size(); ++i) {
                // A threshold of 0 always passes. Otherwise the segment shows only once the scale
                // exceeds the threshold: with a need of 2, a scale of 1.5 hides it and 3 shows it.
                if (g.need[i] != 0.0f && !(g.need[i] < scale))
                    continue;
                const float* f = &g.faces[6 * i];
                if (f[0] * toward[0] + f[1] * toward[1] + f[2] * toward[2] < kAway &&
                    f[3] * toward[0] + f[4] * toward[1] + f[5] * toward[2] < kAway)
                    continue;
                g.shown.insert(g.shown.end(), {g.indices[2 * i], g.indices[2 * i + 1]});
            }
            g.filtered = true;
        }
    m_order = Order();
    return m_order.empty() ? 1 : m_order.back().pass + 1;
}

void BCOGLBatch::Draw()
{
    for (int p = 0, n = Passes(); p < n; ++p)
        DrawPass(p);
}

// Each pass starts with first set, so its first piece applies the full state. Later pieces change
// only what differs from the previous one.
void BCOGLBatch::DrawPass(int pass) const
{
    State cur;
    bool first = true;
    auto cap = [](GLenum c, bool on) { on ? glEnable(c) : glDisable(c); };
    auto apply = [&](const State& s) {
        if (first || s.texture != cur.texture)
            cap(GL_TEXTURE_2D, s.texture);
        if (first || s.blend != cur.blend)
            cap(GL_BLEND, s.blend);
        if (first || s.cull != cur.cull)
            cap(GL_CULL_FACE, s.cull);
        if (first || s.lighting != cur.lighting)
            cap(GL_LIGHTING, s.lighting);
        // Sets repeat wrapping, matching what the direct bcogl::BindTexture path does on every
        // bind.
        if (first || s.texture_name != cur.texture_name) {
            glBindTexture(GL_TEXTURE_2D, s.texture_name);
            if (s.texture_name != 0) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            }
        }
        if (first || s.blend_src != cur.blend_src || s.blend_dst != cur.blend_dst)
            glBlendFunc(s.blend_src, s.blend_dst);
        if (first || s.cull_mode != cur.cull_mode)
            glCullFace(s.cull_mode);
        cur = s;
        first = false;
    };
    const std::vector<Piece>& order = m_order;
    const int passes = order.empty() ? 1 : order.back().pass + 1;
    if (!m_vertices.empty()) {
        // Pushing the client attributes restores the array enables and pointers after the draws.
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        const Vtx* v = m_vertices.data();
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(Vtx), v->p);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, sizeof(Vtx), v->n);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vtx), v->c);
        if (m_textured) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vtx), v->t);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        for (const Piece& p : order) {
            if (p.pass != pass)
                continue;
            apply(p.group->state);
            glDrawElements(kModeOfKind[p.group->kind], static_cast<GLsizei>(p.count), GL_UNSIGNED_INT,
                           p.group->Drawn().data() + p.first);
        }
        glPopClientAttrib();
    }
    // Only after the last pass is GL left in the state the gathered calls ended in, along with
    // their current colour, normal and texture coordinate, as if they had run directly.
    if (pass + 1 < passes)
        return;
    if (first)
        apply(m_start);
    apply(m_state);
    glColor4ubv(m_current.c);
    glNormal3fv(m_current.n);
    glTexCoord2fv(m_current.t);
}

// ---------------------------------------------------------------------------------------------

namespace bcogl {

// Each wrapper forwards to the current target when one is set, and otherwise makes the matching
// immediate-mode GL call.
void Begin(unsigned mode) { g_target ? g_target->Begin(mode) : glBegin(mode); }
void End() { g_target ? g_target->End() : glEnd(); }
void Vertex(double x, double y, double z) { g_target ? g_target->Vertex(x, y, z) : glVertex3d(x, y, z); }
void Normal(double x, double y, double z) { g_target ? g_target->Normal(x, y, z) : glNormal3d(x, y, z); }
void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    g_target ? g_target->Colour(r, g, b, a) : glColor4ub(r, g, b, a);
}
void TexCoord(double s, double t) { g_target ? g_target->TexCoord(s, t) : glTexCoord2d(s, t); }
void Enable(unsigned cap) { g_target ? g_target->Enable(cap) : glEnable(cap); }
void Disable(unsigned cap) { g_target ? g_target->Disable(cap) : glDisable(cap); }
void BlendFunc(unsigned src, unsigned dst) { g_target ? g_target->BlendFunc(src, dst) : glBlendFunc(src, dst); }
void BindTexture(unsigned name)
{
    if (g_target) {
        g_target->BindTexture(name);
        return;
    }
    // On the direct path every bind also sets repeat wrapping on the bound texture.
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
void Flush()
{
    // Nothing is flushed while gathering; the batch reaches GL only when it is drawn.
    if (!g_target)
        glFlush();
}

// Reads the live GL matrices, infinite under a perspective projection.
double PixelsPerUnit() { return CurrentView().pixels_per_unit; }

}  // namespace bcogl
