// The assembly of a whole stair of each kind: construction, railing, walls, steps with their
// mounts and the fill, in a fixed order.

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/KCPointArc.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "geometry/KIBanister.h"
#include "geometry/KIBeam.h"
#include "geometry/KIFloorPlan.h"
#include "geometry/KILateralUPN.h"
#include "geometry/KIRectFloorPlan.h"
#include "geometry/KISpiralStep.h"
#include "geometry/KISpiralStrings.h"
#include "geometry/KIStep.h"
#include "geometry/KIStrings.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace {

// The plan points (x, y pairs) of a path without arcs: its start and every element's end,
// pure turns and zero pieces left out.
void PathPoints(const BCArcLine& path, std::vector<double>& out)
{
    out.clear();
    out.push_back(path.m_start_x);
    out.push_back(path.m_start_y);
    for (int k = 0; k < path.m_cnt; ++k) {
        const BCArcLineElement& e = path.m_elements[k];
        const double lx = out[out.size() - 2], ly = out.back();
        if (std::hypot(e.ex - lx, e.ey - ly) > 1e-9) {
            out.push_back(e.ex);
            out.push_back(e.ey);
        }
    }
}

bool HasArc(const BCArcLine& path)
{
    for (int k = 0; k < path.m_cnt; ++k)
        if (path.m_elements[k].a != 0.0 && path.m_elements[k].r > 0.0)
            return true;
    return false;
}

// Display bits.
constexpr int kWalls = 0x2, kSteps = 0x4, kStepMounts = 0x8, kConstr = 0x10, kRailing = 0x40, kHandrail = 0x80,
              kPosts = 0x100, kFill = 0x400;

// The grey of the transparent fill's outline preview.
constexpr std::uint32_t kPreviewWire = 0x808080;

}  // namespace

void ICOGL3DStair::Prologue(int& mask)
{
    m_wire_color = m_colors[IC_SLOT_WIRE];
    m_ogl->m_wire_colour = m_wire_color;
    if (!(mask & kRailing))
        mask &= ~(kHandrail | kPosts | kFill);
}

// ---------------------------------------------------------------------------------------------
// Kinds 1000 and 2000


int ICOGL3DStair::DrawStair(const ACStair* stair, int mask, int render)
{
    return stair ? DrawStraightStair(stair, nullptr, mask, render) : -1;
}

int ICOGL3DStair::DrawRectStair(const ACRectStair* stair, int mask, int render)
{
    return stair ? DrawStraightStair(nullptr, stair, mask, render) : -1;
}

