#pragma once
// What the GUI tests share: wx for the whole test program (X11 backend of GTK, no
// accessibility bus), waiting for the event loop, and screenshots read from the X server.
// A test program registers the environment once:
//   [[maybe_unused]] auto* const g_wx = ::testing::AddGlobalTestEnvironment(new kctest::WxEnvironment("name"));

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/image.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace kctest {

class WxEnvironment : public ::testing::Environment {
public:
    explicit WxEnvironment(std::string name) : m_name(std::move(name)) {}
    void SetUp() override
    {
        ::setenv("GDK_BACKEND", "x11", 1);
        ::setenv("NO_AT_BRIDGE", "1", 1);
        static int argc = 1;
        static std::string name;
        name = m_name;
        static char* argv[] = {name.data(), nullptr};
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        // A failed wx assertion fails the running test; wx would open a modal box that nobody
        // answers under Xvfb and the test program would hang.
        wxSetAssertHandler(&WxEnvironment::FailOnAssert);
    }
    void TearDown() override { wxEntryCleanup(); }

private:
    static void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                             const wxString& msg)
    {
        ADD_FAILURE_AT(file.utf8_str().data(), line)
            << "wx assertion failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
            << msg.utf8_str().data();
    }

    std::string m_name;
};

// Runs the event loop until `done` holds; false after `ms` milliseconds.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        wxTheApp->Yield(true);
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxMilliSleep(10);
    }
    return true;
}

// Runs the event loop for a while (pending events, repaints).
inline void Settle(int ms = 100)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// The pixels of a window's client area as they are on the screen (read from the X server).
inline wxImage Screenshot(wxWindow* w)
{
    const wxSize size = w->GetClientSize();
    const wxPoint at = w->ClientToScreen(wxPoint(0, 0));
    wxImage image(size.x, size.y);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return image;
    XImage* x = XGetImage(display, DefaultRootWindow(display), at.x, at.y, static_cast<unsigned>(size.x),
                          static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
    if (x) {
        for (int row = 0; row < size.y; ++row)
            for (int col = 0; col < size.x; ++col) {
                const unsigned long p = XGetPixel(x, col, row);
                image.SetRGB(col, row, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(x);
    }
    XCloseDisplay(display);
    return image;
}

// 0xRRGGBB of a pixel.
inline std::uint32_t Rgb(const wxImage& img, int x, int y)
{
    return (std::uint32_t{img.GetRed(x, y)} << 16) | (std::uint32_t{img.GetGreen(x, y)} << 8) | img.GetBlue(x, y);
}

}  // namespace kctest
