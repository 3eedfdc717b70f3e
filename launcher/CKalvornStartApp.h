#pragma once
// The start menu program's run: reads its values from the key store under the product key,
// shows the start page in the user's language, and starts what was chosen (the design program,
// with or without a project, or a manual) as a detached process by argument vector.

#include "launcher/KCStartPage.h"
#include "platform/KCProcess.h"

#include <string>
#include <vector>

// What the run needs of the desktop; the program gives windows, tests give recorders.
class KCStartServices {
public:
    virtual ~KCStartServices() = default;
    // Shows the start page modally (its OnInitDialog runs first); true when it closed with OK.
    virtual bool RunStartDialog(KCStartPage& page) = 0;
    // The project file dialog with the texts of the language and a default extension; true with
    // the chosen full path.
    virtual bool AskOpenFile(const KCFileDialogTexts& texts, const char* extension, std::string& path) = 0;
};

// Settings of the launcher of its own, in the "Settings" section of the product key.
inline constexpr std::u16string_view KC_SETTING_UPDATE_SERVER = u"UpdateServer";
inline constexpr std::u16string_view KC_SETTING_UPDATE_KEY = u"UpdateKey";
inline constexpr std::u16string_view KC_SETTING_CUSTOMER = u"CustomerNumber";

// The design program beside the launcher (the manuals: KCStartPage.h).
inline constexpr const char* KC_DESIGN_PROGRAM = "kalvorn";
inline constexpr const char* KC_SPIRAL_PROGRAM = "kalvorns";
inline constexpr const char* KC_MEASUREMENT_PROGRAM = "kalvorna";

// The longest installation folder and installed version read (characters).
inline constexpr std::size_t KC_SETTING_TEXT_MAX = 260;

class CKalvornStartApp {
public:
    CKalvornStartApp(KCStartServices& services, KCProcessStarter& starter);

    // The whole run (first the sweep of setup copies left behind); the program's exit code: 0, or 1 when what was chosen could not be started
    // (a line on standard error says why).
    int InitInstance();

    // The values of the start (steps of InitInstance before the page is shown), and what the
    // key store reported meanwhile as the page's notice.
    void ReadSettings();
    // "Language" of the Settings section, or -1.
    int ReadLanguage();
    // "InstallDir" of the Settings section into `dir`; 0, or -1 when it is missing. A value that
    // ends with "/" is stored without it; `dir` keeps it for this start.
    int ReadInstallDir(std::string& dir);
    // "UpdateCheck" of the product key, or -1.
    int ReadUpdateCheck();
    // "Version" of the product key into the installed version; 0 or -1.
    int ReadVersion();
    // The customer number and the hardware id; false when there is no customer number.
    bool ReadCustomerData();
    // The program that opens PDF files ("xdg-open" when the desktop has a default application
    // for them); 0 or -1.
    int GetPdfViewer(std::string& viewer);
    // The project file dialog; 0 with the chosen path, -1 when cancelled.
    int AskProjectFile(std::string& path);
    // The argument vector of a choice (empty: nothing to start; a project is asked for here).
    std::vector<std::string> CommandFor(int choice);

    // The values, as read (tests and the program may change the transfer settings).
    KCStartValues m_values;
    // The file the hardware id is made from.
    std::string m_machine_id_file = "/etc/machine-id";

private:
    void ReadValues();

    KCStartServices& m_services;
    KCProcessStarter& m_starter;
};

// The hardware id: a 31-bit hash (FNV-1a) of the machine id in `file` (blanks around it
// dropped); 0 when it cannot be read.
int KCHardwareId(const std::string& file);
