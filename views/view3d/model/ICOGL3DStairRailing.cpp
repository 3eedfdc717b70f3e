// The railing of the 3D model: handrail, booms, foot bracket, posts with their mounts,
// vertical bars and fill panels, one railing side at a time.

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BC3DPlane.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "model/ACSpiralStair.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACSpiralBanister.h"
#include "model/railing/ACSpiralBanisterSP.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace {

// Draws one side of a stair railing in the 3D model, for straight flights through KIBanister and
// for spiral stairs through KISpiralBanister. Each entry point initializes the railing geometry
// and then, as the draw mask bits allow, draws the handrail, the continuous fill booms and foot
// bracket, and for each side part its posts with mounts, separate booms, foot brackets and
// vertical bars. The geometry hands out members through handles from Open* calls that are read
// with ReadNext*, and each iteration is closed with CloseIteration even when its handle did not
// open. Every member is drawn through the drawer and colour of its slot, and the untextured
// drawers are restored afterwards.
constexpr int kHandrail = 0x80, kPosts = 0x100, kPostMounts = 0x200, kFill = 0x400;
// Converts radians to degrees for the rotate calls; for example π/2 · kDeg = 90.
constexpr double kDeg = 180.0 / std::numbers::pi;

// Fill word bits of a railing side.
constexpr int kFillPanels = 0x1, kFillHorizontalBars = 0x2, kFillVerticalBars = 0x4, kFillContinuousBooms = 0x80,
              kFillPanelFill = 0x100;

// Content bits of a side part.
constexpr int kContentFill = 0x2, kContentFootBracket = 0x4;

// Post mount codes.
// The base plate runs from the post's foot to the member's face and meets the post in a mitre
// (the post's end lies in the plate frame's slanted plane); every other mount leaves the post's
// end square.
bool HasBasePlateExtrusion(int code) { return code == 0x24 || code == 0x35; }
bool HasWeb(int code) { return code == 0x26 || code == 0x37; }

// Maps member index b to its profile: -3 is the foot bracket, -2 the upper boom, -1 the lower
// boom, and any b ≥ 0 uses the one bar profile, so all bars share it.
const ProfileRecord& BoomProfile(const KIBanister& ban, int b)
{
    return b == -3 ? *ban.m_prof_fb : b == -2 ? *ban.m_prof_upper_boom : b == -1 ? *ban.m_prof_lower_boom : *ban.m_prof_bar;
}

const ProfileRecord& BoomProfile(const KISpiralBanister& ban, int b)
{
    return b == -3 ? *ban.m_prof_fb : b == -2 ? *ban.m_prof_upper_boom : b == -1 ? *ban.m_prof_lower_boom : *ban.m_prof_bar;
}

// Plane through a frame's three points; two of these bound a mount's vertical extrusion in
// DrawPostMountParts.
BC3DPlane PlaneOf(const BC3DPoint (&f)[3])
{
    BC3DPlane p;
    p.SetPoints(f[0], f[1], f[2]);
    return p;
}

// The vertical bars of a bar iteration (handle h) in slot 13, each built into a vertical
// extrusion by build; the iteration is closed at the end.
template <class Railing>
void DrawVerticalBars(ICOGL3DStair& model, Railing& ban, int h, int (*build)(const SidePartGeometry&, BC3DExtrusionPathVert&),
                      int render)
{
    // A handle of 0 or less means the iteration did not open, so no bar is drawn, but
    // CloseIteration below still runs.
    if (h > 0) {
        const int texture = model.SlotTexture(IC_SLOT_BARS);
        if (texture >= 0)
            model.BindTexture(texture);
        else
            model.UseUntexturedDrawers();
        // The loop ends when ReadNextVertBeam3DData returns null; a negative build result skips
        // only that bar.
        while (const SidePartGeometry* g = ban.ReadNextVertBeam3DData(h)) {
            BC3DExtrusionPathVert bar;
            if (build(*g, bar) >= 0)
                (model.*model.m_vert_extrusion_drawer)(ICOGLGridOf(bar), model.m_colors[IC_SLOT_BARS], render);
        }
        // Restores the untextured drawers once after all bars, so members drawn later do not
        // inherit the bars' texture.
        model.UseUntexturedDrawers();
    }
    ban.CloseIteration();
}

// The four edge paths of a rectangular spiral member as a grid of its points.
ICOGLGrid EdgeGrid(const KISpiralBanister& ban, std::vector<BC3DPoint>& store)
{
    // Row i of the grid is path point i, and its four columns are the four edge tables at that
    // point, so n points give n×4 entries. The grid points into store, which must stay alive and
    // unchanged while the grid is drawn.
    store.clear();
    const int n = ban.m_npoints;
    // If any edge table is missing, an empty grid is returned, and DrawSpiralMember rejects it by
    // its row count.
    for (int t = 0; t < 4; ++t)
        if (!ban.m_path_tables[t])
            return {};
    for (int i = 0; i < n; ++i)
        for (int t = 0; t < 4; ++t) {
            const SpiralPathPoint& p = ban.m_path_tables[t][i];
            store.emplace_back(p.x, p.y, p.z);
        }
    return {n, 4, store.data()};
}

}  // namespace

