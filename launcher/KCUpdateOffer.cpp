#include "launcher/KCUpdateOffer.h"

#include "launcher/KCSignature.h"
#include "launcher/KCVersion.h"
#include "platform/KCSafeSave.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The whole file, when it is a regular file of at most `max` bytes.
bool ReadBounded(const fs::path& path, std::uint64_t max, std::string& out)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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

// Writes `bytes` as a new file of mode 0700 (never through a link, never over a file).
bool WriteNewExecutable(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0700) == 0 && KCWriteAll(fd, bytes.data(), bytes.size());
    ok = ::close(fd) == 0 && ok;
    return ok;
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
    m_install_enabled = false;
    m_cancel = 0;
}

int KCUpdateOffer::OnDownload(const Progress& progress)
{
    const int result = DownloadUpdate(progress);
    if (result != 0)
        OnCancel();
    m_server.Ping(KC_PING_DOWNLOAD, m_data.customer, m_data.hardware_id, m_data.installed);
    if (result == 0) {
        m_install_enabled = true;
        m_description = Texts().saved;
    }
    return result;
}

int KCUpdateOffer::DownloadUpdate(const Progress& progress)
{
    m_error.clear();
    // only a checked version reaches a path
    if (!KCIsVersion(m_data.offered)) {
        m_error = "the offered version is no version";
        return -1;
    }
    const fs::path folder = m_data.install_dir / "updates";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        m_error = "the folder " + folder.string() + " cannot be made";
        return -1;
    }
    m_target = folder / ("kc6v_" + m_data.offered + ".exe");

    int got = -1;
    const int saved = KCSafeSave(m_target, [&](int fd) {
        KCHttpRequest request;
        request.reload = true;
        request.max_bytes = KC_SETUP_MAX;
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
        got = m_server.Get(KC_SETUP_PATH, std::move(request), &m_error);
        return got == 0;
    });
    if (got != 0 || saved != 1) {
        if (m_error.empty())
            m_error = "the setup program cannot be saved as " + m_target.string();
        return -1;
    }

    // The signature beside it; without one the setup will not install.
    const fs::path signature = SignaturePath(m_target);
    std::string sig;
    KCHttpRequest request;
    request.reload = true;
    request.max_bytes = KC_SIGNATURE_FILE_MAX;
    request.sink = [&](const char* data, std::size_t size) {
        sig.append(data, size);
        return true;
    };
    if (m_server.Get(KC_SETUP_SIGNATURE_PATH, std::move(request)) != 0 ||
        KCSafeSaveBytes(signature, sig.data(), sig.size()) != 1)
        fs::remove(signature, ec);
    return 0;
}

int KCUpdateOffer::OnOK()
{
    std::string bytes;
    std::string signature;
    const bool good = !m_target.empty() && ReadBounded(m_target, KC_SETUP_MAX, bytes) &&
                      ReadBounded(SignaturePath(m_target), KC_SIGNATURE_FILE_MAX, signature) &&
                      KCVerifySignature(bytes.data(), bytes.size(), signature, m_data.public_key);
    std::error_code ec;
    if (!good) {
        m_error = "the setup program " + m_target.string() + " has no valid signature; it was deleted";
        if (!m_target.empty()) {
            fs::remove(m_target, ec);
            fs::remove(SignaturePath(m_target), ec);
        }
        m_install_enabled = false;
        return -1;
    }
    // The checked bytes go into a folder only this user can write to, and are started from there.
    m_ends_launcher = true;
    m_exit_code = 1;
    const fs::path folder = KCMakePrivateFolder("kalvorn-setup-");
    if (folder.empty()) {
        m_error = std::string("no private folder for the setup program: ") + std::strerror(errno);
        return errno ? errno : EIO;
    }
    const fs::path copy = folder / m_target.filename();
    int e = 0;
    if (!WriteNewExecutable(copy, bytes))
        e = errno ? errno : EIO;
    else
        e = m_starter.Start({copy.string(), "/auto"});
    if (e != 0) {
        m_error = "the setup program " + copy.string() + " cannot be started: " + std::strerror(e);
        fs::remove_all(folder, ec);
        return e;
    }
    m_exit_code = 0;
    return 0;
}
