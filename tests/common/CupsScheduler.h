#pragma once
// A private CUPS scheduler for the printing tests: its own configuration, spool, logs and
// socket in a folder of the test's, no network listener, no browsing. It runs under a time
// limit, dies with the test process, and is stopped by the destructor. Queues print to file:
// devices through a pass-through filter, so each job's file is the PDF that was sent.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kctest {

// Runs a program (no shell) with a time limit: its exit status, or -1 when it could not run or
// ran too long (it is then killed). Its standard output goes to *out when given.
inline int RunProgram(const std::vector<std::string>& argv, std::string* out = nullptr, int timeout_ms = 20000)
{
    int fds[2];
    if (argv.empty() || pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    bool timed_out = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (timed_out)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (out)
        *out = text;
    if (timed_out || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class CupsScheduler {
public:
    // Starts the scheduler in `dir` (created; kept short, the socket path must fit 107 bytes)
    // and waits up to 10 s for its socket.
    explicit CupsScheduler(const std::string& dir) : m_dir(dir)
    {
        namespace fs = std::filesystem;
        for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "bin/filter"})
            fs::create_directories(m_dir + "/" + sub);
        for (const char* sub : {"", "/tmp", "/out", "/bin", "/bin/filter"})
            chmod((m_dir + sub).c_str(), 0755);
        // the scheduler runs its helpers from the system's folders, our filter from ours
        fs::create_symlink("/usr/lib/cups/daemon", m_dir + "/bin/daemon");
        fs::create_symlink("/usr/lib/cups/backend", m_dir + "/bin/backend");
        Write("bin/filter/kcpassthru", "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
        chmod((m_dir + "/bin/filter/kcpassthru").c_str(), 0755);
        m_socket = m_dir + "/cups.sock";
        Write("cups-files.conf", "ServerRoot " + m_dir + "/etc\nRequestRoot " + m_dir + "/spool\nTempDir " + m_dir +
                                     "/tmp\nCacheDir " + m_dir + "/cache\nStateDir " + m_dir + "/state\nErrorLog " +
                                     m_dir + "/log/error_log\nAccessLog " + m_dir + "/log/access_log\nPageLog " + m_dir +
                                     "/log/page_log\nServerBin " + m_dir + "/bin\nFileDevice Yes\nSandboxing Relaxed\n");
        Write("cupsd.conf", "Listen " + m_socket +
                                "\nLogLevel warn\nBrowsing No\nBrowseLocalProtocols none\nWebInterface No\n"
                                "DefaultAuthType None\nMaxLogSize 0\nPreserveJobHistory Yes\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                                "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        Write("queue.ppd", kPpd);
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const std::string c = m_dir + "/cupsd.conf", s = m_dir + "/cups-files.conf";
            execlp("timeout", "timeout", "-s", "TERM", "600", "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), nullptr);
            _exit(127);
        }
        for (int i = 0; i < 200 && m_pid > 0; ++i) {
            if (fs::exists(m_socket))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~CupsScheduler() { Stop(); }
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    bool Running() const { return m_pid > 0 && std::filesystem::exists(m_socket); }
    const std::string& Socket() const { return m_socket; }
    const std::string& Dir() const { return m_dir; }
    // The file the queue's jobs are written to.
    std::string OutputFile(const std::string& queue) const { return m_dir + "/out/" + queue + ".pdf"; }

    // A queue on a file: device offering A4 (its default), A3, A5, Letter and A2 with 12 pt
    // borders; made the default queue when asked.
    bool AddQueue(const std::string& queue, bool make_default = false)
    {
        if (Admin({"-p", queue, "-E", "-v", "file://" + OutputFile(queue), "-P", m_dir + "/queue.ppd"}) != 0)
            return false;
        return !make_default || Admin({"-d", queue}) == 0;
    }
    bool DeleteQueue(const std::string& queue) { return Admin({"-x", queue}) == 0; }

    void Stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    int Admin(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"lpadmin", "-h", m_socket});
        return RunProgram(args, nullptr, 10000);
    }
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_dir + "/" + name, std::ios::binary) << text;
    }

    static constexpr const char* kPpd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"KCTEST.PPD\"\n*Manufacturer: \"Kalvorn\"\n"
        "*Product: \"(Test)\"\n*ModelName: \"Kalvorn test queue\"\n*ShortNickName: \"Kalvorn test queue\"\n"
        "*NickName: \"Kalvorn test queue\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
        "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
        "*TTRasterizer: Type42\n*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 kcpassthru\"\n"
        "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: A4\n"
        "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
        "*PageSize A3/A3: \"<</PageSize[842 1191]>>setpagedevice\"\n"
        "*PageSize A5/A5: \"<</PageSize[420 595]>>setpagedevice\"\n"
        "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
        "*PageSize A2/A2: \"<</PageSize[1191 1684]>>setpagedevice\"\n*CloseUI: *PageSize\n"
        "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
        "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
        "*PageRegion A3/A3: \"<</PageSize[842 1191]>>setpagedevice\"\n"
        "*PageRegion A5/A5: \"<</PageSize[420 595]>>setpagedevice\"\n"
        "*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
        "*PageRegion A2/A2: \"<</PageSize[1191 1684]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
        "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"12 12 583 830\"\n"
        "*ImageableArea A3/A3: \"12 12 830 1179\"\n*ImageableArea A5/A5: \"12 12 408 583\"\n"
        "*ImageableArea Letter/US Letter: \"12 12 600 780\"\n*ImageableArea A2/A2: \"12 12 1179 1672\"\n"
        "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n*PaperDimension A3/A3: \"842 1191\"\n"
        "*PaperDimension A5/A5: \"420 595\"\n*PaperDimension Letter/US Letter: \"612 792\"\n"
        "*PaperDimension A2/A2: \"1191 1684\"\n*DefaultFont: Courier\n*Font Courier: Standard \"(1.05)\" Standard ROM\n";

    std::string m_dir;
    std::string m_socket;
    pid_t m_pid = -1;
};

}  // namespace kctest
