/*
 * Keeps a printer slot in step with the printer backends. It can pick a default printer, reads the
 * named printer's device mode, page metrics and paper names again, and looks up a paper name by
 * its id. Refresh is the call made on each option change of a view. When the printer cannot be
 * read, it falls back to A4 metrics and reports the missing printer once per name, keeping that
 * name in m_missing_reported. Init runs after the stored settings are read and turns to
 * SetDefaultPrinter only when the slot names no device.
 */
#include "output/print/PrintDevice.h"

#include <memory>

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"

PageMetrics KCDefaultPageMetrics()
{
    PageMetrics m;
    m.m_horz_res = 2338;
    m.m_vert_res = 3407;
    m.m_phys_width = 2480;
    m.m_phys_height = 3507;
    m.m_phys_offset_x = 71;
    m.m_phys_offset_y = 50;
    m.m_pixels_per_inch_x = 300;
    m.m_pixels_per_inch_y = 300;
    m.m_paper_width = 209.97333;
    m.m_paper_height = 296.926;
    m.m_printable_width = 197.95067;
    m.m_printable_height = 288.45933;
    m.m_left_margin = 6.01133;
    m.m_bottom_margin = 4.23333;
    return m;
}

int PrintDevice::Init()
{
    m_extra = 0;
    // A stored device name is kept without checking that the printer exists; Refresh finds that
    // out later.
    if (!m_device_name.empty())
        return 0;
    if (SetDefaultPrinter() == 0)
        return 0;
    m_device_name.clear();
    m_driver_name.clear();
    m_port_name.clear();
    // 1000 in 1/100 mm is 10 mm on each side.
    m_margin_left = m_margin_right = m_margin_top = m_margin_bottom = 1000;
    m_paper_size = KC_PAPER_A4;
    m_orientation = 0;
    m_dmin = 0;
    return -1;
}

int PrintDevice::SetDefaultPrinter()
{
    const std::vector<std::u16string> printers = KCEnumPrinters();
    std::unique_ptr<KCDevMode> mode;
    std::unique_ptr<KCDevNames> names;
    // Only the first printer the backends list is tried.
    if (printers.empty() || GetPrinterDevModeAndNames(printers.front().c_str(), &mode, &names) != 0) {
        KCNotifyUser(u"kein Druckertreiber installiert");
        return -1;
    }
    // TakeNames uses the device name as the driver when none is given, so the slot counts as
    // stored.
    TakeNames(*names);
    m_paper_size = mode->m_paper_id;
    m_orientation = mode->m_orientation;
    m_margin_left = m_margin_right = m_margin_top = m_margin_bottom = 1000;
    m_dmin = 0;
    return 0;
}

int PrintDevice::Refresh(KCCurrentPrinter* current)
{
    std::unique_ptr<KCDevMode> mode;
    std::unique_ptr<KCDevNames> names;
    if (GetPrinterDevModeAndNames(m_device_name.c_str(), &mode, &names) != 0) {
        // The pages are laid out on A4 until the printer is back.
        m_metrics = KCDefaultPageMetrics();
        // Reported once for this printer: every option change of a view refreshes its slot.
        if (m_missing_reported != m_device_name || m_device_name.empty()) {
            m_missing_reported = m_device_name;
            const std::u16string text = KCFormatString(u"Der Drucker %s wurde nicht gefunden", m_device_name);
            OutputErrorMessage(u"%s", text);
            KCNotifyUser(text);
        }
        return -1;
    }
    // Cleared on success, so the printer going away later is reported again.
    m_missing_reported.clear();
    if (m_orientation == 1 || m_orientation == 2)
        mode->m_orientation = static_cast<std::int16_t>(m_orientation);
    mode->m_paper_id = static_cast<std::int16_t>(m_paper_size);
    // The current printer is set only when the printer was found, with the slot's orientation and
    // paper.
    if (current) {
        current->m_name = m_device_name;
        current->m_dev_mode = *mode;
    }
    // The page: a device context of the printer with these settings (a file printer writes
    // nothing unless a page is ended).
    const std::unique_ptr<KCPrintDC> dc = KCCreatePrinterDC(m_device_name.c_str(), mode.get(), u"/dev/null");
    if (dc) {
        PageMetrics metrics;
        if (GetPageMetrics(&metrics, dc.get()) == 0)
            m_metrics = metrics;
        else
            KCNotifyUser(u"Fehler beim Ermitteln der Seitendaten");
    } else {
        KCNotifyUser(u"Fehler beim Ermitteln des HDC");
    }
    // A failure here is only reported; Refresh still returns 0.
    if (!TakePaperNames())
        KCNotifyUser(u"Fehler beim Ermitteln der Papiergröße");
    return 0;
}

const char16_t* PrintDevice::GetPaperSizeString() const
{
    // The count is checked against both lists, so the loop below stays in range.
    if (m_paper_count <= 0 || m_paper_names.size() < static_cast<std::size_t>(m_paper_count) ||
        m_paper_sizes.size() < static_cast<std::size_t>(m_paper_count)) {
        OutputMessage(u"m_paper_size_names");
        return nullptr;
    }
    for (int i = 0; i < m_paper_count; ++i)
        if (m_paper_sizes[i] == m_paper_size)
            return m_paper_names[i].data();
    OutputMessage(u"GetPaperSizeString");
    return nullptr;
}

bool PrintDevice::TakePaperNames()
{
    std::vector<KCPaperName> paper_names;
    std::vector<std::uint16_t> paper_ids;
    int count = 0;
    if (GetPaperNames(m_device_name.c_str(), m_port_name.c_str(), &paper_names, &paper_ids, &count) != 0)
        return false;
    m_paper_names = std::move(paper_names);
    m_paper_sizes = std::move(paper_ids);
    m_paper_count = count;
    return true;
}

void PrintDevice::TakeNames(const KCDevNames& names)
{
    m_device_name = names.m_device;
    // An empty driver name is replaced by the device name, so IsStored holds for any named
    // printer.
    m_driver_name = names.m_driver.empty() ? names.m_device : names.m_driver;
    m_port_name = names.m_output;
}
