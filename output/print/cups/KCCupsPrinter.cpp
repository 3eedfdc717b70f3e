/*
 * Serves a CUPS scheduler's queues as a printer backend through the CUPS and IPP client calls.
 * Each question opens its own connection through Connect, sends one IPP request and reads the
 * response; unique_ptr wrappers free both on every return path. QueryQueue is the core the page
 * set-up methods build on: it fetches a queue's attributes and turns its media into the program's
 * paper ids with per-paper borders. CreateDC builds a CupsPrintDC that draws the pages into a PDF
 * and, on Deliver, passes it to SubmitJob as one job, whose id is kept in the mutable m_last_job.
 */
#include "output/print/cups/KCCupsPrinter.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"

namespace {

// Closes the connection when its owning pointer goes out of scope, so no early return leaks it.
struct HttpCloser {
    void operator()(http_t* h) const { httpClose(h); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

// Deletes the IPP response the same way; requests are not wrapped, since cupsDoRequest takes them
// over.
struct IppDeleter {
    void operator()(ipp_t* p) const { ippDelete(p); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// A connection that gives up when the scheduler is silent for longer than the time limit.
Http Connect(const std::string& server, double timeout)
{
    // An empty server falls back to cupsServer(). A host that is not a socket path and has a colon
    // outside a bracketed address is split into host and port, e.g. "host:8631" gives host "host"
    // and port 8631; with ']' present the default IPP port stays. A port that atoi reads as 0 or
    // less yields null.
    std::string host = server.empty() ? std::string(cupsServer()) : server;
    int port = ippPort();
    if (!host.empty() && host[0] != '/') {
        const std::size_t colon = host.rfind(':');
        if (colon != std::string::npos && host.find(']') == std::string::npos) {
            port = std::atoi(host.c_str() + colon + 1);
            host.resize(colon);
        }
    }
    if (host.empty() || port <= 0)
        return nullptr;
    // The timeout is given in milliseconds, e.g. 10 s becomes 10000. The timeout callback returns
    // 0, which makes CUPS give up on a silent scheduler instead of waiting again.
    http_t* h = httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             static_cast<int>(timeout * 1000.0), nullptr);
    if (h)
        httpSetTimeout(h, timeout, [](http_t*, void*) { return 0; }, nullptr);
    return Http(h);
}

// A missing response counts as failed, as does any status above IPP_STATUS_OK_EVENTS_COMPLETE, the
// last of the successful codes.
bool Failed(const ipp_t* response)
{
    return !response || ippGetStatusCode(const_cast<ipp_t*>(response)) > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Builds an ipp URI of the queue on localhost at the default IPP port, with all characters
// encoded; an empty result, which QueryQueue treats as an unknown queue, when assembling fails.
std::string QueueUri(const std::string& queue)
{
    char uri[HTTP_MAX_URI];
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", queue.c_str()) != HTTP_URI_STATUS_OK)
        return {};
    return uri;
}

// -1 for a missing collection or attribute, which the callers' checks for values at or below 0
// reject.
int IntIn(ipp_t* collection, const char* name)
{
    ipp_attribute_t* a = collection ? ippFindAttribute(collection, name, IPP_TAG_INTEGER) : nullptr;
    return a ? ippGetInteger(a, 0) : -1;
}

// Paper id and borders of one media-col value; false when its size is none of ours.
bool ReadMediaCol(ipp_t* col, int& paper, KCPaperMargins& margins)
{
    ipp_attribute_t* size = col ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* sc = size ? ippGetCollection(size, 0) : nullptr;
    const int x = IntIn(sc, "x-dimension"), y = IntIn(sc, "y-dimension");
    if (x <= 0 || y <= 0)
        return false;
    // IPP media sizes are in hundredths of a millimetre, so 21000 x 29700 becomes 210 x 297; a
    // paper id of 0 means no known paper matches.
    paper = KCPaperFromSize(x / 100.0, y / 100.0, 1.0);
    if (paper == 0)
        return false;
    // Missing margins read as -1 and are clamped to 0; larger values are capped at 10000.
    auto margin = [&](const char* name) { return std::clamp(IntIn(col, name), 0, 10000); };
    margins = KCPaperMargins{margin("media-left-margin"), margin("media-top-margin"), margin("media-right-margin"),
                             margin("media-bottom-margin")};
    return true;
}

// The device context of a queue: the pages are drawn into a PDF, which becomes one job.
class CupsPrintDC : public KCPdfPrintDC {
public:
    CupsPrintDC(const KCCupsBackend& backend, std::u16string queue, const KCDevMode& mode, const KCPaperMargins& margins)
        : KCPdfPrintDC(mode, margins), m_backend(backend), m_queue(std::move(queue)), m_paper(mode.m_paper_id)
    {
    }

protected:
    // An untitled document gets a fixed job title; success means SubmitJob returned a positive job
    // id.
    int Deliver(const std::vector<unsigned char>& pdf) override
    {
        const std::u16string title = DocName().empty() ? std::u16string(u"Kalvorn6") : DocName();
        return m_backend.SubmitJob(m_queue, title, KCGetPaperPwgName(m_paper), pdf) > 0 ? 1 : 0;
    }

private:
    const KCCupsBackend& m_backend;
    std::u16string m_queue;
    int m_paper;
};

}  // namespace

// Rejects control bytes, blanks, DEL and characters with a role in URIs or quoting; bytes from
// 0x80 up pass, so UTF-8 names are accepted. "My Printer" fails on its blank.
bool KCIsValidQueueName(std::string_view name)
{
    if (name.empty() || name.size() > 127)
        return false;
    for (unsigned char c : name)
        if (c <= 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '#' || c == '?' || c == '\'' || c == '"')
            return false;
    return true;
}

// A timeout of zero or less is replaced by 10 seconds.
KCCupsBackend::KCCupsBackend(std::string server, double timeout_seconds)
    : m_server(std::move(server)), m_timeout(timeout_seconds > 0.0 ? timeout_seconds : 10.0)
{
}

// Only printer names are requested. Invalid names and the PDF printer's name are dropped.
// DefaultQueue opens a second connection; std::rotate moves the default to the front and keeps the
// rest in order, e.g. [A, B, C] with default C becomes [C, A, B]. A failed request gives an empty
// list.
std::vector<std::u16string> KCCupsBackend::ListQueues() const
{
    std::vector<std::u16string> names;
    Http http = Connect(m_server, m_timeout);
    if (!http)
        return names;
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    Ipp response(cupsDoRequest(http.get(), request, "/"));
    if (Failed(response.get()))
        return names;
    // The response holds one attribute group per printer, so every attribute is walked and only
    // the printer-name values are kept.
    for (ipp_attribute_t* a = ippFirstAttribute(response.get()); a; a = ippNextAttribute(response.get())) {
        const char* attr_name = ippGetName(a);
        if (!attr_name || std::string_view(attr_name) != "printer-name" || ippGetValueTag(a) != IPP_TAG_NAME)
            continue;
        const char* value = ippGetString(a, 0, nullptr);
        if (value && KCIsValidQueueName(value) && KCFromUtf8(value) != KC_PDF_PRINTER_NAME)
            names.push_back(KCFromUtf8(value));
    }
    const std::u16string def = DefaultQueue();
    auto it = std::find(names.begin(), names.end(), def);
    if (it != names.end())
        std::rotate(names.begin(), it, it + 1);
    return names;
}

std::u16string KCCupsBackend::DefaultQueue() const
{
    Http http = Connect(m_server, m_timeout);
    if (!http)
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    Ipp response(cupsDoRequest(http.get(), request, "/"));
    if (Failed(response.get()))
        return {};
    ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
    const char* value = a ? ippGetString(a, 0, nullptr) : nullptr;
    return value && KCIsValidQueueName(value) ? KCFromUtf8(value) : std::u16string();
}

// The answer counts only if the printer-name it returns equals the queue asked for; info is
// written only on success, so a failed query leaves it unchanged.
int KCCupsBackend::QueryQueue(std::u16string_view name, KCCupsQueueInfo& info) const
{
    const std::string queue = KCToUtf8(name);
    // a queue of the PDF-file printer's name never stands in for it
    if (!KCIsValidQueueName(queue) || name == KC_PDF_PRINTER_NAME)
        return 0;
    const std::string uri = QueueUri(queue);
    Http http = uri.empty() ? nullptr : Connect(m_server, m_timeout);
    if (!http)
        return 0;
    static const char* const kAttrs[] = {"printer-name", "printer-uri-supported", "printer-is-accepting-jobs",
                                         "media-default", "media-supported", "media-col-default",
                                         "media-col-database", "orientation-requested-default"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttrs)), nullptr, kAttrs);
    Ipp response(cupsDoRequest(http.get(), request, "/"));
    if (Failed(response.get()))
        return 0;
    ipp_t* r = response.get();
    ipp_attribute_t* a = ippFindAttribute(r, "printer-name", IPP_TAG_NAME);
    const char* got = a ? ippGetString(a, 0, nullptr) : nullptr;
    if (!got || queue != got)
        return 0;

    KCCupsQueueInfo out;
    out.m_name = std::u16string(name);
    if ((a = ippFindAttribute(r, "printer-uri-supported", IPP_TAG_URI)))
        out.m_uri = KCFromUtf8(ippGetString(a, 0, nullptr));
    if ((a = ippFindAttribute(r, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)))
        out.m_accepting = ippGetBoolean(a, 0) != 0;
    if ((a = ippFindAttribute(r, "orientation-requested-default", IPP_TAG_ENUM)))
        out.m_default_orientation = ippGetInteger(a, 0) == IPP_ORIENT_LANDSCAPE ? 2 : 1;

    // the borders of each paper the queue describes
    std::vector<std::pair<int, KCPaperMargins>> described;
    // Only the first database entry for each paper id is kept; later entries of the same size do
    // not change its borders.
    if ((a = ippFindAttribute(r, "media-col-database", IPP_TAG_BEGIN_COLLECTION))) {
        for (int i = 0; i < ippGetCount(a); ++i) {
            int paper = 0;
            KCPaperMargins m;
            if (ReadMediaCol(ippGetCollection(a, i), paper, m) &&
                std::none_of(described.begin(), described.end(), [&](const auto& d) { return d.first == paper; }))
                described.emplace_back(paper, m);
        }
    }
    int default_col_paper = 0;
    KCPaperMargins default_col_margins;
    if ((a = ippFindAttribute(r, "media-col-default", IPP_TAG_BEGIN_COLLECTION)))
        ReadMediaCol(ippGetCollection(a, 0), default_col_paper, default_col_margins);

    // media-supported decides which papers the queue offers, in its order and each once. Borders
    // come from media-col-database, else from media-col-default when it is the same paper, else
    // KCPaperMargins's default.
    if ((a = ippFindAttribute(r, "media-supported", IPP_TAG_ZERO))) {
        for (int i = 0; i < ippGetCount(a); ++i) {
            const char* media = ippGetString(a, i, nullptr);
            const int paper = media ? KCPaperFromPwgName(media) : 0;
            if (paper == 0 || std::find(out.m_papers.begin(), out.m_papers.end(), paper) != out.m_papers.end())
                continue;
            KCPaperMargins m;
            auto d = std::find_if(described.begin(), described.end(), [&](const auto& e) { return e.first == paper; });
            if (d != described.end())
                m = d->second;
            else if (paper == default_col_paper)
                m = default_col_margins;
            out.m_papers.push_back(paper);
            out.m_margins.push_back(m);
        }
    }
    if ((a = ippFindAttribute(r, "media-default", IPP_TAG_ZERO))) {
        const char* media = ippGetString(a, 0, nullptr);
        out.m_default_paper = media ? KCPaperFromPwgName(media) : 0;
    }
    // When media-default is missing or unknown, the paper of media-col-default is used, which may
    // itself be 0.
    if (out.m_default_paper == 0)
        out.m_default_paper = default_col_paper;
    info = std::move(out);
    return 1;
}

void KCCupsBackend::EnumPrinters(std::vector<std::u16string>& names) const
{
    // Appends to the caller's list without clearing it.
    for (std::u16string& n : ListQueues())
        names.push_back(std::move(n));
}

int KCCupsBackend::HasPrinter(std::u16string_view name) const
{
    KCCupsQueueInfo info;
    return QueryQueue(name, info);
}

int KCCupsBackend::GetDefaultDevMode(std::u16string_view name, KCDevMode& mode) const
{
    KCCupsQueueInfo info;
    if (!QueryQueue(name, info))
        return 0;
    mode = KCDevMode();
    // The default paper is preferred, else the queue's first paper; with neither, KCDevMode's own
    // paper stays. The resolution is fixed at 300.
    if (info.m_default_paper != 0)
        mode.m_paper_id = static_cast<std::int16_t>(info.m_default_paper);
    else if (!info.m_papers.empty())
        mode.m_paper_id = static_cast<std::int16_t>(info.m_papers.front());
    mode.m_orientation = static_cast<std::int16_t>(info.m_default_orientation);
    mode.m_resolution = 300;
    return 1;
}

std::u16string KCCupsBackend::GetPortName(std::u16string_view name) const
{
    KCCupsQueueInfo info;
    return QueryQueue(name, info) ? info.m_uri : std::u16string();
}

// -1 when the queue cannot be queried; the names follow the same order as GetPaperIds, and the
// port argument is not used.
int KCCupsBackend::GetPaperNames(std::u16string_view device, std::u16string_view, std::vector<std::u16string>& names) const
{
    KCCupsQueueInfo info;
    if (!QueryQueue(device, info))
        return -1;
    names.clear();
    for (int paper : info.m_papers)
        names.emplace_back(KCGetPaperName(paper));
    return static_cast<int>(names.size());
}

int KCCupsBackend::GetPaperIds(std::u16string_view device, std::u16string_view, std::vector<std::uint16_t>& ids) const
{
    KCCupsQueueInfo info;
    if (!QueryQueue(device, info))
        return -1;
    ids.assign(info.m_papers.begin(), info.m_papers.end());
    return static_cast<int>(ids.size());
}

// Without a mode the queue's defaults are read, which queries the scheduler a second time; the
// resolution is forced to 300 either way. A paper the queue does not list gets default borders.
// The DC keeps a reference to this backend, so the backend must outlive it.
std::unique_ptr<KCPrintDC> KCCupsBackend::CreateDC(std::u16string_view name, const KCDevMode* mode, const std::string&) const
{
    KCCupsQueueInfo info;
    if (!QueryQueue(name, info))
        return nullptr;
    KCDevMode settings;
    if (mode)
        settings = *mode;
    else
        GetDefaultDevMode(name, settings);
    settings.m_resolution = 300;
    if (!KCGetPaperSize(settings.m_paper_id, nullptr, nullptr))
        return nullptr;  // a paper the program cannot draw
    KCPaperMargins margins;
    auto it = std::find(info.m_papers.begin(), info.m_papers.end(), settings.m_paper_id);
    if (it != info.m_papers.end())
        margins = info.m_margins[static_cast<std::size_t>(it - info.m_papers.begin())];
    auto dc = std::make_unique<CupsPrintDC>(*this, std::u16string(name), settings, margins);
    if (!dc->Ok())
        return nullptr;
    return dc;
}

// The job is created with the paper as its media option, then the PDF is sent as the job's only
// and last document and finished. Any failure after the job exists cancels it, and each failure
// adds the scheduler's last error text to the error list. m_last_job changes only when a job is
// accepted.
int KCCupsBackend::SubmitJob(std::u16string_view queue, std::u16string_view title, const char* media,
                             const std::vector<unsigned char>& pdf) const
{
    const std::string q = KCToUtf8(queue);
    std::string t = KCToUtf8(title);
    if (!KCIsValidQueueName(q) || pdf.empty())
        return 0;
    Http http = Connect(m_server, m_timeout);
    if (!http) {
        OutputErrorMessage(u"CUPS: keine Verbindung zum Druckserver (%s)", KCFromUtf8(cupsLastErrorString()));
        return 0;
    }
    int num = 0;
    cups_option_t* options = nullptr;
    if (media)
        num = cupsAddOption("media", media, num, &options);
    const int job = cupsCreateJob(http.get(), q.c_str(), t.c_str(), num, options);
    // The options are needed only to create the job, so they are freed before the document is
    // sent.
    cupsFreeOptions(num, options);
    if (job <= 0) {
        OutputErrorMessage(u"CUPS: Auftrag abgelehnt (%s)", KCFromUtf8(cupsLastErrorString()));
        return 0;
    }
    if (cupsStartDocument(http.get(), q.c_str(), job, t.c_str(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        OutputErrorMessage(u"CUPS: Auftrag abgelehnt (%s)", KCFromUtf8(cupsLastErrorString()));
        cupsCancelJob2(http.get(), q.c_str(), job, 0);
        return 0;
    }
    const bool written =
        cupsWriteRequestData(http.get(), reinterpret_cast<const char*>(pdf.data()), pdf.size()) == HTTP_STATUS_CONTINUE;
    // the document is finished also after a failed write, so that the scheduler's answer is read
    const ipp_status_t finished = cupsFinishDocument(http.get(), q.c_str());
    if (!written || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        OutputErrorMessage(u"CUPS: Auftrag abgelehnt (%s)", KCFromUtf8(cupsLastErrorString()));
        cupsCancelJob2(http.get(), q.c_str(), job, 0);
        return 0;
    }
    m_last_job = job;
    return job;
}
