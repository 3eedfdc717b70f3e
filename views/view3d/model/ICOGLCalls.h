#pragma once
// The OpenGL calls the 3D model of the stair makes, as one small table: immediate-mode
// primitives, state switches, the matrix stack, and the device's solids. The default table
// forwards to OpenGL and to the solids of foundation/gl3d; a test installs a table of its own
// that records the calls. Enumerations are OpenGL's own values (GL_QUADS, GL_BLEND, ...).

#include <cstdint>

class BCOGL3D;

struct ICOGLCalls {
    void (*begin)(unsigned mode);
    void (*end)();
    void (*vertex)(double x, double y, double z);
    void (*normal)(double x, double y, double z);
    void (*colour)(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void (*tex_coord)(double s, double t);
    void (*enable)(unsigned cap);
    void (*disable)(unsigned cap);
    int (*is_enabled)(unsigned cap);
    void (*blend_func)(unsigned src, unsigned dst);
    void (*cull_face)(unsigned mode);
    // Binds a texture name to the 2D texture target with repeat wrapping in both directions.
    void (*bind_texture)(unsigned name);
    void (*push_matrix)();
    void (*pop_matrix)();
    void (*translate)(double x, double y, double z);
    void (*rotate)(double degrees, double x, double y, double z);
    void (*flush)();

    // The device's solids.
    int (*outline_solid)(BCOGL3D& ogl, const double* u1, const double* u2, int nu, const double* l2,
                         const double* l1, int nl, std::uint32_t colour, int material, int flags);
    void (*box)(double x, double y, double z, double width, double depth, double height);
    void (*textured_box)(double x, double y, double z, double width, double depth, double height,
                         const BCOGL3D& ogl);
    void (*box_outline)(double x, double y, double z, double width, double depth, double height);
    void (*hex_prism)(double x, double y, double z, double r, double h);
    void (*textured_hex_prism)(double x, double y, double z, double r, double h, const BCOGL3D& ogl);
    void (*hex_prism_outline)(double x, double y, double z, double r, double h);
    void (*circle)(double x, double y, double r, double z);

    // The lines that follow are needed only where one unit of the model spans more than
    // `pixels` pixels on the screen (0: always); 0 when the frame drawn now does not need them
    // (the caller leaves them out). A table without it (nullptr) takes every line.
    int (*line_detail)(double pixels);
    // The next segment of the GL_LINES primitive being drawn lies between two faces of a closed
    // surface, drawn too, with the outward normals a and b there: a frame may leave it out
    // where both turn away from the viewer. nullptr: every segment is drawn.
    void (*line_faces)(const double* a, const double* b);
};

// The table that forwards to OpenGL and the device.
const ICOGLCalls& ICOGLDefaultCalls();
