#include "launcher/KCSetupCopy.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/launcher/LauncherTestSupport.h"

// (readable results in failures)
void PrintTo(KCSetupCopyRemoval r, std::ostream* os)
{
    static const char* const names[] = {"Removed", "InUse", "Refused", "Failed"};
    *os << names[static_cast<int>(r)];
}

namespace {

using namespace kctest;

std::string ReadAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

bool WaitFor(const std::function<bool()>& done)
{
    for (int k = 0; k < 1500 && !done(); ++k)
        ::usleep(10000);
    return done();
}

bool Exists(const fs::path& p)
{
    return fs::exists(fs::symlink_status(p));
}

// A folder with a file "keep" in it.
fs::path FolderWithAFile(const fs::path& dir)
{
    fs::create_directories(dir);
    std::ofstream(dir / "keep") << "keep";
    return dir;
}

// Sets the modification time of `p` `hours` back.
void MakeOld(const fs::path& p, int hours)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - hours * 3600;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Each test has a temporary folder of its own (LauncherTest), where the copies go.
class SetupCopy : public LauncherTest {
protected:
    // A new copy's folder holding the stand-in setup as "setup.exe" with mode `mode`.
    fs::path CopyOfTheStandIn(KCSetupCopy& copy, mode_t mode)
    {
        EXPECT_TRUE(copy.Make());
        const fs::path setup = copy.Folder() / "setup.exe";
        fs::copy_file(KC_STAND_IN_SETUP, setup);
        ::chmod(setup.c_str(), mode);
        return setup;
    }
};

// Through the real waiter: the setup's start is told at once; after its end, whatever its exit
// code, the folder is gone. A setup that cannot be executed is told, and its folder is the
// caller's to remove.
TEST_F(SetupCopy, TheWaiterRemovesTheFolderAfterTheSetupEnds)
{
    const fs::path report = TempDir("waiter-report") + "/report";
    ScopedEnv report_to("KC_STAND_IN_REPORT", report.c_str());
    struct Case {
        const char* name;
        mode_t mode;
        const char* exit_code;
        int started;
    };
    const Case cases[] = {
        {"ends with 0", 0700, "0", 0},
        {"ends with 3", 0700, "3", 0},
        {"not executable", 0600, "0", EACCES},
    };
    KCDetachedStarter starter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(report);
        ScopedEnv exit_code("KC_STAND_IN_EXIT", c.exit_code);
        KCSetupCopy copy;
        const fs::path setup = CopyOfTheStandIn(copy, c.mode);
        const fs::path folder = copy.Folder();
        EXPECT_EQ(folder.parent_path(), m_tmp.Dir());
        EXPECT_EQ(KCStartSetupWaiter(starter, KC_START_PROGRAM, copy, {setup.string(), "/auto", "zwei Worte"}),
                  c.started);
        if (c.started == 0) {
            copy.Release();
            EXPECT_TRUE(WaitFor([&] { return !Exists(folder); }));
            EXPECT_EQ(ReadAll(report), "args=/auto zwei Worte\nfd3=lock\nlock=held\nfd4=closed\n");
        } else {
            EXPECT_TRUE(fs::exists(setup));
            EXPECT_EQ(copy.Remove(), KCSetupCopyRemoval::Removed);
            EXPECT_FALSE(Exists(folder));
            EXPECT_FALSE(fs::exists(report));
        }
    }
}

