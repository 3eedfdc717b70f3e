#include "launcher/KCHttp.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const KCHttpRequest* request = nullptr;
    std::uint64_t received = 0;
    bool length_told = false;
    bool too_long = false;
    bool sink_refused = false;
    CURL* curl = nullptr;

    void TellLength()
    {
        if (length_told)
            return;
        length_told = true;
        if (!request->on_length)
            return;
        curl_off_t length = -1;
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
            if (l)
                l = curl_slist_append(l, "Pragma: no-cache");
            headers.reset(l);
        }
        Transfer t;
        t.request = &request;
        t.curl = curl.get();
        char message[CURL_ERROR_SIZE] = {};
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, settings.connect_timeout_ms);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, settings.low_speed_bytes);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, settings.low_speed_seconds);
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Write);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
        if (headers)
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        const CURLcode rc = curl_easy_perform(c);
        if (rc == CURLE_OK) {
            t.TellLength();
            return 0;
        }
        why = message[0] ? message : curl_easy_strerror(rc);
        if (t.too_long || rc == CURLE_FILESIZE_EXCEEDED)
            why = "the answer is longer than " + std::to_string(request.max_bytes) + " bytes";
        else if (t.sink_refused)
            why = "the answer could not be kept";
        // Only a connection that could not be made is tried again.
        curl_off_t connected = 0;
        curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connected);
        const bool no_connection =
            rc == CURLE_COULDNT_CONNECT || (rc == CURLE_OPERATION_TIMEDOUT && connected == 0);
        if (!no_connection)
            break;
    }
    if (error)
        *error = why;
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
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
