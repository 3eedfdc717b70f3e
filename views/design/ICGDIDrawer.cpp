#include "views/design/ICGDIDrawer.h"

#include <algorithm>

void ICGDIDrawer::PrepareSurface(KCGraphics* g, int view_state, int slot, const double* box, double factor)
{
    if (!m_gdi)
        return;
    BCGDIDraw& s = *m_gdi;
    s.SelectViewSlot(slot);
    if (view_state & 0x1) {
        if (box)
            s.ZoomToExtents(std::min(box[0], box[2]), std::min(box[1], box[3]), std::max(box[0], box[2]),
                            std::max(box[1], box[3]), factor * s_fit_scale, KC_ZOOM_FIT_MAX);
    } else if (view_state & 0x2) {
        double max_x = 0, min_x = 0, max_y = 0, min_y = 0;
        s.GetTrackRectModel(&max_x, &min_x, &max_y, &min_y);
        s.ZoomToExtents(min_x, min_y, max_x, max_y, KC_FIT_WINDOW, KC_ZOOM_FIT_MAX);
    }
    // A fit of a drawing far larger than the window may land below the floor after its factor.
    if (s.m_zoom > 0.0f && s.m_zoom < KC_ZOOM_MIN)
        s.m_zoom = static_cast<float>(KC_ZOOM_MIN);
    s.PrepareGraphics(g, 1);
    ++m_prepared;
}
