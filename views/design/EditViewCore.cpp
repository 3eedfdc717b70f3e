/*
 * Draws the stair design views and turns mouse and key input on them into selection and edit
 * calls. Paint builds a KCPaintCall from document state, then Draw sends it to the straight,
 * rectangular or spiral stair drawers. Kinds 1000, 2000 and 3000 each need the matching stair
 * pointer and app type, or nothing is drawn. m_gdi holds the view transform, mouse mode, hover and
 * view slots and is shared by painting and input. The document's m_view_request carries one-off
 * view requests into the next Paint, which clears it. OnResize and OnUpdate only set m_resized and
 * m_edited, and the next Paint consumes both to decide on refitting. Input handlers change
 * selections through m_calls and then ask for a repaint.
 */
#include "views/design/EditViewCore.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"

namespace {

// A view fitted to what it draws keeps this share of the window.
constexpr double kFitDrawn = 0.92;

}  // namespace

EditViewCore::EditViewCore(KCDocShell& app, KCDesignCalls& calls, const KCDesignSettings& settings)
    : m_app(app), m_calls(calls), m_settings(settings)
{
}

CKalvornDoc* EditViewCore::Doc() const
{
    return m_app.m_document;
}

// True only with a document, an app type equal to kind and the matching stair pointer set. Any
// kind other than 1000, 2000 or 3000 gives false.
bool EditViewCore::HasModel(int kind) const
{
    const CKalvornDoc* d = Doc();
    if (!d || m_app.m_app_type != kind)
        return false;
    return kind == 1000 ? d->m_stair != nullptr : kind == 2000 ? d->m_rect_stair != nullptr
                                                               : kind == 3000 && d->m_spiral_stair != nullptr;
}

// The result is always -1 or 1. Any negative stored direction gives -1, and zero, a positive value
// or a missing model gives 1. Callers multiply model x by it before dragging or editing along a
// stair.
int EditViewCore::Direction() const
{
    const CKalvornDoc* d = Doc();
    int dir = 1;
    if (d && m_app.m_app_type == 1000 && d->m_stair)
        dir = d->m_stair->m_info.m_direction;
    else if (d && m_app.m_app_type == 2000 && d->m_rect_stair)
        dir = d->m_rect_stair->m_info.m_direction;
    else if (d && m_app.m_app_type == 3000 && d->m_spiral_stair)
        dir = d->m_spiral_stair->m_info.m_direction;
    return dir < 0 ? -1 : 1;
}

double EditViewCore::ModelX(int x) const
{
    return KCViewModelX(m_gdi, x);
}

double EditViewCore::ModelY(int y) const
{
    return KCViewModelY(m_gdi, y);
}

// --- Paint ---

KCPaintCall EditViewCore::PaintCall() const
{
    CKalvornDoc* d = Doc();
    if (!d)
        return {};
    const StairRef& ref = d->m_stair_ref;
    // The low 12 bits of the tree command are the selected sub-item, the same mask used by the
    // input handlers.
    return KCPlanPaint(m_app.m_app_type, ref.m_view_item, d->m_tree_command & 0xFFF, ref.m_view_sub_item);
}

