#pragma once
// The private copy of a setup program and its end. The install copies the checked setup into a
// folder "kalvorn-setup-XXXXXX" directly in the user's temporary folder and does not start it
// itself: it starts this program again as a waiter (KC_SETUP_WAITER_ARG, handled before any
// window exists), which starts the setup, waits for its end and then removes the folder.
//
// A lock file in the folder is locked (flock) from the moment the folder has it until the setup
// and everything that inherited the lock have ended: the launcher locks it, the waiter and the
// setup inherit the lock as descriptor 3. A folder whose lock is held is in use and is never
// removed; a folder that a killed waiter left behind is removed by the sweep at the next start.
//
// Only a folder that is what the launcher makes is ever removed: directly in the temporary
// folder, named "kalvorn-setup-" and six letters or digits, a real folder (no link followed, not
// even inside it) owned by this user. Anything else is refused and left as it is.

#include "platform/KCProcess.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* KC_SETUP_COPY_PREFIX = "kalvorn-setup-";
// The lock file inside the folder.
inline constexpr const char* KC_SETUP_LOCK_NAME = ".kalvorn-setup.lock";
// The first argument that makes kalvorn-start the waiter:
// kalvorn-start --kalvorn-setup-waiter FOLDER SETUP [ARGUMENT...]
inline constexpr const char* KC_SETUP_WAITER_ARG = "--kalvorn-setup-waiter";
// The program that waits: this program itself, whatever has become of its file since it started.
inline constexpr const char* KC_SETUP_WAITER_SELF = "/proc/self/exe";
// A folder without a lock file is one being made (the lock file follows at once) or one whose
// making broke off; the sweep removes it when it is older than this.
inline constexpr std::chrono::seconds KC_SETUP_UNLOCKED_AGE{3600};

// The temporary folder the copies go to ($TMPDIR, else /tmp).
std::filesystem::path KCSetupTempFolder();

// Whether `name` is the name of a copy's folder: the prefix and six letters or digits.
bool KCIsSetupCopyName(const std::string& name);

enum class KCSetupCopyRemoval {
    Removed,  // the folder and everything in it are gone
    InUse,    // its lock is held (a setup still runs), or it has no lock file yet: left as it is
    Refused,  // not a folder the launcher makes (or already gone): left as it is
    Failed,   // something in it could not be removed
};

// Removes the copy's folder `folder` once nothing holds its lock; tries for up to `wait` while
// the lock is held. A folder without a lock file goes only when it is older than
// KC_SETUP_UNLOCKED_AGE.
KCSetupCopyRemoval KCRemoveSetupCopy(const std::filesystem::path& folder,
                                     std::chrono::milliseconds wait = std::chrono::milliseconds(0));

// Removes every copy in the temporary folder that no setup uses any more; returns how many.
int KCSweepSetupCopies();

// A new copy's folder, its lock file locked by this process.
class KCSetupCopy {
public:
    KCSetupCopy() = default;
    ~KCSetupCopy();
    KCSetupCopy(const KCSetupCopy&) = delete;
    KCSetupCopy& operator=(const KCSetupCopy&) = delete;

    // Makes the folder (mode 0700) and its locked lock file; false with errno set.
    bool Make();
    const std::filesystem::path& Folder() const { return m_folder; }
    int LockFd() const { return m_lock; }
    // Removes the folder at once (nothing was started from it); this process holds the lock.
    KCSetupCopyRemoval Remove();
    // Lets the lock go (what inherited it keeps it).
    void Release();

private:
    std::filesystem::path m_folder;
    int m_lock = -1;
};

// Starts the setup `setup_argv` (its program inside the copy's folder) through the waiter
// program `waiter` and waits at most `timeout` for the waiter to tell whether the setup started.
// 0: it runs, and the waiter removes the folder after its end. Otherwise the errno of the
// failure; the folder is then the caller's to remove, except after ETIMEDOUT (the waiter may
// still start it; it keeps the lock, and the folder goes after its end or at the next sweep).
int KCStartSetupWaiter(KCProcessStarter& starter, const std::string& waiter, const KCSetupCopy& copy,
                       const std::vector<std::string>& setup_argv,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The waiter: `args` are the arguments after KC_SETUP_WAITER_ARG (the folder, then the setup's
// argument vector). Descriptor 3 is the inherited lock, 4 the pipe the answer goes to (the errno
// of the setup's start as four bytes). Refuses (exit code 2) a folder that is not a copy's, a
// setup outside it, and a folder whose lock another process holds; exit code 1 when the setup
// could not be started, else 0 after the setup's end and the removal.
int KCSetupWaiterMain(const std::vector<std::string>& args);
