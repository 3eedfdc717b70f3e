/*
 * Runs the Python test server as a child process and keeps its route table in a JSON file. Every
 * Serve or Remove rewrites that file, and the server reads it as it goes. The constructor writes
 * an empty table, spawns python3 with the table path and a lifetime, and reads the port from the
 * first line of its output. The pipe to the child's standard input stays open for the object's
 * life. Requested paths are read back from a log beside the table.
 */
#include "tests/launcher/server/KCPyHttpServer.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kctest {

namespace {

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x80) {
            // every byte as one character, which the server sends back as that byte (Latin-1)
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

PyHttpServer::PyHttpServer(const std::string& dir, int lifetime_seconds) : m_table(dir + "/routes.json")
{
    // The table must exist before the script starts reading it.
    Write();
    int out[2];
    int in[2];
    // Close-on-exec keeps the parent's pipe ends out of the child, and dup2 clears the flag on the
    // child's descriptors 0 and 1.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the test server");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string lifetime = std::to_string(lifetime_seconds);
    const char* argv[] = {"python3", KC_TEST_SERVER_SCRIPT, m_table.c_str(), lifetime.c_str(), nullptr};
    // posix_spawnp looks up python3 on PATH.
    const int rc = ::posix_spawnp(&m_pid, "python3", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    // Closing this write end, in the destructor or when the test process exits, gives the server
    // end-of-file on its input. The descriptor is kept even if the spawn fails, so the destructor
    // still closes it.
    m_stdin = in[1];
    if (rc != 0) {
        m_pid = -1;
        ::close(out[0]);
        return;
    }
    // The first line is the port; ten seconds at most.
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Reads until a newline arrives, recomputing the time left on each pass. A timeout, poll error
    // or end of output stops the loop with whatever partial line was read.
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char buf[64];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // atoi stops at the newline. An empty or non-numeric line gives 0, so Running() reports false.
    m_port = std::atoi(line.c_str());
}

PyHttpServer::~PyHttpServer()
{
    if (m_stdin >= 0)
        ::close(m_stdin);
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        // Polls for up to about one second (100 × 10 ms) before forcing SIGKILL and a blocking
        // reap.
        for (int k = 0; k < 100; ++k) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void PyHttpServer::Serve(const std::string& path, const Route& route)
{
    // Removing first keeps at most one route per path and moves a replaced route to the end. The
    // table is written twice as a result.
    Remove(path);
    m_routes.emplace_back(path, route);
    Write();
}

void PyHttpServer::Remove(const std::string& path)
{
    // Only the first match is erased, which is enough because Serve never adds a duplicate. The
    // table is rewritten even when nothing matched.
    for (auto it = m_routes.begin(); it != m_routes.end(); ++it)
        if (it->first == path) {
            m_routes.erase(it);
            break;
        }
    Write();
}

void PyHttpServer::Write()
{
    std::ostringstream j;
    j << "{";
    bool first = true;
    for (const auto& [path, r] : m_routes) {
        j << (first ? "" : ",") << Json(path) << ":{\"status\":" << r.status << ",\"body\":" << Json(r.body)
          << ",\"length\":" << (r.length ? "true" : "false") << ",\"drip_ms\":" << r.drip_ms
          << ",\"stall\":" << (r.stall ? "true" : "false");
        // body_file and location appear in the JSON only when they are non-empty.
        if (!r.body_file.empty())
            j << ",\"body_file\":" << Json(r.body_file);
        if (!r.location.empty())
            j << ",\"location\":" << Json(r.location);
        j << "}";
        first = false;
    }
    j << "}";
    const std::string temp = m_table + ".new";
    std::ofstream(temp, std::ios::binary | std::ios::trunc) << j.str();
    // Renaming the finished temporary file over the table means the server never reads a
    // half-written table.
    std::rename(temp.c_str(), m_table.c_str());
}

std::vector<std::string> PyHttpServer::Targets() const
{
    std::vector<std::string> out;
    // The server logs one requested path per line. A log that does not exist yet gives an empty
    // list.
    std::ifstream log(m_table + ".log");
    for (std::string line; std::getline(log, line);)
        out.push_back(line);
    return out;
}

}  // namespace kctest
