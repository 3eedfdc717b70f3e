#pragma once
// What every drawer of the design view does first: select its view slot of the drawing surface
// (plans slot 0; side and stringer views slot 1 inner, 2 outer), fit the drawing for view state
// 1 (the extents at the drawer's factor) or the dragged zoom window for view state 2 (at 0.8),
// keep the zoom within 0.1 to 1000, clear to white, forget the regions and labels of the last
// paint and set the world transform.

#include "foundation/draw2d/BCGDIDraw.h"
#include "foundation/core/ICObject.h"

class KCGraphics;

inline constexpr double KC_FIT_PLAN = 0.6;
inline constexpr double KC_FIT_SIDE = 0.8;
inline constexpr double KC_FIT_WINDOW = 0.8;
inline constexpr double KC_ZOOM_MIN = 0.1;
inline constexpr double KC_ZOOM_FIT_MAX = 1000.0;

class ICGDIDrawer : public ICObject {
public:
    explicit ICGDIDrawer(BCGDIDraw* gdi = nullptr) : m_gdi(gdi) {}
    // box: x0, y0, x1, y1 of the drawing (null: nothing to fit for view state 1).
    void PrepareSurface(KCGraphics* g, int view_state, int slot, const double* box, double factor);

    // Scales the fit of view state 1 (the view's dry run that measures what is drawn).
    static inline double s_fit_scale = 1.0;

    BCGDIDraw* m_gdi = nullptr;
    int m_prepared = 0;  // paints prepared so far (the view's tests read it)
};
