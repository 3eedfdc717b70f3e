#pragma once
// The 3D model's frames kept as OpenGL 1.1 vertex arrays. A frame's geometry depends only on
// the stair and the words and tables listed in ICOGL3DFrameKey; while they stay the same, a
// frame draws the arrays gathered when they last changed instead of emitting every vertex
// anew. The frame and the identification pass of picking keep arrays each.
//
// The arrays name the textures of the rendering context that was current when they were
// gathered: the owner forgets them when that context goes (Forget) and draws without the cache
// into any other context.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLBatch.h"
#include "views/view3d/model/ICOGL3DStair.h"

// What a frame's geometry depends on besides the stair's data: the stair and its kind, the
// revision counted up on every change of the stair (the document's change count), the option
// words, the part slots, the device's materials and texture scale, and the lighting the model
// asks for.
struct ICOGL3DFrameKey {
    const void* stair = nullptr;
    int kind = 0;
    unsigned revision = 0;
    int mask = 0;
    int render = 0;
    int pick = 0;
    int id_pass = 0;
    int lit = 0;
    int display_options = 0;
    std::array<unsigned char, 3> highlight{};
    std::array<std::uint32_t, IC_OGL_SLOTS> colours{};
    std::array<int, IC_OGL_SLOTS> materials{};
    std::array<unsigned char, sizeof(BCOGL3DMaterial) * BC_OGL_MATERIALS> device_materials{};
    double tex_scale_u = 0.0;
    double tex_scale_v = 0.0;
    std::uint32_t wire = 0;
    std::uint32_t device_wire = 0;
    bool operator==(const ICOGL3DFrameKey&) const = default;
};

// The key of a frame of `model` (its device set) for the stair of `kind` (1000, 2000, 3000) at
// `revision`, with the display mask and render word given; reads the lighting of the current
// context.
ICOGL3DFrameKey ICOGL3DFrameKeyOf(ICOGL3DStair& model, int kind, const void* stair, unsigned revision, int mask,
                                  int render);

class ICOGL3DCache {
public:
    ICOGL3DCache() = default;
    ICOGL3DCache(const ICOGL3DCache&) = delete;
    ICOGL3DCache& operator=(const ICOGL3DCache&) = delete;

    // Draws the frame of `key` into the current context: draws its arrays, or, when the key
    // differs from the one they were gathered for, gathers them anew from emit() first.
    // The result is emit()'s at the time they were gathered.
    // While gathering, the model's calls (and the device's solids) go into a batch
    // (BCOGLBatch): a few indexed draws of vertex arrays, faces first and lines after them,
    // instead of hundreds of small primitives with a state switch each. The frame is flushed
    // between the batch's passes: the software rasteriser draws smoothed lines several times
    // slower within the scene of the faces, or in one long scene, than in scenes of their own.
    // (Display lists of the arrays drew no faster there and took twice as long to compile.)
    int Draw(const ICOGL3DFrameKey& key, ICOGL3DStair& model, const std::function<int()>& emit);
    // Drops the arrays (their context current).
    void Release();
    // Drops the arrays: their context is gone.
    void Forget();
    // How many times the arrays were gathered so far.
    int Builds() const { return m_builds; }
    // Distinct vertices, line segments, line segments drawn at the last frame's scale and draw
    // calls of the frame's arrays (0 before the first frame).
    long Vertices() const { return m_entries[0].batch ? m_entries[0].batch->Vertices() : 0; }
    long Segments() const { return m_entries[0].batch ? m_entries[0].batch->Segments() : 0; }
    long DrawnSegments() const { return m_entries[0].batch ? m_entries[0].batch->DrawnSegments() : 0; }
    int Draws() const { return m_entries[0].batch ? m_entries[0].batch->Draws() : 0; }

private:
    struct Entry {
        ICOGL3DFrameKey key;
        std::unique_ptr<BCOGLBatch> batch;
        int result = 0;
        bool valid = false;
    };
    Entry m_entries[2];  // the frame, the identification pass
    int m_builds = 0;
};
