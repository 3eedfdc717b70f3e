#pragma once
// Reading a whole file of outside data, bounded: only a regular file (a pipe or a device could
// block or never end) of at most `max_size` bytes is read, and it is read whole.

#include <cstddef>
#include <filesystem>
#include <string>

// Reads `path` into `bytes`. False (bytes emptied) when the file cannot be opened, is not a
// regular file, is larger than max_size, or cannot be read whole (also when it changes size
// while it is read); `error` (optional) then gets the errno, EFBIG for a file too large, EINVAL
// for one that is not regular, EIO for a short read.
bool KCReadFileBounded(const std::filesystem::path& path, std::size_t max_size, std::string& bytes,
                       int* error = nullptr);