// Where a post's mount parts go: the base plate's and the side mount's frames (when the post
// has them), the post's plan point and foot height, and the directions of the plate.
struct ICPostFrames {
    // When a base plate frame is found, it wins: the side frame is tried only when base is false.
    bool base = false;
    bool side = false;
    // b1/b2 are the two bounding faces of the base plate, and s1/s2 those of the side mount's web,
    // three points per face.
    BC3DPoint b1[3], b2[3], s1[3], s2[3];
    // Plan point and foot height of the post, used to place a plate under the post when neither
    // frame exists.
    double x = 0.0, y = 0.0, z = 0.0;
    double framed_angle = 0.0;  // radians, the mount's direction for a framed plate
    double top_angle = 0.0;     // radians, the line's direction for a plate under the post
};

// Draws up to three independent parts: the base plate extrusion between b1 and b2, a web between
// s1 and s2 when the code has one, and, only when bit 0x10 of the code is set, the plate solid
// with its screws from DrawPostMount, positioned through the matrix stack.
void ICOGL3DStair::DrawPostMountParts(int code, const ICPostFrames& f, const ProfileRecord& plate,
                                      const ProfileRecord& web, int render)
{
    const double thick = plate.m_h;
    if (f.base) {
        BC3DExtrusionPath p;
        if (MakeVertExtrusionPath(p, PlaneOf(f.b1), PlaneOf(f.b2), plate, 0))
            DrawSlotExtrusion(IC_SLOT_POSTS, m_colors[IC_SLOT_POSTS], p, render);
    }
    // A web needs the side frame, so it is never drawn together with a base plate extrusion.
    if (f.side && HasWeb(code)) {
        BC3DExtrusionPath p;
        if (MakeVertExtrusionPath(p, PlaneOf(f.s1), PlaneOf(f.s2), web, 0))
            DrawSlotExtrusion(IC_SLOT_WEBS, m_colors[IC_SLOT_WEBS], p, render);
    }
    if (!(code & 0x10))
        return;
    // The push/pop pair keeps this translate and these rotations from reaching the members drawn
    // after the mount.
    m_gl->push_matrix();
    if (f.base || f.side) {
        // At the end of the frame's line, lengthened by the plate thickness, standing upright.
        const BC3DPoint(&a)[3] = f.base ? f.b1 : f.s1;
        const BC3DPoint(&b)[3] = f.base ? f.b2 : f.s2;
        const double dx = b[0].x - a[0].x, dy = b[0].y - a[0].y;
        const double len = std::hypot(dx, dy);
        // The origin is moved past the frame's far point by the plate thickness. Example: len 100
        // and thick 8 give e = 1.08, so the origin is 108 from a[0], 8 beyond b[0]. A degenerate
        // line (len ≤ 1e-9) puts it exactly on b[0].
        const double e = len > 1e-9 ? (len + thick) / len : 1.0;
        m_gl->translate(a[0].x + dx * e, a[0].y + dy * e, f.z);
        // Turns the plate to the mount's direction (negated, in degrees), then stands it upright
        // with a quarter turn about x.
        m_gl->rotate(-f.framed_angle * kDeg, 0.0, 0.0, 1.0);
        m_gl->rotate(90.0, 1.0, 0.0, 0.0);
    } else {
        // Under the post, its width along the line.
        m_gl->translate(f.x, f.y, f.z - thick);
        m_gl->rotate(90.0 - f.top_angle * kDeg, 0.0, 0.0, 1.0);
    }
    DrawPostMount(ICPostMountOf(plate), render);
    m_gl->pop_matrix();
}

namespace {
}  // namespace

// ---------------------------------------------------------------------------------------------
// Kinds 1000 and 2000

int ICOGL3DStair::DrawBanisterSide(const ACBanister& banister, const ACShapes& shapes, int nflights, int side, int mask,
                                   int render)
{
    // The method returns -1 only when the geometry cannot be initialized; a member that fails to
    // draw does not change the 0 returned.
    KIBanister ban;
    if (!ban.Init(banister, &shapes, side))
        return -1;
    // Scratch array passed to each Get*Pieces call; the counts those calls return drive the loops.
    int masks[8] = {};
    if (mask & kHandrail)
        for (int n = 0, c = banister.GetHandrailPieces(masks, side); n < c; ++n)
            DrawHandrailPiece(ban, n, render);
    if (mask & kFill) {
        for (int n = 0, c = banister.GetFillPieces(masks, side); n < c; ++n)
            DrawFillBooms(ban, n, render);
        // The continuous foot bracket belongs to the fill: hidden with it.
        for (int n = 0, c = banister.GetFBPieces(masks, side); n < c; ++n)
            DrawFootBracket(ban, n, render);
    }
    // Flight k is drawn when its bit is set in m_flight_mask; flight 0 needs nothing more, flight
    // 1 needs nflights ≥ 2, and flight 2 needs nflights ≥ 3.
    for (int k = 0; k < 3; ++k)
        if ((ban.m_flight_mask & (1 << k)) && (k == 0 || nflights > k))
            DrawSidePartPosts(ban, k, mask, render);
    // Closes any iteration still open in the geometry once every member has been drawn.
    ban.CloseIteration();
    return 0;
}

