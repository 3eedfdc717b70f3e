#include "platform/KCSafeSave.h"

#include "platform/KCUtf.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Follows a chain of symbolic links to the path of the file it ends in, which need not exist.
bool ResolveTarget(fs::path p, fs::path& out, int& err)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                out = p;
                return true;
            }
            err = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode)) {
            out = p;
            return true;
        }
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) {
            err = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const fs::path link(std::string(buf, static_cast<std::size_t>(n)));
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    err = ELOOP;
    return false;
}

std::atomic<bool> g_force_named{false};

// A short name of its own (the target's name may already use all the room a name has).
std::string TempName()
{
    static std::atomic<unsigned> counter{0};
    std::string name(KC_SAFE_SAVE_MARK);
    name += std::to_string(static_cast<long>(::getpid()));
    name += '-';
    name += std::to_string(++counter);
    return name;
}

// Removes the temporary files that saves of processes no longer running left in `folder`.
void RemoveStaleTemps(const fs::path& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() < 2 || name[0] != '.')
            continue;
        const std::size_t mark = name.rfind(KC_SAFE_SAVE_MARK);
        if (mark == std::string_view::npos)
            continue;
        std::size_t i = mark + KC_SAFE_SAVE_MARK.size();
        long pid = 0;
        std::size_t digits = 0;
        while (i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10) {
            pid = pid * 10 + (name[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || i >= name.size() || name[i] != '-' || pid <= 0 || pid == self)
            continue;
        bool rest_digits = i + 1 < name.size();
        for (std::size_t k = i + 1; k < name.size(); ++k)
            rest_digits = rest_digits && name[k] >= '0' && name[k] <= '9';
        if (!rest_digits)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            (void)::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

void SyncFolder(const fs::path& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// Copies everything of `from` (rewound) into `to`.
bool CopyAll(int from, int to)
{
    if (::lseek(from, 0, SEEK_SET) != 0)
        return false;
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(from, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            return true;
        if (!KCWriteAll(to, buf, static_cast<std::size_t>(r)))
            return false;
    }
}

// Opens a named temporary file in `folder`; `name` gets its path.
// The file has the mode `mode` from its creation on (the umask only takes bits away, and
// fchmod then gives the exact mode).
int OpenNamedTemp(const fs::path& folder, fs::path& name, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder / TempName();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool KCWriteAll(int fd, const void* data, std::size_t n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0) {
            errno = EIO;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

int KCSafeSave(const fs::path& requested, const KCSafeSaveWriter& write, int* error)
{
    int err = 0;
    auto fail = [&](int e) {
        if (error)
            *error = e ? e : EIO;
        return 0;
    };
    if (requested.empty() || !requested.has_filename() || !write)
        return fail(EINVAL);
    fs::path target;
    if (!ResolveTarget(requested, target, err))
        return fail(err);
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    RemoveStaleTemps(folder);

    // Only a regular file is replaced: a protected file is the user's word, and a folder, a
    // device, a FIFO or a socket would be lost under the rename.
    if (const int refused = KCSaveRefusal(target))
        return fail(refused);
    struct stat old {};
    const bool replaces = ::stat(target.c_str(), &old) == 0;
    // The permissions of the file replaced, from the start; a new file's come from the umask.
    const bool keep_mode = replaces && S_ISREG(old.st_mode);
    const mode_t mode = keep_mode ? (old.st_mode & 07777) : 0666;

    // Preferably a temporary file without a name: a save killed while writing leaves nothing.
    fs::path temp;
    bool named = false;
    int fd = g_force_named ? -1 : ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0) {
        if (!g_force_named && (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == EROFS))
            return fail(errno);
        fd = OpenNamedTemp(folder, temp, mode);
        if (fd < 0)
            return fail(errno);
        named = true;
    }
    if (keep_mode)
        (void)::fchmod(fd, mode);  // exactly the mode replaced, whatever the umask took

    errno = 0;
    bool ok = write(fd);
    if (!ok)
        err = errno ? errno : EIO;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }

    if (ok && !named) {
        // Give the finished file its temporary name right before the rename.
        fs::path link_name;
        for (int attempt = 0; attempt < 100; ++attempt) {
            link_name = folder / TempName();
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, link_name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                ::linkat(fd, "", AT_FDCWD, link_name.c_str(), AT_EMPTY_PATH) == 0) {
                temp = link_name;
                named = true;
                break;
            }
            if (errno != EEXIST)
                break;
        }
        if (!named) {
            // No way to name it (no /proc): copy it into a named temporary file.
            mode_t mode = 0666;
            struct stat st {};
            if (::fstat(fd, &st) == 0)
                mode = st.st_mode & 07777;
            const int copy = OpenNamedTemp(folder, temp, mode);
            if (copy < 0) {
                ok = false;
                err = errno;
            } else {
                named = true;
                if (!CopyAll(fd, copy) || ::fsync(copy) != 0) {
                    ok = false;
                    err = errno ? errno : EIO;
                }
                if (::close(copy) != 0 && ok) {
                    ok = false;
                    err = errno;
                }
            }
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        if (named)
            ::unlink(temp.c_str());
        return fail(err);
    }
    SyncFolder(folder);  // make the rename itself durable
    return 1;
}

bool KCIsWriteProtected(const fs::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The superuser may write anything: a file counts as protected when nobody may write it.
    if (::geteuid() == 0)
        return (st.st_mode & 0222) == 0;
    return ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

int KCSaveRefusal(const fs::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return 0;  // nothing there yet (or not reachable: the save itself tells why)
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return KC_SAVE_NOT_A_FILE;
    return KCIsWriteProtected(target) ? KC_SAVE_READ_ONLY : 0;
}

std::string KCSaveErrorText(const fs::path& target, int error)
{
    const std::string name = target.string();
    switch (error) {
    case KC_SAVE_READ_ONLY:
        return name + " ist schreibgeschützt.";
    case EISDIR:
        return name + " lässt sich nicht speichern: Das ist ein Ordner, keine Datei.";
    case KC_SAVE_NOT_A_FILE:
        return name + " lässt sich nicht speichern: Das ist ein Gerät, eine Pipe oder ein Socket, keine Datei.";
    case ENOSPC:
    case EDQUOT:
        return name + " lässt sich nicht speichern: Der Datenträger ist voll.";
    case EACCES:
    case EPERM:
        return name + " lässt sich nicht speichern: Keine Berechtigung für den Ordner.";
    case ENOENT:
    case ENOTDIR:
        return name + " lässt sich nicht speichern: Der Ordner fehlt.";
    case ENAMETOOLONG:
        return name + " lässt sich nicht speichern: Der Name ist zu lang.";
    default:
        break;
    }
    return name + " lässt sich nicht speichern (" + std::strerror(error ? error : EIO) + ").";
}

void KCSafeSaveForceNamedTemp(bool on)
{
    g_force_named = on;
}

int KCSafeSaveBytes(const fs::path& target, const void* data, std::size_t size, int* error)
{
    if (!data && size > 0) {
        if (error)
            *error = EINVAL;
        return 0;
    }
    return KCSafeSave(target, [&](int fd) { return KCWriteAll(fd, data, size); }, error);
}

bool KCPathFromUtf16(std::u16string_view text, fs::path& out)
{
    std::string utf8;
    utf8.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c == 0)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        KCAppendUtf8(utf8, c);
    }
    out = fs::path(std::move(utf8));
    return true;
}

std::u16string KCPathToUtf16(const fs::path& path)
{
    const std::string& s = path.native();
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = 0;
        if (!KCNextUtf8(s, i, cp)) {
            cp = 0xFFFD;
            ++i;
        }
        KCAppendUtf16(out, cp);
    }
    return out;
}
