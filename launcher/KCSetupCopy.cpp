#include "launcher/KCSetupCopy.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The lock file while it is being made: it gets its name only once it is locked.
constexpr const char* kLockNameNew = ".kalvorn-setup.lock.new";
// How deep the removal goes into folders a setup made in its own.
constexpr int kMaxDepth = 64;

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    // The descriptor, no longer closed here.
    int Take()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The copy's folder opened through the temporary folder, when `folder` names one: an absolute
// path without "." or ".." whose parent is the temporary folder, a copy's name, a real folder
// of this user.
struct OpenedCopy {
    Fd parent;
    Fd dir;
    std::string name;
    struct stat st{};
};

bool OpenCopy(fs::path folder, OpenedCopy& out)
{
    if (!folder.has_filename())
        folder = folder.parent_path();  // a trailing slash
    if (!folder.is_absolute())
        return false;
    for (const fs::path& part : folder.relative_path())
        if (part == "." || part == ".." || part.empty())
            return false;
    out.name = folder.filename().string();
    if (!KCIsSetupCopyName(out.name))
        return false;
    out.parent.Reset(::open(KCSetupTempFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat parent{};
    struct stat given{};
    if (out.parent.Get() < 0 || ::fstat(out.parent.Get(), &parent) != 0 ||
        ::stat(folder.parent_path().c_str(), &given) != 0 || !SameFile(parent, given))
        return false;
    if (::fstatat(out.parent.Get(), out.name.c_str(), &out.st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(out.st.st_mode) || out.st.st_uid != ::geteuid())
        return false;
    out.dir.Reset(::openat(out.parent.Get(), out.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened{};
    return out.dir.Get() >= 0 && ::fstat(out.dir.Get(), &opened) == 0 && SameFile(opened, out.st);
}

// The copy's lock file, opened (no link followed); -1 with errno set.
int OpenLock(int dir)
{
    const int fd = ::openat(dir, KC_SETUP_LOCK_NAME, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st{};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// Everything inside the folder `dir`, without following a link.
bool RemoveContents(int dir, int depth)
{
    if (depth > kMaxDepth)
        return false;
    std::vector<std::string> names;
    {
        const int copy = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
        DIR* d = copy >= 0 ? ::fdopendir(copy) : nullptr;
        if (!d) {
            if (copy >= 0)
                ::close(copy);
            return false;
        }
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        ::closedir(d);
    }
    bool ok = true;
    for (const std::string& name : names) {
        struct stat st{};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = ok && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            Fd sub(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.Get() < 0) {
                ok = false;
                continue;
            }
            if (st.st_uid == ::geteuid())
                (void)::fchmod(sub.Get(), 0700);  // a folder the setup made read-only
            ok = RemoveContents(sub.Get(), depth + 1) && ok;
            if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                ok = false;
        } else if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) {
            ok = false;
        }
    }
    return ok;
}

KCSetupCopyRemoval RemoveCopy(const fs::path& folder, std::chrono::milliseconds wait, bool lock_held)
{
    OpenedCopy copy;
    if (!OpenCopy(folder, copy))
        return KCSetupCopyRemoval::Refused;
    Fd lock;
    if (!lock_held) {
        lock.Reset(OpenLock(copy.dir.Get()));
        if (lock.Get() < 0) {
            if (errno != ENOENT)
                return KCSetupCopyRemoval::Refused;
            // no lock file: being made, or its making broke off long ago
            const auto age = std::chrono::seconds(std::time(nullptr) - copy.st.st_mtime);
            if (age < KC_SETUP_UNLOCKED_AGE)
                return KCSetupCopyRemoval::InUse;
        } else {
            const auto end = std::chrono::steady_clock::now() + wait;
            while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
                if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end)
                    return KCSetupCopyRemoval::InUse;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }
    // The lock is this process's now: nobody starts anything from the folder any more.
    (void)::fchmod(copy.dir.Get(), 0700);
    bool ok = RemoveContents(copy.dir.Get(), 0);
    struct stat now{};
    if (::fstatat(copy.parent.Get(), copy.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(now, copy.st))
        return KCSetupCopyRemoval::Refused;  // moved or replaced meanwhile
    ok = ::unlinkat(copy.parent.Get(), copy.name.c_str(), AT_REMOVEDIR) == 0 && ok;
    return ok ? KCSetupCopyRemoval::Removed : KCSetupCopyRemoval::Failed;
}

bool WriteAnswer(int fd, int e)
{
    const char* p = reinterpret_cast<const char*>(&e);
    std::size_t left = sizeof e;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path KCSetupTempFolder()
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    fs::path absolute = fs::absolute(base, ec);  // a relative $TMPDIR as the folder it names now
    return ec ? base : absolute;
}

bool KCIsSetupCopyName(const std::string& name)
{
    const std::string prefix = KC_SETUP_COPY_PREFIX;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t k = prefix.size(); k < name.size(); ++k) {
        const char c = name[k];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

KCSetupCopyRemoval KCRemoveSetupCopy(const fs::path& folder, std::chrono::milliseconds wait)
{
    return RemoveCopy(folder, wait, false);
}

int KCSweepSetupCopies()
{
    const fs::path temp = KCSetupTempFolder();
    std::vector<std::string> names;
    if (DIR* d = ::opendir(temp.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (KCIsSetupCopyName(e->d_name))
                names.emplace_back(e->d_name);
        ::closedir(d);
    }
    int removed = 0;
    for (const std::string& name : names)
        removed += KCRemoveSetupCopy(temp / name) == KCSetupCopyRemoval::Removed;
    return removed;
}

KCSetupCopy::~KCSetupCopy()
{
    Release();
}

bool KCSetupCopy::Make()
{
    Release();
    m_folder.clear();
    std::string pattern = (KCSetupTempFolder() / (std::string(KC_SETUP_COPY_PREFIX) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return false;
    Fd dir(::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // locked before it has its name, so that no sweep ever finds it unlocked
    Fd lock(dir.Get() < 0 ? -1
                          : ::openat(dir.Get(), kLockNameNew, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.Get() < 0 || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0 ||
        ::renameat(dir.Get(), kLockNameNew, dir.Get(), KC_SETUP_LOCK_NAME) != 0) {
        const int e = errno ? errno : EIO;
        if (dir.Get() >= 0) {
            (void)::unlinkat(dir.Get(), kLockNameNew, 0);
            (void)::unlinkat(dir.Get(), KC_SETUP_LOCK_NAME, 0);
        }
        ::rmdir(pattern.c_str());
        errno = e;
        return false;
    }
    m_folder = pattern;
    m_lock = lock.Take();
    return true;
}

KCSetupCopyRemoval KCSetupCopy::Remove()
{
    if (m_lock < 0)
        return KCSetupCopyRemoval::Refused;
    const KCSetupCopyRemoval r = RemoveCopy(m_folder, std::chrono::milliseconds(0), true);
    Release();
    return r;
}

void KCSetupCopy::Release()
{
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

int KCStartSetupWaiter(KCProcessStarter& starter, const std::string& waiter, const KCSetupCopy& copy,
                       const std::vector<std::string>& setup_argv, std::chrono::milliseconds timeout)
{
    if (copy.LockFd() < 0 || setup_argv.empty())
        return EINVAL;
    int answer_pipe[2];
    if (::pipe2(answer_pipe, O_CLOEXEC) != 0)
        return errno;
    Fd in(answer_pipe[0]);
    Fd out(answer_pipe[1]);
    std::vector<std::string> argv = {waiter, KC_SETUP_WAITER_ARG, copy.Folder().string()};
    argv.insert(argv.end(), setup_argv.begin(), setup_argv.end());
    if (const int e = starter.StartHandingOn(argv, {copy.LockFd(), out.Get()}))
        return e;
    out.Reset();  // the waiter's end is the only one left: its end is the pipe's end
    int answer = 0;
    std::size_t got = 0;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (got < sizeof answer) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return ETIMEDOUT;
        pollfd p{in.Get(), POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR)
            return errno;
        if (r <= 0)
            continue;
        const ssize_t n = ::read(in.Get(), reinterpret_cast<char*>(&answer) + got, sizeof answer - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ECHILD;  // the waiter ended without an answer
        got += static_cast<std::size_t>(n);
    }
    return answer;
}

int KCSetupWaiterMain(const std::vector<std::string>& args)
{
    // the launcher may have stopped listening: a write to the answer pipe then fails quietly
    std::signal(SIGPIPE, SIG_IGN);
    Fd answer;
    struct stat st{};
    if (::fstat(4, &st) == 0 && S_ISFIFO(st.st_mode)) {
        answer.Reset(4);
        (void)::fcntl(4, F_SETFD, FD_CLOEXEC);
    }
    auto tell = [&](int e) {
        if (answer.Get() >= 0)
            (void)WriteAnswer(answer.Get(), e);
        answer.Reset();
    };
    if (args.size() < 2) {
        tell(EINVAL);
        return 2;
    }
    const fs::path folder = args[0];
    const std::vector<std::string> setup(args.begin() + 1, args.end());
    const fs::path program = setup[0];
    OpenedCopy copy;
    if (program.parent_path() != folder || program.filename() == "." || program.filename() == ".." ||
        !OpenCopy(folder, copy)) {
        tell(EPERM);
        return 2;
    }
    // The lock: the one the launcher handed on, or else taken here.
    Fd lock;
    struct stat held{};
    struct stat file{};
    if (::fstat(3, &held) == 0 &&
        ::fstatat(copy.dir.Get(), KC_SETUP_LOCK_NAME, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode) &&
        SameFile(held, file)) {
        lock.Reset(3);
        (void)::fcntl(3, F_SETFD, FD_CLOEXEC);
    } else {
        lock.Reset(OpenLock(copy.dir.Get()));
    }
    if (lock.Get() < 0 || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        tell(EBUSY);
        return 2;
    }
    copy.dir.Reset();
    copy.parent.Reset();
    pid_t pid = -1;
    const int e = KCStartDetached(setup, &pid, {lock.Get()});
    tell(e);
    if (e != 0)
        return 1;  // the launcher still holds the lock and removes the folder
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    lock.Reset();
    // The launcher lets its lock go as soon as it has the answer; what the setup left running
    // with the lock keeps the folder until the sweep finds it free.
    const KCSetupCopyRemoval r = KCRemoveSetupCopy(folder, std::chrono::seconds(10));
    return r == KCSetupCopyRemoval::Removed || r == KCSetupCopyRemoval::InUse ? 0 : 1;
}
