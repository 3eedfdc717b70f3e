#pragma once
// The design view without its window: the drawing surface, the seven drawers, the paint that
// picks drawer and operation by stair kind, view item and sub-item, and the rules of the mouse,
// the wheel, the keys and the view commands. The window (EditView) hands it plain events and
// a graphics to paint on; everything it changes outside itself goes through KCDesignCalls or
// the document's words.

#include "foundation/draw2d/BCGDIDraw.h"
#include "foundation/draw2d/KCViewHandlers.h"
#include "views/design/ICGDIBanister.h"
#include "views/design/ICGDIDrawer.h"
#include "views/design/ICGDIRectStair.h"
#include "views/design/ICGDISpiralBanister.h"
#include "views/design/ICGDISpiralStair.h"
#include "views/design/ICGDIStrings.h"
#include "views/design/ICGDIStair.h"
#include "views/design/KCDesignCalls.h"
#include "views/design/KCPaintPlan.h"

class CKalvornDoc;
class KCDocShell;
class KCGraphics;
struct StairRef;

// What the view reads of the application's settings.
struct KCDesignSettings {
    int sw_dbl_buf = 1;  // SWDblBuf: paint through an off-screen picture
    int ogl_view = 1;    // OglView: 0 the 3D view is a window of its own
    int mpad_supp = 0;   // MPadSupp: Shift drags pan, Ctrl drags zoom
};

// The view commands, the mouse modes, the mouse event, the keys and "Maß löschen ?" are those
// all views share (foundation/draw2d/KCViewHandlers.h).
inline constexpr const char16_t* KC_TEXT_HIDE_CUBE = u"Würfel ausblenden ?";

class EditViewCore : public KCViewPointer {
public:
    EditViewCore(KCDocShell& app, KCDesignCalls& calls, const KCDesignSettings& settings);

    // --- Paint ---
    // The whole paint of the view onto g (the window's or an off-screen picture) of the client
    // size, then the rubber band over it.
    void Paint(KCGraphics* g, int width, int height);
    // A document update: ends the mouse mode and repaints, only while the design views are shown.
    // After an edit (hint 2) the next paint fits a view that runs out of the window.
    void OnUpdate(int hint);
    // The window's size changed: the next paint fits again a view that was fitted.
    void OnResize();
    // The drawer call of the next paint.
    KCPaintCall PaintCall() const;

    // --- Input ---
    void OnMouseMove(const KCMouseEvent& e);
    void OnLButtonDown(const KCMouseEvent& e);
    void OnLButtonUp(const KCMouseEvent& e);
    void OnMButtonDown(const KCMouseEvent& e);
    void OnMButtonUp(const KCMouseEvent& e);
    void OnRButtonDown(const KCMouseEvent& e);
    void OnRButtonUp(const KCMouseEvent& e);
    void OnMouseWheel(int delta, const KCMouseEvent& e);
    void OnKeyDown(KCKey key);
    void OnKeyUp(KCKey key);
    void OnKillFocus();
    // The pointer left the view: the hovered item's red mark and tooltip go (not while a button
    // drags).
    void OnMouseLeave();
    void OnCommand(int id);
    // Ticked state of a view command.
    bool IsCommandChecked(int id) const;

    // --- Model coordinates of a client pixel ---
    double ModelX(int x) const;
    double ModelY(int y) const;
    double Zoom() const { return m_gdi.m_zoom; }
    int MouseMode() const { return m_gdi.m_mouse_mode; }

    BCGDIDraw m_gdi;
    ICGDIStair m_stair{&m_gdi};
    ICGDIRectStair m_rect_stair{&m_gdi};
    ICGDIBanister m_banister{&m_gdi};
    ICGDIRectBanister m_rect_banister{&m_gdi};
    ICGDIStrings m_strings{&m_gdi};
    ICGDISpiralStair m_spiral_stair{&m_gdi};
    ICGDISpiralBanister m_spiral_banister{&m_gdi};
    int m_meas_kind = KC_MOUSE_MEASURE;

private:
    CKalvornDoc* Doc() const;
    bool HasModel(int kind) const;
    int Direction() const;
    void StorePosition(const KCMouseEvent& e);
    void WriteStatus();
    void Drag(double x);
    void Draw(KCGraphics* g, const KCPaintCall& call, StairRef& ref, int state);
    // Fits the view of the call's slot to all it draws; false when it draws nothing.
    bool FitDrawn(const KCPaintCall& call, StairRef& ref, int state, int width, int height);
    // The pixel box (x0, y0, x1, y1) of all the call draws in the view state `state` with the
    // drawers' fit scaled by `fit_scale`, from a dry run that leaves the document's words as
    // they were; false when nothing is drawn.
    bool DrawnBox(const KCPaintCall& call, StairRef& ref, int state, double fit_scale, int width, int height,
                  int box[4]);
    // The slot shows what its last fit gave: neither zoomed nor moved since.
    bool IsFitted(int slot) const;

    KCDocShell& m_app;
    KCDesignCalls& m_calls;
    const KCDesignSettings& m_settings;
    // What each view slot showed last (drawer, view item, flags); a slot that shows another
    // view is fitted.
    long long m_slot_shown[3] = {-1, -1, -1};
    // Zoom and centre of each slot right after its last fit (zoom 0: never fitted).
    BCGDIViewSlot m_fitted[3];
    bool m_edited = false;   // an edit came since the last paint
    bool m_resized = false;  // the window's size changed since the last paint
};
