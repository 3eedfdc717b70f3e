// A stand-in for a setup program, started by the launcher's tests through the setup waiter.
// It writes what it found into the file $KC_STAND_IN_REPORT (its arguments, whether descriptor
// 3 is its folder's lock file and the lock is held, whether descriptor 4 reached it), waits
// until the file $KC_STAND_IN_GO exists when that is set (at most 30 s), and ends with the exit
// code $KC_STAND_IN_EXIT (0 when unset).

#include "launcher/KCSetupCopy.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::string report;
    for (int k = 1; k < argc; ++k)
        report += std::string(k > 1 ? " " : "") + argv[k];
    report = "args=" + report + "\n";

    const std::string self = argv[0];
    const std::string lock_file = self.substr(0, self.rfind('/') + 1) + KC_SETUP_LOCK_NAME;
    struct stat inherited{};
    struct stat file{};
    const bool is_lock = ::fstat(3, &inherited) == 0 && ::stat(lock_file.c_str(), &file) == 0 &&
                         inherited.st_dev == file.st_dev && inherited.st_ino == file.st_ino;
    report += std::string("fd3=") + (is_lock ? "lock" : "other") + "\n";
    const int other = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
    const bool held = other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) != 0;
    if (other >= 0)
        ::close(other);
    report += std::string("lock=") + (held ? "held" : "free") + "\n";
    report += std::string("fd4=") + (::fcntl(4, F_GETFD) >= 0 ? "open" : "closed") + "\n";

    if (const char* path = std::getenv("KC_STAND_IN_REPORT")) {
        const std::string tmp = std::string(path) + ".tmp";
        if (std::FILE* f = std::fopen(tmp.c_str(), "w")) {
            std::fputs(report.c_str(), f);
            std::fclose(f);
            std::rename(tmp.c_str(), path);
        }
    }
    if (const char* go = std::getenv("KC_STAND_IN_GO"))
        for (int k = 0; k < 3000 && ::access(go, F_OK) != 0; ++k)
            ::usleep(10000);
    const char* code = std::getenv("KC_STAND_IN_EXIT");
    return code ? std::atoi(code) : 0;
}
