#pragma once
#include <string>
#include <vector>

namespace kctest {

// Root of the test fixtures (tests/data); the environment variable KALVORN_TEST_DATA
// overrides the folder compiled in.
std::string DataRoot();
std::string DataPath(const std::string& relative);

// A fresh empty folder below the system's temporary folder, for files a test writes.
std::string TempDir(const std::string& name);

// The lines of a text, without their line feeds.
std::vector<std::string> TextLines(const std::string& text);

}  // namespace kctest
