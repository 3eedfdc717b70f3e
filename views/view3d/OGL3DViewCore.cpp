/*
 * Holds the 3D view's working state: the BCOGL3D device, the stair drawer m_stair3d, the frame
 * cache, fit flags, held modifier keys and the turning state. Options, colours and the mouse mode
 * are read from the shared KCAppState. LinkPartSlots shares the part colour and material tables
 * with the application through pointers, which the destructor clears again. DrawFrame sets up the
 * scene from the document's option words and draws the current stair kind through DrawStairOfKind.
 * DrawIdPass redraws the same stair in identification colours, which Hover compares with a pixel
 * read back from the buffer. The camera methods change the device's pivot, pan, zoom and rotation,
 * and the next frame uses them.
 */
#include "views/view3d/OGL3DViewCore.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/core/KCAppState.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/gl3d/BCOGLDrawable.h"
#include "foundation/gl3d/BCOGLTextureImage.h"

namespace {

// Dragging 100 pixels turns 30 degrees. Tick uses the same step for each timer tick.
constexpr double kTurnPerPixel = 0.3;  // degrees
constexpr double kKeyStep = 10.0;      // millimetres the window's keys move the pivot
constexpr int kFitMinSide = 50;        // pixels

}  // namespace

OGL3DViewCore::OGL3DViewCore(KCAppState& app) : m_app(app) {}

OGL3DViewCore::~OGL3DViewCore()
{
    // The owning view sets m_app_gone when the application object is no longer the one this core
    // was built with, so m_app must not be touched.
    if (m_app_gone)
        return;
    // The application must not edit tables that are gone.
    if (m_app.m_ogl_colors_live == reinterpret_cast<int*>(m_stair3d.m_colors))
        m_app.m_ogl_colors_live = nullptr;
    if (m_app.m_ogl_materials_live == m_stair3d.m_materials)
        m_app.m_ogl_materials_live = nullptr;
}

CKalvornDoc* OGL3DViewCore::Doc() const
{
    return m_app.m_document;
}

void OGL3DViewCore::LinkPartSlots()
{
    // When the application's first material slot is below -2, the copy goes from this core to the
    // application; otherwise the application's values overwrite this core's tables.
    if (m_app.m_ogl_material[0] < -2) {
        for (int i = 0; i < IC_OGL_SLOTS; ++i) {
            m_app.m_ogl_color[i] = static_cast<int>(m_stair3d.m_colors[i]);
            m_app.m_ogl_material[i] = m_stair3d.m_materials[i];
        }
    } else {
        for (int i = 0; i < IC_OGL_SLOTS; ++i) {
            m_stair3d.m_colors[i] = static_cast<std::uint32_t>(m_app.m_ogl_color[i]);
            m_stair3d.m_materials[i] = m_app.m_ogl_material[i];
        }
    }
    // After the copy both sides hold the same values. From then on the application edits this
    // core's tables directly through these pointers.
    m_app.m_ogl_colors_live = reinterpret_cast<int*>(m_stair3d.m_colors);
    m_app.m_ogl_materials_live = m_stair3d.m_materials;
}

int OGL3DViewCore::InitTextures()
{
    return m_ogl.InitMaterials(BC_OGL_TEXTURE_IDS);
}

// Returns -1 when there is no document, when the application type is none of the three stair
// kinds, or when that kind's stair pointer is null.
int OGL3DViewCore::DrawStairOfKind(int mask, int render)
{
    CKalvornDoc* doc = Doc();
    if (!doc)
        return -1;
    const StairRef* ref = doc->GetStairRef();
    const int kind = m_app.m_app_type;
    const void* stair = kind == KC_KIND_STAIR          ? static_cast<const void*>(ref->m_stair)
                        : kind == KC_KIND_RECT_STAIR   ? static_cast<const void*>(ref->m_rect_stair)
                        : kind == KC_KIND_SPIRAL_STAIR ? static_cast<const void*>(ref->m_spiral_stair)
                                                       : nullptr;
    if (!stair)
        return -1;
    auto emit = [&] {
        switch (kind) {
        case KC_KIND_STAIR: return m_stair3d.DrawStair(ref->m_stair, mask, render);
        case KC_KIND_RECT_STAIR: return m_stair3d.DrawRectStair(ref->m_rect_stair, mask, render);
        default: return m_stair3d.DrawSpiralStair(ref->m_spiral_stair, mask, render);
        }
    };
    // The frame cache is used only while the device's own window context is current. Any other
    // current context, or none, draws directly.
    if (!m_ogl.m_window || BCOGLDrawable::GetCurrent() != m_ogl.m_window)
        return emit();
    // The cache key is built from the drawer, kind, stair, stair revision, display mask and render
    // mode.
    return m_frames.Draw(ICOGL3DFrameKeyOf(m_stair3d, kind, stair, doc->StairRevision(), mask, render), m_stair3d,
                         emit);
}

