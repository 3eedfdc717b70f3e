#pragma once
// The operations of the print contexts: the settings of a view (slot, colour, title block,
// scale, centring) taken from the application's flag words and scales, the page area from the
// slot's paper, binding the stair access, rebuilding a view through the drawing data and page
// stepping. The shell installs one object as the document's KCPrintContextOps; the print task
// tree and the options pane call the further operations.
//
// -1 in an argument keeps the current value.

#include "document/KCPrintServices.h"
#include "output/print/KCPrintSettings.h"

class PrintContext;

class KCPrintOperations : public KCPrintContextOps {
public:
    explicit KCPrintOperations(const KCPrintSettings& settings) : m_settings(settings) {}

    // Copies the parts-list word, UpdateView of the view shown, SetView of it, UpdateView again.
    void Refresh(PrintContext& context) override;
    // 0, or -1 when the stair cannot be bound (the binding words are then cleared).
    int UpdateView(PrintContext& context, int view) override;
    // Builder kind 1..6 (view - 1) with the context's options; the view's page moves by `step`,
    // clamped to the page count; returns the page count. Kind 0 and others do nothing (0).
    int BuildView(PrintContext& context, int kind, int step) override;

    // Applies the stored settings of a view (negative: the view shown) and sets its slot (0..2;
    // another value keeps it), colour, title block and centring (1 on, 0 off, -1 keep), scale
    // (above 0 stored; the parts lists always 1), then the page area from the slot's paper.
    void SetView(PrintContext& context, int slot, int view, int colour, int title_block, int scale, int centred);
    // Refresh for `view` (negative: the view shown): the result of the last UpdateView.
    int SelectView(PrintContext& context, int view);
    // Refresh of the view shown with its slot changed to `slot`: the result of the last UpdateView.
    int SetPrinterSlot(PrintContext& context, int slot);
    // The options of the railing side views (view 5), then that view rebuilt: UpdateView's result.
    int SetBanisterSideOptions(PrintContext& context, int packing, int page, int dims, int posnr, int substructure,
                               int jig_values, int bent_segments);
    // Page and sort key of the parts list shown (view 4 or 7), then that view rebuilt.
    int SetPartsListOptions(PrintContext& context, int page, int sort);

    KCPrintSettings& Settings() { return m_settings; }
    const KCPrintSettings& Settings() const { return m_settings; }

private:
    // UpdateView; with `recalc` false a bound context keeps the parts model it has (the second
    // rebuild of a view change, whose model did not change in between).
    int Update(PrintContext& context, int view, bool recalc);
    // The sequence of Refresh, SelectView and SetPrinterSlot.
    int Select(PrintContext& context, int view, int slot);

    KCPrintSettings m_settings;
};
