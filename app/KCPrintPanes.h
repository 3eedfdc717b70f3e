#pragma once
// The print views' properties pane in the main frame: the options of the print view shown
// (app/panes/KCPrintProperties.h) written into the real property grid, and their edits applied
// to the print context of the stair kind in force through the application's print operations.

#include "app/panes/KCPrintProperties.h"

class CKalvornApp;

// The pane's reads and calls over the application, its document and print operations.
class KCAppPrintPane : public KCPrintPaneCalls {
public:
    explicit KCAppPrintPane(CKalvornApp& app) : m_app(app) {}
    int Kind() const override;
    PrintContext* Context() override;
    std::u16string SlotName(int slot) const override;
    std::u16string PaperName(int slot) const override;
    int Margin(int slot, int side) const override;
    int ConstructionType() const override;
    bool HasRailing() const override;
    int PlParams() const override;
    int UpdateView(int view) override;
    void SetView(int slot, int view, int colour, int title_block, int scale, int centred) override;
    void SetPrinterSlot(int slot) override;
    void SetBanisterSideOptions(int packing, int page, int dims, int posnr, int substructure, int jig_values,
                                int bent_segments) override;
    void SetPartsListOptions(int page, int sort) override;
    void RefillGrid() override;
    void SetViewState(int state) override;
    void RefreshViews(int hint) override;

private:
    CKalvornApp& m_app;
};

// Registers the properties pane's builders of the print views (view mode 1), keeping the tree's
// builders registered there; nothing when the mode has properties builders already.
void KCRegisterPrintPanes();
