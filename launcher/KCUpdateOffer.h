#pragma once
// A newer version on offer: what the update dialog shows and does. The setup program is
// downloaded, with its detached signature, into a folder of its own below the installation's
// "updates" folder (made for this download, mode 0700, no link followed, locked while the offer
// lives so that another launcher's download leaves it alone), checked at once and
// again before it starts: its signature must sign the offered version, the setup's file name
// and its SHA-256 (so an old setup offered as a newer version is refused), and the offered
// version must be newer than the installed one. The bytes checked are the bytes started (a
// private copy, removed after the setup's end). Every failure leaves one German line for the dialog's status line.

#include "launcher/KCLauncherTexts.h"
#include "launcher/KCSetupCopy.h"
#include "launcher/KCUpdateServer.h"
#include "platform/KCProcess.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct KCUpdateOfferData {
    KCLang lang = KCLang::German;
    std::string offered;    // a checked version
    std::string installed;
    std::filesystem::path install_dir;
    int customer = 0;
    int hardware_id = 0;
    std::string public_key;  // base64; empty: nothing installs
    // The program that starts the setup, waits for its end and removes its private copy.
    std::string setup_waiter = KC_SETUP_WAITER_SELF;
};

class KCUpdateOffer {
public:
    KCUpdateOffer(const KCUpdateOfferData& data, const KCUpdateServer& server, KCProcessStarter& starter);
    // Lets the download's folder go: another launcher's next download may then remove it.
    ~KCUpdateOffer();
    KCUpdateOffer(const KCUpdateOffer&) = delete;
    KCUpdateOffer& operator=(const KCUpdateOffer&) = delete;

    // Progress of a download: the range once the answer's length is known (-1: none announced,
    // the bar then has an empty range), then the bytes copied so far after every block. The
    // download asks `cancelled` now and then; true ends it (from any thread).
    struct Progress {
        std::function<void(std::int64_t length)> range;
        std::function<void(std::uint64_t done)> done;
        std::function<bool()> cancelled;
    };

    // The dialog opens: its texts, the install button disabled, the cancel flag 0.
    void OnInitDialog();
    // Button 3: DownloadWork, then DownloadDone. 0: the setup is saved and verified, the install
    // button enabled and the saved text shown; -1: the download or its check failed, the
    // dialog stays open with the failure line (the user may try again or leave).
    int OnDownload(const Progress& progress);
    // The part of a download that may run beside the window: DownloadUpdate and ping 1002 (also
    // after a failure). Touches nothing the dialog shows.
    int DownloadWork(const Progress& progress);
    // What the dialog shows after DownloadWork answered `result`.
    void DownloadDone(int result);
    // The download alone: the private folder, the setup and its signature, and their check.
    // 0 or -1.
    int DownloadUpdate(const Progress& progress);
    // Button 1: verifies the downloaded setup and starts it as {copy, "/auto"} through the
    // setup waiter, which removes the private copy after the setup's end (see KCSetupCopy.h).
    // 0: started, the launcher ends with exit code 0. -1: the check failed: the files are deleted, the install
    // button disabled, the description back to the offer, the dialog stays. Above 0: the errno
    // of a failed start; the status line says the update cannot be started, the dialog and the
    // start page stay (the downloaded setup is kept for another try).
    int OnOK();
    // Button 2.
    void OnCancel() { m_cancel = 1; }

    const KCUpdateOfferData& Data() const { return m_data; }
    // Caption, buttons and description of the language.
    const KCUpdateTexts& Texts() const { return KCUpdateTextsOf(m_data.lang); }
    // The text of 1009 now.
    const std::string& Description() const { return m_description; }
    // The status line (1013): why the last step failed, or what it found; empty at first.
    const std::string& Status() const { return m_status; }
    bool InstallEnabled() const { return m_install_enabled; }
    int CancelFlag() const { return m_cancel; }
    // The path the setup is downloaded to (set by the download) and that of its signature.
    const std::filesystem::path& Target() const { return m_target; }
    static std::filesystem::path SignaturePath(const std::filesystem::path& target);
    // Whether the setup was started (the launcher then ends) and with which exit code.
    bool EndsLauncher() const { return m_ends_launcher; }
    int ExitCode() const { return m_exit_code; }
    // The last failure, for standard error.
    const std::string& LastError() const { return m_error; }

private:
    // Checks the setup at the target with its signature; on failure the files are removed and
    // the status line says why.
    bool Verify(std::string* bytes);
    void Discard();
    void ReleaseFolder();

    KCUpdateOfferData m_data;
    const KCUpdateServer& m_server;
    KCProcessStarter& m_starter;
    std::filesystem::path m_target;
    std::string m_description;
    std::string m_status;
    std::string m_error;
    bool m_install_enabled = false;
    int m_cancel = 0;
    bool m_ends_launcher = false;
    int m_exit_code = 0;
    int m_folder_lock = -1;  // the download's folder, locked while this offer lives
};

// A private folder (mode 0700) below the temporary folder; empty on failure.
std::filesystem::path KCMakePrivateFolder(const char* prefix);

// A new folder of mode 0700 named `prefix` and six random characters inside the folder `parent`,
// which must be a real folder (no link is followed, neither `parent`'s last name nor the new
// one). Empty on failure, errno set.
std::filesystem::path KCMakePrivateFolderIn(const std::filesystem::path& parent, const std::string& prefix);
