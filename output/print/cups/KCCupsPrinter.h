#pragma once
// The system's printers: the queues of a CUPS scheduler as a printer backend. Each document is
// drawn into a PDF of the settings' paper and orientation and sent to the queue as one job,
// with the document's name as job title and the paper as the job's media (no orientation
// option: the pages already lie as they should).
//
// Every question goes to the scheduler afresh over a connection of its own, bounded in time; a
// scheduler that does not answer makes the backend serve no printer.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/draw2d/KCPdfPrintDC.h"
#include "foundation/draw2d/KCPrinter.h"

// Driver name of the printers this backend serves.
inline constexpr char16_t KC_CUPS_DRIVER_NAME[] = u"CUPS";

// A queue's page set-up as the scheduler describes it.
struct KCCupsQueueInfo {
    std::u16string m_name;
    std::u16string m_uri;          // the queue's own address on the scheduler
    int m_default_paper = 0;       // paper id of the default media (0: none of ours)
    int m_default_orientation = 1; // 1 portrait, 2 landscape
    bool m_accepting = true;
    // The papers the queue offers that the program knows, in the queue's order, with their
    // unprintable borders (1/100 mm; 0 where the queue tells none).
    std::vector<int> m_papers;
    std::vector<KCPaperMargins> m_margins;
};

class KCCupsBackend : public KCPrinterBackend {
public:
    // `server`: a socket path or host name (with ":port"); empty: the user's scheduler.
    explicit KCCupsBackend(std::string server = {}, double timeout_seconds = 10.0);

    void EnumPrinters(std::vector<std::u16string>& names) const override;
    int HasPrinter(std::u16string_view name) const override;
    int GetDefaultDevMode(std::u16string_view name, KCDevMode& mode) const override;
    std::u16string GetPortName(std::u16string_view name) const override;
    std::u16string GetDriverName() const override { return KC_CUPS_DRIVER_NAME; }
    int GetPaperNames(std::u16string_view device, std::u16string_view port,
                      std::vector<std::u16string>& names) const override;
    int GetPaperIds(std::u16string_view device, std::u16string_view port,
                    std::vector<std::uint16_t>& ids) const override;
    // `output` is not used: the pages go to the queue.
    std::unique_ptr<KCPrintDC> CreateDC(std::u16string_view name, const KCDevMode* mode,
                                        const std::string& output) const override;

    // The queues in the scheduler's order, the default queue moved first.
    std::vector<std::u16string> ListQueues() const;
    // The scheduler's default queue; empty when it has none.
    std::u16string DefaultQueue() const;
    // The queue's page set-up: 1, or 0 when the scheduler does not know the queue.
    int QueryQueue(std::u16string_view name, KCCupsQueueInfo& info) const;

    // Sends a complete PDF document to a queue as one job: its job id, or 0 when the scheduler
    // refused it (the reason goes to the error list).
    int SubmitJob(std::u16string_view queue, std::u16string_view title, const char* media,
                  const std::vector<unsigned char>& pdf) const;
    // Id of the last job this backend sent (0 before the first).
    int LastJobId() const { return m_last_job; }

    const std::string& Server() const { return m_server; }

private:
    std::string m_server;
    double m_timeout;
    mutable int m_last_job = 0;
};

// Whether a queue name may be sent to the scheduler: 1..127 bytes of printable characters
// without blanks, quotes, '/', '\\', '#' or '?'.
bool KCIsValidQueueName(std::string_view utf8);
