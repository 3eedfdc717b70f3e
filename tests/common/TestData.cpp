/*
 * Locates test fixtures, makes scratch folders for each test and splits text into lines for
 * comparisons.
 */
#include "tests/common/TestData.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace kctest {

std::string DataRoot()
{
    if (const char* env = std::getenv("KALVORN_TEST_DATA"); env && *env)
        return env;
    return KC_TEST_DATA_DIR;
}

std::string DataPath(const std::string& relative)
{
    return DataRoot() + "/" + relative;
}

std::string TempDir(const std::string& name)
{
    namespace fs = std::filesystem;
    // The process id keeps parallel test programs apart. remove_all empties a folder that was
    // already used under the same name.
    fs::path dir = fs::temp_directory_path() / ("kalvorn-test-" + std::to_string(getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each line feed, and a final line feed adds no empty line. "a\n\nb" gives "a",
    // "", "b", and empty text gives no lines.
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

}  // namespace kctest
