#pragma once
#include <string>

namespace kctest {

// Root of the test fixtures (tests/data); the environment variable KALVORN_TEST_DATA
// overrides the folder compiled in.
std::string DataRoot();
std::string DataPath(const std::string& relative);

// A fresh empty folder below the system's temporary folder, for files a test writes.
std::string TempDir(const std::string& name);

}  // namespace kctest