int ICOGL3DStair::DrawHandrailPiece(KIBanister& ban, int n, int render)
{
    // CalcHandrailPath fills the geometry's point table for piece n. A count of 0 is an empty
    // piece (success, nothing drawn); a negative count is an error.
    const int count = ban.CalcHandrailPath(n);
    if (count <= 0)
        return count < 0 ? -1 : 0;
    BC3DExtrusionPath path;
    if (ban.GetHandrail3DPath(path, n, ban.m_points.get(), ban.m_npoints) != 0)
        return -1;
    DrawSlotExtrusion(IC_SLOT_HANDRAIL, m_colors[IC_SLOT_HANDRAIL], path, render);
    return 0;
}

// Draws member b of piece n, possibly as several extrusions. Each GetBoom3DPath call builds one
// path from the front of the table and returns how many points are left. Example: with 10 points
// and a rest of 4, the first path used 6, the table moves 6 forward, and the next call sees 4.
int ICOGL3DStair::DrawBoomPieces(KIBanister& ban, int b, int n, int slot, std::uint32_t colour, int render)
{
    int start_flag = 0, end_flag = 0;
    const int count = ban.CalcBoomPath(n, b, start_flag, end_flag);
    if (count <= 0)
        return count < 0 ? -1 : 0;
    const ProfileRecord& profile = BoomProfile(ban, b);
    const KIBanPoint* table = ban.m_points.get();
    int left = ban.m_npoints;
    BC3DExtrusionPath path;
    while (left > 0) {
        // The last argument is 1 only for the foot bracket (b == -3).
        const int rest = ban.GetBoom3DPath(-2, profile, path, table, left, start_flag, end_flag, -2, b == -3 ? 1 : 0);
        if (rest < 0)
            return -1;
        DrawSlotExtrusion(slot, colour, path, render);
        // A rest of 0 ends the loop, and so does a rest that is not below left, so the loop cannot
        // repeat without progress.
        if (rest == 0 || rest >= left)
            break;
        table += left - rest;
        left = rest;
    }
    return 0;
}

int ICOGL3DStair::DrawFillBooms(KIBanister& ban, int n, int render)
{
    // Returns -1 when the booms are not continuous; in that case the booms are drawn per side part
    // in DrawSidePartPosts.
    if (!(ban.m_fill & kFillContinuousBooms))
        return -1;
    // With horizontal bars, the booms take the bars' slot, and the bars below reuse the same
    // colour.
    const bool bars = (ban.m_fill & kFillHorizontalBars) != 0;
    const int slot = bars ? IC_SLOT_BARS : IC_SLOT_BOOMS;
    const std::uint32_t colour = m_colors[slot];
    if (ban.m_nbooms >= 1 && DrawBoomPieces(ban, -1, n, slot, colour, render) < 0)
        return -1;
    if (ban.m_nbooms >= 2 && DrawBoomPieces(ban, -2, n, slot, colour, render) < 0)
        return -1;
    // Bars are drawn only when at least one boom exists, and their results do not change the
    // return value.
    if (bars && ban.m_nbooms >= 1)
        for (int i = 0; i < ban.m_fill_nbeams; ++i)
            DrawBoomPieces(ban, i, n, IC_SLOT_BARS, colour, render);
    return 0;
}

int ICOGL3DStair::DrawFootBracket(KIBanister& ban, int n, int render)
{
    // m_fb_valid 2 is the continuous foot bracket drawn here; 1 is drawn per side part in
    // DrawSidePartPosts; any other value draws nothing.
    if (ban.m_fb_valid != 2)
        return 0;
    return DrawBoomPieces(ban, -3, n, IC_SLOT_FOOT_BRACKET, m_colors[IC_SLOT_FOOT_BRACKET], render);
}