void OGL3DViewCore::DocumentUpdated(int hint)
{
    // Only a replaced stair changes the core; every other hint has no effect here.
    if (hint == KC_HINT_STAIR_REPLACED)
        StairReplaced();
}

void OGL3DViewCore::DrawFrame(bool set_texture_scale)
{
    CKalvornDoc* doc = Doc();
    // Without a document, default option words are used.
    const KC3DOptionWords words = doc ? doc->m_3d : KC3DOptionWords();
    const unsigned mask = words.m_3d_display_mask;
    m_stair3d.m_ogl = &m_ogl;
    m_ogl.m_display_options = static_cast<std::int32_t>(words.m_3d_view_word);
    // Bit 0 of the view word turns picking on; DrawIdPass and Hover do nothing without it.
    m_stair3d.m_pick_enabled = (words.m_3d_view_word & 0x1) ? 1 : 0;
    m_ogl.m_background = static_cast<std::uint32_t>(m_app.m_bg_color_3d);
    // Three mask bits map to light option bits: 0x800 to 1, 0x1000 to 2 and 0x2000 to 0x10. For
    // example, a mask of 0x1800 gives 3.
    m_ogl.m_light_options = ((mask & 0x800) ? 1 : 0) | ((mask & 0x1000) ? 2 : 0) | ((mask & 0x2000) ? 0x10 : 0);
    m_ogl.BeginScene(0);
    // After the scene's lights: a changed intensity shows with the next frame.
    m_ogl.m_light1_intensity = m_app.m_light_brightness[0];
    m_ogl.m_light2_intensity = m_app.m_light_brightness[1];
    if (set_texture_scale)
        m_ogl.m_tex_scale_u = m_ogl.m_tex_scale_v = m_app.m_texture_scale_x / 25500.0;
    // The stair is drawn only on an initialised device. RenderPrintBitmap sets the flag for its
    // off-screen frame.
    if (m_ogl.m_initialised)
        DrawStairOfKind(static_cast<int>(mask), static_cast<int>(words.m_3d_render_mode));
    if (m_ogl.m_initialised) {
        glColor3ub(0, 0, 0);
        // The pivot marker is drawn in black; its argument is 1 when mask bit 0x4000 is set.
        m_ogl.DrawPivotMarker((mask & 0x4000) ? 1 : 0);
    }
}

bool OGL3DViewCore::DrawIdPass()
{
    CKalvornDoc* doc = Doc();
    // Returns false and leaves the normal frame in the buffer when picking is off, there is no
    // document, or the device is not initialised.
    if (!m_stair3d.m_pick_enabled || !doc || !m_ogl.m_initialised)
        return false;
    m_stair3d.m_id_pass = 1;
    m_ogl.BeginScene(1);
    // Identification colours are read back exactly.
    glDisable(GL_DITHER);
    DrawStairOfKind(static_cast<int>(doc->m_3d.m_3d_display_mask), 0);
    glFlush();
    glEnable(GL_DITHER);
    // The flag is reset so that later frames draw normally again.
    m_stair3d.m_id_pass = 0;
    return true;
}

std::u16string OGL3DViewCore::StatusText() const
{
    char16_t text[128];
    FormatText(text, 128, u"Drehpunkt bei %.1f / %.1f / %.1f mm, Zoom %.1f (%.1f mm je Pixel)", m_ogl.m_pivot_x,
               m_ogl.m_pivot_y, m_ogl.m_pivot_z, m_ogl.m_zoom, m_ogl.m_units_per_pixel);
    return text;
}

// --- Camera ----------------------------------------------------------------------------------

void OGL3DViewCore::Recentre()
{
    // The current pivot is kept when there is no document.
    BC3DPoint centre(m_ogl.m_pivot_x, m_ogl.m_pivot_y, m_ogl.m_pivot_z);
    if (CKalvornDoc* doc = Doc())
        doc->GetStairCenter3D(centre);
    m_ogl.SetPivot(centre);
}

