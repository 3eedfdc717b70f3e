#pragma once
// A newer version on offer: what the update dialog shows and does. The setup program is
// downloaded into the installation's "updates" folder (with its detached signature beside it)
// and started only when the signature verifies against the public key setting; the bytes
// checked are the bytes started (a private copy).

#include "launcher/KCLauncherTexts.h"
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
};

class KCUpdateOffer {
public:
    KCUpdateOffer(const KCUpdateOfferData& data, const KCUpdateServer& server, KCProcessStarter& starter);

    // Progress of a download: the range once the answer's length is known (-1: none announced,
    // the bar then has an empty range), then the bytes copied so far after every block.
    struct Progress {
        std::function<void(std::int64_t length)> range;
        std::function<void(std::uint64_t done)> done;
    };

    // The dialog opens: its texts, the install button disabled, the cancel flag 0.
    void OnInitDialog();
    // Button 3: downloads the setup program and sends ping 1002 (also after a failure). 0: the
    // dialog stays with the install button enabled and the saved text; -1: the download failed
    // and the dialog is to close as cancelled.
    int OnDownload(const Progress& progress);
    // The download alone: the folder, the target path, the setup through the safe save and its
    // signature. 0 or -1.
    int DownloadUpdate(const Progress& progress);
    // Button 1: verifies the downloaded setup and starts it as {copy, "/auto"}. 0: started, the
    // launcher ends with exit code 0. -1: the check failed: the file is deleted, the install
    // button disabled, the dialog stays. Above 0: the errno of a failed start (the launcher
    // ends with exit code 1).
    int OnOK();
    // Button 2.
    void OnCancel() { m_cancel = 1; }

    const KCUpdateOfferData& Data() const { return m_data; }
    // Caption, buttons and description of the language.
    const KCUpdateTexts& Texts() const { return KCUpdateTextsOf(m_data.lang); }
    // The text of 1009 now.
    const std::string& Description() const { return m_description; }
    bool InstallEnabled() const { return m_install_enabled; }
    int CancelFlag() const { return m_cancel; }
    // The path the setup is downloaded to (set by the download) and that of its signature.
    const std::filesystem::path& Target() const { return m_target; }
    static std::filesystem::path SignaturePath(const std::filesystem::path& target);
    // Whether the setup was started (the launcher ends) and with which exit code.
    bool EndsLauncher() const { return m_ends_launcher; }
    int ExitCode() const { return m_exit_code; }
    // The last failure, for standard error.
    const std::string& LastError() const { return m_error; }

private:
    KCUpdateOfferData m_data;
    const KCUpdateServer& m_server;
    KCProcessStarter& m_starter;
    std::filesystem::path m_target;
    std::string m_description;
    std::string m_error;
    bool m_install_enabled = false;
    int m_cancel = 0;
    bool m_ends_launcher = false;
    int m_exit_code = 0;
};

// A private folder (mode 0700) below the temporary folder; empty on failure.
std::filesystem::path KCMakePrivateFolder(const char* prefix);
