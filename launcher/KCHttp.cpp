/*
 * Runs one HTTP GET through libcurl with retries, a shared deadline and a bounded answer size, and
 * escapes query values. KCHttpGet makes a fresh easy handle and a Transfer record for each
 * attempt. Write passes answer blocks to the request's sink, and Progress polls for cancellation
 * and the deadline. Both report through flags on Transfer, which KCHttpGet then maps to a
 * KCHttpFailure. The deadline is computed once, so every attempt draws on the same total time.
 */
#include "launcher/KCHttp.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace {

void GlobalInit()
{
    static std::once_flag once;
    // curl_global_init must run once per process, before any easy handle is made; call_once also
    // guards this when calls come from several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Holds the per-attempt state shared by the callbacks; its flags tell KCHttpGet why libcurl
// aborted.
struct Transfer {
    const KCHttpRequest* request = nullptr;
    std::uint64_t received = 0;
    bool length_told = false;
    bool too_long = false;
    bool sink_refused = false;
    bool cancelled = false;
    bool out_of_time = false;
    std::chrono::steady_clock::time_point deadline{};
    bool has_deadline = false;
    CURL* curl = nullptr;

    void TellLength()
    {
        if (length_told)
            return;
        length_told = true;
        if (!request->on_length)
            return;
        curl_off_t length = -1;
        // An unknown or unreadable length is reported as -1.
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
            length = -1;
        request->on_length(static_cast<std::int64_t>(length));
    }
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->TellLength();
    // Limit check before the sink, so the sink never sees bytes past max_bytes. Example: with
    // 65536 allowed, 65000 received and a block of 1000, the total is 66000 and the transfer
    // stops. Returning a count other than n makes libcurl abort the transfer.
    if (t->received + n > t->request->max_bytes) {
        t->too_long = true;
        return 0;
    }
    t->received += n;
    if (t->request->sink && !t->request->sink(data, n)) {
        t->sink_refused = true;
        return 0;
    }
    return n;
}

// Called by libcurl about once a second and after each block: cancels the transfer when the
// caller asks or the request's total time is used up (the time of every attempt counts).
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->request->cancelled && t->request->cancelled()) {
        t->cancelled = true;
        // A nonzero return aborts the transfer in libcurl.
        return 1;
    }
    if (t->has_deadline && std::chrono::steady_clock::now() >= t->deadline) {
        t->out_of_time = true;
        return 1;
    }
    return 0;
}

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

int KCHttpGet(const KCHttpRequest& request, const KCHttpSettings& settings, std::string* error)
{
    GlobalInit();
    std::string why;
    KCHttpFailure failure = KCHttpFailure::Transfer;
    long status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(settings.total_timeout_ms);
    const bool has_deadline = settings.total_timeout_ms > 0;
    // The lambda captures `status` by reference, so the HTTP status read in the loop is reported.
    auto tell = [&](KCHttpFailure f) {
        if (request.failure)
            *request.failure = f;
        if (request.http_status)
            *request.http_status = status;
    };
    // At least one attempt is always made.
    const int attempts = settings.connect_attempts > 0 ? settings.connect_attempts : 1;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
        if (!curl) {
            why = "libcurl could not be started";
            break;
        }
        std::unique_ptr<curl_slist, SlistFree> headers;
        if (request.reload) {
            curl_slist* l = curl_slist_append(nullptr, "Cache-Control: no-cache");
            // If the first append fails, `l` stays null and no headers are sent.
            if (l)
                l = curl_slist_append(l, "Pragma: no-cache");
            headers.reset(l);
        }
        Transfer t;
        t.request = &request;
        t.curl = curl.get();
        t.deadline = deadline;
        t.has_deadline = has_deadline;
        long left_ms = 0;
        if (has_deadline) {
            // Each attempt gets only the time left. Example: with 15000 ms in total and a first
            // attempt that used 4000 ms, the second may take 11000 ms.
            left_ms = static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count());
            if (left_ms <= 0) {
                why = "the time limit ran out";
                failure = KCHttpFailure::Timeout;
                break;
            }
        }
        char message[CURL_ERROR_SIZE] = {};
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        // NOSIGNAL keeps libcurl from using signals for timeouts, as needed when it runs off the
        // main thread.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, settings.connect_timeout_ms);
        if (has_deadline)
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, left_ms);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, settings.low_speed_bytes);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, settings.low_speed_seconds);
        // This lets libcurl refuse an answer whose announced length is already too large; Write
        // still checks the bytes that actually arrive.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
        if (headers)
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        const CURLcode rc = curl_easy_perform(c);
        if (rc == CURLE_OK) {
            // TellLength is called here as well, so on_length is called once even when the answer
            // had no body.
            t.TellLength();
            tell(KCHttpFailure::None);
            return 0;
        }
        // The text from libcurl's error buffer is preferred over the generic text for the code.
        why = message[0] ? message : curl_easy_strerror(rc);
        failure = KCHttpFailure::Transfer;
        // Flags set by the callbacks are checked first, because each of them makes libcurl report
        // only a generic abort or write error.
        if (t.too_long || rc == CURLE_FILESIZE_EXCEEDED) {
            why = "the answer is longer than " + std::to_string(request.max_bytes) + " bytes";
            failure = KCHttpFailure::TooLong;
        } else if (t.sink_refused) {
            why = "the answer could not be kept";
            failure = KCHttpFailure::Local;
        } else if (t.cancelled) {
            why = "cancelled";
            failure = KCHttpFailure::Cancelled;
        } else if (t.out_of_time || rc == CURLE_OPERATION_TIMEDOUT) {
            why = t.out_of_time ? "the time limit ran out" : why;
            failure = KCHttpFailure::Timeout;
        } else if (rc == CURLE_HTTP_RETURNED_ERROR) {
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
            failure = KCHttpFailure::HttpStatus;
        } else if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_COULDNT_RESOLVE_HOST ||
                   rc == CURLE_COULDNT_RESOLVE_PROXY) {
            failure = KCHttpFailure::Connect;
        }
        // Only a connection that could not be made is tried again.
        curl_off_t connected = 0;
        curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connected);
        // An attempt is retried only when it never connected: the connection was refused, or the
        // time ran out while connect time was still 0. A host that cannot be resolved is marked
        // Connect but is not retried.
        const bool no_connection = !t.cancelled && !t.out_of_time &&
                                   (rc == CURLE_COULDNT_CONNECT || (rc == CURLE_OPERATION_TIMEDOUT && connected == 0));
        if (no_connection)
            failure = KCHttpFailure::Connect;
        if (!no_connection)
            break;
    }
    // After the last attempt, `why` and `failure` are those of the final try. If no handle could
    // be made, `failure` stays Transfer.
    if (error)
        *error = why;
    tell(failure);
    return -1;
}

std::string KCUrlEscape(std::string_view value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Each escaped byte is written as two uppercase hex digits; for example, a space
            // (0x20) becomes "%20". Every byte of a multi-byte UTF-8 character is escaped
            // separately.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
