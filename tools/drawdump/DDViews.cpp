/*
 * Maps view names to DDView numbers and builds the print views that Build hands off: BuildView
 * recalculates the parts model of the stair's kind, then BuildViewOnParts lays out one view on it.
 */
#include "tools/drawdump/DDViews.h"

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "tools/drawdump/DDPlan.h"
#include "tools/drawdump/DDStairs.h"

namespace drawdump {

int DDViewByName(const std::string& name)
{
    // The index into this list is the DDView value, so the order must follow the enum; matching is
    // exact and case-sensitive.
    const char* names[] = {"plan", "steps", "banisterparts", "partslist", "partslist2", "stringers", "export",
                           "banistersides"};
    for (int i = 0; i < 8; ++i)
        if (name == names[i])
            return i;
    return -1;
}

int Plan::BuildView(const Stairs& stairs, const PlanOptions& options)
{
    const int spiral = stairs.Kind() == 3000 ? 1 : 0;
    if (spiral)
        m_spiral_data.Recalc(*stairs.m_spiral_access);
    else
        m_stair_data.Recalc(*stairs.m_access);
    return BuildViewOnParts(spiral, options);
}

int Plan::BuildViewOnParts(int spiral, const PlanOptions& options)
{
    m_options = options;
    m_spiral = spiral;
    // The parts lists are laid out at 1:1.
    if (options.view == DD_VIEW_PARTS_LIST || options.view == DD_VIEW_PARTS_LIST2 || m_options.scale < 1)
        m_options.scale = 1;
    const int n = m_options.scale;
    const double w = PageWidth(), h = PageHeight();
    IDStairDataGeneral& data = spiral ? static_cast<IDStairDataGeneral&>(m_spiral_data) : m_stair_data;
    switch (options.view) {
    case DD_VIEW_STEPS:
        // The steps view goes through the concrete type of the kind rather than the shared base.
        return spiral ? m_spiral_data.BuildStepsView(w, h, n, 1, 1, options.centre)
                      : m_stair_data.BuildStepsView(w, h, n, 1, 1, options.centre);
    case DD_VIEW_BANISTER_PARTS:
        return data.BuildBanisterPartsView(w, h, n, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, options.centre);
    case DD_VIEW_PARTS_LIST: return data.BuildPartsListView(w, h, n, 0, 0, 1);
    case DD_VIEW_PARTS_LIST2: return data.BuildPartsListView2(w, h, n, 0, 0, 1);
    // Views this switch does not build, plan included, only clear the drawing at 1:n and report 0
    // pages.
    default: data.InitDrawing(n); return 0;
    }
}

}  // namespace drawdump
