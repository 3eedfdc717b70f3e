#include "dialogs/railing/profiles/KDProfileFiles.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/railing/profiles/KDCatalogueFile.h"
#include "foundation/core/KCOutput.h"
#include "platform/KCSafeSave.h"

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kFunc = u"KDSeedUserCatalogue";

int SeedFail(const fs::path& path, int point, int code, const char16_t* reason)
{
    KDFileError e;
    e.code = code;
    e.reason = reason;
    KDReportFileError(path, e);
    return KCErrReturnI(u"KDProfileFiles", kFunc, point, code, 0.0, -1);
}

void SyncFolder(const fs::path& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// Links the finished unnamed file `fd` as `target`; fails with EEXIST when `target` exists.
bool LinkUnnamed(int fd, const fs::path& target)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    return ::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

fs::path KDShippedCataloguePath(const fs::path& install_dir) { return install_dir / "database" / "profile.xml"; }

fs::path KDUserCatalogueTemplatePath(const fs::path& install_dir)
{
    return install_dir / "database" / "profileuser.xml";
}

fs::path KDUserCataloguePath()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/') {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || *home != '/')
            return {};
        base = fs::path(home) / ".local" / "share";
    }
    return base / "kalvorn" / "database" / "profileuser.xml";
}

int KDSeedUserCatalogue(const fs::path& template_path, const fs::path& user_path)
{
    if (user_path.empty() || !user_path.has_filename())
        return SeedFail(user_path, 1, EINVAL, u"kein Pfad für die eigene Profilliste");
    struct stat st {};
    if (::lstat(user_path.c_str(), &st) == 0) {
        if (::stat(user_path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return 0;  // there already: never replaced
        return SeedFail(user_path, 2, EEXIST, u"keine gewöhnliche Datei");
    }

    std::string bytes;
    KDFileError err;
    if (!KDReadFileBounded(template_path, bytes, err)) {
        KDReportFileError(template_path, err);
        return KCErrReturnI(u"KDProfileFiles", kFunc, 3, err.code, 0.0, -1);
    }

    const fs::path folder = user_path.parent_path().empty() ? fs::path(".") : user_path.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return SeedFail(folder, 4, ec.value(), u"Ordner kann nicht angelegt werden");

    // The copy is written without a name and linked under the user's name only when complete:
    // a link never replaces a file, so one that appeared meanwhile stays as it is.
    bool linked = false;
    int err_no = 0;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
        if (KCWriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0)
            linked = LinkUnnamed(fd, user_path);
        err_no = errno;
        ::close(fd);
    } else {
        // No unnamed files here: a named temporary file beside it, in the safe save's naming,
        // so that a left-over of a killed run is removed by the next save in this folder.
        std::string name = ".";
        name += user_path.filename().string();
        name += KC_SAFE_SAVE_MARK;
        name += std::to_string(static_cast<long>(::getpid()));
        name += "-0";
        const fs::path temp = folder / name;
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return SeedFail(user_path, 5, errno, u"Datei kann nicht angelegt werden");
        const bool written = KCWriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
        err_no = errno;
        ::close(fd);
        if (written) {
            linked = ::link(temp.c_str(), user_path.c_str()) == 0;
            err_no = errno;
        }
        ::unlink(temp.c_str());
    }
    if (!linked) {
        if (err_no == EEXIST && ::stat(user_path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return 0;  // another run gave the user the file meanwhile
        return SeedFail(user_path, 6, err_no, u"Vorlage kann nicht kopiert werden");
    }
    SyncFolder(folder);
    return 0;
}
