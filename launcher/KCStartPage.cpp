/*
 * Runs the start page's logic apart from its window. A refresh decides which pings and whether an
 * update check to send, and hands that network work to Host::RunBeside. The work collects its
 * answer into a Fetched without touching members; the done callback, on the window's thread,
 * copies it in with Take and acts on it in ApplyCheck, which opens the update offer for a newer
 * version. m_stop is the only state the worker reads while the window runs, and it ends pings and
 * requests early.
 */
#include "launcher/KCStartPage.h"

#include "launcher/KCIniFile.h"
#include "launcher/KCUpdateMessages.h"
#include "launcher/KCVersion.h"
#include "platform/KCKeyStore.h"
#include "platform/KCSafeSave.h"

#include <memory>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInfoSection = "KALVORN 5";
// These caps are passed to KCServerText for the offered version and for each readme line.
constexpr std::size_t kVersionChars = 255;
constexpr std::size_t kReadmeChars = 128;

}  // namespace

KCStartPage::KCStartPage(const KCStartValues& values, KCProcessStarter& starter)
    : m_values(values), m_starter(starter), m_server(values.server, values.http), m_message(values.message),
      m_notes(values.notice)
{
}

void KCStartPage::OnInitDialog(Host& host)
{
    m_choice = 0;
    RefreshPage(host);
}

void KCStartPage::RefreshPage(Host& host)
{
    std::vector<int> pings;
    // On a first start (mode 2) the mode is switched to 1 and stored, so later starts send no
    // first-start ping. A store failure is noted, but the ping is still sent.
    if (m_values.update_mode == 2) {
        m_values.update_mode = 1;
        if (WriteUpdateCheck() != 0)
            AddNotice(KCKeyStoreLastError());  // the setting could not be stored: say why
        pings.push_back(KC_PING_FIRST_START);
    }
    if (m_values.customer > 500000)
        pings.push_back(KC_PING_CUSTOMER_START);
    const bool check = m_values.check == 1;
    // With nothing to send, m_checking stays false and no work is handed to the host.
    if (pings.empty() && !check)
        return;
    m_checking = true;
    // the worker's result, taken over on the window's thread
    auto result = std::make_shared<Fetched>();
    host.RunBeside(
        [this, pings, check, result] {
            for (const int id : pings)
                m_server.Ping(id, m_values.customer, m_values.hardware_id, m_values.version, [this] { return m_stop.load(); });
            if (check)
                *result = Fetch();
        },
        [this, check, result, &host] {
            // Checking is cleared even when only pings ran; without a check, the message and notes
            // stay as they were.
            m_checking = false;
            if (!check)
                return;
            Take(*result);
            ApplyCheck(result->result, host);
        });
}

void KCStartPage::ApplyCheck(int result, Host& host)
{
    switch (result) {
    case 1: {
        m_message = KCNewerVersionText(m_values.lang, m_offered);
        KCUpdateOfferData data;
        data.lang = m_values.lang;
        data.offered = m_offered;
        data.installed = m_values.version;
        data.install_dir = m_values.install_dir;
        data.customer = m_values.customer;
        data.hardware_id = m_values.hardware_id;
        data.public_key = m_values.public_key;
        KCUpdateOffer offer(data, m_server, m_starter);
        offer.OnInitDialog();
        // When Stop has already been called, the offer is still made but its dialog is skipped.
        if (!m_stop)
            host.RunUpdateDialog(offer);
        if (offer.EndsLauncher()) {
            m_ends_launcher = true;
            m_exit_code = offer.ExitCode();
            m_error = offer.LastError();
        }
        break;
    }
    case 0:
        m_message = KCUpToDateText(m_values.lang);
        break;
    default:
        m_message = KCCheckErrorText(m_values.lang);
        // the notes field tells why
        m_notes = m_failure;
        break;
    }
}

bool KCStartPage::Choose(int choice)
{
    const fs::path document = KCManualPath(m_values, choice);
    std::error_code ec;
    // An empty path, meaning a choice that is not a manual, skips the file test and is always
    // accepted. A file-system error counts as not installed.
    if (!document.empty() && !fs::is_regular_file(document, ec)) {
        m_notes = choice == KC_CHOICE_MANUAL ? "Das Handbuch ist nicht installiert."
                                             : "Die Kurzanleitung Geländermodul ist nicht installiert.";
        return false;
    }
    m_choice = choice;
    return true;
}

fs::path KCManualPath(const KCStartValues& values, int choice)
{
    switch (choice) {
    case KC_CHOICE_MANUAL:
        return values.install_dir / (values.lang == KCLang::German ? KC_MANUAL_DE : KC_MANUAL_EN);
    case KC_CHOICE_RAILING_GUIDE:
        return values.install_dir / KC_RAILING_GUIDE;
    default:
        return {};
    }
}