void EditViewCore::Paint(KCGraphics* g, int width, int height)
{
    // Only view mode 0 is drawn; in any other mode the window is left as is.
    if (m_app.m_view_mode != 0)
        return;
    CKalvornDoc* d = Doc();
    if (!d)
        return;
    StairRef* ref = d->GetStairRef();
    m_gdi.m_device_w = static_cast<float>(std::max(width, 1));
    m_gdi.m_device_h = static_cast<float>(std::max(height, 1));
    // With the OpenGL view setting at 0, every paint of this view also refreshes the 3D window.
    if (m_settings.ogl_view == 0)
        m_calls.Refresh3DWindow();

    const KCPaintCall call = PaintCall();
    // The plan item 256 is written back into the reference, so input handlers that test for item
    // 256, such as beam selection, see the plan.
    if (call.item_to_plan)
        ref->m_view_item = 256;
    // The low two bits of the request steer the view: 1 asks for a fit, and 2 is set when a zoom
    // window ends. The automatic refits below only add bit 0 when neither bit is already set.
    int state = d->m_view_request;
    // Clamped only to index the per-slot tables; the side-view branch below checks the raw slot.
    const int slot = std::clamp(call.slot, 0, 2);
    // A view fitted to the window is fitted again when the window's size changed, unless it was
    // zoomed or moved since.
    if (m_resized && (state & 0x3) == 0 && IsFitted(slot))
        state |= 1;
    // Cleared every paint, so a resize counts only for the first paint after it.
    m_resized = false;
    // After an edit, a view that no longer lies within the window is fitted again, as a new
    // stair is; one that stays within keeps its zoom, unless the view was fitted (not zoomed or
    // moved since) and the edit left the stair in less than half the window each way.
    if (m_edited && (state & 0x3) == 0 && call.drawer != KCDrawer::NoDrawer) {
        int box[4];
        // The dry run uses the current zoom. On an 800-pixel-wide window, a drawn box reaching x
        // 799 (or 0) counts as touching the edge and forces a fit. If the view was fitted and the
        // drawing shrank to under 400 pixels wide and under half the height, it is fitted again
        // too.
        if (DrawnBox(call, *ref, 0, 1.0, width, height, box) &&
            (box[0] <= 0 || box[1] <= 0 || box[2] >= width - 1 || box[3] >= height - 1 ||
             (IsFitted(slot) && 2 * (box[2] - box[0]) < width && 2 * (box[3] - box[1]) < height)))
            state |= 1;
    }
    m_edited = false;
    bool fitted = (state & 0x3) == 1;
    // A side, stringer or cross-section view is fitted when it is shown in its slot for the
    // first time (or after another view used the slot), and then to everything it draws.
    if (call.slot >= 1 && call.slot <= 2 && call.drawer != KCDrawer::NoDrawer) {
        // Packs the drawer from bit 40, the low 16 bits of the view item from bit 24, and the low
        // 24 flag bits. Switching from item 512 to 513 with the same drawer gives a new key, so
        // the slot is fitted once more.
        const long long shown = static_cast<long long>(call.drawer) << 40 |
                                static_cast<long long>(ref->m_view_item & 0xFFFF) << 24 | (call.flags & 0xFFFFFF);
        if (m_slot_shown[call.slot] != shown) {
            m_slot_shown[call.slot] = shown;
            state |= 1;
        }
        fitted = (state & 0x3) == 1;
        // On success FitDrawn has already set the zoom, so bit 0 is cleared and the state reaching
        // Draw no longer asks for a fit. If nothing was drawn, the bit stays.
        if (fitted && FitDrawn(call, *ref, state, width, height))
            state &= ~1;
    }
    Draw(g, call, *ref, state);
    // A fit is recorded only while m_gdi shows this slot. IsFitted then compares against these
    // exact values.
    if (fitted && call.drawer != KCDrawer::NoDrawer && m_gdi.m_view_slot == slot)
        m_fitted[slot] = BCGDIViewSlot{m_gdi.m_centre_x, m_gdi.m_centre_y, m_gdi.m_zoom};
    m_gdi.DrawMouseTrack(g);
    // Only a state of exactly 2, the end of a zoom window, writes the status line.
    if (state == 2)
        WriteStatus();
    d->m_view_request = 0;
}

bool EditViewCore::IsFitted(int slot) const
{
    // The active slot is read from the live centre and zoom; any other slot from its stored copy.
    const BCGDIViewSlot now = m_gdi.m_view_slot == slot ? BCGDIViewSlot{m_gdi.m_centre_x, m_gdi.m_centre_y, m_gdi.m_zoom}
                                                        : m_gdi.m_slots[slot];
    const BCGDIViewSlot& fit = m_fitted[slot];
    // A slot whose recorded zoom is not positive counts as never fitted. Otherwise any zoom or
    // pan, however small, breaks the exact match.
    return fit.zoom > 0.0f && now.zoom == fit.zoom && now.centre_x == fit.centre_x && now.centre_y == fit.centre_y;
}

void EditViewCore::OnResize()
{
    m_resized = true;
}

