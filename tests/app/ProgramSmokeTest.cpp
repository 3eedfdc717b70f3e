// The built program itself, started as ./scripts/run starts it (here on the test's X display,
// with a temporary configuration folder and a project on its command line): its main window is
// mapped and drawn, a screenshot of it is kept, and closing it ends the program cleanly with
// its settings stored.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "platform/KCKeyStore.h"
#include "platform/KCProcess.h"
#include "tests/app/AppFixture.h"
#include "tests/common/ScopedEnv.h"
#include "tests/common/TestData.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the program's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The suppressions of the leak checker that every test program carries (tests/common): the
// program gets the same ones when it runs under the sanitizers.
extern "C" const char* __lsan_default_suppressions();

namespace {

namespace fs = std::filesystem;

// The window's title as the desktop shows it (_NET_WM_NAME, UTF-8).
std::string Title(Display* dpy, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &rest, &data) == Success &&
        data)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return title;
}

// The mapped top-level window of process `pid`, or 0.
Window FindWindowOf(Display* dpy, pid_t pid)
{
    const Atom net_pid = XInternAtom(dpy, "_NET_WM_PID", True);
    if (net_pid == None)
        return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, rest = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, children[i], net_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &rest,
                               &data) == Success &&
            data && count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable && a.width > 400 &&
                Title(dpy, children[i]).find("Kalvorn6") != std::string::npos)
                found = children[i];
        }
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

wxImage Grab(Display* dpy, Window w)
{
    XWindowAttributes a;
    XGetWindowAttributes(dpy, w, &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    wxImage image(a.width, a.height);
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!img)
        return image;
    for (int row = 0; row < a.height; ++row)
        for (int col = 0; col < a.width; ++col) {
            const unsigned long p = XGetPixel(img, col, row);
            image.SetRGB(col, row, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    XDestroyImage(img);
    return image;
}

std::optional<int> WaitForExit(pid_t pid, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

}  // namespace

TEST(Program, StartsWithAProjectShowsItsWindowAndEndsCleanly)
{
    kctest::ConfigHome home("smoke");
    const fs::path dir = kctest::TempDir("smoke_run");
    kctest::ScopedEnv data("XDG_DATA_HOME", (dir / "data").c_str());
    const fs::path project = dir / "Treppe Müller.kc6";
    fs::copy_file(kctest::DataPath("projects/1000_three_flights_lateral_stringers_rotations.kc6"), project);
    const fs::path suppressions = dir / "lsan.supp";
    std::ofstream(suppressions) << __lsan_default_suppressions();
    const std::string lsan_options = "suppressions=" + suppressions.string();
    kctest::ScopedEnv lsan("LSAN_OPTIONS", lsan_options.c_str());

    pid_t pid = 0;
    ASSERT_EQ(KCStartDetached({KC_KALVORN_PROGRAM, project.string()}, &pid), 0);
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    Window w = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!w && std::chrono::steady_clock::now() < end) {
        w = FindWindowOf(dpy, pid);
        if (!w)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!w) {
        ::kill(pid, SIGKILL);
        WaitForExit(pid, 2000);
        XCloseDisplay(dpy);
        FAIL() << "the program's window did not appear";
    }
    EXPECT_EQ(Title(dpy, w), "Treppe Müller.kc6 - Kalvorn6");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // let it draw

    const wxImage shot = Grab(dpy, w);
    fs::create_directories(KC_SHOTS_DIR);
    const std::string png = std::string(KC_SHOTS_DIR) + "/program-main-window.png";
    ASSERT_TRUE(shot.SaveFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG));
    std::cout << "screenshot: " << png << std::endl;
    // Drawn: menu, bars, panes and tabs give many colours, not one ground.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.GetHeight(); y += 7)
        for (int x = 0; x < shot.GetWidth(); x += 7)
            colours.insert(kctest::Rgb(shot, x, y));
    EXPECT_GT(colours.size(), 20u);

    // The close box: the program ends by itself, with exit code 0.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &close);
    XFlush(dpy);
    const std::optional<int> code = WaitForExit(pid, 15000);
    if (!code) {
        ::kill(pid, SIGKILL);
        WaitForExit(pid, 2000);
    }
    XCloseDisplay(dpy);
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(KCGetProfileInt(u"Settings", u"AppType", 0), 1000);
    EXPECT_EQ(KCGetProfileInt(u"Settings", u"NFlights1", 0), 3);
    EXPECT_EQ(KCGetProfileString(u"Recent File List", u"File1", u""), project.u16string());
    EXPECT_EQ(KCGetProfileString(u"Settings", u"InstallDir", u""), fs::path(KC_KALVORN_PROGRAM).parent_path().u16string());
    EXPECT_TRUE(fs::exists(dir / "data" / "kalvorn" / "database" / "profileuser.xml"));
}
