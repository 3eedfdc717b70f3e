#pragma once
// Immediate-mode geometry gathered into vertex arrays and drawn with a few glDrawElements calls
// (OpenGL 1.1). The software rasteriser pays for every switch between filled primitives and
// (smoothed) lines and for every state change within a scene far more than for the vertices
// themselves; a batch takes the primitives in the order they come, keeps each vertex once
// (position, normal, colour, texture coordinates as they were current), and draws all faces
// of one state together, then all lines of one state, so that a whole stair costs a handful of
// draws.
//
// What may change against drawing the calls as they come: where a line of one part and a face
// of a later part lie at exactly the same depth, the line now wins. Blended primitives keep
// their place: everything gathered before one is drawn before it, everything after after it.
// An opaque line segment is drawn once however often it comes (between the same two kept
// vertices, in either direction: the same pixels again under the depth test that lets them
// pass), and a segment from a vertex to itself not at all (it would only dot the pixel at the
// end of the lines that meet there).
//
// A frame leaves out the lines it does not need: those gathered with a need (LineDetail) that
// its scale does not reach, and those between two faces that both turn away from the viewer
// (LineFaces), which the faces hide.
//
// Matrix calls (push, pop, translate, rotate) move the vertices and normals that follow, as
// OpenGL would, and leave the device's matrices alone. Flushes are dropped.
//
// While a batch is the target (SetTarget), the device's solids (BCOGL3DSolids.cpp) emit into it
// instead of into OpenGL.

#include <cstddef>
#include <cstdint>
#include <vector>

class BCOGLBatch {
public:
    BCOGLBatch() = default;
    BCOGLBatch(const BCOGLBatch&) = delete;
    BCOGLBatch& operator=(const BCOGLBatch&) = delete;

    // Starts gathering anew from the state of the current context (the enabled texturing,
    // blending, culling and lighting, the blend function, the culled side, the bound texture,
    // the current colour, normal and texture coordinates), with identity matrices.
    void Start();

    void Begin(unsigned mode);
    void End();
    void Vertex(double x, double y, double z);
    void Normal(double x, double y, double z);
    void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void TexCoord(double s, double t);
    void Enable(unsigned cap);
    void Disable(unsigned cap);
    bool IsEnabled(unsigned cap) const;
    void BlendFunc(unsigned src, unsigned dst);
    void CullFace(unsigned mode);
    // Binds a 2D texture with repeat wrapping in both directions.
    void BindTexture(unsigned name);
    void PushMatrix();
    void PopMatrix();
    void Translate(double x, double y, double z);
    void Rotate(double degrees, double x, double y, double z);
    // The line segments gathered from now on are needed only where one unit of the model spans
    // more than `pixels` pixels on the screen (0, the start: always): where they would lie
    // closer together than a pixel, the lines of a coarser set cover the same pixels. A segment
    // that comes again keeps the smaller need.
    void LineDetail(double pixels);
    // The next segment of the GL_LINES primitive being gathered lies between two faces of a
    // closed surface whose faces are drawn, with the outward normals a and b there: a frame
    // leaves it out where both turn away from the viewer, as the surface hides it then. A
    // segment that comes again without the same two normals is always drawn.
    void LineFaces(const double a[3], const double b[3]);

    // Draws what was gathered into the current context, or into the display list being
    // compiled; leaves the states and the current colour, normal and texture coordinates as
    // the gathered calls left them. Of the lines, those needed at the scale of the current
    // matrices and viewport (LineDetail).
    void Draw();
    // The same in passes: a pass ends where lines follow faces, after every kLinesPerPass line
    // indices and after every kFacesPerPass face indices, so that the caller may flush between
    // them (the software rasteriser slows down more than in proportion on a long scene of
    // smoothed lines, and its threads start on the faces only when their scene is flushed).
    // Passes() takes the scale and the direction of view of the current matrices and viewport
    // and counts the passes of a frame with the lines needed there; DrawPass draws one of them. Every pass sets the states it needs; the last
    // leaves them as Draw does.
    int Passes();
    void DrawPass(int pass) const;

    static constexpr std::size_t kLinesPerPass = 4096;
    static constexpr std::size_t kFacesPerPass = 3 * 2730;  // whole triangles

    // Distinct vertices kept, indices kept, line segments kept, line segments drawn at the
    // scale Passes() last took (all before), draw calls made by Draw at that scale.
    long Vertices() const { return static_cast<long>(m_vertices.size()); }
    long Indices() const;
    long Segments() const;
    long DrawnSegments() const;
    int Draws() const;

