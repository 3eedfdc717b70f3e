#pragma once
// Saving a file so that nothing is ever half-written: the new contents go to a temporary file in
// the target's folder, which is flushed to disk and only then renamed over the target. A save
// that fails or is killed leaves the previous file byte-identical, and leaves no temporary file
// behind for long: the temporary file has no name while it is written (O_TMPFILE), and where the
// file system cannot do that, the next save into that folder removes the temporary files of
// processes that no longer run.
//
// A replaced file keeps its permissions, and the temporary file has them from its creation (it
// is never readable by more users than the target); a new one gets 0666 less the umask. A
// target that is write-protected (no write permission for this user, as an editor reads it) is
// refused and stays as it is: the error is KC_SAVE_READ_ONLY. Only a regular file is ever
// replaced: a folder, a device, a FIFO or a socket at the target (also behind a link) is refused
// and stays as it is (EISDIR, KC_SAVE_NOT_A_FILE). The temporary file has a short
// name of its own, so every name the file system allows can be saved. A symbolic link is
// followed to the file it names, also when that file does not exist yet (it is created). Every
// project file, picture, PDF page, key store, profile catalogue and export goes through here.

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Writes the new contents into `fd` (open for writing at offset 0) and answers whether all of
// it was written. It must not close `fd`.
using KCSafeSaveWriter = std::function<bool(int fd)>;

// Saves `target` through `write`. Returns 1 on success, 0 on failure (the previous file, if
// any, is unchanged); `error` (optional) gets the errno of the first failure, EIO when the
// writer said no, or KC_SAVE_READ_ONLY for a write-protected target.
int KCSafeSave(const std::filesystem::path& target, const KCSafeSaveWriter& write, int* error = nullptr);

// Saves `size` bytes from `data` as `target`.
int KCSafeSaveBytes(const std::filesystem::path& target, const void* data, std::size_t size, int* error = nullptr);

// Converts a UTF-16 path to a file-system path (UTF-8). Returns false, leaving `out` alone,
// when the text does not convert losslessly (an unpaired surrogate, a zero unit inside): such a
// path would be saved under another name.
bool KCPathFromUtf16(std::u16string_view text, std::filesystem::path& out);

// The UTF-16 text of a file-system path (read as UTF-8; a byte that is not UTF-8 becomes
// U+FFFD).
std::u16string KCPathToUtf16(const std::filesystem::path& path);

// Writes all `n` bytes to `fd`, going on after short writes and interruptions.
bool KCWriteAll(int fd, const void* data, std::size_t n);

// The error of a save refused because its target is write-protected (the file's permissions
// or a read-only file system).
inline constexpr int KC_SAVE_READ_ONLY = EROFS;

// The error of a save refused because its target is no file but a device, a FIFO or a socket
// (a folder is refused with EISDIR). Such a node is never replaced.
inline constexpr int KC_SAVE_NOT_A_FILE = ENODEV;

// Whether `target` (a link followed) is an existing file that this user may not write: no write
// permission for the user as owner, group member or other (for the superuser: none at all).
bool KCIsWriteProtected(const std::filesystem::path& target);

// Why a save onto `target` (links followed) is refused before anything is written: 0 when it
// may be saved (a regular file or nothing yet), KC_SAVE_READ_ONLY for a write-protected file,
// EISDIR for a folder, KC_SAVE_NOT_A_FILE for a device, a FIFO or a socket.
int KCSaveRefusal(const std::filesystem::path& target);

// The German line that tells the user why saving `target` failed with `error`: "<path> ist
// schreibgeschützt." for KC_SAVE_READ_ONLY, a folder or a node that is no file, a full disk, a
// missing folder, no permission, or the error's own text.
std::string KCSaveErrorText(const std::filesystem::path& target, int error);

// Test seam: true makes every save take the path of file systems without unnamed temporary
// files (a named temporary file from the start).
void KCSafeSaveForceNamedTemp(bool on);

// The name prefix and marker of the temporary files a save makes (".kcsave<pid>-<n>", the
// target's name not in it), for tests that look for left-overs.
inline constexpr std::string_view KC_SAFE_SAVE_MARK = ".kcsave";
