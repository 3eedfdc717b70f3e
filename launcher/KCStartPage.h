#pragma once
// What the start page (dialog 102) shows and does, without its window: the choice, the check
// box, the first-start and customer pings, the update check and its result, and the update
// dialog for a newer version.
//
// The network part of a refresh (pings and the check) is handed to the host to run beside the
// window, so the page is shown at once whatever the server does; its result is applied when it
// is done. Every request has a total time limit, and Stop() ends a running one early.

#include "launcher/KCLauncherTexts.h"
#include "launcher/KCUpdateOffer.h"
#include "launcher/KCUpdateServer.h"
#include "platform/KCProcess.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The values the start page is made with.
struct KCStartValues {
    KCLang lang = KCLang::German;
    int update_mode = 0;   // "UpdateCheck": 0 off, 1 on, 2 first start
    int check = 0;         // 1 when this start checks for updates
    std::string version = "?";  // the installed version
    std::string message;   // the start message
    std::filesystem::path install_dir;
    int customer = 0;
    int hardware_id = 0;
    std::string server;      // update server address
    std::string public_key;  // base64 Ed25519 key of the setup's signature
    KCHttpSettings http;
    // Problems of the start itself (the key store set aside, not saved), one German line each,
    // shown in the page's note field until the check's result replaces them.
    std::string notice;
};

// The choices of the page.
enum KCStartChoice {
    KC_CHOICE_NONE = -1,
    KC_CHOICE_OPEN_PROJECT = 1,
    KC_CHOICE_STANDARD = 2,
    KC_CHOICE_SPIRAL = 3,
    KC_CHOICE_MEASUREMENT = 4,
    KC_CHOICE_MANUAL = 5,
    KC_CHOICE_RAILING_GUIDE = 6,
};

// The manuals in the installation folder.
inline constexpr const char* KC_MANUAL_DE = "Handbuch_de.pdf";
inline constexpr const char* KC_MANUAL_EN = "Manual_en.pdf";
inline constexpr const char* KC_RAILING_GUIDE = "Kurzanleitung_Geländer_de.pdf";
// The manual that `choice` opens for a start with `values` (by its language and installation
// folder); empty for the other choices.
std::filesystem::path KCManualPath(const KCStartValues& values, int choice);

class KCStartPage {
public:
    // What the page asks of its window.
    class Host {
    public:
        virtual ~Host() = default;
        // Shows the update dialog for `offer` modally (the offer's OnInitDialog first).
        virtual void RunUpdateDialog(KCUpdateOffer& offer) = 0;
        // Runs `work` (network only, it touches nothing the window shows) and then `done` on the
        // window's thread. This default runs both at once; a window runs `work` beside itself.
        virtual void RunBeside(std::function<void()> work, std::function<void()> done)
        {
            work();
            done();
        }
    };

    KCStartPage(const KCStartValues& values, KCProcessStarter& starter);

    // The page opens: the choice becomes 0, then RefreshPage.
    void OnInitDialog(Host& host);
    // Texts and box state, the first-start ping (mode 2 becomes 1 and is stored), the customer
    // ping, and the update check when this start checks.
    void RefreshPage(Host& host);
    // A click on check box 1001; returns what WriteUpdateCheck returned.
    int OnUpdateCheckBox(bool ticked, Host& host);
    // The box's state stored without a refresh (while a check runs); what WriteUpdateCheck
    // returned.
    int StoreUpdateMode(bool ticked);
    // Stores the update mode as "UpdateCheck"; 0, or -1 when the key store refuses.
    int WriteUpdateCheck();
    // Fetches the update information: 1 a newer version is offered, 0 up to date, -1 error.
    // Sets the offered version and the release notes, or on an error the failure line.
    int FetchUpdateInfo();
    // Whether a refresh's network part is running (its result not yet applied).
    bool Checking() const { return m_checking; }
    // Ends a running request early (from any thread); the page is closing.
    void Stop() { m_stop = true; }

    // A click that makes a choice: true when the window then closes with OK. A manual that is
    // not installed is no choice: the notes say so in one line and the page stays.
    bool Choose(int choice);

    int Choice() const { return m_choice; }

    const KCStartValues& Values() const { return m_values; }
    const KCPageTexts& Texts() const { return KCPageTextsOf(m_values.lang); }
    int UpdateMode() const { return m_values.update_mode; }
    bool CheckBoxTicked() const { return m_values.update_mode > 0; }
    // 1008 and 1009.
    const std::string& Message() const { return m_message; }
    const std::string& Notes() const { return m_notes; }
    const std::string& OfferedVersion() const { return m_offered; }
    // Set when the update dialog started a setup: the launcher ends at once with this code.
    bool EndsLauncher() const { return m_ends_launcher; }
    int ExitCode() const { return m_exit_code; }
    const std::string& LastError() const { return m_error; }
    // A problem found while the page is shown (the key store cannot be saved): one more line
    // in the notes (a line already there is not repeated).
    void AddNotice(const std::string& text);
    // Why the last check failed, in one German line (empty when it did not fail).
    const std::string& Failure() const { return m_failure; }

private:
    // What a fetch of the update information found. Fetch runs beside the window and touches
    // no member; Take makes its result the page's.
    struct Fetched {
        int result = -1;
        std::string offered;
        std::string notes;
        std::string failure;
        std::string error;
    };
    Fetched Fetch() const;
    void Take(const Fetched& f);
    // The result of a check applied: message, notes and, for a newer version, the update dialog.
    void ApplyCheck(int result, Host& host);

    KCStartValues m_values;
    KCProcessStarter& m_starter;
    KCUpdateServer m_server;
    int m_choice = KC_CHOICE_NONE;
    std::string m_message;
    std::string m_notes;
    std::string m_offered;
    std::string m_error;
    std::string m_failure;
    bool m_checking = false;
    std::atomic<bool> m_stop{false};
    bool m_ends_launcher = false;
    int m_exit_code = 0;
};