    // The batch the device's solids emit into; nullptr: OpenGL.
    static BCOGLBatch* Target();
    static void SetTarget(BCOGLBatch* batch);

private:
    struct Vtx {
        float p[3];
        float n[3];
        float t[2];
        unsigned char c[4];
    };
    // The states a batch tracks; a field is only compared while its state is on.
    struct State {
        bool texture = false;
        bool blend = false;
        bool cull = false;
        bool lighting = false;
        unsigned texture_name = 0;
        unsigned blend_src = 0, blend_dst = 0;
        unsigned cull_mode = 0;
        bool operator==(const State& o) const;
    };
    // Primitives of one state and kind (0 faces, 1 lines, 2 points), in order of arrival.
    struct Group {
        State state;
        int kind = 0;
        std::vector<std::uint32_t> indices;
        // Opaque lines: the segments drawn so far, as open addressing on the packed pair of
        // vertex indices (0 free) with each one's place among the group's segments, and how
        // many.
        std::vector<std::uint64_t> segments;
        std::vector<std::uint32_t> segment_at;
        std::size_t segment_count = 0;
        // Lines: each segment's need (LineDetail) and the normals of its two faces (LineFaces,
        // six numbers a segment, 0 where none were given); whether any need is above 0 or any
        // normals were given, and then the indices of the segments Passes() last found needed.
        std::vector<float> need;
        std::vector<float> faces;
        bool detailed = false;
        std::vector<std::uint32_t> shown;
        bool filtered = false;  // shown holds them
        const std::vector<std::uint32_t>& Drawn() const { return filtered ? shown : indices; }
    };
    // Groups drawn in one go: faces, then lines, then points; a blended group stands alone.
    struct Epoch {
        std::vector<Group> groups;
        bool blend = false;
    };

    // Makes room in the vertex table for `more` vertices.
    void Reserve(std::size_t more);
    // The index of `v` (of hash `hash`), kept now if it was not yet.
    std::uint32_t Keep(const Vtx& v, std::uint32_t hash);
    // Adds the `count` segments of `ends` (pairs of kept vertices) to the lines of `g`, each
    // unless it is there already or goes nowhere.
    // `faces`: six normals' numbers a segment, or nullptr.
    void Segments(Group& g, const std::uint32_t* ends, const float* faces, std::size_t count);
    // The draws in order: a group, its first index and count, and the pass.
    struct Piece {
        const Group* group;
        std::size_t first, count;
        int pass;
    };
    std::vector<Piece> Order() const;
    std::vector<Piece> m_order;  // the frame's draws at the scale Passes() last took
    Group& GroupFor(int kind);
    void Transform(const double in[3], double w, double out[3]) const;
    void Multiply(const double m[16]);

    // Open addressing on the kept vertices: a vertex's hash and its index + 1 (0 free).
    struct Slot {
        std::uint32_t hash;
        std::uint32_t index;
    };
    std::vector<Vtx> m_vertices;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_idx;  // the kept indices of the primitive being ended
    std::vector<std::uint32_t> m_ends;  // its segments' ends
    std::vector<std::uint64_t> m_keys;  // its segments' keys
    std::vector<Epoch> m_epochs;
    State m_start, m_state;
    Vtx m_current{};
    bool m_textured = false;  // texture coordinates were given
    unsigned m_mode = 0;
    bool m_inside = false;
    std::vector<Vtx> m_prim;
    std::vector<float> m_prim_faces;  // LineFaces of the primitive's segments, six numbers each
    std::vector<double> m_stack;  // saved matrices, 16 each
    double m_matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool m_identity = true;
    float m_detail = 0.0f;
};

// The calls of the device's solids: into the target batch, else into OpenGL.
namespace bcogl {
void Begin(unsigned mode);
void End();
void Vertex(double x, double y, double z);
void Normal(double x, double y, double z);
void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
void TexCoord(double s, double t);
void Enable(unsigned cap);
void Disable(unsigned cap);
void BlendFunc(unsigned src, unsigned dst);
void BindTexture(unsigned name);  // with repeat wrapping
void Flush();
// How many pixels one unit of the model spans on the screen at most, under the current
// matrices and viewport; infinity under a perspective projection.
double PixelsPerUnit();
}  // namespace bcogl
