// The export drawing: the selected groups (floor plan, steps, stringers and beams, railing
// sides, railing parts) at 1:20, each group a column of its own, all on page 0. The export view
// shows it and the DXF, parts-list and exchange writers take their geometry from it.
//
// The page is 1 wide, so every block starts a row of its own above the previous one, and it has
// no height limit: everything stays on page 0. A group whose column grows taller than the
// tallest column before it (at least 4 m) and than the square root of twice its blocks' area
// goes on in further columns to its right, so that no group runs many times higher than the
// others and the drawing fits a sheet. A group that places nothing leaves the layout as it was.

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"

namespace {

constexpr int kExportScale = 20;
constexpr double kExportPageW = 1.0;
constexpr double kExportPageH = std::numeric_limits<double>::max() / 4.0;
constexpr double kExportColumnH = 4000.0;  // mm: the least height at which a column wraps

int PlacedCount(const IDStairDataGeneral& data)
{
    const BCDrawBlock* page = data.GetPage(0);
    return page ? page->GetCount() : 0;
}

// Lays the blocks inserted into the page from `first` on out again in columns no higher than
// `limit` (a block higher than that stands alone), the first column at x0. Returns the right
// end of the last column and, in `height`, the highest column.
double WrapColumns(BCDrawBlock* page, int first, double x0, double limit, double gap, double& height)
{
    double col_x = x0, y = 0.0, right = x0;
    height = 0.0;
    for (int i = first; i < page->GetCount(); ++i) {
        BCDrawObject* o = page->GetObject(i);
        if (!o || o->m_kind != BC_DRAW_INSERT_BLOCK)
            continue;
        auto* ins = static_cast<BCDrawInsertBlock*>(o);
        const double* d = ins->m_block ? ins->m_block->m_d : nullptr;
        const bool measured = d && d[0] <= d[2] && d[1] <= d[3];
        const double bx = measured ? d[0] : 0.0, by = measured ? d[1] : 0.0;
        const double w = measured ? d[2] - d[0] : 0.0, h = measured ? d[3] - d[1] : 0.0;
        if (y > 0.0 && y + h + 2 * gap > limit) {
            col_x = right;
            y = 0.0;
        }
        ins->m_x = col_x + gap - bx;
        ins->m_y = y + gap - by;
        y += gap + h;
        height = std::max(height, y);
        right = std::max(right, col_x + gap + w);
    }
    return right;
}

}  // namespace

// Every railing member record with its dimensions and position label, all kinds enabled.
void IDStairDataGeneral::AddRailingPartBlocks()
{
    BuildBanisterPartBlocks(kExportPageW, kExportPageH, kExportScale, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
}

void IDStairDataGeneral::BuildExportColumns(int flags, const std::function<void(int bit)>& worker)
{
    InitDrawing(kExportScale);
    m_total_width = 0.0;
    m_total_height = 0.0;
    for (int bit : {1, 2, 4, 8, 16}) {
        if (!(flags & bit))
            continue;
        const int before = PlacedCount(*this);
        const int pages_before = m_last_page;
        const double start_x = m_row_start_x;
        worker(bit);
        if (PlacedCount(*this) == before && m_last_page == pages_before)
            continue;  // nothing placed: the next group starts where this one would have
        if (BCDrawBlock* page = GetPage(0); page && m_row_top > kExportColumnH) {
            const double gap = kExportScale * ID_PAGE_GAP;
            double area = 0.0, tallest = 0.0;
            for (int i = before; i < page->GetCount(); ++i)
                if (const BCDrawObject* o = page->GetObject(i); o && o->m_kind == BC_DRAW_INSERT_BLOCK) {
                    const double* d = static_cast<const BCDrawInsertBlock*>(o)->m_block->m_d;
                    if (d[0] <= d[2] && d[1] <= d[3]) {
                        area += (d[2] - d[0] + gap) * (d[3] - d[1] + gap);
                        tallest = std::max(tallest, d[3] - d[1] + 2 * gap);
                    }
                }
            const double limit = std::max({kExportColumnH, m_total_height, tallest, std::sqrt(2.0 * area)});
            if (m_row_top > limit) {
                double height = 0.0;
                m_used_width = WrapColumns(page, before, start_x, limit, gap, height);
                m_row_top = height;
            }
        }
        m_total_height = std::max(m_total_height, m_row_top);
        m_row_top = 0.0;
        m_row_start_x = m_used_width;
    }
    m_total_width = m_used_width;
    if (BCDrawBlock* page = GetPage(0))
        for (int i = 0; i < page->GetCount(); ++i)
            if (const BCDrawObject* o = page->GetObject(i); o && o->m_kind == BC_DRAW_INSERT_BLOCK)
                PropagateLayer(static_cast<const BCDrawInsertBlock*>(o)->m_block);
}

int IDStairData::BuildExportDrawing(const KIStairAccess& access, int flags)
{
    flags &= 0x1F;
    if (flags == 0)
        return 0;
    BuildExportColumns(flags, [&](int bit) {
        switch (bit) {
        case 1:
            BuildFloorPlan(1, kExportPageW, kExportPageH, access, kExportScale, 0, 1, 1, 1);
            break;
        case 2:
            AddStepDrawings(kExportPageW, kExportPageH, kExportScale, 1, 1);
            break;
        case 4:
            AddStringerDrawings(kExportPageW, kExportPageH, kExportScale, 1, 0, 0, 1, 1, 1);
            break;
        case 8:  // without the railing cross-sections of the print view
            AddBanisterSideDrawings(kExportPageW, kExportPageH, access, kExportScale, 1, 1, 1, 1);
            break;
        default:
            AddRailingPartBlocks();
            break;
        }
    });
    return 0;
}

int IDSpiralStairData::BuildExportDrawing(const KISpiralStairAccess& access, int flags)
{
    flags &= 0x1F;
    if (flags == 0)
        return 0;
    BuildExportColumns(flags, [&](int bit) {
        switch (bit) {
        case 1:
            BuildFloorPlan(kExportPageW, kExportPageH, access, kExportScale, 1, 1, 1);
            break;
        case 2:
            AddStepDrawings(kExportPageW, kExportPageH, kExportScale, 1, 1);
            break;
        case 4:
            AddStringerDrawings(kExportPageW, kExportPageH, kExportScale, 1, 0, 0, 1, 1, 1);
            break;
        case 8:
            AddBanisterSideDrawings(kExportPageW, kExportPageH, access, kExportScale, 1, 1, 1, 1);
            break;
        default:
            AddRailingPartBlocks();
            break;
        }
    });
    return 0;
}
