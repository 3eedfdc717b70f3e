#pragma once
// The properties pane of the print views: the printer slot, paper and margins of the view shown,
// its page settings (scale, frame with title block, centred arrangement, colour) and the display
// and dimension options of the view, and the edits applied from it. Every row carries an item id
// by which its edit is applied:
//   1 printer slot, 2 scale, 3 frame and title block, 4 centred, 5 colour; by view:
//   6 display or packing, 7 dimensions, 8 walking-area or step dimensions, 9 beam dimensions,
//   10 railing, 11 page, 12 beams lying, 13 position numbers, 14 post positions, 15 sort key,
//   16 substructure, 17 bent segments, 18 jig values, 19 handrail, 20 posts, 21 booms,
//   22 filling, 23 extra foot bracket, 24 holes, 25 post mountings.
// The rows of the paper and the margins carry id 0 and are only shown.

#include <string>

class KCGridSink;
class KCPropertyRow;
class PrintContext;

// What the pane reads besides the print context and what it calls: the print context's
// operations, the application's printer slots and the program around the pane. The program
// implements it over the document and the application; tests record.
class KCPrintPaneCalls {
public:
    virtual ~KCPrintPaneCalls() = default;

    // The stair kind in force (1000, 2000, 3000) and its print context (null: no document).
    virtual int Kind() const = 0;
    virtual PrintContext* Context() = 0;
    // The printer slot `slot` (0..2): its device name, the name of its paper (empty: none
    // known) and its margins in 1/100 mm (0 left, 1 right, 2 top, 3 bottom).
    virtual std::u16string SlotName(int slot) const = 0;
    virtual std::u16string PaperName(int slot) const = 0;
    virtual int Margin(int slot, int side) const = 0;
    // The bound stair: its construction type (0, 1 beams; 2, 3 stringers; the spiral's own) and
    // whether it has a railing.
    virtual int ConstructionType() const = 0;
    virtual bool HasRailing() const = 0;
    // The application's parts-list word (PrViewPLParams).
    virtual int PlParams() const = 0;

    // --- The print context's operations (-1 keeps a value) ---
    virtual int UpdateView(int view) = 0;
    virtual void SetView(int slot, int view, int colour, int title_block, int scale, int centred) = 0;
    virtual void SetPrinterSlot(int slot) = 0;
    virtual void SetBanisterSideOptions(int packing, int page, int dims, int posnr, int substructure, int jig_values,
                                        int bent_segments) = 0;
    virtual void SetPartsListOptions(int page, int sort) = 0;

    // --- The program around the pane ---
    // Fills the grid again (the edited row is gone afterwards).
    virtual void RefillGrid() = 0;
    // The document's view state (1: the views fit at their next paint).
    virtual void SetViewState(int state) = 0;
    // The document's refresh of panes and views (CKalvornDoc::RefreshViews).
    virtual void RefreshViews(int hint) = 0;
};

// Fills the grid (empty on entry) for the view shown, by the kind in force: nothing without a
// print context.
void FillPrintPropertyGrid(KCGridSink& grid, KCPrintPaneCalls& calls);
void FillStairPrintPropertyGrid(KCGridSink& grid, KCPrintPaneCalls& calls);
void FillSpiralPrintPropertyGrid(KCGridSink& grid, KCPrintPaneCalls& calls);

// Applies the edit of `row` to the view shown (kinds 1000 and 2000, or the spiral): a row
// whose value is not text, or an id the view does not have, changes nothing.
void ApplyPrintPropertyChange(KCPropertyRow& row, KCPrintPaneCalls& calls);
void ApplySpiralPrintPropertyChange(KCPropertyRow& row, KCPrintPaneCalls& calls);

// The choice texts' numbers: the option by its first character ('1' 0, '2' 1, anything else 2),
// and the whole number before the colon less 1 (-1 when there is none or it is 0).
int KCPrintChoice(const std::u16string& text);
int KCPrintNumberChoice(const std::u16string& text);
