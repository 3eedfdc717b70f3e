#pragma once
// The export view's panes in the main frame: the export options (app/panes/KCExportPanes.h)
// written into the real property grid, the export task tree into the tree pane with the outside
// CAD programs found anew at each build, and their clicks and edits run on the document.

// Registers the builders of view mode 2 (KCSetPaneBuilders) unless the mode has some already.
void KCRegisterExportPanes();
