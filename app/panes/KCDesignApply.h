#pragma once
// Applying an edited row of the design mode's properties pane: the row's item id says what it
// stands for; its text is read and checked and handed to the document's command, which changes
// the model, shows its own messages and, on success, rebuilds the pane. On a failed command the
// row shows the model's value again: through a restore text while the row still exists, or
// through a rebuilt pane.
//
// Item ids: 1 "Laufrichtung", 2 "Startrichtung", 3 "Bemaßung über Wände", 4 "Geschosshöhe",
// 5 "Deckenstärke", 6 "Stufenstärke", 7 "Unterschneidung", 8 "Innenradius", 9 "Steigungen",
// 10..12 "Anzahl Stufen" of walking lines 1..3, 13 "Verteilungsstrategie", 14 "gleiche
// Auftritte", 20 "Geländer anzeigen", 21 "Würfel anzeigen", 22 "Aussenmaße anzeigen",
// 30 "Wangen runden", 31 "Oberseite treppenförmig". Rows with id 0 are only shown.

#include <string_view>

class CKalvornDoc;
class KCDesignCommands;
class KCPropertyRow;

// Applies the edit of `row` through `commands`: nothing without a document or without the model
// of the application's kind, for a row whose value is not text or an id the kind does not have.
void ApplyPropertyChange(KCPropertyRow& row, CKalvornDoc* doc, KCDesignCommands& commands);

// A typed whole number: leading blanks, an optional sign, the digits up to the first other
// character; 0 without digits; a number beyond the range of int saturates.
int KCReadInteger(std::u16string_view text);
