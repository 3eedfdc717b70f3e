/*
 * Builds the print task tree from the document's current print context and runs a selected item by
 * the code each item carries. FillPrintTree clears the tree sink, adds bold groups and their leaf
 * items, then expands every collected group once all items exist. OnPrintTreeSelect either runs a
 * command (saw settings, printing, a printer slot's set-up) or treats the code as 100 plus a print
 * view and selects that view. After a selection that changes what is printed, it sets the
 * document's view request to 1 and refreshes the views with the print-page hint.
 */
#include "app/panes/KCPrintTree.h"

#include "document/CKalvornDoc.h"
#include "output/print/KCPrintOperations.h"
#include "output/print/PrintDevice.h"

namespace {

constexpr int KC_PRINT_TREE_BACKGROUND = 0xFEF1E7;

}  // namespace

void FillPrintTree(KCTreeSink& tree, CKalvornDoc* doc)
{
    // The background is set before the early return, so the tree gets its colour even without a
    // document.
    tree.SetBackground(KC_PRINT_TREE_BACKGROUND);
    tree.Clear();
    if (!doc)
        return;
    // Read once, so that exactly the item whose view equals it gets the current-view picture.
    const int current = doc->CurrentPrintContext().m_view;
    auto group = [&](int parent, const char16_t* text, int code) {
        const int item = tree.AddItem(parent, text, KC_PRINT_PIC_GROUP, KC_PRINT_PIC_GROUP, code);
        tree.SetBold(item);
        return item;
    };
    auto add = [&](int parent, const char16_t* text, int picture, int code) {
        tree.AddItem(parent, text, picture, picture, code);
    };
    auto view = [&](int parent, const char16_t* text, int print_view) {
        add(parent, text, print_view == current ? KC_PRINT_PIC_CURRENT : KC_PRINT_PIC_VIEW, KC_PRINT_ITEM_VIEW + print_view);
    };

    // The root and the "Sonstiges", "Allgemein" and "Drucker einrichten" groups carry code 0, so
    // selecting one reaches the default branch of OnPrintTreeSelect with view -100.
    const int root = group(0, u"Druckansichten", 0);
    std::vector<int> groups;
    // The "Treppe" group carries the floor plan's code, so selecting the group selects that view.
    const int stair = group(root, u"Treppe", KC_PRINT_ITEM_VIEW + PRINT_VIEW_FLOORPLAN);
    groups.push_back(stair);
    view(stair, u"Grundriss", PRINT_VIEW_FLOORPLAN);
    view(stair, u"Stufenzuschnitte", PRINT_VIEW_STEPS);
    view(stair, u"Holme / Wangen", PRINT_VIEW_STRINGERS);
    view(stair, u"Stückliste", PRINT_VIEW_PARTSLIST);
    // The railing group and its three views exist only when the document has a banister.
    if (doc->HasBanister()) {
        const int railing = group(root, u"Geländer", KC_PRINT_ITEM_VIEW + PRINT_VIEW_BANISTER_SIDES);
        groups.push_back(railing);
        view(railing, u"Seitenansichten", PRINT_VIEW_BANISTER_SIDES);
        view(railing, u"Einzelteile", PRINT_VIEW_BANISTER_PARTS);
        view(railing, u"Stückliste", PRINT_VIEW_PARTSLIST2);
    }
    const int other = group(root, u"Sonstiges", 0);
    groups.push_back(other);
    view(other, u"3D-Ansicht", PRINT_VIEW_3D);
    const int general = group(root, u"Allgemein", 0);
    groups.push_back(general);
    add(general, u"Säge-Einstellungen", KC_PRINT_PIC_SETTINGS, KC_PRINT_ITEM_SAW);
    const int printers = group(root, u"Drucker einrichten", 0);
    groups.push_back(printers);
    add(printers, u"Drucker 1", KC_PRINT_PIC_SETTINGS, KC_PRINT_ITEM_PRINTER);
    add(printers, u"Drucker 2", KC_PRINT_PIC_SETTINGS, KC_PRINT_ITEM_PRINTER + 1);
    add(printers, u"Drucker 3", KC_PRINT_PIC_SETTINGS, KC_PRINT_ITEM_PRINTER + 2);
    add(root, u"Seiten drucken", KC_PRINT_PIC_PRINT, KC_PRINT_ITEM_PRINT);

    // Expansion comes after all items are added, because the group handles are only collected
    // while building.
    tree.Expand(root);
    for (int g : groups)
        tree.Expand(g);
}

void OnPrintTreeSelect(KCTreeSink& tree, CKalvornDoc& doc, KCPrintOperations& ops, int code)
{
    // app may be null; every use below checks it.
    KCDocShell* app = doc.App();
    PrintContext& pc = doc.CurrentPrintContext();
    switch (code) {
    case KC_PRINT_ITEM_SAW:
        tree.Unselect();
        doc.EditPartListParams();
        return;
    case KC_PRINT_ITEM_PRINT:
        tree.Unselect();
        doc.PrintAllPages();
        return;
    case KC_PRINT_ITEM_PRINTER:
    case KC_PRINT_ITEM_PRINTER + 1:
    case KC_PRINT_ITEM_PRINTER + 2: {
        // For example, code 202 gives slot 1.
        const int slot = code - KC_PRINT_ITEM_PRINTER;
        PrintDevice* slots = ops.Settings().m_printer;
        // Without a printer array the set-up is skipped, but the selection is still cleared and
        // the slot check still runs.
        if (slots)
            slots[slot].Setup(doc.Services().m_dialogs, ops.Settings().m_current_printer, [app] {
                if (app)
                    app->RefreshPropertiesPane();
            });
        tree.Unselect();
        // Only the view printing on the edited slot is refreshed and refitted.
        if (pc.m_printer_slot == slot) {
            ops.Refresh(pc);
            doc.m_view_request = 1;
            doc.RefreshViews(KC_HINT_PRINT_PAGE);
        }
        return;
    }
    default:
        break;
    }
    // For example, code 103 selects view 3.
    ops.SelectView(pc, code - KC_PRINT_ITEM_VIEW);
    // Refilling moves the current-view picture to the newly selected item.
    tree.Refill();
    if (app)
        app->RefreshPropertiesPane();
    doc.m_view_request = 1;
    doc.RefreshViews(KC_HINT_PRINT_PAGE);
}
