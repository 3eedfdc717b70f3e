// The export drawing: the selected groups (floor plan, steps, stringers and beams, railing
// sides, railing parts) at 1:20, each group a column of its own, all on page 0. The export view
// shows it and the DXF, parts-list and exchange writers take their geometry from it.
//
// The page is 1 wide, so every block starts a row of its own above the previous one, and it has
// no height limit: a column of any height stays on page 0. A group that places nothing leaves
// the layout as it was.

#include <limits>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"

namespace {

constexpr int kExportScale = 20;
constexpr double kExportPageW = 1.0;
constexpr double kExportPageH = std::numeric_limits<double>::max() / 4.0;

int PlacedCount(const IDStairDataGeneral& data)
{
    const BCDrawBlock* page = data.GetPage(0);
    return page ? page->GetCount() : 0;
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
        worker(bit);
        if (PlacedCount(*this) == before && m_last_page == pages_before)
            continue;  // nothing placed: the next group starts where this one would have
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
