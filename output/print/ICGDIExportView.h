#pragma once
// The block renderer of the export view: draws a block's lines, arc lines, circles, length and
// angle dimensions and centred texts, with colours converted directly (256 black), solid
// lines, and text and dimension sizes times 20 (the export drawing is built at 1 : 20).

#include "output/print/ICGDIBlockRenderer.h"

class BCDrawBlock;
class IDStairDataGeneral;
class KCGraphics;

class ICGDIExportView : public ICGDIBlockRenderer {
public:
    ICGDIExportView();

    // Draws every object of the block in list order (inserts through pushed transforms).
    void DrawBlock(const BCDrawBlock* block);
    // Draws the first page block of the drawing data (the whole export drawing).
    void DrawDataBlocks(const IDStairDataGeneral& data);

    KCGraphics* m_graphics = nullptr;  // the graphics of the current paint; null outside one
};

class ICGDIExportKC4Stair : public ICGDIExportView {};
class ICGDIExportSpiral : public ICGDIExportView {};
