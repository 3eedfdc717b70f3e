#pragma once
// The 3D model of a stair: draws the current stair of any kind, with its construction, walls,
// steps, step mounts and railing, as OpenGL 1.1 geometry into the context the device
// (BCOGL3D) has made current. It holds no geometry: on every frame it asks the models and the
// part geometry for outlines and paths and emits them.
//
// Twenty part slots give each kind of part a colour (0x00BBGGRR) and a material: 0 to 12 a
// texture of the device, -1 the plain colour, -2 transparent ("Glas", honoured by steps and
// fill panels only; other negative values act like -2 there and like -1 elsewhere). A
// material above 12 (never loaded) draws like -1.
//
// Three option words steer a frame: the render word (0x1 wire, 0x2 faces), the display mask
// (0x2 walls, 0x4 steps, 0x8 step mounts, 0x10 construction, 0x40 railing, 0x80 handrail,
// 0x100 posts, 0x200 post mounts, 0x400 fill) and the view word (0x1 hover picking of steps).
//
// Drawer hooks: the extrusion, vertical-extrusion and edge-tube drawers turn a swept grid
// into faces or wire lines; a part with a texture switches them to the textured set, and
// every emitter switches them back before it returns. The hooks and the wire colour belong to
// the model, so that the view and the print picture may draw in one process.
//
// Every OpenGL call goes through the call table m_gl (ICOGLCalls.h).

#include <cstdint>
#include <memory>

#include "foundation/geometry/BC3DPoint.h"
#include "views/view3d/model/ICOGLCalls.h"
#include "foundation/core/ICObject.h"

class ACRectStair;
class ACSpiralStair;
class ACStair;
class ACBanister;
class ACShapes;
class BC3DExtrusionPath;
class BC3DExtrusionPathVert;
class BCArcLine;
class BCLine;
class BCOGL3D;
class KIBanister;
class KIBeam;
class KISpiralBanister;
struct ProfileRecord;
struct ICPostFrames;

inline constexpr int IC_OGL_SLOTS = 20;

// Part slots.
enum : int {
    IC_SLOT_HIGHLIGHT = 2,
    IC_SLOT_WIRE = 3,
    IC_SLOT_STEPS = 4,
    IC_SLOT_BEAMS = 5,
    IC_SLOT_STRINGERS = 6,
    IC_SLOT_SPINDLE = 7,
    IC_SLOT_WALLS = 8,
    IC_SLOT_POSTS = 10,
    IC_SLOT_HANDRAIL = 11,
    IC_SLOT_PANELS = 12,
    IC_SLOT_BARS = 13,
    IC_SLOT_BOOMS = 14,
    IC_SLOT_FOOT_BRACKET = 15,
    IC_SLOT_BASE_PLATES = 16,
    IC_SLOT_WEBS = 17,
    IC_SLOT_SCREWS = 18,
    IC_SLOT_STEP_MOUNTS = 19,
};

// A swept grid: rows of cols vertices, vertex (r, c) at v[r * cols + c]; faces join each pair
// of consecutive rows, column c to c + 1 and the last column back to the first.
struct ICOGLGrid {
    int rows = 0;
    int cols = 0;
    const BC3DPoint* v = nullptr;
};
ICOGLGrid ICOGLGridOf(const BC3DExtrusionPath& path);
ICOGLGrid ICOGLGridOf(const BC3DExtrusionPathVert& path);

// A post mount: the plate and its screws, in the post's local frame (z up from the plate's
// underside).
struct ICPostMount {
    int arrangement = 0;  // 1 two screws across, 2 two screws along, 3 four, others none
    double width = 0.0;
    double depth = 0.0;
    double thickness = 0.0;
    double x_offset = 0.0;  // of the screws from the plate edges
    double y_offset = 0.0;
    double screw_r = 0.0;
};
// The mount of a base-plate profile: hole pattern, plate length by width, thickness, end and
// edge distance of the holes, hole radius.
ICPostMount ICPostMountOf(const ProfileRecord& plate);

class ICOGL3DStair : public ICObject {
public:
    using Drawer = void (ICOGL3DStair::*)(const ICOGLGrid& grid, std::uint32_t colour, int render);

    ICOGL3DStair();
    ~ICOGL3DStair() override;
    ICOGL3DStair(const ICOGL3DStair&) = delete;
    ICOGL3DStair& operator=(const ICOGL3DStair&) = delete;

    // --- Slots, textures and hooks ---

    // Binds texture record `material` of the device and switches the hooks to the textured set.
    void BindTexture(int material);
    void UseUntexturedDrawers();
    // The texture of a slot (0..12), or -1 for a slot drawn without texture.
    int SlotTexture(int slot) const;
    // A slot whose material makes steps and fill panels transparent.
    bool SlotTransparent(int slot) const;

