#pragma once
// One printer slot of the print views: the printer it names, the page set-up kept with it, and
// the page metrics and paper names read from that printer. The application holds three and
// keeps them in its settings ("PrDevName0" ...).
//
// Printers are those of the printer backends (foundation/draw2d/KCPrinter.h): the desktop's
// printers when a backend serves them, and always the PDF-file printer "PDF-Datei".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/draw2d/KCPrinter.h"

// The application's current printer: the printer the print jobs go to and the settings they are
// printed with (orientation 1 portrait, 2 landscape; paper id as the slot's).
class KCDialogRunner;

struct KCCurrentPrinter {
    std::u16string m_name;
    KCDevMode m_dev_mode;
};

// The page metrics of an A4 sheet at 300 dpi, as a slot holds them before its printer was read.
PageMetrics KCDefaultPageMetrics();

class PrintDevice {
public:
    std::u16string m_device_name;
    std::u16string m_driver_name;
    std::u16string m_port_name;
    int m_paper_size = KC_PAPER_A4;
    int m_orientation = 0;  // 0 the printer's own, 1 portrait, 2 landscape
    int m_dmin = 0;
    // Margins in 1/100 mm.
    int m_margin_left = 1000;
    int m_margin_right = 1000;
    int m_margin_top = 1000;
    int m_margin_bottom = 1000;
    // The page of the slot's printer (A4 at 300 dpi until the printer was read).
    PageMetrics m_metrics = KCDefaultPageMetrics();
    // The printer's paper names and their paper ids, m_paper_count of each.
    std::vector<KCPaperName> m_paper_names;
    std::vector<std::uint16_t> m_paper_sizes;
    int m_paper_count = 0;

    // Start-up, after the settings were read: a slot with a device name keeps what was read (0);
    // otherwise the system's default printer is taken (SetDefaultPrinter); with no printer the
    // names are emptied, the margins become 1000, paper 9, orientation and minimum distance 0 (-1).
    int Init();
    // Takes the default printer (the first printer of the backends, the PDF-file printer when
    // there is no other) with its default paper and orientation, margins 1000: 0, or -1 with
    // "kein Druckertreiber installiert".
    int SetDefaultPrinter();
    // Makes the slot's printer the current printer (with the slot's orientation and paper) and
    // reads its page metrics and paper names: 0, or -1 when the printer is not found. A printer
    // that is not found is reported once ("Der Drucker %s wurde nicht gefunden", message and
    // error list) until the slot names another printer or the printer is found again; the slot's
    // metrics then become those of A4 at 300 dpi. Failures to read metrics or paper names are reported and
    // do not fail the call.
    int Refresh(KCCurrentPrinter* current = nullptr);
    // The next Refresh reports a printer that is gone again (the print command says it each
    // time).
    void ForgetMissingReport() { m_missing_reported.clear(); }
    // The set-up (output/print/PrintDeviceSetup.cpp): the page set-up dialog (KCPageSetup.h)
    // with the slot's printer, paper and orientation, then the margins dialog run by
    // `margins_runner`. Cancel keeps everything (0). OK takes the chosen printer with its names
    // (made the current printer when given), paper and orientation, reads its paper names again
    // and calls `refresh_properties`; the margins dialog's OK takes whole millimetres (× 100).
    // A printer that is gone is reported and the dialog opens on the default printer; -1 when
    // no printer or the chosen one cannot be read.
    int Setup(KCDialogRunner* margins_runner, KCCurrentPrinter* current = nullptr,
              const std::function<void()>& refresh_properties = {});
    // The name of the paper m_paper_size, or null (with a trace) when the printer lists none or
    // not this one.
    const char16_t* GetPaperSizeString() const;

    // A slot is stored only when it names a device and a driver.
    bool IsStored() const { return !m_device_name.empty() && !m_driver_name.empty(); }

private:
    // Device, driver (the backend's name when the printer gives none: a slot is stored only with
    // one) and port from the printer's names.
    void TakeNames(const KCDevNames& names);
    // The paper names and sizes the printer offers; false (the lists as they were) when it gives
    // none.
    bool TakePaperNames();

    int m_extra = 0;
    // The printer name "not found" was reported for (empty: none pending).
    std::u16string m_missing_reported;
};