int ICOGL3DStair::DrawSidePartPosts(KIBanister& ban, int k, int mask, int render)
{
    // k selects one of the three side parts, 0..2; anything else, or no side parts, returns -1.
    if (k < 0 || k > 2 || !ban.m_sideparts)
        return -1;
    const ACBanisterSidePart& sp = ban.m_sideparts[k];
    if (sp.m_valid_mask == 0)
        return 0;
    if (mask & kPosts) {
        double hw = 0.0, angle = 0.0, offset = 0.0, hd = 0.0, mount_angle = 0.0;
        const int on_side = sp.GetPostMountOffsets(hw, angle, offset, hd, mount_angle);
        const ProfileRecord& plate = *ban.m_prof_base_plate;
        const double thick = plate.m_h;
        int code = ban.m_mount_type;
        // A mount with bit 0x20 falls back to code 0 when the post is not on the side, or when bit
        // 0x10 is also set and the offset is below the plate thickness. Example: code 0x30, thick
        // 8 and offset 5 give 0.
        if ((code & 0x20) && (on_side == 0 || ((code & 0x10) && offset < thick)))
            code = 0;
        KCPointLine top, underside;
        ban.GetSidePartLines(top, k, underside);
        // A corner post at index 0 is skipped, so posts start at 1 in that case.
        const int first = sp.m_nposts > 0 && (sp.m_posts[0].m_flags & POST_FLAG_CORNER) ? 1 : 0;
        for (int l = first; l < sp.m_nposts; ++l) {
            BC3DExtrusionPathVert post;
            // If a post fails to build, it is not drawn, but its mount is still drawn below.
            if (sp.BuildPost3D(&underside, l, post, HasBasePlateExtrusion(code) ? 1 : 0, nullptr) >= 0) {
                BeginSlot(IC_SLOT_POSTS);
                (this->*m_vert_extrusion_drawer)(ICOGLGridOf(post), m_colors[IC_SLOT_POSTS], render);
                UseUntexturedDrawers();
            }
            if (!(mask & kPostMounts))
                continue;
            ICPostFrames f;
            // The base frame is taken only for the base plate codes; the side frame only when bit
            // 0x20 is set and no base frame was found.
            f.base = HasBasePlateExtrusion(code) && sp.GetBasePlateFrame3D(l, f.b1, thick, f.b2);
            f.side = (code & 0x20) && !f.base && sp.GetSideMountFrame3D(l, f.s1, thick, f.s2);
            f.x = sp.m_posts[l].m_x, f.y = sp.m_posts[l].m_y, f.z = sp.m_posts[l].m_z;
            sp.GetPostPlanPos(l, f.x, f.y);
            f.framed_angle = mount_angle;
            f.top_angle = angle;
            // The footbridge profile is used as the web's profile.
            DrawPostMountParts(code, f, plate, *ban.m_prof_footbridge, render);
        }
        // Runs even when no post was drawn, so the posts' slot never stays active.
        UseUntexturedDrawers();
    }
    if (!(mask & kFill))
        return 0;
    BC3DExtrusionPath path;
    // Separate booms are drawn here only when the booms are not continuous, the part has fill, and
    // there is at least one boom or there are horizontal bars.
    if (!(ban.m_fill & kFillContinuousBooms) && (sp.m_valid_mask & kContentFill) &&
        (ban.m_nbooms > 0 || (ban.m_fill & kFillHorizontalBars))) {
        int sc = 0, ec = 0, sj = -1, ej = -1;
        const int h = ban.OpenBooms(1, k, 0);
        if (h > 0)
            while (ban.ReadNextBoom3DData(h, sc, ec, sj, ej)) {
                // Negative boom indices keep their own profile; any bar index maps to 0, the
                // shared bar profile.
                const ProfileRecord& prof = BoomProfile(ban, ban.m_boom_index < 0 ? ban.m_boom_index : 0);
                if (ban.GetBoom3DPath(sj, prof, path, ban.m_points.get(), ban.m_npoints, sc, ec, ej, 0) >= 0)
                    DrawSlotExtrusion(IC_SLOT_BARS, m_colors[IC_SLOT_BARS], path, render);
            }
        ban.CloseIteration();
    }
    // m_fb_valid 1 means a foot bracket per side part; the continuous case (2) is drawn by
    // DrawFootBracket.
    if ((sp.m_valid_mask & kContentFootBracket) && ban.m_fb_valid == 1) {
        int sc = 0, ec = 0, sj = -1, ej = -1;
        const int h = ban.OpenFBs(1, k);
        if (h > 0)
            while (ban.ReadNextFB3DData(h, sc, ec, sj, ej))
                if (ban.GetBoom3DPath(sj, *ban.m_prof_fb, path, ban.m_points.get(), ban.m_npoints, sc, ec, ej, 1) >= 0)
                    DrawSlotExtrusion(IC_SLOT_FOOT_BRACKET, m_colors[IC_SLOT_FOOT_BRACKET], path, render);
        ban.CloseIteration();
    }
    // Vertical bars are drawn per side part, in the bars' slot, by DrawVerticalBars.
    if ((sp.m_valid_mask & kContentFill) && (ban.m_fill & kFillVerticalBars)) {
        DrawVerticalBars(*this, ban, ban.OpenVertBeams(k, 1), BuildVertBeam3D, render);
    }
    return 0;
}

