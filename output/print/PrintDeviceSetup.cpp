// The set-up of a printer slot: the page set-up dialog (printer, paper, orientation), then the
// margins dialog.

#include <memory>

#include "commands/DlgPrintMarginRecord.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "output/print/KCPageSetup.h"
#include "output/print/PrintDevice.h"

namespace {

KCPageSetupDialog*& InstalledDialog()
{
    static KCPageSetupDialog* dialog = nullptr;
    return dialog;
}

}  // namespace

void KCSetPageSetupDialog(KCPageSetupDialog* dialog) { InstalledDialog() = dialog; }

KCPageSetupDialog* KCGetPageSetupDialog() { return InstalledDialog(); }

int PrintDevice::Setup(KCDialogRunner* margins_runner, KCCurrentPrinter* current,
                       const std::function<void()>& refresh_properties)
{
    std::unique_ptr<KCDevMode> mode;
    std::unique_ptr<KCDevNames> names;
    std::u16string printer = m_device_name;
    if (GetPrinterDevModeAndNames(m_device_name.c_str(), &mode, &names) != 0) {
        // The slot's printer is gone: said so, and the set-up opens on the default printer, so
        // that the slot can be given another one.
        KCNotifyUser(KCFormatString(u"Der Drucker %s wurde nicht gefunden", m_device_name));
        const std::vector<std::u16string> printers = KCEnumPrinters();
        if (printers.empty() || GetPrinterDevModeAndNames(printers.front().c_str(), &mode, &names) != 0)
            return -1;
        printer = names->m_device;
    }
    if (m_orientation == 1 || m_orientation == 2)
        mode->m_orientation = static_cast<std::int16_t>(m_orientation);
    mode->m_paper_id = static_cast<std::int16_t>(m_paper_size);

    KCPageSetupDialog* dialog = KCGetPageSetupDialog();
    if (!dialog || dialog->Run(printer, *mode) != 1)
        return 0;

    // OK: the chosen printer becomes the slot's and the current printer
    std::unique_ptr<KCDevMode> chosen_defaults;
    std::unique_ptr<KCDevNames> chosen;
    if (GetPrinterDevModeAndNames(printer.c_str(), &chosen_defaults, &chosen) != 0) {
        KCNotifyUser(u"Die in DEVNAMES gesetzten Werte konnten nicht ermittelt werden.");
        return -1;
    }
    if ((mode->m_orientation != 1 && mode->m_orientation != 2) || !KCGetPaperSize(mode->m_paper_id, nullptr, nullptr)) {
        KCNotifyUser(u"Die in DEVMODE gesetzten Werte konnten nicht ermittelt werden.");
        return -1;
    }
    TakeNames(*chosen);
    m_orientation = mode->m_orientation;
    m_paper_size = mode->m_paper_id;
    if (current) {
        current->m_name = m_device_name;
        current->m_dev_mode = *mode;
    }
    if (!TakePaperNames()) {
        m_paper_names.clear();
        m_paper_sizes.clear();
        m_paper_count = 0;
    }
    if (refresh_properties)
        refresh_properties();

    // the margins, in whole millimetres
    DlgPrintMarginRecord record = PrintMarginRecordFromSlot(m_margin_left, m_margin_right, m_margin_top, m_margin_bottom);
    if (margins_runner && margins_runner->RunModal(record) == KC_IDOK)
        PrintMarginRecordToSlot(record, m_margin_left, m_margin_right, m_margin_top, m_margin_bottom);
    return 0;
}