ICOGL3DBox OGL3DViewCore::StairBox(const BC3DMatrix* frame)
{
    CKalvornDoc* doc = Doc();
    if (!doc)
        return {};
    const StairRef* ref = doc->GetStairRef();
    const int mask = static_cast<int>(doc->m_3d.m_3d_display_mask);
    switch (m_app.m_app_type) {
    case KC_KIND_STAIR: return ICOGL3DStairBox(m_stair3d, ref->m_stair, mask, frame);
    case KC_KIND_RECT_STAIR: return ICOGL3DStairBox(m_stair3d, ref->m_rect_stair, mask, frame);
    case KC_KIND_SPIRAL_STAIR: return ICOGL3DStairBox(m_stair3d, ref->m_spiral_stair, mask, frame);
    default: return {};
    }
}

bool OGL3DViewCore::FitStair(int w, int h)
{
    BC3DPoint pivot(m_ogl.m_pivot_x, m_ogl.m_pivot_y, m_ogl.m_pivot_z);
    if (CKalvornDoc* doc = Doc())
        doc->GetStairCenter3D(pivot);
    // The stair as the screen sees it about the stair's centre: v -> R (v - centre), before the
    // zoom.
    BC3DMatrix screen;
    // The translation comes first and the rotation second, so the matrix maps v to R(v − centre).
    screen.SetTranslation(BC3DPoint(-pivot.x, -pivot.y, -pivot.z));
    screen.Multiply(m_ogl.m_rotation);
    const ICOGL3DBox box = StairBox(&screen);
    // When the box is empty, the camera is left unchanged and false is returned.
    if (box.Empty())
        return false;
    // The pivot moves to the middle of what the screen shows of the stair.
    BC3DPoint middle = box.Centre();
    const BC3DMatrix& r = m_ogl.m_rotation;  // orthonormal: its transpose turns back
    // `middle` is in screen axes. Multiplying by R's transpose turns it back into model axes. For
    // example, with R the identity, a centre of (0,0,0) and a middle of (100,0,0), the pivot
    // becomes (100,0,0).
    pivot.Set(pivot.x + r.m[0][0] * middle.x + r.m[1][0] * middle.y + r.m[2][0] * middle.z,
              pivot.y + r.m[0][1] * middle.x + r.m[1][1] * middle.y + r.m[2][1] * middle.z,
              pivot.z + r.m[0][2] * middle.x + r.m[1][2] * middle.y + r.m[2][2] * middle.z);
    const double ex = (box.max.x - box.min.x) / 2.0, ey = (box.max.y - box.min.y) / 2.0;
    // The square viewport spans 20000 units over the client's longer side.
    w = std::max(w, 1);
    h = std::max(h, 1);
    const double side = std::max(w, h);
    // For a client of 800×400: side is 800, half_w is 10000 and half_h is 5000.
    const double half_w = 10000.0 * w / side, half_h = 10000.0 * h / side;
    constexpr double kFill = 0.9;  // a twentieth of the client free on each side
    double zoom = 0.0;
    // The smaller of the two axis zooms wins, so the stair fits both ways; an axis extent under
    // 1e-6 is ignored. For example, ex 2000 and ey 500 give min(4.5, 9) = 4.5.
    if (ex > 1e-6)
        zoom = kFill * half_w / ex;
    if (ey > 1e-6)
        zoom = zoom > 0.0 ? std::min(zoom, kFill * half_h / ey) : kFill * half_h / ey;
    if (zoom <= 0.0)
        return false;
    m_ogl.SetPivot(pivot);
    m_ogl.m_zoom = std::max(zoom, 0.01);
    return true;
}

OGL3DCamera OGL3DViewCore::Camera() const
{
    OGL3DCamera c;
    c.pivot[0] = m_ogl.m_pivot_x;
    c.pivot[1] = m_ogl.m_pivot_y;
    c.pivot[2] = m_ogl.m_pivot_z;
    c.pan[0] = m_ogl.m_pan_x;
    c.pan[1] = m_ogl.m_pan_y;
    c.zoom = m_ogl.m_zoom;
    c.rotation = m_ogl.m_rotation;
    // The fit flags travel with the camera, so restoring a camera also restores whether a fit is
    // still due.
    c.fit_pending = m_fit_pending;
    c.fitted_kind = m_fitted_kind;
    return c;
}

void OGL3DViewCore::SetCamera(const OGL3DCamera& c)
{
    m_ogl.m_pivot_x = c.pivot[0];
    m_ogl.m_pivot_y = c.pivot[1];
    m_ogl.m_pivot_z = c.pivot[2];
    m_ogl.m_pan_x = c.pan[0];
    m_ogl.m_pan_y = c.pan[1];
    m_ogl.m_zoom = c.zoom;
    m_ogl.m_rotation = c.rotation;
    m_fit_pending = c.fit_pending;
    m_fitted_kind = c.fitted_kind;
}