bool EditViewCore::DrawnBox(const KCPaintCall& call, StairRef& ref, int state, double fit_scale, int width, int height,
                            int box[4])
{
    KCRasterImage dry(std::max(width, 1), std::max(height, 1));
    CKalvornDoc* d = Doc();
    // Draw writes measure picks back into the document, so they are saved and restored to keep
    // this dry run from changing them.
    const int picks[2] = {d->m_meas_pick[0], d->m_meas_pick[1]};
    // The static fit scale affects every drawer, so it is put back to 1.0 straight after the dry
    // run, before any real paint.
    ICGDIDrawer::s_fit_scale = fit_scale;
    Draw(&dry.Graphics(), call, ref, state);
    ICGDIDrawer::s_fit_scale = 1.0;
    d->m_meas_pick[0] = picks[0];
    d->m_meas_pick[1] = picks[1];
    cairo_surface_flush(dry.Surface());
    // The picture is opaque RGB: its rows are read in place.
    const unsigned char* data = cairo_image_surface_get_data(dry.Surface());
    const int stride = cairo_image_surface_get_stride(dry.Surface());
    const bool rgb = cairo_image_surface_get_format(dry.Surface()) == CAIRO_FORMAT_RGB24 && data;
    // Starts as an empty box: if no pixel differs from white, x1 stays below x0 and the function
    // returns false.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = rgb ? reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)
                              : nullptr;
        for (int x = 0; x < width; ++x)
            if (((row ? row[x] : dry.GetPixel(x, y)) & 0xFFFFFF) != 0xFFFFFF) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    box[0] = x0;
    box[1] = y0;
    box[2] = x1;
    box[3] = y1;
    return x1 >= x0 && y1 >= y0;
}

bool EditViewCore::FitDrawn(const KCPaintCall& call, StairRef& ref, int state, int width, int height)
{
    // A dry run at a third of the drawer's fit shows all that is drawn within the window; its
    // pixels give the extents, measures, texts and the last post included.
    int box[4];
    if (!DrawnBox(call, ref, state, 1.0 / 3.0, width, height, box))
        return false;
    const int x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    // The box is widened by 2 pixels each side before it is converted. Device y grows downwards,
    // so y1 gives the lower model y; min and max keep the extents ordered whichever way the axes
    // run.
    const double mx0 = ModelX(x0 - 2), mx1 = ModelX(x1 + 2), my0 = ModelY(y1 + 2), my1 = ModelY(y0 - 2);
    m_gdi.ZoomToExtents(std::min(mx0, mx1), std::min(my0, my1), std::max(mx0, mx1), std::max(my0, my1), kFitDrawn,
                        KC_ZOOM_FIT_MAX);
    // A positive zoom below KC_ZOOM_MIN is raised to it, so a very large drawing is not fitted
    // smaller than the minimum zoom.
    if (m_gdi.m_zoom > 0.0f && m_gdi.m_zoom < KC_ZOOM_MIN)
        m_gdi.m_zoom = static_cast<float>(KC_ZOOM_MIN);
    return true;
}

