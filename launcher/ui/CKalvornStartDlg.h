#pragma once
// Dialog 102, the start page: pictures and texts of the choices in the user's language, the
// installed version, the update check box, the check's result and the release notes.

#include "launcher/KCStartPage.h"
#include "platform/ui/KCDialog.h"

#include <wx/bitmap.h>

#include <thread>

class CKalvornStartDlg : public KCDialog, public KCStartPage::Host {
public:
    enum : int {
        ID_OPEN_PROJECT = 1000,
        ID_CHECK_BOX = 1001,
        ID_SPIRAL = 1002,
        ID_MEASUREMENT = 1003,
        ID_MANUAL = 1004,
        ID_RAILING_GUIDE = 1005,
        ID_VERSION = 1006,
        ID_VERSION_LABEL = 1007,
        ID_MESSAGE = 1008,
        ID_NOTES = 1009,
        ID_STANDARD = 1013,
        ID_OPEN_ICON = 1386,
        ID_STANDARD_PICTURE = 1387,
        ID_SPIRAL_PICTURE = 1388,
        ID_MEASUREMENT_PICTURE = 1389,
        ID_MANUAL_PICTURE = 1391,
        ID_GUIDE_PICTURE = 1392,
    };

    explicit CKalvornStartDlg(KCStartPage& page);
    // Ends a running check and waits for its thread.
    ~CKalvornStartDlg() override;

    KCStartPage& Page() { return m_page; }
    // Shows the update dialog (modal, over this page).
    void RunUpdateDialog(KCUpdateOffer& offer) override;
    // The check runs on a thread of its own; its result comes back through the event loop.
    void RunBeside(std::function<void()> work, std::function<void()> done) override;

protected:
    bool OnInitDialog() override;
    // "Beenden": a running check ends with the page, and offers nothing any more.
    void OnCancel() override;

private:
    // The page's texts, box and messages into the controls.
    void ShowPage();
    void OnChoice(int choice);
    void OnUpdateCheckBox();

    void StopCheck();

    KCStartPage& m_page;
    wxBitmap m_background;
    std::thread m_worker;
};
