#include "launcher/KCStartPage.h"

#include "launcher/KCIniFile.h"
#include "launcher/KCVersion.h"
#include "platform/KCKeyStore.h"
#include "platform/KCSafeSave.h"

#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInfoSection = "KALVORN 5";
constexpr std::size_t kVersionChars = 255;
constexpr std::size_t kReadmeChars = 128;

}  // namespace

KCStartPage::KCStartPage(const KCStartValues& values, KCProcessStarter& starter)
    : m_values(values), m_starter(starter), m_server(values.server, values.http), m_message(values.message)
{
}

void KCStartPage::OnInitDialog(Host& host)
{
    m_choice = 0;
    RefreshPage(host);
}

void KCStartPage::RefreshPage(Host& host)
{
    if (m_values.update_mode == 2) {
        m_values.update_mode = 1;
        WriteUpdateCheck();
        m_server.Ping(KC_PING_FIRST_START, m_values.customer, m_values.hardware_id, m_values.version);
    }
    if (m_values.customer > 500000)
        m_server.Ping(KC_PING_CUSTOMER_START, m_values.customer, m_values.hardware_id, m_values.version);
    if (m_values.check != 1)
        return;
    switch (FetchUpdateInfo()) {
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
        break;
    }
}

int KCStartPage::OnUpdateCheckBox(bool ticked, Host& host)
{
    m_values.update_mode = ticked ? 1 : 0;
    const int written = WriteUpdateCheck();
    if (ticked)
        RefreshPage(host);
    return written;
}

int KCStartPage::WriteUpdateCheck()
{
    return KCKeySetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", m_values.update_mode) == 1 ? 0 : -1;
}

int KCStartPage::FetchUpdateInfo()
{
    m_offered.clear();
    m_notes.clear();
    if (!m_server.Known())
        return -1;
    // The answer goes into a private folder that is removed again, whatever happens.
    const fs::path folder = KCMakePrivateFolder("kalvorn-update-");
    if (folder.empty())
        return -1;
    const fs::path file = folder / "update6.ini";
    KCIniFile ini;
    bool read = false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        KCHttpRequest request;
        request.reload = true;
        request.max_bytes = KC_UPDATE_INFO_MAX;
        request.sink = [fd](const char* data, std::size_t size) { return KCWriteAll(fd, data, size); };
        const int got = m_server.Get(KC_UPDATE_INFO_PATH, std::move(request), &m_error);
        const bool closed = ::close(fd) == 0;
        read = got == 0 && closed && ini.Load(file);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!read)
        return -1;

    const std::string offered = KCServerText(ini.Get(kInfoSection, "Version", "?"), m_values.lang, kVersionChars);
    if (!KCIsVersion(offered) || !KCIsVersion(m_values.version))
        return -1;
    m_offered = offered;
    if (KCCompareVersions(m_offered, m_values.version) <= 0)
        return 0;
    for (int k = 1; k <= 9; ++k) {
        if (k > 1)
            m_notes += "\r\n";
        m_notes += KCServerText(ini.Get(kInfoSection, "Readme" + std::to_string(k), ""), m_values.lang, kReadmeChars);
        if (k == 1)
            m_notes += "\r\n";
    }
    return 1;
}