// Draws a plate of width w, depth d and thickness t in the current matrix frame, with 0, 2 or 4
// hexagonal screws standing on its top at height t. render bit 2 draws solids and bit 1 draws
// outlines.
void ICOGL3DStair::DrawPostMount(const ICPostMount& mount, int render)
{
    if (render == 0 && !m_pick_enabled)
        return;
    double w = mount.width, d = mount.depth;
    // Arrangement 2 places its screws along y, so width and depth are swapped before the screw
    // positions are derived.
    if (mount.arrangement == 2)
        std::swap(w, d);
    // Screws sit symmetric about the origin, inset by the offsets. Example: w 100 and x_offset 15
    // give ax 35, so screws at x = ±35.
    const double t = mount.thickness, ax = w / 2.0 - mount.x_offset, ay = d / 2.0 - mount.y_offset;
    double sx[4], sy[4];
    int screws = 0;
    // 1 is two screws on x, 2 is two on y, 3 is four at the corners; any other value draws the
    // plate alone.
    switch (mount.arrangement) {
    case 1:
        screws = 2;
        sx[0] = -ax, sy[0] = 0.0, sx[1] = ax, sy[1] = 0.0;
        break;
    case 2:
        screws = 2;
        sx[0] = 0.0, sy[0] = -ay, sx[1] = 0.0, sy[1] = ay;
        break;
    case 3:
        screws = 4;
        sx[0] = -ax, sy[0] = -ay, sx[1] = ax, sy[1] = -ay, sx[2] = ax, sy[2] = ay, sx[3] = -ax, sy[3] = ay;
        break;
    default:
        break;
    }
    constexpr double kScrewHeight = 5.0;
    if (render & 2) {
        const int pt = SlotTexture(IC_SLOT_BASE_PLATES);
        if (pt >= 0 && m_ogl) {
            m_gl->colour(255, 255, 255, 255);
            m_gl->enable(GL_TEXTURE_2D);
            // A negative texture name is clamped to 0 before binding.
            m_gl->bind_texture(static_cast<unsigned>(std::max(m_ogl->m_materials[pt].m_texture_name, 0)));
            m_gl->textured_box(0.0, 0.0, 0.0, w, d, t, *m_ogl);
            m_gl->disable(GL_TEXTURE_2D);
        } else {
            Colour(m_colors[IC_SLOT_BASE_PLATES]);
            m_gl->box(0.0, 0.0, 0.0, w, d, t);
        }
        const int st = SlotTexture(IC_SLOT_SCREWS);
        for (int i = 0; i < screws; ++i) {
            if (st >= 0 && m_ogl) {
                m_gl->colour(255, 255, 255, 255);
                m_gl->enable(GL_TEXTURE_2D);
                m_gl->bind_texture(static_cast<unsigned>(std::max(m_ogl->m_materials[st].m_texture_name, 0)));
                m_gl->textured_hex_prism(sx[i], sy[i], t, mount.screw_r, kScrewHeight, *m_ogl);
                m_gl->disable(GL_TEXTURE_2D);
            } else {
                Colour(m_colors[IC_SLOT_SCREWS]);
                m_gl->hex_prism(sx[i], sy[i], t, mount.screw_r, kScrewHeight);
            }
        }
    }
    if (render & 1) {
        Colour(m_colors[IC_SLOT_WIRE]);
        m_gl->box_outline(0.0, 0.0, 0.0, w, d, t);
        for (int i = 0; i < screws; ++i)
            m_gl->hex_prism_outline(sx[i], sy[i], t, mount.screw_r, kScrewHeight);
    }
}

int ICOGL3DStair::DrawFillPanels(int k, KIBanister& ban, int mask, int render)
{
    // Returns -1 for a bad k, missing geometry or banister, or a fill iteration that does not
    // open. Returns 0 without drawing when fill is masked out, the part has no fill, or either
    // panel bit is missing.
    if (k < 0 || k > 2 || !ban.m_sideparts || !ban.m_banister)
        return -1;
    const ACBanisterSidePart& sp = ban.m_sideparts[k];
    if (!(mask & kFill) || !(sp.m_valid_mask & kContentFill) || !(ban.m_fill & kFillPanels) ||
        !(ban.m_fill & kFillPanelFill))
        return 0;
    const int h = ban.OpenFills(k);
    if (h < 1)
        return -1;
    // The panel's two faces lie half the fill thickness either side of its lines.
    const double half = ban.m_banister->m_fill_d[ban.m_side] / 2.0;
    // Each line is packed as four doubles per point, x, y, z and station, which is the layout
    // DrawPanel reads.
    std::vector<double> lower, upper;
    while (const SidePartGeometry* g = ban.ReadNextFill(h)) {
        // A fill without both its lines is skipped.
        if (!g->m_line_a || !g->m_line_b)
            continue;
        const KCPointLine& up = *g->m_line_a;
        const KCPointLine& lo = *g->m_line_b;
        lower.clear();
        upper.clear();
        for (int i = 0; i < lo.m_npoints; ++i)
            lower.insert(lower.end(), {lo.m_points[i].x, lo.m_points[i].y, lo.m_points[i].z, lo.m_points[i].station});
        for (int i = 0; i < up.m_npoints; ++i)
            upper.insert(upper.end(), {up.m_points[i].x, up.m_points[i].y, up.m_points[i].z, up.m_points[i].station});
        // Horizontal half-thickness vector across the panel. Example: angle 0 and fill thickness
        // 20 give (10, 0, 0), so the faces lie at x ± 10.
        const BC3DPoint offset(std::cos(g->m_angle) * half, -std::sin(g->m_angle) * half, 0.0);
        DrawPanel(lower.data(), lo.m_npoints, upper.data(), up.m_npoints, offset, render);
    }
    ban.CloseIteration();
    return 0;
}