    // The drawers.
    void DrawExtrusionPlain(const ICOGLGrid& grid, std::uint32_t colour, int render);
    void DrawExtrusionTextured(const ICOGLGrid& grid, std::uint32_t colour, int render);
    void DrawVertExtrusionTextured(const ICOGLGrid& grid, std::uint32_t colour, int render);
    // A rectangular member given by its four edge lines (n points each, x y z w records).
    void DrawEdgeTubePlain(const ICOGLGrid& grid, std::uint32_t colour, int render);
    void DrawEdgeTubeTextured(const ICOGLGrid& grid, std::uint32_t colour, int render);

    // --- Stairs: 0 drawn, -1 when nothing could be drawn ---

    int DrawStair(const ACStair* stair, int mask, int render);
    int DrawRectStair(const ACRectStair* stair, int mask, int render);
    int DrawSpiralStair(const ACSpiralStair* stair, int mask, int render);

    // --- Emitters of the stair ---

    // Step i: the slab between the edge polylines a and b (x, y pairs) from bottom to top.
    void DrawStep(int i, const double* a, int na, int direction, int render, double top, double bottom,
                  const double* b, int nb);
    void DrawStepMount(int render, double top, double bottom, const BCLine& line1, const BCLine& line2);
    int DrawBeamSegment(int f, std::uint32_t colour, KIBeam& beam, int side, int render);
    int DrawLateralUPN(const ACRectStair& stair, std::uint32_t colour, int nflights, int render);
    void DrawWalls(int count, int direction, double height, const BCLine* walls);
    void DrawCylinderWall(std::uint32_t colour, int render, double cx, double cy, double r, double z0, double z1);
    // The solid between the lower and the upper line of a spiral stringer (x y z w records).
    int DrawSpiralStringer(const double* lower, const double* upper, int n, int render);

    // --- Railing ---

    int DrawBanisterSide(const ACBanister& banister, const ACShapes& shapes, int nflights, int side, int mask,
                         int render);
    int DrawSpiralBanisterSide(const ACSpiralStair& stair, int side, int mask, int render);
    int DrawHandrailPiece(KIBanister& ban, int n, int render);
    int DrawFillBooms(KIBanister& ban, int n, int render);
    int DrawFootBracket(KIBanister& ban, int n, int render);
    int DrawSidePartPosts(KIBanister& ban, int k, int mask, int render);
    void DrawPostMount(const ICPostMount& mount, int render);
    int DrawFillPanels(int k, KIBanister& ban, int mask, int render);
    int DrawSpiralHandrail(KISpiralBanister& ban, int render);
    int DrawSpiralFillBooms(KISpiralBanister& ban, int render);
    int DrawSpiralFootBracket(KISpiralBanister& ban, int render);
    int DrawSpiralSidePartPosts(KISpiralBanister& ban, int mask, int render);

    // --- Fields ---
    int m_pick_enabled = 0;
    int m_id_pass = 0;
    unsigned char m_highlight[3] = {0, 0, 0};
    std::uint32_t m_colors[IC_OGL_SLOTS];
    int m_materials[IC_OGL_SLOTS];
    BCOGL3D* m_ogl = nullptr;

    Drawer m_extrusion_drawer;
    Drawer m_vert_extrusion_drawer;
    Drawer m_edge_tube_drawer;
    std::uint32_t m_wire_color = 0;
    const ICOGLCalls* m_gl;

private:
    // The spiral railing's geometry keeps large path tables: made at the first spiral frame
    // and bound anew to the railing side on every frame.
    std::unique_ptr<KISpiralBanister> m_spiral_railing;

    void Colour(std::uint32_t c, unsigned char alpha = 255);
    void Normal(const BC3DPoint& a, const BC3DPoint& b, const BC3DPoint& c);
    void Vertex(const BC3DPoint& p) { m_gl->vertex(p.x, p.y, p.z); }
    void BeginSlot(int slot);
    void DrawSlotExtrusion(int slot, std::uint32_t colour, const BC3DExtrusionPath& path, int render);
    void GridQuads(const ICOGLGrid& grid, bool textured);
    // faces_drawn: the grid's faces are drawn in the same frame.
    void GridWire(const ICOGLGrid& grid, bool faces_drawn = false);
    // Tells the call table from which scale (pixels per unit) the lines that follow are
    // needed; false when the frame drawn now does not need them.
    bool LinesNeeded(double pixels);
    void Prologue(int& mask);
    int DrawBoomPieces(KIBanister& ban, int b, int n, int slot, std::uint32_t colour, int render);
    int DrawStairSteps(const void* stair, bool rect, int mask, int render);
    int DrawStringers(const ACStair* stair, const ACRectStair* rect, int render);
    int DrawFillPanelsOf(const ACBanister& banister, const ACShapes& shapes, int nflights, int mask, int render);
    void DrawPostMountParts(int code, const ICPostFrames& f, const ProfileRecord& plate, const ProfileRecord& web,
                            int render);
    int DrawStraightStair(const ACStair* winding, const ACRectStair* rect, int mask, int render);
    void DrawPanel(const double* lower, int nl, const double* upper, int nu, const BC3DPoint& offset, int render);
};
