#pragma once
// The page renderers of the print view, one per print view and stair kind. The floor plans
// build their drawing at every paint; the paged views draw the current page block of the
// document's drawing data; the 3D page places the 3D view's picture.

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "output/print/ICGDIPrintView.h"

class PrintContext;
class PrintContextKCSpiral;
class PrintContextKCStair;
struct KCPicture;

// Texts of a page that cannot be drawn.
inline constexpr const char16_t* KC_TEXT_PRINT_CONTEXT_INVALID =
    u"Fehlerhafter Printer-Kontext bei der Ausgabe der Druckansichten.";
inline constexpr const char16_t* KC_TEXT_PRINT_NO_PAGE = u"Fehler bei der Ausgabe der Druckansichten.";

// The 3D page: the picture fitted into the drawing window less 10 mm on every side.
class ICGDI3DPrint : public ICGDIPrintView {
public:
    // 0 drawn; -1 when the context is not valid or no page is begun (a red message on the
    // page), or the picture is missing or too small (a trace).
    int Draw(const PrintContext& context, const KCPicture* picture);

private:
    const char16_t* m_reported = nullptr;  // the failure last put in the error list
};

class ICGDIFloorPlan : public ICGDIPrintView {
public:
    // Builds the floor plan of the context's stair into the own drawing data and draws it: 0,
    // or -1 with a red message on the page (reported once in the error list).
    int Draw(PrintContextKCStair& context);
    IDStairData m_data;
    int m_words[6] = {};

private:
    const char16_t* m_reported = nullptr;
};

class ICGDISpiralFloorPlan : public ICGDIPrintView {
public:
    int Draw(PrintContextKCSpiral& context);
    IDSpiralStairData m_data;
    int m_words[6] = {};

private:
    const char16_t* m_reported = nullptr;
};

class ICGDISteps : public ICGDIPrintView {};
class ICGDIBeamsStrings : public ICGDIPrintView {};
class ICGDIPartList : public ICGDIPrintView {};
class ICGDIBanUnfolding : public ICGDIPrintView {};
class ICGDIBanParts : public ICGDIPrintView {};
class ICGDIBanPartList : public ICGDIPrintView {};
class ICGDISpiralSteps : public ICGDIPrintView {};
class ICGDISpiralBeamsStrings : public ICGDIPrintView {};
class ICGDISpiralPartList : public ICGDIPrintView {};
class ICGDISpiralBanUnfolding : public ICGDIPrintView {};
class ICGDISpiralBanParts : public ICGDIPrintView {};
class ICGDISpiralBanPartList : public ICGDIPrintView {};