// Each face is the panel outline shifted in plan by +o or -o, with z unchanged, giving two
// parallel faces joined by edge faces around the outline.
void ICOGL3DStair::DrawPanel(const double* lower, int nl, const double* upper, int nu, const BC3DPoint& o, int render)
{
    // A line with fewer than two points cannot bound a face, so nothing is drawn and there is no
    // flush.
    if (nl < 2 || nu < 2)
        return;
    auto at = [&](const double* line, int i, double side) {
        return BC3DPoint(line[4 * i] + side * o.x, line[4 * i + 1] + side * o.y, line[4 * i + 2]);
    };
    if (render & 1) {
        Colour(m_wire_color);
        // One closed outline per face: forward along the lower line, back along the upper line,
        // and back to the first lower point.
        for (double side : {1.0, -1.0}) {
            m_gl->begin(GL_LINE_STRIP);
            for (int i = 0; i < nl; ++i)
                Vertex(at(lower, i, side));
            for (int i = nu - 1; i >= 0; --i)
                Vertex(at(upper, i, side));
            Vertex(at(lower, 0, side));
            m_gl->end();
        }
        // Short segments across the thickness at every point of both lines.
        m_gl->begin(GL_LINES);
        for (int i = 0; i < nl; ++i) {
            Vertex(at(lower, i, 1.0));
            Vertex(at(lower, i, -1.0));
        }
        for (int i = 0; i < nu; ++i) {
            Vertex(at(upper, i, 1.0));
            Vertex(at(upper, i, -1.0));
        }
        m_gl->end();
    }
    if (render & 2) {
        const int texture = SlotTexture(IC_SLOT_PANELS);
        // Transparency is used only without a texture; the panel is then drawn with alpha 32 and
        // blending.
        const bool glass = texture < 0 && SlotTransparent(IC_SLOT_PANELS);
        // Without a device, the texture scale is 0.005 in both directions. u is station times su
        // and v is z times sv; example: station 1000 gives u = 5.
        const double su = m_ogl ? m_ogl->m_tex_scale_u : 0.005, sv = m_ogl ? m_ogl->m_tex_scale_v : 0.005;
        if (texture >= 0 && m_ogl) {
            m_gl->colour(255, 255, 255, 255);
            m_gl->enable(GL_TEXTURE_2D);
            m_gl->bind_texture(static_cast<unsigned>(std::max(m_ogl->m_materials[texture].m_texture_name, 0)));
        } else if (glass) {
            Colour(m_colors[IC_SLOT_PANELS], 32);
            m_gl->enable(GL_BLEND);
            m_gl->blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            Colour(m_colors[IC_SLOT_PANELS]);
        }
        auto v = [&](const double* line, int i, double side) {
            if (texture >= 0)
                m_gl->tex_coord(su * line[4 * i + 3], sv * line[4 * i + 2]);
            Vertex(at(line, i, side));
        };
        // Quads pair point i of both lines, so only min(nl, nu) points per line form face quads;
        // extra points show only in the edge faces.
        const int m = std::min(nl, nu);
        m_gl->begin(GL_QUADS);
        for (double side : {1.0, -1.0}) {
            for (int i = 0; i + 1 < m; ++i) {
                Normal(at(lower, i, side), at(lower, i + 1, side), at(upper, i + 1, side));
                // The -1 face lists the same four points in reverse order, so its winding is
                // opposite to the +1 face.
                if (side > 0) {
                    v(lower, i, side), v(lower, i + 1, side), v(upper, i + 1, side), v(upper, i, side);
                } else {
                    v(upper, i, side), v(upper, i + 1, side), v(lower, i + 1, side), v(lower, i, side);
                }
            }
        }
        // Edge faces round the outline: along the lower line, up the end, back along the upper
        // line and down the start.
        auto edge = [&](const double* a, int i, const double* b, int j) {
            Normal(at(a, i, 1.0), at(b, j, 1.0), at(b, j, -1.0));
            v(a, i, 1.0), v(b, j, 1.0), v(b, j, -1.0), v(a, i, -1.0);
        };
        // The edge faces form a ring: nl-1 along the lower line, one at the end, nu-1 back along
        // the upper line, and one at the start.
        for (int i = 0; i + 1 < nl; ++i)
            edge(lower, i, lower, i + 1);
        edge(lower, nl - 1, upper, nu - 1);
        for (int i = nu - 1; i > 0; --i)
            edge(upper, i, upper, i - 1);
        edge(upper, 0, lower, 0);
        m_gl->end();
        if (texture >= 0)
            m_gl->disable(GL_TEXTURE_2D);
        if (glass)
            m_gl->disable(GL_BLEND);
    }
    m_gl->flush();
}