int KCStartPage::OnUpdateCheckBox(bool ticked, Host& host)
{
    m_values.update_mode = ticked ? 1 : 0;
    const int written = WriteUpdateCheck();
    if (written != 0)
        AddNotice(KCKeyStoreLastError());  // the setting could not be stored: say why
    // Ticking the box runs a refresh, but that refresh checks only when this start's check value
    // is 1.
    if (ticked)
        RefreshPage(host);
    return written;
}

int KCStartPage::StoreUpdateMode(bool ticked)
{
    m_values.update_mode = ticked ? 1 : 0;
    const int written = WriteUpdateCheck();
    if (written != 0)
        AddNotice(KCKeyStoreLastError());  // the setting could not be stored: say why
    return written;
}

void KCStartPage::AddNotice(const std::string& text)
{
    // The duplicate test is a substring test: with the notes "A\r\nB", adding "B" changes nothing.
    if (text.empty() || m_notes.find(text) != std::string::npos)
        return;
    m_notes += (m_notes.empty() ? "" : "\r\n") + text;
}

int KCStartPage::WriteUpdateCheck()
{
    return KCKeySetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", m_values.update_mode) == 1 ? 0 : -1;
}

// This is the same fetch done on the caller's thread, without ApplyCheck and so without any
// dialog.
int KCStartPage::FetchUpdateInfo()
{
    const Fetched f = Fetch();
    Take(f);
    return f.result;
}

void KCStartPage::Take(const Fetched& f)
{
    m_offered = f.offered;
    m_notes = f.notes;
    m_failure = f.failure;
    // An earlier error is kept when this fetch reports none.
    if (!f.error.empty())
        m_error = f.error;
}

KCStartPage::Fetched KCStartPage::Fetch() const
{
    Fetched out;
    if (!m_server.Known()) {
        out.failure = KCHttpFailureText(KCHttpFailure::NoServer, 0);
        return out;
    }
    // The answer goes into a private folder that is removed again, whatever happens.
    const fs::path folder = KCMakePrivateFolder("kalvorn-update-");
    if (folder.empty()) {
        out.failure = KC_MSG_NOT_SAVED;
        return out;
    }
    const fs::path file = folder / "update6.ini";
    KCIniFile ini;
    bool read = false;
    KCHttpFailure failure = KCHttpFailure::Local;
    long status = 0;
    // The file is created new in the fresh folder, never through a link, and readable only by this
    // user.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        KCHttpRequest request;
        request.reload = true;
        request.max_bytes = KC_UPDATE_INFO_MAX;
        request.sink = [fd](const char* data, std::size_t size) { return KCWriteAll(fd, data, size); };
        request.cancelled = [this] { return m_stop.load(); };
        request.failure = &failure;
        request.http_status = &status;
        const int got = m_server.Get(KC_UPDATE_INFO_PATH, std::move(request), &out.error);
        const bool closed = ::close(fd) == 0;
        // When Get fails, failure holds what the request stored, or Local if nothing was stored. A
        // failed close turns a good download into Local.
        if (got == 0)
            failure = closed ? KCHttpFailure::None : KCHttpFailure::Local;
        read = got == 0 && closed && ini.Load(file);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!read) {
        // A body that arrived but did not load as an ini file is reported as invalid information.
        out.failure = failure == KCHttpFailure::None ? std::string(KC_MSG_INFO_INVALID) : KCHttpFailureText(failure, status);
        return out;
    }

    // The default "?" is no version, so a missing key ends as invalid information.
    const std::string offered = KCServerText(ini.Get(kInfoSection, "Version", "?"), m_values.lang, kVersionChars);
    if (!KCIsVersion(offered) || !KCIsVersion(m_values.version)) {
        out.failure = KC_MSG_INFO_INVALID;
        return out;
    }
    out.offered = offered;
    // An equal or older offer gives 0, but the offered version is still kept.
    if (KCCompareVersions(offered, m_values.version) <= 0) {
        out.result = 0;
        return out;
    }
    // The notes hold Readme1 to Readme9, each on its own line, with one empty line after the
    // first. Missing entries give empty lines.
    for (int k = 1; k <= 9; ++k) {
        if (k > 1)
            out.notes += "\r\n";
        out.notes += KCServerText(ini.Get(kInfoSection, "Readme" + std::to_string(k), ""), m_values.lang, kReadmeChars);
        if (k == 1)
            out.notes += "\r\n";
    }
    out.result = 1;
    return out;
}
