#pragma once
// Dialog 137: a newer version is on offer. "Update herunterladen" downloads the setup program
// with a progress bar, "Update installieren" starts it once its signature verifies, "Später
// erinnern" returns to the start page.

#include "launcher/KCUpdateOffer.h"
#include "platform/ui/KCDialog.h"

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

    KCUpdateOffer& Offer() { return m_offer; }
    // Button 3.
    void OnDownload();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    KCUpdateOffer& m_offer;
};
