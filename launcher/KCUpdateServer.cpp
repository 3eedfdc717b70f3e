/*
 * Builds the update server's request URLs by appending a path to the stored address, and sends
 * each GET through KCHttpGet with either the server's own settings or a copy adjusted for the
 * setup's download. A server without an address answers every request with -1 before any URL is
 * built, filling the error text and the failure kind only where the caller passed somewhere to put
 * them.
 */
#include "launcher/KCUpdateServer.h"

KCUpdateServer::KCUpdateServer(std::string_view address, const KCHttpSettings& settings)
    : m_address(address), m_settings(settings)
{
    while (!m_address.empty() && m_address.back() == '/')
        m_address.pop_back();
}

std::string KCUpdateServer::PingPath(int program_id, int customer, int hardware_id, std::string_view version)
{
    // Only the version is escaped; the three numbers come from std::to_string and hold nothing but
    // digits and a minus sign.
    return std::string(KC_PING_PATH) + "?prgid=" + std::to_string(program_id) + "&kdnum=" + std::to_string(customer) +
           "&hwid=" + std::to_string(hardware_id) + "&ver=" + KCUrlEscape(version);
}

void KCUpdateServer::Ping(int program_id, int customer, int hardware_id, std::string_view version,
                          const std::function<bool()>& cancelled) const
{
    KCHttpRequest request;
    request.cancelled = cancelled;
    // the answer is not read: the transfer ends with its first block
    request.sink = [](const char*, std::size_t) { return false; };
    Get(PingPath(program_id, customer, hardware_id, version), std::move(request));
}

int KCUpdateServer::Get(std::string_view path, KCHttpRequest request, std::string* error) const
{
    return Get(path, std::move(request), m_settings, error);
}

KCHttpSettings KCUpdateServer::DownloadSettings() const
{
    KCHttpSettings s = m_settings;
    s.total_timeout_ms = 0;
    // A slower floor is raised to 1024 while a stricter one is kept, so a setting of 4096 stays
    // 4096 and one of 200 becomes 1024.
    if (s.low_speed_bytes < 1024)
        s.low_speed_bytes = 1024;
    return s;
}

int KCUpdateServer::Get(std::string_view path, KCHttpRequest request, const KCHttpSettings& settings,
                        std::string* error) const
{
    // Checked before the URL is built, so an unknown server never produces a URL that is only a
    // path.
    if (!Known()) {
        if (error)
            *error = "no update server is set";
        if (request.failure)
            *request.failure = KCHttpFailure::NoServer;
        return -1;
    }
    request.url = Url(path);
    return KCHttpGet(request, settings, error);
}
