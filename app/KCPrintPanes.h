#pragma once
// Registers the print views' tree pane (the print task tree) for view mode 1, keeping the
// print views' property builders when there are any.
void KCRegisterPrintPanes();
