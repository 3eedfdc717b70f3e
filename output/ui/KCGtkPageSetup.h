#pragma once
// The desktop's page set-up dialog (GTK) as the printer slots' page set-up: the printer, its
// paper and the orientation. Its "any printer" row stands for the PDF-file printer.

#include <functional>
#include <string>
#include <vector>

#include "output/print/KCPageSetup.h"

typedef struct _GtkDialog GtkDialog;
typedef struct _GtkWindow GtkWindow;

class KCGtkPageSetup : public KCPageSetupDialog {
public:
    int Run(std::u16string& printer, KCDevMode& mode) override;

    // Called once, after `delay_ms`, while the dialog is shown (tests answer it from there with
    // gtk_dialog_response); null: nothing.
    std::function<void(GtkDialog*)> m_on_shown;
    int m_delay_ms = 0;
};

// The rows of the dialog's printer list, as it shows them (first row: the "any printer" row).
std::vector<std::string> KCPageSetupPrinterRows(GtkDialog* dialog);
// Chooses row `row` of the printer list (0: "any printer"): true when there is such a row.
bool KCPageSetupChooseRow(GtkDialog* dialog, int row);
// Saves a picture of the dialog as a PNG file: true when written.
bool KCSavePageSetupPicture(GtkDialog* dialog, const std::string& path);

// The system's printers for the program: the CUPS queues of the user's scheduler (asked before
// the PDF-file printer) and the desktop's page set-up dialog. Once, before the printer slots
// are read.
void KCRegisterSystemPrinters();
