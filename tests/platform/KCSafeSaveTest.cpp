#include "platform/KCSafeSave.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/FileSizeLimit.h"
#include "tests/common/TestData.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Write(const fs::path& p, const std::string& text)
{
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// Names of the files in a folder that a save left behind.
std::vector<std::string> Leftovers(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(KC_SAFE_SAVE_MARK) != std::string::npos)
            names.push_back(e.path().filename().string());
    return names;
}

mode_t Permissions(const fs::path& p)
{
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(KCSafeSave, WritesReplacesAndFollowsLinks)
{
    const fs::path dir = kctest::TempDir("safesave-links");
    const mode_t mask = ::umask(022);
    ::umask(mask);

    // A new file: its contents, 0666 less the umask, nothing left beside it.
    const fs::path fresh = dir / "new.kc6";
    ASSERT_EQ(KCSafeSaveBytes(fresh, "abc", 3), 1);
    EXPECT_EQ(Read(fresh), "abc");
    EXPECT_EQ(Permissions(fresh), 0666 & ~mask);

    // A replaced file keeps its permissions.
    ::chmod(fresh.c_str(), 0640);
    ASSERT_EQ(KCSafeSaveBytes(fresh, "defg", 4), 1);
    EXPECT_EQ(Read(fresh), "defg");
    EXPECT_EQ(Permissions(fresh), 0640u);

    // A link (through a relative second link) replaces the file it names and stays a link.
    fs::create_directory(dir / "sub");
    Write(dir / "sub/real.kc6", "old");
    fs::create_symlink("sub/real.kc6", dir / "hop");
    fs::create_symlink(dir / "hop", dir / "link.kc6");
    ASSERT_EQ(KCSafeSaveBytes(dir / "link.kc6", "new", 3), 1);
    EXPECT_TRUE(fs::is_symlink(dir / "link.kc6"));
    EXPECT_TRUE(fs::is_symlink(dir / "hop"));
    EXPECT_EQ(Read(dir / "sub/real.kc6"), "new");

    // A dangling link gets its target created.
    fs::create_symlink("sub/later.kc6", dir / "dangling.kc6");
    ASSERT_EQ(KCSafeSaveBytes(dir / "dangling.kc6", "xyz", 3), 1);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.kc6"));
    EXPECT_EQ(Read(dir / "sub/later.kc6"), "xyz");

    // A loop of links, a folder as target, a missing folder, an empty name: refused.
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    int error = 0;
    EXPECT_EQ(KCSafeSaveBytes(dir / "loop1", "x", 1, &error), 0);
    EXPECT_EQ(error, ELOOP);
    EXPECT_EQ(KCSafeSaveBytes(dir / "sub", "x", 1), 0);
    EXPECT_EQ(KCSafeSaveBytes(dir / "missing/p.kc6", "x", 1), 0);
    EXPECT_EQ(KCSafeSaveBytes(fs::path(), "x", 1), 0);
    EXPECT_TRUE(Leftovers(dir).empty());
    EXPECT_TRUE(Leftovers(dir / "sub").empty());
}

TEST(KCSafeSave, FailedWriteKeepsThePreviousFile)
{
    const fs::path dir = kctest::TempDir("safesave-fail");
    const fs::path file = dir / "p.kc6";
    Write(file, "previous");

    // The writer says no half way.
    int error = 0;
    EXPECT_EQ(KCSafeSave(file, [](int fd) { return KCWriteAll(fd, "partial", 7) && false; }, &error), 0);
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(Read(file), "previous");

    // The file size limit stops the write (the signal it raises is ignored).
    const std::string big(64 * 1024, 'b');
    {
        kctest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(KCSafeSaveBytes(file, big.data(), big.size(), &error), 0);
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(Read(file), "previous");
    EXPECT_TRUE(Leftovers(dir).empty());
}

TEST(KCSafeSave, KilledSavesLeaveOldOrNewAndNothingBehind)
{
    const fs::path dir = kctest::TempDir("safesave-kill");
    const fs::path file = dir / "p.kc6";
    const std::string old_text(200000, 'o');
    const std::string new_text(300000, 'n');
    Write(file, old_text);

    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves over and over, slowly, until killed.
            for (;;) {
                KCSafeSave(file, [&](int fd) {
                    for (std::size_t at = 0; at < new_text.size(); at += 10000) {
                        if (!KCWriteAll(fd, new_text.data() + at, 10000))
                            return false;
                        ::usleep(200);
                    }
                    return true;
                });
            }
        }
        ::usleep(1000 + random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = Read(file);
        EXPECT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
    }
    // The next save leaves no temporary file of a killed process.
    ASSERT_EQ(KCSafeSaveBytes(file, "done", 4), 1);
    EXPECT_TRUE(Leftovers(dir).empty());
    EXPECT_EQ(Read(file), "done");
}

TEST(KCSafeSave, NextSaveRemovesOnlyTheTemporariesOfEndedProcesses)
{
    const fs::path dir = kctest::TempDir("safesave-stale");
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string mark(KC_SAFE_SAVE_MARK);
    const std::string stale = ".p.kc6" + mark + std::to_string(ended) + "-3";
    const std::string running = ".p.kc6" + mark + std::to_string(::getppid()) + "-3";
    const std::string unrelated = ".p.kc6" + mark + "x-3";
    for (const std::string& name : {stale, running, unrelated})
        Write(dir / name, "t");
    ASSERT_EQ(KCSafeSaveBytes(dir / "q.kc6", "q", 1), 1);
    EXPECT_FALSE(fs::exists(dir / stale));
    EXPECT_TRUE(fs::exists(dir / running));
    EXPECT_TRUE(fs::exists(dir / unrelated));
}

TEST(KCSafeSave, PathsMustConvertLosslessly)
{
    struct Case {
        std::u16string text;
        bool ok;
        std::string utf8;
    };
    const Case cases[] = {
        {u"/tmp/Treppe ä.kc6", true, "/tmp/Treppe \xC3\xA4.kc6"},
        {u"/tmp/\U0001F600.kc6", true, "/tmp/\xF0\x9F\x98\x80.kc6"},
        {std::u16string(u"/tmp/a") + char16_t(0xD800) + u".kc6", false, ""},
        {std::u16string(u"/tmp/a") + char16_t(0xDC00) + u".kc6", false, ""},
        {std::u16string(u"/tmp/a") + char16_t(0xD800), false, ""},
        {std::u16string(u"/tmp/a\0b", 8), false, ""},
    };
    for (const Case& c : cases) {
        fs::path out("untouched");
        EXPECT_EQ(KCPathFromUtf16(c.text, out), c.ok);
        EXPECT_EQ(out.string(), c.ok ? c.utf8 : "untouched");
    }
}

}  // namespace
