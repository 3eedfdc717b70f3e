#pragma once
// A recording OpenGL call table for the 3D model: every primitive (begin to end) is kept with
// its mode, vertex count, the colour and alpha at its first vertex, the states enabled then and
// the bound texture; state calls and the device's solids are kept as events. Install() points
// a model at it; one recorder records at a time.

#include <GL/gl.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/gl3d/BCOGL3D.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace gltest {

struct Prim {
    int seq = 0;  // place among primitives and events
    unsigned mode = 0;
    int vertices = 0;
    int tex_coords = 0;
    unsigned char rgba[4] = {0, 0, 0, 0};
    bool texture = false;
    bool blend = false;
    bool cull = false;
    bool lighting = false;
    unsigned cull_mode = 0;
    unsigned bound = 0;
    std::uint32_t Colour() const { return rgba[0] | (rgba[1] << 8) | (rgba[2] << 16); }
    int Quads() const { return mode == GL_QUADS ? vertices / 4 : 0; }
    std::vector<double> z;  // heights of the vertices
    std::vector<double> x, y;
};

// A solid of the device or a state change: name, colour current then, its numbers.
struct Event {
    int seq = 0;
    std::string name;
    std::uint32_t colour = 0;
    std::vector<double> args;
};

class Recorder {
public:
    Recorder();
    ~Recorder();
    void Install(ICOGL3DStair& model) const { model.m_gl = &m_calls; }
    void Clear();

    std::vector<Prim> prims;
    std::vector<Event> events;
    std::set<unsigned> enabled;
    unsigned char colour[4] = {0, 0, 0, 255};
    unsigned bound = 0;
    unsigned cull_mode = GL_BACK;
    int matrix_depth = 0;
    int flushes = 0;
    int seq = 0;
    bool in_prim = false;

    bool Enabled(unsigned cap) const { return enabled.count(cap) != 0; }
    // Primitives drawn in a colour.
    int CountColour(std::uint32_t c) const;
    int CountEvents(const std::string& name) const;

private:
    ICOGLCalls m_calls;
};

}  // namespace gltest
