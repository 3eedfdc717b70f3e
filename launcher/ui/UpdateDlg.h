#pragma once
// Dialog 137: a newer version is on offer. "Update herunterladen" downloads the setup program
// beside the window with a progress bar, "Update installieren" starts it once its signature
// verifies, "Später erinnern" returns to the start page (cancelling a running download). Every
// failure shows one line in the status field (1013), and the dialog stays open.

#include "launcher/KCUpdateOffer.h"
#include "platform/ui/KCDialog.h"

#include <atomic>
#include <cstdint>
#include <thread>

class UpdateDlg : public KCDialog {
public:
    enum : int {
        ID_DOWNLOAD = 3,
        ID_PROGRESS = 1007,
        ID_INSTALLED_LABEL = 1008,
        ID_DESCRIPTION = 1009,
        ID_OFFERED = 1010,
        ID_OFFERED_LABEL = 1011,
        ID_INSTALLED = 1012,
        ID_STATUS = 1013,
    };

    explicit UpdateDlg(KCUpdateOffer& offer);
    ~UpdateDlg() override;

    KCUpdateOffer& Offer() { return m_offer; }
    // Button 3: starts the download beside the window.
    void OnDownload();
    // Whether a download runs, and whether the last one started has ended.
    bool Downloading() const { return m_worker.joinable() && !m_finished; }
    bool DownloadEnded() const { return m_finished; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The download is over: what it found into the controls.
    void DownloadFinished(int result);
    void ShowStatus();
    void Join();

    KCUpdateOffer& m_offer;
    std::thread m_worker;
    std::atomic<bool> m_abort{false};
    std::atomic<std::int64_t> m_range{-2};  // -2: not told yet
    std::atomic<std::uint64_t> m_done{0};
    bool m_finished = false;
    bool m_close_when_done = false;
};
