#include "launcher/KCUpdateServer.h"

KCUpdateServer::KCUpdateServer(std::string_view address, const KCHttpSettings& settings)
    : m_address(address), m_settings(settings)
{
    while (!m_address.empty() && m_address.back() == '/')
        m_address.pop_back();
}

std::string KCUpdateServer::PingPath(int program_id, int customer, int hardware_id, std::string_view version)
{
    return std::string(KC_PING_PATH) + "?prgid=" + std::to_string(program_id) + "&kdnum=" + std::to_string(customer) +
           "&hwid=" + std::to_string(hardware_id) + "&ver=" + KCUrlEscape(version);
}

void KCUpdateServer::Ping(int program_id, int customer, int hardware_id, std::string_view version) const
{
    KCHttpRequest request;
    // the answer is not read: the transfer ends with its first block
    request.sink = [](const char*, std::size_t) { return false; };
    Get(PingPath(program_id, customer, hardware_id, version), std::move(request));
}

int KCUpdateServer::Get(std::string_view path, KCHttpRequest request, std::string* error) const
{
    if (!Known()) {
        if (error)
            *error = "no update server is set";
        return -1;
    }
    request.url = Url(path);
    return KCHttpGet(request, m_settings, error);
}