// ---------------------------------------------------------------------------------------------
// Spiral stair

ICOGL3DStair::~ICOGL3DStair() = default;

int ICOGL3DStair::DrawSpiralBanisterSide(const ACSpiralStair& stair, int side, int mask, int render)
{
    // The spiral geometry is created once and kept in m_spiral_railing, allocated without
    // throwing; a failed allocation returns -1 and is retried on the next call.
    if (!m_spiral_railing)
        m_spiral_railing.reset(new (std::nothrow) KISpiralBanister);
    if (!m_spiral_railing)
        return -1;
    KISpiralBanister& ban = *m_spiral_railing;
    // An Init failure, a missing side part or an empty one is not an error here: the method
    // returns 0 without drawing.
    if (!ban.Init(side, stair.m_banister) || !ban.m_sidepart || ban.m_sidepart->m_valid_mask == 0)
        return 0;
    if (mask & kHandrail)
        DrawSpiralHandrail(ban, render);
    if (mask & kFill) {
        DrawSpiralFillBooms(ban, render);
        DrawSpiralFootBracket(ban, render);
    }
    DrawSpiralSidePartPosts(ban, mask, render);
    ban.CloseIteration();
    return 0;
}

int ICOGL3DStair::DrawSpiralHandrail(KISpiralBanister& ban, int render)
{
    // Unlike the straight handrail, an empty path also returns -1 here.
    if (ban.CalcHandrailPath(0) <= 0)
        return -1;
    BC3DExtrusionPath path;
    if (ban.GetHandrail3DPath(path) != 0)
        return -1;
    DrawSlotExtrusion(IC_SLOT_HANDRAIL, m_colors[IC_SLOT_HANDRAIL], path, render);
    return 0;
}

namespace {

// Draws the member whose path the spiral railing geometry holds now: a rectangular member by
// its four edge paths, a round one swept.
// draw(grid, edge) draws it; edge is set for the four edge paths.
template <class Draw>
int DrawSpiralMember(KISpiralBanister& ban, const ProfileRecord& profile, int start_flag, int end_flag, Draw draw)
{
    // Rectangular paths are drawn from their edge grid, and fewer than two rows fail. Round paths
    // are swept with the profile and with the flags CalcBoomPath gave.
    if (ban.m_path_kind & KI_SPIRAL_PATH_RECT) {
        std::vector<BC3DPoint> store;
        const ICOGLGrid grid = EdgeGrid(ban, store);
        if (grid.rows < 2)
            return -1;
        draw(grid, true);
        return 0;
    }
    BC3DExtrusionPath path;
    if (ban.GetBoom3DPath(profile, path, start_flag, end_flag) != 0)
        return -1;
    draw(ICOGLGridOf(path), false);
    return 0;
}

}  // namespace

int ICOGL3DStair::DrawSpiralFillBooms(KISpiralBanister& ban, int render)
{
    if (!(ban.m_fill & kFillContinuousBooms))
        return -1;
    const bool bars = (ban.m_fill & kFillHorizontalBars) != 0;
    const int slot = bars ? IC_SLOT_BARS : IC_SLOT_BOOMS;
    const std::uint32_t colour = m_colors[slot];
    // Draws member b (same indices as BoomProfile) with the edge tube drawer for a rectangular
    // path and the extrusion drawer for a round one.
    auto one = [&](int b, int material_slot) {
        int sf = 0, ef = 0;
        if (ban.CalcBoomPath(b, sf, ef, 0) <= 0)
            return -1;
        return DrawSpiralMember(ban, BoomProfile(ban, b), sf, ef, [&](const ICOGLGrid& g, bool edge) {
            BeginSlot(material_slot);
            (this->*(edge ? m_edge_tube_drawer : m_extrusion_drawer))(g, colour, render);
            UseUntexturedDrawers();
        });
    };
    if (ban.m_nbooms >= 1 && one(-1, slot) < 0)
        return -1;
    if (ban.m_nbooms >= 2 && one(-2, slot) < 0)
        return -1;
    // Bars are drawn only with at least one boom, and their results do not change the return
    // value.
    if (bars && ban.m_nbooms >= 1)
        for (int i = 0; i < ban.m_fill_nbeams; ++i)
            one(i, IC_SLOT_BARS);
    return 0;
}

int ICOGL3DStair::DrawSpiralFootBracket(KISpiralBanister& ban, int render)
{
    if (ban.m_fb_valid != 2)
        return 0;
    int sf = 0, ef = 0;
    if (ban.CalcBoomPath(-3, sf, ef, 0) <= 0)
        return -1;
    return DrawSpiralMember(ban, *ban.m_prof_fb, sf, ef, [&](const ICOGLGrid& g, bool edge) {
        BeginSlot(IC_SLOT_FOOT_BRACKET);
        (this->*(edge ? m_edge_tube_drawer : m_extrusion_drawer))(g, m_colors[IC_SLOT_FOOT_BRACKET], render);
        UseUntexturedDrawers();
    });
}

