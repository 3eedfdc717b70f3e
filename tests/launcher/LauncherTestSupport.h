#pragma once
// What the launcher's tests share: a fresh key store, a recording process starter, scripted
// start dialog, file dialog and update dialog, a fake xdg-mime on PATH, and a test server.

#include "launcher/CKalvornStartApp.h"
#include "launcher/KCSetupCopy.h"
#include "platform/KCKeyStore.h"
#include "platform/KCSafeSave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/ScopedEnv.h"
#include "tests/common/TestData.h"
#include "tests/launcher/server/KCTestHttpServer.h"
#include "tests/platform/KeyStoreFixture.h"

namespace kctest {

namespace fs = std::filesystem;

inline const std::u16string kSettings = std::u16string(KC_PRODUCT_KEY) + u"\\Settings";

// Records what would be started. A start that hands on the lock and the answer pipe of a setup
// waiter is answered as the waiter would: with `setup_result` as the setup's start.
class RecordingStarter : public KCProcessStarter {
public:
    int Start(const std::vector<std::string>& argv) override
    {
        starts.push_back(argv);
        return result;
    }
    int StartHandingOn(const std::vector<std::string>& argv, const std::vector<int>& fds) override
    {
        starts.push_back(argv);
        if (result == 0 && fds.size() == 2) {
            EXPECT_EQ(::write(fds[1], &setup_result, sizeof setup_result), ssize_t(sizeof setup_result));
        }
        return result;
    }
    std::vector<std::vector<std::string>> starts;
    int result = 0;
    int setup_result = 0;
};

// The setup's argument vector in a start of the setup waiter ({waiter, KC_SETUP_WAITER_ARG,
// folder, setup...}, the setup inside the folder); empty for any other start.
inline std::vector<std::string> SetupArgv(const std::vector<std::string>& start)
{
    if (start.size() < 4 || start[1] != KC_SETUP_WAITER_ARG || fs::path(start[3]).parent_path() != start[2])
        return {};
    return {start.begin() + 3, start.end()};
}

// $TMPDIR set to a folder of the test's own for its life.
class PrivateTmpDir {
public:
    explicit PrivateTmpDir(const std::string& name) : m_dir(TempDir(name + "-tmp")), m_env("TMPDIR", m_dir.c_str()) {}
    const fs::path& Dir() const { return m_dir; }

private:
    fs::path m_dir;
    ScopedEnv m_env;
};

// The update dialog as a script over the offer.
class ScriptedUpdateHost : public KCStartPage::Host {
public:
    void RunUpdateDialog(KCUpdateOffer& offer) override
    {
        ++shown;
        if (script)
            script(offer);
        else
            offer.OnCancel();
    }
    std::function<void(KCUpdateOffer&)> script;
    int shown = 0;
};

// The start dialog and the file dialog as scripts.
class ScriptedServices : public KCStartServices {
public:
    bool RunStartDialog(KCStartPage& page) override
    {
        page.OnInitDialog(host);
        if (page.EndsLauncher())
            return false;
        if (dialog)
            return dialog(page);
        // a choice the page refuses (a manual not installed) leaves it by "Beenden" afterwards
        const bool chosen = page.Choose(choice);
        notes = page.Notes();
        return chosen && choice > 0;
    }
    bool AskOpenFile(const KCFileDialogTexts& texts, const char* extension, std::string& path) override
    {
        asked.push_back({texts.title, texts.filter, extension});
        if (!file)
            return false;
        path = *file;
        return true;
    }
    struct Asked {
        std::string title, filter, extension;
    };
    ScriptedUpdateHost host;
    std::function<bool(KCStartPage&)> dialog;
    int choice = KC_CHOICE_NONE;  // the click of the default script (none: the page is left by "Beenden")
    std::optional<std::string> file;
    std::vector<Asked> asked;
    std::string notes;  // the page's notes after the click
};

// A folder put first on PATH for the test's life, with a fake xdg-mime.
class FakeTools {
public:
    explicit FakeTools(const std::string& name) : m_dir(TempDir(name + "-bin"))
    {
        if (const char* p = std::getenv("PATH"))
            m_old = p;
        ::setenv("PATH", (m_dir.string() + ":" + m_old).c_str(), 1);
    }
    ~FakeTools() { ::setenv("PATH", m_old.c_str(), 1); }
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;
    // xdg-mime answering `answer` (nothing: no default application).
    void XdgMime(const std::string& answer)
    {
        const fs::path script = m_dir / "xdg-mime";
        std::ofstream(script) << "#!/bin/sh\n" << (answer.empty() ? "" : "echo '" + answer + "'\n") << "exit 0\n";
        ::chmod(script.c_str(), 0755);
    }
    const fs::path& Dir() const { return m_dir; }

private:
    fs::path m_dir;
    std::string m_old;
};

// A launcher start: fresh configuration, the product key's usual values, the machine id, a
// temporary folder of its own (what a start sweeps there is the test's only).
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest()
        : m_home(::testing::UnitTest::GetInstance()->current_test_info()->name()),
          m_dir(fs::path(TempDir(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                 "-install"))),
          m_tmp(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        // requests to the test server never go through a proxy
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        ::setenv("no_proxy", "*", 1);
        std::ofstream(m_dir / "machine-id") << "a\n";
    }

    void SetInt(std::u16string_view key, std::u16string_view name, int v)
    {
        ASSERT_EQ(KCKeySetInt(KCKeyArea::User, key, name, v), 1);
    }
    void SetText(std::u16string_view key, std::u16string_view name, std::u16string_view v)
    {
        ASSERT_EQ(KCKeySetText(KCKeyArea::User, key, name, v), 1);
    }
    // Values of a start that checks: German, check on, version 6.0.4, customer 12345, this
    // folder installed, the server's address.
    void UsualValues(const std::string& server)
    {
        SetInt(kSettings, u"Language", 0);
        SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 1);
        SetText(KC_PRODUCT_KEY, u"Version", u"6.0.4");
        SetInt(kSettings, KC_SETTING_CUSTOMER, 12345);
        SetText(kSettings, u"InstallDir", KCPathToUtf16(m_dir));
        SetText(kSettings, KC_SETTING_UPDATE_SERVER, std::u16string(server.begin(), server.end()));
    }
    // An application over the scripted services, with short transfer limits.
    CKalvornStartApp MakeApp()
    {
        CKalvornStartApp app(m_services, m_starter);
        app.m_machine_id_file = (m_dir / "machine-id").string();
        app.m_values.http.low_speed_seconds = 1;
        app.m_values.http.connect_timeout_ms = 500;
        return app;
    }

    ConfigHome m_home;
    fs::path m_dir;
    PrivateTmpDir m_tmp;
    RecordingStarter m_starter;
    ScriptedServices m_services;
};

// The hardware id of the machine id "a": FNV-1a of "a" (0xE40C292C) in 31 bits.
inline constexpr int kHardwareIdOfA = 0x640C292C;

}  // namespace kctest