// Kinds 1000 (winding set) and 2000 (rect set) alike: construction, railing side 1 then side 0,
// walls, the transparent fill's outline preview, steps with mounts, the fill.
int ICOGL3DStair::DrawStraightStair(const ACStair* winding, const ACRectStair* rect, int mask, int render)
{
    // Without a device nothing is drawn and -1 is returned before any GL state changes.
    if (!m_ogl)
        return -1;
    // Texturing is switched off first, so plain parts drawn before any BindTexture are not
    // textured by a texture left enabled.
    m_gl->disable(GL_TEXTURE_2D);
    // Prologue may clear bits of this local mask: with the railing bit off, handrail, posts and
    // fill count as off for everything below.
    Prologue(mask);
    // A calculation state below 5 draws nothing; the construction further down also needs state 6
    // or more.
    const int state = winding ? winding->m_calc_state : rect->m_calc_state;
    if (state < 5)
        return -1;
    const int nflights = winding ? winding->m_info.m_nflights : rect->m_info.m_nflights;
    const int dir = winding ? winding->m_info.m_direction : rect->m_info.m_direction;
    const ACBanister& banister = winding ? winding->m_banister : rect->m_banister;
    // The winding stair's shape set is viewed as ACShapes so both branches of the conditional have
    // one type.
    const ACShapes& shapes = winding ? static_cast<const ACShapes&>(winding->m_shapes) : rect->m_shapes;
    const ACConstr& constr = winding ? winding->m_constr : rect->m_constr;
    // The railing takes part only with at least one banister and a valid banister record; the fill
    // depends on it too.
    const bool railing = winding ? winding->m_nbanisters > 0 && winding->m_banister_valid
                                 : rect->m_nbanisters > 0 && rect->m_banister_valid;

    if (state >= 6 && (mask & kConstr)) {
        // Construction types 0 and 1 are drawn as beams; type 3 on a rect stair as lateral UPN;
        // every other case as stringers.
        if (constr.m_type <= 1) {
            // The nothrow allocation means an out-of-memory beam skips the construction silently
            // instead of throwing.
            auto beam = std::unique_ptr<KIBeam>(new (std::nothrow) KIBeam);
            const double(&turns)[2] = winding ? winding->m_dim.m_a : rect->m_dim.m_a;
            if (beam && beam->Init(turns, constr, dir, nflights)) {
                // At most three flights are drawn, each with side 0 and then side 1.
                for (int f = 0; f < nflights && f < 3; ++f) {
                    DrawBeamSegment(f, m_colors[IC_SLOT_BEAMS], *beam, 0, render);
                    DrawBeamSegment(f, m_colors[IC_SLOT_BEAMS], *beam, 1, render);
                }
            }
        } else if (rect && constr.m_type == 3) {
            DrawLateralUPN(*rect, m_colors[IC_SLOT_BEAMS], nflights, render);
        } else {
            DrawStringers(winding, rect, render);
        }
    }
    // Railing side 1 is drawn before side 0.
    if (railing) {
        DrawBanisterSide(banister, shapes, nflights, 1, mask, render);
        DrawBanisterSide(banister, shapes, nflights, 0, mask, render);
    }
    const int walls = winding ? winding->m_info.m_use_walls : rect->m_info.m_use_walls;
    if (walls && (mask & kWalls)) {
        const double storey = winding ? winding->m_dim.m_storey_h : rect->m_dim.m_storey_h;
        if (winding) {
            KIFloorPlan plan;
            // A failing floor plan returns -1 here, so steps and fill are left out although
            // construction and railing are already drawn.
            if (plan.Create(*winding) != 0)
                return -1;
            DrawWalls(nflights, dir, storey, plan.m_wall_lines);
        } else {
            KIRectFloorPlan plan;
            if (plan.Create(*rect) != 0)
                return -1;
            DrawWalls(nflights, dir, storey, plan.m_wall_lines);
        }
    }
    // Fill needs a railing, the fill display bit, and the 0x100 bit in either side's fill word.
    const bool fill = railing && (mask & kFill) && ((banister.m_fill[0] | banister.m_fill[1]) & 0x100) != 0;
    // With transparent panels a grey wire-only pass with lighting off outlines the fill first;
    // wire colour and lighting are restored afterwards, lighting only if it was on.
    if (fill && SlotTransparent(IC_SLOT_PANELS)) {
        const int lit = m_gl->is_enabled(GL_LIGHTING);
        m_gl->disable(GL_LIGHTING);
        const std::uint32_t wire = m_wire_color;
        m_wire_color = kPreviewWire;
        DrawFillPanelsOf(banister, shapes, nflights, mask, 1);
        m_wire_color = wire;
        if (lit)
            m_gl->enable(GL_LIGHTING);
    }
    // Either the steps bit or the mounts bit is enough; DrawStairSteps checks each bit again for
    // its own part.
    if (mask & (kSteps | kStepMounts))
        DrawStairSteps(winding ? static_cast<const void*>(winding) : rect, rect != nullptr, mask, render);
    // The fill faces come last, after the steps and the rest of the stair.
    if (fill)
        DrawFillPanelsOf(banister, shapes, nflights, mask, render);
    // Returns 0 even when an emitter above failed.
    return 0;
}

int ICOGL3DStair::DrawFillPanelsOf(const ACBanister& banister, const ACShapes& shapes, int nflights, int mask,
                                   int render)
{
    // Each side builds its own KIBanister; a side whose Init fails is skipped while the other is
    // still drawn.
    for (int side : {1, 0}) {
        KIBanister ban;
        if (!ban.Init(banister, &shapes, side))
            continue;
        // Only flights 0 to 2 whose bit is set in the flight mask get panels, e.g. mask 0b101 with
        // three flights draws flights 0 and 2.
        for (int k = 0; k < 3 && k < nflights; ++k)
            if (ban.m_flight_mask & (1 << k))
                DrawFillPanels(k, ban, mask, render);
    }
    return 0;
}

