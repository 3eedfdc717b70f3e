#pragma once
// A small HTTP server for the launcher's tests. It listens on 127.0.0.1 only (an ephemeral
// port), answers one request per connection from a table of paths (404 for others), can leave
// out the length or stall after the headers, and records each request. Requests are bounded
// (8 KiB of head, 2 s to send it); it stops with the object.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kctest {

class TestHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        bool with_length = true;  // a Content-Length header
        bool stall = false;       // after the headers, send nothing until the client gives up
        long long announced = -1;  // a Content-Length other than the body's (an answer cut short)
    };
    struct Request {
        std::string target;  // path and query as sent
        std::string head;    // the request's head as sent
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string Address() const;
    void Serve(const std::string& path, const Response& response);
    void Serve(const std::string& path, const std::string& body) { Serve(path, Response{200, body}); }
    void Remove(const std::string& path);
    std::vector<Request> Requests() const;
    std::vector<std::string> Targets() const;
    void ClearRequests();

    // An address on 127.0.0.1 where nothing listens (its port was just free).
    static std::string RefusingAddress();

private:
    void Run();
    void Handle(int fd);

    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Response> m_responses;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}  // namespace kctest