int ICOGL3DStair::DrawSpiralSidePartPosts(KISpiralBanister& ban, int mask, int render)
{
    const ACSpiralBanisterSP& sp = *ban.m_sidepart;
    if (sp.m_valid_mask == 0)
        return 0;
    if (mask & kPosts) {
        const ProfileRecord& plate = *ban.m_prof_base_plate;
        const double thick = plate.m_h;
        double hw = 0.0, hd = 0.0, offset = 0.0;
        // The thickness is passed in here, unlike the straight side part; the same fallback to
        // code 0 follows.
        const int on_side = sp.GetPostMountOffsets(thick, hw, hd, offset);
        int code = ban.m_mount_type;
        if ((code & 0x20) && (on_side == 0 || ((code & 0x10) && offset < thick)))
            code = 0;
        const SidePartGeometry* data = ban.GetSidePartData();
        if (data) {
            // No corner post is skipped here: every post from index 0 is drawn.
            for (int l = 0; l < sp.m_nposts; ++l) {
                // Each post gets a fresh copy of the side part geometry, so whatever BuildPost3D
                // does to its argument does not carry over to the next post.
                SidePartGeometry g = *data;
                BC3DExtrusionPathVert post;
                if (sp.BuildPost3D(g, l, post, HasBasePlateExtrusion(code) ? 1 : 0, nullptr) >= 0) {
                    BeginSlot(IC_SLOT_POSTS);
                    (this->*m_vert_extrusion_drawer)(ICOGLGridOf(post), m_colors[IC_SLOT_POSTS], render);
                    UseUntexturedDrawers();
                }
                if (!(mask & kPostMounts))
                    continue;
                ICPostFrames f;
                f.base = HasBasePlateExtrusion(code) && sp.GetBasePlateFrame3D(l, thick, f.b1, f.b2);
                f.side = (code & 0x20) && !f.base && sp.GetSideMountFrame3D(l, thick, f.s1, f.s2);
                double a0 = 0.0;
                // A post with no plan position gets no mount, although the post itself may already
                // have been drawn.
                if (sp.GetPostPlanPos(l, f.x, f.y, a0) < 0)
                    continue;
                f.z = sp.m_posts[l].m_z;
                // One angle serves both placements: a framed plate and a plate under the post.
                f.framed_angle = f.top_angle = a0;
                DrawPostMountParts(code, f, plate, *ban.m_prof_footbridge, render);
            }
        }
        UseUntexturedDrawers();
    }
    if (!(mask & kFill))
        return 0;
    if (!(ban.m_fill & kFillContinuousBooms) && (sp.m_valid_mask & kContentFill) &&
        (ban.m_nbooms > 0 || (ban.m_fill & kFillHorizontalBars))) {
        int sf = 0, ef = 0;
        // Separate booms per spiral side part, under the same conditions as on straight flights;
        // the iteration is closed even when it did not open.
        const int h = ban.OpenBooms(1, 0);
        if (h > 0)
            while (ban.ReadNextBoom3DData(h, sf, ef, 0)) {
                const ProfileRecord& prof = BoomProfile(ban, ban.m_boom_index < 0 ? ban.m_boom_index : 0);
                DrawSpiralMember(ban, prof, sf, ef, [&](const ICOGLGrid& g, bool edge) {
                    BeginSlot(IC_SLOT_BARS);
                    (this->*(edge ? m_edge_tube_drawer : m_extrusion_drawer))(g, m_colors[IC_SLOT_BARS], render);
                    UseUntexturedDrawers();
                });
            }
        ban.CloseIteration();
    }
    if ((sp.m_valid_mask & kContentFootBracket) && ban.m_fb_valid == 1) {
        int sf = 0, ef = 0;
        const int h = ban.OpenFBs(1);
        if (h > 0)
            while (ban.ReadNextFB3DData(h, sf, ef, 0))
                DrawSpiralMember(ban, *ban.m_prof_fb, sf, ef, [&](const ICOGLGrid& g, bool edge) {
                    BeginSlot(IC_SLOT_FOOT_BRACKET);
                    (this->*(edge ? m_edge_tube_drawer : m_extrusion_drawer))(g, m_colors[IC_SLOT_FOOT_BRACKET],
                                                                             render);
                    UseUntexturedDrawers();
                });
        ban.CloseIteration();
    }
    if ((sp.m_valid_mask & kContentFill) && (ban.m_fill & kFillVerticalBars)) {
        // Vertical bars use the spiral builder, with the same texture handling as on straight
        // flights.
        DrawVerticalBars(*this, ban, ban.OpenVertBeams(1), BuildSpiralVertBeam3D, render);
    }
    return 0;
}