bool OGL3DViewCore::FitIfNew(int w, int h)
{
    // A fit happens only when one is pending or the application type has changed since the last
    // fit.
    if (!m_fit_pending && m_fitted_kind == m_app.m_app_type)
        return false;
    // A window not laid out yet has no size to fit into.
    if (w < kFitMinSide || h < kFitMinSide)
        return false;
    // A failed fit leaves the flags as they were, so the next frame tries again.
    if (!FitStair(w, h))
        return false;
    m_fit_pending = false;
    m_fitted_kind = m_app.m_app_type;
    return true;
}

int OGL3DViewCore::StandardViewCode(int w, int h, int x, int y)
{
    // The client is split into a 3×3 grid, and its centre cell gives 0. For a 300×300 client, a
    // click at (250,150) falls in column 2, row 1, which gives code 7.
    static constexpr int kCodes[3][3] = {{2, 1, 8}, {3, 0, 7}, {4, 5, 6}};
    // The minimum of 1 avoids dividing by zero in tiny windows. The clamp catches the leftover
    // strip, for example x = 299 when the width is 301.
    const int cw = std::max(w / 3, 1), ch = std::max(h / 3, 1);
    const int col = std::clamp(x / cw, 0, 2), row = std::clamp(y / ch, 0, 2);
    return kCodes[row][col];
}

void OGL3DViewCore::SetStandardView(int code)
{
    Recentre();
    // Code 0, or any code outside 1..8, leaves the identity rotation.
    m_ogl.m_rotation.SetIdentity();
    if (code >= 1 && code <= 8) {
        constexpr double deg = std::numbers::pi / 180.0;
        BC3DMatrix r;
        r.SetRotationX(90.0 * deg);  // the plan tilted up into an elevation, z up on the screen
        m_ogl.m_rotation.Multiply(r);
        // Each code turns a further 45 degrees: code 1 gives 0 degrees and code 5 gives 180
        // degrees.
        r.SetRotationY((code - 1) * 45.0 * deg);
        m_ogl.m_rotation.Multiply(r);
    }
}

void OGL3DViewCore::Wheel(int delta)
{
    // A delta of zero or less multiplies the zoom by 1.05, and a positive delta by 0.95. The zoom
    // never goes below 0.01.
    m_ogl.m_zoom *= delta <= 0 ? 1.05 : 0.95;
    m_ogl.m_zoom = std::max(m_ogl.m_zoom, 0.01);
}

KC3DRepaint OGL3DViewCore::Hover(const unsigned char rgb[3])
{
    if (!m_stair3d.m_pick_enabled)
        return KC3DRepaint::Nothing;
    // m_highlight holds the identification colour currently highlighted; a first byte of 0 means
    // none.
    unsigned char* h = m_stair3d.m_highlight;
    if (rgb[0] == h[0] && rgb[1] == h[1] && rgb[2] == h[2])
        return KC3DRepaint::RepaintErase;
    // Only a first channel of 4 or 10 becomes the new highlight.
    if (rgb[0] == 4 || rgb[0] == 10) {
        h[0] = rgb[0], h[1] = rgb[1], h[2] = rgb[2];
        return KC3DRepaint::RepaintErase;
    }
    // Any other colour clears an existing highlight once; later moves then return Nothing.
    if (h[0] != 0) {
        h[0] = h[1] = h[2] = 0;
        return KC3DRepaint::RepaintErase;
    }
    return KC3DRepaint::Nothing;
}

