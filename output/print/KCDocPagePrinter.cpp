/*
 * Prints the page shown in a print view as a printer job of its own, and answers two questions
 * about that page: whether its drawing runs past the paper, and whether its printer can be read.
 * Each entry point finds the view's printer slot in the settings that m_env supplies, clamping the
 * context's slot number to the three slots. PrintPage refreshes that slot and builds a device mode
 * from the slot's orientation and paper. It then opens a device context, with a file path only for
 * the PDF-file printer, and has m_core paint between StartPage and EndPage. Steps after the
 * refresh report their own name when they fail and give -1.
 */
#include "output/print/KCDocPagePrinter.h"

#include <cstdlib>
#include <filesystem>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCPrinter.h"
#include "output/print/PrintDevice.h"

namespace {

// Longest job name accepted from the caller; a longer one is refused with -1 and no message.
constexpr std::size_t KC_JOB_TITLE_MAX = 200;
// Cap on the formatted name, which can exceed KC_JOB_TITLE_MAX by the page suffix; the tail is cut
// instead of the call failing.
constexpr std::size_t KC_JOB_NAME_MAX = 255;

// -1 after the message naming the step.
int Failed(const char16_t* step)
{
    KCNotifyUser(step);
    return -1;
}

}  // namespace

std::string KCDocumentsFolder()
{
    namespace fs = std::filesystem;
    // A non-empty variable wins even when that directory does not exist, since it is not checked.
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d)
        return d;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    // The error_code overload keeps is_directory from throwing; an error counts as no directory,
    // so the home folder is used.
    std::error_code ec;
    const fs::path docs = fs::path(home) / "Documents";
    return fs::is_directory(docs, ec) ? docs.string() : std::string(home);
}

std::string KCDocPagePrinter::PdfFileFor(const CKalvornDoc& doc, std::u16string_view job)
{
    namespace fs = std::filesystem;
    // A slash would add path components, so each becomes an underscore: "A/B 2_5" gives "A_B
    // 2_5.pdf".
    std::u16string name(job);
    for (char16_t& c : name)
        if (c == u'/')
            c = u'_';
    fs::path folder;
    // A document never saved has an empty path name and falls through to the documents folder.
    if (!doc.GetPathName().empty())
        folder = fs::path(KCToUtf8(doc.GetPathName())).parent_path();
    if (folder.empty())
        folder = KCDocumentsFolder();
    // With no folder known the result is empty, and PrintPage passes an empty output path.
    if (folder.empty())
        return {};
    return (folder / (KCToUtf8(name) + ".pdf")).string();
}

int KCDocPagePrinter::PrintPage(std::u16string_view job_name, CKalvornDoc& doc, int page, int count)
{
    KCDocShell* app = doc.App();
    // These checks come before m_last_job is set, so a refused call leaves LastJob unchanged.
    if (!app || app->m_view_mode != KC_VIEW_MODE_PRINT || job_name.empty() || job_name.size() > KC_JOB_TITLE_MAX)
        return -1;
    // Job "Stufen", page 2, count 5 gives "Stufen 2_5".
    std::u16string job = KCFormatString(u"%s %d_%d", std::u16string(job_name), page, count);
    if (job.size() > KC_JOB_NAME_MAX)
        job.resize(KC_JOB_NAME_MAX);
    // Set before any printer step, so LastJob names the page even when printing then fails.
    m_last_job = job;

    const KCPrintPaintEnv env = m_env ? m_env() : KCPrintPaintEnv();
    if (!env.m_settings.m_printer)
        return -1;
    PrintContext& pc = doc.CurrentPrintContext();
    // The clamp keeps a damaged stored slot number inside the three slots.
    PrintDevice& slot = env.m_settings.m_printer[std::clamp(pc.m_printer_slot, 0, KC_PRINT_SLOTS - 1)];
    // Refresh reports a missing printer itself, so this path returns -1 without Failed.
    if (slot.Refresh(env.m_settings.m_current_printer) != 0)
        return -1;
    std::unique_ptr<KCDevMode> mode = GetPrinterDevMode(slot.m_device_name.c_str());
    if (!mode)
        return Failed(u"GetDevMode");
    // Orientation 0 leaves the printer's own orientation in the mode.
    if (slot.m_orientation == 1 || slot.m_orientation == 2)
        mode->m_orientation = static_cast<std::int16_t>(slot.m_orientation);
    mode->m_paper_id = static_cast<std::int16_t>(slot.m_paper_size);

    // the PDF-file printer writes beside the project; a queue needs no file
    const std::string file = slot.m_device_name == KC_PDF_PRINTER_NAME ? PdfFileFor(doc, job) : std::string();
    const std::u16string output = KCFromUtf8(file);
    std::unique_ptr<KCPrintDC> dc = KCCreatePrinterDC(slot.m_device_name.c_str(), mode.get(), output.c_str());
    if (!dc)
        return Failed(u"CreateDC");
    if (dc->StartDoc(job) != 1)
        return Failed(u"StartDoc");
    KCGraphics* g = dc->StartPage();
    if (!g)
        return Failed(u"StartPage");
    PageMetrics metrics;
    // When the device context gives no metrics, the slot's last-read metrics lay out the page.
    if (GetPageMetrics(&metrics, dc.get()) != 0)
        metrics = slot.m_metrics;
    m_core.PrintPageToDC(g, metrics, doc, env);
    // a page or document the printer did not take is not printed
    if (dc->EndPage() != 1)
        return Failed(u"EndPage");
    if (dc->EndDoc() != 1)
        return Failed(u"EndDoc");
    return 0;
}

PrintDevice* KCDocPagePrinter::SlotShown(CKalvornDoc& doc, KCPrintPaintEnv& env) const
{
    KCDocShell* app = doc.App();
    if (!app || app->m_view_mode != KC_VIEW_MODE_PRINT)
        return nullptr;
    // Fills the caller's env so the later paint uses the same settings as the slot lookup.
    env = m_env ? m_env() : KCPrintPaintEnv();
    if (!env.m_settings.m_printer)
        return nullptr;
    const PrintContext& pc = doc.CurrentPrintContext();
    return &env.m_settings.m_printer[std::clamp(pc.m_printer_slot, 0, KC_PRINT_SLOTS - 1)];
}

bool KCDocPagePrinter::PageTooLarge(CKalvornDoc& doc)
{
    KCPrintPaintEnv env;
    const PrintDevice* slot = SlotShown(doc, env);
    if (!slot)
        return false;
    // laid out as on paper, drawn into a picture of one pixel
    KCRasterImage probe(1, 1);
    // Uses the slot's stored metrics without refreshing the printer, so the check reflects the
    // paper read last.
    m_core.PrintPageToDC(&probe.Graphics(), slot->m_metrics, doc, env);
    return m_core.TooLarge();
}

bool KCDocPagePrinter::PrinterReady(CKalvornDoc& doc)
{
    KCPrintPaintEnv env;
    PrintDevice* slot = SlotShown(doc, env);
    if (!slot)
        return false;
    // the print command says it each time, though a view change said it already
    slot->ForgetMissingReport();
    // Only the result of the refresh is returned; a missing printer was reported by Refresh.
    return slot->Refresh(env.m_settings.m_current_printer) == 0;
}