int ICOGL3DStair::DrawStairSteps(const void* stair_ptr, bool rect, int mask, int render)
{
    const ACStair* stair = rect ? nullptr : static_cast<const ACStair*>(stair_ptr);
    const ACRectStair* rstair = rect ? static_cast<const ACRectStair*>(stair_ptr) : nullptr;
    KIStep steps;
    // Step creation reports failure as 0, unlike the return-1-for-success convention of the other
    // geometry calls here.
    if ((rect ? steps.CreateRect(rstair) : steps.Create(stair)) == 0)
        return -1;
    const int dir = rect ? rstair->m_info.m_direction : stair->m_info.m_direction;
    // Rect stairs take each step's thickness from GetStepThickness3D; winding stairs use one step
    // thickness for all steps.
    const double step_d = rect ? 0.0 : stair->m_dim.m_step_d;
    const ProfileRecord* mount = steps.m_mount_profile;
    // The mount is drawn below the step, from its bottom face down by the magnitude of the profile
    // height.
    const double mount_t = mount ? std::fabs(mount->m_h) : 0.0;
    BCArcLine second, first;
    second.AllocElements(16);
    first.AllocElements(16);
    std::vector<double> a, b;
    for (int i = 0; i < steps.m_nsteps; ++i) {
        double top = 0.0;
        int arc = 0;
        // A step whose calculation does not return 1 is skipped; the remaining steps are still
        // drawn.
        if (steps.CalcIStep(second, first, i, top, arc) != 1)
            continue;
        const double bottom = top - (rect ? rstair->GetStepThickness3D(i) : step_d);
        // A curved step is drawn with its first edge polygonized; rect stairs skip curved steps
        // entirely, and no curved step gets mounts.
        if (arc || HasArc(first) || HasArc(second)) {
            if (rect)
                continue;  // stairs with rectangular steps draw no curved step
            auto poly = first.CreatePolygonized(1.0);
            if (!poly)
                continue;
            if (mask & kSteps) {
                PathPoints(second, a);
                PathPoints(*poly, b);
                DrawStep(i, a.data(), static_cast<int>(a.size() / 2), dir, render, top, bottom, b.data(),
                         static_cast<int>(b.size() / 2));
            }
            continue;
        }
        if (mask & kSteps) {
            PathPoints(second, a);
            PathPoints(first, b);
            DrawStep(i, a.data(), static_cast<int>(a.size() / 2), dir, render, top, bottom, b.data(),
                     static_cast<int>(b.size() / 2));
        }
        if (steps.m_use_step_mount && mount && (mask & kStepMounts)) {
            for (int side = 0; side < 2; ++side) {
                // Side 0 computes lines A with the edges in one order, side 1 lines B with them
                // swapped; n line pairs are left in WorkLines.
                const int n = side == 0 ? steps.CalcMountLinesA(second, i, first) : steps.CalcMountLinesB(first, i, second);
                const BCLine* w = steps.WorkLines();
                for (int p = 0; w && p < n && p < 3; ++p)
                    DrawStepMount(render, bottom, bottom - mount_t, w[2 * p], w[2 * p + 1]);
            }
        }
    }
    m_gl->flush();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Construction

int ICOGL3DStair::DrawBeamSegment(int f, std::uint32_t colour, KIBeam& beam, int side, int render)
{
    // A render word of 0 draws nothing and is not an error.
    if (render == 0)
        return 0;
    // A flight beyond the beam's flight count, or a segment that cannot be computed, returns -1.
    if (f >= beam.m_nflights || !beam.CalcSegment3D(side, f))
        return -1;
    const int texture = SlotTexture(IC_SLOT_BEAMS);
    // The texture scale comes from the device, falling back to 0.005 when there is none.
    const double scale = m_ogl ? m_ogl->m_tex_scale_u : 0.005;
    if (render & 2) {
        Colour(colour);
        if (texture >= 0) {
            // The texture is tinted by the colour.
            m_gl->enable(GL_TEXTURE_2D);
            // A negative texture name is clamped to 0 before binding.
            m_gl->bind_texture(static_cast<unsigned>(std::max(m_ogl->m_materials[texture].m_texture_name, 0)));
        }
        m_gl->begin(GL_QUADS);
        // Every piece has four quad faces, each lit by the normal of its first three corners.
        for (int n = 0; n < beam.m_npieces; ++n)
            for (int k = 0; k < 4; ++k) {
                const BC3DFace& q = beam.GetFace(n, k);
                Normal(BC3DPoint(q.x[0], q.y[0], q.z[0]), BC3DPoint(q.x[1], q.y[1], q.z[1]),
                       BC3DPoint(q.x[2], q.y[2], q.z[2]));
                const double* st = nullptr;
                if (texture >= 0) {
                    // The length of the edge from corner 0 to corner 3 is handed to
                    // CalcQuadTexCoords together with the scale; it returns s, t pairs per corner.
                    const double h = std::hypot(q.x[3] - q.x[0], q.y[3] - q.y[0], q.z[3] - q.z[0]);
                    st = CalcQuadTexCoords(h, scale, q.x, q.y, q.z);
                }
                for (int c = 0; c < 4; ++c) {
                    if (st)
                        m_gl->tex_coord(st[2 * c], st[2 * c + 1]);
                    m_gl->vertex(q.x[c], q.y[c], q.z[c]);
                }
            }
        m_gl->end();
        if (texture >= 0)
            m_gl->disable(GL_TEXTURE_2D);
    }
    // Wire mode outlines each face as its own line loop in the wire slot colour, so edges shared
    // by two faces are drawn twice.
    if (render & 1) {
        Colour(m_colors[IC_SLOT_WIRE]);
        for (int n = 0; n < beam.m_npieces; ++n)
            for (int k = 0; k < 4; ++k) {
                const BC3DFace& q = beam.GetFace(n, k);
                m_gl->begin(GL_LINE_LOOP);
                for (int c = 0; c < 4; ++c)
                    m_gl->vertex(q.x[c], q.y[c], q.z[c]);
                m_gl->end();
            }
    }
    m_gl->flush();
    return 0;
}

int ICOGL3DStair::DrawStringers(const ACStair* stair, const ACRectStair* rect, int render)
{
    const ACStrings(&strings)[2] = stair ? stair->m_strings : rect->m_strings;
    const ACShapes& shapes = stair ? static_cast<const ACShapes&>(stair->m_shapes) : rect->m_shapes;
    const ACConstr& constr = stair ? stair->m_constr : rect->m_constr;
    KIStrings ks;
    // Init must return 1; the step-mount profile and flag of the construction go in with the
    // strings.
    if (ks.Init(strings, shapes, constr.m_profile_step_mount, constr.m_use_step_mount) != 1)
        return -1;
    // The stringer profile is set after Init, before any section is computed.
    ks.m_profile = &constr.m_profile;
    const int texture = SlotTexture(IC_SLOT_STRINGERS);
    // The inner stringer first, then the outer.
    for (int side = 0; side < 2; ++side) {
        const int nsections = side == 0 ? ks.m_ninner : ks.m_nouter;
        // With the inner stringer's flag its odd sections come before its even ones.
        const bool odd_first = side == 0 && strings[0].m_continuous != 0;
        std::vector<int> order;
        for (int pass = 0; pass < (odd_first ? 2 : 1); ++pass)
            for (int sec = 0; sec < nsections; ++sec)
                if (!odd_first || (sec % 2) == (pass == 0 ? 1 : 0))
                    order.push_back(sec);
        for (int sec : order) {
            int nlower = 0;
            // Returns the upper line's length and sets the lower's; both count doubles, four per
            // point (x y z w), hence the steps of four below.
            const int nupper = ks.SetWire3DCoords(side, sec, nlower);
            // A section without lines ends this side after an error message; the outer side is
            // still tried.
            if (nupper < 1 || nlower < 1) {
                OutputErrorMessage(u"SetWire3DCoords: ERROR");
                break;
            }
            // Wire mode uses fixed colours instead of the wire slot: lower lines red, upper lines
            // green, cross lines blue.
            if (render & 1) {
                auto strip = [&](const std::vector<double>& row, int n) {
                    m_gl->begin(GL_LINE_STRIP);
                    for (int k = 0; k + 3 < n; k += 4)
                        m_gl->vertex(row[k], row[k + 1], row[k + 2]);
                    m_gl->end();
                };
                m_gl->colour(255, 0, 0, 255);
                strip(ks.m_lower1, nlower);
                strip(ks.m_lower2, nlower);
                m_gl->colour(0, 255, 0, 255);
                strip(ks.m_upper1, nupper);
                strip(ks.m_upper2, nupper);
                m_gl->colour(0, 0, 255, 255);
                m_gl->begin(GL_LINES);
                for (int k = 0; k + 3 < nupper; k += 4) {
                    m_gl->vertex(ks.m_upper1[k], ks.m_upper1[k + 1], ks.m_upper1[k + 2]);
                    m_gl->vertex(ks.m_upper2[k], ks.m_upper2[k + 1], ks.m_upper2[k + 2]);
                }
                for (int k = 0; k + 3 < nlower; k += 4) {
                    m_gl->vertex(ks.m_lower1[k], ks.m_lower1[k + 1], ks.m_lower1[k + 2]);
                    m_gl->vertex(ks.m_lower2[k], ks.m_lower2[k + 1], ks.m_lower2[k + 2]);
                }
                m_gl->end();
            }
            if (render & 2) {
                // The lower lines go in as 2 then 1, the opposite order to the upper ones; the
                // solid is always asked for faces only.
                m_gl->outline_solid(*m_ogl, ks.m_upper1.data(), ks.m_upper2.data(), nupper, ks.m_lower2.data(),
                                    ks.m_lower1.data(), nlower, m_colors[IC_SLOT_STRINGERS], texture, 2);
                // With the flag each section is flushed on its own.
                if (odd_first)
                    m_gl->flush();
            }
        }
    }
    ks.Clear();
    return 0;
}

int ICOGL3DStair::DrawLateralUPN(const ACRectStair& s, std::uint32_t colour, int nflights, int render)
{
    if (render == 0)
        return 0;
    KILateralUPN upn;
    // Create must return 1; the rect stair's turns, construction, flight count and wall-line count
    // set up the profile pieces.
    if (upn.Create(s.m_dim.m_a, s.m_constr, nflights, s.m_info.m_nwlines) != 1)
        return -1;
    const int texture = SlotTexture(IC_SLOT_STRINGERS);
    const int dir = s.m_info.m_direction;
    std::vector<BC3DPoint> grid;
    for (int side = 0; side < 2; ++side)
        for (int f = 0; f < upn.GetPieceCount(); ++f) {
            const KCPointLine* top = upn.GetTopLine(side, f, 0);
            const KCPointLine* top_back = upn.GetTopLine(side, f, 1);
            const KCPointLine* low = upn.GetLowerLine(side, f, 0);
            const KCPointLine* low_back = upn.GetLowerLine(side, f, 1);
            // The top lines need equal point counts since they are paired point by point; the
            // lower lines only need two points because their heights are sampled at stations.
            if (!top || !top_back || !low || !low_back || top->m_npoints < 2 || top_back->m_npoints != top->m_npoints ||
                low->m_npoints < 2 || low_back->m_npoints < 2)
                continue;
            // Four edge lines of equal length: the two top edges and, beneath each of their
            // points, the lower edges at the same station.
            const int n = top->m_npoints;
            grid.clear();
            for (int i = 0; i < n; ++i) {
                const BCLinePoint& t = top->m_points[i];
                const BCLinePoint& tb = top_back->m_points[i];
                // Each row goes top, top back, lower back, lower, so the four columns close into a
                // rectangular section.
                const BC3DPoint row[4] = {BC3DPoint(t.x, t.y, t.z), BC3DPoint(tb.x, tb.y, tb.z),
                                          BC3DPoint(tb.x, tb.y, low_back->GetZAtStation(tb.station)),
                                          BC3DPoint(t.x, t.y, low->GetZAtStation(t.station))};
                // A negative direction reverses each row, e.g. lower, lower back, top back, top,
                // which flips the facing of the faces.
                if (dir >= 0)
                    grid.insert(grid.end(), row, row + 4);
                else
                    grid.insert(grid.end(), {row[3], row[2], row[1], row[0]});
            }
            // n rows of four columns; the grid's wrap from the last column to the first closes the
            // bottom face of the section.
            const ICOGLGrid g{n, 4, grid.data()};
            // The textured drawer gets only the faces bit of render, so with wire only it still
            // runs but draws no faces.
            if (texture >= 0) {
                BindTexture(texture);
                DrawExtrusionTextured(g, colour, render & 2);
                UseUntexturedDrawers();
            } else if (render & 2) {
                DrawExtrusionPlain(g, colour, 2);
            }
            // The wire slot colour is lent to the wire colour for this piece and restored
            // afterwards.
            if (render & 1) {
                const std::uint32_t wire = m_wire_color;
                m_wire_color = m_colors[IC_SLOT_WIRE];
                GridWire(g, (render & 2) != 0);
                m_wire_color = wire;
            }
        }
    m_gl->flush();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Spiral stair

int ICOGL3DStair::DrawSpiralStringer(const double* lower, const double* upper, int n, int render)
{
    // Null lines or fewer than two points return -1 and draw nothing.
    if (!lower || !upper || n < 2)
        return -1;
    // The solid between the inner face (upper heights) and the outer face (lower heights).
    std::vector<double> u1(4 * n), u2(4 * n), l1(4 * n), l2(4 * n);
    for (int i = 0; i < n; ++i) {
        const double* p = upper + 4 * i;  // inner face point, at the upper edge's height
        const double* q = lower + 4 * i;  // outer face point, at the lower edge's height
        // The four rows: inner point at upper height, outer point at upper height, inner point at
        // lower height, outer point at lower height; the mixed rows carry the w of the point whose
        // height they take.
        const double a[4] = {p[0], p[1], p[2], p[3]}, b[4] = {q[0], q[1], p[2], p[3]};
        const double c[4] = {p[0], p[1], q[2], q[3]}, d[4] = {q[0], q[1], q[2], q[3]};
        std::copy(a, a + 4, u1.begin() + 4 * i);
        std::copy(b, b + 4, u2.begin() + 4 * i);
        std::copy(c, c + 4, l1.begin() + 4 * i);
        std::copy(d, d + 4, l2.begin() + 4 * i);
    }
    // The counts are in doubles, four per point.
    m_gl->outline_solid(*m_ogl, u1.data(), u2.data(), 4 * n, l2.data(), l1.data(), 4 * n, m_colors[IC_SLOT_STRINGERS],
                        SlotTexture(IC_SLOT_STRINGERS), render);
    return 0;
}

int ICOGL3DStair::DrawSpiralStair(const ACSpiralStair* stair, int mask, int render)
{
    // Without a device or a stair nothing is drawn and -1 is returned.
    if (!m_ogl || !stair)
        return -1;
    Prologue(mask);
    const ACSpiralStair& s = *stair;
    const double cx = s.m_x0, cy = s.m_y0, storey = s.m_dim.m_storey_h;
    // A nonzero construction subtype is the spindle flag used below.
    const bool spindle_flag = s.m_constr.m_subtype != 0;

    if (mask & kConstr) {
        // The spindle is drawn except for type 3 without the flag; its radius is half the inner
        // diameter less the clearance, its top 1000 above the storey height.
        if (s.m_constr.m_type != 3 || spindle_flag) {
            const double r = s.m_dim.m_inner_d / 2.0 - s.m_constr.Clearance();
            DrawCylinderWall(m_colors[IC_SLOT_SPINDLE], render, cx, cy, r, 0.0, storey + 1000.0);
        }
        if (s.m_constr.m_type == 3) {
            auto strings = std::unique_ptr<KISpiralStrings>(new (std::nothrow) KISpiralStrings);
            if (!strings)
                return -1;
            // Room for as many line pairs as the stringer's turn needs.
            std::vector<KCPointArc> inner, outer;
            for (int side : {0, 1}) {
                // With the spindle flag the inner stringer (side 0) is not drawn.
                if (side == 0 && spindle_flag)
                    continue;
                // A failing stringer creation abandons the whole stair with -1, before railing,
                // walls and steps.
                if (strings->Create(s, side, 0) == 0)
                    return -1;
                if (side == 1 && !strings->m_lateral_outer)
                    continue;  // the outer stringer lies under the steps: no faces beside them
                int count = 0;
                bool ok = false;
                // Room is tried as 6, 24, 96 and 384 pairs; the next, 1536, exceeds 1024, so a
                // stringer needing more returns -1.
                for (int room = 6; room <= 1024 && !ok; room *= 4) {
                    inner.resize(static_cast<size_t>(room));
                    outer.resize(static_cast<size_t>(room));
                    count = room;
                    ok = strings->GetWire3DLines(inner.data(), outer.data(), count) != 0;
                }
                if (!ok)
                    return -1;
                std::vector<double> lo, up;
                for (int k = 0; k < count; ++k) {
                    const KCPointArc& in = inner[static_cast<size_t>(k)];
                    const KCPointArc& out = outer[static_cast<size_t>(k)];
                    const int n = std::min(in.m_npoints, out.m_npoints);
                    lo.clear();
                    up.clear();
                    for (int i = 0; i < n; ++i) {
                        const BCArcPoint& p = in.m_points[i];
                        const BCArcPoint& q = out.m_points[i];
                        // The w of each point is its arc length from the start, angle from start
                        // times radius.
                        up.insert(up.end(), {p.x, p.y, p.z, p.angle_from_start * in.m_radius});
                        lo.insert(lo.end(), {q.x, q.y, q.z, q.angle_from_start * out.m_radius});
                    }
                    DrawSpiralStringer(lo.data(), up.data(), n, render);
                }
            }
        }
    }
    const double radius = s.m_dim.m_outer_d / 2.0;
    // The outer outline is drawn as a circle at floor height and at storey height.
    m_gl->circle(cx, cy, radius, 0.0);
    m_gl->circle(cx, cy, radius, storey);

    if (s.m_nbanisters > 0 && s.m_banister_valid) {
        DrawSpiralBanisterSide(s, 1, mask, render);
        DrawSpiralBanisterSide(s, 0, mask, render);
    }
    if (s.m_info.m_use_walls && (mask & kWalls)) {
        // Front faces are culled while the wall cylinder is drawn, then culling is switched off
        // again.
        m_gl->enable(GL_CULL_FACE);
        m_gl->cull_face(GL_FRONT);
        DrawCylinderWall(m_colors[IC_SLOT_WALLS], render, cx, cy, radius, 0.0, storey);
        m_gl->disable(GL_CULL_FACE);
    }
    if (mask & kSteps) {
        KISpiralStep steps;
        if (steps.Init(&s)) {
            BCArcLine inner_edge, outer_edge;
            std::vector<double> a, b;
            for (int i = 0; i < s.m_steps.m_nsteps; ++i) {
                double top = 0.0;
                if (steps.CalcInnerOuterSpiralStep(i, &inner_edge, &outer_edge, &top) != 1)
                    continue;
                // Edges without an arc (a straight exit piece) are taken as they stand.
                auto pin = inner_edge.CreatePolygonized(3.0);
                auto pout = outer_edge.CreatePolygonized(3.0);
                // A step is skipped only when polygonization fails on an edge that has an arc; a
                // straight edge is used as it stands.
                if ((!pin && HasArc(inner_edge)) || (!pout && HasArc(outer_edge)))
                    continue;
                // The outer edge becomes the first polyline and the inner the second; the slab is
                // one step thickness deep below the top.
                PathPoints(pout ? *pout : outer_edge, a);
                PathPoints(pin ? *pin : inner_edge, b);
                DrawStep(i, a.data(), static_cast<int>(a.size() / 2), s.m_info.m_direction, render, top,
                         top - s.m_dim.m_step_d, b.data(), static_cast<int>(b.size() / 2));
            }
            m_gl->flush();
        }
    }
    return 0;
}
