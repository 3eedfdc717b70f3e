/*
 * Compares a test's text output with a reference file below the data root. With
 * KALVORN_UPDATE_GOLDEN=1 the text becomes the new reference. On a match, stale .out and .diff
 * files from an earlier failure are removed. On a mismatch, the text and a line-by-line diff are
 * written under KC_TEST_OUTPUT_DIR.
 */
#include "tests/common/Golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/common/TestData.h"

namespace kctest {

namespace {

void Write(const std::string& path, const std::string& text)
{
    // The parent folders are created first, so a reference in a new subfolder, or an output below
    // the build folder, can be written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

std::string CompareGolden(const std::string& text, const std::string& relative)
{
    const std::string path = DataPath(relative);
    if (const char* update = std::getenv("KALVORN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        Write(path, text);
        return "";
    }
    std::ifstream f(path, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // What a failed comparison got and how it differs go into the build folder, under the
    // reference's own relative path.
    const std::string out = std::string(KC_TEST_OUTPUT_DIR) + "/" + relative;
    // `f` is false when the reference could not be opened, so a missing reference never matches,
    // not even an empty text.
    if (f && expected == text) {
        std::filesystem::remove(out + ".out");
        std::filesystem::remove(out + ".diff");
        return "";
    }
    const std::vector<std::string> a = TextLines(expected), b = TextLines(text);
    std::string diff;
    int shown = 0;
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n && shown < 200; ++i) {
        const std::string* x = i < a.size() ? &a[i] : nullptr;
        const std::string* y = i < b.size() ? &b[i] : nullptr;
        if (x && y && *x == *y)
            continue;
        diff += "@@ line " + std::to_string(i + 1) + "\n";
        if (x)
            diff += "-" + *x + "\n";
        if (y)
            diff += "+" + *y + "\n";
        ++shown;
    }
    Write(out + ".out", text);
    Write(out + ".diff", diff);
    return f ? "differs from " + path + " (see " + out + ".out and .diff)" : "no reference " + path + " (see " + out + ".out)";
}

}  // namespace kctest