void EditViewCore::Draw(KCGraphics* g, const KCPaintCall& call, StairRef& r, int state)
{
    CKalvornDoc* d = Doc();
    StairRef* ref = &r;
    const int kind = m_app.m_app_type;
    double box[4] = {0, 0, 0, 0};
    switch (call.drawer) {
    case KCDrawer::Stair:
        if (const ACStair* s = ref->m_stair; s && kind == 1000) {
            // Only the straight stair drawer keeps its previous mode when the call's mode is
            // negative; the other drawers always take call.mode.
            if (call.mode >= 0)
                m_stair.m_mode = call.mode;
            // Measure picks are passed in from the document and copied back afterwards, so picks
            // changed while drawing persist in the document.
            m_stair.m_meas[0] = d->m_meas_pick[0];
            m_stair.m_meas[1] = d->m_meas_pick[1];
            m_stair.Prepare(g, state, s);
            switch (call.op) {
            case KCDrawOp::TypeAndMeasures:
                m_stair.DrawTypeAndMeasures(g, s, call.flags);
                break;
            case KCDrawOp::Winding:
                m_stair.DrawWinding(g, s, call.flags);
                break;
            case KCDrawOp::Construction:
                m_stair.DrawConstruction(g, s, call.flags);
                break;
            default:
                m_stair.DrawStepDivision(g, s, call.wline_measures, call.flags);
                break;
            }
            d->m_meas_pick[0] = m_stair.m_meas[0];
            d->m_meas_pick[1] = m_stair.m_meas[1];
        }
        break;
    case KCDrawer::Banister:
    case KCDrawer::Strings:
        if (const ACStair* s = ref->m_stair; s && kind == 1000) {
            if (call.drawer == KCDrawer::Banister) {
                m_banister.m_mode = call.mode;
                m_banister.Prepare(g, state, s, call.side);
                m_banister.Draw(g, s, call.side, call.flags);
            } else {
                m_strings.m_mode = call.mode;
                m_strings.Prepare(g, state, s, call.side);
                m_strings.Draw(g, s, call.side);
            }
        }
        break;
    case KCDrawer::RectStair:
    case KCDrawer::RectBanister:
        if (const ACRectStair* s = ref->m_rect_stair; s && kind == 2000) {
            s->m_shapes.GetBoundingBox(box[0], box[1], box[2], box[3]);
            if (call.drawer == KCDrawer::RectStair) {
                m_rect_stair.m_mode = call.mode;
                m_rect_stair.Prepare(g, state, s);
                if (call.op == KCDrawOp::TypeAndMeasures)
                    m_rect_stair.DrawTypeAndMeasures(g, s, call.flags);
                else if (call.op == KCDrawOp::Construction)
                    m_rect_stair.DrawConstruction(g, s, call.flags);
                else
                    m_rect_stair.DrawStepDivision(g, s, call.wline_measures, call.flags);
            } else {
                m_rect_banister.m_mode = call.mode;
                m_rect_banister.Prepare(g, state, s, call.side);
                m_rect_banister.Draw(g, s, call.side, call.flags);
            }
        }
        break;
    case KCDrawer::SpiralStair:
    case KCDrawer::SpiralBanister:
        if (const ACSpiralStair* s = ref->m_spiral_stair; s && kind == 3000) {
            if (call.drawer == KCDrawer::SpiralStair) {
                m_spiral_stair.m_mode = call.mode;
                m_spiral_stair.Prepare(g, state, s);
                m_spiral_stair.Draw(g, s, call.flags);
            } else {
                m_spiral_banister.m_mode = call.mode;
                m_spiral_banister.Prepare(g, state, s, call.side);
                m_spiral_banister.Draw(g, s, call.side, call.flags);
            }
        }
        break;
    case KCDrawer::NoDrawer:
        break;
    }
}

void EditViewCore::OnUpdate(int hint)
{
    if (m_app.m_view_mode != 0)
        return;
    // Only a model change marks the view as edited. Any update resets the mouse mode to none and
    // repaints.
    if (hint == KC_HINT_MODEL_CHANGED)
        m_edited = true;
    m_gdi.m_mouse_mode = KC_MOUSE_NONE;
    m_calls.Repaint();
}

void EditViewCore::WriteStatus()
{
    KCViewWriteStatus(m_gdi, m_calls);
}

// --- Input ---

void EditViewCore::StorePosition(const KCMouseEvent& e)
{
    m_gdi.m_mouse_x = e.x;
    m_gdi.m_mouse_y = e.y;
}

void EditViewCore::OnMouseMove(const KCMouseEvent& e)
{
    Modifiers(e);
    StorePosition(e);
    WriteStatus();
    const int mode = m_gdi.m_mouse_mode;
    // Modes 1 to 49 with the left button held are tracked as a rubber band. A measure track
    // repaints on every move, and the drag editing below is skipped.
    if (mode >= 1 && mode <= 49 && m_button == 1) {
        m_gdi.TrackMouseMove(e.x, e.y);
        if (mode == KC_MOUSE_MEASURE)
            m_calls.Repaint();
        return;
    }
    const double mx = ModelX(e.x), my = ModelY(e.y);
    // A miss, returned as a negative code, is treated as hit 0.
    const int hit = std::max(m_gdi.HitTest(static_cast<float>(mx), static_cast<float>(my)), 0);
    // Without a recorded drag start, the move counts as no movement for pan and pad zoom.
    const int dx = m_drag_valid ? e.x - m_drag_x : 0;
    const int dy = m_drag_valid ? e.y - m_drag_y : 0;
    KCViewPanOrPadZoom(m_gdi, m_calls, m_button, m_shift != 0, m_ctrl != 0, m_settings.mpad_supp != 0, dx, dy);
    if (m_button != 1) {
        if (m_gdi.SetHoverRegion(hit))
            m_calls.Repaint();
    } else if (mode == KC_MOUSE_NONE && !m_shift && !m_ctrl) {
        Drag(mx * Direction());
    }
    // Records this position as the next drag start, so dx and dy are always measured from the
    // previous event.
    DragFrom(e);
}

