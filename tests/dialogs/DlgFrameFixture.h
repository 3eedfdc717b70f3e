#pragma once
// What the tests of the parameter dialogs share: fakes of the shell's correction factors and of
// the profile browser, the fixture that installs them (with the registered control, the
// recording notifier and help, millimetres), typing into a field and clicking a picture.

#include "dialogs/railing/DlgParamBase.h"
#include "foundation/core/KCUnits.h"
#include "platform/KCWindowless.h"
#include "platform/ui/KCControlHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/DialogTestSupport.h"

namespace dlgtest {

class FakeShell : public DlgAppServices {
public:
    DlgFactors Factors() const override { return factors; }
    DlgFactors factors;
};

class FakeBrowser : public DlgProfileBrowser {
public:
    int Run(DlgProfileBrowserRun& run) override
    {
        runs.push_back(run);
        if (answer == KC_IDOK)
            run.m_profile = chosen;
        return answer;
    }
    std::vector<DlgProfileBrowserRun> runs;
    ProfileRecord chosen;
    int answer = KC_IDOK;
};

class DlgFrameFixture : public kctest::DialogFixture {
protected:
    void SetUp() override
    {
        kctest::DialogFixture::SetUp();
        DlgSetAppServices(&factors);
        DlgSetProfileBrowser(&browser);
        SetMeasuringUnit(0);
    }
    void TearDown() override
    {
        SetMeasuringUnit(0);
        DlgSetAppServices(nullptr);
        DlgSetProfileBrowser(nullptr);
        kctest::DialogFixture::TearDown();
    }
    // Types into a field and leaves it; waits for the message when one is expected.
    void TypeAndLeave(KCDialog& d, int id, std::u16string_view text, bool expect_message)
    {
        const std::size_t before = notifier.m_messages.size();
        kctest::SendFocus(d.GetItem(id), wxEVT_SET_FOCUS);
        d.SetItemText(id, text);
        kctest::SendFocus(d.GetItem(id), wxEVT_KILL_FOCUS);
        if (expect_message)
            EXPECT_TRUE(kctest::WaitFor([&] { return notifier.m_messages.size() > before; }));
        else
            kctest::Settle(30);
    }
    std::u16string LastMessage() const
    {
        return notifier.m_messages.empty() ? std::u16string() : notifier.m_messages.back().text;
    }

    FakeShell factors;
    FakeBrowser browser;
};

// A click on a picture control at (x, y) of its pixels, with the pointer moving onto it first
// (so that a hot region under it becomes active) and away after.
inline void ClickPicture(KCDialog& d, int id, int x, int y, int button = KC_BUTTON_LEFT)
{
    KCControlHost* host = d.GetPictureHost(id);
    ASSERT_NE(host, nullptr);
    auto* c = static_cast<KCWindowlessControl*>(host->Control()->Query(KC_IID_WINDOWLESS_CONTROL));
    ASSERT_NE(c, nullptr);
    c->MouseMove(x, y, 0);
    c->ButtonDown(button, x, y, 0);
    c->ButtonUp(button, x, y, 0);
    c->MouseMove(-50, -50, 0);
}

}  // namespace dlgtest
