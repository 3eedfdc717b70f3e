/*
 * Hands the export view's graphics to the shared block walk with the export rules rather than the
 * print rules.
 */
#include "output/print/ICGDIExportView.h"

#include "drawdata/IDStairDataGeneral.h"

ICGDIExportView::ICGDIExportView() = default;

void ICGDIExportView::DrawBlock(const BCDrawBlock* block) { WalkBlock(m_graphics, block, false); }

void ICGDIExportView::DrawDataBlocks(const IDStairDataGeneral& data) { DrawBlock(data.GetPage(0)); }
