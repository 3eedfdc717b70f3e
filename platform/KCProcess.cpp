/*
 * Starts programs from an argument vector with posix_spawnp, never through a shell. Spawn is the
 * shared step: it gives the child an empty signal mask and default handling for all signals, and
 * passes this process's environment. KCStartDetached moves handed-on descriptors to 3, 4, ...,
 * closes every higher one and starts the child in a session of its own; KCStartAndWait builds on
 * it and polls for the exit. KCRunAndRead instead joins the child's standard output to a pipe and
 * reads it under a deadline and a size cap, killing the child on failure before reaping it.
 */
#include "platform/KCProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers point into the strings of `argv`, so the result is valid only while `argv` lives
// unchanged; the trailing null ends the list as exec requires.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv)
{
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// A spawn with the given file actions and flags; 0 or an errno.
int Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions, short flags, pid_t* pid)
{
    if (argv.empty() || argv[0].empty())
        return EINVAL;
    posix_spawnattr_t attr;
    if (int e = posix_spawnattr_init(&attr))
        return e;
    // Signals the starter ignores or blocks are not handed on.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // Without SETSIGMASK and SETSIGDEF the empty mask and the all-signals default set above would
    // be ignored.
    int e = posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
    pid_t child = -1;
    if (e == 0) {
        std::vector<char*> args = ArgvOf(argv);
        e = posix_spawnp(&child, args[0], actions, &attr, args.data(), environ);
    }
    posix_spawnattr_destroy(&attr);
    if (e == 0 && pid)
        *pid = child;
    return e;
}

}  // namespace

int KCStartDetached(const std::vector<std::string>& argv, pid_t* pid, const std::vector<int>& hand_on)
{
    // Targets are 3 up to 2+n, and copies go at or above first_free so no copy sits on a target.
    // Example: two descriptors give targets 3 and 4, copies at 5 or higher.
    const int first_free = 3 + static_cast<int>(hand_on.size());
    // Copies above the target numbers first, so that no target overwrites a source; dup2 in the
    // child then clears close-on-exec on the targets.
    std::vector<int> copies;
    int e = 0;
    for (int fd : hand_on) {
        const int c = ::fcntl(fd, F_DUPFD_CLOEXEC, first_free);
        if (c < 0) {
            e = errno;
            // The copies made so far are still closed below, and this errno is returned.
            break;
        }
        copies.push_back(c);
    }
    posix_spawn_file_actions_t actions;
    if (e == 0)
        e = posix_spawn_file_actions_init(&actions);
    if (e == 0) {
        for (std::size_t i = 0; e == 0 && i < copies.size(); ++i)
            e = posix_spawn_file_actions_adddup2(&actions, copies[i], 3 + static_cast<int>(i));
        // Runs after the dup2 steps, so the targets at 3.. survive while the copies and every
        // other descriptor from first_free up are closed in the child.
        if (e == 0)
            e = posix_spawn_file_actions_addclosefrom_np(&actions, first_free);
        if (e == 0)
            e = Spawn(argv, &actions, POSIX_SPAWN_SETSID, pid);
        posix_spawn_file_actions_destroy(&actions);
    }
    // Runs on every path; the child already holds its own descriptors.
    for (int c : copies)
        ::close(c);
    return e;
}

int KCStartAndWait(const std::vector<std::string>& argv, int timeout_ms)
{
    pid_t child = -1;
    if (int e = KCStartDetached(argv, &child))
        return e;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int st = 0;
        // WNOHANG makes this a poll: r is 0 while the child still runs.
        const pid_t r = ::waitpid(child, &st, WNOHANG);
        if (r == child)
            return WIFEXITED(st) && WEXITSTATUS(st) == 0 ? 0 : -1;
        if (r < 0 && errno != EINTR)
            return 0;  // reaped elsewhere: it was started
        if (std::chrono::steady_clock::now() >= end)
            return 0;  // still running: it counts as started
        ::usleep(20000);
    }
}

int KCRunAndRead(const std::vector<std::string>& argv, std::string& out, std::size_t max_bytes, int timeout_ms,
                 int* status)
{
    out.clear();
    int fds[2];
    // Both ends are close-on-exec, so the child gets the write end only through the dup2 onto 1.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return errno;
    posix_spawn_file_actions_t actions;
    int e = posix_spawn_file_actions_init(&actions);
    if (e == 0) {
        e = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (e == 0)
            e = posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        if (e == 0)
            e = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        pid_t child = -1;
        if (e == 0)
            e = Spawn(argv, &actions, 0, &child);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The parent's write end is closed at once, so read returns 0 when the child closes its
        // output; -1 keeps the cleanup below from closing it again.
        fds[1] = -1;
        if (e == 0) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
            char block[4096];
            for (;;) {
                // Recomputed each turn, so poll never waits past the deadline, also after EINTR.
                // Example: 5000 ms allowed and 1200 ms spent gives poll 3800 ms.
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      end - std::chrono::steady_clock::now()).count();
                if (left <= 0) {
                    e = ETIMEDOUT;
                    break;
                }
                pollfd p{fds[0], POLLIN, 0};
                const int r = ::poll(&p, 1, static_cast<int>(left));
                if (r < 0 && errno == EINTR)
                    continue;
                if (r < 0) {
                    e = errno;
                    break;
                }
                // A poll timeout loops back, where left <= 0 ends it with ETIMEDOUT.
                if (r == 0)
                    continue;
                const ssize_t n = ::read(fds[0], block, sizeof block);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    e = errno;
                    break;
                }
                if (n == 0)
                    break;
                // Checked before appending, so `out` never exceeds max_bytes: with 4096 allowed,
                // 4000 held and 200 read, this fails with EFBIG.
                if (out.size() + static_cast<std::size_t>(n) > max_bytes) {
                    e = EFBIG;
                    break;
                }
                out.append(block, static_cast<std::size_t>(n));
            }
            if (e != 0)
                ::kill(child, SIGKILL);
            int st = 0;
            // Reaped whatever the outcome, retrying on EINTR, so no zombie remains.
            while (::waitpid(child, &st, 0) < 0 && errno == EINTR) {
            }
            if (e == 0 && status)
                *status = st;
        }
    }
    // Still open only when the file actions could not be set up.
    if (fds[1] >= 0)
        ::close(fds[1]);
    ::close(fds[0]);
    // Partial output is never returned with an error.
    if (e != 0)
        out.clear();
    return e;
}

std::string KCProgramFolder()
{
    std::error_code ec;
    // Reads the link the kernel keeps to the running program's file.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return self.parent_path().string();
}
