#pragma once
// The composer of the dialogs' explanatory pictures. An ACSymbol binds to one graphic info
// control (a CPlotbadge of the dialog), loads it with a set of colours, pens and brushes, the
// stock font and a library of drawing objects, and then composes pictures out of library
// objects, placed and scaled, with dimension lines where a value is explained.
//
// Calling order in a dialog: bind and set up once when the dialog initialises, then compose as
// often as the shown option changes; each composition replaces the previous picture of that
// control. The destructor never touches the control, so ACSymbol and CPlotbadge members may
// be destroyed in any order.
//
// Coordinates are control pixels at scale 1, origin top left, y downwards.

#include "dialogs/stair/pictures/ACSymbolSets.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "dialogs/stair/pictures/PbdCommandList.h"
#include "foundation/core/KCObject.h"

#include <functional>

// Object slots of a composed picture: the picture itself and its overlays (dimension lines).
inline constexpr int AC_SYMBOL_PICTURE_OBJECT = 127;
inline constexpr int AC_SYMBOL_OVERLAY_OBJECT = 126;
inline constexpr int AC_SYMBOL_OVERLAY2_OBJECT = 125;
// The dimensioned profile sketch among the profile set's objects.
inline constexpr int AC_SYMBOL_SKETCH_OBJECT = 20;
// Words the profile sketch buffer holds at most.
inline constexpr int PBD_SKETCH_WORDS_MAX = 1512;

// The stock font of the pictures: "System", 10 points, weight 400, character set 0.
KCFontDesc ACSymbolFont();

class ACSymbol : public KCObject {
public:
    ACSymbol() = default;
    ACSymbol(const ACSymbol&) = delete;
    ACSymbol& operator=(const ACSymbol&) = delete;
    ~ACSymbol() override;

    // Binds to `ctrl`, resets it (PBDReset), sets m_setup 1, loads the profile set, the stock
    // font, library objects 0 to 8 and the profile sketch (object 20). A null control leaves
    // the symbol unbound.
    void InitProfileSymbol(CPlotbadge* ctrl);
    // Binds, resets, sets m_setup 2, loads the layout set and the stock font; no objects (the
    // dialogs that use it compose their pictures themselves).
    void InitLayoutSymbol(CPlotbadge* ctrl);
    // Binds, resets, sets m_setup 1, loads the tread set, the stock font and library objects 0
    // to 42: 0 to 8 as the profile set's, 9 to 42 the pieces of the construction, start, exit
    // and landing-step pictures (ACSymbolTreadObject).
    void InitTreadSymbol(CPlotbadge* ctrl);

    // The construction and tread pictures (objects of InitProfileSymbol or InitTreadSymbol).
    // Bit 0 of `flags` draws the dimension lines (overlays) where the picture has them. Nothing
    // is sent unless m_setup is 1 and the scale is at least 1; a variant the picture does not
    // know leaves the control reset and refreshed, empty.
    //
    // Side view of three treads on a construction of type 0 to 3 (saddled or lateral beams,
    // saddled or lateral stringers) or 4 (a newel), placed at (x, y).
    void DrawConstructionKind(int type, int flags, int x, int y, int scale);
    // The start of a flight on the floor: variant = construction type × 10 + start option.
    void DrawBottomTread(int variant, int flags, int scale);
    // The exit of a flight at the floor slab, placed at (x, 0): variant = construction type ×
    // 100 + exit level × 10 (0 one rise below the slab, 1 flush with it) + exit option.
    void DrawTopTread(int variant, int flags, int scale, int x);
    // Where a landing step sits on a lateral stringer (1 top edge flush, 2 bottom edge flush,
    // 3 to 5 like the steps, 6 the longer stringer end), at scale 2 with its dimension line,
    // placed at (x, 0).
    void DrawLandingStep(int variant, int x);

    // The composition protocol of the profile-set pictures. Does nothing and returns 0 unless
    // m_setup is 1 and scale is at least 1. Otherwise: PBDReset; an empty list in overlay
    // object 126 (and 125 when the picture has two slots); `picture` in object 127; `overlays` (may be
    // empty) draws its dimension lines into the overlay slots; the display list gets
    // 16 (scale, 1), 576 (127, x, y), 576 (126, x, y) [, 576 (125, x, y)], 16 (1, 1); then
    // PBDRefresh. Returns 1 when sent.
    int ComposePicture(int scale, int x, int y, const PbdCommandList& picture, int overlay_slots = 1,
                       const std::function<void(ACSymbol&)>& overlays = {});

    // A dimension line into overlay object 128 − n of the bound control (n = 2: object 126,
    // n = 3: object 125): pen 17, ticks of 1, extension lines overshooting by 2, the horizontal
    // dimension line from x1 − 2 to x2 + 2 (vertical: from y1 + 2 to y2 − 2; the lower point
    // first). The text slot's text stands at (x1 + text_offset, Y − 6), or (X + 1, y1 +
    // text_offset) for a vertical one. Nothing when unbound.
    void DrawDimLineHorz(int n, int x1, int y1, int x2, int y2, int offset, int text_slot, int text_offset);
    void DrawDimLineVert(int n, int x1, int y1, int x2, int y2, int offset, int text_slot, int text_offset);

    int m_setup = 0;              // 0 none, 1 profile or tread set, 2 layout set
    CPlotbadge* m_ctrl = nullptr;  // the bound control, not owned

private:
    void Bind(CPlotbadge* ctrl, int setup, ACSymbolSet set);

};

// Stores a command list in an object slot of the control.
void StoreObject(CPlotbadge& ctrl, int index, const PbdCommandList& list);

// Resets a control and loads the detail set (no font, no objects, no symbol).
void InitDetailSymbol(CPlotbadge* ctrl);

// A dimension line into object `object` of a control, drawn with pen 1. The offset and the
// shift are multiplied by the scale (truncated); the shift moves both points across the
// dimension (y of a horizontal, x of a vertical one); ticks and overshoots are
// m = trunc(4 × scale); the dimension line reaches m beyond both points, outwards whatever
// their order. Nothing when the control is null.
void DrawSymbolDimLineHorz(CPlotbadge* ctrl, int object, int x1, int y1, int x2, int y2, int offset, int text_slot,
                           int text_offset, double scale, int shift);
void DrawSymbolDimLineVert(CPlotbadge* ctrl, int object, int x1, int y1, int x2, int y2, int offset, int text_slot,
                           int text_offset, double scale, int shift);

// The figure of ACSymbol::DrawDimLineHorz / Vert appended to the profile sketch buffer, element
// by element (the pen, each line, the text) while the buffer keeps within 1512 words; it stops
// at the first element that does not fit. Returns 1 when the whole figure was appended.
int AddSketchDimLineHorz(PbdCommandList& sketch, int x1, int y1, int x2, int y2, int offset, int text_slot,
                         int text_offset);
int AddSketchDimLineVert(PbdCommandList& sketch, int x1, int y1, int x2, int y2, int offset, int text_slot,
                         int text_offset);

// Library objects 0 to 8 of the profile set (unit scale).
PbdCommandList ACSymbolProfileObject(int index);
// Library objects 0 to 42 of the tread set (0 to 8 those of the profile set; unit scale).
PbdCommandList ACSymbolTreadObject(int index);
inline constexpr int AC_SYMBOL_TREAD_OBJECTS = 43;
