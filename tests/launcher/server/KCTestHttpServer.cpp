/*
 * Runs a one-connection-at-a-time HTTP server on a loopback port picked by the kernel, on its own
 * thread. The constructor binds and listens, then starts Run, which accepts each connection and
 * passes it to Handle. Handle reads the request head within size and time limits, records it,
 * picks a response by path, writes it and returns, so the connection is closed. The response table
 * and the request log are shared between the test thread and the server thread under m_mutex. The
 * destructor writes to the stop pipe, which wakes every poll here so the join can return.
 */
#include "tests/launcher/server/KCTestHttpServer.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kctest {

namespace {

// Checked before each read of up to 1024 bytes, so a head can end up to 1024 bytes past this limit
// before it is rejected.
constexpr std::size_t kMaxHead = 8 * 1024;
constexpr int kHeadMs = 2000;
constexpr int kStallMs = 15000;  // the longest a stalled answer is held open
// After this many accepted connections Run returns and nothing more is accepted.
constexpr int kMaxConnections = 10000;

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Any status without a listed phrase gets this generic word.
    default: return "Status";
    }
}

bool SendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE. A
        // return of zero or less, including an interruption, counts as failure.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// With port 0, bind lets the kernel choose a free port.
int Loopback(int port, sockaddr_in& addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

}  // namespace

TestHttpServer::TestHttpServer()
{
    sockaddr_in addr{};
    m_listen = Loopback(0, addr);
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 16) != 0 || ::pipe2(m_stop, O_CLOEXEC) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    // getsockname reads back the port the kernel assigned at bind.
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer()
{
    const char c = 'x';
    // The byte is never read, so every later poll on m_stop[0] sees it. That ends both Run and a
    // Handle still in progress.
    if (::write(m_stop[1], &c, 1) != 1) {
    }
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listen);
    ::close(m_stop[0]);
    ::close(m_stop[1]);
}

std::string TestHttpServer::Address() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void TestHttpServer::Serve(const std::string& path, const Response& response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[path] = response;
}

void TestHttpServer::Remove(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses.erase(path);
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> TestHttpServer::Targets() const
{
    std::vector<std::string> out;
    for (const Request& r : Requests())
        out.push_back(r.target);
    return out;
}

void TestHttpServer::ClearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// The socket is bound but never listens, then closed. A connection to this port is refused unless
// something else takes it in the meantime.
std::string TestHttpServer::RefusingAddress()
{
    sockaddr_in addr{};
    const int fd = Loopback(0, addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

void TestHttpServer::Run()
{
    for (int served = 0; served < kMaxConnections;) {
        pollfd p[2] = {{m_listen, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0)
            continue;
        // The stop signal is checked first, so a connection still waiting is not served during
        // shutdown.
        if (p[1].revents)
            return;
        if (!(p[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++served;
        // Connections are served one by one, so a stalled answer holds up the next accept for up
        // to kStallMs.
        Handle(fd);
        ::close(fd);
    }
}

void TestHttpServer::Handle(int fd)
{
    // The head, bounded in size and time.
    std::string head;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHeadMs);
    while (head.find("\r\n\r\n") == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        // Example: no blank line within 2000 ms, or more than 8192 bytes received, closes the
        // connection without an answer.
        if (left <= 0 || head.size() > kMaxHead)
            return;
        pollfd p[2] = {{fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (::poll(p, 2, static_cast<int>(left)) <= 0 || p[1].revents)
            return;
        char block[1024];
        const ssize_t n = ::recv(fd, block, sizeof block, 0);
        if (n <= 0)
            return;
        head.append(block, static_cast<std::size_t>(n));
    }
    // Drops any body bytes that came in after the blank line.
    head.resize(head.find("\r\n\r\n") + 4);
    const std::size_t sp1 = head.find(' ');
    const std::size_t sp2 = head.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos)
        return;
    // For "GET /a?b=1 HTTP/1.1", target is "/a?b=1" and the lookup path is "/a".
    const std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    Response response{404, "Not Found\n"};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Every parsed request is logged, including those that get the 404.
        m_requests.push_back({target, head});
        const std::string path = target.substr(0, target.find('?'));
        if (auto it = m_responses.find(path); it != m_responses.end())
            response = it->second;
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    out += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    // An announced length of -1 uses the body's size. Announcing 100 with a 10-byte body leaves
    // the client waiting for 90 bytes that never arrive.
    if (response.with_length)
        out += "Content-Length: " +
               std::to_string(response.announced >= 0 ? static_cast<unsigned long long>(response.announced)
                                                      : response.body.size()) +
               "\r\n";
    out += "\r\n";
    if (!response.stall)
        out += response.body;
    if (!SendAll(fd, out) || !response.stall)
        return;
    // Stalled: nothing more until the client closes, the server stops or the hold runs out.
    pollfd p[2] = {{fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    ::poll(p, 2, kStallMs);
}

}  // namespace kctest
