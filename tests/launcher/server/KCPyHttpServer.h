#pragma once
// The hostile update server (hostile_server.py) run by a test: a Python process on 127.0.0.1 with
// a port of its own choosing, its route table in a JSON file the test rewrites at will. The
// process ends with the object (SIGTERM, then SIGKILL after a second), when the test's process
// ends (its standard input closes), or at the latest after its lifetime.

#include <string>
#include <vector>

#include <sys/types.h>

namespace kctest {

class PyHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;       // sent as Latin-1 bytes: use body_file for binary data
        std::string body_file;  // the body from this file
        bool length = true;
        int drip_ms = 0;        // one byte every drip_ms
        bool stall = false;
        std::string location;   // a redirect to here
    };

    // Starts the server with an empty table in the folder `dir`.
    explicit PyHttpServer(const std::string& dir, int lifetime_seconds = 120);
    ~PyHttpServer();
    PyHttpServer(const PyHttpServer&) = delete;
    PyHttpServer& operator=(const PyHttpServer&) = delete;

    bool Running() const { return m_pid > 0 && m_port > 0; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void Serve(const std::string& path, const Route& route);
    void Serve(const std::string& path, const std::string& body)
    {
        Route r;
        r.body = body;
        Serve(path, r);
    }
    void Remove(const std::string& path);
    // The paths asked for so far, in order.
    std::vector<std::string> Targets() const;

private:
    void Write();

    std::string m_table;
    std::vector<std::pair<std::string, Route>> m_routes;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

}  // namespace kctest
