#pragma once
// Starting programs by argument vector, never through a shell: quotes, blanks and "$(...)" in an
// argument reach the program as they are.

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

// Starts argv[0] (looked up on PATH when it holds no slash) with `argv` as its arguments, this
// process's environment and current directory, and no open descriptors but 0, 1 and 2. The new
// process leads a session of its own, so it outlives the starter and its terminal. Does not wait
// for it. Returns 0, or the errno of the failure (also when the program cannot be executed);
// `pid` (optional) gets the process id. The descriptors in `hand_on` are handed on as 3, 4, ...
// in their order (their close-on-exec flag does not matter); nothing else above 2 is.
int KCStartDetached(const std::vector<std::string>& argv, pid_t* pid = nullptr, const std::vector<int>& hand_on = {});

// Runs a program to its end and collects what it writes on standard output (standard input is
// /dev/null, standard error is kept). Returns 0 when it ended by itself within `timeout_ms`
// having written at most `max_bytes`, with `out` holding that output and `status` (optional) its
// exit status; otherwise the errno of the failure (ETIMEDOUT after killing it, EFBIG when it wrote
// more), `out` then empty.
int KCRunAndRead(const std::vector<std::string>& argv, std::string& out, std::size_t max_bytes, int timeout_ms,
                 int* status = nullptr);

// Starts a program as KCStartDetached does and waits at most `timeout_ms` for its end: 0 when it
// ended with exit status 0, or still runs after the wait (it then goes on by itself); the errno
// of a failed start; -1 when it ended with another exit status or by a signal.
int KCStartAndWait(const std::vector<std::string>& argv, int timeout_ms);

// What starts programs, so that callers can be tested with a recording stand-in.
class KCProcessStarter {
public:
    virtual ~KCProcessStarter() = default;
    // 0, or the errno of the failure.
    virtual int Start(const std::vector<std::string>& argv) = 0;
    // Starts and waits a while for the program's verdict (as KCStartAndWait); a starter that
    // cannot wait answers as Start does.
    virtual int StartAndWait(const std::vector<std::string>& argv, int timeout_ms)
    {
        (void)timeout_ms;
        return Start(argv);
    }
    // Starts as Start does and hands on the descriptors `fds` as 3, 4, ... (as KCStartDetached);
    // a starter that cannot hand any on answers ENOTSUP.
    virtual int StartHandingOn(const std::vector<std::string>& argv, const std::vector<int>& fds)
    {
        (void)argv;
        (void)fds;
        return ENOTSUP;
    }
};

// Starts detached processes (KCStartDetached, KCStartAndWait).
class KCDetachedStarter : public KCProcessStarter {
public:
    int Start(const std::vector<std::string>& argv) override { return KCStartDetached(argv); }
    int StartAndWait(const std::vector<std::string>& argv, int timeout_ms) override
    {
        return KCStartAndWait(argv, timeout_ms);
    }
    int StartHandingOn(const std::vector<std::string>& argv, const std::vector<int>& fds) override
    {
        return KCStartDetached(argv, nullptr, fds);
    }
};

// The folder of the running program (from /proc/self/exe); empty when it cannot be read.
std::string KCProgramFolder();
