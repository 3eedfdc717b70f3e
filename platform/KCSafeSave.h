#pragma once
// Saving a file so that nothing is ever half-written: the new contents go to a temporary file in
// the target's folder, which is flushed to disk and only then renamed over the target. A save
// that fails or is killed leaves the previous file byte-identical, and leaves no temporary file
// behind for long: the temporary file has no name while it is written (O_TMPFILE), and where the
// file system cannot do that, the next save into that folder removes the temporary files of
// processes that no longer run.
//
// A replaced file keeps its permissions; a new one gets 0666 less the umask. A symbolic link is
// followed to the file it names, also when that file does not exist yet (it is created). Every
// project file, picture, PDF page, key store, profile catalogue and export goes through here.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Writes the new contents into `fd` (open for writing at offset 0) and answers whether all of
// it was written. It must not close `fd`.
using KCSafeSaveWriter = std::function<bool(int fd)>;

// Saves `target` through `write`. Returns 1 on success, 0 on failure (the previous file, if
// any, is unchanged); `error` (optional) gets the errno of the first failure, or EIO when the
// writer said no.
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

// The name prefix and marker of the temporary files a save makes (".<name>.kcsave<pid>-<n>"),
// for tests that look for left-overs.
inline constexpr std::string_view KC_SAFE_SAVE_MARK = ".kcsave";