KC3DRepaint OGL3DViewCore::Drag(KC3DPointer& last, const KC3DMouse& m, int w, int h)
{
    const int mode = m_app.m_3d_mouse_mode;
    if (mode == KC_3D_MOUSE_SPOT1 || mode == KC_3D_MOUSE_SPOT2) {
        KC3DRepaint r = KC3DRepaint::Nothing;
        if (m.left && !m.shift && !m.middle) {
            float* p = mode == KC_3D_MOUSE_SPOT1 ? m_ogl.m_light1_position : m_ogl.m_light2_position;
            // The mouse x is mapped over the width to −100000..100000, and y is flipped so the top
            // is +100000. For example, with a width of 400, x = 100 gives −50000.
            p[0] = static_cast<float>(static_cast<double>(m.x) / std::max(w, 1) * 200000.0 - 100000.0);
            p[1] = static_cast<float>((1.0 - static_cast<double>(m.y) / std::max(h, 1)) * 200000.0 - 100000.0);
            r = KC3DRepaint::Repaint;
        }
        last = {m.x, m.y};
        return r;
    }
    // Mouse modes other than the two spot modes and the normal mode never drag.
    if (mode != KC_3D_MOUSE_NORMAL)
        return KC3DRepaint::Nothing;
    const int dx = m.x - last.x, dy = m.y - last.y;
    KC3DRepaint r = KC3DRepaint::Nothing;
    if (m.shift || m.middle) {
        if (m.ctrl) {
            // Control with shift or the middle button moves the pivot's z by dy, scaled by units
            // per pixel divided by the zoom; without control it pans instead.
            m_ogl.m_pivot_z += dy * m_ogl.m_units_per_pixel / m_ogl.m_zoom;
        } else {
            m_ogl.m_pan_x -= dx * m_ogl.m_units_per_pixel;
            m_ogl.m_pan_y += dy * m_ogl.m_units_per_pixel;
        }
        r = KC3DRepaint::Repaint;
    } else if (m.left) {
        if (m.ctrl)
            m_ogl.m_rot_inc_z -= dx * kTurnPerPixel;
        else
            m_ogl.m_rot_inc_y += dx * kTurnPerPixel;
        // Vertical motion always turns about x, whichever button or modifier is held.
        m_ogl.m_rot_inc_x += dy * -kTurnPerPixel;
        r = KC3DRepaint::Repaint;
    }
    last = {m.x, m.y};
    return r;
}

KC3DKeyAction OGL3DViewCore::KeyDown(KC3DKey key)
{
    if (key == KC3DKey::Shift) {
        m_shift = true;
        return KC3DKeyAction::Nothing;
    }
    if (key == KC3DKey::Control) {
        m_ctrl = true;
        return KC3DKeyAction::Nothing;
    }
    // While shift or control is held, every other key gives Nothing, and the view lets the event
    // pass on.
    if (m_shift || m_ctrl)
        return KC3DKeyAction::Nothing;
    switch (key) {
    case KC3DKey::Home:
        return KC3DKeyAction::Home;
    case KC3DKey::Left:
        // Left and Right each start a turn when none is running and stop a running one.
        return Turning() ? KC3DKeyAction::Stop : KC3DKeyAction::StartLeft;
    case KC3DKey::Right:
        return Turning() ? KC3DKeyAction::Stop : KC3DKeyAction::StartRight;
    case KC3DKey::Delete:
        return KC3DKeyAction::Stop;
    default:
        return KC3DKeyAction::Nothing;
    }
}

void OGL3DViewCore::KeyUp(KC3DKey key)
{
    if (key == KC3DKey::Shift)
        m_shift = false;
    else if (key == KC3DKey::Control)
        m_ctrl = false;
}

bool OGL3DViewCore::WindowKey(KC3DKey key)
{
    switch (key) {
    // Each key moves the pivot by kKeyStep, 10 mm. Delete is consumed without any change.
    case KC3DKey::PageUp: m_ogl.m_pivot_z -= kKeyStep; return true;
    case KC3DKey::PageDown: m_ogl.m_pivot_z += kKeyStep; return true;
    case KC3DKey::Left: m_ogl.m_pivot_x -= kKeyStep; return true;
    case KC3DKey::Right: m_ogl.m_pivot_x += kKeyStep; return true;
    case KC3DKey::Up: m_ogl.m_pivot_y += kKeyStep; return true;
    case KC3DKey::Down: m_ogl.m_pivot_y -= kKeyStep; return true;
    case KC3DKey::Home: Recentre(); return true;
    case KC3DKey::Delete: return true;
    default: return false;
    }
}

void OGL3DViewCore::StartTurning(int direction)
{
    m_timer_mode = 1;
    m_timer_interval = 10;
    // Any direction other than 1 turns as −1.
    m_timer_direction = direction == 1 ? 1 : -1;
}

void OGL3DViewCore::StopTurning()
{
    m_timer_mode = 0;
    m_timer_interval = 0;
}

void OGL3DViewCore::Tick()
{
    // Each tick sets the y increment to ±0.3 degrees; StartTurning sets the interval to 10.
    if (m_timer_mode == 1)
        m_ogl.m_rot_inc_y = m_timer_direction * kTurnPerPixel;
}

void KC3DPrintBitmapSize(int w, int h, int screen_w, int screen_h, int& bw, int& bh)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The smaller scale factor keeps the client's aspect ratio within the screen. For example, an
    // 800×400 client on a 1920×1080 screen gives min(2.4, 2.7) = 2.4, and so 1920×960.
    double factor = static_cast<double>(screen_w) / w;
    factor = std::min(factor, static_cast<double>(screen_h) / h);
    bw = static_cast<int>(std::floor(w * factor));
    bh = static_cast<int>(std::floor(h * factor));
}
