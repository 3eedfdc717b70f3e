/*
 * ConfigHome saves the previous XDG_CONFIG_HOME, or notes that it was unset, and undoes its change
 * in the destructor, so nested fixtures restore values in reverse order of creation. Copying is
 * deleted, since a copy would restore the environment a second time.
 */
#pragma once
// Gives each test a fresh configuration folder (XDG_CONFIG_HOME) and puts the old one back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/common/TestData.h"

namespace kctest {

class ConfigHome {
public:
    explicit ConfigHome(const std::string& name) : m_dir(kctest::TempDir(name))
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    ~ConfigHome()
    {
        if (m_old)
            ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;
    const std::filesystem::path& Dir() const { return m_dir; }
    // Appends a fixed subfolder name to Dir() without creating the folder.
    std::filesystem::path Folder() const { return m_dir / "kalvorn"; }

private:
    std::filesystem::path m_dir;
    std::optional<std::string> m_old;
};

}  // namespace kctest
