#pragma once
// The page set-up dialog of a printer slot: the printer, its paper and the orientation. The
// shell installs a dialog (the desktop's page set-up); tests install a scripted one. Without a
// dialog the set-up counts as cancelled.

#include <string>

#include "foundation/draw2d/KCPrinter.h"

class KCPageSetupDialog {
public:
    virtual ~KCPageSetupDialog() = default;
    // Shown with `printer` chosen (one of KCEnumPrinters(); the PDF-file printer stands for
    // "any printer") and the paper and orientation of `mode`. OK (1) writes the chosen printer,
    // paper id and orientation (1 portrait, 2 landscape) back; Cancel (0) changes nothing.
    virtual int Run(std::u16string& printer, KCDevMode& mode) = 0;
};

// The dialog the set-up shows (null: none; the caller keeps it alive).
void KCSetPageSetupDialog(KCPageSetupDialog* dialog);
KCPageSetupDialog* KCGetPageSetupDialog();
