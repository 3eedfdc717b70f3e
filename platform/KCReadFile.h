#pragma once
// Reading a whole file of outside data, bounded: only a regular file (a pipe or a device could
// block or never end) of at most `max_size` bytes is read, and it is read whole.

#include <cstddef>
#include <filesystem>
#include <string>

// Why a file was not read, beside the system's error numbers (open, stat and read failures).
inline constexpr int KC_READ_NOT_REGULAR = -1;  // a folder, a pipe, a device
inline constexpr int KC_READ_TOO_LARGE = -2;    // larger than the limit
inline constexpr int KC_READ_CHANGED = -3;      // its size changed while it was read

// Reads `path` into `bytes`. False (bytes emptied) when the file cannot be opened, is not a
// regular file, is larger than max_size, or cannot be read whole; `error` (optional) then gets
// the errno or one of the values above, and 0 on success.
bool KCReadFileBounded(const std::filesystem::path& path, std::size_t max_size, std::string& bytes,
                       int* error = nullptr);
