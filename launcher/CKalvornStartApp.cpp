/*
 * Gathers the launcher's start values from the key store, shows the start page, and turns the
 * user's choice into an argument vector for the process starter. InitInstance drives the run: it
 * sweeps old setup copies, then ReadSettings fills m_values through the Read* helpers, then the
 * page runs through the services, and finally CommandFor builds the command that is started. While
 * values are read and while the page is open, key store reports go to standard error and to the
 * page. The reporter holds a reference to local state, so it is reset before that state goes away.
 */
#include "launcher/CKalvornStartApp.h"

#include "foundation/core/KCText.h"
#include "launcher/KCSetupCopy.h"
#include "platform/KCKeyStore.h"
#include "platform/KCSafeSave.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <sys/wait.h>

namespace {

std::u16string SettingsKey()
{
    return std::u16string(KC_PRODUCT_KEY) + u"\\Settings";
}

// A text value of at most KC_SETTING_TEXT_MAX characters.
bool ReadText(std::u16string_view key, std::u16string_view name, std::u16string& out)
{
    KCKeyValue v;
    if (!KCKeyRead(KCKeyArea::User, key, name, v) || v.type != KCValueType::Text ||
        v.text.size() > KC_SETTING_TEXT_MAX)
        return false;
    out = v.text;
    return true;
}

bool ReadInt(std::u16string_view key, std::u16string_view name, int& out)
{
    KCKeyValue v;
    if (!KCKeyRead(KCKeyArea::User, key, name, v) || v.type != KCValueType::Int32)
        return false;
    out = v.number;
    return true;
}

// Unlike ReadText, no length limit applies here; a missing value or one that is not text gives an
// empty string.
std::string SettingText(std::u16string_view name)
{
    KCKeyValue v;
    if (!KCKeyRead(KCKeyArea::User, SettingsKey(), name, v) || v.type != KCValueType::Text)
        return {};
    return KCToUtf8(v.text);
}

std::string InFolder(const std::string& folder, const char* file)
{
    return folder + "/" + file;
}

}  // namespace

int KCHardwareId(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    // At most 256 bytes are read; gcount then trims the buffer to what the file gave, which is 0
    // when the file cannot be opened.
    std::string id(256, '\0');
    in.read(id.data(), static_cast<std::streamsize>(id.size()));
    id.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t first = id.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return 0;
    // Blanks are trimmed on both ends. A file of only blanks, or an empty one, has already
    // returned 0.
    id = id.substr(first, id.find_last_not_of(" \t\r\n") + 1 - first);
    // The loop is FNV-1a over the trimmed bytes.
    std::uint32_t h = 2166136261u;
    for (char c : id) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // The top bit is masked off so the result is never negative; for example, a hash of 0x80000001
    // becomes 1.
    return static_cast<int>(h & 0x7FFFFFFFu);
}

CKalvornStartApp::CKalvornStartApp(KCStartServices& services, KCProcessStarter& starter)
    : m_services(services), m_starter(starter)
{
}

int CKalvornStartApp::ReadLanguage()
{
    int code = 0;
    return ReadInt(SettingsKey(), u"Language", code) ? code : -1;
}

int CKalvornStartApp::ReadInstallDir(std::string& dir)
{
    std::u16string text;
    std::filesystem::path path;
    if (!ReadText(SettingsKey(), u"InstallDir", text) || !KCPathFromUtf16(text, path))
        return -1;
    // Only the stored value loses its trailing "/"; `path` was made from the untrimmed text, so
    // `dir` keeps it for this start.
    if (!text.empty() && text.back() == u'/')
        KCKeySetText(KCKeyArea::User, SettingsKey(), u"InstallDir", std::u16string_view(text).substr(0, text.size() - 1));
    dir = path.string();
    return 0;
}

int CKalvornStartApp::ReadUpdateCheck()
{
    int mode = 0;
    return ReadInt(KC_PRODUCT_KEY, u"UpdateCheck", mode) ? mode : -1;
}

int CKalvornStartApp::ReadVersion()
{
    std::u16string text;
    if (!ReadText(KC_PRODUCT_KEY, u"Version", text))
        return -1;
    m_values.version = KCToUtf8(text);
    return 0;
}

bool CKalvornStartApp::ReadCustomerData()
{
    m_values.hardware_id = KCHardwareId(m_machine_id_file);
    int customer = 0;
    if (!ReadInt(SettingsKey(), KC_SETTING_CUSTOMER, customer))
        return false;
    m_values.customer = customer;
    return true;
}

void CKalvornStartApp::ReadSettings()
{
    // What the key store reports meanwhile (a store set aside as unreadable, one that cannot be
    // saved) is shown on the page; standard error hears it too.
    std::vector<std::string> reports;
    KCKeyStoreSetReporter([&reports](const std::string& text) {
        std::fprintf(stderr, "kalvorn-start: %s\n", text.c_str());
        reports.push_back(text);
    });
    ReadValues();
    // The reporter captures `reports` by reference, so it must be cleared before this function
    // returns.
    KCKeyStoreSetReporter(nullptr);
    m_values.notice.clear();
    for (const std::string& text : reports)
        m_values.notice += (m_values.notice.empty() ? "" : "\r\n") + text;
}

