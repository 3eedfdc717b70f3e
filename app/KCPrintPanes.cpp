/*
 * Adapts the application to the print pane's calls and registers the print view's builders.
 * KCAppPrintPane reads the printer slots, the stair kind and the construction type straight from
 * the application and its document, and forwards every change to the application's print
 * operations on the document's current print context. Without a document the setters do nothing,
 * UpdateView gives -1 and ConstructionType gives 0. The builders make a fresh KCAppPrintPane and
 * fresh sink adapters at every fill or edit, so none of them keeps state between calls.
 */
#include "app/KCPrintPanes.h"

#include <wx/propgrid/propgrid.h>

#include "app/CKalvornApp.h"
#include "app/CPropertiesWnd.h"
#include "app/KCDesignPanes.h"
#include "app/panes/KCPrintTree.h"
#include "document/CKalvornDoc.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "platform/ui/KCPaneBuilders.h"

namespace {

// Slot numbers outside 0 to KC_PRINTER_SLOTS-1 give null, which the readers below turn into an
// empty name or a zero margin.
const PrintDevice* Slot(const CKalvornApp& app, int slot)
{
    return slot >= 0 && slot < KC_PRINTER_SLOTS ? &app.m_printer[slot] : nullptr;
}

}  // namespace

int KCAppPrintPane::Kind() const
{
    return m_app.m_app_type;
}

PrintContext* KCAppPrintPane::Context()
{
    return m_app.m_document ? &m_app.m_document->CurrentPrintContext() : nullptr;
}

std::u16string KCAppPrintPane::SlotName(int slot) const
{
    const PrintDevice* d = Slot(m_app, slot);
    return d ? d->m_device_name : std::u16string();
}

std::u16string KCAppPrintPane::PaperName(int slot) const
{
    const PrintDevice* d = Slot(m_app, slot);
    // A slot whose GetPaperSizeString returns null gives an empty string.
    const char16_t* name = d ? d->GetPaperSizeString() : nullptr;
    return name ? std::u16string(name) : std::u16string();
}

int KCAppPrintPane::Margin(int slot, int side) const
{
    const PrintDevice* d = Slot(m_app, slot);
    if (!d)
        return 0;
    // Sides 0 to 2 are left, right and top; any other value, negative ones included, gives the
    // bottom margin.
    switch (side) {
    case 0:
        return d->m_margin_left;
    case 1:
        return d->m_margin_right;
    case 2:
        return d->m_margin_top;
    default:
        return d->m_margin_bottom;
    }
}

int KCAppPrintPane::ConstructionType() const
{
    const CKalvornDoc* doc = m_app.m_document;
    if (!doc)
        return 0;
    // Any kind other than the two named ones reads the spiral stair; a kind whose model is missing
    // gives 0.
    switch (m_app.m_app_type) {
    case KC_KIND_STAIR:
        return doc->m_stair ? doc->m_stair->m_constr.m_type : 0;
    case KC_KIND_RECT_STAIR:
        return doc->m_rect_stair ? doc->m_rect_stair->m_constr.m_type : 0;
    default:
        return doc->m_spiral_stair ? doc->m_spiral_stair->m_constr.m_type : 0;
    }
}

bool KCAppPrintPane::HasRailing() const
{
    return m_app.m_document && m_app.m_document->HasBanister();
}

int KCAppPrintPane::PlParams() const
{
    return m_app.m_pl_params;
}

int KCAppPrintPane::UpdateView(int view)
{
    PrintContext* pc = Context();
    // -1 tells the caller there is no print context.
    return pc ? m_app.m_print_ops.UpdateView(*pc, view) : -1;
}

void KCAppPrintPane::SetView(int slot, int view, int colour, int title_block, int scale, int centred)
{
    if (PrintContext* pc = Context())
        m_app.m_print_ops.SetView(*pc, slot, view, colour, title_block, scale, centred);
}

void KCAppPrintPane::SetPrinterSlot(int slot)
{
    if (PrintContext* pc = Context())
        m_app.m_print_ops.SetPrinterSlot(*pc, slot);
}

void KCAppPrintPane::SetBanisterSideOptions(int packing, int page, int dims, int posnr, int substructure,
                                            int jig_values, int bent_segments)
{
    if (PrintContext* pc = Context())
        m_app.m_print_ops.SetBanisterSideOptions(*pc, packing, page, dims, posnr, substructure, jig_values,
                                                 bent_segments);
}

void KCAppPrintPane::SetPartsListOptions(int page, int sort)
{
    if (PrintContext* pc = Context())
        m_app.m_print_ops.SetPartsListOptions(*pc, page, sort);
}

void KCAppPrintPane::RefillGrid()
{
    m_app.RefreshPropertiesPane();
}

void KCAppPrintPane::SetViewState(int state)
{
    if (m_app.m_document)
        m_app.m_document->m_view_request = state;
}

void KCAppPrintPane::RefreshViews(int hint)
{
    if (m_app.m_document)
        m_app.m_document->RefreshViews(hint);
}

void KCRegisterPrintPanes()
{
    // Works on a copy of the mode's builders. Tree builders are added only when neither tree
    // builder is set, and builders already set are carried over into the copy that is stored
    // again.
    KCPaneBuilders b = KCGetPaneBuilders(KC_VIEW_MODE_PRINT);
    if (!b.m_fill_tree && !b.m_tree_select) {
        b.m_fill_tree = [](wxTreeCtrl& tree) {
            CKalvornApp* app = KCGetApp();
            KCWxTree sink(tree);
            FillPrintTree(sink, app ? app->m_doc.get() : nullptr);
        };
        b.m_tree_select = [](int code, wxTreeCtrl& tree) {
            CKalvornApp* app = KCGetApp();
            if (!app || !app->m_doc)
                return;
            KCWxTree sink(tree);
            OnPrintTreeSelect(sink, *app->m_doc, app->m_print_ops, code);
        };
    }
    // Existing properties builders are kept; the copy is still stored so that tree builders added
    // above take effect.
    if (b.m_fill_properties || b.m_apply_property) {
        KCSetPaneBuilders(KC_VIEW_MODE_PRINT, std::move(b));
        return;
    }
    b.m_fill_properties = [](wxPropertyGrid& grid) {
        CKalvornApp* app = KCGetApp();
        if (!app)
            return;
        KCWxGrid sink(grid);
        KCAppPrintPane calls(*app);
        FillPrintPropertyGrid(sink, calls);
        FitPropertyColumns(grid);
    };
    b.m_apply_property = [](wxPGProperty& p) {
        CKalvornApp* app = KCGetApp();
        if (!app)
            return;
        KCWxRow row(p);
        KCAppPrintPane calls(*app);
        // Spiral stairs take their own edit handler; every other kind goes to the general one.
        if (app->m_app_type == KC_KIND_SPIRAL_STAIR)
            ApplySpiralPrintPropertyChange(row, calls);
        else
            ApplyPrintPropertyChange(row, calls);
    };
    KCSetPaneBuilders(KC_VIEW_MODE_PRINT, std::move(b));
}
