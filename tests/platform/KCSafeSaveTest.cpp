/*
 * Exercises KCSafeSave and KCSafeSaveBytes, which replace a target by way of a temporary file in
 * the target's folder, along with the helpers around them: UTF-16 path conversion,
 * write-protection and refusal checks, and the German texts from KCSaveErrorText. The tests find
 * temporaries by KC_SAFE_SAVE_MARK in their names and assert that none remain after a success, a
 * refusal, a failure or a killed process. BothTempKinds runs a test body once with an unnamed
 * O_TMPFILE temporary and once with a named one. Several tests fork: to kill a saver mid-write, to
 * obtain an ended process id, and to mount a small tmpfs in a private mount namespace.
 */
#include "platform/KCSafeSave.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/FileSizeLimit.h"
#include "tests/common/TestData.h"
#include "tests/platform/KeyStoreFixture.h"
#include "platform/KCKeyStore.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A missing or unreadable file yields an empty string, because the
// failed stream delivers no characters.
std::string Read(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Creates or truncates p in binary mode, so text lands byte for byte. The stream closes on return.
void Write(const fs::path& p, const std::string& text)
{
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// Names of the files in a folder that a save left behind.
std::vector<std::string> Leftovers(const fs::path& dir)
{
    // Matches any name that contains KC_SAFE_SAVE_MARK, whatever its prefix or process id, so a
    // test can assert that no temporary of any save remains.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(KC_SAFE_SAVE_MARK) != std::string::npos)
            names.push_back(e.path().filename().string());
    return names;
}

mode_t Permissions(const fs::path& p)
{
    // Uses stat rather than lstat, so a link reports its target's bits. A failed stat is recorded
    // as a test failure, and the zeroed struct then yields 0.
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST(KCSafeSave, WritesReplacesAndFollowsLinks)
{
    const fs::path dir = kctest::TempDir("safesave-links");
    // umask can only be read by setting it, so it is set and restored at once. The saved value
    // predicts a new file's mode: umask 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);

    // A new file: its contents, 0666 less the umask, nothing left beside it.
    const fs::path fresh = dir / "new.kc6";
    // KCSafeSaveBytes returns 1 on success and 0 on failure; that int is compared, not a bool.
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
    // link.kc6 names hop by absolute path, and hop names sub/real.kc6 relative to its own folder.
    // The save must therefore resolve a chain of two links and write into the final file.
    fs::create_symlink(dir / "hop", dir / "link.kc6");
    ASSERT_EQ(KCSafeSaveBytes(dir / "link.kc6", "new", 3), 1);
    EXPECT_TRUE(fs::is_symlink(dir / "link.kc6"));
    EXPECT_TRUE(fs::is_symlink(dir / "hop"));
    EXPECT_EQ(Read(dir / "sub/real.kc6"), "new");

    // A dangling link gets its target created.
    fs::create_symlink("sub/later.kc6", dir / "dangling.kc6");
    ASSERT_EQ(KCSafeSaveBytes(dir / "dangling.kc6", "xyz", 3), 1);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.kc6"));
    // The dangling link's relative target is created in sub, and the link itself is left as a
    // link.
    EXPECT_EQ(Read(dir / "sub/later.kc6"), "xyz");

    // A loop of links, a folder as target, a missing folder, an empty name: refused.
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    int error = 0;
    // Two links that name each other cannot be resolved. The save returns 0 and reports ELOOP
    // through the optional error out-parameter.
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
    // The writer writes seven bytes and then reports failure. The save reports EIO, and the target
    // still holds "previous", so the partial bytes never reached it.
    EXPECT_EQ(KCSafeSave(file, [](int fd) { return KCWriteAll(fd, "partial", 7) && false; }, &error), 0);
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(Read(file), "previous");

    // The file size limit stops the write (the signal it raises is ignored).
    const std::string big(64 * 1024, 'b');
    {
        // kctest::FileSizeLimit caps file size at 4096 bytes for this scope. Writing 64 KiB
        // therefore hits the cap, and the save must fail with EFBIG.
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
    // The old and new texts differ in both their bytes and their length (200000 'o' against 300000
    // 'n'). Any mixed or truncated result fails the check below.
    const std::string old_text(200000, 'o');
    const std::string new_text(300000, 'n');
    Write(file, old_text);

    std::mt19937 random(12345);
    // Each of twelve rounds kills a child between 1 ms and about 21 ms after the fork. The fixed
    // seed repeats the same timings on every run.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop and ends only by the parent's SIGKILL, so no exit
        // handler or cleanup code runs in it.
        if (child == 0) {
            // Saves over and over, slowly, until killed.
            for (;;) {
                KCSafeSave(file, [&](int fd) {
                    // Thirty chunks of 10000 bytes, each followed by a 200 µs pause, stretch one
                    // save over at least 6 ms. Kills therefore land inside writes as well as
                    // between saves.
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
        // Reaping the child before reading the file ensures that none of its saves can still be
        // running.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = Read(file);
        // After a kill the file must be wholly the old text or wholly the new one, never a mix or
        // a prefix.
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
    // The child exits at once, and waiting reaps it, so `ended` is a process id that no longer
    // runs.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string mark(KC_SAFE_SAVE_MARK);
    // Each name is a dot, the target's name, the mark, an id field and "-3". The stale name
    // carries the ended child's id. The running name carries the id of this process's parent,
    // which is alive. The unrelated name has "x" where the id goes.
    const std::string stale = ".p.kc6" + mark + std::to_string(ended) + "-3";
    const std::string running = ".p.kc6" + mark + std::to_string(::getppid()) + "-3";
    const std::string unrelated = ".p.kc6" + mark + "x-3";
    for (const std::string& name : {stale, running, unrelated})
        Write(dir / name, "t");
    // Saving a different file, q.kc6, in the same folder still sweeps that folder. Only the ended
    // process's temporary is removed; the live and non-numeric ones stay.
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
    // Valid UTF-16, including a surrogate pair for a character outside the basic plane, converts
    // to its UTF-8 bytes. A lone high surrogate, a lone low surrogate, a high surrogate at the
    // very end and an embedded NUL must each fail.
    const Case cases[] = {
        {u"/tmp/Treppe ä.kc6", true, "/tmp/Treppe \xC3\xA4.kc6"},
        {u"/tmp/\U0001F600.kc6", true, "/tmp/\xF0\x9F\x98\x80.kc6"},
        {std::u16string(u"/tmp/a") + char16_t(0xD800) + u".kc6", false, ""},
        {std::u16string(u"/tmp/a") + char16_t(0xDC00) + u".kc6", false, ""},
        {std::u16string(u"/tmp/a") + char16_t(0xD800), false, ""},
        {std::u16string(u"/tmp/a\0b", 8), false, ""},
    };
    for (const Case& c : cases) {
        // Starts from a sentinel path, so the check proves that a failed conversion leaves out
        // unchanged.
        fs::path out("untouched");
        EXPECT_EQ(KCPathFromUtf16(c.text, out), c.ok);
        EXPECT_EQ(out.string(), c.ok ? c.utf8 : "untouched");
    }
}

// Both ways a save makes its temporary file: unnamed (O_TMPFILE) and, as on file systems
// without it, named from the start.
class BothTempKinds {
public:
    // Sets the temporary kind through KCSafeSaveForceNamedTemp on construction and resets it to
    // false on destruction. The reset happens even when an assertion leaves the scope early.
    explicit BothTempKinds(bool named) { KCSafeSaveForceNamedTemp(named); }
    ~BothTempKinds() { KCSafeSaveForceNamedTemp(false); }
};

TEST(KCSafeSave, EveryNameTheFileSystemAllowsSaves)
{
    const std::string ae = "\xC3\xA4";  // ä, two bytes
    std::string umlauts;
    for (int k = 0; k < 127; ++k)
        umlauts += ae;  // 254 bytes
    struct Case {
        const char* name;
        std::string file;
        bool ok;
    };
    // Lengths count bytes, not characters: 127 two-byte umlauts make 254 bytes, and 252 'p' plus
    // ".kc6" make 256, one past the 255 bytes that must still work. In the named mode the save
    // must succeed even when the target's own name already uses all 255 bytes.
    const Case cases[] = {
        {"1 byte", "a", true},
        {"245 bytes", std::string(241, 'p') + ".kc6", true},
        {"250 bytes", std::string(246, 'p') + ".pdf", true},
        {"255 bytes", std::string(251, 'p') + ".png", true},
        {"254 bytes of umlauts", umlauts, true},
        {"256 bytes", std::string(252, 'p') + ".kc6", false},
    };
    for (bool named : {false, true}) {
        // Each pass uses its own folder, so a leftover from one pass cannot count against the
        // other.
        BothTempKinds kind(named);
        const fs::path dir = kctest::TempDir(named ? "safesave-names-named" : "safesave-names");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named temporary" : ""));
            const fs::path target = dir / c.file;
            int error = 0;
            EXPECT_EQ(KCSafeSaveBytes(target, "one", 3, &error), c.ok ? 1 : 0);
            if (c.ok) {
                // A second save with other bytes checks that an existing file with a name of that
                // length is replaced, not just created.
                EXPECT_EQ(KCSafeSaveBytes(target, "two", 3, &error), 1) << error;  // and replaced
                EXPECT_EQ(Read(target), "two");
            } else {
                EXPECT_EQ(error, ENAMETOOLONG);
                EXPECT_NE(KCSaveErrorText(target, error).find("Der Name ist zu lang"), std::string::npos);
            }
            EXPECT_TRUE(Leftovers(dir).empty());
        }
    }
}

TEST(KCSafeSave, AWriteProtectedTargetIsRefusedAndStaysAsItIs)
{
    struct Case {
        const char* name;
        mode_t mode;
        bool through_link;
        bool refused;
    };
    // Modes without the owner's write bit (0444, 0400, 0555) are refused, directly or through a
    // link, with KC_SAVE_READ_ONLY. 0644 and 0600 are replaced. Either way the mode must stay
    // exactly as set.
    const Case cases[] = {
        {"0444", 0444, false, true},
        {"0400", 0400, false, true},
        {"0555", 0555, false, true},
        {"0444 through a link", 0444, true, true},
        {"0644", 0644, false, false},
        {"0600 through a link", 0600, true, false},
    };
    for (bool named : {false, true}) {
        BothTempKinds kind(named);
        const fs::path dir = kctest::TempDir(named ? "safesave-ro-named" : "safesave-ro");
        int n = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named temporary" : ""));
            const fs::path file = dir / ("Treppe " + std::to_string(n++) + ".kc6");
            Write(file, "protected");
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            fs::path target = file;
            if (c.through_link) {
                target = dir / ("link " + std::to_string(n) + ".kc6");
                // The link holds only the file name, so it resolves relative to dir.
                fs::create_symlink(file.filename(), target);
            }
            EXPECT_EQ(KCIsWriteProtected(target), c.refused);
            int error = 0;
            EXPECT_EQ(KCSafeSaveBytes(target, "replaced", 8, &error), c.refused ? 0 : 1);
            // Contents and mode are read from the real file, not from the link, so a save through
            // a link must act on the file the link names.
            EXPECT_EQ(Read(file), c.refused ? "protected" : "replaced");
            EXPECT_EQ(Permissions(file), c.mode);
            if (c.refused) {
                EXPECT_EQ(error, KC_SAVE_READ_ONLY);
                EXPECT_EQ(KCSaveErrorText(file, error), file.string() + " ist schreibgeschützt.");
            }
            EXPECT_TRUE(Leftovers(dir).empty());
            ::chmod(file.c_str(), 0644);
        }
    }
}

// Only a regular file is replaced: a FIFO, a socket, a device node or a folder at the target,
// directly or behind a link, is refused with its German line and stays what it was. (The device
// is a node of our own in the temporary folder; the real /dev/null only where this user could
// not replace it anyway.)
TEST(KCSafeSave, WhatIsNoFileIsRefusedAndStays)
{
    const fs::path dir = kctest::TempDir("safesave-nodes");
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    const fs::path sock = dir / "sock";
    const int sd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    // A socket node exists only if bind succeeds. The comma expression copies the path, with its
    // terminating NUL, into sun_path before binding. Without a socket node the socket case is left
    // out.
    const bool have_socket = sd >= 0 && sock.native().size() < sizeof addr.sun_path &&
                             (std::memcpy(addr.sun_path, sock.c_str(), sock.native().size() + 1),
                              ::bind(sd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0);
    fs::path device = dir / "null";
    // When creating a character device fails, a non-root user falls back to /dev/null, while root
    // gets an empty path. The empty path drops both device cases below.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        device = ::geteuid() != 0 ? fs::path("/dev/null") : fs::path();
    fs::create_symlink(fifo, dir / "to-fifo.kc6");
    fs::create_symlink(dir / "folder", dir / "to-folder.png");
    if (!device.empty())
        fs::create_symlink(device, dir / "to-null.pdf");

    struct Case {
        const char* what;
        fs::path target;
        fs::path node;  // what must stay
        int error;
        const char* line;  // the end of the German line
    };
    const char* const not_a_file = " lässt sich nicht speichern: Das ist ein Gerät, eine Pipe oder ein Socket, keine Datei.";
    const char* const folder = " lässt sich nicht speichern: Das ist ein Ordner, keine Datei.";
    // Each case names the path given to the save and the node that must survive; for a link these
    // differ. FIFOs, sockets and devices share KC_SAVE_NOT_A_FILE, while folders report EISDIR.
    std::vector<Case> cases = {
        {"a FIFO", fifo, fifo, KC_SAVE_NOT_A_FILE, not_a_file},
        {"a link to a FIFO", dir / "to-fifo.kc6", fifo, KC_SAVE_NOT_A_FILE, not_a_file},
        {"a folder", dir / "folder", dir / "folder", EISDIR, folder},
        {"a link to a folder", dir / "to-folder.png", dir / "folder", EISDIR, folder},
    };
    if (have_socket)
        cases.push_back({"a socket", sock, sock, KC_SAVE_NOT_A_FILE, not_a_file});
    if (!device.empty()) {
        cases.push_back({"a device", device, device, KC_SAVE_NOT_A_FILE, not_a_file});
        cases.push_back({"a link to a device", dir / "to-null.pdf", device, KC_SAVE_NOT_A_FILE, not_a_file});
    }
    for (bool named : {false, true}) {
        BothTempKinds kind(named);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", named temporary" : ""));
            struct stat before {};
            // lstat before and after compares type, inode and device number, so the node itself
            // must neither be replaced nor turned into a regular file. KCSaveRefusal must predict
            // the very error the save then returns.
            ASSERT_EQ(::lstat(c.node.c_str(), &before), 0);
            EXPECT_EQ(KCSaveRefusal(c.target), c.error);
            int error = 0;
            EXPECT_EQ(KCSafeSaveBytes(c.target, "replaced", 8, &error), 0);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(KCSaveErrorText(c.target, error), c.target.string() + c.line);
            struct stat after {};
            ASSERT_EQ(::lstat(c.node.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
            // A target given as a link must still be a link afterwards, not a regular file put in
            // its place.
            EXPECT_TRUE(fs::is_symlink(c.target) || c.target == c.node);
        }
        EXPECT_TRUE(Leftovers(dir).empty());
    }
    if (sd >= 0)
        ::close(sd);
}

TEST(KCSafeSave, TheTemporaryFileHasTheTargetsModeFromItsCreation)
{
    // umask is fixed at 022 for this test, so a new file's expected mode is 0644. The previous
    // mask is restored at the end.
    const mode_t mask = ::umask(022);
    for (bool named : {false, true}) {
        BothTempKinds kind(named);
        const fs::path dir = kctest::TempDir(named ? "safesave-mode-named" : "safesave-mode");
        // None of these modes equals 0666 less the umask (0644). Each mode seen must therefore
        // come from the target rather than from the umask.
        for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604)}) {
            SCOPED_TRACE(std::to_string(mode) + (named ? ", named temporary" : ""));
            const fs::path target = dir / "private.keys";
            Write(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
            mode_t seen = 0;
            std::vector<mode_t> temps;
            // The writer inspects the temporary while it is open. fstat gives its mode, and
            // Leftovers lists any marked file already in the folder. An O_TMPFILE temporary has no
            // name, so only the named mode expects one entry.
            ASSERT_EQ(KCSafeSave(target,
                                 [&](int fd) {
                                     struct stat st {};
                                     ::fstat(fd, &st);
                                     seen = st.st_mode & 07777;
                                     for (const std::string& name : Leftovers(dir))
                                         temps.push_back(Permissions(dir / name));
                                     return KCWriteAll(fd, "new", 3);
                                 }),
                      1);
            EXPECT_EQ(seen, mode);
            // the named one is in the folder already while it is written, with that mode
            EXPECT_EQ(temps, named ? std::vector<mode_t>{mode} : std::vector<mode_t>{});
            EXPECT_EQ(Permissions(target), mode);
            EXPECT_EQ(Read(target), "new");
        }
        // a new file: 0666 less the umask
        const fs::path fresh = dir / "fresh.kc6";
        // Ensures the next save creates the file instead of replacing one.
        fs::remove(fresh);
        ASSERT_EQ(KCSafeSaveBytes(fresh, "x", 1), 1);
        EXPECT_EQ(Permissions(fresh), 0644u);
    }
    ::umask(mask);
}

// A small full file system: a tmpfs of 64 KiB mounted in a mount namespace of a child process
// of its own (nothing is mounted where the rest of the system sees it). A save that does not
// fit fails with ENOSPC, keeps the previous file and leaves nothing; the key store reports the
// full disk. Skipped where the system allows no private mount namespace.
TEST(KCSafeSave, OnAFullFileSystemTheOldFileStaysAndTheKeyStoreSaysSo)
{
    const fs::path dir = kctest::TempDir("safesave-full");
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    // The child does all the work in its own mount namespace and sends each failure as a line over
    // the pipe. The parent collects those lines and checks the exit code.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipe_fds[0]);
        std::string out;
        auto say = [&](const std::string& line) { out += line + "\n"; };
        int code = 0;
        // Making / recursively private before mounting keeps the tmpfs from propagating to other
        // namespaces. If any step fails, the child exits with 77, which the parent turns into a
        // skip.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            code = 77;
        } else {
            const fs::path file = dir / "Treppe.kc6";
            const std::string small(8 * 1024, 's');
            const std::string big(200 * 1024, 'b');
            int error = 0;
            // An 8 KiB save must fit in the 64 KiB tmpfs. The 200 KiB save must then fail with
            // ENOSPC and leave the small file byte for byte.
            if (KCSafeSaveBytes(file, small.data(), small.size(), &error) != 1)
                say("the small save failed: " + std::to_string(error));
            if (KCSafeSaveBytes(file, big.data(), big.size(), &error) != 0 || error != ENOSPC)
                say("the big save did not fail with ENOSPC: " + std::to_string(error));
            if (KCSaveErrorText(file, error).find("Der Datenträger ist voll") == std::string::npos)
                say("no full-disk text: " + KCSaveErrorText(file, error));
            if (Read(file) != small)
                say("the previous file changed");
            if (!Leftovers(dir).empty())
                say("a temporary file was left");
            // the key store on the full disk
            ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
            std::vector<std::string> reports;
            KCKeyStoreSetReporter([&](const std::string& r) { reports.push_back(r); });
            // A small value is stored first. The 100 KiB blob cannot fit: storing it must return
            // 0, raise exactly one report with the full-disk phrase, and leave the small value
            // readable.
            if (KCKeySetInt(KCKeyArea::User, u"Software\\KALVORN", u"x", 1) != 1)
                say("a small value was not stored");
            const std::vector<std::uint8_t> blob(100 * 1024, 7);
            if (KCKeySetBytes(KCKeyArea::User, u"Software\\KALVORN", u"blob", blob.data(), blob.size()) != 0)
                say("a value larger than the disk was stored");
            if (reports.size() != 1 || reports[0].find("Der Datenträger ist voll") == std::string::npos)
                say("the key store did not report the full disk: " + (reports.empty() ? "" : reports[0]));
            if (KCKeyGetInt(KCKeyArea::User, u"Software\\KALVORN", u"x", 0) != 1)
                say("the stored value was lost");
            KCKeyStoreSetReporter(nullptr);
            ::umount(dir.c_str());
            code = out.empty() ? 0 : 1;
        }
        // A failed write to the pipe becomes exit code 2, so the parent cannot mistake a lost
        // report for an empty one.
        if (::write(pipe_fds[1], out.data(), out.size()) < 0)
            code = 2;
        ::_exit(code);
    }
    ::close(pipe_fds[1]);
    std::string out;
    char buf[512];
    // Reads until end of file, which comes when the child exits and its write end closes. The
    // parent closed its own write end first; otherwise end of file would never arrive.
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private mount namespace with a tmpfs here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out, "");
}

}  // namespace
