/*
 * Reads a whole file only after fstat on the open descriptor shows a regular file within the
 * limit, so the checks and the read concern the same file. The buffer is sized from st_size, plus
 * one spare byte that catches growth.
 */
#include "platform/KCReadFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool KCReadFileBounded(const std::filesystem::path& path, std::size_t max_size, std::string& bytes, int* error)
{
    bytes.clear();
    int err = 0;
    // O_NONBLOCK keeps open from waiting on a FIFO without a writer; S_ISREG then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            err = errno;
        else if (!S_ISREG(st.st_mode))
            err = KC_READ_NOT_REGULAR;
        else if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > max_size)
            err = KC_READ_TOO_LARGE;
        if (err == 0) {
            bytes.resize(static_cast<std::size_t>(st.st_size));
            std::size_t got = 0;
            char more = 0;
            for (;;) {
                // One byte of room beyond the size: a file that grew meanwhile is noticed.
                char* at = got < bytes.size() ? bytes.data() + got : &more;
                const std::size_t room = got < bytes.size() ? bytes.size() - got : 1;
                const ssize_t r = ::read(fd, at, room);
                if (r < 0 && errno == EINTR)
                    continue;
                if (r < 0) {
                    err = errno;
                    break;
                }
                // Example: st_size 10 and a file shrunk to 8 gives r 0 with got 8; grown to 11
                // puts a byte in `more`; both report KC_READ_CHANGED.
                if (r == 0 || at == &more) {
                    if (r != 0 || got != bytes.size())
                        err = KC_READ_CHANGED;
                    break;
                }
                got += static_cast<std::size_t>(r);
            }
        }
        ::close(fd);
    }
    if (err != 0)
        bytes.clear();
    if (error)
        *error = err;
    return err == 0;
}
