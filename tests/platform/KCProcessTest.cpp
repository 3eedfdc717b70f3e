#include "platform/KCProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/TestData.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Quotes, blanks and "$(...)" in an argument reach the program as one argument each, unread
// by any shell.
TEST(KCProcess, ArgumentsArriveAsTheyAre)
{
    const std::string dir = kctest::TempDir("process-args");
    const std::string tricky = dir + "/a \"b\" $(touch " + dir + "/pwned) 'c'.kc6";
    const std::string script = "for a; do printf '[%s]' \"$a\"; done";
    std::string out;
    int status = -1;
    ASSERT_EQ(KCRunAndRead({"/bin/sh", "-c", script, "sh", tricky, "two  words", ""}, out, 4096, 5000, &status), 0);
    EXPECT_EQ(out, "[" + tricky + "][two  words][]");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(dir + "/pwned"));

    // the same through a detached start
    const std::string record = dir + "/args";
    pid_t pid = -1;
    ASSERT_EQ(KCStartDetached({"/bin/sh", "-c", script + " > '" + record + ".tmp'; mv '" + record + ".tmp' '" +
                                                    record + "'",
                               "sh", tricky},
                              &pid),
              0);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    EXPECT_EQ(ReadFile(record), "[" + tricky + "]");
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
}

// The started program leads a session of its own and goes on after its starter has ended.
TEST(KCProcess, ADetachedProgramOutlivesItsStarter)
{
    const std::string dir = kctest::TempDir("process-detached");
    const std::string stat_file = dir + "/stat";
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        const int e = KCStartDetached({"/bin/sh", "-c",
                                       "sleep 0.3; cat /proc/$$/stat > '" + stat_file + ".tmp'; mv '" + stat_file +
                                           ".tmp' '" + stat_file + "'"});
        ::_exit(e == 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(stat_file));  // the starter did not wait for it
    for (int k = 0; k < 500 && !fs::exists(stat_file); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string stat = ReadFile(stat_file);
    ASSERT_FALSE(stat.empty());
    // pid (comm) state ppid pgrp session ...
    std::istringstream head(stat);
    long pid = 0;
    head >> pid;
    std::istringstream rest(stat.substr(stat.rfind(')') + 1));
    char state = 0;
    long ppid = 0, pgrp = 0, session = 0;
    rest >> state >> ppid >> pgrp >> session;
    EXPECT_EQ(session, pid);
    EXPECT_EQ(pgrp, pid);
    EXPECT_NE(ppid, starter);
    EXPECT_NE(session, static_cast<long>(::getsid(0)));
}

// Descriptors handed on arrive as 3, 4, ... in the order given (also when a source number is a
// target number), open across the exec although they were close-on-exec here; no other
// descriptor of the starter reaches the program.
TEST(KCProcess, HandedOnDescriptorsArriveInTheirOrder)
{
    const std::string dir = kctest::TempDir("process-hand-on");
    const std::string record = dir + "/fds";
    std::vector<int> fds;
    for (const char* name : {"a", "b", "c"}) {
        const int fd = ::open((dir + "/" + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
    }
    // "c" stays here only; "b" first, then "a"
    const std::string script = "for n in 3 4 5; do readlink /proc/$$/fd/$n || echo none; done > '" + record +
                               ".tmp'; mv '" + record + ".tmp' '" + record + "'";
    pid_t pid = -1;
    ASSERT_EQ(KCStartDetached({"/bin/sh", "-c", script}, &pid, {fds[1], fds[0]}), 0);
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    EXPECT_EQ(ReadFile(record), dir + "/b\n" + dir + "/a\nnone\n");
    EXPECT_EQ(KCStartDetached({"/bin/true"}, nullptr, {-1}), EBADF);
    for (int fd : fds) {
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);  // the starter's own stay as they were
        ::close(fd);
    }
}

TEST(KCProcess, FailuresAreReported)
{
    pid_t pid = -1;
    EXPECT_EQ(KCStartDetached({"/nonexistent/kalvorn"}, &pid), ENOENT);
    EXPECT_EQ(KCStartDetached({"kalvorn-program-that-is-nowhere"}), ENOENT);
    EXPECT_EQ(KCStartDetached({}), EINVAL);

    std::string out = "old";
    EXPECT_EQ(KCRunAndRead({"/bin/sh", "-c", "yes | head -c 10000"}, out, 4096, 5000), EFBIG);
    EXPECT_EQ(out, "");
    EXPECT_EQ(KCRunAndRead({"/bin/sh", "-c", "exec sleep 10"}, out, 4096, 200), ETIMEDOUT);
    int status = 0;
    EXPECT_EQ(KCRunAndRead({"/bin/sh", "-c", "echo hi; exit 3"}, out, 4096, 5000, &status), 0);
    EXPECT_EQ(out, "hi\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
}

// A started program that ends at once gives its verdict; one that keeps running counts as
// started after the wait.
TEST(KCProcess, StartAndWaitTakesTheVerdictOfAQuickEnd)
{
    struct Case {
        std::vector<std::string> argv;
        int result;
    };
    const Case cases[] = {
        {{"/bin/sh", "-c", "exit 0"}, 0},
        {{"/bin/sh", "-c", "exit 3"}, -1},
        {{"/bin/sh", "-c", "kill -9 $$"}, -1},
        {{"/bin/sh", "-c", "exec sleep 10"}, 0},
        {{"kalvorn-program-that-is-nowhere"}, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(KCStartAndWait(c.argv, 300), c.result);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        KCDetachedStarter starter;
        EXPECT_EQ(starter.StartAndWait(c.argv, 300), c.result);
    }
}

TEST(KCProcess, TheProgramFolderIsWhereTheProgramLies)
{
    const std::string folder = KCProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(fs::path(folder) / "test_platform"));
}

}  // namespace
