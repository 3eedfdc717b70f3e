#pragma once
// The print task tree "Druckansichten" of the print views: the print views, the saw settings,
// the set-up of the three printer slots and printing all pages. Each item carries its item data
// as code; a mouse selection runs it.

#include "app/panes/KCPaneSinks.h"

class CKalvornDoc;
class KCPrintOperations;

// Item data of the print task tree.
inline constexpr int KC_PRINT_ITEM_VIEW = 100;         // + the print view, 100..107
inline constexpr int KC_PRINT_ITEM_SAW = 150;          // "Säge-Einstellungen"
inline constexpr int KC_PRINT_ITEM_PRINT = 200;        // "Seiten drucken"
inline constexpr int KC_PRINT_ITEM_PRINTER = 201;      // "Drucker 1" .. "Drucker 3": 201..203

// Pictures of the items.
inline constexpr int KC_PRINT_PIC_GROUP = 2;
inline constexpr int KC_PRINT_PIC_SETTINGS = 4;
inline constexpr int KC_PRINT_PIC_VIEW = 8;
inline constexpr int KC_PRINT_PIC_PRINT = 9;
inline constexpr int KC_PRINT_PIC_CURRENT = 11;

// Fills the tree (nothing more than clearing it without a document): the background 0xFEF1E7,
// the root and its groups bold and expanded, the current print view's item with its own
// picture; the railing group only when the stair has a railing.
void FillPrintTree(KCTreeSink& tree, CKalvornDoc* doc);

// A mouse selection of the item with data `code`:
//   150, 200   the selection cleared; the part-list options, or printing the view's pages;
//   201..203   the set-up of printer slot 0..2; the selection cleared; when the view shown prints
//              on that slot, its settings are taken again and the view fits and is refreshed;
//   otherwise  the print view code - 100 is selected (a negative one keeps the view), the tree
//              refilled, the properties pane refreshed, the view fits and is refreshed.
void OnPrintTreeSelect(KCTreeSink& tree, CKalvornDoc& doc, KCPrintOperations& ops, int code);
