#pragma once
// The update server: its address (a setting; the paths below are appended to it), the usage
// pings and the transfers of the update information and the setup program.

#include "launcher/KCHttp.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr const char* KC_PING_PATH = "/updatecheck/index.php";
inline constexpr const char* KC_UPDATE_INFO_PATH = "/download/kunden/update6.ini";
inline constexpr const char* KC_SETUP_PATH = "/download/kunden/kc6v21.exe";
inline constexpr const char* KC_SETUP_SIGNATURE_PATH = "/download/kunden/kc6v21.exe.sig";
// The setup's file name on the server, which its signature names.
inline constexpr const char* KC_SETUP_FILE_NAME = "kc6v21.exe";

// Program ids of the pings.
inline constexpr int KC_PING_FIRST_START = 1000;
inline constexpr int KC_PING_CUSTOMER_START = 1001;
inline constexpr int KC_PING_DOWNLOAD = 1002;

// Limits of the answers.
inline constexpr std::uint64_t KC_UPDATE_INFO_MAX = 64 * 1024;
inline constexpr std::uint64_t KC_SETUP_MAX = std::uint64_t{512} << 20;

class KCUpdateServer {
public:
    KCUpdateServer() = default;
    // `address` like "http://updates.example:8080"; a closing slash is dropped. Empty: no server,
    // every request fails without being sent.
    KCUpdateServer(std::string_view address, const KCHttpSettings& settings);

    bool Known() const { return !m_address.empty(); }
    const KCHttpSettings& Settings() const { return m_settings; }
    std::string Url(std::string_view path) const { return m_address + std::string(path); }

    // The ping's path and query: ".../index.php?prgid=1000&kdnum=500001&hwid=12&ver=6.0.4", the
    // version escaped.
    static std::string PingPath(int program_id, int customer, int hardware_id, std::string_view version);
    // Sends a ping; its answer is not read and a failure is ignored. `cancelled` (optional)
    // ends it early.
    void Ping(int program_id, int customer, int hardware_id, std::string_view version,
              const std::function<bool()>& cancelled = {}) const;
    // A GET of `path` (failing at once when there is no server).
    int Get(std::string_view path, KCHttpRequest request, std::string* error = nullptr) const;
    // The same with other transfer settings (the setup's download has no total time limit).
    int Get(std::string_view path, KCHttpRequest request, const KCHttpSettings& settings,
            std::string* error = nullptr) const;
    // Settings of the setup's download: no total time limit (the user cancels it), but a
    // transfer slower than 1 KiB a second for the low-speed time ends it.
    KCHttpSettings DownloadSettings() const;

private:
    std::string m_address;
    KCHttpSettings m_settings;
};
