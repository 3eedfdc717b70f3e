#include "launcher/KCUpdateOffer.h"

#include "launcher/KCSignature.h"
#include "launcher/KCUpdateMessages.h"
#include "launcher/KCVersion.h"
#include "platform/KCSafeSave.h"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The whole file, when it is a regular file of at most `max` bytes.
bool ReadBounded(const fs::path& path, std::uint64_t max, std::string& out)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= max;
    if (ok) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (ok && got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            if (ok)
                got += static_cast<std::size_t>(n);
        }
        // a file that grew since fstat is not the file that was measured
        char extra = 0;
        ok = ok && ::read(fd, &extra, 1) == 0;
    }
    ::close(fd);
    if (!ok)
        out.clear();
    return ok;
}

// A new file (never through a link, never over a file) of mode `mode`, open for writing.
int CreateNew(const fs::path& path, mode_t mode)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 && ::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

// Writes `bytes` as a new file of mode `mode`.
bool WriteNew(const fs::path& path, const std::string& bytes, mode_t mode)
{
    const int fd = CreateNew(path, mode);
    if (fd < 0)
        return false;
    bool ok = KCWriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

// Removes the folders that earlier downloads made in `parent` (open as `dir`;
// "kc6v_<version>-XXXXXX", real folders of this user, holding files only) whose lock no process
// holds: the folder of a download that another launcher still shows stays. Nothing else there is
// touched and no link is followed. The caller holds the lock of `parent`, so no folder is made
// and locked meanwhile.
void RemoveEarlierDownloads(int dir, const fs::path& parent)
{
    std::error_code ec;
    std::vector<std::string> folders;
    for (const auto& e : fs::directory_iterator(parent, ec)) {
        const std::string name = e.path().filename().string();
        struct stat st{};
        if (name.rfind("kc6v_", 0) == 0 && name.size() > 12 && name[name.size() - 7] == '-' &&
            ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == ::geteuid())
            folders.push_back(name);
    }
    for (const std::string& name : folders) {
        const int sub = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0)
            continue;
        if (::flock(sub, LOCK_EX | LOCK_NB) != 0) {
            ::close(sub);  // in use by another launcher's download
            continue;
        }
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(parent / name, ec))
            files.push_back(e.path().filename().string());
        for (const std::string& f : files)
            (void)::unlinkat(sub, f.c_str(), 0);  // a folder inside stays, and so does this one
        (void)::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
        ::close(sub);
    }
}

// A request for a fresh copy of at most `max` bytes that the download's cancel ends and that
// tells why it failed.
KCHttpRequest Request(std::uint64_t max, const KCUpdateOffer::Progress& progress, KCHttpFailure& failure, long& status)
{
    KCHttpRequest request;
    request.reload = true;
    request.max_bytes = max;
    request.cancelled = progress.cancelled;
    request.failure = &failure;
    request.http_status = &status;
    return request;
}

}  // namespace

fs::path KCMakePrivateFolder(const char* prefix)
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

fs::path KCMakePrivateFolderIn(const fs::path& parent, const std::string& prefix)
{
    if (sodium_init() < 0) {
        errno = EIO;
        return {};
    }
    if (::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST)
        return {};
    const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return {};
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    fs::path made;
    for (int attempt = 0; attempt < 100 && made.empty(); ++attempt) {
        std::string name = prefix;
        for (int k = 0; k < 6; ++k)
            name += letters[randombytes_uniform(sizeof letters - 1)];
        if (::mkdirat(dir, name.c_str(), 0700) == 0)
            made = parent / name;
        else if (errno != EEXIST)
            break;
    }
    const int e = errno;
    ::close(dir);
    errno = made.empty() ? (e ? e : EEXIST) : 0;
    return made;
}

KCUpdateOffer::KCUpdateOffer(const KCUpdateOfferData& data, const KCUpdateServer& server, KCProcessStarter& starter)
    : m_data(data), m_server(server), m_starter(starter)
{
}

fs::path KCUpdateOffer::SignaturePath(const fs::path& target)
{
    fs::path p = target;
    p += ".sig";
    return p;
}

void KCUpdateOffer::OnInitDialog()
{
    m_description = Texts().description;
    m_status.clear();
    m_install_enabled = false;
    m_cancel = 0;
}

