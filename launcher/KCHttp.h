#pragma once
// HTTP GET over libcurl for the update check: the proxy of the environment, http and https
// only (also on redirects), an answer with a status of 400 or above is a failure, the answer's
// size is bounded, a connection that cannot be made is tried again, a transfer that stalls is
// given up by a low-speed limit, and the whole request (every attempt, every redirect) by a
// total time limit. A request can be cancelled from another thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct KCHttpSettings {
    long connect_timeout_ms = 1000;  // for each attempt to connect
    int connect_attempts = 3;        // tries of a connection that cannot be made
    long low_speed_bytes = 1;        // fewer bytes a second than this ...
    long low_speed_seconds = 30;     // ... for this long end the transfer
    long total_timeout_ms = 15000;   // the whole request at most this long; 0: no limit
};

// Why a request failed, for the user's message.
enum class KCHttpFailure {
    None,
    NoServer,     // no address to ask
    Connect,      // no connection could be made
    Timeout,      // the time limit or the low-speed limit ran out
    HttpStatus,   // the server answered with a status of 400 or above
    TooLong,      // the answer is longer than allowed
    Cancelled,    // the request was cancelled
    Local,        // the answer could not be kept
    Transfer,     // any other failure of the transfer
};

struct KCHttpRequest {
    std::string url;
    // Asks every cache on the way for a fresh copy.
    bool reload = false;
    // The most bytes the answer may have; a longer one fails the transfer.
    std::uint64_t max_bytes = 64 * 1024;
    // Takes each block of the answer; false ends the transfer (a failure then).
    std::function<bool(const char* data, std::size_t size)> sink;
    // Told once, before the first block (or at the end when there was none): the length the
    // answer announced, -1 when it announced none.
    std::function<void(std::int64_t length)> on_length;
    // Asked now and then while the request runs (also from libcurl's thread of this call);
    // true cancels it.
    std::function<bool()> cancelled;
    // When set: why the request failed (None on success) and the HTTP status of an error answer.
    KCHttpFailure* failure = nullptr;
    long* http_status = nullptr;
};

// Runs a GET. 0 on success, -1 on failure (`error`, optional, then says why).
int KCHttpGet(const KCHttpRequest& request, const KCHttpSettings& settings, std::string* error = nullptr);

// A query value with every byte but letters, digits and "-._~" written as %XX.
std::string KCUrlEscape(std::string_view value);