// x is model x already multiplied by Direction(). Nothing moves unless the view item matches the
// selection's side: 512 with the outer bit clear, 513 with it set. Stringer point moves
// additionally need a straight stair.
void EditViewCore::Drag(double x)
{
    CKalvornDoc* d = Doc();
    if (!d)
        return;
    const int kind = m_app.m_app_type;
    if (!HasModel(kind))
        return;
    const int item = d->m_stair_ref.m_view_item;
    const int sub = d->m_tree_command & 0xFFF;
    const bool outer = (d->m_tree_command & KC_SEL_OUTER_SIDE) != 0;
    // For example, item 513 with the outer bit clear expects 512, so the drag does nothing.
    if (KCIsRailingItem(item) && item == (outer ? 513 : 512)) {
        const KCRailingSide side = item == 512 ? KCRailingSide::Inner : KCRailingSide::Outer;
        if (kind == 3000) {
            if (sub == KC_SUB_POST_MOVE && m_calls.MoveSpiralPostTo(side, m_spiral_banister.m_option, x))
                m_calls.Repaint();
            return;
        }
        const ICGDIBanister& drawer = kind == 1000 ? m_banister : m_rect_banister;
        double station = 0.0;
        // The flight and station come from the banister drawer, which records flights while
        // drawing. A drag before any side-view paint finds no flight.
        const int flight = drawer.GetFlightAndStation(x, station);
        if (flight < 0)
            return;  // the side view recorded no flights: nothing to move along
        int moved = 0;
        if (sub == KC_SUB_POST_MOVE)
            moved = m_calls.MovePostTo(kind, side, flight, station);
        else if (sub == KC_SUB_POINT_MOVE && kind == 1000)
            moved = m_calls.MoveControlPointTo(side, flight, station);
        if (moved)
            m_calls.Repaint();
        return;
    }
    if (kind == 1000 && KCIsStringerItem(item) && item == (outer ? 1025 : 1024) && sub == KC_SUB_POINT_MOVE) {
        const KCStringerSide s = item == 1024 ? KCStringerSide::Inner : KCStringerSide::Outer;
        if (m_calls.MoveStringerPointTo(s, x)) {
            // Stringer lines are copied to the banister only when the point actually moved.
            m_calls.CopyStringLinesToBanister(s);
            m_calls.Repaint();
        }
    }
}