int KCUpdateOffer::OnDownload(const Progress& progress)
{
    const int result = DownloadWork(progress);
    DownloadDone(result);
    return result;
}

int KCUpdateOffer::DownloadWork(const Progress& progress)
{
    const int result = DownloadUpdate(progress);
    m_server.Ping(KC_PING_DOWNLOAD, m_data.customer, m_data.hardware_id, m_data.installed, progress.cancelled);
    return result;
}

void KCUpdateOffer::DownloadDone(int result)
{
    if (result == 0) {
        m_install_enabled = true;
        m_description = Texts().saved;
        m_status = KC_MSG_VERIFIED;
    } else {
        m_install_enabled = false;
        m_description = Texts().description;
    }
}

KCUpdateOffer::~KCUpdateOffer()
{
    ReleaseFolder();
}

void KCUpdateOffer::ReleaseFolder()
{
    if (m_folder_lock >= 0)
        ::close(m_folder_lock);
    m_folder_lock = -1;
}

void KCUpdateOffer::Discard()
{
    if (m_target.empty())
        return;
    std::error_code ec;
    fs::remove(m_target, ec);
    fs::remove(SignaturePath(m_target), ec);
    fs::remove(m_target.parent_path(), ec);  // the download's own folder, now empty
    ReleaseFolder();
}

bool KCUpdateOffer::Verify(std::string* bytes)
{
    std::string setup;
    std::string signature;
    if (!KCIsVersion(m_data.offered) || !KCIsVersion(m_data.installed) ||
        KCCompareVersions(m_data.offered, m_data.installed) <= 0) {
        m_status = KCVersionRefusedText(m_data.offered, m_data.installed);
        m_error = "the offered version " + m_data.offered + " is not newer than " + m_data.installed;
        Discard();
        return false;
    }
    if (m_target.empty() || !ReadBounded(m_target, KC_SETUP_MAX, setup)) {
        m_status = KC_MSG_NOT_SAVED;
        m_error = "the setup program " + m_target.string() + " cannot be read";
        Discard();
        return false;
    }
    if (!ReadBounded(SignaturePath(m_target), KC_SIGNATURE_FILE_MAX, signature))
        signature.clear();
    switch (KCVerifySetup(setup.data(), setup.size(), m_data.offered, KC_SETUP_FILE_NAME, signature,
                          m_data.public_key)) {
    case KCSetupCheck::Good:
        if (bytes)
            *bytes = std::move(setup);
        return true;
    case KCSetupCheck::NoKey:
        m_status = KC_MSG_NO_KEY;
        break;
    case KCSetupCheck::NoSignature:
        m_status = KC_MSG_NO_SIGNATURE;
        break;
    case KCSetupCheck::BadSignature:
        m_status = KC_MSG_BAD_SIGNATURE;
        break;
    }
    m_error = "the setup program " + m_target.string() + " has no valid signature for version " + m_data.offered +
              "; it was deleted";
    Discard();
    return false;
}

