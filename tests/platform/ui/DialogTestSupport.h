#pragma once
// Driving a dialog in a test: focus changes and keys are sent as events (keyboard focus under
// Xvfb without a window manager is unreliable), a dialog is shown at the screen's corner or run
// modally with a script, and the help service records what it is asked.

#include "foundation/core/KCNotifier.h"
#include "platform/KCComponent.h"
#include "platform/ui/KCDialog.h"
#include "platform/ui/KCHelp.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include "tests/platform/KeyStoreFixture.h"
#include "tests/platform/ui/WxTestSupport.h"

namespace kctest {

// What the window system sends when `w` gets (wxEVT_SET_FOCUS) or loses (wxEVT_KILL_FOCUS) the
// keyboard focus.
inline void SendFocus(wxWindow* w, wxEventType type)
{
    wxFocusEvent e(type, w->GetId());
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

// A key as the dialog sees it first (its key hook).
inline void PressKey(wxDialog& d, int key)
{
    wxKeyEvent e(wxEVT_CHAR_HOOK);
    e.m_keyCode = key;
    e.SetEventObject(&d);
    d.ProcessWindowEvent(e);
}

// A real click of the pointer at the left of a control (a radio's or check box's indicator).
inline void ClickIndicator(KCDialog& d, int id)
{
    wxUIActionSimulator sim;
    const wxRect r = d.GetItemRect(id);
    sim.MouseMove(d.ClientToScreen(wxPoint(r.x + 7, r.y + r.height / 2)));
    Settle(50);
    sim.MouseClick();
    Settle(150);
}

// Creates the dialog and shows it, not modal, at the screen's corner.
inline void ShowDialog(KCDialog& d)
{
    ASSERT_TRUE(d.CreateDialog());
    d.Move(0, 0);
    d.Show();
    ASSERT_TRUE(WaitFor([&] { return d.IsShownOnScreen(); }));
}

// Runs the dialog modally; `script` acts once it runs. A dialog still open after five seconds
// ends with −1.
inline int RunModal(KCDialog& d, std::function<void()> script)
{
    d.CallAfter(std::move(script));
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { d.EndDialog(-1); });
    guard.StartOnce(5000);
    const int result = d.DoModal();
    guard.Stop();
    return result;
}

class RecordingHelp : public KCHelpService {
public:
    int ShowHelpTopic(int context_id) override
    {
        topics.push_back(context_id);
        return 1;
    }
    std::vector<int> topics;
};

// A fresh configuration folder with the built control library registered (the test program
// names it as KC_PLOTBADGE_LIBRARY), and recorders of messages and help calls.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_EQ(KCRegisterLibrary(KC_PLOTBADGE_LIBRARY, &error), KC_S_OK) << error;
        KCSetUserNotifier(&notifier);
        KCSetHelpService(&help);
    }
    void TearDown() override
    {
        KCSetUserNotifier(nullptr);
        KCSetHelpService(nullptr);
        WaitFor([] { return !wxTheApp->Pending(); }, 500);
    }

    ConfigHome home{"dialogs"};
    KCRecordingNotifier notifier;
    RecordingHelp help;
};

}  // namespace kctest