void EditViewCore::OnLButtonDown(const KCMouseEvent& e)
{
    Modifiers(e);
    // The drag start is recorded before anything else, so the first move of a press measures from
    // here.
    DragFrom(e);
    StorePosition(e);
    m_button = 1;
    const int mode = m_gdi.m_mouse_mode;
    // With a mouse mode active, the press starts a track and never selects.
    if (mode != KC_MOUSE_NONE) {
        m_gdi.BeginMouseTrack(e.x, e.y);
        if (mode == KC_MOUSE_MEASURE)
            m_calls.Repaint();
        return;
    }
    if (m_shift || m_ctrl)
        return;
    CKalvornDoc* d = Doc();
    const int kind = m_app.m_app_type;
    if (!d || !HasModel(kind))
        return;
    const KCHitCode h = KCSplitHitCode(m_gdi.HitTest(static_cast<float>(ModelX(e.x)), static_cast<float>(ModelY(e.y))));
    const int item = d->m_stair_ref.m_view_item;
    const KCRailingSide side =
        h.kind == KC_HIT_POST_INNER || h.kind == KC_HIT_POINT_INNER ? KCRailingSide::Inner : KCRailingSide::Outer;
    bool changed = false;
    if ((kind == 1000 || kind == 2000) && item == 256 && h.kind == KC_HIT_BEAM) {
        m_calls.SelectBeam(kind, h.first);
        changed = true;
    } else if (KCIsRailingItem(item)) {
        if (h.kind == KC_HIT_POST_INNER || h.kind == KC_HIT_POST_OUTER) {
            m_calls.ClearSelection();
            if (kind == 3000)
                m_calls.SelectSpiralPost(h.second, side);
            else
                m_calls.SelectPost(kind, h.first, h.second, side);
            changed = true;
        } else if (kind == 1000 && (h.kind == KC_HIT_POINT_INNER || h.kind == KC_HIT_POINT_OUTER)) {
            m_calls.ClearSelection();
            m_calls.SelectControlPoint(h.first, h.second, side);
            changed = true;
        }
    } else if (kind == 1000 && KCIsStringerItem(item)) {
        // Stringer hit kinds below 32 are inner. A low nibble of 1 passes 1 and any other passes
        // 0: 17 gives inner,1, 18 gives inner,0, 33 gives outer,1 and 34 gives outer,0.
        if (h.kind == 17 || h.kind == 18 || h.kind == 33 || h.kind == 34) {
            m_calls.ClearSelection();
            m_calls.SelectStringerPoint(h.kind < 32 ? KCStringerSide::Inner : KCStringerSide::Outer, h.second,
                                        (h.kind & 0xF) == 1 ? 1 : 0);
            changed = true;
        }
    }
    if (changed)
        m_calls.Repaint();
}