int KCUpdateOffer::DownloadUpdate(const Progress& progress)
{
    m_error.clear();
    m_status.clear();
    m_target.clear();
    // only a checked version reaches a path, and only a newer one is fetched
    if (!KCIsVersion(m_data.offered) || !KCIsVersion(m_data.installed) ||
        KCCompareVersions(m_data.offered, m_data.installed) <= 0) {
        m_status = KCVersionRefusedText(m_data.offered, m_data.installed);
        m_error = "the offered version is no version newer than the installed one";
        return -1;
    }
    // A folder of this download's own: nothing planted in "updates" is written through. The
    // folders of earlier downloads go first (their setups were started or left), but not one
    // that another launcher still uses: each download locks its folder for as long as its
    // dialog lives, and the folder "updates" is locked while folders are removed or made.
    const fs::path updates = m_data.install_dir / "updates";
    ReleaseFolder();
    if (::mkdir(updates.c_str(), 0755) != 0 && errno != EEXIST) {
        m_status = KC_MSG_NO_FOLDER;
        m_error = "no folder for the download in " + updates.string() + ": " + std::strerror(errno);
        return -1;
    }
    fs::path folder;
    {
        const int parent = ::open(updates.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int e = errno;
        if (parent >= 0) {
            while (::flock(parent, LOCK_EX) != 0 && errno == EINTR) {
            }
            RemoveEarlierDownloads(parent, updates);
            folder = KCMakePrivateFolderIn(updates, "kc6v_" + m_data.offered + "-");
            e = errno;
            if (!folder.empty()) {
                m_folder_lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (m_folder_lock < 0 || ::flock(m_folder_lock, LOCK_EX | LOCK_NB) != 0) {
                    e = errno;
                    ReleaseFolder();
                    std::error_code ec;
                    fs::remove(folder, ec);
                    folder.clear();
                }
            }
            ::close(parent);  // and its lock
        }
        if (folder.empty()) {
            m_status = KC_MSG_NO_FOLDER;
            m_error = "no folder for the download in " + updates.string() + ": " + std::strerror(e);
            return -1;
        }
    }
    m_target = folder / ("kc6v_" + m_data.offered + ".exe");

    const int fd = CreateNew(m_target, 0600);
    if (fd < 0) {
        m_status = KC_MSG_NOT_SAVED;
        m_error = "the setup program cannot be saved as " + m_target.string() + ": " + std::strerror(errno);
        Discard();
        return -1;
    }
    KCHttpFailure failure = KCHttpFailure::None;
    long status = 0;
    KCHttpRequest request = Request(KC_SETUP_MAX, progress, failure, status);
    request.on_length = [&](std::int64_t length) {
        if (progress.range)
            progress.range(length);
    };
    std::uint64_t done = 0;
    request.sink = [&](const char* data, std::size_t size) {
        if (!KCWriteAll(fd, data, size))
            return false;
        done += size;
        if (progress.done)
            progress.done(done);
        return true;
    };
    bool ok = m_server.Get(KC_SETUP_PATH, std::move(request), m_server.DownloadSettings(), &m_error) == 0;
    if (!ok)
        m_status = KCHttpFailureText(failure, status);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        m_status = KC_MSG_NOT_SAVED;
        m_error = std::strerror(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        m_status = KC_MSG_NOT_SAVED;
        m_error = std::strerror(errno);
    }
    if (!ok) {
        Discard();
        return -1;
    }

    // The signature beside it; without one the setup does not install.
    std::string sig;
    KCHttpRequest sig_request = Request(KC_SIGNATURE_FILE_MAX, progress, failure, status);
    sig_request.sink = [&](const char* data, std::size_t size) {
        sig.append(data, size);
        return true;
    };
    if (m_server.Get(KC_SETUP_SIGNATURE_PATH, std::move(sig_request), &m_error) != 0) {
        sig.clear();
        if (failure == KCHttpFailure::Cancelled) {
            m_status = KC_MSG_CANCELLED;
            Discard();
            return -1;
        }
    }
    if (!sig.empty() && !WriteNew(SignaturePath(m_target), sig, 0600)) {
        m_status = KC_MSG_NOT_SAVED;
        m_error = "the signature cannot be saved beside " + m_target.string();
        Discard();
        return -1;
    }
    // Checked at once, so a setup that would never install is told now and not kept.
    return Verify(nullptr) ? 0 : -1;
}

int KCUpdateOffer::OnOK()
{
    std::string bytes;
    if (!Verify(&bytes)) {
        m_install_enabled = false;
        m_description = Texts().description;
        return -1;
    }
    // The checked bytes go into a folder only this user can write to, and are started from there
    // by the waiter, which removes the folder after the setup's end. A start that fails (a
    // temporary folder mounted noexec, no waiter) is told in the status line; the launcher stays.
    KCSetupCopy folder;
    if (!folder.Make()) {
        const int e = errno ? errno : EIO;
        m_error = std::string("no private folder for the setup program: ") + std::strerror(e);
        m_status = KC_MSG_NOT_STARTED;
        return e;
    }
    const fs::path copy = folder.Folder() / m_target.filename();
    int e = 0;
    if (!WriteNew(copy, bytes, 0700))
        e = errno ? errno : EIO;
    else
        e = KCStartSetupWaiter(m_starter, m_data.setup_waiter, folder, {copy.string(), "/auto"});
    if (e != 0) {
        m_error = "the setup program " + copy.string() + " cannot be started: " + std::strerror(e);
        m_status = KC_MSG_NOT_STARTED;
        if (e != ETIMEDOUT)  // (a waiter that did not answer in time keeps the folder)
            folder.Remove();
        return e;
    }
    m_ends_launcher = true;
    m_exit_code = 0;
    return 0;
}
