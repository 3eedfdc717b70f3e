/*
 * Checks KCReadFileBounded against one table of paths in a fresh temporary folder: a ten-byte
 * file, an empty file, a folder, a FIFO and a missing name, each with its own byte limit. Each row
 * starts from non-empty output and error -1, so the expected values prove that a refusal clears
 * the output and a success sets the error to 0.
 */
#include "platform/KCReadFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "tests/common/TestData.h"

namespace {

namespace fs = std::filesystem;

TEST(KCReadFile, OnlyARegularFileWithinTheLimitIsReadWhole)
{
    const fs::path dir = kctest::TempDir("readfile");
    std::ofstream(dir / "ten", std::ios::binary) << std::string("0123456789");
    std::ofstream(dir / "empty", std::ios::binary);
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Row {
        const char* name;
        std::size_t limit;
        bool ok;
        int error;
        std::string bytes;
    };
    // The limit is inclusive: ten bytes pass with limit 10 and fail with 9 as KC_READ_TOO_LARGE. A
    // missing file reports the system errno ENOENT rather than a KC_READ code.
    const Row rows[] = {
        {"ten", 10, true, 0, "0123456789"},
        {"ten", 9, false, KC_READ_TOO_LARGE, ""},
        {"empty", 0, true, 0, ""},
        {"folder", 100, false, KC_READ_NOT_REGULAR, ""},
        {"pipe", 100, false, KC_READ_NOT_REGULAR, ""},  // refused without waiting for a writer
        {"missing", 100, false, ENOENT, ""},
    };
    for (const Row& r : rows) {
        std::string bytes = "left over";
        int error = -1;
        EXPECT_EQ(KCReadFileBounded(dir / r.name, r.limit, bytes, &error), r.ok) << r.name;
        EXPECT_EQ(error, r.error) << r.name;
        EXPECT_EQ(bytes, r.bytes) << r.name;
    }
}

}  // namespace