void EditViewCore::OnLButtonUp(const KCMouseEvent& e)
{
    Modifiers(e);
    m_button = 0;
    StorePosition(e);
    m_drag_valid = 0;
    const double mx = ModelX(e.x), my = ModelY(e.y);
    const int mode = m_gdi.m_mouse_mode;
    CKalvornDoc* d = Doc();
    // Ending a zoom window sets request 2, so the next Paint writes the status line.
    if (mode == KC_MOUSE_ZOOM_WINDOW) {
        if (m_gdi.IsTrackShown())
            m_gdi.EndMouseTrack(e.x, e.y);
        if (d)
            d->m_view_request = 2;
        m_calls.Repaint();
        return;
    }
    if (mode != KC_MOUSE_NONE) {
        if (m_gdi.IsTrackShown())
            m_gdi.EndMouseTrack(e.x, e.y);
        m_calls.Repaint();
        return;
    }
    if (m_shift || m_ctrl)
        return;
    const int kind = m_app.m_app_type;
    if (!d || !HasModel(kind))
        return;
    // c may be negative (no region). Cases a to g run in order and the first match returns.
    const int c = m_gdi.HitTest(static_cast<float>(mx), static_cast<float>(my));
    const int sel = d->m_tree_command;
    const int sub = sel & 0xFFF;
    const int item = d->m_stair_ref.m_view_item;
    const bool railing = KCIsRailingItem(item);
    // For example, mx 2.5 on a stair with negative direction gives x -2.5; cases f and g pass it
    // on.
    const double x = mx * Direction();
    // a: the option button of the side views.
    if (railing && c == KC_HIT_OPTION) {
        (kind == 1000 ? m_banister : kind == 2000 ? static_cast<ICGDIBanister&>(m_rect_banister) : m_spiral_banister)
            .CycleOption();
        m_calls.Repaint();
        return;
    }
    // b: the sub-items that edit what is clicked.
    if (c >= 0) {
        // Straight stairs edit any sub-item from point edit through zone options, rectangular ones
        // only up to measure edit. Spiral stairs edit only these two, and only with a selection.
        if (kind == 1000 && sub >= KC_SUB_POINT_EDIT && sub <= KC_SUB_ZONE_OPTIONS) {
            m_calls.EditByHitCode(c);
            return;
        }
        if (kind == 2000 && sub >= KC_SUB_POINT_EDIT && sub <= KC_SUB_MEASURE_EDIT) {
            m_calls.EditRectStairItem(c);
            return;
        }
        if (kind == 3000 && sel != 0 && (sub == KC_SUB_POINT_EDIT || sub == KC_SUB_MEASURE_EDIT)) {
            m_calls.EditSpiralStairItem(c);
            return;
        }
    }
    // c: the measured line.
    if (c == KC_HIT_MEASURED_LINE) {
        // The measure is dropped only after a yes answer; either way the click ends here.
        if (m_calls.AskYesNo(KC_TEXT_DELETE_MEASURE)) {
            m_gdi.m_measured_flag = 0;
            m_calls.Repaint();
        }
        return;
    }
    // d: the test cubes of the side views.
    if (railing && c >= 0 && (c & 0xF) == 8) {
        if (m_calls.AskYesNo(KC_TEXT_HIDE_CUBE)) {
            d->m_stair_ref.m_view_sub_item &= ~KC_SHOW_CUBES;
            m_calls.Repaint();
        }
        return;
    }
    // e: no sub-item chosen: the item clicked is edited.
    if (sel == 0) {
        // With no selection, a click on empty space does nothing.
        if (c >= 0) {
            if (kind == 1000)
                m_calls.EditByHitCode(c);
            else if (kind == 2000)
                m_calls.EditRectStairItem(c);
            else
                m_calls.EditSpiralStairItem(c);
        }
        return;
    }
    // f: the railing side views, also where no region is (a post is set there).
    if (railing) {
        if (kind == 3000) {
            // Spiral side views pass the hit code even when negative, together with the drawer's
            // option and x.
            m_calls.EditSpiralBanisterItem(c, m_spiral_banister.m_option, x);
            return;
        }
        double station = 0.0;
        const int flight = (kind == 1000 ? m_banister : m_rect_banister).GetFlightAndStation(x, station);
        // Without a flight under x there is nothing to set or edit.
        if (flight < 0)
            return;  // no flight under the cursor: nothing to set or edit
        if (kind == 1000)
            m_calls.EditBanisterItem(c, flight, station, my);
        else
            m_calls.EditRectBanisterItem(c, flight, station, my);
        return;
    }
    // g: the stringer views.
    if (kind == 1000 && KCIsStringerItem(item))
        m_calls.EditBanisterItem(c, 0, x, my);
    else if (kind == 2000 && KCIsStringerItem(item))
        m_calls.EditRectBanisterItem(c, 0, x, my);
}

void EditViewCore::OnMButtonDown(const KCMouseEvent& e)
{
    // The position is stored only when MButtonDown reports true.
    if (MButtonDown(e))
        StorePosition(e);
}

void EditViewCore::OnMButtonUp(const KCMouseEvent& e)
{
    MButtonUp(e);
}

void EditViewCore::OnRButtonDown(const KCMouseEvent& e)
{
    RButtonDown(e);
}

void EditViewCore::OnRButtonUp(const KCMouseEvent& e)
{
    Modifiers(e);
    // Ignored while the left button is held.
    if (m_button == 1)
        return;
    // In a mouse mode, the first right click only leaves the mode. A second click then clears the
    // selection, refreshes the tree and requests a fit (request 1).
    if (m_gdi.m_mouse_mode != KC_MOUSE_NONE) {
        m_gdi.m_mouse_mode = KC_MOUSE_NONE;
        return;
    }
    m_button = 0;
    m_drag_valid = 0;
    CKalvornDoc* d = Doc();
    if (!d)
        return;
    d->m_tree_command = 0;
    m_calls.ClearSelection();
    m_calls.RefreshTree();
    d->m_view_request = 1;
    m_calls.Repaint();
}

void EditViewCore::OnMouseWheel(int delta, const KCMouseEvent& e)
{
    Modifiers(e);
    // Passes whether the left button is held, along with the wheel delta.
    KCViewOnMouseWheel(m_gdi, m_calls, delta, m_button == 1);
}