void CKalvornStartApp::ReadValues()
{
    const int code = ReadLanguage();
    // A missing language falls back to code 0.
    m_values.lang = KCLangFromCode(code == -1 ? 0 : code);

    std::string dir;
    if (ReadInstallDir(dir) != 0)
        dir = KCProgramFolder();
    m_values.install_dir = dir;

    const int mode = ReadUpdateCheck();
    if (mode == -1) {
        m_values.update_mode = 0;
        m_values.check = 0;
        m_values.message = KCStartMessage(m_values.lang, 10);
    } else {
        m_values.update_mode = mode;
        m_values.check = mode;
        m_values.message.clear();
    }
    // These checks run in order, and a later failure overwrites the earlier message. A missing
    // version always disables the check and shows "?" as the version.
    if (ReadVersion() != 0) {
        m_values.version.assign(1, '?');
        m_values.check = 0;
        m_values.message = KCStartMessage(m_values.lang, 20);
    }
    // ReadCustomerData always sets hardware_id, even when it returns false. Its message replaces
    // an earlier one only while the check is still 1. For example, with UpdateCheck 1, a version
    // present and no customer number, check becomes 0 with message 30.
    if (!ReadCustomerData() && m_values.check == 1) {
        m_values.check = 0;
        m_values.message = KCStartMessage(m_values.lang, 30);
    }
    m_values.server = SettingText(KC_SETTING_UPDATE_SERVER);
    m_values.public_key = SettingText(KC_SETTING_UPDATE_KEY);
}

int CKalvornStartApp::GetPdfViewer(std::string& viewer)
{
    std::string out;
    int status = 0;
    // The desktop must report a default PDF application: exit status 0 and output that is not
    // blank. The application it names is not used; xdg-open opens the file instead.
    if (KCRunAndRead({"xdg-mime", "query", "default", "application/pdf"}, out, 4096, 5000, &status) != 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.find_first_not_of(" \t\r\n") == std::string::npos)
        return -1;
    viewer = "xdg-open";
    return 0;
}

int CKalvornStartApp::AskProjectFile(std::string& path)
{
    std::string chosen;
    if (!m_services.AskOpenFile(KCFileDialogTextsOf(m_values.lang), KC_PROJECT_EXTENSION, chosen) || chosen.empty())
        return -1;
    path = chosen;
    return 0;
}

std::vector<std::string> CKalvornStartApp::CommandFor(int choice)
{
    const std::string folder = m_values.install_dir.string();
    std::string viewer;
    std::string project;
    switch (choice) {
    case KC_CHOICE_OPEN_PROJECT:
        // An empty vector means there is nothing to start. This covers a cancelled project dialog,
        // a missing PDF viewer and an unknown choice.
        if (AskProjectFile(project) != 0)
            return {};
        return {InFolder(folder, KC_DESIGN_PROGRAM), project};
    case KC_CHOICE_STANDARD:
        return {InFolder(folder, KC_DESIGN_PROGRAM)};
    case KC_CHOICE_SPIRAL:
        return {InFolder(folder, KC_SPIRAL_PROGRAM)};
    case KC_CHOICE_MEASUREMENT:
        return {InFolder(folder, KC_MEASUREMENT_PROGRAM)};
    case KC_CHOICE_MANUAL:
    case KC_CHOICE_RAILING_GUIDE:
        if (GetPdfViewer(viewer) != 0)
            return {};
        return {viewer, KCManualPath(m_values, choice).string()};
    default:
        return {};
    }
}

int CKalvornStartApp::InitInstance()
{
    // private copies of setups whose waiter did not live to remove them
    KCSweepSetupCopies();
    ReadSettings();
    KCStartPage page(m_values, m_starter);
    // What the key store reports while the page is shown (a setting that cannot be stored) is
    // shown on the page too.
    KCKeyStoreSetReporter([&page](const std::string& text) {
        std::fprintf(stderr, "kalvorn-start: %s\n", text.c_str());
        // The reporter holds a reference to `page` and is cleared right after the dialog, before
        // `page` goes out of scope.
        page.AddNotice(text);
    });
    const bool ok = m_services.RunStartDialog(page);
    KCKeyStoreSetReporter(nullptr);
    // A page that ends the launcher decides the exit code, whatever the dialog returned.
    if (page.EndsLauncher()) {
        if (page.ExitCode() != 0)
            std::fprintf(stderr, "kalvorn-start: %s\n", page.LastError().c_str());
        return page.ExitCode();
    }
    if (!ok)
        return 0;
    const std::vector<std::string> argv = CommandFor(page.Choice());
    if (argv.empty())
        return 0;
    // Start returns an error number, which strerror turns into the message text.
    if (const int e = m_starter.Start(argv); e != 0) {
        std::fprintf(stderr, "kalvorn-start: %s cannot be started: %s\n", argv[0].c_str(), std::strerror(e));
        return 1;
    }
    return 0;
}