// Only what the launcher makes is removed: directly in the temporary folder, a copy's name, a
// real folder; no link is followed, not even one inside a copy. The waiter refuses the same
// folders and starts nothing from them.
TEST_F(SetupCopy, OnlyACopysFolderIsRemoved)
{
    const fs::path tmp = m_tmp.Dir();
    const fs::path elsewhere = FolderWithAFile(TempDir("elsewhere") + "/kalvorn-setup-Else01");
    std::ofstream(elsewhere / KC_SETUP_LOCK_NAME) << "";
    struct Case {
        const char* name;
        std::function<fs::path()> make;  // the folder given
        KCSetupCopyRemoval result;
        fs::path kept;  // a file that must stay
    };
    const Case cases[] = {
        {"outside the temporary folder", [&] { return elsewhere; }, KCSetupCopyRemoval::Refused, elsewhere / "keep"},
        {"five letters", [&] { return FolderWithAFile(tmp / "kalvorn-setup-Abc12"); }, KCSetupCopyRemoval::Refused,
         tmp / "kalvorn-setup-Abc12/keep"},
        {"a sign among them", [&] { return FolderWithAFile(tmp / "kalvorn-setup-Ab.c12"); },
         KCSetupCopyRemoval::Refused, tmp / "kalvorn-setup-Ab.c12/keep"},
        {"another prefix", [&] { return FolderWithAFile(tmp / "kalvorn-update-Abc123"); }, KCSetupCopyRemoval::Refused,
         tmp / "kalvorn-update-Abc123/keep"},
        {"a link to a folder",
         [&] {
             fs::create_directory_symlink(elsewhere, tmp / "kalvorn-setup-Link01");
             return tmp / "kalvorn-setup-Link01";
         },
         KCSetupCopyRemoval::Refused, elsewhere / "keep"},
        {"a file",
         [&] {
             std::ofstream(tmp / "kalvorn-setup-File01") << "keep";
             return tmp / "kalvorn-setup-File01";
         },
         KCSetupCopyRemoval::Refused, tmp / "kalvorn-setup-File01"},
        {"a way round through ..",
         [&] {
             fs::create_directories(tmp / "sub");
             std::ofstream(FolderWithAFile(tmp / "kalvorn-setup-Dots01") / KC_SETUP_LOCK_NAME) << "";
             return tmp / "sub/../kalvorn-setup-Dots01";
         },
         KCSetupCopyRemoval::Refused, tmp / "kalvorn-setup-Dots01/keep"},
        {"relative", [&] { return fs::path("kalvorn-setup-Rel001"); }, KCSetupCopyRemoval::Refused, {}},
        {"not there", [&] { return tmp / "kalvorn-setup-None01"; }, KCSetupCopyRemoval::Refused, {}},
        {"a link inside a copy",
         [&] {
             KCSetupCopy copy;
             EXPECT_TRUE(copy.Make());
             fs::create_directory_symlink(elsewhere, copy.Folder() / "link");
             fs::create_directories(copy.Folder() / "a/b");
             fs::create_symlink(elsewhere / "keep", copy.Folder() / "a/b/keep");
             return copy.Folder();
         },
         KCSetupCopyRemoval::Removed, elsewhere / "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = c.make();
        const bool existed = Exists(folder);
        EXPECT_EQ(KCRemoveSetupCopy(folder), c.result);
        EXPECT_EQ(Exists(folder), existed && c.result != KCSetupCopyRemoval::Removed);
        if (!c.kept.empty()) {
            EXPECT_EQ(ReadAll(c.kept), "keep");
        }
    }

    // the waiter, handed a link to a folder with a setup in it: refused, nothing started
    const fs::path report = TempDir("waiter-refuses") + "/report";
    ScopedEnv report_to("KC_STAND_IN_REPORT", report.c_str());
    fs::copy_file(KC_STAND_IN_SETUP, elsewhere / "setup.exe");
    for (const fs::path& folder : {tmp / "kalvorn-setup-Link01", elsewhere}) {
        SCOPED_TRACE(folder);
        std::string out;
        int status = -1;
        ASSERT_EQ(KCRunAndRead({KC_START_PROGRAM, KC_SETUP_WAITER_ARG, folder.string(), (folder / "setup.exe").string()},
                               out, 4096, 10000, &status),
                  0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    }
    EXPECT_FALSE(fs::exists(report));
    EXPECT_EQ(ReadAll(elsewhere / "keep"), "keep");
}

// The sweep at a start removes the copies no setup uses any more, and leaves a copy whose lock is
// held, a copy without a lock file that may still be being made, and every look-alike.
TEST_F(SetupCopy, TheSweepLeavesWhatIsInUse)
{
    const fs::path tmp = m_tmp.Dir();
    KCSetupCopy left;  // its waiter was killed: the lock file is there, nobody holds it
    ASSERT_TRUE(left.Make());
    std::ofstream(left.Folder() / "setup.exe") << "setup";
    fs::create_directories(left.Folder() / "log");
    std::ofstream(left.Folder() / "log/setup.log") << "log";
    left.Release();
    KCSetupCopy running;  // its setup still runs: the lock is held
    ASSERT_TRUE(running.Make());
    std::ofstream(running.Folder() / "setup.exe") << "setup";
    const fs::path young = FolderWithAFile(tmp / "kalvorn-setup-Young1");
    const fs::path old = FolderWithAFile(tmp / "kalvorn-setup-Old001");
    MakeOld(old, 2);
    const fs::path other = FolderWithAFile(TempDir("sweep-elsewhere") + "/target");
    std::ofstream(other / KC_SETUP_LOCK_NAME) << "";
    MakeOld(other, 2);
    fs::create_directory_symlink(other, tmp / "kalvorn-setup-Link01");
    const fs::path lookalike = FolderWithAFile(tmp / "kalvorn-setup-Abc");
    MakeOld(lookalike, 2);

    EXPECT_EQ(KCSweepSetupCopies(), 2);
    EXPECT_FALSE(Exists(left.Folder()));
    EXPECT_FALSE(Exists(old));
    EXPECT_EQ(ReadAll(running.Folder() / "setup.exe"), "setup");
    EXPECT_EQ(ReadAll(young / "keep"), "keep");
    EXPECT_EQ(ReadAll(other / "keep"), "keep");
    EXPECT_TRUE(Exists(tmp / "kalvorn-setup-Link01"));
    EXPECT_EQ(ReadAll(lookalike / "keep"), "keep");

    // once its setup has ended, the next sweep takes it
    running.Release();
    EXPECT_EQ(KCSweepSetupCopies(), 1);
    EXPECT_FALSE(Exists(running.Folder()));
}

}  // namespace