void EditViewCore::OnKeyDown(KCKey key)
{
    // Keys handled by KeyDown stop here. The rest act only on straight stairs.
    if (KeyDown(key))
        return;
    CKalvornDoc* d = Doc();
    if (!d || !HasModel(1000))
        return;
    const ACStair& stair = *d->m_stair;
    const int item = d->m_stair_ref.m_view_item;
    const int sub = d->m_tree_command & 0xFFF;
    int& mode = m_gdi.m_mouse_mode;
    switch (key) {
    case KCKey::PageUp:
        // From any mode other than line, PageUp selects line; from line it selects zoom window.
        mode = mode == KC_MOUSE_LINE ? KC_MOUSE_ZOOM_WINDOW : KC_MOUSE_LINE;
        break;
    case KCKey::PageDown: {
        const int old = m_meas_kind;
        // Toggles the chosen measure kind. The current mouse mode follows only when it was the old
        // kind.
        m_meas_kind = old == KC_MOUSE_MEASURE ? KC_MOUSE_DISTANCE : KC_MOUSE_MEASURE;
        if (mode == old)
            mode = m_meas_kind;
        break;
    }
    case KCKey::Home:
        mode = KC_MOUSE_NONE;
        break;
    case KCKey::Left:
    case KCKey::Right: {
        // One unit per press, reversed for a negative stair direction: Left on direction -1 moves
        // by +1.
        const double dist = (key == KCKey::Left ? -1.0 : 1.0) * (stair.m_info.m_direction < 0 ? -1.0 : 1.0);
        if (KCIsRailingItem(item)) {
            const KCRailingSide side = item == 512 ? KCRailingSide::Inner : KCRailingSide::Outer;
            if (sub == KC_SUB_POST_MOVE)
                m_calls.MovePostBy(side, dist);
            else if (sub == KC_SUB_POINT_MOVE)
                m_calls.MoveControlPointBy(side, dist);
        } else if (KCIsStringerItem(item) && sub == KC_SUB_POINT_MOVE) {
            const KCStringerSide s = item == 1024 ? KCStringerSide::Inner : KCStringerSide::Outer;
            m_calls.MoveStringerPointBy(s, dist);
            m_calls.CopyStringLinesToBanister(s);
        }
        // Repaints after any Left or Right key, whether or not anything moved.
        m_calls.Repaint();
        break;
    }
    case KCKey::Up:
    case KCKey::Down:
        // m_a0 is in radians; each Up or Down press sets the start direction one degree above or
        // below it, in degrees.
        m_calls.SetStartDirection(stair.m_a0 * 180.0 / std::numbers::pi + (key == KCKey::Up ? 1.0 : -1.0));
        break;
    case KCKey::Delete:
        if (KCIsPlanItem(item)) {
            // On plan items, only item 258 deletes steps: all of them with Ctrl, otherwise the
            // last one.
            if (item == 258) {
                if (m_ctrl)
                    m_calls.DeleteAllSteps();
                else
                    m_calls.DeleteLastStep();
            }
        } else {
            m_calls.DeletePostOrControlPoint();
        }
        break;
    default:
        break;
    }
}

void EditViewCore::OnKeyUp(KCKey key)
{
    KeyUp(key);
}

void EditViewCore::OnMouseLeave()
{
    // Nothing changes while a button is held or when nothing is hovered, which avoids a needless
    // repaint.
    if (m_button != 0 || (m_gdi.m_hover_id == 0 && m_gdi.m_hover_index < 0))
        return;
    m_gdi.m_hover_id = 0;
    m_gdi.m_hover_index = -1;
    m_calls.Repaint();
}

void EditViewCore::OnKillFocus()
{
    KillFocus();
}

void EditViewCore::OnCommand(int id)
{
    // The measure command clears the selection and repaints before toggling the mode with the
    // chosen measure kind.
    if (id == KC_ID_VIEW_MEAS) {
        m_calls.ClearSelection();
        m_calls.Repaint();
        KCViewToggleMode(m_gdi, m_meas_kind);
        return;
    }
    CKalvornDoc* d = Doc();
    // Without a document, a null request pointer is passed.
    KCViewOnCommand(m_gdi, m_calls, id, d ? &d->m_view_request : nullptr);
}

bool EditViewCore::IsCommandChecked(int id) const
{
    return KCViewIsCommandChecked(m_gdi, id, m_meas_kind);
}
