#pragma once
// The page printer of the print views: prints the current page of the view shown as a job of
// its own on the view's printer slot. The PDF-file printer writes the page into the project's
// folder (the documents folder while the project has none) as "<job name>.pdf".

#include <functional>
#include <string>
#include <string_view>

#include "document/KCPrintServices.h"
#include "output/print/PrintViewCore.h"

class PrintDevice;

// The documents folder: $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the home
// folder; empty when none is known.
std::string KCDocumentsFolder();

class KCDocPagePrinter : public KCPagePrinter {
public:
    // `env` gives the application's print settings, stair kind and 3D picture at each page.
    explicit KCDocPagePrinter(std::function<KCPrintPaintEnv()> env) : m_env(std::move(env)) {}

    // Page `page` of `count` under the job name: 0 printed; -1 outside the print views, for an
    // empty job name or one above 200 characters (no message), or when a step failed (its
    // message names it: "GetDevMode", "CreateDC", "StartDoc", "StartPage", "EndPage",
    // "EndDoc"; a printer that is gone reports itself).
    int PrintPage(std::u16string_view job_name, CKalvornDoc& doc, int page, int count) override;
    // The page shown laid out on its slot's paper as it would print: its drawing runs past the
    // printable area or into the title block.
    bool PageTooLarge(CKalvornDoc& doc) override;
    // The slot's printer read again; a printer that is gone is reported at each call.
    bool PrinterReady(CKalvornDoc& doc) override;

    // The file a PDF page of this job goes to.
    static std::string PdfFileFor(const CKalvornDoc& doc, std::u16string_view job);
    // The job name of the last page begun ("Stufen 2_5").
    const std::u16string& LastJob() const { return m_last_job; }

    PrintViewCore m_core;

private:
    // The printer slot of the view shown, with the paint's settings in `env`; null outside the
    // print views or without slots.
    PrintDevice* SlotShown(CKalvornDoc& doc, KCPrintPaintEnv& env) const;

    std::function<KCPrintPaintEnv()> m_env;
    std::u16string m_last_job;
};
